#pragma once

// The one-way copy of the calendar entries into the application's own
// calendar of the desktop's calendar service (platform/system_calendar.h):
// finding or creating that calendar, what each entry becomes, and one run of
// the copy. Pure rules over the backend; the screen state (system_calendar_sync.h)
// schedules runs and applies their results.

#include "calendar/calendar_entries.h"
#include "model/calendar_records.h"
#include "platform/system_calendar.h"

#include <QSet>
#include <QStringList>

#include <optional>

namespace CalendarCopy {

inline const QString appCalendarTitle = QStringLiteral("Velbra Zevi");

// Minutes of a free duration text ("1h30", "2 h", "1:30", "45 min"); 60 when empty or unreadable.
int parseDurationMinutes(const QString &text);

// The source a new application calendar goes to: a CalDAV source named
// "icloud", else the first CalDAV source, else the default calendar's source,
// else the first local source, else the first source.
std::optional<QString> pickCalendarSource(const QList<SystemCalendarSource> &sources,
                                          const std::optional<QString> &defaultSourceID);

// The writable calendars, in the service's order.
QList<SystemCalendarInfo> writableCalendars(const QList<SystemCalendarInfo> &calendars);

// Whether the copy may write into that calendar: one this application created
// on this machine (`ours`, from the user's settings, never from a session
// file) that the service still lists under our title. A session names its
// calendar, but a session may come from elsewhere.
bool isOurCalendar(const QList<SystemCalendarInfo> &calendars, const QString &calendarID, const QSet<QString> &ours);

struct EnsureOutcome
{
    enum class Result { kept, adopted, created, failed };
    Result result = Result::kept;
    QString calendarID; // kept, adopted or created
    QString error;      // failed
};
// The stored calendar when it is ours; else the first of ours the service
// lists; else a new one. A calendar of the user (whatever its title, whatever
// the session stored) is never taken.
EnsureOutcome ensureAppCalendar(SystemCalendar &calendar, const std::optional<QString> &storedID,
                                const QSet<QString> &ours);

struct Window
{
    QDateTime start; // now − 2 years
    QDateTime end;   // now + 5 years
    QDateTime cut;   // now − 30 days
};
Window windowAt(const QDateTime &now);

// "%.2f €" with a point, no grouping.
QString amountText(double amount);

// The events one run saves, in order: entries from the cut to the window's
// end, left out when their filter key is hidden; a repeating personal event
// once, as one series from its own date with its rule.
QList<SystemCalendarEvent> eventsToCopy(const QList<CalendarEventItem> &entries,
                                        const QList<CustomCalendarEvent> &personalEvents,
                                        const QStringList &hiddenKeys, const QDateTime &now);

// The end of the UIDs of the events a session's copy writes:
// ".<session identifier>@velbra-zevi". The copy removes only events whose
// UID ends so; an event the user added to our calendar stays.
QString uidSuffix(const QString &sessionKey);

struct Input
{
    QString calendarID;
    QStringList hiddenKeys;
    QList<CalendarEventItem> entries;
    QList<CustomCalendarEvent> personalEvents;
    QDateTime now;
    // The session's identifier, in its events' UIDs.
    QString sessionKey;
    // The calendars this machine created (isOurCalendar).
    QSet<QString> ours;
};

struct Result
{
    bool missingCalendar = false;
    std::optional<QString> error;
    // What the backend must tell the user besides (a damaged file kept aside).
    QString notice;
    int removed = 0;
    int saved = 0;
    int added() const { return std::max(0, saved - removed); }
    int updated() const { return std::min(saved, removed); }
};

// One run: removes the events this session wrote into the application's
// calendar (whatever their dates, so nothing lingers after the window moves),
// saves the events of eventsToCopy and commits once. A calendar that is not
// ours counts as missing: nothing is touched. Runs on any thread.
Result run(SystemCalendar &calendar, const Input &input);

// "2 événements ajoutés, 10 mis à jour."
QString resultMessage(int added, int updated);

} // namespace CalendarCopy
