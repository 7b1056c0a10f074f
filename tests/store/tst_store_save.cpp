// Saving at once and in the background, export, opening another file, and the
// protection of files that would otherwise be lost: an unreadable session file,
// the session "database.cdb" held before another one replaces it.

#include "store/app_data_store.h"

#include "store/session_files.h"
#include "store/store_defaults.h"
#include "store_sandbox.h"
#include "support/slow_saves.h"

#include <QSignalSpy>

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Gives an empty string both when the file cannot be read as a session and when the session has no
// client. A comparison with an expected name therefore fails in either case instead of
// dereferencing nothing, and it can serve as a polled condition while a file is still being
// replaced.
QString savedClientName(const QString &path)
{
    const std::optional<AppDatabase> db = StoreSandbox::readSession(path);
    if (!db || db->clients.isEmpty())
        return QString();
    return db->clients.first().lastName;
}

// Changes the state in memory and writes nothing, so a test can tell what a later save, open or
// store shutdown put on disk. The list must hold at least one client, since first() has no answer
// for an empty one. Each test that calls this starts from a session with a client.
void renameClient(AppDataStore &store, const QString &name)
{
    store.editClients([&](QList<ClientItem> &clients) { clients.first().lastName = name; });
}

// Gives bare names, sorted, of plain files; a folder bearing a matching name is left out. A folder
// that does not exist gives an empty list, so a test expecting no copies passes whether "Backups"
// is empty or was not made. Callers must put the folder back in front of a name before reading it.
QStringList filesIn(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

// Files of the user's home, copied into the media folder as a pick does, and
// each given to a client as its photo.
void pickMedia(AppDataStore &store, const StoreSandbox &sandbox, const QList<std::pair<QString, int>> &files)
{
    // One counter drives both the content and the client identifier. Four picks give files filled
    // with a, b, c and d, and clients 700 to 703. The count starts at 0 again at each call, so a
    // second call on the same store would reuse those identifiers.
    int n = 0;
    for (const auto &[fileName, size] : files) {
        // A name of its own: a lambda below needs it, and clang 14 cannot capture a structured binding.
        const QString name = fileName;
        const QString path = sandbox.userPath("picked/" + name);
        StoreSandbox::writeBytes(path, QByteArray(size, char('a' + n % 26)));
        const std::optional<QUrl> copy = store.importMediaFile(QUrl::fromLocalFile(path), "client_photo", true);
        // On failure this leaves the helper alone and not the test that called it. A caller whose
        // next steps need the media has to look at QTest::currentTestFailed() after the call, or
        // it goes on with fewer files than it asked for.
        QVERIFY(copy);
        store.editClients([&](QList<ClientItem> &clients) {
            ClientItem client = StoreSandbox::client(700 + n, name);
            client.photoURL = *copy;
            clients.append(client);
        });
        ++n;
    }
}

// What a save leaves beside a file it was about to replace.
QStringList stagingFilesIn(const QString &folder)
{
    // QDir leaves out names beginning with a dot unless Hidden is asked for, so the flag makes the
    // search cover staging files with such names too. Tests compare the result with an empty list
    // after a refused save: a leftover then shows by its name in the failure text.
    return QDir(folder).entryList({"*.velbra-save-*"}, QDir::Files | QDir::Hidden);
}

} // namespace

// Every test builds its sandbox before its store. The constructor reads the files and settings it
// finds, so they have to be in place first. Locals are destroyed in reverse order, so the store,
// whose destructor may still write saves that are due, goes while the sandbox folders exist.
class TestStoreSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveWritesEveryFile_data()
    {
        // Each row pairs a place for the user's file with a state of the mirror and the text
        // save() should return. An empty pattern means that no error may come back, which is also
        // expected of a mirror switched on without a folder.
        QTest::addColumn<QString>("chosen"); // none, separate, database, gone
        QTest::addColumn<QString>("mirror"); // off, noFolder, folder, blocked
        QTest::addColumn<QString>("error");  // pattern of the returned text; empty: none
        QTest::newRow("data folder only") << "none" << "off" << "";
        QTest::newRow("user's own file too") << "separate" << "off" << "";
        QTest::newRow("user's file is the data file") << "database" << "off" << "";
        QTest::newRow("user's folder gone") << "gone" << "off" << "pas dans votre fichier de session.*n’existe pas";
        QTest::newRow("mirror on without folder") << "none" << "noFolder" << "";
        QTest::newRow("mirror") << "separate" << "folder" << "";
        // The pattern is anchored at both ends, so the returned text must be the mirror's failure
        // and nothing else: it may not also claim that the session file or the user's file was
        // missed.
        QTest::newRow("mirror cannot be written") << "separate" << "blocked"
                                                  << "^Impossible de créer le dossier « .*/file/mirror » : « .*/file » n’est "
                                                     "pas un dossier\\.$";
    }
    void saveWritesEveryFile()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, mirror);
        QFETCH(QString, error);
        StoreSandbox sandbox;
        // The session file is written before the store is made because the constructor is what
        // loads it. In the other order the store would start with no client, and the rename
        // further down would have nothing to act on.
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        AppDataStore store;
        QString chosenPath;
        if (chosen == "separate")
            chosenPath = sandbox.userPath("Mon activité.cdb");
        else if (chosen == "database")
            chosenPath = sandbox.databasePath();
        else if (chosen == "gone")
            chosenPath = sandbox.root() + "/removed/usb.cdb";
        // No file exists yet at "Mon activité.cdb" when it is chosen, so the row with a separate
        // file also shows that a save creates it. In the "gone" row even the parent folder is
        // absent, which is what makes the write fail.
        if (!chosenPath.isEmpty())
            store.setDefaultCDBFile(QUrl::fromLocalFile(chosenPath));
        QString mirrorFolder;
        if (mirror != "off") {
            // The mirror is on but has no folder; the rows that need one fill it in below. Left
            // so, the "noFolder" row must save without an error, since there is nowhere to mirror
            // to.
            StoragePreferences storage{std::nullopt, true};
            // Neither "mirror" nor "deep" exists at this point, so the save has to create both
            // levels before it can write "database_backup.cdb" there.
            if (mirror == "folder")
                mirrorFolder = sandbox.root() + "/mirror/deep";
            if (mirror == "blocked") {
                // A plain file stands where the mirror's parent folder should be. Creating a
                // folder under it fails whatever rights the process has, unlike a folder closed by
                // permissions, which an administrator account would get through.
                StoreSandbox::writeBytes(sandbox.root() + "/file", "x");
                mirrorFolder = sandbox.root() + "/file/mirror";
            }
            if (!mirrorFolder.isEmpty())
                storage.backupFolderURL = QUrl::fromLocalFile(mirrorFolder);
            store.setStoragePreferences(storage);
        }
        renameClient(store, "Saved");
        // The expected message has to be announced before the save that prints it. Qt Test also
        // fails the test when an announced message does not come, so this line checks that the
        // failure is logged as well as returned.
        if (chosen == "gone")
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde fichier choisi : .*usb\\.cdb"));

        const std::optional<QString> result = store.save();
        if (error.isEmpty())
            QVERIFY2(!result, qPrintable(result.value_or(QString())));
        else
            QVERIFY2(result && QRegularExpression(error).match(*result).hasMatch(), qPrintable(result.value_or("-")));

        // Read in every row, including those where save() returned an error: a user's file or a
        // mirror that cannot be written must not stop the session file from taking the new state.
        // The copies are then compared with these bytes, not merely parsed.
        const QByteArray saved = StoreSandbox::readBytes(sandbox.databasePath());
        QCOMPARE(savedClientName(sandbox.databasePath()), QStringLiteral("Saved"));
        if (chosen == "separate")
            QCOMPARE(StoreSandbox::readBytes(chosenPath), saved);
        if (mirror == "folder")
            QCOMPARE(StoreSandbox::readBytes(mirrorFolder + "/database_backup.cdb"), saved);
        // A save must not build the user's absent folder. If "removed" were created, a file
        // written there would pass for the one on the unplugged disk. This holds in every row, as
        // none of them makes that folder.
        QVERIFY(!QFileInfo::exists(sandbox.root() + "/removed"));
    }

    void savedFileLeavesOutWhatIsAbsent()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        AppDataStore store;
        QVERIFY(!store.save());
        const QJsonObject root = QJsonDocument::fromJson(StoreSandbox::readBytes(sandbox.databasePath())).object();
        // Optional values that are not set are left out of the file altogether, not written as
        // null or as empty text. Lists and settings groups that are merely empty stay present, as
        // the checks on "embeddedMedia" and "externalTools" below show.
        QVERIFY(!root.contains("sessionName"));
        QVERIFY(!root.contains("securityQuestions"));
        QVERIFY(!root.contains("sessionProfilePhotoData"));
        QVERIFY(root.value("embeddedMedia").isObject() && root.value("embeddedMedia").toObject().isEmpty());
        QVERIFY(root.value("externalTools").isArray() && root.value("urssafSettings").isObject());
        // QUuid gives its text in lower case and between braces by default, while the file holds
        // it in upper case without them. The sandbox's session has the identifier built from 900,
        // so the expected text is derived from that.
        QCOMPARE(root.value("sessionID").toString(), StoreSandbox::uuid(900).toString(QUuid::WithoutBraces).toUpper());

        store.setSessionName("Atelier");
        // The answer is passed as its digest, not as "Lyon" itself. Once the name and the question
        // are set, both must come back from the file, the counterpart of their absence in the
        // first save.
        store.setSecurityQuestions({SecurityQuestion{StoreSandbox::uuid(5), "Ville ?", AppDataStore::answerDigest("Lyon")}});
        QVERIFY(!store.save());
        const std::optional<AppDatabase> again = StoreSandbox::readSession(sandbox.databasePath());
        QCOMPARE(again->sessionName, QStringLiteral("Atelier"));
        QCOMPARE(again->securityQuestions->size(), 1);
    }

    void backgroundSaveReportsOnceLater_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("failed");
        QTest::newRow("data folder only") << "none" << false;
        QTest::newRow("user's own file") << "separate" << false;
        QTest::newRow("user's folder gone") << "gone" << true;
    }
    void backgroundSaveReportsOnceLater()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, failed);
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        AppDataStore store;
        // The "none" row gets the path in the absent folder as well, but it is not handed to the
        // store there. Only "separate" and "gone" set a file, and only "gone" sets one that cannot
        // be written.
        const QString chosenPath =
            chosen == "separate" ? sandbox.userPath("mine.cdb") : sandbox.root() + "/removed/usb.cdb";
        if (chosen != "none")
            store.setDefaultCDBFile(QUrl::fromLocalFile(chosenPath));
        // The mirror is on in every row so that its absence afterwards means something: a
        // background save leaves "database_backup.cdb" unwritten, whereas an immediate save writes
        // it.
        store.setStoragePreferences({QUrl::fromLocalFile(sandbox.root() + "/mirror"), true});
        renameClient(store, "Background");
        if (failed)
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde fichier choisi"));

        int calls = 0;
        std::optional<QString> error;
        store.saveInBackground([&](const std::optional<QString> &result) {
            ++calls;
            error = result;
        });
        // The callback must not run inside saveInBackground(): a caller may still be setting up
        // what the callback uses. The answer arrives once the event loop turns, which the polling
        // comparison on the next line lets it do.
        QCOMPARE(calls, 0);
        QTRY_COMPARE(calls, 1);
        QCOMPARE(bool(error), failed);
        QCOMPARE(savedClientName(sandbox.databasePath()), QStringLiteral("Background"));
        if (chosen == "separate")
            QCOMPARE(savedClientName(chosenPath), QStringLiteral("Background"));
        QVERIFY(!QFileInfo::exists(sandbox.root() + "/mirror/database_backup.cdb"));
        // Gives the event loop another 20 ms, so that a second answer to the same save would be
        // counted. Without this wait the count would be read right after the first call and a
        // repeat could go unnoticed.
        QTest::qWait(20);
        QCOMPARE(calls, 1);
    }

    // What a background save tells: whether "database.cdb" holds the state
    // when a file was not written, so that a change the user's own file
    // missed is kept, and one that no file holds is not.
    void theOutcomeSaysWhatWasKept_data()
    {
        // The two results are independent. A failed user's file gives told and kept both true,
        // because "database.cdb" has the change; a failed session file gives told true and kept
        // false; a full success gives told false and kept true.
        QTest::addColumn<QString>("failure"); // none, chosen, database
        QTest::addColumn<bool>("told");
        QTest::addColumn<bool>("kept");
        QTest::newRow("every file written") << "none" << false << true;
        QTest::newRow("only the user's file failed") << "chosen" << true << true;
        QTest::newRow("the session file failed") << "database" << true << false;
    }
    void theOutcomeSaysWhatWasKept()
    {
        QFETCH(QString, failure);
        QFETCH(bool, told);
        QFETCH(bool, kept);
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        AppDataStore store;
        const QString chosen = sandbox.userPath("mine.cdb");
        store.setDefaultCDBFile(QUrl::fromLocalFile(chosen));
        if (failure == "chosen") {
            // Blocking puts a folder where the file should be, which the error text checked
            // further down says in so many words. Here it stands at the user's file, so the
            // session file can still be written.
            QVERIFY(SlowSaves::blockSaves(chosen));
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde fichier choisi"));
        } else if (failure == "database") {
            QVERIFY(SlowSaves::blockSaves(sandbox.databasePath()));
        }
        renameClient(store, "Outcome");
        // The optional is both the answer and the sign that it came: it stays empty until the
        // callback runs, and the polling check below waits for that. The callback writes to it by
        // reference, so it must live until the answer.
        std::optional<AppDataStore::SaveOutcome> outcome;
        store.saveInBackgroundWithOutcome([&](const AppDataStore::SaveOutcome &result) { outcome = result; });
        QTRY_VERIFY(outcome);
        QCOMPARE(bool(outcome->error), told);
        QCOMPARE(outcome->keptInDataFolder, kept);
        if (failure == "chosen") {
            QVERIFY(outcome->error->startsWith("La session est enregistrée dans le dossier de l’application, mais pas "
                                               "dans votre fichier de session."));
            QVERIFY(outcome->error->contains("mine.cdb » : un dossier porte ce nom."));
        }
        // The claim is checked against the disk: when the outcome says the change is kept,
        // "database.cdb" must really hold the new name. When it says otherwise, nothing is
        // asserted here about the content of that path, where a folder stands.
        if (kept)
            QCOMPARE(savedClientName(sandbox.databasePath()), QStringLiteral("Outcome"));
    }

    // A save that wrote "database.cdb" but not the user's own file (told as
    // « Enregistrement incomplet »): the next start reads the newer copy, the
    // user's file is written again at the next save that can, and a file
    // written at its place since by something else wins, "database.cdb"
    // kept in "Backups" before it is replaced.
    void theNextStartReadsTheCopyThatKeptTheChange_data()
    {
        // The first column is how the user's file becomes unwritable during the save, the second
        // what happens to it before the next start, and the third the client name that start must
        // read. "Kept" is the change that reached "database.cdb" alone, "Elsewhere" the one of
        // another program.
        QTest::addColumn<QString>("failure"); // folder, unplugged
        QTest::addColumn<QString>("then");    // folderStays, putBack, gone, pluggedBack, newer
        QTest::addColumn<QString>("read");    // the client's name the next start reads
        QTest::newRow("a folder in its place, still there") << "folder" << "folderStays" << "Kept";
        QTest::newRow("a folder in its place, the file put back") << "folder" << "putBack" << "Kept";
        QTest::newRow("a folder in its place, then nothing") << "folder" << "gone" << "Kept";
        QTest::newRow("its disk taken out, then back") << "unplugged" << "pluggedBack" << "Kept";
        QTest::newRow("written since by another program") << "unplugged" << "newer" << "Elsewhere";
    }
    void theNextStartReadsTheCopyThatKeptTheChange()
    {
        QFETCH(QString, failure);
        QFETCH(QString, then);
        QFETCH(QString, read);
        StoreSandbox sandbox;
        const QString chosen = sandbox.writeOwnFile("Atelier.cdb", StoreSandbox::session("Before"));
        const QString aside = sandbox.userPath("aside/Atelier.cdb");
        // The folder holding the user's file plays the part of a removable disk: renaming it takes
        // file and folder away together, and renaming it back returns the file with its bytes and
        // time unchanged.
        const QString disk = QFileInfo(chosen).absolutePath();
        const QUrl chosenURL = QUrl::fromLocalFile(chosen);
        {
            // This store lives in a block of its own, so it is destroyed before the files are
            // altered. Its first save succeeds and leaves both files holding "Before"; only the
            // second one, after the user's file is made unwritable, lets them differ.
            AppDataStore store;
            QCOMPARE(store.clients().first().lastName, QStringLiteral("Before"));
            QVERIFY(!store.save());
            if (failure == "folder") {
                // The file itself goes aside as it is, as a file manager moves it.
                QVERIFY(QFile::rename(chosen, aside));
                // The folder put in the file's place holds another folder, so it is not empty and
                // cannot be cleared by a plain removal of an empty directory. The save has to
                // report it instead of making room for its file.
                QVERIFY(QDir().mkpath(chosen + "/blocked"));
            }
            // The folder of the file goes with its disk.
            if (failure == "unplugged")
                QVERIFY(QDir().rename(disk, disk + "-unplugged"));
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde fichier choisi"));
            renameClient(store, "Kept");
            std::optional<AppDataStore::SaveOutcome> outcome;
            store.saveInBackgroundWithOutcome([&](const AppDataStore::SaveOutcome &result) { outcome = result; });
            QTRY_VERIFY(outcome);
            QVERIFY(outcome->error && outcome->keptInDataFolder);
            QCOMPARE(savedClientName(sandbox.databasePath()), QStringLiteral("Kept"));
        }
        // In both cases the folder is taken away, but in the "gone" row the user's file stays in
        // "aside" and nothing takes its place. It is brought back later in the test, after a start
        // and a failed save without it.
        if (then == "putBack" || then == "gone")
            QVERIFY(QDir(chosen).removeRecursively());
        if (then == "putBack")
            QVERIFY(QFile::rename(aside, chosen));
        if (failure == "unplugged")
            QVERIFY(QDir().rename(disk + "-unplugged", disk));
        // The file is rewritten by something other than the store, then dated five seconds after
        // "database.cdb". The two writes could otherwise fall so close together that the order of
        // their times would depend on the file system's precision.
        if (then == "newer") {
            StoreSandbox::writeSession(chosen, StoreSandbox::session("Elsewhere"));
            QFile written(chosen);
            QVERIFY(written.open(QIODevice::ReadWrite));
            QVERIFY(written.setFileTime(QFileInfo(sandbox.databasePath()).lastModified().addSecs(5),
                                        QFileDevice::FileModificationTime));
        }
        // Confirms the starting point for these rows: the user's file is readable again but still
        // holds the old name. If it already held "Kept", the next start would read that name
        // whichever file it chose.
        if (then == "putBack" || then == "pluggedBack")
            QCOMPARE(savedClientName(chosen), QStringLiteral("Before"));

        // Started again, as the application starts.
        auto store = std::make_unique<AppDataStore>();
        QCOMPARE(store->clients().first().lastName, read);
        QCOMPARE(store->defaultCDBFileURL(), chosenURL);
        const QStringList kept = filesIn(sandbox.backupFolder(), "copie-database-*.cdb");
        // The other program's file wins here, so the change that only "database.cdb" held would
        // vanish at the next save. It must therefore already be in "Backups", as exactly one copy
        // bearing the name "Kept". The rest of the test follows the opposite choice, hence the
        // early return.
        if (read == "Elsewhere") {
            // Nothing only "database.cdb" held is lost.
            QCOMPARE(kept.size(), 1);
            QCOMPARE(savedClientName(sandbox.backupFolder() + "/" + kept.first()), QStringLiteral("Kept"));
            QVERIFY(store->holdsSessionOf(chosenURL));
            return;
        }
        // Where the start read "database.cdb", no copy is made: the user's file is an older state
        // of the same session, known to the store, and its content is already part of what was
        // read.
        QVERIFY(kept.isEmpty());
        // Choosing the user's file enters the session read, not its older
        // copy, also when no file is at its place.
        QVERIFY(store->holdsSessionOf(chosenURL));

        if (then == "folderStays" || then == "gone") {
            // Still no file to write: told again, none made anew at its
            // place, and the next start still reads the copy.
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde fichier choisi"));
            // Here save() is expected to return an error: the user's file still cannot be written.
            // Trying must neither create a plain file at that path nor forget that "database.cdb"
            // is the newer one, which the store made next confirms.
            QVERIFY(store->save());
            QVERIFY(!QFileInfo(chosen).isFile());
            store = std::make_unique<AppDataStore>();
            QCOMPARE(store->clients().first().lastName, QStringLiteral("Kept"));
            // Then the file back at its place as it was.
            QVERIFY(QDir(chosen).removeRecursively());
            // The old file returns after a further failed save and another start. Its presence
            // alone must not make it win: it still holds "Before", so the start that follows has
            // to read "Kept" from "database.cdb".
            QVERIFY(QFile::rename(aside, chosen));
            store = std::make_unique<AppDataStore>();
            QCOMPARE(store->clients().first().lastName, QStringLiteral("Kept"));
        }
        // The next save that can writes the user's file again; from then on it is read.
        QVERIFY(!store->save());
        QCOMPARE(savedClientName(chosen), QStringLiteral("Kept"));
        // The note beside "database.cdb" says that it is newer than the user's file. Once a save
        // has written both, the note must go; if it stayed, later starts would go on preferring
        // the data folder's copy.
        QVERIFY(!QFileInfo::exists(sandbox.databasePath() + ".newer"));
        QVERIFY(filesIn(sandbox.backupFolder(), "copie-database-*.cdb").isEmpty());
        // The store is destroyed first, so nothing of it can write after the next line.
        // "database.cdb" is then given another session and is the more recent file by date, yet
        // the last start must read the user's file: without the note, a later time alone does not
        // make the data folder's copy win.
        store.reset();
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session("Older copy"));
        AppDataStore last;
        QCOMPARE(last.clients().first().lastName, QStringLiteral("Kept"));
    }

    void savesReachTheDiskInOrder()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        const QString chosen = sandbox.userPath("mine.cdb");
        AppDataStore store;
        store.setDefaultCDBFile(QUrl::fromLocalFile(chosen));
        // Large enough that writes take a while.
        store.editServices([](QList<ServiceItem> &services) {
            // 3000 services with a name of 200 letters make more than 600,000 characters to encode
            // and write for each file. The writes then last long enough for the following saves to
            // be asked for while an earlier one is still running.
            for (int i = 0; i < 3000; ++i)
                services.append(ServiceItem{StoreSandbox::uuid(10000 + i), QString(200, QLatin1Char('s')), "x"});
        });
        QList<int> order;
        for (int i = 0; i < 12; ++i) {
            renameClient(store, QStringLiteral("Background %1").arg(i));
            // The number is captured by value because the callback runs after the loop has moved
            // on; by reference, it would refer to a variable that no longer exists. The list is
            // captured by reference and outlives the wait further down. A failed check leaves the
            // callback before the append, so the wait for 12 answers would then fail too.
            store.saveInBackground([&order, i](const std::optional<QString> &error) {
                QVERIFY(!error);
                order.append(i);
            });
        }
        renameClient(store, "Immediate");
        // The immediate save returns with its state on disk while answers to the twelve background
        // saves may still be due. It has to come after any write in progress and make the waiting
        // ones pointless; otherwise an older state could land on top of it.
        QVERIFY(!store.save());
        // The immediate save is the newest: on disk as soon as it returns, and it stays.
        QCOMPARE(savedClientName(sandbox.databasePath()), QStringLiteral("Immediate"));
        QTRY_COMPARE(order.size(), 12);
        // Checked again after all twelve answers, because this is when a late background write
        // would show: the file would have gone back from "Immediate" to one of the "Background"
        // names.
        QCOMPARE(savedClientName(sandbox.databasePath()), QStringLiteral("Immediate"));
        QCOMPARE(savedClientName(chosen), QStringLiteral("Immediate"));
        for (int i = 0; i < 12; ++i)
            QCOMPARE(order[i], i);

        renameClient(store, "Last");
        // Five saves are asked for with no change between them. However many writes they are
        // grouped into, each callback has to be answered, so the count must reach five.
        int done = 0;
        for (int i = 0; i < 5; ++i)
            store.saveInBackground([&](const std::optional<QString> &) { ++done; });
        QTRY_COMPARE(done, 5);
        QCOMPARE(savedClientName(sandbox.databasePath()), QStringLiteral("Last"));
    }

    // Saves asked for while a write is on its way wait for it, then go as
    // one write of the state as it is then: never older than at their call,
    // each told once, in the order asked; the store keeps every change.
    void savesAskedDuringAWriteGoAsOneOfTheNewestState()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        AppDataStore store;
        // The added clients make the first write slow. The second and third saves must be asked
        // for while it runs; with a small session it could end in between, and the grouping would
        // not be exercised.
        SlowSaves::addHeavyClients(&store);
        QStringList told;
        for (const QString &name : {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")}) {
            renameClient(store, name);
            store.saveInBackground([&told, name](const std::optional<QString> &error) {
                QVERIFY(!error);
                told.append(name);
            });
        }
        // Before the first write is done: in the write that answers the others.
        renameClient(store, "Newest");
        // This change comes after the last save was asked for and is not followed by a save of its
        // own. It must still be in the file, because the waiting saves take the state at the
        // moment their write starts and not at their call. The session had no service, so one is
        // expected.
        store.editServices([](QList<ServiceItem> &services) { services.append(ServiceItem{StoreSandbox::uuid(77), "s", "x"}); });
        // Proves that the scenario took place: the writer was still busy when the last changes
        // were made. Without this check, a fast disk could let the test pass without any save
        // having waited.
        QVERIFY(store.isWriting());
        QTRY_COMPARE_WITH_TIMEOUT(told.size(), 3, 20000);
        QCOMPARE(told, QStringList({"First", "Second", "Third"}));
        QVERIFY(!store.isWriting());
        const std::optional<AppDatabase> saved = StoreSandbox::readSession(sandbox.databasePath());
        QVERIFY(saved);
        QCOMPARE(saved->clients.first().lastName, QStringLiteral("Newest"));
        QCOMPARE(saved->clients.size(), store.clients().size());
        QCOMPARE(saved->services.size(), 1);
        QCOMPARE(store.clients().first().lastName, QStringLiteral("Newest"));
        QTest::qWait(20);
        QCOMPARE(told.size(), 3);
    }

    // A background save hands its file to the disk a few megabytes at a
    // time, and copies it so to the user's file: the process never holds the
    // file whole (for a session of 100,000 invoices, a quarter of a gigabyte
    // more for each save).
    void aBackgroundSaveNeverHoldsTheWholeFile()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        const QString own = sandbox.writeOwnFile("mine.cdb", StoreSandbox::session());
        StoreDefaults::setChosenFilePath(QUrl::fromLocalFile(own));
        AppDataStore store;
        // Twenty megabytes written, one held: the same notes shared by every client.
        SlowSaves::addHeavyClients(&store);
        // The error starts as the text "not answered" because an empty optional already means
        // success. The wait ends when the value is empty or differs from that text, so that a
        // success, a failure and no answer at all remain three distinct cases.
        const auto save = [&] {
            std::optional<QString> error = QStringLiteral("not answered");
            store.saveInBackground([&](const std::optional<QString> &result) { error = result; });
            QTRY_VERIFY_WITH_TIMEOUT(!error || *error != QStringLiteral("not answered"), 20000);
            QVERIFY2(!error, qPrintable(error.value_or(QString())));
        };
        // A first save runs before anything is measured. Memory the process takes once, for
        // buffers or the writer's start, is then part of the starting figure and not counted as
        // growth of the save under test.
        save();
        // Picks one field out of the process status. For a line such as "VmRSS:   51200 kB", what
        // follows the field name is trimmed to "51200 kB" and its first word gives 51200, in
        // kibibytes. The result is -1 when the file cannot be opened or the field is not there.
        const auto kibibytes = [](const char *field) {
            QFile status(QStringLiteral("/proc/self/status"));
            if (!status.open(QIODevice::ReadOnly))
                return qint64(-1);
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith(field))
                    return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
            }
            return qint64(-1);
        };
        // The peak is counted again from here on.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        // Writing "5" to this file makes Linux bring the peak resident size down to the current
        // one. Without that, VmHWM would still carry the highest point of the earlier steps, and
        // the growth computed from it would say nothing about this save. Where the write is
        // refused, the test is skipped.
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            QSKIP("the system does not let the process count its peak again");
        clear.close();
        const qint64 before = kibibytes("VmRSS:");
        renameClient(store, "Martin");
        save();
        // The peak reached during the save, less the resident size just before it. A reading after
        // the save would miss memory taken and given back in the meantime; the peak keeps it.
        const qint64 grown = kibibytes("VmHWM:") - before;
        const qint64 file = QFileInfo(sandbox.databasePath()).size() / 1024;
        QVERIFY(file > 20000);
        // The size check above makes this bound meaningful. For a file of 24,000 Kio the process
        // may grow by less than 12,000, whereas holding the file whole even once would add about
        // 24,000. The margin leaves room for pieces of the file and ordinary allocations.
        QVERIFY2(grown < file / 2, qPrintable(QStringLiteral("%1 Kio more for a file of %2 Kio").arg(grown).arg(file)));
        QCOMPARE(savedClientName(sandbox.databasePath()), QStringLiteral("Martin"));
        QCOMPARE(StoreSandbox::readBytes(own), StoreSandbox::readBytes(sandbox.databasePath()));
    }

    // A write that fails is told to every save it answers, the background
    // saves that waited for it and those an immediate save covered; the next
    // save, once the file can be written, holds the newest state.
    void aFailedWriteIsToldToEverySaveItAnswers_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("immediate");
        QTest::newRow("session file blocked") << "blocked" << false;
        QTest::newRow("too large to be opened again") << "large" << false;
        QTest::newRow("user's folder gone") << "gone" << false;
        QTest::newRow("blocked, then an immediate save") << "blocked" << true;
        QTest::newRow("too large, then an immediate save") << "large" << true;
    }
    void aFailedWriteIsToldToEverySaveItAnswers()
    {
        QFETCH(QString, failure);
        QFETCH(bool, immediate);
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        AppDataStore store;
        const QString chosen = sandbox.root() + "/removed/usb.cdb";
        // Three ways to fail: a folder in place of the session file, a limit of 256 bytes that no
        // session here fits in, and a user's file in an absent folder. In the last case
        // "database.cdb" is still written, yet each save must be told of an error.
        if (failure == "blocked")
            QVERIFY(SlowSaves::blockSaves(sandbox.databasePath()));
        else if (failure == "large")
            store.setSessionFileSizeLimit(256);
        else
            store.setDefaultCDBFile(QUrl::fromLocalFile(chosen));
        // Two writes: the first save's, and the one that answers the others.
        if (failure == "gone")
            for (int i = 0; i < 2; ++i)
                QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde fichier choisi"));

        QList<std::optional<QString>> told;
        // The first save goes to the writer and the other two wait for it, so the second write
        // answers two callbacks with one failure. Each of the three must receive it; an answer
        // given only to the latest would leave the list short.
        for (int i = 0; i < 3; ++i) {
            renameClient(store, QStringLiteral("Try %1").arg(i));
            store.saveInBackground([&told](const std::optional<QString> &error) { told.append(error); });
        }
        // The immediate save returns the failure to its own caller and also covers the background
        // saves still due. Those are told through their callbacks, so the list must still reach
        // three and the immediate save adds no entry of its own.
        if (immediate) {
            renameClient(store, "Immediate");
            QVERIFY(store.save());
        }
        QTRY_COMPARE_WITH_TIMEOUT(told.size(), 3, 20000);
        for (const std::optional<QString> &error : told)
            QVERIFY(error && !error->isEmpty());
        QVERIFY(!store.isWriting());

        // Each cause is undone in its own way, so that the next save can succeed. That save proves
        // that a failed write leaves the writer usable and that the state is not stuck at one of
        // the names that could not be written.
        if (failure == "blocked")
            QVERIFY(QDir(sandbox.databasePath()).removeRecursively());
        else if (failure == "large")
            store.setSessionFileSizeLimit(SessionFiles::maxSessionFileSize);
        else
            store.clearDefaultCDBFile();
        renameClient(store, "Written");
        // Set only by an answer without an error, so the wait below ends on a success and runs out
        // of time on a failure. The answer alone would not be enough here.
        bool written = false;
        store.saveInBackground([&](const std::optional<QString> &error) { written = !error; });
        QTRY_VERIFY(written);
        QCOMPARE(savedClientName(sandbox.databasePath()), QStringLiteral("Written"));
    }

    // A save of the application's own accord made while own saves are held
    // waits, unhanded to the writer, until the hold ends, a save asked for
    // otherwise takes it along, a save now answers it, or the store goes;
    // it is then written with the state it was asked for.
    void anOwnSaveWaitsForTheHold_data()
    {
        QTest::addColumn<QString>("release");
        QTest::newRow("the hold ends") << "end";
        QTest::newRow("a save asked for") << "asked";
        QTest::newRow("a save now") << "now";
        QTest::newRow("the store goes") << "gone";
    }

    void anOwnSaveWaitsForTheHold()
    {
        QFETCH(QString, release);
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        const QString before = savedClientName(sandbox.databasePath());
        // These counters are declared outside the block that holds the store. In the row where the
        // store goes, the save is written while the store is being destroyed, and its callbacks
        // may still refer to them; they have to outlive it.
        int started = 0;
        int told = 0;
        bool toldByAnother = false;
        {
            AppDataStore store;
            // One second lets the first row see the hold end by itself within the usual five
            // seconds of a polled check. The other rows hold for ten minutes, so nothing but the
            // action under test can release the save while they run.
            store.holdOwnSaves(release == QLatin1String("end") ? 1000 : 600000);
            renameClient(store, "Own");
            // Two callbacks are given: the first runs when the save is handed to the writer, the
            // second when its outcome is known. While the hold lasts neither may run, yet
            // isWriting() is already true, since a change is due that no file has.
            store.saveOwnChangeInBackground([&started] { ++started; },
                                            [&told, &toldByAnother](const AppDataStore::SaveOutcome &outcome) {
                                                QVERIFY(!outcome.error);
                                                toldByAnother = outcome.toldByAnother;
                                                ++told;
                                            });
            QVERIFY(store.isWriting());
            QVERIFY(store.holdsOwnSave());
            QCOMPARE(started, 0);
            if (release == QLatin1String("end")) {
                QTRY_COMPARE(told, 1);
                QCOMPARE(started, 1);
                QVERIFY(!store.holdsOwnSave());
                // Written alone: its failure would be its own to tell.
                QVERIFY(!toldByAnother);
            } else {
                // Lets the event loop turn for 100 ms with the hold still on. A save that slipped
                // past it would then show in the counters or in the file, which has to keep the
                // name it had before the store was made.
                QTest::qWait(100);
                QCOMPARE(started, 0);
                QCOMPARE(told, 0);
                QCOMPARE(savedClientName(sandbox.databasePath()), before);
                if (release == QLatin1String("asked")) {
                    // An ordinary save takes the held one along: one state goes to the writer and
                    // both are answered. The held save counts as started, once, even though the
                    // other save caused the write.
                    store.saveInBackground(nullptr);
                    QTRY_COMPARE(told, 1);
                    QCOMPARE(started, 1);
                } else if (release == QLatin1String("now")) {
                    QVERIFY(!store.save());
                    QTRY_COMPARE(told, 1);
                    // The immediate save writes the state itself, so the held save is answered
                    // without being handed to the background writer. Its outcome comes, but its
                    // start callback must not run, unlike in the row above.
                    QCOMPARE(started, 0);
                }
                if (release != QLatin1String("gone")) {
                    QTRY_VERIFY(!store.isWriting());
                    // The other save's caller tells a failure.
                    QVERIFY(toldByAnother);
                }
            }
        }
        // Read after the store has gone. In the "gone" row nothing released the save before the
        // block ended, so the name "Own" can only have reached the file during the store's
        // destruction. In the other rows it was already there.
        QCOMPARE(savedClientName(sandbox.databasePath()), QStringLiteral("Own"));
    }

    // The store going, as when the application quits, while a write runs
    // and others wait for it: they are written before it has gone, with the
    // state the last of them was asked for.
    void theSavesDueAreWrittenBeforeTheStoreGoes()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        // The count is taken from the store and kept outside its block, to be compared with the
        // file when the store no longer exists. It shows that the last write holds the whole list,
        // heavy clients included, and was not cut short.
        qsizetype clients = 0;
        {
            AppDataStore store;
            SlowSaves::addHeavyClients(&store);
            clients = store.clients().size();
            renameClient(store, "Writing");
            store.saveInBackground(nullptr);
            renameClient(store, "Due");
            store.saveInBackground(nullptr);
            // Makes sure that the store is destroyed with work under way: one write running with
            // "Writing" and another due with "Due". The file is then read without any wait, so the
            // destructor must have finished both before returning.
            QVERIFY(store.isWriting());
        }
        const std::optional<AppDatabase> saved = StoreSandbox::readSession(sandbox.databasePath());
        QVERIFY(saved);
        QCOMPARE(saved->clients.first().lastName, QStringLiteral("Due"));
        QCOMPARE(saved->clients.size(), clients);
    }

    void encodingFailureWritesNothing()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        AppDataStore store;
        const QByteArray before = StoreSandbox::readBytes(sandbox.databasePath());
        AccountingPurchaseItem purchase;
        purchase.id = StoreSandbox::uuid(7);
        // JSON has no form for a number that is not a number, so encoding this purchase fails. The
        // failure comes before any file is touched, and the same purchase serves the immediate
        // save, the background save and the export.
        purchase.priceTTC = qQNaN();
        purchase.purchaseDate = QDateTime(QDate(2024, 1, 2), QTime(3, 4), Qt::UTC);
        store.setAccountingPurchases({purchase});
        QVERIFY(store.save());
        int calls = 0;
        store.saveInBackground([&](const std::optional<QString> &error) {
            QVERIFY(error);
            ++calls;
        });
        // Encoded by the writer: the failure comes back later, once.
        QCOMPARE(calls, 0);
        QTRY_COMPARE(calls, 1);
        QVERIFY(store.exportDatabase(QUrl::fromLocalFile(sandbox.userPath("e.cdb"))));
        QVERIFY(!QFileInfo::exists(sandbox.userPath("e.cdb")));
        // The bytes on disk must be the ones read before the purchase was added. Neither failed
        // save may have emptied or partly replaced the file, which a check of the returned errors
        // alone would not show.
        QCOMPARE(StoreSandbox::readBytes(sandbox.databasePath()), before);
    }

    void exportWritesOnlyTheChosenTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("ok");
        QTest::newRow("a new file") << "export/Session.cdb" << true;
        QTest::newRow("missing folder") << "nowhere/x/Session.cdb" << false;
        QTest::newRow("not on this computer") << "https://example.org/s.cdb" << false;
    }
    void exportWritesOnlyTheChosenTarget()
    {
        QFETCH(QString, target);
        QFETCH(bool, ok);
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        const QString chosen = sandbox.writeOwnFile("mine.cdb", StoreSandbox::session("Mine"));
        AppDataStore store;
        const QByteArray database = StoreSandbox::readBytes(sandbox.databasePath());
        const QByteArray own = StoreSandbox::readBytes(chosen);
        renameClient(store, "Exported");
        QString path;
        QUrl url(target);
        // A target without a scheme is a path inside the sandbox and becomes a local address; the
        // one with "https" is passed on as it is. The folder is created only in the row expected
        // to succeed, so that "nowhere/x" stays absent.
        if (url.scheme().isEmpty()) {
            path = sandbox.root() + "/" + target;
            if (ok)
                QDir().mkpath(QFileInfo(path).absolutePath());
            url = QUrl::fromLocalFile(path);
        }
        const std::optional<StoreOperationError> error = store.exportDatabase(url);
        QCOMPARE(!error, ok);
        if (ok) {
            const QByteArray bytes = StoreSandbox::readBytes(path);
            // The export is laid out for reading, with keys indented by four spaces, and its keys
            // come in alphabetical order, "accountingPurchases" before "clients". A change of
            // layout would show here although the session would still read back the same.
            QVERIFY(bytes.contains("\n    \"accountingPurchases\": ["));
            QVERIFY(bytes.indexOf("\"accountingPurchases\"") < bytes.indexOf("\"clients\""));
            QCOMPARE(StoreSandbox::readSession(path)->clients.first().lastName, QStringLiteral("Exported"));
            // The second export meets the file left by the first and has to replace it without an
            // error.
            QVERIFY(!store.exportDatabase(url));
            QCOMPARE(*StoreSandbox::readSession(path), *StoreSandbox::readSession(path));
        } else {
            QVERIFY(!error->description().isEmpty());
        }
        // An export is a copy to one side: whether it worked or not, the session file and the
        // user's file keep their bytes, and the store goes on saving to the same place. The rename
        // therefore stays unsaved in both.
        QCOMPARE(StoreSandbox::readBytes(sandbox.databasePath()), database);
        QCOMPARE(StoreSandbox::readBytes(chosen), own);
        QCOMPARE(store.defaultCDBFileURL(), QUrl::fromLocalFile(chosen));
    }

    // A session whose file would be too large to be opened again is not
    // written: the files on disk stay byte for byte, and the refusal names
    // the heaviest media it would carry, heaviest first.
    void aFileTooLargeToOpenIsNeverWritten_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("mediaAlone"); // the media alone cross the limit; else the records take it past
        QTest::newRow("immediate save") << "save" << true;
        QTest::newRow("background save") << "background" << true;
        QTest::newRow("export") << "export" << true;
        QTest::newRow("immediate save, records past the limit") << "save" << false;
        QTest::newRow("background save, records past the limit") << "background" << false;
        QTest::newRow("export, records past the limit") << "export" << false;
    }
    void aFileTooLargeToOpenIsNeverWritten()
    {
        QFETCH(QString, way);
        QFETCH(bool, mediaAlone);
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        const QString own = sandbox.writeOwnFile("mine.cdb", StoreSandbox::session());
        StoreDefaults::setChosenFilePath(QUrl::fromLocalFile(own));
        AppDataStore store;
        QCOMPARE(store.defaultCDBFileURL(), QUrl::fromLocalFile(own));
        constexpr qint64 limit = 64 * 1024;
        if (mediaAlone) {
            // The four files weigh 55,100 bytes, under the 65,536 of the limit, but media is
            // carried in the file as text at four bytes for three, about 73,000. They cross the
            // limit by themselves, before any record is counted.
            pickMedia(store, sandbox, {{"note.txt", 100}, {"video-atelier.mov", 40000}, {"logo.png", 3000},
                                       {"scan-contrat.pdf", 12000}});
        } else {
            // About 53 kB of media, and 20 kB of notes.
            pickMedia(store, sandbox, {{"note.txt", 100}, {"video-atelier.mov", 30000}, {"logo.png", 2000},
                                       {"scan-contrat.pdf", 8000}});
            // The four picks each added a client to the one the session had, so five notes of 4000
            // letters give the 20 kB. The media alone, 40,100 bytes grown to about 53,500, stay
            // under the limit; with the notes the file passes it.
            store.editClients([](QList<ClientItem> &clients) {
                for (ClientItem &client : clients)
                    client.notes = QString(4000, QLatin1Char('n'));
            });
        }
        // Saved while the usual limit applies, so that both files hold a session larger than the
        // one set next. The refused save then has real content that it could damage, and the bytes
        // read here are what must remain.
        QVERIFY(!store.save());
        const QByteArray database = StoreSandbox::readBytes(sandbox.databasePath());
        const QByteArray mine = StoreSandbox::readBytes(own);
        QVERIFY(database.size() > limit);

        store.setSessionFileSizeLimit(limit);
        renameClient(store, "Never written");
        const QString exported = sandbox.userPath("export/Session.cdb");
        QDir().mkpath(QFileInfo(exported).absolutePath());
        std::optional<QString> error;
        if (way == "save") {
            error = store.save();
        } else if (way == "background") {
            bool done = false;
            store.saveInBackground([&](const std::optional<QString> &result) {
                error = result;
                done = true;
            });
            QTRY_VERIFY(done);
        } else if (const std::optional<StoreOperationError> failed = store.exportDatabase(QUrl::fromLocalFile(exported))) {
            error = failed->description();
        }
        QVERIFY(error);
        QVERIFY2(error->contains("ne pourrait plus être ouvert") && error->contains("64 ko"), qPrintable(*error));
        // Each search looks for the name followed by an opening bracket, where the size stands. A
        // name not found gives -1; as the first must be at 0 or more and each next one further on,
        // the single check below covers both presence and order.
        const qsizetype video = error->indexOf("« video-atelier.mov » (");
        const qsizetype scan = error->indexOf("« scan-contrat.pdf » (");
        const qsizetype logo = error->indexOf("« logo.png » (");
        QVERIFY2(video >= 0 && video < scan && scan < logo, qPrintable(*error));
        // The 100-byte file is the lightest of the four and is left out: the refusal names the
        // three that count most, not every media of the session.
        QVERIFY2(!error->contains("note.txt"), qPrintable(*error));
        QCOMPARE(StoreSandbox::readBytes(sandbox.databasePath()), database);
        QCOMPARE(StoreSandbox::readBytes(own), mine);
        QVERIFY(!QFileInfo::exists(exported));
        // The refusal must also leave no staging file, either in the application's folder or
        // beside the user's file. A leftover could be as large as the session and would pile up at
        // each refused save.
        QCOMPARE(stagingFilesIn(sandbox.appFolder()), QStringList());
        QCOMPARE(stagingFilesIn(QFileInfo(own).absolutePath()), QStringList());

        // Under the limit again, it is written.
        store.setSessionFileSizeLimit(SessionFiles::maxSessionFileSize);
        // The refused change is still in the store. With the usual limit back, the same rename
        // goes to the files without being made again.
        QVERIFY(!store.save());
        QCOMPARE(savedClientName(own), QStringLiteral("Never written"));
    }

    // The limit is the reader's, to the byte: a file of exactly the limit is
    // written, one a byte over it never is, and the file on disk stays.
    void theLimitHoldsToTheByte_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<qint64>("over"); // bytes the file would weigh beyond the limit
        // Two rows for each way of writing, with the same session and a limit one byte apart.
        // Together they fix the comparison: a file as large as the limit passes, and one byte more
        // is refused.
        for (const char *way : {"save", "background", "export"}) {
            QTest::addRow("%s, at the limit", way) << QString::fromLatin1(way) << qint64(0);
            QTest::addRow("%s, a byte over", way) << QString::fromLatin1(way) << qint64(1);
        }
    }
    void theLimitHoldsToTheByte()
    {
        QFETCH(QString, way);
        QFETCH(qint64, over);
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        AppDataStore store;
        QCOMPARE(store.sessionFileSizeLimit(), SessionFiles::maxSessionFileSize);
        const QString target = way == "export" ? sandbox.userPath("export/Session.cdb") : sandbox.databasePath();
        // "Durand" here and "Dupont" later both have six letters, so the second file is exactly as
        // long as the first. The limit can then be set from the size of a file already written:
        // for 5000 bytes, a row one byte over sets it to 4999.
        renameClient(store, "Durand");
        QVERIFY(way == "export" ? !store.exportDatabase(QUrl::fromLocalFile(target)) : !store.save());
        const QByteArray before = StoreSandbox::readBytes(target);
        QVERIFY(!before.isEmpty());
        // A name of the same length: the next file weighs what this one does.
        store.setSessionFileSizeLimit(before.size() - over);
        renameClient(store, "Dupont");
        std::optional<QString> error;
        if (way == "save") {
            error = store.save();
        } else if (way == "background") {
            bool done = false;
            store.saveInBackground([&](const std::optional<QString> &result) {
                error = result;
                done = true;
            });
            QTRY_VERIFY(done);
        } else if (const std::optional<StoreOperationError> failed = store.exportDatabase(QUrl::fromLocalFile(target))) {
            error = failed->description();
        }
        // When refused, the target must still hold the first file byte for byte. When accepted,
        // its size must equal that of the first, which confirms that the two names weigh the same
        // and that the row really tested the limit itself.
        if (over > 0) {
            QVERIFY(error);
            QVERIFY2(error->contains("ne pourrait plus être ouvert"), qPrintable(*error));
            QCOMPARE(StoreSandbox::readBytes(target), before);
        } else {
            QVERIFY2(!error, qPrintable(error.value_or(QString())));
            QCOMPARE(QFileInfo(target).size(), before.size());
            QCOMPARE(savedClientName(target), QStringLiteral("Dupont"));
        }
    }

    // A picked file with which the next save would cross the limit is
    // refused when it is picked: nothing is copied, and the reason names it
    // and the heaviest files of the session.
    void aPickThatWouldTakeTheSessionPastTheLimitIsRefused()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        AppDataStore store;
        store.setSessionFileSizeLimit(64 * 1024);
        // These weigh 28,000 bytes, about 37,300 once carried in the session file. The 30,000
        // bytes of the film would add 40,000 and pass 65,536, while the 2000 bytes of the photo
        // add under 2700 and fit.
        pickMedia(store, sandbox, {{"logo.png", 8000}, {"scan.pdf", 20000}});
        // The helper's own checks end the helper and not this test, so a failed pick has to stop
        // it here. Otherwise the film could be accepted for lack of the two files that leave it no
        // room.
        if (QTest::currentTestFailed())
            return;
        const QString folder = store.sessionMediaFolderURL().toLocalFile();
        const QStringList before = QDir(folder).entryList(QDir::Files);
        QSignalSpy refused(&store, &AppDataStore::mediaImportRefused);

        const QString big = sandbox.userPath("picked/film.mov");
        StoreSandbox::writeBytes(big, QByteArray(30000, 'f'));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur copie fichier : « film\\.mov »"));
        QVERIFY(!store.importMediaFile(QUrl::fromLocalFile(big), "attachment", true));
        QCOMPARE(refused.size(), 1);
        const QString message = refused.first().first().toString();
        // The same text is available in two ways: sent with the signal when the pick is refused,
        // and kept by the store for an interface that asks later. Both have to agree.
        QCOMPARE(store.mediaImportRefusal(), message);
        // Sizes are shown in units of 1024 bytes: the film's 30,000 give 29 and the limit gives
        // 64. The heavier "scan.pdf" has to come before "logo.png", and the last condition rules
        // out a name not found, whose -1 would satisfy the comparison alone.
        QVERIFY2(message.startsWith("« film.mov » (29 ko) n’a pas été ajouté") && message.contains("64 ko")
                     && message.indexOf("« scan.pdf »") < message.indexOf("« logo.png »")
                     && message.indexOf("« scan.pdf »") > 0,
                 qPrintable(message));
        QCOMPARE(QDir(folder).entryList(QDir::Files), before);

        // A lighter one goes in, and nothing refused is left to tell.
        const QString small = sandbox.userPath("picked/photo.jpg");
        StoreSandbox::writeBytes(small, QByteArray(2000, 'p'));
        QVERIFY(store.importMediaFile(QUrl::fromLocalFile(small), "client_photo", false));
        // The accepted pick clears the kept reason, so an interface does not show an old refusal
        // beside a file that went in. The signal count must stay at one, since a success sends no
        // refusal.
        QVERIFY(store.mediaImportRefusal().isEmpty());
        QCOMPARE(refused.size(), 1);
        QVERIFY(!store.save());
        QVERIFY(QFileInfo(sandbox.databasePath()).size() <= 64 * 1024);
    }

    // Opening another file while the session left is still being written:
    // the open goes on once that write is done, the thread free meanwhile,
    // and the copy kept of the session left holds its last change.
    void anOpenWaitsForTheWriteOfTheSessionLeft()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session("Today"));
        AppDataStore store;
        SlowSaves::addHeavyClients(&store);
        renameClient(store, "Leaving");
        QStringList order;
        store.saveInBackground([&](const std::optional<QString> &error) { order << (error ? "failed" : "saved"); });
        const QString other = sandbox.userPath("other.cdb");
        StoreSandbox::writeSession(other, StoreSandbox::session("Other", 500));
        // The timer has no interval, so it fires at each turn of the event loop. A count above
        // zero at the end shows that the loop kept turning while the open waited for the write;
        // had the open blocked the thread, the timer could not have run.
        int turns = 0;
        QTimer ticking;
        ticking.setInterval(0);
        connect(&ticking, &QTimer::timeout, [&] { ++turns; });
        ticking.start();
        // Asked for while the write of "Leaving" is still on its way. Both callbacks append to one
        // list, so its content shows that the save was answered first and the open after it.
        store.openDatabase(QUrl::fromLocalFile(other), [&](auto error) { order << (error ? "not opened" : "opened"); });
        QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, 20000);
        QCOMPARE(order, QStringList({"saved", "opened"}));
        QVERIFY(turns > 0);
        QCOMPARE(store.clients().first().lastName, QStringLiteral("Other"));
        const QStringList kept = filesIn(sandbox.backupFolder(), "copie-database-*.cdb");
        // One copy and no more: the session left lived only in "database.cdb", which is about to
        // receive the other one. The copy has to hold "Leaving"; one made before the running write
        // was done would hold "Today".
        QCOMPARE(kept.size(), 1);
        QCOMPARE(savedClientName(sandbox.backupFolder() + "/" + kept.first()), QStringLiteral("Leaving"));
        // Polled, because the opened session is written to the data folder by the background
        // writer and may reach it after the open has been answered.
        QTRY_COMPARE(savedClientName(sandbox.databasePath()), QStringLiteral("Other"));
    }

    void exportAndSaveReadToTheSameSession()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        AppDataStore store;
        store.setSessionName("Atelier");
        QVERIFY(!store.save());
        const QString exported = sandbox.userPath("e.cdb");
        QVERIFY(!store.exportDatabase(QUrl::fromLocalFile(exported)));
        QCOMPARE(*StoreSandbox::readSession(exported), *StoreSandbox::readSession(sandbox.databasePath()));
    }

    void openAnotherFile_data()
    {
        // An empty content stands for a valid session and a single dash for no file at all;
        // anything else is written as it is. The last two kinds of damage differ: text that is not
        // JSON is reported by its line, a wrong record by its place in the session.
        QTest::addColumn<QByteArray>("content"); // empty: a valid session; "-": no file
        QTest::addColumn<QString>("error");
        QTest::newRow("a session file") << QByteArray() << "";
        QTest::newRow("not JSON") << QByteArray("PDF-1.4 \x01\x02") << "illisible.*ligne 1";
        QTest::newRow("missing") << QByteArray("-") << "n’existe pas";
        QTest::newRow("a broken record")
            << QByteArray("{\"projects\":[],\"clients\":[{\"id\":\"zz\"}]}") << "illisible à « clients\\[0\\]\\.id »";
    }
    void openAnotherFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        StoreSandbox sandbox;
        const QString own = sandbox.writeOwnFile("current.cdb", StoreSandbox::session("Current"));
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session("Current"));
        AppDataStore store;
        // This change exists in memory alone when the open is asked for. It must reach the files
        // of the session being left in every row, including those where the other file turns out
        // to be unreadable.
        renameClient(store, "Unsaved");

        const QString opened = sandbox.userPath("other.cdb");
        AppDatabase other = StoreSandbox::session("Other", 500);
        // The file to be opened carries its code in clear, an older form. After the open it must
        // have been rewritten with the digest in its place, which the polled check further down
        // waits for.
        other.preferences.appPassword = "1234";
        if (content.isEmpty())
            StoreSandbox::writeSession(opened, other);
        else if (content != "-")
            StoreSandbox::writeBytes(opened, content);

        int calls = 0;
        std::optional<StoreOperationError> outcome;
        store.openDatabase(QUrl::fromLocalFile(opened), [&](const std::optional<StoreOperationError> &result) {
            ++calls;
            outcome = result;
        });
        QCOMPARE(calls, 0);
        QTRY_COMPARE(calls, 1);
        // The session that was open has been saved first, in both its files.
        if (error.isEmpty()) {
            QVERIFY2(!outcome, qPrintable(outcome ? outcome->description() : QString()));
            QCOMPARE(savedClientName(own), QStringLiteral("Unsaved"));
            QCOMPARE(store.clients().first().lastName, QStringLiteral("Other"));
            QCOMPARE(store.sessionID(), StoreSandbox::uuid(500));
            QCOMPARE(store.defaultCDBFileURL(), QUrl::fromLocalFile(opened));
            // The opened file becomes the session's both in the store and in the settings, so the
            // next start would read it too. Checking the store alone would miss a choice that was
            // not recorded.
            QCOMPARE(StoreDefaults::chosenFilePath(), QUrl::fromLocalFile(opened));
            // The opened file is rewritten in the current form by the writer,
            // after the answer, and the data folder holds it too.
            QTRY_COMPARE(StoreSandbox::readSession(opened)->preferences.appPassword, AppDataStore::codeDigest("1234"));
            QCOMPARE(StoreSandbox::readSession(opened)->quoteStatuses.size(), 4);
            QTRY_COMPARE(StoreSandbox::readBytes(sandbox.databasePath()), StoreSandbox::readBytes(opened));
            renameClient(store, "Later");
            QVERIFY(!store.save());
            QCOMPARE(savedClientName(opened), QStringLiteral("Later"));
        } else {
            QVERIFY(outcome);
            QVERIFY2(QRegularExpression(error).match(outcome->description()).hasMatch(),
                     qPrintable(outcome->description()));
            // After a failed open the store still holds the session it had, its change included,
            // and goes on saving to the same file. The change is on disk as well, since the save
            // comes before the other file is read.
            QCOMPARE(store.clients().first().lastName, QStringLiteral("Unsaved"));
            QCOMPARE(store.defaultCDBFileURL(), QUrl::fromLocalFile(own));
            QCOMPARE(savedClientName(own), QStringLiteral("Unsaved"));
            QCOMPARE(savedClientName(sandbox.databasePath()), QStringLiteral("Unsaved"));
            // A file that could not be read is left exactly as it was: it may be something other
            // than a session, and opening it gives no right to rewrite it. The row without a file
            // has nothing to compare.
            if (content != "-")
                QCOMPARE(StoreSandbox::readBytes(opened), content);
        }
        QTest::qWait(20);
        QCOMPARE(calls, 1);
    }

    // Reopening the file of the session held: a list read as the store holds
    // it stays the store's own, unannounced; a list changed after the read
    // began, or different in the file, is the file's and announced.
    void reopeningTakesFromTheFileOnlyWhatDiffers_data()
    {
        QTest::addColumn<bool>("editedMeanwhile");
        QTest::addColumn<bool>("otherOnDisk");
        QTest::newRow("equal") << false << false;
        QTest::newRow("edited in between") << true << false;
        QTest::newRow("different on disk") << false << true;
    }
    void reopeningTakesFromTheFileOnlyWhatDiffers()
    {
        QFETCH(bool, editedMeanwhile);
        QFETCH(bool, otherOnDisk);
        StoreSandbox sandbox;
        AppDatabase session = StoreSandbox::session("Current");
        for (int i = 0; i < 3; ++i) {
            CommercialDocumentItem document;
            document.id = StoreSandbox::uuid(40 + i);
            document.kind = CommercialDocumentKind::invoice;
            document.number = QStringLiteral("F-%1").arg(i + 1);
            document.issueDate = QDateTime(QDate(2024, 5, 1 + i), QTime(8, 0), Qt::UTC);
            session.documents.append(document);
            ProjectItem project;
            project.id = StoreSandbox::uuid(50 + i);
            project.title = QStringLiteral("Projet %1").arg(i + 1);
            session.projects.append(project);
        }
        // The photo points to a path of another computer, while its bytes are embedded under the
        // same file name. Loading has to write those bytes into this session's media folder and
        // turn the record to that place, which the end of the test checks.
        session.clients.first().photoURL = QUrl::fromLocalFile("/elsewhere/photo.png");
        session.embeddedMedia = QMap<QString, QByteArray>{{"photo.png", "PNG"}};
        const QString own = sandbox.writeOwnFile("current.cdb", session);
        if (QTest::currentTestFailed())
            return;
        AppDataStore store;
        // The file then holds the session as the store holds it.
        QVERIFY(!store.save());
        QString opened = own;
        if (otherOnDisk) {
            AppDatabase other = *StoreSandbox::readSession(own);
            // Another identifier makes this a different session with nearly the same content. Of
            // the three documents only the second differs, "F-200" for "F-2", and that is enough
            // for the list to be taken from the file; the projects stay equal.
            other.sessionID = StoreSandbox::uuid(500);
            other.documents[1].number = "F-200";
            // As carried from another computer: the photo is only in the file.
            other.clients.first().photoURL = QUrl::fromLocalFile("/elsewhere/photo.png");
            opened = sandbox.userPath("other.cdb");
            StoreSandbox::writeSession(opened, other);
        }
        const std::optional<AppDatabase> onDisk = StoreSandbox::readSession(opened);
        QVERIFY(onDisk);
        // Qt lists share their data until one is changed. Holding these copies lets the test tell
        // later whether the store kept its own list or took an equal one from the file, which a
        // plain comparison cannot distinguish.
        const QList<CommercialDocumentItem> documentsBefore = store.documents();
        const QList<ProjectItem> projectsBefore = store.projects();
        QSignalSpy documentsChanged(&store, &AppDataStore::documentsChanged);
        QSignalSpy projectsChanged(&store, &AppDataStore::projectsChanged);

        bool answered = false;
        std::optional<StoreOperationError> outcome;
        store.openDatabase(QUrl::fromLocalFile(opened), [&](auto result) {
            outcome = result;
            answered = true;
        });
        if (editedMeanwhile)
            store.editDocuments([](QList<CommercialDocumentItem> &documents) { documents[0].number = "F-100"; });
        // The edit made just above announces itself, and that signal must not count. From here on,
        // whatever the spy records comes from the open.
        documentsChanged.clear();
        QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
        QVERIFY2(!outcome, qPrintable(outcome ? outcome->description() : QString()));

        QCOMPARE(store.documents(), onDisk->documents);
        QCOMPARE(store.projects(), onDisk->projects);
        // In the edited row the store had "F-100" when the answer came, but the file read has
        // "F-1", so the file's list replaces the edit and is announced. Only the row where nothing
        // differs keeps the store's list.
        const bool documentsTaken = editedMeanwhile || otherOnDisk;
        QCOMPARE(documentsChanged.count() > 0, documentsTaken);
        if (!documentsTaken)
            QVERIFY(store.documents().isSharedWith(documentsBefore));
        // The projects, the same in the file in every case, are still the store's own.
        QCOMPARE(projectsChanged.count(), 0);
        QVERIFY(store.projects().isSharedWith(projectsBefore));

        // The session's media are on disk, where its records point.
        const QString folder = store.sessionMediaFolderURL().toLocalFile();
        const std::optional<QUrl> photo = store.clients().first().photoURL;
        QVERIFY(photo);
        // The record now leads to the media folder of the session that is open, whose bytes must
        // be there and in the cache. This also holds when the other file was opened, whose record
        // still had the path from elsewhere.
        QCOMPARE(*photo, QUrl::fromLocalFile(folder + "/photo.png"));
        QCOMPARE(StoreSandbox::readBytes(folder + "/photo.png"), QByteArray("PNG"));
        QCOMPARE(store.embeddedMediaCache().value("photo.png"), QByteArray("PNG"));
    }

    // An unreadable session file is kept beside itself before the first write
    // that would replace it, and the interface can tell why it was unreadable.
    void unreadableFileIsKeptBeforeItIsReplaced_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("how"); // save, background, reset, open
        QTest::newRow("data file, save") << false << "save";
        QTest::newRow("data file, background save") << false << "background";
        QTest::newRow("data file, new session") << false << "reset";
        QTest::newRow("user's file, save") << true << "save";
        QTest::newRow("user's file, opening another") << true << "open";
    }
    void unreadableFileIsKeptBeforeItIsReplaced()
    {
        QFETCH(bool, chosen);
        QFETCH(QString, how);
        StoreSandbox sandbox;
        QByteArray broken = *AppDatabase::encode(StoreSandbox::session(), SessionFileFormat::save);
        // The file remains valid JSON: only one word is no longer a kind the reader knows. The
        // error therefore names "clients[0].kind" and not a line, and the bytes altered here are
        // what every copy is compared with.
        broken.replace("\"kind\":\"Particulier\"", "\"kind\":\"Particulière\"");
        const QString path = chosen ? sandbox.userPath("Activité.cdb") : sandbox.databasePath();
        StoreSandbox::writeBytes(path, broken);
        QByteArray lastSaved;
        if (chosen) {
            StoreDefaults::setChosenFilePath(QUrl::fromLocalFile(path));
            // A different session, name and identifier, is put in the data folder when the
            // unreadable file is the user's. The first write would replace both files, so two
            // contents have to be kept: the unreadable bytes and this last saved session.
            StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session("Dernière", 7));
            lastSaved = StoreSandbox::readBytes(sandbox.databasePath());
        }
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur chargement : .*clients\\[0\\]\\.kind"));
        AppDataStore store;
        QVERIFY2(store.loadError().contains("clients[0].kind"), qPrintable(store.loadError()));
        QCOMPARE(store.unreadableFileURL(), QUrl::fromLocalFile(path));
        // Reading alone makes no copy and changes nothing: the file stays as it was until
        // something is about to replace it. The address of the copy is therefore empty here and
        // filled in only after the step under test.
        QVERIFY(store.unreadableFileCopyURL().isEmpty());
        QCOMPARE(StoreSandbox::readBytes(path), broken);

        if (how == "save") {
            QVERIFY(!store.save());
        } else if (how == "background") {
            bool done = false;
            store.saveInBackground([&](const std::optional<QString> &error) { done = !error; });
            QTRY_VERIFY(done);
        } else if (how == "reset") {
            store.resetToNewSession();
        } else {
            const QString other = sandbox.userPath("other.cdb");
            StoreSandbox::writeSession(other, StoreSandbox::session("Other", 500));
            bool done = false;
            store.openDatabase(QUrl::fromLocalFile(other), [&](auto error) { done = !error; });
            QTRY_VERIFY(done);
        }
        // The copy lies in the folder of the unreadable file and takes its name up to the last
        // suffix: "Activité.cdb" gives "Activité.illisible-" followed by the date and time.
        // Exactly one must match after the first write.
        const QStringList kept = filesIn(QFileInfo(path).absolutePath(), QFileInfo(path).completeBaseName()
                                                                              + ".illisible-*.cdb");
        QCOMPARE(kept.size(), 1);
        QVERIFY(QRegularExpression("\\.illisible-\\d{8}-\\d{6}\\.cdb$").match(kept.first()).hasMatch());
        const QString copy = QFileInfo(path).absolutePath() + "/" + kept.first();
        QCOMPARE(StoreSandbox::readBytes(copy), broken);
        QCOMPARE(store.unreadableFileCopyURL(), QUrl::fromLocalFile(copy));
        QVERIFY(StoreSandbox::readSession(path)); // replaced by a readable session
        // The reason is kept even though the file has now been replaced by a readable one, so the
        // interface can still tell the user what happened and where the copy is.
        QVERIFY(!store.loadError().isEmpty());
        if (chosen) {
            // The data folder's file held the last session saved: kept before it was replaced.
            const QRegularExpression timed("^copie-database-\\d{4}-\\d\\d-\\d\\d-\\d{6}(-\\d+)?\\.cdb$");
            // "Backups" may hold other copies too, such as one of the session left when another
            // file was opened. Counting files would not do, so the loop retains those whose name
            // has the dated form and whose bytes are the last saved session.
            QStringList keptSessions;
            for (const QString &name : filesIn(sandbox.backupFolder(), "copie-database-*.cdb")) {
                if (timed.match(name).hasMatch()
                    && StoreSandbox::readBytes(sandbox.backupFolder() + "/" + name) == lastSaved)
                    keptSessions.append(name);
            }
            QCOMPARE(keptSessions.size(), 1);
            QVERIFY(StoreSandbox::readBytes(sandbox.databasePath()) != lastSaved);
        }

        // Kept once: later saves replace the file as usual.
        QVERIFY(!store.save());
        // A second save finds a file the store has written itself. It replaces it without another
        // copy; otherwise each save would leave one more file beside the session.
        QCOMPARE(filesIn(QFileInfo(path).absolutePath(), "*.illisible-*").size(), 1);
    }

    void unreadableFileThatCannotBeKeptIsNotReplaced()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeBytes(sandbox.databasePath(), "{ broken");
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur chargement"));
        AppDataStore store;
        QVERIFY(store.loadError().contains("ligne 1"));
        // No room for a copy beside it: a folder takes every name the copy could get.
        QFile::setPermissions(sandbox.appFolder(), QFile::ReadOwner | QFile::ExeOwner);
        // An administrator account may write in a folder whatever its permissions say, so the
        // failure could not be produced. The rights are put back before the skip, because it
        // leaves the test at once and the sandbox still has to be removed.
        if (QFileInfo(sandbox.appFolder()).isWritable()) {
            QFile::setPermissions(sandbox.appFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("running with rights that ignore folder permissions");
        }
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde : "));
        const std::optional<QString> error = store.save();
        // The rights are given back before the result is checked. A failed check returns
        // immediately, and the sandbox's folder would then stay closed to its own removal.
        QFile::setPermissions(sandbox.appFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // With no way to keep a copy, the save gives up: the error says that the file was not
        // replaced, and its broken bytes are still there. Losing the new save is told to the user;
        // losing the old file could not be undone.
        QVERIFY(error && error->contains("n’a pas été remplacé"));
        QCOMPARE(StoreSandbox::readBytes(sandbox.databasePath()), QByteArray("{ broken"));
    }

    void missingFileIsNoLoadError()
    {
        StoreSandbox sandbox;
        // The capture begins before the store is made, since loading takes place in the
        // constructor. A first start without any file must log nothing, report no error and name
        // no unreadable file.
        StoreLogCapture log;
        AppDataStore store;
        QCOMPARE(log.entries(), QStringList());
        QVERIFY(store.loadError().isEmpty());
        QVERIFY(store.unreadableFileURL().isEmpty());
    }

    // "database.cdb" about to receive another session while the one it holds
    // lives nowhere else: that one goes to "Backups" first.
    void dataFileSessionIsKeptBeforeAnotherReplacesIt_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("how");
        QTest::newRow("opening, no own file") << false << "open";
        QTest::newRow("new session, no own file") << false << "reset";
        QTest::newRow("opening, own file") << true << "open";
        QTest::newRow("new session, own file") << true << "reset";
    }
    void dataFileSessionIsKeptBeforeAnotherReplacesIt()
    {
        QFETCH(bool, chosen);
        QFETCH(QString, how);
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session("Today"));
        const QString own = sandbox.userPath("own.cdb");
        if (chosen) {
            // The user's file and "database.cdb" start with the same session. As the user's file
            // receives the last change, replacing the one in the data folder loses nothing, so
            // these rows expect no copy in "Backups".
            StoreSandbox::writeSession(own, StoreSandbox::session("Today"));
            StoreDefaults::setChosenFilePath(QUrl::fromLocalFile(own));
        }
        AppDataStore store;
        renameClient(store, "Today's work");
        // Opening another file saves the session being left, while for the new session the change
        // is written here explicitly. In both cases "Today's work" is on disk by the time
        // "database.cdb" is about to be replaced.
        if (how == "reset")
            QVERIFY(!store.save());
        // Listed after that save and before the step under test. The names found here are removed
        // from the later list, so that only copies made by the open or the new session are
        // counted.
        QStringList before = filesIn(sandbox.backupFolder(), "copie-database-*.cdb");

        if (how == "open") {
            const QString other = sandbox.userPath("other.cdb");
            StoreSandbox::writeSession(other, StoreSandbox::session("Other", 500));
            bool done = false;
            store.openDatabase(QUrl::fromLocalFile(other), [&](auto error) { done = !error; });
            QTRY_VERIFY(done);
            QCOMPARE(store.clients().first().lastName, QStringLiteral("Other"));
        } else {
            QVERIFY(!store.resetToNewSession());
            QVERIFY(store.clients().isEmpty());
        }
        QStringList added = filesIn(sandbox.backupFolder(), "copie-database-*.cdb");
        for (const QString &name : before)
            added.removeOne(name);
        if (chosen) {
            QVERIFY(added.isEmpty());
            QCOMPARE(savedClientName(own), QStringLiteral("Today's work"));
            return;
        }
        QCOMPARE(added.size(), 1);
        // The name carries the date and the time with no number after it: the form without a
        // suffix is expected for the single copy made here, whereas another test also accepts one
        // ending in a number.
        QVERIFY2(QRegularExpression("^copie-database-\\d{4}-\\d{2}-\\d{2}-\\d{6}\\.cdb$").match(added.first()).hasMatch(),
                 qPrintable(added.first()));
        QCOMPARE(savedClientName(sandbox.backupFolder() + "/" + added.first()), QStringLiteral("Today's work"));
    }

    void openingFailsWhenTheDataFileSessionCannotBeKept()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session("Today"));
        AppDataStore store;
        // "Backups" cannot be a folder.
        QDir(sandbox.backupFolder()).removeRecursively();
        // With a plain file at this path, the folder for copies cannot be created. The store was
        // made before, so its start is not affected and the open is the first to meet the
        // obstacle.
        StoreSandbox::writeBytes(sandbox.backupFolder(), "not a folder");
        const QString other = sandbox.userPath("other.cdb");
        StoreSandbox::writeSession(other, StoreSandbox::session("Other", 500));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde : "));
        std::optional<StoreOperationError> outcome;
        bool done = false;
        store.openDatabase(QUrl::fromLocalFile(other), [&](auto result) {
            outcome = result;
            done = true;
        });
        QTRY_VERIFY(done);
        // The open is given up as a whole when the session left cannot be kept. The store stays on
        // "Today", no file of the user's is recorded as chosen, and "database.cdb" still holds its
        // session, although the other file was perfectly readable.
        QVERIFY(outcome && outcome->description().contains("n’a pas été ouvert"));
        QCOMPARE(store.clients().first().lastName, QStringLiteral("Today"));
        QVERIFY(store.defaultCDBFileURL().isEmpty());
        QCOMPARE(savedClientName(sandbox.databasePath()), QStringLiteral("Today"));
    }
};

// This form of main creates a QCoreApplication, so the event loop that the callbacks, timers and
// polled checks depend on is there without a display being needed.
QTEST_GUILESS_MAIN(TestStoreSave)
#include "tst_store_save.moc"
