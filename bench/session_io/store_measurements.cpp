#include "store_measurements.h"

#include "model/app_database.h"
#include "store/app_data_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The best of `repetitions` timed runs, in milliseconds; `prepare` runs untimed before each.
double bestOf(int repetitions, const std::function<void()> &run, const std::function<void()> &prepare = {})
{
    double bestTime = -1;
    for (int i = 0; i < repetitions; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        const double ms = timer.nsecsElapsed() / 1e6;
        bestTime = bestTime < 0 ? ms : std::min(bestTime, ms);
    }
    return bestTime;
}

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
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    const QString opened = home.path() + QStringLiteral("/Session.cdb");
    {
        QFile file(opened);
        if (!file.open(QIODevice::WriteOnly) || file.write(*AppDatabase::encode(session, SessionFileFormat::save)) < 0) {
            std::printf("écriture du fichier impossible\n");
            return;
        }
    }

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
                done = true;
            });
            waitUntil(done);
        },
        [&] { store->save(); });
    const double load = bestOf(repetitions, [&] { store = std::make_unique<AppDataStore>(); }, [&] { store.reset(); });
    const double save = bestOf(repetitions, [&] {
        if (const std::optional<QString> error = store->save())
            std::printf("enregistrement : %s\n", qPrintable(*error));
    });
    bool written = true;
    const double hold = bestOf(
        repetitions, [&] { store->saveInBackground([&](const std::optional<QString> &) { written = true; }); },
        [&] {
            waitUntil(written);
            written = false;
        });
    waitUntil(written);

    QFile file(AppDataStore::defaultDatabaseURL().toLocalFile());
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const double rawParse = bestOf(repetitions, [&] {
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
