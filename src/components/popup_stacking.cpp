#include "components/popup_stacking.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>

#include <algorithm>

namespace {

bool isPopupItem(const QQuickItem *item)
{
    return item->inherits("QQuickPopupItem");
}

// The children of an item from the top of the drawing down.
QList<QQuickItem *> topFirst(const QQuickItem *item)
{
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(), [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    std::reverse(children.begin(), children.end());
    return children;
}

// The shown items under a scene point inside `item`, innermost and topmost
// first, as the window would offer them the wheel.
void itemsUnder(QQuickItem *item, const QPointF &scenePoint, QList<QQuickItem *> &found)
{
    if (!item->isVisible() || !item->isEnabled())
        return;
    const bool inside = item->contains(item->mapFromScene(scenePoint));
    if (item->clip() && !inside)
        return;
    const QList<QQuickItem *> children = topFirst(item);
    // The item stands among its children where z = 0 would: above those drawn under it.
    bool placed = false;
    for (QQuickItem *child : children) {
        if (!placed && child->z() < 0) {
            placed = true;
            if (inside)
                found << item;
        }
        itemsUnder(child, scenePoint, found);
    }
    if (!placed && inside)
        found << item;
}

} // namespace

PopupStacking::PopupStacking(QObject *parent)
    : QObject(parent)
{
}

QQuickItem *PopupStacking::overlay() const
{
    return m_overlay;
}

void PopupStacking::setOverlay(QQuickItem *overlay)
{
    if (m_overlay == overlay)
        return;
    if (m_overlay)
        disconnect(m_overlay, nullptr, this, nullptr);
    if (m_window)
        m_window->removeEventFilter(this);
    m_overlay = overlay;
    m_window = m_overlay ? m_overlay->window() : nullptr;
    if (m_overlay) {
        connect(m_overlay, &QQuickItem::childrenChanged, this, &PopupStacking::watchChildren);
        watchChildren();
    }
    // Installed after the overlay's own filter, so it sees the wheel first.
    if (m_window)
        m_window->installEventFilter(this);
    Q_EMIT overlayChanged();
}

QQuickItem *PopupStacking::holdingPopupItem(QObject *object)
{
    // The visual parent first (where the popup is placed), then the object
    // that declares it: a popup placed on the overlay itself still belongs
    // to the sheet that declares it.
    QQuickItem *start = qobject_cast<QQuickItem *>(object);
    for (QObject *up = object; !start && up; up = up->parent())
        start = qobject_cast<QQuickItem *>(up);
    for (QQuickItem *item = start; item; item = item->parentItem()) {
        if (isPopupItem(item))
            return item;
    }
    return nullptr;
}

void PopupStacking::raiseAboveHolder(QQuickItem *popupItem)
{
    QObject *popup = popupItem ? popupItem->parent() : nullptr;
    if (!popup || !popup->inherits("QQuickPopup"))
        return;
    QQuickItem *holder = holdingPopupItem(popup->property("parent").value<QQuickItem *>());
    if (!holder || holder == popupItem)
        holder = holdingPopupItem(popup->parent());
    if (!holder || holder == popupItem || popupItem->isAncestorOf(holder))
        return;
    if (popupItem->z() <= holder->z())
        popup->setProperty("z", holder->z() + 1);
}

void PopupStacking::watchChildren()
{
    if (!m_overlay)
        return;
    for (QQuickItem *child : m_overlay->childItems()) {
        if (!isPopupItem(child))
            continue;
        if (!m_watched.contains(child)) {
            m_watched.insert(child);
            connect(child, &QQuickItem::visibleChanged, this, [this, child] {
                if (child->isVisible()) {
                    raiseAboveHolder(child);
                    closeTooltipsUnder(child);
                }
            });
            connect(child, &QObject::destroyed, this, [this, child] { m_watched.remove(child); });
        }
        if (child->isVisible()) {
            raiseAboveHolder(child);
            closeTooltipsUnder(child);
        }
    }
}

void PopupStacking::closeTooltipsUnder(QQuickItem *popupItem)
{
    QObject *popup = popupItem->parent();
    if (!m_overlay || !popup || !popup->property("modal").toBool())
        return;
    for (QQuickItem *child : m_overlay->childItems()) {
        QObject *tip = child->parent();
        if (child == popupItem || !child->isVisible() || !tip || !tip->inherits("QQuickToolTip"))
            continue;
        // A tooltip of a control inside the new popup stays.
        auto *control = tip->property("parent").value<QQuickItem *>();
        if (control && popupItem->isAncestorOf(control))
            continue;
        QMetaObject::invokeMethod(tip, "close");
    }
}

bool PopupStacking::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Wheel && deliverWheelToTopPopup(event))
        return true;
    return QObject::eventFilter(watched, event);
}

bool PopupStacking::deliverWheelToTopPopup(QEvent *event)
{
    if (!m_overlay || !m_overlay->isVisible())
        return false;
    auto *wheel = static_cast<QWheelEvent *>(event);
    const QPointF scenePoint = wheel->position();
    // The shown popups, top first: the one under the point, and whether a
    // modal one lies below it.
    QQuickItem *target = nullptr;
    bool modalBelow = false;
    for (QQuickItem *child : topFirst(m_overlay)) {
        if (!isPopupItem(child) || !child->isVisible())
            continue;
        QObject *popup = child->parent();
        if (!target) {
            if (child->contains(child->mapFromScene(scenePoint)))
                target = child;
            else if (popup && popup->property("modal").toBool())
                return false;
            continue;
        }
        if (popup && popup->property("modal").toBool()) {
            modalBelow = true;
            break;
        }
    }
    if (!target || !modalBelow)
        return false;
    QList<QQuickItem *> candidates;
    itemsUnder(target, scenePoint, candidates);
    for (QQuickItem *item : std::as_const(candidates)) {
        const QPointF local = item->mapFromScene(scenePoint);
        QWheelEvent copy(local, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                         wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source(), wheel->pointingDevice());
        copy.setTimestamp(wheel->timestamp());
        copy.setAccepted(false);
        QCoreApplication::sendEvent(item, &copy);
        if (copy.isAccepted())
            break;
    }
    // Whether an item took it or not, nothing under the popup may.
    wheel->accept();
    return true;
}
