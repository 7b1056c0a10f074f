#pragma once

#include <QStringList>

class QDate;
class QDateTime;
class QTime;

// Dates and amounts written the French way, whatever the system's language and
// region. Date-times are shown in the system's time zone.
namespace FrenchFormat {

// "5 mars 2025", "15 déc. 2026"
QString mediumDate(const QDate &date);
QString mediumDate(const QDateTime &dateTime);
// "14:07"
QString shortTime(const QTime &time);
QString shortTime(const QDateTime &dateTime);
// "5 mars 2025", "15 décembre 2026"
QString longDate(const QDate &date);
QString longDate(const QDateTime &dateTime);
// "05/03/2025"
QString dayMonthYear(const QDate &date);
QString dayMonthYear(const QDateTime &dateTime);
// "mars 2025" (lower case; callers capitalise)
QString monthYear(const QDate &date);
QString monthYear(const QDateTime &dateTime);
// "05/03/2025 à 14:07"
QString syncTimestamp(const QDateTime &dateTime);

// "janvier" … "décembre", in calendar order.
const QStringList &monthSymbols();
// "janv." … "déc.", in calendar order.
const QStringList &shortMonthSymbols();

// "1 234,50 €": two decimals (ties to even), a narrow no-break space between
// groups of three digits, a decimal comma, a no-break space before the sign.
QString euro(double amount);

// The separators of amounts, for callers that build their own texts.
inline constexpr char16_t groupSeparator = u'\u202F';
inline constexpr char16_t currencySpace = u'\u00A0';

} // namespace FrenchFormat
