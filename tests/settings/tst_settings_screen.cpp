// The settings screen and sheets on screen: the company details typed in the
// documents settings sheet and seen on a document's page, the keyboard's way
// through a sheet, and (with VELBRA_SCREENSHOT_DIR set) pictures of the screen
// and of each sheet in both appearances.

#include "components/unsaved_changes.h"
#include "documents/page/document_page.h"
#include "mainwindow/content_view.h"
#include "settings/password_edit_sheet.h"
#include "settings/settings_sheets.h"
#include "settings/settings_state.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"
#include "support/main_window_fixture.h"
#include "support/slow_saves.h"
#include "support/ui_test.h"

#include <QQuickItem>
#include "support/source_paths.h"

#include <QDir>
#include <QFile>
#include <QQuickView>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Gives the first item with this object name that is visible right now, or null. An item counts as
// visible only if its parents are too, so one inside a hidden parent is the same as absent here.
// There is no waiting: use waitFor for anything that still has to appear.
QQuickItem *findItem(QQuickView *view, const QString &name)
{
    for (QQuickItem *item : UiTest::allItems(view->contentItem())) {
        if (item->objectName() == name && item->isVisible())
            return item;
    }
    return nullptr;
}

// The characters go to whichever item holds the keyboard focus, so the caller has to focus a field
// first. Each character travels as the event's text with an unknown key code, so no key has to be
// mapped for it.
void typeText(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TestSettingsScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    // Declared after the fixture, so it is also destroyed before it: the loaded QML holds a plain
    // pointer to the fixture's view.
    std::unique_ptr<QQuickView> m_window;

    ContentView &view() { return *m_fixture->view; }
    // Null if the section registered under this key is of another type.
    SettingsState *settings() { return qobject_cast<SettingsState *>(view().section("settings")); }

    // Tests put their data in the store before calling this, so that the window comes up with it.
    void show()
    {
        m_window = UiTest::load(SourcePaths::source("/tests/settings/qml/SettingsHost.qml"),
                                {{"contentView", QVariant::fromValue(m_fixture->view.get())}}, QSize(1100, 900));
        QVERIFY(m_window);
    }
    // Looks again for up to three seconds. On a timeout the last lookup left the item null, so the
    // caller gets null and the log names what was missing; callers test the result before using
    // it.
    QQuickItem *waitFor(const QString &name)
    {
        QQuickItem *item = nullptr;
        if (!QTest::qWaitFor([&] { return (item = findItem(m_window.get(), name)) != nullptr; }, 3000))
            qWarning("%s is not shown", qPrintable(name));
        return item;
    }
    // Clicks the field as a user would and types only once it has the active focus, because keys
    // sent earlier would go to the item focused before. The text is added to what the field
    // already holds.
    void typeInto(const QString &fieldName, const QString &text)
    {
        QQuickItem *field = waitFor(fieldName);
        QVERIFY2(field, qPrintable(fieldName));
        UiTest::click(m_window.get(), field);
        QTRY_VERIFY(field->hasActiveFocus());
        typeText(m_window.get(), text);
    }
    // Does nothing unless the folder is set, so calls need no condition of their own. The folder
    // must exist already, since saving an image creates no directories and a failed save fails the
    // check.
    void screenshot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("VELBRA_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        // Leaves the state just set time to be drawn and to settle before the frame is taken.
        QTest::qWait(450);
        QVERIFY(m_window->grabWindow().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }
    // Runs before each test function and before each data row, so no store content or open sheet
    // carries over from one to the next.
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        view().setSelectedMenuKey("settings");
    }
    // The window goes first, as its QML still refers to the view that the fixture owns.
    void cleanup()
    {
        m_window.reset();
        m_fixture.reset();
    }

    // Follows the details along their whole way: keys into the sheet's fields, the save into the
    // store, then the store into the page layout. The local invoice is used twice, as store
    // content and as the document laid out.
    void companyDetailsReachTheDocumentPage()
    {
        CommercialDocumentItem invoice;
        invoice.id = QUuid::createUuid();
        invoice.kind = CommercialDocumentKind::invoice;
        invoice.number = "F-2026-001";
        invoice.issueDate = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
        m_fixture->store()->setDocuments({invoice});
        show();

        // The documents section's gear opens the sheet.
        view().setSelectedMenuKey("documents");
        // An empty result means that the sheet was not opened.
        QVERIFY(!view().sheets()->chain()->open("documentSettings").isEmpty());
        QQuickItem *header = waitFor("sectionHeader_company");
        QVERIFY(header);
        QTRY_VERIFY(!settings()->documentSettings()->loading());
        UiTest::click(m_window.get(), header);
        QCOMPARE(settings()->documentSettings()->openSection(), QStringLiteral("company"));
        // Lets the section finish opening, so that the clicks on its fields land where the fields
        // come to rest.
        QTest::qWait(300);
        typeInto("companyField_displayName", "Atelier Lune");
        typeInto("companyField_siret", "123 456 789 00012");
        typeInto("companyField_addressLine1", "12 rue des Tisserands");
        // Typing alone already marks the settings as changed; this is the flag behind the question
        // asked on closing.
        QVERIFY(view().sheets()->unsavedChanges()->settingsDirty());
        // Nothing reaches the store before the save.
        QVERIFY(m_fixture->store()->companySettings().displayName.isEmpty());

        UiTest::click(m_window.get(), waitFor("settingsSaveButton"));
        // The sheet closing is the sign that the save went through, so the store can be compared
        // right after without another wait.
        QTRY_VERIFY(!view().sheets()->chain()->isOpen("documentSettings"));
        QCOMPARE(m_fixture->store()->companySettings().displayName, QStringLiteral("Atelier Lune"));

        const DocumentPageLayout page
            = DocumentPageLayout::build(invoice, documentPageSources(invoice, *m_fixture->store()), true);
        // Joined with line breaks so that a match cannot run across two neighbouring texts, and so
        // that a failure prints the whole first page.
        const QString texts = page.texts(0).join(QLatin1Char('\n'));
        QVERIFY2(texts.contains("Atelier Lune"), qPrintable(texts));
        QVERIFY2(texts.contains("123 456 789 00012"), qPrintable(texts));
        QVERIFY2(texts.contains("12 rue des Tisserands"), qPrintable(texts));
    }

    void keyboardOpensSectionsAndSaves()
    {
        show();
        view().setSelectedMenuKey("projects");
        QVERIFY(!view().sheets()->chain()->open("projectSettings").isEmpty());
        QQuickItem *close = waitFor("sheetCloseButton");
        QVERIFY(close);
        QTRY_VERIFY(!settings()->projectSettings()->loading());
        QQuickItem *header = waitFor("sectionHeader_types");
        QVERIFY(header);
        // Gives the Tab order a known starting point, the item just before the first header.
        // Without it the next Tab would depend on where the focus was when the sheet opened.
        close->forceActiveFocus();
        // Tab reaches the first section's header; Space opens it.
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QTRY_VERIFY(header->hasActiveFocus());
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        QCOMPARE(settings()->projectSettings()->openSection(), QStringLiteral("types"));
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QQuickItem *field = findItem(m_window.get(), "categoryTitleField0");
        QTRY_VERIFY(field && field->hasActiveFocus());
        // Selects the existing title so that typing replaces it; otherwise the new letters would
        // be inserted into the old title and the comparison below would fail.
        QTest::keySequence(m_window.get(), QKeySequence::SelectAll);
        typeText(m_window.get(), "Pros");
        // With an empty list, value(0) gives an empty string, so the comparison fails with a
        // message where at(0) would stop on an assertion.
        QCOMPARE(settings()->projectSettings()->typeOptions().value(0), QStringLiteral("Pros"));
        // Escape asks before losing the change.
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QTRY_VERIFY(view().sheets()->unsavedChanges()->showUnsavedChangesAlert());
        // Answers the question through the state object, not by a click: the alert is put away,
        // then the save that also closes the sheet is started.
        view().sheets()->unsavedChanges()->setShowUnsavedChangesAlert(false);
        view().sheets()->unsavedChanges()->saveAndClose();
        QTRY_VERIFY(!view().sheets()->chain()->isOpen("projectSettings"));
        QCOMPARE(m_fixture->store()->projectTypeOptions().value(0), QStringLiteral("Pros"));
    }

    // The stock settings sheet by clicks: the threshold steppers stop at their
    // bounds, and the sub-category add button waits for a name.
    void stockThresholdsAndAddButtonByClicks()
    {
        m_fixture->store()->setStockCategories({{QUuid::createUuid(), "Papeterie", {}}});
        show();
        view().setSelectedMenuKey("stock");
        QVERIFY(!view().sheets()->chain()->open("stockSettings").isEmpty());
        StockSettingsSheet *sheet = settings()->stockSettings();
        QTRY_VERIFY(!sheet->loading());
        // The starting values for the steps below. The out-of-stock threshold goes 0, still 0
        // after minus, then 1 after plus; the low-stock threshold goes 2, 1, then still 1 after
        // the second minus.
        QCOMPARE(sheet->outOfStockCard().value, 0);
        QCOMPARE(sheet->lowStockCard().value, 2);

        QQuickItem *thresholds = waitFor("sectionHeader_stockThresholds");
        QVERIFY(thresholds);
        UiTest::click(m_window.get(), thresholds);
        QQuickItem *outMinus = waitFor("thresholdMinus_outOfStockThreshold");
        QQuickItem *outPlus = waitFor("thresholdPlus_outOfStockThreshold");
        QQuickItem *lowMinus = waitFor("thresholdMinus_lowStockThreshold");
        QVERIFY(outMinus && outPlus && lowMinus);
        QTest::qWait(350); // the section opens
        // Reads the number drawn on screen, as opposed to the one held by the sheet. The label is
        // looked up at each call, and a missing one gives an empty string, which matches no
        // expected value.
        const auto shownValue = [this](const char *field) {
            QQuickItem *value = findItem(m_window.get(), QStringLiteral("thresholdValue_") + QLatin1String(field));
            return value ? value->property("text").toString() : QString();
        };
        UiTest::click(m_window.get(), outMinus);
        QCOMPARE(sheet->outOfStockCard().value, 0);
        UiTest::click(m_window.get(), outPlus);
        QTRY_COMPARE(shownValue("outOfStockThreshold"), QStringLiteral("1"));
        UiTest::click(m_window.get(), lowMinus);
        QTRY_COMPARE(shownValue("lowStockThreshold"), QStringLiteral("1"));
        UiTest::click(m_window.get(), lowMinus);
        // The label already reads 1, so a retrying comparison would pass at once. The pause gives
        // an unwanted further step time to show.
        QTest::qWait(50);
        QCOMPARE(shownValue("lowStockThreshold"), QStringLiteral("1"));
        QCOMPARE(sheet->lowStockCard().value, 1);
        QVERIFY(view().sheets()->unsavedChanges()->settingsDirty());

        QQuickItem *subCategories = waitFor("sectionHeader_stockSubCategories");
        QVERIFY(subCategories);
        UiTest::click(m_window.get(), subCategories);
        QQuickItem *add = waitFor("addStockSubCategoryButton");
        QVERIFY(add);
        QTest::qWait(350); // the section opens
        // Three spaces are text but not a name: the button must stay disabled, and the click on it
        // must add nothing.
        typeInto("newStockSubCategoryField", "   ");
        QVERIFY(!add->property("enabledForInput").toBool());
        UiTest::click(m_window.get(), add);
        QVERIFY(sheet->subCategoryMaps().isEmpty());
        // The field still has the focus and its three spaces, so it now holds them followed by the
        // word. The name compared below has no spaces, which shows that they are trimmed on
        // adding.
        typeText(m_window.get(), "Cartouches");
        QTRY_VERIFY(add->property("enabledForInput").toBool());
        UiTest::click(m_window.get(), add);
        QTRY_COMPARE(sheet->subCategoryMaps().size(), 1);
        QCOMPARE(sheet->subCategoryMaps().at(0).toMap().value("name").toString(), QStringLiteral("Cartouches"));
        QTRY_VERIFY(!add->property("enabledForInput").toBool());
    }

    void settingsPageByKeyboard()
    {
        m_fixture->store()->editPreferences(
            [](AppPreferences &p) { p.sidebarMenuItems = SidebarMenuItemConfig::defaultItems(); });
        // Has to follow the store edit, so that the cards start from the menu items just written.
        settings()->loadSettingsDrafts();
        show();
        QQuickItem *header = waitFor("sectionHeader_menu");
        QVERIFY(header);
        header->forceActiveFocus();
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        QCOMPARE(settings()->openAppSettingsSection(), QStringLiteral("menu"));
        // Tab reaches the first card (clients); Space switches it off and saves.
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QQuickItem *clients = findItem(m_window.get(), "menuCard_clients");
        QVERIFY(clients);
        QTRY_VERIFY(clients->hasActiveFocus());
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        QTRY_VERIFY(!m_fixture->store()->preferences().sidebarMenuItems.at(1).isEnabled);
        // Confirms that index 1 of the stored list really is the clients entry, so that the check
        // above looked at the right item.
        QCOMPARE(m_fixture->store()->preferences().sidebarMenuItems.at(1).defaultKey, QStringLiteral("clients"));
        // Alt+Right moves it one place.
        QTest::keyClick(m_window.get(), Qt::Key_Right, Qt::AltModifier);
        // The cards are numbered apart from the stored list: clients is at 1 there but is the
        // first card, index 0, so one place to the right makes it card 1.
        QCOMPARE(settings()->menuCards().at(1).toMap().value("defaultKey").toString(), QStringLiteral("clients"));

        // The other appearance, chosen from the keyboard, switches the window.
        QQuickItem *appearance = findItem(m_window.get(), "sectionHeader_appearance");
        appearance->forceActiveFocus();
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QCOMPARE(settings()->openAppSettingsSection(), QStringLiteral("appearance"));
        QQuickItem *light = waitFor("appearanceOption_Clair");
        QVERIFY(light);
        QTest::qWait(350); // the section opens
        UiTest::click(m_window.get(), light);
        QCOMPARE(view().appearanceMode(), QStringLiteral("Clair"));
        // The view names the mode by its label while the preferences keep an enum value, so both
        // are checked.
        QCOMPARE(m_fixture->store()->preferences().appearanceMode, AppAppearanceMode::light);
    }

    void passwordSheetWaitsForItsSave_data()
    {
        QTest::addColumn<bool>("blocked");
        QTest::newRow("saved") << false;
        QTest::newRow("failed") << true;
    }

    // "Enregistrer" of the session password shows the save running and does
    // nothing more while it runs; the sheet goes once the file holds the new
    // code, and stays with the failure told when it does not.
    void passwordSheetWaitsForItsSave()
    {
        QFETCH(bool, blocked);
        AppDataStore *store = m_fixture->store();
        // Preferences hold the digest of the code, not the code itself. It is kept here to compare
        // with after a failed save.
        const QString former = AppDataStore::codeDigest("ancien");
        store->editPreferences([&](AppPreferences &p) { p.appPassword = former; });
        SlowSaves::addHeavyClients(store);
        const QString databasePath = m_fixture->sandbox.databasePath();
        // Done after the store is filled and before the click on save, so that the password's save
        // is the one that meets the obstacle.
        if (blocked)
            QVERIFY(SlowSaves::blockSaves(databasePath));
        show();

        QQuickItem *edit = waitFor("editPasswordButton");
        QVERIFY(edit);
        UiTest::click(m_window.get(), edit);
        // These object names end in the field's French label, so rewording a label means changing
        // them here too.
        typeInto("passwordField_Ancien mot de passe", "ancien");
        typeInto("passwordField_Nouveau mot de passe", "Lune-42");
        typeInto("passwordField_Confirmer le nouveau mot de passe", "Lune-42");
        QQuickItem *sheetView = waitFor("passwordEditSheet");
        QVERIFY(sheetView);
        auto *sheet = sheetView->property("sheet").value<PasswordEditSheet *>();
        QVERIFY(sheet);
        // Must be listening before the first click, or that click's signal would not be counted.
        QSignalSpy saved(sheet, &PasswordEditSheet::saved);

        QQuickItem *save = waitFor("passwordSaveButton");
        UiTest::click(m_window.get(), save);
        // Checked without waiting: the click itself has to switch the saving state on, while the
        // save is still running.
        QVERIFY(settings()->isSavingPassword());
        QVERIFY(findItem(m_window.get(), "passwordSaveSpinner"));
        UiTest::click(m_window.get(), save);
        // The count is already 1 while the save runs, so the signal tells that a save was asked
        // for, not that it ended. The second click has added nothing.
        QCOMPARE(saved.size(), 1);
        QTRY_VERIFY(!settings()->isSavingPassword());

        if (blocked) {
            // The obstacle is a directory at the database path. It is removed only once the save
            // has ended, since removing it sooner could let the save succeed.
            QDir(databasePath).removeRecursively();
            QVERIFY(settings()->showPasswordEditSheet());
            QVERIFY(findItem(m_window.get(), "passwordEditSheet"));
            QQuickItem *error = waitFor("passwordError");
            QVERIFY(error);
            // Only the start of the message is fixed; what follows it is left free.
            QVERIFY(error->property("text").toString().startsWith(QStringLiteral("Enregistrement impossible")));
            QVERIFY(!findItem(m_window.get(), "passwordSaveSpinner"));
            // The former code stays the one that opens the session.
            QCOMPARE(store->preferences().appPassword, former);
        } else {
            QTRY_VERIFY(!findItem(m_window.get(), "passwordEditSheet"));
            QVERIFY(!settings()->showPasswordEditSheet());
            // Reads the session back from disk, because the store's own copy would not prove that
            // the new digest was written.
            QCOMPARE(StoreSandbox::readSession(databasePath)->preferences.appPassword,
                     AppDataStore::codeDigest("Lune-42"));
        }
    }

    void screenshots()
    {
        if (qEnvironmentVariableIsEmpty("VELBRA_SCREENSHOT_DIR"))
            QSKIP("VELBRA_SCREENSHOT_DIR is not set");
        m_fixture->store()->setSessionName("Atelier Lune");
        m_fixture->store()->setStockTags({TagItem{QUuid::createUuid(), "Bio", TagColorOption::green}});
        m_fixture->store()->setStockCategories({{QUuid::createUuid(), "Papeterie", {}}});
        show();
        for (const QString &mode : {QStringLiteral("Sombre"), QStringLiteral("Clair")}) {
            // Ends each file name, so the first picture is settings-menu-dark.png and its
            // counterpart settings-menu-light.png.
            const QString suffix = mode == "Sombre" ? "-dark" : "-light";
            view().setAppearanceMode(mode);
            settings()->setOpenAppSettingsSection("menu");
            // The focused card shows its ring.
            if (QQuickItem *card = waitFor("menuCard_documents"))
                card->forceActiveFocus();
            screenshot("settings-menu" + suffix);
            settings()->setOpenAppSettingsSection("appearance");
            screenshot("settings-appearance" + suffix);
            settings()->setShowProfileImagePopover(true);
            screenshot("settings-profile" + suffix);
            settings()->setShowProfileImagePopover(false);
            settings()->openPasswordEditSheet();
            screenshot("settings-password" + suffix);
            // Each popover or sheet is closed after its picture so that it does not cover the next
            // one.
            settings()->setShowPasswordEditSheet(false);

            // One row for each picture: the sheet to open, the page shown behind it, the object
            // that drives it and the section to unfold. The document settings appear behind two
            // pages, with the same object and different sections.
            const struct { const char *kind; const char *menuKey; SettingsSheetBase *sheet; const char *section; } sheets[] = {
                {"projectSettings", "projects", settings()->projectSettings(), "statuses"},
                {"documentSettings", "documents", settings()->documentSettings(), "company"},
                {"documentSettings", "documents", settings()->documentSettings(), "bankInfo"},
                {"documentSettings", "accounting", settings()->documentSettings(), "recipeCompany"},
                {"stockSettings", "stock", settings()->stockSettings(), "stockCategories"},
                {"stockSettings", "stock", settings()->stockSettings(), "stockSubTags"},
                {"stockSettings", "stock", settings()->stockSettings(), "stockThresholds"},
            };
            for (const auto &entry : sheets) {
                view().setSelectedMenuKey(QString::fromLatin1(entry.menuKey));
                view().sheets()->chain()->open(QString::fromLatin1(entry.kind));
                // The section is chosen only after loading has ended, so the picture shows a
                // filled sheet.
                QTRY_VERIFY(!entry.sheet->loading());
                entry.sheet->setOpenSection(QString::fromLatin1(entry.section));
                screenshot(QString::fromLatin1(entry.kind) + "-" + entry.section + suffix);
                // Several rows in a row open the same kind of sheet, so each starts again from no
                // open sheet.
                view().sheets()->chain()->closeAll();
            }
            // The next appearance starts with a menu card, which is on the settings page.
            view().setSelectedMenuKey("settings");
        }
    }
};

// Supplies main, which runs the private slots as tests. The class is declared in a source file, so
// its moc output has to be included after it.
QTEST_MAIN(TestSettingsScreen)
#include "tst_settings_screen.moc"
