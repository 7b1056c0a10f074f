/*
 * Splits an image id into a symbol name and an optional colour, then has the symbol drawn at the
 * requested size.
 */
#include "symbol_image_provider.h"

#include "platform/symbols.h"

#include <QColor>
#include <QUrlQuery>

SymbolImageProvider::SymbolImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage SymbolImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const qsizetype mark = id.indexOf(QLatin1Char('?'));
    const QString name = mark < 0 ? id : id.left(mark);
    QColor color(Qt::black);
    if (mark >= 0) {
        const QUrlQuery query(id.mid(mark + 1));
        // An absent or unreadable colour parses as invalid and leaves black in place.
        const QColor parsed(query.queryItemValue(QStringLiteral("color"), QUrl::FullyDecoded));
        if (parsed.isValid())
            color = parsed;
    }
    // A request with either side missing or zero is drawn at 16 by 16.
    const QSize pixels = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(16, 16);
    if (size)
        *size = pixels;
    return Symbols::render(name, pixels, color);
}
