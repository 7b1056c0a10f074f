// The mouse wheel of the X server, as a user turns it: buttons 4 and 5 sent
// through XTest to a window on the xcb platform, so that Qt reads them through
// XInput2 the way it reads a real mouse. Every sheet, and every popup, drop-down
// list and picker list opened from a sheet or a page, must scroll under it as
// the pages do. Run by CTest on a private Xvfb (tests/support/run_on_xvfb.sh);
// without an X server or XTest it exits with 77, which CTest reads as skipped.

#include "app/shell.h"
#include "appcore/launch_state.h"
#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "platform/settings_writes.h"
#include "sample/sample_session.h"
#include "store/store_sandbox.h"
#include "support/fake_file_panels.h"
#include "support/ui_test.h"

#include "support/journey.h"

#include <QGuiApplication>
#ifdef QT_WIDGETS_LIB
#include <QApplication>
#endif
#include <cstdio>
#include <QLibrary>
#include <QtTest>

namespace {

// The few calls of Xlib and XTest a wheel turn needs, loaded at run time so
// that the build needs neither's headers.
class XTestWheel
{
public:
    XTestWheel()
        : m_x11(QStringLiteral("X11"), 6), m_xtst(QStringLiteral("Xtst"), 6)
    {
        open = reinterpret_cast<OpenDisplay>(m_x11.resolve("XOpenDisplay"));
        close = reinterpret_cast<CloseDisplay>(m_x11.resolve("XCloseDisplay"));
        sync = reinterpret_cast<Sync>(m_x11.resolve("XSync"));
        motion = reinterpret_cast<FakeMotion>(m_xtst.resolve("XTestFakeMotionEvent"));
        button = reinterpret_cast<FakeButton>(m_xtst.resolve("XTestFakeButtonEvent"));
        if (open && close && sync && motion && button)
            m_display = open(nullptr);
    }
    ~XTestWheel()
    {
        if (m_display)
            close(m_display);
    }
    XTestWheel(const XTestWheel &) = delete;
    XTestWheel &operator=(const XTestWheel &) = delete;

    bool isReady() const { return m_display != nullptr; }

    // Moves the pointer to the screen point, then turns the wheel by `clicks`
    // notches (down when positive).
    void turn(QPoint screenPoint, int clicks)
    {
        motion(m_display, -1, screenPoint.x(), screenPoint.y(), 0);
        sync(m_display, 0);
        QTest::qWait(80);
        const unsigned int wheelButton = clicks > 0 ? 5 : 4;
        for (int i = 0; i < std::abs(clicks); ++i) {
            button(m_display, wheelButton, 1, 0);
            button(m_display, wheelButton, 0, 0);
            sync(m_display, 0);
            QTest::qWait(30);
        }
    }

private:
    using OpenDisplay = void *(*)(const char *);
    using CloseDisplay = int (*)(void *);
    using Sync = int (*)(void *, int);
    using FakeMotion = int (*)(void *, int, int, int, unsigned long);
    using FakeButton = int (*)(void *, unsigned int, int, unsigned long);

    QLibrary m_x11;
    QLibrary m_xtst;
    OpenDisplay open = nullptr;
    CloseDisplay close = nullptr;
    Sync sync = nullptr;
    FakeMotion motion = nullptr;
    FakeButton button = nullptr;
    void *m_display = nullptr;
};

// The scroll offset of the flickable that holds the item (or is it).
QQuickItem *flickableOf(QQuickItem *item)
{
    for (QQuickItem *up = item; up; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable"))
            return up;
        // A ScrollView's flickable is its content item.
        if (up->inherits("QQuickScrollView"))
            return up->property("contentItem").value<QQuickItem *>();
    }
    return nullptr;
}


// The session a user with longer lists of clients, client tags and event
// tags would have: enough rows that the client picker, the tag filter and the
// event sheet's tag list scroll.
AppDatabase longerSampleSession()
{
    AppDatabase session = SampleSession::generate(QDate::currentDate());
    session.preferences.tutorialShouldShowIntro = false;
    for (int i = 1; i <= 20; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        ClientItem client;
        client.id = QUuid::createUuid();
        client.kind = ClientKind::professionnel;
        client.company = QStringLiteral("Atelier témoin ") + number;
        session.clients.append(client);
        session.clientTags.append(TagItem{QUuid::createUuid(), QStringLiteral("Étiquette ") + number,
                                          TagColorOption::blue});
    }
    QList<CustomCalendarTag> calendarTags = session.customCalendarTags.value_or(QList<CustomCalendarTag>());
    for (int i = 1; i <= 30; ++i)
        calendarTags.append({QUuid::createUuid(), QStringLiteral("Catégorie %1").arg(i, 2, 10, QLatin1Char('0')),
                             QStringLiteral("#3478F6")});
    session.customCalendarTags = calendarTags;
    return session;
}

} // namespace

class TestRealWheel : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreSandbox> m_sandbox;
    std::unique_ptr<FakeFilePanels> m_panels;
    std::unique_ptr<Shell> m_shell;
    QQuickWindow *m_window = nullptr;
    std::unique_ptr<Journey::Walker> m_walk;
    std::unique_ptr<XTestWheel> m_wheel;

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Paris");
        m_wheel = std::make_unique<XTestWheel>();
    }
    void init()
    {
        SettingsWrites::clearAll();
        AppLaunchState::shared().setOnboardingInProgress(false);
        m_sandbox = std::make_unique<StoreSandbox>();
        m_panels = std::make_unique<FakeFilePanels>();
        m_sandbox->writeOwnFile(QStringLiteral("sample.cdb"), longerSampleSession());
        // The application's own window, as it starts: the main window of
        // the shell with its menu bar and its alerts over the sheets.
        m_shell = std::make_unique<Shell>();
        QVERIFY(m_shell->start());
        ContentView *view = m_shell->contentView();
        QTRY_VERIFY(!view->isLoadingScreenVisible());
        view->completeLaunch(false);
        QTRY_VERIFY(view->didAnimateEntry());
        m_window = m_shell->mainWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isVisible(), 10000);
        m_window->setPosition(0, 0);
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_walk = std::make_unique<Journey::Walker>(m_window, view);
    }
    void cleanup()
    {
        m_walk.reset();
        m_window = nullptr;
        m_shell.reset();
        m_panels.reset();
        m_sandbox.reset();
    }

    // A section's creation sheet, opened by its header button (the
    // document form past its two wizard steps), and the document settings
    // sheet, opened by the section's settings button.
    void theWheelScrollsEverySheet_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("scroll");
        QTest::newRow("document form") << "documents"
                                       << QStringList{"headerAddButton", "quoteCard", "wizardNextButton", "editorCard",
                                                      "wizardNextButton"}
                                       << "documentFormScroll";
        QTest::newRow("client form") << "clients" << QStringList{"headerAddButton"} << "clientFormScroll";
        QTest::newRow("document settings") << "documents" << QStringList{"sectionSettingsButton"}
                                           << "settingsSheetScroll";
    }
    void theWheelScrollsEverySheet()
    {
        QFETCH(QString, section);
        QFETCH(QStringList, clicks);
        QFETCH(QString, scroll);
        QVERIFY(m_walk->goTo(section));
        for (const QString &name : clicks) {
            QVERIFY(m_walk->click(name));
            QTest::qWait(250);
        }
        QQuickItem *area = m_walk->waitShown(scroll);
        QVERIFY(area);
        QTest::qWait(400);
        QQuickItem *flick = flickableOf(area);
        QVERIFY(flick);
        // Folded sections are opened until the sheet overflows.
        const auto overflows = [flick] { return flick->property("contentHeight").toReal() > flick->height() + 40; };
        for (QQuickItem *header : m_walk->allShown(QStringLiteral("sectionHeader_company"))
                                      + m_walk->allShown(QStringLiteral("sectionHeader_bankInfo"))) {
            if (overflows())
                break;
            QVERIFY(m_walk->clickItem(header));
            QTest::qWait(400);
        }
        QVERIFY2(overflows(), "the sheet does not overflow");
        const qreal before = flick->property("contentY").toReal();
        // Beside the fields, where nothing but the sheet takes the wheel.
        const QPointF at = flick->mapToScene(QPointF(6, flick->height() / 2));
        m_wheel->turn(m_window->mapToGlobal(at.toPoint()), 3);
        QTRY_VERIFY2(flick->property("contentY").toReal() > before + 20,
                     qPrintable(QStringLiteral("contentY stays %1").arg(flick->property("contentY").toReal())));
    }

    // A popup, a drop-down list or a picker opened by clicks on the named
    // items (or the space bar on the focused one), whose list holds `inside`
    // (a name, or "text:" and a text).
    void theWheelScrollsEveryPopupList_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("inside");
        const QStringList documentForm{"headerAddButton", "quoteCard", "wizardNextButton", "editorCard",
                                       "wizardNextButton"};
        QTest::newRow("client picker of the document form")
            << "documents" << documentForm + QStringList{"clientPickerButton"} << "text:Atelier témoin 05";
        QTest::newRow("drop-down list of the event sheet")
            << "calendar" << QStringList{"calendarAddButton", "calendarEventTagMenu"} << "text:Catégorie 05";
        QTest::newRow("stock icon picker") << "stock" << QStringList{"headerAddButton", "chooseVisualBadge"}
                                           << "pickerScroll";
        QTest::newRow("subscription logo picker")
            << "accounting"
            << QStringList{"accountingTab_recurring", "headerAddButton", "subscriptionLogoPickerButton"}
            << "pickerScroll";
        QTest::newRow("tag filter panel") << "clients" << QStringList{"dropdownPill"} << "text:Étiquette 05";
    }
    void theWheelScrollsEveryPopupList()
    {
        QFETCH(QString, section);
        QFETCH(QStringList, clicks);
        QFETCH(QString, inside);
        QVERIFY(m_walk->goTo(section));
        for (const QString &step : clicks) {
            if (step == QLatin1String("Space"))
                m_walk->key(Qt::Key_Space);
            else
                QVERIFY(m_walk->click(step));
            QTest::qWait(450);
        }
        QQuickItem *held = nullptr;
        QTRY_VERIFY((held = inside.startsWith(QLatin1String("text:")) ? m_walk->textItem(inside.mid(5))
                                                                      : m_walk->shown(inside)));
        QQuickItem *flick = flickableOf(held);
        if (!flick) {
            for (QQuickItem *item : UiTest::allItems(held)) {
                if (item->inherits("QQuickFlickable") && Journey::Walker::isShown(item)) {
                    flick = item;
                    break;
                }
            }
        }
        QVERIFY(flick);
        QTest::qWait(300);
        QVERIFY2(flick->property("contentHeight").toReal() > flick->height() + 40,
                 qPrintable(QStringLiteral("the list does not overflow: %1 in %2")
                                .arg(flick->property("contentHeight").toReal())
                                .arg(flick->height())));
        const qreal before = flick->property("contentY").toReal();
        const QPointF at = flick->mapToScene(QPointF(flick->width() / 2, flick->height() / 2));
        m_wheel->turn(m_window->mapToGlobal(at.toPoint()), 3);
        QTRY_VERIFY2(flick->property("contentY").toReal() > before + 20,
                     qPrintable(QStringLiteral("contentY stays %1").arg(flick->property("contentY").toReal())));
    }
};

// Without an X server and XTest the test cannot turn the wheel: it says so
// and exits with the code CTest reads as skipped.
int main(int argc, char **argv)
{
#ifdef QT_WIDGETS_LIB
    QApplication app(argc, argv);
#else
    QGuiApplication app(argc, argv);
#endif
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        std::fputs("SKIP: needs the xcb platform on an X server\n", stderr);
        return 77;
    }
    if (!XTestWheel().isReady()) {
        std::fputs("SKIP: XTest is not available\n", stderr);
        return 77;
    }
    UiTest::setupApplication();
    TestRealWheel test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_real_wheel.moc"
