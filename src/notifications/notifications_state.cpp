#include "notifications/notifications_state.h"

#include "contributions/declaration_reminders.h"
#include "documents/section/documents_state.h"
#include "model/record_ids.h"
#include "notifications/system_notifications.h"
#include "projects/projects_state.h"
#include "section/section_services.h"
#include "section/section_state.h"
#include "stock/stock_state.h"
#include "platform/background.h"
#include "platform/pool.h"
#include "store/app_data_store.h"
#include "store/session_files.h"

#include <QGuiApplication>
#include <QPointer>
#include <QThreadPool>
#include <QWindow>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif


namespace {

QColor tintOf(NotificationSeverity severity)
{
    switch (severity) {
    case NotificationSeverity::info: return QColor::fromRgbF(0.3f, 0.55f, 1.0f);
    case NotificationSeverity::warning: return QColor::fromRgbF(0.95f, 0.62f, 0.2f);
    case NotificationSeverity::critical: return QColor::fromRgbF(0.95f, 0.3f, 0.3f);
    }
    return {};
}

} // namespace

// Rows --------------------------------------------------------------------------------------------

int NotificationRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant NotificationRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size() || role != RowRole)
        return QVariant();
    return QVariant::fromValue(row(index.row()));
}

QHash<int, QByteArray> NotificationRowModel::roleNames() const
{
    return {{RowRole, "notification"}};
}

NotificationRowValue NotificationRowModel::row(qsizetype index) const
{
    const NotificationItem &item = m_items.at(index);
    QString dayText;
    if (item.date) {
        const QDate day = m_clock.localDay(*item.date);
        const qint64 distance = m_today.daysTo(day);
        const auto known = m_dayTexts.constFind(distance);
        dayText = known != m_dayTexts.cend()
                      ? *known
                      : *m_dayTexts.insert(distance, NotificationItems::relativeDayText(day, m_today));
    }
    return NotificationRowValue{item.id,
                                item.title,
                                item.message,
                                item.systemIcon,
                                rawValue(item.severity),
                                tintOf(item.severity),
                                dayText};
}

QList<NotificationRowValue> NotificationRowModel::rows() const
{
    QList<NotificationRowValue> rows;
    rows.reserve(m_items.size());
    for (qsizetype i = 0; i < m_items.size(); ++i)
        rows.append(row(i));
    return rows;
}

void NotificationRowModel::changed(qsizetype first, qsizetype last)
{
    Q_EMIT dataChanged(index(int(first)), index(int(last)), {RowRole});
}

NotificationItemsChange NotificationItemsChange::between(const QList<NotificationItem> &before,
                                                        const QList<NotificationItem> &after)
{
    NotificationItemsChange change;
    change.before = before;
    const qsizetype countBefore = before.size();
    const qsizetype count = after.size();
    if (before.constData() == after.constData() && countBefore == count) {
        change.head = count;
        return change;
    }
    while (change.head < countBefore && change.head < count
           && before.at(change.head).id == after.at(change.head).id) {
        if (!(before.at(change.head) == after.at(change.head)))
            change.edited.append(change.head);
        ++change.head;
    }
    while (change.tail < countBefore - change.head && change.tail < count - change.head
           && before.at(countBefore - 1 - change.tail).id == after.at(count - 1 - change.tail).id) {
        if (!(before.at(countBefore - 1 - change.tail) == after.at(count - 1 - change.tail)))
            change.edited.append(count - 1 - change.tail);
        ++change.tail;
    }
    change.oneBlock = change.head + change.tail == countBefore || change.head + change.tail == count;
    return change;
}

bool NotificationItemsChange::isFrom(const QList<NotificationItem> &items) const
{
    return before.constData() == items.constData() && before.size() == items.size();
}

void NotificationRowModel::setItems(const QList<NotificationItem> &items, const QDate &today,
                                    const CalendarClock &clock, const NotificationItemsChange *known)
{
    // Another day or zone words every day again.
    const bool reworded = today != m_today || clock.zone() != m_clock.zone();
    m_today = today;
    m_clock = clock;
    if (reworded)
        m_dayTexts.clear();
    const qsizetype countBefore = m_items.size();
    const qsizetype count = items.size();
    // What the list was is freed on the pool once nobody reads it: a session
    // may hold tens of thousands of items.
    const auto replace = [this, &items] {
        if (m_items.constData() == items.constData() && m_items.size() == items.size())
            return;
        QList<NotificationItem> old = std::exchange(m_items, items);
        if (old.size() > 1000)
            Background::release(std::move(old));
    };
    const auto finish = [&](const QList<qsizetype> &edited) {
        replace();
        if (reworded && count > 0) {
            changed(0, count - 1);
        } else if (!reworded) {
            for (const qsizetype i : edited)
                changed(i, i);
        }
        if (count != countBefore)
            Q_EMIT countChanged();
    };
    // The rows that keep their places at both ends; between them, most often
    // one block gone or come (an item of thousands read or added): that block
    // is removed or inserted at once. Worked out on the pool over many items.
    const NotificationItemsChange change =
        known && known->isFrom(m_items) ? *known : NotificationItemsChange::between(m_items, items);
    if (change.oneBlock) {
        // The rows kept at both ends are the new list's, shared: those whose
        // item changed are said so once the block is in or out.
        if (countBefore > count) {
            beginRemoveRows({}, int(change.head), int(change.head + countBefore - count - 1));
            replace();
            endRemoveRows();
        } else if (count > countBefore) {
            beginInsertRows({}, int(change.head), int(change.head + count - countBefore - 1));
            replace();
            endInsertRows();
        }
        finish(change.edited);
        return;
    }
    QSet<QString> wanted;
    wanted.reserve(count);
    for (const NotificationItem &item : items)
        wanted.insert(item.id);
    // The rows gone, a run of neighbours at a time.
    for (qsizetype last = m_items.size() - 1; last >= 0;) {
        if (wanted.contains(m_items.at(last).id)) {
            --last;
            continue;
        }
        qsizetype first = last;
        while (first > 0 && !wanted.contains(m_items.at(first - 1).id))
            --first;
        beginRemoveRows({}, int(first), int(last));
        m_items.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }
    // The rows kept are in the new order: the others go in where they belong.
    qsizetype kept = 0;
    for (const NotificationItem &item : items) {
        if (kept < m_items.size() && m_items.at(kept).id == item.id)
            ++kept;
    }
    if (kept != m_items.size()) {
        beginResetModel();
        replace();
        endResetModel();
        if (count != countBefore)
            Q_EMIT countChanged();
        return;
    }
    for (qsizetype i = 0; i < count;) {
        if (i < m_items.size() && m_items.at(i).id == items.at(i).id) {
            if (!reworded && !(m_items.at(i) == items.at(i))) {
                m_items[i] = items.at(i);
                changed(i, i);
            }
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < count && !(i < m_items.size() && m_items.at(i).id == items.at(end).id))
            ++end;
        beginInsertRows({}, int(i), int(end - 1));
        m_items.insert(i, end - i, NotificationItem());
        std::copy(items.cbegin() + i, items.cbegin() + end, m_items.begin() + i);
        endInsertRows();
        i = end;
    }
    finish({});
}

// State -------------------------------------------------------------------------------------------

namespace {

// A toast may leave that much before its time rather than have every stay
// of a large answer moved on the interface thread.
constexpr qint64 lateAnswerMs = 50;

// An answer about every item, dropped on the pool once this turn is over;
// what its build and itself leave free in the workers' arenas is then given
// back, rather than held by the process for good.
template<class T>
void releaseAnswer(const std::shared_ptr<T> &answer)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    std::shared_ptr<const void> held = answer;
    QTimer::singleShot(0, application, [held = std::move(held)]() mutable {
        QThreadPool::globalInstance()->start([held = std::move(held)]() mutable {
            held.reset();
#if defined(__GLIBC__)
            if (SessionFiles::worthGivingBack(qint64(mallinfo2().fordblks), false))
                malloc_trim(0);
#endif
        });
    });
}

} // namespace

NotificationsState::NotificationsState(AppDataStore *store, SectionServices *services,
                                       std::function<SectionState *(const QString &)> sections, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_services(services)
    , m_sections(std::move(sections))
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
    , m_centerItems(new NotificationRowModel(this))
    , m_toasts(new NotificationRowModel(this))
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(0);
    connect(&m_saveTimer, &QTimer::timeout, this, [this] { m_services->saveOwnChangeInBackground(); });
    m_recountTimer.setSingleShot(true);
    m_recountTimer.setInterval(0);
    connect(&m_recountTimer, &QTimer::timeout, this, &NotificationsState::refreshCenter);
    m_wakeTimer.setSingleShot(true);
    connect(&m_wakeTimer, &QTimer::timeout, this, &NotificationsState::refreshCenter);

    // The centre and the bell follow every list the items read; the toasts
    // only the change handlers of the main view.
    for (auto signal : {&AppDataStore::documentsChanged, &AppDataStore::quoteStatusesChanged,
                        &AppDataStore::invoiceStatusesChanged, &AppDataStore::projectsChanged,
                        &AppDataStore::urssafDeclarationsChanged, &AppDataStore::recurringPurchasesChanged,
                        &AppDataStore::stockItemsChanged, &AppDataStore::stockSettingsChanged,
                        &AppDataStore::customCalendarEventsChanged, &AppDataStore::notificationStatesChanged})
        connect(store, signal, this, &NotificationsState::scheduleRecount);
    connect(store, &AppDataStore::notificationStatesChanged, this, [this] { ++m_statesChanges; });
    connect(store, &AppDataStore::sessionIDChanged, this, &NotificationsState::sessionChanged);
    connect(&SystemNotifications::current(), &SystemNotifications::activated, this, [this](const QString &identifier) {
        // An item of the centre is one still there, without a build of every item.
        const auto isIt = [&](const NotificationItem &item) { return item.id == identifier; };
        const QList<NotificationItem> &shown = m_centerItems->items();
        if (std::none_of(shown.cbegin(), shown.cend(), isIt)) {
            const QList<NotificationItem> all =
                NotificationItems::buildAll(NotificationSources::of(*m_store), now(), m_clock);
            if (std::none_of(all.cbegin(), all.cend(), isIt))
                return;
        }
        performNotificationAction(identifier);
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible() && window->type() == Qt::Window
                && !window->flags().testFlag(Qt::FramelessWindowHint)) {
                window->raise();
                window->requestActivate();
                break;
            }
        }
    });
    m_dismissalClock.start();
    m_dismissalTimer.setSingleShot(true);
    connect(&m_dismissalTimer, &QTimer::timeout, this, &NotificationsState::dismissDueToasts);
    adoptSession();
    refreshCenter();
}

NotificationsState::~NotificationsState() = default;

void NotificationsState::setClock(std::function<QDateTime()> now, const CalendarClock &clock)
{
    m_now = std::move(now);
    m_clock = clock;
    refreshCenter();
}

QList<NotificationItem> NotificationsState::buildNotificationItems() const
{
    return NotificationItems::buildNotificationItems(NotificationSources::of(*m_store), now(), m_clock);
}

void NotificationsState::showCenter(const QList<NotificationItem> &items, const QDateTime &now,
                                    const NotificationItemsChange *known)
{
    m_recountTimer.stop();
    m_centerItems->setItems(items, m_clock.localDay(now), m_clock, known);
    setCount(int(items.size()));
    setListHeight(NotificationItems::listHeight(int(items.size())));
    // A snooze that ends or a new day changes the list without any change of the records.
    const qint64 wait = now.msecsTo(NotificationItems::nextVisibilityChange(m_store->notificationStates(), now, m_clock));
    m_wakeTimer.start(int(std::clamp<qint64>(wait + 50, 0, 60 * 60 * 1000)));
}

void NotificationsState::refreshCenter()
{
    // A build still on the pool is of lists older than these.
    ++m_centerGeneration;
    if (m_store->documents().size() >= backgroundRefreshDocuments) {
        // One build of every item on the pool at a time: a refresh on its way
        // shows the centre too, and the centre is built again after it when
        // it shows lists older than these.
        if (m_centerRunning || m_refreshRunning || m_refreshWaiting)
            m_centerAgain = true;
        else
            startBackgroundCenter();
        return;
    }
    const QDateTime at = now();
    showCenter(
        NotificationItems::buildNotificationItems(NotificationSources::of(*m_store), at, m_clock, &m_documentCache),
        at);
}

void NotificationsState::scheduleRecount()
{
    // An answer on its way is of the lists before this change.
    ++m_centerGeneration;
    m_recountTimer.start();
}

// Refresh -----------------------------------------------------------------------------------------

// The items, and those of them never toasted yet.
struct NotificationsState::FreshItems
{
    QList<NotificationItem> items;
    QList<NotificationItem> fresh;
    // The states with the fresh items marked toasted at `at`.
    NotificationStates states;
    // What the toasts become when none is shown yet: the toasted items with
    // the fresh ones, when each fresh one leaves if shown at `shownAt` (on
    // the dismissal clock).
    QSet<QString> toasted;
    QHash<QString, qint64> stays;
    qint64 shownAt = 0;
    // How the centre's list becomes `items`.
    NotificationItemsChange centre;
    // The items toasted before that are gone, sorted.
    QStringList gone;
};

NotificationsState::FreshItems NotificationsState::findFresh(QList<NotificationItem> items,
                                                             const NotificationStates &states,
                                                             const QSet<QString> &toasted, const QSet<QString> &queued,
                                                             const QDateTime &at, int stayMs, qint64 shownAt)
{
    FreshItems found;
    found.shownAt = shownAt;
    found.items = std::move(items);
    QList<qsizetype> fresh;
    for (qsizetype i = 0; i < found.items.size(); ++i) {
        const NotificationItem &item = found.items.at(i);
        const NotificationState state = states.value(item.id);
        if (state.firstToastedAt || state.toastDismissed || toasted.contains(item.id) || queued.contains(item.id))
            continue;
        fresh.append(i);
    }
    // Every item new (a session seen for the first time): the same list, shared.
    if (fresh.size() == found.items.size()) {
        found.fresh = found.items;
    } else {
        found.fresh.reserve(fresh.size());
        for (const qsizetype i : std::as_const(fresh))
            found.fresh.append(found.items.at(i));
    }
    if (!toasted.isEmpty()) {
        QSet<QString> current;
        current.reserve(found.items.size());
        for (const NotificationItem &item : std::as_const(found.items))
            current.insert(item.id);
        for (const QString &id : toasted) {
            if (!current.contains(id))
                found.gone.append(id);
        }
    }
    found.gone.sort();
    if (!found.fresh.isEmpty()) {
        found.states = states;
        found.toasted = toasted;
        found.stays.reserve(found.fresh.size());
        for (const NotificationItem &item : std::as_const(found.fresh)) {
            found.states[item.id].firstToastedAt = at;
            found.toasted.insert(item.id);
            found.stays.insert(item.id, shownAt + stayMs);
        }
    }
    return found;
}

void NotificationsState::setRefreshGate(std::function<bool()> mayApply, std::function<void()> askAgain)
{
    m_mayApply = std::move(mayApply);
    m_askAgain = std::move(askAgain);
}

QSet<QString> NotificationsState::queuedToastIDs() const
{
    QSet<QString> ids;
    for (const NotificationItem &item : m_toastQueue)
        ids.insert(item.id);
    return ids;
}

void NotificationsState::refreshNotifications()
{
    // A build still on the pool is of records older than these.
    ++m_refreshGeneration;
    if (m_store->documents().size() >= backgroundRefreshDocuments) {
        if (m_refreshRunning)
            m_refreshAgain = true;
        else if (m_centerRunning)
            m_refreshWaiting = true;
        else
            startBackgroundRefresh();
        return;
    }
    const QDateTime at = now();
    applyRefresh(at, findFresh(NotificationItems::buildNotificationItems(NotificationSources::of(*m_store), at, m_clock,
                                                                         &m_documentCache),
                               m_store->notificationStates(), m_alreadyToastedIDs, queuedToastIDs(), at,
                               m_dismissDelayMs, m_dismissalClock.elapsed()));
}

std::shared_ptr<const AppDatabase> NotificationsState::listsNow() const
{
    // The lists as they are now (shared, not copied) for a worker alone.
    auto lists = std::make_shared<AppDatabase>();
    lists->documents = m_store->documents();
    lists->quoteStatuses = m_store->quoteStatuses();
    lists->invoiceStatuses = m_store->invoiceStatuses();
    lists->projects = m_store->projects();
    lists->urssafDeclarations = m_store->urssafDeclarations();
    lists->recurringPurchases = m_store->recurringPurchases();
    lists->stockItems = m_store->stockItems();
    lists->stockSettings = m_store->stockSettings();
    lists->customCalendarEvents = m_store->customCalendarEvents();
    lists->notificationStates = m_store->notificationStates();
    return lists;
}

void NotificationsState::startBackgroundCenter()
{
    m_centerRunning = true;
    m_centerAgain = false;
    const quint64 generation = m_centerGeneration;
    const QUuid session = m_store->sessionID();
    const QDateTime at = now();
    const std::shared_ptr<const AppDatabase> lists = listsNow();
    const QByteArray zone = m_clock.zone().id();
    struct Built
    {
        QList<NotificationItem> items;
        NotificationItemsChange change;
    };
    Pool::run(this, [lists, zone, clock = m_clock, at, shown = m_centerItems->items()] {
        const QTimeZone own(zone);
        const CalendarClock ownClock = own.isValid() ? CalendarClock(own) : clock;
        auto built = std::make_shared<Built>();
        built->items = NotificationItems::buildNotificationItems(NotificationSources::of(*lists), at, ownClock);
        built->change = NotificationItemsChange::between(shown, built->items);
        return std::shared_ptr<const Built>(std::move(built));
    }, [this, generation, session, at](const std::shared_ptr<const Built> &built) {
        m_centerRunning = false;
        // Of a session left or lists changed since: dropped.
        const bool current = session == m_store->sessionID() && generation == m_centerGeneration;
        if (current)
            showCenter(built->items, at, &built->change);
        releaseAnswer(built);
        if (m_refreshWaiting) {
            // The refresh that waited shows the centre as the lists are now.
            m_refreshWaiting = false;
            startBackgroundRefresh();
        } else if (m_centerAgain) {
            startBackgroundCenter();
        }
    });
}

void NotificationsState::startBackgroundRefresh()
{
    m_refreshRunning = true;
    m_refreshAgain = false;
    const quint64 generation = m_refreshGeneration;
    const quint64 statesChanges = m_statesChanges;
    const QUuid session = m_store->sessionID();
    const QDateTime at = now();
    const std::shared_ptr<const AppDatabase> lists = listsNow();
    // The worker reads the zone through a clock of its own.
    const QByteArray zone = m_clock.zone().id();
    Pool::run(this, [lists, zone, clock = m_clock, at, toasted = m_alreadyToastedIDs, queued = queuedToastIDs(),
                     stayMs = m_dismissDelayMs, shown = m_centerItems->items(), dismissalClock = m_dismissalClock] {
        const QTimeZone own(zone);
        const CalendarClock ownClock = own.isValid() ? CalendarClock(own) : clock;
        auto found = std::make_shared<FreshItems>(
            findFresh(NotificationItems::buildNotificationItems(NotificationSources::of(*lists), at, ownClock),
                      *lists->notificationStates, toasted, queued, at, stayMs, 0));
        found->centre = NotificationItemsChange::between(shown, found->items);
        // The stays counted from the end of the build: the answer is applied a moment later.
        found->shownAt = dismissalClock.elapsed();
        for (qint64 &deadline : found->stays)
            deadline += found->shownAt;
        return found;
    }, [this, generation, statesChanges, session, at](const std::shared_ptr<FreshItems> &found) {
        m_refreshRunning = false;
        // The centre asked for while this was built shows the lists as they are now.
        const auto centreAfter = [this] {
            if (m_centerAgain)
                startBackgroundCenter();
        };
        if (session != m_store->sessionID()) {
            // Of a session left since: its items are nobody's.
            releaseAnswer(found);
            centreAfter();
            return;
        }
        if (generation != m_refreshGeneration || statesChanges != m_statesChanges) {
            // Of records or states changed since: freed on the pool, built again
            // when a refresh was asked meanwhile or the states changed under it.
            releaseAnswer(found);
            if (m_refreshAgain || statesChanges != m_statesChanges)
                startBackgroundRefresh();
            else
                centreAfter();
            return;
        }
        if (m_mayApply && !m_mayApply()) {
            releaseAnswer(found);
            if (m_askAgain)
                m_askAgain();
            centreAfter();
            return;
        }
        applyRefresh(at, *found);
        releaseAnswer(found);
        centreAfter();
    });
}

void NotificationsState::applyRefresh(const QDateTime &at, const FreshItems &found)
{
    if (!found.fresh.isEmpty()) {
        // The states first, in one change: the desktop notification of an
        // item goes once in the life of the session file, like its toast.
        if (found.states.size() >= m_store->notificationStates().size())
            m_store->editNotificationStates([&](NotificationStates &states) { states = found.states; });
        else
            m_store->editNotificationStates([&](NotificationStates &states) {
                for (const NotificationItem &item : std::as_const(found.fresh))
                    states[item.id].firstToastedAt = at;
            });
        requestSave();
        SystemNotifications &system = SystemNotifications::current();
        // Tests of other screens run without the toasts (VELBRA_HIDE_TOASTS).
        const bool toasts = !qEnvironmentVariableIsSet("VELBRA_HIDE_TOASTS");
        // The toasts that come together leave together.
        const qint64 shownAt = m_dismissalClock.elapsed();
        if (toasts && m_toastQueue.isEmpty() && m_dismissals.isEmpty()) {
            // None shown: the toasts as the build made them, whatever their number.
            m_toastQueue = found.fresh;
            m_alreadyToastedIDs = found.toasted;
            m_dismissals = found.stays;
            // Each stays its whole time from now when the answer came late.
            if (const qint64 late = shownAt - found.shownAt; late > lateAnswerMs) {
                for (qint64 &deadline : m_dismissals)
                    deadline += late;
            }
            restartDismissalTimer();
            if (system.authorizationStatus() == NotificationAuthorization::authorized
                || system.authorizationStatus() == NotificationAuthorization::provisional) {
                for (const NotificationItem &item : std::as_const(found.fresh))
                    system.add(NotificationItems::systemRequest(item));
            }
            m_toasts->setItems(m_toastQueue, m_clock.localDay(at), m_clock);
        } else {
            for (const NotificationItem &item : std::as_const(found.fresh)) {
                if (toasts)
                    enqueueToast(item);
                m_alreadyToastedIDs.insert(item.id);
                if (toasts)
                    scheduleToastDismissal(item.id, shownAt);
                system.addIfAuthorized(NotificationItems::systemRequest(item));
            }
            syncToasts();
        }
    }
    if (!found.gone.isEmpty())
        withdrawSystemNotifications(found.gone);
    showCenter(found.items, at, &found.centre);
}

// Toasts ------------------------------------------------------------------------------------------

void NotificationsState::enqueueToast(const NotificationItem &item)
{
    m_toastQueue.append(item);
}

void NotificationsState::syncToasts()
{
    m_toasts->setItems(m_toastQueue, m_clock.localDay(now()), m_clock);
}

void NotificationsState::removeToast(const QString &itemID)
{
    if (m_toastQueue.removeIf([&](const NotificationItem &item) { return item.id == itemID; }) > 0)
        syncToasts();
}

void NotificationsState::scheduleToastDismissal(const QString &itemID)
{
    scheduleToastDismissal(itemID, m_dismissalClock.elapsed());
}

void NotificationsState::scheduleToastDismissal(const QString &itemID, qint64 shownAt)
{
    const qint64 deadline = shownAt + m_dismissDelayMs;
    m_dismissals.insert(itemID, deadline);
    if (!m_dismissalTimer.isActive() || deadline < m_dismissalTimerDeadline) {
        m_dismissalTimerDeadline = deadline;
        m_dismissalTimer.start(int(std::max<qint64>(0, deadline - m_dismissalClock.elapsed())));
    }
}

void NotificationsState::cancelToastDismissal(const QString &itemID)
{
    // The timer finds nothing due for it, and waits for the next.
    m_dismissals.remove(itemID);
}

void NotificationsState::restartDismissalTimer()
{
    if (m_dismissals.isEmpty()) {
        m_dismissalTimer.stop();
        return;
    }
    const qint64 next = *std::min_element(m_dismissals.cbegin(), m_dismissals.cend());
    m_dismissalTimerDeadline = next;
    m_dismissalTimer.start(int(std::max<qint64>(0, next - m_dismissalClock.elapsed())));
}

void NotificationsState::dismissDueToasts()
{
    const qint64 now = m_dismissalClock.elapsed();
    const bool allDue = std::all_of(m_dismissals.cbegin(), m_dismissals.cend(),
                                    [now](qint64 deadline) { return deadline <= now; });
    QHash<QString, qint64> due;
    if (allDue) {
        // Most often the toasts that came together, tens of thousands at
        // times: taken whole, without a look-up or an erasure each.
        due = std::exchange(m_dismissals, {});
    } else {
        for (auto it = m_dismissals.begin(); it != m_dismissals.end();) {
            if (it.value() <= now) {
                due.insert(it.key(), it.value());
                it = m_dismissals.erase(it);
            } else {
                ++it;
            }
        }
    }
    const qsizetype leaving = std::count_if(m_toastQueue.cbegin(), m_toastQueue.cend(),
                                            [&](const NotificationItem &item) { return due.contains(item.id); });
    if (leaving > 0) {
        QList<NotificationItem> left;
        if (leaving < m_toastQueue.size()) {
            left.reserve(m_toastQueue.size() - leaving);
            for (const NotificationItem &item : std::as_const(m_toastQueue)) {
                if (!due.contains(item.id))
                    left.append(item);
            }
        }
        QList<NotificationItem> gone = std::exchange(m_toastQueue, std::move(left));
        syncToasts();
        if (gone.size() > 1000)
            Background::release(std::move(gone));
    }
    if (due.size() > 1000)
        Background::release(std::move(due));
    restartDismissalTimer();
}

void NotificationsState::toastHoverChanged(bool hovering, const QString &itemID)
{
    if (hovering)
        cancelToastDismissal(itemID);
    else if (std::any_of(m_toastQueue.cbegin(), m_toastQueue.cend(),
                         [&](const NotificationItem &item) { return item.id == itemID; }))
        scheduleToastDismissal(itemID);
}

// Choices -----------------------------------------------------------------------------------------

void NotificationsState::changeState(const QString &itemID,
                                     const std::function<NotificationState(NotificationState)> &change)
{
    if (itemID.isEmpty())
        return;
    m_store->editNotificationStates(
        [&](NotificationStates &states) { states.insert(itemID, change(states.value(itemID))); });
    requestSave();
    cancelToastDismissal(itemID);
    removeToast(itemID);
    withdrawSystemNotifications({itemID});
    refreshCenter();
}

void NotificationsState::snoozeNotification(const QString &itemID, double seconds)
{
    const QDateTime at = now();
    changeState(itemID, [&](NotificationState state) { return NotificationItems::snoozed(state, at, seconds); });
}

void NotificationsState::hideNotificationToast(const QString &itemID)
{
    const QDateTime at = now();
    changeState(itemID, [&](NotificationState state) { return NotificationItems::toastHidden(state, at); });
}

void NotificationsState::neverShowNotification(const QString &itemID)
{
    changeState(itemID, [](NotificationState state) { return NotificationItems::neverShown(state); });
}

void NotificationsState::performNotificationAction(const QString &itemID)
{
    std::optional<NotificationAction> action;
    for (const NotificationItem &item : std::as_const(m_toastQueue)) {
        if (item.id == itemID)
            action = item.action;
    }
    // A row of the centre: its item is there, without a build of every item.
    for (qsizetype i = 0; !action && i < m_centerItems->items().size(); ++i) {
        if (m_centerItems->items().at(i).id == itemID)
            action = m_centerItems->items().at(i).action;
    }
    if (!action) {
        const QList<NotificationItem> all = NotificationItems::buildAll(NotificationSources::of(*m_store), now(), m_clock);
        for (const NotificationItem &item : all) {
            if (item.id == itemID)
                action = item.action;
        }
    }
    using K = NotificationAction::Kind;
    if (action) {
        const QString id = idText(action->recordID);
        const auto has = [&](const auto &list) {
            return std::any_of(list.cbegin(), list.cend(), [&](const auto &r) { return r.id == action->recordID; });
        };
        switch (action->kind) {
        case K::openDocument:
            if (has(m_store->documents())) {
                if (auto *section = qobject_cast<DocumentsState *>(m_sections(QStringLiteral("documents"))))
                    section->selectDocument(id);
                m_services->setSelectedMenuKey(QStringLiteral("documents"));
            }
            break;
        case K::openProject:
            if (has(m_store->projects())) {
                if (auto *section = qobject_cast<ProjectsState *>(m_sections(QStringLiteral("projects"))))
                    section->selectProject(id);
                m_services->setSelectedMenuKey(QStringLiteral("projects"));
            }
            break;
        case K::openStockItem:
            if (has(m_store->stockItems())) {
                auto *section = qobject_cast<StockState *>(m_sections(QStringLiteral("stock")));
                if (section)
                    section->setShowWishlistMode(false);
                m_services->setSelectedMenuKey(QStringLiteral("stock"));
                if (section)
                    section->openStockItemPopup(id);
            }
            break;
        case K::goToAccounting:
            m_services->setSelectedMenuKey(QStringLiteral("accounting"));
            break;
        case K::goToCalendar:
            m_services->setSelectedMenuKey(QStringLiteral("calendar"));
            break;
        case K::none:
            break;
        }
    }
    cancelToastDismissal(itemID);
    removeToast(itemID);
    Q_EMIT closeCenterRequested();
}

// Desktop and session -----------------------------------------------------------------------------

void NotificationsState::withdrawSystemNotifications(const QStringList &identifiers)
{
    SystemNotifications &system = SystemNotifications::current();
    system.removeDelivered(identifiers);
    system.removePending(identifiers);
}

void NotificationsState::requestSave()
{
    m_saveTimer.start();
}

void NotificationsState::sessionChanged()
{
    // Nothing of the session left stays on screen or waits for it; what it
    // had asked of the desktop is withdrawn once the new session is named.
    m_dismissals.clear();
    m_dismissalTimer.stop();
    m_toastQueue.clear();
    m_alreadyToastedIDs.clear();
    m_documentCache.clear();
    ++m_refreshGeneration;
    m_refreshAgain = false;
    m_refreshWaiting = false;
    m_saveTimer.stop();
    syncToasts();
    // The store names the session before it holds its records.
    QTimer::singleShot(0, this, [self = QPointer<NotificationsState>(this)] {
        if (self) {
            self->adoptSession();
            self->refreshCenter();
        }
    });
}

void NotificationsState::adoptSession()
{
    SystemNotifications &system = SystemNotifications::current();
    const QString before = system.session();
    // Another session's reminders are gone: this one's follow its own settings.
    if (system.setSession(idText(m_store->sessionID())) && !before.isEmpty())
        DeclarationReminders::reset(system, m_store->urssafSettings());
}
