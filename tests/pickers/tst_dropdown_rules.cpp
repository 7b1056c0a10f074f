/*
 * Pins down the Dropdowns functions by calling them with plain values and comparing the result,
 * with no model or window involved. Qt Test runs a slot once for each row that its _data partner
 * adds, so most rules are read from the tables and the slot bodies only fetch and compare. The
 * tables cover search, selection lists, counts, labels, sort orders and stock chips. The default
 * locale set at the start is the one piece of state the tests share.
 */
#include "pickers/dropdown_rules.h"

#include <QtTest>

// The rules behind the dropdowns' labels and clicks, as tables.
class TestDropdownRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test, so that results depending on the default
    // locale do not vary with the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void search_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("kept");
        QTest::newRow("empty search keeps all") << "Urgent" << "" << true;
        QTest::newRow("case ignored") << "Tags clients" << "TAG" << true;
        QTest::newRow("inside the name") << "Client fidèle" << "fid" << true;
        // Accents are not folded: "e" does not find "é". Case still is, for accented letters too,
        // as the next row shows with "éti" in "Étiquette".
        QTest::newRow("accents count") << "étiquette" << "etiquette" << false;
        QTest::newRow("accented search, accented name") << "Étiquette" << "éti" << true;
        // The search text is not trimmed. " tags" needs a blank before the word, and "Tags
        // clients" starts with it.
        QTest::newRow("leading blank kept") << "Tags clients" << " tags" << false;
        QTest::newRow("blank inside matches") << "Tags clients" << "s c" << true;
        // A search made of one blank is not treated as an empty search, which would keep "Web".
        QTest::newRow("blanks only match blanks") << "Web" << " " << false;
        QTest::newRow("no match") << "Web" << "print" << false;
    }
    void search()
    {
        QFETCH(QString, name);
        QFETCH(QString, search);
        QFETCH(bool, kept);
        QCOMPARE(Dropdowns::matchesSearch(name, search), kept);
    }

    void countingLabel_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("label");
        // Zero shows the bare title; the separator and number start at one.
        QTest::newRow("none") << 0 << "Tags";
        QTest::newRow("one") << 1 << "Tags · 1";
        QTest::newRow("two") << 2 << "Tags · 2";
        QTest::newRow("twelve") << 12 << "Tags · 12";
    }
    void countingLabel()
    {
        QFETCH(int, count);
        QFETCH(QString, label);
        QCOMPARE(Dropdowns::countingLabel(QStringLiteral("Tags"), count), label);
    }

    void toggle_data()
    {
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("after");
        const QString a = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
        const QString b = QStringLiteral("7F9619FF-8B86-D011-B42D-00C04FC964FF");
        // A click on an absent identifier appends it, so the selection keeps the order in which
        // entries were chosen.
        QTest::newRow("inserted at the end") << QStringList{a} << b << QStringList{a, b};
        QTest::newRow("removed, others kept") << QStringList{a, b} << a << QStringList{b};
        // Record identifiers match by value, not by spelling: the stored lower-case form in braces
        // is removed by a click that sends the bare upper-case one.
        QTest::newRow("any case and braces") << QStringList{b, QStringLiteral("{") + a.toLower() + QStringLiteral("}")}
                                           << a << QStringList{b};
        // Removing just the first match would leave {b, a}, and the entry would still look chosen
        // after the click that should clear it.
        QTest::newRow("every occurrence removed") << QStringList{a, b, a} << a << QStringList{b};
        // "x" is not a record identifier. It stays in its place and does not disturb the
        // comparison of the others.
        QTest::newRow("unknown ids untouched") << QStringList{QStringLiteral("x"), a} << b
                                               << QStringList{QStringLiteral("x"), a, b};
        QTest::newRow("plain keys") << QStringList{QStringLiteral("red")} << QStringLiteral("red") << QStringList{};
    }
    void toggle()
    {
        QFETCH(QStringList, selection);
        QFETCH(QString, id);
        QFETCH(QStringList, after);
        QCOMPARE(Dropdowns::toggledIdentifier(selection, id), after);
    }

    // A selection read once answers as the pairwise comparison does.
    void identifierSet_data()
    {
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("contained");
        const QString a = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
        const QString b = QStringLiteral("7F9619FF-8B86-D011-B42D-00C04FC964FF");
        const QString nil = QStringLiteral("00000000-0000-0000-0000-000000000000");
        QTest::newRow("the same text") << QStringList{b, a} << a << true;
        QTest::newRow("another case, braces") << QStringList{QStringLiteral("{") + a.toLower() + QStringLiteral("}")} << a
                                              << true;
        QTest::newRow("another record") << QStringList{a} << b << false;
        QTest::newRow("plain key") << QStringList{QStringLiteral("red"), a} << QStringLiteral("red") << true;
        // Plain keys keep their case, unlike record identifiers: "Red" is not "red".
        QTest::newRow("plain key, another case") << QStringList{QStringLiteral("red")} << QStringLiteral("Red") << false;
        QTest::newRow("plain key against a record") << QStringList{a} << QStringLiteral("red") << false;
        QTest::newRow("the nil identifier compares as text") << QStringList{nil} << QStringLiteral("{") + nil + QStringLiteral("}")
                                                             << false;
        QTest::newRow("the nil identifier itself") << QStringList{nil} << nil << true;
        QTest::newRow("empty text") << QStringList{QString(), a} << QString() << true;
        QTest::newRow("empty selection") << QStringList{} << a << false;
    }
    void identifierSet()
    {
        QFETCH(QStringList, selection);
        QFETCH(QString, id);
        QFETCH(bool, contained);
        QCOMPARE(Dropdowns::containsIdentifier(selection, id), contained);
        // The same expected value is asked of the one-off function and of the prepared set, so a
        // change to how one of them compares identifiers fails here unless the other follows.
        QCOMPARE(Dropdowns::IdentifierSet(selection).contains(id), contained);
    }

    void selectionCount_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<bool>("sentinelCounts");
        QTest::addColumn<int>("count");
        const QString a = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
        const QString b = QStringLiteral("7F9619FF-8B86-D011-B42D-00C04FC964FF");
        const QString gone = QStringLiteral("8F9619FF-8B86-D011-B42D-00C04FC964FF");
        const QString sentinel = QStringLiteral("00000000-0000-0000-0000-000000000001");
        QTest::newRow("empty") << QStringList{a, b} << QStringList{} << true << 0;
        // The count adds chosen entries that are among the items to the sentinel, if one is given:
        // a makes 1 and the sentinel 2, although the sentinel is in no item list.
        QTest::newRow("tag and sentinel") << QStringList{a, b} << QStringList{a, sentinel} << true << 2;
        // Without a sentinel argument the same identifier is just one that no item has, so only a
        // counts.
        QTest::newRow("sentinel not counted") << QStringList{a, b} << QStringList{a, sentinel} << false << 1;
        QTest::newRow("only the sentinel") << QStringList{} << QStringList{sentinel} << true << 1;
        // A chosen identifier whose item has gone is left out of the number, so the label does not
        // count something the list cannot show.
        QTest::newRow("vanished tag not counted") << QStringList{a} << QStringList{a, gone} << true << 1;
    }
    void selectionCount()
    {
        QFETCH(QStringList, items);
        QFETCH(QStringList, selection);
        QFETCH(bool, sentinelCounts);
        QFETCH(int, count);
        // The literal must stay equal to the sentinel in the table, or the rows that count it
        // would fail. The explicit optional type lets both branches of the conditional share a
        // type with nullopt.
        const auto sentinel = sentinelCounts ? std::optional<QString>(QStringLiteral("00000000-0000-0000-0000-000000000001"))
                                             : std::nullopt;
        QCOMPARE(Dropdowns::selectionCount(items, selection, sentinel), count);
    }

    void multiSelectSummary_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("overflow");
        QTest::newRow("none") << QStringList{} << "Sélectionner des tags…" << "";
        // A single choice shows its own title; from two on the summary gives only the number.
        QTest::newRow("one") << QStringList{"Web"} << "Web" << "";
        QTest::newRow("two") << QStringList{"Web", "Print"} << "2 sélectionnés" << "";
        QTest::newRow("four") << QStringList{"a", "b", "c", "d"} << "4 sélectionnés" << "";
        // Four entries fit before the overflow text starts, so it shows the count minus four: 5
        // gives "+1" and 9 gives "+5".
        QTest::newRow("five") << QStringList{"a", "b", "c", "d", "e"} << "5 sélectionnés" << "+1";
        QTest::newRow("nine") << QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i"} << "9 sélectionnés" << "+5";
    }
    void multiSelectSummary()
    {
        QFETCH(QStringList, titles);
        QFETCH(QString, summary);
        QFETCH(QString, overflow);
        QCOMPARE(Dropdowns::multiSelectSummary(titles, QStringLiteral("Sélectionner des tags…")), summary);
        QCOMPARE(Dropdowns::selectionOverflowText(int(titles.size())), overflow);
    }

    void disabledKeys_data()
    {
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("after");
        // The list holds the keys that are switched off, so a click on an absent key disables it
        // and a click on a present one enables it again.
        QTest::newRow("switched off at the end") << QStringList{"a"} << "b" << QStringList{"a", "b"};
        QTest::newRow("switched on, order kept") << QStringList{"a", "b", "c"} << "b" << QStringList{"a", "c"};
        // Both copies of "b" go at once; one left over would keep the key disabled after it was
        // switched on.
        QTest::newRow("duplicates all removed") << QStringList{"b", "a", "b"} << "b" << QStringList{"a"};
    }
    void disabledKeys()
    {
        QFETCH(QStringList, disabled);
        QFETCH(QString, key);
        QFETCH(QStringList, after);
        QCOMPARE(Dropdowns::toggledDisabledKey(disabled, key), after);
    }

    void disabledCount()
    {
        const QStringList offered{"documents", "projects", "custom_untagged"};
        QCOMPARE(Dropdowns::disabledCount(offered, {}), 0);
        // The count is of offered keys that are disabled, not of entries in the disabled list:
        // "projects" written twice is 1.
        QCOMPARE(Dropdowns::disabledCount(offered, {"projects", "projects"}), 1);
        // "gone" is not offered and adds nothing, which leaves "documents".
        QCOMPARE(Dropdowns::disabledCount(offered, {"gone", "documents"}), 1);
    }

    void months_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        // Zero means no month is chosen, and it is the one value where name and label differ.
        QTest::newRow("none") << 0 << "Mois" << "Tous les mois";
        // Month names are expected with a capital, though French writes them in lower case.
        QTest::newRow("january") << 1 << "Janvier" << "Janvier";
        QTest::newRow("march") << 3 << "Mars" << "Mars";
        QTest::newRow("august") << 8 << "Août" << "Août";
        QTest::newRow("december") << 12 << "Décembre" << "Décembre";
        // Numbers outside 1 to 12 fall back to the generic "Mois" in both functions, and do not
        // become "Tous les mois", which would hide that a filter value is set.
        QTest::newRow("thirteen") << 13 << "Mois" << "Mois";
        QTest::newRow("negative") << -1 << "Mois" << "Mois";
    }
    void months()
    {
        QFETCH(int, month);
        QFETCH(QString, name);
        QFETCH(QString, label);
        QCOMPARE(Dropdowns::monthName(month), name);
        QCOMPARE(Dropdowns::monthLabel(month), label);
    }

    void years()
    {
        QCOMPARE(Dropdowns::yearLabel(0), QStringLiteral("Toutes les années"));
        QCOMPARE(Dropdowns::yearLabel(2024), QStringLiteral("2024"));
        // Years are written without digit grouping, which French number formatting would add from
        // four or five digits on.
        QCOMPARE(Dropdowns::yearLabel(12025), QStringLiteral("12025"));
    }

    void alertLabel_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("label");
        QTest::newRow("none") << "" << "État";
        QTest::newRow("late") << "red" << "État : En retard";
        // A key missing from the list has no label of its own, so the title stands in for it and
        // appears twice.
        QTest::newRow("unknown key repeats the title") << "gone" << "État : État";
    }
    void alertLabel()
    {
        QFETCH(QString, selected);
        QFETCH(QString, label);
        // Keys and labels are parallel lists matched by position: "red" is first among the keys
        // and takes "En retard", first among the labels. Reordering one list alone would change
        // the wording.
        QCOMPARE(Dropdowns::alertStateLabel(QStringLiteral("État"), selected, {"red", "orange"},
                                            {"En retard", "Bientôt à échéance"}),
                 label);
    }

    void sortOrders_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("recent") << "recentFirst" << "Plus récent" << "arrow.down.to.line.compact";
        QTest::newRow("oldest") << "oldestFirst" << "Plus ancien" << "arrow.up.to.line.compact";
        QTest::newRow("alphabetical") << "alphabetical" << "A → Z" << "textformat.abc";
        // A stored value that is not a known order falls back to the most recent first, title and
        // symbol together, so a damaged setting still gives a usable button.
        QTest::newRow("edited by hand") << "byPrice" << "Plus récent" << "arrow.down.to.line.compact";
        QTest::newRow("empty") << "" << "Plus récent" << "arrow.down.to.line.compact";
    }
    void sortOrders()
    {
        QFETCH(QString, raw);
        QFETCH(QString, title);
        QFETCH(QString, symbol);
        const Dropdowns::SortOrderChoice label = Dropdowns::sortOrderLabel(raw);
        QCOMPARE(label.title, title);
        QCOMPARE(label.symbol, symbol);
        QStringList menu;
        for (const auto &choice : Dropdowns::sortOrderChoices())
            menu << choice.raw;
        // The order of the menu is part of the rule, hence a list comparison. The extra
        // parentheses keep the macro from splitting the braces at their commas.
        QCOMPARE(menu, (QStringList{"recentFirst", "oldestFirst", "alphabetical"}));
    }

    void stockLevelChips_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("selectedChip");
        QTest::newRow("no filter") << "" << 0;
        QTest::newRow("in stock") << "En stock" << 1;
        // The stored text and the displayed title differ for this level: the filter holds "Presque
        // épuisé(s)" while the chip reads "Presque épuisé". Matching on the title would lose the
        // selection.
        QTest::newRow("almost out, stored with (s)") << "Presque épuisé(s)" << 2;
        QTest::newRow("out of stock") << "En rupture" << 3;
        // Not one of the three stored texts: no level filter.
        QTest::newRow("title without (s)") << "Presque épuisé" << 0;
        QTest::newRow("edited by hand") << "Tout" << 0;
    }
    void stockLevelChips()
    {
        QFETCH(QString, current);
        QFETCH(int, selectedChip);
        // The counts go in as total, in stock, almost out and out of stock, here 16 = 9 + 5 + 2,
        // and must come out on the chips in that same order.
        const QList<Dropdowns::LevelChip> chips = Dropdowns::stockLevelChips(current, 16, 9, 5, 2);
        QStringList titles, raws, tones;
        QList<int> counts;
        for (const Dropdowns::LevelChip &chip : chips) {
            titles << chip.title;
            raws << chip.raw;
            tones << chip.tone;
            counts << chip.count;
        }
        QCOMPARE(titles, (QStringList{"Tous", "En stock", "Presque épuisé", "En rupture"}));
        // A click stores the chip's own level: the same level again on a chosen
        // chip, so only "Tous" clears the filter.
        QCOMPARE(raws, (QStringList{"", "En stock", "Presque épuisé(s)", "En rupture"}));
        QCOMPARE(tones, (QStringList{"", "green", "orange", "red"}));
        QCOMPARE(counts, (QList<int>{16, 9, 5, 2}));
        // Going through all the chips proves that exactly one is selected, and that an unknown
        // level selects "Tous" instead of none.
        for (int i = 0; i < chips.size(); ++i)
            QCOMPARE(chips.at(i).selected, i == selectedChip);
    }
};

// This main creates a core application without a GUI, so the tests need no display.
QTEST_GUILESS_MAIN(TestDropdownRules)
#include "tst_dropdown_rules.moc"
