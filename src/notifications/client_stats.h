#pragma once

// The counters of the client cards (activities not finished, quotes,
// invoices), counted once per change of the clients, activities or documents
// by the change handlers, in one pass over each list; a card only looks its
// client up. A client missing from the counters shows zeros.
//
//   ClientStatsCache *stats = ClientStatsCache::of(store);
//   stats->rebuildClientStats();
//   const ClientRules::ClientStats counters = stats->cachedClientStats().value(clientID);

#include "clients/client_rules.h"

#include <QHash>
#include <QObject>
#include <QUuid>

class AppDataStore;

class ClientStatsCache : public QObject
{
    Q_OBJECT

public:
    // The counters of the store's session, made on first use and owned by the store.
    static ClientStatsCache *of(AppDataStore *store);

    // The latest rebuild's.
    const QHash<QUuid, ClientRules::ClientStats> &cachedClientStats() const { return m_stats; }
    void rebuildClientStats();
    int rebuildCount() const { return m_rebuilds; }

Q_SIGNALS:
    void cachedClientStatsChanged();

private:
    explicit ClientStatsCache(AppDataStore *store);

    AppDataStore *m_store;
    QHash<QUuid, ClientRules::ClientStats> m_stats;
    int m_rebuilds = 0;
};

namespace ClientStatsRules {

// An entry (0, 0, 0) for each listed client, then: an activity adds to
// `active` unless its status is exactly "Terminé"; a quote to `quotes`, an
// invoice to `invoices`, whatever their status. Records naming a client that
// is not listed add nothing.
QHash<QUuid, ClientRules::ClientStats> countByClient(const QList<ClientItem> &clients,
                                                    const QList<ProjectItem> &projects,
                                                    const QList<CommercialDocumentItem> &documents);

} // namespace ClientStatsRules
