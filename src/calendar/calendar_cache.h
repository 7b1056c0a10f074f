#pragma once

// The calendar cache: the entries of the last build, those that pass the
// user's filters, and those grouped by day ("yyyy-MM-dd"). Rebuilt when a
// source list, the filter keys or the session change (the entries of the
// sources that did not change are kept and merged again); read by every
// calendar view, which never builds or filters while drawing.
//
// Also the small rules the calendar views share: the visibility of an entry,
// the filter items of the page header, the cells of a month, the labels of a
// personal event's reminder and repetition, a section's display name.

#include "calendar/calendar_entries.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

struct AppPreferences;

class CalendarCache
{
public:
    explicit CalendarCache(const CalendarClock &clock = CalendarClock());
    // A cache that goes on from the parts of another (see takeParts).
    CalendarCache(const CalendarClock &clock, CalendarEntryParts &&parts);

    const CalendarClock &clock() const { return m_clock; }

    // Builds the entries now and files them (the four parts change together);
    // the subscription payments of `range` only.
    void rebuild(const CalendarSources &sources, const AppPreferences &preferences, const QDateTime &now,
                 const PaymentRange &range = {});

    // What a first build of these sources costs, roughly in records: a
    // subscription makes a few months of payments, a repeating personal
    // event up to fifteen months of occurrences. Above workerBuildWeight the
    // screens make their first build on a worker.
    static qsizetype buildWeight(const CalendarSources &sources);
    static constexpr qsizetype workerBuildWeight = 1500;

    bool isReady() const { return m_ready; }
    // The parts a build keeps, for a build elsewhere (a worker) that makes
    // again only the sources that changed. This cache keeps its entries for
    // the views; a build of its own would start from nothing.
    CalendarEntryParts takeParts() { return std::exchange(m_parts, CalendarEntryParts()); }
    // The categories of the entries, filtered out or not: bit n for category n.
    quint32 categories() const { return m_categories; }
    // How many sources of the entries the last rebuild made again.
    int partsBuilt() const { return m_parts.partsBuilt(); }
    // Every entry, sorted by date.
    const QList<CalendarEventItem> &events() const { return m_events; }
    // The entries that pass the filters, as positions in events(), in order.
    const QList<int> &filteredPositions() const { return m_filtered; }
    // A copy of those entries (not for a hot path).
    QList<CalendarEventItem> filteredEvents() const;
    // The visible entries of the day of `day` (any instant of it), in list order.
    QList<CalendarEventItem> eventsOnDay(const QDate &day) const;
    QList<CalendarEventItem> eventsOnDay(const QString &dayKey) const;
    int countOnDay(const QDate &day) const;
    // Day keys with at least one visible entry.
    QStringList dayKeys() const;
    // The first visible entries at or after `now`, at most `limit`.
    QList<CalendarEventItem> upcoming(const QDateTime &now, int limit) const;

private:
    CalendarClock m_clock;
    CalendarEntryParts m_parts;
    QList<CalendarEventItem> m_events;
    QList<int> m_filtered;
    // The visible entries of a day, as a stretch of m_filtered; a day whose
    // entries are not together (a zone that moves its clocks back over
    // midnight) has several, chained.
    struct DayRun
    {
        int begin = 0;
        int end = 0;
        int next = -1;
    };
    const DayRun *firstRun(const QDate &day) const;
    std::vector<DayRun> m_dayRuns;
    // The first run of each day, by Julian day.
    QHash<qint64, int> m_byDay;
    bool m_ready = false;
    quint32 m_categories = 0;
};

namespace CalendarRules {

// The filter key of an entry: its category's stored text; for a personal
// event its tag's identifier text or "custom_untagged"; none for a personal
// entry whose event is not stored.
std::optional<QString> filterKey(const CalendarEventItem &entry,
                                 const QHash<QUuid, const CustomCalendarEvent *> &personalEvents);
bool isCalendarEventVisible(const CalendarEventItem &entry, const QSet<QString> &hidden, const QSet<QString> &disabled,
                            const QHash<QUuid, const CustomCalendarEvent *> &personalEvents);

// One item of the page header's "Catégories" dropdown.
struct FilterItem
{
    QString key;
    QString label;
    QString hex;
    bool operator==(const FilterItem &) const = default;
};
QList<FilterItem> calendarFilterChips(const QList<CalendarEventItem> &events, const QList<CustomCalendarTag> &tags,
                                      const QList<CustomCalendarEvent> &personalEvents,
                                      const AppPreferences &preferences);
// The same from a built cache, which knows its categories without going
// through its entries again.
QList<FilterItem> calendarFilterChips(const CalendarCache &cache, const QList<CustomCalendarTag> &tags,
                                      const QList<CustomCalendarEvent> &personalEvents,
                                      const AppPreferences &preferences);

// The disabled keys after a click on `key`: removed everywhere when there, else appended.
QStringList toggledDisabledKeys(const QStringList &disabled, const QString &key);

// The cells of the month that holds `date`: blanks (invalid dates) first so
// that weeks start on Monday, the days of the month, then blanks up to a
// whole number of weeks.
QList<QDate> calendarMonthGridDays(const QDate &date);
// Height of a cell for the room the grid panel has.
qreal calendarCellHeight(qreal panelHeight, int rows);
// Pills a cell of that height shows.
int calendarVisibleCount(qreal cellHeight);

QString reminderLabel(qint64 minutes);
QString recurrenceLabel(const QString &key);
// The sidebar's name of a section (enabled or not), else the key itself.
QString tabDisplayName(const AppPreferences &preferences, const QString &menuKey);
// "Août 2026".
QString monthTitle(const QDate &month);
// "JEUDI 4 JUIN" (no year).
QString dayListHeader(const QDate &day);
// "jeudi 4 juin 2026".
QString detailDate(const QDate &day);

} // namespace CalendarRules
