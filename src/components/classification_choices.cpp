/*
 * One template turns four lists of different record types into lists of maps for QML, so the four
 * levels share one shape and keep the order of their input.
 */
#include "components/classification_choices.h"

#include "model/enums.h"
#include "model/record_ids.h"

namespace {

// The colour key is decided at compile time: a record type without a color member gives maps with
// no colorOption key, not an empty one.
template<typename Records>
QVariantList choiceItems(const Records &records)
{
    QVariantList items;
    for (const auto &record : records) {
        QVariantMap item{{QStringLiteral("id"), idText(record.id)}, {QStringLiteral("title"), record.name}};
        if constexpr (requires { record.color; })
            item.insert(QStringLiteral("colorOption"), rawValue(record.color));
        items.append(item);
    }
    return items;
}

} // namespace

ClassificationChoicesValue ClassificationChoicesValue::from(const QList<StockCategoryItem> &categories,
                                                            const QList<StockSubCategoryItem> &subCategories,
                                                            const QList<TagItem> &tags,
                                                            const QList<StockSubTag> &subTags)
{
    return {choiceItems(categories), choiceItems(subCategories), choiceItems(tags), choiceItems(subTags)};
}
