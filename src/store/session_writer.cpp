/*
 * Saves a session to the database file first, then copies it from there to the user's chosen file
 * and to a mirror folder. A job comes in through enqueue() or writeNow(), is completed with what
 * the store knows of its files, and goes through writeSessionFiles() on a pool thread or on the
 * calling one. Its result updates that knowledge and is handed to the completions. At most one
 * write of a writer runs at a time, so each starts from what the one before left. The pool thread
 * works on a copy of the job and shares no member with the writer.
 */
#include "store/session_writer.h"

#include "store/data_folder.h"
#include "store/newer_copy_mark.h"
#include "store/session_files.h"
#include "store/store_log.h"

#include "model/app_database.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent>

#include <algorithm>
#include <atomic>
#include <new>

// Only the paths count, not the contents. A job with a chosen file covers one without, but not the
// reverse: when the older job names "a.cdb" and this one names none, dropping the older would
// leave "a.cdb" unwritten.
bool SessionWriteJob::covers(const SessionWriteJob &older) const
{
    return SessionFiles::samePath(databasePath, older.databasePath)
        && (older.chosenPath.isEmpty() || (!chosenPath.isEmpty() && SessionFiles::samePath(chosenPath, older.chosenPath)))
        && (older.mirrorFolder.isEmpty()
            || (!mirrorFolder.isEmpty() && SessionFiles::samePath(mirrorFolder, older.mirrorFolder)));
}

// A database error stands alone, because writeFiles() stops there and the other two are not set.
// Otherwise the messages for the chosen file and the mirror are joined, one per line.
std::optional<QString> SessionWriteResult::errorText() const
{
    if (databaseError)
        return databaseError;
    QStringList parts;
    if (chosenError)
        parts.append(QStringLiteral("La session est enregistrée dans le dossier de l’application, mais pas dans "
                                    "votre fichier de session. ")
                     + *chosenError);
    if (mirrorError)
        parts.append(*mirrorError);
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QLatin1Char('\n'));
}

// Works from lengths, without encoding anything: a key of 5 bytes with 3 bytes of data counts 4 +
// 5 + 6 = 15. Keys are measured in UTF-8, where an accented letter takes more than one byte.
qint64 embeddedMediaFileSize(const QMap<QString, QByteArray> &media)
{
    qint64 size = 0;
    // "key":"…", with its comma.
    for (auto it = media.cbegin(); it != media.cend(); ++it)
        size += SessionFiles::base64Size(it.value().size()) + it.key().toUtf8().size() + 6;
    return size;
}

// Compares and shows the raw sizes, not the Base64 ones. With fewer media than `count`, all are
// named; media of equal size come in no set order.
QString heaviestMediaText(const QMap<QString, QByteArray> &media, int count)
{
    QList<std::pair<qint64, QString>> sizes;
    for (auto it = media.cbegin(); it != media.cend(); ++it)
        sizes.append({it.value().size(), it.key()});
    std::sort(sizes.begin(), sizes.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList named;
    for (const auto &[size, key] : sizes.mid(0, count))
        named.append(QStringLiteral("« %1 » (%2)").arg(QFileInfo(key).fileName(), SessionFiles::sizeText(size)));
    return named.join(QStringLiteral(", "));
}

// The advice on what to remove is left out when there are no media to name, as for a job that
// carries only bytes.
QString tooLargeToSaveText(qint64 size, qint64 limit, const QMap<QString, QByteArray> &media)
{
    QString text = QStringLiteral("La session n’a pas été enregistrée : son fichier pèserait %1, au-delà de %2, la "
                                  "taille au-delà de laquelle il ne pourrait plus être ouvert. Le fichier déjà "
                                  "enregistré n’a pas été modifié.")
                       .arg(SessionFiles::sizeText(size), SessionFiles::sizeText(limit));
    if (!media.isEmpty())
        text += QStringLiteral(" Les fichiers joints qui pèsent le plus : %1. Retirez-en de la session, puis "
                               "enregistrez à nouveau.")
                    .arg(heaviestMediaText(media));
    return text;
}

namespace {

// Atomic because one thread sets it while writeFiles() may read it on another.
std::atomic<void (*)()> afterDatabaseWritten{nullptr};

// Gives the spellings of one path a single key: "/a/b/../s.cdb" and "/a/s.cdb" both become
// "/a/s.cdb". Links are not resolved, so a file reached through a link has its own entry.
QString keyOf(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Replaces the file at `path` by what `fill` writes, whose digest `digest`
// gives once written. A file there that holds neither what the store knew of
// it nor these bytes is kept in "Backups" first; when it cannot be, nothing is
// written. `refusal`, once the bytes are written, keeps them from taking the
// file's place; `beforeRename` runs then, before they do.
std::optional<QString> replaceKeeping(const QString &path, const std::optional<SessionFiles::Known> &known,
                                      const std::function<QFileDevice::FileError(QFile &)> &fill,
                                      const std::optional<QString> &refusal, const QByteArray &digest,
                                      SessionWriteResult &result,
                                      const std::function<std::optional<QString>()> &beforeRename = {})
{
    // `refusal` and `digest` are references to variables that `fill` may set, so they must be read
    // here, after the filling. Copies taken at the call would still be empty for "database.cdb".
    const auto keepWhatIsThere = [&]() -> std::optional<QString> {
        if (refusal)
            return refusal;
        if (const std::optional<SessionFiles::Stamp> now = SessionFiles::stamp(path)) {
            // The cheap check first: a file no one touched since has its stamp.
            bool holds = known && known->stamp && *now == *known->stamp;
            if (!holds) {
                // A new stamp does not prove new bytes, since a file can be rewritten with the
                // same content, so the digest decides. A file that cannot be read for its digest
                // counts as unknown and goes to "Backups".
                const std::optional<QByteArray> found = SessionFiles::fileDigest(path);
                holds = found && ((known && *found == known->digest) || *found == digest);
            }
            if (!holds) {
                QString copy;
                if (const std::optional<QString> error =
                        DataFolder::keepCopyInBackups(path, QDateTime::currentDateTime(), &copy)) {
                    StoreLog::preservationFailed(*error);
                    return QStringLiteral("Le fichier « %1 » a été modifié par un autre programme depuis que "
                                          "Velbra Zevi l’a lu ou enregistré, et n’a pas pu être mis de côté ; il "
                                          "n’a pas été remplacé. %2")
                        .arg(QDir::toNativeSeparators(path), *error);
                }
                // Noted before the rename, so the copy is listed even if a later step fails.
                result.keptCopies.append({path, copy});
            }
        }
        return beforeRename ? beforeRename() : std::nullopt;
    };
    return SessionFiles::writeAtomically(path, fill, keepWhatIsThere);
}

// Fills a file with the bytes "database.cdb" took, checked by their digest.
std::function<QFileDevice::FileError(QFile &)> copyOf(const QString &databasePath, const QByteArray &digest)
{
    return [databasePath, digest](QFile &file) {
        QFileDevice::FileError error = QFileDevice::NoError;
        const std::optional<QByteArray> copied = SessionFiles::copyInto(databasePath, file, &error);
        if (!copied)
            return error;
        // If "database.cdb" changed after it was written, the digests differ, and the error keeps
        // the wrong bytes from replacing the target.
        return *copied == digest ? QFileDevice::NoError : QFileDevice::ReadError;
    };
}

SessionWriteResult writeFiles(const SessionWriteJob &job)
{
    SessionWriteResult result;
    // "database.cdb" is written first, the snapshot encoded straight into it
    // (a large session is never whole in memory for a save); the other files
    // are copied from it. Nothing takes a file's place when the encoding fails
    // or gives more than the job's size limit.
    QByteArray digest;
    std::optional<QString> refusal;
    // A failed encoding or an excessive size returns NoError and sets `refusal` instead, so that
    // the user reads that text and not one about a disk error. replaceKeeping() looks at `refusal`
    // before anything is replaced.
    const auto encodeInto = [&](QFile &file) {
        SessionFiles::Digest sha;
        QFileDevice::FileError failed = QFileDevice::NoError;
        qint64 written = 0;
        // With a limit of 100 and 90 bytes written, a piece of 20 is turned down whole, as 90 + 20
        // > 100.
        const auto sink = [&](const char *data, qsizetype size) {
            // Past the limit the rest is only counted, for the message.
            if (written + size > job.sizeLimit)
                return false;
            sha.add(data, size);
            if (file.write(data, size) != size) {
                // A short write may come without an error code. Returning NoError for it would let
                // a truncated file pass for a complete one, hence WriteError.
                failed = file.error() == QFileDevice::NoError ? QFileDevice::WriteError : file.error();
                return false;
            }
            written += size;
            return true;
        };
        qint64 size = job.bytes.size();
        if (job.bytes.isEmpty() && job.snapshot) {
            SessionFileError error;
            const std::optional<qint64> encoded = AppDatabase::encodeTo(*job.snapshot, sink, &error);
            if (!encoded) {
                refusal = error.description();
                return QFileDevice::NoError;
            }
            size = *encoded;
        } else {
            // The sink's answer is not needed: `failed` tells of a write error, and the size check
            // below finds the limit crossed.
            sink(job.bytes.constData(), job.bytes.size());
        }
        result.fileSize = size;
        if (failed != QFileDevice::NoError)
            return failed;
        if (size > job.sizeLimit) {
            // The reader would refuse it: the file on disk stays as it is.
            refusal = tooLargeToSaveText(size, job.sizeLimit,
                                         job.snapshot && job.snapshot->embeddedMedia ? *job.snapshot->embeddedMedia
                                                                                     : QMap<QString, QByteArray>());
            return QFileDevice::NoError;
        }
        digest = sha.hex();
        return QFileDevice::NoError;
    };
    // Until the user's file holds the new bytes too, the mark tells a start
    // that "database.cdb" is newer: on disk before "database.cdb" changes.
    const QString markPath = NewerCopyMark::pathBeside(job.databasePath);
    // The mark holds the chosen file's path, the digest it was last known to have (empty when
    // unknown) and the digest of the new bytes. It runs as `beforeRename`, since `digest` is empty
    // until the encoding ends. Its error stops the save with the old "database.cdb" still in
    // place.
    const auto leaveMark = [&]() -> std::optional<QString> {
        if (job.chosenPath.isEmpty())
            return std::nullopt;
        const NewerCopyMark::Mark mark{keyOf(job.chosenPath), job.chosenKnown ? job.chosenKnown->digest : QByteArray(),
                                       digest};
        if (const std::optional<QString> error = NewerCopyMark::write(markPath, mark))
            return QStringLiteral("La session n’a pas été enregistrée : la note « %1 », qui dit au prochain démarrage "
                                  "lequel de ses fichiers est le plus récent, n’a pas pu être écrite. %2")
                .arg(QDir::toNativeSeparators(markPath), *error);
        return std::nullopt;
    };
    result.databaseError =
        replaceKeeping(job.databasePath, job.databaseKnown, encodeInto, refusal, digest, result, leaveMark);
    if (result.databaseError)
        return result;
    result.digest = digest;
    // Taken after the file is in place: the next save compares it first and need not read the
    // whole file when it still matches.
    result.databaseStamp = SessionFiles::stamp(job.databasePath);
    if (void (*hook)() = afterDatabaseWritten.load())
        hook();
    const auto copy = copyOf(job.databasePath, digest);
    if (!job.chosenPath.isEmpty()) {
        const QFileInfo chosen(job.chosenPath);
        // exists() follows links and is false for a link whose target is away. isSymLink() lets
        // that case through, so the write is tried.
        if (job.chosenOnlyInPlace && !chosen.exists() && !chosen.isSymLink())
            result.chosenError = QStringLiteral("Impossible d’enregistrer « %1 » : le fichier n’est pas là (il a "
                                                "peut-être été déplacé, ou son disque n’est pas branché) ; il sera "
                                                "enregistré dès qu’il sera de retour.")
                                     .arg(QDir::toNativeSeparators(job.chosenPath));
        else
            result.chosenError = replaceKeeping(job.chosenPath, job.chosenKnown, copy, std::nullopt, digest, result);
        // On failure the mark stays on disk and chosenStamp stays empty; learn() then keeps what
        // was known of the file before.
        if (result.chosenError)
            StoreLog::chosenFileWriteFailed(*result.chosenError);
        else
            result.chosenStamp = SessionFiles::stamp(job.chosenPath);
    }
    // Both files hold the new bytes (or "database.cdb" is the session's only
    // file): nothing is newer than the other.
    if (job.chosenPath.isEmpty() || !result.chosenError)
        NewerCopyMark::remove(markPath);
    // Tried even when the chosen file failed. The empty last argument means that a backup already
    // there is replaced without being compared or copied first.
    if (!job.mirrorFolder.isEmpty()) {
        result.mirrorError = DataFolder::ensureDirectory(job.mirrorFolder);
        if (!result.mirrorError)
            result.mirrorError =
                SessionFiles::writeAtomically(job.mirrorFolder + QStringLiteral("/database_backup.cdb"), copy, {});
    }
    return result;
}

} // namespace

void setAfterDatabaseWritten(void (*hook)())
{
    afterDatabaseWritten.store(hook);
}

// An exception becomes a result with only databaseError set, so learn() changes nothing and the
// completions still get an answer.
SessionWriteResult writeSessionFiles(const SessionWriteJob &job)
{
    // An exception must not leave a worker thread: it would end the program.
    try {
        SessionWriteResult result = writeFiles(job);
        // What the encoding and the copies left free in the worker's arena.
        SessionFiles::releaseFreedMemory(SessionFiles::FreedBy::write);
        return result;
    } catch (const std::bad_alloc &) {
        SessionWriteResult result;
        result.databaseError = QStringLiteral("La session n’a pas été enregistrée : la mémoire ne suffit pas.");
        return result;
    } catch (...) {
        SessionWriteResult result;
        result.databaseError = QStringLiteral("La session n’a pas été enregistrée : erreur inattendue.");
        return result;
    }
}

SessionWriter::SessionWriter(QObject *context)
    : m_context(context)
{
}

// The waiters go first: flush() ends in checkIdleLater(), which would otherwise queue a call
// holding a pointer to the destroyed writer.
SessionWriter::~SessionWriter()
{
    m_idleWaiters.clear();
    flush();
}

// Only the last waiting job can be replaced: putting the new one in an earlier place would move it
// ahead of writes asked for in between. The merged entry keeps the completions of both, which get
// the same result. A job already running is left alone, and with none running the new one starts
// at once.
void SessionWriter::enqueue(SessionWriteJob job, Completion done)
{
    if (!m_waiting.empty() && job.covers(m_waiting.back().job)) {
        Pending &last = m_waiting.back();
        last.job = std::move(job);
        last.completions.push_back(std::move(done));
    } else {
        m_waiting.push_back(Pending{std::move(job), {std::move(done)}});
    }
    startNext();
}

void SessionWriter::know(const QString &path, const SessionFiles::Known &known)
{
    m_known.insert(keyOf(path), known);
}

bool SessionWriter::knows(const QString &path) const
{
    return m_known.contains(keyOf(path));
}

// Done as a job starts, not as it is queued, because the writes before it change what the files
// hold. Of two queued saves, the second must know the digest left by the first; with an older one
// it would take that file for another program's and copy it to "Backups".
SessionWriteJob SessionWriter::withKnown(SessionWriteJob job) const
{
    const auto known = [this](const QString &path) -> std::optional<SessionFiles::Known> {
        const auto found = m_known.constFind(keyOf(path));
        if (path.isEmpty() || found == m_known.cend())
            return std::nullopt;
        return *found;
    };
    job.databaseKnown = known(job.databasePath);
    job.chosenKnown = known(job.chosenPath);
    return job;
}

// The chosen file's entry changes only when that file was written. After a failure the old entry
// stays, so the next save still compares the file with what it last held.
void SessionWriter::learn(const SessionWriteJob &job, const SessionWriteResult &result)
{
    if (!result.databaseWritten())
        return;
    m_known.insert(keyOf(job.databasePath), {result.databaseStamp, result.digest});
    if (!job.chosenPath.isEmpty() && !result.chosenError)
        m_known.insert(keyOf(job.chosenPath), {result.chosenStamp, result.digest});
}

// Empties the queue from the front: jobs that `asked` does not cover are written in their order,
// the others only hand over their completions. With a save to both files and then one to the
// database alone waiting, and the database alone asked for, the first is written and the second is
// covered.
SessionWriteResult SessionWriter::writeNow(const SessionWriteJob &asked)
{
    finishRunningNow();
    std::vector<Completion> covered;
    while (!m_waiting.empty()) {
        Pending pending = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (asked.covers(pending.job)) {
            for (Completion &done : pending.completions)
                covered.push_back(std::move(done));
        } else {
            const SessionWriteJob job = withKnown(std::move(pending.job));
            const SessionWriteResult result = writeSessionFiles(job);
            learn(job, result);
            post(std::move(pending.completions), result);
        }
    }
    const SessionWriteJob job = withKnown(asked);
    const SessionWriteResult result = writeSessionFiles(job);
    learn(job, result);
    // Completions of covered jobs are not told of a mirror error; the caller gets it in the
    // returned result.
    SessionWriteResult forCovered = result;
    forCovered.mirrorError.reset();
    post(std::move(covered), forCovered);
    checkIdleLater();
    return result;
}

// Completions are posted, not called, so none of them can add a job while the loop empties the
// queue.
void SessionWriter::flush()
{
    finishRunningNow();
    while (!m_waiting.empty()) {
        Pending pending = std::move(m_waiting.front());
        m_waiting.pop_front();
        const SessionWriteJob job = withKnown(std::move(pending.job));
        const SessionWriteResult result = writeSessionFiles(job);
        learn(job, result);
        post(std::move(pending.completions), result);
    }
    checkIdleLater();
}

void SessionWriter::whenIdle(std::function<void()> idle)
{
    m_idleWaiters.push_back(std::move(idle));
    checkIdleLater();
}

void SessionWriter::checkIdleLater()
{
    if (m_idleWaiters.empty())
        return;
    // The writer lives as long as its context: the call is dropped with both.
    QMetaObject::invokeMethod(m_context, [this] { runIdleWaiters(); }, Qt::QueuedConnection);
}

void SessionWriter::runIdleWaiters()
{
    // A write may have been asked for since this call was queued. The waiters then stay in the
    // list, and the end of that write calls checkIdleLater() again.
    if (m_idleWaiters.empty() || !isIdle())
        return;
    // Taken out before they run: a waiter that calls whenIdle() adds to the emptied list, not to
    // the one being walked.
    const std::vector<std::function<void()>> waiters = std::exchange(m_idleWaiters, {});
    for (const std::function<void()> &idle : waiters)
        idle();
}

// Does nothing while a job runs; finished() calls it again for the next one.
void SessionWriter::startNext()
{
    if (m_running || m_waiting.empty())
        return;
    m_running = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_running->job = withKnown(std::move(m_running->job));
    auto *watcher = new QFutureWatcher<SessionWriteResult>();
    // Connected before setFuture(), so that a write that ends at once is not missed. With the
    // watcher as context, the connection ends when it is deleted.
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [this, watcher] { finished(watcher); });
    m_watcher = watcher;
    m_future = QtConcurrent::run(writeSessionFiles, m_running->job);
    watcher->setFuture(m_future);
}

void SessionWriter::finished(QFutureWatcher<SessionWriteResult> *watcher)
{
    if (watcher != m_watcher)
        return;
    m_watcher = nullptr;
    // Not deleted directly, as this runs inside the watcher's own signal.
    watcher->deleteLater();
    const SessionWriteResult result = m_future.result();
    learn(m_running->job, result);
    std::vector<Completion> completions = std::move(m_running->completions);
    // Emptied before startNext(), which returns at once while a job is set.
    m_running.reset();
    startNext();
    // Before the completions, which may end the writer's owner. A write they
    // ask for is waited for too.
    if (isIdle())
        checkIdleLater();
    // A completion may destroy the writer, so from here on only local variables are used.
    for (Completion &done : completions)
        done(result);
}

// Blocks until the running write ends. Deleting the watcher drops its signal, so finished() does
// not handle the same write again. The completions are posted because the caller is still in the
// middle of writeNow() or flush().
void SessionWriter::finishRunningNow()
{
    if (!m_running)
        return;
    m_future.waitForFinished();
    delete m_watcher;
    m_watcher = nullptr;
    const SessionWriteResult result = m_future.result();
    learn(m_running->job, result);
    std::vector<Completion> completions = std::move(m_running->completions);
    m_running.reset();
    post(std::move(completions), result);
}

// The queued call owns the completions and a copy of the result, since the caller's variables are
// gone when it runs.
void SessionWriter::post(std::vector<Completion> completions, const SessionWriteResult &result)
{
    if (completions.empty())
        return;
    QMetaObject::invokeMethod(
        m_context,
        [completions = std::move(completions), result]() {
            for (const Completion &done : completions)
                done(result);
        },
        Qt::QueuedConnection);
}
