// A page made over several frames while the window changes size and the
// search narrows its list: the list makes its rows once the page is whole,
// so that no row is torn down half made as the rows change or the list
// settles to its size (« Cannot create delegate », « destroyed during
// incubation »). The window's engine makes what QML makes asynchronously
// one object at a time, the window drawing a frame between two, so that the
// page is caught at every point of its making.

#include "accounting/accounting_state.h"
#include "lists/lists_state.h"
#include "mainwindow/content_view.h"
#include "sample/sample_session.h"
#include "support/journey.h"
#include "support/main_window_fixture.h"

#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

#include <atomic>

namespace {

// Makes nothing by itself: the test makes one object at each step().
class SteppedMaking : public QQmlIncubationController
{
public:
    void step()
    {
        std::atomic<bool> keepOn = false;
        incubateWhile(&keepOn);
    }
};

QQuickItem *named(QQuickItem *root, const QString &name)
{
    for (QQuickItem *item : UiTest::allItems(root)) {
        if (item->objectName() == name)
            return item;
    }
    return nullptr;
}

// The rows a list has made: the items in its content item.
qsizetype rowsOf(QQuickItem *list)
{
    QQuickItem *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
    return content ? content->childItems().size() : 0;
}

} // namespace

class TestPageMaking : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    void rowsWaitForTheWholePage_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("search");
        // The accounting page's tab, made by a loader of its own in the page.
        QTest::addColumn<QString>("tab");
        QTest::newRow("documents") << "documents" << "documentsList" << "FA" << "";
        QTest::newRow("services") << "services" << "serviceList" << "a" << "";
        QTest::newRow("clients") << "clients" << "clientList" << "a" << "";
        QTest::newRow("stock") << "stock" << "stockList" << "a" << "";
        QTest::newRow("projects") << "projects" << "projectsList" << "a" << "";
        QTest::newRow("purchases") << "accounting" << "purchaseHistoryList" << "a" << "purchases";
        QTest::newRow("receipts book") << "accounting" << "receiptsBookList" << "a" << "recipeBook";
        QTest::newRow("declarations") << "accounting" << "declarationsList" << "a" << "urssaf";
        QTest::newRow("subscriptions") << "accounting" << "subscriptionsList" << "a" << "recurring";
    }
    void rowsWaitForTheWholePage()
    {
        QFETCH(QString, key);
        QFETCH(QString, listName);
        QFETCH(QString, search);
        QFETCH(QString, tab);
        MainWindowFixture w;
        QVERIFY(w.open(SampleSession::generate(QDate::currentDate()), QSize(1400, 1000)));
        QVERIFY(UiTest::waitForPagesMade(w.window.get(), 5000));
        QVERIFY(UiTest::waitForIncubation(w.window.get()));
        if (!tab.isEmpty()) {
            auto *accounting = qobject_cast<AccountingState *>(w.view->section(QStringLiteral("accounting")));
            QVERIFY(accounting);
            accounting->selectAccountingTab(tab);
        }

        QQmlEngine *engine = w.window->engine();
        QQmlIncubationController *usual = engine->incubationController();
        SteppedMaking stepped;
        engine->setIncubationController(&stepped);
        Journey::WarningCollector warnings;
        w.view->setSelectedMenuKey(key);
        QVERIFY(QTest::qWaitFor([&] { return stepped.incubatingObjectCount() > 0; }, 2000));

        // The rows the list being made holds: none until the page is whole.
        const auto rowsWhileMade = [&] {
            QQuickItem *next = named(w.window->contentItem(), QStringLiteral("nextpageLoader"));
            return next ? rowsOf(named(next, listName)) : 0;
        };
        int steps = 0;
        for (; stepped.incubatingObjectCount() > 0 && steps < 20000; ++steps) {
            // Halfway, as the user would: the window narrowed, a search typed.
            if (steps == 300) {
                w.window->setWidth(1100);
                w.view->lists()->setSearchText(search);
            }
            stepped.step();
            QCoreApplication::processEvents();
            QCOMPARE(rowsWhileMade(), 0);
            // What the window does before its next frame: arrange itself once.
            if (QQuickTest::qIsPolishScheduled(w.window.get())) {
                QSignalSpy framed(w.window.get(), &QQuickWindow::frameSwapped);
                w.window->update();
                QVERIFY(framed.wait(2000));
            }
            QCOMPARE(rowsWhileMade(), 0);
        }
        engine->setIncubationController(usual);
        QVERIFY2(steps > 300, qPrintable(QStringLiteral("made in %1 steps").arg(steps)));

        // Once whole, the page shows its list's rows, none made half.
        QVERIFY(UiTest::waitForPagesMade(w.window.get(), 5000));
        QQuickItem *shown = named(w.window->contentItem(), QStringLiteral("pageLoader"));
        QVERIFY(shown);
        QQuickItem *list = named(shown, listName);
        QVERIFY(list);
        QTRY_VERIFY(rowsOf(list) > 0);
        QVERIFY(UiTest::waitForIncubation(w.window.get()));
        QCOMPARE(warnings.broken(), QStringList());
    }
};

QTEST_MAIN(TestPageMaking)
#include "tst_page_making.moc"
