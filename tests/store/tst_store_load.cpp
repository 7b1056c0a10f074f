// Loading a session file brings older files up to date: statuses that must
// exist, renamed and dropped statuses, protected sets, codes stored as typed,
// a search mode no longer used, and defaults for absent parts.

#include "store/app_data_store.h"

#include "store_sandbox.h"

namespace {

// Numbers the items consecutively from first, so three names take 100, 101 and 102. A test that
// fills two lists at once passes another start, 200 or 300, for the second, which keeps the
// identifiers of the two apart.
QList<TagItem> tags(const QStringList &names, int first = 100)
{
    QList<TagItem> list;
    for (const QString &name : names)
        list.append(StoreSandbox::tag(first++, name));
    return list;
}

QStringList names(const QList<TagItem> &list)
{
    return StoreSandbox::names(list);
}

// Looks the identifiers up in the list the store ended with, because a status added by the load
// has an identifier the test cannot state beforehand.
QSet<QUuid> idsOf(const QList<TagItem> &list, const QStringList &wanted)
{
    return StoreSandbox::idsNamed(list, wanted);
}

// Writes the session as "database.cdb" and creates a store over it.
std::unique_ptr<AppDataStore> load(const AppDatabase &db)
{
    // The file has to be in place before the constructor runs: the tests read the store right
    // after it, with no call to open anything. The caller's StoreSandbox must already exist as
    // well, since the default path is asked for here.
    StoreSandbox::writeSession(AppDataStore::defaultDatabaseURL().toLocalFile(), db);
    return std::make_unique<AppDataStore>();
}

} // namespace

// Qt Test runs each private slot as a test, once per row of the slot of the same name ending in
// "_data" where there is one. Every test declares its StoreSandbox before its store, so that the
// store is destroyed first, while its folders still exist.
class TestStoreLoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quoteStatusesThatMustExist_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("protectedNames");
        QTest::newRow("draft alone") << QStringList{"Brouillon"}
                                     << QStringList{"Brouillon", "Envoyé", "Validé", "Refusé"}
                                     << QStringList{"Brouillon", "Envoyé", "Validé", "Refusé"};
        // A missing draft is not put back: only the sent, accepted and refused statuses must
        // exist.
        QTest::newRow("none") << QStringList{} << QStringList{"Envoyé", "Validé", "Refusé"}
                              << QStringList{"Envoyé", "Validé", "Refusé"};
        // The missing statuses are inserted at their place rather than appended: "Envoyé" goes
        // after the draft, then "Validé" after it, which leaves "Refusé" last.
        QTest::newRow("accepted goes after sent") << QStringList{"Brouillon", "Refusé"}
                                                  << QStringList{"Brouillon", "Envoyé", "Validé", "Refusé"}
                                                  << QStringList{"Brouillon", "Envoyé", "Validé", "Refusé"};
        // Case and the spaces or tabs around a name are ignored when looking for a status, so this
        // one counts as "Envoyé" and no second is added. The name itself stays as it was written.
        QTest::newRow("sent in capitals with spaces")
            << QStringList{"Brouillon", "  ENVOYÉ\t"} << QStringList{"Brouillon", "  ENVOYÉ\t", "Validé", "Refusé"}
            << QStringList{"Brouillon", "  ENVOYÉ\t", "Validé", "Refusé"};
        // The bytes cc 81 are U+0301, the combining acute accent: "e" followed by it must match
        // the single character "é", and the stored spelling is kept.
        QTest::newRow("sent with a combining accent")
            << QStringList{QString::fromUtf8("Envoye\xcc\x81")}
            << QStringList{QString::fromUtf8("Envoye\xcc\x81"), "Validé", "Refusé"}
            << QStringList{QString::fromUtf8("Envoye\xcc\x81"), "Validé", "Refusé"};
        // With the line break the name matches nothing, so all three statuses are added. There is
        // no draft to follow, so they go to the front, and the stored one comes last, unprotected.
        QTest::newRow("a line break is not trimmed")
            << QStringList{"Envoyé\n"} << QStringList{"Envoyé", "Validé", "Refusé", "Envoyé\n"}
            << QStringList{"Envoyé", "Validé", "Refusé"};
        // A status of the user's own keeps its place, here even before the draft, and gets no
        // protection.
        QTest::newRow("user's own status") << QStringList{"Relancé", "Brouillon"}
                                           << QStringList{"Relancé", "Brouillon", "Envoyé", "Validé", "Refusé"}
                                           << QStringList{"Brouillon", "Envoyé", "Validé", "Refusé"};
    }
    void quoteStatusesThatMustExist()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, protectedNames);
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        db.quoteStatuses = tags(stored);
        auto store = load(db);
        QCOMPARE(names(store->quoteStatuses()), expected);
        QCOMPARE(store->protectedQuoteStatusIDs(), idsOf(store->quoteStatuses(), protectedNames));
        // Compares whole items and not only names, so a load that gave a stored status a new
        // identifier would fail here.
        for (const TagItem &original : db.quoteStatuses)
            QVERIFY(store->quoteStatuses().contains(original));
    }

    void invoiceStatuses_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("cancelled removed, paid added")
            << QStringList{"Brouillon", "Annulé", "Envoyé"} << QStringList{"Brouillon", "Envoyé", "Payé"};
        // Both spellings go: the match ignores case and outer spaces, and removal does not stop at
        // the first one found.
        QTest::newRow("every cancelled removed") << QStringList{"annulé", "Brouillon", " Annulé"}
                                                 << QStringList{"Brouillon", "Envoyé", "Payé"};
        QTest::newRow("none") << QStringList{} << QStringList{"Envoyé", "Payé"};
        // The whole name has to match: "Payé partiellement" does not stand for "Payé", which is
        // still added at the end.
        QTest::newRow("paid goes last") << QStringList{"Payé partiellement", "Brouillon"}
                                        << QStringList{"Payé partiellement", "Brouillon", "Envoyé", "Payé"};
    }
    void invoiceStatuses()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, expected);
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        db.invoiceStatuses = tags(stored);
        auto store = load(db);
        QCOMPARE(names(store->invoiceStatuses()), expected);
        QCOMPARE(store->protectedInvoiceStatusIDs(), idsOf(store->invoiceStatuses(), {"Brouillon", "Envoyé", "Payé"}));
    }

    void listedProtectionIsKept()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        db.quoteStatuses = tags({"Brouillon", "À envoyer", "Validé", "Refusé", "Envoyé"});
        // An identifier that no status of this session has. It must survive the load all the same.
        const QUuid gone = StoreSandbox::uuid(77);
        db.protectedQuoteStatusIDs = QSet<QUuid>{db.quoteStatuses[1].id, gone};
        db.invoiceStatuses = tags({"Brouillon", "Réglé", "Envoyé", "Payé"}, 200);
        db.protectedInvoiceStatusIDs = QSet<QUuid>{db.invoiceStatuses[1].id};
        auto store = load(db);
        QVERIFY(store->protectedQuoteStatusIDs().contains(db.quoteStatuses[1].id));
        QVERIFY(store->protectedQuoteStatusIDs().contains(gone));
        // Four statuses are protected by their names, and the file lists two more, "À envoyer" and
        // the identifier without a status: 4 + 2 = 6.
        QCOMPARE(store->protectedQuoteStatusIDs().size(), 6);
        QVERIFY(store->protectedInvoiceStatusIDs().contains(db.invoiceStatuses[1].id));
        // Three by name, "Brouillon", "Envoyé" and "Payé", plus the listed "Réglé".
        QCOMPARE(store->protectedInvoiceStatusIDs().size(), 4);
    }

    void projectStatusOptions_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("expected");
        // The renamed status keeps its position, and "Annulé" is appended after it.
        QTest::newRow("finished renamed, cancelled added")
            << QStringList{"En cours", "Fini"} << QStringList{"En cours", "Terminé", "Annulé"};
        QTest::newRow("cancelled in any writing") << QStringList{"En cours", " ANNULÉ "}
                                                  << QStringList{"En cours", " ANNULÉ "};
        // Unlike the search for "Annulé", the renaming compares exactly, so "fini" is taken as the
        // user's own word.
        QTest::newRow("lower-case fini stays") << QStringList{"fini"} << QStringList{"fini", "Annulé"};
        // An empty list that is present gains only "Annulé". The full default list is for a store
        // that could not read its file.
        QTest::newRow("none") << QStringList{} << QStringList{"Annulé"};
    }
    void projectStatusOptions()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, expected);
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        db.projectStatusOptions = stored;
        auto store = load(db);
        QCOMPARE(store->projectStatusOptions(), expected);
        // The test fills only the plain names, and the list of tags must follow them in the same
        // order.
        QCOMPARE(names(store->projectStatuses()), expected);
    }

    void finishedProjectsAndStatusesAreRenamed()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        ProjectItem finished;
        finished.id = StoreSandbox::uuid(1);
        finished.status = "Fini";
        ProjectItem lower = finished;
        lower.id = StoreSandbox::uuid(2);
        lower.status = "fini";
        db.projects = {finished, lower};
        db.projectStatusOptions = {"En cours", "Fini"};
        const TagItem stored = StoreSandbox::tag(3, "Fini", TagColorOption::mint);
        // The options name two statuses but only one has a stored tag. The load has to supply the
        // tag of "En cours", which puts the stored one at index 1 below.
        db.projectStatuses = QList<TagItem>{stored};
        auto store = load(db);
        QCOMPARE(store->projects()[0].status, QStringLiteral("Terminé"));
        QCOMPARE(store->projects()[1].status, QStringLiteral("fini"));
        // The stored status keeps its identifier and colour under its new name.
        QCOMPARE(store->projectStatuses()[1], (TagItem{stored.id, "Terminé", TagColorOption::mint}));
        // Both sets must hold the stored identifier, although the file knew that status under its
        // former name.
        QVERIFY(store->nameLockedProjectStatusIDs().contains(stored.id));
        QVERIFY(store->protectedProjectStatusIDs().contains(stored.id));
    }

    void absentPartsTakeTheirDefaults()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        // Only the older single list of tags is filled. The client tags take it over, and the
        // personal ones start empty.
        db.projectTags = tags({"Web", "Print"});
        auto store = load(db);
        QCOMPARE(store->clientProjectTags(), db.projectTags);
        QVERIFY(store->personalProjectTags().isEmpty());
        QCOMPARE(store->urssafSettings(), URSSAFSettings());
        QVERIFY(store->sessionName().isEmpty());
        QVERIFY(store->externalTools().isEmpty() && store->stockSubCategories().isEmpty());
        QVERIFY(store->notificationStates().isEmpty() && store->securityQuestions().isEmpty());
        QVERIFY(!store->sessionProfilePhotoData() && !store->sessionProfileImageName());
    }

    void presentEmptyPartsStayEmpty()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        db.projectTags = tags({"Web"});
        // An optional that holds an empty list is not an absent one: "Web" must not be copied into
        // it from the older list.
        db.clientProjectTags = QList<TagItem>();
        db.personalProjectTags = tags({"Perso"}, 300);
        URSSAFSettings urssaf;
        urssaf.declarationDayOfMonth = 15;
        db.urssafSettings = urssaf;
        db.sessionName = "Atelier";
        db.sessionProfileImageName = "avatar2";
        auto store = load(db);
        QVERIFY(store->clientProjectTags().isEmpty());
        QCOMPARE(store->personalProjectTags(), *db.personalProjectTags);
        QCOMPARE(store->urssafSettings().declarationDayOfMonth, 15);
        QCOMPARE(store->sessionName(), QStringLiteral("Atelier"));
        QCOMPARE(store->sessionProfileImageName(), QStringLiteral("avatar2"));
    }

    void searchModeNoLongerUsed_data()
    {
        QTest::addColumn<bool>("allFields");
        QTest::addColumn<QList<SearchScopeField>>("fields");
        QTest::addColumn<QList<SearchScopeField>>("expected");
        // With every field searched and none chosen, the choice falls back to the title alone, so
        // that a search still has a field.
        QTest::newRow("all fields, none chosen")
            << true << QList<SearchScopeField>{} << QList<SearchScopeField>{SearchScopeField::title};
        QTest::newRow("all fields, some chosen")
            << true << QList<SearchScopeField>{SearchScopeField::tags, SearchScopeField::notes}
            << QList<SearchScopeField>{SearchScopeField::tags, SearchScopeField::notes};
        // The fallback belongs to the old mode only: an empty choice made without it stays empty.
        QTest::newRow("chosen fields, none chosen")
            << false << QList<SearchScopeField>{} << QList<SearchScopeField>{};
    }
    void searchModeNoLongerUsed()
    {
        QFETCH(bool, allFields);
        QFETCH(QList<SearchScopeField>, fields);
        QFETCH(QList<SearchScopeField>, expected);
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        db.preferences.searchSettings = SearchSettings{allFields, fields};
        auto store = load(db);
        QVERIFY(!store->preferences().searchSettings.useAllFields);
        QCOMPARE(store->preferences().searchSettings.enabledFields, expected);
    }

    void codesBecomeDigests_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        const QString digest = AppDataStore::codeDigest("1234");
        QTest::newRow("digest") << digest << digest;
        // Capitals are not recognised as a stored digest, so the text is digested like any typed
        // code.
        QTest::newRow("digest in capitals") << digest.toUpper() << AppDataStore::codeDigest(digest.toUpper());
        QTest::newRow("typed") << "1234" << digest;
        // Outer white space is removed before digesting, the line break included, which differs
        // from the status names above.
        QTest::newRow("typed with spaces") << " 1234\n" << digest;
        QTest::newRow("no code") << "" << "";
    }
    void codesBecomeDigests()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        db.preferences.appPassword = stored;
        db.preferences.externalToolsAccessCode = stored;
        auto store = load(db);
        QCOMPARE(store->preferences().appPassword, expected);
        QCOMPARE(store->preferences().externalToolsAccessCode, expected);
        // The next save writes the stored form.
        QVERIFY(!store->save());
        QCOMPARE(StoreSandbox::readSession(sandbox.databasePath())->preferences.appPassword, expected);
    }

    // A data folder's file of an older version holds no identifier: the one
    // its first read gives it is kept until a save writes it; a file of an
    // older version put there after that save is another session.
    void sessionWithoutIdentifierKeepsTheOneGivenUntilItsSave()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        db.sessionID.reset();
        StoreSandbox::writeSession(sandbox.databasePath(), db);
        QUuid first;
        {
            // This store only reads and is destroyed without a save, so the identifier it gave is
            // not in the session file.
            AppDataStore store;
            first = store.sessionID();
            QVERIFY(!first.isNull());
        }
        // Writes the file again without an identifier, so an equal one below can only come from
        // what was kept outside it.
        StoreSandbox::writeSession(sandbox.databasePath(), db);
        {
            AppDataStore second;
            QCOMPARE(second.sessionID(), first);
            // save() returns an error or nothing, so the negation means that it succeeded.
            QVERIFY(!second.save());
            QCOMPARE(*StoreSandbox::readSession(sandbox.databasePath())->sessionID, first);
        }
        StoreSandbox::writeSession(sandbox.databasePath(), db);
        AppDataStore third;
        QVERIFY(!third.sessionID().isNull());
        QVERIFY(third.sessionID() != first);
    }

    void unreadableFileLeavesTheStoreAtItsDefaults()
    {
        StoreSandbox sandbox;
        QByteArray bytes = *AppDatabase::encode(StoreSandbox::session(), SessionFileFormat::save);
        // Keys are case-sensitive, so this one letter makes a required part missing while the JSON
        // stays well formed.
        bytes.replace("\"preferences\":", "\"Preferences\":");
        StoreSandbox::writeBytes(sandbox.databasePath(), bytes);
        // Has to come before the store is built, since the constructor logs the message. Qt Test
        // also fails the test if the message never arrives.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur chargement : .*preferences"));
        AppDataStore store;
        QVERIFY(store.clients().isEmpty());
        QVERIFY(store.loadError().contains("preferences"));
        QCOMPARE(store.projectStatusOptions(), QStringList({"En cours", "À venir", "Terminé", "Annulé"}));
        // A failed load must leave the user's file exactly as it was, byte for byte, and not write
        // the defaults over it.
        QCOMPARE(StoreSandbox::readBytes(sandbox.databasePath()), bytes);
    }
};

QTEST_GUILESS_MAIN(TestStoreLoad)
#include "tst_store_load.moc"
