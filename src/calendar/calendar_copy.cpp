/*
 * Translates calendar entries into events of the desktop's calendar service and replaces what an
 * earlier run wrote there. ensureAppCalendar() settles which calendar is used, and run() checks it
 * again before touching anything. A run then deletes the events carrying the session's UID suffix,
 * saves the list made by eventsToCopy() under new UIDs, and commits. Nothing is kept here between
 * runs: the suffix alone ties an event to its session.
 */
#include "calendar/calendar_copy.h"

#include "model/enums.h"
#include "model/record_ids.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <algorithm>

namespace CalendarCopy {

namespace {

QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

// Gives 0 for text that is empty or too large for an int, which lets the optional minutes of "2h"
// count as none.
int wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

SystemCalendarEvent::Frequency frequencyOf(const QString &recurrence)
{
    if (recurrence == QLatin1String("daily"))
        return SystemCalendarEvent::Frequency::daily;
    if (recurrence == QLatin1String("monthly"))
        return SystemCalendarEvent::Frequency::monthly;
    if (recurrence == QLatin1String("yearly"))
        return SystemCalendarEvent::Frequency::yearly;
    // "weekly" and any text of an older file.
    return SystemCalendarEvent::Frequency::weekly;
}

SystemCalendarEvent personalForm(const CalendarEventItem &entry, const CustomCalendarEvent &event)
{
    SystemCalendarEvent out;
    // The title comes from the entry, while notes, place, alarm and rule come from the stored
    // event.
    out.title = entry.title();
    // A series starts on the event's own date, so that its occurrences fall where the calendar shows them.
    out.start = event.recurrence ? event.date : entry.date();
    out.notes = event.notes;
    out.location = event.location;
    out.allDay = event.isAllDay;
    // A timed personal event gets a fixed length of one hour; an all-day one ends on its own
    // start.
    out.end = event.isAllDay ? out.start : out.start.addSecs(3600);
    if (event.alertMinutes)
        out.alarmOffsetSeconds = -*event.alertMinutes * 60;
    if (event.recurrence)
        out.rule = frequencyOf(*event.recurrence);
    return out;
}

SystemCalendarEvent categoryForm(const CalendarEventItem &entry)
{
    SystemCalendarEvent out;
    out.title = entry.title();
    out.start = entry.date();
    out.notes = QStringLiteral("[") + rawValue(entry.category()) + QStringLiteral("] ") + entry.subtitle();
    if (entry.amount())
        out.notes += QStringLiteral(" — ") + amountText(*entry.amount());
    // An entry with neither place nor duration is copied as all-day even when not marked so. One
    // of the two is enough for a timed event: a place without a duration gets the 60 minutes that
    // parseDurationMinutes() returns for empty text.
    if (entry.isAllDay() || (entry.location().isEmpty() && entry.durationString().isEmpty())) {
        out.allDay = true;
        out.end = out.start;
    } else {
        out.end = out.start.addSecs(qint64(parseDurationMinutes(entry.durationString())) * 60);
        out.location = entry.location();
    }
    return out;
}

} // namespace

int parseDurationMinutes(const QString &text)
{
    const QString value = text.toLower().trimmed();
    // Has to come before the digits-only test below, which empty text would pass and so give 0
    // minutes.
    if (value.isEmpty())
        return 60;
    // Tried first because it also covers texts with "min" in them: "1 h 30 min" gives 1 * 60 + 30
    // = 90, where the "min" branch would join the digits into 130. The minutes may be missing, so
    // "2 h" gives 120.
    static const QRegularExpression hours(QStringLiteral("(\\d+)\\s*h\\s*(\\d*)"));
    const QRegularExpressionMatch match = hours.match(value);
    if (match.hasMatch())
        return wholeNumber(match.captured(1)) * 60 + wholeNumber(match.captured(2));
    // "1:30" gives 90; a third piece, as in "1:30:00", is ignored.
    if (value.contains(QLatin1Char(':'))) {
        const QStringList pieces = value.split(QLatin1Char(':'));
        const int h = wholeNumber(digitsOf(pieces.value(0)));
        const int m = wholeNumber(digitsOf(pieces.size() > 1 ? pieces.at(1) : QStringLiteral("0")));
        return h * 60 + m;
    }
    // A bare number is taken as minutes: "90" gives 90.
    if (digitsOf(value) == value)
        return wholeNumber(value);
    if (value.contains(QLatin1String("min"))) {
        bool ok = false;
        const int minutes = digitsOf(value).toInt(&ok);
        return ok ? minutes : 60;
    }
    return 60;
}

std::optional<QString> pickCalendarSource(const QList<SystemCalendarSource> &sources,
                                          const std::optional<QString> &defaultSourceID)
{
    using Type = SystemCalendarSource::Type;
    for (const SystemCalendarSource &source : sources) {
        if (source.type == Type::calDAV && source.title.toLower().contains(QLatin1String("icloud")))
            return source.id;
    }
    for (const SystemCalendarSource &source : sources) {
        if (source.type == Type::calDAV)
            return source.id;
    }
    // The default source counts only if it is among the listed ones; an identifier not found there
    // falls through to the next choice.
    if (defaultSourceID) {
        for (const SystemCalendarSource &source : sources) {
            if (source.id == *defaultSourceID)
                return source.id;
        }
    }
    for (const SystemCalendarSource &source : sources) {
        if (source.type == Type::local)
            return source.id;
    }
    if (!sources.isEmpty())
        return sources.first().id;
    return std::nullopt;
}

QList<SystemCalendarInfo> writableCalendars(const QList<SystemCalendarInfo> &calendars)
{
    QList<SystemCalendarInfo> out;
    for (const SystemCalendarInfo &info : calendars) {
        if (info.writable)
            out.append(info);
    }
    return out;
}

bool isOurCalendar(const QList<SystemCalendarInfo> &calendars, const QString &calendarID, const QSet<QString> &ours)
{
    if (calendarID.isEmpty() || !ours.contains(calendarID))
        return false;
    // Being in `ours` is not enough: a calendar since renamed, made read-only or deleted no longer
    // qualifies.
    return std::any_of(calendars.cbegin(), calendars.cend(), [&](const SystemCalendarInfo &info) {
        return info.id == calendarID && info.title == appCalendarTitle && info.writable;
    });
}

EnsureOutcome ensureAppCalendar(SystemCalendar &calendar, const std::optional<QString> &storedID,
                                const QSet<QString> &ours)
{
    const QList<SystemCalendarInfo> calendars = calendar.calendars();
    if (storedID && isOurCalendar(calendars, *storedID, ours))
        return {EnsureOutcome::Result::kept, *storedID, {}};
    // Reached when the stored identifier is missing or no longer qualifies; reusing a calendar of
    // ours avoids creating a second one.
    for (const SystemCalendarInfo &info : calendars) {
        if (isOurCalendar(calendars, info.id, ours))
            return {EnsureOutcome::Result::adopted, info.id, {}};
    }
    const std::optional<QString> source = pickCalendarSource(calendar.sources(), calendar.defaultCalendarSourceID());
    if (!source)
        return {EnsureOutcome::Result::failed, {}, QStringLiteral("Aucune source de calendrier trouvée")};
    const SystemCalendar::Created created = calendar.createCalendar(appCalendarTitle, *source);
    if (created.id.isEmpty()) {
        const QString error = created.error.isEmpty() ? QStringLiteral("Création du calendrier impossible") : created.error;
        return {EnsureOutcome::Result::failed, {}, error};
    }
    // The caller has to add a new identifier to `ours`; until then isOurCalendar() refuses it and
    // run() reports the calendar as missing.
    return {EnsureOutcome::Result::created, created.id, {}};
}

Window windowAt(const QDateTime &now)
{
    // Date arithmetic that leaves the valid range yields an invalid date, which is replaced by
    // `now`.
    const auto or_now = [&now](const QDateTime &value) { return value.isValid() ? value : now; };
    return {or_now(now.addYears(-2)), or_now(now.addYears(5)), or_now(now.addDays(-30))};
}

QString amountText(double amount)
{
    return QString::number(amount, 'f', 2) + QStringLiteral(" €");
}

QList<SystemCalendarEvent> eventsToCopy(const QList<CalendarEventItem> &entries,
                                        const QList<CustomCalendarEvent> &personalEvents,
                                        const QStringList &hiddenKeys, const QDateTime &now)
{
    const Window window = windowAt(now);
    const QSet<QString> hidden(hiddenKeys.cbegin(), hiddenKeys.cend());
    // Points into personalEvents, which must stay unchanged while the map is used. For a repeated
    // identifier the first event wins.
    QHash<QUuid, const CustomCalendarEvent *> personal;
    for (const CustomCalendarEvent &event : personalEvents) {
        if (!personal.contains(event.id))
            personal.insert(event.id, &event);
    }
    QSet<QUuid> seriesCopied;
    QList<SystemCalendarEvent> out;
    for (const CalendarEventItem &entry : entries) {
        // Both bounds are inclusive. A series is copied only if at least one of its occurrences
        // falls between them, although its copy then starts on the event's own date.
        if (entry.date() < window.cut || entry.date() > window.end)
            continue;
        const CustomCalendarEvent *event =
            entry.isPersonal() && entry.customEventID() ? personal.value(*entry.customEventID()) : nullptr;
        if (event) {
            const QString key = event->customTagID ? idText(*event->customTagID) : CalendarEntries::untaggedKey;
            if (hidden.contains(key))
                continue;
            if (event->recurrence) {
                // The calendar service repeats the event from its rule, so copying further
                // occurrences would show each of them several times.
                if (seriesCopied.contains(event->id))
                    continue;
                seriesCopied.insert(event->id);
            }
            out.append(personalForm(entry, *event));
            continue;
        }
        // A personal entry whose event is not stored has no filter key, so it is never hidden and
        // takes the category form.
        if (!entry.isPersonal() && hidden.contains(rawValue(entry.category())))
            continue;
        out.append(categoryForm(entry));
    }
    return out;
}

QString uidSuffix(const QString &sessionKey)
{
    // The leading dot marks where the key begins: without it, the suffix of key "12" would also
    // match UIDs written for key "312".
    return QLatin1Char('.') + sessionKey + QStringLiteral("@velbra-zevi");
}

Result run(SystemCalendar &calendar, const Input &input)
{
    Result result;
    // Checked before the first deletion, so a refused calendar keeps its events.
    if (!calendar.hasCalendar(input.calendarID) || !isOurCalendar(calendar.calendars(), input.calendarID, input.ours)) {
        result.missingCalendar = true;
        return result;
    }
    const QString suffix = uidSuffix(input.sessionKey);
    // Deletion comes before saving, because the new events carry the same suffix and would be
    // removed too. The count of removals later separates updates from additions: 10 removed and 12
    // saved read as 10 updated and 2 added.
    for (const QString &eventID : calendar.eventIDs(input.calendarID)) {
        if (eventID.endsWith(suffix) && calendar.removeEvent(input.calendarID, eventID))
            ++result.removed;
    }
    for (SystemCalendarEvent event : eventsToCopy(input.entries, input.personalEvents, input.hiddenKeys, input.now)) {
        event.uid = QUuid::createUuid().toString(QUuid::WithoutBraces) + suffix;
        // A failed save does not stop the run: the remaining events are still tried, and `error`
        // keeps the latest message, with a commit failure replacing it.
        if (const std::optional<QString> error = calendar.saveEvent(input.calendarID, event))
            result.error = *error;
        else
            ++result.saved;
    }
    // Called even when nothing was saved, since the deletions need committing as well.
    if (const std::optional<QString> error = calendar.commit(input.calendarID))
        result.error = *error;
    result.notice = calendar.takeNotice();
    return result;
}

QString resultMessage(int added, int updated)
{
    const QString plural = added == 1 ? QString() : QStringLiteral("s");
    // The second arg() fills both %2 markers at once, so noun and participle agree.
    return QStringLiteral("%1 événement%2 ajouté%2, %3 mis à jour.").arg(added).arg(plural).arg(updated);
}

} // namespace CalendarCopy
