#pragma once

#include <QQuickImageProvider>

class QUrl;

// Serves "image://cachedimage/<percent-encoded file URL>" from AppImageCache,
// scaled down to the requested size; a null image when the file gives none.
class CachedImageProvider : public QQuickImageProvider
{
public:
    CachedImageProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // The image source for QML of a record's photo or logo URL.
    static QString source(const QUrl &fileUrl);
};
