#pragma once

// What the main window derives from the store's lists (notifications with
// their toasts and desktop notifications, calendar entries, the copy into the
// system calendar, the per-client counters) is brought up to date here, in
// one fixed order, after each change of the lists it reads and when the main
// layout comes on screen. Changes made in one turn of the event loop (a whole
// session applied, an edit touching several lists) run each step once, from
// the next turn on, one step a turn.
//
//   handlers.setStep(ChangeHandlers::RebuildCalendarCache, [calendar] { calendar->rebuildCalendarCache(); });

#include <QFlags>
#include <QList>
#include <QObject>
#include <QTimer>

#include <array>
#include <functional>

class AppDataStore;

class ChangeHandlers : public QObject
{
    Q_OBJECT

public:
    // In the order they run.
    enum Step {
        // Notification items, then their toasts, then their desktop notifications.
        RefreshNotifications = 0x1,
        RebuildCalendarCache = 0x2,
        // Starts the debounced copy of the calendar entries into the system calendar.
        ScheduleCalendarAutoSync = 0x4,
        RebuildClientStats = 0x8,
    };
    Q_DECLARE_FLAGS(Steps, Step)
    static constexpr std::array<Step, 4> order{RefreshNotifications, RebuildCalendarCache, ScheduleCalendarAutoSync,
                                               RebuildClientStats};
    static constexpr Steps allSteps = Steps(0xf);

    explicit ChangeHandlers(AppDataStore *store, QObject *parent = nullptr);

    // The work of a step (none: nothing).
    void setStep(Step step, std::function<void()> work);

    // The steps run only while the main layout is on screen; they run all
    // when it comes (rootAppeared), so nothing is owed from before.
    void setActive(bool active);
    bool isActive() const { return m_active; }
    // The main layout came on screen: every step, at the next turn.
    void rootAppeared();

    // While an edit the file may not take is being written, nothing is
    // derived from it (no toast, no notification state, no calendar copy):
    // the steps asked meanwhile run once it is released, on what the store
    // then holds.
    void setHeld(bool held);
    bool isHeld() const { return m_held; }

    // Asks for steps at the next turn of the event loop.
    void request(Steps steps);
    // Runs the first of the steps asked for; the others follow, a turn each.
    void runPending();
    Steps pending() const { return m_pending; }

private:
    std::array<std::function<void()>, 4> m_work;
    Steps m_pending;
    bool m_active = false;
    bool m_held = false;
    QTimer m_timer{this};
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ChangeHandlers::Steps)
