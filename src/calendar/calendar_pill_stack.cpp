#include "calendar/calendar_pill_stack.h"

#include "calendar/calendar_models.h"
#include "components/hex_color.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace {

QFont pillFont()
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(9);
    font.setWeight(QFont::Medium);
    return font;
}

// Where the text starts in a pill (after the bar), and the room it has.
constexpr qreal textX = 2 + 2.5 + 3;
qreal textWidthIn(qreal pillWidth)
{
    return pillWidth - 10;
}

// The glyphs of one line of `text`, and its natural width.
QList<QGlyphRun> lineGlyphs(const QString &text, qreal *naturalWidth)
{
    QTextLayout layout(text, pillFont());
    // As a text item lays out its line (design metrics, not hinted ones).
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setNumColumns(int(text.size()) + 1);
    layout.endLayout();
    if (naturalWidth)
        *naturalWidth = line.isValid() ? line.naturalTextWidth() : 0;
    return layout.glyphRuns();
}

} // namespace

CalendarPillStack::CalendarPillStack(QQuickItem *parent)
    : PictureItem(parent)
{
    connect(this, &CalendarPillStack::pillsChanged, this, &CalendarPillStack::takePills);
    connect(this, &CalendarPillStack::spacingChanged, this, &CalendarPillStack::takePills);
    connect(this, &CalendarPillStack::textColorChanged, this, [this] {
        ++m_look;
        update();
    });
}

qreal CalendarPillStack::pillHeight()
{
    // The bar is 10 points high; a line of the text, as a text item lays it
    // out, is taller.
    const QFontMetricsF metrics(pillFont());
    return std::max<qreal>(10, std::ceil(metrics.ascent() + metrics.descent())) + 2;
}

void CalendarPillStack::takePills()
{
    const qreal textWidth = textWidthIn(width());
    m_drawn.clear();
    m_drawn.reserve(pills().size());
    for (const QVariant &value : pills()) {
        const CalendarPillValue pill = value.value<CalendarPillValue>();
        Pill drawn{pill.title, HexColor::parse(pill.colorHex), {}, 0, false};
        drawn.glyphs = lineGlyphs(drawn.title, &drawn.naturalWidth);
        if (textWidth > 0 && drawn.naturalWidth > textWidth)
            layOut(drawn, textWidth);
        m_drawn.append(drawn);
    }
    const qsizetype count = m_drawn.size();
    setImplicitHeight(count > 0 ? count * pillHeight() + (count - 1) * spacing() : 0);
    ++m_look;
    update();
}

void CalendarPillStack::layOut(Pill &pill, qreal textWidth) const
{
    if (pill.naturalWidth > textWidth) {
        const QString elided = QFontMetricsF(pillFont()).elidedText(pill.title, Qt::ElideRight, textWidth);
        pill.glyphs = lineGlyphs(elided, nullptr);
        pill.elided = true;
    } else if (pill.elided) {
        pill.glyphs = lineGlyphs(pill.title, nullptr);
        pill.elided = false;
    }
}

void CalendarPillStack::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    PictureItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() == oldGeometry.width() || newGeometry.width() <= 0)
        return;
    // Only the titles too long for the new width (or no longer) change.
    const qreal textWidth = textWidthIn(newGeometry.width());
    for (Pill &pill : m_drawn)
        layOut(pill, textWidth);
    // A width within the same pixel may still cut a title elsewhere.
    ++m_look;
    update();
}

QSGNode *CalendarPillStack::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const QString look = QString::number(m_look);
    if (paintsStraight()) {
        // The node shares the laid-out pills; the item detaches its own when
        // they change.
        return straightNode(old, look,
                            [pills = m_drawn, width = width(), text = textColor(), gap = spacing()](QPainter *painter) {
                                paintPills(painter, pills, width, text, gap);
                            });
    }
    return ownPictureNode(old, look, [this](QPainter *painter) { paint(painter); });
}

void CalendarPillStack::paint(QPainter *painter)
{
    paintPills(painter, m_drawn, width(), textColor(), spacing());
}

void CalendarPillStack::paintPills(QPainter *painter, const QList<Pill> &pills, qreal width, const QColor &textColor,
                                   qreal spacing)
{
    const qreal height = pillHeight();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    qreal y = 0;
    for (const Pill &pill : pills) {
        QColor fill = pill.tint;
        fill.setAlphaF(0.12f);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(QRectF(0, y, width, height), 3, 3);
        // The bar in the middle of the row, the text at its top (1 point down).
        painter->setBrush(pill.tint);
        painter->drawRoundedRect(QRectF(2, y + 1 + (height - 2 - 10) / 2, 2.5, 10), 1.5, 1.5);
        painter->setPen(textColor);
        for (const QGlyphRun &run : pill.glyphs)
            painter->drawGlyphRun(QPointF(textX, y + 1), run);
        y += height + spacing;
    }
}
