#pragma once

// The record lists that the list screens read, as the store holds them. Lists
// are implicitly shared: filling one from the store copies no record.

#include "model/document_records.h"
#include "model/project_records.h"
#include "model/stock_records.h"
#include "model/tag_client_records.h"

#include <QList>

#include <memory>

struct AppDatabase;
class AppDataStore;
class ListCache;

struct ListData
{
    QList<ProjectItem> projects;
    QList<ClientItem> clients;
    QList<ServiceItem> services;
    QList<CommercialDocumentItem> documents;
    QList<StockItem> stockItems;

    QList<TagItem> clientProjectTags;
    QList<TagItem> personalProjectTags;
    QList<TagItem> clientTags;
    QList<TagItem> serviceTags;
    QList<TagItem> projectStatuses;
    QList<TagItem> quoteStatuses;
    QList<TagItem> invoiceStatuses;

    QList<StockCategoryItem> stockCategories;
    QList<StockSubCategoryItem> stockSubCategories;
    QList<TagItem> stockTags;
    QList<StockSubTag> stockSubTags;
    StockSettings stockSettings;

    // The lists of a session file as read (absent optional lists are empty).
    static ListData fromDatabase(const AppDatabase &database);
    // Takes the store's lists as they are now, keeping what earlier
    // evaluations derived from lists that did not change.
    void readFrom(const AppDataStore &store);

    // What the lists derive from these records, kept between evaluations
    // (see list_cache.h); copies share it safely. Not for concurrent use.
    ListCache &cache() const;
    // Starts again without it (this copy only).
    void clearCache() { m_cache.reset(); }

private:
    mutable std::shared_ptr<ListCache> m_cache;
};

// The records at those positions, in that order.
template<class T>
QList<T> recordsAt(const QList<T> &records, const QList<qsizetype> &positions)
{
    QList<T> picked;
    picked.reserve(positions.size());
    for (qsizetype position : positions)
        picked.append(records.at(position));
    return picked;
}
