/*
 * Builds the inputs the calendar tests share: a process-wide local zone, instants, document lines,
 * an in-memory session and ready-made calendar entries. Identifiers made from fixed numbers tie
 * the session's statuses to the constants that tests refer to, while lines and entries get a fresh
 * random id on each call. A test that depends on local time needs useParis() to run first; the
 * helpers that name the zone explicitly do not.
 */
#pragma once

// The calendar's tests run in Paris, a zone with daylight saving time, with a
// session built record by record and a fixed "now".

#include "calendar/calendar_entries.h"
#include "model/app_database.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <QtTest>

#include <ctime>

namespace CalendarFixture {

inline void useParis()
{
    qputenv("TZ", "Europe/Paris");
    // Makes the C library reread TZ; the two checks below then prove that winter (+1 h) and summer
    // (+2 h) offsets both apply.
    tzset();
    QCOMPARE(QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::LocalTime).offsetFromUtc(), 3600);
    QCOMPARE(QDateTime(QDate(2026, 7, 15), QTime(12, 0), Qt::LocalTime).offsetFromUtc(), 7200);
}

inline CalendarClock paris()
{
    return CalendarClock(QTimeZone(QByteArrayLiteral("Europe/Paris")));
}

// An instant at that Paris day and time, held in UTC as records hold dates.
inline QDateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    // For example, 2026-06-15 12:00 in Paris becomes 10:00 UTC, and the same hour in January
    // becomes 11:00 UTC.
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone(QByteArrayLiteral("Europe/Paris"))).toUTC();
}

inline QUuid numbered(int n)
{
    // Only the first field varies, so equal numbers give equal ids: 901 (0x385) is always
    // 00000385-1234-4000-8000-000000000007.
    return QUuid(uint(n), 0x1234, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 7);
}

inline CommercialDocumentLine serviceLine(double price)
{
    CommercialDocumentLine line;
    line.id = QUuid::createUuid();
    line.priceTTC = price;
    return line;
}

inline CommercialDocumentLine depositLine(double amount)
{
    CommercialDocumentLine line;
    line.id = QUuid::createUuid();
    line.kind = CommercialDocumentLineKind::deposit;
    // The amount is stored with the sign it was given; only the kind marks the line as a deposit.
    line.priceTTC = amount;
    return line;
}

// A session with the statuses the document rules read.
inline AppDatabase session()
{
    AppDatabase db;
    // The second label keeps its surrounding spaces, so it equals "Payé" only once trimmed.
    db.invoiceStatuses = {TagItem{numbered(901), QStringLiteral("Envoyée"), TagColorOption::blue},
                          TagItem{numbered(902), QStringLiteral("  Payé "), TagColorOption::green},
                          TagItem{numbered(903), QStringLiteral("Annulé"), TagColorOption::gray}};
    db.quoteStatuses = {TagItem{numbered(911), QStringLiteral("Envoyé"), TagColorOption::blue},
                        TagItem{numbered(912), QStringLiteral("Accepté"), TagColorOption::green},
                        TagItem{numbered(913), QStringLiteral("Brouillon"), TagColorOption::gray}};
    db.recurringPurchases = QList<RecurringPurchase>();
    db.urssafDeclarations = QList<URSSAFDeclaration>();
    db.customCalendarEvents = QList<CustomCalendarEvent>();
    db.customCalendarTags = QList<CustomCalendarTag>();
    return db;
}

// These numbers must stay in step with those in session(), or documents would point to statuses it
// does not hold.
inline const QUuid sentInvoice = numbered(901);
inline const QUuid paidInvoice = numbered(902);
inline const QUuid cancelledInvoice = numbered(903);
inline const QUuid sentQuote = numbered(911);
inline const QUuid acceptedQuote = numbered(912);
inline const QUuid draftQuote = numbered(913);

// Entries as the build makes them, for the copy into the desktop's calendar.
inline CalendarEventItem categoryEntry(CalendarEventCategory category, const QDateTime &date, const QString &title)
{
    CalendarEventItem entry;
    entry.setId(QUuid::createUuid());
    entry.setCategory(category);
    entry.setDate(date);
    entry.setTitle(title);
    // Set whatever the category; a caller needing another key replaces it afterwards, as the
    // workshop entry does with "projects".
    entry.setLinkedMenuKey(QStringLiteral("documents"));
    return entry;
}

inline CalendarEventItem personalEntry(const CustomCalendarEvent &event, const QDateTime &date)
{
    CalendarEventItem entry;
    entry.setId(QUuid::createUuid());
    entry.setCategory(CalendarEventCategory::projectEvent);
    entry.setDate(date);
    entry.setTitle(event.title);
    entry.setLinkedMenuKey(QStringLiteral("custom"));
    // Occurrences of one event have different entry ids but share this one. Recurrence and alert
    // are not carried over, so the copy's input also lists the event itself.
    entry.setCustomEventID(event.id);
    entry.setLocation(event.location);
    entry.setIsAllDay(event.isAllDay);
    return entry;
}

} // namespace CalendarFixture
