/*
 * Keeps one expense form under edit and reports changes to it through a single signal. The edits
 * go through change(), which alters m_form, reruns the total rule when the edit asks for it, and
 * emits formChanged only when the form ends up different. load() comes first for each sheet: it
 * fills both m_form and m_original, the pair isDirty() compares. Tag and category choices arrive
 * as texts, become identifiers in recordIDSet(), and are completed by ExpenseForms with the
 * store's lists as they stand at that moment.
 */
#include "accounting/expense_form_state.h"

#include "lists/list_search.h"
#include "model/record_ids.h"
#include "stock/stock_rules.h"
#include "store/app_data_store.h"

#include <algorithm>

namespace {

// Text that is not an identifier parses to a null QUuid and is dropped, and repeats collapse in
// the set, so the result may be smaller than the list.
QSet<QUuid> recordIDSet(const QStringList &texts)
{
    QSet<QUuid> set;
    for (const QString &text : texts) {
        // The pickers' "no tag" and "no category" entries stand for no record.
        const QUuid id = QUuid::fromString(text);
        if (!id.isNull() && id != ListIds::noTag && id != ListIds::noStockCategory)
            set.insert(id);
    }
    return set;
}

} // namespace

ExpenseFormState::ExpenseFormState(const AppDataStore *store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{
}

ExpenseForms::StockClassification ExpenseFormState::classification() const
{
    // Filled by position, so the order must stay categories, sub-categories, tags, sub-tags.
    return {m_store->stockCategories(), m_store->stockSubCategories(), m_store->stockTags(), m_store->stockSubTags()};
}

void ExpenseFormState::load(const ExpenseForm &form)
{
    // Both copies are set before any signal goes out, so a listener that reads isDirty() gets
    // false. formChanged is sent without comparing, even for a form equal to the last one.
    m_form = form;
    m_original = form;
    setOpenSection(QString());
    Q_EMIT formChanged();
}

// `apply` edits m_form in place and may touch several fields for one signal. Pass `recompute` for
// edits of a value the total is worked out from.
template<typename Change>
void ExpenseFormState::change(Change &&apply, bool recompute)
{
    const ExpenseForm before = m_form;
    apply(m_form);
    if (recompute) {
        // No value means the rule has no total to give: priceTTC then keeps the text it had.
        if (const std::optional<QString> total = ExpenseForms::recomputedTotal(m_form))
            m_form.priceTTC = *total;
    }
    // An edit that leaves the form equal stays silent, so a QML field that writes back the value
    // it was just given does not set off another round.
    if (m_form != before)
        Q_EMIT formChanged();
}

QString ExpenseFormState::creationTarget() const
{
    return m_form.creationTarget == AccountingCreationTargetKind::stock ? QStringLiteral("stock")
                                                                        : QStringLiteral("custom");
}

QString ExpenseFormState::linkedStockID() const
{
    return m_form.linkedStockID ? idText(*m_form.linkedStockID) : QString();
}

void ExpenseFormState::setCustomProductName(const QString &value)
{
    change([&](ExpenseForm &f) { f.customProductName = value; });
}

void ExpenseFormState::setHasQuantity(bool on)
{
    // Without this, switching on a quantity that is already on would put it back to 1: a quantity
    // of 5 stays 5.
    if (on == hasQuantity())
        return;
    change([&](ExpenseForm &f) { f.quantity = on ? std::optional<qint64>(1) : std::nullopt; }, true);
}

void ExpenseFormState::setQuantity(int value)
{
    // A quantity that is off stays off: writing a number does not turn it on.
    if (!m_form.quantity)
        return;
    change([&](ExpenseForm &f) { f.quantity = std::clamp<qint64>(value, 1, 100000); }, true);
}

void ExpenseFormState::setSupplier(const QString &value)
{
    change([&](ExpenseForm &f) { f.supplier = value; });
}

QVariantList ExpenseFormState::characteristics() const
{
    QVariantList list;
    for (const StockCharacteristic &c : m_form.characteristics)
        list.append(QVariantMap{{QStringLiteral("id"), idText(c.id)},
                                {QStringLiteral("label"), c.label},
                                {QStringLiteral("value"), c.value}});
    return list;
}

void ExpenseFormState::setPriceHTStr(const QString &value)
{
    change([&](ExpenseForm &f) { f.priceHTStr = value; });
}

void ExpenseFormState::setUnitPriceStr(const QString &value)
{
    change([&](ExpenseForm &f) { f.unitPriceStr = value; }, true);
}

void ExpenseFormState::setShippingStr(const QString &value)
{
    change([&](ExpenseForm &f) { f.shippingStr = value; }, true);
}

void ExpenseFormState::setPriceTTC(const QString &value)
{
    // A total typed by hand stands until an edit with `recompute` yields a new one.
    change([&](ExpenseForm &f) { f.priceTTC = value; });
}

void ExpenseFormState::setNotes(const QString &value)
{
    change([&](ExpenseForm &f) { f.notes = value; });
}

void ExpenseFormState::setDate(const QDateTime &value)
{
    if (value.isValid())
        change([&](ExpenseForm &f) { f.date = value; });
}

QStringList ExpenseFormState::selectedTagIDs() const
{
    return idTexts(m_form.selectedTagIDs);
}

void ExpenseFormState::setSelectedTagIDs(const QStringList &ids)
{
    change([&](ExpenseForm &f) { ExpenseForms::chooseTags(f, recordIDSet(ids), classification()); });
}

QStringList ExpenseFormState::selectedCategoryIDs() const
{
    return idTexts(m_form.selectedCategoryIDs);
}

void ExpenseFormState::setSelectedCategoryIDs(const QStringList &ids)
{
    change([&](ExpenseForm &f) { ExpenseForms::chooseCategories(f, recordIDSet(ids), classification()); });
}

QStringList ExpenseFormState::selectedSubCategoryIDs() const
{
    return idTexts(m_form.selectedSubCategoryIDs);
}

void ExpenseFormState::setSelectedSubCategoryIDs(const QStringList &ids)
{
    change([&](ExpenseForm &f) { f.selectedSubCategoryIDs = recordIDSet(ids); });
}

QStringList ExpenseFormState::selectedSubTagIDs() const
{
    return idTexts(m_form.selectedSubTagIDs);
}

void ExpenseFormState::setSelectedSubTagIDs(const QStringList &ids)
{
    change([&](ExpenseForm &f) { f.selectedSubTagIDs = recordIDSet(ids); });
}

ClassificationChoicesValue ExpenseFormState::classificationChoices() const
{
    const ExpenseForms::StockClassification lists = classification();
    return ClassificationChoicesValue::from(
        lists.categories, StockRules::availableSubCategories(lists.subCategories, m_form.selectedCategoryIDs),
        ExpenseForms::availableTags(m_form, m_store->stockItems(), lists),
        StockRules::availableSubTags(lists.subTags, m_form.selectedTagIDs));
}

void ExpenseFormState::setWantsCreateLinkedProduct(bool on)
{
    change([&](ExpenseForm &f) { f.wantsCreateLinkedProduct = on; });
}

QString ExpenseFormState::totalLabel() const
{
    return totalIsComputed() ? QStringLiteral("Prix TTC (calculé automatiquement)") : QStringLiteral("Prix TTC");
}

void ExpenseFormState::selectTarget(const QString &kind)
{
    // Any text but "stock" selects the custom target.
    const bool stock = kind == QLatin1String("stock");
    change([&](ExpenseForm &f) {
        f.creationTarget = stock ? AccountingCreationTargetKind::stock : AccountingCreationTargetKind::custom;
        f.linkedStockID.reset();
        if (stock)
            f.customProductName.clear();
    });
}

void ExpenseFormState::selectStockItem(const QString &id, const QList<StockItem> &stockItems)
{
    const QUuid uuid = QUuid::fromString(id);
    change(
        [&](ExpenseForm &f) {
            // Text that is not an identifier, "" included, clears the link and leaves the copied
            // fields as they are.
            f.linkedStockID = uuid.isNull() ? std::nullopt : std::optional<QUuid>(uuid);
            const auto item = std::find_if(stockItems.cbegin(), stockItems.cend(),
                                           [&](const StockItem &s) { return !uuid.isNull() && s.id == uuid; });
            // The link set above stays even when the list has no such item; only the copying is
            // skipped.
            if (item == stockItems.cend())
                return;
            f.quantity = item->quantity;
            // Copied as if chosen in the pickers: the upkeep of the choices runs.
            f.selectedTagIDs = QSet<QUuid>(item->tagIDs.cbegin(), item->tagIDs.cend());
            // The tags go in before the categories because chooseCategories() adds tags of its own
            // to the selection; assigning the item's tags afterwards would wipe those out.
            ExpenseForms::chooseCategories(f, QSet<QUuid>(item->categoryIDs.cbegin(), item->categoryIDs.cend()),
                                           classification());
            f.notes = item->notes;
            f.characteristics = item->characteristics;
        },
        true);
}

void ExpenseFormState::addCharacteristic()
{
    change([](ExpenseForm &f) { f.characteristics.append(StockCharacteristic{QUuid::createUuid(), {}, {}}); });
}

void ExpenseFormState::removeCharacteristic(int index)
{
    if (index < 0 || index >= m_form.characteristics.size())
        return;
    change([&](ExpenseForm &f) { f.characteristics.removeAt(index); });
}

void ExpenseFormState::setCharacteristic(int index, const QString &label, const QString &value)
{
    if (index < 0 || index >= m_form.characteristics.size())
        return;
    change([&](ExpenseForm &f) {
        f.characteristics[index].label = label;
        f.characteristics[index].value = value;
    });
}

void ExpenseFormState::toggleSection(const QString &key)
{
    setOpenSection(openSection() == key ? QString() : key);
}

QString ExpenseFormState::dateText() const
{
    return m_form.date.toLocalTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

bool ExpenseFormState::setDateText(const QString &text)
{
    // French day first; the ISO form is still understood.
    QDate day;
    // The first format that parses wins: "3/4/2025" is 3 April, while "2025-4-3" falls through to
    // the last one and gives the same day.
    for (const QString &format : {QStringLiteral("d/M/yyyy"), QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-M-d")}) {
        day = QDate::fromString(text.trimmed(), format);
        if (day.isValid())
            break;
    }
    if (!day.isValid())
        return false;
    // The day is replaced in local time: 14:30 on the old day stays 14:30 on the new one. A form
    // without a valid date takes the current time of day.
    const QDateTime local = m_form.date.isValid() ? m_form.date.toLocalTime() : QDateTime::currentDateTime();
    setDate(QDateTime(day, local.time()));
    return true;
}
