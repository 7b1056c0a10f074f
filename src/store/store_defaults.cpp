/*
 * Keeps the choice of the user's session file in the settings: its bookmark, its path, and a note
 * with the stamps of the database and of the chosen file. Reading functions turn an absent or
 * unusable value into nullopt, so callers see one "nothing there" case. Changes all pass through
 * SettingsWrites; some functions wait until they are on disk, while others return at once because
 * they are called on the interface thread.
 */
#include "store/store_defaults.h"

#include "platform/settings_writes.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace StoreDefaults {

namespace {

// Values already stored are found under these names: changing one would lose the user's saved
// choice.
const QString bookmarkKey = QStringLiteral("defaultCDBFileBookmark");
const QString pathKey = QStringLiteral("defaultCDBFilePath");
const QString behindKey = QStringLiteral("defaultCDBFileBehind");

// Numbers are stored as text because a JSON number read as a double is exact only up to 2^53:
// 9007199254740993 would come back as 9007199254740992, and the stamp would no longer match.
QJsonObject stampObject(const SessionFiles::Stamp &stamp)
{
    return {{QStringLiteral("device"), QString::number(stamp.device)},
            {QStringLiteral("inode"), QString::number(stamp.inode)},
            {QStringLiteral("size"), QString::number(stamp.size)},
            {QStringLiteral("modifiedNs"), QString::number(stamp.modifiedNs)}};
}

// All four fields or nothing: a missing field, or one that is not text, reads as an empty string,
// which fails to convert.
std::optional<SessionFiles::Stamp> stampOf(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    bool ok[4] = {};
    SessionFiles::Stamp stamp;
    stamp.device = object.value(QStringLiteral("device")).toString().toULongLong(&ok[0]);
    stamp.inode = object.value(QStringLiteral("inode")).toString().toULongLong(&ok[1]);
    stamp.size = object.value(QStringLiteral("size")).toString().toLongLong(&ok[2]);
    stamp.modifiedNs = object.value(QStringLiteral("modifiedNs")).toString().toLongLong(&ok[3]);
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3])
        return std::nullopt;
    return stamp;
}

// Written in the order of every other write of the store's settings, and on
// disk when it returns.
void writeNow(std::vector<SettingsWrites::Change> changes)
{
    SettingsWrites::write(std::move(changes));
    SettingsWrites::waitForWrites();
}

} // namespace

void waitForWrites()
{
    SettingsWrites::waitForWrites();
}

std::optional<QByteArray> chosenFileBookmark()
{
    const QVariant value = SettingsWrites::value(bookmarkKey);
    if (!value.isValid())
        return std::nullopt;
    const QByteArray bytes = value.toByteArray();
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

void setChosenFileBookmark(const QByteArray &bookmark)
{
    writeNow({{bookmarkKey, QVariant(bookmark)}});
}

void removeChosenFileBookmark()
{
    writeNow({{bookmarkKey, std::nullopt}});
}

std::optional<QUrl> chosenFilePath()
{
    const QString text = SettingsWrites::value(pathKey).toString();
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

// Fully encoded, so that the text reads back as the same URL: a space is stored as "%20" and a
// percent sign as "%25".
void setChosenFilePath(const QUrl &url)
{
    writeNow({{pathKey, QVariant(url.toString(QUrl::FullyEncoded))}});
}

// Both keys go in one call, and a missing bookmark removes the stored one, so an earlier file's
// bookmark does not stay beside the new path.
void setChosenFile(const std::optional<QByteArray> &bookmark, const QUrl &url)
{
    // The choice of a file is made on the interface thread as a session
    // opens, while a large session may be being written.
    SettingsWrites::write({{bookmarkKey, bookmark ? std::optional<QVariant>(*bookmark) : std::nullopt},
                           {pathKey, QVariant(url.toString(QUrl::FullyEncoded))}});
}

// The note about the file goes with it, as it means nothing without a chosen file.
void removeChosenFile()
{
    writeNow({{bookmarkKey, std::nullopt}, {pathKey, std::nullopt}, {behindKey, std::nullopt}});
}

// Unreadable JSON gives an empty object, hence no path and nullopt. The path and the database
// stamp are required; a missing or damaged "chosen" stamp only leaves that field empty.
std::optional<ChosenFileBehind> chosenFileBehind()
{
    const QJsonObject object = QJsonDocument::fromJson(SettingsWrites::value(behindKey).toByteArray()).object();
    const QString path = object.value(QStringLiteral("path")).toString();
    const std::optional<SessionFiles::Stamp> database = stampOf(object.value(QStringLiteral("database")));
    if (path.isEmpty() || !database)
        return std::nullopt;
    return ChosenFileBehind{path, *database, stampOf(object.value(QStringLiteral("chosen")))};
}

void setChosenFileBehind(const ChosenFileBehind &behind)
{
    QJsonObject object{{QStringLiteral("path"), behind.path}, {QStringLiteral("database"), stampObject(behind.database)}};
    // The key is left out when there is no stamp, which chosenFileBehind() reads back as nullopt.
    if (behind.chosen)
        object.insert(QStringLiteral("chosen"), stampObject(*behind.chosen));
    // Told by a save's completion on the interface thread, while the next
    // write of a large session may keep the disk busy.
    SettingsWrites::write({{behindKey, QJsonDocument(object).toJson(QJsonDocument::Compact)}});
}

// Returns without waiting for the disk, unlike removeChosenFile().
void removeChosenFileBehind()
{
    SettingsWrites::write({{behindKey, std::nullopt}});
}

} // namespace StoreDefaults
