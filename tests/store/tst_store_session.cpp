// The store's creation, new-session values, the user's own session file, the
// data folder's older names, the reset and the digests.

#include "store/app_data_store.h"

#include "platform/app_settings.h"
#include "platform/bookmark.h"
#include "platform/settings_writes.h"
#include "store/store_defaults.h"
#include "store_sandbox.h"

#include <QSettings>
#include <QSignalSpy>

namespace {

QStringList names(const QList<TagItem> &tags)
{
    return StoreSandbox::names(tags);
}

QSet<QUuid> idsNamed(const QList<TagItem> &tags, const QStringList &wanted)
{
    return StoreSandbox::idsNamed(tags, wanted);
}

// Keeps the order of the tags, so comparing two such lists checks which status has which color,
// not just the set of colors used.
QList<TagColorOption> colors(const QList<TagItem> &tags)
{
    QList<TagColorOption> list;
    for (const TagItem &tag : tags)
        list.append(tag.color);
    return list;
}

// Shared by the tests that end up with a new session: first run, vanished chosen file, reset. A
// QCOMPARE that fails here returns from this helper alone; the calling test goes on to its next
// line, so one cause can show up as several failures.
void checkDefaultStatuses(const AppDataStore &store)
{
    QCOMPARE(names(store.quoteStatuses()), QStringList({"Brouillon", "Envoyé", "Validé", "Refusé"}));
    QCOMPARE(colors(store.quoteStatuses()), QList<TagColorOption>({TagColorOption::gray, TagColorOption::blue,
                                                                   TagColorOption::green, TagColorOption::red}));
    QCOMPARE(names(store.invoiceStatuses()), QStringList({"Brouillon", "Envoyé", "Payé"}));
    QCOMPARE(colors(store.invoiceStatuses()),
             QList<TagColorOption>({TagColorOption::gray, TagColorOption::blue, TagColorOption::green}));
    QCOMPARE(names(store.projectStatuses()), QStringList({"En cours", "À venir", "Terminé", "Annulé"}));
    QCOMPARE(colors(store.projectStatuses()), QList<TagColorOption>({TagColorOption::blue, TagColorOption::orange,
                                                                     TagColorOption::green, TagColorOption::red}));
    // The expected identifiers are looked up by name in the store's own list, as those of a new
    // session aren't known beforehand. All the seeded statuses are protected, in each of the three
    // lists.
    QCOMPARE(store.protectedQuoteStatusIDs(), idsNamed(store.quoteStatuses(), names(store.quoteStatuses())));
    QCOMPARE(store.protectedInvoiceStatusIDs(), idsNamed(store.invoiceStatuses(), names(store.invoiceStatuses())));
    QCOMPARE(store.protectedProjectStatusIDs(), idsNamed(store.projectStatuses(), names(store.projectStatuses())));
    // The name lock is narrower than the protection: of the four project statuses, only the two
    // that close a project have it.
    QCOMPARE(store.nameLockedProjectStatusIDs(), idsNamed(store.projectStatuses(), {"Terminé", "Annulé"}));
}

} // namespace

// Each test declares its StoreSandbox before its stores. C++ destroys locals in reverse order, so
// a store, with the writes it still has to finish, is gone before the sandbox it writes into.
// Tests that aren't about a first run put a session file at databasePath() first, else the store
// would seed a new session.
class TestStoreSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstRunSeedsWritesAndMakesNoBackup()
    {
        StoreSandbox sandbox;
        // Has to exist before the store, since the messages that count are those logged while the
        // store is being constructed.
        StoreLogCapture log;
        AppDataStore store;
        // No file on a first run is nothing wrong.
        QCOMPARE(log.entries(), QStringList());
        checkDefaultStatuses(store);
        QCOMPARE(store.projectTypeOptions(), QStringList({"Clients", "Autre"}));
        QCOMPARE(store.preferences().sidebarMenuItems.size(), 9);
        QCOMPARE(store.companySettings().tvaNote, QStringLiteral("TVA non applicable, art. 293 B du CGI"));
        QCOMPARE(store.accountingRecipeSettings().title, QStringLiteral("Livre des recettes"));
        QCOMPARE(store.stockSettings().labelSubTags, QStringLiteral("Sous-tags"));
        QVERIFY(store.loadError().isEmpty());

        // Read back from the disk rather than asked of the store. The test makes no call to
        // save(), so the file found here was written by the constructor.
        const std::optional<AppDatabase> written = StoreSandbox::readSession(sandbox.databasePath());
        QVERIFY(written);
        QCOMPARE(written->quoteStatuses, store.quoteStatuses());
        QCOMPARE(*written->projectStatuses, store.projectStatuses());
        QCOMPARE(*written->sessionID, store.sessionID());
        QVERIFY(!QFileInfo::exists(sandbox.backupFolder()));
    }

    void sessionFileWithoutRecordsLoadsAndIsBackedUp()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        // A session with no client is still a session. If the store took an empty client list for
        // a first run, it would seed new statuses and replace the identifiers compared below.
        db.clients.clear();
        StoreSandbox::writeSession(sandbox.databasePath(), db);
        AppDataStore store;
        QCOMPARE(store.sessionID(), *db.sessionID);
        // The stored draft status keeps its identifier: loaded, not seeded.
        QCOMPARE(store.quoteStatuses().first(), db.quoteStatuses.first());
        QCOMPARE(store.quoteStatuses().size(), 4);
        QVERIFY(QFileInfo::exists(sandbox.backupFolder() + "/database-"
                                  + QDate::currentDate().toString("yyyy-MM-dd") + ".cdb"));
    }

    void chosenFileAloneIsLoadedAndNothingIsWritten()
    {
        StoreSandbox sandbox;
        // The test names the chosen file nowhere else, so writeOwnFile() also has to record it as
        // the user's choice, besides writing it.
        const QString chosen = sandbox.writeOwnFile("Activité.cdb", StoreSandbox::session("Chosen"));
        AppDataStore store;
        QCOMPARE(store.clients().first().lastName, QStringLiteral("Chosen"));
        QCOMPARE(store.defaultCDBFileURL(), QUrl::fromLocalFile(chosen));
        // Loading from the user's file leaves the data folder without a copy; a copy appears there
        // only with a save, as the next test checks.
        QVERIFY(!QFileInfo::exists(sandbox.databasePath()));
        QVERIFY(!QFileInfo::exists(sandbox.backupFolder()));
    }

    // Whether the session's own file holds the session the store holds, so
    // that choosing it again need not read it: once read, then once each
    // save writes it; never once another program replaced or rewrote it,
    // nor the file of a session left, nor the data folder's copy of a
    // session that lives in the user's file.
    void filesThatHoldTheSessionHeld()
    {
        StoreSandbox sandbox;
        const QString chosen = sandbox.writeOwnFile("Activité.cdb", StoreSandbox::session("Chosen"));
        const QUrl chosenURL = QUrl::fromLocalFile(chosen);
        const QUrl databaseURL = QUrl::fromLocalFile(sandbox.databasePath());
        // Held by pointer so that the store can be destroyed halfway, before the settings are
        // changed for the second store at the end.
        auto store = std::make_unique<AppDataStore>();
        QVERIFY(store->holdsSessionOf(chosenURL));
        QVERIFY(!store->holdsSessionOf(databaseURL));
        // save() returns a value that tests false when all went well, hence the negation here and
        // in the other tests. openAndWait() and resetToNewSession() are read the same way.
        QVERIFY(!store->save());
        QVERIFY(store->holdsSessionOf(chosenURL));
        QVERIFY(QFileInfo::exists(sandbox.databasePath()));
        QVERIFY(!store->holdsSessionOf(databaseURL));
        // Replaced by another program with the very same bytes, or written in place.
        const QByteArray bytes = StoreSandbox::readBytes(chosen);
        // The new file is written under another name and then takes the place of the first one.
        // Its bytes are equal, so a check by content would still say the session is held; the
        // answer has to become false because the file itself is another one.
        StoreSandbox::writeBytes(chosen + ".new", bytes);
        QVERIFY(QFile::remove(chosen) && QFile::rename(chosen + ".new", chosen));
        QVERIFY(!store->holdsSessionOf(chosenURL));
        QVERIFY(!store->save());
        QVERIFY(store->holdsSessionOf(chosenURL));
        // One space after the end changes nothing in the session but does change the file. write()
        // returns the count of bytes taken, here 1. The handle is closed before the check so that
        // the byte has left the buffer.
        QFile inPlace(chosen);
        QVERIFY(inPlace.open(QIODevice::Append) && inPlace.write(" ") == 1);
        inPlace.close();
        QVERIFY(!store->holdsSessionOf(chosenURL));
        QVERIFY(!store->save());
        QVERIFY(store->holdsSessionOf(chosenURL));

        // Another file opened: it, and the files its save writes, only.
        const QString other = sandbox.userPath("Autre.cdb");
        StoreSandbox::writeSession(other, StoreSandbox::session("Other", 500));
        // Opening moves the store to the other file: that one is held from here on and the earlier
        // one no longer is, though nobody touched it.
        QVERIFY(!StoreSandbox::openAndWait(*store, other));
        QVERIFY(store->holdsSessionOf(QUrl::fromLocalFile(other)));
        QVERIFY(!store->holdsSessionOf(chosenURL));
        // Writes can still be running after the file is opened. The same question is asked before
        // and after they end, because a write that replaces the file must not make the store take
        // its own work for another program's.
        QTRY_VERIFY(!store->isWriting());
        QVERIFY(store->holdsSessionOf(QUrl::fromLocalFile(other)));
        // After the reset the session lives in the data folder again, so the answers swap:
        // databaseURL, refused all along while a user's file was in use, is now the one held.
        store->resetToNewSession();
        QVERIFY(!store->holdsSessionOf(QUrl::fromLocalFile(other)));
        QVERIFY(store->holdsSessionOf(databaseURL));
        // This is the reset of the unique_ptr, which destroys the store; it isn't
        // resetToNewSession(). The store has to be gone before the file is broken and chosen
        // again, or its pending writes could land on top.
        store.reset();

        // A file that could not be read holds nothing the store holds.
        StoreSandbox::writeBytes(chosen, "{ broken");
        StoreDefaults::setChosenFilePath(chosenURL);
        // Has to come before the store is constructed, as the message is logged there. An expected
        // message that doesn't come fails the test too, so this also checks that the error is
        // reported.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur chargement"));
        AppDataStore unreadable;
        QVERIFY(!unreadable.holdsSessionOf(chosenURL));
    }

    void chosenFileIsPreferredOverDefaultFile()
    {
        StoreSandbox sandbox;
        const QString chosen = sandbox.userPath("mine.cdb");
        StoreSandbox::writeSession(chosen, StoreSandbox::session("Chosen"));
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session("Default"));
        AppDataStore first;
        // The first store only records the choice; the second plays the next start and reads it.
        // The first is still alive at that point, so the choice has to be readable without waiting
        // for its destruction.
        first.setDefaultCDBFile(QUrl::fromLocalFile(chosen));
        AppDataStore second;
        QCOMPARE(second.clients().first().lastName, QStringLiteral("Chosen"));
    }

    // Neither the chosen file nor a default file exists, so the store seeds a session. It also
    // tries to write to the remembered path, whose folder "gone" is missing: that failure is
    // logged, and must not keep the data folder's file from being written.
    void vanishedChosenFileMakesAFirstRun()
    {
        StoreSandbox sandbox;
        StoreDefaults::setChosenFilePath(QUrl::fromLocalFile(sandbox.root() + "/gone/away.cdb"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde fichier choisi"));
        AppDataStore store;
        checkDefaultStatuses(store);
        QVERIFY(QFileInfo::exists(sandbox.databasePath()));
    }

    void chosenFileIsRememberedAndForgotten()
    {
        StoreSandbox sandbox;
        const QString chosen = sandbox.userPath("s.cdb");
        // An empty object is enough: the file has to exist to be bookmarked, and choosing it
        // doesn't load it.
        StoreSandbox::writeBytes(chosen, "{}");
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        AppDataStore store;
        QSignalSpy changed(&store, &AppDataStore::defaultCDBFileURLChanged);
        store.setDefaultCDBFile(QUrl::fromLocalFile(chosen));
        QCOMPARE(store.defaultCDBFileURL(), QUrl::fromLocalFile(chosen));
        QCOMPARE(changed.size(), 1);
        QVERIFY(StoreDefaults::chosenFileBookmark());
        QCOMPARE(StoreDefaults::chosenFilePath(), QUrl::fromLocalFile(chosen));

        // A file that cannot be bookmarked: the older bookmark goes with the
        // path that replaces it, else it would win at the next start.
        const QUrl unmarked = QUrl::fromLocalFile(sandbox.userPath("not-yet.cdb"));
        // This file doesn't exist, which is why no bookmark can be made for it. The path is then
        // the only trace of the choice.
        store.setDefaultCDBFile(unmarked);
        QVERIFY(!StoreDefaults::chosenFileBookmark());
        QCOMPARE(StoreDefaults::chosenFilePath(), unmarked);
        store.setDefaultCDBFile(QUrl::fromLocalFile(chosen));
        QVERIFY(StoreDefaults::chosenFileBookmark());
        QCOMPARE(StoreDefaults::chosenFilePath(), QUrl::fromLocalFile(chosen));

        store.clearDefaultCDBFile();
        QVERIFY(store.defaultCDBFileURL().isEmpty());
        QVERIFY(!StoreDefaults::chosenFileBookmark());
        QVERIFY(!StoreDefaults::chosenFilePath());
    }

    // The choice is written off the interface thread: it reads back at once,
    // reaches the disk in the order asked, and a later write of the same
    // entries lands after it.
    void chosenFileReachesTheDiskInOrder()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        const QUrl first = QUrl::fromLocalFile(sandbox.userPath("first.cdb"));
        const QUrl second = QUrl::fromLocalFile(sandbox.userPath("second.cdb"));
        // Looks at the settings file through a QSettings of its own, going round StoreDefaults.
        // StoreDefaults also answers from writes still on their way, so it couldn't tell whether a
        // choice has been written.
        const auto onDisk = [] {
            QSettings settings(AppSettings::open()->fileName(), QSettings::IniFormat);
            return QUrl(settings.value(QStringLiteral("defaultCDBFilePath")).toString());
        };
        {
            AppDataStore store;
            // Even turns choose first, odd ones second. The last is i = 19, which is odd, so
            // second has to win; a write that overtook another could leave first behind.
            for (int i = 0; i < 20; ++i)
                store.setDefaultCDBFile(i % 2 ? second : first);
            QCOMPARE(StoreDefaults::chosenFilePath(), second);
            // Created while the writes of the other store may still be on their way, so a second
            // store has to see the pending choice too.
            AppDataStore next;
            QCOMPARE(next.defaultCDBFileURL(), second);
        }
        // Once the store is gone, the last choice is on disk.
        QCOMPARE(onDisk(), second);

        // No store is alive here to finish the writes as it is destroyed, so the test waits for
        // them itself. The first call writes both entries, with no bookmark; the second writes the
        // path alone and has to land after it.
        StoreDefaults::setChosenFile(std::nullopt, first);
        StoreDefaults::setChosenFilePath(second);
        QCOMPARE(StoreDefaults::chosenFilePath(), second);
        StoreDefaults::waitForWrites();
        QCOMPARE(onDisk(), second);
        QVERIFY(!StoreDefaults::chosenFileBookmark());
    }

    // A write of the store's settings begins once the turn that asked for it
    // is over: a write of the settings that the window makes itself in that
    // turn (the recent files, as a session opens) does not wait for it to
    // reach the disk, and neither write loses the other's entries.
    void settingsWritesBeginOnceTheTurnIsOver()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        const QUrl chosen = QUrl::fromLocalFile(sandbox.userPath("chosen.cdb"));
        const auto onDisk = [](const QString &key) {
            QSettings settings(AppSettings::open()->fileName(), QSettings::IniFormat);
            return settings.value(key).toString();
        };
        const QString recents = AppSettings::recentCDBEntries();
        {
            AppDataStore store;
            store.setDefaultCDBFile(chosen);
            // Written straight to the settings, as the window does, and after the store has asked
            // for its own write. Were that write already running, this line could have to wait for
            // it.
            AppSettings::open()->setValue(recents, QStringLiteral("[]"));
            QCOMPARE(StoreDefaults::chosenFilePath(), chosen);
            // The event loop hasn't run since setDefaultCDBFile(), so the turn isn't over and the
            // entry is still missing from the file, although the line above already reads it back.
            QCOMPARE(onDisk(QStringLiteral("defaultCDBFilePath")), QString());
            // QTRY_COMPARE runs the event loop while it waits, which ends the turn and lets the
            // write begin. A plain QCOMPARE would go on finding an empty value.
            QTRY_COMPARE(QUrl(onDisk(QStringLiteral("defaultCDBFilePath"))), chosen);
            QCOMPARE(onDisk(recents), QStringLiteral("[]"));

            // Asked for again in one turn: read back at once, the last one on disk.
            store.setDefaultCDBFile(QUrl::fromLocalFile(sandbox.userPath("a.cdb")));
            // The removal sits between two choices on purpose. If requests of one turn were merged
            // wrongly, the path could end up removed or left at a.cdb instead of chosen.
            store.clearDefaultCDBFile();
            store.setDefaultCDBFile(chosen);
            QCOMPARE(StoreDefaults::chosenFilePath(), chosen);
        }
        // The event loop hasn't run since the last three requests. The entry is on disk because
        // the end of the block destroyed the store, which finishes its writes first.
        QCOMPARE(QUrl(onDisk(QStringLiteral("defaultCDBFilePath"))), chosen);
        QCOMPARE(onDisk(recents), QStringLiteral("[]"));
        // This entry was set directly and not through the store, so the test takes it out itself.
        AppSettings::open()->remove(recents);
    }

    // While writes are on their way, what is read comes from memory, as they
    // leave the settings: a read never opens the file a write may hold.
    void settingsReadWhileWritesAreOnTheirWayComeFromMemory()
    {
        StoreSandbox sandbox;
        const QString kept = QStringLiteral("kept"), gone = QStringLiteral("gone"), added = QStringLiteral("added");
        // As an earlier run left them.
        AppSettings::open()->setValue(kept, QStringLiteral("stored"));
        AppSettings::open()->setValue(gone, QStringLiteral("old"));
        // A value stands for an entry to set, std::nullopt for one to remove. From here until the
        // writes are done, reads are answered from the settings as they stood at this call, with
        // these two changes applied.
        SettingsWrites::write({{added, QStringLiteral("new")}, {gone, std::nullopt}});
        // The file changed behind the writes' back: not read while they are on their way.
        AppSettings::open()->setValue(kept, QStringLiteral("changed"));
        // The file says "changed" by now, but the state in memory was taken before that, so
        // "stored" is the right answer.
        QCOMPARE(SettingsWrites::value(kept).toString(), QStringLiteral("stored"));
        QCOMPARE(SettingsWrites::value(added).toString(), QStringLiteral("new"));
        QVERIFY(!SettingsWrites::value(gone).isValid());
        // An entry that is in neither the settings nor the writes gives an invalid value, the same
        // answer as for a removed one; it doesn't send the read back to the file.
        QVERIFY(!SettingsWrites::value(QStringLiteral("never")).isValid());
        SettingsWrites::waitForWrites();
        // Done: the file again.
        QCOMPARE(SettingsWrites::value(kept).toString(), QStringLiteral("changed"));
        // The two writes touched only their own entries: kept has the value set behind their back,
        // not the "stored" they had in memory.
        QCOMPARE(SettingsWrites::value(added).toString(), QStringLiteral("new"));
        QVERIFY(!AppSettings::open()->contains(gone));
        SettingsWrites::clearAll();
    }

    void newChosenFileWithoutBookmarkDropsTheOlderBookmark()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        const QString older = sandbox.userPath("older.cdb");
        StoreSandbox::writeSession(older, StoreSandbox::session("Older"));
        const QString newer = sandbox.userPath("newer.cdb"); // not written yet
        {
            AppDataStore store;
            store.setDefaultCDBFile(QUrl::fromLocalFile(older));
            // The older file has a bookmark, the newer one can't have one yet. If the older
            // bookmark stayed, the next start would follow it and open the "Older" session.
            store.setDefaultCDBFile(QUrl::fromLocalFile(newer));
            QVERIFY(!store.save());
        }
        AppDataStore next;
        QCOMPARE(next.defaultCDBFileURL(), QUrl::fromLocalFile(newer));
        // "Martin" is the client of the session that was loaded at the start. Choosing a file
        // changes where the session is saved, not what it holds, so save() wrote that session to
        // the newer file.
        QCOMPARE(next.clients().first().lastName, QStringLiteral("Martin"));
    }

    void restoreFollowsTheBookmark_data()
    {
        // The change made to the chosen file between two runs: "none", "replace" or "delete". The
        // path found again is the same for all three; only the fate of the bookmark differs.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("bookmarkRenewed");
        QTest::newRow("unchanged") << "none" << false;
        QTest::newRow("replaced by a save") << "replace" << true;
        // Its path stays the session's file, written again once it is back.
        QTest::newRow("deleted, path stored") << "delete" << false;
    }
    void restoreFollowsTheBookmark()
    {
        QFETCH(QString, change);
        QFETCH(bool, bookmarkRenewed);
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        const QString chosen = sandbox.userPath("s.cdb");
        StoreSandbox::writeSession(chosen, StoreSandbox::session("Chosen"));
        const QByteArray bookmark = *Bookmark::create(QUrl::fromLocalFile(chosen));
        // Bookmark and path are stored directly, before any store exists, to stand for what an
        // earlier run left behind.
        StoreDefaults::setChosenFileBookmark(bookmark);
        StoreDefaults::setChosenFilePath(QUrl::fromLocalFile(chosen));
        if (change == "replace") {
            // A new file takes the name while the old one still exists, as an atomic save does.
            StoreSandbox::writeSession(chosen + ".new", StoreSandbox::session("Chosen"));
            QFile::remove(chosen);
            QVERIFY(QFile::rename(chosen + ".new", chosen));
        } else if (change == "delete") {
            QFile::remove(chosen);
        }
        AppDataStore store;
        QCOMPARE(store.defaultCDBFileURL(), QUrl::fromLocalFile(chosen));
        // The bookmark is read without a check, so it has to be stored in every case. After a
        // deletion the old one is kept, as there is no file to make a new one from; after a
        // replacement it has to differ from the old one.
        QCOMPARE(*StoreDefaults::chosenFileBookmark() != bookmark, bookmarkRenewed);
    }

    void pathWithoutBookmarkIsRestoredAsIs()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        // The folder doesn't exist either. The path still stays the user's choice, while the
        // session comes from the data folder, hence "Martin". Unlike in
        // vanishedChosenFileMakesAFirstRun(), a default file is there to load.
        const QUrl url = QUrl::fromLocalFile(sandbox.root() + "/nowhere/x.cdb");
        StoreDefaults::setChosenFilePath(url);
        AppDataStore store;
        QCOMPARE(store.defaultCDBFileURL(), url);
        QCOMPARE(store.clients().first().lastName, QStringLiteral("Martin"));
    }

    void reresolveFollowsAMovedBookmarkOnly()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        AppDataStore store;
        const QUrl before = store.defaultCDBFileURL();
        store.reresolveDefaultCDBFile(); // nothing stored
        QCOMPARE(store.defaultCDBFileURL(), before);

        const QString chosen = sandbox.userPath("s.cdb");
        StoreSandbox::writeSession(chosen, StoreSandbox::session());
        // Only the bookmark is stored, and without telling the store. The address found below can
        // therefore come from nowhere but the bookmark, and only once it is resolved again.
        StoreDefaults::setChosenFileBookmark(*Bookmark::create(QUrl::fromLocalFile(chosen)));
        store.reresolveDefaultCDBFile();
        QCOMPARE(store.defaultCDBFileURL(), QUrl::fromLocalFile(chosen));
    }

    // The older folder always starts with a database.json. The rows add what could be in its way:
    // the new folder already there, or a database.cdb next to the JSON file.
    void olderNamesAreMovedIn_data()
    {
        QTest::addColumn<bool>("withNewFolder");
        QTest::addColumn<bool>("withNewFile");
        QTest::newRow("only older names") << false << false;
        QTest::newRow("both folders") << true << false;
        QTest::newRow("both files") << false << true;
    }
    void olderNamesAreMovedIn()
    {
        QFETCH(bool, withNewFolder);
        QFETCH(bool, withNewFile);
        StoreSandbox sandbox;
        const QString older = sandbox.dataHome() + "/Velbra Manager";
        StoreSandbox::writeSession(older + "/database.json", StoreSandbox::session("Json"));
        if (withNewFolder)
            QDir().mkpath(sandbox.appFolder());
        if (withNewFile)
            StoreSandbox::writeSession(older + "/database.cdb", StoreSandbox::session("Cdb"));

        // This static call does the moving, with no store involved, so the checks below see its
        // effect alone.
        const QUrl database = AppDataStore::defaultDatabaseURL();
        QCOMPARE(database, QUrl::fromLocalFile(sandbox.databasePath()));
        // An existing new folder stops the move, even when it is empty as here: the older file
        // stays where it is and nothing is put in the new folder.
        if (withNewFolder) {
            QVERIFY(QFileInfo::exists(older + "/database.json"));
            QVERIFY(!QFileInfo::exists(sandbox.databasePath()));
            return;
        }
        QVERIFY(!QFileInfo::exists(older));
        // Without a database.cdb, the JSON file takes that name and is gone under its own. With
        // one, the name is taken: the JSON file moves along with the folder but keeps its name,
        // and the session read is "Cdb".
        QCOMPARE(QFileInfo::exists(sandbox.appFolder() + "/database.json"), withNewFile);
        QCOMPARE(StoreSandbox::readSession(sandbox.databasePath())->clients.first().lastName,
                 withNewFile ? QStringLiteral("Cdb") : QStringLiteral("Json"));
    }

    void mediaFolderIsNamedBySessionAndCreated()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        AppDataStore store;
        const QUrl folder = store.sessionMediaFolderURL();
        QCOMPARE(folder.toLocalFile(), sandbox.mediaFolder(StoreSandbox::uuid(900)));
        // The number 900 is 384 in hexadecimal, seen in the first group. The literal also fixes
        // the spelling, upper case and without braces, which matters where file names are
        // case-sensitive: another spelling would be another folder.
        QVERIFY(folder.toLocalFile().contains("B0000384-1234-4ABC-8DEF-012345678984"));
        // Nothing else in the test creates the folder, so asking for its address does.
        QVERIFY(QFileInfo(folder.toLocalFile()).isDir());
    }

    void resetStartsAnEmptySession()
    {
        StoreSandbox sandbox;
        const QString chosen = sandbox.userPath("s.cdb");
        AppDatabase db = StoreSandbox::session();
        db.sessionName = QStringLiteral("Atelier");
        db.sessionProfileImageName = QStringLiteral("avatar3");
        db.sessionProfilePhotoData = QByteArray("jpeg");
        // A password is set so that the reset has one to clear. If it stayed, the new session
        // would ask for the code of the one left.
        db.preferences.appPassword = AppDataStore::codeDigest("1234");
        StoreSandbox::writeSession(chosen, db);
        StoreDefaults::setChosenFilePath(QUrl::fromLocalFile(chosen));
        AppDataStore store;
        QCOMPARE(store.sessionName(), QStringLiteral("Atelier"));

        QVERIFY(!store.resetToNewSession());
        QVERIFY(store.clients().isEmpty());
        QVERIFY(store.sessionName().isEmpty());
        QVERIFY(!store.sessionProfilePhotoData());
        // Of the three profile values, the image name alone survives the reset; the session's name
        // and photo are cleared.
        QCOMPARE(store.sessionProfileImageName(), QStringLiteral("avatar3"));
        QVERIFY(store.preferences().appPassword.isEmpty());
        QVERIFY(store.sessionID() != *db.sessionID);
        // The choice has to be forgotten along with the session. Otherwise the next save would
        // write the empty session over the user's file, whose client is looked for at the end.
        QVERIFY(store.defaultCDBFileURL().isEmpty());
        QVERIFY(!StoreDefaults::chosenFilePath());
        checkDefaultStatuses(store);

        // There is no call to save(), so the reset itself has written the new session to the data
        // folder.
        const std::optional<AppDatabase> written = StoreSandbox::readSession(sandbox.databasePath());
        QVERIFY(written);
        QCOMPARE(*written->sessionID, store.sessionID());
        QVERIFY(written->clients.isEmpty());
        // The previous session stays in its own file.
        QCOMPARE(StoreSandbox::readSession(chosen)->clients.size(), 1);
    }

    void answerDigest_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("case") << "Paris" << "pARIS" << true;
        QTest::newRow("spaces and breaks around") << "  paris\n" << "\tparis " << true;
        QTest::newRow("space inside") << "par is" << "paris" << false;
        QTest::newRow("accent") << "é" << "e" << false;
    }
    // An answer is compared by its digest, so what should count as equal has to be evened out
    // before digesting: letter case and the white space around it. Inner spaces and accents still
    // count.
    void answerDigest()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        const QString digest = AppDataStore::answerDigest(a);
        QCOMPARE(digest == AppDataStore::answerDigest(b), same);
        QVERIFY(QRegularExpression("^[0-9a-f]{64}$").match(digest).hasMatch());
        // A fixed expected value pins the algorithm. Comparing digests only with each other
        // wouldn't notice a change of algorithm, after which digests kept in existing files would
        // match nothing.
        QCOMPARE(AppDataStore::answerDigest("abc"),
                 QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
        // Codes, unlike answers, keep their letter case.
        QVERIFY(AppDataStore::codeDigest("Abc") != AppDataStore::codeDigest("abc"));
    }

    void projectStatusesAreRebuilt_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QList<TagItem>>("stored");
        QTest::addColumn<QStringList>("protectedNames"); // names whose ids were protected before
        QTest::addColumn<QStringList>("expectedNames");
        QTest::addColumn<QList<TagColorOption>>("expectedColors");
        QTest::addColumn<QStringList>("expectedProtected");
        QTest::addColumn<QStringList>("expectedLocked");
        QTest::addColumn<QList<int>>("keptIDs"); // stored tag numbers found again, in order; 0 for new

        const auto blue = TagColorOption::blue, purple = TagColorOption::purple, gray = TagColorOption::gray,
                   green = TagColorOption::green;
        // The match ignores case and outer white space, and the stored tag wins over the option:
        // its name stays as written, tab included, with its purple and its identifier. It becomes
        // protected although no protection was stored, since its name still matches a default
        // status.
        QTest::newRow("option matches a differently written name")
            << QStringList{"En cours"} << QList<TagItem>{StoreSandbox::tag(1, " en COURS\t", purple)} << QStringList{}
            << QStringList{" en COURS\t"} << QList<TagColorOption>{purple} << QStringList{" en COURS\t"}
            << QStringList{} << QList<int>{1};
        // "Démarré" isn't a default name, so the protection can only come from the stored
        // identifier, which the rebuilt status keeps.
        QTest::newRow("renamed protected status stays protected")
            << QStringList{"Démarré"} << QList<TagItem>{StoreSandbox::tag(1, "Démarré", blue)}
            << QStringList{"Démarré"} << QStringList{"Démarré"} << QList<TagColorOption>{blue}
            << QStringList{"Démarré"} << QStringList{} << QList<int>{1};
        QTest::newRow("new unknown option is gray, free")
            << QStringList{"Relance"} << QList<TagItem>{} << QStringList{} << QStringList{"Relance"}
            << QList<TagColorOption>{gray} << QStringList{} << QStringList{} << QList<int>{0};
        // "Vieux" matches no option and goes, protection included. "À venir" matches no stored
        // tag, so a new one is made, and as a default name it gets orange and protection but no
        // name lock.
        QTest::newRow("unmatched status is dropped with its protection")
            << QStringList{"À venir"} << QList<TagItem>{StoreSandbox::tag(1, "Vieux", blue)} << QStringList{"Vieux"}
            << QStringList{"À venir"} << QList<TagColorOption>{TagColorOption::orange} << QStringList{"À venir"}
            << QStringList{} << QList<int>{0};
        // Both names match the option once case and the trailing space are ignored. Tag 2 comes
        // later, so its spelling, color and identifier are kept, and tag 1 is dropped.
        QTest::newRow("later of two alike wins")
            << QStringList{"Terminé"}
            << QList<TagItem>{StoreSandbox::tag(1, "terminé", purple), StoreSandbox::tag(2, "Terminé ", blue)}
            << QStringList{} << QStringList{"Terminé "} << QList<TagColorOption>{blue} << QStringList{"Terminé "}
            << QStringList{"Terminé "} << QList<int>{2};
        // "Fini" isn't among the statuses seeded on a first run, yet it is treated like "Terminé".
        QTest::newRow("Fini is green, protected, locked")
            << QStringList{"Fini"} << QList<TagItem>{} << QStringList{} << QStringList{"Fini"}
            << QList<TagColorOption>{green} << QStringList{"Fini"} << QStringList{"Fini"} << QList<int>{0};
    }
    void projectStatusesAreRebuilt()
    {
        QFETCH(QStringList, options);
        QFETCH(QList<TagItem>, stored);
        QFETCH(QStringList, protectedNames);
        QFETCH(QStringList, expectedNames);
        QFETCH(QList<TagColorOption>, expectedColors);
        QFETCH(QStringList, expectedProtected);
        QFETCH(QStringList, expectedLocked);
        QFETCH(QList<int>, keptIDs);
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        AppDataStore store;
        // The options decide which statuses come out, the stored tags what they look like. The
        // setters rebuild nothing the test relies on; normalizeProjectStatuses() has to come after
        // all three, as it reads the options, the tags and the protected identifiers together.
        store.setProjectStatusOptions(options);
        store.setProjectStatuses(stored);
        store.setProtectedProjectStatusIDs(idsNamed(stored, protectedNames));
        store.normalizeProjectStatuses();
        QCOMPARE(names(store.projectStatuses()), expectedNames);
        QCOMPARE(colors(store.projectStatuses()), expectedColors);
        // Looked up in the rebuilt list, because a status made by the rebuild has an identifier
        // that can't be known beforehand.
        QCOMPARE(store.protectedProjectStatusIDs(), idsNamed(store.projectStatuses(), expectedProtected));
        QCOMPARE(store.nameLockedProjectStatusIDs(), idsNamed(store.projectStatuses(), expectedLocked));
        // A number other than 0 names the stored tag whose identifier must be found again. For 0
        // the status is new, and all that can be asked is that its identifier isn't null.
        for (qsizetype i = 0; i < keptIDs.size(); ++i) {
            if (keptIDs[i])
                QCOMPARE(store.projectStatuses()[i].id, StoreSandbox::uuid(keptIDs[i]));
            else
                QVERIFY(!store.projectStatuses()[i].id.isNull());
        }
    }

    void editorsAndSettersNotify()
    {
        StoreSandbox sandbox;
        StoreSandbox::writeSession(sandbox.databasePath(), StoreSandbox::session());
        AppDataStore store;
        QSignalSpy clients(&store, &AppDataStore::clientsChanged);
        // Setting an equal list must be silent, or anything that reacts to the signal would take
        // it for a change.
        store.setClients(store.clients());
        QCOMPARE(clients.size(), 0);
        // The editor changes the list in place, and one edit gives one signal, whatever the
        // function does to the list.
        store.editClients([](QList<ClientItem> &list) { list.first().firstName = QStringLiteral("Jeanne"); });
        QCOMPARE(clients.size(), 1);
        QCOMPARE(store.clients().first().firstName, QStringLiteral("Jeanne"));
        QSignalSpy name(&store, &AppDataStore::sessionNameChanged);
        // setProperty() returns true only for a property declared with Q_PROPERTY; for an unknown
        // name it adds a dynamic one and returns false. This therefore checks that sessionName can
        // be written by name, as bindings do.
        QVERIFY(store.setProperty("sessionName", QStringLiteral("Atelier")));
        QCOMPARE(name.size(), 1);
    }
};

// Starts a QCoreApplication, so no display is needed, but there is an event loop, which the queued
// writes and the QTRY_ macros depend on.
QTEST_GUILESS_MAIN(TestStoreSession)
#include "tst_store_session.moc"
