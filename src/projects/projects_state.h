#pragma once

// The activities section ("projects"): the list's card values, the detail
// panel of the selected activity, its status menu with the finish sheet and
// the cancel and reactivation confirmations, the links with invoices and
// quotes, the events sheet, and the project form (ProjectFormState).

#include "components/item_counts.h"
#include "platform/property.h"
#include "projects/project_rules.h"
#include "projects/project_values.h"
#include "section/section_state.h"

#include <QDateTime>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class ListsState;
class ProjectFormState;

Q_MOC_INCLUDE("lists/lists_state.h")
Q_MOC_INCLUDE("projects/project_form_state.h")

class ProjectsState : public SectionState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Registered by the main view.")
    Q_PROPERTY(ProjectFormState *form READ form CONSTANT)
    Q_PROPERTY(QString selectedProjectID READ selectedProjectID NOTIFY selectedProjectChanged)
    // Changes whenever what the page shows may have changed.
    VZ_READONLY_PROPERTY(int, revision, setRevision, 0)
    // The selected activity's panel; not present while none is selected.
    Q_PROPERTY(ProjectDetailValue detail READ detail NOTIFY revisionChanged)
    // The key of the open section of the detail panel; empty: all closed.
    VZ_PROPERTY(QString, openProjectSection, setOpenProjectSection)
    // The event sheet's fields.
    VZ_PROPERTY(QString, eventName, setEventName)
    VZ_PROPERTY(QDateTime, eventDate, setEventDate)
    VZ_PROPERTY(QString, eventLocation, setEventLocation)
    VZ_PROPERTY(QString, eventDuration, setEventDuration)
    VZ_READONLY_PROPERTY(QString, editingEventID, setEditingEventID)
    // The finished-activity sheet's fields.
    VZ_PROPERTY(bool, finishHasEndDate, setFinishHasEndDate, false)
    VZ_PROPERTY(QDateTime, finishEndDate, setFinishEndDate)
    VZ_PROPERTY(bool, finishCompletionFinished, setFinishCompletionFinished, false)
    // The finish sheet's change is being written: its button waits.
    VZ_READONLY_PROPERTY(bool, isSavingFinish, setIsSavingFinish, false)

public:
    ProjectsState(AppDataStore *store, SectionServices *services, QObject *parent = nullptr);
    ~ProjectsState() override;

    QUrl pageSource() const override;
    ProjectFormState *form() const { return m_form; }

    // Selection -------------------------------------------------------------------------
    QString selectedProjectID() const;
    const std::optional<ProjectItem> &selectedProject() const { return m_selected; }
    Q_INVOKABLE void selectProject(const QString &projectID);
    // A card of the list pressed: the activity is selected and, outside full
    // screen, the sidebar closes to leave the panel room.
    Q_INVOKABLE void selectProjectFromList(const QString &projectID);
    // The finished activity's end day picked in the calendar; the time of day stays.
    Q_INVOKABLE void setFinishEndDay(int year, int month, int day);
    Q_INVOKABLE void closeDetail();
    Q_INVOKABLE void toggleSection(const QString &key);

    // What the list and the panel show ------------------------------------------------------
    // The values of one card: chips, tags, deposit warning.
    Q_INVOKABLE ProjectCardValue card(const QString &projectID) const;
    ProjectDetailValue detail() const;
    // The clear-all button of the filter bar shows while one of the filters it clears is set.
    Q_INVOKABLE bool hasActiveFilters(ListsState *lists) const;
    // The empty state of the list.
    Q_INVOKABLE ProjectEmptyStateValue emptyState() const;
    // The status filter's options {id, label, colorOption}.
    Q_INVOKABLE QVariantList statusFilterOptions() const;
    // The tags offered by the list's tag filter for the tab.
    Q_INVOKABLE QVariantList tagFilterItems(const QString &tab) const;
    Q_INVOKABLE ItemCountsValue tagUsageCounts() const;

    // Status of the selected activity ---------------------------------------------------------
    // projectStatusOption values: every option but the activity's own status.
    Q_INVOKABLE QVariantList statusMenu() const;
    Q_INVOKABLE void chooseStatus(const QString &option);
    Q_INVOKABLE void askReactivate();
    // The confirmations (also shown by chooseStatus); nothing is written before "confirm".
    void askCancel(const ProjectItem &project);
    void askReactivate(const ProjectItem &project);
    void confirmCancel(const QUuid &projectID);
    void confirmReactivate(const QUuid &projectID);
    // The finished-activity sheet.
    void openFinishSheet(const ProjectItem &project, bool hasEndDate, const QDateTime &endDate,
                         ProjectCompletionState state);
    Q_INVOKABLE void confirmFinished();
    Q_INVOKABLE void cancelFinished();

    // Actions of the panel ---------------------------------------------------------------------
    Q_INVOKABLE void openNewForm();
    Q_INVOKABLE void editSelected();
    Q_INVOKABLE void deleteSelected();
    Q_INVOKABLE void emailClient();
    Q_INVOKABLE void messageClient();
    Q_INVOKABLE void openClient(const QString &clientID);
    // kind: "invoice" or "quote"; the picker's new selection.
    Q_INVOKABLE void setLinkedDocuments(const QString &kind, const QStringList &documentIDs);
    Q_INVOKABLE void openLinkedDocument(const QString &documentID);
    Q_INVOKABLE void openAttachment(const QUrl &url);
    Q_INVOKABLE void saveAttachmentCopy(const QUrl &url);
    Q_INVOKABLE void revealFilePath(const QString &path);

    // Events -------------------------------------------------------------------------------------
    Q_INVOKABLE void prepareNewEvent();
    Q_INVOKABLE void prepareEventEdit(const QString &eventID);
    // Adds (or updates) the event of the selected activity; false when nothing was started.
    Q_INVOKABLE bool saveEvent();
    Q_INVOKABLE void deleteEvent(const QString &eventID);

    // What the form asks of its section.
    void finishFormSave(const QUuid &projectID, bool created);

Q_SIGNALS:
    void selectedProjectChanged();

private:
    // The path of an attachment that may be opened or copied; the refusal is shown otherwise.
    std::optional<QString> usableAttachment(const QUrl &url);
    // The form's and the event's sheets, with the save their unsaved-changes card starts.
    void openFormSheet(bool editing);
    void openEventSheet(bool editing);
    void setSelected(std::optional<ProjectItem> project);
    void refreshSelected();
    void bump() { setRevision(revision() + 1); }
    // A change of the event's name or date while its sheet is open: closing asks first.
    void markEventSheetChanged();
    std::optional<ClientItem> selectedClient() const;

    ProjectFormState *m_form;
    std::optional<ProjectItem> m_selected;
    std::optional<QUuid> m_pendingFinishedID;
};
