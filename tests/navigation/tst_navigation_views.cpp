/*
 * Drives the navigation chrome (sidebar, tab strip, header, bell, session popover) with simulated
 * clicks and key presses, then checks both what is drawn and the state behind it. A test builds a
 * fixture, loads a QML host around its content view, finds items by objectName through the helpers
 * below, and reads the result from the navigation, view or list state. QCOMPARE right after a
 * click means the effect is expected at once; the QTRY forms wait for bindings, layout or
 * animation. The update checker, the recent files store, the menu command state and the
 * application version are shared by the whole process, so tests that change them put back what
 * later tests could notice.
 */
#include "navigation_fixture.h"
#include "support/test_section.h"

#include "appcore/launch_state.h"
#include "appcore/recent_files_store.h"
#include "appcore/update_checker.h"
#include "components/host_view.h"
#include "lists/lists_state.h"
#include "mainwindow/shell_state.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QQmlProperty>
#include <QtTest>
#include "support/source_paths.h"

namespace {

// The name is a file name inside tests/navigation/qml, read from the source tree. Callers check
// the returned pointer before they use it.
std::unique_ptr<QQuickView> loadHost(const QString &name, const QVariantMap &properties, const QSize &size)
{
    return UiTest::load(SourcePaths::source("/tests/navigation/qml/") + name, properties, size);
}

// The content view goes to QML as a plain pointer, so the caller must keep it alive longer than
// the window. The size matters to the tests: the tab strip has to overflow within 1280 pixels, and
// the session popover test clicks at a fixed point of this window.
std::unique_ptr<QQuickView> loadChrome(ContentView *contentView)
{
    return loadHost(QStringLiteral("ChromeHost.qml"), {{QStringLiteral("contentView"), QVariant::fromValue(contentView)}},
                    QSize(1280, 920));
}

using HostView::findAll;

// Lets the window lay out pending changes (rows and columns place their
// children when the next frame is prepared) before positions are read.
void settle(QQuickView *window)
{
    // The image is thrown away; what counts is the rendering that taking it forces.
    window->grabWindow();
}

// Clicks the centre of an item where the laid-out window shows it.
void click(QQuickView *window, QQuickItem *item)
{
    // A null item, which is what one() gives for no match or for several, stops here before any
    // position is computed. QVERIFY returns from this helper only, so the calling test carries on
    // with its next line.
    QVERIFY(item);
    settle(window);
    UiTest::click(window, item);
}

// Whether the item and all its ancestors are visible (and not clipped away to nothing).
bool isShown(QQuickItem *item)
{
    for (QQuickItem *i = item; i; i = i->parentItem()) {
        // Opacity has to be checked at each level because a child keeps its own value of 1 under a
        // transparent parent. A clipping ancestor with no width or height hides its children
        // although they still count as visible.
        if (!i->isVisible() || i->opacity() <= 0.01 || (i->clip() && (i->width() <= 0 || i->height() <= 0)))
            return false;
    }
    // For a null item the loop does not run and the answer is false, so the result of value(0) on
    // an empty search can be passed in directly.
    return item != nullptr;
}

// Keeps the order in which findAll returns the items. Being scrolled out of sight does not count
// as hidden: only visibility, opacity and empty clipping do, so indices stay steady in a scrolling
// strip.
QList<QQuickItem *> shown(QQuickItem *root, const QString &objectName)
{
    QList<QQuickItem *> result;
    for (QQuickItem *item : findAll(root, objectName)) {
        if (isShown(item))
            result.append(item);
    }
    return result;
}

// Gives the item only when exactly one match is shown. Null therefore means none or several, and a
// successful lookup also proves that the item is not shown twice.
QQuickItem *one(QQuickItem *root, const QString &objectName)
{
    const QList<QQuickItem *> items = shown(root, objectName);
    return items.size() == 1 ? items.first() : nullptr;
}

// Reads the text property of each item, or of its first descendant named childName, hidden or not.
// The result has one string per item, in the same order.
QStringList texts(const QList<QQuickItem *> &items, const QString &childName = QString())
{
    QStringList result;
    for (QQuickItem *item : items) {
        // value(0) gives null when the child is not there; the line below then adds an empty
        // string, so later texts do not move up a place.
        QQuickItem *text = childName.isEmpty() ? item : findAll(item, childName).value(0);
        result.append(text ? text->property("text").toString() : QString());
    }
    return result;
}

// The dashboard card is not among these: it has an objectName of its own and is looked up apart.
QStringList cardTitles(QQuickItem *root)
{
    return texts(shown(root, QStringLiteral("sidebarMenuCard")), QStringLiteral("sidebarCardTitle"));
}

// Types a text into the window's focused item.
void typeText(QWindow *window, const QString &text)
{
    // Each character becomes one key click. toLatin1 gives 0 for a character outside Latin-1, so
    // the texts passed here must stay within that set.
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// Does nothing unless VELBRA_SHOT_DIR is set. mkpath creates missing parent folders and also
// succeeds when the folder is already there, so repeated runs write over the same files.
void saveShot(QQuickView *view, const QString &name)
{
    const QString folder = qEnvironmentVariable("VELBRA_SHOT_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        view->grabWindow().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The key also serves as the title, so a test that looks at titles must build its own entry, as
// headerTitleAndButtons does. The id is new at each call.
SidebarMenuItemConfig entry(const QString &key, bool enabled = true)
{
    return SidebarMenuItemConfig{QUuid::createUuid(), QStringLiteral("star"), key, key, enabled};
}

} // namespace

// QtTest runs the private slots in the order they are declared, with initTestCase before the
// others. A slot with a matching _data function runs once for each row that function adds.
class TestNavigationViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    void sidebarShowsTheMenu()
    {
        // The fixture is declared before the window, here and in the tests below, so that it is
        // destroyed after it: the QML still refers to the fixture's content view while the window
        // closes.
        NavigationFixture f;
        auto window = loadChrome(f.view.get());
        QVERIFY(window);
        QQuickItem *root = window->rootObject();
        // Closed at start: nothing of it shows.
        QVERIFY(shown(root, QStringLiteral("sidebarMenuCard")).isEmpty());

        // Nothing saved: the built-in menu.
        f.store->editPreferences([](AppPreferences &p) { p.sidebarMenuItems.clear(); });
        // Opened after loading, so this also checks that the sidebar appears in a window already
        // on screen; the next check waits for that.
        f.navigation->setIsSidebarOpen(true);
        QTRY_COMPARE(cardTitles(root), QStringList({"Calendrier", "Activités", "Documents", "Clients", "Catalogue",
                                                     "Stock", "Comptabilité", "Outils externes"}));
        QCOMPARE(texts(shown(one(root, QStringLiteral("dashboardCard")), QStringLiteral("sidebarCardTitle"))),
                 QStringList{"Tableau de bord"});
        // Eight cards, two to a row, fill four rows exactly, which is why no last card stands
        // across the full width.
        QCOMPARE(shown(root, QStringLiteral("moduleRow")).size(), 4);
        QVERIFY(!isShown(findAll(root, QStringLiteral("lastOddModuleCard")).value(0)));
        QVERIFY(one(root, QStringLiteral("dashboardCard"))->property("isDashboard").toBool());
        QVERIFY(shown(root, QStringLiteral("sidebarCountBadge")).isEmpty());
        QVERIFY(!one(root, QStringLiteral("sidebarUpdateBanner")));

        // A module card: its section at once, the card selected, the sidebar open.
        QQuickItem *stock = shown(root, QStringLiteral("sidebarMenuCard")).at(5);
        // Index 5 is the sixth title of the list checked above: Calendrier 0, Activités 1,
        // Documents 2, Clients 3, Catalogue 4, Stock 5. A change to the built-in order has to
        // change this index too.
        click(window.get(), stock);
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("stock"));
        QVERIFY(findAll(stock, QStringLiteral("sidebarCardButton")).value(0)->property("isSelected").toBool());
        QVERIFY(f.navigation->isSidebarOpen());

        // The dashboard card closes the sidebar.
        click(window.get(), one(root, QStringLiteral("dashboardCard")));
        QVERIFY(!f.navigation->isSidebarOpen());
        // Unlike the module card above, whose section is compared at once, the dashboard's
        // selection is waited for, since it may follow the closing of the sidebar.
        QTRY_COMPARE(f.view->selectedMenuKey(), QStringLiteral("dashboard"));
    }

    void sidebarGridAndBadges()
    {
        NavigationFixture f;
        // Five module entries: two rows of two and the fifth across the width.
        SidebarMenu::Items saved;
        const QStringList keys{"projects", "documents", "clients",    "services",
                               "stock",    "calendar",  "accounting", "externalTools"};
        // The last three keys are saved as disabled, which leaves projects, documents, clients,
        // services and stock: 5 = 2 × 2 + 1, the smallest mix here that gives full rows and an odd
        // card.
        for (const QString &key : keys)
            saved.append(entry(key, !QStringList({"calendar", "accounting", "externalTools"}).contains(key)));
        f.store->editPreferences([&](AppPreferences &p) { p.sidebarMenuItems = saved; });
        f.navigation->setIsSidebarOpen(true);
        // Set before the window is loaded, so the badge is there from the first frame. The 12 is
        // expected on the documents card, and the 0 must leave no badge anywhere.
        f.navigation->setDepositDecisionCounter([] { return SidebarMenu::DepositDecisionCounts{12, 0}; });
        auto window = loadChrome(f.view.get());
        QVERIFY(window);
        QQuickItem *root = window->rootObject();

        QCOMPARE(shown(root, QStringLiteral("moduleRow")).size(), 2);
        QQuickItem *last = one(root, QStringLiteral("lastOddModuleCard"));
        QVERIFY(last);
        QQuickItem *paired = findAll(shown(root, QStringLiteral("moduleRow")).first(), QStringLiteral("sidebarMenuCard")).first();
        // The wide card covers two paired cards and the gap of 10 between them: with paired cards
        // of 150 it would be 310 wide. A change to the grid's spacing has to be followed here.
        QCOMPARE(last->width(), 2 * paired->width() + 10);
        QCOMPARE(paired->height(), 111.0);

        // Only the documents card carries its counter; 0 shows nothing.
        const QList<QQuickItem *> badges = shown(root, QStringLiteral("sidebarCountBadge"));
        QCOMPARE(badges.size(), 1);
        QCOMPARE(texts(badges, QStringLiteral("sidebarCountBadgeText")), QStringList{"12"});
        // The badge must be a direct child of its card, because the key is read from its parent
        // and that same parent is the target of the click below.
        QVERIFY(badges.first()->parentItem()->property("key").toString() == QStringLiteral("documents"));
        // The badge lets the click through to its card.
        settle(window.get());
        QQuickItem *badge = badges.first();
        // The point is the middle of the badge in scene coordinates, not the middle of the card,
        // so the click lands where the badge covers the card.
        UiTest::clickAt(window.get(), badge->mapToScene(QPointF(badge->width() / 2, badge->height() / 2)),
                        badge->parentItem());
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("documents"));

        // Without module entries the second divider and the grid go; the dashboard card stays.
        f.store->editPreferences([&](AppPreferences &p) {
            // The entries are disabled but stay in the list. Clearing the list instead would bring
            // back the built-in menu, as sidebarShowsTheMenu checks, and the grid would remain.
            for (SidebarMenuItemConfig &item : p.sidebarMenuItems)
                item.isEnabled = false;
        });
        QTRY_VERIFY(!one(root, QStringLiteral("moduleGrid")));
        QVERIFY(one(root, QStringLiteral("dashboardCard")));
    }

    void sidebarFooterAndBanner()
    {
        NavigationFixture f;
        // The version and the update state belong to the process, not to the fixture. They are set
        // before loading, so the banner and the footer show them from the start.
        QCoreApplication::setApplicationVersion(QStringLiteral("1.4.2"));
        UpdateChecker::shared().setLatestVersion(QStringLiteral("1.5.0"));
        UpdateChecker::shared().setUpdateAvailable(true);
        f.navigation->setIsSidebarOpen(true);
        auto window = loadChrome(f.view.get());
        QVERIFY(window);
        QQuickItem *root = window->rootObject();

        QVERIFY(one(root, QStringLiteral("sidebarUpdateBanner")));
        // The version is given without its prefix: 1.5.0 becomes "v1.5.0" in the banner, just as
        // 1.4.2 becomes "v1.4.2" in the footer.
        QCOMPARE(findAll(root, QStringLiteral("sidebarUpdateVersion")).value(0)->property("text").toString(),
                 QStringLiteral("v1.5.0 — Télécharger"));
        QCOMPARE(findAll(root, QStringLiteral("sidebarVersionText")).value(0)->property("text").toString(),
                 QStringLiteral("v1.4.2"));

        // Starts from another section, so that the key can become "settings" only through the
        // click.
        f.view->setSelectedMenuKey(QStringLiteral("clients"));
        click(window.get(), one(root, QStringLiteral("sidebarSettingsButton")));
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("settings"));
        QVERIFY(f.navigation->isSidebarOpen());

        // The lock button locks the session: the sidebar closes, the dashboard shows.
        f.view->shell()->setIsLocked(false);
        // The session was unlocked just above so that the check on isLocked depends on this click.
        // Locking also has to leave the settings section selected earlier, which makes the
        // dashboard check meaningful.
        click(window.get(), one(root, QStringLiteral("sidebarLockButton")));
        QVERIFY(f.view->shell()->isLocked());
        QVERIFY(!f.navigation->isSidebarOpen());
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("dashboard"));


        // Serves twice: the banner must disappear from an open window, and the tests that follow
        // must not find an update announced. The version is emptied below for the same reason.
        UpdateChecker::shared().setUpdateAvailable(false);
        QTRY_VERIFY(!one(root, QStringLiteral("sidebarUpdateBanner")));
        QCoreApplication::setApplicationVersion(QString());
    }

    void tabStrip()
    {
        NavigationFixture f;
        auto window = loadChrome(f.view.get());
        QVERIFY(window);
        QQuickItem *root = window->rootObject();

        QCOMPARE(texts(shown(root, QStringLiteral("tabTitle"))), QStringList{"Tableau de bord"});
        // A single tab has no cross, so the strip cannot be emptied by clicking; with two tabs,
        // both carry one.
        QVERIFY(shown(root, QStringLiteral("tabCloseButton")).isEmpty());

        click(window.get(), one(root, QStringLiteral("newTabButton")));
        // The new tab is the active one, so choosing a section changes its title and leaves the
        // first tab on the dashboard.
        f.view->setSelectedMenuKey(QStringLiteral("documents"));
        QTRY_COMPARE(texts(shown(root, QStringLiteral("tabTitle"))), QStringList({"Tableau de bord", "Documents"}));
        QCOMPARE(shown(root, QStringLiteral("tabCloseButton")).size(), 2);
        QCOMPARE(f.navigation->activeTabIndex(), 1);

        // Selecting a tab brings back the section that tab was showing: the key goes from
        // documents to dashboard without the menu being used.
        click(window.get(), shown(root, QStringLiteral("tabButton")).at(0));
        QCOMPARE(f.navigation->activeTabIndex(), 0);
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("dashboard"));
        QCOMPARE(shown(root, QStringLiteral("tabTitle")).at(0)->property("font").value<QFont>().weight(), QFont::DemiBold);

        // The cross closes without selecting first.
        click(window.get(), shown(root, QStringLiteral("tabCloseButton")).at(1));
        // Tab 0 was active when the cross of tab 1 was clicked. If the click also selected the
        // tab, the section could pass through documents; the key checked next must still be the
        // dashboard.
        QTRY_COMPARE(texts(shown(root, QStringLiteral("tabTitle"))), QStringList{"Tableau de bord"});
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("dashboard"));

        // More tabs than fit: they scroll inside the strip, the plus button stays.
        for (int i = 0; i < 14; ++i)
            f.navigation->openNewTab(QStringLiteral("externalTools"));
        auto *scroller = qobject_cast<QQuickItem *>(findAll(root, QStringLiteral("tabScroller")).value(0));
        // The loop adds 14 tabs to the one left, so 15 tabs with indices 0 to 14. The content
        // width is waited for because it grows as the new tabs are laid out.
        QTRY_VERIFY(scroller->property("contentWidth").toReal() > scroller->width());
        QQuickItem *plus = one(root, QStringLiteral("newTabButton"));
        // Compares the right edge of the plus button with the width of the window: the overflow
        // must be taken up by the scroller and not push the button out.
        QVERIFY(plus->mapToScene(QPointF(plus->width(), 0)).x() <= root->width());

        // The tab just opened, the last one, is scrolled into sight; going back
        // to the first scrolls back.
        const auto inSight = [&](int index) {
            // The tab is looked up again at each call, since QTRY_VERIFY calls this repeatedly
            // while the strip changes. A tab not made yet counts as out of sight, and the wait
            // goes on.
            QQuickItem *tab = shown(root, QStringLiteral("tabButton")).value(index);
            if (!tab)
                return false;
            const QRectF strip = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
            const QRectF rect = tab->mapRectToScene(QRectF(0, 0, tab->width(), tab->height()));
            // The whole tab must lie inside the strip, both measured in scene coordinates. The
            // half pixel absorbs fractional positions: a right edge at 800.3 passes for a strip
            // ending at 800.
            return rect.left() >= strip.left() - 0.5 && rect.right() <= strip.right() + 0.5;
        };
        QCOMPARE(f.navigation->activeTabIndex(), 14);
        QTRY_VERIFY(inSight(14));
        QVERIFY(scroller->property("contentX").toReal() > 0);
        click(window.get(), plus);
        // The sixteenth tab has index 15. Here it comes from the button and not from openNewTab,
        // so both ways of opening must scroll to the new tab.
        QTRY_COMPARE(f.navigation->activeTabIndex(), 15);
        QTRY_VERIFY(inSight(15));
        f.navigation->selectTab(0);
        QTRY_VERIFY(inSight(0));
    }

    void notificationBell()
    {
        NavigationFixture f;
        auto window = loadChrome(f.view.get());
        QVERIFY(window);
        QQuickItem *root = window->rootObject();
        QVERIFY(!one(root, QStringLiteral("notificationBellBadge")));
        QCOMPARE(findAll(root, QStringLiteral("notificationBellIcon")).value(0)->property("symbol").toString(),
                 QStringLiteral("bell.fill"));
        // 150 is above what the badge can show: the text stops at 99, with no plus sign. The icon
        // changes along with the badge, from the plain bell to the one with a badge.
        f.navigation->setNotificationCount(150);
        QTRY_VERIFY(one(root, QStringLiteral("notificationBellBadge")));
        QCOMPARE(findAll(root, QStringLiteral("notificationBellBadgeText")).value(0)->property("text").toString(),
                 QStringLiteral("99"));
        QCOMPARE(findAll(root, QStringLiteral("notificationBellIcon")).value(0)->property("symbol").toString(),
                 QStringLiteral("bell.badge.fill"));
        click(window.get(), one(root, QStringLiteral("notificationBellButton")));
        QVERIFY(f.navigation->isNotifCenterOpen());
    }

    void sessionPopover()
    {
        NavigationFixture f;
        // Recent files from an earlier test would add rows and hide the "no other session" text
        // expected below. With no current session set, no row is left out as the open one either.
        RecentFilesStore::shared().clear();
        MenuCommandsState::shared().setCurrentSessionURLString(QString());
        auto window = loadChrome(f.view.get());
        QVERIFY(window);
        QQuickItem *root = window->rootObject();

        click(window.get(), one(root, QStringLiteral("sessionSwitchButton")));
        QVERIFY(f.navigation->showSessionSwitchPopover());
        // A Qt Quick Controls popup is a QObject and not an item, so findAll cannot return it. Its
        // rows are searched from its contentItem instead of the window's root.
        auto *popover = window->rootObject()->findChild<QObject *>(QStringLiteral("sessionSwitchPopover"));
        QVERIFY(popover);
        // "opened" becomes true after the opening animation, when the rows have reached their
        // final place and can be clicked.
        QTRY_VERIFY(popover->property("opened").toBool());
        QQuickItem *popupRoot = qvariant_cast<QQuickItem *>(popover->property("contentItem"));
        QVERIFY(one(popupRoot, QStringLiteral("noOtherSessionText")));
        QVERIFY(one(popupRoot, QStringLiteral("createSessionRow")));

        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("atelier.cdb"));
        // An empty file is enough for a row to appear. Its name is the file name without the
        // extension: atelier.cdb shows as "atelier".
        QFile(path).open(QIODevice::WriteOnly);
        RecentFilesStore::shared().add(QUrl::fromLocalFile(path));
        QTRY_COMPARE(texts(shown(popupRoot, QStringLiteral("recentSessionName"))), QStringList{"atelier"});
        QVERIFY(!one(popupRoot, QStringLiteral("noOtherSessionText")));
        click(window.get(), one(popupRoot, QStringLiteral("recentSessionRow")));
        QVERIFY(!f.navigation->showSessionSwitchPopover());
        // The flag falls with the click, but the popover stays visible while it fades, so its
        // disappearance is waited for.
        QTRY_VERIFY(!popover->property("visible").toBool());
        QVERIFY(f.view->showSwitchSessionForRecentAlert());

        // A click outside closes it and puts the flag back.
        f.navigation->setShowSessionSwitchPopover(true);
        QTRY_VERIFY(popover->property("opened").toBool());
        // The point must lie inside the 1280 by 920 window yet outside the popover. Nothing sets
        // the flag here but the popover's own closing, which shows that the link works in both
        // directions.
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(900, 600));
        QTRY_VERIFY(!f.navigation->showSessionSwitchPopover());

        click(window.get(), one(root, QStringLiteral("logoutButton")));
        QVERIFY(f.view->showQuitSessionAlert());
        RecentFilesStore::shared().clear();
    }

    // A row named as the open session (its exported copy) or as another row
    // says under its name what tells it apart: here the copy's folder.
    void sessionPopoverTellsSessionsOfOneNameApart()
    {
        NavigationFixture f;
        RecentFilesStore::shared().clear();
        QTemporaryDir files;
        // Original and copy share both file name and session name and differ by folder; the third
        // has a name of its own and must get no extra line.
        const QString original = files.filePath(QStringLiteral("Documents/Atelier Un.cdb"));
        const QString copy = files.filePath(QStringLiteral("Copies/Atelier Un.cdb"));
        const QString other = files.filePath(QStringLiteral("Autre.cdb"));
        for (const QString &path : {original, copy, other}) {
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Added in the reverse of the order expected in the popover: Autre goes in before the copy
        // but is shown after it.
        RecentFilesStore::shared().add(QUrl::fromLocalFile(other), std::nullopt, QStringLiteral("Autre"));
        RecentFilesStore::shared().add(QUrl::fromLocalFile(copy), std::nullopt, QStringLiteral("Atelier Un"));
        RecentFilesStore::shared().add(QUrl::fromLocalFile(original), std::nullopt, QStringLiteral("Atelier Un"));
        // The key is made by the store's own urlKey, so that it has the same form as the keys the
        // store works with. The original is then the open session and is left out of the list:
        // three files added, two rows shown.
        MenuCommandsState::shared().setCurrentSessionURLString(RecentFilesStore::urlKey(QUrl::fromLocalFile(original)));
        auto window = loadChrome(f.view.get());
        QVERIFY(window);
        click(window.get(), one(window->rootObject(), QStringLiteral("sessionSwitchButton")));
        auto *popover = window->rootObject()->findChild<QObject *>(QStringLiteral("sessionSwitchPopover"));
        QVERIFY(popover);
        QTRY_VERIFY(popover->property("opened").toBool());
        QQuickItem *popupRoot = qvariant_cast<QQuickItem *>(popover->property("contentItem"));
        QTRY_COMPARE(texts(shown(popupRoot, QStringLiteral("recentSessionName"))), (QStringList{"Atelier Un", "Autre"}));
        const QList<QQuickItem *> lines = shown(popupRoot, QStringLiteral("recentSessionDistinction"));
        // One line for two rows: the copy gets it because it is named like the open session,
        // although no other row bears that name. The text gives the last folder of the path,
        // Copies.
        QCOMPARE(texts(lines), QStringList{"Dossier Copies"});
        QQuickItem *row = lines.first()->parentItem();
        // Climbs from the text to the row around it, however many layout items stand between them;
        // it ends with null if no such row exists.
        while (row && row->objectName() != QLatin1String("recentSessionRow"))
            row = row->parentItem();
        QVERIFY(row);
        // Both rectangles are taken to scene coordinates, since each item measures from its own
        // corner. The row must be tall enough for its second line.
        QVERIFY(row->mapRectToScene(row->boundingRect()).contains(lines.first()->mapRectToScene(lines.first()->boundingRect())));
        MenuCommandsState::shared().setCurrentSessionURLString(QString());
        RecentFilesStore::shared().clear();
    }

    void headerSlotsBySection_data()
    {
        // "key" is the section to select, "present" the items that must each be shown exactly
        // once, and "absent" those that must not appear.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // The controls common to the sections with a list that can be added to. A row appends its
        // own, so projects expects four: the add button, the search field, the type tabs and the
        // archive toggle.
        const QStringList right{"headerAddButton", "headerSearchField"};
        QTest::newRow("dashboard") << "dashboard" << QStringList{"sectionTitle", "headerLogo"}
                                   << QStringList{"dashboardButton", "headerSearchField", "headerAddButton"};
        QTest::newRow("calendar") << "calendar" << QStringList{"dashboardButton", "sectionTitle"}
                                  << QStringList{"headerSearchField", "headerAddButton"};
        QTest::newRow("settings") << "settings" << QStringList{"dashboardButton"}
                                  << QStringList{"headerSearchField", "headerAddButton"};
        QTest::newRow("projects") << "projects" << right + QStringList{"projectTypeTabs", "archiveToggle"}
                                  << QStringList{"clientKindChips", "receiptsBookExportButton"};
        QTest::newRow("clients") << "clients" << right + QStringList{"clientKindChips"} << QStringList{"projectTypeTabs"};
        QTest::newRow("documents") << "documents" << right + QStringList{"documentKindChips"}
                                   << QStringList{"clientKindChips"};
        QTest::newRow("services") << "services" << right << QStringList{"headerSectionFilters"};
        QTest::newRow("accounting summary") << "accounting" << QStringList{"headerSearchField"}
                                            << QStringList{"headerAddButton", "receiptsBookExportButton"};
        QTest::newRow("tools locked") << "externalTools" << QStringList{"headerSearchField"}
                                      << QStringList{"headerAddButton"};
    }

    void headerSlotsBySection()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        NavigationFixture f;
        // Selected before the window loads, so the header is built for this section at once and
        // the checks below need no waiting.
        f.view->setSelectedMenuKey(key);
        auto window = loadChrome(f.view.get());
        QVERIFY(window);
        QQuickItem *root = window->rootObject();
        // The item's name is given as the message; without it a failure would not say which entry
        // of the list was at fault.
        for (const QString &name : present)
            QVERIFY2(one(root, name), qPrintable(name));
        for (const QString &name : absent)
            QVERIFY2(!one(root, name), qPrintable(name));
        QVERIFY(one(root, QStringLiteral("sidebarToggleButton")));
        QVERIFY(one(root, QStringLiteral("globalSearchButton")));

        // With the sidebar open: neither the title nor the logo.
        f.navigation->toggleSidebar();
        QTRY_VERIFY(!one(root, QStringLiteral("sectionTitle")));
        QVERIFY(!one(root, QStringLiteral("headerLogo")));
        f.navigation->toggleSidebar();
        QTRY_VERIFY(one(root, QStringLiteral("sectionTitle")));
    }

    void headerTitleAndButtons()
    {
        NavigationFixture f;
        f.view->setSelectedMenuKey(QStringLiteral("services"));
        auto window = loadChrome(f.view.get());
        QVERIFY(window);
        QQuickItem *root = window->rootObject();
        // "Catalogue" is the built-in title of the services section. The edit below saves a menu
        // with a title of its own, and the header must follow it while the window is open.
        QCOMPARE(one(root, QStringLiteral("sectionTitle"))->property("text").toString(), QStringLiteral("Catalogue"));
        f.store->editPreferences([](AppPreferences &p) {
            p.sidebarMenuItems = {SidebarMenuItemConfig{QUuid::createUuid(), QStringLiteral("star"),
                                                        QStringLiteral("services"), QStringLiteral("Prestations"), true}};
        });
        QTRY_COMPARE(one(root, QStringLiteral("sectionTitle"))->property("text").toString(),
                     QStringLiteral("Prestations"));

        // The add button runs the "Nouveau" command: the section's creation form.
        int opened = 0;
        auto *services = new TestSection(f.store, f.view->services(), QStringList{QStringLiteral("services")});
        // The counter is captured by reference and the check asks for exactly 1, so a command that
        // ran twice would fail as well as one that did not run.
        services->addCreationForm({}, [&opened] { ++opened; });
        f.view->addSection(services);
        click(window.get(), one(root, QStringLiteral("headerAddButton")));
        QCOMPARE(opened, 1);

        click(window.get(), one(root, QStringLiteral("sidebarToggleButton")));
        QVERIFY(f.navigation->isSidebarOpen());
        // The sidebar is opened first so that this click has two effects to show: it changes the
        // section and closes the sidebar.
        click(window.get(), one(root, QStringLiteral("dashboardButton")));
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("dashboard"));
        QVERIFY(!f.navigation->isSidebarOpen());
    }

    void headerSearchField()
    {
        NavigationFixture f;
        f.view->setSelectedMenuKey(QStringLiteral("clients"));
        auto window = loadChrome(f.view.get());
        QVERIFY(window);
        QQuickItem *root = window->rootObject();
        QQuickItem *input = one(root, QStringLiteral("headerSearchInput"));
        QVERIFY(input);
        QCOMPARE(input->property("placeholderText").toString(), QStringLiteral("Rechercher..."));
        QVERIFY(!one(root, QStringLiteral("headerSearchClearButton")));

        click(window.get(), input);
        // From field to state: a click gives the input the focus and the flag follows. The end of
        // the test checks the other direction, from flag to field.
        QTRY_VERIFY(f.view->isTopBarSearchFocused());
        typeText(window.get(), QStringLiteral("Du"));
        // Compared without waiting: each key must reach the search text as it is typed.
        QCOMPARE(f.view->lists()->searchText(), QStringLiteral("Du"));
        QVERIFY(one(root, QStringLiteral("headerSearchClearButton")));
        click(window.get(), one(root, QStringLiteral("headerSearchClearButton")));
        QVERIFY(f.view->lists()->searchText().isEmpty());
        // The cross empties the text but leaves the field focused, so that another search can be
        // typed straight away.
        QVERIFY(f.view->isTopBarSearchFocused());
        QCOMPARE(input->property("text").toString(), QString());

        // A text of spaces still shows the cross.
        f.view->lists()->setSearchText(QStringLiteral("  "));
        QTRY_VERIFY(one(root, QStringLiteral("headerSearchClearButton")));

        // The focus command reaches the field.
        f.view->setIsTopBarSearchFocused(false);
        // The focus has to be gone first. The field still had it from the earlier click, and the
        // last check would otherwise pass without the command doing anything.
        QTRY_VERIFY(!input->hasActiveFocus());
        f.view->setIsTopBarSearchFocused(true);
        QTRY_VERIFY(input->hasActiveFocus());
    }

    void headerChips()
    {
        NavigationFixture f;
        // Three clients, one of them made professional below; the other two keep the default kind
        // and count as Particuliers. Hence (3), (2) and (1) on the chips.
        QList<ClientItem> clients(3);
        clients[2].kind = ClientKind::professionnel;
        f.store->setClients(clients);
        f.view->setSelectedMenuKey(QStringLiteral("clients"));
        auto window = loadChrome(f.view.get());
        QVERIFY(window);
        QQuickItem *root = window->rootObject();

        const QList<QQuickItem *> chips = shown(root, QStringLiteral("clientKindChip"));
        QCOMPARE(texts(chips, QStringLiteral("headerChipTitle")), QStringList({"Tous", "Particuliers", "Professionnels"}));
        QCOMPARE(texts(chips, QStringLiteral("headerChipDetail")), QStringList({"(3)", "(2)", "(1)"}));
        click(window.get(), chips.at(2));
        // The stored filter is the singular "Professionnel", while the chip's title is plural; the
        // two strings are not interchangeable.
        QCOMPARE(f.view->lists()->selectedClientKindFilter(), QStringLiteral("Professionnel"));
        QTRY_VERIFY(shown(root, QStringLiteral("clientKindChip")).at(2)->property("isSelected").toBool());

        f.view->setSelectedMenuKey(QStringLiteral("projects"));
        QTRY_COMPARE(texts(shown(root, QStringLiteral("projectTab")), QStringLiteral("headerChipTitle")),
                     QStringList({"Tout", "Clients", "Autre"}));
        click(window.get(), shown(root, QStringLiteral("projectTab")).at(2));
        QCOMPARE(f.view->lists()->selectedProjectTab(), QStringLiteral("Autre"));
        click(window.get(), one(root, QStringLiteral("archiveToggle")));
        QVERIFY(f.view->lists()->showArchivedProjects());

        f.view->setSelectedMenuKey(QStringLiteral("documents"));
        // The header changes its chips with the section, so the new ones are waited for before one
        // is clicked by index. Index 1 must give the "Devis" filter.
        QTRY_COMPARE(shown(root, QStringLiteral("documentKindChip")).size(), 3);
        click(window.get(), shown(root, QStringLiteral("documentKindChip")).at(1));
        QCOMPARE(f.view->lists()->selectedDocumentKindFilter(), QStringLiteral("Devis"));
    }

    // The chrome in both appearances, saved when VELBRA_SHOT_DIR is set.
    void screenshots_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("dark") << "Sombre";
        QTest::newRow("light") << "Clair";
    }

    void screenshots()
    {
        // Nothing is compared with a reference image: the test fails only if a window does not
        // load, and the pictures are for people to look at.
        QFETCH(QString, mode);
        NavigationFixture f;
        f.view->setAppearanceMode(mode);
        QList<ClientItem> clients(4);
        clients[1].kind = ClientKind::professionnel;
        f.store->setClients(clients);
        f.navigation->setNotificationCount(7);
        f.navigation->setDepositDecisionCounter([] { return SidebarMenu::DepositDecisionCounts{2, 1}; });
        f.navigation->openNewTab(QStringLiteral("projects"));
        f.navigation->openNewTab(QStringLiteral("clients"));
        f.navigation->selectMenuItem(QStringLiteral("clients"), true);
        auto window = loadChrome(f.view.get());
        QVERIFY(window);
        // A fixed pause, as no single property tells that every animation and image is ready for
        // the picture.
        QTest::qWait(100);
        saveShot(window.get(), QStringLiteral("chrome-sidebar-") + mode);

        f.navigation->closeSidebar();
        f.view->setSelectedMenuKey(QStringLiteral("projects"));
        f.navigation->setShowSessionSwitchPopover(true);
        QTest::qWait(100);
        saveShot(window.get(), QStringLiteral("chrome-header-") + mode);

        auto rows = loadHost(QStringLiteral("MenuSettingsHost.qml"), {{QStringLiteral("mode"), mode}}, QSize(640, 260));
        QVERIFY(rows);
        QTest::qWait(100);
        saveShot(rows.get(), QStringLiteral("menu-settings-") + mode);
    }

    void menuSettingsRows()
    {
        // No fixture here: the host page holds its own state, and the edited title is read from
        // the projectsTitle property of its root.
        auto window = loadHost(QStringLiteral("MenuSettingsHost.qml"), {}, QSize(640, 260));
        QVERIFY(window);
        QQuickItem *root = window->rootObject();
        QQuickItem *projects = findAll(root, QStringLiteral("projectsRow")).value(0);
        QQuickItem *stock = findAll(root, QStringLiteral("stockRow")).value(0);
        QQuickItem *locked = findAll(root, QStringLiteral("lockedRow")).value(0);
        QCOMPARE(locked->opacity(), 0.5);
        QCOMPARE(projects->opacity(), 1.0);
        QVERIFY(!shown(stock, QStringLiteral("renameButton")).size());
        // The knob's position tells the state of the switch: left of 8 is off, as for stock, and
        // right of 8 is on, as for projects.
        QVERIFY(findAll(stock, QStringLiteral("menuEnabledSwitchKnob")).value(0)->x() < 8);
        QVERIFY(findAll(projects, QStringLiteral("menuEnabledSwitchKnob")).value(0)->x() > 8);

        // The pencil: a field with the focus, a check mark; each keystroke
        // reaches the title; Return ends editing; an empty title is accepted.
        QQuickItem *pencil = one(projects, QStringLiteral("renameButton"));
        click(window.get(), pencil);
        QQuickItem *field = one(projects, QStringLiteral("renameableField"));
        QVERIFY(field);
        QTRY_VERIFY(field->hasActiveFocus());
        // The caret goes to the end first so that each Backspace removes a character. Nine of them
        // empty a title of up to nine characters; a longer one in the host page would need more.
        QTest::keyClick(window.get(), Qt::Key_End);
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(window.get(), Qt::Key_Backspace);
        QCOMPARE(root->property("projectsTitle").toString(), QString());
        typeText(window.get(), QStringLiteral("Chantiers"));
        QCOMPARE(root->property("projectsTitle").toString(), QStringLiteral("Chantiers"));
        // Focus elsewhere does not end editing.
        field->setFocus(false);
        // The field must still be there without the focus. The click that follows gives it the
        // focus back, so that Return reaches it and ends the editing.
        QVERIFY(one(projects, QStringLiteral("renameableField")));
        UiTest::click(window.get(), field);
        QTest::keyClick(window.get(), Qt::Key_Return);
        QTRY_VERIFY(!one(projects, QStringLiteral("renameableField")));
        QCOMPARE(one(projects, QStringLiteral("renameableTitle"))->property("text").toString(),
                 QStringLiteral("Chantiers"));
    }
};

// Generates main(), which creates the application and runs the class. The moc output is included
// below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestNavigationViews)
#include "tst_navigation_views.moc"
