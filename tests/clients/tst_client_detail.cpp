// The client detail panel: linked quotes, invoices, activities and events,
// the general rows, the accordion, the actions and the contact hand-offs;
// the counters and tags of the cards; the grouping by initial.

#include "clients/client_form.h"
#include "clients/client_list_rows.h"
#include "clients/client_rules.h"
#include "components/unsaved_changes.h"
#include "lists/record_list_model.h"
#include "sheets/sheet_chain.h"

#include "clients_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

using namespace ClientsFixture;

namespace {

// The client defaults to number 1, so a project without a linked client has to pass std::nullopt,
// which leaves linkedClientID unset. The status is stored exactly as given, with its case and
// trailing spaces, because the sorting into tabs depends on the exact text.
ProjectItem project(int n, const QString &title, const QString &status, std::optional<int> client = 1,
                    bool cancelled = false)
{
    ProjectItem item;
    item.id = id(n);
    item.title = title;
    item.status = status;
    if (client)
        item.linkedClientID = id(*client);
    item.isCancelled = cancelled;
    return item;
}

CommercialDocumentItem document(int n, CommercialDocumentKind kind, const QString &number, int client)
{
    CommercialDocumentItem item;
    item.id = id(n);
    item.kind = kind;
    item.number = number;
    item.clientID = id(client);
    // One fixed date serves every document built here, so the issue date cannot decide the order
    // in which a test sees them.
    item.issueDate = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
    return item;
}

CustomCalendarEvent event(int n, const QString &title, const QDateTime &date, const QList<int> &clients)
{
    CustomCalendarEvent item;
    item.id = id(n);
    item.title = title;
    item.date = date;
    for (int client : clients)
        item.linkedClientIDs.append(id(client));
    return item;
}

// A field of tag maps.
QStringList field(const QVariantList &rows, const char *name)
{
    // This overload reads plain maps by key. A missing key, or a row that is no map, gives an
    // empty text rather than an error, so a misspelt name shows up as a list of empty strings in
    // the failed comparison.
    QStringList values;
    for (const QVariant &row : rows)
        values << row.toMap().value(QString::fromLatin1(name)).toString();
    return values;
}

// The value type is deduced from the member pointer, so a call such as field(detail.quotes,
// &ClientLinkedRecordValue::title) also states which type the rows must hold. Only QString members
// fit this overload.
template <typename Value>
QStringList field(const QVariantList &rows, QString Value::*member)
{
    QStringList values;
    for (const QVariant &row : rows) {
        // A row of another type is a fault, not an empty text.
        if (!row.canConvert<Value>())
            return {QStringLiteral("not a %1").arg(QString::fromLatin1(QMetaType::fromType<Value>().name()))};
        values << row.value<Value>().*member;
    }
    return values;
}

QList<ClientActivityTabValue> tabsOf(const ClientDetailValue &detail)
{
    // value() gives a default-constructed tab for a variant of another type and reports nothing.
    // The labels are therefore compared through field(), which does check the type, before the
    // tabs are used.
    QList<ClientActivityTabValue> tabs;
    for (const QVariant &tab : detail.activityTabs)
        tabs << tab.value<ClientActivityTabValue>();
    return tabs;
}

// Client 1 owns seven projects, two quotes, one invoice and three events; client 2 has one
// project, one quote and two events; client 3 has nothing. Projects are numbered from 10,
// documents from 30 and events from 40, so no two records share an id. Changing one entry shifts
// the counts expected by several tests below.
AppDatabase linkedSession()
{
    AppDatabase db = Session::withClients({person(1, "Léa", "Durand"), business(2, "Atelier"), person(3, "", "Seul")});
    // The statuses cover the edges of the sorting: "Maquettes" is a running step under another
    // name, "terminé" and "Terminé " differ from the finished status by case or by a space, and
    // Salon is finished and cancelled at once. Perso belongs to no client and must not appear
    // under one.
    db.projects = {
        project(10, "Site", "En cours"),
        project(11, "Logo", "Maquettes"),
        project(12, "Affiche", "Terminé"),
        project(13, "Salon", "Terminé", 1, true),
        project(14, "Catalogue", "À venir"),
        project(15, "Flyer", "terminé"),
        project(16, "Autre", "En cours", 2),
        project(17, "Perso", "En cours", std::nullopt),
        project(18, "Vitrine", "Terminé "),
    };
    db.documents = {
        document(30, CommercialDocumentKind::quote, "D-2026-001", 1),
        document(31, CommercialDocumentKind::invoice, "F-2026-001", 1),
        document(32, CommercialDocumentKind::quote, "D-2026-002", 2),
        document(33, CommercialDocumentKind::quote, "D-2026-003", 1),
    };
    // The date is fixed rather than read from the clock, so the results do not depend on the day
    // of the run. "Ancien" is a year older but stored second, which makes the sort visible, while
    // events 40 and 42 share one date and show that ties are left in place.
    const QDateTime today(QDate(2026, 6, 1), QTime(10, 0));
    db.customCalendarEvents = {
        event(40, "Rendez-vous", today, {1, 2}),
        event(41, "Ancien", today.addYears(-1), {1}),
        event(42, "Même jour", today, {1}),
        event(43, "Autre client", today, {2}),
    };
    return db;
}

} // namespace

// Each test builds its own Session, so stores, recorded alerts and opened addresses are not shared
// between tests. A slot with a _data partner runs once for each row that partner adds.
class TestClientDetail : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linkedRecordsOfAClient()
    {
        Session session(linkedSession());
        const ClientDetailValue detail = session.clients->detail(idText(1));
        QCOMPARE(detail.id, idText(1));
        QCOMPARE(detail.name, QStringLiteral("DURAND Léa"));
        QCOMPARE(field(detail.quotes, &ClientLinkedRecordValue::title), QStringList({"D-2026-001", "D-2026-003"}));
        QCOMPARE(field(detail.invoices, &ClientLinkedRecordValue::title), QStringList({"F-2026-001"}));
        QCOMPARE(field(detail.quotes, &ClientLinkedRecordValue::id), QStringList({idText(30), idText(33)}));
        const QList<ClientActivityTabValue> tabs = tabsOf(detail);
        // Client 1's seven projects split into 4 running, 1 upcoming, 1 finished and 1 cancelled.
        // This comparison must come before tabs[0] to tabs[3] are read, since it also proves that
        // four tabs exist.
        QCOMPARE(field(detail.activityTabs, &ClientActivityTabValue::label),
                 QStringList({"En cours (4)", "À venir (1)", "Finalisé (1)", "Annulé (1)"}));
        // Exact texts: a lower-case or spaced "Terminé" is still running.
        QCOMPARE(field(tabs[0].projects, &ClientLinkedRecordValue::title),
                 QStringList({"Site", "Logo", "Flyer", "Vitrine"}));
        QCOMPARE(field(tabs[2].projects, &ClientLinkedRecordValue::title), QStringList({"Affiche"}));
        // Salon carries the status "Terminé" as well, but cancellation wins: it is listed here and
        // not in the finished tab. That keeps each project in a single tab, so the tab counts add
        // up to the activityCount of 7.
        QCOMPARE(field(tabs[3].projects, &ClientLinkedRecordValue::title), QStringList({"Salon"}));
        QCOMPARE(detail.activityCount, 7);
        // Earliest first; equal dates keep the store order.
        QCOMPARE(field(detail.events, &ClientEventValue::title), QStringList({"Ancien", "Rendez-vous", "Même jour"}));
        // Event 40 is linked to clients 1 and 2 and shows up for both, while event 43 reaches
        // client 2 alone.
        QCOMPARE(field(session.clients->detail(idText(2)).events, &ClientEventValue::title),
                 QStringList({"Rendez-vous", "Autre client"}));

        // A client without any record still gets the four tabs, but their labels drop the number
        // instead of showing "(0)". Index 3 below is the cancelled tab, which brings its own text
        // for the empty state.
        const ClientDetailValue alone = session.clients->detail(idText(3));
        QCOMPARE(field(alone.activityTabs, &ClientActivityTabValue::label),
                 QStringList({"En cours", "À venir", "Finalisé", "Annulé"}));
        QCOMPARE(field(alone.activityTabs, &ClientActivityTabValue::emptyText).at(3),
                 QStringLiteral("Les activités annulées de ce client apparaîtront ici."));
        QVERIFY(alone.quotes.isEmpty());
        QVERIFY(alone.events.isEmpty());
        // An unknown id yields a default value, not an error, and the comparison covers the whole
        // value.
        QCOMPARE(session.clients->detail(idText(99)), ClientDetailValue());
    }

    void cardCountersAndTags()
    {
        AppDatabase db = linkedSession();
        db.clientTags = {StoreSandbox::tag(50, "A"), StoreSandbox::tag(51, "B"), StoreSandbox::tag(52, "C")};
        // The tags are given as 52, 99, 50. Number 99 matches no tag and is skipped, and the other
        // two come out as A, C because the order of the settings replaces the order of the record.
        db.clients[0].tagIDs = {id(52), id(99), id(50)};
        Session session(db);
        // For client 1 the active count is 5: Site, Logo, Catalogue, Flyer and Vitrine. It differs
        // from the 4 of the running tab because Catalogue, still upcoming, is counted here too.
        // Affiche and Salon drop out through their exact "Terminé" status.
        const auto stats = ClientRules::clientStats(session.store->projects(), session.store->documents());
        // Every project not exactly "Terminé" counts as active, upcoming ones and "terminé" too.
        QCOMPARE(stats.value(id(1)), (ClientRules::ClientStats{5, 2, 1}));
        QCOMPARE(stats.value(id(2)), (ClientRules::ClientStats{1, 1, 0}));
        // A client without projects or documents has no entry at all, so a caller must look up
        // with a default instead of expecting a row of zeros.
        QVERIFY(!stats.contains(id(3)));
        // A card's tags: the known ones, in the order of the settings.
        QStringList tagNames;
        for (const TagItem &tag : ClientRules::tagsOfClient(session.store->clients().first(), session.store->clientTags()))
            tagNames << tag.name;
        QCOMPARE(tagNames, QStringList({"A", "C"}));
    }

    void generalRows_data()
    {
        QTest::addColumn<ClientItem>("client");
        QTest::addColumn<QStringList>("rows");
        // The company of an individual must not surface, and such a client has no SIRET row. With
        // only the second address line filled, the address is that line alone, without a leading
        // comma.
        ClientItem individual = person(1, "Léa", "Durand");
        individual.company = QStringLiteral("Hidden");
        individual.addressLine2 = QStringLiteral("75001 Paris");
        QTest::newRow("individual") << individual
                                    << QStringList{"Nom=DURAND Léa", "Email=Non renseigné", "Téléphone=Non renseigné",
                                                   "Adresse=75001 Paris"};
        ClientItem company = business(2, "");
        company.email = QStringLiteral("a@b.fr");
        company.addressLine1 = QStringLiteral("1 rue Haute");
        company.addressLine2 = QStringLiteral("75001 Paris");
        QTest::newRow("business") << company
                                  << QStringList{"Entreprise=Non renseignée", "Email=a@b.fr", "Téléphone=Non renseigné",
                                                 "Adresse=1 rue Haute, 75001 Paris", "SIRET=Non renseigné"};
        // Only an empty text gets the placeholder: the single spaces in the company and the phone
        // are shown as they are, while the untouched email is replaced. The address row disappears
        // when both of its lines are empty.
        ClientItem spaces = business(3, " ");
        spaces.phone = QStringLiteral(" ");
        QTest::newRow("spaces count as text") << spaces
                                              << QStringList{"Entreprise= ", "Email=Non renseigné", "Téléphone= ",
                                                             "SIRET=Non renseigné"};
    }
    void generalRows()
    {
        QFETCH(ClientItem, client);
        QFETCH(QStringList, rows);
        // Each pair is flattened to "label=value", so one comparison checks the labels, the
        // values, their order and the absence of extra rows.
        QStringList shown;
        for (const auto &[label, value] : ClientRules::generalInfoRows(client))
            shown << label + "=" + value;
        QCOMPARE(shown, rows);
    }

    void contactHandOffs_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("mailto");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("tel");
        QTest::newRow("plain") << "lea@exemple.fr" << "mailto:lea@exemple.fr" << "+33 6 12 34 56 78"
                               << "tel:+33612345678";
        // The characters ?, = and & are escaped to %3F, %3D and %26, so the whole text stays one
        // recipient and cannot start a subject or a copy field. The @ is left readable.
        QTest::newRow("headers cannot be added")
            << "a b?subject=x&cc=y@z.fr" << "mailto:a%20b%3Fsubject%3Dx%26cc%3Dy@z.fr" << "06.12.34.56.78"
            << "tel:0612345678";
        // A plus in the address becomes %2B. In a phone number a plus is kept at the start, as in
        // the first row, but dropped further on: "(01) 23-45 ext+9" is reduced to 0123459.
        QTest::newRow("accented, plus") << "léa+devis@exemple.fr" << "mailto:l%C3%A9a%2Bdevis@exemple.fr"
                                        << "(01) 23-45 ext+9" << "tel:0123459";
        // An empty expected tel stands for a number without digits: messageClient() then returns
        // false, opens nothing and leaves one feedback.
        QTest::newRow("no digit") << "x" << "mailto:x" << "inconnu" << "";
    }
    void contactHandOffs()
    {
        QFETCH(QString, email);
        QFETCH(QString, mailto);
        QFETCH(QString, phone);
        QFETCH(QString, tel);
        ClientItem client = person(1, "Léa", "Durand");
        client.email = email;
        client.phone = phone;
        Session session(Session::withClients({client}));
        QVERIFY(session.clients->emailClient(idText(1)));
        QCOMPARE(session.openedURLs, QStringList{mailto});
        // The opener appends to one list for mail and phone alike, so it is emptied before the
        // phone is tried.
        session.openedURLs.clear();
        QCOMPARE(session.clients->messageClient(idText(1)), !tel.isEmpty());
        QCOMPARE(session.openedURLs, tel.isEmpty() ? QStringList() : QStringList{tel});
        QCOMPARE(session.services->feedbacks.size(), tel.isEmpty() ? 1 : 0);
    }

    void phoneWithoutHandlerIsCopied()
    {
        ClientItem client = person(1, "Léa", "Durand");
        client.phone = QStringLiteral("06 12 34 56 78");
        Session session(Session::withClients({client, person(2, "", "Vide")}));
        // The opener reads this flag at each call, so it can be set after the session is built.
        // The address is recorded even when it is refused, which is why openedURLs still holds the
        // tel link below.
        session.acceptsURLs = false;
        QVERIFY(!session.clients->messageClient(idText(1)));
        QCOMPARE(session.openedURLs, QStringList{"tel:0612345678"});
        // The clipboard receives the number as it was typed, spaces included, not the digits-only
        // form used for the tel link.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("06 12 34 56 78"));
        QCOMPARE(session.services->feedbacks.size(), 1);
        QCOMPARE(session.services->feedbacks.first().title, QStringLiteral("Numéro copié"));
        // Nothing to hand over without an address or a number.
        session.openedURLs.clear();
        QVERIFY(!session.clients->emailClient(idText(2)));
        QVERIFY(!session.clients->messageClient(idText(2)));
        QVERIFY(session.openedURLs.isEmpty());
    }

    void accordionAndSubTabOutliveTheClientShown()
    {
        Session session(linkedSession());
        QVERIFY(session.clients->openClientSection().isEmpty());
        session.clients->selectClient(idText(1));
        // One text holds the open section, so opening "quotes" closes "general", and toggling the
        // open section again leaves the text empty.
        session.clients->toggleSection("general");
        session.clients->toggleSection("quotes");
        QCOMPARE(session.clients->openClientSection(), QStringLiteral("quotes"));
        session.clients->toggleSection("quotes");
        QVERIFY(session.clients->openClientSection().isEmpty());
        session.clients->toggleSection("invoices");
        session.clients->setClientActivitiesSubTab("cancelled");
        // The open section and the activities tab belong to the clients section and not to the
        // selected client, so a change of selection must not reset them.
        session.clients->selectClient(idText(2));
        QCOMPARE(session.clients->openClientSection(), QStringLiteral("invoices"));
        QCOMPARE(session.clients->clientActivitiesSubTab(), QStringLiteral("cancelled"));
        QVERIFY(session.clients->hasSelection());
        session.clients->closeClientDetail();
        QVERIFY(session.clients->selectedClientID().isEmpty());
        QVERIFY(!session.clients->hasSelection());
    }

    void menuCommandsOpenTheForms()
    {
        ClientItem client = business(1, "Atelier");
        client.contacts = {CompanyContact{id(60), "Jean", "Roux", "", "", ""},
                           CompanyContact{id(61), "Léa", "Blanc", "", "", ""}};
        Session session(Session::withClients({client}));
        SheetChain *chain = session.sheets()->chain();
        session.clients->openCreationForm();
        // The second argument tells the two uses of the same sheet apart: false after the creation
        // command, true once an existing client is being edited.
        QVERIFY(chain->isOpenFor("clientForm", false));
        chain->closeAll();
        session.clients->selectClient(idText(1));
        session.clients->editSelection();
        QVERIFY(chain->isOpenFor("clientForm", true));
        ClientForm *form = session.clients->form();
        QCOMPARE(form->draft(), client);
        QCOMPARE(form->contacts().size(), 2);
        QVERIFY(form->isContactExpanded(form->contacts().at(1)));
    }

    void actionsHandOverToTheModalLayer()
    {
        Session session(linkedSession());
        SheetChain *chain = session.sheets()->chain();
        session.clients->selectClient(idText(1));
        session.clients->openLinkedDocument(idText(31));
        QCOMPARE(chain->kinds(), QStringList{"linkedDocumentPopup"});
        // The chain is emptied between the two actions, because kinds() lists what is open and the
        // next comparison expects a single sheet.
        chain->closeAll();
        session.clients->openLinkedProject(idText(10));
        QCOMPARE(chain->kinds(), QStringList{"linkedProjectPopup"});
        chain->closeAll();

        session.clients->requestDeletion(idText(1));
        QVERIFY(session.sheets()->deletionTargetID().toUpper().endsWith(idText(1)));
        // The deletion is carried out directly on the pending target, in place of a confirmation
        // by the user. The client leaves the store later, hence the wait, and the selection
        // pointing at it must be cleared as well.
        session.sheets()->performDeletion(*session.sheets()->deletionTarget());
        QTRY_COMPARE(session.store->clients().size(), 2);
        QVERIFY(session.clients->selectedClientID().isEmpty());
    }

    void listRowsGroupAndCount()
    {
        AppDatabase db = linkedSession();
        db.clientTags = {StoreSandbox::tag(50, "A"), StoreSandbox::tag(51, "B")};
        db.clients[1].tagIDs = {id(51), id(50)};
        Session session(db);
        // The source model supplies only the sort name and the tag ids. The initial, the counters
        // and the card tags read below are added by ClientListRows on top of it.
        RecordListModel source(
            [](const ListData &data, qsizetype p) { return data.clients.at(p).id; },
            {RecordListModel::Role{"sortName",
                                   [](const ListData &d, qsizetype p) { return QVariant(d.clients.at(p).sortName()); }},
             RecordListModel::Role{"tagIDs", [](const ListData &d, qsizetype p) {
                                       QStringList ids;
                                       for (const QUuid &tag : d.clients.at(p).tagIDs)
                                           ids << tag.toString(QUuid::WithoutBraces).toUpper();
                                       return QVariant(ids);
                                   }}});
        ListData data;
        data.clients = session.store->clients();
        // The list gives positions in data.clients in display order: 1, 0, 2 puts Atelier first,
        // then Durand, then Seul. Row 0 is therefore client 2 with its one quote, and row 1 is
        // client 1 with its one invoice.
        source.setRows(data, {1, 0, 2}, true);
        ClientListRows *rows = session.clients->rows();
        rows->setSourceModel(&source);
        const QHash<int, QByteArray> roles = rows->roleNames();
        // Roles are looked up by name in reverse. A name missing from roleNames() gives key 0, the
        // display role, rather than a failure here.
        const auto value = [&](int row, const QByteArray &name) { return rows->index(row, 0).data(roles.key(name)); };
        QCOMPARE(value(0, "initial").toString(), QStringLiteral("A"));
        QCOMPARE(value(1, "initial").toString(), QStringLiteral("D"));
        QCOMPARE(value(0, "quotes").toInt(), 1);
        QCOMPARE(value(1, "invoices").toInt(), 1);
        QCOMPARE(value(2, "active").toInt(), 0);
        QCOMPARE(field(value(0, "cardTags").toList(), "name"), QStringList({"A", "B"}));
        // The source is a local declared after the session, so it is destroyed first. Detaching it
        // keeps the rows, which live as long as the session, from pointing at a dead model.
        rows->setSourceModel(nullptr);
    }

    void initialsOfTheGrouping_data()
    {
        QTest::addColumn<ClientItem>("client");
        QTest::addColumn<QString>("initial");
        QTest::newRow("lower case") << person(1, "Jean", "martin") << "M";
        QTest::newRow("accent kept") << person(2, "", "émilie") << "É";
        // A last name made of spaces counts as blank, so the first name supplies the letter. Only
        // when both are blank does the client fall under "#", as in the next row.
        QTest::newRow("first name") << person(3, "zoé", " ") << "Z";
        QTest::newRow("blank") << person(4, " ", "\t") << "#";
        QTest::newRow("business ignores names") << [] {
            ClientItem c = business(5, "  atelier");
            c.lastName = QStringLiteral("Zed");
            return c;
        }() << "A";
        // The letter and its combining accent are two code units but one visible character. The
        // initial must keep both; taking a single QChar would lose the accent.
        QTest::newRow("combining accent") << person(6, "", QStringLiteral("e\u0301lise")) << QStringLiteral("E\u0301");
    }
    void initialsOfTheGrouping()
    {
        QFETCH(ClientItem, client);
        QFETCH(QString, initial);
        QCOMPARE(ClientRules::initial(client), initial);
    }
};

// The clipboard needs a QGuiApplication, which the guiless variant of this macro does not create.
QTEST_MAIN(TestClientDetail)
#include "tst_client_detail.moc"
