/*
 * Checks the decisions behind the navigation chrome as functions of plain values, without a window
 * or an application object. The functions of ChromeRules take a section key, a count, a URL or a
 * list and are compared with the expected answer, partly through tables of rows. TabStrip is the
 * type with state here: its list of tabs and its active index change together, and its methods
 * return the key of the section to show, or nothing when they refuse. A test of the strip builds
 * its own one, so the tests do not depend on their order.
 */
#include "appcore/recent_files_store.h"
#include "model/tag_client_records.h"
#include "navigation/chrome_rules.h"
#include "navigation/tab_strip.h"

#include <QtTest>

using namespace ChromeRules;
using RS = RecordSelection;

namespace {

// Reduces a strip to its keys in order. The tabs also carry an id that differs from one to the
// next, so comparing whole tabs with expected ones would not work.
QStringList tabKeys(const TabStrip &strip)
{
    QStringList keys;
    for (const AppTab &tab : strip.tabs)
        keys.append(tab.selectedMenuKey);
    return keys;
}

TabStrip strip(const QStringList &keys, int active)
{
    TabStrip s;
    // A new strip already holds a dashboard tab. Without this, strip({"a"}, 0) would have the keys
    // dashboard and a. The active index is set directly and not checked, so the caller must pass
    // one that fits.
    s.tabs.clear();
    for (const QString &key : keys)
        s.tabs.append(AppTab::make(key));
    s.activeTabIndex = active;
    return s;
}

// Without a name the entry has no stored name at all, which is a different case from a stored name
// that is blank.
RecentEntry recent(const QString &url, std::optional<QString> name = std::nullopt)
{
    RecentEntry entry;
    entry.urlString = url;
    entry.sessionName = std::move(name);
    return entry;
}

} // namespace

class TestChromeRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void selectionsClearedBySection_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("cleared");
        // The external tool is left out of this set, so moving to projects, documents, clients or
        // services leaves a selected tool alone. The first three rows use the full set and clear
        // it too.
        const RecordSelections panels = RecordSelections(RS::project) | RS::client | RS::service | RS::document
                                        | RS::stockItem | RS::wishlistItem;
        QTest::newRow("dashboard") << "dashboard" << int(allRecordSelections);
        QTest::newRow("accounting") << "accounting" << int(allRecordSelections);
        QTest::newRow("externalTools") << "externalTools" << int(allRecordSelections);
        // A section keeps the selection of its own kind and clears the other panels: here the set
        // without the project.
        QTest::newRow("projects") << "projects" << int(panels & ~RecordSelections(RS::project));
        QTest::newRow("documents") << "documents" << int(panels & ~RecordSelections(RS::document));
        QTest::newRow("clients") << "clients" << int(panels & ~RecordSelections(RS::client));
        QTest::newRow("services") << "services" << int(panels & ~RecordSelections(RS::service));
        QTest::newRow("stock keeps item and wishlist item")
            << "stock" << int(RecordSelections(RS::project) | RS::client | RS::service | RS::document);
        // An empty set. Calendar, settings and a key that is not known leave the selections as
        // they are.
        QTest::newRow("calendar") << "calendar" << 0;
        QTest::newRow("settings") << "settings" << 0;
        QTest::newRow("other") << "notes" << 0;
    }

    void selectionsClearedBySection()
    {
        QFETCH(QString, key);
        QFETCH(int, cleared);
        QCOMPARE(int(selectionsClearedBySelecting(key)), cleared);
    }

    // Opening the sidebar is not the same as changing section: five kinds are cleared, while the
    // wishlist item and the external tool stay selected.
    void openingTheSidebarKeepsTheWishlistItem()
    {
        const RecordSelections cleared = selectionsClearedByOpeningSidebar();
        QVERIFY(!cleared.testFlag(RS::wishlistItem));
        QVERIFY(!cleared.testFlag(RS::externalTool));
        for (RS kind : {RS::project, RS::client, RS::service, RS::document, RS::stockItem})
            QVERIFY(cleared.testFlag(kind));
    }

    void headerSlots_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("accountingTab");
        QTest::addColumn<bool>("toolsUnlocked");
        QTest::addColumn<bool>("wishlist");
        // dashboard button, calendar dropdown, right group, filters, action, search field
        QTest::addColumn<bool>("dashboardButton");
        QTest::addColumn<bool>("calendarDropdown");
        QTest::addColumn<bool>("rightGroup");
        QTest::addColumn<QString>("filters");
        QTest::addColumn<QString>("action");

        // Rows outside accounting pass the summary tab as a filler, since the function takes its
        // inputs together.
        const int summary = int(AccountingTab::summary);
        QTest::newRow("dashboard") << "dashboard" << summary << false << false << false << false << false << "none" << "none";
        QTest::newRow("calendar") << "calendar" << summary << false << false << true << true << false << "none" << "none";
        QTest::newRow("settings") << "settings" << summary << false << false << true << false << false << "none" << "none";
        QTest::newRow("projects") << "projects" << summary << false << false << true << false << true << "projectTabs" << "add";
        QTest::newRow("documents") << "documents" << summary << false << false << true << false << true << "documentKindChips" << "add";
        QTest::newRow("clients") << "clients" << summary << false << false << true << false << true << "clientKindChips" << "add";
        QTest::newRow("services") << "services" << summary << false << false << true << false << true << "none" << "add";
        QTest::newRow("stock") << "stock" << summary << false << false << true << false << true << "stockLevelChips" << "add";
        // Same key as the row above with the wishlist flag set: the stock level chips go away, the
        // add button stays.
        QTest::newRow("stock wishlist") << "stock" << summary << false << true << true << false << true << "none" << "add";
        // Within accounting the action follows the tab: none for the summary, an export for the
        // receipts book, and add for purchases, urssaf and recurring.
        QTest::newRow("accounting summary") << "accounting" << summary << false << false << true << false << true << "none" << "none";
        QTest::newRow("accounting purchases") << "accounting" << int(AccountingTab::purchases) << false << false << true << false << true << "none" << "add";
        QTest::newRow("accounting receipts book") << "accounting" << int(AccountingTab::recipeBook) << false << false << true << false << true << "none" << "exportReceiptsBook";
        QTest::newRow("accounting urssaf") << "accounting" << int(AccountingTab::urssaf) << false << false << true << false << true << "none" << "add";
        QTest::newRow("accounting recurring") << "accounting" << int(AccountingTab::recurring) << false << false << true << false << true << "none" << "add";
        // The lock takes away the add action alone; the right group and its search field remain.
        QTest::newRow("tools locked") << "externalTools" << summary << false << false << true << false << true << "none" << "none";
        QTest::newRow("tools unlocked") << "externalTools" << summary << true << false << true << false << true << "none" << "add";
        // An unknown key gets the full header with an add button, whereas
        // selectionsClearedBySelecting() clears nothing for the same key.
        QTest::newRow("other key") << "notes" << summary << false << false << true << false << true << "none" << "add";
    }

    void headerSlots()
    {
        QFETCH(QString, key);
        QFETCH(int, accountingTab);
        QFETCH(bool, toolsUnlocked);
        QFETCH(bool, wishlist);
        QFETCH(bool, dashboardButton);
        QFETCH(bool, calendarDropdown);
        QFETCH(bool, rightGroup);
        QFETCH(QString, filters);
        QFETCH(QString, action);

        // Each row is checked with the sidebar closed and open. Title and logo give way to an open
        // sidebar; the other slots must come out the same both times, because the expected values
        // do not mention it.
        for (bool sidebarOpen : {false, true}) {
            const HeaderSlots shown =
                pageHeaderSlots({key, sidebarOpen, AccountingTab(accountingTab), toolsUnlocked, wishlist});
            QVERIFY(shown.sidebarToggle && shown.globalSearch);
            QCOMPARE(shown.title, !sidebarOpen);
            QCOMPARE(shown.logo, !sidebarOpen);
            QCOMPARE(shown.dashboardButton, dashboardButton);
            QCOMPARE(shown.calendarDropdown, calendarDropdown);
            QCOMPARE(shown.rightGroup, rightGroup);
            // The search field has no column of its own: it is shown exactly when the right group
            // is.
            QCOMPARE(shown.searchField, rightGroup);
            QCOMPARE(headerFiltersName(shown.filters), filters);
            QCOMPARE(headerActionName(shown.action), action);
        }
    }

    void projectTabTitles_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("titles");
        // There are three titles in each row. The first is fixed and the options fill the other
        // two places by position; a place left over keeps its default. With Pro alone, Clients is
        // replaced and Autre stays; with three options the last one is dropped.
        QTest::newRow("none") << QStringList() << QStringList{"Tout", "Clients", "Autre"};
        QTest::newRow("one") << QStringList{"Pro"} << QStringList{"Tout", "Pro", "Autre"};
        QTest::newRow("three") << QStringList{"Pro", "Perso", "Loisir"} << QStringList{"Tout", "Pro", "Perso"};
    }

    void projectTabTitles()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, titles);
        // The qualification is needed: inside the class the plain name finds this slot, which
        // hides the function.
        QCOMPARE(ChromeRules::projectTabTitles(options), titles);
    }

    void clientKindToggle()
    {
        using K = ClientKind;
        QCOMPARE(toggledClientKind(std::nullopt, K::particulier), K::particulier);
        // Choosing the kind that is already active removes the filter. A different kind replaces
        // it, and choosing no kind removes it whatever was active.
        QCOMPARE(toggledClientKind(K::particulier, K::particulier), std::nullopt);
        QCOMPARE(toggledClientKind(K::particulier, K::professionnel), K::professionnel);
        QCOMPARE(toggledClientKind(K::professionnel, std::nullopt), std::nullopt);
        QCOMPARE(toggledClientKind(std::nullopt, std::nullopt), std::nullopt);
    }

    void statusSelectionKeepsTheChosenKindOnly()
    {
        const TagItem sent{QUuid::createUuid(), "Envoyé", TagColorOption::blue};
        const TagItem paid{QUuid::createUuid(), "Payé", TagColorOption::green};
        const QString quoteStatus = QUuid::createUuid().toString();
        const QString noStatus = QStringLiteral("00000000-0000-0000-0000-000000000001");
        const QString paidText = paid.id.toString(QUuid::WithoutBraces).toUpper();
        // The same sort of id appears in two spellings, upper case without braces and lower case
        // with them, so matching has to compare ids and not texts. The last entry is not an id at
        // all and must simply drop out.
        const QStringList selected{paidText, quoteStatus, noStatus, sent.id.toString(), QStringLiteral("?")};
        // The result keeps the order and the spelling of the selection: paid comes first although
        // the list of tags starts with sent. Ids that belong to neither tag are dropped.
        QCOMPARE(statusSelectionOfKind(selected, {sent, paid}), QStringList({paidText, sent.id.toString()}));
        QCOMPARE(statusSelectionOfKind(selected, {}), QStringList());
    }

    void bell_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("none") << 0 << "bell.fill" << "" << "Notifications";
        QTest::newRow("seven") << 7 << "bell.badge.fill" << "7" << "Notifications (7)";
        QTest::newRow("99") << 99 << "bell.badge.fill" << "99" << "Notifications (99)";
        // The badge stops at 99, while the tooltip still gives the true count of 150.
        QTest::newRow("capped") << 150 << "bell.badge.fill" << "99" << "Notifications (150)";
    }

    void bell()
    {
        QFETCH(int, count);
        QFETCH(QString, symbol);
        QFETCH(QString, badge);
        QFETCH(QString, tooltip);
        QCOMPARE(bellSymbol(count), symbol);
        QCOMPARE(bellBadgeText(count), badge);
        QCOMPARE(bellTooltip(count), tooltip);
    }

    void otherSessions()
    {
        const QList<RecentEntry> entries{recent("file:///a.cdb"), recent("file:///b.cdb"), recent("file:///c.cdb")};
        auto urls = [](const QList<RecentEntry> &list) {
            QStringList result;
            for (const RecentEntry &e : list)
                result.append(e.urlString);
            return result;
        };
        // The session in use is left out and the others keep their order. With no current URL the
        // list comes back whole, and it is empty when the current session was the only entry.
        QCOMPARE(urls(otherRecentSessions(entries, "file:///b.cdb")), QStringList({"file:///a.cdb", "file:///c.cdb"}));
        QCOMPARE(urls(otherRecentSessions(entries, QString())), urls(entries));
        QVERIFY(otherRecentSessions({recent("file:///a.cdb")}, "file:///a.cdb").isEmpty());
    }

    void sessionNames_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("stored");
        // Tells a stored name from none; when it is false, the stored column is not used.
        QTest::addColumn<bool>("hasStored");
        QTest::addColumn<QString>("name");
        QTest::newRow("stored name") << "file:///home/u/compta.cdb" << "Atelier Lune" << true << "Atelier Lune";
        // The name comes from the decoded path, so %20 becomes a space, and the extension is
        // removed.
        QTest::newRow("file name") << "file:///home/u/compta%202024.cdb" << "" << false << "compta 2024";
        // Cutting at the first point would leave just "mon".
        QTest::newRow("last extension only") << "file:///home/u/mon.atelier.cdb" << "" << false << "mon.atelier";
        // A name made of spaces counts as missing and gives way to the file name.
        QTest::newRow("blank stored name") << "file:///home/u/compta.cdb" << "  " << true << "compta";
        // %zz is not a valid percent escape, so no file name can be taken from the URL and the
        // fixed fallback is used.
        QTest::newRow("unreadable url") << "file:///home/u/%zz.cdb" << "" << false << "Session sans nom";
        QTest::newRow("no file name") << "file:///" << "" << false << "Session sans nom";
    }

    void sessionNames()
    {
        QFETCH(QString, url);
        QFETCH(QString, stored);
        QFETCH(bool, hasStored);
        QFETCH(QString, name);
        QCOMPARE(recentSessionName(recent(url, hasStored ? std::optional(stored) : std::nullopt)), name);
    }

    void tabsOpen()
    {
        TabStrip tabs;
        QCOMPARE(tabKeys(tabs), QStringList{"dashboard"});
        QCOMPARE(tabs.activeTabIndex, 0);
        // The section on screen is written into the active tab first.
        QCOMPARE(tabs.openNewTab("clients", "dashboard"), QStringLiteral("dashboard"));
        // The single dashboard tab first became clients, then the new tab was added after it and
        // made active. Had the old key not been replaced, both tabs would say dashboard.
        QCOMPARE(tabKeys(tabs), QStringList({"clients", "dashboard"}));
        QCOMPARE(tabs.activeTabIndex, 1);
        tabs.openNewTab("dashboard", "stock");
        QCOMPARE(tabKeys(tabs), QStringList({"clients", "dashboard", "stock"}));
        QCOMPARE(tabs.activeTabIndex, 2);
        // Two tabs may show the same section, so a tab is told apart by its id and not by its key.
        QVERIFY(tabs.tabs.at(0).id != tabs.tabs.at(1).id);
    }

    void tabsSelect()
    {
        TabStrip tabs = strip({"a", "b", "c"}, 1);
        // The key on screen goes into the tab being left before the index moves: tab 1 becomes b2,
        // then tab 0 is active and its key is returned.
        QCOMPARE(tabs.selectTab("b2", 0), QStringLiteral("a"));
        QCOMPARE(tabKeys(tabs), QStringList({"a", "b2", "c"}));
        QCOMPARE(tabs.activeTabIndex, 0);
        // The active tab again: nothing changes.
        QCOMPARE(tabs.selectTab("a", 0), QStringLiteral("a"));
        QCOMPARE(tabKeys(tabs), QStringList({"a", "b2", "c"}));
        // With three tabs, 3 is the first index past the end. The check must come before the
        // write, or x would already have replaced the key of the active tab.
        for (int refused : {3, -1, 100}) {
            QCOMPARE(tabs.selectTab("x", refused), std::nullopt);
            QCOMPARE(tabKeys(tabs), QStringList({"a", "b2", "c"}));
            QCOMPARE(tabs.activeTabIndex, 0);
        }
    }

    void tabsClose_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("closed");
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<int>("newActive");
        QTest::addColumn<QString>("shown");
        // The active index stays at 1 while the list shrinks to B and C, so C is shown although B
        // was on screen. The index is held to the last tab that remains: in the next row 2 becomes
        // 1.
        QTest::newRow("left of active: position kept, next tab shown")
            << QStringList{"A", "B", "C"} << 1 << 0 << QStringList{"B", "C"} << 1 << "C";
        QTest::newRow("active last") << QStringList{"A", "B", "C"} << 2 << 2 << QStringList{"A", "B"} << 1 << "B";
        QTest::newRow("right of active") << QStringList{"A", "B", "C"} << 0 << 2 << QStringList{"A", "B"} << 0 << "A";
        QTest::newRow("active in the middle") << QStringList{"A", "B", "C"} << 1 << 1 << QStringList{"A", "C"} << 1 << "C";
        // One tab remains, so the active index 1 has to drop to 0.
        QTest::newRow("down to one") << QStringList{"A", "B"} << 1 << 0 << QStringList{"B"} << 0 << "B";
    }

    void tabsClose()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, active);
        QFETCH(int, closed);
        QFETCH(QStringList, remaining);
        QFETCH(int, newActive);
        QFETCH(QString, shown);
        TabStrip tabs = strip(keys, active);
        QCOMPARE(tabs.closeTab(closed), shown);
        QCOMPARE(tabKeys(tabs), remaining);
        QCOMPARE(tabs.activeTabIndex, newActive);
    }

    void tabsCloseRefused()
    {
        // The last tab cannot be closed, which keeps the strip from becoming empty and leaving the
        // active index without a tab.
        TabStrip one;
        QCOMPARE(one.closeTab(0), std::nullopt);
        QCOMPARE(one.tabs.size(), 1);
        TabStrip two = strip({"a", "b"}, 0);
        // With two tabs the valid indexes are 0 and 1. A refusal returns nothing and leaves the
        // tabs as they were.
        QCOMPARE(two.closeTab(2), std::nullopt);
        QCOMPARE(two.closeTab(-1), std::nullopt);
        QCOMPARE(tabKeys(two), QStringList({"a", "b"}));
    }

    void tabsFollowTheSection()
    {
        TabStrip tabs = strip({"a", "b", "c"}, 1);
        // Overwrites the key of the active tab in place; no tab is added and the neighbours keep
        // their keys.
        tabs.follow("documents");
        QCOMPARE(tabKeys(tabs), QStringList({"a", "documents", "c"}));
        tabs.activeTabIndex = 3; // not a tab: nothing is written
        tabs.follow("stock");
        QCOMPARE(tabKeys(tabs), QStringList({"a", "documents", "c"}));
    }
};

// Runs without an application object, which is enough because the tests need neither an event loop
// nor a window.
QTEST_APPLESS_MAIN(TestChromeRules)
#include "tst_chrome_rules.moc"
