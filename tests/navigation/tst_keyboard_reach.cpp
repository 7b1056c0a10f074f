/*
 * Presses Tab, Return, Enter, Space, arrows and Escape in the real window and checks where the
 * focus lands, how it looks and what the key does. A test builds its store, view and window
 * through open() or openAt(), gets to a section, then presses Tab a bounded number of times while
 * it gathers the object names reached, so an unreachable control ends in a failed check and not in
 * a hang. Object names tie the data tables to the QML: a focused item counts under its nearest
 * named ancestor. The three members that open() fills are shared by the helpers and emptied by
 * cleanup() after each row.
 */
#include "appcore/launch_state.h"
#include "components/unsaved_changes.h"
#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "platform/settings_writes.h"
#include "sample/sample_session.h"
#include "search/search_state.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/store_sandbox.h"
#include "support/journey.h"
#include "support/ui_test.h"

#include <QtTest>

// Each section of the whole window from the keyboard alone: Tab reaches the
// window's own controls and the buttons of the sheets, never stops on
// something hidden, a control holding the focus shows it, and Return, Enter
// or Space acts on it.
class TestKeyboardReach : public QObject
{
    Q_OBJECT

    // What the key does in a sheet: closes it, opens something, changes a
    // text or ticks the pressed control (the focus staying on it).
    enum Outcome { Closes, Opens, ChangesText, Toggles };

    // The item holding the focus, or its nearest named ancestor.
    static QQuickItem *named(QQuickItem *item)
    {
        // A null item gives null, and so does a chain without a name up to its root.
        while (item && item->objectName().isEmpty())
            item = item->parentItem();
        return item;
    }
    static bool ringShown(QQuickItem *item)
    {
        // QML types get generated class names such as FocusRing_QMLTYPE_12, so the prefix is
        // compared and not the whole name. isVisible() also takes the ancestors into account: a
        // ring inside a hidden parent does not count.
        for (QQuickItem *child : UiTest::allItems(item)) {
            if (child->isVisible() && QByteArray(child->metaObject()->className()).startsWith("FocusRing"))
                return true;
        }
        return false;
    }

    // Follows the focus from Tab to Tab: a control that held it must look
    // different once the focus has moved on (a ring, a border, a tint).
    class FocusLook
    {
    public:
        // The window is borrowed and must outlive this object.
        explicit FocusLook(QQuickWindow *window) : m_window(window) {}
        // After a Tab: the name of the control that showed no focus, if any.
        QString step()
        {
            // Must run once after each Tab: the picture kept from the last call shows the previous
            // control with the focus, the new one shows it without. The first call has nothing to
            // compare and returns an empty string.
            QQuickItem *focused = m_window->activeFocusItem();
            const QImage picture = m_window->grabWindow();
            // A control is compared only if it still exists, has really lost the focus and had a
            // part inside the window. If it has scrolled partly out since, the two cuts differ in
            // size, which makes the images unequal, and it is not reported.
            QString silent;
            // Where the control stands now: the page may have scrolled.
            if (m_previous && m_previous != focused && !m_previousRect.isEmpty()
                && m_previousPicture.copy(m_previousRect) == picture.copy(sceneRect(m_previous)))
                silent = UiTest::detail::describe(named(m_previous));
            // The content item holding the focus stands for no control, and text inputs are left
            // out of the comparison: after either, the next step reports nothing.
            const bool checked = focused && focused != m_window->contentItem() && !isTextInput(focused);
            m_previous = checked ? focused : nullptr;
            m_previousRect = checked ? sceneRect(focused) : QRect();
            // Kept even when the control is not checked, so that the picture always belongs to the
            // latest step.
            m_previousPicture = picture;
            return silent;
        }

    private:
        // The classes are private to Qt Quick, hence the test by name. It also covers the
        // TextField and TextArea of Qt Quick Controls, which derive from them.
        static bool isTextInput(QQuickItem *item)
        {
            return item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
        }
        // The item's box in window coordinates, rounded outwards and grown by 3 on each side to
        // take in a ring drawn around it. An item at (10, 20) of 100 by 30 gives (7, 17) of 106 by
        // 36; at x = 1 the left edge would be -2 and is cut to 0, leaving a width of 104.
        QRect sceneRect(QQuickItem *item) const
        {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))
                .toAlignedRect()
                .adjusted(-3, -3, 3, 3)
                .intersected(QRect(QPoint(0, 0), m_window->size()));
        }
        QQuickWindow *m_window;
        // Becomes null by itself when the item is destroyed between two Tabs, as a list delegate
        // may be.
        QPointer<QQuickItem> m_previous;
        // The box at the time of the focus, matching m_previousPicture and not the present layout.
        QRect m_previousRect;
        QImage m_previousPicture;
    };

    // The whole window over the sample session, past the launch screen.
    bool open(const QSize &size)
    {
        // Settings left by an earlier row would change what this window shows, so they go before
        // anything is built.
        SettingsWrites::clearAll();
        AppLaunchState::shared().setOnboardingInProgress(false);
        // The window goes before the view, since its QML holds a plain pointer to it.
        m_window.reset();
        m_view.reset();
        m_sandbox = std::make_unique<StoreSandbox>();
        // The file is in place before the view is made, so the view cannot look for it too early.
        m_sandbox->writeOwnFile(QStringLiteral("sample.cdb"), SampleSession::generate(QDate::currentDate()));
        m_view = std::make_unique<ContentView>();
        // The QML gets the raw pointer; m_view keeps the ownership.
        m_window = UiTest::load(QStringLiteral("mainwindow/qml/ContentViewRoot.qml"),
                                {{QStringLiteral("contentView"), QVariant::fromValue(m_view.get())}}, size);
        if (!m_window)
            return false;
        // The launch is completed after the loading screen has gone, and the entry animation
        // waited for after that. A wait that times out makes open() return false, which its
        // callers must check.
        if (!QTest::qWaitFor([&] { return !m_view->isLoadingScreenVisible(); }))
            return false;
        m_view->completeLaunch(false);
        if (!QTest::qWaitFor([&] { return m_view->didAnimateEntry(); }))
            return false;
        // The focus checks need an active window: without one, items do not get the active focus.
        m_window->requestActivate();
        return QTest::qWaitForWindowActive(m_window.get());
    }

private slots:
    void initTestCase()
    {
        // The variable is set before the application setup, so that settings paths worked out from
        // then on lead into the temporary folder and not into the user's own configuration.
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        UiTest::setupApplication();
    }

    void tabGoesRoundTheWindow_data()
    {
        // A row with an empty "opened" tests the page alone; "panel" is then not read.
        QTest::addColumn<QString>("key");
        // A card clicked first, whose detail panel Tab then walks through too.
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("panel");
        for (const char *key : {"dashboard", "projects", "clients", "documents", "services", "stock", "accounting",
                                "calendar", "externalTools", "settings"})
            QTest::newRow(key) << QString::fromLatin1(key) << QString() << QString();
        QTest::newRow("projects, a detail") << "projects" << "projectCard" << "projectDetailPanel";
        QTest::newRow("clients, a detail") << "clients" << "clientCard" << "clientDetailPanel";
        QTest::newRow("services, a detail") << "services" << "serviceCard" << "serviceDetailPanel";
        QTest::newRow("documents, a detail") << "documents" << "documentCard_F-2026-001" << "documentDetailPanel";
    }
    void tabGoesRoundTheWindow()
    {
        QFETCH(QString, key);
        QFETCH(QString, opened);
        QFETCH(QString, panel);
        QVERIFY(open(QSize(1400, 1000)));
        ContentView &view = *m_view;
        QQuickView *window = m_window.get();
        Journey::Walker walk(window, &view);
        // The settings page is reached through the sidebar's own button, so the sidebar is opened
        // first if it is closed. Other sections go straight through the walker.
        if (key == QLatin1String("settings")) {
            QVERIFY(walk.goTo(QStringLiteral("dashboard")));
            if (!view.navigation()->isSidebarOpen())
                QVERIFY(walk.click(QStringLiteral("sidebarToggleButton")));
            QVERIFY(walk.click(QStringLiteral("sidebarSettingsButton")));
            QTRY_COMPARE(view.selectedMenuKey(), key);
        } else {
            QVERIFY(walk.goTo(key));
        }
        // The selected key can change before the page has been switched; tabbing earlier could
        // walk through the page that is leaving.
        QTRY_VERIFY(!view.isSwitchingSection());
        // As a user does, wait for the page to finish coming in.
        QTRY_VERIFY(pageSettled(walk));
        if (!opened.isEmpty()) {
            QVERIFY(walk.click(opened));
            QTRY_VERIFY(pageSettled(walk, panel));
            // The click closes the sidebar: Tab starts once it has gone (its
            // width still whole as it begins to close).
            QQuickItem *sidebar = walk.shown(QStringLiteral("sidebarColumn"));
            // Accepts the two end widths and nothing between: at 140, halfway through closing, the
            // wait goes on. A sidebar that was no longer shown when looked up passes at once.
            QTRY_VERIFY(!sidebar || sidebar->width() == (view.navigation()->isSidebarOpen() ? 300 : 0));
        }

        QSet<QString> reached;
        QStringList silent;
        FocusLook look(window);
        // The focus wraps round, so presses beyond a full lap revisit controls; the set absorbs
        // the repeats.
        for (int i = 0; i < 160; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem *focused = window->activeFocusItem();
            // The focus may rest on the content item between laps, but having no focus item at all
            // fails.
            QVERIFY(focused);
            QVERIFY2(Journey::Walker::isShown(focused) || focused == window->contentItem(),
                     qPrintable(QStringLiteral("Tab stopped on hidden %1").arg(UiTest::detail::describe(focused))));
            // A bare mouse area draws nothing of its own, so it must show a ring while it holds
            // the focus. The picture comparison in look.step() judges the same control one Tab
            // later.
            if (focused->inherits("QQuickMouseArea"))
                QVERIFY2(ringShown(focused), qPrintable(UiTest::detail::describe(named(focused))));
            // Silent controls are gathered without repeats and checked after the loop, so one run
            // names them all.
            const QString quiet = look.step();
            if (!quiet.isEmpty() && !silent.contains(quiet))
                silent << quiet;
            if (QQuickItem *item = named(focused))
                reached.insert(item->objectName());
        }
        QVERIFY2(silent.isEmpty(), qPrintable(QStringLiteral("No focus shown by: ") + silent.join(QStringLiteral(", "))));
        // The window's own controls, required whatever the section.
        QStringList chrome{QStringLiteral("notificationBellButton"), QStringLiteral("sessionSwitchButton"),
                           QStringLiteral("logoutButton"),           QStringLiteral("tabButton"),
                           QStringLiteral("newTabButton"),           QStringLiteral("sidebarToggleButton"),
                           QStringLiteral("globalSearchButton")};
        // The add button is demanded only where the section shows one.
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
        // Looks at the vertical extent only. In a window 640 high, a card of height 120 at y = 600
        // ends at 720 and is out of sight; scrolled up to y = 520 it ends at 640 and just fits.
        const auto inSight = [&](QQuickItem *item) {
            const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            return rect.top() >= 0 && rect.bottom() <= window->height();
        };
        // The walker counts the card as shown although it lies below the window's edge. Without
        // this check a taller window or a shorter page would let the test pass with no scrolling
        // at all.
        QVERIFY2(!inSight(card), "the window is tall enough to show the card: the test shows nothing");
        // Stops at the first press that lands on the card; further ones would move the focus on
        // and might scroll it away.
        for (int i = 0; i < 40 && !card->hasActiveFocus(); ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY(card->hasActiveFocus());
        // Checked without waiting: the scroll must be done by the time the key press returns.
        QVERIFY(inSight(card));
    }

    // The sheets and popups of a section, opened by clicks: Tab reaches their
    // buttons, each focused control looks different from when it is not
    // focused, and a key acts on the named one.
    void tabGoesRoundTheSheets_data()
    {
        QTest::addColumn<QString>("section");
        // Clicked in order, since a later name may exist only once an earlier click has opened its
        // sheet.
        QTest::addColumn<QStringList>("clicks");
        // Shown once the sheet or popup is laid out, its rows with it.
        QTest::addColumn<QString>("ready");
        QTest::addColumn<QStringList>("reachable");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<int>("key");
        // Outcome travels as an int, which the data table takes without registering the enum as a
        // metatype; the test casts it back.
        QTest::addColumn<int>("outcome");
        // Its role follows the outcome: the item that must vanish for Closes, appear for Opens, or
        // change its text for ChangesText. Toggles does not read it and looks at the pressed
        // control.
        QTest::addColumn<QString>("watched");

        const auto list = [](std::initializer_list<const char *> names) {
            QStringList out;
            for (const char *name : names)
                out << QString::fromLatin1(name);
            return out;
        };
        QTest::newRow("calendar event editor")
            << "calendar" << list({"calendarAddButton"}) << "calendarEventEditorSheet"
            << list({"sheetCloseButton", "calendarEventAllDay", "calendarEventAlertMenu", "calendarEventRecurrenceMenu",
                     "calendarEventTagMenu", "calendarLinkButton", "calendarEventSaveButton"})
            << "sheetCloseButton" << int(Qt::Key_Return) << int(Closes) << "calendarEventEditorSheet";
        // The second click is on a button inside the sheet opened by the first. Space on the row
        // must change the summary's text and leave the focus on the row.
        QTest::newRow("calendar link picker")
            << "calendar" << list({"calendarAddButton", "calendarLinkButton"}) << "calendarLinkRow"
            << list({"calendarLinkRow"}) << "calendarLinkRow" << int(Qt::Key_Space) << int(ChangesText)
            << "calendarLinkSummary";
        QTest::newRow("calendar event detail")
            << "calendar" << list({"calendarEventRow"}) << "calendarEventDetail"
            << list({"sheetCloseButton", "calendarDetailOpenButton"}) << "sheetCloseButton" << int(Qt::Key_Space)
            << int(Closes) << "calendarEventDetail";
        QTest::newRow("calendar settings")
            << "calendar" << list({"calendarSettingsButton"}) << "calendarSettingsSheet"
            << list({"sheetCloseButton", "calendarAddTagButton", "calendarTagDelete", "calendarFilterSwitch"})
            << "calendarAddTagButton" << int(Qt::Key_Return) << int(Opens) << "calendarTagNameField";
        // Waits for a switch and not for the sheet, so that the rows holding the switches are
        // there before Tab starts.
        QTest::newRow("calendar filter switch")
            << "calendar" << list({"calendarSettingsButton"}) << "calendarFilterSwitch" << list({"calendarFilterSwitch"})
            << "calendarFilterSwitch" << int(Qt::Key_Space) << int(Toggles) << "calendarFilterSwitch";
        // Uses Key_Enter, the keypad's key, which Qt tells apart from Key_Return: a control
        // handling just one of them would fail either here or in another row.
        QTest::newRow("calendar tag form")
            << "calendar" << list({"calendarSettingsButton", "calendarAddTagButton"}) << "calendarTagNameField"
            << list({"calendarTagSwatch", "calendarTagCancel"}) << "calendarTagCancel" << int(Qt::Key_Enter)
            << int(Closes) << "calendarTagForm";
        QTest::newRow("calendar connection")
            << "calendar" << list({"calendarSyncButton"}) << "calendarConnectionSheet" << list({"sheetCloseButton"})
            << "sheetCloseButton" << int(Qt::Key_Return) << int(Closes) << "calendarConnectionSheet";
        QTest::newRow("add expense")
            << "accounting" << list({"accountingTab_purchases", "headerAddButton"}) << "addExpenseSheet"
            << list({"expenseSheetCloseButton", "sheetSaveButton"}) << "expenseSheetCloseButton"
            << int(Qt::Key_Space) << int(Closes) << "addExpenseSheet";
        // The pressed and the watched name are the same: the delete button must go together with
        // the characteristic it removes.
        QTest::newRow("expense characteristic")
            << "accounting"
            << list({"accountingTab_purchases", "headerAddButton", "expenseSectionHeader_characteristics",
                     "addCharacteristicButton"})
            << "expenseCharacteristicDelete" << list({"addCharacteristicButton", "expenseCharacteristicDelete"})
            << "expenseCharacteristicDelete" << int(Qt::Key_Return) << int(Closes) << "expenseCharacteristicDelete";
        // Their parts below the first screen are made once the sheet is drawn.
        QTest::newRow("subscription editor")
            << "accounting" << list({"accountingTab_recurring", "headerAddButton"}) << "subscriptionEditorSheet"
            << list({"subscriptionNameField", "subscriptionFrequency_Annuel", "subscriptionWebsiteField",
                     "addExceptionalDateButton", "subscriptionDescriptionField", "notesEditorArea", "formSaveButton"})
            << "addExceptionalDateButton" << int(Qt::Key_Space) << int(Opens) << "exceptionalDateField";
        QTest::newRow("declaration form")
            << "accounting" << list({"accountingTab_urssaf", "headerAddButton"}) << "declarationSheet"
            << list({"declarationSalesField", "declarationBNCField", "declarationAutoCalculateSwitch",
                     "attachmentImportButton", "notesEditorArea", "declarationSaveButton"})
            << "declarationAutoCalculateSwitch" << int(Qt::Key_Space) << int(Toggles) << "declarationAutoCalculateSwitch";
        // The list's cards are made over the frames after the list: a user
        // waits for them before tabbing into them.
        QTest::newRow("stock list")
            << "stock" << QStringList() << "stockCard" << list({"stockCard"}) << "stockCard" << int(Qt::Key_Return)
            << int(Opens) << "stockItemPopup";
        // The clicks go through the wizard to the picker. Choosing a service is proved by the
        // other row, "catalogNoneRow", vanishing with the picker.
        QTest::newRow("catalogue picker")
            << "documents"
            << list({"headerAddButton", "quoteCard", "wizardNextButton", "editorCard", "wizardNextButton",
                     "catalogButton"})
            << "catalogServiceRow" << list({"catalogNoneRow", "catalogServiceRow"}) << "catalogServiceRow"
            << int(Qt::Key_Return) << int(Closes) << "catalogNoneRow";
    }
    void tabGoesRoundTheSheets()
    {
        QFETCH(QString, section);
        QFETCH(QStringList, clicks);
        QFETCH(QString, ready);
        QFETCH(QStringList, reachable);
        QFETCH(QString, pressed);
        QFETCH(int, key);
        QFETCH(int, outcome);
        QFETCH(QString, watched);

        QVERIFY(open(QSize(1400, 1000)));
        ContentView &view = *m_view;
        QQuickView *window = m_window.get();
        Journey::Walker walk(window, &view);
        QVERIFY(walk.goTo(section));
        QTRY_VERIFY(!view.isSwitchingSection());
        // The focus starts from wherever these mouse clicks leave it, so the loops below do not
        // count on a given first stop.
        for (const QString &name : clicks)
            QVERIFY(walk.click(name));
        QQuickItem *readyItem = walk.waitShown(ready);
        QVERIFY(readyItem);
        // As a user does, wait for the sheet to finish coming in.
        QTRY_VERIFY([&] {
            // An item's opacity does not include that of its ancestors, so a sheet fading in is
            // noticed only by climbing the chain. Comparing pictures during the fade would make an
            // unfocused control look changed.
            for (QQuickItem *up = readyItem; up; up = up->parentItem()) {
                if (up->opacity() < 1.0)
                    return false;
            }
            return true;
        }());

        QSet<QString> reached;
        // Made after the clicks and the fade, so its first picture is of the settled sheet.
        FocusLook look(window);
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem *focused = window->activeFocusItem();
            QVERIFY(focused);
            QVERIFY2(Journey::Walker::isShown(focused) || focused == window->contentItem(),
                     qPrintable(QStringLiteral("Tab stopped on hidden %1").arg(UiTest::detail::describe(focused))));
            const QString silent = look.step();
            // Fails at the first silent control, where the window test gathers them.
            QVERIFY2(silent.isEmpty(), qPrintable(silent + QStringLiteral(" shows no focus")));
            if (QQuickItem *item = named(focused))
                reached.insert(item->objectName());
        }
        for (const QString &name : reachable)
            QVERIFY2(reached.contains(name), qPrintable(name + QStringLiteral(" is not reached by Tab")));

        // The key acts on the named control once Tab has brought the focus to it.
        QString textBefore;
        // Read before the key is pressed; the watched item must be on screen by now.
        if (outcome == ChangesText)
            textBefore = walk.shown(watched)->property("text").toString();
        // The name is compared before the press, so a control that already has the focus is not
        // skipped.
        for (int i = 0; i < 60; ++i) {
            QQuickItem *item = named(window->activeFocusItem());
            if (item && item->objectName() == pressed)
                break;
            QTest::keyClick(window, Qt::Key_Tab);
        }
        // The loop may also have run out of presses, so the focus is read again before the key is
        // sent.
        QQuickItem *target = named(window->activeFocusItem());
        QVERIFY(target && target->objectName() == pressed);
        // Read from the named item, which for Toggles must carry the property itself. An item
        // without it gives false, and the other outcomes ignore the value.
        const bool checkedBefore = target->property("checked").toBool();
        QTest::keyClick(window, Qt::Key(key));
        switch (Outcome(outcome)) {
        case Closes:
            // Sheets take time to leave or appear, so the results are polled and not read once.
            QTRY_VERIFY(!walk.shown(watched));
            break;
        case Opens:
            QTRY_VERIFY(walk.shown(watched));
            break;
        case ChangesText:
            // The item is looked up again at each poll, so the check does not hang on one taken
            // before the key press.
            QTRY_VERIFY(walk.shown(watched)->property("text").toString() != textBefore);
            break;
        case Toggles:
            QTRY_VERIFY(target->property("checked").toBool() != checkedBefore);
            break;
        }
        // These two outcomes leave the control in place, so the focus must stay on it. visualFocus
        // is the Qt Quick Controls property that is true for focus gained from the keyboard; an
        // item without it fails here.
        if (outcome == ChangesText || outcome == Toggles) {
            QVERIFY(window->activeFocusItem());
            QCOMPARE(named(window->activeFocusItem())->objectName(), pressed);
            QVERIFY(window->activeFocusItem()->property("visualFocus").toBool());
        }
    }

    // The page (or a panel of it) is on screen and done coming in.
    static bool pageSettled(Journey::Walker &walk, const QString &name = QStringLiteral("pageHeaderBar"))
    {
        // A name not on screen leaves the loop unrun and gives false, so callers can poll. This
        // helper and the next ones stand among the slots, but Qt Test runs only those that return
        // void and take no parameters.
        QQuickItem *item = walk.shown(name);
        for (QQuickItem *up = item; up; up = up->parentItem()) {
            if (up->opacity() < 1.0)
                return false;
        }
        return item != nullptr;
    }
    static bool inside(QQuickItem *item, QQuickItem *layer)
    {
        // The item itself counts as inside. A null item or a null layer gives false, which lets a
        // retried check go on while either is missing.
        for (QQuickItem *up = item; up; up = up->parentItem()) {
            if (up == layer)
                return true;
        }
        return false;
    }
    // Tab until the item (or an item inside it) holds the focus.
    static bool tabTo(QQuickView *window, QQuickItem *target, int most)
    {
        // The focus is checked before each press and once after the last: a target already focused
        // costs no press, and one reached by the last allowed press still counts.
        for (int i = 0; i < most; ++i) {
            if (inside(window->activeFocusItem(), target))
                return true;
            QTest::keyClick(window, Qt::Key_Tab);
        }
        return inside(window->activeFocusItem(), target);
    }
    // The whole window on a section's page, done coming in.
    bool openAt(const QString &key, const QSize &size = QSize(1400, 1000))
    {
        if (!open(size))
            return false;
        // This walker serves for the trip alone; tests make their own over the same window and
        // view.
        Journey::Walker walk(m_window.get(), m_view.get());
        return walk.goTo(key)
            && QTest::qWaitFor([&] { return !m_view->isSwitchingSection() && pageSettled(walk); });
    }
    // Tab to the opener and Space: the layer it opens, once it holds the focus.
    QQuickItem *openLayer(Journey::Walker &walk, const QString &opener, const QString &layer)
    {
        // Null means that the opener is not shown, that 160 Tabs do not reach it, or that the
        // layer never took the focus.
        QQuickItem *button = walk.shown(opener);
        if (!button || !tabTo(m_window.get(), button, 160))
            return nullptr;
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        QQuickItem *overlay = nullptr;
        // The layer being visible is not enough, since keys typed too early would go to the page
        // below. The last poll may leave overlay set although the wait failed, so the result rests
        // on "held".
        const bool held = QTest::qWaitFor([&] {
            overlay = walk.shown(layer);
            return overlay && inside(m_window->activeFocusItem(), overlay);
        });
        return held ? overlay : nullptr;
    }

    // The floating gear of a section's page is a stop of Tab with its ring;
    // Space opens the section's settings.
    void sectionGearFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("key");
        // Compared with the kind on top of the sheet chain, not with an object name.
        QTest::addColumn<QString>("sheet");
        QTest::newRow("clients") << QStringLiteral("clients") << QStringLiteral("clientSettings");
        QTest::newRow("services") << QStringLiteral("services") << QStringLiteral("serviceSettings");
        QTest::newRow("projects") << QStringLiteral("projects") << QStringLiteral("projectSettings");
        QTest::newRow("documents") << QStringLiteral("documents") << QStringLiteral("documentSettings");
    }
    void sectionGearFromTheKeyboard()
    {
        QFETCH(QString, key);
        QFETCH(QString, sheet);
        QVERIFY(openAt(key));
        ContentView &view = *m_view;
        QQuickView *window = m_window.get();
        Journey::Walker walk(window, &view);
        QQuickItem *gear = nullptr;
        // Two items are involved: the area takes the focus and the ring, while the button around
        // it carries the opacity waited for next.
        QTRY_VERIFY((gear = walk.shown(QStringLiteral("sectionSettingsButtonArea"))) != nullptr);
        // It becomes a stop once it has come in whole.
        QTRY_COMPARE(walk.shown(QStringLiteral("sectionSettingsButton"))->opacity(), 1.0);
        // The high bound costs time only on a failure, since tabTo() returns as soon as the gear
        // has the focus.
        QVERIFY2(tabTo(window, gear, 600), "Tab never reaches the section's gear");
        QVERIFY(ringShown(gear));
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_COMPARE(view.sheets()->chain()->topKind(), sheet);
    }

    // A layer over the window opened from the keyboard takes it: Tab and
    // Shift+Tab turn among its own controls, each drawn one with its ring;
    // Escape closes it and the focus is back on the button that opened it.
    void layersHoldTheKeyboard_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("layer");
        // Typed key by key once the layer holds the focus; empty for the notifications, whose loop
        // then sends nothing.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("global search") << QStringLiteral("globalSearchButton") << QStringLiteral("spotlightOverlay")
                                       << QStringLiteral("a")
                                       << QStringList{QStringLiteral("spotlightField"), QStringLiteral("spotlightClearArea"),
                                                      QStringLiteral("spotlightCloseArea")};
        QTest::newRow("notification centre")
            << QStringLiteral("notificationBellButton") << QStringLiteral("notificationCenterPopover") << QString()
            << QStringList{QStringLiteral("notificationRowOpen"), QStringLiteral("notificationNeverShowButton"),
                           QStringLiteral("notificationActionsButton")};
    }
    void layersHoldTheKeyboard()
    {
        QFETCH(QString, opener);
        QFETCH(QString, layer);
        QFETCH(QString, typed);
        QFETCH(QStringList, stops);
        QVERIFY(openAt(QStringLiteral("dashboard")));
        ContentView &view = *m_view;
        QQuickView *window = m_window.get();
        Journey::Walker walk(window, &view);
        QQuickItem *overlay = openLayer(walk, opener, layer);
        QVERIFY2(overlay, qPrintable(opener + QStringLiteral(" does not open its layer from the keyboard")));
        for (const QChar c : typed)
            QTest::keyClick(window, c.toLatin1());

        // Each direction starts with an empty set, so a control reached by Tab but skipped by
        // Shift+Tab fails.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            QSet<QString> reached;
            // 24 presses for three listed stops make the focus turn round. Any press that leaves
            // the layer fails, even for the content item, which the window test accepts.
            for (int i = 0; i < 24; ++i) {
                QTest::keyClick(window, key);
                QQuickItem *focused = window->activeFocusItem();
                QVERIFY2(inside(focused, overlay),
                         qPrintable(QStringLiteral("Tab left the layer for %1").arg(UiTest::detail::describe(focused))));
                QVERIFY2(Journey::Walker::isShown(focused), qPrintable(UiTest::detail::describe(focused)));
                if (focused->inherits("QQuickMouseArea"))
                    QVERIFY2(ringShown(focused), qPrintable(UiTest::detail::describe(named(focused))));
                if (QQuickItem *item = named(focused))
                    reached.insert(item->objectName());
            }
            for (const QString &name : stops)
                QVERIFY2(reached.contains(name), qPrintable(name + QStringLiteral(" is not reached")));
        }
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!walk.shown(layer));
        // The focus may come back after the layer has gone, so it is polled. inside() is used
        // because an item within the opener may be the one that holds it.
        QTRY_VERIFY2(inside(window->activeFocusItem(), walk.shown(opener)),
                     qPrintable(UiTest::detail::describe(window->activeFocusItem())));
    }

    // A row of a layer opens its record from the keyboard alone: the search
    // hits by the arrows from the field and Return, the notifications by Tab
    // and Space. The layer closes on the record's section.
    void layerRowsOpenFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("layer");
        QTest::addColumn<QString>("typed");
        // Chooses the path: arrows and Return from the field, or Tab and Space on a row.
        QTest::addColumn<bool>("byArrows");
        QTest::newRow("search hit") << QStringLiteral("globalSearchButton") << QStringLiteral("spotlightOverlay")
                                    << QStringLiteral("a") << true;
        QTest::newRow("notification") << QStringLiteral("notificationBellButton")
                                      << QStringLiteral("notificationCenterPopover") << QString() << false;
    }
    void layerRowsOpenFromTheKeyboard()
    {
        QFETCH(QString, opener);
        QFETCH(QString, layer);
        QFETCH(QString, typed);
        QFETCH(bool, byArrows);
        QVERIFY(openAt(QStringLiteral("dashboard")));
        ContentView &view = *m_view;
        QQuickView *window = m_window.get();
        Journey::Walker walk(window, &view);
        QVERIFY(openLayer(walk, opener, layer));
        for (const QChar c : typed)
            QTest::keyClick(window, c.toLatin1());
        if (byArrows) {
            // Hits may come some time after the typing; the index is read once they exist, so the
            // Down key has a list to move in.
            QTRY_VERIFY(view.search()->hasHits());
            const int first = view.search()->currentHit();
            // From hit 0 the index must be 1 as soon as the press returns, as the comparison does
            // not wait.
            QTest::keyClick(window, Qt::Key_Down);
            // The sample session has many hits for it: the arrow moves on.
            QCOMPARE(view.search()->currentHit(), first + 1);
            QTest::keyClick(window, Qt::Key_Return);
        } else {
            QQuickItem *row = walk.shown(QStringLiteral("notificationRowOpen"));
            QVERIFY2(row, "the sample session brings no notification");
            // The ring is then looked for on the item that really has the focus, which may be one
            // inside the row.
            QVERIFY(tabTo(window, row, 24));
            QVERIFY(ringShown(window->activeFocusItem()));
            QTest::keyClick(window, Qt::Key_Space);
        }
        // Any section but the starting one will do, so the test does not depend on which record
        // the sample puts first.
        QTRY_VERIFY(view.selectedMenuKey() != QLatin1String("dashboard"));
        QTRY_VERIFY(!walk.shown(layer));
    }

    void cleanup()
    {
        // Qt Test calls this after each row, even a failed one, where the check has returned early
        // from the test. The order is from user to used: window, view, then store.
        m_window.reset();
        m_view.reset();
        m_sandbox.reset();
    }

private:
    // Declared first and so destroyed last: the folder outlasts the window, view and store, and is
    // then removed.
    QTemporaryDir m_home;
    std::unique_ptr<StoreSandbox> m_sandbox;
    std::unique_ptr<ContentView> m_view;
    std::unique_ptr<QQuickView> m_window;
};

// Makes the application object and runs the slots. The class is declared in a .cpp file, so the
// moc output has to be included below it.
QTEST_MAIN(TestKeyboardReach)
#include "tst_keyboard_reach.moc"
