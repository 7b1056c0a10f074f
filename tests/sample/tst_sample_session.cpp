// The sample session holds every kind of record and survives the session file
// unchanged, so that the screens are looked at on what a real session holds.

#include "sample_session.h"

#include <QTest>

// Generates the sample session for one fixed day and checks it from two sides. The first test
// looks for content in its lists and across its documents; the second encodes it in the save
// format, decodes the bytes and compares lists with the originals. The tests share no state, as
// each generates its own session, so they can run in any order.
class TestSampleSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdsEveryKindOfRecord()
    {
        const AppDatabase db = SampleSession::generate(QDate(2026, 12, 17));
        QVERIFY(!db.projects.isEmpty());
        QVERIFY(!db.clients.isEmpty());
        QVERIFY(!db.services.isEmpty());
        QVERIFY(!db.stockItems.isEmpty());
        QVERIFY(!db.purchaseWishlistItems.isEmpty());
        QVERIFY(!db.accountingPurchases.isEmpty());
        // This list and the three below are optional, so each is tested for presence before it is
        // dereferenced.
        QVERIFY(db.recurringPurchases && !db.recurringPurchases->isEmpty());
        QVERIFY(db.urssafDeclarations && !db.urssafDeclarations->isEmpty());
        QVERIFY(db.externalTools && !db.externalTools->isEmpty());
        QVERIFY(db.customCalendarEvents && !db.customCalendarEvents->isEmpty());
        // No single document has to hold all of these; a flag stays true once some document or
        // line has set it.
        bool quote = false, invoice = false, paid = false, deposit = false, discount = false;
        for (const CommercialDocumentItem &document : db.documents) {
            quote |= document.kind == CommercialDocumentKind::quote;
            invoice |= document.kind == CommercialDocumentKind::invoice;
            paid |= document.isFullyPaid();
            for (const CommercialDocumentLine &line : document.lines) {
                deposit |= line.kind == CommercialDocumentLineKind::deposit;
                discount |= line.kind == CommercialDocumentLineKind::discount;
            }
            // A document may have no client, but a client it names must exist in the session.
            QVERIFY2(!document.clientID || std::any_of(db.clients.cbegin(), db.clients.cend(),
                                                       [&](const ClientItem &c) { return c.id == *document.clientID; }),
                     qPrintable(document.number));
        }
        QVERIFY(quote && invoice && paid && deposit && discount);
    }

    void survivesTheSessionFile()
    {
        const AppDatabase db = SampleSession::generate(QDate(2026, 12, 17));
        SessionFileError error;
        const std::optional<QByteArray> bytes = AppDatabase::encode(db, SessionFileFormat::save, &error);
        // A failed check returns from the test, so the dereference below is reached only with
        // bytes present.
        QVERIFY2(bytes, qPrintable(error.description()));
        const std::optional<AppDatabase> back = AppDatabase::decode(*bytes, &error);
        QVERIFY2(back, qPrintable(error.description()));
        QCOMPARE(back->documents, db.documents);
        QCOMPARE(back->clients, db.clients);
        QCOMPARE(back->recurringPurchases, db.recurringPurchases);
    }
};

QTEST_GUILESS_MAIN(TestSampleSession)
#include "tst_sample_session.moc"
