#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// Keeps every popup of a window above the popup it was opened from: a sheet
// stands high in the overlay, and a drop-down, a menu or a picker opened
// inside it would otherwise open under it. It also hands the wheel turned over
// such a popup to that popup's lists: Qt's overlay gives it to the modal sheet
// under it, which eats it. A modal popup that opens closes the tooltips of
// the controls it covers. Give it the window's overlay:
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchChildren();
    // Closes the shown tooltips of controls outside a modal popup that opens.
    void closeTooltipsUnder(QQuickItem *popupItem);
    // Delivers a wheel turned over a popup standing above another modal
    // popup to the items under it, innermost first; false when it is not one.
    bool deliverWheelToTopPopup(QEvent *event);

    QPointer<QQuickItem> m_overlay;
    QPointer<QWindow> m_window;
    QSet<QQuickItem *> m_watched;
};
