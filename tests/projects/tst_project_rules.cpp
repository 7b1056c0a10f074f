// Rules of the activities: option lists, cancel and reactivate with their
// invoices, the finish, links kept on both sides, events, attachments,
// shortcuts and the form's create and update.

#include "projects/project_rules.h"

#include "projects_fixture.h"

#include <QtTest>

using namespace ProjectsFixture;
using namespace ProjectRules;

// Each test that needs a store creates its own sandbox and store, so no test depends on another.
// Records are read again from the store after each call, because the rules change the stored
// copies and not the local ones. Local records such as doc or p therefore serve as the state
// before the call.
class TestProjectRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The clear-all button counts the filters it clears, and only those.
    void activeFilters_data()
    {
        // A case number for the switch in activeFilters, which sets the matching filter; 0 leaves
        // the defaults.
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("active");
        QTest::newRow("nothing chosen") << 0 << false;
        QTest::newRow("year") << 1 << true;
        QTest::newRow("month") << 2 << true;
        QTest::newRow("status") << 3 << true;
        QTest::newRow("tag") << 4 << true;
        QTest::newRow("no-tag entry") << 5 << true;
        QTest::newRow("client") << 6 << true;
        // Four settings are changed in one row: each shapes what is listed, yet none lights the
        // clear-all button.
        QTest::newRow("tab, archive, search and order") << 7 << false;
    }
    void activeFilters()
    {
        QFETCH(int, change);
        QFETCH(bool, active);
        ProjectFilters filters;
        switch (change) {
        case 1: filters.selectedProjectYearFilter = 2025; break;
        case 2: filters.selectedProjectMonthFilter = 3; break;
        case 3: filters.selectedProjectStatusFilter = {"En cours"}; break;
        case 4: filters.selectedProjectTagFilter = {id(40)}; break;
        // The no-tag entry is a reserved id inside the tag filter, so it counts like a chosen tag.
        case 5: filters.selectedProjectTagFilter = {QUuid("00000000-0000-0000-0000-000000000001")}; break;
        case 6: filters.selectedProjectClientFilter = id(7); break;
        case 7:
            filters.selectedProjectTab = "Clients";
            filters.showArchivedProjects = true;
            filters.searchText = "logo";
            filters.projectSortOrderRaw = "alphabetical";
            break;
        default: break;
        }
        QCOMPARE(hasActiveProjectFilters(filters), active);
        // Run for each row, so a filter that is counted but not cleared would fail here.
        filters.clearAll();
        QVERIFY(!hasActiveProjectFilters(filters));
    }

    void optionListsFallBackOnlyWhenEmpty()
    {
        QCOMPARE(storedListOrDefault({}, defaultStatusOptions()),
                 QStringList({"En cours", "À venir", "Terminé"}));
        // A list holding one empty string is not an empty list, so the defaults do not replace it.
        QCOMPARE(storedListOrDefault({""}, defaultStatusOptions()), QStringList({""}));
        // Stored values come back untouched: spaces, order and duplicates are kept.
        QCOMPARE(storedListOrDefault({" b ", "a", "a"}, defaultTypeLabels()), QStringList({" b ", "a", "a"}));

        StoreSandbox sandbox;
        auto store = storeOver();
        store->setProjectTypeOptions({"Pros"});
        // With one stored label, the second of the pair falls back to "Autre".
        QCOMPARE(typeLabels(*store), std::make_pair(QString("Pros"), QString("Autre")));
        store->setProjectStatusOptions({"En cours", "terminé", "Terminé"});
        // The filter list merges spellings that differ only in case and keeps the first, so
        // "Terminé" gives way to "terminé".
        QCOMPARE(statusFilterOptions(*store), QStringList({"En cours", "terminé"}));
    }

    // Cancelling then reactivating, one invoice linked to the activity.
    void cancelAndReactivate_data()
    {
        QTest::addColumn<bool>("paidExists");
        QTest::addColumn<int>("invoiceStatus"); // 0: none, 901 draft, 902 sent
        QTest::addColumn<bool>("withDeposit");
        QTest::addColumn<QString>("projectStatus");
        QTest::addColumn<bool>("movesToPaid");

        // An invoice moves to paid when it has a deposit, is not a draft and a paid status exists.
        // The activity's own status plays no part, as the first two rows show.
        QTest::newRow("sent, deposit, running") << true << 902 << true << "En cours" << true;
        QTest::newRow("sent, deposit, finished") << true << 902 << true << "Terminé" << true;
        // An invoice without a status is not a draft, so it moves too.
        QTest::newRow("no status, deposit") << true << 0 << true << "En cours" << true;
        QTest::newRow("sent, no deposit") << true << 902 << false << "En cours" << false;
        QTest::newRow("draft, deposit") << true << 901 << true << "En cours" << false;
        // The deposit would qualify, but there is no paid status to move to, so the invoice keeps
        // 902.
        QTest::newRow("sent, deposit, no paid status") << false << 902 << true << "Terminé" << false;
    }
    void cancelAndReactivate()
    {
        QFETCH(bool, paidExists);
        QFETCH(int, invoiceStatus);
        QFETCH(bool, withDeposit);
        QFETCH(QString, projectStatus);
        QFETCH(bool, movesToPaid);

        StoreSandbox sandbox;
        auto store = storeOver();
        store->setInvoiceStatuses(invoiceStatuses(paidExists));
        ProjectItem p = project(1, "Site vitrine", projectStatus);
        CommercialDocumentItem doc =
            invoice(10, "F-1", invoiceStatus ? std::optional<QUuid>(id(invoiceStatus)) : std::nullopt);
        // The link is set on the invoice alone; the activity's own linkedInvoiceIDs is not filled
        // in. Cancelling must therefore find its invoices from the documents' side.
        doc.linkedProjectIDs = {p.id};
        if (withDeposit) {
            Encaissement refunded = deposit(100);
            // A refunded deposit still counts as a deposit when it is decided whether the invoice
            // moves to paid.
            refunded.isRefunded = true;
            doc.encaissements = {refunded};
        }
        // Set beforehand so that the end of the test can show that reactivation clears it.
        doc.acompteRefundStatus = AcompteRefundStatus::kept;
        // It would qualify with its sent status and deposit, but it names no activity, so it must
        // stay as it is.
        CommercialDocumentItem other = invoice(11, "F-2", id(902));
        other.encaissements = {deposit(50)};
        store->setProjects({p});
        store->setDocuments({doc, other});

        // A fixed time lets the dates written by the cancellation be compared exactly.
        const QDateTime now(QDate(2026, 4, 1), QTime(12, 0));
        QVERIFY(cancelProject(*store, p.id, now));
        const ProjectItem cancelled = store->projects().at(0);
        QVERIFY(cancelled.isCancelled);
        QCOMPARE(cancelled.status, QString("Annulé"));
        QCOMPARE(cancelled.preCancelStatus, std::optional<QString>(projectStatus));
        QCOMPARE(cancelled.cancelledAt, std::optional<QDateTime>(now));
        const CommercialDocumentItem afterCancel = store->documents().at(0);
        if (movesToPaid) {
            QCOMPARE(afterCancel.statusID, std::optional<QUuid>(id(903)));
            // The status before the move is remembered on the invoice: 902 for a sent one, nothing
            // for one that had no status.
            QCOMPARE(afterCancel.preCancelStatusID, doc.statusID);
            QCOMPARE(afterCancel.encaissementDate, std::optional<QDateTime>(now));
        } else {
            // The whole record is compared, so an invoice that does not move must not gain a date
            // or a remembered status either.
            QCOMPARE(afterCancel, doc);
        }
        // A document of no activity is never written.
        QCOMPARE(store->documents().at(1), other);
        // Cancelling twice changes nothing.
        QVERIFY(!cancelProject(*store, p.id, now.addDays(1)));
        QCOMPARE(store->projects().at(0), cancelled);

        QVERIFY(reactivateProject(*store, p.id));
        const ProjectItem back = store->projects().at(0);
        QVERIFY(!back.isCancelled);
        QCOMPARE(back.status, projectStatus);
        QVERIFY(!back.preCancelStatus && !back.cancelledAt);
        const CommercialDocumentItem afterReactivate = store->documents().at(0);
        // An invoice that had no status has nothing to remember: it stays paid.
        const bool staysPaid = movesToPaid && !doc.statusID;
        // For a sent invoice the path is 902, then 903 with 902 remembered, then 902 again. For
        // one without a status it is nothing, then 903 with nothing remembered, so 903 stays.
        QCOMPARE(afterReactivate.statusID, staysPaid ? std::optional<QUuid>(id(903)) : doc.statusID);
        QVERIFY(!afterReactivate.preCancelStatusID);
        // Deposit decisions are forgotten, on every linked invoice.
        QVERIFY(!afterReactivate.acompteRefundStatus);
        // An activity that is not cancelled cannot be reactivated; the call returns false.
        QVERIFY(!reactivateProject(*store, p.id));
    }

    // The first cancellation moves the invoice from 902 to 903 and remembers 902. The second finds
    // it already at 903 and must not remember that instead, or reactivation would bring back the
    // paid status.
    void invoiceOfTwoActivitiesKeepsItsFirstStatus()
    {
        StoreSandbox sandbox;
        auto store = storeOver();
        store->setInvoiceStatuses(invoiceStatuses(true));
        CommercialDocumentItem doc = invoice(10, "F-1", id(902));
        doc.linkedProjectIDs = {id(1), id(2)};
        doc.encaissements = {deposit(10)};
        store->setProjects({project(1, "A"), project(2, "B")});
        store->setDocuments({doc});
        QVERIFY(cancelProject(*store, id(1), QDateTime::currentDateTime()));
        QVERIFY(cancelProject(*store, id(2), QDateTime::currentDateTime()));
        QCOMPARE(store->documents().at(0).preCancelStatusID, std::optional<QUuid>(id(902)));
        QVERIFY(reactivateProject(*store, id(2)));
        // Reactivating one of the two activities is enough to restore the invoice, although the
        // other is still cancelled.
        QCOMPARE(store->documents().at(0).statusID, std::optional<QUuid>(id(902)));
        QVERIFY(store->projects().at(0).isCancelled);
    }

    void reactivationWithoutRememberedStatusGivesEnCours()
    {
        StoreSandbox sandbox;
        auto store = storeOver();
        // The record is cancelled but has no preCancelStatus, so there is nothing to restore and
        // "En cours" is used.
        ProjectItem p = project(1, "A", "Annulé");
        p.isCancelled = true;
        store->setProjects({p});
        QVERIFY(reactivateProject(*store, p.id));
        QCOMPARE(store->projects().at(0).status, QString("En cours"));
    }

    // The photo a saved form keeps: the chosen one first; else the linked
    // client's, unless the visual was removed, an icon chosen, the activity
    // personal or the client gone.
    void formPhoto_data()
    {
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("clientNumber");
        QTest::addColumn<QString>("expected");
        // The cleared flag stops the client's photo from coming back, but it does not override a
        // photo chosen afterwards.
        QTest::newRow("removed, then a photo chosen") << true << "file:///p.jpg" << "" << "Client" << 50 << "file:///p.jpg";
        QTest::newRow("removed") << true << "" << "" << "Client" << 50 << "";
        QTest::newRow("own photo") << false << "file:///p.jpg" << "icon_x" << "Client" << 50 << "file:///p.jpg";
        QTest::newRow("icon") << false << "" << "icon_x" << "Client" << 50 << "";
        QTest::newRow("personal") << false << "" << "" << "Personnel" << 50 << "";
        QTest::newRow("client's photo") << false << "" << "" << "Client" << 50 << "file:///client.jpg";
        // No client 59 is stored, so the link leads nowhere and no photo is found.
        QTest::newRow("client gone") << false << "" << "" << "Client" << 59 << "";
        QTest::newRow("no client") << false << "" << "" << "Client" << 0 << "";
    }
    // One client, number 50, is in the store with a photo. Each row fills in a form and compares
    // the photo it would be saved with.
    void formPhoto()
    {
        QFETCH(bool, cleared);
        QFETCH(QString, photo);
        QFETCH(QString, icon);
        QFETCH(QString, type);
        QFETCH(int, clientNumber);
        QFETCH(QString, expected);
        StoreSandbox sandbox;
        auto store = storeOver();
        ClientItem client;
        client.id = id(50);
        client.photoURL = QUrl("file:///client.jpg");
        store->setClients({client});
        ProjectFormData form;
        form.photoExplicitlyCleared = cleared;
        if (!photo.isEmpty())
            form.photoURL = QUrl(photo);
        if (!icon.isEmpty())
            form.iconName = icon;
        form.type = type;
        // 0 stands for no linked client and leaves the field unset.
        if (clientNumber)
            form.linkedClientID = id(clientNumber);
        const std::optional<QUrl> result = resolvedPhotoURL(*store, form);
        // No photo is shown as an empty string, so that the table can hold plain text.
        QCOMPARE(result ? result->toString() : QString(), expected);
    }

    void cancelMessage_data()
    {
        QTest::addColumn<int>("deposits");
        QTest::addColumn<int>("others");
        QTest::addColumn<bool>("paidExists");
        QTest::addColumn<QString>("expected");

        const QString first = "« Site vitrine » sera marqué comme annulé.\n\n";
        const QString last = "\n\nCette action peut être annulée via le bouton « Réactiver » : les factures retrouveront "
                             "alors leur état d'origine.";
        // Expected only where at least one invoice moves to paid, since the refund decision
        // concerns those invoices alone.
        const QString choice = "\n\nPour chaque facture passée en Payé, vous pourrez ensuite indiquer dans sa fiche si "
                               "l'acompte a été remboursé au client (exclu de la compta) ou conservé.";
        QTest::newRow("none") << 0 << 0 << true << first + "Aucune facture n'est liée à cette activité." + last;
        QTest::newRow("one deposit")
            << 1 << 0 << true
            << first + "• 1 facture avec acompte versé → passera en statut « Payé » (l'acompte reste comptabilisé)."
                   + choice + last;
        // Each group has its own line and its own plural: two invoices "passeront" while the
        // single one "gardera".
        QTest::newRow("two and one")
            << 2 << 1 << true
            << first + "• 2 factures avec acompte versé → passeront en statut « Payé » (l'acompte reste comptabilisé).\n"
                       "• 1 facture sans acompte → gardera son statut mais comptera comme annulée (rien comptabilisé)."
                   + choice + last;
        QTest::newRow("without deposit only")
            << 0 << 3 << true
            << first + "• 3 factures sans acompte → garderont leur statut mais compteront comme annulées (rien "
                       "comptabilisé)."
                   + last;
        // With no paid status the same two invoices are announced as keeping their status, and the
        // paragraph on the refund decision is left out.
        QTest::newRow("no paid status")
            << 2 << 0 << false
            << first + "• 2 factures avec acompte versé → garderont leur statut actuel (aucun statut de facture payée "
                       "n'existe dans cette session)."
                   + last;
    }
    // Builds the given number of linked invoices with and without a deposit, adds a draft and a
    // quote, and compares the whole message, line breaks included.
    void cancelMessage()
    {
        QFETCH(int, deposits);
        QFETCH(int, others);
        QFETCH(bool, paidExists);
        QFETCH(QString, expected);

        StoreSandbox sandbox;
        auto store = storeOver();
        store->setInvoiceStatuses(invoiceStatuses(paidExists));
        const ProjectItem p = project(1, "Site vitrine");
        QList<CommercialDocumentItem> documents;
        // One counter numbers all the documents so that no id is used twice: with two deposits and
        // one other, the invoices are 10 to 12, the draft 13 and the quote 14.
        int n = 10;
        for (int i = 0; i < deposits; ++i) {
            CommercialDocumentItem doc = invoice(n++, "D", id(902));
            doc.linkedProjectIDs = {p.id};
            doc.encaissements = {deposit(1)};
            documents << doc;
        }
        for (int i = 0; i < others; ++i) {
            // No status and no deposit: it counts in the group that keeps its status.
            CommercialDocumentItem doc = invoice(n++, "N");
            doc.linkedProjectIDs = {p.id};
            documents << doc;
        }
        // Drafts and quotes never count.
        CommercialDocumentItem draft = invoice(n++, "B", id(901));
        draft.linkedProjectIDs = {p.id};
        CommercialDocumentItem q = quote(n++, "Q");
        q.linkedProjectIDs = {p.id};
        // Both are linked to the activity in every row, so even the "none" row has two linked
        // documents and must still say that no invoice is linked.
        documents << draft << q;
        store->setProjects({p});
        store->setDocuments(documents);
        QCOMPARE(cancelProjectAlertMessage(*store, p), expected);
        // The comparison is case-sensitive: "payée" in the text about the absent status does not
        // count as "Payé".
        QVERIFY(!cancelProjectAlertMessage(*store, p).contains("Payé") || paidExists);
    }

    // The message counts linked invoices that have a remembered status, not all linked invoices.
    // Two are linked from the start, yet the count goes from none to one to two as
    // preCancelStatusID is filled in.
    void reactivationMessageCountsRememberedStatuses()
    {
        StoreSandbox sandbox;
        auto store = storeOver();
        const ProjectItem p = project(1, "A");
        CommercialDocumentItem a = invoice(10, "1");
        a.linkedProjectIDs = {p.id};
        CommercialDocumentItem b = a;
        b.id = id(11);
        store->setProjects({p});
        store->setDocuments({a, b});
        // Without an activity there is no message.
        QCOMPARE(reactivateProjectAlertMessage(*store, std::nullopt), QString());
        QCOMPARE(reactivateProjectAlertMessage(*store, p),
                 QString("Cette activité sera réactivée. Aucune facture associée n'est concernée par cette réactivation."));
        store->editDocuments([&](auto &docs) { docs[0].preCancelStatusID = id(902); });
        QVERIFY(reactivateProjectAlertMessage(*store, p).contains("\n\n1 facture associée retrouvera son statut"));
        store->editDocuments([&](auto &docs) { docs[1].preCancelStatusID = id(902); });
        QVERIFY(reactivateProjectAlertMessage(*store, p).contains("\n\n2 factures associées retrouveront son statut"));
    }

    // Starts from a cancelled activity with an end date, to show what finishing overwrites and
    // what it leaves alone.
    void finishingWritesStatusDateAndBadge()
    {
        StoreSandbox sandbox;
        auto store = storeOver();
        ProjectItem p = project(1, "A", "Annulé");
        p.isCancelled = true;
        p.cancelledAt = QDateTime::currentDateTime();
        p.endDate = QDateTime(QDate(2025, 1, 1), QTime());
        p.preCancelStatus = "En cours";
        store->setProjects({p});
        // With false as the third argument no end date is kept: the stored one is removed and the
        // date passed along is not written.
        QVERIFY(finishProject(*store, p.id, false, QDateTime::currentDateTime(), ProjectCompletionState::finished));
        const ProjectItem done = store->projects().at(0);
        QCOMPARE(done.status, QString("Terminé"));
        QVERIFY(!done.endDate);
        QCOMPARE(done.completionState, std::optional(ProjectCompletionState::finished));
        QVERIFY(!done.isCancelled && !done.cancelledAt);
        // The cancellation is lifted but the remembered status stays on the record.
        QCOMPARE(done.preCancelStatus, p.preCancelStatus);
        // An unknown activity gives false.
        QVERIFY(!finishProject(*store, id(99), true, QDateTime::currentDateTime(), ProjectCompletionState::delivered));
    }

    // Links between an activity and its documents, kept on both sides.
    void linksFollowThePicker_data()
    {
        QTest::addColumn<bool>("invoices");
        QTest::newRow("invoices") << true;
        QTest::newRow("quotes") << false;
    }
    // Follows one activity through a series of selections, for invoices and then for quotes. The
    // steps build on each other: each selection is the full list wanted, so a document left out of
    // it is unlinked.
    void linksFollowThePicker()
    {
        QFETCH(bool, invoices);
        const CommercialDocumentKind kind = invoices ? CommercialDocumentKind::invoice : CommercialDocumentKind::quote;
        StoreSandbox sandbox;
        auto store = storeOver();
        auto doc = [&](int n) {
            CommercialDocumentItem d = invoice(n, QString::number(n));
            d.kind = kind;
            return d;
        };
        CommercialDocumentItem free = doc(10);
        CommercialDocumentItem elsewhere = doc(11);
        // No activity 77 exists. The question below names just "Là, Ailleurs", but the id stays in
        // the document's list.
        elsewhere.linkedProjectIDs = {id(2), id(3), id(77)};
        CommercialDocumentItem half = doc(12); // names the activity, missing from its list
        half.linkedProjectIDs = {id(1)};
        store->setProjects({project(1, "Ici"), project(2, "Là"), project(3, "Ailleurs")});
        store->setDocuments({free, elsewhere, half});
        // Reads the store at each call, so that the list is the current one and not a copy taken
        // before a change.
        auto links = [&](int position) {
            const ProjectItem &p = store->projects().at(position);
            return invoices ? p.linkedInvoiceIDs : p.linkedQuoteIDs;
        };

        LinkOutcome outcome = applyLinkedSelection(*store, id(1), kind, {free.id, half.id});
        QCOMPARE(outcome.action, LinkOutcome::Action::applied);
        // The activity's list takes the order of the selection, and the half-made link is
        // completed on this side.
        QCOMPARE(links(0), QList<QUuid>({free.id, half.id}));
        QCOMPARE(store->documents().at(0).linkedProjectIDs, QList<QUuid>({id(1)}));
        // The document already named the activity; its id must not be added a second time.
        QCOMPARE(store->documents().at(2).linkedProjectIDs, QList<QUuid>({id(1)}));

        // A document of other activities asks first and changes nothing.
        outcome = applyLinkedSelection(*store, id(1), kind, {half.id, elsewhere.id});
        QCOMPARE(outcome.action, LinkOutcome::Action::confirm);
        QCOMPARE(outcome.documentID, elsewhere.id);
        QCOMPARE(outcome.title, invoices ? QString("Déplacer la facture ?") : QString("Déplacer le devis ?"));
        QCOMPARE(outcome.message,
                 (invoices ? QString("Cette facture est déjà liée à l'activité « ")
                           : QString("Ce devis est déjà lié à l'activité « "))
                     + "Là, Ailleurs ». Voulez-vous l'ajouter à cette activité également ?");
        QCOMPARE(links(0), QList<QUuid>({free.id, half.id}));
        QCOMPARE(store->documents().at(0).linkedProjectIDs, QList<QUuid>({id(1)}));

        // The answer to the question: the document is added to this activity and keeps its links
        // to the others, with the new id at the end.
        QVERIFY(relinkDocument(*store, id(1), elsewhere.id, kind));
        // free is still there, because relinking adds one document and does not apply the rest of
        // the refused selection.
        QCOMPARE(links(0), QList<QUuid>({free.id, half.id, elsewhere.id}));
        QCOMPARE(store->documents().at(1).linkedProjectIDs, QList<QUuid>({id(2), id(3), id(77), id(1)}));
        // The document names activity 2, but that activity's own list was never filled in, and
        // linking elsewhere does not repair it.
        QVERIFY(links(1).isEmpty());

        // Unlinking removes every occurrence on the document's side.
        store->editDocuments([&](auto &docs) { docs[0].linkedProjectIDs = {id(1), id(2), id(1)}; });
        // The same selection as the one that asked before. It now passes, since elsewhere already
        // belongs to this activity, and free is unlinked.
        outcome = applyLinkedSelection(*store, id(1), kind, {half.id, elsewhere.id});
        QCOMPARE(outcome.action, LinkOutcome::Action::applied);
        QCOMPARE(store->documents().at(0).linkedProjectIDs, QList<QUuid>({id(2)}));
        QCOMPARE(links(0), QList<QUuid>({half.id, elsewhere.id}));
        // The panel lists only documents of the right kind.
        QCOMPARE(linkedDocuments(*store, store->projects().at(0), kind).size(), 2);
        const CommercialDocumentKind otherKind = invoices ? CommercialDocumentKind::quote : CommercialDocumentKind::invoice;
        QVERIFY(linkedDocuments(*store, store->projects().at(0), otherKind).isEmpty());
    }

    // A client id that matches no stored client gives the fallback text, just as a reader would
    // expect for a missing client.
    void documentClientNames()
    {
        StoreSandbox sandbox;
        auto store = storeOver();
        store->setClients({StoreSandbox::client(5, "Dupont")});
        CommercialDocumentItem known = invoice(10, "F-1");
        known.clientID = id(5);
        CommercialDocumentItem gone = invoice(11, "");
        gone.clientID = id(6);
        QCOMPARE(documentClientName(*store, gone), QString("Client non renseigné"));
        // The number is empty, so the title begins with the separator.
        QCOMPARE(documentPickerTitle(*store, gone), QString(" — Client non renseigné"));
        QVERIFY(documentPickerTitle(*store, known).startsWith("F-1 — "));
    }

    // Events are stored in the order they were added and sorted by date only for display.
    void eventsAddedAndRemoved()
    {
        StoreSandbox sandbox;
        auto store = storeOver();
        store->setProjects({project(1, "A"), project(2, "B")});
        const QDateTime day(QDate(2026, 5, 10), QTime(9, 0));
        const ProjectEvent later{id(20), "Livraison", day.addDays(3), "", ""};
        const ProjectEvent same1{id(21), "Premier", day, " Atelier ", "2 h"};
        // The same time as same1, to check ties: the two must come out in the order they were
        // added.
        const ProjectEvent same2{id(22), "", day, "", ""};
        const ProjectEvent earlier{id(23), "Appel", day.addDays(-1), "", ""};
        for (const ProjectEvent &event : {later, same1, same2, earlier})
            QVERIFY(addEvent(*store, id(1), event));
        QVERIFY(!addEvent(*store, id(99), later));
        // Texts are stored as given: " Atelier " keeps its spaces.
        QCOMPARE(store->projects().at(0).events, QList<ProjectEvent>({later, same1, same2, earlier}));
        QCOMPARE(sortedEvents(store->projects().at(0)), QList<ProjectEvent>({earlier, same1, same2, later}));

        // Removal goes by id, so same2 with the same date stays.
        QVERIFY(deleteEvent(*store, id(1), same1.id));
        QCOMPARE(store->projects().at(0).events, QList<ProjectEvent>({later, same2, earlier}));
        QVERIFY(store->projects().at(1).events.isEmpty());

        ProjectEvent renamed = later;
        renamed.name = "Livraison finale";
        // The event is found by its id, as its name has changed, and it keeps its first place in
        // the list.
        QVERIFY(updateEvent(*store, id(1), renamed));
        QCOMPARE(store->projects().at(0).events.at(0), renamed);

        CustomCalendarEvent both;
        both.title = "Réunion";
        both.date = day.addDays(-10);
        both.linkedProjectIDs = {id(1), id(2)};
        CustomCalendarEvent late = both;
        // A copy carries the id of both, so it needs a new one to be an event of its own.
        late.id = QUuid::createUuid();
        late.date = day.addDays(10);
        late.linkedProjectIDs = {id(1)};
        // Stored with the later event first, so finding both at position 0 proves that the list is
        // sorted by date.
        store->setCustomCalendarEvents({late, both});
        QCOMPARE(linkedCalendarEvents(*store, id(1)).size(), 2);
        QCOMPARE(linkedCalendarEvents(*store, id(1)).at(0).id, both.id);
        QCOMPARE(linkedCalendarEvents(*store, id(2)).size(), 1);
    }

    void attachmentKindsAndSymbols_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("image");
        QTest::addColumn<QString>("symbol");
        // Images get the same plain "doc" symbol as a file with no extension; their kind is what
        // sets them apart.
        QTest::newRow("png") << "photo.png" << true << "doc";
        QTest::newRow("JPG") << "PHOTO.JPG" << true << "doc";
        // Extensions are matched without regard to case.
        QTest::newRow("pdf capitals") << "devis.PDF" << false << "doc.richtext";
        QTest::newRow("docx") << "contrat.docx" << false << "doc.text";
        QTest::newRow("csv") << "table.csv" << false << "tablecells";
        QTest::newRow("key") << "slides.key" << false << "rectangle.on.rectangle";
        QTest::newRow("mp4") << "film.mp4" << false << "film";
        QTest::newRow("zip") << "lot.zip" << false << "archivebox";
        QTest::newRow("no extension") << "LISEZMOI" << false << "doc";
    }
    // These files are not created: kind and symbol come from the name alone.
    void attachmentKindsAndSymbols()
    {
        QFETCH(QString, name);
        QFETCH(bool, image);
        QFETCH(QString, symbol);
        QCOMPARE(attachmentKindForPath("/tmp/x/" + name) == ProjectAttachmentKind::image, image);
        QCOMPARE(attachmentSymbolName("/tmp/x/" + name), symbol);
    }

    // Two files of the same name from different folders must both fit in the session. The stored
    // file gets a free name, "plan-2.pdf", while originalFileName keeps the name to show.
    void importedAttachmentsKeepTheirNames()
    {
        StoreSandbox sandbox;
        auto store = storeOver();
        const QUrl first = userFile(sandbox, "a/plan.pdf");
        const QUrl second = userFile(sandbox, "b/plan.pdf");
        const QUrl picture = userFile(sandbox, "b/photo.png");
        const auto a = importAttachment(*store, first);
        const auto b = importAttachment(*store, second);
        const auto c = importAttachment(*store, picture);
        QVERIFY(a && b && c);
        QCOMPARE(a->originalFileName, QString("plan.pdf"));
        QCOMPARE(b->originalFileName, QString("plan.pdf"));
        QCOMPARE(QFileInfo(b->storedFileURL.toLocalFile()).fileName(), QString("plan-2.pdf"));
        QCOMPARE(a->kind, ProjectAttachmentKind::document);
        QCOMPARE(c->kind, ProjectAttachmentKind::image);
        QVERIFY(a->id != b->id);
        // A source that does not exist gives no attachment.
        QVERIFY(!importAttachment(*store, QUrl::fromLocalFile(sandbox.root() + "/missing.pdf")));
    }

    // A shortcut may lead to a file or a folder, and both count as present. An empty path counts
    // as missing.
    void shortcutsToPresentAndMissingTargets()
    {
        StoreSandbox sandbox;
        const QUrl file = userFile(sandbox, "work/logo.psd");
        QVERIFY(filePathExists(file.toLocalFile()));
        QVERIFY(filePathExists(QFileInfo(file.toLocalFile()).absolutePath()));
        QVERIFY(!filePathExists(sandbox.root() + "/gone/logo.psd"));
        QVERIFY(!filePathExists(QString()));
    }

    // First the completion chip, then the day badge. The records are changed step by step, so each
    // check depends on the fields set before it.
    void cardRules()
    {
        ProjectItem p = project(1, "A", "Terminé");
        // The finished status alone is not enough; the chip also needs a completion state.
        QVERIFY(!showsCompletionChip(p));
        p.completionState = ProjectCompletionState::delivered;
        QVERIFY(showsCompletionChip(p));
        QCOMPARE(completionLabel(p, ProjectCompletionState::delivered), QString("Livré"));
        p.endDate = QDateTime(QDate(2025, 2, 3), QTime(15, 0));
        // With an end date the label gains the day, and the time of 15:00 is left out.
        QCOMPARE(completionLabel(p, ProjectCompletionState::finished), QString("Terminé le 03/02/2025"));
        p.isCancelled = true;
        QVERIFY(!showsCompletionChip(p));
        p.status = "terminé";
        p.isCancelled = false;
        // The completion state is set and the activity is not cancelled, so the small "t" is what
        // hides the chip: the status is compared exactly.
        QVERIFY(!showsCompletionChip(p));

        ProjectItem running = project(2, "B", "En cours");
        const QDate today(2026, 6, 15);
        // Without a start date there is no count, so the result must be checked before it is
        // dereferenced.
        QVERIFY(!dayCount(running, today));
        running.startDate = QDateTime(today, QTime(23, 0));
        // Days are counted by the calendar, not by elapsed hours: 23:00 today is still day 0, and
        // 00:30 tomorrow below is already one day away.
        QCOMPARE(dayCountBadge(running, *dayCount(running, today)).text, QString("depuis 0j"));
        running.startDate = QDateTime(today.addDays(1), QTime(0, 30));
        QCOMPARE(dayCountBadge(running, *dayCount(running, today)).text, QString("dans 1j"));
        running.status = "À venir";
        running.startDate = QDateTime(today.addDays(-12), QTime(8, 0));
        // An activity still marked as upcoming although it started 12 days ago gets no badge.
        QCOMPARE(dayCountBadge(running, *dayCount(running, today)).tone, DayBadge::Tone::none);
    }

    // Covers the form both ways: a new activity takes its values from the form, while an update of
    // a stored one writes just part of them.
    void formCreatesAndUpdates()
    {
        StoreSandbox sandbox;
        auto store = storeOver();
        ClientItem client = StoreSandbox::client(5, "Dupont");
        client.photoURL = mediaFile(*store, "client_photo.jpg");
        store->setClients({client});
        // With no stored options the new form takes its status from the defaults, hence "En
        // cours".
        store->setProjectStatusOptions({});

        ProjectFormData form = newProjectForm(*store, QDateTime::currentDateTime());
        QCOMPARE(form.status, QString("En cours"));
        form.title = "  Site  ";
        form.linkedClientID = client.id;
        form.linkedServiceID = id(6);
        ProjectItem created = newProjectFromForm(*store, form);
        // The title is stored with its spaces; trimming matters only to titleMissing, which treats
        // a title of white space as absent.
        QCOMPARE(created.title, QString("  Site  "));
        // No photo was chosen, so the linked client's is taken.
        QCOMPARE(created.photoURL, client.photoURL);
        QVERIFY(!created.completionState);
        form.type = "Personnel";
        created = newProjectFromForm(*store, form);
        // A personal activity drops the client and the service still set in the form, and with
        // them the client's photo.
        QVERIFY(!created.linkedClientID && !created.linkedServiceID && !created.photoURL);
        form.type = "personnel";
        // The type is compared with its case: "personnel" is not the personal type, so the client
        // link is kept.
        QCOMPARE(newProjectFromForm(*store, form).linkedClientID, std::optional<QUuid>(client.id));
        form.title = " \n ";
        QVERIFY(titleMissing(form));

        // Holds events, a linked invoice, an end date and a completion state, so that a value lost
        // in the update would show.
        ProjectItem stored = project(1, "Ancien", "En cours");
        stored.events = {ProjectEvent{id(30), "E", QDateTime::currentDateTime(), "", ""}};
        stored.linkedInvoiceIDs = {id(40)};
        stored.endDate = QDateTime(QDate(2025, 1, 1), QTime());
        stored.completionState = ProjectCompletionState::finished;
        store->setProjects({stored});
        ProjectFormData edit = projectFormFrom(*store, stored, QDateTime::currentDateTime());
        edit.title = "";
        edit.status = "Terminé";
        edit.completionState = ProjectCompletionState::delivered;
        edit.hasEndDate = false;
        // On success the result is set; below, an id that is not in the store gives an empty one.
        const auto previous = updateProjectFromForm(*store, edit);
        QVERIFY(previous);
        const ProjectItem updated = store->projects().at(0);
        // The empty title is written: updating does not refuse it, so the caller has to ask
        // titleMissing beforehand.
        QCOMPARE(updated.title, QString());
        // Status, end date and completion state were changed in the form, yet the stored values
        // stay. An update through the form does not carry them.
        QCOMPARE(updated.status, stored.status);
        QCOMPARE(updated.events, stored.events);
        QCOMPARE(updated.linkedInvoiceIDs, stored.linkedInvoiceIDs);
        QCOMPARE(updated.endDate, stored.endDate);
        QCOMPARE(updated.completionState, stored.completionState);
        edit.editingProjectID = id(99);
        QVERIFY(!updateProjectFromForm(*store, edit));
    }

    // The type decides which of the two tag lists receives the tag, and the name is trimmed.
    void formTagGoesToTheListOfTheType()
    {
        StoreSandbox sandbox;
        auto store = storeOver();
        const TagItem personal = createFormTag(*store, "Personnel", "  Perso ", TagColorOption::pink);
        const TagItem client = createFormTag(*store, "Client", "Pro", TagColorOption::blue);
        // Unlike quick tag creation, a name already in use is accepted here; the twin is a tag of
        // its own with its own id.
        const TagItem twin = createFormTag(*store, "Client", "Pro", TagColorOption::blue);
        QCOMPARE(personal.name, QString("Perso"));
        QCOMPARE(store->personalProjectTags().last(), personal);
        // Compares the last two entries, so tags that the list held before do not matter.
        QCOMPARE(store->clientProjectTags().mid(store->clientProjectTags().size() - 2), QList<TagItem>({client, twin}));
        QVERIFY(client.id != twin.id);
    }
};

QTEST_GUILESS_MAIN(TestProjectRules)
#include "tst_project_rules.moc"
