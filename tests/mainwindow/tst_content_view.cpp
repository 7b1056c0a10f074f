/*
 * Drives a ContentView from the outside and reads the outcome back through the view, its lists()
 * state and its store. Settings go to a temporary home chosen before the first test and are
 * cleared before each one. Tests that change the store declare a StoreSandbox ahead of the view,
 * so the view is destroyed before the sandbox. Only the last test loads QML.
 */
#include "lists/lists_state.h"
#include "mainwindow/content_view.h"
#include "model/cached_image_provider.h"
#include "platform/app_settings.h"
#include "platform/settings_writes.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/ui_test.h"

#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QtTest>

class TestContentView : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the folders named in the environment outlast all the
    // tests; QTemporaryDir deletes them at the end.
    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase()
    {
        // A failure in initTestCase() makes Qt Test skip the test functions, so none of them runs
        // against the user's own folders.
        QVERIFY(m_home.isValid());
        // Qt takes its data and settings folders from these variables on Linux, so they are set
        // before setupApplication() and before the first view.
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        UiTest::setupApplication();
    }

    // Qt Test calls this before every test function and every data row, so a sort order stored by
    // one is not the starting value of the next.
    void init() { SettingsWrites::clearAll(); }

    void userDefaultsStartWithTheirDefaults()
    {
        ContentView view;
        QCOMPARE(view.hasCompletedOnboarding(), false);
        const ListsState *lists = view.lists();
        QCOMPARE(lists->projectSortOrderRaw(), QStringLiteral("recentFirst"));
        QCOMPARE(lists->serviceSortOrderRaw(), QStringLiteral("recentFirst"));
        QCOMPARE(lists->stockSortOrderRaw(), QStringLiteral("recentFirst"));
        // QString compares null and empty as equal, so either one passes as "no filter".
        QCOMPARE(lists->stockLevelFilterRaw(), QString());
    }

    // Read back at once, written to the disk off the interface thread, kept
    // for the next start.
    void userDefaultsAreReadBackAtOnceAndKept()
    {
        {
            // The inner scope destroys the view before the settings are read below: by then the
            // pending write must have reached the disk.
            ContentView view;
            QSignalSpy spy(view.lists(), &ListsState::stockLevelFilterRawChanged);
            view.lists()->setStockLevelFilterRaw(QStringLiteral("En rupture"));
            view.lists()->setStockLevelFilterRaw(QStringLiteral("En rupture"));
            // Two calls with the same text give one signal, since setting the current value again
            // is not a change.
            QCOMPARE(spy.count(), 1);
            view.setHasCompletedOnboarding(true);
            view.lists()->setProjectSortOrderRaw(QStringLiteral("alphabetical"));
            QCOMPARE(view.lists()->stockLevelFilterRaw(), QStringLiteral("En rupture"));
            QCOMPARE(view.lists()->projectSortOrderRaw(), QStringLiteral("alphabetical"));
            QVERIFY(view.hasCompletedOnboarding());
            // The getters above already gave the new value, so they cannot be reading it from the
            // settings, where the key is still absent.
            QVERIFY(!AppSettings::open()->contains(QStringLiteral("stockLevelFilter")));
        }
        QCOMPARE(AppSettings::open()->value(QStringLiteral("stockLevelFilter")).toString(), QStringLiteral("En rupture"));
        // A second view stands for the next start and has only the stored settings to go by.
        ContentView again;
        QCOMPARE(again.hasCompletedOnboarding(), true);
        QCOMPARE(again.lists()->projectSortOrderRaw(), QStringLiteral("alphabetical"));
        QCOMPARE(again.lists()->stockLevelFilterRaw(), QStringLiteral("En rupture"));
    }

    void startsCoveredAndLocked()
    {
        ContentView view;
        // handleMainViewAppear() has not been called, so the view is still in the state its
        // constructor leaves.
        QVERIFY(view.showLaunchOverlay());
        QVERIFY(view.isLoadingScreenVisible());
        QVERIFY(!view.isDataLoaded());
        QCOMPARE(view.selectedMenuKey(), QStringLiteral("dashboard"));
        QCOMPARE(view.launchTransition(), ContentView::Fade);
        QVERIFY(!view.launchViewID().isNull());
        QVERIFY(view.store());
        QVERIFY(view.shell() && view.navigation() && view.components() && view.lists());
    }

    void sessionDisplayNameIsTrimmedAndShortened_data()
    {
        QTest::addColumn<QString>("sessionName");
        QTest::addColumn<QString>("userFile");
        QTest::addColumn<QString>("shown");
        // Trimming comes before the cut and not after it: the 19 characters kept end in the space
        // after "poterie", which stays ahead of the ellipsis.
        QTest::newRow("28 characters") << " \n Atelier de poterie du Sud \t" << "" << "Atelier de poterie \u2026";
        QTest::newRow("20 characters") << "Menuiserie Lefebvre!" << "" << "Menuiserie Lefebvre!";
        // One over the limit of 20: the first 19 characters are kept and the ellipsis is the
        // twentieth.
        QTest::newRow("21 characters") << "Menuiserie Lefebvre!!" << "" << "Menuiserie Lefebvre\u2026";
        QTest::newRow("no name") << "" << "" << "database";
        QTest::newRow("blank name") << " \n\t" << "" << "database";
        // Without a session name the file name is used, less its last suffix only, so ".v2" stays.
        QTest::newRow("no name, user's file") << "" << "Ma boutique.v2.cdb" << "Ma boutique.v2";
        // Characters as the user sees them: an emoji is one and is never cut in half.
        QTest::newRow("emoji at the cut") << QString::fromUtf8("Fromagerie Dupont \U0001F9C0 et fils")
                                          << "" << QString::fromUtf8("Fromagerie Dupont \U0001F9C0\u2026");
        // 20 characters but 21 UTF-16 units, as the emoji takes two: a limit based on
        // QString::size() would shorten this name.
        QTest::newRow("20 with an emoji") << QString::fromUtf8("Fleurs de Provence \U0001F33B") << ""
                                          << QString::fromUtf8("Fleurs de Provence \U0001F33B");
        // Each accented e is a letter plus a combining mark, so 22 UTF-16 units make 20 characters
        // and nothing is cut.
        QTest::newRow("combining accents") << QString::fromUtf8("Cafe\u0301 de l'e\u0301glise Ste") << ""
                                           << QString::fromUtf8("Cafe\u0301 de l'e\u0301glise Ste");
    }
    void sessionDisplayNameIsTrimmedAndShortened()
    {
        QFETCH(QString, sessionName);
        QFETCH(QString, userFile);
        QFETCH(QString, shown);
        StoreSandbox sandbox;
        ContentView view;
        QSignalSpy changed(&view, &ContentView::sessionDisplayNameChanged);
        // The view already exists, so the displayed name has to follow the store and not be fixed
        // at construction.
        view.store()->setSessionName(sessionName);
        if (!userFile.isEmpty())
            view.store()->setDefaultCDBFile(QUrl::fromLocalFile(sandbox.userPath(userFile)));
        QCOMPARE(view.sessionDisplayName(), shown);
        // The finder starts at 0 and returns -1 past the end, so the number of successful steps is
        // the number of visible characters: 8 for "database".
        int characters = 0;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, shown);
        while (finder.toNextBoundary() >= 0)
            ++characters;
        QVERIFY(characters <= 20);
        // Only rows with an empty session name may go without a signal; the blank name must still
        // give one, although it shows the fallback.
        QVERIFY(!changed.isEmpty() || sessionName.isEmpty());
    }

    void menuDisplayNameUsesTheMenuElseTheKey()
    {
        StoreSandbox sandbox;
        ContentView view;
        QCOMPARE(view.menuDisplayName("calendar"), QStringLiteral("Calendrier"));
        QCOMPARE(view.menuDisplayName("settings"), QStringLiteral("Paramètres"));
        // A key without a menu entry is capitalised word by word and the other letters are
        // lowered, hence the small l.
        QCOMPARE(view.menuDisplayName("invoiceLogo"), QStringLiteral("Invoicelogo"));
        QCOMPARE(view.menuDisplayName("notes de frais"), QStringLiteral("Notes De Frais"));
        view.store()->editPreferences([](AppPreferences &p) {
            // This one entry replaces the whole list; its last field, false, disables it.
            p.sidebarMenuItems = {{QUuid::createUuid(), "person.2", "clients", "Mes clients", false}};
        });
        // Disabled entries count too.
        QCOMPARE(view.menuDisplayName("clients"), QStringLiteral("Mes clients"));
    }

    void logoIsTheSessionsWhenItGivesAnImage()
    {
        StoreSandbox sandbox;
        ContentView view;
        QSignalSpy changed(&view, &ContentView::profileLogoURLChanged);
        QCOMPARE(view.appLogoSource(), ContentView::builtInLogoSource());

        const QString saved = view.store()->sessionMediaFolderURL().toLocalFile() + "/logo.png";
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(saved));
        // A picture outside the session's media folder is not read.
        const QString outside = sandbox.userPath("logo.png");
        // The same valid image is saved in both places, so only the folder can explain why this
        // one is refused.
        QVERIFY(image.save(outside));
        view.store()->editPreferences([&](AppPreferences &p) { p.customManagerLogoURL = QUrl::fromLocalFile(outside); });
        QCOMPARE(view.appLogoSource(), ContentView::builtInLogoSource());
        view.store()->editPreferences([&](AppPreferences &p) { p.customManagerLogoURL = QUrl::fromLocalFile(saved); });
        QCOMPARE(view.profileLogoURL(), QUrl::fromLocalFile(saved));
        QCOMPARE(view.appLogoSource(), CachedImageProvider::source(QUrl::fromLocalFile(saved)));

        // A logo chosen in the settings and not saved yet wins; a file that is
        // gone gives the built-in logo, without a message.
        view.setManagerLogoURL(QUrl::fromLocalFile(sandbox.userPath("gone.png")));
        QCOMPARE(view.profileLogoURL(), QUrl::fromLocalFile(sandbox.userPath("gone.png")));
        QCOMPARE(view.appLogoSource(), ContentView::builtInLogoSource());
        // A lower bound: the saved logo and then the chosen one each change the URL.
        QVERIFY(changed.count() >= 2);
    }

    void pageClientListsKeepClientsWithRecords()
    {
        StoreSandbox sandbox;
        ContentView view;
        AppDataStore &store = *view.store();
        // With an empty name this client sorts by its company, which puts it last.
        ClientItem pro = StoreSandbox::client(1, "");
        pro.kind = ClientKind::professionnel;
        pro.company = "zinc & co";
        store.setClients({StoreSandbox::client(2, "Martin"), pro, StoreSandbox::client(3, "Personne"),
                          StoreSandbox::client(4, "martin"), StoreSandbox::client(5, "Durand")});
        auto project = [](int client, const QString &type) {
            ProjectItem item;
            item.id = QUuid::createUuid();
            item.type = type;
            item.linkedClientID = StoreSandbox::uuid(client);
            return item;
        };
        // Client 3 has only a "Personnel" project and drops out; client 5 has one too but stays
        // for "Autre". Clients 2 and 5 have two projects each and are still listed once.
        store.setProjects({project(3, "Personnel"), project(2, "Clients"), project(5, "Personnel"),
                           project(5, "Autre"), project(1, "Clients"), project(4, "Clients"), project(2, "Clients")});
        CommercialDocumentItem document;
        document.clientID = StoreSandbox::uuid(4);
        store.setDocuments({document});

        auto names = [](const QList<ClientItem> &clients) {
            QStringList list;
            for (const ClientItem &client : clients)
                list << client.sortName();
            return list;
        };
        // Equal names keep their stored order.
        QCOMPARE(names(view.projectsPageClients()), (QStringList{"Durand", "Martin", "martin", "zinc & co"}));
        QCOMPARE(names(view.documentsPageClients()), QStringList{"martin"});
        store.setDocuments({});
        QVERIFY(view.documentsPageClients().isEmpty());
    }

    void changingSectionEmptiesTheListSearch()
    {
        StoreSandbox sandbox;
        ContentView view;
        view.lists()->setSearchText("facture");
        view.setSelectedMenuKey("documents");
        QVERIFY(view.lists()->searchText().isEmpty());
        view.lists()->setSearchText("facture");
        // Selecting the section already on screen is not a change, so the search text survives.
        view.setSelectedMenuKey("documents");
        QCOMPARE(view.lists()->searchText(), QStringLiteral("facture"));
    }

    void windowTitleStaysTheApplications()
    {
        StoreSandbox sandbox;
        ContentView view;
        QWindow window;
        window.setTitle("Autre chose");
        QWindow splash;
        splash.setFlags(Qt::FramelessWindowHint);
        splash.setTitle("splash");
        view.store()->setSessionName("Atelier");
        // The title is corrected later, from the event loop, which QTRY_COMPARE keeps running.
        // Checking the frameless splash only afterwards shows that it was passed over, not merely
        // not reached yet.
        QTRY_COMPARE(window.title(), QStringLiteral("Velbra Zevi"));
        QCOMPARE(splash.title(), QStringLiteral("splash"));
    }

    void rootLoadsWithTheView()
    {
        // Declared before the window, so the QML that holds a pointer to the view is destroyed
        // first.
        ContentView view;
        auto window = UiTest::load(QStringLiteral("mainwindow/qml/ContentViewRoot.qml"),
                                   {{QStringLiteral("contentView"), QVariant::fromValue(&view)}}, QSize(1280, 920));
        QVERIFY(window);
        QCOMPARE(window->rootObject()->objectName(), QStringLiteral("contentViewRoot"));
    }
};

QTEST_MAIN(TestContentView)
#include "tst_content_view.moc"
