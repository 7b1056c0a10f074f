// The settings page's immediate changes (the appearance, the menu, the
// session's name and picture) whose write fails: the store, the window and
// the page go back to what the file holds, the failure is told, the recent
// sessions keep their entry, and a later save of something else writes
// nothing of the change. With the file writable each is stored and written.

#include "appcore/recent_files_store.h"
#include "components/components_state.h"
#include "model/enums.h"
#include "settings/settings_state.h"
#include "sheets/sheets_state.h"
#include "support/main_window_fixture.h"
#include "support/slow_saves.h"

#include <QImage>
#include <QtTest>

namespace {

// The menu as a text that tells every difference the page or the sidebar shows.
QString menuText(const QList<SidebarMenuItemConfig> &items)
{
    // An entry reads as key, colon, name, then + when on or - when off, in the menu's order:
    // "stock:Stock+" becomes "stock:Stock-" once switched off. A move, a rename and a switch each
    // change the text, while ids are left out and cannot make two menus differ.
    QStringList entries;
    for (const SidebarMenuItemConfig &entry : items)
        entries << entry.defaultKey + QLatin1Char(':') + entry.displayName + (entry.isEnabled ? "+" : "-");
    return entries.join(QLatin1Char(' '));
}

// Tells the photo and the preset together, so replacing one by the other shows as a difference.
// The photo is reduced to a hash, which keeps the message of a failed comparison readable; the
// number only serves to compare pictures within one run.
QString pictureText(const std::optional<QByteArray> &photo, const std::optional<QString> &preset)
{
    return QStringLiteral("photo %1, preset %2")
        .arg(photo ? QString::number(qHash(*photo)) : QStringLiteral("none"), preset.value_or(QStringLiteral("none")));
}

} // namespace

// Each test and each data row gets its own window, store and sandbox through m_w, built in init()
// and dropped in cleanup(). The helpers below dereference it directly, so they can be called only
// between the two.
class TestFailedSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_w;

    ContentView &view() const { return *m_w->view; }
    AppDataStore &store() const { return *m_w->store(); }
    SettingsState *settings() const { return qobject_cast<SettingsState *>(view().section(QStringLiteral("settings"))); }
    QString databasePath() const { return m_w->sandbox.databasePath(); }
    // The window's save and the store's write must both be over. The tests wait for this before
    // they judge an outcome, because until then the store may still hold a change whose write is
    // about to fail.
    bool settled() const { return !view().isSaving() && !store().isWriting(); }
    // Read again from the disk at each call, so a comparison with it sees what was written and not
    // what the store holds in memory.
    std::optional<AppDatabase> file() const { return StoreSandbox::readSession(databasePath()); }
    // Made from the same local file URL that init() passes to add(), so the lookup finds that
    // entry.
    QString recentKey() const { return RecentFilesStore::urlKey(QUrl::fromLocalFile(databasePath())); }
    std::optional<RecentEntry> recent() const { return RecentFilesStore::shared().entry(recentKey()); }
    // « Enregistrement impossible » as a feedback card or as the window's alert.
    bool failureTold() const
    {
        return view().components()->appFeedback().title == QStringLiteral("Enregistrement impossible")
            || view().showSaveFailedAlert();
    }
    // Clears both places failureTold() looks at. Without it a failure already told would still
    // count after the next save, good or not.
    void forgetTold()
    {
        view().components()->setAppFeedback(ActionFeedback());
        view().setShowSaveFailedAlert(false);
    }

    // One immediate change of the page: how it is made, what a session holds
    // of it, what the window and the page show of it, the toast of its good save.
    struct Change
    {
        // Optional state to set up while the file is still writable, for a change that would
        // otherwise have nothing to alter. An empty function means there is none.
        std::function<void()> seed;
        // Run twice by the test, first with saves blocked and then with the file writable, so it
        // must work again after the first attempt was undone.
        std::function<void()> make;
        // Applied both to the store's snapshot and to the session read from the file, which makes
        // the two directly comparable.
        std::function<QString(const AppDatabase &)> held;
        std::function<QString()> shown;
        // Left empty when the test checks no toast for this change.
        QString toast;
        // What the recent entry shows of it, told as `held` tells it; none
        // when the entry shows nothing of it.
        std::function<QString(const RecentEntry &)> inRecent;
    };

    // Gives the position in the store's current menu, which moves and drags alter, so it is looked
    // up right before each use. A missing key gives -1, which menuID() passes on to at(): callers
    // name entries the menu holds.
    int menuIndex(const QString &key) const
    {
        const QList<SidebarMenuItemConfig> &items = store().preferences().sidebarMenuItems;
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i).defaultKey == key)
                return i;
        }
        return -1;
    }
    QString menuID(const QString &key) const
    {
        return store().preferences().sidebarMenuItems.at(menuIndex(key)).id.toString(QUuid::WithoutBraces);
    }
    // The page's cards and the sidebar's titles, as the screen shows them.
    QString shownMenu() const
    {
        // Built from the maps the page gives its cards, not from the store, so a page that kept a
        // failed change would be noticed even with the store put right. The title of the projects
        // entry is added because a rename must also reach the sidebar.
        QStringList cards;
        for (const QVariant &card : settings()->menuCards()) {
            const QVariantMap c = card.toMap();
            cards << c.value("defaultKey").toString() + ':' + c.value("displayName").toString()
                    + (c.value("isEnabled").toBool() ? "+" : "-");
        }
        return cards.join(' ') + " | " + settings()->menuTitle(QStringLiteral("projects"));
    }

    // Describes the change of that name. The actions capture the settings object and the test by
    // pointer, so the result must not outlive the window of the current test. The names are those
    // of the data rows; an unknown one gives an empty Change, which the test stops on by checking
    // make.
    Change change(const QString &name)
    {
        SettingsState *s = settings();
        const auto menuHeld = [](const AppDatabase &session) { return menuText(session.preferences.sidebarMenuItems); };
        const auto menuShown = [this] { return shownMenu(); };
        const auto pictureHeld = [](const AppDatabase &session) {
            return pictureText(session.sessionProfilePhotoData, session.sessionProfileImageName);
        };
        const auto pictureShown = [s] { return s->sessionAvatarSource(); };
        const auto pictureInRecent = [](const RecentEntry &entry) {
            return pictureText(entry.profilePhotoData, entry.profileImageName);
        };
        if (name == "appearance") {
            return {{},
                    [s] { QVERIFY(s->selectAppearanceMode(QStringLiteral("Clair"))); },
                    [](const AppDatabase &session) { return rawValue(session.preferences.appearanceMode); },
                    [this] { return view().appearanceMode(); },
                    QStringLiteral("Apparence enregistrée"),
                    {}};
        }
        if (name == "menu toggle") {
            return {{}, [this, s] { s->toggleMenuItem(menuIndex(QStringLiteral("stock"))); }, menuHeld, menuShown,
                    QStringLiteral("Menu enregistré"), {}};
        }
        if (name == "menu rename") {
            return {{}, [s] { s->renameProjectsMenuItem(QStringLiteral("Chantiers")); }, menuHeld, menuShown,
                    QStringLiteral("Menu enregistré"), {}};
        }
        // The three calls follow a real drag: pick the entry up, pass over another card, let go.
        // Entries are named by id here, since their positions shift on the way.
        if (name == "menu drag") {
            return {{},
                    [this, s] {
                        s->beginMenuItemDrag(menuID(QStringLiteral("stock")));
                        s->menuDragEntered(menuID(QStringLiteral("clients")));
                        s->performMenuDrop();
                    },
                    menuHeld, menuShown, QStringLiteral("Menu enregistré"), {}};
        }
        if (name == "menu move") {
            return {{}, [this, s] { s->moveMenuItemBy(menuID(QStringLiteral("stock")), -1); }, menuHeld, menuShown,
                    QStringLiteral("Menu enregistré"), {}};
        }
        // init() has already reset the menu, so a reset alone would change nothing. The seed first
        // switches one entry and renames another to give it something to undo.
        if (name == "menu reset") {
            return {[this, s] {
                        s->toggleMenuItem(menuIndex(QStringLiteral("stock")));
                        s->renameProjectsMenuItem(QStringLiteral("Ateliers"));
                    },
                    [s] { s->resetMenuOrganisation(); }, menuHeld, menuShown, QStringLiteral("Menu enregistré"), {}};
        }
        // The draft is typed with spaces around it, but the test compares the store, the page, the
        // file and the recent entry with one another, so no expected spelling is fixed here.
        if (name == "session name") {
            return {{},
                    [s] {
                        s->beginSessionNameEdit();
                        s->setSessionProfileNameDraft(QStringLiteral(" Atelier Lune "));
                        s->commitSessionNameEdit();
                    },
                    [](const AppDatabase &session) { return session.sessionName.value_or(QString()); },
                    [s] { return s->sessionName(); },
                    {},
                    [](const RecentEntry &entry) { return entry.sessionName.value_or(QString()); }};
        }
        if (name == "preset picture") {
            return {{}, [s] { s->selectPresetProfileImage(QStringLiteral("Clair/image_mode")); }, pictureHeld,
                    pictureShown, {}, pictureInRecent};
        }
        if (name == "photo") {
            return {{},
                    [this, s] {
                        // The page takes a file, so a small picture is first written in the
                        // sandbox. The second run overwrites it under the same name.
                        QImage image(120, 80, QImage::Format_RGB32);
                        image.fill(Qt::darkCyan);
                        const QString path = m_w->sandbox.userPath(QStringLiteral("portrait.png"));
                        QVERIFY(image.save(path));
                        QVERIFY(s->useProfilePhotoFile(QUrl::fromLocalFile(path)));
                    },
                    pictureHeld, pictureShown, {}, pictureInRecent};
        }
        // A preset is selected first, as a session without a picture would leave nothing to
        // remove.
        if (name == "picture removed") {
            return {[s] { s->selectPresetProfileImage(QStringLiteral("Clair/image_mode")); },
                    [s] { s->removeSessionProfileImage(); }, pictureHeld, pictureShown, {}, pictureInRecent};
        }
        return {};
    }

    // A save of something else: what the store holds reaches the file.
    void saveSomethingElse()
    {
        // Client tags belong to none of the changes tested, so this edit gives the save a reason
        // of its own. Each call adds one tag, which lets a test count the saves that reached the
        // file.
        store().editClientTags([](QList<TagItem> &tags) {
            TagItem tag;
            tag.id = QUuid::createUuid();
            tag.name = QStringLiteral("Habituée");
            tags << tag;
        });
        view().sheets()->saveConfirmedAction();
        QTRY_VERIFY(settled());
    }

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    void init()
    {
        m_w = std::make_unique<MainWindowFixture>();
        QTRY_VERIFY(settled());
        // The session written once, with its menu; the picker lists it.
        settings()->resetMenuOrganisation();
        // onlyWhatTheChangeTouchedGoesBack() expects this very name after its failed rename.
        store().setSessionName(QStringLiteral("Atelier"));
        view().sheets()->saveConfirmedAction();
        QTRY_VERIFY(settled());
        RecentFilesStore::shared().clear();
        RecentFilesStore::shared().add(QUrl::fromLocalFile(databasePath()), std::nullopt, store().sessionName(),
                                       std::nullopt);
        // Without this check a missing entry would compare equal to a missing entry later, and the
        // tests on the recent sessions would pass for nothing.
        QVERIFY(recent());
        forgetTold();
    }

    void cleanup()
    {
        // Removing this path is how the tests lift the block set by blockSaves(); done here too
        // for a test that stopped before doing so. It has to come before the reset, since
        // databasePath() goes through m_w.
        QDir(databasePath()).removeRecursively();
        RecentFilesStore::shared().clear();
        m_w.reset();
    }

    void aFailedChangeGoesBackToTheFile_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"appearance", "menu toggle", "menu rename", "menu drag", "menu move", "menu reset",
                                 "session name", "preset picture", "photo", "picture removed"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void aFailedChangeGoesBackToTheFile()
    {
        QFETCH(QString, name);
        const Change c = change(name);
        // Catches a row whose name change() does not know, before an empty function is called.
        QVERIFY(c.make);
        if (c.seed) {
            c.seed();
            QTRY_VERIFY(settled());
            QVERIFY(!failureTold());
            if (c.inRecent) {
                // The recent entry is brought in line with the seeded picture, so the state to
                // come back to is the same in the store, the file and the picker. Only the
                // "picture removed" row has both a seed and something to show there.
                const std::optional<RecentEntry> seeded = recent();
                RecentFilesStore::shared().updateSession(*seeded, store().sessionProfilePhotoData(), store().sessionName(),
                                                         store().sessionProfileImageName());
            }
        }
        const QString before = c.held(store().makeSnapshot());
        // The file and the store must agree at the start; from here on "before" stands for both.
        QCOMPARE(c.held(*file()), before);
        const QString shownBefore = c.shown();
        const std::optional<RecentEntry> recentBefore = recent();
        QVERIFY(recentBefore);

        // The write fails: everything shows what the file holds.
        QVERIFY(SlowSaves::blockSaves(databasePath()));
        c.make();
        // A QVERIFY that fails inside the lambda of make only leaves that lambda, so the test has
        // to stop itself.
        if (QTest::currentTestFailed())
            return;
        // Checked before waiting, while the change is still in the store. A change that did
        // nothing would otherwise pass all the comparisons with "before" that follow.
        QVERIFY2(c.held(store().makeSnapshot()) != before, "the change did not reach the store");
        QTRY_VERIFY(settled());
        QVERIFY(failureTold());
        QCOMPARE(c.held(store().makeSnapshot()), before);
        QCOMPARE(c.shown(), shownBefore);
        QCOMPARE(menuText(settings()->sidebarMenuItemsDraft()), menuText(store().preferences().sidebarMenuItems));
        QCOMPARE(recent(), recentBefore);

        // A later save of something else writes nothing of it.
        QVERIFY(QDir(databasePath()).removeRecursively());
        forgetTold();
        saveSomethingElse();
        QVERIFY(!failureTold());
        QCOMPARE(c.held(*file()), before);
        // The one tag proves that this save did reach the file.
        QCOMPARE(file()->clientTags.size(), 1);

        // Made again with the file writable: stored, shown, written, and the picker follows.
        c.make();
        if (QTest::currentTestFailed())
            return;
        // Taken right after the change and compared again once the save is over, so a good save
        // that put the value back would be caught.
        const QString after = c.held(store().makeSnapshot());
        QVERIFY(after != before);
        const QString shownAfter = c.shown();
        QVERIFY(shownAfter != shownBefore);
        QTRY_VERIFY(settled());
        QVERIFY(!failureTold());
        if (!c.toast.isEmpty())
            QCOMPARE(view().components()->appFeedback().title, c.toast);
        QCOMPARE(c.held(store().makeSnapshot()), after);
        QCOMPARE(c.shown(), shownAfter);
        QCOMPARE(c.held(*file()), after);
        if (c.inRecent) {
            QVERIFY(recent());
            // The entry is told in the same words as the session, so it can be compared with the
            // stored value directly.
            QCOMPARE(c.inRecent(*recent()), after);
        } else {
            QCOMPARE(recent(), recentBefore);
        }
    }

    // Several changes of the menu on their way at once (a drag over two
    // cards, then a switch) that all fail: the menu goes back to the file's,
    // not to one of the failed steps.
    void failedChangesInARowGoBackToTheFile()
    {
        const QString before = menuText(store().preferences().sidebarMenuItems);
        QVERIFY(SlowSaves::blockSaves(databasePath()));
        // The drag passes over "services" before it ends on "clients", so the menu goes through a
        // middle state that must not be the one restored.
        settings()->beginMenuItemDrag(menuID(QStringLiteral("stock")));
        settings()->menuDragEntered(menuID(QStringLiteral("services")));
        settings()->menuDragEntered(menuID(QStringLiteral("clients")));
        settings()->performMenuDrop();
        settings()->toggleMenuItem(menuIndex(QStringLiteral("calendar")));
        settings()->selectAppearanceMode(QStringLiteral("Clair"));
        // The middle step is the value the file already holds, so a value equal to the file's
        // appears among the pending changes; the last step leaves it again before anything is put
        // back.
        settings()->selectAppearanceMode(QStringLiteral("Sombre"));
        settings()->selectAppearanceMode(QStringLiteral("Clair"));
        QTRY_VERIFY(settled());
        QVERIFY(failureTold());
        QCOMPARE(menuText(store().preferences().sidebarMenuItems), before);
        QCOMPARE(menuText(settings()->sidebarMenuItemsDraft()), before);
        QCOMPARE(store().preferences().appearanceMode, AppAppearanceMode::dark);
        QCOMPARE(view().appearanceMode(), QStringLiteral("Sombre"));
        QVERIFY(QDir(databasePath()).removeRecursively());
        saveSomethingElse();
        QCOMPARE(menuText(file()->preferences.sidebarMenuItems), before);
        QCOMPARE(file()->preferences.appearanceMode, AppAppearanceMode::dark);
    }

    // What changed since a failed change, by another way, keeps its own value.
    void onlyWhatTheChangeTouchedGoesBack()
    {
        QVERIFY(SlowSaves::blockSaves(databasePath()));
        QVERIFY(settings()->selectAppearanceMode(QStringLiteral("Clair")));
        // Another field of the same preferences changes while the appearance is still pending.
        // Putting back the whole preferences instead of the appearance alone would lose this
        // filter.
        store().editPreferences([](AppPreferences &preferences) { preferences.calendarHiddenFilters = {"sport"}; });
        settings()->beginSessionNameEdit();
        settings()->setSessionProfileNameDraft(QStringLiteral("Atelier Lune"));
        settings()->commitSessionNameEdit();
        // The same for the session: its name goes back to "Atelier", while the picture set here
        // directly in the store stays.
        store().setSessionProfileImageName(QStringLiteral("Clair/image_mode"));
        QTRY_VERIFY(settled());
        QCOMPARE(store().preferences().appearanceMode, AppAppearanceMode::dark);
        QCOMPARE(store().preferences().calendarHiddenFilters, QStringList{"sport"});
        QCOMPARE(store().sessionName(), QStringLiteral("Atelier"));
        QCOMPARE(store().sessionProfileImageName(), std::optional<QString>(QStringLiteral("Clair/image_mode")));
    }
};

// Runs under a GUI application, which the window needs. The moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestFailedSettings)
#include "tst_failed_settings.moc"
