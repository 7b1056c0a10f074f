#pragma once

// What the client and service forms share: the chosen tags and those made in
// the form, the changes flag, the saving state and the sheet showing the form.
// Saving belongs to the section (setSaveHandler).

#include "model/tag_client_records.h"
#include "platform/property.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class RecordForm : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    // Identifier texts of the chosen tags.
    VZ_PROPERTY(QStringList, selectedTagIDs, setSelectedTagIDs)
    // Tag maps of the session's tags, with those made in the form at their end.
    VZ_READONLY_PROPERTY(QVariantList, tagItems, setTagItems)
    VZ_READONLY_PROPERTY(bool, isEditing, setIsEditing, false)
    VZ_READONLY_PROPERTY(bool, isDirty, setIsDirty, false)
    VZ_READONLY_PROPERTY(bool, isSaving, setIsSaving, false)
    // The sheet showing the form.
    VZ_READONLY_PROPERTY(QString, sheetKey, setSheetKey)

public:
    using QObject::QObject;

    // The form's button, Return in its name field and the guard's
    // "Enregistrer": true when the save passed its checks.
    Q_INVOKABLE bool save();

    void setSaveHandler(std::function<bool()> save) { m_save = std::move(save); }
    void setTagCreator(std::function<void(const TagItem &)> creator) { m_createTag = std::move(creator); }

protected:
    // The tag list edited in the form (tag maps): a tag it did not know is
    // chosen and handed to the section, which stores it with the form's save.
    void takeEditedTags(const QVariantList &tags);
    // The chosen tags: those the record already had first, in its order, then
    // the others in the order they were chosen.
    QList<QUuid> chosenTagIDs(const QList<QUuid> &stored) const;

private:
    std::function<bool()> m_save;
    std::function<void(const TagItem &)> m_createTag;
};
