/*
 * Checks how CacheCleaner measures a folder, empties it and words the result. The tests build real
 * files in temporary folders and pass those paths in, so the application's own cache folder is
 * looked up but not emptied. The failed items that clear() returns are also what outcome() takes
 * to choose between the success and failure texts.
 */
#include "app/cache_cleaner.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

class TestCacheCleaner : public QObject
{
    Q_OBJECT

    static void write(const QString &path, qsizetype bytes)
    {
        // Opening a file for writing does not create its parent folders, so they are made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
    }

private Q_SLOTS:
    void theFolderIsTheApplicationsOwn()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Velbra"));
        QCoreApplication::setApplicationName(QStringLiteral("Velbra Zevi"));
        const QString folder = CacheCleaner::cacheFolder();
        QVERIFY(folder.endsWith(QLatin1String("/Velbra/Velbra Zevi")));
        // The generic location is shared by all the user's applications, and clearing it would
        // remove their caches too.
        QVERIFY(folder != QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
    }

    void sizeTexts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0 octets";
        QTest::newRow("1023") << qint64(1023) << "1023 octets";
        QTest::newRow("1024") << qint64(1024) << "1.0 Ko";
        QTest::newRow("1536") << qint64(1536) << "1.5 Ko";
        // The unit is chosen from the byte count before rounding: 1048575 is one byte short of a
        // Mo, so it stays in Ko although 1023.999 prints as 1024.0.
        QTest::newRow("1048575") << qint64(1048575) << "1024.0 Ko";
        QTest::newRow("1048576") << qint64(1048576) << "1.0 Mo";
        // Mo is the largest unit here, so 5 Gio reads as 5 times 1024. The cast keeps the product
        // from overflowing an int.
        QTest::newRow("5 Gio") << qint64(5) * 1024 * 1024 * 1024 << "5120.0 Mo";
    }

    void sizeTexts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(CacheCleaner::sizeText(bytes), text);
    }

    void hiddenFilesAreNotCountedButRemoved()
    {
        QTemporaryDir dir;
        write(dir.filePath("a.bin"), 1000);
        write(dir.filePath("sub/b.bin"), 24);
        write(dir.filePath(".hidden"), 5000);
        write(dir.filePath(".hiddenfolder/c.bin"), 7000);
        // 1000 and 24 bytes from the two visible files. The hidden file is left out, and so is the
        // ordinary file inside the hidden folder.
        QCOMPARE(CacheCleaner::folderSize(dir.path()), qint64(1024));

        const CacheCleaner::Result result = CacheCleaner::clear(dir.path());
        QVERIFY(result.succeeded());
        QVERIFY(QDir(dir.path()).exists());
        // Without the Hidden flag, dot files left behind would not be listed and the check would
        // pass wrongly.
        QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }

    void linksAreRemovedNotFollowed()
    {
        QTemporaryDir outside;
        write(outside.filePath("keep/precious.cdb"), 10);
        QTemporaryDir cache;
        QVERIFY(QFile::link(outside.filePath("keep"), cache.filePath("link-to-folder")));
        QVERIFY(QFile::link(outside.filePath("keep/precious.cdb"), cache.filePath("link-to-file")));
        // Following either link would count the 10 bytes of the file outside.
        QCOMPARE(CacheCleaner::folderSize(cache.path()), qint64(0));

        QVERIFY(CacheCleaner::clear(cache.path()).succeeded());
        QVERIFY(QFile::exists(outside.filePath("keep/precious.cdb")));
        // Asks about the link itself, whereas an existence check would look at its target.
        QVERIFY(!QFileInfo(cache.filePath("link-to-folder")).isSymLink());
    }

    void aMissingFolderIsEmpty()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath("absent");
        QCOMPARE(CacheCleaner::folderSize(missing), qint64(0));
        QVERIFY(CacheCleaner::clear(missing).succeeded());
        QCOMPARE(CacheCleaner::outcome({}, CacheCleaner::sizeText(0), missing).title, QStringLiteral("Caches vidés"));
    }

    void aFailureIsReported()
    {
        // Root is not bound by the permission bits, so the removal would succeed and there would
        // be no failure to report.
        if (geteuid() == 0)
            QSKIP("root removes read-only files");
        QTemporaryDir dir;
        write(dir.filePath("locked/inner.bin"), 10);
        // Deleting a file takes write permission on its folder, so this protects inner.bin, and
        // the folder cannot go while it holds a file.
        QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
        const CacheCleaner::Result result = CacheCleaner::clear(dir.path());
        // Given back before the comparison, which leaves the test when it fails; the temporary
        // folder could not be removed otherwise.
        QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The report names the entry directly under the cleared folder, not the file inside it
        // that could not be deleted.
        QCOMPARE(result.failedItems, QStringList{"locked"});
    }

    void alertTexts()
    {
        const CacheCleaner::AlertText asked = CacheCleaner::confirmation(QStringLiteral("1.5 Ko"));
        QCOMPARE(asked.title, QStringLiteral("Vider les caches ?"));
        QCOMPARE(asked.message, QStringLiteral("Les caches temporaires (1.5 Ko) seront supprimés. "
                                               "Vos données de session ne sont pas affectées."));
        const CacheCleaner::AlertText done = CacheCleaner::outcome({}, QStringLiteral("1.5 Ko"), QStringLiteral("/c"));
        QCOMPARE(done.message, QStringLiteral("Les 1.5 Ko de caches ont été supprimés avec succès."));
        const CacheCleaner::AlertText failed =
            CacheCleaner::outcome({QStringList{"a", "b"}}, QStringLiteral("1.5 Ko"), QStringLiteral("/c"));
        QCOMPARE(failed.title, QStringLiteral("Caches non vidés"));
        QVERIFY(failed.message.contains(QStringLiteral("2 éléments")));
        QVERIFY(failed.message.contains(QStringLiteral("« /c »")));
    }
};

QTEST_GUILESS_MAIN(TestCacheCleaner)
#include "tst_cache_cleaner.moc"
