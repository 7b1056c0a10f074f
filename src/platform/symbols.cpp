/*
 * Turns a symbol name into an SVG resource and paints that drawing in a given colour. Names go
 * through a table read from the resources on first use; a name that leads to no drawing ends at
 * the question mark.
 */
#include "symbols.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

const QString kFallback = QStringLiteral("question-circle");

const QHash<QString, QString> &table()
{
    static const QHash<QString, QString> entries = [] {
        QHash<QString, QString> map;
        QFile file(QStringLiteral(":/symbols/table.tsv"));
        // If the table cannot be opened, the empty map is kept for the whole run and svgPath
        // answers with the fallback.
        if (file.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = file.readAll().split('\n');
            for (const QByteArray &line : lines) {
                const int tab = line.indexOf('\t');
                // Skips lines with no tab or nothing before it; a repeated name takes its last
                // line.
                if (tab > 0)
                    map.insert(QString::fromUtf8(line.left(tab)), QString::fromUtf8(line.mid(tab + 1)));
            }
        }
        return map;
    }();
    return entries;
}

} // namespace

namespace Symbols {

bool isKnown(const QString &name)
{
    return table().contains(name);
}

QString svgPath(const QString &name)
{
    const QString file = table().value(name);
    const QString path = QStringLiteral(":/symbols/%1.svg").arg(file.isEmpty() ? kFallback : file);
    // A name can be in the table while its drawing is absent, so the file is checked too.
    if (QFile::exists(path))
        return path;
    return QStringLiteral(":/symbols/%1.svg").arg(kFallback);
}

QImage render(const QString &name, const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QFile file(svgPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return image;
    // The icons paint with currentColor: substitute the wanted colour.
    QByteArray svg = file.readAll();
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // HexRgb drops the alpha, so the painter applies it here.
    painter.setOpacity(color.alphaF());
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

} // namespace Symbols
