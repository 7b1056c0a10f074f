#pragma once

// The one writer of session files. Background writes (with the encoding of
// their snapshot) run one at a time on Qt Concurrent's pool, in the order
// they were asked for; a waiting write that
// a newer one covers is never made (the newer one answers for it). An
// immediate write first finishes every write asked for before it, so an older
// snapshot never reaches the disk after a newer one.

#include "store/session_files.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QObject;
struct AppDatabase;
template<class T>
class QFutureWatcher;

struct SessionWriteJob
{
    // What is written: `bytes`, or when they are empty, `snapshot` encoded by
    // the writer (once, the same bytes for every file).
    QByteArray bytes;
    std::shared_ptr<const AppDatabase> snapshot;
    QString databasePath; // written first; nothing else is written when it fails
    QString chosenPath;   // the user's own file, empty when none
    // The user's file was not there when the session was read (moved, its
    // disk away): written only once a file is back at its place, never made anew.
    bool chosenOnlyInPlace = false;
    QString mirrorFolder; // where "database_backup.cdb" goes, empty when none
    // Above this, nothing is written: the file could not be opened again.
    qint64 sizeLimit = SessionFiles::maxSessionFileSize;
    // What the store last read from or wrote to the two files, filled in by
    // the writer as the job starts: a file found holding other bytes than
    // these and the new ones (written since by another program) is kept in
    // "Backups" before it is replaced.
    std::optional<SessionFiles::Known> databaseKnown;
    std::optional<SessionFiles::Known> chosenKnown;

    // Whether this job writes every file that `older` writes.
    bool covers(const SessionWriteJob &older) const;
};

struct SessionWriteResult
{
    std::optional<QString> databaseError;
    std::optional<QString> chosenError;
    std::optional<QString> mirrorError;
    // The size of what was written (or refused as too large); 0 when nothing was encoded.
    qint64 fileSize = 0;
    // The digest of what was written, and the files as they stood once written.
    QByteArray digest;
    std::optional<SessionFiles::Stamp> databaseStamp;
    std::optional<SessionFiles::Stamp> chosenStamp;
    // The files found holding bytes the store did not know, each kept in
    // "Backups" before it was replaced: the file, then its copy.
    QList<std::pair<QString, QString>> keptCopies;

    bool databaseWritten() const { return !databaseError; }
    // The text for the user: nothing when every file was written.
    std::optional<QString> errorText() const;
};

// Encodes the snapshot of a job that has one, then writes its files, in
// order; nothing is written when the encoding fails or gives more than the
// job's size limit. Any thread; never throws (a failure, a lack of memory
// included, is the result's text).
SessionWriteResult writeSessionFiles(const SessionWriteJob &job);
// For tests that stop a save halfway: runs on the writing thread right after
// "database.cdb" has taken its new bytes, before the user's file is written.
// None in the application.
void setAfterDatabaseWritten(void (*hook)());

// What the media weigh in a session file: their Base64 with their keys.
qint64 embeddedMediaFileSize(const QMap<QString, QByteArray> &media);
// Why a session file of `size` bytes is not written: the limit it crosses
// and the heaviest of the media it would carry, by name and size.
QString tooLargeToSaveText(qint64 size, qint64 limit, const QMap<QString, QByteArray> &media);
// The heaviest media first, at most `count`: « a.mov » (600 Mo), « b.png » (12 Mo).
QString heaviestMediaText(const QMap<QString, QByteArray> &media, int count = 3);

class SessionWriter
{
public:
    using Completion = std::function<void(const SessionWriteResult &)>;

    // Completions run on `context`'s thread, from its event loop, never inside
    // the call that asked for the write; they are dropped with `context`.
    explicit SessionWriter(QObject *context);
    ~SessionWriter(); // finishes every write asked for
    SessionWriter(const SessionWriter &) = delete;
    SessionWriter &operator=(const SessionWriter &) = delete;

    void enqueue(SessionWriteJob job, Completion done);
    // Finishes the pending writes, then writes `job` on the calling thread.
    SessionWriteResult writeNow(const SessionWriteJob &job);
    // Finishes every pending write on the calling thread.
    void flush();
    bool isIdle() const { return !m_running && m_waiting.empty(); }
    // What the store read from a file: later jobs that replace it check it
    // still holds that, as they check the files the writer wrote.
    void know(const QString &path, const SessionFiles::Known &known);
    bool knows(const QString &path) const;
    // Runs `idle` once no write is running or waiting (writes asked meanwhile
    // included), on `context`'s thread, never inside this call; the thread
    // is not held meanwhile. Dropped with the writer.
    void whenIdle(std::function<void()> idle);

private:
    struct Pending
    {
        SessionWriteJob job;
        std::vector<Completion> completions;
    };

    void startNext();
    // The job with what is known of its files, and what its result taught.
    SessionWriteJob withKnown(SessionWriteJob job) const;
    void learn(const SessionWriteJob &job, const SessionWriteResult &result);
    void finished(QFutureWatcher<SessionWriteResult> *watcher);
    void finishRunningNow();
    void post(std::vector<Completion> completions, const SessionWriteResult &result);
    // The waiters of whenIdle() get their turn from the event loop, when
    // the writer is still idle then.
    void checkIdleLater();
    void runIdleWaiters();

    QObject *m_context;
    std::deque<Pending> m_waiting;
    std::optional<Pending> m_running;
    QFuture<SessionWriteResult> m_future;
    QFutureWatcher<SessionWriteResult> *m_watcher = nullptr;
    std::vector<std::function<void()>> m_idleWaiters;
    QHash<QString, SessionFiles::Known> m_known;
};
