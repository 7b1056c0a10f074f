#pragma once

#include "model/calendar_records.h"
#include "platform/property.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppDataStore;
class NavigationState;
class WindowServices;

// State of the lock screen of an open session and of code recovery.
//
// Recovery acts on one session: the open one (openCodeRecovery), or a session
// file that the launch screen is about to open (openCodeRecoveryForFile), whose
// questions come from that file and whose file receives the new code.
class ShellState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the main view.")

    // Lock screen.
    VZ_PROPERTY(bool, isLocked, setIsLocked, true)
    VZ_PROPERTY(QString, unlockPassword, setUnlockPassword)
    VZ_PROPERTY(QString, unlockErrorMessage, setUnlockErrorMessage)
    VZ_PROPERTY(bool, showUnlockPassword, setShowUnlockPassword, false)
    VZ_PROPERTY(bool, lockFieldFocused, setLockFieldFocused, false)
    // Duration of the animation that goes with the last change of isLocked (ms).
    VZ_READONLY_PROPERTY(int, lockAnimationMs, setLockAnimationMs, 0)

    // Code recovery.
    VZ_PROPERTY(bool, showForgotPassword, setShowForgotPassword, false)
    VZ_PROPERTY(int, forgotPhase, setForgotPhase, 0)
    VZ_PROPERTY(QString, forgotAnswer, setForgotAnswer)
    VZ_PROPERTY(QString, forgotAnswerError, setForgotAnswerError)
    VZ_PROPERTY(QString, forgotNewCode, setForgotNewCode)
    VZ_PROPERTY(QString, forgotNewCodeConfirm, setForgotNewCodeConfirm)
    VZ_PROPERTY(QString, forgotNewCodeError, setForgotNewCodeError)
    // The new code of the open session is being written.
    VZ_READONLY_PROPERTY(bool, isSavingNewCode, setIsSavingNewCode, false)
    // The questions of the session being recovered: maps with "id" and "question".
    Q_PROPERTY(QVariantList recoveryQuestions READ recoveryQuestionMaps NOTIFY recoveryQuestionsChanged)
    // The text of forgotSelectedQuestion; empty while none is chosen.
    Q_PROPERTY(QString forgotSelectedQuestionText READ forgotSelectedQuestionText NOTIFY forgotSelectedQuestionChanged)
    Q_PROPERTY(bool canVerifyAnswer READ canVerifyAnswer NOTIFY forgotAnswerChanged)
    Q_PROPERTY(bool canSaveNewCode READ canSaveNewCode NOTIFY newCodeDraftChanged)
    Q_PROPERTY(bool newCodeConfirmMismatch READ newCodeConfirmMismatch NOTIFY newCodeDraftChanged)
    // Whether the open session has security questions ("Mot de passe oublié ?").
    Q_PROPERTY(bool hasSecurityQuestions READ hasSecurityQuestions NOTIFY hasSecurityQuestionsChanged)
    // The open session's picture for the lock screen: preset image, else photo.
    Q_PROPERTY(QString sessionPresetSource READ sessionPresetSource NOTIFY sessionPictureChanged)
    Q_PROPERTY(QString sessionPhotoSource READ sessionPhotoSource NOTIFY sessionPictureChanged)

public:
    static constexpr int lockAnimation = 200;
    static constexpr int unlockAnimation = 250;
    static constexpr int leaveAnimation = 360;
    static constexpr int entryDelayMs = 80;
    static constexpr int focusAfterLockMs = 550;
    static constexpr int focusAfterRecoveryMs = 350;

    ShellState(AppDataStore *store, WindowServices *services, QObject *parent = nullptr);
    // Locking closes the sidebar and comes back to the first enabled section of the menu.
    void setNavigation(NavigationState *navigation) { m_navigation = navigation; }

    // Lock screen ------------------------------------------------------------
    // Locks the window over the open session.
    Q_INVOKABLE void lockSession();
    // Checks the typed code against the open session's code.
    Q_INVOKABLE void unlockSession();
    // Saves and leaves the locked session for the launch screen's session picker.
    Q_INVOKABLE void leaveLockedSession();
    // Takes the keyboard focus away from every field of the window.
    Q_INVOKABLE void dropKeyboardFocus();

    // Code recovery ------------------------------------------------------------
    // Recovery of the open session's code, from its first step.
    Q_INVOKABLE void openCodeRecovery();
    // Recovery of the code of the session file at `file`, with its questions.
    // A file that the store writes itself is recovered through the store.
    void openCodeRecoveryForFile(const QUrl &file, const QList<SecurityQuestion> &questions);
    // Step 0: the question at `index` of recoveryQuestions.
    Q_INVOKABLE void selectRecoveryQuestion(int index);
    // Step 1 back to step 0.
    Q_INVOKABLE void returnToRecoveryQuestions();
    Q_INVOKABLE void verifyRecoveryAnswer();
    // Step 2: writes the new code, into the pending file at once, into the
    // open session through the writer (step 3 comes with its completion).
    // Nothing while that write runs.
    Q_INVOKABLE void saveRecoveredCode();

    const std::optional<SecurityQuestion> &forgotSelectedQuestion() const { return m_forgotSelectedQuestion; }
    QList<SecurityQuestion> recoveryQuestions() const;
    QVariantList recoveryQuestionMaps() const;
    QString forgotSelectedQuestionText() const;
    // The session file whose code recovery replaces; empty for the open session.
    const QUrl &recoveryFile() const { return m_recoveryFile; }
    bool canVerifyAnswer() const;
    bool canSaveNewCode() const;
    bool newCodeConfirmMismatch() const;
    bool hasSecurityQuestions() const;
    // The menu key the window comes back to after a lock, given the keys of the
    // enabled sections in their order: the dashboard when it is one of them or
    // none is enabled, else the first.
    static QString landingMenuKey(const QStringList &enabledKeys);
    QString sessionPresetSource() const;
    QString sessionPhotoSource() const;

Q_SIGNALS:
    void recoveryQuestionsChanged();
    void forgotSelectedQuestionChanged();
    void newCodeDraftChanged();
    void hasSecurityQuestionsChanged();
    void sessionPictureChanged();
    // The QML of the window takes the focus away from its fields.
    void keyboardFocusDropped();
    // A recovered code was stored: `file` is the session file that holds it
    // (empty when only the open session's files were written), `storedCode`
    // its stored form.
    void recoveredCodeSaved(const QUrl &file, const QString &storedCode);

private:
    void resetRecovery();
    // The new code is written: the recovery's last step.
    void finishRecovery(const QString &storedCode);

    AppDataStore *m_store;
    WindowServices *m_services;
    NavigationState *m_navigation = nullptr;
    std::optional<SecurityQuestion> m_forgotSelectedQuestion;
    QUrl m_recoveryFile;
    // Questions of m_recoveryFile when it is not one of the store's own files.
    std::optional<QList<SecurityQuestion>> m_fileQuestions;
};
