// The layers of the window the application ships, opened from the keyboard
// and closed by Escape: the keyboard is back on the button that opened them,
// and the next key reaches it. That window is an ApplicationWindow, whose own
// content item is the one under its menu bar, not the root the keyboard falls
// on when a layer turns inert.

#include "support/shell_window.h"
#include "support/ui_test.h"

#include "support/journey.h"

#include <QtTest>

class TestShippedLayersFocus : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreSandbox> m_sandbox;
    std::unique_ptr<Shell> m_shell;
    QQuickWindow *m_window = nullptr;
    std::unique_ptr<Journey::Walker> m_walk;

    static bool inside(const QQuickItem *item, const QQuickItem *holder)
    {
        for (const QQuickItem *up = item; up; up = up->parentItem()) {
            if (holder && up == holder)
                return true;
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QGuiApplication::setQuitOnLastWindowClosed(false);
        UiTest::setupApplication();
    }
    void init()
    {
        m_sandbox = ShellWindow::sampleSession();
        ShellWindow::start(m_shell, m_window, m_walk);
    }
    void cleanup()
    {
        m_walk.reset();
        m_window = nullptr;
        m_shell.reset();
        m_sandbox.reset();
    }

    void escapeGivesTheKeyboardBackToTheOpener_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("layer");
        QTest::newRow("global search") << QStringLiteral("globalSearchButton") << QStringLiteral("spotlightOverlay");
        QTest::newRow("notification centre")
            << QStringLiteral("notificationBellButton") << QStringLiteral("notificationCenterPopover");
    }
    void escapeGivesTheKeyboardBackToTheOpener()
    {
        QFETCH(QString, opener);
        QFETCH(QString, layer);
        QQuickItem *button = m_walk->waitShown(opener);
        QVERIFY(button);
        for (int i = 0; i < 120 && !inside(m_window->activeFocusItem(), button); ++i)
            QTest::keyClick(m_window, Qt::Key_Tab);
        QVERIFY2(inside(m_window->activeFocusItem(), button), qPrintable(opener + QStringLiteral(" is not reached by Tab")));

        for (int round = 0; round < 2; ++round) {
            QTest::keyClick(m_window, Qt::Key_Space);
            QQuickItem *shown = nullptr;
            QTRY_VERIFY((shown = m_walk->shown(layer)) && inside(m_window->activeFocusItem(), shown));
            QTest::keyClick(m_window, Qt::Key_Escape);
            QTRY_VERIFY(!m_walk->shown(layer));
            // Once the layer has gone: the next Space is the button's again.
            QTRY_VERIFY2(inside(m_window->activeFocusItem(), button),
                         qPrintable(UiTest::detail::describe(m_window->activeFocusItem())));
        }
    }
};

QTEST_MAIN(TestShippedLayersFocus)
#include "tst_shipped_layers_focus.moc"
