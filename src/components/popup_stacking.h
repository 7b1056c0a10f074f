#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// Keeps every popup of a window above the popup it was opened from: a sheet
// stands high in the overlay, and a drop-down, a menu or a picker opened
// inside it would otherwise open under it. Give it the window's overlay:
//   PopupStacking { overlay: Overlay.overlay }
class PopupStacking : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *overlay READ overlay WRITE setOverlay NOTIFY overlayChanged)

public:
    explicit PopupStacking(QObject *parent = nullptr);

    QQuickItem *overlay() const;
    void setOverlay(QQuickItem *overlay);

    // The popup item holding `item` (the frame of the popup it stands in), or nullptr.
    static QQuickItem *holdingPopupItem(QObject *item);
    // Raises a popup's item above the popup it was opened from.
    static void raiseAboveHolder(QQuickItem *popupItem);

Q_SIGNALS:
    void overlayChanged();

private:
    void watchChildren();

    QPointer<QQuickItem> m_overlay;
    QSet<QQuickItem *> m_watched;
};
