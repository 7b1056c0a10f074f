// The menu commands of the main window, per section: "Nouveau", "Modifier",
// "Exporter en PDF", "Enregistrer", "Rechercher", the enabling of the menu, the
// floating settings button, and the start-up of the main view.

#include "app/app_settings.h"
#include "app/launch_state.h"
#include "app/notifier.h"
#include "components/action_feedback.h"
#include "components/app_alert.h"
#include "components/components_state.h"
#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"

#include <QSettings>
#include <QtTest>

namespace {

using Kind = ContentView::SelectionKind;

// A section's selection as its state object would hold it.
class FakeSelection : public QObject
{
    Q_OBJECT
public:
    bool selected = false;
    int edits = 0;
    int pdfs = 0;
    void select(bool value)
    {
        selected = value;
        Q_EMIT changed();
    }
Q_SIGNALS:
    void changed();
};

// Every section registered as the screens of later subsystems will: the
// accounting forms by sub-tab, the external tools once unlocked.
struct Sections
{
    explicit Sections(ContentView &view)
    {
        for (int i = 0; i < ContentView::selectionKindCount; ++i) {
            FakeSelection *s = &selections[i];
            ContentView::Selection selection{
                [s] { return s->selected; },
                [s] { s->select(false); },
                [s] { ++s->edits; },
                i == int(Kind::document) ? std::function<void()>([s] { ++s->pdfs; }) : std::function<void()>()};
            view.registerSelection(Kind(i), s, &FakeSelection::changed, selection);
        }
        const auto form = [this](const QString &key, const QString &name, std::function<bool()> applies = {}) {
            view_->registerCreationForm(key, std::move(applies), [this, name] { opened << name; });
        };
        view_ = &view;
        for (const char *key : {"projects", "clients", "services", "documents", "stock", "calendar"})
            form(QString::fromLatin1(key), QString::fromLatin1(key));
        form("accounting", "purchase", [this] { return accountingTab == "purchases"; });
        form("accounting", "declaration", [this] { return accountingTab == "urssaf"; });
        form("accounting", "subscription", [this] { return accountingTab == "recurring"; });
        form("externalTools", "tool", [this] { return toolsUnlocked; });
        // Forms of sections whose "Nouveau" does nothing are never reached.
        form("dashboard", "dashboard");
        form("settings", "settings");

        const auto settings = [this](const QString &key, std::function<bool()> applies = {}) {
            view_->registerSectionSettings(key, std::move(applies), [this, key] { settingsOpened << key; });
        };
        for (const char *key : {"projects", "clients", "services", "documents", "stock"})
            settings(QString::fromLatin1(key));
        settings("accounting", [this] { return accountingTab != "summary" && accountingTab != "purchases"; });
        settings("externalTools", [this] { return toolsUnlocked && !selections[int(Kind::externalTool)].selected; });
    }

    FakeSelection selections[ContentView::selectionKindCount];
    QStringList opened;
    QStringList settingsOpened;
    QString accountingTab = QStringLiteral("summary");
    bool toolsUnlocked = false;
    ContentView *view_ = nullptr;
};

} // namespace

class TestMenuCommands : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    }

    void init()
    {
        AppSettings::open()->clear();
        MenuCommandsState::shared().setCanNew(false);
        MenuCommandsState::shared().setCanEdit(false);
        MenuCommandsState::shared().setCanPDF(false);
    }

    void newOpensTheFormOfTheSectionOnScreen_data()
    {
        QTest::addColumn<QString>("menuKey");
        QTest::addColumn<QString>("accountingTab");
        QTest::addColumn<bool>("toolsUnlocked");
        QTest::addColumn<QString>("opened");
        QTest::newRow("projects") << "projects" << "summary" << false << "projects";
        QTest::newRow("clients") << "clients" << "summary" << false << "clients";
        QTest::newRow("services") << "services" << "summary" << false << "services";
        QTest::newRow("documents") << "documents" << "summary" << false << "documents";
        QTest::newRow("stock") << "stock" << "summary" << false << "stock";
        QTest::newRow("calendar") << "calendar" << "summary" << false << "calendar";
        QTest::newRow("purchases tab") << "accounting" << "purchases" << false << "purchase";
        QTest::newRow("declarations tab") << "accounting" << "urssaf" << false << "declaration";
        QTest::newRow("subscriptions tab") << "accounting" << "recurring" << false << "subscription";
        QTest::newRow("summary tab") << "accounting" << "summary" << false << "";
        QTest::newRow("receipts book tab") << "accounting" << "recipeBook" << false << "";
        QTest::newRow("tools unlocked") << "externalTools" << "summary" << true << "tool";
        QTest::newRow("tools locked") << "externalTools" << "summary" << false << "";
        QTest::newRow("dashboard") << "dashboard" << "summary" << false << "";
        QTest::newRow("settings") << "settings" << "summary" << false << "";
        QTest::newRow("unknown key") << "Projects" << "summary" << false << "";
    }
    void newOpensTheFormOfTheSectionOnScreen()
    {
        QFETCH(QString, menuKey);
        QFETCH(QString, accountingTab);
        QFETCH(bool, toolsUnlocked);
        QFETCH(QString, opened);
        StoreSandbox sandbox;
        ContentView view;
        Sections sections(view);
        sections.accountingTab = accountingTab;
        sections.toolsUnlocked = toolsUnlocked;
        view.setSelectedMenuKey(menuKey);

        // The menu command and the page header's add button are one action.
        Notifier::shared().post(Notifier::velbraShortcutNew());
        view.handleShortcutNew();
        const QStringList expected = opened.isEmpty() ? QStringList() : QStringList{opened, opened};
        QCOMPARE(sections.opened, expected);
    }

    void editOpensTheSelectedRecordOfTheSection_data()
    {
        QTest::addColumn<QString>("menuKey");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("edited");
        QTest::addColumn<bool>("canEdit");
        QTest::newRow("project") << "projects" << int(Kind::project) << int(Kind::project) << true;
        QTest::newRow("client") << "clients" << int(Kind::client) << int(Kind::client) << true;
        QTest::newRow("service") << "services" << int(Kind::service) << int(Kind::service) << true;
        QTest::newRow("document") << "documents" << int(Kind::document) << int(Kind::document) << true;
        QTest::newRow("stock item") << "stock" << int(Kind::stockItem) << int(Kind::stockItem) << true;
        QTest::newRow("tool") << "externalTools" << int(Kind::externalTool) << int(Kind::externalTool) << true;
        // A wishlist item enables "Modifier", which edits stock items only.
        QTest::newRow("wishlist item") << "stock" << int(Kind::wishlistItem) << -1 << true;
        QTest::newRow("wishlist item, other section") << "documents" << int(Kind::wishlistItem) << -1 << false;
        QTest::newRow("nothing selected") << "projects" << -1 << -1 << false;
        QTest::newRow("other section's selection") << "clients" << int(Kind::project) << -1 << false;
        QTest::newRow("dashboard") << "dashboard" << int(Kind::project) << -1 << false;
        QTest::newRow("calendar") << "calendar" << int(Kind::document) << -1 << false;
    }
    void editOpensTheSelectedRecordOfTheSection()
    {
        QFETCH(QString, menuKey);
        QFETCH(int, selected);
        QFETCH(int, edited);
        QFETCH(bool, canEdit);
        StoreSandbox sandbox;
        ContentView view;
        Sections sections(view);
        view.setSelectedMenuKey(menuKey);
        if (selected >= 0)
            sections.selections[selected].select(true);

        QCOMPARE(MenuCommandsState::shared().canEdit(), canEdit);
        Notifier::shared().post(Notifier::velbraShortcutEdit());
        for (int i = 0; i < ContentView::selectionKindCount; ++i)
            QCOMPARE(sections.selections[i].edits, i == edited ? 1 : 0);
    }

    void menuEnablingFollowsSectionAndSelection()
    {
        StoreSandbox sandbox;
        ContentView view;
        Sections sections(view);
        MenuCommandsState &menu = MenuCommandsState::shared();

        const QStringList creatable = {"calendar", "projects", "documents", "clients",
                                       "services", "stock",    "accounting", "externalTools"};
        for (const char *key : {"dashboard", "calendar", "projects", "documents", "clients", "services", "stock",
                                   "accounting", "externalTools", "settings"}) {
            view.setSelectedMenuKey(QString::fromLatin1(key));
            QCOMPARE(menu.canNew(), creatable.contains(QString::fromLatin1(key)));
            QVERIFY(!menu.canEdit());
            QVERIFY(!menu.canPDF());
        }

        view.setSelectedMenuKey("documents");
        sections.selections[int(Kind::document)].select(true);
        QVERIFY(menu.canEdit());
        QVERIFY(menu.canPDF());
        sections.selections[int(Kind::document)].select(false);
        QVERIFY(!menu.canEdit());
        QVERIFY(!menu.canPDF());

        // "Exporter en PDF" only on the documents page.
        sections.selections[int(Kind::document)].select(true);
        view.setSelectedMenuKey("projects");
        QVERIFY(!menu.canPDF());
        QVERIFY(!menu.canEdit());
    }

    void pdfExportsTheSelectedDocumentOnly()
    {
        StoreSandbox sandbox;
        ContentView view;
        Sections sections(view);
        FakeSelection &document = sections.selections[int(Kind::document)];

        view.setSelectedMenuKey("documents");
        Notifier::shared().post(Notifier::velbraShortcutPDF());
        QCOMPARE(document.pdfs, 0);
        document.select(true);
        Notifier::shared().post(Notifier::velbraShortcutPDF());
        QCOMPARE(document.pdfs, 1);
        view.setSelectedMenuKey("dashboard");
        view.handleShortcutPDF();
        QCOMPARE(document.pdfs, 1);
    }

    void clearSelectionsClearsEverySection()
    {
        StoreSandbox sandbox;
        ContentView view;
        Sections sections(view);
        for (FakeSelection &s : sections.selections)
            s.select(true);
        view.clearSelections();
        for (const FakeSelection &s : sections.selections)
            QVERIFY(!s.selected);
        view.clearSelections();
    }

    void settingsButtonShowsWhereTheSectionHasSettings_data()
    {
        QTest::addColumn<QString>("menuKey");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("accountingTab");
        QTest::addColumn<bool>("toolsUnlocked");
        QTest::addColumn<bool>("shows");
        QTest::newRow("projects") << "projects" << -1 << "summary" << false << true;
        QTest::newRow("project selected") << "projects" << int(Kind::project) << "summary" << false << false;
        QTest::newRow("client selected") << "clients" << int(Kind::client) << "summary" << false << false;
        QTest::newRow("service selected") << "services" << int(Kind::service) << "summary" << false << false;
        QTest::newRow("document selected") << "documents" << int(Kind::document) << "summary" << false << false;
        QTest::newRow("clients, project selected") << "clients" << int(Kind::project) << "summary" << false << true;
        QTest::newRow("stock item selected") << "stock" << int(Kind::stockItem) << "summary" << false << true;
        QTest::newRow("accounting summary") << "accounting" << -1 << "summary" << false << false;
        QTest::newRow("accounting purchases") << "accounting" << -1 << "purchases" << false << false;
        QTest::newRow("receipts book") << "accounting" << -1 << "recipeBook" << false << true;
        QTest::newRow("declarations") << "accounting" << -1 << "urssaf" << false << true;
        QTest::newRow("subscriptions") << "accounting" << -1 << "recurring" << false << true;
        QTest::newRow("tools locked") << "externalTools" << -1 << "summary" << false << false;
        QTest::newRow("tools unlocked") << "externalTools" << -1 << "summary" << true << true;
        QTest::newRow("tool selected") << "externalTools" << int(Kind::externalTool) << "summary" << true << false;
        QTest::newRow("dashboard") << "dashboard" << -1 << "summary" << false << false;
        QTest::newRow("calendar") << "calendar" << -1 << "summary" << false << false;
        QTest::newRow("settings") << "settings" << -1 << "summary" << false << false;
    }
    void settingsButtonShowsWhereTheSectionHasSettings()
    {
        QFETCH(QString, menuKey);
        QFETCH(int, selected);
        QFETCH(QString, accountingTab);
        QFETCH(bool, toolsUnlocked);
        QFETCH(bool, shows);
        StoreSandbox sandbox;
        ContentView view;
        Sections sections(view);
        sections.accountingTab = accountingTab;
        sections.toolsUnlocked = toolsUnlocked;
        view.sectionStateDidChange();
        view.setSelectedMenuKey(menuKey);
        if (selected >= 0)
            sections.selections[selected].select(true);

        QCOMPARE(view.showsSectionSettingsButton(), shows);
        view.openSectionSettings();
        QCOMPARE(sections.settingsOpened, shows ? QStringList{menuKey} : QStringList());
    }

    void saveReportsItsOutcome()
    {
        StoreSandbox sandbox;
        ContentView view;
        QSignalSpy saving(&view, &ContentView::isSavingChanged);
        Notifier::shared().post(Notifier::velbraShortcutSave());
        QVERIFY(view.isSaving());
        QTRY_VERIFY(!view.isSaving());
        QCOMPARE(saving.count(), 2);
        const ActionFeedback feedback = view.components()->appFeedback();
        QCOMPARE(feedback.title, QStringLiteral("Enregistré"));
        QCOMPARE(feedback.message, QStringLiteral("La base de données a été sauvegardée."));
        QCOMPARE(feedback.style, ActionFeedback::Success);
        QVERIFY(!view.showSaveFailedAlert());

        // The user's file lies in a folder that has gone (a removed drive).
        view.store()->setDefaultCDBFile(QUrl::fromLocalFile(sandbox.root() + "/removed/usb.cdb"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde fichier choisi"));
        view.handleShortcutSave();
        QTRY_VERIFY(view.showSaveFailedAlert());
        QVERIFY(!view.isSaving());
        QVERIFY(!view.saveFailedMessage().isEmpty());
        std::unique_ptr<AppAlertConfig> card(view.saveFailedAlertConfig());
        QVERIFY(card->message().startsWith(view.saveFailedMessage() + "\n\nVoulez-vous copier"));
    }

    void searchFocusesTheHeaderFieldOnEveryPage()
    {
        StoreSandbox sandbox;
        ContentView view;
        for (const char *key : {"dashboard", "settings", "documents"}) {
            view.setSelectedMenuKey(QString::fromLatin1(key));
            view.setIsTopBarSearchFocused(false);
            QSignalSpy focused(&view, &ContentView::isTopBarSearchFocusedChanged);
            Notifier::shared().post(Notifier::velbraShortcutFocusSearch());
            QVERIFY(view.isTopBarSearchFocused());
        }
        // Asked again while the flag is still set, the field is asked again.
        QSignalSpy again(&view, &ContentView::isTopBarSearchFocusedChanged);
        view.handleShortcutFocusSearch();
        QVERIFY(view.isTopBarSearchFocused());
        QCOMPARE(again.count(), 2);
    }

    void disabledSectionIsLeft()
    {
        StoreSandbox sandbox;
        ContentView view;
        view.setSelectedMenuKey("stock");
        view.keepSelectedMenuKeyEnabled({"dashboard", "stock"});
        QCOMPARE(view.selectedMenuKey(), QStringLiteral("stock"));
        view.keepSelectedMenuKeyEnabled({"clients", "documents"});
        QCOMPARE(view.selectedMenuKey(), QStringLiteral("clients"));
        view.keepSelectedMenuKeyEnabled({});
        QCOMPARE(view.selectedMenuKey(), QStringLiteral("dashboard"));
    }

    void startupRevealsTheWindowOnTheDashboard()
    {
        StoreSandbox sandbox;
        {
            AppDataStore store;
            store.editPreferences([](AppPreferences &p) {
                p.appearanceMode = AppAppearanceMode::light;
                p.customManagerLogoURL = QUrl::fromLocalFile("/nowhere/logo.png");
            });
            QVERIFY(!store.save());
        }
        ContentView view;
        view.setSelectedMenuKey("stock");
        view.navigation()->setIsSidebarOpen(true);
        view.setDidAnimateEntry(true);
        view.handleMainViewAppear();
        QCOMPARE(view.appearanceMode(), QStringLiteral("Clair"));
        QCOMPARE(view.managerLogoURL(), QUrl::fromLocalFile("/nowhere/logo.png"));
        QCOMPARE(view.selectedMenuKey(), QStringLiteral("dashboard"));
        QVERIFY(!view.navigation()->isSidebarOpen());
        QVERIFY(!view.didAnimateEntry());
        QVERIFY(view.isLoadingScreenVisible());
        QVERIFY(!view.isDataLoaded());
        QVERIFY(!MenuCommandsState::shared().canNew());
        QTRY_VERIFY(!view.isLoadingScreenVisible());
        QVERIFY(!view.isDataLoaded());
        QTRY_VERIFY(view.isDataLoaded());
    }
};

QTEST_MAIN(TestMenuCommands)
#include "tst_menu_commands.moc"
