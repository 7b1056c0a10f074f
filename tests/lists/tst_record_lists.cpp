// The activities, clients, catalogue and stock lists: their filters in order,
// the search fields of each kind of record, the stored orders, the menus and
// counters.

#include "list_fixture.h"

#include "lists/client_service_lists.h"
#include "lists/project_list.h"
#include "lists/stock_list.h"

#include <QtTest>

#include <ctime>
#include <numeric>

using namespace Fixture;
using IdSet = QSet<QUuid>;
// The data-driven tests below pass these structs as QTest columns, which travel through Qt's
// meta-type system. The macro has to stand at global scope, so it comes before the anonymous
// namespace.
Q_DECLARE_METATYPE(ProjectFilters)
Q_DECLARE_METATYPE(ClientFilters)
Q_DECLARE_METATYPE(StockFilters)

namespace {

// Store order is newest first: the "oldestFirst" rows expect exactly this list reversed. Each
// activity carries one or two edge cases, so changing a field here usually moves the expected
// lists of several rows.
ListData projectData()
{
    ListData data;
    // The id "shared" exists in both tag lists under different names, which lets the search rows
    // tell which list is consulted first.
    data.clientProjectTags = {tag("web", QStringLiteral("Web")), tag("shared", QStringLiteral("Partagé client"))};
    data.personalProjectTags = {tag("perso", QStringLiteral("Famille")), tag("shared", QStringLiteral("Partagé perso"))};
    // "unused" is linked to no activity, so "Zèbre" must stay out of the client filter's choices.
    data.clients = {person("dupont", "Anne", "Dupont"), business("acme", "Acme SARL"), business("unused", "Zèbre")};

    ProjectItem p1 = project("p1", QStringLiteral("Site web"));
    p1.tagIDs = {id("web")};
    p1.linkedClientID = id("dupont");
    p1.endDate = at(QDate(2024, 3, 10));
    // Really finished and dated 2023, this one is the only source of the year 2023 in the year
    // menu, which therefore covers archived activities too.
    ProjectItem p2 = project("p2", QStringLiteral("Jardin"));
    p2.status = QStringLiteral("Terminé");
    p2.type = QStringLiteral("Personnel");
    p2.endDate = at(QDate(2023, 5, 1));
    // The lower-case status does not count as finished, so this activity stays among the current
    // ones. It has no end date and is the one that a year filter drops.
    ProjectItem p3 = project("p3", QStringLiteral("Logo"));
    p3.status = QStringLiteral("terminé");
    p3.tagIDs = {id("perso"), id("shared")};
    // The trailing space keeps this status from counting as finished. The empty type is not
    // personal, so the activity belongs to the tab "Clients". It is also the only current activity
    // with an empty tag list.
    ProjectItem p4 = project("p4", QStringLiteral("Atelier"));
    p4.status = QStringLiteral("Terminé ");
    p4.type = QString();
    p4.linkedClientID = id("acme");
    p4.endDate = at(QDate(2024, 7, 2));
    ProjectItem p5 = project("p5", QStringLiteral("Brochure"));
    p5.status = QStringLiteral("En attente");
    p5.type = QStringLiteral("Personnel");
    // No tag list contains this id. The activity still counts as tagged, so the "no tag" filter
    // must leave it out.
    p5.tagIDs = {id("deleted tag")};
    p5.linkedClientID = id("acme");
    // Already April in Paris, still March in UTC.
    p5.endDate = at(QDate(2024, 4, 1), QTime(0, 30));
    // Canonically equivalent spellings of "Terminé" have to match: this activity is expected in
    // the archive, although its status differs code point by code point from the precomposed form.
    ProjectItem p6 = project("p6", QStringLiteral("Refonte"));
    p6.status = QStringLiteral("Termine\u0301"); // "Terminé" with a combining accent
    p6.endDate = at(QDate(2024, 3, 15));
    data.projects = {p1, p2, p3, p4, p5, p6};
    // The two names differ only in case but have different colours, so a colour lookup shows
    // whether the first match wins.
    data.projectStatuses = {tag("s1", QStringLiteral("En cours"), TagColorOption::blue),
                            tag("s2", QStringLiteral("en cours"), TagColorOption::red)};
    return data;
}

// Names mix case, accents and a missing last name to exercise the sorting. Three records are
// businesses (c1, c3, c6) and three are individuals (c2, c4, c5).
ListData clientData()
{
    ListData data;
    data.clientTags = {tag("vip", QStringLiteral("VIP")), tag("pro", QStringLiteral("Artisan"))};
    ClientItem c1 = business("c1", QStringLiteral("acme"));
    c1.tagIDs = {id("vip")};
    ClientItem c2 = person("c2", QStringLiteral("Zoé"), QStringLiteral("Martin"));
    // Equal to c1's name once case is ignored, so the two must keep their store order: "acme"
    // before "ACME".
    ClientItem c3 = business("c3", QStringLiteral("ACME"));
    c3.tagIDs = {id("deleted")};
    // Without a last name, the sort name falls back to the first name, so this client is listed as
    // "Éric" between "dupont" and "Martin".
    ClientItem c4 = person("c4", QStringLiteral("Éric"), QString());
    // The order is the reverse of clientTags, where VIP comes first. The search for "artisan vip"
    // matches only if the names are joined in the client's own order.
    c4.tagIDs = {id("pro"), id("vip")};
    ClientItem c5 = person("c5", QStringLiteral("Anne"), QStringLiteral("dupont"));
    // A company on an individual does not make the client a business, but the search must still
    // find it.
    c5.company = QStringLiteral("Boulangerie");
    c5.notes = QStringLiteral("Livraison le mardi");
    ClientItem c6 = business("c6", QStringLiteral("Bâtiment"));
    data.clients = {c1, c2, c3, c4, c5, c6};
    return data;
}

// With thresholds 2 and 5, the quantities 10, 3 and absent put Vis in stock, Clou almost out and
// Écrou out of stock, one item per level. Clou has no category and Écrou has no tag, which gives
// the "none" filters one match each.
ListData stockData()
{
    ListData data;
    data.stockSettings.outOfStockThreshold = 2;
    data.stockSettings.lowStockThreshold = 5;
    // The last member links a category to its tags. Only cat1 has one, so Acier is offered for
    // cat1, while Inox is reachable through no category.
    data.stockCategories = {StockCategoryItem{id("cat1"), QStringLiteral("Quincaillerie"), {id("tag1")}},
                            StockCategoryItem{id("cat2"), QStringLiteral("Bois"), {}}};
    // The last member lists the parent categories. No category has the id cat9, and that dangling
    // parent must not keep Planches from being offered under cat2.
    data.stockSubCategories = {StockSubCategoryItem{id("sub1"), QStringLiteral("Fixations"), {id("cat1")}},
                               StockSubCategoryItem{id("sub2"), QStringLiteral("Planches"), {id("cat2"), id("cat9")}}};
    data.stockTags = {tag("tag1", QStringLiteral("Acier")), tag("tag2", QStringLiteral("Inox"))};
    data.stockSubTags = {StockSubTag{id("st1"), QStringLiteral("Galvanisé"), {id("tag1")}},
                         StockSubTag{id("st2"), QStringLiteral("A4"), {id("tag2")}}};
    StockItem i1 = stockItem("i1", QStringLiteral("Vis"), 10);
    i1.categoryIDs = {id("cat1")};
    i1.subCategoryIDs = {id("sub1")};
    i1.tagIDs = {id("tag1")};
    i1.subTagIDs = {id("st1")};
    i1.characteristics = {StockCharacteristic{id("ch"), QStringLiteral("Taille"), QStringLiteral("M6")}};
    i1.orderURL = QStringLiteral("https://boutique.example/vis");
    StockItem i2 = stockItem("i2", QStringLiteral("Clou"), 3);
    i2.tagIDs = {id("tag2")};
    i2.subTagIDs = {id("st2")};
    StockItem i3 = stockItem("i3", QStringLiteral("Écrou"));
    i3.categoryIDs = {id("cat2")};
    i3.notes = QStringLiteral("Commander en mars");
    data.stockItems = {i1, i2, i3};
    return data;
}

// Reduces clients to text that QCOMPARE can print and compare in order. Case is kept, so "acme"
// and "ACME" remain distinguishable when the sorting of equal names is checked.
QStringList sortNames(const QList<ClientItem> &clients)
{
    QStringList out;
    for (const ClientItem &c : clients)
        out.append(c.sortName());
    return out;
}

} // namespace

// QtTest calls the private slots in declaration order. A slot with a matching "_data" slot runs
// once per row of that table, and the "_data" slot itself is not run as a test.
class TestRecordLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Runs before all other slots, so local dates do not depend on the machine. The zone
        // matters for Brochure: 00:30 on 1 April in Paris is 22:30 on 31 March in UTC, which would
        // move it to another month. tzset makes the C library pick up the new variable.
        qputenv("TZ", "Europe/Paris");
        tzset();
    }

    void projects_data()
    {
        QTest::addColumn<ProjectFilters>("filters");
        QTest::addColumn<QStringList>("expected");
        const QStringList current{"Site web", "Logo", "Atelier", "Brochure"};
        // Each row stores a copy of f, and later changes build on the previous row until f is
        // reset with {}. Moving or inserting a row can therefore change the filters of the rows
        // after it.
        ProjectFilters f;
        QTest::newRow("current activities; finished ones are exactly \"Terminé\"") << f << current;
        f.showArchivedProjects = true;
        QTest::newRow("archive") << f << QStringList{"Jardin", "Refonte"};
        // The archive flag is still set from the row before. Neither archived activity has the
        // status "En cours", so applying the status filter here would give an empty list.
        f.selectedProjectStatusFilter = {QStringLiteral("En cours")};
        QTest::newRow("archive ignores the statuses") << f << QStringList{"Jardin", "Refonte"};
        f = {};
        f.selectedProjectTab = QStringLiteral("Clients");
        QTest::newRow("tab Clients: every type but personal") << f << QStringList{"Site web", "Logo", "Atelier"};
        f.selectedProjectTab = QStringLiteral("Autre");
        QTest::newRow("tab Autre: personal") << f << QStringList{"Brochure"};
        // The tab text is compared with its case: "autre" is no known tab and must not hide
        // anything.
        f.selectedProjectTab = QStringLiteral("autre");
        QTest::newRow("other tab text keeps all") << f << current;
        f = {};
        f.selectedProjectStatusFilter = {QStringLiteral("En cours"), QStringLiteral("En attente")};
        QTest::newRow("statuses") << f << QStringList{"Site web", "Brochure"};
        f = {};
        f.selectedProjectTagFilter = {ListIds::noTag};
        QTest::newRow("no tag; deleted tags still count as tags") << f << QStringList{"Atelier"};
        // The "no tag" id is combined with real tags by OR: Atelier matches because it has no tag
        // and Site web because it has Web.
        f.selectedProjectTagFilter = {ListIds::noTag, id("web")};
        QTest::newRow("no tag or Web") << f << QStringList{"Site web", "Atelier"};
        f.selectedProjectTagFilter = {id("web"), id("perso")};
        QTest::newRow("any of two tags") << f << QStringList{"Site web", "Logo"};
        f = {};
        f.selectedProjectClientFilter = id("acme");
        QTest::newRow("client") << f << QStringList{"Atelier", "Brochure"};
        f = {};
        f.selectedProjectYearFilter = 2024;
        QTest::newRow("year drops activities without end date") << f << QStringList{"Site web", "Atelier", "Brochure"};
        // Site web ends on 10 March. Refonte ends in March as well but is archived, and Brochure
        // falls on 1 April local time, so one activity remains.
        f.selectedProjectMonthFilter = 3;
        QTest::newRow("year and month of the local day") << f << QStringList{"Site web"};
        // The month 3 is still set. Were it applied by itself, only Site web would be left.
        f.selectedProjectYearFilter.reset();
        QTest::newRow("month without year filters nothing") << f << current;
        f = {};
        f.projectSortOrderRaw = QStringLiteral("oldestFirst");
        QTest::newRow("oldest first reverses") << f << QStringList{"Brochure", "Atelier", "Logo", "Site web"};
        f.projectSortOrderRaw = QStringLiteral("alphabetical");
        QTest::newRow("alphabetical") << f << QStringList{"Atelier", "Brochure", "Logo", "Site web"};
        f.projectSortOrderRaw = QStringLiteral("bogus");
        QTest::newRow("unknown order is store order") << f << current;
        f = {};
        f.searchText = QStringLiteral("WEB");
        QTest::newRow("search title and tags") << f << QStringList{"Site web"};
        f.searchText = QStringLiteral("famille");
        QTest::newRow("search personal tag") << f << QStringList{"Logo"};
        f.searchText = QStringLiteral("partagé client");
        QTest::newRow("shared tag id named by the client list first") << f << QStringList{"Logo"};
        // Once the client list has named the shared id "Partagé client", its name in the personal
        // list cannot be searched.
        f.searchText = QStringLiteral("partagé perso");
        QTest::newRow("shared tag id not named by the second list") << f << QStringList{};
        f.searchText = QStringLiteral("sarl");
        QTest::newRow("search client company") << f << QStringList{"Atelier", "Brochure"};
        f.searchText = QStringLiteral("DUPONT anne");
        QTest::newRow("search client display name") << f << QStringList{"Site web"};
        // Jardin and Refonte also have this status, but the archive split still applies during a
        // search, so only the two unfinished look-alikes are found.
        f.searchText = QStringLiteral("terminé");
        QTest::newRow("search status") << f << QStringList{"Logo", "Atelier"};
        // "Logo" is the title and "Famille" a tag of the same activity. Joining all fields into
        // one string before searching could make this match.
        f.searchText = QStringLiteral("logo famille");
        QTest::newRow("search never spans two fields") << f << QStringList{};
        // Site web has no "o" in its title and matches through other fields, such as its client
        // "DUPONT Anne". Atelier has none in its title, status or client and drops out. The order
        // then applies to the matches.
        f.searchText = QStringLiteral("o");
        f.projectSortOrderRaw = QStringLiteral("oldestFirst");
        QTest::newRow("search with order") << f << QStringList{"Brochure", "Logo", "Site web"};
    }

    void projects()
    {
        QFETCH(ProjectFilters, filters);
        QFETCH(QStringList, expected);
        // The fixture is rebuilt for each row, and the comparison covers the order of the titles
        // as well as the selection.
        QCOMPARE(titles(filteredProjects(projectData(), filters)), expected);
    }

    void projectMenusAndColours()
    {
        const ListData data = projectData();
        // Years are distinct and come latest first, even though several activities share 2024.
        QCOMPARE(projectYears(data), (QList<int>{2024, 2023}));
        // Without a year all twelve months are offered. With one, only months that have an end
        // date in it are: March occurs twice in 2024 (Site web and Refonte) but is listed once,
        // and a year without activities gives an empty list.
        QCOMPARE(projectMonths(data, std::nullopt), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        QCOMPARE(projectMonths(data, 2024), (QList<int>{3, 4, 7}));
        QCOMPARE(projectMonths(data, 2020), QList<int>{});
        // Surrounding white space and case are ignored, and the first of the two matching statuses
        // decides, hence blue and not red. An unknown status gives no colour rather than a default
        // one.
        QCOMPARE(projectStatusColor(data, QStringLiteral(" EN COURS\t")), TagColorOption::blue);
        QCOMPARE(projectStatusColor(data, QStringLiteral("En pause")), std::nullopt);
        QCOMPARE(projectStatusColor(ListData{}, QStringLiteral("En cours")), std::nullopt);
        // The client filter offers the clients of non-personal activities, by name.
        QCOMPARE(sortNames(projectClientFilterChoices(data)), (QStringList{"Acme SARL", "Dupont"}));
    }

    // clearAll resets the status, tag, client, year and month filters. The archive switch, the
    // tab, the order and the search text survive it.
    void projectClearAll()
    {
        ProjectFilters f;
        f.showArchivedProjects = true;
        f.selectedProjectTab = QStringLiteral("Autre");
        f.selectedProjectStatusFilter = {QStringLiteral("En cours")};
        f.selectedProjectTagFilter = {ListIds::noTag};
        f.selectedProjectClientFilter = id("acme");
        f.selectedProjectYearFilter = 2024;
        f.selectedProjectMonthFilter = 3;
        f.projectSortOrderRaw = QStringLiteral("alphabetical");
        f.searchText = QStringLiteral("web");
        f.clearAll();
        ProjectFilters expected;
        expected.showArchivedProjects = true;
        expected.selectedProjectTab = QStringLiteral("Autre");
        expected.projectSortOrderRaw = QStringLiteral("alphabetical");
        expected.searchText = QStringLiteral("web");
        QCOMPARE(f, expected);
    }

    void clients_data()
    {
        QTest::addColumn<ClientFilters>("filters");
        QTest::addColumn<QStringList>("expected");
        ClientFilters f;
        QTest::newRow("by sort name, equal names in store order")
            << f << QStringList{"acme", "ACME", "Bâtiment", "dupont", "Éric", "Martin"};
        f.selectedClientTagFilter = {ListIds::noTag};
        QTest::newRow("no tag") << f << QStringList{"Bâtiment", "dupont", "Martin"};
        // The tag filter is still set, so both conditions must hold: of Bâtiment, dupont and
        // Martin only Bâtiment is a business. ACME is missing because its unknown tag id counts as
        // a tag.
        f.selectedClientKindFilter = ClientKind::professionnel;
        QTest::newRow("no tag, then businesses") << f << QStringList{"Bâtiment"};
        f = {};
        f.selectedClientTagFilter = {id("vip")};
        QTest::newRow("tag") << f << QStringList{"acme", "Éric"};
        f = {};
        f.selectedClientKindFilter = ClientKind::particulier;
        QTest::newRow("individuals") << f << QStringList{"dupont", "Éric", "Martin"};
        f = {};
        f.searchText = QStringLiteral("zoé");
        QTest::newRow("search display name") << f << QStringList{"Martin"};
        f.searchText = QStringLiteral("MARTIN zoé");
        QTest::newRow("display name is NAME First") << f << QStringList{"Martin"};
        f.searchText = QStringLiteral("boulangerie");
        QTest::newRow("search a private client's company") << f << QStringList{"dupont"};
        f.searchText = QStringLiteral("vip");
        QTest::newRow("search tag name") << f << QStringList{"acme", "Éric"};
        f.searchText = QStringLiteral("artisan vip");
        QTest::newRow("tag names in the order of the client's tags") << f << QStringList{"Éric"};
        f.searchText = QStringLiteral("mardi");
        QTest::newRow("search notes") << f << QStringList{"dupont"};
    }

    void clients()
    {
        QFETCH(ClientFilters, filters);
        QFETCH(QStringList, expected);
        QCOMPARE(sortNames(filteredClients(clientData(), filters)), expected);
    }

    void clientHelpers()
    {
        const ListData data = clientData();
        // The display name puts the last name first in capitals, unlike the sort name "Martin". An
        // unknown or absent id gives nullopt, not an empty string.
        QCOMPARE(clientDisplayName(data, id("c2")), QStringLiteral("MARTIN Zoé"));
        QCOMPARE(clientDisplayName(data, id("deleted")), std::nullopt);
        QCOMPARE(clientDisplayName(data, std::nullopt), std::nullopt);
        // The total comes first, followed by three clients of each kind.
        QCOMPARE(clientKindCounts(data.clients), (ClientKindCounts{6, 3, 3}));
        QCOMPARE(clientKindCounts({}), (ClientKindCounts{0, 0, 0}));
        QCOMPARE(sortNames(clientsByName(data)).first(), QStringLiteral("acme"));
        ClientFilters f;
        f.selectedClientTagFilter = {id("vip")};
        f.selectedClientKindFilter = ClientKind::particulier;
        f.searchText = QStringLiteral("x");
        f.clearAll();
        // The tag and kind filters are emptied but the search text stays, as for activities and
        // unlike stock.
        QCOMPARE(f, (ClientFilters{{}, std::nullopt, QStringLiteral("x")}));
    }

    // The searched letter "r" occurs in C's notes ("urgent") and in A's description ("Revue"),
    // while B has none. Both orders can thus be checked on a filtered list, where C, A becomes A,
    // C.
    void services_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // Store order: C was created last, so it comes first.
        QTest::newRow("recent, searched") << "recentFirst" << "r" << QStringList{"C", "A"};
        QTest::newRow("oldest, searched") << "oldestFirst" << "r" << QStringList{"A", "C"};
        QTest::newRow("oldest") << "oldestFirst" << "" << QStringList{"A", "B", "C"};
        QTest::newRow("alphabetical, equal titles in store order") << "alphabetical" << "" << QStringList{"A", "C", "B"};
        QTest::newRow("search description") << "recentFirst" << "gâteau" << QStringList{"B"};
        QTest::newRow("search tag") << "recentFirst" << "formation" << QStringList{"A"};
        QTest::newRow("search notes") << "recentFirst" << "urgent" << QStringList{"C"};
    }

    void services()
    {
        QFETCH(QString, order);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        ListData data;
        data.serviceTags = {tag("t", QStringLiteral("Formation"))};
        ServiceItem c = service("C", QStringLiteral("Conseil"));
        c.notes = QStringLiteral("urgent");
        ServiceItem b = service("B", QStringLiteral("Conseil"));
        b.description = QStringLiteral("Gâteau");
        // Differs from C's title only in case, so alphabetical order must treat them as equal and
        // keep C before B, as in the store.
        b.title = QStringLiteral("conseil");
        ServiceItem a = service("A", QStringLiteral("Audit"));
        a.tagIDs = {id("t")};
        a.description = QStringLiteral("Revue");
        data.services = {c, b, a};
        ServiceFilters filters;
        filters.serviceSortOrderRaw = order;
        filters.searchText = search;
        QStringList keys;
        // Results are identified by id because the titles of B and C are too alike to show their
        // order clearly. An id that is neither A nor B is reported as "C".
        for (const ServiceItem &s : filteredServices(data, filters))
            keys.append(s.id == id("A") ? "A" : s.id == id("B") ? "B" : "C");
        QCOMPARE(keys, expected);
    }

    void serviceTagFilter()
    {
        ListData data;
        ServiceItem tagged = service("t", QStringLiteral("Tagged"));
        // No service tag with this id is defined. The filter works on the ids stored in the
        // record, so it must match all the same.
        tagged.tagIDs = {id("x")};
        data.services = {tagged, service("u", QStringLiteral("Untagged"))};
        ServiceFilters f;
        f.selectedServiceTagFilter = {ListIds::noTag};
        QCOMPARE(titles(filteredServices(data, f)), QStringList{"Untagged"});
        f.selectedServiceTagFilter = {id("x")};
        QCOMPARE(titles(filteredServices(data, f)), QStringList{"Tagged"});
        f.clearAll();
        QCOMPARE(titles(filteredServices(data, f)), (QStringList{"Tagged", "Untagged"}));
    }

    void stock_data()
    {
        QTest::addColumn<StockFilters>("filters");
        QTest::addColumn<QStringList>("expected");
        StockFilters f;
        QTest::newRow("all in store order") << f << QStringList{"Vis", "Clou", "Écrou"};
        f.selectedStockCategoryFilterIDs = {ListIds::noStockCategory};
        QTest::newRow("no category") << f << QStringList{"Clou"};
        f.selectedStockCategoryFilterIDs = {ListIds::noStockCategory, id("cat1")};
        QTest::newRow("no category or cat1") << f << QStringList{"Vis", "Clou"};
        f = {};
        f.selectedStockSubCategoryFilterIDs = {ListIds::noStockSubCategory};
        QTest::newRow("no sub-category") << f << QStringList{"Clou", "Écrou"};
        f = {};
        f.selectedStockTagFilterID = {ListIds::noTag};
        QTest::newRow("no tag") << f << QStringList{"Écrou"};
        f = {};
        // The "no tag" id has no special meaning among sub-tags. If it had, Écrou, which has no
        // sub-tag, would be listed next to Clou.
        f.selectedStockSubTagFilterIDs = {id("st2"), ListIds::noTag};
        QTest::newRow("sub-tags: any, no none identifier") << f << QStringList{"Clou"};
        f = {};
        // The level text is searchable although it is not stored in the item: Écrou has no
        // quantity, and its computed label is "En rupture".
        f.searchText = QStringLiteral("rupture");
        QTest::newRow("search level text") << f << QStringList{"Écrou"};
        // The name "Taille" and the value "M6" of a characteristic are searched together,
        // separated by a space.
        f.searchText = QStringLiteral("taille m6");
        QTest::newRow("search characteristics") << f << QStringList{"Vis"};
        f.searchText = QStringLiteral("boutique.example");
        QTest::newRow("search order link") << f << QStringList{"Vis"};
        f.searchText = QStringLiteral("bois");
        QTest::newRow("search category") << f << QStringList{"Écrou"};
        f.searchText = QStringLiteral("inox");
        QTest::newRow("search tag") << f << QStringList{"Clou"};
        f.searchText = QStringLiteral("mars");
        QTest::newRow("search notes") << f << QStringList{"Écrou"};
        f = {};
        f.stockLevelFilterRaw = QStringLiteral("Presque épuisé(s)");
        QTest::newRow("level low") << f << QStringList{"Clou"};
        f.stockLevelFilterRaw = QStringLiteral("En stock");
        QTest::newRow("level ok") << f << QStringList{"Vis"};
        f.stockLevelFilterRaw = QStringLiteral("En rupture");
        QTest::newRow("level out, quantity absent") << f << QStringList{"Écrou"};
        // The filter stores "Presque épuisé(s)", whereas the item label reads "Presque épuisé". A
        // text that is no raw value switches the level filter off instead of hiding everything.
        f.stockLevelFilterRaw = QStringLiteral("Presque épuisé");
        QTest::newRow("level text is not a raw value") << f << QStringList{"Vis", "Clou", "Écrou"};
        f = {};
        // Écrou must sort under E, between Clou and Vis. Sorting by code point would put the
        // accented letter last.
        f.stockSortOrderRaw = QStringLiteral("alphabetical");
        QTest::newRow("alphabetical") << f << QStringList{"Clou", "Écrou", "Vis"};
        f.stockSortOrderRaw = QStringLiteral("oldestFirst");
        QTest::newRow("oldest first") << f << QStringList{"Écrou", "Clou", "Vis"};
    }

    void stock()
    {
        QFETCH(StockFilters, filters);
        QFETCH(QStringList, expected);
        QCOMPARE(titles(displayedStockItems(stockData(), filters)), expected);
    }

    // Both thresholds are inclusive. With 2 and 5, a quantity of 2 is out of stock, 3 to 5 are
    // almost out and 6 is in stock. With an out threshold of -1, an absent quantity counts as 0,
    // which is above -1 but not above 2, so it is almost out.
    void stockLevels_data()
    {
        QTest::addColumn<int>("out");
        QTest::addColumn<int>("low");
        QTest::addColumn<QList<int>>("quantities"); // -1: absent
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("thresholds 2 and 5") << 2 << 5 << QList<int>{-1, 2, 3, 5, 6}
                                            << QStringList{"En rupture", "En rupture", "Presque épuisé", "Presque épuisé",
                                                           "En stock"};
        QTest::newRow("absent counts as 0") << 0 << 2 << QList<int>{-1, 0, 1} << QStringList{"En rupture", "En rupture", "Presque épuisé"};
        QTest::newRow("negative out threshold") << -1 << 2 << QList<int>{-1, 3} << QStringList{"Presque épuisé", "En stock"};
        // Thresholds the wrong way round: between them an item is out of stock only.
        QTest::newRow("thresholds reversed") << 5 << 2 << QList<int>{1, 3, 5, 6}
                                             << QStringList{"En rupture", "En rupture", "En rupture", "En stock"};
    }

    // Checks the labels against the table, then compares three views of the same items: stockLevel
    // for one item, stockLevelCounts for the chips and displayedStockItems for the filter.
    void stockLevels()
    {
        QFETCH(int, out);
        QFETCH(int, low);
        QFETCH(QList<int>, quantities);
        QFETCH(QStringList, labels);
        ListData data;
        data.stockSettings.outOfStockThreshold = out;
        data.stockSettings.lowStockThreshold = low;
        // The table marks an absent quantity with -1, which becomes nullopt here. All items share
        // one id, so only their position in the list tells them apart.
        for (int q : quantities)
            data.stockItems.append(stockItem("i", QStringLiteral("x"), q < 0 ? std::nullopt : std::optional<qint64>(q)));
        QStringList actual;
        StockLevelCounts expected;
        expected.total = int(quantities.size());
        for (const StockItem &item : data.stockItems) {
            actual.append(stockLevelLabel(data.stockSettings, item));
            // The conditional below selects one of the three counters as an lvalue, so the
            // increment applies to that counter alone.
            const StockLevelFilter level = stockLevel(data.stockSettings, item);
            (level == StockLevelFilter::out ? expected.outOfStock
             : level == StockLevelFilter::low ? expected.almostOut
                                              : expected.inStock)++;
        }
        QCOMPARE(actual, labels);
        // The label, the chips and the filter agree: each item counts in one level.
        QList<qsizetype> all(data.stockItems.size());
        // stockLevelCounts takes positions in stockItems, not items. Filling the list with 0 to
        // n-1 counts every item.
        std::iota(all.begin(), all.end(), 0);
        const StockLevelCounts counts = stockLevelCounts(data, all);
        QCOMPARE(counts, expected);
        QCOMPARE(counts.inStock + counts.almostOut + counts.outOfStock, counts.total);
        int filtered = 0;
        // Each item shown under a level must have that level, and the sum over all levels must
        // equal the number of items. Together the two checks rule out an item that is missed or
        // shown twice.
        for (StockLevelFilter level : allCases<StockLevelFilter>()) {
            StockFilters f;
            f.stockLevelFilterRaw = rawValue(level);
            for (const StockItem &item : displayedStockItems(data, f)) {
                QCOMPARE(stockLevel(data.stockSettings, item), level);
                ++filtered;
            }
        }
        QCOMPARE(filtered, int(quantities.size()));
    }

    // filteredStockItemIndices leaves the level filter out, so the chips keep showing all three
    // levels while "En stock" is selected. The other filters do count: with "no tag" only Écrou
    // remains, giving a total of 1 and 1 out of stock.
    void stockChipsCountBeforeTheLevelFilter()
    {
        const ListData data = stockData();
        StockFilters f;
        f.stockLevelFilterRaw = QStringLiteral("En stock");
        const StockLevelCounts counts = stockLevelCounts(data, filteredStockItemIndices(data, f));
        QCOMPARE(counts, (StockLevelCounts{3, 1, 1, 1}));
        f.selectedStockTagFilterID = {ListIds::noTag};
        QCOMPARE(stockLevelCounts(data, filteredStockItemIndices(data, f)), (StockLevelCounts{1, 0, 0, 1}));
    }

    void stockDropdownItems()
    {
        const ListData data = stockData();
        // A generic lambda, since the menus return lists of different types that have only the
        // member name in common here.
        auto names = [](const auto &items) {
            QStringList out;
            for (const auto &item : items)
                out.append(item.name);
            return out;
        };
        StockFilters f;
        QVERIFY(stockTagFilterItems(data, f).isEmpty());
        // The "no category" id selects items but leads to no menu entries, so alone it gives the
        // same empty menus as no selection at all.
        f.selectedStockCategoryFilterIDs = {ListIds::noStockCategory};
        QVERIFY(stockTagFilterItems(data, f).isEmpty());
        QVERIFY(stockSubCategoryFilterItems(data, f).isEmpty());
        f.selectedStockCategoryFilterIDs = {id("cat2")};
        QVERIFY(stockTagFilterItems(data, f).isEmpty());
        QCOMPARE(names(stockSubCategoryFilterItems(data, f)), QStringList{"Planches"});
        // With several categories the menus offer the union of their entries. Acier comes from
        // cat1, and Inox stays out because no category links to it.
        f.selectedStockCategoryFilterIDs = {id("cat1"), id("cat2"), ListIds::noStockCategory};
        QCOMPARE(names(stockTagFilterItems(data, f)), QStringList{"Acier"});
        QCOMPARE(names(stockSubCategoryFilterItems(data, f)), (QStringList{"Fixations", "Planches"}));
        QVERIFY(stockSubTagFilterItems(data, f).isEmpty());
        f.selectedStockTagFilterID = {ListIds::noTag};
        QVERIFY(stockSubTagFilterItems(data, f).isEmpty());
        // Sub-tags depend on the selected tags: A4 belongs to tag2 and is offered even though Inox
        // is not in the tag menu for these categories.
        f.selectedStockTagFilterID = {ListIds::noTag, id("tag2")};
        QCOMPARE(names(stockSubTagFilterItems(data, f)), QStringList{"A4"});
    }

    void stockCategoryNamesInStoreOrder()
    {
        const ListData data = stockData();
        StockItem item = stockItem("x", QStringLiteral("x"));
        // The names follow the order of the category list, not that of the item's ids, and unknown
        // ids are skipped: cat2, deleted, cat1 gives "Quincaillerie", "Bois".
        item.categoryIDs = {id("cat2"), id("deleted"), id("cat1")};
        QCOMPARE(stockCategoryNames(data, item), (QStringList{"Quincaillerie", "Bois"}));
        // The tag names in the search fields also follow the store order, and tag2 appears once
        // although it is listed twice. Client tags, by contrast, keep the order of the record.
        item.tagIDs = {id("tag2"), id("tag1"), id("tag2")};
        QCOMPARE(stockItemSearchFields(data, item).value(SearchScopeField::tags), (QStringList{"Acier", "Inox"}));
    }

    // Here clearAll empties the search text along with the category, sub-category, tag, sub-tag
    // and level filters. Only the sort order is kept.
    void stockClearAllEmptiesTheSearch()
    {
        StockFilters f;
        f.selectedStockCategoryFilterIDs = {id("cat1")};
        f.selectedStockSubCategoryFilterIDs = {id("sub1")};
        f.selectedStockTagFilterID = {id("tag1")};
        f.selectedStockSubTagFilterIDs = {id("st1")};
        f.stockLevelFilterRaw = QStringLiteral("En stock");
        f.stockSortOrderRaw = QStringLiteral("alphabetical");
        f.searchText = QStringLiteral("vis");
        f.clearAll();
        StockFilters expected;
        expected.stockSortOrderRaw = QStringLiteral("alphabetical");
        QCOMPARE(f, expected);
    }
};

// Generates a main function with a QCoreApplication, so no display is needed. The moc include has
// to follow because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRecordLists)
#include "tst_record_lists.moc"
