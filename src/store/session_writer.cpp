#include "store/session_writer.h"

#include "store/data_folder.h"
#include "store/session_files.h"
#include "store/store_log.h"

#include "model/app_database.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent>

#include <algorithm>
#include <new>

bool SessionWriteJob::covers(const SessionWriteJob &older) const
{
    return SessionFiles::samePath(databasePath, older.databasePath)
        && (older.chosenPath.isEmpty() || (!chosenPath.isEmpty() && SessionFiles::samePath(chosenPath, older.chosenPath)))
        && (older.mirrorFolder.isEmpty()
            || (!mirrorFolder.isEmpty() && SessionFiles::samePath(mirrorFolder, older.mirrorFolder)));
}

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

qint64 embeddedMediaFileSize(const QMap<QString, QByteArray> &media)
{
    qint64 size = 0;
    // "key":"…", with its comma.
    for (auto it = media.cbegin(); it != media.cend(); ++it)
        size += SessionFiles::base64Size(it.value().size()) + it.key().toUtf8().size() + 6;
    return size;
}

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

SessionWriteResult writeFiles(const SessionWriteJob &job)
{
    SessionWriteResult result;
    QByteArray encoded;
    if (job.bytes.isEmpty() && job.snapshot) {
        SessionFileError error;
        std::optional<QByteArray> bytes = AppDatabase::encode(*job.snapshot, SessionFileFormat::save, &error);
        if (!bytes) {
            result.databaseError = error.description();
            return result;
        }
        encoded = std::move(*bytes);
    }
    const QByteArray &bytes = encoded.isEmpty() ? job.bytes : encoded;
    result.fileSize = bytes.size();
    // The reader would refuse it: the file on disk stays as it is.
    if (bytes.size() > job.sizeLimit) {
        result.databaseError = tooLargeToSaveText(bytes.size(), job.sizeLimit,
                                                  job.snapshot && job.snapshot->embeddedMedia
                                                      ? *job.snapshot->embeddedMedia
                                                      : QMap<QString, QByteArray>());
        return result;
    }
    result.databaseError = SessionFiles::writeAtomically(job.databasePath, bytes);
    if (result.databaseError)
        return result;
    if (!job.chosenPath.isEmpty()) {
        result.chosenError = SessionFiles::writeAtomically(job.chosenPath, bytes);
        if (result.chosenError)
            StoreLog::chosenFileWriteFailed(*result.chosenError);
    }
    if (!job.mirrorFolder.isEmpty()) {
        result.mirrorError = DataFolder::ensureDirectory(job.mirrorFolder);
        if (!result.mirrorError)
            result.mirrorError =
                SessionFiles::writeAtomically(job.mirrorFolder + QStringLiteral("/database_backup.cdb"), bytes);
    }
    return result;
}

} // namespace

SessionWriteResult writeSessionFiles(const SessionWriteJob &job)
{
    // An exception must not leave a worker thread: it would end the program.
    try {
        SessionWriteResult result = writeFiles(job);
        // The encoded session (twice the file, as the writer grows it) is freed.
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

SessionWriter::~SessionWriter()
{
    m_idleWaiters.clear();
    flush();
}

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

SessionWriteResult SessionWriter::writeNow(const SessionWriteJob &job)
{
    finishRunningNow();
    std::vector<Completion> covered;
    while (!m_waiting.empty()) {
        Pending pending = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (job.covers(pending.job)) {
            for (Completion &done : pending.completions)
                covered.push_back(std::move(done));
        } else {
            post(std::move(pending.completions), writeSessionFiles(pending.job));
        }
    }
    const SessionWriteResult result = writeSessionFiles(job);
    SessionWriteResult forCovered = result;
    forCovered.mirrorError.reset();
    post(std::move(covered), forCovered);
    checkIdleLater();
    return result;
}

void SessionWriter::flush()
{
    finishRunningNow();
    while (!m_waiting.empty()) {
        Pending pending = std::move(m_waiting.front());
        m_waiting.pop_front();
        post(std::move(pending.completions), writeSessionFiles(pending.job));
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
    if (m_idleWaiters.empty() || !isIdle())
        return;
    const std::vector<std::function<void()>> waiters = std::exchange(m_idleWaiters, {});
    for (const std::function<void()> &idle : waiters)
        idle();
}

void SessionWriter::startNext()
{
    if (m_running || m_waiting.empty())
        return;
    m_running = std::move(m_waiting.front());
    m_waiting.pop_front();
    auto *watcher = new QFutureWatcher<SessionWriteResult>();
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
    watcher->deleteLater();
    const SessionWriteResult result = m_future.result();
    std::vector<Completion> completions = std::move(m_running->completions);
    m_running.reset();
    startNext();
    // Before the completions, which may end the writer's owner. A write they
    // ask for is waited for too.
    if (isIdle())
        checkIdleLater();
    for (Completion &done : completions)
        done(result);
}

void SessionWriter::finishRunningNow()
{
    if (!m_running)
        return;
    m_future.waitForFinished();
    delete m_watcher;
    m_watcher = nullptr;
    const SessionWriteResult result = m_future.result();
    std::vector<Completion> completions = std::move(m_running->completions);
    m_running.reset();
    post(std::move(completions), result);
}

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
