#pragma once

// The fields of the client form and its company contacts, as the sheet edits
// them. The form knows the record it started from, so that it is "changed"
// exactly while one of its fields differs from it. Saving belongs to the
// clients section (save()).

#include "clients/client_values.h"
#include "model/tag_client_records.h"
#include "platform/property.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class ClientForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the clients section.")
    // "Particulier" or "Professionnel".
    VZ_PROPERTY(QString, kind, setKind, QStringLiteral("Particulier"))
    VZ_PROPERTY(QString, firstName, setFirstName)
    VZ_PROPERTY(QString, lastName, setLastName)
    VZ_PROPERTY(QString, company, setCompany)
    VZ_PROPERTY(QString, email, setEmail)
    VZ_PROPERTY(QString, phone, setPhone)
    VZ_PROPERTY(QString, addressLine1, setAddressLine1)
    VZ_PROPERTY(QString, addressLine2, setAddressLine2)
    VZ_PROPERTY(QString, siret, setSiret)
    VZ_PROPERTY(QString, notes, setNotes)
    // Identifier texts of the chosen client tags.
    VZ_PROPERTY(QStringList, selectedTagIDs, setSelectedTagIDs)
    VZ_READONLY_PROPERTY(QUrl, photoURL, setPhotoURL)
    // Tag maps of the session's client tags.
    VZ_READONLY_PROPERTY(QVariantList, tagItems, setTagItems)
    VZ_READONLY_PROPERTY(bool, isEditing, setIsEditing, false)
    VZ_READONLY_PROPERTY(bool, isDirty, setIsDirty, false)
    VZ_READONLY_PROPERTY(bool, isSaving, setIsSaving, false)
    // The sheet showing the form.
    VZ_READONLY_PROPERTY(QString, sheetKey, setSheetKey)
    // Identifier texts of the contacts, in order; changes when one is added or removed.
    Q_PROPERTY(QStringList contacts READ contacts NOTIFY contactsChanged)
    // Changes whenever a contact's fields or folding change.
    VZ_READONLY_PROPERTY(int, contactRevision, setContactRevision, 0)
    Q_PROPERTY(bool isBusiness READ isBusiness NOTIFY kindChanged)
    Q_PROPERTY(QString title READ title NOTIFY isEditingChanged)

public:
    explicit ClientForm(QObject *parent = nullptr);

    // A new client: every field empty, a private person.
    void prepareNew();
    // The fields of a stored client, every contact unfolded.
    void load(const ClientItem &client);
    // The record the fields make, on the identifier it started from.
    ClientItem draft() const;
    const ClientItem &original() const { return m_original; }

    QStringList contacts() const;
    // An empty value for an identifier the form does not hold.
    Q_INVOKABLE ClientFormContactValue contact(const QString &contactID) const;
    const QList<CompanyContact> &contactList() const { return m_contacts; }
    bool isBusiness() const { return m_kind == QLatin1String("Professionnel"); }
    QString title() const;

    Q_INVOKABLE void addCompanyContact();
    Q_INVOKABLE void toggleCompanyContactExpansion(const QString &contactID);
    Q_INVOKABLE void removeCompanyContact(const QString &contactID);
    // field: "firstName", "lastName", "role", "email" or "phone".
    Q_INVOKABLE void setContactField(const QString &contactID, const QString &field, const QString &value);
    Q_INVOKABLE bool isContactExpanded(const QString &contactID) const;

    // The photo: `choosePhoto` hands the picked file to the importer given by
    // the section, which copies it into the media folder.
    Q_INVOKABLE void choosePhoto(const QUrl &source);
    // Asks for an image in the open panel, then choosePhoto.
    Q_INVOKABLE void choosePhotoFile();
    // The client tags with one made in the form at their end (tag maps):
    // the new tag is chosen, and handed to the section, which stores it with
    // the form's save.
    Q_INVOKABLE void addClientTags(const QVariantList &tags);
    Q_INVOKABLE void removeClientPhoto();
    // The photos copied while the form was open: the section removes the ones
    // no record keeps.
    QList<QUrl> pickedPhotos() const { return m_pickedPhotos; }
    void forgetPickedPhotos() { m_pickedPhotos.clear(); }

    // "Créer le client" / "Enregistrer", Return in the name field and the
    // guard's "Enregistrer": true when the save passed its checks.
    Q_INVOKABLE bool save();

    // Wiring by the section.
    void setSaveHandler(std::function<bool()> save) { m_save = std::move(save); }
    void setPhotoImporter(std::function<std::optional<QUrl>(const QUrl &)> importer) { m_import = std::move(importer); }
    void setPhotoPicker(std::function<void()> picker) { m_pickPhoto = std::move(picker); }
    void setTagCreator(std::function<void(const TagItem &)> creator) { m_createTag = std::move(creator); }

Q_SIGNALS:
    void contactsChanged();

private:
    void updateDirty();
    static QString idText(const QUuid &id);

    ClientItem m_original;
    QList<CompanyContact> m_contacts;
    QSet<QUuid> m_expanded;
    QList<QUrl> m_pickedPhotos;
    std::function<bool()> m_save;
    std::function<std::optional<QUrl>(const QUrl &)> m_import;
    std::function<void()> m_pickPhoto;
    std::function<void(const TagItem &)> m_createTag;
    bool m_loading = false;
};
