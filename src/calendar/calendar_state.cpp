/*
 * Runs the calendar page: from the displayed month, the selected day and the cached entries it
 * derives the month cells, the day list, the upcoming list and the detail sheet. CalendarCache is
 * built from the store, at once or on a pool worker when there is much to build, and both ways end
 * in cacheRebuilt(), which refreshes the views. m_buildGeneration, m_workerBuilding and
 * m_rebuildAfterWorker decide whether a worker's result is still wanted and whether another build
 * must follow. Taps find their entry in m_shown, which holds the rows last listed. The constructor
 * also wires the event editor, the settings and the system calendar copy.
 */
#include "calendar/calendar_state.h"

#include "calendar/calendar_event_editor.h"
#include "calendar/calendar_settings.h"
#include "calendar/system_calendar_sync.h"

#include "components/action_feedback.h"
#include "components/app_alert.h"
#include "components/french_format.h"
#include "components/record_lookups.h"
#include "model/calendar_records.h"
#include "model/document_records.h"
#include "model/preferences_records.h"
#include "model/project_records.h"
#include "model/purchase_records.h"
#include "model/record_ids.h"
#include "model/recurring_records.h"
#include "model/stock_records.h"
#include "model/tag_client_records.h"
#include "model/urssaf_records.h"
#include "platform/background.h"
#include "platform/pool.h"
#include "section/section_services.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheet_registry.h"
#include "sheets/sheets_state.h"
#include "sheets/store_put_back.h"
#include "store/app_data_store.h"

#include <QColor>
#include <QPointer>
#include <QTimer>

namespace CalendarStateDetail {

const QString popupKind = QStringLiteral("calendarEventPopup");
const QString editorKind = QStringLiteral("calendarEventEditor");
const QString settingsKind = QStringLiteral("calendarSettings");
const QString connectionKind = QStringLiteral("calendarConnection");

// 5 March 2024 gives 05/03/24; an invalid date gives empty text.
QString twoDigitDate(const QDate &day)
{
    return day.isValid() ? day.toString(QStringLiteral("dd/MM/yy")) : QString();
}

QString dayAndShortMonth(const QDate &day)
{
    // Tested first because an invalid date has month 0, and the lookup below would then read index
    // -1. Months count from 1 and the symbol list from 0, hence the minus one. The day is padded
    // to two digits, so the 5th reads 05.
    if (!day.isValid())
        return QString();
    return QStringLiteral("%1 %2").arg(day.day(), 2, 10, QLatin1Char('0')).arg(FrenchFormat::shortMonthSymbols().at(day.month() - 1));
}

QString amountText(const std::optional<double> &amount)
{
    // Zero and negative amounts give the same empty text as a missing amount.
    return amount && *amount > 0 ? FrenchFormat::euro(*amount) : QString();
}

// The lists the entries come from, shared with the store's at one instant
// (copies share the data: a change of the store leaves these as they were).
struct CalendarLists
{
    CalendarSourceCopies copies;
    AppPreferences preferences;

    explicit CalendarLists(const AppDataStore &store)
        : copies(CalendarSources::of(store))
        , preferences(store.preferences())
    {
    }
};

} // namespace CalendarStateDetail

CalendarState::CalendarState(AppDataStore *store, SectionServices *services, QObject *parent)
    : SectionState(store, services, {QStringLiteral("calendar")}, parent)
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
    , m_rebuildTimer(new QTimer(this))
    , m_cells(new CalendarCellModel(this))
    , m_dayEntries(new CalendarEntryModel(this))
    , m_upcoming(new CalendarEntryModel(this))
{
    using namespace CalendarStateDetail;
    // The calendar's settings open from the gear of its month header.
    addCreationForm({}, [this] { openNewCalendarEventSheet(); });

    SheetRegistry::instance().setContent(popupKind,
                                         QUrl(QStringLiteral("qrc:/VelbraZevi/calendar/qml/CalendarEventDetailSheet.qml")));
    if (SheetsState *sheets = services->sheets()) {
        // The chain can close the popup without closeDetail() being called; clearing m_popup here
        // keeps the detail from outliving its sheet.
        connect(sheets->chain(), &SheetChain::sheetClosed, this, [this](const QString &kind, const QString &) {
            if (kind == popupKind && m_popup) {
                m_popup.reset();
                Q_EMIT detailChanged();
            }
        });
    }

    // The main view's change handlers rebuild after a change of the records;
    // the filter keys and a new session rebuild here, once per turn.
    m_rebuildTimer->setSingleShot(true);
    // With a zero interval the timer fires once control is back in the event loop, and start() on
    // a running timer only restarts it. Several calls of scheduleRebuild() in one turn therefore
    // end in a single rebuild.
    m_rebuildTimer->setInterval(0);
    connect(m_rebuildTimer, &QTimer::timeout, this, &CalendarState::rebuildCalendarCache);
    // Taken at construction, so that the first preference change is compared with the real filter
    // keys and not with empty text.
    m_filterSignature = filterSignature();
    connect(store, &AppDataStore::preferencesChanged, this, [this] {
        const QString signature = filterSignature();
        // The signal also comes for preferences that have no bearing on the filters; only a change
        // in the disabled or hidden keys costs a rebuild.
        if (signature != m_filterSignature) {
            m_filterSignature = signature;
            scheduleRebuild();
        }
        // Sent even when the signature is the same, because the chips and the sync texts read
        // other preferences too, such as the last sync date and the sync error.
        Q_EMIT filtersChanged();
        Q_EMIT syncChanged();
    });
    connect(services, &SectionServices::sessionFieldsReset, this, [this] {
        // Another session: built from nothing, on a worker when it is large.
        ++m_buildGeneration;
        // The raised generation makes a worker still running for the former session drop its
        // result. The flag must go down as well, or the rebuild scheduled at the end would only be
        // noted and would wait for a result that is thrown away.
        m_workerBuilding = false;
        // What the session left is freed on the pool: a large one's entries
        // take a while to free.
        Background::release(std::exchange(m_cache, CalendarCache(m_cache.clock())));
        Background::release(std::move(m_copyParts));
        Background::release(std::exchange(m_copyEntries, {}));
        setIsCalendarCacheReady(false);
        m_selectedDay.reset();
        m_collapsedProjects.clear();
        if (SheetsState *sheets = this->services()->sheets())
            sheets->chain()->close(CalendarStateDetail::popupKind);
        // Cleared here too, because without a sheets object no chain reports the close.
        m_popup.reset();
        Q_EMIT detailChanged();
        scheduleRebuild();
    });

    // The default now() is in UTC while today is taken in the clock's zone, and near midnight the
    // two dates can differ. m_displayedMonth is set to the first of a month wherever it is
    // assigned, so comparing it with m_cacheMonth compares whole months.
    const QDate today = m_cache.clock().localDay(now());
    m_displayedMonth = QDate(today.year(), today.month(), 1);
    setMonthTitle(CalendarRules::monthTitle(m_displayedMonth));
    // Five or six weeks share the grid panel's height.
    connect(this, &CalendarState::monthRowsChanged, this, &CalendarState::cellHeightChanged);

    using namespace CalendarStateDetail;
    m_eventEditor = new CalendarEventEditor(store, services, this);
    m_settings = new CalendarSettings(store, services, this);
    m_systemCalendar = new SystemCalendarSync(store, services, this);
    SheetRegistry::instance().setContent(editorKind,
                                         QUrl(QStringLiteral("qrc:/VelbraZevi/calendar/qml/CalendarEventEditorSheet.qml")));
    SheetRegistry::instance().setContent(settingsKind,
                                         QUrl(QStringLiteral("qrc:/VelbraZevi/calendar/qml/CalendarSettingsSheet.qml")));
    SheetRegistry::instance().setContent(connectionKind,
                                         QUrl(QStringLiteral("qrc:/VelbraZevi/calendar/qml/CalendarConnectionSheet.qml")));
    // A request with an id edits that event, and one without opens a new event at the given date.
    // As long as this editor is set, the fallbacks that open the editor sheet through the chain
    // are not used.
    setPersonalEventEditor([this](const PersonalEventRequest &request) {
        if (request.eventID)
            m_eventEditor->openExisting(*request.eventID);
        else
            m_eventEditor->openNew(request.date);
    });
    m_systemCalendar->setEntriesProvider([this] { return entriesToCopy(); });
    m_settings->setFilterSwitchHandler([this] { m_systemCalendar->scheduleCopy(); });
    connect(m_systemCalendar, &SystemCalendarSync::isSyncingToICloudChanged, this, [this] {
        // The property is updated before syncChanged goes out, because syncDetail() reads
        // isSyncing() from this object and would otherwise still give the former text.
        setIsSyncing(m_systemCalendar->isSyncingToICloud());
        Q_EMIT syncChanged();
    });
    connect(m_systemCalendar, &SystemCalendarSync::calendarICloudAuthorizedChanged, this, &CalendarState::syncChanged);
    // Before the change handlers' first turn, which schedules the copy when access is granted.
    connect(services, &SectionServices::rootAppeared, m_systemCalendar, &SystemCalendarSync::checkCalendarAuthorization);
    // A session left and entered again, or another one: its consent is looked up again.
    connect(services, &SectionServices::sessionEntered, m_systemCalendar, &SystemCalendarSync::checkCalendarAuthorization);
}

CalendarState::~CalendarState() = default;

QUrl CalendarState::pageSource() const
{
    return QUrl(QStringLiteral("qrc:/VelbraZevi/calendar/qml/CalendarPage.qml"));
}

void CalendarState::setClock(std::function<QDateTime()> now, const CalendarClock &clock)
{
    // Time source and zone change together, so everything computed with the former ones is
    // dropped: the cache, the parts and entries kept for the copy, and, through the generation,
    // the result of a running worker. No rebuild starts here; the ready flag goes down until a
    // later build fills the new cache.
    m_now = std::move(now);
    ++m_buildGeneration;
    m_workerBuilding = false;
    m_cache = CalendarCache(clock);
    m_copyParts.reset();
    m_copyEntries.clear();
    const QDate today = m_cache.clock().localDay(this->now());
    m_displayedMonth = QDate(today.year(), today.month(), 1);
    setMonthTitle(CalendarRules::monthTitle(m_displayedMonth));
    setIsCalendarCacheReady(false);
}

QDateTime CalendarState::now() const
{
    return m_now();
}

// Cache ------------------------------------------------------------------------------------------

void CalendarState::scheduleRebuild()
{
    m_rebuildTimer->start();
}

PaymentRange CalendarState::shownPayments() const
{
    // The range follows the displayed month. Both ways of building use it and record that month in
    // m_cacheMonth, which is how a later month change is seen to need new payments.
    return PaymentRange::shown(m_displayedMonth, upcomingLimit);
}

void CalendarState::rebuildCalendarCache()
{
    using namespace CalendarStateDetail;
    // This build also answers a rebuild still waiting on the timer; without the stop the same work
    // would be done twice.
    m_rebuildTimer->stop();
    // The running worker has taken the cache's parts with it, so a second build now would have
    // none to reuse. The request is only noted, and is served when the result arrives.
    if (m_workerBuilding) {
        m_rebuildAfterWorker = true;
        return;
    }
    // The weight is measured on the sources, not on the entries built from them. Heavy sources go
    // to the worker when no cache is ready or when the present one holds more than
    // workerRebuildEntries entries; with a ready cache at or below that size, the rebuild is done
    // here.
    const bool large = CalendarCache::buildWeight(CalendarSources::of(*store())) > CalendarCache::workerBuildWeight;
    // A cache of that many entries takes longer than a frame to file again
    // even when no source changed: the views keep showing the one they have
    // until the worker's is there.
    if (large && (!m_cache.isReady() || m_cache.events().size() > workerRebuildEntries)) {
        startWorkerBuild();
        return;
    }
    m_cacheMonth = m_displayedMonth;
    m_cache.rebuild(CalendarSources::of(*store()), store()->preferences(), now(), shownPayments());
    cacheRebuilt();
}

void CalendarState::startWorkerBuild()
{
    using namespace CalendarStateDetail;
    m_workerBuilding = true;
    m_rebuildAfterWorker = false;
    // Compared when the result arrives: setClock() and a session reset raise m_buildGeneration,
    // and a result carrying an older number is dropped.
    const int generation = m_buildGeneration;
    m_cacheMonth = m_displayedMonth;
    auto lists = std::make_shared<const CalendarLists>(*store());
    // The worker reads the zone through an object of its own.
    const CalendarClock &clock = m_cache.clock();
    const QByteArray zone = clock.zone().id();
    // What the last build made goes along: only the sources changed since are
    // made again, not every entry of a large session.
    auto parts = std::make_shared<CalendarEntryParts>(m_cache.takeParts());
    // now() and shownPayments() are evaluated in the capture list, on the calling side, so the
    // build uses the instant and the month of the request. The first function captures no `this`
    // and must stay that way, since this object's fields may change while it runs.
    Pool::run(this, [lists, parts, zone, clock, at = now(), range = shownPayments()] {
        const QTimeZone own(zone);
        // If the id does not give a valid zone, the captured clock is used, so the build still has
        // one to work with.
        auto cache = std::make_shared<CalendarCache>(own.isValid() ? CalendarClock(own) : clock, std::move(*parts));
        cache->rebuild(lists->copies.sources(), lists->preferences, at, range);
        return cache;
    }, [this, generation](const std::shared_ptr<CalendarCache> &built) {
        if (generation != m_buildGeneration || !m_workerBuilding) {
            // Built for a session left since: freed on the pool too.
            Background::release(built);
            return;
        }
        m_workerBuilding = false;
        // The former entries are freed on the pool: a large cache takes a
        // while to free. The views that show them (the dashboard's cards)
        // hold them until they take the new ones, at their next turn: kept
        // here a while longer, so that the last of them goes on the pool.
        QList<CalendarEventItem> former = m_cache.events();
        // `former` is copied from the old cache before this exchange. QList shares its data, so
        // the copy does not duplicate the entries, but it keeps them alive after the old cache is
        // released.
        Background::release(std::exchange(m_cache, std::move(*built)));
        // The lambda is mutable so that `former` can really be moved out. From a const capture the
        // move would become a copy, and this thread could be left dropping the last reference.
        QTimer::singleShot(formerEntriesKeptMs, this,
                           [former = std::move(former)]() mutable { Background::release(std::move(former)); });
        // What changed meanwhile, and a month shown since, are built at once:
        // only the sources that changed are made again.
        if (m_rebuildAfterWorker || m_cacheMonth != m_displayedMonth) {
            // This call reaches cacheRebuilt() by itself, directly or after one more worker, so
            // the result just taken over is not announced on its own.
            rebuildCalendarCache();
            return;
        }
        cacheRebuilt();
    });
}

void CalendarState::cacheRebuilt()
{
    // Both ways of building meet here. filtersChanged comes after the views and the revision
    // because filterItems() computes the chips from the cache, which has just changed.
    setIsCalendarCacheReady(true);
    setCacheRevision(cacheRevision() + 1);
    refreshViews();
    Q_EMIT filtersChanged();
}

QList<CalendarEventItem> CalendarState::entriesToCopy()
{
    // The copy reaches five years ahead: every payment of the window, kept
    // from one copy to the next.
    if (!m_copyParts)
        m_copyParts = std::make_unique<CalendarEntryParts>();
    // No month range is passed here, unlike for the page's cache, so the two results differ; that
    // is why the copy has parts and entries of its own.
    m_copyParts->build(CalendarSources::of(*store()), now(), m_cache.clock(), m_copyEntries);
    return m_copyEntries;
}

void CalendarState::loadCalendarCacheIfNeeded()
{
    // The worker's end refreshes the views or starts the next build, so there is nothing to add
    // here.
    if (m_workerBuilding)
        return;
    // An active timer means that a change still waits for its rebuild. It is built now, so that
    // the page does not first show entries already out of date.
    if (!m_cache.isReady() || m_rebuildTimer->isActive())
        rebuildCalendarCache();
    else
        refreshViews();
}

QString CalendarState::filterSignature() const
{
    // Sorting the copies makes the signature depend on which keys are in each list and not on
    // their order: [b, a] and [a, b] read the same. The separator between the two lists keeps them
    // apart, so a key that moves from disabled to hidden changes the text.
    QStringList disabled = store()->preferences().calendarDisabledCategories;
    QStringList hidden = store()->preferences().calendarHiddenFilters;
    disabled.sort();
    hidden.sort();
    return disabled.join(QChar(0x1f)) + QChar(0x1e) + hidden.join(QChar(0x1f));
}

// Views ------------------------------------------------------------------------------------------

void CalendarState::refreshViews()
{
    refreshMonth();
    refreshLists();
}

void CalendarState::refreshMonth()
{
    const CalendarClock &clock = m_cache.clock();
    const QDate today = clock.localDay(now());
    const std::optional<QDate> selected = calendarSelectedDay();
    const QList<QDate> days = CalendarRules::calendarMonthGridDays(m_displayedMonth);
    // The rows first: the cells' height, and so how many pills fit, follows them.
    setMonthRows(std::max(1, int(days.size() / 7)));
    const int visible = visibleCount();
    QList<CalendarCellValue> cells;
    cells.reserve(days.size());
    for (const QDate &day : days) {
        CalendarCellValue cell;
        // A place without a valid date is still appended, with the cell's default values. Cell
        // indexes therefore match the list from calendarMonthGridDays(), which tapDayCell() reads
        // with the same index.
        if (day.isValid()) {
            cell.isBlank = false;
            cell.dayNumber = day.day();
            cell.dayKey = day.toString(Qt::ISODate);
            cell.isToday = day == today;
            cell.isSelected = selected && *selected == day;
            const QList<CalendarEventItem> entries = m_cache.eventsOnDay(cell.dayKey);
            cell.entryCount = int(entries.size());
            for (int i = 0; i < entries.size() && i < visible; ++i)
                cell.pills.append(QVariant::fromValue(
                    CalendarPillValue{entries.at(i).title(), CalendarEntries::entryHex(entries.at(i))}));
            // With 5 entries and room for 3, the cell gets three pills and the text "+2".
            if (cell.entryCount > visible)
                cell.overflowText = QStringLiteral("+") + QString::number(cell.entryCount - visible);
        }
        cells.append(cell);
    }
    m_cells->setCells(cells);
    setMonthTitle(CalendarRules::monthTitle(m_displayedMonth));
}

CalendarEntryValue CalendarState::rowValue(const CalendarEventItem &entry, bool upcoming) const
{
    using namespace CalendarStateDetail;
    const CalendarClock &clock = m_cache.clock();
    CalendarEntryValue row;
    row.entryID = idText(entry.id());
    row.title = entry.title();
    row.subtitle = entry.subtitle();
    row.colorHex = CalendarEntries::entryHex(entry);
    row.amountText = amountText(entry.amount());
    if (upcoming)
        row.dateText = twoDigitDate(clock.localDay(entry.msecs()));
    row.hasSubEntries = !entry.subEvents().isEmpty();
    // Unfolded is the usual state of a project: m_collapsedProjects names only those folded by a
    // tap. An entry without a project has no key to remember a state by, so it always counts as
    // folded.
    row.isFolded = !entry.linkedProjectID() || m_collapsedProjects.contains(*entry.linkedProjectID());
    if (row.hasSubEntries) {
        row.chevron = row.isFolded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.up");
        row.chevronOpacity = 0.6;
        // Each sub row carries the parent's id and its own index, the pair by which tapSubEntry()
        // finds it again. The rows must therefore keep the order of subEvents().
        for (int i = 0; i < entry.subEvents().size(); ++i) {
            const CalendarEventItem &sub = entry.subEvents().at(i);
            row.subEntries.append(QVariant::fromValue(CalendarSubEntryValue{
                row.entryID, i, sub.title(), CalendarEntries::entryHex(sub), dayAndShortMonth(clock.localDay(sub.msecs()))}));
        }
    } else {
        row.chevron = QStringLiteral("chevron.right");
        row.chevronOpacity = 0.4;
    }
    return row;
}

void CalendarState::refreshLists()
{
    // Filled again below with exactly the rows being listed, so a tap carrying the id of a row no
    // longer shown finds nothing.
    m_shown.clear();
    const std::optional<QDate> selected = calendarSelectedDay();
    setHasSelectedDay(selected.has_value());
    setDayListHeader(selected ? CalendarRules::dayListHeader(*selected) : QStringLiteral("Sélectionnez un jour"));

    QList<CalendarEntryValue> dayRows;
    QList<CalendarEntryValue> upcomingRows;
    if (selected) {
        for (const CalendarEventItem &entry : m_cache.eventsOnDay(*selected)) {
            dayRows.append(rowValue(entry, false));
            m_shown.insert(dayRows.last().entryID, entry);
        }
        setListContent(dayRows.isEmpty() ? QStringLiteral("dayEmpty") : QStringLiteral("day"));
    } else {
        for (const CalendarEventItem &entry : m_cache.upcoming(now(), upcomingLimit)) {
            upcomingRows.append(rowValue(entry, true));
            m_shown.insert(upcomingRows.last().entryID, entry);
        }
        // When nothing is upcoming, the filtered positions tell two cases apart: "upcomingEmpty"
        // when entries pass the filters but none is upcoming, and "calendarEmpty" when no entry
        // passes them at all.
        if (!upcomingRows.isEmpty())
            setListContent(QStringLiteral("upcoming"));
        else if (!m_cache.filteredPositions().isEmpty())
            setListContent(QStringLiteral("upcomingEmpty"));
        else
            setListContent(QStringLiteral("calendarEmpty"));
    }
    // Both models are set on each pass, which empties the one that belongs to the other view.
    m_dayEntries->setEntries(dayRows);
    m_upcoming->setEntries(upcomingRows);
}

// Month and day ----------------------------------------------------------------------------------

std::optional<QDate> CalendarState::calendarSelectedDay() const
{
    if (!m_selectedDay)
        return std::nullopt;
    // The selection is stored as an instant and read as a day through the clock, so it follows the
    // clock's zone.
    return m_cache.clock().localDay(*m_selectedDay);
}

void CalendarState::changeCalendarMonth(int months)
{
    const QDate moved = m_displayedMonth.addMonths(months);
    // A step that gives no valid date leaves the month as it was; the selection is dropped in
    // either case.
    if (moved.isValid())
        m_displayedMonth = QDate(moved.year(), moved.month(), 1);
    m_selectedDay.reset();
    showDisplayedMonth();
}

void CalendarState::goToCalendarToday()
{
    const QDateTime instant = now();
    const QDate today = m_cache.clock().localDay(instant);
    m_displayedMonth = QDate(today.year(), today.month(), 1);
    // The present instant is kept, whereas tapDayCell() stores the start of the day.
    // openNewCalendarEventSheet() passes this value on, so a new event proposed after going to
    // today carries the current time.
    m_selectedDay = instant;
    showDisplayedMonth();
}

// While a worker runs, a month change only refreshes the views with the entries at hand. When the
// worker ends, it finds that m_cacheMonth no longer matches and builds again for the month then
// shown.
void CalendarState::showDisplayedMonth()
{
    // The cache holds the payments of the month it was built for.
    if (m_cache.isReady() && !m_workerBuilding && m_cacheMonth != m_displayedMonth)
        rebuildCalendarCache();
    else
        refreshViews();
}

void CalendarState::tapDayCell(int cellIndex)
{
    const QList<QDate> days = CalendarRules::calendarMonthGridDays(m_displayedMonth);
    // Rejects an index outside the grid and a blank place, whose date is invalid.
    if (cellIndex < 0 || cellIndex >= days.size() || !days.at(cellIndex).isValid())
        return;
    const QDate day = days.at(cellIndex);
    // A second tap on the selected day clears the selection, which brings the upcoming list back.
    if (calendarSelectedDay() == day)
        m_selectedDay.reset();
    else
        m_selectedDay = m_cache.clock().startOfDay(day);
    refreshViews();
}

void CalendarState::setGridPanelHeight(qreal height)
{
    // qFuzzyCompare() compares relative to the values and is of no use when one of them is 0,
    // hence the 1 added to both sides. An unchanged height sends no signal.
    if (qFuzzyCompare(height + 1, m_gridPanelHeight + 1))
        return;
    const int before = visibleCount();
    m_gridPanelHeight = height;
    Q_EMIT cellHeightChanged();
    // The cells' content depends on the height only through the number of pills that fit. As long
    // as that number stays the same, the signal alone is enough and the cells are not built again.
    if (visibleCount() != before)
        refreshMonth();
}

qreal CalendarState::cellHeight() const
{
    return CalendarRules::calendarCellHeight(m_gridPanelHeight, monthRows());
}

int CalendarState::visibleCount() const
{
    // The cell's height holds its padding too: what fits is counted in the
    // column inside it, or the "+N" below the pills is cut off.
    return CalendarRules::calendarVisibleCount(cellHeight() - 2 * cellPadding);
}

// Rows and detail --------------------------------------------------------------------------------

void CalendarState::tapEntry(const QString &entryID)
{
    const auto found = m_shown.constFind(entryID);
    if (found == m_shown.cend())
        return;
    const CalendarEventItem &entry = found.value();
    if (!entry.subEvents().isEmpty() && entry.linkedProjectID()) {
        const QUuid project = *entry.linkedProjectID();
        // QSet::remove() tells whether the value was there, so one test serves both directions: a
        // folded project is unfolded by the removal, and any other is inserted.
        if (!m_collapsedProjects.remove(project))
            m_collapsedProjects.insert(project);
        // `entry` refers into m_shown, which this call clears; it must not be read afterwards.
        refreshLists();
        return;
    }
    showDetail(entry);
}

void CalendarState::tapSubEntry(const QString &parentID, int index)
{
    const auto found = m_shown.constFind(parentID);
    if (found == m_shown.cend() || index < 0 || index >= found->subEvents().size())
        return;
    showDetail(found->subEvents().at(index));
}

void CalendarState::showDetail(const CalendarEventItem &entry)
{
    SheetsState *sheets = services()->sheets();
    // Another entry's detail gives way first.
    if (sheets)
        sheets->chain()->close(CalendarStateDetail::popupKind);
    // Set after the close above, because the sheetClosed handler clears m_popup and would wipe the
    // new entry. The signal goes out before the sheet opens, so that the sheet finds the new
    // detail.
    m_popup = entry;
    Q_EMIT detailChanged();
    if (sheets)
        sheets->chain()->open(CalendarStateDetail::popupKind, false, QVariant::fromValue<QObject *>(this));
}

CalendarEventDetail CalendarState::detail() const
{
    CalendarEventDetail detail;
    if (!m_popup)
        return detail;
    const CalendarEventItem &entry = *m_popup;
    const CalendarClock &clock = m_cache.clock();
    detail.isPresent = true;
    detail.isPersonal = entry.isPersonal();
    detail.colorHex = CalendarEntries::entryHex(entry);
    detail.kindLabel = detail.isPersonal ? QStringLiteral("Événement personnel") : displayLabel(entry.category());
    detail.title = entry.title();
    detail.dateText = CalendarRules::detailDate(clock.localDay(entry.msecs()));
    // A time is given only for a project event that is not all day and leads to the projects
    // section; any other entry leaves timeText at its default.
    if (!entry.isAllDay() && entry.category() == CalendarEventCategory::projectEvent
        && entry.linkedMenuKey() == QLatin1String("projects"))
        detail.timeText = clock.localTime(entry.msecs()).toString(QStringLiteral("HH:mm"));

    // Reminder, repetition and links are read from the stored event, found by its id. The pointer
    // leads into the store's list, so the list must not be edited while it is in use. It stays
    // null when the event is no longer in the store, and the detail then shows only what the entry
    // itself holds.
    const CustomCalendarEvent *stored = nullptr;
    if (detail.isPersonal && entry.customEventID()) {
        for (const CustomCalendarEvent &event : store()->customCalendarEvents()) {
            if (event.id == *entry.customEventID()) {
                stored = &event;
                break;
            }
        }
    }
    detail.location = !entry.location().isEmpty() ? entry.location()
                      : (stored && !stored->location.isEmpty()) ? stored->location
                                                                : QString();
    if (stored) {
        if (stored->alertMinutes)
            detail.reminderText = CalendarRules::reminderLabel(*stored->alertMinutes);
        if (stored->recurrence)
            detail.repetitionText = CalendarRules::recurrenceLabel(*stored->recurrence);
        // An id whose record no longer exists gives no link. openDetailLink() rebuilds its list
        // with the same lookups in the same order, because the view sends back only an index; a
        // change to one of the two must be made in the other.
        for (const QUuid &id : stored->linkedClientIDs) {
            if (const auto client = RecordLookups::storeItemByID(id, store()->clients()))
                detail.links.append(QVariant::fromValue(CalendarLinkValue{
                    QStringLiteral("person.crop.circle"), QColor::fromRgbF(0.3f, 0.55f, 1.0f), client->displayName()}));
        }
        for (const QUuid &id : stored->linkedProjectIDs) {
            if (const auto project = RecordLookups::storeItemByID(id, store()->projects()))
                detail.links.append(QVariant::fromValue(CalendarLinkValue{
                    QStringLiteral("briefcase"), QColor::fromRgbF(0.3f, 0.8f, 0.55f),
                    project->title.isEmpty() ? QStringLiteral("Activité sans titre") : project->title}));
        }
        for (const QUuid &id : stored->linkedDocumentIDs) {
            if (const auto document = RecordLookups::storeItemByID(id, store()->documents()))
                detail.links.append(QVariant::fromValue(CalendarLinkValue{
                    QStringLiteral("doc.text"), QColor::fromRgbF(0.95f, 0.65f, 0.25f),
                    (document->kind == CommercialDocumentKind::invoice ? QStringLiteral("Facture ")
                                                                         : QStringLiteral("Devis "))
                        + document->number}));
        }
    }
    detail.notes = entry.subtitle();
    detail.amountText = CalendarStateDetail::amountText(entry.amount());
    // A personal event gets no label, in line with openDetailInSection(), which does nothing for
    // one.
    if (!detail.isPersonal)
        detail.openLabel = QStringLiteral("Ouvrir dans ")
                           + CalendarRules::tabDisplayName(store()->preferences(), entry.linkedMenuKey());
    return detail;
}

void CalendarState::closeDetail()
{
    if (SheetsState *sheets = services()->sheets())
        sheets->chain()->close(CalendarStateDetail::popupKind);
    // Covers the case where there is no chain to report the close. When the sheetClosed handler
    // has already cleared m_popup, the test avoids sending detailChanged a second time.
    if (m_popup) {
        m_popup.reset();
        Q_EMIT detailChanged();
    }
}

void CalendarState::openDetailInSection()
{
    if (!m_popup || m_popup->isPersonal())
        return;
    // Copied, because closeDetail() clears m_popup and the entry is still needed after it.
    const CalendarEventItem entry = *m_popup;
    closeDetail();
    openLinkedCalendarItem(entry);
}

void CalendarState::openDetailLink(int index)
{
    if (!m_popup || !m_popup->customEventID())
        return;
    const auto event = RecordLookups::storeItemByID(*m_popup->customEventID(), store()->customCalendarEvents());
    if (!event)
        return;
    // The links in the order the detail lists them: clients, activities, documents.
    struct Link
    {
        SheetsState::RecordKind kind;
        QUuid id;
        QString menuKey;
    };
    QList<Link> links;
    for (const QUuid &id : event->linkedClientIDs) {
        if (RecordLookups::storeItemByID(id, store()->clients()))
            links.append({SheetsState::RecordKind::client, id, QStringLiteral("clients")});
    }
    for (const QUuid &id : event->linkedProjectIDs) {
        if (RecordLookups::storeItemByID(id, store()->projects()))
            links.append({SheetsState::RecordKind::project, id, QStringLiteral("projects")});
    }
    for (const QUuid &id : event->linkedDocumentIDs) {
        if (RecordLookups::storeItemByID(id, store()->documents()))
            links.append({SheetsState::RecordKind::document, id, QStringLiteral("documents")});
    }
    // The index counts only the links whose records were found, across all three groups. With two
    // clients and one document, index 2 is the document.
    if (index < 0 || index >= links.size())
        return;
    const Link link = links.at(index);
    closeDetail();
    services()->setSelectedMenuKey(link.menuKey);
    if (SheetsState *sheets = services()->sheets())
        sheets->selectRecord(link.kind, link.id, false);
}

void CalendarState::openLinkedCalendarItem(const CalendarEventItem &entry)
{
    services()->setSelectedMenuKey(entry.linkedMenuKey());
    SheetsState *sheets = services()->sheets();
    if (!sheets)
        return;
    // The record is looked up again because it may have been removed since the entry was built. In
    // that case the section has already been changed above, but nothing is selected in it.
    if (entry.linkedMenuKey() == QLatin1String("documents") && entry.linkedDocumentID()) {
        if (const auto document = RecordLookups::storeItemByID(*entry.linkedDocumentID(), store()->documents())) {
            sheets->showDocumentKind(document->kind);
            sheets->selectRecord(SheetsState::RecordKind::document, document->id, true);
            sheets->highlightRecord(document->id);
        }
    }
    if (entry.linkedMenuKey() == QLatin1String("projects") && entry.linkedProjectID()) {
        if (const auto project = RecordLookups::storeItemByID(*entry.linkedProjectID(), store()->projects())) {
            sheets->selectRecord(SheetsState::RecordKind::project, project->id, true);
            sheets->highlightRecord(project->id);
        }
    }
    // These two are told apart by category instead of menu key. Each picks its accounting tab and
    // highlights the id carried by the entry, without looking the record up first.
    if (entry.category() == CalendarEventCategory::urssaf && entry.linkedURSSAFDeclarationID()) {
        sheets->showAccountingTab(AccountingTab::urssaf);
        sheets->highlightRecord(*entry.linkedURSSAFDeclarationID(), SheetsState::accountingHighlightMs);
    } else if (entry.category() == CalendarEventCategory::recurringPayment && entry.recurringPurchaseID()) {
        sheets->showAccountingTab(AccountingTab::recurring);
        sheets->highlightRecord(*entry.recurringPurchaseID(), SheetsState::accountingHighlightMs);
    }
}

void CalendarState::deletePopupCustomEvent()
{
    if (!m_popup || !m_popup->customEventID())
        return;
    const QUuid id = *m_popup->customEventID();
    const auto event = RecordLookups::storeItemByID(id, store()->customCalendarEvents());
    // The event is looked up only for the wording. If it is gone, the title comes from the popup's
    // entry and the message is the one for a single event.
    QString message;
    if (event && event->recurrence)
        message = QStringLiteral("« %1 » se répète : toutes ses occurrences seront supprimées. Cette action est irréversible.")
                      .arg(event->title);
    else
        message = QStringLiteral("« %1 » sera supprimé. Cette action est irréversible.")
                      .arg(event ? event->title : m_popup->title());
    auto *config = new AppAlertConfig(QStringLiteral("trash"), QColor::fromRgbF(1.0f, 0.27f, 0.23f),
                                      QStringLiteral("Supprimer cet événement ?"), message);
    config->setShowBackdrop(true);
    config->addButton(new AppDialogButton(QStringLiteral("Annuler"), AppDialogButton::Cancel, [] {}));
    // Nothing is removed until the alert is answered, and by then this object or the popup may be
    // gone. The handler therefore holds a guarded pointer and a copy of the id, not the entry.
    const QPointer<CalendarState> self(this);
    config->addButton(new AppDialogButton(QStringLiteral("Supprimer"), AppDialogButton::Destructive, [self, id] {
        if (self)
            self->confirmDeletePersonalEvent(id);
    }));
    services()->presentAlert(config);
}

void CalendarState::confirmDeletePersonalEvent(const QUuid &id)
{
    // Fetched before the removal, since the failure message needs the title and the store no
    // longer has it afterwards.
    const auto event = RecordLookups::storeItemByID(id, store()->customCalendarEvents());
    StorePutBack previous(store());
    previous.keepList(&AppDataStore::customCalendarEvents, &AppDataStore::setCustomCalendarEvents);
    store()->editCustomCalendarEvents([&id](QList<CustomCalendarEvent> &events) {
        events.removeIf([&id](const CustomCalendarEvent &event) { return event.id == id; });
    });
    closeDetail();
    // Written after a save already running; a removal the file does not take
    // comes back where it stood.
    if (SheetsState *sheets = services()->sheets()) {
        const QPointer<CalendarState> self(this);
        sheets->saveConfirmedCreation(
            previous.putBack(), {}, [self, title = event ? event->title : QString()](const QString &error) {
                if (self)
                    self->services()->showFeedback(ActionFeedback::make(
                        QStringLiteral("Suppression impossible"),
                        QStringLiteral("L’événement « %1 » n’a pas été supprimé.\n%2").arg(title, error),
                        ActionFeedback::Error));
            });
    } else {
        // Here the error callback itself puts the former list back, whereas the path above hands
        // the same function over as an argument. The callback owns its copy, so it does not depend
        // on `previous`, which ends with this method.
        services()->saveInBackground({}, [putBack = previous.putBack()](const QString &) { putBack(); });
    }
}

void CalendarState::editPopupCustomEvent()
{
    if (!m_popup || !m_popup->customEventID())
        return;
    const auto event = RecordLookups::storeItemByID(*m_popup->customEventID(), store()->customCalendarEvents());
    if (!event)
        return;
    closeDetail();
    // The request carries the date of the stored event, not that of the entry shown in the popup.
    const PersonalEventRequest request{event->id, event->date};
    if (m_openEditor)
        m_openEditor(request);
    else if (SheetsState *sheets = services()->sheets())
        sheets->chain()->open(CalendarStateDetail::editorKind, true, idText(event->id));
}

// Personal events --------------------------------------------------------------------------------

void CalendarState::setPersonalEventEditor(std::function<void(const PersonalEventRequest &)> open)
{
    m_openEditor = std::move(open);
}

void CalendarState::openNewCalendarEventSheet()
{
    // With a day selected, its stored instant is proposed; otherwise the present time is.
    const PersonalEventRequest request{std::nullopt, m_selectedDay ? *m_selectedDay : now()};
    if (m_openEditor)
        m_openEditor(request);
    else if (SheetsState *sheets = services()->sheets())
        sheets->chain()->open(CalendarStateDetail::editorKind, false, request.date);
}

void CalendarState::openCalendarSettingsSheet()
{
    m_settings->open();
}

void CalendarState::openCalendarConnectionSheet()
{
    m_systemCalendar->openPanel();
}

// Filters ----------------------------------------------------------------------------------------

QVariantList CalendarState::filterItems() const
{
    QVariantList items;
    for (const CalendarRules::FilterItem &item :
         CalendarRules::calendarFilterChips(m_cache, store()->customCalendarTags(),
                                            store()->customCalendarEvents(), store()->preferences())) {
        // Each chip becomes a map, so that QML can read its fields by name.
        items.append(QVariantMap{{QStringLiteral("key"), item.key},
                                 {QStringLiteral("label"), item.label},
                                 {QStringLiteral("hex"), item.hex}});
    }
    return items;
}

QStringList CalendarState::disabledKeys() const
{
    return store()->preferences().calendarDisabledCategories;
}

void CalendarState::setCalendarDisabledCategories(const QStringList &keys)
{
    // The lists are compared in order, so the same keys in another order are still stored. No
    // rebuild is asked for here: the edit leads to preferencesChanged, whose handler compares the
    // signatures. Writing to the file is left to saveCalendarFiltersAndResync().
    if (store()->preferences().calendarDisabledCategories == keys)
        return;
    store()->editPreferences([&keys](AppPreferences &preferences) { preferences.calendarDisabledCategories = keys; });
}

void CalendarState::saveCalendarFiltersAndResync()
{
    services()->saveInBackground();
    // The copy into the system calendar follows the cache rebuilt by the change.
    m_systemCalendar->scheduleCopy();
}

QString CalendarState::syncState() const
{
    const AppPreferences &preferences = store()->preferences();
    // A calendar named by a session from elsewhere is not a connection.
    if (!preferences.calendarICloudCalendarID || !m_systemCalendar->calendarICloudAuthorized())
        return QStringLiteral("none");
    // The error is looked at only after the connection test, so an error left in the preferences
    // without access to the system calendar still reads as "none".
    return preferences.calendarSyncError ? QStringLiteral("error") : QStringLiteral("connected");
}

QString CalendarState::syncTitle() const
{
    const QString state = syncState();
    if (state == QLatin1String("none"))
        return QStringLiteral("Connecter le calendrier du système");
    if (state == QLatin1String("error"))
        return QStringLiteral("Erreur du calendrier du système");
    return QStringLiteral("Connecté au calendrier du système");
}

QString CalendarState::syncDetail() const
{
    // A running sync takes the place of the last date, and the text is empty when no sync date is
    // stored.
    if (isSyncing())
        return QStringLiteral("Synchronisation…");
    const auto &last = store()->preferences().calendarLastSyncDate;
    return last ? QStringLiteral("Dernière sync. : ") + FrenchFormat::syncTimestamp(*last) : QString();
}
