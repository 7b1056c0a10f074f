#pragma once

// Look-ups that one evaluation of a list builds once: the first record of a
// list with a given identifier, tag names by identifier.

#include "model/tag_client_records.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <initializer_list>

namespace ListLookups {

// Position of the first record carrying each identifier (a later duplicate
// never replaces it, as a walk from the start would find the first).
template<class T>
QHash<QUuid, qsizetype> firstPositions(const QList<T> &records)
{
    QHash<QUuid, qsizetype> positions;
    positions.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QUuid &id = records.at(i).id;
        if (!positions.contains(id))
            positions.insert(id, i);
    }
    return positions;
}

// Tag names by identifier over the lists in order; for an identifier present
// twice, the first tag met gives the name.
inline QHash<QUuid, QString> tagNames(std::initializer_list<const QList<TagItem> *> lists)
{
    QHash<QUuid, QString> names;
    for (const QList<TagItem> *list : lists) {
        for (const TagItem &tag : *list) {
            if (!names.contains(tag.id))
                names.insert(tag.id, tag.name);
        }
    }
    return names;
}

template<class T>
const T *findAt(const QList<T> &records, const QHash<QUuid, qsizetype> &positions, const QUuid &id)
{
    const auto it = positions.constFind(id);
    return it == positions.cend() ? nullptr : &records.at(it.value());
}

} // namespace ListLookups
