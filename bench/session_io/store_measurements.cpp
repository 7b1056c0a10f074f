/*
 * Times an open, a load, a save and a background save of one session through AppDataStore, then
 * sets each beside Qt's bare JSON work on the store's default file. Memory takes two processes:
 * the parent writes the session and starts this same program again, the child loads it, opens it
 * once more and prints its figures, and the parent checks them before giving a verdict. The
 * timings change this process's XDG folders for good, so whatever needs the earlier ones has to
 * run before them. Both halves wait for the store's callbacks by turning the event loop.
 */
#include "store_measurements.h"

#include "store_memory_figures.h"
#include "../common/child_session.h"
#include "../common/process_memory.h"

#include "model/app_database.h"
#include "store/app_data_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The best of `repetitions` timed runs, in milliseconds; `prepare` runs untimed before each.
double bestOf(int repetitions, const std::function<void()> &run, const std::function<void()> &prepare = {})
{
    // -1 stands for no run yet, so the first time is taken as it is: runs of 12, 9 and 11 ms give
    // 9. With repetitions at 0 the result stays -1.
    double bestTime = -1;
    for (int i = 0; i < repetitions; ++i) {
        if (prepare)
            prepare();
        // Started after prepare() has returned, which keeps waits and teardown out of the figure.
        QElapsedTimer timer;
        timer.start();
        run();
        const double ms = timer.nsecsElapsed() / 1e6;
        bestTime = bestTime < 0 ? ms : std::min(bestTime, ms);
    }
    return bestTime;
}

// The flag is taken by reference because a callback run inside processEvents changes it. A flag
// already true returns at once; there is no time limit, so a callback that never comes blocks here
// for good.
void waitUntil(const bool &done)
{
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

void runStoreMeasurements(const AppDatabase &session, int repetitions)
{
    // A private data folder and private user settings.
    QTemporaryDir home;
    // Set before the first store is made, so that it finds its folders under the temporary one.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    const QString opened = home.path() + QStringLiteral("/Session.cdb");
    {
        // The inner scope closes the file, and so flushes it, before the store opens it.
        QFile file(opened);
        if (!file.open(QIODevice::WriteOnly) || file.write(*AppDatabase::encode(session, SessionFileFormat::save)) < 0) {
            std::printf("écriture du fichier impossible\n");
            return;
        }
    }

    // Declared after `home`, so it is destroyed first, while its folder still exists. The lambdas
    // below hold the pointer by reference, which lets the load timing replace the store.
    auto store = std::make_unique<AppDataStore>();
    // Opened as a user opens a file: with no write of an earlier opening
    // still under way (save() finishes them, untimed).
    const double open = bestOf(
        repetitions,
        [&] {
            bool done = false;
            store->openDatabase(QUrl::fromLocalFile(opened), [&](const std::optional<StoreOperationError> &error) {
                if (error)
                    std::printf("ouverture : %s\n", qPrintable(error->description()));
                // Set on failure too, or the wait below would not end; a failed opening is printed
                // and its time still counts.
                done = true;
            });
            waitUntil(done);
        },
        [&] { store->save(); });
    // The earlier store is destroyed in the untimed step, so its teardown is not counted and two
    // stores are never alive together. The last one made serves the save timings.
    const double load = bestOf(repetitions, [&] { store = std::make_unique<AppDataStore>(); }, [&] { store.reset(); });
    const double save = bestOf(repetitions, [&] {
        if (const std::optional<QString> error = store->save())
            std::printf("enregistrement : %s\n", qPrintable(*error));
    });
    // Starts true so that the first untimed wait has nothing to wait for.
    bool written = true;
    const double hold = bestOf(
        repetitions, [&] { store->saveInBackground([&](const std::optional<QString> &) { written = true; }); },
        [&] {
            waitUntil(written);
            // Cleared before the call: cleared after it, a completion already signalled could be
            // lost and the next wait would hang.
            written = false;
        });
    // The loop waits before each run, not after the last. This wait lets the final callback, which
    // writes to a local variable, arrive before the file is read.
    waitUntil(written);

    QFile file(AppDataStore::defaultDatabaseURL().toLocalFile());
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const double rawParse = bestOf(repetitions, [&] {
        // The volatile result keeps the parse from being optimised away.
        volatile bool ok = !QJsonDocument::fromJson(bytes).isNull();
        (void)ok;
    });
    const double rawSerialise = bestOf(repetitions, [&] {
        volatile qsizetype size = document.toJson(QJsonDocument::Compact).size();
        (void)size;
    });

    std::printf("\nMagasin de session, fichier de %.1f Mo (%lld médias), meilleur temps en millisecondes\n",
                bytes.size() / 1e6, qint64(store->embeddedMediaCache().size()));
    std::printf("%-46s %9.1f\n", "Analyse brute QJsonDocument::fromJson", rawParse);
    std::printf("%-46s %9.1f\n", "Sérialisation brute QJsonDocument::toJson", rawSerialise);
    std::printf("%-46s %9.1f  (× %.2f de l'analyse)\n", "Chargement à la création du magasin", load, load / rawParse);
    std::printf("%-46s %9.1f  (× %.2f de l'analyse)\n", "openDatabase, jusqu'au rappel", open, open / rawParse);
    std::printf("%-46s %9.1f  (× %.2f de la sérialisation)\n", "save (deux fichiers écrits)", save,
                save / rawSerialise);
    std::printf("%-46s %9.1f  (× %.2f de la sérialisation)\n", "saveInBackground, fil appelant retenu", hold,
                hold / rawSerialise);
}

namespace {

using ProcessMemory::statusBytes;

qint64 residentBytes()
{
    return statusBytes("VmRSS");
}

} // namespace

int storeMemoryChild()
{
    // What the program holds before the store, its libraries read in.
    {
        AppDatabase warm;
        (void)AppDatabase::encode(warm, SessionFileFormat::save);
    }
    // Hands freed heap pages back to the system, so that the warm-up does not swell `before` and
    // make the store look smaller.
    malloc_trim(0);
    const qint64 before = residentBytes();
    // Read before the store exists, so it is the size of the file as the parent wrote it. A
    // missing file gives 0, which readStoreMemory refuses.
    const qint64 fileBytes = QFileInfo(AppDataStore::defaultDatabaseURL().toLocalFile()).size();
    auto store = std::make_unique<AppDataStore>();
    // The opening's own work is over: what stays is what the store holds,
    // and what the allocator kept of its passing buffers.
    QCoreApplication::processEvents();
    const qint64 after = residentBytes();
    // VmHWM keeps the highest value reached, so the peak of the first load must be read before the
    // reopening can raise it.
    const qint64 loadPeak = statusBytes("VmHWM");
    const qint64 documents = store->documents().size();
    const qint64 clients = store->clients().size();
    // The same file opened as a user opens it, its write-back included.
    bool done = false;
    store->openDatabase(AppDataStore::defaultDatabaseURL(), [&](const std::optional<StoreOperationError> &) { done = true; });
    waitUntil(done);
    store->save();
    QCoreApplication::processEvents();
    const qint64 reopened = residentBytes();
    // The values go in by position and all are qint64: a change in the order of StoreMemory's
    // fields would still compile and mix up the figures, here and where the parent unpacks them.
    printStoreMemory(StoreMemory{before, after, reopened, statusBytes("VmHWM"), loadPeak, fileBytes, documents, clients});
    return 0;
}

StoreMemoryVerdict runStoreMemory(const AppDatabase &session, const QString &self)
{
    ChildSession::Home home;
    const std::optional<qint64> fileBytes = home.write(session);
    if (!fileBytes) {
        std::printf("mesure de la mémoire impossible : écriture du fichier impossible\n");
        return StoreMemoryVerdict::notMeasured;
    }
    // A profiler may run the child: VELBRA_BENCH_WRAP="heaptrack -o /tmp/store".
    QProcess child;
    home.start(child, self, {QStringLiteral("--store-memory")}, true);
    if (!child.waitForFinished(120000)) {
        child.kill();
        // Waits for the killed process to end before QProcess is destroyed.
        child.waitForFinished();
        std::printf("mesure de la mémoire impossible : le processus ne s'est pas terminé en 2 min\n");
        return StoreMemoryVerdict::notMeasured;
    }
    // Its figures decide, whatever a wrapper returned: a child ended on its
    // way printed none.
    const std::optional<StoreMemory> memory = readStoreMemory(child.readAllStandardOutput());
    // The reason has already been printed, since readStoreMemory was given no error string. It
    // also refuses counts of 0, so a session with no client or no document yields no verdict.
    if (!memory)
        return StoreMemoryVerdict::notMeasured;
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::printf("mesure de la mémoire impossible : le processus s'est terminé en erreur (code %d)\n", child.exitCode());
        return StoreMemoryVerdict::notMeasured;
    }
    // What the child measured is the session written, or no figure at all.
    if (memory->fileBytes != *fileBytes || memory->documents != session.documents.size()
        || memory->clients != session.clients.size()) {
        std::printf("mesure de la mémoire impossible : le processus a lu un fichier de %lld octets, %lld documents et "
                    "%lld clients ; la session écrite en a %lld, %lld et %lld\n",
                    memory->fileBytes, memory->documents, memory->clients, *fileBytes,
                    qint64(session.documents.size()), qint64(session.clients.size()));
        return StoreMemoryVerdict::notMeasured;
    }
    const auto [before, after, reopened, peak, loadPeak, readBytes, documents, clients] = *memory;
    Q_UNUSED(readBytes);
    Q_UNUSED(documents);
    Q_UNUSED(clients);
    // The larger of the two resting states counts, not the peaks. With 40 Mo before, 240 after,
    // 260 reopened and a file of 100 Mo, the store holds 220 Mo: × 2.20, met. Reopened at 300 Mo
    // it would be × 2.60, missed.
    const qint64 held = std::max(after, reopened) - before;
    // The divisor cannot be 0: it equals the child's file size, which was accepted only above 0.
    const double ratio = double(held) / double(*fileBytes);
    constexpr double goal = 2.5;
    std::printf("\nMémoire résidente du magasin ouvert (processus à part, VmRSS)\n");
    std::printf("%-46s %9.1f Mo\n", "Fichier", *fileBytes / 1e6);
    std::printf("%-46s %9.1f Mo\n", "Programme avant le magasin", before / 1e6);
    std::printf("%-46s %9.1f Mo\n", "Programme, session lue au démarrage", after / 1e6);
    std::printf("%-46s %9.1f Mo\n", "Programme, session rouverte et enregistrée", reopened / 1e6);
    std::printf("%-46s %9.1f Mo\n", "Au plus haut pendant la lecture (VmHWM)", loadPeak / 1e6);
    std::printf("%-46s %9.1f Mo\n", "Au plus haut, réouverture comprise", peak / 1e6);
    std::printf("%-46s %9.1f Mo  (× %.2f du fichier, objectif ≤ %.1f)%s\n", "Tenu par le magasin", held / 1e6, ratio,
                goal, ratio <= goal ? "" : "  NON atteint");
    return ratio <= goal ? StoreMemoryVerdict::met : StoreMemoryVerdict::missed;
}
