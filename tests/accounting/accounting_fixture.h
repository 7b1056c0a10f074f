#pragma once

// Small records for the accounting tests: identifiers from names, instants
// from local days (Paris time), invoices whose net total is one service line.

#include "accounting/accounting_data.h"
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

} // namespace Fixture
