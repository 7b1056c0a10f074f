#pragma once

// State of the launch screen: its phase (session picker, lock page of a
// session, creation wizard), the session waiting to be unlocked and its road
// into the store, the beta welcome popup and the alerts of the screen; the
// wizard's drafts are the onboarding's (launchState.onboarding). The QML of the launch screen creates one for each launch
// screen it shows and only lays out and binds.

#include "appcore/recent_files_store.h"
#include "model/calendar_records.h"
#include "model/store_operation_error.h"
#include "platform/property.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppDataStore;
class ContentView;
class OnboardingState;

Q_MOC_INCLUDE("mainwindow/content_view.h")
Q_MOC_INCLUDE("onboarding/onboarding_state.h")

class LaunchViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    // The page shown; `onboardingStep` goes with Onboarding.
    enum Phase { Onboarding, Loading, SessionPicker, LockScreen };
    Q_ENUM(Phase)

    // Delays and animation lengths (ms).
    static constexpr int betaWelcomeDelayMs = 600;
    static constexpr int lockFocusDelayMs = 150;
    static constexpr int adjacentFadeMs = 400;
    static constexpr int openDelayMs = 50;
    static constexpr int pageAnimationMs = 350;
    static constexpr int quickAnimationMs = 250;

    // The user setting that hides the beta welcome popup for good.
    static QString betaWelcomeDismissedKey() { return QStringLiteral("com.velbra.core.betaWelcomeDismissed"); }

private:
    Q_PROPERTY(ContentView *contentView READ contentView WRITE setContentView NOTIFY contentViewChanged)

    // Phases and their transitions.
    VZ_READONLY_PROPERTY(Phase, phase, setPhaseValue, Loading)
    VZ_READONLY_PROPERTY(int, onboardingStep, setOnboardingStep, 0)
    // One text per page ("loading", "sessionPicker", "lockScreen", "step_3"):
    // a new value is a new page, brought in by the page transition.
    VZ_READONLY_PROPERTY(QString, pageKey, setPageKey, QStringLiteral("loading"))
    // Length of the animation of the last change of phase; 0 for none.
    VZ_READONLY_PROPERTY(int, phaseAnimationMs, setPhaseAnimationMs, 0)
    VZ_PROPERTY(bool, slideForward, setSlideForward, true)
    VZ_PROPERTY(bool, lockScreenAdjacent, setLockScreenAdjacent, false)

    // The wizard's drafts.
    Q_PROPERTY(OnboardingState *onboarding READ onboarding CONSTANT)

    // Session picker.
    // The urlString of the recent tile under the pointer; empty: none.
    VZ_PROPERTY(QString, hoveredSessionURL, setHoveredSessionURL)
    VZ_PROPERTY(bool, showMissingFileAlert, setShowMissingFileAlert, false)
    VZ_PROPERTY(bool, showBetaWelcome, setShowBetaWelcome, false)

    // Lock page and the session waiting to be unlocked.
    VZ_READONLY_PROPERTY(QUrl, pendingSessionURL, setPendingSessionURL)
    VZ_READONLY_PROPERTY(bool, isConnecting, setIsConnecting, false)
    VZ_PROPERTY(QString, lockPassword, setLockPassword)
    VZ_PROPERTY(QString, lockErrorMessage, setLockErrorMessage)
    VZ_PROPERTY(bool, lockShowPassword, setLockShowPassword, false)
    VZ_PROPERTY(bool, lockFieldFocused, setLockFieldFocused, false)

    // Failures that the screen tells in the alert card: an open that failed,
    // and the session file that could not be read at start.
    VZ_PROPERTY(bool, showOpenFailedAlert, setShowOpenFailedAlert, false)
    VZ_READONLY_PROPERTY(QString, openFailedMessage, setOpenFailedMessage)
    VZ_PROPERTY(bool, showLoadErrorAlert, setShowLoadErrorAlert, false)
    // What the start did about the user's own file (the store's start notice).
    VZ_PROPERTY(bool, showStartNoticeAlert, setShowStartNoticeAlert, false)

    // What the pages show, computed from the state, the store and the recent sessions.
    Q_PROPERTY(bool isDark READ isDark NOTIFY displayChanged)
    Q_PROPERTY(QString pickerSubtitle READ pickerSubtitle NOTIFY displayChanged)
    // Up to four maps: urlString, name, presetSource, photoSource.
    Q_PROPERTY(QVariantList recentTiles READ recentTiles NOTIFY displayChanged)
    Q_PROPERTY(bool showCurrentFileTile READ showCurrentFileTile NOTIFY displayChanged)
    Q_PROPERTY(QString currentFileName READ currentFileName NOTIFY displayChanged)
    Q_PROPERTY(QString hoveredPath READ hoveredPath NOTIFY hoveredSessionURLChanged)
    Q_PROPERTY(QString lockTitle READ lockTitle NOTIFY displayChanged)
    Q_PROPERTY(QString lockPresetSource READ lockPresetSource NOTIFY displayChanged)
    Q_PROPERTY(QString lockPhotoSource READ lockPhotoSource NOTIFY displayChanged)
    Q_PROPERTY(bool showForgotLink READ showForgotLink NOTIFY displayChanged)
    Q_PROPERTY(QString customLogoSource READ customLogoSource NOTIFY displayChanged)
    Q_PROPERTY(QString missingFileMessage READ missingFileMessage NOTIFY missingFileEntryChanged)
    Q_PROPERTY(QString loadErrorMessage READ loadErrorMessage NOTIFY displayChanged)
    Q_PROPERTY(QString startNoticeTitle READ startNoticeTitle NOTIFY displayChanged)
    Q_PROPERTY(QString startNoticeMessage READ startNoticeMessage NOTIFY displayChanged)
    // The maker's address that the beta welcome popup gives (a setting of the build).
    Q_PROPERTY(QString contactEmail READ contactEmail CONSTANT)

public:
    explicit LaunchViewState(QObject *parent = nullptr);
    ~LaunchViewState() override;

    ContentView *contentView() const;
    // Given once by the launch screen when it is built.
    void setContentView(ContentView *view);

    // Appearing and the splash ---------------------------------------------------
    // The screen came on screen: the instant flags of the main view, else the
    // picker once the splash has ended.
    Q_INVOKABLE void appear();
    // The screen left the screen.
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void continueAfterSplash();
    Q_INVOKABLE void setBetaWelcomeVisible(bool visible);
    Q_INVOKABLE void dismissBetaWelcomeForever();

    // Session picker ----------------------------------------------------------------
    Q_INVOKABLE void updateHoveredSession(bool hovering, const QString &urlString);
    // A recent tile was clicked.
    Q_INVOKABLE void chooseSessionEntry(const QString &urlString);
    void chooseSession(const RecentEntry &entry);
    // "Ouvrir une session existante".
    Q_INVOKABLE void openExistingSessionFile();
    // The open panel, starting in the folder of the entry's file when one is given.
    // With the entry of a missing file: the file chosen takes its place.
    void openDatabasePanel(const std::optional<RecentEntry> &entry);
    // The completion of an open started from the panel.
    void finishExistingFileOpen(const std::optional<StoreOperationError> &error, const QUrl &url,
                                const QString &replacedURLString = QString());
    // The new-session tile.
    Q_INVOKABLE void startNewSession();
    // The tile of a session whose creation is in progress.
    Q_INVOKABLE void resumeCurrentFileSetup();
    // Buttons of the missing-file alert.
    Q_INVOKABLE void forgetMissingFile();
    Q_INVOKABLE void relocateMissingFile();

    // Lock page and connect flow ------------------------------------------------------
    Q_INVOKABLE void lockScreenAppeared();
    Q_INVOKABLE void submitLockCode();
    Q_INVOKABLE void leaveLockScreen();
    // "Mot de passe oublié ?": recovery of the pending session's code, else of
    // the open session's.
    Q_INVOKABLE void forgotPassword();
    Q_INVOKABLE void dropKeyboardFocus();
    // The stored code read from `url`; nothing when it could not be read.
    void receiveStoredCode(const QUrl &url, const std::optional<QString> &storedCode,
                           const QList<SecurityQuestion> &questions);
    void verifyPendingSessionCode(const QString &typed);
    void openPendingSession(const QUrl &url);
    void finishPendingSessionOpen(const std::optional<StoreOperationError> &error);

    // Wizard frame -----------------------------------------------------------------------
    // Back to the session picker; the session under way stays as it is.
    Q_INVOKABLE void leaveOnboarding();
    // Another page of the wizard (8: the final screen), sliding forward or back.
    void goToOnboardingStep(bool forward, int step);
    // The wizard is through: the session is handed over unlocked.
    void finishOnboarding();

    const std::optional<RecentEntry> &pendingSessionEntry() const { return m_pendingSessionEntry; }
    const std::optional<QString> &pendingSessionPassword() const { return m_pendingSessionPassword; }
    const std::optional<QString> &pendingSubmittedPassword() const { return m_pendingSubmittedPassword; }
    // The stored code of the pending session could not be read.
    bool pendingSessionUnreadable() const { return m_pendingReadEnded && !m_pendingSessionPassword; }
    const std::optional<RecentEntry> &missingFileEntry() const { return m_missingFileEntry; }
    OnboardingState *onboarding() const { return m_onboarding; }

    bool isDark() const;
    QString pickerSubtitle() const;
    QVariantList recentTiles() const;
    bool showCurrentFileTile() const;
    QString currentFileName() const;
    QString hoveredPath() const;
    QString lockTitle() const;
    QString lockPresetSource() const;
    QString lockPhotoSource() const;
    bool showForgotLink() const;
    QString customLogoSource() const;
    QString missingFileMessage() const;
    QString loadErrorMessage() const;
    QString startNoticeTitle() const;
    QString startNoticeMessage() const;
    static QString contactEmail();

    // The name a recent tile shows for an entry.
    static QString tileName(const RecentEntry &entry);

Q_SIGNALS:
    void contentViewChanged();
    void displayChanged();
    void missingFileEntryChanged();
    // The user is through: the main view takes over (keepLocked is always false here).
    void completed(bool keepLocked);
    // The QML of the screen takes the focus away from its fields.
    void keyboardFocusDropped();

private:
    AppDataStore *store() const;
    void setPhase(Phase phase, int animationMs, int step = 0);
    void showLockScreen();
    void clearPendingSession();
    void setMissingFileEntry(const std::optional<RecentEntry> &entry);
    void readStoredCode(const QUrl &url);
    void recoveredCodeSaved(const QUrl &file, const QString &storedCode);
    void reportLoadError();
    void reportStartNotice();
    // The beta welcome, due after the splash, shown once no card stands there.
    void showBetaWelcomeWhenFree();
    void followLaunchOverlay();
    bool m_betaWelcomeDue = false;
    void complete();
    // The menu's "Nouvelle session" while the screen is shown.
    bool acceptsNewSessionCommand() const;
    void syncNewSessionCommand();
    void handleNewSessionCommand();
    void syncWizardAppearance();
    void syncMainLayoutPreparation();
    void drawMainLayoutAheadWhenStill();

    QPointer<ContentView> m_view;
    bool m_appeared = false;
    bool m_shown = false;
    OnboardingState *m_onboarding;
    std::optional<RecentEntry> m_missingFileEntry;
    std::optional<RecentEntry> m_pendingSessionEntry;
    std::optional<QString> m_pendingSessionPassword;
    std::optional<QString> m_pendingSubmittedPassword;
    QList<SecurityQuestion> m_pendingSecurityQuestions;
    bool m_pendingReadEnded = false;
    // The pending code is the store's own: it holds the file's session.
    bool m_pendingCodeFromStore = false;
    bool m_preparesMainLayout = false;
    QTimer m_prepareTimer;
    QTimer m_drawAheadTimer;
    int m_madeTurns = 0;
    QElapsedTimer m_sincePhaseChange;
    // Frames shown since the main layout was last drawn ahead.
    int m_framesSinceDrawn = 0;
    QElapsedTimer m_sinceFrame;
    QMetaObject::Connection m_frameCounter;
};
