/*
 * Checks how recorded expenses and generated subscription payments are filtered, sorted, totalled
 * and offered as filter choices by PurchaseHistory. Most tests build a small accounting session,
 * wrap it with a set of filters and a fixed current time in a history, and compare what the
 * history returns with lists or sums worked out by hand. The others take a full walk of the
 * subscriptions by SubscriptionDates as the reference, and compare it with the compact payments of
 * GeneratedPayments, with the payments kept by GeneratedPaymentsCache and with the history of a
 * single year. The two caches under test are shared across successive queries on purpose, so in
 * those tests the order of the steps matters: each query meets what the earlier ones left behind.
 */
#include "accounting_fixture.h"

#include "accounting/purchase_history.h"
#include "components/french_format.h"
#include "lists/list_search.h"
#include "subscriptions/subscription_dates.h"

#include <QtTest>


using namespace Fixture;

// QTest::addColumn and QFETCH carry values through QVariant, which needs these types known to the
// meta-object system. The macro specialises a Qt template, so it has to stay outside the anonymous
// namespace. With RecurringPurchase declared, a column of QList<RecurringPurchase> works too.
Q_DECLARE_METATYPE(PurchaseFilters)
Q_DECLARE_METATYPE(RecurringPurchase)

namespace {

// The key serves both as the source of the identifier and as the product name. Filters can
// therefore name an item with id("T"), and the expected lists can name an expense by its key, as
// long as equal keys give equal identifiers.
AccountingPurchaseItem expense(const char *key, double price, const QDateTime &date, QList<QUuid> tags = {},
                               QList<QUuid> categories = {})
{
    AccountingPurchaseItem p;
    p.id = id(key);
    p.customProductName = QString::fromLatin1(key);
    p.priceTTC = price;
    p.purchaseDate = date;
    p.tagIDs = tags;
    p.categoryIDs = categories;
    return p;
}

RecurringPurchase subscription(const char *key, RecurringFrequency frequency, double amount, const QDateTime &start,
                               QList<QUuid> tags = {})
{
    RecurringPurchase s = recurring(key, frequency, amount, start, 10);
    s.tagIDs = tags;
    return s;
}

// 2025 and 2024: expenses with tags and categories, and three subscriptions
// (monthly, quarterly, yearly) paid on the 10th. "Now" is 15 June 2025.
AccountingData sample()
{
    AccountingData d;
    // The order of these lists is part of the tests. T before U makes the joined tag names "Bureau
    // Atelier", and C1 before C2 is the order in which the filter options must offer the
    // categories.
    d.lists.stockTags = {TagItem{id("T"), QStringLiteral("Bureau"), TagColorOption::blue},
                         TagItem{id("U"), QStringLiteral("Atelier"), TagColorOption::red}};
    d.lists.stockCategories = {StockCategoryItem{id("C1"), QStringLiteral("Outillage"), {}},
                               StockCategoryItem{id("C2"), QStringLiteral("Papeterie"), {}}};
    // Subscription tags live in a list of their own, apart from the expense tags, and are filtered
    // through a field of their own. R is carried by "cloud" alone, so a no-tag filter on
    // subscriptions leaves "compta" and "domain".
    d.recurringPurchaseTags = {TagItem{id("R"), QStringLiteral("Logiciels"), TagColorOption::green}};
    AccountingPurchaseItem paper = expense("paper", 12.5, at(2025, 3, 4), {id("T")}, {id("C2")});
    paper.supplier = QStringLiteral("Librairie Martin");
    AccountingPurchaseItem drill = expense("drill", 89.9, at(2025, 6, 1), {id("U")}, {id("C1")});
    drill.characteristics = {StockCharacteristic{QUuid::createUuid(), QStringLiteral("Puissance"), QStringLiteral("750 W")}};
    // The one expense with neither tag nor category, which the no-tag rows rely on. It has the
    // same instant as "paper", so a newest-first sort can order the two only by their place in the
    // store.
    AccountingPurchaseItem plain = expense("plain", 5, at(2025, 3, 4));
    AccountingPurchaseItem old = expense("old", 40, at(2024, 3, 20), {id("T"), id("U")});
    // "drill" is newer than "paper" but stored after it, so that store order (paper, drill, plain,
    // old) differs from newest first (drill, paper, plain, old). A test that mixed up the two
    // orders would fail.
    d.accountingPurchases = {paper, drill, plain, old};
    // Up to 15 June 2025 this gives six payments of "cloud" (January to June), two of "compta"
    // (January and April) and two of "domain" (March 2024 and March 2025). The expected lists and
    // sums below are counted from these, so a changed start or frequency changes them as well.
    d.recurringPurchases = {subscription("cloud", RecurringFrequency::monthly, 10, at(2025, 1, 10, 9), {id("R")}),
                            subscription("compta", RecurringFrequency::quarterly, 30, at(2025, 1, 10, 9)),
                            subscription("domain", RecurringFrequency::yearly, 15, at(2024, 3, 10, 9))};
    return d;
}

// Falls after the June payment of the 10th and before the quarterly one of July. Moving it across
// a 10th changes the number of payments due, and with it the expected totals.
const QDateTime now = LocalTime::at(2025, 6, 15, 12);

// Turns each entry into "name@local date", for example "paper@2025-03-04". The time of day is
// dropped, so two entries of one day are told apart by name and by position in the list.
QStringList names(const QList<AccountingPurchaseItem> &items)
{
    QStringList list;
    for (const AccountingPurchaseItem &item : items)
        list << item.customProductName + QLatin1Char('@') + item.purchaseDate.toLocalTime().date().toString(Qt::ISODate);
    return list;
}

// Year and month are independent: a month without a year is valid and selects that month in every
// year. An empty set of types means no restriction by type.
PurchaseFilters filters(std::optional<int> year, std::optional<int> month, QSet<QString> types = {})
{
    PurchaseFilters f;
    f.selectedAccountingYear = year;
    f.selectedAccountingMonth = month;
    f.selectedAccountingTypeFilter = types;
    return f;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name without the suffix, which then runs once for each row.
class TestPurchaseHistory : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, ahead of the test functions. The expected strings hold local
    // days, so they depend on the local time zone in force.
    void initTestCase() { LocalTime::useParis(); }

    void recordedExpenses_data()
    {
        // Each row gives one set of filters and two expected lists, because the two results obey
        // different rules: the history is sorted and follows the month and the search text, while
        // the statistics keep the store order and ignore both.
        QTest::addColumn<PurchaseFilters>("f");
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<QStringList>("statistics");

        QTest::newRow("everything, newest first, equal dates in store order")
            << filters(std::nullopt, std::nullopt)
            << QStringList{"drill@2025-06-01", "paper@2025-03-04", "plain@2025-03-04", "old@2024-03-20"}
            << QStringList{"paper@2025-03-04", "drill@2025-06-01", "plain@2025-03-04", "old@2024-03-20"};
        // Month 3 without a year picks March 2025 and March 2024 and drops the expense of June.
        // The second list still holds all four expenses.
        QTest::newRow("a month of every year; statistics ignore the month")
            << filters(std::nullopt, 3) << QStringList{"paper@2025-03-04", "plain@2025-03-04", "old@2024-03-20"}
            << QStringList{"paper@2025-03-04", "drill@2025-06-01", "plain@2025-03-04", "old@2024-03-20"};
        QTest::newRow("year") << filters(2025, std::nullopt)
                              << QStringList{"drill@2025-06-01", "paper@2025-03-04", "plain@2025-03-04"}
                              << QStringList{"paper@2025-03-04", "drill@2025-06-01", "plain@2025-03-04"};
        // Once the type filter is set and does not contain "purchases", no expense passes, neither
        // in the history nor in the statistics. The three sets show it for each type alone and for
        // both together.
        for (const auto &types : {QSet<QString>{"monthly"}, QSet<QString>{"yearly"}, QSet<QString>{"monthly", "yearly"}})
            QTest::newRow("subscription types drop every expense") << filters(2025, std::nullopt, types)
                                                                    << QStringList{} << QStringList{};
        QTest::newRow("purchases with monthly keeps expenses")
            << filters(2024, std::nullopt, {"purchases", "monthly"}) << QStringList{"old@2024-03-20"}
            << QStringList{"old@2024-03-20"};

        // ListIds::noTag is a marker placed in the filter among real tag identifiers. It matches
        // expenses whose own tag list is empty, here "plain" alone.
        PurchaseFilters noTag = filters(std::nullopt, std::nullopt);
        noTag.selectedAccountingTagFilter = {ListIds::noTag};
        QTest::newRow("no-tag alone") << noTag << QStringList{"plain@2025-03-04"} << QStringList{"plain@2025-03-04"};
        // The entries of a tag filter are alternatives. "drill" and "old" pass through U, "plain"
        // through the marker, and "paper", which has only T, is left out.
        noTag.selectedAccountingTagFilter = {ListIds::noTag, id("U")};
        QTest::newRow("no-tag or U") << noTag
                                     << QStringList{"drill@2025-06-01", "plain@2025-03-04", "old@2024-03-20"}
                                     << QStringList{"drill@2025-06-01", "plain@2025-03-04", "old@2024-03-20"};
        PurchaseFilters tags = filters(std::nullopt, std::nullopt);
        tags.selectedAccountingTagFilter = {id("T"), id("U")};
        QTest::newRow("T or U") << tags << QStringList{"drill@2025-06-01", "paper@2025-03-04", "old@2024-03-20"}
                                << QStringList{"paper@2025-03-04", "drill@2025-06-01", "old@2024-03-20"};
        // Categories follow the same pattern as tags, with a marker of their own. C1 keeps "drill"
        // alone, since "paper" has C2 and the other two have no category.
        PurchaseFilters category = filters(std::nullopt, std::nullopt);
        category.selectedAccountingCategoryFilter = {id("C1")};
        QTest::newRow("a stored category drops expenses without one")
            << category << QStringList{"drill@2025-06-01"} << QStringList{"drill@2025-06-01"};
        category.selectedAccountingCategoryFilter = {ListIds::noStockCategory};
        QTest::newRow("no category") << category << QStringList{"plain@2025-03-04", "old@2024-03-20"}
                                     << QStringList{"plain@2025-03-04", "old@2024-03-20"};

        // The statistics list expected by every search row: the search text narrows the history
        // but never the purchases used for statistics.
        const QStringList everyExpense{"paper@2025-03-04", "drill@2025-06-01", "plain@2025-03-04", "old@2024-03-20"};
        PurchaseFilters search = filters(std::nullopt, std::nullopt);
        search.searchText = QStringLiteral("  ");
        QTest::newRow("white space matches everything")
            << search << QStringList{"drill@2025-06-01", "paper@2025-03-04", "plain@2025-03-04", "old@2024-03-20"}
            << everyExpense;
        // Upper case on purpose: the supplier is stored as "Librairie Martin", so the match must
        // ignore case. The rows below do the same the other way round, with lower-case queries
        // against capitalised names.
        search.searchText = QStringLiteral("MARTIN");
        QTest::newRow("supplier") << search << QStringList{"paper@2025-03-04"} << everyExpense;
        search.searchText = QStringLiteral("750 w");
        QTest::newRow("characteristic value") << search << QStringList{"drill@2025-06-01"} << everyExpense;
        search.searchText = QStringLiteral("atelier");
        QTest::newRow("tag name") << search << QStringList{"drill@2025-06-01", "old@2024-03-20"} << everyExpense;
        search.searchText = QStringLiteral("papeterie");
        QTest::newRow("category name") << search << QStringList{"paper@2025-03-04"} << everyExpense;
        // The names of an expense's tags form one searchable text, separated by a space. "old" has
        // T and U, which gives "Bureau Atelier", so a query that spans both names finds it.
        search.searchText = QStringLiteral("bureau atelier");
        QTest::newRow("tag names joined in the store's order") << search << QStringList{"old@2024-03-20"} << everyExpense;
        // "paper" has the tag Bureau and the category Papeterie, so each word alone would find it.
        // The whole query must lie within one field, hence no result.
        search.searchText = QStringLiteral("bureau papeterie");
        QTest::newRow("no match across two fields") << search << QStringList{} << everyExpense;
        search.searchText = QStringLiteral("introuvable");
        QTest::newRow("nothing found; statistics unchanged") << search << QStringList{} << everyExpense;
    }

    // The search texts kept from one evaluation to the next follow every
    // list they come from: the expenses, the tags, the categories, the stock.
    void keptSearchTextsFollowTheLists()
    {
        // One cache outlives all the histories made below, while each history lives for a single
        // query. A text kept from an earlier query would therefore show up as a stale result after
        // the lists are changed.
        const auto cache = std::make_shared<PurchaseSearchCache>();
        const auto found = [&](const AccountingData &data, const QString &query) {
            PurchaseFilters f;
            f.searchText = query;
            // Not const, because the cache is attached after construction. It has to be attached
            // before the filtered purchases are read, or the query would not go through it.
            PurchaseHistory h(data, f, now);
            h.useSearchCache(cache);
            return names(h.filteredAccountingPurchases());
        };
        AccountingData data = sample();
        QCOMPARE(found(data, "martin"), QStringList{"paper@2025-03-04"});
        QCOMPARE(found(data, "outillage"), QStringList{"drill@2025-06-01"});

        // Index 1 is "drill". The number and order of the expenses stay the same, so the cache has
        // to notice a change inside an item. Both suppliers now contain "martin", and the newer
        // expense comes first.
        data.accountingPurchases[1].supplier = QStringLiteral("Martin & fils");
        QCOMPARE(found(data, "martin"), (QStringList{"drill@2025-06-01", "paper@2025-03-04"}));
        // A rename touches the category list and leaves the expenses as they are. The old name
        // must stop matching and the new one must start to, so both are queried; the tag rename
        // below is checked in the same way.
        data.lists.stockCategories[0].name = QStringLiteral("Machines");
        QCOMPARE(found(data, "outillage"), QStringList{});
        QCOMPARE(found(data, "machines"), QStringList{"drill@2025-06-01"});
        data.lists.stockTags[1].name = QStringLiteral("Garage");
        QCOMPARE(found(data, "atelier"), QStringList{});
        QCOMPARE(found(data, "garage"), (QStringList{"drill@2025-06-01", "old@2024-03-20"}));
        // A stock item linked to an expense lends it its title.
        StockItem stock;
        stock.id = QUuid::createUuid();
        stock.title = QStringLiteral("Perceuse à percussion");
        data.lists.stockItems = {stock};
        // Index 2 is "plain", whose own fields do not contain "percussion". Only the title reached
        // through the link can make it match.
        data.accountingPurchases[2].linkedStockID = stock.id;
        QCOMPARE(found(data, "percussion"), QStringList{"plain@2025-03-04"});
    }

    void recordedExpenses()
    {
        QFETCH(PurchaseFilters, f);
        QFETCH(QStringList, history);
        QFETCH(QStringList, statistics);
        // Both lists are read from the same history, so one evaluation has to serve the sorted and
        // the unsorted result without either disturbing the other.
        const PurchaseHistory h(sample(), f, now);
        QCOMPARE(names(h.filteredAccountingPurchases()), history);
        QCOMPARE(names(h.purchasesForStatistics()), statistics);
    }

    void historyEntriesMixBothKinds_data()
    {
        QTest::addColumn<PurchaseFilters>("f");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all of June")
            << filters(2025, 6) << QStringList{"cloud@2025-06-10", "drill@2025-06-01"};
        // "cloud" and "domain" both pay on 10 March and are expected in the order of the
        // subscriptions in the session. The two expenses of 4 March follow in store order.
        QTest::newRow("all of March")
            << filters(2025, 3)
            << QStringList{"cloud@2025-03-10", "domain@2025-03-10", "paper@2025-03-04", "plain@2025-03-04"};
        // "compta" is missing here although it paid in January and April, and it is missing from
        // the yearly row too: a quarterly payment belongs to neither type when that type is chosen
        // alone.
        QTest::newRow("monthly only") << filters(2025, std::nullopt, {"monthly"})
                                      << QStringList{"cloud@2025-06-10", "cloud@2025-05-10", "cloud@2025-04-10",
                                                     "cloud@2025-03-10", "cloud@2025-02-10", "cloud@2025-01-10"};
        QTest::newRow("yearly only") << filters(std::nullopt, std::nullopt, {"yearly"})
                                     << QStringList{"domain@2025-03-10", "domain@2024-03-10"};
        QTest::newRow("quarterly only under Tous") << filters(2025, 4)
                                                   << QStringList{"cloud@2025-04-10", "compta@2025-04-10"};
        // April 2025 holds one payment each of "cloud" and "compta". The no-tag filter for
        // subscriptions drops "cloud", which has R. The expense filter names a tag that no item
        // has, and "compta" must still pass.
        PurchaseFilters tagged = filters(2025, 4);
        tagged.selectedAccountingRecurringTagFilter = {ListIds::noTag};
        tagged.selectedAccountingTagFilter = {id("nothing")};
        QTest::newRow("subscription tags; expense tags never drop a payment")
            << tagged << QStringList{"compta@2025-04-10"};
    }

    void historyEntriesMixBothKinds()
    {
        QFETCH(PurchaseFilters, f);
        QFETCH(QStringList, expected);
        const PurchaseHistory h(sample(), f, now);
        QCOMPARE(names(h.purchaseHistoryEntries()), expected);
    }

    // The history of a chosen year, made from that year's payments only,
    // shows what the whole walk shows: rows, cards, filter options, years.
    void aChosenYearMatchesTheWholeWalk()
    {
        AccountingData d = sample();
        d.recurringPurchases = variedSubscriptions();
        const QDateTime later = at(2026, 6, 15, 12);
        // Every payment of the walk, none left out.
        const std::shared_ptr<const GeneratedPayments> whole = GeneratedPayments::ofDates(
            d.recurringPurchases, SubscriptionDates::generatedPaymentDates(d.recurringPurchases, later));
        // Checks the reference itself first. The comparisons below use these payments as the
        // complete set, so a payment missing here would make them agree on a wrong result.
        QVERIFY(whole->entries() == SubscriptionDates::generatedEntries(d.recurringPurchases, later));
        const QList<int> allYears = PurchaseHistory(d, {}, later).purchaseYears();
        QCOMPARE(allYears, (QList<int>{2026, 2025, 2024, 2023, 2022, 2021, 2020, 2019}));
        // Identifier and milliseconds identify a row exactly, where a name and a day could be
        // shared by two payments.
        const auto rows = [](const PurchaseHistory &h) {
            QStringList list;
            for (const AccountingPurchaseItem &item : h.purchaseHistoryEntries())
                list << item.id.toString() + item.purchaseDate.toString(Qt::ISODateWithMs);
            return list;
        };
        const QList<QSet<QString>> typeFilters{{}, {PurchaseType::monthly}, {PurchaseType::yearly}};
        // Starts one year before the oldest year with a payment, 2019, and ends one year after the
        // newest, 2026, so empty years are compared too. Month 0 stands for no month chosen.
        for (int year = 2018; year <= 2027; ++year) {
            for (int month = 0; month <= 12; ++month) {
                for (const QSet<QString> &types : typeFilters) {
                    const PurchaseFilters f = filters(year, month ? std::optional<int>(month) : std::nullopt, types);
                    const PurchaseHistory windowed(d, f, later);
                    // The fourth argument hands over the payments of every year, whereas the
                    // history above makes its own for the chosen year. Any difference between the
                    // two comes from that narrower set.
                    const PurchaseHistory full(d, f, later, whole);
                    QVERIFY(windowed.generatedSubscriptionEntries().size() <= full.generatedSubscriptionEntries().size());
                    QCOMPARE(rows(windowed), rows(full));
                    // The first rows alone, and the count without the rows.
                    const QList<PurchaseHistory::Row> all = windowed.purchaseHistoryRows();
                    QCOMPARE(windowed.purchaseHistoryRowCount(), all.size());
                    // Asks for no row, one row and a few rows. A limit above the number of rows
                    // must return them all, hence the minimum. The loop variable is a qsizetype
                    // because std::min needs both arguments of one type.
                    for (const qsizetype limit : {0, 1, 7}) {
                        const QList<PurchaseHistory::Row> first = windowed.purchaseHistoryRows(limit);
                        QCOMPARE(first.size(), std::min(limit, all.size()));
                        for (qsizetype i = 0; i < first.size(); ++i)
                            QVERIFY(windowed.entryOf(first.at(i)) == windowed.entryOf(all.at(i)));
                    }
                    QVERIFY(windowed.purchaseStatistics() == full.purchaseStatistics());
                    const PurchaseFilterOptions a = windowed.filterOptions();
                    const PurchaseFilterOptions b = full.filterOptions();
                    QCOMPARE(a.paymentsInPeriod, b.paymentsInPeriod);
                    QCOMPARE(a.monthlyAvailable, b.monthlyAvailable);
                    QCOMPARE(a.yearlyAvailable, b.yearlyAvailable);
                    QCOMPARE(a.offeredSubscriptionTags.size(), b.offeredSubscriptionTags.size());
                    // A history narrowed to one year must still offer the years of all the
                    // payments, or the user could not leave the chosen year.
                    QCOMPARE(windowed.purchaseYears(), full.purchaseYears());
                }
            }
        }
    }

    // The payments kept between evaluations are those a walk makes, for every
    // range asked, through edits, additions and removals of subscriptions and
    // as payments fall due; a session too large for every year at once keeps
    // the years asked.
    void keptPaymentsAreThoseAWalkMakes_data()
    {
        QTest::addColumn<QList<RecurringPurchase>>("subscriptions");
        QTest::addColumn<bool>("everyYear"); // asked for too
        QTest::newRow("varied") << variedSubscriptions() << false;
        QTest::newRow("varied, every year") << variedSubscriptions() << true;
        QList<RecurringPurchase> many = variedSubscriptions();
        // Starts, payment days and amounts vary with i: number 299 starts on 10 December 2016,
        // pays on the 20th and costs 6. By June 2026 each of the 300 has paid for over nine years,
        // which makes more than 30,000 payments.
        for (int i = 0; i < 300; ++i)
            many.append(recurring(QByteArray::number(i).constData(), RecurringFrequency::monthly, 1 + i % 7,
                                  at(2014 + i % 3, 1 + i % 12, 10, 9), 1 + i % 28));
        QTest::newRow("too many for every year at once") << many << false;
        QTest::newRow("too many, every year asked") << many << true;
        // Two subscriptions of one identifier (a stored session may hold
        // them): each pays its own, both are read as the first one.
        QList<RecurringPurchase> sharing = variedSubscriptions();
        // Takes the identifier of the subscription at index 1 but is appended at the end. A lookup
        // by identifier must therefore give index 1 for the payments of both.
        RecurringPurchase second = recurring("second", RecurringFrequency::monthly, 3, at(2021, 2, 7, 10), 7);
        second.id = sharing.at(1).id;
        sharing.append(second);
        QTest::newRow("sharing an identifier") << sharing << false;
        QTest::newRow("sharing an identifier, every year") << sharing << true;
    }

    void keptPaymentsAreThoseAWalkMakes()
    {
        QFETCH(QList<RecurringPurchase>, subscriptions);
        QFETCH(bool, everyYear);
        // Compares two sets of payments through their entries first, then through the data held
        // beside them. The sizes are compared before the loop, because the same index is read in
        // both.
        const auto same = [](const GeneratedPayments &a, const GeneratedPayments &b) {
            if (a.size() != b.size())
                return false;
            for (qsizetype i = 0; i < a.size(); ++i) {
                const AccountingPurchaseItem x = a.entry(i);
                const AccountingPurchaseItem y = b.entry(i);
                if (x.id != y.id || x.purchaseDate != y.purchaseDate || x.priceTTC != y.priceTTC
                    || x.customProductName != y.customProductName || x.recurringPurchaseID != y.recurringPurchaseID)
                    return false;
                // The totals read the prices kept beside the entries: an
                // edited amount must reach them too.
                if (a.price(i) != x.priceTTC || a.price(i) != b.price(i) || a.subscription(i) != b.subscription(i))
                    return false;
                // The first subscription of the payment's identifier.
                qsizetype first = 0;
                // A linear search that stops at the first match. When two subscriptions share an
                // identifier, the expected index is that of the earlier one, even for a payment
                // made by the later one.
                while (first < a.subscriptions.size() && a.subscriptions.at(first).id != x.recurringPurchaseID)
                    ++first;
                if (a.subscription(i) != first)
                    return false;
            }
            // These are the indexes the history works from, such as the sort order and the list of
            // years. Equal entries with a stale index would still give wrong rows, so they are
            // compared as well.
            return a.yearMonths == b.yearMonths && a.times == b.times && a.newestFirst == b.newestFirst
                && a.years == b.years && a.leftOutBefore == b.leftOutBefore;
        };
        // The same cache goes through all the steps below. Each check runs against payments kept
        // by the step before, which is what the edits, the removal and the later clock are meant
        // to test.
        GeneratedPaymentsCache cache;
        QDateTime clock = at(2026, 6, 15, 12);
        // Returns an empty string on success, or a message naming the step and the year. QCOMPARE
        // and QVERIFY leave the enclosing function with a plain return, which would not compile in
        // a lambda returning a QString, so the caller compares the result instead.
        const auto check = [&](const char *step) -> QString {
            // Every year taken out of every year's payments; otherwise the
            // years a user goes between, as many as are kept.
            const QList<int> years = everyYear ? QList<int>{2013, 2016, 2019, 2020, 2021, 2022, 2025, 2026, 2027, 0}
                                               : QList<int>{2020, 2025, 2026};
            for (const int year : years) {
                PurchaseFilters f;
                // Year 0 leaves the filter without a year, so the range asked for covers every
                // year.
                if (year)
                    f.selectedAccountingYear = year;
                const QDateTime from = GeneratedPayments::rangeStart(f);
                const QDateTime to = GeneratedPayments::rangeEnd(f);
                const std::shared_ptr<const GeneratedPayments> kept = cache.payments(subscriptions, clock, from, to);
                // Asked again: the same payments, not made again.
                if (cache.payments(subscriptions, clock, from, to) != kept)
                    return QStringLiteral("%1, année %2 : faits de nouveau").arg(QString::fromLatin1(step)).arg(year);
                if (!same(*kept, *GeneratedPayments::generate(subscriptions, clock, from, to)))
                    return QStringLiteral("%1, année %2").arg(QString::fromLatin1(step)).arg(year);
            }
            return QString();
        };
        QCOMPARE(check("first"), QString());
        // One subscription near the front, the last one and a paused one change before the next
        // check. In the rows that share an identifier, index 1 and the last are the two holders of
        // it, so both change at once.
        subscriptions[1].amount += 3;
        subscriptions.last().amount += 2;
        subscriptions[2].pausePeriods.append(
            RecurringPausePeriod{QUuid::createUuid(), at(2022, 2, 1, 12), at(2022, 8, 1, 12)});
        QCOMPARE(check("edited"), QString());
        // Paid on 3 May from 2020 on, so it adds a payment to each year of the shorter list: 2020,
        // 2025 and 2026. No kept year may stay as it was.
        subscriptions.append(recurring("added", RecurringFrequency::yearly, 99, at(2020, 5, 3, 9), 3));
        QCOMPARE(check("added"), QString());
        // Removing the first subscription moves all the others down by one. Payments that did not
        // change must still point to the right subscription at its new index.
        subscriptions.removeAt(0);
        QCOMPARE(check("removed"), QString());
        // A few days on: payments fell due.
        clock = clock.addDays(40);
        QCOMPARE(check("later"), QString());
        // Within the same hour, before any payment: what was made holds.
        clock = clock.addSecs(60);
        QCOMPARE(check("a minute later"), QString());
    }

    // The payments are held as small records: every entry made from them is,
    // field by field, the one a walk of the subscriptions generates (the
    // instant's time zone too), for every year and range asked, straight or
    // through the kept payments; after one subscription is edited, its
    // entries change and every other one's stay as they were; and the history
    // lists them among the expenses as a stable sort does, newest first.
    void compactPaymentsMakeTheEntriesAWalkMakes()
    {
        AccountingData d = sample();
        QList<RecurringPurchase> subscriptions = variedSubscriptions();
        // Of the same name and amount as another one: each keeps its own identity.
        RecurringPurchase twin = recurring("twin", RecurringFrequency::monthly, 12, at(2019, 1, 31, 9), 31);
        twin.name = subscriptions.first().name;
        subscriptions.append(twin);
        // A stored exceptional date on another month's second: two payments
        // in one second, the later one named after its second and rank.
        RecurringPurchase doubled = recurring("doubled", RecurringFrequency::monthly, 4, at(2023, 3, 5, 9), 5);
        // Seen from 20 March 2024, the last payment generated is the regular one of that month.
        // Its exact instant is then given to April's payment, so that March 2024 has two payments
        // at the same instant.
        const QDateTime march = SubscriptionDates::generatedEntries({doubled}, at(2024, 3, 20)).last().purchaseDate;
        doubled.exceptionalDates = {ExceptionalPaymentDate{id("e3"), at(2024, 4, 1), march}};
        subscriptions.append(doubled);
        {
            // The two payments of that second keep distinct identifiers.
            QSet<QUuid> ids;
            qsizetype inMarch = 0;
            const QList<AccountingPurchaseItem> walked = SubscriptionDates::generatedEntries({doubled}, at(2026, 6, 15, 12));
            for (const AccountingPurchaseItem &entry : walked) {
                ids.insert(entry.id);
                inMarch += entry.purchaseDate == march ? 1 : 0;
            }
            // Proves that the collision really takes place. Without it, the check on distinct
            // identifiers could pass on payments that never met.
            QCOMPARE(inMarch, 2);
            QCOMPARE(ids.size(), walked.size());
        }
        const QDateTime later = at(2026, 6, 15, 12);
        // QDateTime compares equal when two values denote the same instant, even if one is in UTC
        // and the other in local time. The time specification therefore needs a comparison of its
        // own.
        const auto zones = [](const QList<AccountingPurchaseItem> &entries) {
            QList<Qt::TimeSpec> list;
            for (const AccountingPurchaseItem &entry : entries)
                list.append(entry.purchaseDate.timeSpec());
            return list;
        };
        // The reference walk stops at the end of the range or at "later", whichever comes first:
        // for 2019 at the end of the range, for 2026 at "later", because the year is not over. An
        // invalid end means no upper limit.
        const auto walked = [&](const QList<RecurringPurchase> &list, const QDateTime &from, const QDateTime &to) {
            return SubscriptionDates::generatedEntries(list, to.isValid() && to < later ? to : later, from);
        };
        GeneratedPaymentsCache cache;
        for (const int year : {0, 2019, 2023, 2026}) {
            PurchaseFilters f;
            if (year)
                f.selectedAccountingYear = year;
            const QDateTime from = GeneratedPayments::rangeStart(f);
            const QDateTime to = GeneratedPayments::rangeEnd(f);
            const QList<AccountingPurchaseItem> expected = walked(subscriptions, from, to);
            // Two empty lists would be equal, so each range must hold payments for the comparisons
            // below to mean anything.
            QVERIFY(!expected.isEmpty());
            const QList<AccountingPurchaseItem> made = GeneratedPayments::generate(subscriptions, later, from, to)->entries();
            QCOMPARE(made.size(), expected.size());
            QVERIFY2(made == expected, qPrintable(QString::number(year)));
            QCOMPARE(zones(made), zones(expected));
            // The same cache serves all four ranges, beginning with every year. The single years
            // asked for afterwards must equal a fresh walk, whatever the cache already holds.
            QVERIFY(cache.payments(subscriptions, later, from, to)->entries() == expected);
            for (qsizetype i = 0; i < made.size(); ++i)
                QCOMPARE(made.at(i).purchaseDate.toMSecsSinceEpoch(), expected.at(i).purchaseDate.toMSecsSinceEpoch());
        }

        // One subscription edited: only its entries change, the kept payments
        // follow it.
        const QList<AccountingPurchaseItem> before = cache.payments(subscriptions, later)->entries();
        QList<RecurringPurchase> edited = subscriptions;
        edited[2].name = QStringLiteral("Renommé");
        edited[2].amount = 31.5;
        const QList<AccountingPurchaseItem> after = cache.payments(edited, later)->entries();
        QVERIFY(after == walked(edited, {}, {}));
        // An edit of name and amount must not add or remove payments. The loop below reads both
        // lists at the same index and relies on this.
        QCOMPARE(after.size(), before.size());
        qsizetype changed = 0;
        for (qsizetype i = 0; i < after.size(); ++i) {
            // Identifiers must survive the edit, including those of the renamed subscription,
            // since nothing about its dates has changed.
            QCOMPARE(after.at(i).id, before.at(i).id);
            if (after.at(i).recurringPurchaseID == edited.at(2).id) {
                ++changed;
                QCOMPARE(after.at(i).customProductName, QStringLiteral("Renommé"));
                QCOMPARE(after.at(i).priceTTC, 31.5);
            } else {
                QVERIFY(after.at(i) == before.at(i));
            }
        }
        // Makes sure the first branch of the loop was taken several times. If the edited
        // subscription had no payments, the loop would prove nothing about it.
        QVERIFY(changed > 3);
        const std::shared_ptr<const GeneratedPayments> kept = cache.payments(edited, later);
        double sum = 0;
        for (const AccountingPurchaseItem &entry : after)
            sum += entry.priceTTC;
        // Adds up the prices held beside the records, without building entries. The new amount
        // must have reached them as well.
        double keptSum = 0;
        for (qsizetype i = 0; i < kept->size(); ++i)
            keptSum += kept->price(i);
        QCOMPARE(keptSum, sum);

        // The history of a year: its expenses and payments in one stable
        // sort, newest first, expenses before payments of the same instant.
        d.recurringPurchases = edited;
        for (const int year : {2024, 2025, 2026}) {
            PurchaseFilters f;
            f.selectedAccountingYear = year;
            const PurchaseHistory h(d, f, later);
            // Begins with the expenses and appends the payments after them. The stable sort keeps
            // that order for equal instants, which is how an expense comes before a payment of the
            // same moment.
            QList<AccountingPurchaseItem> expected = h.filteredAccountingPurchases();
            for (const AccountingPurchaseItem &entry : walked(edited, {}, {})) {
                if (accountingLocalDay(entry.purchaseDate).year() == year)
                    expected.append(entry);
            }
            // The comparison has to be strict. With "greater or equal", two equal instants would
            // each come before the other, which std::stable_sort does not allow.
            std::stable_sort(expected.begin(), expected.end(), [](const auto &a, const auto &b) {
                return a.purchaseDate > b.purchaseDate;
            });
            QVERIFY2(h.purchaseHistoryEntries() == expected, qPrintable(QString::number(year)));
            double total = 0;
            for (const AccountingPurchaseItem &entry : expected)
                total += entry.priceTTC;
            QCOMPARE(h.statisticsYearTotal(), total);
        }
    }

    void years()
    {
        QCOMPARE(PurchaseHistory(sample(), {}, now).purchaseYears(), (QList<int>{2025, 2024}));
        QCOMPARE(PurchaseHistory(AccountingData{}, {}, now).purchaseYears(), QList<int>{});
        // The current year is taken when it is among the years with entries. Otherwise the newest
        // one is taken, here 2024, and with no years at all nothing is selected.
        QCOMPARE(initialAccountingYear({2024, 2023}, 2025), std::optional<int>(2024));
        QCOMPARE(initialAccountingYear({2025, 2024}, 2025), std::optional<int>(2025));
        QCOMPARE(initialAccountingYear({}, 2025), std::optional<int>());
    }

    void displayName()
    {
        AccountingData d = sample();
        StockItem drill;
        drill.id = id("stock");
        drill.title = QStringLiteral("  Perceuse  ");
        d.lists.stockItems = {drill};
        PurchaseWishlistItem wish;
        wish.id = id("wish");
        wish.title = QStringLiteral("Imprimante");
        d.purchaseWishlistItems = {wish};
        const PurchaseHistory h(d, {}, now);
        // The same item is changed step by step to go through the order of precedence: title of
        // the linked stock item, then title of the linked wish, then the custom name, then a fixed
        // placeholder.
        AccountingPurchaseItem p = expense("x", 1, now);
        // A name made of white space alone counts as empty, so the placeholder appears.
        p.customProductName = QStringLiteral(" \n ");
        QCOMPARE(h.accountingPurchaseDisplayName(p), QStringLiteral("Produit sans nom"));
        p.customProductName = QStringLiteral("  Câble\n");
        QCOMPARE(h.accountingPurchaseDisplayName(p), QStringLiteral("Câble"));
        p.linkedWishlistID = id("wish");
        QCOMPARE(h.accountingPurchaseDisplayName(p), QStringLiteral("Imprimante"));
        p.linkedStockID = id("stock");
        // The spaces around the stock title are kept, whereas the custom name above is trimmed.
        QCOMPARE(h.accountingPurchaseDisplayName(p), QStringLiteral("  Perceuse  "));
        // A link to a stock item that no longer exists must not hide the remaining names: the
        // title of the linked wish is used again.
        p.linkedStockID = id("deleted");
        QCOMPARE(h.accountingPurchaseDisplayName(p), QStringLiteral("Imprimante"));
    }

    void statistics_data()
    {
        QTest::addColumn<PurchaseFilters>("f");
        QTest::addColumn<double>("yearProducts");
        QTest::addColumn<double>("yearTotal");
        QTest::addColumn<double>("monthProducts");
        QTest::addColumn<double>("monthTotal");
        // 2025 up to 15 June: cloud 6 × 10, compta 2 × 30 (Jan, Apr), domain 15 (Mar).
        const double expenses2025 = 12.5 + 89.9 + 5;
        // Year: 107.40 of expenses plus 135 of payments makes 242.40. March: 12.50 + 5 = 17.50 of
        // expenses, plus 10 for "cloud" and 15 for "domain", makes 42.50.
        QTest::newRow("year 2025, March, every type")
            << filters(2025, 3) << expenses2025 << expenses2025 + 60 + 60 + 15 << 17.5 << 17.5 + 10 + 15;
        QTest::newRow("purchases only: totals equal products")
            << filters(2025, 3, {"purchases"}) << expenses2025 << expenses2025 << 17.5 << 17.5;
        QTest::newRow("monthly only") << filters(2025, 3, {"monthly"}) << 0.0 << 60.0 << 0.0 << 10.0;
        QTest::newRow("yearly only") << filters(2025, 3, {"yearly"}) << 0.0 << 15.0 << 0.0 << 15.0;
        // Choosing both subscription types brings in the quarterly payments, which neither type
        // counts alone: 60 + 60 + 15 = 135 for the year, and 10 + 30 = 40 for April.
        QTest::newRow("monthly and yearly count quarterly too")
            << filters(2025, 4, {"monthly", "yearly"}) << 0.0 << 135.0 << 0.0 << 40.0;
        // Without a year, the first card adds up the expenses of all years, 147.40, while the year
        // total keeps to the current year, 242.40. The month figures cover March of every year:
        // 57.50 of expenses, plus 10 for "cloud" and twice 15 for "domain", makes 97.50.
        QTest::newRow("no year: every year's expenses in card 1, this year's figures in the total")
            << filters(std::nullopt, 3) << expenses2025 + 40 << expenses2025 + 135 << 57.5 << 57.5 + 10 + 15 + 15;
        QTest::newRow("no year, purchases only: this year's expenses in the total")
            << filters(std::nullopt, 3, {"purchases"}) << expenses2025 + 40 << expenses2025 << 57.5 << 57.5;
        // The search empties the month's expenses but leaves the year figures alone. The month
        // total of 25 is made of payments only, 10 + 15, which the search does not remove.
        PurchaseFilters search = filters(2025, 3);
        search.searchText = QStringLiteral("introuvable");
        QTest::newRow("a search that finds nothing") << search << expenses2025 << expenses2025 + 135 << 0.0 << 25.0;
        // "cloud" has a tag and drops out, so the year keeps 60 of "compta" and 15 of "domain".
        // April has no expense and one payment of 30.
        PurchaseFilters untagged = filters(2025, 4);
        untagged.selectedAccountingRecurringTagFilter = {ListIds::noTag};
        QTest::newRow("payments of untagged subscriptions")
            << untagged << expenses2025 << expenses2025 + 60 + 15 << 0.0 << 30.0;
    }

    void statistics()
    {
        QFETCH(PurchaseFilters, f);
        QFETCH(double, yearProducts);
        QFETCH(double, yearTotal);
        QFETCH(double, monthProducts);
        QFETCH(double, monthTotal);
        const PurchaseHistory h(sample(), f, now);
        const QList<PurchaseStatCard> cards = h.purchaseStatistics();
        QCOMPARE(cards.size(), 4);
        QCOMPARE(cards.at(0).title, QStringLiteral("Produits / année"));
        // qFuzzyCompare works with a relative tolerance and is unsuitable when one value is zero.
        // Adding 1 to both sides keeps the rows that expect 0.0 usable.
        QVERIFY(qFuzzyCompare(*cards.at(0).value + 1, yearProducts + 1));
        QVERIFY(qFuzzyCompare(h.statisticsYearTotal() + 1, yearTotal + 1));
        QVERIFY(qFuzzyCompare(*cards.at(2).value + 1, monthProducts + 1));
        QVERIFY(qFuzzyCompare(h.statisticsMonthTotal() + 1, monthTotal + 1));
        QCOMPARE(cards.at(3).valueText, FrenchFormat::euro(monthTotal));
    }

    void cardsWithoutMonth()
    {
        const QList<PurchaseStatCard> cards = PurchaseHistory(sample(), filters(2025, std::nullopt), now).purchaseStatistics();
        // Without a month, the month cards show a dash or a hint instead of a zero, and the last
        // card has no value at all. The year card keeps its value and has no subtitle.
        QCOMPARE(cards.at(2).valueText, QStringLiteral("—"));
        QCOMPARE(cards.at(3).subtitle, std::optional<QString>(QStringLiteral("Sélectionnez un mois")));
        QVERIFY(!cards.at(3).value);
        QVERIFY(cards.at(1).value && !cards.at(1).subtitle);
        QCOMPARE(cards.at(1).tint, QStringLiteral("indigo"));
    }

    void typeChips()
    {
        PurchaseFilters f;
        // Each choice replaces the one before: after monthly and then yearly, only yearly remains.
        // The call with a false first flag changes nothing, and the one with both flags true
        // empties the filter.
        selectAccountingTypeOption(f, true, false, PurchaseType::monthly);
        selectAccountingTypeOption(f, true, false, PurchaseType::yearly);
        QCOMPARE(f.selectedAccountingTypeFilter, QSet<QString>{"yearly"});
        selectAccountingTypeOption(f, false, false, PurchaseType::purchases);
        QCOMPARE(f.selectedAccountingTypeFilter, QSet<QString>{"yearly"});
        selectAccountingTypeOption(f, true, true, PurchaseType::yearly);
        QVERIFY(f.selectedAccountingTypeFilter.isEmpty());
        // Unlike the types, categories add up. The no-category marker and C1 are held together,
        // and toggling the marker a second time removes it without touching C1.
        toggleAccountingNoCategoryFilter(f);
        toggleAccountingCategoryFilter(f, id("C1"));
        QCOMPARE(f.selectedAccountingCategoryFilter, (QSet<QUuid>{ListIds::noStockCategory, id("C1")}));
        toggleAccountingNoCategoryFilter(f);
        QCOMPARE(f.selectedAccountingCategoryFilter, QSet<QUuid>{id("C1")});
    }

    void filterOptions()
    {
        // March 2025: expenses with C2/T and none; payments of cloud (tag R) and domain.
        PurchaseHistory march(sample(), filters(2025, 3, {"yearly"}), now);
        // The options describe what the period contains, not what passes the type filter. With
        // only yearly chosen, the expenses and the monthly payment of March are still offered, so
        // the user can switch to them.
        PurchaseFilterOptions o = march.filterOptions();
        QVERIFY(o.expensesAvailable && o.paymentsInPeriod && o.monthlyAvailable && o.yearlyAvailable);
        QCOMPARE(o.offeredCategories.size(), 1);
        QCOMPARE(o.offeredCategories.first().name, QStringLiteral("Papeterie"));
        QCOMPARE(o.offeredExpenseTags.size(), 1);
        QCOMPARE(o.offeredSubscriptionTags.size(), 1);
        QVERIFY(o.subscriptionsOnly && !o.expensesOnly);
        QVERIFY(o.showCategoryRow() && o.showExpenseTagDropdown() && o.showSubscriptionTagDropdown());

        // February 2025: only the payment of the monthly, tagged subscription.
        o = PurchaseHistory(sample(), filters(2025, 2, {"purchases"}), now).filterOptions();
        QVERIFY(!o.expensesAvailable && !o.showCategoryRow() && !o.showExpenseTagDropdown());
        QVERIFY(o.monthlyAvailable && !o.yearlyAvailable && o.expensesOnly);
        QVERIFY(o.showSubscriptionTagDropdown());

        // Both categories used in 2025 come in the store's order, not the order of use.
        o = PurchaseHistory(sample(), filters(2025, std::nullopt), now).filterOptions();
        // "paper" with C2 is stored ahead of "drill" with C1, so collecting categories in order of
        // use would give C2 first.
        QCOMPARE(o.offeredCategories.size(), 2);
        QCOMPARE(o.offeredCategories.at(0).id, id("C1"));
        QCOMPARE(o.offeredCategories.at(1).id, id("C2"));

        // A period without payments: no subscription chip, no "Abonnements" dropdown.
        o = PurchaseHistory(sample(), filters(2024, 6), now).filterOptions();
        // The expense and the payment of 2024 both fall in March, so June 2024 is empty.
        QVERIFY(!o.paymentsInPeriod && !o.monthlyAvailable && !o.yearlyAvailable && !o.showSubscriptionTagDropdown());
    }

    // With a year chosen, the payments made are the year's own; with every
    // year, the newest years that hold the cap, and the years offered are
    // still every payment's.
    void paymentsMadeForWhatIsShown()
    {
        QList<RecurringPurchase> many;
        // Each of the 900 monthly subscriptions has started by December 2016 at the latest, so by
        // June 2025 they hold more than 90,000 payments together. The check against the cap below
        // fails first if that is ever too few.
        for (int i = 0; i < 900; ++i)
            many.append(recurring(QByteArray::number(i).constData(), RecurringFrequency::monthly, 1 + i % 7,
                                  at(2014 + i % 3, 1 + i % 12, 10, 9), 1 + i % 28));
        const QList<AccountingPurchaseItem> every = SubscriptionDates::generatedEntries(many, now);
        QVERIFY(every.size() > GeneratedPayments::everyYearCap);
        const auto yearOf = [](const AccountingPurchaseItem &entry) { return accountingLocalDay(entry.purchaseDate).year(); };

        PurchaseFilters year;
        year.selectedAccountingYear = 2020;
        const std::shared_ptr<const GeneratedPayments> ofYear = GeneratedPayments::generate(
            many, now, GeneratedPayments::rangeStart(year), GeneratedPayments::rangeEnd(year));
        QList<QUuid> expected;
        for (const AccountingPurchaseItem &entry : every) {
            if (yearOf(entry) == 2020)
                expected.append(entry.id);
        }
        QList<QUuid> made;
        for (const AccountingPurchaseItem &entry : ofYear->entries())
            made.append(entry.id);
        QCOMPARE(made, expected);
        // For a chosen year nothing is left out, so there is no year to report.
        QVERIFY(!ofYear->leftOutBefore);

        const std::shared_ptr<const GeneratedPayments> all = GeneratedPayments::generate(many, now);
        QVERIFY(all->leftOutBefore);
        QVERIFY(all->size() <= GeneratedPayments::everyYearCap);
        expected.clear();
        // The cut falls between years: payments of the reported year and later are all present,
        // and the older ones are all absent. The value is dereferenced here, which the check above
        // has made valid.
        for (const AccountingPurchaseItem &entry : every) {
            if (yearOf(entry) >= *all->leftOutBefore)
                expected.append(entry.id);
        }
        made.clear();
        for (const AccountingPurchaseItem &entry : all->entries())
            made.append(entry.id);
        QCOMPARE(made, expected);
        // One more year would pass the cap.
        QVERIFY(every.size() - expected.size() > 0);
        // Counts what the result would hold with one more whole year. That sum must exceed the
        // cap, which shows that no more years were left out than needed.
        qsizetype withYearBefore = expected.size();
        for (const AccountingPurchaseItem &entry : every)
            withYearBefore += yearOf(entry) == *all->leftOutBefore - 1 ? 1 : 0;
        QVERIFY(withYearBefore > GeneratedPayments::everyYearCap);
        // The list of years is complete even though the payments are not. Its last element is the
        // oldest year, 2014, far behind the cut.
        QCOMPARE(all->years, SubscriptionDates::paymentYears(many, now));
        QCOMPARE(all->years.last(), 2014);

        // A session of a few payments makes them all.
        const AccountingData d = sample();
        const std::shared_ptr<const GeneratedPayments> few = GeneratedPayments::generate(d.recurringPurchases, now);
        QVERIFY(!few->leftOutBefore);
        QCOMPARE(few->size(), SubscriptionDates::generatedEntries(d.recurringPurchases, now).size());
        // The static form gives the years straight from the data and must agree with a history
        // built without filters.
        QCOMPARE(PurchaseHistory::purchaseYears(d, now), PurchaseHistory(d, PurchaseFilters(), now).purchaseYears());
    }
};

// Runs the tests with a QCoreApplication, without any window system. The class is declared in a
// source file, so the code generated by moc for its Q_OBJECT macro has to be included at the end
// of that same file.
QTEST_GUILESS_MAIN(TestPurchaseHistory)
#include "tst_purchase_history.moc"
