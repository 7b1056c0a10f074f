// The global search's rules: folding and matching, the marks of the shown
// text, and the sections built over a small session.

#include "search/spotlight.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"

#include <QtConcurrent>
#include <QtTest>

using Range = Spotlight::Range;

// Checks the search from its text rules up to whole result lists: folding, matching and
// highlighting on plain strings, then sections built over stores that the tests fill. A search
// runs with or without an index; the index folds records during a search or beforehand on a pool
// thread, and several tests require both ways to agree. Two helpers flatten sections into strings
// so that order and content are compared at once. Each store test builds its own sandbox and
// store, so nothing carries over between tests.
class TestSpotlight : public QObject
{
    Q_OBJECT

    static QStringList titles(const QList<SpotlightSection> &sections)
    {
        // An entry is a category key and a title, such as "clients:Moreau", in the order returned,
        // so a comparison also fixes the order of sections and hits.
        QStringList result;
        for (const SpotlightSection &section : sections) {
            for (const SpotlightHit &hit : section.hits())
                result << Spotlight::categoryKey(section.category) + QLatin1Char(':') + hit.title;
        }
        return result;
    }

    // Each hit as a line: its section, title, subtitle, badge and record.
    static QStringList described(const QList<SpotlightSection> &sections)
    {
        // An absent subtitle or badge becomes "-", which keeps the columns in place, and the
        // identifier tells apart hits that read the same.
        QStringList result;
        for (const SpotlightSection &section : sections) {
            for (const SpotlightHit &hit : section.hits())
                result << QStringList{Spotlight::categoryKey(section.category), hit.title, hit.subtitle.value_or("-"),
                                      hit.badge.value_or("-"), hit.target.id.toString()}
                              .join(QLatin1Char('|'));
        }
        return result;
    }

    // A session whose every searched list holds a few records, with accents,
    // capitals and letters of other scripts.
    static void fillSession(AppDataStore &store)
    {
        // Pads n to the last twelve digits of a UUID: id(1003) ends in 000000001003. Lists
        // numbered with it start at different thousands, so identifiers stay distinct and are the
        // same at every call.
        const auto id = [](int n) { return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0'))); };
        QList<ClientItem> clients;
        for (int i = 0; i < 40; ++i) {
            ClientItem client;
            client.id = id(1000 + i);
            // Odd clients are Hélène, even ones JÉRÔME. Multiples of 3 have a company and
            // multiples of 5 have notes, so client 0 has both and client 1 neither, and searches
            // meet empty fields as well as filled ones.
            client.firstName = i % 2 ? QStringLiteral("Hélène") : QStringLiteral("JÉRÔME");
            client.lastName = QStringLiteral("Lefèvre %1").arg(i);
            client.company = i % 3 ? QString() : QString::fromUtf8("Straße & \uFB01ls");
            client.email = QStringLiteral("client%1@example.org").arg(i);
            client.notes = i % 5 ? QString() : QStringLiteral("ΑΘΗΝΑ, école");
            clients << client;
        }
        store.setClients(clients);
        QList<CommercialDocumentItem> documents;
        for (int i = 0; i < 30; ++i) {
            CommercialDocumentItem document;
            document.id = id(2000 + i);
            document.kind = i % 2 ? CommercialDocumentKind::invoice : CommercialDocumentKind::quote;
            document.number = QStringLiteral("F-2026-%1").arg(i, 3, 10, QLatin1Char('0'));
            // The documents share the first seven clients: client 1 gets documents 1, 8, 15, 22
            // and 29, while clients 7 to 39 have none. The test on replaced lists counts on this
            // spacing.
            document.clientID = clients.at(i % 7).id;
            document.notes = i % 4 ? QString() : QStringLiteral("Café du port");
            documents << document;
        }
        store.setDocuments(documents);
        ProjectItem project;
        project.id = id(3000);
        project.title = QStringLiteral("Vitrine été");
        project.linkedClientID = clients.at(1).id;
        store.setProjects({project});
        ServiceItem service;
        service.id = id(4000);
        service.title = QStringLiteral("Création de logo");
        store.setServices({service});
        StockItem item;
        item.id = id(5000);
        item.title = QStringLiteral("Écran 27 pouces");
        store.setStockItems({item});
        PurchaseWishlistItem wish;
        wish.id = id(6000);
        wish.title = QStringLiteral("Fauteuil ergonomique");
        store.setPurchaseWishlistItems({wish});
        AccountingPurchaseItem purchase;
        purchase.id = id(7000);
        purchase.supplier = QStringLiteral("Librairie Ωmega");
        store.setAccountingPurchases({purchase});
        URSSAFDeclaration declaration;
        declaration.notes = QStringLiteral("Trimestre payé en retard");
        store.setUrssafDeclarations({declaration});
        RecurringPurchase recurring;
        recurring.id = id(8000);
        recurring.name = QStringLiteral("Hébergement");
        store.setRecurringPurchases({recurring});
        ExternalTool tool;
        tool.id = id(9000);
        tool.name = QStringLiteral("Banque en ligne");
        store.setExternalTools({tool});
    }

    // The index folded on the pool from the store's lists, as the overlay's
    // state folds a large session.
    static void foldOnThePool(Spotlight::Index &index, const AppDataStore &store)
    {
        // The lists are taken on the calling thread and captured by value, so the worker does not
        // touch the store. The index is captured by reference: waiting here keeps it alive and
        // unread until the fold has ended.
        const auto lists = Spotlight::Index::listsOf(store);
        QtConcurrent::run([&index, lists] { index.foldAll(*lists); }).waitForFinished();
    }

private Q_SLOTS:
    void matching_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("found");

        // Folding applies to both sides, so accents and capitals may stand in the query or in the
        // field.
        QTest::newRow("accents and case") << "cafe" << "CAFÉ du port" << true;
        QTest::newRow("capital accented query") << "É" << "element" << true;
        QTest::newRow("upper école") << "ÉCOLE" << "une école" << true;
        // The accent is a separate combining character here and must fold away like a precomposed
        // one.
        QTest::newRow("decomposed field") << "ecole" << QString::fromUtf8("e\u0301cole") << true;
        QTest::newRow("ligature") << "fine" << QString::fromUtf8("\uFB01ne") << true;
        QTest::newRow("sharp s") << "STRASSE" << QString::fromUtf8("Straße") << true;
        QTest::newRow("greek cases") << QString::fromUtf8("ΑΘΗΝΑ") << QString::fromUtf8("αθηνα") << true;
        QTest::newRow("cyrillic cases") << QString::fromUtf8("москва") << QString::fromUtf8("МОСКВА") << true;
        // An empty string is contained in any text, so finding nothing for it is a rule of its
        // own.
        QTest::newRow("empty query") << "" << "anything" << false;
        QTest::newRow("query longer than the text") << "dupontel" << "Dupont" << false;
        // The query is taken as it is: its two spaces find the two between a and b. Trimming
        // belongs to the search over sections.
        QTest::newRow("spaces match spaces only") << "  " << "a  b" << true;
        QTest::newRow("no hit") << "zzz" << "Dupont" << false;
    }

    void matching()
    {
        QFETCH(QString, query);
        QFETCH(QString, field);
        QFETCH(bool, found);
        QCOMPARE(Spotlight::matches(query, {&field}), found);
    }

    // Texts of common scripts fold character by character; any other text
    // folds whole. Both ways give the same result for every character.
    void foldingIsTheSameRuleForEveryCharacter()
    {
        const QChar other(0x4E2D); // folds to itself, and sends a text the whole way
        int differing = 0;
        QString first;
        // The counter is 32 bits wide so that it can reach 0x10000 and end the loop; a 16-bit one
        // would wrap to 0 after 0xFFFF.
        for (char32_t c = 0; c < 0x10000; ++c) {
            // Half of a surrogate pair is not a character by itself.
            if (QChar::isSurrogate(c))
                continue;
            const QString alone = QString::fromUcs4(&c, 1);
            const QString together = Spotlight::fold(alone + other);
            // The added character folds to itself, so appending it to the text folded alone must
            // give the same string as folding the two together.
            if (Spotlight::fold(alone) + other != together) {
                // Differences are counted instead of stopping the loop, so the message can give
                // their number and the lowest character concerned, in hexadecimal.
                if (!differing++)
                    first = QString::number(uint(c), 16);
            }
        }
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 characters, first U+%2").arg(differing).arg(first)));
        // One character may fold to two: ß gives ss and the ligature gives fi, so a folded text
        // can be longer than its source.
        QCOMPARE(Spotlight::fold(QStringLiteral("Ça ÉTÉ Straße ﬁn")), QStringLiteral("ca ete strasse fin"));
    }

    // The index folds a collection once, then follows every change of the
    // store: a record added, edited in place or removed, and a client renamed
    // (its documents are found by the new name).
    void theIndexFollowsTheStore()
    {
        // Declared before the store and so destroyed after it, which keeps the sandbox in place
        // for the store's whole life.
        StoreSandbox sandbox;
        AppDataStore store;
        ClientItem client;
        client.id = QUuid::createUuid();
        client.lastName = QStringLiteral("Moreau");
        store.setClients({client});
        CommercialDocumentItem quote;
        quote.id = QUuid::createUuid();
        quote.number = QStringLiteral("D-2026-001");
        quote.clientID = client.id;
        store.setDocuments({quote});

        Spotlight::Index index;
        const Spotlight::Context context;
        // Every call passes the same index, so folds from earlier searches are still there when
        // the store changes, and a stale one would show in the next result.
        const auto find = [&](const char *query) {
            return titles(Spotlight::sections(store, QString::fromUtf8(query), context, &index));
        };
        // The document is found through its client's name alone, since neither its number nor its
        // notes hold the word.
        QCOMPARE(find("moreau"), (QStringList{"documents:D-2026-001", "clients:Moreau"}));

        store.editDocuments([](QList<CommercialDocumentItem> &list) { list.first().notes = QStringLiteral("Vitrine"); });
        QCOMPARE(find("vitrine"), QStringList{"documents:D-2026-001"});
        // Only the client list is edited, yet the document's searchable text changes with it: the
        // old name must find neither record, the new one both.
        store.editClients([](QList<ClientItem> &list) { list.first().lastName = QStringLiteral("Lefèvre"); });
        QCOMPARE(find("moreau"), QStringList());
        QCOMPARE(find("lefevre"), (QStringList{"documents:D-2026-001", "clients:Lefèvre"}));
        store.editDocuments([](QList<CommercialDocumentItem> &list) { list.clear(); });
        QCOMPARE(find("lefevre"), QStringList{"clients:Lefèvre"});
        // The same answers as without an index.
        QCOMPARE(titles(Spotlight::sections(store, QStringLiteral("lefevre"), context)), find("lefevre"));
    }

    void foldedOnThePoolFindsWhatASearchFindsInPlace_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("one letter") << "e";
        QTest::newRow("accents and case folded") << "HELENE";
        QTest::newRow("accented query") << "jérôme";
        QTest::newRow("sharp s") << "strasse";
        QTest::newRow("ligature") << "FILS";
        QTest::newRow("greek") << QString::fromUtf8("αθηνα");
        // Client 3 owns documents 3, 10, 17 and 24. Clients 30 to 39 match as well, since a query
        // may end inside a word.
        QTest::newRow("document by its client") << "lefevre 3";
        // Stops in the middle of a number, so it covers documents 10 to 19.
        QTest::newRow("document number") << "f-2026-01";
        QTest::newRow("notes") << "CAFE";
        QTest::newRow("each other list") << "er";
        QTest::newRow("no hit") << "zzz";
    }

    void foldedOnThePoolFindsWhatASearchFindsInPlace()
    {
        QFETCH(QString, query);
        StoreSandbox sandbox;
        AppDataStore store;
        fillSession(store);
        Spotlight::Index index;
        // A fresh index must report records left to fold, otherwise the zero after the fold would
        // prove nothing.
        QVERIFY(index.unfoldedRecords(store) > 0);
        foldOnThePool(index, store);
        QCOMPARE(index.unfoldedRecords(store), 0);
        const Spotlight::Context context;
        // The search without an index is the reference: the indexed one must give the same hits in
        // the same order, down to the identifiers.
        const QStringList inPlace = described(Spotlight::sections(store, query, context));
        QCOMPARE(described(Spotlight::sections(store, query, context, &index)), inPlace);
        // Two empty results would also be equal, so every query but the one meant to miss has to
        // find something.
        if (query != QLatin1String("zzz"))
            QVERIFY(!inPlace.isEmpty());
        // Searching folded nothing more.
        QCOMPARE(index.unfoldedRecords(store), 0);
    }

    // A fold of lists the store has replaced since: the replaced ones are
    // folded again by the next search (the projects and documents as well
    // when the clients' names moved), the others are kept.
    void aFoldOfReplacedListsIsNotSearched()
    {
        StoreSandbox sandbox;
        AppDataStore store;
        fillSession(store);
        // Taken before the edits, so the fold below works on a client list and a service list that
        // the store no longer holds.
        const auto before = Spotlight::Index::listsOf(store);
        store.editClients([](QList<ClientItem> &list) { list[1].lastName = QStringLiteral("Moreau"); });
        store.editServices([](QList<ServiceItem> &list) { list.clear(); });
        Spotlight::Index index;
        QtConcurrent::run([&index, before] { index.foldAll(*before); }).waitForFinished();
        // 40 clients, 1 project and 30 documents make 71. The services were replaced too, but
        // their list is now empty and adds nothing; the untouched lists count as folded.
        QCOMPARE(index.unfoldedRecords(store), store.clients().size() + store.projects().size() + store.documents().size());

        const Spotlight::Context context;
        // The logo service is in the folded lists but no longer in the store, so it must not be
        // found.
        QCOMPARE(titles(Spotlight::sections(store, QStringLiteral("logo"), context, &index)), QStringList());
        // Client 1 carries the new name. Its project and its five documents follow, although their
        // own lists were not edited.
        QCOMPARE(titles(Spotlight::sections(store, QStringLiteral("moreau"), context, &index)),
                 (QStringList{"projects:Vitrine été", "documents:F-2026-001", "documents:F-2026-008",
                              "documents:F-2026-015", "documents:F-2026-022", "documents:F-2026-029",
                              "clients:Hélène Moreau"}));
        // Client 10 owns no document or project, so it is the only hit.
        QCOMPARE(titles(Spotlight::sections(store, QStringLiteral("lefevre 10"), context, &index)),
                 QStringList{"clients:JÉRÔME Lefèvre 10"});
        QCOMPARE(index.unfoldedRecords(store), 0);
    }

    // Hits are made when read, from the version of the records searched: a
    // change of the store after the search neither moves nor breaks them.
    void hitsAreMadeFromTheRecordsSearched()
    {
        StoreSandbox sandbox;
        AppDataStore store;
        ClientItem client;
        client.id = QUuid::createUuid();
        client.lastName = QStringLiteral("Moreau");
        store.setClients({client});
        QList<CommercialDocumentItem> documents;
        for (int i = 0; i < 3000; ++i) {
            CommercialDocumentItem document;
            document.id = QUuid::createUuid();
            document.number = QStringLiteral("D-%1").arg(i, 4, 10, QLatin1Char('0'));
            // Odd documents belong to the client and even ones to nobody, so the client's name
            // finds 1500 of the 3000.
            document.clientID = i % 2 ? std::optional<QUuid>(client.id) : std::nullopt;
            documents << document;
        }
        store.setDocuments(documents);

        Spotlight::Index index;
        const QList<SpotlightSection> found = Spotlight::sections(store, QStringLiteral("moreau"), {}, &index);
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.at(0).count(), 1500);
        // Both lists change after the search but before the first hit is read.
        store.editDocuments([](QList<CommercialDocumentItem> &list) { list.clear(); });
        store.editClients([](QList<ClientItem> &list) { list.first().lastName = QStringLiteral("Lefèvre"); });
        // Hit 1499 is the last odd document: 2 × 1499 + 1 = 2999. Its number, client name and
        // identifier must be those from before the edits; the local list still holds the
        // identifier to compare with.
        const SpotlightHit last = found.at(0).hit(1499);
        QCOMPARE(last.title, QStringLiteral("D-2999"));
        QCOMPARE(last.subtitle, QStringLiteral("Moreau"));
        QCOMPARE(last.target.id, documents.at(2999).id);
        QCOMPARE(found.at(1).hit(0).title, QStringLiteral("Moreau"));
    }

    void emptyOrAbsentFieldsNeverMatch()
    {
        const QString empty;
        // One call covers both cases: the null pointer must not be dereferenced, and the letter
        // must not be found in the empty text.
        QVERIFY(!Spotlight::matches(QStringLiteral("a"), {nullptr, &empty}));
    }

    void highlight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<Range>>("ranges");

        // A range is a start and a length in the shown text: "De" at 0 and "de" at 6. The D of
        // Dupont, at 9, is followed by u and stays unmarked.
        QTest::newRow("two marks") << "Devis de Dupont" << "de" << QList<Range>{{0, 2}, {6, 2}};
        QTest::newRow("case") << "Devis de Dupont" << "DUPONT" << QList<Range>{{9, 6}};
        // The search resumes after a mark, not inside it: characters 0 and 1 are marked, and the
        // third alone is too short.
        QTest::newRow("no overlap") << "aaa" << "aa" << QList<Range>{{0, 2}};
        QTest::newRow("accents in the text") << "Café Été" << "ete" << QList<Range>{{5, 3}};
        // The query folds to four letters but the mark covers five characters, since the combining
        // accent goes with its e. Ranges count positions in the shown text, not in the folded one.
        QTest::newRow("decomposed text") << QString::fromUtf8("Cafe\u0301 noir") << "café"
                                         << QList<Range>{{0, 5}};
        QTest::newRow("empty query") << "Dupont" << "" << QList<Range>{};
        QTest::newRow("longer query") << "Du" << "Dupont" << QList<Range>{};
    }

    void highlight()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(QList<Range>, ranges);
        QCOMPARE(Spotlight::highlightRanges(text, query), ranges);
    }

    // A record's own text is never read as markup.
    void markupIsEscaped()
    {
        // The tags inside the name must come out as entities, while the mark is real markup and
        // keeps the text's own capital, Fils. Only the start and end are compared, so the way the
        // colour is written stays open.
        const QString styled = Spotlight::highlightedStyledText(QStringLiteral("<b>x</b> & Fils"), QStringLiteral("fils"),
                                                                QColor(Qt::yellow));
        QVERIFY(styled.startsWith(QStringLiteral("&lt;b&gt;x&lt;/b&gt; &amp; <b><font color=")));
        QVERIFY(styled.endsWith(QStringLiteral(">Fils</font></b>")));
    }

    void categories()
    {
        QCOMPARE(Spotlight::categoryFromKey(QStringLiteral("tagsStock")), SpotlightCategory::tagsStock);
        QVERIFY(!Spotlight::categoryFromKey(QStringLiteral("Tags")));
        // The name passed for projects becomes part of their tags' title; the wishlist below uses
        // neither of the names it is given.
        QCOMPARE(Spotlight::categoryTitle(SpotlightCategory::tagsProjects, "Missions", "Catalogue"),
                 QString::fromUtf8("Tags · Missions"));
        QCOMPARE(Spotlight::categoryTitle(SpotlightCategory::wishlist, "Activités", "Catalogue"),
                 QStringLiteral("Liste d'achats"));
        QCOMPARE(Spotlight::categoryTint(SpotlightCategory::tagsClients),
                 Spotlight::categoryTint(SpotlightCategory::clients));
    }

    void sectionsOverASession()
    {
        StoreSandbox sandbox;
        AppDataStore store;
        ClientItem dupont;
        dupont.id = QUuid::createUuid();
        dupont.firstName = QStringLiteral("Jean");
        dupont.lastName = QStringLiteral("Dupont");
        dupont.email = QStringLiteral("jean@dupont.fr");
        ClientItem company;
        company.id = QUuid::createUuid();
        company.company = QStringLiteral("Dupont & Fils");
        store.setClients({dupont, company});

        CommercialDocumentItem invoice;
        invoice.id = QUuid::createUuid();
        invoice.kind = CommercialDocumentKind::invoice;
        invoice.number = QStringLiteral("F-2026-001");
        invoice.clientID = dupont.id;
        CommercialDocumentItem orphan;
        // With no number, this document is shown under the fallback title "Document", and with an
        // unknown client only its notes can match.
        orphan.id = QUuid::createUuid();
        orphan.notes = QStringLiteral("Dupont, à relancer");
        orphan.clientID = QUuid::createUuid();
        store.setDocuments({invoice, orphan});

        ProjectItem untitled;
        // Without a title, the project can match only through its linked client.
        untitled.id = QUuid::createUuid();
        untitled.linkedClientID = dupont.id;
        store.setProjects({untitled});

        TagItem tag;
        tag.id = QUuid::createUuid();
        tag.name = QStringLiteral("Dupont");
        store.setClientTags({tag});

        ExternalTool tool;
        tool.id = QUuid::createUuid();
        tool.name = QStringLiteral("Banque");
        // The login is what makes this tool match "dupont", as its name does not hold the word.
        tool.login = QStringLiteral("dupont");
        tool.password = QStringLiteral("dupont-secret");
        store.setExternalTools({tool});

        Spotlight::Context context;
        // Spaces around the query are dropped before matching; kept, they would find nothing in
        // these records.
        const QList<SpotlightSection> found = Spotlight::sections(store, QStringLiteral("  dupont "), context);
        // Sections without hits are left out, so the positions used below rest on this list: 1 is
        // documents, 2 clients and 3 client tags.
        QCOMPARE(titles(found),
                 (QStringList{"projects:Activité sans titre", "documents:F-2026-001", "documents:Document",
                              "clients:Jean Dupont", "clients:Dupont & Fils", "tagsClients:Dupont",
                              "externalTools:Banque"}));
        const SpotlightHit first = found.at(1).hits().first();
        QCOMPARE(first.badge, QStringLiteral("Facture"));
        QCOMPARE(first.subtitle, QStringLiteral("Jean Dupont"));
        // A document whose client is gone shows its notes.
        QCOMPARE(found.at(1).hits().at(1).subtitle, QStringLiteral("Dupont, à relancer"));
        // The company titles its client and is not repeated below.
        QVERIFY(!found.at(2).hits().at(1).subtitle);
        QCOMPARE(found.at(2).hits().at(0).subtitle, QStringLiteral("jean@dupont.fr"));
        QVERIFY(found.at(3).hits().first().customTint);

        // The password is never searched; the tools hide behind their code.
        QVERIFY(titles(Spotlight::sections(store, QStringLiteral("secret"), context)).isEmpty());
        // Nor their tags.
        TagItem toolTag;
        toolTag.id = QUuid::createUuid();
        toolTag.name = QStringLiteral("Banques en ligne");
        store.setExternalToolTags({toolTag});
        QVERIFY(titles(Spotlight::sections(store, QStringLiteral("banque"), context)).contains("tagsExternalTools:Banques en ligne"));
        // The store does not change here, so the tool and the tag, which both match "banque", can
        // only disappear because of the lock.
        context.externalToolsLocked = true;
        QCOMPARE(titles(Spotlight::sections(store, QStringLiteral("banque"), context)), QStringList());
        // A newline counts as blank too, and a query trimmed to nothing gives no sections at all.
        QVERIFY(Spotlight::sections(store, QStringLiteral(" \n "), context).isEmpty());
        // Only stored fields count: the shown fallback title is not searched.
        QVERIFY(Spotlight::sections(store, QStringLiteral("sans titre"), context).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSpotlight)
#include "tst_spotlight.moc"
