/*
 * Draws a picture clipped to an ellipse and a line of gradient text with QPainter, as Qt Quick
 * items. The costly work is done when a property changes and not at each paint: the source is
 * decoded in setSource, and the text is measured in updateSize. Both then call update(), which
 * schedules the repaint.
 */
#include "launch_painted.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

CircleImage::CircleImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

QImage CircleImage::load(const QString &source)
{
    if (source.isEmpty())
        return QImage();
    if (source.startsWith(QLatin1String("data:"))) {
        // In "data:image/png;base64,AAAA" the part before the comma must end with ";base64" and
        // the part after it is decoded. Any other encoding gives a null image.
        const qsizetype comma = source.indexOf(QLatin1Char(','));
        if (comma < 0 || !source.left(comma).endsWith(QLatin1String(";base64")))
            return QImage();
        return QImage::fromData(QByteArray::fromBase64(source.mid(comma + 1).toLatin1()));
    }
    const QUrl url(source);
    // "qrc:/a/b.png" has the path "/a/b.png" and becomes ":/a/b.png", the form in which QImage
    // reads a resource.
    if (url.scheme() == QLatin1String("qrc"))
        return QImage(QLatin1Char(':') + url.path());
    if (url.isLocalFile())
        return QImage(url.toLocalFile());
    return QImage();
}

void CircleImage::setSource(const QString &source)
{
    if (m_source == source)
        return;
    m_source = source;
    // Decoded once per source, not at each paint.
    m_image = load(source);
    // Set before sourceChanged, so that a handler of that signal already reads the state of the
    // new source.
    setReady(!m_image.isNull());
    Q_EMIT sourceChanged();
    update();
}

void CircleImage::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF target(0, 0, width(), height());
    // A 200x100 picture in a 50x50 item is scaled to 100x50 and drawn from x = -25: 25 pixels on
    // either side fall outside the clip.
    const QSizeF filled = QSizeF(m_image.size()).scaled(target.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF drawn((width() - filled.width()) / 2, (height() - filled.height()) / 2, filled.width(), filled.height());
    QPainterPath circle;
    circle.addEllipse(target);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(circle);
    painter->drawImage(drawn, m_image);
}

GradientLabel::GradientLabel(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    for (auto signal : {&GradientLabel::textChanged, &GradientLabel::pixelSizeChanged})
        connect(this, signal, this, &GradientLabel::updateSize);
    for (auto signal : {&GradientLabel::startColorChanged, &GradientLabel::endColorChanged})
        connect(this, signal, this, [this] { update(); });
    // The default values raise no change signal, so the first implicit size is set here.
    updateSize();
}

QFont GradientLabel::font() const
{
    QFont font = QGuiApplication::font();
    // A font needs a pixel size above zero: 0.3 rounds to 0 and is raised to 1.
    font.setPixelSize(qMax(1, qRound(pixelSize())));
    font.setWeight(QFont::Bold);
    return font;
}

void GradientLabel::updateSize()
{
    const QFontMetricsF metrics(font());
    setImplicitSize(std::ceil(metrics.horizontalAdvance(text())), std::ceil(metrics.height()));
    update();
}

void GradientLabel::paint(QPainter *painter)
{
    // The gradient spans the item and not the text: centred text in a wider item shows only the
    // middle of the colour range.
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, startColor());
    gradient.setColorAt(1, endColor());
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font());
    painter->setPen(QPen(QBrush(gradient), 1));
    painter->drawText(QRectF(0, 0, width(), height()), Qt::AlignCenter, text());
}
