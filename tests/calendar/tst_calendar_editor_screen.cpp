// The personal event editor in the whole window: the calendar reached from
// the sidebar, a day picked, "Ajouter un événement" of the month header, a title typed, "Ajouter",
// and the event in the day's list. With VELBRA_SCREENSHOT_DIR set, the
// editor, the settings and the system calendar panel are saved in both appearances.

#include "app/app_settings.h"
#include "app/launch_state.h"
#include "calendar/calendar_event_editor.h"
#include "calendar/calendar_state.h"
#include "components/unsaved_changes.h"
#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "sample/sample_session.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/ui_test.h"

#include <QtTest>

class TestCalendarEditorScreen : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    std::unique_ptr<StoreSandbox> m_sandbox;
    std::unique_ptr<ContentView> m_view;
    std::unique_ptr<QQuickView> m_window;

    CalendarState *calendar() const { return qobject_cast<CalendarState *>(m_view->section(QStringLiteral("calendar"))); }

    QList<QQuickItem *> visibleItems(const QString &name, QQuickItem *under = nullptr) const
    {
        QList<QQuickItem *> found;
        for (QQuickItem *item : UiTest::allItems(under ? under : m_window->contentItem())) {
            if (item->objectName() == name && item->isVisible())
                found << item;
        }
        return found;
    }
    QQuickItem *visibleItem(const QString &name) const
    {
        const QList<QQuickItem *> found = visibleItems(name);
        return found.isEmpty() ? nullptr : found.first();
    }

    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, m_window.get(), c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    void saveScreenshot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("VELBRA_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        for (const QString &mode : {QStringLiteral("Sombre"), QStringLiteral("Clair")}) {
            m_view->setAppearanceMode(mode);
            QTest::qWait(300);
            QVERIFY(m_window->grabWindow().save(folder + QStringLiteral("/calendar-") + name + QLatin1Char('-')
                                                + (mode == QLatin1String("Clair") ? QStringLiteral("light")
                                                                                  : QStringLiteral("dark"))
                                                + QStringLiteral(".png")));
        }
        m_view->setAppearanceMode(QStringLiteral("Sombre"));
    }

    // The calendar from the sidebar's card.
    void enterCalendar()
    {
        QTRY_VERIFY(!m_view->isLoadingScreenVisible());
        m_view->completeLaunch(false);
        QTRY_VERIFY(m_view->isMainLayoutShown());
        QTRY_VERIFY(m_view->didAnimateEntry());
        if (!m_view->navigation()->isSidebarOpen()) {
            QQuickItem *toggle = nullptr;
            QTRY_VERIFY((toggle = visibleItem(QStringLiteral("sidebarToggleButton"))));
            UiTest::click(m_window.get(), toggle);
        }
        QQuickItem *card = nullptr;
        QTRY_VERIFY([&] {
            for (QQuickItem *item : visibleItems(QStringLiteral("sidebarMenuCard"))) {
                if (item->property("key").toString() == QLatin1String("calendar"))
                    card = item;
            }
            return card != nullptr;
        }());
        UiTest::waitUntilStill(card);
        UiTest::click(m_window.get(), card);
        QTRY_COMPARE(m_view->selectedMenuKey(), QStringLiteral("calendar"));
        QTRY_VERIFY(visibleItem(QStringLiteral("calendarScreenLayout")));
        QTRY_VERIFY(!m_view->isSwitchingSection());
        QTest::qWait(400);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        UiTest::setupApplication();
    }

    void init()
    {
        AppSettings::open()->clear();
        AppLaunchState::shared().setOnboardingInProgress(false);
        m_sandbox = std::make_unique<StoreSandbox>();
        StoreSandbox::writeSession(m_sandbox->databasePath(), SampleSession::generate(QDate::currentDate()));
        m_view = std::make_unique<ContentView>();
        m_window = UiTest::load(QStringLiteral("mainwindow/qml/ContentViewRoot.qml"),
                                {{QStringLiteral("contentView"), QVariant::fromValue(m_view.get())}}, QSize(1280, 920));
        QVERIFY(m_window);
    }

    void cleanup()
    {
        m_window.reset();
        m_view.reset();
        m_sandbox.reset();
    }

    void typeANewEventAndFindItOnItsDay()
    {
        enterCalendar();
        // Today picked in the grid: the new event takes that day.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QQuickItem *cell = nullptr;
        QTRY_VERIFY([&] {
            for (QQuickItem *item : visibleItems(QStringLiteral("calendarDayCell"))) {
                if (item->property("cell").value<CalendarCellValue>().dayKey == today)
                    cell = item;
            }
            return cell != nullptr;
        }());
        UiTest::click(m_window.get(), cell);
        QTRY_VERIFY(calendar()->calendarSelectedDay().has_value());

        QQuickItem *add = nullptr;
        QTRY_VERIFY((add = visibleItem(QStringLiteral("calendarAddButton"))));
        UiTest::click(m_window.get(), add);
        QQuickItem *title = nullptr;
        QTRY_VERIFY((title = visibleItem(QStringLiteral("calendarEventTitleField"))));
        QCOMPARE(visibleItem(QStringLiteral("calendarEventEditorTitle"))->property("text").toString(),
                 QStringLiteral("Nouvel événement"));
        UiTest::click(m_window.get(), title);
        type(QStringLiteral("Café avec Léa"));
        QCOMPARE(calendar()->eventEditor()->title(), QStringLiteral("Café avec Léa"));
        saveScreenshot(QStringLiteral("editor"));

        const qsizetype before = m_view->store()->customCalendarEvents().size();
        QQuickItem *save = visibleItem(QStringLiteral("calendarEventSaveButton"));
        QVERIFY(save);
        UiTest::scrollIntoView(m_window.get(), save);
        UiTest::click(m_window.get(), save);
        QTRY_VERIFY(!m_view->sheets()->chain()->isOpen(CalendarEventEditor::sheetKind));
        QCOMPARE(m_view->store()->customCalendarEvents().size(), before + 1);
        QCOMPARE(m_view->store()->customCalendarEvents().first().title, QStringLiteral("Café avec Léa"));

        QTRY_VERIFY([&] {
            for (QQuickItem *row : visibleItems(QStringLiteral("calendarEventRowTitle"))) {
                if (row->property("text").toString() == QStringLiteral("Café avec Léa"))
                    return true;
            }
            return false;
        }());
    }

    // An empty title keeps the sheet open with the field marked and the notes typed.
    void anEmptyTitleIsMarkedAndNothingIsLost()
    {
        enterCalendar();
        QQuickItem *add = nullptr;
        QTRY_VERIFY((add = visibleItem(QStringLiteral("calendarAddButton"))));
        UiTest::click(m_window.get(), add);
        QQuickItem *title = nullptr;
        QTRY_VERIFY((title = visibleItem(QStringLiteral("calendarEventTitleField"))));
        UiTest::click(m_window.get(), title);
        type(QStringLiteral("   "));
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QTRY_VERIFY(visibleItem(QStringLiteral("calendarEventTitleMissing")));
        QVERIFY(m_view->sheets()->chain()->isOpen(CalendarEventEditor::sheetKind));
        QCOMPARE(calendar()->eventEditor()->title(), QStringLiteral("   "));
    }

    void lookAtTheSettingsAndThePanel()
    {
        if (qEnvironmentVariable("VELBRA_SCREENSHOT_DIR").isEmpty())
            QSKIP("pictures only");
        enterCalendar();
        QQuickItem *gear = visibleItem(QStringLiteral("calendarSettingsButton"));
        QVERIFY(gear);
        UiTest::click(m_window.get(), gear);
        QTRY_VERIFY(visibleItem(QStringLiteral("calendarSettingsSheet")));
        QTest::qWait(300);
        saveScreenshot(QStringLiteral("settings"));
        m_view->sheets()->chain()->closeAll();
        calendar()->openCalendarConnectionSheet();
        QTRY_VERIFY(visibleItem(QStringLiteral("calendarConnectionSheet")));
        QTest::qWait(300);
        saveScreenshot(QStringLiteral("connection"));
    }
};

QTEST_MAIN(TestCalendarEditorScreen)
#include "tst_calendar_editor_screen.moc"
