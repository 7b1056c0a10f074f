/*
 * Tests of the rules that turn stored invoices and their payments into the dated lines of a
 * receipts book. Most tests build an AccountingData value in memory, pass it to ReceiptsBook
 * functions and compare the result with short text lines or plain values. The two table-driven
 * tests take their cases from a data slot, and the main one also checks that looking up a single
 * entry agrees with the full list. Later tests chain exclusion and restoration on the preferences
 * of one session, and the last one runs the removal and restoration of a payment through an
 * AppDataStore. Expected days are local days in Paris, so the time zone is set before any test
 * runs.
 */
#include "accounting_fixture.h"

#include "accounting/receipts_book.h"
#include "store/app_data_store.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace Fixture;

// addColumn and QFETCH pass values through the meta-type system, so the types used as columns are
// declared to it here.
Q_DECLARE_METATYPE(AccountingData)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// "key amount yyyy-MM-dd" per entry, in book order; the key is the number of
// the invoice, then "/" and the payment's amount position for payment entries.
QStringList describe(const QList<RecipeEntry> &entries)
{
    // Turns entries into text so that a failed comparison shows number, amount and day at once.
    // The order of the lines is the order of the book, so comparing the lists checks sorting too.
    QStringList lines;
    for (const RecipeEntry &entry : entries) {
        QString key = entry.document.number;
        // An entry without a payment stands for the whole invoice and keeps the bare number as its
        // key, which is how the expected lists tell "F1" from "F1/0".
        if (entry.encaissement) {
            for (qsizetype i = 0; i < entry.document.encaissements.size(); ++i) {
                // The position, counted from 0, is looked up by identifier in the invoice the
                // entry carries, so an identifier reused on another invoice does not disturb it.
                if (entry.document.encaissements.at(i).id == entry.encaissement->id)
                    key += QLatin1Char('/') + QString::number(i);
            }
        }
        // The date is converted to local time before the day is taken; 00:30 on 1 April in Paris
        // would otherwise print as 31 March.
        lines << key + QLatin1Char(' ') + QString::number(entry.amount(), 'f', 2) + QLatin1Char(' ')
                + entry.date().toLocalTime().date().toString(Qt::ISODate);
    }
    return lines;
}

// The key gives both the identifier and the title, so tests can link an invoice with id(key) and
// expect the key as the activity's title.
ProjectItem project(const char *key, bool cancelled)
{
    ProjectItem p;
    p.id = id(key);
    p.title = QString::fromLatin1(key);
    p.isCancelled = cancelled;
    return p;
}

} // namespace

// Qt Test runs the private slots as tests and pairs entries and restoreOffers with the slot of the
// same name ending in _data, calling them once per row.
class TestReceiptsBook : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots. The rows that sit close to midnight give their expected
    // day only with this zone in force.
    void initTestCase() { LocalTime::useParis(); }

    // Each block starts from a fresh baseData(), so no row depends on what another block changed.
    // The columns are the session, the two optional filters and the lines expected from
    // describe().
    void entries_data()
    {
        QTest::addColumn<AccountingData>("data");
        QTest::addColumn<std::optional<int>>("year");
        QTest::addColumn<std::optional<int>>("month");
        QTest::addColumn<QStringList>("expected");
        // An empty optional, which stands for no filter on the year or on the month.
        const std::optional<int> all;

        {
            AccountingData d = baseData();
            CommercialDocumentItem quote = invoice("D1", "q-paid", at(2025, 2, 1), 100);
            // The quote has the paid status and a payment, both of which would bring an invoice
            // in, so the kind alone must keep it out.
            quote.kind = CommercialDocumentKind::quote;
            quote.encaissements = {payment("p1", 50, at(2025, 2, 3))};
            d.lists.documents = {quote};
            QTest::newRow("a quote never enters") << d << all << all << QStringList{};
        }
        {
            AccountingData d = baseData();
            d.lists.projects = {project("cancelled", true)};
            CommercialDocumentItem draft = invoice("F1", "draft", at(2025, 2, 1), 100);
            // The link to a cancelled activity together with a refunded payment would remove the
            // line of a sent invoice, as a later row shows; for a draft it must stay.
            draft.linkedProjectIDs = {id("cancelled")};
            Encaissement refunded = payment("p1", 40, at(2025, 2, 3));
            refunded.isRefunded = true;
            draft.encaissements = {refunded};
            d.lists.documents = {draft};
            QTest::newRow("a draft with a payment enters, never as a cancelled activity's")
                << d << all << all << QStringList{"F1/0 40.00 2025-02-03"};
        }
        {
            AccountingData d = baseData();
            CommercialDocumentItem withDate = invoice("F1", "paid", at(2025, 1, 10, 9), 120);
            // Half an hour before midnight in Paris, so the expected day is still 14 February, and
            // not the issue date of 10 January.
            withDate.encaissementDate = at(2025, 2, 14, 23, 30);
            CommercialDocumentItem withoutDate = invoice("F2", "paid", at(2025, 1, 12), 80.5);
            d.lists.documents = {withDate, withoutDate};
            QTest::newRow("paid without payment: net total on the collection date, else the issue date")
                << d << all << all << QStringList{"F1 120.00 2025-02-14", "F2 80.50 2025-01-12"};
        }
        {
            AccountingData d = baseData();
            // The é is written as the letter e followed by the combining accent U+0301. The
            // invoice has no payment, so it enters only if this label is still recognised as the
            // paid status.
            d.lists.invoiceStatuses = {status("paid", QStringLiteral("Pay\u0065\u0301"))};
            d.lists.documents = {invoice("F1", "paid", at(2025, 1, 12), 10)};
            QTest::newRow("a decomposed é matches") << d << all << all << QStringList{"F1 10.00 2025-01-12"};
        }
        {
            AccountingData d = baseData();
            CommercialDocumentItem open = invoice("F1", "sent", at(2024, 12, 1), 500);
            // Without the paid status only the payments enter, 300 and 200, and not the total of
            // 500. The later payment is listed first, so position 1 comes before position 0.
            open.encaissements = {payment("p1", 300, at(2024, 12, 20)), payment("p2", 200, at(2025, 1, 5))};
            CommercialDocumentItem unpaid = invoice("F2", "sent", at(2025, 1, 1), 500);
            // A null status key makes an invoice with no status; without payments it must add
            // nothing, like the sent one before it.
            CommercialDocumentItem noStatus = invoice("F3", nullptr, at(2025, 1, 1), 500);
            d.lists.documents = {open, unpaid, noStatus};
            QTest::newRow("payments of an open invoice, each on its own date")
                << d << all << all << QStringList{"F1/1 200.00 2025-01-05", "F1/0 300.00 2024-12-20"};
            // Same session: the payment of 20 December 2024 drops out although its invoice still
            // has one in 2025, since the filter looks at the payment's date.
            QTest::newRow("year filter") << d << std::optional<int>(2025) << all << QStringList{"F1/1 200.00 2025-01-05"};
        }
        {
            AccountingData d = baseData();
            d.lists.projects = {project("live", false), project("cancelled", true)};
            Encaissement refunded = payment("p1", 30, at(2025, 3, 1));
            refunded.isRefunded = true;
            CommercialDocumentItem live = invoice("F1", "sent", at(2025, 3, 1), 100);
            live.linkedProjectIDs = {id("live")};
            live.encaissements = {refunded};
            // A copy of the first invoice, so identifier, number, links and payments are replaced
            // below; otherwise the two could not be told apart in the result.
            CommercialDocumentItem cancelled = live;
            cancelled.id = id("F2");
            cancelled.number = QStringLiteral("F2");
            // The first link leads to no project. It must not stop the search before the cancelled
            // activity behind it is found.
            cancelled.linkedProjectIDs = {id("missing"), id("cancelled")};
            Encaissement kept = payment("p2", 20, at(2025, 3, 2));
            // Of these two only the refunded 30 leaves. The 20 stays because money kept on a
            // cancelled activity is still a receipt.
            cancelled.encaissements = {refunded, kept};
            d.lists.documents = {live, cancelled};
            QTest::newRow("a refunded payment leaves only with a cancelled activity")
                << d << all << all << QStringList{"F2/1 20.00 2025-03-02", "F1/0 30.00 2025-03-01"};
        }
        {
            AccountingData d = baseData();
            d.lists.projects = {project("cancelled", true)};
            // Builds invoices that differ only in number, identifiers and deposit decision, so a
            // difference in the result can come from the decision alone.
            auto depositInvoice = [&](const char *key, std::optional<AcompteRefundStatus> decision) {
                CommercialDocumentItem doc = invoice(key, "sent", at(2025, 4, 1), 100);
                doc.linkedProjectIDs = {id("cancelled")};
                doc.acompteRefundStatus = decision;
                // The suffix gives each deposit its own identifier. The temporary byte array lives
                // until the end of the statement, so the pointer stays valid during the call.
                Encaissement deposit = payment(QByteArray(key).append("-dep").constData(), 25, at(2025, 4, 2));
                deposit.isAcompte = true;
                deposit.isRefunded = true; // the decision rules, not the payment's flag
                doc.encaissements = {deposit};
                return doc;
            };
            // Paid and without payments, this invoice would give a line of 60.00 on a live
            // activity. On a cancelled one it must give none.
            CommercialDocumentItem paidCancelled = invoice("F4", "paid", at(2025, 4, 3), 60);
            paidCancelled.linkedProjectIDs = {id("cancelled")};
            // A kept deposit and an undecided one both stay; only the refunded decision removes
            // the line. F1 and F2 share a date and so follow the order of this list.
            d.lists.documents = {depositInvoice("F1", AcompteRefundStatus::kept), depositInvoice("F2", std::nullopt),
                                 depositInvoice("F3", AcompteRefundStatus::refunded), paidCancelled};
            QTest::newRow("deposits of a cancelled activity follow the deposit decision; no fallback")
                << d << all << all << QStringList{"F1/0 25.00 2025-04-02", "F2/0 25.00 2025-04-02"};
        }
        {
            AccountingData d = baseData();
            CommercialDocumentItem single = invoice("F1", "paid", at(2025, 5, 1), 100);
            // Once this payment is excluded, the paid invoice must not come back as a line for its
            // net total of 100.
            single.encaissements = {payment("only", 100, at(2025, 5, 2))};
            CommercialDocumentItem excluded = invoice("F2", "sent", at(2025, 5, 1), 100);
            excluded.encaissements = {payment("p2", 10, at(2025, 5, 3)), payment("p3", 15, at(2025, 5, 4))};
            CommercialDocumentItem partly = invoice("F3", "sent", at(2025, 5, 1), 100);
            partly.encaissements = {payment("p4", 10, at(2025, 5, 3)), payment("p5", 15, at(2025, 5, 4))};
            d.lists.documents = {single, excluded, partly};
            d.preferences.recipeBookExcludedEncaissementIDs = {id("only"), id("p4")};
            // Excluding the invoice removes both its payments, though neither is excluded by
            // itself. F3 shows the other case: p4 goes and p5 stays.
            d.preferences.recipeBookExcludedIDs = {id("F2")};
            QTest::newRow("exclusions: an excluded only payment removes a paid invoice")
                << d << all << all << QStringList{"F3/1 15.00 2025-05-04"};
        }
        {
            AccountingData d = baseData();
            CommercialDocumentItem a = invoice("F1", "sent", at(2024, 3, 1), 100);
            // Two payments share the month and two share the year, so a filter that ignored either
            // part would let a wrong line through.
            a.encaissements = {payment("a1", 1, at(2024, 3, 10)), payment("a2", 2, at(2025, 3, 10)),
                               payment("a3", 3, at(2025, 4, 1))};
            d.lists.documents = {a};
            QTest::newRow("March 2024") << d << std::optional<int>(2024) << std::optional<int>(3)
                                        << QStringList{"F1/0 1.00 2024-03-10"};
            // A month without a year selects that month in all years, here 2025 and 2024.
            QTest::newRow("every March") << d << all << std::optional<int>(3)
                                         << QStringList{"F1/1 2.00 2025-03-10", "F1/0 1.00 2024-03-10"};
            // A payment at 00:30 on 1 April in Paris is 31 March in UTC: the local month counts.
            CommercialDocumentItem b = invoice("F2", "sent", at(2025, 3, 1), 100);
            b.encaissements = {payment("b1", 4, at(2025, 4, 1, 0, 30))};
            // The earlier rows hold their own copy of the session, so changing it here leaves them
            // as they were. F2 is expected first although F1 is stored before it: the order uses
            // the time of day, not just the day.
            d.lists.documents = {a, b};
            QTest::newRow("the month of the local day") << d << std::optional<int>(2025) << std::optional<int>(4)
                                                        << QStringList{"F2/0 4.00 2025-04-01", "F1/2 3.00 2025-04-01"};
        }
        {
            AccountingData d = baseData();
            CommercialDocumentItem a = invoice("F1", "sent", at(2025, 6, 1), 100);
            // Both payments fall at noon, as do F2 and the first payment of F3, so their order can
            // come only from the store and from the position within the invoice. The sort by
            // newest date must therefore be stable.
            a.encaissements = {payment("a1", 1, at(2025, 6, 10, 12)), payment("a2", 2, at(2025, 6, 10, 12))};
            CommercialDocumentItem b = invoice("F2", "paid", at(2025, 6, 10, 12), 7);
            CommercialDocumentItem c = invoice("F3", "sent", at(2025, 6, 1), 100);
            c.encaissements = {payment("c1", 3, at(2025, 6, 10, 12)), payment("c2", 9, at(2025, 6, 11))};
            d.lists.documents = {a, b, c};
            QTest::newRow("equal dates keep store order and payment order")
                << d << all << all
                << QStringList{"F3/1 9.00 2025-06-11", "F1/0 1.00 2025-06-10", "F1/1 2.00 2025-06-10",
                               "F2 7.00 2025-06-10", "F3/0 3.00 2025-06-10"};
        }
        {
            // Sessions from elsewhere may give two payments one identifier.
            AccountingData d = baseData();
            CommercialDocumentItem a = invoice("F1", "sent", at(2025, 6, 1), 100);
            a.encaissements = {payment("twice", 1, at(2025, 6, 2))};
            CommercialDocumentItem b = invoice("F2", "sent", at(2025, 6, 1), 100);
            b.encaissements = {payment("twice", 2, at(2025, 6, 5)), payment("other", 3, at(2025, 6, 6))};
            d.lists.documents = {a, b};
            // All three lines stay, although two share an identifier. The single lookup in
            // entries() must then return the one of 5 June, which the book lists first, and not
            // the one of F1, which the store holds first.
            QTest::newRow("one payment identifier on two invoices")
                << d << all << all << QStringList{"F2/1 3.00 2025-06-06", "F2/0 2.00 2025-06-05", "F1/0 1.00 2025-06-02"};
        }
        {
            AccountingData d = baseData();
            // The discount of 20 and the deposit of 90 outweigh the 100, so the net total falls
            // below zero. The line is kept with 0.00 and not dropped.
            CommercialDocumentItem negative = invoice("F1", "paid", at(2025, 7, 1), 100);
            negative.lines.append(otherLine(CommercialDocumentLineKind::discount, 20, QStringLiteral("Remise")));
            negative.lines.append(otherLine(CommercialDocumentLineKind::deposit, 90, QStringLiteral("Acompte")));
            d.lists.documents = {negative};
            QTest::newRow("a fallback whose net total is negative counts 0")
                << d << all << all << QStringList{"F1 0.00 2025-07-01"};
        }
    }

    // Checks the list against the row, then checks the lookup of one entry against that same list,
    // with the same filters.
    void entries()
    {
        QFETCH(AccountingData, data);
        QFETCH(std::optional<int>, year);
        QFETCH(std::optional<int>, month);
        QFETCH(QStringList, expected);
        const QList<RecipeEntry> book = ReceiptsBook::entries(data, year, month);
        QCOMPARE(describe(book), expected);

        // One entry found by its identifier is the first the book lists with
        // it, for every identifier the session holds and one it does not.
        QList<QUuid> ids{id("unknown")};
        // Identifiers of quotes, filtered payments and excluded invoices are tried as well, so the
        // lookup must find nothing wherever the list has no such entry.
        for (const CommercialDocumentItem &document : data.lists.documents) {
            ids.append(document.id);
            for (const Encaissement &payment : document.encaissements)
                ids.append(payment.id);
        }
        for (const QUuid &wanted : ids) {
            const auto first = std::find_if(book.cbegin(), book.cend(),
                                            [&](const RecipeEntry &entry) { return entry.id == wanted; });
            const std::optional<RecipeEntry> found = ReceiptsBook::entry(data, year, month, wanted);
            // A failed QCOMPARE leaves the test, so past this line a found entry implies that the
            // iterator below may be dereferenced.
            QCOMPARE(found.has_value(), first != book.cend());
            if (found)
                QVERIFY(*found == *first);
        }
    }

    void labelsAndTotal()
    {
        AccountingData d = baseData();
        CommercialDocumentItem a = invoice("F1", "sent", at(2025, 6, 1), 100);
        // The first payment names two methods and keeps that text as its label; the second has an
        // empty method and must read "Non renseigné", like the paid invoice F2 with no method set.
        a.encaissements = {payment("a1", 10.10, at(2025, 6, 2), QStringLiteral("Espèces + Chèque")),
                           payment("a2", 20.20, at(2025, 6, 3), QString())};
        CommercialDocumentItem b = invoice("F2", "paid", at(2025, 6, 4), 0.3);
        CommercialDocumentItem c = invoice("F3", "paid", at(2025, 6, 5), 1);
        // A line for a whole invoice has no payment to ask, so its label comes from the invoice's
        // own method.
        c.paymentMethod = QStringLiteral("PayPal");
        d.lists.documents = {a, b, c};
        const QList<RecipeEntry> book = ReceiptsBook::entries(d, std::nullopt, std::nullopt);
        QStringList labels;
        for (const RecipeEntry &entry : book)
            labels << entry.paymentMethodLabel();
        // Newest first: F3 of 5 June, F2 of 4 June, then the payments of 3 and 2 June.
        QCOMPARE(labels, (QStringList{"PayPal", "Non renseigné", "Non renseigné", "Espèces + Chèque"}));
        // The four amounts add up to 31.6. QCOMPARE allows a small relative difference between
        // doubles, so the order of addition does not matter.
        QCOMPARE(ReceiptsBook::periodTotal(book), 1 + 0.3 + 20.20 + 10.10);
        QCOMPARE(ReceiptsBook::periodTotal({}), 0.0);
    }

    // Figures of a session made elsewhere, up to the largest a file can hold,
    // never make the total overflow.
    void totalStaysFiniteForAnyStoredSession()
    {
        AccountingData d = baseData();
        CommercialDocumentItem a = invoice("F1", "sent", at(2025, 6, 1), 100);
        // The largest double is about 1.8e308, so adding the first two amounts gives infinity, and
        // the negative third would not bring it back.
        a.encaissements = {payment("a1", 1.7e308, at(2025, 6, 2), QString()),
                           payment("a2", 1.7e308, at(2025, 6, 3), QString()),
                           payment("a3", -1.7e308, at(2025, 6, 4), QString())};
        CommercialDocumentItem b = invoice("F2", "paid", at(2025, 6, 4), 1.7e308);
        // Here the overflow already threatens inside one invoice line, ten times 1.7e308, before
        // any total over the book is taken.
        b.lines.first().quantity = 10;
        d.lists.documents = {a, b};
        const QList<RecipeEntry> book = ReceiptsBook::entries(d, std::nullopt, std::nullopt);
        // With an empty book the total would be finite and the loop below would check nothing, so
        // the test first makes sure there are entries.
        QVERIFY(!book.isEmpty());
        QVERIFY(std::isfinite(ReceiptsBook::periodTotal(book)));
        // Each amount must itself be limited to 1e12 in size, which is what keeps a sum over many
        // entries far from overflow.
        for (const RecipeEntry &entry : book)
            QVERIFY(std::isfinite(entry.amount()) && std::fabs(entry.amount()) <= 1e12);
    }

    // The years offered for selection come from the dates of receipts before any exclusion or
    // cancellation, so a year stays reachable even when its book is empty.
    void yearsIgnoreExclusionsAndCancellations()
    {
        AccountingData d = baseData();
        d.lists.projects = {project("cancelled", true)};
        CommercialDocumentItem excluded = invoice("F1", "paid", at(2021, 6, 1), 10);
        CommercialDocumentItem cancelled = invoice("F2", "paid", at(2022, 6, 1), 10);
        cancelled.linkedProjectIDs = {id("cancelled")};
        CommercialDocumentItem paidLater = invoice("F3", "sent", at(2022, 12, 1), 10);
        // The payment, not the issue date of December 2022, places this invoice, which is where
        // 2023 comes from.
        paidLater.encaissements = {payment("p", 10, at(2023, 1, 2))};
        CommercialDocumentItem collected = invoice("F4", "paid", at(2019, 12, 1), 10);
        // Still 31 December 2023 in UTC, so 2024 appears only if the local day counts. The issue
        // year 2019 must not appear.
        collected.encaissementDate = at(2024, 1, 1, 0, 30);
        CommercialDocumentItem unpaid = invoice("F5", "sent", at(2018, 1, 1), 10);
        d.lists.documents = {excluded, cancelled, paidLater, collected, unpaid};
        d.preferences.recipeBookExcludedIDs = {id("F1")};
        // Newest first and without 2018, since F5 is neither paid nor has a payment. F1 and F2
        // still supply 2021 and 2022.
        QCOMPARE(ReceiptsBook::years(d), (QList<int>{2024, 2023, 2022, 2021}));
        // The current year is chosen if it is listed; otherwise the first listed year is taken, so
        // 2026 gives 2024. An empty list gives no year.
        QCOMPARE(ReceiptsBook::initialYear({2024, 2023}, 2023), std::optional<int>(2023));
        QCOMPARE(ReceiptsBook::initialYear({2024, 2023}, 2026), std::optional<int>(2024));
        QCOMPARE(ReceiptsBook::initialYear({}, 2026), std::optional<int>());
    }

    void removeAndRestore()
    {
        AccountingData d = baseData();
        CommercialDocumentItem open = invoice("F1", "sent", at(2025, 6, 1), 100);
        open.encaissements = {payment("a1", 10, at(2025, 6, 2)), payment("a2", 20, at(2025, 6, 3))};
        CommercialDocumentItem paid = invoice("F2", "paid", at(2025, 6, 4), 50);
        d.lists.documents = {open, paid};
        // The order is F2 of 4 June, a2 of 3 June, a1 of 2 June. The positions 1 and 0 used below
        // rely on it, and this list is not rebuilt after the removals.
        QList<RecipeEntry> book = ReceiptsBook::entries(d, 2025, std::nullopt);
        QCOMPARE(book.size(), 3);

        // "Retirer" a payment: listed once, the other payment stays.
        const RecipeEntry first = book.at(1);
        // The result tells whether the preferences changed. The second call returns false and must
        // not store the identifier twice.
        QVERIFY(ReceiptsBook::removeFromReceiptsBook(d.preferences, first));
        QVERIFY(!ReceiptsBook::removeFromReceiptsBook(d.preferences, first));
        QCOMPARE(d.preferences.recipeBookExcludedEncaissementIDs, QList<QUuid>{id("a2")});
        QCOMPARE(describe(ReceiptsBook::entries(d, 2025, std::nullopt)),
                 (QStringList{"F2 50.00 2025-06-04", "F1/0 10.00 2025-06-02"}));
        // "Retirer" the fallback entry excludes the invoice, payments recorded later included.
        QVERIFY(ReceiptsBook::removeFromReceiptsBook(d.preferences, book.at(0)));
        QCOMPARE(d.preferences.recipeBookExcludedIDs, QList<QUuid>{id("F2")});
        // The invoice now has a payment, so its line would change from the net total to F2/0. The
        // exclusion by invoice must still hide it.
        d.lists.documents[1].encaissements = {payment("late", 50, at(2025, 7, 1))};
        QCOMPARE(describe(ReceiptsBook::entries(d, 2025, std::nullopt)), QStringList{"F1/0 10.00 2025-06-02"});

        // The document screens put them back.
        QVERIFY(ReceiptsBook::restorePaymentToReceiptsBook(d.preferences, id("a2")));
        QVERIFY(ReceiptsBook::reintegrateIntoReceiptsBook(d.preferences, d.lists.documents[1]));
        QVERIFY(d.preferences.recipeBookExcludedIDs.isEmpty());
        QVERIFY(d.preferences.recipeBookExcludedEncaissementIDs.isEmpty());
        // Three lines again, but F2 now enters through its late payment instead of its net total.
        QCOMPARE(ReceiptsBook::entries(d, 2025, std::nullopt).size(), 3);
    }

    // An excluded invoice gets one of two offers. The panel's reintegration serves a paid invoice
    // with at most one payment, and the menu's restoration serves the others.
    void restoreOffers_data()
    {
        QTest::addColumn<QByteArray>("statusKey");
        QTest::addColumn<int>("payments");
        QTest::addColumn<bool>("invoiceExcluded");
        QTest::addColumn<bool>("firstPaymentExcluded");
        QTest::addColumn<bool>("menuRestore");
        QTest::addColumn<bool>("panelReintegrate");

        QTest::newRow("open invoice excluded") << QByteArray("sent") << 2 << true << false << true << false;
        QTest::newRow("paid, no payment, excluded") << QByteArray("paid") << 0 << true << false << false << true;
        // The invoice itself is not excluded, but with its only payment gone it has no line left,
        // so the panel offers reintegration here too.
        QTest::newRow("paid, one payment excluded") << QByteArray("paid") << 1 << false << true << false << true;
        QTest::newRow("paid, one payment, invoice excluded") << QByteArray("paid") << 1 << true << false << false << true;
        QTest::newRow("paid, two payments, invoice excluded") << QByteArray("paid") << 2 << true << false << true << false;
        QTest::newRow("paid, nothing excluded") << QByteArray("paid") << 1 << false << false << false << false;
        // Neither offer for the whole invoice applies to an open one; the excluded payment is
        // offered by itself, as the size check in restoreOffers() confirms.
        QTest::newRow("open, one payment excluded") << QByteArray("sent") << 1 << false << true << false << false;
    }

    void restoreOffers()
    {
        QFETCH(QByteArray, statusKey);
        QFETCH(int, payments);
        QFETCH(bool, invoiceExcluded);
        QFETCH(bool, firstPaymentExcluded);
        QFETCH(bool, menuRestore);
        QFETCH(bool, panelReintegrate);
        AccountingData d = baseData();
        CommercialDocumentItem doc = invoice("F1", statusKey.constData(), at(2025, 1, 1), 100);
        // Gives the payments the keys p0, p1 and so on, dated from 2 January one day apart, so
        // that each has its own identifier.
        for (int i = 0; i < payments; ++i)
            doc.encaissements.append(payment(QByteArray::number(i).prepend("p").constData(), 10, at(2025, 1, 2 + i)));
        if (invoiceExcluded)
            d.preferences.recipeBookExcludedIDs = {doc.id};
        // Calling first() needs at least one payment; the rows that set this flag have one.
        if (firstPaymentExcluded)
            d.preferences.recipeBookExcludedEncaissementIDs = {doc.encaissements.first().id};
        const ReceiptsBook::RestoreOffers offers = ReceiptsBook::restoreOffers(d.lists, d.preferences, doc);
        QCOMPARE(offers.restoreInvoice, menuRestore);
        QCOMPARE(offers.reintegrate, panelReintegrate);
        // Only payments excluded by themselves count. Excluding the invoice does not make its
        // payments restorable one by one.
        QCOMPARE(offers.restorablePayments.size(), firstPaymentExcluded ? 1 : 0);
    }

    void entryCard()
    {
        AccountingData d = baseData();
        d.lists.clients = {business("acme", QStringLiteral("Atelier Dupré"))};
        d.lists.projects = {project("site", false)};
        d.companySettings.customPaymentMethodIcons.insert(QStringLiteral("Lydia"), QStringLiteral("iphone"));
        CommercialDocumentItem doc = invoice("F1", "sent", at(2025, 1, 1), 500);
        doc.clientID = id("acme");
        // The first link has no project in the session. It must be left out of the titles and not
        // appear as an empty one.
        doc.linkedProjectIDs = {id("deleted"), id("site")};
        // Three methods in one text, split at the plus signs: one with a built-in icon, one with
        // an icon from the company settings, and one unknown that gets the general card icon.
        doc.encaissements = {payment("p", 200, at(2025, 1, 2), QStringLiteral("Espèces + Lydia + Troc"))};
        CommercialDocumentItem orphan = invoice("F2", "paid", at(2025, 1, 3), 80);
        // No client has this identifier, so the card must show the placeholder name.
        orphan.clientID = id("gone");
        d.lists.documents = {doc, orphan};
        const QList<RecipeEntry> book = ReceiptsBook::entries(d, std::nullopt, std::nullopt);

        // The line of F2 comes first because 3 January is later than the payment of 2 January.
        const ReceiptsBook::EntryCard fallback = ReceiptsBook::entryCard(d, book.at(0));
        QCOMPARE(fallback.clientName, QStringLiteral("Client non renseigné"));
        // The net total is given only beside a payment, as with 200 out of 500 below. A line for a
        // whole invoice already shows it as its amount.
        QCOMPARE(fallback.netTotal, std::optional<double>());
        QVERIFY(fallback.methods.isEmpty());

        const ReceiptsBook::EntryCard card = ReceiptsBook::entryCard(d, book.at(1));
        QCOMPARE(card.clientName, QStringLiteral("Atelier Dupré"));
        QCOMPARE(card.activityTitles, QStringList{"site"});
        QCOMPARE(card.amount, 200.0);
        QCOMPARE(card.netTotal, std::optional<double>(500));
        QCOMPARE(card.methods, (QList<ReceiptsBook::PaymentMethodChip>{{"Espèces", "eurosign.circle.fill"},
                                                                       {"Lydia", "iphone"},
                                                                       {"Troc", "creditcard.fill"}}));
    }

    void storeActionsChangeThePreferences()
    {
        // Declared before the store, so it is destroyed after it and the directory still exists
        // while the store shuts down.
        const QTemporaryDir home;
        // Set before the store is built, so that a lookup of the user's data directory on Linux
        // leads to the temporary one and not to real data.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        AppDataStore store;
        CommercialDocumentItem doc = invoice("F1", nullptr, at(2025, 1, 1), 100);
        doc.encaissements = {payment("p", 10, at(2025, 1, 2))};
        store.setDocuments({doc});
        // Built by hand from payment identifier, invoice and payment, because this test concerns
        // the change of the preferences and not the listing.
        const RecipeEntry entry{doc.encaissements.first().id, doc, doc.encaissements.first()};
        ReceiptsBookStore::removeFromReceiptsBook(store, entry);
        QCOMPARE(store.preferences().recipeBookExcludedEncaissementIDs, QList<QUuid>{id("p")});
        ReceiptsBookStore::restorePaymentToReceiptsBook(store, id("p"));
        QVERIFY(store.preferences().recipeBookExcludedEncaissementIDs.isEmpty());
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestReceiptsBook)
#include "tst_receipts_book.moc"
