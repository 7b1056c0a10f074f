// The whole window started over a received session of many invoices with
// payments (by default 100,000: partial payments, late fees, linked
// activities, every status): the session is the user's own file, read as
// the window starts. Figures, each from a process of its own:
//   - the time the store takes to read, decode and apply the file (under the
//     splash: not counted as a hold);
//   - from then until the dashboard is shown and a few seconds more, the
//     longest the interface thread was held at once (the longest event, and
//     the longest gap between two ticks of a 1 ms timer) and by what;
//   - the peak resident memory, what the store holds once it has opened the
//     session, and what the session adds to the peak of the same window over
//     an empty session.
// Goals: no hold above 50 ms; what the session adds within 2.5 × what the
// store holds. Every goal missed makes the bench exit 2.
//
//   ./build/bench/large_start/large_start [invoices]
//   VELBRA_BENCH_HOLDS=1 …: every event of the window above 10 ms, on the error output
//   VELBRA_BENCH_WRAP="perf record -g -o /tmp/start.perf" …: a profiler runs the window's child

#include "../common/bench_setup.h"
#include "../common/child_figures.h"
#include "../common/child_session.h"
#include "../common/main_window.h"
#include "../common/process_memory.h"
#include "../common/timed_application.h"

#include "appcore/launch_state.h"
#include "components/engine_setup.h"
#include "mainwindow/content_view.h"
#include "model/app_database.h"
#include "platform/app_settings.h"
#include "store/app_data_store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QQuickView>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double holdGoalMs = 50;
constexpr double memoryGoal = 2.5;
// How long the window is watched once the dashboard has made its entry.
constexpr int settleMs = 3000;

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

using ProcessMemory::statusBytes;

int storeChild()
{
    ChildFigures::print("store", QJsonObject{{QStringLiteral("bytes"), ChildSession::storeBytes()}});
    return 0;
}

int windowChild(TimedApplication &app)
{
    QElapsedTimer opening;
    opening.start();
    ContentView view;
    const double openMs = opening.nsecsElapsed() / 1e6;

    double longestEventMs = 0;
    QString longestEvent;
    const bool listHolds = !qEnvironmentVariableIsEmpty("VELBRA_BENCH_HOLDS");
    QElapsedTimer since;
    since.start();
    app.watch([&](QObject *, const char *receiverClass, int type, double ms) {
        if (listHolds && ms > 10)
            std::fprintf(stderr, "hold\t%.0f ms\t%.1f ms\t%s/%d\n", since.nsecsElapsed() / 1e6 - ms, ms, receiverClass, type);
        if (ms > longestEventMs) {
            longestEventMs = ms;
            longestEvent = QString::fromLatin1(receiverClass) + QLatin1Char('/') + QString::number(type);
        }
    });
    BenchWindow::Ticks ticks;
    ticks.start();

    QElapsedTimer shown;
    shown.start();
    QQuickView window;
    if (!BenchWindow::load(window, view))
        return 1;
    window.show();
    const double makeMs = shown.nsecsElapsed() / 1e6;
    if (!BenchWindow::waitLoaded(window, view))
        return 1;
    // Where the hold is counted from: the window made, its first frame shown.
    longestEventMs = 0;
    ticks.restart();
    if (!BenchWindow::enterDashboard(view))
        return 1;
    const double entryMs = shown.nsecsElapsed() / 1e6;
    QTest::qWait(settleMs);
    app.watch({});
    ChildFigures::print("window", QJsonObject{{QStringLiteral("openMs"), openMs},
                                              {QStringLiteral("makeMs"), makeMs},
                                              {QStringLiteral("entryMs"), entryMs},
                                              {QStringLiteral("eventMs"), longestEventMs},
                                              {QStringLiteral("event"), longestEvent},
                                              {QStringLiteral("gapMs"), ticks.longestGapMs()},
                                              {QStringLiteral("peak"), statusBytes("VmHWM")},
                                              {QStringLiteral("resident"), statusBytes("VmRSS")}});
    return 0;
}

int child(const QByteArray &what)
{
    BenchWindow::softwareUnlessAsked();
    int argc = 1;
    char name[] = "large_start";
    char *argv[] = {name, nullptr};
    TimedApplication app(argc, argv);
    VelbraUi::setupApplication(app);
    AppSettings::open()->clear();
    AppLaunchState::shared().setOnboardingInProgress(false);
    return what == "--store" ? storeChild() : windowChild(app);
}

struct Run
{
    bool ok = false;
    QJsonObject figures;
    QString error;
};

// The session written as the user's own file of a fresh data folder, then a
// child started over it.
Run runChild(const QString &self, const AppDatabase &db, const QString &what, qint64 *fileBytes)
{
    Run run;
    ChildSession::Home home;
    const std::optional<qint64> bytes = home.write(db);
    if (!bytes) {
        run.error = QStringLiteral("écriture de la session impossible");
        return run;
    }
    if (fileBytes)
        *fileBytes = *bytes;
    QProcess process;
    home.start(process, self, {QStringLiteral("--child"), what}, what == QLatin1String("--window"));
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

double figure(const Run &run, const char *key)
{
    QString error;
    const std::optional<double> value = ChildFigures::number(ChildFigures::Record{"", run.figures}, key, &error);
    if (!value) {
        std::printf("%s\n", qPrintable(error));
        std::exit(1);
    }
    return *value;
}

} // namespace

int main(int argc, char **argv)
{
    BenchSetup::offscreenUnlessAsked();
    if (argc > 2 && QByteArray(argv[1]) == "--child")
        return child(argv[2]);
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const QString self = QCoreApplication::applicationFilePath();

    std::printf("Préparation de la session (%d documents)…\n", count);
    const AppDatabase db = session(count);
    qint64 fileBytes = 0;
    const Run empty = runChild(self, session(0), QStringLiteral("--window"), nullptr);
    const Run store = runChild(self, db, QStringLiteral("--store"), &fileBytes);
    const Run window = runChild(self, db, QStringLiteral("--window"), nullptr);
    for (const Run *run : {&empty, &store, &window}) {
        if (!run->error.isEmpty() || !run->ok) {
            std::printf("Mesure impossible : %s\n", qPrintable(run->error.isEmpty() ? QStringLiteral("échec de l'enfant") : run->error));
            return 1;
        }
    }
    const double storeMB = figure(store, "bytes") / 1e6;
    const double peakMB = figure(window, "peak") / 1e6;
    const double addedMB = peakMB - figure(empty, "peak") / 1e6;
    const double hold = std::max(figure(window, "eventMs"), figure(window, "gapMs"));
    std::printf("Fichier %.1f Mo, tenus par le magasin %.1f Mo\n", fileBytes / 1e6, storeMB);
    std::printf("  lecture, décodage et application (sous l'écran de démarrage) %8.0f ms\n", figure(window, "openMs"));
    std::printf("  fenêtre faite %.0f ms, tableau de bord entré %.0f ms\n", figure(window, "makeMs"), figure(window, "entryMs"));
    std::printf("  fil d'interface retenu au plus, d'un coup     %8.1f ms  (objectif ≤ %.0f)%s\n", hold, holdGoalMs,
                hold <= holdGoalMs ? "" : "  NON atteint");
    std::printf("  plus long événement : %.1f ms (%s), plus long écart du minuteur : %.1f ms\n", figure(window, "eventMs"),
                qPrintable(window.figures.value(QStringLiteral("event")).toString()), figure(window, "gapMs"));
    std::printf("  sur une session vide, la fenêtre retient le fil au plus %.1f ms (%s)\n",
                std::max(figure(empty, "eventMs"), figure(empty, "gapMs")),
                qPrintable(empty.figures.value(QStringLiteral("event")).toString()));
    std::printf("  pic %.0f Mo (session vide %.0f Mo), ajout %.1f Mo (objectif ≤ %.1f × %.1f = %.1f)%s\n", peakMB,
                figure(empty, "peak") / 1e6, addedMB, memoryGoal, storeMB, memoryGoal * storeMB,
                addedMB <= memoryGoal * storeMB ? "" : "  NON atteint");
    const bool met = hold <= holdGoalMs && addedMB <= memoryGoal * storeMB;
    std::printf("\nObjectifs : %s\n", met ? "atteints" : "NON atteints");
    return met ? 0 : 2;
}
