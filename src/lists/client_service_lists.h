#pragma once

// The clients list (tag and kind filters, by name, searched), the catalogue
// (tag filter, stored order, searched), the name under which a client shows,
// and the counts of the client kind chips.

#include "lists/list_search.h"
#include "model/enums.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

struct ClientItem;
struct ListData;
struct ServiceItem;

struct ClientFilters
{
    QSet<QUuid> selectedClientTagFilter; // with ListIds::noTag
    std::optional<ClientKind> selectedClientKindFilter;
    QString searchText;

    // The clear-all button: tags and kind; the search text stays.
    void clearAll();

    bool operator==(const ClientFilters &) const = default;
};

struct ServiceFilters
{
    QSet<QUuid> selectedServiceTagFilter; // with ListIds::noTag
    QString serviceSortOrderRaw = QStringLiteral("recentFirst");
    QString searchText;

    // The clear-all button: tags; the search text stays.
    void clearAll();

    bool operator==(const ServiceFilters &) const = default;
};

// Positions in data.clients, ordered by ClientItem::sortName (equal names in store order).
QList<qsizetype> filteredClientIndices(const ListData &data, const ClientFilters &filters);
QList<ClientItem> filteredClients(const ListData &data, const ClientFilters &filters);
SearchFields clientSearchFields(const ListData &data, const ClientItem &client);
bool clientMatchesSearch(const ListData &data, const ClientItem &client, const QString &searchText);

// Positions in data.services, in the stored catalogue order.
QList<qsizetype> filteredServiceIndices(const ListData &data, const ServiceFilters &filters);
QList<ServiceItem> filteredServices(const ListData &data, const ServiceFilters &filters);
SearchFields serviceSearchFields(const ListData &data, const ServiceItem &service);
bool serviceMatchesSearch(const ListData &data, const ServiceItem &service, const QString &searchText);

// ClientItem::displayName of the first client with that identifier; nothing
// for an absent identifier or one that names no client.
std::optional<QString> clientDisplayName(const ListData &data, const std::optional<QUuid> &clientID);

// Counts of the client kind chips, over every client of the store.
struct ClientKindCounts
{
    int total = 0;
    int individuals = 0;
    int businesses = 0;
    bool operator==(const ClientKindCounts &) const = default;
};
ClientKindCounts clientKindCounts(const QList<ClientItem> &clients);

// Every client by sort name: the client pickers of the forms.
QList<ClientItem> clientsByName(const ListData &data);
// The clients whose identifier is in the set, by sort name (equal names in
// store order): the client filters of the activities and documents pages.
QList<ClientItem> clientsByName(const ListData &data, const QSet<QUuid> &ids);
// Their positions in the store's list, in that order.
QList<qsizetype> clientPositionsByName(const ListData &data, const QSet<QUuid> &ids);
