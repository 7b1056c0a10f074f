#pragma once

#include <QDate>
#include <QDateTime>

// A moment moved to the day picked in a calendar, its local time of day kept;
// an impossible day leaves it as it was. Stored in UTC.
inline QDateTime withDay(const QDateTime &base, int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return base;
    QDateTime local = base.isValid() ? base.toLocalTime() : QDateTime::currentDateTime();
    local.setDate(date);
    return local.toUTC();
}
