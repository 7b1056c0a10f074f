/*
 * Works out one year's accounting figures and turns them into summary cards that can be renamed,
 * hidden and reset. The figures overloads all end in figuresWith, which runs the separate sums;
 * cards then combines the result with the visibility flags. Those flags and the custom texts live
 * together in URSSAFSettings, the texts in one map keyed by card key plus an optional suffix.
 * Functions in AccountingSummary change only the settings object they are handed, while those in
 * AccountingSummaryStore run the same changes inside the store's editUrssafSettings. The end of
 * the code describes the section's tabs and orders the declarations.
 */
#include "accounting/accounting_summary.h"

#include "accounting/purchase_history.h"
#include "accounting/receipts_book.h"
#include "components/record_lookups.h"
#include "contributions/declaration_rows.h"
#include "documents/document_lines.h"
#include "lists/document_list.h"
#include "lists/list_orders.h"
#include "lists/list_search.h"
#include "store/app_data_store.h"
#include "subscriptions/subscription_dates.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

namespace AccountingSummary {

namespace {

// The validity test has to come with the year test: QDate::year() returns 0 for an invalid day,
// which would otherwise match a requested year of 0. An undated record therefore belongs to no
// year.
bool inYear(const QDateTime &date, int year)
{
    const QDate day = accountingLocalDay(date);
    return day.isValid() && day.year() == year;
}

// The date that places a whole invoice in a year: the date it was collected when there is one,
// else its issue date. An invoice issued in December 2023 and collected in January 2024 counts in
// 2024.
QDateTime referenceDate(const CommercialDocumentItem &document)
{
    return document.encaissementDate.value_or(document.issueDate);
}

// Appended to a card's key in summaryCardCustomTitles, so one map holds both texts of a card:
// "ca_label" and "ca_desc". These strings are part of the stored keys; changing them would orphan
// texts already saved.
const QString labelSuffix = QStringLiteral("_label");
const QString descriptionSuffix = QStringLiteral("_desc");

} // namespace

// Money received in the year, less what was taken out of the receipts book, either a whole invoice
// or a single payment. An invoice with payments of 300 in December 2023 and 200 in January 2024
// gives 300 to 2023 and 200 to 2024, whether or not its status is paid.
double summaryCollectedRevenue(const AccountingData &data, int year)
{
    const QSet<QUuid> excludedInvoices(data.preferences.recipeBookExcludedIDs.cbegin(),
                                       data.preferences.recipeBookExcludedIDs.cend());
    const QSet<QUuid> excludedPayments(data.preferences.recipeBookExcludedEncaissementIDs.cbegin(),
                                       data.preferences.recipeBookExcludedEncaissementIDs.cend());
    double total = 0;
    const DocumentStatusReading statuses(data.lists);
    for (const CommercialDocumentItem &document : data.lists.documents) {
        if (document.kind != CommercialDocumentKind::invoice || excludedInvoices.contains(document.id))
            continue;
        // The choice rests on payments existing, not on their being kept: an invoice whose
        // payments are all excluded adds nothing and does not fall back to its net total. Without
        // this, removing a payment could bring the full amount back.
        if (!document.encaissements.isEmpty()) {
            // Each payment counts in the year of its own date, as in the
            // receipts book, whatever the invoice's reference date.
            for (const Encaissement &payment : document.encaissements) {
                if (!excludedPayments.contains(payment.id) && inYear(payment.date, year))
                    total += DocumentLines::boundedAmount(payment.amount);
            }
        } else if (inYear(referenceDate(document), year) && statuses.isPaid(document)) {
            total += ReceiptsBook::netTotalNotBelowZero(document);
        }
    }
    return DocumentLines::boundedAmount(total);
}

// Counts whole invoices instead of payments: a paid invoice gives its full net total to the year
// of its reference date, and an unpaid one gives nothing. The receipts book exclusions are not
// consulted. This is why the result can differ from summaryCollectedRevenue, a difference that
// cards tests for.
double summaryPaidInvoicesRevenue(const AccountingData &data, int year)
{
    double total = 0;
    const DocumentStatusReading statuses(data.lists);
    for (const CommercialDocumentItem &document : data.lists.documents) {
        if (document.kind == CommercialDocumentKind::invoice && inYear(referenceDate(document), year)
            && statuses.isPaid(document))
            total += ReceiptsBook::netTotalNotBelowZero(document);
    }
    return DocumentLines::boundedAmount(total);
}

// Adds the expenses entered by hand to the payments generated from subscriptions. The generated
// list may cover more than the year, since each entry is filtered again by its own date. The
// overload below must keep the same bounding and order of additions, so that both forms of the
// payments give the same figure.
double summaryExpenses(const AccountingData &data, int year, const QList<AccountingPurchaseItem> &generatedEntries)
{
    double recorded = 0;
    for (const AccountingPurchaseItem &purchase : data.accountingPurchases) {
        if (inYear(purchase.purchaseDate, year))
            recorded += DocumentLines::boundedAmount(purchase.priceTTC);
    }
    double generated = 0;
    for (const AccountingPurchaseItem &entry : generatedEntries) {
        if (inYear(entry.purchaseDate, year))
            generated += DocumentLines::boundedAmount(entry.priceTTC);
    }
    return DocumentLines::boundedAmount(DocumentLines::boundedAmount(recorded) + DocumentLines::boundedAmount(generated));
}

double summaryExpenses(const AccountingData &data, int year, const GeneratedPayments &payments)
{
    double recorded = 0;
    for (const AccountingPurchaseItem &purchase : data.accountingPurchases) {
        if (inYear(purchase.purchaseDate, year))
            recorded += DocumentLines::boundedAmount(purchase.priceTTC);
    }
    // The local year-months and bounded prices kept beside the payments.
    double generated = 0;
    // The year-months and the prices are read with the same index, so the two must stay aligned. A
    // year-month of 0 is skipped before any year is taken from it. The price is added as it is
    // because it was bounded beforehand, unlike in the overload above.
    for (qsizetype i = 0; i < payments.size(); ++i) {
        const int yearMonth = payments.yearMonths.at(i);
        if (yearMonth != 0 && GeneratedPayments::yearOf(yearMonth) == year)
            generated += payments.price(i);
    }
    return DocumentLines::boundedAmount(DocumentLines::boundedAmount(recorded) + DocumentLines::boundedAmount(generated));
}

// Relies on the year written in the declaration, not on a date, so no local day is involved.
double summaryContributions(const AccountingData &data, int year)
{
    double total = 0;
    for (const URSSAFDeclaration &declaration : data.urssafDeclarations) {
        if (declaration.year == year)
            total += DeclarationRows::amountDue(declaration);
    }
    return total;
}

// Finds the client with the highest amount among invoices settled in the year; invoices with no
// client are passed over. Receipts book exclusions play no part here. Returns nothing when no
// invoice qualifies or when the winner is not in the client list.
std::optional<BestClient> summaryBestClient(const AccountingData &data, int year)
{
    QList<QUuid> order; // clients in the order first met, for a fixed tie-break
    QHash<QUuid, double> amounts;
    const DocumentStatusReading statuses(data.lists);
    for (const CommercialDocumentItem &document : data.lists.documents) {
        if (document.kind != CommercialDocumentKind::invoice || !document.clientID)
            continue;
        // An invoice is settled on the date of its latest payment, found by scanning because the
        // list is not assumed to be sorted. Without payments only encaissementDate will do; the
        // issue date is not used as a substitute, unlike in referenceDate.
        std::optional<QDateTime> settled;
        if (!document.encaissements.isEmpty()) {
            settled = document.encaissements.first().date;
            for (const Encaissement &payment : document.encaissements) {
                if (*settled < payment.date)
                    settled = payment.date;
            }
        } else {
            settled = document.encaissementDate;
        }
        if (!settled || !inYear(*settled, year) || !statuses.isPaid(document))
            continue;
        // Only the year's own payments count, even though the invoice is fully paid. With 300 paid
        // in December 2023 and 200 in January 2024, the invoice is settled in 2024: it brings its
        // client 200 for 2024 and nothing for 2023.
        double amount = 0;
        if (!document.encaissements.isEmpty()) {
            for (const Encaissement &payment : document.encaissements) {
                if (inYear(payment.date, year))
                    amount += DocumentLines::boundedAmount(payment.amount);
            }
        } else {
            amount = ReceiptsBook::netTotalNotBelowZero(document);
        }
        const QUuid &client = *document.clientID;
        // The client joins the list even when the amount is 0, so a year with only zero-value
        // invoices still has a best client. The separate list is needed because QHash iterates in
        // no dependable order.
        if (!amounts.contains(client)) {
            order.append(client);
            amounts.insert(client, 0);
        }
        amounts[client] = DocumentLines::boundedAmount(amounts[client] + DocumentLines::boundedAmount(amount));
    }
    if (order.isEmpty())
        return std::nullopt;
    QUuid best = order.first();
    // The strict comparison keeps the earlier client on a tie: with A at 500 then B at 500, A
    // stays.
    for (const QUuid &client : order) {
        if (amounts.value(client) > amounts.value(best))
            best = client;
    }
    const std::optional<ClientItem> client = RecordLookups::storeItemByID(best, data.lists.clients);
    if (!client)
        return std::nullopt;
    return BestClient{*client, amounts.value(best)};
}

SummaryFigures figures(const AccountingData &data, int year, const QDateTime &now)
{
    // Only the year's payments: a subscription's earlier years are not walked.
    const QDateTime yearStart(QDate(year, 1, 1), QTime(0, 0), Qt::LocalTime);
    // Payments dated outside the year, for instance between its end and now, are dropped later by
    // summaryExpenses.
    return figures(data, year, SubscriptionDates::generatedEntries(data.recurringPurchases, now, yearStart));
}

namespace {

// The year's figures, whichever form the generated payments come in.
template <typename Payments>
SummaryFigures figuresWith(const AccountingData &data, int year, const Payments &payments)
{
    // Named so that it lives until the function returns and spans all the sums below; an unnamed
    // temporary would be destroyed at the end of this line.
    const LocalDayEvaluation evaluation;
    SummaryFigures result;
    result.year = year;
    result.ca = summaryCollectedRevenue(data, year);
    result.caTotal = summaryPaidInvoicesRevenue(data, year);
    result.purchases = summaryExpenses(data, year, payments);
    result.cotis = summaryContributions(data, year);
    result.bestClient = summaryBestClient(data, year);
    return result;
}

} // namespace

SummaryFigures figures(const AccountingData &data, int year, const QList<AccountingPurchaseItem> &generatedEntries)
{
    return figuresWith(data, year, generatedEntries);
}

SummaryFigures figures(const AccountingData &data, int year, const GeneratedPayments &payments)
{
    return figuresWith(data, year, payments);
}

// Builds the cards in display order, hidden ones included, each carrying its flag; shownCards and
// hiddenCards split them afterwards. A net of exactly 0 takes the positive colour.
QList<SummaryCard> cards(const SummaryFigures &figures, const URSSAFSettings &settings)
{
    const double netEncaisse = figures.netEncaisse();
    const double net = figures.net();
    QList<SummaryCard> list{
        {QStringLiteral("ca"), QStringLiteral("CA brut encaissé"), QStringLiteral("Livre de recettes"), figures.ca,
         QStringLiteral("arrow.down.circle.fill"), QStringLiteral("blue"), settings.summaryShowCA},
        {QStringLiteral("purchases"), QStringLiteral("Dépenses"), QStringLiteral("Produits + Abonnements"),
         figures.purchases, QStringLiteral("cart.fill"), QStringLiteral("orange"), settings.summaryShowPurchases},
        {QStringLiteral("cotis"), QStringLiteral("Cotisations"), QStringLiteral("URSSAF déclarées"), figures.cotis,
         QStringLiteral("building.columns.fill"), QStringLiteral("purple"), settings.summaryShowCotisations},
        {QStringLiteral("netEncaisse"), QStringLiteral("CA net encaissé"),
         QStringLiteral("CA brut encaissé \u2212 Cotisations"), netEncaisse, QStringLiteral("banknote.fill"),
         netEncaisse >= 0 ? QStringLiteral("green") : QStringLiteral("red"), settings.summaryShowNetEncaisse},
    };
    // The two "total" cards appear only when they would say something different from the collected
    // ones. The margin absorbs the rounding of sums of doubles: 100.00 against 100.004 leaves four
    // cards, 100.00 against 100.01 gives six. Inserting at index 1 puts the total right after the
    // collected revenue.
    if (std::abs(figures.caTotal - figures.ca) > 0.005) {
        list.insert(1, SummaryCard{QStringLiteral("caTotal"), QStringLiteral("CA brut total"),
                                   QStringLiteral("Toutes factures payées"), figures.caTotal,
                                   QStringLiteral("chart.bar.fill"), QStringLiteral("teal"),
                                   settings.summaryShowCATotalBrut});
        list.append(SummaryCard{QStringLiteral("net"), QStringLiteral("CA net total"),
                                QStringLiteral("CA brut total \u2212 Cotisations"), net,
                                QStringLiteral("chart.line.uptrend.xyaxis"),
                                net >= 0 ? QStringLiteral("teal") : QStringLiteral("red"), settings.summaryShowNet});
    }
    return list;
}

QList<SummaryCard> shownCards(const QList<SummaryCard> &cards)
{
    QList<SummaryCard> shown;
    for (const SummaryCard &card : cards) {
        if (card.isVisible)
            shown.append(card);
    }
    return shown;
}

QList<SummaryCard> hiddenCards(const QList<SummaryCard> &cards)
{
    QList<SummaryCard> hidden;
    for (const SummaryCard &card : cards) {
        if (!card.isVisible)
            hidden.append(card);
    }
    return hidden;
}

// Maps a card key to its flag inside the given settings, or null for an unknown key. The pointer
// is valid only while that object lives. The keys must match those given in cards; "bestClient"
// has a flag too although it is not in that list.
bool *visibilityFlag(URSSAFSettings &settings, const QString &key)
{
    if (key == u"ca")
        return &settings.summaryShowCA;
    if (key == u"caTotal")
        return &settings.summaryShowCATotalBrut;
    if (key == u"purchases")
        return &settings.summaryShowPurchases;
    if (key == u"cotis")
        return &settings.summaryShowCotisations;
    if (key == u"netEncaisse")
        return &settings.summaryShowNetEncaisse;
    if (key == u"net")
        return &settings.summaryShowNet;
    if (key == u"bestClient")
        return &settings.summaryShowBestClient;
    return nullptr;
}

bool toggleSummaryCard(URSSAFSettings &settings, const QString &key)
{
    bool *flag = visibilityFlag(settings, key);
    if (!flag)
        return false;
    *flag = !*flag;
    return true;
}

// Also drops every custom text, titles and descriptions alike, since they share one map.
void resetSummaryCards(URSSAFSettings &settings)
{
    settings.summaryShowCA = true;
    settings.summaryShowCATotalBrut = true;
    settings.summaryShowCARecipes = true;
    settings.summaryShowPurchases = true;
    settings.summaryShowCotisations = true;
    settings.summaryShowNet = true;
    settings.summaryShowNetEncaisse = true;
    settings.summaryShowBestClient = true;
    settings.summaryCardCustomTitles.clear();
}

QString baseTitle(const URSSAFSettings &settings, const SummaryCard &card)
{
    return settings.summaryCardCustomTitles.value(card.key, card.title);
}

// Looks up three levels in turn for the card "ca": the text under "ca_label", then the one under
// the bare key "ca", then the built-in title.
QString displayedTitle(const URSSAFSettings &settings, const SummaryCard &card)
{
    return settings.summaryCardCustomTitles.value(card.key + labelSuffix, baseTitle(settings, card));
}

QString displayedDescription(const URSSAFSettings &settings, const SummaryCard &card)
{
    return settings.summaryCardCustomTitles.value(card.key + descriptionSuffix, card.subtitle);
}

QString bestClientLabel(const URSSAFSettings &settings)
{
    return settings.summaryCardCustomTitles.value(QStringLiteral("bestClient"), QStringLiteral("Meilleur client"));
}

// Only real changes are kept. An empty text or one equal to the default removes the entry, so the
// card goes back to following its default. Typing "  Ventes " for key "ca" and suffix "_label"
// stores "Ventes" under "ca_label".
void storeSummaryCardText(URSSAFSettings &settings, const QString &newText, const QString &defaultText,
                          const QString &key, const QString &suffix)
{
    const QString trimmed = trimmedSpacesAndTabs(newText);
    if (trimmed.isEmpty() || trimmed == defaultText)
        settings.summaryCardCustomTitles.remove(key + suffix);
    else
        settings.summaryCardCustomTitles.insert(key + suffix, trimmed);
}

// Spreads each active subscription evenly over the months, without looking at dates: 30 a quarter
// and 120 a year each count as 10. It is a running rate, unlike summaryExpenses, which adds
// payments falling in a given year.
double activeSubscriptionsMonthlyCost(const QList<RecurringPurchase> &subscriptions)
{
    double total = 0;
    for (const RecurringPurchase &subscription : subscriptions) {
        if (!subscription.isActive)
            continue;
        switch (subscription.frequency) {
        case RecurringFrequency::monthly:
            total += DocumentLines::boundedAmount(subscription.amount);
            break;
        case RecurringFrequency::quarterly:
            total += DocumentLines::boundedAmount(subscription.amount) / 3;
            break;
        case RecurringFrequency::yearly:
            total += DocumentLines::boundedAmount(subscription.amount) / 12;
            break;
        }
    }
    return total;
}

// The same rate over twelve months: 10 a month and 30 a quarter each make 120. A frequency added
// to the enum needs a case in both functions, or its subscriptions would count for nothing.
double activeSubscriptionsYearlyCost(const QList<RecurringPurchase> &subscriptions)
{
    double total = 0;
    for (const RecurringPurchase &subscription : subscriptions) {
        if (!subscription.isActive)
            continue;
        switch (subscription.frequency) {
        case RecurringFrequency::monthly:
            total += DocumentLines::boundedAmount(subscription.amount) * 12;
            break;
        case RecurringFrequency::quarterly:
            total += DocumentLines::boundedAmount(subscription.amount) * 4;
            break;
        case RecurringFrequency::yearly:
            total += DocumentLines::boundedAmount(subscription.amount);
            break;
        }
    }
    return total;
}

// The current year is put in first, so the list is never empty even with no records. The set
// merges repeats, and the sort is needed because a QSet has no order of its own; the newest year
// comes first.
QList<int> summaryYears(const AccountingData &data, const QDateTime &now)
{
    const LocalDayEvaluation evaluation;
    QSet<int> years{accountingLocalDay(now).year()};
    for (const AccountingPurchaseItem &purchase : data.accountingPurchases) {
        if (purchase.purchaseDate.isValid())
            years.insert(accountingLocalDay(purchase.purchaseDate).year());
    }
    const DocumentStatusReading statuses(data.lists);
    for (const CommercialDocumentItem &document : data.lists.documents) {
        const QDateTime date = referenceDate(document);
        if (document.kind == CommercialDocumentKind::invoice && date.isValid()
            && statuses.isPaid(document))
            years.insert(accountingLocalDay(date).year());
    }
    for (const URSSAFDeclaration &declaration : data.urssafDeclarations)
        years.insert(int(declaration.year));
    QList<int> list(years.cbegin(), years.cend());
    std::sort(list.begin(), list.end(), std::greater<int>());
    return list;
}

// Any year from 2020 on can be reached even without data; an earlier one must be in the list. From
// 2021 one can step back to 2020 freely, but from 2020 to 2019 only if 2019 is listed.
std::optional<int> previousSummaryYear(int shownYear, const QList<int> &summaryYears)
{
    const int target = shownYear - 1;
    if (target >= 2020 || summaryYears.contains(target))
        return target;
    return std::nullopt;
}

// Stops at the current year: with 2024 current, 2023 leads to 2024 and 2024 leads nowhere.
std::optional<int> nextSummaryYear(int shownYear, int currentYear)
{
    const int target = shownYear + 1;
    if (target > currentYear)
        return std::nullopt;
    return target;
}

} // namespace AccountingSummary

namespace AccountingSummaryStore {

bool toggleSummaryCard(AppDataStore &store, const QString &key)
{
    // The key is tested on a copy, so an unknown key returns false without starting an edit of the
    // store.
    URSSAFSettings probe = store.urssafSettings();
    if (AccountingSummary::visibilityFlag(probe, key) == nullptr)
        return false;
    store.editUrssafSettings([&](URSSAFSettings &settings) { AccountingSummary::toggleSummaryCard(settings, key); });
    return true;
}

void resetSummaryCards(AppDataStore &store)
{
    store.editUrssafSettings([](URSSAFSettings &settings) { AccountingSummary::resetSummaryCards(settings); });
}

void storeSummaryCardText(AppDataStore &store, const QString &newText, const QString &defaultText,
                          const QString &key, const QString &suffix)
{
    // Capturing by reference relies on the edit running before this call returns, as the arguments
    // belong to the caller.
    store.editUrssafSettings([&](URSSAFSettings &settings) {
        AccountingSummary::storeSummaryCardText(settings, newText, defaultText, key, suffix);
    });
}

} // namespace AccountingSummaryStore

namespace AccountingTabs {

const QList<AccountingTabButton> &buttons()
{
    // Built once on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const QList<AccountingTabButton> list{
        {AccountingTab::summary, QStringLiteral("Résumé"), QStringLiteral("chart.bar.fill")},
        {AccountingTab::recipeBook, QStringLiteral("Recettes"), QStringLiteral("book.closed")},
        {AccountingTab::purchases, QStringLiteral("Dépenses"), QStringLiteral("cart")},
        {AccountingTab::recurring, QStringLiteral("Abonnements"), QStringLiteral("repeat")},
        {AccountingTab::urssaf, QStringLiteral("Cotisations"), QStringLiteral("building.columns")},
    };
    return list;
}

QList<URSSAFDeclaration> declarationsNewestFirst(const QList<URSSAFDeclaration> &declarations)
{
    // Sorts a copy; the caller's list keeps its order.
    QList<URSSAFDeclaration> sorted = declarations;
    sortDeclarationsNewestFirst(sorted);
    return sorted;
}

QList<int> declarationYears(const QList<URSSAFDeclaration> &declarations)
{
    QList<int> years;
    // Several declarations of one year add it several times here, so the list must not be returned
    // as it is.
    for (const URSSAFDeclaration &declaration : declarations)
        years.append(int(declaration.year));
    return distinctDescending(years);
}

} // namespace AccountingTabs
