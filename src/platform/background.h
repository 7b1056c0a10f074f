#pragma once

// Work kept off the interface thread: freeing what a large session left,
// and writes that must keep their order.
//
//   Background::release(std::move(m_cache));   // freed on the pool, after this turn
//
//   SerialJobs writes;                          // one thread of its own
//   writes.run([bytes] { writeTheFile(bytes); });
//   writes.wait();                              // every job given so far has run

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class QThreadPool;

namespace Background {

// Drops `held` on the pool once the current turn of the event loop is over:
// by then what else on this thread shared its data (implicitly shared lists)
// has let go of it, and the pool is the one that frees it. Without an event
// loop (no application), it is dropped at once.
void releaseHeld(std::shared_ptr<const void> held);

template<class T>
void release(T &&value)
{
    releaseHeld(std::make_shared<const std::decay_t<T>>(std::forward<T>(value)));
}

} // namespace Background

// Jobs run one at a time, in the order they were given, on a thread of their
// own. Any thread may give one.
class SerialJobs
{
public:
    SerialJobs();
    ~SerialJobs(); // runs every job given, then returns
    SerialJobs(const SerialJobs &) = delete;
    SerialJobs &operator=(const SerialJobs &) = delete;

    void run(std::function<void()> job);
    // Returns once every job given before the call has run.
    void wait();

private:
    std::unique_ptr<QThreadPool> m_pool;
};
