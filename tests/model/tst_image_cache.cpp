#include "components/engine_setup.h"
#include "model/cached_image_provider.h"
#include "model/image_cache.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QtTest>

// The temporary folder is shared by all the tests and files stay in it from one to the next, so
// each test uses file names of its own.
class TestImageCache : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QUrl writeImage(const QString &name, QSize size, QColor colour = Qt::red)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = m_dir.filePath(name);
        // The name decides the format: JPG for .jpg, PNG for anything else. A failure ends the
        // program with qFatal, since QVERIFY cannot be used in a function that returns a value.
        if (!image.save(path, name.endsWith(QLatin1String(".jpg")) ? "JPG" : "PNG"))
            qFatal("cannot write %s", qPrintable(path));
        return QUrl::fromLocalFile(path);
    }

private Q_SLOTS:
    // The folder stands for the session's media folder.
    void initTestCase() { AppImageCache::shared().setMediaFolder(m_dir.path()); }

    void aFileIsReadOnceAndSharedAfterwards()
    {
        AppImageCache cache;
        cache.setMediaFolder(m_dir.path());
        const QUrl url = writeImage(QStringLiteral("photo.png"), QSize(100, 50));
        const QImage first = cache.image(url);
        QCOMPARE(first.size(), QSize(100, 50));
        // The cost is the decoded size in memory, not the file size: 100 × 50 pixels of 4 bytes.
        QCOMPARE(AppImageCache::cost(first), qsizetype(20000));
        QCOMPARE(cache.totalCost(), qsizetype(20000));
        // The file is not read again: gone from disk, the image is still served.
        QVERIFY(QFile::remove(url.toLocalFile()));
        const QImage second = cache.image(url);
        // Equal cache keys mean both images share the same pixels, which a second decoding would
        // not give.
        QCOMPARE(second.cacheKey(), first.cacheKey());
        QCOMPARE(cache.count(), 1);
    }

    void nothingIsKeptForAMissingOrBrokenFile()
    {
        AppImageCache cache;
        cache.setMediaFolder(m_dir.path());
        const QUrl url = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("later.png")));
        // A missing file is not remembered as a failure, so the same URL works as soon as the file
        // exists.
        QVERIFY(cache.image(url).isNull());
        QCOMPARE(cache.count(), 0);
        writeImage(QStringLiteral("later.png"), QSize(4, 4));
        QCOMPARE(cache.image(url).size(), QSize(4, 4));

        QFile text(m_dir.filePath(QStringLiteral("notes.png")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not an image");
        text.close();
        QVERIFY(cache.image(QUrl::fromLocalFile(text.fileName())).isNull());
        // Only files of this computer are read.
        QVERIFY(cache.image(QUrl(QStringLiteral("https://example.org/a.png"))).isNull());
        QVERIFY(cache.image(QUrl()).isNull());
        QCOMPARE(cache.count(), 1);
    }

    // A broken picture drawn again and again is decoded once: its failure is
    // remembered until the file changes.
    void aBrokenPictureIsTriedAgainOnlyOnceItChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("modified later") << QStringLiteral("modified");
        QTest::newRow("other size") << QStringLiteral("size");
        QTest::newRow("removed, then back") << QStringLiteral("removed");
        QTest::newRow("cache emptied") << QStringLiteral("emptied");
    }
    void aBrokenPictureIsTriedAgainOnlyOnceItChanges()
    {
        QFETCH(QString, change);
        AppImageCache cache;
        cache.setMediaFolder(m_dir.path());
        const QUrl url = writeImage(QStringLiteral("broken-%1.png").arg(change), QSize(6, 6));
        const QString path = url.toLocalFile();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray valid = file.readAll();
        file.close();
        // Text of the same size, which no image format takes.
        const QByteArray broken = QByteArray("not an image").leftJustified(valid.size(), ' ');
        const QDateTime then(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
        // Size and modification time are both set by the caller, because they are what the test
        // lets the cache notice. The checks inside leave only the lambda when they fail, not the
        // test.
        auto write = [&](const QByteArray &bytes, const QDateTime &modified) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(out.write(bytes), bytes.size());
            QVERIFY(out.flush()); // a later write would set the time again
            QVERIFY(out.setFileTime(modified, QFileDevice::FileModificationTime));
        };

        write(broken, then);
        QVERIFY(cache.image(url).isNull());
        // Good bytes of the same size and time: the file is not read again.
        write(valid, then);
        // The bytes are now valid, yet the answer is still null: the remembered failure goes by
        // size and time, not by content.
        QVERIFY(cache.image(url).isNull());
        QVERIFY(cache.image(url).isNull());
        QCOMPARE(cache.count(), 0);

        if (change == QLatin1String("modified")) {
            write(valid, then.addSecs(60));
        } else if (change == QLatin1String("size")) {
            // The four extra bytes follow the end of the PNG data, so the size changes and the
            // picture still decodes.
            write(valid + QByteArray(4, '\0'), then);
        } else if (change == QLatin1String("removed")) {
            QVERIFY(QFile::remove(path));
            // Asking while the file is away is what clears the failure. The file then returns with
            // the same size and time as before, and would otherwise look unchanged.
            QVERIFY(cache.image(url).isNull());
            write(valid, then);
        } else {
            cache.removeAll();
        }
        QCOMPARE(cache.image(url).size(), QSize(6, 6));
        QCOMPARE(cache.count(), 1);
    }

    void atMostFiveHundredImages()
    {
        AppImageCache cache;
        cache.setMediaFolder(m_dir.path());
        QList<QUrl> urls;
        // One file more than the limit is written; the last is kept to force an entry out.
        for (int i = 0; i <= AppImageCache::countLimit; ++i)
            urls.append(writeImage(QStringLiteral("n%1.png").arg(i), QSize(2, 2)));
        QFile::remove(urls[0].toLocalFile());
        QFile::remove(urls[1].toLocalFile());
        // The first two files are gone and give null images, which take no place: the count ends
        // two below the limit.
        for (int i = 0; i < AppImageCache::countLimit; ++i)
            QVERIFY(!cache.image(urls[i]).isNull() || i < 2);
        QCOMPARE(cache.count(), AppImageCache::countLimit - 2);
        writeImage(QStringLiteral("n0.png"), QSize(2, 2));
        writeImage(QStringLiteral("n1.png"), QSize(2, 2));
        // Loading n0 and n1 now makes them the most recent entries and fills the cache, so n2
        // becomes the oldest.
        QVERIFY(!cache.image(urls[0]).isNull());
        QVERIFY(!cache.image(urls[1]).isNull());
        QCOMPARE(cache.count(), AppImageCache::countLimit);
        // One more drops the least recently used entry (n2), not a recent one.
        cache.image(urls[2 + 1]); // touch n3
        QVERIFY(!cache.image(urls[AppImageCache::countLimit]).isNull());
        QCOMPARE(cache.count(), AppImageCache::countLimit);
        // With both files deleted only the cache can answer, which shows that n2 was dropped and
        // n3 kept.
        QVERIFY(QFile::remove(urls[2].toLocalFile()));
        QVERIFY(QFile::remove(urls[3].toLocalFile()));
        QVERIFY(cache.image(urls[2]).isNull());
        QVERIFY(!cache.image(urls[3]).isNull());
    }

    void theCostLimitHolds()
    {
        AppImageCache cache;
        cache.setMediaFolder(m_dir.path());
        // 3000 × 3000 × 4 = 36 MB each: five fit within 200 MiB, the others push the oldest out.
        QList<QUrl> urls;
        // A sixth image would make 216000000 bytes, above the 209715200 of 200 MiB, so the count
        // settles at five.
        for (int i = 0; i < 7; ++i)
            urls.append(writeImage(QStringLiteral("big%1.jpg").arg(i), QSize(3000, 3000)));
        for (const QUrl &url : urls)
            QVERIFY(!cache.image(url).isNull());
        QVERIFY(cache.totalCost() <= AppImageCache::costLimit);
        QCOMPARE(cache.count(), 5);
        cache.removeAll();
        QCOMPARE(cache.count(), 0);
        QCOMPARE(cache.totalCost(), qsizetype(0));
    }

    // Screens ask without waiting: the image comes back on their thread, and
    // not at all once the asker is gone.
    void requestsAnswerTheirAskerOnly()
    {
        AppImageCache cache;
        cache.setMediaFolder(m_dir.path());
        const QUrl url = writeImage(QStringLiteral("asked.png"), QSize(12, 6));
        // cached only looks in memory and does not start a read.
        QVERIFY(cache.cached(url).isNull());
        QObject asker;
        QImage answer;
        bool answered = false;
        cache.request(url, &asker, [&](const QImage &image) {
            QCOMPARE(QThread::currentThread(), asker.thread());
            answer = image;
            answered = true;
        });
        // Waits with the event loop running, which the answer needs to reach this thread.
        QTRY_VERIFY(answered);
        QCOMPARE(answer.size(), QSize(12, 6));
        QCOMPARE(cache.cached(url).size(), QSize(12, 6));

        int late = 0;
        auto gone = std::make_unique<QObject>();
        cache.request(writeImage(QStringLiteral("late.png"), QSize(4, 4)), gone.get(), [&](const QImage &) { ++late; });
        // The asker goes before the event loop runs again, so no answer may be delivered. The wait
        // below gives a late one time to show.
        gone.reset();
        QTest::qWait(200);
        QCOMPARE(late, 0);

        // Outside the media folder nothing is read.
        QTemporaryDir elsewhere;
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(elsewhere.filePath(QStringLiteral("private.png"))));
        QVERIFY(cache.image(QUrl::fromLocalFile(elsewhere.filePath(QStringLiteral("private.png")))).isNull());
        QVERIFY(!cache.mayRead(QUrl::fromLocalFile(elsewhere.filePath(QStringLiteral("private.png")))));
        QVERIFY(cache.mayRead(url));
    }

    void imageProviderServesTheCache()
    {
        // The provider uses the shared cache, so it is emptied for the count of 1 below to hold.
        AppImageCache::shared().removeAll();
        const QUrl url = writeImage(QStringLiteral("logo é.png"), QSize(200, 100), Qt::blue);
        const QString source = CachedImageProvider::source(url);
        QVERIFY(source.startsWith(QStringLiteral("image://cachedimage/")));
        CachedImageProvider provider;
        QSize size;
        // An engine passes a provider only what follows the provider's name, hence the cut. 200 ×
        // 100 is fitted into 50 × 50 with its proportions kept, giving 50 × 25, and size reports
        // the scaled image.
        const QImage scaled = provider.requestImage(source.mid(int(qstrlen("image://cachedimage/"))), &size, QSize(50, 50));
        QCOMPARE(scaled.size(), QSize(50, 25));
        QCOMPARE(size, QSize(50, 25));
        QCOMPARE(scaled.pixelColor(10, 10), QColor(Qt::blue));
        // One entry stands for the picture at any size; the request after this gets the full 200 ×
        // 100.
        QCOMPARE(AppImageCache::shared().count(), 1);
        const QImage full = provider.requestImage(source.mid(int(qstrlen("image://cachedimage/"))), &size, QSize());
        QCOMPARE(full.size(), QSize(200, 100));
        QVERIFY(provider.requestImage(QStringLiteral("file%3A%2F%2F%2Fnowhere.png"), &size, QSize()).isNull());
    }

    void qmlImagesLoadThroughTheEngine()
    {
        QQmlEngine engine;
        VelbraUi::setupEngine(engine);
        // Names that need encoding on their way through an image URL.
        const QUrl url = writeImage(QStringLiteral("photo été #1 100%.png"), QSize(30, 20), Qt::green);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nImage { asynchronous: false; property string file; source: file }", QUrl());
        // The source is given at creation, so the binding on file already has it when the image
        // first loads.
        QScopedPointer<QObject> image(component.createWithInitialProperties({{QStringLiteral("file"), CachedImageProvider::source(url)}}));
        QVERIFY2(image, qPrintable(component.errorString()));
        QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(image->property("sourceSize").toSize(), QSize(30, 20));
    }
};

// Qt Quick items need a GUI application, so this is not the guiless variant.
QTEST_MAIN(TestImageCache)
#include "tst_image_cache.moc"
