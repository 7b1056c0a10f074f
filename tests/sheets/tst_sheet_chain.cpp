// The chain of sheets (order, nesting, closing, Escape through the
// unsaved-changes guard), the deletion flow, the popups' opening and closing,
// and the completions after an editor's save.

#include "components/app_alert.h"
#include "components/french_format.h"
#include "components/unsaved_changes.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheet_registry.h"
#include "sheets/sheets_state.h"

#include "sheets_fixture.h"

#include <QtTest>

using namespace SheetsFixture;

namespace {

// One step of a chain scenario: "open kind", "edit kind" (editing), "over kind"
// (over the top sheet, closing it closes the parent), "close kind",
// "closeTop", "escape", "dirty", "save ok", "save fails", "answer save",
// "answer quit", "answer cancel".
void run(SheetsState &sheets, const QString &step, int &saves)
{
    SheetChain *chain = sheets.chain();
    UnsavedChangesGuard *guard = sheets.unsavedChanges();
    // A step splits at its first space: "answer save" gives the verb "answer" and the argument
    // "save". A bare "escape" leaves the argument empty, which its branch does not read.
    const QString verb = step.section(' ', 0, 0);
    const QString arg = step.section(' ', 1);
    if (verb == "open")
        chain->open(arg);
    else if (verb == "edit")
        chain->open(arg, true);
    else if (verb == "over")
        chain->openOver(chain->topKey(), arg, QVariant(), true);
    else if (verb == "close")
        chain->close(arg);
    else if (verb == "closeTop")
        chain->runCloseAction(chain->topKey());
    else if (verb == "escape")
        chain->escape();
    else if (verb == "dirty")
        guard->setSettingsDirty(true);
    else if (verb == "save") {
        // A save whose checks pass closes its sheet once written (here at once).
        const bool passes = arg == "ok";
        // The key is read when the step runs, not when the save is called. The action therefore
        // stays tied to the sheet that was on top at that moment, even if another one opens above
        // it before the question is answered.
        const QString key = chain->topKey();
        // The counter is captured by reference and raised before the outcome is looked at, so
        // "save fails" counts 1 as well. The sheet closes only because the action itself closes
        // it; a failing action just returns and leaves it open.
        chain->setSaveAction(key, [&saves, passes, chain, key] {
            ++saves;
            if (passes)
                chain->closeSheet(key);
        });
    } else if (verb == "answer") {
        // An answer is valid only while the question is showing, so a scenario must reach it
        // through "escape" first. The macro returns from this helper alone: the failure is
        // recorded, and the loop in chain() goes on with the next step.
        QVERIFY(guard->showUnsavedChangesAlert());
        // "cancel" matches neither branch on purpose: it does nothing beyond the reset of the flag
        // below.
        if (arg == "save")
            guard->saveAndClose();
        else if (arg == "quit")
            guard->runUnsavedChangesCloseAction();
        // The question is put away after each of the three answers, which is why every row ending
        // in an answer expects "asking" to be false, even when its sheet stays open.
        guard->setShowUnsavedChangesAlert(false);
    } else {
        // A misspelt step in a table row fails the test here instead of being skipped and leaving
        // a scenario that checks less than it says.
        QFAIL(qPrintable("unknown step " + step));
    }
}

} // namespace

// Each test builds its own services and SheetsState, so nothing carries over from one to the next
// except the SheetRegistry, reached through instance(), whose change contentAndSizes() undoes.
// Where a StoreSandbox is used it is declared first, so that it is destroyed after the store,
// services and sheets built on top of it.
class TestSheetChain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the steps played by run(), then what must hold after the last one: the kinds
    // still open from bottom to top, whether the question is still showing, and how many times a
    // save action ran. The column names must match the QFETCH names in chain().
    void chain_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<bool>("asking");
        QTest::addColumn<int>("saves");

        QTest::newRow("open") << QStringList{"open clientForm"} << QStringList{"clientForm"} << false << 0;
        // Opening what is already open adds nothing: two identical steps leave one sheet. The next
        // row shows that the editing flag counts in that comparison, since the same kind opened
        // with it gives a second sheet.
        QTest::newRow("same sheet twice") << QStringList{"open clientForm", "open clientForm"}
                                          << QStringList{"clientForm"} << false << 0;
        QTest::newRow("add and edit are two sheets") << QStringList{"open clientForm", "edit clientForm"}
                                                     << QStringList{"clientForm", "clientForm"} << false << 0;
        QTest::newRow("sheet over sheet") << QStringList{"edit projectForm", "open clientForm"}
                                          << QStringList{"projectForm", "clientForm"} << false << 0;
        QTest::newRow("closing a lower sheet closes those above")
            << QStringList{"edit projectForm", "open clientForm", "close projectForm"} << QStringList{} << false << 0;
        // "over" passes true as the last argument of openOver(), which ties the parent's fate to
        // the nested sheet. Closing the top one therefore empties the chain, whereas a sheet
        // placed above with a plain "open" leaves the one below in place, as the "only the top
        // sheet" row shows.
        QTest::newRow("nested closes its parent") << QStringList{"open clientPopup", "over linkedDocumentPopup", "closeTop"}
                                                  << QStringList{} << false << 0;
        QTest::newRow("unknown kind") << QStringList{"open nothing"} << QStringList{} << false << 0;
        QTest::newRow("escape without changes") << QStringList{"open clientForm", "escape"} << QStringList{} << false << 0;
        // The change flag alone is not enough to raise the question: the kind of sheet must be
        // guarded too. A clientPopup closes on Escape even with the flag set.
        QTest::newRow("escape on an unguarded sheet with changes")
            << QStringList{"open clientPopup", "dirty", "escape"} << QStringList{} << false << 0;
        QTest::newRow("escape with changes asks")
            << QStringList{"open clientForm", "dirty", "escape"} << QStringList{"clientForm"} << true << 0;
        // The first Escape raises the question and the second takes it away, so the sheet is still
        // there and "asking" is back to false. One more or one fewer Escape would change the
        // expected result.
        QTest::newRow("escape twice: the second answers cancel")
            << QStringList{"open clientForm", "dirty", "escape", "escape"} << QStringList{"clientForm"} << false << 0;
        QTest::newRow("quit") << QStringList{"open clientForm", "dirty", "escape", "answer quit"} << QStringList{}
                              << false << 0;
        QTest::newRow("cancel") << QStringList{"open clientForm", "dirty", "escape", "answer cancel"}
                                << QStringList{"clientForm"} << false << 0;
        // The save action has to be registered before the question is answered. It runs once and
        // closes the sheet itself, hence no kinds left and a count of 1.
        QTest::newRow("save passes: closes") << QStringList{"open clientForm", "save ok", "dirty", "escape", "answer save"}
                                             << QStringList{} << false << 1;
        QTest::newRow("save fails its checks: stays open")
            << QStringList{"open clientForm", "save fails", "dirty", "escape", "answer save"}
            << QStringList{"clientForm"} << false << 1;
        // With no action registered, answering "save" must not lose the input: the count stays at
        // 0 and the sheet remains, with the question gone.
        QTest::newRow("no save given: stays open")
            << QStringList{"open clientForm", "dirty", "escape", "answer save"} << QStringList{"clientForm"} << false << 0;
        // The action given to projectForm has to survive another sheet opening and closing above
        // it with an action of its own. If it were lost, the count would be 0, as in the row
        // above; here it runs once, fails its checks, and the sheet stays.
        QTest::newRow("the save of the sheet asked about")
            << QStringList{"edit projectForm", "save fails", "open clientForm", "save ok", "close clientForm", "dirty",
                           "escape", "answer save"}
            << QStringList{"projectForm"} << false << 1;
        // No "dirty" step is played here: documentForm raises the question on Escape even when
        // nothing was flagged as changed.
        QTest::newRow("document editor always asks")
            << QStringList{"open documentForm", "escape"} << QStringList{"documentForm"} << true << 0;
        // The flag is raised while projectForm is on top, so it belongs to that sheet. clientForm,
        // opened afterwards, starts without changes and closes at the first Escape without a
        // question.
        QTest::newRow("only the top sheet is asked about")
            << QStringList{"edit projectForm", "dirty", "open clientForm", "escape"} << QStringList{"projectForm"}
            << false << 0;
        // Same start as the row above with one more Escape: once clientForm is gone, projectForm
        // is on top again with its flag intact, and the question appears.
        QTest::newRow("the lower sheet keeps its changes")
            << QStringList{"edit projectForm", "dirty", "open clientForm", "escape", "escape"}
            << QStringList{"projectForm"} << true << 0;
    }
    void chain()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, kinds);
        QFETCH(bool, asking);
        QFETCH(int, saves);
        // No store is needed: the steps touch only the chain and its guard.
        FakeServices services(nullptr);
        SheetsState sheets(&services, nullptr);
        int saveCount = 0;
        for (const QString &step : steps)
            run(sheets, step, saveCount);
        QCOMPARE(sheets.chain()->kinds(), kinds);
        // The row count that a view would use is checked beside kinds(), so that the list and the
        // model cannot drift apart unnoticed.
        QCOMPARE(sheets.chain()->rowCount(), kinds.size());
        QCOMPARE(sheets.unsavedChanges()->showUnsavedChangesAlert(), asking);
        QCOMPARE(saveCount, saves);
    }

    void contentAndSizes()
    {
        SheetRegistry &registry = SheetRegistry::instance();
        // This is the starting condition for the placeholder check below: projectForm has no
        // content yet. It holds on a repeated run only because the end of this block puts the
        // empty URL back.
        QVERIFY(!registry.kindInfo("projectForm")->content.isValid());
        FakeServices services(nullptr);
        SheetsState sheets(&services, nullptr);
        SheetChain *chain = sheets.chain();
        const QString key = chain->open("projectForm", true, QStringLiteral("payload"));
        const QModelIndex row = chain->index(0);
        QCOMPARE(row.data(SheetChain::ContentRole).toUrl(), SheetRegistry::placeholderContent());
        QCOMPARE(row.data(SheetChain::EditingRole).toBool(), true);
        QCOMPARE(chain->payload(key).toString(), "payload");
        // A section plugs its editor in; unknown kinds are refused.
        const QUrl editor("qrc:/VelbraZevi/projects/qml/ProjectFormSheet.qml");
        QVERIFY(registry.setContent("projectForm", editor));
        QVERIFY(!registry.setContent("nothing", editor));
        // The sheet was opened before the content was registered, yet its row now gives the
        // editor: the role reads the registry at the time of the call. The index is asked for
        // again here instead of reusing the one taken earlier.
        QCOMPARE(chain->index(0).data(SheetChain::ContentRole).toUrl(), editor);
        // The registry outlives this test, so the editor is withdrawn to let projectForm fall back
        // to the placeholder elsewhere.
        registry.setContent("projectForm", QUrl());

        // The document editor: 1080 to 1120 wide, 760 high, within the window's room.
        QCOMPARE(chain->sheetSize("documentForm", 0, 0, 1240, 880), QSizeF(1120, 760));
        // The arguments are the kind, the content's width and height, then the width and height of
        // the room. The room wins over the minimum: with 1000 by 700 available, the sheet is 1000
        // wide although its own minimum is 1080.
        QCOMPARE(chain->sheetSize("documentForm", 0, 0, 1000, 700), QSizeF(1000, 700));
        // A bare container takes its content's size.
        QCOMPARE(chain->sheetSize("clientForm", 500, 640, 1240, 880), QSizeF(500, 640));
        // The width of 500 fits and is kept, while the height of 1400 is cut to the 880 available.
        QCOMPARE(chain->sheetSize("clientForm", 500, 1400, 1240, 880), QSizeF(500, 880));
        // Minimums only: at least the minimum, more when the content asks.
        QCOMPARE(chain->sheetSize("calendarSettings", 300, 700, 1240, 880), QSizeF(440, 700));
        // The content reports no size at all, so this result comes entirely from the sizes set for
        // the kind.
        QCOMPARE(chain->sheetSize("documentPreview", 0, 0, 1240, 880), QSizeF(540.28, 796.26));
    }

    // Both rows follow the same path up to the confirmation; they differ only in whether the write
    // to disk can succeed.
    void deletion_data()
    {
        QTest::addColumn<bool>("saveFails");
        QTest::newRow("saved") << false;
        QTest::newRow("save fails") << true;
    }
    void deletion()
    {
        QFETCH(bool, saveFails);
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        // Two projects, so that the checks can tell the removal of one record from the emptying of
        // the list.
        db.projects = {project(1, "Mariage"), project(2, "Autre")};
        auto store = storeOver(db);
        const QUrl photo = mediaFile(*store, "project_photo.jpg");
        store->editProjects([&](auto &projects) { projects.first().photoURL = photo; });
        // The photo's link has to be on disk before the deletion starts. save() gives a result
        // that tests false when it went through, hence the negation.
        QVERIFY(!store->save());
        FakeServices services(store.get());
        SheetsState sheets(&services, nullptr);
        QStringList cleared;
        // The first handler, for selection, is left empty; the second receives the identifier of a
        // deleted record so that a selection showing it can be cleared.
        sheets.setSelectionHandlers(SheetsState::RecordKind::project,
                                    {{}, [&](const QUuid &deleted) { cleared.append(deleted.toString()); }});

        // A request is refused when the record does not exist, and also when the kind is unknown,
        // even with an identifier that a project does have.
        QVERIFY(!sheets.requestDeletion("project", idString(9)));
        QVERIFY(!sheets.requestDeletion("planet", idString(1)));
        QVERIFY(sheets.requestDeletion("project", idString(1)));
        // The target is written as the kind, an underscore and the identifier in upper case.
        QCOMPARE(sheets.deletionTargetID(), "project_" + idString(1).toUpper());
        // The caller owns the card that is returned, so the pointer must be held here and released
        // before a new one takes its place.
        std::unique_ptr<AppAlertConfig> card(sheets.deletionAlertConfig());
        QCOMPARE(card->title(), "Supprimer ce dossier ?");
        QCOMPARE(card->message(), "Le dossier « Mariage » sera supprimé définitivement.");
        QCOMPARE(card->iconColor(), QColor::fromRgbF(0.92f, 0.28f, 0.28f));
        QCOMPARE(card->buttonCount(), 2);
        QCOMPARE(card->buttonAt(0)->label(), "Annuler");
        QCOMPARE(card->buttonAt(0)->role(), AppDialogButton::Cancel);
        QCOMPARE(card->buttonAt(1)->label(), "Supprimer");
        QCOMPARE(card->buttonAt(1)->role(), AppDialogButton::Destructive);

        // "Annuler" drops the request and nothing else.
        card->buttonAt(0)->run();
        QCOMPARE(sheets.deletionTargetID(), "");
        QCOMPARE(store->projects().size(), 2);

        // Cancelling dropped the target, so the deletion must be requested again and a new card
        // built from it; the first card belongs to a finished request.
        QVERIFY(sheets.requestDeletion("project", idString(1)));
        card.reset(sheets.deletionAlertConfig());
        // A folder now stands where the database file was, and a subfolder keeps it from being
        // empty, so the write cannot put its file at that path. This is done after the first save
        // and before the confirmation, so that only the deletion's own save fails.
        if (saveFails) {
            QFile::remove(sandbox.databasePath());
            QDir().mkpath(sandbox.databasePath() + "/blocked");
        }
        // Confirming works in two stages. The record leaves the list and the selection is cleared
        // at once, in both rows, while the write goes on in the background and is still running
        // when run() returns.
        card->buttonAt(1)->run();
        QCOMPARE(store->projects().size(), 1);
        QCOMPARE(cleared, QStringList{id(1).toString()});
        QVERIFY(services.isSaving);
        // Waits in the event loop until the save has reported. Checks on the file and the feedback
        // are meaningful only after this point.
        QTRY_VERIFY(!services.isSaving);
        // The photo is removed only after a successful write. When the save fails the file must
        // still exist, so the expected value is simply saveFails.
        QVERIFY(QFileInfo::exists(photo.toLocalFile()) == saveFails);
        // Only a failure is announced; a deletion that went through leaves no feedback and an
        // empty target.
        if (saveFails) {
            QCOMPARE(services.feedback.size(), 1);
            QCOMPARE(services.feedback.first().title, "Suppression impossible");
            QCOMPARE(services.feedback.first().style, ActionFeedback::Error);
            QVERIFY(!services.feedback.first().message.isEmpty());
        } else {
            QVERIFY(services.feedback.isEmpty());
            QCOMPARE(sheets.deletionTargetID(), "");
        }
    }

    void stockDeletionClosesItsSheet()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        StockItem item;
        item.id = id(5);
        item.title = "Papier";
        db.stockItems = {item};
        auto store = storeOver(db);
        FakeServices services(store.get());
        SheetsState sheets(&services, nullptr);
        // The popup carries the identifier of the item about to be deleted as its payload.
        sheets.chain()->open("stockPopup", false, idString(5));
        QVERIFY(sheets.requestDeletion("stock", idString(5)));
        // Skips the card and performs the deletion directly. The target is dereferenced, so an
        // accepted request must come first.
        sheets.performDeletion(*sheets.deletionTarget());
        // Checked before waiting for the save: the popup closes and the item goes as soon as the
        // deletion is performed, not once the write is done.
        QVERIFY(!sheets.chain()->isOpen("stockPopup"));
        QVERIFY(store->stockItems().isEmpty());
        // Lets the background save end before the store and the sandbox go out of scope.
        QTRY_VERIFY(!services.isSaving);
    }

    void popups()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        // A copy, so the reference values used below do not move when the store's client is edited
        // later on. It relies on the session containing at least one client.
        const ClientItem client = db.clients.first();
        CommercialDocumentItem quote = document(10, CommercialDocumentKind::quote, "D1");
        quote.clientID = client.id;
        ProjectItem activity = project(11, "Mariage");
        // The three records are linked so that each popup can lead to another: the project names
        // the client, and the quote names both.
        activity.linkedClientID = client.id;
        quote.linkedProjectIDs = {activity.id};
        db.documents = {quote};
        db.projects = {activity};
        auto store = storeOver(db);
        FakeServices services(store.get());
        SheetsState sheets(&services, nullptr);
        SheetChain *chain = sheets.chain();
        // The handlers write to services.events, the list that also receives the "menu:" entries.
        // With both in one list, the comparisons below check the order of selection and change of
        // section, not merely that both took place.
        sheets.setSelectionHandlers(SheetsState::RecordKind::client,
                                    {[&](const QUuid &selected, bool) { services.events.append("client:" + selected.toString()); }, {}});
        sheets.setSelectionHandlers(SheetsState::RecordKind::document,
                                    {[&](const QUuid &selected, bool) { services.events.append("document:" + selected.toString()); }, {}});
        sheets.setSelectionHandlers(SheetsState::RecordKind::project,
                                    {[&](const QUuid &selected, bool) { services.events.append("project:" + selected.toString()); }, {}});

        // An identifier that matches no client gives an empty key.
        QVERIFY(sheets.openClientPopup(idString(99)).isEmpty());
        // The client popup: the document over it closes both.
        QString clientKey = sheets.openClientPopup(client.id.toString());
        QCOMPARE(sheets.openInSectionLabel(clientKey), "Ouvrir dans Clients");
        QString documentKey = sheets.openNestedDocument(clientKey, idString(10));
        QCOMPARE(chain->kinds(), (QStringList{"clientPopup", "linkedDocumentPopup"}));
        QCOMPARE(sheets.documentPopupContent(documentKey).title, "Devis · D1");
        // A key of another kind names no client.
        QCOMPARE(sheets.popupClientID(documentKey), QString());
        // The client was passed with braces but comes back without them and in upper case, so
        // callers must not compare the two strings directly.
        QCOMPARE(sheets.popupClientID(clientKey), client.id.toString(QUuid::WithoutBraces).toUpper());
        sheets.closePopup(documentKey);
        QCOMPARE(chain->count(), 0);
        // Escape closes only the nested one.
        clientKey = sheets.openClientPopup(client.id.toString());
        // The previous closing emptied the chain, so the pair is built anew under a new client
        // popup. Escape then takes away the nested popup alone, unlike closePopup(), which took
        // both.
        sheets.openNestedProject(clientKey, idString(11));
        chain->escape();
        QCOMPARE(chain->kinds(), QStringList{"clientPopup"});

        // "Ouvrir dans Factures & Devis" over the client popup: select, section, close both.
        documentKey = sheets.openNestedDocument(clientKey, idString(10));
        QCOMPARE(sheets.openInSectionLabel(documentKey), "Ouvrir dans Factures & Devis");
        sheets.openInSection(documentKey);
        // The record is selected before the section changes.
        QCOMPARE(services.events, (QStringList{"document:" + id(10).toString(), "menu:documents"}));
        QCOMPARE(chain->count(), 0);

        // A document over the project popup closes only itself.
        services.events.clear();
        // The name of this section comes from the services, so the label must follow it:
        // "Chantiers" gives "Ouvrir dans Chantiers".
        services.projectsTitle = "Chantiers";
        const QString projectKey = sheets.openLinkedProjectPopup(idString(11));
        QCOMPARE(sheets.openInSectionLabel(projectKey), "Ouvrir dans Chantiers");
        documentKey = sheets.openNestedDocument(projectKey, idString(10));
        sheets.openInSection(documentKey);
        QCOMPARE(chain->kinds(), QStringList{"linkedProjectPopup"});
        sheets.openInSection(projectKey);
        // The list was cleared once, before both calls, so it holds the document's two entries
        // followed by the project's two.
        QCOMPARE(services.events, (QStringList{"document:" + id(10).toString(), "menu:documents",
                                               "project:" + id(11).toString(), "menu:projects"}));
        QCOMPARE(chain->count(), 0);

        // The popup keeps the client it opened on; "Ouvrir dans Clients" selects it.
        clientKey = sheets.openClientPopup(client.id.toString());
        store->editClients([](auto &clients) { clients.first().lastName = "Durand"; });
        QCOMPARE(sheets.popupClientID(clientKey), client.id.toString(QUuid::WithoutBraces).toUpper());
        services.events.clear();
        sheets.openInSection(clientKey);
        QCOMPARE(services.events, (QStringList{"client:" + client.id.toString(), "menu:clients"}));
        QCOMPARE(chain->count(), 0);
        // A key whose popup has closed names no client; it does not keep its last value.
        QCOMPARE(sheets.popupClientID(clientKey), QString());
    }

    void paymentAndPreviewSheets()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        CommercialDocumentItem invoice = document(10, CommercialDocumentKind::invoice, "F1");
        CommercialDocumentLine line;
        line.priceTTC = 100;
        invoice.lines = {line};
        invoice.pdfSnapshot = DocumentSnapshot{QDateTime(QDate(2026, 3, 5), QTime(14, 7)), {}, std::nullopt, std::nullopt};
        // The twin keeps the identifier of the invoice and differs only by its number. The lookup
        // below must therefore settle on the first match, F1.
        CommercialDocumentItem twin = invoice;
        twin.number = "F1-bis";
        db.documents = {invoice, twin};
        auto store = storeOver(db);
        FakeServices services(store.get());
        SheetsState sheets(&services, nullptr);

        const QString payment = sheets.openAddEncaissement(idString(10));
        PaymentSheetTargetValue target = sheets.paymentSheetTarget(payment);
        QVERIFY(target.found);
        QCOMPARE(target.number, "F1");
        QCOMPARE(target.remainingAmount, 100.0);
        QCOMPARE(target.remainingText, FrenchFormat::euro(100));
        // Looked up live: a payment recorded meanwhile lowers the amount.
        store->editDocuments([](auto &documents) { documents.first().encaissements.append(Encaissement{{}, 40, QDateTime::currentDateTime(), {}, false, QDateTime::currentDateTime(), false}); });
        // The same key is asked again without reopening the sheet: 100 due less the 40 just
        // recorded leaves 60.
        QCOMPARE(sheets.paymentSheetTarget(payment).remainingAmount, 60.0);
        // No document or a deleted one: none, and 0.
        const QString late = sheets.openLateCharges(idString(77));
        target = sheets.paymentSheetTarget(late);
        QVERIFY(!target.found);
        QCOMPARE(target.remainingAmount, 0.0);
        // With no identifier at all, the result is the same as for an unknown document: found is
        // false.
        QVERIFY(!sheets.paymentSheetTarget(sheets.openAddEncaissement(QString())).found);

        const QString preview = sheets.openDocumentPreview(idString(10));
        DocumentPreviewValue content = sheets.documentPreviewContent(preview);
        QCOMPARE(content.heading, "Aperçu — Facture F1");
        QCOMPARE(content.subtitle, "Figé le 05/03/2026 14:07");
        // The number changes in the store while the preview is open, and its heading must still
        // say F1. Unlike the payment sheet above, the preview keeps what it had when it opened.
        store->editDocuments([](auto &documents) { documents.first().number = "F2"; });
        QCOMPARE(sheets.documentPreviewContent(preview).heading, "Aperçu — Facture F1");
        // This quote is given no snapshot, so its subtitle announces a live preview where the
        // invoice shows the date it was frozen.
        CommercialDocumentItem draft = document(12, CommercialDocumentKind::quote, "D3");
        store->editDocuments([&](auto &documents) { documents.append(draft); });
        content = sheets.documentPreviewContent(sheets.openDocumentPreview(idString(12)));
        QCOMPARE(content.heading, "Aperçu — Devis D3");
        QCOMPARE(content.subtitle, "Aperçu live (document en brouillon)");

        // An imported PDF that moved: feedback, no sheet.
        const QUrl pdf = mediaFile(*store, "document_pdf.pdf");
        QVERIFY(!sheets.openImportedPDFPreview(pdf).isEmpty());
        QCOMPARE(sheets.chain()->payload(sheets.chain()->keyOf("importedPDFPreview")).toUrl(), pdf);
        // The chain is emptied first; otherwise the sheet opened just above would still be there
        // and the isOpen() check below could not show that the refused calls open nothing.
        sheets.chain()->closeAll();
        QFile::remove(pdf.toLocalFile());
        QVERIFY(sheets.openImportedPDFPreview(pdf).isEmpty());
        // A web address is refused in the same way as the deleted file. Each of the two refusals
        // gives its own feedback, hence 2.
        QVERIFY(sheets.openImportedPDFPreview(QUrl("https://example.org/a.pdf")).isEmpty());
        QVERIFY(!sheets.chain()->isOpen("importedPDFPreview"));
        QCOMPARE(services.feedback.size(), 2);
        QCOMPARE(services.feedback.first().title, "Fichier introuvable");
    }

    // Completions select the record found by its identifier when the save
    // reports, whatever happened to the list meanwhile.
    void completionsFindRecordsByIdentifier()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        db.projects = {project(1, "A"), project(2, "B")};
        auto store = storeOver(db);
        FakeServices services(store.get());
        SheetsState sheets(&services, nullptr);
        QStringList selected;
        sheets.setSelectionHandlers(SheetsState::RecordKind::project,
                                    {[&](const QUuid &which, bool) { selected.append(which.toString()); }, {}});
        sheets.chain()->open("projectForm", true);
        bool done = false;
        // saveInBackground() returns true as soon as the save is accepted; the completion runs
        // later, when it reports. That gap is what lets the list change in between.
        QVERIFY(sheets.saveInBackground([&] {
            sheets.finishProjectUpdate(id(2));
            done = true;
        }));
        // A second save while one runs is refused.
        QVERIFY(!sheets.saveInBackground([] {}));
        // The list changes before the save reports: B moves to the front.
        store->editProjects([](auto &projects) { projects.removeFirst(); });
        // Only here does the event loop run and let the completion through. B was second when the
        // save began and is first now, so a remembered position would miss it, while its
        // identifier still finds it.
        QTRY_VERIFY(done);
        QCOMPARE(selected, QStringList{id(2).toString()});
        QVERIFY(!sheets.chain()->isOpen("projectForm"));

        // A record gone meanwhile is not selected; the sheet closes all the same.
        sheets.chain()->open("projectForm", true);
        // Project 1 was removed above. The number of selections must stay at 1, the one made for
        // B.
        sheets.finishProjectUpdate(id(1));
        QCOMPARE(selected.size(), 1);
        QVERIFY(!sheets.chain()->isOpen("projectForm"));
    }

    void completionsOfCreation()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        AccountingPurchaseItem purchase;
        purchase.id = id(30);
        purchase.purchaseDate = QDateTime(QDate(2024, 3, 14), QTime(12, 0));
        db.accountingPurchases = {purchase};
        // The offer checked further down is for an invoice that has this status and a deposit
        // line, so both are set up on invoice 20.
        const TagItem draft = StoreSandbox::tag(40, "Brouillon");
        db.invoiceStatuses = {draft};
        CommercialDocumentItem invoice = document(20, CommercialDocumentKind::invoice, "F1");
        invoice.statusID = draft.id;
        CommercialDocumentLine deposit;
        deposit.kind = CommercialDocumentLineKind::deposit;
        deposit.priceTTC = 50;
        invoice.lines = {deposit};
        // The quote comes first on purpose: selecting the first document instead of the one just
        // created would give 21, not 20.
        db.documents = {document(21, CommercialDocumentKind::quote, "D1"), invoice};
        auto store = storeOver(db);
        FakeServices services(store.get());
        SheetsState sheets(&services, nullptr);
        QStringList events;
        sheets.setSelectionHandlers(SheetsState::RecordKind::client,
                                    {[&](const QUuid &which, bool animated) {
                                         // The flag is written as 1 or 0, so the expected "select
                                         // … 1" also checks that a new client is selected with
                                         // animation.
                                         events.append(QString("select %1 %2").arg(which.toString()).arg(animated));
                                     }, {}});
        sheets.setSelectionHandlers(SheetsState::RecordKind::document,
                                    {[&](const QUuid &which, bool) { events.append("document " + which.toString()); }, {}});

        // The quick creation from a form: the form gets the client first, once.
        sheets.chain()->open("projectForm");
        sheets.chain()->open("clientForm");
        sheets.setQuickAddClientCallback([&](const QUuid &which) { events.append("callback " + which.toString()); });
        sheets.finishClientCreation(db.clients.first().id);
        // The order matters: the waiting form receives the client before the selection changes.
        // The callback is then forgotten, so a later creation cannot reach a form that no longer
        // expects it.
        QCOMPARE(events, (QStringList{"callback " + db.clients.first().id.toString(),
                                      QString("select %1 1").arg(db.clients.first().id.toString())}));
        QVERIFY(!sheets.hasQuickAddClientCallback());
        // Only the client's form closes; the project form from which it was opened is still there.
        QCOMPARE(sheets.chain()->kinds(), QStringList{"projectForm"});

        // A new document is selected by its identifier, not by its place; a
        // draft invoice with a deposit line is offered the passage to paid.
        events.clear();
        sheets.setDepositAutoPayHandler([&](const QUuid &which) { events.append("offer " + which.toString()); });
        sheets.finishDocumentCreation(id(20));
        QCOMPARE(events, (QStringList{"document " + id(20).toString(), "offer " + id(20).toString()}));
        events.clear();
        sheets.finishDocumentUpdate(id(21));
        // The offer handler is still set, but updating this quote gives a selection and nothing
        // more.
        QCOMPARE(events, QStringList{"document " + id(21).toString()});

        // A new expense shows its month and says so.
        int shownYear = 0;
        // Neither zero is an expected value, so the checks fail if the handler is never called.
        int shownMonth = 0;
        sheets.setAccountingPurchasesHandler([&](int year, int month) {
            shownYear = year;
            shownMonth = month;
        });
        sheets.chain()->open("addAccountingPurchase");
        sheets.finishAccountingPurchaseCreation(id(30));
        QVERIFY(!sheets.chain()->isOpen("addAccountingPurchase"));
        // The purchase is dated 14 March 2024, and months count from 1, so the handler receives
        // 2024 and 3.
        QCOMPARE(shownYear, 2024);
        QCOMPARE(shownMonth, 3);
        QCOMPARE(services.feedback.last().title, "Dépense enregistrée");
        QCOMPARE(services.feedback.last().style, ActionFeedback::Success);
    }

    void failedEditorSaveKeepsTheSheet()
    {
        StoreSandbox sandbox;
        auto store = storeOver();
        FakeServices services(store.get());
        SheetsState sheets(&services, nullptr);
        sheets.chain()->open("clientForm");
        // Blocks the write as in deletion(), by putting a folder that is not empty at the
        // database's path.
        QFile::remove(sandbox.databasePath());
        QDir().mkpath(sandbox.databasePath() + "/blocked");
        bool succeeded = false;
        // Being accepted says nothing about the outcome: this returns true although the write will
        // fail, and the failure shows only in the feedback.
        QVERIFY(sheets.saveInBackground([&] { succeeded = true; }));
        QTRY_VERIFY(!services.isSaving);
        QVERIFY(!succeeded);
        // The sheet stays open, so what was typed is not lost when the write fails.
        QVERIFY(sheets.chain()->isOpen("clientForm"));
        QCOMPARE(services.feedback.size(), 1);
        QCOMPARE(services.feedback.first().title, "Enregistrement impossible");
        // A failed save must not leave the state busy: the next one is accepted, here with an
        // empty completion.
        QVERIFY(sheets.saveInBackground({}));
        QTRY_VERIFY(!services.isSaving);
    }
};

// Runs the tests with an event loop but no graphical interface. The loop is needed by the
// QTRY_VERIFY waits, during which background saves report.
QTEST_GUILESS_MAIN(TestSheetChain)
#include "tst_sheet_chain.moc"
