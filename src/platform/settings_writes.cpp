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
    // Every entry read or written so far, as those writes leave it (invalid:
    // absent). Read from the file again whenever no write is on its way.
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
        // Nothing holds the file: the entries known are read again, as
        // they are when the writes to come begin.
        const std::unique_ptr<QSettings> current = AppSettings::open();
        w.file = current->fileName();
        for (auto it = w.known.begin(); it != w.known.end(); ++it)
            it.value() = current->value(it.key());
    }
    for (Change &change : changes) {
        w.known.insert(change.first, change.second.value_or(QVariant()));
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
    if (w.outstanding == 0) {
        const std::unique_ptr<QSettings> current = AppSettings::open();
        w.file = current->fileName();
        const QVariant stored = current->value(key);
        w.known.insert(key, stored);
        return stored;
    }
    if (const auto known = w.known.constFind(key); known != w.known.cend())
        return known.value();
    // Never read yet: from the file the writes go to, once they let go of it.
    const QVariant stored = QSettings(w.file, QSettings::IniFormat).value(key);
    w.known.insert(key, stored);
    return stored;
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
    w.known.clear();
}

} // namespace SettingsWrites
