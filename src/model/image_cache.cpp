#include "model/image_cache.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QMutex>
#include <QUrl>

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

struct AppImageCache::Private
{
    // Views may ask from the QML image loader's threads as well as the main one.
    mutable QMutex mutex;
    QCache<QString, QImage> cache{AppImageCache::costLimit};
    // Files that gave no image, so that a broken picture drawn again and again
    // is not decoded each time.
    QHash<QString, FileStamp> failed;
};

AppImageCache::AppImageCache()
    : d(std::make_unique<Private>())
{
}

AppImageCache::~AppImageCache() = default;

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
    {
        QMutexLocker lock(&d->mutex);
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
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    QMutexLocker lock(&d->mutex);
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
