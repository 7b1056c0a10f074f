// The chain's host on screen: a sheet over a sheet as modal popups, Escape
// through the guard, the cards above the sheets, the popups' content.
// With VELBRA_SCREENSHOTS set to a folder, each state is saved there as PNG.

#include "components/unsaved_changes.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheet_registry.h"
#include "sheets/sheets_state.h"
#include "support/ui_test.h"

#include "sheets_fixture.h"

#include "support/source_paths.h"

#include <QQmlComponent>
#include <QQmlListReference>
#include <QQuickWindow>
#include <QtTest>

using namespace SheetsFixture;

namespace {

// The sheets' popups (name "sheetPopup") or the card layer ("sheetCardLayer"), while open.
QList<QObject *> openPopups(QQuickView *view, const QString &name)
{
    // Two walks are joined: the QObject tree below the root, searched by name, and the popup
    // property of each visual item named "sheetEntry". findChildren follows QObject parents alone,
    // so a popup held by an entry but parented elsewhere would be missed without the second walk.
    QList<QObject *> candidates = view->rootObject()->findChildren<QObject *>(name);
    for (QQuickItem *item : UiTest::allItems(view->rootObject())) {
        if (item->objectName() == QLatin1String("sheetEntry"))
            candidates.append(item->property("popup").value<QObject *>());
    }
    QList<QObject *> found;
    for (QObject *popup : candidates) {
        // An entry without a popup gives null here, and the entries' popups were gathered whatever
        // their name, so both are checked again. "opened" turns true once the enter transition has
        // ended, which is why the tests wait on the size of this list instead of reading it once.
        if (popup && popup->objectName() == name && popup->property("opened").toBool())
            found.append(popup);
    }
    return found;
}

// Reads the popup's own "content" property. The result is null while the popup has no such item,
// so a caller that cannot be sure of it checks or waits before using it.
QQuickItem *popupContent(QObject *popup)
{
    return popup->property("content").value<QQuickItem *>();
}

// Joins what is visible under the root with '|' between items, so that a phrase looked up with
// contains() cannot be matched by the end of one text and the start of the next.
QString texts(QQuickItem *root)
{
    QStringList all;
    for (QQuickItem *item : UiTest::allItems(root)) {
        // An item counts when it has both a text and a font, which leaves out items that merely
        // carry a text property. A control and its inner label may both be listed; the callers
        // look with contains(), so a repeated text does no harm.
        if (item->isVisible() && item->property("text").isValid() && item->metaObject()->indexOfProperty("font") >= 0)
            all.append(item->property("text").toString());
    }
    return all.join('|');
}

void shoot(QQuickView *view, const QString &name)
{
    // An unset and an empty variable both end here, before the wait below, so an ordinary run does
    // not pay 300 ms for each picture.
    const QByteArray folder = qgetenv("VELBRA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    // Lets running transitions and fades settle before the window is grabbed; a picture taken at
    // once could show a popup half faded in.
    QTest::qWait(300);
    view->grabWindow().save(QString::fromLocal8Bit(folder) + '/' + name + ".png");
}

} // namespace

// Each test drives SheetsState and its chain from C++, loads SheetHost.qml over them and then
// checks both sides: the popups on screen and the chain's own count and kinds. Stores, services
// and views are made anew in each test, but SheetRegistry is one instance for the whole process,
// so a test that changes it puts it back.
class TestSheetHost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    void sheetOverSheet_data()
    {
        // The value goes as it stands to the host's "appearance" property and also ends the names
        // of the pictures: the row "dark" saves sheet-over-sheet-Sombre.png.
        QTest::addColumn<QString>("appearance");
        QTest::newRow("dark") << "Sombre";
        QTest::newRow("light") << "Clair";
    }
    void sheetOverSheet()
    {
        QFETCH(QString, appearance);
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        auto store = storeOver(db);
        FakeServices services(store.get());
        SheetsState sheets(&services, nullptr);
        // The view is declared after the sheets state it is handed, so it is destroyed first and
        // no QML binding is left reading a deleted object. The other tests here keep the same
        // order.
        auto view = UiTest::load(SourcePaths::source("/tests/sheets/qml/SheetHost.qml"),
                                 {{"sheets", QVariant::fromValue(&sheets)}, {"appearance", appearance}},
                                 QSize(1280, 920));
        QVERIFY(view);

        // The order of the two calls is the order of the stack: clientForm, opened second, has to
        // end above projectSettings.
        sheets.chain()->open("projectSettings");
        sheets.chain()->open("clientForm");
        QTRY_COMPARE(openPopups(view.get(), "sheetPopup").size(), 2);
        const QList<QObject *> popups = openPopups(view.get(), "sheetPopup");
        // The list of popups follows the item tree and not the stack, so the upper one is told by
        // its kind; the z values compared next then confirm the stacking.
        QObject *top = popups.at(0)->property("kind").toString() == "clientForm" ? popups.at(0) : popups.at(1);
        QObject *bottom = top == popups.at(0) ? popups.at(1) : popups.at(0);
        QVERIFY(top->property("z").toReal() > bottom->property("z").toReal());
        QVERIFY(top->property("modal").toBool());
        // No editor is registered for clientForm at this point, so the host fills the sheet with
        // its placeholder, which names the kind and says that the editor is not available yet.
        QCOMPARE(popupContent(top)->objectName(), "sheetPlaceholder");
        QVERIFY(texts(popupContent(top)).contains("Cet éditeur n'est pas encore disponible."));
        QVERIFY(texts(popupContent(top)).contains("Formulaire de client"));
        // Within the window.
        QVERIFY(top->property("width").toReal() <= 1280 - 40);
        // The view is 1280 by 920, so the sheet may take at most 1240 by 880, which leaves 40
        // pixels of the window free in each direction.
        QVERIFY(top->property("height").toReal() <= 920 - 40);
        shoot(view.get(), "sheet-over-sheet-" + appearance);

        // The close button is reached with Tab and shows its focus.
        QQuickItem *closeButton = popupContent(top)->findChild<QQuickItem *>("sheetCloseButton");
        QVERIFY(closeButton);
        // The focus may arrive a little after the popup has opened, so it is waited for; the Tab
        // press below needs it as its starting point.
        QTRY_VERIFY(closeButton->hasActiveFocus());
        // Tab stays inside the sheet on top.
        QTest::keyClick(view.get(), Qt::Key_Tab);
        // Tab comes round to the same button. Any other item here would mean that the focus had
        // gone to another control or down to the sheet below.
        QCOMPARE(view->activeFocusItem(), closeButton);

        // A click outside closes nothing.
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(sheets.chain()->count(), 2);

        // Escape closes the top sheet without changes; with changes it asks.
        QTest::keyClick(view.get(), Qt::Key_Escape);
        QTRY_COMPARE(sheets.chain()->kinds(), QStringList{"projectSettings"});
        sheets.unsavedChanges()->setSettingsDirty(true);
        // The chain drops the sheet before its popup has finished closing. Waiting for a single
        // open popup makes sure that the next Escape goes to projectSettings and not to the sheet
        // on its way out.
        QTRY_VERIFY(openPopups(view.get(), "sheetPopup").size() == 1);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        // The guard answers within the key press, so the flag is read without waiting; the card
        // that shows the question takes its time to open and is waited for below.
        QVERIFY(sheets.unsavedChanges()->showUnsavedChangesAlert());
        QTRY_COMPARE(openPopups(view.get(), "sheetCardLayer").size(), 1);
        shoot(view.get(), "unsaved-changes-" + appearance);
        // Escape on the question answers "Annuler".
        QTest::keyClick(view.get(), Qt::Key_Escape);
        QVERIFY(!sheets.unsavedChanges()->showUnsavedChangesAlert());
        QTRY_COMPARE(openPopups(view.get(), "sheetCardLayer").size(), 0);
        // Cancelling the question leaves the chain as it was: projectSettings is still open, which
        // makes one sheet.
        QCOMPARE(sheets.chain()->count(), 1);
        sheets.chain()->closeAll();
        QTRY_COMPARE(openPopups(view.get(), "sheetPopup").size(), 0);
    }

    // A section's editor plugged into the chain; "Enregistrer" of the
    // unsaved-changes card starts its save, and the sheet closes only once
    // that save has written the file.
    void sectionEditor()
    {
        StoreSandbox sandbox;
        auto store = storeOver();
        FakeServices services(store.get());
        SheetsState sheets(&services, nullptr);
        auto view = UiTest::load(SourcePaths::source("/tests/sheets/qml/SheetHost.qml"), {{"sheets", QVariant::fromValue(&sheets)}},
                                 QSize(1280, 920));
        QVERIFY(view);
        // The content is set before the sheet is opened, so that the sheet is made with the test
        // editor instead of the placeholder.
        QVERIFY(SheetRegistry::instance().setContent("clientForm", QUrl::fromLocalFile(QFINDTESTDATA("qml/TestEditorSheet.qml"))));
        // The key names this one opening of the sheet. The save action is attached to it, and so
        // is the closing at the end of the save; the second argument reaches the editor as its
        // "editing" property.
        const QString key = sheets.chain()->open("clientForm", true);
        QTRY_COMPARE(openPopups(view.get(), "sheetPopup").size(), 1);
        QQuickItem *editor = popupContent(openPopups(view.get(), "sheetPopup").first());
        QVERIFY(editor);
        QCOMPARE(editor->objectName(), "testEditorSheet");
        QCOMPARE(editor->property("sheetKey").toString(), key);
        QVERIFY(editor->property("editing").toBool());
        int saves = 0;
        // Stands for the editor's own checks. While it is false the save action is counted but
        // starts no save, as with a form that refuses what was typed.
        bool checksPass = false;
        sheets.chain()->setSaveAction(key, [&] {
            ++saves;
            // saveInBackground tells by its return value whether a save was started, and runs the
            // given function afterwards; the sheet is closed from there and not from the action. A
            // QVERIFY that fails inside this lambda leaves the lambda alone, and the test goes on
            // to its next check.
            if (checksPass)
                QVERIFY(sheets.saveInBackground([&] { sheets.chain()->closeSheet(key); }));
        });

        // Finds "Enregistrer" on the card and clicks it. The button is looked up again on each
        // call, because the card goes away after an answer and a kept pointer could then be stale.
        auto pressSave = [&] {
            QQuickItem *saveButton = nullptr;
            QTRY_VERIFY(openPopups(view.get(), "sheetCardLayer").size() == 1);
            // The card builds its buttons once it is shown.
            const auto findSave = [&] {
                for (QQuickItem *item : UiTest::allItems(view->contentItem())) {
                    // The label is not on the item itself but on the object in its "button"
                    // property, which is null for the items that have none.
                    QObject *button = item->property("button").value<QObject *>();
                    if (item->objectName() == "alertButton" && item->isVisible() && button
                        && button->property("label").toString() == "Enregistrer")
                        saveButton = item;
                }
                return saveButton != nullptr;
            };
            QTRY_VERIFY(findSave());
            // A button still fading in may not take the click yet, so its opacity has to be
            // practically 1 first.
            QTRY_VERIFY(saveButton->isVisible() && saveButton->opacity() > 0.99);
            UiTest::click(view.get(), saveButton);
        };

        sheets.unsavedChanges()->setSettingsDirty(true);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        QVERIFY(sheets.unsavedChanges()->showUnsavedChangesAlert());
        pressSave();
        // First round: the action has run once but checksPass is false, so nothing is saved. The
        // question goes away and the sheet stays open, with its count still 1.
        QTRY_COMPARE(saves, 1);
        QTRY_VERIFY(!sheets.unsavedChanges()->showUnsavedChangesAlert());
        QCOMPARE(sheets.chain()->count(), 1);

        checksPass = true;
        // The first card must be gone before Escape is pressed again, or the key would answer that
        // card instead of reaching the sheet. The changes are still marked, so this Escape asks
        // once more.
        QTRY_COMPARE(openPopups(view.get(), "sheetCardLayer").size(), 0);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        pressSave();
        QTRY_COMPARE(saves, 2);
        // Second round: the count of saves goes from 1 to 2, the save starts, and its closing
        // function empties the chain. By then the state must no longer report a save in progress.
        QTRY_COMPARE(sheets.chain()->count(), 0);
        QVERIFY(!sheets.isSaving());
        // The registry outlives this test; an empty URL takes the test editor away so that later
        // tests do not find it under clientForm.
        SheetRegistry::instance().setContent("clientForm", QUrl());
    }

    // The host reads and compiles each kind's content on the engine's loading
    // thread as it starts, each content once, so that a sheet's first opening
    // only makes it.
    void readsEachKindsContentAhead()
    {
        StoreSandbox sandbox;
        auto store = storeOver();
        FakeServices services(store.get());
        SheetsState sheets(&services, nullptr);
        const QUrl content = QUrl::fromLocalFile(QFINDTESTDATA("qml/TestEditorSheet.qml"));
        // An unknown kind has no info and gives an empty URL, the same answer as a kind without
        // content.
        const auto contentOf = [](const char *kind) {
            const SheetKindInfo *info = SheetRegistry::instance().kindInfo(QString::fromLatin1(kind));
            return info ? info->content : QUrl();
        };
        const QUrl clientBefore = contentOf("clientForm");
        const QUrl projectBefore = contentOf("projectForm");
        // Two kinds are given the same file on purpose: the list of sources must then hold it once
        // and not twice. Kinds that have no content must not add an empty URL to it either.
        QVERIFY(SheetRegistry::instance().setContent("clientForm", content));
        QVERIFY(SheetRegistry::instance().setContent("projectForm", content));
        const QList<QUrl> sources = sheets.chain()->contentSources();
        QCOMPARE(sources.count(content), 1);
        QVERIFY(!sources.contains(QUrl()));

        auto view = UiTest::load(SourcePaths::source("/tests/sheets/qml/SheetHost.qml"), {{"sheets", QVariant::fromValue(&sheets)}},
                                 QSize(1280, 920));
        QVERIFY(view);
        QObject *host = view->rootObject()->findChild<QObject *>("sheetChainHost");
        QVERIFY(host);
        // Reads the host's QML list property by name. With a missing property the reference would
        // count 0 and fail the next check, since the sources hold at least the test editor.
        QQmlListReference readAhead(host, "readAhead");
        QCOMPARE(readAhead.count(), sources.size());
        QQmlComponent *ours = nullptr;
        for (qsizetype i = 0; i < readAhead.count(); ++i) {
            auto *component = qobject_cast<QQmlComponent *>(readAhead.at(i));
            QVERIFY(component);
            // The host keeps its components in the order of the sources, so both lists are
            // compared index by index.
            QCOMPARE(component->url(), sources.at(i));
            if (component->url() == content)
                ours = component;
        }
        QVERIFY(ours);
        // The component compiles in the background, so its status is waited for; Ready is reached
        // here although no sheet has been opened yet.
        QTRY_COMPARE(ours->status(), QQmlComponent::Ready);

        sheets.chain()->open("projectForm", true);
        QTRY_COMPARE(openPopups(view.get(), "sheetPopup").size(), 1);
        QQuickItem *editor = popupContent(openPopups(view.get(), "sheetPopup").first());
        QVERIFY(editor);
        QCOMPARE(editor->objectName(), "testEditorSheet");
        sheets.chain()->closeAll();
        SheetRegistry::instance().setContent("clientForm", clientBefore);
        SheetRegistry::instance().setContent("projectForm", projectBefore);
    }

    void popupsAndDeletion_data()
    {
        QTest::addColumn<QString>("appearance");
        QTest::newRow("dark") << "Sombre";
        QTest::newRow("light") << "Clair";
    }
    void popupsAndDeletion()
    {
        QFETCH(QString, appearance);
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        // A reference into the session, so these edits land in db itself. They have to be made
        // before storeOver(db) builds the store from it.
        ClientItem &client = db.clients.first();
        client.firstName = "Léa";
        client.email = "lea.martin@example.org";
        client.phone = "06 12 34 56 78";
        // The numbers tie the records together: the quote's statusID is id(40) and the invoice's
        // is id(41), which is how the document popup comes to show "Envoyé".
        db.quoteStatuses = {StoreSandbox::tag(40, "Envoyé", TagColorOption::blue)};
        db.invoiceStatuses = {StoreSandbox::tag(41, "Payé", TagColorOption::green)};
        ProjectItem activity = project(11, "Mariage au château");
        activity.linkedClientID = client.id;
        activity.type = "Événementiel";
        activity.notes = "Prévoir deux boîtiers et un éclairage d'appoint pour la salle.";
        activity.endDate = QDateTime(QDate(2026, 6, 20), QTime(12, 0));
        activity.events = {ProjectEvent{id(12), "Repérage", QDateTime(QDate(2026, 5, 2), QTime(10, 0)), "Château de Vaux", ""}};
        CustomCalendarEvent call;
        call.title = "Appel de cadrage";
        call.date = QDateTime(QDate(2026, 4, 20), QTime(9, 0));
        // The call and the quote each name the project from their own side and the project does
        // not list them, so its popup has to gather them by looking for its id in the other
        // records.
        call.linkedProjectIDs = {activity.id};
        db.customCalendarEvents = {call};
        CommercialDocumentItem quote = document(10, CommercialDocumentKind::quote, "D-2026-014");
        quote.clientID = client.id;
        quote.statusID = id(40);
        quote.linkedProjectIDs = {activity.id};
        CommercialDocumentLine session;
        session.title = "Reportage journée";
        session.priceTTC = 900;
        session.tvaRate = 20;
        CommercialDocumentLine album;
        album.title = "Album";
        album.priceTTC = 120;
        album.isOffered = true;
        CommercialDocumentLine discount;
        discount.kind = CommercialDocumentLineKind::discount;
        // With discountIsPercent set, this is a rate and not an amount: 5 means 5 %.
        discount.priceTTC = 5;
        discount.discountIsPercent = true;
        quote.lines = {session, album, discount};
        quote.notes = "Acompte de 30 % à la signature.";
        CommercialDocumentItem invoice = document(13, CommercialDocumentKind::invoice, "F-2026-031");
        invoice.clientID = client.id;
        invoice.statusID = id(41);
        db.documents = {quote, invoice};
        db.projects = {activity};
        auto store = storeOver(db);
        FakeServices services(store.get());
        SheetsState sheets(&services, nullptr);
        auto view = UiTest::load(SourcePaths::source("/tests/sheets/qml/SheetHost.qml"),
                                 {{"sheets", QVariant::fromValue(&sheets)}, {"appearance", appearance}},
                                 QSize(1280, 920));
        QVERIFY(view);

        // A linked document alone; Tab goes from control to control, each
        // ringed while it has the focus. (The client popup is the clients
        // section's panel: the window's tests open it.)
        sheets.openLinkedDocumentPopup(idString(10));
        QTRY_COMPARE(openPopups(view.get(), "sheetPopup").size(), 1);
        QObject *documentPopup = openPopups(view.get(), "sheetPopup").first();
        // The popup may be open before its content has been made, so the content is waited for
        // separately.
        QTRY_VERIFY(popupContent(documentPopup));
        QString shown = texts(popupContent(documentPopup));
        // Each text proves one link of the data: "Envoyé" comes from the status, "Offert" from the
        // album's isOffered and "Activité liée" from linkedProjectIDs. On failure the message
        // prints every text that was found.
        QVERIFY2(shown.contains("Devis · D-2026-014") && shown.contains("Envoyé") && shown.contains("Offert")
                     && shown.contains("Ouvrir dans Factures & Devis") && shown.contains("Activité liée"),
                 qPrintable(shown));
        shoot(view.get(), "document-popup-" + appearance);
        QTRY_VERIFY(popupContent(documentPopup)->findChild<QQuickItem *>("sheetCloseButton")->hasActiveFocus());
        for (int press = 0; press < 3; ++press) {
            QTest::keyClick(view.get(), Qt::Key_Tab);
            QQuickItem *focused = view->activeFocusItem();
            // visualFocus is true when the focus came from the keyboard, not from a click, so it
            // stands for the ring being drawn as well as for the focus itself.
            QVERIFY(focused && focused->property("visualFocus").toBool());
        }
        shoot(view.get(), "focus-" + appearance);
        UiTest::click(view.get(), popupContent(documentPopup)->findChild<QQuickItem *>("sheetCloseButton"));
        QTRY_COMPARE(sheets.chain()->count(), 0);

        // The project popup with its client deleted.
        store->editClients([](auto &clients) { clients.clear(); });
        // The project still carries the id of a client that the store no longer has. Its popup
        // must open all the same, with its event, call and quote, and without the client's name.
        sheets.openLinkedProjectPopup(idString(11));
        QTRY_COMPARE(openPopups(view.get(), "sheetPopup").size(), 1);
        QObject *projectPopup = openPopups(view.get(), "sheetPopup").first();
        QTRY_VERIFY(popupContent(projectPopup));
        shown = texts(popupContent(projectPopup));
        QVERIFY2(shown.contains("Mariage au château") && shown.contains("Repérage") && shown.contains("Appel de cadrage")
                     && shown.contains("Devis · D-2026-014") && shown.contains("Ouvrir dans Activités")
                     && !shown.contains("MARTIN"),
                 qPrintable(shown));
        shoot(view.get(), "project-popup-" + appearance);
        sheets.chain()->closeAll();

        // The deletion confirmation above an open sheet.
        sheets.chain()->open("stockForm");
        QVERIFY(sheets.requestDeletion("project", idString(11)));
        QTRY_COMPARE(openPopups(view.get(), "sheetCardLayer").size(), 1);
        QQuickItem *card = view->rootObject()->findChild<QQuickItem *>("deletionAlert");
        QVERIFY(card);
        QTRY_VERIFY(texts(card).contains("Le dossier « Mariage au château » sera supprimé définitivement."));
        shoot(view.get(), "deletion-" + appearance);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        // Escape on the card refuses the deletion: the target is emptied and the store keeps its
        // single project.
        QTRY_COMPARE(sheets.deletionTargetID(), QString());
        QCOMPARE(store->projects().size(), 1);
        sheets.chain()->closeAll();
    }
};

QTEST_MAIN(TestSheetHost)
#include "tst_sheet_host.moc"
