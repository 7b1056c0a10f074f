/*
 * Converts between the fixed 20-character UTC text and seconds since 1970, using integer
 * arithmetic alone. Parsing checks layout, then digits, then ranges, before it counts days;
 * formatting splits the seconds into day and time of day and turns the day count back into a date.
 * Both day conversions count years from March, so a leap day falls at the end of its year. No
 * state is shared, and a failed call leaves its output untouched.
 */
#include "model/date_text.h"

namespace DateText {

namespace {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
qint64 daysFromCivil(qint64 y, int m, int d)
{
    y -= m <= 2;
    // Rounds down for negative years too: January 0000 counts as year -1, which belongs to era -1,
    // not 0.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(qint64 z, qint64 *year, int *month, int *day)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    // Takes out the leap days before dividing: the last day of an era, 146096, gives 145999 / 365
    // = 399, where a plain division would give 400.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    *day = int(doy - (153 * mp + 2) / 5 + 1);
    *month = int(mp < 10 ? mp + 3 : mp - 9);
    *year = yoe + era * 400 + (*month <= 2);
}

bool digits(std::string_view text, size_t at, size_t count, int *value)
{
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    *value = v;
    return true;
}

void put(char *out, int value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

} // namespace

bool parse(std::string_view text, qint64 *secondsSinceEpoch)
{
    // The length test must come first, since the indexing here and in digits() relies on it.
    if (text.size() != size_t(length) || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':'
        || text[16] != ':' || text[19] != 'Z')
        return false;
    int year, month, day, hour, minute, second;
    if (!digits(text, 0, 4, &year) || !digits(text, 5, 2, &month) || !digits(text, 8, 2, &day)
        || !digits(text, 11, 2, &hour) || !digits(text, 14, 2, &minute) || !digits(text, 17, 2, &second))
        return false;
    if (month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59 || day < 1)
        return false;
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    // Needs the month already checked, as it indexes the table.
    if (day > monthDays[month - 1] + (month == 2 && leap ? 1 : 0))
        return false;
    *secondsSinceEpoch = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return true;
}

bool format(qint64 secondsSinceEpoch, char *out)
{
    qint64 days = secondsSinceEpoch / 86400;
    qint64 rest = secondsSinceEpoch % 86400;
    // Division truncates toward zero, so -1 becomes day -1, second 86399: 1969-12-31T23:59:59Z.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    qint64 year;
    int month, day;
    civilFromDays(days, &year, &month, &day);
    // put() keeps only the low digits, so a longer year would be cut silently.
    if (year < 0 || year > 9999)
        return false;
    put(out, int(year), 4);
    out[4] = '-';
    put(out + 5, month, 2);
    out[7] = '-';
    put(out + 8, day, 2);
    out[10] = 'T';
    put(out + 11, int(rest / 3600), 2);
    out[13] = ':';
    put(out + 14, int(rest / 60 % 60), 2);
    out[16] = ':';
    put(out + 17, int(rest % 60), 2);
    out[19] = 'Z';
    return true;
}

} // namespace DateText
