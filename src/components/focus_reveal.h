#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// Keeps what the keyboard focuses in sight: when a key moves the focus to an
// item scrolled out of its list or page, each flickable holding it scrolls
// just enough to show it whole. A click never scrolls, so the item under the
// pointer stays where it was pressed.
class FocusReveal : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)

public:
    explicit FocusReveal(QObject *parent = nullptr);

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    // Scrolls the flickables holding `item` so that it shows whole, with a
    // margin; an item larger than its flickable shows from its top.
    static void reveal(QQuickItem *item, qreal margin = 12);

Q_SIGNALS:
    void windowChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusChanged();

    QPointer<QQuickWindow> m_window;
    bool m_byKeyboard = false;
};
