// Times the global search on the large session, keystroke by keystroke, next
// to the documents list's own search measured in the same run: the search and
// the hits of the rows the overlay shows first. The goal: a
// median within 8 ms (half a frame) and within 3 × the list's search.
// Then the same two as a user meets them, in the whole window over that
// session (search_window.h): « d » typed in each field, until the frame
// that shows the results.
// Then a received session of 100,000 clients: its first search in the window,
// whose records are folded on the pool, and the next ones. A goal missed
// makes the bench exit 2.
//
//   ./build/bench/search/search [repetitions] [keystrokes in the window]
//   VELBRA_BENCH_SHOT=/tmp/hits.png …: the window as the global search shows its hits

#include "../common/bench_setup.h"
#include "../common/large_session.h"
#include "search_window.h"

#include "lists/document_list.h"
#include "lists/list_data.h"
#include "search/spotlight.h"
#include "store/app_data_store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr double goalMs = 8.0;
constexpr double goalRatio = 3.0;

struct Timing
{
    double median = 0;
    qsizetype count = 0;
};

// The two are timed in turn, trial after trial: a machine that speeds up or
// slows down during the run shifts both medians alike, not their ratio.
std::pair<Timing, Timing> measureInTurn(int repetitions, const std::function<qsizetype()> &first,
                                        const std::function<qsizetype()> &second)
{
    std::vector<double> firstTimes;
    std::vector<double> secondTimes;
    Timing a;
    Timing b;
    for (int i = 0; i < repetitions; ++i) {
        for (auto [run, times, timing] : {std::tuple{&first, &firstTimes, &a}, std::tuple{&second, &secondTimes, &b}}) {
            QElapsedTimer timer;
            timer.start();
            timing->count = (*run)();
            times->push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    for (auto [times, timing] : {std::pair{&firstTimes, &a}, std::pair{&secondTimes, &b}}) {
        std::sort(times->begin(), times->end());
        timing->median = times->at(times->size() / 2);
    }
    return {a, b};
}

// The hits found; the first ones made as the overlay draws them (the rows it
// shows at once), the others are made only when scrolled to.
constexpr qsizetype shownRows = 20;

qsizetype hitCount(const QList<SpotlightSection> &sections)
{
    qsizetype count = 0;
    qsizetype made = 0;
    for (const SpotlightSection &section : sections) {
        for (qsizetype i = 0; i < section.count() && made < shownRows; ++i, ++made)
            (void)section.hit(i);
        count += section.count();
    }
    return count;
}

// Writes the session as the store's default file, which the window opens.
bool writeDefaultSession(const AppDatabase &db)
{
    const QString path = AppDataStore::defaultDatabaseURL().toLocalFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const std::optional<QByteArray> bytes = AppDatabase::encode(db, SessionFileFormat::save);
    QFile file(path);
    if (!bytes || !file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size()) {
        std::printf("écriture de la session impossible\n");
        return false;
    }
    return true;
}

// A received session ten times the large one: 100,000 clients. Its first
// search is the window's: the records are folded on the pool as the overlay
// opens, and the interface thread is held to the window's hold, 50 ms, from
// the click to the frame that shows the hits. The next searches are held to
// the same median as above.
bool measureLargeSession(int repetitions)
{
    constexpr int clients = 100000;
    AppDatabase db;
    db.clients.reserve(clients);
    for (int i = 0; i < clients; ++i) {
        ClientItem c;
        c.id = LargeSession::numberedId(30, i);
        c.kind = i % 3 ? ClientKind::particulier : ClientKind::professionnel;
        c.firstName = i % 2 ? QStringLiteral("Jeanne") : QStringLiteral("Hélène");
        c.lastName = QStringLiteral("Lefèvre %1").arg(i);
        c.company = i % 3 ? QString() : QStringLiteral("Société %1").arg(i);
        c.email = QStringLiteral("client%1@example.org").arg(i);
        c.phone = QStringLiteral("+33 6 12 34 %1").arg(i % 10000, 4, 10, QLatin1Char('0'));
        c.notes = QStringLiteral("Rencontrée au salon, relancer en septembre");
        db.clients.append(c);
    }
    AppDataStore store;
    store.setClients(db.clients);
    const Spotlight::Context context;
    Spotlight::Index index;
    QElapsedTimer fold;
    fold.start();
    index.foldAll(*Spotlight::Index::listsOf(store));
    const double foldMs = double(fold.nsecsElapsed()) / 1e6;
    const qsizetype found = hitCount(Spotlight::sections(store, QStringLiteral("a"), context, &index));
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        (void)hitCount(Spotlight::sections(store, QStringLiteral("a"), context, &index));
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    const double medianMs = times.at(times.size() / 2);
    std::printf("\nSession reçue de %d clients, « a » (%lld résultats)\n", clients, qint64(found));
    std::printf("  tout plier une fois (sur le pool)            %8.1f ms\n", foldMs);
    std::printf("  recherches suivantes, médiane sur %d        %8.1f ms  (objectif ≤ %.0f ms)%s\n", repetitions,
                medianMs, goalMs, medianMs <= goalMs ? "" : "  NON atteint");
    if (!writeDefaultSession(db))
        return false;
    const bool window = measureFirstSearchInWindow("100 000 clients");
    return medianMs <= goalMs && window;
}

} // namespace

int main(int argc, char **argv)
{
    // The store reads and writes its session in a folder of its own.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int repetitions = BenchSetup::numberArgument(argc, argv, 1, 30, 3, "un nombre de répétitions");
    const int keystrokes = BenchSetup::numberArgument(argc, argv, 2, 11, 3, "un nombre de frappes");

    std::printf("Génération de la session…\n");
    const AppDatabase db = LargeSession::generate();
    // The window opens it as the store's default file.
    if (!writeDefaultSession(db))
        return 1;
    AppDataStore store;
    store.setProjects(db.projects);
    store.setClients(db.clients);
    store.setServices(db.services);
    store.setDocuments(db.documents);
    store.setStockItems(db.stockItems);
    store.setPurchaseWishlistItems(db.purchaseWishlistItems);
    store.setAccountingPurchases(db.accountingPurchases);
    store.setUrssafDeclarations(db.urssafDeclarations.value_or(QList<URSSAFDeclaration>()));
    store.setRecurringPurchases(db.recurringPurchases.value_or(QList<RecurringPurchase>()));
    store.setExternalTools(db.externalTools.value_or(QList<ExternalTool>()));
    const ListData lists = ListData::fromDatabase(db);
    const QDate today(2025, 6, 1);
    std::printf("%lld documents, %lld clients, %lld activités, %lld achats\n\n", qint64(db.documents.size()),
                qint64(db.clients.size()), qint64(db.projects.size()), qint64(db.accountingPurchases.size()));

    const Spotlight::Context context;
    Spotlight::Index index;
    QElapsedTimer first;
    first.start();
    Spotlight::sections(store, QStringLiteral("d"), context, &index);
    std::printf("Première recherche (tout est plié une fois) : %.1f ms\n\n", double(first.nsecsElapsed()) / 1e6);

    std::printf("Médiane sur %d essais, en millisecondes\n", repetitions);
    std::printf("%-10s %10s %8s %12s %8s %8s\n", "requête", "recherche", "résultats", "liste docs", "lignes", "rapport");
    int failures = 0;
    for (const char *query : {"d", "du", "dupont", "zzz"}) {
        const QString text = QString::fromUtf8(query);
        const auto [search, list] = measureInTurn(
            repetitions, [&] { return hitCount(Spotlight::sections(store, text, context, &index)); },
            [&] {
                DocumentFilters filters;
                filters.searchText = text;
                return filteredDocumentIndices(lists, filters, today).size();
            });
        const double ratio = list.median > 0 ? search.median / list.median : 0;
        const bool met = search.median <= goalMs && ratio <= goalRatio;
        failures += met ? 0 : 1;
        std::printf("%-10s %10.3f %8lld %12.3f %8lld %7.1f× %s\n", query, search.median, qint64(search.count),
                    list.median, qint64(list.count), ratio, met ? "" : "← au-delà du but");
    }
    std::printf("\nBut : médiane ≤ %.0f ms et ≤ %.0f × la recherche de la liste des documents : %s\n", goalMs, goalRatio,
                failures == 0 ? "atteint" : "NON atteint");
    // The window over the large session first: the default file is then replaced.
    const bool window = measureInWindow(keystrokes);
    const bool large = measureLargeSession(repetitions);
    return failures == 0 && large && window ? 0 : 2;
}
