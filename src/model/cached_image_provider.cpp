/*
 * Turns a file URL into an image source for QML and, when QML asks for that source, decodes the id
 * back into the URL, takes the picture from the shared AppImageCache and shrinks it if needed. The
 * encoding in source and the decoding in requestImage must stay inverse to each other.
 */
#include "model/cached_image_provider.h"

#include "model/image_cache.h"

#include <QUrl>

CachedImageProvider::CachedImageProvider()
    // Read on the loader's thread: the window never waits on a file.
    : QQuickImageProvider(QQuickImageProvider::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading)
{
}

QString CachedImageProvider::source(const QUrl &fileUrl)
{
    return QStringLiteral("image://cachedimage/")
        + QString::fromLatin1(QUrl::toPercentEncoding(fileUrl.toString(QUrl::FullyEncoded)));
}

QImage CachedImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QUrl url(QUrl::fromPercentEncoding(id.toUtf8()));
    QImage image = AppImageCache::shared().image(url);
    if (!image.isNull() && requestedSize.isValid()
        && (image.width() > requestedSize.width() || image.height() > requestedSize.height())) {
        // A requested side of 0 sets no limit: 800x600 asked at 400x0 is bound to 400x600 and
        // becomes 400x300.
        const QSize bound(requestedSize.width() > 0 ? requestedSize.width() : image.width(),
                          requestedSize.height() > 0 ? requestedSize.height() : image.height());
        image = image.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (size)
        *size = image.size();
    return image;
}
