/*
 * Drives the page header's filter controls in a window loaded from ChromeHost.qml and checks the
 * outcome in the ListsState behind the view, not in the picture. Each test builds its own
 * NavigationFixture, picks the menu entry and the starting filters, and only then loads the
 * window, so the QML starts from a known state. Controls are found by object name and clicked
 * through a helper that renders first. What follows a click is mostly polled with the QTRY macros,
 * since bindings and delegates settle through the event loop.
 */
#include "navigation/navigation_fixture.h"

#include "lists/lists_state.h"
#include "lists/record_list_model.h"
#include "support/ui_test.h"

#include <QtTest>
#include "support/source_paths.h"

// The filter dropdowns and chips of the page header on a real main view:
// a list is narrowed through a dropdown and given back by the reset chip.
namespace {

// An item counts only if it and each of its ancestors are visible, so a control inside a hidden
// panel is left out. The pointers are not owned and die with their QML items, so use the result
// before the event loop runs again.
QList<QQuickItem *> visibleNamed(QQuickItem *root, const QString &objectName)
{
    QList<QQuickItem *> found;
    for (QQuickItem *item : UiTest::allItems(root)) {
        bool shown = item->objectName() == objectName;
        for (QQuickItem *i = item; i && shown; i = i->parentItem())
            shown = i->isVisible();
        if (shown)
            found << item;
    }
    return found;
}

// QVERIFY returns from this helper only: with a null item the failure is recorded and no click is
// sent, but the calling test carries on.
void click(QQuickView *view, QQuickItem *item)
{
    QVERIFY(item);
    view->grabWindow(); // lays out what changed
    UiTest::click(view, item);
}

} // namespace

class TestHeaderFilters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    void documentsThroughStatusDropdownAndResetChip()
    {
        NavigationFixture fixture;
        AppDataStore *store = fixture.store;
        // Two statuses are needed: at(1) is the one to be picked, at(0) goes to the other
        // invoices.
        QVERIFY(store->invoiceStatuses().size() >= 2);
        const TagItem kept = store->invoiceStatuses().at(1);
        store->editDocuments([&](QList<CommercialDocumentItem> &documents) {
            // Only i = 0 gets the kept status, so the visible count has to go 3, then 1 once the
            // status is picked, then back to 3 after the reset.
            for (int i = 0; i < 3; ++i) {
                CommercialDocumentItem document;
                document.id = QUuid::createUuid();
                document.kind = CommercialDocumentKind::invoice;
                document.number = QStringLiteral("F-2026-00%1").arg(i + 1);
                document.issueDate = QDateTime::currentDateTimeUtc();
                document.statusID = i == 0 ? kept.id : store->invoiceStatuses().at(0).id;
                documents.append(document);
            }
        });
        ListsState *lists = fixture.view->lists();
        fixture.view->setSelectedMenuKey(QStringLiteral("documents"));
        // Statuses narrow the list of one kind.
        lists->setSelectedDocumentKindFilter(QStringLiteral("Facture"));
        // The count is compared at once on the next line, without polling, so the lists are
        // refreshed by hand first.
        lists->refresh();
        QCOMPARE(lists->filteredDocuments()->count(), 3);

        // The window gets the fixture's view as a raw pointer. It is declared after the fixture
        // and so is destroyed before it.
        auto view = UiTest::load(SourcePaths::source("/tests/navigation/qml/ChromeHost.qml"),
                                 {{QStringLiteral("contentView"), QVariant::fromValue(fixture.view.get())}},
                                 QSize(1280, 920));
        QVERIFY(view);
        QQuickItem *dropdown = UiTest::find(view.get(), QStringLiteral("documentStatusDropdown"));
        QVERIFY(dropdown && dropdown->isVisible());
        // The kind filter set above does not bring up the reset chip by itself; a status has to be
        // chosen first.
        QVERIFY(visibleNamed(view->contentItem(), QStringLiteral("clearAllFiltersButton")).isEmpty());
        click(view.get(), dropdown);
        QTRY_VERIFY(dropdown->property("isOpen").toBool());
        QQuickItem *row = nullptr;
        // The lookup runs again at each poll, as the rows may come later than isOpen. The
        // assignment inside the macro keeps the row that was found for the click below.
        QTRY_VERIFY((row = [&]() -> QQuickItem * {
            for (QQuickItem *r : visibleNamed(view->contentItem(), QStringLiteral("dropdownRow"))) {
                if (r->property("text").toString() == kept.name)
                    return r;
            }
            return nullptr;
        }()));
        click(view.get(), row);
        QTRY_COMPARE(lists->filteredDocuments()->count(), 1);
        QCOMPARE(lists->selectedDocumentStatusFilterID().size(), 1);
        // The panel is closed before going on, so that it cannot take the click meant for the
        // chip.
        QTest::keyClick(view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!dropdown->property("isOpen").toBool());

        // The reset chip clears the status and gives the whole list back.
        QList<QQuickItem *> chips;
        QTRY_COMPARE((chips = visibleNamed(view->contentItem(), QStringLiteral("clearAllFiltersButton"))).size(), 1);
        click(view.get(), chips.first());
        QTRY_COMPARE(lists->filteredDocuments()->count(), 3);
        QVERIFY(lists->selectedDocumentStatusFilterID().isEmpty());
        QTRY_VERIFY(visibleNamed(view->contentItem(), QStringLiteral("clearAllFiltersButton")).isEmpty());
    }

    void stockLevelChips()
    {
        NavigationFixture fixture;
        fixture.view->setSelectedMenuKey(QStringLiteral("stock"));
        fixture.view->lists()->setStockLevelFilterRaw(QString());
        auto view = UiTest::load(SourcePaths::source("/tests/navigation/qml/ChromeHost.qml"),
                                 {{QStringLiteral("contentView"), QVariant::fromValue(fixture.view.get())}},
                                 QSize(1280, 920));
        QVERIFY(view);
        // The chips are made again with each count or choice: find them anew.
        const auto chip = [&](int index) -> QQuickItem * {
            const QList<QQuickItem *> chips = visibleNamed(view->contentItem(), QStringLiteral("stockLevelChip"));
            return chips.size() == 4 ? chips.at(index) : nullptr;
        };
        QTRY_VERIFY(chip(3));
        QStringList titles;
        for (int i = 0; i < 4; ++i)
            titles << chip(i)->property("text").toString();
        QCOMPARE(titles, (QStringList{"Tous", "En stock", "Presque épuisé", "En rupture"}));
        click(view.get(), chip(3));
        QTRY_COMPARE(fixture.view->lists()->stockLevelFilterRaw(), QStringLiteral("En rupture"));
        // A second click keeps the level: chips never toggle off.
        QTRY_VERIFY(chip(3));
        click(view.get(), chip(3));
        // The level already has the expected value, so a polling check would pass before the click
        // had any effect. The fixed wait gives a wrong toggle the time to show.
        QTest::qWait(50);
        QCOMPARE(fixture.view->lists()->stockLevelFilterRaw(), QStringLiteral("En rupture"));
        QTRY_VERIFY(chip(2));
        click(view.get(), chip(2));
        // The stored value is not the chip's title here: the chip reads "Presque épuisé", the
        // filter holds "Presque épuisé(s)".
        QTRY_COMPARE(fixture.view->lists()->stockLevelFilterRaw(), QStringLiteral("Presque épuisé(s)"));
        // Only "Tous" clears it.
        QTRY_VERIFY(chip(0));
        click(view.get(), chip(0));
        QTRY_COMPARE(fixture.view->lists()->stockLevelFilterRaw(), QString());
        // Reachable by the keyboard.
        QTRY_VERIFY(chip(1));
        chip(1)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(view.get(), Qt::Key_Space);
        QTRY_COMPARE(fixture.view->lists()->stockLevelFilterRaw(), QStringLiteral("En stock"));
    }
};

QTEST_MAIN(TestHeaderFilters)
#include "tst_header_filters.moc"
