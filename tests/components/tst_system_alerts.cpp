// The system's alert on a private X server, as a required field left empty
// shows it from a QML handler: the call returns while the alert stands over
// the window, "OK" (Return) closes and deletes it, and the window that asked
// has the keyboard again. Run by CTest on a private Xvfb
// (tests/support/run_on_xvfb.sh); without an X server it exits with 77.

#include "components/system_alerts.h"
#include "support/real_panels.h"
#include "support/ui_test.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QQuickView>
#include <QtTest>

class TestSystemAlerts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theAlertReturnsBeforeOK_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("warning") << int(SystemAlerts::Style::Warning);
        QTest::newRow("informational") << int(SystemAlerts::Style::Informational);
        QTest::newRow("critical") << int(SystemAlerts::Style::Critical);
    }
    void theAlertReturnsBeforeOK()
    {
        QFETCH(int, style);
        RealPanels::AskingWindow asking;
        const QString failed = asking.open();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QQuickView &view = asking.view;
        QQuickItem *field = asking.field;

        // An alert that held the call in a loop of its own is closed after a
        // while, so that the test fails rather than hangs.
        RealPanels::GiveUp giveUp(3000);
        SystemAlerts::showModalAlert(QStringLiteral("Champ obligatoire"), QStringLiteral("Le nom du produit est obligatoire."),
                                     SystemAlerts::Style(style));
        giveUp.stop();
        const QPointer<QMessageBox> box = RealPanels::shown<QMessageBox>();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("Champ obligatoire"));
        QCOMPARE(box->informativeText(), QStringLiteral("Le nom du produit est obligatoire."));
        // It keeps the user's input from the window while it shows.
        QVERIFY(box->windowModality() != Qt::NonModal);

        QVERIFY(RealPanels::giveKeyboard(box));
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(!box);
        QTRY_COMPARE(QGuiApplication::focusWindow(), &view);
        QTest::keyClick(&view, 'o');
        QTest::keyClick(&view, 'k');
        QTRY_COMPARE(field->property("text").toString(), QStringLiteral("ok"));
    }
};

REAL_PANELS_TEST_MAIN(TestSystemAlerts)
#include "tst_system_alerts.moc"
