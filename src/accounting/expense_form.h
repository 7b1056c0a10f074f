#pragma once

// Recording and editing an expense: the form's fields, the amount texts, the
// total rule, and the creation and update of the record (with the stock
// change a creation makes).
//
//   ExpenseForm form = ExpenseForm::reset(QDateTime::currentDateTime());
//   … the sheet edits form …
//   const ExpenseCreation creation = ExpenseForms::prepareCreation(form, stockItems, newID, newStockID);
//   if (creation.refusal) show(*creation.refusal); else applyCreation(purchases, stockItems, creation);

#include "model/enums.h"
#include "model/purchase_records.h"
#include "model/stock_records.h"
#include "model/tag_client_records.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

// The state of both expense sheets.
struct ExpenseForm
{
    AccountingCreationTargetKind creationTarget = AccountingCreationTargetKind::custom;
    std::optional<QUuid> linkedStockID;
    std::optional<QUuid> linkedWishlistID; // read by neither save
    QString customProductName;
    std::optional<qint64> quantity = 1; // none: an expense without quantity
    QString supplier;
    QList<StockCharacteristic> characteristics;
    QString priceHTStr;
    QString unitPriceStr;
    QString shippingStr;
    QString priceTTC; // the total, as a text
    QString notes;
    QDateTime date;
    QSet<QUuid> selectedTagIDs;
    QSet<QUuid> selectedCategoryIDs;
    QSet<QUuid> selectedSubCategoryIDs;
    QSet<QUuid> selectedSubTagIDs;
    bool wantsCreateLinkedProduct = false; // "Associer le produit aux stocks"
    AccountingCreationTargetKind linkedDestination = AccountingCreationTargetKind::stock;

    // The form of a new expense dated `now`.
    static ExpenseForm reset(const QDateTime &now);
    // The form filled from a stored expense ("Modifier"); the wishlist link is not copied.
    static ExpenseForm fromPurchase(const AccountingPurchaseItem &purchase);

    bool operator==(const ExpenseForm &) const = default;
};

// What a save refused, with the texts to show.
struct ExpenseRefusal
{
    enum class Kind {
        invalidAmount,  // toast "Montant invalide" (creation) or alert "Champ obligatoire" (update)
        missingProduct, // alert "Champ obligatoire"
    };
    Kind kind;
    QString title;
    QString message;
    bool operator==(const ExpenseRefusal &) const = default;
};

// What a creation did to the lists, so that it can be undone.
struct ExpenseCreation
{
    std::optional<ExpenseRefusal> refusal; // set: nothing was changed
    AccountingPurchaseItem expense;
    std::optional<StockItem> createdStockItem;
    std::optional<QUuid> raisedStockID;
    std::optional<qint64> previousQuantity; // of the raised stock item
    qint64 raisedQuantity = 0;              // its quantity after the raise
};

namespace ExpenseForms {

// A typed amount read as the documents read theirs ("12,99 €", "1 234,56",
// full-width digits), within ±1e12; nothing when empty or refused.
std::optional<double> readAmountText(const QString &text);
// Why the field's text cannot be saved, in French; empty when it reads (or is empty).
QString amountRefusal(const QString &text);
// "%.2f" with a decimal comma: 37.5 gives "37,50".
QString writeAmountText(double amount);

// The total rule, run after a change of the unit price, the quantity or the
// shipping: the new total text, or nothing when it stays as it is.
std::optional<QString> recomputedTotal(const ExpenseForm &form);
// Whether the total is computed (and its field disabled): a quantity and a
// unit price text, readable or not.
bool totalIsComputed(const ExpenseForm &form);

// The stock's classification lists the expense pickers read, in store order.
struct StockClassification
{
    const QList<StockCategoryItem> &categories;
    const QList<StockSubCategoryItem> &subCategories;
    const QList<TagItem> &tags;
    const QList<StockSubTag> &subTags;
};
// The tags offered: those of the linked stock product when it names some,
// else those named by the chosen categories when they name some, else all.
QList<TagItem> availableTags(const ExpenseForm &form, const QList<StockItem> &stockItems,
                             const StockClassification &lists);
// The category choice becomes `selection`: a newly chosen category adds its
// tags (a dropped one removes none), sub-categories without a chosen parent
// are dropped, then the tag upkeep runs.
void chooseCategories(ExpenseForm &form, const QSet<QUuid> &selection, const StockClassification &lists);
// The tag choice becomes `selection`: sub-tags without a chosen parent are dropped.
void chooseTags(ExpenseForm &form, const QSet<QUuid> &selection, const StockClassification &lists);

// Checks the form and works out the expense and the stock change, without
// changing anything.
ExpenseCreation prepareCreation(const ExpenseForm &form, const QList<StockItem> &stockItems, const QUuid &newID,
                                const QUuid &newStockID);
// Puts a prepared creation into the lists (expense and new stock item first).
void applyCreation(QList<AccountingPurchaseItem> &purchases, QList<StockItem> &stockItems,
                   const ExpenseCreation &creation);
// Takes it out again: the expense and the created stock item go, a raised
// quantity returns to its previous value.
void revertCreation(QList<AccountingPurchaseItem> &purchases, QList<StockItem> &stockItems,
                    const ExpenseCreation &creation);

// The update of the expense `editingID`. Nothing when it is no longer there
// (the lists are untouched); the refusal when the total is not above 0;
// otherwise the form is written into it and true is returned. Its identifier,
// place, wishlist link and generated-entry fields are kept.
enum class UpdateOutcome { notFound, refused, updated };
struct ExpenseUpdate
{
    UpdateOutcome outcome = UpdateOutcome::notFound;
    std::optional<ExpenseRefusal> refusal;
};
ExpenseUpdate applyUpdate(QList<AccountingPurchaseItem> &purchases, const QUuid &editingID, const ExpenseForm &form);

} // namespace ExpenseForms
