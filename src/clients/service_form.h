#pragma once

// The fields of the service form, and the record it started from: the form
// is "changed" exactly while one of its fields differs from it. Saving
// belongs to the services section (save()).

#include "model/tag_client_records.h"
#include "platform/property.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class ServiceForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the services section.")
    VZ_PROPERTY(QString, title, setTitle)
    VZ_PROPERTY(QString, description, setDescription)
    // The unit price before tax, kept as typed.
    VZ_PROPERTY(QString, priceTTC, setPriceTTC)
    VZ_PROPERTY(QString, notes, setNotes)
    // A symbol name or an "icon_" asset; empty for none.
    VZ_PROPERTY(QString, iconName, setIconName)
    VZ_PROPERTY(QStringList, selectedTagIDs, setSelectedTagIDs)
    // The stored text of the type ("Prestations de services libérales (BNC)", …).
    VZ_PROPERTY(QString, prestationType, setPrestationType)
    VZ_READONLY_PROPERTY(QVariantList, tagItems, setTagItems)
    VZ_READONLY_PROPERTY(bool, isEditing, setIsEditing, false)
    VZ_READONLY_PROPERTY(bool, isDirty, setIsDirty, false)
    VZ_READONLY_PROPERTY(bool, isSaving, setIsSaving, false)
    VZ_READONLY_PROPERTY(QString, sheetKey, setSheetKey)
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY isEditingChanged)
    Q_PROPERTY(QStringList prestationTypes READ prestationTypes CONSTANT)
    // Why the typed price does not read as an amount (document lines filled
    // from the service then take 0), in French; empty when it reads.
    Q_PROPERTY(QString priceRefusal READ priceRefusal NOTIFY priceTTCChanged)

public:
    explicit ServiceForm(QObject *parent = nullptr);

    void prepareNew();
    void load(const ServiceItem &service);
    ServiceItem draft() const;
    const ServiceItem &original() const { return m_original; }
    QString sheetTitle() const;
    QString priceRefusal() const;
    static QStringList prestationTypes();

    // The service tags with one made in the form at their end (tag maps):
    // the new tag is chosen, and stored with the form's save.
    Q_INVOKABLE void addServiceTags(const QVariantList &tags);
    Q_INVOKABLE bool save();

    void setSaveHandler(std::function<bool()> save) { m_save = std::move(save); }
    void setTagCreator(std::function<void(const TagItem &)> creator) { m_createTag = std::move(creator); }

private:
    void updateDirty();

    ServiceItem m_original;
    std::function<bool()> m_save;
    std::function<void(const TagItem &)> m_createTag;
    bool m_loading = false;
};
