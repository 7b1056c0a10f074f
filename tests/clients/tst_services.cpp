// The catalogue: the service form (required name, creation and update as
// typed, tags made in the form, changes flag) and the detail panel (rows,
// price texts, accordion, popup, deletion).

#include "clients/service_form.h"
#include "clients/services_state.h"
#include "components/unsaved_changes.h"
#include "sheets/sheet_chain.h"

#include "clients_fixture.h"

#include <QtTest>

using namespace ClientsFixture;

namespace {

// The number goes through the fixture's id(), so a test can name the same service later with
// idText(n). Fields not set here keep the defaults of ServiceItem.
ServiceItem serviceItem(int n, const QString &title, const QString &price = QString())
{
    ServiceItem item;
    item.id = id(n);
    item.title = title;
    item.priceTTC = price;
    return item;
}

// The order of the two members matters: state is built from pointers into session, so session must
// be declared first. It is then constructed before state and destroyed after it.
struct Catalogue
{
    explicit Catalogue(const QList<ServiceItem> &services, const QList<TagItem> &tags = {})
        : session([&] {
            // The lambda fills a whole database before the session starts, so the services and
            // tags are there from the start and no store setter has to run first.
            AppDatabase db = Session::withClients({});
            db.services = services;
            db.serviceTags = tags;
            return db;
        }())
        , state(session.store.get(), session.services.get())
    {
    }
    SheetChain *chain() { return session.sheets()->chain(); }

    Session session;
    ServicesState state;
};

// Flattens each row to "label=value", so one list comparison checks the labels, the values, the
// number of rows and their order.
QStringList rows(const ServiceDetailValue &detail)
{
    QStringList shown;
    for (const QVariant &row : detail.infoRows) {
        const auto value = row.value<ClientPanelRowValue>();
        shown << value.label + "=" + value.value;
    }
    return shown;
}

} // namespace

class TestServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void creationNeedsAName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("created");
        QTest::newRow("named") << " Site vitrine " << true;
        // Whitespace alone counts as no name, although the spaces around a real name are kept: "
        // Site vitrine " is stored with both of them.
        QTest::newRow("blank") << " \n\t" << false;
        QTest::newRow("empty") << "" << false;
    }
    void creationNeedsAName()
    {
        QFETCH(QString, title);
        QFETCH(bool, created);
        Catalogue c({serviceItem(1, "Logo")});
        c.state.openNewServiceForm();
        ServiceForm *form = c.state.form();
        QCOMPARE(form->sheetTitle(), QStringLiteral("Ajouter un élément"));
        QCOMPARE(form->prestationType(), QStringLiteral("Prestations de services libérales (BNC)"));
        form->setTitle(title);
        form->setPriceTTC("45,50 HT");
        form->setDescription("Une page");
        form->setIconName("hammer");
        form->setPrestationType("Ventes de marchandises (BIC)");
        // save() returns false when the form refuses its content. The same call then raises the
        // alert, leaves the store at its single service and keeps the sheet open, which the branch
        // below checks.
        QCOMPARE(form->save(), created);
        if (!created) {
            // The session records an alert as "title | message", so this comparison also proves
            // that exactly one was raised.
            QCOMPARE(c.session.alerts,
                     QStringList{"Champ obligatoire | Le nom de l'élément est obligatoire."});
            QCOMPARE(c.session.store->services().size(), 1);
            QVERIFY(c.chain()->isOpen("serviceForm"));
            return;
        }
        // An accepted save doesn't close the sheet in the same turn, so the test lets the event
        // loop run until it has gone.
        QTRY_VERIFY(!c.chain()->isOpen("serviceForm"));
        // A new service goes to the front of the list: it is read with first(), ahead of the
        // "Logo" that was there before.
        const ServiceItem stored = c.session.store->services().first();
        QCOMPARE(stored.title, title);
        QCOMPARE(stored.priceTTC, QStringLiteral("45,50 HT"));
        QCOMPARE(stored.description, QStringLiteral("Une page"));
        QCOMPARE(stored.iconName, std::optional<QString>("hammer"));
        QCOMPARE(stored.prestationType, ServicePrestationType::ventesMarchandises);
        // The state gives ids as uppercase text without braces, while QUuid writes lowercase,
        // hence the conversion. Creating a service also selects it.
        QCOMPARE(c.state.selectedServiceID(), stored.id.toString(QUuid::WithoutBraces).toUpper());
        QCOMPARE(c.session.store->services().size(), 2);
        QVERIFY(c.session.services->feedbacks.isEmpty());
    }

    // The price stays as typed; one that a document line would not read is
    // said under the field, with the reason.
    void priceSaysWhenItWillNotRead_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("refusal"); // empty: it reads
        QTest::newRow("empty") << "" << "";
        QTest::newRow("grouped French") << "1 234,50" << "";
        // These are the full-width forms of 1 and 2 followed by a euro sign. Neither the wide
        // digits nor the currency sign stops the price from being read.
        QTest::newRow("full-width digits") << "\uFF11\uFF12 €" << "";
        QTest::newRow("words after") << "45,50 HT" << "illisible";
        // It is written as a valid number, so the refusal comes from its size and gives another
        // reason than the row of unreadable text.
        QTest::newRow("beyond the bound") << "1e308" << "trop grand";
    }
    void priceSaysWhenItWillNotRead()
    {
        QFETCH(QString, price);
        QFETCH(QString, refusal);
        Catalogue c({serviceItem(2, "Site")});
        c.state.openNewServiceForm();
        ServiceForm *form = c.state.form();
        form->setPriceTTC(price);
        // This comparison decides the rows that should read. For them refusal is empty, and
        // contains() with an empty string is true of any text, so the next check only tells the
        // two refusal reasons apart.
        QCOMPARE(form->priceRefusal().isEmpty(), refusal.isEmpty());
        QVERIFY2(form->priceRefusal().contains(refusal), qPrintable(form->priceRefusal()));
    }

    // Unlike creation, an update may leave the name empty: the same save() that refuses a blank
    // new service accepts it here and stores an empty title.
    void updateAcceptsAnyName()
    {
        ServiceItem logo = serviceItem(1, "Logo", "300");
        logo.tagIDs = {id(50)};
        logo.iconName = QStringLiteral("paintbrush.fill");
        Catalogue c({serviceItem(2, "Site"), logo}, {StoreSandbox::tag(50, "Design"), StoreSandbox::tag(51, "Web")});
        // The id is passed with braces on purpose. The selection is read back further down as
        // idText(1), without them, so both spellings must lead to the same service.
        c.state.selectService(QStringLiteral("{") + idText(1) + "}");
        c.state.startEditingService(idText(1));
        ServiceForm *form = c.state.form();
        QCOMPARE(form->sheetTitle(), QStringLiteral("Modifier l'élément"));
        QCOMPARE(form->title(), QStringLiteral("Logo"));
        QCOMPARE(form->priceTTC(), QStringLiteral("300"));
        QCOMPARE(form->iconName(), QStringLiteral("paintbrush.fill"));
        QCOMPARE(form->selectedTagIDs(), QStringList{idText(50)});
        QVERIFY(!form->isDirty());
        form->setTitle("");
        // An empty icon name is stored as no value at all, not as an empty string, as the
        // comparison with an empty optional shows.
        form->setIconName("");
        // The tags are chosen as 51 then 50 but stored as 50 then 51, which is also their order in
        // the catalogue's tag list. The order of the clicks is not kept.
        form->setSelectedTagIDs({idText(51), idText(50)});
        QVERIFY(form->save());
        QTRY_VERIFY(!c.chain()->isOpen("serviceForm"));
        // An update leaves the service at its place: "Logo" was second and is still read at index
        // 1, whereas a created service moves in at the front.
        const ServiceItem stored = c.session.store->services().at(1);
        QCOMPARE(stored.id, id(1));
        QCOMPARE(stored.title, QString());
        QCOMPARE(stored.iconName, std::optional<QString>());
        QCOMPARE(stored.tagIDs, (QList<QUuid>{id(50), id(51)}));
        QCOMPARE(c.state.selectedServiceID(), idText(1));
        QCOMPARE(c.state.detail(idText(1)).id, idText(1));
        QCOMPARE(c.state.detail(idText(1)).title, QString());
    }

    // The service vanishes from the store while its form is open. Saving must then fail and leave
    // the list empty, not bring the deleted service back as a new one, and the sheet stays open
    // with what was typed.
    void updateOfAServiceDeletedMeanwhileDoesNothing()
    {
        Catalogue c({serviceItem(1, "Logo")});
        c.state.startEditingService(idText(1));
        c.session.store->setServices({});
        c.state.form()->setTitle("Autre");
        QVERIFY(!c.state.form()->save());
        QVERIFY(c.chain()->isOpen("serviceForm"));
        QVERIFY(c.session.store->services().isEmpty());
    }

    void changesFlagAndClosing()
    {
        Catalogue c({serviceItem(1, "Logo")});
        UnsavedChangesGuard *guard = c.session.sheets()->unsavedChanges();
        c.state.startEditingService(idText(1));
        ServiceForm *form = c.state.form();
        // The flag follows a comparison with the opening values, not the mere fact of typing: "x"
        // makes the form dirty, and going back to the empty notes makes it clean again.
        form->setNotes("x");
        QVERIFY(guard->settingsDirty());
        form->setNotes("");
        QVERIFY(!guard->settingsDirty());
        form->setPrestationType("Prestations de services commerciales (BIC)");
        QVERIFY(guard->settingsDirty());
        // With changes pending, a request to close raises the question. The sheet stays until an
        // answer is given.
        c.chain()->requestClose(form->sheetKey());
        QVERIFY(guard->showUnsavedChangesAlert());
        // "Enregistrer" of the question saves; the sheet goes once the file is written.
        guard->saveAndClose();
        // This has to be checked before the event loop runs again, since the sheet is still open
        // only until the write has finished. The next line then waits for it to go.
        QVERIFY(c.chain()->isOpen("serviceForm"));
        QTRY_VERIFY(!c.chain()->isOpen("serviceForm"));
        QTRY_COMPARE(c.session.store->services().first().prestationType,
                     ServicePrestationType::prestationsCommercialesBIC);
    }

    void tagMadeInTheForm()
    {
        Catalogue c({serviceItem(1, "Logo")});
        c.state.openNewServiceForm();
        ServiceForm *form = c.state.form();
        QVERIFY(form->tagItems().isEmpty());
        // Written in the same form as the ids the form returns, uppercase without braces, so that
        // the lists of strings can be compared directly.
        const QString newID = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        form->addServiceTags({QVariantMap{{"id", newID}, {"name", "Web"}, {"colorOption", "green"}}});
        // Chosen and shown at once, stored with the form's save.
        QCOMPARE(form->selectedTagIDs(), QStringList{newID});
        QCOMPARE(form->tagItems().size(), 1);
        // Until the save, the new tag lives in the form alone. That is why it shows among the
        // form's items while the store still has none.
        QVERIFY(c.session.store->serviceTags().isEmpty());
        // Closing without saving leaves no tag.
        c.chain()->closeAll();
        QVERIFY(c.session.store->serviceTags().isEmpty());
        // The pointer taken before closeAll() is used again here, so the state has to keep one
        // ServiceForm object and reset it at each opening. A form replaced at opening would leave
        // this pointer dangling.
        c.state.openNewServiceForm();
        QVERIFY(form->tagItems().isEmpty());

        // Saved with the service.
        form->setTitle(QStringLiteral("Site vitrine"));
        form->addServiceTags({QVariantMap{{"id", newID}, {"name", "Web"}, {"colorOption", "green"}}});
        QVERIFY(form->save());
        QTRY_VERIFY(!c.chain()->isOpen("serviceForm"));
        QCOMPARE(c.session.store->serviceTags().size(), 1);
        QCOMPARE(c.session.store->serviceTags().first().color, TagColorOption::green);
        const ServiceItem saved = c.session.store->services().first();
        QCOMPARE(saved.title, QStringLiteral("Site vitrine"));
        QCOMPARE(saved.tagIDs, QList<QUuid>{QUuid::fromString(newID)});
        // The database file is read back as well, because the store in memory could hold the tag
        // without it having been written. Reading waits for the sheet to close, which happens
        // after the write.
        const std::optional<AppDatabase> file = StoreSandbox::readSession(c.session.sandbox.databasePath());
        QVERIFY(file);
        QCOMPARE(file->serviceTags.size(), 1);
    }

    void detailRows_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no price") << "" << int(ServicePrestationType::ventesMarchandises) << ""
                                  << QStringList{"Désignation=Logo", "Prix unitaire HT=Non renseigné",
                                                 "Type URSSAF=Ventes de marchandises (BIC)"};
        QTest::newRow("price as typed") << "80" << int(ServicePrestationType::prestationsCommercialesBIC) << "80 € HT"
                                        << QStringList{"Désignation=Logo", "Prix unitaire HT=80 €",
                                                       "Type URSSAF=Prestations de services commerciales (BIC)"};
        // Only an empty price counts as missing. A single space is kept as typed, and the suffix "
        // € HT" brings its own, which gives the two spaces expected before the euro sign.
        QTest::newRow("spaces are a price") << " " << int(ServicePrestationType::prestationsLiberalesBNC) << "  € HT"
                                            << QStringList{"Désignation=Logo", "Prix unitaire HT=  €",
                                                           "Type URSSAF=Prestations de services libérales (BNC)"};
    }
    void detailRows()
    {
        QFETCH(QString, price);
        QFETCH(int, type);
        QFETCH(QString, header);
        QFETCH(QStringList, expected);
        ServiceItem logo = serviceItem(1, "Logo", price);
        logo.prestationType = ServicePrestationType(type);
        // The ids are out of order and 99 belongs to no tag. The detail must drop the unknown one
        // and list the others as the catalogue does, so 52, 50, 99 becomes "A", "C". The card's
        // tags leave it out too, hence 2.
        logo.tagIDs = {id(52), id(50), id(99)};
        Catalogue c({logo}, {StoreSandbox::tag(50, "A"), StoreSandbox::tag(51, "B"), StoreSandbox::tag(52, "C")});
        const ServiceDetailValue detail = c.state.detail(idText(1));
        QCOMPARE(rows(detail), expected);
        QCOMPARE(detail.headerPrice, header);
        QStringList tags;
        for (const QVariant &tag : detail.tags)
            tags << tag.toMap().value("name").toString();
        QCOMPARE(tags, QStringList({"A", "C"}));
        QCOMPARE(c.state.cardTags(idText(1)).size(), 2);
    }

    // "Nouveau" opens an empty form; "Modifier" the selected service's.
    void menuCommandsOpenTheForms()
    {
        ServiceItem logo = serviceItem(1, "Logo", "300");
        logo.notes = QStringLiteral("Privé");
        Catalogue c({logo});
        QVERIFY(c.state.canCreate());
        c.state.openCreationForm();
        // The second argument tells the two uses of the one sheet apart: false for a creation,
        // true for the editing of an existing service, as checked further down.
        QVERIFY(c.chain()->isOpenFor("serviceForm", false));
        QCOMPARE(c.state.form()->title(), QString());
        QCOMPARE(c.state.form()->priceTTC(), QString());
        c.chain()->closeAll();
        // Editing needs a selection, whereas creation was possible without one.
        QVERIFY(!c.state.canEdit());
        c.state.selectService(idText(1));
        QVERIFY(c.state.canEdit());
        c.state.editSelection();
        QVERIFY(c.chain()->isOpenFor("serviceForm", true));
        QCOMPARE(c.state.form()->title(), QStringLiteral("Logo"));
        QCOMPARE(c.state.form()->notes(), QStringLiteral("Privé"));
        QVERIFY(!c.state.form()->isDirty());
    }

    void accordionPopupAndDeletion()
    {
        Catalogue c({serviceItem(1, "Logo"), serviceItem(2, "Site")});
        c.state.selectService(idText(1));
        // One section is open at a time: opening "description" closes "general", and toggling the
        // open section closes it. The open section belongs to the page and not to the service, so
        // "notes" stays open when the selection moves to the second one.
        c.state.toggleSection("general");
        c.state.toggleSection("description");
        QCOMPARE(c.state.openServiceSection(), QStringLiteral("description"));
        c.state.toggleSection("description");
        QVERIFY(c.state.openServiceSection().isEmpty());
        c.state.toggleSection("notes");
        c.state.selectService(idText(2));
        QCOMPARE(c.state.openServiceSection(), QStringLiteral("notes"));

        // The popup shows the service and closes alone; the page's selection stays.
        const QString key = c.state.openServicePopup(idText(1));
        QVERIFY(!key.isEmpty());
        QCOMPARE(c.chain()->kinds(), QStringList{"servicePopup"});
        QCOMPARE(c.chain()->payload(key).toMap().value("serviceID").toString(), idText(1));
        c.state.closeServicePopup(key);
        QVERIFY(c.chain()->kinds().isEmpty());
        QCOMPARE(c.state.selectedServiceID(), idText(2));
        // An id that matches no service opens nothing and gives an empty key, so callers can tell
        // that there is no popup to close.
        QVERIFY(c.state.openServicePopup(idText(99)).isEmpty());

        // The request only sets the target. performDeletion() is called directly in place of the
        // user's confirmation, and the target is dereferenced without a test, so the request must
        // come first.
        c.state.requestDeletion(idText(2));
        c.session.sheets()->performDeletion(*c.session.sheets()->deletionTarget());
        QTRY_COMPARE(c.session.store->services().size(), 1);
        // Deleting the selected service also clears the selection, so the page doesn't keep the id
        // of something that no longer exists.
        QVERIFY(c.state.selectedServiceID().isEmpty());
        QVERIFY(!c.state.hasSelection());
    }
};

QTEST_MAIN(TestServices)
#include "tst_services.moc"
