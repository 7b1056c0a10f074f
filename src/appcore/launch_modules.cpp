#include "launch_modules.h"

#include "platform/symbols.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace LaunchModules {

const QList<LaunchModuleCard> &defaultModuleCards()
{
    static const QList<LaunchModuleCard> cards{
        {QStringLiteral("calendar"), QStringLiteral("Calendrier"), VZ_SYMBOL("calendar"), QColor::fromRgbF(0.25f, 0.7f, 0.9f)},
        {QStringLiteral("projects"), QStringLiteral("Activités"), VZ_SYMBOL("briefcase.fill"), QColor::fromRgbF(0.3f, 0.55f, 1.0f)},
        {QStringLiteral("documents"), QStringLiteral("Documents"), VZ_SYMBOL("doc.text.fill"), QColor::fromRgbF(0.55f, 0.35f, 0.95f)},
        {QStringLiteral("clients"), QStringLiteral("Clients"), VZ_SYMBOL("person.2.fill"), QColor::fromRgbF(0.2f, 0.7f, 0.75f)},
        {QStringLiteral("services"), QStringLiteral("Catalogue"), VZ_SYMBOL("sparkles"), QColor::fromRgbF(0.95f, 0.55f, 0.2f)},
        {QStringLiteral("stock"), QStringLiteral("Stock"), VZ_SYMBOL("shippingbox.fill"), QColor::fromRgbF(0.4f, 0.45f, 0.85f)},
        {QStringLiteral("accounting"), QStringLiteral("Comptabilité"), VZ_SYMBOL("creditcard.fill"), QColor::fromRgbF(0.2f, 0.75f, 0.55f)},
        {QStringLiteral("externalTools"), QStringLiteral("Outils externes"), VZ_SYMBOL("wrench.and.screwdriver"),
         QColor::fromRgbF(0.65f, 0.5f, 0.4f)},
    };
    return cards;
}

} // namespace LaunchModules

std::optional<QByteArray> downscaledJPEGData(const QImage &image, int maxDimension, double compressionFactor)
{
    const double width = image.width();
    const double height = image.height();
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const double scale = std::min({maxDimension / width, maxDimension / height, 1.0});
    const QSize size(int(std::round(width * scale)), int(std::round(height * scale)));
    if (size.isEmpty())
        return std::nullopt;

    QImage target(size, QImage::Format_RGB32);
    target.fill(Qt::white); // JPEG has no transparency
    {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size), image);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!target.save(&buffer, "JPEG", int(std::round(std::clamp(compressionFactor, 0.0, 1.0) * 100))))
        return std::nullopt;
    return bytes;
}
