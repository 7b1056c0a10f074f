#pragma once

// One list computed by the list data, as a model the screens bind to. Its rows
// are positions in the record list of one snapshot of the store's lists; each
// role reads a value of the record at that position. A new result replaces
// the rows by removing and inserting only the rows that differ (same records
// by identifier at both ends stay), so that views keep their place.

#include "lists/list_data.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <functional>

class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the lists of the main view.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using Value = std::function<QVariant(const ListData &data, qsizetype position)>;
    struct Role
    {
        QByteArray name;
        Value value;
    };
    // Every model has the roles "recordID" (upper-case identifier text) and
    // "sourceIndex" (position in the store's list) besides its own.
    RecordListModel(std::function<QUuid(const ListData &, qsizetype)> idOf, QList<Role> roles,
                    QObject *parent = nullptr);

    // New rows computed over `data`. `recordsChanged`: the records themselves
    // may differ from the previous snapshot, so rows that stay are refreshed.
    void setRows(const ListData &data, const QList<qsizetype> &positions, bool recordsChanged);

    int count() const { return int(m_positions.size()); }
    const QList<qsizetype> &positions() const { return m_positions; }
    const ListData &data() const { return m_data; }
    Q_INVOKABLE QString recordID(int row) const;
    // The row of the record with that identifier, or -1.
    Q_INVOKABLE int rowOf(const QString &recordID) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    std::function<QUuid(const ListData &, qsizetype)> m_idOf;
    QList<Role> m_roles;
    ListData m_data;
    QList<qsizetype> m_positions;
    QList<QUuid> m_ids;
};
