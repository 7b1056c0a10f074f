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
#include "store/app_data_store.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <QtConcurrent>

#include <algorithm>

// Rows --------------------------------------------------------------------------------------------

int NotificationRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NotificationRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != RowRole)
        return QVariant();
    return QVariant::fromValue(m_rows.at(index.row()));
}

QHash<int, QByteArray> NotificationRowModel::roleNames() const
{
    return {{RowRole, "notification"}};
}

void NotificationRowModel::setRows(const QList<NotificationRowValue> &rows)
{
    const qsizetype countBefore = m_rows.size();
    const qsizetype count = rows.size();
    // The rows that keep their places at both ends; between them, most often
    // one block gone or come (an item of thousands read or added): that block
    // is removed or inserted at once, without a look-up of every row.
    qsizetype head = 0;
    while (head < countBefore && head < count && m_rows.at(head).itemID == rows.at(head).itemID)
        ++head;
    qsizetype tail = 0;
    while (tail < countBefore - head && tail < count - head
           && m_rows.at(countBefore - 1 - tail).itemID == rows.at(count - 1 - tail).itemID)
        ++tail;
    if (head + tail == countBefore || head + tail == count) {
        if (countBefore > count) {
            beginRemoveRows({}, int(head), int(head + countBefore - count - 1));
            m_rows.remove(head, countBefore - count);
            endRemoveRows();
        } else if (count > countBefore) {
            beginInsertRows({}, int(head), int(head + count - countBefore - 1));
            m_rows.insert(head, count - countBefore, NotificationRowValue());
            std::copy(rows.cbegin() + head, rows.cbegin() + head + (count - countBefore), m_rows.begin() + head);
            endInsertRows();
        }
        for (qsizetype i = 0; i < count; ++i) {
            if (!(m_rows.at(i) == rows.at(i))) {
                m_rows[i] = rows.at(i);
                Q_EMIT dataChanged(index(int(i)), index(int(i)), {RowRole});
            }
        }
        if (m_rows.size() != countBefore)
            Q_EMIT countChanged();
        return;
    }
    QSet<QString> wanted;
    for (const NotificationRowValue &row : rows)
        wanted.insert(row.itemID);
    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        if (wanted.contains(m_rows.at(i).itemID))
            continue;
        beginRemoveRows({}, int(i), int(i));
        m_rows.removeAt(i);
        endRemoveRows();
    }
    // The rows kept are in the new order: the others go in where they belong.
    qsizetype kept = 0;
    for (const NotificationRowValue &row : rows) {
        if (kept < m_rows.size() && m_rows.at(kept).itemID == row.itemID)
            ++kept;
    }
    if (kept != m_rows.size()) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    } else {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (i < m_rows.size() && m_rows.at(i).itemID == rows.at(i).itemID) {
                if (!(m_rows.at(i) == rows.at(i))) {
                    m_rows[i] = rows.at(i);
                    Q_EMIT dataChanged(index(int(i)), index(int(i)), {RowRole});
                }
                continue;
            }
            beginInsertRows({}, int(i), int(i));
            m_rows.insert(i, rows.at(i));
            endInsertRows();
        }
    }
    if (m_rows.size() != countBefore)
        Q_EMIT countChanged();
}

// State -------------------------------------------------------------------------------------------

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
    connect(&m_saveTimer, &QTimer::timeout, this, [this] { m_services->saveInBackground({}, {}); });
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
        const QList<NotificationItem> all = NotificationItems::buildAll(NotificationSources::of(*m_store), now(), m_clock);
        if (std::none_of(all.cbegin(), all.cend(), [&](const NotificationItem &item) { return item.id == identifier; }))
            return;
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
    // The rows' days are read again in this clock's zone.
    m_shownDay = QDate();
    refreshCenter();
}

QList<NotificationItem> NotificationsState::buildNotificationItems() const
{
    return NotificationItems::buildNotificationItems(NotificationSources::of(*m_store), now(), m_clock);
}

NotificationRowValue NotificationsState::row(const NotificationItem &item, const QDate &today,
                                             QHash<qint64, QString> &dayTexts) const
{
    return rowIn(m_clock, item, today, dayTexts);
}

NotificationRowValue NotificationsState::rowIn(const CalendarClock &clock, const NotificationItem &item,
                                               const QDate &today, QHash<qint64, QString> &dayTexts)
{
    QString dayText;
    if (item.date) {
        const QDate day = clock.localDay(*item.date);
        const qint64 distance = today.daysTo(day);
        const auto known = dayTexts.constFind(distance);
        dayText = known != dayTexts.cend() ? *known
                                           : *dayTexts.insert(distance, NotificationItems::relativeDayText(day, today));
    }
    return NotificationRowValue{item.id,
                                item.title,
                                item.message,
                                item.systemIcon,
                                rawValue(item.severity),
                                tintOf(item.severity),
                                dayText};
}

void NotificationsState::showCenter(const QList<NotificationItem> &items, const QDateTime &now)
{
    m_recountTimer.stop();
    const QDate today = m_clock.localDay(now);
    // The same items on the same day: the same rows. On the same day, the
    // items that stay at both ends keep their rows, which are not made again.
    const QList<NotificationItem> &shown = m_shownItems;
    const QList<NotificationRowValue> &shownRows = m_centerItems->rows();
    const bool sameDay = today == m_shownDay && shownRows.size() == shown.size();
    qsizetype head = 0;
    qsizetype tail = 0;
    if (sameDay) {
        while (head < shown.size() && head < items.size() && items.at(head) == shown.at(head))
            ++head;
        while (tail < shown.size() - head && tail < items.size() - head
               && items.at(items.size() - 1 - tail) == shown.at(shown.size() - 1 - tail))
            ++tail;
    }
    if (!sameDay || head != items.size() || items.size() != shown.size()) {
        QList<NotificationRowValue> rows;
        rows.reserve(items.size());
        QHash<qint64, QString> dayTexts;
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i < head)
                rows.append(shownRows.at(i));
            else if (i >= items.size() - tail)
                rows.append(shownRows.at(shownRows.size() - (items.size() - i)));
            else
                rows.append(row(items.at(i), today, dayTexts));
        }
        m_centerItems->setRows(rows);
        m_shownItems = items;
        m_shownDay = today;
    }
    setCount(int(items.size()));
    setListHeight(NotificationItems::listHeight(int(items.size())));
    // A snooze that ends or a new day changes the list without any change of the records.
    const qint64 wait = now.msecsTo(NotificationItems::nextVisibilityChange(m_store->notificationStates(), now, m_clock));
    m_wakeTimer.start(int(std::clamp<qint64>(wait + 50, 0, 60 * 60 * 1000)));
}

void NotificationsState::refreshCenter()
{
    const QDateTime at = now();
    showCenter(
        NotificationItems::buildNotificationItems(NotificationSources::of(*m_store), at, m_clock, &m_documentCache),
        at);
}

void NotificationsState::scheduleRecount()
{
    m_recountTimer.start();
}

// Refresh -----------------------------------------------------------------------------------------

// The items, and those of them never toasted yet.
struct NotificationsState::FreshItems
{
    QList<NotificationItem> items;
    QList<NotificationItem> fresh;
    QSet<QString> current;
    // The states with the fresh items marked toasted at `at`.
    NotificationStates states;
    // What the toasts become when none is shown yet: the toasted items with
    // the fresh ones, the rows of the fresh ones, each one's stay from now.
    QSet<QString> toasted;
    QList<NotificationRowValue> toastRows;
    QHash<QString, qint64> stays;
    // The items toasted before that are gone, sorted.
    QStringList gone;
};

NotificationsState::FreshItems NotificationsState::findFresh(QList<NotificationItem> items,
                                                             const NotificationStates &states,
                                                             const QSet<QString> &toasted, const QSet<QString> &queued,
                                                             const QDateTime &at, const CalendarClock &clock,
                                                             int stayMs)
{
    FreshItems found;
    found.items = std::move(items);
    found.current.reserve(found.items.size());
    for (const NotificationItem &item : std::as_const(found.items)) {
        found.current.insert(item.id);
        const NotificationState state = states.value(item.id);
        if (state.firstToastedAt || state.toastDismissed || toasted.contains(item.id) || queued.contains(item.id))
            continue;
        found.fresh.append(item);
    }
    for (const QString &id : toasted) {
        if (!found.current.contains(id))
            found.gone.append(id);
    }
    found.gone.sort();
    if (!found.fresh.isEmpty()) {
        found.states = states;
        found.toasted = toasted;
        found.toastRows.reserve(found.fresh.size());
        found.stays.reserve(found.fresh.size());
        const QDate today = clock.localDay(at);
        QHash<qint64, QString> dayTexts;
        for (const NotificationItem &item : std::as_const(found.fresh)) {
            found.states[item.id].firstToastedAt = at;
            found.toasted.insert(item.id);
            found.toastRows.append(rowIn(clock, item, today, dayTexts));
            found.stays.insert(item.id, stayMs);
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
        else
            startBackgroundRefresh();
        return;
    }
    const QDateTime at = now();
    applyRefresh(at, findFresh(NotificationItems::buildNotificationItems(NotificationSources::of(*m_store), at, m_clock,
                                                                         &m_documentCache),
                               m_store->notificationStates(), m_alreadyToastedIDs, queuedToastIDs(), at, m_clock,
                               m_dismissDelayMs));
}

void NotificationsState::startBackgroundRefresh()
{
    m_refreshRunning = true;
    m_refreshAgain = false;
    const quint64 generation = m_refreshGeneration;
    const quint64 statesChanges = m_statesChanges;
    const QUuid session = m_store->sessionID();
    const QDateTime at = now();
    // The lists as they are now (shared, not copied) for the worker alone.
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
    // The worker reads the zone through a clock of its own.
    const QByteArray zone = m_clock.zone().id();
    QtConcurrent::run([lists, zone, clock = m_clock, at, toasted = m_alreadyToastedIDs, queued = queuedToastIDs(),
                       stayMs = m_dismissDelayMs] {
        const QTimeZone own(zone);
        const CalendarClock ownClock = own.isValid() ? CalendarClock(own) : clock;
        return std::make_shared<FreshItems>(
            findFresh(NotificationItems::buildNotificationItems(NotificationSources::of(*lists), at, ownClock),
                      *lists->notificationStates, toasted, queued, at, ownClock, stayMs));
    }).then(this, [this, generation, statesChanges, session, at](const std::shared_ptr<FreshItems> &found) {
        m_refreshRunning = false;
        if (session != m_store->sessionID()) {
            // Of a session left since: its items are nobody's.
            Background::release(found);
            return;
        }
        if (generation != m_refreshGeneration || statesChanges != m_statesChanges) {
            // Of records or states changed since: freed on the pool, built again
            // when a refresh was asked meanwhile or the states changed under it.
            Background::release(found);
            if (m_refreshAgain || statesChanges != m_statesChanges)
                startBackgroundRefresh();
            return;
        }
        if (m_mayApply && !m_mayApply()) {
            Background::release(found);
            if (m_askAgain)
                m_askAgain();
            return;
        }
        applyRefresh(at, *found);
        Background::release(found);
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
            for (qint64 &deadline : m_dismissals)
                deadline += shownAt;
            restartDismissalTimer();
            for (const NotificationItem &item : std::as_const(found.fresh))
                system.addIfAuthorized(NotificationItems::systemRequest(item));
            m_toasts->setRows(found.toastRows);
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
    showCenter(found.items, at);
}

// Toasts ------------------------------------------------------------------------------------------

void NotificationsState::enqueueToast(const NotificationItem &item)
{
    m_toastQueue.append(item);
}

void NotificationsState::syncToasts()
{
    const QDate today = m_clock.localDay(now());
    QList<NotificationRowValue> rows;
    rows.reserve(m_toastQueue.size());
    QHash<qint64, QString> dayTexts;
    for (const NotificationItem &item : std::as_const(m_toastQueue))
        rows.append(row(item, today, dayTexts));
    m_toasts->setRows(rows);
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
    QSet<QString> due;
    for (auto it = m_dismissals.begin(); it != m_dismissals.end();) {
        if (it.value() <= now) {
            due.insert(it.key());
            it = m_dismissals.erase(it);
        } else {
            ++it;
        }
    }
    if (!due.isEmpty()
        && m_toastQueue.removeIf([&](const NotificationItem &item) { return due.contains(item.id); }) > 0)
        syncToasts();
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
