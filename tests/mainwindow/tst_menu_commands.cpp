// The menu commands of the main window, per section: "Nouveau", "Modifier",
// "Exporter en PDF", "Enregistrer", "Rechercher", the enabling of the menu, the
// floating settings button, and the start-up of the main view.

#include "appcore/launch_state.h"
#include "appcore/notifier.h"
#include "components/action_feedback.h"
#include "components/app_alert.h"
#include "components/components_state.h"
#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "platform/settings_writes.h"
#include "search/search_state.h"
#include "section/section_state.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/test_section.h"

#include <QSettings>
#include <QtTest>

namespace {

// The record kinds of the detail panels, in the order of RecordSelection.
enum Kind { project, client, service, document, stockItem, wishlistItem, externalTool, kindCount };

// A section registered as the screens of later subsystems will register theirs.
using FakeSection = TestSection;

// A section's selection as its state object would hold it.
struct FakeSelection
{
    // Null until Sections wires the kind up; select() dereferences it, so it must not be called
    // before that. Sections does this for all the kinds.
    FakeSection *section = nullptr;
    bool selected = false;
    // Counts the calls to the edit callback, as pdfs does for the export, so a test sees both a
    // missing and a repeated call.
    int edits = 0;
    int pdfs = 0;
    void select(bool value)
    {
        // The flag changes before the notification, because whoever reacts to it asks the
        // selection's callback for the current value. The section is notified even when the value
        // stays the same.
        selected = value;
        section->selectionDidChange();
    }
};

// Every section: the accounting forms by sub-tab, the external tools once
// unlocked, the stock's wishlist items without an edit form of their own.
struct Sections
{
    // The callbacks registered here capture this object and addresses inside its selections array,
    // so a copied or moved Sections would leave them pointing at the first object.
    explicit Sections(ContentView &view)
    {
        // Each fake section answers to a single menu key. It is handed to the view while still
        // empty; its selections, forms and settings are added through the returned pointer, and
        // this struct never deletes it.
        const auto section = [&view](const char *key) {
            auto *added = new FakeSection(view.store(), view.services(), QStringList{QString::fromLatin1(key)});
            view.addSection(added);
            return added;
        };
        const auto select = [this](FakeSection *owner, Kind kind, bool editable) {
            // A pointer into the member array, not to a local, so the lambdas that copy it stay
            // valid after the constructor returns.
            FakeSelection *s = &selections[kind];
            s->section = owner;
            // Each kind becomes a bit of its own: stockItem is 4 in the enum and gives 1 << 4 =
            // 16. Reordering Kind would therefore register selections under the wrong
            // RecordSelection flag. Clearing goes through select(false), so it notifies the
            // section just as a deselection does.
            SectionState::Selection selection{RecordSelection(1 << kind), [s] { return s->selected; },
                                              [s] { s->select(false); }};
            // Left unset, edit stays an empty function: the record still counts as selected, but
            // there is nothing to run. This is the wishlist item's case.
            if (editable)
                selection.edit = [s] { ++s->edits; };
            if (kind == document)
                selection.exportPDF = [s] { ++s->pdfs; };
            owner->addSelection(selection);
        };
        // An empty applies means that the form has no condition and opens whenever its section is
        // on screen. The name is copied into the lambda, because the parameter is gone by the time
        // the form opens.
        const auto form = [this](FakeSection *owner, const QString &name, std::function<bool()> applies = {}) {
            owner->addCreationForm(std::move(applies), [this, name] { opened << name; });
        };
        const auto settings = [this](FakeSection *owner, std::function<bool()> applies,
                                     SectionState::SettingsButton button) {
            // The key is copied now and recorded at each opening, so a test can compare
            // settingsOpened directly with the menu key it selected.
            const QString key = owner->menuKeys().first();
            owner->setSettingsSheet(std::move(applies), [this, key] { settingsOpened << key; }, button);
        };
        const std::pair<const char *, Kind> records[] = {
            {"projects", project}, {"clients", client}, {"services", service}, {"documents", document}};
        // These four share one pattern: an editable record, a form without a condition, and a
        // settings button that gives way to the selected record.
        for (const auto &[key, kind] : records) {
            FakeSection *owner = section(key);
            select(owner, kind, true);
            form(owner, QString::fromLatin1(key));
            settings(owner, {}, SectionState::SettingsButton::WhileNothingSelected);
        }
        // Two record kinds in one section, of which only the stock item can be edited. The button
        // is Always, so a selected item does not hide it.
        FakeSection *stock = section("stock");
        select(stock, stockItem, true);
        select(stock, wishlistItem, false);
        form(stock, "stock");
        settings(stock, {}, SectionState::SettingsButton::Always);
        // A form but no selection and no settings: "Nouveau" works here, while "Modifier" and the
        // settings button stay off.
        form(section("calendar"), "calendar");
        FakeSection *accounting = section("accounting");
        // The three conditions exclude one another, so at most one form applies; on "summary" and
        // "recipeBook" none does.
        form(accounting, "purchase", [this] { return accountingTab == "purchases"; });
        form(accounting, "declaration", [this] { return accountingTab == "urssaf"; });
        form(accounting, "subscription", [this] { return accountingTab == "recurring"; });
        // Leaves "recipeBook", "urssaf" and "recurring" as the tabs with settings.
        settings(accounting, [this] { return accountingTab != "summary" && accountingTab != "purchases"; },
                 SectionState::SettingsButton::Always);
        FakeSection *tools = section("externalTools");
        select(tools, externalTool, true);
        form(tools, "tool", [this] { return toolsUnlocked; });
        // Always is used because the condition itself already covers the selection: a selected
        // tool makes it false.
        settings(tools, [this] { return toolsUnlocked && !selections[externalTool].selected; },
                 SectionState::SettingsButton::Always);
    }

    // Indexed by Kind; the registered callbacks keep the addresses of these elements, so the array
    // has a fixed size.
    FakeSelection selections[kindCount];
    QStringList opened;
    QStringList settingsOpened;
    // A plain field, like toolsUnlocked: changing it notifies nobody. A test sets both before
    // selecting the section, so the conditions are asked with the new values.
    QString accountingTab = QStringLiteral("summary");
    bool toolsUnlocked = false;
};

} // namespace

// Tests the path from a menu command to a section: a command is posted through the shared Notifier
// or called on the view, the view passes it to the section on screen, and the callbacks of
// Sections record what was reached. In the other direction, section and selection changes must
// show in the shared MenuCommandsState.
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
        SettingsWrites::clearAll();
        // This state is shared by the whole process and outlives each view, so a flag left on by
        // one test would otherwise still be on when the next one starts.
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
        // The last column names the form expected to open; an empty text means that nothing may
        // open.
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
        // Menu keys are case-sensitive: "Projects" matches no section, and the command is then
        // ignored.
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
        // One opening for the notification and one for the direct call, so "projects" expects the
        // list projects, projects. The comparison follows without waiting, so both must have acted
        // before returning.
        const QStringList expected = opened.isEmpty() ? QStringList() : QStringList{opened, opened};
        QCOMPARE(sections.opened, expected);
    }

    void editOpensTheSelectedRecordOfTheSection_data()
    {
        QTest::addColumn<QString>("menuKey");
        // Both numbers index the selections by Kind, and -1 stands for none.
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
        // A selection counts only in the section that owns it, so here even the menu entry stays
        // disabled.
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

        // Read without waiting for the event loop: the selection change has to update the menu
        // before select() returns.
        QCOMPARE(MenuCommandsState::shared().canEdit(), canEdit);
        Notifier::shared().post(Notifier::velbraShortcutEdit());
        // Goes through every kind, so an edit that reaches the wrong record fails as well. An
        // expected -1 matches no index, which requires all the counters to stay 0.
        for (int i = 0; i < kindCount; ++i)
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
            // Depends on the section having forms, not on one applying now: "accounting" enables
            // "Nouveau" on its summary tab, and the tools do while locked, although the command
            // opens nothing there.
            QCOMPARE(menu.canNew(), creatable.contains(QString::fromLatin1(key)));
            QVERIFY(!menu.canEdit());
            QVERIFY(!menu.canPDF());
        }

        view.setSelectedMenuKey("documents");
        sections.selections[document].select(true);
        QVERIFY(menu.canEdit());
        QVERIFY(menu.canPDF());
        sections.selections[document].select(false);
        QVERIFY(!menu.canEdit());
        QVERIFY(!menu.canPDF());

        // "Exporter en PDF" only on the documents page.
        sections.selections[document].select(true);
        // The document stays selected, so both flags fall because of the section change alone.
        view.setSelectedMenuKey("projects");
        QVERIFY(!menu.canPDF());
        QVERIFY(!menu.canEdit());
    }

    void pdfExportsTheSelectedDocumentOnly()
    {
        StoreSandbox sandbox;
        ContentView view;
        Sections sections(view);
        FakeSelection &shown = sections.selections[document];

        view.setSelectedMenuKey("documents");
        // With no document selected the command has to be ignored, not passed on to an empty
        // selection.
        Notifier::shared().post(Notifier::velbraShortcutPDF());
        QCOMPARE(shown.pdfs, 0);
        shown.select(true);
        Notifier::shared().post(Notifier::velbraShortcutPDF());
        QCOMPARE(shown.pdfs, 1);
        view.setSelectedMenuKey("dashboard");
        // Called directly, past the menu's enabling, with the document still selected: the handler
        // checks the section itself, so the count stays at 1.
        view.handleShortcutPDF();
        QCOMPARE(shown.pdfs, 1);
    }

    void clearSelectionsClearsEverySection()
    {
        StoreSandbox sandbox;
        ContentView view;
        Sections sections(view);
        // Selects all the kinds at once, both stock ones included, while no owning section is on
        // screen; clearing must therefore reach beyond the current section.
        for (FakeSelection &s : sections.selections)
            s.select(true);
        view.clearSelections();
        for (const FakeSelection &s : sections.selections)
            QVERIFY(!s.selected);
        // A second call, with nothing left to clear, has to return normally.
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
        // The button looks only at the selections of its own section, so the project selected
        // elsewhere does not hide it.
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
        // The two fields were changed after the sections were registered and announce nothing
        // themselves, so the view is told by hand.
        view.sectionStateDidChange();
        view.setSelectedMenuKey(menuKey);
        if (selected >= 0)
            sections.selections[selected].select(true);

        QCOMPARE(view.showsSectionSettingsButton(), shows);
        // Called even where the button is hidden. Opening obeys the same condition as the button,
        // so settingsOpened then stays empty; where it shows, the sheet opens once, for the
        // section on screen.
        view.openSectionSettings();
        QCOMPARE(sections.settingsOpened, shows ? QStringList{menuKey} : QStringList());
    }

    void saveReportsItsOutcome()
    {
        StoreSandbox sandbox;
        ContentView view;
        QSignalSpy saving(&view, &ContentView::isSavingChanged);
        Notifier::shared().post(Notifier::velbraShortcutSave());
        // The flag is up as soon as the command returns, while the save ends later through the
        // event loop. The two signals counted below are the rise and the fall.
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
        // Announced before the save, because it only covers messages that come later. Qt Test also
        // fails the test if the message never arrives, so this checks the logging too.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde fichier choisi"));
        view.handleShortcutSave();
        QTRY_VERIFY(view.showSaveFailedAlert());
        // Saving must already be over when the alert appears, on failure as on success.
        QVERIFY(!view.isSaving());
        QVERIFY(!view.saveFailedMessage().isEmpty());
        // The test takes ownership of the returned card and deletes it through the unique_ptr.
        std::unique_ptr<AppAlertConfig> card(view.saveFailedAlertConfig());
        QVERIFY(card->message().startsWith(view.saveFailedMessage() + "\n\nVoulez-vous copier"));
    }

    void searchOpensTheGlobalSearchOnEveryPage()
    {
        StoreSandbox sandbox;
        ContentView view;
        for (const char *key : {"dashboard", "settings", "documents"}) {
            view.setSelectedMenuKey(QString::fromLatin1(key));
            // Closes the search left open by the previous page, so each round shows that the
            // command itself opens it.
            view.search()->dismissSpotlight();
            Notifier::shared().post(Notifier::velbraShortcutFocusSearch());
            QVERIFY(view.search()->isSpotlightOpen());
            // The field takes the focus a moment later.
            QTRY_VERIFY(view.search()->spotlightFieldFocused());
            // Opening the search leaves the section on screen unchanged.
            QCOMPARE(view.selectedMenuKey(), QString::fromLatin1(key));
        }
    }

    void disabledSectionIsLeft()
    {
        StoreSandbox sandbox;
        ContentView view;
        view.setSelectedMenuKey("stock");
        view.navigation()->keepSelectedMenuKeyEnabled({"dashboard", "stock"});
        QCOMPARE(view.selectedMenuKey(), QStringLiteral("stock"));
        // A section missing from the list is left for the first one in it, here "clients"; the
        // empty list below falls back to "dashboard".
        view.navigation()->keepSelectedMenuKeyEnabled({"clients", "documents"});
        QCOMPARE(view.selectedMenuKey(), QStringLiteral("clients"));
        view.navigation()->keepSelectedMenuKeyEnabled({});
        QCOMPARE(view.selectedMenuKey(), QStringLiteral("dashboard"));
    }

    void startupRevealsTheWindowOnTheDashboard()
    {
        StoreSandbox sandbox;
        {
            // This store prepares the preferences and is destroyed at the end of the scope, before
            // the view opens its own on the same sandbox.
            AppDataStore store;
            store.editPreferences([](AppPreferences &p) {
                p.appearanceMode = AppAppearanceMode::light;
                p.customManagerLogoURL = QUrl::fromLocalFile("/nowhere/logo.png");
            });
            QVERIFY(!store.save());
        }
        ContentView view;
        // Moves the state away from its starting values, so that the resets made by
        // handleMainViewAppear() can be seen.
        view.setSelectedMenuKey("stock");
        view.navigation()->setIsSidebarOpen(true);
        view.setDidAnimateEntry(true);
        view.handleMainViewAppear();
        QCOMPARE(view.appearanceMode(), QStringLiteral("Clair"));
        // The stored address is taken over as it stands, although no such file has been created.
        QCOMPARE(view.managerLogoURL(), QUrl::fromLocalFile("/nowhere/logo.png"));
        QCOMPARE(view.selectedMenuKey(), QStringLiteral("dashboard"));
        QVERIFY(!view.navigation()->isSidebarOpen());
        QVERIFY(!view.didAnimateEntry());
        QVERIFY(view.isLoadingScreenVisible());
        QVERIFY(!view.isDataLoaded());
        QVERIFY(!MenuCommandsState::shared().canNew());
        QTRY_VERIFY(!view.isLoadingScreenVisible());
        // Fixes the order of the last two steps: the loading screen goes first and the data counts
        // as loaded only afterwards, so this must still be false the moment the screen is seen to
        // be gone.
        QVERIFY(!view.isDataLoaded());
        QTRY_VERIFY(view.isDataLoaded());
    }
};

QTEST_MAIN(TestMenuCommands)
#include "tst_menu_commands.moc"
