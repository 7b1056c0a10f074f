#pragma once

// What the classification pickers of a stock item or an expense offer: the
// entries of each level ({id, title, colorOption} maps, as the multi-select
// dropdown reads them), in store order.

#include "model/stock_records.h"
#include "model/tag_client_records.h"

#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ClassificationChoicesValue
{
    Q_GADGET
    QML_VALUE_TYPE(classificationChoices)
    Q_PROPERTY(QVariantList categories MEMBER categories)
    Q_PROPERTY(QVariantList subCategories MEMBER subCategories)
    Q_PROPERTY(QVariantList tags MEMBER tags)
    Q_PROPERTY(QVariantList subTags MEMBER subTags)

public:
    QVariantList categories;
    QVariantList subCategories;
    QVariantList tags;
    QVariantList subTags;

    static ClassificationChoicesValue from(const QList<StockCategoryItem> &categories,
                                           const QList<StockSubCategoryItem> &subCategories,
                                           const QList<TagItem> &tags, const QList<StockSubTag> &subTags);
};
