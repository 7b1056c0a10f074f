// The page header's buttons, title and filters stand side by side after any
// page is chosen, however the window's making and the page switch interleave.
// The fault it guards came in about one window of fifty: each page is
// chosen in eight windows.

#include "navigation/navigation_state.h"
#include "sample/sample_session.h"
#include "support/main_window_fixture.h"

#include <QtTest>

class TestHeaderRow : public QObject
{
    Q_OBJECT

    static QQuickItem *named(QQuickItem *root, const QString &name)
    {
        for (QQuickItem *item : UiTest::allItems(root)) {
            if (item->objectName() == name && item->isVisible())
                return item;
        }
        return nullptr;
    }
    static QString overlaps(QQuickItem *row)
    {
        QList<QQuickItem *> shown;
        for (QQuickItem *child : row->childItems()) {
            if (child->isVisible() && child->width() > 0)
                shown << child;
        }
        for (int i = 0; i < shown.size(); ++i) {
            for (int j = i + 1; j < shown.size(); ++j) {
                const QRectF a(shown[i]->x(), 0, shown[i]->width(), 1);
                const QRectF b(shown[j]->x(), 0, shown[j]->width(), 1);
                if (a.intersects(b))
                    return QStringLiteral("%1 at %2 (%3) over %4 at %5 (%6)")
                        .arg(shown[j]->objectName()).arg(shown[j]->x()).arg(shown[j]->width())
                        .arg(shown[i]->objectName()).arg(shown[i]->x()).arg(shown[i]->width());
            }
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    void headerItemsStandApart_data()
    {
        QTest::addColumn<QString>("key");
        for (const char *key : {"accounting", "calendar", "documents", "clients", "stock", "projects", "services",
                                "externalTools", "settings"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void headerItemsStandApart()
    {
        QFETCH(QString, key);
        for (int round = 0; round < 8; ++round) {
            MainWindowFixture w;
            QVERIFY(w.open(SampleSession::generate(QDate::currentDate()), QSize(1400, 1000)));
            w.view->setSelectedMenuKey(key);
            QTRY_VERIFY(!w.view->isSwitchingSection());
            QQuickItem *row = nullptr;
            QTRY_VERIFY((row = named(w.window->contentItem(), QStringLiteral("pageHeaderRow"))) != nullptr);
            QTest::qWait(300);
            const QString found = overlaps(row);
            QVERIFY2(found.isEmpty(), qPrintable(found));
            // The window closes once its page is whole, as a user's would.
            QVERIFY(UiTest::waitForPagesMade(w.window.get(), 5000));
            QVERIFY(UiTest::waitForIncubation(w.window.get()));
        }
    }
};

QTEST_MAIN(TestHeaderRow)
#include "tst_header_row.moc"
