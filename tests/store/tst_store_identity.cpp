// Two files of one session are two sessions: which file keeps the session's
// identifier when it is read (the one the identifier was last written to, or
// one that moved), and what a second file becomes (a session of its own, its
// identifier written at its first save, its media copied into a folder of its
// own, the original's left whole, no link of the original's to the desktop's
// calendar).

#include "platform/app_settings.h"
#include "platform/settings_writes.h"
#include "store/app_data_store.h"
#include "store/session_identity.h"
#include "store/store_defaults.h"
#include "store_sandbox.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace {

std::optional<QUuid> identifierOnDisk(const QString &path)
{
    const std::optional<AppDatabase> db = StoreSandbox::readSession(path);
    return db ? db->sessionID : std::nullopt;
}

QByteArray bytesOf(const QString &path)
{
    return StoreSandbox::readBytes(path);
}

} // namespace

class TestStoreIdentity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { SettingsWrites::clearAll(); }
    void cleanup()
    {
        // The identifiers a test asked for land before the settings are emptied.
        StoreDefaults::waitForWrites();
        SettingsWrites::clearAll();
    }

    // « Enregistrer sous… », then the new file opened while the original is
    // still there: a session of its own, with its own media folder (what the
    // file carried, and what its records name in the original's folder,
    // copied, never moved), written into its file at the open's save; the
    // original keeps its identifier, its file and every media file.
    void aSecondFileOfASessionBecomesASessionOfItsOwn()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session(QStringLiteral("Martin"), 900);
        const QUuid original = *db.sessionID;
        const QString originalMedia = sandbox.mediaFolder(original);
        // One picture the file carries, one scan its records name that only the folder holds.
        db.clients.first().photoURL = QUrl::fromLocalFile(originalMedia + QStringLiteral("/portrait.png"));
        ClientItem second = StoreSandbox::client(905, QStringLiteral("Durand"));
        second.photoURL = QUrl::fromLocalFile(originalMedia + QStringLiteral("/dossiers/scan.png"));
        db.clients.append(second);
        db.embeddedMedia = QMap<QString, QByteArray>{{QStringLiteral("portrait.png"), QByteArray("PORTRAIT")}};
        db.preferences.calendarICloudCalendarID = QStringLiteral("cal-9");
        db.preferences.calendarLastSyncDate = QDateTime(QDate(2026, 6, 1), QTime(8, 0), QTimeZone::utc());
        const QString fileA = sandbox.userPath(QStringLiteral("Atelier.cdb"));
        StoreSandbox::writeSession(fileA, db);
        StoreSandbox::writeBytes(originalMedia + QStringLiteral("/dossiers/scan.png"), "SCAN");
        // A copy made before in the file manager: it carries the picture only.
        const QString fileC = sandbox.userPath(QStringLiteral("Atelier (copie).cdb"));
        QVERIFY(QFile::copy(fileA, fileC));

        AppDataStore store;
        QVERIFY(!StoreSandbox::openAndWait(store, fileA));
        QCOMPARE(store.sessionID(), original);
        QTRY_COMPARE(identifierOnDisk(fileA), std::optional<QUuid>(original));
        const QString fileB = sandbox.userPath(QStringLiteral("Copies/Atelier copie.cdb"));
        QVERIFY(!store.exportDatabase(QUrl::fromLocalFile(fileB)));
        // The stored format stays: the copy carries the session's identifier until it is opened.
        QCOMPARE(identifierOnDisk(fileB), std::optional<QUuid>(original));
        const QByteArray savedA = bytesOf(fileA);

        QVERIFY(!StoreSandbox::openAndWait(store, fileB));
        const QUuid copy = store.sessionID();
        QVERIFY(copy != original && !copy.isNull());
        const QString copyMedia = sandbox.mediaFolder(copy);
        QCOMPARE(store.sessionMediaFolderURL().toLocalFile(), copyMedia);
        QCOMPARE(store.clients().at(0).photoURL, std::optional<QUrl>(QUrl::fromLocalFile(copyMedia + QStringLiteral("/portrait.png"))));
        QCOMPARE(store.clients().at(1).photoURL,
                 std::optional<QUrl>(QUrl::fromLocalFile(copyMedia + QStringLiteral("/dossiers/scan.png"))));
        QCOMPARE(bytesOf(copyMedia + QStringLiteral("/portrait.png")), QByteArray("PORTRAIT"));
        QCOMPARE(bytesOf(copyMedia + QStringLiteral("/dossiers/scan.png")), QByteArray("SCAN"));
        // The link to the desktop's calendar was the original's.
        QVERIFY(!store.preferences().calendarICloudCalendarID);
        QVERIFY(!store.preferences().calendarLastSyncDate);
        // Written into its file by the open's save, media carried; the original untouched.
        QTRY_COMPARE(identifierOnDisk(fileB), std::optional<QUuid>(copy));
        const std::optional<AppDatabase> onDiskB = StoreSandbox::readSession(fileB);
        QVERIFY(onDiskB && onDiskB->embeddedMedia);
        QCOMPARE(onDiskB->embeddedMedia->keys(), (QStringList{QStringLiteral("dossiers/scan.png"), QStringLiteral("portrait.png")}));
        QCOMPARE(bytesOf(fileA), savedA);
        QCOMPARE(bytesOf(originalMedia + QStringLiteral("/portrait.png")), QByteArray("PORTRAIT"));
        QCOMPARE(bytesOf(originalMedia + QStringLiteral("/dossiers/scan.png")), QByteArray("SCAN"));

        // Each file is its own session from now on, both ways.
        QVERIFY(!StoreSandbox::openAndWait(store, fileA));
        QCOMPARE(store.sessionID(), original);
        QCOMPARE(store.preferences().calendarICloudCalendarID, std::optional<QString>(QStringLiteral("cal-9")));
        QCOMPARE(store.clients().at(1).photoURL,
                 std::optional<QUrl>(QUrl::fromLocalFile(originalMedia + QStringLiteral("/dossiers/scan.png"))));
        QVERIFY(!StoreSandbox::openAndWait(store, fileB));
        QCOMPARE(store.sessionID(), copy);
        QTRY_COMPARE(identifierOnDisk(fileA), std::optional<QUuid>(original));
        QCOMPARE(bytesOf(originalMedia + QStringLiteral("/dossiers/scan.png")), QByteArray("SCAN"));

        // The older copy: what it does not carry comes from the original's folder.
        QVERIFY(!StoreSandbox::openAndWait(store, fileC));
        const QUuid older = store.sessionID();
        QVERIFY(older != original && older != copy);
        const QString olderMedia = sandbox.mediaFolder(older);
        QCOMPARE(bytesOf(olderMedia + QStringLiteral("/portrait.png")), QByteArray("PORTRAIT"));
        QCOMPARE(bytesOf(olderMedia + QStringLiteral("/dossiers/scan.png")), QByteArray("SCAN"));
        QCOMPARE(store.clients().at(1).photoURL,
                 std::optional<QUrl>(QUrl::fromLocalFile(olderMedia + QStringLiteral("/dossiers/scan.png"))));
        QTRY_COMPARE(identifierOnDisk(fileC), std::optional<QUuid>(older));
        QCOMPARE(bytesOf(originalMedia + QStringLiteral("/dossiers/scan.png")), QByteArray("SCAN"));
        QCOMPARE(bytesOf(copyMedia + QStringLiteral("/dossiers/scan.png")), QByteArray("SCAN"));
    }

    // A link in the original's media folder is not copied into the copy's:
    // what it points at stays where it is.
    void aLinkInTheOriginalsMediaIsNotCopied()
    {
        StoreSandbox sandbox;
        AppDataStore store;
        AppDatabase db = StoreSandbox::session(QStringLiteral("Martin"), 900);
        const QString originalMedia = sandbox.mediaFolder(*db.sessionID);
        const QString outside = sandbox.userPath(QStringLiteral("Documents/privé.png"));
        StoreSandbox::writeBytes(outside, "PRIVE");
        QVERIFY(QDir().mkpath(originalMedia));
        QVERIFY(QFile::link(outside, originalMedia + QStringLiteral("/lien.png")));
        db.clients.first().photoURL = QUrl::fromLocalFile(originalMedia + QStringLiteral("/lien.png"));
        const QString fileA = sandbox.userPath(QStringLiteral("A.cdb"));
        const QString fileB = sandbox.userPath(QStringLiteral("B.cdb"));
        StoreSandbox::writeSession(fileA, db);
        QVERIFY(QFile::copy(fileA, fileB));
        QVERIFY(!StoreSandbox::openAndWait(store, fileA));
        QVERIFY(!StoreSandbox::openAndWait(store, fileB));
        QVERIFY(store.sessionID() != *db.sessionID);
        const QFileInfo copied(sandbox.mediaFolder(store.sessionID()) + QStringLiteral("/lien.png"));
        QVERIFY(!copied.exists() && !copied.isSymLink());
        QCOMPARE(store.clients().first().photoURL, db.clients.first().photoURL);
        QCOMPARE(bytesOf(outside), QByteArray("PRIVE"));
    }

    // How a file holding the session's identifier came to be → whether it
    // keeps it when it is opened. It keeps it unless another file of the
    // user's that still exists holds it, as far as this machine wrote it.
    void whichFileKeepsTheIdentifier_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("keeps");
        QTest::newRow("the same file again") << "same" << true;
        QTest::newRow("moved in the file manager") << "moved" << true;
        QTest::newRow("copied in the file manager") << "copied" << false;
        QTest::newRow("« Enregistrer sous… »") << "exported" << false;
        QTest::newRow("« Enregistrer sous… », the original deleted") << "exported, original deleted" << true;
        QTest::newRow("moved by the application, the old file opened") << "relocated" << false;
        QTest::newRow("the original's place taken by another session") << "replaced" << true;
        QTest::newRow("a session of the data folder only, exported") << "data folder" << true;
    }
    void whichFileKeepsTheIdentifier()
    {
        QFETCH(QString, way);
        QFETCH(bool, keeps);
        StoreSandbox sandbox;
        auto store = std::make_unique<AppDataStore>();
        // The application quits, and starts again on the user's own file.
        const auto restart = [&store] {
            store.reset();
            store = std::make_unique<AppDataStore>();
        };
        const QString fileA = sandbox.userPath(QStringLiteral("A.cdb"));
        StoreSandbox::writeSession(fileA, StoreSandbox::session(QStringLiteral("Martin"), 900));
        QUuid identifier = StoreSandbox::uuid(900);
        QString opened = sandbox.userPath(QStringLiteral("autre/B.cdb"));
        if (way == QLatin1String("data folder")) {
            // The first run's session, in "database.cdb" alone.
            identifier = store->sessionID();
            QVERIFY(store->defaultCDBFileURL().isEmpty());
            QVERIFY(!store->exportDatabase(QUrl::fromLocalFile(opened)));
        } else {
            QVERIFY(!StoreSandbox::openAndWait(*store, fileA));
            QTRY_COMPARE(identifierOnDisk(fileA), std::optional<QUuid>(identifier));
            if (way == QLatin1String("same")) {
                opened = fileA;
            } else if (way == QLatin1String("moved")) {
                store.reset();
                QVERIFY(QFile::rename(fileA, opened));
                restart();
            } else if (way == QLatin1String("copied")) {
                QVERIFY(QFile::copy(fileA, opened));
            } else if (way.startsWith(QLatin1String("exported"))) {
                QVERIFY(!store->exportDatabase(QUrl::fromLocalFile(opened)));
                if (way.endsWith(QLatin1String("deleted"))) {
                    store.reset();
                    QVERIFY(QFile::remove(fileA));
                    restart();
                }
            } else if (way == QLatin1String("relocated")) {
                // « Déplacer » : the session goes on in the new file; the old one stays behind.
                const QString moved = sandbox.userPath(QStringLiteral("ailleurs/A.cdb"));
                QVERIFY(!store->exportDatabase(QUrl::fromLocalFile(moved)));
                store->setDefaultCDBFile(QUrl::fromLocalFile(moved));
                QVERIFY(!store->save());
                opened = fileA;
            } else if (way == QLatin1String("replaced")) {
                QVERIFY(!store->exportDatabase(QUrl::fromLocalFile(opened)));
                const QString other = sandbox.userPath(QStringLiteral("Z.cdb"));
                StoreSandbox::writeSession(other, StoreSandbox::session(QStringLiteral("Zola"), 700));
                QVERIFY(!StoreSandbox::openAndWait(*store, other));
                // Saved at A's place, as when the user picks that file for it.
                store->setDefaultCDBFile(QUrl::fromLocalFile(fileA));
                QVERIFY(!store->save());
                QCOMPARE(identifierOnDisk(fileA), std::optional<QUuid>(StoreSandbox::uuid(700)));
            }
        }
        QVERIFY(!StoreSandbox::openAndWait(*store, opened));
        QCOMPARE(store->sessionID() == identifier, keeps);
        QVERIFY(!store->sessionID().isNull());
        QTRY_COMPARE(identifierOnDisk(opened), std::optional<QUuid>(store->sessionID()));
    }

    // The identifiers are written to the settings off the interface thread:
    // each open reads back what the opens before it gave (a copy keeps the
    // identifier of its own, the original its own), and once the store is
    // gone the settings hold them all.
    void identifiersReachTheSettingsInTheOrderGiven()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session("Today"));
        const QString fileA = sandbox.userPath(QStringLiteral("A.cdb"));
        const QString fileB = sandbox.userPath(QStringLiteral("B.cdb"));
        const QUuid original = StoreSandbox::uuid(910);
        StoreSandbox::writeSession(fileA, StoreSandbox::session(QStringLiteral("Alpha"), 910));
        StoreSandbox::writeSession(fileB, StoreSandbox::session(QStringLiteral("Alpha"), 910));
        QUuid copy;
        {
            AppDataStore store;
            QVERIFY(!StoreSandbox::openAndWait(store, fileA));
            QCOMPARE(store.sessionID(), original);
            QVERIFY(!StoreSandbox::openAndWait(store, fileB));
            copy = store.sessionID();
            QVERIFY(copy != original);
            for (int round = 0; round < 3; ++round) {
                QVERIFY(!StoreSandbox::openAndWait(store, fileA));
                QCOMPARE(store.sessionID(), original);
                QVERIFY(!StoreSandbox::openAndWait(store, fileB));
                QCOMPARE(store.sessionID(), copy);
            }
        }
        QCOMPARE(identifierOnDisk(fileB), std::optional<QUuid>(copy));
        const QJsonObject files =
            QJsonDocument::fromJson(QSettings(AppSettings::open()->fileName(), QSettings::IniFormat)
                                        .value(AppSettings::sessionIdentityFiles())
                                        .toByteArray())
                .object();
        QHash<QString, QUuid> holders;
        for (auto it = files.constBegin(); it != files.constEnd(); ++it)
            holders.insert(it.value().toObject().value(QStringLiteral("path")).toString(), QUuid(it.key()));
        QCOMPARE(holders.size(), 2);
        QCOMPARE(holders.value(QFileInfo(fileA).canonicalFilePath()), original);
        QCOMPARE(holders.value(QFileInfo(fileB).canonicalFilePath()), copy);
    }

    // A copy read again before its first save reached it (the file still
    // holds the original's identifier) goes on as the same session of its
    // own; once written, its identifier is the one it holds.
    void aCopyReadAgainBeforeItsFirstSaveStaysTheSameSession()
    {
        StoreSandbox sandbox;
        const QString fileA = sandbox.userPath(QStringLiteral("A.cdb"));
        const QString fileB = sandbox.userPath(QStringLiteral("B.cdb"));
        StoreSandbox::writeSession(fileA, StoreSandbox::session());
        StoreSandbox::writeSession(fileB, StoreSandbox::session());
        const QUuid original = StoreSandbox::uuid(900);
        QCOMPARE(SessionIdentity::identityFor(original, fileA).id, original);
        const SessionIdentity::Identity copy = SessionIdentity::identityFor(original, fileB);
        QVERIFY(copy.id != original);
        QCOMPARE(copy.copyOf, std::optional<QUuid>(original));
        const SessionIdentity::Identity again = SessionIdentity::identityFor(original, fileB);
        QCOMPARE(again.id, copy.id);
        QCOMPARE(again.copyOf, std::optional<QUuid>(original));
        // Written: the file holds its own identifier, read as such.
        SessionIdentity::recordSaved(copy.id, fileB);
        QCOMPARE(SessionIdentity::identityFor(copy.id, fileB).id, copy.id);
        QCOMPARE(SessionIdentity::identityFor(original, fileA).id, original);
        // The data folder's file is no file of the user's: it holds nothing here.
        QCOMPARE(SessionIdentity::identityFor(original, sandbox.databasePath()).id, original);
    }

    // A file of an older version holds no identifier. Every start before its
    // first save is the same session: its media are copied once, into one
    // folder, whole, and its records name them there.
    void startsBeforeTheFirstSaveShareOneMediaFolder()
    {
        StoreSandbox sandbox;
        const QString file = sandbox.writeOwnFile(QStringLiteral("Ancien.cdb"), olderSession(sandbox));
        QUuid first;
        for (int start = 0; start < 3; ++start) {
            AppDataStore store;
            QVERIFY(!store.sessionID().isNull());
            if (start == 0)
                first = store.sessionID();
            QCOMPARE(store.sessionID(), first);
            checkMediaResolve(store, sandbox.mediaFolder(first));
        }
        StoreDefaults::waitForWrites();
        // No save wrote an identifier: each start read the older file as it was.
        QCOMPARE(identifierOnDisk(file), std::optional<QUuid>());
        QCOMPARE(sessionFolders(sandbox), QStringList{first.toString(QUuid::WithoutBraces).toUpper()});
        QCOMPARE(bytesOf(sandbox.mediaFolder(first) + QStringLiteral("/portrait.png")), QByteArray("PORTRAIT"));
        QCOMPARE(bytesOf(sandbox.mediaFolder(first) + QStringLiteral("/devis-signe.pdf")), QByteArray("%PDF signé"));

        // Saved: the file holds that identifier, and the next start goes on with it.
        {
            AppDataStore store;
            QVERIFY(!store.save());
        }
        StoreDefaults::waitForWrites();
        QCOMPARE(identifierOnDisk(file), std::optional<QUuid>(first));
        AppDataStore store;
        QCOMPARE(store.sessionID(), first);
        checkMediaResolve(store, sandbox.mediaFolder(first));
        QCOMPARE(sessionFolders(sandbox).size(), 1);
    }

    // What earlier starts of an older file left (a folder each, the file's
    // media in it, no file holding its identifier) is removed at the next
    // start; a folder holding anything else, or of a known session, stays.
    void foldersLeftByEarlierStartsAreRemoved()
    {
        StoreSandbox sandbox;
        const QString file = sandbox.writeOwnFile(QStringLiteral("Ancien.cdb"), olderSession(sandbox));
        const auto leave = [&](const QMap<QString, QByteArray> &files) {
            const QUuid id = QUuid::createUuid();
            for (auto it = files.cbegin(); it != files.cend(); ++it)
                StoreSandbox::writeBytes(sandbox.mediaFolder(id) + QLatin1Char('/') + it.key(), it.value());
            return id.toString(QUuid::WithoutBraces).toUpper();
        };
        const QMap<QString, QByteArray> carried{{QStringLiteral("portrait.png"), QByteArray("PORTRAIT")},
                                                {QStringLiteral("devis-signe.pdf"), QByteArray("%PDF signé")}};
        const QString copyOne = leave(carried);
        const QString copyTwo = leave({{QStringLiteral("portrait.png"), QByteArray("PORTRAIT")}});
        // A picture the file does not carry, or other bytes under a carried name: kept.
        const QString withMore = leave({{QStringLiteral("portrait.png"), QByteArray("PORTRAIT")},
                                           {QStringLiteral("facture.pdf"), QByteArray("%PDF")}});
        const QString changed = leave({{QStringLiteral("portrait.png"), QByteArray("RETOUCHÉ")}});
        // The file's very media, but a file of the user's beside "Media": kept whole.
        const QString besideMedia = leave(carried);
        StoreSandbox::writeBytes(QFileInfo(sandbox.mediaFolder(QUuid::fromString(besideMedia))).absolutePath()
                                     + QStringLiteral("/à garder.txt"),
                                 "NOTES");
        // A session that a file of the user holds, with the same media: kept.
        const QUuid known = StoreSandbox::uuid(950);
        AppDatabase other = StoreSandbox::session(QStringLiteral("Durand"), 950);
        const QString otherFile = sandbox.userPath(QStringLiteral("Autre.cdb"));
        StoreSandbox::writeSession(otherFile, other);
        QCOMPARE(SessionIdentity::identityFor(known, otherFile).id, known);
        for (auto it = carried.cbegin(); it != carried.cend(); ++it)
            StoreSandbox::writeBytes(sandbox.mediaFolder(known) + QLatin1Char('/') + it.key(), it.value());
        // A folder this application did not name.
        StoreSandbox::writeBytes(sandbox.appFolder() + QStringLiteral("/Sessions/notes/Media/portrait.png"), "PORTRAIT");

        AppDataStore store;
        const QString current = store.sessionID().toString(QUuid::WithoutBraces).toUpper();
        checkMediaResolve(store, sandbox.mediaFolder(store.sessionID()));
        QStringList expected{current, withMore, changed, besideMedia, known.toString(QUuid::WithoutBraces).toUpper(),
                             QStringLiteral("notes")};
        expected.sort();
        QCOMPARE(sessionFolders(sandbox), expected);
        QVERIFY(!expected.contains(copyOne) && !expected.contains(copyTwo));
        QCOMPARE(bytesOf(sandbox.mediaFolder(known) + QStringLiteral("/portrait.png")), QByteArray("PORTRAIT"));
        const QString besideFolder = QFileInfo(sandbox.mediaFolder(QUuid::fromString(besideMedia))).absolutePath();
        QCOMPARE(bytesOf(besideFolder + QStringLiteral("/à garder.txt")), QByteArray("NOTES"));
        QCOMPARE(bytesOf(besideFolder + QStringLiteral("/Media/portrait.png")), QByteArray("PORTRAIT"));
        QCOMPARE(identifierOnDisk(file), std::optional<QUuid>());
    }

    // The settings cannot be written (a folder stands where their file goes):
    // the identifier an older file is read as never reaches them, and no file
    // of this machine is known to hold it. Its folder, which holds nothing but
    // the file's media, is the session's own all the same, at every start.
    void theFolderOfTheSessionReadStaysWhenTheSettingsCannotBeWritten()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), olderSession(sandbox));
        StoreDefaults::waitForWrites();
        const QString settings = AppSettings::open()->fileName();
        QFile::remove(settings);
        QVERIFY(QDir().mkpath(settings));
        const auto restore = qScopeGuard([&] {
            StoreDefaults::waitForWrites();
            QDir(settings).removeRecursively();
        });
        for (int start = 0; start < 2; ++start) {
            AppDataStore store;
            checkMediaResolve(store, sandbox.mediaFolder(store.sessionID()));
            StoreDefaults::waitForWrites();
            QVERIFY(!SessionIdentity::knownIdentifiers().contains(store.sessionID()));
            QVERIFY(QFileInfo::exists(sandbox.mediaFolder(store.sessionID()) + QStringLiteral("/portrait.png")));
        }
    }

    // The session left when an older file is opened keeps its folder, even
    // one holding only what the older file carries.
    void theFolderOfTheSessionLeftStays()
    {
        StoreSandbox sandbox;
        const QUuid current = StoreSandbox::uuid(950);
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session(QStringLiteral("Durand"), 950));
        StoreSandbox::writeBytes(sandbox.mediaFolder(current) + QStringLiteral("/portrait.png"), "PORTRAIT");
        AppDataStore store;
        QCOMPARE(store.sessionID(), current);
        const QString older = sandbox.userPath(QStringLiteral("Ancien.cdb"));
        StoreSandbox::writeSession(older, olderSession(sandbox));
        QVERIFY(!StoreSandbox::openAndWait(store, older));
        QVERIFY(store.sessionID() != current);
        checkMediaResolve(store, sandbox.mediaFolder(store.sessionID()));
        QCOMPARE(bytesOf(sandbox.mediaFolder(current) + QStringLiteral("/portrait.png")), QByteArray("PORTRAIT"));
    }

private:
    // A session as an older version wrote it: no identifier, a client's
    // photo and a signed quote carried in the file, named where they lay.
    static AppDatabase olderSession(const StoreSandbox &sandbox)
    {
        AppDatabase db = StoreSandbox::session(QStringLiteral("Martin"), 900);
        db.sessionID.reset();
        const QString before = sandbox.userPath(QStringLiteral("ailleurs/Media"));
        db.clients.first().photoURL = QUrl::fromLocalFile(before + QStringLiteral("/portrait.png"));
        CommercialDocumentItem quote;
        quote.id = StoreSandbox::uuid(910);
        quote.kind = CommercialDocumentKind::quote;
        quote.clientID = db.clients.first().id;
        quote.issueDate = QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC);
        quote.importedPDFURL = QUrl::fromLocalFile(before + QStringLiteral("/devis-signe.pdf"));
        db.documents = {quote};
        db.embeddedMedia = QMap<QString, QByteArray>{{QStringLiteral("portrait.png"), QByteArray("PORTRAIT")},
                                                     {QStringLiteral("devis-signe.pdf"), QByteArray("%PDF signé")}};
        return db;
    }

    // The photo and the quote are named in `folder`, where they are whole.
    static void checkMediaResolve(const AppDataStore &store, const QString &folder)
    {
        QCOMPARE(store.sessionMediaFolderURL().toLocalFile(), folder);
        QCOMPARE(store.clients().size(), 1);
        QCOMPARE(store.clients().first().photoURL,
                 std::optional<QUrl>(QUrl::fromLocalFile(folder + QStringLiteral("/portrait.png"))));
        QCOMPARE(store.documents().size(), 1);
        QCOMPARE(store.documents().first().importedPDFURL,
                 std::optional<QUrl>(QUrl::fromLocalFile(folder + QStringLiteral("/devis-signe.pdf"))));
        QCOMPARE(bytesOf(store.clients().first().photoURL->toLocalFile()), QByteArray("PORTRAIT"));
        QCOMPARE(bytesOf(store.documents().first().importedPDFURL->toLocalFile()), QByteArray("%PDF signé"));
    }

    static QStringList sessionFolders(const StoreSandbox &sandbox)
    {
        QStringList names = QDir(sandbox.appFolder() + QStringLiteral("/Sessions")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }
};

QTEST_GUILESS_MAIN(TestStoreIdentity)
#include "tst_store_identity.moc"
