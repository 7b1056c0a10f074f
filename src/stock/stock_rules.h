#pragma once

// Rules of the stock screens without QML: the order link that may be opened,
// the upkeep of the stock filters, what the classification pickers offer, and
// the stock item form with its mapping onto stock and wishlist records.

#include "model/stock_records.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

struct StockFilters;
struct TagItem;
struct StockSubTag;

namespace StockRules {

// The address the order link opens: the trimmed text, "https://" put in front
// when it names no scheme. Only http and https (in any case) are opened;
// anything else, or a text that makes no address with a host, gives none.
std::optional<QUrl> orderURLToOpen(const QString &orderURL);

// Levels ---------------------------------------------------------------------------------
// The colour of a level in an appearance: red out of stock, orange almost
// used up, green in stock.
QColor levelColor(StockLevelFilter level, AppAppearanceMode appearance);

// Stock filter bar -----------------------------------------------------------------------
// Whether a filter of the stock page is in force (selections, level, search).
bool hasActiveStockFilters(const StockFilters &filters);
// A new category selection: sub-categories no longer offered, tags of no
// selected category (all of them without a real category) and sub-tags go.
StockFilters categoryFilterDidChange(const QList<StockCategoryItem> &categories,
                                     const QList<StockSubCategoryItem> &subCategories, StockFilters filters,
                                     const QSet<QUuid> &newCategorySelection);
// A new sub-category or tag selection empties the sub-tag selection.
StockFilters clearSubTagFilter(StockFilters filters);
// How many stock items carry each tag (every item, not only those listed).
QHash<QUuid, int> stockTagUsageCounts(const QList<StockItem> &items);

// Classification pickers ----------------------------------------------------------------
// Sub-categories with a parent among the chosen categories, in store order.
QList<StockSubCategoryItem> availableSubCategories(const QList<StockSubCategoryItem> &subCategories,
                                                   const QSet<QUuid> &categorySelection);
// Tags named by the chosen categories, in store order.
QList<TagItem> tagsLinkedToCategories(const QList<StockCategoryItem> &categories, const QList<TagItem> &tags,
                                      const QSet<QUuid> &categorySelection);
// Sub-tags with a parent among the chosen tags, in store order.
QList<StockSubTag> availableSubTags(const QList<StockSubTag> &subTags, const QSet<QUuid> &tagSelection);

// The stock item form --------------------------------------------------------------------
struct StockForm
{
    std::optional<QUuid> editingStockID;
    QString title;
    std::optional<QUrl> photoURL;
    std::optional<QString> iconName;
    QList<QUuid> categoryIDs;
    QList<QUuid> subCategoryIDs;
    QList<QUuid> tagIDs;
    QList<QUuid> subTagIDs;
    std::optional<qint64> quantity;
    QString orderURL;
    QString notes;
    QList<StockCharacteristic> characteristics;
    PurchaseWishlistStatus wishlistStatus = PurchaseWishlistStatus::toBuy;

    bool operator==(const StockForm &) const = default;

    // The form of a new product.
    static StockForm reset();
    // A record copied into the form; the wishlist status is left as `status`.
    static StockForm editing(const StockItem &item, PurchaseWishlistStatus status);
    static StockForm editing(const PurchaseWishlistItem &item);

    // The title is required on creation: false for a blank one.
    bool hasTitle() const;
    // A new category selection keeps only the sub-categories still offered.
    void setCategories(const QList<QUuid> &ids, const QList<StockSubCategoryItem> &subCategories);

    StockItem makeStockItem(const QUuid &id) const;
    PurchaseWishlistItem makeWishlistItem(const QUuid &id) const;
    // Writes the fields into a record; its identifier stays.
    void applyTo(StockItem &item) const;
    void applyTo(PurchaseWishlistItem &item) const;
};

// The popup's draft against the record as opened: whether closing must ask.
bool popupHasChanges(bool isEditing, const std::optional<StockItem> &draft, const std::optional<StockItem> &original);

// Quantities of the steppers.
constexpr qint64 maximumQuantity = 100000;
qint64 clampedQuantity(qint64 value);

} // namespace StockRules
