#pragma once

// The drafts of the session-creation wizard: appearance, picture, name,
// file, code and its security questions, company and modules. The launch
// screen keeps one (launchState.onboarding) and empties it for each new session.

#include "app/launch_modules.h"
#include "platform/property.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The wizard's draft of one security question.
struct SecurityQADraft
{
    QUuid id;
    QString selection;
    QString customText;
    QString answer;

    bool operator==(const SecurityQADraft &) const = default;
};

class OnboardingState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the launch screen.")

    // The stored text of the appearance chosen: "Sombre" or "Clair".
    VZ_PROPERTY(QString, selectedAppearance, setSelectedAppearance, QStringLiteral("Sombre"))
    // Empty: none.
    VZ_PROPERTY(QByteArray, profilePhotoData, setProfilePhotoData)
    VZ_PROPERTY(QString, selectedPresetImageName, setSelectedPresetImageName)
    VZ_PROPERTY(QString, sessionNameInput, setSessionNameInput)
    VZ_PROPERTY(QUrl, step2URL, setStep2URL)
    VZ_PROPERTY(QString, step2Error, setStep2Error)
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
    // The modules as maps: id, displayName, icon, iconColor, isEnabled.
    Q_PROPERTY(QVariantList moduleCards READ moduleCards NOTIFY modulesChanged)


public:
    explicit OnboardingState(QObject *parent = nullptr);

    // Every draft back to its start: one empty question, the default modules.
    void resetWizardDrafts();

    const QList<SecurityQADraft> &securityQAs() const { return m_securityQAs; }
    void setSecurityQAs(const QList<SecurityQADraft> &drafts);
    const QList<LaunchModuleCard> &modules() const { return m_modules; }
    void setModules(const QList<LaunchModuleCard> &modules);
    QVariantList moduleCards() const;

Q_SIGNALS:
    void modulesChanged();
    void securityQAsChanged();

private:
    QList<SecurityQADraft> m_securityQAs;
    QList<LaunchModuleCard> m_modules;
};
