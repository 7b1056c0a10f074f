#pragma once

// State of the guided tour: the invitation shown after entering a session,
// and the tour's progress through the sections.

#include "platform/property.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class AppDataStore;
class SectionServices;

class HelpState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the main view.")

    VZ_PROPERTY(bool, showTutorialIntroPopup, setShowTutorialIntroPopup, false)
    VZ_PROPERTY(bool, tutorialIsActive, setTutorialIsActive, false)
    VZ_PROPERTY(bool, tutorialShowEnd, setTutorialShowEnd, false)
    VZ_PROPERTY(QString, tutorialCurrentSection, setTutorialCurrentSection, QStringLiteral("dashboard"))
    VZ_PROPERTY(QStringList, tutorialStepHistory, setTutorialStepHistory)

public:
    HelpState(AppDataStore *store, SectionServices *services, QObject *parent = nullptr);

    // The invitation shows when the session asks for it and the user has not
    // turned it away for good.
    Q_INVOKABLE void showTutorialIntroIfNeeded();

private:
    AppDataStore *m_store;
    SectionServices *m_services;
};
