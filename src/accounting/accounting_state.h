#pragma once

// The accounting section: its sub-tabs, the purchase history with its
// filters, statistics and expense sheets, the receipts book with its exports,
// and the summary with its customisation. The figures come from the core
// (PurchaseHistory, ReceiptsBook, AccountingSummary); this object keeps the
// screen's state and hands QML what it draws.

#include "accounting/accounting_values.h"
#include "accounting/receipts_book_entries.h"
#include "platform/property.h"
#include "section/section_state.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class ContributionsState;
class QTimer;
class ExpenseFormState;
class SubscriptionsState;
class PurchaseHistory;
struct PurchaseSearchCache;
struct AccountingData;
struct AccountingPurchaseItem;
struct GeneratedPayments;

Q_MOC_INCLUDE("accounting/expense_form_state.h")
Q_MOC_INCLUDE("contributions/contributions_state.h")
Q_MOC_INCLUDE("subscriptions/subscriptions_state.h")

class AccountingState : public SectionState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Registered by the main view.")
    // "summary", "purchases", "recipeBook", "urssaf" or "recurring".
    VZ_READONLY_PROPERTY(QString, selectedAccountingTab, setSelectedAccountingTab, QStringLiteral("summary"))
    // Bumped whenever what the tabs show may have changed.
    VZ_READONLY_PROPERTY(int, revision, setRevision, 0)

    // Purchase history filters (0: none).
    VZ_PROPERTY(int, selectedAccountingYear, setSelectedAccountingYear, 0)
    VZ_PROPERTY(int, selectedAccountingMonth, setSelectedAccountingMonth, 0)
    VZ_PROPERTY(QStringList, selectedAccountingTypeFilter, setSelectedAccountingTypeFilter)
    VZ_PROPERTY(QStringList, selectedAccountingTagFilter, setSelectedAccountingTagFilter)
    VZ_PROPERTY(QStringList, selectedAccountingRecurringTagFilter, setSelectedAccountingRecurringTagFilter)
    VZ_PROPERTY(QStringList, selectedAccountingCategoryFilter, setSelectedAccountingCategoryFilter)
    // The page header's search text.
    VZ_PROPERTY(QString, searchText, setSearchText)
    // The expense being edited; empty when none.
    VZ_READONLY_PROPERTY(QString, editingAccountingPurchaseID, setEditingAccountingPurchaseID)

    // Receipts book period (0: none).
    VZ_PROPERTY(int, selectedRecipeYear, setSelectedRecipeYear, 0)
    VZ_PROPERTY(int, selectedRecipeMonth, setSelectedRecipeMonth, 0)

    // Summary.
    VZ_READONLY_PROPERTY(int, selectedSummaryYear, setSelectedSummaryYear, 0)

    // The subscription payments the purchase history (its year) or the
    // summary (its year) reads are being generated on the pool: the tab shows
    // them loading until they are ready.
    VZ_READONLY_PROPERTY(bool, historyPaymentsPending, setHistoryPaymentsPending, false)
    VZ_READONLY_PROPERTY(bool, summaryPaymentsPending, setSummaryPaymentsPending, false)
    VZ_PROPERTY(bool, summaryEditMode, setSummaryEditMode, false)

    Q_PROPERTY(QVariantList tabButtons READ tabButtons CONSTANT)
    Q_PROPERTY(ExpenseFormState *expenseForm READ expenseForm CONSTANT)
    // The "Cotisations" tab.
    Q_PROPERTY(ContributionsState *contributions READ contributions CONSTANT)
    // The "Abonnements" tab.
    Q_PROPERTY(SubscriptionsState *subscriptions READ subscriptions CONSTANT)

public:
    AccountingState(AppDataStore *store, SectionServices *services, QObject *parent = nullptr);
    ~AccountingState() override;

    QUrl pageSource() const override;
    QVariantList tabButtons() const;
    ExpenseFormState *expenseForm() const { return m_form; }
    ContributionsState *contributions() const { return m_contributions; }
    SubscriptionsState *subscriptions() const { return m_subscriptions; }

    // "Now" for the figures; a test fixes it.
    void setClock(std::function<QDateTime()> clock);

    // A standard colour by name ("blue", "indigo", "teal", …) in the appearance.
    Q_INVOKABLE QColor tintColor(const QString &name, bool light) const;

    // Sub-tabs -------------------------------------------------------------------------
    Q_INVOKABLE void selectAccountingTab(const QString &tab);

    // Purchase history --------------------------------------------------------------------
    Q_INVOKABLE QVariantList purchaseYears() const;
    // The four cards: {title, valueText, subtitle, tint}.
    Q_INVOKABLE QVariantList purchaseStatistics() const;
    // The cards of the list, in display order.
    Q_INVOKABLE QVariantList purchaseHistoryEntries() const;
    // The same, each card's texts made when first read (what the tab shows).
    Q_INVOKABLE PurchaseHistoryCardsValue purchaseHistoryCards() const;
    // At most this many entries are listed, the newest.
    static constexpr qsizetype listedEntriesCap = 1000;
    // What the list leaves out, in a sentence; empty when it lists everything.
    Q_INVOKABLE QString purchaseHistoryNotice() const;
    // What the filter controls offer and how they look.
    Q_INVOKABLE PurchaseFilterOptionsValue purchaseFilterOptions() const;
    // The type chips: {key, title, selected, available}.
    Q_INVOKABLE QVariantList accountingTypeChips() const;
    Q_INVOKABLE void selectAccountingTypeOption(const QString &key);
    Q_INVOKABLE void clearAccountingTypeFilter();
    Q_INVOKABLE void toggleAccountingNoCategoryFilter();
    Q_INVOKABLE void toggleAccountingCategoryFilter(const QString &categoryID);
    // "Voir l'abonnement": the subscriptions tab, the subscription highlighted.
    Q_INVOKABLE void openSubscriptionOfEntry(const QString &recurringPurchaseID);
    // "Supprimer": the confirmation of the deletion.
    Q_INVOKABLE void requestPurchaseDeletion(const QString &purchaseID);

    // Expense sheets -----------------------------------------------------------------------
    // The Nouveau command on the purchases tab: a fresh form, the add sheet.
    Q_INVOKABLE void openNewExpense();
    // "Modifier": the form filled from the expense, the edit sheet.
    Q_INVOKABLE void beginEditingAccountingPurchase(const QString &purchaseID);
    // {id, title} of the stock picker, "Aucun" first.
    Q_INVOKABLE QVariantList stockPickerOptions() const;
    Q_INVOKABLE void selectFormStockItem(const QString &stockID);
    // The saves: false when the form was refused or a save is running (the
    // sheet stays open); the completion closes the sheet.
    Q_INVOKABLE bool createAccountingPurchase();
    Q_INVOKABLE bool updateAccountingPurchase();

    // Receipts book ---------------------------------------------------------------------------
    Q_INVOKABLE QVariantList recipeBookYears() const;
    // The cards of the period's entries.
    Q_INVOKABLE ReceiptsBookEntriesValue receiptsBookEntries() const;
    Q_INVOKABLE int receiptsBookCount() const;
    // "Retirer": at once, no confirmation.
    Q_INVOKABLE void removeFromReceiptsBook(const QString &entryID);
    // "Ouvrir": the invoice in the documents section.
    Q_INVOKABLE void revealDocument(const QString &documentID);
    // The exports of the period through a save panel; alerts on the way.
    Q_INVOKABLE void exportReceiptsBookPDF();
    Q_INVOKABLE void exportReceiptsBookCSV();

    // Summary -------------------------------------------------------------------------------
    // The selected year's cards, best client and subscriptions.
    Q_INVOKABLE AccountingSummaryValue summary() const;
    Q_INVOKABLE void selectPreviousSummaryYear();
    Q_INVOKABLE void selectNextSummaryYear();
    Q_INVOKABLE void toggleSummaryEditMode();
    Q_INVOKABLE void toggleSummaryCard(const QString &key);
    Q_INVOKABLE void resetSummaryCards();
    // suffix "_label" or "_desc".
    Q_INVOKABLE void storeSummaryCardText(const QString &key, const QString &suffix, const QString &text);

    // The year and month the history shows after a creation (1 to 12).
    void showPurchasesOf(int year, int month);

    // Up to this many subscriptions, their payments are generated at once on
    // this thread (a few milliseconds); beyond, on the pool.
    static constexpr qsizetype paymentsAtOnce = 2000;

private:
    void invalidate();
    // Arms the timer for the next instant the generated payments change.
    void schedulePaymentRefresh() const;
    void chooseInitialYears();
    QDateTime now() const;
    const PurchaseHistory &history() const;
    AccountingData data() const;
    std::optional<int> optionalYear(int value) const;
    void presentExportAlert(const QString &title, const QString &message);

    ExpenseFormState *m_form = nullptr;
    ContributionsState *m_contributions = nullptr;
    SubscriptionsState *m_subscriptions = nullptr;
    std::function<QDateTime()> m_clock;
    mutable std::shared_ptr<PurchaseHistory> m_history;
    // The subscription payments of the ranges the tabs read, generated as
    // soon as the subscriptions change (on the pool for a large session) and
    // kept until they change again or a payment falls due.
    struct PaymentRequests;
    std::unique_ptr<PaymentRequests> m_payments;
    // Generates what the history's and the summary's years need and is not
    // ready (on the pool: from the end of the turn on, unless `ask`), and
    // tells whether each is pending.
    void requestPayments(bool ask = false);
    // The payments of the range ready at `at`; none while they are being made.
    std::shared_ptr<const GeneratedPayments> readyPayments(const QDateTime &from, const QDateTime &to,
                                                           const QDateTime &at) const;
    // The expenses' search texts, folded once while they stay the same.
    mutable std::shared_ptr<PurchaseSearchCache> m_searchCache;
    // When the payments change next (absent: never, or not worked out yet); the timer fires then.
    mutable std::optional<QDateTime> m_paymentsChangeAt;
    // The last working out of that moment asked for: an older answer is dropped.
    mutable quint64 m_paymentChangeAsked = 0;
    QTimer *m_paymentTimer = nullptr;
    bool m_yearsChosen = false;
    // The last choice of the initial years asked, whose answer may come from the pool.
    quint64 m_yearsAsked = 0;
};
