/*
 * Checks the stock rules against small hand-built records under Qt Test. The slots follow a few
 * chains: thresholds and a quantity give a level, which drives the label, the chip counts and the
 * filtered items; a category choice narrows the dependent sub-categories and tags; a form becomes
 * a record and is read back as a form. The fixtures are built inside the slot that uses them, so
 * the slots share no mutable state and do not depend on run order. Records refer to one another by
 * ids made from small numbers, so an expected result can be traced by hand.
 */
#include "lists/list_data.h"
#include "lists/list_search.h"
#include "lists/stock_list.h"
#include "model/tag_client_records.h"
#include "stock/stock_rules.h"

#include <QtTest>

using namespace StockRules;

namespace {

// Gives the same id for the same n, so a fixture and an expectation can name one record without
// sharing a variable. Distinct n stay distinct through the first field even where uchar(n) would
// wrap, and the fixed middle fields keep uid(0) from being a null id.
QUuid uid(int n)
{
    return QUuid(uint(0xC0000000u + uint(n)), 0x1, 0x4abc, 0x8d, 0xef, 0x01, 0x23, 0x45, 0x67, 0x89, uchar(n));
}

// Leaves the other fields at their defaults, so a test that needs tags or other data sets them
// afterwards. An empty quantity stays empty here and is not turned into zero.
StockItem item(int n, std::optional<qint64> quantity)
{
    StockItem stock;
    stock.id = uid(n);
    stock.title = QStringLiteral("Produit %1").arg(n);
    stock.quantity = quantity;
    return stock;
}

// Categories 10 (tags 20, 21) and 11 (tag 22); sub-categories 30 (under 10)
// and 31 (under 11); tags 20, 21, 22; sub-tags 40 (under 20) and 41 (under 22).
struct Classification
{
    // The links run in two directions: a category lists its own tags, while a sub-category or
    // sub-tag lists its parents. Changing one link can therefore alter the expected ids in several
    // slots.
    QList<StockCategoryItem> categories{{uid(10), QStringLiteral("Papiers"), {uid(20), uid(21)}},
                                        {uid(11), QStringLiteral("Matériel"), {uid(22)}}};
    QList<StockSubCategoryItem> subCategories{{uid(30), QStringLiteral("A4"), {uid(10)}},
                                              {uid(31), QStringLiteral("Outils"), {uid(11)}}};
    QList<TagItem> tags{{uid(20), QStringLiteral("Recyclé"), TagColorOption::green},
                        {uid(21), QStringLiteral("Brillant"), TagColorOption::yellow},
                        {uid(22), QStringLiteral("Coupant"), TagColorOption::red}};
    QList<StockSubTag> subTags{{uid(40), QStringLiteral("Vergé"), {uid(20)}, TagColorOption::mint},
                               {uid(41), QStringLiteral("Acier"), {uid(22)}, TagColorOption::gray}};
};

// Accepts a list of whatever record type has an id member. The order of the records is kept, so
// comparing the result with a QList checks order as well as membership.
QList<QUuid> idsOf(const auto &records)
{
    QList<QUuid> ids;
    for (const auto &record : records)
        ids.append(record.id);
    return ids;
}

} // namespace

// Qt Test calls the private slots by name: a slot with a partner ending in _data runs once per row
// of it, and the QFETCH names and types must match the columns declared there.
class TestStockRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The level of an item comes from the one classifier of the lists, for the
    // label, the cards, the chip counts and the level filter alike.
    void levels_data()
    {
        QTest::addColumn<qint64>("low");
        QTest::addColumn<qint64>("out");
        QTest::addColumn<std::optional<qint64>>("quantity");
        QTest::addColumn<QString>("label");

        using Q = std::optional<qint64>;
        // Q() is an optional without a value, whereas Q(0) in the next row holds a zero; both must
        // land on the same level. The casts to qint64 matter because a row value must have the
        // exact type of its column.
        QTest::newRow("no quantity counts as zero") << qint64(2) << qint64(0) << Q() << "En rupture";
        QTest::newRow("zero") << qint64(2) << qint64(0) << Q(0) << "En rupture";
        QTest::newRow("below zero") << qint64(2) << qint64(0) << Q(-3) << "En rupture";
        QTest::newRow("just above out") << qint64(2) << qint64(0) << Q(1) << "Presque épuisé";
        QTest::newRow("at low") << qint64(2) << qint64(0) << Q(2) << "Presque épuisé";
        QTest::newRow("above low") << qint64(2) << qint64(0) << Q(3) << "En stock";
        // Both thresholds are inclusive, and the out threshold wins: with low 10 and out 5, a
        // quantity of 5 is out, 7 is low, and only 11 or more would be in stock.
        QTest::newRow("at a raised out") << qint64(10) << qint64(5) << Q(5) << "En rupture";
        QTest::newRow("between raised thresholds") << qint64(10) << qint64(5) << Q(7) << "Presque épuisé";
        QTest::newRow("equal thresholds, at them") << qint64(3) << qint64(3) << Q(3) << "En rupture";
        QTest::newRow("equal thresholds, above") << qint64(3) << qint64(3) << Q(4) << "En stock";
        // Here 2 is within both thresholds, yet the result is out. A low item must be above 6 and
        // at most 2, which no quantity satisfies, so the levels pass straight from out to in
        // stock.
        QTest::newRow("reversed, at low") << qint64(2) << qint64(6) << Q(2) << "En rupture";
        QTest::newRow("reversed, between") << qint64(2) << qint64(6) << Q(4) << "En rupture";
        QTest::newRow("reversed, above out") << qint64(2) << qint64(6) << Q(7) << "En stock";
    }
    void levels()
    {
        QFETCH(qint64, low);
        QFETCH(qint64, out);
        QFETCH(std::optional<qint64>, quantity);
        QFETCH(QString, label);

        StockSettings settings;
        settings.lowStockThreshold = low;
        settings.outOfStockThreshold = out;
        const StockItem stock = item(1, quantity);
        QCOMPARE(stockLevelLabel(settings, stock), label);

        // The chips count each item under the one level it has, and the level
        // filter keeps exactly the items the chip counts.
        ListData data;
        data.stockSettings = settings;
        data.stockItems = {stock};
        // The second argument holds positions in data.stockItems, not ids; {0} selects the single
        // item.
        const StockLevelCounts counts = stockLevelCounts(data, {0});
        QCOMPARE(counts.total, 1);
        // Together with the total of 1, this catches an item counted under two levels or under
        // none.
        QCOMPARE(counts.inStock + counts.almostOut + counts.outOfStock, 1);
        const StockLevelFilter level = stockLevel(settings, stock);
        for (StockLevelFilter filter : {StockLevelFilter::out, StockLevelFilter::low, StockLevelFilter::ok}) {
            // Starting from fresh filters leaves the level as the only criterion. The item must
            // appear for its own level and vanish for the other two.
            StockFilters filters;
            filters.stockLevelFilterRaw = rawValue(filter);
            QCOMPARE(displayedStockItems(data, filters).size(), filter == level ? 1 : 0);
        }
    }

    // With thresholds in the wrong order no item is almost out, and the three
    // counts still add up to the count of "Tous".
    void reversedThresholdsCountEveryItemOnce()
    {
        ListData data;
        data.stockSettings.lowStockThreshold = 2;
        data.stockSettings.outOfStockThreshold = 6;
        for (int q = 0; q < 10; ++q)
            data.stockItems.append(item(q, q));
        QList<qsizetype> all;
        for (qsizetype i = 0; i < data.stockItems.size(); ++i)
            all.append(i);
        const StockLevelCounts counts = stockLevelCounts(data, all);
        QCOMPARE(counts.total, 10);
        QCOMPARE(counts.almostOut, 0);
        // Quantities 0 to 6 are at or below the out threshold of 6, which makes seven; 7, 8 and 9
        // are left in stock.
        QCOMPARE(counts.outOfStock, 7);
        QCOMPARE(counts.inStock, 3);
    }

    // An unknown stored level text is no level filter.
    void unknownLevelTextFiltersNothing()
    {
        ListData data;
        data.stockItems = {item(1, 0), item(2, 1), item(3, 9)};
        StockFilters filters;
        // This is the label shown for the low level, not the text stored for the filter, which
        // ends in "(s)". The two must not be swapped: the label leaves the list of three whole,
        // while the stored text keeps one item.
        filters.stockLevelFilterRaw = QStringLiteral("Presque épuisé");
        QCOMPARE(displayedStockItems(data, filters).size(), 3);
        QVERIFY(!hasActiveStockFilters(filters));
        filters.stockLevelFilterRaw = QStringLiteral("Presque épuisé(s)");
        QCOMPARE(displayedStockItems(data, filters).size(), 1);
        QVERIFY(hasActiveStockFilters(filters));
    }

    void activeFilters_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("active");
        QTest::newRow("nothing") << "" << false;
        // Whitespace alone must not count as a search, line breaks and tabs included.
        QTest::newRow("blank search") << "search:  \n\t" << false;
        QTest::newRow("search") << "search: a " << true;
        QTest::newRow("category") << "category" << true;
        // The marker for items without a category is held in the same set as real category ids, so
        // choosing it makes the filters active too.
        QTest::newRow("no-category marker") << "noCategory" << true;
        QTest::newRow("sub-category") << "subCategory" << true;
        QTest::newRow("tag") << "tag" << true;
        QTest::newRow("sub-tag") << "subTag" << true;
        QTest::newRow("level") << "level" << true;
    }
    void activeFilters()
    {
        QFETCH(QString, what);
        QFETCH(bool, active);
        StockFilters filters;
        // The prefix has seven characters, so mid(7) passes on the rest with its spaces intact.
        // The empty text of the first row matches no branch and leaves the filters untouched.
        if (what.startsWith(QLatin1String("search:")))
            filters.searchText = what.mid(7);
        else if (what == QLatin1String("category"))
            filters.selectedStockCategoryFilterIDs = {uid(10)};
        else if (what == QLatin1String("noCategory"))
            filters.selectedStockCategoryFilterIDs = {ListIds::noStockCategory};
        else if (what == QLatin1String("subCategory"))
            filters.selectedStockSubCategoryFilterIDs = {uid(30)};
        else if (what == QLatin1String("tag"))
            filters.selectedStockTagFilterID = {uid(20)};
        else if (what == QLatin1String("subTag"))
            filters.selectedStockSubTagFilterIDs = {uid(40)};
        else if (what == QLatin1String("level"))
            filters.stockLevelFilterRaw = QStringLiteral("En rupture");
        QCOMPARE(hasActiveStockFilters(filters), active);
        // The reset clears whatever made the bar active.
        filters.clearAll();
        QVERIFY(!hasActiveStockFilters(filters));
    }

    // The dependent selections follow the category selection.
    void categoryChangeKeepsSelectionsConsistent()
    {
        const Classification c;
        StockFilters filters;
        // This selection is the starting point of each call below; the results go to a separate
        // variable, so the second call does not build on the first.
        filters.selectedStockCategoryFilterIDs = {uid(10), uid(11)};
        filters.selectedStockSubCategoryFilterIDs = {uid(30), uid(31), ListIds::noStockSubCategory};
        filters.selectedStockTagFilterID = {uid(20), uid(22), ListIds::noTag};
        filters.selectedStockSubTagFilterIDs = {uid(40)};

        // Dropping category 11 drops its sub-category and its tag; the markers stay.
        StockFilters next = categoryFilterDidChange(c.categories, c.subCategories, filters, {uid(10)});
        QCOMPARE(next.selectedStockCategoryFilterIDs, QSet<QUuid>{uid(10)});
        // The extra parentheses keep the comma inside the braces from being read by the macro as
        // an argument separator. Sub-category 31 goes because its only parent is 11.
        QCOMPARE(next.selectedStockSubCategoryFilterIDs, (QSet<QUuid>{uid(30), ListIds::noStockSubCategory}));
        QCOMPARE(next.selectedStockTagFilterID, (QSet<QUuid>{uid(20), ListIds::noTag}));
        // Sub-tag 40 is dropped although its parent tag 20 is still selected: a category change
        // empties the sub-tags rather than pruning them.
        QVERIFY(next.selectedStockSubTagFilterIDs.isEmpty());

        // "Sans catégorie" alone is no real category: the tags go.
        next = categoryFilterDidChange(c.categories, c.subCategories, filters, {ListIds::noStockCategory});
        // Even the marker for no tag goes here, unlike in the first case, while the marker for no
        // sub-category survives.
        QVERIFY(next.selectedStockTagFilterID.isEmpty());
        QCOMPARE(next.selectedStockSubCategoryFilterIDs, QSet<QUuid>{ListIds::noStockSubCategory});

        // A new tag or sub-category choice empties the sub-tags.
        QVERIFY(clearSubTagFilter(filters).selectedStockSubTagFilterIDs.isEmpty());
        // Only the sub-tags are emptied; the tag selection has to come through unchanged.
        QCOMPARE(clearSubTagFilter(filters).selectedStockTagFilterID, filters.selectedStockTagFilterID);
    }

    void tagCountsCoverEveryItem()
    {
        StockItem a = item(1, 3);
        a.tagIDs = {uid(20), uid(21)};
        StockItem b = item(2, 0);
        b.tagIDs = {uid(20)};
        const QHash<QUuid, int> counts = stockTagUsageCounts({a, b, item(3, 1)});
        QCOMPARE(counts.value(uid(20)), 2);
        QCOMPARE(counts.value(uid(21)), 1);
        // An unused tag has no entry at all. The test asks contains() because value() would return
        // 0 for a missing key as well.
        QVERIFY(!counts.contains(uid(22)));
    }

    void pickerChoicesFollowTheParents()
    {
        const Classification c;
        // No parent chosen means nothing to offer, not the full list; the same holds for tags and
        // sub-tags below.
        QVERIFY(availableSubCategories(c.subCategories, {}).isEmpty());
        // The parents are written as 11, 10 but the result is 30, 31: it follows the order of the
        // sub-category list, not that of the selection.
        QCOMPARE(idsOf(availableSubCategories(c.subCategories, {uid(11), uid(10)})), (QList<QUuid>{uid(30), uid(31)}));
        QVERIFY(tagsLinkedToCategories(c.categories, c.tags, {}).isEmpty());
        QCOMPARE(idsOf(tagsLinkedToCategories(c.categories, c.tags, {uid(11), uid(10)})),
                 (QList<QUuid>{uid(20), uid(21), uid(22)}));
        QCOMPARE(idsOf(tagsLinkedToCategories(c.categories, c.tags, {uid(11)})), QList<QUuid>{uid(22)});
        QVERIFY(availableSubTags(c.subTags, {}).isEmpty());
        QCOMPARE(idsOf(availableSubTags(c.subTags, {uid(22)})), QList<QUuid>{uid(41)});
    }

    void orderLink_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opened");
        QTest::newRow("no scheme") << "  shop.example.fr/cable \n" << "https://shop.example.fr/cable";
        QTest::newRow("http kept") << "http://shop.example.fr" << "http://shop.example.fr";
        QTest::newRow("https kept") << " https://shop.example.fr/a?b=1 " << "https://shop.example.fr/a?b=1";
        // The scheme is recognised whatever its case, and scheme and host come out in lower case,
        // as QUrl normalises them.
        QTest::newRow("upper-case scheme") << "HTTPS://Shop.Example.fr/x" << "https://shop.example.fr/x";
        QTest::newRow("mixed-case http") << "Http://shop.example.fr" << "http://shop.example.fr";
        // The text before the colon is a host here, not a scheme, so a colon alone must not cause
        // a refusal.
        QTest::newRow("with a port") << "localhost:8080/p" << "https://localhost:8080/p";
        QTest::newRow("file") << "file:///etc/passwd" << "";
        QTest::newRow("file upper-case") << "FILE:///etc/passwd" << "";
        QTest::newRow("ftp") << "ftp://example.fr/a" << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << "";
        QTest::newRow("other scheme without slashes stays on the web") << "mailto:a@b.fr" << "https://mailto:a@b.fr";
        QTest::newRow("only spaces") << "   " << "";
        QTest::newRow("empty") << "" << "";
    }
    void orderLink()
    {
        QFETCH(QString, text);
        QFETCH(QString, opened);
        const std::optional<QUrl> url = orderURLToOpen(text);
        // A missing result is compared as an empty string. An empty QUrl would look the same here,
        // but it would then fail the scheme check that follows, so the refused rows really require
        // an empty optional.
        QCOMPARE(url ? url->toString() : QString(), opened);
        if (url)
            QVERIFY(url->scheme() == QLatin1String("http") || url->scheme() == QLatin1String("https"));
    }

    // The form maps onto both kinds of records as typed; the wishlist keeps
    // no sub-categories or sub-tags and takes the status.
    void formMapsOntoBothKinds()
    {
        // The values are picked to show what a careless mapping would lose: a title with outer
        // spaces, a quantity of zero rather than none, an untrimmed link and a characteristic with
        // empty texts.
        StockForm form = StockForm::reset();
        form.title = QStringLiteral("  Câble HDMI  ");
        form.categoryIDs = {uid(10)};
        form.subCategoryIDs = {uid(30)};
        form.tagIDs = {uid(20)};
        form.subTagIDs = {uid(40)};
        form.quantity = 0;
        form.orderURL = QStringLiteral(" shop ");
        form.notes = QStringLiteral("note");
        form.characteristics = {StockCharacteristic{uid(50), QString(), QString()}};
        form.iconName = QStringLiteral("cable.connector");
        QVERIFY(form.hasTitle());

        const StockItem stock = form.makeStockItem(uid(1));
        QCOMPARE(stock.id, uid(1));
        QCOMPARE(stock.title, form.title);
        QCOMPARE(stock.subCategoryIDs, form.subCategoryIDs);
        QCOMPARE(stock.subTagIDs, form.subTagIDs);
        QCOMPARE(stock.quantity, std::optional<qint64>(0));
        QCOMPARE(stock.orderURL, form.orderURL);
        QCOMPARE(stock.characteristics.size(), 1);
        // The expected form is a copy of the original with only editingStockID set, so going to a
        // stock item and back must preserve whatever else the form's equality compares.
        QCOMPARE(StockForm::editing(stock, PurchaseWishlistStatus::toBuy), [&] {
            StockForm copy = form;
            copy.editingStockID = uid(1);
            return copy;
        }());

        form.wishlistStatus = PurchaseWishlistStatus::bought;
        const PurchaseWishlistItem wish = form.makeWishlistItem(uid(2));
        QCOMPARE(wish.status, PurchaseWishlistStatus::bought);
        QCOMPARE(wish.tagIDs, form.tagIDs);
        // This overload takes no status argument because the wishlist record carries its own.
        // Sub-category 30 and sub-tag 40 were set in the form, so their absence here shows that
        // they were lost on the way.
        const StockForm back = StockForm::editing(wish);
        QVERIFY(back.subCategoryIDs.isEmpty());
        QVERIFY(back.subTagIDs.isEmpty());
        QCOMPARE(back.wishlistStatus, PurchaseWishlistStatus::bought);

        form.title = QStringLiteral(" \n\t ");
        // hasTitle() ignores surrounding whitespace when it decides, yet the records above keep
        // the title exactly as typed.
        QVERIFY(!form.hasTitle());
    }

    // Choosing categories keeps only the sub-categories still offered; tags
    // and sub-tags stay.
    void formCategoryChangePrunesSubCategories()
    {
        const Classification c;
        StockForm form;
        form.categoryIDs = {uid(10), uid(11)};
        form.subCategoryIDs = {uid(30), uid(31)};
        form.tagIDs = {uid(22)};
        form.subTagIDs = {uid(41)};
        // Sub-category 31 hangs under 11 only and is pruned. Tag 22 also belongs only to category
        // 11 but stays, which differs from the filter rule in categoryFilterDidChange().
        form.setCategories({uid(10)}, c.subCategories);
        QCOMPARE(form.subCategoryIDs, QList<QUuid>{uid(30)});
        QCOMPARE(form.tagIDs, QList<QUuid>{uid(22)});
        QCOMPARE(form.subTagIDs, QList<QUuid>{uid(41)});
    }

    void popupChanges()
    {
        const StockItem original = item(1, 2);
        StockItem draft = original;
        QVERIFY(!popupHasChanges(true, draft, original));
        draft.quantity = 3;
        QVERIFY(popupHasChanges(true, draft, original));
        // The same edited draft counts as unchanged once the first argument is false, and a
        // missing draft counts as unchanged even when it is true.
        QVERIFY(!popupHasChanges(false, draft, original));
        QVERIFY(!popupHasChanges(true, std::nullopt, original));
        // Quantities are held within 0 to 100000, both ends included; a value outside moves to the
        // nearer end instead of being rejected.
        QCOMPARE(clampedQuantity(-1), 0);
        QCOMPARE(clampedQuantity(100001), 100000);
    }
};

// Runs the slots with a QCoreApplication, so no display is needed. The moc include after it is
// required because a class with Q_OBJECT is declared in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestStockRules)
#include "tst_stock_rules.moc"
