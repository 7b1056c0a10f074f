// The clients and catalogue pages on screen: a client created by typing in
// the form, then chosen in a picker; the detail panels' texts in the whole
// window after a click on a card; the pages, panels and forms of a
// realistic session in both appearances (VELBRA_SCREENSHOT_DIR).

#include "clients/client_form.h"
#include "clients/clients_state.h"
#include "clients/services_state.h"
#include "components/system_alerts.h"
#include "components/unsaved_changes.h"
#include "lists/lists_state.h"
#include "navigation/navigation_state.h"
#include "sample/sample_session.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "support/main_window_fixture.h"
#include "support/slow_saves.h"

#include "appcore/launch_state.h"
#include "components/host_view.h"
#include "support/journey.h"

#include <QDir>
#include <QtTest>
#include "support/source_paths.h"

namespace {

// The pages are given by their resource address and loaded alone in a host, without the header and
// sidebar of the whole window.
const QString clientsPage = QStringLiteral("qrc:/VelbraZevi/clients/qml/ClientsPage.qml");
const QString servicesPage = QStringLiteral("qrc:/VelbraZevi/clients/qml/ServicesPage.qml");

// The host receives a pointer to the view, so the view must outlive the returned window. The tests
// declare the fixture first and the window after it, and so destroy them in the right order.
std::unique_ptr<QQuickView> showPage(ContentView &view, const QString &page, const QSize &size = QSize(1280, 860))
{
    return UiTest::load(SourcePaths::source("/tests/clients/qml/ScreenHost.qml"),
                        {{"contentView", QVariant::fromValue(&view)}, {"pageSource", page}}, size);
}

// The field of a labelled field (its TextField).
QQuickItem *fieldOf(QQuickItem *root, const QString &name)
{
    // The object name belongs to the box with its label, which does not take typing itself; the
    // text field is searched among its descendants.
    QQuickItem *box = HostView::findVisible(root, name);
    if (!box)
        return nullptr;
    for (QQuickItem *item : UiTest::allItems(box)) {
        // A type defined in QML gets a class name with a suffix added to its own, so the name is
        // searched for "TextField" and not compared whole.
        if (QByteArray(item->metaObject()->className()).contains("TextField"))
            return item;
    }
    return nullptr;
}

// The window's content item holds the page and also what is shown over it. Sheets are searched
// from here, because a search from the page's root object would cover the page only.
QQuickItem *overlay(QQuickView *view)
{
    return view->contentItem();
}

// Shows or hides the host's client picker by a click on its switch; true
// once the picker's visibility has changed.
bool togglePicker(QQuickView *view)
{
    // The picker may be hidden, so it is taken from all the items, whereas the switch must be
    // visible to be clicked. value(0) gives null when the picker is not found.
    QQuickItem *picker = HostView::findAll(view->contentItem(), QStringLiteral("hostPicker")).value(0);
    QQuickItem *toggle = HostView::findVisible(view->contentItem(), QStringLiteral("hostPickerToggle"));
    if (!picker || !toggle)
        return false;
    // Read before the click, since the wait ends when the visibility differs from it. The same
    // call therefore opens a closed picker and closes an open one, and callers have to keep track
    // of which.
    const bool wasShown = picker->isVisible();
    return UiTest::click(view, toggle) && QTest::qWaitFor([&] { return picker->isVisible() != wasShown; });
}

} // namespace

class TestClientsScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    // The page header of a session of many clients, their counts in its
    // chips: the chips give up width, the search field keeps its own inside
    // the window's margin, nothing overlaps, and a chip still chooses its
    // kind and says its count.
    void manyClientsKeepTheSearchFieldInTheWindow_data()
    {
        // Larger counts make wider chips, and an open sidebar leaves less room beside them. The
        // rows combine both, up to six digits with the sidebar open.
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("sidebarOpen");
        QTest::newRow("10 000, sidebar open") << 10000 << true;
        QTest::newRow("100 000, sidebar open") << 100000 << true;
        QTest::newRow("100 000, sidebar closed") << 100000 << false;
    }
    void manyClientsKeepTheSearchFieldInTheWindow()
    {
        QFETCH(int, count);
        QFETCH(bool, sidebarOpen);
        MainWindowFixture fixture(false);
        AppDatabase db = SampleSession::generate(QDate::currentDate());
        // Keeps the tutorial's introduction from starting over the window that is measured and
        // clicked below.
        db.preferences.tutorialShouldShowIntro = false;
        db.clients.reserve(count);
        // Starts at the number of clients the sample already has, so the total is exactly count.
        // Odd indexes become professionals and even ones individuals, which gives both chips a
        // large number.
        for (int i = db.clients.size(); i < count; ++i) {
            ClientItem client;
            client.id = QUuid::createUuid();
            client.kind = i % 2 ? ClientKind::professionnel : ClientKind::particulier;
            client.lastName = QStringLiteral("Client %1").arg(i);
            db.clients.append(client);
        }
        // The clients reach the window through this file only: nothing below hands db over, and it
        // is kept just to compute the expected counts.
        StoreSandbox::writeSession(fixture.sandbox.databasePath(), db);
        fixture.makeView();
        QVERIFY(fixture.loadWindow(QSize(1280, 920)));
        QVERIFY(fixture.enterUnlocked());
        Journey::Walker walk(fixture.window.get(), fixture.view.get());
        QVERIFY(walk.goTo(QStringLiteral("clients")));
        // The window may start with the sidebar either way, so the button is clicked only when the
        // state differs from the one the row asks for.
        if (fixture.view->navigation()->isSidebarOpen() != sidebarOpen) {
            QVERIFY(walk.click(QStringLiteral("sidebarToggleButton")));
            QTRY_COMPARE(fixture.view->navigation()->isSidebarOpen(), sidebarOpen);
        }
        QQuickItem *search = walk.waitShown(QStringLiteral("headerSearchField"));
        QVERIFY(search);
        // The frames are compared to half a pixel, so the field must have stopped moving and no
        // layout pass may be pending. Measured earlier, the items could still have their old
        // places.
        UiTest::waitUntilStill(search);
        QTRY_VERIFY(!QQuickTest::qIsPolishScheduled(fixture.window.get()));
        // The items have different parents; their frames can be compared only once they are mapped
        // to the scene.
        const auto frameOf = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        constexpr qreal margin = 28;
        // In a window 1280 wide, nothing may end beyond 1252. The half pixel added in the checks
        // allows for rounding.
        const qreal limit = fixture.window->width() - margin;
        QVERIFY2(frameOf(search).right() <= limit + 0.5,
                 qPrintable(QStringLiteral("the search field ends at %1, past %2").arg(frameOf(search).right()).arg(limit)));
        // Staying inside the margin is not enough: a field squeezed to nothing would pass that
        // check, so it must also keep a usable width.
        QVERIFY(frameOf(search).width() >= 200);

        const QList<QQuickItem *> chips = walk.allShown(QStringLiteral("clientKindChip"));
        QCOMPARE(chips.size(), 3);
        QList<QRectF> frames;
        for (QQuickItem *chip : chips)
            frames << frameOf(chip);
        // The header's other controls, those its slots show.
        QVERIFY(walk.shown(QStringLiteral("headerAddButton")));
        // Controls that are not shown in this state are skipped. The add button alone is required,
        // by the check just before, so the list cannot silently lose it.
        for (const char *name : {"sidebarToggleButton", "globalSearchButton", "dashboardButton", "sectionTitle",
                                 "headerAddButton", "headerLogo"}) {
            if (QQuickItem *item = walk.shown(QString::fromLatin1(name)))
                frames << frameOf(item);
        }
        frames << frameOf(search);
        // Compares each pair once. The first frame is narrowed by half a pixel on both sides, so
        // neighbours that merely touch pass: 100 to 200 becomes 100.5 to 199.5 and does not meet
        // one that starts at 199.7. In a failure message 0 to 2 are the chips and the highest
        // index is the search field.
        for (int a = 0; a < frames.size(); ++a) {
            QVERIFY2(frames.at(a).right() <= limit + 0.5, qPrintable(QString::number(a)));
            for (int b = a + 1; b < frames.size(); ++b)
                QVERIFY2(!frames.at(a).adjusted(0.5, 0, -0.5, 0).intersects(frames.at(b)),
                         qPrintable(QStringLiteral("%1 and %2").arg(a).arg(b)));
        }
        // Each chip says its count whole, its name cut if need be, and chooses its kind.
        const int professionals = int(std::count_if(db.clients.cbegin(), db.clients.cend(), [](const ClientItem &c) {
            return c.kind == ClientKind::professionnel;
        }));
        // In the order of the chips: all clients, individuals, professionals. The professionals
        // are counted in db because the sample's own clients are not split evenly by the loop
        // above.
        const QStringList counts{QString::number(count), QString::number(count - professionals), QString::number(professionals)};
        for (int i = 0; i < chips.size(); ++i) {
            QQuickItem *title = walk.shown(QStringLiteral("headerChipTitle"), chips.at(i));
            QQuickItem *detail = walk.shown(QStringLiteral("headerChipDetail"), chips.at(i));
            QVERIFY(title && detail);
            // The count is written without separators between thousands, as "(100000)".
            QCOMPARE(detail->property("text").toString(), QStringLiteral("(%1)").arg(counts.at(i)));
            QVERIFY(frameOf(chips.at(i)).contains(frameOf(detail)));
            // When room is short, the title gives way and the count does not: the count may not be
            // cut, while the title only has to keep 20 pixels.
            QVERIFY(!detail->property("truncated").toBool());
            QVERIFY(title->width() >= 20);
            // What the title shows of itself ends before the count.
            QVERIFY(frameOf(title).left() + title->property("contentWidth").toReal() <= frameOf(detail).left());
        }
        // The third chip is the professionals. The filter is stored as the raw text of the kind,
        // not as the enum value.
        QVERIFY(walk.clickItem(chips.at(2)));
        QTRY_COMPARE(fixture.view->lists()->selectedClientKindFilter(), rawValue(ClientKind::professionnel));
        QVERIFY(walk.screenshotsInBothAppearances(QStringLiteral("clients-header-") + QString::number(count)
                                                  + (sidebarOpen ? QStringLiteral("-open") : QStringLiteral("-closed"))));
    }

    // In the whole window: "Ajouter" while the session file cannot be
    // written says so and keeps the form; once it can, "Ajouter" again
    // stores the client once, in the store and in the file.
    void aClientAddedAgainAfterAFailedSaveIsStoredOnce()
    {
        MainWindowFixture fixture(false);
        AppDatabase db = StoreSandbox::session();
        // Without clients the page shows its empty state, whose button opens the form. It also
        // makes the counts at the end exact: one client can only be the one typed here.
        db.clients.clear();
        StoreSandbox::writeSession(fixture.sandbox.databasePath(), db);
        fixture.makeView();
        QVERIFY(fixture.loadWindow());
        QVERIFY(fixture.enterUnlocked());
        Journey::Walker walk(fixture.window.get(), fixture.view.get());
        QVERIFY(walk.goTo(QStringLiteral("clients")));
        QVERIFY(walk.click(QStringLiteral("emptyStateButton")));
        SheetChain *chain = fixture.view->sheets()->chain();
        QTRY_COMPARE(chain->kinds(), QStringList{"clientForm"});
        QVERIFY(walk.typeInto(QStringLiteral("clientLastName"), QStringLiteral("Durand")));

        // From here on the session file cannot be written. The block is set after the form is
        // filled, so that the click on the save button is the first thing to meet it.
        QVERIFY(SlowSaves::blockSaves(fixture.sandbox.databasePath()));
        QVERIFY(walk.click(QStringLiteral("clientFormSave")));
        // The message has to appear and the save has to be over before the store is read;
        // otherwise an empty store could just mean that nothing had happened yet.
        QTRY_VERIFY(walk.textItem(QStringLiteral("Enregistrement impossible")));
        QTRY_VERIFY(!fixture.view->isSaving());
        QCOMPARE(chain->kinds(), QStringList{"clientForm"});
        // A failed save leaves no client behind in memory. If it did, the second click would add
        // another and the store would end with two.
        QVERIFY(fixture.store()->clients().isEmpty());
        // The message stands over the form, so it is closed first and seen to be gone before the
        // form's button is clicked again.
        QVERIFY(walk.clickText(QStringLiteral("OK")));
        QTRY_VERIFY(!walk.textItem(QStringLiteral("Enregistrement impossible")));

        // The block is a folder standing at the session file's own path; once it is removed, the
        // next save can create the file there.
        QVERIFY(QDir(fixture.sandbox.databasePath()).removeRecursively());
        QVERIFY(walk.click(QStringLiteral("clientFormSave")));
        QTRY_VERIFY(chain->kinds().isEmpty());
        // The form may close before the file is complete, so the end of the save is awaited before
        // the file is read back.
        QTRY_VERIFY(!fixture.view->isSaving());
        QCOMPARE(fixture.store()->clients().size(), 1);
        QCOMPARE(fixture.store()->clients().first().lastName, QStringLiteral("Durand"));
        // Read from disk apart from the store: the store could hold one client while the file held
        // none or two. The result is empty when the file cannot be read.
        const std::optional<AppDatabase> file = StoreSandbox::readSession(fixture.sandbox.databasePath());
        QVERIFY(file);
        QCOMPARE(file->clients.size(), 1);
        QTRY_VERIFY(walk.shown(QStringLiteral("clientCard")));
        QCOMPARE(walk.allShown(QStringLiteral("clientCard")).size(), 1);
    }

    // Searched in the whole window, a name stored with its accent apart
    // (a letter, then a combining accent) is marked whole, accent included.
    void aSearchedNameIsMarkedWholeLetters()
    {
        MainWindowFixture fixture(false);
        AppDatabase db = StoreSandbox::session();
        ClientItem client;
        client.id = QUuid::createUuid();
        client.firstName = QStringLiteral("Jean");
        // The é is stored as two characters, "e" and the combining accent U+0301, so the name has
        // six characters for five visible letters.
        client.lastName = QString::fromUtf8("Dupre\u0301");
        db.clients = {client};
        StoreSandbox::writeSession(fixture.sandbox.databasePath(), db);
        fixture.makeView();
        QVERIFY(fixture.loadWindow());
        QVERIFY(fixture.enterUnlocked());
        Journey::Walker walk(fixture.window.get(), fixture.view.get());
        QVERIFY(walk.goTo(QStringLiteral("clients")));
        // Typed without the accent. The five typed characters match the first five of the name,
        // and a mark that stopped there would leave the accent outside.
        QVERIFY(walk.typeInto(QStringLiteral("headerSearchInput"), QStringLiteral("dupre")));
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = walk.shown(QStringLiteral("clientCard"))) != nullptr);
        // The name turns into marked text only once the search has been applied, so the closing
        // tag is awaited before the text is examined.
        QTRY_VERIFY(walk.shownText(QStringLiteral("clientCardName"), card).contains(QStringLiteral("</font>")));
        const QString marked = walk.shownText(QStringLiteral("clientCardName"), card);
        // The accent must come directly before the closing tag. The letters are in capitals
        // because the card shows the last name that way.
        QVERIFY2(marked.contains(QString::fromUtf8("DUPRE\u0301</font>")), qPrintable(marked));
    }

    void clientTypedInTheFormIsPickedInAPicker()
    {
        MainWindowFixture fixture(false);
        AppDatabase db = StoreSandbox::session();
        db.clients.clear();
        // The invoice has no client. It is opened near the end of the test, where its picker must
        // start at "Aucun client" and then take the client typed in the form.
        CommercialDocumentItem invoice;
        invoice.id = QUuid::createUuid();
        invoice.kind = CommercialDocumentKind::invoice;
        invoice.statusID = db.invoiceStatuses.first().id;
        invoice.number = QStringLiteral("F-2026-001");
        invoice.issueDate = QDateTime(QDate(2026, 11, 3), QTime(10, 0));
        db.documents = {invoice};
        StoreSandbox::writeSession(fixture.sandbox.databasePath(), db);
        ContentView &view = fixture.makeView();
        view.setSelectedMenuKey(QStringLiteral("clients"));
        auto window = showPage(view, clientsPage);
        QVERIFY(window);
        QQuickItem *root = window->rootObject();

        // An empty session offers its first client.
        QTRY_VERIFY(HostView::findVisible(root, "clientsEmptyState"));
        QCOMPARE(HostView::text(HostView::findVisible(root, "emptyStateTitle")), QStringLiteral("Aucun client"));
        QQuickItem *first = HostView::findVisible(root, "emptyStateButton");
        QVERIFY(first);
        UiTest::click(window.get(), first);
        SheetChain *chain = view.sheets()->chain();
        QTRY_COMPARE(chain->kinds(), QStringList{"clientForm"});

        // The form opens over the page, so its fields are searched from the window's content item;
        // the page's own texts are still searched from root.
        QQuickItem *all = overlay(window.get());
        QQuickItem *lastName = nullptr;
        // Waits for the first lookup only: once one field of the form is there, the others are
        // looked up directly.
        QTRY_VERIFY((lastName = fieldOf(all, "clientLastName")));
        QQuickItem *firstName = fieldOf(all, "clientFirstName");
        QVERIFY(firstName);
        UiTest::click(window.get(), firstName);
        HostView::type(window.get(), QStringLiteral("Léa"));
        UiTest::click(window.get(), lastName);
        HostView::type(window.get(), QStringLiteral("Durand"));
        QQuickItem *email = fieldOf(all, "clientEmail");
        UiTest::click(window.get(), email);
        HostView::type(window.get(), QStringLiteral("lea@exemple.fr"));
        QQuickItem *save = HostView::findVisible(all, "clientFormSave");
        QVERIFY(save);
        UiTest::click(window.get(), save);
        QTRY_VERIFY(chain->kinds().isEmpty());

        QCOMPARE(fixture.store()->clients().size(), 1);
        const ClientItem created = fixture.store()->clients().first();
        QCOMPARE(created.firstName, QStringLiteral("Léa"));
        QCOMPARE(created.lastName, QStringLiteral("Durand"));
        QCOMPARE(created.email, QStringLiteral("lea@exemple.fr"));
        // The same text form as the state and the picker use, upper case without braces, so the
        // comparisons below can be made on strings.
        const QString createdID = created.id.toString(QUuid::WithoutBraces).toUpper();
        // The list shows it, selected, with its detail beside.
        QTRY_VERIFY(HostView::findVisible(root, "clientCard"));
        // No card has been clicked yet: the client is selected by having been created. The name
        // shows the last name in capitals, then the first name.
        QTRY_COMPARE(HostView::text(HostView::findVisible(root, "clientDetailName")), QStringLiteral("DURAND Léa"));
        QTRY_VERIFY(HostView::isShown(HostView::findVisible(root, "clientEmailButton")));
        // This client has an e-mail address and no phone number, so only the mail button shows. In
        // the detail panel test a client with both gets both buttons.
        QVERIFY(!HostView::findVisible(root, "clientMessageButton"));

        // Choosing a card outside full screen closes the sidebar.
        view.navigation()->setIsSidebarOpen(true);
        UiTest::click(window.get(), HostView::findVisible(root, "clientCard"));
        // Checked without waiting: the state changes within the click, even if the sidebar is
        // still sliding.
        QVERIFY(!view.navigation()->isSidebarOpen());
        QCOMPARE(view.section("clients")->property("selectedClientID").toString(), createdID);

        // Another form's picker finds it by name.
        QVERIFY(togglePicker(window.get()));
        QQuickItem *search = HostView::findVisible(root, "clientPickerSearch");
        QVERIFY(search);
        UiTest::click(window.get(), search);
        // The beginning of the last name in lower case is enough to find it.
        HostView::type(window.get(), QStringLiteral("dur"));
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = HostView::findVisible(root, "clientPickerClientRow")));
        QCOMPARE(row->property("title").toString(), QStringLiteral("DURAND Léa"));
        UiTest::click(window.get(), row);
        QCOMPARE(root->property("picked").toString(), createdID);
        // Hides the host's picker again. The lookups below use the same object names from the
        // window's root, and would otherwise find this picker in place of the document form's.
        QVERIFY(togglePicker(window.get()));

        // The document form's picker finds it by typing, and a click on its
        // row chooses it: the picker stands above the sheet it opens from.
        chain->open(QStringLiteral("documentForm"), false,
                    QVariantMap{{QStringLiteral("documentID"), invoice.id.toString(QUuid::WithoutBraces)}});
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = HostView::findVisible(all, "clientPickerButton")));
        QCOMPARE(HostView::text(HostView::findVisible(field, "clientPickerFieldText")), QStringLiteral("Aucun client"));
        UiTest::click(window.get(), field);
        QQuickItem *documentSearch = nullptr;
        QTRY_VERIFY((documentSearch = HostView::findVisible(all, "clientPickerSearch")));
        // Here the search field takes the focus by itself when the picker opens, which is why the
        // text is typed without a click on it first.
        QTRY_VERIFY(documentSearch->hasActiveFocus());
        // The same row that filters call "Tous les clients" reads "Aucun client" in a form, where
        // choosing it means the document has no client.
        QCOMPARE(HostView::text(HostView::findVisible(all, "clientPickerAllRow")), QStringLiteral("Aucun client"));
        HostView::type(window.get(), QStringLiteral("léa"));
        QQuickItem *documentRow = nullptr;
        QTRY_VERIFY((documentRow = HostView::findVisible(all, "clientPickerClientRow")));
        QCOMPARE(documentRow->property("title").toString(), QStringLiteral("DURAND Léa"));
        UiTest::click(window.get(), documentRow);
        QTRY_COMPARE(HostView::text(HostView::findVisible(field, "clientPickerFieldText")), QStringLiteral("DURAND Léa"));
        // After the choice the focus goes back to the field that opened the picker, so the
        // keyboard continues from there.
        QTRY_VERIFY(field->hasActiveFocus());
        auto *editor = HostView::findVisible(all, "documentEditorSheet")->property("editor").value<QObject *>();
        QVERIFY(editor);
        // The field's text alone could be right with a wrong identifier behind it, so the editor's
        // value is checked too. Its case is not relied on, hence toUpper().
        QCOMPARE(editor->property("clientID").toString().toUpper(), createdID);
    }

    // Every text of the panels, read in the whole window after a click on a
    // card and on each section; a name the panel misreads shows an empty text
    // or a QML warning.
    void detailPanelsShowEveryText()
    {
        MainWindowFixture fixture(false);
        AppDatabase db = StoreSandbox::session();
        // Each field has a different text, so finding a text in the panel tells which field was
        // read. Two fields with the same value could hide one that is missing.
        ClientItem atelier;
        atelier.id = QUuid::createUuid();
        atelier.kind = ClientKind::professionnel;
        atelier.company = QStringLiteral("Atelier Moreau");
        atelier.email = QStringLiteral("contact@moreau.fr");
        atelier.phone = QStringLiteral("04 72 00 00 00");
        atelier.addressLine1 = QStringLiteral("3 rue des Tanneurs");
        atelier.siret = QStringLiteral("123 456 789 00012");
        atelier.notes = QStringLiteral("Portail côté cour");
        CompanyContact contact;
        contact.id = QUuid::createUuid();
        contact.firstName = QStringLiteral("Paul");
        contact.lastName = QStringLiteral("Martin");
        contact.role = QStringLiteral("Gérant");
        atelier.contacts = {contact};
        db.clients = {atelier};
        // Makes a quote or an invoice of this client. The status is taken from the list that
        // matches the kind, because the two kinds have separate status lists. The client's
        // identifier must already be set when this is called.
        const auto document = [&](CommercialDocumentKind kind, const QString &number) {
            CommercialDocumentItem item;
            item.id = QUuid::createUuid();
            item.kind = kind;
            item.number = number;
            item.clientID = atelier.id;
            item.statusID = (kind == CommercialDocumentKind::quote ? db.quoteStatuses : db.invoiceStatuses).first().id;
            item.issueDate = QDateTime(QDate(2026, 11, 3), QTime(10, 0));
            return item;
        };
        db.documents = {document(CommercialDocumentKind::quote, QStringLiteral("D-2026-004")),
                        document(CommercialDocumentKind::invoice, QStringLiteral("F-2026-010"))};
        ProjectItem vitrine;
        vitrine.id = QUuid::createUuid();
        vitrine.title = QStringLiteral("Rénovation vitrine");
        // The status is plain text and decides under which tab of the activities the project is
        // listed.
        vitrine.status = QStringLiteral("En cours");
        vitrine.linkedClientID = atelier.id;
        db.projects = {vitrine};
        CustomCalendarEvent visit;
        visit.id = QUuid::createUuid();
        visit.title = QStringLiteral("Visite chantier");
        visit.location = QStringLiteral("Lyon");
        visit.date = QDateTime(QDate(2026, 12, 2), QTime(9, 0));
        visit.linkedClientIDs = {atelier.id};
        db.customCalendarEvents = {visit};
        ServiceItem logo;
        logo.id = QUuid::createUuid();
        logo.title = QStringLiteral("Création de logo");
        logo.priceTTC = QStringLiteral("80");
        logo.prestationType = ServicePrestationType::prestationsLiberalesBNC;
        logo.description = QStringLiteral("Trois pistes et deux allers-retours.");
        logo.notes = QStringLiteral("Prévoir les sources");
        db.services = {logo};
        // Set before the window loads, so that neither the password nor the first-run screens come
        // between the test and the pages. The launch state is shared by the whole process, while
        // the password belongs to this session.
        db.preferences.appPassword.clear();
        StoreSandbox::writeSession(fixture.sandbox.databasePath(), db);
        AppLaunchState::shared().setOnboardingInProgress(false);
        QVERIFY(fixture.loadWindow(QSize(1280, 900)));
        QVERIFY(fixture.enterUnlocked());
        ContentView &view = *fixture.view;
        const std::unique_ptr<QQuickView> &window = fixture.window;
        Journey::WarningCollector warnings;
        Journey::Walker walk(window.get(), &view);
        // Waits up to three seconds for a text anywhere in the window. Used for texts that appear
        // in one place only; the others are searched inside a given item.
        const auto shows = [&walk](const QString &text) {
            return QTest::qWaitFor([&] { return walk.textItem(text) != nullptr; }, 3000);
        };
        // Opens a section of the panel by its header, unless already open.
        const auto open = [&](const QString &title, const QString &visibleText) {
            // A section counts as open when a text from inside it is visible. The caller therefore
            // has to pass a text that its header and the other open sections do not show.
            if (walk.textItem(visibleText))
                return true;
            return walk.clickText(title) && QTest::qWaitFor([&] { return walk.textItem(visibleText) != nullptr; }, 3000);
        };

        QVERIFY(walk.goTo(QStringLiteral("clients")));
        QVERIFY(walk.click(QStringLiteral("clientCard")));
        QQuickItem *panel = walk.waitShown(QStringLiteral("clientDetailPanel"));
        QVERIFY(panel);
        // The lookup is limited to the panel, and waits because the panel may be there before its
        // texts are.
        QTRY_COMPARE(HostView::text(walk.shown(QStringLiteral("clientDetailName"), panel)), QStringLiteral("Atelier Moreau"));
        QVERIFY(shows(QStringLiteral("Professionnel")));
        QVERIFY(walk.waitShown(QStringLiteral("clientEmailButton"), 5000, panel));
        QVERIFY(walk.waitShown(QStringLiteral("clientMessageButton"), 5000, panel));
        // The registration number comes last of nothing else on the page: the card does not have
        // to show it, so seeing it means the section is unfolded.
        QVERIFY(open(QStringLiteral("Informations générales"), QStringLiteral("123 456 789 00012")));
        for (const QString &text : {QStringLiteral("Entreprise"), QStringLiteral("contact@moreau.fr"),
                                    QStringLiteral("04 72 00 00 00"), QStringLiteral("3 rue des Tanneurs")})
            QVERIFY2(shows(text), qPrintable(text));
        QVERIFY(open(QStringLiteral("Contacts entreprise"), QStringLiteral("Paul Martin")));
        QVERIFY(shows(QStringLiteral("Gérant")));
        QVERIFY(open(QStringLiteral("Devis"), QStringLiteral("D-2026-004")));
        // A linked record opens in its popup, with its texts.
        const auto closePopup = [&](QQuickItem *popup) {
            // The popup is a sheet of the chain, so it is gone when the chain is empty. Waiting
            // for this matters, because the next click goes to the panel that lay beneath it.
            QQuickItem *close = walk.waitShown(QStringLiteral("sheetCloseButton"), 5000, popup);
            return close && walk.clickItem(close)
                && QTest::qWaitFor([&] { return view.sheets()->chain()->count() == 0; }, 3000);
        };
        QVERIFY(walk.click(QStringLiteral("clientDocumentRow")));
        QQuickItem *documentPopup = walk.waitShown(QStringLiteral("linkedDocumentPopup"));
        QVERIFY(documentPopup);
        // The title joins the kind of document and its number.
        QTRY_COMPARE(HostView::text(walk.shown(QStringLiteral("popupTitle"), documentPopup)),
                     QStringLiteral("Devis · D-2026-004"));
        // The expected name comes from the session's own status list, so the test does not depend
        // on how the first status is called.
        QCOMPARE(HostView::text(walk.waitShown(QStringLiteral("popupStatus"), 5000, documentPopup)), db.quoteStatuses.first().name);
        // Searched inside the popup, since the panel and the card behind it show the same client
        // name.
        QVERIFY(walk.textItem(QStringLiteral("Atelier Moreau"), documentPopup));
        QVERIFY(closePopup(documentPopup));
        QVERIFY(open(QStringLiteral("Factures"), QStringLiteral("F-2026-010")));
        QVERIFY(open(QStringLiteral("Activités"), QStringLiteral("Rénovation vitrine")));
        // The tab counts the projects with its status: the one project here is "En cours".
        QVERIFY(shows(QStringLiteral("En cours (1)")));
        QVERIFY(walk.click(QStringLiteral("clientActivityRow")));
        QQuickItem *projectPopup = walk.waitShown(QStringLiteral("linkedProjectPopup"));
        QVERIFY(projectPopup);
        QTRY_COMPARE(HostView::text(walk.shown(QStringLiteral("popupTitle"), projectPopup)),
                     QStringLiteral("Rénovation vitrine"));
        QVERIFY(walk.textItem(QStringLiteral("Atelier Moreau"), projectPopup));
        QVERIFY(closePopup(projectPopup));
        // No project was cancelled, so this tab has to show its empty text instead of the project
        // seen before.
        QVERIFY(walk.clickText(QStringLiteral("Annulé")));
        QVERIFY(shows(QStringLiteral("Les activités annulées de ce client apparaîtront ici.")));
        QVERIFY(open(QStringLiteral("Événements"), QStringLiteral("Visite chantier")));
        QQuickItem *eventRow = walk.waitShown(QStringLiteral("clientEventRow"), 5000, panel);
        QVERIFY(eventRow);
        bool placed = false;
        // The place shares its text with the date, whose wording is not the subject here; only the
        // ending "· Lyon" is checked, on text items alone.
        for (QQuickItem *item : UiTest::allItems(eventRow))
            placed = placed || (item->inherits("QQuickText") && item->property("text").toString().endsWith("· Lyon"));
        QVERIFY(placed);
        QVERIFY(open(QStringLiteral("Notes"), QStringLiteral("Portail côté cour")));
        // "Modifier": the form's contact editors, unfolded, hold the contact's fields.
        QVERIFY(walk.click(QStringLiteral("clientEditButton")));
        QQuickItem *contactEditor = walk.waitShown(QStringLiteral("contactEditor"));
        QVERIFY(contactEditor);
        QVERIFY(walk.textItem(QStringLiteral("Paul Martin"), contactEditor));
        QVERIFY(walk.textItem(QStringLiteral("Gérant"), contactEditor));
        // The editor's heading already showed the full name; now each input is read by itself, so
        // swapped first and last names would be noticed.
        QCOMPARE(HostView::text(walk.waitShown(QStringLiteral("contactField_firstName"), 5000, contactEditor)),
                 QStringLiteral("Paul"));
        QCOMPARE(HostView::text(walk.waitShown(QStringLiteral("contactField_lastName"), 5000, contactEditor)), QStringLiteral("Martin"));
        QCOMPARE(HostView::text(walk.waitShown(QStringLiteral("contactField_role"), 5000, contactEditor)), QStringLiteral("Gérant"));
        QVERIFY(walk.click(QStringLiteral("clientFormClose")));
        // Nothing was edited, so the form closes without asking about changes.
        QTRY_COMPARE(view.sheets()->chain()->count(), 0);

        QVERIFY(walk.goTo(QStringLiteral("services")));
        QVERIFY(walk.click(QStringLiteral("serviceCard")));
        QQuickItem *servicePanel = walk.waitShown(QStringLiteral("serviceDetailPanel"));
        QVERIFY(servicePanel);
        QTRY_COMPARE(HostView::text(walk.shown(QStringLiteral("serviceDetailTitle"), servicePanel)),
                     QStringLiteral("Création de logo"));
        // The value stored in priceTTC is shown with "HT" after it here, and as plain "80 €" in
        // the general section below.
        QCOMPARE(HostView::text(walk.waitShown(QStringLiteral("serviceDetailPrice"), 5000, servicePanel)), QStringLiteral("80 € HT"));
        // The type is stored as an enum value and shown by its full label.
        QVERIFY(open(QStringLiteral("Informations générales"), QStringLiteral("Prestations de services libérales (BNC)")));
        QVERIFY(shows(QStringLiteral("Désignation")));
        QVERIFY(shows(QStringLiteral("80 €")));
        QVERIFY(open(QStringLiteral("Description"), QStringLiteral("Trois pistes et deux allers-retours.")));
        QVERIFY(open(QStringLiteral("Notes"), QStringLiteral("Prévoir les sources")));
        // Looked at last, so that a binding that fails in any section opened above is reported
        // even when the texts happened to be right.
        QVERIFY2(warnings.broken().isEmpty(), qPrintable(warnings.broken().join('\n')));
    }

    // The catalogue's price pills show the whole price followed by « € »,
    // short or long, beside a short or a long title: as the page shows them,
    // once the prices change in place (a failed save puts the old ones back,
    // another part of the window changes them), and once one is typed in the
    // form. The pill of a card made after the page once kept the width of the
    // price before (the column holding it was not arranged again while its
    // own width stayed), and showed « 12… ».
    void aServicePriceIsShownWhole()
    {
        struct Case
        {
            QString title;
            QString before;
            QString after;
        };
        // Used by two cases, so a title does not identify a service. The test tells services apart
        // by their first price, and these must stay distinct.
        const QString longTitle = QStringLiteral("Accompagnement complet pour la refonte de l'identité visuelle "
                                                 "d'une entreprise, de ses supports imprimés et de son site");
        // The second prices cover growth ("95" to "1 250 000,00"), shrinking ("650,00" to "65")
        // and a small change of width ("180" to "180,00"). Prices are free text: "45,50 HT" is
        // shown as it stands, with the euro sign after it. No second price equals a first one,
        // which lets the waits below tell the old state from the new.
        const QList<Case> cases{{QStringLiteral("Retouche photo"), QStringLiteral("12"), QStringLiteral("12,00")},
                                {QStringLiteral("Impression"), QStringLiteral("95"), QStringLiteral("1 250 000,00")},
                                {longTitle, QStringLiteral("7"), QStringLiteral("12,00")},
                                {QStringLiteral("Site vitrine"), QStringLiteral("1 800"), QStringLiteral("1 800,00")},
                                {longTitle, QStringLiteral("0,5"), QStringLiteral("999 999,99")},
                                {QStringLiteral("Logo"), QStringLiteral("650,00"), QStringLiteral("65")},
                                {QStringLiteral("Flyer A5"), QStringLiteral("180"), QStringLiteral("180,00")},
                                {QStringLiteral("Carte de visite"), QStringLiteral("45,50"), QStringLiteral("45,50 HT")}};
        MainWindowFixture fixture(false);
        AppDatabase db = StoreSandbox::session();
        for (const Case &c : cases) {
            ServiceItem service;
            service.id = QUuid::createUuid();
            service.title = c.title;
            service.description = QStringLiteral("Deux allers-retours.");
            service.priceTTC = c.before;
            db.services.append(service);
        }
        db.preferences.appPassword.clear();
        StoreSandbox::writeSession(fixture.sandbox.databasePath(), db);
        AppLaunchState::shared().setOnboardingInProgress(false);
        QVERIFY(fixture.loadWindow(QSize(1280, 900)));
        QVERIFY(fixture.enterUnlocked());
        Journey::WarningCollector warnings;
        Journey::Walker walk(fixture.window.get(), fixture.view.get());
        const auto frameOf = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        // Each card shown: its pill's text whole, inside the pill, the pill inside the card.
        const auto checkPills = [&](const QString &when) {
            // The pill gets its width during the layout pass, so none may be pending when it is
            // measured.
            QTRY_VERIFY(!QQuickTest::qIsPolishScheduled(fixture.window.get()));
            int checked = 0;
            for (QQuickItem *card : walk.allShown(QStringLiteral("serviceCard"))) {
                QQuickItem *text = walk.shown(QStringLiteral("serviceCardPriceText"), card);
                QQuickItem *pill = walk.shown(QStringLiteral("serviceCardPrice"), card);
                QVERIFY(text && pill);
                // Made before the checks, so that a failure tells the stage, the price and the
                // measured widths.
                const QString where = QStringLiteral("%1, « %2 »: text %3 of %4, pill %5")
                                          .arg(when, text->property("text").toString())
                                          .arg(text->width()).arg(text->implicitWidth()).arg(pill->width());
                QVERIFY2(!text->property("truncated").toBool(), qPrintable(where));
                // Compares the width given with the width the whole text needs, and so notices a
                // squeeze even when the text is not reported as cut.
                QVERIFY2(text->width() >= text->implicitWidth() - 0.01, qPrintable(where));
                // The pill must leave 20 pixels beyond the text for its inner margins: a text of
                // 40 needs a pill of at least 60. The 0.01 only absorbs rounding.
                QVERIFY2(pill->width() >= text->implicitWidth() + 20 - 0.01, qPrintable(where));
                QVERIFY2(frameOf(pill).adjusted(-0.5, -0.5, 0.5, 0.5).contains(frameOf(text)), qPrintable(where));
                QVERIFY2(frameOf(card).contains(frameOf(pill)), qPrintable(where));
                ++checked;
            }
            // With no card on screen the loop would pass without checking anything. Not all eight
            // services need to be visible at once, so five is enough.
            QVERIFY2(checked >= 5, qPrintable(when));
        };
        // Whether every card shown shows one of these prices, and enough cards are shown.
        const auto showsOnly = [&](const QStringList &prices) {
            // The minimum of five matters here as well, because all_of is true for an empty list.
            const QList<QQuickItem *> texts = walk.allShown(QStringLiteral("serviceCardPriceText"));
            return texts.size() >= 5 && std::all_of(texts.cbegin(), texts.cend(), [&](QQuickItem *text) {
                // Removes the last two characters, the space and the euro sign: "12,00 €" becomes
                // "12,00", which can be looked up in the list.
                return prices.contains(text->property("text").toString().chopped(2));
            });
        };

        // The two lists run in parallel: the index of a first price gives the second price of the
        // same case.
        QStringList before;
        QStringList after;
        for (const Case &c : cases) {
            before << c.before;
            after << c.after;
        }
        QVERIFY(walk.goTo(QStringLiteral("services")));
        QTRY_VERIFY(showsOnly(before));
        checkPills(QStringLiteral("as shown"));
        // Changes the store directly, without a form, so the existing cards get a new text in
        // place. The lookup needs each stored price to be one of the first prices, since a price
        // not found has no index to use.
        fixture.store()->editServices([&](QList<ServiceItem> &list) {
            for (ServiceItem &service : list)
                service.priceTTC = after.at(before.indexOf(service.priceTTC));
        });
        // The cards must all have changed before they are measured; otherwise the check would pass
        // on the old prices.
        QTRY_VERIFY(showsOnly(after));
        checkPills(QStringLiteral("changed in place"));
        // A failed check inside checkPills only leaves that lambda, and the test would go on. It
        // is therefore stopped here by hand, after keeping a picture of the cut price.
        if (QTest::currentTestFailed()) {
            walk.screenshot(QStringLiteral("service-price-cut"));
            return;
        }

        QVERIFY(walk.clickItem(walk.allShown(QStringLiteral("serviceCard")).first()));
        QVERIFY(walk.click(QStringLiteral("serviceEditButton")));
        // Replaces the price already in the field; typing without clearing would add to it.
        QVERIFY(walk.replaceIn(QStringLiteral("servicePriceField"), QStringLiteral("12,00")));
        QVERIFY(walk.click(QStringLiteral("serviceFormSave")));
        QTRY_VERIFY(!fixture.view->sheets()->chain()->isOpen(QStringLiteral("serviceForm")));
        // The panel and the card show the price differently: "12,00 € HT" in the panel, "12,00 €"
        // on the card. Both have to follow the form's save.
        QTRY_VERIFY(walk.textItem(QStringLiteral("12,00 € HT"), walk.shown(QStringLiteral("serviceDetailPanel"))));
        QTRY_COMPARE(walk.allShown(QStringLiteral("serviceCardPriceText")).first()->property("text").toString(),
                     QStringLiteral("12,00 €"));
        checkPills(QStringLiteral("typed"));
        QVERIFY(walk.screenshotsInBothAppearances(QStringLiteral("service-prices")));
        QVERIFY2(warnings.broken().isEmpty(), qPrintable(warnings.broken().join('\n')));
    }

    // A client of hundreds of invoices and events: each section of the panel
    // shows its first rows and says how many it leaves out, and where to find
    // them; the badge counts them all.
    void aClientOfManyRecordsShowsTheirFirstRowsAndSaysSo()
    {
        MainWindowFixture fixture(false);
        AppDatabase db = StoreSandbox::session();
        ClientItem atelier;
        atelier.id = QUuid::createUuid();
        atelier.kind = ClientKind::professionnel;
        atelier.company = QStringLiteral("Atelier Moreau");
        db.clients = {atelier};
        db.documents.clear();
        // Numbers run from F-2026-001 to F-2026-120, padded to three digits so that they all have
        // the same length. All share one date and one status.
        for (int i = 0; i < 120; ++i) {
            CommercialDocumentItem item;
            item.id = QUuid::createUuid();
            item.kind = CommercialDocumentKind::invoice;
            item.number = QStringLiteral("F-2026-%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            item.clientID = atelier.id;
            item.statusID = db.invoiceStatuses.first().id;
            item.issueDate = QDateTime(QDate(2026, 11, 3), QTime(10, 0));
            db.documents << item;
        }
        QList<CustomCalendarEvent> events;
        // Seventy visits, one a day from 2 December 2026, the last on 9 February 2027. Both
        // amounts are above the 50 rows a section shows.
        for (int i = 0; i < 70; ++i) {
            CustomCalendarEvent visit;
            visit.id = QUuid::createUuid();
            visit.title = QStringLiteral("Visite %1").arg(i);
            visit.date = QDateTime(QDate(2026, 12, 2), QTime(9, 0)).addDays(i);
            visit.linkedClientIDs = {atelier.id};
            events << visit;
        }
        db.customCalendarEvents = events;
        db.projects.clear();
        db.preferences.appPassword.clear();
        StoreSandbox::writeSession(fixture.sandbox.databasePath(), db);
        AppLaunchState::shared().setOnboardingInProgress(false);
        QVERIFY(fixture.loadWindow(QSize(1280, 900)));
        QVERIFY(fixture.enterUnlocked());
        ContentView &view = *fixture.view;
        const std::unique_ptr<QQuickView> &window = fixture.window;
        Journey::WarningCollector warnings;
        Journey::Walker walk(window.get(), &view);
        QVERIFY(walk.goTo(QStringLiteral("clients")));
        QVERIFY(walk.click(QStringLiteral("clientCard")));
        QQuickItem *panel = walk.waitShown(QStringLiteral("clientDetailPanel"));
        QVERIFY(panel);
        // Counts the visible rows by name inside the panel. Hidden items are left out, so rows
        // that exist in a folded section do not add to the number.
        const auto rows = [&](const QString &name) {
            int count = 0;
            for (QQuickItem *item : UiTest::allItems(panel))
                count += item->objectName() == name && item->isVisible() ? 1 : 0;
            return count;
        };

        QVERIFY(walk.clickText(QStringLiteral("Factures")));
        // 50 of the 120 invoices get a row. The badge must still say 120, so it cannot be counted
        // from the rows.
        QTRY_COMPARE(rows(QStringLiteral("clientDocumentRow")), 50);
        QVERIFY(walk.textItem(QStringLiteral("120"), panel));
        QTRY_COMPARE(HostView::text(walk.shown(QStringLiteral("leftOutNote"), panel)),
                     QStringLiteral("Seules les 50 premières factures sont affichées sur 120 : la liste des documents "
                                    "les montre toutes."));

        QVERIFY(walk.clickText(QStringLiteral("Événements")));
        QTRY_COMPARE(rows(QStringLiteral("clientEventRow")), 50);
        // The note has the same object name as the one of the invoices, so its text is awaited: it
        // has to speak of events, 50 out of 70, and send the reader to the calendar.
        QTRY_COMPARE(HostView::text(walk.shown(QStringLiteral("leftOutNote"), panel)),
                     QStringLiteral("Seuls les 50 premiers événements sont affichés sur 70 : le calendrier les montre "
                                    "tous."));
        QVERIFY2(warnings.broken().isEmpty(), qPrintable(warnings.broken().join('\n')));
    }

    void keyboardReachesTheFormButtons()
    {
        MainWindowFixture fixture(false);
        StoreSandbox::writeSession(fixture.sandbox.databasePath(), StoreSandbox::session());
        ContentView &view = fixture.makeView();
        view.setSelectedMenuKey(QStringLiteral("clients"));
        auto window = showPage(view, clientsPage);
        QVERIFY(window);
        QStringList alerts;
        // Collects messages in a list instead of showing them. A message box would stop a test
        // driven by the keyboard, and the list must be empty at the end.
        SystemAlerts::setPresenter([&alerts](const QString &message, const QString &text, SystemAlerts::Style) {
            alerts << message + " | " + text;
        });
        auto *state = qobject_cast<ClientsState *>(view.section("clients"));
        // Opened through the state and not by a click, so that the focus found below was set by
        // the form itself.
        state->openNewClientForm();
        QQuickItem *all = overlay(window.get());
        QQuickItem *firstName = nullptr;
        QTRY_VERIFY((firstName = fieldOf(all, "clientFirstName")));
        // The sheet opens with the keyboard in its first field.
        QTRY_VERIFY(firstName->hasActiveFocus());
        HostView::type(window.get(), QStringLiteral("Roux"));
        // Read from the form's state, not from the field, to see that typed text reaches what will
        // be saved.
        QCOMPARE(state->form()->firstName(), QStringLiteral("Roux"));
        // Tab goes on to the form's controls; the save button takes Return.
        QQuickItem *save = HostView::findVisible(all, "clientFormSave");
        QStringList path;
        // Tabs until the save button has the focus, at most 40 times, so a closed circle of
        // controls ends in a failure and not in an endless loop. The path of focused items is kept
        // for the message.
        for (int i = 0; i < 40 && !save->hasActiveFocus(); ++i) {
            QTest::keyClick(window.get(), Qt::Key_Tab);
            QQuickItem *focused = window->activeFocusItem();
            path << (focused ? QString::fromLatin1(focused->metaObject()->className()) + ":" + focused->objectName()
                             : QStringLiteral("none"));
        }
        QVERIFY2(save->hasActiveFocus(), qPrintable(path.join(", ")));
        QTest::keyClick(window.get(), Qt::Key_Return);
        QTRY_VERIFY(!view.sheets()->chain()->isOpen("clientForm"));
        SystemAlerts::setPresenter({});
        QVERIFY(alerts.isEmpty());
        // A first name alone is enough to store a client: no other field was filled on the way to
        // the button.
        QCOMPARE(fixture.store()->clients().first().firstName, QStringLiteral("Roux"));
    }

    void screenshotsInBothAppearances_data()
    {
        QTest::addColumn<QString>("appearance");
        // The values are the texts of the appearance setting itself; the picture names use "dark"
        // and "light" instead.
        QTest::newRow("dark") << "Sombre";
        QTest::newRow("light") << "Clair";
    }
    void screenshotsInBothAppearances()
    {
        const QString folder = qEnvironmentVariable("VELBRA_SCREENSHOT_DIR");
        // The test writes pictures only when a folder is given. Otherwise it is reported as
        // skipped, not as passed.
        if (folder.isEmpty())
            QSKIP("VELBRA_SCREENSHOT_DIR is not set");
        QFETCH(QString, appearance);
        QDir().mkpath(folder);
        const QString suffix = appearance == "Clair" ? "light" : "dark";
        MainWindowFixture fixture(false);
        // A fixed date keeps the sample from moving with the calendar, so pictures of two runs can
        // be compared.
        StoreSandbox::writeSession(fixture.sandbox.databasePath(), SampleSession::generate(QDate(2026, 12, 17)));
        ContentView &view = fixture.makeView();
        view.setAppearanceMode(appearance);
        // Set by hand because the page is shown in the host, without the steps of the main window
        // that the other tests go through to unlock a session.
        view.setIsDataLoaded(true);

        view.setSelectedMenuKey(QStringLiteral("clients"));
        auto *clients = qobject_cast<ClientsState *>(view.section("clients"));
        {
            // The window lives in this block only, so the clients page is gone before the services
            // page is loaded from the same view.
            auto window = showPage(view, clientsPage);
            QVERIFY(window);
            // Fixed waits let transitions finish before a picture is taken; here there is no
            // single property to wait for.
            QTest::qWait(300);
            window->grabWindow().save(folder + "/clients-list-" + suffix + ".png");
            const QList<ClientItem> all = fixture.store()->clients();
            QString business;
            // There is no break, so the last professional with contacts is used. Contacts give the
            // form pictures something to show; without such a client, the first one serves.
            for (const ClientItem &client : all) {
                if (client.kind == ClientKind::professionnel && !client.contacts.isEmpty())
                    business = client.id.toString(QUuid::WithoutBraces);
            }
            if (business.isEmpty())
                business = all.first().id.toString(QUuid::WithoutBraces);
            clients->selectClient(business);
            clients->setOpenClientSection("general");
            QTest::qWait(400);
            window->grabWindow().save(folder + "/clients-detail-" + suffix + ".png");
            clients->setOpenClientSection("activities");
            QTest::qWait(400);
            window->grabWindow().save(folder + "/clients-activities-" + suffix + ".png");
            clients->startEditingClient(business);
            QTest::qWait(400);
            window->grabWindow().save(folder + "/clients-form-" + suffix + ".png");
            // Adds a blank contact editor below the existing ones, so the next picture shows both
            // a filled and an empty one.
            clients->form()->addCompanyContact();
            QQuickItem *scroll = HostView::findVisible(window->contentItem(), "clientFormScroll");
            QVERIFY(scroll);
            // The scroll view's content item is the flickable that really moves, so the position
            // is set on it.
            auto *flickable = scroll->property("contentItem").value<QQuickItem *>();
            QTest::qWait(200);
            // Goes halfway down: with a content height of 1600 the picture starts at 800. The wait
            // before this line lets the height take in the contact just added.
            flickable->setProperty("contentY", flickable->property("contentHeight").toReal() / 2);
            QTest::qWait(300);
            window->grabWindow().save(folder + "/clients-form-contacts-" + suffix + ".png");
            // The picker's switch is clicked on the page, so the form over it has to be closed
            // first. The added contact is dropped with it and does not reach the store.
            view.sheets()->chain()->closeAll();
            QVERIFY(togglePicker(window.get()));
            QTest::qWait(200);
            window->grabWindow().save(folder + "/clients-picker-" + suffix + ".png");
            // Hides the picker again so that it is not in the pictures that follow.
            QVERIFY(togglePicker(window.get()));
            view.sheets()->chain()->open(QStringLiteral("clientSettings"));
            QTest::qWait(400);
            window->grabWindow().save(folder + "/clients-tag-settings-" + suffix + ".png");
            view.sheets()->chain()->closeAll();
        }
        view.setSelectedMenuKey(QStringLiteral("services"));
        auto *services = qobject_cast<ServicesState *>(view.section("services"));
        {
            auto window = showPage(view, servicesPage);
            QVERIFY(window);
            QTest::qWait(300);
            window->grabWindow().save(folder + "/services-list-" + suffix + ".png");
            // Taken from the store and not from the screen; the first stored service need not be
            // the first card.
            const QString first = fixture.store()->services().first().id.toString(QUuid::WithoutBraces);
            services->selectService(first);
            services->setOpenServiceSection("general");
            QTest::qWait(400);
            window->grabWindow().save(folder + "/services-detail-" + suffix + ".png");
            services->startEditingService(first);
            QTest::qWait(400);
            window->grabWindow().save(folder + "/services-form-" + suffix + ".png");
            // Leaves no sheet open when the block ends and its window is destroyed.
            view.sheets()->chain()->closeAll();
        }
    }
};

// Builds a separate test program from this class, with its own main function; the moc output must
// again follow the class.
QTEST_MAIN(TestClientsScreen)
#include "tst_clients_screen.moc"
