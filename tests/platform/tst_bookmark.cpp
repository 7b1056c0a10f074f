/*
 * Checks the life of a bookmark: made from a local file URL, kept as bytes, then resolved back to
 * a URL with a stale flag. Each test works on real files in one temporary folder, because a
 * bookmark depends on the file's identity as well as its path. Three outcomes of resolve are told
 * apart: the same file, another file at the same path (stale but resolved), and no file at the
 * path (stale and not resolved). Bytes that are no bookmark give no resolution at all.
 */
#include "platform/bookmark.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

class TestBookmark : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes a file in the temporary folder and returns its path, or an empty string when the file
    // cannot be opened.
    QString write(const QString &name, const QByteArray &content = "{}")
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(content);
        return path;
    }

private Q_SLOTS:
    void resolvesTheSameFile()
    {
        // Spaces and accented letters in the name check that the path survives the trip through
        // the bookmark's bytes.
        const QString path = write(QStringLiteral("séance à 2.cdb"));
        const auto bookmark = Bookmark::create(QUrl::fromLocalFile(path));
        QVERIFY(bookmark);
        const auto resolution = Bookmark::resolve(*bookmark);
        QVERIFY(resolution);
        QCOMPARE(resolution->url, QUrl::fromLocalFile(path));
        QVERIFY(!resolution->stale);
    }

    void aReplacedFileResolvesStale()
    {
        const QString path = write(QStringLiteral("replaced.cdb"));
        const QByteArray bookmark = Bookmark::create(QUrl::fromLocalFile(path)).value();
        // A save through a temporary file puts another file at the path.
        QSaveFile save(path);
        QVERIFY(save.open(QIODevice::WriteOnly));
        save.write("{\"a\":1}");
        // The new content takes the path at commit, not at save.write, so the bookmark must be
        // resolved after it.
        QVERIFY(save.commit());

        const auto resolution = Bookmark::resolve(bookmark);
        QVERIFY(resolution);
        QCOMPARE(resolution->url, QUrl::fromLocalFile(path));
        QVERIFY(resolution->stale);
        // Created anew, the bookmark is current again.
        const auto renewed = Bookmark::resolve(Bookmark::create(resolution->url).value());
        QVERIFY(renewed && !renewed->stale);
    }

    void aMovedFileDoesNotResolve()
    {
        const QString path = write(QStringLiteral("moved.cdb"));
        const QByteArray bookmark = Bookmark::create(QUrl::fromLocalFile(path)).value();
        QVERIFY(QFile::rename(path, m_dir.filePath(QStringLiteral("elsewhere.cdb"))));
        const auto resolution = Bookmark::resolve(bookmark);
        // A missing file still gives a resolution object; resolved() is what tells that nothing
        // was found. An empty optional is kept for bytes that cannot be read as a bookmark.
        QVERIFY(resolution);
        QVERIFY(!resolution->resolved());
        QVERIFY(resolution->stale);
    }

    void creationNeedsAnExistingLocalFile_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("missing file") << QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("absent.cdb")));
        QTest::newRow("folder") << QUrl::fromLocalFile(m_dir.path());
        QTest::newRow("web address") << QUrl(QStringLiteral("https://example.org/a.cdb"));
        QTest::newRow("empty") << QUrl();
    }

    void creationNeedsAnExistingLocalFile()
    {
        QFETCH(QUrl, url);
        QVERIFY(!Bookmark::create(url));
    }

    void foreignBytesAreNotABookmark_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        // The length is given because the text holds a zero byte: 4 + 1 + 4 = 9. Without it the
        // array would stop after "book".
        QTest::newRow("not json") << QByteArray("book\x00mark", 9);
        QTest::newRow("other object") << QByteArray("{\"path\":\"/tmp/a.cdb\"}");
        QTest::newRow("relative path")
            << QByteArray("{\"kind\":\"velbra-bookmark\",\"version\":1,\"path\":\"a.cdb\",\"device\":\"1\",\"inode\":\"2\"}");
        QTest::newRow("no identity")
            << QByteArray("{\"kind\":\"velbra-bookmark\",\"version\":1,\"path\":\"/tmp/a.cdb\"}");
        // Complete and with an absolute path, so the version number 2 is the reason for the
        // refusal.
        QTest::newRow("later version")
            << QByteArray("{\"kind\":\"velbra-bookmark\",\"version\":2,\"path\":\"/tmp/a.cdb\",\"device\":\"1\",\"inode\":\"2\"}");
    }

    void foreignBytesAreNotABookmark()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!Bookmark::resolve(bytes));
    }
};

QTEST_GUILESS_MAIN(TestBookmark)
#include "tst_bookmark.moc"
