// An edit of a stored record (or of a settings sheet) whose write failed
// leaves the store as the file holds it: the sheet keeps what was typed, the
// lists do not show it, « Quitter » leaves nothing of it for a later save,
// and saving again once the file can be written stores it once. What follows
// a save (notifications, their toasts) waits for the write.

#include "accounting/accounting_state.h"
#include "accounting/expense_form_state.h"
#include "calendar/calendar_entries.h"
#include "calendar/calendar_event_editor.h"
#include "calendar/calendar_fixture.h"
#include "calendar/calendar_settings.h"
#include "calendar/calendar_state.h"
#include "clients/client_form.h"
#include "clients/clients_state.h"
#include "clients/service_form.h"
#include "clients/services_state.h"
#include "components/alerts.h"
#include "components/app_alert.h"
#include "components/components_state.h"
#include "components/tag_list_editor_model.h"
#include "components/unsaved_changes.h"
#include "contributions/contribution_settings_state.h"
#include "contributions/contributions_state.h"
#include "contributions/declaration_form_state.h"
#include "documents/editor/document_editor.h"
#include "documents/section/documents_state.h"
#include "externaltools/external_tools_state.h"
#include "model/record_ids.h"
#include "notifications/change_handlers.h"
#include "notifications/notifications_state.h"
#include "projects/project_form_state.h"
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

// Counts the elements for which the predicate holds. The result is a qsizetype, the same type the
// counters of Edit return, so a count can be returned from them and compared without a cast.
template<class T, class F>
qsizetype countIf(const QList<T> &list, F &&holds)
{
    return std::count_if(list.cbegin(), list.cend(), std::forward<F>(holds));
}
// The same count for a list that a session may lack altogether. An absent list counts as 0, just
// like an empty one, so a check made on a session without that field ends in a failed comparison
// and not in reading an empty optional.
template<class T, class F>
qsizetype countIf(const std::optional<QList<T>> &list, F &&holds)
{
    return list ? countIf(*list, std::forward<F>(holds)) : 0;
}
// Counts by exact, case-sensitive name. It returns a number, not a yes or no, so a tag stored
// twice by a repeated save shows as 2 and fails a comparison with 1.
qsizetype tagsNamed(const QList<TagItem> &tags, const QString &name)
{
    return countIf(tags, [&](const TagItem &tag) { return tag.name == name; });
}
// For the tag lists that are optional in a session. An absent list is replaced by an empty one and
// gives 0.
qsizetype tagsNamed(const std::optional<QList<TagItem>> &tags, const QString &name)
{
    return tagsNamed(tags.value_or(QList<TagItem>()), name);
}
// Looks at the tags typed in a settings sheet, which are separate from those of the store. The
// tests rely on that split: after a failed save the draft must still hold the tag while the store
// must not.
bool draftHolds(TagListEditorModel *model, const QString &name)
{
    return tagsNamed(model->tagList(), name) > 0;
}

// One fixed UTC moment serves all the seeded records, so their dates do not depend on the day the
// tests run.
const QDateTime seedDay = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);

// A monthly subscription, active since the seed day.
RecurringPurchase hosting(const QUuid &id)
{
    RecurringPurchase s;
    s.id = id;
    s.name = QStringLiteral("Hébergement");
    // This is the amount from before the edit. The subscription case counts records at 12.5 as old
    // and at 19.9 as edited, so changing it here means changing that counter too.
    s.amount = 12.5;
    s.frequency = RecurringFrequency::monthly;
    s.startDate = seedDay;
    s.nextDueDate = seedDay;
    s.createdAt = seedDay;
    s.isActive = true;
    return s;
}

} // namespace

// Drives the sheets of a real main window against a database file in a sandbox. Each test stores a
// record, blocks the file, saves through a sheet, then compares three places: the sheet's draft,
// the store and the file. The window is rebuilt for each test function and data row, so nothing
// stored by one reaches the next.
class TestFailedEdits : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_w;
    // The document sheet is edited through an object the test creates itself, unlike the other
    // sheets, whose states belong to the window. It is a member because the closures of an Edit
    // reach it through this, and opening the sheet again replaces it. Being declared after m_w, it
    // is also destroyed before it.
    std::unique_ptr<DocumentEditor> m_documentEditor;

    // The accessors below go through m_w, which exists from init() to cleanup(). None of them may
    // be called outside that span.
    ContentView &view() const { return *m_w->view; }
    AppDataStore &store() const { return *m_w->store(); }
    SheetChain *chain() const { return view().sheets()->chain(); }
    template<class State>
    State *section(const char *key) const
    {
        // A wrong key or a State of another type gives a null pointer here, since qobject_cast
        // does not throw. The callers use the result directly, so the key and the type must be
        // changed together.
        return qobject_cast<State *>(view().section(QString::fromLatin1(key)));
    }
    AccountingState *accounting() const { return section<AccountingState>("accounting"); }
    QString databasePath() const { return m_w->sandbox.databasePath(); }
    // Polled with QTRY_VERIFY after each save. The outcome of a write arrives while the event loop
    // runs, so the store, the feedback and the file are compared only after this has turned true.
    bool settled() const { return !view().isSaving(); }
    // Reads the session again from disk at each call, so it shows what was really written and not
    // what the store believes. The optional is empty when no session could be read, which the
    // callers check first.
    std::optional<AppDatabase> file() const { return StoreSandbox::readSession(databasePath()); }
    QString feedbackTitle() const { return view().components()->appFeedback().title; }

    // One editor of a stored record, or one settings sheet: the record it
    // edits, how its edit is typed, its save button, and how many records of
    // a session hold the edit or the values from before it.
    struct Edit
    {
        // The kind under which the sheet chain knows the sheet. It serves to ask whether the sheet
        // is open and to find the key for closing it. An empty kind marks a name that edit() does
        // not know.
        QString kind;
        // Puts the record in the store with its old values, without saving it. The test then asks
        // for the save and waits for it, so that the store and the file start out equal.
        std::function<void()> seed;
        // Opens the sheet and types the edit in one step. It runs twice in a test, before the
        // failing save and again after « Quitter », so it must work from a closed sheet each time
        // and must not rely on anything left by the first run.
        std::function<void()> open;
        // Its result says that the save was accepted, not that the file was written. It is
        // expected to be true even when the file is blocked, the failure being reported later.
        std::function<bool()> press;
        // Reads the sheet's own fields, not the store. It must hold both after typing and after
        // the failed save.
        std::function<bool()> typedKept;
        // Works on any session, so the same counter is applied to a snapshot of the store and to
        // what was read from the file. One edited record gives 1; a record added beside the old
        // one instead of replacing it would give 1 here and 1 in old.
        std::function<qsizetype(const AppDatabase &)> edited;
        std::function<qsizetype(const AppDatabase &)> old;
        // The sheet's own button saves without closing it (the product card).
        bool buttonKeepsItOpen = false;
    };

    // Builds the description of one case without running it. The closures run after this function
    // has returned, so they capture the identifier and the section pointers by value; a capture by
    // reference would dangle. The pointers belong to the current window, so an Edit must not
    // outlive the test it was made in.
    Edit edit(const QString &name)
    {
        ContributionsState *contributions = accounting()->contributions();
        SubscriptionsState *subscriptions = accounting()->subscriptions();
        auto *clients = section<ClientsState>("clients");
        auto *services = section<ServicesState>("services");
        auto *projects = section<ProjectsState>("projects");
        auto *stock = section<StockState>("stock");
        auto *tools = section<ExternalToolsState>("externalTools");
        auto *calendar = section<CalendarState>("calendar");
        SettingsState *settings = section<SettingsState>("settings");
        // Made once per call and shared by the closures, so that opening finds the very record
        // that seeding stored.
        const QUuid id = QUuid::createUuid();

        if (name == "subscription") {
            return {"recurringPurchaseForm",
                    [this, id] {
                        store().setRecurringPurchases({hosting(id)});
                    },
                    [this, subscriptions, id] {
                        accounting()->selectAccountingTab(QStringLiteral("recurring"));
                        subscriptions->startEditingRecurringPurchase(idText(id));
                        // The text is typed with a decimal comma and a trailing zero, and the
                        // draft is compared with that same text, "19,90". The stored value is the
                        // number 19.9, so the two counters also show that the text was parsed.
                        subscriptions->editor()->editAmount(QStringLiteral("19,90"));
                    },
                    [subscriptions] { return subscriptions->saveRecurringPurchase(); },
                    [subscriptions] { return subscriptions->editor()->amount() == "19,90"; },
                    [](const AppDatabase &s) {
                        return countIf(s.recurringPurchases, [](const RecurringPurchase &r) { return r.amount == 19.9; });
                    },
                    [](const AppDatabase &s) {
                        return countIf(s.recurringPurchases, [](const RecurringPurchase &r) { return r.amount == 12.5; });
                    }};
        }
        if (name == "client") {
            return {"clientForm",
                    [this, id] {
                        ClientItem c;
                        c.id = id;
                        c.firstName = QStringLiteral("Léa");
                        // The edit changes this name alone, from Martin to Dupont, and the
                        // counters look at the last name. The first name only completes the
                        // record.
                        c.lastName = QStringLiteral("Martin");
                        store().setClients({c});
                    },
                    [clients, id] {
                        clients->startEditingClient(idText(id));
                        clients->form()->setLastName(QStringLiteral("Dupont"));
                    },
                    [clients] { return clients->form()->save(); },
                    [clients] { return clients->form()->lastName() == "Dupont"; },
                    [](const AppDatabase &s) {
                        return countIf(s.clients, [](const ClientItem &c) { return c.lastName == "Dupont"; });
                    },
                    [](const AppDatabase &s) {
                        return countIf(s.clients, [](const ClientItem &c) { return c.lastName == "Martin"; });
                    }};
        }
        if (name == "service") {
            return {"serviceForm",
                    [this, id] {
                        ServiceItem service;
                        service.id = id;
                        service.title = QStringLiteral("Cours");
                        store().setServices({service});
                    },
                    [services, id] {
                        services->startEditingService(idText(id));
                        services->form()->setTitle(QStringLiteral("Cours de céramique"));
                    },
                    [services] { return services->form()->save(); },
                    [services] { return services->form()->title() == "Cours de céramique"; },
                    [](const AppDatabase &s) {
                        return countIf(s.services, [](const ServiceItem &i) { return i.title == "Cours de céramique"; });
                    },
                    [](const AppDatabase &s) {
                        return countIf(s.services, [](const ServiceItem &i) { return i.title == "Cours"; });
                    }};
        }
        if (name == "activity" || name == "activity event") {
            // The event needs an identifier of its own, shared by the seed and by the closure that
            // opens it for editing. The two cases use the same seeded activity, one editing its
            // title and the other the event inside it.
            const QUuid eventID = QUuid::createUuid();
            const auto seed = [this, id, eventID] {
                ProjectItem activity;
                activity.id = id;
                activity.title = QStringLiteral("Exposition");
                activity.type = QStringLiteral("Client");
                activity.status = QStringLiteral("En cours");
                activity.events = {ProjectEvent{eventID, QStringLiteral("Vernissage"), seedDay, QString(), QString()}};
                store().setProjects({activity});
            };
            // Returns a counter for one event name. The inner closure keeps its own copy of the
            // name because it is called long after this one has returned. Events live inside their
            // activity, so the counts of all the activities are added up.
            const auto eventNamed = [](const QString &event) {
                return [event](const AppDatabase &s) {
                    qsizetype n = 0;
                    for (const ProjectItem &p : s.projects)
                        n += countIf(p.events, [&](const ProjectEvent &e) { return e.name == event; });
                    return n;
                };
            };
            if (name == "activity")
                return {"projectForm", seed,
                        [projects, id] {
                            // The selection comes first because editSelected() takes no identifier
                            // and works on what is selected.
                            projects->selectProject(idText(id));
                            projects->editSelected();
                            projects->form()->setTitle(QStringLiteral("Exposition d'été"));
                        },
                        [projects] { return projects->form()->save(); },
                        [projects] { return projects->form()->title() == "Exposition d'été"; },
                        [](const AppDatabase &s) {
                            return countIf(s.projects, [](const ProjectItem &p) { return p.title == "Exposition d'été"; });
                        },
                        [](const AppDatabase &s) {
                            return countIf(s.projects, [](const ProjectItem &p) { return p.title == "Exposition"; });
                        }};
            return {"projectEvent", seed,
                    [projects, id, eventID] {
                        // The event is looked up within the selected activity, so selecting the
                        // activity has to come before preparing the edit. The name is then changed
                        // from Vernissage to Finissage in the draft.
                        projects->selectProject(idText(id));
                        projects->prepareEventEdit(idText(eventID));
                        projects->setEventName(QStringLiteral("Finissage"));
                    },
                    [projects] { return projects->saveEvent(); },
                    [projects] { return projects->eventName() == "Finissage"; }, eventNamed("Finissage"),
                    eventNamed("Vernissage")};
        }
        if (name == "personal event") {
            return {"calendarEventEditor",
                    [this, id] {
                        CustomCalendarEvent event;
                        event.id = id;
                        event.title = QStringLiteral("Salon");
                        event.date = seedDay;
                        event.createdAt = seedDay;
                        store().setCustomCalendarEvents({event});
                    },
                    [calendar, id] {
                        // A failing QVERIFY leaves only this closure, not the test that called it.
                        // That is why the test looks at currentTestFailed() after each open().
                        QVERIFY(calendar->eventEditor()->openExisting(id));
                        calendar->eventEditor()->editTitle(QStringLiteral("Salon du livre"));
                    },
                    [calendar] { return calendar->eventEditor()->saveCustomEvent(); },
                    [calendar] { return calendar->eventEditor()->title() == "Salon du livre"; },
                    [](const AppDatabase &s) {
                        return countIf(s.customCalendarEvents,
                                       [](const CustomCalendarEvent &e) { return e.title == "Salon du livre"; });
                    },
                    [](const AppDatabase &s) {
                        return countIf(s.customCalendarEvents, [](const CustomCalendarEvent &e) { return e.title == "Salon"; });
                    }};
        }
        if (name == "document") {
            return {"documentForm",
                    [this, id] {
                        CommercialDocumentItem invoice;
                        invoice.id = id;
                        invoice.kind = CommercialDocumentKind::invoice;
                        invoice.number = QStringLiteral("F-2026-001");
                        invoice.issueDate = seedDay;
                        // Takes the first invoice status the store has instead of a fixed
                        // identifier. With no status at all, value(0) gives a default one instead
                        // of reading past the end.
                        invoice.statusID = store().invoiceStatuses().value(0).id;
                        invoice.notes = QStringLiteral("Merci");
                        CommercialDocumentLine line;
                        line.id = QUuid::createUuid();
                        line.title = QStringLiteral("Cours");
                        line.priceTTC = 200;
                        line.quantity = 1;
                        invoice.lines = {line};
                        store().setDocuments({invoice});
                    },
                    [this, id] {
                        section<DocumentsState>("documents")->editDocument(idText(id));
                        // Asking to edit the document opens its sheet, and the chain then knows
                        // the key of that sheet. The editor has to be begun on this key, so the
                        // order of these steps cannot change; an empty key means the sheet did not
                        // open.
                        const QString key = chain()->keyOf(QStringLiteral("documentForm"));
                        QVERIFY(!key.isEmpty());
                        // Each opening gets a new editor, and the one from an earlier opening is
                        // destroyed by the assignment.
                        m_documentEditor = std::make_unique<DocumentEditor>();
                        m_documentEditor->begin(view().sheets(), key, true,
                                                QVariantMap{{QStringLiteral("documentID"), idText(id)}});
                        m_documentEditor->setNotes(QStringLiteral("Merci pour votre confiance"));
                    },
                    [this] { return m_documentEditor->save(); },
                    [this] { return m_documentEditor && m_documentEditor->active(); },
                    [](const AppDatabase &s) {
                        return countIf(s.documents, [](const CommercialDocumentItem &d) {
                            return d.notes == "Merci pour votre confiance";
                        });
                    },
                    [](const AppDatabase &s) {
                        return countIf(s.documents, [](const CommercialDocumentItem &d) { return d.notes == "Merci"; });
                    }};
        }
        // The same record can be edited in two places, the form and the card. They share the seed
        // and the counters but have separate drafts and separate save functions, so each gets its
        // own case.
        if (name == "stock item" || name == "stock item card") {
            const auto seed = [this, id] {
                StockItem item;
                item.id = id;
                item.title = QStringLiteral("Argile");
                store().setStockItems({item});
            };
            // Keeps the pointer it is given, not a copy of the text. This works because the
            // callers pass string literals, which live as long as the program; a temporary buffer
            // would dangle.
            const auto titled = [](const char *title) {
                return [title](const AppDatabase &s) {
                    return countIf(s.stockItems, [&](const StockItem &i) { return i.title == QString::fromUtf8(title); });
                };
            };
            if (name == "stock item")
                return {"stockForm", seed,
                        [stock, id] {
                            stock->selectStockItem(id);
                            stock->editSelection();
                            stock->setFormTitle(QStringLiteral("Argile rouge"));
                        },
                        [stock] { return stock->saveForm(); },
                        [stock] { return stock->formFields().title == "Argile rouge"; }, titled("Argile rouge"),
                        titled("Argile")};
            // The card is opened from the identifier and then switched to editing. The last value
            // of this initializer sets buttonKeepsItOpen, because saving with the card's own
            // button leaves the card on screen.
            return {"stockPopup", seed,
                    [stock, id] {
                        stock->openStockItemPopup(idText(id));
                        stock->editPopup();
                        stock->setPopupTitle(QStringLiteral("Argile rouge"));
                    },
                    [stock] { return stock->savePopupDraft(); },
                    [stock] { return stock->popupShown().title == "Argile rouge"; }, titled("Argile rouge"),
                    titled("Argile"), true};
        }
        if (name == "wishlist item") {
            return {"stockForm",
                    [this, id] {
                        PurchaseWishlistItem item;
                        item.id = id;
                        item.title = QStringLiteral("Tour");
                        store().setPurchaseWishlistItems({item});
                    },
                    [stock, id] {
                        // The wishlist shares the sheet kind, the title field and the save
                        // function of the stock form. What makes this another case is the mode and
                        // the selection set before editSelection(), which takes no argument.
                        stock->setShowWishlistMode(true);
                        stock->selectWishlistItem(id);
                        stock->editSelection();
                        stock->setFormTitle(QStringLiteral("Tour de potier"));
                    },
                    [stock] { return stock->saveForm(); },
                    [stock] { return stock->formFields().title == "Tour de potier"; },
                    [](const AppDatabase &s) {
                        return countIf(s.purchaseWishlistItems,
                                       [](const PurchaseWishlistItem &i) { return i.title == "Tour de potier"; });
                    },
                    [](const AppDatabase &s) {
                        return countIf(s.purchaseWishlistItems, [](const PurchaseWishlistItem &i) { return i.title == "Tour"; });
                    }};
        }
        if (name == "expense") {
            return {"editAccountingPurchase",
                    [this, id] {
                        AccountingPurchaseItem purchase;
                        purchase.id = id;
                        purchase.customProductName = QStringLiteral("Émail");
                        purchase.priceTTC = 18;
                        purchase.purchaseDate = seedDay;
                        store().setAccountingPurchases({purchase});
                    },
                    [this, id] {
                        // The expense is edited from its own tab, so the tab is selected before
                        // the form is opened. The price is typed as the text "25" and counted in
                        // the session as the number 25, against 18 before the edit.
                        accounting()->selectAccountingTab(QStringLiteral("purchases"));
                        accounting()->beginEditingAccountingPurchase(idText(id));
                        accounting()->expenseForm()->setPriceTTC(QStringLiteral("25"));
                    },
                    [this] { return accounting()->updateAccountingPurchase(); },
                    [this] { return accounting()->expenseForm()->priceTTC() == "25"; },
                    [](const AppDatabase &s) {
                        return countIf(s.accountingPurchases, [](const AccountingPurchaseItem &p) { return p.priceTTC == 25; });
                    },
                    [](const AppDatabase &s) {
                        return countIf(s.accountingPurchases, [](const AccountingPurchaseItem &p) { return p.priceTTC == 18; });
                    }};
        }
        if (name == "declaration") {
            return {"urssafDeclarationForm",
                    [this, id] {
                        URSSAFDeclaration d;
                        d.id = id;
                        d.year = 2025;
                        // The year, the period and the frequency are filled in so that the
                        // declaration is a complete one. The edit leaves them alone and only moves
                        // the turnover from 1000 to 2500.
                        d.periodIndex = 2;
                        d.frequency = URSSAFDeclarationFrequency::trimestrial;
                        d.caPrestationsServicesBNC = 1000;
                        d.createdAt = seedDay;
                        store().setUrssafDeclarations({d});
                    },
                    [this, contributions, id] {
                        accounting()->selectAccountingTab(QStringLiteral("urssaf"));
                        contributions->editURSSAFDeclaration(idText(id));
                        contributions->form()->setUrssafFormCAPrestaBNC(QStringLiteral("2500"));
                    },
                    [contributions] { return contributions->saveUrssafDeclaration(); },
                    [contributions] { return contributions->form()->urssafFormCAPrestaBNC() == "2500"; },
                    [](const AppDatabase &s) {
                        return countIf(s.urssafDeclarations,
                                       [](const URSSAFDeclaration &d) { return d.caPrestationsServicesBNC == 2500; });
                    },
                    [](const AppDatabase &s) {
                        return countIf(s.urssafDeclarations,
                                       [](const URSSAFDeclaration &d) { return d.caPrestationsServicesBNC == 1000; });
                    }};
        }
        if (name == "external tool") {
            return {"externalToolForm",
                    [this, id] {
                        ExternalTool tool;
                        tool.id = id;
                        tool.name = QStringLiteral("Banque");
                        tool.createdAt = seedDay;
                        store().setExternalTools({tool});
                    },
                    [tools, id] {
                        // Passes the code step of the section before its form is loaded. The tools
                        // settings and the logo case below begin with the same call.
                        tools->continueExternalToolsWithoutCode();
                        tools->loadExternalToolIntoForm(idText(id));
                        tools->form()->editName(QStringLiteral("Banque Populaire"));
                    },
                    [tools] { return tools->saveExternalToolForm(); },
                    [tools] { return tools->form()->name() == "Banque Populaire"; },
                    [](const AppDatabase &s) {
                        return countIf(s.externalTools, [](const ExternalTool &t) { return t.name == "Banque Populaire"; });
                    },
                    [](const AppDatabase &s) {
                        return countIf(s.externalTools, [](const ExternalTool &t) { return t.name == "Banque"; });
                    }};
        }

        // Settings sheets: the edit is a tag added or a value changed.
        const auto absent = [](std::function<qsizetype(const AppDatabase &)> edited) {
            return [edited](const AppDatabase &s) { return qsizetype(edited(s) == 0); };
        };
        // Fills in what the settings sheets have in common. There is nothing to seed, since the
        // settings exist in a new session. The counter is copied rather than moved because it is
        // used twice, as itself and inside absent(); moving it into the first place could leave
        // the second one empty.
        const auto settingsEdit = [&](const QString &kind, std::function<void()> open, std::function<bool()> press,
                                      std::function<bool()> typedKept,
                                      std::function<qsizetype(const AppDatabase &)> edited) {
            return Edit{kind, [] {}, std::move(open), std::move(press), std::move(typedKept), edited, absent(edited)};
        };
        if (name == "contribution settings")
            return settingsEdit(
                ContributionsState::settingsSheet,
                [this, contributions] {
                    accounting()->selectAccountingTab(QStringLiteral("urssaf"));
                    accounting()->openSettingsSheet();
                    // The value must differ from the one a new session has, or the first check,
                    // which expects no edit before the sheet is opened, would fail.
                    contributions->settingsDraft()->setDeclarationDayOfMonth(17);
                },
                [contributions] { return contributions->saveUrssafSettings(); },
                [contributions] { return contributions->settingsDraft()->declarationDayOfMonth() == 17; },
                [](const AppDatabase &s) { return qsizetype(s.urssafSettings && s.urssafSettings->declarationDayOfMonth == 17); });
        if (name == "subscription settings")
            return settingsEdit(
                "recurringSettings",
                [this, subscriptions] {
                    accounting()->selectAccountingTab(QStringLiteral("recurring"));
                    accounting()->openSettingsSheet();
                    // Adds a tag to the draft only. The store's own list stays as it was until the
                    // sheet is saved, which the test checks between typing and saving.
                    subscriptions->tagsDraft()->appendTag(QStringLiteral("Logiciels"), QStringLiteral("blue"));
                },
                [subscriptions] { return subscriptions->saveRecurringSettings(); },
                [subscriptions] { return draftHolds(subscriptions->tagsDraft(), "Logiciels"); },
                [](const AppDatabase &s) { return tagsNamed(s.recurringPurchaseTags, "Logiciels"); });
        if (name == "external tools settings")
            return settingsEdit(
                "externalToolsSettings",
                [tools] {
                    tools->continueExternalToolsWithoutCode();
                    tools->openSettingsSheet();
                    tools->tagsDraft()->appendTag(QStringLiteral("Banque"), QStringLiteral("green"));
                },
                [tools] { return tools->saveExternalToolsSettings(); },
                [tools] { return draftHolds(tools->tagsDraft(), "Banque"); },
                [](const AppDatabase &s) { return tagsNamed(s.externalToolTags, "Banque"); });
        if (name == "activity settings")
            return settingsEdit(
                "projectSettings",
                [projects, settings] {
                    // The sheet is opened by the activities section, but its draft and its save
                    // belong to the settings state. The client, service, document and stock
                    // settings below are split in the same way.
                    projects->openSettingsSheet();
                    settings->projectSettings()->clientTags()->appendTag(QStringLiteral("Mariage"), QStringLiteral("pink"));
                },
                [settings] { return settings->projectSettings()->save(); },
                [settings] { return draftHolds(settings->projectSettings()->clientTags(), "Mariage"); },
                [](const AppDatabase &s) { return tagsNamed(s.clientProjectTags, "Mariage"); });
        if (name == "client settings")
            return settingsEdit(
                "clientSettings",
                [clients, settings] {
                    clients->openSettingsSheet();
                    settings->clientTagSettings()->tags()->appendTag(QStringLiteral("Fidèle"), QStringLiteral("pink"));
                },
                [settings] { return settings->clientTagSettings()->save(); },
                [settings] { return draftHolds(settings->clientTagSettings()->tags(), "Fidèle"); },
                [](const AppDatabase &s) { return tagsNamed(s.clientTags, "Fidèle"); });
        if (name == "service settings")
            return settingsEdit(
                "serviceSettings",
                [services, settings] {
                    services->openSettingsSheet();
                    settings->serviceTagSettings()->tags()->appendTag(QStringLiteral("Atelier"), QStringLiteral("blue"));
                },
                [settings] { return settings->serviceTagSettings()->save(); },
                [settings] { return draftHolds(settings->serviceTagSettings()->tags(), "Atelier"); },
                [](const AppDatabase &s) { return tagsNamed(s.serviceTags, "Atelier"); });
        if (name == "document settings")
            return settingsEdit(
                "documentSettings",
                [this, settings] {
                    section<DocumentsState>("documents")->openSettingsSheet();
                    // The only settings case here that fills in a text field of the company rather
                    // than adding a tag or choosing a day. The field is set by its name and read
                    // back from the draft's company.
                    settings->documentSettings()->setCompanyField(QStringLiteral("displayName"),
                                                                  QStringLiteral("Atelier Lune"));
                },
                [settings] { return settings->documentSettings()->save(); },
                [settings] { return settings->documentSettings()->currentDraft().company.displayName == "Atelier Lune"; },
                [](const AppDatabase &s) { return qsizetype(s.companySettings.displayName == "Atelier Lune"); });
        if (name == "stock settings")
            return settingsEdit(
                "stockSettings",
                [stock, settings] {
                    stock->openSettingsSheet();
                    settings->stockSettings()->tags()->appendTag(QStringLiteral("Céramique"), QStringLiteral("green"));
                },
                [settings] { return settings->stockSettings()->save(); },
                [settings] { return draftHolds(settings->stockSettings()->tags(), "Céramique"); },
                [](const AppDatabase &s) { return tagsNamed(s.stockTags, "Céramique"); });
        // An unknown name ends here with an empty kind. The test checks for that first, so a name
        // added to the list without a branch above fails clearly instead of calling empty
        // functions.
        return {};
    }
    static QStringList editNames()
    {
        // Each name must match a branch of edit() exactly. The 21 names give 42 rows, since each
        // is run with the sheet's own button and with the closing card.
        return {"subscription", "client", "service", "activity", "activity event", "personal event", "document",
                "stock item", "stock item card", "wishlist item", "expense", "declaration", "external tool",
                "contribution settings", "subscription settings", "external tools settings", "activity settings",
                "client settings", "service settings", "document settings", "stock settings"};
    }

    // The card « Quitter sans enregistrer ? » of closing the sheet, as its QML builds it.
    std::unique_ptr<AppAlertConfig> closingCard(const QString &kind)
    {
        UnsavedChangesGuard *guard = view().sheets()->unsavedChanges();
        // Closing is only requested. If the sheet has something unsaved, the guard raises its
        // alert and the sheet stays until an answer is given; if not, no alert is raised and the
        // caller gets a null pointer, which it reports as "closing did not ask".
        chain()->requestClose(chain()->keyOf(kind));
        if (!guard->showUnsavedChangesAlert())
            return nullptr;
        Alerts alerts;
        // The unique_ptr takes charge of deleting the card, and the caller must keep it alive
        // while one of its buttons runs.
        std::unique_ptr<AppAlertConfig> card(alerts.unsavedChangesAlert(guard));
        // The alert is lowered by hand, as no window answers it here. Left raised, it would make
        // the next call see an alert even if that closing had not asked.
        guard->setShowUnsavedChangesAlert(false);
        return card;
    }
    static bool run(AppAlertConfig *card, const QString &label)
    {
        // Finds the button by its visible label, so the labels in the tests must match the card's
        // wording to the letter. The function stops at the first match and returns false when
        // there is none, which the callers turn into a failure.
        for (AppDialogButton *button : card->buttons()) {
            if (button->label() == label) {
                button->run();
                return true;
            }
        }
        return false;
    }
    // « Enregistrer » of the sheet, or of the card its closing asks.
    void pressSave(const Edit &e, bool throughCard)
    {
        // The two ways must lead to the same result, which is why each edit is run with both. A
        // failed check in this helper ends the helper alone, so its callers ask
        // currentTestFailed() before going on.
        if (!throughCard) {
            QVERIFY(e.press());
            return;
        }
        const std::unique_ptr<AppAlertConfig> card = closingCard(e.kind);
        QVERIFY2(card, "closing did not ask");
        QVERIFY(run(card.get(), QStringLiteral("Enregistrer")));
    }
    // The session in the store and in the file hold the edit `edited` times,
    // the values from before it `old` times.
    void checkHeld(qsizetype edited, qsizetype old, const Edit &e)
    {
        // The save must have settled before this is called, since the store and the file are
        // compared with the same numbers. A snapshot is used for the store so that both sides are
        // plain sessions and can go through the same counters.
        const AppDatabase inStore = store().makeSnapshot();
        QCOMPARE(e.edited(inStore), edited);
        QCOMPARE(e.old(inStore), old);
        const std::optional<AppDatabase> onDisk = file();
        // Checked before the session is read below: an unreadable file is a failure of its own,
        // not a count of 0.
        QVERIFY(onDisk);
        QCOMPARE(e.edited(*onDisk), edited);
        QCOMPARE(e.old(*onDisk), old);
    }
    // A save of something else: what the store holds reaches the file.
    void saveSomethingElse()
    {
        CustomCalendarEvent other;
        other.id = QUuid::createUuid();
        // The title matches neither "Salon" nor "Salon du livre", so this extra event does not
        // disturb the counts of the personal event case.
        other.title = QStringLiteral("Rendez-vous");
        other.date = seedDay.addDays(3);
        other.createdAt = seedDay;
        // Appends to the list instead of setting it. Setting it would remove the seeded event of
        // the personal event case and with it the record whose old value is checked afterwards.
        store().editCustomCalendarEvents([&](QList<CustomCalendarEvent> &events) { events.append(other); });
        view().sheets()->saveConfirmedAction();
        QTRY_VERIFY(settled());
    }

    void saveSomethingElseOnceWritable()
    {
        // The blocked path is freed by removing the directory that stands there. No session is at
        // that path until the next save, so what is read afterwards was written by that save.
        QVERIFY(QDir(databasePath()).removeRecursively());
        saveSomethingElse();
    }

private Q_SLOTS:
    void initTestCase()
    {
        CalendarFixture::useParis();
        UiTest::setupApplication();
    }

    void init()
    {
        // A new window and sandbox for each row. Waiting for it to settle keeps a save begun at
        // start-up from being taken for the one a test is about to make.
        m_w = std::make_unique<MainWindowFixture>();
        QTRY_VERIFY(settled());
    }

    void cleanup()
    {
        // The editor was begun on the sheets of the window's view, so it goes first, while they
        // still exist.
        m_documentEditor.reset();
        m_w.reset();
    }

    void aFailedEditLeavesNothingBehind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("throughCard");
        // Each row name joins the edit and the way of saving, for example "client / card", and can
        // be given on the command line to run that case alone.
        for (const QString &name : editNames()) {
            QTest::newRow(qPrintable(name + " / sheet")) << name << false;
            QTest::newRow(qPrintable(name + " / card")) << name << true;
        }
    }
    void aFailedEditLeavesNothingBehind()
    {
        QFETCH(QString, name);
        QFETCH(bool, throughCard);
        const Edit e = edit(name);
        // Stops at once on a name that edit() has no branch for; the functions of such an Edit are
        // empty and calling one would throw.
        QVERIFY(!e.kind.isEmpty());
        e.seed();
        view().sheets()->saveConfirmedAction();
        QTRY_VERIFY(settled());
        // The starting point for all that follows: the old values once and no trace of the edit,
        // in the store and on disk. For a settings sheet this also shows that a new session does
        // not already hold the value about to be typed.
        checkHeld(0, 1, e);
        if (QTest::currentTestFailed())
            return;

        e.open();
        if (QTest::currentTestFailed())
            return;
        // On failure the message lists the kinds that are open, which tells a sheet that did not
        // open from one that opened under another kind.
        QVERIFY2(chain()->isOpen(e.kind), qPrintable(chain()->kinds().join(',')));
        QVERIFY(e.typedKept());
        // Typing alone must not reach the store. Without this check, an edit found there later
        // could not be blamed on the save.
        QCOMPARE(e.edited(store().makeSnapshot()), 0);

        // The write fails: the sheet keeps what was typed, the store what the file holds.
        QVERIFY(SlowSaves::blockSaves(databasePath()));
        pressSave(e, throughCard);
        if (QTest::currentTestFailed())
            return;
        // The save was accepted just before; its failure is known only once the write has ended.
        // The feedback and the store are therefore read after this wait, and reading them earlier
        // could show the edit still in place.
        QTRY_VERIFY(settled());
        QCOMPARE(feedbackTitle(), QStringLiteral("Enregistrement impossible"));
        QVERIFY(chain()->isOpen(e.kind));
        QVERIFY(e.typedKept());
        QCOMPARE(e.edited(store().makeSnapshot()), 0);
        // Together with the line before, this shows that the old record came back, not merely that
        // the edited one went away. A store left without the record would also count 0 edits.
        QCOMPARE(e.old(store().makeSnapshot()), 1);

        // « Quitter »: nothing of the edit stays.
        const std::unique_ptr<AppAlertConfig> card = closingCard(e.kind);
        QVERIFY2(card, "closing did not ask");
        QVERIFY(run(card.get(), QStringLiteral("Quitter")));
        QTRY_VERIFY(!chain()->isOpen(e.kind));
        QCOMPARE(e.edited(store().makeSnapshot()), 0);
        QCOMPARE(e.old(store().makeSnapshot()), 1);

        // A later save of something else does not write it either.
        QVERIFY(QDir(databasePath()).removeRecursively());
        // Clears the title left by the failure. The check after the second save expects another
        // title, and would otherwise find the old one.
        view().components()->setAppFeedback(ActionFeedback());
        saveSomethingElse();
        // The write of an unrelated event carries the whole session, so an edit left anywhere in
        // the store would now be on disk. The expected counts are those of the beginning.
        checkHeld(0, 1, e);
        if (QTest::currentTestFailed())
            return;

        // The same edit saved with the file writable is stored once.
        e.open();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(chain()->isOpen(e.kind));
        pressSave(e, throughCard);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(settled());
        // The sheet is expected to stay open in one case: the stock card saved with its own
        // button, where the right side is true && true. Saved through the closing card, the same
        // sheet gives true && false and must close, like all the others.
        QTRY_VERIFY(chain()->isOpen(e.kind) == (e.buttonKeepsItOpen && !throughCard));
        QVERIFY(feedbackTitle() != QStringLiteral("Enregistrement impossible"));
        // The counts are now reversed. One edited record and no old one means that the edit
        // replaced the record; a failed attempt that had left a copy behind would show here as 2.
        checkHeld(1, 0, e);
    }

    // An editor that replaces a record's picture or file, its save failing:
    // the record is put back with its old file, which is still on disk and
    // carried by the next save; once a save without it is written, it goes.
    // Also when the old file is named only by "database.cdb", a save before
    // having missed the user's own file (« Enregistrement incomplet »).
    void aFailedMediaEditKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("keptInDataFolderOnly");
        // Six kinds of media, each with and without the chosen file being writable at the seeding
        // save, make 12 rows.
        for (const char *name :
             {"external tool logo", "subscription logo", "client photo", "stock photo", "document PDF", "declaration file"}) {
            QTest::newRow(name) << name << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, kept in the data folder only").arg(name))) << name << true;
        }
    }
    void aFailedMediaEditKeepsTheOldFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, keptInDataFolderOnly);
        auto *tools = section<ExternalToolsState>("externalTools");
        SubscriptionsState *subscriptions = accounting()->subscriptions();
        auto *clients = section<ClientsState>("clients");
        auto *stock = section<StockState>("stock");
        const QUuid id = QUuid::createUuid();
        ContributionsState *contributions = accounting()->contributions();
        // Two of the cases take a PDF and the others an image, so the file to pick is made to suit
        // the field.
        const bool pdf = name == "document PDF" || name == "declaration file";
        const QString picture = m_w->sandbox.userPath(pdf ? QStringLiteral("picked/scan.pdf") : QStringLiteral("picked/logo.png"));
        if (pdf) {
            // The few bytes that open and close a PDF are enough here, as the test follows the
            // file and not its pages.
            StoreSandbox::writeBytes(picture, "%PDF-1.4\n%%EOF\n");
        } else {
            QImage image(8, 8, QImage::Format_ARGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(picture));
        }
        // Gives the record its first file. The same picture is picked again as the replacement, so
        // the old and the new file have equal content and can be told apart only by the URL each
        // import returns.
        const std::optional<QUrl> old = store().importMediaFile(QUrl::fromLocalFile(picture), QStringLiteral("old"), true);
        QVERIFY(old);
        const QString oldPath = old->toLocalFile();
        const QString oldName = QFileInfo(oldPath).fileName();
        // These functions are filled in by the branch for the case, and the steps after the
        // branches are common to all. They capture by reference, unlike those of edit(), because
        // they do not outlive this function; current reads the file's URL from the store, not from
        // the sheet.
        std::function<std::optional<QUrl>()> current;
        std::function<void()> seed, open, replace;
        std::function<bool()> press;
        if (name == "external tool logo") {
            seed = [&] {
                ExternalTool tool;
                tool.id = id;
                tool.name = QStringLiteral("Banque");
                tool.createdAt = seedDay;
                tool.logoURL = old;
                store().setExternalTools({tool});
            };
            open = [&] {
                tools->continueExternalToolsWithoutCode();
                tools->loadExternalToolIntoForm(idText(id));
            };
            replace = [&] {
                // A file is imported first and then handed to the form, so at this point it exists
                // on disk but no stored record names it. The import is expected to succeed, as its
                // result is used directly.
                tools->form()->applyLogoFile(*store().importMediaFile(QUrl::fromLocalFile(picture), "tool_logo", false));
            };
            press = [&] { return tools->saveExternalToolForm(); };
            current = [&] { return store().externalTools().value(0).logoURL; };
        } else if (name == "subscription logo") {
            seed = [&] {
                RecurringPurchase s = hosting(id);
                s.logoURL = old;
                store().setRecurringPurchases({s});
            };
            open = [&] {
                accounting()->selectAccountingTab(QStringLiteral("recurring"));
                subscriptions->startEditingRecurringPurchase(idText(id));
            };
            replace = [&] {
                subscriptions->editor()->selectLogoFile(
                    *store().importMediaFile(QUrl::fromLocalFile(picture), "subscription_logo", false));
            };
            press = [&] { return subscriptions->saveRecurringPurchase(); };
            current = [&] { return store().recurringPurchases().value(0).logoURL; };
        } else if (name == "client photo") {
            seed = [&] {
                ClientItem c;
                c.id = id;
                c.lastName = QStringLiteral("Martin");
                c.photoURL = old;
                store().setClients({c});
            };
            open = [&] { clients->startEditingClient(idText(id)); };
            // The form is given the picked file itself, not an imported one as in the logo cases,
            // and does the rest on its own.
            replace = [&] { clients->form()->choosePhoto(QUrl::fromLocalFile(picture)); };
            press = [&] { return clients->form()->save(); };
            current = [&] { return store().clients().value(0).photoURL; };
        } else if (name == "stock photo") {
            seed = [&] {
                StockItem item;
                item.id = id;
                item.title = QStringLiteral("Argile");
                item.photoURL = old;
                store().setStockItems({item});
            };
            open = [&] {
                stock->selectStockItem(id);
                stock->editSelection();
            };
            replace = [&] {
                stock->setFormPhoto(*store().importMediaFile(QUrl::fromLocalFile(picture), "stock_photo", false));
            };
            press = [&] { return stock->saveForm(); };
            current = [&] { return store().stockItems().value(0).photoURL; };
        } else if (name == "declaration file") {
            seed = [&] {
                URSSAFDeclaration d;
                d.id = id;
                d.year = 2025;
                d.periodIndex = 2;
                d.frequency = URSSAFDeclarationFrequency::trimestrial;
                d.caPrestationsServicesBNC = 1000;
                d.createdAt = seedDay;
                d.declarationFileURL = old;
                store().setUrssafDeclarations({d});
            };
            open = [&] {
                accounting()->selectAccountingTab(QStringLiteral("urssaf"));
                contributions->editURSSAFDeclaration(idText(id));
            };
            replace = [&] {
                // The answer to the file panel is queued before the attachment is asked for, so
                // that the call finds it waiting. Swapping the two lines would leave the panel
                // without an answer.
                m_w->panels.answers.enqueue(QUrl::fromLocalFile(picture));
                contributions->chooseURSSAFAttachment(ContributionsState::DeclarationFile);
            };
            press = [&] { return contributions->saveUrssafDeclaration(); };
            current = [&] { return store().urssafDeclarations().value(0).declarationFileURL; };
        } else {
            // The remaining name, "document PDF". As in edit(), the document needs an editor begun
            // on the key of its open sheet, kept in m_documentEditor so that replace and press can
            // use it.
            seed = [&] {
                CommercialDocumentItem invoice;
                invoice.id = id;
                invoice.kind = CommercialDocumentKind::invoice;
                invoice.number = QStringLiteral("F-2026-001");
                invoice.issueDate = seedDay;
                invoice.statusID = store().invoiceStatuses().value(0).id;
                invoice.importedPDFURL = old;
                store().setDocuments({invoice});
            };
            open = [&] {
                section<DocumentsState>("documents")->editDocument(idText(id));
                const QString key = chain()->keyOf(QStringLiteral("documentForm"));
                QVERIFY(!key.isEmpty());
                m_documentEditor = std::make_unique<DocumentEditor>();
                m_documentEditor->begin(view().sheets(), key, true, QVariantMap{{QStringLiteral("documentID"), idText(id)}});
            };
            replace = [&] { QVERIFY(m_documentEditor->importPDF(QUrl::fromLocalFile(picture))); };
            press = [&] { return m_documentEditor->save(); };
            current = [&] { return store().documents().value(0).importedPDFURL; };
        }

        const QString chosen = m_w->sandbox.userPath(QStringLiteral("mine.cdb"));
        // Gives the session a second file, chosen by the user, beside the database. In the rows
        // that keep the data folder only, this one is blocked first, so the seeding save reaches
        // the database alone.
        store().setDefaultCDBFile(QUrl::fromLocalFile(chosen));
        if (keptInDataFolderOnly) {
            QVERIFY(SlowSaves::blockSaves(chosen));
            // The missed file is reported as a critical message, which is expected in these rows.
            // QTest also fails the test if an announced message does not come, so this line checks
            // that the chosen file was really missed.
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde fichier choisi"));
        }
        seed();
        view().sheets()->saveConfirmedAction();
        QTRY_VERIFY(settled());
        // Confirms that the seeding save left the record on its old file. Without this, the same
        // comparison after the failure would prove nothing.
        QCOMPARE(current(), old);

        open();
        if (QTest::currentTestFailed())
            return;
        replace();
        if (QTest::currentTestFailed())
            return;
        // Now the database itself cannot be written, and this is the failure that must put the
        // record back.
        QVERIFY(SlowSaves::blockSaves(databasePath()));
        QVERIFY(press());
        QTRY_VERIFY(settled());
        QCOMPARE(feedbackTitle(), QStringLiteral("Enregistrement impossible"));
        // Put back with its file, which the next save carries.
        QCOMPARE(current(), old);
        QVERIFY2(QFileInfo::exists(oldPath), qPrintable(oldPath));
        // The file on disk is not enough: the embedded media are what a later save takes along, so
        // the old name must still be among them, or the restored record would be saved without its
        // picture.
        QVERIFY(store().embeddedMediaCache().contains(oldName));

        // Saved again with every file writable: the record takes the new
        // file, and the old one goes once that save is written.
        QVERIFY(QDir(databasePath()).removeRecursively());
        // The chosen path is a directory only in the rows that blocked it. In the others the
        // user's file may stand there, and it is left alone.
        QVERIFY(!QFileInfo(chosen).isDir() || QDir(chosen).removeRecursively());
        view().components()->setAppFeedback(ActionFeedback());
        // Pressed again without picking anything. The sheet is still open and must have kept the
        // new file through the failure, otherwise this save would store the old one.
        QVERIFY(press());
        QTRY_VERIFY(settled());
        QVERIFY(feedbackTitle() != QStringLiteral("Enregistrement impossible"));
        const std::optional<QUrl> taken = current();
        // Three things at once: the record names a file, it is not the old one, and it exists on
        // disk. A failed save that had deleted the new import would be caught by the last.
        QVERIFY(taken && taken != old && QFileInfo::exists(taken->toLocalFile()));
        // Retried, as the removal may come a little after the save has settled. Together with the
        // check before the second save, it fixes the order: the old file stays while a save
        // without it is unwritten and goes afterwards.
        QTRY_VERIFY2(!QFileInfo::exists(oldPath), qPrintable(oldPath));
        QVERIFY(!store().embeddedMediaCache().contains(oldName));
    }

    // « Terminé » confirmed in its sheet while the file cannot be written:
    // the activity stays as stored, the sheet for another try, and leaving
    // it leaves nothing for a later save.
    void aFailedFinishLeavesTheActivityAsStored()
    {
        ProjectItem activity;
        activity.id = QUuid::createUuid();
        activity.title = QStringLiteral("Exposition");
        activity.type = QStringLiteral("Client");
        activity.status = QStringLiteral("En cours");
        store().setProjects({activity});
        view().sheets()->saveConfirmedAction();
        QTRY_VERIFY(settled());
        ProjectsState *projects = section<ProjectsState>("projects");
        projects->selectProject(idText(activity.id));
        // Choosing this status does not change the activity yet; it opens a sheet that asks for
        // confirmation, whose presence is checked next.
        projects->chooseStatus(QStringLiteral("Terminé"));
        QVERIFY(chain()->isOpen(QStringLiteral("finishedStatus")));

        QVERIFY(SlowSaves::blockSaves(databasePath()));
        projects->confirmFinished();
        QTRY_VERIFY(settled());
        // The confirmation has its own flag for a save under way, so both it and the view must
        // have finished before the result is read.
        QTRY_VERIFY(!projects->isSavingFinish());
        QVERIFY(view().showSaveFailedAlert());
        QVERIFY(chain()->isOpen(QStringLiteral("finishedStatus")));
        // Compares the whole activity, not just its status, so anything else that finishing had
        // changed would be noticed too. The detail shown in the section is checked apart, since it
        // could lag behind the store.
        QCOMPARE(store().projects().first(), activity);
        QCOMPARE(projects->detail().status, activity.status);

        projects->cancelFinished();
        // Leaves the sheet first, then saves something unrelated to a writable file. The file must
        // show the activity with the status "En cours", which proves that nothing of the
        // confirmation was waiting in the store.
        saveSomethingElseOnceWritable();
        const std::optional<AppDatabase> onDisk = file();
        QVERIFY(onDisk);
        QCOMPARE(onDisk->projects.first().status, activity.status);
    }

    // A new declaration whose save failed made no notification: no toast,
    // no notification state for an identifier no declaration keeps.
    void aFailedNewDeclarationNotifiesNothing()
    {
        // Toasts are counted in this test, so the variable that hides them is removed. The last
        // line sets it again, because the environment belongs to the process and outlives this
        // test's window.
        qunsetenv("VELBRA_HIDE_TOASTS");
        view().changeHandlers()->setActive(true);
        // Lets the handlers finish with the changes already made before anything is counted. A
        // toast from start-up arriving late would otherwise be taken for one from the declaration.
        QTRY_VERIFY(view().changeHandlers()->pending() == ChangeHandlers::Steps());
        NotificationsState *notifications = view().notifications();
        QCOMPARE(notifications->toasts()->rowCount(), 0);
        // Heavy enough that the write is still on its way at the next turn.
        SlowSaves::addHeavyClients(&store());
        view().sheets()->saveConfirmedAction();
        // The session is now large, so the waits on its writes are given 20 seconds in place of
        // the default of QTRY_VERIFY.
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);

        accounting()->selectAccountingTab(QStringLiteral("urssaf"));
        accounting()->openCreationForm();
        accounting()->contributions()->form()->setUrssafFormCAPrestaBNC(QStringLiteral("1000"));
        QVERIFY(SlowSaves::blockSaves(databasePath()));
        QVERIFY(accounting()->contributions()->saveUrssafDeclaration());
        // Read before the event loop has had a turn: the declaration is in the store as soon as
        // the save is accepted. This is the window in which a handler could announce a declaration
        // that is about to be withdrawn.
        QCOMPARE(store().urssafDeclarations().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
        QCOMPARE(feedbackTitle(), QStringLiteral("Enregistrement impossible"));
        // The handlers must have nothing left to do before the toasts are counted. A count of 0
        // taken earlier could simply mean that the notification had not been made yet.
        QTRY_VERIFY(view().changeHandlers()->pending() == ChangeHandlers::Steps());
        QVERIFY(store().urssafDeclarations().isEmpty());
        QCOMPARE(notifications->toasts()->rowCount(), 0);
        const auto anyToPay = [](const NotificationStateMap &states) {
            // The keys are kept in a variable because keys() returns a new list at each call;
            // begin and end taken from two calls would belong to two different lists.
            const QStringList keys = states.keys();
            return std::any_of(keys.cbegin(), keys.cend(),
                               [](const QString &key) { return key.startsWith(QStringLiteral("urssaf.topay.")); });
        };
        QVERIFY(!anyToPay(store().notificationStates()));

        // Saved once the file can be written: its own notification, under its own identifier.
        QVERIFY(QDir(databasePath()).removeRecursively());
        // Saved again from the same form, with nothing typed anew. One toast is expected in all,
        // so the failed attempt must not be announced late.
        QVERIFY(accounting()->contributions()->saveUrssafDeclaration());
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
        QTRY_COMPARE(notifications->toasts()->rowCount(), 1);
        QCOMPARE(store().urssafDeclarations().size(), 1);
        // The identifier is read from the store now, after the save that worked, as the
        // declaration of the failed attempt is gone. The key is the prefix followed by this
        // identifier.
        const QString key = QStringLiteral("urssaf.topay.") + idText(store().urssafDeclarations().first().id);
        QTRY_VERIFY(store().notificationStates().contains(key));
        // Waits once more before reading the file, since the notification's state may have come
        // after the declaration's own write.
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
        const std::optional<AppDatabase> onDisk = file();
        QVERIFY(onDisk && onDisk->notificationStates);
        // Goes through what was written and allows one key under this prefix, that of the stored
        // declaration. A state left by the failed attempt would carry another identifier and fail
        // the comparison.
        for (const QString &written : onDisk->notificationStates->keys()) {
            if (written.startsWith(QStringLiteral("urssaf.topay.")))
                QCOMPARE(written, key);
        }
        qputenv("VELBRA_HIDE_TOASTS", "1");
    }

    // A badge colour of the subscription settings whose write failed goes
    // back in the store and the tab, stays chosen in the sheet, and closing
    // the sheet asks; its « Enregistrer » then stores it.
    void aFailedBadgeColourGoesBackAndTheSheetAsks()
    {
        SubscriptionsState *subscriptions = accounting()->subscriptions();
        const QString stored = store().urssafSettings().recurringBadgeMonthlyColorKey;
        // The colour chosen below must differ from the stored one, or a colour that went back
        // could not be told from one that stayed.
        QVERIFY(stored != QStringLiteral("green"));
        accounting()->selectAccountingTab(QStringLiteral("recurring"));
        accounting()->openSettingsSheet();
        QVERIFY(chain()->isOpen(QStringLiteral("recurringSettings")));

        QVERIFY(SlowSaves::blockSaves(databasePath()));
        // The choice is written at once, without the sheet's save button. It passes through two
        // places, the stored settings that the tab shows and the choice held by the sheet, and
        // after a failure these two must differ.
        subscriptions->setBadgeColor(QStringLiteral("Mensuel"), QStringLiteral("green"));
        // Shown at once, before the write's outcome.
        QCOMPARE(subscriptions->monthlyBadgeKey(), QStringLiteral("green"));
        QTRY_VERIFY(settled());
        QCOMPARE(feedbackTitle(), QStringLiteral("Enregistrement impossible"));
        QCOMPARE(store().urssafSettings().recurringBadgeMonthlyColorKey, stored);
        QCOMPARE(subscriptions->monthlyBadgeKey(), stored);
        // The sheet alone still shows green, while the store and the tab are back to the stored
        // colour. This difference is what closing must treat as an unsaved change.
        QCOMPARE(subscriptions->settingsMonthlyBadgeKey(), QStringLiteral("green"));
        QVERIFY(chain()->isOpen(QStringLiteral("recurringSettings")));

        // Closing asks; « Quitter » drops the choice.
        std::unique_ptr<AppAlertConfig> card = closingCard(QStringLiteral("recurringSettings"));
        QVERIFY2(card, "closing did not ask");
        QVERIFY(run(card.get(), QStringLiteral("Quitter")));
        QTRY_VERIFY(!chain()->isOpen(QStringLiteral("recurringSettings")));
        // With the choice dropped, the sheet's value falls back to the stored one, so opening the
        // sheet again does not show green.
        QCOMPARE(subscriptions->settingsMonthlyBadgeKey(), stored);
        QVERIFY(QDir(databasePath()).removeRecursively());
        saveSomethingElse();
        std::optional<AppDatabase> onDisk = file();
        QVERIFY(onDisk && onDisk->urssafSettings);
        QCOMPARE(onDisk->urssafSettings->recurringBadgeMonthlyColorKey, stored);

        // Chosen again with a failing write, then « Enregistrer » of the card once the file can be written.
        accounting()->openSettingsSheet();
        QVERIFY(SlowSaves::blockSaves(databasePath()));
        // Fails once more to bring the sheet into the same state as before, this time to leave it
        // through « Enregistrer ». The file is freed between this failure and the card, so the
        // card's save is the first that can succeed.
        subscriptions->setBadgeColor(QStringLiteral("Mensuel"), QStringLiteral("green"));
        QTRY_VERIFY(settled());
        QCOMPARE(store().urssafSettings().recurringBadgeMonthlyColorKey, stored);
        QVERIFY(QDir(databasePath()).removeRecursively());
        // The earlier card is deleted by this assignment. A new one is needed because a card
        // belongs to the closing that asked for it.
        card = closingCard(QStringLiteral("recurringSettings"));
        QVERIFY2(card, "closing did not ask");
        QVERIFY(run(card.get(), QStringLiteral("Enregistrer")));
        QTRY_VERIFY(settled());
        QTRY_VERIFY(!chain()->isOpen(QStringLiteral("recurringSettings")));
        // After the successful save the store, the tab and the file must agree on green, where
        // after the failure the sheet stood alone with it.
        QCOMPARE(store().urssafSettings().recurringBadgeMonthlyColorKey, QStringLiteral("green"));
        QCOMPARE(subscriptions->monthlyBadgeKey(), QStringLiteral("green"));
        onDisk = file();
        QVERIFY(onDisk && onDisk->urssafSettings);
        QCOMPARE(onDisk->urssafSettings->recurringBadgeMonthlyColorKey, QStringLiteral("green"));
    }

    // The calendar settings apply each change at once: one the file did not
    // take goes back, and the new tag's name stays typed in its form.
    void aFailedCalendarSettingGoesBack()
    {
        CalendarSettings *settings = section<CalendarState>("calendar")->settings();
        settings->open();
        QVERIFY(SlowSaves::blockSaves(databasePath()));
        settings->openNewCalendarTagForm();
        settings->setCalendarTagFormName(QStringLiteral("Sport"));
        settings->addCalendarTag();
        // Read before any turn of the event loop: the tag is in the store as soon as it is added.
        // It must be gone again once the write has failed, as the next checks show.
        QCOMPARE(store().customCalendarTags().size(), 1);
        QTRY_VERIFY(settled());
        QCOMPARE(feedbackTitle(), QStringLiteral("Enregistrement impossible"));
        QVERIFY(store().customCalendarTags().isEmpty());
        // The form has to be open again with its text, so that adding the tag later needs no
        // typing. The last part of the test relies on this.
        QVERIFY(settings->showAddCalendarTagInline());
        QCOMPARE(settings->calendarTagFormName(), QStringLiteral("Sport"));

        const QString key = CalendarEntries::untaggedKey;
        // The filter is flipped from whatever it is now, so the test does not depend on its
        // initial state. The file is still blocked, which makes this a second failing write, of a
        // switch instead of a new record.
        const bool visible = settings->isCalendarFilterVisible(key);
        settings->setCalendarFilterVisible(key, !visible);
        QTRY_VERIFY(settled());
        QCOMPARE(settings->isCalendarFilterVisible(key), visible);

        QVERIFY(QDir(databasePath()).removeRecursively());
        // Adds the tag straight from the text that was kept. One tag is then expected in the store
        // and in the file; two would mean that the failed attempt had left its own behind.
        settings->addCalendarTag();
        QTRY_VERIFY(settled());
        QVERIFY(!settings->showAddCalendarTagInline());
        QCOMPARE(store().customCalendarTags().size(), 1);
        const std::optional<AppDatabase> onDisk = file();
        QVERIFY(onDisk && onDisk->customCalendarTags);
        QCOMPARE(onDisk->customCalendarTags->size(), 1);
    }
};

QTEST_MAIN(TestFailedEdits)
#include "tst_failed_edits.moc"
