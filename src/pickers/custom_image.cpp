/*
 * Judges a file by decoding it, and copies it through the store only if that succeeds. import
 * calls problem itself, so a caller need not check first, and each failure comes back as an empty
 * URL with a message.
 */
#include "pickers/custom_image.h"

#include "store/app_data_store.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace CustomImage {

std::optional<QString> problem(const QUrl &url)
{
    if (!url.isLocalFile())
        return QStringLiteral("Seul un fichier de cet ordinateur peut servir d'image.");
    const QFileInfo info(url.toLocalFile());
    if (!info.isFile())
        return QStringLiteral("Le fichier « %1 » est introuvable.").arg(info.fileName());
    // The content decides, never the name: a text file named ".png" is refused.
    QImageReader reader(info.absoluteFilePath());
    reader.setDecideFormatFromContent(true);
    // canRead only makes a quick check of the format; the full read also catches a file whose
    // header is sound but whose data is damaged.
    if (!reader.canRead() || reader.read().isNull())
        return QStringLiteral("Le fichier « %1 » n'est pas une image lisible.").arg(info.fileName());
    return std::nullopt;
}

Imported import(AppDataStore &store, const QUrl &url, const QString &purposePrefix)
{
    if (const auto why = problem(url))
        return {QUrl(), *why};
    const std::optional<QUrl> copy = store.importMediaFile(url, purposePrefix, false);
    if (!copy)
        return {QUrl(), QStringLiteral("L'image n'a pas pu être copiée dans le dossier de la session.")};
    return {*copy, QString()};
}

} // namespace CustomImage
