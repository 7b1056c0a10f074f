// The list search rule, the selection rule with its none identifiers, the
// French text order and the fixed orders of the program's lists.

#include "list_fixture.h"

#include "components/french_collation.h"
#include "lists/list_orders.h"
#include "lists/list_search.h"
#include "model/calendar_records.h"
#include "model/purchase_records.h"
#include "model/recurring_records.h"
#include "model/urssaf_records.h"

#include <QRandomGenerator>
#include <QtTest>

using Fixture::id;
using IdList = QList<QUuid>;
using IdSet = QSet<QUuid>;
// QTest::addColumn and QFETCH move values through QVariant, so both column types must be known to
// the meta-type system. The macro has to stand at namespace scope and ahead of the class, where
// the types are first used as columns.
Q_DECLARE_METATYPE(SearchFields)
Q_DECLARE_METATYPE(StockSortOrder)

class TestListRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each constant is compared with its written-out text, so a changed digit fails here even
    // though the other tests use the constants by name. The three values differ from each other
    // and from the null QUuid.
    void noneIdentifiersAreTheFixedTexts()
    {
        QCOMPARE(ListIds::noTag, QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-000000000001")));
        QCOMPARE(ListIds::noStockCategory, QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-000000000002")));
        QCOMPARE(ListIds::noStockSubCategory,
                 QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-000000000003")));
    }

    // Feeds search(). A row gives the typed query, the fields of one record, each a scope with its
    // list of texts, and whether the record should be found.
    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<SearchFields>("fields");
        QTest::addColumn<bool>("matches");
        const SearchFields site{{SearchScopeField::title, {QStringLiteral("Site web")}}};
        QTest::newRow("empty query") << "" << site << true;
        // Trimming leaves nothing of this query, and then a record without a single field still
        // matches. The last row is the counterpart: a real query against a field without texts
        // finds nothing.
        QTest::newRow("only blanks and line breaks") << " \n\t \r\n" << SearchFields{} << true;
        QTest::newRow("trimmed and case ignored") << "  WEB " << site << true;
        QTest::newRow("no-break spaces trimmed") << QStringLiteral("\u00a0web\u00a0") << site << true;
        // Only the ends of the query are trimmed. The two blanks inside "site  web" stay, so it is
        // not found in "site web".
        QTest::newRow("inner blank kept") << "site  web" << site << false;
        QTest::newRow("not found") << "logo" << site << false;
        // The two title texts are searched as "f-2024-003 facture", so a query may run from the
        // end of one into the start of the next, here "003 facture".
        QTest::newRow("texts of one field joined by one space")
            << "003 facture"
            << SearchFields{{SearchScopeField::title, {QStringLiteral("F-2024-003"), QStringLiteral("Facture")}}} << true;
        // Both words occur in the record, but in different fields. Joining all fields into one
        // text without a separator the query cannot contain would wrongly let a query span them.
        QTest::newRow("never across two fields")
            << "refonte logo"
            << SearchFields{{SearchScopeField::title, {QStringLiteral("Refonte")}},
                            {SearchScopeField::description, {QStringLiteral("logo")}}}
            << false;
        QTest::newRow("any field") << "logo"
                                   << SearchFields{{SearchScopeField::title, {QStringLiteral("Refonte")}},
                                                   {SearchScopeField::status, {QStringLiteral("Logo")}}}
                                   << true;
        // Lowering turns "Été" into "été" but keeps its accents, so the plain "ete" is not found.
        // Search is stricter here than the French sort order, which ranks accents below letters.
        QTest::newRow("accents count") << "ete" << SearchFields{{SearchScopeField::notes, {QStringLiteral("Été")}}}
                                       << false;
        QTest::newRow("capital accents lowered") << QStringLiteral("ÉTÉ")
                                                 << SearchFields{{SearchScopeField::notes, {QStringLiteral("en été")}}}
                                                 << true;
        QTest::newRow("ligature lowered") << QStringLiteral("ŒUVRE")
                                          << SearchFields{{SearchScopeField::notes, {QStringLiteral("chef-d’œuvre")}}}
                                          << true;
        // The query lowers to "αθη" and the text to "αθήνα". The accented ή is another letter than
        // η, so there is no match; the next row types the accented capital and does match.
        QTest::newRow("letters beyond Latin") << QStringLiteral("ΑΘΗ")
                                              << SearchFields{{SearchScopeField::notes, {QStringLiteral("Αθήνα")}}}
                                              << false;
        QTest::newRow("Greek capitals lowered") << QStringLiteral("ΑΘΉ")
                                                << SearchFields{{SearchScopeField::notes, {QStringLiteral("Αθήνα")}}}
                                                << true;
        // Lowering leaves ß as it is, giving "straße". Full case folding would expand it to "ss"
        // and make this row match, so the two must not be swapped.
        QTest::newRow("sharp s is not ss") << "strasse"
                                           << SearchFields{{SearchScopeField::notes, {QStringLiteral("STRAßE")}}}
                                           << false;
        QTest::newRow("empty text of a missing client")
            << "a" << SearchFields{{SearchScopeField::linkedClient, {QString()}}} << false;
        QTest::newRow("empty field list") << "a" << SearchFields{{SearchScopeField::tags, {}}} << false;
    }

    void search()
    {
        QFETCH(QString, query);
        QFETCH(SearchFields, fields);
        QFETCH(bool, matches);
        QCOMPARE(matchesSearch(query, fields), matches);
    }

    // Texts on which a hand-written lowering could part from QString::toLower(). The dotted İ
    // becomes i followed by U+0307, so the text grows by one unit, and the Kelvin sign becomes a
    // plain ASCII k.
    void searchMatchesLowerCasingOfQt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("latin") << QStringLiteral("Ça Coûte ÆØÅ Ÿ µ ß");
        QTest::newRow("dotted capital I") << QStringLiteral("İzmir");
        // These letters take two UTF-16 units each. Lowering unit by unit would see lone
        // surrogates and leave the capitals unchanged.
        QTest::newRow("outside the basic plane") << QStringLiteral("𐐀𐐁 Déjà");
        QTest::newRow("kelvin sign") << QStringLiteral("\u212a");
    }

    void searchMatchesLowerCasingOfQt()
    {
        QFETCH(QString, text);
        QCOMPARE(loweredText(text), text.toLower());
    }

    // Feeds the comparison of TextFinder with QStringView::indexOf. No expected position is
    // listed, because the result of indexOf is itself the expectation.
    void finderFindsWhatIndexOfFinds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::newRow("at the very start") << QStringLiteral("dupont") << QStringLiteral("dup");
        QTest::newRow("at the very end") << QStringLiteral("facture du client dupont") << QStringLiteral("pont");
        QTest::newRow("the whole text") << QStringLiteral("du") << QStringLiteral("du");
        QTest::newRow("longer than the text") << QStringLiteral("du") << QStringLiteral("dupont");
        // Each start in the long run of a fits the first letters of the query, yet only the last
        // three a are followed by b. A finder that skips too far after a failed start would miss
        // it.
        QTest::newRow("overlapping repeats") << QStringLiteral("aaaaaaaaaaaaaaaaaaab") << QStringLiteral("aaab");
        // The middle word holds the same letters as the query in another order, and the same first
        // two and last letters. Only the word at index 11 is a true match.
        QTest::newRow("rare letters far apart") << QStringLiteral("kxk kwxyzk kwyzxk") << QStringLiteral("kwyzxk");
        // The first z and the first k lie too far apart for a five-letter query. Only the last
        // word has a k exactly four places after a z.
        QTest::newRow("both rare letters, wrong middle")
            << QStringLiteral("z....................ka z...k") << QStringLiteral("z...k");
        QTest::newRow("accents count") << QStringLiteral("ete été") << QStringLiteral("été");
        // Each emoji is a surrogate pair, and positions count UTF-16 units. The query fits the
        // first emoji, at index 6, but not the second, which ends the text.
        QTest::newRow("beyond the first code points") << QStringLiteral("αθήνα 😀 emoji 😀") << QStringLiteral("😀 e");
        QTest::newRow("one character") << QStringLiteral("abcabc") << QStringLiteral("c");
        // An empty query is found at the start position itself as long as that lies within the
        // text or at its end: for "abc", from 3 gives 3 and from 4 gives -1.
        QTest::newRow("empty query") << QStringLiteral("abc") << QString();
        QTest::newRow("absent") << QStringLiteral("facture du client dupont") << QStringLiteral("martin");
        // U+FFFF counts as an ordinary unit that has to match. Skipping it would join "du" and
        // "pont" into a word that the text does not hold.
        QTest::newRow("a field end between") << QStringLiteral("du\uffffpont") << QStringLiteral("dupont");
    }

    // Every start from each position, so that the eight-at-once part and the
    // one-by-one tail both meet each case, near the end of the text too.
    void finderFindsWhatIndexOfFinds()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        const TextFinder finder(query);
        // The text is tried bare, behind 17 dots and ahead of 9 dots. Both counts are one more
        // than a multiple of eight, so the match shifts against blocks of eight. The braced list
        // lives as long as the loop, which keeps the reference valid.
        for (const QString &padded : {text, QString(17, QLatin1Char('.')) + text, text + QString(9, QLatin1Char('.'))}) {
            // Runs to one position past the end on purpose, since that is where even an empty
            // query must turn from found to -1.
            for (qsizetype from = 0; from <= padded.size() + 1; ++from)
                QCOMPARE(finder.indexIn(padded, from), QStringView(padded).indexOf(query, from));
        }
    }

    // Random texts over a small alphabet hold many near matches.
    void finderAgreesOnRandomTexts()
    {
        // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
        // Adding or moving a draw changes all the texts that follow it.
        QRandomGenerator rng(5);
        const QString alphabet = QStringLiteral("deu pk\u00e9z");
        // bounded(n) yields 0 to n - 1, so the index stays within the eight characters of the
        // alphabet. A length of 0 gives a null text.
        const auto random = [&](int length) {
            QString s;
            for (int i = 0; i < length; ++i)
                s.append(alphabet.at(rng.bounded(int(alphabet.size()))));
            return s;
        };
        // Texts have 0 to 79 characters and queries 1 to 5. The start of 0 to 3 can lie past the
        // end of a short text, which must give -1 and not a read out of bounds.
        for (int round = 0; round < 400; ++round) {
            const QString text = random(rng.bounded(80));
            const QString query = random(1 + rng.bounded(5));
            const TextFinder finder(query);
            qsizetype from = rng.bounded(4);
            QCOMPARE(finder.indexIn(text, from), QStringView(text).indexOf(query, from));
            // Every occurrence in turn, as the list search walks them.
            qsizetype expected = QStringView(text).indexOf(query);
            // Each step restarts one character after the last hit, not after its end, so
            // overlapping hits count: "dd" in "ddd" is found at 0, at 1, then not at all. The
            // comparison comes before the exit, so the final -1 is checked too.
            for (qsizetype at = finder.indexIn(text);; at = finder.indexIn(text, at + 1)) {
                QCOMPARE(at, expected);
                if (at < 0)
                    break;
                expected = QStringView(text).indexOf(query, at + 1);
            }
        }
    }

    // Feeds selection() with the chosen identifiers, the identifiers a record holds and the
    // verdict. The none identifier in a selection stands for records whose own list is empty.
    void selection_data()
    {
        QTest::addColumn<IdSet>("selection");
        QTest::addColumn<IdList>("ids");
        QTest::addColumn<bool>("passes");
        const QUuid a = id("A"), b = id("B"), none = ListIds::noTag;
        QTest::newRow("empty selection keeps tagged") << IdSet{} << IdList{a} << true;
        QTest::newRow("empty selection keeps untagged") << IdSet{} << IdList{} << true;
        QTest::newRow("none alone keeps untagged") << IdSet{none} << IdList{} << true;
        QTest::newRow("none alone drops tagged") << IdSet{none} << IdList{a} << false;
        // A record that still holds the identifier of a deleted tag is not untagged. The rule sees
        // only identifiers, so whether the tag exists plays no part.
        QTest::newRow("none alone drops deleted tags") << IdSet{none} << IdList{id("deleted")} << false;
        QTest::newRow("none and A keep untagged") << IdSet{none, a} << IdList{} << true;
        // One shared identifier is enough, wherever it stands in the record's list. B is not
        // selected, but A is, so the record stays.
        QTest::newRow("none and A keep A") << IdSet{none, a} << IdList{b, a} << true;
        QTest::newRow("none and A drop B") << IdSet{none, a} << IdList{b} << false;
        QTest::newRow("A and B keep A only") << IdSet{a, b} << IdList{a} << true;
        QTest::newRow("A drops untagged") << IdSet{a} << IdList{} << false;
        // The none identifier is no ordinary tag. A record that holds it has a list that is not
        // empty, so it does not count as untagged, and the identifier must not match itself
        // either.
        QTest::newRow("record holding the none id itself") << IdSet{none} << IdList{none} << false;
    }

    void selection()
    {
        QFETCH(IdSet, selection);
        QFETCH(IdList, ids);
        QFETCH(bool, passes);
        QCOMPARE(passesSelection(selection, ListIds::noTag, ids), passes);
    }

    // Covers the form without a none identifier: an empty selection lets all pass, otherwise one
    // identifier must be shared. {A, B} against {C, B} passes through B.
    void selectionWithoutNoneIdentifier()
    {
        QVERIFY(passesSelection(IdSet{}, IdList{}));
        QVERIFY(!passesSelection(IdSet{id("A")}, IdList{}));
        QVERIFY(passesSelection(IdSet{id("A"), id("B")}, IdList{id("C"), id("B")}));
        // The none identifier means nothing there.
        QVERIFY(!passesSelection(IdSet{ListIds::noTag}, IdList{}));
    }

    void trims()
    {
        // The blank after the line break goes, then trimming stops at the break, so "Payé\n"
        // remains. The no-break space counts as a space in both functions; only the second one
        // also removes line breaks.
        QCOMPARE(trimmedSpacesAndTabs(QStringLiteral(" \t\u00a0Payé\n ")), QStringLiteral("Payé\n"));
        QCOMPARE(trimmedWhiteSpace(QStringLiteral(" \t\u00a0Payé\n ")), QStringLiteral("Payé"));
    }

    // Runs the same expectations through both comparison paths, so that lists keep their order
    // whichever of the two a machine ends up using.
    void frenchOrder_data()
    {
        QTest::addColumn<bool>("fallback");
        QTest::newRow("system collator") << false;
        QTest::newRow("built-in rules") << true;
    }

    void frenchOrder()
    {
        QFETCH(bool, fallback);
        auto cmp = [&](const QString &a, const QString &b, Qt::CaseSensitivity cs) {
            return fallback ? FrenchCollation::fallbackCompare(a, b, cs) : FrenchCollation::compare(a, b, cs);
        };
        // Digits go one by one, so "Devis 10" precedes "Devis 9". Accents decide only between
        // equal letters, from the left: "coté" precedes "côte" because its o is plain. "œuvre"
        // sorts as "oeuvre" and just after it. The apostrophe counts: ignoring it would put
        // "l'été" after "les".
        const QStringList ascending{
            QString(), QStringLiteral(" x"), QStringLiteral("1"), QStringLiteral("a b"), QStringLiteral("a-b"),
            QStringLiteral("ab"), QStringLiteral("cote"), QStringLiteral("coté"), QStringLiteral("côte"),
            QStringLiteral("côté"), QStringLiteral("Devis 10"), QStringLiteral("Devis 9"), QStringLiteral("e"),
            QStringLiteral("é"), QStringLiteral("Éa"), QStringLiteral("eb"), QStringLiteral("Élodie"),
            QStringLiteral("Emma"), QStringLiteral("ez"), QStringLiteral("f"), QStringLiteral("l'été"),
            QStringLiteral("les"), QStringLiteral("oeuvre"), QStringLiteral("œuvre"), QStringLiteral("oz"),
            QStringLiteral("Zoé")};
        for (Qt::CaseSensitivity cs : {Qt::CaseInsensitive, Qt::CaseSensitive}) {
            // Neighbours are compared in both directions, and a result of 0 fails as well, so the
            // order must be strict and must reverse with its arguments. No pair differs by case
            // alone, which is why the list holds for both settings.
            for (qsizetype i = 0; i + 1 < ascending.size(); ++i) {
                if (cmp(ascending.at(i), ascending.at(i + 1), cs) >= 0 || cmp(ascending.at(i + 1), ascending.at(i), cs) <= 0)
                    QFAIL(qPrintable(QStringLiteral("%1 should come before %2").arg(ascending.at(i), ascending.at(i + 1))));
            }
        }
        // The results are compared with exactly -1, 0 and 1, so a comparison may not return other
        // numbers of the same sign. When case counts, the small letter comes first. An é typed as
        // one character equals e with a combining accent.
        QCOMPARE(cmp(QStringLiteral("ACME"), QStringLiteral("acme"), Qt::CaseInsensitive), 0);
        QCOMPARE(cmp(QStringLiteral("acme"), QStringLiteral("ACME"), Qt::CaseSensitive), -1);
        QCOMPARE(cmp(QStringLiteral("é"), QStringLiteral("e\u0301"), Qt::CaseSensitive), 0);
        QCOMPARE(cmp(QStringLiteral("Web"), QStringLiteral("web"), Qt::CaseSensitive), 1);
    }

    void theSystemCollatorWorksHere()
    {
        // The machines we build for carry the collation data; without it the
        // built-in rules take over, tested above.
        QVERIFY(FrenchCollation::systemCollatorWorks());
    }

    // "élodie" precedes "Eloi" because d comes before i, the accent weighing less than a later
    // letter. "Emma" and "emma" are equal without case and so keep their input order.
    void sortKeysOrderAsCompare()
    {
        QStringList names{QStringLiteral("Zoé"), QStringLiteral("élodie"), QStringLiteral("Emma"), QStringLiteral("emma"),
                          QStringLiteral("Eloi"), QString()};
        sortByText(names, [](const QString &s) { return s; }, TextComparison::localizedCaseInsensitive);
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // and passing QCOMPARE too many arguments.
        QCOMPARE(names, (QStringList{QString(), QStringLiteral("élodie"), QStringLiteral("Eloi"), QStringLiteral("Emma"),
                                     QStringLiteral("emma"), QStringLiteral("Zoé")}));
    }

    // Only the three exact spellings are recognised. Empty text, another letter case or a label
    // shown to the user all fall back to recentFirst.
    void storedSortOrder_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<StockSortOrder>("order");
        QTest::newRow("recent") << "recentFirst" << StockSortOrder::recentFirst;
        QTest::newRow("oldest") << "oldestFirst" << StockSortOrder::oldestFirst;
        QTest::newRow("alphabetical") << "alphabetical" << StockSortOrder::alphabetical;
        QTest::newRow("empty") << "" << StockSortOrder::recentFirst;
        QTest::newRow("other case") << "Alphabetical" << StockSortOrder::recentFirst;
        QTest::newRow("label") << "Plus ancien" << StockSortOrder::recentFirst;
    }

    void storedSortOrder()
    {
        QFETCH(QString, raw);
        QFETCH(StockSortOrder, order);
        // The leading :: is needed: inside the class, the plain name finds this test method, which
        // takes no arguments and hides the free function.
        QCOMPARE(::storedSortOrder(raw), order);
    }

    // The same titles are sorted under both comparisons. Without case, the three spellings of
    // "web" are equal and stay in input order behind "Audit".
    void titleOrders()
    {
        QList<ServiceItem> services{Fixture::service("1", QStringLiteral("web")),
                                    Fixture::service("2", QStringLiteral("Web")),
                                    Fixture::service("3", QStringLiteral("Audit")),
                                    Fixture::service("4", QStringLiteral("WEB"))};
        QList<ServiceItem> insensitive = services;
        sortByTitle(insensitive, TextComparison::localizedCaseInsensitive);
        QCOMPARE(Fixture::titles(insensitive), (QStringList{"Audit", "web", "Web", "WEB"}));
        // The catalogue picker: letter case separates the titles.
        QList<ServiceItem> sensitive{services.at(3), services.at(1), services.at(2), services.at(0)};
        // The input has "WEB" before "Web" before "web", the reverse of the expected result, so a
        // sort that treated them as equal would fail here.
        sortByTitle(sensitive, TextComparison::localized);
        QCOMPARE(Fixture::titles(sensitive), (QStringList{"Audit", "web", "Web", "WEB"}));
    }

    // A person without a last name sorts by first name, so Bérénice stands between acme and
    // Dupont. Blanks around " Dupont " are ignored, and a name of blanks alone comes first.
    void clientOrder()
    {
        ClientItem noLastName = Fixture::person("p1", QStringLiteral("Bérénice"), QString());
        QList<ClientItem> clients{Fixture::business("acme1", QStringLiteral("ACME")),
                                  Fixture::person("p2", QStringLiteral("Zoé"), QStringLiteral(" Dupont ")),
                                  Fixture::business("blank", QStringLiteral("  ")),
                                  Fixture::business("acme2", QStringLiteral("acme")), noLastName,
                                  Fixture::person("p3", QStringLiteral("Anne"), QStringLiteral("Écart"))};
        sortClientsByName(clients);
        QStringList ids;
        // The record with the blank name is shown by a word of its own, since its sort name would
        // say little in a failure message. "ACME" stays ahead of "acme" only because the input has
        // it first.
        for (const ClientItem &c : clients)
            ids.append(c.id == id("blank") ? "blank" : c.sortName());
        QCOMPARE(ids, (QStringList{"blank", "ACME", "acme", "Bérénice", "Dupont", "Écart"}));
    }

    // Quotes come before the invoice although its number is "2", so the number is not the first
    // thing compared. Within the quotes, numbers sort as text: 10, 30, 9. "D-1" and "d-1" are
    // equal without case and keep their input order.
    void documentsByLabel()
    {
        const auto quote30 = Fixture::document("q30", CommercialDocumentKind::quote, QStringLiteral("30"), QDate(2024, 1, 1));
        const auto quote10 = Fixture::document("q10", CommercialDocumentKind::quote, QStringLiteral("10"), QDate(2024, 1, 1));
        const auto quote9 = Fixture::document("q9", CommercialDocumentKind::quote, QStringLiteral("9"), QDate(2024, 1, 1));
        const auto invoice2 = Fixture::document("f2", CommercialDocumentKind::invoice, QStringLiteral("2"), QDate(2024, 1, 1));
        const auto lower = Fixture::document("qa", CommercialDocumentKind::quote, QStringLiteral("d-1"), QDate(2024, 1, 1));
        const auto upper = Fixture::document("qb", CommercialDocumentKind::quote, QStringLiteral("D-1"), QDate(2024, 1, 1));
        QList<CommercialDocumentItem> documents{invoice2, upper, quote9, lower, quote30, quote10};
        sortDocumentsByLabel(documents);
        QStringList labels;
        for (const auto &d : documents)
            labels.append(d.number);
        QCOMPARE(labels, (QStringList{"10", "30", "9", "D-1", "d-1", "2"}));
    }

    // Year decides first, then the period index, both descending. The index is compared as a bare
    // number whatever the frequency, so month 12 comes before quarter 3 of the same year.
    void declarationsNewestFirst()
    {
        auto declaration = [](qint64 year, qint64 period, URSSAFDeclarationFrequency frequency) {
            URSSAFDeclaration d;
            d.year = year;
            d.periodIndex = period;
            d.frequency = frequency;
            return d;
        };
        QList<URSSAFDeclaration> list{declaration(2024, 3, URSSAFDeclarationFrequency::trimestrial),
                                      declaration(2025, 1, URSSAFDeclarationFrequency::monthly),
                                      declaration(2024, 12, URSSAFDeclarationFrequency::monthly),
                                      declaration(2024, 3, URSSAFDeclarationFrequency::monthly)};
        sortDeclarationsNewestFirst(list);
        QCOMPARE(list.at(0).year, 2025);
        QCOMPARE(list.at(1).periodIndex, 12);
        // Equal keys keep their order: the frequency is not compared.
        QCOMPARE(list.at(2).frequency, URSSAFDeclarationFrequency::trimestrial);
        QCOMPARE(list.at(3).frequency, URSSAFDeclarationFrequency::monthly);
    }

    // Severity outranks date: the undated critical item leads and the dated info item closes.
    // Within the warnings, earlier dates come first, then the undated ones.
    void notificationOrder()
    {
        using S = NotificationSeverity;
        struct Item
        {
            QString name;
            S severity;
            std::optional<QDateTime> date;
        };
        const QDateTime d1 = Fixture::at(QDate(2024, 5, 1)), d2 = Fixture::at(QDate(2024, 5, 2));
        QList<Item> items{{"warning undated 1", S::warning, {}}, {"info", S::info, d1},
                          {"warning late", S::warning, d2},      {"critical undated", S::critical, {}},
                          {"warning undated 2", S::warning, {}}, {"warning early", S::warning, d1}};
        // The sort has to be stable, since two undated warnings compare as equal and are expected
        // in their input order.
        stableSort(items, [](const Item &a, const Item &b) {
            return compareNotificationItems(a.severity, a.date, b.severity, b.date);
        });
        QStringList names;
        for (const Item &item : items)
            names.append(item.name);
        QCOMPARE(names, (QStringList{"critical undated", "warning early", "warning late", "warning undated 1",
                                     "warning undated 2", "info"}));
    }

    // Keys named in the filter order come first, in that order. With b and a named, the list a, c,
    // b becomes b, a, c: the unnamed c moves to the end. An empty order leaves the list as it was.
    void filterOrder()
    {
        QStringList keys{"a", "c", "b"};
        QStringList ordered = keys;
        sortByFilterOrder(ordered, [](const QString &k) { return k; }, QStringList{"b", "a"});
        QCOMPARE(ordered, (QStringList{"b", "a", "c"}));
        ordered = keys;
        sortByFilterOrder(ordered, [](const QString &k) { return k; }, QStringList{});
        QCOMPARE(ordered, keys);
    }

    void dateOrders()
    {
        const QDateTime early = Fixture::at(QDate(2024, 1, 1)), late = Fixture::at(QDate(2024, 6, 1));
        QList<AccountingPurchaseItem> purchases(3);
        purchases[0].customProductName = "early";
        purchases[0].purchaseDate = early;
        purchases[1].customProductName = "late";
        purchases[1].purchaseDate = late;
        purchases[2].customProductName = "early too";
        purchases[2].purchaseDate = early;
        // Newest first, and the two purchases of the same date keep their input order, which is
        // what "early too" is there to show.
        sortPurchasesNewestFirst(purchases);
        QCOMPARE(purchases.at(0).customProductName, QStringLiteral("late"));
        QCOMPARE(purchases.at(1).customProductName, QStringLiteral("early"));
        QCOMPARE(purchases.at(2).customProductName, QStringLiteral("early too"));

        // Two debit-day entries applied the same day: the first of the history is in force.
        QList<DebitDayEntry> history{{early, 5}, {late, 10}, {late, 12}};
        // The entries of 10 and 12 share a date, so only a stable sort guarantees that 10 ends up
        // first.
        sortDebitDaysNewestFirst(history);
        QCOMPARE(history.first().day, 10);

        QList<RecurringPurchase> subscriptions(2);
        subscriptions[0].nextDueDate = late;
        subscriptions[1].nextDueDate = early;
        subscriptions[1].name = "soon";
        // This one runs the other way from the two sorts above: the nearest due date comes first.
        sortSubscriptionsByDueDate(subscriptions);
        QCOMPARE(subscriptions.first().name, QStringLiteral("soon"));
    }

    // An event belongs to project P if P is anywhere among its links, as the second link of
    // "early" shows. The result is sorted by date, oldest first, with equal dates in input order.
    void linkedEvents()
    {
        auto event = [](const char *title, QDate day, QList<QUuid> projects) {
            CustomCalendarEvent e;
            e.title = title;
            e.date = Fixture::at(day);
            e.linkedProjectIDs = projects;
            return e;
        };
        const QList<CustomCalendarEvent> events{event("late", QDate(2024, 3, 2), {id("P")}),
                                                event("other", QDate(2024, 1, 1), {id("Q")}),
                                                event("early", QDate(2024, 3, 1), {id("Q"), id("P")}),
                                                event("late too", QDate(2024, 3, 2), {id("P")})};
        QStringList titles;
        for (const auto &e : linkedCustomEvents(events, id("P"), CustomEventLink::project))
            titles.append(e.title);
        QCOMPARE(titles, (QStringList{"early", "late", "late too"}));
        // The kind of link chooses which identifiers are looked at, so P given as a client finds
        // nothing although three events name it as a project.
        QVERIFY(linkedCustomEvents(events, id("P"), CustomEventLink::client).isEmpty());
    }

    // Both helpers drop repeated values as well as sorting.
    void yearsAndMonths()
    {
        QCOMPARE(distinctDescending({2023, 2025, 2023, 2024}), (QList<int>{2025, 2024, 2023}));
        QCOMPARE(distinctAscending({12, 3, 3, 1}), (QList<int>{1, 3, 12}));
    }

    // No language rules apply here: capitals precede small letters, and "Zoo" precedes "Zèbre"
    // because o has a lower code point than è. Comparing UTF-16 units would put the emoji before
    // U+FB01, as its first surrogate is the smaller number.
    void plainTextOrder()
    {
        QStringList texts{QStringLiteral("été"), QStringLiteral("apple"), QStringLiteral("Zèbre"), QStringLiteral("Zoo"),
                          QStringLiteral("\U0001F600"), QStringLiteral("\uFB01")};
        sortStringsAscending(texts);
        // Code points, not UTF-16 units: U+FB01 comes before U+1F600.
        QCOMPARE(texts, (QStringList{QStringLiteral("Zoo"), QStringLiteral("Zèbre"), QStringLiteral("apple"),
                                     QStringLiteral("été"), QStringLiteral("\uFB01"), QStringLiteral("\U0001F600")}));
        // A composed and a decomposed é must compare as equal, so comparing the raw code points
        // alone is not enough.
        QCOMPARE(comparePlainText(QStringLiteral("é"), QStringLiteral("e\u0301")), 0);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The include below brings in
// the meta-object code of a class declared in a source file and must come after that class.
QTEST_GUILESS_MAIN(TestListRules)
#include "tst_list_rules.moc"
