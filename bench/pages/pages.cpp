// The whole window over sessions of 10,000 records of each kind a page lists
// (subscriptions, declarations, external tools, stock items, clients,
// services, documents, activities, personal events): each page and tab is
// shown, then the detail panel (or sheet) of the kind's first record. For
// each view: the time from the request until a frame has been drawn with the
// view's records, the longest the interface thread was held meanwhile (the
// longest gap between two ticks of a 1 ms timer, the request's own call
// included), and the peak resident memory of the view. Goals: drawn within
// 250 ms, no hold above 50 ms, and what the session adds to the peak of the
// same view over an empty session (for a detail panel: over the same panel
// of a session of one record of the kind) within 2.5 × what the store holds
// once it has opened that session (both read in processes of their own).
// Each session runs three times (VELBRA_BENCH_RUNS), each figure being the
// median of the three. Every goal missed makes the bench exit 2; a figure a
// child could not hand over (bench/common/child_figures.h), or a child that
// stopped before its last view, 1.
//
//   ./build/bench/pages/pages [records] [part of a kind's name]
//   VELBRA_BENCH_WRAP="heaptrack -o /tmp/pages" ./build/bench/pages/pages 10000 abonnements
//   VELBRA_BENCH_RUNS=1 …: one run of each session (a profiler's wrap runs once)
//   VELBRA_BENCH_VIEWS=1 …: the first views only
//   VELBRA_BENCH_LIVE=1 …: the window ends after its last view without freeing
//     anything, so that heaptrack's "leaked" figure is what it held then
//   VELBRA_BENCH_ITEMS=1 …: after each view, the items of the window by type
//     (and how many of them are shown, and shown with rounded corners) on
//     the error output, to compare a session with the empty one
//   VELBRA_BENCH_MALLOC=1 …: after each view, what malloc holds and has free
//     in each arena (malloc_info) on the error output
//
// Each session runs in a process of its own (this program, started again
// with --child), so that each peak is that session's.

#include "../common/bench_setup.h"
#include "../common/child_session.h"
#include "../common/large_session.h"
#include "../common/main_window.h"
#include "../common/process_memory.h"
#include "page_figures.h"

#include "accounting/accounting_state.h"
#include "appcore/launch_state.h"
#include "clients/clients_state.h"
#include "clients/services_state.h"
#include "components/engine_setup.h"
#include "contributions/contributions_state.h"
#include "documents/section/documents_state.h"
#include "externaltools/external_tools_state.h"
#include "mainwindow/content_view.h"
#include "model/app_database.h"
#include "model/record_ids.h"
#include "platform/app_settings.h"
#include "projects/projects_state.h"
#include "stock/stock_state.h"
#include "store/app_data_store.h"
#include "subscriptions/subscriptions_state.h"

#include "velbra_qml_plugins.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr double drawnGoalMs = 250;
constexpr double holdGoalMs = 50;
constexpr double memoryGoal = 2.5;

const QStringList kinds = {QStringLiteral("abonnements"), QStringLiteral("déclarations"),
                           QStringLiteral("outils externes"), QStringLiteral("articles de stock"),
                           QStringLiteral("clients"), QStringLiteral("prestations"), QStringLiteral("documents"),
                           QStringLiteral("activités"), QStringLiteral("événements personnels")};

QUuid numbered(int kind, int n)
{
    return QUuid(uint(n), ushort(kind), 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 9);
}

// A session of `count` records of one kind, with the statuses and settings a
// session has; the documents as a working session holds them, with their
// clients, activities and photos (LargeSession::invoices).
AppDatabase session(const QString &kind, int count)
{
    AppDatabase db;
    db.preferences.sidebarMenuItems = SidebarMenuItemConfig::defaultItems();
    db.companySettings.displayName = QStringLiteral("Atelier");
    db.sessionName = QStringLiteral("Banc des pages");
    db.sessionID = numbered(99, 0);
    db.projectStatusOptions = {QStringLiteral("En cours"), QStringLiteral("Terminé")};
    db.projectTypeOptions = {QStringLiteral("Client"), QStringLiteral("Personnel")};
    db.quoteStatuses = {TagItem{numbered(1, 0), QStringLiteral("Brouillon"), TagColorOption::gray},
                        TagItem{numbered(1, 1), QStringLiteral("Envoyé"), TagColorOption::blue}};
    db.invoiceStatuses = {TagItem{numbered(2, 0), QStringLiteral("Envoyée"), TagColorOption::blue},
                          TagItem{numbered(2, 1), QStringLiteral("Payé"), TagColorOption::green}};
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime start = now.addDays(-730);
    const auto dayOf = [&](int i) { return start.addSecs(qint64(i) * 730 * 86400 / std::max(1, count)); };
    if (kind == kinds.at(0)) {
        QList<RecurringPurchase> list;
        for (int i = 0; i < count; ++i) {
            RecurringPurchase s;
            s.id = numbered(3, i);
            s.name = QStringLiteral("Abonnement %1").arg(i);
            s.amount = 5 + i % 200;
            s.frequency = RecurringFrequency(i % 3);
            s.startDate = now.addDays(-3650 + i % 300);
            s.createdAt = s.startDate;
            s.nextDueDate = s.startDate;
            s.isActive = i % 5 != 0;
            list.append(s);
        }
        db.recurringPurchases = list;
    } else if (kind == kinds.at(1)) {
        QList<URSSAFDeclaration> list;
        for (int i = 0; i < count; ++i) {
            URSSAFDeclaration d;
            d.id = numbered(4, i);
            d.frequency = URSSAFDeclarationFrequency::monthly;
            d.year = now.date().year() - i / 12;
            d.periodIndex = 1 + i % 12;
            d.caPrestationsServicesBNC = 1000 + i % 700;
            d.cotisationAmount = 200 + i % 90;
            d.isDeclared = i > 2;
            d.isPaid = i > 4;
            d.createdAt = now;
            list.append(d);
        }
        db.urssafDeclarations = list;
    } else if (kind == kinds.at(2)) {
        QList<ExternalTool> list;
        for (int i = 0; i < count; ++i) {
            ExternalTool t;
            t.id = numbered(5, i);
            t.name = QStringLiteral("Outil %1").arg(i);
            t.login = QStringLiteral("jeanne%1@example.org").arg(i);
            t.password = QStringLiteral("secret%1").arg(i);
            t.websiteURL = QStringLiteral("https://outil%1.example.org").arg(i);
            t.createdAt = dayOf(i);
            list.append(t);
        }
        db.externalTools = list;
    } else if (kind == kinds.at(3)) {
        db.stockCategories = {StockCategoryItem{numbered(6, 0), QStringLiteral("Papeterie"), {}}};
        for (int i = 0; i < count; ++i) {
            StockItem item;
            item.id = numbered(7, i);
            item.title = QStringLiteral("Article %1").arg(i);
            item.iconName = QStringLiteral("shippingbox");
            item.categoryIDs = {numbered(6, 0)};
            if (i % 4)
                item.quantity = i % 40;
            item.notes = QStringLiteral("Réassort chez le fournisseur %1").arg(i % 40);
            db.stockItems.append(item);
        }
    } else if (kind == kinds.at(6)) {
        // As a working session holds them: statuses, payments, late fees,
        // activities, quotes and client photos (bench/common).
        AppDatabase documents = LargeSession::invoices(count);
        db.clients = documents.clients;
        db.projects = documents.projects;
        db.documents = documents.documents;
        db.quoteStatuses = documents.quoteStatuses;
        db.invoiceStatuses = documents.invoiceStatuses;
        db.embeddedMedia = documents.embeddedMedia;
    } else if (kind == kinds.at(4)) {
        for (int i = 0; i < count; ++i) {
            ClientItem c;
            c.id = numbered(8, i);
            c.kind = i % 3 ? ClientKind::particulier : ClientKind::professionnel;
            c.firstName = QStringLiteral("Jeanne");
            c.lastName = QStringLiteral("Martin %1").arg(i);
            c.company = i % 3 ? QString() : QStringLiteral("Société %1").arg(i);
            c.email = QStringLiteral("client%1@example.org").arg(i);
            db.clients.append(c);
        }
    } else if (kind == kinds.at(5)) {
        for (int i = 0; i < count; ++i) {
            ServiceItem s;
            s.id = numbered(11, i);
            s.title = QStringLiteral("Prestation %1").arg(i);
            s.description = QStringLiteral("Création et conseil, séance de %1 heures").arg(1 + i % 8);
            s.priceTTC = QString::number(50 + i % 300);
            db.services.append(s);
        }
    } else if (kind == kinds.at(7)) {
        for (int i = 0; i < count; ++i) {
            ProjectItem p;
            p.id = numbered(12, i);
            p.title = QStringLiteral("Activité %1").arg(i);
            p.info = QStringLiteral("Refonte du site");
            p.type = QStringLiteral("Client");
            p.status = QStringLiteral("En cours");
            p.iconName = QStringLiteral("briefcase");
            p.startDate = dayOf(i);
            db.projects.append(p);
        }
    } else if (kind == kinds.at(8)) {
        QList<CustomCalendarEvent> list;
        for (int i = 0; i < count; ++i) {
            CustomCalendarEvent e;
            e.id = numbered(13, i);
            e.title = QStringLiteral("Rendez-vous %1").arg(i);
            // Around today: the month shown, its days and the coming weeks hold
            // many. An hour on, so that the one-record session's event is still
            // to come when its window shows the upcoming list.
            e.date = now.addSecs(qint64(i - count / 2) * 86400 * 120 / std::max(1, count) + 3600);
            e.createdAt = now;
            list.append(e);
        }
        db.customCalendarEvents = list;
    }
    return db;
}

using ProcessMemory::statusBytes;

// The peak from now on is counted afresh (Linux: "5" resets VmHWM to VmRSS).
void resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

using BenchWindow::isShown;

// A shown item whose name starts with `prefix`, below `root`.
QQuickItem *shownNamed(QQuickItem *root, const QString &prefix)
{
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName().startsWith(prefix) && isShown(child))
            return child;
        if (QQuickItem *found = shownNamed(child, prefix))
            return found;
    }
    return nullptr;
}

// A QML type's name without the suffix the engine gives it.
QString typeName(const QObject *object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    const qsizetype cut = name.indexOf(QLatin1String("_QML"));
    return cut > 0 ? name.left(cut) : name;
}

struct ItemCount
{
    int all = 0;
    int shown = 0;
    int rounded = 0;
};

// Every item below `item`, by type; a rounded rectangle is counted under the
// nearest enclosing type of a file of the application.
void countItems(QQuickItem *item, const QString &enclosing, QMap<QString, ItemCount> &counts, bool shownUp)
{
    const QString type = typeName(item);
    const bool shown = shownUp && item->isVisible() && item->opacity() > 0.01;
    ItemCount &count = counts[type];
    ++count.all;
    if (shown)
        ++count.shown;
    if (shown && item->property("radius").toDouble() > 0 && item->width() > 0 && item->height() > 0)
        ++counts[QStringLiteral("rounded in ") + enclosing].rounded;
    const QString inner = type.startsWith(QLatin1Char('Q')) ? enclosing : type;
    for (QQuickItem *child : item->childItems())
        countItems(child, inner, counts, shown);
}

void printItems(const QString &view, QQuickItem *root)
{
    QMap<QString, ItemCount> counts;
    countItems(root, QStringLiteral("?"), counts, true);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        std::fprintf(stderr, "items\t%s\t%s\t%d\t%d\t%d\n", qPrintable(view), qPrintable(it.key()), it->all,
                     it->shown, it->rounded);
}

struct View
{
    QString name;
    std::function<void()> show;
    // Names (prefixes) of the items that must be shown: the view and its records.
    QStringList shows;
    // Whether the window offers the view at all (a tab of a module left off).
    std::function<bool()> offered = [] { return true; };
};

using PageFigures::Figures;

// The child: opens the window over the session file of its data folder and
// shows each view; prints one line per view.
int child(const QString &kind)
{
    BenchWindow::softwareUnlessAsked();
    int argc = 1;
    char name[] = "pages";
    char *argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    VelbraUi::setupApplication(app);
    AppSettings::open()->clear();
    AppLaunchState::shared().setOnboardingInProgress(false);
    if (kind == QLatin1String("--store")) {
        PageFigures::printStore(ChildSession::storeBytes());
        return 0;
    }

    ContentView view;
    QQuickView window;
    if (!BenchWindow::load(window, view))
        return 1;
    window.show();
    if (!BenchWindow::waitLoaded(window, view) || !BenchWindow::enterDashboard(view))
        return 1;
    // From another page, so that the first view is shown anew.
    view.setSelectedMenuKey(QStringLiteral("settings"));
    QTest::qWait(500);

    int frames = 0;
    QElapsedTimer *viewTimer = nullptr;
    double lastFrameMs = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&] {
        ++frames;
        lastFrameMs = viewTimer ? viewTimer->nsecsElapsed() / 1e6 : 0;
    });
    // The interface thread's ticks: the longest gap is the longest hold.
    BenchWindow::Ticks ticks;
    ticks.start();

    auto *accounting = qobject_cast<AccountingState *>(view.section(QStringLiteral("accounting")));
    auto *projects = qobject_cast<ProjectsState *>(view.section(QStringLiteral("projects")));
    auto *clients = qobject_cast<ClientsState *>(view.section(QStringLiteral("clients")));
    auto *services = qobject_cast<ServicesState *>(view.section(QStringLiteral("services")));
    auto *documents = qobject_cast<DocumentsState *>(view.section(QStringLiteral("documents")));
    auto *stock = qobject_cast<StockState *>(view.section(QStringLiteral("stock")));
    auto *tools = qobject_cast<ExternalToolsState *>(view.section(QStringLiteral("externalTools")));
    if (!accounting || !projects || !clients || !services || !documents || !stock || !tools)
        return 1;
    AppDataStore *store = view.store();
    const auto page = [&view](const QString &key) { return [&view, key] { view.setSelectedMenuKey(key); }; };
    const auto tab = [&view, accounting](const QString &key) {
        return [&view, accounting, key] {
            view.setSelectedMenuKey(QStringLiteral("accounting"));
            accounting->selectAccountingTab(key);
        };
    };
    const auto card = [](const QString &name, bool records) { return records ? QStringList{name} : QStringList{}; };
    const int k = int(kinds.indexOf(kind));
    std::vector<View> views{
        {QStringLiteral("Tableau de bord"), page(QStringLiteral("dashboard")), {QStringLiteral("dashboardPage")}},
        {QStringLiteral("Activités"), page(QStringLiteral("projects")),
         QStringList{QStringLiteral("projectsPage")} + card(QStringLiteral("projectCard"), k == 7)},
        {QStringLiteral("Clients"), page(QStringLiteral("clients")),
         QStringList{QStringLiteral("clientsPage")} + card(QStringLiteral("clientCard"), k == 4 || k == 6)},
        {QStringLiteral("Documents"), page(QStringLiteral("documents")),
         QStringList{QStringLiteral("documentsPage")} + card(QStringLiteral("documentCard_"), k == 6)},
        {QStringLiteral("Catalogue"), page(QStringLiteral("services")),
         QStringList{QStringLiteral("servicesPage")} + card(QStringLiteral("serviceCard"), k == 5)},
        {QStringLiteral("Stock"), page(QStringLiteral("stock")),
         QStringList{QStringLiteral("stockPage")} + card(QStringLiteral("stockCard"), k == 3)},
        {QStringLiteral("Comptabilité : résumé"), tab(QStringLiteral("summary")), {QStringLiteral("summaryTab")}},
        {QStringLiteral("Comptabilité : achats"), tab(QStringLiteral("purchases")),
         QStringList{QStringLiteral("purchaseHistoryTab")} + card(QStringLiteral("purchaseHistoryCard"), k == 0)},
        {QStringLiteral("Comptabilité : livre de recettes"), tab(QStringLiteral("recipeBook")),
         {QStringLiteral("receiptsBookTab")}},
        {QStringLiteral("Comptabilité : déclarations"), tab(QStringLiteral("urssaf")),
         QStringList{QStringLiteral("declarationsTab")} + card(QStringLiteral("declarationRow_"), k == 1),
         [accounting] { return accounting->selectedAccountingTab() == QLatin1String("urssaf"); }},
        {QStringLiteral("Comptabilité : abonnements"), tab(QStringLiteral("recurring")),
         QStringList{QStringLiteral("subscriptionsTab")} + card(QStringLiteral("subscriptionCard_"), k == 0)},
        {QStringLiteral("Calendrier"), page(QStringLiteral("calendar")),
         QStringList{QStringLiteral("calendarPage")} + card(QStringLiteral("calendarEventRow"), k == 8)},
        {QStringLiteral("Outils externes"),
         [&view, tools] {
             view.setSelectedMenuKey(QStringLiteral("externalTools"));
             tools->unlockExternalTools();
         },
         QStringList{QStringLiteral("externalToolsUnlocked")} + card(QStringLiteral("externalToolCard"), k == 2)},
    };
    // The kind's detail panel or sheet, over its page.
    const QString first = [&]() -> QString {
        switch (k) {
        case 0: return idText(store->recurringPurchases().first().id);
        case 1: return idText(store->urssafDeclarations().first().id);
        case 2: return idText(store->externalTools().first().id);
        case 3: return idText(store->stockItems().first().id);
        case 4: return idText(store->clients().first().id);
        case 5: return idText(store->services().first().id);
        case 6: return idText(store->documents().first().id);
        case 7: return idText(store->projects().first().id);
        default: return QString();
        }
    }();
    switch (k) {
    case 0:
        views.push_back({QStringLiteral("Abonnement : fiche"), tab(QStringLiteral("recurring")), {}});
        views.push_back({QStringLiteral("Abonnement : fiche"),
                         [=] { accounting->subscriptions()->startEditingRecurringPurchase(first); },
                         {QStringLiteral("subscriptionEditorSheet")}});
        break;
    case 1:
        views.push_back({QStringLiteral("Déclaration : fiche"), tab(QStringLiteral("urssaf")), {}});
        views.push_back({QStringLiteral("Déclaration : fiche"),
                         [=] { accounting->contributions()->editURSSAFDeclaration(first); },
                         {QStringLiteral("declarationSheet")}});
        break;
    case 2:
        views.push_back({QStringLiteral("Outil : fiche"), [=] { tools->selectExternalTool(first); },
                         {QStringLiteral("externalToolDetailPanel")}});
        break;
    case 3:
        views.push_back({QStringLiteral("Article : fiche"), page(QStringLiteral("stock")), {}});
        views.push_back({QStringLiteral("Article : fiche"), [=] { stock->openStockItemPopup(first); },
                         {QStringLiteral("stockItemPopup")}});
        break;
    case 4:
        views.push_back({QStringLiteral("Client : fiche"), page(QStringLiteral("clients")), {}});
        views.push_back({QStringLiteral("Client : fiche"), [=] { clients->selectClient(first); },
                         {QStringLiteral("clientDetailPanel")}});
        break;
    case 5:
        views.push_back({QStringLiteral("Prestation : fiche"), page(QStringLiteral("services")), {}});
        views.push_back({QStringLiteral("Prestation : fiche"), [=] { services->selectService(first); },
                         {QStringLiteral("serviceDetailPanel")}});
        break;
    case 6:
        views.push_back({QStringLiteral("Document : fiche"), page(QStringLiteral("documents")), {}});
        views.push_back({QStringLiteral("Document : fiche"), [=] { documents->selectDocument(first); },
                         {QStringLiteral("documentDetailPanel")}});
        break;
    case 7:
        views.push_back({QStringLiteral("Activité : fiche"), page(QStringLiteral("projects")), {}});
        views.push_back({QStringLiteral("Activité : fiche"), [=] { projects->selectProject(first); },
                         {QStringLiteral("projectDetailPanel")}});
        break;
    case 8:
        views.push_back({QStringLiteral("Événement : fiche"), page(QStringLiteral("calendar")),
                         {QStringLiteral("calendarEventRow")}});
        views.push_back({QStringLiteral("Événement : fiche"),
                         [&window] {
                             if (QQuickItem *row = shownNamed(window.contentItem(), QStringLiteral("calendarEventRow"))) {
                                 const QPointF centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
                                 QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
                             }
                         },
                         {QStringLiteral("calendarEventDetail")}});
        break;
    default:
        break;
    }

    // For a profile of the first views only: VELBRA_BENCH_VIEWS=1.
    const int viewLimit = qEnvironmentVariableIsSet("VELBRA_BENCH_VIEWS") ? qEnvironmentVariableIntValue("VELBRA_BENCH_VIEWS")
                                                                           : int(views.size());
    if (int(views.size()) > viewLimit)
        views.resize(size_t(viewLimit));
    PageFigures::printPlanned(int(std::count_if(views.begin(), views.end(), [](const View &v) { return !v.shows.isEmpty(); })));
    for (const View &v : views) {
        // Each view from an idle window.
        QTest::qWait(400);
        // Which view a run that hangs is at.
        if (!v.shows.isEmpty())
            std::fprintf(stderr, "[%s] %s\n", qPrintable(kind), qPrintable(v.name));
        const bool measured = !v.shows.isEmpty();
        resetPeak();
        const int framesBefore = frames;
        QElapsedTimer timer;
        timer.start();
        viewTimer = &timer;
        ticks.restart();
        v.show();
        const double callMs = timer.nsecsElapsed() / 1e6;
        if (measured && !v.offered()) {
            PageFigures::printAbsent(v.name);
            continue;
        }
        Figures figures;
        int readyFrames = -1;
        while (measured && timer.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            if (readyFrames < 0) {
                bool ready = true;
                for (const QString &name : v.shows)
                    ready = ready && shownNamed(window.contentItem(), name) != nullptr;
                // A frame drawn since the request, in the turn that made the
                // view ready, drew it: its time is the view's.
                if (ready && frames > framesBefore) {
                    figures.drawnMs = lastFrameMs;
                    break;
                }
                if (ready)
                    readyFrames = frames;
            } else if (frames > readyFrames && frames > framesBefore) {
                figures.drawnMs = timer.nsecsElapsed() / 1e6;
                break;
            }
        }
        viewTimer = nullptr;
        if (!measured)
            continue;
        figures.holdMs = std::max(callMs, ticks.longestGapMs());
        figures.peakBytes = statusBytes("VmHWM");
        PageFigures::printView(v.name, figures);
        if (qEnvironmentVariableIsSet("VELBRA_BENCH_ITEMS"))
            printItems(v.name, window.contentItem());
        if (qEnvironmentVariableIsSet("VELBRA_BENCH_MALLOC")) {
            std::fprintf(stderr, "malloc\t%s\n", qPrintable(v.name));
            malloc_info(0, stderr);
        }
    }
    if (qEnvironmentVariableIsSet("VELBRA_BENCH_LIVE")) {
        std::fflush(stdout);
        std::_Exit(0);
    }
    return 0;
}

struct ChildRun
{
    QList<std::pair<QString, Figures>> views;
    QStringList absent;
    qint64 storeBytes = 0;
    bool ok = false;
    // A line of figures the parent could not read, or one it needs missing.
    QString unreadable;
};

// Writes the session as the store's default file of a fresh data folder,
// then runs the child over it (the window, or the store alone).
ChildRun runChild(const QString &self, const QString &kind, const AppDatabase &db, bool storeOnly, qint64 *fileBytes)
{
    ChildRun run;
    ChildSession::Home home;
    const std::optional<qint64> bytes = home.write(db);
    if (!bytes)
        return run;
    if (fileBytes)
        *fileBytes = *bytes;
    // A profiler may run the window's child: VELBRA_BENCH_WRAP="heaptrack -o /tmp/pages".
    QProcess process;
    home.start(process, self, {QStringLiteral("--child"), storeOnly ? QStringLiteral("--store") : kind}, !storeOnly);
    if (!process.waitForFinished(600000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    const PageFigures::ChildOutput output = PageFigures::read(process.readAllStandardOutput());
    run.views = output.views;
    run.absent = output.absent;
    run.storeBytes = output.storeBytes.value_or(0);
    run.unreadable = output.error;
    if (run.unreadable.isEmpty() && storeOnly && !output.storeBytes)
        run.unreadable = QStringLiteral("le magasin n'a pas donné ce qu'il tient");
    if (run.unreadable.isEmpty() && !storeOnly)
        run.unreadable = PageFigures::incomplete(output);
    if (!run.unreadable.isEmpty())
        return run;
    run.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return run;
}

// Several runs of one child as one: each figure the median of the runs' (the
// peaks of two runs of the same views differ by a few hundred kilobytes,
// which decided a goal within that of its bound). The runs must have shown
// the same views.
ChildRun medianOf(const std::vector<ChildRun> &runs)
{
    ChildRun combined = runs.front();
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.at(values.size() / 2);
    };
    std::vector<double> stores;
    for (const ChildRun &run : runs) {
        combined.ok = combined.ok && run.ok;
        if (combined.unreadable.isEmpty())
            combined.unreadable = run.unreadable;
        stores.push_back(double(run.storeBytes));
        bool same = run.views.size() == combined.views.size();
        for (qsizetype i = 0; same && i < run.views.size(); ++i)
            same = run.views.at(i).first == combined.views.at(i).first;
        if (!same && combined.unreadable.isEmpty() && run.ok && combined.ok)
            combined.unreadable = QStringLiteral("deux processus de la même session n'ont pas montré les mêmes vues");
    }
    combined.storeBytes = qint64(median(stores));
    if (!combined.unreadable.isEmpty())
        return combined;
    for (qsizetype i = 0; i < combined.views.size(); ++i) {
        std::vector<double> drawn, hold, peak;
        for (const ChildRun &run : runs) {
            if (i >= run.views.size())
                continue;
            const Figures &figures = run.views.at(i).second;
            // A view never drawn in one run stays never drawn.
            drawn.push_back(figures.drawnMs < 0 ? std::numeric_limits<double>::infinity() : figures.drawnMs);
            hold.push_back(figures.holdMs);
            peak.push_back(double(figures.peakBytes));
        }
        const double drawnMs = median(drawn);
        combined.views[i].second = Figures{std::isfinite(drawnMs) ? drawnMs : -1, median(hold), qint64(median(peak))};
    }
    return combined;
}

// The runs of each session: VELBRA_BENCH_RUNS, else 3 (1 under a profiler).
int runCount()
{
    if (qEnvironmentVariableIsSet("VELBRA_BENCH_RUNS"))
        return std::max(1, qEnvironmentVariableIntValue("VELBRA_BENCH_RUNS"));
    return qEnvironmentVariableIsEmpty("VELBRA_BENCH_WRAP") ? 3 : 1;
}

ChildRun runsOf(const QString &self, const QString &kind, const AppDatabase &db, bool storeOnly, qint64 *fileBytes)
{
    std::vector<ChildRun> runs;
    for (int i = 0; i < runCount(); ++i) {
        runs.push_back(runChild(self, kind, db, storeOnly, fileBytes));
        if (!runs.back().unreadable.isEmpty())
            break;
    }
    return medianOf(runs);
}

// A child whose figures cannot be read fails the bench: no figure is taken for 0.
bool readable(const ChildRun &run)
{
    if (run.unreadable.isEmpty())
        return true;
    std::printf("Mesure impossible : %s\n", qPrintable(run.unreadable));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    BenchSetup::offscreenUnlessAsked();
    if (argc > 2 && QByteArray(argv[1]) == "--child")
        return child(QString::fromUtf8(argv[2]));
    QCoreApplication app(argc, argv);
    const int count = BenchSetup::numberArgument(argc, argv, 1, 10000, 1, "un nombre d'enregistrements");
    BenchSetup::checkWrapper();
    const QString only = argc > 2 ? QString::fromUtf8(argv[2]) : QString();
    const QString self = QCoreApplication::applicationFilePath();

    std::printf("La fenêtre entière (1400 × 1000, rendu %s), sessions de %d enregistrements d'une sorte ; chaque chiffre "
                "est la médiane de %d processus\n",
                qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") ? "logiciel" : qgetenv("QT_QUICK_BACKEND").constData(),
                count, runCount());
    std::printf("Buts : dessinée en %.0f ms au plus, fil d'interface jamais retenu plus de %.0f ms, mémoire ajoutée "
                "par la session au plus %.1f × ce que le magasin en tient\n\n",
                drawnGoalMs, holdGoalMs, memoryGoal);
    // The same views over an empty session: what the window costs by itself.
    const ChildRun empty = runsOf(self, QString(), session(QString(), 0), false, nullptr);
    if (!readable(empty))
        return 1;
    if (!empty.ok) {
        std::printf("la fenêtre sur une session vide ne s'ouvre pas\n");
        return 1;
    }
    QHash<QString, qint64> emptyPeak;
    qint64 emptyLast = 0;
    std::printf("Session vide (ce que la fenêtre coûte par elle-même)\n");
    std::printf("  %-36s %9s %9s %10s\n", "vue", "dessinée", "retenue", "pic Mo");
    for (const auto &[name, figures] : empty.views) {
        emptyPeak.insert(name, figures.peakBytes);
        emptyLast = figures.peakBytes;
        std::printf("  %-36s %6.0f ms %6.0f ms %7.0f Mo\n", qPrintable(name.leftJustified(36, QLatin1Char(' '), true)),
                    figures.drawnMs, figures.holdMs, figures.peakBytes / 1e6);
    }
    std::printf("\n");

    bool met = true;
    for (const QString &kind : kinds) {
        if (!only.isEmpty() && !kind.contains(only))
            continue;
        const AppDatabase db = session(kind, count);
        qint64 fileBytes = 0;
        const ChildRun held = runsOf(self, kind, db, true, &fileBytes);
        const ChildRun run = runsOf(self, kind, db, false, nullptr);
        // A detail panel or sheet shows one record: what it costs by itself is
        // read over a session of that one record.
        const ChildRun single = runsOf(self, kind, session(kind, 1), false, nullptr);
        if (!readable(held) || !readable(run) || !readable(single))
            return 1;
        QHash<QString, QList<qint64>> singlePeaks;
        for (const auto &[name, figures] : single.views)
            singlePeaks[name].append(figures.peakBytes);
        QHash<QString, int> seen;
        const double storeMB = held.storeBytes / 1e6;
        std::printf("%d %s — fichier %.1f Mo, tenus par le magasin %.1f Mo\n", count, qPrintable(kind), fileBytes / 1e6,
                    storeMB);
        std::printf("  %-36s %9s %9s %10s %12s\n", "vue", "dessinée", "retenue", "pic Mo", "ajout Mo");
        if (!run.ok || !held.ok) {
            std::printf("  la fenêtre n'a pas montré toutes ses vues (arrêtée ou bloquée)  NON atteint\n");
            met = false;
        }
        for (const auto &[name, figures] : run.views) {
            // A page over the empty session's same page; a detail panel, opened
            // after every page was shown, over the same panel of the one-record
            // session (else over the empty session after every page).
            const int occurrence = seen[name]++;
            const qint64 base = emptyPeak.contains(name) ? emptyPeak.value(name)
                                                         : singlePeaks.value(name).value(occurrence, emptyLast);
            const double addedMB = (figures.peakBytes - base) / 1e6;
            const bool drawn = figures.drawnMs >= 0 && figures.drawnMs <= drawnGoalMs;
            const bool held50 = figures.holdMs <= holdGoalMs;
            const bool memory = addedMB <= memoryGoal * std::max(storeMB, 0.0);
            const QString drawnText = figures.drawnMs >= 0 ? QString::number(figures.drawnMs, 'f', 0) + QStringLiteral(" ms")
                                                            : QStringLiteral("jamais");
            std::printf("  %-36s %9s %6.0f ms %7.0f Mo %9.1f Mo%s\n",
                        qPrintable(name.leftJustified(36, QLatin1Char(' '), true)), qPrintable(drawnText),
                        figures.holdMs, figures.peakBytes / 1e6, addedMB,
                        drawn && held50 && memory ? "" : "  NON atteint");
            met = met && drawn && held50 && memory;
        }
        for (const QString &name : run.absent)
            std::printf("  %-36s (onglet non proposé pour cette session)\n",
                        qPrintable(name.leftJustified(36, QLatin1Char(' '), true)));
        std::printf("\n");
    }
    std::printf("%s\n", met ? "Tous les buts sont atteints." : "Des buts ne sont pas atteints.");
    return met ? 0 : 2;
}
