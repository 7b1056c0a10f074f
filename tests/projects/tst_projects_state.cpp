// The activities section without its screens: the status menu with its
// confirmations and the finish sheet, the links chosen in the panel, the
// event sheet, and the project form with its media clean-up.

#include "components/app_alert.h"
#include "components/record_views.h"
#include "components/system_alerts.h"
#include "components/unsaved_changes.h"
#include "platform/media_access.h"
#include "projects/project_form_state.h"
#include "projects/projects_state.h"
#include "sheets/editor_completions.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "support/fake_file_panels.h"
#include "support/fake_section_services.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

#include "projects_fixture.h"

#include <QtTest>

using namespace ProjectsFixture;

namespace {

// Runs the button of the presented alert card with that label.
bool press(FakeSectionServices &services, const QString &label)
{
    // Without a presented alert, or with no button of that label, the result is false. The tests
    // wrap the call in QVERIFY, so a renamed button or a missing question fails there instead of
    // passing as a click that did nothing.
    if (!services.alert)
        return false;
    for (AppDialogButton *button : services.alert->buttons()) {
        if (button->label() == label) {
            // The loop ends with the click: the button list is not walked again after the action
            // has run, and a second button with the same label would stay unpressed.
            button->run();
            return true;
        }
    }
    return false;
}

// The activities of the session file on disk.
QList<ProjectItem> savedProjects(const StoreSandbox &sandbox)
{
    // A session file that can't be read gives an empty list, just like one without activities.
    // Callers that poll while a write is under way use value(0), which yields a default item on an
    // empty list where at(0) would not be allowed.
    const std::optional<AppDatabase> db = StoreSandbox::readSession(sandbox.databasePath());
    return db ? db->projects : QList<ProjectItem>();
}

} // namespace

// Each test builds its own sandbox and section, acts through the calls of the section's state,
// then compares up to three places: the store in memory, the detail() handed to the panel, and the
// session file read back. Memory is mostly compared directly; the file is written after the call
// returns, so it is mostly read through QTRY macros, which keep the event loop running while they
// wait.
class TestProjectsState : public QObject
{
    Q_OBJECT

private:
    // The member order matters. Services and state hold raw pointers to what stands above them,
    // and members are destroyed in reverse, so the state goes first and the store last.
    struct Section
    {
        std::unique_ptr<AppDataStore> store;
        std::unique_ptr<FakeSectionServices> services;
        std::unique_ptr<ProjectsState> state;
    };
    // Returning the section by value keeps the raw pointers valid, since moving a unique_ptr
    // doesn't move the object it owns. Callers declare their StoreSandbox before the section, so
    // the sandbox outlives it. The lists are put in the store before the state is built over it,
    // and nothing here saves them to the file.
    static Section makeSection(const QList<ProjectItem> &projects, const QList<CommercialDocumentItem> &documents = {})
    {
        Section section;
        section.store = storeOver();
        section.store->setInvoiceStatuses(invoiceStatuses(true));
        section.store->setProjects(projects);
        section.store->setDocuments(documents);
        section.services = std::make_unique<FakeSectionServices>(section.store.get());
        section.state = std::make_unique<ProjectsState>(section.store.get(), section.services.get());
        return section;
    }

private Q_SLOTS:
    void cancellingAndReactivatingWaitForTheConfirmation()
    {
        StoreSandbox sandbox;
        // The invoice starts with status 902, is linked to the activity and carries a deposit of
        // 100. Cancelling the activity is expected to move it to 903, the status the alert
        // announces as « Payé », and reactivating to bring it back to 902.
        CommercialDocumentItem doc = invoice(10, "F-1", id(902));
        doc.linkedProjectIDs = {id(1)};
        doc.encaissements = {deposit(100)};
        Section s = makeSection({project(1, "Site vitrine", "À venir")}, {doc});
        s.state->selectProject(idText(1));
        const QList<ProjectItem> before = s.store->projects();

        // Asked, then kept: nothing written, nothing saved.
        s.state->chooseStatus(QStringLiteral(" annulé "));
        QCOMPARE(s.services->alertTitles, QStringList({"Annuler cette activité ?"}));
        QVERIFY(s.services->alert->message().contains("passera en statut « Payé »"));
        QCOMPARE(s.store->projects(), before);
        QCOMPARE(s.store->documents().at(0), doc);
        QVERIFY(press(*s.services, "Garder"));
        QCOMPARE(s.store->projects(), before);
        // makeSection() fills the store in memory without saving, so an activity found in the file
        // here could only come from a write made by the declined question.
        QVERIFY(savedProjects(sandbox).isEmpty());

        // Asked, then confirmed.
        s.state->chooseStatus(QStringLiteral("Annulé"));
        QVERIFY(press(*s.services, "Annuler l'activité"));
        // The store changes as soon as the button's action has run, the linked invoice included,
        // so these checks need no waiting. The file follows later.
        QVERIFY(s.store->projects().at(0).isCancelled);
        QCOMPARE(s.store->documents().at(0).statusID, std::optional<QUuid>(id(903)));
        QTRY_COMPARE(savedProjects(sandbox).value(0).status, QString("Annulé"));
        QVERIFY(savedProjects(sandbox).value(0).isCancelled);
        QCOMPARE(s.state->detail().status, QString("Annulé"));
        QVERIFY(s.state->detail().isCancelled);

        // Another status on a cancelled activity asks for the reactivation first.
        const QList<ProjectItem> cancelled = s.store->projects();
        s.state->chooseStatus(QStringLiteral("En cours"));
        QCOMPARE(s.services->alertTitles.last(), QString("Réactiver cette activité ?"));
        QVERIFY(s.services->alert->message().contains("1 facture associée retrouvera"));
        // Choosing « En cours » has so far done no more than ask. Both the activity and its status
        // stay as cancelled until the question is answered, and declining leaves them there.
        QCOMPARE(s.store->projects(), cancelled);
        QVERIFY(press(*s.services, "Annuler"));
        QCOMPARE(s.store->projects(), cancelled);
        // This reactivation is asked for directly, after the one raised by « En cours » was
        // declined. The activity returns to « À venir », the status it had before it was
        // cancelled, and its invoice goes from 903 back to 902.
        s.state->askReactivate();
        QVERIFY(press(*s.services, "Réactiver"));
        QCOMPARE(s.store->projects().at(0).status, QString("À venir"));
        QCOMPARE(s.store->documents().at(0).statusID, std::optional<QUuid>(id(902)));
        QCOMPARE(s.state->detail().status, QString("À venir"));
        QTRY_COMPARE(savedProjects(sandbox).value(0).status, QString("À venir"));
        QVERIFY(!savedProjects(sandbox).value(0).isCancelled);
    }

    // The client's contact buttons: a mail whose address adds no field, a
    // phone number to the phone application, or to the clipboard when the
    // desktop has none.
    void clientContactHandOffs_data()
    {
        // An empty "tel" means that no link may be opened for the phone number. "handled" is what
        // the opener answers for a tel link, false standing for a desktop without a phone
        // application.
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("mailto");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("tel");
        QTest::addColumn<bool>("handled");
        // The link keeps the digits and the leading plus and drops the separators: "+33 6 12 34 56
        // 78" becomes "+33612345678", and the dots of the next row go the same way.
        QTest::newRow("plain") << "lea@exemple.fr" << "mailto:lea@exemple.fr" << "+33 6 12 34 56 78"
                               << "tel:+33612345678" << true;
        // In a mailto link a bare "?" begins the header fields, so "cc=x" would become a copy
        // recipient. Encoded as %3F and %3D, both signs stay part of the address.
        QTest::newRow("address adding a copy") << "a@b.fr?cc=x" << "mailto:a@b.fr%3Fcc%3Dx" << "06.12.34.56.78"
                                               << "tel:0612345678" << true;
        QTest::newRow("no phone application") << "lea@exemple.fr" << "mailto:lea@exemple.fr" << "06 12 34 56 78"
                                              << "tel:0612345678" << false;
        QTest::newRow("no digit") << "lea@exemple.fr" << "mailto:lea@exemple.fr" << "inconnu" << "" << true;
    }
    void clientContactHandOffs()
    {
        QFETCH(QString, email);
        QFETCH(QString, mailto);
        QFETCH(QString, phone);
        QFETCH(QString, tel);
        QFETCH(bool, handled);
        StoreSandbox sandbox;
        ClientItem client;
        client.id = id(50);
        client.lastName = QStringLiteral("Durand");
        client.email = email;
        client.phone = phone;
        ProjectItem p = project(1, "Site vitrine");
        p.linkedClientID = client.id;
        Section s = makeSection({p});
        s.store->setClients({client});
        s.state->selectProject(idText(1));
        QStringList opened;
        // Nothing is really opened: the link is recorded in its encoded form, so the percent signs
        // can be compared. A false answer is given for tel links alone, which keeps the mail part
        // of the test the same in all rows.
        MediaAccess::setOpener([&](const QUrl &url) {
            opened << url.toString(QUrl::FullyEncoded);
            return url.scheme() != QLatin1String("tel") || handled;
        });
        // The clipboard is shared by the whole process, so a number copied in an earlier row would
        // otherwise still be there when a later row expects an empty text.
        QGuiApplication::clipboard()->clear();

        s.state->emailClient();
        QCOMPARE(opened, QStringList{mailto});
        opened.clear();
        s.state->messageClient();
        MediaAccess::setOpener({});
        QCOMPARE(opened, tel.isEmpty() ? QStringList() : QStringList{tel});
        // The number is copied when the opener refuses the link, or when there was no digit to
        // build one from. What is copied is the text as typed, "06 12 34 56 78" or even "inconnu",
        // not the stripped form of the link, and one feedback tells it.
        const bool copied = !handled || tel.isEmpty();
        QCOMPARE(QGuiApplication::clipboard()->text(), copied ? phone : QString());
        QCOMPARE(s.services->feedbacks.size(), copied ? 1 : 0);
        if (copied)
            QCOMPARE(s.services->feedbacks.first().title, QStringLiteral("Numéro copié"));
    }

    void otherStatusesAreWrittenAtOnce()
    {
        StoreSandbox sandbox;
        // The activity starts with both an end date and a completion state, so that leaving «
        // Terminé » has something to clear. A status written alone would leave an activity in
        // progress with the end of a finished one.
        ProjectItem finished = project(1, "A", "Terminé");
        finished.endDate = QDateTime(QDate(2026, 1, 2), QTime());
        finished.completionState = ProjectCompletionState::finished;
        Section s = makeSection({finished});
        s.state->selectProject(idText(1));
        // Every option but its own status, in the stored order.
        QStringList menu;
        for (const QVariant &entry : s.state->statusMenu())
            menu << entry.value<ProjectStatusOptionValue>().text;
        QCOMPARE(menu, (QStringList{"En cours", "Annulé"}));
        s.state->chooseStatus(QStringLiteral("En cours"));
        QCOMPARE(s.store->projects().at(0).status, QString("En cours"));
        QVERIFY(!s.store->projects().at(0).endDate && !s.store->projects().at(0).completionState);
        QTRY_COMPARE(savedProjects(sandbox), s.store->projects());
        QVERIFY(s.services->alertTitles.isEmpty());

        // An activity gone meanwhile: nothing is written.
        s.store->setProjects({});
        s.state->chooseStatus(QStringLiteral("À venir"));
        QVERIFY(s.store->projects().isEmpty());
    }

    void finishedSheet_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("OK") << true;
        QTest::newRow("Annuler") << false;
    }
    void finishedSheet()
    {
        QFETCH(bool, confirm);
        StoreSandbox sandbox;
        Section s = makeSection({project(1, "A", "En cours")});
        s.state->selectProject(idText(1));
        // Capitals and a trailing space still lead to the finish sheet. Unlike the other statuses
        // this one isn't written at once: the store keeps « En cours » while the sheet is open.
        s.state->chooseStatus(QStringLiteral("TERMINÉ "));
        SheetChain *chain = s.services->sheets()->chain();
        QVERIFY(chain->isOpen("finishedStatus"));
        QVERIFY(!s.state->finishHasEndDate());
        QVERIFY(!s.state->finishCompletionFinished());
        QCOMPARE(s.store->projects().at(0).status, QString("En cours"));

        // These values belong to the sheet until it is confirmed. The cancelled row sets the same
        // ones, so the unchanged activity compared below shows that they are dropped rather than
        // merely never entered.
        const QDateTime end(QDate(2026, 11, 30), QTime(18, 0));
        s.state->setFinishHasEndDate(true);
        s.state->setFinishEndDate(end);
        s.state->setFinishCompletionFinished(true);
        if (confirm)
            s.state->confirmFinished();
        else
            s.state->cancelFinished();
        QTRY_VERIFY(!chain->isOpen("finishedStatus"));
        const ProjectItem stored = s.store->projects().at(0);
        if (confirm) {
            QCOMPARE(stored.status, QString("Terminé"));
            QCOMPARE(stored.endDate, std::optional<QDateTime>(end));
            QCOMPARE(stored.completionState, std::optional(ProjectCompletionState::finished));
            // No waiting is needed for the file: on confirmation the sheet closes after the write,
            // and the closing was waited for above.
            QCOMPARE(savedProjects(sandbox), s.store->projects());
            QCOMPARE(s.state->detail().completionText, QString("Terminé"));
        } else {
            QCOMPARE(stored, project(1, "A", "En cours"));
            QVERIFY(savedProjects(sandbox).isEmpty());
        }
        // Already finished: the option opens nothing.
        s.state->chooseStatus(QStringLiteral("terminé"));
        // The same choice has two outcomes. After the confirmation the activity is already «
        // Terminé » and no sheet opens; after « Annuler » it is still « En cours », so the sheet
        // opens again.
        QCOMPARE(chain->isOpen("finishedStatus"), !confirm);
    }

    // The finish sheet goes once the file holds the change; a failed write
    // keeps it (and tells why), a second click meanwhile does nothing.
    void finishedSheetWaitsForTheWrite()
    {
        StoreSandbox sandbox;
        Section s = makeSection({project(1, "A", "En cours")});
        s.state->selectProject(idText(1));
        s.state->chooseStatus(QStringLiteral("Terminé"));
        SheetChain *chain = s.services->sheets()->chain();
        QVERIFY(chain->isOpen("finishedStatus"));

        // A directory that itself holds another one takes the place of the session file, so a save
        // can't put a file at that path. Removing it further down is enough to let the next save
        // through.
        QFile::remove(sandbox.databasePath());
        QVERIFY(QDir().mkpath(sandbox.databasePath() + "/blocked"));
        s.state->confirmFinished();
        QVERIFY(s.state->isSavingFinish());
        // The second call comes while the first write is pending. The count of background saves
        // has to stay at 1, otherwise a double click would write the change twice.
        s.state->confirmFinished();
        QCOMPARE(s.services->backgroundSaves, 1);
        QTRY_COMPARE(s.services->saveFailures.size(), 1);
        QVERIFY(!s.state->isSavingFinish());
        QVERIFY(chain->isOpen("finishedStatus"));

        QVERIFY(QDir(sandbox.databasePath()).removeRecursively());
        // The same sheet is confirmed again once the path is free. It is still open just after the
        // call, since closing waits for the write, and the failure count stays at the 1 of the
        // first attempt.
        s.state->confirmFinished();
        QVERIFY(chain->isOpen("finishedStatus"));
        QTRY_VERIFY(!chain->isOpen("finishedStatus"));
        QCOMPARE(s.services->saveFailures.size(), 1);
        QCOMPARE(savedProjects(sandbox).value(0).status, QString("Terminé"));
    }

    void linksChosenInThePanel()
    {
        StoreSandbox sandbox;
        // Invoice 10 already belongs to activity 2 while invoice 11 is free. The second can
        // therefore be linked to activity 1 without a question, the first can't.
        CommercialDocumentItem elsewhere = invoice(10, "F-1");
        elsewhere.linkedProjectIDs = {id(2)};
        Section s = makeSection({project(1, "Ici"), project(2, "Là")}, {elsewhere, invoice(11, "F-2")});
        s.state->selectProject(idText(1));
        // The list is the complete selection and not an addition: {11}, then {11, 10}, then {10}
        // links both invoices and finally drops 11. Each link is held on both sides, by the
        // activity and by the document, and the two have to change together.
        s.state->setLinkedDocuments("invoice", {idText(11)});
        QCOMPARE(s.store->projects().at(0).linkedInvoiceIDs, QList<QUuid>({id(11)}));
        QCOMPARE(s.store->documents().at(1).linkedProjectIDs, QList<QUuid>({id(1)}));
        QCOMPARE(s.state->detail().invoices.rows.size(), 1);

        s.state->setLinkedDocuments("invoice", {idText(11), idText(10)});
        QCOMPARE(s.services->alertTitles.last(), QString("Déplacer la facture ?"));
        // The question holds back the whole new selection, so the activity still has invoice 11
        // alone until the button is pressed.
        QCOMPARE(s.store->projects().at(0).linkedInvoiceIDs, QList<QUuid>({id(11)}));
        QVERIFY(press(*s.services, "Ajouter"));
        QCOMPARE(s.store->projects().at(0).linkedInvoiceIDs, QList<QUuid>({id(11), id(10)}));
        // The confirmed link is added to those the invoice already had: {2} becomes {2, 1}, and
        // activity 2 keeps its place in the list.
        QCOMPARE(s.store->documents().at(0).linkedProjectIDs, QList<QUuid>({id(2), id(1)}));
        QCOMPARE(s.state->detail().invoices.rows.size(), 2);

        s.state->setLinkedDocuments("invoice", {idText(10)});
        // Leaving invoice 11 out of the selection must also clear the link held by that document,
        // or it would go on naming an activity that no longer lists it.
        QCOMPARE(s.store->documents().at(1).linkedProjectIDs, QList<QUuid>());
    }

    // A document editor that names the activity fills its list, and the panel follows.
    void linksWrittenFromTheDocumentSide()
    {
        StoreSandbox sandbox;
        Section s = makeSection({project(1, "A"), project(2, "B")}, {quote(10, "D-1")});
        s.state->selectProject(idText(1));
        // This edit writes the document's side alone; the call after it brings the activities in
        // line. The document's own list, {1}, decides: activity 1 receives quote 10, and activity
        // 2, whose id is passed to the call, ends with none.
        s.store->editDocuments([](auto &documents) { documents[0].linkedProjectIDs = {id(1)}; });
        EditorCompletions::syncDocumentProjectLinks(*s.store, id(10), {id(2)});
        QCOMPARE(s.store->projects().at(0).linkedQuoteIDs, QList<QUuid>({id(10)}));
        QVERIFY(s.store->projects().at(1).linkedQuoteIDs.isEmpty());
        s.state->selectProject(idText(1));
        const QVariantList quotes = s.state->detail().quotes.rows;
        QCOMPARE(quotes.size(), 1);
        QCOMPARE(quotes.at(0).value<ProjectLinkedDocumentValue>().number, QString("D-1"));
        QCOMPARE(s.state->detail().quotes.selection, QStringList({idText(10)}));
    }

    void eventsFromTheSheetAndTheTimeline()
    {
        StoreSandbox sandbox;
        Section s = makeSection({project(1, "A")});
        QVERIFY(!s.state->saveEvent()); // nothing selected
        s.state->selectProject(idText(1));
        s.state->prepareNewEvent();
        QVERIFY(s.services->sheets()->chain()->isOpen("projectEvent"));
        s.state->setEventName(" Atelier ");
        s.state->setEventLocation("Lyon");
        const QDateTime date(QDate(2026, 12, 20), QTime(14, 30));
        s.state->setEventDate(date);
        // The event is in the store when the call returns, while the sheet closes a little later,
        // hence the direct check of the first and the wait for the second.
        QVERIFY(s.state->saveEvent());
        QCOMPARE(s.store->projects().at(0).events.size(), 1);
        QTRY_VERIFY(!s.services->sheets()->chain()->isOpen("projectEvent"));
        const QVariantList events = s.state->detail().events;
        QCOMPARE(events.size(), 1);
        // The name is kept as typed, surrounding spaces included.
        QCOMPARE(events.at(0).value<ProjectEventValue>().name, QString(" Atelier "));

        const QString eventID = events.at(0).value<ProjectEventValue>().id;
        // The event leaves the store at once; the panel is waited for, because it follows later.
        s.state->deleteEvent(eventID);
        QVERIFY(s.store->projects().at(0).events.isEmpty());
        QTRY_VERIFY(s.state->detail().events.isEmpty());
        QVERIFY(s.state->detail().showsNoEventNote);
    }

    void formRequiresATitleAndCreatesFirst()
    {
        StoreSandbox sandbox;
        QStringList alerts;
        // The alert is caught here instead of being shown, so its text can be compared. The
        // presenter is put back to its default at the end of the test.
        SystemAlerts::setPresenter([&](const QString &, const QString &text, SystemAlerts::Style) { alerts << text; });
        Section s = makeSection({project(1, "Ancienne")});
        s.state->openNewForm();
        ProjectFormState *form = s.state->form();
        QVERIFY(!form->editing());
        // A title made of blanks counts as an edit but not as a title: the form is marked changed,
        // save() refuses with one alert, and the store still has its single activity.
        form->setTitle(" \n ");
        QVERIFY(s.services->sheets()->unsavedChanges()->settingsDirty());
        QVERIFY(!form->save());
        QCOMPARE(alerts, QStringList({"Le titre de l'activité est obligatoire."}));
        QCOMPARE(s.store->projects().size(), 1);

        // A day picked in the calendar keeps the time of day; an impossible one changes nothing.
        const QDateTime start(QDate(2026, 3, 4), QTime(9, 30));
        form->setStartDate(start);
        form->setStartDay(2026, 5, 20);
        QCOMPARE(form->startDate(), QDateTime(QDate(2026, 5, 20), QTime(9, 30)));
        form->setStartDay(2026, 2, 30);
        QCOMPARE(form->startDate(), QDateTime(QDate(2026, 5, 20), QTime(9, 30)));

        form->setTitle(" Nouvelle ");
        // The client is set before the type on purpose: switching to « Personnel » has to clear a
        // link that was already there.
        form->setLinkedClientID(idText(5));
        form->setType("Personnel");
        QVERIFY(form->linkedClientID().isEmpty());
        QVERIFY(form->save());
        QCOMPARE(s.store->projects().size(), 2);
        // Trimming serves to judge whether a title is empty, not to rewrite it, so the spaces
        // stay. The new activity stands at index 0, ahead of the older one.
        QCOMPARE(s.store->projects().at(0).title, QString(" Nouvelle "));
        // Identifiers cross the state's interface as capital letters without braces, so the stored
        // id is put in that form before it is compared.
        QTRY_COMPARE(s.state->selectedProjectID(), s.store->projects().at(0).id.toString(QUuid::WithoutBraces).toUpper());
        QVERIFY(!s.services->sheets()->chain()->isOpen("projectForm"));
        SystemAlerts::setPresenter({});
    }

    // A tag made in the form is chosen at once and joins its category's tags
    // with the form's save; a form left without it, or whose new activity was
    // not written, leaves no tag.
    void tagsMadeInTheFormComeWithItsSave()
    {
        StoreSandbox sandbox;
        Section s = makeSection({});
        s.state->openNewForm();
        ProjectFormState *form = s.state->form();
        form->setNewTagName(QStringLiteral(" Salon "));
        form->createTag();
        QCOMPARE(form->tagIDs().size(), 1);
        QCOMPARE(form->tagItems().size(), 1);
        // Until the form is saved the tag exists in the form alone, already chosen there but
        // absent from the store. Closing the sheets without saving can therefore leave nothing
        // behind.
        QVERIFY(s.store->clientProjectTags().isEmpty());
        s.services->sheets()->chain()->closeAll();
        QVERIFY(s.store->clientProjectTags().isEmpty());

        s.state->openNewForm();
        // The same form object serves again after reopening, so the empty list shows that opening
        // a new form drops the tag left over from the last one.
        QVERIFY(form->tagItems().isEmpty());
        form->setTitle(QStringLiteral("Marché de Noël"));
        form->setType(QStringLiteral("Personnel"));
        form->setNewTagName(QStringLiteral("Perso"));
        form->createTag();
        blockSaves(sandbox);
        // A true result means that the save was started, not that it succeeded. The failure shows
        // once no save is pending: activity and tag are both out of the store again, while the
        // form keeps the tag for another try.
        QVERIFY(form->save());
        QTRY_COMPARE(s.services->pendingSaves, 0);
        QVERIFY(s.store->projects().isEmpty());
        QVERIFY(s.store->personalProjectTags().isEmpty());
        QCOMPARE(form->tagItems().size(), 1);

        unblockSaves(sandbox);
        QVERIFY(form->save());
        QTRY_VERIFY(!s.services->sheets()->chain()->isOpen("projectForm"));
        QCOMPARE(s.store->personalProjectTags().size(), 1);
        QCOMPARE(s.store->personalProjectTags().first().name, QStringLiteral("Perso"));
        QVERIFY(s.store->clientProjectTags().isEmpty());
        QCOMPARE(s.store->projects().size(), 1);
        // The activity must name the very tag that joined the store. A retry that made the tag
        // anew would show up as a second tag or as an id that doesn't match.
        QCOMPARE(s.store->projects().first().tagIDs, QList<QUuid>{s.store->personalProjectTags().first().id});
        QTRY_COMPARE(s.services->pendingSaves, 0);
        const std::optional<AppDatabase> file = StoreSandbox::readSession(sandbox.databasePath());
        QVERIFY(file);
        QCOMPARE(file->projects.size(), 1);
        // The tag list is optional in the session file, so its presence is checked before it is
        // dereferenced.
        QVERIFY(file->personalProjectTags);
        QCOMPARE(file->personalProjectTags->size(), 1);
    }

    // A replaced photo and a removed attachment stay while the session file
    // that names them is the last one written.
    void mediaGoOnlyAfterTheSaveThatDropsThem()
    {
        StoreSandbox sandbox;
        Section s = makeSection({});
        const QUrl photo = mediaFile(*s.store, "project_photo_old.jpg");
        const QUrl kept = mediaFile(*s.store, "contrat.pdf");
        const QUrl dropped = mediaFile(*s.store, "brouillon.pdf");
        ProjectItem p = project(1, "A");
        p.photoURL = photo;
        p.attachments = {ProjectAttachment{id(20), "contrat.pdf", kept, ProjectAttachmentKind::document},
                         ProjectAttachment{id(21), "brouillon.pdf", dropped, ProjectAttachmentKind::document}};
        s.store->setProjects({p});
        // A false result means that the save went through. The file has to name all three media
        // first, because the test is about what happens to files that the last written session
        // still refers to.
        QVERIFY(!s.store->save());

        s.state->selectProject(idText(1));
        s.state->editSelected();
        ProjectFormState *form = s.state->form();
        QVERIFY(form->editing());
        QCOMPARE(form->attachments().size(), 2);
        form->removeAttachment(idText(21));
        form->importPhoto(userFile(sandbox, "new.png"));
        QVERIFY(form->photoURL() != photo);

        blockSaves(sandbox);
        QVERIFY(form->save());
        // Once the failed save is over, the old photo and the removed attachment must still be on
        // disk: the session file wasn't replaced and still names them, so deleting them would
        // leave it with dead links.
        QTRY_VERIFY(!s.services->sheets()->isSaving());
        QCOMPARE(s.services->feedbacks.size(), 1); // "Enregistrement impossible"
        QVERIFY(s.services->sheets()->chain()->isOpen("projectForm"));
        QVERIFY(QFileInfo::exists(photo.toLocalFile()));
        QVERIFY(QFileInfo::exists(dropped.toLocalFile()));
        // The store holds the activity as the file does; the sheet what was typed.
        QCOMPARE(s.store->projects().at(0), p);
        QCOMPARE(form->attachments().size(), 1);

        // « Enregistrer » again in the sheet still open.
        unblockSaves(sandbox);
        QVERIFY(s.state->form()->save());
        QTRY_VERIFY(!s.services->sheets()->isSaving());
        // The clean-up may come after the sheet has finished saving, hence the wait. It takes the
        // two files the new session no longer names and leaves the kept attachment and the new
        // photo.
        QTRY_VERIFY(!QFileInfo::exists(dropped.toLocalFile()));
        QVERIFY(!QFileInfo::exists(photo.toLocalFile()));
        QVERIFY(QFileInfo::exists(kept.toLocalFile()));
        QVERIFY(QFileInfo::exists(s.store->projects().at(0).photoURL->toLocalFile()));
    }

    void workingFileShortcuts()
    {
        StoreSandbox sandbox;
        // File choices are answered from a queue, so browsing for a path below takes the next
        // queued file and no dialog opens.
        FakeFilePanels panels;
        Section s = makeSection({project(1, "A")});
        s.state->selectProject(idText(1));
        s.state->editSelected();
        ProjectFormState *form = s.state->form();
        QVERIFY(form->showsNoFilePathNote());
        QSignalSpy edited(form, &ProjectFormState::filePathFormEdited);
        form->resetFilePathInlineForm(true);
        QVERIFY(!form->showsNoFilePathNote()); // the open form stands where the note was
        QVERIFY(!form->canAddFilePath());
        // A working file needs both a name and a path that hold more than blanks. "Maquettes" with
        // a line break after it is accepted, whereas a path of tabs and spaces is not.
        form->setFilePathFormName("   ");
        form->setFilePathFormPath("/tmp");
        QVERIFY(!form->canAddFilePath());
        form->setFilePathFormName("Maquettes\n");
        QVERIFY(form->canAddFilePath());
        form->setFilePathFormPath(" \t\n");
        QVERIFY(!form->canAddFilePath());
        // Two names and two paths were set since the form was opened, which makes at least four
        // signals. The lower bound leaves room for one sent by the opening itself.
        QVERIFY(edited.count() >= 4);
        // Both fields are emptied so that what they hold afterwards comes from the chosen file;
        // the empty name is filled with "logo.psd".
        form->setFilePathFormName(QString());
        form->setFilePathFormPath(QString());
        const QUrl present = userFile(sandbox, "work/logo.psd");
        panels.answers.enqueue(present);
        form->browseFilePath(false);
        QCOMPARE(form->filePathFormName(), QString("logo.psd"));
        QCOMPARE(form->filePathFormType(), QString("Dossier")); // the type is the user's choice
        form->addFilePath();
        QVERIFY(!form->showAddFilePathInline());
        QVERIFY(!form->showsNoFilePathNote());
        form->resetFilePathInlineForm(true);
        form->setFilePathFormName("Ancien dossier");
        // Nothing exists at this path. It can still be added and saved, and the panel shows it as
        // not found next to the one that is present.
        form->setFilePathFormPath(sandbox.root() + "/gone");
        form->addFilePath();
        QCOMPARE(form->filePaths().size(), 2);
        QVERIFY(form->save());
        QTRY_VERIFY(!s.services->sheets()->isSaving());

        const QVariantList shown = s.state->detail().filePaths;
        QCOMPARE(shown.size(), 2); // a missing target stays listed
        QVERIFY(shown.at(0).value<ProjectFilePathValue>().found);
        QVERIFY(!shown.at(1).value<ProjectFilePathValue>().found);
        QCOMPARE(shown.at(1).value<ProjectFilePathValue>().name, QString("Ancien dossier"));
    }

    // Only the name and the date mark the event sheet changed; opening it starts clean.
    void eventSheetChangedByNameOrDate()
    {
        StoreSandbox sandbox;
        Section s = makeSection({project(1, "A")});
        UnsavedChangesGuard *guard = s.services->sheets()->unsavedChanges();
        s.state->selectProject(idText(1));
        // The mark is set by hand first. Otherwise a clean guard after opening the sheet might
        // only show that nothing had marked it yet.
        guard->setSettingsDirty(true);
        s.state->prepareNewEvent();
        QVERIFY(!guard->settingsDirty());
        s.state->setEventLocation("Lyon");
        s.state->setEventDuration("2 h");
        QVERIFY(!guard->settingsDirty());
        s.state->setEventName("Atelier");
        QVERIFY(guard->settingsDirty());
        // Typed back to what it was: still changed.
        s.state->setEventName(QString());
        QVERIFY(guard->settingsDirty());

        s.state->prepareNewEvent();
        QVERIFY(!guard->settingsDirty());
        s.state->setEventDate(s.state->eventDate().addDays(1));
        QVERIFY(guard->settingsDirty());

        // Closed, the fields no longer speak for a sheet.
        s.services->sheets()->chain()->closeAll();
        guard->setSettingsDirty(false);
        s.state->setEventName("Ailleurs");
        QVERIFY(!guard->settingsDirty());
    }

    // A removal made while another save is still being written reaches the
    // file with that other change.
    void eventRemovedWhileAnotherSaveRuns_data()
    {
        QTest::addColumn<bool>("fromEventSheet");
        QTest::newRow("event sheet's save") << true;
        QTest::newRow("status change's save") << false;
    }
    void eventRemovedWhileAnotherSaveRuns()
    {
        QFETCH(bool, fromEventSheet);
        StoreSandbox sandbox;
        ProjectItem p = project(1, "A");
        p.events = {ProjectEvent{id(30), "Premier", QDateTime(QDate(2026, 4, 1), QTime(9, 0)), {}, {}},
                    ProjectEvent{id(31), "Second", QDateTime(QDate(2026, 4, 2), QTime(9, 0)), {}, {}}};
        Section s = makeSection({p});
        s.state->selectProject(idText(1));
        if (fromEventSheet) {
            s.state->prepareNewEvent();
            s.state->setEventName("Ajouté");
            QVERIFY(s.state->saveEvent());
            // This check, like the one in the other branch, makes sure that the first save is
            // still under way. If it were already over, the removal would be an ordinary save and
            // the overlap would go untested.
            QVERIFY(s.services->sheets()->isSaving());
        } else {
            s.state->chooseStatus("À venir");
            QCOMPARE(s.services->pendingSaves, 1);
        }
        s.state->deleteEvent(idText(30));
        // Both the background saves and the sheet's own save have to end before the file is read,
        // or one of the two changes might not be there yet.
        QTRY_COMPARE(s.services->pendingSaves, 0);
        QTRY_VERIFY(!s.services->sheets()->isSaving());
        QVERIFY(s.services->saveFailures.isEmpty());
        QVERIFY(s.services->feedbacks.isEmpty());

        const QList<ProjectItem> saved = savedProjects(sandbox);
        QCOMPARE(saved.size(), 1);
        QStringList names;
        for (const ProjectEvent &event : saved.at(0).events)
            names << event.name;
        // The file must hold both changes: "Premier" is gone, and the event or the status of the
        // first save is still there. A removal written from an older copy of the activity would
        // lose "Ajouté" or bring back the former status.
        QCOMPARE(names, fromEventSheet ? QStringList({"Second", "Ajouté"}) : QStringList({"Second"}));
        QCOMPARE(saved.at(0).status, fromEventSheet ? QString("En cours") : QString("À venir"));
        // The panel follows once the file holds it.
        QCOMPARE(s.state->detail().eventCount, int(names.size()));
    }

    // A removal whose save fails is told and comes back: the store, the panel
    // and the next save hold the event as the file does.
    void eventRemovalWhoseSaveFails()
    {
        StoreSandbox sandbox;
        ProjectItem p = project(1, "A");
        p.events = {ProjectEvent{id(30), "Premier", QDateTime(QDate(2026, 4, 1), QTime(9, 0)), {}, {}}};
        Section s = makeSection({p});
        // The event has to be in the file before the saves are blocked, so that there is a written
        // state to return to when the removal fails.
        QVERIFY(!s.store->save());
        s.state->selectProject(idText(1));
        blockSaves(sandbox);
        s.state->deleteEvent(idText(30));
        // The event leaves the store before the write is known to succeed. When the write fails it
        // is put back, which the checks after the wait confirm for both the store and the panel.
        QVERIFY(s.store->projects().at(0).events.isEmpty());
        QTRY_COMPARE(s.services->pendingSaves, 0);
        QCOMPARE(s.services->feedbacks.size(), 1);
        QCOMPARE(s.services->feedbacks.first().title, QStringLiteral("Suppression impossible"));
        QVERIFY(s.services->feedbacks.first().message.startsWith(QStringLiteral("L’événement « Premier » n’a pas été supprimé.")));
        QCOMPARE(s.store->projects().at(0).events.size(), 1);
        QCOMPARE(s.state->detail().eventCount, 1);

        unblockSaves(sandbox);
        // An unrelated change now saves the whole activity. The event being in that file shows
        // that the failed removal isn't still waiting to be applied, and the feedback count of 1
        // that nothing is told twice.
        s.state->chooseStatus("À venir");
        QTRY_COMPARE(s.services->pendingSaves, 0);
        QCOMPARE(s.services->feedbacks.size(), 1);
        QCOMPARE(savedProjects(sandbox).value(0).events.size(), 1);
    }

    void attachmentsSplitByKind()
    {
        StoreSandbox sandbox;
        Section s = makeSection({project(1, "A")});
        s.state->selectProject(idText(1));
        s.state->editSelected();
        ProjectFormState *form = s.state->form();
        // Of these four the remote address is not taken, which leaves three attachments. The two
        // photos share a file name although they come from different folders, so the second is
        // stored as "photo-2.jpg" instead of replacing the first.
        form->importAttachments({userFile(sandbox, "a/photo.jpg"), userFile(sandbox, "a/devis.pdf"),
                                 QUrl("https://example.org/x.pdf"), userFile(sandbox, "b/photo.jpg")});
        QCOMPARE(form->attachments().size(), 3);
        // The form's two groups keep the order of addition.
        const auto names = [](const QVariantList &values) {
            QStringList list;
            for (const QVariant &value : values)
                list << value.value<ProjectAttachmentValue>().url.fileName() + QLatin1Char('/')
                            + value.value<ProjectAttachmentValue>().kindLabel;
            return list;
        };
        QCOMPARE(names(form->visualAttachments()), QStringList({"photo.jpg/Visuel", "photo-2.jpg/Visuel"}));
        QCOMPARE(names(form->documentAttachments()), QStringList({"devis.pdf/Document"}));
        QVERIFY(form->save());
        QTRY_VERIFY(!s.services->sheets()->isSaving());
        const ProjectDetailValue detail = s.state->detail();
        QCOMPARE(names(detail.visuals), names(form->visualAttachments()));
        QCOMPARE(detail.documents.size(), 1);
        QCOMPARE(detail.documents.at(0).value<ProjectAttachmentValue>().symbol, QString("doc.richtext"));
    }

    // The panel is handed at most its bound of rows of each list the state
    // cuts, however many there are, and the whole number beside them.
    void panelListsStopAtTheirBound_data()
    {
        // The counts sit on both sides of the bound, where a cut that is off by one would show;
        // the last is a list far longer than the panel displays.
        QTest::addColumn<int>("count");
        QTest::newRow("one under the bound") << 49;
        QTest::newRow("at the bound") << 50;
        QTest::newRow("one over the bound") << 51;
        QTest::newRow("ten thousand") << 10000;
    }
    void panelListsStopAtTheirBound()
    {
        QFETCH(int, count);
        StoreSandbox sandbox;
        const int bound = int(RecordViews::panelRowLimit);
        // The rows above are written for a bound of 50. If the constant changes, this stops the
        // test before "one under" and "one over" lose their meaning.
        QCOMPARE(bound, 50);
        ProjectItem activity = project(1, "Chantier");
        QList<CommercialDocumentItem> documents;
        // Each kind of item has its own range of ids. The widest count takes invoices from 1000 to
        // 10999, well below the quotes that start at 100000, so an id found in the wrong list
        // can't match by chance.
        for (int i = 0; i < count; ++i) {
            documents << invoice(1000 + i, QStringLiteral("F-%1").arg(i)) << quote(100000 + i, QStringLiteral("D-%1").arg(i));
            activity.linkedInvoiceIDs << id(1000 + i);
            activity.linkedQuoteIDs << id(100000 + i);
            activity.attachments << ProjectAttachment{id(200000 + i), QStringLiteral("photo-%1.png").arg(i),
                                                      QUrl::fromLocalFile(QStringLiteral("/nulle-part/%1.png").arg(i)),
                                                      ProjectAttachmentKind::image}
                                 << ProjectAttachment{id(300000 + i), QStringLiteral("devis-%1.pdf").arg(i),
                                                      QUrl::fromLocalFile(QStringLiteral("/nulle-part/%1.pdf").arg(i)),
                                                      ProjectAttachmentKind::document};
        }
        Section s = makeSection({activity}, documents);
        QList<CustomCalendarEvent> events;
        for (int i = 0; i < count; ++i) {
            CustomCalendarEvent event;
            event.id = id(400000 + i);
            event.title = QStringLiteral("Visite %1").arg(i);
            // The events are one minute apart in the order they are made, so sorting them by date
            // gives the same order as their numbers and the last one shown can be predicted.
            event.date = QDateTime(QDate(2026, 1, 1), QTime(8, 0)).addSecs(60 * i);
            event.linkedProjectIDs = {id(1)};
            events << event;
        }
        s.store->setCustomCalendarEvents(events);
        s.state->selectProject(idText(1));
        const ProjectDetailValue detail = s.state->detail();
        // With 51 items, 50 rows are shown while the total stays 51. The last invoice row is then
        // 1000 + 50 - 1 = 1049 and the last event « Visite 49 », so the cut keeps the first items.
        // With 49 nothing is cut and the last invoice is 1048.
        const int shown = std::min(count, bound);
        QCOMPARE(detail.invoices.total, count);
        QCOMPARE(detail.invoices.rows.size(), shown);
        QCOMPARE(detail.invoices.rows.last().value<ProjectLinkedDocumentValue>().id, idText(1000 + shown - 1));
        QCOMPARE(detail.quotes.total, count);
        QCOMPARE(detail.quotes.rows.size(), shown);
        QCOMPARE(detail.quotes.rows.first().value<ProjectLinkedDocumentValue>().id, idText(100000));
        QCOMPARE(detail.visualCount, count);
        QCOMPARE(detail.visuals.size(), shown);
        QCOMPARE(detail.documentCount, count);
        QCOMPARE(detail.documents.size(), shown);
        QCOMPARE(detail.calendarEventCount, count);
        QCOMPARE(detail.calendarEvents.size(), shown);
        QCOMPARE(detail.calendarEvents.last().value<ProjectCalendarEventValue>().title,
                 QStringLiteral("Visite %1").arg(shown - 1));
    }
};

// The macro supplies main() with the application object that the clipboard and the event loop
// need. The class is declared in a source file, so its generated meta-object code has to be
// included after it.
QTEST_MAIN(TestProjectsState)
#include "tst_projects_state.moc"
