// A deletion whose write fails leaves nothing deleted: the record stays in
// the store where it stood (its list's order, its selection, what names it,
// its media), and in the file, also after a later save of something else;
// the same deletion once the file can be written is stored. For every kind
// of record a user deletes, each through the section's own way of asking.

#include "accounting/accounting_state.h"
#include "calendar/calendar_entries.h"
#include "calendar/calendar_fixture.h"
#include "calendar/calendar_settings.h"
#include "calendar/calendar_state.h"
#include "clients/clients_state.h"
#include "clients/services_state.h"
#include "components/app_alert.h"
#include "components/components_state.h"
#include "components/tag_list_editor_model.h"
#include "contributions/contributions_state.h"
#include "documents/section/documents_state.h"
#include "externaltools/external_tools_state.h"
#include "model/record_ids.h"
#include "projects/projects_state.h"
#include "settings/settings_sheets.h"
#include "settings/settings_state.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "stock/stock_state.h"
#include "subscriptions/subscriptions_state.h"
#include "support/main_window_fixture.h"
#include "support/slow_saves.h"

#include <QtTest>

namespace {

// At 10:00 UTC it is 12:00 in Paris, so this is the 9th of June in both zones and the calendar
// case does not hinge on the conversion.
const QDateTime seedDay = QDateTime(QDate(2026, 6, 9), QTime(10, 0), Qt::UTC);

// Where the record of that id stands in a list: -1 when it is not there.
template<class T>
qsizetype positionIn(const QList<T> &list, const QUuid &id)
{
    // The first match wins, so a record listed twice is reported at its earlier place.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).id == id)
            return i;
    }
    return -1;
}
// Some lists of AppDatabase are optional; an absent list counts as one that does not hold the
// record. With this overload the position lambdas are written alike for both sorts.
template<class T>
qsizetype positionIn(const std::optional<QList<T>> &list, const QUuid &id)
{
    return list ? positionIn(*list, id) : -1;
}

// Three records of a kind, named by `make`, the one deleted in the middle.
template<class T, class F>
QList<T> threeAround(const QUuid &id, F &&make)
{
    // `make` receives the id and the index 0, 1 or 2, and only index 1 carries the id under test.
    // A record put back at the front or at the end would therefore show up as 0 or 2 instead of 1.
    return {make(QUuid::createUuid(), 0), make(id, 1), make(QUuid::createUuid(), 2)};
}

} // namespace

// One data-driven test runs the same steps on a Deletion, the description of how a kind of record
// is seeded, selected, deleted and found again. The records are saved, the file is blocked and the
// deletion asked, the file is freed and something unrelated saved, then the deletion is asked
// again. A second test covers a selection that changes while the failed write is under way. A new
// main window is made for each row.
class TestFailedDeletions : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_w;

    // The accessors below go through m_w, so they hold only between init() and cleanup().
    ContentView &view() const { return *m_w->view; }
    AppDataStore &store() const { return *m_w->store(); }
    SheetsState *sheets() const { return view().sheets(); }
    // The key and State must belong together: qobject_cast gives a null pointer when the section
    // is of another class, and the callers use the result without testing it.
    template<class State>
    State *section(const char *key) const
    {
        return qobject_cast<State *>(view().section(QString::fromLatin1(key)));
    }
    AccountingState *accounting() const { return section<AccountingState>("accounting"); }
    SettingsState *settings() const { return section<SettingsState>("settings"); }
    QString databasePath() const { return m_w->sandbox.databasePath(); }
    // A deletion is confirmed before its write is over, so the tests poll this with QTRY_VERIFY,
    // which lets the event loop run until the save has ended.
    bool settled() const { return !view().isSaving(); }
    // Read from the disk again at each call, so it shows what was really written and not what the
    // store holds in memory.
    std::optional<AppDatabase> file() const { return StoreSandbox::readSession(databasePath()); }
    const ActionFeedback &feedback() const { return view().components()->appFeedback(); }

    // The card a section put up for the deletion, answered « Supprimer ».
    bool confirmSectionCard()
    {
        // This card is not deleted here, unlike the one in confirmDeletionCard(), which is handed
        // over to the caller.
        AppAlertConfig *card = view().sectionAlertConfig();
        if (!card)
            return false;
        for (AppDialogButton *button : card->buttons()) {
            if (button->label() == QStringLiteral("Supprimer")) {
                // The button was reached through the card, so its action runs before the card is
                // dismissed and the pointer is not used afterwards.
                button->run();
                view().dismissSectionAlert();
                return true;
            }
        }
        // No button with that label counts as a deletion that was not confirmed, and makes the
        // QVERIFY around remove() fail.
        return false;
    }
    // The deletion card of the modal layer, answered « Supprimer ».
    bool confirmDeletionCard()
    {
        // An empty target means that no deletion is waiting for an answer; without this test the
        // card would be asked for with nothing to delete.
        if (sheets()->deletionTargetID().isEmpty())
            return false;
        // The caller owns this card, and the unique_ptr frees it on both ways out, after the
        // button has run.
        const std::unique_ptr<AppAlertConfig> card(sheets()->deletionAlertConfig());
        for (AppDialogButton *button : card->buttons()) {
            // Buttons are recognised by their visible French label, so a change of wording in the
            // application has to be followed here.
            if (button->label() == QStringLiteral("Supprimer")) {
                button->run();
                return true;
            }
        }
        return false;
    }
    // A media file of the session, named by the record deleted.
    QUrl media(const QString &name) const
    {
        // The file is really written, because the tests later ask the disk whether it is still
        // there. It exists before the record that names it is seeded.
        const QString path = store().sessionMediaFolderURL().toLocalFile() + QLatin1Char('/') + name;
        StoreSandbox::writeBytes(path, "bytes of " + name.toUtf8());
        return QUrl::fromLocalFile(path);
    }

    // One kind of deletion: the records it is made among, how the user selects
    // the one deleted and asks for its deletion, and where the session holds it.
    struct Deletion
    {
        // Replaces whole lists in the store without saving them: the test chooses how they reach
        // the file, since one variant needs a save that misses the user's own file.
        std::function<void()> seed;
        std::function<void()> select;       // none: the kind has no selection
        // Set together with select, and also used on its own after the failure to see that the
        // selection came back.
        std::function<bool()> selected;
        // True says that the deletion was asked and confirmed, not that it was stored: it must be
        // true with the file blocked too. The outcome is read from the feedback and from the
        // records.
        std::function<bool()> remove;       // asks and confirms
        // Takes an AppDatabase so that the same function serves for the store's snapshot and for
        // the file. 1 means kept in its place, -1 means deleted.
        std::function<qsizetype(const AppDatabase &)> position;
        // What names the record (links of other records) is as it was.
        std::function<bool(const AppDatabase &)> linksKept;
        QUrl mediaFile;                     // empty: none
        // The kinds deleted by way of a settings save, the two sorts of tags and the stock
        // categories, replace it with the title of a failed save.
        QString failureTitle = QStringLiteral("Suppression impossible");
    };

    // The lambdas outlive this call, so they capture ids, URLs and section pointers by value. The
    // pointers belong to the current window, hence a Deletion must not be kept past cleanup(). A
    // name that matches no branch returns a Deletion without seed, which the test checks first.
    Deletion deletion(const QString &name)
    {
        // A new id at each call, so a leftover from another row could not be taken for this
        // record.
        const QUuid id = QUuid::createUuid();
        auto *clients = section<ClientsState>("clients");
        auto *services = section<ServicesState>("services");
        auto *projects = section<ProjectsState>("projects");
        auto *documents = section<DocumentsState>("documents");
        auto *stock = section<StockState>("stock");
        auto *tools = section<ExternalToolsState>("externalTools");
        auto *calendar = section<CalendarState>("calendar");
        ContributionsState *contributions = accounting()->contributions();
        SubscriptionsState *subscriptions = accounting()->subscriptions();
        Deletion d;

        if (name == "activity") {
            d.mediaFile = media("plan.pdf");
            // The URL is copied into the lambda because `d` is a local of this method. The inner
            // lambda can capture by reference, as threeAround() has finished with it before
            // returning.
            d.seed = [this, id, file = d.mediaFile] {
                store().setProjects(threeAround<ProjectItem>(id, [&](const QUuid &each, int n) {
                    ProjectItem p;
                    p.id = each;
                    p.title = QStringLiteral("Activité %1").arg(n);
                    p.status = QStringLiteral("En cours");
                    if (each == id)
                        p.attachments = {ProjectAttachment{QUuid::createUuid(), QStringLiteral("plan.pdf"), file, {}}};
                    return p;
                }));
            };
            d.select = [projects, id] { projects->selectProject(idText(id)); };
            d.selected = [projects, id] { return projects->selectedProject() && projects->selectedProject()->id == id; };
            d.remove = [this, projects] {
                // Works on the selection and not on an id. The select step must have run before,
                // and the second deletion counts on the selection having been kept through the
                // failed one.
                projects->deleteSelected();
                return confirmDeletionCard();
            };
            d.position = [id](const AppDatabase &s) { return positionIn(s.projects, id); };
        } else if (name == "client") {
            d.mediaFile = media("portrait.png");
            // Chosen outside the lambdas so that seed and linksKept speak of the same invoice.
            const QUuid invoiceID = QUuid::createUuid();
            d.seed = [this, id, invoiceID, file = d.mediaFile] {
                store().setClients(threeAround<ClientItem>(id, [&](const QUuid &each, int n) {
                    ClientItem c;
                    c.id = each;
                    c.lastName = QStringLiteral("Client %1").arg(n);
                    if (each == id)
                        c.photoURL = file;
                    return c;
                }));
                CommercialDocumentItem invoice;
                invoice.id = invoiceID;
                invoice.kind = CommercialDocumentKind::invoice;
                invoice.number = QStringLiteral("F-2026-001");
                invoice.issueDate = seedDay;
                // The link that the deletion could break: a client taken away and put back must
                // still be the one this invoice names.
                invoice.clientID = id;
                store().setDocuments({invoice});
            };
            d.select = [clients, id] { clients->selectClient(std::optional<QUuid>(id)); };
            d.selected = [clients, id] { return clients->selectedClient() == id; };
            d.remove = [this, clients, id] {
                clients->requestDeletion(idText(id));
                return confirmDeletionCard();
            };
            d.position = [id](const AppDatabase &s) { return positionIn(s.clients, id); };
            d.linksKept = [id, invoiceID](const AppDatabase &s) {
                // The position is tested before at() is called, because a missing invoice gives
                // -1, which is no valid index.
                const qsizetype at = positionIn(s.documents, invoiceID);
                return at >= 0 && s.documents.at(at).clientID == id;
            };
        } else if (name == "service") {
            d.seed = [this, id] {
                store().setServices(threeAround<ServiceItem>(id, [](const QUuid &each, int n) {
                    return ServiceItem{each, QStringLiteral("Prestation %1").arg(n), QStringLiteral("Cours")};
                }));
            };
            d.select = [services, id] { services->selectService(std::optional<QUuid>(id)); };
            d.selected = [services, id] { return services->selectedServiceID() == idText(id); };
            d.remove = [this, services, id] {
                services->requestDeletion(idText(id));
                return confirmDeletionCard();
            };
            d.position = [id](const AppDatabase &s) { return positionIn(s.services, id); };
        } else if (name == "document") {
            d.mediaFile = media("devis-signe.pdf");
            const QUuid activityID = QUuid::createUuid();
            d.seed = [this, id, activityID, file = d.mediaFile] {
                store().setDocuments(threeAround<CommercialDocumentItem>(id, [&](const QUuid &each, int n) {
                    CommercialDocumentItem doc;
                    doc.id = each;
                    doc.kind = CommercialDocumentKind::quote;
                    doc.number = QStringLiteral("D-2026-00%1").arg(n + 1);
                    doc.issueDate = seedDay;
                    if (each == id) {
                        doc.importedPDFURL = file;
                        // The link is made on both sides, here and in the activity's
                        // linkedQuoteIDs below. linksKept looks at the activity's side, the one
                        // held by another record.
                        doc.linkedProjectIDs = {activityID};
                    }
                    return doc;
                }));
                ProjectItem activity;
                activity.id = activityID;
                activity.title = QStringLiteral("Refonte");
                activity.status = QStringLiteral("En cours");
                activity.linkedQuoteIDs = {id};
                store().setProjects({activity});
            };
            d.select = [documents, id] { documents->selectDocument(idText(id)); };
            d.selected = [documents, id] { return documents->selectedDocumentID() == idText(id); };
            d.remove = [this, documents, id] {
                documents->requestDeletion(idText(id));
                return confirmDeletionCard();
            };
            d.position = [id](const AppDatabase &s) { return positionIn(s.documents, id); };
            d.linksKept = [id, activityID](const AppDatabase &s) {
                const qsizetype at = positionIn(s.projects, activityID);
                // The list must hold the quote and nothing else, so an entry put back twice would
                // fail as much as a lost one.
                return at >= 0 && s.projects.at(at).linkedQuoteIDs == QList<QUuid>{id};
            };
        } else if (name == "stock item") {
            d.mediaFile = media("argile.jpg");
            d.seed = [this, id, file = d.mediaFile] {
                store().setStockItems(threeAround<StockItem>(id, [&](const QUuid &each, int n) {
                    StockItem item;
                    item.id = each;
                    item.title = QStringLiteral("Produit %1").arg(n);
                    if (each == id)
                        item.photoURL = file;
                    return item;
                }));
            };
            d.select = [stock, id] { stock->selectStockItem(id); };
            d.selected = [stock, id] { return stock->selectedStockItemID() == idText(id); };
            // From its own sheet, which the deletion closes.
            d.remove = [this, stock, id] {
                // The sheet is opened at each call, so the second deletion does not depend on what
                // the first one left on screen.
                stock->openStockItemPopup(idText(id));
                stock->deletePopupItem();
                return confirmDeletionCard();
            };
            d.position = [id](const AppDatabase &s) { return positionIn(s.stockItems, id); };
        } else if (name == "wishlist item") {
            d.mediaFile = media("tour.jpg");
            d.seed = [this, id, file = d.mediaFile] {
                store().setPurchaseWishlistItems(threeAround<PurchaseWishlistItem>(id, [&](const QUuid &each, int n) {
                    PurchaseWishlistItem item;
                    item.id = each;
                    item.title = QStringLiteral("Achat prévu %1").arg(n);
                    if (each == id)
                        item.photoURL = file;
                    return item;
                }));
            };
            d.select = [stock, id] {
                // One StockState holds both the stock selection and the wishlist selection, so the
                // wishlist is brought up before one of its items is picked.
                stock->setShowWishlistMode(true);
                stock->selectWishlistItem(id);
            };
            d.selected = [stock, id] { return stock->selectedWishlistItemID() == idText(id); };
            d.remove = [this, id] {
                // Asked of the modal layer directly, with the kind given as a string, where the
                // stock item above goes through its section.
                sheets()->requestDeletion(QStringLiteral("wishlist"), idText(id));
                return confirmDeletionCard();
            };
            d.position = [id](const AppDatabase &s) { return positionIn(s.purchaseWishlistItems, id); };
        } else if (name == "expense") {
            d.seed = [this, id] {
                store().setAccountingPurchases(threeAround<AccountingPurchaseItem>(id, [](const QUuid &each, int n) {
                    AccountingPurchaseItem purchase;
                    purchase.id = each;
                    purchase.customProductName = QStringLiteral("Dépense %1").arg(n);
                    purchase.priceTTC = 10 + n;
                    purchase.purchaseDate = seedDay;
                    return purchase;
                }));
            };
            // Neither select nor selected is set for an expense; the test sees the empty functions
            // and leaves out its selection checks.
            d.remove = [this, id] {
                accounting()->requestPurchaseDeletion(idText(id));
                return confirmDeletionCard();
            };
            d.position = [id](const AppDatabase &s) { return positionIn(s.accountingPurchases, id); };
        } else if (name == "external tool") {
            d.mediaFile = media("banque.png");
            d.seed = [this, id, file = d.mediaFile] {
                store().setExternalTools(threeAround<ExternalTool>(id, [&](const QUuid &each, int n) {
                    ExternalTool tool;
                    tool.id = each;
                    tool.name = QStringLiteral("Outil %1").arg(n);
                    tool.createdAt = seedDay;
                    if (each == id)
                        tool.logoURL = file;
                    return tool;
                }));
            };
            d.select = [tools, id] {
                tools->continueExternalToolsWithoutCode();
                // The selection is made by id text, the form in which selectedExternalToolID()
                // also gives it back.
                tools->selectExternalTool(idText(id));
            };
            d.selected = [tools, id] { return tools->selectedExternalToolID() == idText(id); };
            d.remove = [this, tools, id] {
                tools->requestDeletion(idText(id));
                return confirmDeletionCard();
            };
            d.position = [id](const AppDatabase &s) { return positionIn(s.externalTools, id); };
        } else if (name == "subscription") {
            d.mediaFile = media("hebergeur.png");
            d.seed = [this, id, file = d.mediaFile] {
                store().setRecurringPurchases(threeAround<RecurringPurchase>(id, [&](const QUuid &each, int n) {
                    RecurringPurchase s;
                    s.id = each;
                    s.name = QStringLiteral("Abonnement %1").arg(n);
                    s.amount = 9 + n;
                    s.frequency = RecurringFrequency::monthly;
                    s.startDate = seedDay;
                    s.nextDueDate = seedDay;
                    s.createdAt = seedDay;
                    s.isActive = true;
                    if (each == id)
                        s.logoURL = file;
                    return s;
                }));
            };
            d.remove = [this, subscriptions, id] {
                // Subscriptions sit in a tab of the accounting section, which is shown before the
                // deletion is asked, as for a user who would click there.
                accounting()->selectAccountingTab(QStringLiteral("recurring"));
                subscriptions->requestDeletion(idText(id));
                return confirmDeletionCard();
            };
            d.position = [id](const AppDatabase &s) { return positionIn(s.recurringPurchases, id); };
        } else if (name == "declaration") {
            d.mediaFile = media("declaration.pdf");
            d.seed = [this, id, file = d.mediaFile] {
                store().setUrssafDeclarations(threeAround<URSSAFDeclaration>(id, [&](const QUuid &each, int n) {
                    URSSAFDeclaration declaration;
                    declaration.id = each;
                    declaration.year = 2025;
                    // Gives the periods 1, 2 and 3 of 2025, the deleted declaration being the
                    // second, so no two of them stand for the same period.
                    declaration.periodIndex = n + 1;
                    declaration.frequency = URSSAFDeclarationFrequency::trimestrial;
                    declaration.createdAt = seedDay;
                    if (each == id)
                        declaration.declarationFileURL = file;
                    return declaration;
                }));
            };
            d.remove = [this, contributions, id] {
                accounting()->selectAccountingTab(QStringLiteral("urssaf"));
                contributions->deleteURSSAFDeclaration(idText(id));
                // This question comes as the section's own card and not through the modal layer,
                // so the other confirming helper would find no target.
                return confirmSectionCard();
            };
            d.position = [id](const AppDatabase &s) { return positionIn(s.urssafDeclarations, id); };
        } else if (name == "personal event") {
            d.seed = [this, id] {
                store().setCustomCalendarEvents(threeAround<CustomCalendarEvent>(id, [](const QUuid &each, int n) {
                    CustomCalendarEvent event;
                    event.id = each;
                    event.title = QStringLiteral("Rendez-vous %1").arg(n);
                    // With n from 0 to 2 the events fall on the 8th, 9th and 10th of June. The one
                    // deleted is alone on the 9th, which the count of entries below relies on.
                    event.date = seedDay.addDays(n - 1);
                    event.createdAt = seedDay;
                    return event;
                }));
            };
            // From its detail popup, opened from its day (the 9th of June 2026).
            d.remove = [this, calendar] {
                // The clock is pinned to the 1st of June 2026 so that the month shown does not
                // depend on the day of the run. Counted from zero with the 1st in cell 0, the cell
                // 8 tapped below is the 9th.
                calendar->setClock([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC); },
                                   CalendarFixture::paris());
                calendar->loadCalendarCacheIfNeeded();
                // Rebuilt by hand at each call, so that the entries come from the present records,
                // also when the event has come back after a failed deletion.
                calendar->rebuildCalendarCache();
                // A tap on the day shown lets go of it.
                if (calendar->calendarSelectedDay() != QDate(2026, 6, 9))
                    calendar->tapDayCell(8);
                const QList<CalendarEntryValue> entries = calendar->dayEntries()->entries();
                // Exactly one entry is expected on that day. Stopping here also keeps first() from
                // being called on an empty list.
                if (entries.size() != 1)
                    return false;
                calendar->tapEntry(entries.first().entryID);
                calendar->deletePopupCustomEvent();
                return confirmSectionCard();
            };
            d.position = [id](const AppDatabase &s) { return positionIn(s.customCalendarEvents, id); };
        } else if (name == "activity event") {
            const QUuid activityID = QUuid::createUuid();
            d.seed = [this, id, activityID] {
                ProjectItem activity;
                activity.id = activityID;
                activity.title = QStringLiteral("Exposition");
                activity.status = QStringLiteral("En cours");
                // These records live inside an activity and not in a list of their own, so
                // position looks into the events of the first and only project.
                activity.events = threeAround<ProjectEvent>(id, [](const QUuid &each, int n) {
                    return ProjectEvent{each, QStringLiteral("Étape %1").arg(n), seedDay.addDays(n), {}, {}};
                });
                store().setProjects({activity});
            };
            // What is selected is the activity that holds the event, so this selection is still
            // there once the event is really deleted.
            d.select = [projects, activityID] { projects->selectProject(idText(activityID)); };
            d.selected = [projects, activityID] {
                return projects->selectedProject() && projects->selectedProject()->id == activityID;
            };
            // No card is put up for an event, so there is nothing to confirm and the result is
            // plainly true; a failure shows in the feedback.
            d.remove = [projects, id] {
                projects->deleteEvent(idText(id));
                return true;
            };
            // Without a project there are no events to search, and -1 says the same as an event
            // that is not found.
            d.position = [id](const AppDatabase &s) { return s.projects.isEmpty() ? -1 : positionIn(s.projects.first().events, id); };
        } else if (name == "client tag") {
            d.seed = [this, id] {
                store().setClientTags(threeAround<TagItem>(id, [](const QUuid &each, int n) {
                    return TagItem{each, QStringLiteral("Tag %1").arg(n), TagColorOption::blue};
                }));
                ClientItem client;
                client.id = QUuid::createUuid();
                client.lastName = QStringLiteral("Martin");
                // The client carries the tag, so the test can see that a failed deletion does not
                // strip it from those who use it.
                client.tagIDs = {id};
                store().setClients({client});
            };
            d.remove = [this, clients, id] {
                // The second call may find the sheet still open after the failed save, so it is
                // opened only when the chain does not hold it.
                if (!sheets()->chain()->isOpen(QStringLiteral("clientSettings")))
                    clients->openSettingsSheet();
                // Only the draft loses the tag at this point; the records change with save() on
                // the next line, which is why the failure is told as a failed save.
                settings()->clientTagSettings()->tags()->deleteDraftTag(idText(id));
                return settings()->clientTagSettings()->save();
            };
            d.position = [id](const AppDatabase &s) { return positionIn(s.clientTags, id); };
            // The single client must still carry this tag and no other.
            d.linksKept = [id](const AppDatabase &s) { return !s.clients.isEmpty() && s.clients.first().tagIDs == QList<QUuid>{id}; };
            d.failureTitle = QStringLiteral("Enregistrement impossible");
        } else if (name == "stock category") {
            d.seed = [this, id] {
                store().setStockCategories(threeAround<StockCategoryItem>(id, [](const QUuid &each, int n) {
                    return StockCategoryItem{each, QStringLiteral("Catégorie %1").arg(n), {}};
                }));
            };
            d.remove = [this, stock, id] {
                // As for the client tags, the sheet is opened only if needed, and the category
                // leaves the draft before save() applies the change.
                if (!sheets()->chain()->isOpen(QStringLiteral("stockSettings")))
                    stock->openSettingsSheet();
                settings()->stockSettings()->deleteCategory(idText(id));
                return settings()->stockSettings()->save();
            };
            d.position = [id](const AppDatabase &s) { return positionIn(s.stockCategories, id); };
            d.failureTitle = QStringLiteral("Enregistrement impossible");
        } else if (name == "calendar tag") {
            const QUuid eventID = QUuid::createUuid();
            d.seed = [this, id, eventID] {
                store().setCustomCalendarTags(threeAround<CustomCalendarTag>(id, [](const QUuid &each, int n) {
                    return CustomCalendarTag{each, QStringLiteral("Tag %1").arg(n), QStringLiteral("#3366FF")};
                }));
                CustomCalendarEvent event;
                event.id = eventID;
                event.title = QStringLiteral("Salon");
                event.date = seedDay;
                event.createdAt = seedDay;
                // Ties an event to the tag, the link that linksKept looks for afterwards.
                event.customTagID = id;
                store().setCustomCalendarEvents({event});
            };
            // No sheet, draft or card comes in between: one call asks for the deletion, and its
            // outcome is left to the feedback.
            d.remove = [calendar, id] {
                calendar->settings()->deleteCalendarTag(idText(id));
                return true;
            };
            d.position = [id](const AppDatabase &s) { return positionIn(s.customCalendarTags, id); };
            // The events that carried it carry it again.
            d.linksKept = [id](const AppDatabase &s) {
                // The list of events is optional, so both its presence and its content are tested
                // before first() is used.
                return s.customCalendarEvents && !s.customCalendarEvents->isEmpty()
                    && s.customCalendarEvents->first().customTagID == id;
            };
            d.failureTitle = QStringLiteral("Enregistrement impossible");
        }
        return d;
    }
    // These strings must match the branches of deletion() to the letter, as they are its only
    // input from the data rows. A new kind needs a branch, a name here and, if it has a media
    // file, an entry in withMedia.
    static QStringList deletionNames()
    {
        return {"activity",       "client",       "service",     "document",       "stock item",
                "wishlist item",  "expense",      "external tool", "subscription", "declaration",
                "personal event", "activity event", "client tag", "stock category", "calendar tag"};
    }

    // The store, and the file when it can be read, hold the record where it
    // stood, and what names it.
    void checkKept(const Deletion &d, bool withFile = true)
    {
        // The snapshot has the same type as the session read from disk, so the same functions
        // judge both.
        const AppDatabase inStore = store().makeSnapshot();
        QCOMPARE(d.position(inStore), 1);
        if (d.linksKept)
            QVERIFY(d.linksKept(inStore));
        // Left out while the file is blocked, when there is no session to read at that path.
        if (withFile) {
            const std::optional<AppDatabase> onDisk = file();
            QVERIFY(onDisk);
            QCOMPARE(d.position(*onDisk), 1);
            if (d.linksKept)
                QVERIFY(d.linksKept(*onDisk));
        }
        if (!d.mediaFile.isEmpty())
            QVERIFY2(QFileInfo::exists(d.mediaFile.toLocalFile()), qPrintable(d.mediaFile.toLocalFile()));
    }
    void saveSomethingElse()
    {
        // A calendar tag has no bearing on most kinds. For the kind "calendar tag" it joins the
        // list under test, but at the end: after three seeded tags it takes index 3 and the record
        // stays at 1.
        CustomCalendarTag other{QUuid::createUuid(), QStringLiteral("Sans rapport"), QStringLiteral("#22AA66")};
        store().editCustomCalendarTags([&](QList<CustomCalendarTag> &tags) { tags.append(other); });
        sheets()->saveConfirmedAction();
        // Waits for the write to end, so the caller can read the file at once. A failure here
        // leaves this helper only, not the test that called it.
        QTRY_VERIFY(settled());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The time zone is set first, before the application and any window exist.
        CalendarFixture::useParis();
        UiTest::setupApplication();
    }
    void init()
    {
        // A window of its own for each row, so that no selection, feedback or open sheet passes
        // from one kind to the next.
        m_w = std::make_unique<MainWindowFixture>();
        // As with the layout on screen: what derives from the records follows them.
        view().changeHandlers()->setActive(true);
        // A save that the window starts by itself must be over before a test blocks the file, or
        // its result could be mixed up with the deletion's.
        QTRY_VERIFY(settled());
    }
    void cleanup() { m_w.reset(); }

    // Also for a record whose photo, logo or file only "database.cdb"
    // names: the save that gave it to the record missed the user's own file
    // (« Enregistrement incomplet »), so that no file of the session holds it
    // whole; deleted at once, it would be gone when the record comes back.
    void aDeletionTheFileDoesNotTakeLeavesTheRecord_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("mediaInDataFolderOnly");
        // Must agree with the branches that set mediaFile. A name listed here without one fails at
        // the start of the test, while a kind with media that is not listed merely loses its
        // second row.
        const QStringList withMedia{"activity",      "client",       "document",   "stock item",
                                    "wishlist item", "external tool", "subscription", "declaration"};
        // Fifteen kinds, eight of them with a media file, give 23 rows.
        for (const QString &name : deletionNames()) {
            QTest::newRow(qPrintable(name)) << name << false;
            if (withMedia.contains(name))
                QTest::newRow(qPrintable(name + QStringLiteral(", its file named by database.cdb only"))) << name << true;
        }
    }
    void aDeletionTheFileDoesNotTakeLeavesTheRecord()
    {
        QFETCH(QString, name);
        QFETCH(bool, mediaInDataFolderOnly);
        const Deletion d = deletion(name);
        QVERIFY(d.seed);
        // The second variant makes sense only for a record that names a file.
        QVERIFY(!mediaInDataFolderOnly || !d.mediaFile.isEmpty());
        const QString chosen = m_w->sandbox.userPath(QStringLiteral("mine.cdb"));
        // Engaged only in the second variant and after the blocking, so the first entry is
        // expected to come from a save that missed the chosen file.
        std::optional<StoreLogCapture> log;
        if (mediaInDataFolderOnly) {
            // From here a save has two targets. Blocking the chosen one before the records are
            // seeded leaves them, and the name of their media file, in the session database alone.
            store().setDefaultCDBFile(QUrl::fromLocalFile(chosen));
            QVERIFY(SlowSaves::blockSaves(chosen));
            log.emplace();
        }
        d.seed();
        if (mediaInDataFolderOnly) {
            // Told « Enregistrement incomplet », or by the alert of a save
            // the window made of its own meanwhile, which missed that file too.
            sheets()->saveConfirmedAction();
            QTRY_VERIFY(settled());
            // Tested before first() is used, and a proof that the save did miss the chosen file,
            // without which the row would check nothing more than the plain one.
            QVERIFY(!log->entries().isEmpty());
            QVERIFY2(log->entries().first().startsWith(QStringLiteral("Erreur sauvegarde fichier choisi")),
                     qPrintable(log->entries().first()));
            // Clears the message of the expected partial save, so that the title read after the
            // deletion can only come from the deletion.
            view().components()->setAppFeedback(ActionFeedback());
        } else {
            // save() returns the text of an error, or nothing when it went well.
            const std::optional<QString> seeded = store().save();
            QVERIFY2(!seeded, qPrintable(seeded.value_or(QString())));
        }
        // The starting point is checked with the same helper: the record must already stand at 1
        // in the store and in the file, or the later checks would mean nothing.
        checkKept(d);
        // A QVERIFY that fails inside checkKept() returns from the helper only, so the test has to
        // look for the failure and stop by itself.
        if (QTest::currentTestFailed())
            return;
        if (d.select) {
            d.select();
            QVERIFY(d.selected());
        }

        // Every write fails: told, and nothing is deleted.
        QVERIFY(SlowSaves::blockSaves(databasePath()));
        // The request is accepted even though its write is bound to fail; the record comes back
        // only when that failure is known.
        QVERIFY(d.remove());
        QTRY_VERIFY(settled());
        // Polled, so that the message may also arrive slightly after the saving flag has dropped.
        QTRY_COMPARE(feedback().title, d.failureTitle);
        // The folder in the file's place holds nothing to read.
        checkKept(d, false);
        if (QTest::currentTestFailed())
            return;
        // The selection must have come back with the record, although the deletion had gone as far
        // as the write.
        if (d.selected)
            QVERIFY(d.selected());

        // A later save of something else, once the files can be written, keeps it.
        QVERIFY(QDir(databasePath()).removeRecursively());
        // The chosen path is a folder only in the variant that blocked it; otherwise the first
        // half is true and nothing is removed.
        QVERIFY(!QFileInfo(chosen).isDir() || QDir(chosen).removeRecursively());
        // Takes away the message of the failed deletion, so that one found after the next save
        // would belong to that save.
        view().components()->setAppFeedback(ActionFeedback());
        saveSomethingElse();
        QVERIFY(!feedback().isPresent());
        // Now with the file: had the store forgotten the record, this unrelated save would have
        // written the session without it.
        checkKept(d);
        if (QTest::currentTestFailed())
            return;

        // The same deletion with the file writable is stored, its media gone with it.
        QVERIFY(d.remove());
        // Store, file and media are looked at only once the write is over, since remove() returns
        // before that.
        QTRY_VERIFY(settled());
        QVERIFY2(!feedback().isPresent(), qPrintable(feedback().title + ": " + feedback().message));
        QCOMPARE(d.position(store().makeSnapshot()), -1);
        const std::optional<AppDatabase> onDisk = file();
        QVERIFY(onDisk);
        // The file is checked as well as the store, as the deletion counts only once it is
        // written.
        QCOMPARE(d.position(*onDisk), -1);
        // For an activity event the selection is the activity that held it, which rightly stays;
        // for the other kinds with a selection it must be gone with the record.
        if (d.selected)
            QVERIFY(!d.selected() || name == "activity event");
        // The disk is polled, as the media file may be removed a little after the save has ended.
        if (!d.mediaFile.isEmpty())
            QTRY_VERIFY(!QFileInfo::exists(d.mediaFile.toLocalFile()));
    }

    // A record selected after the deletion was asked keeps its selection when
    // the deleted one comes back.
    void aSelectionMadeMeanwhileStays()
    {
        const QUuid id = QUuid::createUuid();
        const QUuid other = QUuid::createUuid();
        // Two clients are enough here: the one deleted stands first, so coming back to its place
        // means index 0.
        ClientItem first;
        first.id = id;
        first.lastName = QStringLiteral("Supprimé");
        ClientItem second;
        second.id = other;
        second.lastName = QStringLiteral("Choisi");
        store().setClients({first, second});
        // No error text means that both clients are in the file before it is blocked.
        QVERIFY(!store().save());
        auto *clients = section<ClientsState>("clients");
        clients->selectClient(std::optional<QUuid>(id));
        QVERIFY(SlowSaves::blockSaves(databasePath()));
        clients->requestDeletion(idText(id));
        QVERIFY(confirmDeletionCard());
        // A confirmed deletion lets go of the selection at once, without waiting for the write.
        QVERIFY(!clients->selectedClient());
        // Made before the event loop is given a turn by the wait below, so the return of the
        // deleted client meets a selection that the user has already changed.
        clients->selectClient(std::optional<QUuid>(other));
        QTRY_VERIFY(settled());
        QCOMPARE(feedback().title, QStringLiteral("Suppression impossible"));
        // The record is back where it stood, at the head of the list and not appended after the
        // other client.
        QCOMPARE(positionIn(store().clients(), id), 0);
        // Restoring the old selection regardless would show the deleted client here; it may be
        // restored only where nothing else was chosen.
        QCOMPARE(clients->selectedClient(), std::optional<QUuid>(other));
    }
};

// Unlike the guiless variant, this main makes an application with GUI support, which the main
// window under test needs.
QTEST_MAIN(TestFailedDeletions)
#include "tst_failed_deletions.moc"
