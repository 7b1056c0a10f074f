// The contract between the main view and its sections: a section built from
// the store and fake services alone, then registered in the main view, which
// walks its sections for the menu commands, the gear button, the alert cards
// and the page shown.

#include "appcore/launch_state.h"
#include "components/action_feedback.h"
#include "components/app_alert.h"
#include "mainwindow/content_view.h"
#include "section/section_state.h"
#include "store/app_data_store.h"
#include "support/fake_section_services.h"
#include "support/main_window_fixture.h"
#include "support/slow_saves.h"
#include "support/test_section.h"
#include "support/ui_test.h"

#include <QQuickItem>
#include <QtTest>
#include "support/source_paths.h"

namespace {

// A record selected in a section, with what was asked of it.
struct Record
{
    // Read afresh through the section's callback, so a test selects or deselects the record by
    // writing here. The section is not told: see selectionDidChange() in the registration test.
    bool selected = false;
    int edits = 0;
    int exports = 0;
    int clears = 0;
};

// The callbacks hold the record by reference, so it must be alive whenever the section calls them.
// Clearing both deselects the record and counts the call, which lets a test tell "was cleared"
// from "was not selected". An action that is not asked for stays empty, which stands for a kind of
// record that does not offer it.
SectionState::Selection selectionOf(RecordSelection kind, Record &record, bool editable, bool exports)
{
    SectionState::Selection selection{kind, [&record] { return record.selected; }, [&record] {
                                          record.selected = false;
                                          ++record.clears;
                                      }};
    if (editable)
        selection.edit = [&record] { ++record.edits; };
    if (exports)
        selection.exportPDF = [&record] { ++record.exports; };
    return selection;
}

} // namespace

// The tests start with a section alone, giving it Record objects through selectionOf() and
// counting which callbacks it runs. They then register sections in a real ContentView from
// MainWindowFixture and check that commands, alerts, saves and pages pass between the two.
// Sections reach the view through their services, and the view reaches sections by menu key. Save
// results arrive after the asking call has returned, so they are awaited.
class TestSectionContract : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    // Built without the main view: the store and the fake services only.
    void sectionAnswersTheMainViewsQuestions()
    {
        // Made before the store so that the store opens in the private folder, and destroyed after
        // it for the same reason.
        StoreSandbox sandbox;
        AppDataStore store;
        FakeSectionServices services(&store);
        TestSection section(&store, &services, QStringList{QStringLiteral("stock")});
        Record item;
        Record wish;
        // The stock item offers editing but no export, and the wishlist item offers neither, so
        // the checks below can tell a missing action from a missing selection.
        section.addSelection(selectionOf(RecordSelection::stockItem, item, true, false));
        section.addSelection(selectionOf(RecordSelection::wishlistItem, wish, false, false));

        QVERIFY(!section.canCreate());
        QVERIFY(!section.hasSelection());
        QVERIFY(!section.canEdit());
        QVERIFY(!section.canExportPDF());
        QVERIFY(!section.showsSettingsButton());

        // A wishlist item enables "Modifier", which edits stock items only.
        wish.selected = true;
        QVERIFY(section.canEdit());
        section.editSelection();
        QCOMPARE(wish.edits + item.edits, 0);
        // Both records are now selected, and the edit goes to the stock item.
        item.selected = true;
        section.editSelection();
        QCOMPARE(item.edits, 1);
        // The selected stock item has no export action, so the call must pass without effect.
        section.exportPDF();
        QCOMPARE(item.exports, 0);

        // Clearing by kind leaves the other kinds alone.
        section.clearSelections(RecordSelection::wishlistItem);
        QCOMPARE(wish.clears, 1);
        QCOMPARE(item.clears, 0);
        section.clearSelections();
        QCOMPARE(item.clears, 1);
        QVERIFY(!section.hasSelection());

        // The first form whose condition holds opens.
        QStringList opened;
        QString tab = QStringLiteral("none");
        // Forms are tried in the order they were added, and an empty condition holds at all times,
        // so the fallback has to come last. With tab "none" the first is passed over and
        // "fallback" opens; with tab "a" the first one opens and the fallback is not reached.
        section.addCreationForm([&tab] { return tab == "a"; }, [&opened] { opened << "a"; });
        section.addCreationForm({}, [&opened] { opened << "fallback"; });
        QVERIFY(section.canCreate());
        section.openCreationForm();
        tab = QStringLiteral("a");
        section.openCreationForm();
        QCOMPARE(opened, (QStringList{"fallback", "a"}));

        // What the section asks of the services reaches them.
        section.services()->showFeedback(ActionFeedback::make("Enregistré", "ok", ActionFeedback::Success));
        QCOMPARE(services.feedbacks.size(), 1);
        bool saved = false;
        section.services()->saveInBackground([&saved] { saved = true; });
        QCOMPARE(services.backgroundSaves, 1);
        QVERIFY(!saved); // never inside the call
        // The callback needs a turn of the event loop. Callers can therefore finish their own work
        // after asking for a save, before its result comes in.
        QTRY_VERIFY(saved);
        section.services()->presentAlert(new AppAlertConfig("trash", Qt::red, "Supprimer ?", "Définitivement."));
        QCOMPARE(services.alertTitles, QStringList{"Supprimer ?"});
    }

    void settingsButtonFollowsTheSectionsRule_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("applies");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("shows");
        // The enum travels through the data table as an int, which needs no type registration, and
        // is cast back when the sheet is set.
        const int always = int(SectionState::SettingsButton::Always);
        const int whileNone = int(SectionState::SettingsButton::WhileNothingSelected);
        QTest::newRow("always") << always << true << false << true;
        QTest::newRow("always, selected") << always << true << true << true;
        QTest::newRow("not applying") << always << false << false << false;
        QTest::newRow("while none, none") << whileNone << true << false << true;
        QTest::newRow("while none, selected") << whileNone << true << true << false;
    }
    void settingsButtonFollowsTheSectionsRule()
    {
        QFETCH(int, button);
        QFETCH(bool, applies);
        QFETCH(bool, selected);
        QFETCH(bool, shows);
        // The rule needs neither store nor view: the section gets a null store and services
        // without one.
        FakeSectionServices services;
        TestSection section(nullptr, &services, QStringList{QStringLiteral("clients")});
        Record client;
        client.selected = selected;
        section.addSelection(selectionOf(RecordSelection::client, client, true, false));
        int opened = 0;
        section.setSettingsSheet([applies] { return applies; }, [&opened] { ++opened; },
                                 SectionState::SettingsButton(button));
        QCOMPARE(section.showsSettingsButton(), shows);
        section.openSettingsSheet();
        // Opening obeys the same rule as the button: asked for while the button is hidden, as in
        // "not applying", the sheet stays closed and the count is 0.
        QCOMPARE(opened, shows ? 1 : 0);
    }

    void registeredSectionReplacesItsPlaceholder()
    {
        MainWindowFixture f;
        ContentView &view = *f.view;
        view.addSection(new PlaceholderSection(view.store(), view.services(), QStringLiteral("externalTools"),
                                               QStringLiteral("pages/ExternalToolsPage"), true));
        SectionState *placeholder = view.section(QStringLiteral("externalTools"));
        QVERIFY(placeholder);
        // The page is given as a path without extension, and the section turns it into a resource
        // address under the main window's qml folder with ".qml" added.
        QCOMPARE(placeholder->pageSource(), QUrl("qrc:/VelbraZevi/mainwindow/qml/pages/ExternalToolsPage.qml"));
        // Counted with the placeholder in place. An equal count after the next registration shows
        // that the new section took over the key instead of being added beside the old one.
        const qsizetype count = view.sections().size();

        auto *documents = new TestSection(view.store(), view.services(), QStringList{QStringLiteral("externalTools")});
        Record document;
        documents->addSelection(selectionOf(RecordSelection::document, document, true, true));
        view.addSection(documents);
        QCOMPARE(view.sections().size(), count);
        QCOMPARE(view.section(QStringLiteral("externalTools")), documents);

        // Without a page of its own, and for keys without a section, the page
        // falls back to the settings page.
        view.setSelectedMenuKey(QStringLiteral("externalTools"));
        // The section is current even though the page shown is the settings page: commands go by
        // the section, not by the page.
        QCOMPARE(view.currentSection(), documents);
        QCOMPARE(view.pageSource(), QUrl("qrc:/VelbraZevi/settings/qml/SettingsPage.qml"));
        view.setSelectedMenuKey(QStringLiteral("nowhere"));
        QVERIFY(!view.currentSection());
        QCOMPARE(view.pageSource(), QUrl("qrc:/VelbraZevi/settings/qml/SettingsPage.qml"));

        // The menu commands follow the selection the section announces.
        view.setSelectedMenuKey(QStringLiteral("externalTools"));
        // The section's record can be exported, but it is not selected yet, so the command stays
        // off.
        QVERIFY(!MenuCommandsState::shared().canPDF());
        document.selected = true;
        // Changing the record alone tells the view nothing. A section has to announce the change,
        // or the menu commands keep their former state.
        documents->selectionDidChange();
        QVERIFY(MenuCommandsState::shared().canPDF());
        QVERIFY(MenuCommandsState::shared().canEdit());
        view.handleShortcutPDF();
        view.handleShortcutEdit();
        QCOMPARE(document.exports, 1);
        QCOMPARE(document.edits, 1);
        view.clearSelections();
        QVERIFY(!document.selected);
    }

    void sectionAlertShowsUntilDismissed()
    {
        MainWindowFixture f;
        ContentView &view = *f.view;
        // Three changes are expected by the end: the first alert, its replacement by the second,
        // and the dismissal.
        QSignalSpy changed(&view, &ContentView::sectionAlertChanged);
        QVERIFY(view.sectionAlertKey().isEmpty());
        auto *first = new AppAlertConfig("trash", Qt::red, "Supprimer ?", "");
        view.services()->presentAlert(first);
        QCOMPARE(view.sectionAlertKey(), first->identifier());
        QCOMPARE(view.sectionAlertConfig(), first);
        QPointer<AppAlertConfig> replaced(first);
        auto *second = new AppAlertConfig("trash", Qt::red, "Archiver ?", "");
        view.services()->presentAlert(second);
        QCOMPARE(view.sectionAlertKey(), second->identifier());
        // The replaced config is deleted, possibly after the call has returned, hence the wait.
        // Once presented, a config no longer belongs to the caller, who must not keep a bare
        // pointer to it.
        QTRY_VERIFY(!replaced);
        view.dismissSectionAlert();
        QVERIFY(view.sectionAlertKey().isEmpty());
        QCOMPARE(changed.count(), 3);
    }

    // A section's save never holds the window: the capsule shows until the
    // last save asked for is written; a failure is shown, then handed to the
    // flow. When only the user's own file failed, the application's copy
    // holds the change: the flow goes on as saved, and the alert says where
    // the session is and where not.
    void backgroundSaveFailureIsShownThenHandedOn()
    {
        MainWindowFixture f;
        ContentView &view = *f.view;
        view.setShowLaunchOverlay(false);
        // The block stands at the database path as a folder, which is how it is removed further
        // down; a file cannot be written in its place.
        QVERIFY(SlowSaves::blockSaves(f.sandbox.databasePath()));
        bool saved = false;
        // Optional, so that a failure handed on with an empty message still differs from no
        // failure at all.
        std::optional<QString> failed;
        int firstDone = 0;
        // Both outcomes raise the same counter: it reads 1 when this first request has been
        // answered once, whichever way its save went.
        view.services()->saveInBackground([&firstDone] { ++firstDone; }, [&firstDone](const QString &) { ++firstDone; });
        view.services()->saveInBackground([&saved] { saved = true; }, [&failed](const QString &error) { failed = error; });
        QVERIFY(view.isSaving());
        QVERIFY(!failed && !saved && firstDone == 0); // never inside the call
        QTRY_COMPARE(firstDone, 1);
        QTRY_VERIFY(failed);
        QVERIFY(!saved);
        // The second request was the last one, so its failure also ends the saving state, and the
        // alert shows the same text that the callback received.
        QVERIFY(!view.isSaving());
        QVERIFY(view.showSaveFailedAlert());
        QCOMPARE(view.saveFailedMessage(), *failed);

        // Lowered by hand, so that finding it raised again below can only come from the next save.
        view.setShowSaveFailedAlert(false);
        QVERIFY(QDir(f.sandbox.databasePath()).removeRecursively());
        // The folder "removed" does not exist, so writing the chosen file fails while the
        // application's own copy, unblocked just above, can be written.
        view.store()->setDefaultCDBFile(QUrl::fromLocalFile(f.sandbox.root() + "/removed/usb.cdb"));
        // Has to come before the save. It also acts as a check: QtTest fails the test if the
        // expected message does not appear.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde fichier choisi"));
        saved = false;
        failed.reset();
        view.services()->saveInBackground([&saved] { saved = true; }, [&failed](const QString &error) { failed = error; });
        QTRY_VERIFY(saved);
        // The caller sees a plain success. The half failure reaches the user through the alert,
        // not through the failure callback.
        QVERIFY(!failed);
        QVERIFY(view.showSaveFailedAlert());
        QVERIFY2(view.saveFailedMessage().startsWith("La session est enregistrée dans le dossier de l’application, mais "
                                                     "pas dans votre fichier de session."),
                 qPrintable(view.saveFailedMessage()));
        // A regular file now stands where the blocking folder was, so the application's copy was
        // really written.
        QVERIFY(QFileInfo(f.sandbox.databasePath()).isFile());
    }

    void pageComesFromTheSectionsFolder()
    {
        MainWindowFixture f;
        ContentView &view = *f.view;
        const QUrl page = QUrl::fromLocalFile(SourcePaths::source("/tests/mainwindow/qml/TestSectionPage.qml"));
        auto *projects = new TestSection(view.store(), view.services(), QStringList{QStringLiteral("projects")}, page);
        view.addSection(projects);
        // The page area is loaded without the rest of the root. The window is declared after the
        // fixture, so it is destroyed first, while the view it binds to still exists.
        auto window = UiTest::load(QStringLiteral("mainwindow/qml/PageContent.qml"),
                                   {{QStringLiteral("contentView"), QVariant::fromValue(&view)}});
        QVERIFY(window);
        // The loader in front changes as pages are made.
        const auto loader = [&window] { return UiTest::find<QQuickItem>(window.get(), QStringLiteral("pageLoader")); };
        QVERIFY(loader());
        // Asks for the loader at each call, so it follows the swap between loaders. An empty name
        // while no page is ready keeps the waits below going.
        const auto shownPage = [loader] {
            auto *item = loader()->property("item").value<QQuickItem *>();
            return item ? item->objectName() : QString();
        };
        QTRY_COMPARE(shownPage(), QStringLiteral("dashboardPage"));
        view.setSelectedMenuKey(QStringLiteral("projects"));
        QTRY_COMPARE(shownPage(), QStringLiteral("testSectionPage"));
        // The page is handed the very section object that was registered, so its bindings read
        // that section's state.
        QCOMPARE(loader()->property("item").value<QQuickItem *>()->property("section").value<SectionState *>(), projects);
        // Moves on to a key this test registered nothing for, to show that a page from outside the
        // resources gives way like the others.
        view.setSelectedMenuKey(QStringLiteral("stock"));
        QTRY_COMPARE(shownPage(), QStringLiteral("stockPage"));
    }
};

QTEST_MAIN(TestSectionContract)
#include "tst_section_contract.moc"
