#pragma once

// Reading and writing whole session files, with French texts for failures.
// Safe to call from any thread.

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <functional>
#include <optional>

struct evp_md_ctx_st;

namespace SessionFiles {

// The largest session file that is read: far above any real session with its
// media, far below what would exhaust the memory of the computer.
constexpr qint64 maxSessionFileSize = qint64(1) << 30; // 1 Gio

// What `bytes` of media weigh in a session file, where they are carried as Base64.
constexpr qint64 base64Size(qint64 bytes)
{
    return 4 * ((bytes + 2) / 3);
}

// A size in French units: "1,2 Go", "300 Mo", "12 ko", "512 octets".
QString sizeText(qint64 bytes);

// Writes through a staging file beside the target that then takes its place,
// so that no reader ever finds half a file. Returns the failure's text.
std::optional<QString> writeAtomically(const QString &path, const QByteArray &bytes);
// The same; `beforeRename` runs once the staging file is on disk, before it
// takes the file's place, which it does only when that returns no failure.
std::optional<QString> writeAtomically(const QString &path, const QByteArray &bytes,
                                       const std::function<std::optional<QString>()> &beforeRename);

// The same, the staging file filled by `fill` (given it open and empty; an
// error it returns ends the write, the staging file removed).
std::optional<QString> writeAtomically(const QString &path, const std::function<QFileDevice::FileError(QFile &)> &fill,
                                       const std::function<std::optional<QString>()> &beforeRename);

// What the name of a staging file for `fileName` begins with; six letters or
// digits follow. Only files named so are ever swept as a save's leftovers.
QString stagingPrefix(const QString &fileName);

// The whole file, or nothing with the failure's text in `error`. Only a
// regular file of at most `maxSessionFileSize` bytes is read.
std::optional<QByteArray> read(const QString &path, QString *error);

// Copies a regular file to a path where nothing exists yet. Returns the
// failure's text, which names the source when it could not be read.
std::optional<QString> copy(const QString &from, const QString &to);

// Keeps a session file under another name where nothing exists yet, before
// it is replaced: a copy, or the file itself moved there when it is too large
// to be worth copying (no session is read from it anyway). Returns the
// failure's text.
std::optional<QString> keepAside(const QString &from, const QString &to);

// Whether a regular file lies at `path` that is too large to be read.
bool isTooLarge(const QString &path);

// The same file for the store: absolute paths with "." and ".." resolved.
bool samePath(const QString &a, const QString &b);

// Whether a regular file (not a link) lies at `path` holding exactly `bytes`:
// the sizes first, then the contents a piece at a time, so that a large file
// of another size is never read and one of the same size never held whole.
bool holdsBytes(const QString &path, const QByteArray &bytes);
// Whether two regular files (not links) hold the same bytes, compared so.
bool sameContents(const QString &a, const QString &b);

// Which file lies at a path, and as what: the file replaced (a rename over
// it), rewritten or touched since gives another stamp. Links are followed.
// The time of the last change of its status is in it: no program can set it
// back, as a copy that keeps its times (`cp -p`) sets the modification time.
struct Stamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const Stamp &) const = default;
};
std::optional<Stamp> stamp(const QString &path);

// SHA-256 by the system's library, of bytes given a piece at a time: a large
// session is read and written several times a minute, and Qt's own digest
// takes ten times as long.
class Digest
{
public:
    Digest();
    ~Digest();
    Digest(const Digest &) = delete;
    Digest &operator=(const Digest &) = delete;
    void add(const char *data, qint64 size);
    // Lowercase hexadecimal; once, at the end.
    QByteArray hex();

private:
    ::evp_md_ctx_st *m_context;
};

// Lowercase hexadecimal SHA-256 of the bytes.
QByteArray digest(const QByteArray &bytes);
// Copies the regular file at `from` to the end of `to`, a piece at a time:
// the digest of what it copied, or nothing with the failure in `error`.
std::optional<QByteArray> copyInto(const QString &from, QFile &to, QFileDevice::FileError *error);
// The same of a regular file's bytes, read a piece at a time; nothing when
// no regular file lies there or it cannot be read.
std::optional<QByteArray> fileDigest(const QString &path);

// What the store last read from or wrote to a file: its stamp then (none when
// only its bytes are known) and the digest of those bytes.
struct Known
{
    std::optional<Stamp> stamp;
    QByteArray digest;
    bool operator==(const Known &) const = default;
};
// Whether a regular file at `path` still holds the bytes known: the same
// stamp, or else (the file copied back, touched) the same digest.
bool stillHolds(const QString &path, const Known &known);

// Gives back to the system the memory of the large buffers a read or a
// write of a session has freed (the allocator would keep it for the
// process), when there is much of it.
// After a read, and after the first write that follows it, from a megabyte
// on; after any other write, from 32 Mo on.
enum class FreedBy { read, write };
void releaseFreedMemory(FreedBy freedBy);
// Whether `freedBytes` free in the allocator are worth giving back: much at
// any time, a megabyte when `soonAfterRead`.
bool worthGivingBack(qint64 freedBytes, bool soonAfterRead);

} // namespace SessionFiles
