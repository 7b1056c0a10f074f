// Media of a session: carried in the saved file, written back and relinked on
// another computer, older media moved in, imported under generated or unique
// names, and removed only when nothing refers to them any more.

#include "store/app_data_store.h"

#include "store/session_files.h"
#include "store/store_defaults.h"
#include "store_sandbox.h"
#include "support/slow_saves.h"

namespace {

QString source(const StoreSandbox &sandbox, const QString &name, const QByteArray &bytes)
{
    const QString path = sandbox.userPath("chosen/" + name);
    StoreSandbox::writeBytes(path, bytes);
    return path;
}

QUrl importFile(AppDataStore &store, const StoreSandbox &sandbox, const QString &name, const QByteArray &bytes,
                bool keepName = true, const QString &prefix = "attachment")
{
    const std::optional<QUrl> url = store.importMediaFile(QUrl::fromLocalFile(source(sandbox, name, bytes)), prefix,
                                                          keepName);
    if (!url)
        qFatal("import of %s failed", qPrintable(name));
    return *url;
}

void setClientPhoto(AppDataStore &store, int index, const std::optional<QUrl> &url)
{
    store.editClients([&](QList<ClientItem> &clients) {
        while (clients.size() <= index)
            clients.append(StoreSandbox::client(600 + int(clients.size()), "Extra"));
        clients[index].photoURL = url;
    });
}

std::unique_ptr<AppDataStore> storeOverSession(const AppDatabase &db = StoreSandbox::session())
{
    StoreSandbox::writeSession(AppDataStore::defaultDatabaseURL().toLocalFile(), db);
    return std::make_unique<AppDataStore>();
}

QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next().mid(folder.size() + 1));
    files.sort();
    return files;
}

// The store of a session as a start reads it (its file chosen before) or as
// it is opened; nothing when the opening failed.
std::unique_ptr<AppDataStore> readSessionAs(const QString &path, bool opened)
{
    if (!opened) {
        StoreDefaults::setChosenFilePath(QUrl::fromLocalFile(path));
        return std::make_unique<AppDataStore>();
    }
    auto store = std::make_unique<AppDataStore>();
    if (StoreSandbox::openAndWait(*store, path))
        return nullptr;
    return store;
}

} // namespace

class TestStoreMedia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void relativeMediaPath_data()
    {
        QTest::addColumn<QString>("relative"); // appended to the media folder's path
        QTest::addColumn<QString>("expected"); // empty: outside
        QTest::newRow("file") << "/photo.jpg" << "photo.jpg";
        QTest::newRow("subfolder") << "/sub/scan.pdf" << "sub/scan.pdf";
        QTest::newRow("dot components") << "/./sub/../photo.jpg" << "photo.jpg";
        QTest::newRow("sibling folder with the same beginning") << "2/photo.jpg" << "";
        QTest::newRow("climbing out") << "/../Other/photo.jpg" << "";
        QTest::newRow("the folder itself") << "" << "";
    }
    void relativeMediaPath()
    {
        QFETCH(QString, relative);
        QFETCH(QString, expected);
        StoreSandbox sandbox;
        auto store = storeOverSession();
        const QString folder = store->sessionMediaFolderURL().toLocalFile();
        const std::optional<QString> path = store->relativeMediaPath(QUrl::fromLocalFile(folder + relative));
        QCOMPARE(path.value_or(QString()), expected);
    }

    void savesCarryReferencedMediaOnce()
    {
        StoreSandbox sandbox;
        auto store = storeOverSession();
        QVERIFY(!store->save());
        QVERIFY(StoreSandbox::readSession(sandbox.databasePath())->embeddedMedia->isEmpty());

        const QUrl photo = importFile(*store, sandbox, "photo.png", "PNG", false, "client_photo");
        setClientPhoto(*store, 0, photo);
        setClientPhoto(*store, 1, photo);
        store->editStockItems([&](QList<StockItem> &items) {
            items.append(StockItem{StoreSandbox::uuid(40), "Encre", photo});
        });
        const QString folder = store->sessionMediaFolderURL().toLocalFile();
        // Files outside the media folder never travel, however readable.
        StoreSandbox::writeBytes(folder + "2/near.png", "NEAR");
        StoreSandbox::writeBytes(sandbox.userPath("elsewhere.png"), "ELSE");
        store->editProjects([&](QList<ProjectItem> &projects) {
            ProjectItem project;
            project.id = StoreSandbox::uuid(41);
            project.photoURL = QUrl::fromLocalFile(folder + "2/near.png");
            project.attachments = {
                ProjectAttachment{StoreSandbox::uuid(42), "e", QUrl::fromLocalFile(sandbox.userPath("elsewhere.png"))},
                ProjectAttachment{StoreSandbox::uuid(43), "m", QUrl::fromLocalFile(folder + "/../Media/../../x.png")},
                ProjectAttachment{StoreSandbox::uuid(44), "gone", QUrl::fromLocalFile(folder + "/missing.pdf")}};
            projects.append(project);
        });
        QVERIFY(!store->save());
        const QMap<QString, QByteArray> media = *StoreSandbox::readSession(sandbox.databasePath())->embeddedMedia;
        QCOMPARE(media.keys(), QStringList{photo.fileName()});
        QCOMPARE(media.first(), QByteArray("PNG"));

        // Bytes once read stay with the session, even when the file goes.
        QFile::remove(photo.toLocalFile());
        QVERIFY(!store->save());
        QCOMPARE(StoreSandbox::readSession(sandbox.databasePath())->embeddedMedia->value(photo.fileName()),
                 QByteArray("PNG"));
    }

    // A link inside the media folder is followed only as far as the folder:
    // the file it leads to outside never travels with the session.
    void linksCarryNothingFromOutside_data()
    {
        QTest::addColumn<QString>("link");     // in the media folder
        QTest::addColumn<QString>("target");   // "home/…" under the user's folder, "sibling…" in "Media2", else in the media folder
        QTest::addColumn<QString>("referred"); // the record's path, in the media folder
        QTest::addColumn<bool>("carried");
        QTest::newRow("file elsewhere in the home") << "link-out.png" << "home/secret.png" << "link-out.png" << false;
        QTest::newRow("folder elsewhere in the home") << "outside" << "home" << "outside/secret.png" << false;
        QTest::newRow("file of the media folder") << "alias.png" << "own.png" << "alias.png" << true;
        // "Media2" begins as "Media" does, and is another folder.
        QTest::newRow("file of a sibling folder of the same beginning")
            << "link-near.png" << "sibling/near.png" << "link-near.png" << false;
        QTest::newRow("sibling folder of the same beginning") << "near" << "sibling" << "near/near.png" << false;
    }
    void linksCarryNothingFromOutside()
    {
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(QString, referred);
        QFETCH(bool, carried);
        StoreSandbox sandbox;
        auto store = storeOverSession();
        const QString folder = store->sessionMediaFolderURL().toLocalFile();
        StoreSandbox::writeBytes(sandbox.userPath("home/secret.png"), "SECRET");
        StoreSandbox::writeBytes(folder + "/own.png", "OWN");
        StoreSandbox::writeBytes(folder + "2/near.png", "SECRET");
        const QString targetPath = target.startsWith("home")  ? sandbox.userPath(target)
            : target.startsWith("sibling")                    ? folder + "2" + target.mid(7)
                                                              : folder + "/" + target;
        QVERIFY(QFile::link(targetPath, folder + "/" + link));
        setClientPhoto(*store, 0, QUrl::fromLocalFile(folder + "/" + referred));
        setClientPhoto(*store, 1, QUrl::fromLocalFile(folder + "/own.png"));

        QVERIFY(!store->save());
        const QMap<QString, QByteArray> media = *StoreSandbox::readSession(sandbox.databasePath())->embeddedMedia;
        QCOMPARE(media.value("own.png"), QByteArray("OWN"));
        QCOMPARE(media.contains(referred), carried);
        QVERIFY(!media.values().contains(QByteArray("SECRET")));
        if (carried)
            QCOMPARE(media.value(referred), QByteArray("OWN"));
        // Neither does the link itself leave the folder.
        QVERIFY(QFileInfo(folder + "/" + link).isSymLink());
    }

    void mediaTravelToAnotherComputer()
    {
        StoreSandbox sandbox;
        QString carried;
        QUrl photoOnFirst;
        QUrl keptElsewhere;
        {
            auto store = storeOverSession();
            photoOnFirst = importFile(*store, sandbox, "portrait.jpg", "JPEG", false, "client_photo");
            setClientPhoto(*store, 0, photoOnFirst);
            const QString folder = store->sessionMediaFolderURL().toLocalFile();
            StoreSandbox::writeBytes(folder + "/contrats/devis final.pdf", "PDF");
            // A stored URL whose file exists where it points stays as it is.
            keptElsewhere = QUrl::fromLocalFile(sandbox.userPath("logos/portrait.jpg"));
            StoreSandbox::writeBytes(keptElsewhere.toLocalFile(), "OTHER");
            store->editProjects([&](QList<ProjectItem> &projects) {
                ProjectItem project;
                project.id = StoreSandbox::uuid(50);
                project.attachments = {ProjectAttachment{StoreSandbox::uuid(51), "devis final.pdf",
                                                         QUrl::fromLocalFile(folder + "/contrats/devis final.pdf")}};
                project.photoURL = keptElsewhere;
                projects.append(project);
            });
            store->editDocuments([&](QList<CommercialDocumentItem> &documents) {
                CommercialDocumentItem document;
                document.id = StoreSandbox::uuid(52);
                document.issueDate = QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC);
                document.importedPDFURL = QUrl::fromLocalFile("/home/someone/never/was/here.pdf");
                documents.append(document);
            });
            QVERIFY(!store->save());
            carried = sandbox.userPath("carried.cdb");
            QVERIFY(QFile::copy(sandbox.databasePath(), carried));
        }

        // The first computer's data folder is not there.
        QVERIFY(QDir(sandbox.dataHome()).removeRecursively());
        sandbox.moveDataHome("second computer");
        AppDataStore store; // a first run there
        bool opened = false;
        store.openDatabase(QUrl::fromLocalFile(carried), [&](auto error) { opened = !error; });
        QTRY_VERIFY(opened);

        const QString folder = store.sessionMediaFolderURL().toLocalFile();
        QVERIFY(folder.startsWith(sandbox.root() + "/second computer/"));
        QStringList expected{"contrats/devis final.pdf", photoOnFirst.fileName()};
        expected.sort();
        QCOMPARE(filesUnder(folder), expected);
        QCOMPARE(store.clients().first().photoURL, QUrl::fromLocalFile(folder + "/" + photoOnFirst.fileName()));
        QCOMPARE(StoreSandbox::readBytes(store.clients().first().photoURL->toLocalFile()), QByteArray("JPEG"));
        QCOMPARE(store.projects().first().attachments.first().storedFileURL,
                 QUrl::fromLocalFile(folder + "/contrats/devis final.pdf"));
        QCOMPARE(store.projects().first().photoURL, keptElsewhere);
        QCOMPARE(store.documents().first().importedPDFURL, QUrl::fromLocalFile("/home/someone/never/was/here.pdf"));
        // The opened file now points at this computer's copies, once the writer has written it.
        QTRY_COMPARE(StoreSandbox::readSession(carried)->clients.first().photoURL, store.clients().first().photoURL);
    }

    void unsafeEmbeddedEntriesAreSkipped()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        const QString folder = sandbox.mediaFolder(*db.sessionID);
        StoreSandbox::writeBytes(folder + "/exists.txt", "ON DISK");
        db.embeddedMedia = QMap<QString, QByteArray>{
            {"", "EMPTY"},
            {sandbox.root() + "/absolute.txt", "ABSOLUTE"},
            {"../escape.txt", "UP"},
            {"sub/../../escape2.txt", "UP2"},
            {"./dot.txt", "DOT"},
            {"sub/ok.txt", "OK"},
            {"exists.txt", "EMBEDDED"},
        };
        auto store = storeOverSession(db);
        QCOMPARE(filesUnder(folder), QStringList({"exists.txt", "sub/ok.txt"}));
        // The copy the file carries stands for the session's file of that name.
        QCOMPARE(StoreSandbox::readBytes(folder + "/exists.txt"), QByteArray("EMBEDDED"));
        QCOMPARE(store->embeddedMediaCache().keys(), QStringList({"exists.txt", "sub/ok.txt"}));
        QCOMPARE(store->embeddedMediaCache().value("exists.txt"), QByteArray("EMBEDDED"));
        QVERIFY(!QFileInfo::exists(sandbox.root() + "/absolute.txt"));
        QVERIFY(!QFileInfo::exists(QFileInfo(folder).absolutePath() + "/escape.txt"));
        QVERIFY(!QFileInfo::exists(QFileInfo(folder).absolutePath() + "/escape2.txt"));

        // The embedded bytes, not the file's, travel on.
        setClientPhoto(*store, 0, QUrl::fromLocalFile(folder + "/exists.txt"));
        QVERIFY(!store->save());
        QCOMPARE(StoreSandbox::readSession(sandbox.databasePath())->embeddedMedia->value("exists.txt"),
                 QByteArray("EMBEDDED"));
    }

    // Each folder of the embedded media is checked for every file in it: a
    // folder that is a link out of the media folder takes none of its files.
    void embeddedMediaInALinkedFolderAreSkipped()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        const QString folder = sandbox.mediaFolder(*db.sessionID);
        const QString outside = sandbox.userPath("documents/precious.txt");
        StoreSandbox::writeBytes(outside, "PRECIOUS");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::link(QFileInfo(outside).absolutePath(), folder + "/link"));
        db.embeddedMedia = QMap<QString, QByteArray>{
            {"a.txt", "A"},
            {"link/b.txt", "B"},
            {"link/c.txt", "C"},
            {"sub/d.txt", "D"},
            {"sub/e.txt", "E"},
            {"sub/deep/f.txt", "F"},
        };
        auto store = storeOverSession(db);
        QCOMPARE(filesUnder(folder), QStringList({"a.txt", "sub/d.txt", "sub/deep/f.txt", "sub/e.txt"}));
        QCOMPARE(QDir(QFileInfo(outside).absolutePath()).entryList(QDir::Files), QStringList({"precious.txt"}));
        QCOMPARE(store->embeddedMediaCache().keys(), QStringList({"a.txt", "sub/d.txt", "sub/deep/f.txt", "sub/e.txt"}));
        QCOMPARE(StoreSandbox::readBytes(folder + "/sub/e.txt"), QByteArray("E"));
    }

    void unreferencedEmbeddedMediaAreDroppedOrSwept()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        db.embeddedMedia = QMap<QString, QByteArray>{{"orphan.png", "O"}};
        auto store = storeOverSession(db);
        const QString folder = sandbox.mediaFolder(*db.sessionID);
        QVERIFY(QFileInfo::exists(folder + "/orphan.png")); // a plain load sweeps nothing
        QVERIFY(!store->save());
        QVERIFY(StoreSandbox::readSession(sandbox.databasePath())->embeddedMedia->isEmpty());

        // Opened as another file, its orphans go once it is saved.
        const QString other = sandbox.userPath("other.cdb");
        AppDatabase second = StoreSandbox::session("Other", 500);
        second.embeddedMedia = QMap<QString, QByteArray>{{"orphan.png", "O"}, {"kept.png", "K"}};
        second.clients.first().photoURL = QUrl::fromLocalFile("/elsewhere/kept.png");
        StoreSandbox::writeSession(other, second);
        bool opened = false;
        store->openDatabase(QUrl::fromLocalFile(other), [&](auto error) { opened = !error; });
        QTRY_VERIFY(opened);
        QTRY_COMPARE(filesUnder(sandbox.mediaFolder(StoreSandbox::uuid(500))), QStringList({"kept.png"}));
    }

    // The session was used on another computer, where « devis-signe.pdf »
    // was replaced by another file of that name, and its file brought back:
    // here the media folder still holds the old bytes. Read at start or
    // opened, the file's copy takes their place (whole: never half a file);
    // a file holding the carried bytes already, a file the file does not
    // carry, and a link, are left as they are. An older file without an
    // identifier, replaced at its path by another, is read the same way.
    void carriedMediaReplaceOtherBytes_data()
    {
        QTest::addColumn<bool>("unmarked");
        QTest::addColumn<bool>("opened");
        QTest::newRow("read at start") << false << false;
        QTest::newRow("opened") << false << true;
        // Before its first save, which an open makes at once.
        QTest::newRow("older file, read at start") << true << false;
    }

    void carriedMediaReplaceOtherBytes()
    {
        QFETCH(bool, unmarked);
        QFETCH(bool, opened);
        StoreSandbox sandbox;
        const QString path = sandbox.userPath("Atelier.cdb");
        const QString outside = sandbox.userPath("documents/logo.png");
        StoreSandbox::writeBytes(outside, "MINE");
        const auto session = [&](const QByteArray &quote) {
            AppDatabase db = StoreSandbox::session();
            if (unmarked)
                db.sessionID.reset();
            const QString elsewhere = "/home/someone/Media/";
            db.clients.first().photoURL = QUrl::fromLocalFile(elsewhere + "portrait.png");
            CommercialDocumentItem document;
            document.id = StoreSandbox::uuid(52);
            document.issueDate = QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC);
            document.importedPDFURL = QUrl::fromLocalFile(elsewhere + "devis-signe.pdf");
            document.linkedQuotePDFURL = QUrl::fromLocalFile(elsewhere + "logo.png");
            db.documents = {document};
            db.embeddedMedia = QMap<QString, QByteArray>{
                {"portrait.png", "PORTRAIT"}, {"devis-signe.pdf", quote}, {"logo.png", "CARRIED"}};
            return db;
        };
        // A first read puts the media in place.
        StoreSandbox::writeSession(path, session("%PDF version 1"));
        std::unique_ptr<AppDataStore> store = readSessionAs(path, opened);
        QVERIFY(store);
        const QString folder = store->sessionMediaFolderURL().toLocalFile();
        QCOMPARE(StoreSandbox::readBytes(folder + "/devis-signe.pdf"), QByteArray("%PDF version 1"));
        store.reset();
        // A file a record names that the file does not carry, an old
        // picture, and a link where a carried file goes.
        StoreSandbox::writeBytes(folder + "/facture.pdf", "FACTURE");
        const QDateTime old(QDate(2020, 1, 1), QTime(12, 0), Qt::UTC);
        QFile portrait(folder + "/portrait.png");
        QVERIFY(portrait.open(QIODevice::ReadWrite) && portrait.setFileTime(old, QFileDevice::FileModificationTime));
        portrait.close();
        QVERIFY(QFile::remove(folder + "/logo.png"));
        QVERIFY(QFile::link(outside, folder + "/logo.png"));

        // The file comes back, its quote replaced by another of that name
        // and of that size, and with an invoice that names « facture.pdf ».
        AppDatabase back = session("%PDF version 2");
        back.documents.first().linkedQuotePDFURL = QUrl::fromLocalFile(folder + "/logo.png");
        back.clients.append(StoreSandbox::client(620, "Facture"));
        back.clients.last().photoURL = QUrl::fromLocalFile(folder + "/facture.pdf");
        StoreSandbox::writeSession(path, back);
        // A viewer holds the old quote open meanwhile.
        QFile viewer(folder + "/devis-signe.pdf");
        QVERIFY(viewer.open(QIODevice::ReadOnly));
        const std::optional<SessionFiles::Stamp> before = SessionFiles::stamp(folder + "/devis-signe.pdf");
        QVERIFY(before);
        store = readSessionAs(path, opened);
        QVERIFY(store);
        QCOMPARE(store->sessionMediaFolderURL().toLocalFile(), folder);
        QCOMPARE(StoreSandbox::readBytes(folder + "/devis-signe.pdf"), QByteArray("%PDF version 2"));
        // Another file took its place: the one written over in place would
        // have been half written a moment, and the viewer would read it.
        const std::optional<SessionFiles::Stamp> after = SessionFiles::stamp(folder + "/devis-signe.pdf");
        QVERIFY(after && after->inode != before->inode);
        QCOMPARE(viewer.readAll(), QByteArray("%PDF version 1"));
        QCOMPARE(store->documents().first().importedPDFURL, std::optional<QUrl>(QUrl::fromLocalFile(folder + "/devis-signe.pdf")));
        QCOMPARE(filesUnder(folder), QStringList({"devis-signe.pdf", "facture.pdf", "logo.png", "portrait.png"}));
        QCOMPARE(StoreSandbox::readBytes(folder + "/facture.pdf"), QByteArray("FACTURE"));
        QCOMPARE(QFileInfo(folder + "/portrait.png").lastModified().toUTC(), old);
        QVERIFY(QFileInfo(folder + "/logo.png").isSymLink());
        QCOMPARE(StoreSandbox::readBytes(outside), QByteArray("MINE"));
        // No file of the save that replaced it is left beside it.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 4);
    }

    void olderMediaAreMovedIn()
    {
        StoreSandbox sandbox;
        const QString legacy = sandbox.appFolder() + "/Media";
        StoreSandbox::writeBytes(legacy + "/logo.png", "LOGO");
        StoreSandbox::writeBytes(legacy + "/scans/a.pdf", "A");
        StoreSandbox::writeBytes(legacy + "/.hidden", "H");
        StoreSandbox::writeBytes(legacy + "/.cache/x.png", "X");
        StoreSandbox::writeBytes(legacy + "/unused.png", "U");
        AppDatabase db = StoreSandbox::session();
        db.sessionID.reset();
        db.clients.first().photoURL = QUrl::fromLocalFile(legacy + "/logo.png");
        db.preferences.invoiceLogoURL = QUrl::fromLocalFile(legacy + "/scans/a.pdf");
        db.preferences.customManagerLogoURL = QUrl::fromLocalFile(legacy + "2/other.png");
        auto store = storeOverSession(db);
        const QString folder = store->sessionMediaFolderURL().toLocalFile();
        QCOMPARE(store->clients().first().photoURL, QUrl::fromLocalFile(folder + "/logo.png"));
        QCOMPARE(store->preferences().invoiceLogoURL, QUrl::fromLocalFile(folder + "/scans/a.pdf"));
        QCOMPARE(store->preferences().customManagerLogoURL, QUrl::fromLocalFile(legacy + "2/other.png"));
        // Copied (hidden files left), then what no record names is swept; the older folder stays.
        QCOMPARE(filesUnder(folder), QStringList({"logo.png", "scans/a.pdf"}));
        QCOMPARE(filesUnder(legacy), QStringList({".cache/x.png", ".hidden", "logo.png", "scans/a.pdf", "unused.png"}));
        QCOMPARE(store->embeddedMediaCache().value("logo.png"), QByteArray("LOGO"));
    }

    void olderMediaNeverReplaceFilesInPlace()
    {
        StoreSandbox sandbox;
        const QString legacy = sandbox.appFolder() + "/Media";
        StoreSandbox::writeBytes(legacy + "/logo.png", "OLD");
        AppDatabase db = StoreSandbox::session();
        db.sessionID.reset();
        db.embeddedMedia = QMap<QString, QByteArray>{{"logo.png", "EMBEDDED"}};
        db.clients.first().photoURL = QUrl::fromLocalFile(legacy + "/logo.png");
        auto store = storeOverSession(db);
        QCOMPARE(StoreSandbox::readBytes(store->clients().first().photoURL->toLocalFile()), QByteArray("EMBEDDED"));
    }

    void importNames_data()
    {
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<bool>("keepName");
        QTest::addColumn<QStringList>("expected"); // regular expressions of the copies' names
        const QString uuid = "[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}";
        QTest::newRow("same name three times")
            << QStringList{"scan.pdf", "scan.pdf", "scan.pdf"} << true
            << QStringList{"scan\\.pdf", "scan-2\\.pdf", "scan-3\\.pdf"};
        QTest::newRow("no extension, two extensions") << QStringList{"notes", "notes", "archive.tar.gz", "archive.tar.gz"}
                                                      << true
                                                      << QStringList{"notes", "notes-2", "archive\\.tar\\.gz",
                                                                     "archive\\.tar-2\\.gz"};
        QTest::newRow("generated") << QStringList{"Photo.JPG", "notes", ".profile"} << false
                                   << QStringList{"stock_photo_" + uuid + "\\.JPG", "stock_photo_" + uuid,
                                                  "stock_photo_" + uuid};
    }
    void importNames()
    {
        QFETCH(QStringList, sources);
        QFETCH(bool, keepName);
        QFETCH(QStringList, expected);
        StoreSandbox sandbox;
        auto store = storeOverSession();
        QSet<QString> seen;
        for (qsizetype i = 0; i < sources.size(); ++i) {
            const QByteArray bytes = QByteArray::number(i);
            const QUrl copy = importFile(*store, sandbox, sources[i], bytes, keepName, "stock_photo");
            QVERIFY2(QRegularExpression("^" + expected[i] + "$").match(copy.fileName()).hasMatch(),
                     qPrintable(copy.fileName()));
            QCOMPARE(QFileInfo(copy.toLocalFile()).absolutePath(), store->sessionMediaFolderURL().toLocalFile());
            QCOMPARE(StoreSandbox::readBytes(copy.toLocalFile()), bytes);
            QCOMPARE(store->embeddedMediaCache().value(copy.fileName()), bytes);
            QVERIFY(!seen.contains(copy.fileName()));
            seen.insert(copy.fileName());
        }
        QVERIFY(QFileInfo::exists(sandbox.userPath("chosen/" + sources.first()))); // the source stays
    }

    void failedImportAddsNothing()
    {
        StoreSandbox sandbox;
        auto store = storeOverSession();
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur copie fichier : .*absent\\.pdf"));
        QVERIFY(!store->importMediaFile(QUrl::fromLocalFile(sandbox.root() + "/absent.pdf"), "document_pdf", true));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur copie fichier : "));
        QVERIFY(!store->importMediaFile(QUrl("https://example.org/a.png"), "tool_logo", false));
        QVERIFY(filesUnder(store->sessionMediaFolderURL().toLocalFile()).isEmpty());
        QVERIFY(store->embeddedMediaCache().isEmpty());
    }

    void unusedMediaGoOnlyWhenNothingNamesThem_data()
    {
        QTest::addColumn<QString>("candidate"); // shared, absent, outside, gone, stillInRecord, sameFileOtherSpelling
        QTest::addColumn<bool>("deleted");
        QTest::newRow("still named by another record") << "shared" << false;
        QTest::newRow("absent") << "absent" << false;
        QTest::newRow("outside the media folder") << "outside" << false;
        QTest::newRow("named by a record written differently") << "spelling" << false;
        QTest::newRow("through a link out of the folder") << "link" << false;
        QTest::newRow("before the record is removed") << "early" << false;
        QTest::newRow("unused") << "unused" << true;
    }
    void unusedMediaGoOnlyWhenNothingNamesThem()
    {
        QFETCH(QString, candidate);
        QFETCH(bool, deleted);
        StoreSandbox sandbox;
        auto store = storeOverSession();
        const QString folder = store->sessionMediaFolderURL().toLocalFile();
        const QUrl photo = importFile(*store, sandbox, "p.png", "P", true);
        setClientPhoto(*store, 0, photo);
        QVERIFY(!store->save()); // the files on disk name nothing else
        QString victim = photo.toLocalFile();
        QList<std::optional<QUrl>> candidates;
        if (candidate == "shared") {
            setClientPhoto(*store, 1, photo);
            setClientPhoto(*store, 0, std::nullopt);
            candidates = {photo};
        } else if (candidate == "absent") {
            candidates = {std::nullopt, std::nullopt};
        } else if (candidate == "outside") {
            victim = sandbox.userPath("mine.png");
            StoreSandbox::writeBytes(victim, "MINE");
            candidates = {QUrl::fromLocalFile(victim)};
        } else if (candidate == "spelling") {
            setClientPhoto(*store, 0, QUrl::fromLocalFile(folder + "/sub/../p.png"));
            candidates = {photo};
        } else if (candidate == "link") {
            victim = sandbox.userPath("documents/precious.txt");
            StoreSandbox::writeBytes(victim, "PRECIOUS");
            QVERIFY(QFile::link(QFileInfo(victim).absolutePath(), folder + "/link"));
            candidates = {QUrl::fromLocalFile(folder + "/link/precious.txt")};
        } else if (candidate == "early") {
            candidates = {photo};
        } else {
            setClientPhoto(*store, 0, std::nullopt);
            QVERIFY(!store->save());
            candidates = {photo};
        }
        store->deleteUnusedMediaFiles(candidates);
        QCOMPARE(!QFileInfo::exists(victim), deleted);
        if (candidate == "shared" || candidate == "early")
            QVERIFY(store->embeddedMediaCache().contains("p.png"));
        if (candidate == "unused")
            QVERIFY(!store->embeddedMediaCache().contains("p.png"));
    }

    void mediaGoOnlyAfterTheSaveThatDropsThem()
    {
        StoreSandbox sandbox;
        auto store = storeOverSession();
        const QUrl first = importFile(*store, sandbox, "first.pdf", "1");
        const QUrl second = importFile(*store, sandbox, "second.pdf", "2");
        store->editProjects([&](QList<ProjectItem> &projects) {
            ProjectItem project;
            project.id = StoreSandbox::uuid(60);
            project.attachments = {ProjectAttachment{StoreSandbox::uuid(61), "first.pdf", first},
                                   ProjectAttachment{StoreSandbox::uuid(62), "second.pdf", second}};
            projects.append(project);
        });
        QVERIFY(!store->save());

        // Removed from the record: the file on disk still names it until a save succeeds.
        store->editProjects([](QList<ProjectItem> &projects) { projects.first().attachments.removeFirst(); });
        store->deleteUnusedMediaFiles({first});
        QVERIFY(QFileInfo::exists(first.toLocalFile()));
        bool saved = false;
        store->saveInBackground([&](const std::optional<QString> &error) { saved = !error; });
        QVERIFY(QFileInfo::exists(first.toLocalFile()));
        QTRY_VERIFY(saved);
        QVERIFY(!QFileInfo::exists(first.toLocalFile()));

        // A failed save deletes nothing.
        store->editProjects([](QList<ProjectItem> &projects) { projects.first().attachments.clear(); });
        store->deleteUnusedMediaFiles({second});
        QFile::remove(sandbox.databasePath());
        QDir().mkpath(sandbox.databasePath() + "/blocked");
        QVERIFY(store->save());
        QVERIFY(QFileInfo::exists(second.toLocalFile()));
        // Named again before any save: it stays for good.
        store->editProjects([&](QList<ProjectItem> &projects) {
            projects.first().attachments = {ProjectAttachment{StoreSandbox::uuid(62), "second.pdf", second}};
        });
        QDir(sandbox.databasePath()).removeRecursively();
        QVERIFY(!store->save());
        QVERIFY(QFileInfo::exists(second.toLocalFile()));
    }

    // A deletion's files wait for a save written without them, even those no
    // saved file names yet: a failed save puts the record back, naming them again.
    void aDeletionsMediaWaitForTheSaveWithoutThem()
    {
        StoreSandbox sandbox;
        auto store = storeOverSession();
        const QUrl photo = importFile(*store, sandbox, "portrait.png", "P");
        setClientPhoto(*store, 0, photo);

        setClientPhoto(*store, 0, std::nullopt);
        store->deleteUnusedMediaFilesOnceSaved({photo});
        QVERIFY(QFileInfo::exists(photo.toLocalFile()));
        QVERIFY(SlowSaves::blockSaves(sandbox.databasePath()));
        QVERIFY(store->save());
        QVERIFY(QFileInfo::exists(photo.toLocalFile()));
        // The record comes back: its photo stays for good.
        setClientPhoto(*store, 0, photo);
        QVERIFY(QDir(sandbox.databasePath()).removeRecursively());
        QVERIFY(!store->save());
        QVERIFY(QFileInfo::exists(photo.toLocalFile()));

        setClientPhoto(*store, 0, std::nullopt);
        store->deleteUnusedMediaFilesOnceSaved({photo});
        QVERIFY(QFileInfo::exists(photo.toLocalFile()));
        QVERIFY(!store->save());
        QVERIFY(!QFileInfo::exists(photo.toLocalFile()));
    }

    // What a read of the file leaves in the media folder of its session:
    // the copies it carries that no record names go once the opened file is
    // written without them (an older file's also with the older folder's, at
    // once); a file it does not carry (a film put there, one of an earlier
    // edit never saved) is the start's as the open's: left where it is, never
    // read, never counted as the session's. Hidden files and folders stay.
    void onlyTheSessionsOwnCopiesGo_data()
    {
        QTest::addColumn<bool>("unmarked");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("swept"); // the unnamed copies
        QTest::newRow("read at start") << false << false << false;
        QTest::newRow("opened") << false << true << true;
        QTest::newRow("older file, read at start") << true << false << true;
        QTest::newRow("older file, opened") << true << true << true;
    }
    void onlyTheSessionsOwnCopiesGo()
    {
        QFETCH(bool, unmarked);
        QFETCH(bool, opened);
        QFETCH(bool, swept);
        StoreSandbox sandbox;
        const QString path = sandbox.userPath("Atelier.cdb");
        AppDatabase db = StoreSandbox::session();
        if (unmarked)
            db.sessionID.reset();
        db.clients.first().photoURL = QUrl::fromLocalFile("/home/someone/Media/named.png");
        db.embeddedMedia = QMap<QString, QByteArray>{{"named.png", "N"},
                                                     {"loose.png", "L"},
                                                     {"deep/er/loose.pdf", "L"},
                                                     {".private/x.png", "X"}};
        StoreSandbox::writeSession(path, db);
        // A first start tells where the session's media go.
        StoreDefaults::setChosenFilePath(QUrl::fromLocalFile(path));
        auto store = std::make_unique<AppDataStore>();
        const QString folder = store->sessionMediaFolderURL().toLocalFile();
        store.reset();
        StoreDefaults::removeChosenFile();
        const QByteArray film(256 * 1024, 'f');
        StoreSandbox::writeBytes(folder + "/holiday-video.mp4", film);
        QVERIFY(QDir().mkpath(folder + "/empty"));

        store = readSessionAs(path, opened);
        QVERIFY(store);
        QTRY_VERIFY(!store->isWriting());
        QCOMPARE(store->sessionMediaFolderURL().toLocalFile(), folder);
        QStringList expected{".private/x.png", "holiday-video.mp4", "named.png"};
        if (!swept)
            expected << "deep/er/loose.pdf" << "loose.png";
        expected.sort();
        QCOMPARE(filesUnder(folder), expected);
        QCOMPARE(StoreSandbox::readBytes(folder + "/holiday-video.mp4"), film);
        QVERIFY(QFileInfo(folder + "/empty").isDir() && QFileInfo(folder + "/deep/er").isDir());
        QVERIFY(!store->embeddedMediaCache().contains("holiday-video.mp4"));

        // A picture the next save can carry is taken: the film is no part of it.
        store->setSessionFileSizeLimit(128 * 1024);
        const std::optional<QUrl> picked =
            store->importMediaFile(QUrl::fromLocalFile(source(sandbox, "scan.png", QByteArray(1024, 's'))), "scan", true);
        QVERIFY2(picked, qPrintable(store->mediaImportRefusal()));
        setClientPhoto(*store, 1, picked);
        QVERIFY(!store->save());
        QCOMPARE(StoreSandbox::readSession(sandbox.databasePath())->embeddedMedia->keys(),
                 QStringList({"named.png", "scan.png"}));
        QCOMPARE(StoreSandbox::readBytes(folder + "/holiday-video.mp4"), film);
    }

    // A link at the place of a folder of the session's media (its "Media",
    // its own folder, "Sessions"), to the user's pictures say: reading the
    // session, at start or opened, writes, replaces and deletes nothing there.
    // The link is set aside as it is, a folder of the application made at its
    // place, and the media go there. A data folder that is itself a link (the
    // user's data moved to another disk) is used as it is.
    void nothingGoesThroughALinkOutOfTheDataFolder_data()
    {
        QTest::addColumn<QString>("link"); // the folder that is a link: under the data folder
        QTest::addColumn<bool>("opened");
        for (const bool opened : {false, true}) {
            const char *how = opened ? ", opened" : ", read at start";
            QTest::newRow(qPrintable(QStringLiteral("media folder%1").arg(how))) << "Sessions/ID/Media" << opened;
            QTest::newRow(qPrintable(QStringLiteral("session folder%1").arg(how))) << "Sessions/ID" << opened;
            QTest::newRow(qPrintable(QStringLiteral("sessions folder%1").arg(how))) << "Sessions" << opened;
            QTest::newRow(qPrintable(QStringLiteral("data folder%1").arg(how))) << "" << opened;
        }
    }
    void nothingGoesThroughALinkOutOfTheDataFolder()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        StoreSandbox sandbox;
        const QUuid id = StoreSandbox::uuid(900);
        const QString idName = id.toString(QUuid::WithoutBraces).toUpper();
        link.replace("ID", idName);
        // The user's own folders, as the link finds them: the pictures at
        // "<ID>/Media" under "outside/Sessions".
        const QString outside = sandbox.userPath("outside/Sessions/x").chopped(2);
        const QString pictures = outside + "/" + idName + "/Media";
        const QMap<QString, QByteArray> mine{
            {"photo.jpg", "MINE"}, {"orphan.png", "MY ORPHAN"}, {"holiday.jpg", "HOLIDAY"}};
        for (auto it = mine.cbegin(); it != mine.cend(); ++it)
            StoreSandbox::writeBytes(pictures + "/" + it.key(), it.value());
        const auto userFiles = [&] {
            QMap<QString, QByteArray> files;
            for (const QString &name : filesUnder(pictures))
                files.insert(name, StoreSandbox::readBytes(pictures + "/" + name));
            return files;
        };
        QString disk;
        if (link.isEmpty()) {
            // The data folder on another disk: what lies there is the application's.
            disk = sandbox.userPath("disk/Velbra Zevi/x").chopped(2);
            QVERIFY(QDir().mkpath(sandbox.dataHome()));
            QVERIFY(QFile::link(disk, sandbox.appFolder()));
        } else {
            const QString at = sandbox.appFolder() + "/" + link;
            QVERIFY(QDir().mkpath(QFileInfo(at).absolutePath()));
            QVERIFY(QFile::link(outside + link.mid(QStringLiteral("Sessions").size()), at));
        }

        const QString path = sandbox.userPath("Atelier.cdb");
        AppDatabase db = StoreSandbox::session();
        db.clients.first().photoURL = QUrl::fromLocalFile("/home/someone/Media/photo.jpg");
        db.embeddedMedia = QMap<QString, QByteArray>{{"photo.jpg", "SESSION"}, {"orphan.png", "ORPHAN"}};
        StoreSandbox::writeSession(path, db);
        const StoreLogCapture log;
        std::unique_ptr<AppDataStore> store = readSessionAs(path, opened);
        QVERIFY(store);
        QTRY_VERIFY(!store->isWriting());
        // A deletion goes where the media are.
        store->deleteUnusedMediaFiles({QUrl::fromLocalFile(store->sessionMediaFolderURL().toLocalFile() + "/orphan.png")});
        QVERIFY(!store->save());

        QCOMPARE(userFiles(), mine);
        const QString folder = sandbox.mediaFolder(id);
        QCOMPARE(store->sessionMediaFolderURL().toLocalFile(), folder);
        QCOMPARE(QFileInfo(folder).canonicalFilePath(), link.isEmpty() ? disk + "/Sessions/" + idName + "/Media" : folder);
        QCOMPARE(filesUnder(folder), QStringList({"photo.jpg"}));
        QCOMPARE(StoreSandbox::readBytes(folder + "/photo.jpg"), QByteArray("SESSION"));
        QCOMPARE(store->clients().first().photoURL, QUrl::fromLocalFile(folder + "/photo.jpg"));
        QCOMPARE(StoreSandbox::readSession(sandbox.databasePath())->embeddedMedia->value("photo.jpg"),
                 QByteArray("SESSION"));
        if (link.isEmpty()) {
            QVERIFY(QFileInfo(sandbox.appFolder()).isSymLink());
            QVERIFY(log.entries().isEmpty());
            return;
        }
        // The link itself is kept beside, as it was.
        const QFileInfo at(sandbox.appFolder() + "/" + link);
        const QStringList aside = at.dir().entryList({at.fileName() + ".lien-*"}, QDir::AllEntries | QDir::System);
        QCOMPARE(aside.size(), 1);
        const QFileInfo kept(at.dir().filePath(aside.first()));
        QVERIFY(kept.isSymLink());
        QCOMPARE(kept.symLinkTarget(), QFileInfo(outside + link.mid(QStringLiteral("Sessions").size())).absoluteFilePath());
        QVERIFY(at.isDir() && !at.isSymLink());
        QCOMPARE(log.entries(),
                 QStringList{QStringLiteral("Lien mis de côté : « %1 » était un lien vers « %2 » : il est gardé sous le "
                                            "nom « %3 », ce vers quoi il mène n’a pas été touché, et un dossier de "
                                            "l’application prend sa place.")
                                 .arg(at.filePath(), kept.symLinkTarget(), kept.fileName())});
    }

    // The session's own files in the data folder: a link at the place of
    // "database.cdb", of the note beside it or of "Backups" is set aside as a
    // media folder's is, and what it leads to is never written.
    void aLinkAtASessionFilesPlaceIsSetAside_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("database.cdb") << "database.cdb";
        QTest::newRow("the note that database.cdb is newer") << "database.cdb.newer";
        QTest::newRow("Backups") << "Backups";
    }
    void aLinkAtASessionFilesPlaceIsSetAside()
    {
        QFETCH(QString, name);
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        const QString own = sandbox.writeOwnFile("mine.cdb", StoreSandbox::session());
        StoreDefaults::setChosenFilePath(QUrl::fromLocalFile(own));
        // The user's own file or folder, where the link leads.
        const bool folder = name == "Backups";
        const QString mine = sandbox.userPath("outside/mine");
        const QByteArray mineBytes = name == "database.cdb" ? StoreSandbox::readBytes(own) : QByteArray("MINE");
        StoreSandbox::writeBytes(folder ? mine + "/note.txt" : mine, mineBytes);
        const QString at = sandbox.appFolder() + "/" + name;
        QFile::remove(at);
        QVERIFY(QFile::link(mine, at));
        const auto untouched = [&] {
            if (!folder)
                return StoreSandbox::readBytes(mine) == mineBytes;
            return QDir(mine).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) == QStringList{"note.txt"}
                && StoreSandbox::readBytes(mine + "/note.txt") == mineBytes;
        };

        const StoreLogCapture log;
        AppDataStore store;
        QTRY_VERIFY(!store.isWriting());
        // Another program wrote "database.cdb": the save keeps it in "Backups" first.
        QVERIFY(!store.save());
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        store.editClients([](QList<ClientItem> &clients) { clients.first().lastName = QStringLiteral("Lien"); });
        QVERIFY(!store.save());

        QVERIFY(untouched());
        QVERIFY(!QFileInfo(at).isSymLink());
        const QFileInfoList kept =
            QDir(sandbox.appFolder()).entryInfoList({name + ".lien-*"}, QDir::AllEntries | QDir::System | QDir::Hidden);
        QCOMPARE(kept.size(), 1);
        QVERIFY(kept.first().isSymLink());
        QCOMPARE(kept.first().symLinkTarget(), QFileInfo(mine).absoluteFilePath());
        const std::optional<AppDatabase> saved = StoreSandbox::readSession(sandbox.databasePath());
        QVERIFY(saved && QFileInfo(sandbox.databasePath()).isFile());
        QCOMPARE(saved->clients.first().lastName, QStringLiteral("Lien"));
        QCOMPARE(StoreSandbox::readBytes(own), StoreSandbox::readBytes(sandbox.databasePath()));
        QVERIFY(!QDir(sandbox.appFolder() + "/Backups").entryList({"copie-database-*.cdb"}, QDir::Files).isEmpty());
        QCOMPARE(log.entries(),
                 QStringList{QStringLiteral("Lien mis de côté : « %1 » était un lien vers « %2 » : il est gardé sous le "
                                            "nom « %3 », ce vers quoi il mène n’a pas été touché, et %4 de "
                                            "l’application prend sa place.")
                                 .arg(at, kept.first().symLinkTarget(), kept.first().fileName(),
                                      folder ? "un dossier" : "un fichier")});
    }

    // A stop during a write of a media file (its copy from the session file,
    // a picture picked) leaves its staging file in the media folder; the next
    // start or opening of that session removes it, in any of its folders.
    // One of this run, or named otherwise, stays.
    void aStoppedWriteLeavesNothingInTheMediaFolder_data()
    {
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("carried"); // the file carries media
        QTest::newRow("read at start") << false << true;
        QTest::newRow("opened") << true << true;
        QTest::newRow("opened, carrying nothing") << true << false;
    }
    void aStoppedWriteLeavesNothingInTheMediaFolder()
    {
        QFETCH(bool, opened);
        QFETCH(bool, carried);
        StoreSandbox sandbox;
        const QString path = sandbox.userPath("Atelier.cdb");
        AppDatabase db = StoreSandbox::session();
        if (carried) {
            db.clients.first().photoURL = QUrl::fromLocalFile("/home/someone/Media/photo.jpg");
            db.embeddedMedia = QMap<QString, QByteArray>{{"photo.jpg", "PHOTO"}};
        }
        StoreSandbox::writeSession(path, db);
        const QString folder = sandbox.mediaFolder(*db.sessionID);
        const QDateTime earlier(QDate(2024, 3, 1), QTime(9, 0), Qt::UTC);
        const auto leave = [&](const QString &name, const QDateTime &when) {
            StoreSandbox::writeBytes(folder + "/" + name, "STAGED");
            QFile file(folder + "/" + name);
            QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime));
        };
        leave(".photo.jpg.velbra-save-Ab12Cd", earlier);
        leave("contrats/.devis final.pdf.velbra-save-x9Y8z7", earlier);
        leave(".cache/.vignette.png.velbra-save-QQ11rr", earlier);
        // A save of this run, and names that are not a save's.
        leave(".photo.jpg.velbra-save-Zz99yy", QDateTime::currentDateTimeUtc().addSecs(5));
        leave("photo.jpg.velbra-save-Ab12Cd", earlier);
        leave(".photo.jpg.velbra-save-Ab12", earlier);
        leave(".photo.jpg.velbra-save-Ab12Cd.old", earlier);
        QVERIFY(readSessionAs(path, opened));
        QStringList expected{".photo.jpg.velbra-save-Ab12", ".photo.jpg.velbra-save-Ab12Cd.old",
                             ".photo.jpg.velbra-save-Zz99yy", "photo.jpg.velbra-save-Ab12Cd"};
        if (carried)
            expected << "photo.jpg";
        expected.sort();
        QCOMPARE(filesUnder(folder), expected);
    }
};

QTEST_GUILESS_MAIN(TestStoreMedia)
#include "tst_store_media.moc"
