#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QUrl>

#include <functional>

class AppLaunchState;
class Notifier;
class QWindow;

// Stages the launch (the main window stays hidden behind the splash until the
// splash posts VelbraWindowExpand) and takes the session files handed over by
// the file manager or by a later start.
class AppDelegate : public QObject
{
    Q_OBJECT

public:
    using SplashFactory = std::function<QWindow *()>;

    // Between VelbraWindowExpand and the splash giving way to the main window.
    static constexpr int handOffDelayMs = 50;
    // The longest wait for the splash's first frame before the main window is made.
    static constexpr int firstFrameWaitMs = 500;
    // A main window whose frame is smaller than this is put back at its size.
    static constexpr QSize smallestKeptFrame{900, 700};

    AppDelegate(Notifier &notifier, AppLaunchState &launchState, QObject *parent = nullptr);
    ~AppDelegate() override;

    // Makes the splash window (owned by the delegate from then on).
    void setSplashFactory(SplashFactory factory) { m_splashFactory = std::move(factory); }
    // The main window's fixed size (its minimum and maximum).
    void setMainWindowSize(const QSize &size) { m_mainWindowSize = size; }

    // Shows the splash before the main window is made, and returns once its
    // first frame is drawn (or after half a second): a slow first start shows
    // the splash at once instead of nothing.
    void showSplashFirst();
    // Hides the main window, shows the splash (unless it is shown already) and
    // waits for VelbraWindowExpand.
    void applicationDidFinishLaunching(QWindow *mainWindow);

    // Whether a URL names a session file: extension "cdb", in any case.
    static bool isSessionFile(const QUrl &url);
    // Takes a session file: brings the main window forward, posts
    // VelbraOpenCDBFile with the file's URL and closes the other windows;
    // while a panel or an alert stands, brings that forward instead and
    // takes the file once it has gone.
    // False (and nothing done) for another kind of file.
    bool openFile(const QString &path);
    // Takes the first session file of the list and ignores the others.
    void openUrls(const QList<QUrl> &urls);
    // A start without files while running: brings the main window back when no
    // window is shown.
    void handleReopen();

    QWindow *mainWindow() const;
    QWindow *splashWindow() const;

private:
    void showSplashWindow();
    void splashEnded();
    void ensureMainWindowSize();
    void bringMainWindowForward();
    void closeOtherWindows();
    void take(const QUrl &url);
    // The shown panel or alert that keeps the user's input from the window.
    static QWindow *standingModal();
    void waitForModal(QWindow *modal);
    void takeWaitingFile();

    Notifier &m_notifier;
    AppLaunchState &m_launchState;
    SplashFactory m_splashFactory;
    QSize m_mainWindowSize{1280, 920};
    QPointer<QWindow> m_mainWindow;
    QPointer<QWindow> m_splashWindow;
    QMetaObject::Connection m_expandObserver;
    // A session file handed over while a panel or an alert stood.
    QUrl m_waitingUrl;
    QMetaObject::Connection m_modalObserver;
    QMetaObject::Connection m_modalGoneObserver;
};

// Keeps the main window at its fixed size: no resizing by the user, except in
// full screen (F11), after which it comes back at its size, centred.
class MainWindowConfigurator : public QObject
{
    Q_OBJECT

public:
    MainWindowConfigurator(QWindow *window, const QSize &size, QObject *parent = nullptr);

    void toggleFullScreen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void windowStateChanged(Qt::WindowState state);
    void fixSize();

    QPointer<QWindow> m_window;
    QSize m_size;
    bool m_fullScreen = false;
};
