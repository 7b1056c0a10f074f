/*
 * Holds the state of one personal calendar event while it is edited in a sheet, and writes it to
 * the store on saving. Opening copies a stored event, or blank values, into the fields and
 * pickers. The edit and pick handlers then change only these copies, so the store sees nothing
 * until the save. Dates are held in UTC and converted to local time to be shown or changed. The
 * selected clients narrow which activities and documents can be linked, so a client change prunes
 * those selections before the pickers are filled again. Saving hands the sheet layer a way to undo
 * the store change, should the write fail.
 */
#include "calendar/calendar_event_editor.h"

#include "calendar/calendar_choice_models.h"
#include "components/record_lookups.h"
#include "components/unsaved_changes.h"
#include "lists/list_orders.h"
#include "model/calendar_records.h"
#include "model/document_records.h"
#include "model/project_records.h"
#include "model/record_ids.h"
#include "model/tag_client_records.h"
#include "section/section_services.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "sheets/store_put_back.h"
#include "store/app_data_store.h"

#include <QPointer>

namespace {

// Matched by position with alertChoices(): index 6 is "1 heure avant" here and 60 minutes there.
// Adding, removing or moving a text needs the same change in that list.
const QStringList alertTexts{QStringLiteral("Aucune"),           QStringLiteral("Au moment de l'événement"),
                             QStringLiteral("5 minutes avant"),  QStringLiteral("10 minutes avant"),
                             QStringLiteral("15 minutes avant"), QStringLiteral("30 minutes avant"),
                             QStringLiteral("1 heure avant"),    QStringLiteral("2 heures avant"),
                             QStringLiteral("1 jour avant"),     QStringLiteral("2 jours avant")};
// Matched by position with recurrenceChoices(), so both lists must keep the same order and length.
const QStringList recurrenceTexts{QStringLiteral("Jamais"), QStringLiteral("Tous les jours"),
                                  QStringLiteral("Toutes les semaines"), QStringLiteral("Tous les mois"),
                                  QStringLiteral("Tous les ans")};

// A QSet has no stable iteration order. Sorting by the identifiers' text makes the same selection
// give the same stored list at each save.
QList<QUuid> sortedIDs(const QSet<QUuid> &ids)
{
    QList<QUuid> list(ids.cbegin(), ids.cend());
    std::sort(list.begin(), list.end(), [](const QUuid &a, const QUuid &b) { return idText(a) < idText(b); });
    return list;
}

// Every kind other than invoice is worded as a quote.
QString kindWord(const CommercialDocumentItem &document)
{
    return document.kind == CommercialDocumentKind::invoice ? QStringLiteral("Facture") : QStringLiteral("Devis");
}

} // namespace

// The values stored for each alert row, in minutes before the event. No value means no alert,
// while 0 is an alert at the event's own time, so the two must not be merged.
const QList<std::optional<qint64>> &CalendarEventEditor::alertChoices()
{
    static const QList<std::optional<qint64>> choices{std::nullopt, 0, 5, 10, 15, 30, 60, 120, 1440, 2880};
    return choices;
}

// The texts stored in the event for each recurrence row; no value means that it does not repeat. A
// changed text would no longer match the events already saved, and recurrenceIndex() would give -1
// for them.
const QList<std::optional<QString>> &CalendarEventEditor::recurrenceChoices()
{
    static const QList<std::optional<QString>> choices{std::nullopt, QStringLiteral("daily"), QStringLiteral("weekly"),
                                                       QStringLiteral("monthly"), QStringLiteral("yearly")};
    return choices;
}

// Builds the three link pickers with their texts (search hint, empty states, and a plural where %1
// takes the count) and follows the store's changes for as long as the editor lives.
CalendarEventEditor::CalendarEventEditor(AppDataStore *store, SectionServices *services, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_services(services)
    , m_tagChoices(new CalendarChoiceModel(this))
    , m_clients(new CalendarLinkPicker({QStringLiteral("Rechercher un client…"), QStringLiteral("Aucun client trouvé"),
                                        QStringLiteral("Aucun client trouvé"), QStringLiteral("Aucun client"),
                                        QStringLiteral("%1 clients sélectionnés")},
                                       this))
    , m_projects(new CalendarLinkPicker({QStringLiteral("Rechercher une activité…"),
                                         QStringLiteral("Aucune activité disponible"),
                                         QStringLiteral("Aucune activité trouvée"), QStringLiteral("Aucune activité"),
                                         QStringLiteral("%1 activités sélectionnées")},
                                        this))
    , m_documents(new CalendarLinkPicker({QStringLiteral("Rechercher un document…"),
                                          QStringLiteral("Aucun document disponible"),
                                          QStringLiteral("Aucun document trouvé"), QStringLiteral("Aucun document"),
                                          QStringLiteral("%1 documents sélectionnés")},
                                         this))
{
    setDate(QDateTime::currentDateTimeUtc());
    // Pruning comes first: refreshPickers() reads the activity and document selections to name the
    // chosen one, and must not see links the new client choice has just ruled out.
    connect(m_clients, &CalendarLinkPicker::toggled, this, [this] {
        pruneLinksToSelectedClients();
        refreshPickers();
    });
    // These two only refresh: choosing an activity or a document restricts nothing else.
    connect(m_projects, &CalendarLinkPicker::toggled, this, &CalendarEventEditor::refreshPickers);
    connect(m_documents, &CalendarLinkPicker::toggled, this, &CalendarEventEditor::refreshPickers);
    // The pickers list every client, activity and document of the session:
    // rebuilt on a change only while the sheet shows them; opening it
    // rebuilds them anyway.
    for (auto signal : {&AppDataStore::clientsChanged, &AppDataStore::projectsChanged, &AppDataStore::documentsChanged})
        connect(store, signal, this, [this] {
            // The key is empty while this sheet is not in the chain.
            if (!sheetKey().isEmpty())
                refreshPickers();
        });
    // Tags are followed even while the sheet is closed; the list is rebuilt from the store's tags
    // alone.
    connect(store, &AppDataStore::customCalendarTagsChanged, this, &CalendarEventEditor::refreshTags);
    refreshTags();
}

CalendarEventEditor::~CalendarEventEditor() = default;

// Opening ------------------------------------------------------------------------------------

void CalendarEventEditor::openNew(const QDateTime &date)
{
    // Without an editing identifier, saveCustomEvent() adds an event instead of changing one.
    m_editingID.reset();
    setTitle(QString());
    setLocation(QString());
    setNotes(QString());
    setDate(date.toUTC());
    setIsAllDay(false);
    m_tagID.reset();
    m_alertMinutes.reset();
    m_recurrence.reset();
    m_clients->setSelection({});
    m_projects->setSelection({});
    m_documents->setSelection({});
    present(false);
}

bool CalendarEventEditor::openExisting(const QUuid &id)
{
    // An identifier the store no longer holds opens nothing and leaves the fields as they were.
    const auto event = RecordLookups::storeItemByID(id, m_store->customCalendarEvents());
    if (!event)
        return false;
    m_editingID = event->id;
    setTitle(event->title);
    setLocation(event->location);
    setNotes(event->notes);
    // The fields work in UTC whatever time specification the stored date carries, since the pick
    // handlers compare their result with date().
    setDate(event->date.toUTC());
    setIsAllDay(event->isAllDay);
    m_tagID = event->customTagID;
    m_alertMinutes = event->alertMinutes;
    m_recurrence = event->recurrence;
    // The stored lists become sets, so an identifier listed twice counts once and is written once
    // at the next save.
    m_clients->setSelection(QSet<QUuid>(event->linkedClientIDs.cbegin(), event->linkedClientIDs.cend()));
    m_projects->setSelection(QSet<QUuid>(event->linkedProjectIDs.cbegin(), event->linkedProjectIDs.cend()));
    m_documents->setSelection(QSet<QUuid>(event->linkedDocumentIDs.cbegin(), event->linkedDocumentIDs.cend()));
    present(true);
    return true;
}

// The common end of both openings, called once the fields and selections are set: the choice lists
// are built from them. Without a sheet layer the editor is still filled and can be saved.
void CalendarEventEditor::present(bool editing)
{
    setIsEditing(editing);
    setTitleMissing(false);
    refreshTags();
    refreshPickers();
    Q_EMIT choicesChanged();
    SheetsState *sheets = m_services->sheets();
    if (!sheets)
        return;
    const QString key = sheets->chain()->open(sheetKind, editing, QVariant::fromValue<QObject *>(this));
    // Filling the fields is not a change by the user, so the sheet starts with nothing unsaved.
    sheets->unsavedChanges()->setSettingsDirty(false);
    // The chain keeps the action, which may outlast the editor; the guarded pointer then makes it
    // do nothing.
    const QPointer<CalendarEventEditor> self(this);
    sheets->chain()->setSaveAction(key, [self] {
        if (self)
            self->saveCustomEvent();
    });
}

// Empty both when there is no sheet layer and when this sheet is not open, so callers need test
// only for an empty key.
QString CalendarEventEditor::sheetKey() const
{
    SheetsState *sheets = m_services->sheets();
    return sheets ? sheets->chain()->keyOf(sheetKind) : QString();
}

// Fields ---------------------------------------------------------------------------------------

void CalendarEventEditor::markDirty()
{
    if (SheetsState *sheets = m_services->sheets())
        sheets->unsavedChanges()->setSettingsDirty(true);
}

void CalendarEventEditor::editTitle(const QString &text)
{
    if (text == title())
        return;
    setTitle(text);
    // The missing-title mark goes as soon as there is something other than spaces, by the same
    // trimmed test the save uses.
    if (!text.trimmed().isEmpty())
        setTitleMissing(false);
    markDirty();
}

void CalendarEventEditor::editLocation(const QString &text)
{
    setLocation(text);
}

void CalendarEventEditor::editNotes(const QString &text)
{
    if (text == notes())
        return;
    setNotes(text);
    markDirty();
}

// Changes the day as the user sees it and keeps the local time. In a zone one hour ahead of UTC,
// 23:30 UTC on the 9th shows as 00:30 on the 10th; picking the 20th gives 00:30 local on the 20th,
// stored as 23:30 UTC on the 19th. Replacing the day of the UTC date instead would land a day off.
void CalendarEventEditor::pickDay(int year, int month, int day)
{
    const QDate picked(year, month, day);
    if (!picked.isValid())
        return;
    const QDateTime local = date().toLocalTime();
    const QDateTime next = QDateTime(picked, local.time()).toUTC();
    // Picking the day already shown must not count as a change.
    if (next == date())
        return;
    setDate(next);
    markDirty();
}

void CalendarEventEditor::pickTime(int hour, int minute)
{
    const QTime time(hour, minute);
    if (!time.isValid())
        return;
    const QDateTime local = date().toLocalTime();
    // The field shows hours and minutes only: leaving it untouched must not
    // drop the seconds of a new event's date and count as a change.
    if (local.time().hour() == hour && local.time().minute() == minute)
        return;
    // A time really picked has zero seconds, and the local day is kept even where the UTC day
    // differs.
    setDate(QDateTime(local.date(), time).toUTC());
    markDirty();
}

QString CalendarEventEditor::timeText() const
{
    return date().toLocalTime().toString(QStringLiteral("HH:mm"));
}

void CalendarEventEditor::setAllDayTicked(bool ticked)
{
    // Only what the date field shows changes: the stored date keeps its time.
    setIsAllDay(ticked);
}

void CalendarEventEditor::pickAlert(int index)
{
    if (index < 0 || index >= alertChoices().size())
        return;
    m_alertMinutes = alertChoices().at(index);
    Q_EMIT choicesChanged();
}

void CalendarEventEditor::pickRecurrence(int index)
{
    if (index < 0 || index >= recurrenceChoices().size())
        return;
    m_recurrence = recurrenceChoices().at(index);
    Q_EMIT choicesChanged();
}

void CalendarEventEditor::pickTag(int index)
{
    if (index < 0 || index >= m_tagChoices->rowCount())
        return;
    // Row 0 is the "no tag" row and has an empty key, so it is told by its position and never
    // parsed as an identifier.
    m_tagID = index == 0 ? std::nullopt : std::optional<QUuid>(QUuid::fromString(m_tagChoices->keyAt(index)));
    Q_EMIT choicesChanged();
}

// The choice is looked up by value: no alert gives 0 and 30 minutes gives 5. A stored value
// outside the list, such as 45, gives -1, and the save still writes it back unless another row is
// picked.
int CalendarEventEditor::alertIndex() const
{
    return int(alertChoices().indexOf(m_alertMinutes));
}

int CalendarEventEditor::recurrenceIndex() const
{
    return int(recurrenceChoices().indexOf(m_recurrence));
}

// Gives 0 for no tag, but -1 for a tag that is set and no longer in the list, so that a deleted
// tag is not taken for "no tag".
int CalendarEventEditor::tagIndex() const
{
    if (!m_tagID)
        return 0;
    const QString key = idText(*m_tagID);
    for (int i = 1; i < m_tagChoices->rowCount(); ++i) {
        if (m_tagChoices->keyAt(i) == key)
            return i;
    }
    return -1;
}

QStringList CalendarEventEditor::alertLabels() const
{
    return alertTexts;
}

QStringList CalendarEventEditor::recurrenceLabels() const
{
    return recurrenceTexts;
}

void CalendarEventEditor::refreshTags()
{
    // The "no tag" row must stay first: pickTag() and tagIndex() both rely on it, and the tags
    // follow from row 1 in the store's order.
    QList<CalendarChoiceRow> rows{{QString(), QStringLiteral("Aucun tag"), QString(), QString(), false}};
    for (const CustomCalendarTag &tag : m_store->customCalendarTags())
        rows.append({idText(tag.id), tag.name, tag.hexColor, QString(), false});
    m_tagChoices->setRows(rows);
    // The chosen tag's row may have moved or gone although m_tagID is the same, so the index has
    // to be read again.
    Q_EMIT choicesChanged();
}

// Links ----------------------------------------------------------------------------------------

void CalendarEventEditor::refreshPickers()
{
    const QSet<QUuid> &clients = m_clients->selection();

    // Sorting works on a copy; the store's own order is not touched.
    QList<ClientItem> sortedClients = m_store->clients();
    sortClientsByName(sortedClients);
    QList<CalendarLinkPicker::Offer> clientOffers;
    for (const ClientItem &client : sortedClients) {
        const QString name = client.displayName();
        // The match function holds its own copy of the name, because the picker calls it after
        // this loop has ended.
        clientOffers.append({client.id, name, QStringLiteral("person.crop.circle"),
                             [name](const QString &search) { return name.contains(search, Qt::CaseInsensitive); },
                             true, client.photoURL ? client.photoURL->toString() : QString()});
    }
    QString clientName;
    // Names the first selected client in the store's order, not in the sorted one; the name stays
    // empty when none is selected.
    for (const ClientItem &client : m_store->clients()) {
        if (clients.contains(client.id)) {
            clientName = client.displayName();
            break;
        }
    }
    m_clients->setOffers(clientOffers, clientName);

    QList<ProjectItem> projects;
    for (const ProjectItem &project : m_store->projects()) {
        // Without a selected client every activity is offered. With some, only theirs are, and an
        // activity linked to no client is left out.
        if (clients.isEmpty() || (project.linkedClientID && clients.contains(*project.linkedClientID)))
            projects.append(project);
    }
    // Looked up before the sort below, so here too the first one follows the store's order.
    QString projectName;
    for (const ProjectItem &project : projects) {
        if (m_projects->selection().contains(project.id)) {
            projectName = project.title;
            break;
        }
    }
    sortByTitle(projects, TextComparison::localizedCaseInsensitive);
    QList<CalendarLinkPicker::Offer> projectOffers;
    for (const ProjectItem &project : projects) {
        const QString title = project.title;
        // The placeholder is for display only: the search looks in the real title, so typing "sans
        // titre" does not find an untitled activity.
        projectOffers.append({project.id, title.isEmpty() ? QStringLiteral("Activité sans titre") : title,
                              project.iconName.value_or(QStringLiteral("briefcase")),
                              [title](const QString &search) { return title.contains(search, Qt::CaseInsensitive); }});
    }
    m_projects->setOffers(projectOffers, projectName);

    QList<CommercialDocumentItem> documents;
    for (const CommercialDocumentItem &document : m_store->documents()) {
        // The same rule as for activities: with clients selected, a document without a client is
        // not offered.
        if (clients.isEmpty() || (document.clientID && clients.contains(*document.clientID)))
            documents.append(document);
    }
    QString documentName;
    for (const CommercialDocumentItem &document : documents) {
        if (m_documents->selection().contains(document.id)) {
            documentName = kindWord(document) + QLatin1Char(' ') + document.number;
            break;
        }
    }
    sortDocumentsByLabel(documents);
    QList<CalendarLinkPicker::Offer> documentOffers;
    for (const CommercialDocumentItem &document : documents) {
        // Number and kind are lowered once here and the search text at each call, so case does not
        // matter. Typing "FACT" finds every invoice by the word "facture", and other documents
        // only if their number contains it.
        const QString number = document.number.toLower();
        const QString word = kindWord(document).toLower();
        documentOffers.append(
            {document.id, kindWord(document) + QLatin1Char(' ') + document.number,
             document.kind == CommercialDocumentKind::invoice ? QStringLiteral("doc.richtext") : QStringLiteral("doc.text"),
             [number, word](const QString &search) {
                 const QString lower = search.toLower();
                 return number.contains(lower) || word.contains(lower);
             }});
    }
    m_documents->setOffers(documentOffers, documentName);
}

// Keeps only the selected activities and documents that belong to a selected client. With client A
// selected, an activity of client B is dropped, and so is one without a client. The new sets are
// built from the store's records, so identifiers it no longer holds go as well.
void CalendarEventEditor::pruneLinksToSelectedClients()
{
    const QSet<QUuid> &clients = m_clients->selection();
    // No client means no restriction: clearing the last client keeps the links already chosen.
    if (clients.isEmpty())
        return;
    QSet<QUuid> projects;
    for (const ProjectItem &project : m_store->projects()) {
        if (m_projects->selection().contains(project.id) && project.linkedClientID
            && clients.contains(*project.linkedClientID))
            projects.insert(project.id);
    }
    QSet<QUuid> documents;
    for (const CommercialDocumentItem &document : m_store->documents()) {
        if (m_documents->selection().contains(document.id) && document.clientID && clients.contains(*document.clientID))
            documents.insert(document.id);
    }
    m_projects->setSelection(projects);
    m_documents->setSelection(documents);
}

// Saving ---------------------------------------------------------------------------------------

bool CalendarEventEditor::saveCustomEvent()
{
    SheetsState *sheets = m_services->sheets();
    // One save at a time: a second click while the first writes adds nothing.
    if (sheets && sheets->isSaving())
        return false;
    // The trimmed title is both what is tested and what is stored; a title of spaces alone is
    // refused before the store is touched.
    const QString trimmed = title().trimmed();
    if (trimmed.isEmpty()) {
        setTitleMissing(true);
        return false;
    }
    // Copies every edited field into an event, new or existing. It leaves the identifier and
    // creation date alone, so an edited event keeps its own.
    const auto write = [&](CustomCalendarEvent &event) {
        event.title = trimmed;
        event.date = date();
        event.notes = notes();
        event.isAllDay = isAllDay();
        event.customTagID = m_tagID;
        event.location = location();
        event.alertMinutes = m_alertMinutes;
        event.recurrence = m_recurrence;
        event.linkedClientIDs = sortedIDs(m_clients->selection());
        event.linkedProjectIDs = sortedIDs(m_projects->selection());
        event.linkedDocumentIDs = sortedIDs(m_documents->selection());
    };
    // Must be taken before the edit below: it holds the list to return to if saving an edited
    // event fails.
    StorePutBack previous(m_store);
    previous.keepList(&AppDataStore::customCalendarEvents, &AppDataStore::setCustomCalendarEvents);
    std::optional<QUuid> createdID;
    m_store->editCustomCalendarEvents([&](QList<CustomCalendarEvent> &events) {
        if (m_editingID) {
            for (CustomCalendarEvent &event : events) {
                if (event.id == *m_editingID) {
                    write(event);
                    return;
                }
            }
        }
        // Reached for a new event, and also when the edited one has left the store in the
        // meantime: the user's input is then kept as a new event with a new identifier.
        CustomCalendarEvent event;
        event.id = QUuid::createUuid();
        event.createdAt = QDateTime::currentDateTimeUtc();
        write(event);
        // Set only when an event was added; it decides below how a failed save is undone.
        createdID = event.id;
        events.prepend(event);
    });
    const QPointer<CalendarEventEditor> self(this);
    // Runs once the save is done, when the editor or the sheet layer may be gone, so both are
    // looked up again rather than taken from this call.
    const auto close = [self] {
        if (self && self->m_services->sheets())
            self->m_services->sheets()->chain()->close(sheetKind);
    };
    if (!sheets) {
        // Without the modal layer (tests): a try again changes this event.
        if (createdID)
            m_editingID = createdID;
        m_services->saveInBackground(close);
        return true;
    }
    // A new event whose save failed leaves the store: another try adds it
    // once, and leaving the sheet leaves nothing behind.
    std::function<void()> takeBack;
    if (createdID) {
        const QPointer<AppDataStore> store(m_store);
        // Removes just this event by its identifier instead of restoring the earlier list, so
        // changes made to other events while the save ran are kept. The identifier is copied
        // because the function runs after this method has returned.
        takeBack = [store, id = *createdID] {
            if (store)
                store->editCustomCalendarEvents([&](QList<CustomCalendarEvent> &events) {
                    events.removeIf([&](const CustomCalendarEvent &event) { return event.id == id; });
                });
        };
    } else {
        // An edited event the file did not take is stored as it was.
        takeBack = previous.putBack();
    }
    // The store already holds the change at this point; what remains is writing it, with takeBack
    // for a failure and close for a success.
    return sheets->saveCreation(std::move(takeBack), close);
}

// Asks the chain to close the sheet instead of closing it outright as a finished save does.
// Nothing happens when the sheet is not open.
void CalendarEventEditor::requestClose()
{
    SheetsState *sheets = m_services->sheets();
    if (!sheets)
        return;
    const QString key = sheetKey();
    if (!key.isEmpty())
        sheets->chain()->requestClose(key);
}
