#include "notifications/change_handlers.h"

#include "store/app_data_store.h"

namespace {

int indexOf(ChangeHandlers::Step step)
{
    for (int i = 0; i < int(ChangeHandlers::order.size()); ++i) {
        if (ChangeHandlers::order.at(i) == step)
            return i;
    }
    return 0;
}

} // namespace

ChangeHandlers::ChangeHandlers(AppDataStore *store, QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ChangeHandlers::runPending);

    // Which steps each list calls for. The client list changes nothing but
    // the counters; the stock nothing but the notifications; the purchases
    // nothing but the calendar entries (no copy is scheduled for them).
    const Steps datedRecords = RefreshNotifications | RebuildCalendarCache | ScheduleCalendarAutoSync;
    const auto watch = [this, store](auto signal, Steps steps) {
        connect(store, signal, this, [this, steps] { request(steps); });
    };
    watch(&AppDataStore::documentsChanged, datedRecords | RebuildClientStats);
    watch(&AppDataStore::projectsChanged, datedRecords | RebuildClientStats);
    watch(&AppDataStore::recurringPurchasesChanged, datedRecords);
    watch(&AppDataStore::urssafDeclarationsChanged, datedRecords);
    watch(&AppDataStore::customCalendarEventsChanged, datedRecords);
    watch(&AppDataStore::accountingPurchasesChanged, Steps(RebuildCalendarCache));
    // Names and colours the calendar entries show: a renamed status or a
    // recoloured personal tag shows at once.
    watch(&AppDataStore::customCalendarTagsChanged, Steps(RebuildCalendarCache));
    watch(&AppDataStore::quoteStatusesChanged, Steps(RebuildCalendarCache));
    watch(&AppDataStore::invoiceStatusesChanged, Steps(RebuildCalendarCache));
    watch(&AppDataStore::stockItemsChanged, Steps(RefreshNotifications));
    watch(&AppDataStore::clientsChanged, Steps(RebuildClientStats));
}

void ChangeHandlers::setStep(Step step, std::function<void()> work)
{
    m_work[size_t(indexOf(step))] = std::move(work);
}

void ChangeHandlers::setActive(bool active)
{
    m_active = active;
    if (!active) {
        m_pending = {};
        m_timer.stop();
    }
}

void ChangeHandlers::rootAppeared()
{
    // At the next turn: the layout that appeared is still being built.
    m_active = true;
    request(allSteps);
}

void ChangeHandlers::setHeld(bool held)
{
    if (m_held == held)
        return;
    m_held = held;
    if (held)
        m_timer.stop();
    else if (m_pending && !m_timer.isActive())
        m_timer.start();
}

void ChangeHandlers::request(Steps steps)
{
    if (!m_active)
        return;
    m_pending |= steps;
    if (!m_held && !m_timer.isActive())
        m_timer.start();
}

void ChangeHandlers::runPending()
{
    m_timer.stop();
    if (m_held)
        return;
    // One step a turn: over a large session each takes tens of
    // milliseconds, and the window draws between them.
    for (size_t i = 0; i < order.size(); ++i) {
        if (!m_pending.testFlag(order.at(i)))
            continue;
        m_pending.setFlag(order.at(i), false);
        if (m_pending)
            m_timer.start();
        if (m_work.at(i))
            m_work.at(i)();
        return;
    }
}
