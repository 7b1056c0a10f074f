#pragma once

// The one cache of decoded photos and logos, keyed by file URL, bounded to 500
// images and 200 MiB (4 bytes a pixel). Entries are dropped by the cache itself,
// least recently used first; a dropped image is read again at its next use.

#include <QtGlobal>

#include <memory>

class QImage;
class QUrl;

class AppImageCache
{
public:
    static constexpr int countLimit = 500;
    static constexpr qsizetype costLimit = qsizetype(200) * 1024 * 1024;

    static AppImageCache &shared();

    // The decoded image of a local file, read and cached on first use; a null
    // image when the file cannot be read as one. Such a failure is remembered
    // with the file's size and modification time: the file is tried again only
    // once it has appeared, disappeared or changed.
    QImage image(const QUrl &url);
    // Empties the cache and forgets the failures (a session was opened or entered).
    void removeAll();

    // Width × height × 4.
    static qsizetype cost(const QImage &image);
    int count() const;
    qsizetype totalCost() const;

    AppImageCache();
    ~AppImageCache();
    AppImageCache(const AppImageCache &) = delete;
    AppImageCache &operator=(const AppImageCache &) = delete;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
