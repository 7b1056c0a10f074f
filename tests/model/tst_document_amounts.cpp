/*
 * Checks the money figures of a commercial document: totals before and with tax, discounts,
 * deposits, what was paid and what remains. Small builders make the lines and the document in
 * memory, and the tests read the figures back through the static totals of CommercialDocumentLine
 * and the methods of CommercialDocumentItem. The figures feed one another: service lines give the
 * total with tax, discount and deposit lines are taken off it, and payments are then set against
 * the rest. Tests with a _data method run once for each of its rows, which Qt Test pairs by name.
 */
#include "model/document_records.h"

#include <QtTest>

#include <cmath>

namespace {

// Whatever its name says, priceTTC of a service line counts as a unit price before tax: 100 at 20
// % with quantity 2 gives 200 before tax and 240 with it. The kind is not set, so the tests rely
// on a new line being a service line.
CommercialDocumentLine service(double price, double vat, double quantity, bool offered = false)
{
    CommercialDocumentLine line;
    line.id = QUuid::createUuid();
    line.priceTTC = price;
    line.tvaRate = vat;
    line.quantity = quantity;
    line.isOffered = offered;
    return line;
}

CommercialDocumentLine discount(double value, bool percent, std::optional<QUuid> linked = std::nullopt)
{
    CommercialDocumentLine line;
    line.id = QUuid::createUuid();
    line.kind = CommercialDocumentLineKind::discount;
    line.priceTTC = value;
    line.discountIsPercent = percent;
    line.discountLinkedLineID = linked;
    return line;
}

CommercialDocumentLine deposit(double amount)
{
    CommercialDocumentLine line;
    line.id = QUuid::createUuid();
    line.kind = CommercialDocumentLineKind::deposit;
    line.priceTTC = amount;
    return line;
}

// Payments start as ordinary ones; a test that needs a deposit or a refunded payment sets
// isAcompte or isRefunded on the entry afterwards.
CommercialDocumentItem document(const QList<CommercialDocumentLine> &lines, const QList<double> &payments = {})
{
    CommercialDocumentItem doc;
    doc.lines = lines;
    for (double amount : payments)
        doc.encaissements.append(Encaissement{QUuid::createUuid(), amount, QDateTime::currentDateTimeUtc(), QString()});
    return doc;
}

// Amounts are compared to the cent, as they are shown.
bool sameCents(double a, double b)
{
    return qAbs(a - b) < 0.005;
}

} // namespace

class TestDocumentAmounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Line a is 200 before tax and 40 of tax. Line b is 50 less 10 %, so 45 and 4.5 of tax. Line c
    // is offered and counts only in the offered total, as 36. That makes 245 + 44.5 = 289.5 with
    // tax. The linked discount takes 10 % of b with tax, 4.95, and the fixed one 20, so 24.95 in
    // all. Less the deposit of 60, 204.55 is left to pay.
    void workedExample()
    {
        CommercialDocumentLine a = service(100, 20, 2);
        CommercialDocumentLine b = service(50, 10, 1);
        b.lineDiscountEnabled = true;
        b.lineDiscountIsPercent = true;
        b.lineDiscountValue = 10;
        CommercialDocumentLine c = service(30, 20, 1, true);
        const QList<CommercialDocumentLine> lines{a, b, c, discount(10, true, b.id), discount(20, false), deposit(60)};

        QVERIFY(sameCents(b.netAmountHT(), 45));
        QVERIFY(sameCents(CommercialDocumentLine::linesSubtotalHT(lines), 245));
        QVERIFY(sameCents(CommercialDocumentLine::linesTVATotal(lines), 44.5));
        QVERIFY(sameCents(CommercialDocumentLine::linesTotalTTC(lines), 289.5));
        QVERIFY(sameCents(CommercialDocumentLine::linesOfferedTotalTTC(lines), 36));
        QVERIFY(sameCents(CommercialDocumentLine::linesDiscountTotal(lines), 24.95));
        QVERIFY(sameCents(CommercialDocumentLine::linesDepositTotal(lines), 60));
        QVERIFY(sameCents(document(lines).netTotal(), 204.55));

        // One cent short still counts as fully paid, though remainingAmount goes on reporting that
        // cent: 204.54 received on 204.55 passes. Two cents short, at 204.53, does not.
        const CommercialDocumentItem paid = document(lines, {100, 104.54});
        QVERIFY(paid.isFullyPaid());
        QVERIFY(sameCents(paid.remainingAmount(), 0.01));
        const CommercialDocumentItem short2 = document(lines, {100, 104.53});
        QVERIFY(!short2.isFullyPaid());
        QVERIFY(sameCents(short2.remainingAmount(), 0.02));
    }

    void payments_data()
    {
        QTest::addColumn<QList<CommercialDocumentLine>>("lines");
        QTest::addColumn<QList<double>>("payments");
        QTest::addColumn<bool>("fullyPaid");
        QTest::addColumn<double>("remaining");
        // A document with nothing to pay is not fully paid, whatever was received: the total must
        // be above zero as well as covered. The remaining amount stops at zero, so 50 received on
        // no lines, or 150 on 100, leaves 0.
        QTest::newRow("no lines") << QList<CommercialDocumentLine>{} << QList<double>{} << false << 0.0;
        QTest::newRow("no lines, money received") << QList<CommercialDocumentLine>{} << QList<double>{50} << false << 0.0;
        QTest::newRow("net 100, paid 99.99") << QList{service(100, 0, 1)} << QList<double>{99.99} << true << 0.01;
        QTest::newRow("net 100, paid 99.98") << QList{service(100, 0, 1)} << QList<double>{99.98} << false << 0.02;
        QTest::newRow("overpaid") << QList{service(100, 0, 1)} << QList<double>{150} << true << 0.0;
        QTest::newRow("all offered") << QList{service(100, 20, 1, true)} << QList<double>{120} << false << 0.0;
        QTest::newRow("deposit as large as the total")
            << QList{service(100, 0, 1), deposit(100)} << QList<double>{100} << false << 0.0;
        QTest::newRow("discounts beyond the total")
            << QList{service(100, 0, 1), discount(150, true)} << QList<double>{} << false << 0.0;
    }
    void payments()
    {
        QFETCH(QList<CommercialDocumentLine>, lines);
        QFETCH(QList<double>, payments);
        QFETCH(bool, fullyPaid);
        QFETCH(double, remaining);
        const CommercialDocumentItem doc = document(lines, payments);
        QCOMPARE(doc.isFullyPaid(), fullyPaid);
        QVERIFY2(sameCents(doc.remainingAmount(), remaining), qPrintable(QString::number(doc.remainingAmount())));
    }

    // Documents at and beyond the bound of an amount: every figure stays
    // within it, and they agree with each other as they do below it (with tax
    // = before tax + tax; the stated total is the lines' less the discounts
    // and deposits, down to 0 at most; what remains is what is stated less
    // what was paid), each payment and the discounts' total read bounded.
    void extremeDocumentsAgree_data()
    {
        QTest::addColumn<QList<CommercialDocumentLine>>("lines");
        QTest::addColumn<QList<double>>("payments");
        QTest::addColumn<double>("ht");
        QTest::addColumn<double>("tva");
        QTest::addColumn<double>("discounts");
        QTest::addColumn<double>("stated");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("remaining");
        const double bound = 1e12;
        // About 833333333333.33, which leaves about 166666666666.67 of tax. Where a total with tax
        // has to be held at the bound, the expected split keeps the rate instead of cutting one
        // part alone.
        const double beforeTax = bound / 1.2; // the bound with 20 % of tax
        // As plain doubles, 1e308 times 10 would become infinite. The negative total is stated as
        // it is, but nothing remains to be paid on it.
        QTest::newRow("−1e308 × 10, no VAT") << QList{service(-1e308, 0, 10)} << QList<double>{} << -bound << 0.0
                                              << 0.0 << -bound << 0.0 << 0.0;
        QTest::newRow("1e308 × 10, no VAT") << QList{service(1e308, 0, 10)} << QList<double>{} << bound << 0.0 << 0.0
                                             << bound << 0.0 << bound;
        QTest::newRow("the bound with 20 % of VAT") << QList{service(bound, 20, 1)} << QList<double>{} << beforeTax
                                                    << bound - beforeTax << 0.0 << bound << 0.0 << bound;
        // Each line is within the bound, at 6e11 before tax and 7.2e11 with it; only the sums,
        // 1.8e12 and 2.16e12, go past it.
        QTest::newRow("three lines whose sum with VAT passes the bound")
            << QList{service(6e11, 20, 1), service(6e11, 20, 1), service(6e11, 20, 1)} << QList<double>{}
            << beforeTax << bound - beforeTax << 0.0 << bound << 0.0 << bound;
        // The first line is held at 1e12 with tax and the second at -1e12 without any. Before tax
        // that leaves about -166666666666.67, which the first line's tax brings back to 0.
        QTest::newRow("a huge line and its opposite, VAT on one")
            << QList{service(1e308, 20, 1), service(-1e308, 0, 1)} << QList<double>{} << beforeTax - bound
            << bound - beforeTax << 0.0 << 0.0 << 0.0 << 0.0;
        // The rate counts as 1e12 %. On 100 that is 1e12 of tax and 1e12 + 100 in all, just over
        // the bound, so both parts shrink in proportion: about 100 before tax and 1e12 - 100 of
        // tax.
        QTest::newRow("a rate of 1e308 %") << QList{service(100, 1e308, 1)} << QList<double>{}
                                            << 100 * bound / (bound + 100) << bound * bound / (bound + 100) << 0.0
                                            << bound << 0.0 << bound;
        QTest::newRow("two fixed discounts of 1e12 on 100 €")
            << QList{service(100, 0, 1), discount(bound, false), discount(bound, false)} << QList<double>{} << 100.0
            << 0.0 << bound << 0.0 << 0.0 << 0.0;
        QTest::newRow("a discount of 1e308 % on 100 € at 20 %")
            << QList{service(100, 20, 1), discount(1e308, true)} << QList<double>{} << 100.0 << 20.0 << bound << 0.0
            << 0.0 << 0.0;
        QTest::newRow("a deposit of −1e308 on 100 €") << QList{service(100, 0, 1), deposit(-1e308)} << QList<double>{}
                                                       << 100.0 << 0.0 << 0.0 << bound << 0.0 << bound;
        // Each payment is bounded before it is added: 2e12 counts as 1e12 and -1e12 cancels it, so
        // 0 is paid. Bounding only the sum would give 1e12 paid and nothing remaining.
        QTest::newRow("payments of 2e12 and −1e12 on 1e12")
            << QList{service(bound, 0, 1)} << QList<double>{2e12, -1e12} << bound << 0.0 << 0.0 << bound << 0.0
            << bound;
        QTest::newRow("payments of 1e308 on 100 €") << QList{service(100, 0, 1)} << QList<double>{1e308, 1e308}
                                                     << 100.0 << 0.0 << 0.0 << 100.0 << bound << 0.0;
        // Discounts do not push a total that is already negative any further down: -50 less 10
        // stays -50, where plain subtraction would give -60.
        QTest::newRow("a negative line less a discount") << QList{service(-50, 0, 1), discount(10, false)}
                                                          << QList<double>{} << -50.0 << 0.0 << 10.0 << -50.0 << 0.0
                                                          << 0.0;
    }
    void extremeDocumentsAgree()
    {
        QFETCH(QList<CommercialDocumentLine>, lines);
        QFETCH(QList<double>, payments);
        QFETCH(double, ht);
        QFETCH(double, tva);
        QFETCH(double, discounts);
        QFETCH(double, stated);
        QFETCH(double, paid);
        QFETCH(double, remaining);
        const CommercialDocumentItem doc = document(lines, payments);
        const double linesHT = CommercialDocumentLine::linesSubtotalHT(lines);
        const double linesTVA = CommercialDocumentLine::linesTVATotal(lines);
        const double linesTTC = CommercialDocumentLine::linesTotalTTC(lines);
        // Comparing text with two decimals avoids QCOMPARE's relative tolerance for doubles, which
        // at 1e12 would let a difference of nearly 1 through.
        const auto text = [](double value) { return QString::number(value, 'f', 2); };
        QCOMPARE(text(linesHT), text(ht));
        QCOMPARE(text(linesTVA), text(tva));
        QCOMPARE(text(linesTTC), text(linesHT + linesTVA));
        QCOMPARE(text(CommercialDocumentLine::linesDiscountTotal(lines)), text(discounts));
        QCOMPARE(text(doc.statedTotal()), text(stated));
        QCOMPARE(text(doc.paidTotal()), text(paid));
        QCOMPARE(text(doc.remainingAmount()), text(remaining));
        // An infinite or not-a-number figure fails here too, since neither compares as at most
        // 1e12.
        for (const double value : {linesHT, linesTVA, linesTTC, doc.netTotal(), doc.statedTotal(), doc.paidTotal(),
                                   doc.remainingAmount()})
            QVERIFY2(std::abs(value) <= 1e12, qPrintable(QString::number(value, 'g', 17)));
        // Each line agrees with itself, and the lines with their totals.
        double sumHT = 0;
        double sumTTC = 0;
        for (const CommercialDocumentLine &line : lines) {
            if (line.kind != CommercialDocumentLineKind::service || line.isOffered)
                continue;
            QVERIFY(std::abs(line.netAmountHT()) <= 1e12 && std::abs(line.amountIncludingTax()) <= 1e12);
            sumHT += line.netAmountHT();
            sumTTC += line.amountIncludingTax();
        }
        // Past the bound the totals are scaled and a plain sum no longer matches them, as with the
        // three lines of 6e11. Such rows are checked against their expected figures only.
        if (std::abs(sumHT) <= 1e12 && std::abs(sumTTC) <= 1e12) {
            QCOMPARE(text(sumHT), text(linesHT));
            QCOMPARE(text(sumTTC), text(linesTTC));
        }
    }

    // Neither flag takes a payment out of the count: 40 refunded and 60 received as a deposit
    // still pay 100. With no deposit line in the document, the whole deposit payment counts like
    // an ordinary one.
    void refundedAndDepositPaymentsCount()
    {
        CommercialDocumentItem doc = document({service(100, 0, 1)}, {40, 60});
        doc.encaissements[0].isRefunded = true;
        doc.encaissements[1].isAcompte = true;
        QVERIFY(doc.isFullyPaid());
        QCOMPARE(doc.remainingAmount(), 0.0);
    }

    // A deposit payment stands for the deposit lines up to their total: those
    // lines already take it off the net total, so it is not taken off again.
    void depositCountedOnce_data()
    {
        QTest::addColumn<QList<CommercialDocumentLine>>("lines");
        QTest::addColumn<QList<double>>("deposits");
        QTest::addColumn<QList<double>>("ordinary");
        QTest::addColumn<QList<double>>("refundedDeposits");
        QTest::addColumn<double>("covered");
        QTest::addColumn<double>("remaining");
        QTest::addColumn<bool>("fullyPaid");
        using D = QList<double>;
        // 1250 at 20 % is 1500 with tax, and the deposit line of 300 brings the net total to 1200,
        // from which the rows using these lines start.
        const QList<CommercialDocumentLine> withDeposit{service(1250, 20, 1), deposit(300)};
        QTest::newRow("deposit of the line received") << withDeposit << D{300} << D{} << D{} << 300.0 << 1200.0 << false;
        QTest::newRow("then 900 received") << withDeposit << D{300} << D{900} << D{} << 300.0 << 300.0 << false;
        QTest::newRow("then the rest received") << withDeposit << D{300} << D{1200} << D{} << 300.0 << 0.0 << true;
        QTest::newRow("rest less two cents") << withDeposit << D{300} << D{1199.98} << D{} << 300.0 << 0.02 << false;
        // Only 300 of the 500 is matched by the line; the other 200 counts as an ordinary payment,
        // so 1200 - 200 = 1000 remains.
        QTest::newRow("deposit above the line") << withDeposit << D{500} << D{} << D{} << 300.0 << 1000.0 << false;
        // The limit applies to the deposits together, not to each: of 100 + 250, 300 is covered
        // and 50 is taken off 1200.
        QTest::newRow("two deposits") << withDeposit << D{100, 250} << D{} << D{} << 300.0 << 1150.0 << false;
        // The line has already taken its full 300 off the total, so receiving only 200 does not
        // raise what remains above 1200.
        QTest::newRow("deposit below the line") << withDeposit << D{200} << D{} << D{} << 200.0 << 1200.0 << false;
        QTest::newRow("ordinary payment only") << withDeposit << D{} << D{300} << D{} << 0.0 << 900.0 << false;
        QTest::newRow("refunded deposit is not the line's")
            << withDeposit << D{} << D{} << D{300} << 0.0 << 900.0 << false;
        QTest::newRow("no deposit line") << QList{service(1500, 0, 1)} << D{300} << D{} << D{} << 0.0 << 1200.0 << false;
        // A negative deposit line raises the net total to 1600 and covers nothing, so the 300
        // received is taken off in full.
        QTest::newRow("negative deposit line")
            << QList{service(1500, 0, 1), deposit(-100)} << D{300} << D{} << D{} << 0.0 << 1300.0 << false;
        QTest::newRow("deposit line as large as the total")
            << QList{service(300, 0, 1), deposit(300)} << D{300} << D{} << D{} << 300.0 << 0.0 << false;
    }
    void depositCountedOnce()
    {
        QFETCH(QList<CommercialDocumentLine>, lines);
        QFETCH(QList<double>, deposits);
        QFETCH(QList<double>, ordinary);
        QFETCH(QList<double>, refundedDeposits);
        QFETCH(double, covered);
        QFETCH(double, remaining);
        QFETCH(bool, fullyPaid);
        CommercialDocumentItem doc = document(lines, ordinary);
        for (double amount : deposits) {
            // The flag has to go on the entry just added, which is the first one after prepend and
            // the last one after append below. Deposits therefore stand before the ordinary
            // payments in the list.
            doc.encaissements.prepend(Encaissement{QUuid::createUuid(), amount, QDateTime::currentDateTimeUtc(), QString()});
            doc.encaissements.first().isAcompte = true;
        }
        for (double amount : refundedDeposits) {
            doc.encaissements.append(Encaissement{QUuid::createUuid(), amount, QDateTime::currentDateTimeUtc(), QString()});
            doc.encaissements.last().isAcompte = true;
            doc.encaissements.last().isRefunded = true;
        }
        QVERIFY2(sameCents(doc.depositPaymentsCoveredByLines(), covered),
                 qPrintable(QString::number(doc.depositPaymentsCoveredByLines())));
        QVERIFY2(sameCents(doc.remainingAmount(), remaining), qPrintable(QString::number(doc.remainingAmount())));
        QCOMPARE(doc.isFullyPaid(), fullyPaid);
        // Every payment is still money received.
        double received = 0;
        for (const Encaissement &payment : doc.encaissements)
            received += payment.amount;
        // Coverage changes what remains, not what was received: with deposits of 300 and 900 paid
        // afterwards, paidTotal is 1200 although only 900 lowers the remaining amount.
        QCOMPARE(doc.paidTotal(), received);
    }

    void lineDiscounts_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("unitPrice");
        // The unit price stops at 0: 150 % off 100 does not give -50, nor does 120 off give -20.
        QTest::newRow("150 percent") << true << true << 150.0 << 0.0;
        QTest::newRow("amount above the price") << true << false << 120.0 << 0.0;
        QTest::newRow("25 percent") << true << true << 25.0 << 75.0;
        QTest::newRow("amount 30") << true << false << 30.0 << 70.0;
        QTest::newRow("value 0") << true << true << 0.0 << 100.0;
        // A negative discount is ignored and does not raise the price to 110.
        QTest::newRow("negative value") << true << false << -10.0 << 100.0;
        QTest::newRow("switched off") << false << true << 50.0 << 100.0;
    }
    void lineDiscounts()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, percent);
        QFETCH(double, value);
        QFETCH(double, unitPrice);
        CommercialDocumentLine line = service(100, 0, 3);
        line.lineDiscountEnabled = enabled;
        line.lineDiscountIsPercent = percent;
        line.lineDiscountValue = value;
        // The discount applies to each unit before the quantity: 30 off 100 for 3 units gives 210,
        // not 300 - 30 = 270.
        QVERIFY(sameCents(line.netAmountHT(), unitPrice * 3));
    }

    void discountBases()
    {
        const CommercialDocumentLine offered = service(100, 20, 1, true);
        const CommercialDocumentLine counted = service(200, 0, 1);
        // A percentage of an offered line is nothing; a fixed amount still counts.
        QCOMPARE(CommercialDocumentLine::linesDiscountTotal({counted, offered, discount(10, true, offered.id)}), 0.0);
        QCOMPARE(CommercialDocumentLine::linesDiscountTotal({counted, offered, discount(15, false, offered.id)}), 15.0);
        // An identifier of no service line (here a deposit) falls back on the whole total.
        const CommercialDocumentLine dep = deposit(50);
        QVERIFY(sameCents(CommercialDocumentLine::linesDiscountTotal({counted, dep, discount(10, true, dep.id)}), 20));
        QVERIFY(sameCents(CommercialDocumentLine::linesDiscountTotal({counted, discount(10, true, QUuid::createUuid())}), 20));
        // Neither bounded nor floored.
        QVERIFY(sameCents(CommercialDocumentLine::linesDiscountTotal({counted, discount(-5, false)}), -5));
    }

    void discountAndDepositLinesIgnoreQuantityAndTax()
    {
        CommercialDocumentLine dep = deposit(60);
        // Set to values that would show if they were used: 60 would become 180 with the quantity,
        // and 216 with the tax on top.
        dep.quantity = 3;
        dep.tvaRate = 20;
        QCOMPARE(dep.netAmountHT(), 60.0);
        QCOMPARE(CommercialDocumentLine::linesDepositTotal({service(100, 0, 1), dep}), 60.0);
        QCOMPARE(discount(10, true).netAmountHT(), 10.0);
        // Discounts reduce the total including tax only.
        const QList<CommercialDocumentLine> lines{service(100, 20, 1), discount(10, false)};
        QVERIFY(sameCents(CommercialDocumentLine::linesSubtotalHT(lines), 100));
        QVERIFY(sameCents(CommercialDocumentLine::linesTVATotal(lines), 20));
        // The discount comes off 100 + 20 and leaves 110, while the tax stays at 20.
        QVERIFY(sameCents(document(lines).netTotal(), 110));
    }

    void offeredLinesChangeOnlyTheOfferedValue()
    {
        const QList<CommercialDocumentLine> without{service(80, 20, 2)};
        const QList<CommercialDocumentLine> with{service(80, 20, 2), service(999, 5.5, 7, true)};
        QCOMPARE(CommercialDocumentLine::linesSubtotalHT(with), CommercialDocumentLine::linesSubtotalHT(without));
        QCOMPARE(CommercialDocumentLine::linesTVATotal(with), CommercialDocumentLine::linesTVATotal(without));
        QCOMPARE(CommercialDocumentLine::linesTotalTTC(with), CommercialDocumentLine::linesTotalTTC(without));
        QVERIFY(sameCents(CommercialDocumentLine::linesOfferedTotalTTC(with), 999 * 7 * 1.055));
    }
};

// QTEST_GUILESS_MAIN starts a QCoreApplication, so no display is needed. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestDocumentAmounts)
#include "tst_document_amounts.moc"
