/*
 * Checks the deadline badges computed for quotes and invoices by passing hand-built records, a
 * status text and one fixed day to the badge functions. Data-driven tests put the deadline a given
 * number of days from that day and compare the French text and the tone, and the remaining tests
 * check only whether a badge exists. Dates are mostly handed over in UTC although the expected day
 * counts are local ones, so the conversion back to local days is exercised too.
 */
#include "components/deadline_badges.h"
#include "model/document_records.h"

#include <QtTest>

using DeadlineBadges::Tone;

namespace {

// Passed to the badge functions as the current day, so the expected texts don't depend on the day
// the tests run.
const QDate today(2025, 3, 5);

// A moment of a day in local time; the hour must not matter.
QDateTime at(const QDate &day, int hour)
{
    // The minute is fixed at 30, so hour 0 means 00:30 and hour 23 means 23:30, both close to a
    // day boundary.
    return QDateTime(day, QTime(hour, 30), Qt::LocalTime);
}

} // namespace

class TestDeadlineBadges : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void quoteValidity_data()
    {
        // Counted from the fixed day: -1 is yesterday, 0 the day itself, 7 the last orange day and
        // 8 the first green one.
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tone");
        QTest::newRow("expired yesterday") << -1 << 23 << "envoyé" << "Expiré" << int(Tone::red);
        QTest::newRow("today, early") << 0 << 0 << "envoyé" << "Expire aujourd'hui" << int(Tone::orange);
        QTest::newRow("today, late") << 0 << 23 << "envoyé" << "Expire aujourd'hui" << int(Tone::orange);
        QTest::newRow("tomorrow") << 1 << 1 << "envoyé" << "Expire dans 1 j" << int(Tone::orange);
        QTest::newRow("seven days") << 7 << 12 << "sans statut" << "Expire dans 7 j" << int(Tone::orange);
        QTest::newRow("eight days") << 8 << 12 << "envoyé" << "Valide encore 8 j" << int(Tone::green);
        // In this row and those below, an empty text stands for no badge at all. The 0 tone is
        // then only a filler, as the tone is compared only when a badge exists. The validated and
        // draft rows are already past their date, so it is the status that silences them.
        QTest::newRow("validated") << -1 << 12 << "validé" << "" << 0;
        QTest::newRow("draft") << -1 << 12 << "brouillon" << "" << 0;
        QTest::newRow("accepted") << 3 << 12 << "accepté" << "" << 0;
        QTest::newRow("refused") << 3 << 12 << "refusé" << "" << 0;
        QTest::newRow("paid") << 3 << 12 << "payé" << "" << 0;
    }

    void quoteValidity()
    {
        QFETCH(int, daysAhead);
        QFETCH(int, hour);
        QFETCH(QString, status);
        QFETCH(QString, text);
        QFETCH(int, tone);
        CommercialDocumentItem quote;
        quote.kind = CommercialDocumentKind::quote;
        // Converting to UTC can change the calendar day: 00:30 local time in a zone ahead of UTC
        // falls on the previous UTC day. The row still expects "Expire aujourd'hui", so days must
        // be counted in local time.
        quote.validityDate = at(today.addDays(daysAhead), hour).toUTC();
        const auto badge = DeadlineBadges::quoteValidityBadge(quote, status, today);
        // A missing badge becomes a null string, which compares equal to the empty text in the
        // rows.
        QCOMPARE(badge ? badge->text : QString(), text);
        if (badge)
            QCOMPARE(int(badge->tone), tone);
    }

    void quoteBadgeNeedsAQuoteWithAValidityDate()
    {
        // The validity date is left unset here, so even a quote with a status that normally shows
        // a badge gets none.
        CommercialDocumentItem quote;
        quote.kind = CommercialDocumentKind::quote;
        QVERIFY(!DeadlineBadges::quoteValidityBadge(quote, QStringLiteral("envoyé"), today));
        CommercialDocumentItem invoice;
        invoice.kind = CommercialDocumentKind::invoice;
        invoice.validityDate = at(today, 12);
        QVERIFY(!DeadlineBadges::quoteValidityBadge(invoice, QStringLiteral("envoyé"), today));
        // The same record, now a quote that has a validity date, must still be refused by the
        // invoice function: each function checks the kind for itself.
        invoice.kind = CommercialDocumentKind::quote;
        QVERIFY(!DeadlineBadges::invoiceDueBadge(invoice, QStringLiteral("envoyé"), today));
    }

    void invoiceDue_data()
    {
        QTest::addColumn<int>("issuedDaysAgo");
        QTest::addColumn<int>("dueDays");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tone");
        // The middle dot is built from its code point and shared by all the late rows, which
        // append only the day count.
        const QString late = QStringLiteral("Retard ") + QChar(0x00B7) + QStringLiteral(" ");
        QTest::newRow("due today") << 30 << 30 << "envoyé" << "Échéance aujourd'hui" << int(Tone::orange);
        // The due day is the issue day plus the delay: issued 30 days ago with 28 days to pay, the
        // invoice fell due 2 days ago.
        QTest::newRow("two days late") << 30 << 28 << "envoyé" << late + "2 j" << int(Tone::red);
        QTest::newRow("due in three days") << 30 << 33 << "envoyé" << "Échéance dans 3 j" << int(Tone::orange);
        // Three days ahead is the last distance that shows a badge; from four days on, the invoice
        // stays silent.
        QTest::newRow("due in four days") << 30 << 34 << "envoyé" << "" << 0;
        QTest::newRow("no delay, issued yesterday") << 1 << 0 << "envoyé" << late + "1 j" << int(Tone::red);
        QTest::newRow("no delay, issued today") << 0 << 0 << "envoyé" << "Échéance aujourd'hui" << int(Tone::orange);
        // A negative delay is not clamped to zero: issued today with -2 days, the invoice counts
        // as due two days ago.
        QTest::newRow("negative delay goes back") << 0 << -2 << "envoyé" << late + "2 j" << int(Tone::red);
        QTest::newRow("paid") << 90 << 30 << "payé" << "" << 0;
        QTest::newRow("draft") << 90 << 30 << "brouillon" << "" << 0;
        // Issued 90 days ago with 30 days to pay gives 60 days late. Unlike paid and draft, a
        // missing or unknown status does not hide the badge.
        QTest::newRow("no status at all") << 90 << 30 << "sans statut" << late + "60 j" << int(Tone::red);
        QTest::newRow("a status the user added") << 31 << 30 << "à relancer" << late + "1 j" << int(Tone::red);
        QTest::newRow("validated invoice still shows") << 31 << 30 << "validé" << late + "1 j" << int(Tone::red);
    }

    void invoiceDue()
    {
        QFETCH(int, issuedDaysAgo);
        QFETCH(int, dueDays);
        QFETCH(QString, status);
        QFETCH(QString, text);
        QFETCH(int, tone);
        CommercialDocumentItem invoice;
        invoice.kind = CommercialDocumentKind::invoice;
        // At 22:30 local time, a zone far enough behind UTC already has the next UTC day, so
        // reading the UTC date directly would shift the due day by one.
        invoice.issueDate = at(today.addDays(-issuedDaysAgo), 22).toUTC();
        invoice.dueDays = dueDays;
        const auto badge = DeadlineBadges::invoiceDueBadge(invoice, status, today);
        QCOMPARE(badge ? badge->text : QString(), text);
        if (badge)
            QCOMPARE(int(badge->tone), tone);
    }

    // An invoice paid within the cent shows no late badge, whatever status it
    // was left in; a balance of two cents still does.
    void paidInvoiceIsNotLate_data()
    {
        QTest::addColumn<double>("paid");
        QTest::addColumn<bool>("late");
        QTest::newRow("unpaid") << 0.0 << true;
        QTest::newRow("paid in full") << 100.0 << false;
        // 99.995 leaves half a cent of the 100 owed, which counts as settled, while 99.98 leaves
        // two cents and stays late.
        QTest::newRow("half a cent short") << 99.995 << false;
        QTest::newRow("two cents short") << 99.98 << true;
    }
    void paidInvoiceIsNotLate()
    {
        QFETCH(double, paid);
        QFETCH(bool, late);
        CommercialDocumentItem invoice;
        invoice.kind = CommercialDocumentKind::invoice;
        // Issued 40 days ago with 30 days to pay, the invoice is 10 days overdue in every row, so
        // only the balance decides whether a badge appears.
        invoice.issueDate = at(today.addDays(-40), 10).toUTC();
        invoice.dueDays = 30;
        CommercialDocumentLine line;
        line.kind = CommercialDocumentLineKind::service;
        line.priceTTC = 100;
        line.quantity = 1;
        invoice.lines = {line};
        // The unpaid row keeps the payment list empty instead of adding a payment of zero.
        if (paid > 0) {
            Encaissement payment;
            payment.amount = paid;
            payment.date = at(today, 10);
            invoice.encaissements = {payment};
        }
        const auto badge = DeadlineBadges::invoiceDueBadge(invoice, QStringLiteral("envoyé"), today);
        QCOMPARE(badge.has_value(), late);
    }
};

QTEST_GUILESS_MAIN(TestDeadlineBadges)
#include "tst_deadline_badges.moc"
