#pragma once

// Expenses of the activity and references to the user's external tools.

#include "model/stock_records.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

struct AccountingPurchaseItem
{
    QUuid id;
    std::optional<QUuid> linkedStockID;
    std::optional<QUuid> linkedWishlistID;
    QString customProductName;
    std::optional<qint64> quantity;
    QString supplier;
    QList<StockCharacteristic> characteristics;
    std::optional<double> priceHT;
    std::optional<double> unitPrice;
    std::optional<double> shippingPrice;
    double priceTTC = 0; // the amount of the expense, tax included
    QString notes;
    QDateTime purchaseDate;
    QList<QUuid> tagIDs;
    QList<QUuid> categoryIDs;
    QList<QUuid> subCategoryIDs;
    QList<QUuid> subTagIDs;
    // Never stored: set only on the entries that subscriptions generate in memory.
    bool isRecurringEntry = false;
    std::optional<QUuid> recurringPurchaseID;

    bool operator==(const AccountingPurchaseItem &) const = default;
};

struct ExternalTool
{
    QUuid id;
    QString name;
    std::optional<QUrl> logoURL;
    std::optional<QString> brandIconName;
    QString login;
    QString password; // the user's own data, shown masked and copied on request
    QString websiteURL;
    QString notes;
    QList<QUuid> tagIDs;
    QDateTime createdAt;

    bool operator==(const ExternalTool &) const = default;
};
