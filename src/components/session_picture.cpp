/*
 * Builds the text of an image source, either the resource address of a named preset or photo bytes
 * embedded as base64.
 */
#include "session_picture.h"

#include "components/record_images.h"

namespace SessionPicture {

QString presetSource(const std::optional<QString> &name)
{
    return name && !name->isEmpty() ? RecordImages::assetSource(*name).toString() : QString();
}

QString photoSource(const std::optional<QByteArray> &data)
{
    if (!data || data->isEmpty())
        return QString();
    // Only the first four bytes are checked; data without the PNG signature is labelled JPEG.
    const bool png = data->startsWith("\x89PNG");
    return QStringLiteral("data:image/%1;base64,").arg(png ? QStringLiteral("png") : QStringLiteral("jpeg"))
        + QString::fromLatin1(data->toBase64());
}

} // namespace SessionPicture
