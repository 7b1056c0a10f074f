/*
 * Checks how a saved sidebar menu is completed with the built-in entries, and what is then derived
 * from it: module and main lists, titles, tints, grid pairs, drag reordering and card counters.
 * Menu tests build a saved list with entry(), pass it through merged() and mostly compare the
 * order of the keys. Table-driven tests take their rows from the slot of the same name ending in
 * _data, which Qt Test runs first. The tests share no changing state, so they can run alone or in
 * another order. They run without an application object, so the code called here has to work
 * without one.
 */
#include "navigation/sidebar_menu.h"

#include <QtTest>

namespace {

// Each call draws a new random id, so two entries with the same key remain distinct, and a test
// that compares identities has to keep the entry it built. An empty name is replaced by the key; a
// name of one space is not empty and goes through as it is.
SidebarMenuItemConfig entry(const QString &key, bool enabled = true, const QString &name = QString(),
                            const QString &symbol = QStringLiteral("star"))
{
    return SidebarMenuItemConfig{QUuid::createUuid(), symbol, key, name.isEmpty() ? key : name, enabled};
}

// Keeps order and duplicates, so comparing the result checks the place of each entry as well as
// its presence.
QStringList keys(const SidebarMenu::Items &items)
{
    QStringList result;
    for (const SidebarMenuItemConfig &item : items)
        result.append(item.defaultKey);
    return result;
}

// The order matters: it is the order in which merged() is expected to add missing entries.
// "settings" comes last, so mid(0, 9) gives the list without it.
const QStringList allKeys{"dashboard", "calendar", "projects",   "documents",     "clients",
                          "services",  "stock",    "accounting", "externalTools", "settings"};

} // namespace

class TestSidebarMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptySavedListGivesTheTenBuiltInEntries()
    {
        const SidebarMenu::Items menu = SidebarMenu::merged({});
        QCOMPARE(keys(menu), allKeys);
        QStringList names;
        for (const SidebarMenuItemConfig &item : menu) {
            QVERIFY(item.isEnabled);
            names.append(item.displayName);
        }
        QCOMPARE(names, QStringList({"Tableau de bord", "Calendrier", "Activités", "Documents", "Clients", "Catalogue",
                                     "Stock", "Comptabilité", "Outils externes", "Paramètres"}));
        // Index 0 is "dashboard" and index 5 is "services"; both carry the same symbol, so a
        // symbol does not identify an entry.
        QCOMPARE(menu.at(0).systemName, QStringLiteral("square.grid.2x2"));
        QCOMPARE(menu.at(5).systemName, QStringLiteral("square.grid.2x2"));
        // The module list leaves out both "dashboard" and "settings", whereas the main list below
        // leaves out "settings" only.
        QCOMPARE(keys(SidebarMenu::moduleItems(menu)),
                 QStringList({"calendar", "projects", "documents", "clients", "services", "stock", "accounting",
                              "externalTools"}));
        QCOMPARE(keys(SidebarMenu::mainItems(menu)), allKeys.mid(0, 9));
        QCOMPARE(SidebarMenu::enabledKeys(menu), allKeys);
    }

    // Entries added by the merge keep one identity from one reading to the
    // next, so that views drawing them are not rebuilt; saved ones keep theirs.
    void identitiesAreStable()
    {
        // One saved entry means that nine are added by each merge, and it is the identities of
        // those nine that could differ between the two calls.
        const SidebarMenuItemConfig saved = entry(QStringLiteral("clients"));
        const SidebarMenu::Items first = SidebarMenu::merged({saved});
        const SidebarMenu::Items second = SidebarMenu::merged({saved});
        QCOMPARE(first, second);
        QCOMPARE(first.at(0).id, saved.id);
        // A set drops equal ids, so its size matches the menu's only if no two entries share one.
        QSet<QUuid> ids;
        for (const SidebarMenuItemConfig &item : first)
            ids.insert(item.id);
        QCOMPARE(ids.size(), first.size());
        QCOMPARE(SidebarMenu::builtInId(QStringLiteral("stock")), SidebarMenu::builtInId(QStringLiteral("stock")));
        // The id depends on the exact spelling of the key, capitals included.
        QVERIFY(SidebarMenu::builtInId(QStringLiteral("stock")) != SidebarMenu::builtInId(QStringLiteral("Stock")));
    }

    void merge_data()
    {
        QTest::addColumn<SidebarMenu::Items>("saved");
        QTest::addColumn<QStringList>("expected");

        SidebarMenu::Items nine;
        for (const QString &key : allKeys.mid(0, 9))
            nine.append(entry(key));
        // Entries and expected keys are reversed separately, so the row shows that a saved order
        // far from the built-in one survives the merge.
        std::reverse(nine.begin(), nine.end());
        QStringList nineReversed = allKeys.mid(0, 9);
        std::reverse(nineReversed.begin(), nineReversed.end());
        QTest::newRow("nine without settings") << nine << nineReversed + QStringList{"settings"};

        SidebarMenu::Items withoutStock;
        // "stock" is taken out of the middle, at index 6, and is expected back at the very end: a
        // missing entry does not return to its built-in place, even when "settings" was saved
        // last.
        for (const QString &key : allKeys) {
            if (key != QLatin1String("stock"))
                withoutStock.append(entry(key));
        }
        QStringList stockLast = allKeys;
        stockLast.removeAll(QStringLiteral("stock"));
        stockLast.append(QStringLiteral("stock"));
        QTest::newRow("stock missing, after the saved settings") << withoutStock << stockLast;

        // The two saved entries stay in their own order, and the eight missing ones follow in the
        // order of allKeys.
        QTest::newRow("missing ones in built-in order")
            << SidebarMenu::Items{entry("stock"), entry("dashboard")}
            << QStringList{"stock",    "dashboard", "calendar",   "projects",      "documents",
                           "clients",  "services",  "accounting", "externalTools", "settings"};

        // Three saved entries plus the nine built-in keys other than "clients" make twelve. The
        // unknown key stays, and the second "clients" is neither removed nor counted as another
        // missing entry.
        QTest::newRow("other key and duplicates kept in place")
            << SidebarMenu::Items{entry("clients"), entry("notes"), entry("clients")}
            << QStringList{"clients",  "notes", "clients",    "dashboard",     "calendar", "projects",
                           "documents", "services", "stock", "accounting", "externalTools", "settings"};

        // "Stock" does not stand for "stock", so all ten built-in entries are still added, which
        // makes eleven.
        QTest::newRow("keys differ by case")
            << SidebarMenu::Items{entry("Stock")}
            << QStringList{"Stock"} + allKeys;
    }

    void merge()
    {
        QFETCH(SidebarMenu::Items, saved);
        QFETCH(QStringList, expected);
        const SidebarMenu::Items menu = SidebarMenu::merged(saved);
        QCOMPARE(keys(menu), expected);
        // The saved entries stand unchanged at the front.
        QCOMPARE(menu.mid(0, saved.size()), saved);
    }

    void disabledEntriesLeaveTheDerivedListsOnly()
    {
        // Three of the four saved keys are built in, so seven are missing and the merged menu has
        // 4 + 7 = 11 entries.
        SidebarMenu::Items saved{entry("dashboard", false), entry("projects", false, "Chantiers"), entry("notes"),
                                 entry("settings", false)};
        const SidebarMenu::Items menu = SidebarMenu::merged(saved);
        QCOMPARE(menu.count(), 11);
        // A disabled entry still counts as present; otherwise the merge would add a second,
        // enabled "settings" and undo the user's choice.
        QCOMPARE(std::count_if(menu.cbegin(), menu.cend(), [](const auto &i) { return i.defaultKey == "settings"; }), 1);
        QVERIFY(!SidebarMenu::enabledKeys(menu).contains("projects"));
        QVERIFY(!SidebarMenu::enabledKeys(menu).contains("settings"));
        // The merged order starts with dashboard, projects, notes. The first is not a module and
        // the second is disabled, which leaves "notes" in front.
        QCOMPARE(keys(SidebarMenu::moduleItems(menu)).first(), QStringLiteral("notes"));
        QVERIFY(!SidebarMenu::dashboardItem(menu));
        // A disabled entry still names its section.
        QCOMPARE(SidebarMenu::displayName(menu, "projects"), QStringLiteral("Chantiers"));
    }

    void displayNames_data()
    {
        QTest::addColumn<SidebarMenu::Items>("saved");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("built-in") << SidebarMenu::Items{} << "externalTools" << "Outils externes";
        QTest::newRow("renamed") << SidebarMenu::Items{entry("services", true, "Prestations")} << "services"
                                 << "Prestations";
        // With duplicate keys the lookup stops at the first entry in menu order.
        QTest::newRow("first entry wins") << SidebarMenu::Items{entry("stock", true, "A"), entry("stock", true, "B")}
                                          << "stock" << "A";
        // The rest of the word is lowered too: "someKey" becomes "Somekey", not "SomeKey".
        QTest::newRow("unknown key capitalised") << SidebarMenu::Items{} << "someKey" << "Somekey";
        QTest::newRow("each word") << SidebarMenu::Items{} << "mes OUTILS perso" << "Mes Outils Perso";
        // The single space gets past the fallback in entry(), so it is displayName() that has to
        // treat a blank title as missing.
        QTest::newRow("blank title shows the built-in one")
            << SidebarMenu::Items{entry("projects", true, " ")} << "projects" << "Activités";
        // Built without entry(), which would turn the empty name into "notes" and hide the case.
        // As the key is not built in, the title comes from the capitalised key.
        QTest::newRow("blank title of another key")
            << SidebarMenu::Items{SidebarMenuItemConfig{QUuid::createUuid(), "star", "notes", "", true}} << "notes"
            << "Notes";
    }

    void displayNames()
    {
        QFETCH(SidebarMenu::Items, saved);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(SidebarMenu::displayName(SidebarMenu::merged(saved), key), expected);
    }

    void tints()
    {
        QCOMPARE(SidebarMenu::tint("calendar"), QColor::fromRgbF(0.25f, 0.7f, 0.9f));
        QCOMPARE(SidebarMenu::tint("documents"), QColor::fromRgbF(0.55f, 0.35f, 0.95f));
        QCOMPARE(SidebarMenu::tint("externalTools"), QColor::fromRgbF(0.65f, 0.5f, 0.4f));
        // The grey is shared by two built-in keys, an unknown key and a key with the wrong
        // capital, so tint() has to answer for keys it does not know.
        for (const char *grey : {"dashboard", "settings", "notes", "Stock"})
            QCOMPARE(SidebarMenu::tint(grey), QColor::fromRgbF(0.5f, 0.5f, 0.55f));
    }

    void moduleGridPairs_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<bool>("odd");
        // An empty list gives no pair and no leftover entry; a single entry gives only the
        // leftover.
        QTest::newRow("none") << 0 << 0 << false;
        QTest::newRow("one") << 1 << 0 << true;
        QTest::newRow("five") << 5 << 2 << true;
        QTest::newRow("eight") << 8 << 4 << false;
    }

    void moduleGridPairs()
    {
        QFETCH(int, count);
        QFETCH(int, pairs);
        QFETCH(bool, odd);
        SidebarMenu::Items modules;
        // Each key is its own index, so pair i must hold 2i and 2i + 1. With five entries the
        // pairs are (0, 1) and (2, 3), and 4 is left over.
        for (int i = 0; i < count; ++i)
            modules.append(entry(QString::number(i)));
        const auto built = SidebarMenu::moduleItemPairs(modules);
        QCOMPARE(built.size(), pairs);
        for (int i = 0; i < pairs; ++i) {
            QCOMPARE(built.at(i).first.defaultKey, QString::number(2 * i));
            QCOMPARE(built.at(i).second.defaultKey, QString::number(2 * i + 1));
        }
        const auto last = SidebarMenu::lastOddModuleItem(modules);
        QCOMPARE(bool(last), odd);
        if (odd)
            QCOMPARE(last->defaultKey, QString::number(count - 1));
    }

    void dragMovesTheEntryToThePlaceItPasses_data()
    {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("order");
        // The dragged entry takes the index of the target and those between shift by one. Moving
        // down it lands after the target ("b c a d"), moving up before it ("c a b d").
        QTest::newRow("first over third") << 0 << 2 << "b c a d";
        QTest::newRow("third over first") << 2 << 0 << "c a b d";
        QTest::newRow("last over second") << 3 << 1 << "a d b c";
        QTest::newRow("neighbours") << 1 << 2 << "a c b d";
        QTest::newRow("over itself") << 1 << 1 << "a b c d";
        // A dragged value of -1 leaves the drag without an id, and 9 lies past the four entries,
        // so idAt() makes an id that no entry has.
        QTest::newRow("no drag") << -1 << 2 << "a b c d";
        QTest::newRow("dragged entry not in the list") << 9 << 2 << "a b c d";
        QTest::newRow("target not in the list") << 0 << 9 << "a b c d";
    }
    void dragMovesTheEntryToThePlaceItPasses()
    {
        QFETCH(int, dragged);
        QFETCH(int, target);
        QFETCH(QString, order);
        SidebarMenu::Items items{entry("a"), entry("b"), entry("c"), entry("d")};
        // Indices are resolved against this copy because enter() reorders the live list; the copy
        // also tells whether anything moved.
        const SidebarMenu::Items before = items;
        const auto idAt = [&before](int index) { return index < before.size() ? before.at(index).id : QUuid::createUuid(); };

        SidebarMenu::MenuReorderDrag drag;
        // The test also keeps -1 away from idAt(), which only guards against an index that is too
        // large.
        if (dragged >= 0)
            drag.draggedID = idAt(dragged);
        const bool moved = drag.enter(items, idAt(target));
        QCOMPARE(keys(items).join(' '), order);
        QCOMPARE(moved, items != before);

        // The drop ends the drag and keeps the order reached meanwhile.
        QVERIFY(drag.performDrop());
        QVERIFY(!drag.draggedID);
        QCOMPARE(keys(items).join(' '), order);
        // After the drop there is no dragged id left, so entering another entry has to report no
        // move and leave the order alone.
        QVERIFY(!drag.enter(items, before.first().id));
        QCOMPARE(keys(items).join(' '), order);
    }

    void cardCounters()
    {
        // The two numbers differ so that swapped counters would show: the first belongs to
        // "documents", the second to "projects". Other keys, and other capitals, give 0.
        const SidebarMenu::DepositDecisionCounts counts{12, 3};
        QCOMPARE(SidebarMenu::cardCounter("documents", counts), 12);
        QCOMPARE(SidebarMenu::cardCounter("projects", counts), 3);
        QCOMPARE(SidebarMenu::cardCounter("clients", counts), 0);
        QCOMPARE(SidebarMenu::cardCounter("Documents", counts), 0);
    }
};

QTEST_APPLESS_MAIN(TestSidebarMenu)
#include "tst_sidebar_menu.moc"
