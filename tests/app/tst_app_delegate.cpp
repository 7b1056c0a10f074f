/*
 * Checks how AppDelegate passes from the splash to the main window, takes session files and treats
 * the other windows, and how MainWindowConfigurator holds a window at its size. init() builds a
 * new notifier, launch state, delegate and main window for each test. Launching shows the splash;
 * a velbraWindowExpand post then marks it completed, and after a delay the main window appears and
 * the splash is destroyed. Immediate effects are checked directly, and those that need the event
 * loop are polled with the QTRY macros.
 */
#include "app/app_delegate.h"
#include "appcore/launch_state.h"
#include "appcore/notifier.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include <memory>

class TestAppDelegate : public QObject
{
    Q_OBJECT

    std::unique_ptr<Notifier> m_notifier;
    std::unique_ptr<AppLaunchState> m_launchState;
    // Built from the two objects above and declared after them, so that it is destroyed before
    // them.
    std::unique_ptr<AppDelegate> m_delegate;
    std::unique_ptr<QWindow> m_main;
    // Becomes null by itself when the splash is deleted, which lets the tests tell a destroyed
    // splash from one that is only hidden.
    QPointer<QWindow> m_splash;

    const QSize m_size{1280, 948};

    // Keeps only the posts that open a file. The first signal argument is the name of the post and
    // the second its payload, here the URL.
    QList<QUrl> openedFiles(const QSignalSpy &spy) const
    {
        QList<QUrl> urls;
        for (const QList<QVariant> &post : spy) {
            if (post.at(0).toString() == Notifier::velbraOpenCDBFile())
                urls << post.at(1).toUrl();
        }
        return urls;
    }

    // Whether a window stands in the middle of the visible area of its screen
    // (give or take its frame).
    static bool isCentred(const QWindow &window)
    {
        const QPoint offset = window.geometry().center() - window.screen()->availableGeometry().center();
        const QMargins frame = window.frameMargins();
        // The slack covers centring by the frame as well as by the content. With a title bar of 30
        // pixels and no other border, the two centres lie 15 pixels apart, within the 31 allowed.
        const int slack = 1 + std::max({frame.left(), frame.top(), frame.right(), frame.bottom()});
        return std::abs(offset.x()) <= slack && std::abs(offset.y()) <= slack;
    }

    void launch()
    {
        m_delegate->applicationDidFinishLaunching(m_main.get());
    }

    // Needs launch() first. It waits for both ends of the hand-off, since neither has happened yet
    // when post() returns.
    void handOff()
    {
        m_notifier->post(Notifier::velbraWindowExpand());
        QTRY_VERIFY(m_main->isVisible());
        QTRY_VERIFY(!m_splash);
    }

private Q_SLOTS:
    void init()
    {
        m_notifier = std::make_unique<Notifier>();
        m_launchState = std::make_unique<AppLaunchState>();
        m_delegate = std::make_unique<AppDelegate>(*m_notifier, *m_launchState);
        m_delegate->setMainWindowSize(m_size);
        m_main = std::make_unique<QWindow>();
        m_main->resize(m_size);
        // Shown before the launch, so that a test can prove that the delegate hides it.
        m_main->show();
        m_delegate->setSplashFactory([this] {
            auto *splash = new QWindow;
            splash->resize(460, 310);
            m_splash = splash;
            return splash;
        });
    }

    void cleanup()
    {
        // The delegate goes first, so it is no longer there when the windows vanish. The main
        // window must be reset before the sweep below, which deletes the top-level windows still
        // alive, such as a splash that was never handed off; otherwise it would be deleted twice.
        m_delegate.reset();
        m_main.reset();
        qDeleteAll(QGuiApplication::topLevelWindows());
    }

    void theSplashGivesWayToTheMainWindow()
    {
        launch();
        QVERIFY(!m_main->isVisible());
        QVERIFY(m_splash && m_splash->isVisible());
        QCOMPARE(m_splash->size(), QSize(460, 310));
        QVERIFY(!m_launchState->splashCompleted());

        QElapsedTimer clock;
        clock.start();
        m_notifier->post(Notifier::velbraWindowExpand());
        // The launch state changes within post() itself, while the windows wait for the delay.
        QVERIFY(m_launchState->splashCompleted());
        QVERIFY(!m_main->isVisible());
        QVERIFY(m_splash);
        QTRY_VERIFY(m_main->isVisible());
        // Accepts nine tenths of the delay, because a coarse Qt timer may fire slightly early.
        QVERIFY2(clock.elapsed() >= AppDelegate::handOffDelayMs * 9 / 10, qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY(!m_splash);
        QCOMPARE(m_main->minimumSize(), m_size);
        QCOMPARE(m_main->maximumSize(), m_size);
    }

    void aSecondExpandChangesNothing()
    {
        launch();
        handOff();
        // Hidden by hand, so that a second hand-off would betray itself by showing the window
        // again. The wait of three delays leaves it time to do so.
        m_main->hide();
        m_notifier->post(Notifier::velbraWindowExpand());
        QTest::qWait(AppDelegate::handOffDelayMs * 3);
        QVERIFY(!m_main->isVisible());
    }

    // Sizes of the frame, title bar included.
    void aSmallMainWindowComesBackAtItsSize_data()
    {
        QTest::addColumn<QSize>("before");
        QTest::addColumn<bool>("restored");
        // The limits are 900 by 700. The first two cases miss one of them by a single pixel, and
        // the last meets both exactly and is left alone.
        QTest::newRow("too narrow") << QSize(899, 900) << true;
        QTest::newRow("too low") << QSize(1000, 699) << true;
        QTest::newRow("big enough") << QSize(900, 700) << false;
    }

    void aSmallMainWindowComesBackAtItsSize()
    {
        QFETCH(QSize, before);
        QFETCH(bool, restored);
        launch();
        // A minimum size would stop the window from shrinking to the sizes under test.
        m_main->setMinimumSize(QSize(0, 0));
        // The sizes in the table include the frame but resize() sets the content, so the margins
        // are taken off first.
        m_main->resize(before.shrunkBy(m_main->frameMargins()));
        // A place far from the centre, so that a window that was moved can be told from one left
        // where it was.
        m_main->setFramePosition(QPoint(7, 9));
        handOff();
        QCOMPARE(m_main->frameGeometry().size(), restored ? m_size.grownBy(m_main->frameMargins()) : before);
        if (restored)
            QVERIFY(isCentred(*m_main));
        else
            QCOMPARE(m_main->framePosition(), QPoint(7, 9));
        QCOMPARE(m_main->maximumSize(), m_size);
    }

    void sessionFilesAreTakenByExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("taken");
        QTest::newRow("cdb") << "/home/a/Atelier.cdb" << true;
        QTest::newRow("capitals") << "/home/a/ATELIER.CDB" << true;
        QTest::newRow("backup copy") << "/home/a/Atelier.cdb.bak" << false;
        QTest::newRow("json") << "/home/a/Atelier.json" << false;
        QTest::newRow("name only") << "/home/a/cdb" << false;
        // The only dot opens the name, so "cdb" is not an extension here and the file is refused.
        QTest::newRow("hidden cdb") << "/home/a/.cdb" << false;
    }

    void sessionFilesAreTakenByExtension()
    {
        QFETCH(QString, path);
        QFETCH(bool, taken);
        QSignalSpy posts(m_notifier.get(), &Notifier::posted);
        QCOMPARE(m_delegate->openFile(path), taken);
        QCOMPARE(openedFiles(posts), taken ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>{});
    }

    void ofSeveralFilesOnlyTheFirstSessionFileIsTaken()
    {
        QSignalSpy posts(m_notifier.get(), &Notifier::posted);
        m_delegate->openUrls({QUrl::fromLocalFile("/a/notes.txt"), QUrl::fromLocalFile("/a/one.cdb"),
                              QUrl::fromLocalFile("/a/two.cdb")});
        QCOMPARE(openedFiles(posts), QList<QUrl>{QUrl::fromLocalFile("/a/one.cdb")});
        m_delegate->openUrls({QUrl::fromLocalFile("/a/notes.txt")});
        // Still the one post from the first call: a list without a session file posts nothing at
        // all.
        QCOMPARE(posts.count(), 1);
    }

    void openingAFileClosesTheOtherWindows()
    {
        launch();
        handOff();
        // Of the three extra windows only this plain one is to close; the dialog and the window
        // tied to the main one stay. Being local, they are gone before cleanup() deletes the
        // remaining top-level windows.
        QWindow help;
        help.show();
        QWindow dialog;
        dialog.setFlags(Qt::Dialog);
        dialog.show();
        QWindow child;
        child.setTransientParent(m_main.get());
        child.show();

        QSignalSpy posts(m_notifier.get(), &Notifier::posted);
        QVERIFY(m_delegate->openFile(QStringLiteral("/a/one.cdb")));
        // The main view hears of the file before any window closes.
        QCOMPARE(posts.count(), 1);
        QVERIFY(help.isVisible());
        QTRY_VERIFY(!help.isVisible());
        QVERIFY(dialog.isVisible());
        QVERIFY(child.isVisible());
        QVERIFY(m_main->isVisible());
    }

    void aFileOpenedDuringTheSplashShowsTheMainWindowAtOnce()
    {
        launch();
        QVERIFY(m_delegate->openFile(QStringLiteral("/a/one.cdb")));
        QVERIFY(m_main->isVisible());
        // The splash is only hidden at this point. It is destroyed after the expand post, which is
        // also what marks it completed.
        QTRY_VERIFY(!m_splash->isVisible());
        // The splash still ends its timeline; the hand-off follows.
        QVERIFY(m_splash);
        QVERIFY(!m_launchState->splashCompleted());
        m_notifier->post(Notifier::velbraWindowExpand());
        QVERIFY(m_launchState->splashCompleted());
        QTRY_VERIFY(!m_splash);
        QVERIFY(m_main->isVisible());
    }

    void aFileOpenedBeforeLaunchIsStillPosted()
    {
        // A new delegate that was never launched and has no main window: posting the file must not
        // depend on either.
        m_delegate = std::make_unique<AppDelegate>(*m_notifier, *m_launchState);
        QSignalSpy posts(m_notifier.get(), &Notifier::posted);
        QVERIFY(m_delegate->openFile(QStringLiteral("/a/one.cdb")));
        QCOMPARE(openedFiles(posts).size(), 1);
    }

    void reopenBringsBackAHiddenMainWindow()
    {
        launch();
        handOff();
        QWindow other;
        // While another window is visible, a reopen leaves the main one hidden. It comes back only
        // once this one is hidden too.
        other.show();
        m_main->hide();
        m_delegate->handleReopen();
        QVERIFY(!m_main->isVisible());
        other.hide();
        m_delegate->handleReopen();
        QVERIFY(m_main->isVisible());
    }

    void theMainWindowKeepsItsSizeOutsideFullScreen()
    {
        QWindow window;
        // Differs from the wanted size, so the size found after showing must come from the
        // configurator.
        window.resize(300, 200);
        MainWindowConfigurator configurator(&window, m_size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), m_size);
        QCOMPARE(window.minimumSize(), m_size);
        QCOMPARE(window.maximumSize(), m_size);

        QTest::keyClick(&window, Qt::Key_F11);
        QTRY_VERIFY(window.windowStates().testFlag(Qt::WindowFullScreen));
        // The fixed minimum is lifted in full screen and set again on the way out.
        QCOMPARE(window.minimumSize(), QSize(0, 0));

        // Moved off centre, so that the last check proves that leaving full screen centres the
        // window again.
        window.setPosition(50, 60);
        QTest::keyClick(&window, Qt::Key_F11);
        QTRY_VERIFY(!window.windowStates().testFlag(Qt::WindowFullScreen));
        QTRY_COMPARE(window.size(), m_size);
        QCOMPARE(window.minimumSize(), m_size);
        QCOMPARE(window.maximumSize(), m_size);
        QVERIFY(isCentred(window));
    }
};

QTEST_MAIN(TestAppDelegate)
#include "tst_app_delegate.moc"
