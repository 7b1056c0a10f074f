// The personal event editor in the whole window: the calendar reached from
// the sidebar, a day picked, "Ajouter un événement" of the month header, a title typed, "Ajouter",
// and the event in the day's list. With VELBRA_SCREENSHOT_DIR set, the
// editor, the settings and the system calendar panel are saved in both appearances.

#include "appcore/launch_state.h"
#include "calendar/calendar_event_editor.h"
#include "calendar/calendar_state.h"
#include "model/app_database.h"
#include "model/calendar_records.h"
#include "components/unsaved_changes.h"
#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "platform/app_settings.h"
#include "sample/sample_session.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/main_window_fixture.h"
#include "support/ui_test.h"
#include "support/journey.h"

#include <QtTest>
#include <QUuid>

// Drives the application's own window with simulated clicks, keys and wheel turns, and checks both
// what the items show and what the store and the editor hold afterwards. For each test a fixture
// is filled in a fixed order: the session is written to the sandbox database, the view is made on
// it, then the window is loaded. The two tests that need another session drop that fixture and
// build their own in the same order. From there enterCalendar() walks through the launch to the
// calendar, which the rest of each test relies on. Items are found by object name, so renaming one
// in the interface breaks the lookups here.
class TestCalendarEditorScreen : public QObject
{
    Q_OBJECT

private:
    // Holds the configuration folder for the whole run. It belongs to the test object rather than
    // to the fixture, so it outlasts every window made by the tests and is removed at the end.
    QTemporaryDir m_home;
    // Owns the sandbox, the view and the window together. The accessors below dereference it
    // without a check, so they can be used only while a fixture exists, between init() and
    // cleanup().
    std::unique_ptr<MainWindowFixture> m_w;
    ContentView *view() const { return m_w->view.get(); }
    QQuickView *window() const { return m_w->window.get(); }

    // The cast gives null when the section is not a CalendarState, and the tests use the result
    // directly, so the calendar must have been entered first.
    CalendarState *calendar() const { return qobject_cast<CalendarState *>(view()->section(QStringLiteral("calendar"))); }

    // Searches the whole window unless a root is given. isVisible() takes hidden parents into
    // account but not clipping, so a row scrolled out of its list still counts as visible here; a
    // click needs scrollIntoView() or a frame check first.
    QList<QQuickItem *> visibleItems(const QString &name, QQuickItem *under = nullptr) const
    {
        QList<QQuickItem *> found;
        for (QQuickItem *item : UiTest::allItems(under ? under : window()->contentItem())) {
            if (item->objectName() == name && item->isVisible())
                found << item;
        }
        return found;
    }
    // Gives the first match in tree order, or null when there is none, which lets QTRY_VERIFY call
    // it again and again until the item appears.
    QQuickItem *visibleItem(const QString &name) const
    {
        const QList<QQuickItem *> found = visibleItems(name);
        return found.isEmpty() ? nullptr : found.first();
    }

    // Sends one key event per character to the window, so the field must already have the focus.
    // Letters such as "é" have no key code of their own in this call: they go as Key_unknown and
    // the event's text carries the character.
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, window(), c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // Does nothing unless the folder variable is set, so a plain run spends no time here. The name
    // "editor" gives calendar-editor-dark.png, then calendar-editor-light.png. The folder must
    // exist, because saving an image does not create it and the check would fail.
    void saveScreenshot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("VELBRA_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        for (const QString &mode : {QStringLiteral("Sombre"), QStringLiteral("Clair")}) {
            view()->setAppearanceMode(mode);
            // Leaves the window time to repaint in the new appearance; a grab made at once could
            // catch the previous colours.
            QTest::qWait(300);
            QVERIFY(window()->grabWindow().save(folder + QStringLiteral("/calendar-") + name + QLatin1Char('-')
                                                + (mode == QLatin1String("Clair") ? QStringLiteral("light")
                                                                                  : QStringLiteral("dark"))
                                                + QStringLiteral(".png")));
        }
        // Ends on the dark appearance whichever picture came last, so that the steps after a
        // screenshot run under one known mode.
        view()->setAppearanceMode(QStringLiteral("Sombre"));
    }

    // The calendar from the sidebar's card.
    void enterCalendar()
    {
        // The steps follow the launch in order: the loading screen gone, the launch completed, the
        // main layout shown, its entry animation over. A click sent earlier could land on
        // something still covered or still moving.
        QTRY_VERIFY(!view()->isLoadingScreenVisible());
        view()->completeLaunch(false);
        QTRY_VERIFY(view()->isMainLayoutShown());
        QTRY_VERIFY(view()->didAnimateEntry());
        if (!view()->navigation()->isSidebarOpen()) {
            QQuickItem *toggle = nullptr;
            // The assignment inside the macro is deliberate: the lookup runs again at each poll,
            // and the pointer keeps the item found by the last one. The extra parentheses mark it
            // as an assignment and not a comparison.
            QTRY_VERIFY((toggle = visibleItem(QStringLiteral("sidebarToggleButton"))));
            UiTest::click(window(), toggle);
        }
        QQuickItem *card = nullptr;
        // All the menu cards share one object name, so the right one is told by its key. The
        // lambda is called inside the macro, so each poll searches afresh instead of looking at a
        // list taken too early.
        QTRY_VERIFY([&] {
            for (QQuickItem *item : visibleItems(QStringLiteral("sidebarMenuCard"))) {
                if (item->property("key").toString() == QLatin1String("calendar"))
                    card = item;
            }
            return card != nullptr;
        }());
        // A click is sent to a position, so the card must have stopped sliding; otherwise the
        // click would land where it was a moment before.
        UiTest::waitUntilStill(card);
        UiTest::click(window(), card);
        QTRY_COMPARE(view()->selectedMenuKey(), QStringLiteral("calendar"));
        QTRY_VERIFY(visibleItem(QStringLiteral("calendarScreenLayout")));
        QTRY_VERIFY(!view()->isSwitchingSection());
        QTest::qWait(400);
    }

private Q_SLOTS:
    // Runs once, before any window exists. The variable is set ahead of the application setup, so
    // a configuration path looked up from then on falls inside the temporary folder and not in the
    // user's own.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        UiTest::setupApplication();
    }

    // The sample is generated around the current date, so the tests find coming events whatever
    // the day they run. The session is written before makeView(), so the view opens on a filled
    // database.
    void init()
    {
        m_w = std::make_unique<MainWindowFixture>(false);
        StoreSandbox::writeSession(m_w->sandbox.databasePath(), SampleSession::generate(QDate::currentDate()));
        m_w->makeView();
        QVERIFY(m_w->loadWindow(QSize(1280, 920)));
    }

    // Qt Test calls this after a failed test too, so a window left in the middle of a journey does
    // not reach the next one.
    void cleanup()
    {
        m_w.reset();
    }

    void typeANewEventAndFindItOnItsDay()
    {
        enterCalendar();
        // Today picked in the grid: the new event takes that day.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QQuickItem *cell = nullptr;
        // The cell is matched by its day key in ISO form, such as 2026-06-01, and not by the
        // number it shows, which a grid can hold twice when it also shows days of the neighbouring
        // months.
        QTRY_VERIFY([&] {
            for (QQuickItem *item : visibleItems(QStringLiteral("calendarDayCell"))) {
                if (item->property("cell").value<CalendarCellValue>().dayKey == today)
                    cell = item;
            }
            return cell != nullptr;
        }());
        UiTest::click(window(), cell);
        // The day must be registered before the add button is pressed, since the new event takes
        // its date from the selection.
        QTRY_VERIFY(calendar()->calendarSelectedDay().has_value());

        QQuickItem *add = nullptr;
        QTRY_VERIFY((add = visibleItem(QStringLiteral("calendarAddButton"))));
        UiTest::click(window(), add);
        QQuickItem *title = nullptr;
        QTRY_VERIFY((title = visibleItem(QStringLiteral("calendarEventTitleField"))));
        // The heading tells a new event from one opened for editing, as both use the same sheet.
        QCOMPARE(visibleItem(QStringLiteral("calendarEventEditorTitle"))->property("text").toString(),
                 QStringLiteral("Nouvel événement"));
        UiTest::click(window(), title);
        type(QStringLiteral("Café avec Léa"));
        QCOMPARE(calendar()->eventEditor()->title(), QStringLiteral("Café avec Léa"));
        saveScreenshot(QStringLiteral("editor"));

        // The sample already holds personal events, so the check below is on one more than this
        // count and not on a total.
        const qsizetype before = view()->store()->customCalendarEvents().size();
        QQuickItem *save = visibleItem(QStringLiteral("calendarEventSaveButton"));
        QVERIFY(save);
        UiTest::scrollIntoView(window(), save);
        // "Ajouter" keeps its own width at the right of its row, not the sheet's.
        QQuickItem *notes = visibleItem(QStringLiteral("calendarEventNotes"));
        QVERIFY(notes);
        // A fixed width, then the position: the left edge past the middle of the notes field rules
        // out a stretched or left-aligned button, and the right edges must match once rounded,
        // which forgives fractions of a pixel.
        QCOMPARE(save->width(), 160.0);
        const QRectF button = save->mapRectToScene(QRectF(0, 0, save->width(), save->height()));
        const QRectF above = notes->mapRectToScene(QRectF(0, 0, notes->width(), notes->height()));
        QVERIFY(button.left() > above.center().x());
        QCOMPARE(qRound(button.right()), qRound(above.right()));
        UiTest::click(window(), save);
        QTRY_VERIFY(!view()->sheets()->chain()->isOpen(CalendarEventEditor::sheetKind));
        QCOMPARE(view()->store()->customCalendarEvents().size(), before + 1);
        // The new event is expected at the head of the stored list, not at its end.
        QCOMPARE(view()->store()->customCalendarEvents().first().title, QStringLiteral("Café avec Léa"));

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
        UiTest::click(window(), add);
        QQuickItem *title = nullptr;
        QTRY_VERIFY((title = visibleItem(QStringLiteral("calendarEventTitleField"))));
        UiTest::click(window(), title);
        // Three spaces stand for an empty title: they are refused on saving, yet line up unchanged
        // in the editor at the end of the test, so the check must not trim what was typed.
        type(QStringLiteral("   "));
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(visibleItem(QStringLiteral("calendarEventTitleMissing")));
        QVERIFY(view()->sheets()->chain()->isOpen(CalendarEventEditor::sheetKind));
        QCOMPARE(calendar()->eventEditor()->title(), QStringLiteral("   "));
    }

    // A session of many personal tags: the settings make their rows and the
    // filter rows as they come into sight, each list in a frame of its own;
    // the wheel reaches the last tag to delete it, Tab a filter far down.
    void manyTagsAreMadeAsTheyComeIntoSight()
    {
        // init() has already made a window on the plain sample. It is destroyed before the next
        // fixture is built, so the two never exist side by side.
        m_w.reset();
        m_w = std::make_unique<MainWindowFixture>(false);
        AppDatabase db = SampleSession::generate(QDate::currentDate());
        QList<CustomCalendarTag> tags;
        // Names count from 1: i = 0 gives "Tag 1" and i = 299 gives "Tag 300", the last row the
        // wheel has to reach.
        for (int i = 0; i < 300; ++i)
            tags << CustomCalendarTag{QUuid::createUuid(), QStringLiteral("Tag %1").arg(i + 1),
                                                       QStringLiteral("#3478F6")};
        db.customCalendarTags = tags;
        StoreSandbox::writeSession(m_w->sandbox.databasePath(), db);
        m_w->makeView();
        QVERIFY(m_w->loadWindow(QSize(1280, 920)));
        enterCalendar();
        Journey::WarningCollector warnings;
        Journey::Walker walk(window(), view());
        QVERIFY(walk.click(QStringLiteral("calendarSettingsButton")));
        QQuickItem *sheet = walk.waitShown(QStringLiteral("calendarSettingsSheet"));
        QVERIFY(sheet);
        QTest::qWait(300);
        // Counts the items that exist under the sheet, visible or not, because the point is how
        // many rows were created and not how many can be seen.
        const auto made = [&](const QString &name) {
            int count = 0;
            for (QQuickItem *item : UiTest::allItems(sheet))
                count += item->objectName() == name ? 1 : 0;
            return count;
        };
        // With 300 tags, fewer than 40 rows may exist at first. The bound leaves room for a few
        // rows made ahead of the visible ones; the message gives the real count.
        QVERIFY2(made(QStringLiteral("calendarTagRow")) < 40, qPrintable(QString::number(made(QStringLiteral("calendarTagRow")))));
        QVERIFY2(made(QStringLiteral("calendarFilterRow")) < 40, qPrintable(QString::number(made(QStringLiteral("calendarFilterRow")))));
        QQuickItem *tagList = walk.shown(QStringLiteral("calendarTagList"), sheet);
        QVERIFY(tagList);
        // Eight rows of 38 with seven gaps of 12 make 388, so the list keeps this height however
        // many tags there are. The filter frame below is twelve rows of 38 plus 8, which makes
        // 464.
        QCOMPARE(tagList->height(), 8 * 38.0 + 7 * 12.0);
        QCOMPARE(walk.shown(QStringLiteral("calendarFilterList"), sheet)->height(), 12 * 38.0 + 8);
        walk.screenshot(QStringLiteral("calendar-settings-many-tags"));

        // From the new tag's name, Tab along every tag's bin and the filter
        // switches down to the 40th filter: each focused control is scrolled
        // into sight in its list; Space switches that filter off.
        QVERIFY(walk.click(QStringLiteral("calendarAddTagButton")));
        QQuickItem *name = walk.waitShown(QStringLiteral("calendarTagNameField"), 5000, sheet);
        QVERIFY(name);
        QTRY_VERIFY(name->hasActiveFocus());
        QQuickItem *filters = walk.shown(QStringLiteral("calendarFilterRows"), sheet);
        QVERIFY(filters);
        // Frames are taken in scene coordinates, so items with different parents can be compared;
        // the half pixel allowed by the next helper absorbs rounding.
        const auto frameOf = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        const auto inside = [](const QRectF &outer, const QRectF &inner) { return outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(inner); };
        QSet<QString> bins;
        QQuickItem *row = nullptr;
        // The limit of 1000 leaves room for 300 bins, 40 filters and the controls between them,
        // and ends the loop if the focus goes round without reaching the row.
        for (int press = 0; press < 1000 && !row; ++press) {
            walk.key(Qt::Key_Tab);
            QQuickItem *focused = window()->activeFocusItem();
            QVERIFY(focused);
            QQuickItem *list = focused->objectName() == QLatin1String("calendarTagDelete") ? tagList
                             : focused->objectName() == QLatin1String("calendarFilterSwitch") ? filters : nullptr;
            if (!list)
                continue;
            // The focused control sits two levels below its row, and the row carries the key, the
            // label and the index read here. Changing that nesting in the interface breaks this
            // step.
            QQuickItem *at = focused->parentItem()->parentItem();
            if (list == tagList)
                bins.insert(at->property("key").toString());
            // Retried because the list may still be scrolling. The row must fit inside the sheet
            // as well as the list, since the list itself can be scrolled out of the sheet.
            QTRY_VERIFY2(inside(frameOf(list), frameOf(at)) && inside(frameOf(sheet), frameOf(at)),
                         qPrintable(at->property("label").toString()));
            if (list == filters && at->property("index").toInt() == 39)
                row = at;
        }
        QVERIFY2(row, qPrintable(QStringLiteral("%1 bins, focus on %2").arg(bins.size()).arg(UiTest::detail::describe(window()->activeFocusItem()))));
        // The set holds distinct keys, so 300 means that Tab stopped at every tag's bin and
        // skipped none, even the rows that did not exist when the sheet opened.
        QCOMPARE(bins.size(), 300);
        // Index 39 is the 40th filter. It shows "Tag 31", so nine filters come before the first
        // tag: 9 + 31 = 40.
        QCOMPARE(row->property("label").toString(), QStringLiteral("Tag 31"));
        const QString key = row->property("key").toString();
        walk.key(Qt::Key_Space);
        QTRY_VERIFY(view()->store()->preferences().calendarHiddenFilters.contains(key));
        walk.screenshot(QStringLiteral("calendar-settings-filter-focused"));

        // The wheel over the tags down to the last one, deleted with its bin.
        QVERIFY(walk.click(QStringLiteral("calendarTagCancel")));
        QQuickItem *heading = walk.textItem(QStringLiteral("Paramètres du calendrier"), sheet);
        QVERIFY(heading);
        // The wheel is turned over the heading, outside both lists, so it is the sheet that goes
        // back to its top and brings the tag list into sight again.
        for (int turn = 0; turn < 30; ++turn)
            walk.wheel(heading, 120);
        const QString last = tags.last().id.toString(QUuid::WithoutBraces);
        QQuickItem *lastRow = nullptr;
        // Looks before each turn, and accepts the row only when it lies wholly inside the list's
        // frame, so that its bin can be clicked. The key is compared without regard to case, as
        // the text form of an identifier may use either.
        for (int turn = 0; turn < 400 && !lastRow; ++turn) {
            for (QQuickItem *item : walk.allShown(QStringLiteral("calendarTagRow"), sheet)) {
                if (item->property("key").toString().compare(last, Qt::CaseInsensitive) == 0
                    && inside(frameOf(tagList), frameOf(item)))
                    lastRow = item;
            }
            if (!lastRow)
                walk.wheel(tagList, -120);
        }
        QVERIFY(lastRow);
        QVERIFY(walk.textItem(QStringLiteral("Tag 300"), lastRow));
        QVERIFY(walk.clickItem(walk.shown(QStringLiteral("calendarTagDelete"), lastRow)));
        // One tag fewer, and "Tag 299" now last: together they show that the row clicked was the
        // one deleted, and not a neighbour reusing its place.
        QTRY_COMPARE(view()->store()->customCalendarTags().size(), 299);
        QCOMPARE(view()->store()->customCalendarTags().last().name, QStringLiteral("Tag 299"));
        QVERIFY2(warnings.broken().isEmpty(), qPrintable(warnings.broken().join('\n')));
    }

    // An event with a time opened for editing from its card of the coming
    // events: the time stands beside the date, both in sight, the first time
    // the editor shows and not only once « Journée entière » is ticked and
    // unticked; also with a session of ten more events.
    void theTimeOfAnEventStandsBesideItsDate_data()
    {
        QTest::addColumn<int>("moreEvents");
        QTest::addColumn<QString>("opened");
        QTest::newRow("sample") << 0 << QStringLiteral("Appel avec Élise Morel");
        QTest::newRow("ten events") << 10 << QStringLiteral("Point d'étape 4");
    }
    void theTimeOfAnEventStandsBesideItsDate()
    {
        QFETCH(int, moreEvents);
        QFETCH(QString, opened);
        m_w.reset();
        m_w = std::make_unique<MainWindowFixture>(false);
        AppDatabase db = SampleSession::generate(QDate::currentDate());
        // The session's list is optional; an absent one is taken as empty before the extra events
        // are added.
        QList<CustomCalendarEvent> events = db.customCalendarEvents.value_or(QList<CustomCalendarEvent>{});
        for (int i = 0; i < moreEvents; ++i) {
            CustomCalendarEvent event;
            event.title = QStringLiteral("Point d'étape %1").arg(i + 1);
            // Each extra event takes a day of its own, from two days ahead on, at 14:30. "Point
            // d'étape 4" comes from i = 3, five days ahead.
            event.date = QDateTime(QDate::currentDate().addDays(2 + i), QTime(14, 30), Qt::UTC);
            events << event;
        }
        db.customCalendarEvents = events;
        StoreSandbox::writeSession(m_w->sandbox.databasePath(), db);
        m_w->makeView();
        QVERIFY(m_w->loadWindow(QSize(1280, 920)));
        enterCalendar();
        Journey::WarningCollector warnings;
        Journey::Walker walk(window(), view());

        QQuickItem *card = nullptr;
        QTRY_VERIFY([&] {
            for (QQuickItem *title : walk.allShown(QStringLiteral("calendarEventRowTitle"))) {
                if (title->property("text").toString() != opened)
                    continue;
                // The title is only a text inside the card, so the parents are climbed to the
                // nearest row, which is the item to click.
                for (QQuickItem *up = title->parentItem(); up; up = up->parentItem()) {
                    if (up->objectName() == QLatin1String("calendarEventRow")) {
                        card = up;
                        break;
                    }
                }
            }
            return card != nullptr;
        }());
        QVERIFY(walk.clickItem(card));
        QVERIFY(walk.click(QStringLiteral("calendarDetailEditButton")));
        QQuickItem *sheet = walk.waitShown(QStringLiteral("calendarEventEditorSheet"));
        QVERIFY(sheet);
        QQuickItem *date = walk.waitShown(QStringLiteral("calendarEventDateField"), 5000, sheet);
        QQuickItem *time = walk.waitShown(QStringLiteral("calendarEventTimeField"), 5000, sheet);
        QVERIFY(date);
        QVERIFY(time);
        QCOMPARE(time->property("text").toString(), moreEvents ? QStringLiteral("14:30") : QStringLiteral("09:00"));
        const auto frameOf = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        const QRectF inSheet = frameOf(sheet);
        // Retried while the sheet lays itself out. On failure the message prints both frames,
        // which shows at once whether the fields overlap or are merely out of order.
        QTRY_VERIFY2(!frameOf(time).intersects(frameOf(date)) && frameOf(time).left() >= frameOf(date).right(),
                     qPrintable(QStringLiteral("time %1,%2 %3x%4 over date %5,%6 %7x%8")
                                    .arg(frameOf(time).x()).arg(frameOf(time).y()).arg(frameOf(time).width()).arg(frameOf(time).height())
                                    .arg(frameOf(date).x()).arg(frameOf(date).y()).arg(frameOf(date).width()).arg(frameOf(date).height())));
        // Order alone would accept a field squeezed to nothing, so each must also keep a usable
        // width and lie inside the sheet.
        for (QQuickItem *field : {date, time}) {
            QVERIFY(field->width() > 40);
            QVERIFY(inSheet.contains(frameOf(field)));
        }
        QQuickItem *allDay = walk.shown(QStringLiteral("calendarEventAllDay"), sheet);
        QVERIFY(allDay);
        QVERIFY(!frameOf(time).intersects(frameOf(allDay)));
        saveScreenshot(QStringLiteral("editor-timed"));

        // « Journée entière » ticked: the date takes the time's room; unticked, the time is back beside it.
        QVERIFY(walk.clickItem(allDay));
        QTRY_VERIFY(!time->isVisible());
        // With the time hidden, the date stretches to 12 pixels from the all-day box, the gap that
        // the row leaves between its fields.
        QTRY_COMPARE(qRound(frameOf(date).right()) + 12, qRound(frameOf(allDay).left()));
        QVERIFY(walk.clickItem(allDay));
        QTRY_VERIFY(time->isVisible());
        QTRY_VERIFY(frameOf(time).left() >= frameOf(date).right() && frameOf(time).right() <= frameOf(allDay).left());

        // The time field takes the typed hour where it stands.
        QVERIFY(walk.clickItem(time));
        QTRY_VERIFY(walk.inputOf(time)->hasActiveFocus());
        // Home puts the cursor before the first digit, so "1015" replaces the hour from its start
        // and reads 10:15; Tab then leaves the field before the editor's text is compared.
        walk.key(Qt::Key_Home);
        walk.type(QStringLiteral("1015"));
        walk.key(Qt::Key_Tab);
        QTRY_COMPARE(calendar()->eventEditor()->timeText(), QStringLiteral("10:15"));
        QVERIFY2(warnings.broken().isEmpty(), qPrintable(warnings.broken().join('\n')));
    }

    void lookAtTheSettingsAndThePanel()
    {
        // Skipped before the window is walked through, as this test does little more than take
        // pictures.
        if (qEnvironmentVariable("VELBRA_SCREENSHOT_DIR").isEmpty())
            QSKIP("pictures only");
        enterCalendar();
        QQuickItem *gear = visibleItem(QStringLiteral("calendarSettingsButton"));
        QVERIFY(gear);
        UiTest::click(window(), gear);
        QTRY_VERIFY(visibleItem(QStringLiteral("calendarSettingsSheet")));
        QTest::qWait(300);
        saveScreenshot(QStringLiteral("settings"));
        // The settings are closed first, so the connection sheet opens alone in its picture.
        view()->sheets()->chain()->closeAll();
        calendar()->openCalendarConnectionSheet();
        QTRY_VERIFY(visibleItem(QStringLiteral("calendarConnectionSheet")));
        QTest::qWait(300);
        saveScreenshot(QStringLiteral("connection"));
    }
};

// Starts a graphical application, which the window needs. The generated .moc file is included
// after the class because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(TestCalendarEditorScreen)
#include "tst_calendar_editor_screen.moc"
