#pragma once

// The main-window tests' common ground: a private data folder and user
// settings, file panels that answer what the test queues, and a main view
// over the session of that folder. Build the view again with makeView();
// the whole window comes with loadWindow() and enterUnlocked(), or open().

#include "appcore/launch_state.h"
#include "mainwindow/content_view.h"
#include "platform/settings_writes.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/fake_file_panels.h"
#include "support/ui_test.h"

#include <QQuickView>
#include <QSettings>
#include <QtTest>

#include <memory>

class MainWindowFixture
{
public:
    // `withView` false: the test builds its view itself (after writing a session first).
    explicit MainWindowFixture(bool withView = true)
    {
        SettingsWrites::clearAll();
        AppLaunchState::shared().setOnboardingInProgress(false);
        if (withView)
            makeView();
    }
    ~MainWindowFixture()
    {
        window.reset();
        view.reset();
        SettingsWrites::clearAll();
    }
    MainWindowFixture(const MainWindowFixture &) = delete;
    MainWindowFixture &operator=(const MainWindowFixture &) = delete;

    ContentView &makeView()
    {
        window.reset();
        view.reset();
        view = std::make_unique<ContentView>();
        return *view;
    }
    AppDataStore *store() const { return view->store(); }

    // The window's root over the view (made first if there is none).
    [[nodiscard]] bool loadWindow(const QSize &size = QSize(1280, 920))
    {
        if (!view)
            makeView();
        window = UiTest::load(QStringLiteral("mainwindow/qml/ContentViewRoot.qml"),
                              {{QStringLiteral("contentView"), QVariant::fromValue(view.get())}}, size);
        return window != nullptr;
    }
    // Past the launch: the loading screen gone, the session handed over
    // unlocked and the window's entry played.
    [[nodiscard]] bool enterUnlocked()
    {
        if (!QTest::qWaitFor([this] { return !view->isLoadingScreenVisible(); }))
            return false;
        view->completeLaunch(false);
        return QTest::qWaitFor([this] { return view->didAnimateEntry(); });
    }
    // The whole window over `session`, written as the user's own file, entered.
    [[nodiscard]] bool open(const AppDatabase &session, const QSize &size = QSize(1280, 920))
    {
        sandbox.writeOwnFile(QStringLiteral("sample.cdb"), session);
        makeView();
        return loadWindow(size) && enterUnlocked();
    }

    StoreSandbox sandbox;
    FakeFilePanels panels;
    std::unique_ptr<ContentView> view;
    std::unique_ptr<QQuickView> window;
};
