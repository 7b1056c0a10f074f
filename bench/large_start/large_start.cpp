// The whole window started over a received session of many invoices with
// payments (by default 100,000: partial payments, late fees, linked
// activities, every status): the session is the user's own file, read as the
// window starts, entered as the user enters it in the window the application
// ships (bench/common/shipped_launch.h: main()'s application on a private X
// server, its tile chosen on the picker, its code typed, Return). Figures,
// each from a process of its own:
//   - the time the store takes to read, decode and apply the file (under the
//     splash: not counted as a hold), and what it then holds;
//   - from Return until the frame on which the dashboard stands settled
//     (transitions played, figures drawn), and three seconds more, the longest
//     the interface thread was held at once (the longest event, and the
//     longest gap between two ticks of a 1 ms timer) and by what, with every
//     event that held it beyond the goal;
//   - the peak resident memory, and what the session adds to the peak of the
//     same window over an empty session.
// Goals: no hold above 50 ms; what the session adds within 2.5 × what the
// store holds. Every goal missed makes the bench exit 2.
//
//   ./build/bench/large_start/large_start [invoices]
//   VELBRA_BENCH_HOLDS=1 …: every event of the window above 10 ms, on the error output
//   VELBRA_BENCH_WRAP="perf record -g -o /tmp/start.perf" …: a profiler runs the window's child
//   QT_QPA_PLATFORM=offscreen …: without an X server (not the shipped window's figures)

#include "../common/bench_setup.h"
#include "../common/child_figures.h"
#include "../common/child_session.h"
#include "../common/shipped_launch.h"

#include "velbra_qml_plugins.h"

#include "model/app_database.h"
#include "store/app_data_store.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using ShippedLaunch::holdGoalMs;
constexpr double memoryGoal = 2.5;


QUuid numbered(int kind, int n)
{
    return QUuid(uint(n), ushort(kind), 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 7);
}

// 2,000 clients, 500 activities and `count` documents, nine invoices for one
// quote, issued over the three years before now.
AppDatabase session(int count)
{
    QRandomGenerator rng(20261227);
    AppDatabase db;
    db.sessionID = numbered(99, 1);
    db.sessionName = QStringLiteral("Reçue");
    db.preferences.sidebarMenuItems = SidebarMenuItemConfig::defaultItems();
    if (count == 0)
        return db;
    const QStringList quoteNames{"Brouillon", "Envoyé", "Accepté", "Refusé"};
    const QStringList invoiceNames{"Brouillon", "Envoyée", "Payée", "En retard"};
    for (int i = 0; i < 4; ++i) {
        db.quoteStatuses.append(TagItem{numbered(1, i), quoteNames.at(i), TagColorOption::blue});
        db.invoiceStatuses.append(TagItem{numbered(2, i), invoiceNames.at(i), TagColorOption::green});
    }
    const int clients = 2000;
    for (int i = 0; i < clients; ++i) {
        ClientItem c;
        c.id = numbered(3, i);
        c.kind = i % 3 ? ClientKind::particulier : ClientKind::professionnel;
        c.firstName = QStringLiteral("Jeanne");
        c.lastName = QStringLiteral("Martin %1").arg(i);
        c.company = i % 3 ? QString() : QStringLiteral("Société %1").arg(i);
        c.email = QStringLiteral("client%1@example.org").arg(i);
        db.clients.append(c);
    }
    const int projects = 500;
    for (int i = 0; i < projects; ++i) {
        ProjectItem p;
        p.id = numbered(4, i);
        p.title = QStringLiteral("Activité %1").arg(i);
        p.type = QStringLiteral("Client");
        p.status = QStringLiteral("En cours");
        p.iconName = QStringLiteral("briefcase");
        p.linkedClientID = numbered(3, i);
        p.startDate = QDateTime::currentDateTimeUtc().addDays(-(i % 900));
        db.projects.append(p);
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    db.documents.reserve(count);
    for (int i = 0; i < count; ++i) {
        CommercialDocumentItem d;
        d.id = numbered(5, i);
        d.kind = i % 10 ? CommercialDocumentKind::invoice : CommercialDocumentKind::quote;
        const bool quote = d.kind == CommercialDocumentKind::quote;
        d.statusID = numbered(quote ? 1 : 2, i % 4);
        d.number = QStringLiteral("%1-%2").arg(quote ? "D" : "F").arg(i, 6, 10, QLatin1Char('0'));
        d.issueDate = now.addSecs(-qint64(rng.bounded(3 * 365 * 86400)));
        d.validityDate = d.issueDate.addDays(30);
        d.dueDays = 30;
        d.clientID = numbered(3, i % clients);
        if (i % 3 == 0)
            d.linkedProjectIDs = {numbered(4, i % projects)};
        d.paymentTerms = QStringLiteral("Paiement à 30 jours");
        const int lines = 2 + i % 3;
        double total = 0;
        for (int l = 0; l < lines; ++l) {
            CommercialDocumentLine line;
            line.id = numbered(6, i * 5 + l);
            line.title = QStringLiteral("Prestation %1").arg(l);
            line.priceTTC = 50 + rng.bounded(50000) / 100.0;
            line.tvaRate = 20;
            line.quantity = 1 + l % 2;
            total += line.priceTTC * line.quantity;
            d.lines.append(line);
        }
        // A late fee on one invoice in seven.
        if (!quote && i % 7 == 0) {
            CommercialDocumentLine fee;
            fee.id = numbered(6, i * 5 + 4);
            fee.title = QStringLiteral("Indemnité forfaitaire pour frais de recouvrement");
            fee.priceTTC = 40;
            fee.tvaRate = 0;
            total += 40;
            d.lines.append(fee);
        }
        if (!quote) {
            // None, part of it, or all of it in one to three payments.
            const int payments = i % 4;
            const double share = i % 8 < 4 ? 0.5 : 1.0;
            for (int p = 0; p < payments; ++p)
                d.encaissements.append(Encaissement{numbered(7, i * 3 + p), total * share / payments,
                                                    d.issueDate.addDays(10 + p * 15), QStringLiteral("Virement bancaire"),
                                                    false, d.issueDate.addDays(10 + p * 15), false});
            d.paymentMethod = QStringLiteral("Virement bancaire");
        }
        db.documents.append(d);
    }
    return db;
}

// In the child: what a store made over the user's file holds, and how long it took.
int storeChild(const QString &file)
{
    int argc = 1;
    char name[] = "large_start";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velbra"));
    QCoreApplication::setApplicationName(QStringLiteral("Velbra Zevi"));
    StoreDefaults::setChosenFilePath(QUrl::fromLocalFile(file));
    QElapsedTimer opening;
    opening.start();
    const qint64 bytes = ChildSession::storeBytes();
    ChildFigures::print("store", QJsonObject{{QStringLiteral("bytes"), bytes},
                                             {QStringLiteral("openMs"), opening.nsecsElapsed() / 1e6}});
    return 0;
}

struct StoreRun
{
    bool ok = false;
    QJsonObject figures;
    QString error;
    qint64 fileBytes = 0;
};

StoreRun runStore(const QString &self, const AppDatabase &db)
{
    StoreRun run;
    ChildSession::Home home;
    const std::optional<qint64> bytes = home.writeOwn(db);
    if (!bytes) {
        run.error = QStringLiteral("écriture de la session impossible");
        return run;
    }
    run.fileBytes = *bytes;
    QProcess process;
    home.start(process, self, {QStringLiteral("--store"), home.sessionPath()}, false);
    if (!process.waitForFinished(600000)) {
        process.kill();
        process.waitForFinished();
        run.error = QStringLiteral("l'enfant ne s'est pas arrêté");
        return run;
    }
    const ChildFigures::Reading reading = ChildFigures::read(process.readAllStandardOutput());
    if (!reading.ok() || reading.records.isEmpty()) {
        run.error = reading.ok() ? QStringLiteral("l'enfant n'a rien donné") : reading.error;
        return run;
    }
    run.figures = reading.records.last().figures;
    run.ok = process.exitCode() == 0;
    return run;
}

double figure(const StoreRun &run, const char *key)
{
    QString error;
    const std::optional<double> value = ChildFigures::number(ChildFigures::Record{"store", run.figures}, key, &error);
    if (!value) {
        std::printf("%s\n", qPrintable(error));
        std::exit(1);
    }
    return *value;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && QByteArray(argv[1]) == "--child")
        return ShippedLaunch::child(QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && QByteArray(argv[1]) == "--store")
        return storeChild(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int count = BenchSetup::numberArgument(argc, argv, 1, 100000, 1, "un nombre de factures");
    BenchSetup::checkWrapper();
    const QString self = QCoreApplication::applicationFilePath();
    const ShippedLaunch::Display display;
    if (!display.error().isEmpty()) {
        std::printf("Mesure impossible : %s\n", qPrintable(display.error()));
        return 1;
    }

    std::printf("Préparation de la session (%d documents), fenêtre livrée (%s)…\n", count,
                qPrintable(display.description()));
    const AppDatabase db = session(count);
    const ShippedLaunch::Run empty = ShippedLaunch::run(self, session(0), ShippedLaunch::File::own);
    const StoreRun store = runStore(self, db);
    const ShippedLaunch::Run window = ShippedLaunch::run(self, db, ShippedLaunch::File::own);
    for (const QString &error : {empty.error, store.error, window.error}) {
        if (!error.isEmpty()) {
            std::printf("Mesure impossible : %s\n", qPrintable(error));
            return 1;
        }
    }
    if (!store.ok) {
        std::printf("Mesure impossible : échec de l'enfant\n");
        return 1;
    }
    const double storeMB = figure(store, "bytes") / 1e6;
    const double peakMB = window.peakBytes / 1e6;
    const double emptyMB = empty.peakBytes / 1e6;
    const double addedMB = peakMB - emptyMB;
    const double hold = window.holdMs;
    std::printf("Fichier %.1f Mo, tenus par le magasin %.1f Mo\n", store.fileBytes / 1e6, storeMB);
    std::printf("  lecture, décodage et application (sous l'écran de démarrage) %8.0f ms\n", figure(store, "openMs"));
    std::printf("  fenêtre montrée %.0f ms, verrou %.0f ms ; après Entrée : tableau de bord affiché %.0f ms, installé "
                "(transitions jouées, chiffres dessinés) %.0f ms\n",
                window.windowShownMs, window.lockShownMs, window.firstDashboardMs, window.dashboardMs);
    std::printf("  fil d'interface retenu au plus, d'un coup, après Entrée %8.1f ms  (objectif ≤ %.0f)%s\n", hold,
                holdGoalMs, hold <= holdGoalMs ? "" : "  NON atteint");
    std::printf("  plus longue retenue : %s\n", qPrintable(window.holder));
    for (const QString &held : window.holds)
        std::printf("  au-delà de %.0f ms : %s\n", holdGoalMs, qPrintable(held));
    std::printf("  sur une session vide, la fenêtre retient le fil au plus %.1f ms après Entrée (%s)\n", empty.holdMs,
                qPrintable(empty.holder));
    std::printf("  pic %.0f Mo (session vide %.0f Mo), ajout %.1f Mo (objectif ≤ %.1f × %.1f = %.1f)%s\n", peakMB,
                emptyMB, addedMB, memoryGoal, storeMB, memoryGoal * storeMB,
                addedMB <= memoryGoal * storeMB ? "" : "  NON atteint");
    const bool met = hold <= holdGoalMs && addedMB <= memoryGoal * storeMB;
    std::printf("\nObjectifs : %s\n", met ? "atteints" : "NON atteints");
    return met ? 0 : 2;
}
