/*
 * Holds a client being edited as separate fields next to an untouched copy of the record it
 * started from. Loading fills both, each edit signals a change, and the change handler rebuilds a
 * record from the fields and compares it with that copy to set the dirty flag. Contacts live in
 * their own list, addressed from the interface by identifier text, with the unfolded ones kept in
 * a set beside it. Nothing here stores the record.
 */
#include "client_form.h"

#include "components/record_views.h"
#include "model/record_ids.h"

#include <QSet>

namespace {

// Text that is no valid UUID gives the null UUID, so a lookup with it finds no contact made here,
// since those get a fresh identifier.
QUuid contactUuid(const QString &text)
{
    return QUuid::fromString(text);
}

} // namespace

ClientForm::ClientForm(QObject *parent)
    : RecordForm(parent)
{
    // The braced list needs one pointer type for all its signals. contactRevision is left out:
    // folding a contact changes it too, without changing the record.
    for (auto signal : {&ClientForm::kindChanged, &ClientForm::firstNameChanged, &ClientForm::lastNameChanged,
                        &ClientForm::companyChanged, &ClientForm::emailChanged, &ClientForm::phoneChanged,
                        &ClientForm::addressLine1Changed, &ClientForm::addressLine2Changed, &ClientForm::siretChanged,
                        &ClientForm::notesChanged, &ClientForm::photoURLChanged,
                        &ClientForm::contactsChanged})
        connect(this, signal, this, &ClientForm::updateDirty);
    // Connected apart because this signal is a member of RecordForm, so its pointer type differs
    // from those in the list.
    connect(this, &RecordForm::selectedTagIDsChanged, this, &ClientForm::updateDirty);
}

void ClientForm::prepareNew()
{
    ClientItem client;
    // Chosen before loading, so that every later draft() carries this same identifier.
    client.id = QUuid::createUuid();
    load(client);
    m_expanded.clear();
    // Must follow load(), which sets isEditing to true.
    setIsEditing(false);
    Q_EMIT contactsChanged();
}

void ClientForm::load(const ClientItem &client)
{
    // Each setter below may signal a change; without this flag updateDirty() would compare a
    // half-filled form with the new original.
    m_loading = true;
    m_original = client;
    m_pickedPhotos.clear();
    setKind(rawValue(client.kind));
    setFirstName(client.firstName);
    setLastName(client.lastName);
    setCompany(client.company);
    setEmail(client.email);
    setPhone(client.phone);
    setAddressLine1(client.addressLine1);
    setAddressLine2(client.addressLine2);
    setSiret(client.siret);
    setNotes(client.notes);
    setPhotoURL(client.photoURL.value_or(QUrl()));
    QStringList tags;
    for (const QUuid &id : client.tagIDs)
        tags.append(idText(id));
    setSelectedTagIDs(tags);
    m_contacts = client.contacts;
    m_expanded.clear();
    for (const CompanyContact &contact : client.contacts)
        m_expanded.insert(contact.id);
    setIsEditing(true);
    // Lowered before the signal, so that the comparison runs again on the complete fields.
    m_loading = false;
    Q_EMIT contactsChanged();
    updateDirty();
}

ClientItem ClientForm::draft() const
{
    // Starting from the original keeps the identifier and whatever else the form has no field for.
    ClientItem client = m_original;
    // Any kind text other than "Professionnel" gives particulier.
    client.kind = isBusiness() ? ClientKind::professionnel : ClientKind::particulier;
    client.firstName = m_firstName;
    client.lastName = m_lastName;
    client.company = m_company;
    client.email = m_email;
    client.phone = m_phone;
    client.addressLine1 = m_addressLine1;
    client.addressLine2 = m_addressLine2;
    client.siret = m_siret;
    client.notes = m_notes;
    client.photoURL = m_photoURL.isEmpty() ? std::nullopt : std::optional<QUrl>(m_photoURL);
    client.contacts = m_contacts;
    // The stored order stays when the same tags are chosen.
    client.tagIDs = chosenTagIDs(m_original.tagIDs);
    return client;
}

QString ClientForm::title() const
{
    return isEditing() ? QStringLiteral("Modifier le client") : QStringLiteral("Ajouter un client");
}

QStringList ClientForm::contacts() const
{
    QStringList list;
    for (const CompanyContact &contact : m_contacts)
        list.append(idText(contact.id));
    return list;
}

ClientFormContactValue ClientForm::contact(const QString &contactID) const
{
    const QUuid id = contactUuid(contactID);
    for (const CompanyContact &contact : m_contacts) {
        if (contact.id != id)
            continue;
        return {idText(contact.id),
                contact.firstName,
                contact.lastName,
                contact.role,
                contact.email,
                contact.phone,
                contact.displayName(),
                contact.role.isEmpty() ? QStringLiteral("Contact entreprise") : contact.role,
                m_expanded.contains(contact.id)};
    }
    return {};
}

void ClientForm::addCompanyContact()
{
    CompanyContact contact;
    contact.id = QUuid::createUuid();
    m_contacts.append(contact);
    // Unfolded before the signal, so that a reader answering it already sees the contact open.
    m_expanded.insert(contact.id);
    Q_EMIT contactsChanged();
}

void ClientForm::toggleCompanyContactExpansion(const QString &contactID)
{
    const QUuid id = contactUuid(contactID);
    // remove() returns false when the identifier was not in the set, that is, when the contact was
    // folded; it is then unfolded.
    if (!m_expanded.remove(id))
        m_expanded.insert(id);
    setContactRevision(m_contactRevision + 1);
}

void ClientForm::removeCompanyContact(const QString &contactID)
{
    const QUuid id = contactUuid(contactID);
    m_expanded.remove(id);
    m_contacts.removeIf([&id](const CompanyContact &contact) { return contact.id == id; });
    Q_EMIT contactsChanged();
}

void ClientForm::setContactField(const QString &contactID, const QString &field, const QString &value)
{
    const QUuid id = contactUuid(contactID);
    for (CompanyContact &contact : m_contacts) {
        if (contact.id != id)
            continue;
        QString *target = field == QLatin1String("firstName") ? &contact.firstName
                        : field == QLatin1String("lastName")  ? &contact.lastName
                        : field == QLatin1String("role")      ? &contact.role
                        : field == QLatin1String("email")     ? &contact.email
                        : field == QLatin1String("phone")     ? &contact.phone
                                                              : nullptr;
        // An unknown field name or an equal value changes nothing and signals nothing.
        if (!target || *target == value)
            return;
        *target = value;
        setContactRevision(m_contactRevision + 1);
        // Called directly because contactsChanged, which would lead here, is kept for changes to
        // the list itself.
        updateDirty();
        return;
    }
}

bool ClientForm::isContactExpanded(const QString &contactID) const
{
    return m_expanded.contains(contactUuid(contactID));
}

void ClientForm::choosePhoto(const QUrl &source)
{
    if (!m_import || source.isEmpty())
        return;
    const std::optional<QUrl> copy = m_import(source);
    // Each copy is remembered, even once replaced: picking A then B leaves both in the list while
    // photoURL holds B.
    if (copy)
        m_pickedPhotos.append(*copy);
    setPhotoURL(copy.value_or(QUrl()));
}

void ClientForm::choosePhotoFile()
{
    if (m_pickPhoto)
        m_pickPhoto();
}

void ClientForm::addClientTags(const QVariantList &tags)
{
    takeEditedTags(tags);
}

void ClientForm::removeClientPhoto()
{
    // Clears only the field, which draft() turns into no photo; a copy already made stays in the
    // picked list.
    setPhotoURL(QUrl());
}

void ClientForm::updateDirty()
{
    if (m_loading)
        return;
    // Compares whole records rather than noting that an edit happened: changing "Ann" to "Anna"
    // sets the flag, and typing "Ann" again clears it.
    setIsDirty(!(draft() == m_original));
}
