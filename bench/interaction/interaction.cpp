// How long each everyday action holds the window on the large session,
// through the real section states and the real main view's services, beside
// the synchronous save of the same session in the same run. The writes
// themselves run on the pool: the time counted is the call's, from the click
// to the return to the event loop; each write is waited for (untimed) before
// the next action. Beside it, what the action leaves to run on the same
// thread before the event loop is idle again (the lists, the notification
// centre and the other views refreshing from the changed records): a
// zero-interval timer started after the call fires once the timers and posted
// events queued before it are done.
//
//   ./build/bench/interaction/interaction [repetitions] [part of an action's name]
//
// With a name, only the actions whose name holds it run; under
// `valgrind --tool=callgrind --instr-atstart=no` only the timed part of each
// (the action and what follows it) is counted. VELBRA_BENCH_BREAKDOWN=1
// prints how the part that follows the actions splits among the objects whose
// timers or events ran it.

#include "../common/bench_setup.h"
#include "../common/large_session.h"
#include "../common/timed_application.h"

#include "accounting/accounting_state.h"
#include "clients/client_form.h"
#include "clients/clients_state.h"
#include "clients/service_form.h"
#include "clients/services_state.h"
#include "components/unsaved_changes.h"
#include "documents/editor/payment_sheets.h"
#include "mainwindow/content_view.h"
#include "model/app_database.h"
#include "projects/projects_state.h"
#include "settings/settings_sheets.h"
#include "settings/settings_state.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QTemporaryDir>
#include <QTimer>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr double frameMs = 16.0;

struct Timing
{
    double best = 0;
    double median = 0;
    double worst = 0;
};

Timing summarise(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2], times.back()};
}

// Milliseconds until the event loop has run everything queued so far.
double untilIdle()
{
    QElapsedTimer elapsed;
    elapsed.start();
    bool idle = false;
    // A timer object, not QTimer::singleShot(0): that one is a posted event
    // and would run before the zero-interval timers the refreshes wait on.
    QTimer marker;
    marker.setSingleShot(true);
    marker.setInterval(0);
    QObject::connect(&marker, &QTimer::timeout, [&idle] { idle = true; });
    marker.start();
    while (!idle)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Events posted by the last handlers (deferred deletes excepted) belong to the same turn.
    QCoreApplication::sendPostedEvents();
    return elapsed.nsecsElapsed() / 1e6;
}

struct Measure
{
    Timing call;
    Timing after;
    Timing total;
};

QString idText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

template<class T>
T *sectionOf(ContentView &view, const char *key)
{
    auto *section = qobject_cast<T *>(view.section(QString::fromLatin1(key)));
    if (!section)
        qFatal("no section \"%s\"", key);
    return section;
}

// Where the follow-up goes: the time of each delivery to a timer or
// object, by the class of its owner (VELBRA_BENCH_BREAKDOWN=1).
struct Breakdown
{
    QObject *root = nullptr;
    QHash<QString, double> totals;
};
Breakdown breakdown;

// Counts a delivery in the breakdown, by the class of its owner.
void countDelivery(QObject *receiver, const char *receiverClass, int type, double ms)
{
    QObject *owner = qobject_cast<QTimer *>(receiver) && receiver->parent() ? receiver->parent() : receiver;
    if (owner == receiver && breakdown.root) {
        // A timer held as a member has no parent: the object whose
        // memory holds it is named instead (a guess good enough here).
        const auto at = reinterpret_cast<quintptr>(receiver);
        quintptr best = 0;
        for (QObject *candidate : breakdown.root->findChildren<QObject *>()) {
            const auto from = reinterpret_cast<quintptr>(candidate);
            if (from < at && at - from < 2048 && from > best) {
                best = from;
                owner = candidate;
            }
        }
    }
    const QString key = QString::fromLatin1(owner == receiver ? receiverClass : owner->metaObject()->className())
        + QLatin1Char('/') + QString::fromLatin1(receiverClass) + QLatin1Char('/') + QString::number(type);
    breakdown.totals[key] += ms;
}

} // namespace

int main(int argc, char **argv)
{
    BenchSetup::offscreenUnlessAsked();
    QTemporaryDir home;
    BenchSetup::homeIn(home);
    TimedApplication app(argc, argv);
    const int repetitions = BenchSetup::numberArgument(argc, argv, 1, 9, 3, "un nombre de répétitions");
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    std::printf("Génération de la session…\n");
    const AppDatabase db = LargeSession::generate();
    {
        const QString path = AppDataStore::defaultDatabaseURL().toLocalFile();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(*AppDatabase::encode(db, SessionFileFormat::save)) < 0) {
            std::printf("écriture de la session impossible\n");
            return 1;
        }
    }
    ContentView view;
    AppDataStore *store = view.store();
    breakdown.root = &view;
    SheetsState *sheets = view.sheets();
    std::printf("Session : %lld clients, %lld activités, %lld documents, %lld articles de stock\n",
                qint64(store->clients().size()), qint64(store->projects().size()), qint64(store->documents().size()),
                qint64(store->stockItems().size()));

    int failures = 0;
    const auto settle = [&] {
        QElapsedTimer waited;
        waited.start();
        while (view.isSaving() && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QCoreApplication::processEvents();
        if (view.showSaveFailedAlert()) {
            ++failures;
            view.setShowSaveFailedAlert(false);
        }
    };
    // Times `run` alone; `prepare` (untimed) opens what it acts on.
    const auto measure = [&](const std::function<void(int)> &prepare, const std::function<void(int)> &run) {
        std::vector<double> calls, afters, totals;
        for (int i = 0; i < repetitions; ++i) {
            if (prepare)
                prepare(i);
            // What preparing left queued is not the action's.
            untilIdle();
            QElapsedTimer timer;
            timer.start();
            CALLGRIND_START_INSTRUMENTATION;
            run(i);
            calls.push_back(timer.nsecsElapsed() / 1e6);
            if (qEnvironmentVariableIsSet("VELBRA_BENCH_BREAKDOWN"))
                app.watch(countDelivery);
            afters.push_back(untilIdle());
            app.watch({});
            CALLGRIND_STOP_INSTRUMENTATION;
            totals.push_back(calls.back() + afters.back());
            settle();
        }
        return Measure{summarise(calls), summarise(afters), summarise(totals)};
    };

    const auto wanted = [&](const char *name) {
        return only.isEmpty() || QString::fromUtf8(name).contains(only, Qt::CaseInsensitive);
    };

    // The synchronous save, in the same run.
    const Timing sync = wanted("save() synchrone") ? measure({}, [&](int) {
        if (const std::optional<QString> error = store->save())
            ++failures;
    }).call : Timing{1, 1, 1};

    auto *clients = sectionOf<ClientsState>(view, "clients");
    auto *services = sectionOf<ServicesState>(view, "services");
    auto *projects = sectionOf<ProjectsState>(view, "projects");
    auto *accounting = sectionOf<AccountingState>(view, "accounting");
    auto *settings = sectionOf<SettingsState>(view, "settings");

    struct Row
    {
        const char *name;
        Measure timing;
    };
    std::vector<Row> rows;
    const auto add = [&](const char *name, const std::function<void(int)> &prepare, const std::function<void(int)> &run) {
        if (wanted(name))
            rows.push_back({name, measure(prepare, run)});
    };

    add(
        "Client modifié, enregistré",
        [&](int i) {
            clients->startEditingClient(idText(store->clients().at(i).id));
            clients->form()->setPhone(QStringLiteral("06 00 00 00 %1").arg(i, 2, 10, QLatin1Char('0')));
        },
        [&](int) { clients->form()->save(); });
    add(
        "Nouveau service, enregistré",
        [&](int i) {
            services->openNewServiceForm();
            services->form()->setTitle(QStringLiteral("Prestation %1").arg(i));
        },
        [&](int) { services->form()->save(); });
    {
        const QVariantList menu = [&] {
            projects->selectProject(idText(store->projects().first().id));
            return projects->statusMenu();
        }();
        // Two plain statuses to go back and forth between.
        QStringList plain;
        for (const QVariant &entry : menu) {
            const QString text = entry.toMap().value(QStringLiteral("text")).toString();
            const QString key = text.trimmed().toLower();
            if (!text.isEmpty() && key != QStringLiteral("annulé") && key != QStringLiteral("terminé"))
                plain << text;
        }
        if (plain.size() < 2)
            plain = {QStringLiteral("À venir"), QStringLiteral("En cours")};
        add(
            "Statut d'une activité changé",
            [&](int i) { projects->selectProject(idText(store->projects().at(i).id)); },
            [&](int i) { projects->chooseStatus(plain.at(i % 2)); });
    }
    add(
        "Réglages des activités, enregistrés",
        [&](int i) {
            sheets->chain()->open(QStringLiteral("projectSettings"), false, QVariant());
            settings->projectSettings()->setCategoryTitle(0, QStringLiteral("Catégorie %1").arg(i));
        },
        [&](int) { settings->projectSettings()->save(); });
    {
        // Invoices with something left to pay.
        QList<QUuid> unpaid;
        for (const CommercialDocumentItem &document : store->documents()) {
            if (document.kind == CommercialDocumentKind::invoice && document.remainingAmount() > 5)
                unpaid << document.id;
        }
        AddPaymentEditor editor;
        add(
            "Paiement enregistré",
            [&](int i) {
                const QString id = idText(unpaid.at(i % unpaid.size()));
                const QString key = sheets->openAddEncaissement(id);
                editor.begin(sheets, key, id);
                editor.setAmountText(QStringLiteral("1"));
            },
            [&](int) { editor.add(); });
    }
    {
        QString entryID;
        add(
            "Entrée du livre des recettes retirée",
            [&](int) {
                const ReceiptsBookEntriesValue entries = accounting->receiptsBookEntries();
                entryID = entries.at(0).value(QStringLiteral("id")).toString();
            },
            [&](int) { accounting->removeFromReceiptsBook(entryID); });
    }
    add("Carte du résumé basculée", {}, [&](int) { accounting->toggleSummaryCard(QStringLiteral("cotis")); });
    if (store->stockItems().size() >= repetitions) {
        add(
            "Article de stock supprimé",
            [&](int i) { sheets->requestDeletion(QStringLiteral("stock"), idText(store->stockItems().at(i).id)); },
            [&](int) {
                if (const auto target = sheets->deletionTarget())
                    sheets->performDeletion(*target);
            });
    }

    std::printf("\nTemps pendant lequel l'action retient le fil appelant, sur %d essais, en millisecondes\n", repetitions);
    std::printf("« après » : ce qui suit l'action sur le même fil jusqu'au retour au repos de la boucle "
                "(médian, pire) ; « total » : action et suite (médian, pire)\n");
    std::printf("%-40s %9s %9s %10s %9s %9s %9s %9s\n", "Action", "meilleur", "médian", "× save()", "après", "pire",
                "total", "pire");
    std::printf("%-40s %9.2f %9.2f %10.2f\n", "save() synchrone", sync.best, sync.median, 1.0);
    bool withinGoal = true;
    bool afterWithinGoal = true;
    bool worstWithinGoal = true;
    for (const Row &row : rows) {
        const bool within = row.timing.call.median <= frameMs;
        const bool afterWithin = row.timing.total.median <= frameMs;
        const bool worstWithin = row.timing.total.worst <= 2 * frameMs;
        withinGoal = withinGoal && within;
        afterWithinGoal = afterWithinGoal && afterWithin;
        worstWithinGoal = worstWithinGoal && worstWithin;
        std::printf("%-40s %9.2f %9.2f %10.3f %9.2f %9.2f %9.2f %9.2f%s%s%s\n",
                    qPrintable(QString::fromUtf8(row.name).leftJustified(40, QLatin1Char(' '), true)),
                    row.timing.call.best, row.timing.call.median, row.timing.call.median / sync.median,
                    row.timing.after.median, row.timing.after.worst, row.timing.total.median, row.timing.total.worst,
                    within ? "" : "  (action au-delà d'une image)", afterWithin ? "" : "  (suite au-delà d'une image)",
                    worstWithin ? "" : "  (pire au-delà de deux images)");
    }
    std::printf("\nObjectif : chaque action ≤ %.0f ms (une image), soit ≤ 0,07 × save() : %s\n", frameMs,
                withinGoal ? "atteint" : "NON atteint");
    std::printf("Objectif : chaque action et sa suite ≤ %.0f ms (une image) : %s\n", frameMs,
                afterWithinGoal ? "atteint" : "NON atteint");
    std::printf("Objectif : la pire action avec sa suite ≤ %.0f ms (deux images) : %s\n", 2 * frameMs,
                worstWithinGoal ? "atteint" : "NON atteint");
    if (!breakdown.totals.isEmpty()) {
        QList<std::pair<double, QString>> sorted;
        for (auto it = breakdown.totals.cbegin(); it != breakdown.totals.cend(); ++it)
            sorted.append({it.value() / repetitions, it.key()});
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        for (const auto &[ms, key] : sorted)
            if (ms > 0.05)
                std::printf("  %8.2f ms  %s\n", ms, qPrintable(key));
    }
    if (failures)
        std::printf("%d enregistrement(s) en échec pendant la mesure\n", failures);
    return withinGoal && afterWithinGoal && worstWithinGoal && failures == 0 ? 0 : 2;
}
