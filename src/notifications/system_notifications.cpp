/*
 * Works out when a notification next falls due and keeps requests in memory. nextFireDate stores
 * nothing between calls: it computes from the trigger and the moment the request was added. add()
 * supplies that moment by stamping a copy of the request, and it fills in the current session
 * where none is given. setSession later compares that session to decide which pending requests to
 * withdraw. addIfAuthorized checks the status before it hands a request to add().
 */
#include "notifications/system_notifications.h"

#include <QDate>
#include <QSet>
#include <QTime>

NotificationTrigger NotificationTrigger::after(qint64 milliseconds, bool repeats)
{
    NotificationTrigger trigger;
    trigger.kind = Kind::timeInterval;
    trigger.intervalMs = milliseconds;
    trigger.repeats = repeats;
    return trigger;
}

NotificationTrigger NotificationTrigger::onDate(std::optional<int> month, std::optional<int> day, int hour,
                                                int minute, bool repeats)
{
    NotificationTrigger trigger;
    trigger.kind = Kind::calendar;
    trigger.month = month;
    trigger.day = day;
    trigger.hour = hour;
    trigger.minute = minute;
    trigger.repeats = repeats;
    return trigger;
}

namespace {

// The first local moment strictly after `after` matching the components.
std::optional<QDateTime> nextCalendarMatch(const NotificationTrigger &t, const QDateTime &after)
{
    const QDateTime local = after.toLocalTime();
    const QTime time(t.hour, t.minute);
    if (!time.isValid())
        return std::nullopt;
    // A 29 February comes back within eight years.
    for (int year = local.date().year(); year <= local.date().year() + 8; ++year) {
        // An absent month runs from 1 to 12 and an absent day through the whole month; a given one
        // narrows its loop to one value. Counting upwards makes the first candidate past `after`
        // the earliest.
        for (int month = t.month.value_or(1); month <= t.month.value_or(12); ++month) {
            const int days = QDate(year, month, 1).daysInMonth();
            for (int day = t.day.value_or(1); day <= std::min(t.day.value_or(days), days); ++day) {
                // A month too short for the day is passed over, not rounded: day 31 with no month,
                // asked for after 31 March, next gives 31 May.
                if (t.day && *t.day > days)
                    break;
                const QDateTime candidate(QDate(year, month, day), time, Qt::LocalTime);
                if (candidate > after)
                    return candidate.toUTC();
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QDateTime> NotificationTrigger::nextFireDate(const QDateTime &scheduledAt, const QDateTime &after) const
{
    if (kind == Kind::timeInterval) {
        if (intervalMs <= 0)
            return std::nullopt;
        const QDateTime first = scheduledAt.addMSecs(intervalMs);
        if (first > after)
            return first;
        if (!repeats)
            return std::nullopt;
        // Counts the whole periods elapsed and takes the next one, which keeps firings aligned on
        // scheduledAt. With an interval of 1000 ms, 2500 ms elapsed gives 2 + 1 = 3, so 3000 ms;
        // exactly 2000 ms also gives 3000, strictly later.
        const qint64 periods = scheduledAt.msecsTo(after) / intervalMs + 1;
        return scheduledAt.addMSecs(periods * intervalMs);
    }
    if (repeats)
        return nextCalendarMatch(*this, after);
    // A single firing is fixed by scheduledAt, not by `after`. Added in March for 5 April and
    // asked about on 6 April, it gives nothing instead of next year's date.
    const std::optional<QDateTime> only = nextCalendarMatch(*this, scheduledAt);
    if (only && *only > after)
        return only;
    return std::nullopt;
}

bool SystemNotifications::addIfAuthorized(const NotificationRequest &request)
{
    const NotificationAuthorization status = authorizationStatus();
    if (status != NotificationAuthorization::authorized && status != NotificationAuthorization::provisional)
        return false;
    add(request);
    return true;
}

// In memory ------------------------------------------------------------------------------------------------

void InMemoryNotifications::requestAuthorization(std::function<void(bool granted)> answer)
{
    ++authorizationRequests;
    // Only an undecided status changes; a settled one is reported again as it stands. The answer
    // runs before this call returns.
    if (status == NotificationAuthorization::notDetermined)
        status = grantOnRequest ? NotificationAuthorization::authorized : NotificationAuthorization::denied;
    const bool granted =
        status == NotificationAuthorization::authorized || status == NotificationAuthorization::provisional;
    if (answer)
        answer(granted);
}

void InMemoryNotifications::add(const NotificationRequest &request)
{
    NotificationRequest stamped = request;
    stamped.scheduledAt = now.isValid() ? now : QDateTime::currentDateTimeUtc();
    if (stamped.session.isEmpty())
        stamped.session = m_session;
    addedIdentifiers.append(request.identifier);
    // A replacement keeps its place in the list but takes the new stamp, so its interval starts
    // again.
    for (NotificationRequest &existing : m_pending) {
        if (existing.identifier == request.identifier) {
            existing = stamped;
            return;
        }
    }
    m_pending.append(stamped);
}

void InMemoryNotifications::removePending(const QStringList &identifiers)
{
    const QSet<QString> withdrawn(identifiers.cbegin(), identifiers.cend());
    m_pending.removeIf([&](const NotificationRequest &r) { return withdrawn.contains(r.identifier); });
}

void InMemoryNotifications::removeDelivered(const QStringList &identifiers)
{
    removedDelivered.append(identifiers);
    const QSet<QString> withdrawn(identifiers.cbegin(), identifiers.cend());
    deliveredIdentifiers.removeIf([&](const QString &id) { return withdrawn.contains(id); });
}

bool InMemoryNotifications::setSession(const QString &session)
{
    if (session == m_session)
        return false;
    m_session = session;
    // Identifiers are gathered first because removePending changes the list being walked. Requests
    // without a session stay.
    QStringList others;
    for (const NotificationRequest &request : std::as_const(m_pending)) {
        if (!request.session.isEmpty() && request.session != session)
            others.append(request.identifier);
    }
    removePending(others);
    return true;
}

const NotificationRequest *InMemoryNotifications::pending(const QString &identifier) const
{
    // The pointer refers into m_pending, so use it before the next call that adds or removes
    // requests.
    for (const NotificationRequest &request : m_pending) {
        if (request.identifier == identifier)
            return &request;
    }
    return nullptr;
}

