// The system's open panel on a private X server, as the window uses it: the
// path typed into it and Return answer the window, and the window that asked
// has the keyboard again once the panel closes, with no window manager to
// give it back. Run by CTest on a private Xvfb (tests/support/run_on_xvfb.sh);
// without an X server it exits with 77, which CTest reads as skipped.

#include "section/file_panels.h"
#include "support/ui_test.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>

class TestSystemFilePanels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theAskingWindowHasTheKeyboardBack_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("a file picked") << true;
        QTest::newRow("cancelled") << false;
    }
    void theAskingWindowHasTheKeyboardBack()
    {
        QFETCH(bool, accept);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("Devis-signe.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("%PDF-1.4\n%%EOF\n") > 0);
        file.close();

        QQuickView view;
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        QQmlComponent component(view.engine());
        component.setData("import QtQuick\nimport QtQuick.Controls\nTextField { objectName: \"field\"; focus: true }\n",
                          QUrl());
        auto *field = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(field, qPrintable(component.errorString()));
        view.setContent(QUrl(), &component, field);
        view.resize(400, 120);
        view.show();
        view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QTRY_VERIFY(field->hasActiveFocus());

        // Typed into the panel as a user does, once it shows.
        bool typed = false;
        bool panelHadTheKeyboard = false;
        QTimer typist;
        typist.setInterval(50);
        connect(&typist, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || typed)
                return;
            typed = true;
            // The panel has the keyboard, as when the user clicks into it.
            dialog->activateWindow();
            panelHadTheKeyboard = QTest::qWaitForWindowActive(dialog->windowHandle());
            if (!accept) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            QLineEdit *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name) {
                dialog->reject();
                return;
            }
            name->setFocus();
            QTest::keyClicks(name, QFileInfo(path).fileName());
            // The first Return may take the completion the panel offers.
            for (int press = 0; press < 3 && dialog->isVisible(); ++press) {
                QTest::keyClick(name, Qt::Key_Return);
                QTest::qWait(100);
            }
        });
        // A panel that would not close fails the test rather than hang it.
        QTimer::singleShot(15000, this, [] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        typist.start();
        QUrl answered(QStringLiteral("unanswered:"));
        FilePanels::current().chooseFileToOpen(QStringLiteral("Importer un PDF"), {QStringLiteral("Documents PDF (*.pdf)")},
                                               [&](const QUrl &url) { answered = url; },
                                               QUrl::fromLocalFile(folder.path()));
        typist.stop();
        QVERIFY(typed);
        QVERIFY(panelHadTheKeyboard);
        QCOMPARE(answered, accept ? QUrl::fromLocalFile(path) : QUrl());
        QTRY_COMPARE(QGuiApplication::focusWindow(), &view);
        // The next keys reach the window's field.
        QTest::keyClick(&view, 'o');
        QTest::keyClick(&view, 'k');
        QTRY_COMPARE(field->property("text").toString(), QStringLiteral("ok"));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        std::fputs("SKIP: needs the xcb platform on an X server\n", stderr);
        return 77;
    }
    UiTest::setupApplication();
    TestSystemFilePanels test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_system_file_panels.moc"
