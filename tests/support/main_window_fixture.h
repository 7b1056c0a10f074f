#pragma once

// The main-window tests' common ground: a private data folder and user
// settings, file panels that answer what the test queues, and a main view
// over the session of that folder. Build the view again with makeView().

#include "app/app_settings.h"
#include "mainwindow/content_view.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/fake_file_panels.h"

#include <QSettings>

#include <memory>

class MainWindowFixture
{
public:
    // `withView` false: the test builds its view itself (after writing a session first).
    explicit MainWindowFixture(bool withView = true)
    {
        AppSettings::open()->clear();
        if (withView)
            makeView();
    }
    ~MainWindowFixture()
    {
        view.reset();
        AppSettings::open()->clear();
    }
    MainWindowFixture(const MainWindowFixture &) = delete;
    MainWindowFixture &operator=(const MainWindowFixture &) = delete;

    ContentView &makeView()
    {
        view.reset();
        view = std::make_unique<ContentView>();
        return *view;
    }
    AppDataStore *store() const { return view->store(); }

    StoreSandbox sandbox;
    FakeFilePanels panels;
    std::unique_ptr<ContentView> view;
};
