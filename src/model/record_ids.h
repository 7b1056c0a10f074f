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

inline QString idText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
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
