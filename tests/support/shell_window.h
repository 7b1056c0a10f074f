#pragma once

// The shipped shell's main window as a user meets it once started: the launch
// done, the entry played, the window active at the screen's corner, and a
// walker over it. Fails the running test when the window does not come.

#include "app/shell.h"
#include "appcore/launch_state.h"
#include "mainwindow/content_view.h"
#include "platform/settings_writes.h"
#include "sample/sample_session.h"
#include "store/store_sandbox.h"
#include "support/journey.h"

#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace ShellWindow {

inline void enter(Shell &shell, QQuickWindow *&window, std::unique_ptr<Journey::Walker> &walk)
{
    ContentView *view = shell.contentView();
    QTRY_VERIFY(!view->isLoadingScreenVisible());
    view->completeLaunch(false);
    QTRY_VERIFY(view->didAnimateEntry());
    window = shell.mainWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 10000);
    window->setPosition(0, 0);
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    walk = std::make_unique<Journey::Walker>(window, view);
    QVERIFY(walk->waitShown(QStringLiteral("sidebarToggleButton")));
}

// A first start's settings and the sample session as the user's own file,
// its guided tour put off: what the shell opens once started.
inline std::unique_ptr<StoreSandbox> sampleSession()
{
    SettingsWrites::clearAll();
    AppLaunchState::shared().setOnboardingInProgress(false);
    auto sandbox = std::make_unique<StoreSandbox>();
    AppDatabase session = SampleSession::generate(QDate::currentDate());
    session.preferences.tutorialShouldShowIntro = false;
    sandbox->writeOwnFile(QStringLiteral("sample.cdb"), session);
    return sandbox;
}

// The shell started as main() starts it, and its window entered.
inline void start(std::unique_ptr<Shell> &shell, QQuickWindow *&window, std::unique_ptr<Journey::Walker> &walk)
{
    shell = std::make_unique<Shell>();
    QVERIFY(shell->start());
    enter(*shell, window, walk);
}

} // namespace ShellWindow
