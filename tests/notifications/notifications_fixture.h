/*
 * Supplies a fixed clock reading and builders for the invoices and quotes given to the tests;
 * numbered() makes the record's id from a small number, and id() makes the matching text from the
 * same number.
 */
#pragma once

// The notifications' tests run in Paris with a fixed "now" (Tuesday 10 March
// 2026, 10:00) and sessions built record by record.

#include "../calendar/calendar_fixture.h"
#include "model/app_database.h"
#include "model/record_ids.h"

namespace NotificationsFixture {

using CalendarFixture::at;
using CalendarFixture::numbered;

inline QDateTime now()
{
    return at(2026, 3, 10, 10);
}

// The number of days is stored as given and no due date is worked out here. Passing std::nullopt
// leaves the invoice without a status.
inline CommercialDocumentItem invoice(int n, const QString &number, const QDateTime &issued, qint64 dueDays,
                                      std::optional<QUuid> status = CalendarFixture::sentInvoice)
{
    CommercialDocumentItem document;
    document.id = numbered(n);
    document.kind = CommercialDocumentKind::invoice;
    document.number = number;
    document.issueDate = issued;
    document.dueDays = dueDays;
    document.statusID = status;
    return document;
}

// The issue date is fixed, so quotes differ by number, validity and status only.
inline CommercialDocumentItem quote(int n, const QString &number, std::optional<QDateTime> validity,
                                    std::optional<QUuid> status = CalendarFixture::sentQuote)
{
    CommercialDocumentItem document;
    document.id = numbered(n);
    document.kind = CommercialDocumentKind::quote;
    document.number = number;
    document.issueDate = at(2026, 2, 1);
    document.validityDate = validity;
    document.statusID = status;
    return document;
}

// The prefix is joined directly to the id text, so any separator has to be part of it.
inline QString id(const char *prefix, int n)
{
    return QString::fromLatin1(prefix) + idText(numbered(n));
}

} // namespace NotificationsFixture
