// The personal event editor and the calendar settings inside a main view:
// what a save stores and where, the refused empty title, the link pickers,
// the filters' order and switches, tags added and deleted.

#include "calendar_fixture.h"

#include "calendar/calendar_choice_models.h"
#include "calendar/calendar_event_editor.h"
#include "calendar/calendar_settings.h"
#include "calendar/calendar_state.h"
#include "components/unsaved_changes.h"
#include "mainwindow/content_view.h"
#include "model/record_ids.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"
#include "support/main_window_fixture.h"

#include <QtTest>

using namespace CalendarFixture;

namespace {

// Ids fixed for the whole program, so that the records made in fill() can refer to one another and
// the tests can name them.
const QUuid martinID = numbered(1);
const QUuid duboisID = numbered(2);
const QUuid refonteID = numbered(30);
const QUuid siteID = numbered(31);
const QUuid quoteID = numbered(10);
const QUuid invoiceID = numbered(11);
const QUuid existingID = numbered(70);

// Splits the data between two clients: Martin has the activity "Refonte" and the quote, Dubois has
// "Site" and the invoice. The picker tests rely on this split to see which rows go when a client
// is chosen.
void fill(AppDataStore &store)
{
    ClientItem martin;
    martin.id = martinID;
    martin.lastName = QStringLiteral("Martin");
    ClientItem dubois;
    dubois.id = duboisID;
    // A professional client is listed under its company, as written; Martin, who has only a last
    // name, appears as "MARTIN".
    dubois.kind = ClientKind::professionnel;
    dubois.company = QStringLiteral("Éditions Dubois");
    store.setClients({martin, dubois});
    ProjectItem refonte;
    refonte.id = refonteID;
    refonte.title = QStringLiteral("Refonte");
    refonte.linkedClientID = martinID;
    ProjectItem site;
    site.id = siteID;
    site.title = QStringLiteral("Site");
    site.linkedClientID = duboisID;
    store.setProjects({refonte, site});
    CommercialDocumentItem quote;
    quote.id = quoteID;
    quote.kind = CommercialDocumentKind::quote;
    quote.number = QStringLiteral("D-2026-004");
    quote.clientID = martinID;
    quote.issueDate = at(2026, 6, 1, 9);
    CommercialDocumentItem invoice;
    invoice.id = invoiceID;
    invoice.kind = CommercialDocumentKind::invoice;
    invoice.number = QStringLiteral("F-2026-017");
    invoice.clientID = duboisID;
    invoice.issueDate = at(2026, 6, 1, 9);
    store.setDocuments({quote, invoice});
    CustomCalendarEvent existing;
    existing.id = existingID;
    existing.title = QStringLiteral("Dentiste");
    existing.date = at(2026, 6, 9, 10);
    existing.createdAt = at(2026, 1, 1, 8);
    existing.alertMinutes = 7; // not among the menu's choices
    CustomCalendarEvent other;
    other.title = QStringLiteral("Yoga");
    other.date = at(2026, 6, 10, 18);
    // The order matters: "Dentiste" is at index 1, where the editing test looks for it again after
    // the save.
    store.setCustomCalendarEvents({other, existing});
}

} // namespace

// The tests act through the editor, its pickers and the settings as the sheets would, then read
// the store to see what was kept. Each one starts from a new main view filled by fill(), so counts
// such as "two events" hold at the start of each test.
class TestCalendarEditor : public QObject
{
    Q_OBJECT

private:
    // Owns the view and the store that the accessors below reach. It is set between init() and
    // cleanup() only, so the accessors must not be used outside a test.
    std::unique_ptr<MainWindowFixture> m_fixture;

    AppDataStore &store() const { return *m_fixture->store(); }
    CalendarState *calendar() const
    {
        // The editor and the settings are both reached through this one section object, so what
        // one test step changes there is seen by the next.
        return qobject_cast<CalendarState *>(m_fixture->view->section(QStringLiteral("calendar")));
    }
    CalendarEventEditor *editor() const { return calendar()->eventEditor(); }
    CalendarSettings *settings() const { return calendar()->settings(); }
    SheetChain *chain() const { return m_fixture->view->sheets()->chain(); }
    // Asks the chain of sheets, not the editor, because the editor object can be used whether or
    // not its sheet is open.
    bool editorOpen() const { return chain()->isOpen(CalendarEventEditor::sheetKind); }

    // Keeps the order of the rows, so comparing with a list checks the sorting as well as the
    // content.
    static QStringList labels(const CalendarChoiceModel *model)
    {
        QStringList out;
        for (const CalendarChoiceRow &row : model->rows())
            out.append(row.label);
        return out;
    }

private Q_SLOTS:
    void initTestCase() { useParis(); }

    // QTest calls this before each test function and again for each data row, which keeps the two
    // rows of the empty-title test apart.
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        fill(store());
    }

    // Destroys the view and the store, and with them any sheet a test left open.
    void cleanup() { m_fixture.reset(); }

    void newEventGoesFirstWithItsTitleTrimmed()
    {
        calendar()->openNewCalendarEventSheet();
        QVERIFY(editorOpen());
        // The chain marks a sheet opened on an existing record as editing; a new event must not be
        // marked so.
        QVERIFY(!chain()->isEditing(chain()->keyOf(CalendarEventEditor::sheetKind)));
        editor()->editTitle(QStringLiteral("  Rendez-vous banque \n"));
        editor()->editLocation(QStringLiteral(" Lyon "));
        editor()->editNotes(QStringLiteral(" apporter le Kbis "));
        // Picks go by position in the menu: 4 is the 15-minute reminder and 3 the monthly
        // repetition, as the saved values below show. Reordering either menu breaks this test.
        editor()->pickAlert(4);
        editor()->pickRecurrence(3);
        QVERIFY(m_fixture->view->sheets()->unsavedChanges()->settingsDirty());
        QVERIFY(editor()->saveCustomEvent());
        // The save returns true at once, but the sheet may close later from the event loop, hence
        // the wait.
        QTRY_VERIFY(!editorOpen());
        const CustomCalendarEvent &saved = store().customCalendarEvents().first();
        // The two events of fill() plus the new one, which is placed before them.
        QCOMPARE(store().customCalendarEvents().size(), 3);
        QCOMPARE(saved.title, QStringLiteral("Rendez-vous banque"));
        // Only the title is trimmed; the blanks around the place and the notes are stored as
        // typed.
        QCOMPARE(saved.location, QStringLiteral(" Lyon "));
        QCOMPARE(saved.notes, QStringLiteral(" apporter le Kbis "));
        QCOMPARE(saved.alertMinutes, std::optional<qint64>(15));
        QCOMPARE(saved.recurrence, std::optional<QString>(QStringLiteral("monthly")));
        QVERIFY(!saved.customTagID);
    }

    // The title is refused by the footer, by Return and by "Enregistrer" of
    // the unsaved-changes card alike: the sheet stays with what was typed.
    void emptyTitleKeepsTheSheetAndWhatWasTyped_data()
    {
        QTest::addColumn<bool>("throughCard");
        QTest::newRow("save button") << false;
        QTest::newRow("card's Enregistrer") << true;
    }
    void emptyTitleKeepsTheSheetAndWhatWasTyped()
    {
        QFETCH(bool, throughCard);
        calendar()->openNewCalendarEventSheet();
        editor()->editTitle(QStringLiteral("   "));
        editor()->editNotes(QStringLiteral("à ne pas perdre"));
        editor()->editLocation(QStringLiteral("Paris"));
        if (throughCard) {
            // The notes typed above count as unsaved work, so the request brings up the card
            // instead of closing the sheet. saveAndClose() then goes through the same refusal as
            // the button.
            editor()->requestClose();
            QVERIFY(m_fixture->view->sheets()->unsavedChanges()->showUnsavedChangesAlert());
            m_fixture->view->sheets()->unsavedChanges()->saveAndClose();
        } else {
            QVERIFY(!editor()->saveCustomEvent());
        }
        // A sheet that closes does so with a delay, so an immediate check would pass even if it
        // were about to go. The wait gives a wrong close the time to happen.
        QTest::qWait(50);
        QVERIFY(editorOpen());
        QVERIFY(editor()->titleMissing());
        QCOMPARE(editor()->notes(), QStringLiteral("à ne pas perdre"));
        QCOMPARE(editor()->location(), QStringLiteral("Paris"));
        QCOMPARE(store().customCalendarEvents().size(), 2);
        // Typing a title clears the mark at once, without another attempt to save.
        editor()->editTitle(QStringLiteral("Titre"));
        QVERIFY(!editor()->titleMissing());
    }

    void editingKeepsIdentityCreationAndPlace()
    {
        // Stands for a click on a calendar entry. The entry's own id is random; what leads to the
        // stored event is customEventID.
        calendar()->showDetail([&] {
            CalendarEventItem entry;
            entry.setId(QUuid::createUuid());
            entry.setLinkedMenuKey(QStringLiteral("custom"));
            entry.setCustomEventID(existingID);
            entry.setDate(at(2026, 6, 9, 10));
            return entry;
        }());
        calendar()->editPopupCustomEvent();
        QVERIFY(editorOpen());
        QVERIFY(editor()->isEditing());
        QCOMPARE(editor()->title(), QStringLiteral("Dentiste"));
        // A reminder of an older file marks no choice and is kept unless one is picked.
        QCOMPARE(editor()->alertIndex(), -1);
        editor()->editTitle(QStringLiteral("Dentiste (contrôle)"));
        // Changes the day and leaves the time: 9 June at 10:00 becomes 12 June at 10:00.
        editor()->pickDay(2026, 6, 12);
        QVERIFY(editor()->saveCustomEvent());
        QTRY_VERIFY(!editorOpen());
        QCOMPARE(store().customCalendarEvents().size(), 2);
        // Still at index 1: an edited event is replaced where it stands and not moved to the front
        // like a new one.
        const CustomCalendarEvent &saved = store().customCalendarEvents().at(1);
        QCOMPARE(saved.id, existingID);
        QCOMPARE(saved.createdAt, at(2026, 1, 1, 8));
        QCOMPARE(saved.title, QStringLiteral("Dentiste (contrôle)"));
        QCOMPARE(saved.date, at(2026, 6, 12, 10));
        QCOMPARE(saved.alertMinutes, std::optional<qint64>(7));
    }

    // The reminder and the all-day switch can be changed and lost without a question; one
    // character in the title is enough to bring up the card.
    void closingAsksOnlyAfterTitleDateOrNotes()
    {
        calendar()->openNewCalendarEventSheet();
        editor()->pickAlert(2);
        editor()->setAllDayTicked(true);
        // The time field left as it shows (a new event's date holds seconds).
        const QTime shown = editor()->date().toLocalTime().time();
        // Picks only hour and minute, without the seconds the date holds. Comparing the full times
        // would take this for a change and ask before closing.
        editor()->pickTime(shown.hour(), shown.minute());
        editor()->requestClose();
        QVERIFY(!editorOpen());
        calendar()->openNewCalendarEventSheet();
        editor()->editTitle(QStringLiteral("x"));
        editor()->requestClose();
        QVERIFY(editorOpen());
        QVERIFY(m_fixture->view->sheets()->unsavedChanges()->showUnsavedChangesAlert());
    }

    void pickersFollowTheChosenClients()
    {
        calendar()->openNewCalendarEventSheet();
        // The pickers belong to the editor and are updated in place, so these pointers serve for
        // the whole test.
        CalendarLinkPicker *clients = editor()->clientPicker();
        CalendarLinkPicker *projects = editor()->projectPicker();
        CalendarLinkPicker *documents = editor()->documentPicker();
        // Clients by name (company or last name), every activity and document while none is chosen.
        QCOMPARE(labels(clients->rows()), (QStringList{QStringLiteral("Éditions Dubois"), QStringLiteral("MARTIN")}));
        QCOMPARE(labels(projects->rows()), (QStringList{QStringLiteral("Refonte"), QStringLiteral("Site")}));
        QCOMPARE(labels(documents->rows()),
                 (QStringList{QStringLiteral("Devis D-2026-004"), QStringLiteral("Facture F-2026-017")}));
        QCOMPARE(projects->summary(), QStringLiteral("Aucune activité"));

        projects->toggle(idText(siteID));
        projects->toggle(idText(refonteID));
        // The summary gives a count for several choices and the label itself for a single one, as
        // seen after the next step.
        QCOMPARE(projects->summary(), QStringLiteral("2 activités sélectionnées"));
        // Choosing Martin drops the activity of Dubois and narrows the lists.
        clients->toggle(idText(martinID));
        // "Site" belongs to Dubois, so it leaves the selection and not just the visible list.
        QCOMPARE(projects->selection(), QSet<QUuid>{refonteID});
        QCOMPARE(projects->summary(), QStringLiteral("Refonte"));
        QCOMPARE(labels(documents->rows()), QStringList{QStringLiteral("Devis D-2026-004")});
        QCOMPARE(clients->summary(), QStringLiteral("MARTIN"));
        // Removing the last client drops nothing.
        clients->toggle(idText(martinID));
        // The lists widen again without a client, but "Site" does not come back into the
        // selection.
        QCOMPARE(projects->selection(), QSet<QUuid>{refonteID});

        // Document search: the kind word or digits of the number; never both joined.
        documents->setSearchText(QStringLiteral("fac"));
        QCOMPARE(labels(documents->rows()), QStringList{QStringLiteral("Facture F-2026-017")});
        documents->setSearchText(QStringLiteral("004"));
        QCOMPARE(labels(documents->rows()), QStringList{QStringLiteral("Devis D-2026-004")});
        // The label reads "Devis D-2026-004", yet this text matches neither the kind nor the
        // number taken separately, so nothing is found.
        documents->setSearchText(QStringLiteral("devis 004"));
        QVERIFY(documents->rows()->rows().isEmpty());
        QCOMPARE(documents->emptyText(), QStringLiteral("Aucun document trouvé"));
        // Accents count, letter case does not.
        clients->setSearchText(QStringLiteral("editions"));
        QVERIFY(clients->rows()->rows().isEmpty());
        clients->setSearchText(QStringLiteral("ÉDITIONS"));
        QCOMPARE(clients->rows()->rows().size(), 1);
        // Opening a picker empties its search.
        clients->open();
        QCOMPARE(clients->searchText(), QString());

        editor()->editTitle(QStringLiteral("Point"));
        QVERIFY(editor()->saveCustomEvent());
        QTRY_VERIFY(!editorOpen());
        // The activity is saved although no client is selected any more: the link stands on its
        // own.
        QCOMPARE(store().customCalendarEvents().first().linkedProjectIDs, QList<QUuid>{refonteID});
    }

    void pickersShowTheSessionAsItIsWhileOpenAndOnReopening()
    {
        calendar()->openNewCalendarEventSheet();
        CalendarLinkPicker *clients = editor()->clientPicker();
        // The store takes whole lists, so a copy is extended and handed back. The picker must
        // follow that change with the sheet still open.
        QList<ClientItem> withBernard = store().clients();
        ClientItem bernard;
        bernard.lastName = QStringLiteral("Bernard");
        withBernard.append(bernard);
        store().setClients(withBernard);
        QCOMPARE(labels(clients->rows()),
                 (QStringList{QStringLiteral("BERNARD"), QStringLiteral("Éditions Dubois"), QStringLiteral("MARTIN")}));
        // Nothing was typed, so the sheet closes at once and without a question.
        editor()->requestClose();
        QVERIFY(!editorOpen());

        // Changed while the sheet is closed: shown once it opens again.
        store().setProjects({store().projects().first()});
        QList<CommercialDocumentItem> documents = store().documents();
        // Has no client; it must still be listed, since no client is chosen in the reopened sheet.
        CommercialDocumentItem invoice;
        invoice.kind = CommercialDocumentKind::invoice;
        invoice.number = QStringLiteral("F-2026-018");
        invoice.issueDate = at(2026, 6, 2, 9);
        documents.append(invoice);
        store().setDocuments(documents);
        // Only Martin remains. The invoice of Dubois is still expected below, so a document does
        // not vanish from the picker with its client.
        store().setClients(store().clients().mid(0, 1));
        calendar()->openNewCalendarEventSheet();
        QCOMPARE(labels(clients->rows()), QStringList{QStringLiteral("MARTIN")});
        QCOMPARE(labels(editor()->projectPicker()->rows()), QStringList{QStringLiteral("Refonte")});
        QCOMPARE(labels(editor()->documentPicker()->rows()),
                 (QStringList{QStringLiteral("Devis D-2026-004"), QStringLiteral("Facture F-2026-017"),
                              QStringLiteral("Facture F-2026-018")}));
    }

    // Covers both ways of placing a new tag: among the rows of the default order, and at the end
    // of an order the user has saved.
    void filtersKeepTheUsersOrder()
    {
        const QList<CalendarChoiceRow> rows = settings()->filters()->rows();
        QCOMPARE(rows.size(), 10);
        // The key and the label differ on purpose: the key "Projets" is what preferences store,
        // while the screen says "Activités". Renaming the key would detach the saved filters.
        QCOMPARE(rows.at(5).key, QStringLiteral("Projets"));
        QCOMPARE(rows.at(5).label, QStringLiteral("Activités"));
        QCOMPARE(rows.last().key, QStringLiteral("custom_untagged"));
        // A new tag comes before "Sans tags" while no order is saved…
        settings()->openNewCalendarTagForm();
        // With no name typed yet, the tag cannot be added.
        QVERIFY(!settings()->canAddTag());
        settings()->editTagName(QStringLiteral("  Sport  "));
        settings()->pickTagColor(QStringLiteral("#30D158"));
        settings()->addCalendarTag();
        // The form goes once the file holds the tag.
        QTRY_VERIFY(!settings()->showAddCalendarTagInline());
        QCOMPARE(store().customCalendarTags().size(), 1);
        QCOMPARE(store().customCalendarTags().first().name, QStringLiteral("Sport"));
        QCOMPARE(store().customCalendarTags().first().hexColor, QStringLiteral("#30D158"));
        // Index 9 is where "Sans tags" stood; that row now comes tenth, after the new tag.
        QCOMPARE(settings()->filters()->rows().at(9).label, QStringLiteral("Sport"));
        // …and after it once the user ordered the list.
        settings()->moveCalendarFilters(0, 2);
        // One move saves the whole list, not just the row moved: the 10 first rows and "Sport"
        // give 11 keys.
        QCOMPARE(store().preferences().calendarFilterOrder.size(), 11);
        QCOMPARE(store().preferences().calendarFilterOrder.at(2), QStringLiteral("Échéances factures"));
        settings()->openNewCalendarTagForm();
        settings()->editTagName(QStringLiteral("Famille"));
        settings()->addCalendarTag();
        // The saved order does not know the new tag, so it goes to the end, behind "Sans tags"
        // too.
        QCOMPARE(settings()->filters()->rows().last().label, QStringLiteral("Famille"));
    }

    void switchesAppendOnceAndRemoveEveryOccurrence()
    {
        // Starts with a key stored twice. Hiding another filter appends its key and leaves the
        // pair alone, while showing URSSAF must remove both, or the filter would stay hidden.
        store().editPreferences([](AppPreferences &p) { p.calendarHiddenFilters = {QStringLiteral("URSSAF"), QStringLiteral("URSSAF")}; });
        settings()->setCalendarFilterVisible(QStringLiteral("Achats"), false);
        QCOMPARE(store().preferences().calendarHiddenFilters,
                 (QStringList{QStringLiteral("URSSAF"), QStringLiteral("URSSAF"), QStringLiteral("Achats")}));
        settings()->setCalendarFilterVisible(QStringLiteral("URSSAF"), true);
        QCOMPARE(store().preferences().calendarHiddenFilters, QStringList{QStringLiteral("Achats")});
        // The switches must not save an order as a side effect, since a saved order changes where
        // new tags go.
        QVERIFY(store().preferences().calendarFilterOrder.isEmpty());
    }

    void deletingATagUntagsItsEvents()
    {
        const QUuid tagID = QUuid::createUuid();
        store().setCustomCalendarTags({CustomCalendarTag{tagID, QStringLiteral("Sport"), QStringLiteral("#30D158")}});
        // Puts the tag on both events of fill(), so the loop below sees more than one untagged.
        store().editCustomCalendarEvents([&](QList<CustomCalendarEvent> &events) {
            for (CustomCalendarEvent &event : events)
                event.customTagID = tagID;
        });
        store().editPreferences([&](AppPreferences &p) { p.calendarHiddenFilters = {idText(tagID)}; });
        // The tag is named by the text form of its id, the same text that serves as its filter
        // key.
        settings()->deleteCalendarTag(idText(tagID));
        QVERIFY(store().customCalendarTags().isEmpty());
        for (const CustomCalendarEvent &event : store().customCalendarEvents())
            QVERIFY(!event.customTagID);
        // The deleted tag's key stays and matches nothing.
        QCOMPARE(store().preferences().calendarHiddenFilters, QStringList{idText(tagID)});
    }
};

// These tests open a full main view, so they need a GUI application, unlike the tests of the copy.
QTEST_MAIN(TestCalendarEditor)
#include "tst_calendar_editor.moc"
