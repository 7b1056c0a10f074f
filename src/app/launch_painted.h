#pragma once

// Two small painted items of the launch screen that need no shader effect
// (so that they draw with every scene graph backend): a picture cut to a
// circle, and a line of text painted with a horizontal gradient.

#include "platform/property.h"

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// An image filling the item (aspect kept, overflow cut) inside a circle. The
// source is a "data:" source of image bytes, a "qrc:" or a local file URL.
class CircleImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    // The source gave an image.
    VZ_READONLY_PROPERTY(bool, ready, setReady, false)

public:
    explicit CircleImage(QQuickItem *parent = nullptr);

    const QString &source() const { return m_source; }
    void setSource(const QString &source);
    void paint(QPainter *painter) override;

    // The image a source gives; a null image when it gives none.
    static QImage load(const QString &source);

Q_SIGNALS:
    void sourceChanged();

private:
    QString m_source;
    QImage m_image;
};

// One line of bold text painted with a gradient from its leading to its trailing edge.
class GradientLabel : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    VZ_PROPERTY(QString, text, setText)
    VZ_PROPERTY(qreal, pixelSize, setPixelSize, 22)
    VZ_PROPERTY(QColor, startColor, setStartColor, Qt::white)
    VZ_PROPERTY(QColor, endColor, setEndColor, Qt::white)

public:
    explicit GradientLabel(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

private:
    QFont font() const;
    void updateSize();
};
