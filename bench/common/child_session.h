#pragma once

// A benchmark's child run over a session: the session written as the user's
// own file of a fresh data folder, and this program started again in it,
// under a profiler when VELBRA_BENCH_WRAP names one.

#include "process_memory.h"

#include "model/app_database.h"
#include "store/app_data_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <malloc.h>

#include <memory>
#include <optional>

namespace ChildSession {

class Home
{
public:
    // The session written where the store looks for its file (this process's
    // data folder is pointed here): its size, or nothing when it cannot be.
    std::optional<qint64> write(const AppDatabase &db)
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(data()));
        return writeAt(AppDataStore::defaultDatabaseURL().toLocalFile(), db);
    }
    // The session written as a file of the user's own, outside the data
    // folder (which the child then remembers as the session's file).
    std::optional<qint64> writeOwn(const AppDatabase &db)
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(data()));
        return writeAt(m_home.path() + QStringLiteral("/Documents/Reçue.cdb"), db);
    }
    // Where the last write put the session.
    const QString &sessionPath() const { return m_sessionPath; }

    std::optional<qint64> writeAt(const QString &path, const AppDatabase &db)
    {
        m_sessionPath = path;
        QDir().mkpath(QFileInfo(path).absolutePath());
        const std::optional<QByteArray> bytes = AppDatabase::encode(db, SessionFileFormat::save);
        QFile file(path);
        if (!bytes || !file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size())
            return std::nullopt;
        return bytes->size();
    }

    // `self` started with `arguments`, its data, settings and cache here;
    // under VELBRA_BENCH_WRAP's program when `wrapped` and one is named.
    void start(QProcess &process, const QString &self, const QStringList &arguments, bool wrapped) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.path() + QStringLiteral("/cache"));
        // Qt wants it private to its owner, and says so on every start without it.
        const QString runtime = m_home.path() + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList wrap = QProcess::splitCommand(qEnvironmentVariable("VELBRA_BENCH_WRAP"));
        if (wrapped && !wrap.isEmpty()) {
            const QString program = wrap.takeFirst();
            process.start(program, wrap + QStringList{self} + arguments);
        } else {
            process.start(self, arguments);
        }
    }

private:
    QString data() const { return m_home.path() + QStringLiteral("/data"); }

    QTemporaryDir m_home;
    QString m_sessionPath;
};

// In the child: the resident memory a store adds once made over its data
// folder's session.
inline qint64 storeBytes()
{
    malloc_trim(0);
    const qint64 before = ProcessMemory::statusBytes("VmRSS");
    auto store = std::make_unique<AppDataStore>();
    QCoreApplication::processEvents();
    malloc_trim(0);
    return ProcessMemory::statusBytes("VmRSS") - before;
}

} // namespace ChildSession
