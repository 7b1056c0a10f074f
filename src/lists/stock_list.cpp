/*
 * Works out which stock items a list shows, in what order and under which labels, and what its
 * dependent dropdowns offer. A list is handled as positions in data.stockItems: the selections and
 * the search narrow them first, then the level filter and the stored order are applied to that
 * result, and records are fetched from the positions at the end. The first pass leaves the level
 * filter out, so its result can serve the level counts as well as the displayed list. Positions
 * hold good only as long as the stockItems list they came from is unchanged.
 */
#include "lists/stock_list.h"

#include "components/record_lookups.h"
#include "lists/list_data.h"
#include "lists/list_orders.h"

namespace {

// The set is taken by value, so the caller's selection keeps its id; removing an id that is not
// there changes nothing.
QSet<QUuid> without(QSet<QUuid> set, const QUuid &id)
{
    set.remove(id);
    return set;
}

QStringList tagNamesOf(const ListData &data, const StockItem &item)
{
    QStringList names;
    for (const TagItem &tag : RecordLookups::tagsMatchingIDs(item, data.stockTags))
        names.append(tag.name);
    return names;
}

// The item's search fields, gathered without building their lists.
bool stockItemMatches(const ListData &data, const ListSearch &search, const StockItem &item)
{
    // Notes and order URL go in together as one field, grouped as in stockItemSearchFields. The
    // two functions must keep the same fields and grouping, or the list and stockItemMatchesSearch
    // would disagree on an item.
    if (search.matches({item.title}) || search.matches({item.notes, item.orderURL})
        || search.matches({stockLevelLabel(data.stockSettings, item)}))
        return true;
    // Each group is a beginField, then its texts, then fieldMatches. The search carries the field
    // between these calls, so a new group must begin its own field or it would still hold the
    // previous texts.
    search.beginField();
    for (const TagItem &tag : data.stockTags) {
        // Going through the store's tags rather than the item's ids means an id without a tag in
        // the store adds no text.
        if (item.tagIDs.contains(tag.id))
            search.appendText(tag.name);
    }
    if (search.fieldMatches())
        return true;
    search.beginField();
    for (const StockCategoryItem &category : data.stockCategories) {
        if (item.categoryIDs.contains(category.id))
            search.appendText(category.name);
    }
    if (search.fieldMatches())
        return true;
    search.beginField();
    for (const StockCharacteristic &characteristic : item.characteristics) {
        search.appendText(characteristic.label);
        search.appendText(characteristic.value);
    }
    return search.fieldMatches();
}

} // namespace

// The sort order is left as it is: it hides no item, so it is not part of what is cleared.
void StockFilters::clearAll()
{
    selectedStockCategoryFilterIDs.clear();
    selectedStockSubCategoryFilterIDs.clear();
    selectedStockTagFilterID.clear();
    selectedStockSubTagFilterIDs.clear();
    stockLevelFilterRaw.clear();
    searchText.clear();
}

QList<qsizetype> filteredStockItemIndices(const ListData &data, const StockFilters &filters)
{
    const ListSearch search(filters.searchText);
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < data.stockItems.size(); ++i) {
        const StockItem &item = data.stockItems.at(i);
        // An item must pass all four selections; the first refusal skips it before the search has
        // to gather its texts. Sub-tags have no none identifier, hence the shorter call.
        if (!passesSelection(filters.selectedStockCategoryFilterIDs, ListIds::noStockCategory, item.categoryIDs)
            || !passesSelection(filters.selectedStockSubCategoryFilterIDs, ListIds::noStockSubCategory,
                                item.subCategoryIDs)
            || !passesSelection(filters.selectedStockTagFilterID, ListIds::noTag, item.tagIDs)
            || !passesSelection(filters.selectedStockSubTagFilterIDs, item.subTagIDs))
            continue;
        if (!search.isEmpty() && !stockItemMatches(data, search, item))
            continue;
        positions.append(i);
    }
    return positions;
}

QList<StockItem> filteredStockItems(const ListData &data, const StockFilters &filters)
{
    return recordsAt(data.stockItems, filteredStockItemIndices(data, filters));
}

QList<qsizetype> displayedStockItemIndices(const ListData &data, const StockFilters &filters)
{
    return displayedStockItemIndices(data, filters, filteredStockItemIndices(data, filters));
}

// The positions come by value, so the caller's filtered list stays whole for stockLevelCounts.
// With positions 0, 1, 2 at levels out, ok, low and the filter on low, only 2 remains.
QList<qsizetype> displayedStockItemIndices(const ListData &data, const StockFilters &filters,
                                           QList<qsizetype> positions)
{
    // A raw value that names no level gives an empty optional, and then nothing is removed.
    if (const std::optional<StockLevelFilter> level = fromRawValue<StockLevelFilter>(filters.stockLevelFilterRaw)) {
        positions.removeIf(
            [&](qsizetype i) { return stockLevel(data.stockSettings, data.stockItems.at(i)) != *level; });
    }
    // Positions are being ordered, not items, so the title is looked up through each position.
    applyStoredOrder(positions, storedSortOrder(filters.stockSortOrderRaw),
                     [&](qsizetype i) { return data.stockItems.at(i).title; });
    return positions;
}

QList<StockItem> displayedStockItems(const ListData &data, const StockFilters &filters)
{
    return recordsAt(data.stockItems, displayedStockItemIndices(data, filters));
}

SearchFields stockItemSearchFields(const ListData &data, const StockItem &item)
{
    QStringList characteristics;
    for (const StockCharacteristic &characteristic : item.characteristics)
        characteristics << characteristic.label << characteristic.value;
    return {
        {SearchScopeField::title, {item.title}},
        {SearchScopeField::tags, tagNamesOf(data, item)},
        {SearchScopeField::categories, stockCategoryNames(data, item)},
        {SearchScopeField::notes, {item.notes, item.orderURL}},
        {SearchScopeField::characteristics, characteristics},
        {SearchScopeField::status, {stockLevelLabel(data.stockSettings, item)}},
    };
}

// Builds every field list for the one item, which filteredStockItemIndices avoids by calling
// stockItemMatches.
bool stockItemMatchesSearch(const ListData &data, const StockItem &item, const QString &searchText)
{
    return ListSearch(searchText).matches(stockItemSearchFields(data, item));
}

StockLevelFilter stockLevel(const StockSettings &settings, const StockItem &item)
{
    return settings.level(item.quantity);
}

QString stockLevelLabel(StockLevelFilter level)
{
    switch (level) {
    case StockLevelFilter::out:
        return QStringLiteral("En rupture");
    case StockLevelFilter::low:
        return QStringLiteral("Presque épuisé");
    case StockLevelFilter::ok:
        // Leaves the switch for the last return, so every path gives a label.
        break;
    }
    return QStringLiteral("En stock");
}

QString stockLevelLabel(const StockSettings &settings, const StockItem &item)
{
    return stockLevelLabel(stockLevel(settings, item));
}

// Each position falls in one case, so the three counts add up to the total: levels out, ok, ok
// give total 3, outOfStock 1, inStock 2. Positions must be valid indices of data.stockItems.
StockLevelCounts stockLevelCounts(const ListData &data, const QList<qsizetype> &positions)
{
    StockLevelCounts counts;
    counts.total = int(positions.size());
    for (qsizetype i : positions) {
        switch (stockLevel(data.stockSettings, data.stockItems.at(i))) {
        case StockLevelFilter::out:
            ++counts.outOfStock;
            break;
        case StockLevelFilter::low:
            ++counts.almostOut;
            break;
        case StockLevelFilter::ok:
            ++counts.inStock;
            break;
        }
    }
    return counts;
}

QStringList stockCategoryNames(const ListData &data, const StockItem &item)
{
    QStringList names;
    for (const StockCategoryItem &category : data.stockCategories) {
        if (item.categoryIDs.contains(category.id))
            names.append(category.name);
    }
    return names;
}

// Offers the tags linked to at least one chosen category. If one category links tags A and B and
// another B and C, the result is A, B, C, with B once because the ids pass through a set.
QList<TagItem> stockTagFilterItems(const ListData &data, const StockFilters &filters)
{
    const QSet<QUuid> chosen = without(filters.selectedStockCategoryFilterIDs, ListIds::noStockCategory);
    if (chosen.isEmpty())
        return {};
    QSet<QUuid> tagIDs;
    for (const StockCategoryItem &category : data.stockCategories) {
        if (chosen.contains(category.id)) {
            for (const QUuid &id : category.tagIDs)
                tagIDs.insert(id);
        }
    }
    QList<TagItem> tags;
    // This second pass gives the store's order, which the set does not keep, and drops ids that
    // match no tag.
    for (const TagItem &tag : data.stockTags) {
        if (tagIDs.contains(tag.id))
            tags.append(tag);
    }
    return tags;
}

QList<StockSubCategoryItem> stockSubCategoryFilterItems(const ListData &data, const StockFilters &filters)
{
    const QSet<QUuid> chosen = without(filters.selectedStockCategoryFilterIDs, ListIds::noStockCategory);
    if (chosen.isEmpty())
        return {};
    QList<StockSubCategoryItem> items;
    for (const StockSubCategoryItem &subCategory : data.stockSubCategories) {
        // One category in common is enough for the sub-category to be offered.
        if (sharesAny(chosen, subCategory.categoryIDs))
            items.append(subCategory);
    }
    return items;
}

QList<StockSubTag> stockSubTagFilterItems(const ListData &data, const StockFilters &filters)
{
    // Sub-tags depend on the chosen tags, not on the categories.
    const QSet<QUuid> chosen = without(filters.selectedStockTagFilterID, ListIds::noTag);
    if (chosen.isEmpty())
        return {};
    QList<StockSubTag> items;
    for (const StockSubTag &subTag : data.stockSubTags) {
        if (sharesAny(chosen, subTag.parentTagIDs))
            items.append(subTag);
    }
    return items;
}
