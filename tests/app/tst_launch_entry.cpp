#include "launch_fixture.h"

#include "app/launch_view_state.h"
#include "appcore/notifier.h"
#include "mainwindow/shell_state.h"
#include "support/ui_test.h"

#include <QSignalSpy>
#include <QtTest>

// The session the store read at start, entered from the launch screen in the
// whole window: its interface is made and drawn under the launch screen while
// the picker and the lock page show, appearing only once the code is taken,
// on the next frame; a session opened from another file is made once entered.
class TestLaunchEntry : public QObject
{
    Q_OBJECT

    std::unique_ptr<ContentView> m_view;
    std::unique_ptr<QQuickView> m_window;

    QQuickItem *item(const QString &name) const { return UiTest::find(m_window.get(), name); }

    // Wholly shown, and not under an item drawn over it here.
    QQuickItem *shown(const QString &name) const
    {
        for (QQuickItem *found : UiTest::allItems(m_window->contentItem())) {
            if (found->objectName() != name || !found->isVisible())
                continue;
            bool whole = found->opacity() > 0.99;
            for (QQuickItem *up = found->parentItem(); up; up = up->parentItem())
                whole = whole && up->isVisible() && up->opacity() > 0.99;
            if (whole)
                return found;
        }
        return nullptr;
    }

    bool clickShown(const QString &name)
    {
        QQuickItem *found = shown(name);
        if (!found) {
            qWarning("%s is not shown", qPrintable(name));
            return false;
        }
        return UiTest::click(m_window.get(), found);
    }

    LaunchViewState *launchState() const
    {
        return m_window->rootObject()->findChild<LaunchViewState *>(QStringLiteral("launchViewState"));
    }

    bool settled() const
    {
        QObject *pages = m_window->rootObject()->findChild<QObject *>(QStringLiteral("launchPages"));
        return pages && !pages->property("busy").toBool();
    }

    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(m_window.get(), c.toLatin1());
    }

    // Into the field of the lock page once it shows and is still.
    bool typeCode(const QString &code)
    {
        const QString field = QStringLiteral("lockCodeField");
        if (!QTest::qWaitFor([&] { return shown(field) && settled(); }) || !clickShown(field)
            || !QTest::qWaitFor([&] { return item(field)->hasActiveFocus(); }))
            return false;
        type(code);
        return true;
    }

    ContentView *startWindow(LaunchFixture &fixture, const QUrl &file)
    {
        SettingsWrites::write({{LaunchViewState::betaWelcomeDismissedKey(), true}});
        RecentFilesStore::shared().add(file, std::nullopt, QStringLiteral("Atelier"));
        m_view = fixture.makeView(file);
        m_window = UiTest::load(QStringLiteral("mainwindow/qml/ContentViewRoot.qml"),
                                {{QStringLiteral("contentView"), QVariant::fromValue(m_view.get())}}, QSize(1280, 920));
        if (m_window) {
            m_window->requestActivate();
            Notifier::shared().post(Notifier::velbraWindowExpand());
        }
        return m_view.get();
    }

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }
    // The window goes before the main view it shows.
    void cleanup()
    {
        m_window.reset();
        m_view.reset();
    }

    void theSessionHeldIsDrawnBeforeItsCodeAndShownOnTheNextFrame()
    {
        LaunchFixture fixture;
        const QUrl file = fixture.writeSession(QStringLiteral("Atelier.cdb"), LaunchFixture::digest(QStringLiteral("1234")),
                                               QStringLiteral("Atelier"), {}, 300);
        ContentView *view = startWindow(fixture, file);
        QVERIFY(m_window);
        QSignalSpy appeared(view, &ContentView::rootAppeared);
        QTRY_VERIFY(shown(QStringLiteral("recentTile_Atelier")));

        // Made, then drawn, under the picker, which still covers it whole:
        // not appeared, its sections not told.
        QQuickItem *loader = item(QStringLiteral("mainLayoutLoader"));
        QVERIFY(loader);
        QTRY_VERIFY(loader->property("item").value<QQuickItem *>());
        QTRY_COMPARE(view->drawMainLayoutAhead(), 2);
        QVERIFY(loader->isVisible());
        QPointer<QQuickItem> made = loader->property("item").value<QQuickItem *>();
        QVERIFY(shown(QStringLiteral("launchOverlay")));
        QVERIFY(!view->isMainLayoutShown());
        QCOMPARE(appeared.count(), 0);
        QVERIFY(view->showLaunchOverlay());

        QTRY_VERIFY(settled());
        QVERIFY(clickShown(QStringLiteral("recentTile_Atelier")));
        QVERIFY(typeCode(QStringLiteral("1234")));
        QCOMPARE(loader->property("item").value<QQuickItem *>(), made.data());

        QSignalSpy frames(m_window.get(), &QQuickWindow::frameSwapped);
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        // The interface made ahead is the one entered, there at once.
        QVERIFY(!view->shell()->isLocked());
        QVERIFY(view->isMainLayoutShown());
        QCOMPARE(appeared.count(), 1);
        QVERIFY(made);
        QCOMPARE(loader->property("item").value<QQuickItem *>(), made.data());
        QTRY_VERIFY(frames.count() >= 2);
        QVERIFY(loader->isVisible());
        QCOMPARE(loader->opacity(), 1.0);
        QVERIFY(item(QStringLiteral("dashboardPage")));
        QTRY_VERIFY(!item(QStringLiteral("launchOverlay"))->isVisible());
        QTRY_VERIFY(shown(QStringLiteral("dashboardPage")));
        QCOMPARE(view->drawMainLayoutAhead(), 0);
        QVERIFY(!view->prepareMainLayout());
        QCOMPARE(appeared.count(), 1);
    }

    // Another session chosen: what was made for the one held goes, and the
    // interface is made once the chosen one is entered.
    void anotherSessionIsMadeOnceEntered()
    {
        LaunchFixture fixture;
        const QUrl held = fixture.writeSession(QStringLiteral("Atelier.cdb"), QString(), QStringLiteral("Atelier"), {}, 300);
        const QUrl other = fixture.writeSession(QStringLiteral("Autre.cdb"), LaunchFixture::digest(QStringLiteral("5678")),
                                                QStringLiteral("Autre"), {}, 400);
        RecentFilesStore::shared().add(other, std::nullopt, QStringLiteral("Autre"));
        ContentView *view = startWindow(fixture, held);
        QVERIFY(m_window);
        QQuickItem *loader = item(QStringLiteral("mainLayoutLoader"));
        QTRY_COMPARE(view->drawMainLayoutAhead(), 2);
        QTRY_VERIFY(settled());
        QVERIFY(clickShown(QStringLiteral("recentTile_Autre")));
        QTRY_VERIFY(!view->prepareMainLayout());
        QCOMPARE(view->drawMainLayoutAhead(), 0);
        QTRY_VERIFY(!loader->property("item").value<QQuickItem *>());
        QVERIFY(typeCode(QStringLiteral("5678")));
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QTRY_COMPARE(view->store()->sessionName(), QStringLiteral("Autre"));
        QTRY_VERIFY(view->isMainLayoutShown());
        QTRY_VERIFY(shown(QStringLiteral("dashboardPage")));
    }

    // A session whose month's declaration is made as it is entered: that
    // save, of the application's own accord, starts only once the entry has
    // played (a save of a large session took the processor from its
    // transitions), and then writes the declaration.
    void theEntrysOwnSaveWaitsForItsTransitions()
    {
        LaunchFixture fixture;
        AppDatabase db = StoreSandbox::session(QStringLiteral("Atelier"), 300);
        db.preferences.appPassword = LaunchFixture::digest(QStringLiteral("1234"));
        db.sessionName = QStringLiteral("Atelier");
        const TagItem paid{QUuid::createUuid(), QStringLiteral("Payé"), TagColorOption::green};
        db.invoiceStatuses.append(paid);
        CommercialDocumentItem invoice;
        invoice.id = QUuid::createUuid();
        invoice.kind = CommercialDocumentKind::invoice;
        invoice.number = QStringLiteral("F-1");
        invoice.statusID = paid.id;
        invoice.issueDate = QDateTime::currentDateTimeUtc();
        CommercialDocumentLine line;
        line.id = QUuid::createUuid();
        line.kind = CommercialDocumentLineKind::service;
        line.title = QStringLiteral("Prestation");
        line.priceTTC = 800;
        invoice.lines = {line};
        db.documents.append(invoice);
        db.urssafDeclarations = QList<URSSAFDeclaration>{};
        const QString path = fixture.sandbox.userPath(QStringLiteral("Atelier.cdb"));
        StoreSandbox::writeSession(path, db);
        const QUrl file = QUrl::fromLocalFile(path);

        ContentView *view = startWindow(fixture, file);
        QVERIFY(m_window);
        QTRY_VERIFY(shown(QStringLiteral("recentTile_Atelier")));
        QTRY_VERIFY(settled());
        QVERIFY(clickShown(QStringLiteral("recentTile_Atelier")));
        QVERIFY(typeCode(QStringLiteral("1234")));
        QVERIFY(!view->store()->isWriting());

        QElapsedTimer sinceReturn;
        qint64 startedAt = -1;
        connect(view, &ContentView::isSavingChanged, this, [&] {
            if (view->isSaving() && startedAt < 0)
                startedAt = sinceReturn.elapsed();
        });
        sinceReturn.start();
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QTRY_COMPARE(view->store()->urssafDeclarations().size(), 1);
        QVERIFY(view->store()->urssafDeclarations().first().isAutoGenerated);
        // Written once the entry has played, not before (a timer may come a
        // twentieth early).
        const auto declared = [&] {
            const std::optional<AppDatabase> saved = LaunchFixture::readSession(file);
            return saved && saved->urssafDeclarations && saved->urssafDeclarations->size() == 1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(declared(), 20000);
        QTRY_VERIFY(!view->store()->isWriting());
        QVERIFY2(startedAt >= ContentView::ownSavesHoldMs * 19 / 20, qPrintable(QString::number(startedAt)));
        QVERIFY(!view->isSaving());
    }
};

QTEST_MAIN(TestLaunchEntry)
#include "tst_launch_entry.moc"
