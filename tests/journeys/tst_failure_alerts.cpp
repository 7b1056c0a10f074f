// What the window says when a write fails, in the whole window, by clicks
// and typing only: a deletion the file did not take leaves the record where
// it was; each way a write can fail is told once, one card at a time, naming
// its cause and saying what was kept and where, and the store and both
// files agree with it; a card due while the session is locked waits, unseen,
// and comes on top once it is unlocked, the clicks after it reaching the window.

#include "support/slow_saves.h"
#include "support/ui_test.h"

#include "app/launch_view_state.h"
#include "appcore/notifier.h"
#include "appcore/recent_files_store.h"
#include "journeys/failing_saves_window.h"
#include "mainwindow/shell_state.h"
#include "navigation/navigation_state.h"

#include <QCryptographicHash>
#include <QTimer>
#include <QtTest>

class TestFailureAlerts : public FailingSavesWindowTest
{
    Q_OBJECT

    // Every card seen over the window while it runs, looked at every few
    // milliseconds: their texts in the order they came, and how many were
    // ever seen at once.
    class CardWatch
    {
    public:
        explicit CardWatch(const Journey::Walker &walk)
            : m_walk(walk)
        {
            QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
            m_timer.start(5);
        }
        void look()
        {
            const QList<QQuickItem *> cards = m_walk.allShown(QStringLiteral("alertCard"));
            mostAtOnce = std::max(mostAtOnce, int(cards.size()));
            for (QQuickItem *card : cards) {
                const QString text = m_walk.shownText(QStringLiteral("alertTitle"), card) + QLatin1Char('\n')
                    + m_walk.shownText(QStringLiteral("alertMessage"), card);
                if (seen.isEmpty() || seen.last() != text)
                    seen << text;
            }
        }
        QStringList seen;
        int mostAtOnce = 0;

    private:
        const Journey::Walker &m_walk;
        QTimer m_timer;
    };

    QString chosenPath() const { return m_sample.sandbox->userPath(QStringLiteral("sample.cdb")); }
    QString appFolder() const { return m_sample.sandbox->appFolder(); }
    bool noCardSeen() const { return m_walk->allShown(QStringLiteral("alertCard")).isEmpty(); }
    // What a header chip reads: its title, then its count.
    QString chipTitle(const QString &start) const
    {
        for (QQuickItem *chip : m_walk->allShown(QStringLiteral("clientKindChip"))) {
            const QString text = m_walk->shownText(QStringLiteral("headerChipTitle"), chip) + QLatin1Char(' ')
                                 + m_walk->shownText(QStringLiteral("headerChipDetail"), chip);
            if (text.startsWith(start))
                return text;
        }
        return QString();
    }
    QQuickItem *clientCardNamed(const QString &name) const
    {
        for (QQuickItem *card : m_walk->allShown(QStringLiteral("clientCard"))) {
            if (m_walk->shownText(QStringLiteral("clientCardName"), card) == name)
                return card;
        }
        return nullptr;
    }
    static qsizetype clientsNamed(const QList<ClientItem> &clients, const QString &name)
    {
        return std::count_if(clients.cbegin(), clients.cend(), [&](const ClientItem &c) { return c.displayName() == name; });
    }
    // The sidebar's lock, then the code typed on the lock screen.
    bool lock(const char *file = __builtin_FILE(), int line = __builtin_LINE())
    {
        if (!m_view->navigation()->isSidebarOpen() && !walk().click(QStringLiteral("sidebarToggleButton"), file, line))
            return false;
        return walk().click(QStringLiteral("sidebarLockButton"), file, line)
            && walk().waitShown(QStringLiteral("unlockCodeField")) != nullptr;
    }
    bool unlock(const char *file = __builtin_FILE(), int line = __builtin_LINE())
    {
        if (!walk().typeInto(QStringLiteral("unlockCodeField"), QStringLiteral("1234"), file, line))
            return false;
        walk().key(Qt::Key_Return);
        return QTest::qWaitFor([&] { return !m_view->shell()->isLocked(); }, 5000);
    }

    // One edit of the issue: a service's new price, a new client.
    struct Edit
    {
        std::function<bool()> make;                   // by clicks, up to its save
        std::function<bool(const AppDatabase &)> holds; // whether a session holds it
        QString sheet;                                // the editor's sheet
        QString closeButton;
    };
    Edit edit(const QString &name)
    {
        if (name == "service price") {
            return {[this] {
                        return walk().goTo(QStringLiteral("services")) && walk().click(QStringLiteral("serviceCard"))
                            && walk().click(QStringLiteral("serviceEditButton"))
                            && walk().waitShown(QStringLiteral("serviceFormSheet"))
                            && walk().replaceIn(QStringLiteral("servicePriceField"), QStringLiteral("987"))
                            && walk().click(QStringLiteral("serviceFormSave"));
                    },
                    [](const AppDatabase &s) {
                        return std::any_of(s.services.cbegin(), s.services.cend(),
                                           [](const ServiceItem &i) { return i.priceTTC == QStringLiteral("987"); });
                    },
                    QStringLiteral("serviceFormSheet"), QStringLiteral("serviceFormClose")};
        }
        return {[this] {
                    return walk().goTo(QStringLiteral("clients")) && walk().click(QStringLiteral("headerAddButton"))
                        && walk().waitShown(QStringLiteral("clientFormSheet"))
                        && walk().typeInto(QStringLiteral("clientLastName"), QStringLiteral("Zeller"))
                        && walk().click(QStringLiteral("clientFormSave"));
                },
                [](const AppDatabase &s) {
                    return std::any_of(s.clients.cbegin(), s.clients.cend(),
                                       [](const ClientItem &c) { return c.lastName == QStringLiteral("Zeller"); });
                },
                QStringLiteral("clientFormSheet"), QStringLiteral("clientFormClose")};
    }

    // The window closed, as the application quits.
    void quitWindow()
    {
        m_sample.walk.reset();
        m_sample.window.reset();
        m_sample.view.reset();
    }
    // Started again as the application starts, up to its picker, the user's
    // file among the recent sessions as « Atelier ».
    bool startAgain()
    {
        SettingsWrites::write({{LaunchViewState::betaWelcomeDismissedKey(), true}});
        RecentFilesStore::shared().add(QUrl::fromLocalFile(chosenPath()), std::nullopt, QStringLiteral("Atelier"));
        AppLaunchState::shared().setSplashCompleted(false);
        m_sample.view = std::make_unique<ContentView>();
        m_sample.window = UiTest::load(QStringLiteral("mainwindow/qml/ContentViewRoot.qml"),
                                       {{QStringLiteral("contentView"), QVariant::fromValue(m_sample.view.get())}},
                                       QSize(1280, 860));
        if (!m_sample.window)
            return false;
        m_sample.walk = std::make_unique<Journey::Walker>(m_sample.window.get(), m_sample.view.get());
        m_sample.window->requestActivate();
        Notifier::shared().post(Notifier::velbraWindowExpand());
        return true;
    }
    // The session's tile, then its code, up to the window unlocked.
    bool enterAtelier(const char *file = __builtin_FILE(), int line = __builtin_LINE())
    {
        if (!walk().click(QStringLiteral("recentTile_Atelier"), file, line)
            || !walk().typeInto(QStringLiteral("lockCodeField"), QStringLiteral("1234"), file, line))
            return false;
        walk().key(Qt::Key_Return);
        return QTest::qWaitFor([&] { return m_view->isMainLayoutShown() && !m_view->shell()->isLocked(); }, 10000);
    }
    // Whether the services page shows a price.
    bool priceShown(const QString &price) const
    {
        const QList<QQuickItem *> prices = m_walk->allShown(QStringLiteral("serviceCardPrice"));
        return std::any_of(prices.cbegin(), prices.cend(), [&](QQuickItem *item) {
            return m_walk->shownText(QStringLiteral("serviceCardPriceText"), item) == price;
        });
    }
    static QString sha256(const QString &path)
    {
        if (!QFileInfo(path).isFile())
            return QFileInfo(path).isDir() ? QStringLiteral("(a folder)") : QStringLiteral("(nothing)");
        return QString::fromLatin1(
            QCryptographicHash::hash(StoreSandbox::readBytes(path), QCryptographicHash::Sha256).toHex());
    }
    void record(const char *when) const
    {
        qInfo("%s: user's file %s, database.cdb %s", when, qPrintable(sha256(chosenPath())),
              qPrintable(sha256(databasePath())));
    }
    // A service's new price (987 €) told « Enregistrement incomplet »: the
    // user's file moved aside to `aside`, a folder at its place.
    void priceKeptInTheDataFolderOnly(const QString &aside)
    {
        saveSomethingElse();
        const Edit e = edit(QStringLiteral("service price"));
        QVERIFY(QFile::rename(chosenPath(), aside));
        QVERIFY(QDir().mkpath(chosenPath() + "/blocked"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde fichier choisi : .*sample\\.cdb » : un dossier porte ce nom"));
        QVERIFY(e.make());
        QTRY_VERIFY_WITH_TIMEOUT(cardText().startsWith("Enregistrement incomplet\n"), 10000);
        QVERIFY(clickCardButton(QStringLiteral("OK")));
        QTRY_VERIFY(noCardSeen());
        QTRY_VERIFY(!m_view->isSaving());
        QVERIFY(e.holds(store().makeSnapshot()));
    }

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    void init() { openWindow(); }
    void cleanup()
    {
        QDir(chosenPath()).removeRecursively();
        closeWindow();
        RecentFilesStore::shared().clear();
    }

    // Clients → a client → the bin → « Supprimer » while the session file
    // cannot be written: the card stays, and so does the count, and the file
    // holds the client after a later save.
    void aDeletionTheFileDidNotTakeLeavesTheClient()
    {
        QVERIFY(walk().goTo(QStringLiteral("clients")));
        const QString all = chipTitle(QStringLiteral("Tous ("));
        QVERIFY2(!all.isEmpty(), "no « Tous » chip");
        QQuickItem *first = walk().waitShown(QStringLiteral("clientCard"));
        QVERIFY(first);
        const QString name = m_walk->shownText(QStringLiteral("clientCardName"), first);
        QVERIFY(walk().clickItem(first));
        QVERIFY(walk().waitShown(QStringLiteral("clientDeleteButton")));

        QVERIFY(SlowSaves::blockSaves(databasePath()));
        QVERIFY(walk().click(QStringLiteral("clientDeleteButton")));
        QVERIFY(clickCardButton(QStringLiteral("Supprimer")));
        QTRY_VERIFY2(cardText().startsWith("Suppression impossible"), qPrintable(cardText()));
        QVERIFY2(cardText().contains(QStringLiteral("Le client « %1 » n’a pas été supprimé.").arg(name)), qPrintable(cardText()));
        QVERIFY2(cardText().contains(QStringLiteral("un dossier porte ce nom")), qPrintable(cardText()));
        QVERIFY(clickCardButton(QStringLiteral("OK")));
        QTRY_VERIFY(noCardSeen());
        QVERIFY(clientCardNamed(name));
        QCOMPARE(chipTitle(QStringLiteral("Tous (")), all);
        QVERIFY(walk().shown(QStringLiteral("clientDeleteButton")));
        QCOMPARE(clientsNamed(store().clients(), name), 1);

        saveSomethingElse();
        QCOMPARE(clientsNamed(StoreSandbox::readSession(databasePath())->clients, name), 1);
        QCOMPARE(clientsNamed(StoreSandbox::readSession(chosenPath())->clients, name), 1);
        QVERIFY(clientCardNamed(name));
    }

    // Each way a write fails, against what the window tells and what the
    // store and both files hold after it.
    void eachFailureIsToldByWhatItKept_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("editName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("kept");
        for (const char *edit : {"service price", "new client"}) {
            QTest::newRow(qPrintable(QStringLiteral("folder in the file's place, ") + edit))
                << "folder" << edit << "Enregistrement impossible" << "un dossier porte ce nom. Rien n’a été enregistré" << false;
            QTest::newRow(qPrintable(QStringLiteral("only the chosen file fails, ") + edit))
                << "chosen" << edit << "Enregistrement incomplet"
                << "La session est enregistrée dans le dossier de l’application, mais pas dans votre fichier de session. "
                   "Impossible d’enregistrer « " << true;
            QTest::newRow(qPrintable(QStringLiteral("no space, ") + edit))
                << "full" << edit << "Enregistrement impossible" << "l’écriture a échoué (disque plein ?). Rien n’a été enregistré"
                << false;
            QTest::newRow(qPrintable(QStringLiteral("no right to write, ") + edit))
                << "right" << edit << "Enregistrement impossible" << "accès refusé. Rien n’a été enregistré" << false;
        }
    }
    void eachFailureIsToldByWhatItKept()
    {
        QFETCH(QString, failure);
        QFETCH(QString, editName);
        QFETCH(QString, title);
        QFETCH(QString, cause);
        QFETCH(bool, kept);
        const Edit e = edit(editName);
        // Both files written once as the session is now.
        saveSomethingElse();
        const QByteArray chosenBefore = StoreSandbox::readBytes(chosenPath());
        const QByteArray databaseBefore = StoreSandbox::readBytes(databasePath());
        QVERIFY(!chosenBefore.isEmpty() && !databaseBefore.isEmpty());

        std::unique_ptr<SlowSaves::DiskFull> full;
        std::unique_ptr<SlowSaves::NoWriteRight> noRight;
        if (failure == "folder")
            QVERIFY(SlowSaves::blockSaves(databasePath()));
        else if (failure == "chosen") {
            QVERIFY(SlowSaves::blockSaves(chosenPath()));
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde fichier choisi : .*sample\\.cdb » : un dossier porte ce nom"));
        }
        CardWatch watch(walk());
        if (failure == "full")
            full = std::make_unique<SlowSaves::DiskFull>();
        else if (failure == "right") {
            noRight = std::make_unique<SlowSaves::NoWriteRight>(appFolder(), m_sample.sandbox->root());
            QVERIFY(noRight->holds());
        }
        QVERIFY(e.make());
        QTRY_VERIFY(!watch.seen.isEmpty());
        if (full)
            full->end();
        if (noRight)
            noRight->end();
        QTRY_VERIFY(!m_view->isSaving());
        QTest::qWait(300);
        watch.look();
        QCOMPARE(watch.mostAtOnce, 1);
        QCOMPARE(watch.seen.size(), 1);
        QVERIFY2(watch.seen.first().startsWith(title + '\n'), qPrintable(watch.seen.first()));
        QVERIFY2(watch.seen.first().contains(cause), qPrintable(watch.seen.first()));
        if (failure == "chosen")
            QVERIFY2(watch.seen.first().contains(chosenPath() + " » : un dossier porte ce nom."), qPrintable(watch.seen.first()));
        QVERIFY(clickCardButton(QStringLiteral("OK")));
        QTRY_VERIFY(noCardSeen());

        // What the store and the two files hold.
        QCOMPARE(e.holds(store().makeSnapshot()), kept);
        QCOMPARE(bool(walk().shown(e.sheet)), !kept);
        if (failure != "folder")
            QCOMPARE(e.holds(*StoreSandbox::readSession(databasePath())), kept);
        if (failure == "chosen")
            QVERIFY(QFileInfo(chosenPath()).isDir());
        else
            QCOMPARE(StoreSandbox::readBytes(chosenPath()), chosenBefore);
        if (failure == "full" || failure == "right")
            QCOMPARE(StoreSandbox::readBytes(databasePath()), databaseBefore);

        // Once both can be written, a later save holds what the store holds.
        QVERIFY(QDir(chosenPath()).removeRecursively() || !QFileInfo(chosenPath()).isDir());
        if (walk().shown(e.sheet)) {
            QVERIFY(walk().click(e.closeButton));
            QVERIFY(answerTheGuard(QStringLiteral("Quitter")));
            QTRY_VERIFY(!walk().shown(e.sheet));
            QTRY_VERIFY(noCardSeen());
        }
        saveSomethingElse();
        QVERIFY2(noCardSeen(), qPrintable(cardText()));
        QCOMPARE(e.holds(store().makeSnapshot()), kept);
        QCOMPARE(e.holds(*StoreSandbox::readSession(databasePath())), kept);
        QCOMPARE(e.holds(*StoreSandbox::readSession(chosenPath())), kept);
    }

    // A service's new price told « Enregistrement incomplet » (the user's
    // file moved aside, a folder in its place), the window closed, the file
    // put back as it was: started again as the application starts, its tile
    // and code lead to the session with the new price, which the next save
    // writes into the user's file.
    void aChangeKeptInTheDataFolderIsThereAtTheNextStart()
    {
        const Edit e = edit(QStringLiteral("service price"));
        const QString aside = m_sample.sandbox->userPath(QStringLiteral("aside/sample.cdb"));
        priceKeptInTheDataFolderOnly(aside);

        // The window closed, the file back at its place as it was.
        quitWindow();
        QVERIFY(QDir(chosenPath()).removeRecursively());
        QVERIFY(QFile::rename(aside, chosenPath()));
        QVERIFY(!e.holds(*StoreSandbox::readSession(chosenPath())));

        // Started again: the picker, the session's tile, its code.
        QVERIFY(startAgain());
        QVERIFY(enterAtelier());
        QVERIFY(e.holds(store().makeSnapshot()));
        QVERIFY(walk().goTo(QStringLiteral("services")));
        QTRY_VERIFY(priceShown(QStringLiteral("987 €")));
        settle();

        // The next save writes the user's file again.
        saveSomethingElse();
        QVERIFY2(noCardSeen(), qPrintable(cardText()));
        QVERIFY(e.holds(*StoreSandbox::readSession(chosenPath())));
        QVERIFY(e.holds(*StoreSandbox::readSession(databasePath())));
    }

    // After « Enregistrement incomplet » (a service's new price, 987 €), what
    // became of the files before the next start → what the launch screen
    // tells over its picker, the price the window shows once the tile and
    // the code are through, and where the price only one file held is kept.
    void theStartSaysWhatItDidWithTheUsersFile_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QString>("price");
        QTest::newRow("the user's file written elsewhere since")
            << "elsewhere" << "Fichier de session modifié ailleurs"
            << "a été modifié en dehors de Velbra Zevi depuis le dernier enregistrement" << "555 €";
        QTest::newRow("database.cdb cut short since")
            << "cutShort" << "Dernières modifications illisibles" << "dans son état précédent" << "";
        QTest::newRow("the user's file not there")
            << "missing" << "Fichier introuvable"
            << "Le fichier « sample.cdb » n'a pas pu être localisé. Il a peut-être été déplacé ou supprimé." << "987 €";
    }
    void theStartSaysWhatItDidWithTheUsersFile()
    {
        QFETCH(QString, then);
        QFETCH(QString, title);
        QFETCH(QString, says);
        QFETCH(QString, price);
        const QString aside = m_sample.sandbox->userPath(QStringLiteral("aside/sample.cdb"));
        // The price the edit replaces, as the first card shows it.
        QVERIFY(walk().goTo(QStringLiteral("services")));
        QQuickItem *firstPrice = walk().waitShown(QStringLiteral("serviceCardPrice"));
        QVERIFY(firstPrice);
        const QString olderPrice = m_walk->shownText(QStringLiteral("serviceCardPriceText"), firstPrice);
        QVERIFY(olderPrice != QStringLiteral("987 €"));
        priceKeptInTheDataFolderOnly(aside);
        quitWindow();
        QVERIFY(QDir(chosenPath()).removeRecursively());
        if (then != QLatin1String("missing"))
            QVERIFY(QFile::rename(aside, chosenPath()));
        if (then == QLatin1String("elsewhere")) {
            AppDatabase other = *StoreSandbox::readSession(chosenPath());
            other.services.first().priceTTC = QStringLiteral("555");
            StoreSandbox::writeSession(chosenPath(), other);
        } else if (then == QLatin1String("cutShort")) {
            const QByteArray newer = StoreSandbox::readBytes(databasePath());
            StoreSandbox::writeBytes(databasePath(), newer.left(newer.size() / 2));
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur chargement"));
        }
        record("at the start");
        const QByteArray databaseAtStart = StoreSandbox::readBytes(databasePath());

        QVERIFY(startAgain());
        QTRY_VERIFY_WITH_TIMEOUT(cardText().startsWith(title + '\n'), 10000);
        QVERIFY2(cardText().contains(says), qPrintable(cardText()));
        const QString backups = m_sample.sandbox->backupFolder();
        const QStringList copies = QDir(backups).entryList({QStringLiteral("copie-database-*.cdb")}, QDir::Files);
        if (then == QLatin1String("missing")) {
            QVERIFY(copies.isEmpty());
            QVERIFY2(cardText().contains(chosenPath()), qPrintable(cardText()));
        } else {
            // The copy named is the one that holds what only database.cdb held.
            QCOMPARE(copies.size(), 1);
            QVERIFY2(cardText().contains(backups + '/' + copies.first()), qPrintable(cardText()));
            QCOMPARE(StoreSandbox::readBytes(backups + '/' + copies.first()), databaseAtStart);
        }
        qInfo("the launch says: %s", qPrintable(cardText()));
        QVERIFY(clickCardButton(QStringLiteral("OK")));
        QTRY_VERIFY(noCardSeen());

        QVERIFY(enterAtelier());
        QVERIFY(walk().goTo(QStringLiteral("services")));
        const QString shown = price.isEmpty() ? olderPrice : price;
        QTRY_VERIFY(priceShown(shown));
        if (shown != QStringLiteral("987 €"))
            QVERIFY(!priceShown(QStringLiteral("987 €")));
        qInfo("the window shows %s", qPrintable(shown));
        settle();
        if (then == QLatin1String("missing"))
            QVERIFY(QFile::rename(aside, chosenPath()));
        saveSomethingElse();
        QVERIFY2(noCardSeen(), qPrintable(cardText()));
        record("after the next save");
        QCOMPARE(StoreSandbox::readBytes(chosenPath()), StoreSandbox::readBytes(databasePath()));
    }

    // The user's file written by another program while the session is open,
    // then a service's new price saved: what that program wrote is kept in
    // "Backups" first, and one card says where.
    void whatAnotherProgramWroteIsKeptAndTold()
    {
        saveSomethingElse();
        const Edit e = edit(QStringLiteral("service price"));
        AppDatabase other = *StoreSandbox::readSession(chosenPath());
        other.companySettings.displayName = QStringLiteral("Écrit ailleurs");
        StoreSandbox::writeSession(chosenPath(), other);
        const QByteArray written = StoreSandbox::readBytes(chosenPath());
        record("written elsewhere");
        CardWatch watch(walk());
        QVERIFY(e.make());
        QTRY_VERIFY_WITH_TIMEOUT(cardText().startsWith(QStringLiteral("Copie conservée\n")), 10000);
        const QString backups = m_sample.sandbox->backupFolder();
        const QStringList copies = QDir(backups).entryList({QStringLiteral("copie-database-*.cdb")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(StoreSandbox::readBytes(backups + '/' + copies.first()), written);
        QVERIFY2(cardText().contains(chosenPath()) && cardText().contains(backups + '/' + copies.first()),
                 qPrintable(cardText()));
        qInfo("the card says: %s", qPrintable(cardText()));
        QVERIFY(clickCardButton(QStringLiteral("OK")));
        QTRY_VERIFY(noCardSeen());
        QTRY_VERIFY(!m_view->isSaving());
        QCOMPARE(watch.mostAtOnce, 1);
        QVERIFY(e.holds(*StoreSandbox::readSession(chosenPath())));
        record("after the save");
    }

    // Another session chosen in the sidebar while the user's file cannot be
    // written: the switch is refused with one card, which says that the
    // session is in the data folder and stays open, under its own title.
    void aSwitchRefusedTellsOneTruth()
    {
        const QString other = m_sample.sandbox->userPath(QStringLiteral("autre/Boutique.cdb"));
        StoreSandbox::writeSession(other, StoreSandbox::session(QStringLiteral("Boutique")));
        RecentFilesStore::shared().add(QUrl::fromLocalFile(other), std::nullopt, QStringLiteral("Boutique"));
        QVERIFY(SlowSaves::blockSaves(chosenPath()));
        if (!m_view->navigation()->isSidebarOpen())
            QVERIFY(walk().click(QStringLiteral("sidebarToggleButton")));
        QVERIFY(walk().click(QStringLiteral("sessionSwitchButton")));
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = [this]() -> QQuickItem * {
            for (QQuickItem *candidate : m_walk->allShown(QStringLiteral("recentSessionRow"))) {
                if (m_walk->shownText(QStringLiteral("recentSessionName"), candidate) == QStringLiteral("Boutique"))
                    return candidate;
            }
            return nullptr;
        }()) != nullptr);
        QVERIFY(walk().clickItem(row));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde fichier choisi : .*sample\\.cdb » : un dossier porte ce nom"));
        CardWatch watch(walk());
        QVERIFY(clickCardButton(QStringLiteral("Changer")));
        QTRY_VERIFY(cardText().startsWith(QStringLiteral("Enregistrement incomplet\n")));
        QTest::qWait(300);
        watch.look();
        QStringList told = watch.seen;
        told.removeAll(QString());
        told.erase(std::remove_if(told.begin(), told.end(), [](const QString &t) { return t.startsWith("Changer"); }),
                   told.end());
        QCOMPARE(told.size(), 1);
        QCOMPARE(watch.mostAtOnce, 1);
        QVERIFY2(told.first().contains(QStringLiteral("La session est enregistrée dans le dossier de l’application, mais "
                                                      "pas dans votre fichier de session.")),
                 qPrintable(told.first()));
        QVERIFY2(told.first().contains(QStringLiteral("La session reste ouverte")), qPrintable(told.first()));
        QVERIFY(!told.first().contains(QStringLiteral("Enregistrement impossible")));
        qInfo("the card says: %s", qPrintable(told.first()));
        QVERIFY(clickCardButton(QStringLiteral("Annuler")));
        QTRY_VERIFY(noCardSeen());
        QVERIFY(m_view->sessionIsConnected());
        QCOMPARE(store().defaultCDBFileURL(), QUrl::fromLocalFile(chosenPath()));
    }

    // A new personal event with the desktop calendar connected: the editor
    // tells the failure, then the calendar's copy asks for its own save,
    // which meets the same file. The failure is told once, by the window's
    // alert and its way out, never one card under another.
    void oneFailureIsToldOnceOneCardAtATime()
    {
        QVERIFY(walk().goTo(QStringLiteral("calendar")));
        QVERIFY(walk().click(QStringLiteral("calendarSyncButton")));
        QVERIFY(walk().waitShown(QStringLiteral("calendarConnectionSheet")));
        QVERIFY(walk().click(QStringLiteral("calendarAccessButton")));
        QVERIFY(walk().waitShown(QStringLiteral("calendarConnectedBlock")));
        QVERIFY(walk().click(QStringLiteral("sheetCloseButton")));
        QTRY_VERIFY(!walk().shown(QStringLiteral("calendarConnectionSheet")));
        settle();

        QVERIFY(SlowSaves::blockSaves(databasePath()));
        CardWatch watch(walk());
        QVERIFY(walk().click(QStringLiteral("calendarAddButton")));
        QVERIFY(walk().typeInto(QStringLiteral("calendarEventTitleField"), QStringLiteral("Atelier céramique")));
        QVERIFY(walk().click(QStringLiteral("calendarEventSaveButton")));
        QTRY_VERIFY_WITH_TIMEOUT(cardText().contains(QStringLiteral("Voulez-vous copier votre base de données")), 10000);
        QVERIFY2(cardText().startsWith(QStringLiteral("Enregistrement impossible\nImpossible d’enregistrer « %1 » : un dossier porte ce nom.")
                                           .arg(databasePath())),
                 qPrintable(cardText()));
        QTest::qWait(300);
        watch.look();
        QCOMPARE(watch.mostAtOnce, 1);
        QVERIFY(clickCardButton(QStringLiteral("Annuler")));
        QTRY_VERIFY(noCardSeen());
        QTest::qWait(2500);
        QVERIFY2(noCardSeen(), qPrintable(cardText()));
        QCOMPARE(watch.mostAtOnce, 1);
        QVERIFY(walk().shown(QStringLiteral("calendarEventTitleField")));
        QVERIFY(std::none_of(store().customCalendarEvents().cbegin(), store().customCalendarEvents().cend(),
                             [](const CustomCalendarEvent &e) { return e.title == QStringLiteral("Atelier céramique"); }));
    }

    // A save that fails while the session is locked (the window's own
    // background save, as the calendar's copy makes it): its card waits,
    // unseen, and the lock screen takes the clicks; once unlocked, the card is
    // on top, and once put away, « Ajouter un client » opens the client form.
    void aCardDueWhileLockedComesOnTopOnceUnlocked()
    {
        QVERIFY(walk().goTo(QStringLiteral("clients")));
        QVERIFY(SlowSaves::blockSaves(databasePath()));
        QVERIFY(lock());
        m_view->saveInBackground();
        QTRY_VERIFY(m_view->showSaveFailedAlert());
        QTest::qWait(400);
        QVERIFY2(noCardSeen(), qPrintable(cardText()));
        QVERIFY(unlock());
        QTRY_VERIFY(cardText().startsWith(QStringLiteral("Enregistrement impossible\nImpossible d’enregistrer")));
        QVERIFY(cardText().contains(QStringLiteral("Voulez-vous copier votre base de données")));
        QVERIFY(clickCardButton(QStringLiteral("Annuler")));
        QTRY_VERIFY(noCardSeen());

        QVERIFY(walk().goTo(QStringLiteral("clients")));
        QVERIFY(walk().click(QStringLiteral("headerAddButton")));
        QVERIFY(walk().waitShown(QStringLiteral("clientFormSheet")));
    }
};

QTEST_MAIN(TestFailureAlerts)
#include "tst_failure_alerts.moc"
