/*
 * Builds the calendar's entries from the stored records, filters them by the user's preferences
 * and groups them by local day, then answers questions by day or by time. rebuild() does all the
 * work; the queries read its result through positions: a day leads to its runs, a run to a range
 * of m_filtered, and each element there to an entry of m_events. These positions hold only until
 * the next rebuild. The free functions below give the rules for filter chips, the month grid and
 * French labels.
 */
#include "calendar/calendar_cache.h"

#include "components/french_format.h"
#include "model/calendar_records.h"
#include "model/document_records.h"
#include "model/project_records.h"
#include "model/purchase_records.h"
#include "model/recurring_records.h"
#include "model/preferences_records.h"
#include "model/record_ids.h"

#include <algorithm>
#include <array>

namespace CalendarCacheDetail {

// The index points into the given list, so the list must outlive it and stay unmodified meanwhile.
QHash<QUuid, const CustomCalendarEvent *> personalEventIndex(const QList<CustomCalendarEvent> &events)
{
    QHash<QUuid, const CustomCalendarEvent *> index;
    index.reserve(events.size());
    for (const CustomCalendarEvent &event : events)
        if (!index.contains(event.id))
            index.insert(event.id, &event);
    return index;
}

QSet<QString> keySet(const QStringList &keys)
{
    return QSet<QString>(keys.cbegin(), keys.cend());
}

} // namespace CalendarCacheDetail

// Cache -------------------------------------------------------------------------------------------

CalendarCache::CalendarCache(const CalendarClock &clock)
    : m_clock(clock)
{
}

CalendarCache::CalendarCache(const CalendarClock &clock, CalendarEntryParts &&parts)
    : m_clock(clock)
    , m_parts(std::move(parts))
{
}

// Adds up a rough size of the work from the record counts, without building any entry. Recurring
// records weigh more than single ones: 100 documents, 10 recurring purchases and 3 events of which
// one recurs give 100 + 50 + 22 = 172.
qsizetype CalendarCache::buildWeight(const CalendarSources &sources)
{
    qsizetype weight = sources.documents->size() + sources.projects->size() + sources.accountingPurchases->size()
                       + 5 * sources.recurringPurchases->size();
    for (const CustomCalendarEvent &event : *sources.customCalendarEvents)
        weight += event.recurrence ? 20 : 1;
    return weight;
}

void CalendarCache::rebuild(const CalendarSources &sources, const AppPreferences &preferences, const QDateTime &now,
                            const PaymentRange &range)
{
    using namespace CalendarCacheDetail;
    // Views hold copies of the entries they show, never the list: its memory serves again.
    const qsizetype days = m_byDay.size();
    m_byDay.clear();
    // Room for as many days as the last build had spares rehashing when the calendar has changed
    // little.
    m_byDay.reserve(days);
    m_dayRuns.clear();
    m_filtered.clear();
    // m_filtered and the day runs hold positions in m_events, so they are emptied before this call
    // refills it.
    m_parts.build(sources, now, m_clock, m_events, range);
    const QSet<QString> disabled = keySet(preferences.calendarDisabledCategories);
    const QSet<QString> hidden = keySet(preferences.calendarHiddenFilters);
    const auto personal = personalEventIndex(*sources.customCalendarEvents);

    m_filtered.reserve(m_events.size());
    const bool filtering = !disabled.isEmpty() || !hidden.isEmpty();
    // The keys are few: the visibility of each category and each personal
    // event is worked out once, not once per entry.
    std::array<bool, 16> categoryVisible{};
    QHash<QUuid, bool> personalVisible;
    bool personalHidden = false;
    if (filtering) {
        // The bound keeps the array accesses in range, and also keeps each category's bit within
        // the 32-bit mask built further down.
        static_assert(EnumTexts<CalendarEventCategory>::texts.size() <= categoryVisible.size());
        for (size_t c = 0; c < EnumTexts<CalendarEventCategory>::texts.size(); ++c) {
            const QString key = rawValue(CalendarEventCategory(c));
            categoryVisible[c] = !hidden.contains(key) && !disabled.contains(key);
        }
        personalVisible.reserve(personal.size());
        // An event's key is its tag's id, or the untagged key when it has no tag, so hiding a tag
        // hides all the events that carry it.
        for (auto it = personal.cbegin(); it != personal.cend(); ++it) {
            const CustomCalendarEvent *event = it.value();
            const QString key = event->customTagID ? idText(*event->customTagID) : CalendarEntries::untaggedKey;
            const bool shown = !hidden.contains(key) && !disabled.contains(key);
            personalVisible.insert(it.key(), shown);
            // While this stays false, no personal event is hidden, and the filter can skip the
            // hash lookup for each personal entry.
            personalHidden = personalHidden || !shown;
        }
    }
    const auto visible = [&](const CalendarEventItem &entry) {
        if (!entry.isPersonal())
            return categoryVisible[size_t(entry.category())];
        // A personal entry whose event is not stored has no key: always shown.
        return !personalHidden || !entry.customEventID() || personalVisible.value(*entry.customEventID(), true);
    };
    // Entries come sorted: consecutive ones mostly share their day, which
    // makes one run of the filtered positions.
    qint64 lastDay = 0;
    quint32 categories = 0;
    // The entries' data lie apart in memory: asked for a little ahead of use.
    constexpr int ahead = 16;
    const int count = int(m_events.size());
    for (int i = 0; i < count; ++i) {
        if (i + ahead < count)
            __builtin_prefetch(m_events.at(i + ahead).dataKey());
        const CalendarEventItem &entry = m_events.at(i);
        // The category is noted before the filter is applied. A disabled category therefore still
        // counts as present and keeps its chip, through which it can be enabled again.
        categories |= 1u << unsigned(entry.category());
        if (filtering && !visible(entry))
            continue;
        const int position = int(m_filtered.size());
        m_filtered.append(i);
        // Days follow the clock's local date, not the UTC date of the instant.
        const qint64 day = m_clock.localDay(entry.msecs()).toJulianDay();
        // Zero is itself a valid Julian day, so the test for an empty list, not the start value of
        // lastDay, marks the first entry.
        if (!m_dayRuns.empty() && day == lastDay) {
            m_dayRuns.back().end = position + 1;
            continue;
        }
        lastDay = day;
        const int run = int(m_dayRuns.size());
        // A run covers begin up to but not including end, and a next of -1 closes the chain.
        // Visible entries on days 10, 10, 11, 10 give the runs [0, 2), [2, 3) and [3, 4); day 10
        // maps to run 0, whose next becomes 2.
        m_dayRuns.push_back(DayRun{position, position + 1, -1});
        const auto known = m_byDay.constFind(day);
        if (known == m_byDay.cend()) {
            m_byDay.insert(day, run);
            continue;
        }
        // A day that comes back after another one gets a further run, added at the tail so that
        // the chain keeps the order of the entries. Links are indices because m_dayRuns may move
        // its elements as it grows.
        int tail = *known;
        while (m_dayRuns[size_t(tail)].next >= 0)
            tail = m_dayRuns[size_t(tail)].next;
        m_dayRuns[size_t(tail)].next = run;
    }
    m_categories = categories;
    m_ready = true;
}

QList<CalendarEventItem> CalendarCache::filteredEvents() const
{
    QList<CalendarEventItem> entries;
    entries.reserve(m_filtered.size());
    for (const int i : m_filtered)
        entries.append(m_events.at(i));
    return entries;
}

// The pointer leads into m_dayRuns and is valid until the next rebuild; null stands for an invalid
// day or one without visible entries.
const CalendarCache::DayRun *CalendarCache::firstRun(const QDate &day) const
{
    if (!day.isValid())
        return nullptr;
    const auto found = m_byDay.constFind(day.toJulianDay());
    return found == m_byDay.cend() ? nullptr : &m_dayRuns[size_t(*found)];
}

// Only days with at least one visible entry have a key. The keys come in the iteration order of
// m_byDay and are not sorted here.
QStringList CalendarCache::dayKeys() const
{
    QStringList keys;
    keys.reserve(m_byDay.size());
    for (auto it = m_byDay.cbegin(); it != m_byDay.cend(); ++it)
        keys.append(QDate::fromJulianDay(it.key()).toString(Qt::ISODate));
    return keys;
}

QList<CalendarEventItem> CalendarCache::eventsOnDay(const QString &dayKey) const
{
    // Only the very key of a day names it.
    const QDate day = QDate::fromString(dayKey, Qt::ISODate);
    // Parsing alone may accept more than one spelling of a date; writing the day again and
    // comparing leaves only the exact form that dayKeys() gives.
    if (!day.isValid() || day.toString(Qt::ISODate) != dayKey)
        return {};
    return eventsOnDay(day);
}

QList<CalendarEventItem> CalendarCache::eventsOnDay(const QDate &day) const
{
    QList<CalendarEventItem> entries;
    // The runs are walked twice, first to count, so that the list is allocated once at its final
    // size.
    entries.reserve(countOnDay(day));
    for (const DayRun *run = firstRun(day); run; run = run->next < 0 ? nullptr : &m_dayRuns[size_t(run->next)]) {
        for (int i = run->begin; i < run->end; ++i)
            entries.append(m_events.at(m_filtered.at(i)));
    }
    return entries;
}

int CalendarCache::countOnDay(const QDate &day) const
{
    int count = 0;
    // Adds the lengths of the runs without touching the entries: runs [0, 2) and [3, 4) give 2 + 1
    // = 3.
    for (const DayRun *run = firstRun(day); run; run = run->next < 0 ? nullptr : &m_dayRuns[size_t(run->next)])
        count += run->end - run->begin;
    return count;
}

QList<CalendarEventItem> CalendarCache::upcoming(const QDateTime &now, int limit) const
{
    const qint64 from = now.toMSecsSinceEpoch();
    // The binary search relies on m_filtered keeping the time order of m_events. An entry exactly
    // at `now` is included, and a limit of zero or less gives an empty list.
    const auto first = std::lower_bound(m_filtered.cbegin(), m_filtered.cend(), from,
                                        [this](int i, qint64 msecs) { return m_events.at(i).msecs() < msecs; });
    QList<CalendarEventItem> result;
    for (auto it = first; it != m_filtered.cend() && result.size() < limit; ++it)
        result.append(m_events.at(*it));
    return result;
}

// Rules -------------------------------------------------------------------------------------------

namespace CalendarRules {

// No key means that no filter can apply: the entry is personal but has no event id, or its event
// is not in the index.
std::optional<QString> filterKey(const CalendarEventItem &entry,
                                 const QHash<QUuid, const CustomCalendarEvent *> &personalEvents)
{
    if (!entry.isPersonal())
        return rawValue(entry.category());
    if (!entry.customEventID())
        return std::nullopt;
    const CustomCalendarEvent *event = personalEvents.value(*entry.customEventID());
    if (!event)
        return std::nullopt;
    return event->customTagID ? idText(*event->customTagID) : CalendarEntries::untaggedKey;
}

// Applies to a single entry the same rule that rebuild() works out in advance for whole categories
// and events. The two must change together, or an entry would be visible in one place and filtered
// out in another.
bool isCalendarEventVisible(const CalendarEventItem &entry, const QSet<QString> &hidden, const QSet<QString> &disabled,
                            const QHash<QUuid, const CustomCalendarEvent *> &personalEvents)
{
    const std::optional<QString> key = filterKey(entry, personalEvents);
    if (!key)
        return true;
    return !hidden.contains(*key) && !disabled.contains(*key);
}

namespace {

QList<FilterItem> filterChips(quint32 present, const QList<CustomCalendarTag> &tags,
                              const QList<CustomCalendarEvent> &personalEvents, const AppPreferences &preferences)
{
    using namespace CalendarCacheDetail;
    QSet<QUuid> usedTags;
    // Tags count as used when a stored event carries them, whether or not that event has an entry
    // in the built calendar; categories, in contrast, depend on the entries present.
    for (const CustomCalendarEvent &event : personalEvents) {
        if (event.customTagID)
            usedTags.insert(*event.customTagID);
    }
    const QSet<QString> hidden = keySet(preferences.calendarHiddenFilters);

    QList<FilterItem> items;
    for (const CalendarEventCategory category : allCases<CalendarEventCategory>()) {
        const QString key = rawValue(category);
        // Only hidden keys lose their chip. Disabled keys are not looked at here, since their chip
        // must remain to switch them on again.
        if ((present & (1u << unsigned(category))) && !hidden.contains(key))
            items.append({key, displayLabel(category), CalendarEntries::categoryHex(category)});
    }
    for (const CustomCalendarTag &tag : tags) {
        const QString key = idText(tag.id);
        if (usedTags.contains(tag.id) && !hidden.contains(key))
            items.append({key, tag.name, tag.hexColor});
    }
    // This chip does not depend on there being an untagged event; only hiding it removes it.
    if (!hidden.contains(CalendarEntries::untaggedKey))
        items.append({CalendarEntries::untaggedKey, QStringLiteral("Sans tags"), CalendarEntries::personalGrey});

    const QStringList &order = preferences.calendarFilterOrder;
    if (!order.isEmpty()) {
        const auto rank = [&order](const FilterItem &item) {
            const qsizetype index = order.indexOf(item.key);
            // Keys missing from the saved order rank after all the listed ones. With the order b,
            // a the chips a, b, c get the ranks 1, 0, 2 and come out as b, a, c.
            return index < 0 ? order.size() : index;
        };
        // A stable sort is needed because all unlisted chips share one rank: they keep the order
        // of categories, tags, then untagged.
        std::stable_sort(items.begin(), items.end(),
                         [&rank](const FilterItem &a, const FilterItem &b) { return rank(a) < rank(b); });
    }
    return items;
}

} // namespace

// Takes the present categories from the given entries, so a list that is already filtered would
// lose the chips of its disabled categories.
QList<FilterItem> calendarFilterChips(const QList<CalendarEventItem> &events, const QList<CustomCalendarTag> &tags,
                                      const QList<CustomCalendarEvent> &personalEvents,
                                      const AppPreferences &preferences)
{
    quint32 present = 0;
    for (const CalendarEventItem &entry : events)
        present |= 1u << unsigned(entry.category());
    return filterChips(present, tags, personalEvents, preferences);
}

// Uses the mask that rebuild() collected before filtering, which saves a pass over the entries.
QList<FilterItem> calendarFilterChips(const CalendarCache &cache, const QList<CustomCalendarTag> &tags,
                                      const QList<CustomCalendarEvent> &personalEvents,
                                      const AppPreferences &preferences)
{
    return filterChips(cache.categories(), tags, personalEvents, preferences);
}

QStringList toggledDisabledKeys(const QStringList &disabled, const QString &key)
{
    QStringList result = disabled;
    // removeAll() matters if the stored list holds a key twice: removing one copy would leave it
    // disabled. A key switched off again goes to the end.
    if (result.contains(key))
        result.removeAll(key);
    else
        result.append(key);
    return result;
}

// Gives whole weeks from Monday to Sunday, with null dates for the cells outside the month. A
// month of 30 days that starts on a Wednesday gives 2 blanks, 30 days and 3 blanks: 35 cells, or 5
// rows.
QList<QDate> calendarMonthGridDays(const QDate &date)
{
    QList<QDate> cells;
    if (!date.isValid())
        return cells;
    const QDate first(date.year(), date.month(), 1);
    if (!first.isValid())
        return cells;
    // dayOfWeek: 1 = Monday … 7 = Sunday.
    for (int i = 1; i < first.dayOfWeek(); ++i)
        cells.append(QDate());
    for (int d = 0; d < first.daysInMonth(); ++d)
        cells.append(first.addDays(d));
    while (cells.size() % 7 != 0)
        cells.append(QDate());
    return cells;
}

qreal calendarCellHeight(qreal panelHeight, int rows)
{
    const int r = std::max(rows, 1);
    // The fixed parts and one unit between rows are taken off before dividing. A panel of 600 with
    // 5 rows gives (600 - 54 - 4) / 5 = 108.4. The floor of 48 means that many rows in a low panel
    // can need more height than it has.
    return std::max<qreal>(48, (panelHeight - 22 - 24 - 8 - (r - 1)) / r);
}

int calendarVisibleCount(qreal cellHeight)
{
    // The division is cut to a whole number: a height of 108.4 gives 80.4 / 14 = 5.74, so 5.
    // Heights below 42 would give zero or less and are raised to 1.
    return std::max(1, int((cellHeight - 28) / 14));
}

QString reminderLabel(qint64 minutes)
{
    switch (minutes) {
    case 0:
        return QStringLiteral("Au moment de l'événement");
    case 60:
        return QStringLiteral("1 heure avant");
    case 120:
        return QStringLiteral("2 heures avant");
    case 1440:
        return QStringLiteral("1 jour avant");
    case 2880:
        return QStringLiteral("2 jours avant");
    default:
        // Only the values listed above are put into hours or days; 180, for example, reads "180
        // minutes avant".
        return QString::number(minutes) + QStringLiteral(" minutes avant");
    }
}

QString recurrenceLabel(const QString &key)
{
    if (key == QLatin1String("daily"))
        return QStringLiteral("Tous les jours");
    if (key == QLatin1String("weekly"))
        return QStringLiteral("Toutes les semaines");
    if (key == QLatin1String("monthly"))
        return QStringLiteral("Tous les mois");
    if (key == QLatin1String("yearly"))
        return QStringLiteral("Tous les ans");
    // An unknown key is shown as it is rather than as an empty label.
    return key;
}

QString tabDisplayName(const AppPreferences &preferences, const QString &menuKey)
{
    for (const SidebarMenuItemConfig &item : preferences.sidebarMenuItems) {
        // The first item with this default key wins; without one, the key itself serves as the
        // name.
        if (item.defaultKey == menuKey)
            return item.displayName;
    }
    return menuKey;
}

namespace CalendarCacheDetail {

// Monday comes first to match QDate::dayOfWeek(), which counts from 1, so callers subtract 1 to
// get the index.
const QStringList &weekdayNames()
{
    static const QStringList names{QStringLiteral("lundi"),    QStringLiteral("mardi"),  QStringLiteral("mercredi"),
                                   QStringLiteral("jeudi"),    QStringLiteral("vendredi"), QStringLiteral("samedi"),
                                   QStringLiteral("dimanche")};
    return names;
}

QString capitalizedWordsOf(const QString &text)
{
    QString result = text;
    bool start = true;
    for (QChar &c : result) {
        // Only white space starts a new word, so a letter after a hyphen stays as it is. The first
        // character of a word uses up the flag even when it is a digit, which toUpper() leaves
        // unchanged.
        if (c.isSpace()) {
            start = true;
        } else if (start) {
            c = c.toUpper();
            start = false;
        }
    }
    return result;
}

} // namespace CalendarCacheDetail

QString monthTitle(const QDate &month)
{
    using namespace CalendarCacheDetail;
    return capitalizedWordsOf(FrenchFormat::monthYear(month));
}

QString dayListHeader(const QDate &day)
{
    using namespace CalendarCacheDetail;
    // This test must come first: an invalid date has 0 as its weekday and month, which would index
    // both lists at -1.
    if (!day.isValid())
        return QString();
    return (weekdayNames().at(day.dayOfWeek() - 1) + QLatin1Char(' ') + QString::number(day.day()) + QLatin1Char(' ')
            + FrenchFormat::monthSymbols().at(day.month() - 1))
        .toUpper();
}

QString detailDate(const QDate &day)
{
    using namespace CalendarCacheDetail;
    if (!day.isValid())
        return QString();
    // Same parts as the list header plus the year, but the names keep their own letter case: 5 May
    // 2025 starts with "lundi 5" here and with "LUNDI 5" there.
    return weekdayNames().at(day.dayOfWeek() - 1) + QLatin1Char(' ') + QString::number(day.day()) + QLatin1Char(' ')
           + FrenchFormat::monthSymbols().at(day.month() - 1) + QLatin1Char(' ') + QString::number(day.year());
}

} // namespace CalendarRules
