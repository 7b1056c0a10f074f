#include "accounting/accounting_data.h"

#include "store/app_data_store.h"

#include <ctime>

AccountingData AccountingData::fromStore(const AppDataStore &store)
{
    AccountingData data;
    data.lists.readFrom(store);
    data.purchaseWishlistItems = store.purchaseWishlistItems();
    data.accountingPurchases = store.accountingPurchases();
    data.recurringPurchases = store.recurringPurchases();
    data.recurringPurchaseTags = store.recurringPurchaseTags();
    data.urssafDeclarations = store.urssafDeclarations();
    data.preferences = store.preferences();
    data.urssafSettings = store.urssafSettings();
    data.accountingRecipeSettings = store.accountingRecipeSettings();
    data.companySettings = store.companySettings();
    return data;
}

QDate accountingLocalDay(const QDateTime &instant)
{
    if (!instant.isValid())
        return QDate();
    // The C library's conversion: the same zone rules as QDateTime's local
    // time, without building a local QDateTime (the lists convert thousands).
    const time_t seconds = time_t(instant.toSecsSinceEpoch());
    struct tm local;
    if (!localtime_r(&seconds, &local))
        return instant.toLocalTime().date();
    return QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}
