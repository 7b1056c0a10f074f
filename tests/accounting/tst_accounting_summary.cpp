/*
 * Checks the yearly accounting figures on small data sets whose expected amounts can be worked out
 * from the rows that build them. Most tests start from the fixture's baseData(), add documents,
 * purchases or declarations, and ask AccountingSummary for one year at a time. Later tests cover
 * the cards and their custom texts, the tabs, the toggle on a store, and accountingLocalDay()
 * against localtime_r(). Years and days depend on the time zone of the process: initTestCase()
 * sets Paris, and the last test changes the zone and sets Paris again. A slot ending in _data
 * fills the table that the slot of the same name reads row by row.
 */
#include "accounting_fixture.h"

#include "accounting/accounting_summary.h"
#include "subscriptions/subscription_dates.h"
#include "store/app_data_store.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <ctime>

using namespace Fixture;

// The test table stores its cells by meta-type, so this lets a row carry a whole AccountingData.
Q_DECLARE_METATYPE(AccountingData)

namespace {

// The three amounts stay separate because the contributions figure has to add them up itself. Each
// declaration gets a fresh id, which the sorting test uses to tell them apart; the period index
// keeps its default until a test sets it.
URSSAFDeclaration declaration(qint64 year, double cotisation, double cfp, double vl, bool declared)
{
    URSSAFDeclaration d;
    d.id = QUuid::createUuid();
    d.year = year;
    d.cotisationAmount = cotisation;
    d.cfpAmount = cfp;
    d.versementLiberatoireAmount = vl;
    d.isDeclared = declared;
    return d;
}

} // namespace

// QtTest runs the private slots as tests, with initTestCase() ahead of the others, so the zone is
// set before any date is built.
class TestAccountingSummary : public QObject
{
    Q_OBJECT

private slots:
    // The fixture's at() builds local times, and several rows sit within an hour of New Year. In
    // another zone they could fall in the other year.
    void initTestCase() { LocalTime::useParis(); }

    // Collected revenue (ca) and paid-invoice revenue (caTotal) of 2024 and 2025.
    void revenue_data()
    {
        // Two figures for two years: the first pair follows the dates of the payments, the second
        // the dates of the paid invoices.
        QTest::addColumn<AccountingData>("data");
        QTest::addColumn<double>("ca2024");
        QTest::addColumn<double>("ca2025");
        QTest::addColumn<double>("caTotal2024");
        QTest::addColumn<double>("caTotal2025");

        {
            AccountingData d = baseData();
            CommercialDocumentItem december = invoice("F1", "paid", at(2024, 12, 20), 300);
            // The two figures part here: the 300 is collected in 2025, while the paid invoice
            // itself stays in 2024, so the row expects 0 and 300, then 300 and 0.
            december.encaissements = {payment("p", 300, at(2025, 1, 10))};
            d.lists.documents = {december};
            QTest::newRow("a January payment of a December invoice counts in January's year")
                << d << 0.0 << 300.0 << 300.0 << 0.0;
        }
        {
            AccountingData d = baseData();
            CommercialDocumentItem doc = invoice("F1", "sent", at(2024, 11, 1), 500);
            // The document's own collection date must not gather the payments: 100 stays in 2024
            // and 150 in 2025. The unpaid 250 counts nowhere, and an invoice that is only sent
            // adds nothing to the paid-invoice figures.
            doc.encaissementDate = at(2025, 3, 1);
            doc.encaissements = {payment("a", 100, at(2024, 12, 15)), payment("b", 150, at(2025, 2, 1))};
            d.lists.documents = {doc};
            QTest::newRow("each payment in the year of its date") << d << 100.0 << 150.0 << 0.0 << 0.0;
        }
        {
            AccountingData d = baseData();
            // Status is recognised by its title, so this one differs from the paid status by a
            // single letter. F2 and its 70 must be missing from both figures.
            d.lists.invoiceStatuses.append(status("paid-e", QStringLiteral("Payée")));
            CommercialDocumentItem paid = invoice("F1", "paid", at(2025, 2, 1), 100);
            CommercialDocumentItem payee = invoice("F2", "paid-e", at(2025, 2, 1), 70);
            // An invoice without a status still brings its payment of 20 to the collected revenue,
            // giving 100 + 20, but its 50 stays out of the paid-invoice revenue.
            CommercialDocumentItem noStatus = invoice("F3", nullptr, at(2025, 2, 1), 50);
            noStatus.encaissements = {payment("n", 20, at(2025, 2, 2))};
            // The large amount makes a quote counted by mistake obvious in either figure.
            CommercialDocumentItem quote = invoice("D1", "q-paid", at(2025, 2, 1), 999);
            quote.kind = CommercialDocumentKind::quote;
            d.lists.documents = {paid, payee, noStatus, quote};
            QTest::newRow("Payé counts as paid, Payée does not; quotes never")
                << d << 0.0 << 100.0 + 20.0 << 0.0 << 100.0;
        }
        {
            AccountingData d = baseData();
            // 100 less a discount of 20 and a deposit of 90 leaves -10. It counts as 0 in both
            // figures instead of lowering the year's total.
            CommercialDocumentItem doc = invoice("F1", "paid", at(2025, 2, 1), 100);
            doc.lines.append(otherLine(CommercialDocumentLineKind::discount, 20, QStringLiteral("Remise")));
            doc.lines.append(otherLine(CommercialDocumentLineKind::deposit, 90, QStringLiteral("Acompte")));
            d.lists.documents = {doc};
            QTest::newRow("a negative net amount counts 0") << d << 0.0 << 0.0 << 0.0 << 0.0;
        }
        {
            AccountingData d = baseData();
            ProjectItem cancelled;
            cancelled.id = id("cancelled");
            cancelled.isCancelled = true;
            d.lists.projects = {cancelled};
            CommercialDocumentItem doc = invoice("F1", "sent", at(2025, 2, 1), 100);
            doc.linkedProjectIDs = {id("cancelled")};
            // Of the three payments, the refunded 40 and the plain 25 count although the linked
            // project is cancelled; the 5 is left out by its id. With the 60 of F2 this makes 125
            // collected.
            Encaissement refunded = payment("r", 40, at(2025, 2, 3));
            refunded.isRefunded = true;
            doc.encaissements = {refunded, payment("x", 25, at(2025, 2, 4)), payment("y", 5, at(2025, 2, 5))};
            CommercialDocumentItem paidCancelled = invoice("F2", "paid", at(2025, 2, 1), 60);
            paidCancelled.linkedProjectIDs = {id("cancelled")};
            CommercialDocumentItem excluded = invoice("F3", "paid", at(2025, 2, 1), 1000);
            d.lists.documents = {doc, paidCancelled, excluded};
            // Exclusion works at two levels, one payment or a whole document, and touches the
            // collected revenue alone. F3 is excluded there, yet its 1000 remains in the
            // paid-invoice revenue: 60 + 1000.
            d.preferences.recipeBookExcludedEncaissementIDs = {id("y")};
            d.preferences.recipeBookExcludedIDs = {id("F3")};
            QTest::newRow("refunds and cancelled activities count; exclusions do not")
                << d << 0.0 << 40.0 + 25.0 + 60.0 << 0.0 << 60.0 + 1000.0;
        }
    }

    // Both years are asked from the same data, so an amount put in the wrong year shows up as
    // missing in one and extra in the other.
    void revenue()
    {
        QFETCH(AccountingData, data);
        QFETCH(double, ca2024);
        QFETCH(double, ca2025);
        QFETCH(double, caTotal2024);
        QFETCH(double, caTotal2025);
        QCOMPARE(AccountingSummary::summaryCollectedRevenue(data, 2024), ca2024);
        QCOMPARE(AccountingSummary::summaryCollectedRevenue(data, 2025), ca2025);
        QCOMPARE(AccountingSummary::summaryPaidInvoicesRevenue(data, 2024), caTotal2024);
        QCOMPARE(AccountingSummary::summaryPaidInvoicesRevenue(data, 2025), caTotal2025);
    }

    void expensesAndContributions()
    {
        AccountingData d = baseData();
        AccountingPurchaseItem a;
        a.priceTTC = 30;
        // By its UTC day this purchase would move to 2024 and change both yearly totals checked
        // below.
        a.purchaseDate = at(2025, 1, 1, 0, 30); // 31 December 2024 in UTC
        AccountingPurchaseItem b;
        b.priceTTC = 12.5;
        b.purchaseDate = at(2024, 12, 31, 23);
        d.accountingPurchases = {a, b};
        RecurringPurchase s;
        s.id = QUuid::createUuid();
        s.amount = 9.99;
        // Debited on the 5th, the subscription has reached 5 January, 5 February and 5 March by 20
        // March: three payments of 9.99.
        s.startDate = at(2025, 1, 5, 9);
        s.debitDay = 5;
        d.recurringPurchases = {s};
        d.urssafDeclarations = {declaration(2025, 100, 2, 10, true), declaration(2025, 50, 1, 0, false),
                                declaration(2024, 7, 0, 0, true)};
        const QDateTime now = at(2025, 3, 20);
        const SummaryFigures f = AccountingSummary::figures(d, 2025, now);
        // The one-off purchase of 30 and the three debits make 59.97; the 12.5 of 31 December
        // belongs to 2024.
        QCOMPARE(f.purchases, 30 + (9.99 + 9.99 + 9.99));
        QCOMPARE(AccountingSummary::figures(d, 2024, now).purchases, 12.5);
        // A payment later in the year adds nothing until it is reached.
        QCOMPARE(AccountingSummary::figures(d, 2025, at(2025, 3, 4)).purchases, 30 + 9.99 + 9.99);
        // (100 + 2 + 10) + (50 + 1 + 0) = 163: the declaration not yet marked as declared counts
        // like the other one.
        QCOMPARE(f.cotis, 163.0);
        QCOMPARE(AccountingSummary::summaryContributions(d, 2024), 7.0);
    }

    // Each year's figure, made from that year's payments only, is the one the
    // whole walk gives.
    void aYearsPurchasesMatchTheWholeWalk()
    {
        // No one-off purchase is added, so the figures compared here come from the subscriptions
        // alone.
        AccountingData d;
        d.recurringPurchases = variedSubscriptions();
        const QDateTime later = at(2026, 6, 15, 12);
        // The reference: all entries generated in one go up to the chosen moment, from which
        // summaryExpenses() then picks a year. figures() has to reach the same sum without being
        // given this list.
        const QList<AccountingPurchaseItem> whole = SubscriptionDates::generatedEntries(d.recurringPurchases, later);
        // The range ends with 2027, which starts after the chosen moment, so a year not yet
        // reached is compared too.
        for (int year = 2018; year <= 2027; ++year)
            QCOMPARE(AccountingSummary::figures(d, year, later).purchases,
                     AccountingSummary::summaryExpenses(d, year, whole));
        // Without this check the comparison would also pass if both sides gave 0 for each year.
        QVERIFY(AccountingSummary::figures(d, 2024, later).purchases > 0);
    }

    void bestClient()
    {
        AccountingData d = baseData();
        d.lists.clients = {business("a", QStringLiteral("Boulangerie Lefèvre")), person("b", "Chloé", "Moreau")};
        // Paid in two parts across the year end: 200 in 2024 and 300 in 2025. It tests both which
        // year the invoice is settled in and how much of it that year receives.
        CommercialDocumentItem one = invoice("F1", "paid", at(2024, 12, 1), 500);
        one.clientID = id("a");
        one.encaissements = {payment("p1", 200, at(2024, 12, 20)), payment("p2", 300, at(2025, 1, 5))};
        CommercialDocumentItem two = invoice("F2", "paid", at(2025, 2, 1), 250);
        two.clientID = id("b");
        // With no payment recorded, the collection date places the invoice in 2025 and its whole
        // 250 counts.
        two.encaissementDate = at(2025, 2, 3);
        CommercialDocumentItem three = invoice("F3", "paid", at(2025, 3, 1), 999);
        three.clientID = id("b"); // no payment, no collection date: skipped
        CommercialDocumentItem open = invoice("F4", "sent", at(2025, 3, 1), 999);
        open.clientID = id("a");
        open.encaissements = {payment("p4", 999, at(2025, 3, 2))};
        d.lists.documents = {one, two, three, open};
        d.preferences.recipeBookExcludedEncaissementIDs = {id("p2")}; // exclusions do not lower it

        // Client a has 300 in 2025 against 250 for client b. If the exclusion of p2 were applied
        // here, b would win.
        std::optional<BestClient> best = AccountingSummary::summaryBestClient(d, 2025);
        QVERIFY(best);
        QCOMPARE(best->client.id, id("a"));
        QCOMPARE(best->amount, 300.0); // the 2025 payment only, the open invoice not
        QVERIFY(!AccountingSummary::summaryBestClient(d, 2024)); // settled at its latest payment, in 2025

        // Ties keep the client met first.
        d.lists.documents[1].lines = {service(300)};
        // The second invoice is now worth 300 as well, so both clients are level. Client a comes
        // first among both the clients and the documents.
        best = AccountingSummary::summaryBestClient(d, 2025);
        QCOMPARE(best->client.id, id("a"));
        // A deleted client yields none.
        d.lists.clients.removeFirst();
        // Client b also has 300 in 2025, but the answer is empty rather than the runner-up.
        QVERIFY(!AccountingSummary::summaryBestClient(d, 2025));
        QVERIFY(!AccountingSummary::summaryBestClient(d, 2030));
    }

    void cardsFollowTheFigures()
    {
        SummaryFigures f;
        f.ca = 1000;
        // Only 0.004 away from the collected revenue, so the two count as equal: the "caTotal"
        // card is left out, and so is "net", which is built on it.
        f.caTotal = 1000.004;
        f.purchases = 300;
        f.cotis = 1200;
        URSSAFSettings settings;
        // A hidden card stays in the list returned by cards(); shownCards() and hiddenCards() do
        // the splitting. That is why "cotis" is still among the keys, giving 3 shown and 1 hidden.
        settings.summaryShowCotisations = false;
        QList<SummaryCard> cards = AccountingSummary::cards(f, settings);
        QStringList keys;
        for (const SummaryCard &card : cards)
            keys << card.key;
        QCOMPARE(keys, (QStringList{"ca", "purchases", "cotis", "netEncaisse"}));
        // 1000 collected less 1200 of contributions is -200, and a negative result is red.
        QCOMPARE(cards.at(3).color, QStringLiteral("red"));
        QCOMPARE(cards.at(3).subtitle, QStringLiteral("CA brut encaissé \u2212 Cotisations"));
        QCOMPARE(AccountingSummary::hiddenCards(cards).size(), 1);
        QCOMPARE(AccountingSummary::shownCards(cards).size(), 3);
        // The purchases come off as well: 1000 - 1200 - 300.
        QCOMPARE(f.netEncaisseAfterExpenses(), -500.0);

        // With a real gap between the two revenues, both optional cards appear, each at its fixed
        // place in the order.
        f.caTotal = 2500;
        cards = AccountingSummary::cards(f, settings);
        keys.clear();
        for (const SummaryCard &card : cards)
            keys << card.key;
        QCOMPARE(keys, (QStringList{"ca", "caTotal", "purchases", "cotis", "netEncaisse", "net"}));
        // 2500 - 1200: this card starts from the paid-invoice revenue and does not subtract the
        // 300 of purchases.
        QCOMPARE(cards.last().value, 1300.0);
        QCOMPARE(cards.last().color, QStringLiteral("teal"));
    }

    void customisation()
    {
        URSSAFSettings s;
        const SummaryCard ca{"ca", "CA brut encaissé", "Livre de recettes", 0, "", "blue", true};
        // Custom texts share one map, under the card's key plus a suffix, here "ca_label" and
        // "ca_desc". The text is compared with the base title passed in, so that only a real
        // change is kept. Spaces and tabs around a title are not shown.
        AccountingSummary::storeSummaryCardText(s, QStringLiteral(" \tMon CA\t "), AccountingSummary::baseTitle(s, ca),
                                                "ca", "_label");
        QCOMPARE(AccountingSummary::displayedTitle(s, ca), QStringLiteral("Mon CA"));
        // Line breaks survive in a description, even the one at the end.
        AccountingSummary::storeSummaryCardText(s, QStringLiteral("Mon\nCA\n"), "x", "ca", "_desc");
        QCOMPARE(AccountingSummary::displayedDescription(s, ca), QStringLiteral("Mon\nCA\n"));
        // The built-in title typed back, or blanks, remove the entry.
        AccountingSummary::storeSummaryCardText(s, QStringLiteral("CA brut encaissé"),
                                                AccountingSummary::baseTitle(s, ca), "ca", "_label");
        QVERIFY(!s.summaryCardCustomTitles.contains("ca_label"));
        AccountingSummary::storeSummaryCardText(s, QStringLiteral("   "), "y", "ca", "_desc");
        QVERIFY(!s.summaryCardCustomTitles.contains("ca_desc"));
        // A bare entry of an older file is the base title.
        s.summaryCardCustomTitles.insert("ca", "Chiffre");
        // The best client has a label of its own, read from the bare key by bestClientLabel().
        s.summaryCardCustomTitles.insert("bestClient", "Top client");
        QCOMPARE(AccountingSummary::displayedTitle(s, ca), QStringLiteral("Chiffre"));
        // The base title is now "Chiffre", taken from the bare entry, so typing that back counts
        // as no change and leaves no "ca_label".
        AccountingSummary::storeSummaryCardText(s, "Chiffre", AccountingSummary::baseTitle(s, ca), "ca", "_label");
        QVERIFY(!s.summaryCardCustomTitles.contains("ca_label"));
        QCOMPARE(AccountingSummary::bestClientLabel(s), QStringLiteral("Top client"));

        // The result tells whether the key is known, not whether the card is now visible: both
        // calls return true while switching their card off.
        QVERIFY(AccountingSummary::toggleSummaryCard(s, "bestClient"));
        QVERIFY(AccountingSummary::toggleSummaryCard(s, "net"));
        QVERIFY(!AccountingSummary::toggleSummaryCard(s, "inconnu"));
        s.summaryShowCARecipes = false;
        QVERIFY(!s.summaryShowBestClient && !s.summaryShowNet);
        // Three flags are off and two bare entries remain in the map at this point. The reset must
        // turn the flags on and empty the map, which also brings back the built-in label of the
        // best client.
        AccountingSummary::resetSummaryCards(s);
        QVERIFY(s.summaryShowBestClient && s.summaryShowNet && s.summaryShowCARecipes);
        QVERIFY(s.summaryCardCustomTitles.isEmpty());
        QCOMPARE(AccountingSummary::bestClientLabel(s), QStringLiteral("Meilleur client"));
    }

    void subscriptionCosts()
    {
        // No dates are set, since the cost rests on frequency, amount and the active flag.
        auto sub = [](RecurringFrequency f, double amount, bool active) {
            RecurringPurchase s;
            s.frequency = f;
            s.amount = amount;
            s.isActive = active;
            return s;
        };
        const QList<RecurringPurchase> list{sub(RecurringFrequency::monthly, 30, true),
                                            sub(RecurringFrequency::yearly, 120, true),
                                            sub(RecurringFrequency::quarterly, 30, true),
                                            sub(RecurringFrequency::monthly, 500, false)};
        // 30 + 10 + 10 = 50 a month: a yearly amount is spread over 12 months and a quarterly one
        // over 3. The inactive 500 is ignored.
        QCOMPARE(AccountingSummary::activeSubscriptionsMonthlyCost(list), 30 + 120.0 / 12 + 30.0 / 3);
        // The same subscriptions over a year: 12 x 30, 1 x 120 and 4 x 30, which makes 600.
        QCOMPARE(AccountingSummary::activeSubscriptionsYearlyCost(list), 360 + 120 + 120.0);
    }

    void tabsAndDeclarations()
    {
        QStringList labels;
        for (const AccountingTabButton &b : AccountingTabs::buttons())
            labels << b.label;
        QCOMPARE(labels, (QStringList{"Résumé", "Recettes", "Dépenses", "Abonnements", "Cotisations"}));
        // Ties a label to its tab: the second button, "Recettes", opens the recipe book.
        QCOMPARE(AccountingTabs::buttons().at(1).tab, AccountingTab::recipeBook);

        URSSAFDeclaration a = declaration(2024, 1, 0, 0, true);
        a.periodIndex = 1;
        URSSAFDeclaration b = declaration(2024, 2, 0, 0, true);
        b.periodIndex = 3;
        URSSAFDeclaration c = declaration(2025, 3, 0, 0, true);
        c.periodIndex = 1;
        // Year decides first, then the period, both descending. By period alone b, with period 3,
        // would come before c, which has period 1 of a later year.
        const QList<URSSAFDeclaration> sorted = AccountingTabs::declarationsNewestFirst({a, b, c});
        QCOMPARE(sorted.at(0).id, c.id);
        QCOMPARE(sorted.at(1).id, b.id);
        QCOMPARE(sorted.at(2).id, a.id);
        // 2024 appears twice in the input and once in the result, newest year first.
        QCOMPARE(AccountingTabs::declarationYears({a, b, c}), (QList<int>{2025, 2024}));
    }

    void storeToggleChangesKnownCardsOnly()
    {
        // Declared before the store, so the folder is removed after the store is destroyed. The
        // variable has to be set before the store is constructed for it to take effect there.
        const QTemporaryDir home;
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        AppDataStore store;
        QVERIFY(AccountingSummaryStore::toggleSummaryCard(store, "cotis"));
        QVERIFY(!store.urssafSettings().summaryShowCotisations);
        // Taken after the successful toggle, so an unknown key must leave even that change as it
        // is.
        const URSSAFSettings before = store.urssafSettings();
        QVERIFY(!AccountingSummaryStore::toggleSummaryCard(store, "inconnu"));
        QCOMPARE(store.urssafSettings(), before);
    }

    // The local day of an instant, learnt per day of the zone, is the one
    // the C library gives each instant: around clock changes (at night, at
    // midnight, a day skipped, half an hour), before 1970 and in the year 1,
    // and after TZ changes.
    void theLocalDayIsTheCLibrarys_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("Paris") << QByteArray("Europe/Paris");
        QTest::newRow("New York") << QByteArray("America/New_York");
        QTest::newRow("Santiago (changes at midnight)") << QByteArray("America/Santiago");
        QTest::newRow("Apia (a day skipped)") << QByteArray("Pacific/Apia");
        QTest::newRow("Lord Howe (half-hour change)") << QByteArray("Australia/Lord_Howe");
        QTest::newRow("Kiritimati (fourteen hours ahead)") << QByteArray("Pacific/Kiritimati");
        QTest::newRow("UTC") << QByteArray("UTC");
        // A POSIX rule instead of a zone name: one hour ahead of UTC, with summer time from the
        // last Sunday of March to the last Sunday of October.
        QTest::newRow("a rule without a file") << QByteArray("CET-1CEST,M3.5.0,M10.5.0/3");
    }

    void theLocalDayIsTheCLibrarys()
    {
        QFETCH(QByteArray, zone);
        // The reference answer. localtime_r() counts years from 1900 and months from 0, hence the
        // two corrections; when it returns null, Qt's own conversion stands in.
        const auto expected = [](qint64 seconds) {
            const time_t t = time_t(seconds);
            struct tm local;
            if (!localtime_r(&t, &local))
                return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toLocalTime().date();
            return QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        };
        // A day of the first zone is learnt before the switch.
        const QDateTime probe(QDate(2025, 3, 30), QTime(0, 30), Qt::UTC);
        // 00:30 UTC is 01:30 in Paris, half an hour before the clocks go forward that day.
        QCOMPARE(accountingLocalDay(probe), expected(probe.toSecsSinceEpoch()));
        qputenv("TZ", zone);
        // localtime_r() need not look at TZ again by itself, so the C library is told to reread
        // it.
        tzset();
        // The fixed seed gives the same random instants on each run, so a failure among them can
        // be repeated.
        QRandomGenerator random(20261221);
        QList<qint64> instants;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Every quarter of an hour around each change of the zone in a few years.
        const QTimeZone system = QTimeZone::systemTimeZone();
        for (const QTimeZone::OffsetData &change :
             system.transitions(QDateTime(QDate(1995, 1, 1), QTime(0, 0), Qt::UTC), now.addYears(3))) {
            // Inside this loop the name hides the fixture's at(). Two days on each side in steps
            // of 900 seconds give 385 instants per change.
            const qint64 at = change.atUtc.toSecsSinceEpoch();
            for (qint64 s = at - 2 * 86400; s <= at + 2 * 86400; s += 900)
                instants.append(s);
            // The second before, of and after the change, where an error of one second would show.
            instants << at - 1 << at << at + 1;
        }
        // Any second from the year 1 to 2200, and around 1970.
        for (int i = 0; i < 20000; ++i)
            instants.append(qint64(random.generate64() % quint64(69'500'000'000LL)) - 62'135'596'800LL);
        // From two days before 1970 to two days after. Seconds are negative before 1970, and a
        // division that rounds toward zero would put -1 in the wrong day.
        for (int i = 0; i < 2000; ++i)
            instants.append(qint64(random.bounded(4 * 86400)) - 2 * 86400);
        for (const qint64 s : std::as_const(instants)) {
            const QDateTime instant = QDateTime::fromSecsSinceEpoch(s, Qt::UTC);
            if (accountingLocalDay(instant) != expected(s))
                QFAIL(qPrintable(QStringLiteral("%1: %2, the C library %3")
                                     .arg(instant.toString(Qt::ISODate), accountingLocalDay(instant).toString(Qt::ISODate),
                                          expected(s).toString(Qt::ISODate))));
            // Held in another form, with milliseconds.
            const QDateTime held = instant.addMSecs(999).toOffsetFromUtc(3600);
            // Neither the offset of one hour carried by the value nor its extra 999 ms may decide
            // the day; the zone of the process does.
            QCOMPARE(accountingLocalDay(held), expected(held.toSecsSinceEpoch()));
        }
        // A null date-time gives an invalid day instead of some default date.
        QVERIFY(!accountingLocalDay(QDateTime()).isValid());
        // Back to Paris for the next row, which asks for its probe before switching. The same
        // probe now checks that nothing learnt in the row's zone is still used.
        LocalTime::useParis();
        QCOMPARE(accountingLocalDay(probe), expected(probe.toSecsSinceEpoch()));
    }
};

// Runs without a graphical application, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestAccountingSummary)
#include "tst_accounting_summary.moc"
