#include "model/image_cache.h"

#include <QCache>
#include <QImage>
#include <QImageReader>
#include <QMutex>
#include <QUrl>

struct AppImageCache::Private
{
    // Views may ask from the QML image loader's threads as well as the main one.
    mutable QMutex mutex;
    QCache<QString, QImage> cache{AppImageCache::costLimit};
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
    {
        QMutexLocker lock(&d->mutex);
        if (const QImage *cached = d->cache.object(key))
            return *cached;
    }
    QImageReader reader(url.toLocalFile());
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return QImage();
    QMutexLocker lock(&d->mutex);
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
