// The client form: the required name and its message, creation and update as
// typed, the company contacts, the changes flag, the photo files and the tag
// made in the form.

#include "clients/client_form.h"
#include "components/unsaved_changes.h"
#include "sheets/sheet_chain.h"
#include "support/fake_file_panels.h"
#include "support/slow_saves.h"

#include "clients_fixture.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QtTest>

using namespace ClientsFixture;

namespace {

// The fixture joins an alert's message and text with " | ", so this one string checks both parts.
const QString requiredAlert =
    QStringLiteral("Champ obligatoire | Le nom (ou la raison sociale) est obligatoire pour créer un client.");

// A picture outside the media folder, as the user would pick it.
QUrl pictureFile(const StoreSandbox &sandbox, const QString &name)
{
    const QString path = sandbox.userPath(name);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    // QVERIFY leaves the function with a plain return, which does not compile in one that returns
    // a value. A failed setup therefore stops the whole run through qFatal.
    if (!image.save(path, "PNG"))
        qFatal("cannot write %s", qPrintable(path));
    return QUrl::fromLocalFile(path);
}

QUrl mediaFile(AppDataStore &store, const QString &name)
{
    // The file is placed straight in the session's media folder, so the store must already exist.
    // Its four bytes are no real picture: these tests look only at whether the file is there.
    const QString path = store.sessionMediaFolderURL().toLocalFile() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("data") != 4)
        qFatal("cannot write %s", qPrintable(path));
    return QUrl::fromLocalFile(path);
}

bool exists(const QUrl &url)
{
    return QFile::exists(url.toLocalFile());
}

} // namespace

// Saves end in two stages here. save() answers at once whether the form was accepted, while the
// write, the closing of the sheet and any failure message come later, which is why many checks
// wait with QTRY_ macros.
class TestClientForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void creationNeedsAName_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("company");
        QTest::addColumn<bool>("created");
        // The spaces around the name are there to show that it is stored untrimmed, although blank
        // text does not count as a name.
        QTest::newRow("last name only") << "Particulier" << "" << " Durand " << "" << true;
        QTest::newRow("first name only") << "Particulier" << "Léa" << "" << "" << true;
        // Only the fields of the chosen kind count: the company does not rescue an individual with
        // blank names, and in the last row the first and last names do not rescue a business with
        // a blank company.
        QTest::newRow("blank names") << "Particulier" << "  " << "\n" << "Atelier" << false;
        QTest::newRow("company") << "Professionnel" << "" << "" << "Studio Lumière" << true;
        QTest::newRow("blank company, names hidden") << "Professionnel" << "Léa" << "Durand" << "   " << false;
    }
    void creationNeedsAName()
    {
        QFETCH(QString, kind);
        QFETCH(QString, firstName);
        QFETCH(QString, lastName);
        QFETCH(QString, company);
        QFETCH(bool, created);
        // One client is stored beforehand, so the place of the new one can be seen: it must come
        // first and push Martin to index 1.
        Session session(Session::withClients({person(1, "", "Martin")}));
        session.clients->openNewClientForm();
        ClientForm *form = session.clients->form();
        QCOMPARE(form->title(), QStringLiteral("Ajouter un client"));
        form->setKind(kind);
        form->setFirstName(firstName);
        form->setLastName(lastName);
        form->setCompany(company);
        form->setEmail("lea@exemple.fr");

        QCOMPARE(form->save(), created);
        SheetChain *chain = session.sheets()->chain();
        // A refusal is known as soon as save() returns, so nothing is waited for. The sheet must
        // stay open with the typed text intact, otherwise the user would lose the input along with
        // the alert.
        if (!created) {
            QCOMPARE(session.alerts, QStringList{requiredAlert});
            QCOMPARE(session.store->clients().size(), 1);
            QVERIFY(chain->isOpen("clientForm"));
            QCOMPARE(form->lastName(), lastName);
            return;
        }
        // The sheet closes after save() has returned, hence the wait. The checks that follow,
        // including the one that reads the session back from disk, rely on it having ended.
        QTRY_VERIFY(!chain->isOpen("clientForm"));
        QVERIFY(session.alerts.isEmpty());
        QCOMPARE(session.store->clients().size(), 2);
        const ClientItem stored = session.store->clients().first();
        // Stored as typed, first in the list, selected; no toast.
        QCOMPARE(stored.firstName, firstName);
        QCOMPARE(stored.lastName, lastName);
        QCOMPARE(stored.company, company);
        QCOMPARE(stored.email, QStringLiteral("lea@exemple.fr"));
        QCOMPARE(stored.kind, kind == "Professionnel" ? ClientKind::professionnel : ClientKind::particulier);
        QVERIFY(stored.id != session.store->clients().at(1).id);
        // Ids cross the interface as upper-case text without braces, so the stored QUuid is
        // brought to that form before it is compared.
        QCOMPARE(session.clients->selectedClientID(), stored.id.toString(QUuid::WithoutBraces).toUpper());
        QVERIFY(session.services->feedbacks.isEmpty());
        QVERIFY(StoreSandbox::readSession(session.sandbox.databasePath())->clients.size() == 2);
    }

    void updateWritesEveryFieldAsTyped()
    {
        ClientItem client = business(1, "Atelier");
        client.tagIDs = {id(50)};
        CompanyContact contact{id(60), "Jean", "Roux", "Gérant", "jean@atelier.fr", "01 02"};
        client.contacts = {contact, CompanyContact{id(61), "", "Blanc", "", "", ""}};
        // The edited client is stored second, so the check at index 1 after the save also shows
        // that an update keeps the position, unlike a creation, which goes to the front.
        AppDatabase db = Session::withClients({person(2, "", "Autre"), client});
        db.clientTags = {StoreSandbox::tag(50, "VIP"), StoreSandbox::tag(51, "Local")};
        Session session(db);
        session.clients->startEditingClient(idText(1));
        ClientForm *form = session.clients->form();
        QCOMPARE(form->title(), QStringLiteral("Modifier le client"));
        QCOMPARE(form->company(), QStringLiteral("Atelier"));
        // Every contact starts unfolded.
        QCOMPARE(form->contacts().size(), 2);
        for (const QString &contactID : form->contacts())
            QVERIFY(form->isContactExpanded(contactID));
        QVERIFY(session.sheets()->chain()->isOpenFor("clientForm", true));

        // The name is required on creation only. The same kind of blank company that is refused
        // there is accepted on an update, stored with its two spaces, and raises no alert.
        form->setCompany("  ");
        form->setSiret("123 456 789 00012");
        form->setAddressLine2("75001 Paris");
        form->setNotes("Paie à 30 jours");
        // The selection replaces the whole list: tag 50 is gone from the record afterwards and 51
        // alone remains.
        form->setSelectedTagIDs({idText(51)});
        QVERIFY(form->save());
        QTRY_VERIFY(!session.sheets()->chain()->isOpen("clientForm"));
        const ClientItem stored = session.store->clients().at(1);
        QCOMPARE(stored.id, id(1));
        QCOMPARE(stored.company, QStringLiteral("  "));
        QCOMPARE(stored.siret, QStringLiteral("123 456 789 00012"));
        QCOMPARE(stored.addressLine2, QStringLiteral("75001 Paris"));
        QCOMPARE(stored.notes, QStringLiteral("Paie à 30 jours"));
        QCOMPARE(stored.tagIDs, QList<QUuid>{id(51)});
        // The contacts were not touched in the form, so they must come back equal in content, in
        // order and in their ids.
        QCOMPARE(stored.contacts, client.contacts);
        QCOMPARE(session.clients->selectedClientID(), idText(1));
        QVERIFY(session.alerts.isEmpty());
    }

    void switchingKindKeepsTheHiddenFields()
    {
        Session session(Session::withClients({}));
        session.clients->openNewClientForm();
        ClientForm *form = session.clients->form();
        form->setKind("Professionnel");
        form->setCompany("Atelier");
        form->setSiret("42");
        form->addCompanyContact();
        // Switching the kind hides the business fields without clearing them. Company, SIRET and
        // even the still empty contact are saved with the individual, so switching back later
        // loses nothing.
        form->setKind("Particulier");
        QVERIFY(!form->isBusiness());
        // The client is now an individual, so the company no longer satisfies the required name
        // and a last name has to be given before saving.
        form->setLastName("Durand");
        QVERIFY(form->save());
        QTRY_COMPARE(session.store->clients().size(), 1);
        const ClientItem stored = session.store->clients().first();
        QCOMPARE(stored.kind, ClientKind::particulier);
        QCOMPARE(stored.company, QStringLiteral("Atelier"));
        QCOMPARE(stored.siret, QStringLiteral("42"));
        QCOMPARE(stored.contacts.size(), 1);
    }

    void contactsAreAddedEditedAndRemoved()
    {
        Session session(Session::withClients({business(1, "Atelier")}));
        session.clients->startEditingClient(idText(1));
        ClientForm *form = session.clients->form();
        QVERIFY(form->contacts().isEmpty());
        form->addCompanyContact();
        form->addCompanyContact();
        // The ids are copied before any change and serve as handles: the fields, the folding and
        // the removal all address a contact by id, not by its position.
        const QStringList ids = form->contacts();
        QCOMPARE(ids.size(), 2);
        for (const QString &contactID : ids) {
            const ClientFormContactValue contact = form->contact(contactID);
            QCOMPARE(contact.id, contactID);
            QVERIFY(contact.expanded);
            QCOMPARE(contact.displayName, QStringLiteral("Contact sans nom"));
            QCOMPARE(contact.subtitle, QStringLiteral("Contact entreprise"));
        }
        form->setContactField(ids[0], "role", "Comptable");
        QCOMPARE(form->contact(ids[0]).subtitle, QStringLiteral("Comptable"));
        // Emptying the role brings the default subtitle back, so the placeholder is worked out
        // from the current value and is not a one-time initial text.
        form->setContactField(ids[0], "role", "");
        QCOMPARE(form->contact(ids[0]).subtitle, QStringLiteral("Contact entreprise"));
        form->setContactField(ids[0], "lastName", "Roux");
        QCOMPARE(form->contact(ids[0]).displayName, QStringLiteral("Roux"));
        form->setContactField(ids[0], "email", "roux@atelier.fr");
        // Folding a contact changes only how it is shown; the email typed before must still be
        // there.
        form->toggleCompanyContactExpansion(ids[0]);
        QVERIFY(!form->isContactExpanded(ids[0]));
        QCOMPARE(form->contact(ids[0]).email, QStringLiteral("roux@atelier.fr"));
        form->removeCompanyContact(ids[1]);
        QCOMPARE(form->contacts(), QStringList{ids[0]});

        // Nothing reaches the store before the save.
        QVERIFY(session.store->clients().first().contacts.isEmpty());
        QVERIFY(form->save());
        QTRY_VERIFY(!session.sheets()->chain()->isOpen("clientForm"));
        const QList<CompanyContact> stored = session.store->clients().first().contacts;
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().lastName, QStringLiteral("Roux"));
        QCOMPARE(stored.first().email, QStringLiteral("roux@atelier.fr"));

        // Removing a contact and closing without saving keeps the stored one.
        session.clients->startEditingClient(idText(1));
        // The form object is the same for each opening, so the pointer taken at the start of the
        // test is still valid and now shows the stored contact.
        form->removeCompanyContact(form->contacts().first());
        // closeSheet() closes without asking, unlike requestClose(), and the removal made in the
        // draft is dropped with it.
        session.sheets()->chain()->closeSheet(form->sheetKey());
        QCOMPARE(session.store->clients().first().contacts.size(), 1);
    }

    void changesFlagFollowsTheDifferenceFromTheRecord()
    {
        Session session(Session::withClients({person(1, "Léa", "Durand")}));
        UnsavedChangesGuard *guard = session.sheets()->unsavedChanges();
        SheetChain *chain = session.sheets()->chain();
        session.clients->startEditingClient(idText(1));
        ClientForm *form = session.clients->form();
        QVERIFY(!form->isDirty());
        form->setFirstName("Léo");
        QVERIFY(guard->settingsDirty());
        // Typing the original value back clears the flag: it reflects a comparison with the stored
        // record, not the fact that a field was touched.
        form->setFirstName("Léa");
        QVERIFY(!guard->settingsDirty());
        // A change of kind alone is enough to mark the form as changed, even with every text left
        // as it was.
        form->setKind("Professionnel");
        QVERIFY(guard->settingsDirty());

        // A changed form asks before closing; "Quitter" writes nothing.
        chain->requestClose(form->sheetKey());
        QVERIFY(guard->showUnsavedChangesAlert());
        QVERIFY(chain->isOpen("clientForm"));
        // This runs the choice that leaves without saving. It must close the sheet, keep the
        // stored kind and also reset the flag, or the next form opened would seem changed from the
        // start.
        guard->runUnsavedChangesCloseAction();
        QVERIFY(!chain->isOpen("clientForm"));
        QCOMPARE(session.store->clients().first().kind, ClientKind::particulier);
        QVERIFY(!guard->settingsDirty());

        // An unchanged form closes at once.
        session.clients->startEditingClient(idText(1));
        chain->requestClose(form->sheetKey());
        QVERIFY(!chain->isOpen("clientForm"));
        QVERIFY(!guard->showUnsavedChangesAlert());
    }

    void guardSaveOfANamelessClientKeepsTheSheet()
    {
        Session session(Session::withClients({}));
        UnsavedChangesGuard *guard = session.sheets()->unsavedChanges();
        SheetChain *chain = session.sheets()->chain();
        session.clients->openNewClientForm();
        ClientForm *form = session.clients->form();
        // An email alone makes the form differ from an empty one, so closing asks, yet it does not
        // supply the required name.
        form->setEmail("a@b.fr");
        chain->requestClose(form->sheetKey());
        QVERIFY(guard->showUnsavedChangesAlert());
        // Saving from the question passes through the same name check as the form's own save. When
        // that check refuses, the closing must be given up too, or the input would be lost.
        guard->saveAndClose();
        QCOMPARE(session.alerts, QStringList{requiredAlert});
        QVERIFY(chain->isOpen("clientForm"));
        QVERIFY(session.store->clients().isEmpty());
    }

    // The replaced photo goes only once the file without it is written. When
    // only the user's own file fails, the application's copy holds the edit:
    // it is kept, and the old photo stays for the file that still names it.
    void replacedPhotoIsRemovedAfterASuccessfulSave_data()
    {
        QTest::addColumn<bool>("saveFails");
        QTest::addColumn<bool>("onlyUserFile");
        QTest::newRow("saved") << false << false;
        QTest::newRow("save failed") << true << false;
        QTest::newRow("only the user's file failed") << false << true;
    }
    void replacedPhotoIsRemovedAfterASuccessfulSave()
    {
        QFETCH(bool, saveFails);
        QFETCH(bool, onlyUserFile);
        AppDatabase db = Session::withClients({});
        ClientItem client = person(1, "Léa", "Durand");
        db.clients = {client};
        // The four projects cover the cases of the photo hand-over: one shows the old photo, one
        // has neither photo nor icon, one has an icon, and one belongs to another client. Only the
        // first two may receive the new photo.
        ProjectItem showsOld;
        showsOld.id = id(20);
        showsOld.linkedClientID = id(1);
        ProjectItem bare;
        bare.id = id(21);
        bare.linkedClientID = id(1);
        ProjectItem withIcon;
        withIcon.id = id(22);
        withIcon.linkedClientID = id(1);
        withIcon.iconName = QStringLiteral("hammer");
        ProjectItem otherClient;
        otherClient.id = id(23);
        otherClient.linkedClientID = id(2);
        db.projects = {showsOld, bare, withIcon, otherClient};
        Session session(db);
        // The old photo needs the media folder of a running session, so it is attached to the
        // client and the first project after the session is built, not in the database above.
        const QUrl oldPhoto = mediaFile(*session.store, "client_photo_old.png");
        session.store->editClients([&](QList<ClientItem> &clients) { clients[0].photoURL = oldPhoto; });
        session.store->editProjects([&](QList<ProjectItem> &projects) { projects[0].photoURL = oldPhoto; });
        // A false result means that the save succeeded. This write puts the old photo in the file,
        // which is the state a later failed save must fall back to.
        QVERIFY(!session.store->save());

        // Saves are blocked only now, since the preparing save above has to get through.
        if (saveFails)
            QVERIFY(SlowSaves::blockSaves(session.sandbox.databasePath()));
        // The chosen file lies in a folder that is not there, so its write fails while the
        // application's own copy succeeds. ignoreMessage() also makes the test fail if the
        // announced error is never logged.
        if (onlyUserFile) {
            session.store->setDefaultCDBFile(
                QUrl::fromLocalFile(session.sandbox.root() + QStringLiteral("/removed/usb.cdb")));
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde fichier choisi"));
        }
        session.clients->startEditingClient(idText(1));
        ClientForm *form = session.clients->form();
        // Choosing a photo copies the picture into a new file named client_photo_… at once, before
        // any save, so the form already points at the copy and not at the user's picture.
        form->choosePhoto(pictureFile(session.sandbox, "portrait.png"));
        const QUrl newPhoto = form->photoURL();
        QVERIFY(newPhoto.isLocalFile());
        QVERIFY(newPhoto.fileName().startsWith("client_photo_"));
        QVERIFY(exists(newPhoto));
        // The result is true in all three cases, even when the write is going to fail: it says
        // that the form was accepted. The outcome on disk shows up later, through a feedback or
        // the closing of the sheet.
        QVERIFY(form->save());
        // The old file must outlive the call itself, since at this point the session file on disk
        // may still name it.
        QVERIFY(exists(oldPhoto));

        if (saveFails) {
            QTRY_COMPARE(session.services->feedbacks.size(), 1);
            QCOMPARE(session.services->feedbacks.first().title, QStringLiteral("Enregistrement impossible"));
            QVERIFY(session.sheets()->chain()->isOpen("clientForm"));
            QVERIFY(exists(oldPhoto));
        } else if (onlyUserFile) {
            QTRY_COMPARE(session.services->feedbacks.size(), 1);
            QCOMPARE(session.services->feedbacks.first().title, QStringLiteral("Enregistrement incomplet"));
            QVERIFY(session.services->feedbacks.first().message.contains("dans le dossier de l’application, mais pas dans votre fichier de session"));
            QVERIFY(!session.sheets()->chain()->isOpen("clientForm"));
            QVERIFY(exists(oldPhoto));
            // The session is read back from the application's copy, which must already name the
            // new photo although the user's file was not written.
            QCOMPARE(StoreSandbox::readSession(session.sandbox.databasePath())->clients.first().photoURL,
                     std::optional<QUrl>(newPhoto));
        } else {
            QTRY_VERIFY(!session.sheets()->chain()->isOpen("clientForm"));
            // The removal is waited for separately, because it may come after the sheet has
            // closed.
            QTRY_VERIFY(!exists(oldPhoto));
        }
        QVERIFY(exists(newPhoto));
        // The record and the projects that showed the old photo, or none, take
        // the new one; after a failed write they are as the file holds them,
        // the form keeping the new photo.
        const QList<ProjectItem> projects = session.store->projects();
        // This is the photo expected on the client and on the project that showed the old one: the
        // old photo again after a failed write, the new one in the other two cases.
        const std::optional<QUrl> shown(saveFails ? oldPhoto : newPhoto);
        QCOMPARE(session.store->clients().first().photoURL, shown);
        QCOMPARE(projects[0].photoURL, shown);
        // The bare project had no photo to go back to, so after a failed write it must be empty
        // again instead of showing the old photo.
        QCOMPARE(projects[1].photoURL, saveFails ? std::optional<QUrl>() : shown);
        QCOMPARE(projects[2].photoURL, std::optional<QUrl>());
        QCOMPARE(projects[3].photoURL, std::optional<QUrl>());
        if (saveFails)
            QCOMPARE(form->photoURL(), newPhoto);
    }

    void removedPhotoLeavesTheProjectsAlone()
    {
        Session session(Session::withClients({person(1, "Léa", "Durand")}));
        const QUrl photo = mediaFile(*session.store, "client_photo_a.png");
        ProjectItem project;
        project.id = id(20);
        project.linkedClientID = id(1);
        project.photoURL = photo;
        session.store->setProjects({project});
        session.store->editClients([&](QList<ClientItem> &clients) { clients[0].photoURL = photo; });
        QVERIFY(!session.store->save());
        session.clients->startEditingClient(idText(1));
        // Removing a photo is not passed on to the linked projects, unlike replacing one. The
        // client ends without a photo and the project keeps its own reference to the same file.
        session.clients->form()->removeClientPhoto();
        QVERIFY(session.clients->form()->save());
        QTRY_VERIFY(!session.sheets()->chain()->isOpen("clientForm"));
        QCOMPARE(session.store->clients().first().photoURL, std::optional<QUrl>());
        QCOMPARE(session.store->projects().first().photoURL, std::optional<QUrl>(photo));
        // The project still shows it: the file stays.
        QVERIFY(exists(photo));
    }

    void photoPickedThenAbandonedIsRemoved()
    {
        Session session(Session::withClients({person(1, "Léa", "Durand")}));
        // The fake panels must exist before choosePhotoFile() runs: the answer queued here is what
        // the form receives as the user's choice, and the title of the request is recorded.
        FakeFilePanels panels;
        panels.answers.enqueue(pictureFile(session.sandbox, "a.png"));
        session.clients->startEditingClient(idText(1));
        ClientForm *form = session.clients->form();
        form->choosePhotoFile();
        QCOMPARE(panels.titles, QStringList{"Choisir une photo"});
        const QUrl picked = form->photoURL();
        QVERIFY(exists(picked));
        // The form made its own copy of the picture, and no record refers to it yet. Closing
        // without saving therefore has to delete the copy, or it would stay in the media folder
        // unused.
        session.sheets()->chain()->closeSheet(form->sheetKey());
        QVERIFY(!exists(picked));
        QCOMPARE(session.store->clients().first().photoURL, std::optional<QUrl>());
    }

    // A tag made in the form is chosen and shown at once; it joins the
    // store with the form's save, and a form left without it leaves none.
    void tagMadeInTheFormIsStoredWithItsSave()
    {
        AppDatabase db = Session::withClients({person(1, "Léa", "Durand")});
        db.clientTags = {StoreSandbox::tag(50, "VIP")};
        Session session(db);
        session.clients->startEditingClient(idText(1));
        ClientForm *form = session.clients->form();
        QCOMPARE(form->tagItems().size(), 1);
        QVariantList tags = form->tagItems();
        const QString newID = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        // The list handed over contains the existing tag as well as the new one. addClientTags()
        // must pick out the unknown id: the form then shows 2 tags, not 3, and only the new one
        // becomes selected.
        tags.append(QVariantMap{{"id", newID}, {"name", "Fidèle"}, {"colorOption", "pink"}});
        form->addClientTags(tags);
        QCOMPARE(form->selectedTagIDs(), QStringList{newID});
        QCOMPARE(form->tagItems().size(), 2);
        QCOMPARE(session.store->clientTags().size(), 1);
        // Left without saving: no tag stays, and the next opening shows none.
        session.sheets()->chain()->closeSheet(form->sheetKey());
        QCOMPARE(session.store->clientTags().size(), 1);
        session.clients->startEditingClient(idText(1));
        // The form object is reused, so a tag left over from the abandoned edit would show up here
        // as a second item.
        QCOMPARE(form->tagItems().size(), 1);

        form->addClientTags(tags);
        QVERIFY(form->save());
        QTRY_VERIFY(!session.sheets()->chain()->isOpen("clientForm"));
        QCOMPARE(session.store->clientTags().size(), 2);
        QCOMPARE(session.store->clientTags().last().name, QStringLiteral("Fidèle"));
        QCOMPARE(session.store->clientTags().last().color, TagColorOption::pink);
        QCOMPARE(session.store->clients().first().tagIDs, QList<QUuid>{QUuid::fromString(newID)});
        // The sheet may close while a save is still pending, so the file is read only once none is
        // left and no failure has been recorded.
        QTRY_COMPARE(session.services->pendingSaves, 0);
        QVERIFY(session.services->saveFailures.isEmpty());
        const std::optional<AppDatabase> file = StoreSandbox::readSession(session.sandbox.databasePath());
        QVERIFY(file);
        // The client refers to the new tag by id, so the tag itself must be in the written file
        // too, next to the one that was already there.
        QCOMPARE(file->clientTags.size(), 2);
    }
};

QTEST_MAIN(TestClientForm)
#include "tst_client_form.moc"
