/*
 * Fills one set of record lists, from an AppDatabase or from the store, and hands out the cache of
 * what is derived from them. Refilling through readFrom leaves the cache in place, since its parts
 * are checked against the lists' data pointers. A ListData built by fromDatabase starts without a
 * cache.
 */
#include "lists/list_data.h"

#include "lists/list_cache.h"
#include "model/app_database.h"
#include "store/app_data_store.h"

ListData ListData::fromDatabase(const AppDatabase &database)
{
    ListData data;
    data.projects = database.projects;
    data.clients = database.clients;
    data.services = database.services;
    data.documents = database.documents;
    data.stockItems = database.stockItems;
    data.clientProjectTags = database.clientProjectTags.value_or(QList<TagItem>());
    data.personalProjectTags = database.personalProjectTags.value_or(QList<TagItem>());
    data.clientTags = database.clientTags;
    data.serviceTags = database.serviceTags;
    data.projectStatuses = database.projectStatuses.value_or(QList<TagItem>());
    data.quoteStatuses = database.quoteStatuses;
    data.invoiceStatuses = database.invoiceStatuses;
    data.stockCategories = database.stockCategories;
    data.stockSubCategories = database.stockSubCategories.value_or(QList<StockSubCategoryItem>());
    data.stockTags = database.stockTags;
    data.stockSubTags = database.stockSubTags.value_or(QList<StockSubTag>());
    data.stockSettings = database.stockSettings;
    return data;
}

// Replaces every record list, so a list added to ListData needs a line here and in fromDatabase,
// or it keeps its old content or stays empty.
void ListData::readFrom(const AppDataStore &store)
{
    projects = store.projects();
    clients = store.clients();
    services = store.services();
    documents = store.documents();
    stockItems = store.stockItems();
    clientProjectTags = store.clientProjectTags();
    personalProjectTags = store.personalProjectTags();
    clientTags = store.clientTags();
    serviceTags = store.serviceTags();
    projectStatuses = store.projectStatuses();
    quoteStatuses = store.quoteStatuses();
    invoiceStatuses = store.invoiceStatuses();
    stockCategories = store.stockCategories();
    stockSubCategories = store.stockSubCategories();
    stockTags = store.stockTags();
    stockSubTags = store.stockSubTags();
    stockSettings = store.stockSettings();
}

// Created at the first call: copies taken before it each build their own, copies taken after it
// share this one. The reference holds only while some ListData still owns the cache.
ListCache &ListData::cache() const
{
    if (!m_cache)
        m_cache = std::make_shared<ListCache>();
    return *m_cache;
}
