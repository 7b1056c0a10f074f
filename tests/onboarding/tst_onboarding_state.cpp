/*
 * Drives the session wizard through its launch screen, against a store whose files lie in a
 * sandbox, and checks three places in turn: the wizard's own fields, the store in memory, and the
 * file read back from disk. A test starts the wizard, jumps to a step with goToOnboardingStep,
 * fills the inputs, calls the step's save method and waits for the store to stop writing before it
 * reads the file. File dialogs are answered from a queue and free space comes from a replaceable
 * probe, so the outcome does not hang on the machine. The last tests leave the step-by-step path
 * to check that an earlier session survives a new one, and when the menu command may start the
 * wizard.
 */
#include "app/launch_fixture.h"

#include "app/launch_view_state.h"
#include "appcore/notifier.h"
#include "appcore/session_code.h"
#include "mainwindow/shell_state.h"
#include "onboarding/onboarding_rules.h"
#include "onboarding/onboarding_state.h"
#include "support/fake_file_panels.h"
#include "support/ui_test.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QImageReader>
#include <QSignalSpy>
#include <QtTest>

// The wizard's steps on a real store in a private data folder: what each
// writes into the session and its files, the free-space refusal, and the
// ways out of the wizard.
class TestOnboardingState : public QObject
{
    Q_OBJECT

    struct Wizard
    {
        // Declared before launch on purpose: members are destroyed in reverse order, so the launch
        // state goes first, while the view it was given as a raw pointer still exists. Swapping
        // the two lines would leave it with a dangling pointer during destruction.
        std::unique_ptr<ContentView> view;
        std::unique_ptr<LaunchViewState> launch;
        // Borrowed pointers: the tests keep the result in a local, which is good only as long as
        // the Wizard it came from.
        OnboardingState *onboarding() const { return launch->onboarding(); }
        AppDataStore *store() const { return view->store(); }
    };

    // The launch screen on its picker, then "Nouvelle session".
    static Wizard startWizard(LaunchFixture &fixture)
    {
        // The order matters. The view is attached and the picker flag set before appear(), which
        // settles the first phase; startNewSession() then opens the wizard on step 1. Tests that
        // must act between these calls repeat the sequence by hand instead of using this helper.
        Wizard w;
        w.view = fixture.makeView();
        w.launch = std::make_unique<LaunchViewState>();
        w.launch->setContentView(w.view.get());
        w.view->setLaunchSessionPicker(true);
        w.launch->appear();
        w.launch->startNewSession();
        // Wizard can be moved but not copied. Both objects live on the heap, so the pointer given
        // to setContentView stays right when the struct changes hands.
        return w;
    }

    // Writes a one-colour picture under the sandbox and returns its path. A failed save only warns
    // and the path is still returned, so the test then fails later, where the picture is used; the
    // warning in the log tells why.
    static QString image(LaunchFixture &fixture, const QString &name, const QSize &size, const char *format = "PNG")
    {
        QImage picture(size, QImage::Format_RGB32);
        // A QImage built from a size has undefined pixels until it is filled.
        picture.fill(Qt::darkCyan);
        const QString path = fixture.sandbox.userPath(name);
        if (!picture.save(path, format))
            qWarning("could not write %s", qPrintable(path));
        return path;
    }

    // Asks the reader for the dimensions alone, without decoding the picture. Empty or unreadable
    // bytes give an invalid QSize, which equals no expected size, so a missing photo fails the
    // comparison too.
    static QSize jpegSize(const QByteArray &bytes)
    {
        QBuffer buffer;
        // The buffer is left closed: QImageReader opens a closed device for reading by itself.
        buffer.setData(bytes);
        QImageReader reader(&buffer, "JPEG");
        return reader.size();
    }

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }
    // Runs after each test function and each data row, even one that failed half way. The probe of
    // locationFreeSpace refers to that test's local variables, so it must not stay installed for
    // the next test.
    void cleanup() { OnboardingRules::setFreeSpaceProbe({}); }

    // Step 1 -------------------------------------------------------------------------------

    void appearance()
    {
        // The choice has three visible stages: the selection acts on the store's preferences and
        // the dark look at once, the file keeps the old value, and only the confirmation writes it
        // and moves on to step 2.
        LaunchFixture fixture;
        Wizard w = startWizard(fixture);
        OnboardingState *o = w.onboarding();
        QCOMPARE(o->selectedAppearance(), QStringLiteral("Sombre"));
        QVERIFY(w.launch->isDark());

        o->selectAppearance(QStringLiteral("Clair"));
        QCOMPARE(w.store()->preferences().appearanceMode, AppAppearanceMode::light);
        QVERIFY(!w.launch->isDark());
        // Chosen, not saved yet.
        QCOMPARE(fixture.readSession(AppDataStore::defaultDatabaseURL())->preferences.appearanceMode,
                 AppAppearanceMode::dark);

        o->confirmAppearance();
        // Saving goes on after the call returns. QTRY_VERIFY runs the event loop until the store
        // is idle or the time limit passes; a plain QVERIFY, or reading the file straight away,
        // could see the state from before the write. The other tests wait the same way after a
        // save.
        QTRY_VERIFY(!o->store()->isWriting());
        QCOMPARE(fixture.readSession(AppDataStore::defaultDatabaseURL())->preferences.appearanceMode,
                 AppAppearanceMode::light);
        QCOMPARE(w.launch->phase(), LaunchViewState::Onboarding);
        QCOMPARE(w.launch->onboardingStep(), 2);
        // The first argument of goToOnboardingStep is the direction, true for forward. It comes
        // back as slideForward(), as does the advance made by a confirmation.
        QVERIFY(w.launch->slideForward());

        // Back: the choice is shown selected again.
        o->goToOnboardingStep(false, 1);
        QCOMPARE(w.launch->onboardingStep(), 1);
        QVERIFY(!w.launch->slideForward());
        QCOMPARE(o->selectedAppearance(), QStringLiteral("Clair"));
    }

    // Step 2 ---------------------------------------------------------------------------------

    void identityName()
    {
        // A name counts as given when something is left after trimming: nothing and three spaces
        // are refused, "  a " passes. The field keeps the text as typed, spaces included; the
        // trimming shows up only in what finishing() reads from the file.
        LaunchFixture fixture;
        Wizard w = startWizard(fixture);
        OnboardingState *o = w.onboarding();
        o->goToOnboardingStep(true, 2);
        QVERIFY(!o->canContinueIdentity());
        // Submitting is tried although canContinueIdentity() is false, so the method itself has to
        // refuse and not only the button that calls it.
        o->submitSessionName();
        QCOMPARE(w.launch->onboardingStep(), 2);
        o->setSessionNameInput(QStringLiteral("   "));
        QVERIFY(!o->canContinueIdentity());
        o->submitSessionName();
        QCOMPARE(w.launch->onboardingStep(), 2);
        o->setSessionNameInput(QStringLiteral("  a "));
        QVERIFY(o->canContinueIdentity());
        o->submitSessionName();
        QCOMPARE(w.launch->onboardingStep(), 3);
        QCOMPARE(o->sessionNameInput(), QStringLiteral("  a "));
        // Nothing of the step reaches the store before the end.
        QCOMPARE(w.store()->sessionName(), QString());
    }

    // A photo is reduced to fit 300 × 300, never enlarged; a preset and a
    // photo exclude each other.
    void identityPicture_data()
    {
        // The longer side decides the factor. For 4000 × 3000 it is 300 / 4000 = 0.075, giving 300
        // × 225; for 500 × 1000 it is 300 / 1000 = 0.3, giving 150 × 300. For 200 × 100 the factor
        // would be 1.5, an enlargement, so the size stays.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("stored");
        QTest::newRow("large") << QSize(4000, 3000) << QSize(300, 225);
        QTest::newRow("tall") << QSize(500, 1000) << QSize(150, 300);
        QTest::newRow("small") << QSize(200, 100) << QSize(200, 100);
    }
    void identityPicture()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, stored);
        LaunchFixture fixture;
        FakeFilePanels panels;
        Wizard w = startWizard(fixture);
        OnboardingState *o = w.onboarding();
        QVERIFY(!o->hasProfilePicture());
        QCOMPARE(o->avatarSource(), QString());

        // Opened by hand so that the later check means something: a successful choice, photo or
        // preset, must close the popover.
        o->setShowProfileImagePopover(true);
        // The answer has to be queued before the call, since the panel is opened and answered
        // inside it.
        panels.answers.enqueue(QUrl::fromLocalFile(image(fixture, QStringLiteral("photo.png"), size)));
        o->chooseProfilePhotoFromFiles();
        QCOMPARE(panels.titles.last(), QStringLiteral("Choisir une photo de profil"));
        // The reduction is done when the photo is picked, not at the end of the wizard: the bytes
        // held by the step already have the final size.
        QCOMPARE(jpegSize(o->profilePhotoData()), stored);
        QVERIFY(o->hasProfilePicture());
        // The scheme of the address tells which source is shown: a photo travels inside a data:
        // address, a preset is a resource under qrc:. With neither, the address is an empty
        // string.
        QVERIFY(o->avatarSource().startsWith(QStringLiteral("data:image/")));
        QVERIFY(!o->showProfileImagePopover());

        // Presets are selected by their full resource name. Here "image_mode" becomes
        // "Clair/image_mode", and that form is also the one finishing() finds in the saved
        // session.
        const QString preset = OnboardingRules::presetResourceName(QStringLiteral("image_mode"));
        o->setShowProfileImagePopover(true);
        o->selectPresetImage(preset);
        QCOMPARE(o->selectedPresetImageName(), QStringLiteral("Clair/image_mode"));
        // Both forms of the photo have to go, the encoded bytes and the decoded image; one left
        // behind would compete with the preset.
        QVERIFY(o->profilePhotoData().isEmpty());
        QVERIFY(o->profilePhotoImage().isNull());
        QVERIFY(!o->showProfileImagePopover());
        QVERIFY(o->avatarSource().startsWith(QStringLiteral("qrc:")));
        // The tiles carry their own selected flag. Index 12 is the tile of the preset just chosen,
        // and tile 0 is checked as well so that flags set everywhere would not pass.
        QVERIFY(o->presetTiles().at(12).toMap().value(QStringLiteral("selected")).toBool());
        QVERIFY(!o->presetTiles().at(0).toMap().value(QStringLiteral("selected")).toBool());

        // A photo after the preset clears it.
        QVERIFY(o->pickProfilePhoto(QUrl::fromLocalFile(image(fixture, QStringLiteral("b.jpg"), size, "JPEG"))));
        QVERIFY(o->selectedPresetImageName().isEmpty());
        QVERIFY(!o->profilePhotoData().isEmpty());

        o->removeProfileImage();
        QVERIFY(!o->hasProfilePicture());
        QVERIFY(o->profilePhotoData().isEmpty());
        QVERIFY(o->selectedPresetImageName().isEmpty());
        QCOMPARE(o->avatarSource(), QString());
    }

    void everyPresetHasItsPicture()
    {
        // A bare OnboardingState is enough, with no launch screen or store, because the tiles do
        // not depend on a session. On failure the message names the preset that has no resource.
        OnboardingState o;
        for (const QVariant &tile : o.presetTiles())
            QVERIFY2(tile.toMap().value(QStringLiteral("source")).toString().startsWith(QStringLiteral("qrc:")),
                     qPrintable(tile.toMap().value(QStringLiteral("name")).toString()));
    }

    // Drops: the first file only; a picture's own bytes; a text file changes nothing.
    void identityDrops()
    {
        LaunchFixture fixture;
        Wizard w = startWizard(fixture);
        OnboardingState *o = w.onboarding();
        o->setShowProfileImagePopover(true);
        // Text under a .png name: the refusal has to come from the content, since the extension
        // alone looks like a picture.
        const QString text = fixture.sandbox.userPath(QStringLiteral("notes.png"));
        StoreSandbox::writeBytes(text, "pas une image");
        QVERIFY(!o->dropProfileImage({QUrl::fromLocalFile(text)}, QByteArray()));
        QVERIFY(!o->hasProfilePicture());
        // A refused drop leaves the popover open, so the user can try again; only an accepted one
        // closes it.
        QVERIFY(o->showProfileImagePopover());
        // Neither a file nor bytes that decode as a picture: refused like the text file.
        QVERIFY(!o->dropProfileImage({}, QByteArray("rien")));

        // The two pictures differ in size, so the 40 × 20 found afterwards proves that the first
        // was taken and not the 10 × 30 one.
        const QString first = image(fixture, QStringLiteral("one.png"), QSize(40, 20));
        const QString second = image(fixture, QStringLiteral("two.png"), QSize(10, 30));
        QVERIFY(o->dropProfileImage({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}, QByteArray()));
        QCOMPARE(jpegSize(o->profilePhotoData()), QSize(40, 20));
        QVERIFY(!o->showProfileImagePopover());

        // A PNG built in memory, as when a picture is dragged without a file behind it. Its pixels
        // are never filled, because only the dimensions are checked.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(60, 60, QImage::Format_RGB32).save(&buffer, "PNG");
        // With an empty list of files the bytes are used, and they replace the photo from the drop
        // before: 60 × 60 instead of 40 × 20.
        QVERIFY(o->dropProfileImage({}, png));
        QCOMPARE(jpegSize(o->profilePhotoData()), QSize(60, 60));
    }

    // Step 3 ----------------------------------------------------------------------------------

    // The free space of the chosen folder's volume decides; a refused choice
    // keeps an earlier one; an accepted one clears the message.
    void locationFreeSpace()
    {
        LaunchFixture fixture;
        FakeFilePanels panels;
        Wizard w = startWizard(fixture);
        OnboardingState *o = w.onboarding();
        // 50 × 1024 × 1024 bytes, the lowest amount that is accepted. The refusal further down
        // uses one byte less, 52428799, so the two calls fix the limit from both sides.
        qint64 free = 52428800;
        QStringList asked;
        // The probe holds free and asked by reference: changing free steers the next choice
        // without installing it again, and asked records which folders were looked up.
        OnboardingRules::setFreeSpaceProbe([&](const QString &folder) {
            asked << folder;
            return std::optional<qint64>(free);
        });
        const QString first = fixture.sandbox.userPath(QStringLiteral("ici/Ma session.cdb"));
        panels.answers.enqueue(QUrl::fromLocalFile(first));
        o->chooseDatabaseLocation();
        QCOMPARE(panels.titles.last(), QStringLiteral("Choisir l'emplacement de votre base de données"));
        QCOMPARE(panels.suggestedNames.last(), QStringLiteral("Session sans titre.cdb"));
        // The folder is asked about, not the file, which does not exist yet.
        QCOMPARE(asked.last(), QFileInfo(first).absolutePath());
        QCOMPARE(o->step2URL(), QUrl::fromLocalFile(first));
        QCOMPARE(o->step2Error(), QString());
        QCOMPARE(o->step2FileName(), QStringLiteral("Ma session.cdb"));
        QCOMPARE(o->step2FolderPath(), QDir::toNativeSeparators(QFileInfo(first).absolutePath()));
        // Choosing a place only remembers it. The file is created by the confirmation, so a user
        // who changes their mind leaves nothing behind.
        QVERIFY(!QFileInfo::exists(first));

        // One byte under the limit. The new place is dropped and the one accepted before stays,
        // which the check of step2URL() shows.
        free = 52428799;
        panels.answers.enqueue(QUrl::fromLocalFile(fixture.sandbox.userPath(QStringLiteral("plein/b.cdb"))));
        o->chooseDatabaseLocation();
        QCOMPARE(o->step2Error(), QStringLiteral("Espace insuffisant (moins de 50 Mo disponibles)."));
        QCOMPARE(o->step2URL(), QUrl::fromLocalFile(first));

        // A cancel keeps the message.
        o->chooseDatabaseLocation();
        // No answer was queued for this last panel, which makes it a cancel: it neither clears the
        // refusal nor touches the place already kept.
        QCOMPARE(o->step2Error(), QStringLiteral("Espace insuffisant (moins de 50 Mo disponibles)."));

        // A name typed without the extension gets it.
        free = Q_INT64_C(10000000000);
        // The name has no dot at all; the stored address becomes "la/Atelier.cdb". This accepted
        // choice also clears the message left by the refusal.
        const QString third = fixture.sandbox.userPath(QStringLiteral("la/Atelier"));
        panels.answers.enqueue(QUrl::fromLocalFile(third));
        o->chooseDatabaseLocation();
        QCOMPARE(o->step2Error(), QString());
        QCOMPARE(o->step2URL(), QUrl::fromLocalFile(third + QStringLiteral(".cdb")));

        // Unknown free space: accepted.
        OnboardingRules::setFreeSpaceProbe([](const QString &) { return std::optional<qint64>(); });
        // The probe now returns an empty optional, which is different from a measured zero: a
        // volume that cannot be measured must not block the user.
        panels.answers.enqueue(QUrl::fromLocalFile(first));
        o->chooseDatabaseLocation();
        QCOMPARE(o->step2URL(), QUrl::fromLocalFile(first));
    }

    // "Continuer" makes the file the session's own and writes the session in it.
    void locationConfirmed()
    {
        LaunchFixture fixture;
        Wizard w = startWizard(fixture);
        OnboardingState *o = w.onboarding();
        const QString path = fixture.sandbox.userPath(QStringLiteral("Sessions/Atelier.cdb"));
        // The file already exists with foreign content, so reading a valid session from it later
        // proves that it was replaced.
        StoreSandbox::writeBytes(path, "ancien contenu");
        // Confirming with no place chosen must do nothing. The wizard is still on step 1, and the
        // step number shows that the call neither saved nor advanced.
        o->confirmDatabaseLocation();
        QTRY_VERIFY(!o->store()->isWriting());
        QCOMPARE(w.launch->onboardingStep(), 1);
        o->goToOnboardingStep(true, 3);
        // Hands over the address directly, without a panel; the confirmation then acts on it as it
        // would on a panel's answer.
        o->acceptDatabaseLocation(QUrl::fromLocalFile(path));
        o->confirmDatabaseLocation();
        QTRY_VERIFY(!o->store()->isWriting());
        QCOMPARE(w.launch->onboardingStep(), 4);
        QCOMPARE(w.store()->defaultCDBFileURL(), QUrl::fromLocalFile(path));
        const std::optional<AppDatabase> written = fixture.readSession(QUrl::fromLocalFile(path));
        // QVERIFY leaves the test on failure, so the optional is not dereferenced below when the
        // file could not be read.
        QVERIFY(written);
        // The same identifier in the file and in memory: what was written is the wizard's current
        // session.
        QCOMPARE(written->sessionID, w.store()->sessionID());
        QCOMPARE(o->sessionFileURL(), QUrl::fromLocalFile(path));
    }

    // A session file that cannot be written is told, is not the session's
    // file, and the step waits for another place.
    void locationWriteFailure()
    {
        LaunchFixture fixture;
        Wizard w = startWizard(fixture);
        OnboardingState *o = w.onboarding();
        const QString blocker = fixture.sandbox.userPath(QStringLiteral("fichier"));
        // A plain file stands where the path needs a folder, so nothing can be created under it.
        // Unlike a removed permission, this also stops an account with full rights.
        StoreSandbox::writeBytes(blocker, "x");
        const QUrl unwritable = QUrl::fromLocalFile(blocker + QStringLiteral("/Session.cdb"));
        o->goToOnboardingStep(true, 3);
        o->acceptDatabaseLocation(unwritable);
        // Accepting does not try to write; the trouble shows only when the place is confirmed.
        QCOMPARE(o->step2URL(), unwritable);
        // Has to come before the call that logs. It also makes the message compulsory: the test
        // fails if no critical message starting with these words appears.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Erreur sauvegarde")));
        o->confirmDatabaseLocation();
        QTRY_VERIFY(!o->store()->isWriting());
        // The failed write is undone in all the places that could remember it: the step's address,
        // the store's file and the saved default path are empty again, and the step stays at 3.
        QCOMPARE(w.launch->onboardingStep(), 3);
        QVERIFY(o->step2Error().startsWith(QStringLiteral("La session n'a pas pu être enregistrée dans « Session.cdb ».")));
        QVERIFY(o->step2URL().isEmpty());
        QVERIFY(w.store()->defaultCDBFileURL().isEmpty());
        QVERIFY(!StoreDefaults::chosenFilePath());

        // Carried on to the end, the session is recorded under the data folder's file.
        o->setSessionNameInput(QStringLiteral("Atelier"));
        // Called from step 3: finishing does not need the steps in between. With no chosen file
        // left, the session goes to the default database, and the list of recent files must hold
        // that one entry and not the failed address.
        o->finishOnboarding();
        QTRY_VERIFY(!o->store()->isWriting());
        QCOMPARE(RecentFilesStore::shared().entries().size(), 1);
        QCOMPARE(RecentFilesStore::shared().entries().first().urlString,
                 RecentFilesStore::urlKey(AppDataStore::defaultDatabaseURL()));
        QVERIFY(!RecentFilesStore::shared().entry(RecentFilesStore::urlKey(unwritable)));
    }

    // Step 4 -----------------------------------------------------------------------------------

    void accessCode_data()
    {
        // An empty error column means that the code is accepted; accessCode() takes its branch
        // from it.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QString() << QString() << QStringLiteral("Veuillez saisir un code d'accès.");
        // The two fields agree, yet the code is refused: whether it is empty is decided after
        // trimming.
        QTest::newRow("spaces") << QStringLiteral("  ") << QStringLiteral("  ") << QStringLiteral("Veuillez saisir un code d'accès.");
        QTest::newRow("differ") << QStringLiteral("1234") << QStringLiteral("1243") << QStringLiteral("Les codes ne correspondent pas.");
        // The comparison is made on the text as typed, so "1234 " and "1234" differ although they
        // would give the same code once trimmed. The next row shows that trimming comes
        // afterwards, when the code is stored.
        QTest::newRow("trailing space") << QStringLiteral("1234 ") << QStringLiteral("1234") << QStringLiteral("Les codes ne correspondent pas.");
        QTest::newRow("stored") << QStringLiteral(" Secret 42 ") << QStringLiteral(" Secret 42 ") << QString();
    }
    void accessCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, confirmation);
        QFETCH(QString, error);
        LaunchFixture fixture;
        Wizard w = startWizard(fixture);
        OnboardingState *o = w.onboarding();
        o->goToOnboardingStep(true, 4);
        o->setCode(code);
        o->setCodeConfirm(confirmation);
        o->saveAccessCode();
        QTRY_VERIFY(!o->store()->isWriting());
        QCOMPARE(o->codeError(), error);
        const QString stored = fixture.readSession(AppDataStore::defaultDatabaseURL())->preferences.appPassword;
        // A refused code leaves the wizard on step 4 and the store without a password. The checks
        // below concern an accepted code only.
        if (!error.isEmpty()) {
            QCOMPARE(w.launch->onboardingStep(), 4);
            QVERIFY(w.store()->preferences().appPassword.isEmpty());
            return;
        }
        QCOMPARE(w.launch->onboardingStep(), 5);
        // The file and the memory hold the same value, and it is the digest of "Secret 42" without
        // the outer spaces. The inner space is part of the code.
        QCOMPARE(stored, w.store()->preferences().appPassword);
        QCOMPARE(stored, SessionRules::codeDigest(QStringLiteral("Secret 42")));
        QVERIFY(!stored.contains(QStringLiteral("Secret")));
        // The unlock screen takes the code with or without its spaces, and no other.
        QVERIFY(SessionCode::matches(QStringLiteral("Secret 42"), stored));
        QVERIFY(SessionCode::matches(QStringLiteral("  Secret 42\n"), stored));
        // Only the first letter differs in case, and that is enough to be refused, unlike the
        // answers to the security questions.
        QVERIFY(!SessionCode::matches(QStringLiteral("secret 42"), stored));
        QVERIFY(o->codeError().isEmpty());
    }

    // A message stays while the fields change, until the next attempt.
    void accessCodeMessageStays()
    {
        LaunchFixture fixture;
        Wizard w = startWizard(fixture);
        OnboardingState *o = w.onboarding();
        o->setCode(QStringLiteral("1"));
        o->setCodeConfirm(QStringLiteral("2"));
        QVERIFY(o->confirmationDiffers());
        // The button would be disabled here, but the save is called all the same, as it is the
        // only thing that produces the message.
        QVERIFY(!o->canSubmitCode());
        o->saveAccessCode();
        QTRY_VERIFY(!o->store()->isWriting());
        QCOMPARE(o->codeError(), QStringLiteral("Les codes ne correspondent pas."));
        o->setCodeConfirm(QStringLiteral("1"));
        QVERIFY(!o->confirmationDiffers());
        QVERIFY(o->canSubmitCode());
        // The fields now agree and can be submitted while the old message is still shown:
        // canSubmitCode() looks at the fields and not at codeError().
        QCOMPARE(o->codeError(), QStringLiteral("Les codes ne correspondent pas."));
        o->saveAccessCode();
        QTRY_VERIFY(!o->store()->isWriting());
        QCOMPARE(o->codeError(), QString());
    }

    // Step 5 -------------------------------------------------------------------------------------

    void securityQuestions()
    {
        LaunchFixture fixture;
        Wizard w = startWizard(fixture);
        OnboardingState *o = w.onboarding();
        o->goToOnboardingStep(true, 5);
        // The number of cards stays between one and three. Removing the last one and adding a
        // fourth are ignored without a message, and canRemoveQuestion() and canAddQuestion()
        // announce the two limits.
        QCOMPARE(o->questionCount(), 1);
        QVERIFY(o->canAddQuestion());
        QVERIFY(!o->canRemoveQuestion());
        o->removeSecurityQuestionDraft(0);
        QCOMPARE(o->questionCount(), 1);

        // The single card is still blank. The save reports it and stays on step 5.
        o->saveSecurityQuestions();
        QTRY_VERIFY(!o->store()->isWriting());
        QCOMPARE(o->securityQAsError(), QStringLiteral("Veuillez renseigner au moins une question et sa réponse."));
        QCOMPARE(w.launch->onboardingStep(), 5);

        o->addSecurityQuestionDraft();
        o->addSecurityQuestionDraft();
        QCOMPARE(o->questionCount(), 3);
        QVERIFY(!o->canAddQuestion());
        o->addSecurityQuestionDraft();
        QCOMPARE(o->questionCount(), 3);
        QVERIFY(o->canRemoveQuestion());
        // Adding leaves the message.
        QVERIFY(!o->securityQAsError().isEmpty());

        // One predefined question, used on several cards below to provoke the duplicate.
        const QString q1 = OnboardingRules::predefinedSecurityQuestions().at(1);
        // Goes from custom to predefined and back: the typed question is kept with the card while
        // a predefined one is selected, so a look at the list does not lose it.
        o->setQuestionSelection(0, OnboardingRules::customQuestionMarker());
        o->setQuestionCustomText(0, QStringLiteral("Mon premier vélo ?"));
        o->setQuestionSelection(0, q1);
        QCOMPARE(o->questionDrafts().at(0).toMap().value(QStringLiteral("isCustom")).toBool(), false);
        o->setQuestionSelection(0, OnboardingRules::customQuestionMarker());
        QCOMPARE(o->questionDrafts().at(0).toMap().value(QStringLiteral("customText")).toString(),
                 QStringLiteral("Mon premier vélo ?"));
        o->setQuestionAnswer(0, QStringLiteral("  Bleu "));
        o->setQuestionSelection(1, q1);
        o->setQuestionAnswer(1, QStringLiteral("Lyon"));
        // The third card gets the same question but no answer yet. At this point card 0 is custom
        // with "Bleu", card 1 is q1 with "Lyon" and card 2 is q1 without an answer.
        o->setQuestionSelection(2, q1);

        // The first card goes: the second becomes the first, with its texts.
        o->removeSecurityQuestionDraft(0);
        // The cards have moved up by one: index 0 now holds q1 with "Lyon" and index 1 holds q1
        // without an answer. Giving index 1 "Paris" completes it, so the save can refuse only
        // because the question appears twice.
        QCOMPARE(o->questionCount(), 2);
        QCOMPARE(o->questionDrafts().at(0).toMap().value(QStringLiteral("answer")).toString(), QStringLiteral("Lyon"));
        o->setQuestionAnswer(1, QStringLiteral("Paris"));
        o->saveSecurityQuestions();
        QTRY_VERIFY(!o->store()->isWriting());
        QCOMPARE(o->securityQAsError(), QStringLiteral("Deux questions identiques ont été saisies."));

        // Turning the second card into a custom question removes the duplicate; its answer "Paris"
        // stays.
        o->setQuestionSelection(1, OnboardingRules::customQuestionMarker());
        o->setQuestionCustomText(1, QStringLiteral(" Mon plat ? "));
        o->saveSecurityQuestions();
        QTRY_VERIFY(!o->store()->isWriting());
        QCOMPARE(o->securityQAsError(), QString());
        QCOMPARE(w.launch->onboardingStep(), 6);
        // The list is optional in the file. An absent list is read as an empty one, so the size
        // check fails cleanly instead of dereferencing nothing.
        const QList<SecurityQuestion> stored =
            fixture.readSession(AppDataStore::defaultDatabaseURL())->securityQuestions.value_or(QList<SecurityQuestion>());
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.at(0).question, q1);
        // "Lyon" was typed and the digest of "lyon" is found: capitals do not count in an answer.
        // The question itself is kept readable, only trimmed, as the next one shows.
        QCOMPARE(stored.at(0).answerHash, SessionRules::answerDigest(QStringLiteral("lyon")));
        QCOMPARE(stored.at(1).question, QStringLiteral("Mon plat ?"));
        QCOMPARE(stored.at(1).answerHash, SessionRules::answerDigest(QStringLiteral("paris")));

        // Again: the list is replaced, with new identifiers.
        o->saveSecurityQuestions();
        QTRY_VERIFY(!o->store()->isWriting());
        // The cards keep their texts after a successful save, which is why a second save works
        // without filling them again. Two entries and not four show that the list is replaced
        // rather than extended.
        const QList<SecurityQuestion> again = w.store()->securityQuestions();
        QCOMPARE(again.size(), 2);
        QVERIFY(again.at(0).id != stored.at(0).id);
    }

    // Step 6 -------------------------------------------------------------------------------------

    void modules()
    {
        LaunchFixture fixture;
        Wizard w = startWizard(fixture);
        OnboardingState *o = w.onboarding();
        QCOMPARE(o->moduleCards().size(), 8);
        // The index of the card, checked against its id on the next line: if the order of the
        // modules changes, the test stops there instead of switching off another one.
        const int stock = 5;
        QCOMPARE(o->moduleCards().at(stock).toMap().value(QStringLiteral("id")).toString(), QStringLiteral("stock"));
        // The switch acts on the wizard's own list of modules; the store's menu is still entirely
        // enabled afterwards.
        o->toggleModule(stock);
        QVERIFY(!o->modules().at(stock).isEnabled);
        // Nothing reaches the store before "Continuer".
        for (const SidebarMenuItemConfig &item : w.store()->preferences().sidebarMenuItems)
            QVERIFY(item.isEnabled);
        o->goToOnboardingStep(true, 6);
        o->saveModules();
        QTRY_VERIFY(!o->store()->isWriting());
        QCOMPARE(w.launch->onboardingStep(), 7);
        const std::optional<AppDatabase> saved = fixture.readSession(AppDataStore::defaultDatabaseURL());
        QStringList off;
        // Collects the disabled entries by key, so the check does not depend on their position in
        // the saved menu and also catches a second entry switched off by mistake.
        for (const SidebarMenuItemConfig &item : saved->preferences.sidebarMenuItems) {
            if (!item.isEnabled)
                off << item.defaultKey;
        }
        QCOMPARE(off, QStringList{QStringLiteral("stock")});

        // Tries to switch off whatever is still on. Index 5 is already off, and 0 to 4 and 6 go
        // one after the other; at index 7 a single module is left and the toggle is ignored. So
        // one stays enabled, its card is marked locked, and the step can still be saved.
        for (int i = 0; i < 8; ++i) {
            if (o->modules().at(i).isEnabled)
                o->toggleModule(i);
        }
        QCOMPARE(OnboardingRules::enabledCount(o->modules()), 1);
        QVERIFY(o->canSaveModules());
        QVERIFY(o->moduleCards().at(7).toMap().value(QStringLiteral("locked")).toBool());
    }

    // Step 7 ------------------------------------------------------------------------------------

    void companyDetails()
    {
        LaunchFixture fixture;
        Wizard w = startWizard(fixture);
        OnboardingState *o = w.onboarding();
        o->goToOnboardingStep(true, 7);
        o->setCompanyDisplayName(QStringLiteral("  Studio Créatif "));
        o->setCompanyOwnerName(QStringLiteral("Léa Martin"));
        // The leading space is meant: the file must hold the fourteen digits alone.
        o->setCompanySiret(QStringLiteral(" 12345678900012"));

        // Skipping writes nothing and keeps the texts.
        o->goToOnboardingStep(true, 8);
        // Moving with goToOnboardingStep is how the step is skipped. The store knows nothing of
        // the texts, while the fields keep them as typed for a return to the step.
        QCOMPARE(w.store()->companySettings().displayName, QString());
        QCOMPARE(o->companyDisplayName(), QStringLiteral("  Studio Créatif "));

        o->goToOnboardingStep(false, 7);
        o->saveCompanyInfo();
        QTRY_VERIFY(!o->store()->isWriting());
        QCOMPARE(w.launch->onboardingStep(), 8);
        const std::optional<AppDatabase> saved = fixture.readSession(AppDataStore::defaultDatabaseURL());
        QCOMPARE(saved->companySettings.displayName, QStringLiteral("Studio Créatif"));
        QCOMPARE(saved->companySettings.siret, QStringLiteral("12345678900012"));
        // A field that was not filled in is stored as an empty string.
        QCOMPARE(saved->companySettings.legalStatus, QString());
        // One save fills two parts of the session: the accounting settings receive the trimmed
        // company name and the owner's name, so they have to stay in step with the company's own
        // record.
        QCOMPARE(saved->accountingRecipeSettings.companyName, QStringLiteral("Studio Créatif"));
        QCOMPARE(saved->accountingRecipeSettings.ownerName, QStringLiteral("Léa Martin"));
    }

    void companyLogo()
    {
        LaunchFixture fixture;
        FakeFilePanels panels;
        Wizard w = startWizard(fixture);
        OnboardingState *o = w.onboarding();
        // Text under a picture's name again. The refusal shows no logo and leaves the preference
        // unset, not set to an empty address.
        const QString notAnImage = fixture.sandbox.userPath(QStringLiteral("logo.png"));
        StoreSandbox::writeBytes(notAnImage, "texte");
        panels.answers.enqueue(QUrl::fromLocalFile(notAnImage));
        o->chooseCompanyLogo();
        QCOMPARE(panels.titles.last(), QStringLiteral("Choisir un logo"));
        QVERIFY(o->companyLogoSource().isEmpty());
        QVERIFY(!w.store()->preferences().invoiceLogoURL);

        panels.answers.enqueue(QUrl::fromLocalFile(image(fixture, QStringLiteral("vrai.png"), QSize(64, 32))));
        o->chooseCompanyLogo();
        // Read from memory without waiting: the preference is set before the call returns. A copy
        // of the address is kept to compare with the second logo.
        const std::optional<QUrl> first = w.store()->preferences().invoiceLogoURL;
        QVERIFY(first);
        // The logo is copied under a generated name, 36 characters of hexadecimal digits and
        // hyphens, and the picture's extension is kept. The session therefore does not depend on
        // the user's original file.
        QVERIFY(QRegularExpression(QStringLiteral("^invoiceLogo_[0-9A-Fa-f-]{36}\\.png$"))
                    .match(QFileInfo(first->toLocalFile()).fileName())
                    .hasMatch());
        QVERIFY(QFileInfo(first->toLocalFile()).absolutePath().startsWith(fixture.sandbox.appFolder()));
        QCOMPARE(o->companyLogoSource(), *first);

        // A second logo points elsewhere; the first copy stays.
        o->acceptCompanyLogo(QUrl::fromLocalFile(image(fixture, QStringLiteral("autre.png"), QSize(8, 8))));
        // The new copy has a name of its own, so an earlier address still leads to the earlier
        // picture.
        QVERIFY(*w.store()->preferences().invoiceLogoURL != *first);
        QVERIFY(QFileInfo::exists(first->toLocalFile()));

        o->removeCompanyLogo();
        QVERIFY(o->companyLogoSource().isEmpty());
        QVERIFY(!w.store()->preferences().invoiceLogoURL);
    }

    // Final screen -------------------------------------------------------------------------------

    void finishing_data()
    {
        // The rows cross the two sources of the picture with the two places for the file. In the
        // second one both a photo and a preset are given, and the preset, chosen last, must win.
        QTest::addColumn<bool>("photo");
        QTest::addColumn<bool>("preset");
        QTest::addColumn<bool>("chosenFile");
        QTest::newRow("photo, own file") << true << false << true;
        QTest::newRow("preset after photo, data folder") << true << true << false;
        QTest::newRow("neither") << false << false << true;
    }
    void finishing()
    {
        QFETCH(bool, photo);
        QFETCH(bool, preset);
        QFETCH(bool, chosenFile);
        LaunchFixture fixture;
        Wizard w = startWizard(fixture);
        OnboardingState *o = w.onboarding();
        // The spy has to exist before the wizard finishes, or the signal would pass unseen.
        QSignalSpy completed(w.launch.get(), &LaunchViewState::completed);
        const QString path = fixture.sandbox.userPath(QStringLiteral("Atelier.cdb"));
        // When no file is chosen, the session goes to the default database in the data folder; the
        // address is worked out again below to read the right one.
        if (chosenFile) {
            o->acceptDatabaseLocation(QUrl::fromLocalFile(path));
            o->confirmDatabaseLocation();
            QTRY_VERIFY(!o->store()->isWriting());
        }
        // The line break at the end has to go with the spaces: the saved name and the name in the
        // recent files are both "Atelier Rivière".
        o->setSessionNameInput(QStringLiteral("  Atelier Rivière \n"));
        if (photo)
            QVERIFY(o->pickProfilePhoto(QUrl::fromLocalFile(image(fixture, QStringLiteral("p.png"), QSize(30, 30)))));
        if (preset)
            o->selectPresetImage(QStringLiteral("Clair/image_sante"));
        o->goToOnboardingStep(true, 8);
        o->finishOnboarding();
        QTRY_VERIFY(!o->store()->isWriting());

        // Finishing is announced once, even though it also writes the session and the list of
        // recent files.
        QCOMPARE(completed.size(), 1);
        QCOMPARE(completed.first().first().toBool(), false);
        QVERIFY(w.view->hasCompletedOnboarding());
        QVERIFY(!AppLaunchState::shared().onboardingInProgress());
        const QUrl file = chosenFile ? QUrl::fromLocalFile(path) : AppDataStore::defaultDatabaseURL();
        const std::optional<AppDatabase> saved = fixture.readSession(file);
        QCOMPARE(saved->sessionName, std::optional<QString>(QStringLiteral("Atelier Rivière")));
        QVERIFY(saved->preferences.tutorialShouldShowIntro);
        // The saved session and the recent entry must agree on the picture: the preset's name when
        // there is one, otherwise the photo if one was picked, otherwise nothing. With photo and
        // preset both true, the photo is expected to be absent.
        const std::optional<QString> imageName = preset ? std::optional<QString>(QStringLiteral("Clair/image_sante")) : std::nullopt;
        QCOMPARE(saved->sessionProfileImageName, imageName);
        QCOMPARE(saved->sessionProfilePhotoData.has_value() && !saved->sessionProfilePhotoData->isEmpty(), photo && !preset);

        // The session just created stands first in the list, under the key of the file it was
        // really written to.
        const RecentEntry entry = RecentFilesStore::shared().entries().first();
        QCOMPARE(entry.urlString, RecentFilesStore::urlKey(file));
        QCOMPARE(entry.sessionName, std::optional<QString>(QStringLiteral("Atelier Rivière")));
        QCOMPARE(entry.profileImageName, imageName);
        QCOMPARE(entry.profilePhotoData.has_value(), photo && !preset);
    }

    // Ways out -----------------------------------------------------------------------------------

    // The first step goes back at once; later ones ask first.
    void leaving()
    {
        LaunchFixture fixture;
        Wizard w = startWizard(fixture);
        OnboardingState *o = w.onboarding();
        // The argument is the step the request comes from; at 1 the wizard closes without a
        // question.
        o->requestLeave(1);
        QCOMPARE(w.launch->phase(), LaunchViewState::SessionPicker);
        QVERIFY(!AppLaunchState::shared().onboardingInProgress());
        QVERIFY(!o->showLeaveAlert());

        // The same launch state starts the wizard again, and o, fetched once at the top, is used
        // for the later runs too: the onboarding object has to outlive a departure.
        w.launch->startNewSession();
        o->goToOnboardingStep(true, 4);
        o->requestLeave(4);
        QVERIFY(o->showLeaveAlert());
        QCOMPARE(w.launch->phase(), LaunchViewState::Onboarding);
        // Dismissing the question changes nothing else: the wizard stays on step 4 and can ask
        // again.
        o->setShowLeaveAlert(false);
        QCOMPARE(w.launch->onboardingStep(), 4);
        o->requestLeave(4);
        // Confirming closes the question and returns to the picker, sliding backwards.
        o->confirmLeave();
        QVERIFY(!o->showLeaveAlert());
        QCOMPARE(w.launch->phase(), LaunchViewState::SessionPicker);
        QVERIFY(!w.launch->slideForward());

        // The final screen has its own way out.
        w.launch->startNewSession();
        o->goToOnboardingStep(true, 8);
        // From step 8 the request is ignored: no question, no change of phase.
        o->requestLeave(8);
        QVERIFY(!o->showLeaveAlert());
        QCOMPARE(w.launch->phase(), LaunchViewState::Onboarding);
    }

    // No session lost --------------------------------------------------------------------------------

    // The session that "database.cdb" holds is kept aside before the wizard
    // writes the new one, even when that could not be done at the start.
    void theSessionInTheDataFolderIsKept()
    {
        LaunchFixture fixture;
        AppDatabase previous = StoreSandbox::session(QStringLiteral("Dupont"), 300);
        previous.sessionName = QStringLiteral("Ancienne");
        // Written before the view is made, because the store loads this file when it is created;
        // the next checks rely on "Ancienne" being the session in memory.
        StoreSandbox::writeSession(fixture.sandbox.databasePath(), previous);
        auto view = fixture.makeView();
        QCOMPARE(view->store()->sessionName(), QStringLiteral("Ancienne"));
        // Assembled by hand instead of with startWizard(), because the backup folder has to be
        // blocked after appear() and before the wizard starts. Declared after the view so that it
        // is destroyed first.
        LaunchViewState launch;
        launch.setContentView(view.get());
        view->setLaunchSessionPicker(true);
        launch.appear();

        // No "Backups" folder can be made.
        QDir(fixture.sandbox.backupFolder()).removeRecursively();
        // A plain file now has the folder's name, so the folder cannot be created and no copy can
        // be made.
        StoreSandbox::writeBytes(fixture.sandbox.backupFolder(), "bloque");
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Erreur sauvegarde")));
        // The failed copy is logged but does not stop the wizard, which opens on step 1.
        launch.startNewSession();
        QCOMPARE(launch.onboardingStep(), 1);
        // ignoreMessage covers a single message, so it is repeated before each further attempt
        // that is expected to fail.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Erreur sauvegarde")));
        // The save tries the copy again and, as it fails once more, gives up writing: the file
        // still holds the old session.
        launch.onboarding()->confirmAppearance();
        QTRY_VERIFY(!launch.onboarding()->store()->isWriting());
        QCOMPARE(fixture.readSession(AppDataStore::defaultDatabaseURL())->sessionName,
                 std::optional<QString>(QStringLiteral("Ancienne")));
        // Nor through the chosen file.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Erreur sauvegarde")));
        launch.onboarding()->acceptDatabaseLocation(QUrl::fromLocalFile(fixture.sandbox.userPath(QStringLiteral("n.cdb"))));
        launch.onboarding()->confirmDatabaseLocation();
        QTRY_VERIFY(!launch.onboarding()->store()->isWriting());
        // Confirming another place goes through the same protection and fails too, this time with
        // a message on the step, and the old session stays in the default file.
        QVERIFY(!launch.onboarding()->step2Error().isEmpty());
        QCOMPARE(fixture.readSession(AppDataStore::defaultDatabaseURL())->sessionName,
                 std::optional<QString>(QStringLiteral("Ancienne")));

        // Once it can be kept, it is, before the new session replaces it.
        QFile::remove(fixture.sandbox.backupFolder());
        // The same call as before, now with the way free. This shows that the pending copy is
        // retried by later saves and not given up after the first failure.
        launch.onboarding()->confirmAppearance();
        QTRY_VERIFY(!launch.onboarding()->store()->isWriting());
        QVERIFY(!fixture.readSession(AppDataStore::defaultDatabaseURL())->sessionName.value_or(QString()).contains(
            QStringLiteral("Ancienne")));
        // The names of the copies are not assumed: the .cdb files of the backup folder are opened
        // in turn, and one holding "Ancienne" is enough. A file that cannot be read gives an empty
        // optional and is passed over.
        bool kept = false;
        QDirIterator it(fixture.sandbox.backupFolder(), {QStringLiteral("*.cdb")}, QDir::Files);
        while (it.hasNext()) {
            const std::optional<AppDatabase> copy = StoreSandbox::readSession(it.next());
            kept = kept || (copy && copy->sessionName == std::optional<QString>(QStringLiteral("Ancienne")));
        }
        QVERIFY(kept);
    }

    // When nothing stands in the way, the start of the wizard keeps it at once.
    void theSessionIsKeptAtTheStart()
    {
        LaunchFixture fixture;
        AppDatabase previous = StoreSandbox::session(QStringLiteral("Dupont"), 300);
        previous.sessionName = QStringLiteral("Ancienne");
        StoreSandbox::writeSession(fixture.sandbox.databasePath(), previous);
        // Emptied first, so that a copy found afterwards was made during this test.
        QDir(fixture.sandbox.backupFolder()).removeRecursively();
        Wizard w = startWizard(fixture);
        int copies = 0;
        QDirIterator it(fixture.sandbox.backupFolder(), {QStringLiteral("*.cdb")}, QDir::Files);
        while (it.hasNext()) {
            const std::optional<AppDatabase> copy = StoreSandbox::readSession(it.next());
            // The conditional covers the whole && expression, which binds more tightly: 1 is added
            // when the file is readable and holds "Ancienne", otherwise 0.
            copies += copy && copy->sessionName == std::optional<QString>(QStringLiteral("Ancienne")) ? 1 : 0;
        }
        // At least one and not exactly one, since the test cares that the session is kept, not how
        // many copies there are. The count is taken before the first confirmation, so the start
        // alone must have made it.
        QVERIFY(copies >= 1);
        w.onboarding()->confirmAppearance();
        QTRY_VERIFY(!w.onboarding()->store()->isWriting());
        QCOMPARE(w.launch->onboardingStep(), 2);
    }

    // The menu's "Nouvelle session" -------------------------------------------------------------------

    // On the picker it is offered and starts the wizard; in the wizard it is not offered.
    void theMenuCommandOnTheLaunchScreen()
    {
        LaunchFixture fixture;
        auto view = fixture.makeView();
        QVERIFY(view->shell()->isLocked());
        LaunchViewState launch;
        launch.setContentView(view.get());
        view->setLaunchSessionPicker(true);
        launch.appear();
        QCOMPARE(launch.phase(), LaunchViewState::SessionPicker);
        QVERIFY(MenuCommandsState::shared().canNewSession());
        // The notification is delivered during post(): the phase is checked on the next line
        // without running the event loop.
        Notifier::shared().post(Notifier::velbraShortcutNewSession());
        QCOMPARE(launch.phase(), LaunchViewState::Onboarding);
        QCOMPARE(launch.onboardingStep(), 1);
        QVERIFY(AppLaunchState::shared().onboardingInProgress());
        // On the launch screen the command goes straight to the wizard; the view's own question
        // about a new session must not appear as well.
        QVERIFY(!view->showNewSessionAlert());
        QVERIFY(!MenuCommandsState::shared().canNewSession());

        // Leaving the wizard offers the command again, and taking the launch screen away withdraws
        // it. The menu's state is shared by the whole application, so the launch state has to
        // update it at both moments.
        launch.leaveOnboarding();
        QVERIFY(MenuCommandsState::shared().canNewSession());
        launch.disappear();
        QVERIFY(!MenuCommandsState::shared().canNewSession());
    }

    // On the lock page of a session chosen in the picker, it starts the wizard too.
    void theMenuCommandFromAChosenSession()
    {
        LaunchFixture fixture;
        const QUrl file = fixture.writeSession(QStringLiteral("b.cdb"), LaunchFixture::digest(QStringLiteral("1")),
                                               QStringLiteral("B"), {}, 200);
        // The picker opens a session by its key in the recent files, so the file is recorded there
        // before the screen appears.
        RecentFilesStore::shared().add(file);
        auto view = fixture.makeView();
        LaunchViewState launch;
        launch.setContentView(view.get());
        view->setLaunchSessionPicker(true);
        launch.appear();
        launch.chooseSessionEntry(RecentFilesStore::urlKey(file));
        QCOMPARE(launch.phase(), LaunchViewState::LockScreen);
        QVERIFY(MenuCommandsState::shared().canNewSession());
        Notifier::shared().post(Notifier::velbraShortcutNewSession());
        QCOMPARE(launch.phase(), LaunchViewState::Onboarding);
        // The chosen session was still waiting to be opened. Starting the wizard has to forget it,
        // and the file itself must keep its content, as the next check shows.
        QVERIFY(launch.pendingSessionURL().isEmpty());
        QCOMPARE(StoreSandbox::readSession(file.toLocalFile())->sessionName, std::optional<QString>(QStringLiteral("B")));
    }

    // Not from the lock page of a session that is open and locked.
    void notFromTheLockOfAnOpenSession()
    {
        LaunchFixture fixture;
        auto view = fixture.makeView();
        // A different flag from the picker's. It leads to the same LockScreen phase as in the
        // previous test, yet here the command is refused: the phase alone does not decide, the way
        // that led to it counts.
        view->setLaunchInstantLockScreen(true);
        LaunchViewState launch;
        launch.setContentView(view.get());
        launch.appear();
        QCOMPARE(launch.phase(), LaunchViewState::LockScreen);
        QVERIFY(!MenuCommandsState::shared().canNewSession());
        const QUuid id = view->store()->sessionID();
        // Sent although the menu does not offer it, so the launch state itself has to ignore it.
        // The unchanged identifier shows that no new session took the place of the locked one.
        Notifier::shared().post(Notifier::velbraShortcutNewSession());
        QCOMPARE(launch.phase(), LaunchViewState::LockScreen);
        QCOMPARE(view->store()->sessionID(), id);
    }
};

// Supplies main() and runs the private slots as tests. The class is declared in a source file, so
// the moc output has to be included after it, or the functions that Q_OBJECT declares would have
// no definition.
QTEST_MAIN(TestOnboardingState)
#include "tst_onboarding_state.moc"
