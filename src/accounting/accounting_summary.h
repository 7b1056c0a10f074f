#pragma once

// The accounting summary: the figures of one calendar year, its cards with the
// user's visibility choices and texts, the cost of the active subscriptions;
// and the sub-tabs of the accounting section.
//
//   const SummaryFigures figures = AccountingSummary::figures(data, 2025, QDateTime::currentDateTime());
//   const QList<SummaryCard> cards = AccountingSummary::cards(figures, data.urssafSettings);

#include "accounting/accounting_data.h"
#include "model/enums.h"

#include <QList>
#include <QString>

#include <optional>

class AppDataStore;
struct GeneratedPayments;

struct BestClient
{
    ClientItem client;
    double amount = 0;
    bool operator==(const BestClient &) const = default;
};

struct SummaryFigures
{
    int year = 0;
    double ca = 0;        // collected revenue
    double caTotal = 0;   // revenue of the invoices marked paid
    double purchases = 0; // expenses and subscription payments
    double cotis = 0;     // contributions declared for the year
    std::optional<BestClient> bestClient;

    double netEncaisse() const { return ca - cotis; }
    double net() const { return caTotal - cotis; }
    // The "après dépenses :" lines of the cards "netEncaisse" and "net".
    double netEncaisseAfterExpenses() const { return ca - purchases - cotis; }
    double netAfterExpenses() const { return caTotal - purchases - cotis; }
};

// One card of the summary grid.
struct SummaryCard
{
    QString key;
    QString title;
    QString subtitle;
    double value = 0;
    QString icon;
    QString color; // standard colour name
    bool isVisible = true;
    bool operator==(const SummaryCard &) const = default;
};

namespace AccountingSummary {

// Invoices not excluded from the receipts book: their payments dated in the
// year and not excluded, or, paid without payment, their net total when their
// reference date (encaissementDate, else issueDate) lies in the year.
double summaryCollectedRevenue(const AccountingData &data, int year);
// The net totals of the invoices marked paid whose reference date lies in the year.
double summaryPaidInvoicesRevenue(const AccountingData &data, int year);
// Expenses of the year plus the subscription payments of the year up to now.
double summaryExpenses(const AccountingData &data, int year, const QList<AccountingPurchaseItem> &generatedEntries);
double summaryExpenses(const AccountingData &data, int year, const GeneratedPayments &payments);
// Contributions, CFP and tax payments of the declarations of that year.
double summaryContributions(const AccountingData &data, int year);
// The client whose paid invoices settled in the year brought the most (ties:
// the client met first in the documents); none when that client was deleted.
std::optional<BestClient> summaryBestClient(const AccountingData &data, int year);

SummaryFigures figures(const AccountingData &data, int year, const QDateTime &now);
// The same with the subscription payments of the year up to now already
// generated (any payment outside the year is not counted).
SummaryFigures figures(const AccountingData &data, int year, const QList<AccountingPurchaseItem> &generatedEntries);
SummaryFigures figures(const AccountingData &data, int year, const GeneratedPayments &payments);

// "ca", "purchases", "cotis", "netEncaisse"; with "caTotal" second and "net"
// last when the paid-invoice revenue differs from the collected one by more
// than half a cent. Visibility from the settings.
QList<SummaryCard> cards(const SummaryFigures &figures, const URSSAFSettings &settings);
QList<SummaryCard> shownCards(const QList<SummaryCard> &cards);
QList<SummaryCard> hiddenCards(const QList<SummaryCard> &cards);

// The visibility flag of a card key ("ca", "caTotal", "purchases", "cotis",
// "netEncaisse", "net", "bestClient"), or null.
bool *visibilityFlag(URSSAFSettings &settings, const QString &key);
// Inverts that flag; false when the key names no card.
bool toggleSummaryCard(URSSAFSettings &settings, const QString &key);
// Every flag back on (summaryShowCARecipes too), every custom text forgotten.
void resetSummaryCards(URSSAFSettings &settings);

// The custom text under the bare key, else the card's title.
QString baseTitle(const URSSAFSettings &settings, const SummaryCard &card);
// key + "_label", else the base title.
QString displayedTitle(const URSSAFSettings &settings, const SummaryCard &card);
// key + "_desc", else the card's subtitle.
QString displayedDescription(const URSSAFSettings &settings, const SummaryCard &card);
// The label of the best-client card: the text under "bestClient", else
// "Meilleur client".
QString bestClientLabel(const URSSAFSettings &settings);
// Stores one edited text: trimmed of spaces and tabs; removed when empty or
// equal to the default (the base title for "_label", the subtitle for "_desc").
void storeSummaryCardText(URSSAFSettings &settings, const QString &newText, const QString &defaultText,
                          const QString &key, const QString &suffix);

// The active subscriptions' cost per month and per year (pauses, dates and the
// sign of amounts not looked at).
double activeSubscriptionsMonthlyCost(const QList<RecurringPurchase> &subscriptions);
double activeSubscriptionsYearlyCost(const QList<RecurringPurchase> &subscriptions);

// The years with data, newest first: expenses, paid invoices (reference
// date), declarations and the current year.
QList<int> summaryYears(const AccountingData &data, const QDateTime &now);
// The chevrons: the year before when it has data or is 2020 or later; the
// year after when it is not in the future. None: the year stays.
std::optional<int> previousSummaryYear(int shownYear, const QList<int> &summaryYears);
std::optional<int> nextSummaryYear(int shownYear, int currentYear);

} // namespace AccountingSummary

// The same customisation on the store: the toggle saves at once, the reset and
// the text edits save in the background.
// The same changes made to the store's settings; the caller saves them (in
// the background, through its section's services).
namespace AccountingSummaryStore {
// False (nothing changed) for a key that names no card.
bool toggleSummaryCard(AppDataStore &store, const QString &key);
void resetSummaryCards(AppDataStore &store);
void storeSummaryCardText(AppDataStore &store, const QString &newText, const QString &defaultText,
                          const QString &key, const QString &suffix);
} // namespace AccountingSummaryStore

// The bar of the accounting section.
struct AccountingTabButton
{
    AccountingTab tab;
    QString label;
    QString icon; // symbol name
    bool operator==(const AccountingTabButton &) const = default;
};
namespace AccountingTabs {
// "Résumé", "Recettes", "Dépenses", "Abonnements", "Cotisations", in that order.
const QList<AccountingTabButton> &buttons();
// The declarations as the declarations tab receives them: newest year first,
// then greater period index (equal keys in store order), and their years.
QList<URSSAFDeclaration> declarationsNewestFirst(const QList<URSSAFDeclaration> &declarations);
QList<int> declarationYears(const QList<URSSAFDeclaration> &declarations);
} // namespace AccountingTabs
