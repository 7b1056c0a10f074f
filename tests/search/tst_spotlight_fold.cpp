// The global search over a large session: its records are folded on the pool
// as the overlay opens; a query typed meanwhile waits for them and never shows
// the hits of a list replaced since.

#include "support/held_pool.h"
#include "support/main_window_fixture.h"

#include "mainwindow/content_view.h"
#include "search/search_state.h"
#include "search/spotlight.h"
#include "section/section_services.h"
#include "store/app_data_store.h"

#include <QtTest>

namespace {

QList<ClientItem> clientsNamed(const QString &firstName, const QString &lastName, int count)
{
    QList<ClientItem> clients;
    clients.reserve(count);
    for (int i = 0; i < count; ++i) {
        ClientItem client;
        client.id = QUuid::createUuid();
        client.firstName = firstName;
        client.lastName = QStringLiteral("%1 %2").arg(lastName).arg(i);
        clients << client;
    }
    return clients;
}

ClientItem clientNamed(const QString &firstName, const QString &lastName)
{
    ClientItem client;
    client.id = QUuid::createUuid();
    client.firstName = firstName;
    client.lastName = lastName;
    return client;
}

constexpr int large = int(SearchState::backgroundFoldRecords) + 200;

} // namespace

class TestSpotlightFold : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_w;
    SearchState *search() const { return m_w->view->search(); }
    AppDataStore *store() const { return m_w->store(); }

    QStringList hitTitles() const
    {
        QStringList titles;
        for (int i = 0; i < search()->rows()->hitCount(); ++i)
            titles << search()->rows()->hit(i)->title;
        return titles;
    }

private Q_SLOTS:
    void init() { m_w = std::make_unique<MainWindowFixture>(); }
    void cleanup() { m_w.reset(); }

    void aQueryTypedDuringTheFoldShowsItsHitsOnceFolded_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("onThePool");
        QTest::newRow("a few clients, folded in place") << 300 << false;
        QTest::newRow("many clients, folded on the pool") << large << true;
    }

    void aQueryTypedDuringTheFoldShowsItsHitsOnceFolded()
    {
        QFETCH(int, count);
        QFETCH(bool, onThePool);
        QList<ClientItem> clients = clientsNamed(QStringLiteral("Paul"), QStringLiteral("Durand"), count);
        clients.insert(count / 2, clientNamed(QStringLiteral("Hélène"), QStringLiteral("Moreau")));
        store()->setClients(clients);
        HeldPool pool;
        search()->openSpotlightFromHeader();
        QCOMPARE(search()->isFolding(), onThePool);
        search()->setSpotlightQuery(QStringLiteral("HELENE MO"));
        QCOMPARE(search()->isSearchPending(), onThePool);
        if (onThePool) {
            QVERIFY(!search()->hasHits());
            QCOMPARE(search()->emptyText(), QStringLiteral("Recherche…"));
            // Further keys wait too.
            search()->setSpotlightQuery(QStringLiteral("helene"));
            QVERIFY(search()->isSearchPending());
            QVERIFY(!search()->hasHits());
        } else {
            search()->setSpotlightQuery(QStringLiteral("helene"));
        }
        pool.release();
        QTRY_VERIFY(!search()->isSearchPending());
        QCOMPARE(hitTitles(), QStringList{QStringLiteral("Hélène Moreau")});
        QCOMPARE(search()->currentHit(), 0);
        QVERIFY(!search()->isFolding());
        // Folded once: the next keys are searched at once.
        search()->setSpotlightQuery(QStringLiteral("durand 12"));
        QVERIFY(!search()->isSearchPending());
        QVERIFY(search()->hasHits());
        search()->setSpotlightQuery(QStringLiteral("zzz"));
        QCOMPARE(search()->emptyText(), QStringLiteral("Aucun résultat pour « zzz »"));
    }

    void aListReplacedDuringTheFoldIsSearchedInItsNewVersion_data()
    {
        QTest::addColumn<int>("newCount");
        QTest::newRow("by another large list") << large;
        QTest::newRow("by a small list") << 20;
    }

    void aListReplacedDuringTheFoldIsSearchedInItsNewVersion()
    {
        QFETCH(int, newCount);
        store()->setClients(clientsNamed(QStringLiteral("Paul"), QStringLiteral("Moreau"), large));
        // Every hit shown on the way, to see that none is of the list replaced.
        QStringList shown;
        connect(search(), &SearchState::resultsChanged, this, [&] { shown << hitTitles(); });
        HeldPool pool;
        search()->openSpotlightFromHeader();
        search()->setSpotlightQuery(QStringLiteral("moreau"));
        QVERIFY(search()->isSearchPending());
        QList<ClientItem> replacement = clientsNamed(QStringLiteral("Louis"), QStringLiteral("Lefèvre"), newCount);
        replacement.append(clientNamed(QStringLiteral("Claire"), QStringLiteral("Moreau")));
        store()->setClients(replacement);
        QVERIFY(search()->isSearchPending());
        QVERIFY(!search()->hasHits());
        pool.release();
        QTRY_VERIFY(!search()->isSearchPending());
        QCOMPARE(hitTitles(), QStringList{QStringLiteral("Claire Moreau")});
        QVERIFY2(shown.filter(QStringLiteral("Paul")).isEmpty(), qPrintable(shown.mid(0, 3).join(", ")));
        search()->setSpotlightQuery(QStringLiteral("lefevre"));
        QCOMPARE(search()->rows()->hitCount(), newCount);
    }

    // The hits shown are of a list the store no longer holds once it is
    // replaced: they go while the new one is folded.
    void aListReplacedUnderItsHitsTakesThemAway()
    {
        store()->setClients(clientsNamed(QStringLiteral("Paul"), QStringLiteral("Moreau"), large));
        search()->openSpotlightFromHeader();
        QTRY_VERIFY(!search()->isFolding());
        search()->setSpotlightQuery(QStringLiteral("moreau 12"));
        QVERIFY(search()->hasHits());
        HeldPool pool;
        store()->setClients(clientsNamed(QStringLiteral("Louis"), QStringLiteral("Moreau"), large));
        QVERIFY(search()->isSearchPending());
        QVERIFY(!search()->hasHits());
        QCOMPARE(search()->currentHit(), -1);
        pool.release();
        QTRY_VERIFY(!search()->isSearchPending());
        QVERIFY(hitTitles().contains(QStringLiteral("Louis Moreau 12")));
        QVERIFY(hitTitles().filter(QStringLiteral("Paul")).isEmpty());
    }

    void aRecordEditedDuringTheFoldIsFoundByItsNewText()
    {
        store()->setClients(clientsNamed(QStringLiteral("Paul"), QStringLiteral("Durand"), large));
        HeldPool pool;
        search()->openSpotlightFromHeader();
        QVERIFY(search()->isFolding());
        store()->editClients([](QList<ClientItem> &list) {
            list[42].lastName = QStringLiteral("Lefèvre");
            list[42].notes = QStringLiteral("Vitrine rue Haute");
        });
        search()->setSpotlightQuery(QStringLiteral("vitrine"));
        QVERIFY(search()->isSearchPending());
        pool.release();
        QTRY_VERIFY(!search()->isSearchPending());
        QCOMPARE(hitTitles(), QStringList{QStringLiteral("Paul Lefèvre")});
        search()->setSpotlightQuery(QStringLiteral("durand 42"));
        QVERIFY(hitTitles().contains(QStringLiteral("Paul Durand 420")));
        QVERIFY(!hitTitles().contains(QStringLiteral("Paul Durand 42")));
    }

    // The fold of the session left behind is dropped; the new session's
    // records are folded and searched.
    void anotherSessionDropsTheFoldOfTheOneBefore()
    {
        store()->setClients(clientsNamed(QStringLiteral("Paul"), QStringLiteral("Moreau"), large));
        QStringList shown;
        connect(search(), &SearchState::resultsChanged, this, [&] { shown << hitTitles(); });
        HeldPool pool;
        search()->openSpotlightFromHeader();
        search()->setSpotlightQuery(QStringLiteral("moreau"));
        QVERIFY(search()->isSearchPending());
        m_w->view->services()->resetNavigationAndFields();
        QVERIFY(!search()->isSpotlightOpen());
        QList<ClientItem> next = clientsNamed(QStringLiteral("Louis"), QStringLiteral("Lefèvre"), large);
        next.prepend(clientNamed(QStringLiteral("Claire"), QStringLiteral("Moreau")));
        store()->setClients(next);
        search()->openSpotlightFromHeader();
        search()->setSpotlightQuery(QStringLiteral("moreau"));
        QVERIFY(search()->isSearchPending());
        pool.release();
        QTRY_VERIFY(!search()->isSearchPending());
        QCOMPARE(hitTitles(), QStringList{QStringLiteral("Claire Moreau")});
        QVERIFY2(shown.filter(QStringLiteral("Paul")).isEmpty(), qPrintable(shown.mid(0, 3).join(", ")));
    }

    // A search in one session, then another session entered (its records
    // read first, then the fields reset, as a switch does) before the fold
    // answers: that answer is of the session left. It is not taken as the
    // new session's index, which would keep every record of the left
    // session alive until the next search; the new session's search shows
    // its own hits only.
    void theFoldOfALeftSessionIsNotTakenForTheNext_data()
    {
        QTest::addColumn<int>("nextCount");
        QTest::newRow("a large session next") << large;
        QTest::newRow("a small session next") << 20;
    }

    void theFoldOfALeftSessionIsNotTakenForTheNext()
    {
        QFETCH(int, nextCount);
        store()->setClients(clientsNamed(QStringLiteral("Paul"), QStringLiteral("Moreau"), large));
        // Shares the left session's records: alone with them once nothing else holds them.
        const QList<ClientItem> left = store()->clients();
        QStringList shown;
        QObject watching; // the watch ends with this function, even when it fails early
        connect(search(), &SearchState::resultsChanged, &watching, [&] { shown << hitTitles(); });
        {
            HeldPool pool;
            search()->openSpotlightFromHeader();
            search()->setSpotlightQuery(QStringLiteral("moreau"));
            QVERIFY(search()->isSearchPending());
            QVERIFY(search()->isFolding());
            QList<ClientItem> next = clientsNamed(QStringLiteral("Louis"), QStringLiteral("Lefèvre"), nextCount);
            next.append(clientNamed(QStringLiteral("Claire"), QStringLiteral("Moreau")));
            store()->setClients(next);
            m_w->view->services()->resetNavigationAndFields();
            QVERIFY(!search()->isSpotlightOpen());
            QVERIFY(!search()->isSearchPending());
        }
        // The left session's fold has answered; nothing else shares its records.
        QTRY_VERIFY(!search()->isFolding());
        QTRY_VERIFY2(left.isDetached(), "the left session's clients are still held after its fold answered");
        QVERIFY(!search()->showsResults());
        search()->openSpotlightFromHeader();
        search()->setSpotlightQuery(QStringLiteral("moreau"));
        QTRY_VERIFY(!search()->isSearchPending());
        QCOMPARE(hitTitles(), QStringList{QStringLiteral("Claire Moreau")});
        QVERIFY2(shown.filter(QStringLiteral("Paul")).isEmpty(), qPrintable(shown.mid(0, 3).join(", ")));
    }

    // The fold answered before the search waits for it (a pool faster than
    // the call that started it): the search was marked waiting first, so the
    // answer finds it and its hits show, without « Recherche… » left behind.
    void aFoldAnsweredBeforeItIsAwaitedShowsItsHits_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("folded as the overlay opens") << QStringLiteral("opened");
        QTest::newRow("a list replaced under the hits") << QStringLiteral("replaced");
        // The query itself starts the fold, which the overlay has not.
        QTest::newRow("a query given before the overlay opens") << QStringLiteral("query first");
    }

    void aFoldAnsweredBeforeItIsAwaitedShowsItsHits()
    {
        QFETCH(QString, when);
        const bool replacedUnderTheHits = when == QLatin1String("replaced");
        store()->setClients(clientsNamed(QStringLiteral("Paul"), QStringLiteral("Moreau"), large));
        if (replacedUnderTheHits) {
            search()->openSpotlightFromHeader();
            QTRY_VERIFY(!search()->isFolding());
            search()->setSpotlightQuery(QStringLiteral("moreau 12"));
            QVERIFY(search()->hasHits());
        }
        AnsweringPool pool;
        if (replacedUnderTheHits) {
            store()->setClients(clientsNamed(QStringLiteral("Louis"), QStringLiteral("Moreau"), large));
        } else if (when == QLatin1String("query first")) {
            search()->setSpotlightQuery(QStringLiteral("moreau 12"));
            search()->openSpotlightFromHeader();
        } else {
            search()->openSpotlightFromHeader();
            search()->setSpotlightQuery(QStringLiteral("moreau 12"));
        }
        QVERIFY(!search()->isFolding());
        QVERIFY(!search()->isSearchPending());
        const QString first = replacedUnderTheHits ? QStringLiteral("Louis") : QStringLiteral("Paul");
        QVERIFY2(hitTitles().contains(first + QStringLiteral(" Moreau 12")), qPrintable(hitTitles().mid(0, 3).join(", ")));
        // Nothing left to wake it later: what shows now is what stays.
        QTest::qWait(50);
        QVERIFY(!search()->isSearchPending());
        QVERIFY(search()->hasHits());
    }

    // Closed before its field's moment came, the overlay leaves the field
    // unfocused; opened again, the field takes the keyboard.
    void closedBeforeTheFieldsMomentLeavesItUnfocused()
    {
        search()->openSpotlightFromHeader();
        search()->dismissSpotlight();
        QTest::qWait(3 * SearchState::focusDelayMs);
        QVERIFY(!search()->spotlightFieldFocused());
        search()->openSpotlightFromHeader();
        QTRY_VERIFY(search()->spotlightFieldFocused());
    }

    // Closed while waiting, the overlay drops its query; opened again, it
    // searches what was folded meanwhile.
    void closedWhileFoldingThenOpenedAgain()
    {
        store()->setClients(clientsNamed(QStringLiteral("Paul"), QStringLiteral("Durand"), large));
        HeldPool pool;
        search()->openSpotlightFromHeader();
        search()->setSpotlightQuery(QStringLiteral("paul"));
        QVERIFY(search()->isSearchPending());
        search()->dismissSpotlight();
        QVERIFY(!search()->isSearchPending());
        pool.release();
        QTRY_VERIFY(!search()->isFolding());
        QVERIFY(!search()->showsResults());
        search()->openSpotlightFromHeader();
        QVERIFY(!search()->isFolding());
        search()->setSpotlightQuery(QStringLiteral("paul"));
        QVERIFY(!search()->isSearchPending());
        QCOMPARE(search()->rows()->hitCount(), large);
    }
};

QTEST_MAIN(TestSpotlightFold)
#include "tst_spotlight_fold.moc"
