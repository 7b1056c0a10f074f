#pragma once

// What tests of a pending or a failed save set up: a session heavy enough
// that a click made during its save finds the save running, and a session
// file whose place a folder took, so that every save fails.

#include "model/tag_client_records.h"
#include "store/app_data_store.h"

#include <QDir>
#include <QFile>
#include <QUuid>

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

} // namespace SlowSaves
