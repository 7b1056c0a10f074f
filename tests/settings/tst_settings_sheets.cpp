// The settings section without its screen: the sheets opened by the chain
// with their drafts, the guard that watches every field, the saves, the menu
// organisation, the appearance, the session profile and the session password.

#include "components/action_feedback.h"
#include "components/tag_list_editor_model.h"
#include "components/unsaved_changes.h"
#include "documents/page/document_page.h"
#include "settings/password_edit_sheet.h"
#include "settings/settings_sheets.h"
#include "settings/settings_state.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/fake_section_services.h"

#include <QImage>
#include <QtTest>

#include <memory>

namespace {

// Equal numbers must give equal ids: the tests build an entry with id(1) and later look it up or
// compare it with a fresh id(1). Within one test, different entries take different numbers.
QUuid id(int n)
{
    return StoreSandbox::uuid(n);
}

// One isolated settings section per test. Members are built in the order written and destroyed in
// reverse: the sandbox stands before the store is created, and the state goes before the services
// and the store whose raw pointers it was given. Reordering these fields would break that.
struct Section
{
    StoreSandbox sandbox;
    std::unique_ptr<AppDataStore> store = std::make_unique<AppDataStore>();
    FakeSectionServices services{store.get()};
    std::unique_ptr<SettingsState> state = std::make_unique<SettingsState>(store.get(), &services);

    // The chain and the guard come from the same sheets state, which is why a close asked of the
    // chain can raise the guard's alert.
    SheetChain *chain() const { return services.sheets()->chain(); }
    UnsavedChangesGuard *guard() const { return services.sheets()->unsavedChanges(); }
    // Opens a sheet as another section's gear does, and waits for its drafts.
    QString open(const QString &kind, SettingsSheetBase *sheet)
    {
        // The returned key is what requestClose() takes, while isOpen() and sheetOwner() are asked
        // with the kind. Drafts are loaded after open() returns, so the event loop has to turn
        // before a test reads the sheet.
        const QString key = chain()->open(kind);
        if (!QTest::qWaitFor([&] { return !sheet->loading(); }, 2000))
            qWarning("the sheet stayed loading");
        return key;
    }
    // The saves asked, of the services or of the sheets.
    int saves() const { return services.backgroundSaves + services.sheetSaves; }
    // Tests compare the whole list, so a toast too many fails as surely as a missing one, and the
    // order of the toasts counts.
    QStringList feedbackTitles() const
    {
        QStringList titles;
        for (const ActionFeedback &f : services.feedbacks)
            titles << f.title;
        return titles;
    }
};

// Writes a real, decodable image, since useLogoFile() refuses a file whose content is no image.
// The format is given explicitly, so the path's extension does not choose it. The path is returned
// to let calls be nested in QUrl::fromLocalFile().
QString writePng(const QString &path, const QColor &colour)
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(path, "PNG");
    return path;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a matching _data function once per
// row. The tests that need a store build their own Section inside the body, so no row starts from
// what an earlier one left.
class TestSettingsSheets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sheetsOpenWithTheStoresValues()
    {
        Section s;
        // An empty list in the store still opens as two titles, "Clients" and "Autre". Filling
        // them in must not count as an edit, hence the two checks below that nothing is dirty.
        s.store->setProjectTypeOptions({});
        CompanySettings company;
        company.displayName = QStringLiteral("Atelier Lune");
        s.store->setCompanySettings(company);
        s.store->setStockTags({TagItem{id(1), "Bio", TagColorOption::green}});

        ProjectSettingsSheet *projects = s.state->projectSettings();
        s.open("projectSettings", projects);
        QCOMPARE(projects->typeOptions(), (QStringList{"Clients", "Autre"}));
        QCOMPARE(projects->firstCategoryTitle(), QStringLiteral("Clients"));
        QVERIFY(projects->openSection().isEmpty());
        QVERIFY(!projects->dirty());
        QVERIFY(!s.guard()->settingsDirty());
        // closeAll() closes without going through the unsaved-changes alert, unlike
        // requestClose(), so it also serves to abandon drafts.
        s.chain()->closeAll();

        DocumentSettingsSheet *documents = s.state->documentSettings();
        // Set before the opening on purpose: without a section already open, the check after it
        // would pass even if opening reset nothing.
        documents->setOpenSection("company");
        s.open("documentSettings", documents);
        // Every opening starts with its sections closed.
        QVERIFY(documents->openSection().isEmpty());
        QCOMPARE(documents->companyMap().value("displayName").toString(), QStringLiteral("Atelier Lune"));
        QVERIFY(!documents->isReceiptsBookMode());
        s.chain()->closeAll();

        StockSettingsSheet *stock = s.state->stockSettings();
        s.open("stockSettings", stock);
        QCOMPARE(stock->title(), QStringLiteral("Paramètres stock"));
        QCOMPARE(stock->tags()->count(), 1);
        s.chain()->closeAll();
    }

    void fromTheAccountingSectionTheTitlesChange()
    {
        Section s;
        // The same two sheet objects serve both sections; the selected menu key is what turns the
        // documents sheet into the receipts book and the stock sheet into the expenses one.
        s.services.setSelectedMenuKey("accounting");
        s.open("documentSettings", s.state->documentSettings());
        QVERIFY(s.state->documentSettings()->isReceiptsBookMode());
        QCOMPARE(s.state->documentSettings()->overrideTitle(), QStringLiteral("Livre de recettes"));
        s.chain()->closeAll();
        s.open("stockSettings", s.state->stockSettings());
        QCOMPARE(s.state->stockSettings()->title(), QStringLiteral("Paramètres dépenses"));
        s.chain()->closeAll();

        // A menu title of the user's own shows in lower case.
        s.services.setSelectedMenuKey("stock");
        // The menu is copied, edited by key and written back whole, so the test does not depend on
        // where the stock entry stands in the default list.
        QList<SidebarMenuItemConfig> menu = SidebarMenuItemConfig::defaultItems();
        for (SidebarMenuItemConfig &entry : menu) {
            if (entry.defaultKey == "stock")
                entry.displayName = "Réserve Atelier";
        }
        s.store->editPreferences([&](AppPreferences &p) { p.sidebarMenuItems = menu; });
        s.open("stockSettings", s.state->stockSettings());
        // The whole title is lowered, not just its first letter: "Réserve Atelier" follows the
        // prefix as "réserve atelier".
        QCOMPARE(s.state->stockSettings()->title(), QStringLiteral("Paramètres réserve atelier"));
    }

    // The client and catalogue tag sheets: titles from the menu, a draft
    // that reaches the store only when saved, a failed save that keeps the
    // sheet open with its draft.
    void tagSettingsSheets_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("clients") << "clientSettings" << "Paramètres clients" << "Nouveau tag client";
        QTest::newRow("catalogue") << "serviceSettings" << "Paramètres catalogue" << "Nouveau tag catalogue";
    }
    void tagSettingsSheets()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, placeholder);
        Section s;
        // Both rows run the same body; this flag picks the store list, the sheet and the file
        // list, which must all belong to the same kind.
        const bool clients = kind == "clientSettings";
        const QList<TagItem> before{TagItem{id(1), "Fidèle", TagColorOption::green},
                                    TagItem{id(2), "Export", TagColorOption::blue}};
        if (clients)
            s.store->setClientTags(before);
        else
            s.store->setServiceTags(before);
        // Reads the store again at each call, so the same expression shows its state before the
        // close, after it and after the save.
        const auto storeTags = [&] { return clients ? s.store->clientTags() : s.store->serviceTags(); };
        TagSettingsSheet *sheet = clients ? s.state->clientTagSettings() : s.state->serviceTagSettings();
        const QString key = s.open(kind, sheet);
        QVERIFY(!sheet->loading());
        QCOMPARE(sheet->title(), title);
        QCOMPARE(sheet->placeholder(), placeholder);
        QCOMPARE(sheet->tags()->tagList(), before);
        QVERIFY(!s.guard()->settingsDirty());

        // Edited, then closed without saving: the store keeps its tags.
        QVERIFY(sheet->tags()->appendTag("Prioritaire", "red"));
        // Tags are addressed by the text of their id without braces. After this line the draft
        // holds "Fidèle" and "Prioritaire", while the store still holds "Fidèle" and "Export".
        sheet->tags()->deleteDraftTag(id(2).toString(QUuid::WithoutBraces));
        QVERIFY(sheet->dirty());
        QVERIFY(s.guard()->settingsDirty());
        QCOMPARE(storeTags(), before);
        s.chain()->closeAll();
        QCOMPARE(storeTags(), before);

        // Reopened from the store; an undone edit leaves it clean.
        s.open(kind, sheet);
        // The sheet object is the same one as before, so this shows that opening reloads its
        // draft: the tag added and the tag deleted earlier have left no trace.
        QCOMPARE(sheet->tags()->tagList(), before);
        sheet->tags()->rename(0, id(1).toString(QUuid::WithoutBraces), "Fidèles");
        QVERIFY(sheet->dirty());
        // Dirtiness follows from comparing the draft with the values loaded, not from a flag
        // raised at the first edit, so typing the former name back is enough to clear it.
        sheet->tags()->rename(0, id(1).toString(QUuid::WithoutBraces), "Fidèle");
        QVERIFY(!sheet->dirty());

        // Saved: the store and the file hold the draft, and the sheet goes.
        QVERIFY(sheet->tags()->appendTag("Prioritaire", "red"));
        // True means that the save has started. The write ends later, so the closing of the sheet
        // is awaited rather than checked at once.
        QVERIFY(sheet->save());
        QTRY_VERIFY(!s.chain()->isOpen(kind));
        // Two tags from the store plus the one appended in this opening make three; the deletion
        // of the second tag belonged to the abandoned draft.
        QCOMPARE(storeTags().size(), 3);
        QCOMPARE(storeTags().last().name, QStringLiteral("Prioritaire"));
        const std::optional<AppDatabase> file = StoreSandbox::readSession(s.sandbox.databasePath());
        QVERIFY(file);
        QCOMPARE((clients ? file->clientTags : file->serviceTags).size(), 3);
        // A successful sheet save shows no toast; the sheet closing is the only sign of it.
        QVERIFY(s.services.feedbacks.isEmpty());
        Q_UNUSED(key);
    }

    // Every field of the documents settings is watched, the receipts-book
    // block and the removal of the logo included; undoing an edit cleans it.
    void documentGuardWatchesEveryField_data()
    {
        // The edit column is a small command read by the test body: "company:" or "recipe:"
        // followed by a field name, or a single word for the other edits.
        QTest::addColumn<QString>("edit");
        // These names are listed by hand, so a field added to the company settings is tested here
        // only once its name is added. The accepted payment methods have rows of their own further
        // down.
        const char *const company[] = {"displayName", "ownerName", "legalStatus", "siret", "addressLine1",
                                       "addressLine2", "tvaNote", "latePenaltyText", "additionalLegalText", "bankName",
                                       "bankIBAN", "bankBIC", "bankAccountName", "lateChargeLineTitle",
                                       "lateChargeLineDescription"};
        for (const char *field : company)
            QTest::newRow(field) << QString::fromLatin1("company:") + QLatin1String(field);
        const char *const recipe[] = {"companyName", "ownerName", "legalStatus", "siret", "addressLine1",
                                      "addressLine2", "title"};
        // The prefix keeps the row names distinct, because ownerName, legalStatus, siret and the
        // two address lines also appear among the company rows.
        for (const char *field : recipe)
            QTest::newRow(QByteArray("recipe ") + field) << QString::fromLatin1("recipe:") + QLatin1String(field);
        QTest::newRow("logo removed") << "removeLogo";
        QTest::newRow("logo chosen") << "chooseLogo";
        QTest::newRow("quote status renamed") << "renameQuote";
        QTest::newRow("invoice status recoloured") << "recolorInvoice";
        QTest::newRow("payment method switched on") << "payment";
        QTest::newRow("custom payment method") << "customPayment";
    }
    void documentGuardWatchesEveryField()
    {
        QFETCH(QString, edit);
        Section s;
        // Each status list needs an entry at row 0 for the rename and recolour rows, with the ids
        // those rows pass.
        s.store->setQuoteStatuses({TagItem{id(1), "Envoyé", TagColorOption::blue}});
        s.store->setInvoiceStatuses({TagItem{id(2), "Payée", TagColorOption::green}});
        // The logo has to exist in the preferences before the sheet opens; otherwise there would
        // be nothing to remove and offersLogoRemoval() could not be true.
        const QString saved = writePng(s.sandbox.userPath("saved.png"), Qt::red);
        s.store->editPreferences([&](AppPreferences &p) { p.invoiceLogoURL = QUrl::fromLocalFile(saved); });
        DocumentSettingsSheet *sheet = s.state->documentSettings();
        const QString key = s.open("documentSettings", sheet);
        // Loading the drafts must leave everything clean, so that the dirtiness checked after the
        // edit can come from the edit alone.
        QVERIFY(!s.guard()->settingsDirty());

        // Stays empty for the two logo rows. An empty std::function tests false, so those rows
        // skip the undo and close with their draft still changed.
        std::function<void()> undo;
        if (edit.startsWith("company:")) {
            // Drops the 8 characters of "company:", so "company:siret" gives "siret". The recipe
            // branch drops 7 for its shorter prefix; changing a prefix means changing its number.
            const QString field = edit.mid(8);
            const QString before = sheet->companyMap().value(field).toString();
            // Appending to the current value guarantees a difference whatever the field holds, an
            // empty text included.
            sheet->setCompanyField(field, before + "x");
            // Captured by value because field and before are locals of this branch, already gone
            // when undo runs further down.
            undo = [=] { sheet->setCompanyField(field, before); };
        } else if (edit.startsWith("recipe:")) {
            const QString field = edit.mid(7);
            const QString before = sheet->recipeMap().value(field).toString();
            sheet->setRecipeField(field, before + "x");
            undo = [=] { sheet->setRecipeField(field, before); };
        } else if (edit == "removeLogo") {
            QVERIFY(sheet->offersLogoRemoval());
            sheet->removeInvoiceLogo();
            QVERIFY(!sheet->offersLogoRemoval());
            QVERIFY(sheet->logoSource().isEmpty());
        } else if (edit == "chooseLogo") {
            QVERIFY(sheet->useLogoFile(QUrl::fromLocalFile(writePng(s.sandbox.userPath("new.png"), Qt::blue))));
        } else if (edit == "renameQuote") {
            sheet->quoteStatuses()->rename(0, id(1).toString(QUuid::WithoutBraces), "Envoyé !");
            undo = [=] { sheet->quoteStatuses()->rename(0, id(1).toString(QUuid::WithoutBraces), "Envoyé"); };
        } else if (edit == "recolorInvoice") {
            sheet->invoiceStatuses()->recolor(0, id(2).toString(QUuid::WithoutBraces), "pink");
            undo = [=] { sheet->invoiceStatuses()->recolor(0, id(2).toString(QUuid::WithoutBraces), "green"); };
        } else if (edit == "payment") {
            // The second argument is the state the method is in before the click, not the one
            // wanted: false switches it on. So the undo passes true, and
            // documentSaveWritesEverythingAndCloses gets "Espèces" accepted by passing false.
            sheet->togglePaymentMethod("Chèque", false);
            undo = [=] { sheet->togglePaymentMethod("Chèque", true); };
        } else if (edit == "customPayment") {
            // The name is typed with spaces around it, and the undo removes it without them: the
            // entry added must therefore carry the trimmed name.
            sheet->setNewPaymentMethodDraft("  Lydia ");
            QVERIFY(sheet->addCustomPaymentMethod());
            QCOMPARE(sheet->newPaymentMethodDraft(), QString());
            // Adding puts the whole add row back to its starting state, the icon as well as the
            // name.
            QCOMPARE(sheet->newPaymentMethodIconDraft(), QStringLiteral("creditcard.fill"));
            undo = [=] { sheet->removeCustomPaymentMethod("Lydia"); };
        }
        QVERIFY(sheet->dirty());
        // The sheet and the guard are checked separately: a field could be compared by the sheet
        // and still not reach the guard, and then closing would lose the edit without asking.
        QVERIFY(s.guard()->settingsDirty());
        // Closing asks first; "Quitter" leaves the store as it was.
        const CompanySettings storedCompany = s.store->companySettings();
        // Both copies are taken after the edit and before the close, so the comparisons at the end
        // concern what closing does to the store.
        const AccountingRecipeSettings storedRecipe = s.store->accountingRecipeSettings();
        // With a dirty draft this leaves the sheet open and raises the alert; the guard remembers
        // which sheet was to be closed.
        s.chain()->requestClose(key);
        QVERIFY(s.guard()->showUnsavedChangesAlert());
        QVERIFY(s.chain()->isOpen("documentSettings"));
        // The alert is put away before its action runs, as a dialog does when one of its buttons
        // is pressed. The sheet is still open at this point, so its draft can still be undone.
        s.guard()->setShowUnsavedChangesAlert(false);
        if (undo) {
            undo();
            QVERIFY(!sheet->dirty());
            QVERIFY(!s.guard()->settingsDirty());
        }
        // The pending close goes through whether the draft is still changed or was undone above.
        s.guard()->runUnsavedChangesCloseAction();
        QVERIFY(!s.chain()->isOpen("documentSettings"));
        QCOMPARE(s.store->companySettings(), storedCompany);
        QCOMPARE(s.store->accountingRecipeSettings(), storedRecipe);
        // This check matters for the two logo rows: neither removing nor choosing a logo may touch
        // the stored address before a save.
        QCOMPARE(s.store->preferences().invoiceLogoURL, std::optional<QUrl>(QUrl::fromLocalFile(saved)));
    }

    // A logo chosen and not saved is never what a document page draws.
    void unsavedLogoNeverReachesADocument()
    {
        Section s;
        // canonicalFilePath() resolves symbolic links and gives an empty text for a path that does
        // not exist, so the media folder must already be there once the store is built.
        const QString media = QFileInfo(s.store->sessionMediaFolderURL().toLocalFile()).canonicalFilePath();
        const QUrl saved = QUrl::fromLocalFile(writePng(media + "/saved.png", Qt::red));
        s.store->editPreferences([&](AppPreferences &p) { p.invoiceLogoURL = saved; });
        // This local copy is passed to documentPageSources() throughout and is not updated with
        // the store. That is enough here: the logo compared comes from the store's preferences,
        // not from the invoice.
        CommercialDocumentItem invoice;
        invoice.id = id(5);
        invoice.kind = CommercialDocumentKind::invoice;
        invoice.number = "F-001";
        s.store->setDocuments({invoice});

        DocumentSettingsSheet *sheet = s.state->documentSettings();
        s.open("documentSettings", sheet);
        QVERIFY(sheet->useLogoFile(QUrl::fromLocalFile(writePng(s.sandbox.userPath("draft.png"), Qt::blue))));
        // The sheet shows a copy under a generated name rather than the file picked, whose name
        // was draft.png, while the document page still draws the saved logo.
        QVERIFY(sheet->logoSource().contains("invoice_logo_"));
        QCOMPARE(documentPageSources(invoice, *s.store).logoURL, std::optional<QUrl>(saved));
        // Closed without saving: the draft stays a draft.
        s.chain()->closeAll();
        QCOMPARE(documentPageSources(invoice, *s.store).logoURL, std::optional<QUrl>(saved));

        // Saved: the page takes the new copy.
        s.open("documentSettings", sheet);
        QVERIFY(sheet->useLogoFile(QUrl::fromLocalFile(writePng(s.sandbox.userPath("draft2.png"), Qt::green))));
        // Kept aside because the generated name cannot be foretold; after the save, the document
        // page must give exactly this address.
        const std::optional<QUrl> chosen = sheet->currentDraft().logoURL;
        QVERIFY(chosen && chosen->fileName().startsWith("invoice_logo_"));
        // The invoice has no issue date: the file cannot be written. The sheet
        // stays open with its drafts and says why.
        QVERIFY(sheet->save());
        // The save was accepted just above, and the failure arrives later as a toast. A caller
        // must therefore not take true from save() as proof that the file was written.
        QTRY_COMPARE(s.feedbackTitles(), QStringList{"Enregistrement impossible"});
        QVERIFY(s.chain()->isOpen("documentSettings"));
        QVERIFY(!sheet->isSaving());
        QVERIFY(s.guard()->settingsDirty());
        // Giving the stored invoice a date removes the cause of the failure. The next save reuses
        // the draft kept by the sheet: the logo is not chosen again.
        s.store->editDocuments([](QList<CommercialDocumentItem> &documents) {
            documents[0].issueDate = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
        });
        QVERIFY(sheet->save());
        QTRY_VERIFY(!s.chain()->isOpen("documentSettings"));
        QCOMPARE(documentPageSources(invoice, *s.store).logoURL, chosen);
        // A file that is no image changes nothing.
        s.open("documentSettings", sheet);
        // The name ends in .png on purpose: the refusal has to come from the content, not from the
        // extension.
        QFile text(s.sandbox.userPath("notes.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not an image");
        // Closing flushes the text to disk; without it the sheet might read an empty file instead
        // of the words written.
        text.close();
        QVERIFY(!sheet->useLogoFile(QUrl::fromLocalFile(text.fileName())));
        QVERIFY(!sheet->dirty());
    }

    void documentSaveWritesEverythingAndCloses()
    {
        Section s;
        // Two statuses, of which the protected one stays: the one deleted below is outside the
        // protected set.
        s.store->setQuoteStatuses({TagItem{id(1), "Brouillon", TagColorOption::gray},
                                   TagItem{id(3), "Perso", TagColorOption::blue}});
        s.store->setProtectedQuoteStatusIDs({id(1)});
        DocumentSettingsSheet *sheet = s.state->documentSettings();
        const QString key = s.open("documentSettings", sheet);
        sheet->setCompanyField("displayName", "Atelier Lune");
        sheet->setRecipeField("companyName", "Atelier Lune SARL");
        sheet->quoteStatuses()->deleteDraftTag(id(3).toString(QUuid::WithoutBraces));
        sheet->togglePaymentMethod("Espèces", false);
        // The guard's "Enregistrer" saves; the sheet goes once the file is written.
        s.chain()->requestClose(key);
        QVERIFY(s.guard()->showUnsavedChangesAlert());
        s.guard()->setShowUnsavedChangesAlert(false);
        // Starts the save and returns while it is still running, which is why isSaving() can be
        // seen as true on the next line and the close has to be awaited.
        s.guard()->saveAndClose();
        QVERIFY(sheet->isSaving());
        // A second press while it runs is ignored.
        QVERIFY(!sheet->save());
        QTRY_VERIFY(!s.chain()->isOpen("documentSettings"));
        QVERIFY(!s.guard()->settingsDirty());
        QCOMPARE(s.store->companySettings().displayName, QStringLiteral("Atelier Lune"));
        // The list holds exactly the method switched on, so none was accepted beforehand.
        QCOMPARE(s.store->companySettings().acceptedPaymentMethods, QStringList{"Espèces"});
        QCOMPARE(s.store->accountingRecipeSettings().companyName, QStringLiteral("Atelier Lune SARL"));
        QCOMPARE(s.store->quoteStatuses().size(), 1);
        QCOMPARE(s.store->quoteStatuses().at(0).id, id(1));
        // The file holds it.
        const std::optional<AppDatabase> file = StoreSandbox::readSession(s.sandbox.databasePath());
        QVERIFY(file);
        QCOMPARE(file->companySettings.displayName, QStringLiteral("Atelier Lune"));
        QVERIFY(s.services.feedbacks.isEmpty());
    }

    // Follows one rename through the three places that hold a status name: the tag itself, the
    // plain list of options and the projects that use it. All three have to change in the same
    // save.
    void projectSheetSaveCarriesRenames()
    {
        Section s;
        s.store->setProjectStatuses({TagItem{id(1), "En cours", TagColorOption::blue},
                                     TagItem{id(2), "Terminé", TagColorOption::green}});
        // The options repeat the names of the statuses in the same order; the save must keep the
        // two lists in step.
        s.store->setProjectStatusOptions({"En cours", "Terminé"});
        s.store->setNameLockedProjectStatusIDs({id(2)});
        s.store->setProtectedProjectStatusIDs({id(2)});
        ProjectItem project;
        project.id = id(10);
        // A project refers to its status by name, not by id. If the rename were not carried over,
        // this project would keep "En cours", which no longer names a status.
        project.status = "En cours";
        s.store->setProjects({project});

        ProjectSettingsSheet *sheet = s.state->projectSettings();
        s.open("projectSettings", sheet);
        QCOMPARE(sheet->statuses()->nameLockedIds().size(), 1);
        // Compared as a QUuid rather than as text, so the way the sheet spells the id, with or
        // without braces, does not matter.
        QCOMPARE(QUuid::fromString(sheet->statuses()->nameLockedIds().first()), id(2));
        sheet->statuses()->rename(0, id(1).toString(QUuid::WithoutBraces), "  Démarré ");
        // A blank first title is accepted in the draft and replaced by "Client" when saved; the
        // second one loses its spaces, so "   " and " Perso " become "Client" and "Perso".
        sheet->setCategoryTitle(0, "   ");
        sheet->setCategoryTitle(1, " Perso ");
        QVERIFY(sheet->clientTags()->appendTag("  Web  ", "mint"));
        QVERIFY(s.guard()->settingsDirty());
        QVERIFY(sheet->save());
        QTRY_VERIFY(!s.chain()->isOpen("projectSettings"));
        QCOMPARE(s.store->projectStatuses().at(0).name, QStringLiteral("Démarré"));
        QCOMPARE(s.store->projectStatusOptions(), (QStringList{"Démarré", "Terminé"}));
        QCOMPARE(s.store->projects().at(0).status, QStringLiteral("Démarré"));
        QCOMPARE(s.store->projectTypeOptions(), (QStringList{"Client", "Perso"}));
        QCOMPARE(s.store->clientProjectTags().at(0).name, QStringLiteral("Web"));
        // The sheet object outlives its closing and shows the title as saved, not the blank text
        // typed into the draft.
        QCOMPARE(sheet->firstCategoryTitle(), QStringLiteral("Client"));
    }

    void stockEditors()
    {
        Section s;
        StockSettingsSheet *sheet = s.state->stockSettings();
        s.open("stockSettings", sheet);
        // Typing in an add row marks nothing.
        sheet->setNewCategoryName("  Papeterie ");
        QVERIFY(!sheet->dirty());
        // Takes the name from newCategoryName, adds the entry and empties the field. A refused
        // name, as with the three spaces below, stays in the field for the user to correct.
        QVERIFY(sheet->addCategory());
        QCOMPARE(sheet->newCategoryName(), QString());
        QVERIFY(sheet->dirty());
        sheet->setNewCategoryName("   ");
        QVERIFY(!sheet->addCategory());
        QCOMPARE(sheet->newCategoryName(), QStringLiteral("   "));
        sheet->setNewCategoryName("Encres");
        QVERIFY(sheet->addCategory());
        // The sheet creates the ids itself, so the test reads them back from the rows. New
        // categories go to the end: the first one added is at 0, the second at 1.
        const QString papeterie = sheet->categoryMaps().at(0).toMap().value("id").toString();
        const QString encres = sheet->categoryMaps().at(1).toMap().value("id").toString();

        QVERIFY(sheet->tags()->appendTag("Bio", "green"));
        QVERIFY(sheet->tags()->appendTag("Local", "gray"));
        QCOMPARE(sheet->tagCount(), 2);
        const QString bio = sheet->tagChoices().at(0).toMap().value("id").toString();
        const QString local = sheet->tagChoices().at(1).toMap().value("id").toString();
        QCOMPARE(sheet->tagChoices().at(0).toMap().value("colorOption").toString(), QStringLiteral("green"));
        // Replaces the whole list rather than adding to it, and drops duplicates while keeping the
        // first occurrence: bio, local, bio gives bio, local. The next call, with local alone,
        // therefore removes bio.
        sheet->setCategoryTags(papeterie, {bio, local, bio});
        QCOMPARE(sheet->categoryMaps().at(0).toMap().value("tagIDs").toStringList(), (QStringList{bio, local}));
        sheet->setCategoryTags(papeterie, {local});
        QCOMPARE(sheet->categoryMaps().at(0).toMap().value("tagIDs").toStringList(), QStringList{local});

        // The parents are chosen before the name is added, because addSubCategory() reads both
        // from the sheet's fields.
        sheet->setNewSubCategoryParentIDs({encres});
        sheet->setNewSubCategoryName(" Cartouches ");
        QVERIFY(sheet->addSubCategory());
        // The parents stay chosen for the next one.
        QCOMPARE(sheet->newSubCategoryParentIDs(), QStringList{encres});
        QCOMPARE(sheet->subCategoryMaps().at(0).toMap().value("categoryIDs").toStringList(), QStringList{encres});

        // Without chosen parents a sub-tag goes under the first tag, in blue.
        sheet->setNewSubTagName("Vrac");
        QVERIFY(sheet->addSubTag());
        QVariantMap subTag = sheet->subTagMaps().at(0).toMap();
        QCOMPARE(subTag.value("parentTagIDs").toStringList(), QStringList{bio});
        QCOMPARE(subTag.value("colorOption").toString(), QStringLiteral("blue"));
        sheet->setNewSubTagColor("pink");
        sheet->setNewSubTagParentTagIDs({local});
        sheet->setNewSubTagName("Régional");
        QVERIFY(sheet->addSubTag());
        // The colour stays chosen after an add, as the parents do; of the add row's fields, it is
        // the name that gets emptied.
        QCOMPARE(sheet->newSubTagColor(), QStringLiteral("pink"));
        subTag = sheet->subTagMaps().at(1).toMap();
        QCOMPARE(subTag.value("colorOption").toString(), QStringLiteral("pink"));
        QCOMPARE(subTag.value("parentTagIDs").toStringList(), QStringList{local});
        sheet->setSubTagColor(subTag.value("id").toString(), "mint");
        QCOMPARE(sheet->subTagMaps().at(1).toMap().value("colorOption").toString(), QStringLiteral("mint"));

        // A row drawn before a deletion edits its own entry or nothing.
        sheet->renameCategory(0, encres, "Encres et toners");
        QCOMPARE(sheet->categoryMaps().at(1).toMap().value("name").toString(), QStringLiteral("Encres et toners"));
        sheet->deleteCategory(papeterie);
        // After the deletion neither row 1 nor this id exists, so the call must do nothing.
        // Renaming by row number alone could reach a neighbouring entry.
        sheet->renameCategory(1, papeterie, "Fantôme");
        QCOMPARE(sheet->categoryMaps().size(), 1);
        QCOMPARE(sheet->categoryMaps().at(0).toMap().value("name").toString(), QStringLiteral("Encres et toners"));

        // Thresholds stay within their bounds; names are stored as typed.
        sheet->setOutOfStockThreshold(60);
        sheet->setLowStockThreshold(0);
        QCOMPARE(sheet->settingsMap().value("outOfStockThreshold").toInt(), 50);
        QCOMPARE(sheet->settingsMap().value("lowStockThreshold").toInt(), 1);
        // Unlike entry names, labels are not trimmed and may be empty; both texts are expected
        // unchanged in the store after the save.
        sheet->setLabel("labelTags", "");
        sheet->setLabel("labelSubTags", " Étiquettes ");

        QVERIFY(sheet->save());
        QTRY_VERIFY(!s.chain()->isOpen("stockSettings"));
        QCOMPARE(s.store->stockCategories().size(), 1);
        QCOMPARE(s.store->stockSubCategories().size(), 1);
        // The deleted category stays named by the sub-category.
        QCOMPARE(s.store->stockSubCategories().at(0).categoryIDs, QList<QUuid>{QUuid::fromString(encres)});
        QCOMPARE(s.store->stockTags().size(), 2);
        QCOMPARE(s.store->stockSubTags().size(), 2);
        QCOMPARE(s.store->stockSettings().outOfStockThreshold, 50);
        QCOMPARE(s.store->stockSettings().lowStockThreshold, 1);
        QCOMPARE(s.store->stockSettings().labelTags, QString());
        QCOMPARE(s.store->stockSettings().labelSubTags, QStringLiteral(" Étiquettes "));
    }

    // The sub-category and sub-tag add buttons wait for a name that is not
    // blank once trimmed; the button and Return then add the same entry.
    void addButtonsWaitForAName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("addable");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces") << "   " << false;
        QTest::newRow("line breaks and tabs") << " \n\t " << false;
        QTest::newRow("one letter") << "a" << true;
        QTest::newRow("padded name") << "  Vrac " << true;
    }

    void addButtonsWaitForAName()
    {
        QFETCH(QString, typed);
        QFETCH(bool, addable);
        Section s;
        StockSettingsSheet *sheet = s.state->stockSettings();
        s.open("stockSettings", sheet);
        QVERIFY(sheet->tags()->appendTag("Bio", "green"));

        // Read through the property system, as a QML button binding would. An unknown property
        // name would also read as false, so it is the rows with a usable name that prove the
        // property exists.
        QVERIFY(!sheet->property("canAddSubCategory").toBool());
        // The spy has to be in place before the name is set, or the change would go by unseen.
        QSignalSpy subCategoryButton(sheet, &StockSettingsSheet::newSubCategoryNameChanged);
        sheet->setNewSubCategoryName(typed);
        QCOMPARE(sheet->property("canAddSubCategory").toBool(), addable);
        // Setting an empty name over an empty field changes nothing and sends no signal. The blank
        // rows do send one, although the button stays disabled, because the text itself has
        // changed.
        QCOMPARE(subCategoryButton.isEmpty(), typed.isEmpty());
        QCOMPARE(sheet->addSubCategory(), addable);
        QCOMPARE(sheet->subCategoryMaps().size(), addable ? 1 : 0);
        // A name taken empties the field, which disables the button again.
        QVERIFY(!sheet->canAddSubCategory());

        sheet->setNewSubTagName(typed);
        QCOMPARE(sheet->property("canAddSubTag").toBool(), addable);
        QCOMPARE(sheet->addSubTag(), addable);
        QCOMPARE(sheet->subTagMaps().size(), addable ? 1 : 0);
        // A refused text is left as typed, spaces included, while an accepted one clears the
        // field.
        QCOMPARE(sheet->newSubTagName(), addable ? QString() : typed);
    }

    // Each threshold card steps one unit per press within its own range, and
    // says which of its buttons still steps.
    void thresholdCardsStepWithinTheirRanges_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("canDecrease");
        QTest::addColumn<bool>("canIncrease");

        // The value column is the threshold expected after one press, and the two flags say
        // whether a further press either way would still change it.
        QTest::newRow("out of stock, down to 0") << "outOfStockThreshold" << 1 << -1 << 0 << false << true;
        QTest::newRow("out of stock, never below 0") << "outOfStockThreshold" << 0 << -1 << 0 << false << true;
        QTest::newRow("out of stock, up to 50") << "outOfStockThreshold" << 49 << 1 << 50 << true << false;
        QTest::newRow("out of stock, never above 50") << "outOfStockThreshold" << 50 << 1 << 50 << true << false;
        // A step of 5 from 10 gives 11: the sign of the step sets the direction and its size is
        // ignored.
        QTest::newRow("out of stock, one unit a press") << "outOfStockThreshold" << 10 << 5 << 11 << true << true;
        QTest::newRow("low, down to 1") << "lowStockThreshold" << 2 << -1 << 1 << false << true;
        QTest::newRow("low, never below 1") << "lowStockThreshold" << 1 << -1 << 1 << false << true;
        QTest::newRow("low, up to 100") << "lowStockThreshold" << 99 << 1 << 100 << true << false;
        QTest::newRow("low, never above 100") << "lowStockThreshold" << 100 << 1 << 100 << true << false;
        // The out-of-stock threshold is 30 during this row, so going from 5 to 4 shows that the
        // low threshold may lie below it.
        QTest::newRow("low, past the out-of-stock one") << "lowStockThreshold" << 5 << -1 << 4 << true << true;
    }

    void thresholdCardsStepWithinTheirRanges()
    {
        QFETCH(QString, field);
        QFETCH(int, start);
        QFETCH(int, step);
        QFETCH(int, value);
        QFETCH(bool, canDecrease);
        QFETCH(bool, canIncrease);
        Section s;
        StockSettingsSheet *sheet = s.state->stockSettings();
        s.open("stockSettings", sheet);
        // Kept to show at the end that neither setting nor stepping a threshold writes to the
        // store; both stay in the draft until a save.
        const StockSettings stored = s.store->stockSettings();
        const bool outOfStock = field == QLatin1String("outOfStockThreshold");
        // The other threshold never limits this one.
        sheet->setOutOfStockThreshold(outOfStock ? start : 30);
        sheet->setLowStockThreshold(outOfStock ? 3 : start);

        // The threshold is addressed by its field name, the same text that the card gives back in
        // card.field, so a card can hand its own field to this call.
        sheet->stepThreshold(field, step);
        // Read after the step, since the card is a value taken from the draft at the time of the
        // call and not a live view of it.
        const StockThresholdCard card = outOfStock ? sheet->outOfStockCard() : sheet->lowStockCard();
        QCOMPARE(card.field, field);
        QCOMPARE(card.value, value);
        QCOMPARE(card.canDecrease(), canDecrease);
        QCOMPARE(card.canIncrease(), canIncrease);
        QCOMPARE(card.minimum, outOfStock ? 0 : 1);
        QCOMPARE(card.maximum, outOfStock ? 50 : 100);
        QCOMPARE(card.title, outOfStock ? QStringLiteral("Rupture de stock") : QStringLiteral("Presque épuisé"));
        QCOMPARE(card.tone, outOfStock ? QStringLiteral("red") : QStringLiteral("orange"));
        const StockThresholdCard untouched = outOfStock ? sheet->lowStockCard() : sheet->outOfStockCard();
        // 3 and 30 are the values given to the other threshold above; finding them unchanged shows
        // that a press moves one card alone.
        QCOMPARE(untouched.value, outOfStock ? 3 : 30);
        QVERIFY(s.store->stockSettings() == stored);
    }

    // Two windows, each with its own sheets: every settings sheet a window's
    // chain presents works on that window's settings, and a settings state
    // gone leaves the other window's in place.
    void eachWindowReachesItsOwnSettings()
    {
        Section s;
        // The second window shares the store but has its own services, hence its own chain. It is
        // declared before the state that uses it, so it is destroyed after it.
        FakeSectionServices otherServices(s.store.get());
        auto other = std::make_unique<SettingsState>(s.store.get(), &otherServices);
        SheetChain *otherChain = otherServices.sheets()->chain();
        const QStringList kinds{"projectSettings", "documentSettings", "stockSettings", "clientSettings",
                                "serviceSettings"};
        for (const QString &kind : kinds) {
            // No sheet has been opened yet: building a SettingsState is enough to register it on
            // its own chain as the owner of these kinds.
            QCOMPARE(s.chain()->sheetOwner(kind), s.state.get());
            QCOMPARE(otherChain->sheetOwner(kind), other.get());
        }

        otherChain->open("stockSettings");
        QTRY_VERIFY(!other->stockSettings()->loading());
        // A sheet that has not been opened reports itself as loading. It still does here, which
        // shows that opening the sheet in one window does not load the other's.
        QVERIFY(s.state->stockSettings()->loading());
        other->stockSettings()->setNewSubTagName("x");
        QVERIFY(s.state->stockSettings()->newSubTagName().isEmpty());

        // Destroyed while its stock sheet is still open on the chain. Its chain must then give no
        // owner for these kinds, rather than a pointer to the object gone.
        other.reset();
        for (const QString &kind : kinds) {
            QCOMPARE(otherChain->sheetOwner(kind), nullptr);
            QCOMPARE(s.chain()->sheetOwner(kind), s.state.get());
        }
    }

    void stockMoves()
    {
        Section s;
        s.store->setStockCategories({{id(1), "A", {}}, {id(2), "B", {}}, {id(3), "C", {}}});
        StockSettingsSheet *sheet = s.state->stockSettings();
        s.open("stockSettings", sheet);
        // The arguments are the present row and the row wanted at the end: from A, B, C, moving 2
        // to 0 gives C, A, B. Moving 0 to 2 then restores A, B, C.
        sheet->moveCategory(2, 0);
        QStringList order;
        for (const QVariant &c : sheet->categoryMaps())
            order << c.toMap().value("name").toString();
        QCOMPARE(order, (QStringList{"C", "A", "B"}));
        QVERIFY(s.guard()->settingsDirty());
        sheet->moveCategory(0, 2);
        // The order counts as an edit in its own right, and putting the rows back clears it, as
        // with the other fields.
        QVERIFY(!s.guard()->settingsDirty());
    }

    void menuOrganisation()
    {
        Section s;
        s.store->editPreferences([](AppPreferences &p) { p.sidebarMenuItems = SidebarMenuItemConfig::defaultItems(); });
        // The drafts are read from the store here, so the menu has to be in the preferences first.
        s.state->loadSettingsDrafts();
        QVariantList cards = s.state->menuCards();
        // Nine default entries give eight cards, as the dashboard has none; the first card is
        // therefore the second entry, the clients.
        QCOMPARE(cards.size(), 8);
        QCOMPARE(cards.first().toMap().value("defaultKey").toString(), QStringLiteral("clients"));

        // Switching off saves at once, with its toast.
        const int stockIndex = [&] {
            for (const QVariant &c : cards) {
                if (c.toMap().value("defaultKey") == "stock")
                    return c.toMap().value("index").toInt();
            }
            return -1;
        }();
        s.state->toggleMenuItem(stockIndex);
        // The save is asked for at once, but its toast comes after the write, so the count is
        // compared directly and the title is awaited.
        QCOMPARE(s.saves(), 1);
        QTRY_COMPARE(s.feedbackTitles(), QStringList{"Menu enregistré"});
        QVERIFY(!s.store->preferences().sidebarMenuItems.at(stockIndex).isEnabled);

        // Renaming the activities is saved as typed.
        s.state->renameProjectsMenuItem(" Chantiers ");
        QCOMPARE(s.saves(), 2);
        QCOMPARE(s.state->menuTitle("projects"), QStringLiteral(" Chantiers "));

        // Dragging stock onto clients puts it in clients' place.
        const QString stockID = s.store->preferences().sidebarMenuItems.at(stockIndex).id.toString(QUuid::WithoutBraces);
        const QString clientsID = cards.first().toMap().value("id").toString();
        s.state->beginMenuItemDrag(stockID);
        QCOMPARE(s.state->draggedMenuItemID(), stockID);
        // Entering another card is what sets the new order, and the drop ends the drag. The two
        // together cost one save, taking the count from 2 to 3.
        s.state->menuDragEntered(clientsID);
        s.state->performMenuDrop();
        QVERIFY(s.state->draggedMenuItemID().isEmpty());
        QCOMPARE(s.state->menuCards().first().toMap().value("defaultKey").toString(), QStringLiteral("stock"));
        QCOMPARE(s.state->menuCards().at(1).toMap().value("defaultKey").toString(), QStringLiteral("clients"));
        QCOMPARE(s.saves(), 3);
        // Over itself nothing moves and nothing is saved.
        s.state->beginMenuItemDrag(stockID);
        s.state->menuDragEntered(stockID);
        QCOMPARE(s.saves(), 3);
        // The keyboard moves a card one place.
        s.state->moveMenuItemBy(stockID, 1);
        QCOMPARE(s.state->menuCards().at(1).toMap().value("defaultKey").toString(), QStringLiteral("stock"));
        // The clients are already the first card after the move above, so this does nothing and
        // the count stays at 4. The dashboard ahead of them in the saved menu does not count as a
        // free place.
        s.state->moveMenuItemBy(clientsID, -1);
        QCOMPARE(s.saves(), 4);

        // Only one module left: it cannot be switched off.
        for (const QVariant &c : s.state->menuCards()) {
            const QVariantMap card = c.toMap();
            // The test on isEnabled is needed because the call toggles: stock, switched off
            // earlier, would otherwise be switched on again.
            if (card.value("isEnabled").toBool() && card.value("defaultKey") != "documents")
                s.state->toggleMenuItem(card.value("index").toInt());
        }
        // Counted again here because the loop above saved once for each card it switched off; the
        // checks that follow are relative to this number.
        const int saves = s.saves();
        for (const QVariant &c : s.state->menuCards()) {
            const QVariantMap card = c.toMap();
            QCOMPARE(card.value("isLocked").toBool(), card.value("defaultKey") == "documents");
            if (card.value("defaultKey") == "documents")
                s.state->toggleMenuItem(card.value("index").toInt());
        }
        QCOMPARE(s.saves(), saves);

        // A menu changed elsewhere is what the next change starts from.
        s.store->editPreferences([](AppPreferences &p) { p.sidebarMenuItems[1].isEnabled = true; });
        QVERIFY(s.state->sidebarMenuItemsDraft().at(1).isEnabled);

        // Reset: the nine default entries, without "settings"; again changes nothing.
        s.state->resetMenuOrganisation();
        QVERIFY(SidebarMenuItemConfig::listsEqual(s.store->preferences().sidebarMenuItems,
                                                  SidebarMenuItemConfig::defaultItems()));
        QCOMPARE(s.saves(), saves + 1);
        s.state->resetMenuOrganisation();
        QCOMPARE(s.saves(), saves + 1);
    }

    // Entries without a card (dashboard, settings) keep their places among
    // the others and are saved with them; a title left as typed is the menu's.
    void menuHiddenEntriesStay()
    {
        Section s;
        QList<SidebarMenuItemConfig> menu = SidebarMenuItemConfig::defaultItems();
        // Inserted at 3, which pushes "documents" from 3 to 4. The indexes used below count this
        // extra entry.
        menu.insert(3, SidebarMenuItemConfig{id(50), "gearshape", "settings", "Paramètres", true});
        s.store->editPreferences([&](AppPreferences &p) { p.sidebarMenuItems = menu; });
        s.state->loadSettingsDrafts();
        QCOMPARE(s.state->menuCards().size(), 8);
        const auto keyOrder = [&] {
            QStringList keys;
            for (const SidebarMenuItemConfig &entry : s.store->preferences().sidebarMenuItems)
                keys << entry.defaultKey;
            return keys;
        };
        // Drag "documents" (after settings) onto "clients" (before it).
        const QString documents = menu.at(4).id.toString(QUuid::WithoutBraces);
        const QString clients = menu.at(1).id.toString(QUuid::WithoutBraces);
        s.state->beginMenuItemDrag(documents);
        s.state->menuDragEntered(clients);
        s.state->performMenuDrop();
        // "documents" takes the place of "clients" and the entries in between move down by one,
        // settings included. Reordering the cards alone and adding the hidden entries at the end
        // would fail here.
        QCOMPARE(keyOrder(), (QStringList{"dashboard", "documents", "clients", "projects", "settings", "services",
                                          "stock", "accounting", "calendar", "externalTools"}));
        // A card's title follows the draft; the dashboard keeps its own.
        s.state->renameProjectsMenuItem("Chantiers");
        // The cards are now documents, clients, projects, so the activities are at 2, although
        // they stand at 3 in the saved menu.
        QCOMPARE(s.state->menuCards().at(2).toMap().value("displayName").toString(), QStringLiteral("Chantiers"));
        QCOMPARE(s.state->menuTitle("dashboard"), QStringLiteral("Tableau de bord"));
        QCOMPARE(s.state->menuCards().at(2).toMap().value("renamable").toBool(), true);
        QCOMPARE(s.state->menuCards().at(0).toMap().value("renamable").toBool(), false);
        // The settings entry stays enabled and saved.
        QVERIFY(s.store->preferences().sidebarMenuItems.at(4).isEnabled);
        // The drag and the rename each asked for a save in the background; reading the file before
        // they end could show an earlier menu.
        QTRY_COMPARE(s.services.pendingSaves, 0);
        const std::optional<AppDatabase> file = StoreSandbox::readSession(s.sandbox.databasePath());
        QVERIFY(file);
        // The nine default entries and the settings one: none is lost for lack of a card.
        QCOMPARE(file->preferences.sidebarMenuItems.size(), 10);
    }

    void appearance()
    {
        Section s;
        s.services.setAppearanceMode("Sombre");
        // Choosing the mode already in use returns false and stops there, without a save or a
        // toast.
        QVERIFY(!s.state->selectAppearanceMode("Sombre"));
        QCOMPARE(s.saves(), 0);
        QVERIFY(s.services.feedbacks.isEmpty());
        QVERIFY(s.state->selectAppearanceMode("Clair"));
        // The sections pass the mode by its French label, while the store keeps the enum value.
        QCOMPARE(s.store->preferences().appearanceMode, AppAppearanceMode::light);
        // The window follows it.
        QCOMPARE(s.services.appearanceMode(), QStringLiteral("Clair"));
        QCOMPARE(s.saves(), 1);
        QTRY_COMPARE(s.feedbackTitles(), QStringList{"Apparence enregistrée"});
        QCOMPARE(s.services.feedbacks.first().message, QStringLiteral("Les réglages d’apparence ont bien été enregistrés."));

        // One section at most is open: opening another replaces it, and toggling the open one
        // closes it, which leaves the name empty.
        s.state->toggleAccordionSection("appearance");
        QCOMPARE(s.state->openAppSettingsSection(), QStringLiteral("appearance"));
        s.state->toggleAccordionSection("about");
        QCOMPARE(s.state->openAppSettingsSection(), QStringLiteral("about"));
        s.state->toggleAccordionSection("about");
        QVERIFY(s.state->openAppSettingsSection().isEmpty());
    }

    void sessionProfile()
    {
        Section s;
        s.store->setSessionName("  Atelier ");
        s.state->beginSessionNameEdit();
        // The draft starts as the stored name, spaces included; trimming happens when the name is
        // committed. The line break at the end of the next text is removed in the same way.
        QCOMPARE(s.state->sessionProfileNameDraft(), QStringLiteral("  Atelier "));
        s.state->setSessionProfileNameDraft("  Atelier Lune \n");
        s.state->commitSessionNameEdit();
        QCOMPARE(s.store->sessionName(), QStringLiteral("Atelier Lune"));
        QVERIFY(!s.state->isEditingSessionProfileName());
        QVERIFY(s.state->sessionProfileNameDraft().isEmpty());
        QCOMPARE(s.saves(), 1);

        s.state->beginSessionNameEdit();
        s.state->setSessionProfileNameDraft("Autre");
        s.state->cancelSessionNameEdit();
        QCOMPARE(s.store->sessionName(), QStringLiteral("Atelier Lune"));
        s.state->beginSessionNameEdit();
        s.state->setSessionProfileNameDraft("   ");
        // A blank name is not refused: once trimmed it is stored as an empty name, replacing the
        // former one. Leaving without a change takes cancelSessionNameEdit(), as above.
        s.state->commitSessionNameEdit();
        QCOMPARE(s.store->sessionName(), QString());

        // A photo (downscaled), then a preset that clears it, then removal.
        QImage big(1200, 800, QImage::Format_RGB32);
        big.fill(Qt::darkCyan);
        const QString path = s.sandbox.userPath("photo.png");
        QVERIFY(big.save(path));
        s.state->setShowProfileImagePopover(true);
        QVERIFY(s.state->useProfilePhotoFile(QUrl::fromLocalFile(path)));
        QVERIFY(!s.state->showProfileImagePopover());
        QImage stored;
        // The photo is stored as JPEG although the chosen file is a PNG. Naming the format makes
        // the decoding fail if anything else was stored.
        QVERIFY(stored.loadFromData(*s.store->sessionProfilePhotoData(), "JPEG"));
        QCOMPARE(stored.size(), QSize(300, 200));
        QVERIFY(s.state->sessionAvatarSource().startsWith("data:image/jpeg;base64,"));
        s.state->selectPresetProfileImage("Clair/image_mode");
        QCOMPARE(s.store->sessionProfileImageName(), std::optional<QString>("Clair/image_mode"));
        // The photo and the preset exclude each other. If the photo data stayed, there would be
        // two pictures with no telling which one is the profile's.
        QVERIFY(!s.store->sessionProfilePhotoData());
        QVERIFY(s.state->hasProfilePicture());
        s.state->removeSessionProfileImage();
        QVERIFY(!s.state->hasProfilePicture());
        QVERIFY(s.state->sessionAvatarSource().isEmpty());
        // A file that cannot be read is refused with false.
        QVERIFY(!s.state->useProfilePhotoFile(QUrl::fromLocalFile(s.sandbox.userPath("missing.png"))));
    }

    // The sheet's rules and messages, then the stored form of the code: a
    // digest, never the code, and nothing of it in the log.
    void passwordSheet_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("oldPwd");
        QTest::addColumn<QString>("newPwd");
        QTest::addColumn<QString>("confirmPwd");
        QTest::addColumn<QString>("message");
        const QString digest = AppDataStore::codeDigest("ancien");
        // Without a stored code there is no old one to check, so the old field may stay empty.
        QTest::newRow("first code") << "" << "" << "Lune-42" << "Lune-42" << "";
        QTest::newRow("change") << digest << "ancien" << "Lune-42" << "Lune-42" << "";
        QTest::newRow("wrong old") << digest << "nouveau" << "Lune-42" << "Lune-42" << "L'ancien mot de passe est incorrect.";
        QTest::newRow("mismatch") << digest << "ancien" << "Lune-42" << "Lune-43" << "Les nouveaux mots de passe ne correspondent pas.";
        // Two empty fields match each other, so it is the rule on empty codes that has to answer
        // here, not the one on matching. The next row shows that spaces alone count as empty.
        QTest::newRow("empty") << digest << "ancien" << "" << "" << "Le nouveau mot de passe ne peut pas être vide.";
        QTest::newRow("spaces") << "" << "" << "    " << "    " << "Le nouveau mot de passe ne peut pas être vide.";
    }
    void passwordSheet()
    {
        QFETCH(QString, stored);
        QFETCH(QString, oldPwd);
        QFETCH(QString, newPwd);
        QFETCH(QString, confirmPwd);
        QFETCH(QString, message);
        Section s;
        s.store->editPreferences([&](AppPreferences &p) { p.appPassword = stored; });

        QStringList logged;
        // Static because the handler must be a plain function pointer: a lambda with captures does
        // not convert to one, and a static variable can be used without being captured.
        static QStringList *sink = nullptr;
        sink = &logged;
        // Until the former handler is put back, messages go to the list and are not printed. No
        // check stands inside that stretch: a failing one would return early and leave the handler
        // installed, with sink pointing to a list already destroyed.
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            if (sink)
                *sink << text;
        });

        PasswordEditSheet sheet;
        // The sheet receives the stored digest, not a code, so it has to compare the old code
        // typed in its digest form.
        sheet.setCurrentStoredPassword(s.state->storedPassword());
        // The sheet checks the fields and announces the new code; storing it is the work of the
        // settings state. Without this connection save() could succeed and the store would not
        // change.
        QObject::connect(&sheet, &PasswordEditSheet::saved, s.state.get(), &SettingsState::storeNewPassword);
        sheet.setOldPwd(oldPwd);
        sheet.setNewPwd(newPwd);
        sheet.setConfirmPwd(confirmPwd);
        const bool saved = sheet.save();
        qInstallMessageHandler(previous);
        sink = nullptr;

        QCOMPARE(saved, message.isEmpty());
        QCOMPARE(sheet.errorMsg(), message);
        if (saved) {
            const QString code = s.store->preferences().appPassword;
            QCOMPARE(code, AppDataStore::codeDigest(newPwd));
            QCOMPARE(code.size(), 64);
            // Ten dots for a seven-character code: the text shown does not reveal the length.
            QCOMPARE(s.state->passwordStatusText(), QString(10, QChar(0x25CF)));
            QTRY_VERIFY(!s.state->isSavingPassword());
            const std::optional<AppDatabase> file = StoreSandbox::readSession(s.sandbox.databasePath());
            QVERIFY(file);
            QCOMPARE(file->preferences.appPassword, code);
            // Looks through the raw bytes of the whole file, so the code would be found in any
            // field, not just in the preferences.
            QVERIFY(!StoreSandbox::readBytes(s.sandbox.databasePath()).contains(newPwd.toUtf8()));
        } else {
            QCOMPARE(s.store->preferences().appPassword, stored);
            // The fields keep their text.
            QCOMPARE(sheet.newPwd(), newPwd);
        }
        // The blank cases are skipped because every text contains the empty one, and a run of
        // spaces may well appear in an ordinary message.
        for (const QString &line : std::as_const(logged)) {
            if (!newPwd.trimmed().isEmpty())
                QVERIFY2(!line.contains(newPwd), qPrintable(line));
            if (!oldPwd.isEmpty())
                QVERIFY2(!line.contains(oldPwd), qPrintable(line));
        }
    }

    // The password sheet goes once the new code is written; a failed write
    // keeps the former code and the sheet, and a second click meanwhile does nothing.
    void passwordSheetWaitsForTheWrite()
    {
        Section s;
        const QString former = AppDataStore::codeDigest(QStringLiteral("ancien"));
        s.store->editPreferences([&](AppPreferences &p) { p.appPassword = former; });
        s.state->openPasswordEditSheet();

        // Puts a folder that is not empty where the database file should go, so the write cannot
        // succeed. The file has to be removed first, as a folder cannot be created over it.
        QFile::remove(s.sandbox.databasePath());
        QVERIFY(QDir().mkpath(s.sandbox.databasePath() + "/blocked"));
        s.state->storeNewPassword(QStringLiteral("nouveau"));
        QVERIFY(s.state->isSavingPassword());
        s.state->storeNewPassword(QStringLiteral("autre"));
        // The two calls asked for a single save: the second came while the first was still running
        // and was dropped, not queued.
        QCOMPARE(s.services.backgroundSaves, 1);
        QTRY_VERIFY(!s.state->isSavingPassword());
        QCOMPARE(s.services.saveFailures.size(), 1);
        QVERIFY(s.state->showPasswordEditSheet());
        // The new code must not stay in memory when the file did not take it; otherwise the
        // session would ask for a code that is gone at the next start.
        QCOMPARE(s.store->preferences().appPassword, former);

        // Clears the way for the second attempt, which also shows that a failed save does not
        // leave the saving state stuck.
        QVERIFY(QDir(s.sandbox.databasePath()).removeRecursively());
        s.state->storeNewPassword(QStringLiteral("nouveau"));
        // Checked right after the call: the sheet is still shown while the write is running, and
        // the next line waits for it to go.
        QVERIFY(s.state->showPasswordEditSheet());
        QTRY_VERIFY(!s.state->showPasswordEditSheet());
        QCOMPARE(s.store->preferences().appPassword, AppDataStore::codeDigest(QStringLiteral("nouveau")));
        const std::optional<AppDatabase> file = StoreSandbox::readSession(s.sandbox.databasePath());
        QVERIFY(file);
        QCOMPARE(file->preferences.appPassword, AppDataStore::codeDigest(QStringLiteral("nouveau")));
    }

    void passwordSheetAsksBeforeLeaving()
    {
        PasswordEditSheet sheet;
        sheet.setOldPwd("a");
        sheet.setNewPwd("b");
        // Text in the old and new fields does not yet count as a change; it does once the
        // confirmation is filled too, even though "c" differs from "b". Whether the codes match is
        // for save() to judge.
        QVERIFY(!sheet.hasPendingChange());
        QVERIFY(sheet.requestClose());
        sheet.setConfirmPwd("c");
        QVERIFY(sheet.hasPendingChange());
        // False tells the caller to keep the sheet open while the alert asks for a decision.
        QVERIFY(!sheet.requestClose());
        QVERIFY(sheet.showLeaveAlert());
    }
};

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header; its meta-object code needs the full class definition above it.
QTEST_MAIN(TestSettingsSheets)
#include "tst_settings_sheets.moc"
