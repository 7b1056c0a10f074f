#include "app/app_settings.h"
#include "mainwindow/content_view.h"
#include "store/app_data_store.h"
#include "support/ui_test.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestContentView : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        UiTest::setupApplication();
    }

    void init() { AppSettings::open()->clear(); }

    void userDefaultsStartWithTheirDefaults()
    {
        ContentView view;
        QCOMPARE(view.hasCompletedOnboarding(), false);
        QCOMPARE(view.projectSortOrderRaw(), QStringLiteral("recentFirst"));
        QCOMPARE(view.serviceSortOrderRaw(), QStringLiteral("recentFirst"));
        QCOMPARE(view.stockSortOrderRaw(), QStringLiteral("recentFirst"));
        QCOMPARE(view.stockLevelFilterRaw(), QString());
    }

    void userDefaultsAreWrittenAtOnceAndReadBack()
    {
        {
            ContentView view;
            QSignalSpy spy(&view, &ContentView::stockLevelFilterRawChanged);
            view.setStockLevelFilterRaw(QStringLiteral("En rupture"));
            view.setStockLevelFilterRaw(QStringLiteral("En rupture"));
            QCOMPARE(spy.count(), 1);
            view.setHasCompletedOnboarding(true);
            view.setProjectSortOrderRaw(QStringLiteral("alphabetical"));
        }
        QCOMPARE(AppSettings::open()->value(QStringLiteral("stockLevelFilter")).toString(), QStringLiteral("En rupture"));
        ContentView again;
        QCOMPARE(again.hasCompletedOnboarding(), true);
        QCOMPARE(again.projectSortOrderRaw(), QStringLiteral("alphabetical"));
        QCOMPARE(again.stockLevelFilterRaw(), QStringLiteral("En rupture"));
    }

    void startsCoveredAndLocked()
    {
        ContentView view;
        QVERIFY(view.showLaunchOverlay());
        QVERIFY(view.isLoadingScreenVisible());
        QVERIFY(!view.isDataLoaded());
        QCOMPARE(view.selectedMenuKey(), QStringLiteral("dashboard"));
        QCOMPARE(view.launchTransition(), ContentView::Fade);
        QVERIFY(!view.launchViewID().isNull());
        QVERIFY(view.store());
        QVERIFY(view.shell() && view.navigation() && view.components() && view.lists());
    }

    void rootLoadsWithTheView()
    {
        ContentView view;
        auto window = UiTest::load(QStringLiteral("mainwindow/qml/ContentViewRoot.qml"),
                                   {{QStringLiteral("contentView"), QVariant::fromValue(&view)}}, QSize(1280, 920));
        QVERIFY(window);
        QCOMPARE(window->rootObject()->objectName(), QStringLiteral("contentViewRoot"));
    }
};

QTEST_MAIN(TestContentView)
#include "tst_content_view.moc"
