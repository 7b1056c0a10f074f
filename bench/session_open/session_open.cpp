// How long opening a session file holds the interface thread, opened as the
// window opens a file handed over by the file manager (the main view's
// handleOpenCDBFile, the launch screen up): the event loop is turned from the
// call until the open has completed and every write it started is done; the
// longest single turn, or event, is the hold. Three openings:
//   - a session of many subscriptions whose quote statuses the opening
//     renames (and saves);
//   - a session whose media folder holds a large picture, opened from it;
//   - then another session opened from that one, while the large session
//     left is still being written.
// The time printed runs to the last write; the watch goes on a second more,
// for what the screens deferred. Goal: no hold above 50 ms. Every goal
// missed fails the bench.
//
//   ./build/bench/session_open/session_open [subscriptions] [picture in Mo]

#include "../common/bench_setup.h"
#include "../common/timed_application.h"

#include "mainwindow/content_view.h"
#include "model/app_database.h"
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

#include <unistd.h>

namespace {

constexpr double holdGoalMs = 50;
// How long the event loop still turns, and is watched, once an open is written.
constexpr int settleMs = 1000;

// The longest delivery of one event, and to what.
struct LongestEvent
{
    double ms = 0;
    QString receiver;
};

bool writeSession(const QString &path, const AppDatabase &db)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    SessionFileError error;
    const std::optional<QByteArray> bytes = AppDatabase::encode(db, SessionFileFormat::save, &error);
    QFile file(path);
    if (!bytes || !file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size()) {
        std::printf("écriture de « %s » impossible : %s\n", qPrintable(path), qPrintable(error.description()));
        return false;
    }
    return true;
}

TagItem tag(const QString &name)
{
    return TagItem{QUuid::createUuid(), name, TagColorOption::gray};
}

AppDatabase smallSession(const QString &name)
{
    AppDatabase db;
    db.sessionID = QUuid::createUuid();
    db.sessionName = name;
    ClientItem client;
    client.id = QUuid::createUuid();
    client.lastName = QStringLiteral("Martin");
    db.clients = {client};
    db.quoteStatuses = {tag(QStringLiteral("Brouillon")), tag(QStringLiteral("Envoyé"))};
    db.invoiceStatuses = {tag(QStringLiteral("Brouillon")), tag(QStringLiteral("Payé"))};
    return db;
}

// Subscriptions of every frequency over ten years, and an older quote status
// "Validé" that the opening renames "Accepté", then saves.
AppDatabase subscriptionSession(int count)
{
    AppDatabase db = smallSession(QStringLiteral("Abonnements"));
    db.quoteStatuses.append(tag(QStringLiteral("Validé")));
    QList<RecurringPurchase> list;
    list.reserve(count);
    const QDateTime start(QDate(2016, 1, 1), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < count; ++i) {
        RecurringPurchase s;
        s.id = QUuid(uint(i), 7, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 5);
        s.name = QStringLiteral("Abonnement %1").arg(i);
        s.amount = 5 + i % 200;
        s.frequency = RecurringFrequency(i % 3);
        s.startDate = start.addDays(i % 3650);
        s.createdAt = s.startDate;
        s.nextDueDate = s.startDate;
        s.isActive = i % 5 != 0;
        list.append(s);
    }
    db.recurringPurchases = list;
    return db;
}

// One client whose photo is a picture of `megabytes`, carried in the file
// and already in the session's media folder of this computer.
AppDatabase pictureSession(qint64 megabytes, const QString &mediaFolder, const QUuid &id)
{
    AppDatabase db = smallSession(QStringLiteral("Photos"));
    db.sessionID = id;
    const QString name = QStringLiteral("grande-photo.png");
    const QByteArray picture(megabytes << 20, 'p');
    db.embeddedMedia = QMap<QString, QByteArray>{{name, picture}};
    db.clients.first().photoURL = QUrl::fromLocalFile(mediaFolder + QLatin1Char('/') + name);
    QDir().mkpath(mediaFolder);
    QFile file(mediaFolder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size())
        std::printf("écriture de la photo impossible\n");
    return db;
}

struct Opening
{
    double totalMs = 0;
    double longestTurnMs = 0;
    double longestEventMs = 0;
    QString longestEvent;
    bool opened = false;
};

// Opens `url` as the file manager hands it over, then turns the event loop
// until the open has completed, the writes it started are on disk, and what
// the screens deferred has run (a second more).
Opening open(ContentView &view, const QUrl &url, int limitMs)
{
    AppDataStore *store = view.store();
    Opening result;
    LongestEvent longest;
    static_cast<TimedApplication *>(QCoreApplication::instance())
        ->watch([&longest](QObject *, const char *receiverClass, int type, double ms) {
            if (ms > longest.ms) {
                longest.ms = ms;
                longest.receiver = QString::fromLatin1(receiverClass) + QLatin1Char('/') + QString::number(type);
            }
        });
    QElapsedTimer total;
    total.start();
    QElapsedTimer call;
    call.start();
    view.handleOpenCDBFile(url);
    result.longestTurnMs = call.nsecsElapsed() / 1e6;
    // A save asked once the open is through is written after all of its own.
    bool probed = false;
    bool written = false;
    QElapsedTimer settling;
    while ((!written || !settling.isValid() || settling.elapsed() < settleMs) && total.elapsed() < limitMs) {
        if (written && !settling.isValid()) {
            result.totalMs = total.nsecsElapsed() / 1e6;
            settling.start();
        }
        if (!probed && store->defaultCDBFileURL() == url && !view.showOpeningOverlay() && !view.isSaving()) {
            probed = true;
            store->saveInBackground([&written](const std::optional<QString> &) { written = true; });
        }
        QElapsedTimer turn;
        turn.start();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        result.longestTurnMs = std::max(result.longestTurnMs, turn.nsecsElapsed() / 1e6);
    }
    static_cast<TimedApplication *>(QCoreApplication::instance())->watch({});
    if (!settling.isValid())
        result.totalMs = total.nsecsElapsed() / 1e6;
    result.longestEventMs = longest.ms;
    result.longestEvent = longest.receiver;
    result.opened = written && store->defaultCDBFileURL() == url;
    if (view.showSessionFileErrorAlert() || view.showSaveFailedAlert())
        std::printf("  échec signalé : %s%s\n", qPrintable(view.sessionFileErrorMessage()),
                    qPrintable(view.saveFailedMessage()));
    return result;
}

bool report(const char *what, const Opening &opening)
{
    const double hold = std::max(opening.longestTurnMs, opening.longestEventMs);
    const bool met = opening.opened && hold <= holdGoalMs;
    std::printf("%-58s %9.0f ms\n", what, opening.totalMs);
    std::printf("  fil d'interface retenu au plus, d'un coup      %9.1f ms  (objectif ≤ %.0f)%s\n", hold, holdGoalMs,
                met ? "" : "  NON atteint");
    std::printf("  plus long événement : %.1f ms (%s)\n", opening.longestEventMs, qPrintable(opening.longestEvent));
    if (!opening.opened)
        std::printf("  la session n'a pas été ouverte, ou pas enregistrée\n");
    return met;
}

} // namespace

int main(int argc, char **argv)
{
    BenchSetup::offscreenUnlessAsked();
    QTemporaryDir home;
    BenchSetup::homeIn(home);
    TimedApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int count = BenchSetup::numberArgument(argc, argv, 1, 100000, 1, "un nombre de documents");
    const qint64 megabytes = BenchSetup::numberArgument(argc, argv, 2, 300, 1, "une taille en mégaoctets");

    std::printf("Préparation des sessions…\n");
    if (!writeSession(AppDataStore::defaultDatabaseURL().toLocalFile(), smallSession(QStringLiteral("Départ"))))
        return 1;
    const QString subscriptions = home.path() + QStringLiteral("/Abonnements.cdb");
    const QString pictures = home.path() + QStringLiteral("/Photos.cdb");
    const QString small = home.path() + QStringLiteral("/Petite.cdb");
    const QUuid picturesID = QUuid::createUuid();
    const QString picturesMedia = AppDataStore::applicationFolderURL().toLocalFile() + QStringLiteral("/Sessions/")
        + picturesID.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral("/Media");
    if (!writeSession(subscriptions, subscriptionSession(count))
        || !writeSession(pictures, pictureSession(megabytes, picturesMedia, picturesID))
        || !writeSession(small, smallSession(QStringLiteral("Petite"))))
        return 1;
    // On the disk before anything is timed: a write of the user settings would
    // wait for the prepared files' pages otherwise.
    ::sync();
    std::printf("Fichiers : %.1f Mo (%d abonnements), %.1f Mo (photo de %lld Mo), %.1f ko\n",
                QFileInfo(subscriptions).size() / 1e6, count, QFileInfo(pictures).size() / 1e6, megabytes,
                QFileInfo(small).size() / 1e3);

    ContentView view;
    QCoreApplication::processEvents();
    std::printf("\nOuverture depuis l'écran de lancement, jusqu'à l'écriture de tout ce qu'elle a demandé\n");
    bool met = report("Session de nombreux abonnements (statuts renommés)",
                      open(view, QUrl::fromLocalFile(subscriptions), 120000));
    met = report("Session dont les médias tiennent une grande photo", open(view, QUrl::fromLocalFile(pictures), 120000))
        && met;
    met = report("Autre session, la grande encore en écriture", open(view, QUrl::fromLocalFile(small), 120000)) && met;
    std::printf("\nObjectif : aucune ouverture ne retient le fil d'interface plus de %.0f ms d'un coup : %s\n",
                holdGoalMs, met ? "atteint" : "NON atteint");
    return met ? 0 : 2;
}
