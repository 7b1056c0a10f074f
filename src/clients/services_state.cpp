/*
 * Runs the services section: selection, detail values, the form's saves and the popup. Store
 * signals lead to refresh, which renews the form's tags and raises the revision. A save goes from
 * the form's draft into the store first, then to RecordFormSheet for the write, and the sheets
 * state finishes it once the file is written. Views pass identifiers as text, and each call looks
 * the service up again in the store, so a service that has gone gives an empty result.
 */
#include "services_state.h"

#include "clients/record_form_sheet.h"
#include "clients/service_form.h"
#include "components/record_lookups.h"
#include "components/record_views.h"
#include "components/system_alerts.h"
#include "model/record_ids.h"
#include "section/section_services.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheet_registry.h"
#include "sheets/sheets_state.h"
#include "sheets/store_put_back.h"
#include "store/app_data_store.h"

#include <QPointer>

#include <algorithm>

namespace {

// Each kind names a sheet both in the registry, which gives its QML, and in the chain, so the two
// uses have to agree.
const QString serviceFormKind = QStringLiteral("serviceForm");
const QString servicePopupKind = QStringLiteral("servicePopup");

} // namespace

// The form and its sheet helper are children of this object. The helper receives functions for the
// tags rather than a list, so it reads the store's current tags each time.
ServicesState::ServicesState(AppDataStore *store, SectionServices *services, QObject *parent)
    : SectionState(store, services, {QStringLiteral("services")}, parent)
    , m_form(new ServiceForm(this))
    , m_sheet(new RecordFormSheet(m_form, serviceFormKind, SheetsState::RecordKind::service,
                                  {[store]() -> const QList<TagItem> & { return store->serviceTags(); },
                                   [store](const auto &edit) { store->editServiceTags(edit); }},
                                  services, this))
{
    SheetRegistry::instance().setContent(serviceFormKind,
                                         QUrl(QStringLiteral("qrc:/VelbraZevi/clients/qml/ServiceFormSheet.qml")));
    SheetRegistry::instance().setContent(servicePopupKind,
                                         QUrl(QStringLiteral("qrc:/VelbraZevi/clients/qml/ServicePopup.qml")));
    SheetsState *sheets = services->sheets();

    m_form->setSaveHandler([this] { return saveServiceForm(); });

    // Lets the sheets state select a service, drop one from the selection and ask which is
    // selected, without knowing this class.
    sheets->setSelectionHandlers(SheetsState::RecordKind::service,
                                 {[this](const QUuid &id, bool) { selectService(std::optional<QUuid>(id)); },
                                  [this](const QUuid &id) {
                                      // Only the selected service is dropped; with nothing
                                      // selected the comparison is false and the call has no
                                      // effect.
                                      if (m_selected == id)
                                          selectService(std::optional<QUuid>());
                                  },
                                  [this] { return m_selected; }});
    addSelection({RecordSelection::service, [this] { return m_selected.has_value(); },
                  [this] { selectService(std::optional<QUuid>()); },
                  [this] {
                      if (m_selected)
                          startEditingService(idText(*m_selected));
                  }});
    addCreationForm({}, [this] { openNewServiceForm(); });
    setSettingsSheet({}, [sheets] { sheets->chain()->open(QStringLiteral("serviceSettings")); },
                     SettingsButton::WhileNothingSelected);

    connect(store, &AppDataStore::servicesChanged, this, &ServicesState::refresh);
    connect(store, &AppDataStore::serviceTagsChanged, this, &ServicesState::refresh);
    // The selection belongs to the session and does not outlive a reset of its fields.
    connect(services, &SectionServices::sessionFieldsReset, this, [this] { selectService(std::optional<QUuid>()); });
    // The first call fills the form's tag list before any store signal arrives.
    refresh();
}

ServicesState::~ServicesState() = default;

QUrl ServicesState::pageSource() const
{
    return QUrl(QStringLiteral("qrc:/VelbraZevi/clients/qml/ServicesPage.qml"));
}

void ServicesState::refresh()
{
    // Tags first, so that whoever reads again on the new revision finds the form's list up to
    // date.
    m_sheet->refreshTags();
    setRevision(revision() + 1);
}

bool ServicesState::hasServices() const
{
    return !store()->services().isEmpty();
}

QVariantList ServicesState::tagItems() const
{
    return RecordViews::tags(store()->serviceTags());
}

ItemCountsValue ServicesState::tagCounts() const
{
    return ItemCountsValue::ofTags(store()->services());
}

// Returns a copy, which later edits of the store do not change; empty when no service has this
// identifier.
std::optional<ServiceItem> ServicesState::service(const QString &serviceID) const
{
    return RecordLookups::storeItemByID(QUuid::fromString(serviceID), store()->services());
}

void ServicesState::selectService(const QString &serviceID)
{
    // Text that does not parse, the empty string included, gives a null identifier and clears the
    // selection.
    const QUuid id = QUuid::fromString(serviceID);
    selectService(id.isNull() ? std::nullopt : std::optional<QUuid>(id));
}

void ServicesState::selectService(const std::optional<QUuid> &id)
{
    // Selecting the same service again, or clearing an empty selection, sends no signal.
    if (id == m_selected)
        return;
    // Both forms of the selection are set before selectionChanged, so its listeners never see one
    // new and the other old.
    m_selected = id;
    setSelectedServiceIDText(id ? idText(*id) : QString());
    Q_EMIT selectionChanged();
}

void ServicesState::closeServiceDetail()
{
    selectService(std::optional<QUuid>());
}

// With "notes" open, "notes" gives an empty key and closes it, while another key replaces it, so
// at most one section is open.
void ServicesState::toggleSection(const QString &key)
{
    setOpenServiceSection(m_openServiceSection == key ? QString() : key);
}

ServiceDetailValue ServicesState::detail(const QString &serviceID) const
{
    const std::optional<ServiceItem> found = service(serviceID);
    if (!found)
        return {};
    const ServiceItem &s = *found;
    ServiceDetailValue detail;
    detail.id = idText(s.id);
    detail.title = s.title;
    detail.iconName = s.iconName.value_or(QString());
    // The price is shown as typed, without being read as a number: "80" gives "80 € HT" here and
    // "80 €" in the row below. Without a price the header stays empty, while the row says so in
    // words.
    detail.headerPrice = s.priceTTC.isEmpty() ? QString() : s.priceTTC + QStringLiteral(" € HT");
    detail.infoRows = {
        QVariant::fromValue(ClientPanelRowValue{QStringLiteral("Désignation"), s.title}),
        QVariant::fromValue(ClientPanelRowValue{
            QStringLiteral("Prix unitaire HT"),
            s.priceTTC.isEmpty() ? QStringLiteral("Non renseigné") : s.priceTTC + QStringLiteral(" €")}),
        QVariant::fromValue(ClientPanelRowValue{QStringLiteral("Type URSSAF"), rawValue(s.prestationType)}),
    };
    detail.tags = RecordViews::tags(RecordLookups::tagsMatchingIDs(s, store()->serviceTags()));
    detail.description = s.description;
    detail.notes = s.notes;
    return detail;
}

QVariantList ServicesState::cardTags(const QString &serviceID) const
{
    const std::optional<ServiceItem> found = service(serviceID);
    return found ? RecordViews::tags(RecordLookups::tagsMatchingIDs(*found, store()->serviceTags())) : QVariantList();
}

void ServicesState::openNewServiceForm()
{
    // The form is filled before its sheet opens, so the sheet never shows the fields of the
    // previous service.
    m_form->prepareNew();
    m_sheet->open(QString(), false);
}

void ServicesState::startEditingService(const QString &serviceID)
{
    // The service may have been deleted since the view was drawn; no sheet opens then.
    const std::optional<ServiceItem> found = service(serviceID);
    if (!found)
        return;
    m_form->load(*found);
    m_sheet->open(QString(), true);
}

// Puts the draft into the store, then starts the write. False means the save was refused or the
// write did not start; true means only that it started, as its outcome comes later through the
// sheet helper.
bool ServicesState::saveServiceForm()
{
    SheetsState *sheets = services()->sheets();
    // Checked before anything else, so that a refused save leaves the store untouched.
    if (sheets->isSaving())
        return false;
    ServiceItem record = m_form->draft();
    const bool editing = m_form->isEditing();
    StorePutBack previous(store());
    // The list has to be kept before the edit below, or putBack would restore the edited one.
    previous.keepList(&AppDataStore::services, &AppDataStore::setServices);
    if (editing) {
        const QList<ServiceItem> &list = store()->services();
        const auto found = std::find_if(list.cbegin(), list.cend(),
                                        [&record](const ServiceItem &service) { return service.id == record.id; });
        // The service left the store while its form was open; saving does not bring it back.
        if (found == list.cend())
            return false;
        // A position, not the iterator: editing the list can detach it from its shared data and
        // leave the iterator pointing at the old copy.
        const qsizetype at = found - list.cbegin();
        store()->editServices([&](QList<ServiceItem> &services) { services[at] = record; });
    } else {
        // A title of spaces alone counts as empty. The trimming is only for this test; the stored
        // title keeps its spaces.
        if (record.title.trimmed().isEmpty()) {
            SystemAlerts::showRequiredFieldAlert(QStringLiteral("Le nom de l'élément est obligatoire."));
            return false;
        }
        // Each attempt takes a new identifier in place of the one prepareNew gave, so a retry
        // after a failed write does not reuse the earlier one.
        record.id = QUuid::createUuid();
        // New services go to the front of the list.
        store()->editServices([&](QList<ServiceItem> &services) { services.prepend(record); });
    }
    // The write ends later, when this section may already be destroyed.
    const QPointer<ServicesState> self(this);
    const QUuid id = record.id;
    // Only an edit passes a putBack; for a new service startSave gets its undo from the sheets
    // state.
    return m_sheet->startSave(id, editing, [self, id, editing] {
        if (!self)
            return;
        SheetsState *sheets = self->services()->sheets();
        if (editing)
            sheets->finishServiceUpdate(id);
        else
            sheets->finishServiceCreation(id);
    }, editing ? previous.putBack() : std::function<void()>());
}

// Hands the request to the sheets state; the store is not changed here.
void ServicesState::requestDeletion(const QString &serviceID)
{
    services()->sheets()->requestDeletion(QStringLiteral("service"), serviceID);
}

// Returns the key that closeServicePopup needs, or an empty string when the service is unknown.
QString ServicesState::openServicePopup(const QString &serviceID)
{
    if (!service(serviceID))
        return QString();
    SheetChain *chain = services()->sheets()->chain();
    // Closing the kind first makes a second popup replace the one on show instead of stacking over
    // it.
    chain->close(servicePopupKind);
    // The payload carries this object and the identifier, not a copy of the service.
    return chain->open(
        servicePopupKind, false,
        QVariantMap{{QStringLiteral("state"), QVariant::fromValue<QObject *>(this)},
                    {QStringLiteral("serviceID"), serviceID}});
}

void ServicesState::closeServicePopup(const QString &key)
{
    // Closes by key rather than by kind, so the request names one particular popup.
    services()->sheets()->chain()->closeSheet(key);
}
