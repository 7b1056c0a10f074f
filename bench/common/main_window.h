#pragma once

// What the benchmarks that open the main window share: whether an item is
// shown, the interface thread's ticks, and the window made over a view and
// taken to its dashboard as a launch does.

#include "components/engine_setup.h"
#include "mainwindow/content_view.h"

#include <QElapsedTimer>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace BenchWindow {

// Drawn in software unless the run asks for another backend.
inline void softwareUnlessAsked()
{
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
}

inline bool isShown(const QQuickItem *item)
{
    if (!item || !item->isVisible() || item->opacity() <= 0.01 || item->width() <= 0 || item->height() <= 0)
        return false;
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (!up->isVisible() || up->opacity() <= 0.01)
            return false;
    }
    return true;
}

// A 1 ms timer on the interface thread: the longest gap between two of its
// ticks is the longest the thread was held.
class Ticks
{
public:
    Ticks()
    {
        m_clock.start();
        m_lastTick = m_clock.nsecsElapsed();
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(1);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            const qint64 t = m_clock.nsecsElapsed();
            if ((t - m_lastTick) / 1e6 > m_longestGapMs) {
                m_longestGapMs = (t - m_lastTick) / 1e6;
                m_longestGapAtMs = m_lastTick / 1e6;
            }
            m_lastTick = t;
        });
    }
    Ticks(const Ticks &) = delete;
    Ticks &operator=(const Ticks &) = delete;

    void start()
    {
        restart();
        m_ticker.start();
    }
    // The longest gap is counted afresh from now.
    void restart()
    {
        m_longestGapMs = 0;
        m_longestGapAtMs = 0;
        skip();
    }
    // What passed since the last tick is not a hold: the next gap starts now.
    void skip() { m_lastTick = m_clock.nsecsElapsed(); }
    double longestGapMs() const { return m_longestGapMs; }
    // When the longest gap began, in milliseconds since the ticks were made.
    double longestGapAtMs() const { return m_longestGapAtMs; }

private:
    QElapsedTimer m_clock;
    qint64 m_lastTick = 0;
    double m_longestGapMs = 0;
    double m_longestGapAtMs = 0;
    QTimer m_ticker;
};

// The main window's content over `view`, as the application makes it, not
// shown yet; the engine's errors printed when it does not load.
inline bool load(QQuickView &window, ContentView &view)
{
    VelbraUi::setupEngine(*window.engine());
    window.setResizeMode(QQuickView::SizeRootObjectToView);
    window.setInitialProperties({{QStringLiteral("contentView"), QVariant::fromValue(&view)}});
    window.resize(1400, 1000);
    window.setSource(QUrl(QStringLiteral("qrc:/VelbraZevi/mainwindow/qml/ContentViewRoot.qml")));
    if (window.status() == QQuickView::Ready)
        return true;
    for (const QQmlError &error : window.errors())
        std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
    return false;
}

// The shown window on screen and its loading screen gone.
inline bool waitLoaded(QQuickView &window, const ContentView &view)
{
    return QTest::qWaitForWindowExposed(&window)
        && QTest::qWaitFor([&] { return !view.isLoadingScreenVisible(); }, 60000);
}

// The launch completed and the dashboard's entry played.
inline bool enterDashboard(ContentView &view)
{
    view.completeLaunch(false);
    return QTest::qWaitFor([&] { return view.didAnimateEntry(); }, 60000);
}

} // namespace BenchWindow
