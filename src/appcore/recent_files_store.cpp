#include "recent_files_store.h"

#include "platform/app_settings.h"
#include "platform/bookmark.h"
#include "platform/settings_writes.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>

namespace {

const QLatin1StringView urlStringKey("urlString");
const QLatin1StringView displayNameKey("displayName");
const QLatin1StringView bookmarkDataKey("bookmarkData");
const QLatin1StringView sessionNameKey("sessionName");
const QLatin1StringView profilePhotoDataKey("profilePhotoData");
const QLatin1StringView profileImageNameKey("profileImageName");

// An optional text member: absent or null gives nothing; another type fails.
bool readText(const QJsonObject &object, QLatin1StringView key, std::optional<QString> *out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString())
        return false;
    *out = value.toString();
    return true;
}

// An optional Base64 member, decoded strictly.
bool readBytes(const QJsonObject &object, QLatin1StringView key, std::optional<QByteArray> *out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString())
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    *out = *decoded;
    return true;
}

// A given preset image name wins over a given photo; the other is cleared.
void applyAvatar(RecentEntry &entry, const std::optional<QByteArray> &photo, const std::optional<QString> &imageName)
{
    if (imageName) {
        entry.profileImageName = imageName;
        entry.profilePhotoData.reset();
    } else if (photo) {
        entry.profilePhotoData = photo;
        entry.profileImageName.reset();
    }
}

} // namespace

QJsonObject RecentEntry::toJson() const
{
    QJsonObject object{{urlStringKey, urlString}, {displayNameKey, displayName}};
    if (bookmarkData)
        object.insert(bookmarkDataKey, QString::fromLatin1(bookmarkData->toBase64()));
    if (sessionName)
        object.insert(sessionNameKey, *sessionName);
    if (profilePhotoData)
        object.insert(profilePhotoDataKey, QString::fromLatin1(profilePhotoData->toBase64()));
    if (profileImageName)
        object.insert(profileImageNameKey, *profileImageName);
    return object;
}

std::optional<RecentEntry> RecentEntry::fromJson(const QJsonObject &object)
{
    const QJsonValue url = object.value(urlStringKey);
    const QJsonValue name = object.value(displayNameKey);
    if (!url.isString() || !name.isString())
        return std::nullopt;
    RecentEntry entry;
    entry.urlString = url.toString();
    entry.displayName = name.toString();
    if (!readBytes(object, bookmarkDataKey, &entry.bookmarkData)
        || !readText(object, sessionNameKey, &entry.sessionName)
        || !readBytes(object, profilePhotoDataKey, &entry.profilePhotoData)
        || !readText(object, profileImageNameKey, &entry.profileImageName))
        return std::nullopt;
    return entry;
}

QVariantMap RecentEntry::toVariantMap() const
{
    QVariantMap map{{urlStringKey, urlString}, {displayNameKey, displayName}};
    if (sessionName)
        map.insert(sessionNameKey, *sessionName);
    if (profilePhotoData)
        map.insert(profilePhotoDataKey, *profilePhotoData);
    if (profileImageName)
        map.insert(profileImageNameKey, *profileImageName);
    return map;
}

RecentFilesStore::RecentFilesStore(QObject *parent)
    : QObject(parent)
{
    load();
}

RecentFilesStore &RecentFilesStore::shared()
{
    static auto *instance = new RecentFilesStore;
    return *instance;
}

QString RecentFilesStore::urlKey(const QUrl &url)
{
    return url.toString(QUrl::FullyEncoded);
}

QVariantList RecentFilesStore::entryMaps() const
{
    QVariantList list;
    list.reserve(m_entries.size());
    for (const RecentEntry &entry : m_entries)
        list.append(entry.toVariantMap());
    return list;
}

std::optional<RecentEntry> RecentFilesStore::entry(const QString &urlString) const
{
    for (const RecentEntry &entry : m_entries) {
        if (entry.urlString == urlString)
            return entry;
    }
    return std::nullopt;
}

QList<RecentEntry>::iterator RecentFilesStore::find(const QString &urlString)
{
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&](const RecentEntry &entry) { return entry.urlString == urlString; });
}

void RecentFilesStore::setEntries(const QList<RecentEntry> &entries)
{
    m_entries = entries;
    Q_EMIT entriesChanged();
}

void RecentFilesStore::load()
{
    const QVariant stored = SettingsWrites::value(AppSettings::recentCDBEntries());
    if (!stored.isValid())
        return;
    const QJsonDocument document = QJsonDocument::fromJson(stored.toByteArray());
    if (!document.isArray())
        return;
    QList<RecentEntry> entries;
    for (const QJsonValue &value : document.array()) {
        if (!value.isObject())
            return;
        const std::optional<RecentEntry> entry = RecentEntry::fromJson(value.toObject());
        if (!entry)
            return;
        entries.append(*entry);
    }
    setEntries(entries);
}

void RecentFilesStore::save()
{
    QJsonArray array;
    for (const RecentEntry &entry : std::as_const(m_entries))
        array.append(entry.toJson());
    // Opening a session adds it here while a large session may still be on
    // its way to the disk, which keeps the settings' sync waiting.
    SettingsWrites::write({{AppSettings::recentCDBEntries(), QJsonDocument(array).toJson(QJsonDocument::Compact)}});
}

void RecentFilesStore::add(const QUrl &url, const std::optional<QByteArray> &profilePhotoData,
                           const std::optional<QString> &sessionName, const std::optional<QString> &profileImageName)
{
    const QString key = urlKey(url);
    const std::optional<RecentEntry> existing = entry(key);

    RecentEntry added;
    added.urlString = key;
    added.displayName = url.fileName();
    added.bookmarkData = Bookmark::create(url);
    added.sessionName = sessionName ? sessionName : (existing ? existing->sessionName : std::nullopt);
    if (existing) {
        added.profilePhotoData = existing->profilePhotoData;
        added.profileImageName = existing->profileImageName;
    }
    applyAvatar(added, profilePhotoData, profileImageName);

    QList<RecentEntry> entries{added};
    for (const RecentEntry &other : std::as_const(m_entries)) {
        if (other.urlString != key)
            entries.append(other);
    }
    if (entries.size() > maxCount)
        entries.resize(maxCount);
    setEntries(entries);
    save();
}

std::optional<QUrl> RecentFilesStore::resolvedURL(const RecentEntry &entry)
{
    if (entry.bookmarkData) {
        const std::optional<Bookmark::Resolution> resolution = Bookmark::resolve(*entry.bookmarkData);
        if (resolution && resolution->resolved()) {
            if (resolution->stale) {
                const auto stored = find(entry.urlString);
                if (stored != m_entries.end()) {
                    if (const std::optional<QByteArray> renewed = Bookmark::create(resolution->url)) {
                        stored->bookmarkData = renewed;
                        Q_EMIT entriesChanged();
                        save();
                    }
                }
            }
            return resolution->url;
        }
    }
    const QUrl url(entry.urlString);
    if (!url.isValid() || !url.isLocalFile())
        return std::nullopt;
    if (!QFileInfo(url.toLocalFile()).isFile())
        return std::nullopt;
    return url;
}

void RecentFilesStore::updateSession(const RecentEntry &entry, const std::optional<QByteArray> &profilePhotoData,
                                     const std::optional<QString> &sessionName,
                                     const std::optional<QString> &profileImageName)
{
    const auto stored = find(entry.urlString);
    if (stored == m_entries.end())
        return;
    if (sessionName)
        stored->sessionName = sessionName;
    applyAvatar(*stored, profilePhotoData, profileImageName);
    Q_EMIT entriesChanged();
    save();
}

void RecentFilesStore::clearProfileImage(const RecentEntry &entry)
{
    const auto stored = find(entry.urlString);
    if (stored == m_entries.end())
        return;
    stored->profilePhotoData.reset();
    stored->profileImageName.reset();
    Q_EMIT entriesChanged();
    save();
}

void RecentFilesStore::remove(const QString &urlString)
{
    QList<RecentEntry> entries = m_entries;
    entries.removeIf([&](const RecentEntry &entry) { return entry.urlString == urlString; });
    setEntries(entries);
    save();
}

void RecentFilesStore::clear()
{
    setEntries({});
    SettingsWrites::write({{AppSettings::recentCDBEntries(), std::nullopt}});
}

QList<RecentEntry> RecentFilesStore::menuEntries(const QString &currentSessionURLString) const
{
    if (currentSessionURLString.isEmpty())
        return m_entries;
    QList<RecentEntry> entries;
    for (const RecentEntry &entry : m_entries) {
        if (entry.urlString != currentSessionURLString)
            entries.append(entry);
    }
    return entries;
}

namespace {

QString shownAlike(const QString &text)
{
    return text.trimmed().toCaseFolded();
}

// The file an entry stands for: its local path, else its URL's path.
QString entryPath(const RecentEntry &entry)
{
    const QUrl url(entry.urlString);
    if (url.isLocalFile())
        return url.toLocalFile();
    return url.path().isEmpty() ? entry.displayName : url.path();
}

QString fileNameOf(const RecentEntry &entry)
{
    const QString name = QFileInfo(entryPath(entry)).fileName();
    return name.isEmpty() ? entry.displayName : name;
}

QStringList folderPartsOf(const RecentEntry &entry)
{
    const QString path = QDir::fromNativeSeparators(entryPath(entry));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringList() : path.left(slash).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString lastParts(const QStringList &parts, qsizetype count)
{
    return parts.mid(std::max<qsizetype>(0, parts.size() - count)).join(QLatin1Char('/'));
}

} // namespace

QStringList RecentFilesStore::distinctions(const QList<RecentEntry> &entries, const QStringList &names)
{
    QStringList lines;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString name = shownAlike(names.value(i));
        const QString fileName = fileNameOf(entries.at(i));
        QList<qsizetype> sameName, sameFile;
        for (qsizetype j = 0; j < entries.size(); ++j) {
            if (j == i || shownAlike(names.value(j)) != name)
                continue;
            sameName << j;
            if (fileNameOf(entries.at(j)).compare(fileName, Qt::CaseInsensitive) == 0)
                sameFile << j;
        }
        if (sameName.isEmpty()) {
            lines << QString();
            continue;
        }
        if (sameFile.isEmpty()) {
            lines << fileName;
            continue;
        }
        // The fewest last parts of the folder that no other file of that name shares.
        const QStringList parts = folderPartsOf(entries.at(i));
        qsizetype count = 1;
        for (; count < parts.size(); ++count) {
            const QString tail = lastParts(parts, count);
            const bool shared = std::any_of(sameFile.cbegin(), sameFile.cend(), [&](qsizetype j) {
                return lastParts(folderPartsOf(entries.at(j)), count) == tail;
            });
            if (!shared)
                break;
        }
        const QString folder = parts.isEmpty() ? QStringLiteral("/") : QDir::toNativeSeparators(lastParts(parts, count));
        lines << QStringLiteral("Dossier ") + folder;
    }
    return lines;
}
