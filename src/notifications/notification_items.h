#pragma once

// The notifications of the open session, derived from its records at each
// look: late and due invoices, expiring quotes, deposits to decide,
// contributions to pay, coming debits, stock shortages, today's personal
// events and ending activities. Only what the user did with each item (its
// NotificationState, by item identifier) is kept in the session.
//
//   const QList<NotificationItem> items =
//       NotificationItems::buildNotificationItems(NotificationSources::of(store), now, clock);

#include "calendar/calendar_entries.h"
#include "model/calendar_records.h"
#include "model/enums.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

class AppDataStore;
struct AppDatabase;
struct CommercialDocumentItem;
struct NotificationRequest;
struct ProjectItem;
struct RecurringPurchase;
struct StockItem;
struct StockSettings;
struct TagItem;
struct URSSAFDeclaration;

// NotificationKind and NotificationSeverity (ordered info < warning < critical)
// come from the model, with their text values (rawValue).

struct NotificationAction
{
    enum class Kind { openDocument, openProject, openStockItem, goToAccounting, goToCalendar, none };
    Kind kind = Kind::none;
    // The record opened by the first three kinds.
    QUuid recordID;
    bool operator==(const NotificationAction &) const = default;
};

struct NotificationItem
{
    // A kind prefix and the record's identifier ("invoice.late.<UUID>"): the
    // key of the item's state and the identifier of its desktop notification.
    QString id;
    NotificationKind kind = NotificationKind::invoiceLate;
    NotificationSeverity severity = NotificationSeverity::info;
    QString title;
    QString message;
    std::optional<QDateTime> date;
    QString systemIcon;
    NotificationAction action;
    bool operator==(const NotificationItem &) const = default;
};

using NotificationStates = QMap<QString, NotificationState>;

// The lists the items come from, as the store holds them (not copied).
struct NotificationSources
{
    const QList<CommercialDocumentItem> *documents = nullptr;
    const QList<TagItem> *quoteStatuses = nullptr;
    const QList<TagItem> *invoiceStatuses = nullptr;
    const QList<ProjectItem> *projects = nullptr;
    const QList<URSSAFDeclaration> *urssafDeclarations = nullptr;
    const QList<RecurringPurchase> *recurringPurchases = nullptr;
    const QList<StockItem> *stockItems = nullptr;
    const StockSettings *stockSettings = nullptr;
    const QList<CustomCalendarEvent> *customCalendarEvents = nullptr;
    const NotificationStates *notificationStates = nullptr;

    static NotificationSources of(const AppDataStore &store);
    // The lists of a session file; the database must outlive the sources.
    static NotificationSources of(const AppDatabase &database);
};

// The items each document gave at the last build that used it. A build
// with it makes again only the items of the documents that changed since (a
// payment recorded changes one invoice of thousands); the others are taken
// as they were, as long as the day, the time zone, the document's status
// name and whether its activity is cancelled are the same. The result is the
// same as a build without it.
class NotificationDocumentCache
{
public:
    NotificationDocumentCache();
    ~NotificationDocumentCache();
    NotificationDocumentCache(const NotificationDocumentCache &) = delete;
    NotificationDocumentCache &operator=(const NotificationDocumentCache &) = delete;

    void clear();

    struct Data;
    Data &data() { return *m_data; }

private:
    std::unique_ptr<Data> m_data;
};

namespace NotificationItems {

// Every item the records call for at `now`, in building order, before the
// user's states are looked at.
QList<NotificationItem> buildAll(const NotificationSources &sources, const QDateTime &now, const CalendarClock &clock,
                                 NotificationDocumentCache *cache = nullptr);
// The items to show: visible at `now` (neither snoozed nor never shown),
// most severe first, then dated before undated, earlier dates first; equal
// items keep their building order.
QList<NotificationItem> buildNotificationItems(const NotificationSources &sources, const QDateTime &now,
                                               const CalendarClock &clock, NotificationDocumentCache *cache = nullptr);

// False when the item's state says never show, or snoozes it past `now`.
bool isNotificationVisible(const NotificationStates &states, const QString &id, const QDateTime &now);
// Whether `a` comes before `b` in the list.
bool compareNotificationItems(const NotificationItem &a, const NotificationItem &b);

// The next moment at which the list may change by itself: the end of the
// soonest snooze still running, or the next midnight.
QDateTime nextVisibilityChange(const NotificationStates &states, const QDateTime &now, const CalendarClock &clock);

// "aujourd'hui", "demain", "hier", "dans 5 j", "il y a 12 j".
QString relativeDayText(const QDateTime &date, const QDateTime &now, const CalendarClock &clock);
// The same between two local days.
QString relativeDayText(const QDate &day, const QDate &today);
// Height of the notification centre's list: 110 when empty, else 94 per
// item and 20, at most 440.
int listHeight(int count);

// What the user's choices make of an item's state.
NotificationState snoozed(NotificationState state, const QDateTime &now, double seconds);
NotificationState toastHidden(NotificationState state, const QDateTime &now);
NotificationState neverShown(NotificationState state);

// The desktop notification of a new item: its identifier, title and
// message; critical items are sent as urgent.
NotificationRequest systemRequest(const NotificationItem &item);

} // namespace NotificationItems
