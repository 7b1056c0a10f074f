#pragma once

// JSON written in tests with single quotes (turned into double quotes) and $N
// for the identifier N: J("{'id': '$1'}").

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUuid>

namespace TestJson {

inline QString idText(int n)
{
    return QStringLiteral("0000000%1-0000-4000-8000-00000000000%1").arg(n);
}

inline QUuid id(int n)
{
    return QUuid::fromString(idText(n));
}

inline QByteArray J(const char *text)
{
    QByteArray json(text);
    json.replace('\'', '"');
    for (int n = 9; n >= 0; --n)
        json.replace(QByteArray("$") + QByteArray::number(n), idText(n).toLatin1());
    return json;
}

// The member names of a JSON object, sorted.
inline QStringList keysOf(const QByteArray &json)
{
    QStringList keys = QJsonDocument::fromJson(json).object().keys();
    keys.sort();
    return keys;
}

inline QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace TestJson
