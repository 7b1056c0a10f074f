/*
 * Checks the dashboard's money figures: revenue, expenses, contributions, the month chart and the
 * short texts beside them. Small helpers build invoices, purchases and declarations into an
 * AccountingData, which goes to the Dashboard functions along with a DashboardPeriod. The results
 * are compared with amounts worked out by hand or with a stored JSON file. Two larger sessions
 * feed several tests, and the second is built on the first, so a change to session() also moves
 * the stored figures. The test class has no fields: each test builds its own data, and a test with
 * a _data twin runs once per row of it.
 */
#include "accounting/accounting_fixture.h"

#include "dashboard/dashboard_figures.h"
#include "support/model_reference.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace Fixture;

// QTest keeps the cells of a data table in QVariant, so a type used with addColumn and QFETCH has
// to be declared as a metatype. The macro must stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(AccountingData)
Q_DECLARE_METATYPE(DashboardPeriod)

namespace {

// The random id is enough here because the tests look only at a purchase's date and price, never
// at which purchase it was.
AccountingPurchaseItem purchase(const QDateTime &date, double price)
{
    AccountingPurchaseItem p;
    p.id = QUuid::createUuid();
    p.purchaseDate = date;
    p.priceTTC = price;
    return p;
}

// The frequency decides how index is read: a month from 1 to 12 when monthly, a quarter from 1 to
// 4 when trimestrial. The three amounts add up to what is owed: 240, 3 and 6 for a first quarter
// give 249, or 83 for each of January, February and March.
URSSAFDeclaration declaration(qint64 year, URSSAFDeclarationFrequency frequency, qint64 index, double cotisation,
                              double cfp = 0, double vl = 0)
{
    URSSAFDeclaration d;
    d.id = QUuid::createUuid();
    d.year = year;
    d.frequency = frequency;
    d.periodIndex = index;
    d.cotisationAmount = cotisation;
    d.cfpAmount = cfp;
    d.versementLiberatoireAmount = vl;
    return d;
}

// The id is made from the key by the same id() call that fills an invoice's linkedProjectIDs, so
// the invoice and its project are tied by writing the same key in both places.
ProjectItem project(const char *key, bool cancelled)
{
    ProjectItem p;
    p.id = id(key);
    p.isCancelled = cancelled;
    return p;
}

// An empty half means no limit on that side: a month without a year covers that month in every
// year, and two empty halves cover everything. Months count from 1.
DashboardPeriod period(std::optional<int> year, std::optional<int> month)
{
    return DashboardPeriod{year, month};
}

// One session covering two years: paid invoices with and without payments, a
// quote, a draft, purchases and declarations of both kinds.
AccountingData session()
{
    AccountingData d = baseData();
    CommercialDocumentItem january = invoice("F1", "paid", at(2025, 1, 10), 1000); // no payment: net total
    // Billed 800 but only 300 + 200 received, so it brings 500 of revenue. Both payments count in
    // March, the invoice's month, although the second is dated June; the June 2025 row relies on
    // this.
    CommercialDocumentItem march = invoice("F2", "sent", at(2025, 3, 5), 800);
    march.encaissements = {payment("p2a", 300, at(2025, 3, 20)), payment("p2b", 200, at(2025, 6, 1))};
    // Issued in December 2024 and collected in January 2025. The collection date set on the
    // invoice places its 400 in January, while the chart goes by the issue date and leaves it in
    // 2024.
    CommercialDocumentItem collectedLater = invoice("F3", "sent", at(2024, 12, 15), 400);
    collectedLater.encaissementDate = at(2025, 1, 3);
    collectedLater.encaissements = {payment("p3", 400, at(2025, 1, 3))};
    CommercialDocumentItem draft = invoice("F4", "draft", at(2025, 3, 9), 250); // not collected
    // Status and payment both say paid, so only its kind keeps this 999 out of revenue. A rule
    // that forgot to test the kind would show up in the March 2025 figure.
    CommercialDocumentItem quote = invoice("D1", "q-paid", at(2025, 3, 1), 999);
    quote.kind = CommercialDocumentKind::quote;
    quote.encaissements = {payment("pq", 999, at(2025, 3, 2))};
    // Same month as F2 but a year earlier, so a filter by month alone (500 + 600 = 1100) differs
    // from one by month and year (500).
    CommercialDocumentItem old = invoice("F5", "paid", at(2024, 3, 2), 600);
    d.lists.documents = {january, march, collectedLater, draft, quote, old};
    // March appears in two years here as well: 120 + 50 = 170 for March alone, 120 for March 2025.
    d.accountingPurchases = {purchase(at(2025, 3, 12), 120), purchase(at(2024, 3, 1), 50),
                             purchase(at(2025, 1, 2), 30)};
    // March 2025 is covered twice, by a third of the quarter (249 / 3 = 83) and by the monthly 50.
    // Both count, which gives 133.
    d.urssafDeclarations = {declaration(2025, URSSAFDeclarationFrequency::trimestrial, 1, 240, 3, 6),
                            declaration(2025, URSSAFDeclarationFrequency::monthly, 3, 50),
                            declaration(2024, URSSAFDeclarationFrequency::monthly, 3, 100)};
    return d;
}

// The reference session: the session above with what the edge cases need
// besides: an invoice of a cancelled activity with a deposit kept and a
// payment refunded, one with its deposit refunded, an invoice and a payment
// removed from the receipts book, an invoice whose discounts pass its lines,
// and a paid invoice without payment late in the year.
AccountingData referenceSession()
{
    // Starts from session() and only appends, so the figures of that session remain part of every
    // total here. The additions fall in June, July, November and December 2025, months that have
    // no revenue in the base session.
    AccountingData d = session();
    d.lists.projects = {project("cancelled", true), project("kept", false)};
    // Billed 900, yet only the kept deposit of 300 counts. The 200 is dropped because its payment
    // is refunded and the activity is cancelled.
    CommercialDocumentItem kept = invoice("F6", "sent", at(2025, 6, 14), 900);
    kept.linkedProjectIDs = {id("cancelled")};
    kept.acompteRefundStatus = AcompteRefundStatus::kept;
    kept.encaissements = {payment("p6a", 300, at(2025, 6, 14)), payment("p6b", 200, at(2025, 7, 2))};
    // payment() takes only an id, an amount and a date, so the flags are set afterwards by
    // position. Reordering the list above would move them to the wrong payment.
    kept.encaissements[0].isAcompte = true;
    kept.encaissements[1].isRefunded = true;
    CommercialDocumentItem refunded = invoice("F7", "sent", at(2025, 7, 3), 700);
    refunded.linkedProjectIDs = {id("cancelled")};
    refunded.acompteRefundStatus = AcompteRefundStatus::refunded;
    refunded.encaissements = {payment("p7", 250, at(2025, 7, 3))};
    refunded.encaissements[0].isAcompte = true;
    // A paid invoice without payments would normally count for its net total of 450. Its id in
    // recipeBookExcludedIDs below takes it out of revenue, but not out of the chart.
    CommercialDocumentItem removed = invoice("F8", "paid", at(2025, 7, 20), 450);
    // Only one payment is excluded below, not the invoice, so 700 of the 1200 remains.
    CommercialDocumentItem partlyRemoved = invoice("F9", "sent", at(2025, 11, 8), 1200);
    partlyRemoved.encaissements = {payment("p9a", 700, at(2025, 11, 8)), payment("p9b", 500, at(2025, 12, 1))};
    CommercialDocumentItem overDiscounted = invoice("F10", "paid", at(2025, 11, 30), 100);
    // 100 less 250 would be -150. The net total stops at 0, so this invoice must not eat into the
    // 700 that F9 brings in the same month.
    overDiscounted.lines.append(otherLine(CommercialDocumentLineKind::discount, 250, QStringLiteral("Remise")));
    CommercialDocumentItem late = invoice("F11", "paid", at(2025, 12, 31, 23, 30), 333.33);
    d.lists.documents << kept << refunded << removed << partlyRemoved << overDiscounted << late;
    // The two lists work at different levels: the first holds invoice ids, the second ids of
    // single payments. An id placed in the wrong list would not match.
    d.preferences.recipeBookExcludedIDs = {id("F8")};
    d.preferences.recipeBookExcludedEncaissementIDs = {id("p9b")};
    d.accountingPurchases << purchase(at(2025, 7, 1), 2400.5) << purchase(at(2025, 11, 30), 80);
    // The third quarter comes to 420 + 4.2 + 6 = 430.2, or 143.4 a month from July to September.
    // November has its own monthly 150.5, while October and December have nothing.
    d.urssafDeclarations << declaration(2025, URSSAFDeclarationFrequency::trimestrial, 3, 420, 4.2, 6)
                         << declaration(2025, URSSAFDeclarationFrequency::monthly, 11, 150.5);
    return d;
}

// Puts one period's figures into the object stored in the reference file. Result, net and scale
// are asked of the totals rather than computed here, so the file covers those methods too. July
// 2025 gives revenue 0, expenses 2400.5, result -2400.5, contributions 143.4, net -2543.9 and
// scale 2400.5. Renaming a key changes the file.
QJsonObject figuresJson(const AccountingData &data, const DashboardPeriod &period)
{
    const DashboardTotals totals = Dashboard::totals(data, period);
    return QJsonObject{{QStringLiteral("label"), Dashboard::periodLabel(period)},
                       {QStringLiteral("revenue"), totals.revenue},
                       {QStringLiteral("expenses"), totals.expenses},
                       {QStringLiteral("result"), totals.result()},
                       {QStringLiteral("contributions"), totals.contributions},
                       {QStringLiteral("netAfterContributions"), totals.netAfterContributions()},
                       {QStringLiteral("chartScale"), totals.chartScale()}};
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs each one as a test, after
// filling its table from the slot of the same name ending in _data, if there is one.
class TestDashboardFigures : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test and before any data table is filled, so the time zone is
    // set by the time dates are built and sorted into months.
    void initTestCase() { LocalTime::useParis(); }

    // Every figure of the fixture session for each kind of period.
    void periodFigures_data()
    {
        QTest::addColumn<DashboardPeriod>("period");
        QTest::addColumn<double>("revenue");
        QTest::addColumn<double>("expenses");
        QTest::addColumn<double>("contributions");
        QTest::addColumn<QString>("label");

        // Revenue: F1 1000 (Jan 2025), F2 500 (Mar 2025, both payments), F3 400
        // (collected Jan 2025), F5 600 (Mar 2024). Declarations 2025: 249 for
        // the first quarter, 50 for March; 2024: 100 for March.
        QTest::newRow("no period") << period({}, {}) << 2500.0 << 200.0 << 399.0 << QStringLiteral("Toute période");
        // 1000 + 500 + 400: F3 belongs to 2025 by its collection date. Expenses are 120 + 30,
        // contributions 249 + 50.
        QTest::newRow("2025") << period(2025, {}) << 1900.0 << 150.0 << 299.0 << QStringLiteral("Année 2025");
        QTest::newRow("2024") << period(2024, {}) << 600.0 << 50.0 << 100.0 << QStringLiteral("Année 2024");
        QTest::newRow("2023, nothing") << period(2023, {}) << 0.0 << 0.0 << 0.0 << QStringLiteral("Année 2023");
        // The sum is left open to show its parts: a third of the 2025 quarter, March 2025 and
        // March 2024.
        QTest::newRow("March of every year")
            << period({}, 3) << 1100.0 << 170.0 << 83.0 + 50 + 100 << QStringLiteral("Mars");
        // F1 and the collected F3 make 1400. The contribution of 83 comes from the quarter alone,
        // since no monthly declaration covers January.
        QTest::newRow("January of every year") << period({}, 1) << 1400.0 << 30.0 << 83.0 << QStringLiteral("Janvier");
        QTest::newRow("April of every year") << period({}, 4) << 0.0 << 0.0 << 0.0 << QStringLiteral("Avril");
        QTest::newRow("March 2025") << period(2025, 3) << 500.0 << 120.0 << 83.0 + 50 << QStringLiteral("Mars 2025");
        QTest::newRow("March 2024") << period(2024, 3) << 600.0 << 50.0 << 100.0 << QStringLiteral("Mars 2024");
        QTest::newRow("June 2025: a payment's date does not place it")
            << period(2025, 6) << 0.0 << 0.0 << 0.0 << QStringLiteral("Juin 2025");
        QTest::newRow("December 2024: collected in January")
            << period(2024, 12) << 0.0 << 0.0 << 0.0 << QStringLiteral("Décembre 2024");
        QTest::newRow("August 2025") << period(2025, 8) << 0.0 << 0.0 << 0.0 << QStringLiteral("Août 2025");
    }
    void periodFigures()
    {
        // This declares a local variable called period, which hides the helper function of that
        // name for the rest of the test.
        QFETCH(DashboardPeriod, period);
        QFETCH(double, revenue);
        QFETCH(double, expenses);
        QFETCH(double, contributions);
        QFETCH(QString, label);

        const DashboardTotals totals = Dashboard::totals(session(), period);
        QCOMPARE(totals.revenue, revenue);
        QCOMPARE(totals.expenses, expenses);
        QCOMPARE(totals.contributions, contributions);
        // Result and net have no columns of their own; they follow from the row. March 2025 gives
        // 500 - 120 = 380, then 380 - 133 = 247.
        QCOMPARE(totals.result(), revenue - expenses);
        QCOMPARE(totals.netAfterContributions(), revenue - expenses - contributions);
        // The label leaves out whatever the period leaves open: "Mars" without a year, "Année
        // 2025" without a month.
        QCOMPARE(Dashboard::periodLabel(period), label);
    }

    // Revenue edge cases, one invoice each, over every date.
    void revenueRules_data()
    {
        QTest::addColumn<AccountingData>("data");
        QTest::addColumn<double>("revenue");

        // All invoices below are dated in May 2025, because the test asks for that month and
        // expects nothing in April. A row with another date would fail there.
        const QDateTime day = at(2025, 5, 1);
        {
            AccountingData d = baseData();
            CommercialDocumentItem doc = invoice("F1", nullptr, day, 300);
            d.lists.documents = {doc};
            QTest::newRow("no status, no payment: not collected") << d << 0.0;
        }
        {
            AccountingData d = baseData();
            CommercialDocumentItem doc = invoice("F1", "sent", day, 100);
            doc.encaissements = {payment("a", 80, day), payment("b", 70, day)};
            // The flag makes no difference outside a cancelled activity: 80 + 70 = 150 still
            // counts, and the net total of 100 is no ceiling. The cancelled rows further down show
            // the opposite treatment.
            doc.encaissements[1].isRefunded = true;
            d.lists.documents = {doc};
            QTest::newRow("payments above the net total, refunded ones included") << d << 150.0;
        }
        {
            AccountingData d = baseData();
            CommercialDocumentItem doc = invoice("F1", "sent", day, 100);
            doc.encaissements = {payment("a", 80, day), payment("b", 20, day)};
            // Only payment b is named, so the invoice keeps its other 80.
            d.preferences.recipeBookExcludedEncaissementIDs = {id("b")};
            d.lists.documents = {doc};
            QTest::newRow("a payment removed from the receipts book") << d << 80.0;
        }
        {
            AccountingData d = baseData();
            // Without the exclusion this paid invoice would bring its net total of 100, as F1 does
            // in the session.
            d.lists.documents = {invoice("F1", "paid", day, 100)};
            d.preferences.recipeBookExcludedIDs = {id("F1")};
            QTest::newRow("an invoice removed from the receipts book") << d << 0.0;
        }
        {
            AccountingData d = baseData();
            CommercialDocumentItem doc = invoice("F1", "paid", day, 100);
            doc.lines.append(otherLine(CommercialDocumentLineKind::discount, 150, QStringLiteral("Remise")));
            d.lists.documents = {doc};
            QTest::newRow("discounts above the lines: net floored at 0") << d << 0.0;
        }
        {
            AccountingData d = baseData();
            CommercialDocumentItem doc = invoice("F1", "paid", day, 100);
            doc.lines.append(otherLine(CommercialDocumentLineKind::deposit, 40, QStringLiteral("Acompte")));
            // The tax rate goes on the first line, the 100 that invoice() created, not on the
            // deposit line just appended. The total is 100 + 20 - 40 = 80.
            doc.lines[0].tvaRate = 20;
            d.lists.documents = {doc};
            QTest::newRow("tax added, deposit lines taken off") << d << 80.0;
        }
        // Links the invoice to the project that withCancelled adds; both sides must use the key
        // "gone" or the activity is not seen as cancelled. An empty decision stands for a deposit
        // nobody has ruled on yet.
        const auto cancelledInvoice = [&](const char *status, std::optional<AcompteRefundStatus> decision) {
            CommercialDocumentItem doc = invoice("F1", status, day, 500);
            doc.linkedProjectIDs = {id("gone")};
            doc.acompteRefundStatus = decision;
            return doc;
        };
        const auto withCancelled = [](const CommercialDocumentItem &doc) {
            AccountingData d = baseData();
            d.lists.projects = {project("gone", true)};
            d.lists.documents = {doc};
            return d;
        };
        // An undecided deposit counts like a kept one; only a refunded one loses its 200. The
        // braced list needs a single tuple type, which is why the empty decision is written as a
        // typed optional instead of nullopt.
        for (const auto &[name, decision, expected] :
             {std::tuple{"kept", std::optional(AcompteRefundStatus::kept), 200.0},
              std::tuple{"undecided", std::optional<AcompteRefundStatus>(), 200.0},
              std::tuple{"refunded", std::optional(AcompteRefundStatus::refunded), 0.0}}) {
            CommercialDocumentItem doc = cancelledInvoice("sent", decision);
            doc.encaissements = {payment("dep", 200, day)};
            doc.encaissements[0].isAcompte = true;
            QTest::addRow("cancelled activity, deposit %s", name) << withCancelled(doc) << expected;
        }
        {
            // Neither payment is a deposit. In a cancelled activity the refunded 200 is dropped
            // and the ordinary 50 still counts.
            CommercialDocumentItem doc = cancelledInvoice("sent", {});
            doc.encaissements = {payment("a", 200, day), payment("b", 50, day)};
            doc.encaissements[0].isRefunded = true;
            QTest::newRow("cancelled activity, a refunded payment") << withCancelled(doc) << 50.0;
        }
        // The paid status alone would bring 500 for a live activity. Once the activity is
        // cancelled, only money actually received counts, and there is none.
        QTest::newRow("cancelled activity, paid without payment")
            << withCancelled(cancelledInvoice("paid", {})) << 0.0;
    }
    void revenueRules()
    {
        QFETCH(AccountingData, data);
        QFETCH(double, revenue);
        // The same amount must come out with no period and with the invoice's month, and nothing
        // the month before. The last check catches revenue that ignores the period.
        QCOMPARE(Dashboard::periodRevenue(data, {}), revenue);
        QCOMPARE(Dashboard::periodRevenue(data, period(2025, 5)), revenue);
        QCOMPARE(Dashboard::periodRevenue(data, period(2025, 4)), 0.0);
    }

    // A month's contributions are that month's share, with or without a year.
    void monthContributions_data()
    {
        QTest::addColumn<URSSAFDeclarationFrequency>("frequency");
        QTest::addColumn<int>("index");
        // The list is indexed from 0 while months count from 1, so May sits at position 4. Quarter
        // 2 fills positions 3 to 5, that is April to June.
        QTest::addColumn<QList<double>>("months"); // share of 300 for each month

        QTest::newRow("monthly, May") << URSSAFDeclarationFrequency::monthly << 5
                                      << QList<double>{0, 0, 0, 0, 300, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("second quarter") << URSSAFDeclarationFrequency::trimestrial << 2
                                        << QList<double>{0, 0, 0, 100, 100, 100, 0, 0, 0, 0, 0, 0};
        QTest::newRow("fourth quarter") << URSSAFDeclarationFrequency::trimestrial << 4
                                        << QList<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 100, 100};
    }
    void monthContributions()
    {
        QFETCH(URSSAFDeclarationFrequency, frequency);
        QFETCH(int, index);
        QFETCH(QList<double>, months);

        AccountingData d = baseData();
        // 290 + 4 + 6 = 300, which divides evenly by three and shows that all three amounts are
        // included.
        d.urssafDeclarations = {declaration(2025, frequency, index, 290, 4, 6)};
        double sum = 0;
        for (int month = 1; month <= 12; ++month) {
            QCOMPARE(Dashboard::periodContributions(d, period(2025, month)), months[month - 1]);
            QCOMPARE(Dashboard::periodContributions(d, period({}, month)), months[month - 1]);
            // The declaration is for 2025, so no month of 2024 may receive a share. QCOMPARE's
            // tolerance for doubles is relative, so against 0.0 the value must be exactly zero.
            QCOMPARE(Dashboard::periodContributions(d, period(2024, month)), 0.0);
            sum += Dashboard::periodContributions(d, period(2025, month));
        }
        // The shares must add up to the whole declaration, with nothing lost or counted twice, and
        // match what the full year and the open period report.
        QCOMPARE(sum, 300.0);
        QCOMPARE(Dashboard::periodContributions(d, period(2025, {})), 300.0);
        QCOMPARE(Dashboard::periodContributions(d, period({}, {})), 300.0);
    }

    // Every figure of the reference session for every kind of period, and
    // the chart's series of each year, against a file kept under tests/
    // (VELBRA_UPDATE_REFERENCES=1 rewrites it, to be read over on purpose).
    void referenceFigures()
    {
        const AccountingData data = referenceSession();
        const QList<int> years = Dashboard::financeYears(data);
        // Newest year first. This order also sets the order of the periods in the file. The extra
        // parentheses keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(years, (QList<int>{2025, 2024}));
        QJsonArray periods;
        // The array is built in a fixed order: everything, each year, each month of any year, then
        // each month of each year. That makes 1 + 2 + 12 + 24 = 39 entries, and reordering the
        // loops would change the file.
        periods.append(figuresJson(data, period({}, {})));
        for (const int year : years)
            periods.append(figuresJson(data, period(year, {})));
        for (int month = 1; month <= 12; ++month)
            periods.append(figuresJson(data, period({}, month)));
        for (const int year : years) {
            for (int month = 1; month <= 12; ++month)
                periods.append(figuresJson(data, period(year, month)));
        }
        QJsonObject series;
        for (const int year : years) {
            QJsonArray totals;
            for (const MonthlyRevenue &entry : Dashboard::monthlyRevenueSeries(data, year))
                totals.append(entry.total);
            // QJsonObject sorts its keys, so the order of insertion does not reach the output; the
            // order inside an array does.
            series.insert(QString::number(year), totals);
        }
        QJsonArray yearList;
        for (const int year : years)
            yearList.append(year);
        const QByteArray actual = QJsonDocument(QJsonObject{{QStringLiteral("financeYears"), yearList},
                                                            {QStringLiteral("periods"), periods},
                                                            {QStringLiteral("monthlySeries"), series}})
                                      .toJson(QJsonDocument::Indented);

        const QString reference = QStringLiteral("dashboard/reference/figures.json");
        const QString path = SourcePaths::source("/tests/") + reference;
        // In this mode the test writes what the code produces now and compares nothing, so it
        // passes whatever the figures are. The rewritten file has to be read before it is kept.
        if (qEnvironmentVariableIntValue("VELBRA_UPDATE_REFERENCES") == 1) {
            // Opening a file for writing does not create missing folders, so the folder is made
            // first.
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A short write would leave a cut file that later runs would compare against.
            QCOMPARE(file.write(actual), actual.size());
            qInfo().noquote() << "reference rewritten:" << reference;
            return;
        }
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray expected = file.readAll();
        // The bytes are compared, so the tolerance QCOMPARE allows for doubles does not apply: a
        // different indent, key or last digit fails the test. The diff shows which lines moved.
        QVERIFY2(expected == actual, qPrintable(ModelReference::unifiedDiff(expected, actual, reference)));
    }

    // A few figures of the reference session worked out by hand, so that the
    // file above is known to start right.
    void referenceSpotChecks()
    {
        const AccountingData data = referenceSession();
        // June 2025: the kept deposit of the cancelled activity (300); its
        // refunded payment counts nowhere. No purchase, no declaration of the quarter.
        QCOMPARE(Dashboard::periodRevenue(data, period(2025, 6)), 300.0);
        // July 2025: the refunded deposit and the removed invoice bring nothing.
        QCOMPARE(Dashboard::periodRevenue(data, period(2025, 7)), 0.0);
        // The purchase is dated the 1st, so the first day of the month belongs to it.
        QCOMPARE(Dashboard::periodExpenses(data, period(2025, 7)), 2400.5);
        // A third of the third quarter, 420 + 4.2 + 6, although the quarter's declaration covers
        // September as well.
        QCOMPARE(Dashboard::periodContributions(data, period(2025, 7)), 430.2 / 3);
        // November 2025: 700 of F9 (its removed payment left out), F10 floored to 0.
        QCOMPARE(Dashboard::periodRevenue(data, period(2025, 11)), 700.0);
        // Only the monthly declaration reaches November; the third quarter ends in September.
        QCOMPARE(Dashboard::periodContributions(data, period(2025, 11)), 150.5);
        // December 2025: F11 at 23:30 on the 31st is still in December.
        QCOMPARE(Dashboard::periodRevenue(data, period(2025, 12)), 333.33);
        // The chart counts every invoice at its issue month: July holds the
        // refunded one and the removed one (700 + 450).
        QCOMPARE(Dashboard::monthlyRevenueSeries(data, 2025).at(6).total, 1150.0);
    }

    void chartScale()
    {
        // The scale is the larger of revenue and expenses but at least 1, so that dividing by it
        // is possible when both are 0. With 0.4 and 0.7 the floor of 1 still wins.
        QCOMPARE((DashboardTotals{0, 0, 0}.chartScale()), 1.0);
        QCOMPARE((DashboardTotals{0.4, 0.7, 0}.chartScale()), 1.0);
        QCOMPARE((DashboardTotals{100, 250, 0}.chartScale()), 250.0);
        QCOMPARE((DashboardTotals{100, 250, 0}.result()), -150.0);
        QCOMPARE((DashboardTotals{400, 250, 0}.chartScale()), 400.0);
    }

    void financeYears()
    {
        AccountingData d = session();
        // 2019 appears only on a quote and must stay out of the list of years.
        CommercialDocumentItem quote = invoice("D9", nullptr, at(2019, 2, 2), 10);
        quote.kind = CommercialDocumentKind::quote;
        d.lists.documents.append(quote);
        // A purchase alone is enough to add a year, even half an hour before the next one begins.
        d.accountingPurchases.append(purchase(at(2021, 12, 31, 23, 30), 5));
        const QList<int> years = Dashboard::financeYears(d);
        QCOMPARE(years, (QList<int>{2025, 2024, 2021}));
        // The current year is chosen when it is in the list; otherwise the first one is, which is
        // the newest. An empty list gives no year at all.
        QCOMPARE(Dashboard::defaultFinanceYear(years, 2024), std::optional(2024));
        QCOMPARE(Dashboard::defaultFinanceYear(years, 2026), std::optional(2025));
        QCOMPARE(Dashboard::defaultFinanceYear({}, 2026), std::nullopt);
        QVERIFY(Dashboard::financeYears(baseData()).isEmpty());
        // The period's own year wins. The second argument is used only when the period has none.
        QCOMPARE(Dashboard::financeYear(period({}, 3), 2026), 2026);
        QCOMPARE(Dashboard::financeYear(period(2024, {}), 2026), 2024);
    }

    void monthNames()
    {
        const QStringList longNames{"Janvier", "Février", "Mars",    "Avril",    "Mai",      "Juin",
                                    "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
        const QStringList shortNames{"Janv", "Févr", "Mars", "Avr", "Mai", "Juin",
                                     "Juil", "Août", "Sept", "Oct", "Nov", "Déc"};
        for (int month = 1; month <= 12; ++month) {
            QCOMPARE(Dashboard::frenchMonthName(month), longNames[month - 1]);
            // May, June, March and August are short enough to stay whole; the others are cut to
            // three or four letters.
            QCOMPARE(Dashboard::shortMonthLabel(month), shortNames[month - 1]);
        }
        // Numbers outside 1 to 12 give the neutral word "Mois" instead of reading past the list of
        // names.
        QCOMPARE(Dashboard::frenchMonthName(0), QStringLiteral("Mois"));
        QCOMPARE(Dashboard::frenchMonthName(13), QStringLiteral("Mois"));
        // The best month's label tells June from July.
        QCOMPARE(QSet<QString>(shortNames.cbegin(), shortNames.cend()).size(), 12);
    }

    void monthlySeries()
    {
        AccountingData d = session();
        CommercialDocumentItem quote = invoice("D2", nullptr, at(2025, 7, 1), 70);
        quote.kind = CommercialDocumentKind::quote;
        d.lists.documents.append(quote);
        // Leaving the receipts book affects revenue only, so January must still show F1's 1000.
        d.preferences.recipeBookExcludedIDs = {id("F1")}; // still counted by the chart
        // The chart adds up net totals by issue month, whatever was paid: March is 800 + 250 =
        // 1050, where the revenue figure for March 2025 is 500. The quote of July adds nothing.
        const QList<MonthlyRevenue> series = Dashboard::monthlyRevenueSeries(d, 2025);
        QCOMPARE(series.size(), 12);
        QList<double> totals;
        for (int i = 0; i < series.size(); ++i) {
            QCOMPARE(series[i].month, i + 1);
            totals.append(series[i].total);
        }
        // F1 in January; F2 and the draft F4 in March; F3 was issued in 2024.
        QCOMPARE(totals, (QList<double>{1000, 0, 1050, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(Dashboard::bestMonth(series)->month, 3);

        // A year without invoices still has twelve entries, all zero, so the chart keeps its
        // twelve places.
        const QList<MonthlyRevenue> empty = Dashboard::monthlyRevenueSeries(d, 2030);
        QCOMPARE(empty.size(), 12);
        // On equal totals the earliest month wins: January when all are zero, and month 2 when
        // months 2 and 3 both have 9. Only an empty list has no best month.
        QCOMPARE(Dashboard::bestMonth(empty), std::optional(MonthlyRevenue{1, 0}));
        QCOMPARE(Dashboard::bestMonth({{1, 5}, {2, 9}, {3, 9}}), std::optional(MonthlyRevenue{2, 9}));
        QCOMPARE(Dashboard::bestMonth({}), std::nullopt);
    }

    void compactTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("annotation");
        QTest::addColumn<QString>("axis");
        QTest::newRow("1500") << 1500.0 << QStringLiteral("1,5 k€") << QStringLiteral("1.5k €");
        QTest::newRow("1000") << 1000.0 << QStringLiteral("1,0 k€") << QStringLiteral("1.0k €");
        QTest::newRow("999") << 999.0 << QStringLiteral("999 €") << QStringLiteral("999 €");
        // The unit is chosen before rounding: 999.6 is below 1000, so it stays in euros and then
        // rounds to "1000 €" rather than "1,0 k€".
        QTest::newRow("999.6") << 999.6 << QStringLiteral("1000 €") << QStringLiteral("1000 €");
        QTest::newRow("2.5M") << 2'500'000.0 << QStringLiteral("2,5 M€") << QStringLiteral("2.5M €");
        // The size is judged without the sign, otherwise -1500 would count as small and be written
        // in full.
        QTest::newRow("negative") << -1500.0 << QStringLiteral("-1,5 k€") << QStringLiteral("-1.5k €");
    }
    void compactTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, annotation);
        QFETCH(QString, axis);
        // The two texts differ in form: the annotation has a decimal comma and the unit after a
        // space, the axis a decimal point and the k or M right after the number.
        QCOMPARE(Dashboard::compactEuroAnnotation(value), annotation);
        QCOMPARE(Dashboard::compactEuroAxisText(value), axis);
    }
};

// Builds a main() with a QCoreApplication, so no display is needed. The .moc file is included
// below because a class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestDashboardFigures)
#include "tst_dashboard_figures.moc"
