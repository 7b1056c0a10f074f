#pragma once

// A main view over a session in a private data folder, for the tests of the
// navigation chrome, and a record of the detail-panel selections it clears.

#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "section/section_services.h"
#include "section/section_state.h"
#include "store/app_data_store.h"
#include "store/store_defaults.h"

#include <QSignalSpy>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <utility>

// A section holding a record selection of every kind.
class SelectionRecorder : public SectionState
{
public:
    SelectionRecorder(ContentView &view, RecordSelections &cleared)
        : SectionState(view.store(), view.services(), QStringList{QStringLiteral("selectionRecorder")})
    {
        for (int bit = 0; bit < 7; ++bit) {
            const RecordSelection kind = RecordSelection(1 << bit);
            addSelection({kind, [] { return false; }, [&cleared, kind] { cleared |= kind; }});
        }
    }
};

class NavigationFixture
{
public:
    NavigationFixture()
        : m_previousDataHome(qgetenv("XDG_DATA_HOME"))
        , m_previousConfigHome(qgetenv("XDG_CONFIG_HOME"))
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
        // QSettings takes its folder from the environment once per program.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("config")));
        StoreDefaults::removeChosenFile();
        view = std::make_unique<ContentView>();
        navigation = view->navigation();
        store = view->store();
        // A selection of each kind, as the sections declare them: clearing
        // one is recorded.
        view->addSection(new SelectionRecorder(*view, m_cleared));
    }

    ~NavigationFixture()
    {
        // The view writes its settings as it goes: before the temporary
        // folder is removed, and nothing may recreate it afterwards.
        view.reset();
        qputenv("XDG_DATA_HOME", m_previousDataHome);
        qputenv("XDG_CONFIG_HOME", m_previousConfigHome);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_previousConfigHome.isEmpty() ? QDir::homePath() + QStringLiteral("/.config")
                                                          : QFile::decodeName(m_previousConfigHome));
    }
    NavigationFixture(const NavigationFixture &) = delete;
    NavigationFixture &operator=(const NavigationFixture &) = delete;

    // The selections cleared since the last call, together.
    RecordSelections takeCleared() { return std::exchange(m_cleared, {}); }

    std::unique_ptr<ContentView> view;
    NavigationState *navigation = nullptr;
    AppDataStore *store = nullptr;

private:
    QByteArray m_previousDataHome;
    QByteArray m_previousConfigHome;
    QTemporaryDir m_home;
    RecordSelections m_cleared;
};
