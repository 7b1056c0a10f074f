/*
 * Keeps a small JSON object in a file beside the database and reads it back. write() and read()
 * share the three keys and turn the digests between bytes and Latin-1 text. The chosen file's
 * digest may be left out; read() then gives it back empty.
 */
#include "store/newer_copy_mark.h"

#include "store/data_folder.h"
#include "store/session_files.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace NewerCopyMark {

namespace {

const QString chosenKey = QStringLiteral("chosen");
const QString chosenDigestKey = QStringLiteral("chosenSHA256");
const QString databaseDigestKey = QStringLiteral("databaseSHA256");

} // namespace

QString pathBeside(const QString &databasePath)
{
    return databasePath + QStringLiteral(".newer");
}

std::optional<Mark> read(const QString &markPath)
{
    QFile file(markPath);
    // A few hundred bytes: anything much larger is no mark of ours.
    if (!QFileInfo(markPath).isFile() || QFileInfo(markPath).size() > 64 * 1024 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Broken JSON, or JSON that is no object, gives an empty object, whose missing keys end in the
    // refusal below.
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    Mark mark;
    mark.chosenPath = object.value(chosenKey).toString();
    mark.chosenDigest = object.value(chosenDigestKey).toString().toLatin1();
    mark.databaseDigest = object.value(databaseDigestKey).toString().toLatin1();
    if (mark.chosenPath.isEmpty() || mark.databaseDigest.isEmpty())
        return std::nullopt;
    return mark;
}

std::optional<QString> write(const QString &markPath, const Mark &mark)
{
    QJsonObject object{{chosenKey, mark.chosenPath}, {databaseDigestKey, QString::fromLatin1(mark.databaseDigest)}};
    if (!mark.chosenDigest.isEmpty())
        object.insert(chosenDigestKey, QString::fromLatin1(mark.chosenDigest));
    // writeAtomically() follows a link and replaces its target, so a link has to be moved away
    // first.
    DataFolder::setFileLinkAside(markPath);
    return SessionFiles::writeAtomically(markPath, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

bool remove(const QString &markPath)
{
    // A failed removal still succeeds when nothing lies there, so calling this twice does no harm.
    return QFile::remove(markPath) || !QFileInfo::exists(markPath);
}

} // namespace NewerCopyMark
