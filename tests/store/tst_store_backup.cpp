// The daily backup of "database.cdb" made when the store is created, and the
// five most recently modified backups kept.

#include "store/app_data_store.h"

#include "store/store_defaults.h"
#include "store_sandbox.h"

#include <QDirIterator>

namespace {

// Builds the name from the local date at the time of the call, with month and day padded to two
// digits.
QString todaysBackup(const StoreSandbox &sandbox)
{
    return sandbox.backupFolder() + "/database-" + QDate::currentDate().toString("yyyy-MM-dd") + ".cdb";
}

// The time is set last, on the file reopened without truncating it, because writing the bytes
// would set the modification time to now. setFileTime() needs an open file.
void writeWithTime(const QString &path, const QDateTime &modified)
{
    StoreSandbox::writeBytes(path, "backup");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// Hidden files are listed too, so that a dot file wrongly removed would be noticed. The names come
// in case-sensitive order, the same as QStringList::sort() gives, and a missing folder gives an
// empty list.
QStringList backupNames(const StoreSandbox &sandbox)
{
    return QDir(sandbox.backupFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// The store makes its backup and prunes old ones while it is constructed. Each test therefore lays
// out its files in a fresh sandbox first, and looks at the folder afterwards.
class TestStoreBackup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneBackupADayNeverReplaced()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session("Morning"));
        { AppDataStore store; }
        const QByteArray morning = StoreSandbox::readBytes(sandbox.databasePath());
        QCOMPARE(StoreSandbox::readBytes(todaysBackup(sandbox)), morning);

        // Same day, other contents: a second start finds today's name taken and must leave the
        // morning's bytes there.
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session("Evening"));
        { AppDataStore store; }
        QCOMPARE(StoreSandbox::readBytes(todaysBackup(sandbox)), morning);
        QCOMPARE(backupNames(sandbox).size(), 1);
    }

    // Today's backup takes one of the five places. With three older ones there are four in all and
    // none goes; with seven there are eight, so a5, a6 and a7 go.
    void theFiveMostRecentlyModifiedAreKept_data()
    {
        QTest::addColumn<int>("older");     // backups of earlier days, one day apart
        QTest::addColumn<QStringList>("kept"); // besides today's
        QTest::newRow("three") << 3 << QStringList{"database-a1.cdb", "database-a2.cdb", "database-a3.cdb"};
        QTest::newRow("seven") << 7
                               << QStringList{"database-a1.cdb", "database-a2.cdb", "database-a3.cdb",
                                              "database-a4.cdb"};
    }
    void theFiveMostRecentlyModifiedAreKept()
    {
        QFETCH(int, older);
        QFETCH(QStringList, kept);
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        // Taken once, so that the ages differ by whole days: a1 is one day old, a7 seven.
        const QDateTime now = QDateTime::currentDateTime();
        // Names say nothing of the age: only modification times count.
        for (int i = 1; i <= older; ++i)
            writeWithTime(sandbox.backupFolder() + QStringLiteral("/database-a%1.cdb").arg(i), now.addDays(-i));
        // Three years old, these would be the first to go if they counted as backups. Each misses
        // the pattern in one way: a leading dot, another extension, no "database-" at the start, a
        // capital D, or a word before it.
        const QStringList untouchable{".database-hidden.cdb", "database-notes.txt", "session.cdb", "Database-z.cdb",
                                      "copie-database-2020-01-01-120000.cdb"};
        for (const QString &name : untouchable)
            writeWithTime(sandbox.backupFolder() + "/" + name, now.addYears(-3));

        AppDataStore store;
        QStringList expected = kept + untouchable;
        expected.append(QFileInfo(todaysBackup(sandbox)).fileName());
        expected.sort();
        QCOMPARE(backupNames(sandbox), expected);
    }

    void capitalExtensionCountsAsABackup()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        const QDateTime now = QDateTime::currentDateTime();
        // Four recent backups and today's fill the five places, so the older OLD.CDB is the sixth
        // and must go. Were its extension not recognised, six files would remain.
        for (int i = 1; i <= 4; ++i)
            writeWithTime(sandbox.backupFolder() + QStringLiteral("/database-a%1.cdb").arg(i), now.addDays(-i));
        writeWithTime(sandbox.backupFolder() + "/database-OLD.CDB", now.addDays(-30));
        AppDataStore store;
        QVERIFY(!QFileInfo::exists(sandbox.backupFolder() + "/database-OLD.CDB"));
        QCOMPARE(backupNames(sandbox).size(), 5);
    }

    void failedCopyIsLoggedAndPrunesNothing()
    {
        StoreSandbox sandbox;
        // Gives the store a readable session of its own, so that only the daily copy fails and not
        // the loading.
        const QString chosen = sandbox.writeOwnFile("mine.cdb", StoreSandbox::session("Mine"));
        // Something that cannot be copied stands where "database.cdb" should be.
        QDir().mkpath(sandbox.databasePath());
        const QDateTime now = QDateTime::currentDateTime();
        // Six is already one more than the five kept. Pruning after the failed copy would leave
        // five, and the last check would show it.
        for (int i = 1; i <= 6; ++i)
            writeWithTime(sandbox.backupFolder() + QStringLiteral("/database-a%1.cdb").arg(i), now.addDays(-i));
        // Must be announced before the store exists, since the message comes from its constructor.
        // The test also fails if the message never comes.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde automatique : .*database\\.cdb"));
        AppDataStore store;
        QCOMPARE(store.clients().first().lastName, QStringLiteral("Mine"));
        QCOMPARE(backupNames(sandbox).size(), 6);
    }

    void userFileAloneIsNeverBackedUp()
    {
        StoreSandbox sandbox;
        const QString chosen = sandbox.writeOwnFile("mine.cdb", StoreSandbox::session("Mine"));
        AppDataStore store;
        // There is no "database.cdb" to copy, so even the folder is not created.
        QVERIFY(!QFileInfo::exists(sandbox.backupFolder()));
    }

    // A default file that cannot be read is kept aside once, under its
    // "illisible" name, not also as the day's backup.
    void unreadableFileIsKeptOnce()
    {
        StoreSandbox sandbox;
        const QByteArray broken = "{\"clients\": [";
        StoreSandbox::writeBytes(sandbox.databasePath(), broken);
        {
            AppDataStore store;
            QVERIFY(!store.loadError().isEmpty());
            QVERIFY(!QFileInfo::exists(todaysBackup(sandbox)));
            // An empty result means that the save succeeded. It takes the name "database.cdb", so
            // the broken bytes must by then be kept under another one.
            QVERIFY(!store.save());
        }
        QStringList copies;
        // Searches the whole application folder, backups and hidden files included, and compares
        // contents instead of names, so a second copy is found whatever it is called.
        QDirIterator it(sandbox.appFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (StoreSandbox::readBytes(path) == broken)
                copies << QFileInfo(path).fileName();
        }
        QCOMPARE(copies.size(), 1);
        QVERIFY2(copies.first().contains("illisible"), qPrintable(copies.first()));
    }
};

QTEST_GUILESS_MAIN(TestStoreBackup)
#include "tst_store_backup.moc"
