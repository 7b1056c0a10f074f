/*
 * Filters, searches and orders the clients and the service catalogue, working on positions in the
 * store's lists and turning them into records only at the end, through recordsAt. Clients draw on
 * a cache for their search texts and their name order, while services are searched field by field
 * and sorted in the stored order. The positions stay meaningful only as long as the underlying
 * list does not change. The single-record searches go through SearchFields instead and need no
 * cached list.
 */
#include "lists/client_service_lists.h"

#include "components/record_lookups.h"
#include "lists/list_cache.h"
#include "lists/list_data.h"
#include "lists/list_lookups.h"
#include "lists/list_orders.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The names of the record's tags found in the map, in the order of its tagIDs.
QStringList namesInOrder(const QHash<QUuid, QString> &names, const QList<QUuid> &tagIDs)
{
    QStringList found;
    for (const QUuid &id : tagIDs) {
        // An identifier that the map does not know is passed over, so a tag that no longer exists
        // adds no search text.
        const auto it = names.constFind(id);
        if (it != names.cend())
            found.append(it.value());
    }
    return found;
}

// Positions in the clients list, by sort name, equal names in their order.
// The positions, in list order, sorted by name, equal names in list order.
// Most of the list kept: read from the whole list's order, made once.
void sortByClientName(QList<qsizetype> &positions, const ClientListCache &cache)
{
    // With 1,000 clients, 250 or more positions take the linear pass and 249 are sorted. Below
    // four clients the quotient is 0, so this branch is taken even for no positions at all.
    if (positions.size() >= cache.nameOrder.size() / 4) {
        // The callers append each position once, so an equal count means that every client was
        // kept.
        if (positions.size() == cache.nameOrder.size()) {
            positions = cache.nameOrder;
            return;
        }
        // Marks the kept positions, then walks the whole order: for the order 2, 0, 1 with 1 and 2
        // kept, the result is 2, 1.
        std::vector<bool> kept(size_t(cache.nameOrder.size()), false);
        for (const qsizetype position : std::as_const(positions))
            kept[size_t(position)] = true;
        positions.clear();
        for (const qsizetype position : cache.nameOrder) {
            if (kept[size_t(position)])
                positions.append(position);
        }
        return;
    }
    // The positions arrive in list order, and a stable sort leaves equal ranks that way.
    std::stable_sort(positions.begin(), positions.end(), [&](qsizetype a, qsizetype b) {
        return cache.nameRanks.at(a) < cache.nameRanks.at(b);
    });
}

bool clientMatches(const ListSearch &search, const QHash<QUuid, QString> &tagNames, const ClientListCache &cache,
                   qsizetype position)
{
    // The prepared texts are tried first; the tag names are gathered only when neither of them
    // matches.
    return search.matchesLowered(cache.titleFields.at(position)) || search.matchesLowered(cache.notes.at(position))
           || search.matches(namesInOrder(tagNames, cache.source.at(position).tagIDs));
}

bool serviceMatches(const ListSearch &search, const QHash<QUuid, QString> &tagNames, const ServiceItem &service)
{
    // Stops at the first field that matches, so the tag names are collected last and only if
    // needed.
    return search.matches({service.title}) || search.matches({service.description})
           || search.matches({service.notes}) || search.matches(namesInOrder(tagNames, service.tagIDs));
}

} // namespace

void ClientFilters::clearAll()
{
    // The kind filter is optional, so resetting it means every kind, whereas the tag filter is
    // cleared to an empty set.
    selectedClientTagFilter.clear();
    selectedClientKindFilter.reset();
}

void ServiceFilters::clearAll()
{
    selectedServiceTagFilter.clear();
}

QList<qsizetype> filteredClientIndices(const ListData &data, const ClientFilters &filters)
{
    // The cache is indexed by position in data.clients, so it must describe that same list for the
    // index used below.
    const ClientListCache &cache = data.cache().clientList(data.clients);
    const ListSearch search(filters.searchText);
    QHash<QUuid, QString> tagNames;
    // Built once for the whole loop, and left empty without a search, when clientMatches is not
    // called.
    if (!search.isEmpty())
        tagNames = ListLookups::tagNames({&data.clientTags});

    QList<qsizetype> positions;
    for (qsizetype i = 0; i < data.clients.size(); ++i) {
        const ClientItem &client = data.clients.at(i);
        if (!passesSelection(filters.selectedClientTagFilter, ListIds::noTag, client.tagIDs))
            continue;
        if (filters.selectedClientKindFilter && client.kind != *filters.selectedClientKindFilter)
            continue;
        // The search runs before the order: same records, same order, fewer to sort.
        if (!search.isEmpty() && !clientMatches(search, tagNames, cache, i))
            continue;
        positions.append(i);
    }
    // The loop has appended distinct positions in list order, which the sort relies on for its
    // shortcut and its ties.
    sortByClientName(positions, cache);
    return positions;
}

QList<ClientItem> filteredClients(const ListData &data, const ClientFilters &filters)
{
    return recordsAt(data.clients, filteredClientIndices(data, filters));
}

SearchFields clientSearchFields(const ListData &data, const ClientItem &client)
{
    // The tag map is made anew at each call, which suits a test of one client;
    // filteredClientIndices makes it once for the whole list.
    return {
        {SearchScopeField::title, {client.displayName(), client.company}},
        {SearchScopeField::tags, namesInOrder(ListLookups::tagNames({&data.clientTags}), client.tagIDs)},
        {SearchScopeField::notes, {client.notes}},
    };
}

bool clientMatchesSearch(const ListData &data, const ClientItem &client, const QString &searchText)
{
    return ListSearch(searchText).matches(clientSearchFields(data, client));
}

QList<qsizetype> filteredServiceIndices(const ListData &data, const ServiceFilters &filters)
{
    const ListSearch search(filters.searchText);
    QHash<QUuid, QString> tagNames;
    if (!search.isEmpty())
        tagNames = ListLookups::tagNames({&data.serviceTags});

    QList<qsizetype> positions;
    for (qsizetype i = 0; i < data.services.size(); ++i) {
        const ServiceItem &service = data.services.at(i);
        if (!passesSelection(filters.selectedServiceTagFilter, ListIds::noTag, service.tagIDs))
            continue;
        if (!search.isEmpty() && !serviceMatches(search, tagNames, service))
            continue;
        positions.append(i);
    }
    // Positions are being ordered, not records, so the sort gets each title through a callback.
    applyStoredOrder(positions, storedSortOrder(filters.serviceSortOrderRaw),
                     [&](qsizetype i) { return data.services.at(i).title; });
    return positions;
}

QList<ServiceItem> filteredServices(const ListData &data, const ServiceFilters &filters)
{
    return recordsAt(data.services, filteredServiceIndices(data, filters));
}

SearchFields serviceSearchFields(const ListData &data, const ServiceItem &service)
{
    return {
        {SearchScopeField::title, {service.title}},
        {SearchScopeField::description, {service.description}},
        {SearchScopeField::tags, namesInOrder(ListLookups::tagNames({&data.serviceTags}), service.tagIDs)},
        {SearchScopeField::notes, {service.notes}},
    };
}

bool serviceMatchesSearch(const ListData &data, const ServiceItem &service, const QString &searchText)
{
    return ListSearch(searchText).matches(serviceSearchFields(data, service));
}

std::optional<QString> clientDisplayName(const ListData &data, const std::optional<QUuid> &clientID)
{
    // A missing identifier and one that finds no client both give an empty result, so callers
    // supply their own fallback text.
    if (!clientID)
        return std::nullopt;
    const std::optional<ClientItem> client = RecordLookups::storeItemByID(*clientID, data.clients);
    if (!client)
        return std::nullopt;
    return client->displayName();
}

ClientKindCounts clientKindCounts(const QList<ClientItem> &clients)
{
    ClientKindCounts counts;
    counts.total = int(clients.size());
    for (const ClientItem &client : clients) {
        // Every kind other than particulier counts as a business, so the two counts add up to the
        // total: five clients with two particulier give 5, 2 and 3.
        if (client.kind == ClientKind::particulier)
            ++counts.individuals;
        else
            ++counts.businesses;
    }
    return counts;
}

namespace {

QList<qsizetype> positionsByName(const ListData &data, const std::function<bool(const ClientItem &)> &keep)
{
    // Shares the cached order with the filtered list, so equal names come out the same way in
    // both.
    const ClientListCache &cache = data.cache().clientList(data.clients);
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < data.clients.size(); ++i) {
        if (keep(data.clients.at(i)))
            positions.append(i);
    }
    sortByClientName(positions, cache);
    return positions;
}

QList<ClientItem> clientsByName(const ListData &data, const std::function<bool(const ClientItem &)> &keep)
{
    return recordsAt(data.clients, positionsByName(data, keep));
}

} // namespace

QList<ClientItem> clientsByName(const ListData &data)
{
    // A lambda does not convert to a set of identifiers, so this call goes to the overload above
    // that takes a predicate. Keeping every client leads sortByClientName to its full-order
    // shortcut.
    return clientsByName(data, [](const ClientItem &) { return true; });
}

QList<ClientItem> clientsByName(const ListData &data, const QSet<QUuid> &ids)
{
    // The set is captured by reference, which holds because the predicate is used only during this
    // call. Identifiers that match no client add nothing.
    return clientsByName(data, [&](const ClientItem &client) { return ids.contains(client.id); });
}

QList<qsizetype> clientPositionsByName(const ListData &data, const QSet<QUuid> &ids)
{
    return positionsByName(data, [&](const ClientItem &client) { return ids.contains(client.id); });
}
