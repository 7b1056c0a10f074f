#pragma once

// Which of the user's session files on this machine holds which session
// identifier, as far as this machine wrote them (the user's settings, never a
// session file). Two files are two sessions to the user, and what this
// machine keeps by the identifier (the media folder, the calendar file and
// events, the consents) must never mix them: a file read with an identifier
// that another existing file of the user still holds is a second file of
// that session, a copy ("Enregistrer sous…", a copy made in the file
// manager), and goes by an identifier of its own. A file that moved keeps
// its identifier. The data folder's "database.cdb" and the backups are no
// file of the user's: they never hold an identifier here.

#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

namespace SessionIdentity {

struct Identity
{
    QUuid id;
    // The identifier the file holds when `id` is another one: the file is a
    // copy of that session, its first save writes `id` into it.
    std::optional<QUuid> copyOf;
};

// The identifier of the session read from `path` (empty: the data folder's
// file) that holds `stored`: `stored`, unless another file of the user that
// still exists holds it; then the one an earlier read of this same file
// gave it while it still held `stored`, else a new one. Remembers the answer.
Identity identityFor(const QUuid &stored, const QString &path);
// The identifier of the session read from `path` (empty: the data folder's
// file) that holds none, a file of an older version: the one an earlier read
// of it gave while no save had written one there, else a new one. Remembers
// the answer, so that every start before the first save is the same session
// with the same media folder.
QUuid identityForUnmarked(const QString &path);
// A save wrote `id` into `path`: no other identifier is held there any more.
void recordSaved(const QUuid &id, const QString &path);
// The identifiers that files of this machine hold or were given, whose
// folders are theirs.
QSet<QUuid> knownIdentifiers();

} // namespace SessionIdentity
