#pragma once

// Work for the global pool whose answer a state takes in a continuation
// (`.then(this, …)`). The answer may come before the continuation is
// attached: a fast pool, or a job run by a wait. Qt then runs the
// continuation inside `.then()`, before the caller's next line, so a state
// must be ready for its answer before it starts the work. Tests make every
// job finish before `run` returns, so that this order happens on purpose.
//
//   Pool::run([lists] { return fold(*lists); }).then(this, [this](Folded f) { … });

#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace Pool {

// Whether every job finishes before `run` returns (tests only).
bool answersBeforeReturning();
void setAnswersBeforeReturning(bool answers);

template<class Function, class... Args>
auto run(Function &&function, Args &&...args)
{
    auto future = QtConcurrent::run(std::forward<Function>(function), std::forward<Args>(args)...);
    if (answersBeforeReturning())
        future.waitForFinished();
    return future;
}

} // namespace Pool
