#pragma once

// How many records carry each tag (or sit in each status), by identifier: what
// a tag dropdown shows beside each entry. Typed, so that QML can only pass it
// on or ask count(); a misspelt member fails loudly.

#include <QHash>
#include <QList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

class ItemCountsValue
{
    Q_GADGET
    QML_VALUE_TYPE(itemCounts)

public:
    // The count of an identifier (any case, with or without braces); 0 for none.
    Q_INVOKABLE int count(const QString &id) const { return m_counts.value(QUuid::fromString(id)); }
    bool isEmpty() const { return m_counts.isEmpty(); }
    void add(const QUuid &id, int n = 1) { m_counts[id] += n; }
    // Every identifier is known, with 0 until added.
    void know(const QUuid &id) { m_counts.insert(id, m_counts.value(id)); }
    bool knows(const QUuid &id) const { return m_counts.contains(id); }

    // How many of `records` carry each tag.
    template<typename Record>
    static ItemCountsValue ofTags(const QList<Record> &records)
    {
        ItemCountsValue counts;
        for (const Record &record : records) {
            for (const QUuid &id : record.tagIDs)
                counts.add(id);
        }
        return counts;
    }

    bool operator==(const ItemCountsValue &other) const { return m_counts == other.m_counts; }

private:
    QHash<QUuid, int> m_counts;
};
