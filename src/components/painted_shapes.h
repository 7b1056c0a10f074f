#pragma once

#include "platform/property.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QUrl>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QVariantList>

#include <functional>
#include <QtQml/qqmlregistration.h>

// An item the scene graph draws from a picture, drawn again when its size or
// its window's pixel ratio changes; or, where the window paints with QPainter,
// one it may paint straight into the window.
class PictureItem : public QQuickItem
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit PictureItem(QQuickItem *parent = nullptr);

    // A part of the picture and where it goes.
    struct Part
    {
        QRectF target; // item coordinates
        QRectF source; // picture pixels
        // Sampled at the nearest pixel whatever the item's `smooth` says.
        bool nearest = false;
    };

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    // A node showing what `draw` paints at the item's size, painted again when
    // the size, the pixel ratio or `look` changes. The scene graph holds the
    // only copy of the picture.
    QSGNode *ownPictureNode(QSGNode *old, const QString &look, const std::function<void(QPainter *)> &draw);
    // Whether the window draws with QPainter (no graphics card): there a
    // picture is the texture and stays in memory, so painting each frame
    // straight into the window costs less.
    bool paintsStraight() const;
    // Under that renderer, a node painting `draw` straight into the window at
    // the item's size, keeping no picture. `draw` runs whenever the window
    // paints that area, so it holds (shared) copies of what it reads; it is
    // kept, and the area painted again, only when the size or `look` changes.
    QSGNode *straightNode(QSGNode *old, const QString &look, std::function<void(QPainter *)> draw);
};

// A rounded rectangle filled and bordered with linear gradients (colours evenly
// spread, or one colour for a flat fill). The border is drawn inside the edge.
// Drawn by the scene graph from a picture that rectangles of one look share
// (the cards of a list): along an axis its look does not change, a small one
// whose straight middle is stretched. An animated one (sharesPicture: false)
// keeps its own whole, or without a graphics card is painted straight into
// the window.
class GradientRect : public PictureItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum Axis {
        Diagonal,    // top-leading corner to bottom-trailing corner
        Vertical,    // top edge to bottom edge
        TopToCenter, // top edge to the middle
        Horizontal,  // leading edge to trailing edge
        Custom,      // from startPoint to endPoint, in fractions of the size
    };
    Q_ENUM(Axis)

private:
    VZ_PROPERTY(qreal, radius, setRadius, 0)
    VZ_PROPERTY(QVariantList, fillColors, setFillColors)
    VZ_PROPERTY(Axis, fillAxis, setFillAxis, Diagonal)
    VZ_PROPERTY(QPointF, startPoint, setStartPoint, 0, 0)
    VZ_PROPERTY(QPointF, endPoint, setEndPoint, 1, 1)
    VZ_PROPERTY(QVariantList, borderColors, setBorderColors)
    VZ_PROPERTY(Axis, borderAxis, setBorderAxis, Diagonal)
    VZ_PROPERTY(qreal, borderWidth, setBorderWidth, 0)
    VZ_PROPERTY(bool, sharesPicture, setSharesPicture, true)

public:
    explicit GradientRect(QQuickItem *parent = nullptr);
    // Draws the rectangle at the item's size.
    void paint(QPainter *painter);
    // The size of the picture the window last drew it from, in pixels (empty
    // when painted straight into the window).
    QSize picturePixels() const { return m_picturePixels; }

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    QSize m_picturePixels;
};

// The soft shadow of a rounded rectangle: the item is the shape grown by
// `blurRadius` on every side; the shape inside it casts a blurred shadow.
// Drawn by the scene graph from one small picture, its straight middle row and
// column stretched: a card's shadow never costs a picture of the card's size.
class SoftShadow : public PictureItem
{
    Q_OBJECT
    QML_ELEMENT
    VZ_PROPERTY(qreal, cornerRadius, setCornerRadius, 0)
    VZ_PROPERTY(qreal, blurRadius, setBlurRadius, 0)
    VZ_PROPERTY(QColor, color, setColor, Qt::transparent)

public:
    explicit SoftShadow(QQuickItem *parent = nullptr);
    // Draws what the window shows of the shadow.
    void paint(QPainter *painter);
    // The shadow of `pixels` blurred whole, in one picture: what paint() draws,
    // which for a large shape stretches the straight edges of a small one.
    static QImage wholePicture(QSize pixels, qreal ratio, qreal cornerRadius, qreal blurRadius, QColor color);

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    // The parts of the shadow at its size (none when nothing shows); makes
    // m_picture what they are cut from.
    QList<Part> layOut();

    QImage m_picture;
    QString m_pictureKey;
};

// A photo from the image cache filling a circle (the overflow is cut). The
// picture is read off the interface thread; `loaded` says whether one came,
// `settled` whether the cache has answered (true with no url).
// Scaled copies are kept, so a list of cards does not scale the same photo again.
class RoundImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    VZ_PROPERTY(QUrl, url, setUrl)
    VZ_READONLY_PROPERTY(bool, loaded, setLoaded, false)
    VZ_READONLY_PROPERTY(bool, settled, setSettled, true)

public:
    explicit RoundImage(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

private:
    void load();

    QImage m_source;
    quint64 m_request = 0; // the reading whose answer is awaited
};

// One line of text filled with a gradient from left to right, painted with
// QPainter so that every renderer shows it: a shader effect over a hidden
// text draws nothing where the window paints without a graphics card.
class GradientText : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    VZ_PROPERTY(QString, text, setText)
    VZ_PROPERTY(QFont, font, setFont)
    VZ_PROPERTY(QColor, startColor, setStartColor)
    VZ_PROPERTY(QColor, endColor, setEndColor)

public:
    explicit GradientText(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

private:
    void layOut();
};
