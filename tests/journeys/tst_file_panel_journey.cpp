// The system's save panel in the whole window, on a private X server: a
// document's « Télécharger PDF » is pressed just after a sidebar card, so that
// the page switch finishes while the panel is open and takes the documents
// page, with the button that asked, away. The window goes on unharmed: the
// PDF is written where the user chose, or nothing when they cancel, and the
// window has the keyboard again. Run by CTest on a private Xvfb
// (tests/support/run_on_xvfb.sh); without an X server it exits with 77.

#include "support/real_panels.h"
#include "support/ui_test.h"

#include "sample_window.h"
#include "appcore/notifier.h"
#include "section/file_panels.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TestFilePanelJourney : public SampleWindowTest
{
    Q_OBJECT

    QQuickItem *firstDocumentCard() const
    {
        for (QQuickItem *item : UiTest::allItems(m_window->contentItem())) {
            if (item->objectName().startsWith(QLatin1String("documentCard_")) && Journey::Walker::isShown(item))
                return item;
        }
        return nullptr;
    }

    QQuickItem *sidebarCard(const QString &key) const
    {
        for (QQuickItem *item : m_walk->allShown(QStringLiteral("sidebarMenuCard"))) {
            if (item->property("key").toString() == key)
                return item;
        }
        return nullptr;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_sample.open());
        // In full screen the sidebar stays open beside a document's panel.
        m_window->showFullScreen();
        QTRY_VERIFY(m_view->isWindowFullScreen());
        // The system's panels, not the ones the sample window answers with.
        FilePanels::setCurrent(nullptr);
    }
    void cleanup() { m_sample.close(); }

    void aPageSwitchUnderTheSavePanelHarmsNothing_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }
    void aPageSwitchUnderTheSavePanelHarmsNothing()
    {
        QFETCH(bool, accept);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("Facture-client.pdf"));

        QVERIFY(m_walk->goTo(QStringLiteral("documents")));
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = firstDocumentCard()) != nullptr);
        QVERIFY(m_walk->clickItem(card));
        QPointer<QQuickItem> download = m_walk->waitShown(QStringLiteral("downloadButton"));
        QVERIFY(download);
        if (!m_view->navigation()->isSidebarOpen())
            QVERIFY(m_walk->click(QStringLiteral("sidebarToggleButton")));
        QQuickItem *calendar = nullptr;
        QTRY_VERIFY((calendar = sidebarCard(QStringLiteral("calendar"))) != nullptr);
        UiTest::waitUntilStill(calendar);
        // The page has made room for the sidebar.
        UiTest::waitUntilStill(download);

        // The user at the panel: once the page switch has finished under it,
        // types where to save and presses Return, or presses Escape.
        bool switchedUnderThePanel = false;
        bool answered = false;
        QTimer user;
        user.setInterval(30);
        connect(&user, &QTimer::timeout, this, [&] {
            // The panel deletes itself once answered, which the waits below may see.
            const QPointer<QFileDialog> dialog = RealPanels::shown<QFileDialog>();
            if (!dialog || !dialog->isVisible() || answered)
                return;
            if (m_view->selectedMenuKey() != QLatin1String("calendar") || !UiTest::pagesSettled(m_window.get())
                || download)
                return;
            answered = true;
            switchedUnderThePanel = true;
            if (!RealPanels::giveKeyboard(dialog) || !accept) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            if (!RealPanels::typeName(dialog, path) && dialog)
                dialog->reject();
        });
        // A panel left open fails the test rather than hangs it.
        RealPanels::GiveUp giveUp(20000);
        user.start();

        // The sidebar's card, then at once « Télécharger PDF », still shown
        // while the calendar's page is made (choosing it keeps the document
        // selected).
        QVERIFY(Journey::Walker::isShown(download));
        QVERIFY(UiTest::click(m_window.get(), calendar));
        QVERIFY(download);
        // Pressed where it stands, without waiting for the window to settle:
        // the page switch must not finish first.
        const QPointF centre = download->mapToScene(QPointF(download->width() / 2, download->height() / 2));
        QQuickItem *taker = UiTest::pressTakerAt(m_window.get(), centre);
        QVERIFY2(taker && (taker == download || download->isAncestorOf(taker)),
                 qPrintable(UiTest::detail::describe(taker)));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QTRY_VERIFY_WITH_TIMEOUT(answered, 15000);
        QVERIFY(switchedUnderThePanel);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        user.stop();

        QCOMPARE(m_view->selectedMenuKey(), QStringLiteral("calendar"));
        QVERIFY(m_walk->waitShown(QStringLiteral("calendarPage")));
        if (accept) {
            QTRY_VERIFY(QFileInfo(path).size() > 0);
            QFile written(path);
            QVERIFY(written.open(QIODevice::ReadOnly));
            QVERIFY(written.read(5) == "%PDF-");
        } else {
            QTest::qWait(100);
            QVERIFY(QDir(folder.path()).isEmpty());
        }
        // The window has the keyboard again and goes on: another page opens.
        QTRY_COMPARE(QGuiApplication::focusWindow(), m_window.get());
        QVERIFY(m_walk->goTo(QStringLiteral("documents")));
        QTRY_VERIFY(firstDocumentCard() != nullptr);
    }

    // The session's window closes while a panel it opened is still open (the
    // main view and its sections go with it): the answer that comes
    // afterwards finds its asker gone, writes or opens nothing and harms
    // nothing. Each panel the window opens: a document's PDF, and the
    // session's export and opening (what the menu's Ctrl+Shift+S and Ctrl+O post).
    void theAnswerFindsItsAskerGone_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::newRow("the document's PDF") << QStringLiteral("pdf");
        QTest::newRow("the session's export") << QStringLiteral("export");
        QTest::newRow("a session's opening") << QStringLiteral("open");
    }
    void theAnswerFindsItsAskerGone()
    {
        QFETCH(QString, panel);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QString path = folder.filePath(QStringLiteral("Facture-client.pdf"));
        QByteArray before;
        if (panel == QLatin1String("pdf")) {
            QVERIFY(m_walk->goTo(QStringLiteral("documents")));
            QQuickItem *card = nullptr;
            QTRY_VERIFY((card = firstDocumentCard()) != nullptr);
            QVERIFY(m_walk->clickItem(card));
            QVERIFY(m_walk->click(QStringLiteral("downloadButton")));
        } else if (panel == QLatin1String("export")) {
            path = folder.filePath(QStringLiteral("copie.cdb"));
            Notifier::shared().post(Notifier::velbraShortcutExportCDB());
        } else {
            // Another session file, that the answer must not open.
            path = folder.filePath(QStringLiteral("autre.cdb"));
            QVERIFY(QFile::copy(m_view->store()->defaultCDBFileURL().toLocalFile(), path));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            before = file.readAll();
            Notifier::shared().post(Notifier::velbraShortcutOpenCDB());
        }
        QPointer<QFileDialog> dialog;
        QTRY_VERIFY((dialog = RealPanels::shown<QFileDialog>()) != nullptr);

        m_sample.walk.reset();
        m_sample.window.reset();
        m_sample.view.reset();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(RealPanels::giveKeyboard(dialog));
        QVERIFY(RealPanels::typeName(dialog, path));
        QTRY_VERIFY(!dialog);
        QTest::qWait(100);
        if (panel == QLatin1String("open")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("autre.cdb")});
        } else {
            QVERIFY(!QFileInfo::exists(path));
        }
    }
};

REAL_PANELS_TEST_MAIN(TestFilePanelJourney)
#include "tst_file_panel_journey.moc"
