// The saves of the sections as the main view wires them: a new record whose
// save failed is added once when the user saves again, and a confirmed action
// taken while another save runs is written after it, never dropped.

#include "accounting/accounting_state.h"
#include "accounting/expense_form_state.h"
#include "calendar/calendar_event_editor.h"
#include "calendar/calendar_state.h"
#include "clients/client_form.h"
#include "clients/clients_state.h"
#include "clients/service_form.h"
#include "clients/services_state.h"
#include "components/alerts.h"
#include "components/app_alert.h"
#include "components/components_state.h"
#include "components/unsaved_changes.h"
#include "contributions/contribution_settings_state.h"
#include "contributions/contributions_state.h"
#include "contributions/declaration_form_state.h"
#include "documents/editor/document_editor.h"
#include "documents/editor/payment_sheets.h"
#include "documents/section/documents_state.h"
#include "settings/settings_sheets.h"
#include "settings/settings_state.h"
#include "components/tag_list_editor_model.h"
#include "externaltools/external_tools_state.h"
#include "model/record_ids.h"
#include "projects/project_form_state.h"
#include "projects/projects_state.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheet_registry.h"
#include "sheets/sheets_state.h"
#include "stock/stock_state.h"
#include "subscriptions/subscriptions_state.h"
#include "calendar/calendar_fixture.h"
#include "calendar/calendar_models.h"
#include "support/main_window_fixture.h"
#include "support/slow_saves.h"

#include <QtTest>

namespace {

// The record kinds whose forms the tests can fill and save. openFilledForm(), pressSave() and
// recordsOf() each switch over this enum without a default, so a new value needs a case in all
// three, plus a row in the retry table and a name in cardSheetNames() to be exercised.
enum class Kind {
    declaration,
    subscription,
    expense,
    client,
    service,
    project,
    stockItem,
    wishlistItem,
    externalTool,
    personalEvent,
    document,
    activityEvent
};

// The activity whose events the event sheet adds to.
const QUuid eventsActivityID = QUuid::fromString(QStringLiteral("{6f1c2a9e-3d4b-4f5a-8c7d-1e2f3a4b5c6d}"));

// Counts a list that a session may not have. An absent list counts as 0, the same as an empty one,
// so a test can expect 0 without knowing whether the session has ever held that list.
template<class List>
qsizetype countOf(const std::optional<List> &list)
{
    return list ? list->size() : 0;
}

} // namespace

// QtTest runs init() and cleanup() around each data row, so every row gets its own window, store
// and database folder, and nothing saved by one row is seen by the next. The editors kept here are
// the ones the sections do not hold themselves.
class TestSectionSaves : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_w;
    // The document form's editor, as its sheet holds one.
    std::unique_ptr<DocumentEditor> m_documentEditor;

    // This accessor and the ones below dereference the window fixture, so they may only be used
    // between init() and cleanup().
    ContentView &view() const { return *m_w->view; }
    AppDataStore &store() const { return *m_w->store(); }
    // Finds a section by its string key and casts it to the state class asked for. qobject_cast
    // gives null when the object is of another class, and the callers dereference the result
    // directly, so key and type must be kept in step.
    template<class State>
    State *section(const char *key) const
    {
        return qobject_cast<State *>(view().section(QString::fromLatin1(key)));
    }
    // Declarations, subscriptions and expenses have no section key of their own here; their states
    // and forms are all reached through the accounting section.
    AccountingState *accounting() const { return section<AccountingState>("accounting"); }
    QString databasePath() const { return m_w->sandbox.databasePath(); }
    // No save of the window left to finish.
    bool settled() const { return !view().isSaving(); }

    // "Nouveau" of the section, its one required field filled.
    void openFilledForm(Kind kind)
    {
        // The three accounting kinds call the same openCreationForm(), which takes no argument:
        // the tab selected just before decides which form opens. Selecting the tab after opening
        // would fill a form that is not the one on screen.
        switch (kind) {
        case Kind::declaration:
            accounting()->selectAccountingTab(QStringLiteral("urssaf"));
            accounting()->openCreationForm();
            accounting()->contributions()->form()->setUrssafFormCAPrestaBNC(QStringLiteral("1000"));
            break;
        case Kind::subscription:
            accounting()->selectAccountingTab(QStringLiteral("recurring"));
            accounting()->openCreationForm();
            accounting()->subscriptions()->editor()->editName(QStringLiteral("Hébergement"));
            accounting()->subscriptions()->editor()->editAmount(QStringLiteral("12"));
            break;
        case Kind::expense:
            accounting()->selectAccountingTab(QStringLiteral("purchases"));
            accounting()->openCreationForm();
            accounting()->expenseForm()->setCustomProductName(QStringLiteral("Émail"));
            accounting()->expenseForm()->setPriceTTC(QStringLiteral("18"));
            break;
        case Kind::client:
            section<ClientsState>("clients")->openCreationForm();
            section<ClientsState>("clients")->form()->setLastName(QStringLiteral("Durand"));
            break;
        case Kind::service:
            section<ServicesState>("services")->openCreationForm();
            section<ServicesState>("services")->form()->setTitle(QStringLiteral("Cours de céramique"));
            break;
        case Kind::project:
            section<ProjectsState>("projects")->openCreationForm();
            section<ProjectsState>("projects")->form()->setTitle(QStringLiteral("Atelier d'été"));
            break;
        case Kind::stockItem:
            section<StockState>("stock")->openCreationForm();
            section<StockState>("stock")->setFormTitle(QStringLiteral("Argile"));
            break;
        case Kind::wishlistItem:
            // "Nouveau" opens the form on the stock; the form then saves to the wishlist.
            section<StockState>("stock")->openCreationForm();
            section<StockState>("stock")->setShowWishlistMode(true);
            section<StockState>("stock")->setFormTitle(QStringLiteral("Tour de potier"));
            break;
        // The sheet is opened on the chain first because the editor needs its key to begin. The
        // editor then goes through two steps, the kind and the source, before it can be saved. It
        // is kept in a member since pressSave() uses it after this function has returned, and a
        // retry must press the same editor again.
        case Kind::document: {
            SheetsState *sheets = view().sheets();
            const QString key = sheets->chain()->open(QStringLiteral("documentForm"), false, QVariantMap());
            m_documentEditor = std::make_unique<DocumentEditor>();
            m_documentEditor->begin(sheets, key, false, QVariantMap());
            m_documentEditor->chooseKind(QStringLiteral("invoice"));
            m_documentEditor->advance();
            m_documentEditor->chooseSource(QStringLiteral("editor"));
            m_documentEditor->advance();
            break;
        }
        // An event belongs to an activity, so one is put in the store first, under a fixed id, and
        // selected before the event is prepared. The activity starts without events, so
        // recordsOf() still gives 0 for this kind until the event is saved.
        case Kind::activityEvent: {
            ProjectItem activity;
            activity.id = eventsActivityID;
            activity.title = QStringLiteral("Exposition");
            activity.type = QStringLiteral("Client");
            activity.status = QStringLiteral("En cours");
            store().setProjects({activity});
            ProjectsState *projects = section<ProjectsState>("projects");
            projects->selectProject(idText(activity.id));
            projects->prepareNewEvent();
            projects->setEventName(QStringLiteral("Vernissage"));
            break;
        }
        // The section is continued without a code before its form is opened; the "external tools
        // settings" sheet takes the same step first.
        case Kind::externalTool:
            section<ExternalToolsState>("externalTools")->continueExternalToolsWithoutCode();
            section<ExternalToolsState>("externalTools")->openCreationForm();
            section<ExternalToolsState>("externalTools")->form()->editName(QStringLiteral("Banque"));
            break;
        case Kind::personalEvent:
            section<CalendarState>("calendar")->openCreationForm();
            section<CalendarState>("calendar")->eventEditor()->editTitle(QStringLiteral("Salon"));
            break;
        }
    }

    // The form's save button.
    bool pressSave(Kind kind)
    {
        // The result tells whether the form took the save, not whether the file was written. With
        // the file blocked it is still true and the failure shows up later in the feedback;
        // pressed again while its own save is running, the service form answers false.
        switch (kind) {
        case Kind::declaration: return accounting()->contributions()->saveUrssafDeclaration();
        case Kind::subscription: return accounting()->subscriptions()->saveRecurringPurchase();
        case Kind::expense: return accounting()->createAccountingPurchase();
        case Kind::client: return section<ClientsState>("clients")->form()->save();
        case Kind::service: return section<ServicesState>("services")->form()->save();
        case Kind::project: return section<ProjectsState>("projects")->form()->save();
        // Both kinds share one form and one save. The wishlist mode set in openFilledForm()
        // decides which of the two lists receives the record.
        case Kind::stockItem:
        case Kind::wishlistItem: return section<StockState>("stock")->saveForm();
        case Kind::document: return m_documentEditor->save();
        case Kind::activityEvent: return section<ProjectsState>("projects")->saveEvent();
        case Kind::externalTool: return section<ExternalToolsState>("externalTools")->saveExternalToolForm();
        case Kind::personalEvent: return section<CalendarState>("calendar")->eventEditor()->saveCustomEvent();
        }
        // Reached only for a value outside the enum; false makes the caller's QVERIFY fail.
        return false;
    }

    // Counts the records of one kind in a whole session. The same function reads a snapshot of the
    // store and a session loaded from the file, so the two counts follow one rule and can be
    // compared directly.
    static qsizetype recordsOf(Kind kind, const AppDatabase &session)
    {
        switch (kind) {
        case Kind::declaration: return countOf(session.urssafDeclarations);
        case Kind::subscription: return countOf(session.recurringPurchases);
        case Kind::expense: return session.accountingPurchases.size();
        case Kind::client: return session.clients.size();
        case Kind::service: return session.services.size();
        case Kind::project: return session.projects.size();
        case Kind::stockItem: return session.stockItems.size();
        case Kind::wishlistItem: return session.purchaseWishlistItems.size();
        case Kind::document: return session.documents.size();
        // Events are stored inside their activities, not in a list of their own, so they are
        // summed over all the activities. One activity with one event gives 1; an activity without
        // events adds nothing.
        case Kind::activityEvent: {
            qsizetype events = 0;
            for (const ProjectItem &activity : session.projects)
                events += activity.events.size();
            return events;
        }
        case Kind::externalTool: return countOf(session.externalTools);
        case Kind::personalEvent: return countOf(session.customCalendarEvents);
        }
        // No real count is negative, so a kind without a case cannot pass for an empty list.
        return -1;
    }
    // Reads the file again on each call instead of trusting the store. When no session can be read
    // the answer is -1, which keeps "no readable file" apart from "a file with 0 records".
    qsizetype recordsOnDisk(Kind kind) const
    {
        const std::optional<AppDatabase> session = StoreSandbox::readSession(databasePath());
        return session ? recordsOf(kind, *session) : -1;
    }
    // Counts in a fresh snapshot, the same form of the data that recordsOf() gets from the file.
    qsizetype recordsInStore(Kind kind) const { return recordsOf(kind, store().makeSnapshot()); }

    // The destructive button of the alert card over the window.
    bool confirmSectionAlert() const
    {
        // Gives false when no card is shown or when the card has no destructive button, so a test
        // that wraps the call in QVERIFY also checks that the action did ask for confirmation.
        AppAlertConfig *card = view().sectionAlertConfig();
        if (!card)
            return false;
        // Runs the first destructive button and returns at once: running it may change or remove
        // the card, so the loop must not go on to its other buttons.
        for (AppDialogButton *button : card->buttons()) {
            if (button->role() == AppDialogButton::Destructive) {
                button->run();
                return true;
            }
        }
        return false;
    }

    // A sheet the unsaved-changes card guards: how it is opened and typed
    // into, the chain's kind, what was typed (still in the sheet), and the
    // records of the file that hold it. `update` edits a stored record,
    // which the store keeps until it is written.
    struct CardSheet
    {
        // The kind under which the chain knows the sheet. It is empty for a name that cardSheet()
        // does not know.
        QString kind;
        // Opens the sheet and types into it. The closures hold pointers to the states of the
        // current window, so a CardSheet must not be used after the row that built it.
        std::function<void()> open;
        // Checked after opening and again after the failed write: the sheet being open is not
        // enough, since it could have been reset to empty fields.
        std::function<bool()> typedKept;
        // Counts the records that carry the typed value. A successful save must raise the count by
        // exactly 1, both in the store and in the file.
        std::function<qsizetype(const AppDatabase &)> holding;
        // When true, the check that the store has gone back to its earlier count after a failed
        // write is skipped.
        bool update = false;
    };
    // Returns a count and not a yes or no, so that a tag stored twice gives 2 and fails the "one
    // more than before" check. An absent list gives 0.
    static qsizetype tagsNamed(const std::optional<QList<TagItem>> &tags, const QString &name)
    {
        const QList<TagItem> list = tags.value_or(QList<TagItem>());
        return std::count_if(list.cbegin(), list.cend(), [&](const TagItem &tag) { return tag.name == name; });
    }
    // The list is copied to a local first so that begin and end belong to the same list; two calls
    // of tagList() could return two different copies.
    static bool draftHolds(TagListEditorModel *model, const QString &name)
    {
        const QList<TagItem> list = model->tagList();
        return std::any_of(list.cbegin(), list.cend(), [&](const TagItem &tag) { return tag.name == name; });
    }
    // Builds the entry for a sheet that creates a record, reusing openFilledForm() to fill it and
    // recordsOf() to count it. The kind is captured by value because the closures outlive this
    // call. The update flag keeps its default, false.
    CardSheet editorSheet(Kind kind, const QString &sheetKind, std::function<bool()> typedKept)
    {
        return {sheetKind, [this, kind] { openFilledForm(kind); }, std::move(typedKept),
                [kind](const AppDatabase &session) { return recordsOf(kind, session); }};
    }
    // Maps a row name to its sheet. The two update rows also put a record in the store while the
    // entry is being built, so the caller must call this before it takes its "before" count.
    CardSheet cardSheet(const QString &name)
    {
        // The closures below copy these pointers, not the states, so they see the fields as they
        // are when they run. They stay usable as long as the window does.
        ContributionsState *contributions = accounting()->contributions();
        SubscriptionsState *subscriptions = accounting()->subscriptions();
        auto *clients = section<ClientsState>("clients");
        auto *services = section<ServicesState>("services");
        auto *projects = section<ProjectsState>("projects");
        auto *stock = section<StockState>("stock");
        auto *tools = section<ExternalToolsState>("externalTools");
        auto *calendar = section<CalendarState>("calendar");
        SettingsState *settings = section<SettingsState>("settings");
        if (name == "declaration")
            return editorSheet(Kind::declaration, "urssafDeclarationForm",
                               [=] { return contributions->form()->urssafFormCAPrestaBNC() == "1000"; });
        if (name == "subscription")
            return editorSheet(Kind::subscription, "recurringPurchaseForm",
                               [=] { return subscriptions->editor()->name() == "Hébergement"; });
        if (name == "expense")
            return editorSheet(Kind::expense, "addAccountingPurchase",
                               [this] { return accounting()->expenseForm()->customProductName() == "Émail"; });
        if (name == "client")
            return editorSheet(Kind::client, "clientForm", [=] { return clients->form()->lastName() == "Durand"; });
        if (name == "service")
            return editorSheet(Kind::service, "serviceForm",
                               [=] { return services->form()->title() == "Cours de céramique"; });
        if (name == "activity")
            return editorSheet(Kind::project, "projectForm", [=] { return projects->form()->title() == "Atelier d'été"; });
        if (name == "stock item")
            return editorSheet(Kind::stockItem, "stockForm", [=] { return stock->formFields().title == "Argile"; });
        // Shares the sheet kind "stockForm" with the stock item above. The two rows differ by the
        // mode of the form and by the list in which the record is counted.
        if (name == "wishlist item")
            return editorSheet(Kind::wishlistItem, "stockForm",
                               [=] { return stock->formFields().title == "Tour de potier"; });
        if (name == "external tool")
            return editorSheet(Kind::externalTool, "externalToolForm", [=] { return tools->form()->name() == "Banque"; });
        if (name == "personal event")
            return editorSheet(Kind::personalEvent, "calendarEventEditor",
                               [=] { return calendar->eventEditor()->title() == "Salon"; });
        // For the document the check is that its editor is still active; the choices made in it
        // are not compared one by one.
        if (name == "document")
            return editorSheet(Kind::document, "documentForm",
                               [this] { return m_documentEditor && m_documentEditor->active(); });
        if (name == "activity event")
            return editorSheet(Kind::activityEvent, "projectEvent", [=] { return projects->eventName() == "Vernissage"; });
        // An edit does not change the number of records, so this row counts the expenses priced at
        // 25. The stored one starts at 18: the count is 0 before the edit and 1 once the new price
        // is saved.
        if (name == "expense update") {
            AccountingPurchaseItem purchase;
            purchase.id = QUuid::createUuid();
            purchase.customProductName = QStringLiteral("Émail");
            purchase.priceTTC = 18;
            purchase.purchaseDate = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);
            store().setAccountingPurchases({purchase});
            const auto priced = [](const AppDatabase &session) {
                return std::count_if(session.accountingPurchases.cbegin(), session.accountingPurchases.cend(),
                                     [](const AccountingPurchaseItem &p) { return p.priceTTC == 25; });
            };
            // The id is captured by value because the purchase is a local that no longer exists
            // when the sheet is opened.
            return {"editAccountingPurchase",
                    [this, id = purchase.id] {
                        accounting()->selectAccountingTab(QStringLiteral("purchases"));
                        accounting()->beginEditingAccountingPurchase(idText(id));
                        accounting()->expenseForm()->setPriceTTC(QStringLiteral("25"));
                    },
                    [this] { return accounting()->expenseForm()->priceTTC() == "25"; }, priced, true};
        }
        // Works like the expense update, with the title as the marker. The match is exact, so the
        // stored "Argile" does not count and only "Argile rouge" does: 0 before, 1 after.
        if (name == "stock item update") {
            StockItem item;
            item.id = QUuid::createUuid();
            item.title = QStringLiteral("Argile");
            store().setStockItems({item});
            const auto titled = [](const AppDatabase &session) {
                return std::count_if(session.stockItems.cbegin(), session.stockItems.cend(),
                                     [](const StockItem &i) { return i.title == "Argile rouge"; });
            };
            return {"stockPopup",
                    [=, id = item.id] {
                        // The popup first shows the stored item and then switches to editing; the
                        // title is set last, once there is a draft to hold it.
                        stock->openStockItemPopup(idText(id));
                        stock->editPopup();
                        stock->setPopupTitle(QStringLiteral("Argile rouge"));
                    },
                    [=] { return stock->popupShown().title == "Argile rouge"; }, titled, true};
        }
        // Contribution settings are one object, not a list, so the count is a truth value turned
        // into 0 or 1. This needs a starting day other than 17: were it 17 already, the count
        // would begin at 1 and could never reach 2.
        if (name == "contribution settings")
            return {ContributionsState::settingsSheet,
                    [this, contributions] {
                        accounting()->selectAccountingTab(QStringLiteral("urssaf"));
                        accounting()->openSettingsSheet();
                        contributions->settingsDraft()->setDeclarationDayOfMonth(17);
                    },
                    [=] { return contributions->settingsDraft()->declarationDayOfMonth() == 17; },
                    [](const AppDatabase &session) {
                        // The presence test comes first, so a session without these settings gives
                        // 0 instead of reading an empty optional.
                        return qsizetype(session.urssafSettings && session.urssafSettings->declarationDayOfMonth == 17);
                    }};
        // openSettingsSheet() of the accounting section takes no argument either: with the
        // "recurring" tab selected it opens the subscription settings, with "urssaf" the
        // contribution settings.
        if (name == "subscription settings")
            return {"recurringSettings",
                    [this, subscriptions] {
                        accounting()->selectAccountingTab(QStringLiteral("recurring"));
                        accounting()->openSettingsSheet();
                        subscriptions->tagsDraft()->appendTag(QStringLiteral("Logiciels"), QStringLiteral("blue"));
                    },
                    [=] { return draftHolds(subscriptions->tagsDraft(), "Logiciels"); },
                    [](const AppDatabase &session) { return tagsNamed(session.recurringPurchaseTags, "Logiciels"); }};
        if (name == "external tools settings")
            return {"externalToolsSettings",
                    [=] {
                        tools->continueExternalToolsWithoutCode();
                        tools->openSettingsSheet();
                        tools->tagsDraft()->appendTag(QStringLiteral("Banque"), QStringLiteral("green"));
                    },
                    [=] { return draftHolds(tools->tagsDraft(), "Banque"); },
                    [](const AppDatabase &session) { return tagsNamed(session.externalToolTags, "Banque"); }};
        // The activities section opens this sheet, but its draft is held by the settings section.
        // The client, service, document and stock settings below are split in the same way, so
        // opening and typing go through two different states.
        if (name == "activity settings")
            return {"projectSettings",
                    [=] {
                        projects->openSettingsSheet();
                        settings->projectSettings()->clientTags()->appendTag(QStringLiteral("Mariage"), QStringLiteral("pink"));
                    },
                    [=] { return draftHolds(settings->projectSettings()->clientTags(), "Mariage"); },
                    [](const AppDatabase &session) { return tagsNamed(session.clientProjectTags, "Mariage"); }};
        if (name == "client settings")
            return {"clientSettings",
                    [=] {
                        clients->openSettingsSheet();
                        settings->clientTagSettings()->tags()->appendTag(QStringLiteral("Fidèle"), QStringLiteral("pink"));
                    },
                    [=] { return draftHolds(settings->clientTagSettings()->tags(), "Fidèle"); },
                    [](const AppDatabase &session) {
                        // Client tags are a plain list in the session, unlike the optional lists
                        // above. Wrapping them in an optional lets tagsNamed() serve both; the
                        // service and stock tags do the same.
                        return tagsNamed(std::optional<QList<TagItem>>(session.clientTags), "Fidèle");
                    }};
        if (name == "service settings")
            return {"serviceSettings",
                    [=] {
                        services->openSettingsSheet();
                        settings->serviceTagSettings()->tags()->appendTag(QStringLiteral("Atelier"), QStringLiteral("blue"));
                    },
                    [=] { return draftHolds(settings->serviceTagSettings()->tags(), "Atelier"); },
                    [](const AppDatabase &session) {
                        return tagsNamed(std::optional<QList<TagItem>>(session.serviceTags), "Atelier");
                    }};
        // The display name is a single field, so the count is again 0 or 1 and relies on the
        // session not starting with the name "Atelier Lune".
        if (name == "document settings")
            return {"documentSettings",
                    [=, this] {
                        section<DocumentsState>("documents")->openSettingsSheet();
                        settings->documentSettings()->setCompanyField(QStringLiteral("displayName"),
                                                                      QStringLiteral("Atelier Lune"));
                    },
                    [=] { return settings->documentSettings()->currentDraft().company.displayName == "Atelier Lune"; },
                    [](const AppDatabase &session) {
                        return qsizetype(session.companySettings.displayName == "Atelier Lune");
                    }};
        if (name == "stock settings")
            return {"stockSettings",
                    [=] {
                        stock->openSettingsSheet();
                        settings->stockSettings()->tags()->appendTag(QStringLiteral("Céramique"), QStringLiteral("green"));
                    },
                    [=] { return draftHolds(settings->stockSettings()->tags(), "Céramique"); },
                    [](const AppDatabase &session) {
                        return tagsNamed(std::optional<QList<TagItem>>(session.stockTags), "Céramique");
                    }};
        // An unknown name gives an entry with an empty kind and empty functions. The test checks
        // the kind before it calls any of them, since calling an empty std::function throws.
        return {};
    }
    // Feeds both the data table and the check against the registry. Each name must match a branch
    // of cardSheet() exactly; a misspelt one yields an empty kind and fails its row.
    static QStringList cardSheetNames()
    {
        return {"declaration", "subscription", "expense", "client", "service", "activity", "stock item",
                "wishlist item", "external tool", "personal event", "document", "activity event", "expense update",
                "stock item update", "contribution settings", "subscription settings", "external tools settings",
                "activity settings", "client settings", "service settings", "document settings", "stock settings"};
    }

    // Closing the sheet with its changes, then "Enregistrer" of the card
    // « Quitter sans enregistrer ? », as its QML builds and answers it.
    void saveThroughTheCard(const QString &kind)
    {
        // A QVERIFY that fails in this helper returns from the helper only. Callers must therefore
        // look at QTest::currentTestFailed() afterwards, or they would go on with a sheet that was
        // never saved.
        SheetChain *chain = view().sheets()->chain();
        UnsavedChangesGuard *guard = view().sheets()->unsavedChanges();
        // With unsaved changes the request must not close the sheet but raise the guard's
        // question, which the next line checks. The chain closes by key, so the key is looked up
        // from the kind.
        chain->requestClose(chain->keyOf(kind));
        QVERIFY2(guard->showUnsavedChangesAlert(), "closing did not ask");
        Alerts alerts;
        // The card is owned here and its buttons are reached through it, so the button found below
        // has to be run before the card goes out of scope.
        std::unique_ptr<AppAlertConfig> card(alerts.unsavedChangesAlert(guard));
        AppDialogButton *save = nullptr;
        // The button is found by its visible label, the one the user reads. If the label is
        // changed the pointer stays null and the check after the loop fails.
        for (AppDialogButton *button : card->buttons()) {
            if (button->label() == QStringLiteral("Enregistrer"))
                save = button;
        }
        QVERIFY(save);
        save->run();
        // No QML is there to take the card down after the answer, so the flag is cleared by hand.
        // Left set, it would let the next call pass its "did closing ask" check on the old
        // question.
        guard->setShowUnsavedChangesAlert(false);
    }

private Q_SLOTS:
    // Runs once, before the first window is built, so the calendar's Paris setting and the
    // application setup are in place for every row.
    void initTestCase()
    {
        CalendarFixture::useParis();
        UiTest::setupApplication();
    }

    // Waits for any save begun while the window starts. Otherwise a row that blocks the file at
    // once could make that save fail and take its error for the one under test.
    void init()
    {
        m_w = std::make_unique<MainWindowFixture>();
        QTRY_VERIFY(settled());
    }

    // Also runs after a failed row. The editors go before the window because they were begun with
    // its sheets and must not outlive them.
    void cleanup()
    {
        m_payment.reset();
        m_documentEditor.reset();
        m_w.reset();
    }

    // The enum value travels through the table as an int and is cast back by the test.
    void aRetryAfterAFailedSaveStoresOneRecord_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("declaration") << int(Kind::declaration);
        QTest::newRow("subscription") << int(Kind::subscription);
        QTest::newRow("expense") << int(Kind::expense);
        QTest::newRow("client") << int(Kind::client);
        QTest::newRow("service") << int(Kind::service);
        QTest::newRow("activity") << int(Kind::project);
        QTest::newRow("stock item") << int(Kind::stockItem);
        QTest::newRow("wishlist item") << int(Kind::wishlistItem);
        QTest::newRow("external tool") << int(Kind::externalTool);
        QTest::newRow("personal event") << int(Kind::personalEvent);
        QTest::newRow("document") << int(Kind::document);
        QTest::newRow("activity event") << int(Kind::activityEvent);
    }
    void aRetryAfterAFailedSaveStoresOneRecord()
    {
        QFETCH(int, kind);
        const Kind k = Kind(kind);
        // The counts checked below are absolute, 0 and then 1, so the row must start from a store
        // without records of this kind.
        QCOMPARE(recordsInStore(k), 0);
        openFilledForm(k);
        QVERIFY(!view().sheets()->chain()->kinds().isEmpty());

        // While saves are blocked, a folder stands at the database path, so the session cannot be
        // written there as a file. Removing that folder further down is what lets the retry
        // succeed.
        QVERIFY(SlowSaves::blockSaves(databasePath()));
        // The press is accepted although the write is bound to fail: the failure is only known
        // once the save has run, hence the wait before the feedback is read.
        QVERIFY(pressSave(k));
        QTRY_VERIFY(settled());
        QCOMPARE(view().components()->appFeedback().title, QStringLiteral("Enregistrement impossible"));
        // The sheet stays for another try; the store let go of the record
        // the file never held.
        QVERIFY(!view().sheets()->chain()->kinds().isEmpty());
        // If the record of the failed save had stayed in the store, the second press would add
        // another one and the final count would be 2 instead of 1.
        QCOMPARE(recordsInStore(k), 0);

        QVERIFY(QDir(databasePath()).removeRecursively());
        // Nothing is typed again: the retry works from what the form kept.
        QVERIFY(pressSave(k));
        QTRY_VERIFY(settled());
        // The end of the save and the closing of the sheet are waited for separately, so the test
        // does not depend on both happening in the same turn of the event loop.
        QTRY_VERIFY(view().sheets()->chain()->kinds().isEmpty());
        QCOMPARE(recordsInStore(k), 1);
        QCOMPARE(recordsOnDisk(k), 1);
    }

    // "Enregistrer" of « Quitter sans enregistrer ? » closes the sheet only
    // once the file holds what was typed: a failed write leaves the sheet up
    // with it and the store without it, and the next "Enregistrer" stores it once.
    void theCardsSaveClosesOnlyOnceWritten_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : cardSheetNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void theCardsSaveClosesOnlyOnceWritten()
    {
        QFETCH(QString, name);
        // Must come before the "before" count, as the update rows store their record while the
        // entry is built. The wait further down lets any save this starts finish before the file
        // is blocked.
        const CardSheet sheet = cardSheet(name);
        QVERIFY(!sheet.kind.isEmpty());
        SheetChain *chain = view().sheets()->chain();
        QTRY_VERIFY(settled());
        // Kept as a starting point so that the later checks compare with one more than this,
        // whatever the session held at first.
        const qsizetype before = sheet.holding(store().makeSnapshot());
        sheet.open();
        QVERIFY2(chain->isOpen(sheet.kind), qPrintable(chain->kinds().join(',')));
        QVERIFY(sheet.typedKept());

        QVERIFY(SlowSaves::blockSaves(databasePath()));
        saveThroughTheCard(sheet.kind);
        // The helper's failed checks do not end this function, so it has to stop by itself. The
        // same applies to the second call below.
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(settled());
        QCOMPARE(view().components()->appFeedback().title, QStringLiteral("Enregistrement impossible"));
        QVERIFY(chain->isOpen(sheet.kind));
        QVERIFY(sheet.typedKept());
        // Nothing written, and the store holds nothing the file does not.
        QCOMPARE(QDir(databasePath()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"blocked"});
        // For example, after the failed "expense update" the store may still hold the price of 25,
        // which gives 1 against a starting count of 0. A new record, on the other hand, must be
        // gone from the store.
        if (!sheet.update)
            QCOMPARE(sheet.holding(store().makeSnapshot()), before);

        QVERIFY(QDir(databasePath()).removeRecursively());
        // Clears the failure message of the first try. Without this the old title would still be
        // there after the second save and the check that no failure is shown would fail.
        view().components()->setAppFeedback(ActionFeedback());
        saveThroughTheCard(sheet.kind);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(settled());
        // The sheet may only go once the write has succeeded, so its closing is waited for after
        // the save has settled.
        QTRY_VERIFY(!chain->isOpen(sheet.kind));
        QVERIFY(view().components()->appFeedback().title != QStringLiteral("Enregistrement impossible"));
        // Exactly one more: 0 more would mean that the typed value was lost, 2 more that the
        // failed try had left a copy behind.
        QCOMPARE(sheet.holding(store().makeSnapshot()), before + 1);
        const std::optional<AppDatabase> file = StoreSandbox::readSession(databasePath());
        QVERIFY(file);
        QCOMPARE(sheet.holding(*file), before + 1);
    }

    // The table above holds every sheet whose closing asks first.
    void theCardTableHoldsEveryGuardedSheet()
    {
        // Only the kinds are read here; no sheet is opened. Names that share a kind, such as the
        // stock and wishlist items, fall together in the set.
        QSet<QString> covered;
        for (const QString &name : cardSheetNames())
            covered.insert(cardSheet(name).kind);
        // Goes through the registry, not the table, so a newly registered kind with a guard fails
        // here, by name, until it gets a row in cardSheetNames() and a branch in cardSheet().
        for (const QString &kind : SheetRegistry::instance().kinds()) {
            if (SheetRegistry::instance().kindInfo(kind)->guard != SheetKindInfo::Guard::none)
                QVERIFY2(covered.contains(kind), qPrintable(kind));
        }
    }

    // A save asked while a new record's save was failing (here a confirmed
    // toggle) took its snapshot with the record; when it is written after
    // the record was taken back, the file would hold a record the store no
    // longer has. The take-back is followed by a save without it.
    void aRecordTakenBackLeavesTheFileToo()
    {
        // A declaration that is in the store from the start and not marked as paid. Toggling it
        // gives a second save that has nothing to do with the service whose save fails.
        URSSAFDeclaration declaration;
        declaration.id = QUuid::createUuid();
        declaration.year = 2025;
        declaration.periodIndex = 2;
        declaration.frequency = URSSAFDeclarationFrequency::monthly;
        declaration.cotisationAmount = 120;
        declaration.createdAt = QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC);
        store().setUrssafDeclarations({declaration});
        // The many clients make each save slow enough for the toggle to be taken while the
        // service's save is still running.
        SlowSaves::addHeavyClients(&store());
        openFilledForm(Kind::service);

        QVERIFY(SlowSaves::blockSaves(databasePath()));
        // The file can be written again once the failed save has taken the
        // service back, while the toggle's save is still being encoded.
        const QMetaObject::Connection unblock = connect(&store(), &AppDataStore::servicesChanged, this, [this] {
            // The signal also comes when the service is added, but the list is not empty then and
            // nothing happens. When the failed save takes the service back the list is empty, and
            // only then is the path freed, so the first save fails and the later ones can be
            // written.
            if (store().services().isEmpty())
                QDir(databasePath()).removeRecursively();
        });
        QVERIFY(pressSave(Kind::service));
        // The store holds the service as soon as the save is accepted, before the file is written.
        // The snapshot of the toggle just below therefore contains it.
        QCOMPARE(recordsInStore(Kind::service), 1);
        accounting()->contributions()->toggleURSSAFPaid(idText(declaration.id));
        // A longer limit than the five seconds QTRY_VERIFY allows by default, because several
        // saves of the heavy session run here one after another.
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
        // Ends the removal of the database path, which from here on is the real file and no longer
        // the blocking folder.
        disconnect(unblock);

        QCOMPARE(recordsInStore(Kind::service), 0);
        const std::optional<AppDatabase> file = StoreSandbox::readSession(databasePath());
        QVERIFY(file && file->urssafDeclarations);
        // Without a further save after the take-back, the toggle's snapshot would be the last one
        // written and this count would be 1 while the store has 0.
        QCOMPARE(file->services.size(), 0);
        QCOMPARE(file->urssafDeclarations->size(), 1);
        // The confirmed toggle must survive the failure of the other save: taking the service back
        // may not undo it.
        QVERIFY(file->urssafDeclarations->first().isPaid);

        // The sheet, still open, stores the service once.
        QVERIFY(pressSave(Kind::service));
        // The heavy clients are still in the session, so this save needs the long limit too.
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
        QTRY_VERIFY(view().sheets()->chain()->kinds().isEmpty());
        QCOMPARE(recordsInStore(Kind::service), 1);
        QCOMPARE(recordsOnDisk(Kind::service), 1);
    }

    // While an editor's long save is being written, each confirmed action is
    // taken at once and written after it; "all" takes them one after another.
    void confirmedActionsDuringASaveReachTheFile_data()
    {
        // Each action has a row of its own, so a failure names the action at fault. The "all" row
        // then checks that they do not overwrite one another when they pile up behind the same
        // save.
        QTest::addColumn<int>("action");
        QTest::newRow("declaration paid") << int(Action::declarationPaid);
        QTest::newRow("declaration declared") << int(Action::declarationDeclared);
        QTest::newRow("declaration deletion") << int(Action::declarationDeletion);
        QTest::newRow("subscription pause") << int(Action::subscriptionPause);
        QTest::newRow("badge colour") << int(Action::badgeColour);
        QTest::newRow("personal event deletion") << int(Action::personalEventDeletion);
        QTest::newRow("client deletion") << int(Action::clientDeletion);
        QTest::newRow("contribution settings") << int(Action::contributionSettings);
        QTest::newRow("subscription settings") << int(Action::subscriptionSettings);
        QTest::newRow("external tools settings") << int(Action::externalToolsSettings);
        QTest::newRow("settings sheet") << int(Action::settingsSheet);
        QTest::newRow("payment sheet") << int(Action::payment);
        QTest::newRow("document status") << int(Action::documentStatus);
        QTest::newRow("all") << int(Action::all);
    }
    void confirmedActionsDuringASaveReachTheFile()
    {
        QFETCH(int, action);
        const Action chosen = Action(action);
        ConfirmedFixture f = confirmedFixture();
        // The fixture makes its checks inside small lambdas, so a failed one does not stop it from
        // returning. This line ends the row in that case.
        QVERIFY(!QTest::currentTestFailed());

        // An editor's save of the heavy session: its sheet ignores another press meanwhile.
        openFilledForm(Kind::service);
        // The first press starts the long save. The second must be refused, otherwise the file
        // would end up with two services instead of the one expected below.
        QVERIFY(pressSave(Kind::service));
        QVERIFY(!pressSave(Kind::service));
        // take() does no waiting of its own, so the actions follow each other directly while the
        // first save is still under way.
        for (Action each : actionsOf(chosen)) {
            take(each, f);
            if (QTest::currentTestFailed())
                return;
        }
        // All of it was still being written when the actions were taken.
        QVERIFY(view().sheets()->isSaving());

        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
        const std::optional<AppDatabase> file = StoreSandbox::readSession(databasePath());
        QVERIFY(file);
        QCOMPARE(file->services.size(), 1);
        // The checks all read the one session loaded after everything settled, so with "all" each
        // action is judged on the final file and not on a state in between.
        for (Action each : actionsOf(chosen)) {
            checkWritten(each, f, *file);
            if (QTest::currentTestFailed())
                return;
        }
        // A refused or failed save would leave a title here, even if a later save had put the file
        // right.
        QVERIFY(view().components()->appFeedback().title.isEmpty());
    }

private:
    // The order matters in two ways: "all" has to stay last, because actionsOf() counts up to it,
    // and the "all" row takes the actions in the order in which they are declared.
    enum class Action {
        declarationPaid,
        declarationDeclared,
        declarationDeletion,
        subscriptionPause,
        badgeColour,
        personalEventDeletion,
        clientDeletion,
        contributionSettings,
        subscriptionSettings,
        externalToolsSettings,
        settingsSheet,
        payment,
        documentStatus,
        all
    };
    // A single action gives a list of one. "all" gives every value below it: its own value is 13,
    // so the loop runs from 0 to 12. Client deletion then comes before the payment and the status
    // change, which still expect that client's invoice to be in the file.
    static QList<Action> actionsOf(Action action)
    {
        if (action != Action::all)
            return {action};
        QList<Action> every;
        for (int a = 0; a < int(Action::all); ++a)
            every << Action(a);
        return every;
    }

    // The records the confirmed actions work on, in a session heavy enough
    // that its save is still being written while they are taken.
    struct ConfirmedFixture
    {
        // The declaration that gets marked as paid and as declared. It must also still be there
        // after the other one is deleted.
        URSSAFDeclaration kept;
        URSSAFDeclaration deleted;
        RecurringPurchase subscription;
        ClientItem client;
        CommercialDocumentItem invoice;
        // The status the invoice is moved to, the second in the store's list. It stays a null id
        // if the list has fewer than two, in which case the row has already failed.
        QUuid sentStatus;
    };
    ConfirmedFixture confirmedFixture()
    {
        ConfirmedFixture f;
        f.kept.id = QUuid::createUuid();
        f.kept.year = 2025;
        f.kept.periodIndex = 2;
        f.kept.frequency = URSSAFDeclarationFrequency::monthly;
        f.kept.cotisationAmount = 120;
        f.kept.createdAt = QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC);
        // A copy of the first declaration, given its own id and period: with the same id, the
        // deletion could not tell the two apart.
        f.deleted = f.kept;
        f.deleted.id = QUuid::createUuid();
        f.deleted.periodIndex = 3;
        store().setUrssafDeclarations({f.kept, f.deleted});
        f.subscription.id = QUuid::createUuid();
        f.subscription.name = QStringLiteral("Hébergement");
        f.subscription.amount = 12;
        f.subscription.frequency = RecurringFrequency::monthly;
        f.subscription.startDate = QDateTime(QDate(2025, 1, 10), QTime(9, 0), Qt::UTC);
        f.subscription.nextDueDate = f.subscription.startDate;
        f.subscription.createdAt = f.subscription.startDate;
        f.subscription.isActive = true;
        store().setRecurringPurchases({f.subscription});
        f.client.id = QUuid::createUuid();
        f.client.lastName = QStringLiteral("Martin");
        // The heavy clients come first, and the client to delete is then put in front of the list
        // they left. Editing the list in place keeps them, where setting a new list would drop the
        // weight the test depends on.
        SlowSaves::addHeavyClients(&store());
        store().editClients([&](QList<ClientItem> &clients) { clients.prepend(f.client); });
        CustomCalendarEvent dentist;
        dentist.id = QUuid::createUuid();
        dentist.title = QStringLiteral("Dentiste");
        dentist.date = CalendarFixture::at(2026, 6, 8, 10);
        dentist.createdAt = CalendarFixture::at(2026, 5, 1, 9);
        store().setCustomCalendarEvents({dentist});
        // An invoice sent, of 200 €, nothing paid.
        const QList<TagItem> statuses = store().invoiceStatuses();
        // QVERIFY leaves with a bare return, which does not compile in a function that returns a
        // value, so it sits in a lambda. A failure is recorded but the function goes on, which is
        // why the next line checks the size again before it uses index 1.
        [&] { QVERIFY(statuses.size() >= 2); }();
        f.sentStatus = statuses.size() >= 2 ? statuses.at(1).id : QUuid();
        f.invoice.id = QUuid::createUuid();
        f.invoice.kind = CommercialDocumentKind::invoice;
        f.invoice.number = QStringLiteral("F-2026-001");
        f.invoice.issueDate = QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
        // value(0) gives a default status when the list is empty, where at(0) would assert.
        // Starting on the first status makes the later move to the second one visible.
        f.invoice.statusID = statuses.value(0).id;
        f.invoice.clientID = f.client.id;
        CommercialDocumentLine line;
        line.id = QUuid::createUuid();
        line.title = QStringLiteral("Cours");
        // One line of 200, so the payment of 50 taken later is a partial one that leaves 150 open.
        line.priceTTC = 200;
        line.quantity = 1;
        f.invoice.lines = {line};
        store().setDocuments({f.invoice});
        CalendarState *calendar = section<CalendarState>("calendar");
        // The clock is fixed at 1 June 2026, a Monday, so the month shown and the place of its
        // days do not depend on the day the test runs.
        calendar->setClock([] { return CalendarFixture::at(2026, 6, 1, 12); }, CalendarFixture::paris());
        calendar->loadCalendarCacheIfNeeded();
        // Wrapped in a lambda for the same reason as the check above. The cache has to be ready
        // now, since the event deletion taps a day cell without waiting.
        [&] { QTRY_VERIFY(calendar->isCalendarCacheReady()); }();
        return f;
    }

    // The user's confirmed action, as the section's control runs it.
    void take(Action action, const ConfirmedFixture &f)
    {
        // Checks that fail below only leave this function; the test looks at
        // QTest::currentTestFailed() after each action.
        ContributionsState *contributions = accounting()->contributions();
        SubscriptionsState *subscriptions = accounting()->subscriptions();
        SheetsState *sheets = view().sheets();
        switch (action) {
        case Action::declarationPaid: contributions->toggleURSSAFPaid(idText(f.kept.id)); break;
        case Action::declarationDeclared: contributions->toggleURSSAFDeclared(idText(f.kept.id)); break;
        case Action::declarationDeletion:
            // This call only asks; the declaration goes when the alert's destructive button is
            // run.
            contributions->deleteURSSAFDeclaration(idText(f.deleted.id));
            QVERIFY(confirmSectionAlert());
            break;
        case Action::subscriptionPause: subscriptions->toggleRecurringPause(idText(f.subscription.id)); break;
        case Action::badgeColour: subscriptions->setBadgeColor(QStringLiteral("Mensuel"), QStringLiteral("green")); break;
        case Action::personalEventDeletion: {
            // From its detail, confirmed.
            CalendarState *calendar = section<CalendarState>("calendar");
            // Cell 7 is the eighth cell. With Monday 1 June in cell 0 it is 8 June, the day of the
            // event made by the fixture, so exactly one entry is expected.
            calendar->tapDayCell(7);
            QCOMPARE(calendar->dayEntries()->entries().size(), 1);
            calendar->tapEntry(calendar->dayEntries()->entries().first().entryID);
            calendar->deletePopupCustomEvent();
            QVERIFY(confirmSectionAlert());
            // The store drops the event at once, while the earlier save is still being written.
            // The file follows later and is looked at in checkWritten().
            QVERIFY(store().customCalendarEvents().isEmpty());
            break;
        }
        case Action::clientDeletion:
            // The request sets the deletion target and must succeed before the target is
            // dereferenced in the next line, which stands for the user's confirmation.
            QVERIFY(sheets->requestDeletion(QStringLiteral("client"), idText(f.client.id)));
            sheets->performDeletion(*sheets->deletionTarget());
            break;
        case Action::contributionSettings:
            contributions->openSettings();
            contributions->settingsDraft()->setDeclarationDayOfMonth(12);
            QVERIFY(contributions->saveUrssafSettings());
            // The sheet has to show itself as saving while its write waits behind the service's.
            // checkWritten() expects this to be over once the file holds the change.
            QVERIFY(contributions->settingsDraft()->isSaving());
            break;
        case Action::subscriptionSettings:
            subscriptions->openSettings();
            QVERIFY(subscriptions->tagsDraft()->appendTag(QStringLiteral("Logiciels"), QStringLiteral("blue")));
            QVERIFY(subscriptions->saveRecurringSettings());
            break;
        case Action::externalToolsSettings: {
            auto *tools = section<ExternalToolsState>("externalTools");
            tools->openExternalToolsSettings();
            QVERIFY(tools->tagsDraft()->appendTag(QStringLiteral("Banque"), QStringLiteral("green")));
            QVERIFY(tools->saveExternalToolsSettings());
            QVERIFY(tools->isSavingSettings());
            break;
        }
        case Action::settingsSheet: {
            TagSettingsSheet *sheet = section<SettingsState>("settings")->clientTagSettings();
            const QString key = sheets->chain()->open(QStringLiteral("clientSettings"));
            // The settings section keeps a single object for this sheet. The comparison makes sure
            // it follows the sheet that was just opened, as the save is meant to close that one.
            QCOMPARE(sheet->sheetKey(), key);
            QVERIFY(sheet->tags()->appendTag(QStringLiteral("Fidèle"), QStringLiteral("pink")));
            QVERIFY(sheet->save());
            QVERIFY(sheet->isSaving());
            break;
        }
        case Action::payment: {
            const QString key = sheets->openAddEncaissement(idText(f.invoice.id));
            // Kept in a member because the save ends long after this function has returned, and
            // checkWritten() still asks the editor whether it is saving.
            m_payment = std::make_unique<AddPaymentEditor>();
            m_payment->begin(sheets, key, idText(f.invoice.id));
            m_payment->setAmountText(QStringLiteral("50"));
            QVERIFY(m_payment->add());
            QVERIFY(m_payment->isSaving());
            break;
        }
        case Action::documentStatus:
            section<DocumentsState>("documents")->setDocumentStatus(f.invoice.id, f.sentStatus);
            break;
        // actionsOf() replaces "all" by the single actions, so neither this switch nor the one in
        // checkWritten() has work to do for it.
        case Action::all: break;
        }
    }

    // What the action left in the file, and its sheet gone once it was written.
    void checkWritten(Action action, const ConfirmedFixture &f, const AppDatabase &file)
    {
        // Looks the declaration up by id and returns a copy, since the list it goes through may be
        // a temporary that ends with the loop. An empty result means the file does not hold it.
        const auto declaration = [&](const QUuid &id) -> std::optional<URSSAFDeclaration> {
            for (const URSSAFDeclaration &d : file.urssafDeclarations.value_or(QList<URSSAFDeclaration>())) {
                if (d.id == id)
                    return d;
            }
            return std::nullopt;
        };
        // A tag list missing from the file counts as not having the tag, so the check fails
        // cleanly instead of reading an empty optional.
        const auto hasTag = [](const std::optional<QList<TagItem>> &tags, const QString &name) {
            const QList<TagItem> list = tags.value_or(QList<TagItem>());
            return std::any_of(list.cbegin(), list.cend(), [&](const TagItem &t) { return t.name == name; });
        };
        const auto invoice = [&]() -> std::optional<CommercialDocumentItem> {
            for (const CommercialDocumentItem &d : file.documents) {
                if (d.id == f.invoice.id)
                    return d;
            }
            return std::nullopt;
        };
        SheetChain *chain = view().sheets()->chain();
        switch (action) {
        case Action::declarationPaid: QVERIFY(declaration(f.kept.id) && declaration(f.kept.id)->isPaid); break;
        case Action::declarationDeclared:
            QVERIFY(declaration(f.kept.id) && declaration(f.kept.id)->isDeclared);
            break;
        case Action::declarationDeletion:
            // The other declaration must still be there: a file that had lost the whole list would
            // otherwise pass as a successful deletion.
            QVERIFY(declaration(f.kept.id));
            QVERIFY(!declaration(f.deleted.id));
            break;
        case Action::subscriptionPause:
            // The size is checked before first() is called, which must not be used on an empty
            // list.
            QVERIFY(file.recurringPurchases && file.recurringPurchases->size() == 1);
            QVERIFY(!file.recurringPurchases->first().isActive);
            break;
        case Action::badgeColour:
            QVERIFY(file.urssafSettings);
            // The colour was set under the label "Mensuel", and it is stored among the
            // contribution settings as the monthly badge's key.
            QCOMPARE(file.urssafSettings->recurringBadgeMonthlyColorKey, QStringLiteral("green"));
            break;
        case Action::personalEventDeletion:
            // The list has to be present and empty. An absent list would not show that the
            // deletion was written.
            QVERIFY(file.customCalendarEvents && file.customCalendarEvents->isEmpty());
            break;
        case Action::clientDeletion:
            QVERIFY(std::none_of(file.clients.cbegin(), file.clients.cend(),
                                 [&](const ClientItem &c) { return c.id == f.client.id; }));
            break;
        case Action::contributionSettings:
            QVERIFY(file.urssafSettings);
            // QCOMPARE wants both sides of the same type, hence the cast of 12; the status check
            // further down wraps its expected id in an optional for the same reason.
            QCOMPARE(file.urssafSettings->declarationDayOfMonth, qint64(12));
            QVERIFY(!accounting()->contributions()->settingsDraft()->isSaving());
            QVERIFY(!chain->isOpen(ContributionsState::settingsSheet));
            break;
        case Action::subscriptionSettings:
            QVERIFY(hasTag(file.recurringPurchaseTags, QStringLiteral("Logiciels")));
            QVERIFY(!chain->isOpen(QStringLiteral("recurringSettings")));
            break;
        case Action::externalToolsSettings:
            QVERIFY(hasTag(file.externalToolTags, QStringLiteral("Banque")));
            QVERIFY(!section<ExternalToolsState>("externalTools")->isSavingSettings());
            break;
        case Action::settingsSheet:
            QVERIFY(hasTag(file.clientTags, QStringLiteral("Fidèle")));
            QVERIFY(!section<SettingsState>("settings")->clientTagSettings()->isSaving());
            QVERIFY(!chain->isOpen(QStringLiteral("clientSettings")));
            break;
        case Action::payment:
            QVERIFY(invoice());
            // One payment exactly: none would mean that the waiting save was dropped, two that it
            // was applied twice.
            QCOMPARE(invoice()->encaissements.size(), 1);
            QCOMPARE(invoice()->encaissements.first().amount, 50.0);
            QVERIFY(!m_payment->isSaving());
            QVERIFY(!chain->isOpen(QStringLiteral("addEncaissement")));
            break;
        case Action::documentStatus:
            QVERIFY(invoice());
            QCOMPARE(invoice()->statusID, std::optional<QUuid>(f.sentStatus));
            break;
        case Action::all: break;
        }
    }

    // Set only by the payment action and released in cleanup() before the window it works with.
    std::unique_ptr<AddPaymentEditor> m_payment;
};

// Supplies main() and runs the private slots. As the class with Q_OBJECT is defined in this source
// file, the moc output has to be included after it.
QTEST_MAIN(TestSectionSaves)
#include "tst_section_saves.moc"
