/*
 * Runs the guided tour from five properties: invitation, active flag, end card, current section
 * and step history. Starting picks a section and arms a timer; each advance records the section in
 * the store's preferences, saves, then moves to the section that Tutorial::nextSection returns or
 * raises the end card when there is none. Sidebar selections come back in through
 * followSelectedSection. The bubble getters keep no text of their own: they read the current
 * section again each time, and bubbleChanged tells QML to ask.
 */
#include "help_state.h"

#include "help/tutorial_steps.h"
#include "mainwindow/section_services.h"
#include "store/app_data_store.h"

#include <QTimer>

HelpState::HelpState(AppDataStore *store, SectionServices *services, std::function<QStringList()> enabledMenuKeys,
                     QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_services(services)
    , m_enabledMenuKeys(std::move(enabledMenuKeys))
{
    // The bubble getters are computed from the section and the history, so a change of either must
    // be passed on here or QML keeps the old texts and back button.
    connect(this, &HelpState::tutorialCurrentSectionChanged, this, &HelpState::bubbleChanged);
    connect(this, &HelpState::tutorialStepHistoryChanged, this, &HelpState::bubbleChanged);
    connect(m_services, &SectionServices::selectedMenuKeyChanged, this, &HelpState::followSelectedSection);
    // Another session opened: nothing of this tour carries over into it.
    connect(m_services, &SectionServices::sessionFieldsReset, this, &HelpState::resetTour);
    // A repeating timer would fire again every 250 ms and bring the layer back after the user
    // skipped the tour.
    m_activation.setSingleShot(true);
    m_activation.setInterval(tourLayerDelayMs);
    connect(&m_activation, &QTimer::timeout, this, [this] { setTutorialIsActive(true); });
    // A module switched on or off changes the count of the bubble.
    connect(m_store, &AppDataStore::preferencesChanged, this, &HelpState::bubbleChanged);
}

QStringList HelpState::completedSections() const
{
    return m_store->preferences().tutorialCompletedSections;
}

void HelpState::save()
{
    m_services->saveInBackground();
}

void HelpState::showTutorialIntroIfNeeded()
{
    const AppPreferences &preferences = m_store->preferences();
    if (preferences.tutorialShouldShowIntro && !preferences.tutorialNeverShow)
        setShowTutorialIntroPopup(true);
}

void HelpState::startTutorial()
{
    setShowTutorialIntroPopup(false);
    setTutorialShowEnd(false);
    m_store->editPreferences([](AppPreferences &preferences) { preferences.tutorialShouldShowIntro = false; });
    setTutorialStepHistory({});
    // Resumes where the user left off: with dashboard and clients completed and projects enabled,
    // the tour opens on projects. When nothing is pending it falls back to the dashboard.
    setTutorialCurrentSection(Tutorial::firstPendingSection(completedSections(), m_enabledMenuKeys())
                                  .value_or(QStringLiteral("dashboard")));
    save();
    m_activation.start();
}

void HelpState::resetTour()
{
    // A start still waiting for its delay would otherwise activate the tour after the reset, in
    // the newly opened session.
    m_activation.stop();
    setShowTutorialIntroPopup(false);
    setTutorialIsActive(false);
    setTutorialShowEnd(false);
    setTutorialStepHistory({});
    setTutorialCurrentSection(QStringLiteral("dashboard"));
}

void HelpState::postponeTutorial()
{
    // No preference changes, so the next call of showTutorialIntroIfNeeded can show the invitation
    // again.
    setShowTutorialIntroPopup(false);
}

void HelpState::disableTutorialIntro()
{
    setShowTutorialIntroPopup(false);
    m_store->editPreferences([](AppPreferences &preferences) {
        preferences.tutorialNeverShow = true;
        preferences.tutorialShouldShowIntro = false;
    });
    save();
}

void HelpState::advanceTutorial()
{
    // A key press or a click that arrives once the tour has ended (or the
    // session changed) writes nothing.
    if (!m_tutorialIsActive || m_tutorialShowEnd)
        return;
    const QString current = m_tutorialCurrentSection;
    // Stepping back and advancing again passes through a completed section; the test keeps the
    // stored list free of duplicates.
    if (!completedSections().contains(current))
        m_store->editPreferences([&](AppPreferences &preferences) { preferences.tutorialCompletedSections << current; });
    save();
    // The completed list is read again after the edit. The search only goes forward, so a section
    // passed over earlier stays pending for the next start.
    const auto next = Tutorial::nextSection(current, completedSections(), m_enabledMenuKeys());
    if (next) {
        setTutorialStepHistory(m_tutorialStepHistory + QStringList{current});
        showTutorialSection(*next);
    } else {
        setTutorialShowEnd(true);
    }
}

void HelpState::stepBackInTutorial()
{
    if (!m_tutorialIsActive || m_tutorialStepHistory.isEmpty())
        return;
    // The completed list stays as it is. From projects with history dashboard, clients, this shows
    // clients and leaves dashboard in the history.
    QStringList history = m_tutorialStepHistory;
    const QString previous = history.takeLast();
    setTutorialStepHistory(history);
    showTutorialSection(previous);
}

void HelpState::showTutorialSection(const QString &key)
{
    // Set before the menu selection, so that followSelectedSection, called by the selection
    // signal, finds the tour already on this section.
    setTutorialCurrentSection(key);
    // The settings step stays over the section on screen.
    if (key != QLatin1String("settings"))
        m_services->setSelectedMenuKey(key);
}

void HelpState::skipTutorial()
{
    // The current section is not marked completed, so a later start can resume on it.
    if (!m_tutorialIsActive && !m_tutorialShowEnd)
        return;
    setTutorialIsActive(false);
    setTutorialShowEnd(false);
    m_store->editPreferences([](AppPreferences &preferences) { preferences.tutorialShouldShowIntro = false; });
    save();
}

void HelpState::dismissTutorialEnd()
{
    if (!m_tutorialShowEnd)
        return;
    setTutorialShowEnd(false);
    // advanceTutorial leaves the tour active under the end card, so closing the card has to clear
    // both flags.
    setTutorialIsActive(false);
    m_store->editPreferences([](AppPreferences &preferences) { preferences.tutorialShouldShowIntro = false; });
    save();
}

void HelpState::followSelectedSection()
{
    if (!m_tutorialIsActive)
        return;
    const QString key = m_services->selectedMenuKey();
    // Completed sections and menu keys without a step leave the bubble where it is. A followed
    // selection adds nothing to the history.
    if (completedSections().contains(key) || !Tutorial::stepForSection(key))
        return;
    setTutorialCurrentSection(key);
}

// Bubble -------------------------------------------------------------------------------

bool HelpState::hasCurrentStep() const
{
    return Tutorial::stepForSection(m_tutorialCurrentSection).has_value();
}

QString HelpState::stepTitle() const
{
    const auto step = Tutorial::stepForSection(m_tutorialCurrentSection);
    return step ? step->title : QString();
}

QString HelpState::stepIcon() const
{
    const auto step = Tutorial::stepForSection(m_tutorialCurrentSection);
    return step ? step->icon : QString();
}

QString HelpState::stepBody() const
{
    const auto step = Tutorial::stepForSection(m_tutorialCurrentSection);
    return step ? step->body : QString();
}

QString HelpState::stepBubbleEdge() const
{
    const auto step = Tutorial::stepForSection(m_tutorialCurrentSection);
    // A section without a step takes the centre. With no default label, the compiler can warn when
    // an edge is added but not handled.
    switch (step ? step->bubbleEdge : TutorialBubbleEdge::center) {
    case TutorialBubbleEdge::center: return QStringLiteral("center");
    case TutorialBubbleEdge::leading: return QStringLiteral("leading");
    case TutorialBubbleEdge::trailing: return QStringLiteral("trailing");
    case TutorialBubbleEdge::top: return QStringLiteral("top");
    case TutorialBubbleEdge::bottom: return QStringLiteral("bottom");
    }
    return QStringLiteral("center");
}

int HelpState::stepIndex() const
{
    return Tutorial::stepIndex(m_tutorialCurrentSection, m_enabledMenuKeys());
}

int HelpState::totalSteps() const
{
    return int(Tutorial::visibleSteps(m_enabledMenuKeys()).size());
}

QString HelpState::stepCounterText() const
{
    // stepIndex counts from 0, hence the 1 added. With dashboard and clients enabled, settings
    // makes three steps, and clients reads "Étape 2 sur 3".
    return QStringLiteral("Étape %1 sur %2").arg(stepIndex() + 1).arg(totalSteps());
}
