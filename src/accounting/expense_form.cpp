/*
 * Turns the text fields of an expense sheet into a stored expense, and a stored expense back into
 * texts. Both saves pass through the same steps: the amount texts are checked, the total is worked
 * out from unit price, quantity and shipping or else read from the total field, and the form's
 * fields are then written to the record. Creation is split in three, so that prepareCreation only
 * computes a plan, applyCreation writes it into the expense and stock lists, and revertCreation
 * undoes it from the same plan. An update edits the record in place and leaves stock quantities
 * alone.
 */
#include "accounting/expense_form.h"

#include "documents/document_lines.h"
#include "lists/list_search.h"
#include "stock/stock_rules.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

ExpenseForm ExpenseForm::reset(const QDateTime &now)
{
    ExpenseForm form;
    form.date = now;
    return form;
}

ExpenseForm ExpenseForm::fromPurchase(const AccountingPurchaseItem &purchase)
{
    // An amount the expense lacks becomes an empty text, which readAmountText turns back into no
    // value, so saving an untouched form does not store a 0 in its place.
    auto amount = [](const std::optional<double> &value) {
        return value ? ExpenseForms::writeAmountText(*value) : QString();
    };
    ExpenseForm form;
    form.creationTarget =
        purchase.linkedStockID ? AccountingCreationTargetKind::stock : AccountingCreationTargetKind::custom;
    form.linkedStockID = purchase.linkedStockID;
    form.customProductName = purchase.customProductName;
    form.quantity = purchase.quantity;
    form.supplier = purchase.supplier;
    form.characteristics = purchase.characteristics;
    form.priceHTStr = amount(purchase.priceHT);
    form.unitPriceStr = amount(purchase.unitPrice);
    form.shippingStr = amount(purchase.shippingPrice);
    form.priceTTC = ExpenseForms::writeAmountText(purchase.priceTTC);
    form.notes = purchase.notes;
    form.date = purchase.purchaseDate;
    form.selectedTagIDs = QSet<QUuid>(purchase.tagIDs.cbegin(), purchase.tagIDs.cend());
    form.selectedCategoryIDs = QSet<QUuid>(purchase.categoryIDs.cbegin(), purchase.categoryIDs.cend());
    form.selectedSubCategoryIDs = QSet<QUuid>(purchase.subCategoryIDs.cbegin(), purchase.subCategoryIDs.cend());
    form.selectedSubTagIDs = QSet<QUuid>(purchase.subTagIDs.cbegin(), purchase.subTagIDs.cend());
    return form;
}

namespace ExpenseForms {

namespace {

const QString mustBePositive = QStringLiteral("Le prix TTC doit être supérieur à 0.");

QList<QUuid> members(const QSet<QUuid> &set)
{
    return QList<QUuid>(set.cbegin(), set.cend());
}

// Unit price × quantity + shipping when both are there; else nothing.
std::optional<double> computedTotal(const ExpenseForm &form)
{
    // With "12,50", a quantity of 3 and "4,00" of shipping this gives 41.5. An empty shipping text
    // counts as 0, and so does one that does not read, which is why both saves call amountsRefusal
    // first.
    const std::optional<double> unit = readAmountText(form.unitPriceStr);
    // Tests that a quantity is present, not that it differs from zero: a quantity of 0 still
    // yields a computed total, made of the shipping alone.
    if (!unit || !form.quantity)
        return std::nullopt;
    return *unit * double(*form.quantity) + readAmountText(form.shippingStr).value_or(0);
}

// The refusal of the first amount field that does not read, then of a
// computed total beyond the bound; empty when every amount may be saved.
QString amountsRefusal(const ExpenseForm &form)
{
    const std::optional<double> computed = computedTotal(form);
    QStringList texts{form.unitPriceStr, form.shippingStr, form.priceHTStr};
    // When the total is computed, the text of the total field is not used by the save, so a stale
    // or unreadable one must not block it.
    if (!computed)
        texts << form.priceTTC;
    for (const QString &text : texts) {
        const QString refusal = amountRefusal(text);
        if (!refusal.isEmpty())
            return refusal;
    }
    // Unit price and shipping may each be within the bound while their combination with the
    // quantity is not. The negated comparison also catches NaN, which a plain "greater than" would
    // let through.
    if (computed && !(std::fabs(*computed) <= DocumentLines::maxTypedAmount))
        return QStringLiteral("Le total dépasse 1 000 milliards d’euros.");
    return QString();
}

qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    // The builtin reports the overflow instead of running into undefined signed arithmetic. Two
    // numbers can only overflow when they share a sign, so the sign of b alone tells which limit
    // was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

// The fields that both saves write from the form.
void writeFormFields(AccountingPurchaseItem &purchase, const ExpenseForm &form, double total)
{
    // The identifier and the stock link are left to the callers. On an update, whatever is not
    // assigned here keeps its stored value, so a field added to this list stops being preserved by
    // applyUpdate.
    purchase.customProductName = form.customProductName;
    purchase.quantity = form.quantity;
    purchase.supplier = form.supplier;
    purchase.characteristics = form.characteristics;
    // The texts have passed amountsRefusal by now, so no value here means that the field was
    // blank.
    purchase.priceHT = readAmountText(form.priceHTStr);
    purchase.unitPrice = readAmountText(form.unitPriceStr);
    purchase.shippingPrice = readAmountText(form.shippingStr);
    // The total comes as a number from the caller, because the text in form.priceTTC may be out of
    // date or rounded when the total is computed.
    purchase.priceTTC = total;
    purchase.notes = form.notes;
    purchase.purchaseDate = form.date;
    // A QSet has no defined order, so the saved identifiers do not follow the order in which they
    // were chosen.
    purchase.tagIDs = members(form.selectedTagIDs);
    purchase.categoryIDs = members(form.selectedCategoryIDs);
    purchase.subCategoryIDs = members(form.selectedSubCategoryIDs);
    purchase.subTagIDs = members(form.selectedSubTagIDs);
}

} // namespace

QList<TagItem> availableTags(const ExpenseForm &form, const QList<StockItem> &stockItems,
                             const StockClassification &lists)
{
    // Walks the store's list rather than the identifiers, which keeps the store order and drops
    // identifiers that no longer match a tag.
    const auto tagsIn = [&](const QSet<QUuid> &ids) {
        QList<TagItem> offered;
        for (const TagItem &tag : lists.tags) {
            if (ids.contains(tag.id))
                offered.append(tag);
        }
        return offered;
    };
    if (form.creationTarget == AccountingCreationTargetKind::stock && form.linkedStockID) {
        for (const StockItem &item : stockItems) {
            if (item.id != *form.linkedStockID)
                continue;
            if (!item.tagIDs.isEmpty())
                return tagsIn(QSet<QUuid>(item.tagIDs.cbegin(), item.tagIDs.cend()));
            // A linked product without tags, like one that is not in the list, falls through to
            // the chosen categories.
            break;
        }
    }
    QSet<QUuid> linked;
    for (const StockCategoryItem &category : lists.categories) {
        if (form.selectedCategoryIDs.contains(category.id))
            linked.unite(QSet<QUuid>(category.tagIDs.cbegin(), category.tagIDs.cend()));
    }
    // The fallback to all tags depends on the identifiers the categories name, before they are
    // matched against existing tags.
    if (!linked.isEmpty())
        return tagsIn(linked);
    return lists.tags;
}

void chooseCategories(ExpenseForm &form, const QSet<QUuid> &selection, const StockClassification &lists)
{
    QSet<QUuid> tags = form.selectedTagIDs;
    for (const QUuid &id : selection) {
        // Compares with the previous choice, so this loop must run before selectedCategoryIDs is
        // overwritten. Going from {A} to {A, B} adds only B's tags; a tag of A that the user had
        // unticked does not come back.
        if (form.selectedCategoryIDs.contains(id))
            continue;
        const auto category = std::find_if(lists.categories.cbegin(), lists.categories.cend(),
                                           [&](const StockCategoryItem &c) { return c.id == id; });
        if (category != lists.categories.cend())
            tags.unite(QSet<QUuid>(category->tagIDs.cbegin(), category->tagIDs.cend()));
    }
    form.selectedCategoryIDs = selection;
    QSet<QUuid> keptSubCategories;
    for (const StockSubCategoryItem &sub : StockRules::availableSubCategories(lists.subCategories, selection)) {
        if (form.selectedSubCategoryIDs.contains(sub.id))
            keptSubCategories.insert(sub.id);
    }
    form.selectedSubCategoryIDs = keptSubCategories;
    // Goes through chooseTags instead of assigning the set, so that the sub-tags are filtered
    // against the merged tags.
    chooseTags(form, tags, lists);
}

void chooseTags(ExpenseForm &form, const QSet<QUuid> &selection, const StockClassification &lists)
{
    form.selectedTagIDs = selection;
    // Sub-tags are only ever kept or dropped here: choosing a tag does not select its sub-tags.
    QSet<QUuid> keptSubTags;
    for (const StockSubTag &sub : StockRules::availableSubTags(lists.subTags, selection)) {
        if (form.selectedSubTagIDs.contains(sub.id))
            keptSubTags.insert(sub.id);
    }
    form.selectedSubTagIDs = keptSubTags;
}

// Blank and refused texts both give no value; a caller that must tell them apart asks
// amountRefusal.
std::optional<double> readAmountText(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return DocumentLines::readAmount(text).value;
}

QString amountRefusal(const QString &text)
{
    return DocumentLines::readAmount(text).refusal;
}

QString writeAmountText(double amount)
{
    // asprintf writes a decimal point whatever the locale, so the replacement is reliable.
    // Thousands are not grouped: 1234.5 gives "1234,50".
    return QString::asprintf("%.2f", amount).replace(QLatin1Char('.'), QLatin1Char(','));
}

bool totalIsComputed(const ExpenseForm &form)
{
    // Looks at the presence of the text, unlike computedTotal, which needs it to read. With a
    // quantity and "abc" as unit price this is true while recomputedTotal returns nothing, so the
    // total text stays as it was.
    return form.quantity && !form.unitPriceStr.isEmpty();
}

std::optional<QString> recomputedTotal(const ExpenseForm &form)
{
    const std::optional<double> total = computedTotal(form);
    // The rounded text is for display; the saves work from the unrounded number.
    return total ? std::optional<QString>(writeAmountText(*total)) : std::nullopt;
}

ExpenseCreation prepareCreation(const ExpenseForm &form, const QList<StockItem> &stockItems, const QUuid &newID,
                                const QUuid &newStockID)
{
    ExpenseCreation creation;
    // Runs before the total is looked at, so that an unreadable text is answered with its own
    // reason rather than with the message about a positive price.
    if (const QString refusal = amountsRefusal(form); !refusal.isEmpty()) {
        creation.refusal = ExpenseRefusal{ExpenseRefusal::Kind::invalidAmount, QStringLiteral("Montant invalide"), refusal};
        return creation;
    }
    const std::optional<double> total =
        computedTotal(form) ? computedTotal(form) : readAmountText(form.priceTTC);
    // A blank total field arrives here as no value, and gets the same refusal as zero or a
    // negative total.
    if (!total || !std::isfinite(*total) || !(*total > 0)) {
        creation.refusal =
            ExpenseRefusal{ExpenseRefusal::Kind::invalidAmount, QStringLiteral("Montant invalide"), mustBePositive};
        return creation;
    }
    if (!form.linkedStockID && trimmedWhiteSpace(form.customProductName).isEmpty()) {
        creation.refusal =
            ExpenseRefusal{ExpenseRefusal::Kind::missingProduct, QStringLiteral("Champ obligatoire"),
                           QStringLiteral("Renseignez un nom de produit ou sélectionnez un produit existant.")};
        return creation;
    }

    std::optional<QUuid> stockProduct =
        form.creationTarget == AccountingCreationTargetKind::stock ? form.linkedStockID : std::nullopt;
    if (form.creationTarget == AccountingCreationTargetKind::custom && form.wantsCreateLinkedProduct
        && form.linkedDestination == AccountingCreationTargetKind::stock) {
        StockItem item;
        item.id = newStockID;
        // A blank name gets this far only when the form still holds a linkedStockID, since the
        // check above refuses it otherwise.
        item.title = trimmedWhiteSpace(form.customProductName).isEmpty() ? QStringLiteral("Nouveau produit")
                                                                         : form.customProductName;
        item.categoryIDs = members(form.selectedCategoryIDs);
        item.tagIDs = members(form.selectedTagIDs);
        // The new product starts with the purchased quantity, hence the "else" below: raising it
        // as well would count the purchase twice.
        item.quantity = form.quantity;
        item.notes = form.notes;
        item.characteristics = form.characteristics;
        creation.createdStockItem = item;
        stockProduct = newStockID;
    } else if (stockProduct && form.quantity) {
        for (const StockItem &item : stockItems) {
            if (item.id == *stockProduct) {
                creation.raisedStockID = item.id;
                creation.previousQuantity = item.quantity;
                // A product without a quantity counts as 0: 5 plus 3 gives 8, none plus 3 gives 3.
                // previousQuantity keeps the "none", so that a revert can restore it.
                creation.raisedQuantity = saturatingAdd(item.quantity.value_or(0), *form.quantity);
                break;
            }
        }
    }

    AccountingPurchaseItem &expense = creation.expense;
    expense.id = newID;
    expense.linkedStockID = stockProduct;
    writeFormFields(expense, form, *total);
    return creation;
}

void applyCreation(QList<AccountingPurchaseItem> &purchases, QList<StockItem> &stockItems,
                   const ExpenseCreation &creation)
{
    // The expense of a refused creation was never filled in, so going on would insert a blank
    // record.
    if (creation.refusal)
        return;
    if (creation.createdStockItem)
        stockItems.prepend(*creation.createdStockItem);
    if (creation.raisedStockID) {
        for (StockItem &item : stockItems) {
            if (item.id == *creation.raisedStockID) {
                // Assigns the quantity worked out by prepareCreation instead of adding to the
                // current one. The stock must therefore not change between the two calls, or that
                // change is overwritten.
                item.quantity = creation.raisedQuantity;
                break;
            }
        }
    }
    purchases.prepend(creation.expense);
}

void revertCreation(QList<AccountingPurchaseItem> &purchases, QList<StockItem> &stockItems,
                    const ExpenseCreation &creation)
{
    if (creation.refusal)
        return;
    // Matched by identifier, as the expense may no longer be first in the list.
    purchases.removeIf([&](const AccountingPurchaseItem &p) { return p.id == creation.expense.id; });
    if (creation.createdStockItem) {
        const QUuid id = creation.createdStockItem->id;
        stockItems.removeIf([&](const StockItem &item) { return item.id == id; });
    }
    // If 5 was raised to 8, an item still at 8 returns to 5, while one since edited to 7 stays at
    // 7.
    if (creation.raisedStockID) {
        for (StockItem &item : stockItems) {
            // Only the raise made here is taken back.
            if (item.id == *creation.raisedStockID && item.quantity == creation.raisedQuantity) {
                item.quantity = creation.previousQuantity;
                break;
            }
        }
    }
}

ExpenseUpdate applyUpdate(QList<AccountingPurchaseItem> &purchases, const QUuid &editingID, const ExpenseForm &form)
{
    ExpenseUpdate update;
    AccountingPurchaseItem *target = nullptr;
    for (AccountingPurchaseItem &purchase : purchases) {
        if (purchase.id == editingID) {
            // The pointer leads into the list itself, so nothing may be inserted or removed before
            // the form is written through it.
            target = &purchase;
            break;
        }
    }
    if (!target)
        return update;
    // All checks come before the first write, so a refused update leaves the stored expense
    // exactly as it was.
    if (const QString refusal = amountsRefusal(form); !refusal.isEmpty()) {
        update.outcome = UpdateOutcome::refused;
        update.refusal = ExpenseRefusal{ExpenseRefusal::Kind::invalidAmount, QStringLiteral("Champ obligatoire"), refusal};
        return update;
    }
    // A blank total field becomes 0 and is refused by the check below.
    const double total = computedTotal(form).value_or(readAmountText(form.priceTTC).value_or(0));
    if (!std::isfinite(total) || !(total > 0)) {
        update.outcome = UpdateOutcome::refused;
        update.refusal =
            ExpenseRefusal{ExpenseRefusal::Kind::invalidAmount, QStringLiteral("Champ obligatoire"), mustBePositive};
        return update;
    }
    // Switching the form to a custom product clears the stock link, even if the form still
    // remembers the product.
    target->linkedStockID =
        form.creationTarget == AccountingCreationTargetKind::stock ? form.linkedStockID : std::nullopt;
    // The wishlist link is kept: the sheet cannot show or change it.
    writeFormFields(*target, form, total);
    update.outcome = UpdateOutcome::updated;
    return update;
}

} // namespace ExpenseForms
