#include "support/ui_test.h"

#include "../journeys/sample_window.h"

#include "mainwindow/shell_state.h"
#include "navigation/navigation_state.h"

#include <QPointer>
#include <QQuickItem>
#include <QtTest>

// The session locked by the sidebar's button, then its code typed and Return
// pressed, in the whole window: every frame from Return on shows the lock
// page over the window or the interface under it, never the window's bare
// background while the interface is made again.
class TestUnlockWindow : public SampleWindowTest
{
    Q_OBJECT

    // Whether any of the window shows neither the lock page nor the interface.
    bool bareFrame() const
    {
        const QQuickItem *lock = named(QStringLiteral("lockOverlay"));
        const bool lockCovers = lock && lock->isVisible() && lock->opacity() >= 1 && lock->x() <= 0;
        if (lockCovers)
            return false;
        const QQuickItem *layout = named(QStringLiteral("mainLayout"));
        const QQuickItem *page = named(QStringLiteral("dashboardPage"));
        return !layout || !layout->isVisible() || !page || !page->isVisible();
    }

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }
    void init()
    {
        QVERIFY(m_sample.open([](AppDatabase &db) { db.preferences.appPassword = QStringLiteral("2718"); }));
        QVERIFY(m_walk->waitShown(QStringLiteral("dashboardPage")));
    }
    void cleanup() { m_sample.close(); }

    void unlockingShowsTheInterfaceAtOnce()
    {
        const QPointer<QQuickItem> layout = named(QStringLiteral("mainLayout"));
        QVERIFY(layout);
        QVERIFY(m_walk->click(QStringLiteral("sidebarToggleButton")));
        QTRY_VERIFY(m_view->navigation()->isSidebarOpen());
        QVERIFY(m_walk->click(QStringLiteral("sidebarLockButton")));
        QTRY_VERIFY(m_view->shell()->isLocked());
        // The lock page has come in over the whole window; the interface is
        // hidden under it, out of reach of the keyboard.
        QTRY_VERIFY(!bareFrame());
        QTRY_VERIFY(layout.isNull() || !layout->isVisible());
        QQuickItem *field = m_walk->waitShown(QStringLiteral("unlockCodeField"));
        QVERIFY(field);
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::qWait(300);
        QVERIFY(layout.isNull() || !layout->isVisible());

        for (const char digit : {'2', '7', '1', '8'})
            QTest::keyClick(m_window.get(), digit);
        int frames = 0;
        int bare = 0;
        const QMetaObject::Connection counting = connect(m_window.get(), &QQuickWindow::afterAnimating, this, [&] {
            ++frames;
            bare += bareFrame();
        });
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QTRY_VERIFY(!m_view->shell()->isLocked());
        QTRY_VERIFY(!named(QStringLiteral("lockOverlay"))->isVisible());
        QTRY_VERIFY(m_view->didAnimateEntry());
        QTRY_VERIFY(named(QStringLiteral("dashboardPage")) && named(QStringLiteral("mainLayoutLoader"))->opacity() >= 1);
        disconnect(counting);
        // A busy machine draws the slide in few frames, each of which counts.
        QVERIFY(frames > 0);
        QVERIFY2(bare == 0, qPrintable(QStringLiteral("%1 of %2 frames show the bare window").arg(bare).arg(frames)));
        // The interface is the one locked, not one made again.
        QCOMPARE(named(QStringLiteral("mainLayout")), layout.data());
    }
};

QTEST_MAIN(TestUnlockWindow)
#include "tst_unlock_window.moc"
