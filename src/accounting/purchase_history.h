#pragma once

// The purchase history of the accounting section: the filter state, the
// recorded expenses and subscription payments it shows, their years, names
// and statistics, and what the filter controls offer.
//
// One PurchaseHistory is one evaluation: it takes the lists, the filters and
// "now" once and generates the subscription payments once.
//
//   PurchaseHistory history(AccountingData::fromStore(store), filters, QDateTime::currentDateTime());
//   for (const AccountingPurchaseItem &entry : history.purchaseHistoryEntries()) …

#include "accounting/accounting_data.h"
#include "lists/list_cache.h"
#include "lists/list_search.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

// Keys of the type filter.
namespace PurchaseType {
inline const QString purchases = QStringLiteral("purchases");
inline const QString monthly = QStringLiteral("monthly");
inline const QString yearly = QStringLiteral("yearly");
} // namespace PurchaseType

// Kept for the life of the window, never saved.
struct PurchaseFilters
{
    std::optional<int> selectedAccountingYear;
    std::optional<int> selectedAccountingMonth; // 1-12, with or without a year
    QSet<QString> selectedAccountingTypeFilter; // empty: every kind
    QSet<QUuid> selectedAccountingTagFilter;          // stock tags and the no-tag identifier
    QSet<QUuid> selectedAccountingRecurringTagFilter; // subscription tags and the no-tag identifier
    QSet<QUuid> selectedAccountingCategoryFilter;     // stock categories and the no-category identifier
    QString searchText;

    bool operator==(const PurchaseFilters &) const = default;
};

// A type chip: does nothing when its type is unavailable; a selected chip
// empties the filter, another one becomes the only key.
void selectAccountingTypeOption(PurchaseFilters &filters, bool available, bool selected, const QString &key);
void clearAccountingTypeFilter(PurchaseFilters &filters);
void toggleAccountingNoCategoryFilter(PurchaseFilters &filters);
void toggleAccountingCategoryFilter(PurchaseFilters &filters, const QUuid &categoryID);
// The year chosen at the first appearance: the current year when offered, else
// the newest, else none.
std::optional<int> initialAccountingYear(const QList<int> &purchaseYears, int currentYear);

// One of the four statistics cards.
struct PurchaseStatCard
{
    QString title;
    QString valueText;               // euros, or "—" when no month is chosen
    std::optional<double> value;     // absent with "—"
    std::optional<QString> subtitle; // "Sélectionnez un mois" when the figure is not available
    QString tint;                    // standard colour name: "blue", "indigo", "orange", "red"
    bool operator==(const PurchaseStatCard &) const = default;
};

// What the filter controls offer for the selected period (year and month only).
struct PurchaseFilterOptions
{
    QList<StockCategoryItem> offeredCategories;   // used by the period's expenses, store order
    QList<TagItem> offeredExpenseTags;            // likewise, stock tags
    QList<TagItem> offeredSubscriptionTags;       // tags of the subscriptions paid in the period
    bool expensesAvailable = false;               // "Produits" enabled; the category row shows
    bool paymentsInPeriod = false;
    bool monthlyAvailable = false;
    bool yearlyAvailable = false;
    bool subscriptionsOnly = false; // category row and "Dépenses" dimmed
    bool expensesOnly = false;      // "Abonnements" dimmed
    bool showCategoryRow() const { return expensesAvailable; }
    bool showExpenseTagDropdown() const { return !offeredExpenseTags.isEmpty(); }
    bool showSubscriptionTagDropdown() const { return paymentsInPeriod && !offeredSubscriptionTags.isEmpty(); }
};

// The subscription payments up to one instant, from the start of the range
// the screen shows on, with what every evaluation reads of them: their
// year-months, instants and subscriptions, and the years of every payment up
// to that instant (the year choices). They change only with the subscriptions
// and as payments fall due; the filters read them as they are.
//
// A payment holds only its subscription's position, its instant and its
// year-month (and its place newest first): its identifier, date, name and
// price are worked out from them when read.
struct GeneratedPayments
{
    // The subscriptions generated from (the store's list, shared).
    QList<RecurringPurchase> subscriptions;
    QList<qint32> sourceOf;   // each payment's subscription in that list
    QList<qint64> times;      // milliseconds; invalid: lowest
    QList<qint32> yearMonths; // year × 100 + month of each local day (0 when invalid)
    // Payment positions, newest first (equal instants: list order).
    QList<qint32> newestFirst;
    // The few payments whose identifier is not the one their subscription and
    // second make (two payments in one second), or whose date is not a valid
    // UTC instant.
    QHash<qint32, QUuid> otherIds;
    QHash<qint32, QDateTime> otherDates;
    // For each subscription, the first one of its identifier when some share
    // one (empty: none do).
    QList<qint32> firstOfID;
    QList<int> years; // newest first
    // Every year asked for, but too many payments: only those from this year on.
    std::optional<int> leftOutBefore;

    // At most this many payments are made for every year at once (the
    // newest years that hold them); a year chosen makes all of its own.
    static constexpr qsizetype everyYearCap = 100000;

    qsizetype size() const { return sourceOf.size(); }
    QUuid id(qsizetype i) const;
    QDateTime date(qsizetype i) const;
    // The subscription that made the payment at i.
    const RecurringPurchase &source(qsizetype i) const { return subscriptions.at(sourceOf.at(i)); }
    // The price TTC of the payment at i as the totals count it (bounded).
    double price(qsizetype i) const;
    // Position of the first subscription of its identifier in the list generated from.
    qsizetype subscription(qsizetype i) const
    {
        return firstOfID.isEmpty() ? sourceOf.at(i) : firstOfID.at(sourceOf.at(i));
    }
    // The year of a year-month (0: invalid).
    static int yearOf(int yearMonth) { return yearMonth >= 0 ? yearMonth / 100 : -((99 - yearMonth) / 100); }
    // Appends a payment of the subscription at that position (local days read
    // under a LocalDayEvaluation).
    void append(qint32 source, const QUuid &id, const QDateTime &date);
    // Appends the payment at i of another list, of the subscription at that position here.
    void appendFrom(const GeneratedPayments &other, qsizetype i, qint32 source);
    void reserve(qsizetype count);
    // The entry of the payment at i, as SubscriptionDates::generatedEntries makes it.
    AccountingPurchaseItem entry(qsizetype i) const;
    QList<AccountingPurchaseItem> entries() const;
    // The payments of those subscriptions at those dates (one list each, in
    // the same order), made straight into the compact form.
    static std::shared_ptr<GeneratedPayments> ofDates(const QList<RecurringPurchase> &subscriptions,
                                                      const QList<QList<QDateTime>> &dates);
    // The first subscription of each identifier, the order newest first and
    // the years worked out from the payments held (subscriptions, instants
    // and year-months).
    static std::shared_ptr<GeneratedPayments> completed(std::shared_ptr<GeneratedPayments> payments);

    // Every payment up to `now` (the newest years up to everyYearCap), or
    // those from `from` on when it is valid, up to `to` when it is valid and
    // before `now`.
    static std::shared_ptr<const GeneratedPayments> generate(const QList<RecurringPurchase> &subscriptions,
                                                             const QDateTime &now, const QDateTime &from = QDateTime(),
                                                             const QDateTime &to = QDateTime());
    // Where the payments shown with these filters begin and end: the chosen
    // year, or every year without one.
    static QDateTime rangeStart(const PurchaseFilters &filters);
    static QDateTime rangeEnd(const PurchaseFilters &filters);
};

// Generated payments kept between evaluations: while the subscriptions stay
// the same and no payment falls due, a filter reads them as they are. Every
// year's payments are made once when they are few (or asked for), and a year
// is then taken out of them; otherwise each of the last years asked is kept.
// After a change of some subscriptions, only those are walked again (the
// others keep theirs). Gives what GeneratedPayments::generate gives for the
// same arguments.
class GeneratedPaymentsCache
{
public:
    GeneratedPaymentsCache();
    ~GeneratedPaymentsCache();
    GeneratedPaymentsCache(const GeneratedPaymentsCache &) = delete;
    GeneratedPaymentsCache &operator=(const GeneratedPaymentsCache &) = delete;

    std::shared_ptr<const GeneratedPayments> payments(const QList<RecurringPurchase> &subscriptions,
                                                      const QDateTime &now, const QDateTime &from = QDateTime(),
                                                      const QDateTime &to = QDateTime());
    void clear();

    // Every year's payments are made at once up to this many (a few milliseconds).
    static constexpr qsizetype everyYearAtOnce = 30000;
    // The years kept at most.
    static constexpr qsizetype keptRanges = 3;

private:
    struct Range;
    // Made or brought up to date for the subscriptions at `now`.
    void refresh(Range &range, const QList<RecurringPurchase> &subscriptions, const QDateTime &now);
    bool everyYearAtOnceFor(const QList<RecurringPurchase> &subscriptions, const QDateTime &now);

    std::shared_ptr<Range> m_everyYear;
    QList<std::shared_ptr<Range>> m_ranges; // the last asked first
    // Whether every year's payments are few, for that list of subscriptions.
    QList<RecurringPurchase> m_countedFor;
    bool m_few = false;
};

// The lower-cased search texts of the expenses, one record each in a corpus,
// kept by whoever evaluates the history again and again (the screen) while
// the lists they come from stay the same.
struct PurchaseSearchCache
{
    QList<AccountingPurchaseItem> purchases;
    QList<StockItem> stockItems;
    QList<PurchaseWishlistItem> wishlistItems;
    QList<TagItem> tags;
    QList<StockCategoryItem> categories;
    SearchCorpus corpus;
    bool built = false;

    bool describes(const AccountingData &data) const;

    // The expenses' local days, year × 100 + months and instants (invalid:
    // lowest), and their positions newest first (equal instants: list order).
    struct Dates
    {
        QList<AccountingPurchaseItem> purchases; // the version they are of
        QList<QDate> days;
        QList<int> yearMonths;
        QList<qint64> times;
        QList<qsizetype> newestFirst;
    };
    std::shared_ptr<const Dates> dates;
};

class PurchaseHistory
{
public:
    PurchaseHistory(AccountingData data, PurchaseFilters filters, const QDateTime &now);
    // With the subscription payments already generated for `now` from
    // `data.recurringPurchases` (they change only with the subscriptions and
    // the day, not with the filters).
    PurchaseHistory(AccountingData data, PurchaseFilters filters, const QDateTime &now,
                    std::shared_ptr<const GeneratedPayments> payments);

    // Search texts kept from one evaluation to the next; set before reading
    // anything. Without it the search reads each expense's texts afresh.
    void useSearchCache(std::shared_ptr<PurchaseSearchCache> cache) { m_searchCache = std::move(cache); }

    const AccountingData &data() const { return m_data; }
    const PurchaseFilters &filters() const { return m_filters; }
    // The subscription payments up to now of the range the filters show
    // (see SubscriptionDates::generatedEntries and GeneratedPayments::rangeStart).
    QList<AccountingPurchaseItem> generatedSubscriptionEntries() const { return m_payments->entries(); }
    const GeneratedPayments &generatedPayments() const { return *m_payments; }

    // Years of the expenses and of the payments, newest first, once each.
    QList<int> purchaseYears() const;
    // The same found without generating the payments.
    static QList<int> purchaseYears(const AccountingData &data, const QDateTime &now);
    // Every year chosen, but the payments before this year left out (too many).
    std::optional<int> paymentsLeftOutBefore() const { return m_payments->leftOutBefore; }

    // The stock item's title, else the wishlist item's, else the custom name
    // trimmed, else "Produit sans nom".
    QString accountingPurchaseDisplayName(const AccountingPurchaseItem &purchase) const;

    // Year, month, type, tag, category and search tests.
    bool accountingPurchaseMatchesFilters(const AccountingPurchaseItem &purchase) const;
    // The store's expenses passing them, newest first (equal dates: store order).
    QList<AccountingPurchaseItem> filteredAccountingPurchases() const;
    // Year, type, tag and category tests; no month, no search.
    bool purchaseMatchesStatisticsFilters(const AccountingPurchaseItem &purchase) const;
    QList<AccountingPurchaseItem> purchasesForStatistics() const;
    // Year, month and subscription-tag tests of a generated payment.
    bool subscriptionEntryMatchesFilters(const AccountingPurchaseItem &entry) const;
    bool subscriptionEntryMatchesRecurringTagFilter(const AccountingPurchaseItem &entry) const;

    // What the history lists: expenses and payments chosen by the type filter,
    // newest first (equal dates: expenses before payments).
    QList<AccountingPurchaseItem> purchaseHistoryEntries() const;
    // The same entries as rows: an expense read in place (valid as long as
    // this evaluation), or the position of a generated payment.
    struct Row
    {
        const AccountingPurchaseItem *expense = nullptr;
        qsizetype payment = -1;
    };
    // The first `limit` of them (every one when negative).
    QList<Row> purchaseHistoryRows(qsizetype limit = -1) const;
    // How many there are, without making them.
    qsizetype purchaseHistoryRowCount() const;
    AccountingPurchaseItem entryOf(const Row &row) const;

    // The subscription of a generated payment (first with its identifier).
    const RecurringPurchase *subscriptionOf(const AccountingPurchaseItem &entry) const;
    // The same for the generated payment at i.
    const RecurringPurchase *subscriptionOfPayment(qsizetype i) const;

    // Statistics: "Total / année" and "Total / mois" (the latter meaningful
    // with a month chosen), and the four cards.
    double statisticsYearTotal() const;
    double statisticsMonthTotal() const;
    QList<PurchaseStatCard> purchaseStatistics() const;

    PurchaseFilterOptions filterOptions() const;

private:
    // The year × 100 + month of an expense or payment of this evaluation,
    // worked out once (a QDate works them out at each reading); any other
    // item is converted on the spot.
    int yearMonthOf(const AccountingPurchaseItem &item) const;
    bool inPeriod(int yearMonth) const
    {
        return (!m_filters.selectedAccountingYear || yearMonth / 100 == *m_filters.selectedAccountingYear)
            && (!m_filters.selectedAccountingMonth || yearMonth % 100 == *m_filters.selectedAccountingMonth);
    }
    bool passesTypeTest() const { return m_passesTypeTest; }
    // Every test of accountingPurchaseMatchesFilters but the search.
    bool matchesAllButSearch(const AccountingPurchaseItem &purchase) const;
    bool passesFrequencySelection(const RecurringPurchase *subscription) const;
    bool matchesRecurringTagFilter(const RecurringPurchase *subscription) const;
    // Whether the generated payment at i passes the subscription-tag and
    // frequency selections (the totals' test besides the period).
    bool paymentCounts(qsizetype i) const;

    AccountingData m_data;
    PurchaseFilters m_filters;
    QDateTime m_now;
    std::shared_ptr<const GeneratedPayments> m_payments;
    const QList<qint64> &m_generatedTimes;
    const QList<int> &m_generatedYearMonths;
    // The expenses' dates, worked out when first read (or kept by the cache).
    const PurchaseSearchCache::Dates &purchaseDates() const;
    mutable std::shared_ptr<const PurchaseSearchCache::Dates> m_purchaseDates;
    // Titles of the stock and wishlist items, looked up by the search.
    const QString *linkedTitle(const AccountingPurchaseItem &purchase) const;
    mutable std::optional<QHash<QUuid, const QString *>> m_stockTitles;
    mutable std::optional<QHash<QUuid, const QString *>> m_wishlistTitles;
    const QList<qsizetype> &filteredIndices() const;
    mutable std::optional<QList<qsizetype>> m_filteredIndices;
    ListSearch m_search;
    // The type filter, read once: which frequencies it names, and whether
    // expenses pass it.
    bool m_monthlyChosen = false;
    bool m_yearlyChosen = false;
    bool m_passesTypeTest = true;
    // What the history lists by the type filter: expenses, payments, and
    // whether the payments are those of one frequency.
    bool m_listsExpenses = true;
    bool m_listsPayments = true;
    bool m_frequencyFilter = false;
    // Whether the generated payment at i is listed (period, tag and frequency).
    bool paymentListed(qint32 i) const;
    // No period, tag or frequency chosen: every payment is listed.
    bool everyPaymentListed() const;
    std::shared_ptr<PurchaseSearchCache> m_searchCache;
    // For each expense, whether one of its search fields holds the query.
    QList<bool> searchMatches() const;
    mutable std::optional<QList<AccountingPurchaseItem>> m_filtered;
    mutable std::optional<QList<AccountingPurchaseItem>> m_forStatistics;
    // Read by the chips and the filter rows alike: worked out once.
    PurchaseFilterOptions workOutFilterOptions() const;
    mutable std::optional<PurchaseFilterOptions> m_filterOptions;
};
