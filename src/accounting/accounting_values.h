#pragma once

// What the purchase history's filters and the summary draw, as typed values:
// a wrong property name in the tabs is an error, not an empty text.

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

// A stock category offered as a filter chip of the purchase history.
class PurchaseCategoryChipValue
{
    Q_GADGET
    QML_VALUE_TYPE(purchaseCategoryChip)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(bool selected MEMBER selected)

public:
    QString id;
    QString name;
    bool selected = false;
    bool operator==(const PurchaseCategoryChipValue &) const = default;
};

// What the purchase history's category row and tag dropdowns offer.
class PurchaseFilterOptionsValue
{
    Q_GADGET
    QML_VALUE_TYPE(purchaseFilterOptions)
    // purchaseCategoryChip values.
    Q_PROPERTY(QVariantList categories MEMBER categories)
    Q_PROPERTY(bool noCategorySelected MEMBER noCategorySelected)
    // As the tag dropdowns take them ({id, name, title, colorOption}).
    Q_PROPERTY(QVariantList expenseTags MEMBER expenseTags)
    Q_PROPERTY(QVariantList subscriptionTags MEMBER subscriptionTags)
    Q_PROPERTY(bool showCategoryRow MEMBER showCategoryRow)
    Q_PROPERTY(bool showExpenseTagDropdown MEMBER showExpenseTagDropdown)
    Q_PROPERTY(bool showSubscriptionTagDropdown MEMBER showSubscriptionTagDropdown)
    // The type filter keeps only subscriptions, or only expenses: the other
    // filters fade out.
    Q_PROPERTY(bool subscriptionsOnly MEMBER subscriptionsOnly)
    Q_PROPERTY(bool expensesOnly MEMBER expensesOnly)

public:
    QVariantList categories;
    bool noCategorySelected = false;
    QVariantList expenseTags;
    QVariantList subscriptionTags;
    bool showCategoryRow = false;
    bool showExpenseTagDropdown = false;
    bool showSubscriptionTagDropdown = false;
    bool subscriptionsOnly = false;
    bool expensesOnly = false;
    bool operator==(const PurchaseFilterOptionsValue &) const = default;
};

// A card of the summary; a hidden card fills only its key, title, icon and colour.
class SummaryCardValue
{
    Q_GADGET
    QML_VALUE_TYPE(summaryCard)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString valueText MEMBER valueText)
    Q_PROPERTY(QString icon MEMBER icon)
    // A standard colour name ("blue", "teal", …).
    Q_PROPERTY(QString color MEMBER color)
    Q_PROPERTY(bool showsAfterExpenses MEMBER showsAfterExpenses)
    Q_PROPERTY(QString afterExpensesText MEMBER afterExpensesText)
    Q_PROPERTY(bool afterExpensesNegative MEMBER afterExpensesNegative)
    // The figure waits for the year's subscription payments, being generated.
    Q_PROPERTY(bool pending MEMBER pending)

public:
    QString key;
    QString title;
    QString description;
    QString valueText;
    QString icon;
    QString color;
    bool showsAfterExpenses = false;
    QString afterExpensesText;
    bool afterExpensesNegative = false;
    bool pending = false;
    bool operator==(const SummaryCardValue &) const = default;
};

// The year's best client; empty texts while the year has none.
class SummaryBestClientValue
{
    Q_GADGET
    QML_VALUE_TYPE(summaryBestClient)
    Q_PROPERTY(QString clientID MEMBER clientID)
    Q_PROPERTY(QString name MEMBER name)
    // "Professionnel" or "Particulier".
    Q_PROPERTY(QString kindText MEMBER kindText)
    Q_PROPERTY(QString amountText MEMBER amountText)
    // The client's photo (drawn through the media check), empty when none.
    Q_PROPERTY(QString photoURL MEMBER photoURL)

public:
    QString clientID;
    QString name;
    QString kindText;
    QString amountText;
    QString photoURL;
    bool operator==(const SummaryBestClientValue &) const = default;
};

// The "Résumé" tab of the selected year.
class AccountingSummaryValue
{
    Q_GADGET
    QML_VALUE_TYPE(accountingSummary)
    Q_PROPERTY(QString yearText MEMBER yearText)
    // summaryCard values, in the stored order.
    Q_PROPERTY(QVariantList shownCards MEMBER shownCards)
    // Their keys: a list the page's cards follow, equal while only their texts
    // change, so that a card being typed into is not made again at each key.
    Q_PROPERTY(QStringList shownCardKeys MEMBER shownCardKeys)
    Q_PROPERTY(QVariantList hiddenCards MEMBER hiddenCards)
    Q_PROPERTY(SummaryBestClientValue bestClient MEMBER bestClient)
    Q_PROPERTY(bool hasBestClient MEMBER hasBestClient)
    Q_PROPERTY(bool showBestClient MEMBER showBestClient)
    Q_PROPERTY(QString bestClientLabel MEMBER bestClientLabel)
    // The edit mode's strip of hidden cards.
    Q_PROPERTY(bool showHiddenStrip MEMBER showHiddenStrip)
    Q_PROPERTY(bool showSubscriptions MEMBER showSubscriptions)
    // "12,00 €/mois · 144,00 €/an".
    Q_PROPERTY(QString subscriptionsText MEMBER subscriptionsText)

public:
    // The shown card of that key; an empty card when none is shown.
    Q_INVOKABLE SummaryCardValue shownCard(const QString &key) const
    {
        for (const QVariant &entry : shownCards) {
            const SummaryCardValue card = entry.value<SummaryCardValue>();
            if (card.key == key)
                return card;
        }
        return {};
    }

    QString yearText;
    QVariantList shownCards;
    QStringList shownCardKeys;
    QVariantList hiddenCards;
    SummaryBestClientValue bestClient;
    bool hasBestClient = false;
    bool showBestClient = false;
    QString bestClientLabel;
    bool showHiddenStrip = false;
    bool showSubscriptions = false;
    QString subscriptionsText;
    bool operator==(const AccountingSummaryValue &) const = default;
};

// The cards of the purchase history as the tab reads them: which entries are
// listed is worked out once, each card's texts when the list first shows it.
class PurchaseHistoryCardsValue
{
    Q_GADGET
    QML_VALUE_TYPE(purchaseHistoryCards)
    Q_PROPERTY(int length READ length)

public:
    struct Shared;
    PurchaseHistoryCardsValue() = default;
    explicit PurchaseHistoryCardsValue(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

    int length() const;
    // The card of the entry at `index` (see AccountingState::purchaseHistoryEntries); empty out of range.
    Q_INVOKABLE QVariantMap at(int index) const;

    bool operator==(const PurchaseHistoryCardsValue &other) const { return m_shared == other.m_shared; }

private:
    std::shared_ptr<Shared> m_shared;
};
