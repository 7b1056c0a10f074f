#include "store/store_defaults.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QThreadPool>

namespace StoreDefaults {

namespace {

const QString bookmarkKey = QStringLiteral("defaultCDBFileBookmark");
const QString pathKey = QStringLiteral("defaultCDBFilePath");

QSettings settings()
{
    return QSettings(QStringLiteral("Velbra"), QStringLiteral("Velbra Zevi"));
}

// A write of the settings waits for the disk (it syncs the file), which a
// large session being written may keep busy for a long time: the choice of a
// file, made on the interface thread as a session opens, is written on a
// thread of its own, one write after the other. Until it is on disk, the
// values written are read from here.
struct Writes
{
    QMutex mutex;
    int outstanding = 0;
    // The chosen file as written last: the bookmark, or none, and the URL.
    std::optional<QByteArray> bookmark;
    QString path;
    QThreadPool pool;

    Writes() { pool.setMaxThreadCount(1); }
};

Writes &writes()
{
    static Writes instance;
    return instance;
}

// While a write is on its way, the chosen file it writes.
bool pendingChoice(std::optional<QByteArray> *bookmark, QString *path)
{
    Writes &w = writes();
    QMutexLocker lock(&w.mutex);
    if (w.outstanding == 0)
        return false;
    *bookmark = w.bookmark;
    *path = w.path;
    return true;
}

void write(QSettings &s, const std::optional<QByteArray> &bookmark, const QString &path)
{
    if (bookmark)
        s.setValue(bookmarkKey, *bookmark);
    else
        s.remove(bookmarkKey);
    s.setValue(pathKey, path);
}

} // namespace

void waitForWrites()
{
    writes().pool.waitForDone();
}

std::optional<QByteArray> chosenFileBookmark()
{
    std::optional<QByteArray> pending;
    QString path;
    QByteArray bytes;
    if (pendingChoice(&pending, &path)) {
        bytes = pending.value_or(QByteArray());
    } else {
        const QVariant value = settings().value(bookmarkKey);
        if (!value.isValid())
            return std::nullopt;
        bytes = value.toByteArray();
    }
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

void setChosenFileBookmark(const QByteArray &bookmark)
{
    waitForWrites();
    settings().setValue(bookmarkKey, bookmark);
}

void removeChosenFileBookmark()
{
    waitForWrites();
    settings().remove(bookmarkKey);
}

std::optional<QUrl> chosenFilePath()
{
    std::optional<QByteArray> bookmark;
    QString text;
    if (!pendingChoice(&bookmark, &text))
        text = settings().value(pathKey).toString();
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

void setChosenFilePath(const QUrl &url)
{
    waitForWrites();
    settings().setValue(pathKey, url.toString(QUrl::FullyEncoded));
}

void setChosenFile(const std::optional<QByteArray> &bookmark, const QUrl &url)
{
    const QString path = url.toString(QUrl::FullyEncoded);
    // The file of the settings as they are located now.
    const QString file = settings().fileName();
    Writes &w = writes();
    {
        QMutexLocker lock(&w.mutex);
        ++w.outstanding;
        w.bookmark = bookmark;
        w.path = path;
    }
    w.pool.start([file, bookmark, path] {
        {
            QSettings s(file, QSettings::IniFormat);
            write(s, bookmark, path);
        }
        Writes &done = writes();
        QMutexLocker lock(&done.mutex);
        --done.outstanding;
    });
}

void removeChosenFile()
{
    waitForWrites();
    QSettings s = settings();
    s.remove(bookmarkKey);
    s.remove(pathKey);
}

} // namespace StoreDefaults
