// The menu commands of the main window and the state that follows the section
// on screen: creation and edit forms, PDF export, save, search focus, the
// enabling of the menu, and the start-up of the main view.

#include "content_view.h"

#include "app/launch_state.h"
#include "app/notifier.h"
#include "app/update_checker.h"
#include "lists/lists_state.h"
#include "navigation/navigation_state.h"
#include "model/enums.h"
#include "store/app_data_store.h"

#include <QPointer>
#include <QTimer>

namespace {

// Sections whose "Nouveau" opens a form (some only on a sub-tab or once unlocked).
const QStringList &creatableSections()
{
    static const QStringList keys = {
        QStringLiteral("calendar"), QStringLiteral("projects"), QStringLiteral("documents"),
        QStringLiteral("clients"),  QStringLiteral("services"), QStringLiteral("stock"),
        QStringLiteral("accounting"), QStringLiteral("externalTools"),
    };
    return keys;
}

// The record whose edit form "Modifier" opens, by section.
std::optional<ContentView::SelectionKind> editableSelection(const QString &menuKey)
{
    using Kind = ContentView::SelectionKind;
    static const QHash<QString, Kind> kinds = {
        {QStringLiteral("projects"), Kind::project},   {QStringLiteral("clients"), Kind::client},
        {QStringLiteral("services"), Kind::service},   {QStringLiteral("documents"), Kind::document},
        {QStringLiteral("stock"), Kind::stockItem},    {QStringLiteral("externalTools"), Kind::externalTool},
    };
    const auto found = kinds.constFind(menuKey);
    if (found == kinds.cend())
        return std::nullopt;
    return found.value();
}

} // namespace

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
    const QString &key = selectedMenuKey();
    if (!creatableSections().contains(key))
        return;
    for (const CreationForm &form : std::as_const(m_creationForms)) {
        if (form.menuKey != key || (form.applies && !form.applies()))
            continue;
        if (form.open)
            form.open();
        return;
    }
}

void ContentView::handleShortcutEdit()
{
    const std::optional<SelectionKind> kind = editableSelection(selectedMenuKey());
    if (!kind || !hasSelection(*kind))
        return;
    if (const Selection &s = selection(*kind); s.edit)
        s.edit();
}

void ContentView::handleShortcutPDF()
{
    if (selectedMenuKey() != QLatin1String("documents") || !hasSelection(SelectionKind::document))
        return;
    if (const Selection &s = selection(SelectionKind::document); s.exportPDF)
        s.exportPDF();
}

void ContentView::handleShortcutSave()
{
    setIsSaving(true);
    QPointer<ContentView> self(this);
    m_store->saveInBackground([self](const std::optional<QString> &error) {
        if (!self)
            return;
        self->finishBackgroundSave(
            error, [self] { self->showSavedFeedback(); }, [self](const QString &message) { self->reportSaveFailure(message); });
    });
}

void ContentView::handleShortcutFocusSearch()
{
    // The field takes the focus on every request, even when the flag was left set.
    setIsTopBarSearchFocused(false);
    setIsTopBarSearchFocused(true);
}

void ContentView::syncMenuCommandState()
{
    const QString &key = selectedMenuKey();
    MenuCommandsState &menu = MenuCommandsState::shared();
    menu.setCanNew(creatableSections().contains(key));
    const std::optional<SelectionKind> kind = editableSelection(key);
    // A wishlist item shown on the stock page enables "Modifier" too, though
    // the command itself only edits stock items.
    const bool wishlistItemShown = key == QLatin1String("stock") && hasSelection(SelectionKind::wishlistItem);
    menu.setCanEdit((kind && hasSelection(*kind)) || wishlistItemShown);
    menu.setCanPDF(key == QLatin1String("documents") && hasSelection(SelectionKind::document));
}

void ContentView::handleMenuKeyChange()
{
    if (selectedMenuKey() == m_previousMenuKey)
        return;
    m_previousMenuKey = selectedMenuKey();
    // Every section opens with an empty list search.
    m_lists->setSearchText(QString());
    syncMenuCommandState();
    Q_EMIT sectionStateChanged();
}

void ContentView::keepSelectedMenuKeyEnabled(const QStringList &enabledKeys)
{
    if (enabledKeys.contains(selectedMenuKey()))
        return;
    setSelectedMenuKey(enabledKeys.isEmpty() ? QStringLiteral("dashboard") : enabledKeys.first());
}

// Start-up -----------------------------------------------------------------------------

void ContentView::loadAppearancePreferences()
{
    setAppearanceMode(rawValue(m_store->preferences().appearanceMode));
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
    syncMenuCommandState();
    scheduleWindowTitleReset();
    UpdateChecker::shared().checkForUpdates();
}
