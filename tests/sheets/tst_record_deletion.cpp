// The one deletion routine: confirmation texts per kind, the files a record
// may leave unused, removal by identifier, and what is left behind.

#include "sheets/record_deletion.h"

#include "sheets_fixture.h"

#include <QtTest>

using namespace SheetsFixture;

// Lets a Record travel inside a QVariant, which is how the data table stores its columns. It has
// to stand at global scope, ahead of the addColumn and QFETCH calls that use the type.
Q_DECLARE_METATYPE(DeletionTarget::Record)

class TestRecordDeletion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before texts() and then runs texts() once per row. Values are streamed in
    // the order of the addColumn calls, and the column names must equal the variable names given
    // to QFETCH, since they are matched at run time.
    void texts_data()
    {
        QTest::addColumn<DeletionTarget::Record>("record");
        QTest::addColumn<QString>("kindName");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");

        QTest::newRow("project") << DeletionTarget::Record(project(1, "Mariage Dupont")) << "project" << "project_"
                                 << "Supprimer ce dossier ?" << "Le dossier « Mariage Dupont » sera supprimé définitivement.";
        // An empty project title leaves the quotation marks empty; clients, expenses and tools get
        // a substitute name instead.
        QTest::newRow("project without title")
            << DeletionTarget::Record(project(1, "")) << "project" << "project_" << "Supprimer ce dossier ?"
            << "Le dossier «  » sera supprimé définitivement.";
        // The kind decides the substitute name: "Entreprise sans nom" here, "Client sans nom" for
        // the next client, whose kind is left at its default.
        ClientItem business;
        business.id = id(2);
        business.kind = ClientKind::professionnel;
        QTest::newRow("business without name") << DeletionTarget::Record(business) << "client" << "client_"
                                               << "Supprimer ce client ?"
                                               << "Le client « Entreprise sans nom » sera supprimé définitivement.";
        ClientItem person;
        person.id = id(2);
        QTest::newRow("person without name") << DeletionTarget::Record(person) << "client" << "client_"
                                             << "Supprimer ce client ?"
                                             << "Le client « Client sans nom » sera supprimé définitivement.";
        ServiceItem service;
        service.id = id(3);
        service.title = "Retouche";
        // This message has a straight apostrophe, while the purchase and tool messages below have
        // a typographic one. The comparison is exact, so the two are not interchangeable.
        QTest::newRow("service") << DeletionTarget::Record(service) << "service" << "service_"
                                 << "Supprimer cet élément ?" << "L'élément « Retouche » sera supprimé définitivement.";
        QTest::newRow("document") << DeletionTarget::Record(document(4, CommercialDocumentKind::invoice, "F-2026-001"))
                                  << "document" << "document_" << "Supprimer ce document ?"
                                  << "Le document « F-2026-001 » sera supprimé définitivement.";
        StockItem stock;
        stock.id = id(5);
        stock.title = "Papier";
        QTest::newRow("stock") << DeletionTarget::Record(stock) << "stock" << "stock_" << "Supprimer ce produit ?"
                               << "Le produit « Papier » sera supprimé définitivement.";
        PurchaseWishlistItem wish;
        wish.id = id(6);
        wish.title = "Objectif";
        QTest::newRow("wishlist") << DeletionTarget::Record(wish) << "wishlist" << "wishlist_"
                                  << "Supprimer cet achat prévu ?"
                                  << "L’achat prévu « Objectif » sera supprimé définitivement.";
        AccountingPurchaseItem purchase;
        purchase.id = id(7);
        QTest::newRow("expense without name") << DeletionTarget::Record(purchase) << "accountingPurchase"
                                              << "accounting_" << "Supprimer cet achat ?"
                                              << "L’achat « Sans nom » sera supprimé définitivement.";
        ExternalTool tool;
        tool.id = id(8);
        QTest::newRow("tool without name")
            << DeletionTarget::Record(tool) << "externalTool" << "external_tool_" << "Supprimer cet outil ?"
            << "L’outil « Sans nom » sera supprimé définitivement (identifiants, mot de passe, lien).";
    }
    void texts()
    {
        QFETCH(DeletionTarget::Record, record);
        QFETCH(QString, kindName);
        QFETCH(QString, prefix);
        QFETCH(QString, title);
        QFETCH(QString, message);
        const DeletionTarget target(record);
        QCOMPARE(target.kindName(), kindName);
        // The kind name must convert back to the same kind, so a renamed kind has to change in
        // both directions.
        QCOMPARE(DeletionTarget::kindFromName(kindName), target.kind());
        // QUuid writes lower-case digits, hence toUpper(). Without braces a UUID takes 36
        // characters, 32 digits and 4 hyphens, so a project's id has 8 + 36 = 44.
        QCOMPARE(target.id(), prefix + target.recordID().toString(QUuid::WithoutBraces).toUpper());
        QCOMPARE(target.id().size(), prefix.size() + 36);
        // A second target built from the same record gives the same id: it depends on the record,
        // not on the target object.
        QCOMPARE(DeletionTarget(record).id(), target.id());
        QCOMPARE(target.confirmationTitle(), title);
        QCOMPARE(target.confirmationMessage(), message);
    }

    void candidateFiles()
    {
        ProjectItem withFiles = project(1, "P");
        withFiles.photoURL = QUrl("file:///m/photo.jpg");
        withFiles.attachments = {ProjectAttachment{id(11), "a", QUrl("file:///m/a.pdf"), {}},
                                 ProjectAttachment{id(12), "b", QUrl("file:///m/b.pdf"), {}},
                                 ProjectAttachment{id(13), "c", QUrl("file:///m/c.pdf"), {}}};
        // A path to a folder is not a candidate. The expected list holds only the photo, followed
        // by the attachments in their stored order, so "/home/u/work" is never offered for
        // removal.
        withFiles.filePaths = {ProjectFilePath{id(14), "Dossier", ProjectFilePathType::folder, "/home/u/work"}};
        QCOMPARE(DeletionTarget(withFiles).candidateFiles(),
                 (QList<std::optional<QUrl>>{QUrl("file:///m/photo.jpg"), QUrl("file:///m/a.pdf"),
                                             QUrl("file:///m/b.pdf"), QUrl("file:///m/c.pdf")}));
        // A bare document offers three absent entries.
        QCOMPARE(DeletionTarget(document(2, CommercialDocumentKind::quote, "D1")).candidateFiles(),
                 (QList<std::optional<QUrl>>{std::nullopt, std::nullopt, std::nullopt}));
        // Some kinds return an empty list, while the document above returns entries without a
        // value. Code walking the list has to cope with both.
        ServiceItem service;
        QVERIFY(DeletionTarget(service).candidateFiles().isEmpty());
        QVERIFY(DeletionTarget(AccountingPurchaseItem()).candidateFiles().isEmpty());
    }

    // Every element with the id goes in one change; records naming it keep it.
    void removalLeavesLinksAsTheyAre()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        const QUuid clientID = db.clients.first().id;
        ProjectItem linked = project(20, "Lié");
        linked.linkedClientID = clientID;
        CommercialDocumentItem invoice = document(21, CommercialDocumentKind::invoice, "F1");
        invoice.clientID = clientID;
        db.projects = {linked};
        db.documents = {invoice};
        db.clients.append(StoreSandbox::client(22, "Autre"));
        // Removal goes by identifier, so both copies must go: the call returns 2 and leaves one
        // client of three.
        db.clients.append(db.clients.first()); // the same id twice
        auto store = storeOver(db);
        QCOMPARE(store->clients().size(), 3);

        // The spy is attached once the store is filled, so it counts only what the removal emits:
        // one signal for two removed elements.
        QSignalSpy changes(store.get(), &AppDataStore::clientsChanged);
        QCOMPARE(RecordDeletion::removeRecord(*store, DeletionTarget(db.clients.first())), 2);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(store->clients().size(), 1);
        QCOMPARE(store->clients().first().lastName, QStringLiteral("Autre"));
        // The project and the invoice go on naming an id that no longer exists. Code that follows
        // such a link must accept finding nothing.
        QCOMPARE(store->projects().first().linkedClientID, clientID);
        QCOMPARE(store->documents().first().clientID, clientID);

        // A record already gone removes nothing.
        QCOMPARE(RecordDeletion::removeRecord(*store, DeletionTarget(db.clients.first())), 0);
    }

    // A file another record uses stays; the others go once a save without them
    // has succeeded, never before.
    void mediaGoAfterTheSaveWithoutThem()
    {
        StoreSandbox sandbox;
        auto store = storeOver();
        const QUrl photo = mediaFile(*store, "project_photo.jpg");
        const QUrl shared = mediaFile(*store, "shared.pdf");
        ProjectItem doomed = project(30, "P");
        // The photo belongs to this project alone, whereas the attachment is also the photo of the
        // client below. The use to be detected thus sits in another kind of record and another
        // field.
        doomed.photoURL = photo;
        doomed.attachments = {ProjectAttachment{id(31), "shared.pdf", shared, {}}};
        ClientItem keeper = StoreSandbox::client(32, "Garde");
        keeper.photoURL = shared;
        store->editProjects([&](auto &projects) { projects.append(doomed); });
        store->editClients([&](auto &clients) { clients.append(keeper); });
        // save() returns an error, so an empty result means success. This first save matters: it
        // puts a session naming both files on disk, the state the later checks rely on.
        QVERIFY(!store->save());

        // Only the store in memory changes here. Deleting the photo at once would leave the saved
        // session pointing to a missing file if no later save succeeded.
        RecordDeletion::removeRecord(*store, DeletionTarget(doomed));
        // The session on disk still names the photo.
        QVERIFY(QFileInfo::exists(photo.toLocalFile()));
        // A failing save keeps it.
        QFile::remove(sandbox.databasePath());
        // Puts a non-empty directory where the database file belongs, so that the save cannot
        // write there and returns an error.
        QDir().mkpath(sandbox.databasePath() + "/blocked");
        QVERIFY(store->save());
        QVERIFY(QFileInfo::exists(photo.toLocalFile()));
        // Clears the obstacle, so the next save can succeed. The record is not removed a second
        // time: the pending photo must have outlived the failed save.
        QDir(sandbox.databasePath()).removeRecursively();
        bool saved = false;
        store->saveInBackground([&](const std::optional<QString> &error) { saved = !error; });
        // The result arrives through a callback, so this keeps the event loop running until the
        // flag is set or the wait times out. A plain QVERIFY could read it too early.
        QTRY_VERIFY(saved);
        // Checked without further waiting, so the file must already be gone when the callback
        // reports success.
        QVERIFY(!QFileInfo::exists(photo.toLocalFile()));
        QVERIFY(QFileInfo::exists(shared.toLocalFile()));
    }
};

QTEST_GUILESS_MAIN(TestRecordDeletion)
#include "tst_record_deletion.moc"
