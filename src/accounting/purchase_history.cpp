#include "accounting/purchase_history.h"

#include "components/french_format.h"
#include "lists/list_orders.h"
#include "lists/list_search.h"
#include "subscriptions/subscription_dates.h"

#include <algorithm>
#include <limits>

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
    : PurchaseHistory(data, std::move(filters), now, SubscriptionDates::generatedEntries(data.recurringPurchases, now))
{
}

PurchaseHistory::PurchaseHistory(AccountingData data, PurchaseFilters filters, const QDateTime &now,
                                 QList<AccountingPurchaseItem> generatedEntries)
    : m_data(std::move(data))
    , m_filters(std::move(filters))
    , m_now(now)
    , m_generated(std::move(generatedEntries))
    , m_search(m_filters.searchText)
{
    // Every test reads the local day: convert each date once.
    const auto timeOf = [](const QDateTime &date) {
        return date.isValid() ? date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    };
    m_purchaseDays.reserve(m_data.accountingPurchases.size());
    m_purchaseTimes.reserve(m_data.accountingPurchases.size());
    for (const AccountingPurchaseItem &item : std::as_const(m_data.accountingPurchases)) {
        m_purchaseDays.append(accountingLocalDay(item.purchaseDate));
        m_purchaseTimes.append(timeOf(item.purchaseDate));
    }
    m_generatedDays.reserve(m_generated.size());
    m_generatedTimes.reserve(m_generated.size());
    for (const AccountingPurchaseItem &item : std::as_const(m_generated)) {
        m_generatedDays.append(accountingLocalDay(item.purchaseDate));
        m_generatedTimes.append(timeOf(item.purchaseDate));
    }
}

QDate PurchaseHistory::dayOf(const AccountingPurchaseItem &item) const
{
    const auto indexIn = [&item](const QList<AccountingPurchaseItem> &list) -> qsizetype {
        const AccountingPurchaseItem *first = list.constData();
        return (&item >= first && &item < first + list.size()) ? &item - first : -1;
    };
    if (const qsizetype i = indexIn(m_data.accountingPurchases); i >= 0)
        return m_purchaseDays.at(i);
    if (const qsizetype i = indexIn(m_generated); i >= 0)
        return m_generatedDays.at(i);
    return accountingLocalDay(item.purchaseDate);
}

QList<int> PurchaseHistory::purchaseYears() const
{
    QList<int> years;
    for (const QList<QDate> *days : {&m_purchaseDays, &m_generatedDays}) {
        for (const QDate &day : *days) {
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

bool PurchaseHistory::inPeriod(const QDate &day) const
{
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
    if (!inPeriod(dayOf(purchase)) || !passesTypeTest())
        return false;
    if (!passesClassification(m_filters.selectedAccountingTagFilter, ListIds::noTag, purchase.tagIDs))
        return false;
    if (!passesClassification(m_filters.selectedAccountingCategoryFilter, ListIds::noStockCategory,
                              purchase.categoryIDs))
        return false;

    const ListSearch &search = m_search;
    if (search.isEmpty())
        return true;
    // Any field: the name, the notes with the supplier, the tags, the
    // categories, the characteristics (each field's texts joined by a space).
    if (search.matches({QStringView(accountingPurchaseDisplayName(purchase))})
        || search.matches({QStringView(purchase.notes), QStringView(purchase.supplier)}))
        return true;
    search.beginField();
    for (const TagItem &tag : m_data.lists.stockTags) {
        if (purchase.tagIDs.contains(tag.id))
            search.appendText(tag.name);
    }
    if (search.fieldMatches())
        return true;
    search.beginField();
    for (const StockCategoryItem &category : m_data.lists.stockCategories) {
        if (purchase.categoryIDs.contains(category.id))
            search.appendText(category.name);
    }
    if (search.fieldMatches())
        return true;
    search.beginField();
    for (const StockCharacteristic &characteristic : purchase.characteristics) {
        search.appendText(characteristic.label);
        search.appendText(characteristic.value);
    }
    return search.fieldMatches();
}

const QList<qsizetype> &PurchaseHistory::filteredIndices() const
{
    if (!m_filteredIndices) {
        QList<qsizetype> kept;
        const QList<AccountingPurchaseItem> &purchases = m_data.accountingPurchases;
        for (qsizetype i = 0; i < purchases.size(); ++i) {
            if (accountingPurchaseMatchesFilters(purchases.at(i)))
                kept.append(i);
        }
        // Newest first; equal dates keep the store order.
        std::stable_sort(kept.begin(), kept.end(),
                         [this](qsizetype a, qsizetype b) { return m_purchaseTimes.at(a) > m_purchaseTimes.at(b); });
        m_filteredIndices = std::move(kept);
    }
    return *m_filteredIndices;
}

QList<AccountingPurchaseItem> PurchaseHistory::filteredAccountingPurchases() const
{
    if (!m_filtered) {
        QList<AccountingPurchaseItem> kept;
        kept.reserve(filteredIndices().size());
        for (const qsizetype i : filteredIndices())
            kept.append(m_data.accountingPurchases.at(i));
        m_filtered = std::move(kept);
    }
    return *m_filtered;
}

bool PurchaseHistory::purchaseMatchesStatisticsFilters(const AccountingPurchaseItem &purchase) const
{
    if (m_filters.selectedAccountingYear && dayOf(purchase).year() != *m_filters.selectedAccountingYear)
        return false;
    if (!passesTypeTest())
        return false;
    return passesClassification(m_filters.selectedAccountingTagFilter, ListIds::noTag, purchase.tagIDs)
        && passesClassification(m_filters.selectedAccountingCategoryFilter, ListIds::noStockCategory,
                                purchase.categoryIDs);
}

QList<AccountingPurchaseItem> PurchaseHistory::purchasesForStatistics() const
{
    if (!m_forStatistics) {
        QList<AccountingPurchaseItem> kept;
        for (const AccountingPurchaseItem &purchase : m_data.accountingPurchases) {
            if (purchaseMatchesStatisticsFilters(purchase))
                kept.append(purchase);
        }
        m_forStatistics = std::move(kept);
    }
    return *m_forStatistics;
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
    if (!inPeriod(dayOf(entry)))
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
    QList<qsizetype> expenses;
    if (types.isEmpty() || types.contains(PurchaseType::purchases))
        expenses = filteredIndices();
    const bool monthly = types.contains(PurchaseType::monthly);
    const bool yearly = types.contains(PurchaseType::yearly);
    QList<qsizetype> payments;
    if (types.isEmpty() || monthly || yearly) {
        for (qsizetype i = 0; i < m_generated.size(); ++i) {
            const AccountingPurchaseItem &entry = m_generated.at(i);
            if (subscriptionEntryMatchesFilters(entry) && (types.isEmpty() || passesFrequencySelection(entry)))
                payments.append(i);
        }
        std::stable_sort(payments.begin(), payments.end(),
                         [this](qsizetype a, qsizetype b) { return m_generatedTimes.at(a) > m_generatedTimes.at(b); });
    }
    // Both runs newest first: merging them is the stable sort of the
    // expenses followed by the payments (equal dates: expenses first).
    QList<AccountingPurchaseItem> entries;
    entries.reserve(expenses.size() + payments.size());
    qsizetype e = 0;
    qsizetype p = 0;
    while (e < expenses.size() || p < payments.size()) {
        const bool takeExpense = p == payments.size()
            || (e < expenses.size() && !(m_purchaseTimes.at(expenses.at(e)) < m_generatedTimes.at(payments.at(p))));
        if (takeExpense)
            entries.append(m_data.accountingPurchases.at(expenses.at(e++)));
        else
            entries.append(m_generated.at(payments.at(p++)));
    }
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
        for (const AccountingPurchaseItem &purchase : m_data.accountingPurchases) {
            if (dayOf(purchase).year() == year && purchaseMatchesStatisticsFilters(purchase))
                productTotal += purchase.priceTTC;
        }
    }
    if (products && !subscriptions)
        return productTotal;

    const bool tagFilter = !m_filters.selectedAccountingRecurringTagFilter.isEmpty();
    double paid = 0;
    for (const AccountingPurchaseItem &entry : m_generated) {
        if (dayOf(entry).year() != year)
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
        if (!inPeriod(dayOf(purchase)))
            continue;
        options.expensesAvailable = true;
        for (const QUuid &id : purchase.categoryIDs)
            categories.insert(id);
        for (const QUuid &id : purchase.tagIDs)
            tags.insert(id);
    }
    QSet<QUuid> subscriptionTags;
    for (const AccountingPurchaseItem &entry : m_generated) {
        if (!inPeriod(dayOf(entry)))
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
