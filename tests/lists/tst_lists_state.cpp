// The lists of the main view: filter state, the list models that follow the
// store and the filters, the menus and counters, the clear-all actions, and a
// list bound in QML that follows the search field. The lists are built from
// the store and fake services alone, as any section's state can be.

#include "list_fixture.h"

#include "lists/list_cache.h"
#include "lists/lists_state.h"
#include "lists/record_list_model.h"
#include "store/app_data_store.h"
#include "support/fake_section_services.h"
#include "support/model_reference.h"
#include "support/ui_test.h"

#include <QAbstractItemModelTester>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>
#include "support/source_paths.h"

using namespace Fixture;
using Kind = CommercialDocumentKind;

namespace {

// Upper case without braces is the form in which the models' "recordID" role gives ids, so results
// can be compared as plain strings.
QString idText(const char *key)
{
    return id(key).toString(QUuid::WithoutBraces).toUpper();
}

// Reads one role down the whole model as text, so that a list can be checked in a single
// comparison. Booleans come out as "true" and "false", and a value that cannot be read as text
// comes out as an empty string.
QStringList column(const RecordListModel *model, const QByteArray &role)
{
    // Roles are looked up by name, so the tests do not depend on the numbers the model gives them;
    // a name the model lacks gives -1.
    const int roleNumber = model->roleNames().key(role, -1);
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values.append(model->data(model->index(row), roleNumber).toString());
    return values;
}

// The expected values of most tests are worked out from these records: changing a date, a link, a
// status or the order of a list here changes them too. The same keys are used on each call, so a
// second call puts back records that a test has removed or edited.
void fill(AppDataStore &store)
{
    store.setClients({person("dupont", "Anne", "Dupont"), business("acme", "Acme")});
    store.setProjectStatuses({tag("s-current", "En cours", TagColorOption::green)});
    // The only project linked to a client, which is why the clients' menu of the projects has a
    // single entry, Acme.
    ProjectItem site = project("site", "Site web");
    site.linkedClientID = id("acme");
    site.endDate = at(QDate(2024, 3, 1));
    // Cancelled, and linked to F-2 below: this pair makes F-2 an invoice of a cancelled project
    // and brings up the "cancelled" quick filter.
    ProjectItem garden = project("garden", "Jardin");
    garden.type = QStringLiteral("Personnel");
    garden.isCancelled = true;
    store.setProjects({site, garden});
    store.setQuoteStatuses({tag("q-sent", "Envoyé", TagColorOption::blue)});
    store.setInvoiceStatuses({tag("f-sent", "Envoyée", TagColorOption::orange), tag("f-paid", "Payé")});
    // Due 10 days after 1 May 2024, so on 11 May: 35 days late on the day set by init(), and 2
    // days ahead when a test moves that day to 9 May.
    CommercialDocumentItem f1 = document("f1", Kind::invoice, "F-1", QDate(2024, 5, 1));
    f1.clientID = id("dupont");
    f1.statusID = id("f-sent");
    f1.dueDays = 10;
    CommercialDocumentItem d1 = document("d1", Kind::quote, "D-1", QDate(2024, 4, 1));
    d1.clientID = id("acme");
    d1.statusID = id("q-sent");
    // Left without a client on purpose: its client name shows empty and it adds nothing to the
    // clients' menu of the documents. It is also the only document of 2023.
    CommercialDocumentItem f2 = document("f2", Kind::invoice, "F-2", QDate(2023, 2, 1));
    f2.linkedProjectIDs = {id("garden")};
    f2.statusID = id("f-sent");
    store.setDocuments({f1, d1, f2});
    // Given against alphabetical order, so that a switch of the sort order is visible.
    store.setServices({service("s2", "Conseil"), service("s1", "Audit")});
    store.setStockTags({tag("t1", "Acier")});
    store.setStockCategories({StockCategoryItem{id("c1"), "Quincaillerie", {id("t1")}}});
    // The quantities 10, 1 and the default one put one item in each of the three stock counters.
    // Only the screws belong to a category, so choosing it leaves a count of 1.
    StockItem screws = stockItem("screws", "Vis", 10);
    screws.categoryIDs = {id("c1")};
    store.setStockItems({screws, stockItem("nails", "Clous", 1), stockItem("bolts", "Boulons")});
    store.setStockSettings(StockSettings{});
}

} // namespace

// Each test works on a store, services and lists of its own. A change reaches the lists in one of
// two ways: at once through refresh(), or on a later turn of the event loop, which the QTRY_
// macros wait for. Which of the two a test uses is part of what it checks.
class TestListsState : public QObject
{
    Q_OBJECT

private:
    // Declared in the order in which they depend on each other: the services get a pointer to the
    // store, and the lists get pointers to both. Members are destroyed in reverse order, so the
    // lists go first even if cleanup() has not run.
    std::unique_ptr<AppDataStore> m_store;
    std::unique_ptr<FakeSectionServices> m_services;
    std::unique_ptr<ListsState> m_lists;
    ListsState *lists() { return m_lists.get(); }

    // Gives null when the QML does not load or the window does not appear, because QVERIFY returns
    // without a value and cannot stand in a function that returns one; the caller checks the
    // result. The view must go before cleanup() destroys the lists its QML reads, which holds as
    // long as it stays a local variable of the test.
    std::unique_ptr<QQuickView> loadHost()
    {
        auto window = std::make_unique<QQuickView>();
        // The engine has to be set up and the initial properties given before setSource(), since
        // that call creates the root object and evaluates its bindings.
        VelbraUi::setupEngine(*window->engine());
        window->setInitialProperties({{QStringLiteral("lists"), QVariant::fromValue(lists())}});
        window->setSource(QUrl::fromLocalFile(SourcePaths::source("/tests/lists/qml/ListsHost.qml")));
        if (window->status() != QQuickView::Ready)
            return nullptr;
        window->show();
        // Clicks, key presses and the layout of the rows need a window that is really on screen.
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        return window;
    }

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    // Runs before each test function, and before each row of a test with data, so no filter or
    // edit carries over from one to the next.
    void init()
    {
        m_store = std::make_unique<AppDataStore>();
        m_services = std::make_unique<FakeSectionServices>(m_store.get());
        m_lists = std::make_unique<ListsState>(m_store.get(), m_services.get());
        // The sort orders and the stock level are set outright, so the expected orders do not rest
        // on the values ListsState starts with.
        lists()->setProjectSortOrderRaw(QStringLiteral("recentFirst"));
        lists()->setServiceSortOrderRaw(QStringLiteral("recentFirst"));
        lists()->setStockSortOrderRaw(QStringLiteral("recentFirst"));
        lists()->setStockLevelFilterRaw(QString());
        fill(*m_store.get());
        // A fixed day keeps the deadline badges and the "late" filter the same whenever the tests
        // are run.
        lists()->setTodayProvider([] { return QDate(2024, 6, 15); });
        // Applies the records, the orders and the day at once, so a test can read the lists
        // without waiting for the event loop.
        lists()->refresh();
    }

    // The reverse of the order in init(): each object is released before those it holds pointers
    // to.
    void cleanup()
    {
        m_lists.reset();
        m_services.reset();
        m_store.reset();
    }

    // Every role of every row, as the screens read them.
    void listsMatchTheirReferences()
    {
        // The reference files rest on the records of fill() and on the day set by init(); a change
        // to either can call for new references.
        VERIFY_MODEL_REFERENCE(*lists()->filteredProjects(), "lists/reference/filtered_projects.json");
        VERIFY_MODEL_REFERENCE(*lists()->filteredDocuments(), "lists/reference/filtered_documents.json");
        VERIFY_MODEL_REFERENCE(*lists()->displayedStockItems(), "lists/reference/displayed_stock_items.json");
    }

    // The search text is emptied when another section is selected, not each time a section key is
    // set.
    void eachSectionOpensWithAnEmptySearch()
    {
        lists()->setSearchText(QStringLiteral("acme"));
        m_services->setSelectedMenuKey(QStringLiteral("documents"));
        QVERIFY(lists()->searchText().isEmpty());
        lists()->setSearchText(QStringLiteral("acme"));
        // This key is already selected, so the text must survive: only a real change of section
        // starts a new search.
        m_services->setSelectedMenuKey(QStringLiteral("documents"));
        QCOMPARE(lists()->searchText(), QStringLiteral("acme"));
        lists()->clearSearchText();
        QVERIFY(lists()->searchText().isEmpty());
    }

    // The tester watches the signals of a model and fails the test when they do not agree with its
    // rows. The steps narrow the list, widen it, remove a record and bring it back.
    void modelsAreSoundModels()
    {
        for (QAbstractItemModel *model : {static_cast<QAbstractItemModel *>(lists()->filteredDocuments()),
                                          static_cast<QAbstractItemModel *>(lists()->filteredClients())}) {
            QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            lists()->setSearchText(QStringLiteral("a"));
            lists()->refresh();
            lists()->setSearchText(QString());
            lists()->refresh();
            // Removes Acme, which D-1 and a project still name: the models must cope with links to
            // a client that no longer exists.
            m_store.get()->editClients([](QList<ClientItem> &clients) { clients.removeLast(); });
            lists()->refresh();
            // Puts the removed client back, so the second model goes through the same steps from
            // the same records.
            fill(*m_store.get());
            lists()->refresh();
        }
    }

    // Each letter is a record and each string a list of rows in order. In "abcd" to "axcy", a and
    // c stay while b and d give way to x and y; "abab" shows the same record in several rows.
    void rowChangesKeepViewsInStep_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("narrower, inner rows go") << "abcdef" << "bdf";
        QTest::newRow("narrower, ends go") << "abcdef" << "cd";
        QTest::newRow("wider") << "bdf" << "abcdefg";
        QTest::newRow("same") << "abc" << "abc";
        QTest::newRow("other order") << "abcd" << "dcba";
        QTest::newRow("some go, some come") << "abcd" << "axcy";
        QTest::newRow("from nothing") << "" << "abc";
        QTest::newRow("to nothing") << "abc" << "";
        QTest::newRow("twice the same record") << "abab" << "ab";
    }

    // Checks the promise a view relies on: a copy of the rows kept from the removal and insertion
    // signals alone ends up equal to the model, whatever the change from one list of rows to the
    // next.
    void rowChangesKeepViewsInStep()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        // Records named by letters; a row is a position in the record list.
        ListData data;
        for (char letter = 'a'; letter <= 'z'; ++letter)
            data.projects.append(project(QByteArray(1, letter).constData(), QString(QLatin1Char(letter))));
        // Turns letters into positions in the list of projects, where a is 0: "bdf" becomes 1, 3,
        // 5.
        auto positions = [](const QString &letters) {
            QList<qsizetype> out;
            for (QChar letter : letters)
                out.append(letter.unicode() - 'a');
            return out;
        };
        // A model with a function for the id of a record and one role, both of which read the
        // record at a given position of the data.
        RecordListModel model([](const ListData &d, qsizetype p) { return d.projects.at(p).id; },
                              {{"title", [](const ListData &d, qsizetype p) { return QVariant(d.projects.at(p).title); }}});
        // Attached before the first rows are set, so that filling the empty model is checked as
        // well.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRows(data, positions(from), false);
        // A view's copy of the rows, kept only from the model's signals.
        QStringList shown = column(&model, "title");
        // At this signal the rows are still there, so the model must go on giving their old
        // values. A QCOMPARE that fails here leaves only the lambda, but still marks the test as
        // failed.
        connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [&](const QModelIndex &, int first, int last) {
            for (int row = first; row <= last; ++row)
                QCOMPARE(model.data(model.index(row), model.roleNames().key("title")).toString(), shown.at(row));
        });
        // Both ends are included: removing rows 1 to 3 takes out 3 - 1 + 1 = 3 entries.
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [&](const QModelIndex &, int first, int last) { shown.remove(first, last - first + 1); });
        // Going upwards puts each title at its final index: for rows 1 and 2, the first goes in at
        // 1 and the next at 2, right after it. The model must already give the new values when
        // this signal comes.
        connect(&model, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int first, int last) {
            for (int row = first; row <= last; ++row)
                shown.insert(row, model.data(model.index(row), model.roleNames().key("title")).toString());
        });
        // Created after the first setRows(), so only the change under test is counted. A reset
        // would make a view drop its rows and start again.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setRows(data, positions(to), false);
        // The copy hears of removals and insertions only. For "abcd" to "dcba" the new order must
        // therefore arrive through these signals; a move or a plain change of data would leave the
        // copy behind.
        QCOMPARE(shown, column(&model, "title"));
        QCOMPARE(shown.join(QString()), to);
        QCOMPARE(model.count(), int(to.size()));
        QCOMPARE(reset.count(), 0);
    }

    void listsFollowTheStore()
    {
        RecordListModel *documents = lists()->filteredDocuments();
        // Newest issue date first: May 2024, April 2024, then February 2023.
        QCOMPARE(column(documents, "label"), (QStringList{"Facture F-1", "Devis D-1", "Facture F-2"}));
        // A person shows as the last name in capitals followed by the first name, a company under
        // its own name, and a document without a client as empty text.
        QCOMPARE(column(documents, "clientName"), (QStringList{"DUPONT Anne", "Acme", ""}));
        QCOMPARE(column(documents, "statusName"), (QStringList{"Envoyée", "Envoyé", "Envoyée"}));
        QCOMPARE(column(documents, "recordID").first(), idText("f1"));
        QCOMPARE(column(documents, "isInvoiceOfCancelledProject"), (QStringList{"false", "false", "true"}));
        QCOMPARE(documents->data(documents->index(0), documents->roleNames().key("dueDate")).toDate(), QDate(2024, 5, 11));
        // F-1 fell due on 11 May, D-1 has no validity date, F-2 is long overdue.
        const int badgeRole = documents->roleNames().key("deadlineBadge");
        // From 11 May to 15 June there are 20 days left in May and 15 in June, which makes 35.
        QCOMPARE(documents->data(documents->index(0), badgeRole).toMap().value("text").toString(),
                 QStringLiteral("Retard · 35 j"));
        QCOMPARE(documents->data(documents->index(0), badgeRole).toMap().value("tone").toString(), QStringLiteral("red"));
        QVERIFY(documents->data(documents->index(1), badgeRole).toMap().isEmpty());
        // Another day changes the badge of a row that stays in the list.
        QSignalSpy changed(documents, &QAbstractItemModel::dataChanged);
        // Two days before F-1 falls due on 11 May. No record changes and no row moves, so
        // dataChanged is the only signal that can tell a view to read the badge again.
        lists()->setTodayProvider([] { return QDate(2024, 5, 9); });
        lists()->refresh();
        QVERIFY(!changed.isEmpty());
        QCOMPARE(documents->data(documents->index(0), badgeRole).toMap().value("text").toString(),
                 QStringLiteral("Échéance dans 2 j"));
        lists()->setTodayProvider([] { return QDate(2024, 6, 15); });
        lists()->refresh();

        // A change of the store shows on the next turn of the event loop.
        m_store.get()->editClients([](QList<ClientItem> &clients) { clients[0].lastName = QStringLiteral("Martin"); });
        // No refresh() here: the test waits for the lists to take in the edit of the store by
        // themselves.
        QTRY_COMPARE(column(documents, "clientName").first(), QStringLiteral("MARTIN Anne"));
        // Read without waiting: the update that renamed the client of the document has renamed it
        // in this list too.
        QCOMPARE(column(lists()->filteredClients(), "displayName"), (QStringList{"Acme", "MARTIN Anne"}));
    }

    void filtersAndOrders()
    {
        lists()->setSelectedDocumentKindFilter(QStringLiteral("Facture"));
        // Given in lower case, although idText() writes upper case: the filter must recognise the
        // id either way.
        lists()->setSelectedDocumentStatusFilterID({idText("f-sent").toLower()});
        lists()->setDocumentSortAscending(true);
        lists()->refresh();
        // D-1 is left out by its kind, and the ascending order puts the invoice of 2023 first.
        QCOMPARE(column(lists()->filteredDocuments(), "number"), (QStringList{"F-2", "F-1"}));
        lists()->setSelectedDocumentYearFilter(2024);
        lists()->refresh();
        QCOMPARE(column(lists()->filteredDocuments(), "number"), QStringList{"F-1"});
        // April comes from D-1, a quote, although only invoices are shown: the months menu follows
        // the chosen year but not the kind. The years menu keeps 2023 as well, or the user could
        // not go from one year to another.
        QCOMPARE(lists()->documentMonths(), (QList<int>{4, 5}));
        QCOMPARE(lists()->documentYears(), (QList<int>{2024, 2023}));

        // A default DocumentFilters puts back every document filter at once, including the sort
        // order: the next list is newest first again.
        lists()->setDocumentFilters(DocumentFilters{});
        lists()->chooseInvoiceAlertFilter(QStringLiteral("late"));
        lists()->refresh();
        QCOMPARE(column(lists()->filteredDocuments(), "number"), (QStringList{"F-1", "F-2"}));
        // On 9 May F-1 is not due yet, so it leaves the late invoices and F-2 stays. The filter
        // must follow the day and not keep an earlier result.
        lists()->setTodayProvider([] { return QDate(2024, 5, 9); });
        lists()->refresh();
        QCOMPARE(column(lists()->filteredDocuments(), "number"), QStringList{"F-2"});

        QCOMPARE(column(lists()->filteredServices(), "title"), (QStringList{"Conseil", "Audit"}));
        // The setter alone is enough: the new order arrives with the event loop, without a call to
        // refresh().
        lists()->setServiceSortOrderRaw(QStringLiteral("alphabetical"));
        QTRY_COMPARE(column(lists()->filteredServices(), "title"), (QStringList{"Audit", "Conseil"}));

        // Of the two projects, only Jardin, which is personal and cancelled, belongs under this
        // tab.
        lists()->setSelectedProjectTab(QStringLiteral("Autre"));
        lists()->refresh();
        QCOMPARE(column(lists()->filteredProjects(), "title"), QStringList{"Jardin"});
        // A status is found by its name whatever the case and the spaces around it: " en cours "
        // gives the green of "En cours". A name that is not in the store falls back to gray.
        QCOMPARE(lists()->projectStatusColor(QStringLiteral(" en cours ")),
                 color(TagColorOption::green, AppAppearanceMode::dark));
        QCOMPARE(lists()->projectStatusColor(QStringLiteral("Inconnu")), color(TagColorOption::gray, AppAppearanceMode::dark));
    }

    // The documents list in the order of a sort by issue date of the documents
    // kept (ties and invalid dates included), after each change of the
    // documents and of the filters: the order kept from one change to the
    // next is never the order of documents that have since moved.
    void documentsOrderFollowsEachChange()
    {
        QList<CommercialDocumentItem> documents;
        // Every third document is a quote, which makes 20 quotes and 40 invoices. The dates repeat
        // after 35 documents, which gives ties: 3 and 38 both fall on 4 April 2024.
        for (int i = 0; i < 60; ++i) {
            const QByteArray key = "order-" + QByteArray::number(i);
            CommercialDocumentItem d = document(key.constData(), i % 3 ? Kind::invoice : Kind::quote,
                                                QStringLiteral("N-%1").arg(i), QDate(2024, 1 + i % 5, 1 + i % 7));
            // Ties: several documents at the same instant, written in other zones.
            if (i % 4 == 0)
                d.issueDate = at(QDate(2024, 3, 3)).toOffsetFromUtc(3600 * (i % 8));
            // Documents 0, 13, 26, 39 and 52 get an invalid date, which Qt orders before any valid
            // one. This comes after the ties, so 0 and 52 lose the shared date they had just been
            // given.
            if (i % 13 == 0)
                d.issueDate = QDateTime();
            d.statusID = id("f-sent");
            documents.append(d);
        }
        m_store->setDocuments(documents);
        // Works out the right order from the store on each call, without any kept result. It knows
        // only the kind filter and the sort direction, so a step below that set another filter
        // would need it here too.
        const auto expected = [this] {
            const DocumentFilters filters = lists()->documentFilters();
            QList<CommercialDocumentItem> kept;
            for (const CommercialDocumentItem &d : m_store->documents()) {
                if (!filters.selectedDocumentKindFilter || d.kind == *filters.selectedDocumentKindFilter)
                    kept.append(d);
            }
            // The sort is stable, and the descending order swaps the two sides of the comparison
            // instead of reversing the result. Ties therefore stay in the order of the store in
            // both directions.
            std::stable_sort(kept.begin(), kept.end(),
                             [&](const CommercialDocumentItem &a, const CommercialDocumentItem &b) {
                                 return filters.documentSortAscending ? a.issueDate < b.issueDate
                                                                      : b.issueDate < a.issueDate;
                             });
            QStringList numbers;
            for (const CommercialDocumentItem &d : std::as_const(kept))
                numbers.append(d.number);
            return numbers;
        };
        // The steps add up: each starts from the records and filters the one before left. Some
        // move documents in the order, others leave it as it was, so an order that is kept must be
        // dropped in the right cases only.
        const std::vector<std::pair<const char *, std::function<void()>>> changes{
            {"as loaded", [] {}},
            {"a payment", [this] {
                 // A payment changes neither a date nor a position, so the order must come out the
                 // same.
                 m_store->editDocuments([](QList<CommercialDocumentItem> &list) {
                     Encaissement payment;
                     payment.id = QUuid::createUuid();
                     payment.amount = 10;
                     list[7].encaissements.append(payment);
                 });
             }},
            {"oldest first", [this] { lists()->setDocumentSortAscending(true); }},
            {"an issue date moved", [this] {
                 m_store->editDocuments(
                     [](QList<CommercialDocumentItem> &list) { list[8].issueDate = at(QDate(2030, 1, 1)); });
             }},
            {"invoices only", [this] { lists()->setSelectedDocumentKindFilter(QStringLiteral("Facture")); }},
            {"a status changed", [this] {
                 // Document 9 is a quote, as 9 is a multiple of 3, so at this step it is hidden by
                 // the filter on invoices.
                 m_store->editDocuments([](QList<CommercialDocumentItem> &list) { list[9].statusID = id("f-paid"); });
             }},
            {"newest first", [this] { lists()->setDocumentSortAscending(false); }},
            {"a document deleted", [this] {
                 // Each document after position 20 moves down by one, so positions kept from
                 // before would point to its neighbour.
                 m_store->editDocuments([](QList<CommercialDocumentItem> &list) { list.removeAt(20); });
             }},
            {"every kind", [this] { lists()->setSelectedDocumentKindFilter(QString()); }},
            {"two swapped", [this] {
                 // No field changes, only two positions. Document 0 has no valid date and document
                 // 4 has one, so an order kept by position would now be wrong for both.
                 m_store->editDocuments([](QList<CommercialDocumentItem> &list) { list.swapItemsAt(0, 4); });
             }},
        };
        for (const auto &[name, change] : changes) {
            change();
            // Both sides are worked out again on each try. The list is left to update by itself,
            // which also covers the path taken when nothing calls refresh().
            QTRY_COMPARE_WITH_TIMEOUT(column(lists()->filteredDocuments(), "number"), expected(), 1000);
            // Two empty lists would be equal and prove nothing. The name tells which step failed.
            QVERIFY2(!expected().isEmpty(), name);
        }
    }

    // The clients list and the clients' menus in the order of a sort by name
    // of the clients kept (equal names in list order), after each change of
    // the clients and of the filters: whole, most of it, a few of it.
    void clientsOrderFollowsEachChange()
    {
        QList<ClientItem> clients;
        // Holds a name twice, mixes capitals with small letters and has an accented first letter,
        // the cases in which a sort by name easily differs from a sort by character code.
        const QStringList names{"Martin", "bernard", "Dubois", "Martin", "Élise", "Petit", "durand", "Leroy"};
        for (int i = 0; i < 48; ++i) {
            // Every third client is a company, 16 of the 48. Two companies 24 places apart get the
            // same name, such as 0 and 24, both "Martin", so ties are there from the start. People
            // differ at least by their first name.
            const QByteArray key = "client-" + QByteArray::number(i);
            clients.append(i % 3 ? person(key.constData(), QStringLiteral("P%1").arg(i), names.at(i % names.size()))
                                 : business(key.constData(), names.at((i * 5) % names.size())));
        }
        m_store->setClients(clients);
        QList<CommercialDocumentItem> documents;
        // One invoice for every other client, so the menu of the documents starts with 24 entries.
        for (int i = 0; i < 48; i += 2) {
            CommercialDocumentItem d = document(QByteArray("for-" + QByteArray::number(i)).constData(), Kind::invoice,
                                                QStringLiteral("C-%1").arg(i), QDate(2024, 2, 1));
            d.clientID = clients.at(i).id;
            documents.append(d);
        }
        m_store->setDocuments(documents);
        const auto shownIDs = [](const RecordListModel *model) { return column(model, "recordID"); };
        const auto menuIDs = [](const QVariantList &choices) {
            QStringList ids;
            for (const QVariant &choice : choices)
                ids.append(choice.toMap().value("id").toString());
            return ids;
        };
        // The same records as shown, put in list order, then sorted by name.
        const auto byName = [this](const QStringList &ids) {
            // Read anew from the store, so the ranks used here owe nothing to what the lists have
            // kept. The ids come from the list under test: this checks the order and not which
            // clients should be shown, though an id that is unknown or given twice also makes the
            // comparison fail.
            ListData fresh;
            fresh.readFrom(*m_store);
            const QList<qsizetype> &ranks = fresh.cache().clientList(fresh.clients).nameRanks;
            QList<qsizetype> positions;
            for (qsizetype i = 0; i < fresh.clients.size(); ++i) {
                if (ids.contains(fresh.clients.at(i).id.toString(QUuid::WithoutBraces).toUpper()))
                    positions.append(i);
            }
            // The positions were gathered in list order, and the stable sort keeps that order
            // between equal ranks.
            std::stable_sort(positions.begin(), positions.end(),
                             [&ranks](qsizetype a, qsizetype b) { return ranks[a] < ranks[b]; });
            QStringList sorted;
            for (const qsizetype position : std::as_const(positions))
                sorted.append(fresh.clients.at(position).id.toString(QUuid::WithoutBraces).toUpper());
            return sorted;
        };
        const auto editClients = [this](std::function<void(QList<ClientItem> &)> change) {
            m_store->editClients(std::move(change));
        };
        // The steps add up, and each index counts in the list as the steps before left it: once a
        // client is inserted at 3, removing position 10 takes out the one that stood at 9. That
        // client has no invoice, so the menu keeps its entries while the positions behind it
        // shift.
        const std::vector<std::pair<const char *, std::function<void()>>> changes{
            {"as loaded", [] {}},
            {"a phone number", [&] { editClients([](auto &list) { list[4].phone = QStringLiteral("06"); }); }},
            {"renamed to come first",
             [&] { editClients([](auto &list) { list[31].lastName = QStringLiteral("Abel"); }); }},
            {"renamed as another",
             [&] { editClients([](auto &list) { list[2].lastName = QStringLiteral("Petit"); }); }},
            {"companies only", [this] { lists()->setSelectedClientKindFilter(QStringLiteral("Professionnel")); }},
            {"a client added", [&] { editClients([](auto &list) { list.insert(3, business("added", "Aaron")); }); }},
            {"searched", [this] { lists()->setSearchText(QStringLiteral("mart")); }},
            {"a client removed", [&] { editClients([](auto &list) { list.removeAt(10); }); }},
            {"every kind", [this] {
                 // Goes back in one step from a few clients to all of them.
                 lists()->setSearchText(QString());
                 lists()->setSelectedClientKindFilter(QString());
             }},
        };
        for (const auto &[name, change] : changes) {
            change();
            lists()->refresh();
            const QStringList shown = shownIDs(lists()->filteredClients());
            QVERIFY2(!shown.isEmpty(), name);
            QVERIFY2(shown == byName(shown), name);
            const QStringList menu = menuIDs(lists()->documentClientFilterChoices());
            // None of the 24 clients with an invoice is removed by the steps. Only 8 of them are
            // companies, so staying at 20 or more also shows that neither the kind filter nor the
            // search narrows this menu.
            QVERIFY2(menu.size() >= 20, name);
            QVERIFY2(menu == byName(menu), name);
        }
    }

    // Setting a filter only asks for an update, and several requests in the same turn of the event
    // loop end in one.
    void oneComputationForChangesMadeTogether()
    {
        QSignalSpy removed(lists()->filteredDocuments(), &QAbstractItemModel::rowsRemoved);
        lists()->setSearchText(QStringLiteral("f"));
        lists()->setSelectedDocumentKindFilter(QStringLiteral("Devis"));
        lists()->setSelectedDocumentKindFilter(QStringLiteral("Facture"));
        // Nothing has moved yet: the setters return before the list is worked out again.
        QCOMPARE(removed.count(), 0);
        QTRY_COMPARE(lists()->filteredDocuments()->count(), 2);
        // Only D-1 goes, in a single removal. Had the passing choice of quotes been applied, the
        // invoices would have been removed as well.
        QCOMPARE(removed.count(), 1);
    }

    void rowsThatStayAreNotRebuilt()
    {
        RecordListModel *documents = lists()->filteredDocuments();
        QSignalSpy reset(documents, &QAbstractItemModel::modelReset);
        QSignalSpy removed(documents, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(documents, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(documents, &QAbstractItemModel::dataChanged);
        lists()->setSearchText(QStringLiteral("D-1"));
        lists()->refresh();
        QCOMPARE(removed.count(), 2); // the rows before and after D-1
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(changed.count(), 0);
        // Editing a record refreshes the rows in place.
        m_store.get()->editDocuments([](QList<CommercialDocumentItem> &list) { list[1].notes = QStringLiteral("x"); });
        lists()->refresh();
        // The document at index 1 is D-1, the only row shown, so its edit gives one dataChanged
        // and no removal or insertion.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(inserted.count(), 0);
        lists()->setSearchText(QString());
        lists()->refresh();
        // F-1 comes back before D-1 and F-2 after it: two separate ranges, so two signals.
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(column(documents, "number"), (QStringList{"F-1", "D-1", "F-2"}));
    }

    // The client filter menus are kept between refreshes while the clients
    // they come from stay the same: after each change they still equal the
    // menus made from scratch from the store.
    void clientMenusFollowTheirRecords_data()
    {
        // The number selects a case of the switch in the test. A new row needs a case there, or it
        // would compare menus that nothing has changed.
        QTest::addColumn<int>("change");
        QTest::newRow("document edited, same client") << 0;
        QTest::newRow("document now names another client") << 1;
        QTest::newRow("document added for a new client") << 2;
        QTest::newRow("client renamed") << 3;
        QTest::newRow("activity made personal") << 4;
        QTest::newRow("activity linked to another client") << 5;
        QTest::newRow("client removed") << 6;
        QTest::newRow("year filter chosen") << 7;
        QTest::newRow("client made a company again, nothing else changed") << 8;
        QTest::newRow("document moved to another year and month") << 9;
        QTest::newRow("document moved within its chosen year") << 10;
    }

    void clientMenusFollowTheirRecords()
    {
        QFETCH(int, change);
        AppDataStore &store = *m_store.get();
        // Writes each client as its id and name, the form shown() gives to the choices, so that
        // one comparison covers the ids, the names and the order.
        const auto menu = [](const QList<ClientItem> &clients) {
            QStringList entries;
            for (const ClientItem &client : clients)
                entries << client.id.toString(QUuid::WithoutBraces).toUpper() + QLatin1Char(' ') + client.displayName();
            return entries;
        };
        const auto shown = [](const QVariantList &choices) {
            QStringList entries;
            for (const QVariant &choice : choices)
                entries << choice.toMap().value("id").toString() + QLatin1Char(' ')
                        + choice.toMap().value("name").toString();
            return entries;
        };
        // Kept from before the change, for the last check of the test.
        const QStringList documentsBefore = shown(lists()->documentClientFilterChoices());
        switch (change) {
        case 0:
            store.editDocuments([](QList<CommercialDocumentItem> &list) { list[0].notes = QStringLiteral("x"); });
            break;
        case 1:
            // F-1 leaves Dupont for Acme, which D-1 already names: the menu loses an entry and
            // gains none.
            store.editDocuments([](QList<CommercialDocumentItem> &list) { list[0].clientID = id("acme"); });
            break;
        case 2: {
            QList<ClientItem> clients = store.clients();
            clients.append(person("martin", "Paul", "Martin"));
            store.setClients(clients);
            // The new client is taken in first, while no document names it. The second refresh
            // then sees a change in the documents only, and must still add the client to the menu.
            lists()->refresh();
            store.editDocuments([](QList<CommercialDocumentItem> &list) {
                CommercialDocumentItem added = document("f3", Kind::invoice, "F-3", QDate(2024, 6, 1));
                added.clientID = id("martin");
                list.append(added);
            });
            break;
        }
        case 3: {
            QList<ClientItem> clients = store.clients();
            // Same client, same documents, another name: the entry must change its text and its
            // place, after Dupont.
            clients[1].company = QStringLiteral("Zeta");
            store.setClients(clients);
            break;
        }
        case 4: {
            QList<ProjectItem> projects = store.projects();
            // Touches only a project, so the menu of the documents must stay as it is.
            projects[0].type = QStringLiteral("Personnel");
            store.setProjects(projects);
            break;
        }
        case 5: {
            QList<ProjectItem> projects = store.projects();
            projects[0].linkedClientID = id("dupont");
            store.setProjects(projects);
            break;
        }
        case 6: {
            QList<ClientItem> clients = store.clients();
            // F-1 still names the removed client, which must leave the menu all the same.
            clients.removeAt(0);
            store.setClients(clients);
            break;
        }
        case 7:
            // Both documents that name a client are of 2024, so their menu keeps its entries; it
            // is the months menu that changes, now limited to that year.
            lists()->setSelectedDocumentYearFilter(2024);
            break;
        case 8: {
            // Named as a person first, then only its kind changes back.
            QList<ClientItem> clients = store.clients();
            clients[1].kind = ClientKind::particulier;
            clients[1].firstName = QStringLiteral("Paul");
            clients[1].lastName = QStringLiteral("Berger");
            store.setClients(clients);
            lists()->refresh();
            // Makes sure that the menu has taken in the person's name, since the next step is
            // about leaving it again.
            QVERIFY(shown(lists()->documentClientFilterChoices()).join(QLatin1Char('|')).contains(QStringLiteral("BERGER Paul")));
            // The personal names stay in the record, and only the kind decides that the company
            // name shows again. The menu ends as it began, which is why this change is not among
            // those that move it.
            clients[1].kind = ClientKind::professionnel;
            store.setClients(clients);
            break;
        }
        case 9:
            // F-1 leaves May 2024 for August 2021, which adds a year while 2024 stays through D-1.
            store.editDocuments([](QList<CommercialDocumentItem> &list) {
                list[0].issueDate = QDateTime(QDate(2021, 8, 3), QTime(12, 0), Qt::UTC);
            });
            break;
        case 10:
            lists()->setSelectedDocumentYearFilter(2024);
            // The months of 2024 are worked out before the documents move. Both documents of that
            // year then go to November: the years stay the same, but the months go from April and
            // May to November alone.
            lists()->refresh();
            store.editDocuments([](QList<CommercialDocumentItem> &list) {
                for (CommercialDocumentItem &document : list) {
                    if (document.issueDate.date().year() == 2024)
                        document.issueDate = QDateTime(QDate(2024, 11, 20), QTime(12, 0), Qt::UTC);
                }
            });
            break;
        }
        lists()->refresh();
        // The menus made from this copy, read from the store after the change, are the standard
        // for those the lists may have kept.
        ListData fresh;
        fresh.readFrom(store);
        // The period menus, kept or not, are those made from scratch.
        QCOMPARE(lists()->documentYears(), documentYears(fresh));
        // The lists use 0 for no chosen year, where documentMonths() expects an empty optional.
        const int year = lists()->selectedDocumentYearFilter();
        QCOMPARE(lists()->documentMonths(), documentMonths(fresh, year > 0 ? std::optional<int>(year) : std::nullopt));
        QCOMPARE(shown(lists()->projectClientFilterChoices()), menu(projectClientFilterChoices(fresh)));
        QCOMPARE(shown(lists()->documentClientFilterChoices()), menu(documentClientFilterChoices(fresh)));
        QCOMPARE(lists()->clientCount(), int(fresh.clients.size()));
        // The changes after which the menu must differ: another client named, a client added with
        // a document, renamed or removed. Edits of notes, dates, projects or the year leave it as
        // it was, and change 8 comes back to its starting point.
        const bool documentMenuMoves = change == 1 || change == 2 || change == 3 || change == 6;
        // Checks both directions, so a change that was meant to move the menu cannot pass by
        // having no effect.
        QCOMPARE(shown(lists()->documentClientFilterChoices()) != documentsBefore, documentMenuMoves);
    }

    void choicesAndCounters()
    {
        QCOMPARE(lists()->clientCount(), 2);
        QCOMPARE(lists()->individualClientCount(), 1);
        QCOMPARE(lists()->businessClientCount(), 1);
        QCOMPARE(lists()->stockCount(), 3);
        // The screws with 10, the nails with 1 and the bolts with the default quantity fall into
        // one counter each.
        QCOMPARE(lists()->stockInStockCount(), 1);
        QCOMPARE(lists()->stockAlmostOutCount(), 1);
        QCOMPARE(lists()->stockOutOfStockCount(), 1);
        QVERIFY(lists()->hasCancelledProjectInvoices());
        QCOMPARE(lists()->invoiceQuickFilters().first().toMap().value("key").toString(), QStringLiteral("cancelled"));
        QCOMPARE(lists()->quoteQuickFilters().size(), 3);
        QCOMPARE(lists()->projectClientFilterChoices().size(), 1);
        // In order of name: Acme comes first although the first document belongs to Dupont.
        QCOMPARE(lists()->documentClientFilterChoices().first().toMap().value("name").toString(), QStringLiteral("Acme"));
        // The tags on offer come from the chosen categories, and none is chosen yet.
        QVERIFY(lists()->stockTagFilterItems().isEmpty());

        QSignalSpy choices(lists(), &ListsState::choicesChanged);
        lists()->setSelectedStockCategoryFilterIDs({idText("c1")});
        lists()->refresh();
        // The new tags and the new counts are announced together, in one signal.
        QCOMPARE(choices.count(), 1);
        QCOMPARE(lists()->stockTagFilterItems().first().toMap().value("name").toString(), QStringLiteral("Acier"));
        QCOMPARE(lists()->stockCount(), 1);
        // The level filter does not change the chips' counts.
        lists()->setStockLevelFilterRaw(QStringLiteral("En rupture"));
        lists()->refresh();
        QCOMPARE(lists()->stockCount(), 1);
        // The only item of the category has 10 in stock, so nothing is left in the list while the
        // count above stays at 1.
        QCOMPARE(lists()->displayedStockItems()->count(), 0);
        // A search does not change the client kind chips.
        lists()->setSearchText(QStringLiteral("acme"));
        lists()->refresh();
        QCOMPARE(lists()->clientCount(), 2);
        QCOMPARE(lists()->filteredClients()->count(), 1);
    }

    // Each section has its own reset, and what it leaves alone matters as much as what it clears.
    // The values are read straight from the filter state, so no refresh is needed.
    void clearAllActions()
    {
        lists()->setSearchText(QStringLiteral("x"));
        lists()->setSelectedDocumentKindFilter(QStringLiteral("Devis"));
        lists()->setSelectedDocumentYearFilter(2024);
        lists()->setDocumentAlertFilter(QStringLiteral("late"));
        lists()->resetDocumentFilters();
        // The kind and the search text stay, while the year and the alert go.
        QCOMPARE(lists()->selectedDocumentKindFilter(), QStringLiteral("Devis"));
        QCOMPARE(lists()->selectedDocumentYearFilter(), 0);
        QCOMPARE(lists()->documentAlertFilter(), QString());
        QCOMPARE(lists()->searchText(), QStringLiteral("x"));

        lists()->setShowArchivedProjects(true);
        lists()->setSelectedProjectStatusFilter({QStringLiteral("En cours")});
        lists()->setSelectedProjectClientFilter(idText("acme"));
        lists()->resetProjectFilters();
        // Showing the archived projects is a choice of its own, which the reset of the filters
        // leaves on.
        QVERIFY(lists()->showArchivedProjects());
        QVERIFY(lists()->selectedProjectStatusFilter().isEmpty());
        QCOMPARE(lists()->selectedProjectClientFilter(), QString());

        lists()->setSelectedClientKindFilter(QStringLiteral("Professionnel"));
        lists()->resetClientFilters();
        QCOMPARE(lists()->selectedClientKindFilter(), QString());
        lists()->setSelectedServiceTagFilter({idText("t")});
        lists()->resetServiceFilters();
        QVERIFY(lists()->selectedServiceTagFilter().isEmpty());

        lists()->setStockLevelFilterRaw(QStringLiteral("En stock"));
        lists()->setStockSortOrderRaw(QStringLiteral("alphabetical"));
        lists()->setSelectedStockTagFilterID({idText("t1")});
        lists()->resetStockFilters();
        QCOMPARE(lists()->stockLevelFilterRaw(), QString());
        // The sort order is not a filter, so it stays.
        QCOMPARE(lists()->stockSortOrderRaw(), QStringLiteral("alphabetical"));
        QVERIFY(lists()->selectedStockTagFilterID().isEmpty());
        // The "x" typed at the start was still there after the documents were reset, and is gone
        // once the other sections have been reset too.
        QCOMPARE(lists()->searchText(), QString());
    }

    void invoiceAlertChoiceEmptiesTheStatuses()
    {
        lists()->setSelectedDocumentKindFilter(QStringLiteral("Facture"));
        lists()->setSelectedDocumentStatusFilterID({idText("f-sent")});
        // Empties the chosen statuses within the call itself, so the next line can check it before
        // any refresh.
        lists()->chooseInvoiceAlertFilter(QStringLiteral("cancelled"));
        QVERIFY(lists()->selectedDocumentStatusFilterID().isEmpty());
        lists()->refresh();
        // F-2 is the only invoice linked to a cancelled project.
        QCOMPARE(column(lists()->filteredDocuments(), "number"), QStringList{"F-2"});
    }

    void clearAllButtonRunsTheResetAction()
    {
        auto window = loadHost();
        QVERIFY(window);
        // Found by object name, which ties the test to the names given in the QML and not to the
        // structure of the page.
        auto *button = window->rootObject()->findChild<QQuickItem *>(QStringLiteral("clearAllFiltersButton"));
        QVERIFY(button);
        QCOMPARE(button->findChild<QQuickItem *>(QStringLiteral("clearAllFiltersTitle"))->property("text").toString(),
                 QStringLiteral("Réinitialiser"));
        QCOMPARE(button->property("helpText").toString(), QStringLiteral("Effacer tous les filtres actifs"));
        lists()->setSelectedDocumentKindFilter(QStringLiteral("Facture"));
        lists()->setSelectedDocumentYearFilter(2023);
        lists()->setSearchText(QStringLiteral("f"));
        UiTest::click(window.get(), button);
        // Checked right after the click, without waiting: the button acts on the filter state
        // directly. Only the rows, in the last check, need the event loop.
        QCOMPARE(lists()->selectedDocumentYearFilter(), 0);
        QCOMPARE(lists()->selectedDocumentKindFilter(), QStringLiteral("Facture"));
        QCOMPARE(lists()->searchText(), QStringLiteral("f"));
        QTRY_COMPARE(lists()->filteredDocuments()->count(), 2);
    }

    void listBoundInQmlFollowsTheSearchField()
    {
        auto window = loadHost();
        QVERIFY(window);
        auto *list = window->rootObject()->findChild<QQuickItem *>(QStringLiteral("documentList"));
        QVERIFY(list);
        // The view is given time to take in the three documents before the search begins.
        QTRY_COMPARE(list->property("count").toInt(), 3);

        auto *field = window->rootObject()->findChild<QQuickItem *>(QStringLiteral("searchField"));
        // The field needs the focus, or the keys that follow would not reach it.
        UiTest::click(window.get(), field);
        for (char key : {'A', 'C', 'M', 'E'})
            QTest::keyClick(window.get(), key);
        QCOMPARE(lists()->searchText(), QStringLiteral("ACME"));
        // "ACME" in capitals finds D-1 through the name of its client, Acme; nothing in the label
        // of the document contains it.
        QTRY_COMPARE(list->property("count").toInt(), 1);
        QCOMPARE(column(lists()->filteredDocuments(), "label"), QStringList{"Devis D-1"});
        // The view lays its rows out on its next polish.
        auto firstRow = [&] {
            QQuickItem *row = nullptr;
            // Called by name because the C++ class of the QML list is not part of Qt's public
            // interface. The result is null until the view has made the row, hence the test on
            // each try below.
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 0));
            return row;
        };
        QTRY_COMPARE(firstRow() ? firstRow()->property("text").toString() : QString(), QStringLiteral("Devis D-1 · Acme"));
        // The same item is read before and after the change of appearance: the new colour must
        // reach a row that is already on screen.
        QQuickItem *row = firstRow();
        QCOMPARE(row->property("color").value<QColor>(), color(TagColorOption::blue, AppAppearanceMode::dark));
        m_services->setAppearanceMode(QStringLiteral("Clair"));
        QTRY_COMPARE(row->property("color").value<QColor>(), color(TagColorOption::blue, AppAppearanceMode::light));
    }
};

// The test class is declared in a .cpp file, so its moc code has to be included after it.
QTEST_MAIN(TestListsState)
#include "tst_lists_state.moc"
