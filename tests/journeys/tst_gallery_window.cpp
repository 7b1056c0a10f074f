// The whole window on the sample session, walked in both appearances: every
// page and tab, every sheet a section opens, every menu, drop-down and picker
// found on a page or in a sheet, the detail panels, the search, the
// notification centre, a toast, a tooltip and a six-week month. With
// VELBRA_SCREENSHOT_DIR set, each step leaves a picture named
// "<appearance>-<what>.png" for a look; without it the walk is a soak of
// opening each. Either way the window must print no warning of a broken
// screen.

#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "support/ui_test.h"

#include "journeys/sample_window.h"

#include <QApplication>
#include <QtTest>

namespace {

// What opens a menu, a drop-down or a panel on a page (drop-downs of Qt's
// own kind are found by their type).
const QRegularExpression &pageOpeners()
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(dropdownPill|sortButton|sortOrderMenu|serviceSortMenu|stockSortMenu|dashboardYearMenu|dashboardMonthMenu|"
        "clientFilterButton|statusMenuButton|projectStatusMenuButton|subscriptionMenuButton|declarationMenuButton)$"));
    return pattern;
}

// What opens a list, a picker or a calendar inside a sheet.
const QRegularExpression &sheetOpeners()
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(dropdownPill|clientPickerButton|clientPickerField|datePickerField|chooseVisualBadge|"
        "subscriptionLogoPickerButton|serviceIconChoose|pickVisualButton|projectsPickerButton)$"));
    return pattern;
}

// The cards that open a record's detail panel or popup.
const QRegularExpression &cards()
{
    static const QRegularExpression pattern(QStringLiteral("^(%1|externalToolCard)$").arg(recordCardNames()));
    return pattern;
}

} // namespace

class TestGalleryWindow : public SampleWindowTest
{
    Q_OBJECT

    std::unique_ptr<Journey::WarningCollector> m_warnings;
    QString m_mode;
    QStringList m_steps;

    // A picture of the window as it stands, "<appearance>-<what>.png".
    void shot(const QString &what)
    {
        m_steps << what;
        Screenshots::save(m_window.get(), m_mode + QLatin1Char('-') + what, 350);
    }

    // The popups shown: sheets, menus, lists, pickers; tooltips aside.
    QList<QQuickItem *> shownPopups() const
    {
        QList<QQuickItem *> found;
        for (QQuickItem *item : UiTest::allItems(m_window->contentItem())) {
            QObject *popup = item->parent();
            if (item->inherits("QQuickPopupItem") && popup && !popup->inherits("QQuickToolTip")
                && Journey::Walker::isShown(item))
                found << item;
        }
        return found;
    }
    // Escape until no popup shows; "Quitter" when a form asks whether to
    // leave without saving.
    bool settle()
    {
        for (int i = 0; i < 8 && !shownPopups().isEmpty(); ++i) {
            bool quit = false;
            for (QQuickItem *button : m_walk->allShown(QStringLiteral("alertButton"))) {
                QQuickItem *label = m_walk->shown(QStringLiteral("alertButtonLabel"), button);
                if (label && label->property("text").toString() == QLatin1String("Quitter"))
                    quit = tryClick(button);
            }
            if (!quit)
                m_walk->key(Qt::Key_Escape);
            QTest::qWait(250);
        }
        return QTest::qWaitFor([this] { return shownPopups().isEmpty(); }, 2000);
    }
    // What stays open when Escape does not close it.
    QString stuck() const
    {
        QStringList names;
        for (QQuickItem *item : shownPopups())
            names << UiTest::detail::describe(item) + QLatin1Char('/') + item->parent()->objectName();
        return QStringLiteral("still open: ") + names.join(QStringLiteral(", "));
    }

    // Clicks the item where it stands, when a press there reaches it.
    bool tryClick(QQuickItem *item)
    {
        if (!item || !Journey::Walker::isShown(item) || !item->isEnabled())
            return false;
        UiTest::scrollIntoView(m_window.get(), item);
        UiTest::waitUntilStill(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        if (!QRectF(QPointF(0, 0), QSizeF(m_window->size())).contains(centre))
            return false;
        QQuickItem *hit = nullptr;
        if (!UiTest::detail::reaches(m_window.get(), centre, item, &hit))
            return false;
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        return true;
    }

    // The shown items below `root` that the pattern names, or Qt's own
    // drop-downs, outermost only.
    QList<QQuickItem *> openersIn(QQuickItem *root, const QRegularExpression &pattern) const
    {
        QList<QQuickItem *> found;
        for (QQuickItem *item : UiTest::allItems(root)) {
            if (!Journey::Walker::isShown(item) || !item->isEnabled())
                continue;
            if (!pattern.match(item->objectName()).hasMatch() && !item->inherits("QQuickComboBox"))
                continue;
            bool inside = false;
            for (QQuickItem *other : std::as_const(found))
                inside = inside || other->isAncestorOf(item);
            if (!inside)
                found << item;
        }
        return found;
    }

    // Opens each opener below `root` in turn; a picture of what it opens,
    // then Escape back to the popups there were.
    void openEach(QQuickItem *root, const QRegularExpression &pattern, const QString &prefix)
    {
        const QList<QQuickItem *> openers = openersIn(root, pattern);
        int n = 0;
        for (QQuickItem *opener : openers) {
            const int before = int(shownPopups().size());
            if (!tryClick(opener))
                continue;
            if (!QTest::qWaitFor([&] { return shownPopups().size() > before; }, 800))
                continue;
            QTest::qWait(250);
            const QString name = opener->objectName().isEmpty() ? QStringLiteral("list") : opener->objectName();
            shot(QStringLiteral("%1-%2-%3").arg(prefix, name).arg(++n));
            for (int i = 0; i < 3 && shownPopups().size() > before; ++i) {
                m_walk->key(Qt::Key_Escape);
                if (QTest::qWaitFor([&] { return shownPopups().size() <= before; }, 1200))
                    break;
            }
        }
    }

    // The shown sheet (the topmost popup), or null.
    QQuickItem *topPopup() const
    {
        const QList<QQuickItem *> popups = shownPopups();
        QQuickItem *top = nullptr;
        for (QQuickItem *item : popups) {
            if (!top || item->z() >= top->z())
                top = item;
        }
        return top;
    }

    void page(const QString &key)
    {
        QVERIFY2(settle(), qPrintable(stuck()));
        QVERIFY(m_walk->goTo(key));
        QTest::qWait(400);
        shot(QStringLiteral("page-") + key);
        openEach(m_window->contentItem(), pageOpeners(), QStringLiteral("page-") + key);
        QVERIFY2(settle(), qPrintable(stuck()));
        // The first card's detail panel or popup.
        for (QQuickItem *item : UiTest::allItems(m_window->contentItem())) {
            if (cards().match(item->objectName()).hasMatch() && tryClick(item)) {
                QTest::qWait(500);
                shot(QStringLiteral("detail-") + key);
                openEach(m_window->contentItem(), QRegularExpression(QStringLiteral("^.*MenuButton$")),
                         QStringLiteral("detail-") + key);
                break;
            }
        }
        QVERIFY2(settle(), qPrintable(stuck()));
        m_view->clearSelections();
    }

    // A sheet opened by the named button of the section's page, then each
    // list and picker inside it.
    void sheet(const QString &key, const QStringList &clicks, const QString &what)
    {
        QVERIFY2(settle(), qPrintable(stuck()));
        QVERIFY(m_walk->goTo(key));
        for (QString name : clicks) {
            // A step marked "?" is taken when it shows (a gate opened once
            // stays open); a section may have no such button at all.
            const bool optional = name.startsWith(QLatin1Char('?'));
            if (optional)
                name.remove(0, 1);
            QQuickItem *item = nullptr;
            if (!QTest::qWaitFor([&] { return (item = m_walk->shown(name)) != nullptr; }, optional ? 600 : 2000)
                || !tryClick(item)) {
                if (optional)
                    continue;
                m_steps << QStringLiteral("(no %1 on %2)").arg(name, key);
                return;
            }
            QTest::qWait(450);
        }
        QQuickItem *top = topPopup();
        QVERIFY2(top, qPrintable(QStringLiteral("%1 opens nothing").arg(what)));
        shot(QStringLiteral("sheet-") + what);
        openEach(top, sheetOpeners(), QStringLiteral("sheet-") + what);
        // The rest of a long sheet, turned to its end.
        for (QQuickItem *item : UiTest::allItems(top)) {
            if (item->objectName() == QLatin1String("sheetScrollBarThumb") && Journey::Walker::isShown(item)) {
                QQuickItem *flick = item->parentItem() ? item->parentItem()->parentItem() : nullptr;
                for (int i = 0; flick && i < 30; ++i)
                    m_walk->wheel(flick, -240);
                QTest::qWait(300);
                shot(QStringLiteral("sheet-") + what + QStringLiteral("-end"));
                break;
            }
        }
        QVERIFY2(settle(), qPrintable(stuck()));
    }

    void checkNoBrokenScreen()
    {
        if (!qEnvironmentVariableIsEmpty("VELBRA_SCREENSHOT_DIR"))
            qInfo("%s", qPrintable(m_steps.join(QLatin1Char('\n'))));
        QVERIFY2(m_warnings->broken().isEmpty(), qPrintable(m_warnings->broken().join(QLatin1Char('\n'))));
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Paris");
        qputenv("VELBRA_HIDE_TOASTS", "1");
        UiTest::setupApplication();
    }
    // Each walk in the appearance its row names, on a window of its own.
    void init()
    {
        m_mode = QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("light") ? QStringLiteral("Clair")
                                                                                         : QStringLiteral("Sombre");
        m_steps.clear();
        m_warnings = std::make_unique<Journey::WarningCollector>();
        QVERIFY(m_sample.open());
        m_view->setAppearanceMode(m_mode);
        QTest::qWait(300);
    }
    void cleanup()
    {
        m_sample.close();
        m_warnings.reset();
        qputenv("VELBRA_HIDE_TOASTS", "1");
    }

    void inBothAppearances_data()
    {
        QTest::addColumn<bool>("unused");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << true;
    }

    // The pages and tabs, with their menus, drop-downs and a record's panel.
    void everyPage_data() { inBothAppearances_data(); }
    void everyPage()
    {
        // The window opens on the dashboard, with the session's menu above it.
        page(QStringLiteral("dashboard"));
        openEach(m_window->contentItem(), QRegularExpression(QStringLiteral("^sessionSwitchButton$")),
                 QStringLiteral("session"));
        QVERIFY2(settle(), qPrintable(stuck()));
        for (const QString &key : {QStringLiteral("clients"), QStringLiteral("projects"), QStringLiteral("documents"),
                                   QStringLiteral("services"), QStringLiteral("stock"), QStringLiteral("calendar"),
                                   QStringLiteral("externalTools")}) {
            page(key);
        }
        // The tools past their gate.
        if (QQuickItem *open = m_walk->shown(QStringLiteral("externalToolsContinueButton"))) {
            QVERIFY(tryClick(open));
            QTest::qWait(500);
            page(QStringLiteral("externalTools"));
        }
        for (const QString &tab : {QStringLiteral("summary"), QStringLiteral("purchases"), QStringLiteral("recipeBook"),
                                   QStringLiteral("urssaf"), QStringLiteral("recurring")}) {
            QVERIFY2(settle(), qPrintable(stuck()));
            QVERIFY(m_walk->goTo(QStringLiteral("accounting")));
            QVERIFY(m_walk->click(QStringLiteral("accountingTab_") + tab));
            QTest::qWait(400);
            shot(QStringLiteral("page-accounting-") + tab);
            openEach(m_window->contentItem(), pageOpeners(), QStringLiteral("page-accounting-") + tab);
            QVERIFY2(settle(), qPrintable(stuck()));
            for (QQuickItem *item : UiTest::allItems(m_window->contentItem())) {
                if (cards().match(item->objectName()).hasMatch() && tryClick(item)) {
                    QTest::qWait(500);
                    shot(QStringLiteral("detail-accounting-") + tab);
                    break;
                }
            }
            QVERIFY2(settle(), qPrintable(stuck()));
        }
        if (m_walk->waitShown(QStringLiteral("sidebarSettingsButton"), 2000)) {
            QVERIFY(m_walk->click(QStringLiteral("sidebarSettingsButton")));
            QTest::qWait(500);
            shot(QStringLiteral("page-settings"));
        }
        checkNoBrokenScreen();
    }

    // The sheets of each section, with the lists and pickers inside them:
    // its creation form (the document form through its two wizard steps)
    // and its settings.
    void everySheet_data() { inBothAppearances_data(); }
    void everySheet()
    {
        sheet(QStringLiteral("documents"), {QStringLiteral("headerAddButton")}, QStringLiteral("documents-wizard"));
        sheet(QStringLiteral("documents"),
              {QStringLiteral("headerAddButton"), QStringLiteral("quoteCard"), QStringLiteral("wizardNextButton")},
              QStringLiteral("documents-wizard-step2"));
        sheet(QStringLiteral("documents"),
              {QStringLiteral("headerAddButton"), QStringLiteral("quoteCard"), QStringLiteral("wizardNextButton"),
               QStringLiteral("editorCard"), QStringLiteral("wizardNextButton")},
              QStringLiteral("documents-form"));
        for (const QString &key : {QStringLiteral("clients"), QStringLiteral("projects"), QStringLiteral("services"),
                                   QStringLiteral("stock")}) {
            sheet(key, {QStringLiteral("headerAddButton")}, key + QStringLiteral("-new"));
        }
        sheet(QStringLiteral("externalTools"),
              {QStringLiteral("?externalToolsContinueButton"), QStringLiteral("headerAddButton")},
              QStringLiteral("externalTools-new"));
        sheet(QStringLiteral("calendar"), {QStringLiteral("calendarAddButton")}, QStringLiteral("calendar-new"));
        for (const QString &tab : {QStringLiteral("purchases"), QStringLiteral("urssaf"), QStringLiteral("recurring")}) {
            sheet(QStringLiteral("accounting"), {QStringLiteral("accountingTab_") + tab, QStringLiteral("headerAddButton")},
                  QStringLiteral("accounting-") + tab + QStringLiteral("-new"));
        }
        checkNoBrokenScreen();
    }
    void everySettingsSheet_data() { inBothAppearances_data(); }
    void everySettingsSheet()
    {
        for (const QString &key : {QStringLiteral("documents"), QStringLiteral("clients"), QStringLiteral("projects"),
                                   QStringLiteral("services"), QStringLiteral("stock")}) {
            sheet(key, {QStringLiteral("sectionSettingsButton")}, key + QStringLiteral("-settings"));
        }
        sheet(QStringLiteral("calendar"), {QStringLiteral("calendarSettingsButton")}, QStringLiteral("calendar-settings"));
        sheet(QStringLiteral("externalTools"),
              {QStringLiteral("?externalToolsContinueButton"), QStringLiteral("sectionSettingsButton")},
              QStringLiteral("externalTools-settings"));
        for (const QString &tab : {QStringLiteral("purchases"), QStringLiteral("urssaf"), QStringLiteral("recurring")}) {
            sheet(QStringLiteral("accounting"),
                  {QStringLiteral("accountingTab_") + tab, QStringLiteral("sectionSettingsButton")},
                  QStringLiteral("accounting-") + tab + QStringLiteral("-settings"));
        }
        checkNoBrokenScreen();
    }

    // A toast as the session opens, a tooltip over a sheet, the search with
    // its hits, the notification centre and November 2026, six weeks long.
    void whatShowsOverThePages_data() { inBothAppearances_data(); }
    void whatShowsOverThePages()
    {
        m_sample.close();
        qunsetenv("VELBRA_HIDE_TOASTS");
        const AppAppearanceMode mode = m_mode == QLatin1String("Clair") ? AppAppearanceMode::light
                                                                        : AppAppearanceMode::dark;
        QVERIFY(m_sample.open([mode](AppDatabase &session) { session.preferences.appearanceMode = mode; }));
        m_view->setAppearanceMode(m_mode);
        QTRY_VERIFY(m_walk->shown(QStringLiteral("notificationToast")));
        QTest::qWait(300);
        shot(QStringLiteral("toast"));
        m_sample.close();
        qputenv("VELBRA_HIDE_TOASTS", "1");
        QVERIFY(m_sample.open());
        m_view->setAppearanceMode(m_mode);

        QVERIFY(m_walk->goTo(QStringLiteral("clients")));
        QVERIFY(m_walk->click(QStringLiteral("headerAddButton")));
        if (QQuickItem *photo = m_walk->waitShown(QStringLiteral("clientPhotoButton"))) {
            UiTest::waitUntilStill(photo);
            const QPoint centre = photo->mapToScene(QPointF(photo->width() / 2, photo->height() / 2)).toPoint();
            QTest::mouseMove(m_window.get(), centre - QPoint(4, 4));
            QTest::mouseMove(m_window.get(), centre);
            QTest::qWait(1200);
            shot(QStringLiteral("tooltip"));
            QTest::mouseMove(m_window.get(), QPoint(4, m_window->height() - 4));
        }
        QVERIFY2(settle(), qPrintable(stuck()));

        QVERIFY(m_walk->click(QStringLiteral("globalSearchButton")));
        QVERIFY(m_walk->waitShown(QStringLiteral("spotlightField")));
        QTest::qWait(300);
        m_walk->type(QStringLiteral("a"));
        QTest::qWait(400);
        shot(QStringLiteral("search"));
        for (int i = 0; i < 3 && m_walk->shown(QStringLiteral("spotlightField")); ++i) {
            m_walk->key(Qt::Key_Escape);
            QTest::qWait(300);
        }
        QTRY_VERIFY(!m_walk->shown(QStringLiteral("spotlightField")));

        QVERIFY(m_walk->click(QStringLiteral("notificationBellButton")));
        QVERIFY(m_walk->waitShown(QStringLiteral("notificationCenterPopover")));
        QTest::qWait(400);
        shot(QStringLiteral("notification-centre"));
        m_walk->key(Qt::Key_Escape);
        QTRY_VERIFY(!m_walk->shown(QStringLiteral("notificationCenterPopover")));

        QVERIFY(m_walk->goTo(QStringLiteral("calendar")));
        const QDate today = QDate::currentDate();
        const int months = (2026 - today.year()) * 12 + (11 - today.month());
        const QString button = months < 0 ? QStringLiteral("calendarPreviousMonthButton")
                                          : QStringLiteral("calendarNextMonthButton");
        for (int i = 0; i < std::abs(months); ++i) {
            QVERIFY(m_walk->click(button));
            QTest::qWait(120);
        }
        QTRY_VERIFY(m_walk->textItem(QStringLiteral("Novembre 2026")) || m_walk->textItem(QStringLiteral("novembre 2026")));
        QTest::qWait(300);
        shot(QStringLiteral("calendar-november-2026"));
        checkNoBrokenScreen();
    }
};

int main(int argc, char **argv)
{
    // Every screen in both appearances, pictured, takes longer than Qt's
    // watchdog gives a run by default.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "900000");
    QApplication app(argc, argv);
    TestGalleryWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_gallery_window.moc"
