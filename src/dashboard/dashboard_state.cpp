/*
 * Keeps the dashboard page's properties in step with the store and the calendar. Store signals
 * mark parts as dirty, a zero-delay timer gathers them, and refreshParts rebuilds the modules, the
 * figures or the events; while another menu entry is selected the work stays owed until the
 * dashboard is selected again. Figures are built at once for a small document list and on the pool
 * for a large one, where a generation number discards answers that came too late. The event
 * sections are kept as positions into a list of entries held beside them, and the urgency popup
 * takes its own copy of the entries it shows.
 */
#include "dashboard/dashboard_state.h"

#include "calendar/calendar_state.h"
#include "components/french_format.h"
#include "components/record_views.h"
#include "dashboard/dashboard_page.h"
#include "documents/document_lines.h"
#include "documents/section/documents_view.h"
#include "navigation/sidebar_menu.h"
#include "section/section_services.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheet_registry.h"
#include "sheets/sheets_state.h"
#include "platform/background.h"
#include "platform/pool.h"
#include "store/app_data_store.h"

#include <QPointer>
#include <QTimer>

namespace {

// The same kind registers the popup's content, opens and closes it, and recognises its closing in
// the sheet chain.
const QString popupKind = QStringLiteral("urgencyPopup");
const QString dashboardKey = QStringLiteral("dashboard");

// The tint and symbol are read as Latin-1, so accented text belongs in the title, which is already
// a QString.
QVariant tile(const char *tint, const char *symbol, const QString &title, int count)
{
    return QVariant::fromValue(
        DashboardTileValue{QString::fromLatin1(tint), QString::fromLatin1(symbol), title, count});
}

DashboardEventRowValue rowValue(const CalendarEventItem &entry, const CalendarClock &clock)
{
    DashboardEventRowValue row;
    row.entryID = entry.id().toString(QUuid::WithoutBraces);
    row.title = entry.title();
    row.subtitle = entry.subtitle();
    if (entry.amount())
        row.amountText = FrenchFormat::euro(*entry.amount());
    // The day is taken in the calendar clock's time zone, the one that also sets the bounds of the
    // sections.
    row.dateText = FrenchFormat::mediumDate(clock.localDay(entry.msecs()));
    row.colorHex = CalendarEntries::categoryHex(entry.category());
    return row;
}

// The count covers the whole section while the rows stop at `shown`: five positions with three
// shown give a count of 5 and three rows. The positions must be valid indexes into `entries`,
// since they are not checked here.
DashboardEventSectionValue sectionValue(DashboardPage::EventSection section, const QList<CalendarEventItem> &entries,
                                        const QList<int> &positions, const CalendarClock &clock, qsizetype shown)
{
    const DashboardPage::EventSectionInfo &info = DashboardPage::eventSectionInfo(section);
    DashboardEventSectionValue value;
    value.isPresent = true;
    value.title = info.title;
    value.symbol = info.symbol;
    value.tint = info.tint;
    value.emptyText = info.emptyText;
    value.count = int(positions.size());
    for (qsizetype i = 0; i < positions.size() && i < shown; ++i)
        value.rows.append(QVariant::fromValue(rowValue(entries.at(positions.at(i)), clock)));
    return value;
}

} // namespace

// Wires the page to its sources without reading any record yet: the first values come from
// pageAppeared, a scheduled refresh or the start-up year. The default clock gives UTC, so the code
// that needs the current year converts it to local time first.
DashboardState::DashboardState(AppDataStore *store, SectionServices *services, Links links, QObject *parent)
    : SectionState(store, services, {dashboardKey}, parent)
    , m_links(std::move(links))
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
    , m_refreshTimer(new QTimer(this))
{
    SheetRegistry::instance().setContent(popupKind,
                                         QUrl(QStringLiteral("qrc:/VelbraZevi/dashboard/qml/UrgencyPopupSheet.qml")));
    if (SheetsState *sheets = services->sheets()) {
        // The popup can also be closed from the sheet itself, without closeUrgencyPopup, so its
        // entries and its value are emptied here as well.
        connect(sheets->chain(), &SheetChain::sheetClosed, this, [this](const QString &kind, const QString &) {
            if (kind == popupKind) {
                m_popupEntries.clear();
                setUrgencyPopup({});
            }
        });
    }

    // One refresh per turn of the event loop, however many lists a change touched.
    m_refreshTimer->setSingleShot(true);
    // A zero interval fires once control is back in the event loop, after the running change has
    // sent its signals.
    m_refreshTimer->setInterval(0);
    connect(m_refreshTimer, &QTimer::timeout, this, [this] {
        // The dirty parts are taken and reset in one step. While the dashboard is not selected
        // they are left in place and only m_dirty is raised, so changes keep adding up at no cost
        // until it is selected again.
        if (this->services()->selectedMenuKey() == dashboardKey)
            refreshParts(std::exchange(m_dirtyParts, 0));
        else
            m_dirty = true;
    });
    // The figures read the documents, their statuses, the purchases, the
    // declarations and the preferences; the module cards every list they count.
    const auto follow = [this, store](auto signal, unsigned parts) {
        // `parts` is captured by value because each connection carries its own set and outlives
        // this call.
        connect(store, signal, this, [this, parts] { scheduleRefresh(parts); });
    };
    for (auto signal : {&AppDataStore::documentsChanged, &AppDataStore::quoteStatusesChanged,
                        &AppDataStore::invoiceStatusesChanged, &AppDataStore::preferencesChanged})
        follow(signal, ModulesPart | FiguresPart);
    // None of these lists feeds the finance card or the chart, so the costlier figures are left
    // alone.
    for (auto signal : {&AppDataStore::projectsChanged, &AppDataStore::clientsChanged, &AppDataStore::servicesChanged,
                        &AppDataStore::stockItemsChanged, &AppDataStore::stockSettingsChanged})
        follow(signal, ModulesPart);
    // No module card counts purchases or declarations, so the cards are not rebuilt.
    for (auto signal : {&AppDataStore::accountingPurchasesChanged, &AppDataStore::urssafDeclarationsChanged})
        follow(signal, FiguresPart);
    // Counterpart of the timer's hidden case: coming back to the dashboard with work owed
    // schedules it.
    connect(services, &SectionServices::selectedMenuKeyChanged, this, [this] {
        if (this->services()->selectedMenuKey() == dashboardKey && m_dirty)
            scheduleRefresh();
    });
    // The start-up year of the session entered: at the first showing, and
    // after a switch, where the main layout stays shown under the launch
    // screen and does not appear again.
    const auto applyDefaultsIfPending = [this] {
        // The flag lets the first of the two signals choose the year; later ones leave the user's
        // choice alone until the session's fields are reset.
        if (m_defaultsPending)
            applyDefaultYearSelections();
    };
    connect(services, &SectionServices::rootAppeared, this, applyDefaultsIfPending);
    connect(services, &SectionServices::sessionEntered, this, applyDefaultsIfPending);
    connect(services, &SectionServices::sessionFieldsReset, this, [this] {
        // Another session: its own start-up year at the next showing.
        m_period = {};
        // Set again so that the next rootAppeared or sessionEntered picks a year from the new
        // session's records.
        m_defaultsPending = true;
        // Nothing of the session left stays shown while this one's come.
        m_figuresOfSession = false;
        // With m_figuresOfSession already false, a large session shows its figures as coming
        // instead of keeping these blank ones as if they were current.
        clearFigures();
        closeUrgencyPopup();
        scheduleRefresh();
    });
}

DashboardState::~DashboardState() = default;

QUrl DashboardState::pageSource() const
{
    return QUrl(QStringLiteral("qrc:/VelbraZevi/dashboard/qml/DashboardPage.qml"));
}

// The current instant decides the event sections and the chart's default year, so a change of
// clock needs a refresh.
void DashboardState::setNow(std::function<QDateTime()> now)
{
    m_now = std::move(now);
    scheduleRefresh();
}

// Asked for through the link at each call and never kept, so callers must allow for null, both
// when no link is set and when the link has no calendar to give.
CalendarState *DashboardState::calendar() const
{
    return m_links.calendar ? m_links.calendar() : nullptr;
}

// Parts are merged, and starting a running timer restarts it, so several calls in one turn end in
// one refresh. A document change followed by a purchase change gives ModulesPart and FiguresPart
// together, with the figures built once.
void DashboardState::scheduleRefresh(unsigned parts)
{
    m_dirtyParts |= parts;
    m_refreshTimer->start();
}

// Period ---------------------------------------------------------------------------------------

void DashboardState::selectFinanceYear(int year)
{
    // Zero or less means no year; the menu's "Toutes les années" line carries 0 for this.
    m_period.year = year > 0 ? std::optional(year) : std::nullopt;
    // Called directly and not through the timer, so the choice shows at once with a small list; it
    // also makes the answer of a running build out of date.
    refreshFigures();
}

void DashboardState::selectFinanceMonth(int month)
{
    // A value outside 1 to 12 clears the month; "Tous les mois" carries 0. The year is left as it
    // is, so a month may be selected without one.
    m_period.month = month >= 1 && month <= 12 ? std::optional(month) : std::nullopt;
    refreshFigures();
}

// Replaces the selected year but not the month, and rebuilds the figures directly. The flag is
// lowered first so that the second of rootAppeared and sessionEntered does not choose again.
void DashboardState::applyDefaultYearSelections()
{
    m_defaultsPending = false;
    const QList<int> years = Dashboard::financeYears(AccountingData::fromStore(*store()));
    m_period.year = Dashboard::defaultFinanceYear(years, now().toLocalTime().date().year());
    refreshFigures();
}

// Gives thirteen lines, whose values are the ones selectFinanceMonth takes back.
QVariantList DashboardState::monthMenuItems() const
{
    QVariantList items{QVariant::fromValue(DashboardMenuItemValue{QStringLiteral("Tous les mois"), 0})};
    for (int month = 1; month <= 12; ++month)
        items.append(QVariant::fromValue(DashboardMenuItemValue{Dashboard::frenchMonthName(month), month}));
    return items;
}

// Page -----------------------------------------------------------------------------------------

void DashboardState::pageAppeared()
{
    // Connected before the cache is loaded, so that a revision announced during the loading is
    // already heard.
    connectCalendar();
    if (CalendarState *calendar = this->calendar())
        calendar->loadCalendarCacheIfNeeded();
    refresh();
}

void DashboardState::refresh()
{
    refreshParts(AllParts);
}

// Both the timer and refresh() end here. The order matters at the start: parts owed from a hidden
// spell are merged in before the marks are cleared, and the marks are cleared before any
// rebuilding, so that a change arriving meanwhile is kept for the next turn.
void DashboardState::refreshParts(unsigned parts)
{
    // A refresh still waiting would repeat this one.
    m_refreshTimer->stop();
    // Shown after a while away: everything owed since.
    if (m_dirty)
        parts |= m_dirtyParts;
    m_dirty = false;
    m_dirtyParts = 0;
    connectCalendar();
    if (parts & ModulesPart)
        refreshModules();
    if (parts & FiguresPart)
        refreshFigures();
    if (parts & EventsPart)
        refreshEvents();
}

// Tried again at each refresh because the calendar may not exist yet at the first. Once connected,
// the flag prevents a second connection, which would run the same slot twice for each revision.
void DashboardState::connectCalendar()
{
    if (m_calendarConnected)
        return;
    if (CalendarState *calendar = this->calendar()) {
        m_calendarConnected = true;
        connect(calendar, &CalendarState::cacheRevisionChanged, this, [this] { scheduleRefresh(EventsPart); });
    }
}

// Reads the store's lists once and derives the counts, the pending decisions and the heights from
// that one reading, so the cards agree with each other.
void DashboardState::refreshModules()
{
    const SidebarMenu::Items menu = SidebarMenu::merged(store()->preferences().sidebarMenuItems);
    const SidebarMenu::Items modules = SidebarMenu::moduleItems(menu);
    ListData lists;
    lists.readFrom(*store());
    // These counts serve twice: a pending decision makes its card taller and supplies the line
    // shown on it, so both must come from the same values.
    const DashboardPage::PendingDecisions pending{
        int(DocumentsView::projectsAwaitingAcompteDecision(lists).size()),
        DocumentsView::documentsAwaitingAcompteDecision(lists)};

    // Shared by the grid and by the separate services card. A key without a branch below, such as
    // accounting, gets just its title, symbol, height and scrolling; the finance amounts come from
    // refreshFigures.
    const auto card = [&](const SidebarMenuItemConfig &item) {
        DashboardModuleCardValue value;
        value.key = item.defaultKey;
        value.title = item.displayName;
        value.symbol = item.systemName;
        value.minHeight = DashboardPage::cardHeight(item.defaultKey, pending);
        value.scrolls = DashboardPage::cardScrolls(item.defaultKey);
        if (item.defaultKey == MenuKeys::projects) {
            const DashboardPage::ProjectCounts counts = DashboardPage::projectCounts(lists);
            value.tiles = {tile("blue", "clock.fill", QStringLiteral("En cours"), counts.inProgress),
                           tile("purple", "calendar", QStringLiteral("À venir"), counts.upcoming),
                           tile("green", "checkmark.circle.fill", QStringLiteral("Finalisés"), counts.finished)};
            // The count goes along with the line because the line is made even for zero, as "0
            // activité annulée".
            value.pendingCount = pending.projects;
            value.pendingLine = DashboardPage::pendingDecisionLine(pending.projects, QStringLiteral("activité"));
        } else if (item.defaultKey == MenuKeys::documents) {
            const DashboardPage::DocumentCounts counts = DashboardPage::documentCounts(lists);
            value.tiles = {tile("blue", "doc.text.fill", QStringLiteral("Devis"), counts.quotes),
                           tile("purple", "doc.plaintext.fill", QStringLiteral("Factures"), counts.invoices),
                           tile("green", "checkmark.seal.fill", QStringLiteral("Payées"), counts.paidInvoices),
                           tile("orange", "square.and.pencil", QStringLiteral("Brouillons"), counts.drafts)};
            value.pendingCount = pending.documents;
            value.pendingLine = DashboardPage::pendingDecisionLine(pending.documents, QStringLiteral("facture"));
        } else if (item.defaultKey == MenuKeys::clients) {
            const DashboardPage::ClientCounts counts = DashboardPage::clientCounts(lists);
            value.tiles = {tile("blue", "person.2.fill", QStringLiteral("Total"), counts.total),
                           tile("pink", "person.fill", QStringLiteral("Particuliers"), counts.privateClients),
                           tile("mint", "building.2.fill", QStringLiteral("Pros"), counts.professionals)};
        } else if (item.defaultKey == MenuKeys::stock) {
            const DashboardPage::StockCounts counts = DashboardPage::stockCounts(lists);
            value.tiles = {tile("green", "checkmark.circle.fill", QStringLiteral("En stock"), counts.inStock),
                           tile("orange", "exclamationmark.circle.fill", QStringLiteral("Presque épuisés"),
                                counts.lowStock),
                           tile("red", "xmark.circle.fill", QStringLiteral("En rupture"), counts.outOfStock)};
        } else if (item.defaultKey == MenuKeys::services) {
            value.servicesCount = int(lists.services.size());
            // Uses the menu's display name for the module, so the line follows the name shown in
            // the menu.
            value.servicesLine = SidebarMenu::displayName(menu, MenuKeys::services).toLower()
                                 + QStringLiteral(" enregistrées");
        }
        return value;
    };

    // The grid drops the modules it has no place for, services among them, which is why hasModules
    // is taken from the full module list and not from the columns.
    const QList<QList<SidebarMenuItemConfig>> columns =
        DashboardPage::gridColumns(DashboardPage::gridItems(modules));
    QVariantList columnValues;
    for (const QList<SidebarMenuItemConfig> &column : columns) {
        DashboardColumnValue value;
        for (const SidebarMenuItemConfig &item : column)
            value.cards.append(QVariant::fromValue(card(item)));
        columnValues.append(QVariant::fromValue(value));
    }
    setHasModules(!modules.isEmpty());
    setModuleColumns(columnValues);
    setModulesHeight(DashboardPage::modulesHeight(columns, pending));
    // Returns an iterator into `modules`, to be compared with its end before it is read.
    const auto withKey = [&modules](const QString &key) {
        return std::find_if(modules.cbegin(), modules.cend(),
                            [&key](const SidebarMenuItemConfig &item) { return item.defaultKey == key; });
    };
    setShowsRevenueBlock(withKey(MenuKeys::accounting) != modules.cend());
    const auto services = withKey(MenuKeys::services);
    setHasServicesCard(services != modules.cend());
    // The card is built only when the entry was found; otherwise a default value replaces the one
    // shown before.
    setServicesCard(services != modules.cend() ? card(*services) : DashboardModuleCardValue{});
}

// The finance card, the year menu, the chart's header and bars.
struct DashboardState::Figures
{
    // Filled whole by figuresOf, on this thread or on the pool, then published whole by
    // applyFigures, so the card, the menu and the chart always describe the same period. A default
    // one is what clearFigures shows.
    DashboardFinanceValue finance;
    QVariantList years;
    DashboardChartHeaderValue header;
    DashboardChartValue chart;
};

// Works from its arguments alone, because startFiguresBuild runs it on the pool: reading a member
// here would race with the owner's thread. The two keepers are changed by the call, so a caller
// must not share them between threads.
DashboardState::Figures DashboardState::figuresOf(const AccountingData &data, const DashboardPeriod &period,
                                                  int thisYear, Dashboard::KeptLocalDays &issueDays,
                                                  Dashboard::KeptLocalDays &purchaseDays)
{
    const LocalDayEvaluation evaluation;
    const DashboardTotals totals = Dashboard::totals(data, period);
    Figures figures;

    DashboardFinanceValue &finance = figures.finance;
    finance.yearLabel = period.year ? QString::number(*period.year) : QStringLiteral("Année");
    finance.monthLabel = period.month ? Dashboard::frenchMonthName(*period.month) : QStringLiteral("Mois");
    finance.periodLabel = Dashboard::periodLabel(period);
    finance.revenue = totals.revenue;
    finance.expenses = totals.expenses;
    // Both bars share this scale, which keeps them comparable. With a revenue of 2000 and expenses
    // of 500 the scale is 2000 and the fills are 130 and 32.5. The scale is at least 1, so a
    // period without amounts divides by no zero.
    finance.scale = totals.chartScale();
    finance.revenueFillHeight = DashboardPage::profitabilityFillHeight(totals.revenue, finance.scale);
    finance.expensesFillHeight = DashboardPage::profitabilityFillHeight(totals.expenses, finance.scale);
    finance.revenueText = FrenchFormat::euro(totals.revenue);
    finance.expensesText = FrenchFormat::euro(totals.expenses);
    finance.contributionsText = FrenchFormat::euro(totals.contributions);
    finance.resultText = FrenchFormat::euro(totals.result());
    // The sign is passed beside the text so that the page need not read it back from a formatted
    // amount.
    finance.resultIsNegative = totals.result() < 0;
    finance.netAfterContributionsText = FrenchFormat::euro(totals.netAfterContributions());
    finance.netAfterContributionsIsNegative = totals.netAfterContributions() < 0;

    // The most recent years, newest first; a session spanning centuries would
    // otherwise make a menu line for each of them.
    const QList<QDate> &issued = issueDays.of(data.lists.documents);
    // Each list has its own keeper: `issued` refers to the days held by issueDays and is read
    // again for the chart below, so reading the purchases through the same keeper would overwrite
    // it.
    const QList<int> financeYears = Dashboard::financeYears(data, issued, purchaseDays.of(data.accountingPurchases));
    QVariantList &years = figures.years;
    years.append(QVariant::fromValue(DashboardMenuItemValue{QStringLiteral("Toutes les années"), 0}));
    for (qsizetype i = 0; i < financeYears.size() && i < RecordViews::panelRowLimit; ++i)
        years.append(QVariant::fromValue(DashboardMenuItemValue{QString::number(financeYears.at(i)), financeYears.at(i)}));
    // One line stands for the years cut off above. With one year over the limit it starts with "1
    // année plus ancienne", with two it starts with "2 années plus anciennes".
    if (financeYears.size() > RecordViews::panelRowLimit) {
        const qsizetype older = financeYears.size() - RecordViews::panelRowLimit;
        years.append(QVariant::fromValue(DashboardMenuItemValue{
            QString::number(older)
                + (older == 1 ? QStringLiteral(" année plus ancienne") : QStringLiteral(" années plus anciennes"))
                + QStringLiteral(" : voir la comptabilité"),
            0, false}));
    }

    // The chart needs one definite year, so with "Toutes les années" it shows the current one. The
    // selected month does not narrow it.
    const int year = Dashboard::financeYear(period, thisYear);
    const QList<MonthlyRevenue> series = Dashboard::monthlyRevenueSeries(data, year, issued);
    double total = 0;
    // Starts at 0, so a month with a negative total never sets the axis.
    double largest = 0;
    for (const MonthlyRevenue &entry : series) {
        total += entry.total;
        largest = std::max(largest, entry.total);
    }
    const std::optional<MonthlyRevenue> best = Dashboard::bestMonth(series);
    DashboardChartHeaderValue &header = figures.header;
    header.yearText = QStringLiteral("Année ") + QString::number(year);
    header.totalText = FrenchFormat::euro(DocumentLines::boundedAmount(total));
    // Without a month above zero the text stays empty, although the series has twelve entries and
    // so has a first best one.
    if (best && best->total > 0)
        header.bestMonthText = Dashboard::shortMonthLabel(best->month) + QStringLiteral("  ")
                               + FrenchFormat::euro(best->total);
    // True when no month is above zero, which includes a year whose invoices amount to zero.
    header.isEmpty = largest == 0;
    header.emptyText = QStringLiteral("Aucune facture émise sur ") + QString::number(year);

    DashboardChartValue &chart = figures.chart;
    for (const MonthlyRevenue &entry : series) {
        chart.bars.append(QVariant::fromValue(DashboardBarValue{
            Dashboard::shortMonthLabel(entry.month), entry.total,
            entry.total > 0 ? Dashboard::compactEuroAnnotation(entry.total) : QString()}));
    }
    // With a largest month of 1200 the axis goes up to 1250 in six marks, 0 to 1250 by 250. An
    // empty year still gets an axis, from 0 to 1 by quarters.
    const DashboardPage::ValueAxis axis = DashboardPage::valueAxis(largest);
    chart.axisTop = axis.top;
    for (const double mark : axis.marks())
        chart.axisMarks.append(QVariant::fromValue(DashboardAxisMarkValue{mark, Dashboard::compactEuroAxisText(mark)}));
    return figures;
}

// Also empties the year menu, so no year of the former session can still be chosen.
void DashboardState::clearFigures()
{
    applyFigures(Figures{});
}

void DashboardState::applyFigures(const Figures &figures)
{
    setFinance(figures.finance);
    setYearMenuItems(figures.years);
    setChartHeader(figures.header);
    // The same totals keep the same value: the bars are not drawn again.
    setChart(figures.chart);
}

// Chooses between building now and building on the pool, by the number of documents. On the pool
// path at most one build runs: requests made meanwhile are folded into a single later one, which
// reads the records and the period as they are then.
void DashboardState::refreshFigures()
{
    // An answer still on the pool is of records or a period older than these.
    ++m_figuresGeneration;
    if (store()->documents().size() >= backgroundFiguresDocuments) {
        if (m_figuresRunning)
            m_figuresAgain = true;
        else
            startFiguresBuild();
        // Figures of other records stay shown until the answer comes.
        if (m_figuresOfSession)
            return;
        // Reached only while nothing of this session has been shown yet, so the page announces the
        // figures instead of leaving blanks unexplained.
        setFiguresComing(true);
        return;
    }
    m_figuresOfSession = true;
    setFiguresComing(false);
    // The member keepers hold the days from one call to the next, so days already read for
    // unchanged instants are reused.
    applyFigures(figuresOf(AccountingData::fromStore(*store()), m_period, now().toLocalTime().date().year(),
                           m_issueDays, m_purchaseDays));
}

// To be called only when no build is running, which refreshFigures and the answer below both
// check. Example: a build starts at generation 4, the user picks another year, making it 5 and
// setting m_figuresAgain; the answer for 4 is then dropped and a build for 5 begins.
void DashboardState::startFiguresBuild()
{
    m_figuresRunning = true;
    // Cleared before the records are read, since this build already covers the requests made so
    // far.
    m_figuresAgain = false;
    const quint64 generation = m_figuresGeneration;
    // The lists are shared with the store, not copied; the days are read
    // again by the worker's own keepers.
    auto data = std::make_shared<const AccountingData>(AccountingData::fromStore(*store()));
    // The period and the year are copied now, on this thread; the worker sees neither `this` nor a
    // later change of selection.
    Pool::run(this, [data, period = m_period, thisYear = now().toLocalTime().date().year()] {
        // The member keepers may be in use on the other thread by a direct refreshFigures, so the
        // worker has its own.
        Dashboard::KeptLocalDays issueDays;
        Dashboard::KeptLocalDays purchaseDays;
        return std::make_shared<const Figures>(figuresOf(*data, period, thisYear, issueDays, purchaseDays));
    }, [this, generation, data](const std::shared_ptr<const Figures> &figures) {
        m_figuresRunning = false;
        // The records are let go of on the pool, never here.
        Background::release(data);
        // A late answer is never shown. If no new build was asked for, the document list fell
        // below the threshold meanwhile and refreshFigures has already published its figures
        // directly.
        if (generation != m_figuresGeneration) {
            Background::release(figures);
            if (m_figuresAgain)
                startFiguresBuild();
            return;
        }
        applyFigures(*figures);
        m_figuresOfSession = true;
        setFiguresComing(false);
    });
}

// Handles three cases: no calendar, giving empty sections; a cache not ready, giving empty
// sections marked as coming; and a ready cache, whose filtered positions are sorted into sections.
// The list always ends with five sections, so an index matches its EventSection value.
void DashboardState::refreshEvents()
{
    CalendarState *calendar = this->calendar();
    const CalendarClock clock = calendar ? calendar->cache().clock() : CalendarClock();
    m_sections.clear();
    m_sectionEntries.clear();
    setEventsComing(calendar && !calendar->cache().isReady());
    if (calendar && calendar->cache().isReady()) {
        // The positions in m_sections index this very list, so the two must be replaced together;
        // showUrgencyPopup relies on it later.
        m_sectionEntries = calendar->cache().events();
        const DashboardPage::EventPositions lists = DashboardPage::eventPositions(
            m_sectionEntries, calendar->cache().filteredPositions(), now(), clock);
        for (const QList<int> &section : lists.sections)
            m_sections.append(section);
    } else {
        for (int i = 0; i < DashboardPage::eventSectionCount; ++i)
            m_sections.append(QList<int>());
    }
    QVariantList sections;
    for (int i = 0; i < DashboardPage::eventSectionCount; ++i) {
        DashboardEventSectionValue value = sectionValue(DashboardPage::EventSection(i), m_sectionEntries,
                                                        m_sections.at(i), clock, DashboardPage::shownEntriesPerCard);
        // Made from the full count and not from the rows: seven entries show three rows and "+ 4
        // de plus — voir tout".
        value.moreText = DashboardPage::moreEntriesText(value.count);
        sections.append(QVariant::fromValue(value));
    }
    setEventSections(sections);
}

// A key that the merged menu does not know is ignored, so the link is handed only existing
// entries.
void DashboardState::openDashboardModule(const QString &key)
{
    const SidebarMenu::Items menu = SidebarMenu::merged(store()->preferences().sidebarMenuItems);
    const bool known = std::any_of(menu.cbegin(), menu.cend(),
                                   [&key](const SidebarMenuItemConfig &item) { return item.defaultKey == key; });
    // Calling an empty std::function throws, hence the test of the link as well.
    if (known && m_links.selectModule)
        m_links.selectModule(key);
}

void DashboardState::openModuleInNewTab(const QString &key)
{
    // Unlike openDashboardModule, this passes on any key that is not empty, without looking it up
    // in the menu.
    if (!key.isEmpty() && m_links.openNewTab)
        m_links.openNewTab(key);
}

// Resolves the tint names given by tile() and eventSectionInfo, so a new tint there needs a row
// here. A name not in the table gives the grey at the end.
QColor DashboardState::systemColor(const QString &name, bool light) const
{
    struct Pair
    {
        const char *name;
        // Both colours are written as 0xAARRGGBB, with the alpha included because fromRgba reads
        // it: a value without the leading FF would be transparent.
        QRgb light;
        QRgb dark;
    };
    static const Pair colors[] = {
        {"blue", 0xFF007AFF, 0xFF0A84FF},   {"purple", 0xFFAF52DE, 0xFFBF5AF2}, {"green", 0xFF34C759, 0xFF30D158},
        {"orange", 0xFFFF9500, 0xFFFF9F0A}, {"pink", 0xFFFF2D55, 0xFFFF375F},   {"mint", 0xFF00C7BE, 0xFF63E6E2},
        {"teal", 0xFF30B0C7, 0xFF40C8E0},   {"red", 0xFFFF3B30, 0xFFFF453A},
    };
    for (const Pair &pair : colors) {
        if (name == QLatin1String(pair.name))
            return QColor::fromRgba(light ? pair.light : pair.dark);
    }
    return QColor::fromRgba(light ? 0xFF8E8E93 : 0xFF98989D);
}

// Urgency popups -------------------------------------------------------------------------------

void DashboardState::showUrgencyPopup(int section)
{
    // An empty section opens nothing. The index follows EventSection, and before the first
    // refreshEvents there are no sections at all, so the size test also covers that time.
    if (section < 0 || section >= m_sections.size() || m_sections.at(section).isEmpty())
        return;
    SheetsState *sheets = services()->sheets();
    // Another section's popup gives way first.
    if (sheets)
        sheets->chain()->close(popupKind);
    // Taken after the close, whose sheetClosed handler empties the popup's entries and value;
    // filling them earlier would lose them.
    const QList<int> &positions = m_sections.at(section);
    m_popupEntries.clear();
    m_popupEntries.reserve(positions.size());
    // The entries are copied in row order, so row i of the popup is m_popupEntries[i] even after a
    // refresh has replaced m_sectionEntries.
    for (const int position : positions)
        m_popupEntries.append(m_sectionEntries.at(position));
    CalendarState *calendar = this->calendar();
    const CalendarClock clock = calendar ? calendar->cache().clock() : CalendarClock();
    // The limit is the size of the section, so the popup lists the entries that its card leaves
    // out.
    setUrgencyPopup(sectionValue(DashboardPage::EventSection(section), m_sectionEntries, positions, clock,
                                 positions.size()));
    // Opened last, when the value it shows is already set.
    if (sheets)
        sheets->chain()->open(popupKind, false, QVariant::fromValue<QObject *>(this));
}

// Empties the entries and the value itself too, because without sheets no closing signal would do
// it. Calling it with no popup open is allowed, as the session reset does.
void DashboardState::closeUrgencyPopup()
{
    if (SheetsState *sheets = services()->sheets())
        sheets->chain()->close(popupKind);
    m_popupEntries.clear();
    setUrgencyPopup({});
}

void DashboardState::openUrgencyPopupEvent(int index)
{
    if (index < 0 || index >= m_popupEntries.size())
        return;
    // A copy, not a reference: closing the popup clears the list that holds the entry.
    const CalendarEventItem entry = m_popupEntries.at(index);
    closeUrgencyPopup();
    const QPointer<DashboardState> self(this);
    // The source opens after a delay of popupHandOverMs, once the popup has been told to close.
    // The entry travels by value, and the timer is bound to this object, so nothing opens if it is
    // destroyed in between.
    QTimer::singleShot(popupHandOverMs, this, [self, entry] {
        if (self)
            self->openCalendarEventSource(entry);
    });
}

// The calendar is looked up again here because this runs after the delay; without one nothing
// happens. Personal entries show their own detail, while others lead to the item they are linked
// to.
void DashboardState::openCalendarEventSource(const CalendarEventItem &entry)
{
    CalendarState *calendar = this->calendar();
    if (!calendar)
        return;
    if (entry.isPersonal())
        calendar->showDetail(entry);
    else
        calendar->openLinkedCalendarItem(entry);
}
