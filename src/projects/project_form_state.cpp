/*
 * Holds what the user edits in the activity form beside the copy it was loaded with, and compares
 * the two to know whether anything is unsaved. Setters edit the working copy inside change(),
 * while the store keeps its activities and tags as they are until save(). Tags created in the form
 * are held apart and reach the store with the activity. save() either prepends a new activity or
 * updates the loaded one, then leaves the outcome to callbacks: on failure the store is put back,
 * on success the section is told. Panels and sheets also answer through callbacks, which check
 * that the form still exists.
 */
#include "projects/project_form_state.h"

#include "components/record_lookups.h"
#include "components/system_alerts.h"
#include "components/unsaved_changes.h"
#include "model/picked_day.h"
#include "model/record_ids.h"
#include "projects/projects_state.h"
#include "section/file_panels.h"
#include "section/section_services.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "sheets/store_put_back.h"
#include "store/app_data_store.h"

#include <QFileInfo>
#include <QPointer>
#include <QVariantMap>

#include <algorithm>

using namespace ProjectRules;

namespace {

// Text that is no UUID, the empty string included, gives nothing rather than a null id, so passing
// an empty text to setLinkedClientID removes the link.
std::optional<QUuid> uuidFrom(const QString &text)
{
    const QUuid id(text);
    return id.isNull() ? std::nullopt : std::optional<QUuid>(id);
}

} // namespace

// The section is the QObject parent, so the form is destroyed with it.
ProjectFormState::ProjectFormState(AppDataStore *store, SectionServices *services, ProjectsState *section)
    : QObject(section)
    , m_store(store)
    , m_services(services)
    , m_section(section)
{
    // The tags offered and the type labels are computed from the store at each read, so a change
    // there must be announced as a change of the form.
    const auto refresh = [this] { Q_EMIT formChanged(); };
    connect(store, &AppDataStore::clientsChanged, this, refresh);
    connect(store, &AppDataStore::clientProjectTagsChanged, this, refresh);
    connect(store, &AppDataStore::personalProjectTagsChanged, this, refresh);
    connect(store, &AppDataStore::projectTypeOptionsChanged, this, refresh);
    // canAddFilePath and showsNoFilePathNote are computed from the values these four signals
    // announce. The type of the shortcut is left out because neither of them reads it.
    for (auto signal : {&ProjectFormState::formChanged, &ProjectFormState::filePathFormNameChanged,
                        &ProjectFormState::filePathFormPathChanged, &ProjectFormState::showAddFilePathInlineChanged})
        connect(this, signal, this, &ProjectFormState::filePathFormEdited);
}

// Both copies start equal, which is what makes the form clean. Tags held for the previous activity
// are dropped here, or they would be stored with this one.
void ProjectFormState::load(const ProjectFormData &data)
{
    m_data = data;
    m_original = data;
    m_newClientTags.clear();
    m_newPersonalTags.clear();
    if (!data.editingProjectID) {
        // A new activity starts with a blank tag row and shortcut form.
        setNewTagName(QString());
        setNewTagColor(QStringLiteral("blue"));
        resetFilePathInlineForm(false);
    }
    setDirty(false);
    Q_EMIT formChanged();
}

void ProjectFormState::syncDirty()
{
    // The state is compared, not the fact that an edit took place: a value changed and then set
    // back leaves the form clean again.
    setDirty(!(m_data == m_original));
    if (SheetsState *sheets = m_services->sheets())
        sheets->unsavedChanges()->setSettingsDirty(dirty());
}

void ProjectFormState::setType(const QString &value)
{
    change([&] {
        m_data.type = value;
        // A personal activity has no client, so both links go in the same change as the type.
        // Switching back does not bring them back.
        if (value == QStringLiteral("Personnel")) {
            m_data.linkedClientID.reset();
            m_data.linkedServiceID.reset();
        }
    });
}

void ProjectFormState::setIconName(const QString &value)
{
    // An empty name means no icon and is stored as an absent value, so it compares equal to a form
    // that had none.
    change([&] { m_data.iconName = value.isEmpty() ? std::nullopt : std::optional<QString>(value); });
}

QString ProjectFormState::linkedClientID() const
{
    return m_data.linkedClientID ? idText(*m_data.linkedClientID) : QString();
}

void ProjectFormState::setStartDay(int year, int month, int day)
{
    setStartDate(withDay(m_data.startDate, year, month, day));
}

void ProjectFormState::setLinkedClientID(const QString &value)
{
    change([&] { m_data.linkedClientID = uuidFrom(value); });
}

QStringList ProjectFormState::tagIDs() const
{
    QStringList ids;
    for (const QUuid &id : m_data.selectedTagIDs)
        ids << idText(id);
    return ids;
}

void ProjectFormState::setTagIDs(const QStringList &ids)
{
    QList<QUuid> tags;
    for (const QString &text : ids) {
        // Drops unreadable ids and repeats, keeping the order of first appearance: A, B, A gives
        // A, B.
        if (const auto id = uuidFrom(text); id && !tags.contains(*id))
            tags << *id;
    }
    change([&] { m_data.selectedTagIDs = tags; });
}

QVariantList ProjectFormState::attachments() const
{
    QVariantList list;
    for (const ProjectAttachment &attachment : m_data.attachments)
        list << QVariant::fromValue(ProjectValues::attachment(attachment));
    return list;
}

QVariantList ProjectFormState::visualAttachments() const
{
    return ProjectValues::attachments(m_data.attachments, true);
}

QVariantList ProjectFormState::documentAttachments() const
{
    return ProjectValues::attachments(m_data.attachments, false);
}

QVariantList ProjectFormState::filePaths() const
{
    QVariantList list;
    for (const ProjectFilePath &entry : m_data.filePaths)
        list << QVariant::fromValue(ProjectValues::filePath(entry, false));
    return list;
}

QVariantList ProjectFormState::tagItems() const
{
    // The type decides which of the two tag lists is offered, and the held tags of that same list
    // are shown along with the stored ones, so a tag can be used before it is saved.
    const QList<TagItem> tags = m_data.type == QStringLiteral("Personnel")
                                    ? m_newPersonalTags.shownWith(m_store->personalProjectTags())
                                    : m_newClientTags.shownWith(m_store->clientProjectTags());
    QVariantList list;
    for (const TagItem &tag : tags) {
        list << QVariantMap{{QStringLiteral("id"), idText(tag.id)},
                            {QStringLiteral("title"), tag.name},
                            {QStringLiteral("colorOption"), rawValue(tag.color)}};
    }
    return list;
}

QString ProjectFormState::clientTypeLabel() const
{
    return typeLabels(*m_store).first;
}

QString ProjectFormState::personalTypeLabel() const
{
    return typeLabels(*m_store).second;
}

// Visual -------------------------------------------------------------------------------------------

void ProjectFormState::removeVisual()
{
    change([&] {
        m_data.photoURL.reset();
        m_data.iconName.reset();
        // An absent photo alone does not tell a removal from a form that had no photo; this flag
        // does.
        m_data.photoExplicitlyCleared = true;
    });
}

void ProjectFormState::importPhoto(const QUrl &file)
{
    const std::optional<QUrl> copy = m_store->importMediaFile(file, QStringLiteral("project_photo"), false);
    change([&] {
        m_data.photoURL = copy;
        // The photo takes the place of the icon, in one change.
        m_data.iconName.reset();
    });
}

void ProjectFormState::choosePhoto()
{
    // The panel may answer after the form is gone; the QPointer is then null and the answer is
    // dropped. An empty URL changes nothing.
    const QPointer<ProjectFormState> self(this);
    FilePanels::current().chooseFileToOpen(
        QStringLiteral("Choisir une image"),
        {QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.heic *.tif *.tiff)")},
        [self](const QUrl &url) {
            if (self && !url.isEmpty())
                self->importPhoto(url);
        });
}

// Tags -------------------------------------------------------------------------------------------------

void ProjectFormState::createTag()
{
    if (newTagName().trimmed().isEmpty())
        return;
    // A colour name that matches no option becomes blue, the same colour a new form starts with.
    const TagColorOption color = fromRawValue<TagColorOption>(newTagColor()).value_or(TagColorOption::blue);
    // The id is made now, so that the selection can refer to the tag before the store knows it.
    const TagItem tag{QUuid::createUuid(), newTagName().trimmed(), color};
    // Held until the form's save: a form left without it leaves no tag.
    if (m_data.type == QStringLiteral("Personnel"))
        m_newPersonalTags.hold(tag, m_store->personalProjectTags());
    else
        m_newClientTags.hold(tag, m_store->clientProjectTags());
    change([&] { m_data.selectedTagIDs << tag.id; });
    // Clears the name for the next tag; the colour chosen stays.
    setNewTagName(QString());
}

// Stores the held tags and returns what was added to each list, which a failed creation needs to
// take them out again. Both lists are handled whatever the type is now: a client tag created
// before a switch to Personnel is stored too. A list with nothing held is not edited at all.
ProjectFormState::AddedTags ProjectFormState::storeNewTags()
{
    AddedTags added;
    if (!m_newClientTags.isEmpty())
        m_store->editClientProjectTags([&](QList<TagItem> &tags) { added.client = m_newClientTags.addTo(tags); });
    if (!m_newPersonalTags.isEmpty())
        m_store->editPersonalProjectTags([&](QList<TagItem> &tags) { added.personal = m_newPersonalTags.addTo(tags); });
    return added;
}

// Attachments ----------------------------------------------------------------------------------------------

void ProjectFormState::chooseAttachmentFiles()
{
    const QPointer<ProjectFormState> self(this);
    FilePanels::current().chooseFileToOpen(QStringLiteral("Ajouter des pièces jointes"), {}, [self](const QUrl &url) {
        if (self && !url.isEmpty())
            self->importAttachments({url});
    });
}

void ProjectFormState::importAttachments(const QList<QUrl> &files)
{
    // Files that are not local or cannot be imported are passed over without stopping the others:
    // of three files with one failing, two are added. They are gathered first so that the form
    // changes once, and not at all when none was imported.
    QList<ProjectAttachment> added;
    for (const QUrl &file : files) {
        if (!file.isLocalFile())
            continue;
        if (const std::optional<ProjectAttachment> attachment = importAttachment(*m_store, file))
            added << *attachment;
    }
    if (!added.isEmpty())
        change([&] { m_data.attachments << added; });
}

void ProjectFormState::removeAttachment(const QString &attachmentID)
{
    const QUuid id(attachmentID);
    // The copy stays until a saved activity no longer refers to it.
    change([&] { m_data.attachments.removeIf([&](const ProjectAttachment &a) { return a.id == id; }); });
}

// Working-file shortcuts ---------------------------------------------------------------------------------

void ProjectFormState::resetFilePathInlineForm(bool show)
{
    // Blanks the three inputs whether the inline form is being opened or closed, so nothing typed
    // for one shortcut shows up in the next.
    setShowAddFilePathInline(show);
    setFilePathFormName(QString());
    setFilePathFormPath(QString());
    setFilePathFormType(QStringLiteral("Dossier"));
}

bool ProjectFormState::canAddFilePath() const
{
    // Names and paths made of spaces count as empty, because addFilePath trims both before storing
    // them.
    return !filePathFormName().trimmed().isEmpty() && !filePathFormPath().trimmed().isEmpty();
}

bool ProjectFormState::showsNoFilePathNote() const
{
    // The note gives way as soon as the inline form is open, even though the list is still empty.
    return m_data.filePaths.isEmpty() && !showAddFilePathInline();
}

void ProjectFormState::browseFilePath(bool folder)
{
    const QPointer<ProjectFormState> self(this);
    // Fills in the inline form; the list of shortcuts changes only when addFilePath is called.
    // Choosing /data/Plans with no name typed yet proposes "Plans", while a name already there is
    // kept.
    const auto answer = [self](const QUrl &url) {
        if (!self || url.isEmpty())
            return;
        const QString path = url.toLocalFile();
        self->setFilePathFormPath(path);
        if (self->filePathFormName().isEmpty())
            self->setFilePathFormName(QFileInfo(path).fileName());
    };
    if (folder)
        FilePanels::current().chooseFolder(QStringLiteral("Sélectionner"), answer);
    else
        FilePanels::current().chooseFileToOpen(QStringLiteral("Sélectionner"), {}, answer);
}

void ProjectFormState::addFilePath()
{
    // Checked again here, so a call made while the inputs are incomplete adds nothing and leaves
    // them as typed.
    if (!canAddFilePath())
        return;
    ProjectFilePath entry;
    entry.id = QUuid::createUuid();
    entry.name = filePathFormName().trimmed();
    // A type text that is not recognised becomes a folder, in line with the inline form's default.
    entry.type = fromRawValue<ProjectFilePathType>(filePathFormType()).value_or(ProjectFilePathType::folder);
    entry.path = filePathFormPath().trimmed();
    change([&] { m_data.filePaths << entry; });
    resetFilePathInlineForm(false);
}

void ProjectFormState::rechooseFilePath(const QString &filePathID, bool folder)
{
    const QUuid id(filePathID);
    const QPointer<ProjectFormState> self(this);
    // The shortcut is looked up by id when the answer comes, not when the panel opens: if it was
    // removed meanwhile, nothing matches and no path changes. Its name and type stay as they were.
    const auto answer = [self, id](const QUrl &url) {
        if (!self || url.isEmpty())
            return;
        self->change([&] {
            for (ProjectFilePath &entry : self->m_data.filePaths) {
                if (entry.id == id)
                    entry.path = url.toLocalFile();
            }
        });
    };
    if (folder)
        FilePanels::current().chooseFolder(QStringLiteral("Sélectionner"), answer);
    else
        FilePanels::current().chooseFileToOpen(QStringLiteral("Sélectionner"), {}, answer);
}

void ProjectFormState::removeFilePath(const QString &filePathID)
{
    const QUuid id(filePathID);
    change([&] { m_data.filePaths.removeIf([&](const ProjectFilePath &entry) { return entry.id == id; }); });
}

// Client ------------------------------------------------------------------------------------------------

void ProjectFormState::quickAddClient(const QString &formSheetKey)
{
    SheetsState *sheets = m_services->sheets();
    if (!sheets)
        return;
    const QPointer<ProjectFormState> self(this);
    // The new client is linked when the sheet calls back with its id, provided the form still
    // exists by then.
    sheets->openQuickAddClient(formSheetKey, [self](const QUuid &clientID) {
        if (self)
            self->change([&] { self->m_data.linkedClientID = clientID; });
    });
}

// Saving -----------------------------------------------------------------------------------------------------

bool ProjectFormState::save()
{
    // Returning true means that the save was handed to the sheets, not that it is on disk. A call
    // made while a save is running is refused, so pressing twice does not create two activities.
    SheetsState *sheets = m_services->sheets();
    if (!sheets || sheets->isSaving())
        return false;
    if (!m_data.editingProjectID) {
        if (titleMissing(m_data)) {
            SystemAlerts::showRequiredFieldAlert(QStringLiteral("Le titre de l'activité est obligatoire."));
            return false;
        }
        // Built from the form before its tags are in the store; the activity refers to them by the
        // ids createTag gave them.
        const ProjectItem project = newProjectFromForm(*m_store, m_data);
        m_store->editProjects([&](QList<ProjectItem> &projects) { projects.prepend(project); });
        const AddedTags added = storeNewTags();
        // The callbacks of a creation capture the section, the store and the id, not the form, so
        // they still work once the form is gone.
        const QPointer<ProjectsState> section(m_section);
        const QUuid id = project.id;
        // A new activity that was not written leaves the store with the tags
        // its save added; the form keeps them for the next try.
        const QPointer<AppDataStore> store(m_store);
        // Runs after this function has returned, so everything it needs is captured by value. The
        // store is tested before the tags are touched, and just the tags this save added are taken
        // out.
        const auto takeBack = [store, added, removeProject = sheets->takeBackOf(SheetsState::RecordKind::project, id)] {
            removeProject();
            if (!store)
                return;
            if (!added.client.isEmpty())
                store->editClientProjectTags([&](QList<TagItem> &tags) { EditorNewTags::takeBack(tags, added.client); });
            if (!added.personal.isEmpty())
                store->editPersonalProjectTags(
                    [&](QList<TagItem> &tags) { EditorNewTags::takeBack(tags, added.personal); });
        };
        sheets->saveCreation(takeBack, [section, id] {
            if (section)
                section->finishFormSave(id, true);
        });
        return true;
    }
    // An edit the file did not take leaves the activity and its tags as stored.
    StorePutBack previous(m_store);
    // The lists must be noted before updateProjectFromForm and storeNewTags change them; noted
    // later, they would put the edit back instead of undoing it.
    previous.keepList(&AppDataStore::projects, &AppDataStore::setProjects);
    previous.keepList(&AppDataStore::clientProjectTags, &AppDataStore::setClientProjectTags);
    previous.keepList(&AppDataStore::personalProjectTags, &AppDataStore::setPersonalProjectTags);
    const std::optional<QList<std::optional<QUrl>>> previousMedia = updateProjectFromForm(*m_store, m_data);
    // With no result there is nothing to save: leaving here comes before the held tags are stored
    // and before any file is queued for cleanup.
    if (!previousMedia)
        return false;
    storeNewTags();
    // Files of every update whose save has not succeeded yet wait for the next one.
    m_mediaAwaitingCleanup << *previousMedia;
    const QPointer<ProjectFormState> self(this);
    // Copied now, since loading another activity before the save ends would replace the id in the
    // form data. It has a value here because a form without one returned above.
    const QUuid id = *m_data.editingProjectID;
    sheets->saveUpdate(previous.putBack(), [self, id] {
        if (!self)
            return;
        // Replaced or removed files go only once the file without them is written.
        const QList<std::optional<QUrl>> media = std::exchange(self->m_mediaAwaitingCleanup, {});
        // The waiting list was emptied just before, so these files are not handed over again by a
        // later save. If a first update fails and a second succeeds, the files of both are passed
        // here together.
        self->m_store->deleteUnusedMediaFiles(media);
        if (self->m_section)
            self->m_section->finishFormSave(id, false);
    });
    return true;
}
