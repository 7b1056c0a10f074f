#include "onboarding_state.h"

OnboardingState::OnboardingState(QObject *parent)
    : QObject(parent)
    , m_modules(LaunchModules::defaultModuleCards())
{
    resetWizardDrafts();
}

void OnboardingState::resetWizardDrafts()
{
    setProfilePhotoData(QByteArray());
    setSelectedPresetImageName(QString());
    setSessionNameInput(QString());
    setStep2URL(QUrl());
    setStep2Error(QString());
    setCode(QString());
    setCodeConfirm(QString());
    setCodeError(QString());
    setSecurityQAs({SecurityQADraft{QUuid::createUuid(), QString(), QString(), QString()}});
    setSecurityQAsError(QString());
    setModules(LaunchModules::defaultModuleCards());
}

void OnboardingState::setSecurityQAs(const QList<SecurityQADraft> &drafts)
{
    if (m_securityQAs == drafts)
        return;
    m_securityQAs = drafts;
    Q_EMIT securityQAsChanged();
}

void OnboardingState::setModules(const QList<LaunchModuleCard> &modules)
{
    if (m_modules == modules)
        return;
    m_modules = modules;
    Q_EMIT modulesChanged();
}

QVariantList OnboardingState::moduleCards() const
{
    QVariantList cards;
    for (const LaunchModuleCard &card : m_modules) {
        cards.append(QVariantMap{{QStringLiteral("id"), card.id},
                                 {QStringLiteral("displayName"), card.displayName},
                                 {QStringLiteral("icon"), card.icon},
                                 {QStringLiteral("iconColor"), card.iconColor},
                                 {QStringLiteral("isEnabled"), card.isEnabled}});
    }
    return cards;
}
