#include "app/app_settings.h"
#include "app/launch_state.h"
#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "sample/sample_session.h"
#include "store/store_sandbox.h"
#include "support/journey.h"
#include "support/ui_test.h"

#include <QtTest>

// Each section of the whole window from the keyboard alone: Tab reaches the
// window's own controls, never stops on something hidden, and a drawn button
// holding the focus shows its ring.
class TestKeyboardReach : public QObject
{
    Q_OBJECT

    // The item holding the focus, or its nearest named ancestor.
    static QQuickItem *named(QQuickItem *item)
    {
        while (item && item->objectName().isEmpty())
            item = item->parentItem();
        return item;
    }
    static bool ringShown(QQuickItem *item)
    {
        for (QQuickItem *child : UiTest::allItems(item)) {
            if (child->isVisible() && QByteArray(child->metaObject()->className()).startsWith("FocusRing"))
                return true;
        }
        return false;
    }

    // The whole window over the sample session, past the launch screen.
    bool open(const QSize &size)
    {
        AppSettings::open()->clear();
        AppLaunchState::shared().setOnboardingInProgress(false);
        m_window.reset();
        m_view.reset();
        m_sandbox = std::make_unique<StoreSandbox>();
        m_sandbox->writeOwnFile(QStringLiteral("sample.cdb"), SampleSession::generate(QDate::currentDate()));
        m_view = std::make_unique<ContentView>();
        m_window = UiTest::load(QStringLiteral("mainwindow/qml/ContentViewRoot.qml"),
                                {{QStringLiteral("contentView"), QVariant::fromValue(m_view.get())}}, size);
        if (!m_window)
            return false;
        if (!QTest::qWaitFor([&] { return !m_view->isLoadingScreenVisible(); }))
            return false;
        m_view->completeLaunch(false);
        if (!QTest::qWaitFor([&] { return m_view->didAnimateEntry(); }))
            return false;
        m_window->requestActivate();
        return QTest::qWaitForWindowActive(m_window.get());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        UiTest::setupApplication();
    }

    void tabGoesRoundTheWindow_data()
    {
        QTest::addColumn<QString>("key");
        for (const char *key : {"dashboard", "projects", "clients", "documents", "services", "stock", "accounting",
                                "calendar", "externalTools", "settings"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void tabGoesRoundTheWindow()
    {
        QFETCH(QString, key);
        QVERIFY(open(QSize(1400, 1000)));
        ContentView &view = *m_view;
        QQuickView *window = m_window.get();
        Journey::Walker walk(window, &view);
        if (key == QLatin1String("settings")) {
            QVERIFY(walk.goTo(QStringLiteral("dashboard")));
            if (!view.navigation()->isSidebarOpen())
                QVERIFY(walk.click(QStringLiteral("sidebarToggleButton")));
            QVERIFY(walk.click(QStringLiteral("sidebarSettingsButton")));
            QTRY_COMPARE(view.selectedMenuKey(), key);
        } else {
            QVERIFY(walk.goTo(key));
        }
        QTRY_VERIFY(!view.isSwitchingSection());
        // As a user does, wait for the page to finish coming in.
        QTRY_VERIFY([&] {
            QQuickItem *header = walk.shown(QStringLiteral("pageHeaderBar"));
            for (QQuickItem *up = header; up; up = up->parentItem()) {
                if (up->opacity() < 1.0)
                    return false;
            }
            return header != nullptr;
        }());

        QSet<QString> reached;
        for (int i = 0; i < 160; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem *focused = window->activeFocusItem();
            QVERIFY(focused);
            QVERIFY2(Journey::Walker::isShown(focused) || focused == window->contentItem(),
                     qPrintable(QStringLiteral("Tab stopped on hidden %1").arg(UiTest::detail::describe(focused))));
            if (focused->inherits("QQuickMouseArea"))
                QVERIFY2(ringShown(focused), qPrintable(UiTest::detail::describe(named(focused))));
            if (QQuickItem *item = named(focused))
                reached.insert(item->objectName());
        }
        QStringList chrome{QStringLiteral("notificationBellButton"), QStringLiteral("sessionSwitchButton"),
                           QStringLiteral("logoutButton"),           QStringLiteral("tabButton"),
                           QStringLiteral("newTabButton"),           QStringLiteral("sidebarToggleButton"),
                           QStringLiteral("globalSearchButton")};
        if (walk.shown(QStringLiteral("headerAddButton")))
            chrome << QStringLiteral("headerAddButton");
        for (const QString &name : chrome)
            QVERIFY2(reached.contains(name), qPrintable(name + QStringLiteral(" is not reached by Tab")));
    }

    // In a short window, a card that Tab focuses below the fold scrolls into
    // sight whole.
    void tabScrollsTheFocusedCardIntoSight()
    {
        QVERIFY(open(QSize(1280, 640)));
        ContentView &view = *m_view;
        QQuickView *window = m_window.get();
        Journey::Walker walk(window, &view);
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = walk.shown(QStringLiteral("dashboardModuleCard_stock"))) != nullptr);
        const auto inSight = [&](QQuickItem *item) {
            const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            return rect.top() >= 0 && rect.bottom() <= window->height();
        };
        QVERIFY2(!inSight(card), "the window is tall enough to show the card: the test shows nothing");
        for (int i = 0; i < 40 && !card->hasActiveFocus(); ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY(card->hasActiveFocus());
        QVERIFY(inSight(card));
    }

    void cleanup()
    {
        m_window.reset();
        m_view.reset();
        m_sandbox.reset();
    }

private:
    QTemporaryDir m_home;
    std::unique_ptr<StoreSandbox> m_sandbox;
    std::unique_ptr<ContentView> m_view;
    std::unique_ptr<QQuickView> m_window;
};

QTEST_MAIN(TestKeyboardReach)
#include "tst_keyboard_reach.moc"
