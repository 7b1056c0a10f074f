#include "store/session_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace SessionFiles {

namespace {

enum class Action { write, read, copy };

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
        return QStringLiteral("le fichier n’a pas pu être remplacé");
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
    return QString::fromUtf8(what).arg(QDir::toNativeSeparators(path), reasonFor(path, error, action));
}

} // namespace

std::optional<QString> writeAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(path, file.error(), Action::write);
    if (file.write(bytes) != bytes.size()) {
        const QFileDevice::FileError error = file.error();
        file.cancelWriting();
        return failure(path, error == QFileDevice::NoError ? QFileDevice::WriteError : error, Action::write);
    }
    if (!file.commit())
        return failure(path, file.error(), Action::write);
    return std::nullopt;
}

std::optional<QByteArray> read(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = failure(path, file.error(), Action::read);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = failure(path, file.error(), Action::read);
        return std::nullopt;
    }
    return bytes;
}

std::optional<QString> copy(const QString &from, const QString &to)
{
    QFile source(from);
    if (!QFileInfo(from).isFile())
        return failure(from, QFileDevice::OpenError, Action::read);
    if (!source.copy(to))
        return failure(to, source.error(), Action::copy);
    return std::nullopt;
}

bool samePath(const QString &a, const QString &b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace SessionFiles
