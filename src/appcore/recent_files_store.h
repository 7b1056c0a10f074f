#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QJsonObject;
class QUrl;

// One recently opened session file; its identity is urlString.
struct RecentEntry
{
    // Absolute text of the file's URL (RecentFilesStore::urlKey).
    QString urlString;
    // The file name with its extension.
    QString displayName;
    std::optional<QByteArray> bookmarkData;
    std::optional<QString> sessionName;
    // An entry carries a photo or a preset image name, never both.
    std::optional<QByteArray> profilePhotoData;
    std::optional<QString> profileImageName;

    bool operator==(const RecentEntry &) const = default;

    QJsonObject toJson() const;
    // Nothing when a required key is missing or a value has the wrong type.
    static std::optional<RecentEntry> fromJson(const QJsonObject &object);
    // For QML: the same keys; absent values are left out.
    QVariantMap toVariantMap() const;
};
Q_DECLARE_METATYPE(RecentEntry)

// The recent session files, newest first, kept in the user settings under
// "recentCDBEntries" as UTF-8 JSON. Main thread only; every change is written
// at once, off this thread (SettingsWrites).
class RecentFilesStore : public QObject
{
    Q_OBJECT
    // The entries as maps for QML (urlString, displayName, sessionName, …).
    Q_PROPERTY(QVariantList entries READ entryMaps NOTIFY entriesChanged)

public:
    static constexpr int maxCount = 10;

    // Loads the stored list.
    explicit RecentFilesStore(QObject *parent = nullptr);
    // The one store of the application, created and loaded on first use.
    static RecentFilesStore &shared();

    // The text by which a file's entry is matched: its URL, fully encoded.
    static QString urlKey(const QUrl &url);

    const QList<RecentEntry> &entries() const { return m_entries; }
    QVariantList entryMaps() const;
    // The first entry for a URL text.
    std::optional<RecentEntry> entry(const QString &urlString) const;

    // Reads the stored list; an unreadable value leaves the list empty and the
    // stored value untouched.
    void load();
    // Writes the whole list.
    void save();

    // Records a file as the most recent session and trims the list to maxCount.
    // A name or avatar that is not given is kept from the file's earlier entry.
    void add(const QUrl &url, const std::optional<QByteArray> &profilePhotoData = std::nullopt,
             const std::optional<QString> &sessionName = std::nullopt,
             const std::optional<QString> &profileImageName = std::nullopt);
    // The URL through which the entry's file can be opened now: by its bookmark
    // (a stale one is renewed and saved), else by its URL text when a file is
    // there; nothing when the file cannot be found.
    std::optional<QUrl> resolvedURL(const RecentEntry &entry);
    // Writes a name and avatar into the stored entry of the same file; nothing
    // is written when the file is not listed.
    void updateSession(const RecentEntry &entry, const std::optional<QByteArray> &profilePhotoData,
                       const std::optional<QString> &sessionName,
                       const std::optional<QString> &profileImageName);
    void clearProfileImage(const RecentEntry &entry);
    // Removes every entry of a file (a file that cannot be found any more).
    void remove(const QString &urlString);
    // Empties the list and removes the stored value.
    void clear();

    // The entries the "Ouvert récemment" menu lists: all but the open session.
    QList<RecentEntry> menuEntries(const QString &currentSessionURLString) const;

    // What tells each entry apart from the others shown under the same name
    // (`names`: the name shown for each entry, in order; case and spaces
    // around it do not count): nothing where its name is its own; the file's
    // name where it shares its name; « Dossier … » where the file names are
    // the same too, with as many of the folder's last parts as that takes.
    static QStringList distinctions(const QList<RecentEntry> &entries, const QStringList &names);

Q_SIGNALS:
    void entriesChanged();

private:
    void setEntries(const QList<RecentEntry> &entries);
    QList<RecentEntry>::iterator find(const QString &urlString);

    QList<RecentEntry> m_entries;
};
