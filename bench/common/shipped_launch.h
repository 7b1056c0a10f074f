#pragma once

// The launch as a user meets it, in the window the application ships: the
// application made as main() makes it (QApplication, the French texts and
// fonts, the shell with its splash and main window), shown on an X server
// through the xcb platform and drawn by Qt Quick's default renderer as on a
// desktop (the children run on a private Xvfb unless QT_QPA_PLATFORM names a
// platform). The session's tile chosen on the picker, its code typed and
// Return pressed, until the frame on which the dashboard stands settled:
// the launch screen gone, the main interface faded in, the page's entry
// played, every part of the dashboard drawn with its figures (none still
// marked as coming); then a few seconds more, in which every hold counts.
//
// In the child (this program started again with --child):
//   return ShippedLaunch::child(argc, argv, "launch");
// In the parent:
//   ShippedLaunch::Display display;         // before any child starts
//   const ShippedLaunch::Run run = ShippedLaunch::run(self, db, ShippedLaunch::File::own);

#include "child_figures.h"
#include "child_session.h"
#include "main_window.h"
#include "process_memory.h"
#include "timed_application.h"
#include "../../tests/support/ui_test.h"

#include "app/launch_view_state.h"
#include "app/shell.h"
#include "appcore/recent_files_store.h"
#include "components/engine_setup.h"
#include "dashboard/dashboard_state.h"
#include "mainwindow/content_view.h"
#include "model/app_database.h"
#include "platform/settings_writes.h"
#include "store/app_data_store.h"
#include "store/store_defaults.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QIcon>
#include <QJsonArray>
#include <QMetaEnum>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace ShippedLaunch {

constexpr double holdGoalMs = 50;
// How long the window is watched once the dashboard has settled.
constexpr int watchedAfterMs = 3000;
inline const QString code = QStringLiteral("2718");
inline const QString sessionName = QStringLiteral("Banc");

// Where the session lies: the data folder's "database.cdb", or a file of the
// user's own that the application remembers (a session received, or kept
// elsewhere): both are read as the store is made, under the splash.
enum class File { dataFolder, own };

// The parent's private X server, for its children: started unless
// QT_QPA_PLATFORM names a platform already (offscreen for a quick look, or
// xcb with DISPLAY for a real desktop).
class Display
{
public:
    Display()
    {
        if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            m_description = QStringLiteral("plateforme %1 demandée").arg(qEnvironmentVariable("QT_QPA_PLATFORM"));
            return;
        }
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1600x1200x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start();
        QByteArray number;
        if (m_server.waitForStarted(5000)) {
            while (!number.contains('\n') && m_server.waitForReadyRead(10000))
                number += m_server.readAllStandardOutput();
        }
        number = number.trimmed();
        if (number.isEmpty()) {
            m_server.kill();
            m_server.waitForFinished();
            m_error = QStringLiteral("Xvfb ne démarre pas (installé ?) ; QT_QPA_PLATFORM=offscreen pour mesurer sans lui");
            return;
        }
        qputenv("DISPLAY", ":" + number);
        qputenv("QT_QPA_PLATFORM", "xcb");
        m_description = QStringLiteral("Xvfb privé :%1, plateforme xcb").arg(QString::fromLatin1(number));
    }
    ~Display()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(3000))
                m_server.kill();
            m_server.waitForFinished();
        }
    }
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;

    // Empty when the children have somewhere to show their window.
    const QString &error() const { return m_error; }
    const QString &description() const { return m_description; }

private:
    QProcess m_server;
    QString m_error;
    QString m_description;
};

namespace detail {

// A shown item of that name in a shown window of the application.
inline QQuickItem *shownNamed(const QString &name, QQuickWindow **in = nullptr)
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(window);
        if (!quick || !quick->isVisible())
            continue;
        for (QQuickItem *item : UiTest::allItems(quick->contentItem())) {
            if (item->objectName() == name && BenchWindow::isShown(item)) {
                if (in)
                    *in = quick;
                return item;
            }
        }
    }
    return nullptr;
}

inline QQuickItem *named(QQuickWindow *window, const QString &name)
{
    for (QQuickItem *item : UiTest::allItems(window->contentItem())) {
        if (item->objectName() == name)
            return item;
    }
    return nullptr;
}

// How much of an item shows: its opacity and its parents', none while hidden.
inline qreal shownOpacity(const QQuickItem *item)
{
    qreal opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->isVisible() ? item->opacity() : 0;
    return opacity;
}

// Why the dashboard has not settled yet; empty once it has: the launch
// screen, the lock and the loading screens gone, the page wholly shown
// (its entry played), nothing of it still made or marked as coming.
inline QString unsettled(QQuickWindow *window, ContentView *view)
{
    if (!view->didAnimateEntry() || !view->isMainLayoutShown() || view->showLaunchOverlay())
        return QStringLiteral("session pas encore entrée");
    for (const char *cover : {"launchOverlay", "lockOverlay", "loadingScreen"}) {
        if (QQuickItem *item = named(window, QString::fromLatin1(cover)); item && item->isVisible())
            return QStringLiteral("%1 encore là").arg(QLatin1String(cover));
    }
    if (view->isSwitchingSection())
        return QStringLiteral("changement de rubrique");
    QQuickItem *page = named(window, QStringLiteral("dashboardPage"));
    if (!page)
        return QStringLiteral("tableau de bord pas encore fait");
    if (shownOpacity(page) < 1)
        return QStringLiteral("tableau de bord en train d'apparaître");
    if (auto *dashboard = qobject_cast<DashboardState *>(view->section(QStringLiteral("dashboard")));
        dashboard && dashboard->areFiguresPending())
        return QStringLiteral("chiffres en calcul");
    for (QQuickItem *item : UiTest::allItems(page)) {
        const QByteArray type = item->metaObject()->className();
        if (type.startsWith("Shimmer") && item->property("isActive").toBool() && shownOpacity(item) > 0)
            return QStringLiteral("une partie marquée à venir");
        if (type == "QQuickLoader" && item->property("active").toBool()
            && item->property("status").toInt() != 1 /* Loader.Ready */)
            return QStringLiteral("une partie pas encore faite");
    }
    return QString();
}

inline QString eventName(int type)
{
    const char *key = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
    return key ? QString::fromLatin1(key) : QString::number(type);
}

} // namespace detail

// The child: the application over its data folder, the session in it as
// the parent wrote it; `file` is the session's path. Prints one "launch"
// record and ends.
inline int child(const QString &file)
{
    int argc = 1;
    char name[] = "velbra-zevi";
    char *argv[] = {name, nullptr};
    QElapsedTimer sinceStart;
    sinceStart.start();
    TimedApplicationOf<QApplication> app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velbra"));
    QApplication::setApplicationName(QStringLiteral("Velbra Zevi"));
    QApplication::setDesktopFileName(QStringLiteral("velbra-zevi"));
    VelbraUi::setupApplication(app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/VelbraZevi/app/images/logo_vidurizaza.svg")));

    // Every event held longer than a few milliseconds, with when it began.
    struct Held
    {
        double at;
        double ms;
        QString what;
    };
    std::vector<Held> held;
    double longestEventMs = 0;
    QString longestEvent;
    QElapsedTimer clock;
    clock.start();
    const bool listHolds = !qEnvironmentVariableIsEmpty("VELBRA_BENCH_HOLDS");
    app.watch([&](QObject *, const char *receiverClass, int type, double ms) {
        if (ms < 5)
            return;
        const QString what = QString::fromLatin1(receiverClass) + QLatin1Char('/') + detail::eventName(type);
        const double at = clock.nsecsElapsed() / 1e6 - ms;
        held.push_back({at, ms, what});
        if (listHolds && ms > 10)
            std::fprintf(stderr, "hold\t%.0f ms\t%.1f ms\t%s\n", at, ms, qPrintable(what));
        if (ms > longestEventMs) {
            longestEventMs = ms;
            longestEvent = what;
        }
    });
    BenchWindow::Ticks ticks;
    ticks.start();
    const auto restartHolds = [&] {
        longestEventMs = 0;
        longestEvent.clear();
        held.clear();
        ticks.restart();
    };

    // A returning user: the beta welcome put away for good, the session the
    // first of the recent ones, a file of the user's remembered as theirs.
    const QUrl url = QUrl::fromLocalFile(file);
    SettingsWrites::write({{LaunchViewState::betaWelcomeDismissedKey(), true}});
    if (!SessionFiles::samePath(file, AppDataStore::defaultDatabaseURL().toLocalFile()))
        StoreDefaults::setChosenFilePath(url);
    RecentFilesStore::shared().load();
    RecentFilesStore::shared().add(url, std::nullopt, sessionName);

    Shell shell;
    if (!shell.start()) {
        std::fprintf(stderr, "la fenêtre ne se charge pas\n");
        return 1;
    }
    QQuickWindow *main = shell.mainWindow();
    ContentView *view = shell.contentView();
    // With the holds listed, the steps of the launch between them.
    const auto step = [&](const char *what) {
        if (listHolds)
            std::fprintf(stderr, "step\t%.0f ms\t%s\n", clock.nsecsElapsed() / 1e6, what);
    };
    QObject::connect(view, &ContentView::prepareMainLayoutChanged, view,
                     [&] { step(view->prepareMainLayout() ? "interface en préparation" : "préparation abandonnée"); });
    QObject::connect(view, &ContentView::drawMainLayoutAheadChanged, view, [&] {
        step(view->drawMainLayoutAhead() == 1 ? "interface dessinée d'avance, transparente"
                                               : view->drawMainLayoutAhead() == 2 ? "interface dessinée d'avance"
                                                                                  : "interface plus dessinée d'avance");
    });
    // Frames are swapped on the render thread: counted there, read here.
    std::atomic<int> frames{0};
    std::atomic<qint64> lastFrameNs{0};
    QObject::connect(main, &QQuickWindow::frameSwapped, main, [&] {
        lastFrameNs = clock.nsecsElapsed();
        ++frames;
    }, Qt::DirectConnection);
    double windowShownMs = -1;
    if (!QTest::qWaitFor([&] { return frames > 0; }, 60000)) {
        std::fprintf(stderr, "la fenêtre ne se montre pas\n");
        return 1;
    }
    windowShownMs = sinceStart.nsecsElapsed() / 1e6;
    step("fenêtre montrée");
    restartHolds();

    QQuickWindow *launchWindow = nullptr;
    QQuickItem *tile = nullptr;
    if (!QTest::qWaitFor([&] { return (tile = detail::shownNamed(QStringLiteral("recentTile_") + sessionName,
                                                                 &launchWindow)) != nullptr; },
                         60000)) {
        std::fprintf(stderr, "la session n'est pas proposée au lancement\n");
        return 1;
    }
    const double pickerShownMs = sinceStart.nsecsElapsed() / 1e6;
    step("tuile de la session montrée");
    QTest::qWait(800);
    launchWindow->requestActivate();
    if (!QTest::qWaitForWindowActive(launchWindow) || !UiTest::click(launchWindow, tile)) {
        std::fprintf(stderr, "la session proposée ne se choisit pas\n");
        return 1;
    }
    QQuickItem *field = nullptr;
    if (!QTest::qWaitFor([&] { return (field = detail::shownNamed(QStringLiteral("lockCodeField"), &launchWindow)) != nullptr; },
                         60000)) {
        std::fprintf(stderr, "l'écran de verrouillage ne se montre pas\n");
        return 1;
    }
    const double lockShownMs = sinceStart.nsecsElapsed() / 1e6;
    step("verrou montré");
    // As a user reads the screen before typing: the launch's animations end.
    QTest::qWait(800);
    launchWindow->requestActivate();
    const bool active = QTest::qWaitForWindowActive(launchWindow);
    const bool clicked = active && (field->hasActiveFocus() || UiTest::click(launchWindow, field));
    if (!clicked || !QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 5000)) {
        std::fprintf(stderr, "le champ du code ne prend pas le focus\n");
        return 1;
    }
    for (const QChar c : code) {
        QTest::sendKeyEvent(QTest::Press, launchWindow, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, launchWindow, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::qWait(100);
    const double shownEventMs = longestEventMs;
    const QString shownEvent = longestEvent;
    const double shownGapMs = ticks.longestGapMs();

    // From Return on, every hold is the entry's.
    restartHolds();
    const double returnMs = clock.nsecsElapsed() / 1e6;
    step("Entrée");
    QTest::keyClick(launchWindow, Qt::Key_Return);
    // The first frame that shows any of the dashboard, then the first drawn
    // once it has settled.
    double firstDashboardMs = -1;
    double settledMs = -1;
    int settledAfterFrame = -1;
    double settledSeenMs = -1;
    QString waitingFor;
    QElapsedTimer opening;
    opening.start();
    int seenFrames = frames;
    const int framesAtReturn = frames;
    while (opening.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (settledAfterFrame >= 0) {
            // No frame after it: nothing changed since, the last one drawn
            // shows it settled (taken when it was seen so, no earlier).
            const bool drawn = frames > settledAfterFrame;
            if (drawn || clock.nsecsElapsed() / 1e6 - settledSeenMs > 1000) {
                settledMs = (drawn ? lastFrameNs / 1e6 : settledSeenMs) - returnMs;
                step("tableau de bord installé");
                break;
            }
            continue;
        }
        if (frames == seenFrames)
            continue;
        seenFrames = frames;
        // The walks of the window's items are the bench's, not holds: the
        // ticks start again after them.
        if (firstDashboardMs < 0) {
            if (QQuickItem *page = detail::named(main, QStringLiteral("dashboardPage"));
                page && detail::shownOpacity(page) > 0.02)
                firstDashboardMs = lastFrameNs / 1e6 - returnMs;
        }
        waitingFor = detail::unsettled(main, view);
        if (waitingFor.isEmpty()) {
            settledAfterFrame = seenFrames;
            settledSeenMs = clock.nsecsElapsed() / 1e6;
        }
        ticks.skip();
    }
    if (settledMs < 0) {
        const QString why = seenFrames == framesAtReturn ? QStringLiteral("aucune image dessinée après Entrée") : waitingFor;
        std::fprintf(stderr, "le tableau de bord ne s'installe pas (%s)\n", qPrintable(why));
        return 1;
    }
    // What the screens deferred, and the saves a start makes.
    QTest::qWait(watchedAfterMs);
    if (qEnvironmentVariableIsSet("VELBRA_BENCH_SHOT"))
        main->grabWindow().save(qEnvironmentVariable("VELBRA_BENCH_SHOT"));
    QJsonArray holds;
    for (const Held &h : held) {
        if (h.ms > holdGoalMs)
            holds.append(QJsonObject{{QStringLiteral("at"), h.at - returnMs}, {QStringLiteral("ms"), h.ms},
                                     {QStringLiteral("what"), h.what}});
    }
    const double enteredEventMs = longestEventMs;
    const QString enteredEvent = longestEvent;
    const double enteredGapMs = ticks.longestGapMs();
    const double enteredGapAtMs = ticks.longestGapAtMs() - returnMs;

    // Then the Calendrier page, chosen in the sidebar: from the click until
    // the page shows its month (made, its entries there), and a second more.
    QQuickItem *toggle = detail::shownNamed(QStringLiteral("sidebarToggleButton"));
    if (!toggle || !UiTest::click(main, toggle)) {
        std::fprintf(stderr, "la barre latérale ne s'ouvre pas\n");
        return 1;
    }
    QQuickItem *calendarCard = nullptr;
    const bool cardShown = QTest::qWaitFor([&] {
        for (QQuickItem *item : UiTest::allItems(main->contentItem())) {
            if (item->objectName() == QLatin1String("sidebarMenuCard") && item->property("key").toString() == QLatin1String("calendar")
                && BenchWindow::isShown(item))
                calendarCard = item;
        }
        return calendarCard != nullptr;
    }, 10000);
    // The sidebar's own animation ends, as a user's eye follows it.
    QTest::qWait(800);
    restartHolds();
    const double calendarClickMs = clock.nsecsElapsed() / 1e6;
    step("Calendrier");
    if (!cardShown || !UiTest::click(main, calendarCard)) {
        std::fprintf(stderr, "le Calendrier n'est pas proposé\n");
        return 1;
    }
    double calendarShownMs = -1;
    QElapsedTimer choosing;
    choosing.start();
    while (choosing.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QQuickItem *page = detail::named(main, QStringLiteral("calendarPage"));
        QQuickItem *grid = page ? detail::named(main, QStringLiteral("calendarScreenLayout")) : nullptr;
        if (view->selectedMenuKey() == QLatin1String("calendar") && !view->isSwitchingSection() && grid
            && detail::shownOpacity(grid) >= 1 && UiTest::pagesSettled(main)) {
            calendarShownMs = clock.nsecsElapsed() / 1e6 - calendarClickMs;
            break;
        }
        ticks.skip();
    }
    if (calendarShownMs < 0) {
        std::fprintf(stderr, "le Calendrier ne se montre pas\n");
        return 1;
    }
    step("Calendrier montré");
    QTest::qWait(1000);
    app.watch({});
    ChildFigures::print("launch", QJsonObject{{QStringLiteral("windowShownMs"), windowShownMs},
                                              {QStringLiteral("pickerShownMs"), pickerShownMs},
                                              {QStringLiteral("lockShownMs"), lockShownMs},
                                              {QStringLiteral("shownEventMs"), shownEventMs},
                                              {QStringLiteral("shownEvent"), shownEvent},
                                              {QStringLiteral("shownGapMs"), shownGapMs},
                                              {QStringLiteral("firstDashboardMs"), firstDashboardMs},
                                              {QStringLiteral("dashboardMs"), settledMs},
                                              {QStringLiteral("longestEventMs"), enteredEventMs},
                                              {QStringLiteral("longestEvent"), enteredEvent},
                                              {QStringLiteral("longestGapMs"), enteredGapMs},
                                              {QStringLiteral("longestGapAt"), enteredGapAtMs},
                                              {QStringLiteral("calendarMs"), calendarShownMs},
                                              {QStringLiteral("calendarEventMs"), longestEventMs},
                                              {QStringLiteral("calendarEvent"), longestEvent},
                                              {QStringLiteral("calendarGapMs"), ticks.longestGapMs()},
                                              {QStringLiteral("holds"), holds},
                                              {QStringLiteral("peakBytes"), ProcessMemory::statusBytes("VmHWM")},
                                              {QStringLiteral("residentBytes"), ProcessMemory::statusBytes("VmRSS")}});
    std::fflush(stdout);
    // The windows and the store are left to the system: their teardown is not the launch's.
    std::_Exit(0);
}

// What the parent reads of a child's launch.
struct Run
{
    double windowShownMs = 0;
    double lockShownMs = 0;
    double shownHoldMs = 0;
    QString shownHolder;
    double firstDashboardMs = 0;
    double dashboardMs = 0;
    double holdMs = 0;
    QString holder;
    // Each event above the goal after Return: when, how long, what held.
    QStringList holds;
    // The Calendrier page chosen next: until it shows, and the longest hold
    // from the click to a second after.
    double calendarMs = 0;
    double calendarHoldMs = 0;
    QString calendarHolder;
    qint64 peakBytes = 0;
    qint64 fileBytes = 0;
    QString error;
};

// The session written where `file` says, the application started over it in
// a process of its own (`self --child <path>`), and its figures read.
inline Run run(const QString &self, AppDatabase db, File file)
{
    Run result;
    db.preferences.appPassword = code;
    ChildSession::Home home;
    const std::optional<qint64> bytes = file == File::own ? home.writeOwn(db) : home.write(db);
    if (!bytes) {
        result.error = QStringLiteral("écriture de la session impossible");
        return result;
    }
    result.fileBytes = *bytes;
    QProcess process;
    home.start(process, self, {QStringLiteral("--child"), home.sessionPath()}, true);
    if (!process.waitForFinished(1800000) || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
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
    const auto first = lock ? ChildFigures::number(record, "firstDashboardMs", &error) : std::nullopt;
    const auto dashboard = first ? ChildFigures::number(record, "dashboardMs", &error) : std::nullopt;
    const auto event = dashboard ? ChildFigures::number(record, "longestEventMs", &error) : std::nullopt;
    const auto gap = event ? ChildFigures::number(record, "longestGapMs", &error) : std::nullopt;
    const auto gapAt = gap ? ChildFigures::number(record, "longestGapAt", &error) : std::nullopt;
    const auto holder = gapAt ? ChildFigures::text(record, "longestEvent", &error) : std::nullopt;
    const auto peak = holder ? ChildFigures::bytes(record, "peakBytes", &error) : std::nullopt;
    const auto calendar = peak ? ChildFigures::number(record, "calendarMs", &error) : std::nullopt;
    const auto calendarEvent = calendar ? ChildFigures::number(record, "calendarEventMs", &error) : std::nullopt;
    const auto calendarGap = calendarEvent ? ChildFigures::number(record, "calendarGapMs", &error) : std::nullopt;
    const auto calendarHolder = calendarGap ? ChildFigures::text(record, "calendarEvent", &error) : std::nullopt;
    if (!calendarHolder)
        return result;
    if (!record.figures.value(QStringLiteral("holds")).isArray()) {
        error = QStringLiteral("liste « holds » absente");
        return result;
    }
    result.windowShownMs = *window;
    result.shownHoldMs = std::max(*shownEvent, *shownGap);
    result.shownHolder = QStringLiteral("%1 (%2 ms)").arg(*shownHolder).arg(*shownEvent, 0, 'f', 0);
    if (*shownGap > *shownEvent)
        result.shownHolder += QStringLiteral(", et %1 ms entre deux tours").arg(*shownGap, 0, 'f', 0);
    result.lockShownMs = *lock;
    result.firstDashboardMs = *first;
    result.dashboardMs = *dashboard;
    result.holdMs = std::max(*event, *gap);
    result.holder = QStringLiteral("%1 (%2 ms)").arg(*holder).arg(*event, 0, 'f', 0);
    if (*gap > *event)
        result.holder += QStringLiteral(", et %1 ms entre deux tours, à %2 ms").arg(*gap, 0, 'f', 0).arg(*gapAt, 0, 'f', 0);
    for (const QJsonValue &value : record.figures.value(QStringLiteral("holds")).toArray()) {
        const QJsonObject hold = value.toObject();
        result.holds.append(QStringLiteral("%1 ms à %2 ms : %3")
                                .arg(hold.value(QStringLiteral("ms")).toDouble(), 0, 'f', 0)
                                .arg(hold.value(QStringLiteral("at")).toDouble(), 0, 'f', 0)
                                .arg(hold.value(QStringLiteral("what")).toString()));
    }
    result.peakBytes = *peak;
    result.calendarMs = *calendar;
    result.calendarHoldMs = std::max(*calendarEvent, *calendarGap);
    result.calendarHolder = QStringLiteral("%1 (%2 ms)").arg(*calendarHolder).arg(*calendarEvent, 0, 'f', 0);
    if (*calendarGap > *calendarEvent)
        result.calendarHolder += QStringLiteral(", et %1 ms entre deux tours").arg(*calendarGap, 0, 'f', 0);
    return result;
}

} // namespace ShippedLaunch
