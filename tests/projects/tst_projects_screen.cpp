// The activities page in the main window over the sample session: creating an
// activity through the form and opening its detail panel. With
// VELBRA_SCREENSHOT_DIR set, the list, the panel and each sheet are saved as
// pictures in both appearances.

#include "appcore/launch_state.h"
#include "components/french_format.h"
#include "components/unsaved_changes.h"
#include "lists/lists_state.h"
#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "platform/app_settings.h"
#include "projects/project_form_state.h"
#include "projects/projects_state.h"
#include "sample/sample_session.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/journey.h"
#include "support/main_window_fixture.h"
#include "support/screenshots.h"
#include "support/ui_test.h"

#include <QDir>
#include <QFile>

#include <QtTest>

#include <functional>

// Drives the activities page end to end on a fresh window for each test: the session is written to
// a sandbox database, the view is made over it, and keys, clicks and the wheel act on the items
// shown. Results are read on two sides, the store and state objects reached through the view, and
// the texts and items in the window. Most tests first go through one of two entry helpers, which
// wait out the loading screen and the entry animation before they choose the page. Tests may
// change or empty the store freely, as the next one starts from a new fixture.
class TestProjectsScreen : public QObject
{
    Q_OBJECT

private:
    // Belongs to the test object, so the folder outlives the separate fixtures and is removed at
    // the very end.
    QTemporaryDir m_home;
    // Replaced before each test. The accessors below go through it without a check, so they hold
    // only between init and cleanup, and pointers taken from them die with the fixture.
    std::unique_ptr<MainWindowFixture> m_w;
    ContentView *view() const { return m_w->view.get(); }
    QQuickView *window() const { return m_w->window.get(); }

    // Null when the section is missing or of another type. The cast needs the section's real
    // class, so the form test checks the result once before relying on it.
    ProjectsState *projects() const { return qobject_cast<ProjectsState *>(view()->section(QStringLiteral("projects"))); }

    // Visible items of that name, popups included.
    QList<QQuickItem *> visibleItems(const QString &name) const
    {
        // Matches on both the object name and the effective visibility: in Qt Quick an item under
        // a hidden parent is not visible either, so items of a closed sheet are left out.
        QList<QQuickItem *> found;
        for (QQuickItem *item : UiTest::allItems(window()->contentItem())) {
            if (item->objectName() == name && item->isVisible())
                found << item;
        }
        return found;
    }
    QQuickItem *visibleItem(const QString &name) const
    {
        const QList<QQuickItem *> found = visibleItems(name);
        // With several matches the first in traversal order wins, which is enough for a name borne
        // by one item, or when it doesn't matter which card is taken.
        return found.isEmpty() ? nullptr : found.first();
    }

    // Into the window, then to the activities by the sidebar, once their
    // cards are shown.
    void enterByTheSidebar(Journey::Walker &walker)
    {
        // QTRY_VERIFY returns only from this helper when it fails. The calling test goes on, which
        // is why callers look at QTest::currentTestFailed() right after.
        QTRY_VERIFY(!view()->isLoadingScreenVisible());
        view()->completeLaunch(false);
        QTRY_VERIFY(view()->isMainLayoutShown());
        QTRY_VERIFY(view()->didAnimateEntry());
        QVERIFY(walker.goTo(QStringLiteral("projects")));
        // The page can be there before its cards, and callers take the first card without looking,
        // so an empty list has to be ruled out here.
        QTRY_VERIFY(!walker.allShown(QStringLiteral("projectCard")).isEmpty());
    }
    // The shown card of that activity.
    static QQuickItem *cardOf(const Journey::Walker &walker, const QUuid &id)
    {
        // Looks among the cards as they are now. Call it again after a store change, since the
        // list may have replaced the item found earlier.
        for (QQuickItem *item : walker.allShown(QStringLiteral("projectCard"))) {
            // Both sides are compared as QUuid, so the upper-case spelling without braces used by
            // the interface equals the stored id.
            if (QUuid(item->property("projectID").toString()) == id)
                return item;
        }
        return nullptr;
    }
    // Changes one stored activity.
    void editProject(const QUuid &id, const std::function<void(ProjectItem &)> &change)
    {
        // The edit goes through the store's own function, not a copy of the list, so the page sees
        // it as it would a real change. An unknown id changes nothing and raises no error; the
        // test would fail later, on what it expects to see.
        view()->store()->editProjects([&](QList<ProjectItem> &projects) {
            for (ProjectItem &project : projects) {
                if (project.id == id)
                    change(project);
            }
        });
    }
    // Clicks an activity's card, then opens that section of its panel: the panel.
    QQuickItem *openPanelSection(Journey::Walker &walker, QQuickItem *card, const QString &key)
    {
        // Gives null when the card can't be clicked, the panel doesn't come or the section doesn't
        // open, so that one QVERIFY in the caller covers the three.
        if (!walker.clickItem(card))
            return nullptr;
        QQuickItem *panel = walker.waitShown(QStringLiteral("projectDetailPanel"));
        // The section is clicked only when it isn't the open one already. The click's own result
        // isn't read: the wait below settles whether the section opened.
        if (panel && projects()->openProjectSection() != key)
            walker.click(QStringLiteral("projectSection_") + key);
        return panel && QTest::qWaitFor([&] { return projects()->openProjectSection() == key; }) ? panel : nullptr;
    }
    // The short way in: the page is chosen by its key, not by a click in the sidebar. Tests that
    // are about the sidebar or the pointer use the walker instead.
    void enter()
    {
        QTRY_VERIFY(!view()->isLoadingScreenVisible());
        view()->completeLaunch(false);
        QTRY_VERIFY(view()->isMainLayoutShown());
        QTRY_VERIFY(view()->didAnimateEntry());
        view()->setSelectedMenuKey(QStringLiteral("projects"));
        QTRY_VERIFY(visibleItem(QStringLiteral("projectsPage")));
        // The window gives the search field the focus once the page has come in.
        QTRY_VERIFY(!view()->isSwitchingSection());
        // A fixed pause, as the focus moves after the switch has ended. Without it the search
        // field could take the focus back from a form field opened straight away, and typed
        // letters would go astray.
        QTest::qWait(800);
    }

    // A failed save marks the test as failed but, being checked inside a helper, doesn't stop it:
    // the caller goes on to its next step.
    void saveScreenshot(const QString &name)
    {
        QVERIFY(Screenshots::save(window(), QStringLiteral("projects-") + name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Set before the application is prepared, so that settings looked up under the
        // configuration folder land in the temporary one and not in the user's own.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        UiTest::setupApplication();
    }

    void init()
    {
        m_w = std::make_unique<MainWindowFixture>(false);
        // The session is written between the making of the fixture and the making of the view,
        // because the view has to find it in the database when it loads. Its dates are generated
        // from the current day, so tests that need exact dates set their own.
        StoreSandbox::writeSession(m_w->sandbox.databasePath(), SampleSession::generate(QDate::currentDate()));
        m_w->makeView();
        QVERIFY(m_w->loadWindow(QSize(1280, 920)));
    }

    void cleanup()
    {
        // Tears down the window and its sandbox after each test, also after a failed one, as Qt
        // Test calls cleanup either way.
        m_w.reset();
    }

    void createAnActivityThroughTheFormAndOpenIt()
    {
        enter();
        QVERIFY(projects());
        // Only the difference is checked afterwards, so the test doesn't depend on how many
        // activities the session holds.
        const qsizetype before = view()->store()->projects().size();
        projects()->openNewForm();
        QTRY_VERIFY(visibleItem(QStringLiteral("projectFormSheet")));
        QQuickItem *name = nullptr;
        QTRY_VERIFY((name = visibleItem(QStringLiteral("projectNameField"))));
        // Key events go to the window, which hands them to the item with the focus. Typing before
        // the field has it would lose the first letters.
        QTRY_VERIFY(name->hasActiveFocus());
        // Sent one key at a time to go through the real field. The conversion to Latin-1 keeps
        // each character of this title, as it is plain ASCII.
        for (const QChar c : QStringLiteral("Refonte du logo"))
            QTest::keyClick(window(), c.toLatin1());
        QCOMPARE(projects()->form()->title(), QStringLiteral("Refonte du logo"));
        // Typing alone must mark the sheet as changed: the question asked on closing depends on
        // this flag.
        QVERIFY(view()->sheets()->unsavedChanges()->settingsDirty());
        saveScreenshot(QStringLiteral("form-dark"));
        view()->setAppearanceMode(QStringLiteral("Clair"));
        saveScreenshot(QStringLiteral("form-light"));
        // Back to the dark appearance, so the rest of the test runs in the mode it began with.
        view()->setAppearanceMode(QStringLiteral("Sombre"));

        QQuickItem *create = visibleItem(QStringLiteral("projectFormSaveButton"));
        QVERIFY(create);
        UiTest::click(window(), create);
        QTRY_COMPARE(view()->store()->projects().size(), before + 1);
        // A new activity is expected at the head of the stored list, so first() must be the one
        // just made; the title check below confirms it.
        const ProjectItem created = view()->store()->projects().first();
        QCOMPARE(created.title, QStringLiteral("Refonte du logo"));
        QTRY_VERIFY(!view()->sheets()->chain()->isOpen(QStringLiteral("projectForm")));
        // Saving must also select the new activity. The state holds its id as text, upper case and
        // without braces, so the UUID has to be written the same way to compare equal.
        QCOMPARE(projects()->selectedProjectID(), created.id.toString(QUuid::WithoutBraces).toUpper());
        QTRY_VERIFY(visibleItem(QStringLiteral("projectDetailPanel")));
        // The panel's parts come over a few frames.
        QQuickItem *title = nullptr;
        QTRY_VERIFY((title = visibleItem(QStringLiteral("projectDetailTitle"))));
        QCOMPARE(title->property("text").toString(), QStringLiteral("Refonte du logo"));

        // Cards are reached from the keyboard and open on Return.
        projects()->closeDetail();
        // Opened on purpose, so that the later check proves that Return on a card closes it and
        // not that it was closed all along.
        view()->navigation()->setIsSidebarOpen(true);
        QQuickItem *card = visibleItem(QStringLiteral("projectCard"));
        QVERIFY(card);
        // The focus reason matters: Qt Quick Controls sets visualFocus for focus that came from
        // the keyboard, and a plain forceActiveFocus() would leave it false.
        card->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(card->property("visualFocus").toBool());
        QTest::keyClick(window(), Qt::Key_Return);
        // Compared with the card's own id, since the first visible card need not be the activity
        // created above.
        QTRY_COMPARE(projects()->selectedProjectID(), card->property("projectID").toString());
        QVERIFY(!view()->navigation()->isSidebarOpen());

        // The panel's keyboard path: the close button takes the focus and acts on Space.
        QQuickItem *close = nullptr;
        QTRY_VERIFY((close = visibleItem(QStringLiteral("projectDetailClose"))));
        close->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window(), Qt::Key_Space);
        QTRY_VERIFY(projects()->selectedProjectID().isEmpty());
    }

    // Reached through the sidebar; a press on a card closes the sidebar and
    // opens the panel, whose every section shows its texts.
    void aCardClickShowsTheWholeDetail()
    {
        // Made before the window is used, so that warnings raised while the page, the panel and
        // its sections load are gathered too. They are read after the last section.
        Journey::WarningCollector warnings;
        QTRY_VERIFY(!view()->isLoadingScreenVisible());
        view()->completeLaunch(false);
        QTRY_VERIFY(view()->isMainLayoutShown());
        QTRY_VERIFY(view()->didAnimateEntry());
        Journey::Walker walker(window(), view());
        QVERIFY(walker.goTo(QStringLiteral("projects")));
        QTRY_VERIFY(walker.shown(QStringLiteral("projectsPage")));
        QVERIFY(view()->navigation()->isSidebarOpen());

        QQuickItem *card = nullptr;
        // Waits for one card at least, then first() is called on a list known not to be empty.
        QTRY_VERIFY(!walker.allShown(QStringLiteral("projectCard")).isEmpty());
        card = walker.allShown(QStringLiteral("projectCard")).first();
        // The id is kept, not the card: the edit below makes the list build its cards again, and
        // the card has to be looked up anew.
        const QUuid id(card->property("projectID").toString());
        AppDataStore *store = view()->store();

        // What the activity holds: one of everything each section shows.
        const QString media = store->sessionMediaFolderURL().toLocalFile();
        // Real files are put in the session's media folder so that the attachments point at
        // something that exists. One byte is enough, as the test reads their names and kinds and
        // not their content.
        for (const QString &name : {QStringLiteral("plan.png"), QStringLiteral("devis.pdf")}) {
            QFile file(media + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        QVERIFY(!store->clients().isEmpty());
        ClientItem client = store->clients().first();
        CommercialDocumentItem invoice;
        // Takes the first invoice that bears a number: the invoices section is later searched for
        // that number, and an empty one would give nothing to look for.
        for (const CommercialDocumentItem &document : store->documents()) {
            if (document.kind == CommercialDocumentKind::invoice && !document.number.isEmpty()) {
                invoice = document;
                break;
            }
        }
        // A null id means that the loop found none. Stopping here tells a session without numbered
        // invoices from a fault in the panel.
        QVERIFY(!invoice.id.isNull());
        // Fixed dates and times, so that the texts expected further down don't change with the day
        // of the run.
        const QDateTime start(QDate(2026, 2, 3), QTime(9, 0));
        const QDateTime meeting(QDate(2026, 3, 12), QTime(14, 30));
        store->editProjects([&](QList<ProjectItem> &projects) {
            for (ProjectItem &project : projects) {
                if (project.id != id)
                    continue;
                project.title = QStringLiteral("Refonte de la vitrine");
                project.info = QStringLiteral("Boutique de la rue Haute");
                project.type = QStringLiteral("Client");
                // A current activity: finished ones are listed in the archive only.
                project.status = QStringLiteral("En cours");
                project.isCancelled = false;
                project.startDate = start;
                project.linkedClientID = client.id;
                // Assigned as whole lists, here and below, so that what the generated session had
                // linked is replaced and each section holds just what the test put there.
                project.linkedInvoiceIDs = {invoice.id};
                project.attachments = {
                    ProjectAttachment{QUuid::createUuid(), QStringLiteral("plan.png"),
                                      QUrl::fromLocalFile(media + QStringLiteral("/plan.png")), ProjectAttachmentKind::image},
                    ProjectAttachment{QUuid::createUuid(), QStringLiteral("devis.pdf"),
                                      QUrl::fromLocalFile(media + QStringLiteral("/devis.pdf")), ProjectAttachmentKind::document}};
                project.filePaths = {ProjectFilePath{QUuid::createUuid(), QStringLiteral("Maquettes"),
                                                     ProjectFilePathType::folder, QDir::tempPath()}};
                project.events = {ProjectEvent{QUuid::createUuid(), QStringLiteral("Réunion de lancement"), meeting,
                                               QStringLiteral("Lyon"), QStringLiteral("2 h")}};
            }
        });

        // The list builds its cards again from the changed store.
        const auto cardOf = [&](const QUuid &project) -> QQuickItem * {
            for (QQuickItem *item : walker.allShown(QStringLiteral("projectCard"))) {
                if (QUuid(item->property("projectID").toString()) == project)
                    return item;
            }
            return nullptr;
        };
        // The card is looked up again at each attempt and must bear the new title, so the wait
        // ends on a card built from the edited activity and never touches a null one.
        QTRY_VERIFY((card = cardOf(id)) && card->property("projectTitle").toString() == QStringLiteral("Refonte de la vitrine"));
        QVERIFY(walker.clickItem(card));
        QTRY_COMPARE(projects()->selectedProjectID(), id.toString(QUuid::WithoutBraces).toUpper());
        // The window isn't in full screen here, so opening a card must close the sidebar; the end
        // of this test checks the other case.
        QTRY_VERIFY(!view()->navigation()->isSidebarOpen());
        QQuickItem *panel = walker.waitShown(QStringLiteral("projectDetailPanel"));
        QVERIFY(panel);
        // Waits up to three seconds for a text, and searches the panel only: the card in the list
        // shows some of the same words and would otherwise satisfy the check.
        const auto shows = [&](const QString &text) {
            return QTest::qWaitFor([&] { return walker.textItem(text, panel) != nullptr; }, 3000);
        };
        QVERIFY(shows(QStringLiteral("Refonte de la vitrine")));
        QVERIFY(shows(QStringLiteral("Boutique de la rue Haute")));
        QVERIFY(shows(QStringLiteral("En cours")));

        // The filter row narrowed by the panel keeps its client menu whole,
        // and the arrow at its right end opens it.
        {
            QQuickItem *bar = walker.waitShown(QStringLiteral("projectsFilterBar"));
            QQuickItem *clientFilter = walker.waitShown(QStringLiteral("projectClientFilter"));
            QVERIFY(bar && clientFilter);
            QTRY_VERIFY(UiTest::pagesSettled(window()));
            // Once the sidebar has gone and the panel has come in.
            UiTest::waitUntilStill(clientFilter);
            // Both areas are taken to scene coordinates, since the row and the menu have different
            // parents and their own x and y can't be compared.
            const QRectF barArea = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
            const QRectF filterArea =
                clientFilter->mapRectToScene(QRectF(0, 0, clientFilter->width(), clientFilter->height()));
            QVERIFY2(barArea.contains(filterArea), qPrintable(QStringLiteral("menu %1–%2, row up to %3")
                                                                  .arg(filterArea.left()).arg(filterArea.right())
                                                                  .arg(barArea.right())));
            // Being inside the row isn't enough, as a menu squeezed to nothing would be too. At
            // least 110 pixels must be left.
            QVERIFY(clientFilter->width() >= 110);
            // Ten pixels in from the right edge at mid height: for a menu that ends at x = 560 the
            // press falls at 550, on the arrow rather than on the label.
            const QPointF arrow(filterArea.right() - 10, filterArea.center().y());
            QVERIFY(UiTest::clickAt(window(), arrow, clientFilter));
            auto *popup = clientFilter->property("popup").value<QObject *>();
            QVERIFY(popup);
            // For a Qt Quick popup, opened turns true once its opening transition is over, and
            // visible turns false once the closing one is. Waiting for both keeps Escape and the
            // next click out of the animations.
            QTRY_VERIFY(popup->property("opened").toBool());
            QTest::keyClick(window(), Qt::Key_Escape);
            QTRY_VERIFY(!popup->property("visible").toBool());
        }

        // A status chosen in the panel's menu is applied, and the menu closes
        // although its items are made again from the changed activity.
        QVERIFY(walker.click(QStringLiteral("projectStatusMenuButton")));
        // Looked up as a QObject because a popup isn't an item itself; its items are reached
        // through its contentItem.
        auto *menu = window()->contentItem()->findChild<QObject *>(QStringLiteral("projectStatusMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        auto *menuItems = menu->property("contentItem").value<QQuickItem *>();
        QVERIFY(menuItems);
        QQuickItem *choice = nullptr;
        // The search is kept to the menu's own items, since the same status may also be written on
        // a card or a filter.
        QTRY_VERIFY((choice = walker.textItem(QStringLiteral("À venir"), menuItems)));
        QVERIFY(walker.clickItem(choice));
        // Reads the store afresh at each call, so it can be polled. An activity that has gone
        // gives an empty text, which matches no expected status.
        const auto statusOf = [&] {
            for (const ProjectItem &project : store->projects()) {
                if (project.id == id)
                    return project.status;
            }
            return QString();
        };
        // The store is checked first, then the menu, then the panel: the choice has to be saved,
        // the popup has to go, and the text shown has to follow.
        QTRY_COMPARE(statusOf(), QStringLiteral("À venir"));
        QTRY_VERIFY(!menu->property("visible").toBool());
        QVERIFY(shows(QStringLiteral("À venir")));

        // One section key with the texts that must be seen once it is open. Adding a section to
        // the check takes one more entry in the list.
        struct Expected
        {
            QString section;
            QStringList texts;
        };
        // Dates, times and the client's name are built with the same functions as the program's
        // own, so the check is about what is shown and where, not about how a date is written.
        const QList<Expected> sections{
            {QStringLiteral("general"),
             {QStringLiteral("Date de début"), FrenchFormat::mediumDate(start), QStringLiteral("Client"),
              client.displayName()}},
            {QStringLiteral("invoices"), {invoice.number}},
            {QStringLiteral("visuals"), {QStringLiteral("plan.png"), QStringLiteral("Visuel")}},
            {QStringLiteral("documents"), {QStringLiteral("devis.pdf"), QStringLiteral("Document")}},
            {QStringLiteral("filePaths"), {QStringLiteral("Maquettes"), QStringLiteral("Dossier"), QStringLiteral("Afficher")}},
            {QStringLiteral("events"),
             {QStringLiteral("Réunion de lancement"),
              FrenchFormat::mediumDate(meeting) + QStringLiteral(" • ") + FrenchFormat::shortTime(meeting),
              QStringLiteral("Lyon"), QStringLiteral("Durée : 2 h")}},
        };
        for (const Expected &expected : sections) {
            // A section that is open already isn't clicked again. The first entry may well be,
            // depending on what the panel opens with.
            if (projects()->openProjectSection() != expected.section)
                QVERIFY(walker.click(QStringLiteral("projectSection_") + expected.section));
            QTRY_COMPARE(projects()->openProjectSection(), expected.section);
            // The message names the section and the text, since the failing line is the same for
            // the whole table.
            for (const QString &text : expected.texts)
                QVERIFY2(shows(text), qPrintable(expected.section + QStringLiteral(": ") + text));
            saveScreenshot(QStringLiteral("clicked-") + expected.section);
        }
        // Read once each section has been open, with the warnings themselves as the failure
        // message.
        QVERIFY2(warnings.broken().isEmpty(), qPrintable(warnings.broken().join(QLatin1Char('\n'))));

        // In full screen a card leaves the sidebar open.
        view()->setIsWindowFullScreen(true);
        // The sidebar was closed by the first card click, so it has to be opened again before the
        // test can show that it stays.
        QVERIFY(walker.click(QStringLiteral("sidebarToggleButton")));
        QTRY_VERIFY(view()->navigation()->isSidebarOpen());
        QVERIFY(!projects()->selectedProjectID().isEmpty());
        const QList<QQuickItem *> cards = walker.allShown(QStringLiteral("projectCard"));
        QVERIFY(cards.size() > 1);
        // Another card than the selected one is needed for a change to be seen. Its id is copied
        // before the click, because the item may be gone afterwards.
        const QString other = cards.at(1)->property("projectID").toString();
        QVERIFY(walker.clickItem(cards.at(1)));
        QTRY_COMPARE(projects()->selectedProjectID(), other);
        // That something does not happen can't be polled for: the check would pass at once. The
        // pause gives a wrongly closing sidebar the time to do so.
        QTest::qWait(300);
        QVERIFY(view()->navigation()->isSidebarOpen());
    }

    // An activity linked to ten thousand invoices: its first rows, and a
    // sentence saying how many there are and where to see them.
    void manyLinkedInvoicesShowTheirFirstRowsAndSaySo()
    {
        Journey::Walker walker(window(), view());
        enterByTheSidebar(walker);
        // The helper's own failure doesn't end this test, and the next line takes the first card,
        // which would be invalid on an empty list.
        if (QTest::currentTestFailed())
            return;
        const QUuid id(walker.allShown(QStringLiteral("projectCard")).first()->property("projectID").toString());
        AppDataStore *store = view()->store();
        // Filled inside the edit below and used right after it, so the links follow the order in
        // which the invoices were added.
        QList<QUuid> linked;
        store->editDocuments([&](QList<CommercialDocumentItem> &documents) {
            for (int i = 0; i < 10000; ++i) {
                CommercialDocumentItem invoice;
                invoice.id = QUuid::createUuid();
                invoice.kind = CommercialDocumentKind::invoice;
                // The number is padded to five digits: i = 0 gives F-2026-00500 and i = 9999 gives
                // F-2026-10499, so no two of the added invoices share a number.
                invoice.number = QStringLiteral("F-2026-%1").arg(500 + i, 5, 10, QLatin1Char('0'));
                invoice.statusID = store->invoiceStatuses().first().id;
                invoice.issueDate = QDateTime(QDate(2026, 1, 5), QTime(10, 0));
                documents << invoice;
                linked << invoice.id;
            }
        });
        // The invoices are stored before the activity points at them, so the links never refer to
        // documents that don't exist yet.
        editProject(id, [&linked](ProjectItem &project) { project.linkedInvoiceIDs = linked; });
        // The card is looked up after both edits, as either may have made the list build its cards
        // again.
        QQuickItem *panel = openPanelSection(walker, cardOf(walker, id), QStringLiteral("invoices"));
        QVERIFY(panel);
        // Counts the rows under the panel only. The bound is on what is shown: the activity still
        // holds its 10000 links, as the picker's count below confirms.
        QTRY_COMPARE(walker.allShown(QStringLiteral("projectLinkedDocumentRow"), panel).size(), 50);
        // The link picker above them knows every one of them as chosen.
        QQuickItem *picker = walker.waitShown(QStringLiteral("linkPicker_invoice"));
        QVERIFY(picker);
        QTRY_VERIFY(walker.textItem(QStringLiteral("10000 sélectionnés"), picker));
        // The total is written by QLocale with French digit grouping, while the picker above shows
        // a bare 10000. Building the expected text with the same locale avoids typing the special
        // space by hand.
        QTRY_COMPARE(walker.shownText(QStringLiteral("leftOutNote"), panel),
                     QStringLiteral("Seules les 50 premières factures liées sont affichées sur %1 : la liste des "
                                    "documents les montre toutes.")
                         .arg(QLocale(QStringLiteral("fr_FR")).toString(10000)));
    }

    // An activity of ten thousand pictures: its panel shows the first 50 and
    // says where the others are.
    void manyAttachmentsShowTheirFirstRowsAndSaySo()
    {
        Journey::Walker walker(window(), view());
        enterByTheSidebar(walker);
        if (QTest::currentTestFailed())
            return;
        const QUuid id(walker.allShown(QStringLiteral("projectCard")).first()->property("projectID").toString());
        editProject(id, [](ProjectItem &project) {
            // Emptied first, so that the total named in the note is exactly 10000 whatever the
            // session had attached.
            project.attachments.clear();
            for (int i = 0; i < 10000; ++i) {
                ProjectAttachment picture;
                picture.id = QUuid::createUuid();
                picture.kind = ProjectAttachmentKind::image;
                picture.originalFileName = QStringLiteral("photo-%1.png").arg(i + 1, 5, 10, QLatin1Char('0'));
                // The test creates no such files: the rows must show from the stored names alone.
                // The first picture is photo-00001.png, stored as 0.png.
                picture.storedFileURL = QUrl::fromLocalFile(QStringLiteral("/nulle-part/%1.png").arg(i));
                project.attachments << picture;
            }
        });
        QQuickItem *panel = openPanelSection(walker, cardOf(walker, id), QStringLiteral("visuals"));
        QVERIFY(panel);
        QTRY_COMPARE(walker.allShown(QStringLiteral("projectAttachmentRow"), panel).size(), 50);
        QTRY_COMPARE(walker.shownText(QStringLiteral("leftOutNote"), panel),
                     QStringLiteral("Seuls les 50 premiers fichiers sont affichés sur %1 : la fiche de l’activité, "
                                    "ouverte par « Modifier », les montre tous.")
                         .arg(QLocale(QStringLiteral("fr_FR")).toString(10000)));
    }

    // An activity's own events are changed only in its panel: the panel shows
    // them 50 at a time, and its button brings the next ones into reach.
    void manyOwnEventsAreReachedFiftyAtATime()
    {
        Journey::Walker walker(window(), view());
        enterByTheSidebar(walker);
        if (QTest::currentTestFailed())
            return;
        QQuickItem *card = walker.allShown(QStringLiteral("projectCard")).first();
        const QUuid id(card->property("projectID").toString());
        AppDataStore *store = view()->store();
        // Returns -1 when the activity itself has gone, so that a deleted activity isn't taken for
        // one with no events.
        const auto eventCount = [store, id] {
            for (const ProjectItem &project : store->projects()) {
                if (project.id == id)
                    return int(project.events.size());
            }
            return -1;
        };
        editProject(id, [](ProjectItem &project) {
            project.events.clear();
            for (int i = 0; i < 120; ++i) {
                ProjectEvent event;
                event.id = QUuid::createUuid();
                event.name = QStringLiteral("Rendez-vous %1").arg(i + 1, 3, 10, QLatin1Char('0'));
                // One event a day from 1 January, so the 120 dates differ and run up to 30 April
                // 2026, in the same order as the numbered names.
                event.date = QDateTime(QDate(2026, 1, 1).addDays(i), QTime(9, 0));
                project.events << event;
            }
        });
        QQuickItem *panel = openPanelSection(walker, card, QStringLiteral("events"));
        QVERIFY(panel);
        // The counts to follow are 50, then 100, then 120: each press adds up to 50 cards, and the
        // last adds the 20 that remain.
        QTRY_COMPARE(walker.allShown(QStringLiteral("projectEventCard"), panel).size(), 50);
        QTRY_COMPARE(walker.shownText(QStringLiteral("projectEventsLeftOutNote"), panel),
                     QStringLiteral("Seuls les 50 premiers événements de l’activité sont affichés sur 120."));
        // A fast spin of the wheel carries the panel down to its button.
        const auto spinTowards = [&](QQuickItem *item) {
            // Turns the wheel until the item's lower edge is within the window's height. The limit
            // of 40 turns ends the loop if the panel doesn't move, and the click that follows then
            // fails instead of the test hanging.
            for (int turn = 0; turn < 40 && item->mapToScene(QPointF(0, item->height())).y() > window()->height();
                 ++turn)
                walker.wheel(panel, -1200);
        };
        QQuickItem *more = walker.shown(QStringLiteral("leftOutMoreButton"), panel);
        QVERIFY(more);
        spinTowards(more);
        QVERIFY(Screenshots::save(window(), QStringLiteral("projects-many-events")));
        QVERIFY(walker.clickItem(more));
        QTRY_COMPARE(walker.allShown(QStringLiteral("projectEventCard"), panel).size(), 100);
        // The last press shows what is left, and the note goes.
        QCOMPARE(more->property("text").toString(), QStringLiteral("Afficher 20 de plus"));
        spinTowards(more);
        QVERIFY(walker.clickItem(more));
        QTRY_COMPARE(walker.allShown(QStringLiteral("projectEventCard"), panel).size(), 120);
        QTRY_VERIFY(!walker.shown(QStringLiteral("projectEventsLeftOutNote"), panel));
        // The last one, out of reach before, is deleted from its own card.
        const QList<QQuickItem *> bins = walker.allShown(QStringLiteral("deleteEventButton"), panel);
        // As many delete buttons as events shows that the cards added by the button are complete,
        // and that last() belongs to the 120th event.
        QCOMPARE(bins.size(), 120);
        spinTowards(bins.last());
        QVERIFY(walker.clickItem(bins.last()));
        // The store is asked first, then the panel. Going from 120 to 119 cards also shows that a
        // deletion doesn't fold the list back to its first 50.
        QTRY_COMPARE(eventCount(), 119);
        QTRY_COMPARE(walker.allShown(QStringLiteral("projectEventCard"), panel).size(), 119);
    }

    // A list of exactly its bound of rows shows them all and says nothing
    // more; one row more, and the note says so, its button showing the one left.
    void ownEventsAtTheBound_data()
    {
        // The two sides of the bound: 50 fits exactly, 51 is the smallest count that leaves
        // something out.
        QTest::addColumn<int>("count");
        QTest::newRow("exactly 50") << 50;
        QTest::newRow("51") << 51;
    }
    void ownEventsAtTheBound()
    {
        QFETCH(int, count);
        Journey::Walker walker(window(), view());
        enterByTheSidebar(walker);
        if (QTest::currentTestFailed())
            return;
        QQuickItem *card = walker.allShown(QStringLiteral("projectCard")).first();
        const QUuid id(card->property("projectID").toString());
        editProject(id, [count](ProjectItem &project) {
            // The session's own events are dropped, as a single one left over would move the count
            // past the bound under test.
            project.events.clear();
            for (int i = 0; i < count; ++i) {
                ProjectEvent event;
                event.id = QUuid::createUuid();
                event.name = QStringLiteral("Rendez-vous %1").arg(i + 1, 3, 10, QLatin1Char('0'));
                event.date = QDateTime(QDate(2026, 1, 1).addDays(i), QTime(9, 0));
                project.events << event;
            }
        });
        QQuickItem *panel = openPanelSection(walker, card, QStringLiteral("events"));
        QVERIFY(panel);
        // Holds in both cases, 50 of 50 and 50 of 51. Waiting for it first means that the panel
        // has been filled when the absence of the note is checked.
        QTRY_COMPARE(walker.allShown(QStringLiteral("projectEventCard"), panel).size(), 50);
        if (count == 50) {
            // The note's visibility is bound to the same numbers as the rows.
            QVERIFY(!walker.shown(QStringLiteral("projectEventsLeftOutNote"), panel));
            QVERIFY(!walker.shown(QStringLiteral("leftOutMoreButton"), panel));
            // A button that was there but had nothing to add would read "0 de plus", so the text
            // is looked for as well as the button's name.
            QVERIFY(!walker.textItem(QStringLiteral("Afficher 0 de plus"), panel));
            return;
        }
        QTRY_COMPARE(walker.shownText(QStringLiteral("projectEventsLeftOutNote"), panel),
                     QStringLiteral("Seuls les 50 premiers événements de l’activité sont affichés sur 51."));
        QQuickItem *more = walker.shown(QStringLiteral("leftOutMoreButton"), panel);
        QVERIFY(more);
        // 51 events less the 50 shown leaves one.
        QCOMPARE(more->property("text").toString(), QStringLiteral("Afficher 1 de plus"));
        for (int turn = 0; turn < 40 && more->mapToScene(QPointF(0, more->height())).y() > window()->height(); ++turn)
            walker.wheel(panel, -1200);
        QVERIFY(walker.clickItem(more));
        // After the press nothing is left out, so the note must go, as it was never there for
        // exactly 50.
        QTRY_COMPARE(walker.allShown(QStringLiteral("projectEventCard"), panel).size(), 51);
        QTRY_VERIFY(!walker.shown(QStringLiteral("projectEventsLeftOutNote"), panel));
    }

    // The clear-all button shows while a filter it clears is set, and clears them.
    // Categories of sixty characters: their tabs are cut, the header's search
    // field stays inside the window's margin with the sidebar open or closed,
    // and a cut tab still chooses its category.
    void longCategoriesKeepTheSearchFieldInTheWindow_data()
    {
        // Both sidebar states are tried with one long name, as they leave the header different
        // widths. Two long names are tried with the sidebar open, the narrower of the two.
        QTest::addColumn<bool>("sidebarOpen");
        QTest::addColumn<int>("longNames");
        QTest::newRow("sidebar open") << true << 1;
        QTest::newRow("sidebar closed") << false << 1;
        QTest::newRow("two long names") << true << 2;
    }
    void longCategoriesKeepTheSearchFieldInTheWindow()
    {
        QFETCH(bool, sidebarOpen);
        QFETCH(int, longNames);
        const QStringList names{QStringLiteral("Ateliers participatifs et formations pour les associations 1"),
                                QStringLiteral("Interventions ponctuelles auprès des collectivités locales 2")};
        // The window made by init already shows the usual categories. It is dropped and a new
        // sandbox made, because the long names have to be in the database before the view loads
        // it.
        m_w.reset();
        m_w = std::make_unique<MainWindowFixture>(false);
        AppDatabase db = SampleSession::generate(QDate::currentDate());
        for (int i = 0; i < longNames; ++i) {
            // Guards the premise of the test: a name shortened by a later edit might fit its tab,
            // and nothing would be cut.
            QCOMPARE(names.at(i).size(), 60);
            const QString old = db.projectTypeOptions.value(i);
            db.projectTypeOptions[i] = names.at(i);
            // Activities refer to their category by its text, so those that bore the old name are
            // renamed along with the option and stay in their category.
            for (ProjectItem &project : db.projects) {
                if (project.type == old)
                    project.type = names.at(i);
            }
        }
        StoreSandbox::writeSession(m_w->sandbox.databasePath(), db);
        m_w->makeView();
        QVERIFY(m_w->loadWindow(QSize(1280, 920)));
        Journey::Walker walk(window(), view());
        enterByTheSidebar(walk);
        // The sidebar is open after the way in, so only the closed case needs a press on its
        // button.
        if (!sidebarOpen) {
            QVERIFY(walk.click(QStringLiteral("sidebarToggleButton")));
            QTRY_VERIFY(!view()->navigation()->isSidebarOpen());
        }
        QQuickItem *search = walk.waitShown(QStringLiteral("headerSearchField"));
        QVERIFY(search);
        // The field moves while the page comes in and the sidebar slides. Measuring it earlier
        // would give a place it doesn't keep.
        UiTest::waitUntilStill(search);
        const auto frameOf = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        constexpr qreal margin = 28;
        // The right margin the header must keep: in a window 1280 wide the field may end at 1252
        // at most, with half a pixel allowed for rounding.
        const qreal limit = window()->width() - margin;
        QVERIFY2(frameOf(search).right() <= limit + 0.5,
                 qPrintable(QStringLiteral("the search field ends at %1, past %2").arg(frameOf(search).right()).arg(limit)));
        // The field must not stay inside the window merely by shrinking away: at least 200 pixels
        // are left to type in.
        QVERIFY(frameOf(search).width() >= 200);

        // Each long tab is cut, stands apart from the others and the archive
        // toggle, and chooses its category.
        QQuickItem *archive = walk.shown(QStringLiteral("archiveToggle"));
        QVERIFY(archive);
        QList<QRectF> frames;
        for (QQuickItem *tab : walk.allShown(QStringLiteral("projectTab")))
            frames << frameOf(tab);
        // Added after the tabs, so in a failure message the two highest indexes are the archive
        // toggle and the search field.
        frames << frameOf(archive) << frameOf(search);
        for (int a = 0; a < frames.size(); ++a) {
            // Each pair is compared once. The first frame is narrowed by half a pixel on both
            // sides, so tabs at 100–200.4 and 200–300 pass, while an overlap of a full pixel
            // fails.
            for (int b = a + 1; b < frames.size(); ++b)
                QVERIFY2(!frames.at(a).adjusted(0.5, 0, -0.5, 0).intersects(frames.at(b)), qPrintable(QStringLiteral("%1 and %2").arg(a).arg(b)));
        }
        for (int i = 0; i < longNames; ++i) {
            QQuickItem *tab = nullptr;
            for (QQuickItem *item : walk.allShown(QStringLiteral("projectTab"))) {
                // The tab's title property is compared, which holds the whole name even though the
                // text drawn is cut.
                if (item->property("title").toString() == names.at(i))
                    tab = item;
            }
            QVERIFY(tab);
            QQuickItem *title = walk.shown(QStringLiteral("headerChipTitle"), tab);
            QVERIFY(title);
            // Set by Qt Quick's Text when it elides. Together with the frame check below it shows
            // that the name is cut inside its tab and doesn't run over the edge.
            QVERIFY(title->property("truncated").toBool());
            QVERIFY(frameOf(tab).contains(frameOf(title)));
            QVERIFY(walk.clickItem(tab));
            // The tabs after « Tout » stand for the session's first and second categories.
            QTRY_COMPARE(view()->lists()->selectedProjectTab(), i == 0 ? QStringLiteral("Clients") : QStringLiteral("Autre"));
        }
        // The name carries the case, for example projects-long-categories-1-sidebar, so the three
        // rows don't overwrite each other's pictures.
        walk.screenshotsInBothAppearances(QStringLiteral("projects-long-categories-") + QString::number(longNames)
                                          + (sidebarOpen ? QStringLiteral("-sidebar") : QString()));
    }

    void clearAllFiltersFollowsTheFilters()
    {
        enter();
        Journey::Walker walker(window(), view());
        ListsState *lists = view()->lists();
        // With no filter set there is nothing to clear, so the button starts hidden.
        QVERIFY(!walker.shown(QStringLiteral("clearProjectFilters")));
        // A category and a search text both narrow the list, yet neither is a filter that this
        // button clears, so it must stay hidden with the two set.
        lists->setSelectedProjectTab(QStringLiteral("Clients"));
        lists->setSearchText(QStringLiteral("zzz"));
        // Gives the page time to show the button wrongly. Checked at once, its absence would prove
        // nothing.
        QTest::qWait(100);
        QVERIFY(!walker.shown(QStringLiteral("clearProjectFilters")));
        lists->setSearchText(QString());
        // The status filter is the kind the button answers to. The search text is taken away
        // first, so the status is the only new cause.
        lists->setSelectedProjectStatusFilter({QStringLiteral("En cours")});
        QTRY_VERIFY(walker.shown(QStringLiteral("clearProjectFilters")));
        QVERIFY(walker.click(QStringLiteral("clearProjectFilters")));
        QTRY_VERIFY(lists->selectedProjectStatusFilter().isEmpty());
        QTRY_VERIFY(!walker.shown(QStringLiteral("clearProjectFilters")));
        // Clearing the filters leaves the category as it was: the tab is a choice of its own.
        QCOMPARE(lists->selectedProjectTab(), QStringLiteral("Clients"));
    }

    void closingAChangedFormAsksFirst()
    {
        enter();
        // The whole list is kept, not only its size, so the last check would also notice a change
        // made to an existing activity.
        const QList<ProjectItem> before = view()->store()->projects();
        projects()->openNewForm();
        QTRY_VERIFY(visibleItem(QStringLiteral("projectNameField")));
        UnsavedChangesGuard *guard = view()->sheets()->unsavedChanges();
        // Unchanged: Escape closes at once.
        view()->sheets()->chain()->escape();
        QTRY_VERIFY(!view()->sheets()->chain()->isOpen(QStringLiteral("projectForm")));
        QVERIFY(!guard->showUnsavedChangesAlert());

        projects()->openNewForm();
        QTRY_VERIFY(visibleItem(QStringLiteral("projectNameField")));
        // Set on the form's state and not typed, since what is tested is the comparison with the
        // opening values.
        projects()->form()->setNotes(QStringLiteral("À rappeler"));
        QVERIFY(guard->settingsDirty());
        view()->sheets()->chain()->escape();
        QVERIFY(guard->showUnsavedChangesAlert());
        // While the question is shown the form has to stay open, or the text would be lost before
        // the answer.
        QVERIFY(view()->sheets()->chain()->isOpen(QStringLiteral("projectForm")));
        // Back to the values it opened with: nothing to lose.
        projects()->form()->setNotes(QString());
        // The form is dirty only while it differs from its opening values, not from the first edit
        // onward.
        QVERIFY(!guard->settingsDirty());
        // The question from the first Escape is put away by hand. Left up, it would satisfy the
        // next check without a second one being asked.
        guard->setShowUnsavedChangesAlert(false);
        projects()->form()->setTitle(QStringLiteral("Brouillon"));
        view()->sheets()->chain()->escape();
        QVERIFY(guard->showUnsavedChangesAlert());
        // Runs the close action held by the guard, the path for leaving without saving. The form
        // must then close, and the draft title must not reach the store.
        guard->runUnsavedChangesCloseAction();
        QTRY_VERIFY(!view()->sheets()->chain()->isOpen(QStringLiteral("projectForm")));
        QCOMPARE(view()->store()->projects(), before);
    }

    void screenshotsInBothAppearances()
    {
        // The pictures are for looking at and most steps here check nothing, so without a folder
        // to save them in the test is skipped.
        if (qEnvironmentVariableIsEmpty("VELBRA_SCREENSHOT_DIR"))
            QSKIP("VELBRA_SCREENSHOT_DIR is not set");
        enter();
        // The activity of the sample session with the most to show.
        const QList<ProjectItem> &all = view()->store()->projects();
        // Ranks by linked invoices, events and file paths, the sections photographed below. An
        // activity with 3, 1 and 0 counts 4 and loses to one with 2, 2 and 1, which counts 5; on a
        // tie the first is kept.
        const auto richest = std::max_element(all.cbegin(), all.cend(), [](const ProjectItem &a, const ProjectItem &b) {
            return a.linkedInvoiceIDs.size() + a.events.size() + a.filePaths.size()
                   < b.linkedInvoiceIDs.size() + b.events.size() + b.filePaths.size();
        });
        // max_element gives the end only for an empty list, so this stands for "the session has
        // activities" before the result is read.
        QVERIFY(richest != all.cend());
        const QString id = richest->id.toString(QUuid::WithoutBraces).toUpper();
        for (const QString &mode : {QStringLiteral("Sombre"), QStringLiteral("Clair")}) {
            const QString suffix = mode == QStringLiteral("Sombre") ? QStringLiteral("-dark") : QStringLiteral("-light");
            view()->setAppearanceMode(mode);
            // Closes the panel left open by the previous pass, so both list pictures show the list
            // at its full width.
            projects()->closeDetail();
            saveScreenshot(QStringLiteral("list") + suffix);
            projects()->selectProject(id);
            projects()->setOpenProjectSection(QStringLiteral("general"));
            saveScreenshot(QStringLiteral("detail-general") + suffix);
            for (const QString &section : {QStringLiteral("invoices"), QStringLiteral("filePaths"), QStringLiteral("events")}) {
                projects()->setOpenProjectSection(section);
                saveScreenshot(QStringLiteral("detail-") + section + suffix);
            }
            projects()->editSelected();
            saveScreenshot(QStringLiteral("edit-form") + suffix);
            if (QQuickItem *scroll = visibleItem(QStringLiteral("projectFormScroll"))) {
                // The scroll view's contentItem is the Flickable that does the moving. Its end is
                // the content height less its own height: 1500 of content in 600 gives a contentY
                // of 900.
                auto *flickable = scroll->property("contentItem").value<QQuickItem *>();
                flickable->setProperty("contentY", flickable->property("contentHeight").toReal() - flickable->height());
                saveScreenshot(QStringLiteral("edit-form-end") + suffix);
            }
            // Closes the sheets directly instead of through Escape, so the next picture isn't
            // taken with the edit form on top.
            view()->sheets()->chain()->closeAll();
            projects()->prepareNewEvent();
            saveScreenshot(QStringLiteral("event-sheet") + suffix);
            view()->sheets()->chain()->closeAll();
            projects()->chooseStatus(QStringLiteral("Terminé"));
            saveScreenshot(QStringLiteral("finished-sheet") + suffix);
            // The finished sheet is called off, not confirmed, so the activity keeps its status
            // for the pictures that follow.
            projects()->cancelFinished();
            projects()->chooseStatus(QStringLiteral("Annulé"));
            saveScreenshot(QStringLiteral("cancel-alert") + suffix);
            // The alert is put away before the cancellation is confirmed by a direct call, so that
            // it doesn't cover the picture of the cancelled activity.
            view()->dismissSectionAlert();
            projects()->confirmCancel(richest->id);
            projects()->setOpenProjectSection(QStringLiteral("general"));
            saveScreenshot(QStringLiteral("cancelled") + suffix);
            // Undoes the cancellation, so the pass in the other appearance starts from an active
            // activity again.
            projects()->confirmReactivate(richest->id);
        }
        projects()->closeDetail();
        // Comes last, as nothing could be photographed after it but the empty page. The loop ended
        // in the light appearance, so the first of the two pictures needs no switch.
        view()->store()->setProjects({});
        saveScreenshot(QStringLiteral("empty-light"));
        view()->setAppearanceMode(QStringLiteral("Sombre"));
        saveScreenshot(QStringLiteral("empty-dark"));
    }
};

// Supplies main() and runs the private slots as tests. The .moc file has to be included after it
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestProjectsScreen)
#include "tst_projects_screen.moc"
