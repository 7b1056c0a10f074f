#pragma once

// The disk work of putting a session's media in place as its file is read:
// what a stopped write left in its folder removed, the media its file
// carries written into it, where missing or holding other bytes; for a file
// holding no identifier, the folders that earlier reads of it left removed
// and the older media folder copied in.
// Self-contained, so that it runs off the interface thread: it touches only
// the folder of the session being read (and, for those removals, folders no
// session holds), never the store.

#include "store/session_identity.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QUuid>

namespace MediaRestore {

struct Job
{
    // The media folder of the session read, and what its file carries.
    QString folder;
    QMap<QString, QByteArray> media;
    // The file holds no identifier: `session` is the one a read gives it, and
    // `left` the session the store held until now.
    bool unmarked = false;
    QUuid session;
    QUuid left;
};

struct Result
{
    // The carried media that lie inside the folder, by relative path.
    QMap<QString, QByteArray> cached;
    // Each restored file's name and path, for records that name a missing file.
    QHash<QString, QString> byName;
    // The files, by relative path, that hold what the read put in place (the
    // carried copies, the older folder's): the only ones of the folder that
    // the session had, and that may go when no record names them.
    QSet<QString> copies;
};

// Any thread.
Result run(const Job &job);

} // namespace MediaRestore

// A session read and made ready to be applied: who it is and its media in place.
struct PreparedSession
{
    bool unmarked = false;
    SessionIdentity::Identity identity;
    MediaRestore::Result media;
};
