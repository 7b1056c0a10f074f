// The documents list: its filters in order, the alert states and their day
// counts in the user's time zone, the status name, cancelled activities, the
// menus and the issue-date order.

#include "list_fixture.h"

#include "lists/document_list.h"

#include <QtTest>

#include <climits>
#include <ctime>

using namespace Fixture;
using Kind = CommercialDocumentKind;
// Gives DocumentFilters a Qt meta-type, so that the filters test can carry it in a data column and
// fetch it back. The macro has to stay at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(DocumentFilters)

namespace {

// A fixed Saturday passed in as the current day, so that the expected day counts hold whenever the
// tests run.
const QDate today(2024, 6, 15);

// Keeps the order of the documents, so a comparison with a list of numbers checks sorting as well
// as filtering.
QStringList numbers(const QList<CommercialDocumentItem> &documents)
{
    QStringList out;
    for (const auto &d : documents)
        out.append(d.number);
    return out;
}

// Quote and invoice statuses live in separate lists, and a document's status is looked up in the
// list of its own kind. The padded "Brouillon" and the "Payé" written with a combining accent are
// deliberate: the draft and paid rows of alertStates pass only if names are compared without outer
// blanks and without regard to how the accent is encoded.
ListData statusData()
{
    ListData data;
    data.quoteStatuses = {tag("q-draft", QStringLiteral("Brouillon")), tag("q-sent", QStringLiteral("Envoyé"))};
    data.invoiceStatuses = {tag("f-draft", QStringLiteral("  Brouillon\t")), tag("f-sent", QStringLiteral("Envoyée")),
                            tag("f-paid", QStringLiteral("Pay\u0065\u0301 "))};
    return data;
}

} // namespace

class TestDocumentList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Day counts follow the user's time zone, with its summer time.
        qputenv("TZ", "Europe/Paris");
        // Makes the C library read the new TZ. This has to come before the first local-time
        // conversion, since Fixture::at() builds its instants from local days and the expected
        // values assume Paris, two hours ahead of UTC in June.
        tzset();
    }

    // Each row streams its values in the order of the columns, and alertStates() fetches them by
    // the same names. For an invoice the due day is the issue day plus dueDays: issued 28 days ago
    // with 30 days to pay, it falls on 17 June, two days from today.
    void alertStates_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("status"); // key of a status tag, or empty
        QTest::addColumn<int>("validityIn"); // days from today, INT_MIN: no validity date
        QTest::addColumn<int>("issuedDaysAgo");
        QTest::addColumn<int>("dueDays");
        QTest::addColumn<QStringList>("states");
        // Zero and negative numbers are real validity offsets (today, already expired), so the
        // absence of a date needs a value outside that range.
        const int none = INT_MIN;
        // These three rows frame the invoice limits: two days left is "soon", four days left is no
        // state at all, and one day past the due day is "late".
        QTest::newRow("invoice 2 days before due") << Kind::invoice << "f-sent" << none << 28 << 30 << QStringList{"soon"};
        QTest::newRow("invoice 1 day late") << Kind::invoice << "f-sent" << none << 31 << 30 << QStringList{"late"};
        QTest::newRow("invoice 4 days before due") << Kind::invoice << "f-sent" << none << 26 << 30 << QStringList{};
        QTest::newRow("paid invoice late") << Kind::invoice << "f-paid" << none << 31 << 30 << QStringList{};
        QTest::newRow("paid invoice due soon") << Kind::invoice << "f-paid" << none << 28 << 30 << QStringList{};
        QTest::newRow("draft invoice late") << Kind::invoice << "f-draft" << none << 31 << 30 << QStringList{};
        // The due day itself still counts as "soon"; lateness starts the day after.
        QTest::newRow("invoice due today") << Kind::invoice << "f-sent" << none << 0 << 0 << QStringList{"soon"};
        QTest::newRow("invoice due yesterday") << Kind::invoice << "f-sent" << none << 1 << 0 << QStringList{"late"};
        QTest::newRow("invoice without status is open") << Kind::invoice << "" << none << 40 << 30 << QStringList{"late"};
        // A quote status does not resolve on an invoice, so this "draft" does not silence the
        // alert as f-draft does above: the invoice counts as open and, due ten days ago, is late.
        QTest::newRow("invoice with a quote status has none")
            << Kind::invoice << "q-draft" << none << 40 << 30 << QStringList{"late"};
        // The validity states look at the date, not at the kind: a paid invoice with eight days of
        // validity left is "valid", although its payment alerts are silenced.
        QTest::newRow("invoice with a validity date")
            << Kind::invoice << "f-paid" << 8 << 0 << 30 << QStringList{"valid"};
        // Quotes have a wider "soon" window than invoices: day 0 to day 7 is "soon", day 8 is
        // "valid", and -1 is "expired".
        QTest::newRow("quote valid until today") << Kind::quote << "q-sent" << 0 << 3 << 0 << QStringList{"soon"};
        QTest::newRow("quote valid 7 more days") << Kind::quote << "q-sent" << 7 << 3 << 0 << QStringList{"soon"};
        QTest::newRow("quote valid 8 more days") << Kind::quote << "q-sent" << 8 << 3 << 0 << QStringList{"valid"};
        QTest::newRow("quote expired yesterday") << Kind::quote << "q-sent" << -1 << 3 << 0 << QStringList{"expired"};
        // Being a draft hides "soon" on a quote, as the next row shows with three days left, but
        // it does not hide "expired".
        QTest::newRow("draft quote expired") << Kind::quote << "q-draft" << -1 << 3 << 0 << QStringList{"expired"};
        QTest::newRow("draft quote 3 days left") << Kind::quote << "q-draft" << 3 << 3 << 0 << QStringList{};
        QTest::newRow("quote without validity date") << Kind::quote << "q-sent" << none << 60 << 0 << QStringList{};
        QTest::newRow("quote issued long ago is never late") << Kind::quote << "" << none << 60 << 0 << QStringList{};
    }

    // Tests every listed state, not just the expected ones, so a document that matches one state
    // too many fails as well. QFAIL returns from the function at the first mismatch and names the
    // state.
    void alertStates()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, status);
        QFETCH(int, validityIn);
        QFETCH(int, issuedDaysAgo);
        QFETCH(int, dueDays);
        QFETCH(QStringList, states);
        const ListData data = statusData();
        CommercialDocumentItem d = document("d", kind, QStringLiteral("1"), today.addDays(-issuedDaysAgo));
        if (!status.isEmpty())
            d.statusID = id(status.toUtf8().constData());
        // One minute before local midnight: the result must depend on the calendar day, not on the
        // hours left.
        if (validityIn != INT_MIN)
            d.validityDate = at(today.addDays(validityIn), QTime(23, 59));
        d.dueDays = dueDays;
        for (const QString &key : {DocumentAlert::expired, DocumentAlert::soon, DocumentAlert::valid, DocumentAlert::late,
                                   DocumentAlert::cancelled}) {
            if (documentMatchesAlertState(data, d, key, today) != states.contains(key))
                QFAIL(qPrintable(QStringLiteral("state %1 should be %2").arg(key).arg(states.contains(key))));
        }
        // An unknown key filters nothing out, whatever the document.
        QVERIFY(documentMatchesAlertState(data, d, QStringLiteral("anything else"), today));
    }

    // daysFromToday counts calendar days in local time, not blocks of 24 hours. From the start of
    // 30 March to 00:30 on 1 April only 47.5 hours pass, because 31 March is an hour short, yet
    // the answer is 2.
    void dayCountFollowsTheLocalCalendar()
    {
        // 23:30 UTC on the 14th is already the 15th in Paris.
        QCOMPARE(daysFromToday(today, QDateTime(QDate(2024, 6, 14), QTime(23, 30), Qt::UTC)), 0);
        // Two hours earlier than the case above, it is 23:30 on the 14th in Paris, hence
        // yesterday.
        QCOMPARE(daysFromToday(today, QDateTime(QDate(2024, 6, 14), QTime(21, 30), Qt::UTC)), -1);
        // Across the change to summer time (31 March 2024), whole days still.
        QCOMPARE(daysFromToday(QDate(2024, 3, 30), at(QDate(2024, 4, 1), QTime(0, 30))), 2);
        QCOMPARE(daysFromToday(QDate(2024, 3, 30), at(QDate(2024, 3, 30), QTime(23, 59))), 0);
        // A due date past the end of the calendar falls back on the issue day.
        CommercialDocumentItem d = document("d", Kind::invoice, "1", today);
        // Adding this many days goes beyond what QDate can represent.
        d.dueDays = std::numeric_limits<qint64>::max() / 2;
        QCOMPARE(documentDueDay(d), today);
        d.dueDays = 30;
        QCOMPARE(documentDueDay(d), QDate(2024, 7, 15));
    }

    // The name comes back in lower case and without outer spaces or tabs, with "sans statut"
    // standing for a missing or unresolved status. A trailing line break is kept, as the "odd" tag
    // shows.
    void statusName()
    {
        const ListData data = statusData();
        CommercialDocumentItem d = document("d", Kind::invoice, "1", today);
        QCOMPARE(documentStatusName(data, d), QStringLiteral("sans statut"));
        d.statusID = id("f-draft");
        QCOMPARE(documentStatusName(data, d), QStringLiteral("brouillon"));
        d.statusID = id("q-sent"); // a quote status on an invoice is no status
        QVERIFY(!documentStatusTag(data, d));
        QCOMPARE(documentStatusName(data, d), QStringLiteral("sans statut"));
        ListData withLineBreak = data;
        withLineBreak.invoiceStatuses.append(tag("odd", QStringLiteral(" Payé\n")));
        d.statusID = id("odd");
        QCOMPARE(documentStatusName(withLineBreak, d), QStringLiteral("payé\n"));
        QCOMPARE(documentStatuses(data, Kind::quote), data.quoteStatuses);
    }

    // One cancelled activity among the links is enough, whatever its position. Identifiers that
    // match no project are passed over, and a draft invoice does not count even when its activity
    // is cancelled.
    void cancelledActivities()
    {
        ListData data = statusData();
        ProjectItem active = project("active", "Actif");
        ProjectItem cancelled = project("cancelled", "Annulé");
        cancelled.isCancelled = true;
        data.projects = {active, cancelled};
        auto invoice = [&](const char *key, QList<QUuid> projects, const char *status) {
            CommercialDocumentItem d = document(key, Kind::invoice, key, today);
            d.linkedProjectIDs = projects;
            d.statusID = id(status);
            return d;
        };
        const auto deletedThenCancelled = invoice("1", {id("deleted"), id("cancelled")}, "f-sent");
        const auto activeThenCancelled = invoice("2", {id("active"), id("cancelled")}, "f-sent");
        const auto draft = invoice("3", {id("cancelled")}, "f-draft");
        const auto unlinked = invoice("4", {}, "f-sent");
        const auto activeOnly = invoice("5", {id("active"), id("deleted")}, "f-sent");
        QVERIFY(isInvoiceOfCancelledProject(data, deletedThenCancelled));
        QVERIFY(isInvoiceOfCancelledProject(data, activeThenCancelled));
        QVERIFY(!isInvoiceOfCancelledProject(data, draft));
        QVERIFY(!isInvoiceOfCancelledProject(data, unlinked));
        QVERIFY(!isInvoiceOfCancelledProject(data, activeOnly));

        // The kind is not consulted, but only invoices make the "Annulé" choice appear.
        CommercialDocumentItem quote = document("q", Kind::quote, "q", today);
        quote.linkedProjectIDs = {id("cancelled")};
        QVERIFY(isInvoiceOfCancelledProject(data, quote));
        // Neither document brings up the choice: the quote has the cancelled activity but the
        // wrong kind, the invoice is only a draft. The quick filters therefore start with "late".
        data.documents = {quote, draft};
        QVERIFY(!hasCancelledProjectInvoices(data));
        QCOMPARE(invoiceQuickFilters(data).first().key, DocumentAlert::late);
        // The first invoice that qualifies adds "Annulé" at the head of the menu, which then has
        // three choices.
        data.documents.append(activeThenCancelled);
        QVERIFY(hasCancelledProjectInvoices(data));
        const QList<AlertStateChoice> choices = invoiceQuickFilters(data);
        QCOMPARE(choices.size(), 3);
        QCOMPARE(choices.first(), (AlertStateChoice{"cancelled", "Annulé", "red"}));
        QCOMPARE(quoteQuickFilters().at(2), (AlertStateChoice{"valid", "Valide", "green"}));

        // The deposit states need both conditions: a cancelled activity and the matching refund
        // status. Linking the same refunded invoice to an active project alone makes the state
        // disappear.
        CommercialDocumentItem refunded = activeThenCancelled;
        refunded.acompteRefundStatus = AcompteRefundStatus::refunded;
        QVERIFY(documentMatchesAlertState(data, refunded, DocumentAlert::depositRefunded, today));
        QVERIFY(!documentMatchesAlertState(data, refunded, DocumentAlert::depositKept, today));
        QVERIFY(!documentMatchesAlertState(data, activeThenCancelled, DocumentAlert::depositRefunded, today));
        refunded.linkedProjectIDs = {id("active")};
        QVERIFY(!documentMatchesAlertState(data, refunded, DocumentAlert::depositRefunded, today));
    }

    // Streaming f into a row stores a copy, so f can be changed and reused for the next row.
    // Fields stay set until f is assigned {}: "statuses with a kind" still has the status chosen
    // two lines above it.
    void filters_data()
    {
        QTest::addColumn<DocumentFilters>("filters");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{"D-2", "F-2", "F-3", "D-1", "F-1"};
        DocumentFilters f;
        QTest::newRow("nothing chosen: newest first, same instant in store order") << f << all;
        f.documentSortAscending = true;
        QTest::newRow("oldest first, same instant in store order") << f << QStringList{"F-1", "D-1", "F-3", "D-2", "F-2"};
        f = {};
        f.selectedDocumentKindFilter = Kind::quote;
        QTest::newRow("kind") << f << QStringList{"D-2", "D-1"};
        f = {};
        f.selectedDocumentStatusFilterID = {id("f-sent")};
        QTest::newRow("statuses ignored without a kind") << f << all;
        f.selectedDocumentKindFilter = Kind::invoice;
        QTest::newRow("statuses with a kind") << f << QStringList{"F-3", "F-1"};
        // F-2 is an invoice without a status, yet it is not kept: the no-tag identifier is
        // compared like any other and matches no document.
        f.selectedDocumentStatusFilterID = {ListIds::noTag};
        QTest::newRow("no-status identifier keeps nothing") << f << QStringList{};
        f = {};
        f.selectedDocumentClientFilter = id("dupont");
        QTest::newRow("client") << f << QStringList{"D-2", "F-1"};
        f = {};
        f.selectedDocumentYearFilter = 2023;
        QTest::newRow("year") << f << QStringList{"D-1", "F-1"};
        f.selectedDocumentMonthFilter = 3;
        QTest::newRow("year and month") << f << QStringList{"F-1"};
        // Only the year is dropped; month 3 remains and now finds March 2023 and March 2024.
        f.selectedDocumentYearFilter.reset();
        QTest::newRow("month in every year") << f << QStringList{"F-3", "F-1"};
        f = {};
        f.documentAlertFilter = DocumentAlert::late;
        QTest::newRow("alert state") << f << QStringList{"F-2", "F-1"};
        f.documentAlertFilter = QStringLiteral("unknown");
        QTest::newRow("unknown alert state keeps all") << f << all;
        f = {};
        // Outer spaces and letter case do not matter, and the query reaches from the number to the
        // word for the kind.
        f.searchText = QStringLiteral(" 3 FACTURE ");
        QTest::newRow("search number and kind word") << f << QStringList{"F-3"};
        f.searchText = QStringLiteral("dupont");
        QTest::newRow("search client name") << f << QStringList{"D-2", "F-1"};
        f.searchText = QStringLiteral("refonte");
        QTest::newRow("search linked activity") << f << QStringList{"D-1"};
        f.searchText = QStringLiteral("sans statut");
        QTest::newRow("search missing status") << f << QStringList{"D-2", "F-2"};
        f.searchText = QStringLiteral("envoy");
        QTest::newRow("search status name as stored") << f << QStringList{"F-3", "D-1", "F-1"};
        f.searchText = QStringLiteral("urgent");
        QTest::newRow("search notes") << f << QStringList{"F-2"};
        f.searchText = QStringLiteral("dupont");
        f.selectedDocumentKindFilter = Kind::invoice;
        QTest::newRow("search with a kind") << f << QStringList{"F-1"};
    }

    // Runs each row against the same five documents. Their store order, F-1, D-1, D-2, F-2, F-3,
    // differs from both sorted orders; D-2 and F-2 share an instant and must stay in this order
    // whichever way the dates are sorted.
    void filters()
    {
        QFETCH(DocumentFilters, filters);
        QFETCH(QStringList, expected);
        ListData data = statusData();
        data.clients = {person("dupont", "Anne", "Dupont"), business("acme", "ACME")};
        data.projects = {project("refonte", "Refonte du site")};
        auto make = [&](const char *number, Kind kind, QDate issued, const char *client, const char *status) {
            CommercialDocumentItem d = document(number, kind, QString::fromLatin1(number), issued);
            if (client)
                d.clientID = id(client);
            if (status)
                d.statusID = id(status);
            return d;
        };
        const CommercialDocumentItem f1 = make("F-1", Kind::invoice, QDate(2023, 3, 10), "dupont", "f-sent");
        CommercialDocumentItem d1 = make("D-1", Kind::quote, QDate(2023, 11, 2), "acme", "q-sent");
        d1.linkedProjectIDs = {id("refonte"), id("deleted")};
        const CommercialDocumentItem d2 = make("D-2", Kind::quote, QDate(2024, 5, 20), "dupont", nullptr);
        // Same instant as D-2, after it in the store; due on 30 May, so late.
        CommercialDocumentItem f2 = make("F-2", Kind::invoice, QDate(2024, 5, 20), "deleted client", nullptr);
        f2.dueDays = 10;
        f2.notes = QStringLiteral("Client URGENT");
        CommercialDocumentItem f3 = make("F-3", Kind::invoice, QDate(2024, 3, 5), nullptr, "f-sent");
        // Due on 3 July, 18 days from today, so this invoice stays out of the "late" row.
        f3.dueDays = 120;
        data.documents = {f1, d1, d2, f2, f3};
        QCOMPARE(numbers(filteredDocuments(data, filters, today)), expected);
    }

    // The sort direction survives too, besides the kind and the search. Comparing whole structures
    // also checks that the five cleared fields are back at their defaults.
    void clearAllKeepsKindAndSearch()
    {
        DocumentFilters f;
        f.selectedDocumentKindFilter = Kind::invoice;
        f.selectedDocumentStatusFilterID = {id("f-sent")};
        f.selectedDocumentClientFilter = id("dupont");
        f.selectedDocumentYearFilter = 2024;
        f.selectedDocumentMonthFilter = 5;
        f.documentAlertFilter = DocumentAlert::late;
        f.documentSortAscending = true;
        f.searchText = QStringLiteral("web");
        f.clearAll();
        DocumentFilters expected;
        expected.selectedDocumentKindFilter = Kind::invoice;
        expected.documentSortAscending = true;
        expected.searchText = QStringLiteral("web");
        QCOMPARE(f, expected);
    }

    // Switching to "cancelled" empties the chosen statuses, while switching to "late" leaves them.
    // The reset happens on the change of filter, not on each call.
    void invoiceAlertChoiceEmptiesStatuses()
    {
        DocumentFilters f;
        f.selectedDocumentStatusFilterID = {id("f-sent")};
        chooseInvoiceAlertFilter(f, DocumentAlert::late);
        QCOMPARE(f.selectedDocumentStatusFilterID.size(), 1);
        chooseInvoiceAlertFilter(f, DocumentAlert::cancelled);
        QVERIFY(f.selectedDocumentStatusFilterID.isEmpty());
        QCOMPARE(f.documentAlertFilter, DocumentAlert::cancelled);
        // Choosing it again is no change: a status chosen since stays.
        f.selectedDocumentStatusFilterID = {id("f-sent")};
        chooseInvoiceAlertFilter(f, DocumentAlert::cancelled);
        QCOMPARE(f.selectedDocumentStatusFilterID.size(), 1);
    }

    // Years are listed once each, newest first; months once each, ascending, and only for a chosen
    // year. Two documents of April 2023 give a single 4, and a year without documents gives an
    // empty list.
    void yearsAndMonthsMenus()
    {
        ListData data;
        data.documents = {document("a", Kind::quote, "a", QDate(2023, 4, 1)), document("b", Kind::quote, "b", QDate(2024, 2, 1)),
                          document("c", Kind::quote, "c", QDate(2023, 1, 9)), document("d", Kind::quote, "d", QDate(2023, 4, 30))};
        // New Year's Eve at 23:30 UTC is already the next year in Paris.
        data.documents.append(document("e", Kind::quote, "e", QDate(2000, 1, 1)));
        // Replaces the placeholder day in 2000, which is why that year is absent from the expected
        // list.
        data.documents.last().issueDate = QDateTime(QDate(2024, 12, 31), QTime(23, 30), Qt::UTC);
        QCOMPARE(documentYears(data), (QList<int>{2025, 2024, 2023}));
        QCOMPARE(documentMonths(data, std::nullopt), QList<int>{});
        QCOMPARE(documentMonths(data, 2023), (QList<int>{1, 4}));
        QCOMPARE(documentMonths(data, 2022), QList<int>{});
    }

    // Only clients that a document refers to are offered, so Abel is missing, and the document
    // without a client adds nothing. "acme" before "Zola" shows that case is ignored in the order:
    // by character code, the capital Z would come first.
    void clientFilterChoices()
    {
        ListData data;
        data.clients = {person("z", "Zoé", "Zola"), business("acme", "acme"), person("unused", "Paul", "Abel")};
        CommercialDocumentItem a = document("a", Kind::quote, "a", today);
        a.clientID = id("z");
        CommercialDocumentItem b = document("b", Kind::quote, "b", today);
        b.clientID = id("acme");
        data.documents = {a, b, document("c", Kind::invoice, "c", today)};
        QStringList names;
        for (const ClientItem &c : documentClientFilterChoices(data))
            names.append(c.sortName());
        QCOMPARE(names, (QStringList{"acme", "Zola"}));
    }

    // Missing records are treated differently: an unknown client leaves one empty string, an
    // unknown project is dropped from its list. The status keeps its capital here, unlike the
    // result of documentStatusName.
    void searchFieldsOfADocument()
    {
        ListData data = statusData();
        data.projects = {project("p", "Logo")};
        CommercialDocumentItem d = document("d", Kind::invoice, QStringLiteral("F-2024-003"), today);
        d.clientID = id("gone");
        d.linkedProjectIDs = {id("p"), id("gone")};
        const SearchFields fields = documentSearchFields(data, d);
        QCOMPARE(fields.value(SearchScopeField::title), (QStringList{"F-2024-003", "Facture"}));
        QCOMPARE(fields.value(SearchScopeField::linkedClient), QStringList{QString()});
        QCOMPARE(fields.value(SearchScopeField::linkedProject), QStringList{"Logo"});
        QCOMPARE(fields.value(SearchScopeField::status), QStringList{"Sans statut"});
        QVERIFY(matchesSearch(QStringLiteral("003 facture"), fields));
    }
};

// A QCoreApplication is enough, as these tests work on plain records and open no window; they run
// without a display.
QTEST_GUILESS_MAIN(TestDocumentList)
#include "tst_document_list.moc"
