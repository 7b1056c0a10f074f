#pragma once

// The pills of one day cell of the month grid, painted as one item: a month
// of busy days would otherwise make hundreds of items (a rounded tint, a bar
// and a line of text each) every time the page is shown.

#include "platform/property.h"

#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class CalendarPillStack : public QQuickPaintedItem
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
    void paint(QPainter *painter) override;

    // The height of one pill: a line of its text and a point above and below.
    static qreal pillHeight();

protected:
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

    QList<Pill> m_drawn;
};
