/*
 * Builds a fresh fixture for each test, drives the navigation state through it and checks what
 * reaches the view, the lists state, the store and the record selections. Section changes run both
 * ways: some tests choose a section through the navigation, others set the key on the view, and
 * the active tab must match either way. takeCleared() hands over the selections cleared since its
 * previous call, so a test drains it before the step it measures. Steps that finish later, such as
 * the switch to the dashboard, are awaited with QTRY_VERIFY, which runs the event loop. The recent
 * files and the current session key live in shared objects that outlast a fixture.
 */
#include "navigation_fixture.h"

#include "appcore/launch_state.h"
#include "appcore/recent_files_store.h"
#include "components/app_alert.h"
#include "lists/lists_state.h"
#include "support/ui_test.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QtTest>

using RS = RecordSelection;

namespace {

// Reduces the strip to its keys in tab order, so one QCOMPARE against a string list checks the
// number, the order and the section of the tabs together.
QStringList tabKeys(const NavigationState *navigation)
{
    QStringList keys;
    for (const AppTab &tab : navigation->tabStrip().tabs)
        keys.append(tab.selectedMenuKey);
    return keys;
}

// Each call makes a new identifier, so two entries never share one; the tests recognise an entry
// by its key.
SidebarMenuItemConfig entry(const QString &key, const QString &name, bool enabled = true)
{
    return SidebarMenuItemConfig{QUuid::createUuid(), QStringLiteral("star"), key, name, enabled};
}

// The picture is twice as wide as it is high, so the square avatar expected in sessionAvatar
// cannot come from passing it through or from scaling it in proportion alone.
QByteArray pngBytes(const QColor &colour)
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes straight into bytes, which is declared before it and so outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Each private slot is a test, except initTestCase and the slot ending in _data. The class has no
// fields, so a test hands nothing to the next one through it.
class TestNavigationState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot once, before the first test, so the application is set up before a
    // fixture exists.
    void initTestCase() { UiTest::setupApplication(); }

    // The state before any call. Index 0 of the client and document chips is the entry for no
    // filter, as the chip tests further down show.
    void initialValues()
    {
        NavigationFixture f;
        QCOMPARE(tabKeys(f.navigation), QStringList{"dashboard"});
        QCOMPARE(f.navigation->activeTabIndex(), 0);
        QCOMPARE(f.navigation->isSidebarOpen(), false);
        QVERIFY(f.navigation->projectTabs().at(0).toMap().value("isSelected").toBool());
        QVERIFY(f.navigation->clientKindChips().at(0).toMap().value("isSelected").toBool());
        QVERIFY(f.navigation->documentKindChips().at(0).toMap().value("isSelected").toBool());
        QVERIFY(!f.navigation->isNotifCenterOpen());
        QVERIFY(!f.navigation->showSessionSwitchPopover());
        QVERIFY(!f.navigation->showRecipeBookExportDialog());
        QCOMPARE(f.navigation->sectionTitle(), QStringLiteral("Tableau de bord"));
    }

    // A module card opens the sidebar and shows its section at once; the
    // section keeps its own selection.
    void selectModuleFromSidebar()
    {
        NavigationFixture f;
        f.navigation->selectMenuItem(QStringLiteral("documents"), true);
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("documents"));
        QVERIFY(f.navigation->isSidebarOpen());
        QVERIFY(!f.view->isSwitchingSection());
        // RS::document is absent from the set, since documents is the section being opened. The
        // first flag is wrapped so that the whole expression is a RecordSelections, like the value
        // it is compared with.
        QCOMPARE(f.takeCleared(), RecordSelections(RS::project) | RS::client | RS::service | RS::stockItem | RS::wishlistItem);
        // Choosing a section retargets the active tab: the dashboard tab became the documents tab
        // and no second one was added.
        QCOMPARE(tabKeys(f.navigation), QStringList{"documents"});
        QCOMPARE(f.navigation->sectionTitle(), QStringLiteral("Documents"));
    }

    // From the dashboard's cards the sidebar keeps its state.
    void selectModuleFromDashboard()
    {
        NavigationFixture f;
        // The second argument tells whether the choice comes from the sidebar. With false the
        // section changes as before, but the sidebar stays closed and no selection is cleared.
        f.navigation->selectMenuItem(QStringLiteral("calendar"), false);
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("calendar"));
        QVERIFY(!f.navigation->isSidebarOpen());
        QCOMPARE(f.takeCleared(), RecordSelections());
    }

    // Choosing the section already on screen must not emit a key change or clear a selection, or
    // an open record would vanish on a second press.
    void sameSectionChangesOnlyTheSidebar()
    {
        NavigationFixture f;
        f.navigation->selectMenuItem(QStringLiteral("projects"), false);
        // Empties the record, so that the check below sees only what the second choice clears.
        f.takeCleared();
        QSignalSpy keyChanges(f.view.get(), &ContentView::selectedMenuKeyChanged);
        f.navigation->selectMenuItem(QStringLiteral("projects"), true);
        QVERIFY(f.navigation->isSidebarOpen());
        QCOMPARE(keyChanges.count(), 0);
        QCOMPARE(f.takeCleared(), RecordSelections());

        // The dashboard card closes the sidebar even on the dashboard, at once.
        f.view->setSelectedMenuKey(QStringLiteral("dashboard"));
        // Set open explicitly, so that the close below is a real change whatever the previous line
        // did to the sidebar.
        f.navigation->setIsSidebarOpen(true);
        f.navigation->selectMenuItem(QStringLiteral("dashboard"), true);
        QVERIFY(!f.navigation->isSidebarOpen());
        // The flag is down right after the close, so the sidebar does not slide shut, and it comes
        // back up once the event loop has run. This check must therefore come before the waiting
        // one.
        QVERIFY(!f.navigation->animatesSidebar());
        QTRY_VERIFY(f.navigation->animatesSidebar());
        // The dashboard is already on screen, so neither the cover nor the delay of a real switch
        // applies.
        QVERIFY(!f.view->isSwitchingSection());
        QCOMPARE(f.takeCleared(), RecordSelections());
    }

    // To the dashboard: the sidebar closes and the selections go at once, the
    // cover rises, the section follows about 0.033 s later and the cover falls
    // 0.08 s after that.
    void switchToDashboardIsDelayed()
    {
        NavigationFixture f;
        f.navigation->selectMenuItem(QStringLiteral("projects"), true);
        f.takeCleared();
        // When each step lands, and whether the cover was up when the section changed.
        QElapsedTimer clock;
        // -1 means that the step has not happened yet. An elapsed time is 0 or more, so the wait
        // below can tell the two apart.
        qint64 keyAt = -1;
        qint64 coverDownAt = -1;
        bool coverUpAtKeyChange = false;
        connect(f.view.get(), &ContentView::selectedMenuKeyChanged, this, [&] {
            keyAt = clock.elapsed();
            coverUpAtKeyChange = f.view->isSwitchingSection();
        });
        // The signal reports the rise of the cover as well as its fall; only the fall is timed.
        connect(f.view.get(), &ContentView::isSwitchingSectionChanged, this, [&] {
            if (!f.view->isSwitchingSection())
                coverDownAt = clock.elapsed();
        });
        // Started just before the call, so both times count from the choice. A timer that was
        // never started gives no meaningful elapsed().
        clock.start();
        f.navigation->selectMenuItem(QStringLiteral("dashboard"), true);
        // These checks run before the event loop does, so they see the state between the choice
        // and the change of section: sidebar closed, cover up, old key still in place.
        QVERIFY(!f.navigation->isSidebarOpen());
        QVERIFY(f.view->isSwitchingSection());
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("projects"));
        QCOMPARE(f.takeCleared(), allRecordSelections);
        QTRY_VERIFY(coverDownAt >= 0);
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("dashboard"));
        QVERIFY(coverUpAtKeyChange);
        // Only lower bounds, so a slow machine may run the steps late without failing here. They
        // sit a little under the nominal delays: a key change at 33 ms and a fall at 113 ms give
        // 33 >= 30 and 113 - 33 = 80 >= 75.
        QVERIFY(keyAt >= 30);
        QVERIFY(coverDownAt - keyAt >= 75);
        QCOMPARE(tabKeys(f.navigation), QStringList{"dashboard"});
    }

    // A section chosen while the switch to the dashboard is pending stays on screen.
    void laterChoiceWinsOverThePendingDashboard()
    {
        NavigationFixture f;
        f.navigation->selectMenuItem(QStringLiteral("projects"), true);
        // No event loop runs between these calls, so the switch to the dashboard is still pending
        // when clients is chosen.
        f.navigation->selectMenuItem(QStringLiteral("dashboard"), true);
        f.navigation->selectMenuItem(QStringLiteral("clients"), true);
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("clients"));
        QTRY_VERIFY(!f.view->isSwitchingSection());
        // Checked again once the cover is down: the key must still be clients, and the single tab
        // must agree with it.
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("clients"));
        QCOMPARE(tabKeys(f.navigation), QStringList{"clients"});
    }

    // Unlike a module card, which spares the selection of the section it opens, the settings
    // button clears the full set. The section changes at once.
    void settingsButton()
    {
        NavigationFixture f;
        f.navigation->showSettingsFromSidebar();
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("settings"));
        QVERIFY(f.navigation->isSidebarOpen());
        QCOMPARE(f.takeCleared(), allRecordSelections);
    }

    void tabsFollowEverySectionChange()
    {
        NavigationFixture f;
        // Opening a tab appends it and makes it active: from one dashboard tab, two calls lead to
        // three tabs with index 2 active and stock on screen.
        f.navigation->openNewTab(QStringLiteral("projects"));
        f.navigation->openNewTab(QStringLiteral("stock"));
        QCOMPARE(tabKeys(f.navigation), QStringList({"dashboard", "projects", "stock"}));
        QCOMPARE(f.navigation->activeTabIndex(), 2);
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("stock"));

        f.navigation->selectTab(1);
        // Only the active tab takes the new key: index 1 goes from projects to clients, while its
        // neighbours keep theirs.
        f.navigation->selectMenuItem(QStringLiteral("clients"), true);
        QVERIFY(f.navigation->isSidebarOpen());
        QCOMPARE(tabKeys(f.navigation), QStringList({"dashboard", "clients", "stock"}));
        // Each tab remembers its own section, so selecting it brings that key back to the view.
        f.navigation->selectTab(2);
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("stock"));
        f.navigation->selectTab(0);
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("dashboard"));
        // Any source of change: the active tab follows.
        f.view->setSelectedMenuKey(QStringLiteral("accounting"));
        QCOMPARE(tabKeys(f.navigation), QStringList({"accounting", "clients", "stock"}));

        // The plus button closes the sidebar, even with a dashboard already open.
        f.navigation->setIsSidebarOpen(true);
        f.navigation->openNewTab(QStringLiteral("dashboard"));
        QVERIFY(!f.navigation->isSidebarOpen());
        // The new tab is added as a fourth one; an existing tab is not reused.
        QCOMPARE(f.navigation->tabStrip().tabs.size(), 4);

        // Closing left of the active tab keeps the position: the next tab shows.
        f.navigation->selectTab(1);
        f.navigation->closeTab(0);
        QCOMPARE(tabKeys(f.navigation), QStringList({"clients", "stock", "dashboard"}));
        // Clients, at index 1, was active when accounting at index 0 closed. Index 1 now holds
        // stock, so the screen moves to stock although clients is still open.
        QCOMPARE(f.navigation->activeTabIndex(), 1);
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("stock"));

        // Leaving the session puts the window back on one dashboard tab.
        f.navigation->setIsSidebarOpen(true);
        // Three tabs are open and the second is active here, so the reset has to drop tabs, move
        // the active index and change the section.
        QVERIFY(f.view->logout());
        QCOMPARE(tabKeys(f.navigation), QStringList{"dashboard"});
        QCOMPARE(f.navigation->activeTabIndex(), 0);
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("dashboard"));
        QVERIFY(!f.navigation->isSidebarOpen());
        QSignalSpy changes(f.navigation, &NavigationState::tabsChanged);
        // The last tab cannot be closed: the call is ignored and emits nothing.
        f.navigation->closeTab(0);
        QCOMPARE(changes.count(), 0);
    }

    // The menu follows the saved preferences; other preferences leave it be.
    void menuFollowsThePreferences()
    {
        NavigationFixture f;
        f.navigation->openNewTab(QStringLiteral("services"));
        QSignalSpy menuChanges(f.navigation, &NavigationState::menuChanged);
        QSignalSpy tabChanges(f.navigation, &NavigationState::tabsChanged);
        // This edit touches a calendar preference only, so the menu must not report a change.
        f.store->editPreferences([](AppPreferences &p) { p.calendarHiddenFilters = {QStringLiteral("custom_untagged")}; });
        QCOMPARE(menuChanges.count(), 0);

        f.store->editPreferences([](AppPreferences &p) {
            p.sidebarMenuItems = {entry(QStringLiteral("services"), QStringLiteral("Prestations")),
                                  entry(QStringLiteral("dashboard"), QStringLiteral("Accueil"), false)};
        });
        QCOMPARE(menuChanges.count(), 1);
        // At least one signal is enough here, since the tabs take their titles from the menu
        // names.
        QVERIFY(tabChanges.count() >= 1);
        // Index 1 is the services tab opened before the edit: its title follows the saved name and
        // is not frozen when the tab opens.
        QCOMPARE(f.navigation->property("tabs").toList().at(1).toMap().value("title").toString(), QStringLiteral("Prestations"));
        QCOMPARE(f.navigation->sectionTitle(), QStringLiteral("Prestations"));
        // A disabled entry still gives its saved name, although the list of enabled keys starts
        // with services.
        QCOMPARE(f.navigation->menuDisplayName(QStringLiteral("dashboard")), QStringLiteral("Accueil"));
        QCOMPARE(f.navigation->enabledMenuKeys().first(), QStringLiteral("services"));
        QVERIFY(!f.navigation->property("dashboardMenuItem").isValid());
    }

    void projectTabsAndArchive()
    {
        NavigationFixture f;
        ListsState *lists = f.view->lists();
        // A single type option sits between two fixed tabs: index 0 comes before the options, Pro
        // lands at index 1 and Autre follows at index 2.
        f.store->setProjectTypeOptions({QStringLiteral("Pro")});
        QVariantList tabs = f.navigation->projectTabs();
        QCOMPARE(tabs.at(1).toMap().value("title").toString(), QStringLiteral("Pro"));
        QCOMPARE(tabs.at(2).toMap().value("title").toString(), QStringLiteral("Autre"));
        QVERIFY(tabs.at(0).toMap().value("isSelected").toBool());

        // The tab is found by its key, Clients, not by the title Pro that it shows. Selecting it
        // twice keeps it selected, whereas a client chip pressed twice is released.
        f.navigation->selectProjectTab(QStringLiteral("Clients"));
        f.navigation->selectProjectTab(QStringLiteral("Clients"));
        tabs = f.navigation->projectTabs();
        QVERIFY(tabs.at(1).toMap().value("isSelected").toBool());
        QVERIFY(!tabs.at(0).toMap().value("isSelected").toBool());

        QCOMPARE(lists->selectedProjectTab(), QStringLiteral("Clients"));

        // Showing the archive empties the status filter; hiding it does not restore it.
        lists->setSelectedProjectStatusFilter({QStringLiteral("En cours")});
        f.navigation->toggleArchivedProjects();
        QVERIFY(lists->showArchivedProjects());
        QVERIFY(lists->selectedProjectStatusFilter().isEmpty());
        // Set while the archive is showing, this value must survive the hiding below: only showing
        // the archive empties the filter.
        lists->setSelectedProjectStatusFilter({QStringLiteral("En cours")});
        f.navigation->toggleArchivedProjects();
        QVERIFY(!lists->showArchivedProjects());
        QCOMPARE(lists->selectedProjectStatusFilter(), QStringList{QStringLiteral("En cours")});
    }

    void clientChipsCountEveryClient()
    {
        NavigationFixture f;
        ListsState *lists = f.view->lists();
        // Refreshes the lists first, so the counts are current without waiting for the event loop,
        // then joins each title to its detail, as in "Tous" and "(0)".
        auto titles = [&] {
            lists->refresh();
            QStringList result;
            for (const QVariant &chip : f.navigation->clientKindChips())
                result.append(chip.toMap().value("title").toString() + QLatin1Char(' ') + chip.toMap().value("detail").toString());
            return result;
        };
        QCOMPARE(titles(), QStringList({"Tous (0)", "Particuliers (0)", "Professionnels (0)"}));

        // Only the client at index 2 gets a kind. The other two keep the default and count as
        // Particuliers, which gives 3 = 2 + 1.
        QList<ClientItem> clients(3);
        clients[0].lastName = QStringLiteral("Durand");
        clients[2].kind = ClientKind::professionnel;
        QSignalSpy changes(f.navigation, &NavigationState::clientKindChipsChanged);
        f.store->setClients(clients);
        // Waits because the chips may report the new clients only after the event loop has run.
        // The spy exists before the clients are set, so an immediate signal counts as well.
        QTRY_VERIFY(changes.count() >= 1);
        // Neither the search text nor the tag filter reaches the counts.
        lists->setSearchText(QStringLiteral("Durand"));
        // No client carries this new identifier. Counts that obeyed the tag filter would fall to
        // 0, and counts that obeyed the search text would leave Durand alone.
        lists->setSelectedClientTagFilter({QUuid::createUuid().toString()});
        QCOMPARE(titles(), QStringList({"Tous (3)", "Particuliers (2)", "Professionnels (1)"}));

        f.navigation->selectClientKindFilter(QStringLiteral("Particulier"));
        QCOMPARE(lists->selectedClientKindFilter(), QStringLiteral("Particulier"));
        QVERIFY(f.navigation->clientKindChips().at(1).toMap().value("isSelected").toBool());
        // Pressed again: every client, and the all-clients chip is the selected one.
        f.navigation->selectClientKindFilter(QStringLiteral("Particulier"));
        QVERIFY(lists->selectedClientKindFilter().isEmpty());
        QVERIFY(f.navigation->clientKindChips().at(0).toMap().value("isSelected").toBool());
        f.navigation->selectClientKindFilter(QStringLiteral("Professionnel"));
        // An empty kind releases whichever chip is selected, just as pressing that chip again
        // does.
        f.navigation->selectClientKindFilter(QString());
        QVERIFY(lists->selectedClientKindFilter().isEmpty());
    }

    void documentKindChips()
    {
        NavigationFixture f;
        ListsState *lists = f.view->lists();
        // Identifier texts as the lists keep them: any case, braces or not.
        const QString quoteSent = f.store->quoteStatuses().at(1).id.toString();
        // Written without braces and in capitals, while quoteSent has braces and small letters.
        // Statuses must therefore be matched as identifiers, not as text.
        const QString invoicePaid = f.store->invoiceStatuses().at(2).id.toString(QUuid::WithoutBraces).toUpper();
        const QString noStatus = QStringLiteral("00000000-0000-0000-0000-000000000001");

        lists->setSelectedDocumentStatusFilterID({quoteSent, noStatus, invoicePaid});
        lists->setDocumentAlertFilter(QStringLiteral("expired"));
        // Of the three entries only quoteSent belongs to quotes, so it alone stays, in the
        // spelling it was given. The alert filter goes even though a status survives.
        f.navigation->selectDocumentKindChip(QStringLiteral("Devis"));
        QCOMPARE(lists->selectedDocumentKindFilter(), QStringLiteral("Devis"));
        QCOMPARE(lists->selectedDocumentStatusFilterID(), QStringList{quoteSent});
        QVERIFY(lists->documentAlertFilter().isEmpty());

        // From quotes to invoices: every quote status goes, the no-status entry too.
        lists->setSelectedDocumentStatusFilterID({quoteSent, noStatus});
        lists->setDocumentAlertFilter(QStringLiteral("expired"));
        f.navigation->selectDocumentKindChip(QStringLiteral("Facture"));
        QCOMPARE(lists->selectedDocumentKindFilter(), QStringLiteral("Facture"));
        QVERIFY(lists->selectedDocumentStatusFilterID().isEmpty());
        QVERIFY(lists->documentAlertFilter().isEmpty());
        QVERIFY(f.navigation->documentKindChips().at(2).toMap().value("isSelected").toBool());

        lists->setSelectedDocumentStatusFilterID({invoicePaid});
        lists->setDocumentAlertFilter(QStringLiteral("late"));
        // The chip for every kind keeps no status at all, not even one that fitted the kind
        // selected before.
        f.navigation->selectDocumentKindChip(QString());
        QVERIFY(lists->selectedDocumentKindFilter().isEmpty());
        QVERIFY(lists->selectedDocumentStatusFilterID().isEmpty());
        QVERIFY(lists->documentAlertFilter().isEmpty());
        QVERIFY(f.navigation->documentKindChips().at(0).toMap().value("isSelected").toBool());
    }

    void headerActions()
    {
        NavigationFixture f;
        // The key is set on the view itself, which leaves the sidebar closed, so the first toggle
        // opens it.
        f.view->setSelectedMenuKey(QStringLiteral("clients"));
        f.takeCleared();
        f.navigation->toggleSidebar();
        QVERIFY(f.navigation->isSidebarOpen());
        // RS::client goes although clients is on screen, unlike with a module card;
        // RS::wishlistItem is the one absent. Closing the sidebar afterwards clears nothing.
        QCOMPARE(f.takeCleared(), RecordSelections(RS::project) | RS::client | RS::service | RS::document | RS::stockItem);
        f.navigation->toggleSidebar();
        QVERIFY(!f.navigation->isSidebarOpen());
        QCOMPARE(f.takeCleared(), RecordSelections());
        f.view->setIsWindowFullScreen(true);
        // The sidebar is closed at this point, so this toggle opens it; with a full-screen window,
        // opening clears no selection.
        f.navigation->toggleSidebar();
        QCOMPARE(f.takeCleared(), RecordSelections());

        // The dashboard button: at once, every selection, the sidebar closed.
        f.navigation->goToDashboardFromHeader();
        QCOMPARE(f.view->selectedMenuKey(), QStringLiteral("dashboard"));
        QVERIFY(!f.view->isSwitchingSection());
        QVERIFY(!f.navigation->isSidebarOpen());
        QCOMPARE(f.takeCleared(), allRecordSelections);
        QCOMPARE(tabKeys(f.navigation), QStringList{"dashboard"});
        // Pressed on the dashboard itself, the button still clears the full set, whereas choosing
        // the dashboard card there clears nothing.
        f.navigation->goToDashboardFromHeader();
        QCOMPARE(f.takeCleared(), allRecordSelections);

        // Text made of blanks only must also end up as an empty string.
        f.view->lists()->setSearchText(QStringLiteral("  "));
        f.navigation->clearSearchText();
        QVERIFY(f.view->lists()->searchText().isEmpty());

        QSignalSpy search(f.navigation, &NavigationState::globalSearchRequested);
        f.navigation->showGlobalSearch();
        // Each call emits the request again; a second one does not cancel the first.
        f.navigation->showGlobalSearch();
        QCOMPARE(search.count(), 2);
    }

    // What the header binds to: the accounting tab arrives by its name, and
    // the filters and the button by theirs.
    void headerSlotsByName()
    {
        NavigationFixture f;
        PageHeaderSlotsValue slotsShown = f.navigation->headerSlots(QStringLiteral("accounting"), false,
                                                                    QStringLiteral("recipeBook"), false, false);
        QCOMPARE(slotsShown.action, QStringLiteral("exportReceiptsBook"));
        QCOMPARE(slotsShown.filters, QStringLiteral("none"));
        QVERIFY(slotsShown.rightGroup && slotsShown.searchField && slotsShown.title && slotsShown.logo);
        slotsShown = f.navigation->headerSlots(QStringLiteral("stock"), true, QStringLiteral("summary"), false, false);
        QCOMPARE(slotsShown.filters, QStringLiteral("stockLevelChips"));
        QCOMPARE(slotsShown.action, QStringLiteral("add"));
        QVERIFY(!slotsShown.title && !slotsShown.logo);
        // An empty accounting tab name is accepted for a section that has no such tabs.
        slotsShown = f.navigation->headerSlots(QStringLiteral("calendar"), false, QString(), false, false);
        QVERIFY(slotsShown.dashboardButton && slotsShown.calendarDropdown && !slotsShown.rightGroup);
    }

    void receiptsBookExportDialog()
    {
        NavigationFixture f;
        QSignalSpy pdf(f.navigation, &NavigationState::receiptsBookPDFExportRequested);
        QSignalSpy csv(f.navigation, &NavigationState::receiptsBookCSVExportRequested);
        f.navigation->requestReceiptsBookExport();
        QVERIFY(f.navigation->showRecipeBookExportDialog());
        // The test owns the returned alert. It is declared after the fixture and so is destroyed
        // before the navigation state its buttons act on.
        std::unique_ptr<AppAlertConfig> alert(f.navigation->receiptsBookExportAlert());
        QCOMPARE(alert->title(), QStringLiteral("Exporter le livre de recettes"));
        QCOMPARE(alert->message(), QStringLiteral("Choisissez le format d'export."));
        QCOMPARE(alert->buttonCount(), 3);
        QCOMPARE(alert->buttonAt(0)->label(), QStringLiteral("Télécharger en PDF"));
        QCOMPARE(alert->buttonAt(1)->label(), QStringLiteral("Exporter en CSV (Excel / Numbers)"));
        QCOMPARE(alert->buttonAt(2)->role(), AppDialogButton::Cancel);
        // Running a button stands for pressing it. It closes the dialog and emits one request; the
        // spies see only signals, and no file is written here.
        alert->buttonAt(1)->run();
        QVERIFY(!f.navigation->showRecipeBookExportDialog());
        QCOMPARE(csv.count(), 1);
        QCOMPARE(pdf.count(), 0);
        f.navigation->requestReceiptsBookExport();
        // The same alert object serves again after the dialog has reopened. Cancel closes it
        // without a request, so the two counts still add up to the 1 from the CSV button.
        alert->buttonAt(2)->run();
        QVERIFY(!f.navigation->showRecipeBookExportDialog());
        QCOMPARE(pdf.count() + csv.count(), 1);
        alert->buttonAt(0)->run();
        QCOMPARE(pdf.count(), 1);
    }

    void sessionMenu()
    {
        NavigationFixture f;
        // The store is shared, so entries left by earlier use would upset the sizes checked below.
        RecentFilesStore &recents = RecentFilesStore::shared();
        recents.clear();
        QTemporaryDir files;
        // Creates a real, empty file and returns its URL; the temporary directory removes the
        // files when the test ends.
        auto session = [&](const QString &name) {
            const QString path = files.filePath(name);
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            return QUrl::fromLocalFile(path);
        };
        const QUrl a = session(QStringLiteral("atelier.cdb"));
        const QUrl b = session(QStringLiteral("boutique.cdb"));
        recents.add(b, std::nullopt, QStringLiteral("Boutique"));
        // Added last, so it comes first in the list. It has no given name and shows as "atelier",
        // its file name without the extension.
        recents.add(a);
        MenuCommandsState::shared().setCurrentSessionURLString(RecentFilesStore::urlKey(a));

        // The current session is left out of the list, so only boutique remains. With no current
        // session, both appear.
        QVariantList others = f.navigation->property("otherRecentSessions").toList();
        QCOMPARE(others.size(), 1);
        QCOMPARE(others.at(0).toMap().value("name").toString(), QStringLiteral("Boutique"));
        MenuCommandsState::shared().setCurrentSessionURLString(QString());
        others = f.navigation->property("otherRecentSessions").toList();
        QCOMPARE(others.size(), 2);
        QCOMPARE(others.at(0).toMap().value("name").toString(), QStringLiteral("atelier"));

        f.navigation->toggleSessionSwitchPopover();
        QVERIFY(f.navigation->showSessionSwitchPopover());
        // Choosing a recent session does not open it: the view holds it as a pending entry and
        // asks first.
        f.navigation->chooseRecentSession(RecentFilesStore::urlKey(b));
        QVERIFY(!f.navigation->showSessionSwitchPopover());
        // QVERIFY leaves the test when it fails, so the next line never reads through an empty
        // entry.
        QVERIFY(f.view->pendingOpenEntry());
        QCOMPARE(f.view->pendingOpenEntry()->urlString, RecentFilesStore::urlKey(b));
        QVERIFY(f.view->showSwitchSessionForRecentAlert());

        f.navigation->requestLogout();
        QVERIFY(f.view->showQuitSessionAlert());

        // "Créer une session": the popover closes and the session is left
        // behind the disconnecting overlay.
        f.navigation->setShowSessionSwitchPopover(true);
        f.navigation->createSessionFromMenu();
        QVERIFY(!f.navigation->showSessionSwitchPopover());
        QVERIFY(f.view->showDisconnectingOverlay());

        f.navigation->toggleNotificationCenter();
        QVERIFY(f.navigation->isNotifCenterOpen());
        f.navigation->toggleNotificationCenter();
        QVERIFY(!f.navigation->isNotifCenterOpen());
        // Empties the shared objects, which outlive this fixture and would carry the two sessions
        // into later tests.
        recents.clear();
        MenuCommandsState::shared().setCurrentSessionURLString(QString());
    }

    void sessionAvatar()
    {
        NavigationFixture f;
        // An empty source means that there is no picture and the placeholder shows.
        QCOMPARE(f.navigation->currentSessionAvatarSource(), QString());
        QSignalSpy changes(f.navigation, &NavigationState::currentSessionAvatarChanged);
        f.store->setSessionProfilePhotoData(pngBytes(Qt::red));
        QCOMPARE(changes.count(), 1);
        const QString source = f.navigation->currentSessionAvatarSource();
        QVERIFY(source.startsWith(QStringLiteral("data:image/png;base64,")));
        // The base64 payload starts just after the first comma; what stands before it is the data
        // URL header.
        const QImage round = QImage::fromData(QByteArray::fromBase64(source.mid(source.indexOf(',') + 1).toLatin1()));
        // Filling the square scales 40 by 20 by 4.8 to 192 by 96, and the width is then cut to 96.
        QCOMPARE(round.size(), QSize(96, 96));
        // Filled to the square, cut to a circle.
        QCOMPARE(round.pixelColor(48, 48), QColor(Qt::red));
        // The circle has its centre near (48, 48) and a radius of 48. The corner pixel (1, 1) is
        // about 66 away, so it must be transparent.
        QCOMPARE(round.pixelColor(1, 1).alpha(), 0);

        // An image name that names nothing falls back to the photo; bytes
        // that are no image give the placeholder.
        f.store->setSessionProfileImageName(QStringLiteral("no_such_image"));
        QCOMPARE(f.navigation->currentSessionAvatarSource(), source);
        f.store->setSessionProfilePhotoData(QByteArray("not an image"));
        QCOMPARE(f.navigation->currentSessionAvatarSource(), QString());
    }

    void menuCounters()
    {
        NavigationFixture f;
        QCOMPARE(f.navigation->menuItemCounter(QStringLiteral("documents")), 0);
        QSignalSpy changes(f.navigation, &NavigationState::countersChanged);
        // Without a counter the cards read 0. Installing one is itself a change of the counts; its
        // first number goes to documents and its second to projects.
        f.navigation->setDepositDecisionCounter([] { return SidebarMenu::DepositDecisionCounts{12, 2}; });
        QCOMPARE(changes.count(), 1);
        const MenuCountersValue counters = f.navigation->property("menuItemCounters").value<MenuCountersValue>();
        QCOMPARE(counters.of(QStringLiteral("documents")), 12);
        QCOMPARE(counters.of(QStringLiteral("projects")), 2);
        QCOMPARE(counters.of(QStringLiteral("clients")), 0);
        // A key the menu does not show is said, not read as a silent 0.
        QTest::ignoreMessage(QtWarningMsg, "MenuCountersValue: no card nulle part in the menu");
        // ignoreMessage also demands its message: the test fails if this call does not print that
        // exact warning.
        QCOMPARE(counters.of(QStringLiteral("nulle part")), 0);
        f.store->setDocuments({});
        QCOMPARE(changes.count(), 1); // unchanged value: no signal from the store
        // An edit counts as a change even when its body does nothing, unlike setting an equal
        // value.
        f.store->editDocuments([](auto &) {});
        QCOMPARE(changes.count(), 2);
    }

    // Every card reads the whole map: the documents are counted once per
    // change of what the counts read, and each change gives the new counts.
    void menuCountersAreCountedOncePerChange_data()
    {
        // Qt Test runs the function below once for each row. A row carries the name of the store
        // edit to make.
        QTest::addColumn<QString>("change");
        QTest::newRow("documents") << QStringLiteral("documents");
        QTest::newRow("activities") << QStringLiteral("projects");
        QTest::newRow("invoice statuses") << QStringLiteral("statuses");
    }
    void menuCountersAreCountedOncePerChange()
    {
        QFETCH(QString, change);
        NavigationFixture f;
        // Both numbers are captured by reference: passes counts the calls, and documents can
        // change without the navigation state being told.
        int passes = 0;
        int documents = 3;
        f.navigation->setDepositDecisionCounter([&] {
            ++passes;
            return SidebarMenu::DepositDecisionCounts{documents, 1};
        });
        // Twelve reads stand for twelve cards, and together they may cost only one pass of the
        // counter.
        for (int card = 0; card < 12; ++card) {
            const MenuCountersValue counters = f.navigation->property("menuItemCounters").value<MenuCountersValue>();
            QCOMPARE(counters.of(QStringLiteral("documents")), 3);
            QCOMPARE(counters.of(QStringLiteral("projects")), 1);
        }
        QCOMPARE(passes, 1);
        QSignalSpy changes(f.navigation, &NavigationState::countersChanged);
        // Nothing is signalled here, so a result kept from before would still read 3. The store
        // edit below is what makes it stale.
        documents = 5;
        if (change == QLatin1String("documents"))
            f.store->editDocuments([](auto &) {});
        else if (change == QLatin1String("projects"))
            f.store->editProjects([](auto &) {});
        else
            f.store->editInvoiceStatuses([](auto &) {});
        // One edit gives exactly one signal, or the cards would read the map again for nothing.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(f.navigation->menuItemCounter(QStringLiteral("documents")), 5);
        QCOMPARE(f.navigation->property("menuItemCounters").value<MenuCountersValue>().of(QStringLiteral("documents")), 5);
        // The single counter and the map share the same result: two reads after the edit add one
        // pass to the first, 1 + 1 = 2.
        QCOMPARE(passes, 2);
    }
};

// The class is defined in a source file, so its generated moc code has to be included below, after
// the class definition it needs.
QTEST_MAIN(TestNavigationState)
#include "tst_navigation_state.moc"
