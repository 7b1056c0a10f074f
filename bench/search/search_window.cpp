/*
 * Drives the real application window with clicks and keys, and measures for a keystroke both the
 * time until its results are drawn and the longest time the interface thread was held. Window owns
 * the view, the frame counter and the ticks; its type() does the measuring, with a condition from
 * the caller that says when the results are there. The two entry points reset the settings, open a
 * window on the store's default session, type, print their figures and return whether the goals
 * were met. They need a QGuiApplication, and a session file written beforehand.
 */
#include "search_window.h"

#include "../common/main_window.h"

#include "components/engine_setup.h"
#include "appcore/launch_state.h"
#include "lists/lists_state.h"
#include "mainwindow/content_view.h"
#include "platform/app_settings.h"
#include "search/search_state.h"
#include "store/app_data_store.h"

#include "../../tests/support/ui_test.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// In milliseconds, and inclusive: a hold of exactly 50 passes.
constexpr double holdGoalMs = 50;

using BenchWindow::isShown;

// Walks the visual children depth first and returns the first shown match, or null. A hidden item
// of that name is passed over and the search goes on below it and beside it, so a hidden duplicate
// does not mask the shown one.
QQuickItem *shownNamed(QQuickItem *root, const QString &name)
{
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name && isShown(child))
            return child;
        if (QQuickItem *found = shownNamed(child, name))
            return found;
    }
    return nullptr;
}

// A click on the item's centre once the press reaches it (tests/support/ui_test.h).
bool clickOn(QQuickWindow &window, QQuickItem *item)
{
    return UiTest::click(&window, item);
}

// A default-made Keystroke doubles as the failure value: the helpers below return {} when a field
// or button cannot be used, and callers test drawnMs >= 0.
struct Keystroke
{
    double drawnMs = -1; // -1: the results never showed
    double holdMs = 0;
};

// Takes a copy, so sorting leaves the caller's list in its order. An empty list gives -1; eleven
// values give index 5, the true middle.
double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The window, its frames and the interface thread's ticks.
class Window
{
public:
    Window()
    {
        QObject::connect(&window, &QQuickWindow::frameSwapped, [this] {
            ++frames;
            // The timer runs only during type(), which invalidates it at the end, and an invalid
            // timer must not be read. A frame swapped between keystrokes therefore records 0.
            lastFrameMs = timer.isValid() ? timer.nsecsElapsed() / 1e6 : 0;
        });
    }

    bool open()
    {
        if (!BenchWindow::load(window, view))
            return false;
        window.show();
        window.requestActivate();
        // The window must be active before any typing, or its fields would not get the keyboard
        // focus the measures wait for.
        if (!BenchWindow::waitLoaded(window, view) || !QTest::qWaitForWindowActive(&window)
            || !BenchWindow::enterDashboard(view))
            return false;
        // Started last, so that loading the window is not counted as a hold.
        ticks.start();
        return true;
    }

    // Presses a key in the focused field and turns the event loop until a
    // frame has been drawn once `ready` holds: the time from the key to that
    // frame, and the longest the interface thread was held meanwhile.
    // `countHolds`: the holds counted since the last restart of the ticks,
    // not from the key.
    Keystroke type(Qt::Key key, const std::function<bool()> &ready, bool countHolds = false)
    {
        Keystroke result;
        // The frame counter is never reset; the tests below compare it with this value.
        const int framesBefore = frames;
        timer.start();
        if (!countHolds)
            ticks.restart();
        if (key == Qt::Key_D)
            QTest::keyClick(&window, 'd');
        else if (key == Qt::Key_A)
            QTest::keyClick(&window, 'a');
        else
            QTest::keyClick(&window, key);
        // keyClick delivers the key before it returns, so whatever the handlers do at once holds
        // the thread for this long. It is joined with the tick gaps below.
        const double callMs = timer.nsecsElapsed() / 1e6;
        // -1 means that the results are not ready yet; afterwards it holds the frame count at the
        // moment they were.
        int readyFrames = -1;
        // After 20 seconds the loop gives up and drawnMs stays at -1, which callers take as not
        // shown.
        while (timer.elapsed() < 20000) {
            // The limit of 2 ms keeps a busy event queue from delaying the next look at ready().
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            if (readyFrames < 0) {
                if (!ready())
                    continue;
                // A frame drawn in the turn that made the results ready drew them.
                if (frames > framesBefore) {
                    result.drawnMs = lastFrameMs;
                    break;
                }
                // No frame has been swapped since the key, so the results are still to be drawn:
                // with the counter at 40, the wait ends when it reaches 41.
                readyFrames = frames;
            } else if (frames > readyFrames) {
                result.drawnMs = timer.nsecsElapsed() / 1e6;
                break;
            }
        }
        // The longer of the two counts: a call of 12 ms and a tick gap of 30 ms give a hold of 30
        // ms.
        result.holdMs = std::max(callMs, ticks.longestGapMs());
        timer.invalidate();
        return result;
    }

    // Declared before the window, so it is destroyed after it: the QQuickView loaded with this
    // view goes first.
    ContentView view;
    QQuickView window;
    int frames = 0;
    double lastFrameMs = 0;
    QElapsedTimer timer;
    BenchWindow::Ticks ticks;
};

// -1 for a missing list cannot be mistaken for an empty one, whose count is 0.
int listCount(QQuickItem *list)
{
    return list ? list->property("count").toInt() : -1;
}

void prepareWindow()
{
    // Both entry points come here in one process: the application is set up the first time only,
    // while the settings are reset on each call so that every window starts from the same state.
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        BenchWindow::softwareUnlessAsked();
        VelbraUi::setupApplication(*qGuiApp);
    }
    // This empties the stored settings. The main in search.cpp points XDG_CONFIG_HOME at a
    // temporary folder before it gets here.
    AppSettings::open()->clear();
    AppLaunchState::shared().setOnboardingInProgress(false);
}

// Clicks the global search's button and waits for its field to take the
// keyboard; false, said, when it does not.
bool openGlobalSearch(QQuickWindow &window, QQuickItem *root, QQuickItem *button)
{
    clickOn(window, button);
    // The field is looked up again at each turn, because it may not be shown until the overlay has
    // opened. The focus decides the outcome, so the click's own result is not used.
    if (!QTest::qWaitFor([&] {
            QQuickItem *field = shownNamed(root, QStringLiteral("spotlightField"));
            return field && field->hasActiveFocus();
        }, 5000)) {
        std::printf("le champ de la recherche globale ne prend pas le focus\n");
        return false;
    }
    return true;
}

} // namespace

// The argument is a label for the printed line. The session measured is the store's default file,
// which the caller must have written before.
bool measureFirstSearchInWindow(const char *session)
{
    prepareWindow();
    Window w;
    if (!w.open()) {
        std::printf("la fenêtre ne s'ouvre pas\n");
        return false;
    }
    SearchState *search = w.view.search();
    QQuickItem *root = w.window.contentItem();
    // Lets work left over from the opening finish before the ticks are restarted.
    QTest::qWait(300);
    QQuickItem *button = shownNamed(root, QStringLiteral("globalSearchButton"));
    // findChild also finds a hidden item, which this list may be until there are hits; shownNamed
    // would return null for it.
    QQuickItem *results = root->findChild<QQuickItem *>(QStringLiteral("spotlightResults"));
    if (!button || !results) {
        std::printf("le bouton ou la liste de la recherche globale ne sont pas affichés\n");
        return false;
    }
    // From the click on: the overlay's opening is counted with the keystroke.
    w.ticks.restart();
    if (!openGlobalSearch(w.window, root, button))
        return false;
    // Read before type(), which restarts the ticks and would lose the hold of the opening.
    const double openHoldMs = w.ticks.longestGapMs();
    bool waited = false;
    const Keystroke typed = w.type(Qt::Key_A, [&] {
        // The condition runs at every turn of the wait, so it also remembers whether the search
        // was pending at one of them, for the printed line.
        waited = waited || search->isSearchPending();
        // The list's count is compared with the model's rows so that the wait does not end while
        // the view still lags behind the search.
        return search->spotlightQuery() == QLatin1String("a") && search->rows()->rowCount() > 0
            && results->isVisible() && listCount(results) == search->rows()->rowCount();
    });
    const int hits = search->rows()->hitCount();
    // The opening and the keystroke are two separate stretches, and the worse one is judged: 20 ms
    // and 35 ms give 35. The drawing time has no limit here; it must merely exist.
    const double heldMs = std::max(openHoldMs, typed.holdMs);
    const bool met = typed.drawnMs >= 0 && heldMs <= holdGoalMs;
    std::printf("  première recherche globale dans la fenêtre (%s), « a » tapé dès que le champ a le focus\n", session);
    std::printf("    résultats dessinés après %8.1f ms%s (%d résultats)\n", typed.drawnMs,
                waited ? ", « Recherche… » affiché en attendant" : "", hits);
    std::printf("    fil d'interface retenu au plus %5.1f ms du clic au focus, %5.1f ms de la frappe au dessin"
                "  (objectif ≤ %.0f ms)%s\n",
                openHoldMs, typed.holdMs, holdGoalMs, met ? "" : "  NON atteint");
    return met;
}

// Needs at least one repetition, as the largest holds are read from the lists at the end. One
// untimed pass of each search comes first, and the timed passes depend on the count of documents
// it finds.
bool measureInWindow(int repetitions)
{
    prepareWindow();
    Window w;
    if (!w.open()) {
        std::printf("la fenêtre ne s'ouvre pas\n");
        return false;
    }
    ContentView &view = w.view;
    SearchState *search = view.search();
    QQuickItem *root = w.window.contentItem();
    const auto settle = [] { QTest::qWait(300); };

    view.setSelectedMenuKey(QStringLiteral("documents"));
    if (!QTest::qWaitFor([&] { return shownNamed(root, QStringLiteral("documentsList")) != nullptr; }, 30000)) {
        std::printf("la liste des documents ne s'affiche pas\n");
        return false;
    }
    settle();
    QQuickItem *documentsList = shownNamed(root, QStringLiteral("documentsList"));
    // The count without a search, taken before the first key. It later tells a filtered list from
    // a full one.
    const int allDocuments = listCount(documentsList);

    // The documents list's field: clicked, then « d » typed; the list shows its
    // documents found once its count is theirs.
    int foundDocuments = -1;
    // Untimed, it learns how many documents « d » finds; timed, it waits for exactly that count.
    // If the first pass goes from 5,000 documents to 1,200, the later ones are ready at 1,200.
    const auto typeInList = [&](bool timed) -> Keystroke {
        QQuickItem *field = shownNamed(root, QStringLiteral("headerSearchInput"));
        if (!field) {
            std::printf("le champ de recherche de la liste n'est pas affiché\n");
            return {};
        }
        clickOn(w.window, field);
        if (!QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 5000)) {
            std::printf("le champ de recherche de la liste ne prend pas le focus\n");
            return {};
        }
        settle();
        const Keystroke typed = w.type(Qt::Key_D, [&] {
            const int count = listCount(documentsList);
            return timed ? count == foundDocuments : view.lists()->searchText() == QLatin1String("d") && count != allDocuments;
        });
        if (!timed) {
            // The first change of the count ended the wait above; this pause lets the list settle
            // before its count becomes the reference.
            QTest::qWait(500);
            foundDocuments = listCount(documentsList);
        }
        // Brings the full list back, so that the next pass starts from the same state. The time of
        // this key is dropped.
        w.type(Qt::Key_Backspace, [&] { return listCount(documentsList) == allDocuments; });
        settle();
        return typed;
    };
    // The global search: its button, then « d » typed in its field; the hits
    // show once the overlay's list holds the rows of the search.
    int hits = 0;
    const auto typeInOverlay = [&]() -> Keystroke {
        QQuickItem *button = shownNamed(root, QStringLiteral("globalSearchButton"));
        if (!button) {
            std::printf("le bouton de la recherche globale n'est pas affiché\n");
            return {};
        }
        if (!openGlobalSearch(w.window, root, button))
            return {};
        // Here the opening of the overlay is kept out of the figure, unlike in
        // measureFirstSearchInWindow, which restarts the ticks before the click.
        settle();
        // Found once: a walk of the window's items at each turn would be timed too.
        QQuickItem *results = root->findChild<QQuickItem *>(QStringLiteral("spotlightResults"));
        if (!results) {
            std::printf("la liste des résultats de la recherche globale n'existe pas\n");
            return {};
        }
        const Keystroke typed = w.type(Qt::Key_D, [&] {
            return search->spotlightQuery() == QLatin1String("d") && search->rows()->rowCount() > 0
                && results->isVisible() && listCount(results) == search->rows()->rowCount();
        });
        hits = search->rows()->hitCount();
        // VELBRA_BENCH_SHOT=file.png: the window as the hits show.
        if (qEnvironmentVariableIsSet("VELBRA_BENCH_SHOT"))
            w.window.grabWindow().save(qEnvironmentVariable("VELBRA_BENCH_SHOT"));
        // The query is emptied before the overlay closes, so that the next « d » is typed into an
        // empty field.
        w.type(Qt::Key_Backspace, [&] { return search->spotlightQuery().isEmpty(); });
        QTest::keyClick(&w.window, Qt::Key_Escape);
        if (!QTest::qWaitFor([&] { return !search->isSpotlightOpen(); }, 5000)) {
            std::printf("la recherche globale ne se ferme pas\n");
            // An overlay left open would spoil the next pass, so the keystroke is given up as not
            // shown even if its hits were drawn.
            return {};
        }
        settle();
        return typed;
    };

    // The first of each: the overlay folds every record once.
    const Keystroke firstList = typeInList(false);
    const Keystroke firstOverlay = typeInOverlay();
    // If « d » matched every document, the timed wait would hold before the search had done
    // anything, so equal counts end the measure.
    if (foundDocuments < 0 || foundDocuments == allDocuments || firstOverlay.drawnMs < 0 || firstList.drawnMs < 0) {
        std::printf("« d » tapé ne montre pas ses résultats (liste : %d sur %d documents)\n", foundDocuments,
                    allDocuments);
        return false;
    }
    std::vector<double> listDrawn, listHeld, overlayDrawn, overlayHeld;
    bool shown = true;
    for (int i = 0; i < repetitions; ++i) {
        // The two searches alternate, so a machine that slows down during the run weighs on both
        // medians.
        const Keystroke list = typeInList(true);
        const Keystroke overlay = typeInOverlay();
        // A single keystroke without results fails the whole measure, whatever the medians say;
        // its -1 still enters the lists.
        shown = shown && list.drawnMs >= 0 && overlay.drawnMs >= 0;
        listDrawn.push_back(list.drawnMs);
        listHeld.push_back(list.holdMs);
        overlayDrawn.push_back(overlay.drawnMs);
        overlayHeld.push_back(overlay.holdMs);
    }
    const double listMs = median(listDrawn);
    const double overlayMs = median(overlayDrawn);
    // The median keystroke's hold: a shared machine's slowest keystroke of
    // eleven is the machine's more than the search's (its figure is printed).
    const double heldMs = std::max(median(listHeld), median(overlayHeld));
    // 45 ms for the overlay against 20 ms for the list gives 2.25, within the limit of 3.
    const double ratio = listMs > 0 ? overlayMs / listMs : 0;
    std::printf("\nDans la fenêtre (1400 × 1000, rendu logiciel), « d » tapé au clavier, page des documents, "
                "médiane sur %d essais\n", repetitions);
    std::printf("  %-44s %8s %8s %10s\n", "", "dessiné", "retenu", "retenu max");
    std::printf("  %-44s %5.1f ms %5.1f ms            (%d documents sur %d)\n", "première recherche de la liste",
                firstList.drawnMs, firstList.holdMs, foundDocuments, allDocuments);
    std::printf("  %-44s %5.1f ms %5.1f ms            (pliée sur le pool à l'ouverture)\n", "première recherche globale",
                firstOverlay.drawnMs, firstOverlay.holdMs);
    std::printf("  %-44s %5.1f ms %5.1f ms %7.1f ms\n", "champ de recherche de la liste des documents", listMs,
                median(listHeld), *std::max_element(listHeld.begin(), listHeld.end()));
    std::printf("  %-44s %5.1f ms %5.1f ms %7.1f ms  (%d résultats)\n", "recherche globale", overlayMs,
                median(overlayHeld), *std::max_element(overlayHeld.begin(), overlayHeld.end()),
                hits);
    // Three conditions together: results shown at each pass, the ratio, and the worse of the two
    // median holds.
    const bool met = shown && ratio <= 3.0 && heldMs <= holdGoalMs;
    std::printf("  rapport %.2f ×\n", ratio);
    std::printf("\nBut dans la fenêtre : la recherche globale dessinée en ≤ 3 × le temps de la liste, le fil "
                "d'interface retenu au plus %.0f ms (médiane des frappes) : %s\n",
                holdGoalMs, met ? "atteint" : "NON atteint");
    return met;
}
