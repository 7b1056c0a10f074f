/*
 * Takes an expense form through reading its amounts, creating an expense, undoing that, updating a
 * stored purchase and choosing its classification. Forms go with plain lists of purchases and
 * stock to the functions of ExpenseForms, and the lists are compared before and after. Creation
 * has two steps: prepareCreation() returns either a refusal or the finished expense, and
 * applyCreation() puts it into the lists. revertCreation() needs that same result to put the lists
 * back. Ids come from short keys, so the same key names the same thing in a form and in the lists.
 */
#include "accounting_fixture.h"

#include "accounting/expense_form.h"

#include <QtTest>

// The tables hold whole forms and optional numbers. An empty optional means no amount or no
// quantity, which these tests keep distinct from 0.
Q_DECLARE_METATYPE(ExpenseForm)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<qint64>)

using namespace Fixture;
using namespace ExpenseForms;

namespace {

// The key serves as both id and title, so a test can link to the product with id(key). An empty
// quantity stands for a product without a count, not for 0.
StockItem stockItem(const char *key, std::optional<qint64> quantity)
{
    StockItem item;
    item.id = id(key);
    item.title = QString::fromLatin1(key);
    item.quantity = quantity;
    return item;
}

// Prices are passed as typed text, so unreadable input reaches the code under test. Fields not
// named here keep what reset() gives them; a test that needs a stock product sets the target and
// the link itself. The total is the typed one, which a computed total may replace.
ExpenseForm customForm(const QString &name, std::optional<qint64> quantity, const QString &unit,
                       const QString &shipping, const QString &total)
{
    ExpenseForm form = ExpenseForm::reset(at(2025, 4, 2, 15));
    form.customProductName = name;
    form.quantity = quantity;
    form.unitPriceStr = unit;
    form.shippingStr = shipping;
    form.priceTTC = total;
    return form;
}

// Two categories naming tags, sub-categories and sub-tags under them.
struct Classification
{
    // "Encres" names tag-gone, which is absent from the tags below, as after a deletion. "Divers"
    // names no tag at all, a different case for the pickers.
    QList<StockCategoryItem> categories{{id("cat-paper"), "Papiers", {id("tag-office"), id("tag-recycled")}},
                                        {id("cat-ink"), "Encres", {id("tag-office"), id("tag-gone")}},
                                        {id("cat-bare"), "Divers", {}}};
    // "A4" has one parent and "Mixte" two, so dropping "Papiers" must remove the first and keep
    // the second.
    QList<StockSubCategoryItem> subCategories{{id("sub-a4"), "A4", {id("cat-paper")}},
                                              {id("sub-both"), "Mixte", {id("cat-paper"), id("cat-ink")}}};
    // No category names "Autre": it is offered when all tags are, or when a linked product carries
    // it.
    QList<TagItem> tags{{id("tag-office"), "Bureau", TagColorOption::blue},
                        {id("tag-recycled"), "Recyclé", TagColorOption::green},
                        {id("tag-other"), "Autre", TagColorOption::gray}};
    // "Éco" depends on one tag, while "Pro" has two possible parents and stays as long as one of
    // them is selected.
    QList<StockSubTag> subTags{{id("subtag-eco"), "Éco", {id("tag-recycled")}, TagColorOption::mint},
                               {id("subtag-pro"), "Pro", {id("tag-office"), id("tag-other")}, TagColorOption::red}};
    StockClassification lists() const { return {categories, subCategories, tags, subTags}; }
};

// The form keeps its selections as sets, so the expected ids can be written in any order.
QSet<QUuid> ids(std::initializer_list<const char *> keys)
{
    QSet<QUuid> set;
    for (const char *key : keys)
        set.insert(id(key));
    return set;
}

// Returns a list and not a set, so the comparison also checks the order in which tags are offered.
QStringList tagNames(const QList<TagItem> &tags)
{
    QStringList names;
    for (const TagItem &tag : tags)
        names << tag.name;
    return names;
}

} // namespace

// The slots share no state: each builds its own form and lists, so they can be run one at a time.
class TestExpenseForm : public QObject
{
    Q_OBJECT

private slots:
    // Forms and purchases are dated with at(), which works in local time, so the zone is fixed
    // first.
    void initTestCase() { LocalTime::useParis(); }

    void readAmounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("expected");
        QTest::newRow("comma") << "12,5" << std::optional<double>(12.5);
        QTest::newRow("point") << "12.5" << std::optional<double>(12.5);
        QTest::newRow("negative") << "-3" << std::optional<double>(-3);
        // Nothing typed means no amount. Reading it as 0 would turn a blank optional price into a
        // price of zero.
        QTest::newRow("empty") << "" << std::optional<double>();
        QTest::newRow("blanks") << "  " << std::optional<double>();
        // Read as the documents read their amounts.
        QTest::newRow("leading space") << " 12" << std::optional<double>(12);
        QTest::newRow("trailing space") << "12 " << std::optional<double>(12);
        QTest::newRow("thousands space") << "1 234" << std::optional<double>(1234);
        QTest::newRow("grouped with decimals") << "1 234,56" << std::optional<double>(1234.56);
        // The narrow no-break space that French number formatting puts between thousands, so an
        // amount pasted from formatted text can be read.
        QTest::newRow("narrow space") << "1\u202F234,56" << std::optional<double>(1234.56);
        QTest::newRow("euro sign") << "12,99 €" << std::optional<double>(12.99);
        // The comma groups thousands here and the point marks the decimals, although a comma
        // alone, as in "12,5", is the decimal sign.
        QTest::newRow("two separators") << "1,234.5" << std::optional<double>(1234.5);
        QTest::newRow("full-width digits") << "\uFF11\uFF12" << std::optional<double>(12);
        // The bound itself is accepted; the next rows go beyond it on both sides, the negative one
        // by a single unit.
        QTest::newRow("at the bound") << "1e12" << std::optional<double>(1e12);
        QTest::newRow("beyond the bound") << "1e308" << std::optional<double>();
        QTest::newRow("beyond the bound, negative") << "-1000000000001" << std::optional<double>();
        QTest::newRow("letters") << "abc" << std::optional<double>();
        QTest::newRow("infinite") << "inf" << std::optional<double>();
        QTest::newRow("overflow") << "1e400" << std::optional<double>();
        QTest::newRow("not a number") << "nan" << std::optional<double>();
    }

    // The value and its explanation must agree. "12" gives a value and no message, "abc" a message
    // and no value, and blanks give neither, so an untouched field shows no error.
    void readAmounts()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, expected);
        QCOMPARE(readAmountText(text), expected);
        // A text that does not read says why, unless there is none.
        QCOMPARE(amountRefusal(text).isEmpty(), expected.has_value() || text.trimmed().isEmpty());
    }

    void totalRule()
    {
        // 3 x 12.5 = 37.5, written back with a comma and two decimals. The blank shipping adds
        // nothing.
        QCOMPARE(recomputedTotal(customForm("x", 3, "12,5", "", "")), std::optional<QString>("37,50"));
        // 2 x 10 + 4.99: a point is accepted in the input while the result uses a comma.
        QCOMPARE(recomputedTotal(customForm("x", 2, "10", "4.99", "")), std::optional<QString>("24,99"));
        // Two separate questions: whether the total is computed, and whether it can be computed
        // now. With a quantity and an unreadable unit price the first is true and the second
        // fails, so the typed 5 does not become the total.
        QCOMPARE(recomputedTotal(customForm("x", 2, "abc", "", "5")), std::optional<QString>());
        QVERIFY(totalIsComputed(customForm("x", 2, "abc", "", "5")));
        // Without a quantity there is nothing to multiply, so the total is the user's own and the
        // unit price does not replace it.
        QCOMPARE(recomputedTotal(customForm("x", std::nullopt, "10", "", "5")), std::optional<QString>());
        QVERIFY(!totalIsComputed(customForm("x", std::nullopt, "10", "", "5")));
    }

    void creationRefusals_data()
    {
        QTest::addColumn<ExpenseForm>("form");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // A total that is zero, blank or negative gets this one message; a blank is not reported
        // as unreadable.
        const QString positive = QStringLiteral("Le prix TTC doit être supérieur à 0.");
        for (const char *total : {"0,00", "", "-4"})
            QTest::newRow(total) << customForm("Câble", std::nullopt, "", "", total) << "Montant invalide" << positive;
        // Text that is no number and a number that is too large get different messages, so the
        // user knows whether to retype or to lower it.
        const QString unreadable = QStringLiteral("Nombre illisible : saisissez par exemple 1 234,56.");
        const QString tooLarge = QStringLiteral("Montant trop grand : au plus 1 000 milliards d’euros.");
        QTest::newRow("unreadable total") << customForm("Câble", std::nullopt, "", "", "abc") << "Montant invalide"
                                          << unreadable;
        QTest::newRow("total beyond the bound") << customForm("Câble", std::nullopt, "", "", "1e308")
                                                << "Montant invalide" << tooLarge;
        // The unit price is checked on its own, with the message for a single amount and not the
        // one for a total.
        QTest::newRow("unit price beyond the bound") << customForm("Câble", 2, "1e308", "", "") << "Montant invalide"
                                                     << tooLarge;
        // An optional field may be left blank, but once filled it has to be readable.
        QTest::newRow("unreadable shipping") << customForm("Câble", 2, "3", "port", "") << "Montant invalide"
                                             << unreadable;
        // Each field passes by itself, the unit price being exactly at the bound, but 1000 x 1e12
        // = 1e15 does not. The computed total therefore needs its own check.
        QTest::newRow("computed total beyond the bound")
            << customForm("Câble", 1000, "1e12", "", "") << "Montant invalide"
            << QStringLiteral("Le total dépasse 1 000 milliards d’euros.");
        // Spaces and a line break do not make a name, even with a valid quantity and price.
        QTest::newRow("name of spaces") << customForm(" \n ", 1, "3", "", "") << "Champ obligatoire"
                                        << "Renseignez un nom de produit ou sélectionnez un produit existant.";
        // The target is a stock product but none is linked, so the refusal is the same as for a
        // missing name.
        ExpenseForm stockNone = customForm("", 1, "3", "", "");
        stockNone.creationTarget = AccountingCreationTargetKind::stock;
        QTest::newRow("stock target, no product") << stockNone << "Champ obligatoire"
                                                  << "Renseignez un nom de produit ou sélectionnez un produit existant.";
    }

    void creationRefusals()
    {
        QFETCH(ExpenseForm, form);
        QFETCH(QString, title);
        QFETCH(QString, message);
        const ExpenseCreation creation = prepareCreation(form, {}, QUuid::createUuid(), QUuid::createUuid());
        QVERIFY(creation.refusal);
        QCOMPARE(creation.refusal->title, title);
        QCOMPARE(creation.refusal->message, message);
        QList<AccountingPurchaseItem> purchases;
        QList<StockItem> stock;
        // Applying a refused result must do nothing, so a caller that applies it anyway adds no
        // half-filled expense or product.
        applyCreation(purchases, stock, creation);
        QVERIFY(purchases.isEmpty() && stock.isEmpty());
    }

    void customProductCreation()
    {
        // The typed 999 must lose to the computed 3 x 12.5 = 37.5. The spaces around the name are
        // there to show that it is stored as typed.
        ExpenseForm form = customForm(QStringLiteral(" Câble "), 3, "12,5", "", "999");
        form.selectedCategoryIDs = {id("cat")};
        form.selectedTagIDs = {id("tag")};
        form.selectedSubTagIDs = {id("subtag")};
        form.notes = QStringLiteral("Pour l'atelier");
        // Set to check that a custom expense does not take over the wishlist link.
        form.linkedWishlistID = id("wish");
        // Both lists start with one entry, which makes the place of the new one visible and gives
        // the undo something to preserve.
        QList<AccountingPurchaseItem> purchases{AccountingPurchaseItem{}};
        QList<StockItem> stock{stockItem("other", 1)};

        ExpenseCreation creation = prepareCreation(form, stock, id("new"), id("newstock"));
        QVERIFY(!creation.refusal);
        // A reference into the result: once a second creation is assigned to the same variable, it
        // shows the new expense.
        const AccountingPurchaseItem &e = creation.expense;
        QCOMPARE(e.customProductName, QStringLiteral(" Câble "));
        QCOMPARE(e.quantity, std::optional<qint64>(3));
        QCOMPARE(e.unitPrice, std::optional<double>(12.5));
        // The blank shipping text is stored as no price, not as 0.
        QCOMPARE(e.shippingPrice, std::optional<double>());
        QCOMPARE(e.priceTTC, 37.5);
        QVERIFY(!e.linkedStockID && !e.linkedWishlistID && !e.isRecurringEntry);
        QCOMPARE(e.subTagIDs, QList<QUuid>{id("subtag")});
        // Without the option to create a product, the stock is to be left alone: nothing to add
        // and no quantity to raise.
        QVERIFY(!creation.createdStockItem && !creation.raisedStockID);

        // With "Associer le produit aux stocks": a stock product first in the list, linked.
        form.wantsCreateLinkedProduct = true;
        creation = prepareCreation(form, stock, id("new"), id("newstock"));
        applyCreation(purchases, stock, creation);
        QCOMPARE(stock.size(), 2);
        // Refers to the list's first element, so it must not be read after revertCreation(), which
        // removes that product.
        const StockItem &created = stock.first();
        QCOMPARE(created.id, id("newstock"));
        QCOMPARE(created.title, QStringLiteral(" Câble "));
        QCOMPARE(created.quantity, std::optional<qint64>(3));
        QCOMPARE(created.categoryIDs, QList<QUuid>{id("cat")});
        QCOMPARE(created.tagIDs, QList<QUuid>{id("tag")});
        // Categories and tags pass to the new product, but the sub-tag chosen in the form stays on
        // the expense.
        QVERIFY(created.subTagIDs.isEmpty() && created.subCategoryIDs.isEmpty());
        QCOMPARE(created.notes, form.notes);
        QCOMPARE(purchases.first().id, id("new"));
        // The expense carries the id given to the new product, so the two entries point to each
        // other's creation.
        QCOMPARE(purchases.first().linkedStockID, std::optional<QUuid>(id("newstock")));

        // Undoing takes out both new entries and leaves the earlier ones where they were.
        revertCreation(purchases, stock, creation);
        QCOMPARE(purchases.size(), 1);
        QCOMPARE(stock.size(), 1);
        QCOMPARE(stock.first().id, id("other"));
    }

    void stockQuantities_data()
    {
        QTest::addColumn<std::optional<qint64>>("stockQuantity");
        QTest::addColumn<std::optional<qint64>>("formQuantity");
        QTest::addColumn<std::optional<qint64>>("expected");
        QTest::newRow("5 + 5") << std::optional<qint64>(5) << std::optional<qint64>(5) << std::optional<qint64>(10);
        QTest::newRow("5 + 2") << std::optional<qint64>(5) << std::optional<qint64>(2) << std::optional<qint64>(7);
        // With no quantity in the form the purchase is still saved, and the stock count stays at
        // 5.
        QTest::newRow("quantity off") << std::optional<qint64>(5) << std::optional<qint64>() << std::optional<qint64>(5);
        // A product without a count is treated as having 0, so buying 4 gives it a count of 4.
        QTest::newRow("none + 4") << std::optional<qint64>() << std::optional<qint64>(4) << std::optional<qint64>(4);
        // Adding 100000 to one below the maximum would overflow, which is undefined for signed
        // integers in C++. The count stops at the maximum instead.
        QTest::newRow("no wrap-around") << std::optional<qint64>(std::numeric_limits<qint64>::max() - 1)
                                        << std::optional<qint64>(100000)
                                        << std::optional<qint64>(std::numeric_limits<qint64>::max());
    }

    void stockQuantities()
    {
        QFETCH(std::optional<qint64>, stockQuantity);
        QFETCH(std::optional<qint64>, formQuantity);
        QFETCH(std::optional<qint64>, expected);
        // The unit price is blank, so the typed total of 20 applies whatever the quantity and each
        // row differs only in its counts.
        ExpenseForm form = customForm(QString(), formQuantity, "", "", "20");
        form.creationTarget = AccountingCreationTargetKind::stock;
        form.linkedStockID = id("drill");
        QList<AccountingPurchaseItem> purchases;
        QList<StockItem> stock{stockItem("drill", stockQuantity)};
        const ExpenseCreation creation = prepareCreation(form, stock, id("e"), id("s"));
        applyCreation(purchases, stock, creation);
        QCOMPARE(stock.first().quantity, expected);
        QCOMPARE(purchases.first().linkedStockID, std::optional<QUuid>(id("drill")));
        // The earlier count has to be remembered, not worked out by subtraction: 4 - 4 would give
        // 0 where there was no count, and the maximum less 100000 is not the value the last row
        // began with.
        revertCreation(purchases, stock, creation);
        QCOMPARE(stock.first().quantity, stockQuantity);
        QVERIFY(purchases.isEmpty());
    }

    // The linked product may be gone from the stock by the time the expense is saved. The expense
    // is still created and keeps the link, and no other product's count moves.
    void missingStockProductStillLinks()
    {
        ExpenseForm form = customForm(QString(), 2, "10", "", "999");
        form.creationTarget = AccountingCreationTargetKind::stock;
        form.linkedStockID = id("gone");
        QList<AccountingPurchaseItem> purchases;
        QList<StockItem> stock{stockItem("drill", 1)};
        applyCreation(purchases, stock, prepareCreation(form, stock, id("e"), id("s")));
        QCOMPARE(purchases.first().linkedStockID, std::optional<QUuid>(id("gone")));
        // 2 x 10 replaces the typed 999 here too: the total is computed the same way for a stock
        // target.
        QCOMPARE(purchases.first().priceTTC, 20.0);
        QCOMPARE(stock.first().quantity, std::optional<qint64>(1));
    }

    void update()
    {
        AccountingPurchaseItem stored;
        stored.id = id("e");
        stored.linkedStockID = id("drill");
        stored.linkedWishlistID = id("wish");
        stored.quantity = 2;
        stored.priceHT = 8;
        stored.priceTTC = 10;
        stored.purchaseDate = at(2025, 1, 1);
        // The edited purchase comes second, behind an empty one, so an update that ignores the id
        // would hit the wrong entry.
        QList<AccountingPurchaseItem> purchases{AccountingPurchaseItem{}, stored};

        // The stored link to a product selects the stock target, and the amounts become text with
        // a comma and two decimals. The wishlist link is not loaded, so the update has to take it
        // from the stored purchase.
        ExpenseForm form = ExpenseForm::fromPurchase(stored);
        QCOMPARE(form.creationTarget, AccountingCreationTargetKind::stock);
        QCOMPARE(form.priceTTC, QStringLiteral("10,00"));
        QCOMPARE(form.priceHTStr, QStringLiteral("8,00"));
        QVERIFY(!form.linkedWishlistID);

        form.quantity = 5;
        // A price that does not read is refused, never dropped without a word.
        form.priceHTStr = QStringLiteral("huit");
        // A separate copy of the list, to prove that a refusal changes nothing, not even the
        // quantity already set to 5 in the form.
        const QList<AccountingPurchaseItem> unread = purchases;
        ExpenseUpdate result = applyUpdate(purchases, id("e"), form);
        QCOMPARE(result.outcome, UpdateOutcome::refused);
        QCOMPARE(result.refusal->message, QStringLiteral("Nombre illisible : saisissez par exemple 1 234,56."));
        QCOMPARE(purchases, unread);
        // A cleared field is a valid choice, unlike an unreadable one: the stored 8 is removed.
        form.priceHTStr.clear();
        result = applyUpdate(purchases, id("e"), form);
        QCOMPARE(result.outcome, UpdateOutcome::updated);
        const AccountingPurchaseItem &after = purchases.at(1);
        QCOMPARE(after.quantity, std::optional<qint64>(5));
        QCOMPARE(after.priceHT, std::optional<double>());
        QCOMPARE(after.linkedStockID, std::optional<QUuid>(id("drill")));
        // Editing keeps the wishlist link that the sheet cannot show.
        QCOMPARE(after.linkedWishlistID, std::optional<QUuid>(id("wish")));

        // Switching to a custom product drops the stock link, although the form still holds its
        // id. The total becomes 2 x 10.5 + 3 = 24 in place of the typed 1.
        form.creationTarget = AccountingCreationTargetKind::custom;
        form.unitPriceStr = QStringLiteral("10,5");
        form.quantity = 2;
        form.shippingStr = QStringLiteral("3");
        form.priceTTC = QStringLiteral("1");
        QCOMPARE(applyUpdate(purchases, id("e"), form).outcome, UpdateOutcome::updated);
        QCOMPARE(purchases.at(1).priceTTC, 24.0);
        QVERIFY(!purchases.at(1).linkedStockID);

        const QList<AccountingPurchaseItem> before = purchases;
        // Without a quantity the total is no longer computed, and none is typed. An update reports
        // this as a missing field, where a creation answers "Montant invalide".
        form.quantity.reset();
        form.priceTTC = QString();
        result = applyUpdate(purchases, id("e"), form);
        QCOMPARE(result.outcome, UpdateOutcome::refused);
        QCOMPARE(result.refusal->title, QStringLiteral("Champ obligatoire"));
        QCOMPARE(purchases, before);
        // The same form would be refused for an existing purchase, so an unknown id takes
        // precedence over what the form contains.
        QCOMPARE(applyUpdate(purchases, id("deleted"), form).outcome, UpdateOutcome::notFound);
    }

    // The tags the expense pickers offer: the linked product's, else the
    // chosen categories', else every tag.
    void availableTags_data()
    {
        QTest::addColumn<bool>("stockTarget");
        QTest::addColumn<QString>("linked");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("custom, nothing chosen") << false << "" << QStringList{}
                                                << QStringList{"Bureau", "Recyclé", "Autre"};
        QTest::newRow("category naming tags, store order") << false << "" << QStringList{"cat-paper"}
                                                           << QStringList{"Bureau", "Recyclé"};
        // A chosen category that names no tag does not narrow the choice, so the picker falls back
        // to all tags instead of being empty.
        QTest::newRow("category naming no tag") << false << "" << QStringList{"cat-bare"}
                                                << QStringList{"Bureau", "Recyclé", "Autre"};
        // A tag that is named but no longer exists is left out, while the remaining one still
        // narrows the list.
        QTest::newRow("category naming a deleted tag too") << false << "" << QStringList{"cat-ink"}
                                                           << QStringList{"Bureau"};
        QTest::newRow("linked product's tags win") << true << "tagged" << QStringList{"cat-paper"}
                                                   << QStringList{"Autre"};
        QTest::newRow("linked product without tags: the categories") << true << "untagged" << QStringList{"cat-paper"}
                                                                     << QStringList{"Bureau", "Recyclé"};
        // Unlike the product without tags, this one does name a tag, so there is no fallback to
        // the categories. The tag no longer exists, and nothing is offered.
        QTest::newRow("linked product naming deleted tags only") << true << "ghost" << QStringList{"cat-paper"}
                                                                 << QStringList{};
        // A link can remain in the form after the target changes back to custom; the target
        // decides whether it is used.
        QTest::newRow("custom target ignores a stale link") << false << "tagged" << QStringList{}
                                                            << QStringList{"Bureau", "Recyclé", "Autre"};
    }
    void availableTags()
    {
        QFETCH(bool, stockTarget);
        QFETCH(QString, linked);
        QFETCH(QStringList, categories);
        QFETCH(QStringList, offered);
        const Classification c;
        StockItem tagged = stockItem("tagged", 1);
        tagged.tagIDs = {id("tag-other")};
        StockItem ghost = stockItem("ghost", 1);
        ghost.tagIDs = {id("tag-gone")};
        // The three products cover a living tag, no tag and a deleted tag.
        const QList<StockItem> items{tagged, stockItem("untagged", 1), ghost};
        ExpenseForm form = ExpenseForm::reset(at(2025, 4, 2, 15));
        form.creationTarget = stockTarget ? AccountingCreationTargetKind::stock : AccountingCreationTargetKind::custom;
        // An empty cell means that no product is linked, so the optional stays unset instead of
        // holding the id of an empty key.
        if (!linked.isEmpty())
            form.linkedStockID = id(linked.toLatin1().constData());
        for (const QString &key : categories)
            form.selectedCategoryIDs.insert(id(key.toLatin1().constData()));
        QCOMPARE(tagNames(ExpenseForms::availableTags(form, items, c.lists())), offered);
    }

    // Choosing a category adds its tags; dropping it keeps them and drops the
    // sub-categories it alone was parent of; sub-tags follow their tags.
    void classificationUpkeep()
    {
        const Classification c;
        ExpenseForm form = ExpenseForm::reset(at(2025, 4, 2, 15));
        // The new selection goes through this function and not straight into the form, because the
        // tags and sub-categories must be adjusted along with it.
        chooseCategories(form, ids({"cat-paper"}), c.lists());
        QCOMPARE(form.selectedTagIDs, ids({"tag-office", "tag-recycled"}));
        // Selected directly, as a user would add them afterwards. "Mixte" is valid with one of its
        // two categories chosen.
        form.selectedSubCategoryIDs = ids({"sub-a4", "sub-both"});
        form.selectedSubTagIDs = ids({"subtag-eco", "subtag-pro"});

        // A second category adds its tags (a deleted one too: it is never offered).
        chooseCategories(form, ids({"cat-paper", "cat-ink"}), c.lists());
        QCOMPARE(form.selectedTagIDs, ids({"tag-office", "tag-recycled", "tag-gone"}));
        QCOMPARE(form.selectedSubCategoryIDs, ids({"sub-a4", "sub-both"}));

        // Dropping "Papiers": its tags stay, "A4" goes, "Mixte" keeps "Encres".
        chooseCategories(form, ids({"cat-ink"}), c.lists());
        QCOMPARE(form.selectedCategoryIDs, ids({"cat-ink"}));
        // Tags are added with a category but not withdrawn with it, as the user may have wanted
        // them for their own sake.
        QCOMPARE(form.selectedTagIDs, ids({"tag-office", "tag-recycled", "tag-gone"}));
        QCOMPARE(form.selectedSubCategoryIDs, ids({"sub-both"}));
        QCOMPARE(form.selectedSubTagIDs, ids({"subtag-eco", "subtag-pro"}));

        // Dropping "Recyclé" drops "Éco"; "Pro" keeps its parent "Bureau".
        chooseTags(form, ids({"tag-office"}), c.lists());
        // "Pro" also names "Autre", which was never selected: one selected parent is enough.
        QCOMPARE(form.selectedSubTagIDs, ids({"subtag-pro"}));
        // No tag left: no sub-tag either. No category: no sub-category.
        chooseTags(form, {}, c.lists());
        QVERIFY(form.selectedSubTagIDs.isEmpty());
        chooseCategories(form, {}, c.lists());
        QVERIFY(form.selectedSubCategoryIDs.isEmpty());
        // The tags were emptied by the earlier chooseTags() call, and clearing the categories does
        // not bring any back.
        QVERIFY(form.selectedTagIDs.isEmpty());

        // A category no longer in the store adds nothing.
        chooseCategories(form, ids({"cat-deleted"}), c.lists());
        QVERIFY(form.selectedTagIDs.isEmpty());
    }
};

// The form logic needs no window, so the tests run without a graphical application.
QTEST_GUILESS_MAIN(TestExpenseForm)
#include "tst_expense_form.moc"
