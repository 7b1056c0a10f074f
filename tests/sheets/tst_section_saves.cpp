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
#include "components/app_alert.h"
#include "components/components_state.h"
#include "components/unsaved_changes.h"
#include "contributions/contributions_state.h"
#include "contributions/declaration_form_state.h"
#include "documents/editor/document_editor.h"
#include "externaltools/external_tools_state.h"
#include "model/record_ids.h"
#include "projects/project_form_state.h"
#include "projects/projects_state.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "stock/stock_state.h"
#include "subscriptions/subscriptions_state.h"
#include "calendar/calendar_fixture.h"
#include "calendar/calendar_models.h"
#include "support/main_window_fixture.h"
#include "support/slow_saves.h"

#include <QtTest>

namespace {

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

template<class List>
qsizetype countOf(const std::optional<List> &list)
{
    return list ? list->size() : 0;
}

} // namespace

class TestSectionSaves : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_w;
    // The document form's editor, as its sheet holds one.
    std::unique_ptr<DocumentEditor> m_documentEditor;

    ContentView &view() const { return *m_w->view; }
    AppDataStore &store() const { return *m_w->store(); }
    template<class State>
    State *section(const char *key) const
    {
        return qobject_cast<State *>(view().section(QString::fromLatin1(key)));
    }
    AccountingState *accounting() const { return section<AccountingState>("accounting"); }
    QString databasePath() const { return m_w->sandbox.databasePath(); }
    // No save of the window left to finish.
    bool settled() const { return !view().isSaving(); }

    // "Nouveau" of the section, its one required field filled.
    void openFilledForm(Kind kind)
    {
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
        switch (kind) {
        case Kind::declaration: return accounting()->contributions()->saveUrssafDeclaration();
        case Kind::subscription: return accounting()->subscriptions()->saveRecurringPurchase();
        case Kind::expense: return accounting()->createAccountingPurchase();
        case Kind::client: return section<ClientsState>("clients")->form()->save();
        case Kind::service: return section<ServicesState>("services")->form()->save();
        case Kind::project: return section<ProjectsState>("projects")->form()->save();
        case Kind::stockItem:
        case Kind::wishlistItem: return section<StockState>("stock")->saveForm();
        case Kind::document: return m_documentEditor->save();
        case Kind::activityEvent: return section<ProjectsState>("projects")->saveEvent();
        case Kind::externalTool: return section<ExternalToolsState>("externalTools")->saveExternalToolForm();
        case Kind::personalEvent: return section<CalendarState>("calendar")->eventEditor()->saveCustomEvent();
        }
        return false;
    }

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
        case Kind::activityEvent: {
            qsizetype events = 0;
            for (const ProjectItem &activity : session.projects)
                events += activity.events.size();
            return events;
        }
        case Kind::externalTool: return countOf(session.externalTools);
        case Kind::personalEvent: return countOf(session.customCalendarEvents);
        }
        return -1;
    }
    qsizetype recordsOnDisk(Kind kind) const
    {
        const std::optional<AppDatabase> session = StoreSandbox::readSession(databasePath());
        return session ? recordsOf(kind, *session) : -1;
    }
    qsizetype recordsInStore(Kind kind) const { return recordsOf(kind, store().makeSnapshot()); }

    // The destructive button of the alert card over the window.
    bool confirmSectionAlert() const
    {
        AppAlertConfig *card = view().sectionAlertConfig();
        if (!card)
            return false;
        for (AppDialogButton *button : card->buttons()) {
            if (button->role() == AppDialogButton::Destructive) {
                button->run();
                return true;
            }
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        CalendarFixture::useParis();
        UiTest::setupApplication();
    }

    void init()
    {
        m_w = std::make_unique<MainWindowFixture>();
        QTRY_VERIFY(settled());
    }

    void cleanup()
    {
        m_documentEditor.reset();
        m_w.reset();
    }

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
        QCOMPARE(recordsInStore(k), 0);
        openFilledForm(k);
        QVERIFY(!view().sheets()->chain()->kinds().isEmpty());

        QVERIFY(SlowSaves::blockSaves(databasePath()));
        QVERIFY(pressSave(k));
        QTRY_VERIFY(settled());
        QCOMPARE(view().components()->appFeedback().title, QStringLiteral("Enregistrement impossible"));
        // The sheet stays for another try; the store let go of the record
        // the file never held.
        QVERIFY(!view().sheets()->chain()->kinds().isEmpty());
        QCOMPARE(recordsInStore(k), 0);

        QVERIFY(QDir(databasePath()).removeRecursively());
        QVERIFY(pressSave(k));
        QTRY_VERIFY(settled());
        QTRY_VERIFY(view().sheets()->chain()->kinds().isEmpty());
        QCOMPARE(recordsInStore(k), 1);
        QCOMPARE(recordsOnDisk(k), 1);
    }

    // A save asked while a new record's save was failing (here a confirmed
    // toggle) took its snapshot with the record; when it is written after
    // the record was taken back, the file would hold a record the store no
    // longer has. The take-back is followed by a save without it.
    void aRecordTakenBackLeavesTheFileToo()
    {
        URSSAFDeclaration declaration;
        declaration.id = QUuid::createUuid();
        declaration.year = 2025;
        declaration.periodIndex = 2;
        declaration.frequency = URSSAFDeclarationFrequency::monthly;
        declaration.cotisationAmount = 120;
        declaration.createdAt = QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC);
        store().setUrssafDeclarations({declaration});
        SlowSaves::addHeavyClients(&store());
        openFilledForm(Kind::service);

        QVERIFY(SlowSaves::blockSaves(databasePath()));
        // The file can be written again once the failed save has taken the
        // service back, while the toggle's save is still being encoded.
        const QMetaObject::Connection unblock = connect(&store(), &AppDataStore::servicesChanged, this, [this] {
            if (store().services().isEmpty())
                QDir(databasePath()).removeRecursively();
        });
        QVERIFY(pressSave(Kind::service));
        QCOMPARE(recordsInStore(Kind::service), 1);
        accounting()->contributions()->toggleURSSAFPaid(idText(declaration.id));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
        disconnect(unblock);

        QCOMPARE(recordsInStore(Kind::service), 0);
        const std::optional<AppDatabase> file = StoreSandbox::readSession(databasePath());
        QVERIFY(file && file->urssafDeclarations);
        QCOMPARE(file->services.size(), 0);
        QCOMPARE(file->urssafDeclarations->size(), 1);
        QVERIFY(file->urssafDeclarations->first().isPaid);

        // The sheet, still open, stores the service once.
        QVERIFY(pressSave(Kind::service));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
        QTRY_VERIFY(view().sheets()->chain()->kinds().isEmpty());
        QCOMPARE(recordsInStore(Kind::service), 1);
        QCOMPARE(recordsOnDisk(Kind::service), 1);
    }

    // While an editor's long save is being written, the confirmed actions of
    // the declarations, the subscriptions, the calendar and the deletion of a
    // record are taken at once and written after it.
    void confirmedActionsDuringASaveReachTheFile()
    {
        URSSAFDeclaration kept;
        kept.id = QUuid::createUuid();
        kept.year = 2025;
        kept.periodIndex = 2;
        kept.frequency = URSSAFDeclarationFrequency::monthly;
        kept.cotisationAmount = 120;
        kept.createdAt = QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC);
        URSSAFDeclaration deleted = kept;
        deleted.id = QUuid::createUuid();
        deleted.periodIndex = 3;
        store().setUrssafDeclarations({kept, deleted});
        RecurringPurchase subscription;
        subscription.id = QUuid::createUuid();
        subscription.name = QStringLiteral("Hébergement");
        subscription.amount = 12;
        subscription.frequency = RecurringFrequency::monthly;
        subscription.startDate = QDateTime(QDate(2025, 1, 10), QTime(9, 0), Qt::UTC);
        subscription.nextDueDate = subscription.startDate;
        subscription.createdAt = subscription.startDate;
        subscription.isActive = true;
        store().setRecurringPurchases({subscription});
        ClientItem client;
        client.id = QUuid::createUuid();
        client.lastName = QStringLiteral("Martin");
        SlowSaves::addHeavyClients(&store());
        store().editClients([&](QList<ClientItem> &clients) { clients.prepend(client); });
        CustomCalendarEvent dentist;
        dentist.id = QUuid::createUuid();
        dentist.title = QStringLiteral("Dentiste");
        dentist.date = CalendarFixture::at(2026, 6, 8, 10);
        dentist.createdAt = CalendarFixture::at(2026, 5, 1, 9);
        store().setCustomCalendarEvents({dentist});
        CalendarState *calendar = section<CalendarState>("calendar");
        calendar->setClock([] { return CalendarFixture::at(2026, 6, 1, 12); }, CalendarFixture::paris());
        calendar->loadCalendarCacheIfNeeded();
        QTRY_VERIFY(calendar->isCalendarCacheReady());

        // An editor's save of the heavy session: its sheet ignores another press meanwhile.
        openFilledForm(Kind::service);
        QVERIFY(pressSave(Kind::service));
        QVERIFY(!pressSave(Kind::service));
        ContributionsState *contributions = accounting()->contributions();
        contributions->toggleURSSAFPaid(idText(kept.id));
        contributions->deleteURSSAFDeclaration(idText(deleted.id));
        QVERIFY(confirmSectionAlert());
        SubscriptionsState *subscriptions = accounting()->subscriptions();
        subscriptions->toggleRecurringPause(idText(subscription.id));
        subscriptions->setBadgeColor(QStringLiteral("Mensuel"), QStringLiteral("green"));
        // The personal event's deletion from its detail, confirmed.
        calendar->tapDayCell(7);
        QCOMPARE(calendar->dayEntries()->entries().size(), 1);
        calendar->tapEntry(calendar->dayEntries()->entries().first().entryID);
        calendar->deletePopupCustomEvent();
        QVERIFY(confirmSectionAlert());
        QVERIFY(store().customCalendarEvents().isEmpty());
        SheetsState *sheets = view().sheets();
        QVERIFY(sheets->requestDeletion(QStringLiteral("client"), idText(client.id)));
        sheets->performDeletion(*sheets->deletionTarget());
        // All of it was still being written when the actions were taken.
        QVERIFY(view().sheets()->isSaving());

        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
        const std::optional<AppDatabase> file = StoreSandbox::readSession(databasePath());
        QVERIFY(file && file->urssafDeclarations && file->recurringPurchases && file->urssafSettings);
        QCOMPARE(file->urssafDeclarations->size(), 1);
        QCOMPARE(file->urssafDeclarations->first().id, kept.id);
        QVERIFY(file->urssafDeclarations->first().isPaid);
        QCOMPARE(file->recurringPurchases->size(), 1);
        QVERIFY(!file->recurringPurchases->first().isActive);
        QCOMPARE(file->urssafSettings->recurringBadgeMonthlyColorKey, QStringLiteral("green"));
        QVERIFY(std::none_of(file->clients.cbegin(), file->clients.cend(),
                             [&](const ClientItem &c) { return c.id == client.id; }));
        QCOMPARE(file->services.size(), 1);
        QVERIFY(file->customCalendarEvents && file->customCalendarEvents->isEmpty());
        QVERIFY(view().components()->appFeedback().title.isEmpty());
    }
};

QTEST_MAIN(TestSectionSaves)
#include "tst_section_saves.moc"
