// Times the filter, search and order of each list over the large session, for
// the queries a user types. The goal: under 2 ms for the 5,000 documents, so
// that typing in the search field never lags.
//
//   ./build/bench/lists/lists [repetitions] [part of a case name]

#include "../common/bench_setup.h"
#include "../common/large_session.h"

#include "accounting/purchase_history.h"
#include "subscriptions/subscription_dates.h"

#include "lists/client_service_lists.h"
#include "lists/document_list.h"
#include "lists/list_cache.h"
#include "lists/list_data.h"
#include "lists/list_search.h"
#include "lists/project_list.h"
#include "lists/stock_list.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

using LargeSession::numberedId;

// The id of each tag is numberedId(kind, position), so records and filters elsewhere name a tag by
// its two numbers without a look-up: tags(8, …) makes numberedId(8, 1) the id of "Bois". Each list
// here needs a kind of its own, and reordering the names changes what the records point at.
QList<TagItem> tags(int kind, const QStringList &names)
{
    QList<TagItem> list;
    for (int i = 0; i < names.size(); ++i)
        list.append(TagItem{numberedId(kind, i), names.at(i), TagColorOption(i % 10)});
    return list;
}

// The generated session names statuses and tags that no list holds: give the
// records real ones, and add a catalogue and a stock, so that every look-up
// of the lists finds what a real session holds.
ListData listData()
{
    // The database serves only to fill the ListData. What follows works on that copy, and the tag
    // lists come before the record loops because the activities read projectStatuses.
    const AppDatabase db = LargeSession::generate();
    ListData data = ListData::fromDatabase(db);
    data.quoteStatuses = tags(1, {"Brouillon", "Envoyé", "Accepté", "Refusé"});
    data.invoiceStatuses = tags(2, {"Brouillon", "Envoyée", "Payé", "En retard"});
    data.clientTags = tags(3, {"VIP", "Artisan", "Association", "Mairie", "Particulier fidèle"});
    data.clientProjectTags = tags(4, {"Web", "Print", "Photo", "Vidéo"});
    data.personalProjectTags = tags(5, {"Famille", "Formation"});
    data.projectStatuses = tags(6, {"En cours", "En attente", "Terminé"});
    data.serviceTags = tags(7, {"Conseil", "Création", "Maintenance"});
    data.stockTags = tags(8, {"Acier", "Bois", "Papier", "Encre"});
    // The categories refer to the stock tags by id, two each: "Fournitures" holds positions 0 and
    // 1 of kind 8, "Impression" positions 2 and 3. Changing the stock tags above means changing
    // these pairs too.
    data.stockCategories = {StockCategoryItem{numberedId(9, 0), "Fournitures", {numberedId(8, 0), numberedId(8, 1)}},
                            StockCategoryItem{numberedId(9, 1), "Impression", {numberedId(8, 2), numberedId(8, 3)}}};
    for (int i = 0; i < data.documents.size(); ++i) {
        CommercialDocumentItem &d = data.documents[i];
        // Kinds 1 and 2 are those given to the quote and invoice statuses above, and both lists
        // have four entries, which the remainder has to match. Document 6, if a quote, gets
        // numberedId(1, 2), "Accepté"; if not, numberedId(2, 2), "Payé".
        d.statusID = numberedId(d.kind == CommercialDocumentKind::quote ? 1 : 2, i % 4);
    }
    for (int i = 0; i < data.clients.size(); ++i)
        data.clients[i].tagIDs = {numberedId(3, i % 5)};
    for (int i = 0; i < data.projects.size(); ++i) {
        // One tag from each of the two activity lists, whatever the activity, so that both lists
        // are referred to.
        data.projects[i].tagIDs = {numberedId(4, i % 4), numberedId(5, i % 2)};
        // An activity holds its status by name, where a document holds an id: the text has to be
        // taken from the list itself.
        data.projects[i].status = data.projectStatuses.at(i % 3).name;
    }
    for (int i = 0; i < 300; ++i) {
        ServiceItem s;
        s.id = numberedId(10, i);
        s.title = QStringLiteral("Prestation %1").arg(i);
        // The word "conseil", which the catalogue case searches, stands in every description,
        // while the tag "Conseil" goes to one service in three.
        s.description = QStringLiteral("Création et conseil, séance de %1 heures").arg(1 + i % 8);
        s.tagIDs = {numberedId(7, i % 3)};
        data.services.append(s);
    }
    for (int i = 0; i < 1000; ++i) {
        StockItem s;
        s.id = numberedId(11, i);
        s.title = QStringLiteral("Article %1").arg(i);
        // Quantities run from 0 to 11, so the level counts meet articles that have run out as well
        // as stocked ones.
        s.quantity = i % 12;
        s.categoryIDs = {numberedId(9, i % 2)};
        s.tagIDs = {numberedId(8, i % 4)};
        s.notes = QStringLiteral("Réassort chez le fournisseur %1").arg(i % 40);
        s.orderURL = QStringLiteral("https://fournisseur.example/article/%1").arg(i);
        // The odd articles get "Bleu" and the even ones "Rouge": the stock search for "bleu" has a
        // characteristic to find on half of the 1,000 articles.
        s.characteristics = {StockCharacteristic{numberedId(12, i), "Couleur", i % 2 ? "Bleu" : "Rouge"}};
        data.stockItems.append(s);
    }
    return data;
}

// The same records without what earlier evaluations kept: the first
// evaluation after the store changed.
ListData uncached(const ListData &data)
{
    // The parameter is const and shared by the other cases, so the cache is cleared on a copy. The
    // cases call this inside their timed run: the copy is part of their figure.
    ListData fresh = data;
    fresh.clearCache();
    return fresh;
}

// The accounting data of the large session: its 3,000 purchases classified
// with the stock's categories and tags, and subscriptions of each frequency
// paying since 2023 (their payments join the history).
AccountingData purchaseData(const ListData &lists)
{
    // Only the purchases are taken from this generation. The lists come from the argument, with
    // the tags and categories listData() gave them, whose ids the purchases use below.
    const AppDatabase db = LargeSession::generate();
    AccountingData data;
    data.lists = lists;
    data.accountingPurchases = db.accountingPurchases;
    for (int i = 0; i < data.accountingPurchases.size(); ++i) {
        AccountingPurchaseItem &p = data.accountingPurchases[i];
        p.tagIDs = {numberedId(8, i % 4)};
        // One purchase in five (0, 5, 10…) has no category, so the history also handles
        // unclassified purchases. The others alternate between the two stock categories by parity.
        p.categoryIDs = i % 5 ? QList<QUuid>{numberedId(9, i % 2)} : QList<QUuid>{};
    }
    data.recurringPurchaseTags = tags(13, {"Logiciels", "Hébergement", "Banque"});
    // 300 subscriptions running for ten years: two monthly for one quarterly
    // and one yearly, on various debit days, some paused or moved.
    for (int i = 0; i < 300; ++i) {
        RecurringPurchase r;
        r.id = numberedId(14, i);
        r.name = QStringLiteral("Abonnement %1").arg(i);
        r.amount = 5 + i % 40;
        // Out of four consecutive subscriptions, 0 and 1 are monthly, 2 is quarterly and 3 yearly:
        // 150, 75 and 75 over the 300.
        r.frequency = i % 4 == 2 ? RecurringFrequency::quarterly
            : i % 4 == 3         ? RecurringFrequency::yearly
                                 : RecurringFrequency::monthly;
        // Each subscription starts a day after the one before, from 1 June 2015 to 26 March 2016
        // for the last, so their payments don't all fall on the same dates.
        r.startDate = QDateTime(QDate(2015, 6, 1).addDays(i), QTime(9, 0), Qt::UTC);
        // One in five has no debit day; the others take 1 to 31, including days that some months
        // lack: subscription 61 is monthly and debited on the 31st.
        r.debitDay = i % 5 ? std::optional<qint64>(1 + i % 31) : std::nullopt;
        // The history opens with the current debit day from the start date, so the two agree. The
        // test is needed because reading an empty optional is undefined.
        if (r.debitDay)
            r.debitDayHistory = {DebitDayEntry{r.startDate, *r.debitDay}};
        // A pause from March to September 2019 lies within every subscription's life, as the last
        // one starts in 2016.
        if (i % 7 == 0)
            r.pausePeriods = {RecurringPausePeriod{numberedId(15, i), QDateTime(QDate(2019, 3, 1), QTime(12, 0), Qt::UTC),
                                                   QDateTime(QDate(2019, 9, 1), QTime(12, 0), Qt::UTC)}};
        // The multiples of 11 carry one payment moved within May 2022. Multiples of 77 (0, 77,
        // 154, 231) have both a pause and a moved payment.
        if (i % 11 == 0)
            r.exceptionalDates = {ExceptionalPaymentDate{numberedId(16, i), QDateTime(QDate(2022, 5, 1), QTime(0, 0), Qt::UTC),
                                                         QDateTime(QDate(2022, 5, 20), QTime(10, 0), Qt::UTC)}};
        r.isActive = true;
        r.tagIDs = {numberedId(13, i % 3)};
        data.recurringPurchases.append(r);
    }
    return data;
}

// Times are in milliseconds; rows is what the last run returned.
struct Timing
{
    double best = 0;
    double median = 0;
    qsizetype rows = 0;
};

// Runs the case repeatedly and sorts the times. At least one repetition is required, since front()
// and at() read the vector. The median is the element at size / 2: for 50 runs, index 25, the
// upper of the two middle ones. A first run that fills a cache weighs on neither best nor median
// when enough runs follow; with a single repetition it is the whole figure.
Timing measure(int repetitions, const std::function<qsizetype()> &run)
{
    std::vector<double> times;
    qsizetype rows = 0;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        rows = run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times.front(), times.at(times.size() / 2), rows};
}

} // namespace

// Builds every case first, then times them in one loop, in the order they were pushed. The cases
// hold references to the locals of this function, so those must stay alive and in place until the
// loop ends.
int main(int argc, char **argv)
{
    // The dates of the subscriptions are computed in a zone with summer time,
    // as the users' are.
    qputenv("TZ", "Europe/Paris");
    // The C library takes up TZ when tzset() runs, so this follows the assignment and comes before
    // any conversion to local time.
    tzset();
    QCoreApplication app(argc, argv);
    const int repetitions = BenchSetup::numberArgument(argc, argv, 1, 50, 1, "un nombre de répétitions");
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    std::printf("Génération de la session…\n");
    const ListData data = listData();
    // A fixed day instead of the clock's: filters that depend on it, such as late invoices, get
    // the same day whenever the bench runs.
    const QDate today(2025, 6, 1);
    std::printf("%lld documents, %lld clients, %lld activités, %lld prestations, %lld articles\n\n",
                qint64(data.documents.size()), qint64(data.clients.size()), qint64(data.projects.size()),
                qint64(data.services.size()), qint64(data.stockItems.size()));

    // One line of the table. Only cases whose documents flag is set count towards the document
    // goal; the flag is false unless given, so a new document case has to ask for it.
    struct Case
    {
        const char *name;
        std::function<qsizetype()> run;
        bool documents = false;
    };
    // Turns a function that sets filters into a timed run. The filters are built anew at each run,
    // so setting them is part of the time. The setup is captured by value because the parameter is
    // gone once this returns; the data and the day are captured by reference.
    auto documents = [&](auto setup) {
        return [&, setup] {
            DocumentFilters f;
            setup(f);
            return filteredDocumentIndices(data, f, today).size();
        };
    };
    std::vector<Case> cases;
    // These must be the first cases pushed, and the same texts in the same order as the queries
    // array further down: their names are left empty here and composed there from the index.
    for (const char *query : {"", "d", "du", "dupont", "f-2024-03", "facture", "logo", "zzz"}) {
        // Converted once, outside the timed run, and then captured by value, since this variable
        // ends with the loop's turn.
        const QString text = QString::fromUtf8(query);
        cases.push_back({"", documents([text](DocumentFilters &f) { f.searchText = text; }), true});
    }
    cases.push_back({"Documents : factures, « martin »", documents([](DocumentFilters &f) {
                         f.selectedDocumentKindFilter = CommercialDocumentKind::invoice;
                         f.searchText = QStringLiteral("martin");
                     }), true});
    cases.push_back({"Documents : factures en retard", documents([](DocumentFilters &f) {
                         f.selectedDocumentKindFilter = CommercialDocumentKind::invoice;
                         f.documentAlertFilter = DocumentAlert::late;
                     }), true});
    cases.push_back({"Documents : 2024, mars, ordre croissant", documents([](DocumentFilters &f) {
                         f.selectedDocumentYearFilter = 2024;
                         f.selectedDocumentMonthFilter = 3;
                         f.documentSortAscending = true;
                     }), true});
    cases.push_back({"Documents : devis « vitrine »", documents([](DocumentFilters &f) {
                         f.selectedDocumentKindFilter = CommercialDocumentKind::quote;
                         f.searchText = QStringLiteral("vitrine");
                     }), true});
    // Each run starts from a cleared cache, so this shows the cost of the first search after a
    // change. The flag is left out: the case is timed without being held to the 2 ms goal.
    cases.push_back({"Documents : « dupont », après un changement", [&] {
                         DocumentFilters f;
                         f.searchText = QStringLiteral("dupont");
                         return filteredDocumentIndices(uncached(data), f, today).size();
                     }});
    // The uncached copy is a temporary that lives until the end of the return expression, so the
    // size is read while its cache still exists.
    cases.push_back({"Cache : noms des clients", [&] { return uncached(data).cache().clientNames(data.clients).displayNames.size(); }});
    cases.push_back({"Cache : liste des clients", [&] { return uncached(data).cache().clientList(data.clients).notes.size(); }});
    // Same filters as the next case, but with the cache cleared at each run: the gap between the
    // two is what the kept data saves.
    cases.push_back({"Clients : tous, après un changement",
                     [&] { return filteredClientIndices(uncached(data), ClientFilters{}).size(); }});
    cases.push_back({"Clients : tous, par nom", [&] { return filteredClientIndices(data, ClientFilters{}).size(); }});
    cases.push_back({"Clients : « martin »", [&] {
                         ClientFilters f;
                         f.searchText = QStringLiteral("martin");
                         return filteredClientIndices(data, f).size();
                     }});
    cases.push_back({"Clients : « e »", [&] {
                         ClientFilters f;
                         f.searchText = QStringLiteral("e");
                         return filteredClientIndices(data, f).size();
                     }});
    cases.push_back({"Activités : toutes, A → Z", [&] {
                         ProjectFilters f;
                         f.projectSortOrderRaw = QStringLiteral("alphabetical");
                         return filteredProjectIndices(data, f).size();
                     }});
    cases.push_back({"Activités : « logo »", [&] {
                         ProjectFilters f;
                         f.searchText = QStringLiteral("logo");
                         return filteredProjectIndices(data, f).size();
                     }});
    cases.push_back({"Catalogue : « conseil », A → Z", [&] {
                         ServiceFilters f;
                         f.searchText = QStringLiteral("conseil");
                         f.serviceSortOrderRaw = QStringLiteral("alphabetical");
                         return filteredServiceIndices(data, f).size();
                     }});
    cases.push_back({"Stock : « bleu », A → Z", [&] {
                         StockFilters f;
                         f.searchText = QStringLiteral("bleu");
                         f.stockSortOrderRaw = QStringLiteral("alphabetical");
                         return displayedStockItemIndices(data, f).size();
                     }});
    cases.push_back({"Stock : puces de niveau", [&] {
                         return qsizetype(stockLevelCounts(data, filteredStockItemIndices(data, StockFilters{})).total);
                     }});
    cases.push_back({"Menus : années des documents", [&] { return documentYears(data).size(); }});
    cases.push_back({"Choix : clients des documents", [&] { return documentClientFilterChoices(data).size(); }});
    // What the main view computes again when one letter is typed: every list
    // and the stock chips.
    cases.push_back({"Toutes les listes : frappe « du »", [&] {
                         const QString text = QStringLiteral("du");
                         ProjectFilters projects;
                         projects.searchText = text;
                         DocumentFilters documents;
                         documents.searchText = text;
                         StockFilters stock;
                         stock.searchText = text;
                         // Adding the sizes makes one figure out of all the lists. The articles
                         // enter it twice, as displayed rows and as the total of the level counts.
                         return filteredProjectIndices(data, projects).size()
                                + filteredClientIndices(data, ClientFilters{{}, std::nullopt, text}).size()
                                + filteredServiceIndices(data, ServiceFilters{{}, QStringLiteral("recentFirst"), text}).size()
                                + filteredDocumentIndices(data, documents, today).size()
                                + displayedStockItemIndices(data, stock).size()
                                + stockLevelCounts(data, filteredStockItemIndices(data, stock)).total;
                     }});

    // The purchase history: what one change of a filter or of the search
    // computes again (the list, the four cards and the filter options).
    const AccountingData purchases = purchaseData(data);
    const QDateTime purchasesNow(QDate(2025, 6, 1), QTime(12, 0), Qt::UTC);
    // The payments change with the subscriptions and the day, not with the
    // filters: the screen generates them once (timed below on their own).
    const std::shared_ptr<const GeneratedPayments> payments =
        GeneratedPayments::generate(purchases.recurringPurchases, purchasesNow);
    const qsizetype paymentCount = payments->size();
    std::printf("%lld achats, %lld paiements d'abonnements\n", qint64(purchases.accountingPurchases.size()),
                qint64(paymentCount));
    // The screen keeps the expenses' search texts from one evaluation to the next.
    const auto searchCache = std::make_shared<PurchaseSearchCache>();
    // Like the documents helper, for the purchase history. A new PurchaseHistory is made at each
    // run, while the payments and the search cache are shared by all runs and cases: the first
    // search pays for the texts that later ones find ready.
    auto history = [&](auto setup) {
        return [&, setup] {
            PurchaseFilters f;
            setup(f);
            PurchaseHistory h(purchases, f, purchasesNow, payments);
            h.useSearchCache(searchCache);
            // Rows shown; the cards and the filter options are counted in the time.
            const qsizetype cards = h.purchaseStatistics().size();
            const qsizetype offered = h.filterOptions().offeredCategories.size();
            // Multiplying by 0 uses the two counts without adding them, so the figure printed
            // remains the number of rows.
            return h.purchaseHistoryRows().size() + (cards + offered) * 0;
        };
    };
    // Marks where the purchase cases begin. The goal is judged by position, so a case pushed
    // before or after one of the three markers changes whether it counts.
    const size_t firstPurchaseCase = cases.size();
    // The payments as the screen keeps them: made once for the subscriptions
    // and the instant, then read by every filter. A year chosen takes its
    // part of every year's payments: each time another year than the three
    // kept last, so that each run takes a part anew.
    GeneratedPaymentsCache keptPayments;
    // Fills the cache before any timing, so that the year case below measures taking a part and
    // not generating all the payments.
    keptPayments.payments(purchases.recurringPurchases, purchasesNow);
    int chosenYear = 0;
    cases.push_back({"Achats : paiements d'une année choisie", [&] {
                         PurchaseFilters f;
                         // Goes from 2019 to 2024 and round again, so a year comes back only after
                         // five others, by which time it is no longer among the three kept.
                         f.selectedAccountingYear = 2019 + chosenYear++ % 6;
                         return keptPayments
                             .payments(purchases.recurringPurchases, purchasesNow, GeneratedPayments::rangeStart(f),
                                       GeneratedPayments::rangeEnd(f))
                             ->size();
                     }});
    // Not filters: what a change of one subscription (its save) and a
    // payment falling due (or the first showing) cost the payments.
    const size_t firstOtherCase = cases.size();
    // A copy that differs from the original in the amount of one subscription only.
    QList<RecurringPurchase> edited = purchases.recurringPurchases;
    edited[150].amount += 1;
    int edits = 0;
    cases.push_back({"Achats : paiements, un abonnement modifié", [&] {
                         // The cache was last given the original list, so the first run passes the
                         // edited one and the runs then alternate: each call differs from the
                         // previous one by exactly one subscription.
                         return keptPayments
                             .payments(edits++ % 2 ? purchases.recurringPurchases : edited, purchasesNow)
                             ->size();
                     }});
    // Calls the generator directly, past the cache, so every subscription is computed again at
    // each run.
    cases.push_back({"Achats : paiements, tous refaits", [&] {
                         return GeneratedPayments::generate(purchases.recurringPurchases, purchasesNow)->size();
                     }});
    // One past the last payment case without a goal: the filter cases resume here.
    const size_t lastOtherCase = cases.size();
    cases.push_back({"Achats : toutes années", history([](PurchaseFilters &) {})});
    cases.push_back({"Achats : 2024", history([](PurchaseFilters &f) { f.selectedAccountingYear = 2024; })});
    cases.push_back({"Achats : 2024, mars", history([](PurchaseFilters &f) {
                         f.selectedAccountingYear = 2024;
                         f.selectedAccountingMonth = 3;
                     })});
    cases.push_back({"Achats : 2024, abonnements mensuels", history([](PurchaseFilters &f) {
                         f.selectedAccountingYear = 2024;
                         f.selectedAccountingTypeFilter = {PurchaseType::monthly};
                     })});
    cases.push_back({"Achats : 2024, catégorie et tag", history([](PurchaseFilters &f) {
                         f.selectedAccountingYear = 2024;
                         f.selectedAccountingCategoryFilter = {numberedId(9, 0)};
                         f.selectedAccountingTagFilter = {numberedId(8, 1), ListIds::noTag};
                     })});
    cases.push_back({"Achats : recherche « fournisseur 1 »", history([](PurchaseFilters &f) {
                         f.searchText = QStringLiteral("fournisseur 1");
                     })});
    cases.push_back({"Achats : mars, recherche « bleu »", history([](PurchaseFilters &f) {
                         f.selectedAccountingMonth = 3;
                         f.searchText = QStringLiteral("bleu");
                     })});

    const char *queries[] = {"", "d", "du", "dupont", "f-2024-03", "facture", "logo", "zzz"};
    std::printf("Meilleur et médian sur %d essais, en millisecondes\n", repetitions);
    std::printf("%-44s %8s %8s %7s\n", "Liste et requête", "meilleur", "médian", "lignes");
    double worstDocuments = 0;
    double worstPurchases = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        // The first eight names are composed from the query, so cases[3] is shown as the search
        // for "dupont". Later cases carry their own name.
        const QString name = i < std::size(queries)
                                 ? QStringLiteral("Documents : recherche « %1 »").arg(QString::fromUtf8(queries[i]))
                                 : QString::fromUtf8(cases[i].name);
        // An empty text is contained in every name, so without a second argument all cases run. A
        // skipped case leaves the worst medians untouched: if no case of a goal is chosen, its
        // worst stays 0 and the goal counts as met.
        if (!name.contains(only))
            continue;
        const Timing t = measure(repetitions, cases[i].run);
        // printf pads by bytes, and an accented letter takes several in UTF-8. The name is
        // therefore padded, or cut, to 44 characters beforehand to keep the columns aligned.
        std::printf("%-44s %8.3f %8.3f %7lld\n", qPrintable(name.leftJustified(44, QLatin1Char(' '), true)), t.best,
                    t.median, qint64(t.rows));
        // The goals are judged on the median, so a single slow run doesn't fail the bench.
        if (cases[i].documents)
            worstDocuments = std::max(worstDocuments, t.median);
        // With the present cases, index 27 (a year's payments) and 30 to 36 (the history under
        // filters) count; 28 and 29, which remake payments, don't.
        if (i >= firstPurchaseCase && (i < firstOtherCase || i >= lastOtherCase))
            worstPurchases = std::max(worstPurchases, t.median);
    }
    // The limit is strict, so a median of exactly 2 ms misses the goal. The exit status repeats
    // this comparison and has to change with it.
    const auto verdict = [](double worst) { return worst < 2.0 ? "atteint" : "NON atteint"; };
    std::printf("\nPire médiane des documents : %.3f ms (objectif < 2 ms) : %s\n", worstDocuments,
                verdict(worstDocuments));
    std::printf("Pire médiane des achats (paiements d'une année, liste, cartes et filtres) : %.3f ms (objectif < 2 ms) : "
                "%s\n",
                worstPurchases, verdict(worstPurchases));
    std::printf("(Les paiements refaits après la modification d'un abonnement ou l'échéance d'un paiement ne sont pas "
                "des filtres : sans objectif ici.)\n");
    // Both goals must be met for 0; missing either gives 2, which a script can test.
    return worstDocuments < 2.0 && worstPurchases < 2.0 ? 0 : 2;
}
