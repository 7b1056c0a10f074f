/*
 * Checks how typed French text becomes amounts and quantities and goes back to field text, then
 * how document lines are created, labelled, filled from the service catalogue and totalled. The
 * number tests go from strict parsing, through the values and refusals of the fields, to the bound
 * put on stored amounts. The line tests call free functions on plain lists and sets of positions,
 * so no store is involved and no test depends on another. Most tables hold one rule per row, with
 * the row name saying which. Expected texts are the French ones shown to the user, so rewording a
 * message or label has to be matched here.
 */
#include "document_fixture.h"
#include "documents/document_lines.h"

#include <cmath>
#include <limits>

using namespace DocumentLines;

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row, so the two names must stay paired.
class TestDocumentLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedNumbers_data()
    {
        // The value column is compared only when readable is true; refused rows carry 0.0 as a
        // filler.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "12,5" << true << 12.5;
        QTest::newRow("point") << "12.5" << true << 12.5;
        QTest::newRow("integer") << "40" << true << 40.0;
        QTest::newRow("negative") << "-10" << true << -10.0;
        QTest::newRow("plus") << "+3" << true << 3.0;
        QTest::newRow("leading point") << ",5" << true << 0.5;
        QTest::newRow("trailing point") << "5," << true << 5.0;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        QTest::newRow("cents") << "150,50" << true << 150.5;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << "   " << false << 0.0;
        QTest::newRow("leading blank") << " 12" << true << 12.0;
        QTest::newRow("trailing blank") << "12 " << true << 12.0;
        // A blank inside a number is taken as grouping only when exactly three digits follow it:
        // "1 200" is 1200, while "1 2" and "1 2345" further down are refused rather than joined.
        QTest::newRow("thousands") << "1 200" << true << 1200.0;
        QTest::newRow("currency") << "12 €" << true << 12.0;
        QTest::newRow("currency first") << "€12,50" << true << 12.5;
        QTest::newRow("grouped amount in euros") << "1 234,56 €" << true << 1234.56;
        // U+00A0 and, in the next row, U+202F are the blanks that French formatting puts in
        // amounts, so a figure copied from a formatted text can be typed back in.
        QTest::newRow("non-breaking space") << "1\u00a0234,56\u00a0€" << true << 1234.56;
        QTest::newRow("narrow space") << "1\u202f234\u202f567,5" << true << 1234567.5;
        // When both separators occur, the last one is the decimal mark: "1.234,56" and "1,234.56"
        // both give 1234.56.
        QTest::newRow("points group, comma decimal") << "1.234,56" << true << 1234.56;
        QTest::newRow("commas group, point decimal") << "1,234.56" << true << 1234.56;
        // A point that occurs twice can't be a decimal mark, so with groups of three it reads as
        // grouping. "1,2,3" below also repeats its separator but has no groups of three, and is
        // refused.
        QTest::newRow("points group") << "1.234.567" << true << 1234567.0;
        // Full-width digits and the full-width comma count as their ASCII forms, as does the
        // U+2212 minus sign in the next row.
        QTest::newRow("full-width digits") << "\uff11\uff12\uff0c\uff15" << true << 12.5;
        QTest::newRow("minus sign") << "\u22123" << true << -3.0;
        // Zero must come back without its sign, so that "-0" isn't later shown as a negative
        // amount.
        QTest::newRow("negative zero") << "-0" << true << 0.0;
        QTest::newRow("negative zero with decimals") << "-0,00" << true << 0.0;
        QTest::newRow("two separators") << "1,2,3" << false << 0.0;
        QTest::newRow("badly grouped") << "1 2" << false << 0.0;
        QTest::newRow("group of four") << "1 2345" << false << 0.0;
        QTest::newRow("two decimal commas") << "1.234,5,6" << false << 0.0;
        QTest::newRow("grouping after decimal") << "1,234 567" << false << 0.0;
        QTest::newRow("space before sign") << "- 5" << false << 0.0;
        // Grouping and an exponent are each accepted alone, as in "1 200" and "1e3", but not
        // together.
        QTest::newRow("grouped exponent") << "1 000e3" << false << 0.0;
        QTest::newRow("other currency") << "12 $" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
        // 1e999 exceeds the range of a double. It must be refused here, not passed on as infinity.
        QTest::newRow("overflow") << "1e999" << false << 0.0;
        QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    }

    void typedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(double, value);
        const std::optional<double> parsed = parseTypedNumber(text);
        QCOMPARE(parsed.has_value(), readable);
        // A refused text leaves the optional empty, and dereferencing it then would be undefined
        // behaviour.
        if (readable) {
            QCOMPARE(*parsed, value);
            // The comparison above treats -0.0 and 0.0 as equal, so the sign bit is checked
            // separately: it may be set only where a negative value is expected.
            QVERIFY(!std::signbit(*parsed) || value < 0);
        }
    }

    // What the line fields store, or the refusal they show.
    void fieldNumbers_data()
    {
        // The quantity column chooses the reader. The two differ on empty text (0 for an amount, 1
        // for a quantity) and on negatives: an amount keeps its sign, whereas a quantity of -3
        // becomes 0.
        QTest::addColumn<bool>("quantity");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("stored"); // -1 with a refusal: nothing stored
        QTest::addColumn<QString>("refusal");
        QTest::newRow("empty amount") << false << "" << 0.0 << "";
        QTest::newRow("empty quantity") << true << "" << 1.0 << "";
        QTest::newRow("amount") << false << "1 234,56 €" << 1234.56 << "";
        QTest::newRow("negative amount") << false << "-10" << -10.0 << "";
        QTest::newRow("negative quantity") << true << "-3" << 0.0 << "";
        // The limit of 1e12 is inclusive on both sides; one unit more, as in "-1 000 000 000 001",
        // is refused.
        QTest::newRow("largest amount") << false << "1 000 000 000 000" << 1e12 << "";
        QTest::newRow("largest debit") << false << "-1e12" << -1e12 << "";
        // 1e308 is still a finite double, so it parses and is then refused for its size. That is
        // why its message differs from the one for unreadable text.
        QTest::newRow("amount too large") << false << "1e308" << -1.0 << "Montant trop grand";
        QTest::newRow("debit too large") << false << "-1 000 000 000 001" << -1.0 << "Montant trop grand";
        QTest::newRow("quantity too large") << true << "1e13" << -1.0 << "Quantité trop grande";
        QTest::newRow("unreadable amount") << false << "12 $" << -1.0 << "Nombre illisible";
        QTest::newRow("unreadable quantity") << true << "deux" << -1.0 << "Nombre illisible";
    }
    void fieldNumbers()
    {
        QFETCH(bool, quantity);
        QFETCH(QString, text);
        QFETCH(double, stored);
        QFETCH(QString, refusal);
        const TypedNumber typed = quantity ? readQuantity(text) : readAmount(text);
        // A result holds either a value or a refusal, never both and never neither.
        QCOMPARE(typed.value.has_value(), refusal.isEmpty());
        if (typed.value)
            QCOMPARE(*typed.value, stored);
        // Only the start of the refusal is compared, which leaves the rest of the message free.
        // The empty case needs its own branch because every string starts with an empty one.
        QVERIFY2(refusal.isEmpty() ? typed.refusal.isEmpty() : typed.refusal.startsWith(refusal), qPrintable(typed.refusal));
    }

    // A stored amount is read within ±1e12, NaN as nothing: no sum of them
    // reaches infinity or NaN.
    void boundedAmounts_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("read");
        const double bound = DocumentLines::maxTypedAmount;
        QTest::newRow("ordinary") << 1234.56 << 1234.56;
        QTest::newRow("negative") << -99.5 << -99.5;
        QTest::newRow("at the bound") << bound << bound;
        // The second argument of nextafter only gives the direction. The step above 1e12 is 2^-13,
        // about 0.00012.
        QTest::newRow("just beyond") << std::nextafter(bound, 2 * bound) << bound;
        QTest::newRow("1e308") << 1e308 << bound;
        QTest::newRow("-1e308") << -1e308 << -bound;
        // Infinities are held at the bound of their own sign, whereas NaN, which has no sign to
        // follow, reads as 0.
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << bound;
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << -bound;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0.0;
        // Bounding must not round small values away. Qt's fuzzy comparison leaves no slack against
        // zero, so a result of 0 would fail this row.
        QTest::newRow("smallest") << std::numeric_limits<double>::denorm_min() << std::numeric_limits<double>::denorm_min();
    }
    void boundedAmounts()
    {
        QFETCH(double, stored);
        QFETCH(double, read);
        QCOMPARE(DocumentLines::boundedAmount(stored), read);
        // Ten of the largest add up to a finite figure.
        double sum = 0;
        // Ten values at the bound give 1e13. Unbounded, ten times 1e308 would already overflow to
        // infinity.
        for (int i = 0; i < 10; ++i)
            sum += DocumentLines::boundedAmount(stored);
        QVERIFY(std::isfinite(sum));
    }

    void numberTexts_data()
    {
        // The text has a decimal comma and at least one decimal (100 gives "100,0"). It changes to
        // exponent form for 0.00001 and for 1e16, while 0.0001 and 1234567890123456 are still
        // written out.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("fraction") << 12.5 << "12,5";
        QTest::newRow("whole") << 100.0 << "100,0";
        QTest::newRow("half") << 0.5 << "0,5";
        QTest::newRow("small") << 0.0001 << "0,0001";
        QTest::newRow("tiny") << 0.00001 << "1e-05";
        QTest::newRow("negative") << -10.0 << "-10,0";
        QTest::newRow("tenth") << 0.1 << "0,1";
        // 0.1 + 0.2 isn't the double nearest to 0.3, so all its digits are needed for the text to
        // read back as the same value. Rounding for display would break the round trip.
        QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0,30000000000000004";
        QTest::newRow("large") << 1e16 << "1e+16";
        QTest::newRow("below large") << 1234567890123456.0 << "1234567890123456,0";
        QTest::newRow("zero") << 0.0 << "0,0";
    }

    void numberTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(numberText(value), text);
        // Shown texts read back as the same number.
        QCOMPARE(parseTypedNumber(text).value_or(-1), value);
    }

    void fieldConversions()
    {
        // A field shows nothing for its default, which is 0 for an amount and 1 for a quantity.
        // Empty text reads back as that same default.
        QCOMPARE(lineAmountText(0), QString());
        QCOMPARE(lineAmountText(12.5), "12,5");
        QCOMPARE(lineAmountFromText("12,5"), 12.5);
        QCOMPARE(lineAmountFromText("1 200"), 1200.0);
        QCOMPARE(lineAmountFromText("12 €"), 12.0);
        // This conversion has no way to report a refusal, so unreadable text gives 0.
        QCOMPARE(lineAmountFromText("12 $"), 0.0);
        QCOMPARE(lineAmountFromText("-10"), -10.0);
        QCOMPARE(lineQuantityText(1), QString());
        QCOMPARE(lineQuantityText(2), "2,0");
        QCOMPARE(lineQuantityFromText(""), 1.0);
        QCOMPARE(lineQuantityFromText("2"), 2.0);
        QCOMPARE(lineQuantityFromText("-3"), 0.0);
        // A quantity of 0 must be written out. Shown as blank, it would read back as 1.
        QCOMPARE(lineQuantityText(lineQuantityFromText("-3")), "0,0");
        // amountFieldText pads to two decimals, giving "12,50" where lineAmountText gives "12,5".
        QCOMPARE(amountFieldText(12.5), "12,50");
        QCOMPARE(amountFieldText(40), "40,00");
        QCOMPARE(amountFieldText(300), "300,00");
    }

    void newLines()
    {
        // A new service line starts with quantity 1, so a price typed into it counts at once. A
        // new discount has its title filled in and is an amount, not a percentage.
        const CommercialDocumentLine service = newLine(CommercialDocumentLineKind::service);
        QVERIFY(!service.id.isNull());
        QCOMPARE(service.title, QString());
        QCOMPARE(service.priceTTC, 0.0);
        QCOMPARE(service.quantity, 1.0);
        QCOMPARE(service.tvaRate, 0.0);
        QCOMPARE(service.prestationType, ServicePrestationType::prestationsLiberalesBNC);
        const CommercialDocumentLine discount = newLine(CommercialDocumentLineKind::discount);
        QCOMPARE(discount.title, "Remise");
        QVERIFY(!discount.discountIsPercent);
        QCOMPARE(discount.priceTTC, 0.0);
        // Ids must differ between new lines, even of different kinds.
        QVERIFY(newLine(CommercialDocumentLineKind::deposit).id != service.id);
    }

    void labels()
    {
        using K = CommercialDocumentLineKind;
        // Numbering counts lines of the same kind up to the position, not the position itself: the
        // line at index 2 is the second service, hence "Prestation 2".
        QList<CommercialDocumentLine> lines{newLine(K::service), newLine(K::discount), newLine(K::service),
                                            newLine(K::deposit), newLine(K::discount), newLine(K::service)};
        QStringList labels;
        for (qsizetype i = 0; i < lines.size(); ++i)
            labels << lineLabel(lines, i);
        QCOMPARE(labels, (QStringList{"Prestation 1", "Remise 1", "Prestation 2", "Acompte 1", "Remise 2",
                                      "Prestation 3"}));
        // Index 6 equals the list size, the first position past the end. It and -1 give empty text
        // instead of reading outside the list.
        QCOMPARE(lineLabel(lines, 6), QString());
        QCOMPARE(lineLabel(lines, -1), QString());
    }

    void addAndRemoveLines()
    {
        using K = CommercialDocumentLineKind;
        // A discount is added only once a service line exists. The deposit alone doesn't allow it,
        // so the list grows as deposit, service, discount, and each added position is opened.
        QList<CommercialDocumentLine> lines;
        QSet<qsizetype> open;
        addLine(lines, open, K::discount);
        QVERIFY2(lines.isEmpty(), "no discount before a service line");
        addLine(lines, open, K::deposit);
        addLine(lines, open, K::discount);
        QCOMPARE(lines.size(), 1);
        addLine(lines, open, K::service);
        addLine(lines, open, K::discount);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(open, (QSet<qsizetype>{0, 1, 2}));

        // Three lines, positions 1 and 2 open: removing 0 keeps 1 open (the former third line).
        open = {1, 2};
        // The id is copied before the removal because positions shift: the third line moves from
        // position 2 to 1, and only its id still identifies it.
        const QUuid third = lines.at(2).id;
        removeLine(lines, open, 0);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(1).id, third);
        QCOMPARE(open, QSet<qsizetype>{1});
        // Position 5 is past the end of a two-line list, so nothing is removed.
        removeLine(lines, open, 5);
        QCOMPARE(lines.size(), 2);
        toggleLineExpanded(open, 1);
        QVERIFY(open.isEmpty());
        toggleLineExpanded(open, 0);
        QCOMPARE(open, QSet<qsizetype>{0});
    }

    void catalogueFill_data()
    {
        // The catalogue price is text and goes through typed-number reading. It fills the line
        // only where the line's price is 0: a line at 80 keeps 80, and unreadable text leaves 0.
        QTest::addColumn<double>("linePrice");
        QTest::addColumn<QString>("servicePrice");
        QTest::addColumn<double>("expectedPrice");
        QTest::newRow("comma price") << 0.0 << "1200,50" << 1200.5;
        QTest::newRow("grouped price") << 0.0 << "1 200,50" << 1200.5;
        QTest::newRow("currency sign") << 0.0 << "120 €" << 120.0;
        QTest::newRow("unreadable price") << 0.0 << "cent vingt" << 0.0;
        QTest::newRow("line keeps its price") << 80.0 << "120" << 80.0;
    }

    void catalogueFill()
    {
        QFETCH(double, linePrice);
        QFETCH(QString, servicePrice);
        QFETCH(double, expectedPrice);
        ServiceItem service = Fixture::service("web", QStringLiteral("Site Web"));
        service.description = QStringLiteral("Vitrine");
        service.priceTTC = servicePrice;
        service.prestationType = ServicePrestationType::ventesMarchandises;
        // VAT 20, quantity 3 and the title "Ancien" are there to tell apart what filling replaces
        // (title, details, type) from what it leaves (quantity and VAT rate).
        CommercialDocumentLine line = DocFixture::serviceLine(linePrice, 20, 3, QStringLiteral("Ancien"));
        fillLineFromService(line, service);
        QCOMPARE(line.linkedServiceID, service.id);
        QCOMPARE(line.title, "Site Web");
        QCOMPARE(line.details, "Vitrine");
        QCOMPARE(line.prestationType, ServicePrestationType::ventesMarchandises);
        QCOMPARE(line.priceTTC, expectedPrice);
        QCOMPARE(line.quantity, 3.0);
        QCOMPARE(line.tvaRate, 20.0);
        QCOMPARE(catalogButtonTitle(line, {service}), "Site Web");

        // Unlinking drops only the reference. The copied title and price stay, and the button
        // returns to its prompt.
        unlinkLineService(line);
        QVERIFY(!line.linkedServiceID);
        QCOMPARE(line.title, "Site Web");
        QCOMPARE(line.priceTTC, expectedPrice);
        QCOMPARE(catalogButtonTitle(line, {service}), "Remplir depuis le catalogue…");
    }

    void catalogueList()
    {
        ServiceItem web = Fixture::service("a", QStringLiteral("Site Web"));
        ServiceItem design = Fixture::service("b", QStringLiteral("webdesign"));
        ServiceItem other = Fixture::service("c", QStringLiteral("Logo"));
        other.description = QStringLiteral("pour le web");
        // The search ignores case and looks at titles only: "Logo" has "web" in its description
        // and isn't found.
        const QList<ServiceItem> found = catalogPickerServices({web, design, other}, QStringLiteral("web"));
        QCOMPARE(Fixture::titles(found), (QStringList{"Site Web", "webdesign"}));

        // An empty search returns the whole list, sorted without regard to case; by character
        // code, "alpha" would come after "Gamma".
        const QList<ServiceItem> sorted = catalogPickerServices(
            {Fixture::service("g", "Gamma"), Fixture::service("al", "alpha"), Fixture::service("be", "Beta")}, {});
        QCOMPARE(Fixture::titles(sorted), (QStringList{"alpha", "Beta", "Gamma"}));

        CommercialDocumentLine orphan = DocFixture::serviceLine(10);
        // A link to a service absent from the list is shown as if the line had none.
        orphan.linkedServiceID = Fixture::id("deleted");
        QCOMPARE(catalogButtonTitle(orphan, {web}), "Remplir depuis le catalogue…");
    }

    void lineTotalsToTheCent_data()
    {
        // For "reduced rate", 19.99 × 3 = 59.97, VAT at 5.5 % is 3.29835, and the total of
        // 63.26835 is 63.27 to the cent.
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("vat");
        QTest::addColumn<bool>("discountOn");
        QTest::addColumn<bool>("discountPercent");
        QTest::addColumn<double>("discountValue");
        QTest::addColumn<double>("expectedVat");
        QTest::addColumn<double>("expectedTTC");
        QTest::newRow("plain") << 100.0 << 2.0 << 20.0 << false << false << 0.0 << 40.0 << 240.0;
        QTest::newRow("reduced rate") << 19.99 << 3.0 << 5.5 << false << false << 0.0 << 3.30 << 63.27;
        QTest::newRow("percent discount") << 100.0 << 1.0 << 20.0 << true << true << 10.0 << 18.0 << 108.0;
        // An amount discount applies to each unit: (100 - 30) × 2 = 140, so VAT is 14 and the
        // total 154. Taken once off the line, it would leave 170 before VAT.
        QTest::newRow("amount discount") << 100.0 << 2.0 << 10.0 << true << false << 30.0 << 14.0 << 154.0;
        // A discount larger than the price stops at zero, so the line never turns into a credit.
        QTest::newRow("discount above price") << 10.0 << 1.0 << 20.0 << true << false << 50.0 << 0.0 << 0.0;
        QTest::newRow("negative discount ignored") << 10.0 << 1.0 << 20.0 << true << false << -5.0 << 2.0 << 12.0;
    }

    void lineTotalsToTheCent()
    {
        QFETCH(double, price);
        QFETCH(double, quantity);
        QFETCH(double, vat);
        QFETCH(bool, discountOn);
        QFETCH(bool, discountPercent);
        QFETCH(double, discountValue);
        QFETCH(double, expectedVat);
        QFETCH(double, expectedTTC);
        CommercialDocumentLine line = DocFixture::serviceLine(price, vat, quantity);
        line.lineDiscountEnabled = discountOn;
        line.lineDiscountIsPercent = discountPercent;
        line.lineDiscountValue = discountValue;
        const LineTotals totals = lineTotals(line);
        // The unit price reported is the one before the discount.
        QCOMPARE(totals.unitPriceHT, price);
        QVERIFY2(DocFixture::sameCents(totals.vat, expectedVat), qPrintable(QString::number(totals.vat)));
        QVERIFY2(DocFixture::sameCents(totals.totalTTC, expectedTTC), qPrintable(QString::number(totals.totalTTC)));
        // The line's total agrees with the document's.
        if (!discountOn || discountValue >= 0)
            QVERIFY(DocFixture::sameCents(CommercialDocumentLine::linesTotalTTC({line}), totals.totalTTC));
    }

    void otherKindsTotals()
    {
        // A deposit line carries no VAT, and its own total is the positive amount entered.
        const LineTotals deposit = lineTotals(DocFixture::depositLine(300));
        QCOMPARE(deposit.vat, 0.0);
        QCOMPARE(deposit.totalTTC, 300.0);
    }

    void totalsSummaryShown()
    {
        // The summary appears for a service line that has VAT and no line discount. Switching the
        // discount on hides it, even though no discount value is set here.
        CommercialDocumentLine line = DocFixture::serviceLine(100, 0);
        QVERIFY(!showsLineTotals(line));
        line.tvaRate = 20;
        QVERIFY(showsLineTotals(line));
        line.lineDiscountEnabled = true;
        QVERIFY(!showsLineTotals(line));
        QVERIFY(!showsLineTotals(DocFixture::depositLine(10)));
    }

    void vatMenu()
    {
        // Comparing whole lists fixes the order of the menu as well as its labels. Rates keep a
        // decimal point, "5.5 %", unlike amounts.
        QStringList labels;
        for (double rate : vatRates())
            labels << vatRateLabel(rate);
        QCOMPARE(labels, (QStringList{"0 %", "5.5 %", "10 %", "20 %"}));
        QStringList types;
        for (ServicePrestationType type : prestationTypes())
            types << prestationTypeLabel(type);
        QCOMPARE(types, (QStringList{"Ventes de marchandises (BIC)", "Prestations de services commerciales (BIC)",
                                     "Prestations de services libérales (BNC)"}));
    }
};

// The guiless main runs the tests on a core application, without a display. The class is declared
// in a .cpp file, so its moc output has to be included right after.
QTEST_GUILESS_MAIN(TestDocumentLines)
#include "tst_document_lines.moc"
