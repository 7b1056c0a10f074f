/*
 * Drives the launch screen through its phases (loading, session picker, lock page, wizard) and
 * decides when the window may enter a session. Data comes from the store of the ContentView;
 * without a view most actions return at once. A session chosen on the picker becomes pending: its
 * stored code arrives through receiveStoredCode, the typed one through submitLockCode, and
 * whichever comes last leads to verifyPendingSessionCode. A match opens the file if the store does
 * not hold it yet, and complete() then tells the window. Alongside, timers let the view make and
 * draw the main layout ahead while the page is still.
 */
#include "launch_view_state.h"

#include "appcore/launch_state.h"
#include "appcore/notifier.h"
#include "appcore/session_code.h"
#include "components/session_picture.h"
#include "dashboard/dashboard_state.h"
#include "mainwindow/content_view.h"
#include "mainwindow/shell_state.h"
#include "model/cached_image_provider.h"
#include "onboarding/onboarding_state.h"
#include "platform/app_settings.h"
#include "platform/settings_writes.h"
#include "section/file_panels.h"
#include "store/app_data_store.h"
#include "store/session_files.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTimer>
#include <QtConcurrent>

namespace {

const QString sessionFallbackTitle = QStringLiteral("Session");
const QString badLoadMessage = QStringLiteral("Erreur lors du chargement de la session.");
const QString wrongCodeMessage = QStringLiteral("Code incorrect.");

// A URL text that forms a URL with a path; nothing otherwise.
std::optional<QUrl> formedURL(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid() || url.path().isEmpty())
        return std::nullopt;
    return url;
}

// The last path component without its extension.
QString baseName(const QUrl &url)
{
    // Only the last extension goes: "a.b.cdb" gives "a.b".
    return QFileInfo(url.path()).completeBaseName();
}

std::optional<QString> nonEmpty(const QString &text)
{
    // The recent files take an optional name: an empty session name is handed over as none.
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

LaunchViewState::LaunchViewState(QObject *parent)
    : QObject(parent)
    , m_onboarding(new OnboardingState(this))
{
    connect(&RecentFilesStore::shared(), &RecentFilesStore::entriesChanged, this, &LaunchViewState::displayChanged);
    connect(&Notifier::shared(), &Notifier::posted, this, [this](const QString &name) {
        // Without a view, or in another phase, the notice is passed over here. appear() makes up
        // for one that came too early by asking AppLaunchState whether the splash has completed.
        if (name == Notifier::velbraWindowExpand() && phase() == Loading && m_view)
            continueAfterSplash();
        else if (name == Notifier::velbraShortcutNewSession())
            handleNewSessionCommand();
    });
    // acceptsNewSessionCommand depends on the phase, the pending URL and isConnecting, so a change
    // of any of the three has to refresh the menu command.
    connect(this, &LaunchViewState::phaseChanged, this, &LaunchViewState::syncNewSessionCommand);
    connect(this, &LaunchViewState::pendingSessionURLChanged, this, &LaunchViewState::syncNewSessionCommand);
    connect(this, &LaunchViewState::isConnectingChanged, this, &LaunchViewState::syncNewSessionCommand);
    connect(this, &LaunchViewState::phaseChanged, this, &LaunchViewState::syncWizardAppearance);
    m_prepareTimer.setSingleShot(true);
    connect(&m_prepareTimer, &QTimer::timeout, this, [this] {
        // The view may have gone while the timer ran, hence the second look. From here the view
        // makes the layout, and the repeating timer below waits until it is whole before asking
        // for drawings.
        if (!m_view || m_preparesMainLayout)
            return;
        m_preparesMainLayout = true;
        m_view->setPrepareMainLayout(true);
        m_madeTurns = 0;
        m_drawAheadTimer.start();
    });
    // The interval is used twice: as the pace of the checks and, in drawMainLayoutAheadWhenStill,
    // as the time that must pass without a new frame before the second drawing.
    m_drawAheadTimer.setInterval(40);
    connect(&m_drawAheadTimer, &QTimer::timeout, this, &LaunchViewState::drawMainLayoutAheadWhenStill);
    connect(this, &LaunchViewState::phaseChanged, this, &LaunchViewState::syncMainLayoutPreparation);
    connect(this, &LaunchViewState::pendingSessionURLChanged, this, &LaunchViewState::syncMainLayoutPreparation);
    connect(this, &LaunchViewState::missingFileEntryChanged, this, &LaunchViewState::displayChanged);
    // The closing of one of these alerts may free the place for a welcome that
    // showBetaWelcomeWhenFree held back, so each change asks it again.
    for (const auto changed : {&LaunchViewState::showLoadErrorAlertChanged, &LaunchViewState::showStartNoticeAlertChanged,
                               &LaunchViewState::showMissingFileAlertChanged, &LaunchViewState::showOpenFailedAlertChanged})
        connect(this, changed, this, &LaunchViewState::showBetaWelcomeWhenFree);
    connect(m_onboarding, &OnboardingState::stepRequested, this, &LaunchViewState::goToOnboardingStep);
    connect(m_onboarding, &OnboardingState::leaveRequested, this, &LaunchViewState::leaveOnboarding);
    connect(m_onboarding, &OnboardingState::finished, this, &LaunchViewState::finishOnboarding);
}

LaunchViewState::~LaunchViewState()
{
    // Takes back what this object asked of the view, whose two values would otherwise stay set
    // with nobody here left to reset them.
    if (m_view && m_preparesMainLayout) {
        m_view->setDrawMainLayoutAhead(0);
        m_view->setPrepareMainLayout(false);
    }
}

void LaunchViewState::syncMainLayoutPreparation()
{
    if (!m_view)
        return;
    // The session the store holds may be entered as it is, from its lock
    // page or its tile: the window makes its interface meanwhile, once the
    // page's own transition has played (its first drawing takes a while on a
    // software renderer, and a frame asked for then would wait for it).
    const auto heldOnPicker = [this] {
        // The same four entries that recentTiles shows: a held session further down the list has
        // no tile to be entered from.
        const QList<RecentEntry> tiles = RecentFilesStore::shared().entries().mid(0, 4);
        return std::any_of(tiles.cbegin(), tiles.cend(), [this](const RecentEntry &entry) {
            return store()->holdsSessionOf(QUrl(entry.urlString));
        });
    };
    // On the lock page an empty pending URL stands for the store's own session. A pending file
    // that the store does not hold prepares nothing, since opening it will replace the session the
    // layout would show.
    const bool prepare = m_shown && store()
        && ((phase() == LockScreen && (pendingSessionURL().isEmpty() || store()->holdsSessionOf(pendingSessionURL())))
            || (phase() == SessionPicker && heldOnPicker()));
    // Restarted whether or not there is something to prepare, so that drawMainLayoutAheadWhenStill
    // counts the calm from the latest change of page or pending session.
    m_sincePhaseChange.start();
    if (!prepare) {
        m_prepareTimer.stop();
        m_drawAheadTimer.stop();
        if (m_preparesMainLayout) {
            m_preparesMainLayout = false;
            m_view->setDrawMainLayoutAhead(0);
            m_view->setPrepareMainLayout(false);
        }
        return;
    }
    // A timer that already runs is left alone, and so is a layout already asked for: repeated
    // calls neither postpone the start nor begin it twice.
    if (!m_preparesMainLayout && !m_prepareTimer.isActive())
        m_prepareTimer.start(phaseAnimationMs() + adjacentFadeMs);
}

void LaunchViewState::drawMainLayoutAheadWhenStill()
{
    // Made whole (nothing of the window's QML being made any more, for a few
    // turns), and the launch screen still since its last change of page.
    QQmlEngine *engine = qmlEngine(this);
    QQmlIncubationController *incubation = engine ? engine->incubationController() : nullptr;
    // The timer has nothing to wait for without a view, a preparation or an incubation controller,
    // so it stops itself.
    if (!m_view || !m_preparesMainLayout || !incubation) {
        m_drawAheadTimer.stop();
        return;
    }
    // Counts successive turns with nothing being made; one busy turn puts it back to 0. Three are
    // needed, as a count of zero may just be the gap between two batches.
    m_madeTurns = incubation->incubatingObjectCount() == 0 ? m_madeTurns + 1 : 0;
    // The drawing before has reached the screen, and no frame has come
    // since for a while: the renderer is through with it.
    if (m_madeTurns < 3 || m_sincePhaseChange.elapsed() < std::max(pageAnimationMs, adjacentFadeMs) + 50
        || (m_view->drawMainLayoutAhead() > 0
            && (m_framesSinceDrawn < 1 || m_sinceFrame.elapsed() < m_drawAheadTimer.interval())))
        return;
    // Drawn with what it shows once entered: nothing marked as coming (the
    // band sweeping over it would ask for frame after frame meanwhile).
    if (const auto *dashboard = qobject_cast<DashboardState *>(m_view->section(QStringLiteral("dashboard")));
        dashboard && (dashboard->figuresComing() || dashboard->eventsComing()))
        return;
    auto *item = qobject_cast<QQuickItem *>(parent());
    QQuickWindow *window = item ? item->window() : nullptr;
    // Connected once, before the first drawing is asked for, so that the frame which shows that
    // drawing is counted.
    if (window && !m_frameCounter)
        m_frameCounter = connect(window, &QQuickWindow::frameSwapped, this, [this] {
            ++m_framesSinceDrawn;
            m_sinceFrame.start();
        });
    // At most two drawings are asked for. The first call that gets here sets 1; a later turn goes
    // on to 2 once a frame has been swapped and none has followed for one interval. Without a
    // window no frame can be counted, so the first is also the last.
    const int drawn = m_view->drawMainLayoutAhead() + 1;
    m_framesSinceDrawn = 0;
    m_view->setDrawMainLayoutAhead(drawn);
    if (drawn >= 2 || !window) {
        m_drawAheadTimer.stop();
        // Frames are no longer of interest, and a counter left connected would run for every frame
        // of the window.
        disconnect(m_frameCounter);
        m_frameCounter = {};
    }
}
ContentView *LaunchViewState::contentView() const
{
    return m_view;
}

void LaunchViewState::setContentView(ContentView *view)
{
    if (m_view == view)
        return;
    if (m_view) {
        // The view, its store and its shell are connected separately below, so they are
        // disconnected separately too. Otherwise a former view could still change this page.
        disconnect(m_view, nullptr, this, nullptr);
        disconnect(m_view->store(), nullptr, this, nullptr);
        disconnect(m_view->shell(), nullptr, this, nullptr);
    }
    m_view = view;
    // The wizard works on the same store as this page, and loses it when the view is taken away.
    m_onboarding->setStore(view ? view->store() : nullptr);
    if (view) {
        AppDataStore *s = view->store();
        for (auto signal : {&AppDataStore::preferencesChanged, &AppDataStore::sessionNameChanged,
                            &AppDataStore::sessionProfilePhotoDataChanged, &AppDataStore::sessionProfileImageNameChanged,
                            &AppDataStore::securityQuestionsChanged, &AppDataStore::defaultCDBFileURLChanged,
                            &AppDataStore::loadErrorChanged, &AppDataStore::unreadableFileCopyURLChanged})
            connect(s, signal, this, &LaunchViewState::displayChanged);
        connect(view, &ContentView::hasCompletedOnboardingChanged, this, &LaunchViewState::displayChanged);
        connect(view, &ContentView::showLaunchOverlayChanged, this, &LaunchViewState::followLaunchOverlay);
        connect(s, &AppDataStore::preferencesChanged, this, &LaunchViewState::syncWizardAppearance);
        connect(view->shell(), &ShellState::recoveredCodeSaved, this, &LaunchViewState::recoveredCodeSaved);
        // When recovery closes over the lock page, its field takes the focus
        // back, as the main window's lock screen does.
        connect(view->shell(), &ShellState::showForgotPasswordChanged, this, [this] {
            if (m_view && !m_view->shell()->showForgotPassword() && phase() == LockScreen)
                QTimer::singleShot(ShellState::focusAfterRecoveryMs, this, [this] { setLockFieldFocused(true); });
        });
    }
    Q_EMIT contentViewChanged();
    Q_EMIT displayChanged();
}

AppDataStore *LaunchViewState::store() const
{
    return m_view ? m_view->store() : nullptr;
}

void LaunchViewState::setPhase(Phase phase, int animationMs, int step)
{
    // A step counts only in the wizard: step 3 passed with another phase becomes 0, so the
    // comparison below is not misled by it.
    const int newStep = phase == Onboarding ? step : 0;
    // Asking for the page already shown changes nothing, not even the animation time of a
    // transition that may still be playing.
    if (phase == this->phase() && newStep == onboardingStep())
        return;
    // The duration and the step are set before the phase, because slots of phaseChanged read them:
    // syncMainLayoutPreparation adds phaseAnimationMs to its delay.
    setPhaseAnimationMs(animationMs);
    setOnboardingStep(newStep);
    setPhaseValue(phase);
    switch (phase) {
    // Each wizard step has its own key, for example "step_4", so going from one step to the next
    // changes the page key although the phase stays the same.
    case Onboarding:
        setPageKey(QStringLiteral("step_%1").arg(newStep));
        break;
    case Loading:
        setPageKey(QStringLiteral("loading"));
        break;
    case SessionPicker:
        setPageKey(QStringLiteral("sessionPicker"));
        break;
    case LockScreen:
        setPageKey(QStringLiteral("lockScreen"));
        break;
    }
}

void LaunchViewState::complete()
{
    Q_EMIT completed(false);
}

// Appearing and the splash ------------------------------------------------------------------

void LaunchViewState::appear()
{
    // A call without a view leaves m_appeared unset and may be repeated once there is one. After a
    // successful call further ones do nothing, even after disappear(), which clears only m_shown.
    if (!m_view || m_appeared)
        return;
    m_appeared = true;
    m_shown = true;
    // Runs at each return below, once the phase is chosen. It is needed because a change of
    // m_shown has no signal of its own, and setPhase stays silent when the phase does not change.
    const auto prepared = qScopeGuard([this] { syncMainLayoutPreparation(); });
    m_onboarding->setSelectedAppearance(rawValue(store()->preferences().appearanceMode));
    // The view's flags are asked in order, lock page, wizard, picker, and the first one set wins
    // over the splash.
    if (m_view->launchInstantLockScreen()) {
        setPhase(LockScreen, 0);
        return;
    }
    if (m_view->launchInstant()) {
        setPhase(Onboarding, quickAnimationMs, 1);
        AppLaunchState::shared().setOnboardingInProgress(true);
        return;
    }
    if (m_view->launchSessionPicker()) {
        setPhase(SessionPicker, 0);
        return;
    }
    // With the splash still running the phase is left as it is; the notice handled in the
    // constructor moves on later.
    if (AppLaunchState::shared().splashCompleted())
        continueAfterSplash();
}

void LaunchViewState::disappear()
{
    // Done before the test on m_shown, so the flag is cleared even if the launch screen never
    // appeared.
    AppLaunchState::shared().setOnboardingInProgress(false);
    if (!m_shown)
        return;
    // Cleared before the call below, which then finds nothing to prepare and withdraws the layout
    // asked for.
    m_shown = false;
    syncMainLayoutPreparation();
    // The window's own rule again: not while it is locked.
    MenuCommandsState::shared().setCanNewSession(m_view && !m_view->shell()->isLocked());
}

bool LaunchViewState::acceptsNewSessionCommand() const
{
    // From the picker, or from the lock page of a session chosen there; not
    // from the lock of an open session, nor while a session is being created.
    return m_shown && m_view
        && (phase() == SessionPicker || (phase() == LockScreen && !pendingSessionURL().isEmpty() && !isConnecting()));
}

void LaunchViewState::syncNewSessionCommand()
{
    // Once the launch screen has gone, the flag belongs to the window's own rule, set in
    // disappear(), and a late change here must not overwrite it.
    if (m_shown)
        MenuCommandsState::shared().setCanNewSession(acceptsNewSessionCommand());
}

void LaunchViewState::handleNewSessionCommand()
{
    if (!acceptsNewSessionCommand())
        return;
    // The chosen file is dropped before the wizard starts. A read of its code that is still
    // running then ends without effect, since receiveStoredCode no longer finds its URL pending.
    if (phase() == LockScreen) {
        setLockPassword(QString());
        setLockErrorMessage(QString());
        clearPendingSession();
    }
    startNewSession();
}

void LaunchViewState::continueAfterSplash()
{
    setPhase(SessionPicker, quickAnimationMs);
    // Both reports come before the welcome is scheduled: the alerts they raise are what
    // showBetaWelcomeWhenFree looks at when the delay is over.
    reportLoadError();
    reportStartNotice();
    if (SettingsWrites::value(betaWelcomeDismissedKey()).toBool())
        return;
    QTimer::singleShot(betaWelcomeDelayMs, this, [this] {
        // Due is not yet shown: the mark stays set while something stands in the way, and each
        // alert change or return of the launch screen tries again.
        m_betaWelcomeDue = true;
        showBetaWelcomeWhenFree();
    });
}

void LaunchViewState::showBetaWelcomeWhenFree()
{
    // Never over a card that tells of the session: the keyboard would go to
    // the welcome, behind it, and Return close what the user cannot see.
    if (!m_betaWelcomeDue || showLoadErrorAlert() || showStartNoticeAlert() || showMissingFileAlert()
        || showOpenFailedAlert())
        return;
    // Nor once the session is entered (its tile chosen within the delay):
    // unseen under the interface, it would take the keyboard from it. It
    // waits for the launch screen to show again.
    if (m_view && !m_view->showLaunchOverlay())
        return;
    // Cleared as the welcome comes up, or the next alert to close would bring back a welcome the
    // user has already dismissed.
    m_betaWelcomeDue = false;
    setShowBetaWelcome(true);
}

void LaunchViewState::followLaunchOverlay()
{
    // The launch screen gone with the welcome on it (a session entered
    // meanwhile, a file handed over): it goes too, and comes again with the
    // launch screen.
    if (m_view && !m_view->showLaunchOverlay() && showBetaWelcome()) {
        setShowBetaWelcome(false);
        m_betaWelcomeDue = true;
    }
    // Called in both directions. With the launch screen gone it returns at once and the welcome
    // stays due; with the launch screen back it shows it.
    showBetaWelcomeWhenFree();
}

void LaunchViewState::setBetaWelcomeVisible(bool visible)
{
    setShowBetaWelcome(visible);
}

void LaunchViewState::dismissBetaWelcomeForever()
{
    // This setting is what continueAfterSplash reads. Closing through setBetaWelcomeVisible writes
    // nothing, so the welcome is scheduled again at another start.
    SettingsWrites::write({{betaWelcomeDismissedKey(), true}});
    setShowBetaWelcome(false);
}

void LaunchViewState::reportLoadError()
{
    AppDataStore *s = store();
    // The mark that the error was told is kept by the store and not here, so a second pass over
    // the same store raises no second alert.
    if (!s || s->loadError().isEmpty() || s->loadErrorReported())
        return;
    s->setLoadErrorReported();
    setShowLoadErrorAlert(true);
}

void LaunchViewState::reportStartNotice()
{
    AppDataStore *s = store();
    if (!s || s->startNotice().isEmpty() || s->startNoticeReported())
        return;
    s->setStartNoticeReported();
    setShowStartNoticeAlert(true);
}

QString LaunchViewState::startNoticeTitle() const
{
    return store() ? store()->startNoticeTitle() : QString();
}

QString LaunchViewState::startNoticeMessage() const
{
    return store() ? store()->startNotice() : QString();
}

QString LaunchViewState::loadErrorMessage() const
{
    const AppDataStore *s = store();
    if (!s || s->loadError().isEmpty())
        return QString();
    const QString file = QDir::toNativeSeparators(s->unreadableFileURL().toLocalFile());
    // Both values go in with a single arg call, so a "%2" that happens to be in the file's path is
    // kept as text and not replaced by the error.
    QString message = QStringLiteral("Le fichier de session « %1 » n’a pas pu être lu.\n\n%2\n\n")
                          .arg(file, s->loadError());
    // The ending depends on whether the store has already put a copy aside. If not, the name is
    // announced from the file's own: "Nord.cdb" gives "Nord.illisible-….cdb".
    if (!s->unreadableFileCopyURL().isEmpty()) {
        message += QStringLiteral("Une copie du fichier illisible a été conservée dans « %1 ».")
                       .arg(QDir::toNativeSeparators(s->unreadableFileCopyURL().toLocalFile()));
    } else {
        message += QStringLiteral("Le fichier n’a pas été modifié. Avant tout enregistrement, une copie en sera "
                                  "conservée à côté de lui, sous le nom « %1.illisible-….cdb ».")
                       .arg(QFileInfo(file).completeBaseName());
    }
    return message;
}

QString LaunchViewState::contactEmail()
{
    return QStringLiteral(VELBRA_CONTACT_EMAIL);
}

// Session picker ----------------------------------------------------------------------------

void LaunchViewState::updateHoveredSession(bool hovering, const QString &urlString)
{
    setHoveredSessionURL(hovering ? urlString : QString());
}

QString LaunchViewState::hoveredPath() const
{
    const std::optional<QUrl> url = formedURL(hoveredSessionURL());
    if (!url)
        return QString();
    return QDir::toNativeSeparators(url->isLocalFile() ? url->toLocalFile() : url->path());
}

void LaunchViewState::chooseSessionEntry(const QString &urlString)
{
    // A URL that is no longer among the recent files is ignored.
    if (const std::optional<RecentEntry> entry = RecentFilesStore::shared().entry(urlString))
        chooseSession(*entry);
}

void LaunchViewState::setMissingFileEntry(const std::optional<RecentEntry> &entry)
{
    if (m_missingFileEntry == entry)
        return;
    m_missingFileEntry = entry;
    Q_EMIT missingFileEntryChanged();
}

void LaunchViewState::chooseSession(const RecentEntry &entry)
{
    // One choice at a time: a second click on a tile is ignored until clearPendingSession or
    // finishPendingSessionOpen has emptied the URL.
    if (!pendingSessionURL().isEmpty() || !m_view)
        return;
    std::optional<QUrl> url = RecentFilesStore::shared().resolvedURL(entry);
    // The store's own file, not there, whose session it read in its place:
    // entered as it is held, and written to the file once it is back.
    if (const std::optional<QUrl> formed = formedURL(entry.urlString);
        !url && formed && store() && store()->holdsSessionOf(*formed))
        url = formed;
    if (!url) {
        // Kept for the alert, whose two answers, forgetMissingFile and relocateMissingFile, work
        // on this entry.
        setMissingFileEntry(entry);
        setShowMissingFileAlert(true);
        return;
    }
    // What an earlier choice left behind is reset before the new URL is set, because setting it
    // already runs slots. With m_pendingReadEnded false, a code submitted early waits instead of
    // being compared with the former session's.
    m_pendingSessionEntry = entry;
    m_pendingSessionPassword.reset();
    m_pendingSubmittedPassword.reset();
    m_pendingSecurityQuestions.clear();
    m_pendingReadEnded = false;
    setPendingSessionURL(*url);
    setLockPassword(QString());
    setLockErrorMessage(QString());
    setSlideForward(true);
    setLockScreenAdjacent(true);
    setPhase(LockScreen, pageAnimationMs);
    // The adjacent flag is up just for the time of the fade; leaveLockScreen does the same on the
    // way back.
    QTimer::singleShot(adjacentFadeMs, this, [this] { setLockScreenAdjacent(false); });
    Q_EMIT displayChanged();
    // The session held, as its file stands: its code is the store's, and
    // nothing needs reading (a large file took seconds and its size again
    // in memory).
    if (store() && store()->holdsSessionOf(*url)) {
        // Remembers where the code came from: verifyPendingSessionCode must then make sure that
        // the store still holds this session. The pending URL is already set above, as
        // receiveStoredCode drops a code for any other.
        m_pendingCodeFromStore = true;
        receiveStoredCode(*url, store()->preferences().appPassword, store()->securityQuestions());
        return;
    }
    readStoredCode(*url);
}

void LaunchViewState::readStoredCode(const QUrl &url)
{
    m_pendingCodeFromStore = false;
    using Result = std::optional<SessionCode::Preview>;
    // The file is read on a pool thread and the result handled back on this object's thread. Each
    // read has its own watcher, a child of this object that deletes itself when done, so two reads
    // can overlap; receiveStoredCode sorts out an outdated one by its URL.
    auto *watcher = new QFutureWatcher<Result>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, url] {
        watcher->deleteLater();
        const Result preview = watcher->result();
        // No preview becomes no code, which differs from an empty code: verifyPendingSessionCode
        // answers the first with the loading error and compares the second like any other.
        receiveStoredCode(url, preview ? std::optional<QString>(preview->storedCode) : std::nullopt,
                          preview ? preview->securityQuestions : QList<SecurityQuestion>());
    });
    // Set after the connection, so that a read which ends quickly cannot finish unnoticed.
    watcher->setFuture(QtConcurrent::run(qOverload<const QString &>(&SessionCode::readPreview), url.toLocalFile()));
}

void LaunchViewState::openExistingSessionFile()
{
    openDatabasePanel(std::nullopt);
}

void LaunchViewState::openDatabasePanel(const std::optional<RecentEntry> &entry)
{
    QUrl folder;
    if (entry) {
        // The panel starts in the folder where the file used to be; absolutePath works on the text
        // alone, so the file need not exist.
        if (const std::optional<QUrl> url = formedURL(entry->urlString); url && url->isLocalFile())
            folder = QUrl::fromLocalFile(QFileInfo(url->toLocalFile()).absolutePath());
    }
    // Both the panel and the opening may answer after this object has been destroyed, hence a
    // guarded pointer that each callback tests first.
    QPointer<LaunchViewState> self(this);
    const QString replaced = entry ? entry->urlString : QString();
    FilePanels::current().chooseFileToOpen(
        QStringLiteral("Ouvrir une base de données"), FilePanels::sessionFileFilters(),
        [self, replaced](const QUrl &url) {
            if (!self || url.isEmpty() || !self->store())
                return;
            self->store()->openDatabase(url, [self, url, replaced](const std::optional<StoreOperationError> &error) {
                if (self)
                    self->finishExistingFileOpen(error, url, replaced);
            });
        },
        folder);
}

void LaunchViewState::finishExistingFileOpen(const std::optional<StoreOperationError> &error, const QUrl &url,
                                             const QString &replacedURLString)
{
    // A failed opening leaves the page and the recent files as they were.
    if (error) {
        setOpenFailedMessage(error->description());
        setShowOpenFailedAlert(true);
        return;
    }
    const AppDataStore *s = store();
    // A relocated session is one entry, at its new place.
    if (!replacedURLString.isEmpty() && !ContentView::isSameSessionFile(url, replacedURLString))
        RecentFilesStore::shared().remove(replacedURLString);
    // Read after the opening, so the entry gets the name and pictures of the file just loaded.
    RecentFilesStore::shared().add(url, s->sessionProfilePhotoData(), nonEmpty(s->sessionName()),
                                   s->sessionProfileImageName());
    setLockPassword(QString());
    setLockErrorMessage(QString());
    setSlideForward(true);
    // The session is open but not entered. No URL is made pending here, so submitLockCode compares
    // the typed code with the store's own.
    setPhase(LockScreen, pageAnimationMs);
}

void LaunchViewState::forgetMissingFile()
{
    // The entry is removed from the list before it is cleared, as its URL is needed for that.
    if (m_missingFileEntry)
        RecentFilesStore::shared().remove(m_missingFileEntry->urlString);
    setMissingFileEntry(std::nullopt);
}

void LaunchViewState::relocateMissingFile()
{
    // Copied first, because the next call empties the member and the panel still needs the entry
    // for its folder and for the replacement.
    const std::optional<RecentEntry> entry = m_missingFileEntry;
    setMissingFileEntry(std::nullopt);
    openDatabasePanel(entry);
}

QString LaunchViewState::missingFileMessage() const
{
    return QStringLiteral("Le fichier « %1 » n'a pas pu être localisé. Il a peut-être été déplacé ou supprimé.")
        .arg(m_missingFileEntry ? m_missingFileEntry->displayName : QString());
}

void LaunchViewState::startNewSession()
{
    AppDataStore *s = store();
    if (!s)
        return;
    s->clearDefaultCDBFile();
    m_view->setHasCompletedOnboarding(false);
    // A failure to write the empty session is not the user's to act on here:
    // the wizard writes the session again when it ends.
    s->resetToNewSession();
    m_onboarding->resetWizardDrafts();
    // Read after the reset, so the wizard starts with the appearance the new session has and not
    // with one chosen earlier.
    m_onboarding->setSelectedAppearance(rawValue(s->preferences().appearanceMode));
    // Stays set until leaveOnboarding or disappear() clears it.
    AppLaunchState::shared().setOnboardingInProgress(true);
    setSlideForward(true);
    setPhase(Onboarding, pageAnimationMs, 1);
}

void LaunchViewState::resumeCurrentFileSetup()
{
    AppDataStore *s = store();
    if (!s)
        return;
    // A session that already has its code is past the code step: it is
    // unlocked like any other before its creation goes on.
    if (!s->preferences().appPassword.isEmpty()) {
        setLockPassword(QString());
        setLockErrorMessage(QString());
        setSlideForward(true);
        setPhase(LockScreen, pageAnimationMs);
        return;
    }
    // Unlike startNewSession, this neither resets the session nor the wizard's drafts, and it
    // enters the wizard at step 4 instead of 1.
    m_onboarding->setSelectedAppearance(rawValue(s->preferences().appearanceMode));
    AppLaunchState::shared().setOnboardingInProgress(true);
    setSlideForward(true);
    setPhase(Onboarding, pageAnimationMs, 4);
}

// Lock page and connect flow ---------------------------------------------------------------

void LaunchViewState::lockScreenAppeared()
{
    QTimer::singleShot(lockFocusDelayMs, this, [this] { setLockFieldFocused(true); });
}

void LaunchViewState::dropKeyboardFocus()
{
    setLockFieldFocused(false);
    Q_EMIT keyboardFocusDropped();
}

void LaunchViewState::submitLockCode()
{
    dropKeyboardFocus();
    // Spaces around the code do not count: " 1234 " is compared as "1234".
    const QString typed = lockPassword().trimmed();
    // Without a pending session the lock page is that of the session in the store: the code is
    // checked here and nothing has to be opened.
    if (pendingSessionURL().isEmpty()) {
        if (!store())
            return;
        if (!SessionCode::matches(typed, store()->preferences().appPassword)) {
            setLockErrorMessage(wrongCodeMessage);
            return;
        }
        setLockErrorMessage(QString());
        setLockPassword(QString());
        complete();
        return;
    }
    // A finished read does not mean a code was found; verifyPendingSessionCode tells the two
    // apart.
    if (m_pendingReadEnded) {
        verifyPendingSessionCode(typed);
        return;
    }
    // The code was typed before the read ended. It is parked, with the connecting view shown, and
    // receiveStoredCode takes it up.
    m_pendingSubmittedPassword = typed;
    setIsConnecting(true);
}

void LaunchViewState::receiveStoredCode(const QUrl &url, const std::optional<QString> &storedCode,
                                        const QList<SecurityQuestion> &questions)
{
    // The user may have left the lock page or chosen another file while this one was read; its
    // code must not be used for that other session.
    if (pendingSessionURL() != url)
        return;
    m_pendingSessionPassword = storedCode;
    m_pendingSecurityQuestions = questions;
    m_pendingReadEnded = true;
    Q_EMIT displayChanged();
    if (m_pendingSubmittedPassword) {
        // Copied and reset before the check, because verifyPendingSessionCode may park the code
        // again for a new read, and a reset afterwards would lose it.
        const QString submitted = *m_pendingSubmittedPassword;
        m_pendingSubmittedPassword.reset();
        verifyPendingSessionCode(submitted);
    }
}

void LaunchViewState::verifyPendingSessionCode(const QString &typed)
{
    // The file gave no code, so there is nothing to compare with. The session stays pending and
    // the error is shown on the lock page.
    if (pendingSessionURL().isEmpty() || !m_pendingSessionPassword) {
        setIsConnecting(false);
        setLockErrorMessage(badLoadMessage);
        return;
    }
    const QUrl url = pendingSessionURL();
    const bool held = store() && store()->holdsSessionOf(url);
    // Replaced since its code was taken from the store: the code is the new file's.
    if (m_pendingCodeFromStore && !held) {
        m_pendingSessionPassword.reset();
        m_pendingReadEnded = false;
        // The code is parked and comes back here when the new read ends. readStoredCode clears
        // m_pendingCodeFromStore, so the second pass goes on to the comparison instead of reading
        // again.
        m_pendingSubmittedPassword = typed;
        setIsConnecting(true);
        readStoredCode(url);
        return;
    }
    // After a wrong code the session stays pending with its stored code, and the next attempt
    // needs no new read.
    if (!SessionCode::matches(typed, *m_pendingSessionPassword)) {
        setLockErrorMessage(wrongCodeMessage);
        setIsConnecting(false);
        return;
    }
    setLockErrorMessage(QString());
    setLockPassword(QString());
    // The store holds that very session: nothing to open, the window takes it at once.
    if (held) {
        finishPendingSessionOpen(std::nullopt);
        return;
    }
    setIsConnecting(true);
    // The connecting view is asked for first and the opening follows after openDelayMs, which
    // leaves the event loop time to draw it.
    QTimer::singleShot(openDelayMs, this, [this, url] { openPendingSession(url); });
}

void LaunchViewState::openPendingSession(const QUrl &url)
{
    if (!store())
        return;
    QPointer<LaunchViewState> self(this);
    store()->openDatabase(url, [self](const std::optional<StoreOperationError> &error) {
        if (self)
            self->finishPendingSessionOpen(error);
    });
}

void LaunchViewState::finishPendingSessionOpen(const std::optional<StoreOperationError> &error)
{
    // The pending session and its code are kept on failure, so the same code can be submitted
    // again.
    if (error) {
        setIsConnecting(false);
        setLockErrorMessage(badLoadMessage);
        return;
    }
    // The connecting view stays until the launch screen has gone: the lock
    // page never comes back in on the way to the session.
    if (m_pendingSessionEntry) {
        // The tile takes over the name and pictures from the loaded file, which may have changed
        // since the entry was last written.
        const AppDataStore *s = store();
        RecentFilesStore::shared().updateSession(*m_pendingSessionEntry, s->sessionProfilePhotoData(),
                                                 nonEmpty(s->sessionName()), s->sessionProfileImageName());
    }
    // isConnecting is left set on purpose of the view described above. The questions and
    // m_pendingReadEnded also stay; chooseSession resets them at the next choice.
    m_pendingSessionEntry.reset();
    m_pendingSessionPassword.reset();
    setPendingSessionURL(QUrl());
    Q_EMIT displayChanged();
    complete();
}

void LaunchViewState::clearPendingSession()
{
    // Forgets the chosen session in full, but leaves the typed code, the error text and
    // isConnecting to the callers. A read still running is not cancelled: with the URL empty its
    // result no longer matches.
    m_pendingCodeFromStore = false;
    m_pendingSessionEntry.reset();
    m_pendingSessionPassword.reset();
    m_pendingSubmittedPassword.reset();
    m_pendingSecurityQuestions.clear();
    m_pendingReadEnded = false;
    setPendingSessionURL(QUrl());
    Q_EMIT displayChanged();
}

void LaunchViewState::leaveLockScreen()
{
    setLockPassword(QString());
    setLockErrorMessage(QString());
    // Cleared while the lock page is still the current phase; setPhase then leads back to the
    // picker, where a new choice is accepted because no URL is pending.
    clearPendingSession();
    setIsConnecting(false);
    setSlideForward(false);
    setLockScreenAdjacent(true);
    setPhase(SessionPicker, pageAnimationMs);
    QTimer::singleShot(adjacentFadeMs, this, [this] { setLockScreenAdjacent(false); });
}

void LaunchViewState::forgotPassword()
{
    if (!m_view)
        return;
    // The pending file is not in the store, or need not be, so recovery gets that file and the
    // questions read with its code.
    if (!pendingSessionURL().isEmpty())
        m_view->shell()->openCodeRecoveryForFile(pendingSessionURL(), m_pendingSecurityQuestions);
    else
        m_view->shell()->openCodeRecovery();
}

void LaunchViewState::recoveredCodeSaved(const QUrl &file, const QString &storedCode)
{
    // Recovery may also end while another page shows, where there is no lock field to clear.
    if (phase() != LockScreen)
        return;
    if (!pendingSessionURL().isEmpty()) {
        // A code saved for another file says nothing about the pending one.
        if (!SessionFiles::samePath(file.toLocalFile(), pendingSessionURL().toLocalFile()))
            return;
        // Replaces the code read before the recovery, so the new one is accepted at once. Marking
        // the read as ended lets submitLockCode compare directly.
        m_pendingSessionPassword = storedCode;
        m_pendingReadEnded = true;
    }
    setLockPassword(QString());
    setLockErrorMessage(QString());
}

// Wizard frame ----------------------------------------------------------------------------------

void LaunchViewState::leaveOnboarding()
{
    AppLaunchState::shared().setOnboardingInProgress(false);
    setSlideForward(false);
    setPhase(SessionPicker, pageAnimationMs);
}

void LaunchViewState::syncWizardAppearance()
{
    // The appearance chosen in the wizard is the window's at once: its cards
    // and menus follow it too.
    if (m_view && phase() == Onboarding)
        m_view->setAppearanceMode(rawValue(m_view->store()->preferences().appearanceMode));
}

void LaunchViewState::goToOnboardingStep(bool forward, int step)
{
    // A step asked for after the wizard has been left would otherwise bring it back.
    if (phase() != Onboarding)
        return;
    setSlideForward(forward);
    setPhase(Onboarding, pageAnimationMs, step);
}

void LaunchViewState::finishOnboarding()
{
    // Set before complete(), so whoever handles the completed signal already finds the wizard
    // done. The in-progress flag is cleared by disappear().
    if (m_view)
        m_view->setHasCompletedOnboarding(true);
    complete();
}

// What the pages show ------------------------------------------------------------------------------

bool LaunchViewState::isDark() const
{
    // Dark is also the answer while there is no store to ask.
    return !store() || store()->preferences().appearanceMode == AppAppearanceMode::dark;
}

QString LaunchViewState::pickerSubtitle() const
{
    return RecentFilesStore::shared().entries().isEmpty()
        ? QStringLiteral("Créez votre première session ou ouvrez un fichier existant")
        : QStringLiteral("Sélectionnez votre session ou créez-en une nouvelle");
}

QString LaunchViewState::tileName(const RecentEntry &entry)
{
    // The first name that is not blank wins: a session name of spaces with a URL ending in
    // "/Nord.cdb" gives "Nord". The stored display name serves only when the URL cannot be formed.
    if (entry.sessionName) {
        const QString name = entry.sessionName->trimmed();
        if (!name.isEmpty())
            return name;
    }
    if (const std::optional<QUrl> url = formedURL(entry.urlString))
        return baseName(*url);
    return QString(entry.displayName).remove(QStringLiteral(".cdb"));
}

QVariantList LaunchViewState::recentTiles() const
{
    const QList<RecentEntry> entries = RecentFilesStore::shared().entries().mid(0, 4);
    // The names are gathered before the tiles, because distinctions compares them with each other.
    // The entries, names and distinctions then run in parallel, one index for the three lists.
    QStringList names;
    for (const RecentEntry &entry : entries)
        names << tileName(entry);
    // Two files of one session (a copy exported then opened) carry its name both.
    const QStringList distinctions = RecentFilesStore::distinctions(entries, names);
    QVariantList tiles;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const RecentEntry &entry = entries.at(i);
        tiles.append(QVariantMap{{QStringLiteral("urlString"), entry.urlString},
                                 {QStringLiteral("name"), names.at(i)},
                                 {QStringLiteral("distinction"), distinctions.at(i)},
                                 {QStringLiteral("presetSource"), SessionPicture::presetSource(entry.profileImageName)},
                                 {QStringLiteral("photoSource"), SessionPicture::photoSource(entry.profilePhotoData)}});
    }
    return tiles;
}

bool LaunchViewState::showCurrentFileTile() const
{
    // The tile is for a session whose wizard was not finished and that has a file. The test on
    // m_view comes first, as store() is null without a view.
    if (!m_view || m_view->hasCompletedOnboarding() || store()->defaultCDBFileURL().isEmpty())
        return false;
    // A file among the recent ones already has an entry there and would otherwise be offered
    // twice.
    return !RecentFilesStore::shared().entry(RecentFilesStore::urlKey(store()->defaultCDBFileURL()));
}

QString LaunchViewState::currentFileName() const
{
    return store() ? baseName(store()->defaultCDBFileURL()) : QString();
}

QString LaunchViewState::lockTitle() const
{
    // While an entry is pending, the store may hold another session, so its name is not used even
    // when the entry has none: the file name or "Session" stands in.
    if (m_pendingSessionEntry) {
        if (m_pendingSessionEntry->sessionName) {
            const QString name = m_pendingSessionEntry->sessionName->trimmed();
            if (!name.isEmpty())
                return name;
        }
        const std::optional<QUrl> url = formedURL(m_pendingSessionEntry->urlString);
        return url ? baseName(*url) : sessionFallbackTitle;
    }
    const AppDataStore *s = store();
    if (!s)
        return sessionFallbackTitle;
    const QString name = s->sessionName().trimmed();
    if (!name.isEmpty())
        return name;
    return s->defaultCDBFileURL().isEmpty() ? sessionFallbackTitle : baseName(s->defaultCDBFileURL());
}

QString LaunchViewState::lockPresetSource() const
{
    // As for the title, the pending entry decides alone, even when it has no picture, so the lock
    // page does not show that of another session.
    if (m_pendingSessionEntry)
        return SessionPicture::presetSource(m_pendingSessionEntry->profileImageName);
    return store() ? SessionPicture::presetSource(store()->sessionProfileImageName()) : QString();
}

QString LaunchViewState::lockPhotoSource() const
{
    if (m_pendingSessionEntry)
        return SessionPicture::photoSource(m_pendingSessionEntry->profilePhotoData);
    return store() ? SessionPicture::photoSource(store()->sessionProfilePhotoData()) : QString();
}

bool LaunchViewState::showForgotLink() const
{
    // A pending session is recovered with the questions of its own file.
    if (!pendingSessionURL().isEmpty())
        return !m_pendingSecurityQuestions.isEmpty();
    return store() && !store()->securityQuestions().isEmpty();
}

QString LaunchViewState::customLogoSource() const
{
    // The logo URL is optional and is dereferenced below, so an unset one has to return here.
    if (!store() || !store()->preferences().customManagerLogoURL)
        return QString();
    return CachedImageProvider::source(*store()->preferences().customManagerLogoURL);
}

