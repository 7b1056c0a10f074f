/*
 * Checks reusable QML and painted items by loading them into small windows, finding parts by
 * object name, setting properties or sending mouse events, and reading back properties, text or
 * pixels. The painting tests render an item twice, through the window and through its own paint or
 * a whole-picture reference, and accept a difference of a few levels per colour channel. Tests
 * that need a window load their own, so counters and properties start fresh. Slots ending in _data
 * fill the table that the slot of the same name then reads with QFETCH, one run per row. Values
 * that settle over time are polled with the QTRY macros; values that must hold at once use plain
 * QCOMPARE or QVERIFY.
 */
#include "host_view.h"

#include "components/formats.h"
#include "components/painted_shapes.h"
#include "components/record_images.h"
#include "components/unsaved_changes.h"
#include "model/image_cache.h"

#include <QJSEngine>
#include <QQmlIncubationController>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

namespace {

// Makes what QML makes over frames only when told, one object at a time.
class SteppedMaking : public QQmlIncubationController
{
public:
    // The flag handed over is already false, so incubation stops at the first point where it looks
    // at the flag instead of running until nothing is left. The caller repeats the call while
    // objects are still incubating.
    void makeOne()
    {
        std::atomic<bool> more{false};
        incubateWhile(&more);
    }
};

} // namespace

namespace {

// Gives the first match, or null when nothing matches, because value(0) on an empty list returns a
// default-made pointer. Several tests use the result without checking it, so renaming an object in
// the QML can crash a test here rather than fail it with a message.
QQuickItem *named(QQuickItem *root, const QString &name)
{
    return HostView::findAll(root, name).value(0);
}

} // namespace

// Qt Test calls the private slots in the order they are declared, initTestCase before the others.
// The static helpers above the slots are not run as tests.
class TestComponents : public QObject
{
    Q_OBJECT

    // A shadow painted on an 80 × 60 picture.
    static QImage paintedShadow(SoftShadow &shadow)
    {
        // Starting from a fully transparent picture makes the alpha of a pixel the shadow's own.
        // The picture stays 80 × 60 when a smaller shadow is painted, so a shadow of 70 × 50
        // leaves the right and bottom strips clear.
        QImage image(80, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        shadow.paint(&painter);
        // Painting is ended before the picture is handed out, so that no painter is still active
        // on it.
        painter.end();
        return image;
    }

    // The largest difference of one channel between two pictures over `area`,
    // and where.
    static std::pair<int, QPoint> worstDifference(const QImage &a, const QImage &b, const QRect &area)
    {
        // The result is the worst single channel, not a sum: (10, 20, 30, 255) against (12, 20,
        // 25, 255) gives 5, from blue. `area` must lie inside both pictures. An empty area
        // compares nothing and yields 0.
        int worst = 0;
        QPoint at;
        // QRect's bottom() and right() name the last row and column inside the rectangle, hence <=
        // in both loops.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                const int difference = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                                 std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
                // The strict comparison keeps the first of several equally bad pixels in reading
                // order. When the pictures agree the point stays (0, 0), which then says nothing
                // about a place.
                if (difference > worst) {
                    worst = difference;
                    at = QPoint(x, y);
                }
            }
        }
        return {worst, at};
    }

private Q_SLOTS:
    // Qt Test runs this once before the first test, so the application is set up before any view
    // is loaded.
    void initTestCase() { UiTest::setupApplication(); }

    // A layout's delegates made one by one, the layout arranged between
    // each: every one takes its own place once made, none left at the
    // row's start without a width.
    void layoutRepeaterPlacesDelegatesMadeAfterTheLayout()
    {
        auto view = HostView::load(QStringLiteral("LateDelegatesHost.qml"), {}, QSize(320, 200));
        QVERIFY(view);
        SteppedMaking stepped;
        QQmlIncubationController *usual = view->engine()->incubationController();
        view->engine()->setIncubationController(&stepped);
        // Locals go in reverse order: this guard puts the usual controller back first, then
        // `stepped` is destroyed, then the view with its engine. It also runs when a failed
        // QVERIFY leaves the test early, so the engine never keeps a pointer to a dead controller.
        const auto restore = qScopeGuard([&] { view->engine()->setIncubationController(usual); });
        QQuickItem *root = view->rootObject();
        // The controller has to be in place before this line, as setting the property starts the
        // making that is to be stepped. setProperty returns true only for a property the object
        // really declares, so a renamed one fails here.
        QVERIFY(root->setProperty("making", true));
        QQuickItem *loader = named(root, QStringLiteral("pageLoader"));
        QVERIFY(loader);
        // The component is compiled first; then each object is made alone.
        QTRY_VERIFY(stepped.incubatingObjectCount() > 0);
        int steps = 0;
        // The cap of 1000 steps ends the loop if the objects never finish; the status check after
        // it then reports the failure instead of the test hanging.
        while (stepped.incubatingObjectCount() > 0 && steps < 1000) {
            stepped.makeOne();
            ++steps;
            // Handling events between two objects gives the window the chance to arrange the
            // layout while later tiles are still missing, which is the situation under test.
            // Making all the tiles in one go would not exercise it.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
        QCOMPARE(loader->property("status").toInt(), 1); // Loader.Ready
        // Positions and widths are read only once no arranging is pending, otherwise a tile could
        // still hold its values from before the last pass.
        QTRY_VERIFY(!QQuickTest::qIsPolishScheduled(view.get()));
        // The comparison of neighbours below relies on the tiles being listed in row order.
        const QList<QQuickItem *> tiles = HostView::findAll(root, QStringLiteral("lateTile"));
        QCOMPARE(tiles.size(), 4);
        for (int i = 0; i < tiles.size(); ++i) {
            const QString where = QStringLiteral("tile %1 at %2, %3 wide (made in %4 steps)")
                                      .arg(i).arg(tiles.at(i)->x()).arg(tiles.at(i)->width()).arg(steps);
            QVERIFY2(tiles.at(i)->width() > 40, qPrintable(where));
            // Each tile must start at or after the right edge of the one before: with tile 0 at 0
            // and 75 wide, tile 1 at 75 passes and tile 1 at 0 fails.
            if (i > 0)
                QVERIFY2(tiles.at(i)->x() >= tiles.at(i - 1)->x() + tiles.at(i - 1)->width(), qPrintable(where));
        }
    }

    void glassButton()
    {
        auto view = HostView::load(QStringLiteral("ComponentsHost.qml"), {}, QSize(600, 800));
        QVERIFY(view);
        QQuickItem *root = view->rootObject();
        QQuickItem *plain = named(root, QStringLiteral("plain"));
        QQuickItem *withSymbol = named(root, QStringLiteral("withSymbol"));
        QQuickItem *loading = named(root, QStringLiteral("loading"));
        QQuickItem *longTitle = named(root, QStringLiteral("long"));

        // No symbol: no glyph and no gap before the title.
        QVERIFY(!named(plain, QStringLiteral("glassButtonSymbol"))->isVisible());
        // The title's own origin is mapped into the button, so 12 is its distance from the
        // button's left edge whatever items lie between the two.
        QCOMPARE(named(plain, QStringLiteral("glassButtonTitle"))->mapToItem(plain, QPointF()).x(), 12.0);
        QVERIFY(named(withSymbol, QStringLiteral("glassButtonSymbol"))->isVisible());
        // The title must begin beyond 12 + 13 = 25, so a visible symbol really pushes it to the
        // right instead of lying over it.
        QVERIFY(named(withSymbol, QStringLiteral("glassButtonTitle"))->mapToItem(withSymbol, QPointF()).x() > 12 + 13);

        // As wide as offered; a long title stays on one line.
        QCOMPARE(plain->width(), root->width() - 40);
        // Equal heights show that the long title did not wrap, and the truncated flag below shows
        // that it was cut rather than squeezed in or left to overflow.
        QCOMPARE(longTitle->height(), plain->height());
        QQuickItem *cut = named(longTitle, QStringLiteral("glassButtonTitle"));
        QVERIFY(cut->property("truncated").toBool());

        // Loading: the spinner replaces the symbol, the title dims, clicks do nothing.
        QVERIFY(named(loading, QStringLiteral("glassButtonSpinner"))->isVisible());
        QVERIFY(!named(loading, QStringLiteral("glassButtonSymbol"))->isVisible());
        // The opacity is polled, so the check also holds if the dimming takes a few frames.
        QTRY_COMPARE(named(loading, QStringLiteral("glassButtonTitle"))->opacity(), 0.45);
        UiTest::click(view.get(), loading);
        QCOMPARE(root->property("clicks").toInt(), 0);
        // This second click proves that clicks do reach a button of this window and are counted;
        // without it, the 0 above could as well come from clicks that miss.
        UiTest::click(view.get(), plain);
        QCOMPARE(root->property("clicks").toInt(), 1);
    }

    void saveFooters()
    {
        auto view = HostView::load(QStringLiteral("ComponentsHost.qml"), {}, QSize(600, 800));
        QVERIFY(view);
        QQuickItem *root = view->rootObject();
        // Both footers contain a button of the same object name, so the footer is found first and
        // the button is then searched for inside it.
        QQuickItem *creating = named(named(root, QStringLiteral("creating")), QStringLiteral("formSaveButton"));
        QQuickItem *editing = named(named(root, QStringLiteral("editing")), QStringLiteral("formSaveButton"));
        QCOMPARE(creating->property("title").toString(), QStringLiteral("Ajouter"));
        QCOMPARE(creating->property("systemImage").toString(), QStringLiteral("plus"));
        QCOMPARE(editing->property("title").toString(), QStringLiteral("Enregistrer"));
        QCOMPARE(editing->property("systemImage").toString(), QStringLiteral("square.and.arrow.down"));
        // A fixed width matters for the next check, which maps the button's right edge, not its
        // origin, into the window. With a root 600 wide that edge has to lie at 580.
        QCOMPARE(creating->width(), 150.0);
        // At the trailing edge of the footer.
        QCOMPARE(creating->mapToScene(QPointF(creating->width(), 0)).x(), root->width() - 20);
        UiTest::click(view.get(), creating);
        QCOMPARE(root->property("saves").toInt(), 1);
        QCOMPARE(root->property("lastEditing").toBool(), false);
        // Saving: the spinner shows and a click is ignored.
        QVERIFY(named(editing, QStringLiteral("glassButtonSpinner"))->isVisible());
        // The count is already 1 from the other footer's click, so staying at 1 means that this
        // click added nothing.
        UiTest::click(view.get(), editing);
        QCOMPARE(root->property("saves").toInt(), 1);
    }

    void sheetHeaderAsksBeforeClosingADirtySheet()
    {
        auto view = HostView::load(QStringLiteral("ComponentsHost.qml"), {}, QSize(600, 800));
        QVERIFY(view);
        QQuickItem *root = view->rootObject();
        // The property gives a null pointer when it is missing or holds another type, which the
        // next line catches before the guard is used.
        auto *guard = root->property("guard").value<UnsavedChangesGuard *>();
        QVERIFY(guard);
        QQuickItem *header = named(root, QStringLiteral("sheetHeader"));
        QCOMPARE(HostView::text(named(header, QStringLiteral("sheetTitle"))), QStringLiteral("Paramètres clients"));
        QQuickItem *close = named(header, QStringLiteral("sheetCloseButton"));
        QCOMPARE(close->width(), 28.0);

        // With nothing unsaved the close goes through at once and raises no alert. This has to be
        // tried before the guard is marked dirty.
        UiTest::click(view.get(), close);
        QCOMPARE(root->property("closes").toInt(), 1);
        QVERIFY(!guard->showUnsavedChangesAlert());

        // Once dirty, the same click must leave the count at 1 and raise the alert. Saving from
        // the guard then carries out the close that was held back, which takes the count to 2.
        guard->setSettingsDirty(true);
        UiTest::click(view.get(), close);
        QCOMPARE(root->property("closes").toInt(), 1);
        QVERIFY(guard->showUnsavedChangesAlert());
        guard->saveAndClose();
        QCOMPARE(root->property("closes").toInt(), 2);
    }

    void detailPieces()
    {
        auto view = HostView::load(QStringLiteral("ComponentsHost.qml"), {}, QSize(600, 800));
        QVERIFY(view);
        QQuickItem *root = view->rootObject();
        // A badge made of the digit 0 is still shown; no badge shows nothing.
        QVERIFY(HostView::isShown(named(named(root, QStringLiteral("zeroBadge")), QStringLiteral("detailSectionBadge"))));
        QVERIFY(!HostView::isShown(named(named(root, QStringLiteral("noBadge")), QStringLiteral("detailSectionBadge"))));
        // The two sections stand for the two positions of the chevron, half a turn and none. Only
        // the turned one is polled, since 0 is expected from the start.
        QTRY_COMPARE(named(named(root, QStringLiteral("zeroBadge")), QStringLiteral("detailSectionChevron"))->rotation(), 180.0);
        QCOMPARE(named(named(root, QStringLiteral("noBadge")), QStringLiteral("detailSectionChevron"))->rotation(), 0.0);

        // Empty notes read "Aucune note."; blanks are shown as they are.
        QCOMPARE(HostView::text(named(named(root, QStringLiteral("emptyNotes")), QStringLiteral("notesDisplayText"))),
                 QStringLiteral("Aucune note."));
        QCOMPARE(HostView::text(named(named(root, QStringLiteral("blankNotes")), QStringLiteral("notesDisplayText"))),
                 QStringLiteral("  "));
    }

    void accordionOpensToItsNaturalHeight_data()
    {
        // The test below runs in full for both values, so opening and closing must look the same
        // from outside whichever way the content is handled while collapsed.
        QTest::addColumn<bool>("removeWhenCollapsed");
        QTest::newRow("kept built") << false;
        QTest::newRow("removed when collapsed") << true;
    }

    void accordionOpensToItsNaturalHeight()
    {
        QFETCH(bool, removeWhenCollapsed);
        auto view = HostView::load(QStringLiteral("ComponentsHost.qml"),
                                   {{QStringLiteral("removeWhenCollapsed"), removeWhenCollapsed}}, QSize(600, 800));
        QVERIFY(view);
        QQuickItem *root = view->rootObject();
        QQuickItem *accordion = named(root, QStringLiteral("accordion"));
        QCOMPARE(accordion->height(), 0.0);
        QVERIFY(!HostView::isShown(named(accordion, QStringLiteral("accordionContent"))));
        // The natural height is read while the accordion is still closed, so it has to be known
        // before opening. The lower bound of 60 keeps the later comparison meaningful: with a
        // natural height of 0 the closed accordion would already match it.
        const qreal natural = accordion->property("naturalHeight").toReal();
        QVERIFY(natural > 60);
        root->setProperty("expanded", true);
        QTRY_COMPARE(accordion->height(), natural);
        // The content is looked up again for each check instead of being kept in a pointer, which
        // would dangle if the content were destroyed on collapsing and built anew on opening.
        QVERIFY(HostView::isShown(named(accordion, QStringLiteral("accordionContent"))));
        QTRY_COMPARE(named(accordion, QStringLiteral("accordionContent"))->opacity(), 1.0);
        root->setProperty("expanded", false);
        QTRY_COMPARE(accordion->height(), 0.0);
        QTRY_VERIFY(!HostView::isShown(named(accordion, QStringLiteral("accordionContent"))));
    }

    void sidebarCardButton_data()
    {
        QTest::addColumn<int>("style");
        // An invalid QVariant stands for "no height given" and is told apart from every real
        // number, including 0.
        QTest::addColumn<QVariant>("customHeight");
        QTest::addColumn<qreal>("height");
        QTest::newRow("standard") << 0 << QVariant() << 104.0;
        QTest::newRow("dashboard") << 1 << QVariant() << 72.0;
        QTest::newRow("standard, module height") << 0 << QVariant(111) << 111.0;
        QTest::newRow("dashboard, given height") << 1 << QVariant(80) << 80.0;
    }

    void sidebarCardButton()
    {
        QFETCH(int, style);
        QFETCH(QVariant, customHeight);
        QFETCH(qreal, height);
        QVariantMap properties{{QStringLiteral("style"), style}};
        // Leaving the property out, rather than passing an empty value, lets the default of the
        // QML stand. This is what the rows expecting 104 and 72 check.
        if (customHeight.isValid())
            properties.insert(QStringLiteral("customHeight"), customHeight);
        auto view = HostView::load(QStringLiteral("SidebarHost.qml"), properties, QSize(300, 300));
        QVERIFY(view);
        auto *card = view->rootObject()->property("card").value<QQuickItem *>();
        // The pointer is parked near the far corner of the 300 × 300 window before anything is
        // read. A position left by an earlier test could otherwise count as hovering and make the
        // dashboard card show its background.
        QTest::mouseMove(view.get(), QPoint(290, 290));
        QCOMPARE(card->implicitHeight(), height);
        QCOMPARE(HostView::text(HostView::findVisible(card, QStringLiteral("sidebarCardTitle"))), QStringLiteral("Activités"));
        QQuickItem *background = named(card, QStringLiteral("sidebarCardBackground"));
        QQuickItem *subtitle = named(card, QStringLiteral("sidebarCardSubtitle"));
        if (style == 1) {
            QCOMPARE(HostView::text(subtitle), QStringLiteral("Vue d'ensemble"));
            QVERIFY(HostView::isShown(subtitle));
            // A dashboard card shows its card only while selected or hovered.
            QCOMPARE(background->opacity(), 0.0);
            // Hover is tried alone, then taken away until the background is gone, and only then is
            // the card selected. Each rise to 1 thus has a single cause.
            QTest::mouseMove(view.get(), QPoint(100, 40));
            QTRY_COMPARE(background->opacity(), 1.0);
            QTest::mouseMove(view.get(), QPoint(290, 290));
            QTRY_COMPARE(background->opacity(), 0.0);
            card->setProperty("isSelected", true);
            QTRY_COMPARE(background->opacity(), 1.0);
        } else {
            QVERIFY(!HostView::isShown(subtitle));
            QCOMPARE(background->opacity(), 1.0);
        }
        // The text form SIGNAL() is used because the card is known here only as a QQuickItem,
        // which has no clicked signal that a member pointer could name.
        QSignalSpy clicked(card, SIGNAL(clicked()));
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(60, 40));
        QCOMPARE(clicked.count(), 1);

        // Selected: the title is white.
        card->setProperty("isSelected", true);
        QCOMPARE(HostView::findVisible(card, QStringLiteral("sidebarCardTitle"))->property("color").value<QColor>(),
                 QColor(Qt::white));
    }

    void standardCardShrinksWhilePressed()
    {
        auto view = HostView::load(QStringLiteral("SidebarHost.qml"), {}, QSize(300, 300));
        QVERIFY(view);
        auto *card = view->rootObject()->property("card").value<QQuickItem *>();
        QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(50, 50));
        // The shrunken size is awaited before the pointer moves, so the release is tried on a card
        // that has really been pressed down and not on one still at full size.
        QTRY_COMPARE(card->scale(), 0.97);
        // Released outside the card: back to full size.
        QTest::mouseMove(view.get(), QPoint(290, 290));
        // The release is sent outside the card on purpose: the card has to recover although the
        // button did not come up over it.
        QTest::mouseRelease(view.get(), Qt::LeftButton, {}, QPoint(290, 290));
        QTRY_COMPARE(card->scale(), 1.0);
    }

    void blankMenuTitleShowsTheBuiltInName()
    {
        auto view = HostView::load(QStringLiteral("SidebarHost.qml"),
                                   {{QStringLiteral("title"), QString()},
                                    {QStringLiteral("fallbackTitle"), QStringLiteral("Activités")}});
        QVERIFY(view);
        auto *card = view->rootObject()->property("card").value<QQuickItem *>();
        QCOMPARE(HostView::text(HostView::findVisible(card, QStringLiteral("sidebarCardTitle"))), QStringLiteral("Activités"));
        // The card shows it; the title given stays as it is.
        QCOMPARE(card->property("title").toString(), QString());
        // The new title is set on the host and must reach the text shown, so the fallback gives
        // way as soon as a real title appears and is not fixed at loading.
        view->rootObject()->setProperty("title", QStringLiteral("Chantiers"));
        QCOMPARE(HostView::text(HostView::findVisible(card, QStringLiteral("sidebarCardTitle"))), QStringLiteral("Chantiers"));
    }

    void displayTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("given") << "Chantiers" << "Chantiers";
        QTest::newRow("empty") << "" << "Activités";
        // Blanks and tabs alone count as no title, but a title with any other character is
        // returned untouched: " Chantiers " keeps both its blanks in the next row.
        QTest::newRow("blanks") << " \t" << "Activités";
        QTest::newRow("kept as typed") << " Chantiers " << " Chantiers ";
    }

    void displayTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        QCOMPARE(Formats::displayTitle(title, QStringLiteral("Activités")), shown);
    }

    // At most one section is open at a time, and the empty string stands for none. Pressing
    // "general" while "general" is open gives "", and pressing "notes" replaces whatever was open.
    void toggledSection_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("result");
        QTest::newRow("open one closes") << "general" << "general" << "";
        QTest::newRow("another opens") << "general" << "notes" << "notes";
        QTest::newRow("none opens") << "" << "notes" << "notes";
    }

    void toggledSection()
    {
        QFETCH(QString, open);
        QFETCH(QString, pressed);
        QFETCH(QString, result);
        QCOMPARE(Formats::toggledSection(open, pressed), result);
    }

    void droppedFiles()
    {
        QJSEngine engine;
        Formats *formats = Formats::create(nullptr, &engine);
        // The object is made visible to scripts under a global name, so the calls below go through
        // the same conversion of arguments as a call from QML, with an array of strings and a
        // function as callback.
        engine.globalObject().setProperty(QStringLiteral("formats"), engine.newQObject(formats));
        // Declared with var at the top level, `got` stays a global of the engine and can be read
        // by later evaluate calls. The value of the script is that of its last expression, here
        // what loadDroppedFileUrls returns.
        QJSValue result = engine.evaluate(QStringLiteral(
            "var got = []; formats.loadDroppedFileUrls(['file:///tmp/a.pdf', 'file:///tmp/b.png'],"
            " function (url) { got.push(url.toString()) })"));
        QCOMPARE(result.toBool(), true);
        // Handed over after the drop has been answered, once per file, in order.
        QCOMPARE(engine.evaluate(QStringLiteral("got.length")).toInt(), 0);
        QTRY_COMPARE(engine.evaluate(QStringLiteral("got.length")).toInt(), 2);
        QCOMPARE(engine.evaluate(QStringLiteral("got.join(',')")).toString(),
                 QStringLiteral("file:///tmp/a.pdf,file:///tmp/b.png"));

        // An address that is not a local file must be refused, which the drop reads from the
        // returned false.
        result = engine.evaluate(QStringLiteral(
            "var none = 0; formats.loadDroppedFileUrls(['https://example.org/a.pdf'], function () { none++ })"));
        QCOMPARE(result.toBool(), false);
        // Accepted files are handed over late, so a callback made by mistake would come late as
        // well. The short wait gives it time to show before the count is read.
        QTest::qWait(20);
        QCOMPARE(engine.evaluate(QStringLiteral("none")).toInt(), 0);
        QCOMPARE(engine.evaluate(QStringLiteral("formats.loadDroppedFileUrls([], function () {})")).toBool(), false);
    }

    void settingsSkeleton_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("collapsed");
        QTest::newRow("activities settings") << 3 << 3;
        QTest::newRow("documents settings") << 3 << 2;
        QTest::newRow("nothing for zero") << 0 << 0;
        // Negative counts must behave as zero: the expected numbers are max(0, -1) = 0 rows and
        // max(0, -2) = 0 collapsed sections.
        QTest::newRow("negative counts draw nothing") << -1 << -2;
    }

    void settingsSkeleton()
    {
        QFETCH(int, rows);
        QFETCH(int, collapsed);
        auto view = UiTest::load(QStringLiteral("components/qml/SettingsAccordionSkeleton.qml"),
                                 {{QStringLiteral("openRowCount"), rows}, {QStringLiteral("collapsedSectionCount"), collapsed}});
        QVERIFY(view);
        QQuickItem *root = view->rootObject();
        // The header and the adding row are expected exactly once in each case, even when no tag
        // row is asked for.
        QCOMPARE(HostView::findAll(root, QStringLiteral("skeletonSectionHeader")).size(), 1);
        QCOMPARE(HostView::findAll(root, QStringLiteral("skeletonTagRow")).size(), std::max(0, rows));
        QCOMPARE(HostView::findAll(root, QStringLiteral("skeletonAddRow")).size(), 1);
        QCOMPARE(HostView::findAll(root, QStringLiteral("skeletonCollapsedSection")).size(), std::max(0, collapsed));
        // Blocks are counted inside each row, so one row with too many cannot make up for another
        // with too few. With no rows the loop checks nothing.
        for (QQuickItem *row : HostView::findAll(root, QStringLiteral("skeletonTagRow")))
            QCOMPARE(HostView::findAll(row, QStringLiteral("skeletonBlock")).size(), 6);
        QQuickItem *header = HostView::findAll(root, QStringLiteral("skeletonSectionHeader")).first();
        QCOMPARE(header->height(), 50.0);
        QCOMPARE(header->width(), root->width());
    }

    void shimmerOnlyWhileActive()
    {
        auto view = UiTest::load(QStringLiteral("components/qml/Shimmer.qml"), {{QStringLiteral("isActive"), false}},
                                 QSize(200, 60));
        QVERIFY(view);
        QQuickItem *shimmer = view->rootObject();
        QVERIFY(!shimmer->isVisible());
        // Two readings 60 ms apart must be equal: hiding the shimmer is not enough, its animation
        // has to stand still too.
        const qreal phase = shimmer->property("phase").toReal();
        QTest::qWait(60);
        QCOMPARE(shimmer->property("phase").toReal(), phase);
        shimmer->setProperty("isActive", true);
        QVERIFY(shimmer->isVisible());
        // Once active, the phase has to get past -0.9. It moves with time, so it is polled rather
        // than read once.
        QTRY_VERIFY(shimmer->property("phase").toReal() > -0.9);
    }

    void itemIcons_data()
    {
        QTest::addColumn<QString>("iconName");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<qreal>("symbolSize");
        QTest::addColumn<qreal>("symbolOpacity");
        QTest::newRow("symbol at 42 %") << "lock.fill" << "lock.fill" << 42 * 0.42 << 0.72;
        QTest::newRow("no icon") << "" << "square.grid.2x2" << 42 * 0.36 << 0.5;
        // With a capital letter the name no longer has the form of an asset name, as assetNames
        // checks below, so it is passed on unchanged as a symbol name.
        QTest::newRow("another case is a symbol name") << "Icon_logo" << "Icon_logo" << 42 * 0.42 << 0.72;
    }

    void itemIcons()
    {
        QFETCH(QString, iconName);
        QFETCH(QString, symbol);
        QFETCH(qreal, symbolSize);
        QFETCH(qreal, symbolOpacity);
        auto view = UiTest::load(QStringLiteral("components/qml/ItemIcon.qml"),
                                 {{QStringLiteral("iconName"), iconName}, {QStringLiteral("side"), 42}}, QSize(42, 42));
        QVERIFY(view);
        QQuickItem *glyph = named(view->rootObject(), QStringLiteral("itemIconSymbol"));
        QVERIFY(glyph->isVisible());
        QCOMPARE(glyph->property("symbol").toString(), symbol);
        QCOMPARE(glyph->property("size").toReal(), symbolSize);
        QCOMPARE(glyph->opacity(), symbolOpacity);
        // Symbol and asset picture exclude each other: in every row of this table the symbol
        // shows, so the asset must stay hidden.
        QVERIFY(!named(view->rootObject(), QStringLiteral("itemIconAsset"))->isVisible());
    }

    void recordPictures()
    {
        QTemporaryDir dir;
        QImage photo(300, 200, QImage::Format_RGB32);
        // One flat colour over the whole photo means that any pixel inside the circle must equal
        // it, however the 300 × 200 picture is scaled or cropped to a square.
        photo.fill(QColor(200, 30, 30));
        const QString path = dir.filePath(QStringLiteral("photo.png"));
        QVERIFY(photo.save(path));
        const QUrl photoUrl = QUrl::fromLocalFile(path);
        // This file is never written. It lies in the same folder as the photo, so being unreadable
        // is the only difference between the two.
        const QUrl missing = QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.png")));
        // The folder stands for the session's media folder, the only one pictures are read from.
        AppImageCache::shared().setMediaFolder(dir.path());

        // A photo that reads: drawn in the circle (once read off the window's thread), no placeholder.
        auto avatar = UiTest::load(QStringLiteral("components/qml/ClientAvatar.qml"),
                                   {{QStringLiteral("photoUrl"), photoUrl}, {QStringLiteral("side"), 42}}, QSize(42, 42));
        QVERIFY(avatar);
        QTRY_VERIFY(HostView::isShown(named(avatar->rootObject(), QStringLiteral("recordPhoto"))));
        QVERIFY(!HostView::isShown(named(avatar->rootObject(), QStringLiteral("clientAvatarPlaceholder"))));
        // Pixel (21, 21) is the centre of the 42 × 42 avatar. At a pixel ratio of 2 it is the
        // point (10.5, 10.5), about 14.8 from the centre and still inside the radius of 21. Pixel
        // (1, 1) lies about 28 away from the centre at a ratio of 1, so it is outside.
        QTRY_COMPARE(QColor(avatar->grabWindow().pixel(21, 21)), QColor(200, 30, 30));
        // Outside the circle nothing of the photo shows.
        QVERIFY(QColor(avatar->grabWindow().pixel(1, 1)) != QColor(200, 30, 30));

        // A file that cannot be read: the person symbol, without error.
        avatar->rootObject()->setProperty("photoUrl", missing);
        // This is not polled: the old photo must be gone as soon as the address changes, and not
        // linger until the new file has been tried.
        QVERIFY(!HostView::isShown(named(avatar->rootObject(), QStringLiteral("recordPhoto"))));
        QVERIFY(HostView::isShown(named(avatar->rootObject(), QStringLiteral("clientAvatarPlaceholder"))));

        // A stock item: the photo first, then its icon, then the fallback symbol.
        auto item = UiTest::load(QStringLiteral("components/qml/ItemImageOrIcon.qml"),
                                 {{QStringLiteral("imageUrl"), photoUrl},
                                  {QStringLiteral("iconName"), QStringLiteral("lock.fill")},
                                  {QStringLiteral("fallbackSymbol"), QStringLiteral("shippingbox")},
                                  {QStringLiteral("side"), 86}}, QSize(86, 86));
        QVERIFY(item);
        QQuickItem *root = item->rootObject();
        // The photo is awaited before the icon is required to be hidden, since until it has been
        // read the icon may rightly stand in for it.
        QTRY_VERIFY(HostView::isShown(named(root, QStringLiteral("recordPhoto"))));
        QVERIFY(!HostView::isShown(named(root, QStringLiteral("itemIcon"))));
        root->setProperty("imageUrl", missing);
        QVERIFY(HostView::isShown(named(root, QStringLiteral("itemIcon"))));
        // Taking away the photo and then the icon name walks down the order of choice: photo,
        // "lock.fill", "shippingbox". Each step removes just the source that was winning.
        QCOMPARE(named(root, QStringLiteral("itemIconSymbol"))->property("symbol").toString(), QStringLiteral("lock.fill"));
        root->setProperty("iconName", QString());
        QCOMPARE(named(root, QStringLiteral("itemIconSymbol"))->property("symbol").toString(), QStringLiteral("shippingbox"));
    }

    void assetNames()
    {
        // The prefix "icon_" must match in lower case and with its underscore. A name may have
        // this form and still have no picture behind it, in which case the source is empty, as the
        // last check shows.
        QVERIFY(RecordImages::isAssetName(QStringLiteral("icon_figma")));
        QVERIFY(!RecordImages::isAssetName(QStringLiteral("Icon_figma")));
        QVERIFY(!RecordImages::isAssetName(QStringLiteral("iconfigma")));
        QVERIFY(RecordImages::assetSource(QStringLiteral("icon_does_not_exist")).isEmpty());
    }

    void highlightedTitle()
    {
        auto view = UiTest::load(QStringLiteral("components/qml/HighlightedText.qml"),
                                 {{QStringLiteral("title"), QStringLiteral("Site <b>web</b>")},
                                  {QStringLiteral("query"), QString()}}, QSize(300, 40));
        QVERIFY(view);
        QQuickItem *text = view->rootObject();
        // One format, searched or not: markup in the title is escaped text.
        QCOMPARE(text->property("textFormat").toInt(), 4); // StyledText
        // The text read back is the markup itself, not what is displayed: "&lt;b&gt;" is drawn as
        // the characters <b>, so a title cannot bring in formatting of its own.
        QCOMPARE(HostView::text(text), QStringLiteral("Site &lt;b&gt;web&lt;/b&gt;"));
        text->setProperty("query", QStringLiteral("WEB"));
        QCOMPARE(text->property("textFormat").toInt(), 4);
        // The query "WEB" finds "web" whatever the case. The title's own <b> stays escaped before
        // the match while the tags of the highlight are real, so the title must be escaped piece
        // by piece and not after the highlight has been put in.
        QVERIFY(HostView::text(text).startsWith(QStringLiteral("Site &lt;b&gt;<b><font color=")));
    }

    // Shadows of one size share their blurred picture; each keeps its own
    // colour and strength, fading out from the shape to the item's edges.
    void shadowsOfOneSizeKeepTheirOwnColour()
    {
        const auto painted = [](QColor color) {
            // The shadow belongs to no window here; its paint is called directly, so the result
            // depends only on the four values set.
            SoftShadow shadow;
            shadow.setSize(QSizeF(80, 60));
            shadow.setCornerRadius(8);
            shadow.setBlurRadius(10);
            shadow.setColor(color);
            return paintedShadow(shadow);
        };
        const QImage grey = painted(QColor(0, 0, 0, 128));
        const QImage red = painted(QColor(255, 0, 0));
        // Painting grey again after red must give the very same picture. If the red shadow had
        // coloured the shared blurred picture, this second grey would differ.
        QCOMPARE(painted(QColor(0, 0, 0, 128)), grey);

        // QColor made from a pixel value drops the alpha and counts as opaque, so the strength is
        // checked apart on the next line.
        QCOMPARE(QColor(red.pixel(40, 30)), QColor(255, 0, 0));
        QCOMPARE(qAlpha(red.pixel(40, 30)), 255);
        // Blending may round, so the alpha may be 2 off the 128 asked for: 126 to 130 pass.
        QVERIFY2(std::abs(qAlpha(grey.pixel(40, 30)) - 128) <= 2, qPrintable(QString::number(qAlpha(grey.pixel(40, 30)))));
        QCOMPARE(qRed(grey.pixel(40, 30)), 0);
        // The corner outside the shape is clear, and the edge fades in.
        QVERIFY(qAlpha(red.pixel(0, 0)) < 8);
        // Starting at -1 lets the first column pass with any alpha, 0 included.
        int previous = -1;
        // Walking in from the left edge at half height, the alpha may stay level but never drop.
        // Together with the bounds below, under 40 at column 0 and at least 250 at column 25, this
        // pins down a smooth fade without fixing its exact curve.
        for (int x = 0; x <= 25; ++x) {
            const int alpha = qAlpha(red.pixel(x, 30));
            QVERIFY2(alpha >= previous, qPrintable(QStringLiteral("x %1: %2 after %3").arg(x).arg(alpha).arg(previous)));
            previous = alpha;
        }
        QVERIFY(qAlpha(red.pixel(0, 30)) < 40);
        QVERIFY(qAlpha(red.pixel(25, 30)) >= 250);
    }

    // A shadow changed after its first paint (an appearance switch, a card
    // that grows) draws what it has become, as a new one would.
    void aChangedShadowDrawsWhatItBecame_data()
    {
        QTest::addColumn<QString>("change");
        // These names are compared again as text in setUp below. A name that setUp does not know
        // would change nothing, and its row would fail on the last check of the test.
        for (const char *change : {"colour", "size", "corner", "blur"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void aChangedShadowDrawsWhatItBecame()
    {
        QFETCH(QString, change);
        // All four values are set on each call but at most one differs from the base: "corner"
        // gives 20 instead of 8 and keeps size, blur and colour. An empty name gives the base
        // itself.
        const auto setUp = [](SoftShadow &shadow, const QString &changed) {
            shadow.setSize(changed == QLatin1String("size") ? QSizeF(70, 50) : QSizeF(80, 60));
            shadow.setCornerRadius(changed == QLatin1String("corner") ? 20 : 8);
            shadow.setBlurRadius(changed == QLatin1String("blur") ? 4 : 10);
            shadow.setColor(changed == QLatin1String("colour") ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 128));
        };
        SoftShadow shadow;
        setUp(shadow, QString());
        // This first painting is needed for more than the comparison: it lets the shadow build
        // whatever it keeps between paintings, which the change must then replace.
        const QImage before = paintedShadow(shadow);
        setUp(shadow, change);
        const QImage after = paintedShadow(shadow);
        SoftShadow fresh;
        setUp(fresh, change);
        QCOMPARE(after, paintedShadow(fresh));
        // Without this, a change that has no visible effect would pass, since the old picture, the
        // new one and the fresh one would all be equal.
        QVERIFY(after != before);
    }

    // A card's shadow is drawn from a small blurred picture whose straight
    // middle is stretched: it looks as the whole shape blurred at once would.
    void aLargeShadowLooksBlurredWhole_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("corner");
        QTest::addColumn<qreal>("blur");
        QTest::newRow("card") << QSizeF(460, 320) << qreal(26) << qreal(12);
        QTest::newRow("wide block") << QSizeF(1380, 410) << qreal(26) << qreal(12);
        QTest::newRow("tall, square corners") << QSizeF(120, 700) << qreal(0) << qreal(10);
        QTest::newRow("no blur") << QSizeF(300, 200) << qreal(16) << qreal(0);
        QTest::newRow("fractional size") << QSizeF(401.5, 250.25) << qreal(14) << qreal(6);
        // At 90 × 90 with corners of 20 and a blur of 6, little straight edge is left to stretch.
        // This is the tight case next to the roomy ones above.
        QTest::newRow("just above its corners") << QSizeF(90, 90) << qreal(20) << qreal(6);
    }
    void aLargeShadowLooksBlurredWhole()
    {
        QFETCH(QSizeF, size);
        QFETCH(qreal, corner);
        QFETCH(qreal, blur);
        const QColor color(20, 30, 200, 160);
        SoftShadow shadow;
        shadow.setSize(size);
        shadow.setCornerRadius(corner);
        shadow.setBlurRadius(blur);
        shadow.setColor(color);
        // Sizes are rounded up so that a partly covered last pixel has a place: 401.5 × 250.25
        // needs 402 × 251 pixels.
        const QSize pixels(int(std::ceil(size.width())), int(std::ceil(size.height())));
        QImage drawn(pixels, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        shadow.paint(&painter);
        painter.end();
        QImage whole(pixels, QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        painter.begin(&whole);
        // The strength of the colour is applied here, as an opacity of 160 / 255 ≈ 0.63, while the
        // reference picture is drawn over it at the exact size, not the rounded one. begin() has
        // reset the painter, so nothing is left over from the first picture.
        painter.setOpacity(color.alphaF());
        painter.drawImage(QRectF(QPointF(0, 0), size), SoftShadow::wholePicture(pixels, 1, corner, blur, color));
        painter.end();
        const auto [worst, at] = worstDifference(drawn, whole, drawn.rect());
        // Two levels out of 255 are allowed for rounding, and the message gives the worst pixel,
        // which tells a fault at a corner from one in the stretched middle.
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("off by %1 at %2, %3").arg(worst).arg(at.x()).arg(at.y())));
        // Clear outside, solid inside.
        QVERIFY(qAlpha(drawn.pixel(0, 0)) < 8);
        // The centre must have the colour's own alpha, 158 to 162. This also rules out that both
        // pictures are empty and therefore equal.
        QVERIFY(std::abs(qAlpha(drawn.pixel(pixels.width() / 2, pixels.height() / 2)) - 160) <= 2);
    }

    // The window draws a shadow as its own painting does, at every size: a
    // small one whole, a large one from its stretched parts.
    void theWindowDrawsTheShadowItPaints_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("corner");
        QTest::addColumn<qreal>("blur");
        QTest::newRow("card") << QSizeF(300, 180) << qreal(20) << qreal(12);
        QTest::newRow("wide block") << QSizeF(700, 120) << qreal(26) << qreal(12);
        // Two corners of 16 need 32, more than the height of 30, so there is no straight middle to
        // stretch and the shadow has to be drawn whole.
        QTest::newRow("smaller than its corners") << QSizeF(40, 30) << qreal(16) << qreal(8);
        QTest::newRow("fractional size") << QSizeF(401.5, 250.25) << qreal(14) << qreal(6);
    }
    void theWindowDrawsTheShadowItPaints()
    {
        QFETCH(QSizeF, size);
        QFETCH(qreal, corner);
        QFETCH(qreal, blur);
        auto view = HostView::load(QStringLiteral("ShadowHost.qml"),
                                   {{QStringLiteral("cardWidth"), size.width()},
                                    {QStringLiteral("cardHeight"), size.height()},
                                    {QStringLiteral("corner"), corner},
                                    {QStringLiteral("blur"), blur}},
                                   QSize(800, 400));
        QVERIFY(view);
        QQuickItem *card = named(view->rootObject(), QStringLiteral("cardShadow"));
        QVERIFY(card);
        // The shadow is found by its type inside the card, since its own paint and size are needed
        // and not those of the item around it.
        auto *shadow = card->findChild<SoftShadow *>();
        QVERIFY(shadow);
        const QImage shown = view->grabWindow().convertToFormat(QImage::Format_RGB32);
        QImage painted(shown.size(), QImage::Format_RGB32);
        // The window's page is taken to be white; the reference starts from the same ground, as
        // the two pictures are compared over the whole window and not just around the shadow.
        painted.fill(Qt::white);
        QPainter painter(&painted);
        // paint works in the item's own coordinates, so the painter is moved to where the item
        // lies in the window.
        painter.translate(shadow->mapToScene(QPointF(0, 0)));
        shadow->paint(&painter);
        painter.end();
        const auto [worst, at] = worstDifference(shown, painted, shown.rect());
        QVERIFY2(worst <= 3, qPrintable(QStringLiteral("off by %1 at %2, %3").arg(worst).arg(at.x()).arg(at.y())));
        // Something was drawn: the middle of the shape is tinted.
        const QPoint middle = shadow->mapToScene(QPointF(shadow->width() / 2, shadow->height() / 2)).toPoint();
        // On a bare white page blue and red are equal, so a lead of 40 for blue can only come from
        // the shadow. It guards against two blank pictures that agree.
        QVERIFY(qBlue(shown.pixel(middle)) > qRed(shown.pixel(middle)) + 40);
    }

    // The window draws each rounded rectangle as its own painting does,
    // whether its picture is shared with a rectangle of the same look, is its
    // own, or is painted straight into the window (no graphics card), within
    // the clip and at the opacity of its parent; and again when its look changes.
    void theWindowDrawsTheRectanglesItPaints()
    {
        auto view = HostView::load(QStringLiteral("GradientHost.qml"), {}, QSize(700, 360));
        QVERIFY(view);
        // Returns whether the named rectangle looks right and fills `why` in either case, so the
        // caller always has a text to report. Each call grabs the window anew and can therefore be
        // polled.
        const auto drawnAsPainted = [&](const char *name, QString *why) {
            const QImage shown = view->grabWindow().convertToFormat(QImage::Format_RGB32);
            auto *rect = qobject_cast<GradientRect *>(named(view->rootObject(), QString::fromLatin1(name)));
            if (!rect) {
                *why = QStringLiteral("%1: missing").arg(QLatin1String(name));
                return false;
            }
            QImage painted(shown.size(), QImage::Format_RGB32);
            painted.fill(Qt::white);
            QPainter painter(&painted);
            qreal opacity = 1;
            // The window applies the opacity and clip of all parents, but paint knows nothing of
            // them, so they are gathered here on the way up. An item at 0.5 within a parent at 0.8
            // ends at 0.4. Clips are intersected, so an inner one cannot widen an outer one.
            for (QQuickItem *item = rect; item; item = item->parentItem()) {
                opacity *= item->opacity();
                if (item != rect && item->clip())
                    painter.setClipRect(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())),
                                        Qt::IntersectClip);
            }
            painter.setOpacity(opacity);
            // The move comes after the clips, which are given in window coordinates. Set after the
            // move, they would be shifted by the rectangle's position.
            painter.translate(rect->mapToScene(QPointF(0, 0)));
            rect->paint(&painter);
            painter.end();
            // The rectangle and a pixel around it; a picture placed at a
            // fractional position blends its edges with the page: away from them only.
            const bool fractional = QByteArray(name) == "fractional";
            const QRect bounds = rect->mapRectToScene(QRectF(0, 0, rect->width(), rect->height())).toAlignedRect();
            // The inset covers the corner and two more pixels: a radius of 12 leaves out 14 on
            // each side, so only the plain inside is compared.
            const int in = int(rect->radius()) + 2;
            // Cutting the area to the picture keeps the margin of one pixel from reaching outside
            // it when the rectangle touches the window's edge.
            const QRect area = (fractional ? bounds.adjusted(in, in, -in, -in) : bounds.adjusted(-1, -1, 1, 1)) & shown.rect();
            const auto [worst, at] = worstDifference(shown, painted, area);
            *why = QStringLiteral("%1: off by %2 at %3, %4").arg(QLatin1String(name)).arg(worst).arg(at.x()).arg(at.y());
            // Something was drawn.
            const QPoint middle = rect->mapToScene(QPointF(rect->width() / 2, rect->height() / 2)).toPoint();
            // Differing from white at the centre is required too, otherwise a rectangle missing
            // from both pictures would pass.
            return worst <= 3 && shown.pixel(middle) != qRgb(255, 255, 255);
        };
        QString why;
        for (const char *name : {"firstCard", "secondCard", "bordered", "fractional", "ownPicture", "clipped"})
            QVERIFY2(drawnAsPainted(name, &why), qPrintable(why));
        auto *own = qobject_cast<GradientRect *>(named(view->rootObject(), QStringLiteral("ownPicture")));
        QVERIFY(own);
        // The look is changed after this rectangle has been drawn and checked once, so a picture
        // kept from that first drawing would show up as a difference.
        own->setFillColors({QStringLiteral("#10c040"), QStringLiteral("#c01040")});
        own->setBorderWidth(5);
        // Polled, because the window may need another frame before it shows the new look; each try
        // grabs and compares afresh.
        QTRY_VERIFY2(drawnAsPainted("ownPicture", &why), qPrintable(why));
        auto *clipped = qobject_cast<GradientRect *>(named(view->rootObject(), QStringLiteral("clipped")));
        QVERIFY(clipped);
        clipped->setStartPoint(QPointF(0.5, 0.5));
        clipped->setEndPoint(QPointF(1.1, 0.5));
        QTRY_VERIFY2(drawnAsPainted("clipped", &why), qPrintable(why));
    }

    // A still rectangle whose look does not change along an axis is drawn
    // from a small picture stretched along it, and looks as the whole
    // picture drawn over it would, at the window's pixel ratio (the tests run
    // again at a ratio of 2); any other keeps the whole picture.
    void aStillRectangleIsStretchedOnlyAlongWhatDoesNotChange_data()
    {
        QTest::addColumn<QRectF>("geometry");
        QTest::addColumn<qreal>("corner");
        QTest::addColumn<QVariantList>("fill");
        QTest::addColumn<int>("fillAxis");
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<QVariantList>("border");
        QTest::addColumn<int>("borderAxis");
        QTest::addColumn<qreal>("borderWidth");
        QTest::addColumn<QString>("stretched"); // "both", "width", "height" or "none"
        const QVariantList flat{QStringLiteral("#3355cc")};
        const QVariantList two{QStringLiteral("#3355cc"), QStringLiteral("#cc5533")};
        const QVariantList three{QStringLiteral("#20a040"), QStringLiteral("#f0e010"), QStringLiteral("#1030c0")};
        const QVariantList line{QStringLiteral("#202020")};
        const QVariantList fading{QStringLiteral("#000000"), QStringLiteral("#ffffff")};
        const QVariantList none;
        const QPointF o(0, 0);
        const QPointF one(1, 1);
        const int d = GradientRect::Diagonal;
        const int v = GradientRect::Vertical;
        const int h = GradientRect::Horizontal;
        const int c = GradientRect::Custom;
        // Keeps the order of the columns above, so a row reads as geometry, corner, fill with its
        // axis and points, border with its axis and width, then the expected stretching.
        const auto row = [&](const char *name, QRectF geometry, qreal corner, const QVariantList &fill, int fillAxis,
                             QPointF start, QPointF end, const QVariantList &border, int borderAxis, qreal width,
                             const char *stretched) {
            QTest::newRow(name) << geometry << corner << fill << fillAxis << start << end << border << borderAxis
                                << width << QString::fromLatin1(stretched);
        };
        // With a single colour the axis has no effect, so a flat fill marked diagonal can still be
        // stretched both ways.
        row("flat card", {20, 20, 300, 120}, 22, flat, d, o, one, none, d, 0, "both");
        row("flat, bordered", {20, 20, 260, 160}, 30, flat, d, o, one, line, d, 3, "both");
        // Here the border of 9 and not the corner of 4 decides how much of each edge must be kept,
        // which is why the size limit in the test takes the larger of the two.
        row("border wider than its corners", {20, 20, 200, 100}, 4, flat, d, o, one, line, d, 9, "both");
        row("square corners", {20, 20, 240, 90}, 0, flat, d, o, one, line, d, 1, "both");
        row("fractional size", {20, 20, 401.5, 90.75}, 12, flat, d, o, one, line, d, 1.5, "both");
        // The fraction in the position puts the edges inside pixels, 20.4 to 321.9 across at a
        // ratio of 1, so this row is compared away from its edges.
        row("fractional place", {20.4, 30.3, 301.5, 120}, 14, two, v, o, one, line, d, 1, "width");
        row("vertical fill", {20, 20, 300, 120}, 22, two, v, o, one, none, d, 0, "width");
        row("top to the middle", {20, 20, 300, 120}, 22, three, GradientRect::TopToCenter, o, one, line, d, 2, "width");
        // The border counts as much as the fill: it fades downwards, so only the width can be
        // stretched although the fill is flat.
        row("fading border", {20, 20, 300, 120}, 22, flat, d, o, one, fading, v, 2, "width");
        row("horizontal fill", {20, 20, 300, 120}, 22, two, h, o, one, none, d, 0, "height");
        row("tall horizontal fill", {20, 20, 120, 340}, 18, three, h, o, one, line, d, 1, "height");
        // Both points share x = 0.3, so the colour changes only downwards and the case equals a
        // vertical fill. In the next row the shared y = 0.5 makes it a horizontal one.
        row("custom, down", {20, 20, 300, 120}, 16, two, c, QPointF(0.3, 0), QPointF(0.3, 1), none, d, 0, "width");
        row("custom, across", {20, 20, 300, 120}, 16, two, c, QPointF(0, 0.5), QPointF(0.8, 0.5), none, d, 0, "height");
        // Two corners of 12 use up the whole height of 24, so there is no straight part to shorten
        // that way and only the width is stretched.
        row("pill", {20, 20, 200, 24}, 12, flat, d, o, one, none, d, 0, "width");
        row("diagonal fill", {20, 20, 300, 120}, 22, two, d, o, one, none, d, 0, "none");
        row("diagonal border", {20, 20, 300, 120}, 22, flat, d, o, one, fading, d, 2, "none");
        // The fill needs the full height and the border the full width. Each alone could be
        // stretched one way, together they leave none.
        row("border across, fill down", {20, 20, 300, 120}, 22, two, v, o, one, fading, h, 2, "none");
        row("custom slant", {20, 20, 300, 120}, 16, two, c, QPointF(0.2, 0), QPointF(0.9, 1), none, d, 0, "none");
        // Start and end coincide, so the gradient has no direction along which it could be called
        // unchanging, and the whole picture is kept.
        row("custom, a point", {20, 20, 300, 120}, 16, two, c, QPointF(0.5, 0.5), QPointF(0.5, 0.5), none, d, 0, "none");
        row("custom border", {20, 20, 300, 120}, 16, flat, d, o, one, fading, c, 2, "none");
        // Two corners of 16 take 32 of the 30 available, so not even a flat fill leaves anything
        // to stretch.
        row("smaller than its corners", {20, 20, 30, 30}, 16, flat, d, o, one, line, d, 1, "none");
    }
    void aStillRectangleIsStretchedOnlyAlongWhatDoesNotChange()
    {
        QFETCH(QRectF, geometry);
        QFETCH(qreal, corner);
        QFETCH(QVariantList, fill);
        QFETCH(int, fillAxis);
        QFETCH(QPointF, start);
        QFETCH(QPointF, end);
        QFETCH(QVariantList, border);
        QFETCH(int, borderAxis);
        QFETCH(qreal, borderWidth);
        QFETCH(QString, stretched);
        auto view = HostView::load(QStringLiteral("StretchHost.qml"),
                                   {{QStringLiteral("cardX"), geometry.x()},
                                    {QStringLiteral("cardY"), geometry.y()},
                                    {QStringLiteral("cardWidth"), geometry.width()},
                                    {QStringLiteral("cardHeight"), geometry.height()},
                                    {QStringLiteral("corner"), corner},
                                    {QStringLiteral("fill"), fill},
                                    {QStringLiteral("fillAxis"), fillAxis},
                                    {QStringLiteral("startPoint"), start},
                                    {QStringLiteral("endPoint"), end},
                                    {QStringLiteral("border"), border},
                                    {QStringLiteral("borderAxis"), borderAxis},
                                    {QStringLiteral("borderWidth"), borderWidth}},
                                   QSize(520, 420));
        QVERIFY(view);
        auto *card = qobject_cast<GradientRect *>(named(view->rootObject(), QStringLiteral("card")));
        QVERIFY(card);
        // The stretching is tested for rectangles that share their picture; one with a picture of
        // its own would make the sizes compared below meaningless.
        QVERIFY(card->sharesPicture());
        // The window as the whole picture drawn over the rectangle shows it.
        const auto drawnWhole = [&](QSize shownPixels, qreal ratio) {
            // Rounded up to whole device pixels: a width of 401.5 takes 402 pixels at a ratio of 1
            // and exactly 803 at a ratio of 2.
            const QSize pixels(int(std::ceil(card->width() * ratio)), int(std::ceil(card->height() * ratio)));
            QImage whole(pixels, QImage::Format_ARGB32_Premultiplied);
            whole.setDevicePixelRatio(ratio);
            whole.fill(Qt::transparent);
            QPainter painter(&whole);
            card->paint(&painter);
            painter.end();
            // The ratio was set so that paint could work in the item's units. It goes back to 1
            // because the painter below is scaled by the ratio itself and reads the picture in
            // plain pixels.
            whole.setDevicePixelRatio(1);
            QImage page(shownPixels, QImage::Format_RGB32);
            page.fill(Qt::white);
            painter.begin(&page);
            painter.scale(ratio, ratio);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, card->smooth());
            // The picture is laid over the card's exact size, not the rounded one, as the window
            // does. The position is relative to the card's parent, so this holds while the parent
            // lies at the window's origin.
            painter.drawImage(QRectF(card->position(), card->size()), whole, QRectF(whole.rect()));
            painter.end();
            return page;
        };
        const auto check = [&](bool atFirstSize, QString *why) {
            // The grab comes first because it draws a frame; the size of the picture held is read
            // afterwards and so belongs to what was just shown.
            const QImage shown = view->grabWindow().convertToFormat(QImage::Format_RGB32);
            const qreal ratio = view->effectiveDevicePixelRatio();
            const QImage whole = drawnWhole(shown.size(), ratio);
            // A picture whose edge falls within a pixel may take or leave
            // that pixel, whole or in parts: away from there only.
            const QRectF edges(card->position() * ratio, card->size() * ratio);
            const QRect bounds = edges.toAlignedRect();
            // When all edges fall on whole pixels, the area is widened by 2 so that paint spilling
            // outside is caught too. Otherwise it is narrowed by 1: at a ratio of 2, the card
            // 90.75 high ends at a half pixel, since 181.5 is not whole.
            const QRect area = QRectF(bounds) == edges ? bounds.adjusted(-2, -2, 2, 2) & shown.rect()
                                                       : bounds.adjusted(1, 1, -1, -1);
            const auto [worst, at] = worstDifference(shown, whole, area);
            const QSize pixels(int(std::ceil(card->width() * ratio)), int(std::ceil(card->height() * ratio)));
            const QSize held = card->picturePixels();
            // A picture held with fewer pixels than the card covers must have been stretched in
            // that direction. The names built from this are those of the table's last column.
            const bool acrossWidth = held.width() < pixels.width();
            const bool acrossHeight = held.height() < pixels.height();
            const QString way = acrossWidth && acrossHeight ? QStringLiteral("both")
                : acrossWidth                               ? QStringLiteral("width")
                : acrossHeight                              ? QStringLiteral("height")
                                                            : QStringLiteral("none");
            *why = QStringLiteral("%1 × %2, ratio %3: off by %4 at %5, %6; picture %7 × %8 of %9 × %10, stretched %11")
                       .arg(card->width()).arg(card->height()).arg(ratio).arg(worst).arg(at.x()).arg(at.y())
                       .arg(held.width()).arg(held.height()).arg(pixels.width()).arg(pixels.height()).arg(way);
            // A stretched picture keeps little more than its corners.
            const int limit = int(std::ceil((std::max(corner, borderWidth) * 2 + 8) * ratio));
            const bool small = (!acrossWidth || held.width() <= limit) && (!acrossHeight || held.height() <= limit);
            // Something was drawn.
            const QPoint middle = (card->mapToScene(QPointF(card->width() / 2, card->height() / 2)) * ratio).toPoint();
            // The way of stretching is required only at the first size, since growing can change
            // it: the 30 × 30 card becomes 67 × 53, where two corners of 16 do leave a straight
            // middle. The look and the size limit must hold at any size.
            return worst <= 2 && (way == stretched || !atFirstSize) && small && !held.isEmpty()
                && shown.pixel(middle) != qRgb(255, 255, 255);
        };
        QString why;
        QVERIFY2(check(true, &why), qPrintable(why));
        // Resized, it draws what it has become, and again at its first size.
        const QSizeF first = card->size();
        card->setSize(first + QSizeF(37, 23));
        QTRY_VERIFY2(check(false, &why), qPrintable(why));
        // Going back to the first size must also bring back the expected stretching, so a picture
        // left from the larger size does not pass.
        card->setSize(first);
        QTRY_VERIFY2(check(true, &why), qPrintable(why));
    }

    // A card's ring keeps no picture while the card is not highlighted, and
    // is drawn as soon as it is.
    void aHiddenRingHoldsNoPicture()
    {
        auto view = UiTest::load(QStringLiteral("components/qml/SpotlightHighlightBorder.qml"),
                                 {{QStringLiteral("recordID"), QStringLiteral("ab-12")},
                                  {QStringLiteral("highlightedID"), QString()},
                                  {QStringLiteral("cornerRadius"), 22}},
                                 QSize(400, 140));
        QVERIFY(view);
        auto *ring = qobject_cast<GradientRect *>(view->rootObject());
        QVERIFY(ring);
        ring->setSize(QSizeF(400, 140));
        const auto ringShown = [&] {
            const QImage shown = view->grabWindow();
            // The point lies on the left edge, halfway down the 140 high ring at a ratio of 1.
            // White has a red of 255 and fails the second half of the test below, so a bare page
            // does not count as a ring.
            const QColor edge = shown.pixelColor(1, 70);
            return edge.blue() > 200 && edge.red() < 150;
        };
        QVERIFY(!ringShown());
        // The check above has already drawn a frame, so the empty size means that the hidden ring
        // made no picture even when the window was rendered.
        QVERIFY(ring->picturePixels().isEmpty());
        // The two identifiers differ in case only, and the ring must treat them as the same.
        ring->setProperty("highlightedID", QStringLiteral("AB-12"));
        QTRY_VERIFY(ringShown());
        QVERIFY(!ring->picturePixels().isEmpty());
        ring->setProperty("highlightedID", QString());
        // Once the ring is hidden, ringShown draws one more frame before the picture's size is
        // read, so the last check sees the state after a frame without the ring.
        QTRY_VERIFY(!ring->isVisible());
        QVERIFY(!ringShown());
        QVERIFY(ring->picturePixels().isEmpty());
    }

    // A shimmer keeps no band while it does not sweep, and shows one while it does.
    void aShimmerHoldsItsBandOnlyWhileItSweeps()
    {
        auto view = UiTest::load(QStringLiteral("components/qml/Shimmer.qml"), {}, QSize(300, 100));
        QVERIFY(view);
        QQuickItem *shimmer = view->rootObject();
        // Nothing is passed for isActive, so this also shows that a shimmer is at rest unless told
        // otherwise. The band is counted as an object: it must not exist, which is stricter than
        // being invisible.
        QCOMPARE(shimmer->findChildren<GradientRect *>().size(), 0);
        shimmer->setProperty("isActive", true);
        QTRY_COMPARE(shimmer->findChildren<GradientRect *>().size(), 1);
        shimmer->setProperty("isActive", false);
        // Polled, because an object may be destroyed only when the event loop next runs.
        QTRY_COMPARE(shimmer->findChildren<GradientRect *>().size(), 0);
    }

    void highlightedTitleKeepsItsBlanks()
    {
        // A search that finds nothing in the title draws it exactly as without
        // a search: same width, same lines.
        const QString title = QStringLiteral("  Site   web\nrefonte ");
        auto view = UiTest::load(QStringLiteral("components/qml/HighlightedText.qml"),
                                 {{QStringLiteral("title"), title}, {QStringLiteral("query"), QString()}},
                                 QSize(400, 80));
        QVERIFY(view);
        QQuickItem *text = view->rootObject();
        // Width and lines are measured with an empty query first and serve as the reference. The
        // explicit count of 2 lines makes sure the line break already works there, so the two
        // states cannot agree by both losing it.
        const qreal plainWidth = text->implicitWidth();
        const int plainLines = text->property("lineCount").toInt();
        QCOMPARE(plainLines, 2);
        text->setProperty("query", QStringLiteral("absent"));
        QCOMPARE(text->property("textFormat").toInt(), 4); // StyledText
        QCOMPARE(text->implicitWidth(), plainWidth);
        QCOMPARE(text->property("lineCount").toInt(), plainLines);
    }
};

// Provides main and runs the slots above. The .moc file has to be included after it because the
// class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TestComponents)
#include "tst_components.moc"
