// The launch as a user meets it, in the window the application ships
// (bench/common/shipped_launch.h): the application started as main() starts
// it (the shell: splash, then the main window) on a private X server, over a
// session whose code is asked, its tile chosen, the code typed in the lock
// screen and Return pressed, until the frame on which the dashboard stands
// settled (transitions played, figures drawn); then three seconds more. For
// each session: the time from the start to the main window's first frame and
// to the lock screen shown, from Return to the first frame showing the
// dashboard and to the settled one, the longest the interface thread was held
// from the window's first frame to the lock screen and from Return on (the
// longest single delivery of an event, with what received it and the event,
// or the longest gap between two ticks of a 1 ms timer), each event that held
// it beyond the goal, and the peak resident memory. Goal: no hold above 50 ms
// once the window shows.
// Each session runs in a process of its own (this program started again with
// --child), which hands its figures over as JSON (bench/common/child_figures.h).
// A goal missed makes the bench exit 2; a figure that cannot be read, 1.
//
//   ./build/bench/launch/launch [invoices of the large case] [part of a case's name]
//   VELBRA_BENCH_WRAP="valgrind --tool=callgrind" …: the children under a profiler
//   VELBRA_BENCH_HOLDS=1 …: every event of the children above 10 ms, on the error output
//   QT_QPA_PLATFORM=offscreen …: without an X server (not the shipped window's figures)

#include "../common/bench_setup.h"
#include "../common/large_session.h"
#include "../common/shipped_launch.h"

#include "velbra_qml_plugins.h"

#include <cstdio>

namespace {

using ShippedLaunch::holdGoalMs;

AppDatabase smallSession()
{
    AppDatabase db;
    db.sessionID = LargeSession::numberedId(90, 1);
    db.sessionName = QStringLiteral("Atelier");
    db.companySettings.displayName = QStringLiteral("Atelier");
    db.preferences.sidebarMenuItems = SidebarMenuItemConfig::defaultItems();
    for (int i = 0; i < 20; ++i) {
        ClientItem c;
        c.id = LargeSession::numberedId(91, i);
        c.firstName = QStringLiteral("Jeanne");
        c.lastName = QStringLiteral("Martin %1").arg(i);
        db.clients.append(c);
    }
    for (int i = 0; i < 40; ++i) {
        CommercialDocumentItem d;
        d.id = LargeSession::numberedId(92, i);
        d.kind = i % 2 ? CommercialDocumentKind::invoice : CommercialDocumentKind::quote;
        d.number = QStringLiteral("F-%1").arg(i);
        d.issueDate = QDateTime::currentDateTimeUtc().addDays(-i * 9);
        d.dueDays = 30;
        d.clientID = db.clients.at(i % 20).id;
        CommercialDocumentLine line;
        line.id = LargeSession::numberedId(93, i);
        line.title = QStringLiteral("Prestation");
        line.priceTTC = 120;
        line.tvaRate = 20;
        d.lines = {line};
        db.documents.append(d);
    }
    LargeSession::addStatuses(db);
    return db;
}

// The small session with `count` personal events over two years around
// today, one in ten repeating every week: a calendar kept in the
// application for years.
AppDatabase personalEvents(int count)
{
    AppDatabase db = smallSession();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<CustomCalendarEvent> events;
    events.reserve(count);
    for (int i = 0; i < count; ++i) {
        CustomCalendarEvent e;
        e.id = LargeSession::numberedId(94, i);
        e.title = QStringLiteral("Rendez-vous %1").arg(i);
        e.date = now.addDays(i % 730 - 365).addSecs(1800 * (i % 20));
        e.createdAt = now.addDays(-400);
        if (i % 10 == 0)
            e.recurrence = QStringLiteral("weekly");
        events.append(e);
    }
    db.customCalendarEvents = events;
    return db;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && QByteArray(argv[1]) == "--child")
        return ShippedLaunch::child(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int invoices = BenchSetup::numberArgument(argc, argv, 1, 100000, 1, "un nombre de factures");
    BenchSetup::checkWrapper();
    const QString self = QCoreApplication::applicationFilePath();
    const ShippedLaunch::Display display;
    if (!display.error().isEmpty()) {
        std::printf("Mesure impossible : %s\n", qPrintable(display.error()));
        return 1;
    }
    std::printf("Lancement dans la fenêtre livrée (%s) : écran de démarrage, tuile de la session, code tapé, "
                "tableau de bord\n", qPrintable(display.description()));
    std::printf("Temps depuis le départ du processus (fenêtre, verrou) puis depuis Entrée (premier affichage du "
                "tableau, tableau installé : transitions jouées, chiffres dessinés) ; retenue : la plus longue du "
                "fil d'interface, fenêtre montrée puis après Entrée\n\n");
    std::printf("%-36s %9s %9s %9s %9s %10s %9s %9s %8s\n", "session", "fichier", "fenêtre", "verrou", "premier",
                "installé", "retenu", "retenu", "pic");

    struct Case
    {
        QString name;
        std::function<AppDatabase()> make;
    };
    const std::vector<Case> cases{
        {QStringLiteral("petite (20 clients, 40 documents)"), smallSession},
        {QStringLiteral("grande (bench/common)"),
         [] {
             AppDatabase db = LargeSession::generate();
             LargeSession::addStatuses(db);
             return db;
         }},
        {QStringLiteral("%1 factures (bench/common)").arg(invoices), [invoices] { return LargeSession::invoices(invoices); }},
        {QStringLiteral("100000 événements personnels"), [] { return personalEvents(100000); }},
    };
    const QString only = argc > 2 ? QString::fromUtf8(argv[2]) : QString();
    bool metAfter = true;
    bool metBefore = true;
    bool metCalendar = true;
    for (const Case &c : cases) {
        if (!only.isEmpty() && !c.name.contains(only))
            continue;
        const ShippedLaunch::Run l = ShippedLaunch::run(self, c.make(), ShippedLaunch::File::dataFolder);
        if (!l.error.isEmpty()) {
            std::printf("%-44s mesure impossible : %s\n", qPrintable(c.name), qPrintable(l.error));
            return 1;
        }
        const bool held = l.holdMs <= holdGoalMs && l.shownHoldMs <= holdGoalMs;
        metAfter = metAfter && l.holdMs <= holdGoalMs;
        metBefore = metBefore && l.shownHoldMs <= holdGoalMs;
        std::printf("%-36s %6.1f Mo %6.0f ms %6.0f ms %6.0f ms %7.0f ms %6.0f ms %6.0f ms %5.0f Mo%s\n",
                    qPrintable(c.name.leftJustified(36, QLatin1Char(' '), true)), l.fileBytes / 1e6, l.windowShownMs,
                    l.lockShownMs, l.firstDashboardMs, l.dashboardMs, l.shownHoldMs, l.holdMs, l.peakBytes / 1e6,
                    held ? "" : "  NON atteint");
        std::printf("    plus longues retenues : %s (fenêtre montrée), %s (après Entrée)\n", qPrintable(l.shownHolder),
                    qPrintable(l.holder));
        for (const QString &hold : l.holds)
            std::printf("    au-delà de %.0f ms après Entrée : %s\n", holdGoalMs, qPrintable(hold));
        metCalendar = metCalendar && l.calendarHoldMs <= holdGoalMs;
        std::printf("    Calendrier choisi ensuite : montré en %.0f ms, retenue %.0f ms : %s%s\n", l.calendarMs,
                    l.calendarHoldMs, qPrintable(l.calendarHolder), l.calendarHoldMs <= holdGoalMs ? "" : "  NON atteint");
    }
    std::printf("\nObjectif : du code validé au tableau de bord installé et %d s au-delà, le fil d'interface jamais "
                "retenu plus de %.0f ms : %s\n",
                ShippedLaunch::watchedAfterMs / 1000, holdGoalMs, metAfter ? "atteint" : "NON atteint");
    std::printf("Objectif : de la fenêtre montrée au verrou, le fil d'interface jamais retenu plus de %.0f ms : %s\n",
                holdGoalMs, metBefore ? "atteint" : "NON atteint");
    std::printf("Objectif : du Calendrier choisi à une seconde après sa page montrée, le fil d'interface jamais "
                "retenu plus de %.0f ms : %s\n",
                holdGoalMs, metCalendar ? "atteint" : "NON atteint");
    return metAfter && metBefore && metCalendar ? 0 : 2;
}
