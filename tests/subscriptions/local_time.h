#pragma once

// Tests of dates run in a time zone with daylight saving time, so that local
// days and UTC instants differ.

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QtTest>

#include <ctime>

namespace LocalTime {

inline void useParis()
{
    qputenv("TZ", "Europe/Paris");
    tzset();
    QCOMPARE(QDateTime(QDate(2025, 1, 15), QTime(12, 0), Qt::LocalTime).offsetFromUtc(), 3600);
    QCOMPARE(QDateTime(QDate(2025, 7, 15), QTime(12, 0), Qt::LocalTime).offsetFromUtc(), 7200);
}

// An instant at that local day and time, held in UTC as records hold dates.
inline QDateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime).toUTC();
}

} // namespace LocalTime
