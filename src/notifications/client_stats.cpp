/*
 * Counts activities, quotes and invoices per client and keeps the result in one cache object per
 * store. The cache is a child of its store, which is how later calls find it again. Each rebuild
 * recounts from the store's current lists, and listeners are told only when the counters differ.
 */
#include "notifications/client_stats.h"

#include "model/document_records.h"
#include "model/project_records.h"
#include "model/tag_client_records.h"
#include "store/app_data_store.h"

ClientStatsCache *ClientStatsCache::of(AppDataStore *store)
{
    if (auto *found = store->findChild<ClientStatsCache *>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    // Counted at once, so that a card drawn before the first change shows the session's counters.
    auto *made = new ClientStatsCache(store);
    // Nothing can be connected to the new object yet, so the signal of this first count reaches no
    // one.
    made->rebuildClientStats();
    return made;
}

ClientStatsCache::ClientStatsCache(AppDataStore *store)
    : QObject(store)
    , m_store(store)
{
}

void ClientStatsCache::rebuildClientStats()
{
    // Counts every run, including those that leave the counters unchanged.
    ++m_rebuilds;
    QHash<QUuid, ClientRules::ClientStats> stats =
        ClientStatsRules::countByClient(m_store->clients(), m_store->projects(), m_store->documents());
    if (stats == m_stats)
        return;
    m_stats = std::move(stats);
    Q_EMIT cachedClientStatsChanged();
}

namespace ClientStatsRules {

QHash<QUuid, ClientRules::ClientStats> countByClient(const QList<ClientItem> &clients,
                                                    const QList<ProjectItem> &projects,
                                                    const QList<CommercialDocumentItem> &documents)
{
    QHash<QUuid, ClientRules::ClientStats> stats;
    stats.reserve(clients.size());
    for (const ClientItem &client : clients)
        stats.insert(client.id, {});
    const QString finished = QStringLiteral("Terminé");
    for (const ProjectItem &project : projects) {
        if (!project.linkedClientID || project.status == finished)
            continue;
        // Looking up with find, rather than operator[], keeps an unlisted client from gaining an
        // entry.
        const auto entry = stats.find(*project.linkedClientID);
        if (entry != stats.end())
            ++entry->active;
    }
    for (const CommercialDocumentItem &document : documents) {
        if (!document.clientID)
            continue;
        const auto entry = stats.find(*document.clientID);
        if (entry == stats.end())
            continue;
        // Any kind other than invoice counts as a quote.
        if (document.kind == CommercialDocumentKind::invoice)
            ++entry->invoices;
        else
            ++entry->quotes;
    }
    return stats;
}

} // namespace ClientStatsRules
