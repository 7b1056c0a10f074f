#pragma once

// The desktop's calendar service as the calendar copy sees it: its sources
// (accounts), its calendars, and the events of one calendar. Backends:
// Evolution Data Server (eds_system_calendar.h), an iCalendar file in the
// data folder (ics_system_calendar.h), and an in-memory one in the tests.
//
// Every call may wait on the service (the session bus, a server, the disk):
// the application makes them on its calendar worker thread, never on the
// interface thread; a backend serialises its own calls. Changes to events are
// staged and written by commit().

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct SystemCalendarSource
{
    enum class Type { local, calDAV, other };
    QString id;
    QString title;
    Type type = Type::other;
};

struct SystemCalendarInfo
{
    QString id;
    QString title;
    QString sourceID;
    bool writable = true;
};

struct SystemCalendarEvent
{
    enum class Frequency { daily, weekly, monthly, yearly };
    QString title;
    QDateTime start;
    QDateTime end;
    // The calendar day of `start` in the local time zone, without time. A
    // timed event is written in the local time zone (TZID), so that a series
    // keeps its wall-clock time across the changes of daylight saving time.
    bool allDay = false;
    QString notes;    // empty: none
    QString location; // empty: none
    // Seconds from the start, negative before it.
    std::optional<qint64> alarmOffsetSeconds;
    // Interval 1, no end.
    std::optional<Frequency> rule;
    // The event's UID; those the copy writes end in "@velbra-zevi" (see CalendarCopy).
    QString uid;
    bool operator==(const SystemCalendarEvent &) const = default;
};

class SystemCalendar
{
public:
    enum class Kind { desktopService, file, memory };

    virtual ~SystemCalendar() = default;

    virtual Kind kind() const = 0;
    // The file the calendar is written to, for a file; empty otherwise.
    virtual QString filePath() const { return QString(); }
    // The service answers (the registry on the session bus, the data folder).
    virtual bool isReachable() = 0;
    // Every event calendar, in the service's order.
    virtual QList<SystemCalendarInfo> calendars() = 0;
    virtual QList<SystemCalendarSource> sources() = 0;
    // The source of the calendar new events go to by default, when there is one.
    virtual std::optional<QString> defaultCalendarSourceID() = 0;

    struct Created
    {
        QString id;    // empty on failure
        QString error; // French text shown to the user
    };
    virtual Created createCalendar(const QString &title, const QString &sourceID) = 0;

    virtual bool hasCalendar(const QString &calendarID) = 0;
    // The identifiers (UIDs) of every event of the calendar, ours or not.
    virtual QStringList eventIDs(const QString &calendarID) = 0;
    // Staged until commit().
    virtual bool removeEvent(const QString &calendarID, const QString &eventID) = 0;
    virtual std::optional<QString> saveEvent(const QString &calendarID, const SystemCalendarEvent &event) = 0;
    // Writes the staged removals and saves at once; the error text otherwise.
    virtual std::optional<QString> commit(const QString &calendarID) = 0;
    // What the user must be told of the last commit besides its error (a file
    // kept aside); empty when nothing. Asking clears it.
    virtual QString takeNotice() { return QString(); }
    // From any thread, at quit: the call under way and every later one end at
    // once, failing, instead of waiting on a slow service.
    virtual void stop() {}
};
