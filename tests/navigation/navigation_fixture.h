#pragma once

// A main view over a session in a private data folder, for the tests of the
// navigation chrome, and a record of the detail-panel selections it clears.

#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "store/app_data_store.h"
#include "store/store_defaults.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <utility>

class NavigationFixture
{
public:
    NavigationFixture()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
        StoreDefaults::removeChosenFile();
        view = std::make_unique<ContentView>();
        navigation = view->navigation();
        store = view->store();
        // Each section's selection, as the sections register it: clearing
        // one is recorded.
        for (int kind = 0; kind < ContentView::selectionKindCount; ++kind) {
            ContentView::Selection selection;
            selection.isSet = [] { return false; };
            selection.clear = [this, kind] { m_cleared |= RecordSelection(1 << kind); };
            view->setSelection(ContentView::SelectionKind(kind), selection);
        }
    }

    // The selections cleared since the last call, together.
    RecordSelections takeCleared() { return std::exchange(m_cleared, {}); }

    std::unique_ptr<ContentView> view;
    NavigationState *navigation = nullptr;
    AppDataStore *store = nullptr;

private:
    QTemporaryDir m_home;
    RecordSelections m_cleared;
};
