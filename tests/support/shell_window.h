#pragma once

// The shipped shell's main window as a user meets it once started: the launch
// done, the entry played, the window active at the screen's corner, and a
// walker over it. Fails the running test when the window does not come.

#include "app/shell.h"
#include "mainwindow/content_view.h"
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

} // namespace ShellWindow
