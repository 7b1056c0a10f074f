#include "accounting/accounting_data.h"

#include "store/app_data_store.h"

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
    return instant.isValid() ? instant.toLocalTime().date() : QDate();
}
