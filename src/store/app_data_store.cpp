#include "store/app_data_store.h"

#include "store/data_folder.h"
#include "store/media_restore.h"
#include "store/newer_copy_mark.h"
#include "store/session_files.h"
#include "store/session_identity.h"
#include "store/session_rules.h"
#include "store/session_writer.h"
#include "store/store_defaults.h"
#include "store/store_log.h"

#include "model/image_cache.h"
#include "model/text_equality.h"
#include "platform/background.h"
#include "platform/bookmark.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent>

#include <algorithm>
#include <new>

struct AppDataStore::EncodedSession
{
    std::optional<QByteArray> bytes;
    QString error;
    QSet<QString> references;
    QMap<QString, QByteArray> media;
};

namespace {

bool fileExists(const QUrl &url)
{
    return url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile();
}

struct DecodedFile
{
    std::optional<AppDatabase> database;
    QString error;
    qint64 fileSize = 0;
    qint64 mediaFileSize = 0;
    // The file read, when nothing changed it while it was read.
    std::optional<SessionFiles::Stamp> stamp;
    // The digest of the bytes read.
    QByteArray digest;
};

DecodedFile decodeSessionFile(const QString &path)
{
    DecodedFile result;
    QString error;
    const std::optional<SessionFiles::Stamp> before = SessionFiles::stamp(path);
    const std::optional<QByteArray> bytes = SessionFiles::read(path, &error);
    if (!bytes) {
        result.error = error;
        return result;
    }
    if (const std::optional<SessionFiles::Stamp> after = SessionFiles::stamp(path); after && after == before)
        result.stamp = after;
    // The digest is made while the records are decoded.
    QFuture<QByteArray> digest = QtConcurrent::run(qOverload<const QByteArray &>(&SessionFiles::digest), *bytes);
    SessionFileError decodeError;
    result.database = AppDatabase::decode(*bytes, &decodeError);
    result.digest = digest.result();
    if (!result.database)
        result.error = decodeError.description();
    result.fileSize = bytes->size();
    if (result.database && result.database->embeddedMedia)
        result.mediaFileSize = embeddedMediaFileSize(*result.database->embeddedMedia);
    return result;
}

// Also runs on a worker thread, where an exception would end the program.
DecodedFile readSessionFile(const QString &path)
{
    try {
        DecodedFile decoded = decodeSessionFile(path);
        // The file's bytes and the reader's buffers are freed.
        SessionFiles::releaseFreedMemory(SessionFiles::FreedBy::read);
        return decoded;
    } catch (const std::bad_alloc &) {
        DecodedFile result;
        result.database.reset();
        result.error = QStringLiteral("Impossible de lire « %1 » : la mémoire ne suffit pas.").arg(QDir::toNativeSeparators(path));
        return result;
    } catch (...) {
        DecodedFile result;
        result.database.reset();
        result.error = QStringLiteral("Impossible de lire « %1 » : erreur inattendue.").arg(QDir::toNativeSeparators(path));
        return result;
    }
}

// Keeps a copy of a session file at `copyPath` in the backups' `folder`
// before it is replaced. Any thread.
std::optional<QString> keepInBackupsAt(const QString &path, const QString &folder, const QString &copyPath)
{
    try {
        if (const std::optional<QString> error = DataFolder::ensureDirectory(folder))
            return error;
        return SessionFiles::keepAside(path, copyPath);
    } catch (...) {
        return QStringLiteral("Impossible de copier vers « %1 » : erreur inattendue.").arg(QDir::toNativeSeparators(copyPath));
    }
}

// Keeps a copy of a session file in "Backups" before it is replaced.
std::optional<QString> keepInBackups(const QString &path)
{
    return keepInBackupsAt(path, DataFolder::backupFolderPath(),
                           DataFolder::timedBackupPath(QDateTime::currentDateTime()));
}

void removeMirrorLeftovers(const StoragePreferences &storage)
{
    if (storage.backupAlwaysEnabled && storage.backupFolderURL && storage.backupFolderURL->isLocalFile()
        && !storage.backupFolderURL->toLocalFile().isEmpty())
        DataFolder::removeSaveLeftovers(storage.backupFolderURL->toLocalFile() + QStringLiteral("/database_backup.cdb"));
}

template<class T>
QList<T> listOrEmpty(const std::optional<QList<T>> &list)
{
    return list.value_or(QList<T>());
}

// A list read equal to the one the store held as the read began becomes that
// very list: the store's setter then finds it unchanged at once instead of
// comparing every record on the interface thread, and the copy read is freed
// here, on the pool. A list the store changed since is compared there as before.
template<class T>
void takeHeldIfEqual(T &read, const T &held)
{
    if (read == held)
        read = held;
}

template<class T>
void takeHeldIfEqual(std::optional<T> &read, const std::optional<T> &held)
{
    if (read && held && *read == *held)
        *read = *held;
}

DecodedFile readSessionFileBeside(const QString &path, const AppDatabase &held)
{
    DecodedFile file = readSessionFile(path);
    if (!file.database)
        return file;
    AppDatabase &read = *file.database;
    takeHeldIfEqual(read.projects, held.projects);
    takeHeldIfEqual(read.clients, held.clients);
    takeHeldIfEqual(read.services, held.services);
    takeHeldIfEqual(read.documents, held.documents);
    takeHeldIfEqual(read.stockItems, held.stockItems);
    takeHeldIfEqual(read.purchaseWishlistItems, held.purchaseWishlistItems);
    takeHeldIfEqual(read.accountingPurchases, held.accountingPurchases);
    takeHeldIfEqual(read.urssafDeclarations, held.urssafDeclarations);
    takeHeldIfEqual(read.recurringPurchases, held.recurringPurchases);
    takeHeldIfEqual(read.customCalendarEvents, held.customCalendarEvents);
    takeHeldIfEqual(read.notificationStates, held.notificationStates);
    return file;
}

// One job at a time, on a thread of its own: the media of one session are in
// place before those of the next are looked at, and nothing a test or a
// screen keeps on the shared pool holds them back.
QThreadPool &mediaPool()
{
    static QThreadPool pool;
    static const bool once = [] {
        pool.setMaxThreadCount(1);
        return true;
    }();
    Q_UNUSED(once);
    return pool;
}

MediaRestore::Job mediaJob(const AppDatabase &database, const PreparedSession &session, const QUuid &left)
{
    MediaRestore::Job job;
    job.folder = QDir::cleanPath(DataFolder::sessionMediaFolderPath(session.identity.id));
    job.media = database.embeddedMedia.value_or(QMap<QString, QByteArray>());
    job.unmarked = session.unmarked;
    job.session = session.identity.id;
    job.left = left;
    return job;
}

} // namespace

// Creation ----------------------------------------------------------------------------------

AppDataStore::AppDataStore(QObject *parent)
    : QObject(parent)
    , m_sessionFileSizeLimit(SessionFiles::maxSessionFileSize)
    , m_writer(std::make_unique<SessionWriter>(this))
{
    m_ownSaveHold = new QTimer(this);
    m_ownSaveHold->setSingleShot(true);
    connect(m_ownSaveHold, &QTimer::timeout, this, &AppDataStore::startDueSavesWhenFree);
    setSessionDefaults();
    m_sessionID = QUuid::createUuid();
    AppImageCache::shared().setMediaFolder(DataFolder::sessionMediaFolderLocation(m_sessionID));
    restoreDefaultCDBFile();
    DataFolder::removeSaveLeftovers(DataFolder::defaultDatabasePath());
    DataFolder::removeSaveLeftovers(NewerCopyMark::pathBeside(DataFolder::defaultDatabasePath()));
    DataFolder::removeBackupSaveLeftovers();
    if (m_defaultCDBFileURL.isLocalFile())
        DataFolder::removeSaveLeftovers(m_defaultCDBFileURL.toLocalFile());

    const bool dataFolderFirst = dataFolderCopyIsNewer();
    if (QFileInfo(DataFolder::defaultDatabasePath()).isFile() || fileExists(m_defaultCDBFileURL)) {
        loadDatabase(dataFolderFirst);
        removeMirrorLeftovers(m_storagePreferences);
        // An unreadable default file is kept aside once, before it is first
        // replaced; a daily copy of it would keep it twice. (One too large is
        // never copied: the daily backup only says so.)
        const QString defaultPath = DataFolder::defaultDatabasePath();
        if (m_loadError.isEmpty() || !SessionFiles::samePath(m_unreadableFileURL.toLocalFile(), defaultPath)
            || SessionFiles::isTooLarge(defaultPath))
            DataFolder::makeDailyBackup();
        return;
    }
    loadDatabase(false);
    removeMirrorLeftovers(m_storagePreferences);
    if (mainListsAreEmpty()) {
        seedDefaultStatuses();
        normalizeProjectStatuses();
        save();
    } else {
        DataFolder::makeDailyBackup();
    }
}

AppDataStore::~AppDataStore()
{
    // A save still due writes the state as it is now.
    startDueSaves();
    m_writer->flush();
    StoreDefaults::waitForWrites();
}

void AppDataStore::setSessionDefaults()
{
    setProjects({});
    setClients({});
    setServices({});
    setDocuments({});
    setStockItems({});
    setPurchaseWishlistItems({});
    setAccountingPurchases({});
    setStockCategories({});
    setStockSubCategories({});
    setStockSubTags({});
    setStockTags({});
    setStockSettings(SessionRules::defaultStockSettings());
    setProjectTags({});
    setClientProjectTags({});
    setPersonalProjectTags({});
    setClientTags({});
    setServiceTags({});
    setExternalTools({});
    setExternalToolTags({});
    setUrssafSettings(URSSAFSettings());
    setUrssafDeclarations({});
    setRecurringPurchases({});
    setRecurringPurchaseTags({});
    setCustomCalendarEvents({});
    setCustomCalendarTags({});
    setNotificationStates({});
    setSessionName(QString());
    setSecurityQuestions({});
    setSessionProfilePhotoData(std::nullopt);
    setPreferences(SessionRules::defaultPreferences());
    setCompanySettings(SessionRules::defaultCompanySettings());
    setStoragePreferences(StoragePreferences());
    setAccountingRecipeSettings(SessionRules::defaultAccountingRecipeSettings());
    setProjectStatusOptions(SessionRules::defaultProjectStatusOptions());
    setProjectTypeOptions(SessionRules::defaultProjectTypeOptions());
}

bool AppDataStore::mainListsAreEmpty() const
{
    return m_projects.isEmpty() && m_clients.isEmpty() && m_services.isEmpty() && m_documents.isEmpty()
        && m_stockItems.isEmpty() && m_purchaseWishlistItems.isEmpty() && m_accountingPurchases.isEmpty();
}

void AppDataStore::setSessionID(const QUuid &id)
{
    if (m_sessionID == id)
        return;
    m_sessionID = id;
    AppImageCache::shared().setMediaFolder(DataFolder::sessionMediaFolderLocation(m_sessionID));
    Q_EMIT sessionIDChanged();
}

void AppDataStore::setDefaultCDBFileURL(const QUrl &url)
{
    if (m_defaultCDBFileURL == url)
        return;
    // Saves asked for before go where they were asked to.
    startDueSaves();
    m_defaultCDBFileURL = url;
    Q_EMIT defaultCDBFileURLChanged();
}

// Statuses and digests ------------------------------------------------------------------------

void AppDataStore::normalizeProjectStatuses()
{
    SessionRules::ProjectStatusSet rebuilt =
        SessionRules::rebuildProjectStatuses(m_projectStatusOptions, m_projectStatuses, m_protectedProjectStatusIDs);
    setProjectStatuses(rebuilt.statuses);
    setProtectedProjectStatusIDs(rebuilt.protectedIDs);
    setNameLockedProjectStatusIDs(rebuilt.nameLockedIDs);
}

void AppDataStore::seedDefaultStatuses()
{
    const QList<TagItem> quotes = SessionRules::defaultQuoteStatuses();
    setQuoteStatuses(quotes);
    setProtectedQuoteStatusIDs(SessionRules::identifiers(quotes));
    const QList<TagItem> invoices = SessionRules::defaultInvoiceStatuses();
    setInvoiceStatuses(invoices);
    setProtectedInvoiceStatusIDs(SessionRules::identifiers(invoices));
}

QString AppDataStore::answerDigest(const QString &answer)
{
    return SessionRules::answerDigest(answer);
}

QString AppDataStore::codeDigest(const QString &code)
{
    return SessionRules::codeDigest(code);
}

std::optional<QString> AppDataStore::resetToNewSession()
{
    startDueSaves();
    m_writer->flush();
    const std::optional<QString> keepError =
        m_defaultSessionUnkept ? keepUnkeptDefaultSession() : keepDefaultFileSession();
    // No later save may write over it until it is kept.
    m_defaultSessionUnkept = keepError.has_value();

    setSessionDefaults();
    setProjectStatusOptions(SessionRules::defaultProjectStatusOptions());
    setProjectStatuses({});
    setProtectedProjectStatusIDs({});
    normalizeProjectStatuses();
    setProjectTypeOptions(SessionRules::defaultProjectTypeOptions());
    seedDefaultStatuses();
    setSessionID(QUuid::createUuid());
    m_embeddedMediaCache.clear();
    m_mediaAwaitingDeletion.clear();
    m_heldFiles.clear();
    m_savedSequence = ++m_lastSequence;
    m_savedReferences.clear();
    clearDefaultCDBFile();

    // "database.cdb" still holds the previous session when it could not be kept.
    if (keepError)
        return keepError;
    return save();
}

// Folders -----------------------------------------------------------------------------------

QUrl AppDataStore::applicationFolderURL()
{
    return QUrl::fromLocalFile(DataFolder::applicationFolderPath());
}

QUrl AppDataStore::defaultDatabaseURL()
{
    return QUrl::fromLocalFile(DataFolder::defaultDatabasePath());
}

QUrl AppDataStore::sessionMediaFolderURL() const
{
    return QUrl::fromLocalFile(DataFolder::sessionMediaFolderPath(m_sessionID));
}

// The user's own session file ----------------------------------------------------------------

void AppDataStore::restoreDefaultCDBFile()
{
    // A stored bookmark wins over the stored path while it leads to a file;
    // when it no longer does (a disk not there, a folder at its place), the
    // path stays the session's file, written again once it can be.
    if (StoreDefaults::chosenFileBookmark()) {
        reresolveDefaultCDBFile();
        if (!m_defaultCDBFileURL.isEmpty())
            return;
    }
    if (const std::optional<QUrl> url = StoreDefaults::chosenFilePath())
        setDefaultCDBFileURL(*url);
}

void AppDataStore::setDefaultCDBFile(const QUrl &url)
{
    // Another file's session replaces what "database.cdb" held beyond it.
    m_chosenFileBehind = false;
    m_chosenReadInPlace = false;
    m_chosenMissing = false;
    // Without a bookmark of the new file, an older one is removed: it would
    // win over the path at the next start. Both go in one write of the
    // settings, which the disk may keep waiting.
    StoreDefaults::setChosenFile(Bookmark::create(url), url);
    setDefaultCDBFileURL(url);
}

void AppDataStore::reresolveDefaultCDBFile()
{
    const std::optional<QByteArray> bookmark = StoreDefaults::chosenFileBookmark();
    if (!bookmark)
        return;
    const std::optional<Bookmark::Resolution> resolution = Bookmark::resolve(*bookmark);
    if (!resolution || !resolution->resolved())
        return;
    setDefaultCDBFileURL(resolution->url);
    if (resolution->stale) {
        if (const std::optional<QByteArray> fresh = Bookmark::create(resolution->url))
            StoreDefaults::setChosenFileBookmark(*fresh);
    }
}

void AppDataStore::clearDefaultCDBFile()
{
    setDefaultCDBFileURL(QUrl());
    m_chosenFileBehind = false;
    m_chosenReadInPlace = false;
    m_chosenMissing = false;
    StoreDefaults::removeChosenFile();
}

namespace {

bool sameFileAs(const std::optional<SessionFiles::Stamp> &now, const std::optional<SessionFiles::Stamp> &then)
{
    // The older mark of the user settings knew no status-change time.
    return now && then && now->device == then->device && now->inode == then->inode && now->size == then->size
        && now->modifiedNs == then->modifiedNs;
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

bool AppDataStore::dataFolderCopyIsNewer()
{
    const QString database = DataFolder::defaultDatabasePath();
    const QString markPath = NewerCopyMark::pathBeside(database);
    std::optional<NewerCopyMark::Mark> mark = NewerCopyMark::read(markPath);
    // An older version kept the mark in the user settings, by the files'
    // stamps: read once, for a user who left one, then dropped.
    std::optional<bool> leftByStamps;
    if (const std::optional<StoreDefaults::ChosenFileBehind> behind = StoreDefaults::chosenFileBehind()) {
        StoreDefaults::removeChosenFileBehind();
        if (!mark) {
            mark = NewerCopyMark::Mark{behind->path, {}, {}};
            const std::optional<SessionFiles::Stamp> chosen = SessionFiles::stamp(behind->path);
            leftByStamps = sameFileAs(SessionFiles::stamp(database), behind->database)
                && (!chosen || sameFileAs(chosen, behind->chosen));
        }
    }
    if (!mark)
        return false;
    // The mark of a file that is no longer the session's, or with no
    // "database.cdb" to read: moot. Before a save replaces "database.cdb",
    // the writer keeps it if it holds what the file read does not.
    if (!m_defaultCDBFileURL.isLocalFile() || !SessionFiles::samePath(m_defaultCDBFileURL.toLocalFile(), mark->chosenPath)
        || !QFileInfo(database).isFile()) {
        NewerCopyMark::remove(markPath);
        return false;
    }
    const QString chosen = m_defaultCDBFileURL.toLocalFile();
    m_chosenFileBehind = true;
    if (!QFileInfo(chosen).isFile()) {
        // Not there (a disk away, a folder at its place): "database.cdb" is
        // its session, written to it again once it is back as it was.
        m_chosenKnownAtStart = SessionFiles::Known{std::nullopt, mark->chosenDigest};
        return true;
    }
    // The very file the failed save left (or one that took the new bytes
    // too before the stop): decided by its bytes, whatever its times.
    const std::optional<QByteArray> found = SessionFiles::fileDigest(chosen);
    const bool asLeft = leftByStamps ? *leftByStamps
                                     : found && (*found == mark->chosenDigest || *found == mark->databaseDigest);
    if (asLeft && found) {
        m_chosenKnownAtStart = SessionFiles::Known{SessionFiles::stamp(chosen), *found};
        // The older mark, gone from the settings, goes on beside the files.
        if (leftByStamps) {
            if (const std::optional<QByteArray> newer = SessionFiles::fileDigest(database))
                NewerCopyMark::write(markPath, NewerCopyMark::Mark{mark->chosenPath, *found, *newer});
        }
        return true;
    }
    // Written since by something else: the user's file is read, and what
    // only "database.cdb" holds is kept before a save replaces it.
    m_chosenFileBehind = false;
    QString copy;
    if (const std::optional<QString> error = DataFolder::keepCopyInBackups(database, QDateTime::currentDateTime(), &copy)) {
        StoreLog::preservationFailed(*error);
        setStartNotice(QStringLiteral("Fichier de session modifié ailleurs"),
                       QStringLiteral("Le fichier « %1 » a été modifié en dehors de Velbra Zevi depuis le dernier "
                                      "enregistrement, qui n’avait pu être fait que dans le dossier de l’application : "
                                      "c’est lui qui est ouvert. Les modifications enregistrées alors, dans « %2 », "
                                      "n’ont pas pu être mises de côté (%3) ; ce fichier ne sera pas remplacé.")
                           .arg(shownPath(chosen), shownPath(database), *error));
    } else {
        setStartNotice(QStringLiteral("Fichier de session modifié ailleurs"),
                       QStringLiteral("Le fichier « %1 » a été modifié en dehors de Velbra Zevi depuis le dernier "
                                      "enregistrement, qui n’avait pu être fait que dans le dossier de l’application : "
                                      "c’est lui qui est ouvert. Les modifications enregistrées alors ont été "
                                      "conservées dans « %2 ».")
                           .arg(shownPath(chosen), shownPath(copy)));
        knowKept(database);
    }
    NewerCopyMark::remove(markPath);
    return false;
}

void AppDataStore::recordChosenFileBehind(quint64 sequence, const QString &chosenPath, const SessionWriteResult &result)
{
    // Completions may come after a newer save's: only the newest write tells.
    // A save that wrote nothing leaves both files as they were. The mark on
    // disk is the writer's; this is what the store's own choices go by.
    if (sequence < m_behindSequence || !result.databaseWritten())
        return;
    m_behindSequence = sequence;
    m_chosenFileBehind = !chosenPath.isEmpty() && result.chosenError.has_value();
    if (!m_chosenFileBehind) {
        m_chosenReadInPlace = false;
        m_chosenMissing = false;
    }
}

void AppDataStore::knowKept(const QString &path)
{
    // Its bytes are kept: a save may replace them.
    if (const std::optional<QByteArray> kept = SessionFiles::fileDigest(path))
        m_writer->know(path, SessionFiles::Known{SessionFiles::stamp(path), *kept});
}

void AppDataStore::setStartNotice(const QString &title, const QString &message)
{
    m_startNoticeTitle = title;
    m_startNotice = message;
}

void AppDataStore::tellCopiesKept(const SessionWriteResult &result)
{
    if (result.keptCopies.isEmpty())
        return;
    QStringList parts;
    for (const auto &[file, copy] : result.keptCopies)
        parts.append(QStringLiteral("Le fichier « %1 » ne contenait plus ce que Velbra Zevi y avait lu ou enregistré : "
                                    "un autre programme l’a modifié. Son contenu a été conservé dans « %2 » avant "
                                    "l’enregistrement.")
                         .arg(shownPath(file), shownPath(copy)));
    Q_EMIT copiesKept(parts.join(QLatin1Char('\n')));
}

// Loading -----------------------------------------------------------------------------------

void AppDataStore::loadDatabase(bool dataFolderFirst)
{
    const bool chosenExists = fileExists(m_defaultCDBFileURL);
    const QString chosen = chosenExists ? m_defaultCDBFileURL.toLocalFile() : QString();
    const QString database = DataFolder::defaultDatabasePath();
    QString path = chosenExists && !dataFolderFirst ? chosen : database;
    // A first run: no file yet, nothing wrong.
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return;
    DecodedFile file = readSessionFile(path);
    if (!file.database && dataFolderFirst && chosenExists) {
        // The newer copy cannot be read (cut short, damaged): the user's
        // older file is read, and the copy kept before a save replaces it.
        StoreLog::loadFailed(file.error);
        QString copy;
        const std::optional<QString> keepError =
            DataFolder::keepCopyInBackups(database, QDateTime::currentDateTime(), &copy);
        if (keepError)
            StoreLog::preservationFailed(*keepError);
        else
            knowKept(database);
        setStartNotice(
            QStringLiteral("Dernières modifications illisibles"),
            QStringLiteral("« %1 », qui gardait les dernières modifications de la session (enregistrées dans le "
                           "dossier de l’application seulement), n’a pas pu être lu : %2\n\nLa session a été ouverte "
                           "depuis « %3 », dans son état précédent. ")
                    .arg(shownPath(database), file.error, shownPath(chosen))
                + (keepError ? QStringLiteral("La copie illisible n’a pas pu être mise de côté (%1) ; elle ne sera pas "
                                              "remplacée.")
                                   .arg(*keepError)
                             : QStringLiteral("Une copie de la version illisible a été conservée dans « %1 ».")
                                   .arg(shownPath(copy))));
        m_chosenFileBehind = false;
        NewerCopyMark::remove(NewerCopyMark::pathBeside(database));
        path = chosen;
        file = readSessionFile(path);
    }
    if (!file.database) {
        StoreLog::loadFailed(file.error);
        setUnreadable(path, file.error);
        return;
    }
    setRecordsFileSize(file.fileSize, file.mediaFileSize);
    applyDatabase(std::move(*file.database), path);
    if (file.stamp)
        m_heldFiles.insert(QDir::cleanPath(QFileInfo(path).absoluteFilePath()), *file.stamp);
    // What a save finds in place of what it read is kept before it is replaced.
    m_writer->know(path, SessionFiles::Known{file.stamp, file.digest});
    if (path == database && m_defaultCDBFileURL.isLocalFile()) {
        // Read in place of the user's file, left as the failed save found it
        // or not there: choosing that file enters the session read, never
        // the older one, and the next save writes it again.
        m_chosenReadInPlace = true;
        const QString own = m_defaultCDBFileURL.toLocalFile();
        if (chosenExists) {
            if (const std::optional<SessionFiles::Stamp> stamp = SessionFiles::stamp(chosen))
                m_heldFiles.insert(QDir::cleanPath(QFileInfo(chosen).absoluteFilePath()), *stamp);
        } else {
            setStartNotice(QStringLiteral("Fichier introuvable"),
                           QStringLiteral("Le fichier « %1 » n'a pas pu être localisé. Il a peut-être été déplacé ou "
                                          "supprimé.\n\nLa session a été ouverte depuis le dossier de l’application "
                                          "(« %2 »), qui garde ce que vous enregistrez ; elle sera de nouveau "
                                          "enregistrée dans « %3 » dès qu’il sera de retour.")
                               .arg(QFileInfo(own).fileName(), shownPath(database), shownPath(own)));
        }
        // Its bytes as the store last knew them: as the mark says, else as
        // "database.cdb" holds them (a start with no mark follows a save
        // that wrote both).
        m_writer->know(own, m_chosenKnownAtStart ? *m_chosenKnownAtStart
                                                 : SessionFiles::Known{std::nullopt, file.digest});
        m_chosenFileBehind = m_chosenFileBehind || !chosenExists;
        m_chosenMissing = !chosenExists;
    } else if (path != database && !m_writer->knows(database)) {
        // "database.cdb" is expected to hold what the user's file does
        // (unless the start kept it already).
        m_writer->know(database, SessionFiles::Known{std::nullopt, file.digest});
    }
    m_chosenKnownAtStart.reset();
}

void AppDataStore::setUnreadable(const QString &path, const QString &error)
{
    m_loadError = error;
    m_heldFiles.clear();
    m_unreadableFileURL = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    m_loadErrorReported = false;
    Q_EMIT loadErrorChanged();
}

PreparedSession AppDataStore::identityOf(const AppDatabase &database, const QString &path)
{
    // A second file of a session that another file of the user still holds
    // is a session of its own from now on: its media, calendar and consents
    // are its own. Its file gets the new identifier at its first save.
    // A file of an older version holds no identifier: each read before its
    // first save is the same session, with the same media folder.
    PreparedSession session;
    session.unmarked = !database.sessionID;
    session.identity = session.unmarked
        ? SessionIdentity::Identity{SessionIdentity::identityForUnmarked(path), std::nullopt}
        : SessionIdentity::identityFor(*database.sessionID, path);
    return session;
}

void AppDataStore::applyDatabase(AppDatabase database, const QString &path, const PreparedSession *prepared)
{
    // A save still due is of the session being left.
    startDueSaves();
    // The records of the session left are freed on the pool once the screens
    // have let go of them: a large session takes a while to free.
    Background::release(makeSnapshot());
    const QUuid left = m_sessionID;
    // Read as the store is made: the media's files are put in place on their
    // thread while the records are applied here.
    PreparedSession made;
    QFuture<MediaRestore::Result> restoring;
    if (!prepared) {
        made = identityOf(database, path);
        restoring = QtConcurrent::run(&mediaPool(), &MediaRestore::run, mediaJob(database, made, left));
    }
    const PreparedSession &session = prepared ? *prepared : made;
    const bool hadNoSessionID = session.unmarked;
    const SessionIdentity::Identity &identity = session.identity;
    setSessionID(identity.id);
    Background::release(std::exchange(m_embeddedMediaCache, {}));
    m_mediaAwaitingDeletion.clear();
    m_heldFiles.clear();
    Background::release(std::exchange(database.embeddedMedia, std::nullopt));
    applyRecords(database);
    if (!prepared)
        made.media = restoring.result();
    m_embeddedMediaCache = session.media.cached;
    if (!session.media.byName.isEmpty())
        relinkMediaURLs(session.media.byName);
    if (identity.copyOf) {
        adoptMediaOf(*identity.copyOf);
        // The link to the desktop's calendar was the other session's.
        editPreferences([](AppPreferences &preferences) {
            preferences.calendarICloudCalendarID.reset();
            preferences.calendarLastSyncDate.reset();
            preferences.calendarSyncError.reset();
        });
    }

    // What the files on disk refer to, as far as deleting media goes: this session.
    m_savedSequence = ++m_lastSequence;
    m_savedReferences = referencedMediaPaths();

    if (hadNoSessionID) {
        migrateLegacyMedia();
        m_savedReferences = referencedMediaPaths();
        removeUnnamedCopies(session.media.copies);
        loadNamedMediaIntoCache();
    }
    // The records read that the store did not take (a list equal to the one it
    // held) are freed on the pool too: a large list took tens of milliseconds
    // to free here.
    Background::release(std::move(database));
}

void AppDataStore::applyRecords(const AppDatabase &db)
{
    QList<ProjectItem> projects = db.projects;
    // Copied only to rename a status: a list shared with the store's stays shared.
    const auto finished = [](const ProjectItem &project) { return textsEqual(project.status, u"Fini"); };
    if (std::any_of(projects.cbegin(), projects.cend(), finished)) {
        for (ProjectItem &project : projects) {
            if (finished(project))
                project.status = QStringLiteral("Terminé");
        }
    }
    setProjects(projects);
    setClients(db.clients);
    setServices(db.services);
    setDocuments(db.documents);
    setStockItems(db.stockItems);
    setPurchaseWishlistItems(db.purchaseWishlistItems);
    setAccountingPurchases(db.accountingPurchases);
    setStockCategories(db.stockCategories);
    setStockSubCategories(listOrEmpty(db.stockSubCategories));
    setStockSubTags(listOrEmpty(db.stockSubTags));
    setStockTags(db.stockTags);
    setStockSettings(db.stockSettings);
    setProjectTags(db.projectTags);
    setClientProjectTags(db.clientProjectTags.value_or(db.projectTags));
    setPersonalProjectTags(listOrEmpty(db.personalProjectTags));
    setClientTags(db.clientTags);
    setServiceTags(db.serviceTags);

    QList<TagItem> quoteStatuses = db.quoteStatuses;
    SessionRules::addMissingQuoteStatuses(quoteStatuses);
    setQuoteStatuses(quoteStatuses);
    QList<TagItem> invoiceStatuses = db.invoiceStatuses;
    SessionRules::normalizeInvoiceStatuses(invoiceStatuses);
    setInvoiceStatuses(invoiceStatuses);
    setProtectedQuoteStatusIDs(
        SessionRules::protectedQuoteStatusIDs(quoteStatuses, db.protectedQuoteStatusIDs.value_or(QSet<QUuid>())));
    setProtectedInvoiceStatusIDs(
        SessionRules::protectedInvoiceStatusIDs(invoiceStatuses, db.protectedInvoiceStatusIDs.value_or(QSet<QUuid>())));

    QStringList options = db.projectStatusOptions;
    SessionRules::normalizeProjectStatusOptions(options);
    setProjectStatusOptions(options);
    QList<TagItem> projectStatuses = listOrEmpty(db.projectStatuses);
    for (TagItem &status : projectStatuses) {
        if (textsEqual(status.name, u"Fini"))
            status.name = QStringLiteral("Terminé");
    }
    setProjectStatuses(projectStatuses);
    setProtectedProjectStatusIDs(db.protectedProjectStatusIDs.value_or(QSet<QUuid>()));
    normalizeProjectStatuses();

    setProjectTypeOptions(db.projectTypeOptions);

    AppPreferences preferences = db.preferences;
    if (preferences.searchSettings.useAllFields) {
        preferences.searchSettings.useAllFields = false;
        if (preferences.searchSettings.enabledFields.isEmpty())
            preferences.searchSettings.enabledFields = {SearchScopeField::title};
    }
    preferences.appPassword = SessionRules::storedCodeForm(preferences.appPassword);
    preferences.externalToolsAccessCode = SessionRules::storedCodeForm(preferences.externalToolsAccessCode);
    setPreferences(preferences);

    setCompanySettings(db.companySettings);
    setStoragePreferences(db.storagePreferences);
    setAccountingRecipeSettings(db.accountingRecipeSettings);
    setExternalTools(listOrEmpty(db.externalTools));
    setExternalToolTags(listOrEmpty(db.externalToolTags));
    setUrssafSettings(db.urssafSettings.value_or(URSSAFSettings()));
    setUrssafDeclarations(listOrEmpty(db.urssafDeclarations));
    setRecurringPurchases(listOrEmpty(db.recurringPurchases));
    setRecurringPurchaseTags(listOrEmpty(db.recurringPurchaseTags));
    setCustomCalendarEvents(listOrEmpty(db.customCalendarEvents));
    setCustomCalendarTags(listOrEmpty(db.customCalendarTags));
    setSecurityQuestions(listOrEmpty(db.securityQuestions));
    setNotificationStates(db.notificationStates.value_or(NotificationStateMap()));
    setSessionName(db.sessionName.value_or(QString()));
    setSessionProfilePhotoData(db.sessionProfilePhotoData);
    setSessionProfileImageName(db.sessionProfileImageName);
}

// Saving ------------------------------------------------------------------------------------

AppDatabase AppDataStore::makeSnapshot() const
{
    AppDatabase db;
    db.projects = m_projects;
    db.clients = m_clients;
    db.services = m_services;
    db.documents = m_documents;
    db.stockItems = m_stockItems;
    db.purchaseWishlistItems = m_purchaseWishlistItems;
    db.accountingPurchases = m_accountingPurchases;
    db.stockCategories = m_stockCategories;
    db.stockSubCategories = m_stockSubCategories;
    db.stockSubTags = m_stockSubTags;
    db.stockTags = m_stockTags;
    db.stockSettings = m_stockSettings;
    db.projectTags = m_projectTags;
    db.clientProjectTags = m_clientProjectTags;
    db.personalProjectTags = m_personalProjectTags;
    db.clientTags = m_clientTags;
    db.serviceTags = m_serviceTags;
    db.quoteStatuses = m_quoteStatuses;
    db.invoiceStatuses = m_invoiceStatuses;
    db.projectStatusOptions = m_projectStatusOptions;
    db.projectStatuses = m_projectStatuses;
    db.protectedProjectStatusIDs = m_protectedProjectStatusIDs;
    db.protectedQuoteStatusIDs = m_protectedQuoteStatusIDs;
    db.protectedInvoiceStatusIDs = m_protectedInvoiceStatusIDs;
    db.projectTypeOptions = m_projectTypeOptions;
    db.preferences = m_preferences;
    db.companySettings = m_companySettings;
    db.storagePreferences = m_storagePreferences;
    db.accountingRecipeSettings = m_accountingRecipeSettings;
    db.externalTools = m_externalTools;
    db.externalToolTags = m_externalToolTags;
    db.urssafSettings = m_urssafSettings;
    db.urssafDeclarations = m_urssafDeclarations;
    db.recurringPurchases = m_recurringPurchases;
    db.recurringPurchaseTags = m_recurringPurchaseTags;
    db.customCalendarEvents = m_customCalendarEvents;
    db.customCalendarTags = m_customCalendarTags;
    db.notificationStates = m_notificationStates;
    if (!m_sessionName.isEmpty())
        db.sessionName = m_sessionName;
    if (!m_securityQuestions.isEmpty())
        db.securityQuestions = m_securityQuestions;
    db.sessionProfilePhotoData = m_sessionProfilePhotoData;
    db.sessionProfileImageName = m_sessionProfileImageName;
    db.sessionID = m_sessionID;
    return db;
}

AppDataStore::EncodedSession AppDataStore::encodeSession(bool exportFormat)
{
    EncodedSession encoded;
    AppDatabase snapshot = makeSnapshot();
    snapshot.embeddedMedia = collectEmbeddedMedia();
    encoded.media = *snapshot.embeddedMedia;
    encoded.references = referencedMediaPaths();
    SessionFileError error;
    encoded.bytes =
        AppDatabase::encode(snapshot, exportFormat ? SessionFileFormat::export_ : SessionFileFormat::save, &error);
    if (!encoded.bytes)
        encoded.error = error.description();
    return encoded;
}

std::optional<QString> AppDataStore::prepareWrite(SessionWriteJob &job, std::optional<QString> *mirrorError)
{
    job.databasePath = DataFolder::defaultDatabasePath();
    if (m_defaultCDBFileURL.isLocalFile() && !SessionFiles::samePath(m_defaultCDBFileURL.toLocalFile(), job.databasePath)) {
        job.chosenPath = m_defaultCDBFileURL.toLocalFile();
        job.chosenOnlyInPlace = m_chosenMissing;
    }
    if (mirrorError && m_storagePreferences.backupAlwaysEnabled && m_storagePreferences.backupFolderURL) {
        const QUrl &folder = *m_storagePreferences.backupFolderURL;
        if (folder.isLocalFile() && !folder.toLocalFile().isEmpty())
            job.mirrorFolder = folder.toLocalFile();
        else
            *mirrorError = QStringLiteral("Le dossier de la copie de sauvegarde « %1 » n’est pas un dossier de cet "
                                          "ordinateur.")
                               .arg(folder.toString());
    }
    for (const QString &target : {job.databasePath, job.chosenPath}) {
        if (const std::optional<QString> error = keepUnreadableAside(target))
            return error;
    }
    if (const std::optional<QString> error = keepUnkeptDefaultSession())
        return error;
    return keepDefaultFileAfterFailedLoad(job.databasePath);
}

std::optional<QString> AppDataStore::keepDefaultFileAfterFailedLoad(const QString &databasePath)
{
    if (m_loadError.isEmpty() || m_defaultFileKeptAfterFailedLoad || !QFileInfo(databasePath).isFile()
        || SessionFiles::samePath(databasePath, m_unreadableFileURL.toLocalFile()))
        return std::nullopt;
    if (const std::optional<QString> error = keepInBackups(databasePath)) {
        StoreLog::preservationFailed(*error);
        return QStringLiteral("Le fichier de session « %1 » n’a pas pu être mis de côté ; il n’a pas été remplacé. %2")
            .arg(QDir::toNativeSeparators(databasePath), *error);
    }
    m_defaultFileKeptAfterFailedLoad = true;
    knowKept(databasePath);
    return std::nullopt;
}

std::optional<QString> AppDataStore::keepUnreadableAside(const QString &target)
{
    if (target.isEmpty() || m_unreadableFileURL.isEmpty() || !m_unreadableFileCopyURL.isEmpty()
        || !SessionFiles::samePath(target, m_unreadableFileURL.toLocalFile()) || !QFileInfo(target).isFile())
        return std::nullopt;
    const QString copyPath = DataFolder::unreadableCopyPath(target, QDateTime::currentDateTime());
    if (const std::optional<QString> error = SessionFiles::keepAside(target, copyPath)) {
        StoreLog::preservationFailed(*error);
        return QStringLiteral("Le fichier de session « %1 », illisible à l’ouverture, n’a pas pu être mis de côté ; "
                              "il n’a pas été remplacé. %2")
            .arg(QDir::toNativeSeparators(target), *error);
    }
    m_unreadableFileCopyURL = QUrl::fromLocalFile(copyPath);
    knowKept(target);
    Q_EMIT unreadableFileCopyURLChanged();
    return std::nullopt;
}

SessionWriteResult AppDataStore::saveNow()
{
    // The saves due are answered by this one, which writes a newer state.
    std::vector<DueSave> covered = std::exchange(m_dueSaves, {});
    const SessionWriteResult result = writeSessionNow();
    if (!covered.empty()) {
        QMetaObject::invokeMethod(
            this,
            [covered = std::move(covered), result] {
                for (const DueSave &due : covered) {
                    SessionWriteResult answer = result;
                    if (!due.withMirror)
                        answer.mirrorError.reset();
                    due.done(answer, true);
                }
            },
            Qt::QueuedConnection);
    }
    return result;
}

SessionWriteResult AppDataStore::writeSessionNow()
{
    EncodedSession encoded = encodeSession(false);
    SessionWriteResult result;
    if (!encoded.bytes) {
        result.databaseError = encoded.error;
        return result;
    }
    result.databaseError = sizeRefusal(encoded.bytes->size(), encoded.media);
    if (result.databaseError)
        return result;
    setRecordsFileSize(encoded.bytes->size(), embeddedMediaFileSize(encoded.media));
    SessionWriteJob job;
    job.bytes = std::move(*encoded.bytes);
    std::optional<QString> mirrorError;
    if (const std::optional<QString> error = prepareWrite(job, &mirrorError)) {
        result.databaseError = error;
        return result;
    }
    const quint64 sequence = ++m_lastSequence;
    m_pendingSaveReferences.emplace(sequence, std::move(encoded.references));
    result = m_writer->writeNow(job);
    if (mirrorError && result.databaseWritten())
        result.mirrorError = mirrorError;
    recordWrittenFile(sequence, m_sessionID, job.chosenPath, result);
    recordHeldFiles(sequence, m_sessionID, job.chosenPath, result);
    recordChosenFileBehind(sequence, job.chosenPath, result);
    tellCopiesKept(result);
    saveFinished(sequence, result);
    return result;
}

std::optional<QString> AppDataStore::save()
{
    return saveNow().errorText();
}

AppDataStore::SaveOutcome AppDataStore::saveWithOutcome()
{
    const SessionWriteResult result = saveNow();
    return {result.errorText(), result.databaseWritten()};
}

void AppDataStore::saveInBackground(SaveCompletion completion)
{
    queueSave([completion](const SessionWriteResult &result) {
        if (completion)
            completion(result.errorText());
    });
}

void AppDataStore::saveInBackgroundWithOutcome(OutcomeCompletion completion)
{
    queueSave([completion](const SessionWriteResult &result) {
        if (completion)
            completion({result.errorText(), result.databaseWritten()});
    });
}

void AppDataStore::saveWithMirrorInBackground(SaveCompletion completion)
{
    queueSave(
        [completion](const SessionWriteResult &result) {
            if (completion)
                completion(result.errorText());
        },
        true);
}

void AppDataStore::saveOwnChangeInBackground(std::function<void()> started, OutcomeCompletion completion)
{
    queueSave({}, false, std::move(started),
              [completion](const SessionWriteResult &result, bool withAsked) {
                  if (completion)
                      completion({result.errorText(), result.databaseWritten(), withAsked});
              });
}

void AppDataStore::holdOwnSaves(int milliseconds)
{
    m_ownSaveHold->start(milliseconds);
}

bool AppDataStore::holdsOwnSave() const
{
    return m_ownSaveHold->isActive() && !m_dueSaves.empty() && m_writer->isIdle();
}

void AppDataStore::startDueSavesWhenFree()
{
    if (!m_writer->isIdle())
        return;
    if (m_ownSaveHold->isActive()
        && std::all_of(m_dueSaves.cbegin(), m_dueSaves.cend(), [](const DueSave &due) { return due.own; }))
        return;
    startDueSaves();
}

void AppDataStore::queueSave(std::function<void(const SessionWriteResult &)> asked, bool withMirror,
                             std::function<void()> started,
                             std::function<void(const SessionWriteResult &, bool withAsked)> own)
{
    // Counted until its completion has run, refusals included.
    ++m_unfinishedSaves;
    const QPointer<AppDataStore> self(this);
    const bool isOwn = bool(own);
    m_dueSaves.push_back({[self, asked, own](const SessionWriteResult &result, bool withAsked) {
                              if (self)
                                  --self->m_unfinishedSaves;
                              if (asked)
                                  asked(result);
                              if (own)
                                  own(result, withAsked);
                          },
                          withMirror, isOwn, std::move(started)});
    // While a write is on its way, the snapshot waits for it: the saves
    // asked for meanwhile are then made as one, of the newest state.
    startDueSavesWhenFree();
}

void AppDataStore::startDueSaves()
{
    if (m_dueSaves.empty())
        return;
    auto dues = std::make_shared<const std::vector<DueSave>>(std::exchange(m_dueSaves, {}));
    for (const DueSave &due : *dues) {
        if (due.started)
            due.started();
    }
    const bool withMirror =
        std::any_of(dues->cbegin(), dues->cend(), [](const DueSave &due) { return due.withMirror; });
    const bool withAsked = std::any_of(dues->cbegin(), dues->cend(), [](const DueSave &due) { return !due.own; });
    const auto answer = [dues, withAsked](const SessionWriteResult &result) {
        for (const DueSave &due : *dues) {
            SessionWriteResult told = result;
            if (!due.withMirror)
                told.mirrorError.reset();
            due.done(told, withAsked);
        }
    };
    // Only the snapshot is taken here (the record lists are shared, not
    // copied); the writer encodes it on its own thread.
    auto snapshot = std::make_shared<AppDatabase>(makeSnapshot());
    snapshot->embeddedMedia = collectEmbeddedMedia();
    QSet<QString> references = referencedMediaPaths();
    const qint64 mediaFileSize = embeddedMediaFileSize(*snapshot->embeddedMedia);
    SessionWriteJob job;
    job.sizeLimit = m_sessionFileSizeLimit;
    const auto refuse = [this, answer](const QString &error) {
        SessionWriteResult result;
        result.databaseError = error;
        QMetaObject::invokeMethod(this, [answer, result] { answer(result); }, Qt::QueuedConnection);
    };
    // The media alone cross the limit: refused before anything is prepared;
    // the writer weighs the whole file once encoded.
    if (const std::optional<QString> error = sizeRefusal(mediaFileSize, *snapshot->embeddedMedia)) {
        refuse(*error);
        return;
    }
    job.snapshot = std::move(snapshot);
    std::optional<QString> mirrorError;
    if (const std::optional<QString> error = prepareWrite(job, withMirror ? &mirrorError : nullptr)) {
        refuse(*error);
        return;
    }
    const quint64 sequence = ++m_lastSequence;
    m_pendingSaveReferences.emplace(sequence, std::move(references));
    const QString chosen = job.chosenPath;
    m_writer->enqueue(std::move(job), [this, sequence, answer, mediaFileSize, id = m_sessionID, chosen,
                                       mirrorError](SessionWriteResult result) {
        if (mirrorError && result.databaseWritten())
            result.mirrorError = mirrorError;
        recordWrittenFile(sequence, id, chosen, result);
        recordHeldFiles(sequence, id, chosen, result);
        recordChosenFileBehind(sequence, chosen, result);
        tellCopiesKept(result);
        if (result.fileSize > 0)
            setRecordsFileSize(result.fileSize, mediaFileSize);
        saveFinished(sequence, result);
        // The saves asked for during this write go out before anyone hears of it.
        startDueSavesWhenFree();
        answer(result);
    });
}

void AppDataStore::whenWritesDone(std::function<void()> then)
{
    m_writer->whenIdle([this, then = std::move(then)]() mutable {
        if (m_dueSaves.empty()) {
            then();
            return;
        }
        startDueSaves();
        whenWritesDone(std::move(then));
    });
}

std::optional<QString> AppDataStore::sizeRefusal(qint64 fileSize, const QMap<QString, QByteArray> &media) const
{
    if (fileSize <= m_sessionFileSizeLimit)
        return std::nullopt;
    return tooLargeToSaveText(fileSize, m_sessionFileSizeLimit, media);
}

void AppDataStore::setRecordsFileSize(qint64 fileSize, qint64 mediaFileSize)
{
    m_recordsFileSize = std::max<qint64>(0, fileSize - mediaFileSize);
}

bool AppDataStore::isWriting() const
{
    return m_unfinishedSaves > 0;
}

void AppDataStore::saveInBackgroundDiscardingResult()
{
    saveInBackground(nullptr);
}

void AppDataStore::recordWrittenFile(quint64 sequence, const QUuid &id, const QString &chosenPath,
                                     const SessionWriteResult &result)
{
    // Completions may come after a newer save's: only the newest write tells.
    if (sequence < m_identitySequence || !result.databaseWritten() || result.chosenError)
        return;
    m_identitySequence = sequence;
    SessionIdentity::recordSaved(id, chosenPath.isEmpty() ? DataFolder::defaultDatabasePath() : chosenPath);
}

void AppDataStore::recordHeldFiles(quint64 sequence, const QUuid &id, const QString &chosenPath,
                                   const SessionWriteResult &result)
{
    if (sequence < m_heldSequence || id != m_sessionID)
        return;
    m_heldSequence = sequence;
    // A file the save could not write is as it was: it still holds the
    // session, as far as it did.
    const auto hold = [&](const QString &path) {
        const QString key = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        if (const std::optional<SessionFiles::Stamp> written = SessionFiles::stamp(path))
            m_heldFiles.insert(key, *written);
        else
            m_heldFiles.remove(key);
    };
    if (result.databaseWritten())
        hold(DataFolder::defaultDatabasePath());
    if (!chosenPath.isEmpty() && result.databaseWritten() && !result.chosenError)
        hold(chosenPath);
}

bool AppDataStore::holdsSessionOf(const QUrl &url) const
{
    if (!url.isLocalFile() || m_heldFiles.isEmpty())
        return false;
    // The session's own file only: the data folder's copy of a session that
    // lives in the user's file is another file to open.
    const QString own = m_defaultCDBFileURL.isLocalFile() ? m_defaultCDBFileURL.toLocalFile()
                                                           : DataFolder::defaultDatabasePath();
    const QString canonical = QFileInfo(url.toLocalFile()).canonicalFilePath();
    // The user's file not there: its session is the one read in its place.
    if (m_chosenReadInPlace && m_defaultCDBFileURL.isLocalFile() && SessionFiles::samePath(url.toLocalFile(), own)
        && !QFileInfo(own).isFile())
        return true;
    if (canonical.isEmpty() || canonical != QFileInfo(own).canonicalFilePath())
        return false;
    const std::optional<SessionFiles::Stamp> now = SessionFiles::stamp(canonical);
    return now && std::find(m_heldFiles.cbegin(), m_heldFiles.cend(), *now) != m_heldFiles.cend();
}

void AppDataStore::saveFinished(quint64 sequence, const SessionWriteResult &result)
{
    const auto pending = m_pendingSaveReferences.find(sequence);
    if (pending == m_pendingSaveReferences.end())
        return;
    const bool written = result.databaseWritten() && !result.chosenError;
    if (written && sequence > m_savedSequence) {
        m_savedSequence = sequence;
        m_savedReferences = std::move(pending->second);
    }
    m_pendingSaveReferences.erase(pending);
    // Only a save that was written lets media go: after a failed one, what
    // it left out may come back.
    if (written)
        deletePendingMediaFiles();
}

std::optional<StoreOperationError> AppDataStore::exportDatabase(const QUrl &url)
{
    if (!url.isLocalFile() || url.toLocalFile().isEmpty())
        return StoreOperationError::message(
            QStringLiteral("« %1 » n’est pas un fichier de cet ordinateur.").arg(url.toString()));
    const QString path = url.toLocalFile();
    EncodedSession encoded = encodeSession(true);
    if (!encoded.bytes)
        return StoreOperationError::message(encoded.error);
    if (const std::optional<QString> error = sizeRefusal(encoded.bytes->size(), encoded.media))
        return StoreOperationError::message(*error);
    m_writer->flush();
    if (const std::optional<QString> error = keepUnreadableAside(path))
        return StoreOperationError::message(*error);
    if (const std::optional<QString> error = SessionFiles::writeAtomically(path, *encoded.bytes))
        return StoreOperationError::message(*error);
    // Written by the store: a save may replace it (the session moved there).
    m_writer->know(path, SessionFiles::Known{SessionFiles::stamp(path), SessionFiles::digest(*encoded.bytes)});
    return std::nullopt;
}

// Opening another file ------------------------------------------------------------------------

void AppDataStore::openDatabase(const QUrl &url, OpenCompletion completion)
{
    // The session being left is encoded and written by the writer while the
    // file is read; both are done before anything changes.
    saveInBackground(nullptr);
    if (!url.isLocalFile() || url.toLocalFile().isEmpty()) {
        const StoreOperationError error = StoreOperationError::message(
            QStringLiteral("« %1 » n’est pas un fichier de cet ordinateur.").arg(url.toString()));
        QMetaObject::invokeMethod(
            this, [completion, error] { if (completion) completion(error); }, Qt::QueuedConnection);
        return;
    }
    setOpeningStep(QStringLiteral("Lecture de « %1 »…").arg(QFileInfo(url.toLocalFile()).fileName()));
    auto *watcher = new QFutureWatcher<DecodedFile>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, url, completion] {
        watcher->deleteLater();
        auto file = std::make_shared<DecodedFile>(watcher->result());
        // The session being left reaches the disk before anything changes,
        // then a copy of "database.cdb" when it held that session; both are
        // waited for without holding this thread (the copy syncs to a disk
        // that a large write may keep busy). The media of the file read are
        // put in place meanwhile, off this thread too.
        if (!m_writer->isIdle() || !m_dueSaves.empty())
            setOpeningStep(QStringLiteral("Enregistrement de la session en cours…"));
        whenWritesDone([this, url, file, completion] {
            const auto finish = [this, url, file, completion](const std::optional<QString> &keepError,
                                                             std::shared_ptr<const PreparedSession> prepared) {
                finishOpen(url, std::move(file->database), file->error, file->fileSize, file->mediaFileSize,
                           keepError, completion, prepared, file->stamp, file->digest);
            };
            if (!file->database) {
                finish(std::nullopt, nullptr);
                return;
            }
            prepareOpened(*file->database, url.toLocalFile(), [this, finish](std::shared_ptr<const PreparedSession> prepared) {
                if (defaultFileHoldsSession())
                    setOpeningStep(QStringLiteral("Copie de sauvegarde de la session précédente…"));
                keepSessionLeftThen([finish, prepared](const std::optional<QString> &keepError) { finish(keepError, prepared); });
            });
        });
    });
    // The lists held now, shared and never changed on the pool: the store's
    // own changes meanwhile leave them as they are.
    watcher->setFuture(QtConcurrent::run(readSessionFileBeside, url.toLocalFile(), makeSnapshot()));
}

void AppDataStore::prepareOpened(const AppDatabase &database, const QString &path,
                                 std::function<void(std::shared_ptr<const PreparedSession>)> then)
{
    auto prepared = std::make_shared<PreparedSession>(identityOf(database, path));
    // Run also without media: what a stopped write left in the folder goes.
    const MediaRestore::Job job = mediaJob(database, *prepared, m_sessionID);
    if (!job.media.isEmpty() || job.unmarked)
        setOpeningStep(QStringLiteral("Mise en place des fichiers de la session…"));
    auto *watcher = new QFutureWatcher<MediaRestore::Result>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [watcher, prepared, then = std::move(then)] {
        watcher->deleteLater();
        prepared->media = watcher->result();
        then(prepared);
    });
    watcher->setFuture(QtConcurrent::run(&mediaPool(), &MediaRestore::run, job));
}

void AppDataStore::setOpeningStep(const QString &step)
{
    if (m_openingStep == step)
        return;
    m_openingStep = step;
    Q_EMIT openingStepChanged();
}

void AppDataStore::finishOpen(const QUrl &url, std::optional<AppDatabase> database, const QString &error,
                              qint64 fileSize, qint64 mediaFileSize, const std::optional<QString> &keepError,
                              const OpenCompletion &completion, const std::shared_ptr<const PreparedSession> &prepared,
                              const std::optional<SessionFiles::Stamp> &stamp, const QByteArray &digest)
{
    auto finish = [&](const std::optional<StoreOperationError> &outcome) {
        setOpeningStep(QString());
        if (completion)
            completion(outcome);
    };
    if (!database) {
        finish(StoreOperationError::message(error));
        return;
    }
    if (keepError) {
        finish(StoreOperationError::message(
            QStringLiteral("Le fichier n’a pas été ouvert : la session en cours n’a pas pu être mise de côté. %1")
                .arg(*keepError)));
        return;
    }
    setOpeningStep(QStringLiteral("Ouverture de la session…"));
    setDefaultCDBFile(url);
    setRecordsFileSize(fileSize, mediaFileSize);
    applyDatabase(std::move(*database), url.toLocalFile(), prepared.get());
    if (stamp)
        m_heldFiles.insert(QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath()), *stamp);
    m_writer->know(url.toLocalFile(), SessionFiles::Known{stamp, digest});
    // The opened session is written out by the writer while the user goes on;
    // the copies its file carried that no record names go only once it is on
    // disk (that save leaves them out). Nothing else of the folder is read or
    // removed: the save reads what the records name.
    const QSet<QString> copies = prepared ? prepared->media.copies : QSet<QString>();
    queueSave([this, copies](const SessionWriteResult &saved) {
        if (saved.databaseWritten() && !saved.chosenError)
            removeUnnamedCopies(copies);
    });
    finish(std::nullopt);
}

std::optional<QString> AppDataStore::keepUnkeptDefaultSession()
{
    if (!m_defaultSessionUnkept)
        return std::nullopt;
    const QString database = DataFolder::defaultDatabasePath();
    if (QFileInfo::exists(database)) {
        if (const std::optional<QString> error = keepInBackups(database)) {
            StoreLog::preservationFailed(*error);
            return QStringLiteral("La session précédente, dans « %1 », n’a pas pu être mise de côté ; elle n’a pas "
                                  "été remplacée. %2")
                .arg(QDir::toNativeSeparators(database), *error);
        }
        knowKept(database);
    }
    m_defaultSessionUnkept = false;
    return std::nullopt;
}

bool AppDataStore::defaultFileHoldsSession() const
{
    const QString database = DataFolder::defaultDatabasePath();
    if (!QFileInfo::exists(database))
        return false;
    // A state the user's file, behind it, does not hold is the session's own too.
    return !m_defaultCDBFileURL.isLocalFile() || m_chosenFileBehind
        || SessionFiles::samePath(m_defaultCDBFileURL.toLocalFile(), database);
}

std::optional<QString> AppDataStore::keepDefaultFileSession()
{
    if (!defaultFileHoldsSession())
        return std::nullopt;
    if (const std::optional<QString> error = keepInBackups(DataFolder::defaultDatabasePath())) {
        StoreLog::preservationFailed(*error);
        return error;
    }
    knowKept(DataFolder::defaultDatabasePath());
    return std::nullopt;
}

void AppDataStore::keepSessionLeftThen(std::function<void(const std::optional<QString> &)> then)
{
    const quint64 lastSave = m_lastSequence;
    keepDefaultFileSessionInBackground([this, lastSave, then](const std::optional<QString> &keepError) {
        whenWritesDone([this, lastSave, then, keepError] {
            // A save made meanwhile wrote a newer state of that session: kept again.
            if (!keepError && m_lastSequence != lastSave) {
                keepSessionLeftThen(then);
                return;
            }
            then(keepError);
        });
    });
}

void AppDataStore::keepDefaultFileSessionInBackground(std::function<void(const std::optional<QString> &)> then)
{
    if (!defaultFileHoldsSession()) {
        then(std::nullopt);
        return;
    }
    const QString database = DataFolder::defaultDatabasePath();
    const QString folder = DataFolder::backupFolderPath();
    const QString copyPath = DataFolder::timedBackupPath(QDateTime::currentDateTime());
    auto *watcher = new QFutureWatcher<std::optional<QString>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [watcher, then = std::move(then)] {
        watcher->deleteLater();
        const std::optional<QString> error = watcher->result();
        if (error)
            StoreLog::preservationFailed(*error);
        then(error);
    });
    watcher->setFuture(QtConcurrent::run(keepInBackupsAt, database, folder, copyPath));
}
