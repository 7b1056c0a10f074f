/*
 * Checks how the next invoice or quote number is derived from the numbers already in use, and how
 * a single number is split into year and sequence. Documents of both kinds go into one list, from
 * which the numbering has to pick by kind, prefix and readable form. The largest year wins, then
 * the largest sequence within it, and the current year serves only when no number qualifies.
 * Nothing is stored, so each row stands alone.
 */
#include "documents/document_numbering.h"
#include "model/document_records.h"

#include <QtTest>

namespace {

// Builds a document with just the fields set that tell it apart here. A fresh id keeps two
// documents with the same number distinct.
CommercialDocumentItem numbered(CommercialDocumentKind kind, const QString &number)
{
    CommercialDocumentItem d;
    d.id = QUuid::createUuid();
    d.kind = kind;
    d.number = number;
    return d;
}

} // namespace

class TestDocumentNumbering : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nextNumber_data()
    {
        QTest::addColumn<QStringList>("invoices");
        QTest::addColumn<QStringList>("quotes");
        QTest::addColumn<QString>("expectedInvoice");
        QTest::addColumn<QString>("expectedQuote");

        // The current year is 2026 throughout.
        QTest::newRow("empty store") << QStringList{} << QStringList{} << "F-2026-001" << "D-2026-001";
        // Numbering goes on in the latest year found, 2025, although 2026 is passed as the current
        // one: the largest sequence is 10, so 11 follows, padded to three digits.
        QTest::newRow("continues") << QStringList{"F-2025-009", "F-2025-010"} << QStringList{} << "F-2025-011"
                                   << "D-2026-001";
        // Year is compared before sequence, so 2025-003 beats 2024-012 and gives 004.
        QTest::newRow("largest year wins") << QStringList{"F-2024-012", "F-2025-003"} << QStringList{}
                                           << "F-2025-004" << "D-2026-001";
        QTest::newRow("earlier year continues") << QStringList{"F-2024-012"} << QStringList{} << "F-2024-013"
                                                << "D-2026-001";
        // Three digits is a minimum width, not a limit: 999 is followed by 1000.
        QTest::newRow("beyond three digits") << QStringList{"F-2026-999"} << QStringList{} << "F-2026-1000"
                                             << "D-2026-001";
        QTest::newRow("four digits") << QStringList{"F-2026-1000"} << QStringList{} << "F-2026-1001"
                                     << "D-2026-001";
        QTest::newRow("gaps are not filled") << QStringList{"F-2026-001", "F-2026-007"} << QStringList{}
                                             << "F-2026-008" << "D-2026-001";
        QTest::newRow("duplicates") << QStringList{"F-2026-004", "F-2026-004"} << QStringList{} << "F-2026-005"
                                    << "D-2026-001";
        QTest::newRow("unordered") << QStringList{"F-2026-009", "F-2026-002"} << QStringList{} << "F-2026-010"
                                   << "D-2026-001";
        // Case, prefix and surrounding blanks must match exactly, and year and sequence must be
        // numbers. With the whole list ignored, counting starts at 001 in the current year.
        QTest::newRow("ignored numbers")
            << QStringList{"f-2026-004", " F-2026-005", "F-2026", "F-2026-004-bis", "F-2026-004 ", "FAC-2026-004",
                           "F-2026-", "F-20x6-004", "F- 2026-004", ""}
            << QStringList{} << "F-2026-001" << "D-2026-001";
        // Extra hyphens after the prefix are skipped on reading, and the new number is written in
        // the regular form.
        QTest::newRow("doubled hyphen after prefix") << QStringList{"F--2025-004"} << QStringList{} << "F-2025-005"
                                                     << "D-2026-001";
        // The sequence is read as a number, so "+007" counts as 7.
        QTest::newRow("leading zeros and sign") << QStringList{"F-2026-+007"} << QStringList{} << "F-2026-008"
                                                << "D-2026-001";
        // Kind and prefix must both fit: the invoice numbered D-2026-050 affects neither series,
        // and nor does the quote numbered F-2026-090.
        QTest::newRow("kinds are independent") << QStringList{"F-2026-020", "D-2026-050"}
                                               << QStringList{"D-2026-003", "F-2026-090"} << "F-2026-021"
                                               << "D-2026-004";
        // This is the largest signed 64-bit value. Adding one in that type would overflow, yet the
        // expected text goes on counting upwards.
        QTest::newRow("largest sequence") << QStringList{"F-2026-9223372036854775807"} << QStringList{}
                                          << "F-2026-9223372036854775808" << "D-2026-001";
        // A sequence that doesn't fit is skipped like an unreadable one, so 002 is the largest
        // left.
        QTest::newRow("sequence beyond 64 bits is ignored") << QStringList{"F-2026-99999999999999999999", "F-2026-002"}
                                                            << QStringList{} << "F-2026-003" << "D-2026-001";
    }

    void nextNumber()
    {
        QFETCH(QStringList, invoices);
        QFETCH(QStringList, quotes);
        QFETCH(QString, expectedInvoice);
        QFETCH(QString, expectedQuote);
        QList<CommercialDocumentItem> documents;
        for (const QString &number : invoices)
            documents.append(numbered(CommercialDocumentKind::invoice, number));
        for (const QString &number : quotes)
            documents.append(numbered(CommercialDocumentKind::quote, number));
        // Passing the year makes the rows independent of the clock. Both calls get the same mixed
        // list.
        QCOMPARE(DocumentNumbering::nextDocumentNumber(documents, CommercialDocumentKind::invoice, 2026), expectedInvoice);
        QCOMPARE(DocumentNumbering::nextDocumentNumber(documents, CommercialDocumentKind::quote, 2026), expectedQuote);
    }

    void currentYearByDefault()
    {
        // These shortcuts take no year, so the expected text has to be built from today's date.
        const QString year = QString::number(QDate::currentDate().year());
        QCOMPARE(DocumentNumbering::nextInvoiceNumber({}), "F-" + year + "-001");
        QCOMPARE(DocumentNumbering::nextQuoteNumber({}), "D-" + year + "-001");
    }

    void parse_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("year");
        QTest::addColumn<qint64>("sequence");
        // The year and sequence of refused rows are fillers that the test never fetches.
        QTest::newRow("plain") << "F-2026-012" << true << qint64(2026) << qint64(12);
        QTest::newRow("skipped hyphens") << "F---2026-3" << true << qint64(2026) << qint64(3);
        // Only one hyphen separates year from sequence. A second one belongs to the sequence as
        // its sign, giving -4.
        QTest::newRow("second hyphen kept in sequence") << "F-2026--4" << true << qint64(2026) << qint64(-4);
        QTest::newRow("no second piece") << "F-2026-" << false << qint64(0) << qint64(0);
        QTest::newRow("only prefix") << "F-" << false << qint64(0) << qint64(0);
        QTest::newRow("sign alone") << "F-2026--" << false << qint64(0) << qint64(0);
        // The sequence must be in ASCII digits, stricter than the typed amounts, where full-width
        // digits are accepted.
        QTest::newRow("non-ASCII digits") << "F-2026-٣" << false << qint64(0) << qint64(0);
    }

    void parse()
    {
        QFETCH(QString, number);
        QFETCH(bool, readable);
        const auto parts = DocumentNumbering::parseNumber(number, QStringLiteral("F-"));
        QCOMPARE(parts.has_value(), readable);
        // The parts exist only when parsing succeeded, so they are read inside this check.
        if (readable) {
            QFETCH(qint64, year);
            QFETCH(qint64, sequence);
            QCOMPARE(parts->year, year);
            QCOMPARE(parts->sequence, sequence);
        }
    }
};

QTEST_GUILESS_MAIN(TestDocumentNumbering)
#include "tst_document_numbering.moc"
