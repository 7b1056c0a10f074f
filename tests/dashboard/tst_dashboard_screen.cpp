// The dashboard in the whole window, on a realistic session: unlocked by
// typing its code, the window opens on it; the year is changed in the finance card's menu and the figures
// and the chart follow; an event card opens its urgency popup, whose entry
// leads to its record; a module card's tap lands on its section. All by
// clicks. With VELBRA_SCREENSHOT_DIR set, pictures in both appearances.

#include "appcore/launch_state.h"
#include "components/unsaved_changes.h"
#include "dashboard/dashboard_state.h"
#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "notifications/system_notifications.h"
#include "platform/app_settings.h"
#include "sample/sample_session.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/journey.h"
#include "support/main_window_fixture.h"
#include "support/screenshots.h"
#include "support/ui_test.h"

#include <QQuickWindow>
#include <QtTest>

class TestDashboardScreen : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    InMemoryNotifications m_notifications;
    std::unique_ptr<MainWindowFixture> m_w;
    ContentView *view() const { return m_w->view.get(); }
    QQuickView *window() const { return m_w->window.get(); }

    DashboardState *dashboard() const { return qobject_cast<DashboardState *>(view()->section(QStringLiteral("dashboard"))); }

    Journey::Walker ui() const { return Journey::Walker(window(), view()); }
    QList<QQuickItem *> shownIn(QQuickItem *root, const QString &name) const { return ui().allShown(name, root); }
    QQuickItem *shownItem(const QString &name) const { return ui().shown(name); }
    QString textOf(const QString &name) const
    {
        QQuickItem *item = shownItem(name);
        return item ? item->property("text").toString() : QString();
    }
    void click(const QString &name) { QVERIFY(ui().click(name)); }
    void saveScreenshot(const QString &name)
    {
        QVERIFY(Screenshots::save(window(), QStringLiteral("dashboard-") + name, 400));
    }
    void type(const QString &text) { ui().type(text); }
    // `code`: the session is entered locked and unlocked by typing it.
    void open(const AppDatabase &session, const QString &code = QString())
    {
        m_w->sandbox.writeOwnFile(QStringLiteral("sample.cdb"), session);
        m_w->makeView();
        QVERIFY(m_w->loadWindow(QSize(1440, 960)));
        QTRY_VERIFY(!view()->isLoadingScreenVisible());
        view()->completeLaunch(!code.isEmpty());
        if (!code.isEmpty()) {
            click(QStringLiteral("unlockCodeField"));
            type(code);
            click(QStringLiteral("unlockValidateButton"));
        }
        QTRY_VERIFY(view()->didAnimateEntry());
        // The window opens on the dashboard.
        QTRY_VERIFY(shownItem(QStringLiteral("dashboardPage")));
        QCOMPARE(view()->selectedMenuKey(), QStringLiteral("dashboard"));
    }

    // The sample session with a paid invoice of the year before.
    static AppDatabase withLastYear(AppDatabase session)
    {
        const auto invoice = std::find_if(session.documents.cbegin(), session.documents.cend(), [](const auto &d) {
            return d.kind == CommercialDocumentKind::invoice && !d.encaissements.isEmpty();
        });
        CommercialDocumentItem old = *invoice;
        old.id = QUuid::createUuid();
        old.number = QStringLiteral("F-ANCIENNE");
        old.kind = CommercialDocumentKind::invoice;
        old.issueDate = QDateTime(QDate(QDate::currentDate().year() - 1, 9, 14), QTime(10, 0)).toUTC();
        old.encaissementDate.reset();
        old.encaissements = {old.encaissements.first()};
        old.encaissements[0].id = QUuid::createUuid();
        old.encaissements[0].amount = 1234.5;
        old.encaissements[0].date = old.issueDate.addDays(10);
        session.documents.append(old);
        return session;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("TZ", "Europe/Paris");
        SystemNotifications::setCurrent(&m_notifications);
        UiTest::setupApplication();
    }
    void cleanupTestCase() { SystemNotifications::setCurrent(nullptr); }

    void init()
    {
        m_w = std::make_unique<MainWindowFixture>(false);
    }
    void cleanup()
    {
        m_w.reset();
    }

    void yearMenuChangesFiguresAndChart()
    {
        // The sample session's code is "1234".
        open(withLastYear(SampleSession::generate(QDate::currentDate())), QStringLiteral("1234"));
        const QString currentYear = QString::number(QDate::currentDate().year());
        QTRY_COMPARE(textOf(QStringLiteral("dashboardYearMenuLabel")), currentYear);
        // The revenue block below the grid comes once the page has shown.
        QTRY_COMPARE(textOf(QStringLiteral("dashboardChartYear")), QStringLiteral("Année ") + currentYear);
        // So does the services card under it.
        QTRY_COMPARE(textOf(QStringLiteral("dashboardServicesCount")),
                     QString::number(view()->store()->services().size()));
        saveScreenshot(QStringLiteral("sample-dark"));

        // Another year of the menu.
        int other = 0;
        for (const QVariant &item : dashboard()->yearMenuItems()) {
            const int year = item.value<DashboardMenuItemValue>().value;
            if (year != 0 && QString::number(year) != currentYear) {
                other = year;
                break;
            }
        }
        QVERIFY2(other != 0, "the sample session spans two years");
        const QString revenueBefore = textOf(QStringLiteral("dashboardFigureRevenue"));
        const QString totalBefore = textOf(QStringLiteral("dashboardChartTotal"));
        click(QStringLiteral("dashboardYearMenu"));
        click(QStringLiteral("dashboardYearItem_") + QString::number(other));
        QTRY_COMPARE(textOf(QStringLiteral("dashboardYearMenuLabel")), QString::number(other));
        QTRY_COMPARE(textOf(QStringLiteral("dashboardChartYear")), QStringLiteral("Année ") + QString::number(other));
        QCOMPARE(textOf(QStringLiteral("dashboardPeriodLabel")), QStringLiteral("Année ") + QString::number(other));
        QVERIFY(textOf(QStringLiteral("dashboardFigureRevenue")) != revenueBefore);
        QVERIFY(textOf(QStringLiteral("dashboardChartTotal")) != totalBefore);

        // A month as well: the period label names both.
        click(QStringLiteral("dashboardMonthMenu"));
        click(QStringLiteral("dashboardMonthItem_6"));
        QTRY_COMPARE(textOf(QStringLiteral("dashboardPeriodLabel")), QStringLiteral("Juin ") + QString::number(other));
        QCOMPARE(textOf(QStringLiteral("dashboardMonthMenuLabel")), QStringLiteral("Juin"));
        // The chart keeps its year.
        QCOMPARE(textOf(QStringLiteral("dashboardChartYear")), QStringLiteral("Année ") + QString::number(other));
    }

    void eventCardOpensItsPopupAndRecord()
    {
        open(SampleSession::generate(QDate::currentDate()));
        int section = -1;
        QTRY_VERIFY(!dashboard()->eventSections().isEmpty());
        QTRY_VERIFY([&] {
            const QVariantList sections = dashboard()->eventSections();
            for (int i = 0; i < sections.size(); ++i) {
                if (sections.at(i).value<DashboardEventSectionValue>().count > 0) {
                    section = i;
                    return true;
                }
            }
            return false;
        }());
        const DashboardEventSectionValue shown = dashboard()->eventSections().at(section).value<DashboardEventSectionValue>();
        click(QStringLiteral("dashboardEventCard_") + QString::number(section));
        QTRY_VERIFY(shownItem(QStringLiteral("urgencyPopup")));
        QTRY_COMPARE(textOf(QStringLiteral("urgencyPopupTitle")), shown.title);
        QCOMPARE(textOf(QStringLiteral("urgencyPopupCount")), QString::number(shown.count));
        saveScreenshot(QStringLiteral("popup-dark"));

        click(QStringLiteral("urgencyPopupEntry_0"));
        QTRY_VERIFY(!shownItem(QStringLiteral("urgencyPopup")));
        SheetChain *chain = view()->sheets()->chain();
        QTRY_VERIFY(view()->selectedMenuKey() != QLatin1String("dashboard")
                    || chain->kinds().contains(QStringLiteral("calendarEventPopup")));
    }

    // New entries change the cards in place while the sidebar opens: no card
    // or layout is rebuilt under a resize.
    void eventCardsFollowTheEntriesInPlace()
    {
        open(SampleSession::generate(QDate::currentDate()));
        QPointer<QQuickItem> card;
        QTRY_VERIFY((card = shownItem(QStringLiteral("dashboardEventCard_0"))));
        const int before = dashboard()->eventSections().at(0).value<DashboardEventSectionValue>().count;
        click(QStringLiteral("sidebarToggleButton"));
        view()->store()->editDocuments([](QList<CommercialDocumentItem> &documents) {
            const auto invoice = std::find_if(documents.cbegin(), documents.cend(), [](const auto &d) {
                return d.kind == CommercialDocumentKind::invoice;
            });
            CommercialDocumentItem late = *invoice;
            late.id = QUuid::createUuid();
            late.number = QStringLiteral("F-RETARD");
            late.statusID.reset();
            late.encaissements.clear();
            late.issueDate = QDateTime::currentDateTimeUtc().addDays(-60);
            late.dueDays = 30;
            documents.append(late);
        });
        QTRY_COMPARE(dashboard()->eventSections().at(0).value<DashboardEventSectionValue>().count, before + 1);
        QTRY_VERIFY(view()->navigation()->isSidebarOpen());
        QTest::qWait(400);
        QVERIFY(card);
        QCOMPARE(shownItem(QStringLiteral("dashboardEventCard_0")), card.data());
        QTRY_COMPARE(shownIn(card, QStringLiteral("dashboardEventEntry")).size(), std::min(before + 1, 3));
    }

    // The steps after which the dashboard once laid itself out for ever
    // (the cards' row took its width from its cards, which took theirs from
    // it): the search opened and closed twice, the sidebar opened and closed,
    // its gear twice, « Tableau de bord », Escape twice. The page is laid out
    // once and stays so, its cards sharing the row; any test fails on the
    // warning Qt gives for such a loop (UiTest::failOnBrokenScreens).
    void theDashboardSettlesAfterComingBackThroughTheSidebar()
    {
        open(SampleSession::generate(QDate::currentDate()));
        for (int i = 0; i < 2; ++i) {
            click(QStringLiteral("globalSearchButton"));
            QTest::qWait(150);
            ui().key(Qt::Key_Escape);
            QTest::qWait(150);
        }
        click(QStringLiteral("sidebarToggleButton"));
        QTRY_VERIFY(view()->navigation()->isSidebarOpen());
        ui().key(Qt::Key_Escape);
        QTest::qWait(150);
        for (int i = 0; i < 2; ++i) {
            if (!view()->navigation()->isSidebarOpen())
                click(QStringLiteral("sidebarToggleButton"));
            click(QStringLiteral("sidebarSettingsButton"));
        }
        if (!view()->navigation()->isSidebarOpen())
            click(QStringLiteral("sidebarToggleButton"));
        click(QStringLiteral("dashboardCard"));
        ui().key(Qt::Key_Escape);
        ui().key(Qt::Key_Escape);

        QTRY_COMPARE(view()->selectedMenuKey(), QStringLiteral("dashboard"));
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = shownItem(QStringLiteral("dashboardEventRow"))) != nullptr);
        QTRY_VERIFY(UiTest::pagesSettled(window()));
        // Laid out, and nothing asks for it again.
        QTRY_VERIFY(!QQuickTest::qIsPolishScheduled(window()));
        UiTest::waitUntilStill(row);
        QTest::qWait(200);
        QVERIFY(!QQuickTest::qIsPolishScheduled(window()));
        const QList<QQuickItem *> cards = shownIn(row, QStringLiteral("dashboardEventCard_0"))
            + shownIn(row, QStringLiteral("dashboardEventCard_1"));
        QCOMPARE(cards.size(), 2);
        const int count = dashboard()->eventSections().size();
        QVERIFY(count > 1);
        QCOMPARE(cards.at(0)->width(), cards.at(1)->width());
        QVERIFY(qAbs(cards.at(0)->width() * count + 12 * (count - 1) - row->width()) < 0.5);
        QQuickItem *page = shownItem(QStringLiteral("dashboardPage"));
        QVERIFY(page);
        QVERIFY(row->width() <= page->width());

        // Widths the cards cannot share evenly lay the page out once each.
        for (int width = 1301; width <= 1341; width += 3) {
            window()->resize(width, 960);
            QTRY_VERIFY(!QQuickTest::qIsPolishScheduled(window()));
            QVERIFY(qAbs(cards.at(0)->width() * count + 12 * (count - 1) - row->width()) < 0.5);
        }
    }

    void moduleCardLandsOnItsSection()
    {
        open(SampleSession::generate(QDate::currentDate()));
        click(QStringLiteral("dashboardModuleCard_clients"));
        QTRY_VERIFY(shownItem(QStringLiteral("clientsPage")));
        QCOMPARE(view()->selectedMenuKey(), QStringLiteral("clients"));
    }

    void newTabButtonOpensATab()
    {
        open(SampleSession::generate(QDate::currentDate()));
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = shownItem(QStringLiteral("dashboardModuleCard_stock"))));
        QQuickItem *button = nullptr;
        for (QQuickItem *item : UiTest::allItems(card)) {
            if (item->objectName() == QLatin1String("dashboardNewTabButton"))
                button = item;
        }
        QVERIFY(button);
        UiTest::scrollIntoView(window(), button);
        UiTest::click(window(), button);
        QTRY_VERIFY(shownItem(QStringLiteral("stockPage")));
        QCOMPARE(view()->navigation()->tabStrip().tabs.size(), 2);
    }

    void emptySessionAndLightAppearance_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("appearance");
        QTest::newRow("sample, light") << false << "Clair";
        QTest::newRow("empty, dark") << true << "Sombre";
        QTest::newRow("empty, light") << true << "Clair";
    }
    void emptySessionAndLightAppearance()
    {
        QFETCH(bool, empty);
        QFETCH(QString, appearance);
        AppDatabase session = empty ? StoreSandbox::session() : SampleSession::generate(QDate::currentDate());
        open(session);
        view()->setAppearanceMode(appearance);
        if (empty) {
            QTRY_VERIFY(shownItem(QStringLiteral("dashboardChartEmpty")));
            QCOMPARE(textOf(QStringLiteral("dashboardYearMenuLabel")), QStringLiteral("Année"));
            QCOMPARE(shownIn(window()->contentItem(), QStringLiteral("dashboardEventEmpty")).size(), 5);
        }
        saveScreenshot(QString::fromLatin1(empty ? "empty-" : "sample-")
                       + QString::fromLatin1(appearance == QLatin1String("Clair") ? "light" : "dark"));
    }
};

QTEST_MAIN(TestDashboardScreen)
#include "tst_dashboard_screen.moc"
