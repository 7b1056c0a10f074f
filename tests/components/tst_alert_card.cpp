#include "support/ui_test.h"

#include "components/app_alert.h"

#include <QQmlComponent>
#include <QtTest>

class TestAlertCard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    void loads()
    {
        QQuickView view;
        VelbraUi::setupEngine(*view.engine());
        view.setSource(QUrl::fromLocalFile(QStringLiteral(VELBRA_SOURCE_DIR "/tests/components/qml/AlertHost.qml")));
        for (const auto &e : view.errors())
            qWarning() << e.toString();
        QCOMPARE(view.status(), QQuickView::Ready);
    }
};

QTEST_MAIN(TestAlertCard)
#include "tst_alert_card.moc"
