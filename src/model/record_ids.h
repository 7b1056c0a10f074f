#pragma once

// Record identifiers as the screens exchange them: upper-case text without
// braces; lists of them; text read back as identifiers.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <optional>

// Written straight from the fields: called per row on every refresh, where
// toString() followed by toUpper() cost two allocations and a second pass.
inline void appendIdText(QString &text, const QUuid &id)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    const qsizetype start = text.size();
    text.resize(start + 36);
    char16_t *out = reinterpret_cast<char16_t *>(text.data()) + start;
    const auto put = [&out](quint64 value, int count) {
        for (int shift = (count - 1) * 4; shift >= 0; shift -= 4)
            *out++ = digits[(value >> shift) & 0xF];
    };
    put(id.data1, 8);
    *out++ = u'-';
    put(id.data2, 4);
    *out++ = u'-';
    put(id.data3, 4);
    *out++ = u'-';
    put(id.data4[0], 2);
    put(id.data4[1], 2);
    *out++ = u'-';
    for (int i = 2; i < 8; ++i)
        put(id.data4[i], 2);
}

inline QString idText(const QUuid &id)
{
    QString text;
    text.reserve(36);
    appendIdText(text, id);
    return text;
}

// The identifier after a prefix, in one allocation.
inline QString idText(QStringView prefix, const QUuid &id)
{
    QString text;
    text.reserve(prefix.size() + 36);
    text.append(prefix);
    appendIdText(text, id);
    return text;
}

inline QStringList idTexts(const QList<QUuid> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (const QUuid &id : ids)
        texts.append(idText(id));
    return texts;
}

// Sorted, so that equal sets give equal lists.
inline QStringList idTexts(const QSet<QUuid> &ids)
{
    QList<QUuid> sorted(ids.cbegin(), ids.cend());
    std::sort(sorted.begin(), sorted.end());
    return idTexts(sorted);
}

// Texts that are no identifier are left out.
inline QSet<QUuid> idSet(const QStringList &texts)
{
    QSet<QUuid> ids;
    for (const QString &text : texts) {
        const QUuid id = QUuid::fromString(text);
        if (!id.isNull())
            ids.insert(id);
    }
    return ids;
}

// Nothing for a text that is no identifier.
inline std::optional<QUuid> uuidOf(const QString &text)
{
    const QUuid id = QUuid::fromString(text);
    return id.isNull() ? std::nullopt : std::optional<QUuid>(id);
}
