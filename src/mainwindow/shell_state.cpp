#include "shell_state.h"

#include "appcore/launch_state.h"
#include "appcore/recent_files_store.h"
#include "appcore/session_code.h"
#include "components/session_picture.h"
#include "navigation/navigation_state.h"
#include "section/section_services.h"
#include "store/app_data_store.h"
#include "store/session_files.h"

#include <QPointer>
#include <QTimer>

namespace {

const QString dashboardKey = QStringLiteral("dashboard");

QVariantMap questionMap(const SecurityQuestion &question)
{
    return {{QStringLiteral("id"), question.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("question"), question.question}};
}

} // namespace

ShellState::ShellState(AppDataStore *store, WindowServices *services, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_services(services)
{
    connect(store, &AppDataStore::securityQuestionsChanged, this, [this] {
        Q_EMIT hasSecurityQuestionsChanged();
        if (!m_fileQuestions)
            Q_EMIT recoveryQuestionsChanged();
    });
    connect(store, &AppDataStore::sessionProfileImageNameChanged, this, &ShellState::sessionPictureChanged);
    connect(store, &AppDataStore::sessionProfilePhotoDataChanged, this, &ShellState::sessionPictureChanged);
    connect(services, &SectionServices::sessionFieldsReset, this, [this] {
        setUnlockPassword(QString());
        setUnlockErrorMessage(QString());
        setShowUnlockPassword(false);
    });
    connect(this, &ShellState::forgotNewCodeChanged, this, &ShellState::newCodeDraftChanged);
    connect(this, &ShellState::forgotNewCodeConfirmChanged, this, &ShellState::newCodeDraftChanged);

    // The code field takes the focus once the lock screen has come in, and
    // again when recovery closes. Neither runs for the initial values, and a
    // scheduled step is never cancelled.
    connect(this, &ShellState::isLockedChanged, this, [this] {
        if (isLocked())
            QTimer::singleShot(focusAfterLockMs, this, [this] { setLockFieldFocused(true); });
    });
    connect(this, &ShellState::showForgotPasswordChanged, this, [this] {
        if (!showForgotPassword())
            QTimer::singleShot(focusAfterRecoveryMs, this, [this] { setLockFieldFocused(true); });
    });
}

// Lock screen ------------------------------------------------------------------------------

void ShellState::dropKeyboardFocus()
{
    setLockFieldFocused(false);
    Q_EMIT keyboardFocusDropped();
}

QString ShellState::landingMenuKey(const QStringList &keys)
{
    if (keys.isEmpty() || keys.contains(dashboardKey))
        return dashboardKey;
    return keys.first();
}

void ShellState::lockSession()
{
    dropKeyboardFocus();
    m_services->clearSelections();
    m_services->setSelectedMenuKey(landingMenuKey(m_navigation ? m_navigation->enabledMenuKeys() : QStringList()));
    m_services->setDidAnimateEntry(false);
    setUnlockPassword(QString());
    setUnlockErrorMessage(QString());
    if (m_navigation)
        m_navigation->setIsSidebarOpen(false);
    setLockAnimationMs(lockAnimation);
    setIsLocked(true);
}

void ShellState::unlockSession()
{
    dropKeyboardFocus();
    if (!SessionCode::matches(unlockPassword(), m_store->preferences().appPassword)) {
        setUnlockErrorMessage(QStringLiteral("Code incorrect."));
        return;
    }
    setUnlockErrorMessage(QString());
    setUnlockPassword(QString());
    setLockAnimationMs(unlockAnimation);
    setIsLocked(false);
    m_services->setSessionIsConnected(true);
    const AppDataStore *store = m_store;
    const QUrl file = store->defaultCDBFileURL().isEmpty() ? AppDataStore::defaultDatabaseURL() : store->defaultCDBFileURL();
    MenuCommandsState::shared().setCurrentSessionURLString(RecentFilesStore::urlKey(file));
    QTimer::singleShot(entryDelayMs, m_services, [services = m_services] { services->setDidAnimateEntry(true); });
}

void ShellState::leaveLockedSession()
{
    dropKeyboardFocus();
    // Written by the writer from a snapshot taken now; leaving goes on at once
    // and also when the write fails: the session stays in memory until another
    // one is opened (which waits for the writer), and the next save tries again.
    m_store->saveWithMirrorInBackground(nullptr);
    // One "dashboard" tab, the sidebar closed, the session-password drafts and
    // this screen's fields emptied: each state object resets its own.
    m_services->resetNavigationAndFields();
    m_services->setSessionIsConnected(false);
    MenuCommandsState::shared().setCurrentSessionURLString(QString());
    m_services->setDidAnimateEntry(false);
    AppLaunchState::shared().setOnboardingInProgress(false);
    m_services->prepareSessionPicker();
    setLockAnimationMs(leaveAnimation);
    setIsLocked(false);
    m_services->showLaunchOverlay();
}

// Code recovery ------------------------------------------------------------------------------

void ShellState::resetRecovery()
{
    setForgotPhase(0);
    if (m_forgotSelectedQuestion) {
        m_forgotSelectedQuestion.reset();
        Q_EMIT forgotSelectedQuestionChanged();
    }
    setForgotAnswer(QString());
    setForgotAnswerError(QString());
    setForgotNewCode(QString());
    setForgotNewCodeConfirm(QString());
    setForgotNewCodeError(QString());
}

void ShellState::openCodeRecovery()
{
    resetRecovery();
    m_recoveryFile.clear();
    m_fileQuestions.reset();
    Q_EMIT recoveryQuestionsChanged();
    setShowForgotPassword(true);
}

void ShellState::openCodeRecoveryForFile(const QUrl &file, const QList<SecurityQuestion> &questions)
{
    resetRecovery();
    m_recoveryFile = file;
    // The store writes its own session over "database.cdb" and over its chosen
    // file: a code written into one of them behind its back would be lost at
    // its next save, so the store takes the new code instead.
    const AppDataStore *store = m_store;
    const QString path = file.toLocalFile();
    const bool storeFile = SessionFiles::samePath(path, AppDataStore::defaultDatabaseURL().toLocalFile())
        || (store->defaultCDBFileURL().isLocalFile()
            && SessionFiles::samePath(path, store->defaultCDBFileURL().toLocalFile()));
    if (storeFile)
        m_fileQuestions.reset();
    else
        m_fileQuestions = questions;
    Q_EMIT recoveryQuestionsChanged();
    setShowForgotPassword(true);
}

QList<SecurityQuestion> ShellState::recoveryQuestions() const
{
    return m_fileQuestions ? *m_fileQuestions : m_store->securityQuestions();
}

QVariantList ShellState::recoveryQuestionMaps() const
{
    QVariantList maps;
    for (const SecurityQuestion &question : recoveryQuestions())
        maps.append(questionMap(question));
    return maps;
}

QString ShellState::forgotSelectedQuestionText() const
{
    return m_forgotSelectedQuestion ? m_forgotSelectedQuestion->question : QString();
}

bool ShellState::hasSecurityQuestions() const
{
    return !m_store->securityQuestions().isEmpty();
}

QString ShellState::sessionPresetSource() const
{
    return SessionPicture::presetSource(m_store->sessionProfileImageName());
}

QString ShellState::sessionPhotoSource() const
{
    return SessionPicture::photoSource(m_store->sessionProfilePhotoData());
}

bool ShellState::canVerifyAnswer() const
{
    return !forgotAnswer().trimmed().isEmpty();
}

bool ShellState::canSaveNewCode() const
{
    return !forgotNewCode().isEmpty() && forgotNewCode() == forgotNewCodeConfirm();
}

bool ShellState::newCodeConfirmMismatch() const
{
    return !forgotNewCodeConfirm().isEmpty() && forgotNewCodeConfirm() != forgotNewCode();
}

void ShellState::selectRecoveryQuestion(int index)
{
    const QList<SecurityQuestion> questions = recoveryQuestions();
    if (index < 0 || index >= questions.size())
        return;
    m_forgotSelectedQuestion = questions.at(index);
    Q_EMIT forgotSelectedQuestionChanged();
    setForgotAnswer(QString());
    setForgotAnswerError(QString());
    setForgotPhase(1);
}

void ShellState::returnToRecoveryQuestions()
{
    setForgotPhase(0);
}

void ShellState::verifyRecoveryAnswer()
{
    if (!m_forgotSelectedQuestion)
        return;
    if (AppDataStore::answerDigest(forgotAnswer()) != m_forgotSelectedQuestion->answerHash) {
        setForgotAnswerError(QStringLiteral("Réponse incorrecte. Vérifiez la casse et les espaces."));
        return;
    }
    setForgotAnswerError(QString());
    setForgotNewCode(QString());
    setForgotNewCodeConfirm(QString());
    setForgotNewCodeError(QString());
    setForgotPhase(2);
}

void ShellState::saveRecoveredCode()
{
    if (isSavingNewCode())
        return;
    const QString newCode = forgotNewCode().trimmed();
    if (newCode.isEmpty()) {
        setForgotNewCodeError(QStringLiteral("Le code ne peut pas être vide."));
        return;
    }
    if (forgotNewCode() != forgotNewCodeConfirm()) {
        setForgotNewCodeError(QStringLiteral("Les codes ne correspondent pas."));
        return;
    }
    setForgotNewCodeError(QString());
    const QString storedCode = AppDataStore::codeDigest(newCode);

    // A failed write is told under the fields and the step stays, so that the
    // user never leaves believing in a code that the file does not hold.
    if (m_fileQuestions) {
        if (const std::optional<QString> error = SessionCode::writeStoredCode(m_recoveryFile.toLocalFile(), storedCode)) {
            setForgotNewCodeError(QStringLiteral("Le nouveau code n’a pas pu être enregistré : %1").arg(*error));
            return;
        }
        finishRecovery(storedCode);
        return;
    }
    // The open session's files go through the writer; the step goes on in
    // its completion.
    AppDataStore *store = m_store;
    const QString previousCode = store->preferences().appPassword;
    store->editPreferences([&](AppPreferences &preferences) { preferences.appPassword = storedCode; });
    setIsSavingNewCode(true);
    const QPointer<ShellState> self(this);
    store->saveInBackground([self, storedCode, previousCode](const std::optional<QString> &error) {
        if (!self)
            return;
        if (!error) {
            self->setIsSavingNewCode(false);
            self->finishRecovery(storedCode);
            return;
        }
        // The former code stays in force, in the session and in whichever of
        // its files the failed save did reach, as the message says.
        if (self->m_store->preferences().appPassword == storedCode)
            self->m_store->editPreferences([&](AppPreferences &preferences) { preferences.appPassword = previousCode; });
        const QString message = QStringLiteral("Le nouveau code n’a pas pu être enregistré : %1").arg(*error);
        self->m_store->saveInBackground([self, message](const std::optional<QString> &) {
            if (!self)
                return;
            self->setIsSavingNewCode(false);
            self->setForgotNewCodeError(message);
        });
    });
}

void ShellState::finishRecovery(const QString &storedCode)
{
    setUnlockPassword(QString());
    setUnlockErrorMessage(QString());
    Q_EMIT recoveredCodeSaved(m_recoveryFile, storedCode);
    setForgotPhase(3);
}
