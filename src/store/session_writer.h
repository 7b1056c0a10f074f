#pragma once

// The one writer of session files. Background writes (with the encoding of
// their snapshot) run one at a time on Qt Concurrent's pool, in the order
// they were asked for; a waiting write that
// a newer one covers is never made (the newer one answers for it). An
// immediate write first finishes every write asked for before it, so an older
// snapshot never reaches the disk after a newer one.

#include <QByteArray>
#include <QFuture>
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
    QString mirrorFolder; // where "database_backup.cdb" goes, empty when none

    // Whether this job writes every file that `older` writes.
    bool covers(const SessionWriteJob &older) const;
};

struct SessionWriteResult
{
    std::optional<QString> databaseError;
    std::optional<QString> chosenError;
    std::optional<QString> mirrorError;

    bool databaseWritten() const { return !databaseError; }
    // The text for the user: nothing when every file was written.
    std::optional<QString> errorText() const;
};

// Encodes the snapshot of a job that has one, then writes its files, in
// order; nothing is written when the encoding fails. Any thread; never throws
// (a failure, a lack of memory included, is the result's text).
SessionWriteResult writeSessionFiles(const SessionWriteJob &job);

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

private:
    struct Pending
    {
        SessionWriteJob job;
        std::vector<Completion> completions;
    };

    void startNext();
    void finished(QFutureWatcher<SessionWriteResult> *watcher);
    void finishRunningNow();
    void post(std::vector<Completion> completions, const SessionWriteResult &result);

    QObject *m_context;
    std::deque<Pending> m_waiting;
    std::optional<Pending> m_running;
    QFuture<SessionWriteResult> m_future;
    QFutureWatcher<SessionWriteResult> *m_watcher = nullptr;
};
