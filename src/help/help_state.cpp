#include "help_state.h"

#include "mainwindow/section_services.h"
#include "store/app_data_store.h"

HelpState::HelpState(AppDataStore *store, SectionServices *services, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_services(services)
{
}

void HelpState::showTutorialIntroIfNeeded()
{
    const AppPreferences &preferences = m_store->preferences();
    if (preferences.tutorialShouldShowIntro && !preferences.tutorialNeverShow)
        setShowTutorialIntroPopup(true);
}
