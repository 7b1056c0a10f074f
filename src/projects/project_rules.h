#pragma once

// Rules of the activities (projects) without QML: option lists, what a card
// shows, the links with invoices and quotes kept on both sides, events,
// attachments and working-file shortcuts, finishing, cancelling and
// reactivating an activity with its invoices. Functions that change the
// store change it in place and save nothing: the caller saves.

#include "lists/project_list.h"
#include "model/calendar_records.h"
#include "model/document_records.h"
#include "model/project_records.h"
#include "model/tag_client_records.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <optional>
#include <utility>

class AppDataStore;

namespace ProjectRules {

// Option lists -----------------------------------------------------------------------------
// The stored list when it holds at least one entry (as stored), else the default.
QStringList storedListOrDefault(const QStringList &stored, const QStringList &defaults);
QStringList defaultStatusOptions();    // "En cours", "À venir", "Terminé"
QStringList defaultTypeLabels();       // "Clients", "Autre"
QStringList statusOptions(const AppDataStore &store);
// The labels of the two fixed types "Client" and "Personnel".
std::pair<QString, QString> typeLabels(const AppDataStore &store);
// The status options of the list's filter: every one but exactly "Terminé".
QStringList statusFilterOptions(const AppDataStore &store);

// The list's clear-all button: a year, a month, a status, a tag or a client
// is chosen. The tab, the archive view, the search and the order do not count.
bool hasActiveProjectFilters(const ProjectFilters &filters);

// Cards and general information ---------------------------------------------------------------
bool isPersonal(const ProjectItem &project);
// The client tags then the personal tags that the activity carries, in store order.
QList<TagItem> projectTagItems(const AppDataStore &store, const ProjectItem &project);
// "Livré" / "Terminé", with " le dd/MM/yyyy" when the end date is set.
QString completionLabel(const ProjectItem &project, ProjectCompletionState state);
QString completionText(const std::optional<ProjectCompletionState> &state); // "Non renseigné" when none
// Calendar days from the start day to `today`; nothing without a start date.
std::optional<int> dayCount(const ProjectItem &project, const QDate &today);
struct DayBadge
{
    enum class Tone { none, blue, orange };
    QString text;
    Tone tone = Tone::none;
};
DayBadge dayCountBadge(const ProjectItem &project, int dayCount);
// Whether the card shows its completion chip.
bool showsCompletionChip(const ProjectItem &project);
// Cancelled activities with a non-draft deposit invoice awaiting its refund decision.
QSet<QUuid> projectsAwaitingAcompteDecision(const AppDataStore &store);

// Documents of an activity -------------------------------------------------------------------------
// The status name of a document, "Sans statut" when it has none.
QString documentStatusName(const AppDataStore &store, const CommercialDocumentItem &document);
bool isDraft(const AppDataStore &store, const CommercialDocumentItem &document);
bool hasDeposit(const CommercialDocumentItem &document);
bool isInvoiceLinkedTo(const CommercialDocumentItem &document, const QUuid &projectID);
// The first invoice status named "payé" (trimmed, lower-cased).
std::optional<TagItem> paidStatus(const AppDataStore &store);
// The documents of the activity's own list of that kind, in list order;
// identifiers without such a document are skipped.
QList<CommercialDocumentItem> linkedDocuments(const AppDataStore &store, const ProjectItem &project,
                                              CommercialDocumentKind kind);
// The client of a document as shown in the lists, "Client non renseigné" without one.
QString documentClientName(const AppDataStore &store, const CommercialDocumentItem &document);
// "number — client": the entry of the link pickers.
QString documentPickerTitle(const AppDataStore &store, const CommercialDocumentItem &document);

// What a change of the link picker leads to.
struct LinkOutcome
{
    enum class Action { none, applied, confirm };
    Action action = Action::none;
    // For `confirm`: the document that already belongs to other activities.
    QUuid documentID;
    QString title;
    QString message;
};
// The picker now selects `selection`: links added and removed on both sides,
// or, for a document already linked to other activities, nothing changed and
// the confirmation to ask.
LinkOutcome applyLinkedSelection(AppDataStore &store, const QUuid &projectID, CommercialDocumentKind kind,
                                 const QList<QUuid> &selection);
// "Ajouter" of that confirmation: the document joins the activity, its other links stay.
bool relinkDocument(AppDataStore &store, const QUuid &projectID, const QUuid &documentID, CommercialDocumentKind kind);

// Cancelling and reactivating -----------------------------------------------------------------------
// Linked non-draft invoices with a deposit, then those without.
std::pair<int, int> linkedInvoiceDepositCounts(const AppDataStore &store, const QUuid &projectID);
// The cancellation message. Invoices with a deposit are announced « Payé »
// only when the session has a paid status; otherwise they keep their status.
QString cancelProjectAlertMessage(const AppDataStore &store, const ProjectItem &project);
// Linked invoices that remember a status from before the cancellation.
int reactivationInvoiceCount(const AppDataStore &store, const QUuid &projectID);
QString reactivateProjectAlertMessage(const AppDataStore &store, const std::optional<ProjectItem> &project);
// False (nothing changed) when the activity is gone or already cancelled.
bool cancelProject(AppDataStore &store, const QUuid &projectID, const QDateTime &now);
// False (nothing changed) when the activity is gone or not cancelled.
bool reactivateProject(AppDataStore &store, const QUuid &projectID);
// "OK" of the finished-activity sheet: status "Terminé", end date, badge, and
// the cancellation lifted. False when the activity is gone.
bool finishProject(AppDataStore &store, const QUuid &projectID, bool hasEndDate, const QDateTime &endDate,
                   ProjectCompletionState state);

// Events ----------------------------------------------------------------------------------------------
bool addEvent(AppDataStore &store, const QUuid &projectID, const ProjectEvent &event);
bool updateEvent(AppDataStore &store, const QUuid &projectID, const ProjectEvent &event);
bool deleteEvent(AppDataStore &store, const QUuid &projectID, const QUuid &eventID);
// By date, earliest first; equal dates keep their stored order.
QList<ProjectEvent> sortedEvents(const ProjectItem &project);
// The personal calendar events that name the activity, by date.
QList<CustomCalendarEvent> linkedCalendarEvents(const AppDataStore &store, const QUuid &projectID);

// Attachments and shortcuts ------------------------------------------------------------------------------
// An image when the type known for the file name's extension is an image.
ProjectAttachmentKind attachmentKindForPath(const QString &path);
// The symbol drawn for a document of that path.
QString attachmentSymbolName(const QString &path);
// Copies the file into the media folder under its own name; nothing when the copy failed.
std::optional<ProjectAttachment> importAttachment(AppDataStore &store, const QUrl &source);
// Whether the shortcut's path names an existing file or folder; an empty path does not.
bool filePathExists(const QString &path);

// The form -------------------------------------------------------------------------------------------------
struct ProjectFormData
{
    std::optional<QUuid> editingProjectID;
    QString title;
    QString info;
    QString type = QStringLiteral("Client");
    QString status;
    QString notes;
    std::optional<QUrl> photoURL;
    std::optional<QString> iconName;
    bool photoExplicitlyCleared = false;
    std::optional<QUuid> linkedClientID;
    std::optional<QUuid> linkedServiceID;
    QList<QUuid> selectedTagIDs;
    QList<ProjectAttachment> attachments;
    QList<ProjectFilePath> filePaths;
    bool hasStartDate = false;
    QDateTime startDate;
    bool hasEndDate = false;
    QDateTime endDate;
    ProjectCompletionState completionState = ProjectCompletionState::delivered;

    bool operator==(const ProjectFormData &) const = default;
};
ProjectFormData newProjectForm(const AppDataStore &store, const QDateTime &now);
ProjectFormData projectFormFrom(const AppDataStore &store, const ProjectItem &project, const QDateTime &now);
// The photo the activity keeps: the form's, else the linked client's unless
// the visual was removed, an icon is chosen or the activity is personal.
std::optional<QUrl> resolvedPhotoURL(const AppDataStore &store, const ProjectFormData &form);
// Whether the required title is missing (blank once trimmed).
bool titleMissing(const ProjectFormData &form);
ProjectItem newProjectFromForm(const AppDataStore &store, const ProjectFormData &form);
// Writes the form into the stored activity. Returns the media files the
// activity used before (photo, attachments), for the clean-up once the save
// succeeded; nothing when the activity is gone.
std::optional<QList<std::optional<QUrl>>> updateProjectFromForm(AppDataStore &store, const ProjectFormData &form);
// A tag made inside the form, appended to the list of the form's type.
TagItem createFormTag(AppDataStore &store, const QString &type, const QString &name, TagColorOption color);

} // namespace ProjectRules
