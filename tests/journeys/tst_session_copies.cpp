// A session exported with « Exporter la base de données », the copy opened,
// then « Se déconnecter »: the session picker shows both files of the session,
// each tile saying under the session's name what tells it apart.

#include "appcore/notifier.h"
#include "appcore/recent_files_store.h"
#include "components/action_feedback.h"
#include "components/components_state.h"
#include "support/journey.h"
#include "support/main_window_fixture.h"

#include <QFileInfo>
#include <QtTest>

class TestSessionCopies : public QObject
{
    Q_OBJECT

    // The lock page's code field has the keyboard, then « Valider » (the session has no code).
    static bool enterThroughTheLock(Journey::Walker &walk, ContentView &view)
    {
        QQuickItem *input = walk.inputOf(walk.waitShown(QStringLiteral("lockCodeField")));
        if (!input || !QTest::qWaitFor([input] { return input->hasActiveFocus(); }, 5000))
            return false;
        QQuickItem *pages = walk.shown(QStringLiteral("launchPages"));
        if (!pages || !QTest::qWaitFor([pages] { return !pages->property("busy").toBool(); }, 5000))
            return false;
        if (!walk.click(QStringLiteral("lockValidateButton")))
            return false;
        return QTest::qWaitFor([&view] { return view.sessionIsConnected() && !view.showLaunchOverlay(); }, 15000);
    }

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }
    void cleanup() { RecentFilesStore::shared().clear(); }

    void theExportedCopyIsToldApartInThePicker()
    {
        MainWindowFixture w(false);
        AppDatabase session = StoreSandbox::session(QStringLiteral("Martin"), 700);
        session.sessionName = QStringLiteral("Atelier Un");
        QVERIFY(w.open(session));
        Journey::Walker walk(w.window.get(), w.view.get());
        const QString original = w.store()->defaultCDBFileURL().toLocalFile();
        RecentFilesStore::shared().clear();
        RecentFilesStore::shared().add(QUrl::fromLocalFile(original), std::nullopt, w.store()->sessionName(), std::nullopt);

        // The copy under the same file name, in a folder of its own.
        const QString copy = w.sandbox.userPath(QStringLiteral("Copies/") + QFileInfo(original).fileName());
        w.panels.answers.enqueue(QUrl::fromLocalFile(copy));
        Notifier::shared().post(Notifier::velbraShortcutExportCDB());
        QTRY_VERIFY(QFileInfo(copy).isFile());
        QTRY_COMPARE(w.view->components()->appFeedback().title, QStringLiteral("Export réussi"));
        QVERIFY(walk.clickText(QStringLiteral("OK")));
        QTRY_VERIFY(!w.view->components()->appFeedback().isPresent());

        // « Ouvrir une base de données… », « Changer », then in.
        w.panels.answers.enqueue(QUrl::fromLocalFile(copy));
        Notifier::shared().post(Notifier::velbraShortcutOpenCDB());
        QVERIFY(walk.clickText(QStringLiteral("Changer")));
        QTRY_VERIFY(!w.view->sessionIsConnected());
        QVERIFY(enterThroughTheLock(walk, *w.view));
        QCOMPARE(QUrl(w.store()->defaultCDBFileURL()).toLocalFile(), copy);
        QCOMPARE(w.store()->sessionName(), QStringLiteral("Atelier Un"));

        QVERIFY(walk.click(QStringLiteral("logoutButton")));
        QVERIFY(walk.clickText(QStringLiteral("Se déconnecter")));
        QTRY_VERIFY(!w.view->sessionIsConnected());
        QQuickItem *picker = walk.waitShown(QStringLiteral("launchSessionPicker"));
        QVERIFY(picker);
        QList<QQuickItem *> tiles;
        QTRY_COMPARE((tiles = walk.allShown(QStringLiteral("recentTile_Atelier Un"), picker)).size(), 2);
        QStringList lines;
        for (QQuickItem *tile : tiles) {
            QQuickItem *line = walk.shown(QStringLiteral("tileDistinction"), tile);
            QVERIFY(line);
            lines << line->property("text").toString();
        }
        // The copy, opened last, comes first.
        QCOMPARE(lines.first(), QStringLiteral("Dossier Copies"));
        QVERIFY(lines.last().startsWith(QStringLiteral("Dossier ")));
        QVERIFY(lines.first() != lines.last());
        walk.screenshot(QStringLiteral("picker-exported-copy"));
    }
};

QTEST_MAIN(TestSessionCopies)
#include "tst_session_copies.moc"
