#pragma once

// The pills of one day cell of the month grid, painted as one item: a month
// of busy days would otherwise make hundreds of items (a rounded tint, a bar
// and a line of text each) every time the page is shown. Without a graphics
// card the window paints them itself at each frame, keeping no picture.

#include "components/painted_shapes.h"
#include "platform/property.h"

#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class CalendarPillStack : public PictureItem
{
    Q_OBJECT
    QML_ELEMENT
    // calendarPill values, top to bottom.
    VZ_PROPERTY(QVariantList, pills, setPills)
    VZ_PROPERTY(QColor, textColor, setTextColor, Qt::black)
    // Between two pills.
    VZ_PROPERTY(qreal, spacing, setSpacing, 1)

public:
    explicit CalendarPillStack(QQuickItem *parent = nullptr);
    void paint(QPainter *painter);

    // The height of one pill: a line of its text and a point above and below.
    static qreal pillHeight();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    // The titles are laid out when the pills or the width change (while the
    // page is being made), so that painting only draws glyphs.
    struct Pill
    {
        QString title;
        QColor tint;
        QList<QGlyphRun> glyphs;
        qreal naturalWidth = 0;
        bool elided = false;
    };
    void takePills();
    void layOut(Pill &pill, qreal textWidth) const;
    static void paintPills(QPainter *painter, const QList<Pill> &pills, qreal width, const QColor &textColor,
                           qreal spacing);

    QList<Pill> m_drawn;
    // Counts the changes of what is painted.
    quint64 m_look = 0;
};
