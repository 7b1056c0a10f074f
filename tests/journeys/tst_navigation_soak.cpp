// A long walk through the whole main window on the sample session, in both
// appearances: sections chosen in the sidebar, cards opened into their detail
// panels and closed, sheets, menus and pickers opened and closed, the sidebar
// and the full screen toggled, steps drawn from a fixed seed. The window must
// stay alive and print none of the warnings of a broken screen.

#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "support/ui_test.h"

#include "journeys/sample_window.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// What a walk opens and closes: cards, tabs, section headers, the header's
// and the sections' buttons that show a sheet, a menu or a picker, and the
// buttons that close them.
const QRegularExpression &openers()
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(%1|accountingTab_.*|sectionHeader_.*|headerAddButton|sectionSettingsButtonArea|"
        "clientFilterButton|sortButton|statusMenuButton|subscriptionMenuButton|declarationMenuButton|"
        "projectStatusMenuButton|calendarNextMonthButton|calendarPreviousMonthButton|calendarTodayButton|"
        "calendarAddButton|sidebarSettingsButton|dashboardCard|previewButton|recipeYearDropdown|.*FilterButton|"
        "closeDetailButton|detailCloseButton|.*CloseButton|sheetCloseButton|clientFormClose|serviceFormClose|"
        "documentEditorCloseButton|wizardCloseButton|summaryEditModeButton|nextSummaryYearButton|"
        "previousSummaryYearButton)$").arg(recordCardNames()));
    return pattern;
}

} // namespace

class TestNavigationSoak : public SampleWindowTest
{
    Q_OBJECT

    std::unique_ptr<Journey::WarningCollector> m_warnings;
    QStringList m_log;

    // The shown items a step may open or close, that a press at their
    // centre reaches.
    QList<QQuickItem *> reachableOpeners() const
    {
        QList<QQuickItem *> found;
        for (QQuickItem *item : UiTest::allItems(m_window->contentItem())) {
            if (!openers().match(item->objectName()).hasMatch() || !Journey::Walker::isShown(item) || !item->isEnabled())
                continue;
            const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
            if (!QRectF(QPointF(0, 0), QSizeF(m_window->size())).contains(centre))
                continue;
            QQuickItem *hit = nullptr;
            if (UiTest::detail::reaches(m_window.get(), centre, item, &hit))
                found << item;
        }
        return found;
    }

    // Clicks the item's centre when a press there reaches it; otherwise
    // (a sheet, a card or the search above it) Escape, as a user would.
    void clickOrEscape(QQuickItem *item, const QString &what, int n)
    {
        if (!item) {
            m_log << QStringLiteral("%1 (%2 not shown)").arg(n).arg(what);
            return;
        }
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QQuickItem *hit = nullptr;
        if (!QRectF(QPointF(0, 0), QSizeF(m_window->size())).contains(centre)
            || !UiTest::detail::reaches(m_window.get(), centre, item, &hit)) {
            m_log << QStringLiteral("%1 Escape (%2 is covered by %3)").arg(n).arg(what, UiTest::detail::describe(hit));
            QTest::keyClick(m_window.get(), Qt::Key_Escape);
            return;
        }
        m_log << QStringLiteral("%1 %2").arg(n).arg(what);
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    void step(QRandomGenerator &random, int n)
    {
        const int roll = int(random.bounded(100));
        if (roll < 18) {
            // A section through the sidebar.
            if (!m_view->navigation()->isSidebarOpen()) {
                clickOrEscape(m_walk->shown(QStringLiteral("sidebarToggleButton")), QStringLiteral("open the sidebar"), n);
                QTest::qWait(300);
            }
            const QList<QQuickItem *> cards = m_walk->allShown(QStringLiteral("sidebarMenuCard"));
            if (cards.isEmpty())
                return;
            QQuickItem *card = cards.at(int(random.bounded(qsizetype(cards.size()))));
            clickOrEscape(card, QStringLiteral("go to ") + card->property("key").toString(), n);
        } else if (roll < 26) {
            clickOrEscape(m_walk->shown(QStringLiteral("sidebarToggleButton")), QStringLiteral("toggle the sidebar"), n);
        } else if (roll < 31) {
            clickOrEscape(m_walk->shown(QStringLiteral("globalSearchButton")), QStringLiteral("open the search"), n);
        } else if (roll < 34) {
            m_log << QStringLiteral("%1 toggle the full screen").arg(n);
            if (m_window->visibility() == QWindow::FullScreen)
                m_window->showNormal();
            else
                m_window->showFullScreen();
        } else if (roll < 80) {
            const QList<QQuickItem *> candidates = reachableOpeners();
            if (candidates.isEmpty())
                return;
            QQuickItem *item = candidates.at(int(random.bounded(qsizetype(candidates.size()))));
            clickOrEscape(item, QStringLiteral("click ") + UiTest::detail::describe(item), n);
        } else {
            m_log << QStringLiteral("%1 Escape").arg(n);
            QTest::keyClick(m_window.get(), Qt::Key_Escape);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Paris");
        UiTest::setupApplication();
    }
    void init()
    {
        m_warnings = std::make_unique<Journey::WarningCollector>();
        QVERIFY(m_sample.open());
    }
    void cleanup()
    {
        m_sample.close();
        m_warnings.reset();
    }

    void walkEverySectionInBothAppearances_data()
    {
        QTest::addColumn<QString>("appearance");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("dark") << QStringLiteral("Sombre") << quint32(20261218);
        QTest::newRow("light") << QStringLiteral("Clair") << quint32(30);
    }
    void walkEverySectionInBothAppearances()
    {
        QFETCH(QString, appearance);
        QFETCH(quint32, seed);
        m_view->setAppearanceMode(appearance);
        QRandomGenerator random(seed);
        const int steps = qEnvironmentVariableIntValue("VELBRA_SOAK_STEPS") > 0
                              ? qEnvironmentVariableIntValue("VELBRA_SOAK_STEPS") : 130;
        QElapsedTimer clock;
        clock.start();
        QSet<QString> visited;
        for (int n = 0; n < steps; ++n) {
            step(random, n);
            QTest::qWait(60);
            visited << m_view->selectedMenuKey();
            if (!m_warnings->broken().isEmpty())
                break;
        }
        // Everything closes again, and the window still draws.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(m_window.get(), Qt::Key_Escape);
            QTest::qWait(80);
        }
        QVERIFY(!m_window->grabWindow().isNull());
        const QString last = m_log.mid(qMax(0, m_log.size() - 25)).join(QLatin1Char('\n'));
        QVERIFY2(m_warnings->broken().isEmpty(),
                 qPrintable(m_warnings->broken().join(QLatin1Char('\n')) + QStringLiteral("\nafter:\n") + last));
        qInfo("%d steps in %lld ms over %d sections", steps, clock.elapsed(), int(visited.size()));
        if (qEnvironmentVariableIsSet("VELBRA_SOAK_LOG"))
            qInfo().noquote() << m_log.join(QLatin1Char('\n'));
        QVERIFY2(visited.size() >= 6, qPrintable(QStringList(visited.begin(), visited.end()).join(QLatin1Char(' '))));
    }
};

QTEST_MAIN(TestNavigationSoak)
#include "tst_navigation_soak.moc"
