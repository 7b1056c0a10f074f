// The rules of the dashboard page: which module cards, in which columns and
// how high; the counts of the cards; the five lists of coming and recent
// calendar entries over a fixed clock; the chart's value axis.

#include "dashboard/dashboard_page.h"
#include "lists/list_data.h"
#include "navigation/sidebar_menu.h"

#include <QtTest>

// Needed for the data tables below, which hold values of these types in QVariant.
Q_DECLARE_METATYPE(CalendarEventCategory)
Q_DECLARE_METATYPE(DashboardPage::StockCounts)

namespace {

// Builds a menu entry from its key alone, with the id and name the sidebar gives its built-in
// entries.
SidebarMenuItemConfig item(const QString &key)
{
    SidebarMenuItemConfig config;
    config.id = SidebarMenu::builtInId(key);
    config.defaultKey = key;
    config.displayName = SidebarMenu::builtInName(key);
    return config;
}

QList<SidebarMenuItemConfig> items(const QStringList &keys)
{
    QList<SidebarMenuItemConfig> list;
    for (const QString &key : keys)
        list.append(item(key));
    return list;
}

// Turns the grid into text that is easy to compare: one string per column, cards joined by "+"
// from top to bottom. An empty grid gives an empty list.
QStringList keysOf(const QList<QList<SidebarMenuItemConfig>> &columns)
{
    QStringList keys;
    for (const QList<SidebarMenuItemConfig> &column : columns) {
        QStringList names;
        for (const SidebarMenuItemConfig &config : column)
            names.append(config.defaultKey);
        keys.append(names.join(QLatin1Char('+')));
    }
    return keys;
}

// Each call makes a new id, so two tags with the same name are still two statuses. Keep the
// returned tag when a document has to point to it.
TagItem tag(const char *name)
{
    return TagItem{QUuid::createUuid(), QString::fromUtf8(name), TagColorOption::blue};
}

// Passing nullopt makes a document without a status, which counts in the totals by kind but
// neither as paid nor as a draft.
CommercialDocumentItem document(CommercialDocumentKind kind, std::optional<QUuid> status)
{
    CommercialDocumentItem d;
    d.id = QUuid::createUuid();
    d.kind = kind;
    d.statusID = status;
    return d;
}

// Must stay above now, which is built from it: objects at this level are initialised in the order
// they are written.
const QTimeZone paris("Europe/Paris");
// A Monday morning in Paris, far from a change of time.
const QDateTime now = QDateTime(QDate(2026, 6, 15), QTime(9, 30), paris).toUTC();

// The date is stored in UTC whatever zone it came in, so the lists have to convert it back with
// the clock they are given.
CalendarEventItem entry(CalendarEventCategory category, const QDateTime &date)
{
    CalendarEventItem e;
    e.setId(QUuid::createUuid());
    e.setDate(date.toUTC());
    e.setCategory(category);
    e.setTitle(QStringLiteral("Entrée"));
    return e;
}

} // namespace

// Holds no state. Most tests fill a ListData or a list of entries, call one DashboardPage function
// and compare the whole result.
class TestDashboardPage : public QObject
{
    Q_OBJECT

private slots:
    void grid_data()
    {
        QTest::addColumn<QStringList>("modules"); // enabled, in menu order
        QTest::addColumn<int>("pendingProjects");
        QTest::addColumn<int>("pendingDocuments");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<double>("height");

        // A column is as high as its cards plus 18 between two of them, and the tallest column
        // sets the height. Here documents and stock give 400 + 270 + 18 = 688, more than projects
        // and clients (558) or accounting (490).
        const QStringList all{"projects", "clients", "documents", "stock", "accounting"};
        QTest::newRow("five modules") << all << 0 << 0 << QStringList{"projects+clients", "documents+stock", "accounting"}
                                      << 688.0;
        // Pending decisions raise projects to 320 and documents to 440. The second column stays
        // the tallest: 440 + 270 + 18 = 728.
        QTest::newRow("five modules, decisions pending")
            << all << 1 << 2 << QStringList{"projects+clients", "documents+stock", "accounting"} << 728.0;
        // Cards keep a fixed order whatever the menu's, and services and calendar have no card in
        // the grid.
        QTest::newRow("menu order does not count")
            << QStringList{"accounting", "services", "stock", "calendar", "documents", "clients", "projects"} << 0 << 0
            << QStringList{"projects+clients", "documents+stock", "accounting"} << 688.0;
        // Up to three cards stand one to a column, so the height is that of the tallest card,
        // documents at 400. From four on they are stacked in pairs.
        QTest::newRow("three modules") << QStringList{"projects", "clients", "documents"} << 0 << 0
                                       << QStringList{"projects", "clients", "documents"} << 400.0;
        QTest::newRow("four modules") << QStringList{"stock", "projects", "clients", "documents"} << 0 << 0
                                      << QStringList{"projects+clients", "documents+stock"} << 688.0;
        QTest::newRow("projects alone, one pending") << QStringList{"projects"} << 1 << 0 << QStringList{"projects"}
                                                     << 320.0;
        // With no card to measure, the height falls back to 400.
        QTest::newRow("services alone: no grid") << QStringList{"services"} << 0 << 0 << QStringList{} << 400.0;
        QTest::newRow("nothing") << QStringList{} << 0 << 0 << QStringList{} << 400.0;
    }
    void grid()
    {
        QFETCH(QStringList, modules);
        QFETCH(int, pendingProjects);
        QFETCH(int, pendingDocuments);
        QFETCH(QStringList, columns);
        QFETCH(double, height);
        const auto grid = DashboardPage::gridColumns(DashboardPage::gridItems(items(modules)));
        QCOMPARE(keysOf(grid), columns);
        // The first count is for projects, the second for documents; swapping them would change
        // the pending rows.
        QCOMPARE(DashboardPage::modulesHeight(grid, {pendingProjects, pendingDocuments}), height);
    }

    void cardHeights()
    {
        using DashboardPage::cardHeight;
        // Each card reacts to its own count only: five pending documents leave projects at 270.
        // The extra height is fixed, 50 for projects and 40 for documents, and does not grow with
        // the count, since two pending documents in the grid rows above also add 40.
        QCOMPARE(cardHeight("projects", {0, 5}), 270.0);
        QCOMPARE(cardHeight("projects", {1, 0}), 320.0);
        QCOMPARE(cardHeight("documents", {5, 0}), 400.0);
        QCOMPARE(cardHeight("documents", {0, 1}), 440.0);
        QCOMPARE(cardHeight("clients", {}), 270.0);
        QCOMPARE(cardHeight("stock", {}), 270.0);
        QCOMPARE(cardHeight("services", {}), 220.0);
        QCOMPARE(cardHeight("accounting", {}), 490.0);
        QVERIFY(DashboardPage::cardScrolls("accounting"));
        QVERIFY(!DashboardPage::cardScrolls("documents"));
    }

    void projectCounts()
    {
        ListData lists;
        // Project statuses are matched exactly. The lower-case one and the one with a trailing
        // space count nowhere, so "En cours" gives 2; ignoring case or spaces would give 4.
        for (const char *status : {"En cours", "En cours", "en cours", "En cours ", "À venir", "Terminé", "Annulé"}) {
            ProjectItem project;
            project.status = QString::fromUtf8(status);
            lists.projects.append(project);
        }
        // "À venir" written with a combining accent is the same text.
        ProjectItem decomposed;
        // A plain A followed by the combining grave accent U+0300. It equals the single letter À
        // only after Unicode normalisation, and raises "À venir" from 1 to 2.
        decomposed.status = QStringLiteral("A\u0300 venir");
        lists.projects.append(decomposed);
        QCOMPARE(DashboardPage::projectCounts(lists), (DashboardPage::ProjectCounts{2, 2, 1}));
        QCOMPARE(DashboardPage::projectCounts(ListData{}), (DashboardPage::ProjectCounts{}));
    }

    void documentCounts()
    {
        ListData lists;
        // Status names of documents are compared without regard to case or surrounding spaces,
        // unlike those of projects. This one still means paid.
        const TagItem paid = tag("  PAYÉ\t");
        const TagItem invoiceDraft = tag("Brouillon");
        const TagItem quoteDraft = tag(" brouillon ");
        const TagItem quotePaid = tag("Payé"); // a quote status: never "Payées"
        lists.invoiceStatuses = {paid, invoiceDraft, tag("Envoyée")};
        lists.quoteStatuses = {quoteDraft, quotePaid};
        using K = CommercialDocumentKind;
        // A status counts only through the list of the document's own kind: the quote that carries
        // the invoice status paid.id is not a paid invoice, and neither is the one with the quote
        // status "Payé".
        lists.documents = {document(K::invoice, paid.id),         document(K::invoice, paid.id),
                           document(K::invoice, invoiceDraft.id), document(K::invoice, std::nullopt),
                           document(K::quote, quotePaid.id),      document(K::quote, quoteDraft.id),
                           document(K::quote, paid.id),           document(K::quote, std::nullopt)};
        // Quotes 4, invoices 4, paid 2, drafts 2 (an invoice and a quote).
        QCOMPARE(DashboardPage::documentCounts(lists), (DashboardPage::DocumentCounts{4, 4, 2, 2}));
    }

    void clientCounts()
    {
        ListData lists;
        for (ClientKind kind : {ClientKind::particulier, ClientKind::professionnel, ClientKind::particulier}) {
            ClientItem client;
            client.kind = kind;
            lists.clients.append(client);
        }
        // The total comes first, then the two private clients and the one professional.
        QCOMPARE(DashboardPage::clientCounts(lists), (DashboardPage::ClientCounts{3, 2, 1}));
    }

    void stockCounts_data()
    {
        QTest::addColumn<qint64>("low");
        QTest::addColumn<qint64>("out");
        QTest::addColumn<DashboardPage::StockCounts>("counts");
        // Quantities: none, -1, 0, 1, 2, 3, 10.
        QTest::newRow("low 2, out 0") << qint64(2) << qint64(0) << DashboardPage::StockCounts{2, 2, 3};
        // Out of stock is tested first. With that limit at 2, everything up to 2 and the missing
        // quantity make 5, and nothing is left between it and the lower limit of 1 to count as
        // low.
        QTest::newRow("low below out") << qint64(1) << qint64(2) << DashboardPage::StockCounts{2, 0, 5};
    }
    void stockCounts()
    {
        QFETCH(qint64, low);
        QFETCH(qint64, out);
        QFETCH(DashboardPage::StockCounts, counts);
        ListData lists;
        lists.stockSettings.lowStockThreshold = low;
        lists.stockSettings.outOfStockThreshold = out;
        // The type is spelled out on every element because a braced list in a loop needs a single
        // type, and the first value is an empty optional: an item whose quantity was never
        // entered.
        for (const std::optional<qint64> quantity :
             {std::optional<qint64>(), std::optional<qint64>(-1), std::optional<qint64>(0), std::optional<qint64>(1),
              std::optional<qint64>(2), std::optional<qint64>(3), std::optional<qint64>(10)}) {
            StockItem stock;
            stock.quantity = quantity;
            lists.stockItems.append(stock);
        }
        QCOMPARE(DashboardPage::stockCounts(lists), counts);
    }

    void pendingLines()
    {
        // The noun and "annulée" both take an s from two on, so the caller passes the noun in the
        // singular.
        QCOMPARE(DashboardPage::pendingDecisionLine(1, QStringLiteral("activité")), QStringLiteral("1 activité annulée"));
        QCOMPARE(DashboardPage::pendingDecisionLine(3, QStringLiteral("facture")), QStringLiteral("3 factures annulées"));
    }

    // Which lists an entry falls in, for each category and date around now.
    void eventLists_data()
    {
        QTest::addColumn<CalendarEventCategory>("category");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QList<int>>("sections"); // EventSection values

        using C = CalendarEventCategory;
        // Counts days of exactly 24 hours. That matches calendar days here because no clock change
        // falls in the 31 days after now; the test of 29 March covers the other case.
        const auto days = [](double count) { return now.addMSecs(qint64(count * 86'400'000)); };
        QTest::newRow("invoice due an hour ago") << C::invoiceDue << now.addSecs(-3600) << QList<int>{0};
        QTest::newRow("invoice due a year ago") << C::invoiceDue << days(-365) << QList<int>{0};
        // The limit is strict on the past side: an entry dated exactly now is not late and opens
        // the coming week.
        QTest::newRow("invoice due right now") << C::invoiceDue << now << QList<int>{1};
        QTest::newRow("quote expired yesterday") << C::quoteExpiry << days(-1) << QList<int>{0};
        QTest::newRow("quote expiring in 10 days") << C::quoteExpiry << days(10) << QList<int>{};
        // Among the past entries here, invoices, quotes and declarations become overdue. A
        // subscription or an activity dated yesterday appears in no list.
        QTest::newRow("declaration overdue") << C::urssaf << days(-2) << QList<int>{0};
        QTest::newRow("declaration in 3 days") << C::urssaf << days(3) << QList<int>{1};
        QTest::newRow("declaration in 20 days") << C::urssaf << days(20) << QList<int>{2};
        // The seventh day belongs to the week up to the very second; one second later the entry
        // moves to list 2, which runs to the thirtieth day inclusive.
        QTest::newRow("subscription in 7 days exactly") << C::recurringPayment << days(7) << QList<int>{1};
        QTest::newRow("subscription just after 7 days") << C::recurringPayment << days(7).addSecs(1) << QList<int>{2};
        QTest::newRow("subscription in 20 days") << C::recurringPayment << days(20) << QList<int>{2};
        QTest::newRow("subscription in 30 days exactly") << C::recurringPayment << days(30) << QList<int>{2};
        QTest::newRow("subscription in 31 days") << C::recurringPayment << days(31) << QList<int>{};
        QTest::newRow("subscription paid yesterday") << C::recurringPayment << days(-1) << QList<int>{};
        // An activity entry can be in two lists at once: the week and the upcoming activities,
        // which reach 14 days inclusive.
        QTest::newRow("activity event in 5 days") << C::projectEvent << days(5) << QList<int>{1, 3};
        QTest::newRow("activity start in 14 days") << C::projectStart << days(14) << QList<int>{3};
        QTest::newRow("activity end in 15 days") << C::projectEnd << days(15) << QList<int>{};
        QTest::newRow("activity end yesterday") << C::projectEnd << days(-1) << QList<int>{};
        QTest::newRow("payment received now") << C::encaissement << now << QList<int>{4};
        // Received payments look backwards, up to 3 days inclusive. One dated tomorrow is in no
        // list, not even the coming week, whereas a purchase dated tomorrow is.
        QTest::newRow("payment 3 days ago exactly") << C::encaissement << days(-3) << QList<int>{4};
        QTest::newRow("payment 4 days ago") << C::encaissement << days(-4) << QList<int>{};
        QTest::newRow("payment dated tomorrow") << C::encaissement << days(1) << QList<int>{};
        QTest::newRow("purchase tomorrow") << C::accountingPurchase << days(1) << QList<int>{1};
    }
    void eventLists()
    {
        QFETCH(CalendarEventCategory, category);
        QFETCH(QDateTime, date);
        QFETCH(QList<int>, sections);
        const QList<CalendarEventItem> entries{entry(category, date)};
        const DashboardPage::EventLists lists = DashboardPage::eventLists(entries, {0}, now, CalendarClock(paris));
        // Collects the numbers of the lists that are not empty, so a row also fails when the entry
        // turns up in a list it does not name.
        QList<int> found;
        for (int i = 0; i < DashboardPage::eventSectionCount; ++i) {
            if (!lists.sections[i].isEmpty())
                found.append(i);
        }
        QCOMPARE(found, sections);
    }

    // The week ends 7 calendar days later on the wall clock: across the change
    // to summer time (29 March 2026) that is 167 hours, not 168.
    void boundsFollowTheCalendar()
    {
        const QDateTime march = QDateTime(QDate(2026, 3, 23), QTime(9, 30), paris);
        const QDateTime sevenDays = QDateTime(QDate(2026, 3, 30), QTime(9, 30), paris);
        QCOMPARE(march.secsTo(sevenDays), 167 * 3600);
        // The second entry is at 10:00 on the 30th, 167.5 hours after the start. A week of 168
        // hours would run to 10:30 and take it in; the calendar week ends at 9:30 and leaves it
        // out.
        const QList<CalendarEventItem> entries{entry(CalendarEventCategory::projectEvent, sevenDays),
                                               entry(CalendarEventCategory::projectEvent, sevenDays.addSecs(1800))};
        const DashboardPage::EventLists lists = DashboardPage::eventLists(entries, {0, 1}, march, CalendarClock(paris));
        QCOMPARE(lists[DashboardPage::EventSection::thisWeek].size(), 1);
        QCOMPARE(lists[DashboardPage::EventSection::upcomingProjects].size(), 2);
    }

    // Lists keep the order of the filtered entries and leave out the others.
    void listsFollowTheFilteredPositions()
    {
        using C = CalendarEventCategory;
        QList<CalendarEventItem> entries;
        // Entry 0 is due yesterday and entry 4 five days ago, all of them overdue, so only the
        // filter decides what appears.
        for (int i = 0; i < 5; ++i)
            entries.append(entry(C::invoiceDue, now.addDays(-i - 1)));
        // The positions follow neither date nor index order, which shows that the lists are not
        // sorted again. Entries 0 and 2 are not named and must be missing.
        const DashboardPage::EventLists lists = DashboardPage::eventLists(entries, {4, 1, 3}, now, CalendarClock(paris));
        const QList<CalendarEventItem> &overdue = lists[DashboardPage::EventSection::overdue];
        QCOMPARE(overdue.size(), 3);
        QCOMPARE(overdue.at(0).id(), entries.at(4).id());
        QCOMPARE(overdue.at(1).id(), entries.at(1).id());
        QCOMPARE(overdue.at(2).id(), entries.at(3).id());
        // The positions the dashboard keeps name the same entries, in that order.
        const DashboardPage::EventPositions positions =
            DashboardPage::eventPositions(entries, {4, 1, 3, 7, -1}, now, CalendarClock(paris));
        QCOMPARE(positions.sections[int(DashboardPage::EventSection::overdue)], (QList<int>{4, 1, 3}));
        for (int i = 0; i < DashboardPage::eventSectionCount; ++i) {
            if (i != int(DashboardPage::EventSection::overdue))
                QVERIFY(positions.sections[i].isEmpty());
        }
    }

    void moreText()
    {
        QCOMPARE(DashboardPage::moreEntriesText(0), QString());
        // A list shows three entries, so the text appears from the fourth on and gives the rest:
        // 12 - 3 = 9.
        QCOMPARE(DashboardPage::moreEntriesText(3), QString());
        QCOMPARE(DashboardPage::moreEntriesText(4), QStringLiteral("+ 1 de plus — voir tout"));
        QCOMPARE(DashboardPage::moreEntriesText(12), QStringLiteral("+ 9 de plus — voir tout"));
    }

    void profitabilityFill_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("height");
        // An amount of 0 or less gives the lowest height, 12. Any positive amount gets at least
        // 18, so it can be told apart from nothing.
        QTest::newRow("nothing") << 0.0 << 1.0 << 12.0;
        QTest::newRow("negative") << -50.0 << 100.0 << 12.0;
        // In proportion this would be 1 / 10000 of 130, about 0.01, so the minimum of 18 applies.
        QTest::newRow("tiny share") << 1.0 << 10'000.0 << 18.0;
        QTest::newRow("the larger amount") << 2500.0 << 2500.0 << 130.0;
        QTest::newRow("half") << 500.0 << 1000.0 << 65.0;
        // A scale of 0 must not be divided by; the positive amount then takes the minimum.
        QTest::newRow("no scale") << 40.0 << 0.0 << 18.0;
    }
    void profitabilityFill()
    {
        QFETCH(double, amount);
        QFETCH(double, scale);
        QFETCH(double, height);
        QCOMPARE(DashboardPage::profitabilityFillHeight(amount, scale), height);
    }

    void valueAxis_data()
    {
        QTest::addColumn<double>("largest");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("step");
        // With nothing to show the axis still runs from 0 to 1, so its top is never 0.
        QTest::newRow("nothing") << 0.0 << 1.0 << 0.25;
        QTest::newRow("1000") << 1000.0 << 1000.0 << 200.0;
        // A step of 200 would need seven steps to pass 1234, up to 1400; 250 gets there in five,
        // at 1250.
        QTest::newRow("1234") << 1234.0 << 1250.0 << 250.0;
        QTest::newRow("4 800") << 4800.0 << 5000.0 << 1000.0;
        QTest::newRow("87") << 87.0 << 100.0 << 20.0;
        QTest::newRow("2.5 M") << 2'500'000.0 << 2'500'000.0 << 500'000.0;
    }
    void valueAxis()
    {
        QFETCH(double, largest);
        QFETCH(double, top);
        QFETCH(double, step);
        const DashboardPage::ValueAxis axis = DashboardPage::valueAxis(largest);
        QCOMPARE(axis.top, top);
        QCOMPARE(axis.step, step);
        // The tallest bar must fit under the top of the axis, and may touch it, as with 1000.
        QVERIFY(axis.top >= largest);
        const QList<double> marks = axis.marks();
        // The marks include both ends, so five steps give six marks, the most allowed.
        QCOMPARE(marks.first(), 0.0);
        QCOMPARE(marks.last(), top);
        QVERIFY(marks.size() <= 6);
    }
};

QTEST_GUILESS_MAIN(TestDashboardPage)
#include "tst_dashboard_page.moc"
