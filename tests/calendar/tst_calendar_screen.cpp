// The calendar page in the main window over the sample session: a day with a
// document's entry picked by a click, its row opened, and "Ouvrir dans …"
// leading to the document. With VELBRA_SCREENSHOT_DIR set, the grid, the day
// list and the detail of each kind of entry are saved in both appearances.

#include "appcore/launch_state.h"
#include "calendar/calendar_models.h"
#include "calendar/calendar_pill_stack.h"
#include "calendar/calendar_state.h"
#include "components/painted_shapes.h"
#include "components/unsaved_changes.h"
#include "documents/section/documents_state.h"
#include "mainwindow/content_view.h"
#include "model/record_ids.h"
#include "navigation/navigation_state.h"
#include "platform/app_settings.h"
#include "sample/sample_session.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/journey.h"
#include "support/main_window_fixture.h"
#include "support/ui_test.h"

#include <QSGRendererInterface>
#include <QtTest>

#include <cmath>
#include <limits>

// Drives the real main window through clicks, Tab keys and wheel turns, and checks both what the
// calendar state says and what is on screen, down to single pixels. init() builds a window over
// the generated sample session; tests that need their own events call enterWith(), which throws
// that window away and opens another on a changed session. The helpers find items by object name,
// and they work once enter() has passed the launch and switched to the calendar. A failed check
// inside a helper returns from that helper alone, so callers look at currentTestFailed() where
// going on would make no sense. Layout and animation take time, so items are mostly polled for and
// looked up again instead of being kept.
class TestCalendarScreen : public QObject
{
    Q_OBJECT

private:
    // Holds the configuration folder for the whole run: it lives as long as the test object, not
    // one test, so settings kept there carry over from one test function to the next.
    QTemporaryDir m_home;
    // The window of the current test. Replacing or resetting it destroys the view and the items in
    // it, so no item pointer may be kept across enterWith() or cleanup().
    std::unique_ptr<MainWindowFixture> m_w;
    ContentView *view() const { return m_w->view.get(); }
    QQuickView *window() const { return m_w->window.get(); }

    // Asked from the view at each call, so it follows the window when enterWith() replaces it. The
    // cast gives null if the section is not a CalendarState, and the callers use the result
    // unchecked.
    CalendarState *calendar() const { return qobject_cast<CalendarState *>(view()->section(QStringLiteral("calendar"))); }

    // Collects the items of that object name in the order allItems() gives them. isVisible() is
    // false under a hidden parent too, but it ignores opacity, clipping and scrolling: a fully
    // transparent item or a row scrolled out of sight still counts, so tests about fading or being
    // in sight check opacity and geometry themselves.
    QList<QQuickItem *> visibleItems(const QString &name) const
    {
        QList<QQuickItem *> found;
        for (QQuickItem *item : UiTest::allItems(window()->contentItem())) {
            if (item->objectName() == name && item->isVisible())
                found << item;
        }
        return found;
    }
    // Null when nothing of that name is visible, which lets it serve both as a lookup and, inside
    // QTRY_VERIFY, as a condition to wait for.
    QQuickItem *visibleItem(const QString &name) const
    {
        const QList<QQuickItem *> found = visibleItems(name);
        return found.isEmpty() ? nullptr : found.first();
    }

    // Takes the window from its loading screen to a settled calendar. Each step waits for the one
    // before: the launch is completed once the loading screen has gone, and the section is changed
    // after the entry animation. If a wait runs out, the function returns early and the test is
    // marked failed.
    void enter()
    {
        QTRY_VERIFY(!view()->isLoadingScreenVisible());
        view()->completeLaunch(false);
        QTRY_VERIFY(view()->isMainLayoutShown());
        QTRY_VERIFY(view()->didAnimateEntry());
        view()->setSelectedMenuKey(QStringLiteral("calendar"));
        QTRY_VERIFY(visibleItem(QStringLiteral("calendarScreenLayout")));
        QTRY_VERIFY(!view()->isSwitchingSection());
        // A fixed pause after the section switch is reported done, so that positions and pixels
        // read next belong to a page at rest.
        QTest::qWait(600);
    }

    // The window opened anew on that session, at the calendar.
    void enterWith(const AppDatabase &session)
    {
        // The old window is destroyed before the new one is built. Assigning the new fixture
        // directly would construct it while the old one was still alive.
        m_w.reset();
        m_w = std::make_unique<MainWindowFixture>(false);
        // The session goes into the sandbox's database before makeView(), the same order as in
        // init(), so the view starts on these entries and not on an empty store.
        StoreSandbox::writeSession(m_w->sandbox.databasePath(), session);
        m_w->makeView();
        // Returns from this helper alone when the window fails to load, hence the
        // currentTestFailed() check after the calls to enterWith().
        QVERIFY(m_w->loadWindow(QSize(1280, 920)));
        enter();
    }

    // Saves the window in both appearances and leaves it in "Sombre", whatever it was before. The
    // name "month" gives calendar-month-dark.png and calendar-month-light.png. The folder must
    // exist already, since saving an image creates none and a failed save fails the test.
    void saveScreenshot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("VELBRA_SCREENSHOT_DIR");
        // In an ordinary run the variable is unset and the appearance is not touched at all.
        if (folder.isEmpty())
            return;
        for (const QString &mode : {QStringLiteral("Sombre"), QStringLiteral("Clair")}) {
            view()->setAppearanceMode(mode);
            // Gives the page time to be drawn in the new appearance before it is grabbed.
            QTest::qWait(400);
            QVERIFY(window()->grabWindow().save(folder + QStringLiteral("/calendar-") + name + QLatin1Char('-')
                                                + (mode == QLatin1String("Clair") ? QStringLiteral("light") : QStringLiteral("dark"))
                                                + QStringLiteral(".png")));
        }
        view()->setAppearanceMode(QStringLiteral("Sombre"));
    }

    // The cell of a day in the grid on screen.
    QQuickItem *cellOf(const QDate &day) const
    {
        // Cells carry their day as ISO text, so the 30th of November 2026 is looked for as
        // "2026-11-30".
        const QString key = day.toString(Qt::ISODate);
        // A day of another month than the one shown gives null, and so may a cell that is not made
        // yet. After a change of month, callers therefore poll this inside QTRY_VERIFY.
        for (QQuickItem *cell : visibleItems(QStringLiteral("calendarDayCell"))) {
            if (cell->property("cell").value<CalendarCellValue>().dayKey == key)
                return cell;
        }
        return nullptr;
    }

    // Moves the grid by its chevrons to the month of `day`.
    void showMonthOf(const QDate &day)
    {
        // The state is read again after each click, so the loop ends as soon as the month is
        // right. The bound of 24 clicks keeps a button that does nothing from looping for ever;
        // the comparison after the loop then reports the failure. Months further than two years
        // away are out of reach.
        for (int i = 0; i < 24 && calendar()->calendarDisplayedMonth() != QDate(day.year(), day.month(), 1); ++i) {
            // The displayed month is held as its first day, and the loop runs only when the months
            // differ, so a plain comparison gives the direction: 1 December is after 23 November,
            // which goes back; 1 November is before 23 December, which goes forward.
            const bool back = calendar()->calendarDisplayedMonth() > day;
            QQuickItem *button = visibleItem(back ? QStringLiteral("calendarPreviousMonthButton")
                                                  : QStringLiteral("calendarNextMonthButton"));
            QVERIFY(button);
            // The click's own result is not looked at: a click without effect shows up as a month
            // that has not changed.
            UiTest::click(window(), button);
        }
        QCOMPARE(calendar()->calendarDisplayedMonth(), QDate(day.year(), day.month(), 1));
    }

    // A day of this month a few days from today, away from its edges.
    static QDate crowdedDay()
    {
        // On the 14th this gives the 17th, on the 15th the 12th, on the 31st the 28th. The result
        // lies between the 4th and the 28th and always has a following day in the same month,
        // which the test that selects the next day relies on.
        const QDate today = QDate::currentDate();
        return today.addDays(today.day() < 15 ? 3 : -3);
    }
    // The sample session with `meetings` personal events on `day`, a minute
    // apart from 8:00: "Rendez-vous 01", "Rendez-vous 02"…
    static AppDatabase sessionCrowdedOn(const QDate &day, int meetings)
    {
        // The meetings are added to the sample's own events, and a missing list counts as empty.
        // The day can therefore hold more than `meetings` entries, so tests compare with the total
        // the calendar reports and not with this number.
        AppDatabase session = SampleSession::generate(QDate::currentDate());
        QList<CustomCalendarEvent> events = session.customCalendarEvents.value_or(QList<CustomCalendarEvent>());
        for (int i = 0; i < meetings; ++i) {
            CustomCalendarEvent meeting;
            meeting.id = QUuid::createUuid();
            // The number is padded to two digits, so titles sort in the same order as the times:
            // the 30th is at 8:29 and the 70th at 9:09.
            meeting.title = QStringLiteral("Rendez-vous %1").arg(i + 1, 2, 10, QLatin1Char('0'));
            meeting.date = QDateTime(day, QTime(8, 0).addSecs(i * 60));
            events << meeting;
        }
        session.customCalendarEvents = events;
        return session;
    }

    // Picks the day of the entry in the grid, then opens the entry's row.
    void openEntry(const CalendarEventItem &entry)
    {
        // The day is worked out with the calendar's own clock, so an entry close to midnight is
        // looked for in the cell where the calendar puts it.
        const QDate day = calendar()->cache().clock().localDay(entry.date());
        showMonthOf(day);
        // A day that is selected already is left alone, so the helper does not depend on what a
        // second click on it does.
        if (calendar()->calendarSelectedDay() != day) {
            QQuickItem *cell = nullptr;
            // The assignment is inside the polled condition on purpose: the cell is looked up
            // again at each try, and the last one found is the one clicked.
            QTRY_VERIFY((cell = cellOf(day)));
            UiTest::click(window(), cell);
        }
        // Both sides must have the same type for the comparison macro, hence the explicit optional
        // around the day.
        QTRY_COMPARE(calendar()->calendarSelectedDay(), std::optional<QDate>(day));
        QQuickItem *row = nullptr;
        // Found by title alone: if two rows of the day bear the same title, the first one is
        // opened.
        QTRY_VERIFY((row = rowOf(entry.title())));
        UiTest::click(window(), row);
        QTRY_VERIFY(visibleItem(QStringLiteral("calendarEventDetail")));
    }

    // The card of the side panel whose title is `title`.
    QQuickItem *rowOf(const QString &title) const
    {
        // Compares the whole title as the row shows it and returns the row, which is what gets
        // clicked, not the text inside it. Null when no visible row bears that title; tests also
        // use that to prove that an entry has gone.
        for (QQuickItem *row : visibleItems(QStringLiteral("calendarEventRow"))) {
            for (QQuickItem *item : UiTest::allItems(row)) {
                if (item->objectName() == QLatin1String("calendarEventRowTitle") && item->property("text").toString() == title)
                    return row;
            }
        }
        return nullptr;
    }

    // The ring of the drawn row of a declaration, when the row is on screen.
    QQuickItem *ringOf(const QString &declarationID) const
    {
        // Finds the ring whatever its opacity, since isVisible() takes no account of it. Callers
        // must check the opacity to know whether the highlight can be seen.
        for (QQuickItem *ring : visibleItems(QStringLiteral("declarationRing"))) {
            // The declaration is read from the ring's parent, the drawn row. A row without an
            // entry gives a null object and is passed over.
            const auto *entry = ring->parentItem()->property("entry").value<QObject *>();
            if (entry && entry->property("declarationID").toString() == declarationID)
                return ring;
        }
        return nullptr;
    }

    // First entry, in the cache's order, of that category and leading to that section. Entries
    // that group sub-events are left out, so what is opened stands for a single thing. Empty when
    // the sample holds none, which can depend on the day the test runs, so callers either try
    // another category or skip.
    std::optional<CalendarEventItem> firstOf(CalendarEventCategory category, const QString &menuKey) const
    {
        for (const CalendarEventItem &entry : calendar()->cache().filteredEvents()) {
            if (entry.category() == category && entry.linkedMenuKey() == menuKey && entry.subEvents().isEmpty())
                return entry;
        }
        return std::nullopt;
    }

private Q_SLOTS:
    // The environment is changed before setupApplication() and before any window exists, so what
    // reads the configuration folder from then on finds the temporary one and the user's own
    // settings stay out of the tests.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        UiTest::setupApplication();
    }

    // Runs before each test function and before each data row. The order matters: the session is
    // written between the making of the fixture and makeView(), so the view opens on it. Sample
    // dates are reckoned from today, so tests look entries up instead of counting on fixed ones.
    void init()
    {
        m_w = std::make_unique<MainWindowFixture>(false);
        StoreSandbox::writeSession(m_w->sandbox.databasePath(), SampleSession::generate(QDate::currentDate()));
        m_w->makeView();
        QVERIFY(m_w->loadWindow(QSize(1280, 920)));
    }

    // Runs after a failed test too, so a window left with an open sheet or menu does not reach the
    // next test.
    void cleanup()
    {
        m_w.reset();
    }

    // Follows one entry from the grid to the side list, to its detail and to the document it
    // stands for, checking at the end that the right document is selected and that the detail
    // sheet has closed.
    void pickADayAndOpenAnInvoice()
    {
        enter();
        QVERIFY(calendar()->isCalendarCacheReady());
        QVERIFY(!visibleItems(QStringLiteral("calendarDayCell")).isEmpty());
        // One cell for each day of the month and none for the days around it: 30 cells in
        // November, whatever number of weeks they span.
        QCOMPARE(visibleItems(QStringLiteral("calendarDayCell")).size(),
                 QDate::currentDate().daysInMonth());
        saveScreenshot(QStringLiteral("month"));

        // Whether the sample has an invoice falling due can vary with the date, so an entry of the
        // other category that leads to the documents will do as well.
        std::optional<CalendarEventItem> due = firstOf(CalendarEventCategory::invoiceDue, QStringLiteral("documents"));
        if (!due)
            due = firstOf(CalendarEventCategory::encaissement, QStringLiteral("documents"));
        QVERIFY(due);
        // A copy, still valid for the last comparisons once the calendar has given way to the
        // documents.
        const CalendarEventItem entry = *due;
        openEntry(entry);
        saveScreenshot(QStringLiteral("day-and-detail"));
        QQuickItem *title = visibleItem(QStringLiteral("calendarDetailTitle"));
        QVERIFY(title);
        QCOMPARE(title->property("text").toString(), entry.title());

        QQuickItem *open = visibleItem(QStringLiteral("calendarDetailOpenButton"));
        QVERIFY(open);
        UiTest::click(window(), open);
        // The section changes first and the document is selected in it after that, so both are
        // waited for, in this order.
        QTRY_COMPARE(view()->selectedMenuKey(), QStringLiteral("documents"));
        auto *documents = qobject_cast<DocumentsState *>(view()->section(QStringLiteral("documents")));
        QVERIFY(documents);
        QTRY_COMPARE(documents->selectedDocumentID(), idText(*entry.linkedDocumentID()));
        // Checked without waiting: by the time the document is selected, the sheet must already
        // have left the chain, or it would lie over the documents.
        QVERIFY(!view()->sheets()->chain()->isOpen(QStringLiteral("calendarEventPopup")));
        QTRY_VERIFY(visibleItem(QStringLiteral("documentsPage")));
    }

    // The cards of the coming entries are drawn from small pictures that the
    // cards of one look share, never one of a card's size each, and look as
    // before: a rounded card of the panel's fill, its colour bar at the left,
    // the texts 10 points after it and the chevron 10 points from the right;
    // their focus rings hold nothing until the keyboard brings the focus.
    void theComingEntriesCardsShareSmallPictures()
    {
        // Checks geometry and picture sizes on all the cards, but pixels just on those that
        // nothing covers, then walks the focus to a card with the keyboard to see its ring.
        enter();
        // No day has been picked yet, so the side panel lists the coming entries; with a day
        // selected the rows would be that day's.
        QTRY_COMPARE(calendar()->listContent(), QStringLiteral("upcoming"));
        const QList<QQuickItem *> rows = visibleItems(QStringLiteral("calendarEventRow"));
        // With a single card, the comparison of picture sizes between cards would prove nothing.
        QVERIFY(rows.size() >= 2);
        // One picture serves all the cards of the first loop, so nothing may change on the page
        // between this grab and the loop's end.
        const QImage shot = window()->grabWindow();
        // Item positions are in points and the grabbed picture in pixels, so each position is
        // multiplied by this ratio before a pixel is read.
        const qreal ratio = window()->effectiveDevicePixelRatio();
        const auto findNamed = [](QQuickItem *in, const QString &name) -> QQuickItem * {
            for (QQuickItem *item : UiTest::allItems(in)) {
                if (item->objectName() == name)
                    return item;
            }
            return nullptr;
        };
        // What the notices over the window cover: their rows are looked at
        // where nothing lies on top only.
        QRectF covered;
        // Gathers one rectangle around all the notices' visible parts. Without notices it stays
        // null, and as a null rectangle intersects nothing, all the cards are then looked at.
        if (QQuickItem *toasts = visibleItem(QStringLiteral("notificationToastStack"))) {
            for (QQuickItem *item : UiTest::allItems(toasts)) {
                if (item->isVisible() && item->width() > 0 && item->height() > 0 && item->opacity() > 0)
                    covered |= item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            }
        }
        QSize shared;
        int looked = 0;
        for (QQuickItem *row : rows) {
            auto *card = qobject_cast<GradientRect *>(row->property("background").value<QQuickItem *>());
            QVERIFY(card);
            QCOMPARE(card->radius(), 10.0);
            QVERIFY(!card->picturePixels().isEmpty());
            // The picture must be under half the card's width and less than its height, both in
            // pixels: for a card 300 points wide at a ratio of 2, under 300 pixels instead of 600.
            // A picture made at the card's own size fails here.
            QVERIFY2(card->picturePixels().width() < card->width() * ratio / 2
                         && card->picturePixels().height() < card->height() * ratio,
                     qPrintable(QStringLiteral("%1 × %2").arg(card->picturePixels().width()).arg(card->picturePixels().height())));
            // The first card sets the size and the others must match it.
            if (shared.isEmpty())
                shared = card->picturePixels();
            QCOMPARE(card->picturePixels(), shared);

            QQuickItem *title = findNamed(row, QStringLiteral("calendarEventRowTitle"));
            QQuickItem *chevron = findNamed(row, QStringLiteral("calendarEventRowChevron"));
            QVERIFY(title && chevron);
            QQuickItem *bar = nullptr;
            // The bar is recognised by its width of 3 points, as it has no name to look for.
            // Changing that width means changing this test.
            for (auto *rect : row->findChildren<GradientRect *>()) {
                if (rect != card && rect->isVisible() && rect->width() == 3)
                    bar = rect;
            }
            QVERIFY(bar);
            const QRectF barBox = bar->mapRectToItem(row, QRectF(0, 0, bar->width(), bar->height()));
            const QRectF titleBox = title->mapRectToItem(row, QRectF(0, 0, title->width(), title->height()));
            const QRectF chevronBox = chevron->mapRectToItem(row, QRectF(0, 0, chevron->width(), chevron->height()));
            // From left to right the card is 10 points of margin, the bar of 3, a gap of 10, the
            // title from 23 on, a gap of 10, the chevron and 10 of margin. The bar spans the
            // height but for 10 points above and below, so with its minimum of 38 a card is at
            // least 58 high.
            QCOMPARE(barBox.topLeft(), QPointF(10, 10));
            QVERIFY(barBox.height() >= 38);
            QCOMPARE(row->height(), barBox.height() + 20);
            QCOMPARE(titleBox.left(), barBox.right() + 10);
            QCOMPARE(chevronBox.top(), 10.0);
            QCOMPARE(chevronBox.right(), row->width() - 10);
            QCOMPARE(titleBox.right(), chevronBox.left() - 10);

            // The card is widened by 4 points on each side because the panel's colour is read 3
            // points above it. A covered card skips the pixel checks alone; its layout has been
            // checked already.
            if (row->mapRectToScene(QRectF(-4, -4, row->width() + 8, row->height() + 8)).intersects(covered))
                continue;
            // Counted so that the test cannot pass with all the cards covered. The fill is read 4
            // points above the bottom edge, under the bar and the texts, which leave 10 points
            // free there.
            ++looked;
            // The fill inside, the page at the rounded corner.
            const QPointF middle = row->mapToScene(QPointF(row->width() / 2, row->height() - 4));
            // Half a point in from both edges lies outside the rounded shape: the arc's centre is
            // at (10, 10), about 13.4 points away, and the radius is 10. A square corner would
            // show the card's fill here.
            const QPointF corner = row->mapToScene(QPointF(0.5, 0.5));
            const QRgb inside = shot.pixel((middle * ratio).toPoint());
            const QRgb outside = shot.pixel((corner * ratio).toPoint());
            const QRgb panel = shot.pixel((row->mapToScene(QPointF(row->width() / 2, -3)) * ratio).toPoint());
            QVERIFY(inside != panel);
            // Greys are compared with a little room because the corner's pixel may take a trace of
            // the edge's smoothing, while the fill must simply differ from the panel.
            QVERIFY(std::abs(qGray(outside) - qGray(panel)) <= 3);

            // The bar in the entry's colour.
            const QColor tint = row->parentItem()->property("tint").value<QColor>();
            // Read at the middle of the bar, 1.5 points into its 3 and halfway down, away from its
            // smoothed ends. The tint comes from the row's parent, which holds the entry's colour.
            const QRgb drawnBar = shot.pixel((bar->mapToScene(QPointF(1.5, barBox.height() / 2)) * ratio).toPoint());
            QVERIFY2(std::abs(qRed(drawnBar) - tint.red()) <= 8 && std::abs(qGreen(drawnBar) - tint.green()) <= 8
                         && std::abs(qBlue(drawnBar) - tint.blue()) <= 8,
                     qPrintable(QColor(drawnBar).name() + QStringLiteral(" for ") + tint.name()));
        }
        // Fails when notices covered all the cards, as no pixel would have been compared.
        QVERIFY(looked > 0);

        // A card's ring holds no picture while hidden, and shows when Tab
        // brings the focus to the card.
        const auto ringOf = [](QQuickItem *row) -> GradientRect * {
            // The focus ring is told apart from the card and the bar by its border of 2 points and
            // its lack of a fill. Inside this test the name hides the member function that finds a
            // declaration's ring.
            for (auto *rect : row->findChildren<GradientRect *>()) {
                if (rect->borderWidth() == 2 && rect->fillColors().isEmpty())
                    return rect;
            }
            return nullptr;
        };
        // Must come before the first Tab press, while no card has the keyboard focus.
        for (QQuickItem *row : rows) {
            GradientRect *ring = ringOf(row);
            QVERIFY(ring);
            QVERIFY(!ring->isVisible());
            QVERIFY(ring->picturePixels().isEmpty());
        }
        QQuickItem *focused = nullptr;
        // Focus goes through the window's other controls first, so Tab is pressed until a card
        // gets it, at most 120 times. Real key presses are used because the ring answers to focus
        // brought by the keyboard.
        for (int i = 0; i < 120 && !focused; ++i) {
            QTest::keyClick(window(), Qt::Key_Tab);
            QQuickItem *item = window()->activeFocusItem();
            // One that nothing lies over, to look at its ring.
            if (item && item->objectName() == QLatin1String("calendarEventRow")
                && !item->mapRectToScene(QRectF(-4, -4, item->width() + 8, item->height() + 8)).intersects(covered))
                focused = item;
        }
        QVERIFY(focused);
        GradientRect *ring = ringOf(focused);
        QVERIFY(ring);
        QTRY_VERIFY(ring->isVisible());
        QTRY_VERIFY(!ring->picturePixels().isEmpty());
        // The ring too is drawn from a picture narrower than itself, not from one of its full
        // width.
        QVERIFY(ring->picturePixels().width() < ring->width() * ratio);
        const QImage ringed = window()->grabWindow();
        // The expected colour is the first of the ring's own border colours, so the check follows
        // a change of accent.
        const QColor accent = ring->borderColors().value(0).value<QColor>();
        // One point down from the top, at mid-width: the middle of the 2-point border.
        const QRgb edge = ringed.pixel((ring->mapToScene(QPointF(ring->width() / 2, 1)) * ratio).toPoint());
        // Wider room than for the bar, 24 levels in each channel, since a thin line blends with
        // what lies around it.
        QVERIFY2(std::abs(qRed(edge) - accent.red()) <= 24 && std::abs(qGreen(edge) - accent.green()) <= 24
                     && std::abs(qBlue(edge) - accent.blue()) <= 24,
                 qPrintable(QColor(edge).name() + QStringLiteral(" for ") + accent.name()));
    }

    // A declaration opened from its calendar entry: "Cotisations" shows, and
    // the drawn row of that declaration comes into sight with its ring and
    // glow, which last 1.8 s.
    void openingADeclarationHighlightsItsRow()
    {
        // Ties the state to the picture: the highlighted ID held by the sheets' state must last as
        // long as the ring is seen on the row.
        enter();
        std::optional<CalendarEventItem> found;
        for (const CalendarEventItem &entry : calendar()->cache().filteredEvents()) {
            // The entry needs a declaration to lead to, as its ID is used below to find the row,
            // and must not group several.
            if (entry.category() == CalendarEventCategory::urssaf && entry.linkedURSSAFDeclarationID()
                && entry.subEvents().isEmpty()) {
                found = entry;
                break;
            }
        }
        QVERIFY(found);
        const QString declaration = idText(*found->linkedURSSAFDeclarationID());
        openEntry(*found);
        QQuickItem *open = visibleItem(QStringLiteral("calendarDetailOpenButton"));
        QVERIFY(open);
        // Started before the click, so the time measured covers the whole highlight and can only
        // be longer than it, never shorter.
        QElapsedTimer sinceClick;
        sinceClick.start();
        UiTest::click(window(), open);
        QTRY_COMPARE(view()->selectedMenuKey(), QStringLiteral("accounting"));

        QQuickItem *ring = nullptr;
        // The ring is looked up again at each try, as the list may still be making its rows, and
        // counts once it has faded in fully.
        QTRY_VERIFY((ring = ringOf(declaration)) && ring->opacity() > 0.99);
        const QList<QQuickItem *> parts = UiTest::allItems(ring->parentItem());
        // The glow is searched for in the same row as the ring, so a glow on another declaration's
        // row does not satisfy it.
        QVERIFY(std::any_of(parts.cbegin(), parts.cend(), [](const QQuickItem *item) {
            return item->objectName() == QLatin1String("declarationGlow") && item->opacity() > 0.99;
        }));
        // In sight inside the list.
        QQuickItem *list = visibleItem(QStringLiteral("declarationsList"));
        QVERIFY(list);
        // A row scrolled out of the list still counts as visible, so its place is compared with
        // the list's own height: the whole row must fit, not just a part.
        const QRectF row = ring->mapRectToItem(list, QRectF(0, 0, ring->width(), ring->height()));
        QVERIFY2(row.top() >= 0 && row.bottom() <= list->height(), "the row is not in sight");
        // Drawn: the ring's blue at the row's edge.
        const QImage shot = window()->grabWindow();
        // One point in from the left edge, at mid-height. The position is in points, and the
        // image's own ratio turns it into pixels.
        const QPoint edge = ring->mapToScene(QPointF(1, ring->height() / 2)).toPoint();
        const QColor drawn = shot.pixelColor(edge * shot.devicePixelRatio());
        QVERIFY2(drawn.blue() > 200 && drawn.red() < 120, qPrintable(drawn.name()));
        // Drawn all through its time, gone after it: the drawn ring is looked
        // at while the highlight lasts, until the state lets go of it.
        bool stayedDrawn = true;
        // The state is read first at each try: while it still holds an ID the ring must be fully
        // opaque, and once the ID is empty the loop ends without looking at the ring, which may
        // then fade. One faint or missing ring is remembered in stayedDrawn. The limit of 4 s
        // leaves more than twice the highlight's time.
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     if (view()->sheets()->spotlightHighlightedID().isEmpty())
                                         return true;
                                     QQuickItem *drawnRing = ringOf(declaration);
                                     stayedDrawn = stayedDrawn && drawnRing && drawnRing->opacity() > 0.99;
                                     return false;
                                 }()),
                                 4000);
        QVERIFY2(stayedDrawn, "the ring faded before the highlight's end");
        // A coarse timer may end it up to 5 % early.
        QVERIFY2(sinceClick.elapsed() >= SheetsState::accountingHighlightMs * 95 / 100,
                 qPrintable(QString::number(sinceClick.elapsed())));
        // The row must still be there with its ring faded out: a row that vanished altogether does
        // not count.
        QTRY_VERIFY_WITH_TIMEOUT((ring = ringOf(declaration)) && ring->opacity() < 0.01, 2000);
    }

    // November 2026 has six weeks: stepped to from December by the arrow, its
    // last week, the 30th, stays inside the grid panel, and the five-week
    // December after it fills the panel again.
    void aSixWeekMonthKeepsItsLastWeek()
    {
        // The dates are fixed so that the shape of the months is known. With weeks from Monday, 1
        // November 2026 is a Sunday alone in its row and the 30th a Monday alone in the sixth;
        // December starts on a Tuesday and ends on a Thursday in its fifth row.
        enter();
        showMonthOf(QDate(2026, 12, 1));
        QQuickItem *panel = visibleItem(QStringLiteral("calendarGridPanel"));
        QVERIFY(panel);
        // Bottom edges are measured in the panel's coordinates, so they compare directly with its
        // height wherever the panel stands in the window.
        const auto bottomOf = [panel](QQuickItem *cell) {
            return cell->mapRectToItem(panel, QRectF(0, 0, cell->width(), cell->height())).bottom();
        };
        QQuickItem *last = nullptr;
        QTRY_VERIFY((last = cellOf(QDate(2026, 12, 31))));
        // Kept as the reference for the end of the test: coming back to December must give the
        // same layout as arriving there the first time.
        const qreal december = bottomOf(last);
        QVERIFY(december <= panel->height());

        QVERIFY(UiTest::click(window(), visibleItem(QStringLiteral("calendarPreviousMonthButton"))));
        QTRY_COMPARE(calendar()->calendarDisplayedMonth(), QDate(2026, 11, 1));
        QTRY_VERIFY((last = cellOf(QDate(2026, 11, 30))));
        // The same weekday one week earlier, the cell right above the 30th.
        QQuickItem *above = cellOf(QDate(2026, 11, 23));
        QVERIFY(above);
        // The grid sits 12 points inside the panel.
        QTRY_VERIFY2(bottomOf(last) <= panel->height() - 12 + 0.5,
                     qPrintable(QStringLiteral("the 30th ends at %1 in a panel of %2").arg(bottomOf(last)).arg(panel->height())));
        // The cell above must end before the last one begins, give or take half a point: rows
        // squeezed into the panel by overlapping would fail here.
        QVERIFY(bottomOf(above) < bottomOf(last) - last->height() + 0.5);
        // The last row may not be taller than the one above and must keep more than 40 points, so
        // it cannot be made to fit by being crushed.
        QVERIFY(last->height() < above->height() + 0.5 && last->height() > 40);
        saveScreenshot(QStringLiteral("november-2026"));

        QVERIFY(UiTest::click(window(), visibleItem(QStringLiteral("calendarNextMonthButton"))));
        QTRY_COMPARE(calendar()->calendarDisplayedMonth(), QDate(2026, 12, 1));
        // The month changes before the layout has followed, so the cell and its place are polled
        // together until the bottom is back within half a point.
        QTRY_VERIFY((last = cellOf(QDate(2026, 12, 31))) && qAbs(bottomOf(last) - december) < 0.5);
    }

    // A weekly event that began nine months ago: six months back, a month the
    // window does not reach, each of its weekdays holds it, and the day's list
    // names it.
    void aPastMonthHoldsTheOccurrencesOfARepeatingEvent()
    {
        // Checks a repeating event at three levels: the data in each cell, the pixels the pills
        // paint in both appearances, and the day's list after a click.
        const QDate today = QDate::currentDate();
        const QDate began = today.addMonths(-9);
        AppDatabase session = SampleSession::generate(today);
        CustomCalendarEvent lesson;
        lesson.id = QUuid::createUuid();
        lesson.title = QStringLiteral("Cours de dessin du lundi");
        lesson.date = QDateTime(began, QTime(18, 0));
        // The event repeats on the weekday of `began`, so the weekday tested changes with the date
        // of the run.
        lesson.recurrence = QStringLiteral("weekly");
        QList<CustomCalendarEvent> events = session.customCalendarEvents.value_or(QList<CustomCalendarEvent>());
        events << lesson;
        session.customCalendarEvents = events;
        enterWith(session);
        if (QTest::currentTestFailed())
            return;

        const QDate shown = today.addMonths(-6);
        showMonthOf(shown);
        QList<QDate> days;
        const QDate first(shown.year(), shown.month(), 1);
        // Steps by 7 days from the beginning and keeps those in the month shown. Begun on 10 March
        // 2026 and shown in June, the steps reach 26 May, then 2, 9, 16, 23 and 30 June: five days
        // kept.
        for (QDate day = began; day < first.addMonths(1); day = day.addDays(7)) {
            if (day >= first)
                days << day;
        }
        // Any weekday falls at least four times in a month, even in a February of 28 days. The
        // later uses of the first and second day rely on this.
        QVERIFY(days.size() >= 4);
        // The cell's pills are painted by one item: what it paints, and where.
        const auto pillsOf = [&](const QDate &day) -> QQuickItem * {
            // Null both when the day has no cell on screen and when its cell shows no pills.
            QQuickItem *cell = cellOf(day);
            if (!cell)
                return nullptr;
            for (QQuickItem *item : UiTest::allItems(cell)) {
                if (item->objectName() == QLatin1String("calendarDayPills") && item->isVisible())
                    return item;
            }
            return nullptr;
        };
        // Asks for the lesson among the pills and for an item with some height: pills present in
        // the data but given no room do not count.
        const auto holdsLesson = [&](const QDate &day) {
            QQuickItem *pills = pillsOf(day);
            if (!pills)
                return false;
            for (const QVariant &pill : pills->property("pills").toList()) {
                if (pill.value<CalendarPillValue>().title == lesson.title)
                    return pills->height() > 0;
            }
            return false;
        };
        for (const QDate &day : days)
            QTRY_VERIFY2(holdsLesson(day), qPrintable(day.toString(Qt::ISODate)));
        // The day after must not hold it, which tells a weekly repetition from one put on each
        // day.
        QVERIFY(!holdsLesson(days.first().addDays(1)));
        // The pill is drawn: its tint, its bar and its text are on screen.
        QQuickItem *pills = pillsOf(days.first());
        QVERIFY(pills);
        const QImage shot = window()->grabWindow();
        const QRectF area = pills->mapRectToScene(QRectF(0, 0, pills->width(), pills->height()));
        // A flat ground with a bar gives a handful of colours; smoothed text adds many shades
        // between its own colour and the ground. More than 8 therefore means that the text was
        // painted.
        QSet<QRgb> colours;
        // One point is left out on each side so that the border pixels do not add colours of their
        // own. Positions are used as pixels without a ratio, so this counts on a ratio of 1.
        for (int y = int(area.top()) + 1; y < int(area.bottom()) - 1; ++y) {
            for (int x = int(area.left()) + 1; x < int(area.right()) - 1; ++x)
                colours.insert(shot.pixel(x, y));
        }
        QVERIFY2(colours.size() > 8, qPrintable(QString::number(colours.size())));
        // Without a graphics card the window paints the pills itself at each
        // frame: they are drawn, and drawn again in the other appearance.
        QCOMPARE(window()->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
        // Finds which line of the cell is the lesson's, since the sample's own events may come
        // before it on that day.
        const QList<QVariant> shownPills = pills->property("pills").toList();
        qsizetype row = -1;
        for (qsizetype i = 0; i < shownPills.size() && row < 0; ++i) {
            if (shownPills.at(i).value<CalendarPillValue>().title == lesson.title)
                row = i;
        }
        QVERIFY(row >= 0);
        // The colour is sent as text; a text that is no colour gives an invalid QColor, stopped
        // here before it is compared with pixels.
        const QColor tint(shownPills.at(row).value<CalendarPillValue>().colorHex);
        QVERIFY(tint.isValid());
        // Pills are stacked at equal steps. With a height of 16 and a spacing of 2, for instance,
        // the third one, row 2, would start at 36.
        const qreal top = row * (CalendarPillStack::pillHeight() + pills->property("spacing").toReal());
        const qreal middle = top + CalendarPillStack::pillHeight() / 2;
        const auto pixelAt = [pills](const QImage &image, qreal x, qreal y) {
            // Rounding down picks the pixel that contains the point; rounding to the nearest could
            // read the neighbour of a thin bar.
            const QPointF at = pills->mapToScene(QPointF(x, y));
            return QColor(image.pixel(int(std::floor(at.x())), int(std::floor(at.y()))));
        };
        // Sum of the differences in the three channels: 0 for equal colours, 765 between black and
        // white.
        const auto distance = [](const QColor &a, const QColor &b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        // The bar is the event's colour; the title's pixels go from the pill's
        // tinted ground (left of the bar) to the page's text colour.
        const auto drawnWith = [&](const QColor &text, QString *why) {
            // Grabbed again at each call, so when the caller polls, each try sees the latest
            // frame.
            const QImage image = window()->grabWindow();
            const QColor bar = pixelAt(image, 3.25, middle);
            const QColor ground = pixelAt(image, 1, middle);
            // Keeps the distance of the title's pixel that comes nearest to the text colour. The
            // scan starts at 8 points, past the bar, and stops short of the pill's right end.
            int closest = std::numeric_limits<int>::max();
            for (qreal y = top + 1; y < top + CalendarPillStack::pillHeight() - 1; y += 1) {
                for (qreal x = 8; x < pills->width() - 3; x += 1)
                    closest = std::min(closest, distance(pixelAt(image, x, y), text));
            }
            *why = QStringLiteral("bar %1 for %2, title %3 from %4 (ground %5)")
                       .arg(bar.name(), tint.name()).arg(closest).arg(text.name(), ground.name());
            // Thin smoothed text may never reach its full colour, so its best pixel just has to be
            // nearer to the text colour than to halfway from the ground: with 400 between ground
            // and text, under 200.
            return distance(bar, tint) <= 24 && closest * 2 < distance(ground, text);
        };
        QColor textBefore;
        // Starting invalid, textBefore differs from any real colour, so the first round passes;
        // the second then proves that the text colour did change with the appearance.
        for (const QString &mode : {QStringLiteral("Clair"), QStringLiteral("Sombre")}) {
            view()->setAppearanceMode(mode);
            QTRY_COMPARE(view()->appearanceMode(), mode);
            const QColor text = pills->property("textColor").value<QColor>();
            QVERIFY(text != textBefore);
            textBefore = text;
            QString why;
            // The reason is written at each try, so the message describes a real attempt with its
            // measured colours.
            QTRY_VERIFY2(drawnWith(text, &why), qPrintable(mode + QStringLiteral(": ") + why));
        }
        // The second occurrence is clicked, not the first, and the cell is looked up again because
        // the appearance has changed since.
        QQuickItem *cell = cellOf(days.at(1));
        QVERIFY(cell);
        QVERIFY(UiTest::click(window(), cell));
        QTRY_COMPARE(calendar()->calendarSelectedDay(), std::optional<QDate>(days.at(1)));
        QTRY_VERIFY(rowOf(lesson.title));
    }

    // A personal event renamed in its editor shows its new title in the day's
    // list, once; an entry taken before keeps what it showed; deleted, its
    // entries leave the page and the cache. A calendar of many entries takes
    // each change on its worker, which makes again only what changed.
    void aRenamedEventShowsItsNewTitleAndADeletedOneGoes_data()
    {
        // The same steps run on two sizes, so that both ways of rebuilding are covered. 4000
        // weekly events making about 260,000 entries comes to some 65 occurrences each.
        QTest::addColumn<int>("weeklyEvents");
        QTest::newRow("the sample session") << 0;
        QTest::newRow("about 260,000 entries") << 4000;
    }
    void aRenamedEventShowsItsNewTitleAndADeletedOneGoes()
    {
        QFETCH(int, weeklyEvents);
        const QDate today = QDate::currentDate();
        AppDatabase session = SampleSession::generate(today);
        CustomCalendarEvent workshop;
        workshop.title = QStringLiteral("Atelier poterie");
        workshop.date = QDateTime(today, QTime(10, 0));
        QList<CustomCalendarEvent> events = session.customCalendarEvents.value_or(QList<CustomCalendarEvent>());
        events << workshop;
        // The offset is 1 to 6 days plus whole weeks, so it is never a multiple of 7. For i = 13
        // it is 1 + 1 + 35 = 37 days back, at 11:00. The days go from 1 to 55 back and the hours
        // from 8 to 17, which spreads the entries out.
        for (int i = 0; i < weeklyEvents; ++i) {
            CustomCalendarEvent lesson;
            lesson.title = QStringLiteral("Séance %1").arg(i);
            // Never on the workshop's weekday: its row stays among the day's first.
            lesson.date = QDateTime(today.addDays(-1 - i % 6 - 7 * (i % 8)), QTime(8 + i % 10, 0));
            lesson.recurrence = QStringLiteral("weekly");
            events << lesson;
        }
        session.customCalendarEvents = events;
        enterWith(session);
        if (QTest::currentTestFailed())
            return;
        // Searches the whole cache by the event's ID, not the page and not by title, so it still
        // finds the entry after the renaming. The entries are copied out.
        const auto entriesOf = [this](const QUuid &id) {
            QList<CalendarEventItem> found;
            for (const CalendarEventItem &entry : calendar()->cache().events()) {
                if (entry.customEventID() == id)
                    found << entry;
            }
            return found;
        };
        // A large calendar's first build runs on its worker.
        QTRY_VERIFY_WITH_TIMEOUT(!calendar()->isBuildingOnWorker() && calendar()->isCalendarCacheReady(), 30000);
        // The workshop does not repeat, so one event makes one entry; two would mean that a
        // rebuild added to the old part instead of replacing it.
        QTRY_COMPARE(entriesOf(workshop.id).size(), 1);
        // A copy taken before the change: its title is compared again after the rebuild to show
        // that entries handed out are not altered.
        const CalendarEventItem before = entriesOf(workshop.id).first();
        openEntry(before);
        if (QTest::currentTestFailed())
            return;

        Journey::Walker walk(window(), view());
        QVERIFY(walk.click(QStringLiteral("calendarDetailEditButton")));
        QVERIFY(walk.waitShown(QStringLiteral("calendarEventEditorSheet")));
        QVERIFY(walk.replaceIn(QStringLiteral("calendarEventTitleField"), QStringLiteral("Atelier céramique")));
        QVERIFY(walk.click(QStringLiteral("calendarEventSaveButton")));
        // Waits up to 30 s because the large calendar is rebuilt on its worker; the small one
        // passes as soon as the row appears.
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(QStringLiteral("Atelier céramique")), 30000);
        // Not polled: the list must change in one go, so the old title may not stand beside the
        // new one, even for a moment.
        QVERIFY(!rowOf(QStringLiteral("Atelier poterie")));
        QTRY_COMPARE(entriesOf(workshop.id).size(), 1);
        QCOMPARE(entriesOf(workshop.id).first().title(), QStringLiteral("Atelier céramique"));
        QCOMPARE(before.title(), QStringLiteral("Atelier poterie"));
        // Ties the data row to the path taken: the small session must stay within the worker's
        // threshold and the large one must pass it. If the threshold moves, this shows that a row
        // no longer tests what it was made for.
        QCOMPARE(calendar()->cache().events().size() > CalendarState::workerRebuildEntries, weeklyEvents > 0);
        // The personal events, and the declarations' payments, which follow the instant.
        QCOMPARE(calendar()->cache().partsBuilt(), 2);

        // The row is looked up by its new title, as the one clicked before the change may have
        // been made anew.
        QVERIFY(walk.clickItem(rowOf(QStringLiteral("Atelier céramique"))));
        QVERIFY(walk.click(QStringLiteral("calendarDetailDeleteButton")));
        QQuickItem *confirm = nullptr;
        // The alert's buttons share one name, so the one wanted is told by its label. Polled,
        // because the alert takes time to open.
        QTRY_VERIFY([&] {
            for (QQuickItem *button : walk.allShown(QStringLiteral("alertButton"))) {
                QQuickItem *label = walk.shown(QStringLiteral("alertButtonLabel"), button);
                if (label && label->property("text").toString() == QLatin1String("Supprimer"))
                    confirm = button;
            }
            return confirm != nullptr;
        }());
        QVERIFY(walk.clickItem(confirm));
        // The cache is waited for first, with the long limit for the worker; the page then follows
        // it within the ordinary one.
        QTRY_VERIFY_WITH_TIMEOUT(entriesOf(workshop.id).isEmpty(), 30000);
        QTRY_VERIFY(!rowOf(QStringLiteral("Atelier céramique")));
        QVERIFY(!rowOf(QStringLiteral("Atelier poterie")));
    }

    // Whatever the window's height, a crowded day's cell shows its pills and
    // the "+N" of the others whole inside it.
    void aCrowdedCellShowsItsOverflowWhole()
    {
        // Thirty entries are more than the cell shows at any height tried here, so there is always
        // a "+N" to look at.
        const QDate crowded = crowdedDay();
        enterWith(sessionCrowdedOn(crowded, 30));
        if (QTest::currentTestFailed())
            return;
        showMonthOf(crowded);
        const auto childNamed = [](QQuickItem *root, const QString &name) -> QQuickItem * {
            for (QQuickItem *item : UiTest::allItems(root)) {
                if (item->objectName() == name)
                    return item;
            }
            return nullptr;
        };
        // The cells grow a point for each five of the window: every height of
        // one to five pills, among them those where the last pill just fits
        // and the "+N" has the least room.
        QSet<int> counts;
        // That makes 57 heights, each laid out and measured anew.
        for (int height = 560; height <= 840; height += 5) {
            // Made afresh at each height, then cleared once the root has its new size: two frames
            // counted after that cannot come from the layout before.
            QSignalSpy frames(window(), &QQuickWindow::frameSwapped);
            window()->resize(1280, height);
            QTRY_COMPARE(window()->rootObject()->height(), qreal(height));
            // Laid out at that height: drawn since.
            frames.clear();
            QTRY_VERIFY(frames.count() >= 2);
            QQuickItem *panel = visibleItem(QStringLiteral("calendarGridPanel"));
            QVERIFY(panel);
            QCOMPARE(panel->height(), calendar()->gridPanelHeight());
            QQuickItem *cell = nullptr;
            QQuickItem *overflow = nullptr;
            // The cell may still have its former height when first found, so it is polled until it
            // agrees with the height the state works out. The overflow text is found even while
            // hidden; its visibility is waited for further down.
            QTRY_VERIFY((cell = cellOf(crowded)) && (overflow = childNamed(cell, QStringLiteral("calendarDayOverflow")))
                        && qFuzzyCompare(cell->height(), calendar()->cellHeight()));
            QQuickItem *column = cell->property("contentItem").value<QQuickItem *>();
            QQuickItem *pills = childNamed(cell, QStringLiteral("calendarDayPills"));
            QVERIFY(column && pills);
            QTRY_VERIFY(pills->implicitHeight() > 0 && overflow->isVisible());
            const CalendarCellValue value = cell->property("cell").value<CalendarCellValue>();
            // The number of pills is decided in the cell's value, not by the painter, so it is
            // taken from there both for the count and for the expected "+N".
            const int shown = value.pills.size();
            counts << shown;
            const QString at = QStringLiteral("window %1 high, cell %2, %3 pills").arg(height).arg(cell->height()).arg(shown);
            // Uses the height the pills ask for, not the one they were given, which could have
            // been cut to fit and would hide the overflow.
            QVERIFY2(pills->mapToItem(column, QPointF(0, pills->implicitHeight())).y() <= column->height(), qPrintable(at));
            // What is hidden and what is shown must add up to the day's entries: with 30 entries
            // and 4 pills the text is "+26".
            QCOMPARE(overflow->property("text").toString(), QStringLiteral("+%1").arg(value.entryCount - shown));
            // The digits stand on the baseline: it lies inside the column, which cuts what passes it.
            const qreal baseline = overflow->mapToItem(column, QPointF(0, overflow->baselineOffset())).y();
            QVERIFY2(baseline <= column->height(), qPrintable(at + QStringLiteral(": baseline at %1 of %2").arg(baseline).arg(column->height())));
        }
        // Guards the range of heights itself: if cells change size and one of these counts no
        // longer comes up, the loop would silently test less.
        QCOMPARE(counts, (QSet<int>{1, 2, 3, 4, 5}));
    }

    // A crowded day shows its entries 50 at a time: the button below brings
    // the next ones, and another day starts again from 50.
    void aCrowdedDayShowsItsEntriesFiftyAtATime()
    {
        // Seventy entries need a second portion but, unless the sample adds more than 30 to that
        // day, no third.
        const QDate crowded = crowdedDay();
        enterWith(sessionCrowdedOn(crowded, 70));
        if (QTest::currentTestFailed())
            return;
        showMonthOf(crowded);
        QQuickItem *cell = nullptr;
        QTRY_VERIFY((cell = cellOf(crowded)));
        QVERIFY(UiTest::click(window(), cell));
        QTRY_COMPARE(calendar()->calendarSelectedDay(), std::optional<QDate>(crowded));
        // The real total with the sample's own entries of that day, used for the expected texts
        // and counts below.
        const int all = calendar()->dayEntries()->total();
        QVERIFY(all >= 70);
        QTRY_COMPARE(visibleItems(QStringLiteral("calendarEventRow")).size(), 50);
        QQuickItem *note = nullptr;
        QTRY_VERIFY((note = visibleItem(QStringLiteral("dayEntriesLeftOutNote"))));
        QCOMPARE(note->property("text").toString(),
                 QStringLiteral("Seuls les 50 premiers événements du jour sont affichés sur %1.").arg(all));
        Journey::Walker walker(window(), view());
        // Looked for inside the note, so that a button of the same name elsewhere on the page is
        // not taken.
        QQuickItem *more = walker.shown(QStringLiteral("leftOutMoreButton"), note);
        QVERIFY(more);
        // A fast spin of the wheel carries the list down to its button.
        QQuickItem *list = visibleItem(QStringLiteral("calendarListScroll"));
        QVERIFY(list);
        // Scrolls until the button's bottom edge is inside the window, since a click needs it on
        // screen. At most 40 turns, so a list that does not move ends in a failed click and not in
        // an endless loop.
        for (int turn = 0; turn < 40 && more->mapToScene(QPointF(0, more->height())).y() > window()->height(); ++turn)
            walker.wheel(list, -1200);
        QVERIFY(walker.clickItem(more));
        // With 70 entries all 70 rows show; with 130 there would be 100.
        QTRY_COMPARE(visibleItems(QStringLiteral("calendarEventRow")).size(), std::min(all, 100));
        // The note must go once nothing is left out, and may stay only when the day holds more
        // than 100.
        QTRY_VERIFY(!visibleItem(QStringLiteral("dayEntriesLeftOutNote")) || all > 100);
        // This meeting, at 9:09, comes after at least 69 others and so was not among the first 50.
        QVERIFY(rowOf(QStringLiteral("Rendez-vous 70")));
        // Another day, then this one again: its first 50.
        const QDate other = crowded.addDays(1);
        // The next day is in the same month, as crowdedDay() keeps away from the month's end, so
        // its cell is on screen without moving the grid.
        QTRY_VERIFY((cell = cellOf(other)));
        QVERIFY(UiTest::click(window(), cell));
        QTRY_COMPARE(calendar()->calendarSelectedDay(), std::optional<QDate>(other));
        QTRY_VERIFY((cell = cellOf(crowded)));
        QVERIFY(UiTest::click(window(), cell));
        QTRY_COMPARE(calendar()->calendarSelectedDay(), std::optional<QDate>(crowded));
        QTRY_COMPARE(visibleItems(QStringLiteral("calendarEventRow")).size(), 50);
    }

    // The "Catégories" menu opens under its pill, from its left edge when the
    // window has room, else right-aligned to it (the sidebar open puts the
    // pill at the window's edge); inside the window, its names whole.
    void theCategoriesMenuStaysInTheWindow()
    {
        // Goes through the menu twice in one window, first with the sidebar closed, then open, and
        // compares the menu's edges with the pill's in window coordinates.
        enter();
        QQuickItem *dropdown = visibleItem(QStringLiteral("calendarFilterDropdown"));
        QVERIFY(dropdown);
        QQuickItem *pill = nullptr;
        for (QQuickItem *item : UiTest::allItems(dropdown)) {
            if (item->objectName() == QLatin1String("dropdownPill"))
                pill = item;
        }
        QVERIFY(pill);
        // The panel is a popup, an object and not an item of the page, so it is searched for among
        // the dropdown's children; its background is the item whose place can be measured.
        auto *popup = dropdown->findChild<QObject *>(QStringLiteral("dropdownPanel"));
        QVERIFY(popup);
        auto *background = popup->property("background").value<QQuickItem *>();
        QVERIFY(background);
        // Functions and not stored rectangles, because the sidebar moves the pill between the two
        // rounds.
        const auto menuRect = [background] {
            return background->mapRectToScene(QRectF(0, 0, background->width(), background->height()));
        };
        const auto pillRect = [pill] { return pill->mapRectToScene(QRectF(0, 0, pill->width(), pill->height())); };

        // The order counts: the second round opens the sidebar, and nothing closes it again.
        for (const bool sidebar : {false, true}) {
            if (sidebar) {
                QVERIFY(!view()->navigation()->isSidebarOpen());
                QVERIFY(UiTest::click(window(), visibleItem(QStringLiteral("sidebarToggleButton"))));
                QTRY_VERIFY(view()->navigation()->isSidebarOpen());
                // The pill slides while the sidebar opens; measuring or clicking before it rests
                // would use a passing position.
                UiTest::waitUntilStill(pill);
                // Makes sure that the second round is the narrow case: a menu 220 wide under a
                // pill at 1100 would reach 1320, past the 1272 allowed in a window of 1280. If it
                // did fit, the right alignment would not be tested.
                QVERIFY(pillRect().left() + background->width() > window()->width() - 8);
            }
            QVERIFY(UiTest::click(window(), pill));
            QTRY_VERIFY(dropdown->property("isOpen").toBool());
            QTRY_VERIFY(background->width() > 0);
            const QRectF menu = menuRect();
            const QRectF under = pillRect();
            // Keeps 8 points free at the window's right edge, with half a point of room for
            // rounding.
            QVERIFY2(menu.left() >= 0 && menu.right() <= window()->width() - 8 + 0.5,
                     qPrintable(QStringLiteral("the menu spans %1–%2 in a window of %3")
                                    .arg(menu.left()).arg(menu.right()).arg(window()->width())));
            QVERIFY(menu.top() >= under.bottom());
            // Positions are rounded to whole points, as the two edges may differ by a fraction.
            if (sidebar)
                QCOMPARE(qRound(menu.right()), qRound(under.right()));
            else
                QCOMPARE(qRound(menu.left()), qRound(under.left()));
            saveScreenshot(sidebar ? QStringLiteral("categories-menu-sidebar") : QStringLiteral("categories-menu"));
            // Every name whole, the rows made as the menu shows them.
            const auto shownLabels = [&] {
                int shown = 0;
                // Searched from the background's parent, which holds the rows as well as the
                // background.
                for (QQuickItem *item : UiTest::allItems(background->parentItem()))
                    shown += item->objectName() == QLatin1String("dropdownRowLabel") && item->isVisible() ? 1 : 0;
                return shown;
            };
            // Rows may be made a little after the menu opens, so the labels are waited for before
            // they are measured.
            QTRY_VERIFY(shownLabels() > 3);
            int labels = 0;
            for (QQuickItem *item : UiTest::allItems(background->parentItem())) {
                if (item->objectName() == QLatin1String("dropdownRowLabel") && item->isVisible()) {
                    ++labels;
                    const QRectF label = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                    QVERIFY(label.right() <= menu.right());
                    // A text cut short with dots still lies within the menu, so its place alone
                    // would not show it; `truncated` does.
                    QVERIFY2(!item->property("truncated").toBool(), qPrintable(item->property("text").toString()));
                }
            }
            QVERIFY(labels > 3);
            // Closes the menu before the next round, which has to click the sidebar button and
            // then open the menu anew.
            QTest::keyClick(window(), Qt::Key_Escape);
            QTRY_VERIFY(!dropdown->property("isOpen").toBool());
        }
    }

    // Looking at it: the detail of each kind of entry the sample holds.
    // The detail sheet makes only the parts an entry has: a personal event
    // with a place, a reminder, a repetition, notes and a client shows each
    // of them and its own buttons, and its link leads to the client; an
    // invoice's entry shows its amount and "Ouvrir dans …" instead.
    void theDetailShowsThePartsTheEntryHas()
    {
        const QDate today = QDate::currentDate();
        AppDatabase session = SampleSession::generate(today);
        QVERIFY(!session.clients.isEmpty());
        // A copy, since its ID goes into the event and its name is compared after the session has
        // been written.
        const ClientItem client = session.clients.first();
        CustomCalendarEvent visit;
        visit.title = QStringLiteral("Visite de l'atelier");
        visit.date = QDateTime(today, QTime(9, 30));
        visit.location = QStringLiteral("12 rue des Tanneurs, Lyon");
        // Given in minutes; the sheet must show these 60 as "1 heure avant".
        visit.alertMinutes = 60;
        visit.recurrence = QStringLiteral("monthly");
        visit.notes = QStringLiteral("Apporter les échantillons");
        visit.linkedClientIDs = {client.id};
        QList<CustomCalendarEvent> events = session.customCalendarEvents.value_or(QList<CustomCalendarEvent>());
        events << visit;
        session.customCalendarEvents = events;
        enterWith(session);
        if (QTest::currentTestFailed())
            return;

        // Reads the texts in the sheet alone, so the same words in the list or the grid behind it
        // do not count. The sheet must be open when this is called.
        const auto shownTexts = [this] {
            QStringList texts;
            for (QQuickItem *item : UiTest::allItems(visibleItem(QStringLiteral("calendarEventDetail")))) {
                if (item->inherits("QQuickText") && item->isVisible())
                    texts << item->property("text").toString();
            }
            return texts;
        };
        std::optional<CalendarEventItem> entry;
        // The visit repeats each month, so several entries share its ID; the one of today is
        // picked, by the calendar's own clock.
        for (const CalendarEventItem &item : calendar()->cache().filteredEvents()) {
            if (item.customEventID() == visit.id && calendar()->cache().clock().localDay(item.date()) == today)
                entry = item;
        }
        QVERIFY(entry);
        openEntry(*entry);
        if (QTest::currentTestFailed())
            return;
        const QStringList texts = shownTexts();
        for (const QString &text : {visit.location, QStringLiteral("1 heure avant"), visit.notes, QStringLiteral("LIENS"),
                                    client.displayName(), QStringLiteral("Supprimer"), QStringLiteral("Modifier")})
            QVERIFY2(texts.contains(text), qPrintable(text + QStringLiteral(" in ") + texts.join(QStringLiteral(" | "))));
        // Parts that belong to an entry with a document or an amount must be absent here, and the
        // invoice's entry below is checked the other way round.
        QVERIFY(!visibleItem(QStringLiteral("calendarDetailOpenButton")));
        QVERIFY(!visibleItem(QStringLiteral("calendarDetailAmount")));
        QVERIFY(visibleItem(QStringLiteral("calendarDetailDeleteButton")));

        Journey::Walker walk(window(), view());
        QVERIFY(walk.click(QStringLiteral("calendarDetailLink")));
        // Following the link has to close the sheet as well as change the section, or it would
        // stay over the clients page.
        QTRY_VERIFY(!visibleItem(QStringLiteral("calendarEventDetail")));
        QTRY_COMPARE(view()->selectedMenuKey(), QStringLiteral("clients"));

        // Back to the calendar for the second kind of entry, in the same window and session.
        view()->setSelectedMenuKey(QStringLiteral("calendar"));
        QTRY_VERIFY(visibleItem(QStringLiteral("calendarScreenLayout")));
        std::optional<CalendarEventItem> due = firstOf(CalendarEventCategory::invoiceDue, QStringLiteral("documents"));
        if (!due)
            due = firstOf(CalendarEventCategory::encaissement, QStringLiteral("documents"));
        QVERIFY(due);
        // The entry must have an amount above zero, otherwise the absence of the amount in the
        // sheet could be right.
        QVERIFY(due->amount() && *due->amount() > 0);
        openEntry(*due);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(visibleItem(QStringLiteral("calendarDetailOpenButton")));
        QQuickItem *amount = visibleItem(QStringLiteral("calendarDetailAmount"));
        QVERIFY(amount);
        // Beside its symbol, at the left of the sheet.
        QQuickItem *detail = visibleItem(QStringLiteral("calendarEventDetail"));
        // The limit comes to 47 points from the sheet's left edge. Polled, as the sheet may still
        // be settling its layout.
        QTRY_VERIFY2(amount->mapToItem(detail, QPointF(0, 0)).x() < 24 + 13 + 8 + 2,
                     qPrintable(QString::number(amount->mapToItem(detail, QPointF(0, 0)).x())));
        QVERIFY(!visibleItem(QStringLiteral("calendarDetailDeleteButton")));
        QVERIFY(!visibleItem(QStringLiteral("calendarDetailLinks")));
        // The heading goes with its section: without links neither of them may show.
        QVERIFY(!shownTexts().contains(QStringLiteral("LIENS")));
    }

    // Makes pictures for people to look at and checks little itself, so it is skipped when no
    // folder is given.
    void detailOfEachKind()
    {
        if (qEnvironmentVariable("VELBRA_SCREENSHOT_DIR").isEmpty())
            QSKIP("pictures only");
        enter();
        // The menu key tells apart entries of one category: a project event can lead to the
        // projects or be a personal one, "custom".
        const QList<QPair<CalendarEventCategory, QString>> kinds{
            {CalendarEventCategory::quoteExpiry, QStringLiteral("documents")},
            {CalendarEventCategory::recurringPayment, QStringLiteral("accounting")},
            {CalendarEventCategory::urssaf, QStringLiteral("accounting")},
            {CalendarEventCategory::projectEvent, QStringLiteral("projects")},
            {CalendarEventCategory::projectStart, QStringLiteral("projects")},
            {CalendarEventCategory::encaissement, QStringLiteral("documents")},
            {CalendarEventCategory::accountingPurchase, QStringLiteral("accounting")},
            {CalendarEventCategory::projectEvent, QStringLiteral("custom")}};
        for (const auto &[category, key] : kinds) {
            // A kind the sample does not hold on this date is passed over, so the number of
            // pictures can vary from run to run.
            const std::optional<CalendarEventItem> found = firstOf(category, key);
            if (!found)
                continue;
            const CalendarEventItem entry = *found;
            if (!entry.subEvents().isEmpty() && entry.linkedProjectID())
                continue;
            openEntry(entry);
            // The category goes into the name as its number, so reordering the enum renames the
            // pictures.
            saveScreenshot(QStringLiteral("detail-%1-%2").arg(int(category)).arg(key));
            QQuickItem *close = nullptr;
            // The sheet is closed through its own button and waited out before the next kind,
            // because openEntry() has to click the grid and the list behind it.
            for (QQuickItem *item : UiTest::allItems(visibleItem(QStringLiteral("calendarEventDetail")))) {
                if (item->objectName() == QLatin1String("sheetCloseButton"))
                    close = item;
            }
            QVERIFY(close);
            UiTest::click(window(), close);
            QTRY_VERIFY(!visibleItem(QStringLiteral("calendarEventDetail")));
        }
    }
};

// Supplies main(), which creates the application and runs the slots. The class has Q_OBJECT in a
// .cpp file, so its generated .moc must be included at the end of this same file for it to link.
QTEST_MAIN(TestCalendarScreen)
#include "tst_calendar_screen.moc"
