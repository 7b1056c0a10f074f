#pragma once

// Small records for the list tests: identifiers made from names, dates made
// from local calendar days.

#include "lists/list_data.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QUuid>

namespace Fixture {

// The same identifier for the same name, in every test.
inline QUuid id(const char *name)
{
    static const QUuid space = QUuid::fromString(QStringLiteral("6f1d4c2e-0a6b-4f6e-9b59-2c3f1a7d8e90"));
    return QUuid::createUuidV5(space, QByteArray(name));
}

// An instant on that local day, at the time given (noon by default).
inline QDateTime at(QDate day, QTime time = QTime(12, 0))
{
    return QDateTime(day, time, Qt::LocalTime).toUTC();
}

inline TagItem tag(const char *key, const QString &name, TagColorOption color = TagColorOption::blue)
{
    return TagItem{id(key), name, color};
}

inline ProjectItem project(const char *key, const QString &title)
{
    ProjectItem p;
    p.id = id(key);
    p.title = title;
    p.status = QStringLiteral("En cours");
    p.type = QStringLiteral("Client");
    return p;
}

inline ClientItem person(const char *key, const QString &firstName, const QString &lastName)
{
    ClientItem c;
    c.id = id(key);
    c.kind = ClientKind::particulier;
    c.firstName = firstName;
    c.lastName = lastName;
    return c;
}

inline ClientItem business(const char *key, const QString &company)
{
    ClientItem c;
    c.id = id(key);
    c.kind = ClientKind::professionnel;
    c.company = company;
    return c;
}

inline ServiceItem service(const char *key, const QString &title)
{
    ServiceItem s;
    s.id = id(key);
    s.title = title;
    return s;
}

inline CommercialDocumentItem document(const char *key, CommercialDocumentKind kind, const QString &number,
                                       QDate issued)
{
    CommercialDocumentItem d;
    d.id = id(key);
    d.kind = kind;
    d.number = number;
    d.issueDate = at(issued);
    return d;
}

inline StockItem stockItem(const char *key, const QString &title, std::optional<qint64> quantity = std::nullopt)
{
    StockItem s;
    s.id = id(key);
    s.title = title;
    s.quantity = quantity;
    return s;
}

// Titles of records, in order.
template<class T>
QStringList titles(const QList<T> &records)
{
    QStringList out;
    for (const T &record : records)
        out.append(record.title);
    return out;
}

} // namespace Fixture
