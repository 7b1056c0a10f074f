// Times the reading and writing of a large session file beside Qt's own JSON
// parse and serialisation of the same bytes, and what the store holds of it.
// Exits 2 when a goal is missed, 1 when a figure could not be measured.
//
//   ./build/bench/session_io/session_io [repetitions]
//   VELBRA_BENCH_WRAP="heaptrack -o /tmp/store" …: the memory child under a profiler

#include "model/app_database.h"
#include "store_measurements.h"

#include "../common/bench_setup.h"
#include "../common/large_session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The best of `repetitions` runs, in milliseconds.
double best(int repetitions, const std::function<void()> &run)
{
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return *std::min_element(times.begin(), times.end());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--store-memory")
        return storeMemoryChild();
    const int repetitions = BenchSetup::numberArgument(argc, argv, 1, 5, 1, "un nombre de répétitions");
    BenchSetup::checkWrapper();

    std::printf("Génération de la session…\n");
    const AppDatabase db = LargeSession::generate();
    SessionFileError error;
    const std::optional<QByteArray> bytes = AppDatabase::encode(db, SessionFileFormat::save, &error);
    if (!bytes) {
        std::printf("échec de l'écriture : %s\n", qPrintable(error.description()));
        return 1;
    }
    std::printf("Fichier : %.1f Mo (%lld clients, %lld activités, %lld documents, %lld achats, %lld médias)\n",
                bytes->size() / 1e6, qint64(db.clients.size()), qint64(db.projects.size()), qint64(db.documents.size()),
                qint64(db.accountingPurchases.size()), qint64(db.embeddedMedia->size()));

    // What the store holds is measured first, in its own process: when that
    // cannot be told the bench ends before the timings, which take longest.
    // A measurement that could not be made is no missed goal.
    const StoreMemoryVerdict memory = runStoreMemory(db, QCoreApplication::applicationFilePath());
    if (memory == StoreMemoryVerdict::notMeasured)
        return 1;

    std::optional<AppDatabase> decoded = AppDatabase::decode(*bytes, &error);
    if (!decoded || !(*decoded == db)) {
        std::printf("la relecture ne redonne pas la session : %s\n", qPrintable(error.description()));
        return 1;
    }
    const QJsonDocument document = QJsonDocument::fromJson(*bytes);

    const double rawParse = best(repetitions, [&] { volatile bool ok = !QJsonDocument::fromJson(*bytes).isNull(); (void)ok; });
    const double decode = best(repetitions, [&] { decoded = AppDatabase::decode(*bytes); });
    const double rawSerialise = best(repetitions, [&] { volatile qsizetype n = document.toJson(QJsonDocument::Compact).size(); (void)n; });
    const double encode = best(repetitions, [&] { volatile qsizetype n = AppDatabase::encode(db, SessionFileFormat::save)->size(); (void)n; });
    const double exportTime = best(repetitions, [&] { volatile qsizetype n = AppDatabase::encode(db, SessionFileFormat::export_)->size(); (void)n; });

    std::printf("\nMeilleur temps sur %d essais, en millisecondes\n", repetitions);
    std::printf("%-38s %9.1f\n", "Analyse QJsonDocument::fromJson", rawParse);
    std::printf("%-38s %9.1f\n", "Lecture AppDatabase::decode", decode);
    std::printf("%-38s %9.1f\n", "Sérialisation QJsonDocument::toJson", rawSerialise);
    std::printf("%-38s %9.1f\n", "Écriture AppDatabase::encode (save)", encode);
    std::printf("%-38s %9.1f\n", "Export AppDatabase::encode (export)", exportTime);
    const double decodeRatio = decode / rawParse;
    const double encodeRatio = encode / rawSerialise;
    std::printf("\nRapport lecture / analyse brute      : %.2f (objectif ≤ 2)\n", decodeRatio);
    std::printf("Rapport écriture / sérialisation brute : %.2f (objectif ≤ 2)\n", encodeRatio);
    runStoreMeasurements(db, repetitions);
    return decodeRatio <= 2 && encodeRatio <= 2 && memory == StoreMemoryVerdict::met ? 0 : 2;
}
