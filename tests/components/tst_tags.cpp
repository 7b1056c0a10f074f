/*
 * Checks the tag list from its model up to the screen. The first tests drive TagListEditorModel
 * and the RecordViews conversions directly, with no window. The later ones load TagsHost.qml over
 * two models, one for the draft and one for the statuses, find items by object name, and send real
 * mouse, wheel and key events. What the user does is then read back from the model, and what the
 * model holds is read back from the items. The helpers at the top build tags and reduce lists of
 * tags or items to plain strings, so that a failed comparison shows names.
 */
#include "host_view.h"

#include "components/record_views.h"
#include "components/tag_list_editor_model.h"

#include <QSignalSpy>
#include <QtTest>

#include <optional>

namespace {

// Each call makes a new identifier, so two tags of the same name are still two entries. A test
// that has to address a tag later must keep the item returned here. Blue is the default, and the
// swatch checks in editorRowsAndHeight() count on it.
TagItem tag(const QString &name, TagColorOption color = TagColorOption::blue)
{
    return TagItem{QUuid::createUuid(), name, color};
}

QList<TagItem> tagsNamed(const QStringList &names)
{
    QList<TagItem> tags;
    for (const QString &name : names)
        tags.append(tag(name));
    return tags;
}

// The tag host over these models, with these tags in its chips (none when
// left empty).
std::unique_ptr<QQuickView> loadTagsHost(TagListEditorModel &draft, TagListEditorModel &statuses,
                                         const std::optional<QList<TagItem>> &tags = std::nullopt)
{
    // The view gets bare pointers to the caller's models, so these must outlive it. The tests
    // declare both models before the view; locals are destroyed in reverse order, so the view goes
    // first.
    QVariantMap properties{{QStringLiteral("draft"), QVariant::fromValue<QObject *>(&draft)},
                           {QStringLiteral("statuses"), QVariant::fromValue<QObject *>(&statuses)}};
    // Without tags the property is not passed at all, which leaves the host's own value in place;
    // an empty list is passed on as an empty list.
    if (tags)
        properties.insert(QStringLiteral("tags"), RecordViews::tags(*tags));
    return HostView::load(QStringLiteral("TagsHost.qml"), properties, QSize(700, 900));
}

QStringList namesOf(const QList<TagItem> &tags)
{
    QStringList names;
    for (const TagItem &item : tags)
        names.append(item.name);
    return names;
}

// The model's rename, recolor and delete calls take the identifier as text, and this is the form
// the tests hand them: hyphens, but no braces.
QString idOf(const TagItem &item)
{
    return item.id.toString(QUuid::WithoutBraces);
}

// Hidden items are left out, since a search by object name also returns items that exist but are
// not shown. The result is therefore what the user can read, in the order the search gave.
QStringList textsOf(const QList<QQuickItem *> &items)
{
    QStringList texts;
    for (QQuickItem *item : items) {
        if (HostView::isShown(item))
            texts.append(HostView::text(item));
    }
    return texts;
}

} // namespace

class TestTags : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    // The draft model.

    void moves_data()
    {
        // The destination is a gap between rows, counted before anything is taken out: 0 is above
        // the first row and 3 is below the last of three. Moving row 0 to gap 3 therefore gives 2,
        // 3, 1.
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("destination");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("first below the last") << QList<int>{0} << 3 << QStringList{"2", "3", "1"};
        QTest::newRow("last to the top") << QList<int>{2} << 0 << QStringList{"3", "1", "2"};
        // Gaps 1 and 2 are the two sides of row 1, so both moves leave the order as it was.
        QTest::newRow("onto itself") << QList<int>{1} << 1 << QStringList{"1", "2", "3"};
        QTest::newRow("just below itself") << QList<int>{1} << 2 << QStringList{"1", "2", "3"};
        // Rows moved together keep their order among themselves: 1 and 2 leave, 3 stays, and they
        // come back after it as 3, 1, 2.
        QTest::newRow("two rows to the end") << QList<int>{0, 1} << 3 << QStringList{"3", "1", "2"};
        QTest::newRow("rows out of range ignored") << QList<int>{7} << 0 << QStringList{"1", "2", "3"};
    }

    void moves()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, destination);
        QFETCH(QStringList, expected);
        TagListEditorModel model;
        model.setTagList(tagsNamed({"1", "2", "3"}));
        model.moveEntries(rows, destination);
        QCOMPARE(namesOf(model.tagList()), expected);
    }

    void editsGoToTheirEntryOrNowhere()
    {
        TagListEditorModel model;
        const QList<TagItem> tags = tagsNamed({"A", "B", "C"});
        model.setTagList(tags);
        // The spy counts the edited signal over the whole test; it is created after setTagList(),
        // so filling the model is not part of the count checked at the end.
        QSignalSpy edited(&model, &TagListEditorModel::edited);

        // Not trimmed, and an empty name is accepted.
        model.rename(1, idOf(tags.at(1)), QStringLiteral(" B2 "));
        QCOMPARE(model.tagList().at(1).name, QStringLiteral(" B2 "));
        model.rename(1, idOf(tags.at(1)), QString());
        QCOMPARE(model.tagList().at(1).name, QString());

        // A stale row: the entry is found by its identifier.
        model.rename(0, idOf(tags.at(2)), QStringLiteral("C2"));
        QCOMPARE(namesOf(model.tagList()), (QStringList{"A", "", "C2"}));
        // A row whose entry is gone writes nowhere.
        model.deleteDraftTag(idOf(tags.at(0)));
        model.rename(0, idOf(tags.at(0)), QStringLiteral("X"));
        model.recolor(5, idOf(tags.at(0)), QStringLiteral("red"));
        QCOMPARE(namesOf(model.tagList()), (QStringList{"", "C2"}));

        // With A deleted, B's entry has moved up from row 1 to row 0, so the row and the
        // identifier agree again here.
        model.recolor(0, idOf(tags.at(1)), QStringLiteral("mint"));
        QCOMPARE(model.tagList().at(0).color, TagColorOption::mint);
        // An unknown colour name leaves the colour as it was, rather than falling back to a
        // default.
        model.recolor(0, idOf(tags.at(1)), QStringLiteral("not a colour"));
        QCOMPARE(model.tagList().at(0).color, TagColorOption::mint);
        // Only calls that changed something are counted: three renames, one delete and the change
        // to mint make five. The two calls on the deleted entry and the unknown colour emit
        // nothing.
        QCOMPARE(edited.count(), 5);
    }

    void deleteRemovesEveryEntryWithTheIdentifier()
    {
        TagListEditorModel model;
        // The same item is put in twice, so both copies carry one identifier. Deleting by
        // identifier has to remove the two of them and leave the entry between them.
        const TagItem twin = tag(QStringLiteral("Double"));
        model.setTagList({twin, tag(QStringLiteral("Seul")), twin});
        model.deleteDraftTag(idOf(twin));
        QCOMPARE(namesOf(model.tagList()), QStringList{QStringLiteral("Seul")});
    }

    void appendTrimsAndKeepsTheColour()
    {
        TagListEditorModel model;
        // A name of nothing but spaces and line breaks is empty once trimmed: the call returns
        // false and adds no entry. Renaming differs, as it keeps spaces and accepts an empty name.
        QVERIFY(!model.appendTag(QStringLiteral("  \n ")));
        QCOMPARE(model.count(), 0);
        QVERIFY(model.appendTag(QStringLiteral("  Urgent \n"), QStringLiteral("red")));
        QVERIFY(model.appendTag(QStringLiteral("Plus tard")));
        QCOMPARE(namesOf(model.tagList()), (QStringList{"Urgent", "Plus tard"}));
        QCOMPARE(model.tagList().at(0).color, TagColorOption::red);
        // Gray is what a tag gets when no colour is given.
        QCOMPARE(model.tagList().at(1).color, TagColorOption::gray);
        // The model makes the identifiers itself. They must be set and distinct, because edits and
        // deletions find their entry by them.
        QVERIFY(!model.tagList().at(0).id.isNull());
        QVERIFY(model.tagList().at(0).id != model.tagList().at(1).id);
    }

    void nameLockedEntriesKeepTheirName()
    {
        TagListEditorModel model;
        const TagItem paid = tag(QStringLiteral("Payé"));
        model.setTagList({paid});
        // The lock goes by identifier, not by row or name, and a rename of a locked entry is
        // dropped without an error.
        model.setNameLockedIDs({paid.id});
        model.rename(0, idOf(paid), QStringLiteral("Autre"));
        QCOMPARE(model.tagList().at(0).name, QStringLiteral("Payé"));
    }

    void tagsRoundTripThroughQml()
    {
        const QList<TagItem> tags = {tag(QStringLiteral("Un"), TagColorOption::pink), tag(QStringLiteral("Deux"), TagColorOption::gray)};
        QCOMPARE(RecordViews::tagsFrom(RecordViews::tags(tags)), tags);
        QVariantList withBroken = RecordViews::tags(tags);
        // The added entry has an identifier that is not a UUID, and no colour. Reading the list
        // back drops that entry and keeps the two good ones, so one bad value does not cost the
        // whole list.
        withBroken.append(QVariantMap{{QStringLiteral("id"), QStringLiteral("nope")}, {QStringLiteral("name"), QStringLiteral("x")}});
        QCOMPARE(RecordViews::tagsFrom(withBroken), tags);
    }

    // Chips.

    void chipsShareARowWidth_data()
    {
        QTest::addColumn<QVariantList>("widths");
        QTest::addColumn<qreal>("available");
        QTest::addColumn<qreal>("cap");
        // A cap of -1 means that no chip needs cutting: 50 + 60 + 70 is 180, which fits in 200.
        QTest::newRow("all fit") << QVariantList{50, 60, 70} << 200.0 << -1.0;
        // Chips narrower than the cap keep their width and the wide ones share the rest: 200 less
        // 40 and 60 leaves 100 for the chip that wanted 200.
        QTest::newRow("narrow ones keep their width") << QVariantList{40, 200, 60} << 200.0 << 100.0;
        QTest::newRow("equal share when all are wide") << QVariantList{100, 100, 100} << 150.0 << 50.0;
        // A negative width gives a cap of 0, never a negative one, which would read as "no cap".
        QTest::newRow("no room") << QVariantList{30} << -10.0 << 0.0;
        QTest::newRow("no chips") << QVariantList{} << 100.0 << -1.0;
    }

    void chipsShareARowWidth()
    {
        QFETCH(QVariantList, widths);
        QFETCH(qreal, available);
        QFETCH(qreal, cap);
        QCOMPARE(RecordViews::sharedWidthCap(widths, available), cap);
    }

    void chipRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rowChips");
        QTest::addColumn<QString>("rowOverflow");
        QTest::addColumn<int>("infoChips");
        QTest::addColumn<QString>("infoOverflow");
        // The two rows cut at different counts: the chips row shows up to four chips, the info row
        // up to three. Five tags thus give "+1" in the first and "+2" in the second.
        QTest::newRow("none") << 0 << 0 << "" << 0 << "";
        QTest::newRow("three") << 3 << 3 << "" << 3 << "";
        QTest::newRow("four") << 4 << 4 << "" << 3 << "+1";
        QTest::newRow("five") << 5 << 4 << "+1" << 3 << "+2";
    }

    void chipRows()
    {
        QFETCH(int, count);
        QFETCH(int, rowChips);
        QFETCH(QString, rowOverflow);
        QFETCH(int, infoChips);
        QFETCH(QString, infoOverflow);
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << QStringLiteral("Tag %1").arg(i + 1);
        TagListEditorModel draft;
        TagListEditorModel statuses;
        auto view = loadTagsHost(draft, statuses, tagsNamed(names));
        QVERIFY(view);
        // The row is found even when it is hidden, as it is with no tags; first() needs a list
        // that is not empty.
        QQuickItem *row = HostView::findAll(view->rootObject(), QStringLiteral("chipsRow")).first();
        QCOMPARE(HostView::isShown(row), count > 0);
        // Hidden is not enough: an empty row must also take no height, or it would leave a gap in
        // the layout.
        if (count == 0)
            QCOMPARE(row->height(), 0.0);
        // mid() stops at the end of the list, so the same comparison holds when there are fewer
        // names than chips allowed.
        QCOMPARE(textsOf(HostView::findAll(row, QStringLiteral("tagChipName"))), names.mid(0, rowChips));
        QCOMPARE(textsOf(HostView::findAll(row, QStringLiteral("tagOverflowText"))),
                 rowOverflow.isEmpty() ? QStringList() : QStringList{rowOverflow});

        QQuickItem *info = HostView::findAll(view->rootObject(), QStringLiteral("infoRow")).first();
        QCOMPARE(textsOf(HostView::findAll(info, QStringLiteral("compactTagChipName"))), names.mid(0, infoChips));
        QCOMPARE(textsOf(HostView::findAll(info, QStringLiteral("tagsOverflowButtonText"))),
                 infoOverflow.isEmpty() ? QStringList() : QStringList{infoOverflow});

        if (!infoOverflow.isEmpty()) {
            // The button opens a popover listing every tag.
            QQuickItem *button = HostView::findAll(info, QStringLiteral("tagsOverflowButton")).first();
            UiTest::click(view.get(), button);
            QQuickItem *popover = nullptr;
            // The assignment inside the check is meant, hence the second pair of parentheses. Each
            // retry searches again, and the pointer is left on the popover once it is found.
            QTRY_VERIFY((popover = HostView::findVisible(view->contentItem(), QStringLiteral("tagsOverflowPopover"))));
            QTRY_COMPARE(textsOf(HostView::findAll(popover, QStringLiteral("overflowTagName"))), names);
            // A click outside closes it.
            QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(690, 890));
            QTRY_VERIFY(!HostView::findVisible(view->contentItem(), QStringLiteral("tagsOverflowPopover")));
        }
    }

    // A record of hundreds of tags: the popover stays within a bounded
    // height, makes the rows in sight, and the wheel brings the last in sight.
    void aPopoverOfManyTagsMakesTheRowsInSight()
    {
        constexpr int count = 300;
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << QStringLiteral("Tag %1").arg(i + 1);
        TagListEditorModel draft;
        TagListEditorModel statuses;
        auto view = loadTagsHost(draft, statuses, tagsNamed(names));
        QVERIFY(view);
        QQuickItem *info = HostView::findAll(view->rootObject(), QStringLiteral("infoRow")).first();
        QVERIFY(UiTest::click(view.get(), HostView::findAll(info, QStringLiteral("tagsOverflowButton")).first()));
        QQuickItem *popover = nullptr;
        QTRY_VERIFY((popover = HostView::findVisible(view->contentItem(), QStringLiteral("tagsOverflowPopover"))));
        QTRY_VERIFY(textsOf(HostView::findAll(popover, QStringLiteral("overflowTagName"))).contains(names.first()));
        QVERIFY(popover->height() <= 420);
        // This counts the row items that exist, shown or not. Fewer than 75 for 300 tags proves
        // that rows are made as they are needed and not all at once.
        QVERIFY(HostView::findAll(popover, QStringLiteral("overflowTagName")).size() < count / 4);

        const QPointF at = popover->mapToScene(QPointF(popover->width() / 2, popover->height() / 2));
        // The wheel events below are sent to the middle of the popover, so something there must be
        // taking input first.
        QCOMPARE(UiTest::pressTakerAt(view.get(), at) != nullptr, true);
        ulong time = 0;
        // The loop stops as soon as the last name is in sight. The limit of 300 turns is there so
        // that a list that does not scroll ends in a failed check and not in an endless loop.
        for (int i = 0; i < 300 && !textsOf(HostView::findAll(popover, QStringLiteral("overflowTagName"))).contains(names.last()); ++i) {
            // An angle delta of 120 is one notch of a common wheel, so -600 is five notches
            // downwards.
            QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, -600), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            // The event is built by hand and so needs a time of its own. It moves on by 200 each
            // turn, which keeps the events in order and apart from one another.
            time += 200;
            wheel.setTimestamp(time);
            QCoreApplication::sendEvent(view.get(), &wheel);
            QTest::qWait(30);
        }
        QTRY_VERIFY(textsOf(HostView::findAll(popover, QStringLiteral("overflowTagName"))).contains(names.last()));
        // Checked again after scrolling: rows that have gone out of sight must not pile up.
        QVERIFY(HostView::findAll(popover, QStringLiteral("overflowTagName")).size() < count / 4);
    }

    void longTagNamesAreCut()
    {
        TagListEditorModel draft;
        TagListEditorModel statuses;
        const QString longName = QStringLiteral("Un nom de tag vraiment beaucoup trop long pour une puce");
        auto view = loadTagsHost(draft, statuses, QList<TagItem>{tag(longName)});
        QVERIFY(view);
        QQuickItem *chip = HostView::findAll(view->rootObject(), QStringLiteral("tagChipName")).first();
        // The full name stays in the item's text; the text item itself reports that it could not
        // show all of it.
        QVERIFY(chip->property("truncated").toBool());
        QQuickItem *compact = HostView::findAll(view->rootObject(), QStringLiteral("compactTagChipName")).first();
        QVERIFY(compact->property("truncated").toBool());
    }

    // The editor.

    void editorRowsAndHeight()
    {
        TagListEditorModel draft;
        TagListEditorModel statuses;
        auto view = loadTagsHost(draft, statuses);
        QVERIFY(view);
        QQuickItem *editor = HostView::findAll(view->rootObject(), QStringLiteral("editor")).first();
        QQuickItem *list = HostView::findAll(editor, QStringLiteral("tagList")).first();
        // An empty list still has a height of 60. With entries the height is 64 for each, as the
        // later checks show: 192 for three and 128 for two.
        QCOMPARE(list->height(), 60.0);
        QVERIFY(HostView::isShown(HostView::findAll(editor, QStringLiteral("tagQuickAdd")).first()));

        // The add field appends a gray tag with the trimmed name.
        QQuickItem *field = HostView::findAll(editor, QStringLiteral("newTagName")).first();
        // The placeholder is drawn by a child text item of the field, so it is looked for among
        // the children: the first visible one with some text, or an empty string when there is
        // none.
        const auto placeholderShown = [field] {
            for (QQuickItem *child : field->childItems()) {
                if (child->inherits("QQuickText") && child->isVisible() && !child->property("text").toString().isEmpty())
                    return child->property("text").toString();
            }
            return QString();
        };
        QCOMPARE(placeholderShown(), QStringLiteral("Nouveau tag"));
        UiTest::click(view.get(), field);
        HostView::type(view.get(), QStringLiteral("  Urgent "));
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(namesOf(draft.tagList()), QStringList{QStringLiteral("Urgent")});
        QCOMPARE(draft.tagList().first().color, TagColorOption::gray);
        // The field is emptied after adding, ready for the next name.
        QCOMPARE(field->property("text").toString(), QString());

        // This replaces the whole draft, "Urgent" included, so the list goes to exactly three
        // rows.
        draft.setTagList(tagsNamed({"A", "B", "C"}));
        QTRY_COMPARE(list->height(), 192.0);
        QTRY_COMPARE(HostView::findAll(list, QStringLiteral("tagListEditorRow")).size(), 3);

        // Typing in a row's field writes every keystroke into the draft.
        QQuickItem *secondRow = nullptr;
        // The row is picked by its name, so the test does not rely on the order in which the
        // search returns rows. The pointers to it, its field and its swatches are used until the
        // deletion below, so edits to the entry must not rebuild the row.
        for (QQuickItem *row : HostView::findAll(list, QStringLiteral("tagListEditorRow"))) {
            if (row->property("name").toString() == QLatin1String("B"))
                secondRow = row;
        }
        QVERIFY(secondRow);
        QQuickItem *nameField = HostView::findAll(secondRow, QStringLiteral("tagNameField")).first();
        UiTest::click(view.get(), nameField);
        // The click may put the cursor anywhere in the name; End makes sure that Backspace removes
        // the "B". The entry stays in the draft with an empty name.
        QTest::keyClick(view.get(), Qt::Key_End);
        QTest::keyClick(view.get(), Qt::Key_Backspace);
        QCOMPARE(namesOf(draft.tagList()), (QStringList{"A", "", "C"}));
        HostView::type(view.get(), QStringLiteral("Bis"));
        QCOMPARE(namesOf(draft.tagList()), (QStringList{"A", "Bis", "C"}));

        // The current colour carries the check mark; a swatch names its colour.
        const QList<QQuickItem *> swatches = HostView::findAll(secondRow, QStringLiteral("tagColorSwatch"));
        QCOMPARE(swatches.size(), 10);
        QStringList helps;
        for (QQuickItem *swatch : swatches)
            helps << swatch->property("helpText").toString();
        QCOMPARE(helps, (QStringList{"Rouge", "Orange", "Jaune", "Vert", "Menthe", "Bleu", "Violet", "Rose", "Marron", "Gris"}));
        // The swatches follow the order of the names above: 5 is blue, the colour tag() gave the
        // entry, 4 is mint and 0 is red.
        QVERIFY(HostView::isShown(HostView::findAll(swatches.at(5), QStringLiteral("swatchCheckmark")).first()));
        QVERIFY(!HostView::isShown(HostView::findAll(swatches.at(4), QStringLiteral("swatchCheckmark")).first()));
        UiTest::click(view.get(), swatches.at(4));
        QCOMPARE(draft.tagList().at(1).color, TagColorOption::mint);
        QTRY_VERIFY(HostView::isShown(HostView::findAll(swatches.at(4), QStringLiteral("swatchCheckmark")).first()));

        // From the keyboard: Tab goes from the name to the delete button, then
        // to the colours; Space picks a colour.
        QQuickItem *deleteButton = HostView::findAll(secondRow, QStringLiteral("deleteTagButton")).first();
        // The click on a swatch came last, so the field is clicked again to give Tab a known place
        // to start from.
        UiTest::click(view.get(), nameField);
        QTest::keyClick(view.get(), Qt::Key_Tab);
        QTRY_VERIFY(deleteButton->hasActiveFocus());
        QTest::keyClick(view.get(), Qt::Key_Tab);
        QTRY_VERIFY(swatches.at(0)->hasActiveFocus());
        QTest::keyClick(view.get(), Qt::Key_Space);
        QCOMPARE(draft.tagList().at(1).color, TagColorOption::red);

        // Delete needs no confirmation; Space on the focused button deletes.
        QTest::keyClick(view.get(), Qt::Key_Backtab);
        QTRY_VERIFY(deleteButton->hasActiveFocus());
        QTest::keyClick(view.get(), Qt::Key_Space);
        QCOMPARE(namesOf(draft.tagList()), (QStringList{"A", "C"}));
        QTRY_COMPARE(list->height(), 128.0);
    }

    void draggingARowReordersTheDraft()
    {
        TagListEditorModel draft;
        TagListEditorModel statuses;
        draft.setTagList(tagsNamed({"1", "2", "3"}));
        auto view = loadTagsHost(draft, statuses);
        QVERIFY(view);
        QQuickItem *list = HostView::findAll(view->rootObject(), QStringLiteral("tagList")).first();
        QQuickItem *handle = nullptr;
        for (QQuickItem *row : HostView::findAll(list, QStringLiteral("tagListEditorRow"))) {
            if (row->property("name").toString() == QLatin1String("1"))
                handle = HostView::findAll(row, QStringLiteral("dragHandle")).first();
        }
        QVERIFY(handle);
        QPoint point = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
        QTest::mousePress(view.get(), Qt::LeftButton, {}, point);
        // Thirty steps of 6 make 180 pixels, nearly the 192 that three rows take, which carries
        // the first row below the last. The short waits let the view handle each move, as a single
        // jump would not look like a drag.
        for (int step = 0; step < 30; ++step) {
            point.ry() += 6;
            QTest::mouseMove(view.get(), point);
            QTest::qWait(5);
        }
        QTest::mouseRelease(view.get(), Qt::LeftButton, {}, point);
        // The draft itself must have the new order, not just the rows on screen.
        QTRY_COMPARE(namesOf(draft.tagList()), (QStringList{"2", "3", "1"}));
    }

    void statusRows_data()
    {
        QTest::addColumn<bool>("isProtected");
        QTest::addColumn<bool>("isNameLocked");
        QTest::addColumn<bool>("field");
        QTest::addColumn<QString>("lockHelp");
        QTest::addColumn<bool>("deletable");
        // The two sets act on different things: protection shows the lock and takes away the
        // delete button, while the name lock swaps the field for plain text. The help text of the
        // lock tells the two protected cases apart.
        QTest::newRow("free") << false << false << true << "" << true;
        QTest::newRow("protected, name editable") << true << false << true
                                                  << "Statut par défaut — modifiable mais non supprimable" << false;
        QTest::newRow("protected and name-locked") << true << true << false
                                                   << "Statut système — nom et suppression verrouillés" << false;
    }

    void statusRows()
    {
        QFETCH(bool, isProtected);
        QFETCH(bool, isNameLocked);
        QFETCH(bool, field);
        QFETCH(QString, lockHelp);
        QFETCH(bool, deletable);
        TagListEditorModel draft;
        TagListEditorModel statuses;
        const TagItem status = tag(QStringLiteral("Envoyé"));
        statuses.setTagList({status});
        // Both sets are filled before the view is loaded, so the row is built with its final
        // state.
        if (isProtected)
            statuses.setProtectedIDs({status.id});
        if (isNameLocked)
            statuses.setNameLockedIDs({status.id});
        auto view = loadTagsHost(draft, statuses);
        QVERIFY(view);
        QQuickItem *row = HostView::findAll(view->rootObject(), QStringLiteral("statusEditorRow")).first();
        QQuickItem *nameField = HostView::findAll(row, QStringLiteral("statusNameField")).first();
        QQuickItem *nameText = HostView::findAll(row, QStringLiteral("statusNameText")).first();
        QCOMPARE(HostView::isShown(nameField), field);
        QCOMPARE(HostView::isShown(nameText), !field);
        QCOMPARE(HostView::text(field ? nameField : nameText), QStringLiteral("Envoyé"));
        if (field)
            QCOMPARE(nameField->property("placeholderText").toString(), QStringLiteral("Nom du statut"));
        QQuickItem *lock = HostView::findAll(row, QStringLiteral("statusLock")).first();
        QCOMPARE(HostView::isShown(lock), isProtected);
        // The help text is compared only when the lock is shown, so the empty string in the "free"
        // row is not used.
        if (isProtected)
            QCOMPARE(lock->property("helpText").toString(), lockHelp);
        QQuickItem *remove = HostView::findAll(row, QStringLiteral("deleteStatusButton")).first();
        QCOMPARE(HostView::isShown(remove), deletable);
        // One click is enough to remove a status that can be deleted; no confirmation comes in
        // between.
        if (deletable) {
            UiTest::click(view.get(), remove);
            QCOMPARE(statuses.count(), 0);
        }
    }
};

QTEST_MAIN(TestTags)
#include "tst_tags.moc"
