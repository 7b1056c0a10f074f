#pragma once

// Work for the global pool whose answer a state takes on its own thread:
//
//   Pool::run(this, [lists] { return fold(*lists); }, [this](Folded f) { … });
//
// The answer is awaited before the work starts, so that it is taken exactly
// once: with Qt 6.4's `QtConcurrent::run(…).then(this, …)`, a job done
// before `then` was attached could have its answer taken twice, the second
// time from an emptied promise. An answer may still come before `run`
// returns, inside it (a job done at once, as tests make every job through
// answersBeforeReturning): a state marks itself waiting before it starts the
// work.

#include <QFuture>
#include <QFutureInterface>
#include <QObject>
#include <QThreadPool>

#include <type_traits>
#include <utility>

namespace Pool {

// Whether every job is done on the calling thread before `run` returns (tests only).
bool answersBeforeReturning();
void setAnswersBeforeReturning(bool answers);

namespace detail {

template<class Job, class Answer>
auto promised(QObject *context, Job &&job, Answer &&answer)
{
    using Result = std::invoke_result_t<std::decay_t<Job> &>;
    QFutureInterface<Result> promise;
    promise.reportStarted();
    promise.future().then(context, std::forward<Answer>(answer));
    return [promise, job = std::forward<Job>(job)]() mutable {
        if constexpr (std::is_void_v<Result>)
            job();
        else
            promise.reportAndMoveResult(job());
        promise.reportFinished();
    };
}

} // namespace detail

template<class Job, class Answer>
void run(QObject *context, Job &&job, Answer &&answer)
{
    auto work = detail::promised(context, std::forward<Job>(job), std::forward<Answer>(answer));
    if (answersBeforeReturning())
        work();
    else
        QThreadPool::globalInstance()->start(std::move(work));
}

// The same on a pool of the caller's own (a thread that owns a service's
// objects): always there, whatever the tests ask.
template<class Job, class Answer>
void run(QThreadPool *pool, QObject *context, Job &&job, Answer &&answer)
{
    pool->start(detail::promised(context, std::forward<Job>(job), std::forward<Answer>(answer)));
}

} // namespace Pool
