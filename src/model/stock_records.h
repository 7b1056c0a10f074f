#pragma once

// Products in stock, the wishlist, their classification and the stock settings.

#include "model/enums.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

// A label and value pair (a size, a colour…).
struct StockCharacteristic
{
    QUuid id;
    QString label;
    QString value;
    bool operator==(const StockCharacteristic &) const = default;
};

struct StockCategoryItem
{
    QUuid id;
    QString name;
    QList<QUuid> tagIDs;
    bool operator==(const StockCategoryItem &) const = default;
};

struct StockSubCategoryItem
{
    QUuid id;
    QString name;
    QList<QUuid> categoryIDs;
    bool operator==(const StockSubCategoryItem &) const = default;
};

struct StockItem
{
    QUuid id;
    QString title;
    std::optional<QUrl> photoURL;
    std::optional<QString> iconName;
    QList<QUuid> categoryIDs;
    QList<QUuid> subCategoryIDs;
    QList<QUuid> tagIDs;
    QList<QUuid> subTagIDs;
    std::optional<qint64> quantity; // absent when not counted
    QString orderURL;
    QString notes;
    QList<StockCharacteristic> characteristics;

    bool operator==(const StockItem &) const = default;
};

struct PurchaseWishlistItem
{
    QUuid id;
    QString title;
    std::optional<QUrl> photoURL;
    std::optional<QString> iconName;
    QList<QUuid> categoryIDs;
    QList<QUuid> tagIDs;
    std::optional<qint64> quantity;
    PurchaseWishlistStatus status = PurchaseWishlistStatus::toBuy;
    QString orderURL;
    QString notes;
    QList<StockCharacteristic> characteristics;

    bool operator==(const PurchaseWishlistItem &) const = default;
};

struct StockSettings
{
    qint64 lowStockThreshold = 2;
    qint64 outOfStockThreshold = 0;
    QString labelCategories = QStringLiteral("Catégories");
    QString labelSubCategories = QStringLiteral("Sous-catégories");
    QString labelTags = QStringLiteral("Tags");
    QString labelSubTags = QStringLiteral("Sous-tags");

    bool operator==(const StockSettings &) const = default;

    // Out of stock at or below outOfStockThreshold, else low at or below
    // lowStockThreshold, else in stock; an absent quantity counts as 0.
    StockLevelFilter level(std::optional<qint64> quantity) const;
};
