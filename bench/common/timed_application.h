#pragma once

// An application that times each outermost delivery of an event while a
// benchmark watches, and hands it to the benchmark: what received it (its
// class named before the delivery, since a single-shot timer is gone after
// it), the event's type and how long the interface thread was held. A timer
// is named with the class of its owner, since many pieces own one.

#include <QByteArray>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <functional>

// `Application`: QGuiApplication, or QApplication as the shipped program makes.
template<class Application>
class TimedApplicationOf : public Application
{
public:
    using Watcher = std::function<void(QObject *receiver, const char *receiverClass, int type, double ms)>;

    using Application::Application;

    // Nothing stops watching.
    void watch(Watcher watcher) { m_watcher = std::move(watcher); }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!m_watcher || m_depth > 0)
            return Application::notify(receiver, event);
        QByteArray className = receiver->metaObject()->className();
        if (receiver->parent() && className == "QTimer")
            className += QByteArray("<") + receiver->parent()->metaObject()->className() + '>';
        const int type = int(event->type());
        ++m_depth;
        QElapsedTimer timer;
        timer.start();
        const bool result = Application::notify(receiver, event);
        const double ms = timer.nsecsElapsed() / 1e6;
        --m_depth;
        if (m_watcher)
            m_watcher(receiver, className.constData(), type, ms);
        return result;
    }

private:
    Watcher m_watcher;
    int m_depth = 0;
};

using TimedApplication = TimedApplicationOf<QGuiApplication>;
