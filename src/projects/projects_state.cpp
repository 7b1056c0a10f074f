/*
 * Drives the activities page: it holds a copy of the selected activity, turns store records into
 * the values the page draws, and carries the user's actions back to the store. A change goes
 * through a ProjectRules function or editProjects, then a save is requested, and refreshSelected
 * brings the stored version into m_selected. Alerts, sheets and saves finish later, so their
 * callbacks hold guarded pointers and identifiers instead of records. The store signals connected
 * in the constructor end in bump(), so changes made elsewhere reach the page too.
 */
#include "projects/projects_state.h"

#include "clients/client_rules.h"
#include "components/action_feedback.h"
#include "components/app_alert.h"
#include "components/french_format.h"
#include "components/record_lookups.h"
#include "components/record_views.h"
#include "components/unsaved_changes.h"
#include "lists/lists_state.h"
#include "model/picked_day.h"
#include "model/record_ids.h"
#include "model/text_equality.h"
#include "platform/media_access.h"
#include "projects/project_form_state.h"
#include "section/file_panels.h"
#include "section/section_services.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheet_registry.h"
#include "sheets/sheets_state.h"
#include "sheets/store_put_back.h"
#include "store/app_data_store.h"

#include <QClipboard>
#include <QColor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QSet>

using namespace ProjectRules;

namespace {

// Builds the maps the tag chips and filters read. The same text goes under name and title, because
// the consumers do not all read the same key.
QVariantList tagList(const QList<TagItem> &tags)
{
    QVariantList list;
    for (const TagItem &tag : tags) {
        list << QVariantMap{{QStringLiteral("id"), idText(tag.id)},
                            {QStringLiteral("name"), tag.name},
                            {QStringLiteral("title"), tag.name},
                            {QStringLiteral("colorOption"), rawValue(tag.color)}};
    }
    return list;
}

// Finds the colour of a status written as text. Both names pass through statusReading before they
// are compared, and the first match in store order wins. A status that matches no stored record
// gets gray, so callers always have a colour to draw.
QString statusColorOption(const AppDataStore &store, const QString &status)
{
    const QString key = statusReading(status);
    for (const TagItem &tag : store.projectStatuses()) {
        if (statusReading(tag.name) == key)
            return rawValue(tag.color);
    }
    return QStringLiteral("gray");
}

QString eventDateLine(const QDateTime &date)
{
    return FrenchFormat::mediumDate(date) + QStringLiteral(" • ") + FrenchFormat::shortTime(date);
}

// Asks the desktop's file manager to show the item selected; false when no
// file manager answers on the session bus.
bool showItemInFileManager(const QString &path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // The call waits for its answer, for at most 3000 ms, and holds up the calling thread
    // meanwhile. An error or a timeout is not a ReplyMessage, so the caller moves on to its
    // fallback.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

// Registers the page's selection, creation form and settings sheet with the section, then the
// contents of its sheets, and last the connections that keep the page current. The form state is a
// child of this object and lives as long as it does.
ProjectsState::ProjectsState(AppDataStore *store, SectionServices *services, QObject *parent)
    : SectionState(store, services, {QStringLiteral("projects")}, parent)
    , m_form(new ProjectFormState(store, services, this))
{
    addSelection({RecordSelection::project, [this] { return m_selected.has_value(); }, [this] { closeDetail(); },
                  [this] { editSelected(); }});
    addCreationForm({}, [this] { openNewForm(); });
    setSettingsSheet({},
                     [this] {
                         // The constructor's parameter named services hides the accessor, hence
                         // this->services(). The sheets are looked up when the button is pressed,
                         // and nothing opens while there are none.
                         if (SheetsState *sheets = this->services()->sheets())
                             sheets->chain()->open(QStringLiteral("projectSettings"));
                     },
                     SettingsButton::WhileNothingSelected);

    // The names given here are the ones later passed to chain()->open(), so a name changed on one
    // side must be changed on the other.
    SheetRegistry &registry = SheetRegistry::instance();
    registry.setContent(QStringLiteral("projectForm"), QUrl(QStringLiteral("qrc:/VelbraZevi/projects/qml/ProjectFormSheet.qml")));
    registry.setContent(QStringLiteral("projectEvent"), QUrl(QStringLiteral("qrc:/VelbraZevi/projects/qml/ProjectEventSheet.qml")));
    registry.setContent(QStringLiteral("finishedStatus"),
                        QUrl(QStringLiteral("qrc:/VelbraZevi/projects/qml/FinishedStatusSheet.qml")));

    if (SheetsState *sheets = services->sheets()) {
        // These handlers are stored in the sheets object, which this page does not own. The
        // guarded pointer turns them into no-ops once the page state is destroyed.
        const QPointer<ProjectsState> self(this);
        sheets->setSelectionHandlers(SheetsState::RecordKind::project,
                                     {[self](const QUuid &id, bool) {
                                          if (self)
                                              self->selectProject(idText(id));
                                      },
                                      [self](const QUuid &id) {
                                          // Closes the panel only when the record named is the one
                                          // selected. A request about another activity leaves the
                                          // selection as it is.
                                          if (self && self->m_selected && self->m_selected->id == id)
                                              self->setSelected(std::nullopt);
                                      },
                                      [self]() -> std::optional<QUuid> {
                                          if (self && self->m_selected)
                                              return self->m_selected->id;
                                          return std::nullopt;
                                      }});
    }

    const auto changed = [this] { bump(); };
    // Each of these lists feeds something the page shows: names, colours, tags, linked documents
    // or calendar events. A new store list read by card() or detail() needs its signal here, or
    // the page would keep showing old values after it changes.
    for (auto signal : {&AppDataStore::projectsChanged, &AppDataStore::documentsChanged, &AppDataStore::clientsChanged,
                        &AppDataStore::clientProjectTagsChanged, &AppDataStore::personalProjectTagsChanged,
                        &AppDataStore::projectStatusesChanged, &AppDataStore::projectStatusOptionsChanged,
                        &AppDataStore::invoiceStatusesChanged, &AppDataStore::customCalendarEventsChanged})
        connect(store, signal, this, changed);
    // The selected copy belongs to the session's data, so it is dropped when the session's fields
    // are reset.
    connect(services, &SectionServices::sessionFieldsReset, this, [this] { setSelected(std::nullopt); });
    // The place and the duration are left out: changing only them closes the sheet without asking.
    connect(this, &ProjectsState::eventNameChanged, this, &ProjectsState::markEventSheetChanged);
    connect(this, &ProjectsState::eventDateChanged, this, &ProjectsState::markEventSheetChanged);
}

ProjectsState::~ProjectsState() = default;

QUrl ProjectsState::pageSource() const
{
    return QUrl(QStringLiteral("qrc:/VelbraZevi/projects/qml/ProjectsPage.qml"));
}

// Selection ---------------------------------------------------------------------------------------

QString ProjectsState::selectedProjectID() const
{
    return m_selected ? idText(m_selected->id) : QString();
}

// Single place where m_selected changes. The view is bumped on each call, since the same activity
// may come back with new content, while the two selection signals are sent only when another
// activity, or none, takes its place.
void ProjectsState::setSelected(std::optional<ProjectItem> project)
{
    // Computed before the move below, which overwrites the old selection. Two empty values count
    // as the same, and so do two versions of one activity: replacing A by an edited A sends no
    // selection signal.
    const bool sameID = (m_selected.has_value() == project.has_value()) && (!project || m_selected->id == project->id);
    m_selected = std::move(project);
    bump();
    if (!sameID) {
        Q_EMIT selectedProjectChanged();
        Q_EMIT selectionChanged();
    }
}

// Reads the selected activity again from the store, because m_selected is a copy that does not
// follow store edits. When the activity is gone the lookup finds nothing, and the selection
// closes. Call it after the store has changed, not before.
void ProjectsState::refreshSelected()
{
    if (m_selected)
        setSelected(RecordLookups::storeItemByID(m_selected->id, store()->projects()));
}

void ProjectsState::setFinishEndDay(int year, int month, int day)
{
    setFinishEndDate(withDay(finishEndDate(), year, month, day));
}

// An identifier that names no stored activity leaves the current selection in place rather than
// clearing it.
void ProjectsState::selectProject(const QString &projectID)
{
    const QUuid id(projectID);
    if (const auto project = RecordLookups::storeItemByID(id, store()->projects()))
        setSelected(project);
}

void ProjectsState::selectProjectFromList(const QString &projectID)
{
    selectProject(projectID);
    services()->recordOpenedFromList();
}

void ProjectsState::closeDetail()
{
    setSelected(std::nullopt);
}

// One key is remembered, so at most one section is open at a time. With "a" open, toggling "a"
// closes it, and toggling "b" opens "b" in its place.
void ProjectsState::toggleSection(const QString &key)
{
    setOpenProjectSection(openProjectSection() == key ? QString() : key);
}

// The client is looked up in the store at each call, so an edited name, address or number is
// picked up. Nothing is returned without a selection, without a link, or when the linked client no
// longer exists.
std::optional<ClientItem> ProjectsState::selectedClient() const
{
    if (!m_selected || !m_selected->linkedClientID)
        return std::nullopt;
    return RecordLookups::storeItemByID(*m_selected->linkedClientID, store()->clients());
}

// The list ------------------------------------------------------------------------------------------

ProjectCardValue ProjectsState::card(const QString &projectID) const
{
    // An unknown identifier returns this default value, which a card can still draw: no chips, no
    // tags and a gray status.
    ProjectCardValue value;
    const auto project = RecordLookups::storeItemByID(QUuid(projectID), store()->projects());
    if (!project)
        return value;
    value.awaitingDeposit = projectsAwaitingAcompteDecision(*store()).contains(project->id);
    // The completion state is dereferenced without a test of its own. This relies on
    // showsCompletionChip answering true only for an activity that has one.
    value.completion = showsCompletionChip(*project) ? completionLabel(*project, *project->completionState) : QString();
    value.statusColorOption = statusColorOption(*store(), project->status);
    value.typeLabel = isPersonal(*project) ? QStringLiteral("Autre") : project->type;
    // A personal activity shows no client on its card, even when it still carries a client
    // identifier.
    if (!isPersonal(*project) && project->linkedClientID) {
        if (const auto client = RecordLookups::storeItemByID(*project->linkedClientID, store()->clients()))
            value.clientName = client->displayName();
    }
    value.attachmentCount = int(project->attachments.size());
    value.startText =
        project->startDate ? QStringLiteral("Début : ") + FrenchFormat::dayMonthYear(*project->startDate) : QString();
    // Without a start date there is no day count, and both the badge and its tone stay empty. The
    // tone crosses to QML as a word, and the none tone as an empty text.
    if (const std::optional<int> days = dayCount(*project, QDate::currentDate())) {
        const DayBadge day = dayCountBadge(*project, *days);
        value.dayBadge = day.text;
        value.dayBadgeTone = day.tone == DayBadge::Tone::blue     ? QStringLiteral("blue")
                             : day.tone == DayBadge::Tone::orange ? QStringLiteral("orange")
                                                                  : QString();
    }
    const QList<TagItem> tags = projectTagItems(*store(), *project);
    value.tags = tagList(tags);
    // The card has room for four tags: 6 tags give 2 hidden, 3 tags give 0. The size is signed, so
    // the subtraction can go below zero and the maximum brings it back. The tags list itself is
    // not cut and still holds them all.
    value.hiddenTagCount = int(std::max<qsizetype>(0, tags.size() - 4));
    return value;
}

ProjectEmptyStateValue ProjectsState::emptyState() const
{
    // Tells a store without activities from filters that match nothing. Only the first case offers
    // the button, since adding an activity would not help a search that is too narrow.
    if (store()->projects().isEmpty()) {
        return {QStringLiteral("Aucune activité"),
                QStringLiteral("Regroupez ici vos missions, prestations, rendez-vous clients, contrats, suivis de "
                               "chantier ou tout autre travail à piloter — quelle que soit votre activité."),
                true};
    }
    return {QStringLiteral("Aucune activité trouvée"), QStringLiteral("Aucune activité ne correspond aux filtres actifs."),
            false};
}

QVariantList ProjectsState::statusFilterOptions() const
{
    QVariantList list;
    // The qualified name is needed: inside this class the plain one finds the member function
    // being defined, which takes no store.
    for (const QString &option : ProjectRules::statusFilterOptions(*store())) {
        list << QVariantMap{{QStringLiteral("id"), option},
                            {QStringLiteral("label"), option},
                            {QStringLiteral("title"), option},
                            {QStringLiteral("colorOption"), statusColorOption(*store(), option)}};
    }
    return list;
}

// The two named tabs get their own tag list. Any other tab value gets both, the client tags first.
QVariantList ProjectsState::tagFilterItems(const QString &tab) const
{
    if (tab == QStringLiteral("Clients"))
        return tagList(store()->clientProjectTags());
    if (tab == QStringLiteral("Autre"))
        return tagList(store()->personalProjectTags());
    return tagList(store()->clientProjectTags() + store()->personalProjectTags());
}

ItemCountsValue ProjectsState::tagUsageCounts() const
{
    return ItemCountsValue::ofTags(store()->projects());
}

// The detail panel ------------------------------------------------------------------------------------

ProjectDetailValue ProjectsState::detail() const
{
    // Builds the whole panel from the selected copy and the current store, and keeps nothing
    // between calls. Without a selection the default value goes back, with isPresent false.
    ProjectDetailValue value;
    if (!m_selected)
        return value;
    const ProjectItem &project = *m_selected;
    const AppDataStore &data = *store();
    value.isPresent = true;
    value.id = idText(project.id);
    value.title = project.title;
    value.info = project.info;
    value.iconName = project.iconName.value_or(QString());
    value.photoURL = project.photoURL.value_or(QUrl());
    value.status = project.status;
    value.statusColorOption = statusColorOption(data, project.status);
    // This colour is sent besides the status colour, so that the panel can mark a cancelled
    // activity whatever status text it carries.
    value.cancelledColorOption = statusColorOption(data, QStringLiteral("Annulé"));
    value.isCancelled = project.isCancelled;
    value.notes = project.notes;

    const std::optional<ClientItem> client = selectedClient();
    value.clientID = client ? idText(client->id) : QString();
    value.clientName = client ? client->displayName() : QString();
    // Each action needs a client that was found and a non-empty contact field, so it is not
    // offered when there is nothing to write to or call.
    value.canEmail = client && !client->email.isEmpty();
    value.canMessage = client && !client->phone.isEmpty();

    // General information.
    value.tags = tagList(projectTagItems(data, project));
    value.startDateText = project.startDate ? FrenchFormat::mediumDate(*project.startDate) : QString();
    // The cancelled flag is separate from the status text and wins over it: "Terminé" shows the
    // completion lines, "Terminé" with the flag set does not.
    value.showsCompletion = statusReading(project.status) == QStringLiteral("terminé") && !project.isCancelled;
    value.completionText = completionText(project.completionState);
    value.endDateText = project.endDate ? FrenchFormat::mediumDate(*project.endDate) : QStringLiteral("Non renseignée");

    // Linked documents.
    for (const auto kind : {CommercialDocumentKind::invoice, CommercialDocumentKind::quote}) {
        ProjectDocumentLinksValue links;
        const QList<CommercialDocumentItem> linked = linkedDocuments(data, project, kind);
        // The total is taken from the full list, while the rows below stop at the panel's limit.
        // The panel can thus tell how many are not shown.
        links.total = int(linked.size());
        for (qsizetype i = 0; i < linked.size() && i < RecordViews::panelRowLimit; ++i) {
            const CommercialDocumentItem &document = linked.at(i);
            links.rows << QVariant::fromValue(
                ProjectLinkedDocumentValue{idText(document.id), document.number, documentClientName(data, document)});
        }
        // The picker offers every stored document of the kind, linked or not, because it serves
        // both to add links and to remove them.
        for (const CommercialDocumentItem &document : data.documents()) {
            if (document.kind == kind) {
                links.choices << QVariantMap{{QStringLiteral("id"), idText(document.id)},
                                             {QStringLiteral("title"), documentPickerTitle(data, document)}};
            }
        }
        const bool invoice = kind == CommercialDocumentKind::invoice;
        // Removes repeated identifiers and keeps the first occurrence, so A, B, A becomes A, B.
        // The identifiers come straight from the activity. One whose document is gone stays in the
        // selection, although linkedDocuments leaves it out of the rows and the total.
        QSet<QUuid> selected;
        for (const QUuid &id : invoice ? project.linkedInvoiceIDs : project.linkedQuoteIDs) {
            if (!selected.contains(id)) {
                selected.insert(id);
                links.selection << idText(id);
            }
        }
        (invoice ? value.invoices : value.quotes) = links;
    }

    // Attachments, split by kind.
    value.visuals = ProjectValues::attachments(project.attachments, true);
    value.documents = ProjectValues::attachments(project.attachments, false);
    // The counts must be read before the two lists are shortened below, otherwise they could not
    // exceed the row limit.
    value.visualCount = int(value.visuals.size());
    value.documentCount = int(value.documents.size());
    value.visuals = value.visuals.mid(0, RecordViews::panelRowLimit);
    value.documents = value.documents.mid(0, RecordViews::panelRowLimit);

    // Working files, tested against the disk each time.
    for (const ProjectFilePath &entry : project.filePaths)
        value.filePaths << QVariant::fromValue(ProjectValues::filePath(entry, true));

    // Events, then the calendar events that name the activity.
    for (const ProjectEvent &event : sortedEvents(project)) {
        value.events << QVariant::fromValue(ProjectEventValue{
            idText(event.id), event.name, eventDateLine(event.date), event.location,
            event.duration.isEmpty() ? QString() : QStringLiteral("Durée : ") + event.duration});
    }
    const QList<CustomCalendarEvent> calendarEvents = linkedCalendarEvents(data, project.id);
    value.calendarEventCount = int(calendarEvents.size());
    for (const CustomCalendarEvent &event : calendarEvents.mid(0, RecordViews::panelRowLimit)) {
        value.calendarEvents << QVariant::fromValue(ProjectCalendarEventValue{
            idText(event.id), event.title,
            event.isAllDay ? FrenchFormat::mediumDate(event.date) : eventDateLine(event.date)});
    }
    value.eventCount = int(project.events.size());
    value.showsNoEventNote = value.events.isEmpty() && value.calendarEvents.isEmpty();
    return value;
}

// Without a lists object there are no filters to read, and the answer is false.
bool ProjectsState::hasActiveFilters(ListsState *lists) const
{
    return lists && hasActiveProjectFilters(lists->projectFilters());
}

// Status -------------------------------------------------------------------------------------------------

QVariantList ProjectsState::statusMenu() const
{
    QVariantList list;
    if (!m_selected)
        return list;
    for (const QString &option : statusOptions(*store())) {
        // Leaves out the status the activity already has. The texts are compared exactly here, not
        // through statusReading as in the colour lookup.
        if (option != m_selected->status) {
            list << QVariant::fromValue(ProjectStatusOptionValue{option, statusColorOption(*store(), option)});
        }
    }
    return list;
}

// Decides whether a chosen status can be written at once. Cancelling, finishing and leaving a
// cancellation each open a dialog and return with the store untouched, and the confirmation does
// the work. Only the remaining cases reach the direct write at the end.
void ProjectsState::chooseStatus(const QString &option)
{
    if (!m_selected)
        return;
    const ProjectItem project = *m_selected;
    const QString key = statusReading(option);
    if (key == QStringLiteral("annulé") && !project.isCancelled) {
        askCancel(project);
        return;
    }
    // Tested before the cancelled case, so a cancelled activity set to "Terminé" goes to the
    // finish sheet, whose confirmation also lifts the cancellation. The sheet starts from the
    // activity's own end date and completion state, or from the present moment and "delivered".
    if (key == QStringLiteral("terminé") && statusReading(project.status) != key) {
        openFinishSheet(project, project.endDate.has_value(), project.endDate.value_or(QDateTime::currentDateTime()),
                        project.completionState.value_or(ProjectCompletionState::delivered));
        return;
    }
    if (project.isCancelled) {
        // Nothing is written before the user has confirmed the reactivation.
        askReactivate(project);
        return;
    }
    // The selection is a copy and may outlive its record. When the activity has left the store,
    // nothing is written or saved.
    const std::optional<ProjectItem> stored = RecordLookups::storeItemByID(project.id, store()->projects());
    if (!stored)
        return;
    store()->editProjects([&](QList<ProjectItem> &projects) {
        for (ProjectItem &changed : projects) {
            if (changed.id != project.id)
                continue;
            // Read before the status is overwritten. Going from "Terminé" to "En cours" clears the
            // end date and the completion state, which belong to a finished activity. Going from
            // "À venir" to "En cours" leaves both alone.
            const bool wasFinished = statusReading(changed.status) == QStringLiteral("terminé");
            changed.status = option;
            if (wasFinished) {
                changed.endDate.reset();
                changed.completionState.reset();
            }
            break;
        }
    });
    services()->saveInBackground();
    refreshSelected();
}

// Only asks. The message is worked out from the store as it stands when the alert opens, and the
// store changes in confirmCancel once the destructive button is pressed.
void ProjectsState::askCancel(const ProjectItem &project)
{
    auto *config = new AppAlertConfig(QStringLiteral("xmark.circle.fill"), QColor::fromRgbF(0.95f, 0.55f, 0.2f),
                                      QStringLiteral("Annuler cette activité ?"),
                                      cancelProjectAlertMessage(*store(), project));
    config->setShowBackdrop(true);
    config->addButton(QStringLiteral("Garder"), AppDialogButton::Cancel, [] {});
    const QPointer<ProjectsState> self(this);
    // The button keeps the identifier, not the activity, so the confirmation acts on the stored
    // version at that time.
    const QUuid id = project.id;
    config->addButton(QStringLiteral("Annuler l'activité"), AppDialogButton::Destructive, [self, id] {
        if (self)
            self->confirmCancel(id);
    });
    services()->presentAlert(config);
}

// Entry point for the panel. Without a selection no alert opens.
void ProjectsState::askReactivate()
{
    if (m_selected)
        askReactivate(*m_selected);
}

void ProjectsState::askReactivate(const ProjectItem &project)
{
    auto *config = new AppAlertConfig(QStringLiteral("arrow.uturn.backward.circle.fill"),
                                      QColor::fromRgbF(0.2f, 0.75f, 0.55f), QStringLiteral("Réactiver cette activité ?"),
                                      reactivateProjectAlertMessage(*store(), project));
    config->setShowBackdrop(true);
    config->addButton(QStringLiteral("Annuler"), AppDialogButton::Cancel, [] {});
    const QPointer<ProjectsState> self(this);
    const QUuid id = project.id;
    config->addButton(QStringLiteral("Réactiver"), AppDialogButton::Default, [self, id] {
        if (self)
            self->confirmReactivate(id);
    });
    services()->presentAlert(config);
}

// cancelProject reports false when the activity is gone or was already cancelled, and then there
// is nothing to save. Otherwise the result is shown: refreshed when the activity is still
// selected, or selected again when the user had moved to another one while the alert was open.
void ProjectsState::confirmCancel(const QUuid &projectID)
{
    if (!cancelProject(*store(), projectID, QDateTime::currentDateTime()))
        return;
    services()->saveInBackground();
    if (m_selected && m_selected->id == projectID)
        refreshSelected();
    else
        selectProject(idText(projectID));
}

// Follows the same path as confirmCancel, with false for an activity that is gone or no longer
// cancelled.
void ProjectsState::confirmReactivate(const QUuid &projectID)
{
    if (!reactivateProject(*store(), projectID))
        return;
    services()->saveInBackground();
    if (m_selected && m_selected->id == projectID)
        refreshSelected();
    else
        selectProject(idText(projectID));
}

// Fills the fields the sheet edits before opening it, so it appears with the right values. The
// pending identifier ties the sheet to its activity, and confirmFinished uses it instead of the
// selection, which may change meanwhile.
void ProjectsState::openFinishSheet(const ProjectItem &project, bool hasEndDate, const QDateTime &endDate,
                                    ProjectCompletionState state)
{
    setFinishHasEndDate(hasEndDate);
    setFinishEndDate(endDate);
    setFinishCompletionFinished(state == ProjectCompletionState::finished);
    m_pendingFinishedID = project.id;
    if (SheetsState *sheets = services()->sheets())
        sheets->chain()->open(QStringLiteral("finishedStatus"), false, QVariant::fromValue<QObject *>(this));
}

// Writes the finished state, then saves, and closes the sheet only once the save has succeeded.
// The activity is changed in memory first, so a failure has to undo that change.
void ProjectsState::confirmFinished()
{
    // A second press while the save is running would take the already changed list as the state to
    // go back to.
    if (isSavingFinish())
        return;
    SheetsState *sheets = services()->sheets();
    const std::optional<QUuid> id = m_pendingFinishedID;
    // Must be set up before finishProject runs, since it keeps the activities as they were for the
    // failure branch.
    StorePutBack previous(store());
    previous.keepList(&AppDataStore::projects, &AppDataStore::setProjects);
    if (!id || !finishProject(*store(), *id, finishHasEndDate(), finishEndDate(),
                              finishCompletionFinished() ? ProjectCompletionState::finished
                                                         : ProjectCompletionState::delivered)) {
        // No pending activity, or one that has left the store: a retry could not succeed, so the
        // sheet closes without saving.
        m_pendingFinishedID.reset();
        if (sheets)
            sheets->chain()->close(QStringLiteral("finishedStatus"));
        return;
    }
    if (m_selected && m_selected->id == *id)
        refreshSelected();
    // The sheet goes once the file holds the change; a failed save keeps it
    // for another try and puts the activity back as stored.
    setIsSavingFinish(true);
    const QPointer<ProjectsState> self(this);
    const auto saved = [self] {
        if (!self)
            return;
        self->setIsSavingFinish(false);
        self->m_pendingFinishedID.reset();
        if (SheetsState *sheets = self->services()->sheets())
            sheets->chain()->close(QStringLiteral("finishedStatus"));
    };
    // The store is put back before the page is tested, because it needs restoring even when the
    // page state is gone. The refresh comes last so that it reads the restored activity. The
    // pending identifier is kept, which lets the open sheet try again.
    services()->saveInBackground(saved, [self, putBack = previous.putBack()](const QString &) {
        putBack();
        if (!self)
            return;
        self->setIsSavingFinish(false);
        self->refreshSelected();
    });
}

// Choosing "Terminé" wrote nothing before this sheet, so giving up only means forgetting the
// pending activity.
void ProjectsState::cancelFinished()
{
    m_pendingFinishedID.reset();
    if (SheetsState *sheets = services()->sheets())
        sheets->chain()->close(QStringLiteral("finishedStatus"));
}

// Actions ------------------------------------------------------------------------------------------------

void ProjectsState::openNewForm()
{
    m_form->load(newProjectForm(*store(), QDateTime::currentDateTime()));
    openFormSheet(false);
}

void ProjectsState::editSelected()
{
    if (!m_selected)
        return;
    // The form starts from the stored version, which may be newer than the selected copy. The copy
    // serves only when the store no longer has the activity.
    const auto stored = RecordLookups::storeItemByID(m_selected->id, store()->projects());
    m_form->load(projectFormFrom(*store(), stored.value_or(*m_selected), QDateTime::currentDateTime()));
    openFormSheet(true);
}

// Opens the sheet around the form that the caller has already loaded. The save action is attached
// to the key that open() returns, so the sheet has to be opened first.
void ProjectsState::openFormSheet(bool editing)
{
    SheetsState *sheets = services()->sheets();
    if (!sheets)
        return;
    const QString key = sheets->chain()->open(QStringLiteral("projectForm"), editing, QVariant::fromValue<QObject *>(this));
    const QPointer<ProjectFormState> form(m_form);
    sheets->chain()->setSaveAction(key, [form] {
        if (form)
            form->save();
    });
}

// Hands the request to the sheets object and removes nothing itself. If the activity goes, the
// handler registered in the constructor clears the selection.
void ProjectsState::deleteSelected()
{
    if (m_selected && services()->sheets())
        services()->sheets()->requestDeletion(QStringLiteral("project"), idText(m_selected->id));
}

// Nothing happens without a client or when no mail link can be made from the address.
void ProjectsState::emailClient()
{
    if (const auto client = selectedClient())
        if (const std::optional<QUrl> url = ClientRules::mailtoURL(client->email))
            MediaAccess::openLink(*url);
}

void ProjectsState::messageClient()
{
    // Leaving early on an empty number also keeps the clipboard from being overwritten with
    // nothing.
    const auto client = selectedClient();
    if (!client || client->phone.isEmpty())
        return;
    // As the clients' panel: the phone application when the desktop has one,
    // else the number in the clipboard.
    if (const std::optional<QUrl> url = ClientRules::telURL(client->phone); url && MediaAccess::openLink(*url))
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(client->phone);
    services()->showFeedback(ActionFeedback::make(
        QStringLiteral("Numéro copié"),
        QStringLiteral("Aucune application n’ouvre les numéros de téléphone : le numéro a été copié dans le presse-papiers."),
        ActionFeedback::Info));
}

void ProjectsState::openClient(const QString &clientID)
{
    if (SheetsState *sheets = services()->sheets())
        sheets->openClientPopup(clientID);
}

// Takes the picker's complete new selection, not the difference; applyLinkedSelection works out
// which links to add or remove. Any kind other than "quote" is read as an invoice.
void ProjectsState::setLinkedDocuments(const QString &kind, const QStringList &documentIDs)
{
    if (!m_selected)
        return;
    const CommercialDocumentKind documentKind =
        kind == QStringLiteral("quote") ? CommercialDocumentKind::quote : CommercialDocumentKind::invoice;
    QList<QUuid> selection;
    for (const QString &text : documentIDs)
        selection << QUuid(text);
    // Kept apart from m_selected, so that the confirmation below still links to this activity if
    // another one is selected before the user answers.
    const QUuid projectID = m_selected->id;
    const LinkOutcome outcome = applyLinkedSelection(*store(), projectID, documentKind, selection);
    if (outcome.action == LinkOutcome::Action::confirm) {
        auto *config = new AppAlertConfig(QStringLiteral("arrow.triangle.2.circlepath"),
                                          QColor::fromRgbF(0.95f, 0.55f, 0.2f), outcome.title, outcome.message);
        config->setShowBackdrop(true);
        config->addButton(QStringLiteral("Annuler"), AppDialogButton::Cancel, [] {});
        const QPointer<ProjectsState> self(this);
        const QUuid documentID = outcome.documentID;
        config->addButton(QStringLiteral("Ajouter"), AppDialogButton::Default, [self, projectID, documentID, documentKind] {
            if (!self)
                return;
            relinkDocument(*self->store(), projectID, documentID, documentKind);
            self->services()->saveInBackground();
            self->refreshSelected();
        });
        services()->presentAlert(config);
        // Nothing was stored yet, while the picker already shows the user's choice. The bump makes
        // the view read the stored selection again.
        bump();
        return;
    }
    // The none outcome changed nothing, so it causes neither a save nor a refresh.
    if (outcome.action == LinkOutcome::Action::applied) {
        services()->saveInBackground();
        refreshSelected();
    }
}

void ProjectsState::openLinkedDocument(const QString &documentID)
{
    SheetsState *sheets = services()->sheets();
    if (!sheets)
        return;
    // The popup's "open in section" selects the document on the documents page.
    const QString key = sheets->openLinkedDocumentPopup(documentID);
    // An empty key means that no popup was opened, and there is nothing to carry over to the
    // section.
    if (!key.isEmpty())
        sheets->openInSection(key);
}

// Common gate of opening and copying: returns the local path to use, or shows the reason for the
// refusal and returns nothing. Callers can simply stop on an empty result, as the user has already
// been told.
std::optional<QString> ProjectsState::usableAttachment(const QUrl &url)
{
    // A picture must be one; a document may be any file but a program.
    MediaAccess::FileKind kind = MediaAccess::FileKind::any;
    // Looks through all activities, not just the selected one, since only the URL is given. One
    // image attachment with that URL is enough to ask for the stricter picture check.
    for (const ProjectItem &project : store()->projects()) {
        for (const ProjectAttachment &attachment : project.attachments) {
            if (attachment.storedFileURL == url && attachment.kind == ProjectAttachmentKind::image)
                kind = MediaAccess::FileKind::picture;
        }
    }
    const MediaAccess::Decision decision =
        MediaAccess::storedFile(url, store()->sessionMediaFolderURL().toLocalFile(), kind);
    if (!decision.usable()) {
        services()->showFeedback(ActionFeedback::make(decision.title, decision.refusal, ActionFeedback::Error));
        return std::nullopt;
    }
    return decision.path;
}

void ProjectsState::openAttachment(const QUrl &url)
{
    if (const std::optional<QString> path = usableAttachment(url))
        MediaAccess::openFile({*path, {}, {}});
}

void ProjectsState::saveAttachmentCopy(const QUrl &url)
{
    const std::optional<QString> usable = usableAttachment(url);
    if (!usable)
        return;
    // The panel answers later, so the path is kept by value for the callback.
    const QString source = *usable;
    const QPointer<ProjectsState> self(this);
    FilePanels::current().chooseSaveLocation(
        QStringLiteral("Enregistrer le fichier"), QFileInfo(source).fileName(), {}, [self, source](const QUrl &target) {
            // An empty target means that the panel gave no location.
            if (!self || target.isEmpty())
                return;
            const QString destination = target.toLocalFile();
            // Saving onto the source itself must stop here, because the next step removes the
            // destination and would delete the stored attachment. Canonical paths also catch the
            // same file reached through a symbolic link. A destination that does not exist yet has
            // an empty canonical path and goes on.
            if (QFileInfo(destination).canonicalFilePath() == QFileInfo(source).canonicalFilePath())
                return;
            // QFile::copy refuses to overwrite, so a file already at the chosen place has to go
            // first. When there is none, the failed removal is harmless and its result is ignored.
            QFile::remove(destination);
            QFile file(source);
            if (!file.copy(destination)) {
                self->services()->showFeedback(ActionFeedback::make(
                    QStringLiteral("Échec"), QStringLiteral("Impossible d'enregistrer le fichier : ") + file.errorString(),
                    ActionFeedback::Error));
            }
        });
}

void ProjectsState::revealFilePath(const QString &path)
{
    if (path.isEmpty())
        return;
    // The file manager can point at the item itself. Only when it does not answer is the parent
    // folder opened instead.
    if (showItemInFileManager(path))
        return;
    // Only a folder is shown, never a file opened.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (folder.isDir())
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder.absoluteFilePath()));
}

// Events -------------------------------------------------------------------------------------------------

void ProjectsState::prepareNewEvent()
{
    // The fields are filled before the sheet opens. Their change signals then reach
    // markEventSheetChanged while the sheet is closed, and do not mark it as modified. The empty
    // identifier is what makes saveEvent create an event.
    setEditingEventID(QString());
    setEventName(QString());
    setEventDate(QDateTime::currentDateTime());
    setEventLocation(QString());
    setEventDuration(QString());
    openEventSheet(false);
}

// Copies the event of the selected activity into the sheet's fields. An identifier that matches
// none of its events opens nothing.
void ProjectsState::prepareEventEdit(const QString &eventID)
{
    if (!m_selected)
        return;
    for (const ProjectEvent &event : m_selected->events) {
        if (event.id != QUuid(eventID))
            continue;
        setEditingEventID(idText(event.id));
        setEventName(event.name);
        setEventDate(event.date);
        setEventLocation(event.location);
        setEventDuration(event.duration);
        openEventSheet(true);
        return;
    }
}

void ProjectsState::openEventSheet(bool editing)
{
    SheetsState *sheets = services()->sheets();
    if (!sheets)
        return;
    const QString key = sheets->chain()->open(QStringLiteral("projectEvent"), editing, QVariant::fromValue<QObject *>(this));
    // The sheet starts without unsaved changes, whatever the flag held before. This has to follow
    // the opening, and later edits of the name or the date raise it again.
    sheets->unsavedChanges()->setSettingsDirty(false);
    const QPointer<ProjectsState> self(this);
    sheets->chain()->setSaveAction(key, [self] {
        if (self)
            self->saveEvent();
    });
}

// Writes the event into the store, then starts the save with a way to undo the write. False means
// that nothing was started: no selection, no sheets, a save already running, or an activity or
// event that could not be written.
bool ProjectsState::saveEvent()
{
    SheetsState *sheets = services()->sheets();
    if (!m_selected || !sheets || sheets->isSaving())
        return false;
    const QUuid projectID = m_selected->id;
    const bool creating = editingEventID().isEmpty();
    // An edited event keeps its identifier, by which updateEvent finds it. A new one gets a fresh
    // identifier here, which the undo step below uses to remove exactly that event.
    ProjectEvent event{creating ? QUuid::createUuid() : QUuid(editingEventID()), eventName(), eventDate(),
                       eventLocation(), eventDuration()};
    // Prepared before the write, because it has to hold the activities as they were without it.
    StorePutBack previous(store());
    previous.keepList(&AppDataStore::projects, &AppDataStore::setProjects);
    const bool written = creating ? addEvent(*store(), projectID, event) : updateEvent(*store(), projectID, event);
    if (!written)
        return false;
    // A new event whose save failed leaves its activity again: the sheet,
    // still open, adds it once at the next try.
    std::function<void()> takeBack;
    if (creating) {
        const QPointer<AppDataStore> owner(store());
        takeBack = [owner, projectID, eventID = event.id] {
            if (owner)
                ProjectRules::deleteEvent(*owner, projectID, eventID);
        };
    } else {
        // An edited event the file did not take is stored as it was.
        takeBack = previous.putBack();
    }
    // The success step goes through the sheets object, which closes the event sheet's work for the
    // activity captured here, not for whichever is selected by then.
    const QPointer<SheetsState> chainOwner(sheets);
    return sheets->saveCreation(std::move(takeBack), [chainOwner, projectID] {
        if (chainOwner)
            chainOwner->finishProjectEventSave(projectID);
    });
}

// Removes the event from the stored activity first and saves afterwards, so a failed save has to
// restore it.
void ProjectsState::deleteEvent(const QString &eventID)
{
    if (!m_selected)
        return;
    const QUuid projectID = m_selected->id;
    // Read from the selected copy before the removal, for the message shown if the save fails.
    QString name;
    for (const ProjectEvent &event : m_selected->events) {
        if (event.id == QUuid(eventID))
            name = event.name;
    }
    StorePutBack previous(store());
    previous.keepList(&AppDataStore::projects, &AppDataStore::setProjects);
    // Qualified because the member of the same name hides the rule function. False means nothing
    // was removed, so there is nothing to save.
    if (!ProjectRules::deleteEvent(*store(), projectID, QUuid(eventID)))
        return;
    // Never refused while another save runs: the writer takes the snapshot
    // holding the removal after the one being written, so both reach the file.
    // A removal the file does not take puts the event back in its activity.
    const QPointer<ProjectsState> self(this);
    // Runs after success and after failure alike. It leaves the panel alone when another activity
    // has been selected in the meantime.
    const auto refresh = [self, projectID] {
        if (self && self->m_selected && self->m_selected->id == projectID)
            self->refreshSelected();
    };
    SheetsState *sheets = services()->sheets();
    if (!sheets) {
        services()->saveInBackground(refresh);
        return;
    }
    sheets->saveConfirmedCreation(
        [refresh, putBack = previous.putBack()] {
            // The order matters: refresh reads the store, so the event must be back in it first.
            putBack();
            refresh();
        },
        refresh,
        [self, name](const QString &error) {
            if (self)
                self->services()->showFeedback(ActionFeedback::make(
                    QStringLiteral("Suppression impossible"),
                    QStringLiteral("L’événement « %1 » n’a pas été supprimé.\n%2").arg(name, error), ActionFeedback::Error));
        });
}

// The name and date setters also run while the fields are being prepared. Testing that the sheet
// is open keeps those changes from counting as the user's own.
void ProjectsState::markEventSheetChanged()
{
    SheetsState *sheets = services()->sheets();
    if (sheets && sheets->chain()->isOpen(QStringLiteral("projectEvent")))
        sheets->unsavedChanges()->setSettingsDirty(true);
}

// Called with the activity the form saved. With sheets, they finish the creation or the update;
// without them, the activity is simply selected.
void ProjectsState::finishFormSave(const QUuid &projectID, bool created)
{
    SheetsState *sheets = services()->sheets();
    if (!sheets) {
        selectProject(idText(projectID));
        return;
    }
    if (created)
        sheets->finishProjectCreation(projectID);
    else
        sheets->finishProjectUpdate(projectID);
}
