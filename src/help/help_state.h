#pragma once

// State of the guided tour: the invitation shown after entering a session,
// the tour's progress through the sections, and what its bubble shows.

#include "platform/property.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AppDataStore;
class SectionServices;

class HelpState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the main view.")

    VZ_READONLY_PROPERTY(bool, showTutorialIntroPopup, setShowTutorialIntroPopup, false)
    VZ_READONLY_PROPERTY(bool, tutorialIsActive, setTutorialIsActive, false)
    VZ_READONLY_PROPERTY(bool, tutorialShowEnd, setTutorialShowEnd, false)
    VZ_READONLY_PROPERTY(QString, tutorialCurrentSection, setTutorialCurrentSection, QStringLiteral("dashboard"))
    VZ_READONLY_PROPERTY(QStringList, tutorialStepHistory, setTutorialStepHistory)

    // What the bubble of the current step shows.
    Q_PROPERTY(bool hasCurrentStep READ hasCurrentStep NOTIFY bubbleChanged)
    Q_PROPERTY(QString stepTitle READ stepTitle NOTIFY bubbleChanged)
    Q_PROPERTY(QString stepIcon READ stepIcon NOTIFY bubbleChanged)
    Q_PROPERTY(QString stepBody READ stepBody NOTIFY bubbleChanged)
    // "center", "leading", "trailing", "top" or "bottom".
    Q_PROPERTY(QString stepBubbleEdge READ stepBubbleEdge NOTIFY bubbleChanged)
    Q_PROPERTY(int stepIndex READ stepIndex NOTIFY bubbleChanged)
    Q_PROPERTY(int totalSteps READ totalSteps NOTIFY bubbleChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY bubbleChanged)
    Q_PROPERTY(bool isLastStep READ isLastStep NOTIFY bubbleChanged)
    Q_PROPERTY(QString stepCounterText READ stepCounterText NOTIFY bubbleChanged)

public:
    static constexpr int tourLayerDelayMs = 250;

    // `enabledMenuKeys` gives the keys of the enabled sidebar items.
    HelpState(AppDataStore *store, SectionServices *services, std::function<QStringList()> enabledMenuKeys,
              QObject *parent = nullptr);

    // The invitation shows when the session asks for it and the user has not
    // turned it away for good.
    Q_INVOKABLE void showTutorialIntroIfNeeded();

    Q_INVOKABLE void startTutorial();
    Q_INVOKABLE void postponeTutorial();
    Q_INVOKABLE void disableTutorialIntro();
    Q_INVOKABLE void advanceTutorial();
    Q_INVOKABLE void stepBackInTutorial();
    Q_INVOKABLE void skipTutorial();
    Q_INVOKABLE void dismissTutorialEnd();
    void showTutorialSection(const QString &key);

    bool hasCurrentStep() const;
    QString stepTitle() const;
    QString stepIcon() const;
    QString stepBody() const;
    QString stepBubbleEdge() const;
    int stepIndex() const;
    int totalSteps() const;
    bool canGoBack() const { return !m_tutorialStepHistory.isEmpty(); }
    bool isLastStep() const { return stepIndex() == totalSteps() - 1; }
    QString stepCounterText() const;

Q_SIGNALS:
    void bubbleChanged();

private:
    void followSelectedSection();
    // Back to no tour: no invitation, no bubble, no end card, no step waiting to show.
    void resetTour();
    QStringList completedSections() const;
    void save();

    AppDataStore *m_store;
    SectionServices *m_services;
    std::function<QStringList()> m_enabledMenuKeys;
    // Shows the tour's layer a moment after the start.
    QTimer m_activation{this};
};
