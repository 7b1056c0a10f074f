#include "shortcut_guard.h"

#include "components/app_alert.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QWidget>

#include <algorithm>

ShortcutGuard::ShortcutGuard(QQuickWindow *mainWindow, QObject *parent)
    : QObject(parent)
    , m_mainWindow(mainWindow)
{
    QCoreApplication::instance()->installEventFilter(this);
    // A window the panel covers given the keyboard (a click on it, the
    // window manager) gives it back to the panel.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focused) {
        const QWindow *modal = QGuiApplication::modalWindow();
        if (focused && modal && covers(modal, focused))
            QTimer::singleShot(0, this, &ShortcutGuard::keepKeyboardInModal);
    });
}

ShortcutGuard::~ShortcutGuard()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool ShortcutGuard::covers(const QWindow *modal, const QWindow *window)
{
    if (!modal || !window || window == modal || !modal->isVisible())
        return false;
    // A window standing over the modal one (its own popups) is not covered.
    for (const QWindow *up = window->transientParent(); up; up = up->transientParent()) {
        if (up == modal)
            return false;
    }
    if (modal->modality() == Qt::ApplicationModal)
        return true;
    if (modal->modality() != Qt::WindowModal)
        return false;
    for (const QWindow *up = modal->transientParent(); up; up = up->transientParent()) {
        if (up == window)
            return true;
    }
    return false;
}

QWindow *ShortcutGuard::windowOf(const QObject *object)
{
    for (const QObject *up = object; up; up = up->parent()) {
        if (const auto *item = qobject_cast<const QQuickItem *>(up))
            return item->window();
        if (up->isWindowType())
            return const_cast<QWindow *>(static_cast<const QWindow *>(up));
        // A panel's own actions and shortcuts.
        if (up->isWidgetType())
            return static_cast<const QWidget *>(up)->window()->windowHandle();
    }
    return nullptr;
}

bool ShortcutGuard::alertCardShown() const
{
    if (!m_mainWindow)
        return false;
    const QList<AppAlertPresenter *> presenters = m_mainWindow->findChildren<AppAlertPresenter *>();
    return std::any_of(presenters.cbegin(), presenters.cend(),
                       [](const AppAlertPresenter *presenter) { return presenter->isVisible(); });
}

void ShortcutGuard::keepKeyboardInModal()
{
    QWindow *modal = QGuiApplication::modalWindow();
    if (modal && modal->isVisible() && QGuiApplication::focusWindow() != modal)
        modal->requestActivate();
}

bool ShortcutGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Shortcut)
        return false;
    QWindow *owner = windowOf(watched);
    if (const QWindow *modal = QGuiApplication::modalWindow(); modal && owner && covers(modal, owner)) {
        keepKeyboardInModal();
        return true;
    }
    return owner && owner == m_mainWindow && alertCardShown();
}
