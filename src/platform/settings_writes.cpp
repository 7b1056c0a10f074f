#include "platform/settings_writes.h"

#include "platform/app_settings.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QThreadPool>

#include <memory>
#include <utility>

namespace SettingsWrites {

namespace {


struct Writes
{
    QMutex mutex;
    // Writes asked for that are not on disk yet.
    int outstanding = 0;
    // The settings file the writes on their way go to.
    QString file;
    // While writes are on their way, every entry of the settings as those
    // writes leave it (absent: not there), read whole from the file as the
    // first of them was asked for: a read never waits for the file.
    QHash<QString, QVariant> known;
    // The writes asked for during this turn of the event loop, in order, and
    // how many they are: they go out as one once the turn is over.
    std::vector<Change> queued;
    int queuedWrites = 0;
    bool startScheduled = false;
    bool flushedAtExit = false;
    QThreadPool pool;

    Writes()
    {
        // One thread: the writes reach the file in the order asked for.
        pool.setMaxThreadCount(1);
        pool.setExpiryTimeout(-1);
    }
    // The writes are flushed when the application ends (a post routine):
    // by the time statics go, QSettings may no longer be usable.
    ~Writes() { pool.waitForDone(); }

    // Hands the queued writes to the thread, as one write.
    void startQueued();
};

Writes &writes()
{
    static Writes instance;
    return instance;
}

void Writes::startQueued()
{
    QMutexLocker lock(&mutex);
    startScheduled = false;
    if (queued.empty())
        return;
    pool.start([file = file, changes = std::exchange(queued, {}), count = std::exchange(queuedWrites, 0)] {
        {
            QSettings s(file, QSettings::IniFormat);
            for (const Change &change : changes) {
                if (change.second)
                    s.setValue(change.first, *change.second);
                else
                    s.remove(change.first);
            }
        }
        Writes &done = writes();
        QMutexLocker doneLock(&done.mutex);
        done.outstanding -= count;
    });
}

// Called as the application ends, once for each application made.
void flushAtExit()
{
    {
        Writes &w = writes();
        QMutexLocker lock(&w.mutex);
        w.flushedAtExit = false;
    }
    waitForWrites();
}

} // namespace

void write(std::vector<Change> changes)
{
    Writes &w = writes();
    QMutexLocker lock(&w.mutex);
    if (w.outstanding == 0) {
        // Nothing holds the file: the entries as the writes to come find them.
        const std::unique_ptr<QSettings> current = AppSettings::open();
        w.file = current->fileName();
        w.known.clear();
        for (const QString &key : current->allKeys())
            w.known.insert(key, current->value(key));
    }
    for (Change &change : changes) {
        if (change.second)
            w.known.insert(change.first, *change.second);
        else
            w.known.remove(change.first);
        w.queued.push_back(std::move(change));
    }
    ++w.outstanding;
    ++w.queuedWrites;
    // Started once this turn is over: a write of the settings that the
    // interface thread makes itself in the same turn would otherwise wait
    // for this one to reach the disk.
    if (w.startScheduled)
        return;
    QCoreApplication *application = QCoreApplication::instance();
    if (!application) {
        lock.unlock();
        w.startQueued();
        return;
    }
    if (!w.flushedAtExit) {
        w.flushedAtExit = true;
        qAddPostRoutine(flushAtExit);
    }
    w.startScheduled = true;
    QMetaObject::invokeMethod(application, [] { writes().startQueued(); }, Qt::QueuedConnection);
}

QVariant value(const QString &key)
{
    Writes &w = writes();
    QMutexLocker lock(&w.mutex);
    if (w.outstanding == 0)
        return AppSettings::open()->value(key);
    return w.known.value(key);
}

void waitForWrites()
{
    Writes &w = writes();
    w.startQueued();
    w.pool.waitForDone();
}

void clearAll()
{
    waitForWrites();
    Writes &w = writes();
    QMutexLocker lock(&w.mutex);
    AppSettings::open()->clear();
}

} // namespace SettingsWrites
