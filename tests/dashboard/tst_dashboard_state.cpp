// The dashboard's state in a main view: the event cards over a fixed clock
// and their urgency popup through the sheet chain, the hand-over to a
// record, the start-up year and the period menus, the chart's redrawing, the
// module cards and their taps.

#include "calendar/calendar_fixture.h"
#include "calendar/calendar_state.h"
#include "components/french_format.h"
#include "dashboard/dashboard_page.h"
#include "dashboard/dashboard_state.h"
#include "documents/document_lines.h"
#include "model/recurring_records.h"
#include "notifications/change_handlers.h"
#include "subscriptions/subscription_dates.h"
#include "navigation/navigation_state.h"
#include "components/unsaved_changes.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "support/held_pool.h"
#include "support/main_window_fixture.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

using namespace CalendarFixture;

namespace {

const QDateTime noon = at(2026, 6, 10, 12);

CommercialDocumentItem invoice(int n, const QDateTime &issue, qint64 dueDays, const QUuid &status, double amount)
{
    CommercialDocumentItem d;
    d.id = numbered(n);
    d.kind = CommercialDocumentKind::invoice;
    d.number = QStringLiteral("F-%1").arg(n);
    d.issueDate = issue;
    d.dueDays = dueDays;
    d.statusID = status;
    d.lines = {serviceLine(amount)};
    return d;
}

// Five invoices overdue, one due in three days, a payment received yesterday
// and a personal event the day after tomorrow, in 2025 and 2026.
void fill(AppDataStore &store)
{
    AppDatabase db = session();
    store.setInvoiceStatuses(db.invoiceStatuses);
    store.setQuoteStatuses(db.quoteStatuses);
    QList<CommercialDocumentItem> documents;
    for (int i = 0; i < 5; ++i)
        documents.append(invoice(i + 1, at(2026, 5, 1 + i), 10, sentInvoice, 100 * (i + 1)));
    documents.append(invoice(6, at(2026, 6, 3), 10, sentInvoice, 640));
    CommercialDocumentItem paid = invoice(7, at(2025, 11, 20), 0, sentInvoice, 900);
    Encaissement payment;
    payment.id = numbered(70);
    payment.amount = 900;
    payment.date = at(2026, 6, 9, 15);
    paid.encaissements = {payment};
    documents.append(paid);
    store.setDocuments(documents);
    CustomCalendarEvent meeting;
    meeting.id = numbered(80);
    meeting.title = QStringLiteral("Rendez-vous banque");
    meeting.date = at(2026, 6, 12, 9);
    store.setCustomCalendarEvents({meeting});
}

QList<DashboardEventSectionValue> sectionsOf(const DashboardState *dashboard)
{
    QList<DashboardEventSectionValue> sections;
    for (const QVariant &value : dashboard->eventSections())
        sections.append(value.value<DashboardEventSectionValue>());
    return sections;
}

QStringList rowTitles(const QVariantList &rows)
{
    QStringList titles;
    for (const QVariant &row : rows)
        titles.append(row.value<DashboardEventRowValue>().title);
    return titles;
}

QStringList columnKeys(const DashboardState *dashboard)
{
    QStringList keys;
    for (const QVariant &column : dashboard->moduleColumns()) {
        QStringList names;
        for (const QVariant &card : column.value<DashboardColumnValue>().cards)
            names.append(card.value<DashboardModuleCardValue>().key);
        keys.append(names.join(QLatin1Char('+')));
    }
    return keys;
}

// `count` invoices over 2025 and 2026 numbered from `first`, a third of them
// paid in part, with amounts drawn from `seed`.
QList<CommercialDocumentItem> manyInvoices(int count, int first, quint32 seed)
{
    QRandomGenerator rng(seed);
    QList<CommercialDocumentItem> documents;
    documents.reserve(count);
    for (int i = 0; i < count; ++i) {
        CommercialDocumentItem d = invoice(first + i, at(2025, 1, 1).addDays(i % 700), 30,
                                           i % 5 == 0 ? paidInvoice : sentInvoice, 10 + rng.bounded(2000));
        if (i % 3 == 0) {
            Encaissement payment;
            payment.id = numbered(first + count + i);
            payment.amount = 5 + rng.bounded(200);
            payment.date = d.issueDate.addDays(12);
            d.encaissements = {payment};
        }
        documents.append(d);
    }
    return documents;
}

double barsTotal(const DashboardChartValue &chart, QList<double> *totals)
{
    double sum = 0;
    for (const QVariant &bar : chart.bars) {
        totals->append(bar.value<DashboardBarValue>().total);
        sum += totals->constLast();
    }
    return sum;
}

} // namespace

class TestDashboardState : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> m_fixture;

    ContentView &view() const { return *m_fixture->view; }
    AppDataStore &store() const { return *m_fixture->store(); }
    DashboardState *dashboard() const { return qobject_cast<DashboardState *>(view().section(QStringLiteral("dashboard"))); }
    CalendarState *calendar() const { return qobject_cast<CalendarState *>(view().section(QStringLiteral("calendar"))); }
    SheetChain *chain() const { return view().sheets()->chain(); }

private Q_SLOTS:
    void initTestCase() { useParis(); }

    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        QVERIFY(dashboard());
        QCOMPARE(view().pageSource(), QUrl(QStringLiteral("qrc:/VelbraZevi/dashboard/qml/DashboardPage.qml")));
        calendar()->setClock([] { return noon; }, paris());
        dashboard()->setNow([] { return noon; });
        fill(store());
        dashboard()->pageAppeared();
        QVERIFY(calendar()->isCalendarCacheReady());
    }
    void cleanup() { m_fixture.reset(); }

    // A session of ten thousand subscriptions: the calendar's first build
    // goes to its worker, the cards wait empty meanwhile, then show every
    // payment of this week and of this month besides the other entries.
    void aSessionOfTenThousandSubscriptionsShowsItsComingPayments()
    {
        const QList<DashboardEventSectionValue> small = sectionsOf(dashboard());
        m_fixture.reset();
        m_fixture = std::make_unique<MainWindowFixture>();
        calendar()->setClock([] { return noon; }, paris());
        dashboard()->setNow([] { return noon; });
        fill(store());
        QRandomGenerator random(20261219);
        QList<RecurringPurchase> subscriptions;
        for (int i = 0; i < 10000; ++i) {
            RecurringPurchase s;
            s.id = numbered(100000 + i);
            s.name = QStringLiteral("Abonnement %1").arg(i);
            s.amount = 1 + random.bounded(100);
            s.frequency = RecurringFrequency(random.bounded(3));
            s.startDate = noon.addDays(-random.bounded(3650)).addSecs(random.bounded(86400) / 60 * 60);
            if (random.bounded(3))
                s.debitDay = 1 + random.bounded(31);
            if (random.bounded(6) == 0) {
                const QDateTime from = noon.addDays(random.bounded(60) - 30);
                s.pausePeriods = {RecurringPausePeriod{numbered(200000 + i), from, from.addDays(random.bounded(40))}};
            }
            s.isActive = random.bounded(20) != 0;
            subscriptions.append(s);
        }
        store().setRecurringPurchases(subscriptions);
        view().changeHandlers()->setActive(true);
        dashboard()->pageAppeared();
        QVERIFY(calendar()->isBuildingOnWorker());
        QVERIFY(!calendar()->isCalendarCacheReady());
        QTRY_VERIFY_WITH_TIMEOUT(calendar()->isCalendarCacheReady(), 30000);
        QTRY_VERIFY(!calendar()->isBuildingOnWorker());

        // The payments of this week and of this month, walked the calendar's way.
        const CalendarClock clock = paris();
        const qint64 at = noon.toMSecsSinceEpoch();
        const qint64 week = clock.addDays(noon, 7).toMSecsSinceEpoch();
        const qint64 month = clock.addDays(noon, 30).toMSecsSinceEpoch();
        int thisWeek = 0;
        int thisMonth = 0;
        for (const RecurringPurchase &s : std::as_const(subscriptions)) {
            if (!s.isActive)
                continue;
            for (const SubscriptionDates::PeriodPayment &payment :
                 SubscriptionDates::referencePeriodPayments(s, noon.addDays(-40), month)) {
                if (payment.paused)
                    continue;
                thisWeek += at <= payment.msecs && payment.msecs <= week ? 1 : 0;
                thisMonth += week < payment.msecs && payment.msecs <= month ? 1 : 0;
            }
        }
        QVERIFY(thisWeek > 100);
        QVERIFY(thisMonth > 1000);
        const QList<DashboardEventSectionValue> sections = sectionsOf(dashboard());
        QCOMPARE(sections.size(), 5);
        QCOMPARE(sections.at(0).count, small.at(0).count);
        QCOMPARE(sections.at(1).count, small.at(1).count + thisWeek);
        QCOMPARE(sections.at(2).count, small.at(2).count + thisMonth);
        QCOMPARE(sections.at(3).count, small.at(3).count);
        QCOMPARE(sections.at(4).count, small.at(4).count);
        QCOMPARE(sections.at(2).rows.size(), DashboardPage::shownEntriesPerCard);
        QCOMPARE(sections.at(2).moreText,
                 QStringLiteral("+ %1 de plus — voir tout").arg(sections.at(2).count - DashboardPage::shownEntriesPerCard));
    }

    void eventCardsShowThreeAndCountAll()
    {
        const QList<DashboardEventSectionValue> sections = sectionsOf(dashboard());
        QCOMPARE(sections.size(), 5);
        QStringList titles;
        for (const DashboardEventSectionValue &section : sections)
            titles.append(section.title);
        QCOMPARE(titles, (QStringList{"En retard", "Cette semaine", "Ce mois", "Événements proches", "Reçu récemment"}));

        const DashboardEventSectionValue &overdue = sections.at(0);
        QCOMPARE(overdue.count, 5);
        QCOMPARE(rowTitles(overdue.rows), (QStringList{"Échéance — F-1", "Échéance — F-2", "Échéance — F-3"}));
        QCOMPARE(overdue.moreText, QStringLiteral("+ 2 de plus — voir tout"));
        QCOMPARE(overdue.rows.first().value<DashboardEventRowValue>().amountText, FrenchFormat::euro(100));
        QCOMPARE(overdue.rows.first().value<DashboardEventRowValue>().colorHex, QStringLiteral("#FF453A"));

        const DashboardEventSectionValue &week = sections.at(1);
        QCOMPARE(rowTitles(week.rows), (QStringList{"Rendez-vous banque", "Échéance — F-6"}));
        QVERIFY(week.moreText.isEmpty());
        QCOMPARE(week.rows.first().value<DashboardEventRowValue>().amountText, QString()); // no amount
        QCOMPARE(sections.at(2).count, 0);
        QCOMPARE(sections.at(2).emptyText, QStringLiteral("Rien ce mois"));
        QCOMPARE(rowTitles(sections.at(4).rows), (QStringList{"Encaissement — F-7"}));

        // A new overdue invoice shows at the next turn, through the calendar's
        // rebuild by the change handlers of the layout on screen.
        view().setShowLaunchOverlay(false);
        view().mainLayoutDidAppear();
        store().editDocuments([](QList<CommercialDocumentItem> &list) {
            list.append(invoice(8, at(2026, 4, 1), 5, sentInvoice, 50));
        });
        QTRY_COMPARE(sectionsOf(dashboard()).at(0).count, 6);
    }

    void urgencyPopupListsTheWholeSection()
    {
        // A section without entries opens nothing.
        dashboard()->showUrgencyPopup(2);
        QVERIFY(chain()->kinds().isEmpty());
        QVERIFY(!dashboard()->urgencyPopup().isPresent);

        dashboard()->showUrgencyPopup(0);
        QCOMPARE(chain()->kinds(), QStringList{QStringLiteral("urgencyPopup")});
        const DashboardEventSectionValue popup = dashboard()->urgencyPopup();
        QVERIFY(popup.isPresent);
        QCOMPARE(popup.title, QStringLiteral("En retard"));
        QCOMPARE(popup.tint, QStringLiteral("red"));
        QCOMPARE(popup.count, 5);
        QCOMPARE(popup.rows.size(), 5);
        QCOMPARE(popup.rows.at(4).value<DashboardEventRowValue>().dateText, QStringLiteral("15 mai 2026"));

        // Another card's popup takes its place; dismissing it by the chain clears it.
        dashboard()->showUrgencyPopup(4);
        QCOMPARE(chain()->kinds(), QStringList{QStringLiteral("urgencyPopup")});
        QCOMPARE(dashboard()->urgencyPopup().title, QStringLiteral("Reçu récemment"));
        chain()->escape();
        QVERIFY(chain()->kinds().isEmpty());
        QVERIFY(!dashboard()->urgencyPopup().isPresent);
    }

    void popupEntryLeadsToItsRecord()
    {
        dashboard()->showUrgencyPopup(0);
        dashboard()->openUrgencyPopupEvent(1);
        // The popup closes at once, the record opens a moment later.
        QVERIFY(chain()->kinds().isEmpty());
        QVERIFY(!dashboard()->urgencyPopup().isPresent);
        QCOMPARE(view().selectedMenuKey(), QStringLiteral("dashboard"));
        QTRY_COMPARE(view().selectedMenuKey(), QStringLiteral("documents"));
        QTRY_COMPARE(QUuid::fromString(view().sheets()->spotlightHighlightedID()), numbered(2));
    }

    void personalEventOpensTheCalendarPopup()
    {
        view().setSelectedMenuKey(QStringLiteral("dashboard"));
        dashboard()->showUrgencyPopup(1);
        QCOMPARE(rowTitles(dashboard()->urgencyPopup().rows).first(), QStringLiteral("Rendez-vous banque"));
        dashboard()->openUrgencyPopupEvent(0);
        QVERIFY(chain()->kinds().isEmpty());
        QTRY_COMPARE(chain()->kinds(), QStringList{QStringLiteral("calendarEventPopup")});
        QCOMPARE(calendar()->detail().title, QStringLiteral("Rendez-vous banque"));
        QCOMPARE(view().selectedMenuKey(), QStringLiteral("dashboard"));
    }

    void startUpYear_data()
    {
        QTest::addColumn<QList<int>>("invoiceYears");
        QTest::addColumn<QString>("yearLabel");
        QTest::addColumn<QString>("chartYear");
        QTest::newRow("current year offered") << QList<int>{2024, 2026} << "2026" << "Année 2026";
        QTest::newRow("newest year") << QList<int>{2023, 2025} << "2025" << "Année 2025";
        QTest::newRow("no year") << QList<int>{} << "Année" << "Année 2026";
    }
    void startUpYear()
    {
        QFETCH(QList<int>, invoiceYears);
        QFETCH(QString, yearLabel);
        QFETCH(QString, chartYear);
        QList<CommercialDocumentItem> documents;
        for (const int year : invoiceYears)
            documents.append(invoice(100 + year, at(year, 3, 2), 0, sentInvoice, 10));
        store().setDocuments(documents);
        view().mainLayoutDidAppear();
        QCOMPARE(dashboard()->finance().yearLabel, yearLabel);
        QCOMPARE(dashboard()->chartHeader().yearText, chartYear);
        QCOMPARE(dashboard()->finance().monthLabel, QStringLiteral("Mois"));

        // Once only: the user's choice stays when the layout shows again.
        dashboard()->selectFinanceYear(0);
        view().mainLayoutDidAppear();
        QCOMPARE(dashboard()->finance().yearLabel, QStringLiteral("Année"));
        QCOMPARE(dashboard()->finance().periodLabel, QStringLiteral("Toute période"));
    }

    // A session spanning more years than a menu can hold: the most recent
    // ones, then a line that cannot be chosen saying how many are left out.
    void theYearMenuOffersTheRecentYearsAndSaysHowManyAreLeftOut()
    {
        QList<CommercialDocumentItem> documents;
        for (int year = 1900; year < 1900 + 60; ++year)
            documents.append(invoice(year, at(year, 3, 2), 0, sentInvoice, 10));
        store().setDocuments(documents);
        dashboard()->refresh();
        const QVariantList items = dashboard()->yearMenuItems();
        QCOMPARE(items.size(), 1 + 50 + 1);
        QCOMPARE(items.at(1).value<DashboardMenuItemValue>().value, 1959);
        QCOMPARE(items.at(50).value<DashboardMenuItemValue>().value, 1910);
        const auto last = items.last().value<DashboardMenuItemValue>();
        QCOMPARE(last.title, QStringLiteral("10 années plus anciennes : voir la comptabilité"));
        QVERIFY(!last.enabled);
        QVERIFY(items.at(1).value<DashboardMenuItemValue>().enabled);
    }

    void periodMenusAndFigures()
    {
        QStringList years;
        for (const QVariant &item : dashboard()->yearMenuItems())
            years.append(item.value<DashboardMenuItemValue>().title);
        QCOMPARE(years, (QStringList{"Toutes les années", "2026", "2025"}));
        QCOMPARE(dashboard()->monthMenuItems().size(), 13);
        QCOMPARE(dashboard()->monthMenuItems().at(8).value<DashboardMenuItemValue>().title, QStringLiteral("Août"));

        URSSAFDeclaration quarter;
        quarter.id = numbered(90);
        quarter.year = 2025;
        quarter.frequency = URSSAFDeclarationFrequency::trimestrial;
        quarter.periodIndex = 4;
        quarter.cotisationAmount = 270;
        store().setUrssafDeclarations({quarter});
        dashboard()->refresh();

        dashboard()->selectFinanceYear(2025);
        DashboardFinanceValue finance = dashboard()->finance();
        QCOMPARE(finance.periodLabel, QStringLiteral("Année 2025"));
        QCOMPARE(finance.revenueText, FrenchFormat::euro(900));
        QCOMPARE(finance.contributionsText, FrenchFormat::euro(270));
        QCOMPARE(finance.netAfterContributionsText, FrenchFormat::euro(630));
        QCOMPARE(finance.revenueFillHeight, 130.0); // the larger amount fills the bar
        QCOMPARE(finance.expensesFillHeight, 12.0);
        // November alone: a third of the quarter, taken from November's result.
        dashboard()->selectFinanceMonth(11);
        finance = dashboard()->finance();
        QCOMPARE(finance.periodLabel, QStringLiteral("Novembre 2025"));
        QCOMPARE(finance.contributionsText, FrenchFormat::euro(90));
        QCOMPARE(finance.netAfterContributionsText, FrenchFormat::euro(810));
        QVERIFY(!finance.netAfterContributionsIsNegative);
        // December: no revenue, a third of the quarter: negative, shown red.
        dashboard()->selectFinanceMonth(12);
        QCOMPARE(dashboard()->finance().netAfterContributionsText, FrenchFormat::euro(-90));
        QVERIFY(dashboard()->finance().netAfterContributionsIsNegative);
        QCOMPARE(dashboard()->finance().scale, 1.0);
    }

    // Over many invoices the figures come from the pool: the same finance card,
    // year menu and chart as the figures worked out from the store at once.
    void figuresOnThePoolAreTheSame_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("onThePool");
        QTest::newRow("at once") << int(DashboardState::backgroundFiguresDocuments) - 1 << false;
        QTest::newRow("on the pool") << int(DashboardState::backgroundFiguresDocuments) + 300 << true;
    }
    void figuresOnThePoolAreTheSame()
    {
        QFETCH(int, count);
        QFETCH(bool, onThePool);
        HeldPool pool;
        store().setDocuments(manyInvoices(count, 1000, 7));
        dashboard()->selectFinanceYear(2025);
        QCOMPARE(dashboard()->areFiguresPending(), onThePool);
        pool.release();
        QTRY_VERIFY(!dashboard()->areFiguresPending());

        const AccountingData data = AccountingData::fromStore(store());
        DashboardPeriod period;
        period.year = 2025;
        const DashboardTotals totals = Dashboard::totals(data, period);
        QVERIFY(totals.revenue > 0);
        const DashboardFinanceValue finance = dashboard()->finance();
        QCOMPARE(finance.periodLabel, QStringLiteral("Année 2025"));
        QCOMPARE(finance.revenue, totals.revenue);
        QCOMPARE(finance.revenueText, FrenchFormat::euro(totals.revenue));
        QCOMPARE(finance.resultText, FrenchFormat::euro(totals.result()));
        QStringList years;
        for (const QVariant &item : dashboard()->yearMenuItems())
            years.append(item.value<DashboardMenuItemValue>().title);
        QCOMPARE(years, (QStringList{"Toutes les années", "2026", "2025"}));
        QList<double> expected;
        for (const MonthlyRevenue &month : Dashboard::monthlyRevenueSeries(data, 2025))
            expected.append(month.total);
        QList<double> bars;
        const double sum = barsTotal(dashboard()->chart(), &bars);
        QCOMPARE(bars, expected);
        QCOMPARE(dashboard()->chartHeader().yearText, QStringLiteral("Année 2025"));
        QCOMPARE(dashboard()->chartHeader().totalText, FrenchFormat::euro(DocumentLines::boundedAmount(sum)));
    }

    // Until the first figures of a session's records come from the pool, the
    // finance card and the chart are marked as coming; figures asked for
    // again later keep the ones shown unmarked; another session's are marked
    // again. The event cards are marked until the calendar's entries are built.
    void whatIsWorkedOutIsMarkedAsComing()
    {
        const int count = int(DashboardState::backgroundFiguresDocuments) + 300;
        HeldPool pool;
        // A session just read, its figures not shown yet.
        Q_EMIT view().sessionFieldsReset();
        store().setDocuments(manyInvoices(count, 1000, 7));
        dashboard()->pageAppeared();
        QVERIFY(dashboard()->figuresComing());
        QVERIFY(dashboard()->eventsComing());
        QVERIFY(dashboard()->finance().revenueText.isEmpty());
        pool.release();
        QTRY_VERIFY(!dashboard()->figuresComing());
        QVERIFY(!dashboard()->finance().revenueText.isEmpty());
        QTRY_VERIFY(!dashboard()->eventsComing());

        HeldPool again;
        dashboard()->selectFinanceYear(2025);
        QVERIFY(dashboard()->areFiguresPending());
        QVERIFY(!dashboard()->figuresComing());
        again.release();
        QTRY_VERIFY(!dashboard()->areFiguresPending());

        HeldPool third;
        Q_EMIT view().sessionFieldsReset();
        store().setDocuments(manyInvoices(count, 50000, 11));
        dashboard()->refresh();
        QVERIFY(dashboard()->figuresComing());
        third.release();
        QTRY_VERIFY(!dashboard()->figuresComing());
    }

    // The figures asked for again while the pool works (another year, then
    // another list of invoices): only the last answer shows, of the last list.
    void figuresOfAReplacedListAreDropped()
    {
        const int count = int(DashboardState::backgroundFiguresDocuments) + 300;
        HeldPool pool;
        store().setDocuments(manyInvoices(count, 1000, 7));
        dashboard()->selectFinanceYear(2025);
        QVERIFY(dashboard()->areFiguresPending());
        dashboard()->selectFinanceYear(2026);
        const QList<CommercialDocumentItem> second = manyInvoices(count, 50000, 11);
        store().setDocuments(second);
        dashboard()->refresh();
        pool.release();
        QTRY_VERIFY(!dashboard()->areFiguresPending());

        DashboardPeriod period;
        period.year = 2026;
        const AccountingData data = AccountingData::fromStore(store());
        QCOMPARE(dashboard()->finance().periodLabel, QStringLiteral("Année 2026"));
        QCOMPARE(dashboard()->finance().revenue, Dashboard::totals(data, period).revenue);
        QList<double> expected;
        for (const MonthlyRevenue &month : Dashboard::monthlyRevenueSeries(data, 2026))
            expected.append(month.total);
        QList<double> bars;
        barsTotal(dashboard()->chart(), &bars);
        QCOMPARE(bars, expected);
        QCOMPARE(dashboard()->chartHeader().yearText, QStringLiteral("Année 2026"));
    }

    // The years offered and the chart of the year read, after each change of
    // the invoices, as those the figures give from nothing over the same
    // session: an issue date moved to another year, an invoice put first, a
    // payment, an invoice made a quote and back, one deleted, an expense put
    // in a year and moved to another, another time zone that moves a New
    // Year's Eve invoice into the next year.
    void yearsAndChartFollowEachChangeOfTheInvoices()
    {
        dashboard()->selectFinanceYear(2026);
        const auto shown = [this] {
            QStringList lines;
            for (const QVariant &item : dashboard()->yearMenuItems())
                lines.append(item.value<DashboardMenuItemValue>().title);
            for (const QVariant &bar : dashboard()->chart().bars)
                lines.append(QString::number(bar.value<DashboardBarValue>().total));
            lines.append(dashboard()->chartHeader().totalText);
            return lines;
        };
        const auto fresh = [this] {
            const AccountingData data = AccountingData::fromStore(store());
            QStringList lines{QStringLiteral("Toutes les années")};
            for (const int year : Dashboard::financeYears(data))
                lines.append(QString::number(year));
            double total = 0;
            for (const MonthlyRevenue &month : Dashboard::monthlyRevenueSeries(data, 2026)) {
                lines.append(QString::number(month.total));
                total += month.total;
            }
            lines.append(FrenchFormat::euro(total));
            return lines;
        };
        QCOMPARE(shown(), fresh());
        const auto edit = [this](std::function<void(QList<CommercialDocumentItem> &)> change) {
            store().editDocuments(std::move(change));
        };
        const std::vector<std::pair<const char *, std::function<void()>>> changes{
            {"an issue date moved to 2024", [&] { edit([](auto &list) { list[2].issueDate = at(2024, 3, 1); }); }},
            {"an invoice put first", [&] {
                 edit([](auto &list) { list.prepend(invoice(20, at(2023, 7, 1), 0, sentInvoice, 50)); });
             }},
            {"a New Year's Eve invoice", [&] {
                 const QDateTime eve(QDate(2025, 12, 31), QTime(23, 30), Qt::UTC);
                 edit([eve](auto &list) { list.append(invoice(21, eve, 0, sentInvoice, 70)); });
             }},
            {"a payment", [&] {
                 edit([](auto &list) {
                     Encaissement payment;
                     payment.id = numbered(71);
                     payment.amount = 10;
                     payment.date = at(2026, 6, 9, 16);
                     list[1].encaissements.append(payment);
                 });
             }},
            {"an invoice made a quote, years before", [&] {
                 edit([](auto &list) {
                     list[3].kind = CommercialDocumentKind::quote;
                     list[3].issueDate = at(2022, 1, 1);
                 });
             }},
            {"the quote made an invoice again",
             [&] { edit([](auto &list) { list[3].kind = CommercialDocumentKind::invoice; }); }},
            {"one deleted", [&] { edit([](auto &list) { list.removeAt(2); }); }},
            {"an expense of 2021", [this] {
                 AccountingPurchaseItem purchase;
                 purchase.id = numbered(61);
                 purchase.purchaseDate = at(2021, 4, 2);
                 purchase.priceTTC = 12;
                 store().setAccountingPurchases({purchase});
             }},
            {"the expense moved to 2019", [this] {
                 store().editAccountingPurchases([](auto &list) { list[0].purchaseDate = at(2019, 4, 2); });
             }},
            {"in UTC", [&] {
                 qputenv("TZ", "UTC");
                 tzset();
                 edit([](auto &list) { list[0].number = QStringLiteral("F-autre"); });
             }},
        };
        for (const auto &[name, change] : changes) {
            const QStringList before = shown();
            change();
            QTRY_VERIFY2(shown() != before || fresh() == before, name);
            QVERIFY2(shown() == fresh(), name);
        }
        QVERIFY(fresh().contains(QStringLiteral("2025")));
        useParis();
        // Back in Paris, the eve is in 2026 again.
        edit([](auto &list) { list[0].number = QStringLiteral("F-paris"); });
        QTRY_COMPARE(shown(), fresh());
    }

    void chartIsRedrawnOnlyWhenTotalsChange()
    {
        dashboard()->selectFinanceYear(2026);
        const DashboardChartHeaderValue header = dashboard()->chartHeader();
        QCOMPARE(header.totalText, FrenchFormat::euro(100 + 200 + 300 + 400 + 500 + 640));
        QCOMPARE(header.bestMonthText, QStringLiteral("Mai  ") + FrenchFormat::euro(1500));
        QVERIFY(!header.isEmpty);
        QCOMPARE(dashboard()->chart().bars.at(4).value<DashboardBarValue>().annotation, QStringLiteral("1,5 k€"));
        QCOMPARE(dashboard()->chart().bars.at(0).value<DashboardBarValue>().annotation, QString());

        QSignalSpy chartChanges(dashboard(), &DashboardState::chartChanged);
        QSignalSpy financeChanges(dashboard(), &DashboardState::financeChanged);
        dashboard()->selectFinanceMonth(3);
        AccountingPurchaseItem purchase;
        purchase.id = numbered(60);
        purchase.purchaseDate = at(2026, 6, 1);
        purchase.priceTTC = 45;
        store().setAccountingPurchases({purchase});
        dashboard()->refresh();
        QCOMPARE(chartChanges.count(), 0);
        QCOMPARE(financeChanges.count(), 1); // the label; March has no figure

        dashboard()->selectFinanceYear(2025);
        QCOMPARE(chartChanges.count(), 1);
        QCOMPARE(dashboard()->chartHeader().bestMonthText, QStringLiteral("Nov  ") + FrenchFormat::euro(900));
        dashboard()->selectFinanceYear(2024);
        QVERIFY(dashboard()->chartHeader().isEmpty);
        QCOMPARE(dashboard()->chartHeader().emptyText, QStringLiteral("Aucune facture émise sur 2024"));
        QCOMPARE(dashboard()->chartHeader().bestMonthText, QString());
    }

    void bestMonthTellsJuneFromJuly()
    {
        store().setDocuments({invoice(1, at(2026, 6, 2), 0, sentInvoice, 500),
                              invoice(2, at(2026, 7, 2), 0, sentInvoice, 800)});
        dashboard()->selectFinanceYear(2026);
        dashboard()->refresh();
        QCOMPARE(dashboard()->chartHeader().bestMonthText, QStringLiteral("Juil  ") + FrenchFormat::euro(800));
        store().setDocuments({invoice(1, at(2026, 6, 2), 0, sentInvoice, 900),
                              invoice(2, at(2026, 7, 2), 0, sentInvoice, 900)});
        dashboard()->refresh();
        QCOMPARE(dashboard()->chartHeader().bestMonthText, QStringLiteral("Juin  ") + FrenchFormat::euro(900));
    }

    void modulesFollowTheMenu()
    {
        QCOMPARE(columnKeys(dashboard()), (QStringList{"projects+clients", "documents+stock", "accounting"}));
        QCOMPARE(dashboard()->modulesHeight(), 688.0);
        QVERIFY(dashboard()->showsRevenueBlock());
        QVERIFY(dashboard()->hasServicesCard());
        QCOMPARE(dashboard()->servicesCard().servicesLine, QStringLiteral("catalogue enregistrées"));

        // Only services, renamed: no grid, no revenue block, the card alone.
        store().editPreferences([](AppPreferences &p) {
            p.sidebarMenuItems = SidebarMenu::merged({});
            for (SidebarMenuItemConfig &item : p.sidebarMenuItems) {
                item.isEnabled = item.defaultKey == QLatin1String("services") || item.defaultKey == QLatin1String("dashboard")
                                 || item.defaultKey == QLatin1String("settings");
                if (item.defaultKey == QLatin1String("services"))
                    item.displayName = QStringLiteral("Mes Prestations");
            }
        });
        QTRY_VERIFY(!dashboard()->showsRevenueBlock());
        QVERIFY(dashboard()->hasModules());
        QVERIFY(dashboard()->moduleColumns().isEmpty());
        QVERIFY(dashboard()->hasServicesCard());
        QCOMPARE(dashboard()->servicesCard().title, QStringLiteral("Mes Prestations"));
        QCOMPARE(dashboard()->servicesCard().servicesLine, QStringLiteral("mes prestations enregistrées"));

        store().editPreferences([](AppPreferences &p) {
            for (SidebarMenuItemConfig &item : p.sidebarMenuItems)
                item.isEnabled = item.defaultKey == QLatin1String("dashboard") || item.defaultKey == QLatin1String("settings");
        });
        QTRY_VERIFY(!dashboard()->hasModules());
        QVERIFY(!dashboard()->hasServicesCard());
        QCOMPARE(sectionsOf(dashboard()).size(), 5); // the event cards stay
    }

    void cardCountsAndDecisionBanner()
    {
        ProjectItem cancelled;
        cancelled.id = numbered(50);
        cancelled.title = QStringLiteral("Mariage");
        cancelled.status = QStringLiteral("En cours");
        cancelled.isCancelled = true;
        store().setProjects({cancelled});
        store().editDocuments([](QList<CommercialDocumentItem> &list) {
            CommercialDocumentItem withDeposit = invoice(9, at(2026, 2, 1), 0, sentInvoice, 1000);
            withDeposit.linkedProjectIDs = {numbered(50)};
            Encaissement deposit;
            deposit.id = numbered(91);
            deposit.amount = 300;
            deposit.isAcompte = true;
            deposit.date = at(2026, 2, 1);
            withDeposit.encaissements = {deposit};
            list.append(withDeposit);
        });
        dashboard()->refresh();
        const QVariantList columns = dashboard()->moduleColumns();
        const auto projects = columns.at(0).value<DashboardColumnValue>().cards.at(0).value<DashboardModuleCardValue>();
        QCOMPARE(projects.key, QStringLiteral("projects"));
        QCOMPARE(projects.pendingCount, 1);
        QCOMPARE(projects.pendingLine, QStringLiteral("1 activité annulée"));
        QCOMPARE(projects.minHeight, 320.0);
        QCOMPARE(projects.tiles.at(0).value<DashboardTileValue>().count, 1);
        const auto documents = columns.at(1).value<DashboardColumnValue>().cards.at(0).value<DashboardModuleCardValue>();
        QCOMPARE(documents.pendingLine, QStringLiteral("1 facture annulée"));
        QCOMPARE(documents.minHeight, 440.0);
        QCOMPARE(documents.tiles.at(1).value<DashboardTileValue>().count, 8); // invoices
        QCOMPARE(dashboard()->modulesHeight(), 728.0); // documents 440 + stock 270 + 18
    }

    // Away from the dashboard nothing is worked out; coming back brings it up to date.
    void refreshesOnlyOnScreen()
    {
        view().setSelectedMenuKey(QStringLiteral("clients"));
        QSignalSpy columnChanges(dashboard(), &DashboardState::moduleColumnsChanged);
        ClientItem client;
        client.id = numbered(40);
        client.kind = ClientKind::professionnel;
        store().setClients({client});
        QTest::qWait(30);
        QCOMPARE(columnChanges.count(), 0);
        view().setSelectedMenuKey(QStringLiteral("dashboard"));
        QTRY_COMPARE(columnChanges.count(), 1);
        const auto clients = dashboard()->moduleColumns().at(0).value<DashboardColumnValue>().cards.at(1)
                                 .value<DashboardModuleCardValue>();
        QCOMPARE(clients.tiles.at(2).value<DashboardTileValue>().count, 1);
    }

    void cardsOpenTheirModule()
    {
        dashboard()->openDashboardModule(QStringLiteral("clients"));
        QTRY_COMPARE(view().selectedMenuKey(), QStringLiteral("clients"));
        QVERIFY(!view().navigation()->isSidebarOpen());
        dashboard()->openDashboardModule(QStringLiteral("nowhere"));
        QCOMPARE(view().selectedMenuKey(), QStringLiteral("clients"));
        dashboard()->openModuleInNewTab(QStringLiteral("stock"));
        QCOMPARE(view().selectedMenuKey(), QStringLiteral("stock"));
        QCOMPARE(view().navigation()->tabStrip().tabs.size(), 2);
    }
};

QTEST_MAIN(TestDashboardState)
#include "tst_dashboard_state.moc"
