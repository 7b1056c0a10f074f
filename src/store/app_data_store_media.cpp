// The session's media: files in "Sessions/<sessionID>/Media" that records
// refer to by URL, carried inside every saved session file so that one file
// moves a whole session to another computer.

#include "store/app_data_store.h"

#include "platform/media_access.h"
#include "platform/settings_writes.h"
#include "store/media_restore.h"
#include "store/data_folder.h"
#include "store/session_identity.h"
#include "store/session_files.h"
#include "store/session_writer.h"
#include "store/store_log.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The absolute path of a local file URL with "." and ".." resolved; empty for
// anything else.
QString cleanLocalPath(const QUrl &url)
{
    if (!url.isLocalFile())
        return QString();
    const QString path = url.toLocalFile();
    if (!QDir::isAbsolutePath(path))
        return QString();
    return QDir::cleanPath(path);
}

// How media URLs are compared: by their resolved path when local.
QString comparableKey(const QUrl &url)
{
    const QString path = cleanLocalPath(url);
    return path.isEmpty() ? url.toString(QUrl::FullyEncoded) : path;
}

bool isWithin(const QString &folder, const QString &path)
{
    return !folder.isEmpty() && !path.isEmpty() && (path == folder || path.startsWith(folder + QLatin1Char('/')));
}

// The rest of a resolved path after `folder` and a slash.
std::optional<QString> relativePathIn(const QString &folder, const QString &cleanPath)
{
    if (cleanPath.isEmpty() || !cleanPath.startsWith(folder + QLatin1Char('/')))
        return std::nullopt;
    QString rest = cleanPath.mid(folder.size() + 1);
    while (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);
    if (rest.isEmpty())
        return std::nullopt;
    return rest;
}

// Whether the folder that holds `path` really lies in `folder`, a folder of
// the data folder, once links are followed: no link at the place of a folder
// from the data folder down to it. True when that folder does not exist
// (nothing can be reached there).
bool parentReallyWithin(const QString &folder, const QString &path)
{
    const QFileInfo parent(QFileInfo(path).absolutePath());
    if (!parent.exists() && !parent.isSymLink())
        return true;
    return isWithin(DataFolder::realPathInDataFolder(folder), parent.canonicalFilePath());
}

// Makes `parent`, a folder in `folder` (one of the data folder), when it is
// missing, and tells whether it really lies there: nothing is made through a
// link, nor written where it leads.
bool makeFolderWithin(const QString &folder, const QString &parent)
{
    const QString real = DataFolder::realPathInDataFolder(folder);
    if (real.isEmpty())
        return false;
    QFileInfo nearest(parent);
    while (!nearest.exists() && !nearest.isSymLink() && nearest.absoluteFilePath().size() > folder.size())
        nearest = QFileInfo(nearest.absolutePath());
    if (!isWithin(real, nearest.canonicalFilePath()))
        return false;
    if (nearest.absoluteFilePath() != parent)
        DataFolder::ensureDirectory(parent);
    return isWithin(real, QFileInfo(parent).canonicalFilePath());
}

// A key of the embedded media that names a place inside the media folder:
// relative, without empty, "." or ".." parts.
bool isSafeMediaKey(const QString &key)
{
    if (key.isEmpty() || key.startsWith(QLatin1Char('/')))
        return false;
    for (QStringView part : QStringView(key).split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    }
    return true;
}

// A relative path of which a part is hidden: not a media file of the user's.
bool isHidden(QStringView relative)
{
    for (QStringView part : relative.split(QLatin1Char('/'))) {
        if (part.startsWith(QLatin1Char('.')))
            return true;
    }
    return false;
}

// Regular files under `root`, hidden ones and those in hidden folders left out,
// links not followed.
QStringList listFiles(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink() || !info.isFile())
            continue;
        if (!isHidden(QStringView(path).mid(root.size() + 1)))
            files.append(path);
    }
    return files;
}

// "archive.tar.gz" -> "archive.tar" and "gz"; "notes" and ".profile" have no extension.
std::pair<QString, QString> splitExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {name, QString()};
    return {name.left(dot), name.mid(dot + 1)};
}

QString uniquePath(const QString &folder, const QString &name)
{
    const QString first = folder + QLatin1Char('/') + name;
    if (!QFileInfo::exists(first) && !QFileInfo(first).isSymLink())
        return first;
    const auto [base, extension] = splitExtension(name);
    for (qint64 n = 2;; ++n) {
        QString candidate = base + QLatin1Char('-') + QString::number(n);
        if (!extension.isEmpty())
            candidate += QLatin1Char('.') + extension;
        const QString path = folder + QLatin1Char('/') + candidate;
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return path;
    }
}

std::optional<QByteArray> readFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// Visits the fourteen media fields of the records, in their fixed order.
template<class F>
void forEachMediaURL(const AppDataStore &store, F &&visit)
{
    auto optional = [&](const std::optional<QUrl> &url) {
        if (url)
            visit(*url);
    };
    for (const ClientItem &client : store.clients())
        optional(client.photoURL);
    for (const StockItem &item : store.stockItems())
        optional(item.photoURL);
    for (const PurchaseWishlistItem &item : store.purchaseWishlistItems())
        optional(item.photoURL);
    for (const ExternalTool &tool : store.externalTools())
        optional(tool.logoURL);
    for (const RecurringPurchase &purchase : store.recurringPurchases())
        optional(purchase.logoURL);
    for (const ProjectItem &project : store.projects())
        optional(project.photoURL);
    for (const ProjectItem &project : store.projects()) {
        for (const ProjectAttachment &attachment : project.attachments)
            visit(attachment.storedFileURL);
    }
    for (const CommercialDocumentItem &document : store.documents())
        optional(document.importedPDFURL);
    for (const CommercialDocumentItem &document : store.documents())
        optional(document.linkedQuotePDFURL);
    for (const CommercialDocumentItem &document : store.documents()) {
        if (document.pdfSnapshot)
            optional(document.pdfSnapshot->companyLogoURL);
    }
    for (const URSSAFDeclaration &declaration : store.urssafDeclarations())
        optional(declaration.declarationFileURL);
    for (const URSSAFDeclaration &declaration : store.urssafDeclarations())
        optional(declaration.paymentFileURL);
    optional(store.preferences().customManagerLogoURL);
    optional(store.preferences().invoiceLogoURL);
}

} // namespace

namespace {

// Writes the carried media into the folder: a file missing is written, one
// holding other bytes (replaced by another of that name where the file was
// last saved) is replaced by the carried copy, in one rename; one holding
// them already is left as it is. A link or a folder in a file's place is
// never written through, nor a folder of the media that is a link.
void restoreCarried(const MediaRestore::Job &job, MediaRestore::Result &result)
{
    // Whether each folder of the media, made if missing, really lies in the
    // media folder: asked once per folder, not once per file.
    QHash<QString, bool> parentWithin;
    for (auto it = job.media.cbegin(); it != job.media.cend(); ++it) {
        if (!isSafeMediaKey(it.key()))
            continue;
        const QString target = job.folder + QLatin1Char('/') + it.key();
        const QString parent = QFileInfo(target).absolutePath();
        auto within = parentWithin.constFind(parent);
        if (within == parentWithin.cend())
            within = parentWithin.insert(parent, makeFolderWithin(job.folder, parent));
        if (!within.value())
            continue;
        const QFileInfo present(target);
        const bool missing = !present.exists() && !present.isSymLink();
        const bool plainFile = !present.isSymLink() && present.isFile();
        bool holds = plainFile;
        if (missing || (plainFile && !SessionFiles::holdsBytes(target, it.value())))
            holds = !SessionFiles::writeAtomically(target, it.value());
        if (holds)
            result.copies.insert(it.key());
        result.cached.insert(it.key(), it.value());
        const QString name = present.fileName();
        if (!result.byName.contains(name))
            result.byName.insert(name, target);
    }
}

// Removes the session folders that earlier reads of a file holding no
// identifier made and that nothing holds: neither the session read nor the
// one left, nor any file of this machine, has their identifier, and all
// they hold is "Media" with the file's media (or the older media folder's)
// in it.
void removeFoldersOfEarlierReads(const MediaRestore::Job &job)
{
    const QString sessions = DataFolder::applicationFolderPath() + QStringLiteral("/Sessions");
    if (DataFolder::realPathInDataFolder(sessions).isEmpty())
        return;
    const QString legacy = QDir::cleanPath(DataFolder::legacyMediaFolderPath());
    // As the settings hold them once the writes asked for are done: the
    // identifier just given to the file read may never reach them.
    SettingsWrites::waitForWrites();
    const QSet<QUuid> known = SessionIdentity::knownIdentifiers();
    // Whether every entry under `root` is a plain file or folder whose bytes
    // the file read (or the older media folder it migrates) holds at that
    // place. Sizes are compared first, then the bytes a piece at a time: a
    // large file left there is never read whole.
    const auto onlyCopies = [&](const QString &root) {
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            if (info.isSymLink())
                return false;
            if (info.isDir())
                continue;
            if (!info.isFile())
                return false;
            const QString relative = info.filePath().mid(root.size() + 1);
            const auto carried = job.media.constFind(relative);
            if (carried != job.media.cend() && SessionFiles::holdsBytes(info.filePath(), carried.value()))
                continue;
            if (!SessionFiles::sameContents(info.filePath(), legacy + QLatin1Char('/') + relative))
                return false;
        }
        return true;
    };
    const QFileInfoList folders =
        QDir(sessions).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &folder : folders) {
        const QUuid id = QUuid::fromString(folder.fileName());
        // Only the folders this application names: an identifier, upper case.
        if (id.isNull() || id == job.session || id == job.left || known.contains(id)
            || folder.fileName() != id.toString(QUuid::WithoutBraces).toUpper())
            continue;
        const QStringList entries =
            QDir(folder.filePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        const QFileInfo mediaFolder(folder.filePath() + QStringLiteral("/Media"));
        if (entries != QStringList{QStringLiteral("Media")} || mediaFolder.isSymLink() || !mediaFolder.isDir())
            continue;
        if (onlyCopies(mediaFolder.filePath()))
            QDir(folder.filePath()).removeRecursively();
    }
}

// The older media folder's files, copied where nothing lies yet: the
// carried ones came first.
void copyLegacyMedia(const MediaRestore::Job &job, MediaRestore::Result &result)
{
    const QString legacy = QDir::cleanPath(DataFolder::legacyMediaFolderPath());
    if (!QFileInfo(legacy).isDir())
        return;
    for (const QString &file : listFiles(legacy)) {
        const QString relative = file.mid(legacy.size() + 1);
        const QString target = job.folder + QLatin1Char('/') + relative;
        if (!makeFolderWithin(job.folder, QFileInfo(target).absolutePath()))
            continue;
        const QFileInfo present(target);
        const bool copied = !present.exists() && !present.isSymLink() ? !SessionFiles::copy(file, target)
                                                                       : SessionFiles::sameContents(file, target);
        if (copied)
            result.copies.insert(relative);
    }
}

} // namespace

MediaRestore::Result MediaRestore::run(const Job &job)
{
    Result result;
    DataFolder::removeMediaSaveLeftovers(job.folder);
    if (!job.media.isEmpty())
        restoreCarried(job, result);
    if (job.unmarked) {
        removeFoldersOfEarlierReads(job);
        copyLegacyMedia(job, result);
    }
    return result;
}

template<class F>
void AppDataStore::rewriteMediaURLs(F &&rewrite)
{
    // A list is edited only when one of its addresses changes: an edit copies
    // the whole list (ten thousand documents, on every opening).
    const auto changes = [&](const std::optional<QUrl> &url) { return url && rewrite(*url) != *url; };
    const auto any = [](const auto &list, const auto &test) { return std::any_of(list.cbegin(), list.cend(), test); };
    auto optional = [&](std::optional<QUrl> &url) {
        if (url)
            url = rewrite(*url);
    };
    if (any(clients(), [&](const ClientItem &client) { return changes(client.photoURL); })) {
        editClients([&](QList<ClientItem> &list) {
            for (ClientItem &client : list)
                optional(client.photoURL);
        });
    }
    if (any(stockItems(), [&](const StockItem &item) { return changes(item.photoURL); })) {
        editStockItems([&](QList<StockItem> &list) {
            for (StockItem &item : list)
                optional(item.photoURL);
        });
    }
    if (any(purchaseWishlistItems(), [&](const PurchaseWishlistItem &item) { return changes(item.photoURL); })) {
        editPurchaseWishlistItems([&](QList<PurchaseWishlistItem> &list) {
            for (PurchaseWishlistItem &item : list)
                optional(item.photoURL);
        });
    }
    if (any(externalTools(), [&](const ExternalTool &tool) { return changes(tool.logoURL); })) {
        editExternalTools([&](QList<ExternalTool> &list) {
            for (ExternalTool &tool : list)
                optional(tool.logoURL);
        });
    }
    if (any(recurringPurchases(), [&](const RecurringPurchase &purchase) { return changes(purchase.logoURL); })) {
        editRecurringPurchases([&](QList<RecurringPurchase> &list) {
            for (RecurringPurchase &purchase : list)
                optional(purchase.logoURL);
        });
    }
    if (any(projects(), [&](const ProjectItem &project) {
            return changes(project.photoURL)
                || std::any_of(project.attachments.cbegin(), project.attachments.cend(),
                               [&](const ProjectAttachment &attachment) {
                                   return rewrite(attachment.storedFileURL) != attachment.storedFileURL;
                               });
        })) {
        editProjects([&](QList<ProjectItem> &list) {
            for (ProjectItem &project : list) {
                optional(project.photoURL);
                for (ProjectAttachment &attachment : project.attachments)
                    attachment.storedFileURL = rewrite(attachment.storedFileURL);
            }
        });
    }
    if (any(documents(), [&](const CommercialDocumentItem &document) {
            return changes(document.importedPDFURL) || changes(document.linkedQuotePDFURL)
                || (document.pdfSnapshot && changes(document.pdfSnapshot->companyLogoURL));
        })) {
        editDocuments([&](QList<CommercialDocumentItem> &list) {
            for (CommercialDocumentItem &document : list) {
                optional(document.importedPDFURL);
                optional(document.linkedQuotePDFURL);
                if (document.pdfSnapshot)
                    optional(document.pdfSnapshot->companyLogoURL);
            }
        });
    }
    if (any(urssafDeclarations(), [&](const URSSAFDeclaration &declaration) {
            return changes(declaration.declarationFileURL) || changes(declaration.paymentFileURL);
        })) {
        editUrssafDeclarations([&](QList<URSSAFDeclaration> &list) {
            for (URSSAFDeclaration &declaration : list) {
                optional(declaration.declarationFileURL);
                optional(declaration.paymentFileURL);
            }
        });
    }
    if (changes(preferences().customManagerLogoURL) || changes(preferences().invoiceLogoURL)) {
        editPreferences([&](AppPreferences &preferences) {
            optional(preferences.customManagerLogoURL);
            optional(preferences.invoiceLogoURL);
        });
    }
}

QString AppDataStore::mediaFolderPath() const
{
    return QDir::cleanPath(DataFolder::sessionMediaFolderPath(m_sessionID));
}

QList<QUrl> AppDataStore::referencedMediaURLs() const
{
    QList<QUrl> urls;
    QSet<QUrl> seen;
    forEachMediaURL(*this, [&](const QUrl &url) {
        if (!seen.contains(url)) {
            seen.insert(url);
            urls.append(url);
        }
    });
    return urls;
}

const AppDataStore::MediaPath &AppDataStore::mediaPath(const QUrl &url, bool walked) const
{
    // Read, not changed: the pointer only tells URLs that share their data.
    const void *shared = const_cast<QUrl &>(url).data_ptr();
    if (shared) {
        if (const auto found = m_walkedMediaPaths.constFind(shared); found != m_walkedMediaPaths.cend())
            return *found;
        if (const auto kept = m_mediaPaths.constFind(shared); kept != m_mediaPaths.cend())
            return walked ? *m_walkedMediaPaths.insert(shared, *kept) : *kept;
    }
    MediaPath path{url, cleanLocalPath(url), QString()};
    path.key = path.clean.isEmpty() ? url.toString(QUrl::FullyEncoded) : path.clean;
    if (!shared) {
        m_unsharedMediaPath = std::move(path);
        return m_unsharedMediaPath;
    }
    return *m_walkedMediaPaths.insert(shared, std::move(path));
}

QSet<QString> AppDataStore::referencedMediaPaths() const
{
    QSet<QString> paths;
    forEachMediaURL(*this, [&](const QUrl &url) { paths.insert(mediaPath(url, false).key); });
    return paths;
}

std::optional<QString> AppDataStore::relativeMediaPath(const QUrl &url) const
{
    return relativePathIn(mediaFolderPath(), cleanLocalPath(url));
}

QMap<QString, QByteArray> AppDataStore::collectEmbeddedMedia()
{
    const QString folder = mediaFolderPath();
    QMap<QString, QByteArray> media;
    // The paths of this walk are kept for the next, the others let go.
    m_walkedMediaPaths.clear();
    m_walkedMediaPaths.reserve(m_mediaPaths.size());
    forEachMediaURL(*this, [&](const QUrl &url) {
        const MediaPath &entry = mediaPath(url, true);
        if (entry.relativeIn != folder) {
            entry.relative = relativePathIn(folder, entry.clean);
            entry.relativeIn = folder;
        }
        const QString path = entry.clean;
        const std::optional<QString> relative = entry.relative;
        if (!relative || media.contains(*relative))
            return;
        const auto cached = m_embeddedMediaCache.constFind(*relative);
        if (cached != m_embeddedMediaCache.cend()) {
            media.insert(*relative, cached.value());
            return;
        }
        // Only what really lies in the folder: a link inside it that leads
        // elsewhere would carry a file of the user's home with the session.
        const std::optional<QString> resolved = MediaAccess::resolvedWithin(path, folder);
        if (!resolved)
            return;
        if (const std::optional<QByteArray> bytes = readFile(*resolved)) {
            m_embeddedMediaCache.insert(*relative, *bytes);
            media.insert(*relative, *bytes);
        }
    });
    m_mediaPaths = std::exchange(m_walkedMediaPaths, {});
    return media;
}

void AppDataStore::relinkMediaURLs(const QHash<QString, QString> &restored)
{
    rewriteMediaURLs([&](const QUrl &url) {
        if (!url.isLocalFile() || QFileInfo::exists(url.toLocalFile()))
            return url;
        const auto found = restored.constFind(QFileInfo(url.toLocalFile()).fileName());
        return found == restored.cend() ? url : QUrl::fromLocalFile(found.value());
    });
}

void AppDataStore::migrateLegacyMedia()
{
    // Its files were copied in as the file was read (MediaRestore::run).
    const QString legacy = QDir::cleanPath(DataFolder::legacyMediaFolderPath());
    if (!QFileInfo(legacy).isDir())
        return;
    const QString folder = mediaFolderPath();
    rewriteMediaURLs([&](const QUrl &url) {
        if (!url.isLocalFile())
            return url;
        const QString path = url.toLocalFile();
        if (!path.startsWith(legacy + QLatin1Char('/')))
            return url;
        return QUrl::fromLocalFile(folder + path.mid(legacy.size()));
    });
}

void AppDataStore::adoptMediaOf(const QUuid &original)
{
    // The media the copy's file carried are in its own folder already; the
    // others its records name are copied there from the original's folder,
    // never moved: the original keeps every file of its own. A link, or what
    // lies outside that folder once links are followed, is not copied.
    const QString from = QDir::cleanPath(DataFolder::sessionMediaFolderLocation(original));
    const QString to = mediaFolderPath();
    if (from == to)
        return;
    rewriteMediaURLs([&](const QUrl &url) {
        const std::optional<QString> relative = relativePathIn(from, cleanLocalPath(url));
        if (!relative || !isSafeMediaKey(*relative))
            return url;
        const QString source = from + QLatin1Char('/') + *relative;
        const QString target = to + QLatin1Char('/') + *relative;
        const QFileInfo present(target);
        if (!present.exists() && !present.isSymLink()) {
            const QFileInfo info(source);
            if (info.isSymLink() || !info.isFile() || !parentReallyWithin(from, source))
                return url;
            if (!makeFolderWithin(to, QFileInfo(target).absolutePath()))
                return url;
            if (const std::optional<QString> error = SessionFiles::copy(source, target)) {
                StoreLog::copyFailed(*error);
                return url;
            }
        }
        return QUrl::fromLocalFile(target);
    });
}

void AppDataStore::loadNamedMediaIntoCache()
{
    // As a save gathers them: the files the records name. Any other file of
    // the folder is not the session's, and is never read whole.
    collectEmbeddedMedia();
}

std::optional<QUrl> AppDataStore::importMediaFile(const QUrl &source, const QString &purposePrefix, bool keepSourceName)
{
    m_mediaImportRefusal.clear();
    if (!source.isLocalFile() || source.toLocalFile().isEmpty()) {
        StoreLog::copyFailed(QStringLiteral("« %1 » n’est pas un fichier de cet ordinateur.").arg(source.toString()));
        return std::nullopt;
    }
    const QString sourcePath = source.toLocalFile();
    const QString sourceName = QFileInfo(sourcePath).fileName();
    // Every save carries the file: one that would take the next save past
    // the size limit is refused now, before it is copied or read.
    const qint64 sourceSize = QFileInfo(sourcePath).size();
    const qint64 nextSave = m_recordsFileSize + embeddedMediaFileSize(m_embeddedMediaCache)
        + SessionFiles::base64Size(sourceSize) + sourceName.toUtf8().size() + 48;
    if (nextSave > m_sessionFileSizeLimit) {
        QString text = QStringLiteral("« %1 » (%2) n’a pas été ajouté à la session : avec lui, le fichier de session "
                                      "pèserait environ %3, au-delà de %4, la taille au-delà de laquelle il ne "
                                      "pourrait plus être ouvert.")
                           .arg(sourceName, SessionFiles::sizeText(sourceSize), SessionFiles::sizeText(nextSave),
                                SessionFiles::sizeText(m_sessionFileSizeLimit));
        if (!m_embeddedMediaCache.isEmpty())
            text += QStringLiteral(" Les fichiers de la session qui pèsent le plus : %1.")
                        .arg(heaviestMediaText(m_embeddedMediaCache));
        text += QStringLiteral(" Choisissez un fichier plus léger, ou retirez-en de la session.");
        StoreLog::copyFailed(text);
        m_mediaImportRefusal = text;
        Q_EMIT mediaImportRefused(text);
        return std::nullopt;
    }
    const QString folder = mediaFolderPath();
    QString destination;
    if (keepSourceName) {
        destination = uniquePath(folder, sourceName);
    } else {
        QString name = QString(purposePrefix).replace(QLatin1Char('/'), QLatin1Char('_')) + QLatin1Char('_')
            + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        const QString extension = splitExtension(sourceName).second;
        if (!extension.isEmpty())
            name += QLatin1Char('.') + extension;
        destination = folder + QLatin1Char('/') + name;
    }
    if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink())
        QFile::remove(destination);
    if (const std::optional<QString> error = SessionFiles::copy(sourcePath, destination)) {
        StoreLog::copyFailed(*error);
        return std::nullopt;
    }
    // A media file is data: never a program, even when its source could run.
    QFile::setPermissions(destination, QFileInfo(destination).permissions()
                                           & ~(QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther));
    if (const std::optional<QString> relative = relativePathIn(folder, destination)) {
        if (const std::optional<QByteArray> bytes = readFile(destination))
            m_embeddedMediaCache.insert(*relative, *bytes);
    }
    return QUrl::fromLocalFile(destination);
}

QUrl AppDataStore::uniqueMediaURL(const QString &name, const QUrl &folder)
{
    return QUrl::fromLocalFile(uniquePath(QDir::cleanPath(folder.toLocalFile()), name));
}

void AppDataStore::deleteUnusedMediaFiles(const QList<std::optional<QUrl>> &candidates)
{
    letUnusedMediaFilesGo(candidates, false);
}

void AppDataStore::deleteUnusedMediaFilesOnceSaved(const QList<std::optional<QUrl>> &candidates)
{
    letUnusedMediaFilesGo(candidates, true);
}

void AppDataStore::letUnusedMediaFilesGo(const QList<std::optional<QUrl>> &candidates, bool onceSaved)
{
    if (std::none_of(candidates.cbegin(), candidates.cend(), [](const std::optional<QUrl> &url) { return bool(url); }))
        return;
    const QSet<QString> referenced = referencedMediaPaths();
    const QString folder = mediaFolderPath();
    for (const std::optional<QUrl> &candidate : candidates) {
        if (!candidate || referenced.contains(comparableKey(*candidate)))
            continue;
        const QString path = cleanLocalPath(*candidate);
        if (!relativePathIn(folder, path))
            continue;
        if (onceSaved || savedFilesReferTo(path))
            m_mediaAwaitingDeletion.insert(path);
        else
            deleteMediaFile(path, folder);
    }
}

void AppDataStore::removeUnnamedCopies(const QSet<QString> &copies)
{
    // Only what the file read put there: a file of the folder it did not
    // carry may be anyone's, and is left as the start leaves it.
    const QString folder = mediaFolderPath();
    QList<std::optional<QUrl>> candidates;
    for (const QString &relative : copies) {
        if (!isHidden(relative))
            candidates.append(QUrl::fromLocalFile(folder + QLatin1Char('/') + relative));
    }
    deleteUnusedMediaFiles(candidates);
}

bool AppDataStore::savedFilesReferTo(const QString &path) const
{
    if (m_savedReferences.contains(path))
        return true;
    for (const auto &[sequence, references] : m_pendingSaveReferences) {
        if (sequence > m_savedSequence && references.contains(path))
            return true;
    }
    return false;
}

void AppDataStore::deleteMediaFile(const QString &path, const QString &folder)
{
    if (const std::optional<QString> relative = relativePathIn(folder, path))
        m_embeddedMediaCache.remove(*relative);
    if (parentReallyWithin(folder, path) && !QFileInfo(path).isDir())
        QFile::remove(path);
}

void AppDataStore::deletePendingMediaFiles()
{
    if (m_mediaAwaitingDeletion.isEmpty())
        return;
    const QSet<QString> referenced = referencedMediaPaths();
    const QString folder = mediaFolderPath();
    const QSet<QString> waiting = m_mediaAwaitingDeletion;
    for (const QString &path : waiting) {
        if (referenced.contains(path)) {
            m_mediaAwaitingDeletion.remove(path);
        } else if (!savedFilesReferTo(path)) {
            m_mediaAwaitingDeletion.remove(path);
            deleteMediaFile(path, folder);
        }
    }
}
