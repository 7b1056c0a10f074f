// After a save that wrote "database.cdb" but not the user's own file
// (« Enregistrement incomplet »), whatever became of the user's file, the
// next start reads the newer of the two and nothing only one of them held is
// lost; no save writes over bytes the store neither read nor wrote without
// keeping them first. Through the store's own constructor and save path; the
// steps that need it run in a child process: the user settings unwritable
// (the child acts as an ordinary user who may read them only), a stop right
// after "database.cdb" took its new bytes.

#include "store/app_data_store.h"

#include "store/session_files.h"
#include "store/session_writer.h"
#include "store/store_defaults.h"
#include "store_sandbox.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString clientName(const QString &path)
{
    const std::optional<AppDatabase> db = StoreSandbox::readSession(path);
    return db && !db->clients.isEmpty() ? db->clients.first().lastName : QString();
}

// For the record of each row: the file's SHA-256, or what lies there instead.
QString sha256(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("(a folder)");
    if (!info.isFile())
        return QStringLiteral("(nothing)");
    return QString::fromLatin1(QCryptographicHash::hash(StoreSandbox::readBytes(path), QCryptographicHash::Sha256).toHex());
}

QStringList copiesIn(const QString &backups)
{
    return QDir(backups).entryList({QStringLiteral("copie-database-*.cdb")}, QDir::Files, QDir::Name);
}

void renameClient(AppDataStore &store, const QString &name)
{
    store.editClients([&](QList<ClientItem> &clients) { clients.first().lastName = name; });
}

// The background save's outcome, waited for.
AppDataStore::SaveOutcome saveAndWait(AppDataStore &store)
{
    std::optional<AppDataStore::SaveOutcome> outcome;
    store.saveInBackgroundWithOutcome([&](const AppDataStore::SaveOutcome &result) { outcome = result; });
    if (!QTest::qWaitFor([&] { return outcome.has_value(); }, 20000))
        return {QStringLiteral("no answer"), false};
    return *outcome;
}

// The user's file made unwritable as a file manager would: moved aside as it
// is, a folder put at its place.
[[nodiscard]] bool blockAside(const QString &chosen, const QString &aside)
{
    QDir().mkpath(QFileInfo(aside).absolutePath());
    return QFile::rename(chosen, aside) && QDir().mkpath(chosen + QStringLiteral("/blocked"));
}
[[nodiscard]] bool putBack(const QString &chosen, const QString &aside)
{
    return QDir(chosen).removeRecursively() && QFile::rename(aside, chosen);
}

void setModified(const QString &path, const QDateTime &when)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// What the child steps do: the store started on the user's file it finds
// in the settings, then one step. Run as an ordinary user when asked, who may
// read the settings but not write them.
int childMain(const QStringList &args)
{
    const QString step = args.value(2);
    if (args.contains(QStringLiteral("--settings-unwritable")) && setresuid(65534, 65534, 65534) != 0)
        return 3;
    AppDataStore store;
    std::printf("read %s\n", qPrintable(store.clients().value(0).lastName));
    if (step == QLatin1String("start"))
        return 0;
    renameClient(store, args.value(3));
    if (step == QLatin1String("stop-after-database")) {
        setAfterDatabaseWritten([] { ::_exit(0); });
        store.save();
        return 4; // never reached
    }
    if (step == QLatin1String("fail-chosen")) {
        const QString chosen = store.defaultCDBFileURL().toLocalFile();
        if (!blockAside(chosen, args.value(4)))
            return 5;
        const AppDataStore::SaveOutcome outcome = saveAndWait(store);
        std::printf("told %d kept %d\n", int(outcome.error.has_value()), int(outcome.keptInDataFolder));
        return 0;
    }
    return 6;
}

} // namespace

class TestStoreNewerCopy : public QObject
{
    Q_OBJECT

    // Runs a child step; its output, or nothing when it did not end as it should.
    static std::optional<QString> runChild(const QStringList &args, bool settingsUnwritable)
    {
        QProcess child;
        QStringList all{QStringLiteral("--child")};
        all << args;
        if (settingsUnwritable)
            all << QStringLiteral("--settings-unwritable");
        child.start(QCoreApplication::applicationFilePath(), all);
        if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            qWarning("child %s: exit %d\n%s", qPrintable(args.join(' ')), child.exitCode(),
                     child.readAllStandardError().constData());
            return std::nullopt;
        }
        return QString::fromUtf8(child.readAllStandardOutput());
    }

    // Lets an ordinary user work in the sandbox's folders and files, and
    // read (only) the settings.
    static void openToAnOrdinaryUser(const StoreSandbox &sandbox)
    {
        StoreDefaults::waitForWrites();
        QDirIterator it(sandbox.root(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        ::chmod(QFile::encodeName(sandbox.root()).constData(), 0777);
        while (it.hasNext()) {
            const QString path = it.next();
            ::chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 0777 : 0666);
        }
    }

    // The files of a row, for its record.
    static void record(const char *when, const QString &chosen, const QString &database)
    {
        qInfo("%s: user's file %s, database.cdb %s", when, qPrintable(sha256(chosen)), qPrintable(sha256(database)));
    }

private Q_SLOTS:
    // A save told « Enregistrement incomplet », then something done to the
    // user's file or to "database.cdb" before the next start → the session
    // that start reads, what "Backups" keeps (nothing, or the client name of
    // the copy kept there), and both files once its first save is written.
    void theNextStartReadsTheNewerCopy_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("kept");
        QTest::newRow("the user's file put back as it was") << "putBack" << "Kept" << "";
        QTest::newRow("an older copy put at its place (cp -p)") << "olderCopy" << "Elsewhere" << "Kept";
        QTest::newRow("rewritten in place, same size and time, other bytes") << "sameStamp" << "Bexore" << "Kept";
        QTest::newRow("the settings unwritable at the failure") << "settingsUnwritable" << "Kept" << "";
        QTest::newRow("stopped right after database.cdb took the change") << "stopped" << "Kept" << "";
        QTest::newRow("database.cdb cut short since") << "truncated" << "Before" << "(cut short)";
    }
    void theNextStartReadsTheNewerCopy()
    {
        QFETCH(QString, then);
        QFETCH(QString, read);
        QFETCH(QString, kept);
        StoreSandbox sandbox;
        const QString chosen = sandbox.writeOwnFile(QStringLiteral("Atelier.cdb"), StoreSandbox::session("Before"));
        const QString aside = sandbox.userPath(QStringLiteral("aside/Atelier.cdb"));
        const QString database = sandbox.databasePath();
        {
            // Both files written once, as a session is.
            AppDataStore store;
            QVERIFY(!store.save());
        }
        const QByteArray left = StoreSandbox::readBytes(chosen);
        record("before", chosen, database);

        if (then == QLatin1String("settingsUnwritable")) {
            openToAnOrdinaryUser(sandbox);
            const std::optional<QString> out =
                runChild({QStringLiteral("fail-chosen"), QStringLiteral("Kept"), aside}, true);
            QVERIFY(out);
            QVERIFY2(out->contains(QStringLiteral("told 1 kept 1")), qPrintable(*out));
        } else if (then == QLatin1String("stopped")) {
            const std::optional<QString> out = runChild({QStringLiteral("stop-after-database"), QStringLiteral("Kept")}, false);
            QVERIFY(out);
            QCOMPARE(clientName(database), QStringLiteral("Kept"));
            QCOMPARE(StoreSandbox::readBytes(chosen), left);
        } else {
            AppDataStore store;
            QVERIFY(blockAside(chosen, aside));
            renameClient(store, QStringLiteral("Kept"));
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde fichier choisi"));
            const AppDataStore::SaveOutcome outcome = saveAndWait(store);
            QVERIFY(outcome.error && outcome.keptInDataFolder);
        }
        if (then != QLatin1String("stopped"))
            QVERIFY(putBack(chosen, aside));
        QCOMPARE(StoreSandbox::readBytes(chosen), left);
        QCOMPARE(clientName(database), QStringLiteral("Kept"));
        const QByteArray newer = StoreSandbox::readBytes(database);

        QByteArray elsewhere;
        if (then == QLatin1String("olderCopy")) {
            // Another copy of the session, brought back keeping its older time.
            elsewhere = *AppDatabase::encode(StoreSandbox::session("Elsewhere"), SessionFileFormat::save);
            StoreSandbox::writeBytes(chosen, elsewhere);
            setModified(chosen, QFileInfo(database).lastModified().addSecs(-3600));
        } else if (then == QLatin1String("sameStamp")) {
            // The same file rewritten in place, as long, its time set back.
            const QDateTime time = QFileInfo(chosen).lastModified();
            elsewhere = left;
            elsewhere.replace("Before", "Bexore");
            QCOMPARE(elsewhere.size(), left.size());
            QFile file(chosen);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write(elsewhere), elsewhere.size());
            file.close();
            setModified(chosen, time);
        } else if (then == QLatin1String("truncated")) {
            StoreSandbox::writeBytes(database, newer.left(newer.size() / 2));
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur chargement"));
        }
        const QByteArray chosenAtStart = StoreSandbox::readBytes(chosen);
        const QByteArray databaseAtStart = StoreSandbox::readBytes(database);
        record("at the start", chosen, database);

        auto store = std::make_unique<AppDataStore>();
        QCOMPARE(store->clients().first().lastName, read);
        QCOMPARE(store->defaultCDBFileURL(), QUrl::fromLocalFile(chosen));
        // Nothing either file held is lost.
        const QStringList copies = copiesIn(sandbox.backupFolder());
        if (kept.isEmpty()) {
            QVERIFY2(copies.isEmpty(), qPrintable(copies.join(' ')));
        } else {
            QCOMPARE(copies.size(), 1);
            QCOMPARE(StoreSandbox::readBytes(sandbox.backupFolder() + '/' + copies.first()), databaseAtStart);
        }
        QVERIFY(store->holdsSessionOf(QUrl::fromLocalFile(chosen)));

        // Its first save writes both files, and keeps nothing more.
        renameClient(*store, read + QStringLiteral(" saved"));
        QVERIFY(!store->save());
        QCOMPARE(clientName(chosen), read + QStringLiteral(" saved"));
        QCOMPARE(StoreSandbox::readBytes(database), StoreSandbox::readBytes(chosen));
        QCOMPARE(copiesIn(sandbox.backupFolder()), copies);
        record("after the first save", chosen, database);
        if (!elsewhere.isEmpty())
            QCOMPARE(chosenAtStart, elsewhere);

        // And the start after it reads the user's file.
        store.reset();
        AppDataStore last;
        QCOMPARE(last.clients().first().lastName, read + QStringLiteral(" saved"));
    }

    // The user's file not there at a start (its disk away, a folder at its
    // place, moved away), with no save having failed before: its path stays
    // the session's, what is saved meanwhile goes to "database.cdb", no file
    // is made anew at its place, and once it is back as it was, the next
    // start reads what was saved meanwhile and its first save writes it.
    void aFileMissingAtAStartGetsWhatWasSavedMeanwhile_data()
    {
        QTest::addColumn<QString>("away");
        QTest::newRow("its disk taken out") << "disk";
        QTest::newRow("a folder at its place") << "folder";
        QTest::newRow("moved away") << "moved";
    }
    void aFileMissingAtAStartGetsWhatWasSavedMeanwhile()
    {
        QFETCH(QString, away);
        StoreSandbox sandbox;
        const QString chosen = sandbox.userPath(QStringLiteral("key/Atelier.cdb"));
        StoreSandbox::writeSession(chosen, StoreSandbox::session("Before"));
        const QString disk = QFileInfo(chosen).absolutePath();
        const QString aside = sandbox.userPath(QStringLiteral("aside/Atelier.cdb"));
        const QString database = sandbox.databasePath();
        {
            // Chosen while it existed: a bookmark is kept beside its path.
            AppDataStore store;
            QVERIFY(!StoreSandbox::openAndWait(store, chosen));
            QVERIFY(StoreDefaults::chosenFileBookmark());
        }
        const QByteArray left = StoreSandbox::readBytes(chosen);
        // The first run's empty session, kept as the file was opened.
        const QStringList copies = copiesIn(sandbox.backupFolder());
        record("before", chosen, database);
        if (away == QLatin1String("disk"))
            QVERIFY(QDir().rename(disk, disk + QStringLiteral("-away")));
        else if (away == QLatin1String("folder"))
            QVERIFY(blockAside(chosen, aside));
        else
            QVERIFY(QFile::rename(chosen, aside));
        {
            AppDataStore store;
            QCOMPARE(store.defaultCDBFileURL(), QUrl::fromLocalFile(chosen));
            QCOMPARE(store.clients().first().lastName, QStringLiteral("Before"));
            renameClient(store, QStringLiteral("Meanwhile"));
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde fichier choisi"));
            const AppDataStore::SaveOutcome outcome = saveAndWait(store);
            QVERIFY(outcome.error && outcome.keptInDataFolder);
            QVERIFY2(outcome.error->contains(QDir::toNativeSeparators(chosen)), qPrintable(*outcome.error));
            QCOMPARE(clientName(database), QStringLiteral("Meanwhile"));
            QVERIFY(!QFileInfo(chosen).isFile());
        }
        record("meanwhile", chosen, database);
        if (away == QLatin1String("disk"))
            QVERIFY(QDir().rename(disk + QStringLiteral("-away"), disk));
        else if (away == QLatin1String("folder"))
            QVERIFY(putBack(chosen, aside));
        else
            QVERIFY(QFile::rename(aside, chosen));
        QCOMPARE(StoreSandbox::readBytes(chosen), left);

        auto store = std::make_unique<AppDataStore>();
        QCOMPARE(store->clients().first().lastName, QStringLiteral("Meanwhile"));
        QVERIFY(!store->save());
        QCOMPARE(clientName(chosen), QStringLiteral("Meanwhile"));
        QCOMPARE(copiesIn(sandbox.backupFolder()), copies);
        record("after the first save once back", chosen, database);
    }

    // A file another program wrote while the session was open (or only
    // touched) → whether the save keeps what it held before replacing it.
    void aSaveKeepsWhatAnotherProgramWroteFirst_data()
    {
        QTest::addColumn<QString>("target"); // chosen, database
        QTest::addColumn<QString>("how");    // rewritten, olderCopy, touched
        QTest::addColumn<bool>("keeps");
        for (const char *target : {"chosen", "database"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 rewritten").arg(target))) << target << "rewritten" << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 replaced by an older copy").arg(target)))
                << target << "olderCopy" << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 copied back as it was").arg(target)))
                << target << "touched" << false;
        }
    }
    void aSaveKeepsWhatAnotherProgramWroteFirst()
    {
        QFETCH(QString, target);
        QFETCH(QString, how);
        QFETCH(bool, keeps);
        StoreSandbox sandbox;
        const QString chosen = sandbox.writeOwnFile(QStringLiteral("Atelier.cdb"), StoreSandbox::session("Before"));
        AppDataStore store;
        QVERIFY(!store.save());
        const QString path = target == QLatin1String("chosen") ? chosen : sandbox.databasePath();
        const QByteArray saved = StoreSandbox::readBytes(path);
        const QDateTime time = QFileInfo(path).lastModified();
        QByteArray other = *AppDatabase::encode(StoreSandbox::session("Elsewhere"), SessionFileFormat::save);
        if (how == QLatin1String("touched"))
            other = saved;
        // Written by another program through a file of its own put in place.
        StoreSandbox::writeBytes(path + QStringLiteral(".other"), other);
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(path + QStringLiteral(".other"), path));
        if (how != QLatin1String("rewritten"))
            setModified(path, time);
        record("written elsewhere", chosen, sandbox.databasePath());

        renameClient(store, QStringLiteral("Mine"));
        QSignalSpy told(&store, &AppDataStore::copiesKept);
        QVERIFY(!store.save());
        QCOMPARE(clientName(chosen), QStringLiteral("Mine"));
        QCOMPARE(clientName(sandbox.databasePath()), QStringLiteral("Mine"));
        const QStringList copies = copiesIn(sandbox.backupFolder());
        QCOMPARE(copies.size(), keeps ? 1 : 0);
        // Told where the copy is.
        QCOMPARE(told.size(), keeps ? 1 : 0);
        if (keeps) {
            QCOMPARE(StoreSandbox::readBytes(sandbox.backupFolder() + '/' + copies.first()), other);
            QVERIFY2(told.first().first().toString().contains(sandbox.backupFolder() + '/' + copies.first()),
                     qPrintable(told.first().first().toString()));
        }
        record("after the save", chosen, sandbox.databasePath());
    }

    // A user upgrading with the mark an older version kept in the user
    // settings (by the files' stamps): it is read once and dropped, and the
    // starts after it read the newer copy until a save writes both files.
    void anOlderVersionsMarkIsReadOnce()
    {
        StoreSandbox sandbox;
        const QString chosen = sandbox.writeOwnFile(QStringLiteral("Atelier.cdb"), StoreSandbox::session("Before"));
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session("Kept"));
        StoreDefaults::setChosenFileBehind({QDir::cleanPath(chosen), *SessionFiles::stamp(sandbox.databasePath()),
                                            SessionFiles::stamp(chosen)});
        StoreDefaults::waitForWrites();
        for (int start = 0; start < 2; ++start) {
            AppDataStore store;
            QCOMPARE(store.clients().first().lastName, QStringLiteral("Kept"));
            QVERIFY(!StoreDefaults::chosenFileBehind());
            QCOMPARE(clientName(chosen), QStringLiteral("Before"));
        }
        {
            AppDataStore store;
            QVERIFY(!store.save());
        }
        QCOMPARE(clientName(chosen), QStringLiteral("Kept"));
        QVERIFY(copiesIn(sandbox.backupFolder()).isEmpty());
    }

    // The session moved to a file of the user's choice (exported there, then
    // made its file, as « Choisir un emplacement… » does): the store wrote
    // that file, and its next save replaces it keeping no copy.
    void aFileTheStoreExportedIsReplacedWithoutACopy()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session("Before"));
        AppDataStore store;
        const QString moved = sandbox.userPath(QStringLiteral("ailleurs/Atelier.cdb"));
        QVERIFY(!store.exportDatabase(QUrl::fromLocalFile(moved)));
        store.setDefaultCDBFile(QUrl::fromLocalFile(moved));
        QSignalSpy told(&store, &AppDataStore::copiesKept);
        QVERIFY(!store.save());
        QCOMPARE(clientName(moved), QStringLiteral("Before"));
        QVERIFY(copiesIn(sandbox.backupFolder()).isEmpty());
        QCOMPARE(told.size(), 0);
    }

    // A save whose note of the newer file cannot be written, while the user's
    // file fails too: nothing is claimed kept, and "database.cdb" is left as
    // it was, which the next start reads with the user's file.
    void aSaveThatCannotLeaveItsNoteClaimsNothing()
    {
        StoreSandbox sandbox;
        const QString chosen = sandbox.writeOwnFile(QStringLiteral("Atelier.cdb"), StoreSandbox::session("Before"));
        const QString aside = sandbox.userPath(QStringLiteral("aside/Atelier.cdb"));
        AppDataStore store;
        QVERIFY(!store.save());
        const QByteArray before = StoreSandbox::readBytes(sandbox.databasePath());
        QVERIFY(QDir().mkpath(sandbox.databasePath() + QStringLiteral(".newer/blocked")));
        QVERIFY(blockAside(chosen, aside));
        renameClient(store, QStringLiteral("Lost"));
        const AppDataStore::SaveOutcome outcome = saveAndWait(store);
        QVERIFY(outcome.error);
        QVERIFY(!outcome.keptInDataFolder);
        QCOMPARE(StoreSandbox::readBytes(sandbox.databasePath()), before);
    }

    // The user's file written elsewhere after « Enregistrement incomplet »,
    // then the application started twice with the settings unwritable: the
    // change only "database.cdb" held is kept in "Backups" once, not at each start.
    void noStartKeepsTheSameCopyTwice()
    {
        StoreSandbox sandbox;
        const QString chosen = sandbox.writeOwnFile(QStringLiteral("Atelier.cdb"), StoreSandbox::session("Before"));
        const QString aside = sandbox.userPath(QStringLiteral("aside/Atelier.cdb"));
        {
            AppDataStore store;
            QVERIFY(!store.save());
            QVERIFY(blockAside(chosen, aside));
            renameClient(store, QStringLiteral("Kept"));
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde fichier choisi"));
            const AppDataStore::SaveOutcome outcome = saveAndWait(store);
            QVERIFY(outcome.error && outcome.keptInDataFolder);
        }
        QVERIFY(putBack(chosen, aside));
        StoreSandbox::writeSession(chosen, StoreSandbox::session("Elsewhere"));
        openToAnOrdinaryUser(sandbox);
        for (int start = 0; start < 2; ++start) {
            const std::optional<QString> out = runChild({QStringLiteral("start")}, true);
            QVERIFY(out);
            QVERIFY2(out->contains(QStringLiteral("read Elsewhere")), qPrintable(*out));
        }
        const QStringList copies = copiesIn(sandbox.backupFolder());
        QCOMPARE(copies.size(), 1);
        QCOMPARE(clientName(sandbox.backupFolder() + '/' + copies.first()), QStringLiteral("Kept"));
    }
};

int main(int argc, char **argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        return childMain(app.arguments());
    }
    // Settings of its own, which the children acting as an ordinary user
    // can reach and read (the user's own folder would be closed to them).
    QTemporaryDir config;
    ::chmod(QFile::encodeName(config.path()).constData(), 0755);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QCoreApplication app(argc, argv);
    TestStoreNewerCopy test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_store_newer_copy.moc"
