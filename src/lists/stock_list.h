#pragma once

// The stock list: category, sub-category, tag and sub-tag filters, the list
// search, the level filter and the stored order; the level of an item (one
// classifier for the label, the chips and the filter), its category names, and
// the entries of the dependent dropdowns.

#include "lists/list_search.h"
#include "model/enums.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

struct ListData;
struct StockItem;
struct StockSettings;
struct StockSubCategoryItem;
struct StockSubTag;
struct TagItem;

struct StockFilters
{
    QSet<QUuid> selectedStockCategoryFilterIDs;    // with ListIds::noStockCategory
    QSet<QUuid> selectedStockSubCategoryFilterIDs; // with ListIds::noStockSubCategory
    QSet<QUuid> selectedStockTagFilterID;          // with ListIds::noTag
    QSet<QUuid> selectedStockSubTagFilterIDs;      // no none identifier
    QString stockLevelFilterRaw;                   // raw StockLevelFilter, else no level filter
    QString stockSortOrderRaw = QStringLiteral("recentFirst");
    QString searchText;

    // The clear-all button: the four selections, the level filter and the
    // search text.
    void clearAll();

    bool operator==(const StockFilters &) const = default;
};

// Positions in data.stockItems that pass the selections and the search, in
// store order (before the level filter and the order).
QList<qsizetype> filteredStockItemIndices(const ListData &data, const StockFilters &filters);
QList<StockItem> filteredStockItems(const ListData &data, const StockFilters &filters);
// Those narrowed by the level filter, in the stored stock order.
QList<qsizetype> displayedStockItemIndices(const ListData &data, const StockFilters &filters);
// The same from the positions that filteredStockItemIndices gave.
QList<qsizetype> displayedStockItemIndices(const ListData &data, const StockFilters &filters,
                                           QList<qsizetype> filteredPositions);
QList<StockItem> displayedStockItems(const ListData &data, const StockFilters &filters);
SearchFields stockItemSearchFields(const ListData &data, const StockItem &item);
bool stockItemMatchesSearch(const ListData &data, const StockItem &item, const QString &searchText);

// The level of an item; every item has exactly one, whatever the thresholds.
StockLevelFilter stockLevel(const StockSettings &settings, const StockItem &item);
// "En rupture", "Presque épuisé" or "En stock".
QString stockLevelLabel(StockLevelFilter level);
QString stockLevelLabel(const StockSettings &settings, const StockItem &item);

// Counts of the level chips over a list (the filtered list, before the level
// filter); total is the sum of the three.
struct StockLevelCounts
{
    int total = 0;
    int inStock = 0;
    int almostOut = 0;
    int outOfStock = 0;
    bool operator==(const StockLevelCounts &) const = default;
};
StockLevelCounts stockLevelCounts(const ListData &data, const QList<qsizetype> &positions);

// Names of the item's categories, in the order of the store's categories.
QStringList stockCategoryNames(const ListData &data, const StockItem &item);

// Entries of the dependent dropdowns, in store order; empty when nothing but
// the none identifier (or nothing) is chosen above them.
QList<TagItem> stockTagFilterItems(const ListData &data, const StockFilters &filters);
QList<StockSubCategoryItem> stockSubCategoryFilterItems(const ListData &data, const StockFilters &filters);
QList<StockSubTag> stockSubTagFilterItems(const ListData &data, const StockFilters &filters);
