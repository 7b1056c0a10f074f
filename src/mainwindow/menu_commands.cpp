// The menu commands of the main window and the state that follows the section
// on screen: creation and edit forms, PDF export, save, search focus, the
// enabling of the menu, and the start-up of the main view.

#include "content_view.h"

#include "search/search_state.h"

#include "appcore/launch_state.h"
#include "appcore/notifier.h"
#include "appcore/update_checker.h"
#include "model/enums.h"
#include "navigation/navigation_state.h"
#include "section/section_state.h"
#include "store/app_data_store.h"

#include <QPointer>
#include <QTimer>

// Turns named notifications into calls on the section on screen and keeps the main menu in step
// with that section. The name picks one handler, and a name that matches none is ignored. The two
// open commands also need a payload of exactly the expected type, so a path sent as a plain string
// does nothing. Menu flags are recomputed from the current section whenever the menu key changes
// and once at start-up.
void ContentView::handleNotification(const QString &name, const QVariant &payload)
{
    if (name == Notifier::velbraShortcutNew())
        handleShortcutNew();
    else if (name == Notifier::velbraShortcutEdit())
        handleShortcutEdit();
    else if (name == Notifier::velbraShortcutPDF())
        handleShortcutPDF();
    else if (name == Notifier::velbraShortcutSave())
        handleShortcutSave();
    else if (name == Notifier::velbraShortcutExportCDB())
        handleShortcutExportCDB();
    else if (name == Notifier::velbraShortcutOpenCDB())
        handleShortcutOpenCDB();
    else if (name == Notifier::velbraShortcutFocusSearch())
        handleShortcutFocusSearch();
    else if (name == Notifier::velbraShortcutNewSession())
        handleShortcutNewSession();
    else if (name == Notifier::velbraOpenCDBFile()) {
        if (payload.metaType() == QMetaType::fromType<QUrl>())
            handleOpenCDBFile(payload.toUrl());
    } else if (name == Notifier::velbraOpenRecentCDB()) {
        if (payload.canConvert<RecentEntry>() && payload.metaType() == QMetaType::fromType<RecentEntry>())
            handleOpenRecentCDB(payload.value<RecentEntry>());
    }
}

void ContentView::handleShortcutNew()
{
    // canCreate() is asked again here because a notification reaches this handler without passing
    // through the menu flags. With no section on screen the command does nothing.
    if (SectionState *shown = currentSection(); shown && shown->canCreate())
        shown->openCreationForm();
}

void ContentView::handleShortcutEdit()
{
    if (SectionState *shown = currentSection(); shown && shown->canEdit())
        shown->editSelection();
}

void ContentView::handleShortcutPDF()
{
    if (SectionState *shown = currentSection(); shown && shown->canExportPDF())
        shown->exportPDF();
}

void ContentView::handleShortcutSave()
{
    saveInBackground([this] { showSavedFeedback(); });
}

void ContentView::handleShortcutFocusSearch()
{
    // Ctrl+F searches the whole session, on every page.
    m_search->openSpotlightFromHeader();
}

void ContentView::syncMenuCommandState()
{
    // The section may be null, which turns all three commands off. These are the same conditions
    // the shortcut handlers test, so a change to one side belongs in the other too.
    const SectionState *shown = currentSection();
    MenuCommandsState &menu = MenuCommandsState::shared();
    menu.setCanNew(shown && shown->canCreate());
    menu.setCanEdit(shown && shown->canEdit());
    menu.setCanPDF(shown && shown->canExportPDF());
}

void ContentView::handleMenuKeyChange()
{
    // A repeated key stops here, so the signals below go out only for a real change of page.
    if (selectedMenuKey() == m_previousMenuKey)
        return;
    m_previousMenuKey = selectedMenuKey();
    Q_EMIT pageSourceChanged();
    syncMenuCommandState();
    Q_EMIT sectionStateChanged();
}

// Start-up -----------------------------------------------------------------------------

void ContentView::loadAppearancePreferences()
{
    setAppearanceMode(rawValue(m_store->preferences().appearanceMode));
    // A session without its own logo sets an empty URL, which clears the logo of the session shown
    // before.
    setManagerLogoURL(m_store->preferences().customManagerLogoURL.value_or(QUrl()));
}

void ContentView::handleMainViewAppear()
{
    loadAppearancePreferences();

    // The loading screen goes after 1 s; the content counts as loaded at 1.5 s.
    setDidAnimateEntry(false);
    QTimer::singleShot(loadingScreenDelayMs, this, [this] { setIsLoadingScreenVisible(false); });
    QTimer::singleShot(dataLoadedDelayMs, this, [this] { setIsDataLoaded(true); });

    setSelectedMenuKey(QStringLiteral("dashboard"));
    m_navigation->setIsSidebarOpen(false);
    // Called directly because handleMenuKeyChange returns early when the key is the one already
    // recorded.
    syncMenuCommandState();
    scheduleWindowTitleReset();
    UpdateChecker::shared().checkForUpdates();
}
