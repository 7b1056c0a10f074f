// The settings page's immediate changes whose write fails, in the whole
// window, by clicks and typing only: the other appearance, a menu entry
// switched off and a new session name meet a session file that cannot be
// written; « Enregistrement impossible » is told, and after its OK the window
// and the page show what the file holds, which a later save keeps. Once the
// file can be written the same clicks are stored.

#include "support/slow_saves.h"
#include "support/ui_test.h"

#include "journeys/failing_saves_window.h"

#include <QtTest>

class TestFailedSettingsJourney : public FailingSavesWindowTest
{
    Q_OBJECT

    std::optional<AppDatabase> file() const { return StoreSandbox::readSession(databasePath()); }

    // The sidebar's gear, opening the sidebar first if needed.
    bool goToSettings()
    {
        if (m_view->selectedMenuKey() == QStringLiteral("settings"))
            return true;
        if (!m_view->navigation()->isSidebarOpen() && !walk().click(QStringLiteral("sidebarToggleButton")))
            return false;
        return walk().click(QStringLiteral("sidebarSettingsButton"))
            && QTest::qWaitFor([&] { return m_view->selectedMenuKey() == QStringLiteral("settings"); })
            && UiTest::waitForPagesMade(m_window.get(), Journey::patience);
    }
    // The settings page with one of its sections open.
    bool openSection(const QString &key, const QString &inside)
    {
        if (!goToSettings())
            return false;
        if (!walk().shown(inside) && !walk().click(QStringLiteral("sectionHeader_") + key))
            return false;
        QQuickItem *item = walk().waitShown(inside);
        if (!item)
            return false;
        // The section opens with an animation: the click waits for it to be still.
        UiTest::waitUntilStill(item);
        return true;
    }
    bool menuCardOn(const QString &key) const
    {
        QQuickItem *card = m_walk->shown(QStringLiteral("menuCard_") + key);
        return card && card->property("modelData").toMap().value(QStringLiteral("isEnabled")).toBool();
    }
    bool sidebarShows(const QString &key) const
    {
        for (QQuickItem *item : m_walk->allShown(QStringLiteral("sidebarMenuCard"))) {
            if (item->property("key").toString() == key)
                return true;
        }
        return false;
    }
private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    // Paramètres → Apparence → the other one: refused by the file, the window
    // keeps its appearance; then saved.
    void theOtherAppearanceGoesBackWhenTheFileRefusesIt()
    {
        const QString former = m_view->appearanceMode();
        const QString other = former == QStringLiteral("Sombre") ? QStringLiteral("Clair") : QStringLiteral("Sombre");
        const AppAppearanceMode stored = store().preferences().appearanceMode;
        QVERIFY(openSection(QStringLiteral("appearance"), QStringLiteral("appearanceOption_") + other));

        QVERIFY(SlowSaves::blockSaves(databasePath()));
        QVERIFY(walk().click(QStringLiteral("appearanceOption_") + other));
        QVERIFY(failureTold());
        QCOMPARE(m_view->appearanceMode(), former);
        QVERIFY(walk().shown(QStringLiteral("appearanceOption_") + former)->property("selected").toBool());
        QVERIFY(!walk().shown(QStringLiteral("appearanceOption_") + other)->property("selected").toBool());
        QCOMPARE(store().preferences().appearanceMode, stored);
        saveSomethingElse();
        QCOMPARE(file()->preferences.appearanceMode, stored);

        QVERIFY(walk().click(QStringLiteral("appearanceOption_") + other));
        QTRY_COMPARE(cardText().section('\n', 0, 0), QStringLiteral("Apparence enregistrée"));
        QVERIFY(clickCardButton(QStringLiteral("OK")));
        QCOMPARE(m_view->appearanceMode(), other);
        QVERIFY(walk().shown(QStringLiteral("appearanceOption_") + other)->property("selected").toBool());
        QTRY_VERIFY(!m_view->isSaving());
        QVERIFY(file()->preferences.appearanceMode != stored);
    }

    // Paramètres → Organisation du menu → the stock card switched off: the
    // sidebar keeps its entry and leads to it.
    void aMenuEntrySwitchedOffComesBackWhenTheFileRefusesIt()
    {
        QVERIFY(openSection(QStringLiteral("menu"), QStringLiteral("menuCard_stock")));
        QVERIFY(menuCardOn(QStringLiteral("stock")));
        const QList<SidebarMenuItemConfig> stored = store().preferences().sidebarMenuItems;

        QVERIFY(SlowSaves::blockSaves(databasePath()));
        QVERIFY(walk().click(QStringLiteral("menuCard_stock")));
        QVERIFY(failureTold());
        QTRY_VERIFY(menuCardOn(QStringLiteral("stock")));
        QCOMPARE(store().preferences().sidebarMenuItems, stored);
        saveSomethingElse();
        QCOMPARE(file()->preferences.sidebarMenuItems, stored);
        QVERIFY(walk().goTo(QStringLiteral("stock")));
        QVERIFY(sidebarShows(QStringLiteral("stock")));

        QVERIFY(openSection(QStringLiteral("menu"), QStringLiteral("menuCard_stock")));
        QVERIFY(walk().click(QStringLiteral("menuCard_stock")));
        QTRY_COMPARE(cardText().section('\n', 0, 0), QStringLiteral("Menu enregistré"));
        QVERIFY(clickCardButton(QStringLiteral("OK")));
        QVERIFY(!menuCardOn(QStringLiteral("stock")));
        QTRY_VERIFY(!m_view->isSaving());
        QVERIFY(file()->preferences.sidebarMenuItems != stored);
    }

    // The profile card's pencil, a new name, ✓: the card shows the stored
    // name again and the file keeps it.
    void aNewSessionNameGoesBackWhenTheFileRefusesIt()
    {
        QVERIFY(goToSettings());
        const QString former = store().sessionName();
        QVERIFY(!former.isEmpty());
        QTRY_COMPARE(walk().shownText(QStringLiteral("sessionNameText")), former);

        QVERIFY(SlowSaves::blockSaves(databasePath()));
        QVERIFY(walk().click(QStringLiteral("renameSessionButton")));
        QVERIFY(walk().replaceIn(QStringLiteral("sessionNameField"), QStringLiteral("Atelier Lune")));
        QVERIFY(walk().click(QStringLiteral("commitSessionNameButton")));
        QVERIFY(failureTold());
        QTRY_COMPARE(walk().shownText(QStringLiteral("sessionNameText")), former);
        QCOMPARE(store().sessionName(), former);
        saveSomethingElse();
        QCOMPARE(file()->sessionName, std::optional<QString>(former));

        QVERIFY(walk().click(QStringLiteral("renameSessionButton")));
        QVERIFY(walk().replaceIn(QStringLiteral("sessionNameField"), QStringLiteral("Atelier Lune")));
        QVERIFY(walk().click(QStringLiteral("commitSessionNameButton")));
        QTRY_COMPARE(walk().shownText(QStringLiteral("sessionNameText")), QStringLiteral("Atelier Lune"));
        QTRY_VERIFY(!m_view->isSaving());
        QCOMPARE(file()->sessionName, std::optional<QString>(QStringLiteral("Atelier Lune")));
    }
};

QTEST_MAIN(TestFailedSettingsJourney)
#include "tst_failed_settings_journey.moc"
