// The client picker: clients by name grouped by initial, the search on the
// display name, the choice, and "Nouveau client" over the calling sheet.

#include "clients/client_form.h"
#include "clients/client_picker_model.h"
#include "components/unsaved_changes.h"
#include "sheets/sheet_chain.h"

#include "clients_fixture.h"
#include "components/host_view.h"

#include <QSignalSpy>
#include <QtTest>
#include "support/source_paths.h"

using namespace ClientsFixture;

namespace {

// Gives the header rows' letters in list order, repeats included. A letter that comes twice means
// two separate runs, which the grouping test relies on.
QStringList headerLetters(const ClientPickerModel &model)
{
    QStringList letters;
    for (const QVariant &row : model.rows()) {
        if (row.toMap().value("type") == "header")
            letters << row.toMap().value("letter").toString();
    }
    return letters;
}

// The same walk for the client rows. The names are the ones the model shows, with capitals and
// placeholder applied, not the stored fields.
QStringList clientNames(const ClientPickerModel &model)
{
    QStringList names;
    for (const QVariant &row : model.rows()) {
        if (row.toMap().value("type") == "client")
            names << row.toMap().value("name").toString();
    }
    return names;
}

// Client n stands at index n - 1, and tests below edit the list by index. Client 6 has nothing but
// white space in both names and client 7 has only a first name. "martin" is stored in lower case,
// so its capitals in the expectations come from the model.
QList<ClientItem> sampleClients()
{
    return {person(1, "", "Eric"), person(2, "", "Émilie"), person(3, "", "Eddy"), business(4, "Atelier Nord"),
            person(5, "Jean", "martin"), person(6, "  ", " \n"), person(7, "Zoé", "")};
}

} // namespace

// Qt Test runs the private slots one by one. Each test builds its own session and model, so none
// depends on what another left behind.
class TestClientPicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    void clientsComeByNameInRunsOfOneInitial()
    {
        Session session(Session::withClients(sampleClients()));
        ClientPickerModel model;
        model.setSheets(session.sheets());
        QStringList letters = headerLetters(model);
        // A blank name is filed under "#"; E, É and E stay three runs.
        QVERIFY(letters.removeOne("#"));
        // The names sort as EDDY, ÉMILIE, ERIC: the accent does not move É away from E, yet a new
        // header starts whenever the exact initial changes. Sorting É after Z, or filing it under
        // E, would break this list.
        QCOMPARE(letters, QStringList({"A", "E", "É", "E", "M", "Z"}));
        QStringList names = clientNames(model);
        // The nameless client's place in the list is left open. Were its row missing, nothing
        // would fail here, but the "#" header checked above would be gone too.
        names.removeOne("Client sans nom");
        QCOMPARE(names, QStringList({"Atelier Nord", "EDDY", "ÉMILIE", "ERIC", "MARTIN Jean", "Zoé"}));
        QVERIFY(model.hasMatches());
    }

    // Qt Test calls this first, then runs the test of the same name once for each row. An empty
    // expected list also stands for "no match" in the two last comparisons of the test.
    void searchLooksAtTheDisplayNameOnly_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("lower-case last name") << "martin" << QStringList{"MARTIN Jean"};
        QTest::newRow("accents count") << "emilie" << QStringList{};
        QTest::newRow("accented") << "émi" << QStringList{"ÉMILIE"};
        QTest::newRow("company") << "nord" << QStringList{"Atelier Nord"};
        // The search text is not trimmed: a single space finds the two names that contain one, and
        // leaves out one-word names such as "EDDY".
        QTest::newRow("a space is a search") << " " << QStringList{"Atelier Nord", "MARTIN Jean"};
        QTest::newRow("nothing") << "xyz" << QStringList{};
    }
    void searchLooksAtTheDisplayNameOnly()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        AppDatabase db = Session::withClients(sampleClients());
        // Index 0 is Eric. If notes were searched, "martin" would find ERIC as well as MARTIN Jean
        // and the first row would fail.
        db.clients[0].notes = QStringLiteral("martin");
        db.clients.removeAt(5); // the nameless client
        // Removing index 5 moved only the clients after it, so index 3 is still client 4, "Atelier
        // Nord". Its display name is expected to stay the company alone.
        db.clients[3].firstName = QStringLiteral("Nord Sud"); // not searched for a business
        Session session(db);
        ClientPickerModel model;
        model.setSheets(session.sheets());
        model.setSearchText(search);
        QCOMPARE(clientNames(model), found);
        QCOMPARE(model.hasMatches(), !found.isEmpty());
        // Return chooses the first client shown.
        QCOMPARE(model.clientName(model.firstClientID()), found.value(0));
    }

    void filtersOfferTheirOwnClients()
    {
        Session session(Session::withClients(sampleClients()));
        ClientPickerModel model;
        model.setSheets(session.sheets());
        // The offer is a list of identifiers plus a switch. The identifiers are given as 1 then 4,
        // but the rows come back in name order, so "Atelier Nord" is first.
        model.setOfferedClientIDs({idText(1), idText(4)});
        model.setRestrictsOffer(true);
        QCOMPARE(clientNames(model), QStringList({"Atelier Nord", "ERIC"}));
        // Looking a name up by identifier ignores the offer: client 5 is not among the rows, yet
        // its name is still found. An unknown identifier is told apart by clientExists.
        QCOMPARE(model.clientName(idText(5)), QStringLiteral("MARTIN Jean"));
        QVERIFY(!model.clientExists(idText(99)));
    }

    void newClientsAppearInTheList()
    {
        Session session(Session::withClients({person(1, "", "Eric")}));
        ClientPickerModel model;
        model.setSheets(session.sheets());
        // The edit goes through the store after the model was connected, and setSheets is not
        // called again: the model has to follow the store by itself. "Bureau" is added last but
        // sorts before "ERIC".
        session.store->editClients([](QList<ClientItem> &clients) { clients.append(business(2, "Bureau")); });
        QCOMPARE(clientNames(model), QStringList({"Bureau", "ERIC"}));
    }

    // The new client reaches the form that asked, once; the outer sheet keeps
    // its own changes flag meanwhile.
    void quickAddHandsTheNewClientToTheCallingSheet()
    {
        Session session(Session::withClients({person(1, "", "Eric")}));
        SheetChain *chain = session.sheets()->chain();
        UnsavedChangesGuard *guard = session.sheets()->unsavedChanges();
        const QString outer = chain->open("projectForm");
        // Marks the calling sheet as changed before the second one opens. The flag read from the
        // guard belongs to the sheet on top, so it is followed through three states: false once
        // the client form opens, true when that form is edited, and true again for the caller
        // after the form closes.
        guard->setSettingsDirty(true);

        ClientPickerModel model;
        model.setSheets(session.sheets());
        // The model needs the key of the sheet it stands in; the new form is then checked to have
        // that sheet as its parent.
        model.setSheetKey(outer);
        QSignalSpy created(&model, &ClientPickerModel::created);
        QVERIFY(model.createClient());
        QCOMPARE(chain->kinds(), QStringList({"projectForm", "clientForm"}));
        QCOMPARE(chain->parentOf(chain->topKey()), outer);
        QVERIFY(!guard->settingsDirty());
        // While the form is open, a callback waits for the client. It must be gone after the save,
        // or a later client would be handed to this caller too.
        QVERIFY(session.sheets()->hasQuickAddClientCallback());

        ClientForm *form = session.clients->form();
        QVERIFY(!form->isEditing());
        form->setLastName("Durand");
        QVERIFY(guard->settingsDirty());
        QVERIFY(form->save());
        // The signal may come after save() has returned, so the test lets the event loop run until
        // it has arrived. The count of one also excludes a second delivery.
        QTRY_COMPARE(created.size(), 1);
        const QString newID = created.at(0).at(0).toString();
        // The new client goes in front of the stored list, before Eric, which is why first() finds
        // it.
        QCOMPARE(session.store->clients().first().lastName, QStringLiteral("Durand"));
        // Identifiers travel between the model and the sheets as upper-case text without braces.
        // QUuid writes lower case, hence toUpper().
        QCOMPARE(newID, session.store->clients().first().id.toString(QUuid::WithoutBraces).toUpper());
        QCOMPARE(chain->kinds(), QStringList({"projectForm"}));
        QVERIFY(guard->settingsDirty());
        QVERIFY(!session.sheets()->hasQuickAddClientCallback());
        QCOMPARE(session.clients->selectedClientID(), newID);
    }

    void quickAddClosedWithoutClientForgetsItsReceiver()
    {
        Session session(Session::withClients({person(1, "", "Eric")}));
        SheetChain *chain = session.sheets()->chain();
        const QString outer = chain->open("documentForm");
        ClientPickerModel model;
        model.setSheets(session.sheets());
        model.setSheetKey(outer);
        QSignalSpy created(&model, &ClientPickerModel::created);
        QVERIFY(model.createClient());
        // Nothing was typed in the form, so the close request takes effect at once and only the
        // document sheet is left.
        chain->requestClose(chain->topKey());
        QCOMPARE(chain->kinds(), QStringList({"documentForm"}));
        QVERIFY(!session.sheets()->hasQuickAddClientCallback());

        // A client created later from the clients page goes nowhere else.
        chain->closeAll();
        session.clients->openNewClientForm();
        session.clients->form()->setCompany("Atelier");
        session.clients->form()->setKind("Professionnel");
        QVERIFY(session.clients->form()->save());
        // Waits until the form has closed before counting signals. The model is still alive and
        // connected to its spy, so a callback left over from the cancelled form would show up as
        // one signal.
        QTRY_VERIFY(!chain->isOpen("clientForm"));
        QCOMPARE(created.size(), 0);
    }

    void pickerRowsChooseAClient()
    {
        Session session(Session::withClients(sampleClients()));
        auto view = UiTest::load(SourcePaths::source("/tests/clients/qml/PickerHost.qml"),
                                 {{"sheets", QVariant::fromValue(session.sheets())}});
        QVERIFY(view);
        QQuickItem *root = view->rootObject();
        QQuickItem *search = HostView::findVisible(root, "clientPickerSearch");
        QVERIFY(search);
        // Typed keys go to the item with the focus, so the field is clicked first.
        UiTest::click(view.get(), search);
        HostView::type(view.get(), "nord");
        QTRY_COMPARE(HostView::findAll(root, "clientPickerClientRow").size(), 1);
        QQuickItem *row = HostView::findAll(root, "clientPickerClientRow").first();
        QCOMPARE(row->property("title").toString(), QStringLiteral("Atelier Nord"));
        UiTest::click(view.get(), row);
        QCOMPARE(root->property("picked").toString(), idText(4));
        // Choosing a row sets the choice and asks the host once to close. The row is read again
        // afterwards, for its check mark.
        QCOMPARE(root->property("closeRequests").toInt(), 1);
        QTRY_VERIFY(HostView::isShown(HostView::findAll(row, "clientPickerCheck").value(0)));

        // "Tous les clients" chooses no client; it stays whatever the search.
        UiTest::click(view.get(), search);
        // Whether or not the click leaves "nord" in the field, a search containing "zzz" matches
        // none of the sample clients.
        HostView::type(view.get(), "zzz");
        QTRY_VERIFY(HostView::isShown(HostView::findVisible(root, "clientPickerEmpty")));
        QQuickItem *all = HostView::findVisible(root, "clientPickerAllRow");
        QVERIFY(all);
        // The row is given the focus directly so that Return alone makes the choice. The host
        // still held client 4 from the click above, so a changed value can only come from this
        // row.
        all->forceActiveFocus();
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(root->property("picked").toString(), QString());
    }

    // Fifteen hundred clients: the picker makes the rows it shows, and the
    // keyboard walks the clients in order past the initials, each scrolled
    // into sight, from "Tous les clients" to "Nouveau client".
    void aLongListIsMadeAsItScrolls()
    {
        // Names run from "A Atelier 00" to "O Atelier 99", one letter per hundred. The number is
        // padded to two digits so that name order equals creation order: index 129 gives "B
        // Atelier 29" with identifier 229.
        QList<ClientItem> many;
        for (int i = 0; i < 1500; ++i)
            many.append(business(100 + i, QStringLiteral("%1 Atelier %2").arg(QChar('A' + i / 100)).arg(i % 100, 2, 10, QLatin1Char('0'))));
        Session session(Session::withClients(many));
        auto view = UiTest::load(SourcePaths::source("/tests/clients/qml/PickerHost.qml"),
                                 {{"sheets", QVariant::fromValue(session.sheets())}});
        QVERIFY(view);
        QQuickItem *root = view->rootObject();
        QTRY_VERIFY(HostView::findVisible(root, "clientPickerClientRow"));
        QVERIFY2(HostView::findAll(root, "clientPickerClientRow").size() < 60,
                 qPrintable(QString::number(HostView::findAll(root, "clientPickerClientRow").size())));
        QQuickItem *search = HostView::findVisible(root, "clientPickerSearch");
        UiTest::click(view.get(), search);
        // Tells the focused item as "objectName:title", so one comparison checks both the kind of
        // row and which client it is. Without a focused item the text is empty and the wait goes
        // on.
        const auto focused = [&view]() -> QString {
            QQuickItem *item = view->activeFocusItem();
            return item ? item->objectName() + QLatin1Char(':') + item->property("title").toString() : QString();
        };
        QTest::keyClick(view.get(), Qt::Key_Down);
        QTRY_COMPARE(focused(), QStringLiteral("clientPickerAllRow:Tous les clients"));
        QTest::keyClick(view.get(), Qt::Key_Down);
        QTRY_COMPARE(focused(), QStringLiteral("clientPickerClientRow:A Atelier 00"));
        // From index 0, 130 steps lead to index 130, "B Atelier 30". Down and Tab alternate and
        // must move alike; stopping on the "B" header would leave the walk one client short.
        for (int i = 0; i < 130; ++i)
            QTest::keyClick(view.get(), i % 2 ? Qt::Key_Tab : Qt::Key_Down);
        QTRY_COMPARE(focused(), QStringLiteral("clientPickerClientRow:B Atelier 30"));
        QQuickItem *list = HostView::findVisible(root, "clientPickerList");
        QQuickItem *row = view->activeFocusItem();
        // Both frames are taken in scene coordinates, since row and list have different parents.
        // The row must lie wholly inside the list, not just touch it.
        QVERIFY(list->mapRectToScene(QRectF(0, 0, list->width(), list->height()))
                    .contains(row->mapRectToScene(QRectF(0, 0, row->width(), row->height()))));
        QVERIFY(row->property("visualFocus").toBool());
        QTest::keyClick(view.get(), Qt::Key_Backtab);
        QTRY_COMPARE(focused(), QStringLiteral("clientPickerClientRow:B Atelier 29"));
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(root->property("picked").toString(), idText(100 + 129));
        // Counted again after scrolling, so that rows passed on the way do not pile up.
        QVERIFY(HostView::findAll(root, "clientPickerClientRow").size() < 60);
    }

    void filterButtonNamesTheChosenClient()
    {
        Session session(Session::withClients(sampleClients()));
        auto view = UiTest::load(SourcePaths::source("/tests/clients/qml/PickerHost.qml"),
                                 {{"sheets", QVariant::fromValue(session.sheets())}});
        QVERIFY(view);
        QQuickItem *root = view->rootObject();
        QQuickItem *button = HostView::findVisible(root, "filterButton");
        QVERIFY(button);
        QCOMPARE(button->property("text").toString(), QStringLiteral("Tous les clients"));
        // The filter is set from outside, as a restored one would be, and the button's text has to
        // follow without a click.
        root->setProperty("filterClientID", idText(4));
        QCOMPARE(button->property("text").toString(), QStringLiteral("Atelier Nord"));
        // A client deleted since: every client again, but the filter still shows as active.
        root->setProperty("filterClientID", idText(99));
        QCOMPARE(button->property("text").toString(), QStringLiteral("Tous les clients"));
        QVERIFY(button->property("isFiltering").toBool());

        UiTest::click(view.get(), button);
        // A popup is a QObject and not an item, so it is looked up as a child object and its rows
        // are searched from its contentItem.
        QObject *popover = button->findChild<QObject *>("clientFilterPopover");
        QVERIFY(popover);
        QTRY_VERIFY(popover->property("opened").toBool());
        auto *content = popover->property("contentItem").value<QQuickItem *>();
        QQuickItem *row = nullptr;
        // The macro repeats its expression, so the assignment inside it looks the row up anew on
        // each try and leaves the found row in the variable.
        QTRY_VERIFY((row = HostView::findVisible(content, "clientPickerClientRow")));
        // Filters offer no new client.
        QVERIFY(!HostView::findVisible(content, "clientPickerNewClient"));
        // Read before the click, because the click closes the popover that holds the row.
        const QString chosen = row->property("clientID").toString();
        UiTest::click(view.get(), row);
        QCOMPARE(root->property("filterClientID").toString(), chosen);
        QTRY_VERIFY(!popover->property("visible").toBool());
    }
};

// Makes the main function that runs the slots. A Q_OBJECT class declared in a .cpp file needs its
// moc output included after it, as the next line does.
QTEST_MAIN(TestClientPicker)
#include "tst_client_picker.moc"
