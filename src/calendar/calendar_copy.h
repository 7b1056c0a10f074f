#pragma once

// The one-way copy of the calendar entries into the application's own
// calendar of the desktop's calendar service (platform/system_calendar.h):
// finding or creating that calendar, what each entry becomes, and one run of
// the copy. Pure rules over the backend; the screen state (system_calendar_sync.h)
// schedules runs and applies their results.

#include "calendar/calendar_entries.h"
#include "model/calendar_records.h"
#include "platform/system_calendar.h"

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

struct EnsureOutcome
{
    enum class Result { kept, created, failed };
    Result result = Result::kept;
    QString calendarID; // kept or created
    QString error;      // failed
};
// Only the calendar whose identifier this session stored is ever used: a
// calendar of the user that merely bears the title is left alone, and a new
// one is created beside it.
EnsureOutcome ensureAppCalendar(SystemCalendar &calendar, const std::optional<QString> &storedID);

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

struct Input
{
    QString calendarID;
    QStringList hiddenKeys;
    QList<CalendarEventItem> entries;
    QList<CustomCalendarEvent> personalEvents;
    QDateTime now;
};

struct Result
{
    bool missingCalendar = false;
    std::optional<QString> error;
    int removed = 0;
    int saved = 0;
    int added() const { return std::max(0, saved - removed); }
    int updated() const { return std::min(saved, removed); }
};

// One run: removes every event of the application's calendar (it holds only
// ours, so nothing lingers after the window moves), saves the events of
// eventsToCopy and commits once. Runs on any thread.
Result run(SystemCalendar &calendar, const Input &input);

// "2 événements ajoutés, 10 mis à jour."
QString resultMessage(int added, int updated);

} // namespace CalendarCopy
