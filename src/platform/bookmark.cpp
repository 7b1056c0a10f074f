/*
 * Turns a local file into a small JSON record and back: create() stores the absolute path with the
 * device and inode found there, and resolve() checks the record, looks at the path again and
 * compares. Both take the identity from identityOf(), so they follow links and refuse folders
 * alike.
 */
#include "bookmark.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

namespace {

const QLatin1StringView kindKey("kind");
const QLatin1StringView kindValue("velbra-bookmark");
const QLatin1StringView versionKey("version");
const QLatin1StringView pathKey("path");
const QLatin1StringView deviceKey("device");
const QLatin1StringView inodeKey("inode");

struct Identity
{
    quint64 device = 0;
    quint64 inode = 0;
};

// Identity of the regular file at a path (links followed, as opening does).
std::optional<Identity> identityOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return Identity{quint64(info.st_dev), quint64(info.st_ino)};
}

} // namespace

namespace Bookmark {

std::optional<QByteArray> create(const QUrl &fileUrl)
{
    if (!fileUrl.isLocalFile())
        return std::nullopt;
    // Made absolute first, so the path still leads to the file when a later start has another
    // working folder; resolve() refuses relative ones.
    const QString path = QFileInfo(fileUrl.toLocalFile()).absoluteFilePath();
    const std::optional<Identity> identity = identityOf(path);
    if (!identity)
        return std::nullopt;
    // 64-bit numbers travel as text: JSON numbers are doubles.
    const QJsonObject object{
        {kindKey, kindValue},
        {versionKey, 1},
        {pathKey, path},
        {deviceKey, QString::number(identity->device)},
        {inodeKey, QString::number(identity->inode)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<Resolution> resolve(const QByteArray &data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    if (object.value(kindKey).toString() != kindValue || object.value(versionKey).toInt() != 1)
        return std::nullopt;
    const QString path = object.value(pathKey).toString();
    bool deviceOk = false;
    bool inodeOk = false;
    const quint64 device = object.value(deviceKey).toString().toULongLong(&deviceOk);
    const quint64 inode = object.value(inodeKey).toString().toULongLong(&inodeOk);
    // toULongLong() reports false for missing or non-numeric text, so a record without its numbers
    // is refused, not taken for device 0.
    if (path.isEmpty() || !QFileInfo(path).isAbsolute() || !deviceOk || !inodeOk)
        return std::nullopt;

    Resolution resolution;
    const std::optional<Identity> current = identityOf(path);
    // The record itself is valid, so the answer is a stale resolution with an empty URL, not
    // nothing.
    if (!current) {
        resolution.stale = true;
        return resolution;
    }
    resolution.url = QUrl::fromLocalFile(path);
    // Both must match, since inode numbers are unique only within one device.
    resolution.stale = current->device != device || current->inode != inode;
    return resolution;
}

} // namespace Bookmark
