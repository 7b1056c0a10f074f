/*
 * Keeps one flag, off at first, that tells Pool::run to do jobs on the calling thread.
 */
#include "platform/pool.h"

#include <atomic>

namespace Pool {

namespace {
std::atomic<bool> answersAtOnce{false};
}

bool answersBeforeReturning()
{
    return answersAtOnce.load(std::memory_order_relaxed);
}

void setAnswersBeforeReturning(bool answers)
{
    answersAtOnce.store(answers, std::memory_order_relaxed);
}

} // namespace Pool
