// The lists search through texts they keep from one evaluation to the next;
// they must find exactly the records that the search rule finds on each
// record's own search fields, in the list's order, and follow every change of
// the records.

#include "list_fixture.h"

#include "lists/client_service_lists.h"
#include "lists/document_list.h"
#include "lists/list_orders.h"
#include "lists/project_list.h"
#include "lists/stock_list.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace Fixture;

namespace {

// Words that strain lowering and joining: İ grows when lowered, ß has no single-letter capital in
// common use, the emoji takes two units, and one word holds a line break. The blank and empty
// entries give fields that are empty or hold only spaces.
const QStringList words{
    QStringLiteral("Été"),     QStringLiteral("ÉCOLE"),   QStringLiteral("œuvre"),  QStringLiteral("Garçon"),
    QStringLiteral("İzmir"),   QStringLiteral("Αθήνα"),   QStringLiteral("straße"), QStringLiteral("F-2024-003"),
    QStringLiteral("Site web"), QStringLiteral("Logo"),   QStringLiteral("l’été"),  QStringLiteral("  "),
    QStringLiteral("Devis"),   QStringLiteral("facture"), QStringLiteral("Payé"),   QStringLiteral("x\ny"),
    QStringLiteral("😀 emoji"), QStringLiteral("Zoé"),    QString(),                QStringLiteral("MARTIN"),
};

// Joins the drawn words with one space. An empty word still gets its separator, so two empty draws
// give " " and one gives an empty text. Each call advances the generator, so an added call changes
// all the data after it.
QString text(QRandomGenerator &rng, int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts.append(words.at(rng.bounded(int(words.size()))));
    return parts.join(QLatin1Char(' '));
}

// The same kind and number must give the same identifier each time, since that is how a record in
// generated() points to another one.
QUuid numbered(const char *kind, int n)
{
    return id(QByteArray(kind) + QByteArray::number(n));
}

// Builds the same records on each run from a fixed seed. Many links are drawn from a wider range
// than the records cover, so that some lead nowhere, and some identifiers occur twice.
ListData generated()
{
    QRandomGenerator rng(7);
    ListData data;
    for (int i = 0; i < 5; ++i) {
        data.clientTags.append(TagItem{numbered("ct", i), text(rng, 1), TagColorOption::red});
        data.clientProjectTags.append(TagItem{numbered("pt", i), text(rng, 1), TagColorOption::red});
        // Starts at 3 while the client project tags run from 0 to 4, so pt3 and pt4 exist in both
        // lists, with names drawn separately.
        data.personalProjectTags.append(TagItem{numbered("pt", i + 3), text(rng, 1), TagColorOption::red});
        data.serviceTags.append(TagItem{numbered("st", i), text(rng, 1), TagColorOption::red});
        data.stockTags.append(TagItem{numbered("kt", i), text(rng, 1), TagColorOption::red});
        data.quoteStatuses.append(TagItem{numbered("qs", i), text(rng, 1), TagColorOption::red});
        data.invoiceStatuses.append(TagItem{numbered("is", i), text(rng, 1), TagColorOption::red});
        data.stockCategories.append(StockCategoryItem{numbered("cat", i), text(rng, 1), {}});
    }
    for (int i = 0; i < 40; ++i) {
        ClientItem c = i % 2 ? business("", text(rng, 2)) : person("", text(rng, 1), text(rng, 1));
        c.id = numbered("c", i % 37); // a few identifiers twice
        c.company = i % 3 ? text(rng, 1) : QString();
        c.notes = text(rng, 3);
        // Only ct0 to ct4 exist, so a draw of 5 or 6 gives a client a tag that cannot be resolved.
        c.tagIDs = {numbered("ct", rng.bounded(7))};
        data.clients.append(c);
    }
    for (int i = 0; i < 30; ++i) {
        ProjectItem p = project("", text(rng, 2));
        p.id = numbered("p", i % 28);
        p.info = text(rng, 2);
        p.notes = text(rng, 2);
        p.status = text(rng, 1);
        // The tags run from pt0 to pt7, so pt8 is unknown, and both draws may give the same tag.
        // Braced lists are evaluated from left to right, which keeps the order of the draws fixed.
        p.tagIDs = {numbered("pt", rng.bounded(9)), numbered("pt", rng.bounded(9))};
        if (i % 4)
            p.linkedClientID = numbered("c", rng.bounded(45));
        data.projects.append(p);
    }
    for (int i = 0; i < 120; ++i) {
        // Documents fall within 30 days, so 120 of them must share dates and the order of ties is
        // put to the test. Odd ones are quotes, even ones invoices.
        CommercialDocumentItem d = document("", i % 2 ? CommercialDocumentKind::quote : CommercialDocumentKind::invoice,
                                            text(rng, 1), QDate(2024, 1, 1).addDays(rng.bounded(30)));
        d.id = numbered("d", i);
        d.notes = text(rng, 2);
        // Each fifth document has no status. The others draw from the list of their own kind,
        // where 5 and 6 name no status.
        if (i % 5)
            d.statusID = numbered(i % 2 ? "qs" : "is", rng.bounded(7));
        if (i % 3)
            d.clientID = numbered("c", rng.bounded(45));
        // Gives 0, 1 or 2 linked projects. Projects carry p0 to p27, so a draw of 28 to 31 links
        // to none.
        for (int k = 0; k < i % 3; ++k)
            d.linkedProjectIDs.append(numbered("p", rng.bounded(32)));
        data.documents.append(d);
    }
    for (int i = 0; i < 30; ++i) {
        ServiceItem s = service("", text(rng, 2));
        s.description = text(rng, 2);
        s.notes = text(rng, 1);
        s.tagIDs = {numbered("st", rng.bounded(6))};
        data.services.append(s);
        StockItem k = stockItem("", text(rng, 2), rng.bounded(5));
        k.id = numbered("k", i);
        k.tagIDs = {numbered("kt", rng.bounded(6))};
        k.categoryIDs = {numbered("cat", rng.bounded(6))};
        k.notes = text(rng, 1);
        k.orderURL = text(rng, 1);
        k.characteristics = {StockCharacteristic{QUuid(), text(rng, 1), text(rng, 1)}};
        data.stockItems.append(k);
    }
    return data;
}

// Queries cut out of the texts the records hold, across word and field
// boundaries, in several letter cases.
QStringList queries()
{
    QRandomGenerator rng(11);
    // Fixed queries beside the random ones: i with U+0307 is what İ lowers to, and U+FFFF occurs
    // in none of the words.
    QStringList out{QStringLiteral("e"), QStringLiteral("É"), QStringLiteral("sans statut"), QStringLiteral("i\u0307"),
                    QStringLiteral("facture"), QStringLiteral("devis f"), QStringLiteral("\uffff")};
    for (int i = 0; i < 150; ++i) {
        const QString source = text(rng, 3);
        if (source.isEmpty())
            continue;
        // The start lies before the end of the text, so the query is never empty. It may still be
        // all blanks, or hold half of an emoji.
        const int start = rng.bounded(int(source.size()));
        QString query = source.mid(start, 1 + rng.bounded(8));
        // Capitals do not always lead back: "straße" becomes "STRASSE", which lowers to "strasse".
        // Both ways of searching must then agree on not finding it.
        if (i % 3 == 0)
            query = query.toUpper();
        out.append(query);
    }
    return out;
}

// Keeps order and repeats, so comparing two results checks which records were found and in which
// order.
template<class T>
QList<QUuid> ids(const QList<T> &records)
{
    QList<QUuid> out;
    for (const T &record : records)
        out.append(record.id);
    return out;
}

} // namespace

// The first test sets each list function against the plain rule applied record by record. The
// second changes records between searches, so that a text kept too long shows up as a wrong count.
class TestListSearchPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsFindWhatTheRuleFinds()
    {
        // One set of records serves all queries, so texts kept from the first query are used again
        // by the later ones.
        const ListData data = generated();
        const QDate today(2024, 6, 1);
        for (const QString &query : queries()) {
            QList<CommercialDocumentItem> documents;
            for (const CommercialDocumentItem &d : data.documents) {
                if (documentMatchesSearch(data, d, query))
                    documents.append(d);
            }
            // The rule only selects, so the expected documents are sorted here. The sort must be
            // stable for documents of the same date to stay in record order.
            stableSort(documents, [](const auto &a, const auto &b) { return compareDocumentsByIssueDate(a, b, false); });
            DocumentFilters documentFilters;
            documentFilters.searchText = query;
            QCOMPARE(ids(filteredDocuments(data, documentFilters, today)), ids(documents));

            QList<ClientItem> clients;
            for (const ClientItem &c : data.clients) {
                if (clientMatchesSearch(data, c, query))
                    clients.append(c);
            }
            sortClientsByName(clients);
            QCOMPARE(ids(filteredClients(data, ClientFilters{{}, std::nullopt, query})), ids(clients));

            QList<ProjectItem> projects;
            for (const ProjectItem &p : data.projects) {
                // The default project filter is expected to leave out finished projects, so the
                // expected list does the same. No sort follows: projects are expected in record
                // order.
                if (projectMatchesSearch(data, p, query) && p.status != QStringLiteral("Terminé"))
                    projects.append(p);
            }
            ProjectFilters projectFilters;
            projectFilters.searchText = query;
            QCOMPARE(ids(filteredProjects(data, projectFilters)), ids(projects));

            QList<ServiceItem> services;
            for (const ServiceItem &s : data.services) {
                if (serviceMatchesSearch(data, s, query))
                    services.append(s);
            }
            QCOMPARE(ids(filteredServices(data, ServiceFilters{{}, QStringLiteral("recentFirst"), query})), ids(services));

            QList<StockItem> stock;
            for (const StockItem &s : data.stockItems) {
                if (stockItemMatchesSearch(data, s, query))
                    stock.append(s);
            }
            StockFilters stockFilters;
            stockFilters.searchText = query;
            QCOMPARE(ids(filteredStockItems(data, stockFilters)), ids(stock));
        }
    }

    void listsFollowChangesOfTheRecords()
    {
        ListData data;
        data.clients = {person("c", "Anne", "Dupont")};
        data.projects = {project("p", "Refonte")};
        data.quoteStatuses = {tag("s", QStringLiteral("Envoyé"))};
        CommercialDocumentItem d = document("d", CommercialDocumentKind::quote, QStringLiteral("D-1"), QDate(2024, 1, 1));
        d.clientID = id("c");
        d.linkedProjectIDs = {id("p")};
        d.statusID = id("s");
        data.documents = {d};
        const QDate today(2024, 6, 1);
        // Holds data by reference, so each call searches the records as they stand at that moment,
        // with a new filter that sets only the search text.
        auto found = [&](const char *query) {
            DocumentFilters f;
            f.searchText = QString::fromUtf8(query);
            return filteredDocuments(data, f, today).size();
        };
        auto clientsFound = [&](const char *query) {
            return filteredClients(data, ClientFilters{{}, std::nullopt, QString::fromUtf8(query)}).size();
        };
        // These searches come before any change on purpose: they give the lists a chance to keep
        // texts that the changes below make out of date.
        QCOMPARE(found("dupont"), 1);
        QCOMPARE(clientsFound("dupont"), 1);

        // Changes made in place, to lists that nothing else shares.
        data.clients[0].lastName = QStringLiteral("Martin");
        // Both directions are checked after a change: the old name must no longer lead to the
        // document, and the new one must. The document itself was not touched, only the client it
        // points to.
        QCOMPARE(found("dupont"), 0);
        QCOMPARE(found("martin"), 1);
        QCOMPARE(clientsFound("martin"), 1);
        data.projects[0].title = QStringLiteral("Vitrine");
        QCOMPARE(found("refonte"), 0);
        QCOMPARE(found("vitrine"), 1);
        data.quoteStatuses[0].name = QStringLiteral("Accepté");
        QCOMPARE(found("accepté"), 1);
        data.documents[0].number = QStringLiteral("D-77");
        data.documents[0].notes = QStringLiteral("urgent");
        // The query runs from the number into the word for the kind, so both must be joined again
        // after the number changes.
        QCOMPARE(found("d-77 devis"), 1);
        QCOMPARE(found("urgent"), 1);
        data.documents.append(document("e", CommercialDocumentKind::invoice, QStringLiteral("F-9"), QDate(2024, 2, 1)));
        QCOMPARE(found("f-9"), 1);
        QCOMPARE(found(""), 2);
        data.clients.clear();
        // The document still holds the client's identifier, but nothing answers to it. Adding a
        // client with the same identifier below links it again, without a change to the document.
        QCOMPARE(found("martin"), 0);
        QCOMPARE(clientsFound(""), 0);
        data.clients.append(business("c", QStringLiteral("Martin SA")));
        QCOMPARE(found("martin sa"), 1);
        // A copy evaluates the same and does not disturb the original.
        ListData copy = data;
        // The copy shares its lists with the original until this write, which detaches the client
        // list of the copy alone. Texts kept for the original must not be replaced by those of the
        // copy, nor the other way round.
        copy.clients[0].company = QStringLiteral("Autre");
        QCOMPARE(found("martin sa"), 1);
        DocumentFilters f;
        f.searchText = QStringLiteral("autre");
        QCOMPARE(filteredDocuments(copy, f, today).size(), 1);
        QCOMPARE(found("autre"), 0);
    }
};

QTEST_GUILESS_MAIN(TestListSearchPaths)
#include "tst_list_search_paths.moc"
