#include "painted_shapes.h"

#include "model/image_cache.h"

#include <QCache>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGOpacityNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QSGTexture>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

QList<QColor> colorsOf(const QVariantList &values)
{
    QList<QColor> colors;
    for (const QVariant &value : values) {
        const QColor color = value.canConvert<QColor>() ? value.value<QColor>() : QColor(value.toString());
        colors.append(color.isValid() ? color : QColor(Qt::transparent));
    }
    return colors;
}

QBrush brushFor(const QList<QColor> &colors, GradientRect::Axis axis, const QRectF &rect,
               const QPointF &from = {}, const QPointF &to = {})
{
    if (colors.isEmpty())
        return Qt::NoBrush;
    if (colors.size() == 1)
        return colors.first();
    QPointF start = rect.topLeft();
    QPointF end = rect.bottomRight();
    switch (axis) {
    case GradientRect::Diagonal:
        break;
    case GradientRect::Vertical:
        end = rect.bottomLeft();
        break;
    case GradientRect::TopToCenter:
        end = QPointF(rect.left(), rect.center().y());
        break;
    case GradientRect::Horizontal:
        end = rect.topRight();
        break;
    case GradientRect::Custom:
        start = QPointF(rect.left() + from.x() * rect.width(), rect.top() + from.y() * rect.height());
        end = QPointF(rect.left() + to.x() * rect.width(), rect.top() + to.y() * rect.height());
        break;
    }
    QLinearGradient gradient(start, end);
    for (qsizetype i = 0; i < colors.size(); ++i)
        gradient.setColorAt(qreal(i) / qreal(colors.size() - 1), colors.at(i));
    return gradient;
}

// Three box blurs of the alpha channel, close to a Gaussian blur of `sigma`.
void blurAlpha(QImage &image, qreal sigma)
{
    if (sigma <= 0.0)
        return;
    const int width = image.width();
    const int height = image.height();
    const int box = std::max(1, int(std::lround(std::sqrt(4.0 * sigma * sigma + 1.0) / 2.0)));
    std::vector<int> alpha(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int *row = alpha.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
            row[x] = qAlpha(line[x]);
    }
    std::vector<int> tmp(alpha.size());
    // One running box sum along `count` values `stride` apart.
    const auto line = [box](const int *from, int *to, int count, int stride) {
        const int span = 2 * box + 1;
        int sum = 0;
        for (int i = 0; i <= box && i < count; ++i)
            sum += from[i * stride];
        for (int i = 0; i < count; ++i) {
            to[i * stride] = sum / span;
            const int add = i + box + 1;
            const int drop = i - box;
            if (add < count)
                sum += from[add * stride];
            if (drop >= 0)
                sum -= from[drop * stride];
        }
    };
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < height; ++y)
            line(alpha.data() + size_t(y) * size_t(width), tmp.data() + size_t(y) * size_t(width), width, 1);
        for (int x = 0; x < width; ++x)
            line(tmp.data() + x, alpha.data() + x, height, width);
    }
    for (int y = 0; y < height; ++y) {
        QRgb *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        const int *row = alpha.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
            out[x] = qRgba(0, 0, 0, row[x]);
    }
}

// Still pictures of one size and look (the cards of a list, their shadows)
// are drawn once and shared; items may draw on the render threads of
// several windows.
QImage sharedPicture(const QString &key, const std::function<QImage()> &draw)
{
    static QMutex mutex;
    static QCache<QString, QImage> pictures(48 * 1024 * 1024); // cost: bytes
    {
        QMutexLocker lock(&mutex);
        if (const QImage *found = pictures.object(key))
            return *found;
    }
    const QImage picture = draw();
    QMutexLocker lock(&mutex);
    pictures.insert(key, new QImage(picture), std::max<qsizetype>(1, picture.sizeInBytes()));
    return picture;
}

QString shadowKey(QSize pixels, qreal ratio, qreal cornerRadius, qreal blurRadius, QColor color)
{
    return QStringLiteral("%1x%2/%3/%4/%5/%6").arg(pixels.width()).arg(pixels.height())
        .arg(ratio).arg(cornerRadius).arg(blurRadius).arg(color.rgb(), 0, 16);
}

QImage shadowPicture(const QString &key, QSize pixels, qreal ratio, qreal cornerRadius, qreal blurRadius,
                     QColor color)
{
    return sharedPicture(key, [&] {
        QImage mask(pixels, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        QPainter shapePainter(&mask);
        shapePainter.setRenderHint(QPainter::Antialiasing);
        shapePainter.scale(ratio, ratio);
        const QSizeF size(pixels.width() / ratio, pixels.height() / ratio);
        const QRectF shape = QRectF(QPointF(0, 0), size).adjusted(blurRadius, blurRadius, -blurRadius, -blurRadius);
        const qreal r = std::min({cornerRadius, shape.width() / 2, shape.height() / 2});
        shapePainter.setPen(Qt::NoPen);
        shapePainter.setBrush(Qt::black);
        if (shape.isValid())
            shapePainter.drawRoundedRect(shape, r, r);
        shapePainter.end();
        // The blur radius of a shadow spreads about two standard deviations.
        blurAlpha(mask, blurRadius * ratio / 2.0);
        QPainter tint(&mask);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(mask.rect(), QColor(color.red(), color.green(), color.blue()));
        tint.end();
        return mask;
    });
}

// A picture shown in parts: its texture, made again only when the picture's
// key changes, is shared by the parts and owned by the node.
class PictureNode : public QSGOpacityNode
{
public:
    std::unique_ptr<QSGTexture> texture;
    QString key;
};

// Paints with the window's own painter, where the renderer draws with
// QPainter: what it draws is never kept.
class StraightNode : public QSGRenderNode
{
public:
    explicit StraightNode(QQuickWindow *window)
        : m_window(window)
    {
    }

    std::function<void(QPainter *)> draw;
    QRectF bounds;
    QString key;

    void render(const RenderState *state) override
    {
        auto *painter = static_cast<QPainter *>(
            m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
        if (!painter || !draw)
            return;
        // The region the renderer paints again this frame, in window
        // coordinates: set before the item's transform. Painting outside it
        // would cover what lies above the item there.
        if (const QRegion *clip = state->clipRegion()) {
            if (clip->isEmpty())
                return;
            painter->setClipRegion(*clip, Qt::ReplaceClip);
        }
        painter->setTransform(matrix()->toTransform());
        painter->setOpacity(inheritedOpacity());
        draw(painter);
    }
    // Only the painter's state changes, which the renderer saves around render().
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return bounds; }

private:
    QQuickWindow *m_window;
};

// What `draw` paints on a clear picture of that many pixels.
QImage paintedPicture(QSize pixels, qreal ratio, const std::function<void(QPainter *)> &draw)
{
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    draw(&painter);
    painter.end();
    return picture;
}

QSGNode *pictureNode(QQuickWindow *window, QSGNode *old, const QString &key, const QImage &picture, qreal opacity,
                     const QList<PictureItem::Part> &parts, QSGTexture::Filtering filtering)
{
    // An item that stopped painting straight into the window (a rectangle
    // that now shares its picture) leaves a node of the other kind.
    if (old && old->type() == QSGNode::RenderNodeType) {
        delete old;
        old = nullptr;
    }
    auto *node = static_cast<PictureNode *>(old);
    if (!node)
        node = new PictureNode;
    node->setOpacity(opacity);
    std::unique_ptr<QSGTexture> replaced;
    if (!node->texture || node->key != key) {
        replaced = std::move(node->texture);
        node->texture.reset(window->createTextureFromImage(picture));
        node->key = key;
    }
    // A part is whole before it joins the node: the renderer reads it at once.
    const auto setUp = [&](QSGImageNode *image, const PictureItem::Part &part) {
        image->setTexture(node->texture.get());
        image->setFiltering(part.nearest ? QSGTexture::Nearest : filtering);
        image->setRect(part.target);
        image->setSourceRect(part.source);
    };
    if (node->childCount() != parts.size()) {
        while (QSGNode *child = node->firstChild()) {
            node->removeChildNode(child);
            delete child;
        }
        for (const PictureItem::Part &part : parts) {
            QSGImageNode *image = window->createImageNode();
            setUp(image, part);
            node->appendChildNode(image);
        }
    } else {
        QSGNode *child = node->firstChild();
        for (const PictureItem::Part &part : parts) {
            setUp(static_cast<QSGImageNode *>(child), part);
            child = child->nextSibling();
        }
    }
    return node;
}

} // namespace

PictureItem::PictureItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

GradientRect::GradientRect(QQuickItem *parent)
    : PictureItem(parent)
{
    for (auto signal : {&GradientRect::radiusChanged, &GradientRect::fillColorsChanged,
                        &GradientRect::fillAxisChanged, &GradientRect::borderColorsChanged,
                        &GradientRect::borderAxisChanged, &GradientRect::borderWidthChanged,
                        &GradientRect::startPointChanged, &GradientRect::endPointChanged})
        connect(this, signal, this, [this] { update(); });
}

namespace {

// Everything a gradient rectangle's painting reads, so that it can be painted
// when the window paints, away from the item.
struct GradientLook
{
    QRectF bounds;
    qreal radius = 0;
    QList<QColor> fill;
    GradientRect::Axis fillAxis = GradientRect::Diagonal;
    QPointF start;
    QPointF end;
    QList<QColor> border;
    GradientRect::Axis borderAxis = GradientRect::Diagonal;
    qreal borderWidth = 0;
};

GradientLook lookOf(const GradientRect &rect)
{
    return {QRectF(0, 0, rect.width(), rect.height()), rect.radius(), colorsOf(rect.fillColors()), rect.fillAxis(),
            rect.startPoint(), rect.endPoint(), colorsOf(rect.borderColors()), rect.borderAxis(), rect.borderWidth()};
}

void paintGradient(QPainter *painter, const GradientLook &look)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF &bounds = look.bounds;
    const qreal cornerRadius = std::min({look.radius, bounds.width() / 2, bounds.height() / 2});
    QPainterPath shape;
    shape.addRoundedRect(bounds, cornerRadius, cornerRadius);
    painter->fillPath(shape, brushFor(look.fill, look.fillAxis, bounds, look.start, look.end));
    if (look.borderWidth > 0 && !look.border.isEmpty()) {
        const qreal w = look.borderWidth;
        QPainterPath inner;
        const qreal innerRadius = std::max<qreal>(0, cornerRadius - w);
        inner.addRoundedRect(bounds.adjusted(w, w, -w, -w), innerRadius, innerRadius);
        painter->fillPath(shape.subtracted(inner), brushFor(look.border, look.borderAxis, bounds));
    }
}

} // namespace

void GradientRect::paint(QPainter *painter)
{
    paintGradient(painter, lookOf(*this));
}

void PictureItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void PictureItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // An item hidden keeps no picture: it is drawn again once shown.
    if (change == ItemDevicePixelRatioHasChanged || change == ItemVisibleHasChanged)
        update();
}

QSGNode *PictureItem::ownPictureNode(QSGNode *old, const QString &look, const std::function<void(QPainter *)> &draw)
{
    if (width() <= 0 || height() <= 0 || !window()) {
        delete old;
        return nullptr;
    }
    const qreal ratio = window()->effectiveDevicePixelRatio();
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    const QString key = QStringLiteral("%1 %2 %3 %4").arg(pixels.width()).arg(pixels.height()).arg(ratio).arg(look);
    const bool drawn = old && old->type() != QSGNode::RenderNodeType && static_cast<PictureNode *>(old)->key == key;
    const QImage picture = drawn ? QImage() : paintedPicture(pixels, ratio, draw);
    return pictureNode(window(), old, key, picture, 1.0,
                       {{QRectF(0, 0, width(), height()), QRectF(0, 0, pixels.width(), pixels.height())}},
                       smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
}

bool PictureItem::paintsStraight() const
{
    return window() && window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
}

QSGNode *PictureItem::straightNode(QSGNode *old, const QString &look, std::function<void(QPainter *)> draw)
{
    if (width() <= 0 || height() <= 0 || !window()) {
        delete old;
        return nullptr;
    }
    // The renderer does not change within a window; a node of the other kind
    // is left by nothing but a change of window.
    if (old && old->type() != QSGNode::RenderNodeType) {
        delete old;
        old = nullptr;
    }
    auto *node = static_cast<StraightNode *>(old);
    if (!node)
        node = new StraightNode(window());
    const QRectF bounds(0, 0, width(), height());
    const QString key = QString::number(window()->effectiveDevicePixelRatio()) + QLatin1Char(' ') + look;
    if (node->draw && node->bounds == bounds && node->key == key)
        return node;
    node->draw = std::move(draw);
    node->bounds = bounds;
    node->key = key;
    node->markDirty(QSGNode::DirtyMaterial);
    return node;
}

namespace {

// Whether a fill or border drawn with `colors` along `axis` looks the same
// all along the rectangle's width (`acrossWidth`) or its height.
bool sameAlong(const QList<QColor> &colors, GradientRect::Axis axis, const QPointF &start, const QPointF &end,
               bool acrossWidth)
{
    if (colors.size() <= 1)
        return true;
    switch (axis) {
    case GradientRect::Vertical:
    case GradientRect::TopToCenter:
        return acrossWidth;
    case GradientRect::Horizontal:
        return !acrossWidth;
    case GradientRect::Custom:
        // A gradient from a point to itself has no direction.
        if (start == end)
            return false;
        return acrossWidth ? start.x() == end.x() : start.y() == end.y();
    case GradientRect::Diagonal:
        break;
    }
    return false;
}

// How a still rectangle's picture is cut: along an axis its look does not
// change and longer than its corners, only the first `corner` pixels, a few
// straight ones stretched, and the last `corner` pixels are drawn. A pixel is
// stretched at most 128 times: the raster engine samples a picture stretched
// further another way, half a pixel off at a fractional place.
struct Stretch
{
    int corner = 0;
    int middleWidth = 0; // 0: not stretched along the width
    int middleHeight = 0;

    bool any() const { return middleWidth > 0 || middleHeight > 0; }
    QSize picturePixels(QSize whole) const
    {
        return QSize(middleWidth ? 2 * corner + middleWidth : whole.width(),
                     middleHeight ? 2 * corner + middleHeight : whole.height());
    }
};

Stretch stretchOf(const GradientLook &look, QSize pixels, qreal ratio)
{
    const bool bordered = look.borderWidth > 0 && !look.border.isEmpty();
    const qreal radius = std::max<qreal>(0, std::min({look.radius, look.bounds.width() / 2, look.bounds.height() / 2}));
    // The inner corners of a border reach as far as the wider of the two;
    // a linearly filtered texture also reads the pixels beside the stretched ones.
    const qreal reach = std::max(radius, bordered ? look.borderWidth : 0);
    Stretch stretch;
    stretch.corner = int(std::ceil(reach * ratio)) + 2;
    const auto middle = [&](bool acrossWidth, int length) {
        const int straight = length - 2 * stretch.corner;
        const int kept = (straight + 127) / 128;
        const bool same = sameAlong(look.fill, look.fillAxis, look.start, look.end, acrossWidth)
            && (!bordered || sameAlong(look.border, look.borderAxis, {}, {}, acrossWidth));
        return same && straight > kept ? kept : 0;
    };
    stretch.middleWidth = middle(true, pixels.width());
    stretch.middleHeight = middle(false, pixels.height());
    return stretch;
}

// The picture a stretched rectangle is cut from: the whole rectangle painted
// as it is at its size, moved back by whole pixels for its far edges, so that
// every pixel drawn is one the whole picture would have.
QImage stretchedPicture(QSize pixels, qreal ratio, const Stretch &stretch, const GradientLook &look)
{
    const QSize size = stretch.picturePixels(pixels);
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    for (const bool farX : {false, true}) {
        if (farX && !stretch.middleWidth)
            continue;
        for (const bool farY : {false, true}) {
            if (farY && !stretch.middleHeight)
                continue;
            const int nearX = stretch.corner + stretch.middleWidth;
            const int nearY = stretch.corner + stretch.middleHeight;
            const int left = farX ? nearX : 0;
            const int top = farY ? nearY : 0;
            const int right = stretch.middleWidth && !farX ? nearX : size.width();
            const int bottom = stretch.middleHeight && !farY ? nearY : size.height();
            painter.resetTransform();
            painter.setClipRect(QRect(left, top, right - left, bottom - top));
            painter.setTransform(QTransform::fromTranslate(farX ? size.width() - pixels.width() : 0,
                                                           farY ? size.height() - pixels.height() : 0)
                                     .scale(ratio, ratio));
            paintGradient(&painter, look);
        }
    }
    painter.end();
    return picture;
}

// Where the parts of a stretched picture go: each pixel lands where it
// would from the whole picture drawn over the item. The window painting with
// QPainter puts a picture drawn at its own size on whole pixels, but samples
// a stretched one between them: there the stretched parts take the nearest
// pixel, as the whole picture would.
QList<PictureItem::Part> stretchedParts(QSizeF itemSize, qreal ratio, QSize pixels, const Stretch &stretch,
                                        bool painterWindow)
{
    struct Span
    {
        qreal from, to;
        int sourceFrom, sourceTo;
        bool stretched = false;
    };
    const auto spans = [&](int middle, qreal length, int wholePixels) {
        QList<Span> result;
        if (!middle) {
            result.append({0, length, 0, wholePixels});
            return result;
        }
        const qreal scale = length / wholePixels;
        const int c = stretch.corner;
        result.append({0, c * scale, 0, c});
        result.append({c * scale, (wholePixels - c) * scale, c, c + middle, true});
        result.append({(wholePixels - c) * scale, length, c + middle, 2 * c + middle});
        return result;
    };
    const QList<Span> columns = spans(stretch.middleWidth, itemSize.width(), pixels.width());
    const QList<Span> rows = spans(stretch.middleHeight, itemSize.height(), pixels.height());
    const bool ownSize = painterWindow && itemSize.width() * ratio == pixels.width()
        && itemSize.height() * ratio == pixels.height();
    QList<PictureItem::Part> parts;
    parts.reserve(columns.size() * rows.size());
    for (const Span &row : rows) {
        for (const Span &column : columns)
            parts.append({QRectF(QPointF(column.from, row.from), QPointF(column.to, row.to)),
                          QRectF(QPointF(column.sourceFrom, row.sourceFrom), QPointF(column.sourceTo, row.sourceTo)),
                          ownSize && (column.stretched || row.stretched)});
    }
    return parts;
}

} // namespace

QSGNode *GradientRect::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    m_picturePixels = QSize();
    // The scene graph still updates the content of a hidden item (a card's
    // ring while it is not highlighted): it would hold a picture no one sees.
    if (!isVisible() || width() <= 0 || height() <= 0 || !window()
        || (fillColors().isEmpty() && borderColors().isEmpty())) {
        delete old;
        return nullptr;
    }
    const qreal ratio = window()->effectiveDevicePixelRatio();
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    const GradientLook shape = lookOf(*this);
    // A shared picture of a card as large as the card would be held for as
    // long as the card shows (by the texture, which without a graphics card
    // is that picture): one whose look does not change along an axis is
    // drawn from a small one stretched.
    const Stretch stretch = sharesPicture() ? stretchOf(shape, pixels, ratio) : Stretch();
    // The look: everything the picture shows. A stretched length counts only
    // by where its far edge falls within its last pixel.
    const auto length = [&](int middle, int wholePixels, qreal logical) {
        return middle ? QList<qreal>{-qreal(middle), std::round((wholePixels - logical * ratio) * 4096) / 4096}
                      : QList<qreal>{qreal(wholePixels), logical};
    };
    QStringList look;
    for (const qreal value : length(stretch.middleWidth, pixels.width(), width()) + length(stretch.middleHeight, pixels.height(), height())
             + QList<qreal>{ratio, radius(), qreal(fillAxis()), qreal(borderAxis()), borderWidth(), startPoint().x(),
                            startPoint().y(), endPoint().x(), endPoint().y()})
        look.append(QString::number(value, 'g', 10));
    for (const QColor &color : shape.fill)
        look.append(color.name(QColor::HexArgb));
    look.append(QStringLiteral("|"));
    for (const QColor &color : shape.border)
        look.append(color.name(QColor::HexArgb));
    const QString key = look.join(QLatin1Char(' '));
    // A picture of its own (an animated band) is painted anew at each frame
    // anyway: where the window paints with QPainter, it is painted there.
    if (!sharesPicture() && paintsStraight())
        return straightNode(old, key, [shape](QPainter *painter) { paintGradient(painter, shape); });
    const auto draw = [&] {
        if (stretch.any())
            return stretchedPicture(pixels, ratio, stretch, shape);
        return paintedPicture(pixels, ratio, [&shape](QPainter *painter) { paintGradient(painter, shape); });
    };
    const bool drawn = old && old->type() != QSGNode::RenderNodeType && static_cast<PictureNode *>(old)->key == key;
    const QImage picture = drawn ? QImage() : sharesPicture() ? sharedPicture(key, draw) : draw();
    m_picturePixels = stretch.picturePixels(pixels);
    const QList<Part> parts = stretch.any()
        ? stretchedParts(size(), ratio, pixels, stretch, paintsStraight())
        : QList<Part>{{QRectF(0, 0, width(), height()), QRectF(0, 0, pixels.width(), pixels.height())}};
    return pictureNode(window(), old, key, picture, 1.0, parts, smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
}

SoftShadow::SoftShadow(QQuickItem *parent)
    : PictureItem(parent)
{
    for (auto signal : {&SoftShadow::cornerRadiusChanged, &SoftShadow::blurRadiusChanged, &SoftShadow::colorChanged})
        connect(this, signal, this, [this] { update(); });
}

QImage SoftShadow::wholePicture(QSize pixels, qreal ratio, qreal cornerRadius, qreal blurRadius, QColor color)
{
    return shadowPicture(shadowKey(pixels, ratio, cornerRadius, blurRadius, color), pixels, ratio, cornerRadius,
                         blurRadius, color);
}

QList<PictureItem::Part> SoftShadow::layOut()
{
    if (color().alpha() == 0 || width() <= 0 || height() <= 0)
        return {};
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    // Blurring a whole card's picture takes tens of milliseconds, again at
    // each size a card goes through: a shape larger than its corners is
    // drawn from a small one blurred once, its straight middle row and
    // column stretched (the blur reaches 1.5 × blurRadius past the shape's edge).
    const qreal reach = std::max<qreal>(blurRadius(), 0) * 2.5 + std::max<qreal>(cornerRadius(), 0);
    const int corner = int(std::ceil(reach * ratio)) + 4;
    const int side = 2 * corner + 1;
    const bool stretched = pixels.width() > side && pixels.height() > side;
    const QSize picturePixels = stretched ? QSize(side, side) : pixels;
    // Each shadow keeps its own picture too: one too large for the shared
    // cache is not blurred again at every paint.
    const QString key = shadowKey(picturePixels, ratio, cornerRadius(), blurRadius(), color());
    if (key != m_pictureKey) {
        m_picture = shadowPicture(key, picturePixels, ratio, cornerRadius(), blurRadius(), color());
        m_pictureKey = key;
    }
    if (!stretched)
        return {Part{QRectF(0, 0, width(), height()), QRectF(m_picture.rect())}};
    const qreal edge = corner / ratio;
    const qreal xs[] = {0, edge, width() - edge, width()};
    const qreal ys[] = {0, edge, height() - edge, height()};
    const int from[] = {0, corner, corner + 1, side};
    QList<Part> parts;
    parts.reserve(9);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            parts.append(Part{QRectF(QPointF(xs[column], ys[row]), QPointF(xs[column + 1], ys[row + 1])),
                              QRectF(QPointF(from[column], from[row]), QPointF(from[column + 1], from[row + 1]))});
    }
    return parts;
}

void SoftShadow::paint(QPainter *painter)
{
    const QList<Part> parts = layOut();
    painter->setOpacity(color().alphaF());
    for (const Part &part : parts)
        painter->drawImage(part.target, m_picture, part.source);
}

QSGNode *SoftShadow::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    if (!isVisible()) {
        delete old;
        return nullptr;
    }
    const QList<Part> parts = layOut();
    if (parts.isEmpty() || !window()) {
        delete old;
        return nullptr;
    }
    return pictureNode(window(), old, m_pictureKey, m_picture, color().alphaF(), parts, QSGTexture::Nearest);
}

RoundImage::RoundImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &RoundImage::urlChanged, this, &RoundImage::load);
}

void RoundImage::load()
{
    const quint64 request = ++m_request;
    m_source = url().isEmpty() ? QImage() : AppImageCache::shared().cached(url());
    setLoaded(!m_source.isNull());
    update();
    if (url().isEmpty() || loaded()) {
        setSettled(true);
        return;
    }
    setSettled(false);
    AppImageCache::shared().request(url(), this, [this, request](const QImage &image) {
        if (request != m_request)
            return;
        m_source = image;
        setLoaded(!image.isNull());
        setSettled(true);
        update();
    });
}

void RoundImage::paint(QPainter *painter)
{
    if (m_source.isNull() || width() <= 0 || height() <= 0)
        return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    static QCache<QString, QImage> scaled(32 * 1024 * 1024);
    const QString key = QString::number(m_source.cacheKey()) + QStringLiteral("@%1x%2").arg(pixels.width()).arg(pixels.height());
    const QImage *image = scaled.object(key);
    if (!image) {
        // Fill the square keeping the aspect ratio, then cut the overflow.
        const QImage filled = m_source.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        auto *cropped = new QImage(filled.copy((filled.width() - pixels.width()) / 2,
                                               (filled.height() - pixels.height()) / 2, pixels.width(), pixels.height()));
        scaled.insert(key, cropped, qMax<qsizetype>(1, cropped->sizeInBytes()));
        image = scaled.object(key);
        if (!image)
            return;
    }
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, width(), height()));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(circle);
    painter->drawImage(QRectF(0, 0, width(), height()), *image);
}

GradientText::GradientText(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &GradientText::textChanged, this, &GradientText::layOut);
    connect(this, &GradientText::fontChanged, this, &GradientText::layOut);
    connect(this, &GradientText::startColorChanged, this, [this] { update(); });
    connect(this, &GradientText::endColorChanged, this, [this] { update(); });
}

void GradientText::layOut()
{
    const QFontMetricsF metrics(font());
    setImplicitSize(std::ceil(metrics.horizontalAdvance(text())), std::ceil(metrics.height()));
    update();
}

void GradientText::paint(QPainter *painter)
{
    if (text().isEmpty() || width() <= 0)
        return;
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, startColor());
    gradient.setColorAt(1, endColor());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font());
    painter->setPen(QPen(QBrush(gradient), 0));
    painter->drawText(QPointF(0, QFontMetricsF(font()).ascent()), text());
}
