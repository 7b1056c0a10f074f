/*
 * Copies a service into editable fields and builds the edited service back from them. load keeps
 * the record as m_original; each later field change compares draft() with it to set the changes
 * flag. The draft only leaves the form when the section asks for it, so nothing here touches the
 * store.
 */
#include "service_form.h"

#include "components/record_views.h"
#include "documents/document_lines.h"
#include "model/record_ids.h"

#include <QSet>

ServiceForm::ServiceForm(QObject *parent)
    : RecordForm(parent)
{
    for (auto signal : {&ServiceForm::titleChanged, &ServiceForm::descriptionChanged, &ServiceForm::priceTTCChanged,
                        &ServiceForm::notesChanged, &ServiceForm::iconNameChanged,
                        &ServiceForm::prestationTypeChanged})
        connect(this, signal, this, &ServiceForm::updateDirty);
    // Connected apart from the list above: this signal belongs to RecordForm, so its pointer has
    // another type and the braced list would not compile with it.
    connect(this, &RecordForm::selectedTagIDsChanged, this, &ServiceForm::updateDirty);
}

void ServiceForm::prepareNew()
{
    ServiceItem service;
    service.id = QUuid::createUuid();
    load(service);
    // Has to follow load, which marks the form as editing.
    setIsEditing(false);
}

void ServiceForm::load(const ServiceItem &service)
{
    // While the setters run, the fields mix the previous service with the new one; updateDirty
    // waits until all are set and then runs once.
    m_loading = true;
    m_original = service;
    setTitle(service.title);
    setDescription(service.description);
    setPriceTTC(service.priceTTC);
    setNotes(service.notes);
    setIconName(service.iconName.value_or(QString()));
    QStringList tags;
    for (const QUuid &id : service.tagIDs)
        tags.append(idText(id));
    setSelectedTagIDs(tags);
    setPrestationType(rawValue(service.prestationType));
    setIsEditing(true);
    m_loading = false;
    updateDirty();
}

ServiceItem ServiceForm::draft() const
{
    // Starting from the original keeps the identifier and whatever else the form has no field for.
    ServiceItem service = m_original;
    service.title = m_title;
    service.description = m_description;
    service.priceTTC = m_priceTTC;
    service.notes = m_notes;
    service.iconName = m_iconName.isEmpty() ? std::nullopt : std::optional<QString>(m_iconName);
    // Text that matches no known type leaves the original type in place.
    service.prestationType =
        fromRawValue<ServicePrestationType>(m_prestationType).value_or(m_original.prestationType);
    service.tagIDs = chosenTagIDs(m_original.tagIDs);
    return service;
}

QString ServiceForm::sheetTitle() const
{
    return isEditing() ? QStringLiteral("Modifier l'élément") : QStringLiteral("Ajouter un élément");
}

// Informs only: draft() keeps the typed text whether or not it reads as an amount.
QString ServiceForm::priceRefusal() const
{
    return DocumentLines::readAmount(m_priceTTC).refusal;
}

QStringList ServiceForm::prestationTypes()
{
    return rawValues<ServicePrestationType>();
}

void ServiceForm::addServiceTags(const QVariantList &tags)
{
    takeEditedTags(tags);
}

void ServiceForm::updateDirty()
{
    if (m_loading)
        return;
    // Compares values rather than noting edits: a price changed from 80 to 90 and back to 80 no
    // longer counts as a change.
    setIsDirty(!(draft() == m_original));
}
