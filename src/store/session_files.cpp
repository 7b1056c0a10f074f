/*
 * Does the disk work on session files: writes that replace a file in one step, reads bounded by a
 * size limit, copies, comparisons and SHA-256 digests. Writes and copies meet in writeStaged(),
 * where a callback fills a staging file that is renamed only once its bytes are synced; pipe()
 * moves the bytes for copies and digests alike. failure() and reasonFor() word the errors in
 * French for the functions that return text. stillHolds() joins stamps and digests, so that an
 * unchanged file need not be read again. The one state kept between calls is a flag in
 * releaseFreedMemory().
 */
#include "store/session_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cstdio>
#include <functional>
#include <new>

#include <openssl/evp.h>

#include <sys/stat.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace SessionFiles {

namespace {

enum class Action { write, read, copy };

// Looks at the file system as it is after the failure, for a reason more telling than Qt's error
// code, which decides only when no check finds one. The order counts: a missing folder is not
// writable either, so it must be named before the permission test calls it a refused access.
QString reasonFor(const QString &path, QFileDevice::FileError error, Action action)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (action != Action::read && !folder.isDir())
        return QStringLiteral("le dossier « %1 » n’existe pas").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    if (action == Action::read && !info.exists())
        return QStringLiteral("le fichier n’existe pas");
    if (info.isDir())
        return QStringLiteral("un dossier porte ce nom");
    if (action == Action::read && !info.isFile())
        return QStringLiteral("ce n’est pas un fichier ordinaire");
    if (action == Action::read && !info.isReadable())
        return QStringLiteral("accès refusé");
    if (action != Action::read && (!folder.isWritable() || (info.exists() && !info.isWritable())))
        return QStringLiteral("accès refusé");
    switch (error) {
    case QFileDevice::ReadError:
        return QStringLiteral("la lecture a échoué");
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
        return QStringLiteral("l’écriture a échoué (disque plein ?)");
    case QFileDevice::RenameError:
    case QFileDevice::CopyError:
        return action == Action::copy ? QStringLiteral("la copie n’a pas pu être mise en place")
                                      : QStringLiteral("le fichier n’a pas pu être remplacé");
    case QFileDevice::PermissionsError:
        return QStringLiteral("accès refusé");
    default:
        return QStringLiteral("erreur du système de fichiers");
    }
}

QString failure(const QString &path, QFileDevice::FileError error, Action action)
{
    const char *what = action == Action::read ? "Impossible de lire « %1 » : %2."
        : action == Action::copy              ? "Impossible de copier vers « %1 » : %2."
                                              : "Impossible d’enregistrer « %1 » : %2.";
    // Both values go in through one arg() call, so a "%2" inside a path is not taken for a place
    // marker.
    return QString::fromUtf8(what).arg(QDir::toNativeSeparators(path), reasonFor(path, error, action));
}

QString tooLarge(const QString &path, qint64 size)
{
    return QStringLiteral("Impossible de lire « %1 » : le fichier est trop volumineux pour être une session (%2, "
                          "la limite est de %3). Il a été laissé tel quel.")
        .arg(QDir::toNativeSeparators(path), sizeText(size), sizeText(maxSessionFileSize));
}

QString outOfMemory(const QString &path)
{
    return QStringLiteral("Impossible de lire « %1 » : la mémoire ne suffit pas.").arg(QDir::toNativeSeparators(path));
}

// Reads `source` to its end a megabyte at a time, each piece given to
// `digest` and written to `target` when there are ones: NoError at the end,
// else the failure, `readFailed` telling whether reading failed.
QFileDevice::FileError pipe(QFile &source, QFile *target, Digest *digest, bool *readFailed = nullptr)
{
    QByteArray buffer(qint64(1) << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(buffer.data(), buffer.size());
        if (read < 0) {
            if (readFailed)
                *readFailed = true;
            return QFileDevice::ReadError;
        }
        if (read == 0)
            return QFileDevice::NoError;
        if (digest)
            digest->add(buffer.constData(), read);
        // A short write may leave no error set. It is reported as WriteError all the same, since
        // NoError would let a truncated file take the place of the whole one.
        if (target && target->write(buffer.constData(), read) != read)
            return target->error() == QFileDevice::NoError ? QFileDevice::WriteError : target->error();
    }
}

// Writes a file through a staging file beside it, flushed to the disk, that
// then takes its place in one rename. The staging file carries our marker so
// that the start-up sweep can tell it from any file a user named. A link is
// written through to its target; an existing file keeps its permissions, a new
// one is readable by its owner only.
std::optional<QString> writeStaged(const QString &path, Action action,
                                   const std::function<QFileDevice::FileError(QFile &)> &fill,
                                   const std::function<std::optional<QString>()> &beforeRename = {})
{
    const QFileInfo target(path);
    // For a link, the rename goes to its target and the link survives; renaming onto `path` would
    // replace the link by a plain file. The staging file is made in the target's own folder
    // because a rename works only within one file system.
    QString finalPath = target.absoluteFilePath();
    if (target.isSymLink() && !target.symLinkTarget().isEmpty())
        finalPath = target.symLinkTarget();
    const QFileInfo finalInfo(finalPath);
    // Replacing a file by rename asks for rights on its folder only, so without this test a
    // read-only file would be overwritten.
    if (finalInfo.exists() && !finalInfo.isDir() && !finalInfo.isWritable())
        return failure(path, QFileDevice::PermissionsError, action);
    QTemporaryFile staged(finalInfo.absolutePath() + QLatin1Char('/') + stagingPrefix(finalInfo.fileName())
                          + QStringLiteral("XXXXXX"));
    // With automatic removal off, each error return below deletes the staging file itself; a new
    // one must do so too.
    staged.setAutoRemove(false);
    if (!staged.open())
        return failure(path, staged.error(), action);
    const QString stagedPath = staged.fileName();
    auto discard = [&](QFileDevice::FileError error) {
        staged.close();
        QFile::remove(stagedPath);
        return failure(path, error, action);
    };
    if (const QFileDevice::FileError error = fill(staged); error != QFileDevice::NoError)
        return discard(error);
    // Set before the rename, so the file never appears under its final name with narrower
    // permissions than it had.
    if (finalInfo.isFile())
        staged.setPermissions(finalInfo.permissions());
    // flush() only hands Qt's buffer to the kernel; fsync() waits for the disk. Without it a power
    // cut after the rename could leave the final name on an empty or partial file.
    if (!staged.flush() || ::fsync(staged.handle()) != 0)
        return discard(QFileDevice::WriteError);
    staged.close();
    // The new bytes are on the disk and the old file is still in place, so this is the last point
    // where the save can be called off. The callback's own text is returned unchanged.
    if (beforeRename) {
        if (std::optional<QString> error = beforeRename()) {
            QFile::remove(stagedPath);
            return error;
        }
    }
    // The C function replaces an existing file in one step, where QFile::rename() refuses when the
    // target exists.
    if (std::rename(QFile::encodeName(stagedPath).constData(), QFile::encodeName(finalPath).constData()) != 0) {
        QFile::remove(stagedPath);
        return failure(path, QFileDevice::RenameError, action);
    }
    return std::nullopt;
}

} // namespace

QString sizeText(qint64 bytes)
{
    const QLocale french(QLocale::French);
    constexpr qint64 kilo = qint64(1) << 10;
    constexpr qint64 mega = qint64(1) << 20;
    constexpr qint64 giga = qint64(1) << 30;
    // Worked values: 1536 bytes give "1,5 ko" and 2048 give "2 ko". 10200 bytes are 9.96 units,
    // still below ten, so they are rounded to "10,0" and then cut to "10 ko".
    const auto inUnit = [&](qint64 unit, const char *name) {
        const double value = double(bytes) / double(unit);
        // One decimal below ten ("1,5 Mo"), none above ("300 Mo") nor for a whole number ("1 Go").
        QString text = french.toString(value, 'f', value < 10 ? 1 : 0);
        if (text.endsWith(QStringLiteral(",0")))
            text.chop(2);
        return text + QLatin1Char(' ') + QLatin1String(name);
    };
    if (bytes >= giga)
        return inUnit(giga, "Go");
    if (bytes >= mega)
        return inUnit(mega, "Mo");
    if (bytes >= kilo)
        return inUnit(kilo, "ko");
    return QStringLiteral("%1 octets").arg(bytes);
}

// "a.cdb" gives ".a.cdb.velbra-save-", to which writeStaged() adds six characters that
// QTemporaryFile fills in. The removal of leftovers goes by this form, so the two must change
// together.
QString stagingPrefix(const QString &fileName)
{
    return QLatin1Char('.') + fileName + QStringLiteral(".velbra-save-");
}

std::optional<QString> writeAtomically(const QString &path, const QByteArray &bytes)
{
    return writeAtomically(path, bytes, {});
}

std::optional<QString> writeAtomically(const QString &path, const QByteArray &bytes,
                                       const std::function<std::optional<QString>()> &beforeRename)
{
    return writeAtomically(
        path,
        [&](QFile &file) {
            if (file.write(bytes) == bytes.size())
                return QFileDevice::NoError;
            return file.error() == QFileDevice::NoError ? QFileDevice::WriteError : file.error();
        },
        beforeRename);
}

std::optional<QString> writeAtomically(const QString &path, const std::function<QFileDevice::FileError(QFile &)> &fill,
                                       const std::function<std::optional<QString>()> &beforeRename)
{
    // Writing into a FIFO or a device would wait for a reader, or never land.
    const QFileInfo target(path);
    // A folder is let through: the write then fails further on, and reasonFor() says that a folder
    // has that name.
    if (target.exists() && !target.isFile() && !target.isDir())
        return QStringLiteral("Impossible d’enregistrer « %1 » : ce n’est pas un fichier ordinaire.")
            .arg(QDir::toNativeSeparators(path));
    return writeStaged(path, Action::write, fill, beforeRename);
}

std::optional<QByteArray> read(const QString &path, QString *error)
{
    auto failed = [&](const QString &text) -> std::optional<QByteArray> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    // Opening a FIFO or a device would wait for a writer or read forever.
    const QFileInfo info(path);
    // A missing file and a folder stop here as well; reasonFor() tells the cases apart.
    if (!info.isFile())
        return failed(failure(path, QFileDevice::OpenError, Action::read));
    if (info.size() > maxSessionFileSize)
        return failed(tooLarge(path, info.size()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(failure(path, file.error(), Action::read));
    // Asked again of the opened file, which may have grown or been replaced since the first look.
    if (file.size() > maxSessionFileSize)
        return failed(tooLarge(path, file.size()));
    // The buffer can be as large as the size limit, so a failed allocation becomes an ordinary
    // failure text instead of an exception in the caller.
    try {
        // A buffer of the file's size: readAll would grow one to twice that.
        QByteArray bytes;
        bytes.resize(file.size());
        qint64 got = 0;
        while (got < bytes.size()) {
            const qint64 read = file.read(bytes.data() + got, bytes.size() - got);
            if (read < 0)
                return failed(failure(path, file.error(), Action::read));
            // The file became shorter after its size was taken: what was read is kept, and
            // truncate() drops the rest of the buffer.
            if (read == 0)
                break;
            got += read;
        }
        bytes.truncate(got);
        // A file that grew meanwhile: the rest as it comes.
        if (!file.atEnd() && bytes.size() <= maxSessionFileSize)
            bytes.append(file.readAll());
        if (file.error() != QFileDevice::NoError)
            return failed(failure(path, file.error(), Action::read));
        // The bytes added by readAll() may have passed the limit that both earlier checks found
        // respected.
        if (bytes.size() > maxSessionFileSize)
            return failed(tooLarge(path, bytes.size()));
        return bytes;
    } catch (const std::bad_alloc &) {
        return failed(outOfMemory(path));
    }
}

std::optional<QString> copy(const QString &from, const QString &to)
{
    if (!QFileInfo(from).isFile())
        return failure(from, QFileDevice::OpenError, Action::read);
    // exists() is false for a link that leads nowhere, and writeStaged() would write through it to
    // its target, so links are refused by themselves.
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return QStringLiteral("Impossible de copier vers « %1 » : un fichier porte déjà ce nom.")
            .arg(QDir::toNativeSeparators(to));
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return failure(from, source.error(), Action::read);
    bool readFailed = false;
    const std::optional<QString> error =
        writeStaged(to, Action::copy, [&](QFile &target) { return pipe(source, &target, nullptr, &readFailed); });
    // writeStaged() words its failure about `to`. When the source was what failed, this text about
    // `from` takes its place.
    if (readFailed)
        return failure(from, QFileDevice::ReadError, Action::read);
    if (error)
        return error;
    // Comes after the rename and its result is not looked at: the copy stands even when the
    // permissions cannot be set.
    QFile::setPermissions(to, source.permissions());
    return std::nullopt;
}

// Up to the size limit `from` stays and a copy is made; above it the file itself is moved, so
// callers must not count on `from` still being there after a success.
std::optional<QString> keepAside(const QString &from, const QString &to)
{
    if (!isTooLarge(from))
        return copy(from, to);
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return QStringLiteral("Impossible de déplacer vers « %1 » : un fichier porte déjà ce nom.")
            .arg(QDir::toNativeSeparators(to));
    // When a plain rename is not possible, as between two file systems, Qt copies the file and
    // then deletes the original.
    QFile file(from);
    if (!file.rename(to))
        return QStringLiteral("Impossible de déplacer « %1 » vers « %2 » : %3.")
            .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to),
                 reasonFor(to, QFileDevice::UnspecifiedError, Action::copy));
    return std::nullopt;
}

// False for a missing file or a folder, which keepAside() therefore hands to copy() to be refused
// there.
bool isTooLarge(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > maxSessionFileSize;
}

// Compares text and follows no link: "/a/./b" and "/a/b" are the same, a link and its target are
// not. Neither path needs to exist.
bool samePath(const QString &a, const QString &b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

namespace {

// A regular file that is no link, opened for reading; nothing otherwise.
bool openPlainFile(QFile &file)
{
    const QFileInfo info(file.fileName());
    return !info.isSymLink() && info.isFile() && file.open(QIODevice::ReadOnly);
}

constexpr qint64 comparedChunk = qint64(1) << 16;

} // namespace

bool holdsBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!openPlainFile(file) || file.size() != bytes.size())
        return false;
    QByteArray chunk(comparedChunk, Qt::Uninitialized);
    for (qint64 at = 0; at < bytes.size();) {
        // The last piece is cut to what remains: for 70000 bytes, 65536 and then at most 4464. A
        // read that returns nothing before the end means that the file was shortened, and counts
        // as a difference.
        const qint64 read = file.read(chunk.data(), std::min(comparedChunk, bytes.size() - at));
        if (read <= 0 || std::memcmp(chunk.constData(), bytes.constData() + at, size_t(read)) != 0)
            return false;
        at += read;
    }
    // A file that grew since it was opened is another file.
    return file.atEnd() || file.read(1).isEmpty();
}

bool sameContents(const QString &a, const QString &b)
{
    QFile first(a);
    QFile second(b);
    if (!openPlainFile(first) || !openPlainFile(second) || first.size() != second.size())
        return false;
    QByteArray one(comparedChunk, Qt::Uninitialized);
    QByteArray other(comparedChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 read = first.read(one.data(), comparedChunk);
        if (read < 0)
            return false;
        // One read may return fewer bytes than asked for, so the second file is read until it has
        // as many as the first gave; otherwise the two would be compared at different offsets.
        qint64 got = 0;
        while (got < read) {
            const qint64 more = second.read(other.data() + got, read - got);
            if (more <= 0)
                return false;
            got += more;
        }
        if (std::memcmp(one.constData(), other.constData(), size_t(read)) != 0)
            return false;
        // The first file is at its end; one more byte from the second means that it is longer.
        if (read == 0)
            return second.read(1).isEmpty();
    }
}

// stat() follows links, so a link gets its target's stamp. Nothing is returned for a folder or a
// missing file.
std::optional<Stamp> stamp(const QString &path)
{
    struct stat status;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    Stamp result;
    result.device = quint64(status.st_dev);
    result.inode = quint64(status.st_ino);
    result.size = qint64(status.st_size);
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    result.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + qint64(status.st_mtim.tv_nsec);
    // Programs can set the modification time back but not this one, so a rewrite that restores the
    // old date still shows here.
    result.changedNs = qint64(status.st_ctim.tv_sec) * 1000000000 + qint64(status.st_ctim.tv_nsec);
    return result;
}

Digest::Digest()
    : m_context(EVP_MD_CTX_new())
{
    if (!m_context || EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr) != 1) {
        // The destructor does not run for an object whose constructor throws, so the context is
        // freed here; OpenSSL accepts null.
        EVP_MD_CTX_free(m_context);
        throw std::bad_alloc();
    }
}

Digest::~Digest()
{
    EVP_MD_CTX_free(m_context);
}

void Digest::add(const char *data, qint64 size)
{
    if (EVP_DigestUpdate(m_context, data, size_t(size)) != 1)
        throw std::bad_alloc();
}

// Ends the computation, so it may be called once, with no add() after it. The 32 bytes of SHA-256
// come out as 64 lower-case hexadecimal characters.
QByteArray Digest::hex()
{
    unsigned char result[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(m_context, result, &length) != 1)
        throw std::bad_alloc();
    return QByteArray(reinterpret_cast<const char *>(result), int(length)).toHex();
}

QByteArray digest(const QByteArray &bytes)
{
    Digest sha;
    sha.add(bytes.constData(), bytes.size());
    return sha.hex();
}

std::optional<QByteArray> fileDigest(const QString &path)
{
    QFile file(path);
    // isFile() comes before the opening, which could wait without end on a FIFO.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Digest sha;
    if (pipe(file, nullptr, &sha) != QFileDevice::NoError)
        return std::nullopt;
    return sha.hex();
}

// `error` must not be null: it is set on every outcome, NoError included. The digest is taken from
// the bytes as they pass, so the copy need not be read again. After a failure `to` may hold part
// of the data, which the caller has to discard.
std::optional<QByteArray> copyInto(const QString &from, QFile &to, QFileDevice::FileError *error)
{
    QFile file(from);
    if (!QFileInfo(from).isFile() || !file.open(QIODevice::ReadOnly)) {
        *error = QFileDevice::OpenError;
        return std::nullopt;
    }
    Digest sha;
    *error = pipe(file, &to, &sha);
    if (*error != QFileDevice::NoError)
        return std::nullopt;
    return sha.hex();
}

// An equal stamp is accepted without reading the file. Otherwise the digest decides, so a file
// that was touched or restored with the same bytes still counts as unchanged. With neither of them
// known the answer is false.
bool stillHolds(const QString &path, const Known &known)
{
    const std::optional<Stamp> now = stamp(path);
    if (!now)
        return false;
    if (known.stamp && *now == *known.stamp)
        return true;
    return !known.digest.isEmpty() && fileDigest(path) == std::optional<QByteArray>(known.digest);
}

bool worthGivingBack(qint64 freedBytes, bool soonAfterRead)
{
    // Much at any time. A few megabytes only once a session is read and first
    // saved: giving back what an edit frees makes the next edit fault it in
    // again, page by page, on the interface thread; but what the read or the
    // first save of a large session leaves free in its worker's arena would
    // otherwise stay held for good.
    constexpr qint64 much = qint64(32) << 20;
    constexpr qint64 some = qint64(1) << 20;
    // Both bounds are exclusive: 5 MiB count only soon after a read, 40 MiB at any time, and
    // exactly 32 MiB still need the read.
    return freedBytes > much || (soonAfterRead && freedBytes > some);
}

void releaseFreedMemory(FreedBy freedBy)
{
#if defined(__GLIBC__)
    // Armed by a read, for the read itself and the write that follows it.
    static std::atomic<bool> firstWriteToCome{false};
    // A read arms the flag and counts as soon after itself; the next call of another kind takes
    // the flag down. Read, write, write thus give true, true, false. exchange() reads and clears
    // in one step, so of two writes ending together only one gets the lower bound.
    const bool soonAfterRead =
        freedBy == FreedBy::read ? (firstWriteToCome.store(true), true) : firstWriteToCome.exchange(false);
    // fordblks is what the program has freed but malloc still holds; malloc_trim(0) gives the free
    // pages among it back to the system.
    if (worthGivingBack(qint64(mallinfo2().fordblks), soonAfterRead))
        malloc_trim(0);
#else
    Q_UNUSED(freedBy);
#endif
}

} // namespace SessionFiles
