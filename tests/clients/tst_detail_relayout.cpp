// A detail panel whose rows are rebuilt while the page changes width: the
// sidebar opening or closing over the Clients and Catalogue pages with the
// panel of a card open, as the record's data changes at the same moment. The
// layouts once kept deleted rows in their arrangement and the window crashed.
#include "appcore/launch_state.h"
#include "clients/clients_state.h"
#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "platform/app_settings.h"
#include "sample/sample_session.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/main_window_fixture.h"
#include "support/ui_test.h"

#include <QQuickWindow>
#include <QtTest>

class TestDetailRelayout : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_w;
    ContentView *view() const { return m_w->view.get(); }
    QQuickView *window() const { return m_w->window.get(); }

    QQuickItem *shownItem(const QString &name) const
    {
        for (QQuickItem *item : UiTest::allItems(window()->contentItem())) {
            if (item->objectName() == name && item->isVisible() && item->width() > 0)
                return item;
        }
        return nullptr;
    }
    void click(const QString &name)
    {
        QQuickItem *item = nullptr;
        QTRY_VERIFY2((item = shownItem(name)) != nullptr, qPrintable(name));
        UiTest::click(window(), item);
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Paris");
        UiTest::setupApplication();
    }

    void init()
    {
        m_w = std::make_unique<MainWindowFixture>(false);
        m_w->sandbox.writeOwnFile(QStringLiteral("sample.cdb"), SampleSession::generate(QDate::currentDate()));
        m_w->makeView();
        QVERIFY(m_w->loadWindow(QSize(1280, 900)));
        QVERIFY(m_w->enterUnlocked());
    }

    void cleanup()
    {
        m_w.reset();
    }

    void rowsRebuiltWhileTheSidebarMoves_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("card");
        QTest::newRow("clients") << "clients" << "clientCard";
        QTest::newRow("catalogue") << "services" << "serviceCard";
    }
    void rowsRebuiltWhileTheSidebarMoves()
    {
        QFETCH(QString, section);
        QFETCH(QString, card);
        view()->setSelectedMenuKey(section);
        click(card);
        QTRY_VERIFY(!view()->navigation()->isSidebarOpen());
        AppDataStore *store = view()->store();
        const QList<CustomCalendarEvent> events = store->customCalendarEvents();
        const QList<TagItem> tags = store->serviceTags();
        for (int round = 0; round < 8; ++round) {
            // The record's rows change (an event of every client, a tag more
            // or less), then the sidebar moves in the same turn.
            QList<CustomCalendarEvent> changed = events;
            QList<TagItem> changedTags = tags;
            if (round % 2 == 0) {
                CustomCalendarEvent event;
                event.title = QStringLiteral("Rendez-vous %1").arg(round);
                event.date = QDateTime::currentDateTime().addDays(round + 1);
                for (const ClientItem &client : store->clients())
                    event.linkedClientIDs << client.id;
                changed << event;
                changedTags << TagItem{QUuid::createUuid(), QStringLiteral("Saison %1").arg(round), TagColorOption::blue};
            }
            store->setCustomCalendarEvents(changed);
            store->setServiceTags(changedTags);
            click(QStringLiteral("sidebarToggleButton"));
            QTest::qWait(round % 3 == 0 ? 0 : 120);
        }
        // Still drawing and answering.
        QTest::qWait(400);
        QVERIFY(!window()->grabWindow().isNull());
        QVERIFY(shownItem(card));
    }
};

QTEST_MAIN(TestDetailRelayout)
#include "tst_detail_relayout.moc"
