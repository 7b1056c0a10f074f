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

#include <optional>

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
// The C library's local day of a second since 1970 (TZ read afresh at each
// call); absent where it cannot tell.
std::optional<QDate> localDayOfSecond(qint64 seconds);

// While one is alive, the local days of its thread read TZ once, when it
// starts: an evaluation converting thousands of instants opens one.
class LocalDayEvaluation
{
public:
    LocalDayEvaluation();
    ~LocalDayEvaluation();
    LocalDayEvaluation(const LocalDayEvaluation &) = delete;
    LocalDayEvaluation &operator=(const LocalDayEvaluation &) = delete;
};
