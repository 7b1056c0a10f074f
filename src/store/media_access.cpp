/*
 * Turns a path or address taken from a session into a yes or no, and carries out the openings that
 * were allowed. storedFile() resolves a file URL to its canonical path and puts that path through
 * a chain of checks; openFile() then opens the path held in the Decision, not the one the session
 * named. openLink() has no such step and goes by the address's scheme. Both end in the same
 * open(), which hands the URL to the desktop unless setOpener() has put a function in its place.
 * That function is the one piece of shared state, and a mutex guards it.
 */
#include "store/media_access.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QMutex>

namespace MediaAccess {

namespace {

QMutex openerMutex;
Opener replacedOpener;

// `path` must already be canonical: only the folder is resolved here, and the two are then
// compared as text.
bool within(const QString &folder, const QString &path)
{
    if (folder.isEmpty())
        return false;
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    // The added slash keeps out a neighbour with a longer name: for the folder /a/Media,
    // /a/Media2/x.pdf does not match, nor does the folder itself. A folder that does not exist
    // resolves to an empty string, and "/" alone would then match every absolute path, hence the
    // first test.
    return !canonicalFolder.isEmpty() && path.startsWith(canonicalFolder + QLatin1Char('/'));
}

// Programs, scripts and launchers: opening one would run it.
bool isProgram(const QFileInfo &info)
{
    // One execute bit is enough, whoever it is for, so a picture with mode 755 is refused too.
    if (info.permissions() & (QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther))
        return true;
    if (info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        return true;
    static const QStringList programTypes{
        QStringLiteral("application/x-desktop"),         QStringLiteral("application/x-executable"),
        QStringLiteral("application/x-sharedlib"),       QStringLiteral("application/x-shellscript"),
        QStringLiteral("application/x-ms-dos-executable"), QStringLiteral("application/x-msdownload"),
        QStringLiteral("application/x-msi"),             QStringLiteral("application/x-java-archive"),
        QStringLiteral("application/vnd.appimage"),      QStringLiteral("application/x-perl"),
        QStringLiteral("text/x-python"),                 QStringLiteral("text/x-python3"),
        QStringLiteral("application/x-ruby"),            QStringLiteral("application/x-executable-script"),
    };
    // Name and content are looked up separately because they can disagree: a shell script named
    // photo.png is a picture by its extension and a script by its content. inherits() also catches
    // types derived from the listed ones.
    const QMimeDatabase types;
    for (const QMimeType &type : {types.mimeTypeForFile(info, QMimeDatabase::MatchExtension),
                                  types.mimeTypeForFile(info, QMimeDatabase::MatchContent)}) {
        for (const QString &program : programTypes) {
            if (type.inherits(program))
                return true;
        }
    }
    return false;
}

bool isPdf(const QFileInfo &info)
{
    if (info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        return false;
    // A file that cannot be opened counts as no PDF.
    QFile file(info.absoluteFilePath());
    // Readers accept the header anywhere in the first kilobyte.
    return file.open(QIODevice::ReadOnly) && file.read(1024).contains("%PDF-");
}

Decision refused(const QString &title, const QString &text)
{
    // The empty path goes with a non-empty text, which is what makes usable() false.
    return {QString(), title, text};
}

QString missingText()
{
    return QStringLiteral("Le fichier est introuvable. Il a peut-être été déplacé ou supprimé.");
}

} // namespace

Decision storedFile(const QUrl &url, const QString &mediaFolder, FileKind kind, const QStringList &otherFolders)
{
    const QString missingTitle = QStringLiteral("Fichier introuvable");
    const QString refusedTitle = QStringLiteral("Fichier refusé");
    if (!url.isLocalFile() || !QDir::isAbsolutePath(url.toLocalFile()))
        return refused(refusedTitle, QStringLiteral("Ce lien ne désigne pas un fichier de cet ordinateur ; "
                                                    "par sécurité, il n’est pas ouvert."));
    // The fallback keeps only the last part of the path: when /old/Media/a.pdf is missing, a.pdf
    // is looked for directly in the media folder. The file found there still goes through all the
    // checks below.
    QFileInfo info(QDir::cleanPath(url.toLocalFile()));
    const QString name = info.fileName();
    if (!info.exists() && !name.isEmpty() && !mediaFolder.isEmpty())
        info = QFileInfo(QDir(mediaFolder).filePath(name));
    if (!info.exists())
        return refused(missingTitle, missingText());
    // From here on the resolved path is judged: a link in the media folder that leads to
    // /other/x.pdf is compared as /other/x.pdf and refused, unless one of the other folders holds
    // it.
    const QString path = info.canonicalFilePath();
    const QFileInfo resolved(path);
    bool inside = within(mediaFolder, path);
    for (const QString &folder : otherFolders)
        inside = inside || within(folder, path);
    if (!inside)
        return refused(refusedTitle, QStringLiteral("Le fichier « %1 » se trouve hors du dossier des médias de la "
                                                    "session ; par sécurité, il n’est pas utilisé.")
                                         .arg(name));
    if (!resolved.isFile())
        return refused(missingTitle, missingText());
    if (isProgram(resolved))
        return refused(refusedTitle, QStringLiteral("Le fichier « %1 » est un programme ou un lanceur ; par "
                                                    "sécurité, il n’est pas ouvert.")
                                         .arg(name));
    if (kind == FileKind::pdf && !isPdf(resolved))
        return refused(refusedTitle, QStringLiteral("Le fichier « %1 » n’est pas un PDF.").arg(name));
    // The format is the one Qt recognises, so a picture for which no image plugin is installed is
    // refused as well.
    if (kind == FileKind::picture && QImageReader::imageFormat(path).isEmpty())
        return refused(refusedTitle, QStringLiteral("Le fichier « %1 » n’est pas une image.").arg(name));
    return {path, QString(), QString()};
}

std::optional<QString> resolvedWithin(const QString &path, const QString &folder)
{
    const QFileInfo info(path);
    const QString resolved = info.canonicalFilePath();
    // The resolved path is empty for a missing file and for a link that leads nowhere.
    if (resolved.isEmpty() || !within(folder, resolved) || !QFileInfo(resolved).isFile())
        return std::nullopt;
    return resolved;
}

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

namespace {

bool open(const QUrl &url)
{
    // The lock stays held while a replacement runs, so the replacement must not call setOpener()
    // or open anything itself: the mutex is not recursive. It is released before the desktop is
    // asked, so a slow launch holds up no other thread.
    QMutexLocker lock(&openerMutex);
    if (replacedOpener)
        return replacedOpener(url);
    lock.unlock();
    return QDesktopServices::openUrl(url);
}

} // namespace

bool openLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The last three schemes carry no host, so they cannot go through isWebAddress().
    const bool allowed = isWebAddress(url)
        || (url.isValid()
            && (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel") || scheme == QLatin1String("sms")));
    return allowed && open(url);
}

bool openFile(const Decision &decision)
{
    // The path is tested too because a default-built Decision has no refusal text and so counts as
    // usable.
    return decision.usable() && !decision.path.isEmpty() && open(QUrl::fromLocalFile(decision.path));
}

void setOpener(Opener opener)
{
    QMutexLocker lock(&openerMutex);
    replacedOpener = std::move(opener);
}

} // namespace MediaAccess
