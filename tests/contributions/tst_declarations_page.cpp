// The "Cotisations" tab in the main window, offscreen, on the sample session:
// a declaration added by typing its revenue, its contributions computed on
// the way, saved, found in its year and marked paid, all by clicks and keys.
// With VELBRA_SCREENSHOT_DIR set, the tab and its sheets are saved as
// pictures in both appearances.

#include "accounting/accounting_state.h"
#include "appcore/launch_state.h"
#include "components/french_format.h"
#include "components/unsaved_changes.h"
#include "contributions/contribution_settings_state.h"
#include "contributions/contributions_state.h"
#include "mainwindow/content_view.h"
#include "notifications/system_notifications.h"
#include "platform/app_settings.h"
#include "sample/sample_session.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/journey.h"
#include "support/main_window_fixture.h"
#include "support/screenshots.h"
#include "support/ui_test.h"

#include <QQuickWindow>
#include <QtTest>

// Drives the contributions tab through the real main window with clicks and keys, then checks both
// what is shown and what the store holds. Each test gets its own window and sample session from
// init(), and cleanup() destroys them, so declarations saved by one test don't reach the next. The
// small helpers find items by object name through a Walker, and the tests wait with QTRY_ macros
// wherever the interface needs time to follow. The last test only takes pictures and skips itself
// unless a folder is given.
class TestDeclarationsPage : public QObject
{
    Q_OBJECT

private:
    // Holds the configuration folder for the whole run. QTemporaryDir deletes it on destruction,
    // so it is a member rather than a local of initTestCase().
    QTemporaryDir m_home;
    // Registered by address in initTestCase(), so it has to stay alive until cleanupTestCase()
    // unregisters it.
    InMemoryNotifications m_notifications;
    // Null outside the span from init() to cleanup(). view(), window() and every helper below
    // dereference it unchecked, so call them only within a test.
    std::unique_ptr<MainWindowFixture> m_w;
    ContentView *view() const { return m_w->view.get(); }
    QQuickView *window() const { return m_w->window.get(); }

    AppDataStore *store() const { return view()->store(); }
    AccountingState *accounting() const { return qobject_cast<AccountingState *>(view()->section("accounting")); }

    // Built anew on each call, so it follows the fixture of the current test instead of keeping
    // pointers to a destroyed window.
    Journey::Walker ui() const { return Journey::Walker(window(), view()); }
    QList<QQuickItem *> shownIn(QQuickItem *root, const QString &name) const { return ui().allShown(name, root); }
    QQuickItem *shownItem(const QString &name) const { return ui().shown(name); }
    // QVERIFY contains a bare return, so the helpers that use it have to return void.
    void clickItem(QQuickItem *item) { QVERIFY(ui().clickItem(item)); }
    void click(const QString &name) { QVERIFY(ui().click(name)); }
    // Replaces what the field holds, then reads it back to prove that the field keeps the text
    // exactly as typed, even when it is about to be refused.
    void typeInto(const QString &name, const QString &text)
    {
        QVERIFY(ui().replaceIn(name, text));
        QCOMPARE(shownItem(name)->property("text").toString(), text);
    }
    // The first test calls this on every run, with or without VELBRA_SCREENSHOT_DIR, so save() has
    // to return true in both cases for that test to pass.
    void saveScreenshot(const QString &name)
    {
        QVERIFY(Screenshots::save(window(), QStringLiteral("declarations-") + name));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The environment is set before any fixture exists, so the windows built later see the
        // temporary configuration folder and a fixed time zone rather than the machine's own.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("TZ", "Europe/Paris");
        SystemNotifications::setCurrent(&m_notifications);
        UiTest::setupApplication();
    }
    void cleanupTestCase() { SystemNotifications::setCurrent(nullptr); }

    void init()
    {
        m_w = std::make_unique<MainWindowFixture>(false);
        // The session is written into the sandbox before makeView() creates the view. It is
        // generated for today, so tests compare against counts taken at run time and never against
        // a fixed number of declarations.
        m_w->sandbox.writeOwnFile(QStringLiteral("sample.cdb"), SampleSession::generate(QDate::currentDate()));
        m_w->makeView();
        QVERIFY(m_w->loadWindow(QSize(1400, 1000)));
        QVERIFY(m_w->enterUnlocked());
        view()->setSelectedMenuKey(QStringLiteral("accounting"));
        QTRY_VERIFY(shownItem(QStringLiteral("accountingPage")));
    }

    void cleanup()
    {
        m_w.reset();
    }

    void addsADeclarationAndMarksItPaid()
    {
        click(QStringLiteral("accountingTab_urssaf"));
        QTRY_VERIFY(shownItem(QStringLiteral("declarationsList")));
        saveScreenshot(QStringLiteral("tab-dark"));
        // Taken before adding, because the sample session may already hold declarations.
        const int before = int(store()->urssafDeclarations().size());

        click(QStringLiteral("headerAddButton"));
        QTRY_VERIFY(shownItem(QStringLiteral("declarationSheet")));
        click(QStringLiteral("declarationPeriod_T2"));
        typeInto(QStringLiteral("declarationBNCField"), QStringLiteral("2 500"));
        // The estimate is the sum of the two amounts checked after saving: 2500 gives 550 of
        // contributions and 5 of CFP, hence 555.
        QTRY_COMPARE(shownItem(QStringLiteral("declarationEstimate"))->property("text").toString(),
                     QStringLiteral("≈ ") + FrenchFormat::euro(555));
        QTRY_VERIFY(shownItem(QStringLiteral("declarationTotalCA")));
        saveScreenshot(QStringLiteral("sheet-dark"));
        click(QStringLiteral("declarationSaveButton"));
        QTRY_VERIFY(!shownItem(QStringLiteral("declarationSheet")));

        QCOMPARE(int(store()->urssafDeclarations().size()), before + 1);
        // A copy, so its year and label stay usable for finding the row while the store changes
        // below. last() relies on a new declaration being appended at the end.
        const URSSAFDeclaration saved = store()->urssafDeclarations().last();
        QCOMPARE(saved.periodIndex, 2);
        QCOMPARE(saved.caPrestationsServicesBNC, 2500.0);
        QCOMPARE(saved.cotisationAmount, 550.0);
        QCOMPARE(saved.cfpAmount, 5.0);

        // Its row, in its year, shows it is to be paid.
        QVERIFY(shownItem(QStringLiteral("declarationYear_") + QString::number(saved.year)));
        QQuickItem *row = nullptr;
        // QTRY_VERIFY evaluates its expression repeatedly, so the assignment inside it leaves row
        // pointing at the item found by the successful try.
        QTRY_VERIFY((row = shownItem(QStringLiteral("declarationRow_") + saved.periodLabel())) != nullptr);
        QCOMPARE(shownIn(row, QStringLiteral("declarationStatus")).first()->property("text").toString(),
                 QStringLiteral("À payer"));
        clickItem(shownIn(row, QStringLiteral("declarationMenuButton")).first());
        click(QStringLiteral("declarationFlagItem"));
        QTRY_VERIFY(store()->urssafDeclarations().last().isPaid);
        // Looked up again instead of reusing the earlier pointer, since a list may rebuild its
        // rows when the data behind them changes.
        QTRY_VERIFY((row = shownItem(QStringLiteral("declarationRow_") + saved.periodLabel())) != nullptr);
        QTRY_VERIFY(!shownIn(row, QStringLiteral("declarationPaidText")).isEmpty());
        QVERIFY(shownIn(row, QStringLiteral("declarationPaidText")).first()->property("text").toString().startsWith(
            QStringLiteral("Payé le ")));
    }

    // An amount is read as every typed amount is: a text beyond the bound or
    // unreadable is refused under its field and nothing is saved; the French
    // forms, full-width digits included, are read.
    void typedAmountsAreReadOrRefusedInTheField()
    {
        click(QStringLiteral("accountingTab_urssaf"));
        QTRY_VERIFY(shownItem(QStringLiteral("declarationsList")));
        const qsizetype before = store()->urssafDeclarations().size();
        click(QStringLiteral("headerAddButton"));
        QTRY_VERIFY(shownItem(QStringLiteral("declarationSheet")));
        click(QStringLiteral("declarationPeriod_T2"));

        // 1e308 still fits in a double, so parsing alone would accept it; this exercises the upper
        // bound and its own message, distinct from the unreadable text tried next.
        typeInto(QStringLiteral("declarationSalesField"), QStringLiteral("1e308"));
        QQuickItem *refusal = nullptr;
        QTRY_VERIFY((refusal = shownItem(QStringLiteral("declarationSalesFieldRefusal"))) != nullptr);
        QVERIFY2(refusal->property("text").toString().contains(QStringLiteral("trop grand")),
                 qPrintable(refusal->property("text").toString()));
        typeInto(QStringLiteral("declarationBNCField"), QStringLiteral("douze"));
        QTRY_VERIFY(shownItem(QStringLiteral("declarationBNCFieldRefusal")));
        QVERIFY(shownItem(QStringLiteral("declarationBNCFieldRefusal"))->property("text").toString().contains(
            QStringLiteral("illisible")));
        // Both fields are refused at this point, and the alert names the sales one. The sheet
        // stays open behind the alert, which lets the test correct the same fields afterwards.
        click(QStringLiteral("declarationSaveButton"));
        QTRY_VERIFY(shownItem(QStringLiteral("alertCard")));
        QCOMPARE(shownItem(QStringLiteral("alertTitle"))->property("text").toString(), QStringLiteral("Montant invalide"));
        QVERIFY(shownItem(QStringLiteral("alertMessage"))->property("text").toString().startsWith(
            QStringLiteral("Vente de marchandises")));
        QCOMPARE(store()->urssafDeclarations().size(), before);
        click(QStringLiteral("alertButton"));
        QTRY_VERIFY(!shownItem(QStringLiteral("alertCard")));

        // Full-width digits, a grouping space, a decimal comma and a euro sign together read as
        // 1234.5. In the next text the point groups thousands and the comma marks decimals, giving
        // 1000.25.
        typeInto(QStringLiteral("declarationSalesField"), QStringLiteral("\uFF11 \uFF12\uFF13\uFF14,\uFF15 €"));
        typeInto(QStringLiteral("declarationBNCField"), QStringLiteral("1.000,25"));
        QTRY_VERIFY(!shownItem(QStringLiteral("declarationSalesFieldRefusal")));
        QVERIFY(!shownItem(QStringLiteral("declarationBNCFieldRefusal")));
        click(QStringLiteral("declarationSaveButton"));
        QTRY_VERIFY(!shownItem(QStringLiteral("declarationSheet")));
        QCOMPARE(store()->urssafDeclarations().size(), before + 1);
        QCOMPARE(store()->urssafDeclarations().last().caVenteMarchandises, 1234.5);
        QCOMPARE(store()->urssafDeclarations().last().caPrestationsServicesBNC, 1000.25);
    }

    // A rate is read the same way; one refused is said under its field and
    // leaves the stored rate as it was.
    void typedRatesAreReadOrRefusedInTheField()
    {
        click(QStringLiteral("accountingTab_urssaf"));
        QTRY_VERIFY(shownItem(QStringLiteral("declarationsList")));
        const double before = store()->urssafSettings().microRateServices;
        click(QStringLiteral("sectionSettingsButton"));
        QTRY_VERIFY(shownItem(QStringLiteral("contributionSettingsSheet")));
        // The field's name ends with the numeric value of the enumerator, and its refusal adds a
        // suffix to that same name.
        const QString field = QStringLiteral("rateField_") + QString::number(int(ContributionSettingsState::Services));
        typeInto(field, QStringLiteral("1e308"));
        QTRY_VERIFY(shownItem(field + QStringLiteral("Refusal")));
        // Tab moves the focus out of the field before saving. Unlike the declaration sheet, this
        // one closes on save despite the refused text, so the stored rate is what proves the
        // refusal.
        ui().key(Qt::Key_Tab);
        click(QStringLiteral("sheetSaveButton"));
        QTRY_VERIFY(!shownItem(QStringLiteral("contributionSettingsSheet")));
        QCOMPARE(store()->urssafSettings().microRateServices, before);

        click(QStringLiteral("sectionSettingsButton"));
        QTRY_VERIFY(shownItem(QStringLiteral("contributionSettingsSheet")));
        // Full-width digits for 23,5. The rate is stored as a percentage, 23.5, not as the
        // fraction 0.235.
        typeInto(field, QStringLiteral("\uFF12\uFF13,\uFF15"));
        QTRY_VERIFY(!shownItem(field + QStringLiteral("Refusal")));
        ui().key(Qt::Key_Tab);
        click(QStringLiteral("sheetSaveButton"));
        QTRY_VERIFY(!shownItem(QStringLiteral("contributionSettingsSheet")));
        QCOMPARE(store()->urssafSettings().microRateServices, 23.5);
    }

    // Pictures to look at, in both appearances: the tab empty and with a few
    // years, the sheet, the attachment viewer and the settings sheet.
    void screenshots()
    {
        if (qEnvironmentVariable("VELBRA_SCREENSHOT_DIR").isEmpty())
            QSKIP("VELBRA_SCREENSHOT_DIR is not set");
        const QString media = store()->sessionMediaFolderURL().toLocalFile();
        // A stub holding just a PDF header, placed in the session's media folder. Every
        // declaration built in the loop below points to this one file, so the viewer has something
        // to open.
        QFile receipt(media + QStringLiteral("/recu-declaration.pdf"));
        QVERIFY(receipt.open(QIODevice::WriteOnly));
        receipt.write("%PDF-1.4");
        receipt.close();
        QList<URSSAFDeclaration> years = store()->urssafDeclarations();
        const int year = QDate::currentDate().year();
        // Adds periods 4 and 2 for each of the two previous years, four declarations in all, with
        // period 4 paid and period 2 unpaid. Two years back, period 4 has revenue of 4000 + 500 =
        // 4500, contributions of 990 and CFP of 9.
        for (int back = 1; back <= 2; ++back) {
            for (int quarter = 4; quarter >= 1; quarter -= 2) {
                URSSAFDeclaration d;
                d.id = QUuid::createUuid();
                d.year = year - back;
                d.periodIndex = quarter;
                d.caPrestationsServicesBNC = 1000.0 * quarter + 250 * back;
                d.cotisationAmount = std::round(d.caPrestationsServicesBNC * 0.22);
                d.cfpAmount = std::round(d.caPrestationsServicesBNC * 0.002);
                d.isPaid = quarter == 4;
                d.declarationFileURL = QUrl::fromLocalFile(receipt.fileName());
                years.append(d);
            }
        }
        // Sets no amounts and no attachment. It shares its year and period with one declaration
        // from the loop, so its own id is what tells the two apart.
        URSSAFDeclaration zero;
        zero.id = QUuid::createUuid();
        zero.year = year - 1;
        zero.periodIndex = 2;
        years.append(zero);
        for (const QString &mode : {QStringLiteral("Clair"), QStringLiteral("Sombre")}) {
            const QString suffix = mode == QLatin1String("Clair") ? QStringLiteral("-light") : QStringLiteral("-dark");
            view()->setAppearanceMode(mode);
            // Emptied on each pass to picture the tab without declarations. The full list was
            // copied into years beforehand, so it can be put back for both appearances.
            store()->setUrssafDeclarations({});
            click(QStringLiteral("accountingTab_urssaf"));
            QTRY_VERIFY(shownItem(QStringLiteral("firstDeclarationButton")));
            saveScreenshot(QStringLiteral("empty") + suffix);
            store()->setUrssafDeclarations(years);
            QTRY_VERIFY(shownItem(QStringLiteral("declarationsList")));
            saveScreenshot(QStringLiteral("years") + suffix);

            click(QStringLiteral("headerAddButton"));
            QTRY_VERIFY(shownItem(QStringLiteral("declarationSheet")));
            typeInto(QStringLiteral("declarationBNCField"), QStringLiteral("3 200"));
            typeInto(QStringLiteral("declarationSalesField"), QStringLiteral("450,5"));
            saveScreenshot(QStringLiteral("sheet") + suffix);
            // Closes through the sheet chain, without pressing the save button, then waits for the
            // sheet to disappear so that the next click reaches the page.
            view()->sheets()->chain()->closeAll();
            QTRY_VERIFY(!shownItem(QStringLiteral("declarationSheet")));

            QTRY_VERIFY(shownItem(QStringLiteral("declarationAttachmentsButton")));
            click(QStringLiteral("declarationAttachmentsButton"));
            QTRY_VERIFY(shownItem(QStringLiteral("attachmentViewerSheet")));
            saveScreenshot(QStringLiteral("viewer") + suffix);
            view()->sheets()->chain()->closeAll();
            QTRY_VERIFY(!shownItem(QStringLiteral("attachmentViewerSheet")));

            accounting()->openSettingsSheet();
            QTRY_VERIFY(shownItem(QStringLiteral("contributionSettingsSheet")));
            click(QStringLiteral("versementLiberatoireSwitch"));
            saveScreenshot(QStringLiteral("settings") + suffix);
            view()->sheets()->chain()->closeAll();
            QTRY_VERIFY(!shownItem(QStringLiteral("contributionSettingsSheet")));
        }
    }
};

// Supplies main(). The moc include after it is required because a class with Q_OBJECT is defined
// in this source file rather than in a header.
QTEST_MAIN(TestDeclarationsPage)
#include "tst_declarations_page.moc"
