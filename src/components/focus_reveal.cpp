/*
 * Remembers whether the last input seen by one window was a key press or a pointer action, and
 * scrolls when the active focus item changes after a key. setWindow moves both the event filter
 * and the signal connection from the old window to the new one. reveal then walks up the parents
 * of the item and adjusts each flickable on the way, with shownOffset working out each axis.
 */
#include "components/focus_reveal.h"

#include <QEvent>
#include <QQuickItem>

#include <algorithm>

FocusReveal::FocusReveal(QObject *parent) : QObject(parent) {}

void FocusReveal::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    // The pointer is a QPointer, so a window destroyed meanwhile reads as null and has nothing to
    // disconnect.
    if (m_window) {
        m_window->removeEventFilter(this);
        disconnect(m_window, nullptr, this, nullptr);
    }
    m_window = window;
    if (m_window) {
        m_window->installEventFilter(this);
        connect(m_window, &QQuickWindow::activeFocusItemChanged, this, &FocusReveal::focusChanged);
    }
    Q_EMIT windowChanged();
}

bool FocusReveal::eventFilter(QObject *watched, QEvent *event)
{
    // The filter runs before the window handles the event, so the flag is already up to date when
    // that event moves the focus.
    switch (event->type()) {
    case QEvent::KeyPress:
        m_byKeyboard = true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::Wheel:
        m_byKeyboard = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FocusReveal::focusChanged()
{
    if (m_byKeyboard && m_window)
        reveal(m_window->activeFocusItem());
}

namespace {

// The new scroll offset along one axis that shows [start, end] inside a
// viewport of `size` at `offset`, within [lowest, highest].
qreal shownOffset(qreal start, qreal end, qreal offset, qreal size, qreal lowest, qreal highest, qreal margin)
{
    // With size 100, offset 0 and margin 12, an item from 150 to 180 gives 180 + 12 - 100 = 92;
    // one already in view with its margins keeps the offset.
    qreal wanted = offset;
    if (end - start + 2 * margin > size || start - margin < offset)
        wanted = start - margin;
    else if (end + margin > offset + size)
        wanted = end + margin - size;
    // Content smaller than the viewport puts highest below lowest, and std::clamp requires ordered
    // bounds, so lowest then serves as both.
    return std::clamp(wanted, lowest, std::max(lowest, highest));
}

} // namespace

void FocusReveal::reveal(QQuickItem *item, qreal margin)
{
    if (!item)
        return;
    for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (!up->inherits("QQuickFlickable"))
            continue;
        auto *content = up->property("contentItem").value<QQuickItem *>();
        if (!content)
            continue;
        // Measured again at each level, so an outer flickable works from where the item sits after
        // the inner one has scrolled.
        const QRectF shown = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
        const qreal originY = up->property("originY").toReal();
        const qreal originX = up->property("originX").toReal();
        const qreal y = shownOffset(shown.top(), shown.bottom(), up->property("contentY").toReal(), up->height(),
                                    originY, originY + up->property("contentHeight").toReal() - up->height(), margin);
        const qreal x = shownOffset(shown.left(), shown.right(), up->property("contentX").toReal(), up->width(),
                                    originX, originX + up->property("contentWidth").toReal() - up->width(), margin);
        if (up->property("contentHeight").toReal() > up->height())
            up->setProperty("contentY", y);
        if (up->property("contentWidth").toReal() > up->width())
            up->setProperty("contentX", x);
    }
}
