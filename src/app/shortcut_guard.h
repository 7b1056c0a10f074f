#pragma once

#include <QObject>
#include <QPointer>

class QQuickWindow;
class QWindow;

// While a panel or an alert stands over the main window, the window takes
// none of its shortcuts: no second panel behind the first, no search, no
// quitting. A panel or a system alert is a modal window of its own, which
// has the keyboard and keeps it: a shortcut pressed in the window it covers,
// or that window given the keyboard, hands the keyboard back to it. An alert
// card drawn in the window takes no shortcut of the window either. The
// panel's own shortcuts, and those of windows it does not cover, still work.
class ShortcutGuard : public QObject
{
    Q_OBJECT

public:
    // Watches the application's events for the main window.
    explicit ShortcutGuard(QQuickWindow *mainWindow, QObject *parent = nullptr);
    ~ShortcutGuard() override;

    // Whether `modal`, shown, keeps the user's input from `window`.
    static bool covers(const QWindow *modal, const QWindow *window);
    // The window that `object` (a shortcut's owner) stands in, if any.
    static QWindow *windowOf(const QObject *object);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool alertCardShown() const;
    void keepKeyboardInModal();

    QPointer<QQuickWindow> m_mainWindow;
};
