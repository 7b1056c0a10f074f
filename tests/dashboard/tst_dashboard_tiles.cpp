// The dashboard in the whole window, after pages picked fast in the sidebar
// and after a switch to another session and back: each module card shows its
// own tiles, in their places, none over another, with the figures of the
// session shown; the finance card shows the period of the session entered.

#include "appcore/notifier.h"
#include "appcore/recent_files_store.h"
#include "components/action_feedback.h"
#include "components/components_state.h"
#include "dashboard/dashboard_state.h"
#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "store/app_data_store.h"
#include "support/ui_test.h"

#include "journeys/sample_window.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QtTest>

// Drives the window with mouse clicks and typed text, then compares what the dashboard draws with
// what the session's model holds. checkTiles is the shared check: it takes the expected cards from
// DashboardState and measures the shown items against them, after fast page changes in one test
// and after session switches in another. The switching tests first call openAnExportedCopy, which
// leaves the original in the recent list, and later switchToTheRecentSession, which relies on that
// entry; both finish through unlock. The period test follows the same path but compares the three
// labels read by periodShown. Helpers that return a bool or a path report failure to the caller,
// which must check it.
class TestDashboardTiles : public SampleWindowTest
{
    Q_OBJECT

    std::unique_ptr<Journey::WarningCollector> m_warnings;

    QRectF sceneRect(const QQuickItem *item) const
    {
        // Scene coordinates let items with different parents, such as a tile and a card's title,
        // be compared directly.
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }

    // Where every item of that name pattern stands, shown or not.
    static QString placesOf(const QString &pattern, QQuickItem *root)
    {
        // The pattern may match anywhere in a name, so callers anchor it: "^dashboardTile$" leaves
        // out dashboardTileTitle, while "^dashboardModuleCard_" takes the cards of every key.
        const QRegularExpression names(pattern);
        QStringList places;
        for (QQuickItem *item : UiTest::allItems(root)) {
            if (names.match(item->objectName()).hasMatch())
                places << UiTest::detail::placeOf(item);
        }
        return places.join(QStringLiteral("; "));
    }

    // Clicks a sidebar card at once, without waiting for its page.
    bool pick(const QString &key)
    {
        QQuickItem *card = nullptr;
        // Runs again at each poll until a card is found. The dashboard's card has an object name
        // of its own and is looked up by it, not by its key.
        const auto find = [&] {
            for (QQuickItem *item : m_walk->allShown(QStringLiteral("sidebarMenuCard"))) {
                if (item->property("key").toString() == key)
                    card = item;
            }
            if (key == QLatin1String("dashboard"))
                card = m_walk->shown(QStringLiteral("dashboardCard"));
            return card != nullptr;
        };
        if (!QTest::qWaitFor(find, Journey::patience))
            return false;
        // The click goes to a point of the window, not to the item, so whatever lies on top there
        // would receive it. The centre is therefore tested first, and a covered card is reported
        // by name instead of the click landing elsewhere unnoticed.
        const QPointF centre = card->mapToScene(QPointF(card->width() / 2, card->height() / 2));
        QQuickItem *hit = nullptr;
        if (!UiTest::detail::reaches(m_window.get(), centre, card, &hit)) {
            qWarning("the sidebar's card %s is covered by %s", qPrintable(key), qPrintable(UiTest::detail::describe(hit)));
            return false;
        }
        // True means only that the click was sent. The page may still be loading, which is what
        // the fast picks need; a caller that wants the page must wait for it.
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        return true;
    }

    // What every module card shows: its tiles, each with its title and count.
    void checkTiles(const QString &when)
    {
        QVERIFY(UiTest::waitForPagesMade(m_window.get(), Journey::patience));
        // What stays on screen once the page is made, not what passes.
        QTest::qWait(300);
        // Qt Quick settles pending layout in the polish step, so positions read while one is
        // scheduled could be out of date.
        QTRY_VERIFY(!QQuickTest::qIsPolishScheduled(m_window.get()));
        auto *dashboard = qobject_cast<DashboardState *>(m_view->section(QStringLiteral("dashboard")));
        QVERIFY(dashboard);
        QQuickItem *page = m_walk->waitShown(QStringLiteral("dashboardPage"));
        QVERIFY(page);
        // Taken from the whole page, apart from the lists per card, so that the total at the end
        // also reveals a tile standing outside every expected card.
        QList<QQuickItem *> allTiles = m_walk->allShown(QStringLiteral("dashboardTile"), page);
        int expectedTiles = 0;
        for (const QVariant &column : dashboard->moduleColumns()) {
            for (const QVariant &value : column.value<DashboardColumnValue>().cards) {
                const auto card = value.value<DashboardModuleCardValue>();
                expectedTiles += int(card.tiles.size());
                // The card's key completes the object name: "clients" gives
                // dashboardModuleCard_clients.
                QQuickItem *cardItem = m_walk->shown(QStringLiteral("dashboardModuleCard_") + card.key, page);
                QVERIFY2(cardItem, qPrintable(QStringLiteral("%1: no card %2 is shown; the cards: %3")
                                                  .arg(when, card.key, placesOf(QStringLiteral("^dashboardModuleCard_"), page))));
                const QRectF cardRect = sceneRect(cardItem);
                QList<QQuickItem *> tiles = m_walk->allShown(QStringLiteral("dashboardTile"), cardItem);
                // The counts must agree before the loop below, which uses one index for both the
                // shown tiles and the model's tiles.
                QVERIFY2(tiles.size() == card.tiles.size(),
                         qPrintable(QStringLiteral("%1: the card %2 shows %3 tiles of %4: %5")
                                        .arg(when, card.key).arg(tiles.size()).arg(card.tiles.size())
                                        .arg(placesOf(QStringLiteral("^dashboardTile$"), cardItem))));
                // The documents card has rows of two, the others rows of three. With three per
                // row, tile 4 (4 % 3 = 1) is compared with tile 3 on its left, and tile 3 (3 % 3 =
                // 0) with tile 0 above it.
                const int perRow = card.key == QLatin1String("documents") ? 2 : 3;
                for (int i = 0; i < tiles.size(); ++i) {
                    const auto tile = card.tiles.at(i).value<DashboardTileValue>();
                    const QString what = QStringLiteral("%1: %2 « %3 »").arg(when, card.key, tile.title);
                    QQuickItem *item = tiles.at(i);
                    const QRectF rect = sceneRect(item);
                    QCOMPARE(m_walk->shownText(QStringLiteral("dashboardTileTitle"), item), tile.title);
                    QCOMPARE(m_walk->shownText(QStringLiteral("dashboardTileCount"), item), QString::number(tile.count));
                    QVERIFY2(cardRect.contains(rect), qPrintable(what + QStringLiteral(" lies outside its card")));
                    // Reading order: rows of `perRow`, left to right.
                    if (i % perRow != 0) {
                        const QRectF left = sceneRect(tiles.at(i - 1));
                        // Tops may differ by less than half a pixel, but the horizontal test is
                        // strict: tiles that merely touch fail, so a gap is required.
                        QVERIFY2(qAbs(left.top() - rect.top()) < 0.5 && left.right() < rect.left(),
                                 qPrintable(what + QStringLiteral(" is not right of the tile before it")));
                    } else if (i > 0) {
                        QVERIFY2(sceneRect(tiles.at(i - perRow)).bottom() < rect.top(),
                                 qPrintable(what + QStringLiteral(" is not below the row before it")));
                    }
                    // Below the card's title, within its padding.
                    QQuickItem *title = m_walk->shown(QStringLiteral("dashboardModuleTitle"), cardItem);
                    QVERIFY(title);
                    // Stricter than lying inside the card: if the card's bottom edge is at 400,
                    // the tile may reach down to 376.5 at most.
                    QVERIFY2(rect.top() > sceneRect(title).bottom() && rect.bottom() <= cardRect.bottom() - 23.5,
                             qPrintable(what + QStringLiteral(" stretches over its card: ") + UiTest::detail::placeOf(item)));
                }
            }
        }
        // No tile of any card over another, and none left over.
        QCOMPARE(allTiles.size(), expectedTiles);
        // Starting j at i + 1 compares each pair once, including tiles of different cards.
        // QRectF::intersects does not count rectangles that only share an edge.
        for (int i = 0; i < allTiles.size(); ++i) {
            for (int j = i + 1; j < allTiles.size(); ++j) {
                QVERIFY2(!sceneRect(allTiles.at(i)).intersects(sceneRect(allTiles.at(j))),
                         qPrintable(QStringLiteral("%1: two tiles overlap: %2 and %3")
                                        .arg(when, UiTest::detail::placeOf(allTiles.at(i)),
                                             UiTest::detail::placeOf(allTiles.at(j)))));
            }
        }
    }

    // The lock page of the session chosen: its code typed, « Valider ».
    bool unlock(const QString &code)
    {
        QQuickItem *input = m_walk->inputOf(m_walk->waitShown(QStringLiteral("lockCodeField")));
        // type() is given no target, so the field must hold the focus before the code is typed.
        if (!input || !QTest::qWaitFor([input] { return input->hasActiveFocus(); }, Journey::patience))
            return false;
        QQuickItem *pages = m_walk->shown(QStringLiteral("launchPages"));
        // An unknown property reads as an invalid variant, whose toBool() is false. If "busy" is
        // renamed in the launch pages, this wait ends at once, so the name has to be changed here
        // too.
        if (!pages || !QTest::qWaitFor([pages] { return !pages->property("busy").toBool(); }, Journey::patience))
            return false;
        m_walk->type(code);
        if (!m_walk->click(QStringLiteral("lockValidateButton")))
            return false;
        // Both conditions are needed: the session can be connected while the launch overlay still
        // covers the window that the next steps click in.
        return QTest::qWaitFor([this] { return m_view->sessionIsConnected() && !m_view->showLaunchOverlay(); },
                               Journey::patience);
    }

    // « Exporter la base de données » to a folder of its own, then that copy
    // opened with « Changer » and unlocked. Returns the copy's path, empty when
    // a step failed.
    QString openAnExportedCopy()
    {
        AppDataStore *store = m_view->store();
        const QString original = store->defaultCDBFileURL().toLocalFile();
        // The list is emptied and given the original alone, because switchToTheRecentSession
        // clicks a recent row without reading which session it names.
        RecentFilesStore::shared().clear();
        RecentFilesStore::shared().add(QUrl::fromLocalFile(original), std::nullopt, store->sessionName(), std::nullopt);
        // The copy keeps the original's file name and differs only by its folder, so the tests
        // tell the two sessions apart by full path.
        const QString copy = m_sample.sandbox->userPath(QStringLiteral("Copies/") + QFileInfo(original).fileName());
        // Queued before the notification is posted, so that the answer is ready when the export
        // asks for a destination.
        m_sample.panels->answers.enqueue(QUrl::fromLocalFile(copy));
        Notifier::shared().post(Notifier::velbraShortcutExportCDB());
        // The file can exist before the export has reported its end, so the success message is
        // awaited as well, then dismissed and seen gone before the next step clicks anything.
        if (!QTest::qWaitFor([&] { return QFileInfo(copy).isFile(); }, Journey::patience)
            || !QTest::qWaitFor([this] { return m_view->components()->appFeedback().title == QStringLiteral("Export réussi"); },
                                Journey::patience)
            || !m_walk->clickText(QStringLiteral("OK"))
            || !QTest::qWaitFor([this] { return !m_view->components()->appFeedback().isPresent(); }, Journey::patience))
            return QString();
        // The same path is queued a second time, now as the answer for opening a file.
        m_sample.panels->answers.enqueue(QUrl::fromLocalFile(copy));
        Notifier::shared().post(Notifier::velbraShortcutOpenCDB());
        // Waiting for the disconnection first shows that the old session was left; otherwise the
        // connected state awaited in unlock could still be the old one's. The copy opens with the
        // same code as the original.
        if (!m_walk->clickText(QStringLiteral("Changer"))
            || !QTest::qWaitFor([this] { return !m_view->sessionIsConnected(); }, Journey::patience)
            || !unlock(QStringLiteral("1234")))
            return QString();
        return copy;
    }

    // The session switcher of the header, the recent session chosen (the
    // original), « Changer », then unlocked.
    bool switchToTheRecentSession()
    {
        if (!m_walk->click(QStringLiteral("sessionSwitchButton")))
            return false;
        QQuickItem *row = nullptr;
        // The predicate also stores the row it finds, which is then the very item clicked.
        if (!QTest::qWaitFor([&] { return (row = m_walk->shown(QStringLiteral("recentSessionRow"))) != nullptr; },
                             Journey::patience))
            return false;
        return m_walk->clickItem(row) && m_walk->clickText(QStringLiteral("Changer"))
            && QTest::qWaitFor([this] { return !m_view->sessionIsConnected(); }, Journey::patience)
            && unlock(QStringLiteral("1234"));
    }

    // What the finance card shows of its period: the year menu, the month
    // menu, the period named over the figures.
    QStringList periodShown() const
    {
        // Callers read this list by position: first() is the year, at(1) the month and last() the
        // period's name.
        return {m_walk->shownText(QStringLiteral("dashboardYearMenuLabel")),
                m_walk->shownText(QStringLiteral("dashboardMonthMenuLabel")),
                m_walk->shownText(QStringLiteral("dashboardPeriodLabel"))};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before the application is set up, so that dates do not depend on the time zone of
        // the machine running the test.
        qputenv("TZ", "Europe/Paris");
        UiTest::setupApplication();
    }
    void init()
    {
        // Created before the window opens and dropped after it closes, so the collector spans the
        // window's whole life.
        m_warnings = std::make_unique<Journey::WarningCollector>();
        QVERIFY(m_sample.open());
    }
    void cleanup()
    {
        // The store is shared by the process and outlives the sample window; entries left in it
        // would reach the next test or data row.
        RecentFilesStore::shared().clear();
        m_sample.close();
        m_warnings.reset();
    }

    void pagesPickedFastLeaveEachCardItsTiles()
    {
        // The dashboard is left out, so each round really leaves it before coming back.
        const QStringList keys{QStringLiteral("projects"), QStringLiteral("clients"), QStringLiteral("documents"),
                               QStringLiteral("services"), QStringLiteral("stock"), QStringLiteral("accounting"),
                               QStringLiteral("calendar")};
        // The fixed seed gives the same picks and pauses on every run, so a failing round can be
        // repeated.
        QRandomGenerator random(72);
        checkTiles(QStringLiteral("at the start"));
        // A failed QVERIFY or QCOMPARE inside checkTiles returns from checkTiles only, so the test
        // has to stop itself.
        if (QTest::currentTestFailed())
            return;
        for (int round = 0; round < 6; ++round) {
            // The button toggles, so it is clicked only when the sidebar is closed; otherwise it
            // would close an open one.
            if (!m_view->navigation()->isSidebarOpen())
                QVERIFY(m_walk->click(QStringLiteral("sidebarToggleButton")));
            QTRY_VERIFY(m_view->navigation()->isSidebarOpen());
            // pick computes a point and clicks it once, so a sidebar still sliding could make the
            // click miss.
            UiTest::waitUntilStill(m_walk->waitShown(QStringLiteral("dashboardCard")));
            for (int i = 0; i < 6; ++i) {
                QVERIFY(pick(keys.at(int(random.bounded(qsizetype(keys.size()))))));
                // bounded(41) yields 0 to 40, so the pause lasts 50 to 90 ms and the next pick can
                // arrive while a page is still being made.
                QTest::qWait(50 + int(random.bounded(41)));
            }
            QVERIFY(pick(QStringLiteral("dashboard")));
            QTRY_COMPARE(m_view->selectedMenuKey(), QStringLiteral("dashboard"));
            checkTiles(QStringLiteral("round %1").arg(round));
            if (QTest::currentTestFailed()) {
                m_walk->screenshot(QStringLiteral("dashboard-tiles-failed"));
                return;
            }
        }
        QVERIFY2(m_warnings->broken().isEmpty(), qPrintable(m_warnings->broken().join(QLatin1Char('\n'))));
        QVERIFY(m_walk->screenshotsInBothAppearances(QStringLiteral("dashboard-tiles-after-fast-pages")));
    }

    // The session exported, the copy opened and given another client, then
    // the original chosen in the switcher and unlocked: the dashboard shows
    // the original's figures, each card with its own tiles.
    void aSessionSwitchLeavesEachCardItsTiles_data()
    {
        QTest::addColumn<QString>("pageBefore");
        // Each row names the page open in the copy at the moment of the switch. init and cleanup
        // run for every row, so each starts from a newly opened sample.
        QTest::newRow("from the dashboard") << QStringLiteral("dashboard");
        QTest::newRow("from the clients") << QStringLiteral("clients");
        QTest::newRow("from the activities") << QStringLiteral("projects");
    }
    void aSessionSwitchLeavesEachCardItsTiles()
    {
        QFETCH(QString, pageBefore);
        AppDataStore *store = m_view->store();
        const QString original = store->defaultCDBFileURL().toLocalFile();
        // Counted before the copy gains a client. If the original has 5, the copy will have 6, and
        // a figure left over from the copy shows up after the return.
        const int clients = int(store->clients().size());
        const QString copy = openAnExportedCopy();
        QVERIFY(!copy.isEmpty());
        QCOMPARE(QUrl(store->defaultCDBFileURL()).toLocalFile(), copy);
        // The copy gets a client of its own.
        store->editClients([](QList<ClientItem> &list) {
            // Copies an existing client, so the sample must hold at least one. The new id keeps
            // the two entries distinct.
            ClientItem client = list.first();
            client.id = QUuid::createUuid();
            client.lastName = QStringLiteral("Copie");
            list.append(client);
        });
        QTRY_COMPARE(m_view->selectedMenuKey(), QStringLiteral("dashboard"));
        checkTiles(QStringLiteral("in the copy"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(m_walk->goTo(pageBefore));

        QVERIFY(switchToTheRecentSession());
        // The store is checked before the screen, so a failure tells a switch that did not happen
        // from a dashboard that did not follow.
        QCOMPARE(QUrl(store->defaultCDBFileURL()).toLocalFile(), original);
        QCOMPARE(int(store->clients().size()), clients);
        QTRY_COMPARE(m_view->selectedMenuKey(), QStringLiteral("dashboard"));
        // What stays on screen, not what passes.
        QTest::qWait(2000);
        checkTiles(QStringLiteral("back in the original"));
        if (QTest::currentTestFailed()) {
            m_walk->screenshot(QStringLiteral("dashboard-tiles-switch-failed"));
            return;
        }
        QQuickItem *card = m_walk->shown(QStringLiteral("dashboardModuleCard_clients"));
        QVERIFY(card);
        // checkTiles compares the screen with the dashboard's state, and would pass if both still
        // held the copy's figures. This compares the first tile with the count taken at the start.
        QCOMPARE(m_walk->shownText(QStringLiteral("dashboardTileCount"), m_walk->allShown(QStringLiteral("dashboardTile"), card).first()),
                 QString::number(clients));
        QVERIFY(m_walk->screenshotsInBothAppearances(QStringLiteral("dashboard-tiles-after-switch-") + pageBefore));
        QVERIFY2(m_warnings->broken().isEmpty(), qPrintable(m_warnings->broken().join(QLatin1Char('\n'))));
    }

    // The finance card names the period of the session shown: the start-up
    // year of the original, the same in its copy once opened, a month picked
    // there, and the original's start-up period again once it is chosen back
    // in the switcher (not « Année » and « Toute période »).
    void aSessionSwitchShowsTheSessionsOwnPeriod()
    {
        AppDataStore *store = m_view->store();
        const QString original = store->defaultCDBFileURL().toLocalFile();
        QTRY_COMPARE(m_view->selectedMenuKey(), QStringLiteral("dashboard"));
        QVERIFY(m_walk->waitShown(QStringLiteral("dashboardPeriodLabel")));
        const QStringList atStart = periodShown();
        // toInt() gives 0 for text that is not a number, so a year menu showing only « Année »
        // fails. With 2024 in the menu, the period must read « Année 2024 ».
        QVERIFY2(atStart.first().toInt() > 2000 && atStart.last() == QStringLiteral("Année ") + atStart.first(),
                 qPrintable(atStart.join(QStringLiteral(" / "))));
        // « Mois » is the month menu's label while no month is picked.
        QCOMPARE(atStart.at(1), QStringLiteral("Mois"));

        QVERIFY(!openAnExportedCopy().isEmpty());
        QTRY_COMPARE(m_view->selectedMenuKey(), QStringLiteral("dashboard"));
        QVERIFY(UiTest::waitForPagesMade(m_window.get(), Journey::patience));
        QTRY_COMPARE(periodShown(), atStart);
        QVERIFY(m_walk->click(QStringLiteral("dashboardMonthMenu")));
        QVERIFY(m_walk->waitShown(QStringLiteral("dashboardMonthItem_3")));
        QVERIFY(m_walk->click(QStringLiteral("dashboardMonthItem_3")));
        // With 2024 as the year, the labels become 2024, « Mars » and « Mars 2024 ». The copy's
        // period now differs from the original's, so one carried over by the switch would be
        // noticed. The outer parentheses keep the macro from splitting the braced list at its
        // commas.
        QTRY_COMPARE(periodShown(), (QStringList{atStart.first(), QStringLiteral("Mars"),
                                                 QStringLiteral("Mars ") + atStart.first()}));

        QVERIFY(switchToTheRecentSession());
        QCOMPARE(QUrl(store->defaultCDBFileURL()).toLocalFile(), original);
        QTRY_COMPARE(m_view->selectedMenuKey(), QStringLiteral("dashboard"));
        QVERIFY(UiTest::waitForPagesMade(m_window.get(), Journey::patience));
        QTRY_COMPARE(periodShown(), atStart);
        // What stays on screen, not what passes.
        QTest::qWait(500);
        // A plain QCOMPARE on purpose: QTRY_COMPARE would wait out a wrong period, while here a
        // label that changed after first being right must fail.
        QCOMPARE(periodShown(), atStart);
        QVERIFY(m_walk->screenshotsInBothAppearances(QStringLiteral("dashboard-period-after-switch")));
        QVERIFY2(m_warnings->broken().isEmpty(), qPrintable(m_warnings->broken().join(QLatin1Char('\n'))));
    }
};

// Supplies main(), which creates the application object before initTestCase runs. The class is
// declared in a source file, so its generated moc code is included below.
QTEST_MAIN(TestDashboardTiles)
#include "tst_dashboard_tiles.moc"
