// Session files that are not what a session file should be (too large, not a
// regular file), what interrupted saves leave behind, and the texts of the
// failures of copies and folders.

#include "store/app_data_store.h"

#include "store/session_files.h"
#include "store_sandbox.h"

#include <QDirIterator>

#include <sys/stat.h>

namespace {

// QDir::System is needed to list FIFOs and other special files, and QDir::Hidden for the dot names
// of staging files. A folder that does not exist gives an empty list.
QStringList filesIn(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

// A file of `size` bytes that takes no room on disk.
void writeSparse(const QString &path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Starts like a session, so that the refusal cannot be put down to the first bytes.
    QVERIFY(file.write("{\"projects\":[") > 0);
    // Growing the file leaves a hole that reads as zeros; on file systems with sparse files it
    // takes no blocks, which is what makes 64 GiB usable in a test.
    QVERIFY(file.resize(size));
}

// The FIFO has no reader or writer at its other end, so a plain blocking open of it would not
// return. A test that passes thus also shows that the file's type was checked before opening.
void makeFifo(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// Opened for reading and writing without truncation, so the contents stay and only the time
// changes.
void setModified(const QString &path, const QDateTime &moment)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(moment, QFileDevice::FileModificationTime));
}

} // namespace

// Some tests go through AppDataStore, whose constructor loads, sweeps and makes the daily copy, so
// the files must be in place before it is created. Others call SessionFiles directly. In both, an
// optional text is an error and an empty optional means success.
class TestStoreFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A session file far beyond any real session is refused before anything is
    // read, with a French reason, and is neither copied nor changed.
    // What a read or a save freed goes back to the system when it is much,
    // or, once a session is read and first saved, a megabyte or more: never
    // after every edit.
    void freedMemoryIsGivenBackSoonAfterARead_data()
    {
        QTest::addColumn<qint64>("freed");
        QTest::addColumn<bool>("soonAfterRead");
        QTest::addColumn<bool>("givenBack");
        // One mebibyte, 1048576 bytes. The same 2 MiB appear in two rows with opposite answers, so
        // only the flag decides there; the 33 MiB row shows that a large amount is enough without
        // it.
        const qint64 mo = qint64(1) << 20;
        QTest::newRow("little, after a read") << mo / 2 << true << false;
        QTest::newRow("some, after a read") << 2 * mo << true << true;
        QTest::newRow("some, after an edit") << 2 * mo << false << false;
        QTest::newRow("much, after an edit") << 33 * mo << false << true;
    }
    void freedMemoryIsGivenBackSoonAfterARead()
    {
        QFETCH(qint64, freed);
        QFETCH(bool, soonAfterRead);
        QFETCH(bool, givenBack);
        QCOMPARE(SessionFiles::worthGivingBack(freed, soonAfterRead), givenBack);
    }

    void tooLargeFileIsRefusedAtStart_data()
    {
        QTest::addColumn<qint64>("size");
        // The smallest refused size: a file of exactly maxSessionFileSize bytes is not over the
        // limit.
        QTest::newRow("just over the limit") << SessionFiles::maxSessionFileSize + 1;
        // The cast comes before the shift because 64 << 30 does not fit in a 32-bit int.
        QTest::newRow("64 Go") << (qint64(64) << 30);
    }
    void tooLargeFileIsRefusedAtStart()
    {
        QFETCH(qint64, size);
        StoreSandbox sandbox;
        writeSparse(sandbox.databasePath(), size);
        // The constructor meets the file twice, once to load it and once for the daily copy, and
        // logs a refusal each time. Both messages are announced beforehand.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur chargement : .*trop volumineux"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde automatique : .*trop volumineux"));
        AppDataStore store;
        QVERIFY2(store.loadError().contains("trop volumineux"), qPrintable(store.loadError()));
        // The store remembers which file it could not read, and the file itself keeps its name and
        // size until a save needs the name.
        QCOMPARE(store.unreadableFileURL(), QUrl::fromLocalFile(sandbox.databasePath()));
        QCOMPARE(QFileInfo(sandbox.databasePath()).size(), size);
        // No daily copy of it.
        QCOMPARE(filesIn(sandbox.backupFolder(), "*.cdb"), QStringList());

        // Moved aside, not copied, before a save takes its name.
        QVERIFY(!store.save());
        // The rest of the name is left open by the pattern. Exactly one file must match, and its
        // size shows that it is the large file itself.
        const QStringList kept = filesIn(sandbox.appFolder(), "database.illisible-*.cdb");
        QCOMPARE(kept.size(), 1);
        QCOMPARE(QFileInfo(sandbox.appFolder() + "/" + kept.first()).size(), size);
        QCOMPARE(store.unreadableFileCopyURL(), QUrl::fromLocalFile(sandbox.appFolder() + "/" + kept.first()));
        // The freed name now holds a session that decodes, written by the same save.
        QVERIFY(StoreSandbox::readSession(sandbox.databasePath()));
    }

    void tooLargeFileIsNotOpened()
    {
        StoreSandbox sandbox;
        // A readable session is loaded first, so that the test can tell whether the refused
        // opening disturbed it.
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session("Current"));
        AppDataStore store;
        const QString huge = sandbox.userPath("huge.cdb");
        writeSparse(huge, qint64(64) << 30);
        const std::optional<StoreOperationError> outcome = StoreSandbox::openAndWait(store, huge);
        // The answer comes through a callback that openAndWait() waits for. A timeout gives an
        // error too, so the text is checked as well.
        QVERIFY(outcome);
        QVERIFY2(outcome->description().contains("trop volumineux"), qPrintable(outcome->description()));
        QCOMPARE(store.clients().first().lastName, QStringLiteral("Current"));
        // No chosen file is recorded: a refused file must not become the one loaded at the next
        // start.
        QVERIFY(store.defaultCDBFileURL().isEmpty());
        QCOMPARE(QFileInfo(huge).size(), qint64(64) << 30);
    }

    // Opening a FIFO would wait for a writer for ever.
    void onlyRegularFilesAreRead()
    {
        StoreSandbox sandbox;
        makeFifo(sandbox.databasePath());
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur chargement : .*pas un fichier ordinaire"));
        AppDataStore store;
        QVERIFY2(store.loadError().contains("pas un fichier ordinaire"), qPrintable(store.loadError()));
        // The FIFO is still there as a FIFO: loading neither moved it nor put a regular file in
        // its place.
        QVERIFY(QFileInfo(sandbox.databasePath()).exists() && !QFileInfo(sandbox.databasePath()).isFile());
        // Writing into it would wait for a reader: refused as well.
        const std::optional<QString> saved = store.save();
        QVERIFY(saved && saved->contains("pas un fichier ordinaire"));

        // The same refusal on the other path, opening a file while a store is running, where the
        // chosen file must again stay unset.
        const QString fifo = sandbox.userPath("pipe.cdb");
        makeFifo(fifo);
        const std::optional<StoreOperationError> outcome = StoreSandbox::openAndWait(store, fifo);
        QVERIFY(outcome);
        QVERIFY2(outcome->description().contains("pas un fichier ordinaire"), qPrintable(outcome->description()));
        QVERIFY(store.defaultCDBFileURL().isEmpty());
    }

    // A program stopped between the writing of a save's staging file and its
    // renaming leaves ".<name>.velbra-save-XXXXXX" beside the session file:
    // swept at the next start when older than the running program, and only
    // those. Any name a user may have chosen stays, however close to ours.
    void leftoversOfInterruptedSavesAreSwept_data()
    {
        // "where" selects one of the four folders the store writes to, and "old" whether the file
        // is dated before this process started. A file is removed only when place, name and age
        // all fit.
        QTest::addColumn<QString>("where"); // data, own, mirror, backups
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("old");
        QTest::addColumn<bool>("removed");
        QTest::newRow("data folder") << "data" << ".database.cdb.velbra-save-aBcDeF" << true << true;
        QTest::newRow("with digits") << "data" << ".database.cdb.velbra-save-Ab12Z9" << true << true;
        QTest::newRow("own file") << "own" << ".Ma session.cdb.velbra-save-QwErTy" << true << true;
        QTest::newRow("mirror copy") << "mirror" << ".database_backup.cdb.velbra-save-ZyXwVu" << true << true;
        // The very name of the first row, but fresh: it could belong to a save under way, so age
        // alone keeps it.
        QTest::newRow("made by this run") << "data" << ".database.cdb.velbra-save-aBcDeF" << false << false;
        QTest::newRow("five letters") << "data" << ".database.cdb.velbra-save-aBcDe" << true << false;
        QTest::newRow("another file's") << "data" << ".notes.cdb.velbra-save-aBcDeF" << true << false;
        // This name is swept beside the user's own file, as an earlier row shows. In the data
        // folder it matches no file the store saves there, so it stays.
        QTest::newRow("own name in the data folder") << "data" << ".Ma session.cdb.velbra-save-QwErTy" << true << false;
        QTest::newRow("user's backup") << "own" << "Ma session.cdb.backup" << true << false;
        QTest::newRow("user's version") << "own" << "Ma session.cdb.2024v1" << true << false;
        QTest::newRow("six letters in the data folder") << "data" << "database.cdb.backup" << true << false;
        QTest::newRow("user's old copy") << "data" << "database.cdb.ancien" << true << false;
        QTest::newRow("user's second copy") << "data" << "database.cdb.copie2" << true << false;
        QTest::newRow("temporary-looking name") << "data" << "database.cdb.aBcDeF" << true << false;
        // Differs from a swept name only by the missing leading dot.
        QTest::newRow("marker without the dot") << "data" << "database.cdb.velbra-save-aBcDeF" << true << false;
        QTest::newRow("mirror neighbour") << "mirror" << "database_backup.cdb.ZyXwVu" << true << false;
        // A stop during the daily copy, or during the copy kept before a replacement.
        QTest::newRow("daily copy") << "backups" << ".database-2024-03-05.cdb.velbra-save-aBcDeF" << true << true;
        QTest::newRow("kept copy") << "backups" << ".copie-database-2024-03-05-143000.cdb.velbra-save-Ab12Z9" << true
                                   << true;
        // The "-2" belongs to a second copy made for the same moment, so the name pattern has to
        // allow a number after the time.
        QTest::newRow("second kept copy") << "backups" << ".copie-database-2024-03-05-143000-2.cdb.velbra-save-QwErTy"
                                          << true << true;
        QTest::newRow("daily copy under way") << "backups" << ".database-2024-03-05.cdb.velbra-save-aBcDeF" << false
                                              << false;
        QTest::newRow("daily copy, five letters") << "backups" << ".database-2024-03-05.cdb.velbra-save-aBcDe" << true
                                                  << false;
        QTest::newRow("other file's staging in backups") << "backups" << ".notes.cdb.velbra-save-aBcDeF" << true << false;
        // In the backup folder only staging files of dated copies are swept; the plain session
        // name counts in the data folder alone.
        QTest::newRow("session name in backups") << "backups" << ".database.cdb.velbra-save-aBcDeF" << true << false;
        // Month and day without padding do not fit the yyyy-MM-dd form of the store's own names.
        QTest::newRow("user's date form") << "backups" << ".database-2024-3-5.cdb.velbra-save-aBcDeF" << true << false;
        QTest::newRow("user's copy in backups") << "backups" << "database-2024-03-05.cdb.velbra-save-aBcDeF" << true
                                                << false;
    }
    void leftoversOfInterruptedSavesAreSwept()
    {
        QFETCH(QString, where);
        QFETCH(QString, name);
        QFETCH(bool, old);
        QFETCH(bool, removed);
        StoreSandbox sandbox;
        const QString own = sandbox.userPath("Ma session.cdb");
        const QString mirror = sandbox.root() + "/mirror";
        AppDatabase db = StoreSandbox::session();
        // Sets the mirror folder and turns mirroring on. Both session files carry the same
        // preferences, so the store learns of the mirror from whichever it loads.
        db.storagePreferences = {QUrl::fromLocalFile(mirror), true};
        StoreSandbox::writeSession(sandbox.databasePath(), db);
        StoreSandbox::writeSession(own, db);
        StoreDefaults::setChosenFilePath(QUrl::fromLocalFile(own));
        // Any other word, here "mirror", falls through to the mirror folder.
        const QString folder = where == "data"      ? sandbox.appFolder()
                               : where == "own"     ? QFileInfo(own).absolutePath()
                               : where == "backups" ? sandbox.backupFolder()
                                                    : mirror;
        const QString leftover = folder + "/" + name;
        // Also creates the folder, which matters for the mirror and the backups: nothing else has
        // made them yet.
        StoreSandbox::writeBytes(leftover, "a whole session");
        // A day back is before this process started; without it the file was written after the
        // start and counts as its own.
        if (old)
            setModified(leftover, QDateTime::currentDateTimeUtc().addDays(-1));

        AppDataStore store;
        // Checked right after construction, so the sweep has to be finished when the constructor
        // returns.
        QCOMPARE(!QFileInfo::exists(leftover), removed);
        QCOMPARE(store.clients().first().lastName, QStringLiteral("Martin"));
        QVERIFY(QFileInfo::exists(own));
    }

    // A copy whose source cannot be read names the source, not the target.
    void copyFailuresNameTheirCause_data()
    {
        QTest::addColumn<QString>("source"); // "" for a good file
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<QString>("expected");
        // On Linux this file opens, but reading from its start fails since nothing is mapped at
        // address zero. It reaches the failure of a read, where the rows below already fail on the
        // kind of file.
        QTest::newRow("source that fails reading") << "/proc/self/mem" << false
                                                   << "^Impossible de lire « /proc/self/mem » : la lecture a échoué\\.$";
        QTest::newRow("source missing") << "missing" << false << "^Impossible de lire « .*/missing » : le fichier n’existe pas\\.$";
        QTest::newRow("source a folder") << "folder" << false << "^Impossible de lire « .*/folder » : un dossier porte ce nom\\.$";
        QTest::newRow("source a FIFO") << "fifo" << false << "^Impossible de lire « .*/fifo » : ce n’est pas un fichier ordinaire\\.$";
        QTest::newRow("target taken") << "" << true << "^Impossible de copier vers « .*/copy\\.cdb » : un fichier porte déjà ce nom\\.$";
    }
    void copyFailuresNameTheirCause()
    {
        QFETCH(QString, source);
        QFETCH(bool, targetExists);
        QFETCH(QString, expected);
        StoreSandbox sandbox;
        QString from = source;
        if (source.isEmpty()) {
            from = sandbox.userPath("good.cdb");
            StoreSandbox::writeBytes(from, "session");
        } else if (!source.startsWith('/')) {
            // Relative names go into the sandbox. "missing" gets no file, on purpose; only its
            // parent folder is created.
            from = sandbox.userPath(source);
            if (source == "folder")
                QVERIFY(QDir().mkpath(from));
            else if (source == "fifo")
                makeFifo(from);
        }
        const QString to = sandbox.userPath("copy.cdb");
        if (targetExists)
            StoreSandbox::writeBytes(to, "older");
        const std::optional<QString> error = SessionFiles::copy(from, to);
        QVERIFY(error);
        QVERIFY2(QRegularExpression(expected).match(*error).hasMatch(), qPrintable(*error));
        // A failed copy leaves no target behind, and a target that was there before is still
        // there.
        QCOMPARE(QFileInfo::exists(to), targetExists);
        // Looks for staging files under both kinds of name, with and without a leading dot. The
        // pattern needs a dot after "cdb", so the target itself does not match.
        QCOMPARE(filesIn(QFileInfo(to).absolutePath(), "copy.cdb.*"), QStringList());
        QCOMPARE(filesIn(QFileInfo(to).absolutePath(), ".copy.cdb.*"), QStringList());
    }

    void copyKeepsTheBytes()
    {
        StoreSandbox sandbox;
        const QString from = sandbox.userPath("good.cdb");
        // 3145745 bytes: the odd 17 at the end make the last piece of a copy in blocks a short
        // one. The single 'y' would reveal pieces lost or out of order, which equal bytes would
        // hide.
        QByteArray bytes(3 * 1024 * 1024 + 17, 'x');
        bytes[12345] = 'y';
        StoreSandbox::writeBytes(from, bytes);
        const QString to = sandbox.userPath("sub/copy.cdb");
        QVERIFY(!SessionFiles::copy(from, to));
        QCOMPARE(StoreSandbox::readBytes(to), bytes);
    }

    // A write replaces the file in one rename and leaves nothing beside it; the
    // replaced file's permissions stay, and a link is written through.
    // Media compared with the copy a file carries, and with another file: a
    // difference in the last byte of a piece, or past the first piece, counts;
    // a link, a FIFO (which a read would wait on) or a folder holds nothing.
    void comparedContents_data()
    {
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<QByteArray>("carried");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("same");
        // 204807 bytes, so the contents span several pieces of 64 KiB and end within one.
        const QByteArray large = QByteArray(200 * 1024 + 7, 'a');
        QByteArray lastChanged = large;
        lastChanged[large.size() - 1] = 'b';
        QByteArray pieceEnd = large;
        // Index 65535 is the last byte of the first 64 KiB, where a comparison that stops one byte
        // early would miss the change.
        pieceEnd[65535] = 'c';
        QTest::newRow("same bytes") << large << large << "file" << true;
        QTest::newRow("empty") << QByteArray() << QByteArray() << "file" << true;
        // The shorter contents are a true beginning of the longer, so comparing only the common
        // length would call them the same.
        QTest::newRow("other size") << large << large.left(large.size() - 1) << "file" << false;
        QTest::newRow("last byte") << large << lastChanged << "file" << false;
        QTest::newRow("end of the first piece") << large << pieceEnd << "file" << false;
        QTest::newRow("a link") << large << large << "link" << false;
        // Size zero against empty contents: judged by size alone, a FIFO would match. The kind of
        // file has to be looked at first, and the same goes for the folder below.
        QTest::newRow("a fifo") << QByteArray() << QByteArray() << "fifo" << false;
        QTest::newRow("a folder") << QByteArray() << QByteArray() << "folder" << false;
    }

    void comparedContents()
    {
        QFETCH(QByteArray, onDisk);
        QFETCH(QByteArray, carried);
        QFETCH(QString, kind);
        QFETCH(bool, same);
        StoreSandbox sandbox;
        const QString path = sandbox.userPath("media/scan.pdf");
        const QString other = sandbox.userPath("other/scan.pdf");
        StoreSandbox::writeBytes(other, carried);
        if (kind == "file") {
            StoreSandbox::writeBytes(path, onDisk);
        } else if (kind == "link") {
            // The link leads to exactly the carried bytes, so only its being a link can make the
            // answer false.
            StoreSandbox::writeBytes(sandbox.userPath("elsewhere.pdf"), onDisk);
            QVERIFY(QFile::link(sandbox.userPath("elsewhere.pdf"), path));
        } else if (kind == "fifo") {
            makeFifo(path);
        } else {
            QVERIFY(QDir().mkpath(path));
        }
        QCOMPARE(SessionFiles::holdsBytes(path, carried), same);
        // Asked in both orders, since the link, FIFO or folder may be either argument and must be
        // recognised in each place.
        QCOMPARE(SessionFiles::sameContents(path, other), same);
        QCOMPARE(SessionFiles::sameContents(other, path), same);
    }

    void writesReplaceTheFileWhole()
    {
        StoreSandbox sandbox;
        const QString path = sandbox.userPath("Ma session.cdb");
        StoreSandbox::writeBytes(path, "old");
        // Mode 0640, unlike the owner-only mode usual for temporary files: a replacement that kept
        // its staging file's mode would show.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(!SessionFiles::writeAtomically(path, "new"));
        QCOMPARE(StoreSandbox::readBytes(path), QByteArray("new"));
        // Qt also reports what the current user may do, in separate bits. The mask leaves just the
        // nine of owner, group and others.
        const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFileInfo(path).permissions() & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        // The listing includes hidden files, so a staging file left behind would appear here.
        QCOMPARE(filesIn(QFileInfo(path).absolutePath(), "*"), QStringList{"Ma session.cdb"});

        const QString link = sandbox.userPath("lien.cdb");
        QVERIFY(QFile::link(path, link));
        QVERIFY(!SessionFiles::writeAtomically(link, "through"));
        // Renaming over the link itself would have replaced it by a regular file and left the
        // target with its old bytes.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(StoreSandbox::readBytes(path), QByteArray("through"));
    }

    // A folder that the store creates and could not: said so, not "missing".
    void foldersThatCannotBeMadeAreNamed_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("mirror copy") << "mirror";
        QTest::newRow("backups, opening another file") << "open";
        QTest::newRow("backups, daily copy") << "daily";
    }
    void foldersThatCannotBeMadeAreNamed()
    {
        QFETCH(QString, how);
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session("Today"));
        // A file takes the folder's name.
        const QString blocked = how == "mirror" ? sandbox.root() + "/mirror" : sandbox.backupFolder();
        StoreSandbox::writeBytes(blocked, "not a folder");
        // The whole sentence, reason included, is compared in all three cases; only what comes
        // before it differs.
        const QString expected = QStringLiteral("Impossible de créer le dossier « %1 » : un fichier porte ce nom.")
                                     .arg(QDir::toNativeSeparators(blocked));
        if (how == "daily") {
            // The capture must exist before the store, whose constructor logs the failure.
            // Comparing the whole list also shows that nothing else was logged by the store.
            StoreLogCapture log;
            AppDataStore store;
            QCOMPARE(log.entries(), QStringList({"Erreur sauvegarde automatique : " + expected}));
            return;
        }
        // The blocked backup folder already makes the daily copy fail at the start, before the
        // opening under test. In the mirror case that folder is free, so no message is expected.
        if (how == "open")
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde automatique : Impossible de créer"));
        AppDataStore store;
        if (how == "mirror") {
            // The blocked mirror is set only now, on a running store, so the first save afterwards
            // is what meets it.
            store.setStoragePreferences({QUrl::fromLocalFile(blocked), true});
            const std::optional<QString> error = store.save();
            QVERIFY(error);
            QCOMPARE(*error, expected);
        } else {
            const QString other = sandbox.userPath("other.cdb");
            // The number 500 gives this session other identifiers than the first one, which uses
            // the default 900.
            StoreSandbox::writeSession(other, StoreSandbox::session("Other", 500));
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde : Impossible de créer"));
            const std::optional<StoreOperationError> outcome = StoreSandbox::openAndWait(store, other);
            QVERIFY(outcome);
            // The description puts its own words before the reason, so only its end is compared.
            QVERIFY2(outcome->description().endsWith(expected), qPrintable(outcome->description()));
        }
    }
};

QTEST_GUILESS_MAIN(TestStoreFiles)
#include "tst_store_files.moc"
