/*
 * Runs the clients section: it holds the selected client, feeds the card rows, builds the values
 * of the detail panel and drives the client form. The constructor ties these together by giving
 * callbacks to the form, the sheets and the base class, and by sending the store's change signals
 * to refresh(). The form opens for a new client, an edit or a quick add asked for by another
 * section, and saveClientForm() serves all three. A save changes the store's lists first, then
 * m_sheet runs it and calls back to finish. The quick add's receiver is kept apart from the form,
 * because its sheet can close before that callback runs.
 */
#include "clients_state.h"

#include "clients/client_form.h"
#include "clients/client_list_rows.h"
#include "clients/client_rules.h"
#include "clients/record_form_sheet.h"
#include "components/action_feedback.h"
#include "components/french_format.h"
#include "components/record_lookups.h"
#include "components/record_views.h"
#include "components/system_alerts.h"
#include "model/record_ids.h"
#include "notifications/client_stats.h"
#include "section/file_panels.h"
#include "section/section_services.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheet_registry.h"
#include "sheets/sheets_state.h"
#include "sheets/store_put_back.h"
#include "store/app_data_store.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>

#include <algorithm>

namespace {

// Ties the form's content registration to the sheets that m_sheet opens: both must use the same
// kind.
const QString clientFormKind = QStringLiteral("clientForm");

// Stops at panelRowLimit rows, so the size of the result is not the number of documents; detail()
// takes its counts from the full lists.
QVariantList documentRows(const QList<CommercialDocumentItem> &documents)
{
    QVariantList rows;
    for (qsizetype i = 0; i < documents.size() && i < RecordViews::panelRowLimit; ++i)
        rows.append(QVariant::fromValue(ClientLinkedRecordValue{idText(documents.at(i).id), documents.at(i).number}));
    return rows;
}

QVariantList projectRows(const QList<ProjectItem> &projects)
{
    QVariantList rows;
    for (qsizetype i = 0; i < projects.size() && i < RecordViews::panelRowLimit; ++i)
        rows.append(QVariant::fromValue(ClientLinkedRecordValue{idText(projects.at(i).id), projects.at(i).title}));
    return rows;
}

} // namespace

ClientsState::ClientsState(AppDataStore *store, SectionServices *services, QObject *parent)
    : SectionState(store, services, {QStringLiteral("clients")}, parent)
    , m_form(new ClientForm(this))
    , m_rows(new ClientListRows(this))
    , m_openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); })
    , m_sheet(new RecordFormSheet(m_form, clientFormKind, SheetsState::RecordKind::client,
                                  {[store]() -> const QList<TagItem> & { return store->clientTags(); },
                                   [store](const auto &edit) { store->editClientTags(edit); }},
                                  services, this))
{
    SheetRegistry::instance().setContent(clientFormKind,
                                         QUrl(QStringLiteral("qrc:/VelbraZevi/clients/qml/ClientFormSheet.qml")));
    // A client met as a link shows in a popup the panel of this section.
    SheetRegistry::instance().setContent(QStringLiteral("clientPopup"),
                                         QUrl(QStringLiteral("qrc:/VelbraZevi/clients/qml/ClientPopup.qml")));
    // The section registers itself with the sheets so that other sections can show a client popup
    // or open the new-client form without knowing this class.
    SheetsState *sheets = services->sheets();
    sheets->setPopupState(QStringLiteral("clientPopup"), this);
    // Other sections' forms ("Créer un nouveau client") open the form through the sheets.
    sheets->setQuickAddClientOpener([this](const QString &parentKey, std::function<void(const QUuid &)> created) {
        return openQuickAddClient(parentKey, std::move(created));
    });

    m_form->setSaveHandler([this] { return saveClientForm(); });
    m_form->setPhotoImporter([this](const QUrl &source) {
        return this->store()->importMediaFile(source, QStringLiteral("client_photo"), false);
    });
    m_form->setPhotoPicker([this] {
        // The file panel answers through a callback, by which time the form may be gone; the
        // QPointer covers that, and an empty URL leaves the photo as it was.
        const QPointer<ClientForm> form(m_form);
        FilePanels::current().chooseFileToOpen(
            QStringLiteral("Choisir une photo"),
            {QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.tif *.tiff *.heic)")},
            [form](const QUrl &url) {
                if (form && !url.isEmpty())
                    form->choosePhoto(url);
            });
    });
    // Photos picked for nothing: no record refers to them.
    m_sheet->setLeftHandler([this] {
        // The list is copied before the form forgets it, since the copy is what the deletion below
        // works from.
        const QList<QUrl> picked = m_form->pickedPhotos();
        m_form->forgetPickedPhotos();
        // While a save runs, saveClientForm() has already taken its own list of these files and
        // deals with them when the save completes. Deleting them here could remove the photo that
        // the record being saved refers to.
        if (!m_form->isSaving()) {
            QList<std::optional<QUrl>> candidates(picked.cbegin(), picked.cend());
            this->store()->deleteUnusedMediaFiles(candidates);
        }
    });
    // This fires for every sheet that closes, hence the test on the key: only the quick add's own
    // sheet may drop the receiver. If the sheet closes during a save, the receiver lives on in the
    // copy that saveClientForm() took.
    connect(sheets->chain(), &SheetChain::sheetClosed, this, [this](const QString &, const QString &key) {
        // A quick add that ends without a client hands nothing later.
        if (key == m_quickAddSheetKey) {
            m_quickAddSheetKey.clear();
            m_quickAddCallback = {};
            this->services()->sheets()->setQuickAddClientCallback({});
        }
    });

    sheets->setSelectionHandlers(SheetsState::RecordKind::client,
                                 {[this](const QUuid &id, bool) { selectClient(std::optional<QUuid>(id)); },
                                  [this](const QUuid &id) {
                                      // A request to deselect some other client must not clear the
                                      // current selection.
                                      if (m_selected == id)
                                          selectClient(std::optional<QUuid>());
                                  },
                                  [this] { return m_selected; }});

    addSelection({RecordSelection::client, [this] { return m_selected.has_value(); },
                  [this] { selectClient(std::optional<QUuid>()); },
                  [this] {
                      if (m_selected)
                          startEditingClient(idText(*m_selected));
                  }});
    addCreationForm({}, [this] { openNewClientForm(); });
    setSettingsSheet({}, [sheets] { sheets->chain()->open(QStringLiteral("clientSettings")); },
                     SettingsButton::WhileNothingSelected);

    // The cards and the panel draw on all five lists: a new invoice, for example, changes a
    // client's counter although the client itself is unchanged.
    for (auto signal : {&AppDataStore::clientsChanged, &AppDataStore::clientTagsChanged,
                        &AppDataStore::projectsChanged, &AppDataStore::documentsChanged,
                        &AppDataStore::customCalendarEventsChanged})
        connect(store, signal, this, &ClientsState::refresh);
    // The selected identifier belongs to the session's data, so it is dropped when the session's
    // fields are reset.
    connect(services, &SectionServices::sessionFieldsReset, this, [this] { selectClient(std::optional<QUuid>()); });
    // The signals only report later changes, so the first fill is made here.
    refresh();
}

// The opener captures this object, so it is taken back before the object goes; a quick add asked
// for later would otherwise call into a destroyed section. The sheets may already be gone, hence
// the null test.
ClientsState::~ClientsState()
{
    if (SheetsState *sheets = services()->sheets())
        sheets->setQuickAddClientOpener({});
}

QUrl ClientsState::pageSource() const
{
    return QUrl(QStringLiteral("qrc:/VelbraZevi/clients/qml/ClientsPage.qml"));
}

void ClientsState::refresh()
{
    m_sheet->refreshTags();
    m_rows->setDetails(ClientStatsCache::of(store())->cachedClientStats(), store()->clientTags());
    // The revision moves last, so whoever reacts to it finds the tags and the card rows already
    // refreshed.
    setRevision(revision() + 1);
}

bool ClientsState::hasClients() const
{
    return !store()->clients().isEmpty();
}

QVariantList ClientsState::tagItems() const
{
    return RecordViews::tags(store()->clientTags());
}

ItemCountsValue ClientsState::tagCounts() const
{
    return ItemCountsValue::ofTags(store()->clients());
}

std::optional<ClientItem> ClientsState::client(const QString &clientID) const
{
    return RecordLookups::storeItemByID(QUuid::fromString(clientID), store()->clients());
}

// Selection ---------------------------------------------------------------------------------

void ClientsState::selectClient(const QString &clientID)
{
    // A text that is not an identifier parses to a null QUuid and clears the selection, as an
    // empty text does.
    const QUuid id = QUuid::fromString(clientID);
    selectClient(id.isNull() ? std::nullopt : std::optional<QUuid>(id));
}

void ClientsState::selectClient(const std::optional<QUuid> &id)
{
    // Selecting the same client again stops here and sends no signal. Past this point m_selected
    // is set before the text and the signal, so a listener that asks for the selection gets the
    // new one.
    if (id == m_selected)
        return;
    m_selected = id;
    setSelectedClientIDText(id ? idText(*id) : QString());
    Q_EMIT selectionChanged();
}

void ClientsState::closeClientDetail()
{
    selectClient(std::optional<QUuid>());
}

void ClientsState::toggleSection(const QString &key)
{
    // One key is held, so at most one section is open: toggling the open one closes it, and
    // toggling another replaces it.
    setOpenClientSection(m_openClientSection == key ? QString() : key);
}

// Detail ------------------------------------------------------------------------------------

ClientDetailValue ClientsState::detail(const QString &clientID) const
{
    // The panel's values are built afresh on each call from the current store. An unknown
    // identifier gives a default value, whose empty id stands for no client.
    const std::optional<ClientItem> found = client(clientID);
    if (!found)
        return {};
    const ClientItem &c = *found;
    const bool business = c.kind == ClientKind::professionnel;

    ClientDetailValue detail;
    detail.id = idText(c.id);
    detail.name = c.displayName();
    detail.kindName = business ? QStringLiteral("Professionnel") : QStringLiteral("Particulier");
    detail.isBusiness = business;
    detail.photoURL = c.photoURL.value_or(QUrl());
    detail.email = c.email;
    detail.phone = c.phone;
    detail.notes = c.notes;
    for (const auto &[label, value] : ClientRules::generalInfoRows(c))
        detail.infoRows.append(QVariant::fromValue(ClientPanelRowValue{label, value}));
    detail.tags = RecordViews::tags(ClientRules::tagsOfClient(c, store()->clientTags()));
    for (const CompanyContact &contact : c.contacts)
        detail.contacts.append(RecordViews::contact(contact));

    const ClientRules::DocumentLists documents =
        ClientRules::splitDocuments(ClientRules::linkedDocuments(c, store()->documents()));
    detail.quotes = documentRows(documents.quotes);
    detail.invoices = documentRows(documents.invoices);
    // Counts come from the full lists, while the rows above stop at panelRowLimit: with a limit of
    // 5, 12 quotes would give 5 rows and a count of 12.
    detail.quoteCount = int(documents.quotes.size());
    detail.invoiceCount = int(documents.invoices.size());
    const ClientRules::ActivityLists activities =
        ClientRules::splitProjects(ClientRules::linkedProjects(c, store()->projects()));
    // Same order as ClientRules::activityTabs(), since the loop below uses one index for both. The
    // table must not have more entries than this array, or the loop would read past its end.
    const QList<ProjectItem> *lists[] = {&activities.active, &activities.upcoming, &activities.finished,
                                         &activities.cancelled};
    const QList<ClientRules::ActivityTab> &tabTable = ClientRules::activityTabs();
    for (int i = 0; i < tabTable.size(); ++i) {
        const ClientRules::ActivityTab &tab = tabTable.at(i);
        // The label carries the full count: 3 active projects give "En cours (3)", none gives "En
        // cours".
        detail.activityTabs.append(QVariant::fromValue(ClientActivityTabValue{
            tab.key, ClientRules::activityTabLabel(tab.title, int(lists[i]->size())), tab.emptySymbol, tab.emptyText,
            projectRows(*lists[i]), int(lists[i]->size())}));
    }
    detail.activityCount = activities.total();
    const QList<CustomCalendarEvent> events = ClientRules::linkedEvents(c, store()->customCalendarEvents());
    detail.eventCount = int(events.size());
    // linkedEvents() sorts by date, so the limit keeps the earliest events.
    for (qsizetype i = 0; i < events.size() && i < RecordViews::panelRowLimit; ++i) {
        const CustomCalendarEvent &event = events.at(i);
        detail.events.append(QVariant::fromValue(
            ClientEventValue{idText(event.id), event.title, FrenchFormat::mediumDate(event.date), event.location}));
    }
    return detail;
}

// Forms -------------------------------------------------------------------------------------

void ClientsState::openNewClientForm()
{
    // The form is reset before its sheet opens, so nothing typed for an earlier client shows in
    // it.
    m_form->prepareNew();
    m_sheet->open(QString(), false);
}

void ClientsState::startEditingClient(const QString &clientID)
{
    // The client is looked up again by identifier; if it has left the store, no form opens.
    const std::optional<ClientItem> found = client(clientID);
    if (!found)
        return;
    m_form->load(*found);
    m_sheet->open(QString(), true);
}

QString ClientsState::openQuickAddClient(const QString &parentKey, std::function<void(const QUuid &)> created)
{
    m_form->prepareNew();
    // The receiver is kept here as well as in the sheets, because saveClientForm() copies it from
    // this member. The sheet's key is kept too, so that the close handler in the constructor can
    // recognise this sheet among the others.
    m_quickAddCallback = std::move(created);
    services()->sheets()->setQuickAddClientCallback(m_quickAddCallback);
    m_quickAddSheetKey = m_sheet->open(parentKey, false);
    return m_quickAddSheetKey;
}

bool ClientsState::saveClientForm()
{
    SheetsState *sheets = services()->sheets();
    // One save at a time: a second request is refused before it touches the store.
    if (sheets->isSaving())
        return false;
    ClientItem record = m_form->draft();
    const bool editing = m_form->isEditing();
    // Only a creation is checked for a name. A business needs its company, while an individual
    // needs a first or a last name; texts made of spaces count as empty.
    if (!editing) {
        const bool business = record.kind == ClientKind::professionnel;
        const bool named = business ? !record.company.trimmed().isEmpty()
                                    : !record.firstName.trimmed().isEmpty() || !record.lastName.trimmed().isEmpty();
        if (!named) {
            SystemAlerts::showRequiredFieldAlert(
                QStringLiteral("Le nom (ou la raison sociale) est obligatoire pour créer un client."));
            return false;
        }
    }

    // Candidates for deletion, not a verdict: the photo the record keeps can be among them, so
    // deleteUnusedMediaFiles() has to tell which ones are still in use.
    QList<std::optional<QUrl>> unusedPhotos;
    for (const QUrl &url : m_form->pickedPhotos())
        unusedPhotos.append(url);
    // An edit the file did not take leaves the client and its activities' photos as stored.
    StorePutBack previous(store());
    // Both lists are recorded before the first edit below; taken later, they would already hold
    // the changes to be undone.
    previous.keepList(&AppDataStore::clients, &AppDataStore::setClients);
    previous.keepList(&AppDataStore::projects, &AppDataStore::setProjects);
    if (editing) {
        const QList<ClientItem> &clients = store()->clients();
        const auto found = std::find_if(clients.cbegin(), clients.cend(),
                                        [&record](const ClientItem &client) { return client.id == record.id; });
        // The client left the store while its form was open: nothing has been changed yet, so the
        // save just ends.
        if (found == clients.cend())
            return false;
        // The position is kept rather than the iterator, which may no longer be valid once
        // editClients() opens the list for writing.
        const qsizetype at = found - clients.cbegin();
        // Copied before the record is replaced, as the projects below are compared with the former
        // photo.
        const std::optional<QUrl> oldPhoto = store()->clients().at(at).photoURL;
        unusedPhotos.append(oldPhoto);
        store()->editClients([&](QList<ClientItem> &clients) { clients[at] = record; });
        // The new photo is passed on to linked projects only when there is one; an edit that
        // clears the photo leaves the projects as they are.
        if (record.photoURL) {
            store()->editProjects([&](QList<ProjectItem> &projects) {
                for (ProjectItem &project : projects) {
                    if (project.linkedClientID != record.id)
                        continue;
                    // A project follows the client when it showed the client's former photo, or
                    // when it has neither photo nor icon. One with a different photo, or with an
                    // icon and no photo, was given its own look and keeps it.
                    const bool showedOld = oldPhoto && project.photoURL == oldPhoto;
                    const bool bare = !project.photoURL && !project.iconName;
                    if (showedOld || bare)
                        project.photoURL = record.photoURL;
                }
            });
        }
    } else {
        // A new client gets its identifier only now, after the checks, and goes to the head of the
        // list.
        record.id = QUuid::createUuid();
        store()->editClients([&](QList<ClientItem> &clients) { clients.prepend(record); });
    }
    // The quick add's receiver survives its sheet while this save runs.
    const std::function<void(const QUuid &)> created = editing ? nullptr : m_quickAddCallback;
    const QPointer<ClientsState> self(this);
    const QUuid id = record.id;
    // The callback works from captured copies, because the form and the quick add's members can
    // change before it runs. The put-back is handed over for an edit only; a creation passes an
    // empty function.
    return m_sheet->startSave(id, editing, [self, id, editing, created, unusedPhotos] {
        if (!self)
            return;
        self->m_form->forgetPickedPhotos();
        // Files dropped by the record go once the file without them is written.
        self->store()->deleteUnusedMediaFiles(unusedPhotos);
        SheetsState *sheets = self->services()->sheets();
        if (editing) {
            sheets->finishClientUpdate(id);
        } else {
            // Closing the quick add's sheet clears the receiver in the sheets, so it is set again
            // from the copy just before finishClientCreation(). Without this, the picker that
            // asked for the client might never hear of it.
            if (created)
                sheets->setQuickAddClientCallback(created);
            self->m_quickAddCallback = {};
            sheets->finishClientCreation(id);
        }
    }, editing ? previous.putBack() : std::function<void()>());
}

// Actions of the panel ----------------------------------------------------------------------

bool ClientsState::emailClient(const QString &clientID)
{
    const std::optional<ClientItem> found = client(clientID);
    if (!found)
        return false;
    // No subject or body is given, so an empty address yields no link and the result is false.
    const std::optional<QUrl> url = ClientRules::mailtoURL(found->email);
    return url && m_openUrl(*url);
}

bool ClientsState::messageClient(const QString &clientID)
{
    const std::optional<ClientItem> found = client(clientID);
    if (!found || found->phone.isEmpty())
        return false;
    // A phone text without digits, such as "à demander", yields no link and takes the same way out
    // as a link that no application opens: the stored text is copied as it stands. The result is
    // then false, and the feedback tells the user what happened.
    if (const std::optional<QUrl> url = ClientRules::telURL(found->phone); url && m_openUrl(*url))
        return true;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(found->phone);
    services()->showFeedback(ActionFeedback::make(
        QStringLiteral("Numéro copié"),
        QStringLiteral("Aucune application n’ouvre les numéros de téléphone : le numéro a été copié dans le presse-papiers."),
        ActionFeedback::Info));
    return false;
}

void ClientsState::requestDeletion(const QString &clientID)
{
    services()->sheets()->requestDeletion(QStringLiteral("client"), clientID);
}

void ClientsState::openLinkedDocument(const QString &documentID)
{
    services()->sheets()->openLinkedDocumentPopup(documentID);
}

void ClientsState::openLinkedProject(const QString &projectID)
{
    services()->sheets()->openLinkedProjectPopup(projectID);
}
