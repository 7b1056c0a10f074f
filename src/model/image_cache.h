#pragma once

// The one cache of decoded photos and logos, keyed by file URL, bounded to 500
// images and 200 MiB (4 bytes a pixel). Entries are dropped by the cache itself,
// least recently used first; a dropped image is read again at its next use.
//
// A URL comes from a session file, which may come from anyone: a picture is
// read only when the media check accepts it (a regular picture file of the
// session's media folder, never a FIFO or a device) and when it is at most
// maxFileBytes. Screens ask with request(), which reads off their thread.

#include <QtGlobal>

#include <functional>
#include <memory>

class QImage;
class QObject;
class QString;
class QUrl;

class AppImageCache
{
public:
    static constexpr int countLimit = 500;
    static constexpr qsizetype costLimit = qsizetype(200) * 1024 * 1024;
    // The largest picture file read: far above any photo or logo.
    static constexpr qint64 maxFileBytes = qint64(64) * 1024 * 1024;

    static AppImageCache &shared();

    // The folder whose pictures may be read (the open session's media folder);
    // changing it empties the cache.
    void setMediaFolder(const QString &folder);
    QString mediaFolder() const;

    // The decoded image of a local file, read and cached on first use; a null
    // image when the file cannot be read as one or may not be read. Such a
    // failure is remembered with the file's size and modification time: the
    // file is tried again only once it has appeared, disappeared or changed.
    // It may wait on the disk: screens use request() or cached().
    QImage image(const QUrl &url);
    // The image when it is in memory; a null image otherwise. Never reads.
    QImage cached(const QUrl &url) const;
    // Reads the image on a thread of the cache's own and hands it (null when
    // none) to `done` on the thread of `context`, unless `context` is gone.
    void request(const QUrl &url, QObject *context, std::function<void(const QImage &)> done);
    // Whether the media check accepts the file as a picture (no decoding).
    bool mayRead(const QUrl &url) const;
    // Empties the cache and forgets the failures (a session was opened or entered).
    void removeAll();

    // How many files the media check has let the cache open for decoding, in
    // this run: what a test watches to see that a refused path was never read.
    static quint64 openedFileCount();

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
