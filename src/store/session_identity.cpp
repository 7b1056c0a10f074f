#include "store/session_identity.h"

#include "model/record_ids.h"
#include "platform/app_settings.h"
#include "platform/settings_writes.h"
#include "store/data_folder.h"
#include "store/session_files.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace SessionIdentity {

namespace {

const QString pathKey = QStringLiteral("path");
const QString copyOfKey = QStringLiteral("copyOf");
// Given to a file that holds no identifier, at a read before its first save.
const QString givenKey = QStringLiteral("given");

// Identifier text → {"path": the file, "copyOf": the identifier the file
// still holds, while its first save has not landed; "given": true while the
// file holds none}, as the last write asked for leaves them.
QJsonObject load()
{
    return QJsonDocument::fromJson(SettingsWrites::value(AppSettings::sessionIdentityFiles()).toByteArray()).object();
}

// Written off this thread: a session is read and saved on the interface
// thread's turn, while the disk may be busy writing a large one.
void store(const QJsonObject &files)
{
    SettingsWrites::write({{AppSettings::sessionIdentityFiles(), QJsonDocument(files).toJson(QJsonDocument::Compact)}});
}

// The same file however it is named: links followed, "." and ".." resolved.
QString fileKey(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool isUsersFile(const QString &path)
{
    return !path.isEmpty() && !SessionFiles::samePath(path, DataFolder::defaultDatabasePath());
}

// Forgets every other identifier said to be held by the file.
void releaseFile(QJsonObject &files, const QString &key, const QString &keep)
{
    for (auto it = files.begin(); it != files.end();) {
        if (it.key() != keep && it.value().toObject().value(pathKey).toString() == key)
            it = files.erase(it);
        else
            ++it;
    }
}

} // namespace

Identity identityFor(const QUuid &stored, const QString &path)
{
    if (!isUsersFile(path) || stored.isNull())
        return {stored, std::nullopt};
    const QString key = fileKey(path);
    const QString storedText = idText(stored);
    QJsonObject files = load();
    const QJsonObject held = files.value(storedText).toObject();
    QString holder = held.value(pathKey).toString();
    // The data folder's file holds no identifier of the user's, even one given to it.
    if (held.value(givenKey).toBool() && !isUsersFile(holder))
        holder.clear();
    // The file the identifier was last written to is this one, or is gone (moved).
    if (holder.isEmpty() || holder == key || !QFileInfo(holder).isFile()) {
        releaseFile(files, key, storedText);
        files.insert(storedText, QJsonObject{{pathKey, key}});
        store(files);
        return {stored, std::nullopt};
    }
    // A second file of that session: the identifier an earlier read of it gave, or a new one.
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        const QJsonObject entry = it.value().toObject();
        if (entry.value(pathKey).toString() == key && entry.value(copyOfKey).toString() == storedText) {
            const std::optional<QUuid> earlier = uuidOf(it.key());
            if (earlier && !earlier->isNull())
                return {*earlier, stored};
        }
    }
    const QUuid fresh = QUuid::createUuid();
    releaseFile(files, key, QString());
    files.insert(idText(fresh), QJsonObject{{pathKey, key}, {copyOfKey, storedText}});
    store(files);
    return {fresh, stored};
}

QUuid identityForUnmarked(const QString &path)
{
    const QString key = fileKey(path.isEmpty() ? DataFolder::defaultDatabasePath() : path);
    QJsonObject files = load();
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        const QJsonObject entry = it.value().toObject();
        if (entry.value(pathKey).toString() == key && entry.value(givenKey).toBool()) {
            const std::optional<QUuid> earlier = uuidOf(it.key());
            if (earlier && !earlier->isNull())
                return *earlier;
        }
    }
    const QUuid fresh = QUuid::createUuid();
    files.insert(idText(fresh), QJsonObject{{pathKey, key}, {givenKey, true}});
    store(files);
    return fresh;
}

void recordSaved(const QUuid &id, const QString &path)
{
    if (id.isNull())
        return;
    if (!isUsersFile(path)) {
        // The data folder's file holds its identifier now: what a read gave it is told by the file.
        if (path.isEmpty())
            return;
        const QString key = fileKey(path);
        QJsonObject files = load();
        bool changed = false;
        for (auto it = files.begin(); it != files.end();) {
            const QJsonObject entry = it.value().toObject();
            if (entry.value(pathKey).toString() == key && entry.value(givenKey).toBool()) {
                it = files.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
        if (changed)
            store(files);
        return;
    }
    const QString key = fileKey(path);
    const QString idString = idText(id);
    QJsonObject files = load();
    const QJsonObject entry{{pathKey, key}};
    QJsonObject updated = files;
    releaseFile(updated, key, idString);
    updated.insert(idString, entry);
    if (updated != files)
        store(updated);
}

QSet<QUuid> knownIdentifiers()
{
    QSet<QUuid> ids;
    const QJsonObject files = load();
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        if (const std::optional<QUuid> id = uuidOf(it.key()))
            ids.insert(*id);
        if (const std::optional<QUuid> original = uuidOf(it.value().toObject().value(copyOfKey).toString()))
            ids.insert(*original);
    }
    return ids;
}

} // namespace SessionIdentity
