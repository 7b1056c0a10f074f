// The system's panels on a private X server, as the window uses them: the
// path typed into the open panel and Return answer the window, and the window
// that asked has the keyboard again once the panel closes, with no window
// manager to give it back. Every panel returns at once and answers later,
// from the event loop. Run by CTest on a private Xvfb (tests/support/run_on_xvfb.sh);
// without an X server it exits with 77, which CTest reads as skipped.

#include "section/file_panels.h"
#include "support/real_panels.h"
#include "support/ui_test.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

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

        RealPanels::AskingWindow asking;
        const QString failed = asking.open();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QQuickView &view = asking.view;
        QQuickItem *field = asking.field;
        QTRY_VERIFY(field->hasActiveFocus());

        // Typed into the panel as a user does, once it shows.
        bool typed = false;
        bool panelHadTheKeyboard = false;
        QTimer typist;
        typist.setInterval(50);
        connect(&typist, &QTimer::timeout, this, [&] {
            // The panel deletes itself once answered, which the waits below may see.
            const QPointer<QFileDialog> dialog = RealPanels::shown<QFileDialog>();
            if (!dialog || !dialog->isVisible() || typed)
                return;
            typed = true;
            panelHadTheKeyboard = RealPanels::giveKeyboard(dialog);
            if (!accept) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            if (!RealPanels::typeName(dialog, QFileInfo(path).fileName()) && dialog)
                dialog->reject();
        });
        // A panel that would not close fails the test rather than hang it.
        RealPanels::GiveUp giveUp(15000);
        typist.start();
        QUrl answered(QStringLiteral("unanswered:"));
        FilePanels::current().chooseFileToOpen(QStringLiteral("Importer un PDF"), {QStringLiteral("Documents PDF (*.pdf)")},
                                               [&](const QUrl &url) { answered = url; },
                                               QUrl::fromLocalFile(folder.path()));
        // The call has returned before the user answers.
        QCOMPARE(answered, QUrl(QStringLiteral("unanswered:")));
        QTRY_VERIFY_WITH_TIMEOUT(answered != QUrl(QStringLiteral("unanswered:")), 20000);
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

    // Every panel returns to the event loop at once: the window goes on
    // (a timer fires) while the panel shows, and the answer comes once, when
    // the user closes it, from the event loop; the panel is then deleted.
    void thePanelReturnsBeforeItIsAnswered_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("open") << QStringLiteral("open");
        QTest::newRow("save") << QStringLiteral("save");
        QTest::newRow("folder") << QStringLiteral("folder");
    }
    void thePanelReturnsBeforeItIsAnswered()
    {
        QFETCH(QString, kind);
        int answers = 0;
        QUrl answered(QStringLiteral("unanswered:"));
        const FilePanels::Answer answer = [&](const QUrl &url) {
            ++answers;
            answered = url;
        };
        // A panel that held the call in a loop of its own is closed after a
        // while, so that the test fails rather than hangs.
        RealPanels::GiveUp giveUp(3000);
        FilePanels &panels = FilePanels::current();
        if (kind == QLatin1String("open"))
            panels.chooseFileToOpen(QStringLiteral("Importer un PDF"), {QStringLiteral("Documents PDF (*.pdf)")}, answer);
        else if (kind == QLatin1String("save"))
            panels.chooseSaveLocation(QStringLiteral("Enregistrer le PDF"), QStringLiteral("F-2026-001.pdf"),
                                      {QStringLiteral("Documents PDF (*.pdf)")}, answer);
        else
            panels.chooseFolder(QStringLiteral("Choisir l'emplacement de sauvegarde"), answer);
        QCOMPARE(answers, 0);
        giveUp.stop();
        const QPointer<QFileDialog> dialog = RealPanels::shown<QFileDialog>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());

        // The event loop runs while the panel shows.
        bool fired = false;
        QTimer::singleShot(10, this, [&] { fired = true; });
        QTRY_VERIFY(fired);
        QVERIFY(QTest::qWaitForWindowExposed(dialog->windowHandle()));
        QCOMPARE(answers, 0);

        QVERIFY(RealPanels::giveKeyboard(dialog));
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
        QTRY_COMPARE(answers, 1);
        QCOMPARE(answered, QUrl());
        QTRY_VERIFY(!dialog);
        QTest::qWait(50);
        QCOMPARE(answers, 1);
    }

    // One panel at a time: another asked for while one shows, of any kind,
    // is answered « Annuler » at once and shows nothing; the panel shown keeps
    // the keyboard, and answers its own asker when it closes.
    void aSecondPanelIsRefusedWhileOneShows_data() { thePanelReturnsBeforeItIsAnswered_data(); }
    void aSecondPanelIsRefusedWhileOneShows()
    {
        QFETCH(QString, kind);
        RealPanels::AskingWindow asking;
        const QString failed = asking.open();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        RealPanels::GiveUp giveUp(15000);
        QList<QUrl> first;
        FilePanels::current().chooseSaveLocation(QStringLiteral("Exporter la base de données"), QStringLiteral("Atelier"),
                                                 FilePanels::sessionFileFilters(), [&](const QUrl &url) { first << url; });
        QPointer<QFileDialog> dialog;
        QTRY_VERIFY((dialog = RealPanels::shown<QFileDialog>()) != nullptr);
        QTRY_COMPARE(QGuiApplication::focusWindow(), dialog->windowHandle());

        QList<QUrl> second;
        const FilePanels::Answer secondAnswer = [&](const QUrl &url) { second << url; };
        if (kind == QLatin1String("open"))
            FilePanels::current().chooseFileToOpen(QStringLiteral("Ouvrir une base de données"),
                                                   FilePanels::sessionFileFilters(), secondAnswer);
        else if (kind == QLatin1String("save"))
            FilePanels::current().chooseSaveLocation(QStringLiteral("Enregistrer le PDF"), QStringLiteral("F-2026-001.pdf"),
                                                     {QStringLiteral("Documents PDF (*.pdf)")}, secondAnswer);
        else
            FilePanels::current().chooseFolder(QStringLiteral("Choisir l'emplacement de sauvegarde"), secondAnswer);
        QCOMPARE(second, QList<QUrl>{QUrl()});
        QTest::qWait(200);
        int panels = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            panels += qobject_cast<QFileDialog *>(widget) && widget->isVisible() ? 1 : 0;
        QCOMPARE(panels, 1);
        QCOMPARE(RealPanels::shown<QFileDialog>(), dialog.data());
        QTRY_COMPARE(QGuiApplication::focusWindow(), dialog->windowHandle());

        QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
        QTRY_COMPARE(first, QList<QUrl>{QUrl()});
        QCOMPARE(second.size(), 1);
        QTRY_COMPARE(QGuiApplication::focusWindow(), &asking.view);
        // Once it has gone, the next one shows.
        FilePanels::current().chooseFolder(QStringLiteral("Choisir l'emplacement de sauvegarde"), [](const QUrl &) {});
        QTRY_VERIFY(RealPanels::shown<QFileDialog>() != nullptr);
        RealPanels::shown<QFileDialog>()->reject();
    }
};

REAL_PANELS_TEST_MAIN(TestSystemFilePanels)
#include "tst_system_file_panels.moc"
