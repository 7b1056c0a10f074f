// The window's shortcuts while a panel or an alert stands over it, in the
// application's own window on a private X server, with the system's panels:
// the panel has the keyboard and keeps it, the window takes no shortcut
// behind it (no second panel, no search, no quitting), and once the panel or
// the alert has gone the window has the keyboard again and its shortcuts
// work. Run by CTest on a private Xvfb (tests/support/run_on_xvfb.sh);
// without an X server it exits with 77.

#include "app/shell.h"
#include "app/shortcut_guard.h"
#include "appcore/launch_state.h"
#include "mainwindow/content_view.h"
#include "platform/settings_writes.h"
#include "sample/sample_session.h"
#include "search/search_state.h"
#include "section/file_panels.h"
#include "store/store_sandbox.h"
#include "support/real_panels.h"
#include "support/shell_window.h"
#include "support/ui_test.h"

#include "support/journey.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

class TestShortcutsUnderPanels : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreSandbox> m_sandbox;
    std::unique_ptr<Shell> m_shell;
    QQuickWindow *m_window = nullptr;
    std::unique_ptr<Journey::Walker> m_walk;

    ContentView *view() const { return m_shell->contentView(); }

    // The panels and alerts of the application on screen.
    static QList<QWidget *> shownDialogs()
    {
        QList<QWidget *> shown;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && (qobject_cast<QFileDialog *>(widget) || qobject_cast<QMessageBox *>(widget)))
                shown << widget;
        }
        return shown;
    }
    static QString titles(const QList<QWidget *> &dialogs)
    {
        QStringList names;
        for (const QWidget *dialog : dialogs)
            names << dialog->windowTitle();
        return names.join(QStringLiteral(", "));
    }

    // The keys of the window's commands, pressed in the window as a user
    // presses them there (or in `target`, the window that has the keyboard):
    // « Enregistrer sous… », « Ouvrir… », « Rechercher », « Quitter ».
    void pressTheWindowsShortcuts(QWindow *target = nullptr)
    {
        if (!target)
            target = m_window;
        for (const auto &[key, modifiers] : {std::pair{Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier},
                                             std::pair{Qt::Key_O, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                             std::pair{Qt::Key_F, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                             std::pair{Qt::Key_Q, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
            QTest::keyClick(target, key, modifiers);
            QTest::qWait(150);
        }
    }

    // What the window did behind the panel or alert: nothing.
    void checkNothingHappenedBehind(QWidget *onTop)
    {
        QTest::qWait(300);
        const QList<QWidget *> dialogs = shownDialogs();
        QVERIFY2(dialogs == QList<QWidget *>{onTop}, qPrintable(titles(dialogs)));
        QVERIFY(!view()->search()->isSpotlightOpen());
        QVERIFY(m_window->isVisible());
        QVERIFY(view()->sessionIsConnected());
        // The panel has the keyboard.
        QTRY_COMPARE(QGuiApplication::focusWindow(), onTop->windowHandle());
    }

private Q_SLOTS:
    void initTestCase() { qputenv("TZ", "Europe/Paris"); }
    void init()
    {
        m_sandbox = ShellWindow::sampleSession();
        // The system's panels.
        FilePanels::setCurrent(nullptr);
        ShellWindow::start(m_shell, m_window, m_walk);
    }
    void cleanup()
    {
        for (QWidget *dialog : shownDialogs()) {
            if (auto *panel = qobject_cast<QDialog *>(dialog))
                panel->reject();
        }
        m_walk.reset();
        m_window = nullptr;
        m_shell.reset();
        m_sandbox.reset();
    }

    // « Enregistrer sous… » by its keys: the export panel, then every
    // shortcut of the window again, in the window; the window given the
    // keyboard back meanwhile, as a click on it does.
    void thePanelKeepsTheKeyboardAndTheWindowTakesNoShortcut()
    {
        RealPanels::GiveUp giveUp(25000);
        QTest::keyClick(m_window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QPointer<QFileDialog> panel;
        QTRY_VERIFY((panel = RealPanels::shown<QFileDialog>()) != nullptr);
        QCOMPARE(panel->windowTitle(), QStringLiteral("Exporter la base de données"));
        QTRY_COMPARE(QGuiApplication::focusWindow(), panel->windowHandle());

        pressTheWindowsShortcuts();
        checkNothingHappenedBehind(panel);
        // The window given the keyboard, as a click on it does: the panel takes it back.
        QSignalSpy focusChanges(qGuiApp, &QGuiApplication::focusWindowChanged);
        m_window->requestActivate();
        QTRY_VERIFY(!focusChanges.isEmpty());
        QTRY_COMPARE(QGuiApplication::focusWindow(), panel->windowHandle());
        pressTheWindowsShortcuts();
        checkNothingHappenedBehind(panel);

        // Escape closes the panel: the window has the keyboard, and its shortcuts, again.
        QTest::keyClick(panel->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(shownDialogs().isEmpty());
        QTRY_COMPARE(QGuiApplication::focusWindow(), m_window);
        QTest::keyClick(m_window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(view()->search()->isSpotlightOpen());
        giveUp.stop();
    }

    // « Champ obligatoire », the system's alert, which keeps every window of
    // the application from the user's input (an application-modal box, not
    // a panel over one window): a new client saved without a name. The
    // window takes none of its shortcuts behind it; « OK » closes it.
    void aSystemAlertTakesTheWindowsShortcuts()
    {
        RealPanels::GiveUp giveUp(25000);
        QVERIFY(m_walk->goTo(QStringLiteral("clients")));
        QVERIFY(m_walk->click(QStringLiteral("headerAddButton")));
        QVERIFY(m_walk->waitShown(QStringLiteral("clientFormSheet")));
        QVERIFY(m_walk->click(QStringLiteral("clientFormSave")));
        QPointer<QMessageBox> box;
        QTRY_VERIFY((box = RealPanels::shown<QMessageBox>()) != nullptr);
        QCOMPARE(box->text(), QStringLiteral("Champ obligatoire"));
        QCOMPARE(box->windowHandle()->modality(), Qt::ApplicationModal);
        QTRY_COMPARE(QGuiApplication::focusWindow(), box->windowHandle());

        pressTheWindowsShortcuts();
        checkNothingHappenedBehind(box);
        // Where the keyboard is: the alert's own keys are the application's too.
        pressTheWindowsShortcuts(box->windowHandle());
        checkNothingHappenedBehind(box);
        // Here Qt hands the keyboard back to the box itself; where a desktop
        // gives it to the window, the guard keeps the window's keys from it.
        QVERIFY(ShortcutGuard::covers(box->windowHandle(), m_window));

        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(shownDialogs().isEmpty());
        QTRY_COMPARE(QGuiApplication::focusWindow(), m_window);
        QVERIFY(m_walk->click(QStringLiteral("clientFormClose")));
        QTRY_VERIFY(!m_walk->shown(QStringLiteral("clientFormSheet")));
        QTest::keyClick(m_window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(view()->search()->isSpotlightOpen());
        giveUp.stop();
    }

    // « Se déconnecter ? » shown in the window by its button: the window's
    // shortcuts do nothing behind it; « Annuler » closes it and they work again.
    void anAlertCardTakesTheWindowsShortcuts()
    {
        RealPanels::GiveUp giveUp(25000);
        QVERIFY(m_walk->click(QStringLiteral("logoutButton")));
        QTRY_VERIFY(m_walk->textItem(QStringLiteral("Se déconnecter ?")));
        pressTheWindowsShortcuts();
        QTest::qWait(300);
        QVERIFY2(shownDialogs().isEmpty(), qPrintable(titles(shownDialogs())));
        QVERIFY(!view()->search()->isSpotlightOpen());
        QVERIFY(m_window->isVisible());
        QVERIFY(view()->sessionIsConnected());
        QVERIFY(m_walk->textItem(QStringLiteral("Se déconnecter ?")));

        QVERIFY(m_walk->clickText(QStringLiteral("Annuler")));
        QTRY_VERIFY(!m_walk->textItem(QStringLiteral("Se déconnecter ?")));
        QTest::keyClick(m_window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(view()->search()->isSpotlightOpen());
        giveUp.stop();
    }
};

REAL_PANELS_TEST_MAIN(TestShortcutsUnderPanels)
#include "tst_shortcuts_under_panels.moc"
