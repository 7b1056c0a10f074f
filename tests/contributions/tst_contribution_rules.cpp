// Reading typed amounts, the contribution formula, the period that has just
// ended, the revenue prefill from the invoices, and the form's save.

#include "contributions/contribution_rules.h"
#include "contributions_fixture.h"

#include <QtTest>

using namespace ContributionsFixture;

// Checks the pure functions behind the contributions tab, with no store and no window. Most tests
// are table-driven: a _data slot fills the rows, then the slot of the same name runs once per row
// and reads its columns with QFETCH. The groups follow an amount's path: text is parsed, invoices
// are summed by category, sums are written back as form text, contributions are computed and
// rounded, and the form is built into a declaration. Expected figures are written out by hand, so
// changing a default rate or a rounding rule breaks several tables at once.
class TestContributionRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before any row is built, which matters because several rows sit within an hour or two
    // of midnight. 1 April 01:00 in Paris, for example, is still 31 March in UTC, so another time
    // zone could move an invoice to another quarter.
    void initTestCase() { LocalTime::useParis(); }

    // The value column is compared only for readable rows; for the others it is a filler 0.
    void readsAmounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("value");
        // An empty field is a valid zero and not an error, so a form with untouched fields can
        // still be saved.
        QTest::newRow("empty") << QString() << true << 0.0;
        QTest::newRow("spaces only") << QStringLiteral("  ") << true << 0.0;
        QTest::newRow("comma") << QStringLiteral("1234,56") << true << 1234.56;
        QTest::newRow("point") << QStringLiteral("1234.56") << true << 1234.56;
        QTest::newRow("space group") << QStringLiteral("1 234,56") << true << 1234.56;
        // U+00A0, and U+202F in the next row, are the spaces that French number formatting puts
        // between groups, so an amount pasted from formatted text has to read like a typed one.
        QTest::newRow("non-breaking space") << QStringLiteral("1\u00A0234,56") << true << 1234.56;
        QTest::newRow("narrow space") << QStringLiteral("1\u202F234,56") << true << 1234.56;
        QTest::newRow("euro sign") << QStringLiteral("1234,56 €") << true << 1234.56;
        QTest::newRow("euro sign glued") << QStringLiteral("12,5€") << true << 12.5;
        QTest::newRow("leading space") << QStringLiteral(" 12") << true << 12.0;
        QTest::newRow("negative") << QStringLiteral("-5") << true << -5.0;
        QTest::newRow("trailing comma") << QStringLiteral("12,") << true << 12.0;
        QTest::newRow("letters") << QStringLiteral("douze") << false << 0.0;
        // Common text-to-double conversions accept "nan" and "inf", so these two rows make sure
        // that no such value gets into the sums.
        QTest::newRow("nan") << QStringLiteral("nan") << false << 0.0;
        QTest::newRow("inf") << QStringLiteral("inf") << false << 0.0;
        QTest::newRow("overflow") << QStringLiteral("1e999") << false << 0.0;
        // With a comma present, the point is a group separator. Alone, as in the "point" row
        // above, it is the decimal mark.
        QTest::newRow("point groups, comma decimal") << QStringLiteral("1.234,56") << true << 1234.56;
        QTest::newRow("full-width digits") << QStringLiteral("\uFF11\uFF12,\uFF15") << true << 12.5;
        // The limit is inclusive: 1e12 passes. It holds on the negative side too, where the row
        // "below the bound" goes one unit past it and is refused.
        QTest::newRow("at the bound") << QStringLiteral("1e12") << true << 1e12;
        QTest::newRow("beyond the bound") << QStringLiteral("1e308") << false << 0.0;
        QTest::newRow("below the bound") << QStringLiteral("-1 000 000 000 001") << false << 0.0;
        // A space is accepted only where it separates a group of three digits: "1 234,56" reads,
        // "1 23,5" does not. Dropping every space before parsing would wrongly give 123.5.
        QTest::newRow("ill grouped") << QStringLiteral("1 23,5") << false << 0.0;
        QTest::newRow("lone minus") << QStringLiteral("-") << false << 0.0;
        // Only a truly blank text means zero. A sign or a currency mark without a digit is an
        // error.
        QTest::newRow("euro alone") << QStringLiteral("€") << false << 0.0;
    }
    void readsAmounts()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(double, value);
        // The error is an optional that is dereferenced only in the unreadable branch, after
        // isValid() has been compared with the row.
        const AmountReading reading = parseAmountText(text);
        QCOMPARE(reading.isValid(), readable);
        if (readable) {
            QCOMPARE(reading.value, value);
        } else {
            // Either wording will do, because the table mixes texts that are no number with
            // numbers beyond the limit.
            QVERIFY2(reading.error->contains(QStringLiteral("illisible")) || reading.error->contains(QStringLiteral("trop grand")),
                     qPrintable(*reading.error));
            // amountOrZero takes the same text but hides the error, so a refused amount weighs
            // nothing where a number is needed anyway.
            QCOMPARE(amountOrZero(text), 0.0);
        }
    }

    // The shown column is what the field holds after the reset, whether or not the text was
    // replaced.
    void resetsNegativeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("negative") << QStringLiteral("-5") << QStringLiteral("0");
        QTest::newRow("negative fraction") << QStringLiteral("-0,5") << QStringLiteral("0");
        // Minus zero is not below zero, so the text is left alone. This also lets someone type
        // "-0,5" character by character without losing the start of it.
        QTest::newRow("minus zero stays") << QStringLiteral("-0") << QStringLiteral("-0");
        QTest::newRow("lone minus stays") << QStringLiteral("-") << QStringLiteral("-");
        QTest::newRow("letters stay") << QStringLiteral("abc") << QStringLiteral("abc");
        QTest::newRow("comma stays") << QStringLiteral("12,5") << QStringLiteral("12,5");
    }
    void resetsNegativeTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The function returns a text only when it replaces one. An empty optional means keep what
        // is there, hence value_or with the original.
        QCOMPARE(resetNegativeAmountText(text).value_or(text), shown);
    }

    // These values fall on or next to a half, where rounding methods differ. Rounding halves to
    // even would give 2 for 2.5 and 122 for 122.5.
    void roundsHalvesAwayFromZero_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("half up") << 2.5 << 3.0;
        QTest::newRow("negative half") << -2.5 << -3.0;
        // This is the largest double below 0.5. Rounding by adding 0.5 and taking the floor gives
        // 1, because the addition itself rounds up to 1.0.
        QTest::newRow("below half") << 0.49999999999999994 << 0.0;
        QTest::newRow("122.5") << 122.5 << 123.0;
        // 99.9375 is 12.3 % of 812.50 and 1.625 is 0.2 % of it, the unrounded amounts behind the
        // "sales 812.50" row further down.
        QTest::newRow("99.9375") << 99.9375 << 100.0;
        QTest::newRow("1.625") << 1.625 << 2.0;
        QTest::newRow("zero") << 0.0 << 0.0;
    }
    void roundsHalvesAwayFromZero()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(roundContribution(value), rounded);
    }

    // Each list is read by position, in the order given beside its column. An empty rates list
    // keeps the defaults of URSSAFSettings.
    void computesContributions_data()
    {
        QTest::addColumn<QList<double>>("revenue"); // sales, BIC, BNC, furnished
        QTest::addColumn<bool>("liberatoire");
        QTest::addColumn<QList<double>>("rates"); // sales, BIC, BNC, CFP; empty: defaults
        QTest::addColumn<QList<double>>("expected"); // cotisation, CFP, VL
        // The CFP applies to all four revenues: 6500 at 0.2 % gives 13. The cotisation covers the
        // first three only, with 123 from 1000 of sales at 12.3 % and 660 from 3000 of BNC at 22
        // %.
        QTest::newRow("worked example, VL on")
            << QList<double>{1000, 2000, 3000, 500} << true << QList<double>{} << QList<double>{1207, 13, 96};
        // Turning the option off brings the third amount to 0 and leaves the other two as they
        // were.
        QTest::newRow("worked example, VL off")
            << QList<double>{1000, 2000, 3000, 500} << false << QList<double>{} << QList<double>{1207, 13, 0};
        QTest::newRow("sales 812.50") << QList<double>{812.5, 0, 0, 0} << false << QList<double>{}
                                      << QList<double>{100, 2, 0};
        // Furnished letting gives 0 cotisation and 0 VL, even with the option on, but 1000 at 0.2
        // % still adds 2 to the CFP.
        QTest::newRow("furnished letting enters the CFP only")
            << QList<double>{0, 0, 0, 1000} << true << QList<double>{} << QList<double>{0, 2, 0};
        // 250 at 0.2 % is exactly 0.5, which becomes 1.
        QTest::newRow("furnished 250: CFP half rounded up")
            << QList<double>{0, 0, 0, 250} << false << QList<double>{} << QList<double>{0, 1, 0};
        // Mirrors the sales row: -99.9375 becomes -100 and -1.625 becomes -2, so a negative
        // revenue cancels the same positive one.
        QTest::newRow("negative revenue rounds away from zero")
            << QList<double>{-812.5, 0, 0, 0} << false << QList<double>{} << QList<double>{-100, -2, 0};
        // 10 % of 100 plus 30 % of 100 gives 40, and 1 % of 200 gives 2. The three activity rates
        // differ, so a swap of the sales or BNC rate with another would show.
        QTest::newRow("own rates") << QList<double>{100, 0, 100, 0} << false << QList<double>{10, 20, 30, 1}
                                   << QList<double>{40, 2, 0};
        QTest::newRow("nothing") << QList<double>{0, 0, 0, 0} << true << QList<double>{} << QList<double>{0, 0, 0};
    }
    void computesContributions()
    {
        QFETCH(QList<double>, revenue);
        QFETCH(bool, liberatoire);
        QFETCH(QList<double>, rates);
        QFETCH(QList<double>, expected);
        URSSAFSettings settings;
        settings.versementLiberatoire = liberatoire;
        // The rates are set all together or not at all; a row with some rates has to give the four
        // of them.
        if (!rates.isEmpty()) {
            settings.microRateSales = rates[0];
            settings.microRateBICServices = rates[1];
            settings.microRateServices = rates[2];
            settings.cfpRate = rates[3];
        }
        const URSSAFContributions c =
            computeURSSAFContributions(revenue[0], revenue[1], revenue[2], revenue[3], settings);
        QCOMPARE(c.cotisation, expected[0]);
        QCOMPARE(c.cfp, expected[1]);
        QCOMPARE(c.versementLiberatoire, expected[2]);
    }

    // A period counts as ended only from the day after its last day, so the dates sit on both
    // sides of that change.
    void findsTheLastEndedPeriod_data()
    {
        QTest::addColumn<bool>("monthly");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("period");
        // In January the previous month belongs to the previous year, so the year has to move with
        // the period.
        QTest::newRow("15 January, monthly") << true << QDate(2025, 1, 15) << 2024 << 12;
        QTest::newRow("1 March, monthly") << true << QDate(2025, 3, 1) << 2025 << 2;
        // On 31 March the first quarter is still running, so the answer is the fourth quarter of
        // 2024. One day later, in the next row, it is the first quarter of 2025.
        QTest::newRow("31 March, quarterly") << false << QDate(2025, 3, 31) << 2024 << 4;
        QTest::newRow("1 April, quarterly") << false << QDate(2025, 4, 1) << 2025 << 1;
        QTest::newRow("30 September, quarterly") << false << QDate(2025, 9, 30) << 2025 << 2;
        QTest::newRow("December, quarterly") << false << QDate(2025, 12, 31) << 2025 << 3;
    }
    void findsTheLastEndedPeriod()
    {
        QFETCH(bool, monthly);
        QFETCH(QDate, today);
        QFETCH(int, year);
        QFETCH(int, period);
        const auto frequency = monthly ? URSSAFDeclarationFrequency::monthly : URSSAFDeclarationFrequency::trimestrial;
        QCOMPARE(lastEndedPeriod(frequency, today), (DeclarationPeriod{year, period}));
        URSSAFSettings settings;
        settings.declarationFrequency = frequency;
        // A new form has to propose the same period as the rule above. It starts with automatic
        // calculation on and both file slots empty.
        const DeclarationForm form = DeclarationForm::newDeclaration(settings, at(today.year(), today.month(), today.day(), 10));
        QCOMPARE(form.year, year);
        QCOMPARE(form.periodIndex, period);
        QVERIFY(form.autoCalculate);
        QVERIFY(form.declarationFile.isEmpty() && form.paymentFile.isEmpty());
    }

    void listsThePeriodMonths()
    {
        // Quarter 2 covers months 4 to 6, as its first month is 3 × (2 - 1) + 1. A monthly period
        // is its own single month.
        QCOMPARE(urssafPeriodMonths(URSSAFDeclarationFrequency::trimestrial, 2), (QList<int>{4, 5, 6}));
        QCOMPARE(urssafPeriodMonths(URSSAFDeclarationFrequency::monthly, 12), (QList<int>{12}));
    }

    // Each row: invoices of 2025 and what the period's prefill gives.
    void prefillsFromInvoices_data()
    {
        QTest::addColumn<AccountingData>("data");
        QTest::addColumn<bool>("monthly");
        QTest::addColumn<int>("period");
        QTest::addColumn<RevenueByCategory>("expected");

        {
            AccountingData d = data();
            // Two invoices lie just inside the quarter and two just outside it, with amounts of
            // different size so that a wrong total tells which one slipped in.
            d.lists.documents = {invoice("march", paid, at(2025, 3, 31, 23), {line(100, 1)}),
                                 invoice("april", paid, at(2025, 4, 1, 1), {line(10, 1)}),
                                 invoice("june", paid, at(2025, 6, 30, 12), {line(20, 1)}),
                                 invoice("july", paid, at(2025, 7, 1, 0), {line(1000, 1)})};
            // Dated in March but with an encaissementDate in May: that date wins, so its 5 joins
            // the quarter and the sum is 10 + 20 + 5 = 35.
            CommercialDocumentItem moved = invoice("cashed in may", paid, at(2025, 3, 10), {line(5, 1)});
            moved.encaissementDate = at(2025, 5, 2);
            d.lists.documents.append(moved);
            QTest::newRow("quarter 2 by the invoice's own date") << d << false << 2 << RevenueByCategory{0, 0, 35};
        }
        {
            AccountingData d = data();
            CommercialDocumentItem paidLater = invoice("issued in march", draft, at(2025, 3, 20), {line(100, 1)});
            // The status is not a paid one, but the payment makes the invoice count. The whole 100
            // goes to March, the invoice's month, and April gets nothing.
            paidLater.encaissements = {Fixture::payment("april payment", 100, at(2025, 4, 3))};
            d.lists.documents = {paidLater};
            QTest::newRow("a payment's date does not move the invoice")
                << d << true << 3 << RevenueByCategory{0, 0, 100};
            QTest::newRow("nor count in the payment's month") << d << true << 4 << RevenueByCategory{};
        }
        {
            AccountingData d = data();
            // Blanks around the status name must not stop a paid invoice from being recognised.
            d.lists.invoiceStatuses[0].name = QStringLiteral("  Payé \t");
            CommercialDocumentItem draftWithPayment = invoice("draft", draft, at(2025, 12, 3), {line(50, 1)});
            draftWithPayment.encaissements = {Fixture::payment("p", 50, at(2025, 12, 3))};
            CommercialDocumentItem quote = invoice("quote", paid, at(2025, 12, 3), {line(999, 1)});
            quote.kind = CommercialDocumentKind::quote;
            // Counted: 100 × 2 for the paid invoice and 50 for the draft with a payment. Left out:
            // the quote, despite its paid status, and the unpaid invoice.
            d.lists.documents = {invoice("capital", paid, at(2025, 12, 1), {line(100, 2)}), draftWithPayment, quote,
                                 invoice("unpaid", draft, at(2025, 12, 1), {line(777, 1)})};
            QTest::newRow("paid status, a payment, never a quote") << d << true << 12 << RevenueByCategory{0, 0, 250};
        }
        {
            AccountingData d = data();
            // The line is worth 1000 before tax and 1200 with tax at 20 %. Once p200 is excluded,
            // 600 of 1200 is paid, so half of the 1000 counts: 500.
            CommercialDocumentItem partly = invoice("partly", draft, at(2025, 2, 5), {line(100, 10, ServicePrestationType::prestationsLiberalesBNC, 20)});
            partly.encaissements = {Fixture::payment("p600", 600, at(2025, 2, 5)),
                                    Fixture::payment("p200", 200, at(2025, 2, 6))};
            d.preferences.recipeBookExcludedEncaissementIDs = {id("p200")};
            d.lists.documents = {partly};
            QTest::newRow("paid share, excluded payment left out")
                << AccountingData(d) << true << 2 << RevenueByCategory{0, 0, 500};
            // Each row keeps its own copy of the data, so d and partly can be changed again for
            // the next one.
            CommercialDocumentItem allOut = partly;
            allOut.id = id("all out");
            // A recorded payment that is excluded is not the same as a paid invoice without
            // payments: the share is 0 and nothing counts.
            allOut.encaissements = {Fixture::payment("p200", 200, at(2025, 2, 6))};
            d.lists.documents = {allOut};
            QTest::newRow("every payment excluded: share 0") << d << true << 2 << RevenueByCategory{};
            // 2000 paid on 1200 would be a share of 1.67; it is capped at 1, so no more than the
            // 1000 before tax can count.
            partly.encaissements = {Fixture::payment("p2000", 2000, at(2025, 2, 5))};
            d.lists.documents = {partly};
            QTest::newRow("overpaid: share 1") << d << true << 2 << RevenueByCategory{0, 0, 1000};
            d.preferences.recipeBookExcludedIDs = {partly.id};
            QTest::newRow("excluded invoice") << d << true << 2 << RevenueByCategory{};
        }
        {
            AccountingData d = data();
            // Same figures as the partly paid draft, but with the paid status. Recorded payments
            // take precedence over the status, so the result is 500 and not 1000.
            d.lists.documents = {invoice("partly", paid, at(2025, 2, 5), {line(100, 10, ServicePrestationType::prestationsLiberalesBNC, 20)})};
            d.lists.documents[0].encaissements = {Fixture::payment("p600", 600, at(2025, 2, 5)),
                                                  Fixture::payment("p200", 200, at(2025, 2, 6))};
            d.preferences.recipeBookExcludedEncaissementIDs = {id("p200")};
            QTest::newRow("pre-tax lines scaled by the share") << d << true << 2 << RevenueByCategory{0, 0, 500};
        }
        {
            AccountingData d = data();
            // 200 × 2 less 25 % leaves 300, which is the whole expected sum of this row.
            CommercialDocumentLine percent = line(200, 2);
            percent.lineDiscountEnabled = true;
            percent.lineDiscountIsPercent = true;
            percent.lineDiscountValue = 25;
            CommercialDocumentLine fixed = line(200, 1);
            fixed.lineDiscountEnabled = true;
            // 250 off a line of 200 stops at 0. A result of -50 would bring the sum down to 250.
            fixed.lineDiscountValue = 250;
            CommercialDocumentLine offered = line(500, 1);
            offered.isOffered = true;
            // A separate discount line does not lower the revenue; only the discounts carried by
            // the lines themselves do.
            const CommercialDocumentLine discount =
                Fixture::otherLine(CommercialDocumentLineKind::discount, 10, QStringLiteral("Remise"));
            d.lists.documents = {invoice("discounts", paid, at(2025, 5, 5), {percent, fixed, offered, discount})};
            QTest::newRow("line discounts, offered and discount lines") << d << true << 5 << RevenueByCategory{0, 0, 300};
        }
        {
            AccountingData d = data();
            // Each line below carries a type that disagrees with the category expected for it,
            // which proves that the line's own type is not used.
            d.lists.services = {catalogueService("goods", ServicePrestationType::ventesMarchandises),
                                catalogueService("commercial", ServicePrestationType::prestationsCommercialesBIC)};
            CommercialDocumentLine goods = line(10, 1, ServicePrestationType::prestationsLiberalesBNC);
            goods.linkedServiceID = id("goods");
            CommercialDocumentLine commercial = line(20, 1, ServicePrestationType::ventesMarchandises);
            commercial.linkedServiceID = id("commercial");
            CommercialDocumentLine deleted = line(40, 1, ServicePrestationType::ventesMarchandises);
            // The linked service is not in the catalogue, so the line falls back to BNC, as does
            // the unlinked one below: 40 + 80 = 120.
            deleted.linkedServiceID = id("deleted service");
            const CommercialDocumentLine unlinked = line(80, 1, ServicePrestationType::prestationsCommercialesBIC);
            d.lists.documents = {invoice("categories", paid, at(2025, 8, 8), {goods, commercial, deleted, unlinked})};
            QTest::newRow("categories from the catalogue service") << d << true << 8 << RevenueByCategory{10, 20, 120};
        }
    }
    void prefillsFromInvoices()
    {
        QFETCH(AccountingData, data);
        QFETCH(bool, monthly);
        QFETCH(int, period);
        QFETCH(RevenueByCategory, expected);
        // The year is fixed at 2025, so the rows have to date their invoices in that year to be
        // counted.
        const RevenueByCategory sums = recipeBookRevenueByCategory(
            data, 2025, monthly ? URSSAFDeclarationFrequency::monthly : URSSAFDeclarationFrequency::trimestrial,
            period);
        QCOMPARE(sums.sales, expected.sales);
        QCOMPARE(sums.bic, expected.bic);
        QCOMPARE(sums.bnc, expected.bnc);
    }

    // Covers the two steps from a computed sum to the field's content: formatting, then the reset
    // of negative amounts.
    void writesPrefilledSums_data()
    {
        QTest::addColumn<double>("sum");
        QTest::addColumn<QString>("text");
        QTest::newRow("comma and two decimals") << 1234.5 << QStringLiteral("1234,50");
        // A zero sum leaves the field blank, and the parser reads a blank as 0, so nothing is lost
        // on the way back.
        QTest::newRow("zero is empty") << 0.0 << QString();
        QTest::newRow("negative ends as 0") << -20.0 << QStringLiteral("0");
    }
    void writesPrefilledSums()
    {
        QFETCH(double, sum);
        QFETCH(QString, text);
        const QString written = formAmountText(sum);
        QCOMPARE(resetNegativeAmountText(written).value_or(written), text);
    }

    // Loading must not recompute anything: the amounts of a past declaration stay as stored, even
    // if the rates have changed since.
    void loadsAStoredDeclaration()
    {
        URSSAFDeclaration d;
        d.id = id("stored");
        d.year = 2024;
        d.periodIndex = 3;
        d.caVenteMarchandises = 0;
        d.caPrestationsServicesBNC = 1234.5;
        d.cotisationAmount = 0;
        d.cfpAmount = 2;
        d.paidDate = at(2024, 4, 2);
        d.isPaid = true;
        d.declarationFileURL = QUrl::fromLocalFile(QStringLiteral("/media/recu.pdf"));
        const DeclarationForm form = DeclarationForm::fromDeclaration(d, at(2025, 1, 1));
        // A zero revenue gives a blank field, whereas a zero contribution is written as "0.00".
        QCOMPARE(form.caVente, QString());
        // Stored amounts come back with a decimal point, unlike the comma of the prefill. The
        // parser accepts both.
        QCOMPARE(form.caPrestaBNC, QStringLiteral("1234.50"));
        QCOMPARE(form.cotisation, QStringLiteral("0.00"));
        QCOMPARE(form.cfp, QStringLiteral("2.00"));
        QVERIFY(!form.autoCalculate);
        QVERIFY(form.showPaidDate);
        QVERIFY(!form.showDeclaredDate);
        // With no stored date, the picker is prepared with the current time passed in but stays
        // hidden.
        QCOMPARE(form.declaredDate, at(2025, 1, 1));
        // The origin tells a path that was already stored from a file chosen in the form.
        QCOMPARE(form.declarationFile.origin, DeclarationForm::FileOrigin::stored);
    }

    void buildsTheSavedDeclaration()
    {
        URSSAFSettings settings;
        DeclarationForm form;
        form.year = 2025;
        form.periodIndex = 2;
        form.frequency = URSSAFDeclarationFrequency::monthly;
        form.caVente = QStringLiteral("812,50");
        form.caLocation = QStringLiteral("1 000");
        // With automatic calculation on, this text is not parsed, so an unreadable one must not
        // block the save.
        form.cotisation = QStringLiteral("pas lu en automatique");
        // The date and its flag are crossed on purpose: a date shown without the flag, then a flag
        // without a date shown. Neither may store a date.
        form.isPaid = false;
        form.showPaidDate = true;
        form.isDeclared = true;
        form.showDeclaredDate = false;
        form.notes = QStringLiteral(" note ");
        DeclarationBuild build = buildDeclaration(form, settings, id("new"), at(2025, 3, 1));
        QVERIFY(build.declaration);
        // A reference into build, which is assigned again below, so the checks through it have to
        // come before that.
        const URSSAFDeclaration &d = *build.declaration;
        QCOMPARE(d.caVenteMarchandises, 812.5);
        QCOMPARE(d.caLocationMeublee, 1000.0);
        // 12.3 % of 812.50 is 99.9375, stored as 100. The CFP also takes the 1000 of furnished
        // letting: 0.2 % of 1812.50 is 3.625, stored as 4.
        QCOMPARE(d.cotisationAmount, 100.0);
        QCOMPARE(d.cfpAmount, 4.0);
        QVERIFY(!d.paidDate);
        QVERIFY(!d.declaredDate);
        QCOMPARE(d.notes, QStringLiteral(" note "));
        QVERIFY(!d.isAutoGenerated);

        // From here on the typed contributions are used as they stand: 12.34 keeps its cents,
        // while computed amounts are whole.
        form.autoCalculate = false;
        form.cotisation = QStringLiteral("12,34");
        form.cfp = QString();
        form.vl = QStringLiteral("3");
        build = buildDeclaration(form, settings, id("new"), at(2025, 3, 1));
        QCOMPARE(build.declaration->cotisationAmount, 12.34);
        QCOMPARE(build.declaration->versementLiberatoireAmount, 3.0);

        // An unreadable revenue refuses the whole declaration, even with the contributions typed
        // by hand. The message opens with the field's label so that the user can find it.
        form.caPrestaBIC = QStringLiteral("12 abc");
        build = buildDeclaration(form, settings, id("new"), at(2025, 3, 1));
        QVERIFY(!build.declaration);
        QCOMPARE(build.refusalTitle, QStringLiteral("Montant invalide"));
        QVERIFY(build.refusalMessage.startsWith(QStringLiteral("Prestations de services commerciales")));
    }
};

// Both types are columns of the prefill table, which holds its values by meta type.
Q_DECLARE_METATYPE(AccountingData)
Q_DECLARE_METATYPE(RevenueByCategory)

QTEST_GUILESS_MAIN(TestContributionRules)
#include "tst_contribution_rules.moc"
