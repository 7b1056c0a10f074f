#pragma once

// The store's lists that the accounting screens read, taken once per
// evaluation. Lists are implicitly shared: filling one copies no record.
//
//   AccountingData data = AccountingData::fromStore(store);
//   const QList<RecipeEntry> book = ReceiptsBook::entries(data, year, month);

#include "lists/list_data.h"
#include "model/company_records.h"
#include "model/preferences_records.h"
#include "model/purchase_records.h"
#include "model/recurring_records.h"
#include "model/urssaf_records.h"

#include <QDate>
#include <QDateTime>
#include <QList>

class AppDataStore;

struct AccountingData
{
    // Documents, projects, clients, statuses, stock items, categories and tags.
    ListData lists;
    QList<PurchaseWishlistItem> purchaseWishlistItems;
    QList<AccountingPurchaseItem> accountingPurchases;
    QList<RecurringPurchase> recurringPurchases;
    QList<TagItem> recurringPurchaseTags;
    QList<URSSAFDeclaration> urssafDeclarations;
    AppPreferences preferences;
    URSSAFSettings urssafSettings;
    AccountingRecipeSettings accountingRecipeSettings;
    CompanySettings companySettings;

    static AccountingData fromStore(const AppDataStore &store);
};

// The day of an instant in the user's calendar and time zone (TZ read afresh at
// each call); an invalid instant gives an invalid day.
QDate accountingLocalDay(const QDateTime &instant);
