/*
 * Checks how RecordLookups resolves ids to records and tags, turns a status into a comparable
 * name, and orders documents and filter keys. Small lists are built in memory from the helpers
 * tag() and document() and from three fixed ids, so the tests share no changing state and can run
 * in any order. Tests with a matching _data() slot run once per row of its table; the others hold
 * their cases inline. Duplicate and unknown ids are mixed into the lists on purpose, since the
 * expected results fix which entry wins and what a failed lookup gives.
 */
#include "components/record_lookups.h"
#include "model/stock_records.h"

#include <QtTest>

namespace {

const QUuid idA = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-0000000000AA}"));
const QUuid idB = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-0000000000BB}"));
// No client or tag in these tests carries this id, so a lookup of it has to come back empty, as
// for a record that was deleted.
const QUuid idX = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-0000000000CC}"));

TagItem tag(const QUuid &id, const QString &name)
{
    return TagItem{id, name, TagColorOption::blue};
}

// The id is random on each call, so an expected value can rest on the kind, number or status but
// not on the id. Leaving out statusID makes a document without a status.
CommercialDocumentItem document(CommercialDocumentKind kind, const QString &number,
                                std::optional<QUuid> statusID = std::nullopt)
{
    CommercialDocumentItem item;
    item.id = QUuid::createUuid();
    item.kind = kind;
    item.number = number;
    item.statusID = statusID;
    return item;
}

} // namespace

using Kind = CommercialDocumentKind;

class TestRecordLookups : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void storeItemByIDFindsTheFirstMatch()
    {
        // Two clients share idA. The expected "Premier" shows that list order decides and that the
        // later "Second" is ignored.
        const QList<ClientItem> clients = {ClientItem{.id = idA, .lastName = QStringLiteral("Premier")},
                                           ClientItem{.id = idB, .lastName = QStringLiteral("Autre")},
                                           ClientItem{.id = idA, .lastName = QStringLiteral("Second")}};
        QCOMPARE(RecordLookups::storeItemByID(idA, clients)->lastName, QStringLiteral("Premier"));
        QCOMPARE(RecordLookups::storeItemByID(idB, clients)->lastName, QStringLiteral("Autre"));
        // An id that no client has and an empty list end the same way: the result tests as false.
        QVERIFY(!RecordLookups::storeItemByID(idX, clients));
        QVERIFY(!RecordLookups::storeItemByID(idA, QList<ClientItem>{}));
    }

    void documentStatusTag_data()
    {
        // The kind travels through the table as an int and is cast back to Kind in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("statusID");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quote status") << int(Kind::quote) << idA.toString() << "Envoyé";
        QTest::newRow("invoice status") << int(Kind::invoice) << idB.toString() << "Payé";
        // idB exists among the invoice statuses only. A quote is looked up in the quote statuses
        // alone, so the id finds nothing although the other list has it.
        QTest::newRow("quote naming an invoice status") << int(Kind::quote) << idB.toString() << "";
        QTest::newRow("status deleted") << int(Kind::invoice) << idX.toString() << "";
        QTest::newRow("no status") << int(Kind::quote) << QString() << "";
    }

    void documentStatusTag()
    {
        QFETCH(int, kind);
        QFETCH(QString, statusID);
        QFETCH(QString, expected);
        const QList<TagItem> quoteStatuses = {tag(idA, QStringLiteral("Envoyé"))};
        // The second tag repeats idB, so the "invoice status" row also proves that the first
        // match, "Payé", is returned.
        const QList<TagItem> invoiceStatuses = {tag(idB, QStringLiteral("Payé")), tag(idB, QStringLiteral("Doublon"))};
        // An empty column has to become nullopt: QUuid built from an empty string is a null id,
        // which inside the optional would still count as a status being present.
        const auto doc = document(Kind(kind), QStringLiteral("1"),
                                  statusID.isEmpty() ? std::nullopt : std::optional<QUuid>(QUuid(statusID)));
        const auto status = RecordLookups::documentStatusTag(doc, quoteStatuses, invoiceStatuses);
        // A lookup without result is turned into a null QString, which compares equal to the "" of
        // the rows.
        QCOMPARE(status ? status->name : QString(), expected);
    }

    void statusNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hasStatus");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("resolved");
        // The name is ignored when hasStatus is false; the fixed text "sans statut" is expected
        // and does not count as resolved.
        QTest::newRow("no status") << "" << false << "sans statut" << false;
        QTest::newRow("spaces and tabs trimmed, lower case") << " \tValidé \t" << true << "validé" << true;
        // The line break survives the trimming, so "payé\n" is not the same name as "payé" and
        // stays unresolved.
        QTest::newRow("line breaks are kept") << "Payé\n" << true << "payé\n" << false;
        // U+00A0 in front and U+202F behind are removed like ordinary spaces, leaving a name that
        // is recognised as resolved.
        QTest::newRow("no-break spaces are trimmed") << QStringLiteral("\u00a0Payé\u202f") << true << "payé" << true;
        QTest::newRow("draft") << "BROUILLON" << true << "brouillon" << true;
        QTest::newRow("accepted") << "Accepté" << true << "accepté" << true;
        QTest::newRow("refused") << "Refusé" << true << "refusé" << true;
        // The five characters "Paye" plus U+0301 must become the four of "payé" with U+00E9;
        // without composing them the name would look the same on screen yet fail the comparison
        // with a resolved status.
        QTest::newRow("decomposed accent reads composed") << QStringLiteral("Paye\u0301") << true << QStringLiteral("pay\u00e9") << true;
        QTest::newRow("sent") << "Envoyé" << true << "envoyé" << false;
        QTest::newRow("user status") << "En attente" << true << "en attente" << false;
    }

    void statusNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, hasStatus);
        QFETCH(QString, expected);
        QFETCH(bool, resolved);
        const std::optional<TagItem> status = hasStatus ? std::optional<TagItem>(tag(idA, name)) : std::nullopt;
        const QString statusName = RecordLookups::documentStatusName(status);
        QCOMPARE(statusName, expected);
        // The check is given the output of documentStatusName, already trimmed, lowered and
        // composed. These rows say nothing about passing it a name as typed.
        QCOMPARE(RecordLookups::isResolvedDocumentStatus(statusName), resolved);
    }

    void tagsFollowTheStoreOrder()
    {
        const QList<TagItem> tags = {tag(idA, QStringLiteral("A")), tag(idB, QStringLiteral("B"))};
        StockItem item;
        // The ids come in the reverse order of the tags, with idB twice and idX unknown. The
        // result is still A then B, once each: the tag list sets the order, and the item's ids
        // merely select from it.
        item.tagIDs = {idB, idA, idB, idX};
        const QList<TagItem> matching = RecordLookups::tagsMatchingIDs(item, tags);
        QCOMPARE(matching.size(), 2);
        QCOMPARE(matching.at(0).name, QStringLiteral("A"));
        QCOMPARE(matching.at(1).name, QStringLiteral("B"));
        QVERIFY(RecordLookups::tagsMatchingIDs(QList<QUuid>{}, tags).isEmpty());
    }

    void documentsByLabel_data()
    {
        QTest::addColumn<int>("kindA");
        QTest::addColumn<QString>("numberA");
        QTest::addColumn<int>("kindB");
        QTest::addColumn<QString>("numberB");
        QTest::addColumn<bool>("aFirst");
        QTest::addColumn<bool>("bFirst");
        // The last two columns are the answers for (a, b) and (b, a). Both false means equal, as a
        // sort predicate must report it; both true would break the ordering that sorting relies
        // on.
        QTest::newRow("case only differs: equal") << int(Kind::quote) << "D-abc" << int(Kind::quote) << "D-ABC" << false << false;
        // Compared as text, "10" comes before "9" because the character 1 is lower than 9.
        QTest::newRow("numbers as text") << int(Kind::quote) << "10" << int(Kind::quote) << "9" << true << false;
        // The kind outweighs the number: quote 99 precedes invoice 1.
        QTest::newRow("quotes before invoices") << int(Kind::invoice) << "1" << int(Kind::quote) << "99" << false << true;
        QTest::newRow("same label") << int(Kind::invoice) << "F-1" << int(Kind::invoice) << "F-1" << false << false;
    }

    void documentsByLabel()
    {
        QFETCH(int, kindA);
        QFETCH(QString, numberA);
        QFETCH(int, kindB);
        QFETCH(QString, numberB);
        const auto a = document(Kind(kindA), numberA);
        const auto b = document(Kind(kindB), numberB);
        // QTEST compares the result with the named column of the current row, so no QFETCH is
        // needed for it.
        QTEST(RecordLookups::compareDocumentsByLabel(a, b), "aFirst");
        QTEST(RecordLookups::compareDocumentsByLabel(b, a), "bFirst");
    }

    void filterOrder()
    {
        const QStringList keys = {QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")};
        const auto sorted = [&keys](const QStringList &order) {
            QStringList result = keys;
            // Keys missing from the order compare as equal, and a plain std::sort could swap them.
            // Stability is what makes the results below predictable.
            std::stable_sort(result.begin(), result.end(), [&order](const QString &x, const QString &y) {
                return RecordLookups::compareByFilterOrder(x, y, order);
            });
            return result;
        };
        // b and a take their places from the order list; c is not in it and goes last.
        QCOMPARE(sorted({QStringLiteral("b"), QStringLiteral("a")}), (QStringList{"b", "a", "c"}));
        QCOMPARE(sorted({}), keys);
        // Missing keys keep their previous order after the listed ones.
        QCOMPARE(sorted({QStringLiteral("c")}), (QStringList{"c", "a", "b"}));
    }
};

QTEST_GUILESS_MAIN(TestRecordLookups)
#include "tst_record_lookups.moc"
