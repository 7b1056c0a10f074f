#include "lists/list_data.h"

#include "lists/list_cache.h"
#include "model/app_database.h"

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

ListCache &ListData::cache() const
{
    if (!m_cache)
        m_cache = std::make_shared<ListCache>();
    return *m_cache;
}
