/*
 * Computes what the stock screens need from values handed in, keeping no state of its own apart
 * from one compiled pattern. The filter functions take a StockFilters by value and return the
 * altered copy, so the caller has to store the result. The picker functions narrow the store's
 * lists to what hangs under the current selection, and the filter upkeep and the form both use
 * them to drop sub-categories that lost their parent. StockForm carries a record through an edit:
 * a record is copied in, fields change, and applyTo writes them back onto a new or an existing
 * record.
 */
#include "stock/stock_rules.h"

#include "lists/list_search.h"
#include "lists/stock_list.h"
#include "model/tag_client_records.h"

#include <QRegularExpression>

#include <algorithm>

namespace StockRules {

namespace {

// Stops at the first shared identifier. An empty set or an empty id list shares nothing, so a
// record without parents is not offered under any selection.
template<class Ids>
bool sharesAnyWith(const QSet<QUuid> &set, const Ids &ids)
{
    return std::any_of(ids.cbegin(), ids.cend(), [&set](const QUuid &id) { return set.contains(id); });
}

QSet<QUuid> setOf(const QList<QUuid> &ids)
{
    return QSet<QUuid>(ids.cbegin(), ids.cend());
}

} // namespace

QColor levelColor(StockLevelFilter level, AppAppearanceMode appearance)
{
    // The ok case breaks out of the switch to share the last return, which also answers a value
    // outside the enumerators with green.
    switch (level) {
    case StockLevelFilter::out:
        return color(TagColorOption::red, appearance);
    case StockLevelFilter::low:
        return color(TagColorOption::orange, appearance);
    case StockLevelFilter::ok:
        break;
    }
    return color(TagColorOption::green, appearance);
}

std::optional<QUrl> orderURLToOpen(const QString &orderURL)
{
    QString text = orderURL.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // A scheme followed by "//" is kept only when it is the web's; any other
    // text gets "https://" and must then make a web address.
    static const QRegularExpression schemePrefix(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*)://"));
    const QRegularExpressionMatch match = schemePrefix.match(text);
    if (match.hasMatch()) {
        const QString scheme = match.captured(1).toLower();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            return std::nullopt;
    } else {
        text.prepend(QStringLiteral("https://"));
    }
    // Strict parsing reports malformed characters as invalid instead of correcting them. The host
    // test is separate because a URL can be valid without naming a host.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    return url;
}

bool hasActiveStockFilters(const StockFilters &filters)
{
    // The level is stored as raw text, and it counts as a filter when it reads back as a known
    // level; an unknown text counts as no level.
    const bool levelSet = fromRawValue<StockLevelFilter>(filters.stockLevelFilterRaw).has_value();
    return !filters.selectedStockCategoryFilterIDs.isEmpty() || !filters.selectedStockSubCategoryFilterIDs.isEmpty()
        || !filters.selectedStockTagFilterID.isEmpty() || !filters.selectedStockSubTagFilterIDs.isEmpty() || levelSet
        || !filters.searchText.trimmed().isEmpty();
}

StockFilters categoryFilterDidChange(const QList<StockCategoryItem> &categories,
                                     const QList<StockSubCategoryItem> &subCategories, StockFilters filters,
                                     const QSet<QUuid> &newCategorySelection)
{
    filters.selectedStockCategoryFilterIDs = newCategorySelection;
    // The "no category" entry is a choice in the filter but not a real category. It stays in the
    // stored selection and leaves this working copy, so choosing it alone counts below as having
    // no real category.
    QSet<QUuid> chosen = newCategorySelection;
    chosen.remove(ListIds::noStockCategory);

    // "No sub-category" remains valid whatever the categories are. With categories A and "none"
    // selected, a chosen sub-category of A stays, one of B alone goes, and "no sub-category" stays
    // if it was chosen.
    QSet<QUuid> offeredSubCategories{ListIds::noStockSubCategory};
    for (const StockSubCategoryItem &subCategory : availableSubCategories(subCategories, chosen))
        offeredSubCategories.insert(subCategory.id);
    filters.selectedStockSubCategoryFilterIDs.intersect(offeredSubCategories);

    // Without a real category the whole tag selection goes, "no tag" included; with one, "no tag"
    // is seeded below and survives beside the linked tags.
    if (chosen.isEmpty()) {
        filters.selectedStockTagFilterID.clear();
    } else {
        QSet<QUuid> linkedTags{ListIds::noTag};
        for (const StockCategoryItem &category : categories) {
            if (chosen.contains(category.id)) {
                for (const QUuid &id : category.tagIDs)
                    linkedTags.insert(id);
            }
        }
        filters.selectedStockTagFilterID.intersect(linkedTags);
    }
    // Sub-tags depend on the tag selection that may just have shrunk, so they are emptied instead
    // of being matched again.
    filters.selectedStockSubTagFilterIDs.clear();
    return filters;
}

StockFilters clearSubTagFilter(StockFilters filters)
{
    filters.selectedStockSubTagFilterIDs.clear();
    return filters;
}

QHash<QUuid, int> stockTagUsageCounts(const QList<StockItem> &items)
{
    QHash<QUuid, int> counts;
    for (const StockItem &item : items) {
        // operator[] starts a missing tag at 0. A tag that no item carries therefore has no entry,
        // and an identifier listed twice on one item counts twice.
        for (const QUuid &id : item.tagIDs)
            ++counts[id];
    }
    return counts;
}

QList<StockSubCategoryItem> availableSubCategories(const QList<StockSubCategoryItem> &subCategories,
                                                   const QSet<QUuid> &categorySelection)
{
    QList<StockSubCategoryItem> offered;
    // Same result as the loop would give, without the walk: nothing is offered until a category is
    // chosen.
    if (categorySelection.isEmpty())
        return offered;
    for (const StockSubCategoryItem &subCategory : subCategories) {
        if (sharesAnyWith(categorySelection, subCategory.categoryIDs))
            offered.append(subCategory);
    }
    return offered;
}

QList<TagItem> tagsLinkedToCategories(const QList<StockCategoryItem> &categories, const QList<TagItem> &tags,
                                      const QSet<QUuid> &categorySelection)
{
    // The link is held by the category, not the tag, so the identifiers are collected first. The
    // second loop follows the tags' own order, gives each tag once even if two categories name it,
    // and skips identifiers without a tag record.
    QSet<QUuid> linked;
    for (const StockCategoryItem &category : categories) {
        if (categorySelection.contains(category.id)) {
            for (const QUuid &id : category.tagIDs)
                linked.insert(id);
        }
    }
    QList<TagItem> offered;
    if (linked.isEmpty())
        return offered;
    for (const TagItem &tag : tags) {
        if (linked.contains(tag.id))
            offered.append(tag);
    }
    return offered;
}

QList<StockSubTag> availableSubTags(const QList<StockSubTag> &subTags, const QSet<QUuid> &tagSelection)
{
    QList<StockSubTag> offered;
    if (tagSelection.isEmpty())
        return offered;
    // The link runs the other way from tags and categories: each sub-tag names its own parents,
    // and one chosen parent is enough.
    for (const StockSubTag &subTag : subTags) {
        if (sharesAnyWith(tagSelection, subTag.parentTagIDs))
            offered.append(subTag);
    }
    return offered;
}

// The form ------------------------------------------------------------------------------

StockForm StockForm::reset()
{
    // Relies on the member defaults: no editing identifier, no quantity and the status toBuy.
    return StockForm();
}

StockForm StockForm::editing(const StockItem &item, PurchaseWishlistStatus status)
{
    StockForm form;
    // Saving later finds the record to overwrite by this identifier; it is also what tells an edit
    // from a creation's empty form.
    form.editingStockID = item.id;
    form.title = item.title;
    form.photoURL = item.photoURL;
    form.iconName = item.iconName;
    form.categoryIDs = item.categoryIDs;
    form.subCategoryIDs = item.subCategoryIDs;
    form.tagIDs = item.tagIDs;
    form.subTagIDs = item.subTagIDs;
    form.quantity = item.quantity;
    form.orderURL = item.orderURL;
    form.notes = item.notes;
    form.characteristics = item.characteristics;
    // A stock item has no wishlist status, so the caller supplies the one the form should carry.
    form.wishlistStatus = status;
    return form;
}

StockForm StockForm::editing(const PurchaseWishlistItem &item)
{
    StockForm form;
    // Holds the wishlist record's identifier here, in spite of the field's name. Sub-categories
    // and sub-tags keep their empty defaults because this mapping has none to copy.
    form.editingStockID = item.id;
    form.title = item.title;
    form.photoURL = item.photoURL;
    form.iconName = item.iconName;
    form.categoryIDs = item.categoryIDs;
    form.tagIDs = item.tagIDs;
    form.quantity = item.quantity;
    form.orderURL = item.orderURL;
    form.notes = item.notes;
    form.characteristics = item.characteristics;
    form.wishlistStatus = item.status;
    return form;
}

bool StockForm::hasTitle() const
{
    return !title.trimmed().isEmpty();
}

void StockForm::setCategories(const QList<QUuid> &ids, const QList<StockSubCategoryItem> &subCategories)
{
    categoryIDs = ids;
    QSet<QUuid> offered;
    for (const StockSubCategoryItem &subCategory : availableSubCategories(subCategories, setOf(ids)))
        offered.insert(subCategory.id);
    // Removal keeps the order of the remaining choices. An empty category list offers nothing, so
    // it empties the sub-categories as well.
    subCategoryIDs.removeIf([&offered](const QUuid &id) { return !offered.contains(id); });
}

StockItem StockForm::makeStockItem(const QUuid &id) const
{
    StockItem item;
    item.id = id;
    // Fields that the form does not carry keep the record's defaults.
    applyTo(item);
    return item;
}

PurchaseWishlistItem StockForm::makeWishlistItem(const QUuid &id) const
{
    PurchaseWishlistItem item;
    item.id = id;
    applyTo(item);
    return item;
}

void StockForm::applyTo(StockItem &item) const
{
    // The title is stored as typed, although hasTitle() judges it trimmed. The wishlist status has
    // no place in a stock item and is left out.
    item.title = title;
    item.photoURL = photoURL;
    item.iconName = iconName;
    item.categoryIDs = categoryIDs;
    item.subCategoryIDs = subCategoryIDs;
    item.tagIDs = tagIDs;
    item.subTagIDs = subTagIDs;
    item.quantity = quantity;
    item.orderURL = orderURL;
    item.notes = notes;
    item.characteristics = characteristics;
}

void StockForm::applyTo(PurchaseWishlistItem &item) const
{
    item.title = title;
    item.photoURL = photoURL;
    item.iconName = iconName;
    item.categoryIDs = categoryIDs;
    item.tagIDs = tagIDs;
    item.quantity = quantity;
    // The status is written for wishlist records alone; in return the form's sub-categories and
    // sub-tags are not carried over.
    item.status = wishlistStatus;
    item.orderURL = orderURL;
    item.notes = notes;
    item.characteristics = characteristics;
}

bool popupHasChanges(bool isEditing, const std::optional<StockItem> &draft, const std::optional<StockItem> &original)
{
    // A missing draft or original counts as no change, and so does view mode. Any differing field
    // of the record counts, as the records are compared whole.
    return isEditing && draft && original && *draft != *original;
}

qint64 clampedQuantity(qint64 value)
{
    // Both ends are allowed: -3 becomes 0, 250000 becomes 100000, and 100000 stays.
    return std::clamp<qint64>(value, 0, maximumQuantity);
}

} // namespace StockRules
