#include "accounting/purchase_history.h"

#include "components/french_format.h"
#include "lists/list_orders.h"
#include "lists/list_search.h"
#include "subscriptions/subscription_dates.h"

#include <algorithm>

namespace {

double sumOfPrices(const QList<AccountingPurchaseItem> &items)
{
    double total = 0;
    for (const AccountingPurchaseItem &item : items)
        total += item.priceTTC;
    return total;
}

// Classification set test: an empty selection keeps everything; the none
// identifier alone keeps records without identifiers; otherwise a record
// passes with any selected identifier, or with none when the none identifier
// is selected too.
bool passesClassification(const QSet<QUuid> &selection, const QUuid &noneID, const QList<QUuid> &ids)
{
    return passesSelection(selection, noneID, ids);
}

template<class T>
QList<T> usedInStoreOrder(const QList<T> &records, const QSet<QUuid> &used)
{
    QList<T> offered;
    for (const T &record : records) {
        if (used.contains(record.id))
            offered.append(record);
    }
    return offered;
}

} // namespace

void selectAccountingTypeOption(PurchaseFilters &filters, bool available, bool selected, const QString &key)
{
    if (!available)
        return;
    if (selected)
        filters.selectedAccountingTypeFilter.clear();
    else
        filters.selectedAccountingTypeFilter = QSet<QString>{key};
}

void clearAccountingTypeFilter(PurchaseFilters &filters)
{
    filters.selectedAccountingTypeFilter.clear();
}

void toggleAccountingNoCategoryFilter(PurchaseFilters &filters)
{
    toggleAccountingCategoryFilter(filters, ListIds::noStockCategory);
}

void toggleAccountingCategoryFilter(PurchaseFilters &filters, const QUuid &categoryID)
{
    QSet<QUuid> &selection = filters.selectedAccountingCategoryFilter;
    if (!selection.remove(categoryID))
        selection.insert(categoryID);
}

std::optional<int> initialAccountingYear(const QList<int> &purchaseYears, int currentYear)
{
    if (purchaseYears.contains(currentYear))
        return currentYear;
    if (!purchaseYears.isEmpty())
        return purchaseYears.first();
    return std::nullopt;
}

PurchaseHistory::PurchaseHistory(AccountingData data, PurchaseFilters filters, const QDateTime &now)
    : m_data(std::move(data))
    , m_filters(std::move(filters))
    , m_now(now)
    , m_generated(SubscriptionDates::generatedEntries(m_data.recurringPurchases, now))
{
}

QList<int> PurchaseHistory::purchaseYears() const
{
    QList<int> years;
    for (const QList<AccountingPurchaseItem> *list : {&m_data.accountingPurchases, &m_generated}) {
        for (const AccountingPurchaseItem &item : *list) {
            const QDate day = accountingLocalDay(item.purchaseDate);
            if (day.isValid())
                years.append(day.year());
        }
    }
    return distinctDescending(years);
}

QString PurchaseHistory::accountingPurchaseDisplayName(const AccountingPurchaseItem &purchase) const
{
    if (purchase.linkedStockID) {
        for (const StockItem &item : m_data.lists.stockItems) {
            if (item.id == *purchase.linkedStockID)
                return item.title;
        }
    }
    if (purchase.linkedWishlistID) {
        for (const PurchaseWishlistItem &item : m_data.purchaseWishlistItems) {
            if (item.id == *purchase.linkedWishlistID)
                return item.title;
        }
    }
    const QString name = trimmedWhiteSpace(purchase.customProductName);
    return name.isEmpty() ? QStringLiteral("Produit sans nom") : name;
}

bool PurchaseHistory::inPeriod(const QDateTime &date) const
{
    const QDate day = accountingLocalDay(date);
    if (m_filters.selectedAccountingYear && day.year() != *m_filters.selectedAccountingYear)
        return false;
    if (m_filters.selectedAccountingMonth && day.month() != *m_filters.selectedAccountingMonth)
        return false;
    return true;
}

bool PurchaseHistory::passesTypeTest() const
{
    const QSet<QString> &types = m_filters.selectedAccountingTypeFilter;
    return types.contains(PurchaseType::purchases)
        || !(types.contains(PurchaseType::monthly) || types.contains(PurchaseType::yearly));
}

bool PurchaseHistory::accountingPurchaseMatchesFilters(const AccountingPurchaseItem &purchase) const
{
    if (!inPeriod(purchase.purchaseDate) || !passesTypeTest())
        return false;
    if (!passesClassification(m_filters.selectedAccountingTagFilter, ListIds::noTag, purchase.tagIDs))
        return false;
    if (!passesClassification(m_filters.selectedAccountingCategoryFilter, ListIds::noStockCategory,
                              purchase.categoryIDs))
        return false;

    const ListSearch search(m_filters.searchText);
    if (search.isEmpty())
        return true;
    SearchFields fields;
    fields.insert(SearchScopeField::title, {accountingPurchaseDisplayName(purchase)});
    fields.insert(SearchScopeField::notes, {purchase.notes, purchase.supplier});
    QStringList tagNames;
    for (const TagItem &tag : m_data.lists.stockTags) {
        if (purchase.tagIDs.contains(tag.id))
            tagNames.append(tag.name);
    }
    fields.insert(SearchScopeField::tags, tagNames);
    QStringList categoryNames;
    for (const StockCategoryItem &category : m_data.lists.stockCategories) {
        if (purchase.categoryIDs.contains(category.id))
            categoryNames.append(category.name);
    }
    fields.insert(SearchScopeField::categories, categoryNames);
    QStringList characteristics;
    for (const StockCharacteristic &characteristic : purchase.characteristics)
        characteristics << characteristic.label << characteristic.value;
    fields.insert(SearchScopeField::characteristics, characteristics);
    return search.matches(fields);
}

QList<AccountingPurchaseItem> PurchaseHistory::filteredAccountingPurchases() const
{
    QList<AccountingPurchaseItem> kept;
    for (const AccountingPurchaseItem &purchase : m_data.accountingPurchases) {
        if (accountingPurchaseMatchesFilters(purchase))
            kept.append(purchase);
    }
    sortPurchasesNewestFirst(kept);
    return kept;
}

bool PurchaseHistory::purchaseMatchesStatisticsFilters(const AccountingPurchaseItem &purchase) const
{
    if (m_filters.selectedAccountingYear
        && accountingLocalDay(purchase.purchaseDate).year() != *m_filters.selectedAccountingYear)
        return false;
    if (!passesTypeTest())
        return false;
    return passesClassification(m_filters.selectedAccountingTagFilter, ListIds::noTag, purchase.tagIDs)
        && passesClassification(m_filters.selectedAccountingCategoryFilter, ListIds::noStockCategory,
                                purchase.categoryIDs);
}

QList<AccountingPurchaseItem> PurchaseHistory::purchasesForStatistics() const
{
    QList<AccountingPurchaseItem> kept;
    for (const AccountingPurchaseItem &purchase : m_data.accountingPurchases) {
        if (purchaseMatchesStatisticsFilters(purchase))
            kept.append(purchase);
    }
    return kept;
}

const RecurringPurchase *PurchaseHistory::subscriptionOf(const AccountingPurchaseItem &entry) const
{
    if (!entry.recurringPurchaseID)
        return nullptr;
    for (const RecurringPurchase &subscription : m_data.recurringPurchases) {
        if (subscription.id == *entry.recurringPurchaseID)
            return &subscription;
    }
    return nullptr;
}

bool PurchaseHistory::subscriptionEntryMatchesRecurringTagFilter(const AccountingPurchaseItem &entry) const
{
    const QSet<QUuid> &selection = m_filters.selectedAccountingRecurringTagFilter;
    const bool wantsNone = selection.contains(ListIds::noTag);
    const RecurringPurchase *subscription = subscriptionOf(entry);
    if (!subscription)
        return wantsNone;
    QSet<QUuid> rest = selection;
    rest.remove(ListIds::noTag);
    if (!rest.isEmpty() && sharesAny(rest, subscription->tagIDs))
        return true;
    return wantsNone && subscription->tagIDs.isEmpty();
}

bool PurchaseHistory::subscriptionEntryMatchesFilters(const AccountingPurchaseItem &entry) const
{
    if (!inPeriod(entry.purchaseDate))
        return false;
    return m_filters.selectedAccountingRecurringTagFilter.isEmpty() || subscriptionEntryMatchesRecurringTagFilter(entry);
}

bool PurchaseHistory::passesFrequencySelection(const AccountingPurchaseItem &entry) const
{
    const bool monthly = m_filters.selectedAccountingTypeFilter.contains(PurchaseType::monthly);
    const bool yearly = m_filters.selectedAccountingTypeFilter.contains(PurchaseType::yearly);
    if (monthly == yearly)
        return true;
    const RecurringPurchase *subscription = subscriptionOf(entry);
    if (!subscription)
        return false;
    return subscription->frequency == (monthly ? RecurringFrequency::monthly : RecurringFrequency::yearly);
}

QList<AccountingPurchaseItem> PurchaseHistory::purchaseHistoryEntries() const
{
    const QSet<QString> &types = m_filters.selectedAccountingTypeFilter;
    QList<AccountingPurchaseItem> entries;
    if (types.isEmpty() || types.contains(PurchaseType::purchases))
        entries = filteredAccountingPurchases();
    const bool monthly = types.contains(PurchaseType::monthly);
    const bool yearly = types.contains(PurchaseType::yearly);
    if (types.isEmpty() || monthly || yearly) {
        for (const AccountingPurchaseItem &entry : m_generated) {
            if (subscriptionEntryMatchesFilters(entry) && (types.isEmpty() || passesFrequencySelection(entry)))
                entries.append(entry);
        }
    }
    sortPurchasesNewestFirst(entries);
    return entries;
}

double PurchaseHistory::statisticsYearTotal() const
{
    const QSet<QString> &types = m_filters.selectedAccountingTypeFilter;
    const bool products = types.contains(PurchaseType::purchases);
    const bool subscriptions = types.contains(PurchaseType::monthly) || types.contains(PurchaseType::yearly);
    // One year only: with no year chosen, the current year's expenses and
    // payments (the statistics subset alone would hold every year's expenses).
    const int year = m_filters.selectedAccountingYear.value_or(accountingLocalDay(m_now).year());
    double productTotal = 0;
    if (products || !subscriptions) {
        for (const AccountingPurchaseItem &purchase : purchasesForStatistics()) {
            if (accountingLocalDay(purchase.purchaseDate).year() == year)
                productTotal += purchase.priceTTC;
        }
    }
    if (products && !subscriptions)
        return productTotal;

    const bool tagFilter = !m_filters.selectedAccountingRecurringTagFilter.isEmpty();
    double paid = 0;
    for (const AccountingPurchaseItem &entry : m_generated) {
        if (accountingLocalDay(entry.purchaseDate).year() != year)
            continue;
        if (tagFilter && !subscriptionEntryMatchesRecurringTagFilter(entry))
            continue;
        if (passesFrequencySelection(entry))
            paid += entry.priceTTC;
    }
    return productTotal + paid;
}

double PurchaseHistory::statisticsMonthTotal() const
{
    const QSet<QString> &types = m_filters.selectedAccountingTypeFilter;
    const bool products = types.contains(PurchaseType::purchases);
    const bool subscriptions = types.contains(PurchaseType::monthly) || types.contains(PurchaseType::yearly);
    if (products && !subscriptions)
        return sumOfPrices(filteredAccountingPurchases());
    double paid = 0;
    for (const AccountingPurchaseItem &entry : m_generated) {
        if (subscriptionEntryMatchesFilters(entry) && passesFrequencySelection(entry))
            paid += entry.priceTTC;
    }
    const double productTotal = (!products && subscriptions) ? 0 : sumOfPrices(filteredAccountingPurchases());
    return productTotal + paid;
}

QList<PurchaseStatCard> PurchaseHistory::purchaseStatistics() const
{
    const QString dash = QStringLiteral("—");
    const QString chooseMonth = QStringLiteral("Sélectionnez un mois");
    auto figure = [](const QString &title, double value, const QString &tint) {
        return PurchaseStatCard{title, FrenchFormat::euro(value), value, std::nullopt, tint};
    };
    auto unavailable = [&](const QString &title, const QString &tint) {
        return PurchaseStatCard{title, dash, std::nullopt, chooseMonth, tint};
    };
    QList<PurchaseStatCard> cards;
    cards << figure(QStringLiteral("Produits / année"), sumOfPrices(purchasesForStatistics()), QStringLiteral("blue"))
          << figure(QStringLiteral("Total / année"), statisticsYearTotal(), QStringLiteral("indigo"));
    if (m_filters.selectedAccountingMonth) {
        cards << figure(QStringLiteral("Produits / mois"), sumOfPrices(filteredAccountingPurchases()),
                        QStringLiteral("orange"))
              << figure(QStringLiteral("Total / mois"), statisticsMonthTotal(), QStringLiteral("red"));
    } else {
        cards << unavailable(QStringLiteral("Produits / mois"), QStringLiteral("orange"))
              << unavailable(QStringLiteral("Total / mois"), QStringLiteral("red"));
    }
    return cards;
}

PurchaseFilterOptions PurchaseHistory::filterOptions() const
{
    PurchaseFilterOptions options;
    QSet<QUuid> categories;
    QSet<QUuid> tags;
    for (const AccountingPurchaseItem &purchase : m_data.accountingPurchases) {
        if (!inPeriod(purchase.purchaseDate))
            continue;
        options.expensesAvailable = true;
        categories.unite(QSet<QUuid>(purchase.categoryIDs.cbegin(), purchase.categoryIDs.cend()));
        tags.unite(QSet<QUuid>(purchase.tagIDs.cbegin(), purchase.tagIDs.cend()));
    }
    QSet<QUuid> subscriptionTags;
    for (const AccountingPurchaseItem &entry : m_generated) {
        if (!inPeriod(entry.purchaseDate))
            continue;
        options.paymentsInPeriod = true;
        const RecurringPurchase *subscription = subscriptionOf(entry);
        if (!subscription)
            continue;
        options.monthlyAvailable |= subscription->frequency == RecurringFrequency::monthly;
        options.yearlyAvailable |= subscription->frequency == RecurringFrequency::yearly;
        subscriptionTags.unite(QSet<QUuid>(subscription->tagIDs.cbegin(), subscription->tagIDs.cend()));
    }
    options.offeredCategories = usedInStoreOrder(m_data.lists.stockCategories, categories);
    options.offeredExpenseTags = usedInStoreOrder(m_data.lists.stockTags, tags);
    options.offeredSubscriptionTags = usedInStoreOrder(m_data.recurringPurchaseTags, subscriptionTags);

    const QSet<QString> &types = m_filters.selectedAccountingTypeFilter;
    const bool products = types.contains(PurchaseType::purchases);
    const bool subscriptions = types.contains(PurchaseType::monthly) || types.contains(PurchaseType::yearly);
    options.subscriptionsOnly = subscriptions && !products;
    options.expensesOnly = products && !subscriptions;
    return options;
}
