#pragma once

// What the state objects of the window ask of the main view, so that none of
// them holds the main view itself. Sections get SectionServices; the chrome of
// the window (shell, navigation) gets the wider WindowServices. The main view
// gives the real ones; tests give a fake (tests/support/fake_section_services.h).

#include "section/record_selection.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class ActionFeedback;
class AppAlertConfig;
class SheetsState;

class SectionServices : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Saving ---------------------------------------------------------------------------
    // Saves on the background pool while the saving capsule shows; the caller
    // is held only for the snapshot. On success `onSaved` runs; on failure the
    // error is shown ("Enregistrement impossible" with the error), then
    // `onFailed` runs with it, so that a flow can keep its sheet open or take
    // a creation out again. Neither runs inside this call.
    virtual void saveInBackground(std::function<void()> onSaved = {},
                                  std::function<void(const QString &)> onFailed = {}) = 0;
    // A save of what the application changed of its own accord, which no one
    // waits on: as a session is entered, it waits until the entry has played.
    // A failure is shown as any save's.
    virtual void saveOwnChangeInBackground() { saveInBackground(); }

    // Telling the user -------------------------------------------------------------------
    // A message with one "OK" button ("Enregistré", "Suppression impossible"…).
    virtual void showFeedback(const ActionFeedback &feedback) = 0;
    // An alert card over the window; the services take the configuration over.
    virtual void presentAlert(AppAlertConfig *config) = 0;

    // The window -----------------------------------------------------------------------
    // The menu key of the section on screen.
    virtual QString selectedMenuKey() const = 0;
    virtual void setSelectedMenuKey(const QString &key) = 0;
    // The stored text of the session's appearance: "Sombre" or "Clair".
    virtual QString appearanceMode() const = 0;
    // The window takes that appearance ("Sombre" or "Clair").
    virtual void setAppearanceMode(const QString &mode) = 0;
    // A record was opened from a card of a page's list: outside full screen
    // the sidebar closes to leave its detail panel room.
    virtual void recordOpenedFromList() {}

    // The modal layer: the chain of sheets (editors, settings sheets), the
    // popups of linked records, record deletion and editor completions.
    virtual SheetsState *sheets() const = 0;

Q_SIGNALS:
    void selectedMenuKeyChanged();
    void appearanceModeChanged();
    // The session on screen was left or replaced: each state object empties
    // the fields it keeps for the session (drafts, typed codes, tabs).
    void sessionFieldsReset();
    // The main layout came on screen: derived records are brought up to date.
    void rootAppeared();
    // The user entered the session on screen (past the launch screen or the
    // lock): what this machine keeps for the session is looked up again.
    void sessionEntered();
};

// What the chrome of the window asks besides: the selections of every
// section, the window's flags and the session actions of its menus.
class WindowServices : public SectionServices
{
    Q_OBJECT

public:
    using SectionServices::SectionServices;

    // Selects no record in the sections of those kinds.
    virtual void clearSelections(RecordSelections which = allRecordSelections) = 0;
    // Every selection cleared, the dashboard shown, then sessionFieldsReset.
    virtual void resetNavigationAndFields() = 0;

    virtual bool isWindowFullScreen() const = 0;
    virtual void setIsSwitchingSection(bool switching) = 0;
    virtual void setDidAnimateEntry(bool animated) = 0;
    virtual void setSessionIsConnected(bool connected) = 0;
    // The launch screen, shown next, comes in on its session picker.
    virtual void prepareSessionPicker() = 0;
    // The launch screen comes over the window.
    virtual void showLaunchOverlay() = 0;

    // The session menu: another recent session, a new session, log-out.
    virtual void askToSwitchToRecent(const QString &urlString) = 0;
    virtual void startNewSessionFromMenu() = 0;
    virtual void requestLogout() = 0;
};
