#include "model/image_cache.h"

#include "platform/media_access.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QMutex>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <optional>

// Named (not anonymous): a field of the cache's private part has this type.
namespace ImageCacheDetail {

// What a file looked like when it failed to decode; a change of any part
// means new content worth another try.
struct FileStamp
{
    bool exists = false;
    qint64 size = -1;
    qint64 modified = 0; // milliseconds since the epoch

    static FileStamp of(const QString &path)
    {
        const QFileInfo info(path);
        FileStamp stamp;
        stamp.exists = info.exists();
        if (stamp.exists) {
            stamp.size = info.size();
            stamp.modified = info.lastModified().toMSecsSinceEpoch();
        }
        return stamp;
    }
    bool operator==(const FileStamp &) const = default;
};

} // namespace ImageCacheDetail

using ImageCacheDetail::FileStamp;

namespace {

std::atomic<quint64> openedFiles{0};

// The picture at `url` when the media check of `mediaFolder` accepts it and
// its file and pixels stay within the bounds; a null image otherwise.
QImage readPicture(const QUrl &url, const QString &mediaFolder)
{
    const MediaAccess::Decision decision = MediaAccess::storedFile(url, mediaFolder, MediaAccess::FileKind::picture);
    if (!decision.usable() || QFileInfo(decision.path).size() > AppImageCache::maxFileBytes)
        return QImage();
    ++openedFiles;
    QImageReader reader(decision.path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && qsizetype(size.width()) * size.height() * 4 > AppImageCache::costLimit)
        return QImage();
    return reader.read();
}

} // namespace

struct AppImageCache::Private
{
    // Views may ask from the QML image loader's threads as well as the main one.
    mutable QMutex mutex;
    QCache<QString, QImage> cache{AppImageCache::costLimit};
    // Files that gave no image, so that a broken picture drawn again and again
    // is not decoded each time.
    QHash<QString, FileStamp> failed;
    QString mediaFolder;
    // Readings of its own, so that a slow disk holds no thread of the
    // application's pool.
    QThreadPool readers;
};

AppImageCache::AppImageCache()
    : d(std::make_unique<Private>())
{
    d->readers.setMaxThreadCount(2);
}

AppImageCache::~AppImageCache()
{
    d->readers.waitForDone();
}

void AppImageCache::setMediaFolder(const QString &folder)
{
    QMutexLocker lock(&d->mutex);
    if (d->mediaFolder == folder)
        return;
    d->mediaFolder = folder;
    d->cache.clear();
    d->failed.clear();
}

QString AppImageCache::mediaFolder() const
{
    QMutexLocker lock(&d->mutex);
    return d->mediaFolder;
}

bool AppImageCache::mayRead(const QUrl &url) const
{
    return url.isLocalFile()
        && MediaAccess::storedFile(url, mediaFolder(), MediaAccess::FileKind::picture).usable();
}

QImage AppImageCache::cached(const QUrl &url) const
{
    QMutexLocker lock(&d->mutex);
    const QImage *image = d->cache.object(url.toString(QUrl::FullyEncoded));
    return image ? *image : QImage();
}

void AppImageCache::request(const QUrl &url, QObject *context, std::function<void(const QImage &)> done)
{
    // The watcher belongs to the context: gone with it, it reports nothing.
    auto *watcher = new QFutureWatcher<QImage>(context);
    QObject::connect(watcher, &QFutureWatcher<QImage>::finished, context, [watcher, done = std::move(done)] {
        done(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(&d->readers, [this, url] { return image(url); }));
}

quint64 AppImageCache::openedFileCount()
{
    return openedFiles.load();
}

AppImageCache &AppImageCache::shared()
{
    static AppImageCache instance;
    return instance;
}

qsizetype AppImageCache::cost(const QImage &image)
{
    return qsizetype(image.width()) * image.height() * 4;
}

QImage AppImageCache::image(const QUrl &url)
{
    // Only files of this computer: a URL read from a session file never makes
    // the application fetch anything.
    if (!url.isValid() || !url.isLocalFile())
        return QImage();
    const QString key = url.toString(QUrl::FullyEncoded);
    const QString path = url.toLocalFile();
    std::optional<FileStamp> stamp;
    QString mediaFolder;
    {
        QMutexLocker lock(&d->mutex);
        mediaFolder = d->mediaFolder;
        if (const QImage *cached = d->cache.object(key))
            return *cached;
        const auto failure = d->failed.constFind(key);
        if (failure != d->failed.constEnd()) {
            lock.unlock();
            stamp = FileStamp::of(path);
            if (*stamp == failure.value())
                return QImage();
        }
    }
    if (!stamp)
        stamp = FileStamp::of(path);
    const QImage image = readPicture(url, mediaFolder);
    QMutexLocker lock(&d->mutex);
    // Read for a folder that is no longer the media folder: not kept.
    if (d->mediaFolder != mediaFolder)
        return QImage();
    if (image.isNull()) {
        if (d->failed.size() >= countLimit && !d->failed.contains(key))
            d->failed.clear();
        d->failed.insert(key, *stamp);
        return QImage();
    }
    d->failed.remove(key);
    if (!d->cache.contains(key) && d->cache.count() >= countLimit) {
        // QCache bounds the total cost only: drop the least recently used
        // entry to stay within the count.
        d->cache.setMaxCost(d->cache.totalCost() - 1);
        d->cache.setMaxCost(costLimit);
    }
    // An image larger than the whole cache is returned without being kept.
    d->cache.insert(key, new QImage(image), cost(image));
    return image;
}

void AppImageCache::removeAll()
{
    QMutexLocker lock(&d->mutex);
    d->cache.clear();
    d->failed.clear();
}

int AppImageCache::count() const
{
    QMutexLocker lock(&d->mutex);
    return int(d->cache.count());
}

qsizetype AppImageCache::totalCost() const
{
    QMutexLocker lock(&d->mutex);
    return d->cache.totalCost();
}
