#pragma once

// Small records for the accounting tests: identifiers from names, instants
// from local days (Paris time), invoices whose net total is one service line.

#include "accounting/accounting_data.h"
#include "model/recurring_records.h"
#include "subscriptions/local_time.h"

#include <QUuid>

namespace Fixture {

using LocalTime::at;

inline QUuid id(const char *name)
{
    static const QUuid space = QUuid::fromString(QStringLiteral("2b7e1c4a-9d3f-4e21-8a6b-0c5d7f9e1a23"));
    return QUuid::createUuidV5(space, QByteArray(name));
}

inline TagItem status(const char *key, const QString &name)
{
    return TagItem{id(key), name, TagColorOption::green};
}

inline CommercialDocumentLine service(double price, double tva = 0, const QString &title = QStringLiteral("Prestation"))
{
    CommercialDocumentLine line;
    line.id = QUuid::createUuid();
    line.kind = CommercialDocumentLineKind::service;
    line.title = title;
    line.priceTTC = price;
    line.tvaRate = tva;
    return line;
}

inline CommercialDocumentLine otherLine(CommercialDocumentLineKind kind, double amount, const QString &title)
{
    CommercialDocumentLine line;
    line.id = QUuid::createUuid();
    line.kind = kind;
    line.title = title;
    line.priceTTC = amount;
    return line;
}

inline CommercialDocumentItem invoice(const char *key, const char *statusKey, const QDateTime &issue, double net)
{
    CommercialDocumentItem d;
    d.id = id(key);
    d.kind = CommercialDocumentKind::invoice;
    d.number = QString::fromLatin1(key);
    if (statusKey)
        d.statusID = id(statusKey);
    d.issueDate = issue;
    d.lines = {service(net)};
    return d;
}

inline Encaissement payment(const char *key, double amount, const QDateTime &date,
                            const QString &method = QStringLiteral("Virement bancaire"))
{
    Encaissement p;
    p.id = id(key);
    p.amount = amount;
    p.date = date;
    p.paymentMethod = method;
    p.createdAt = date;
    return p;
}

inline ClientItem business(const char *key, const QString &company)
{
    ClientItem c;
    c.id = id(key);
    c.kind = ClientKind::professionnel;
    c.company = company;
    return c;
}

inline ClientItem person(const char *key, const QString &first, const QString &last)
{
    ClientItem c;
    c.id = id(key);
    c.kind = ClientKind::particulier;
    c.firstName = first;
    c.lastName = last;
    return c;
}

// Invoice statuses of the tests: "paid" is named " Payé " (spaces around and a
// capital), "draft" "Brouillon", "sent" "Envoyée".
inline AccountingData baseData()
{
    AccountingData data;
    data.lists.invoiceStatuses = {status("paid", QStringLiteral(" Payé ")), status("draft", QStringLiteral("Brouillon")),
                                  status("sent", QStringLiteral("Envoyée"))};
    data.lists.quoteStatuses = {status("q-paid", QStringLiteral("Payé"))};
    return data;
}

// A subscription named and identified by its key.
inline RecurringPurchase recurring(const char *key, RecurringFrequency frequency, double amount,
                                   const QDateTime &start, std::optional<qint64> debitDay)
{
    RecurringPurchase s;
    s.id = id(key);
    s.name = QString::fromLatin1(key);
    s.frequency = frequency;
    s.amount = amount;
    s.startDate = start;
    s.debitDay = debitDay;
    return s;
}

// Subscriptions over several years with what moves their payments: debit
// days at the month's end and changed on the way, pauses (closed and open),
// exceptional dates (one in another month), end dates, a start in a summer
// time change, a free one. "Now" for them: 15 June 2026 at noon.
inline QList<RecurringPurchase> variedSubscriptions()
{
    const auto make = recurring;
    RecurringPurchase monthEnd = make("month-end", RecurringFrequency::monthly, 12, at(2019, 1, 31, 9), 31);
    monthEnd.debitDayHistory = {DebitDayEntry{at(2022, 5, 3), 15}, DebitDayEntry{at(2023, 8, 1), 30}};
    RecurringPurchase paused = make("paused", RecurringFrequency::monthly, 8, at(2020, 3, 15, 10), 5);
    paused.pausePeriods = {RecurringPausePeriod{id("p1"), at(2021, 11, 20), at(2022, 2, 10)},
                           RecurringPausePeriod{id("p2"), at(2025, 12, 3, 16), std::nullopt}};
    RecurringPurchase moved = make("moved", RecurringFrequency::quarterly, 30, at(2019, 11, 30, 8), std::nullopt);
    moved.exceptionalDates = {ExceptionalPaymentDate{id("e1"), at(2023, 2, 1), at(2023, 3, 2, 11)},
                              ExceptionalPaymentDate{id("e2"), at(2025, 11, 1), at(2025, 11, 12)}};
    RecurringPurchase ended = make("ended", RecurringFrequency::monthly, 20, at(2021, 6, 10, 9), 10);
    ended.endDate = at(2024, 9, 10);
    ended.isActive = false;
    RecurringPurchase yearly = make("yearly", RecurringFrequency::yearly, 99, at(2020, 2, 29, 8), 29);
    RecurringPurchase skipped = make("skipped-hour", RecurringFrequency::yearly, 5, at(2019, 3, 31, 2, 30), std::nullopt);
    RecurringPurchase free = make("free", RecurringFrequency::monthly, 0, at(2019, 1, 1), 1);
    return {monthEnd, paused, moved, ended, yearly, skipped, free};
}

} // namespace Fixture
