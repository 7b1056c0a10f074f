/*
 * Adds card roles to the rows of a source model and leaves the rows themselves alone. Roles below
 * InitialRole pass through; the others are computed on each read from the source's sortName,
 * recordID and tagIDs roles, which are looked up by name. Counters and tags come from the two
 * members that setDetails replaces, after which it announces the four roles that depend on them.
 * The initial is not among these, as it is read from the source alone.
 */
#include "client_list_rows.h"

#include "components/record_views.h"
#include "model/tag_client_records.h"

ClientListRows::ClientListRows(QObject *parent)
    : QIdentityProxyModel(parent)
{
}

QHash<int, QByteArray> ClientListRows::roleNames() const
{
    QHash<int, QByteArray> names = QIdentityProxyModel::roleNames();
    names.insert(InitialRole, "initial");
    names.insert(QuotesRole, "quotes");
    names.insert(InvoicesRole, "invoices");
    names.insert(ActiveRole, "active");
    names.insert(CardTagsRole, "cardTags");
    return names;
}

int ClientListRows::sourceRole(const QByteArray &name) const
{
    if (!sourceModel())
        return -1;
    const QHash<int, QByteArray> names = sourceModel()->roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return -1;
}

QVariant ClientListRows::data(const QModelIndex &index, int role) const
{
    if (role < InitialRole || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (role == InitialRole)
        return ClientRules::initialOf(source.data(sourceRole("sortName")).toString());
    const QUuid id = QUuid::fromString(source.data(sourceRole("recordID")).toString());
    // A client without an entry gets default stats, so its three counters read 0.
    const ClientRules::ClientStats stats = m_stats.value(id);
    switch (role) {
    case QuotesRole:
        return stats.quotes;
    case InvoicesRole:
        return stats.invoices;
    case ActiveRole:
        return stats.active;
    case CardTagsRole: {
        // tagsOfClient reads only tagIDs, so a record with nothing else filled is enough.
        ClientItem client;
        for (const QString &tagID : source.data(sourceRole("tagIDs")).toStringList())
            client.tagIDs.append(QUuid::fromString(tagID));
        return RecordViews::tags(ClientRules::tagsOfClient(client, m_clientTags));
    }
    default:
        return QVariant();
    }
}

void ClientListRows::setDetails(QHash<QUuid, ClientRules::ClientStats> stats, QList<TagItem> clientTags)
{
    if (stats == m_stats && clientTags == m_clientTags)
        return;
    m_stats = std::move(stats);
    m_clientTags = std::move(clientTags);
    // Without rows the last index would be built from row -1, so nothing is announced.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {QuotesRole, InvoicesRole, ActiveRole, CardTagsRole});
}
