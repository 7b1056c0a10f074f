/*
 * Loads PickersHost.qml in a window, works its dropdowns, sheets and file preview with simulated
 * clicks and keys, and reads the outcome from properties of the root object, which holds the
 * selections. A choice goes from a row to the host and comes back in the label of the pill, so the
 * tests look at both ends. Each test calls load() for a window of its own, and free helpers find
 * rows by label and unpack QML values. The symbol and preview tests also talk to C++ objects
 * directly and put files on disk for them.
 */
#include "support/ui_test.h"

#include "components/record_views.h"
#include "pickers/pickers_qml.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"

#include <QImage>
#include <QJSValue>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>
#include "support/source_paths.h"

// The dropdowns and pickers on screen, driven by the mouse and the keyboard,
// with their selections held by a host as a list screen holds them. With
// VELBRA_SCREENSHOT_DIR set, saves pictures of each one open, in both appearances.
namespace {

// An array assigned in JavaScript can reach C++ as a QJSValue, which toStringList() on the variant
// would not unpack, so it becomes a plain variant first. A list set from C++ takes the second
// path.
QStringList listOf(const QVariant &value)
{
    if (value.canConvert<QJSValue>())
        return value.value<QJSValue>().toVariant().toStringList();
    return value.toStringList();
}

// With visibleOnly false the walk up the ancestors is skipped and hidden items count too, which
// gives the number of rows created and not just of those shown. A row that is merely scrolled out
// of view still counts as visible.
QList<QQuickItem *> findAll(QQuickItem *root, const QString &objectName, bool visibleOnly = true)
{
    QList<QQuickItem *> found;
    for (QQuickItem *item : UiTest::allItems(root)) {
        if (item->objectName() != objectName)
            continue;
        bool shown = true;
        for (QQuickItem *i = item; i && visibleOnly; i = i->parentItem())
            shown = shown && i->isVisible();
        if (shown)
            found << item;
    }
    return found;
}

// Finds the first visible row whose text is exactly the label, or null, which tests also use to
// check that a row is absent. Each call waits 60 ms with the event loop running, so row pointers
// taken earlier may no longer be valid after it.
QQuickItem *rowLabelled(QQuickView *view, const QString &label)
{
    // Lets a panel that has just opened or changed lay out its rows.
    QTest::qWait(60);
    for (QQuickItem *row : findAll(view->contentItem(), QStringLiteral("dropdownRow"))) {
        if (row->property("text").toString() == label)
            return row;
    }
    return nullptr;
}

QString pillLabel(QQuickItem *dropdown)
{
    QQuickItem *label = dropdown->findChild<QQuickItem *>(QStringLiteral("dropdownPillLabel"));
    return label ? label->property("text").toString() : QString();
}

// The key goes to the window, which hands it to the item with active focus, so the right item must
// be focused beforehand.
void key(QQuickView *view, Qt::Key k)
{
    QTest::keyClick(view, k);
}

// Each character travels as the text of an event with no key code, so spaces and letters need no
// mapping to keys. The receiving field must already have the focus.
void typeText(QQuickView *view, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, view, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// The tests share m_tags, and none of them changes it. Its ids are made once with the object, so a
// selection read back from the host can be compared with them.
class TestPickerViews : public QObject
{
    Q_OBJECT

    QList<TagItem> m_tags{{QUuid::createUuid(), QStringLiteral("Urgent"), TagColorOption::red},
                          {QUuid::createUuid(), QStringLiteral("Web"), TagColorOption::blue},
                          {QUuid::createUuid(), QStringLiteral("Client fidèle"), TagColorOption::green}};

    // Builds a new window with the host's starting values. The store stays null except in
    // symbolPickers(), and it belongs to the caller, who must keep it alive as long as the window.
    std::unique_ptr<QQuickView> load(const QString &mode = QStringLiteral("Sombre"), QObject *store = nullptr)
    {
        QVariantList categories{QVariantMap{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces)}, {"name", "Objectifs"}},
                                QVariantMap{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces)}, {"name", "Boîtiers"}}};
        ItemCountsValue counts;
        // The first tag gets a count of 3, the second is only marked as known, and the third is
        // not mentioned. tagDropdownByMouse() then expects exactly two count labels.
        if (m_tags.size() > 1) {
            counts.add(m_tags.at(0).id, 3);
            counts.know(m_tags.at(1).id);
        }
        return UiTest::load(SourcePaths::source("/tests/pickers/qml/PickersHost.qml"),
                            {{QStringLiteral("mode"), mode},
                             {QStringLiteral("tags"), RecordViews::tags(m_tags)},
                             {QStringLiteral("tagCounts"), QVariant::fromValue(counts)},
                             {QStringLiteral("categories"), categories},
                             {QStringLiteral("store"), QVariant::fromValue(store)}},
                            QSize(1000, 720));
    }

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    void tagDropdownByMouse()
    {
        auto view = load();
        QVERIFY(view);
        QQuickItem *dropdown = UiTest::find(view.get(), QStringLiteral("tags"));
        QVERIFY(dropdown);
        QCOMPARE(pillLabel(dropdown), QStringLiteral("Tags"));
        UiTest::click(view.get(), dropdown);
        QTRY_VERIFY(dropdown->property("isOpen").toBool());
        // Four rows are the three tags plus "Sans tag".
        QTRY_COMPARE(findAll(view->contentItem(), QStringLiteral("dropdownRow")).size(), 4);
        QQuickItem *urgent = rowLabelled(view.get(), QStringLiteral("Urgent"));
        QVERIFY(urgent);
        QCOMPARE(findAll(view->contentItem(), QStringLiteral("dropdownRowCount")).size(), 2);
        UiTest::click(view.get(), urgent);
        QTRY_COMPARE(listOf(view->rootObject()->property("tagSelection")).size(), 1);
        // Compared as QUuid and not as text, since the same id may be written with or without
        // braces.
        QVERIFY(QUuid(listOf(view->rootObject()->property("tagSelection")).first()) == m_tags.first().id);
        // Several tags can be chosen, so a choice leaves the panel open, unlike in the year and
        // alert dropdowns.
        QVERIFY(dropdown->property("isOpen").toBool());
        QTRY_COMPARE(pillLabel(dropdown), QStringLiteral("Tags · 1"));
        // "Sans tag" counts as a choice of its own, which takes the pill from 1 to 2.
        UiTest::click(view.get(), rowLabelled(view.get(), QStringLiteral("Sans tag")));
        QTRY_COMPARE(pillLabel(dropdown), QStringLiteral("Tags · 2"));
        key(view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!dropdown->property("isOpen").toBool());
    }

    void yearAndAlertCloseAfterAChoice()
    {
        auto view = load();
        QVERIFY(view);
        QQuickItem *year = UiTest::find(view.get(), QStringLiteral("year"));
        UiTest::click(view.get(), year);
        QTRY_VERIFY(year->property("isOpen").toBool());
        QTRY_VERIFY(rowLabelled(view.get(), QStringLiteral("2025")));
        // The row that clears is offered only once a year is set. Its absence is checked after the
        // 2025 row has appeared, so an empty panel cannot pass for a correct one.
        QVERIFY(!rowLabelled(view.get(), QStringLiteral("Toutes les années")));
        UiTest::click(view.get(), rowLabelled(view.get(), QStringLiteral("2025")));
        QTRY_COMPARE(view->rootObject()->property("year").toInt(), 2025);
        QTRY_VERIFY(!year->property("isOpen").toBool());
        QCOMPARE(pillLabel(year), QStringLiteral("2025"));
        // The all-years row clears and leaves the panel open.
        UiTest::click(view.get(), year);
        QTRY_VERIFY(rowLabelled(view.get(), QStringLiteral("Toutes les années")));
        UiTest::click(view.get(), rowLabelled(view.get(), QStringLiteral("Toutes les années")));
        // The host uses 0 for no year.
        QTRY_COMPARE(view->rootObject()->property("year").toInt(), 0);
        QVERIFY(year->property("isOpen").toBool());
        key(view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!year->property("isOpen").toBool());

        QQuickItem *alert = UiTest::find(view.get(), QStringLiteral("alert"));
        UiTest::click(view.get(), alert);
        QTRY_VERIFY(rowLabelled(view.get(), QStringLiteral("En retard")));
        UiTest::click(view.get(), rowLabelled(view.get(), QStringLiteral("En retard")));
        // The host keeps the key "red", whereas the row and the pill show the label "En retard".
        QTRY_COMPARE(view->rootObject()->property("alert").toString(), QStringLiteral("red"));
        QTRY_VERIFY(!alert->property("isOpen").toBool());
        QCOMPARE(pillLabel(alert), QStringLiteral("État : En retard"));
    }

    void calendarCallsBackAfterStoring()
    {
        auto view = load();
        QVERIFY(view);
        QQuickItem *calendar = UiTest::find(view.get(), QStringLiteral("calendar"));
        UiTest::click(view.get(), calendar);
        QTRY_VERIFY(rowLabelled(view.get(), QStringLiteral("Activités")));
        UiTest::click(view.get(), rowLabelled(view.get(), QStringLiteral("Activités")));
        // The selection is kept inverted: clicking "Activités" puts its key, "projects", in the
        // list of disabled ones, and the pill counts that one entry.
        QTRY_COMPARE(listOf(view->rootObject()->property("disabledKeys")), QStringList{"projects"});
        // The stored keys have been waited for above, so by now the callback must have run, and
        // only once for the one click.
        QCOMPARE(view->rootObject()->property("toggles").toInt(), 1);
        QVERIFY(calendar->property("isOpen").toBool());
        QCOMPARE(pillLabel(calendar), QStringLiteral("Catégories · 1"));
    }

    void keyboardOnly()
    {
        auto view = load();
        QVERIFY(view);
        QQuickItem *dropdown = UiTest::find(view.get(), QStringLiteral("tags"));
        QQuickItem *pill = dropdown->findChild<QQuickItem *>(QStringLiteral("dropdownPill"));
        // The Tab reason matters: visualFocus, checked next, stands for focus that came from the
        // keyboard and is not set by a mouse focus.
        pill->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(pill->property("visualFocus").toBool());
        key(view.get(), Qt::Key_Space);
        QTRY_VERIFY(dropdown->property("isOpen").toBool());
        // The search field has the focus; typing filters, Down reaches the rows.
        QTRY_VERIFY(view->activeFocusItem() && view->activeFocusItem()->objectName() == QStringLiteral("dropdownSearch"));
        // Of the four rows only "Web" contains "we", so the match ignores case and "Sans tag" is
        // filtered out as well.
        typeText(view.get(), QStringLiteral("we"));
        QTRY_COMPARE(findAll(view->contentItem(), QStringLiteral("dropdownRow")).size(), 1);
        key(view.get(), Qt::Key_Down);
        QTRY_COMPARE(view->activeFocusItem()->objectName(), QStringLiteral("dropdownRow"));
        QVERIFY(view->activeFocusItem()->property("visualFocus").toBool());
        key(view.get(), Qt::Key_Space);
        QTRY_COMPARE(listOf(view->rootObject()->property("tagSelection")).size(), 1);
        key(view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!dropdown->property("isOpen").toBool());
        // Closing hands the focus back to the pill, which is where the Tab step below starts from.
        QTRY_VERIFY(pill->hasActiveFocus());
        // Tab goes on to the next dropdown.
        key(view.get(), Qt::Key_Tab);
        QQuickItem *next = UiTest::find(view.get(), QStringLiteral("categories"))->findChild<QQuickItem *>(QStringLiteral("dropdownPill"));
        QTRY_VERIFY(next->hasActiveFocus());
        // The multi-select field opens with Return, rows toggle with Space.
        QQuickItem *field = UiTest::find(view.get(), QStringLiteral("multi"))->findChild<QQuickItem *>(QStringLiteral("multiSelectField"));
        field->forceActiveFocus(Qt::TabFocusReason);
        key(view.get(), Qt::Key_Space);
        QTRY_VERIFY(view->activeFocusItem() && view->activeFocusItem()->objectName() == QStringLiteral("multiSelectSearch"));
        // From the search field the first Down reaches the first row and the second Down the next
        // one, so Space picks m_tags.at(1), "Web".
        key(view.get(), Qt::Key_Down);
        key(view.get(), Qt::Key_Down);
        key(view.get(), Qt::Key_Space);
        QTRY_COMPARE(listOf(view->rootObject()->property("multiSelection")).size(), 1);
        QVERIFY(QUuid(listOf(view->rootObject()->property("multiSelection")).first()) == m_tags.at(1).id);
    }

    // A panel of hundreds of tags makes the rows it shows; the keyboard walks
    // them all in order, each row scrolled into sight, and a toggle keeps
    // the list where it was and the keyboard on its row.
    void aLongPanelIsMadeAsItScrolls()
    {
        // The padded numbers run from "Tag 000" to "Tag 399", so the order of the labels is the
        // same by text and by number.
        QList<TagItem> many;
        for (int i = 0; i < 400; ++i)
            many.append({QUuid::createUuid(), QStringLiteral("Tag %1").arg(i, 3, 10, QLatin1Char('0')), TagColorOption(i % 10)});
        auto view = load();
        QVERIFY(view);
        view->rootObject()->setProperty("tags", RecordViews::tags(many));
        QQuickItem *dropdown = UiTest::find(view.get(), QStringLiteral("tags"));
        // Closed, the panel makes none.
        QCOMPARE(findAll(view->contentItem(), QStringLiteral("dropdownRow"), false).size(), 0);
        QQuickItem *pill = dropdown->findChild<QQuickItem *>(QStringLiteral("dropdownPill"));
        pill->forceActiveFocus(Qt::TabFocusReason);
        key(view.get(), Qt::Key_Space);
        QTRY_VERIFY(view->activeFocusItem() && view->activeFocusItem()->objectName() == QStringLiteral("dropdownSearch"));
        QTRY_VERIFY(rowLabelled(view.get(), QStringLiteral("Tag 000")));
        // Hidden rows are counted too. A panel that created a row for each entry would hold 401 of
        // them, far above the limit of 60.
        QVERIFY2(findAll(view->contentItem(), QStringLiteral("dropdownRow"), false).size() < 60,
                 qPrintable(QString::number(findAll(view->contentItem(), QStringLiteral("dropdownRow"), false).size())));
        QQuickItem *list = dropdown->findChild<QQuickItem *>(QStringLiteral("dropdownList"));
        QVERIFY(list);
        // Gives an empty string when the focus is not on a row, so a focus that has slipped away
        // fails the comparison instead of matching some other item's text.
        const auto focusedLabel = [&] {
            QQuickItem *focused = view->activeFocusItem();
            return focused && focused->objectName() == QStringLiteral("dropdownRow") ? focused->property("text").toString()
                                                                                     : QString();
        };
        // The list and its rows have different parents, so both rectangles are brought to scene
        // coordinates, and the whole row must lie inside. Call it once focusedLabel() has matched,
        // as it needs a focused item.
        const auto inSight = [&] {
            QQuickItem *focused = view->activeFocusItem();
            const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
            const QRectF row = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
            return shown.contains(row);
        };
        key(view.get(), Qt::Key_Down);
        QTRY_COMPARE(focusedLabel(), QStringLiteral("Sans tag"));
        // Tab and Down take turns and must move alike. The start is "Sans tag" and the first step
        // reaches "Tag 000", so step 120 lands on "Tag 119".
        for (int i = 0; i < 120; ++i)
            key(view.get(), i % 2 ? Qt::Key_Down : Qt::Key_Tab);
        QTRY_COMPARE(focusedLabel(), QStringLiteral("Tag 119"));
        QVERIFY(inSight());
        QVERIFY(view->activeFocusItem()->property("visualFocus").toBool());
        key(view.get(), Qt::Key_Up);
        QTRY_COMPARE(focusedLabel(), QStringLiteral("Tag 118"));
        key(view.get(), Qt::Key_Backtab);
        QTRY_COMPARE(focusedLabel(), QStringLiteral("Tag 117"));
        // Up and Backtab have moved back two rows. The scroll position is noted right before the
        // toggle, to be compared exactly after it.
        const qreal y = list->property("contentY").toReal();
        key(view.get(), Qt::Key_Space);
        QTRY_COMPARE(listOf(view->rootObject()->property("tagSelection")).size(), 1);
        QVERIFY(QUuid(listOf(view->rootObject()->property("tagSelection")).first()) == many.at(117).id);
        // A toggle that rebuilt the list from scratch would lose the focused row or jump to the
        // top. The label and the unchanged contentY rule out both.
        QTRY_COMPARE(focusedLabel(), QStringLiteral("Tag 117"));
        QCOMPARE(list->property("contentY").toReal(), y);
        QVERIFY(inSight());
        // After more than a hundred rows have gone by, the number alive is still bounded, so rows
        // left behind do not pile up.
        QVERIFY(findAll(view->contentItem(), QStringLiteral("dropdownRow"), false).size() < 60);
    }

    void quickTagCreation()
    {
        auto view = load();
        QVERIFY(view);
        QQuickItem *name = UiTest::find(view.get(), QStringLiteral("quickTagName"));
        UiTest::click(view.get(), name);
        // The spaces around the name are typed on purpose: the tag must be stored as "Print".
        typeText(view.get(), QStringLiteral("  Print "));
        key(view.get(), Qt::Key_Return);
        // The three starting tags plus the new one, which goes to the end of the list, where
        // last() reads it.
        QTRY_COMPARE(view->rootObject()->property("tags").toList().size(), 4);
        QCOMPARE(RecordViews::tagsFrom(view->rootObject()->property("tags").toList()).last().name, QStringLiteral("Print"));
        QCOMPARE(name->property("text").toString(), QString());
        // Typed without another click, so the field must have kept the focus after Return as well
        // as having been emptied.
        typeText(view.get(), QStringLiteral("Web"));
        UiTest::click(view.get(), UiTest::find(view.get(), QStringLiteral("quickTagAdd")));
        QTRY_VERIFY(UiTest::find(view.get(), QStringLiteral("quickTagMessage"))->isVisible());
        // "Web" exists already and is refused. The count is read after the message has appeared,
        // when the click has surely been handled.
        QCOMPARE(view->rootObject()->property("tags").toList().size(), 4);
    }

    void symbolPickers()
    {
        // Sandbox, store and window are destroyed in the reverse of this order, so the window goes
        // before the store it was handed.
        StoreSandbox sandbox;
        AppDataStore store;
        auto view = load(QStringLiteral("Sombre"), &store);
        QVERIFY(view);
        UiTest::click(view.get(), UiTest::find(view.get(), QStringLiteral("openSymbol")));
        QObject *picker = view->rootObject()->findChild<QObject *>(QStringLiteral("symbolPicker"));
        QTRY_VERIFY(picker->property("opened").toBool());
        QVERIFY(!findAll(view->contentItem(), QStringLiteral("symbolClearButton")).size());
        QQuickItem *globe = nullptr;
        const QList<QQuickItem *> cells = findAll(view->contentItem(), QStringLiteral("pickerSymbolCell"));
        // One cell for each of the 50 entries that the catalogue test expects.
        QCOMPARE(cells.size(), 50);
        for (QQuickItem *cell : cells) {
            if (cell->property("symbolName").toString() == QStringLiteral("globe"))
                globe = cell;
        }
        UiTest::click(view.get(), globe);
        QTRY_COMPARE(view->rootObject()->property("symbolName").toString(), QStringLiteral("globe"));
        QTRY_VERIFY(!picker->property("visible").toBool());

        // A refused image is told in the sheet; a real one is copied and handed over.
        UiTest::click(view.get(), UiTest::find(view.get(), QStringLiteral("openBrand")));
        QObject *brand = view->rootObject()->findChild<QObject *>(QStringLiteral("brandPicker"));
        QTRY_VERIFY(brand->property("opened").toBool());
        QCOMPARE(findAll(view->contentItem(), QStringLiteral("brandLogoCell")).size(), 39);
        // The cell at index 2 is icon_github, so this check depends on the order of the brand
        // catalogue.
        UiTest::click(view.get(), findAll(view->contentItem(), QStringLiteral("brandLogoCell")).at(2));
        QTRY_COMPARE(view->rootObject()->property("lastAsset").toString(), QStringLiteral("icon_github"));
        // Choosing a logo leaves the sheet open, whereas a symbol closed its sheet above and an
        // accepted image closes this one below.
        QVERIFY(brand->property("visible").toBool());
        // The importer is taken from the sheet and called directly, so no file dialog has to be
        // driven.
        auto *importer = brand->property("importer").value<CustomImageImport *>();
        QVERIFY(importer);
        // The name ends in .png but the bytes are plain text, so the refusal has to come from the
        // content and not from the extension.
        const QString fake = sandbox.userPath(QStringLiteral("logo.png"));
        QFile out(fake);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("plain text");
        // Closing flushes the text to disk before the importer reads the file.
        out.close();
        QVERIFY(!importer->acceptFile(QUrl::fromLocalFile(fake)));
        QTRY_COMPARE(findAll(view->contentItem(), QStringLiteral("customImageError")).size(), 1);
        const QString real = sandbox.userPath(QStringLiteral("real.jpg"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(real, "JPG"));
        QVERIFY(importer->acceptFile(QUrl::fromLocalFile(real)));
        QTRY_VERIFY(!brand->property("visible").toBool());
        // The URL handed to the host must be one that the store can express as a relative media
        // path.
        QVERIFY(store.relativeMediaPath(view->rootObject()->property("lastFile").toUrl()).has_value());
    }

    void filePreview()
    {
        QTemporaryDir dir;
        auto view = load(QStringLiteral("Clair"));
        QVERIFY(view);
        QQuickItem *preview = UiTest::find(view.get(), QStringLiteral("preview"));
        // The model is read from C++, so kind, text and message are checked directly and not
        // through what is painted.
        auto *model = preview->property("preview").value<FilePreviewModel *>();
        QVERIFY(model);

        const QString text = dir.filePath(QStringLiteral("notes.txt"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Déclaration du trimestre\n");
        file.close();
        view->rootObject()->setProperty("previewUrl", QUrl::fromLocalFile(text));
        QTRY_COMPARE(model->kind(), QStringLiteral("text"));
        QVERIFY(model->text().startsWith(QStringLiteral("Déclaration")));
        // Setting the same URL again must not load the file a second time, which the unchanged
        // counter shows.
        const int loads = model->loadCount();
        view->rootObject()->setProperty("previewUrl", QUrl::fromLocalFile(text));
        QCOMPARE(model->loadCount(), loads);

        const QString pdf = dir.filePath(QStringLiteral("scan.pdf"));
        {
            QPdfWriter writer(pdf);
            // The painter is declared after the writer and so ends first. Both are gone when the
            // block closes, which completes the PDF before the preview opens it.
            QPainter painter(&writer);
            painter.drawText(QPointF(100, 100), QStringLiteral("Page 1"));
            writer.newPage();
            painter.drawText(QPointF(100, 100), QStringLiteral("Page 2"));
        }
        view->rootObject()->setProperty("previewUrl", QUrl::fromLocalFile(pdf));
        QTRY_COMPARE(model->kind(), QStringLiteral("pdf"));
        QQuickItem *pages = UiTest::find(view.get(), QStringLiteral("filePreviewPages"));
        QTRY_COMPARE(pages->property("count").toInt(), 2);
        QTRY_VERIFY(!findAll(view->contentItem(), QStringLiteral("filePreviewPage")).isEmpty());

        // The file has no extension, so the kind "image" can only come from its content.
        const QString png = dir.filePath(QStringLiteral("photo"));
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(png, "PNG"));
        view->rootObject()->setProperty("previewUrl", QUrl::fromLocalFile(png));
        QTRY_COMPARE(model->kind(), QStringLiteral("image"));

        // A file that is gone is still handed over; the preview says so.
        view->rootObject()->setProperty("previewUrl", QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.pdf"))));
        // The .pdf ending does not make this a "pdf": with no file at that path, the model answers
        // with a message.
        QTRY_COMPARE(model->kind(), QStringLiteral("message"));
        QCOMPARE(model->message(), QStringLiteral("Fichier introuvable"));
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("dark") << "Sombre";
        QTest::newRow("light") << "Clair";
    }
    void screenshots()
    {
        // The folder must exist already, as QImage::save() does not create it. Without the
        // variable, both data rows are skipped.
        const QString folder = qEnvironmentVariable("VELBRA_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("VELBRA_SCREENSHOT_DIR not set");
        QFETCH(QString, mode);
        auto view = load(mode);
        QVERIFY(view);
        // The choices are set before the loop, so the panels open with them in place. Ids are
        // written without braces.
        view->rootObject()->setProperty("tagSelection", QStringList{m_tags.at(1).id.toString(QUuid::WithoutBraces)});
        view->rootObject()->setProperty("multiSelection", QStringList{m_tags.at(0).id.toString(QUuid::WithoutBraces),
                                                                      m_tags.at(2).id.toString(QUuid::WithoutBraces)});
        view->rootObject()->setProperty("month", 8);
        view->rootObject()->setProperty("disabledKeys", QStringList{"projects"});
        view->rootObject()->setProperty("stockSymbol", QStringLiteral("scissors"));
        view->rootObject()->setProperty("symbolName", QStringLiteral("globe"));
        // These names are both object names in the host and parts of the file names: "tags" gives
        // tags-Sombre.png and tags-Clair.png, so the two appearances do not overwrite each other.
        for (const char *name : {"tags", "categories", "alert", "states", "year", "month", "calendar", "sort", "multi"}) {
            QQuickItem *item = UiTest::find(view.get(), QLatin1String(name));
            // For "multi" the click goes to the inner multiSelectField and not to the item that
            // bears the name.
            QQuickItem *target = QLatin1String(name) == QLatin1String("multi")
                ? item->findChild<QQuickItem *>(QStringLiteral("multiSelectField")) : item;
            UiTest::click(view.get(), target);
            // Nothing is polled here, so a fixed wait gives the panel time to finish opening
            // before the picture is taken.
            QTest::qWait(150);
            view->grabWindow().save(QStringLiteral("%1/%2-%3.png").arg(folder, QLatin1String(name), mode));
            // Each panel is closed before the next click, which an open one could otherwise take.
            key(view.get(), Qt::Key_Escape);
            QTest::qWait(100);
        }
        for (const char *name : {"openBrand", "openStock", "openSymbol"}) {
            UiTest::click(view.get(), UiTest::find(view.get(), QLatin1String(name)));
            QTest::qWait(200);
            view->grabWindow().save(QStringLiteral("%1/%2-%3.png").arg(folder, QLatin1String(name), mode));
            key(view.get(), Qt::Key_Escape);
            QTest::qWait(100);
        }
    }
};

QTEST_MAIN(TestPickerViews)
#include "tst_picker_views.moc"
