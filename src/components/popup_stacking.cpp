#include "components/popup_stacking.h"

#include <QQuickItem>

namespace {

bool isPopupItem(const QQuickItem *item)
{
    return item->inherits("QQuickPopupItem");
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
    m_overlay = overlay;
    if (m_overlay) {
        connect(m_overlay, &QQuickItem::childrenChanged, this, &PopupStacking::watchChildren);
        watchChildren();
    }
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
            connect(child, &QQuickItem::visibleChanged, this, [child] {
                if (child->isVisible())
                    raiseAboveHolder(child);
            });
            connect(child, &QObject::destroyed, this, [this, child] { m_watched.remove(child); });
        }
        if (child->isVisible())
            raiseAboveHolder(child);
    }
}
