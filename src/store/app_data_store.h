#pragma once

// The one store of the open session: every record list and settings record,
// the session's identity, the user's own session file, and everything done
// with files (load, save, export, open, backups, media).
//
// Screens read the lists through the const accessors and change them through
// the setters (which notify only when the value differs) or the editors (which
// change the value in place and always notify), then ask for a save:
//
//   store->editDocuments([&](QList<CommercialDocumentItem> &documents) { documents.prepend(document); });
//   store->saveInBackground([](const std::optional<QString> &error) { if (error) showAlert(*error); });
//
// Everything runs on the thread that owns the store (the main thread); only
// the writes of the background save and the read of an opened file leave it,
// and their completions come back to it.

#include "model/app_database.h"
#include "model/store_operation_error.h"
#include "store/session_files.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class SessionWriter;
struct PreparedSession;
struct SessionWriteJob;
struct SessionWriteResult;

// A stored value of the store: const accessor, setter that notifies only on
// change, editor that changes it in place and notifies, and its signal.
#define VZ_STORE_VALUE(Type, name, Setter, Editor)                                                                 \
public:                                                                                                            \
    const Type &name() const { return m_##name; }                                                                  \
    void Setter(const Type &value)                                                                                 \
    {                                                                                                              \
        if (m_##name == value)                                                                                     \
            return;                                                                                                \
        m_##name = value;                                                                                          \
        Q_EMIT name##Changed();                                                                                    \
    }                                                                                                              \
    template<class F>                                                                                              \
    void Editor(F &&edit)                                                                                          \
    {                                                                                                              \
        std::forward<F>(edit)(m_##name);                                                                           \
        Q_EMIT name##Changed();                                                                                    \
    }                                                                                                              \
    Q_SIGNAL void name##Changed();                                                                                 \
                                                                                                                   \
private:                                                                                                           \
    Type m_##name;

using NotificationStateMap = QMap<QString, NotificationState>;

class AppDataStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString sessionName READ sessionName WRITE setSessionName NOTIFY sessionNameChanged)
    Q_PROPERTY(QUuid sessionID READ sessionID NOTIFY sessionIDChanged)
    Q_PROPERTY(QUrl defaultCDBFileURL READ defaultCDBFileURL NOTIFY defaultCDBFileURLChanged)
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadErrorChanged)
    Q_PROPERTY(QUrl unreadableFileURL READ unreadableFileURL NOTIFY loadErrorChanged)
    Q_PROPERTY(QUrl unreadableFileCopyURL READ unreadableFileCopyURL NOTIFY unreadableFileCopyURLChanged)
    Q_PROPERTY(QString openingStep READ openingStep NOTIFY openingStepChanged)

public:
    // Loads the session: the user's own file when it exists, else the data
    // folder's "database.cdb" (also when the last save wrote only
    // "database.cdb" and nothing rewrote the user's file since: it is written
    // again at the next save); then makes the daily backup. On a first run
    // (neither file) it seeds the default statuses and writes "database.cdb".
    explicit AppDataStore(QObject *parent = nullptr);
    // Finishes every write asked for.
    ~AppDataStore() override;

    // Records ------------------------------------------------------------------------
    VZ_STORE_VALUE(QList<ProjectItem>, projects, setProjects, editProjects)
    VZ_STORE_VALUE(QList<ClientItem>, clients, setClients, editClients)
    VZ_STORE_VALUE(QList<ServiceItem>, services, setServices, editServices)
    VZ_STORE_VALUE(QList<CommercialDocumentItem>, documents, setDocuments, editDocuments)
    VZ_STORE_VALUE(QList<StockItem>, stockItems, setStockItems, editStockItems)
    VZ_STORE_VALUE(QList<PurchaseWishlistItem>, purchaseWishlistItems, setPurchaseWishlistItems,
                   editPurchaseWishlistItems)
    VZ_STORE_VALUE(QList<AccountingPurchaseItem>, accountingPurchases, setAccountingPurchases, editAccountingPurchases)
    VZ_STORE_VALUE(QList<StockCategoryItem>, stockCategories, setStockCategories, editStockCategories)
    VZ_STORE_VALUE(QList<StockSubCategoryItem>, stockSubCategories, setStockSubCategories, editStockSubCategories)
    VZ_STORE_VALUE(QList<StockSubTag>, stockSubTags, setStockSubTags, editStockSubTags)
    VZ_STORE_VALUE(QList<TagItem>, stockTags, setStockTags, editStockTags)
    VZ_STORE_VALUE(StockSettings, stockSettings, setStockSettings, editStockSettings)
    VZ_STORE_VALUE(QList<TagItem>, projectTags, setProjectTags, editProjectTags)
    VZ_STORE_VALUE(QList<TagItem>, clientProjectTags, setClientProjectTags, editClientProjectTags)
    VZ_STORE_VALUE(QList<TagItem>, personalProjectTags, setPersonalProjectTags, editPersonalProjectTags)
    VZ_STORE_VALUE(QList<TagItem>, clientTags, setClientTags, editClientTags)
    VZ_STORE_VALUE(QList<TagItem>, serviceTags, setServiceTags, editServiceTags)
    VZ_STORE_VALUE(QList<TagItem>, quoteStatuses, setQuoteStatuses, editQuoteStatuses)
    VZ_STORE_VALUE(QList<TagItem>, invoiceStatuses, setInvoiceStatuses, editInvoiceStatuses)
    VZ_STORE_VALUE(QStringList, projectStatusOptions, setProjectStatusOptions, editProjectStatusOptions)
    VZ_STORE_VALUE(QList<TagItem>, projectStatuses, setProjectStatuses, editProjectStatuses)
    // Statuses that may be edited but not deleted; the name-locked project
    // statuses keep their names too. Rebuilt at load; the settings enforce them.
    VZ_STORE_VALUE(QSet<QUuid>, protectedProjectStatusIDs, setProtectedProjectStatusIDs, editProtectedProjectStatusIDs)
    VZ_STORE_VALUE(QSet<QUuid>, nameLockedProjectStatusIDs, setNameLockedProjectStatusIDs,
                   editNameLockedProjectStatusIDs)
    VZ_STORE_VALUE(QSet<QUuid>, protectedQuoteStatusIDs, setProtectedQuoteStatusIDs, editProtectedQuoteStatusIDs)
    VZ_STORE_VALUE(QSet<QUuid>, protectedInvoiceStatusIDs, setProtectedInvoiceStatusIDs, editProtectedInvoiceStatusIDs)
    VZ_STORE_VALUE(QStringList, projectTypeOptions, setProjectTypeOptions, editProjectTypeOptions)
    VZ_STORE_VALUE(AppPreferences, preferences, setPreferences, editPreferences)
    VZ_STORE_VALUE(CompanySettings, companySettings, setCompanySettings, editCompanySettings)
    VZ_STORE_VALUE(StoragePreferences, storagePreferences, setStoragePreferences, editStoragePreferences)
    VZ_STORE_VALUE(AccountingRecipeSettings, accountingRecipeSettings, setAccountingRecipeSettings,
                   editAccountingRecipeSettings)
    VZ_STORE_VALUE(QList<ExternalTool>, externalTools, setExternalTools, editExternalTools)
    VZ_STORE_VALUE(QList<TagItem>, externalToolTags, setExternalToolTags, editExternalToolTags)
    VZ_STORE_VALUE(URSSAFSettings, urssafSettings, setUrssafSettings, editUrssafSettings)
    VZ_STORE_VALUE(QList<URSSAFDeclaration>, urssafDeclarations, setUrssafDeclarations, editUrssafDeclarations)
    VZ_STORE_VALUE(QList<RecurringPurchase>, recurringPurchases, setRecurringPurchases, editRecurringPurchases)
    VZ_STORE_VALUE(QList<TagItem>, recurringPurchaseTags, setRecurringPurchaseTags, editRecurringPurchaseTags)
    VZ_STORE_VALUE(QList<CustomCalendarEvent>, customCalendarEvents, setCustomCalendarEvents, editCustomCalendarEvents)
    VZ_STORE_VALUE(QList<CustomCalendarTag>, customCalendarTags, setCustomCalendarTags, editCustomCalendarTags)
    // By notification key.
    VZ_STORE_VALUE(NotificationStateMap, notificationStates, setNotificationStates, editNotificationStates)
    // Identity of the session.
    VZ_STORE_VALUE(QString, sessionName, setSessionName, editSessionName)
    VZ_STORE_VALUE(QList<SecurityQuestion>, securityQuestions, setSecurityQuestions, editSecurityQuestions)
    VZ_STORE_VALUE(std::optional<QByteArray>, sessionProfilePhotoData, setSessionProfilePhotoData,
                   editSessionProfilePhotoData)
    VZ_STORE_VALUE(std::optional<QString>, sessionProfileImageName, setSessionProfileImageName,
                   editSessionProfileImageName)

public:
    // Names the session's media folder; changed only by loading, opening and resetting.
    const QUuid &sessionID() const { return m_sessionID; }
    Q_SIGNAL void sessionIDChanged();
    // The user's own session file, written by every save besides "database.cdb";
    // empty when the session lives in the data folder only.
    const QUrl &defaultCDBFileURL() const { return m_defaultCDBFileURL; }
    Q_SIGNAL void defaultCDBFileURLChanged();

    // Saving -------------------------------------------------------------------------
    using SaveCompletion = std::function<void(const std::optional<QString> &error)>;
    using OpenCompletion = std::function<void(const std::optional<StoreOperationError> &error)>;

    // Writes the session now: "database.cdb" first, then the user's own file,
    // then the mirror copy when it is on. Nothing on success, else the text to
    // show (also when only the user's file or the mirror failed).
    std::optional<QString> save();
    // The same, with what was kept (SaveOutcome, below).
    struct SaveOutcome;
    SaveOutcome saveWithOutcome();
    // Takes a snapshot here; the writer encodes and writes it on its thread, and
    // `completion` runs once, later, on this thread (also when encoding fails).
    // Writes are made one at a time in the order asked; no mirror copy. Saves
    // asked for while a write is on its way join into one: once that write is
    // done, one snapshot of the state then answers them all (never older than
    // at their call; a failure is told to each).
    void saveInBackground(SaveCompletion completion);
    // What a background save reached: nothing to tell (`error` empty) when
    // every file was written; else the text to show, and whether the data
    // folder's "database.cdb" holds the state all the same (only the user's
    // own file was not written), so that the change is kept, not taken back.
    struct SaveOutcome
    {
        std::optional<QString> error;
        bool keptInDataFolder = false;
        // An own save written with a save asked otherwise: that one's caller
        // tells the failure.
        bool toldByAnother = false;
    };
    using OutcomeCompletion = std::function<void(const SaveOutcome &outcome)>;
    void saveInBackgroundWithOutcome(OutcomeCompletion completion);
    // The same, with the mirror copy when it is on, as save() makes it.
    void saveWithMirrorInBackground(SaveCompletion completion);
    void saveInBackgroundDiscardingResult();
    // A save of what the application changed of its own accord (the month's
    // declaration, the notifications' states): no one waits on it. While own
    // saves are held it waits, unless a save asked for otherwise, a save now
    // or a wait for the writes takes it along; `started` runs as its write
    // is handed to the writer, `completion` as the other saves' do.
    void saveOwnChangeInBackground(std::function<void()> started, OutcomeCompletion completion);
    // For `milliseconds` from now, own saves wait (as a session is entered,
    // a save of a large session took the processor from its transitions).
    void holdOwnSaves(int milliseconds);
    // Whether an own save is waiting for the hold to end.
    bool holdsOwnSave() const;
    // Whether a background save has not yet run its completion.
    bool isWriting() const;
    // Writes the session, indented with sorted keys, to a file of the user's
    // choice. Changes nothing else.
    std::optional<StoreOperationError> exportDatabase(const QUrl &url);
    // Saves the open session while `url` is read and decoded off this thread
    // (a regular file of at most 1 Go), then makes it the user's own file, applies
    // it and saves it; `completion` runs once, later; on failure only the save is done.
    void openDatabase(const QUrl &url, OpenCompletion completion);
    // The store as a session file record, without its media.
    AppDatabase makeSnapshot() const;
    // Whether `url` is the session's own file (the user's, else
    // "database.cdb") and holds the session held as it stands: read from it
    // or last written to it, replaced or rewritten by nothing since. Opening
    // it again would give this very session. The user's file that a save
    // could not write, left as it was, is that session too: the store read
    // "database.cdb" in its place, and writes it at the next save.
    bool holdsSessionOf(const QUrl &url) const;
    // What an open of a file is doing while it runs (French, for the
    // screen that waits for it); empty when no open runs.
    const QString &openingStep() const { return m_openingStep; }
    Q_SIGNAL void openingStepChanged();
    // The largest session file a save writes (an export too): one the reader
    // would refuse is never written, and a picked file that would make the
    // next save cross it is refused. The reader's limit, unless a test sets a
    // smaller one.
    void setSessionFileSizeLimit(qint64 bytes) { m_sessionFileSizeLimit = bytes; }
    qint64 sessionFileSizeLimit() const { return m_sessionFileSizeLimit; }

    // Session ------------------------------------------------------------------------
    // Every value back to the new-session defaults, a new session identifier, no
    // user file; then the empty session is written to "database.cdb". When
    // "database.cdb" held a session of its own (no user file), it is first kept
    // in "Backups". Returns the text of a failure, which callers may ignore; the
    // reset in memory stands either way.
    std::optional<QString> resetToNewSession();
    // Rebuilds the project statuses and their protected and name-locked sets
    // from `projectStatusOptions`.
    void normalizeProjectStatuses();
    // The default quote and invoice statuses, all protected.
    void seedDefaultStatuses();
    // Lowercase hexadecimal SHA-256 of the answer trimmed and lower-cased: the
    // stored form of a security answer.
    static QString answerDigest(const QString &answer);
    // The same without lower-casing: the stored form of the session code and of
    // the external tools' access code.
    static QString codeDigest(const QString &code);

    // Files --------------------------------------------------------------------------
    // The data folder "Velbra Zevi", created when missing.
    static QUrl applicationFolderURL();
    // Its "database.cdb" (an older "database.json" is moved to that name first).
    static QUrl defaultDatabaseURL();
    // "Sessions/<sessionID>/Media" in the data folder, created when missing.
    QUrl sessionMediaFolderURL() const;

    // The user's own session file ------------------------------------------------------
    // Remembers `url` (bookmark and path in the user settings) as the file that
    // every save writes besides "database.cdb".
    void setDefaultCDBFile(const QUrl &url);
    // Follows the remembered bookmark again (the file may have been replaced).
    void reresolveDefaultCDBFile();
    // Forgets the user's own file.
    void clearDefaultCDBFile();

    // A session file that exists but could not be read when the store was
    // created: why (where the file is broken), which file, and where it was kept
    // before a save replaced it. Empty when the load went well.
    const QString &loadError() const { return m_loadError; }
    const QUrl &unreadableFileURL() const { return m_unreadableFileURL; }
    // The launch screen tells of a failed load once, not at each return to it.
    bool loadErrorReported() const { return m_loadErrorReported; }
    void setLoadErrorReported() { m_loadErrorReported = true; }
    const QUrl &unreadableFileCopyURL() const { return m_unreadableFileCopyURL; }
    Q_SIGNAL void loadErrorChanged();

    // What the start did about the user's own file that the user must hear
    // of (French): the file not there, its session read from "database.cdb";
    // the file written elsewhere since, opened, the newer copy kept in
    // "Backups"; the newer copy unreadable, the older file opened. Empty when
    // there is nothing to tell. Told once by the launch screen.
    const QString &startNoticeTitle() const { return m_startNoticeTitle; }
    const QString &startNotice() const { return m_startNotice; }
    bool startNoticeReported() const { return m_startNoticeReported; }
    void setStartNoticeReported() { m_startNoticeReported = true; }
    // A save found a file holding other bytes than the store had read from
    // or written to it (another program wrote it) and kept them in "Backups"
    // before it replaced them: where (French).
    Q_SIGNAL void copiesKept(const QString &message);
    Q_SIGNAL void unreadableFileCopyURLChanged();

    // Media --------------------------------------------------------------------------
    // Every media URL the records refer to, once each.
    QList<QUrl> referencedMediaURLs() const;
    // The path of a URL inside the media folder ("photo.jpg", "sub/scan.pdf"),
    // or nothing when it lies outside.
    std::optional<QString> relativeMediaPath(const QUrl &url) const;
    // The bytes of every referenced media file inside the media folder, by
    // relative path: what a saved file carries.
    QMap<QString, QByteArray> collectEmbeddedMedia();
    // Copies a file chosen by the user into the media folder: under its own name
    // made unique ("scan-2.pdf"), or as "<prefix>_<UUID>.<extension>". Returns
    // the copy's URL, or nothing when the copy failed (logged) or was refused:
    // a file with which the next save would cross the size limit is not
    // copied, and mediaImportRefused tells why.
    std::optional<QUrl> importMediaFile(const QUrl &source, const QString &purposePrefix, bool keepSourceName);
    // Why the last import was refused (French); empty when it was not.
    const QString &mediaImportRefusal() const { return m_mediaImportRefusal; }
    Q_SIGNAL void mediaImportRefused(const QString &message);
    // A name in `folder` at which nothing exists: `name`, else "base-2.ext", …
    static QUrl uniqueMediaURL(const QString &name, const QUrl &folder);
    // Deletes each candidate that lies in the media folder and that no record
    // refers to any more. Call after changing the records. A file that the
    // session file on disk still refers to is deleted once a save without it
    // has succeeded.
    void deleteUnusedMediaFiles(const QList<std::optional<QUrl>> &candidates);
    // The same, always once a save without them has succeeded, for a change
    // that a failed save takes back (a deletion, an edit that replaces a
    // record's file before its save): the record it puts back names them again.
    void deleteUnusedMediaFilesOnceSaved(const QList<std::optional<QUrl>> &candidates);
    // Media bytes by relative path, carried by the next saves.
    const QMap<QString, QByteArray> &embeddedMediaCache() const { return m_embeddedMediaCache; }

private:
    struct EncodedSession;

    void setSessionDefaults();
    void setSessionID(const QUuid &id);
    void setDefaultCDBFileURL(const QUrl &url);
    bool mainListsAreEmpty() const;

    // `dataFolderFirst`: "database.cdb" is read rather than the user's file,
    // which is read only when "database.cdb" cannot be.
    void loadDatabase(bool dataFolderFirst);
    // Whether "database.cdb" holds a newer state than the user's own file, as
    // the mark the writer leaves beside it says: a save wrote it but not the
    // user's file, which holds the very bytes that save left (or is not
    // there). Else, when a mark was left, the user's file was written since
    // by something else: it is read, and "database.cdb" kept in "Backups".
    bool dataFolderCopyIsNewer();
    // What the user's file held as the store last knew it, when the start
    // reads "database.cdb" in its place.
    std::optional<SessionFiles::Known> m_chosenKnownAtStart;
    // A save that wrote "database.cdb" but not the user's file leaves the
    // user's file behind it; one that wrote both (or the user's file
    // forgotten) does not.
    void recordChosenFileBehind(quint64 sequence, const QString &chosenPath, const SessionWriteResult &result);
    bool m_chosenFileBehind = false;
    quint64 m_behindSequence = 0;
    // The start read "database.cdb" in place of the user's file (behind it
    // or not there), until a save writes the user's file.
    bool m_chosenReadInPlace = false;
    // The user's file was not there at the start: saves write it only once
    // it is back, never anew at its place.
    bool m_chosenMissing = false;
    void setStartNotice(const QString &title, const QString &message);
    // A file kept aside before it is replaced: the writer may replace it.
    void knowKept(const QString &path);
    QString m_startNoticeTitle;
    QString m_startNotice;
    bool m_startNoticeReported = false;
    // Tells of the files a save found written by another program and kept.
    void tellCopiesKept(const SessionWriteResult &result);
    // `path`: the file the session was read from. `prepared`: its identity
    // and media made ready off this thread (an open); without it, they are
    // made here, the media's disk work beside the records' apply.
    void applyDatabase(AppDatabase database, const QString &path, const PreparedSession *prepared = nullptr);
    // The identifier the session read from `path` goes by.
    static PreparedSession identityOf(const AppDatabase &database, const QString &path);
    void applyRecords(const AppDatabase &database);
    void restoreDefaultCDBFile();
    void setUnreadable(const QString &path, const QString &error);

    EncodedSession encodeSession(bool exportFormat);
    // Fills the targets of a save; keeps an unreadable file aside before it is
    // replaced. Returns the failure's text.
    // The mirror copy is asked for with `mirrorError`, which tells why it cannot be made.
    std::optional<QString> prepareWrite(SessionWriteJob &job, std::optional<QString> *mirrorError);
    std::optional<QString> keepUnreadableAside(const QString &target);
    // After the user's own file failed to load, "database.cdb" still holds the
    // last session saved: keep it in "Backups" before a save replaces it.
    std::optional<QString> keepDefaultFileAfterFailedLoad(const QString &databasePath);
    SessionWriteResult saveNow();
    // Which file holds which session identifier, once a save has written it.
    void recordWrittenFile(quint64 sequence, const QUuid &id, const QString &chosenPath, const SessionWriteResult &result);
    // Snapshots the session and hands it to the writer; `done` has the result.
    // An own save gives `own` instead of `asked`: it hears whether the write
    // also answered a save asked otherwise (or a save now), whose caller tells
    // a failure.
    void queueSave(std::function<void(const SessionWriteResult &)> asked, bool withMirror = false,
                   std::function<void()> started = {},
                   std::function<void(const SessionWriteResult &, bool withAsked)> own = {});
    int m_unfinishedSaves = 0;
    // Background saves asked for while the writer was busy, answered by one
    // snapshot taken when it is free (or by an immediate save).
    struct DueSave
    {
        std::function<void(const SessionWriteResult &, bool withAsked)> done;
        bool withMirror = false;
        bool own = false;
        std::function<void()> started;
    };
    std::vector<DueSave> m_dueSaves;
    QTimer *m_ownSaveHold = nullptr;
    // Snapshots the state now for every due save and hands it to the writer.
    void startDueSaves();
    // The same once the writer is free, and unless only held own saves are due.
    void startDueSavesWhenFree();
    // Runs `then` once the writer is idle and no save is due.
    void whenWritesDone(std::function<void()> then);
    // Encodes and writes the session on this thread.
    SessionWriteResult writeSessionNow();
    void saveFinished(quint64 sequence, const SessionWriteResult &result);
    // "database.cdb" is about to receive another session: when it holds one of
    // its own (no user file), keep it in "Backups" first.
    std::optional<QString> keepDefaultFileSession();
    bool defaultFileHoldsSession() const;
    // The same off this thread; `then` has the failure's text, on this thread.
    void keepDefaultFileSessionInBackground(std::function<void(const std::optional<QString> &)> then);
    // Keeps the session being left as the open of another file replaces it,
    // once every write of it is done, then runs `then` with no write pending.
    void keepSessionLeftThen(std::function<void(const std::optional<QString> &)> then);
    // A new session was started while "database.cdb" still held the previous
    // one, which could not be kept then: keep it before anything replaces it.
    std::optional<QString> keepUnkeptDefaultSession();
    // Once the file is read (`fileSize` bytes, its media `mediaFileSize` of
    // them), the session left kept (or why not: `keepError`) and no write of
    // it is pending.
    void finishOpen(const QUrl &url, std::optional<AppDatabase> database, const QString &error, qint64 fileSize,
                    qint64 mediaFileSize, const std::optional<QString> &keepError, const OpenCompletion &completion,
                    const std::shared_ptr<const PreparedSession> &prepared,
                    const std::optional<SessionFiles::Stamp> &stamp, const QByteArray &digest);
    // Its identity given and its media put in place off this thread, then `then`.
    void prepareOpened(const AppDatabase &database, const QString &path,
                       std::function<void(std::shared_ptr<const PreparedSession>)> then);
    void setOpeningStep(const QString &step);

    QString mediaFolderPath() const;
    void relinkMediaURLs(const QHash<QString, QString> &restored);
    // The records' URLs into the older media folder, moved to the session's.
    void migrateLegacyMedia();
    // The media of the session that a copy was made of, as the copy's own.
    void adoptMediaOf(const QUuid &original);
    // The media files the records name, read into the cache where missing.
    void loadNamedMediaIntoCache();
    // deleteUnusedMediaFiles for the files a read put in the media folder
    // (MediaRestore::Result::copies), hidden ones left.
    void removeUnnamedCopies(const QSet<QString> &copies);
    QSet<QString> referencedMediaPaths() const;
    // The candidates no record names any more, deleted now (unless a file
    // written or being written still names them) or once the next save is.
    void letUnusedMediaFilesGo(const QList<std::optional<QUrl>> &candidates, bool onceSaved);
    bool savedFilesReferTo(const QString &path) const;
    void deleteMediaFile(const QString &path, const QString &folder);
    void deletePendingMediaFiles();
    template<class F>
    void rewriteMediaURLs(F &&rewrite);

    // Nothing when a session file of that size, carrying those media, may be
    // written; else why not.
    std::optional<QString> sizeRefusal(qint64 fileSize, const QMap<QString, QByteArray> &media) const;
    // What the last file read or written weighed without its media.
    void setRecordsFileSize(qint64 fileSize, qint64 mediaFileSize);

    QUuid m_sessionID;
    QUrl m_defaultCDBFileURL;
    QMap<QString, QByteArray> m_embeddedMediaCache;
    qint64 m_sessionFileSizeLimit;
    // The session file's size without its media, as last read or written: the
    // estimate of the next save a picked file is weighed against.
    qint64 m_recordsFileSize = 0;
    QString m_mediaImportRefusal;
    // The resolved paths of the media URLs the last save walked, found by
    // the URLs' shared data: the URLs of records a change left alone share
    // theirs with the records that save read.
    struct MediaPath
    {
        QUrl url; // keeps the shared data the entry is found by
        QString clean; // the absolute local path, "." and ".." resolved; empty when not local
        QString key; // how media URLs are compared
        // The path within the media folder `relativeIn`, found at the first
        // save that walked the URL with that folder.
        mutable QString relativeIn;
        mutable std::optional<QString> relative;
    };
    // `walked`: the URL is one of the walk collecting the media, whose paths
    // are kept for the next save.
    const MediaPath &mediaPath(const QUrl &url, bool walked) const;
    mutable QHash<const void *, MediaPath> m_mediaPaths;
    mutable QHash<const void *, MediaPath> m_walkedMediaPaths;
    mutable MediaPath m_unsharedMediaPath;

    QString m_loadError;
    QUrl m_unreadableFileURL;
    bool m_loadErrorReported = false;
    QUrl m_unreadableFileCopyURL;
    bool m_defaultFileKeptAfterFailedLoad = false;
    bool m_defaultSessionUnkept = false;

    std::unique_ptr<SessionWriter> m_writer;
    // Saves are numbered; the media paths of the newest save that reached the
    // disk, and of the saves still being written, decide which unreferenced
    // media may go.
    quint64 m_lastSequence = 0;
    quint64 m_savedSequence = 0;
    QSet<QString> m_savedReferences;
    std::map<quint64, QSet<QString>> m_pendingSaveReferences;
    QSet<QString> m_mediaAwaitingDeletion;
    // The save whose file was last recorded as holding the session's identifier.
    quint64 m_identitySequence = 0;
    // The files that hold the session held, as they stood once read or
    // written (holdsSessionOf), and the save that last told.
    QHash<QString, SessionFiles::Stamp> m_heldFiles;
    quint64 m_heldSequence = 0;
    void recordHeldFiles(quint64 sequence, const QUuid &id, const QString &chosenPath, const SessionWriteResult &result);
    QString m_openingStep;
};

#undef VZ_STORE_VALUE
