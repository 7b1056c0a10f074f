/*
 * Checks the French texts produced for amounts, dates, times and month names. Tables of rows cover
 * the amounts and dates, while direct comparisons cover times, invalid input and the list of
 * months. The default locale is switched to US English before any test runs, so a formatter
 * relying on that default would give itself away.
 */
#include "components/french_format.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QtTest>

namespace {
// French typography uses two different spaces here: U+00A0 before the euro sign and the narrow
// U+202F between groups of three digits. They look alike in a failure message but don't compare
// equal.
const QString nbsp = QString(QChar(0x00A0));
const QString nnbsp = QString(QChar(0x202F));
} // namespace

class TestFrenchFormat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the other tests, and the default locale it sets applies to the whole
    // process.
    void initTestCase()
    {
        // Whatever the system's language and region, texts stay French.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void euro_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouping and decimals") << 1234.5 << "1" + nnbsp + "234,50" + nbsp + "€";
        QTest::newRow("zero") << 0.0 << "0,00" + nbsp + "€";
        QTest::newRow("small") << 7.0 << "7,00" + nbsp + "€";
        QTest::newRow("three digits, no group") << 999.99 << "999,99" + nbsp + "€";
        QTest::newRow("millions") << 1234567.891 << "1" + nnbsp + "234" + nnbsp + "567,89" + nbsp + "€";
        QTest::newRow("negative") << -1234.5 << "-1" + nnbsp + "234,50" + nbsp + "€";
        QTest::newRow("rounds up") << 10.006 << "10,01" + nbsp + "€";
        // Rounding comes before grouping: 9.999 becomes 10,00, and in the next row 999999.995
        // gains a digit and with it a second group separator.
        QTest::newRow("carry into the units") << 9.999 << "10,00" + nbsp + "€";
        QTest::newRow("carry into a new group") << 999999.995 << "1" + nnbsp + "000" + nnbsp + "000,00" + nbsp + "€";
        // Ties go to the even cent, on the amount as written.
        QTest::newRow("tie to even, down") << 0.125 << "0,12" + nbsp + "€";
        // 0.135 lies halfway between 13 and 14 cents and goes to the even 14, just as 0.125 goes
        // down to 12.
        QTest::newRow("tie to even, up") << 0.135 << "0,14" + nbsp + "€";
        // The double nearest to 2.675 is slightly below it, so rounding the binary value would
        // give 2,67. Taken as the decimal 2.675 it is a tie, and the even cent is 68.
        QTest::newRow("tie as written") << 2.675 << "2,68" + nbsp + "€";
        // The sign is decided after rounding: -0.001 rounds to zero cents and must not print as
        // "-0,00".
        QTest::newRow("rounding to zero keeps no sign") << -0.001 << "0,00" + nbsp + "€";
        QTest::newRow("negative zero") << -0.0 << "0,00" + nbsp + "€";
        QTest::newRow("large") << 1e15 << "1" + nnbsp + "000" + nnbsp + "000" + nnbsp + "000" + nnbsp + "000" + nnbsp + "000,00" + nbsp + "€";
    }

    void euro()
    {
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QCOMPARE(FrenchFormat::euro(amount), expected);
    }

    void dates_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("medium");
        QTest::addColumn<QString>("longForm");
        QTest::addColumn<QString>("numeric");
        QTest::addColumn<QString>("monthYear");
        // March has no shorter form, so the medium and long texts are the same. The numeric form
        // pads day and month to two digits, while the text forms leave the day unpadded.
        QTest::newRow("5 March 2025") << QDate(2025, 3, 5) << "5 mars 2025" << "5 mars 2025" << "05/03/2025" << "mars 2025";
        QTest::newRow("15 December 2026") << QDate(2026, 12, 15) << "15 déc. 2026" << "15 décembre 2026" << "15/12/2026" << "décembre 2026";
        QTest::newRow("1 January") << QDate(2024, 1, 1) << "1 janv. 2024" << "1 janvier 2024" << "01/01/2024" << "janvier 2024";
        // The abbreviations differ in length and don't always end at the third letter, as "févr.",
        // "juil." and "sept." show; "août" stays whole, without a full stop.
        QTest::newRow("February") << QDate(2024, 2, 29) << "29 févr. 2024" << "29 février 2024" << "29/02/2024" << "février 2024";
        QTest::newRow("July") << QDate(2024, 7, 14) << "14 juil. 2024" << "14 juillet 2024" << "14/07/2024" << "juillet 2024";
        QTest::newRow("August") << QDate(2024, 8, 15) << "15 août 2024" << "15 août 2024" << "15/08/2024" << "août 2024";
        QTest::newRow("September") << QDate(2024, 9, 30) << "30 sept. 2024" << "30 septembre 2024" << "30/09/2024" << "septembre 2024";
    }

    void dates()
    {
        QFETCH(QDate, date);
        QFETCH(QString, medium);
        QCOMPARE(FrenchFormat::mediumDate(date), medium);
        QFETCH(QString, longForm);
        QFETCH(QString, numeric);
        QFETCH(QString, monthYear);
        QCOMPARE(FrenchFormat::longDate(date), longForm);
        QCOMPARE(FrenchFormat::dayMonthYear(date), numeric);
        QCOMPARE(FrenchFormat::monthYear(date), monthYear);
    }

    void timesUseTheLocalTimeZoneOn24Hours()
    {
        // The 42 seconds are there to show that the time is cut to the minute, not rounded up to
        // 14:08.
        const QDateTime afternoon(QDate(2025, 3, 5), QTime(14, 7, 42), Qt::LocalTime);
        QCOMPARE(FrenchFormat::shortTime(afternoon), QStringLiteral("14:07"));
        QCOMPARE(FrenchFormat::syncTimestamp(afternoon), QStringLiteral("05/03/2025 à 14:07"));
        const QDateTime morning(QDate(2025, 3, 5), QTime(9, 5), Qt::LocalTime);
        // The hour keeps its leading zero.
        QCOMPARE(FrenchFormat::shortTime(morning), QStringLiteral("09:05"));
        // A stored UTC instant is shown in local time.
        const QDateTime utc = afternoon.toUTC();
        // The same instant expressed in UTC must give the same text, whatever zone the machine is
        // in.
        QCOMPARE(FrenchFormat::syncTimestamp(utc), QStringLiteral("05/03/2025 à 14:07"));
        QCOMPARE(FrenchFormat::mediumDate(utc), QStringLiteral("5 mars 2025"));
    }

    void invalidDatesGiveNoText()
    {
        // Invalid input gives an empty string instead of a placeholder or a partial text such as a
        // lone "à".
        QCOMPARE(FrenchFormat::mediumDate(QDate()), QString());
        QCOMPARE(FrenchFormat::syncTimestamp(QDateTime()), QString());
        QCOMPARE(FrenchFormat::shortTime(QDateTime()), QString());
    }

    void monthSymbols()
    {
        const QStringList names = FrenchFormat::monthSymbols();
        QCOMPARE(names.size(), 12);
        QCOMPARE(names.first(), QStringLiteral("janvier"));
        QCOMPARE(names.at(1), QStringLiteral("février"));
        // The list counts from zero, so August, month 8, is at index 7.
        QCOMPARE(names.at(7), QStringLiteral("août"));
        QCOMPARE(names.last(), QStringLiteral("décembre"));
    }
};

QTEST_GUILESS_MAIN(TestFrenchFormat)
#include "tst_french_format.moc"
