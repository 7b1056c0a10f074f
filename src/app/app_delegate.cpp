#include "app_delegate.h"

#include "appcore/launch_state.h"
#include "appcore/notifier.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

// The visible area of the window's screen, else of the primary screen.
QRect visibleArea(const QWindow *window)
{
    if (window && window->screen())
        return window->screen()->availableGeometry();
    if (QScreen *primary = QGuiApplication::primaryScreen())
        return primary->availableGeometry();
    return QRect(0, 0, 1440, 900);
}

// Puts the window at its size, centred on the visible area of its screen.
void placeAtSize(QWindow *window, const QSize &size)
{
    window->resize(size);
    const QMargins frame = window->frameMargins();
    QRect target(QPoint(), size.grownBy(frame));
    target.moveCenter(visibleArea(window).center());
    window->setFramePosition(target.topLeft());
}

// The largest window side Qt accepts (no limit).
constexpr int maxWindowSide = (1 << 24) - 1;

bool isFullScreen(const QWindow *window)
{
    return window->windowStates().testFlag(Qt::WindowFullScreen);
}

} // namespace

AppDelegate::AppDelegate(Notifier &notifier, AppLaunchState &launchState, QObject *parent)
    : QObject(parent)
    , m_notifier(notifier)
    , m_launchState(launchState)
{
}

AppDelegate::~AppDelegate()
{
    delete m_splashWindow;
}

QWindow *AppDelegate::mainWindow() const
{
    return m_mainWindow;
}

QWindow *AppDelegate::splashWindow() const
{
    return m_splashWindow;
}

void AppDelegate::applicationDidFinishLaunching(QWindow *mainWindow)
{
    m_mainWindow = mainWindow;
    if (m_mainWindow)
        m_mainWindow->hide();
    if (!m_splashWindow)
        showSplashWindow();
    m_expandObserver = connect(&m_notifier, &Notifier::posted, this, [this](const QString &name) {
        if (name == Notifier::velbraWindowExpand())
            splashEnded();
    });
}

void AppDelegate::showSplashFirst()
{
    if (m_splashWindow)
        return;
    showSplashWindow();
    if (!m_splashWindow)
        return;
    QEventLoop loop;
    // By name: the splash is a Qt Quick window, which this library does not link.
    if (!connect(m_splashWindow, SIGNAL(frameSwapped()), &loop, SLOT(quit())))
        return;
    QTimer::singleShot(firstFrameWaitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void AppDelegate::showSplashWindow()
{
    if (!m_splashFactory)
        return;
    m_splashWindow = m_splashFactory();
    if (!m_splashWindow)
        return;
    const QSize size = m_splashWindow->size();
    QRect target(QPoint(), size);
    target.moveCenter(visibleArea(m_splashWindow).center());
    m_splashWindow->setPosition(target.topLeft());
    m_splashWindow->show();
    m_splashWindow->raise();
    m_splashWindow->requestActivate();
}

void AppDelegate::splashEnded()
{
    // Only the first notification counts.
    disconnect(m_expandObserver);
    m_launchState.setSplashCompleted(true);
    QTimer::singleShot(handOffDelayMs, this, [this] {
        ensureMainWindowSize();
        // The main window is shown before the splash goes, so that the
        // application never finds itself without a window.
        bringMainWindowForward();
        if (m_splashWindow) {
            m_splashWindow->close();
            m_splashWindow->deleteLater();
            m_splashWindow = nullptr;
        }
    });
}

void AppDelegate::ensureMainWindowSize()
{
    if (!m_mainWindow || isFullScreen(m_mainWindow))
        return;
    m_mainWindow->setMinimumSize(m_mainWindowSize);
    m_mainWindow->setMaximumSize(m_mainWindowSize);
    const QRect frame = m_mainWindow->frameGeometry();
    if (frame.width() >= smallestKeptFrame.width() && frame.height() >= smallestKeptFrame.height())
        return;
    placeAtSize(m_mainWindow, m_mainWindowSize);
}

void AppDelegate::bringMainWindowForward()
{
    if (!m_mainWindow)
        return;
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->requestActivate();
}

bool AppDelegate::isSessionFile(const QUrl &url)
{
    // A file named ".cdb" is hidden and has no extension.
    const QString name = QFileInfo(url.path()).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && name.mid(dot + 1).toLower() == QLatin1String("cdb");
}

bool AppDelegate::openFile(const QString &path)
{
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (!isSessionFile(url))
        return false;
    take(url);
    return true;
}

void AppDelegate::openUrls(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls) {
        if (isSessionFile(url)) {
            take(url);
            return;
        }
    }
}

QWindow *AppDelegate::standingModal()
{
    QWindow *modal = QGuiApplication::modalWindow();
    return modal && modal->isVisible() ? modal : nullptr;
}

void AppDelegate::take(const QUrl &url)
{
    // A panel or an alert stands: raising the window would hide it while it
    // keeps the keyboard (Return would answer it unseen), and the question
    // the file asks would come under it. It comes forward instead, and the
    // file waits for it to go; a later file replaces a waiting one.
    if (QWindow *modal = standingModal()) {
        m_waitingUrl = url;
        waitForModal(modal);
        modal->raise();
        modal->requestActivate();
        return;
    }
    m_waitingUrl.clear();
    ensureMainWindowSize();
    bringMainWindowForward();
    m_notifier.post(Notifier::velbraOpenCDBFile(), url);
    QTimer::singleShot(0, this, &AppDelegate::closeOtherWindows);
}

void AppDelegate::waitForModal(QWindow *modal)
{
    disconnect(m_modalObserver);
    disconnect(m_modalGoneObserver);
    // Checked once the event is over: the panel's answer may open another.
    const auto gone = [this] { QTimer::singleShot(0, this, &AppDelegate::takeWaitingFile); };
    m_modalObserver = connect(modal, &QWindow::visibleChanged, this, [gone](bool visible) {
        if (!visible)
            gone();
    });
    m_modalGoneObserver = connect(modal, &QObject::destroyed, this, gone);
}

void AppDelegate::takeWaitingFile()
{
    if (m_waitingUrl.isEmpty())
        return;
    if (QWindow *modal = standingModal()) {
        waitForModal(modal);
        return;
    }
    disconnect(m_modalObserver);
    disconnect(m_modalGoneObserver);
    take(m_waitingUrl);
}

void AppDelegate::closeOtherWindows()
{
    if (!m_mainWindow)
        return;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (window == m_mainWindow || !window->isVisible() || window->transientParent())
            continue;
        // Dialogs, tool windows and popups stay, like the platform's panels.
        switch (window->type()) {
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Drawer:
        case Qt::Popup:
        case Qt::Tool:
        case Qt::ToolTip:
        case Qt::Desktop:
        case Qt::ForeignWindow:
            continue;
        default:
            break;
        }
        // The splash is only hidden: its timeline still has to post its end.
        window->close();
    }
    bringMainWindowForward();
}

void AppDelegate::handleReopen()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    const bool anyVisible = std::any_of(windows.begin(), windows.end(), [](QWindow *window) {
        return window->isVisible() && window->type() != Qt::ToolTip && window->type() != Qt::Popup;
    });
    if (!anyVisible)
        bringMainWindowForward();
}

MainWindowConfigurator::MainWindowConfigurator(QWindow *window, const QSize &size, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_size(size)
{
    if (!m_window)
        return;
    fixSize();
    placeAtSize(m_window, m_size);
    m_window->installEventFilter(this);
    connect(m_window, &QWindow::windowStateChanged, this, &MainWindowConfigurator::windowStateChanged);
}

void MainWindowConfigurator::fixSize()
{
    m_window->setMinimumSize(m_size);
    m_window->setMaximumSize(m_size);
}

void MainWindowConfigurator::toggleFullScreen()
{
    if (!m_window)
        return;
    if (isFullScreen(m_window)) {
        m_window->showNormal();
        return;
    }
    // The size limits would keep the window from filling the screen.
    m_window->setMinimumSize(QSize(0, 0));
    m_window->setMaximumSize(QSize(maxWindowSide, maxWindowSide));
    m_window->showFullScreen();
}

void MainWindowConfigurator::windowStateChanged(Qt::WindowState state)
{
    const bool fullScreen = state == Qt::WindowFullScreen;
    if (m_fullScreen && !fullScreen) {
        fixSize();
        placeAtSize(m_window, m_size);
    }
    m_fullScreen = fullScreen;
}

bool MainWindowConfigurator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F11 && key->modifiers() == Qt::NoModifier) {
            toggleFullScreen();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
