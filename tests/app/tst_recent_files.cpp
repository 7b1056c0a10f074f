/*
 * Runs a RecentFilesStore against the settings value it is saved in and checks both sides: the
 * entries in memory and the JSON left behind. The tests share one settings key, which is emptied
 * before each of them, and one temporary directory, whose files stay from test to test. Two static
 * helpers read and write the raw value around the store, first waiting for pending writes.
 * Persistence is mostly checked by building a second store and comparing its entries with those of
 * the first.
 */
#include "appcore/recent_files_store.h"
#include "platform/app_settings.h"
#include "platform/bookmark.h"
#include "platform/settings_writes.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Bytes = std::optional<QByteArray>;
using Text = std::optional<QString>;

// Qt Test calls the private slots as tests, apart from init() and the slots ending in _data, which
// supply the rows for the test of the same name. The helpers stay outside the slots section so
// that they are not run as tests.
class TestRecentFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Creates the file only when it is missing. A second call for the same name leaves the content
    // alone, so it can be used to rebuild the URL without making an existing bookmark stale.
    QUrl file(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.exists() && f.open(QIODevice::WriteOnly))
            f.write("{}");
        return QUrl::fromLocalFile(path);
    }

    // What the settings file holds once the store's writes are on disk.
    static QVariant stored()
    {
        SettingsWrites::waitForWrites();
        return AppSettings::open()->value(AppSettings::recentCDBEntries());
    }
    // Plants raw bytes, malformed ones included, that the store itself would not write. The tests
    // call it before they build the RecentFilesStore that has to read them.
    static void store(const QByteArray &value)
    {
        // A write still pending from an earlier store could otherwise land after this one and
        // replace the planted value.
        SettingsWrites::waitForWrites();
        AppSettings::open()->setValue(AppSettings::recentCDBEntries(), value);
    }

    // Keeps the store's order, so one comparison checks order, count and duplicates together.
    static QStringList names(const RecentFilesStore &store)
    {
        QStringList list;
        for (const RecentEntry &entry : store.entries())
            list << entry.displayName;
        return list;
    }

private Q_SLOTS:
    // Qt Test runs this before each test and before each data row. The wait comes first so that a
    // late write of the previous test cannot bring the value back after its removal.
    void init()
    {
        SettingsWrites::waitForWrites();
        AppSettings::open()->remove(AppSettings::recentCDBEntries());
    }

    void addPutsTheFileFirstOnce()
    {
        RecentFilesStore store;
        QSignalSpy changed(&store, &RecentFilesStore::entriesChanged);
        store.add(file(QStringLiteral("a.cdb")), Bytes(), Text(QStringLiteral("Atelier")));
        store.add(file(QStringLiteral("b.cdb")));
        store.add(file(QStringLiteral("c.cdb")));
        QCOMPARE(names(store), (QStringList{"c.cdb", "b.cdb", "a.cdb"}));

        // Adding a known file again moves it to the front instead of listing it twice. No session
        // name is passed here, so the one from the first add has to survive.
        store.add(file(QStringLiteral("a.cdb")));
        QCOMPARE(names(store), (QStringList{"a.cdb", "c.cdb", "b.cdb"}));
        QCOMPARE(store.entries().first().sessionName, Text(QStringLiteral("Atelier")));
        QCOMPARE(store.entries().first().urlString, RecentFilesStore::urlKey(file(QStringLiteral("a.cdb"))));
        QVERIFY(store.entries().first().bookmarkData);
        // Three new files and one repeat make four adds with one signal each. The count is taken
        // before the fifth add below.
        QCOMPARE(changed.count(), 4);

        // An empty name given is a name.
        store.add(file(QStringLiteral("a.cdb")), Bytes(), Text(QString()));
        QCOMPARE(store.entries().first().sessionName, Text(QString()));
    }

    // Eleven adds, s0 to s10, go one past the limit: s10 stands first, s0 drops out and s1 becomes
    // the last of the ten.
    void keepsTheTenNewest()
    {
        RecentFilesStore store;
        for (int i = 0; i < 11; ++i)
            store.add(file(QStringLiteral("s%1.cdb").arg(i)));
        QCOMPARE(store.entries().size(), RecentFilesStore::maxCount);
        QCOMPARE(store.entries().first().displayName, QStringLiteral("s10.cdb"));
        QCOMPARE(store.entries().last().displayName, QStringLiteral("s1.cdb"));
        QCOMPARE(RecentFilesStore().entries(), store.entries());
    }

    void aFileWithoutBookmarkIsStillAdded()
    {
        RecentFilesStore store;
        // The path is built directly because file() would create the file. No other test may
        // create this name, since the directory is shared.
        store.add(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("not-yet-written.cdb"))));
        QCOMPARE(store.entries().size(), 1);
        QVERIFY(!store.entries().first().bookmarkData);
    }

    void avatarRules_data()
    {
        QTest::addColumn<Bytes>("photo");
        QTest::addColumn<Text>("imageName");
        QTest::addColumn<Bytes>("expectedPhoto");
        QTest::addColumn<Text>("expectedImageName");
        // Must equal the photo that avatarRules() adds first; the row that keeps the avatar
        // expects it back.
        const QByteArray before("old-photo");
        const QByteArray after("new-photo");
        QTest::newRow("preset image clears the photo") << Bytes() << Text("avatar3") << Bytes() << Text("avatar3");
        QTest::newRow("photo clears the preset image") << Bytes(after) << Text() << Bytes(after) << Text();
        QTest::newRow("both given: the preset image wins") << Bytes(after) << Text("avatar3") << Bytes() << Text("avatar3");
        QTest::newRow("neither keeps the avatar") << Bytes() << Text() << Bytes(before) << Text();
    }

    void avatarRules()
    {
        QFETCH(Bytes, photo);
        QFETCH(Text, imageName);
        QFETCH(Bytes, expectedPhoto);
        QFETCH(Text, expectedImageName);
        RecentFilesStore store;
        store.add(file(QStringLiteral("avatar.cdb")), QByteArray("old-photo"));
        store.add(file(QStringLiteral("avatar.cdb")), photo, Text(), imageName);
        QCOMPARE(store.entries().first().profilePhotoData, expectedPhoto);
        QCOMPARE(store.entries().first().profileImageName, expectedImageName);

        // updateSession follows the same rules.
        RecentFilesStore other;
        // This store starts from the list the first one saved, which may hold a preset image.
        // Adding the old photo again clears that image, so updateSession() begins from the same
        // state as the second add above.
        other.add(file(QStringLiteral("avatar.cdb")), QByteArray("old-photo"));
        other.updateSession(other.entries().first(), photo, Text(QStringLiteral("Nom")), imageName);
        QCOMPARE(other.entries().first().profilePhotoData, expectedPhoto);
        QCOMPARE(other.entries().first().profileImageName, expectedImageName);
        QCOMPARE(other.entries().first().sessionName, Text(QStringLiteral("Nom")));
    }

    void storedFormIsCompactJsonWithoutNulls()
    {
        RecentFilesStore store;
        // The length is given because the data holds a zero byte: without it the array would end
        // after four bytes instead of six.
        store.add(file(QStringLiteral("photo.cdb")), QByteArray("\x89PNG\x00\x01", 6), Text(QStringLiteral("Boutique")));
        store.add(file(QStringLiteral("plain.cdb")));

        const QByteArray raw = stored().toByteArray();
        QVERIFY(!raw.contains('\n'));
        const QJsonArray array = QJsonDocument::fromJson(raw).array();
        QCOMPARE(array.size(), 2);
        // The newest file comes first in the stored array too, so the plain one is at 0 and the
        // one with the photo at 1.
        const QJsonObject plain = array.at(0).toObject();
        QCOMPARE(plain.value("displayName").toString(), QStringLiteral("plain.cdb"));
        // Asks for the key itself: value().toString() gives an empty string for a missing key and
        // for a null alike.
        QVERIFY(!plain.contains("sessionName"));
        QVERIFY(!plain.contains("profilePhotoData"));
        QVERIFY(!plain.contains("profileImageName"));
        const QJsonObject photo = array.at(1).toObject();
        // Six bytes give exactly eight Base64 characters, without padding.
        QCOMPARE(photo.value("profilePhotoData").toString(), QStringLiteral("iVBORwAB"));
        QCOMPARE(photo.value("sessionName").toString(), QStringLiteral("Boutique"));
        QVERIFY(Bookmark::resolve(QByteArray::fromBase64(photo.value("bookmarkData").toString().toLatin1())));

        QCOMPARE(RecentFilesStore().entries(), store.entries());
    }

    void readsAHandWrittenListAsItIs()
    {
        // One list with three peculiarities to accept: a null session name, which reads as no
        // name, the same file twice, and an unknown key.
        store("[{\"urlString\":\"file:///x/a.cdb\",\"displayName\":\"a.cdb\",\"sessionName\":null},"
              "{\"urlString\":\"file:///x/a.cdb\",\"displayName\":\"a.cdb\",\"profileImageName\":\"p1\"},"
              "{\"urlString\":\"file:///x/b.cdb\",\"displayName\":\"b.cdb\",\"extra\":1}]");
        RecentFilesStore store;
        QCOMPARE(store.entries().size(), 3);
        QCOMPARE(store.entries().first().sessionName, Text());

        // Only the first of two entries of one file changes.
        store.updateSession(store.entries().at(1), Bytes(), Text(QStringLiteral("Nouveau nom")), Text());
        // The entry passed was the one at 1, but the change lands at 0: the file is looked up by
        // its URL and the first match is taken.
        QCOMPARE(store.entries().at(0).sessionName, Text(QStringLiteral("Nouveau nom")));
        QCOMPARE(store.entries().at(1).sessionName, Text());
        // Given the second entry again, this acts on the first one, so the preset image p1 stays
        // where it is.
        store.clearProfileImage(store.entries().at(1));
        QCOMPARE(store.entries().at(1).profileImageName, Text(QStringLiteral("p1")));

        // The next add of that file leaves it once.
        store.add(QUrl(QStringLiteral("file:///x/a.cdb")));
        QCOMPARE(names(store), (QStringList{"a.cdb", "b.cdb"}));
    }

    void anUnreadableStoredValueGivesAnEmptyList_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("not json") << QByteArray("recent files");
        QTest::newRow("object") << QByteArray("{\"urlString\":\"file:///a.cdb\",\"displayName\":\"a.cdb\"}");
        QTest::newRow("missing display name") << QByteArray("[{\"urlString\":\"file:///a.cdb\"}]");
        QTest::newRow("number as name") << QByteArray("[{\"urlString\":\"file:///a.cdb\",\"displayName\":4}]");
        // A lenient Base64 decoder skips characters outside its alphabet and would accept this as
        // an empty photo, so the decoding has to be strict.
        QTest::newRow("bad base64")
            << QByteArray("[{\"urlString\":\"file:///a.cdb\",\"displayName\":\"a.cdb\",\"profilePhotoData\":\"*!*\"}]");
        // A single bad element discards the whole list, including the good entry before it.
        QTest::newRow("one bad entry among good ones")
            << QByteArray("[{\"urlString\":\"file:///a.cdb\",\"displayName\":\"a.cdb\"},3]");
    }

    void anUnreadableStoredValueGivesAnEmptyList()
    {
        QFETCH(QByteArray, value);
        store(value);
        RecentFilesStore store;
        QVERIFY(store.entries().isEmpty());
        // Loading must not rewrite or remove a value it cannot read; the bytes stay as they were.
        QCOMPARE(stored().toByteArray(), value);
    }

    void resolvesThroughTheBookmarkAndRenewsAStaleOne()
    {
        RecentFilesStore store;
        const QUrl url = file(QStringLiteral("resolve.cdb"));
        store.add(url);
        // A copy, so it keeps the first bookmark after the store has renewed its own.
        const RecentEntry entry = store.entries().first();
        QCOMPARE(store.resolvedURL(entry), std::optional<QUrl>(url));

        // QSaveFile writes a temporary file and renames it over the target on commit. The path
        // stays the same but leads to a new file, which makes the bookmark stale.
        QSaveFile save(url.toLocalFile());
        QVERIFY(save.open(QIODevice::WriteOnly));
        save.write("{\"saved\":true}");
        QVERIFY(save.commit());
        // Resolving is what triggers the renewal: the old copy still leads to the file, and the
        // listed entry gets a new bookmark, in memory and in the settings.
        QCOMPARE(store.resolvedURL(entry), std::optional<QUrl>(url));
        const QByteArray renewed = store.entries().first().bookmarkData.value();
        QVERIFY(renewed != entry.bookmarkData.value());
        QVERIFY(!Bookmark::resolve(renewed)->stale);
        QCOMPARE(RecentFilesStore().entries().first().bookmarkData, Bytes(renewed));

        // The file is gone: nothing, and the entry stays for the caller to handle.
        QVERIFY(QFile::remove(url.toLocalFile()));
        QCOMPARE(store.resolvedURL(store.entries().first()), std::optional<QUrl>());
        QCOMPARE(store.entries().size(), 1);
    }

    void resolvesWithoutBookmarkByTheUrlText()
    {
        RecentFilesStore store;
        RecentEntry entry;
        // The space in the name checks that the URL text can be turned back into the same path.
        entry.urlString = RecentFilesStore::urlKey(file(QStringLiteral("no bookmark.cdb")));
        entry.displayName = QStringLiteral("no bookmark.cdb");
        QCOMPARE(store.resolvedURL(entry), std::optional<QUrl>(file(QStringLiteral("no bookmark.cdb"))));
        // A URL that is not a local file resolves to nothing.
        entry.urlString = QStringLiteral("https://example.org/a.cdb");
        QCOMPARE(store.resolvedURL(entry), std::optional<QUrl>());
    }

    void aStaleBookmarkOfAnUnlistedEntryIsNotSaved()
    {
        const QUrl url = file(QStringLiteral("unlisted.cdb"));
        RecentEntry entry;
        entry.urlString = RecentFilesStore::urlKey(url);
        entry.displayName = QStringLiteral("unlisted.cdb");
        // Taken before the file is replaced below, so it is already stale when the entry is
        // resolved.
        entry.bookmarkData = Bookmark::create(url);
        QSaveFile save(url.toLocalFile());
        QVERIFY(save.open(QIODevice::WriteOnly));
        QVERIFY(save.commit());

        RecentFilesStore store;
        QCOMPARE(store.resolvedURL(entry), std::optional<QUrl>(url));
        // init() removed the key, so an invalid value means that nothing was written, not even an
        // empty list.
        QVERIFY(!stored().isValid());
    }

    void changesOfAnUnlistedFileWriteNothing()
    {
        RecentFilesStore store;
        RecentEntry entry;
        entry.urlString = QStringLiteral("file:///nowhere.cdb");
        store.updateSession(entry, Bytes(), Text(QStringLiteral("x")), Text());
        store.clearProfileImage(entry);
        QVERIFY(!stored().isValid());
    }

    void clearingRemovesTheStoredValue()
    {
        RecentFilesStore store;
        store.add(file(QStringLiteral("a.cdb")));
        store.clear();
        QVERIFY(store.entries().isEmpty());
        // The key itself has to go, not just its content. No wait comes before this read, so the
        // removal must be visible once clear() returns.
        QVERIFY(!AppSettings::open()->contains(AppSettings::recentCDBEntries()));
        QVERIFY(RecentFilesStore().entries().isEmpty());
    }

    // Unlike updateSession(), which stops at the first match, removal takes both entries of a.cdb,
    // before and after b.cdb.
    void removeDropsEveryEntryOfTheFile()
    {
        store("[{\"urlString\":\"file:///x/a.cdb\",\"displayName\":\"a.cdb\"},"
              "{\"urlString\":\"file:///x/b.cdb\",\"displayName\":\"b.cdb\"},"
              "{\"urlString\":\"file:///x/a.cdb\",\"displayName\":\"a.cdb\"}]");
        RecentFilesStore store;
        store.remove(QStringLiteral("file:///x/a.cdb"));
        QCOMPARE(names(store), QStringList{"b.cdb"});
        QCOMPARE(names(RecentFilesStore()), QStringList{"b.cdb"});
    }

    void theMenuLeavesOutTheOpenSession()
    {
        RecentFilesStore store;
        store.add(file(QStringLiteral("a.cdb")));
        store.add(file(QStringLiteral("b.cdb")));
        const QString open = RecentFilesStore::urlKey(file(QStringLiteral("b.cdb")));
        QCOMPARE(store.menuEntries(open).size(), 1);
        QCOMPARE(store.menuEntries(open).first().displayName, QStringLiteral("a.cdb"));
        // With no session open nothing is left out, and both files are listed.
        QCOMPARE(store.menuEntries(QString()).size(), 2);
    }

    // Entries shown under one name say what tells them apart: the file's
    // name, else as much of its folder as it takes; a name of its own says
    // nothing. Paths are given as "name|/path/file.cdb".
    void entriesOfOneNameSayWhatTellsThemApart_data()
    {
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("names of their own")
            << QStringList{"Atelier Un|/home/a/Atelier Un.cdb", "Atelier Deux|/home/a/Atelier Deux.cdb"}
            << QStringList{"", ""};
        QTest::newRow("an exported copy of another name")
            << QStringList{"Atelier Un|/home/a/Atelier Un.cdb", "Atelier Un|/home/a/Copies/Atelier Un copie.cdb",
                           "Autre|/home/a/Autre.cdb"}
            << QStringList{"Atelier Un.cdb", "Atelier Un copie.cdb", ""};
        QTest::newRow("case and spaces do not tell names apart")
            << QStringList{"Atelier Un|/home/a/un.cdb", " atelier un |/home/a/deux.cdb"}
            << QStringList{"un.cdb", "deux.cdb"};
        QTest::newRow("the same file name in two folders")
            << QStringList{"Atelier Un|/home/a/Documents/Atelier Un.cdb", "Atelier Un|/home/a/Copies/Atelier Un.cdb"}
            << QStringList{"Dossier Documents", "Dossier Copies"};
        // The parent folder, Sessions, is the same for the first two, so the text grows by one
        // level to 2025/Sessions and 2026/Sessions. The third has a file name of its own and needs
        // no folder.
        QTest::newRow("folders of the same name")
            << QStringList{"Atelier Un|/home/a/2025/Sessions/Atelier Un.cdb", "Atelier Un|/home/a/2026/Sessions/Atelier Un.cdb",
                           "Atelier Un|/home/a/Atelier Un copie.cdb"}
            << QStringList{"Dossier 2025/Sessions", "Dossier 2026/Sessions", "Atelier Un copie.cdb"};
    }
    void entriesOfOneNameSayWhatTellsThemApart()
    {
        QFETCH(QStringList, shown);
        QFETCH(QStringList, expected);
        QList<RecentEntry> entries;
        QStringList shownNames;
        for (const QString &line : shown) {
            RecentEntry entry;
            // Everything after the first bar is the path. Nothing is created on disk, as the texts
            // compared come from the names and paths alone.
            entry.urlString = RecentFilesStore::urlKey(QUrl::fromLocalFile(line.section(QLatin1Char('|'), 1)));
            entry.displayName = QFileInfo(line.section(QLatin1Char('|'), 1)).fileName();
            entries << entry;
            // The part before the bar goes in untrimmed, so distinctions() itself has to ignore
            // the spaces and case of " atelier un ". Both lists are filled in step: the name at an
            // index belongs to the entry at that index.
            shownNames << line.section(QLatin1Char('|'), 0, 0);
        }
        QCOMPARE(RecentFilesStore::distinctions(entries, shownNames), expected);
    }
};

// Starts a QCoreApplication only, so these tests need no display. The moc include after it is
// needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestRecentFiles)
#include "tst_recent_files.moc"
