#pragma once

// The project form ("projectForm" sheet): a draft of the activity's fields,
// its visual, tags, attachments and working-file shortcuts, and its create
// and update actions. The draft is marked changed whenever it differs from
// the values it was opened with.

#include "platform/property.h"
#include "projects/project_rules.h"
#include "projects/project_values.h"
#include "sheets/editor_new_tags.h"

#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppDataStore;
class ProjectsState;
class SectionServices;

class ProjectFormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the projects section.")
    Q_PROPERTY(bool editing READ editing NOTIFY formChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY formChanged)
    Q_PROPERTY(QString info READ info WRITE setInfo NOTIFY formChanged)
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY formChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY formChanged)
    Q_PROPERTY(QString iconName READ iconName WRITE setIconName NOTIFY formChanged)
    Q_PROPERTY(QUrl photoURL READ photoURL NOTIFY formChanged)
    Q_PROPERTY(QString linkedClientID READ linkedClientID WRITE setLinkedClientID NOTIFY formChanged)
    Q_PROPERTY(QStringList tagIDs READ tagIDs WRITE setTagIDs NOTIFY formChanged)
    Q_PROPERTY(bool hasStartDate READ hasStartDate WRITE setHasStartDate NOTIFY formChanged)
    Q_PROPERTY(QDateTime startDate READ startDate WRITE setStartDate NOTIFY formChanged)
    // projectAttachment values: all in the order of addition, then the pictures and the other files.
    Q_PROPERTY(QVariantList attachments READ attachments NOTIFY formChanged)
    Q_PROPERTY(QVariantList visualAttachments READ visualAttachments NOTIFY formChanged)
    Q_PROPERTY(QVariantList documentAttachments READ documentAttachments NOTIFY formChanged)
    // projectFilePath values.
    Q_PROPERTY(QVariantList filePaths READ filePaths NOTIFY formChanged)
    Q_PROPERTY(QVariantList tagItems READ tagItems NOTIFY formChanged)
    Q_PROPERTY(QString clientTypeLabel READ clientTypeLabel NOTIFY formChanged)
    Q_PROPERTY(QString personalTypeLabel READ personalTypeLabel NOTIFY formChanged)
    VZ_PROPERTY(QString, newTagName, setNewTagName)
    VZ_PROPERTY(QString, newTagColor, setNewTagColor, QStringLiteral("blue"))
    VZ_PROPERTY(bool, showAddFilePathInline, setShowAddFilePathInline, false)
    VZ_PROPERTY(QString, filePathFormName, setFilePathFormName)
    VZ_PROPERTY(QString, filePathFormPath, setFilePathFormPath)
    VZ_PROPERTY(QString, filePathFormType, setFilePathFormType, QStringLiteral("Dossier"))
    VZ_READONLY_PROPERTY(bool, dirty, setDirty, false)
    // The inline form's "Ajouter": a name and a path that are not blank.
    Q_PROPERTY(bool canAddFilePath READ canAddFilePath NOTIFY filePathFormEdited)
    // "Aucun chemin de fichier…": no shortcut and the inline form closed.
    Q_PROPERTY(bool showsNoFilePathNote READ showsNoFilePathNote NOTIFY filePathFormEdited)

public:
    ProjectFormState(AppDataStore *store, SectionServices *services, ProjectsState *section);

    const ProjectRules::ProjectFormData &data() const { return m_data; }
    // Opens the form with these values (the sheet is opened by the section).
    void load(const ProjectRules::ProjectFormData &data);

    bool editing() const { return m_data.editingProjectID.has_value(); }
    QString title() const { return m_data.title; }
    void setTitle(const QString &value) { change([&] { m_data.title = value; }); }
    QString info() const { return m_data.info; }
    void setInfo(const QString &value) { change([&] { m_data.info = value; }); }
    QString type() const { return m_data.type; }
    // "Personnel" drops the client and service links.
    void setType(const QString &value);
    QString notes() const { return m_data.notes; }
    void setNotes(const QString &value) { change([&] { m_data.notes = value; }); }
    QString iconName() const { return m_data.iconName.value_or(QString()); }
    // A symbol chosen in the picker; the photo stays.
    void setIconName(const QString &value);
    QUrl photoURL() const { return m_data.photoURL.value_or(QUrl()); }
    QString linkedClientID() const;
    void setLinkedClientID(const QString &value);
    QStringList tagIDs() const;
    void setTagIDs(const QStringList &ids);
    bool hasStartDate() const { return m_data.hasStartDate; }
    void setHasStartDate(bool value) { change([&] { m_data.hasStartDate = value; }); }
    QDateTime startDate() const { return m_data.startDate; }
    void setStartDate(const QDateTime &value) { change([&] { m_data.startDate = value; }); }
    // The day picked in the calendar; the time of day stays.
    Q_INVOKABLE void setStartDay(int year, int month, int day);
    QVariantList attachments() const;
    QVariantList visualAttachments() const;
    QVariantList documentAttachments() const;
    QVariantList filePaths() const;
    // The tags of the form's type {id, title, colorOption}.
    QVariantList tagItems() const;
    QString clientTypeLabel() const;
    QString personalTypeLabel() const;

    // Visual ----------------------------------------------------------------------------
    Q_INVOKABLE void removeVisual();
    // Copies the picture into the media folder as the activity's photo; the icon goes.
    Q_INVOKABLE void importPhoto(const QUrl &file);
    Q_INVOKABLE void choosePhoto();
    // Tags -------------------------------------------------------------------------------
    // A tag of the form's category, chosen at once and stored with the form's save.
    Q_INVOKABLE void createTag();
    // Attachments ----------------------------------------------------------------------------
    Q_INVOKABLE void chooseAttachmentFiles();
    Q_INVOKABLE void importAttachments(const QList<QUrl> &files);
    Q_INVOKABLE void removeAttachment(const QString &attachmentID);
    // Working-file shortcuts -------------------------------------------------------------------
    Q_INVOKABLE void resetFilePathInlineForm(bool show);
    bool canAddFilePath() const;
    bool showsNoFilePathNote() const;
    // Fills the path (and an empty name) from a chosen file or folder.
    Q_INVOKABLE void browseFilePath(bool folder);
    Q_INVOKABLE void addFilePath();
    Q_INVOKABLE void rechooseFilePath(const QString &filePathID, bool folder);
    Q_INVOKABLE void removeFilePath(const QString &filePathID);
    // Client ---------------------------------------------------------------------------------
    // Opens the client form over this one; the new client becomes the linked client.
    Q_INVOKABLE void quickAddClient(const QString &formSheetKey);
    // Saving ---------------------------------------------------------------------------------
    // Create or update, then the background save. False when the title is
    // missing (the alert is shown), the activity is gone, or a save runs.
    Q_INVOKABLE bool save();

Q_SIGNALS:
    void formChanged();
    void filePathFormEdited();

private:
    template<class F>
    void change(F &&edit)
    {
        const ProjectRules::ProjectFormData before = m_data;
        edit();
        if (m_data == before)
            return;
        syncDirty();
        Q_EMIT formChanged();
    }
    void syncDirty();
    // With the form's save: the tags made in it join the store.
    struct AddedTags
    {
        QList<QUuid> client;
        QList<QUuid> personal;
    };
    AddedTags storeNewTags();

    AppDataStore *m_store;
    SectionServices *m_services;
    ProjectsState *m_section;
    ProjectRules::ProjectFormData m_data;
    ProjectRules::ProjectFormData m_original;
    QList<std::optional<QUrl>> m_mediaAwaitingCleanup;
    // Tags made in the open form, stored with its save, by category.
    EditorNewTags m_newClientTags;
    EditorNewTags m_newPersonalTags;
};
