/*
 * Drives FilterDropdownModel and MultiSelectModel as a view would: set the kind, items and
 * selection, then read the button text, symbol, rows and messages. A click is simulated with
 * chosen or toggled, which returns the selection that would follow and leaves the model alone; a
 * test that wants the click to take effect passes the result to setSelection. The kind decides the
 * form of the selection: a list of identifiers for tags, categories, states and calendar keys, one
 * string for an alert state, one number for a year or month. Each test builds its own model, so
 * they share no state beyond the constant identifiers.
 */
#include "pickers/filter_dropdown_model.h"
#include "pickers/multi_select_model.h"

#include <QtTest>

// What each filter dropdown shows and what a click chooses, without a window.
namespace {

const QString tagA = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
const QString tagB = QStringLiteral("7F9619FF-8B86-D011-B42D-00C04FC964FF");
// No item in these tests carries this identifier; it plays a selected tag that has since vanished.
const QString gone = QStringLiteral("8F9619FF-8B86-D011-B42D-00C04FC964FF");
// The two sentinels have the form of a record identifier but mean "without a tag" and "without a
// category". They travel in the same selection list as real identifiers.
const QString noTag = QStringLiteral("00000000-0000-0000-0000-000000000001");
const QString noCategory = QStringLiteral("00000000-0000-0000-0000-000000000002");

QVariantMap tag(const QString &id, const QString &name, const QString &color)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("colorOption"), color}};
}

// The selection and the no-item switch are left at their defaults. tagRows relies on that default,
// since it expects the "Sans tag" row without asking for it.
void setUpTags(FilterDropdownModel &model)
{
    model.setKind(QStringLiteral("tag"));
    model.setTitle(QStringLiteral("Tags"));
    model.setItems({tag(tagA, QStringLiteral("Urgent"), QStringLiteral("red")),
                    tag(tagB, QStringLiteral("Web"), QStringLiteral("blue"))});
    model.setSentinelID(noTag);
    model.setNoItemLabel(QStringLiteral("Sans tag"));
    model.setNoItemIcon(QStringLiteral("tag.slash"));
}

// Reads one field from each row as text, so booleans compare as "true" or "false" and numbers as
// their digits. A key that a row lacks gives an empty string, not an error, so a misspelt key
// shows up as a list of blanks.
QStringList column(const QVariantList &rows, const char *key)
{
    QStringList values;
    for (const QVariant &row : rows)
        values << row.toMap().value(QLatin1String(key)).toString();
    return values;
}

} // namespace

class TestFilterDropdowns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tagPill_data()
    {
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<bool>("showNoItem");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("active");
        // No button icon is set for tags, so "tag" and "tag.fill" come from the kind itself.
        QTest::newRow("nothing") << QStringList{} << true << "Tags" << "tag" << false;
        QTest::newRow("tag and sentinel") << QStringList{tagA, noTag} << true << "Tags · 2" << "tag.fill" << true;
        // With the no-tag row switched off, a sentinel left in the selection stops counting: two
        // entries are selected and the label says 1.
        QTest::newRow("sentinel not offered") << QStringList{tagA, noTag} << false << "Tags · 1" << "tag.fill" << true;
        // The selection is not empty here, yet the button is inactive. For tags the active state
        // follows the count of what can be shown, not the length of the list.
        QTest::newRow("vanished tag") << QStringList{gone} << true << "Tags" << "tag" << false;
    }
    void tagPill()
    {
        QFETCH(QStringList, selection);
        QFETCH(bool, showNoItem);
        QFETCH(QString, label);
        QFETCH(QString, symbol);
        QFETCH(bool, active);
        FilterDropdownModel model;
        setUpTags(model);
        model.setShowNoItemOption(showNoItem);
        model.setSelection(selection);
        QCOMPARE(model.buttonText(), label);
        QCOMPARE(model.leadingSymbol(), symbol);
        QCOMPARE(model.isActive(), active);
    }

    void tagRows()
    {
        FilterDropdownModel model;
        setUpTags(model);
        model.setSelection(QStringList{tagB});
        QVariantList rows = model.rows();
        // The no-tag row comes before the tags, which keep the order of setItems.
        QCOMPARE(column(rows, "label"), (QStringList{"Sans tag", "Urgent", "Web"}));
        QCOMPARE(column(rows, "chosen"), (QStringList{"false", "false", "true"}));
        // The divider sets the no-tag row apart from the tags below it.
        QCOMPARE(rows.first().toMap().value("divider").toBool(), true);
        // -1 means that no count is known, as opposed to a known count of 0.
        QCOMPARE(column(rows, "count"), (QStringList{"-1", "-1", "-1"}));

        // Counts only where the map has an entry (0 shows).
        ItemCountsValue counts;
        // Counts are keyed by QUuid, so the lower-case text used here and the upper-case
        // identifier of the item lead to the same entry.
        counts.know(QUuid::fromString(tagA.toLower()));
        model.setItemCounts(counts);
        // The earlier list is a copy from before the counts were set, so the rows have to be read
        // again.
        rows = model.rows();
        QCOMPARE(column(rows, "count"), (QStringList{"-1", "0", "-1"}));

        // Any search hides the no-tag row; a search matching nothing says so.
        model.setSearchText(QStringLiteral("web"));
        QCOMPARE(column(model.rows(), "label"), QStringList{"Web"});
        QVERIFY(model.emptyMessage().isEmpty());
        model.setSearchText(QStringLiteral("zzz"));
        QVERIFY(model.rows().isEmpty());
        QCOMPARE(model.emptyMessage(), QStringLiteral("Aucun tag trouvé"));

        // No tags and no search: the no-tag row alone, no divider, no message.
        model.setSearchText(QString());
        model.setItems({});
        rows = model.rows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().toMap().value("divider").toBool(), false);
        QVERIFY(model.emptyMessage().isEmpty());
    }

    void tagClicks()
    {
        FilterDropdownModel model;
        setUpTags(model);
        model.setSelection(QStringList{tagA, gone});
        // The sentinel twice: in, then out; the tags stay.
        QStringList after = model.chosen(noTag).toStringList();
        QCOMPARE(after, (QStringList{tagA, gone, noTag}));
        model.setSelection(after);
        // Both clicks start from {tagA, gone, noTag}, since chosen stores nothing: removing noTag
        // here does not keep it out of the next result. The vanished identifier survives both, so
        // a click never drops what the user cannot see.
        QCOMPARE(model.chosen(noTag).toStringList(), (QStringList{tagA, gone}));
        QCOMPARE(model.chosen(tagA).toStringList(), (QStringList{gone, noTag}));
        // Several tags can be picked in a row, so the panel stays open.
        QVERIFY(!model.closesAfter(tagA));
    }

    void categoryDropdown()
    {
        FilterDropdownModel model;
        model.setKind(QStringLiteral("category"));
        model.setTitle(QStringLiteral("Catégories"));
        model.setSentinelID(noCategory);
        model.setNoItemLabel(QStringLiteral("Sans catégorie"));
        model.setButtonIcon(QStringLiteral("square.grid.2x2"));
        model.setButtonIconActive(QStringLiteral("square.grid.2x2.fill"));
        model.setShowNoItemOption(false); // no switch here: the sentinel always counts
        model.setSelection(QStringList{noCategory});
        QCOMPARE(model.buttonText(), QStringLiteral("Catégories · 1"));
        QCOMPARE(model.leadingSymbol(), QStringLiteral("square.grid.2x2.fill"));
        QVariantList rows = model.rows();
        // No categories were set, so the one row is the sentinel's, shown in spite of the switch
        // being off.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().toMap().value("chosen").toBool(), true);
        // No icon was given for the no-category row; this one is the default of the kind.
        QCOMPARE(rows.first().toMap().value("symbol").toString(), QStringLiteral("folder.badge.minus"));
        QVERIFY(model.hasSearch());
        // "Sans catégorie" contains an "a", but that row does not take part in the search, so the
        // empty message is still expected.
        model.setSearchText(QStringLiteral("a"));
        QCOMPARE(model.emptyMessage(), QStringLiteral("Aucun résultat"));
        model.setSelection(QStringList{});
        QCOMPARE(model.leadingSymbol(), QStringLiteral("square.grid.2x2"));
    }

    void alertState_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("click");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("checked");
        QTest::newRow("choose") << "" << "red" << "État" << "red" << 0;
        // A single choice replaces the previous one instead of joining it.
        QTest::newRow("choose another") << "orange" << "red" << "État : Bientôt à échéance" << "red" << 1;
        QTest::newRow("click again clears") << "red" << "red" << "État : En retard" << "" << 1;
        // An unknown key counts as active although no row is checked, so the button still shows
        // that a filter applies. A vanished tag behaves the other way.
        QTest::newRow("unknown key") << "gone" << "orange" << "État : État" << "orange" << 0;
    }
    void alertState()
    {
        QFETCH(QString, selected);
        QFETCH(QString, click);
        QFETCH(QString, label);
        QFETCH(QString, after);
        QFETCH(int, checked);
        FilterDropdownModel model;
        model.setKind(QStringLiteral("alertState"));
        model.setTitle(QStringLiteral("État"));
        model.setItems({QVariantMap{{"key", "red"}, {"label", "En retard"}, {"color", "red"}},
                        QVariantMap{{"key", "orange"}, {"label", "Bientôt à échéance"}, {"color", "orange"}}});
        model.setSelection(selected);
        QCOMPARE(model.buttonText(), label);
        QCOMPARE(model.isActive(), !selected.isEmpty());
        // Counting the "true" values also catches two rows being checked at once.
        QCOMPARE(column(model.rows(), "chosen").count(QStringLiteral("true")), checked);
        QCOMPARE(column(model.rows(), "colored"), (QStringList{"true", "true"}));
        QCOMPARE(model.chosen(click).toString(), after);
        // One choice completes this dropdown, so the panel closes, even when the click clears it.
        QVERIFY(model.closesAfter(click));
        QCOMPARE(model.panelWidth(), 220);
    }

    void multiState()
    {
        FilterDropdownModel model;
        model.setKind(QStringLiteral("multiState"));
        model.setTitle(QStringLiteral("Statuts"));
        model.setItems({QVariantMap{{"id", "a"}, {"label", "En cours"}, {"color", "blue"}},
                        QVariantMap{{"id", "b"}, {"label", "En attente"}, {"color", "#FF9500"}}});
        QCOMPARE(model.buttonText(), QStringLiteral("Statuts"));
        // Each click starts from the stored selection, so the result must be stored before the
        // next one: "a" first, then "b" gives {a, b}.
        QStringList selection = model.chosen("a").toStringList();
        model.setSelection(selection);
        selection = model.chosen("b").toStringList();
        model.setSelection(selection);
        QCOMPARE(model.buttonText(), QStringLiteral("Statuts · 2"));
        QVERIFY(!model.closesAfter("a"));
        // The variant from chosen can go straight back into setSelection. "b" alone remains, hence
        // the count of 1.
        model.setSelection(model.chosen("a"));
        QCOMPARE(model.buttonText(), QStringLiteral("Statuts · 1"));
        // Identifiers of no option are counted and kept.
        model.setSelection(QStringList{"a", "b", "gone"});
        // Unlike tags, states are counted by the length of the selection, so "gone" makes it 3
        // with two rows checked.
        QCOMPARE(model.buttonText(), QStringLiteral("Statuts · 3"));
        QCOMPARE(column(model.rows(), "chosen"), (QStringList{"true", "true"}));
        QCOMPARE(model.chosen("a").toStringList(), (QStringList{"b", "gone"}));
        // Dots with plain labels, or coloured labels.
        QCOMPARE(column(model.rows(), "marker"), (QStringList{"dot", "dot"}));
        // A named colour leaves the hex field empty, and a value starting with "#" fills it.
        QCOMPARE(column(model.rows(), "hex"), (QStringList{"", "#FF9500"}));
        model.setUseColorDot(false);
        // Without dots the colour moves to the label, so the rows lose their marker but remain
        // coloured.
        QCOMPARE(column(model.rows(), "marker"), (QStringList{"none", "none"}));
        QCOMPARE(column(model.rows(), "colored"), (QStringList{"true", "true"}));
    }

    void years_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QVariantList>("years");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("message");
        const QVariantList years{2025, 2024, 2022};
        // The row for all years is missing while nothing is chosen, as there would be nothing to
        // clear.
        QTest::newRow("none") << 0 << years << "Toutes les années" << "calendar"
                              << QStringList{"2025", "2024", "2022"} << "";
        QTest::newRow("2024") << 2024 << years << "2024" << "calendar.circle.fill"
                              << QStringList{"Toutes les années", "2025", "2024", "2022"} << "";
        // A chosen year that is not among the items still names the button, but checks no row.
        QTest::newRow("absent year") << 2019 << years << "2019" << "calendar.circle.fill"
                                     << QStringList{"Toutes les années", "2025", "2024", "2022"} << "";
        QTest::newRow("no years") << 0 << QVariantList{} << "Toutes les années" << "calendar" << QStringList{}
                                  << "Aucune année disponible";
        // The reset row stays even without years, otherwise the choice of 2023 could not be
        // undone. It appears together with the message.
        QTest::newRow("no years, one chosen") << 2023 << QVariantList{} << "2023" << "calendar.circle.fill"
                                              << QStringList{"Toutes les années"} << "Aucune année disponible";
    }
    void years()
    {
        QFETCH(int, selected);
        QFETCH(QVariantList, years);
        QFETCH(QString, label);
        QFETCH(QString, symbol);
        QFETCH(QStringList, labels);
        QFETCH(QString, message);
        FilterDropdownModel model;
        model.setKind(QStringLiteral("year"));
        model.setItems(years);
        model.setSelection(selected);
        QCOMPARE(model.buttonText(), label);
        QCOMPARE(model.leadingSymbol(), symbol);
        QCOMPARE(column(model.rows(), "label"), labels);
        QCOMPARE(model.emptyMessage(), message);
        // Zero is never in these lists, so no choice expects no checked row, and neither does an
        // absent year.
        QCOMPARE(column(model.rows(), "chosen").count(QStringLiteral("true")),
                 years.contains(selected) ? 1 : 0);
    }

    void yearAndMonthClicks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("closes");
        const QString all = FilterDropdownModel::allValuesKey;
        QTest::newRow("year chosen") << "year" << 0 << "2024" << 2024 << true;
        // Clicking the chosen year again gives 0, the value for no filter, and closes the panel.
        QTest::newRow("year again clears") << "year" << 2024 << "2024" << 0 << true;
        // The reset row also gives 0 but keeps the panel open, so the same result does not imply
        // the same closing.
        QTest::newRow("all years stays open") << "year" << 2024 << all << 0 << false;
        QTest::newRow("month chosen") << "month" << 0 << "3" << 3 << true;
        QTest::newRow("other month") << "month" << 3 << "12" << 12 << true;
        QTest::newRow("all months") << "month" << 3 << all << 0 << false;
    }
    void yearAndMonthClicks()
    {
        QFETCH(QString, kind);
        QFETCH(int, selected);
        QFETCH(QString, click);
        QFETCH(int, after);
        QFETCH(bool, closes);
        FilterDropdownModel model;
        model.setKind(kind);
        model.setItems(kind == u"year" ? QVariantList{2025, 2024} : QVariantList{1, 3, 12});
        model.setSelection(selected);
        // Rows are clicked by text key, while the resulting selection is a number: "2024" becomes
        // 2024.
        QCOMPARE(model.chosen(click).toInt(), after);
        QCOMPARE(model.closesAfter(click), closes);
    }

    void months()
    {
        FilterDropdownModel model;
        model.setKind(QStringLiteral("month"));
        // 13 is no month, yet it keeps its row, under the generic name "Mois".
        model.setItems({1, 8, 12, 13});
        QCOMPARE(model.buttonText(), QStringLiteral("Tous les mois"));
        QCOMPARE(model.leadingSymbol(), QStringLiteral("calendar.badge.clock"));
        QCOMPARE(column(model.rows(), "label"), (QStringList{"Janvier", "Août", "Décembre", "Mois"}));
        // March is not among the items; the button names it all the same.
        model.setSelection(3);
        QCOMPARE(model.buttonText(), QStringLiteral("Mars"));
        QCOMPARE(model.leadingSymbol(), QStringLiteral("calendar.badge.checkmark"));
        model.setItems({});
        QVERIFY(model.emptyMessage().isEmpty());
        // Month 3 is still selected, so the reset row remains. Months have no message for an empty
        // list, where years do.
        QCOMPARE(column(model.rows(), "kind"), QStringList{"allValues"});
    }

    void calendar()
    {
        FilterDropdownModel model;
        model.setKind(QStringLiteral("calendar"));
        model.setTitle(QStringLiteral("Catégories"));
        model.setItems({QVariantMap{{"key", "documents"}, {"label", "Factures"}, {"hex", "#FF3B30"}},
                        QVariantMap{{"key", "custom_untagged"}, {"label", "Sans tag"}, {"hex", "#8E8E93"}}});
        QCOMPARE(model.buttonText(), QStringLiteral("Catégories"));
        // The calendar's selection lists what is switched off, so an empty selection shows both
        // entries as chosen.
        QCOMPARE(column(model.rows(), "chosen"), (QStringList{"true", "true"}));
        QCOMPARE(column(model.rows(), "marker"), (QStringList{"dot", "symbol"}));
        model.setSelection(model.chosen("documents"));
        // The number is that of hidden entries: one click on "documents" puts it on the list and
        // gives 1, where the tag button would count what is shown.
        QCOMPARE(model.buttonText(), QStringLiteral("Catégories · 1"));
        QCOMPARE(model.leadingSymbol(), QStringLiteral("line.3.horizontal.decrease.circle.fill"));
        // The row switched off is dimmed, not removed, so that it can be switched on again.
        QCOMPARE(column(model.rows(), "dimmed"), (QStringList{"true", "false"}));
        QVERIFY(!model.closesAfter("documents"));
        // A key no longer offered is kept and not counted.
        model.setSelection(QStringList{"gone", "documents"});
        QCOMPARE(model.buttonText(), QStringLiteral("Catégories · 1"));
        QCOMPARE(model.chosen("documents").toStringList(), QStringList{"gone"});
        // Labels only are searched.
        model.setSearchText(QStringLiteral("FF3B"));
        // "FF3B" occurs in the colour of the first item, which must not make it a match.
        QVERIFY(model.rows().isEmpty());
        QCOMPARE(model.emptyMessage(), QStringLiteral("Aucun résultat"));
    }

    void multiSelect()
    {
        MultiSelectModel model;
        model.setPlaceholder(QStringLiteral("Sélectionner des tags…"));
        QCOMPARE(model.summary(), QStringLiteral("Sélectionner des tags…"));
        QCOMPARE(model.emptyMessage(), QStringLiteral("Aucun élément disponible"));
        QVariantList items;
        // The first four entries have no colour and the last two do, so the dots reveal whether
        // colourless entries are skipped.
        const QStringList colors{"", "", "", "", "red", "blue"};
        for (int i = 0; i < colors.size(); ++i)
            items << QVariantMap{{"id", QStringLiteral("id%1").arg(i)}, {"title", QStringLiteral("Tag %1").arg(i)},
                                 {"colorOption", colors.at(i)}};
        model.setItems(items);
        model.setSelection(QStringList{"id4"});
        QCOMPARE(model.summary(), QStringLiteral("Tag 4"));
        QCOMPARE(model.dots().size(), 1);
        // Entries without colour take their place among the four dots.
        model.setSelection(QStringList{"gone", "id0", "id1", "id2", "id3", "id4"});
        // Six identifiers are selected but "gone" has no item, so the summary says 5 and the
        // overflow is 5 - 4 = 1.
        QCOMPARE(model.summary(), QStringLiteral("5 sélectionnés"));
        QCOMPARE(model.overflowText(), QStringLiteral("+1"));
        const QVariantList dots = model.dots();
        QCOMPARE(dots.size(), 4);
        // The four dots belong to id0 to id3. If colourless entries were passed over, the red of
        // id4 would appear here.
        for (const QVariant &dot : dots)
            QVERIFY(dot.toMap().value("colorName").toString().isEmpty());
        // A click removes only its identifier; the unknown one stays.
        QCOMPARE(model.toggled("id0"), (QStringList{"gone", "id1", "id2", "id3", "id4"}));
        // The last row of the filtered list has no divider below it.
        model.setSearchText(QStringLiteral("tag 5"));
        const QVariantList rows = model.rows();
        QCOMPARE(rows.size(), 1);
        // "Last" is worked out on the filtered rows. In a longer result this flag would belong to
        // the final match, not to the final item.
        QVERIFY(rows.first().toMap().value("last").toBool());
        QCOMPARE(model.emptyMessage(), QString());
        model.setSearchText(QStringLiteral("zzz"));
        // A failed search has its own message, distinct from the one for a list without items.
        QCOMPARE(model.emptyMessage(), QStringLiteral("Aucun résultat"));
    }
};

QTEST_GUILESS_MAIN(TestFilterDropdowns)
#include "tst_filter_dropdowns.moc"
