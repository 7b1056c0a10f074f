/*
 * Moves work off the calling thread: a shared reference is dropped on a pool thread, and
 * SerialJobs runs functions one at a time on its own pool.
 */
#include "platform/background.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QTimer>

namespace Background {

void releaseHeld(std::shared_ptr<const void> held)
{
    QCoreApplication *application = QCoreApplication::instance();
    // Without an application there is no event loop to post to; the reference then goes on the
    // calling thread.
    if (!held || !application)
        return;
    // The timer waits for the event loop, letting the current call finish first. Moving the
    // pointer at each step leaves no copy behind that could run the destructor on the
    // application's thread.
    QTimer::singleShot(0, application, [held = std::move(held)]() mutable {
        QThreadPool::globalInstance()->start([held = std::move(held)]() mutable { held.reset(); });
    });
}

} // namespace Background

SerialJobs::SerialJobs()
    : m_pool(std::make_unique<QThreadPool>())
{
    // One thread: the jobs run in the order they were queued.
    m_pool->setMaxThreadCount(1);
    // A negative timeout keeps the thread alive between jobs.
    m_pool->setExpiryTimeout(-1);
}

SerialJobs::~SerialJobs()
{
    m_pool->waitForDone();
}

void SerialJobs::run(std::function<void()> job)
{
    m_pool->start(std::move(job));
}

// Must not be called from a job, which would wait for itself.
void SerialJobs::wait()
{
    m_pool->waitForDone();
}
