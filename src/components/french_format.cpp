/*
 * Builds French date, time and euro texts from fixed month names and explicit separators, without
 * consulting a locale. The date-time overloads convert to local time and hand over to the date or
 * time versions, and invalid input gives an empty text. Amounts are rounded on their decimal
 * digits rather than in binary, then grouped and signed.
 */
#include "french_format.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <cmath>

namespace FrenchFormat {

const QStringList &monthSymbols()
{
    static const QStringList names = {
        QStringLiteral("janvier"), QStringLiteral("février"), QStringLiteral("mars"),
        QStringLiteral("avril"), QStringLiteral("mai"), QStringLiteral("juin"),
        QStringLiteral("juillet"), QStringLiteral("août"), QStringLiteral("septembre"),
        QStringLiteral("octobre"), QStringLiteral("novembre"), QStringLiteral("décembre")};
    return names;
}

const QStringList &shortMonthSymbols()
{
    static const QStringList names = {
        QStringLiteral("janv."), QStringLiteral("févr."), QStringLiteral("mars"),
        QStringLiteral("avr."), QStringLiteral("mai"), QStringLiteral("juin"),
        QStringLiteral("juil."), QStringLiteral("août"), QStringLiteral("sept."),
        QStringLiteral("oct."), QStringLiteral("nov."), QStringLiteral("déc.")};
    return names;
}

namespace {

// Conversion comes before the date is taken because it can change the day: 23:30 UTC on 4 March is
// already 5 March at UTC+1. An invalid input becomes a null date, which the date overloads turn
// into an empty text.
QDate localDate(const QDateTime &dateTime)
{
    return dateTime.isValid() ? dateTime.toLocalTime().date() : QDate();
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString dayMonthNameYear(const QDate &date, const QStringList &months)
{
    // An invalid date has month 0, which would make the list index -1 below.
    if (!date.isValid())
        return QString();
    // The year is not padded here, unlike in dayMonthYear: year 987 stays "987".
    return QStringLiteral("%1 %2 %3").arg(date.day()).arg(months.at(date.month() - 1)).arg(date.year());
}

// Rounds a text of decimal digits ("1234.565") to two decimals, ties to even;
// returns the integer and fraction digits.
void roundToCents(const QString &plain, QString *integerDigits, QString *centDigits)
{
    const qsizetype dot = plain.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? plain : plain.left(dot);
    QString fraction = dot < 0 ? QString() : plain.mid(dot + 1);
    // Pads without cutting: "5" becomes "50" and a missing fraction "00", so kept always ends in
    // two cent digits.
    fraction = fraction.leftJustified(2, QLatin1Char('0'), false);
    QString kept = whole + fraction.left(2);
    const QString dropped = fraction.mid(2);
    bool up = false;
    if (!dropped.isEmpty()) {
        const int first = dropped.at(0).digitValue();
        bool restNonZero = false;
        for (qsizetype i = 1; i < dropped.size(); ++i)
            restNonZero = restNonZero || dropped.at(i) != QLatin1Char('0');
        // "1234.565" keeps 123456 and drops "5": a tie after an even 6, so it stays 1234.56.
        // "2.675" keeps 267, whose 7 is odd, and becomes 2.68. "0.0051" is past the half and goes
        // up to 0.01.
        if (first > 5 || (first == 5 && restNonZero))
            up = true;
        else if (first == 5)
            up = kept.back().digitValue() % 2 == 1; // exactly half: to even
    }
    if (up) {
        qsizetype i = kept.size() - 1;
        // Carries through trailing nines: "9.995" keeps 999, which turns to 000 and gains a
        // leading 1, giving 10 and 00.
        while (i >= 0 && kept.at(i) == QLatin1Char('9')) {
            kept[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0)
            kept.prepend(QLatin1Char('1'));
        else
            kept[i] = QChar(u'0' + char16_t(kept.at(i).digitValue() + 1));
    }
    *integerDigits = kept.left(kept.size() - 2);
    *centDigits = kept.right(2);
    // One digit is left, so amounts below one euro still show a zero before the comma.
    while (integerDigits->size() > 1 && integerDigits->startsWith(QLatin1Char('0')))
        integerDigits->remove(0, 1);
    if (integerDigits->isEmpty())
        *integerDigits = QStringLiteral("0");
}

} // namespace

QString mediumDate(const QDate &date)
{
    return dayMonthNameYear(date, shortMonthSymbols());
}

QString mediumDate(const QDateTime &dateTime)
{
    return mediumDate(localDate(dateTime));
}

QString shortTime(const QTime &time)
{
    // Seconds are cut, not rounded: 14:07:59 gives "14:07".
    return time.isValid() ? twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute()) : QString();
}

QString shortTime(const QDateTime &dateTime)
{
    return dateTime.isValid() ? shortTime(dateTime.toLocalTime().time()) : QString();
}

QString longDate(const QDate &date)
{
    return dayMonthNameYear(date, monthSymbols());
}

QString longDate(const QDateTime &dateTime)
{
    return longDate(localDate(dateTime));
}

QString dayMonthYear(const QDate &date)
{
    if (!date.isValid())
        return QString();
    // The year is padded to four digits, so 987 gives "0987".
    return twoDigits(date.day()) + QLatin1Char('/') + twoDigits(date.month()) + QLatin1Char('/')
        + QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
}

QString dayMonthYear(const QDateTime &dateTime)
{
    return dayMonthYear(localDate(dateTime));
}

QString monthYear(const QDate &date)
{
    if (!date.isValid())
        return QString();
    return monthSymbols().at(date.month() - 1) + QLatin1Char(' ')
        + QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
}

QString monthYear(const QDateTime &dateTime)
{
    return monthYear(localDate(dateTime));
}

QString syncTimestamp(const QDateTime &dateTime)
{
    // Without this check an invalid input would give " à " alone, since both halves would be
    // empty.
    if (!dateTime.isValid())
        return QString();
    return dayMonthYear(dateTime) + QStringLiteral(" à ") + shortTime(dateTime);
}

QString euro(double amount)
{
    const QString suffix = QString(QChar(currencySpace)) + QStringLiteral("€");
    // NaN and infinity are handled first because their texts hold no digits for roundToCents to
    // work on.
    if (std::isnan(amount))
        return QStringLiteral("NaN") + suffix;
    if (std::isinf(amount))
        return (amount < 0 ? QStringLiteral("-∞") : QStringLiteral("∞")) + suffix;

    // The shortest text that reads back as the same double is what gets rounded,
    // so 2.675 is taken as written and not as 2.67499999…
    const QString plain = QString::number(std::fabs(amount), 'f', QLocale::FloatingPointShortest);
    QString integerDigits;
    QString cents;
    roundToCents(plain, &integerDigits, &cents);

    QString grouped;
    const qsizetype n = integerDigits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes in wherever a multiple of three digits remains: with "1234567", before
        // the 2 and the 5. The test on i prevents one at the very start of "123".
        if (i > 0 && (n - i) % 3 == 0)
            grouped += QChar(groupSeparator);
        grouped += integerDigits.at(i);
    }
    // An amount that rounds to zero carries no sign.
    const bool negative = amount < 0 && (integerDigits != QLatin1String("0") || cents != QLatin1String("00"));
    return (negative ? QStringLiteral("-") : QString()) + grouped + QLatin1Char(',') + cents + suffix;
}

} // namespace FrenchFormat
