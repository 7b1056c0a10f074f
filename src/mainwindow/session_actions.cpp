// What the main window does with session files: export, open (from the menu,
// the file manager and the recent sessions), switch, the reset after an open,
// a missing file, a failed save and the copy elsewhere, log-out and new session.
//
// A session open in the window is never left with unsaved work: every way out
// (switch, log-out, new session, locating another file) saves first and stops
// when that fails, showing why.

#include "content_view.h"

#include "appcore/launch_state.h"
#include "components/action_feedback.h"
#include "components/app_alert.h"
#include "help/help_state.h"
#include "mainwindow/shell_state.h"
#include "model/image_cache.h"
#include "platform/symbols.h"
#include "section/file_panels.h"
#include "store/app_data_store.h"
#include "store/session_rules.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJSValue>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace {

// A request to open a session file either goes straight to the store or waits in a member until an
// alert card is answered. The store answers opens and background saves through callbacks that hold
// the view in a QPointer and give up when it is gone. A successful open ends in
// resetWindowStateForSessionSwitch, which raises the launch overlay with the window marked as not
// connected. completeLaunch later takes that overlay down and either connects the session or
// leaves it locked.
const QString untitledSessionName = QStringLiteral("Session sans titre.cdb");

// The path of a local URL with links followed (when the file is there) and "." and ".." resolved.
QString resolvedPath(const QUrl &url)
{
    const QString path = url.toLocalFile();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist, hence the fallback, which
    // resolves dots but not links: /data/old/../s.cdb becomes /data/s.cdb.
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

QColor rgb(qreal red, qreal green, qreal blue)
{
    // Components run from 0 to 1. The casts make the narrowing from qreal to float explicit.
    return QColor::fromRgbF(float(red), float(green), float(blue));
}

} // namespace

// Shared steps -------------------------------------------------------------------------

bool ContentView::saveBeforeLeaving()
{
    return !saveNow();
}

void ContentView::showSessionFileError(const QString &title, const QString &message)
{
    // Both texts are set before the flag that raises the alert, because
    // sessionFileErrorAlertConfig reads them when it builds the card.
    setSessionFileErrorTitle(title);
    setSessionFileErrorMessage(message);
    setShowSessionFileErrorAlert(true);
}

// replacedURLString names the recent entry that this file takes the place of, as when a missing
// file has been located. It is empty for a plain open.
void ContentView::openWithReport(const QUrl &url, const QString &replacedURLString)
{
    // One open at a time; the window answers meanwhile, under its cover.
    if (showOpeningOverlay())
        return;
    setShowOpeningOverlay(true);
    QPointer<ContentView> self(this);
    m_store->openDatabase(url, [self, url, replacedURLString](const std::optional<StoreOperationError> &error) {
        if (!self)
            return;
        // Lowered on success and on failure alike. The same flag turns away a second open, so
        // leaving it set would block later ones.
        self->setShowOpeningOverlay(false);
        if (error) {
            self->showSessionFileError(QStringLiteral("Ouverture impossible"), error->description());
            return;
        }
        // The old entry goes only once the new file has opened, so a failed open leaves the recent
        // list as it was. An entry that resolves to the same file is kept.
        if (!replacedURLString.isEmpty() && !isSameSessionFile(url, replacedURLString))
            RecentFilesStore::shared().remove(replacedURLString);
        self->resetWindowStateForSessionSwitch(url);
    });
}

void ContentView::resetNavigationAndFields()
{
    // Selections are cleared before the page changes, so nothing picked in the former session is
    // still selected when the dashboard is chosen.
    clearSelections();
    setSelectedMenuKey(QStringLiteral("dashboard"));
    Q_EMIT sessionFieldsReset();
}

void ContentView::enterSessionData()
{
    // The cache is emptied before the signals go out, so that whatever reloads in answer to them
    // does not find an image cached for the former session.
    AppImageCache::shared().removeAll();
    Q_EMIT profileLogoURLChanged();
    Q_EMIT sessionDataReloaded();
}

// Export and open --------------------------------------------------------------------------

void ContentView::handleShortcutExportCDB()
{
    QPointer<ContentView> self(this);
    FilePanels::current().chooseSaveLocation(
        QStringLiteral("Exporter la base de données"), untitledSessionName, FilePanels::sessionFileFilters(),
        [self](const QUrl &url) {
            // An empty URL means that no place was chosen, and the view may be gone by the time
            // the panel answers. Neither is reported as an error.
            if (!self || url.isEmpty())
                return;
            if (const std::optional<StoreOperationError> error = self->m_store->exportDatabase(url)) {
                self->showSessionFileError(QStringLiteral("Export impossible"), error->description());
                return;
            }
            self->showFeedback(ActionFeedback::make(QStringLiteral("Export réussi"),
                                                    QStringLiteral("Base de données exportée dans :\n")
                                                        + QDir::toNativeSeparators(url.toLocalFile()),
                                                    ActionFeedback::Success));
        });
}

void ContentView::handleShortcutOpenCDB()
{
    QPointer<ContentView> self(this);
    FilePanels::current().chooseFileToOpen(QStringLiteral("Ouvrir une base de données"), FilePanels::sessionFileFilters(),
                                           [self](const QUrl &url) {
                                               if (!self || url.isEmpty())
                                                   return;
                                               if (!self->sessionIsConnected())
                                                   self->openWithReport(url);
                                               else
                                                   self->askToSwitchTo(url);
                                           });
}

void ContentView::handleOpenCDBFile(const QUrl &url)
{
    // Onboarding is tested first. If the connection were tested first, a window without a
    // connected session would open the file at once and never ask about the creation in progress.
    if (AppLaunchState::shared().onboardingInProgress()) {
        setPendingOpenURL(url);
        setShowAbandonOnboardingForFile(true);
    } else if (!sessionIsConnected()) {
        openWithReport(url);
    } else {
        askToSwitchTo(url);
    }
}

void ContentView::handleOpenRecentCDB(const RecentEntry &entry)
{
    // Same order of tests as handleOpenCDBFile, but the whole entry is kept rather than its URL,
    // because openRecentEntry and confirmSwitchSession both resolve the file from an entry.
    if (AppLaunchState::shared().onboardingInProgress()) {
        setPendingOpenEntry(entry);
        setShowAbandonOnboardingForEntry(true);
    } else if (sessionIsConnected()) {
        setPendingOpenEntry(entry);
        setShowSwitchSessionForRecentAlert(true);
    } else {
        openRecentEntry(entry);
    }
}

void ContentView::openRecentEntry(const RecentEntry &entry)
{
    // An entry can outlive its file. When no URL comes back, the entry is kept aside so that the
    // missing-file card can offer to forget it or to locate the file.
    const std::optional<QUrl> url = RecentFilesStore::shared().resolvedURL(entry);
    if (!url) {
        setMissingFileEntry(entry);
        setShowMissingFileAlert(true);
        return;
    }
    openWithReport(*url);
}

// Two spellings of one file count as the same: /data/./s.cdb and /data/s.cdb, or a link and its
// target while the file exists. Empty text and invalid or non-local URLs never match, so a caller
// may pass the current session's text even when no session is open.
bool ContentView::isSameSessionFile(const QUrl &url, const QString &urlText)
{
    if (urlText.isEmpty())
        return false;
    const QUrl other(urlText);
    if (!other.isValid() || !other.isLocalFile() || !url.isLocalFile())
        return false;
    return resolvedPath(url) == resolvedPath(other);
}

void ContentView::askToSwitchTo(const QUrl &url)
{
    // Opening the file already in use would be a pointless save and reload, so the user is only
    // told that it is open.
    if (isSameSessionFile(url, MenuCommandsState::shared().currentSessionURLString())) {
        setShowAlreadyOpenAlert(true);
        return;
    }
    RecentFilesStore &recents = RecentFilesStore::shared();
    // The file is added to the recent list first, because the switch works from a RecentEntry and
    // this file may not have had one yet.
    recents.add(url);
    const QString chosen = resolvedPath(url);
    std::optional<RecentEntry> match;
    for (const RecentEntry &entry : recents.entries()) {
        const QUrl entryURL(entry.urlString);
        // Entries are compared by resolved path and not by text, since the stored URL may spell
        // the same file differently. The first match is enough.
        if (entryURL.isValid() && entryURL.isLocalFile() && resolvedPath(entryURL) == chosen) {
            match = entry;
            break;
        }
    }
    setPendingOpenEntry(match);
    setShowSwitchSessionForRecentAlert(true);
}

void ContentView::askToSwitchToRecent(const QString &urlString)
{
    // The text comes from a list that may have changed since it was shown; an entry no longer
    // there is ignored.
    const std::optional<RecentEntry> entry = RecentFilesStore::shared().entry(urlString);
    if (!entry)
        return;
    setPendingOpenEntry(entry);
    setShowSwitchSessionForRecentAlert(true);
}

// Switch and reset -------------------------------------------------------------------------

void ContentView::confirmSwitchSession()
{
    if (!m_pendingOpenEntry)
        return;
    // Copied before the setter empties the member, because the timer below needs the entry later.
    // When the save fails, the session stays open and the request is gone: the user has to choose
    // the file again.
    const RecentEntry entry = *m_pendingOpenEntry;
    setPendingOpenEntry(std::nullopt);
    if (!saveBeforeLeaving())
        return;
    setShowDisconnectingOverlay(true);
    // The open waits until the cover has been asked for. The entry is resolved only then, so a
    // file that has vanished is found out after the save; the cover is lifted and the missing-file
    // card takes over, with the current session still in the store.
    QTimer::singleShot(switchOpenDelayMs, this, [this, entry] {
        const std::optional<QUrl> url = RecentFilesStore::shared().resolvedURL(entry);
        if (!url) {
            setDisconnectingFadeOutMs(200);
            setShowDisconnectingOverlay(false);
            setMissingFileEntry(entry);
            setShowMissingFileAlert(true);
            return;
        }
        // The timer is dropped along with the view, which is its context object. The store's
        // callback has no such tie, so it checks a QPointer.
        QPointer<ContentView> self(this);
        const QUrl opened = *url;
        m_store->openDatabase(opened, [self, opened](const std::optional<StoreOperationError> &error) {
            if (!self)
                return;
            self->setDisconnectingFadeOutMs(200);
            self->setShowDisconnectingOverlay(false);
            if (error)
                self->showSessionFileError(QStringLiteral("Ouverture impossible"), error->description());
            else
                self->resetWindowStateForSessionSwitch(opened);
        });
    });
}

void ContentView::resetWindowStateForSessionSwitch(const QUrl &openedURL)
{
    resetKeyboardFocus();
    // With an empty URL the recent list is left alone. Otherwise the name and picture are read
    // from the store, which already holds the opened session, so this must not run before the open
    // has succeeded.
    if (!openedURL.isEmpty()) {
        const QString name = m_store->sessionName();
        RecentFilesStore::shared().add(openedURL, m_store->sessionProfilePhotoData(),
                                       name.isEmpty() ? std::nullopt : std::optional<QString>(name),
                                       m_store->sessionProfileImageName());
    }
    resetNavigationAndFields();
    // The preferences also come from the opened session, so its appearance and logo are in place
    // before the launch overlay goes up.
    loadAppearancePreferences();
    migrateQuoteStatusNames();
    enterSessionData();

    setLaunchInstant(false);
    AppLaunchState::shared().setOnboardingInProgress(false);
    // The file is open but the user has not entered it yet. completeLaunch or
    // ShellState::unlockSession sets this back to true.
    setSessionIsConnected(false);
    setDidAnimateEntry(false);
    setLaunchInstantLockScreen(true);
    setLaunchSessionPicker(false);
    setLaunchViewID(QUuid::createUuid());
    setLaunchTransition(TowardLock);
    // Raised last, once the lock-screen flags, the new view ID and the transition it depends on
    // are set.
    setShowLaunchOverlay(true);
}

void ContentView::migrateQuoteStatusNames()
{
    bool changed = false;
    QList<TagItem> statuses = m_store->quoteStatuses();
    for (TagItem &status : statuses) {
        // A status whose folded name is "validé" is renamed "Accepté"; the others keep their
        // names. The loop works on a copy of the list, which goes back to the store only if
        // something changed.
        if (SessionRules::foldedName(status.name) == QStringLiteral("validé")) {
            status.name = QStringLiteral("Accepté");
            changed = true;
        }
    }
    // Without a match nothing is written, so opening a session that is already migrated costs no
    // save.
    if (!changed)
        return;
    m_store->setQuoteStatuses(statuses);
    // Written by the writer like any other save, the window free meanwhile;
    // a failure is told over the launch screen when it is up.
    beginBackgroundSave();
    const QPointer<ContentView> self(this);
    m_store->saveInBackground([self](const std::optional<QString> &error) {
        if (!self)
            return;
        // Closes what beginBackgroundSave started. The empty second argument is the success step:
        // a migration that worked is not announced.
        self->finishBackgroundSave(error, {}, [self](const QString &message) {
            if (self->showLaunchOverlay())
                self->showSessionFileError(QStringLiteral("Enregistrement impossible"), message);
            else
                self->reportSaveFailure(message);
        });
    });
}

// Leaves the launch screen. With keepLocked the window stops at the lock screen and
// ShellState::unlockSession makes the connection later; without it the session is entered at once.
void ContentView::completeLaunch(bool keepLocked)
{
    setLaunchSessionPicker(false);
    setLaunchInstantLockScreen(false);
    resetKeyboardFocus();
    setLaunchInstant(false);
    // The transition is chosen before the overlay is hidden, since hiding it is what makes the
    // transition play.
    setLaunchTransition(keepLocked ? TowardLock : Fade);
    AppLaunchState::shared().setOnboardingInProgress(false);
    loadAppearancePreferences();
    setShowLaunchOverlay(false);
    if (keepLocked) {
        m_shell->setIsLocked(true);
        setDidAnimateEntry(false);
    } else {
        m_shell->setIsLocked(false);
        setSessionIsConnected(true);
        // The file chosen in the store wins, and the default database stands in when none is
        // chosen. ShellState::unlockSession applies the same rule, and askToSwitchTo compares
        // against this text to spot a file that is already open.
        const QUrl file = m_store->defaultCDBFileURL().isEmpty() ? AppDataStore::defaultDatabaseURL()
                                                                  : m_store->defaultCDBFileURL();
        MenuCommandsState::shared().setCurrentSessionURLString(RecentFilesStore::urlKey(file));
        // The saves the entry makes of its own accord wait for its transitions.
        m_store->holdOwnSaves(ownSavesHoldMs);
    }
    enterSessionData();

    if (!keepLocked)
        QTimer::singleShot(entryAnimationDelayMs, this, [this] { setDidAnimateEntry(true); });
    // The focus the launch screen left goes, unless the user has given it to
    // a control since (a sheet opened and typed into in the meantime).
    const auto focusedItem = [] {
        // The focus window may be null or of another kind; the cast gives null in both cases,
        // which counts as no focus.
        auto *window = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow());
        return window ? window->activeFocusItem() : nullptr;
    };
    QQuickItem *atEntry = focusedItem();
    QTimer::singleShot(focusResetDelayMs, this,
                       [this, focusedItem, atEntry, guarded = QPointer<QQuickItem>(atEntry)] {
                           QQuickItem *now = focusedItem();
                           // Say field A had the focus at entry. If A still has it, it is reset;
                           // if field B has it now, it is left alone. If A has been destroyed, the
                           // focus is reset only when no other item has taken it. The raw pointer
                           // only tells whether there was an item at entry; the QPointer tells
                           // whether it still exists.
                           const bool unchanged = atEntry ? (guarded && now == guarded) : now == nullptr;
                           const bool entryFocusGone = atEntry && !guarded;
                           if (unchanged || (entryFocusGone && !now))
                               resetKeyboardFocus();
                       });
    // The help state is the timer's context object, so the call is dropped if that object is
    // destroyed first.
    QTimer::singleShot(tutorialInviteDelayMs, m_help, &HelpState::showTutorialIntroIfNeeded);
}

// Missing file, failed save, copy elsewhere ------------------------------------------------------

void ContentView::forgetMissingFile()
{
    if (m_missingFileEntry)
        RecentFilesStore::shared().remove(m_missingFileEntry->urlString);
    setMissingFileEntry(std::nullopt);
}

void ContentView::locateMissingFile()
{
    // Copied before the member is cleared, because locateSessionFile still needs the entry to
    // choose its folder and to replace it in the recent list.
    const std::optional<RecentEntry> entry = m_missingFileEntry;
    setMissingFileEntry(std::nullopt);
    locateSessionFile(entry);
}

void ContentView::locateSessionFile(const std::optional<RecentEntry> &entry)
{
    QUrl startFolder;
    if (entry) {
        const QUrl url(entry->urlString);
        if (url.isValid() && url.isLocalFile())
            startFolder = url.adjusted(QUrl::RemoveFilename);
    }
    QPointer<ContentView> self(this);
    FilePanels::current().chooseFileToOpen(
        QStringLiteral("Localiser le fichier"), FilePanels::sessionFileFilters(),
        [self, replaced = entry ? entry->urlString : QString()](const QUrl &url) {
            if (!self || url.isEmpty())
                return;
            // The save comes after a file has been picked, so closing the panel costs nothing.
            // From the launch screen no session is connected and the file is opened directly.
            if (self->sessionIsConnected() && !self->saveBeforeLeaving())
                return;
            self->openWithReport(url, replaced);
        },
        startFolder);
}

void ContentView::relocateDatabase()
{
    // Copies the session to a new file and carries on from that copy. The order matters: export
    // first, then make the copy the store's file, then save again.
    QPointer<ContentView> self(this);
    FilePanels::current().chooseFolder(QStringLiteral("Choisir l'emplacement de sauvegarde"), [self](const QUrl &folder) {
        if (!self || folder.isEmpty())
            return;
        // Never over another file of that folder (another session's export…).
        const QUrl destination = AppDataStore::uniqueMediaURL(untitledSessionName, folder);
        AppDataStore *store = self->m_store;
        // A failed copy stops here, before the store is pointed at the new file, so the session
        // keeps its former one.
        if (const std::optional<StoreOperationError> error = store->exportDatabase(destination)) {
            self->showSessionFileError(QStringLiteral("Copie impossible"), error->description());
            return;
        }
        // From here on the store takes the copy as its chosen file. The save that follows checks
        // that it can really be written before the move is announced as done.
        store->setDefaultCDBFile(destination);
        RecentFilesStore::shared().add(destination);
        self->beginBackgroundSave();
        store->saveInBackground([self, destination](const std::optional<QString> &saveError) {
            if (!self)
                return;
            // The success message waits for this save. If it fails, the user gets the save failure
            // instead, even though the copy itself was made.
            self->finishBackgroundSave(
                saveError,
                [self, destination] {
                    self->showFeedback(ActionFeedback::make(
                        QStringLiteral("Fichier déplacé"),
                        QStringLiteral("La base de données est maintenant enregistrée dans :\n")
                            + QDir::toNativeSeparators(destination.toLocalFile()),
                        ActionFeedback::Success));
                },
                [self](const QString &message) { self->reportSaveFailure(message); });
        });
    });
}

// Log-out and new session -------------------------------------------------------------------

void ContentView::runAfterDisconnectOverlay(std::function<void()> action)
{
    resetKeyboardFocus();
    setShowDisconnectingOverlay(true);
    // The view is the context object, so the action is dropped if the view is destroyed during the
    // delay.
    QTimer::singleShot(disconnectDelayMs, this, std::move(action));
}

void ContentView::runAfterDisconnectOverlay(const QJSValue &action)
{
    // The script value is copied into the lambda, as it is called after this function has
    // returned. A value that is not callable is skipped, though the cover still goes up.
    runAfterDisconnectOverlay([action]() mutable {
        if (action.isCallable())
            action.call();
    });
}

void ContentView::showLaunchScreen(bool animated)
{
    setLaunchViewID(QUuid::createUuid());
    if (!animated) {
        setAnimatesLaunchOverlay(false);
        // Animation comes back on the next turn of the event loop. Restoring it right here would
        // undo the setting before the overlay below has been raised.
        QTimer::singleShot(0, this, [this] { setAnimatesLaunchOverlay(true); });
    }
    setShowLaunchOverlay(true);
}

// The part that log-out and new session share. When it returns false the session is still
// connected and its page untouched, and callers must stop there.
bool ContentView::leaveConnectedSession()
{
    if (!saveBeforeLeaving()) {
        // The cover was put up by runAfterDisconnectOverlay before the save was tried, so a
        // failure has to lift it or the window would stay hidden.
        setShowDisconnectingOverlay(false);
        return false;
    }
    resetNavigationAndFields();
    setSessionIsConnected(false);
    // An empty text matches no file in isSameSessionFile, so the file just left can be opened
    // again without being taken for the open one.
    MenuCommandsState::shared().setCurrentSessionURLString(QString());
    m_shell->setIsLocked(false);
    setDidAnimateEntry(false);
    AppLaunchState::shared().setOnboardingInProgress(false);
    return true;
}

// Meant to run under the disconnection cover. Returns false, with the session still open, when it
// could not be saved.
bool ContentView::logout()
{
    if (!leaveConnectedSession())
        return false;
    setLaunchInstant(false);
    setLaunchSessionPicker(true);
    setLaunchTransition(Fade);
    // In place at once, hidden behind the disconnection cover, which then fades away.
    showLaunchScreen(false);
    // The fade time is set before the cover is lowered, as lowering it starts the fade.
    setDisconnectingFadeOutMs(350);
    setShowDisconnectingOverlay(false);
    return true;
}

bool ContentView::startNewSession()
{
    if (!leaveConnectedSession())
        return false;
    // The store is emptied only after leaveConnectedSession has succeeded. An error here does not
    // stop the change: it is kept and shown at the end, once the launch screen is in place.
    const std::optional<QString> resetError = m_store->resetToNewSession();
    setHasCompletedOnboarding(false);
    setLaunchInstant(true);
    setLaunchSessionPicker(false);
    showLaunchScreen(false);
    setDisconnectingFadeOutMs(350);
    setShowDisconnectingOverlay(false);
    reportNewSessionSaveFailure(resetError);
    return true;
}

void ContentView::reportNewSessionSaveFailure(const std::optional<QString> &error)
{
    // The blank session is not on disk, or the session it replaces could not
    // be set aside first: the user must know before working in it.
    if (error)
        showSessionFileError(QStringLiteral("Enregistrement impossible"), *error);
}

void ContentView::handleShortcutNewSession()
{
    // Over the launch screen, the launch screen answers it.
    if (m_shell->isLocked() || showLaunchOverlay())
        return;
    setShowNewSessionAlert(true);
}

void ContentView::confirmNewSession()
{
    // The lock is tested first, so nothing is saved when the window was locked while the card was
    // open. There is no disconnection cover on this path, so the launch screen comes in animated,
    // where startNewSession puts it in place at once.
    if (m_shell->isLocked() || !saveBeforeLeaving())
        return;
    const std::optional<QString> resetError = m_store->resetToNewSession();
    setLaunchInstant(true);
    setHasCompletedOnboarding(false);
    showLaunchScreen(true);
    reportNewSessionSaveFailure(resetError);
}

// Alert cards ----------------------------------------------------------------------------

namespace {

struct CardButton
{
    QString label;
    AppDialogButton::Role role;
    // Empty by default, so a button such as "OK" can be given with a label and a role alone.
    std::function<void()> action = {};
};

// A card of the session actions; its buttons in the order given.
AppAlertConfig *card(const QString &icon, const QColor &color, const QString &title, const QString &message,
                     std::initializer_list<CardButton> buttons)
{
    // Created without a parent: whoever receives the pointer has to see to its lifetime.
    auto *config = new AppAlertConfig(icon, color, title, message);
    for (const CardButton &button : buttons)
        config->addButton(button.label, button.role, button.action);
    return config;
}

const QString cancelLabel = QStringLiteral("Annuler");

} // namespace

AppAlertConfig *ContentView::alreadyOpenAlertConfig()
{
    return card(VZ_SYMBOL("checkmark.circle.fill"), rgb(0.2, 0.75, 0.55), QStringLiteral("Session déjà ouverte"),
                QStringLiteral("Ce fichier correspond à la session actuellement active."),
                {{QStringLiteral("OK"), AppDialogButton::Default}});
}

// One card for the two ways a file can arrive during onboarding, as a URL or as a recent entry.
// The callers supply what each button does with their own pending item.
static AppAlertConfig *makeAbandonOnboardingAlert(std::function<void()> cancel, std::function<void()> open)
{
    return card(VZ_SYMBOL("folder.badge.questionmark"), rgb(0.95, 0.55, 0.2), QStringLiteral("Ouvrir cette session ?"),
                QStringLiteral("Une création de session est en cours. Voulez-vous l'abandonner et ouvrir ce fichier ? "
                               "La progression non enregistrée sera perdue."),
                {{cancelLabel, AppDialogButton::Cancel, std::move(cancel)},
                 {QStringLiteral("Ouvrir"), AppDialogButton::Destructive, std::move(open)}});
}

AppAlertConfig *ContentView::abandonOnboardingForFileAlertConfig()
{
    return makeAbandonOnboardingAlert([this] { setPendingOpenURL(QUrl()); },
                                      [this] {
                                          // The URL is read, then cleared, then used, so the
                                          // pending item is gone before the open begins and cannot
                                          // be opened twice.
                                          const QUrl url = pendingOpenURL();
                                          setPendingOpenURL(QUrl());
                                          if (!url.isEmpty())
                                              openWithReport(url);
                                      });
}

AppAlertConfig *ContentView::abandonOnboardingForEntryAlertConfig()
{
    return makeAbandonOnboardingAlert([this] { setPendingOpenEntry(std::nullopt); },
                                      [this] {
                                          const std::optional<RecentEntry> entry = m_pendingOpenEntry;
                                          setPendingOpenEntry(std::nullopt);
                                          if (entry)
                                              openRecentEntry(*entry);
                                      });
}

AppAlertConfig *ContentView::switchSessionAlertConfig()
{
    // Cancelling drops the pending entry. Confirming leaves it in place, because
    // confirmSwitchSession reads and clears it itself.
    return card(VZ_SYMBOL("arrow.triangle.2.circlepath"), rgb(0.3, 0.55, 1.0), QStringLiteral("Changer de session ?"),
                QStringLiteral("La session actuelle sera sauvegardée automatiquement. Vous serez redirigé vers "
                               "l'écran de déverrouillage de l'autre session."),
                {{cancelLabel, AppDialogButton::Cancel, [this] { setPendingOpenEntry(std::nullopt); }},
                 {QStringLiteral("Changer"), AppDialogButton::Default, [this] { confirmSwitchSession(); }}});
}

AppAlertConfig *ContentView::missingFileAlertConfig()
{
    // The file name is put into the text when the card is built, so the missing entry must be set
    // before the alert is raised, as openRecentEntry does.
    return card(VZ_SYMBOL("doc.badge.exclamationmark"), rgb(0.95, 0.55, 0.2), QStringLiteral("Fichier introuvable"),
                QStringLiteral("Le fichier « %1 » n'a pas pu être localisé. Il a peut-être été déplacé ou supprimé.")
                    .arg(missingFileDisplayName()),
                {{QStringLiteral("Supprimé"), AppDialogButton::Destructive, [this] { forgetMissingFile(); }},
                 {QStringLiteral("Choisir le nouvel emplacement"), AppDialogButton::Default,
                  [this] { locateMissingFile(); }}});
}

AppAlertConfig *ContentView::saveFailedAlertConfig()
{
    // Cancelling has no action: the session stays open on its present file. The other button
    // starts relocateDatabase, which goes on from a copy.
    return card(VZ_SYMBOL("externaldrive.badge.xmark"), rgb(0.92, 0.28, 0.28), m_saveFailedTitle,
                saveFailedMessage()
                    + QStringLiteral("\n\nVoulez-vous copier votre base de données vers un emplacement disposant de "
                                     "plus d'espace, puis continuer à travailler depuis ce fichier ?"),
                {{cancelLabel, AppDialogButton::Cancel},
                 {QStringLiteral("Choisir un emplacement…"), AppDialogButton::Default, [this] { relocateDatabase(); }}});
}

AppAlertConfig *ContentView::logoutAlertConfig()
{
    // The log-out runs after the cover's delay, so the change of screens happens behind it. The
    // save is tried only then; if it fails, the cover is lifted and the session goes on.
    return card(VZ_SYMBOL("rectangle.portrait.and.arrow.right"), rgb(0.92, 0.28, 0.28), QStringLiteral("Se déconnecter ?"),
                QStringLiteral("La session actuelle sera sauvegardée automatiquement. Vous reviendrez à l'écran de "
                               "sélection des sessions."),
                {{cancelLabel, AppDialogButton::Cancel},
                 {QStringLiteral("Se déconnecter"), AppDialogButton::Destructive,
                  [this] { runAfterDisconnectOverlay([this] { logout(); }); }}});
}

AppAlertConfig *ContentView::newSessionAlertConfig()
{
    return card(VZ_SYMBOL("plus.rectangle.on.rectangle"), rgb(0.3, 0.55, 1.0), QStringLiteral("Nouvelle session ?"),
                QStringLiteral("La session actuelle sera sauvegardée, puis l'assistant de création d'une nouvelle "
                               "session s'ouvrira."),
                {{cancelLabel, AppDialogButton::Cancel},
                 {QStringLiteral("Créer une session"), AppDialogButton::Default, [this] { confirmNewSession(); }}});
}

AppAlertConfig *ContentView::sessionFileErrorAlertConfig()
{
    return card(VZ_SYMBOL("exclamationmark.triangle.fill"), rgb(0.95, 0.55, 0.2), sessionFileErrorTitle(),
                sessionFileErrorMessage(), {{QStringLiteral("OK"), AppDialogButton::Default}});
}
