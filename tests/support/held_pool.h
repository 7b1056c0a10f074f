#pragma once

// The two orders of a pool's answer, made on purpose. HeldPool keeps every
// thread of the global pool busy until released, so that work a state sends
// there waits: a test can then check what the state says while its answer is
// on its way, however fast the machine would have answered. AnsweringPool
// has every job a state sends through Pool::run done, and its answer taken,
// before the call returns, as on a fast pool: the state must be waiting for
// it before it starts the work.

#include "platform/pool.h"

#include <QSemaphore>
#include <QThreadPool>

class HeldPool
{
public:
    HeldPool()
        : m_threads(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int i = 0; i < m_threads; ++i)
            QThreadPool::globalInstance()->start([this] { m_gate.acquire(); });
    }
    ~HeldPool() { release(); }
    HeldPool(const HeldPool &) = delete;
    HeldPool &operator=(const HeldPool &) = delete;

    void release()
    {
        if (m_released)
            return;
        m_released = true;
        m_gate.release(m_threads);
        // The holders are done before the gate they wait on goes away.
        QThreadPool::globalInstance()->waitForDone();
    }

private:
    QSemaphore m_gate;
    int m_threads;
    bool m_released = false;
};

class AnsweringPool
{
public:
    AnsweringPool() { Pool::setAnswersBeforeReturning(true); }
    ~AnsweringPool() { Pool::setAnswersBeforeReturning(false); }
    AnsweringPool(const AnsweringPool &) = delete;
    AnsweringPool &operator=(const AnsweringPool &) = delete;
};
