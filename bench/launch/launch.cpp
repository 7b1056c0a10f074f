// The launch as a user meets it: the application started as main() starts it
// (the shell: splash, then the main window), over a session whose code is
// asked, the code typed in the lock screen and Return pressed, until the
// dashboard is drawn; then a second more. For each session: the time from
// the start to the main window's first frame and to the lock screen shown,
// from Return to the dashboard drawn, the longest the interface thread was
// held from the window's first frame to the lock screen and from Return on
// (the longest single delivery of an event, with what received it, or the
// longest gap between two ticks of a 1 ms timer), and the peak resident
// memory. Goal: no hold above 50 ms once the window shows.
// Each session runs in a process of its own (this program started again with
// --child), which hands its figures over as JSON (bench/common/child_figures.h).
// A goal missed makes the bench exit 2; a figure that cannot be read, 1.
//
//   ./build/bench/launch/launch [invoices of the large case] [part of a case's name]
//   VELBRA_BENCH_WRAP="valgrind --tool=callgrind" …: the children under a profiler

#include "../common/bench_setup.h"
#include "../common/child_figures.h"
#include "../common/child_session.h"
#include "../common/large_session.h"
#include "../common/main_window.h"
#include "../common/process_memory.h"
#include "../common/timed_application.h"
#include "../../tests/support/ui_test.h"

#include "app/launch_view_state.h"
#include "appcore/recent_files_store.h"
#include "app/shell.h"
#include "mainwindow/content_view.h"
#include "model/app_database.h"
#include "platform/settings_writes.h"
#include "store/app_data_store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr double holdGoalMs = 50;
const QString code = QStringLiteral("2718");

using BenchWindow::isShown;

// A shown item of that name in a shown window of the application.
QQuickItem *shownNamed(const QString &name, QQuickWindow **in = nullptr)
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(window);
        if (!quick || !quick->isVisible())
            continue;
        for (QQuickItem *item : UiTest::allItems(quick->contentItem())) {
            if (item->objectName() == name && isShown(item)) {
                if (in)
                    *in = quick;
                return item;
            }
        }
    }
    return nullptr;
}

int child()
{
    BenchWindow::softwareUnlessAsked();
    int argc = 1;
    char name[] = "launch";
    char *argv[] = {name, nullptr};
    QElapsedTimer sinceStart;
    sinceStart.start();
    TimedApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velbra"));
    QCoreApplication::setApplicationName(QStringLiteral("Velbra Zevi"));
    VelbraUi::setupApplication(app);

    double longestEventMs = 0;
    QByteArray longestEvent;
    app.watch([&](QObject *, const char *receiverClass, int type, double ms) {
        if (ms > longestEventMs) {
            longestEventMs = ms;
            longestEvent = QByteArray(receiverClass) + '/' + QByteArray::number(type);
        }
    });
    // The interface thread's ticks: the longest gap between two is a hold too.
    BenchWindow::Ticks ticks;
    ticks.start();

    // A returning user: the beta welcome was put away for good, and the
    // session is the first of the recent ones.
    SettingsWrites::write({{LaunchViewState::betaWelcomeDismissedKey(), true}});
    RecentFilesStore::shared().load();
    RecentFilesStore::shared().add(AppDataStore::defaultDatabaseURL(), std::nullopt, QStringLiteral("Banc"));
    Shell shell;
    if (!shell.start()) {
        std::fprintf(stderr, "la fenêtre ne se charge pas\n");
        return 1;
    }
    // From the main window's first frame on: the holds once the window shows.
    QQuickWindow *main = shell.mainWindow();
    double windowShownMs = -1;
    QObject::connect(main, &QQuickWindow::frameSwapped, main, [&] {
        if (windowShownMs >= 0)
            return;
        windowShownMs = sinceStart.nsecsElapsed() / 1e6;
        longestEventMs = 0;
        longestEvent.clear();
        ticks.restart();
    }, Qt::DirectConnection);
    // The picker's tile of the session, clicked once the launch's animations end.
    QQuickWindow *lockWindow = nullptr;
    QQuickItem *tile = nullptr;
    if (!QTest::qWaitFor([&] { return (tile = shownNamed(QStringLiteral("recentTile_Banc"), &lockWindow)) != nullptr; },
                         60000)) {
        std::fprintf(stderr, "la session n'est pas proposée au lancement\n");
        return 1;
    }
    const double pickerShownMs = sinceStart.nsecsElapsed() / 1e6;
    QTest::qWait(800);
    lockWindow->requestActivate();
    if (!QTest::qWaitForWindowActive(lockWindow) || !UiTest::click(lockWindow, tile)) {
        std::fprintf(stderr, "la session proposée ne se choisit pas\n");
        return 1;
    }
    QQuickItem *field = nullptr;
    if (!QTest::qWaitFor([&] { return (field = shownNamed(QStringLiteral("lockCodeField"), &lockWindow)) != nullptr; },
                         60000)) {
        std::fprintf(stderr, "l'écran de verrouillage ne se montre pas\n");
        return 1;
    }
    const double lockShownMs = sinceStart.nsecsElapsed() / 1e6;
    // As a user reads the screen before typing: the launch's animations end.
    QTest::qWait(800);
    lockWindow->requestActivate();
    const bool active = QTest::qWaitForWindowActive(lockWindow);
    const bool clicked = active && (field->hasActiveFocus() || UiTest::click(lockWindow, field));
    if (!clicked || !QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 5000)) {
        QQuickItem *focus = lockWindow->activeFocusItem();
        std::fprintf(stderr, "le champ du code ne prend pas le focus (fenêtre %s, active %d, clic %d, focus sur %s)\n",
                     lockWindow->metaObject()->className(), active, clicked,
                     focus ? qPrintable(UiTest::detail::describe(focus)) : "rien");
        if (qEnvironmentVariableIsSet("VELBRA_BENCH_SHOT"))
            lockWindow->grabWindow().save(qEnvironmentVariable("VELBRA_BENCH_SHOT"));
        return 1;
    }
    for (const QChar c : code) {
        QTest::sendKeyEvent(QTest::Press, lockWindow, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, lockWindow, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::qWait(100);
    const double shownEventMs = longestEventMs;
    const QByteArray shownEvent = longestEvent;
    const double shownGapMs = ticks.longestGapMs();
    // From Return on, every hold is the opening's.
    longestEventMs = 0;
    longestEvent.clear();
    ticks.restart();
    int frames = 0;
    ContentView *view = shell.contentView();
    QObject::connect(main, &QQuickWindow::frameSwapped, [&] { ++frames; });
    QElapsedTimer opening;
    opening.start();
    QTest::keyClick(lockWindow, Qt::Key_Return);
    int readyFrames = -1;
    double dashboardMs = -1;
    while (opening.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (readyFrames < 0) {
            // The walk of the window's items is the bench's, not a hold: the
            // ticks start again after it.
            if (view && view->didAnimateEntry() && view->isMainLayoutShown()
                && shownNamed(QStringLiteral("dashboardPage")))
                readyFrames = frames;
            ticks.skip();
        } else if (frames > readyFrames) {
            dashboardMs = opening.nsecsElapsed() / 1e6;
            break;
        }
    }
    if (dashboardMs < 0) {
        std::fprintf(stderr, "le tableau de bord ne se montre pas\n");
        return 1;
    }
    // What the screens deferred.
    QTest::qWait(1000);
    if (qEnvironmentVariableIsSet("VELBRA_BENCH_SHOT"))
        main->grabWindow().save(qEnvironmentVariable("VELBRA_BENCH_SHOT"));
    ChildFigures::print("launch", QJsonObject{{QStringLiteral("windowShownMs"), windowShownMs},
                                              {QStringLiteral("pickerShownMs"), pickerShownMs},
                                              {QStringLiteral("lockShownMs"), lockShownMs},
                                              {QStringLiteral("shownEventMs"), shownEventMs},
                                              {QStringLiteral("shownEvent"), QString::fromLatin1(shownEvent)},
                                              {QStringLiteral("shownGapMs"), shownGapMs},
                                              {QStringLiteral("dashboardMs"), dashboardMs},
                                              {QStringLiteral("longestEventMs"), longestEventMs},
                                              {QStringLiteral("longestEvent"), QString::fromLatin1(longestEvent)},
                                              {QStringLiteral("longestGapMs"), ticks.longestGapMs()},
                                              {QStringLiteral("peakBytes"), ProcessMemory::statusBytes("VmHWM")}});
    app.watch({});
    std::fflush(stdout);
    // The windows and the store are left to the system: their teardown is not the launch's.
    std::_Exit(0);
}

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

struct Launch
{
    double windowShownMs = 0;
    double shownHoldMs = 0;
    QString shownHolder;
    double lockShownMs = 0;
    double dashboardMs = 0;
    double holdMs = 0;
    QString holder;
    qint64 peakBytes = 0;
    qint64 fileBytes = 0;
    QString error;
};

Launch launch(const QString &self, AppDatabase db)
{
    Launch result;
    db.preferences.appPassword = code;
    ChildSession::Home home;
    const std::optional<qint64> bytes = home.write(db);
    if (!bytes) {
        result.error = QStringLiteral("écriture de la session impossible");
        return result;
    }
    result.fileBytes = *bytes;
    // A profiler may run the child: VELBRA_BENCH_WRAP="valgrind --tool=callgrind".
    QProcess process;
    home.start(process, self, {QStringLiteral("--child")}, true);
    if (!process.waitForFinished(1800000) || process.exitCode() != 0) {
        process.kill();
        result.error = QStringLiteral("le lancement n'est pas allé jusqu'au tableau de bord");
        return result;
    }
    const ChildFigures::Reading reading = ChildFigures::read(process.readAllStandardOutput());
    if (!reading.ok() || reading.records.size() != 1) {
        result.error = reading.ok() ? QStringLiteral("aucun chiffre reçu du lancement") : reading.error;
        return result;
    }
    const ChildFigures::Record &record = reading.records.first();
    QString &error = result.error;
    const auto window = ChildFigures::number(record, "windowShownMs", &error);
    const auto shownEvent = window ? ChildFigures::number(record, "shownEventMs", &error) : std::nullopt;
    const auto shownGap = shownEvent ? ChildFigures::number(record, "shownGapMs", &error) : std::nullopt;
    const auto shownHolder = shownGap ? ChildFigures::text(record, "shownEvent", &error) : std::nullopt;
    const auto lock = shownHolder ? ChildFigures::number(record, "lockShownMs", &error) : std::nullopt;
    const auto dashboard = lock ? ChildFigures::number(record, "dashboardMs", &error) : std::nullopt;
    const auto event = dashboard ? ChildFigures::number(record, "longestEventMs", &error) : std::nullopt;
    const auto gap = event ? ChildFigures::number(record, "longestGapMs", &error) : std::nullopt;
    const auto holder = gap ? ChildFigures::text(record, "longestEvent", &error) : std::nullopt;
    const auto peak = holder ? ChildFigures::bytes(record, "peakBytes", &error) : std::nullopt;
    if (!peak)
        return result;
    result.windowShownMs = *window;
    result.shownHoldMs = std::max(*shownEvent, *shownGap);
    result.shownHolder = QStringLiteral("%1 (%2 ms)").arg(*shownHolder).arg(*shownEvent, 0, 'f', 0);
    if (*shownGap > *shownEvent)
        result.shownHolder += QStringLiteral(", et %1 ms entre deux tours").arg(*shownGap, 0, 'f', 0);
    result.lockShownMs = *lock;
    result.dashboardMs = *dashboard;
    result.holdMs = std::max(*event, *gap);
    result.holder = QStringLiteral("%1 (%2 ms)").arg(*holder).arg(*event, 0, 'f', 0);
    if (*gap > *event)
        result.holder += QStringLiteral(", et %1 ms entre deux tours").arg(*gap, 0, 'f', 0);
    result.peakBytes = *peak;
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    BenchSetup::offscreenUnlessAsked();
    if (argc > 1 && QByteArray(argv[1]) == "--child")
        return child();
    QCoreApplication app(argc, argv);
    const int invoices = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const QString self = QCoreApplication::applicationFilePath();
    std::printf("Lancement (rendu logiciel) : écran de démarrage, code tapé dans l'écran de verrouillage, tableau de bord\n");
    std::printf("Temps depuis le départ du processus (fenêtre, verrou) puis depuis Entrée (tableau) ; retenue : la plus "
                "longue du fil d'interface, fenêtre montrée puis après Entrée\n\n");
    std::printf("%-36s %9s %9s %9s %10s %9s %9s %8s\n", "session", "fichier", "fenêtre", "verrou", "tableau", "retenu",
                "retenu", "pic");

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
    };
    const QString only = argc > 2 ? QString::fromUtf8(argv[2]) : QString();
    bool met = true;
    for (const Case &c : cases) {
        if (!only.isEmpty() && !c.name.contains(only))
            continue;
        const Launch l = launch(self, c.make());
        if (!l.error.isEmpty()) {
            std::printf("%-44s mesure impossible : %s\n", qPrintable(c.name), qPrintable(l.error));
            return 1;
        }
        const bool held = l.holdMs <= holdGoalMs && l.shownHoldMs <= holdGoalMs;
        met = met && held;
        std::printf("%-36s %6.1f Mo %6.0f ms %6.0f ms %7.0f ms %6.0f ms %6.0f ms %5.0f Mo%s\n",
                    qPrintable(c.name.leftJustified(36, QLatin1Char(' '), true)), l.fileBytes / 1e6, l.windowShownMs,
                    l.lockShownMs, l.dashboardMs, l.shownHoldMs, l.holdMs, l.peakBytes / 1e6,
                    held ? "" : "  NON atteint");
        std::printf("    plus longues retenues : %s (fenêtre montrée), %s (après Entrée)\n", qPrintable(l.shownHolder),
                    qPrintable(l.holder));
    }
    std::printf("\nObjectif : la fenêtre montrée, jusqu'au verrou puis du code validé au tableau de bord, le fil "
                "d'interface jamais retenu plus de %.0f ms : %s\n",
                holdGoalMs, met ? "atteint" : "NON atteint");
    return met ? 0 : 2;
}
