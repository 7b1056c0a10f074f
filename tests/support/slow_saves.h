#pragma once

// What tests of a pending or a failed save set up: a session heavy enough
// that a click made during its save finds the save running, a session file
// whose place a folder took, so that every save fails, a disk with no room
// left and a folder the session may not write in.

#include "model/tag_client_records.h"
#include "store/app_data_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace SlowSaves {

// Some twenty megabytes of clients added to the session.
inline void addHeavyClients(AppDataStore *store)
{
    QList<ClientItem> clients = store->clients();
    const QString notes(500 * 1024, QLatin1Char('n'));
    for (int i = 0; i < 40; ++i) {
        ClientItem heavy;
        heavy.id = QUuid::createUuid();
        heavy.lastName = QStringLiteral("Client %1").arg(i);
        heavy.notes = notes;
        clients << heavy;
    }
    store->setClients(clients);
}

// A folder takes the session file's place: every later save fails.
[[nodiscard]] inline bool blockSaves(const QString &databasePath)
{
    QFile::remove(databasePath);
    return QDir().mkpath(databasePath + QStringLiteral("/blocked"));
}

// No room left on the disk while it lives: a file the process writes stops
// at `bytes`, and the write that goes past fails as on a full disk.
class DiskFull
{
public:
    explicit DiskFull(rlim_t bytes = 1024)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_limit);
        rlimit full = m_limit;
        full.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~DiskFull() { end(); }
    DiskFull(const DiskFull &) = delete;
    DiskFull &operator=(const DiskFull &) = delete;
    void end()
    {
        if (m_ended)
            return;
        m_ended = true;
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_limit{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_ended = false;
};

// No right to write in `folder` while it lives: its permissions go to reading
// only; for a user whose rights pass over them (root), the process acts
// meanwhile as an ordinary user, who may go through the folders from `top`
// down to it but write in none of them.
class NoWriteRight
{
public:
    NoWriteRight(const QString &folder, const QString &top)
        : m_folder(folder)
    {
        m_permissions.insert(folder, QFileInfo(folder).permissions());
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser
            | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QFile::setPermissions(folder, readOnly);
        if (!QFileInfo(folder).isWritable())
            return;
        // Rights that pass over permissions: an ordinary user's for the time.
        for (QString up = QFileInfo(folder).absolutePath(); up.startsWith(top); up = QFileInfo(up).absolutePath()) {
            m_permissions.insert(up, QFileInfo(up).permissions());
            // Its groups stay the test's: the group's rights count for it.
            QFile::setPermissions(up, QFileInfo(up).permissions() | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::ExeOther);
            if (up == top)
                break;
        }
        // The real user too, which is what a check of the rights asks about;
        // the saved one stays, to come back.
        m_actedAs = setresuid(65534, 65534, 0) == 0;
    }
    ~NoWriteRight() { end(); }
    NoWriteRight(const NoWriteRight &) = delete;
    NoWriteRight &operator=(const NoWriteRight &) = delete;
    // Whether the session now cannot write in the folder.
    bool holds() const { return !m_ended && !QFileInfo(m_folder).isWritable(); }
    void end()
    {
        if (m_ended)
            return;
        m_ended = true;
        if (m_actedAs && setresuid(0, 0, 0) != 0)
            qFatal("NoWriteRight: the test's own rights did not come back");
        for (auto it = m_permissions.cbegin(); it != m_permissions.cend(); ++it)
            QFile::setPermissions(it.key(), it.value());
    }

private:
    QString m_folder;
    QHash<QString, QFile::Permissions> m_permissions;
    bool m_actedAs = false;
    bool m_ended = false;
};

} // namespace SlowSaves
