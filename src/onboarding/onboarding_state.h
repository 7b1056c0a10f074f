#pragma once

// The session-creation wizard: its drafts (appearance, picture, name, file,
// code and its security questions, modules, company) and the actions of its
// seven steps and final screen. The launch screen keeps one
// (launchState.onboarding), empties it for each new session, moves between
// the pages when it asks (stepRequested) and hands the session over when it
// is finished.

#include "appcore/launch_modules.h"
#include "onboarding/onboarding_rules.h"
#include "platform/property.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppDataStore;

class OnboardingState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the launch screen.")

    // The stored text of the appearance chosen: "Sombre" or "Clair".
    VZ_PROPERTY(QString, selectedAppearance, setSelectedAppearance, QStringLiteral("Sombre"))
    // The photo reduced for the session file; empty: none.
    VZ_PROPERTY(QByteArray, profilePhotoData, setProfilePhotoData)
    // "Clair/<preset>"; empty: none.
    VZ_PROPERTY(QString, selectedPresetImageName, setSelectedPresetImageName)
    VZ_PROPERTY(QString, sessionNameInput, setSessionNameInput)
    VZ_PROPERTY(QUrl, step2URL, setStep2URL)
    VZ_PROPERTY(QString, step2Error, setStep2Error)
    // The session is being written into the chosen place: « Continuer » waits.
    VZ_READONLY_PROPERTY(bool, isSavingLocation, setIsSavingLocation, false)
    VZ_PROPERTY(QString, code, setCode)
    VZ_PROPERTY(QString, codeConfirm, setCodeConfirm)
    VZ_PROPERTY(QString, codeError, setCodeError)
    // The focused code field: "password", "confirm" or empty.
    VZ_PROPERTY(QString, codeFocus, setCodeFocus)
    VZ_PROPERTY(QString, securityQAsError, setSecurityQAsError)
    VZ_PROPERTY(bool, showProfileImagePopover, setShowProfileImagePopover, false)
    VZ_PROPERTY(bool, isDroppingImage, setIsDroppingImage, false)
    VZ_PROPERTY(QString, companyDisplayName, setCompanyDisplayName)
    VZ_PROPERTY(QString, companyOwnerName, setCompanyOwnerName)
    VZ_PROPERTY(QString, companyLegalStatus, setCompanyLegalStatus)
    VZ_PROPERTY(QString, companySiret, setCompanySiret)
    VZ_PROPERTY(QString, companyAddress1, setCompanyAddress1)
    VZ_PROPERTY(QString, companyAddress2, setCompanyAddress2)
    // The chosen logo as shown (the chosen file); empty: none.
    VZ_READONLY_PROPERTY(QUrl, companyLogoSource, setCompanyLogoSource)
    // The confirmation card "Quitter la création de session ?".
    VZ_PROPERTY(bool, showLeaveAlert, setShowLeaveAlert, false)

    // The modules as maps: id, displayName, icon, iconColor, isEnabled, locked.
    Q_PROPERTY(QVariantList moduleCards READ moduleCards NOTIFY modulesChanged)
    // The cards' identifiers: the list the step's cards follow, equal while
    // only a card's switch changes, so that the card keeps the keyboard.
    Q_PROPERTY(QStringList moduleIDs READ moduleIDs NOTIFY modulesChanged)
    Q_PROPERTY(bool canSaveModules READ canSaveModules NOTIFY modulesChanged)
    // The question drafts as maps: id, selection, customText, answer, isCustom.
    Q_PROPERTY(QVariantList questionDrafts READ questionDrafts NOTIFY securityQAsChanged)
    // How many cards: changes only when a draft is added or removed, so that
    // typing in a card does not build the cards anew.
    Q_PROPERTY(int questionCount READ questionCount NOTIFY questionCountChanged)
    Q_PROPERTY(bool canAddQuestion READ canAddQuestion NOTIFY securityQAsChanged)
    Q_PROPERTY(bool canRemoveQuestion READ canRemoveQuestion NOTIFY securityQAsChanged)
    Q_PROPERTY(QStringList predefinedQuestions READ predefinedQuestions CONSTANT)
    Q_PROPERTY(QString customQuestionMarker READ customQuestionMarker CONSTANT)
    Q_PROPERTY(bool canContinueIdentity READ canContinueIdentity NOTIFY sessionNameInputChanged)
    Q_PROPERTY(bool canSubmitCode READ canSubmitCode NOTIFY codeDraftChanged)
    Q_PROPERTY(bool confirmationDiffers READ confirmationDiffers NOTIFY codeDraftChanged)
    Q_PROPERTY(QString step2FileName READ step2FileName NOTIFY step2URLChanged)
    Q_PROPERTY(QString step2FolderPath READ step2FolderPath NOTIFY step2URLChanged)
    // The avatar: a preset's image or the photo; empty for the placeholder.
    Q_PROPERTY(QString avatarSource READ avatarSource NOTIFY pictureChanged)
    Q_PROPERTY(bool hasProfilePicture READ hasProfilePicture NOTIFY pictureChanged)
    // The preset tiles as maps: name, resourceName, source, selected.
    Q_PROPERTY(QVariantList presetTiles READ presetTiles NOTIFY pictureChanged)

public:
    explicit OnboardingState(QObject *parent = nullptr);

    // The store of the session being created.
    void setStore(AppDataStore *store);
    AppDataStore *store() const;

    // Every draft back to its start: one empty question, the default modules.
    void resetWizardDrafts();

    const QList<SecurityQADraft> &securityQAs() const { return m_securityQAs; }
    void setSecurityQAs(const QList<SecurityQADraft> &drafts);
    const QList<LaunchModuleCard> &modules() const { return m_modules; }
    void setModules(const QList<LaunchModuleCard> &modules);
    QVariantList moduleCards() const;
    QStringList moduleIDs() const;
    bool canSaveModules() const;
    QVariantList questionDrafts() const;
    int questionCount() const { return int(m_securityQAs.size()); }
    bool canAddQuestion() const;
    bool canRemoveQuestion() const;
    static QStringList predefinedQuestions();
    static QString customQuestionMarker();
    bool canContinueIdentity() const;
    bool canSubmitCode() const;
    bool confirmationDiffers() const;
    QString step2FileName() const;
    QString step2FolderPath() const;
    QString avatarSource() const;
    bool hasProfilePicture() const;
    QVariantList presetTiles() const;
    const QImage &profilePhotoImage() const { return m_profilePhotoImage; }

    // Navigation ---------------------------------------------------------------------------
    // To another page: forward or back, step 1 to 7 or the final screen (8).
    Q_INVOKABLE void goToOnboardingStep(bool forward, int step);
    // Escape on a step: the first step goes back to the session picker at
    // once; the others ask first, since the session is under way.
    Q_INVOKABLE void requestLeave(int step);
    // "Quitter quand même" of that card.
    Q_INVOKABLE void confirmLeave();

    // Step 1: appearance ---------------------------------------------------------------------
    // "Sombre" or "Clair".
    Q_INVOKABLE void selectAppearance(const QString &mode);
    Q_INVOKABLE void confirmAppearance();

    // Step 2: identity --------------------------------------------------------------------------
    Q_INVOKABLE void submitSessionName();
    Q_INVOKABLE void chooseProfilePhotoFromFiles();
    // A file of the panel or of a drop; a file that is not a picture changes nothing.
    Q_INVOKABLE bool pickProfilePhoto(const QUrl &url);
    // A drop: the first URL, else the picture's own bytes.
    Q_INVOKABLE bool dropProfileImage(const QList<QUrl> &urls, const QByteArray &imageData);
    void applyPickedImage(const QImage &image);
    Q_INVOKABLE void selectPresetImage(const QString &resourceName);
    Q_INVOKABLE void removeProfileImage();

    // Step 3: place of the session file --------------------------------------------------------
    Q_INVOKABLE void chooseDatabaseLocation();
    // The panel's answer: refused when its volume lacks space.
    void acceptDatabaseLocation(const QUrl &url);
    Q_INVOKABLE void confirmDatabaseLocation();

    // Step 4: session code ----------------------------------------------------------------------
    Q_INVOKABLE void saveAccessCode();

    // Step 5: security questions -----------------------------------------------------------------
    Q_INVOKABLE void addSecurityQuestionDraft();
    Q_INVOKABLE void removeSecurityQuestionDraft(int position);
    Q_INVOKABLE void setQuestionSelection(int position, const QString &selection);
    Q_INVOKABLE void setQuestionCustomText(int position, const QString &text);
    Q_INVOKABLE void setQuestionAnswer(int position, const QString &answer);
    Q_INVOKABLE void saveSecurityQuestions();

    // Step 6: modules ---------------------------------------------------------------------------------
    Q_INVOKABLE void toggleModule(int position);
    Q_INVOKABLE void saveModules();

    // Step 7: company -----------------------------------------------------------------------------------
    Q_INVOKABLE void chooseCompanyLogo();
    void acceptCompanyLogo(const QUrl &url);
    Q_INVOKABLE void removeCompanyLogo();
    Q_INVOKABLE void saveCompanyInfo();

    // Final screen --------------------------------------------------------------------------------------
    // Stores the name and picture, saves, records the session among the recent
    // ones, then asks the launch screen to hand it over (finished).
    Q_INVOKABLE void finishOnboarding();
    // The session file the final screen records: the one chosen at step 3,
    // else the data folder's.
    QUrl sessionFileURL() const;

Q_SIGNALS:
    void modulesChanged();
    void securityQAsChanged();
    void questionCountChanged();
    void codeDraftChanged();
    void pictureChanged();
    // The launch screen shows that page.
    void stepRequested(bool forward, int step);
    // The launch screen goes back to the session picker.
    void leaveRequested();
    // The session is created and saved: the launch screen hands it over.
    void finished();

private:
    void setProfilePhotoImage(const QImage &image);
    // A step's save, through the writer: the wizard goes on at once.
    void saveSession();

    QPointer<AppDataStore> m_store;
    QList<SecurityQADraft> m_securityQAs;
    QList<LaunchModuleCard> m_modules;
    QImage m_profilePhotoImage;
    QString m_profilePhotoSource;
};
