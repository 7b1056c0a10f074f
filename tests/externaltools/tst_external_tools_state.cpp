// The external tools section with a store and fake services: the gate and
// its unlocking for the visit, the copy actions and the clipboard of secrets,
// the opening of addresses, the settings sheet's code and tag actions, and
// the tool form's saves (logos included).

#include "components/system_alerts.h"
#include "components/tag_list_editor_model.h"
#include "components/unsaved_changes.h"
#include "externaltools/external_tools_state.h"
#include "externaltools/secret_clipboard.h"
#include "model/record_ids.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"
#include "store/session_rules.h"
#include "store/store_sandbox.h"
#include "support/fake_section_services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QtTest>

namespace {

// Menu key of the section under test. init() selects it, so each test starts inside the section;
// selecting another key and then this one again begins a new visit.
const QString key = QStringLiteral("externalTools");

// Builds a tool with a fresh id, so two tools with the same name stay distinct. The day falls in
// February 2026 and serves only for createdAt, which lets a test choose which tool is the newer
// one.
ExternalTool makeTool(const QString &name, int day, const QList<QUuid> &tags = {})
{
    ExternalTool t;
    t.id = QUuid::createUuid();
    t.name = name;
    t.login = name.toLower() + QStringLiteral("@atelier.fr");
    // Derived from the name, so each tool has its own value to compare: "Banque" gives
    // "pw-Banque", and an empty name still gives the three characters "pw-".
    t.password = QStringLiteral("pw-") + name;
    // Fixed in UTC so that the stored date does not depend on the time zone of the machine running
    // the tests.
    t.createdAt = QDateTime(QDate(2026, 2, day), QTime(9, 0), Qt::UTC);
    t.tagIDs = tags;
    return t;
}

// Reads the application's real clipboard, which outlives a single test; init() empties it for that
// reason.
QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function and each data row, so no test
// sees the store, sheets or selection of another. The class object itself is reused, which is why
// the plain lists are cleared by hand.
class TestExternalToolsState : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order of declaration: the tools state goes before the
    // services and the store whose raw pointers it was given. Keep this order when adding a
    // member.
    std::unique_ptr<StoreSandbox> m_sandbox;
    std::unique_ptr<AppDataStore> m_store;
    std::unique_ptr<FakeSectionServices> m_services;
    std::unique_ptr<ExternalToolsState> m_tools;
    // Addresses handed to the URL opener. The tests read them here, and no browser or mail program
    // is started.
    QList<QUrl> m_opened;
    // Alerts that would have been presented, each kept as "title | text".
    QStringList m_alerts;

    SheetChain *chain() const { return m_services->sheets()->chain(); }
    // Processes events until the count of pending saves is back to 0. Checks on what a finished
    // save does, such as closing a sheet or showing a message, belong after this call. A timeout
    // marks the test as failed but returns only from this helper.
    void waitForSaves() { QTRY_COMPARE(m_services->pendingSaves, 0); }
    // Writes the digest straight into the preferences, without the settings sheet, its
    // confirmation field or its messages. The gate then compares typed codes with this value.
    void setCode(const QString &code)
    {
        m_store->editPreferences([&](AppPreferences &p) { p.externalToolsAccessCode = SessionRules::codeDigest(code); });
    }
    // Makes later saves fail by putting a folder where the database file should be. The file has
    // to go first, because a folder cannot be created over an existing file of the same name.
    void failSaves()
    {
        const QString database = AppDataStore::defaultDatabaseURL().toLocalFile();
        // The result is not checked since there may be no file yet; the folder's creation on the
        // next line is what counts.
        QFile::remove(database);
        QVERIFY(QDir().mkpath(database));
    }
    // Opens the section the way a user without a code does. It works only while no code is set:
    // with one, continuing without a code leaves the section locked and the check fails.
    void unlocked()
    {
        m_tools->continueExternalToolsWithoutCode();
        QVERIFY(m_tools->isExternalToolsUnlocked());
    }

private Q_SLOTS:
    void init()
    {
        // Built in order of dependence: the services need the store, and the tools state needs
        // both. The sandbox comes before them all and is the last to go in cleanup().
        m_sandbox = std::make_unique<StoreSandbox>();
        m_store = std::make_unique<AppDataStore>();
        m_services = std::make_unique<FakeSectionServices>(m_store.get());
        // Selected before the tools state exists, so the state finds its section already on
        // screen.
        m_services->setSelectedMenuKey(key);
        m_tools = std::make_unique<ExternalToolsState>(m_store.get(), m_services.get());
        m_opened.clear();
        m_tools->setUrlOpener([this](const QUrl &url) { m_opened << url; });
        m_alerts.clear();
        // The presenter is set through a static call and captures this test object, so it stays in
        // place until cleanup() replaces it with an empty one.
        SystemAlerts::setPresenter([this](const QString &title, const QString &text, SystemAlerts::Style) {
            m_alerts << title + QStringLiteral(" | ") + text;
        });
        QGuiApplication::clipboard()->clear();
    }

    void cleanup()
    {
        // Removed before the objects are torn down, so that an alert raised during the teardown
        // does not reach the recording lambda.
        SystemAlerts::setPresenter({});
        m_tools.reset();
        m_services.reset();
        m_store.reset();
        m_sandbox.reset();
    }

    // Without a code: the notice, "Continuer sans code" for this visit only.
    void gateWithoutCode()
    {
        // A stored value made only of white space counts as no code: the string is not empty, yet
        // isCodeSet() is false.
        m_store->editPreferences([](AppPreferences &p) { p.externalToolsAccessCode = QStringLiteral(" \n"); });
        QVERIFY(!m_tools->isCodeSet());
        QVERIFY(!m_tools->isExternalToolsUnlocked());
        // Locked: no form, no settings button.
        m_tools->openCreationForm();
        QVERIFY(chain()->kinds().isEmpty());
        QVERIFY(!m_tools->showsSettingsButton());
        // Return with nothing typed opens a section without code.
        m_tools->unlockExternalTools();
        QVERIFY(m_tools->isExternalToolsUnlocked());
        QVERIFY(m_tools->showsSettingsButton());
        // Choosing another section locks at once, and coming back does not restore the access. The
        // two checks tell a lock on leaving from a lock on return.
        m_services->setSelectedMenuKey(QStringLiteral("clients"));
        QVERIFY(!m_tools->isExternalToolsUnlocked());
        m_services->setSelectedMenuKey(key);
        QVERIFY(!m_tools->isExternalToolsUnlocked());
        m_tools->continueExternalToolsWithoutCode();
        QVERIFY(m_tools->isExternalToolsUnlocked());
        m_tools->openCreationForm();
        // The second argument tells creation from editing: false here for a new tool, true in
        // creationAndUpdate() once a record is being modified.
        QVERIFY(chain()->isOpenFor(ExternalToolsState::formSheet, false));
    }

    void gateWithCode()
    {
        // The code has a capital, an accent and an inner space. The attempts below show what
        // matters: "sésame 42" fails on the capital alone, while "  Sésame 42\n" passes because
        // white space at both ends is ignored.
        setCode(QStringLiteral("Sésame 42"));
        QVERIFY(m_tools->isCodeSet());
        // The way in without a code stays shut while a code is set.
        m_tools->continueExternalToolsWithoutCode();
        QVERIFY(!m_tools->isExternalToolsUnlocked());
        // A round trip through another section does not open the section either.
        m_services->setSelectedMenuKey(QStringLiteral("dashboard"));
        m_services->setSelectedMenuKey(key);
        QVERIFY(!m_tools->isExternalToolsUnlocked());

        // Blank and wrong codes say only that the code is wrong.
        m_tools->unlockExternalTools();
        QCOMPARE(m_tools->externalToolsCodeError(), QStringLiteral("Code incorrect."));
        m_tools->setExternalToolsCodeInput(QStringLiteral("sésame 42"));
        // Typing clears the error of the last attempt, so the message checked after the next call
        // comes from that call.
        QVERIFY(m_tools->externalToolsCodeError().isEmpty());
        m_tools->unlockExternalTools();
        QCOMPARE(m_tools->externalToolsCodeError(), QStringLiteral("Code incorrect."));
        QVERIFY(!m_tools->isExternalToolsUnlocked());
        // Leaving and coming back keeps the attempt as it was.
        m_tools->setShowExternalToolsCodeReveal(true);
        m_services->setSelectedMenuKey(QStringLiteral("stock"));
        m_services->setSelectedMenuKey(key);
        QCOMPARE(m_tools->externalToolsCodeInput(), QStringLiteral("sésame 42"));
        QCOMPARE(m_tools->externalToolsCodeError(), QStringLiteral("Code incorrect."));
        QVERIFY(m_tools->showExternalToolsCodeReveal());

        // A successful attempt empties both the input and the error, so the code does not stay in
        // the field behind the open section.
        m_tools->setExternalToolsCodeInput(QStringLiteral("  Sésame 42\n"));
        m_tools->unlockExternalTools();
        QVERIFY(m_tools->isExternalToolsUnlocked());
        QVERIFY(m_tools->externalToolsCodeInput().isEmpty());
        QVERIFY(m_tools->externalToolsCodeError().isEmpty());

        // Leaving the section closes the panel and masks the password again.
        const ExternalTool tool = makeTool(QStringLiteral("Qonto"), 1);
        m_store->setExternalTools({tool});
        m_tools->selectExternalTool(idText(tool.id));
        m_tools->setExternalToolFormShowPassword(true);
        // The detail is valid only while the selected id matches a tool in the store, so the
        // selection is made after the tool is stored.
        QVERIFY(m_tools->selectedDetail().isValid);
        m_services->setSelectedMenuKey(QStringLiteral("projects"));
        QVERIFY(m_tools->selectedExternalToolID().isEmpty());
        QVERIFY(!m_tools->externalToolFormShowPassword());
        QVERIFY(!m_tools->selectedDetail().isValid);

        // Leaving the session locks and forgets the typed code.
        m_services->setSelectedMenuKey(key);
        m_tools->setExternalToolsCodeInput(QStringLiteral("Sésame 42"));
        m_tools->unlockExternalTools();
        // The successful unlock has just emptied the field. Typing again gives the reset something
        // to forget; otherwise the last check would pass without it.
        m_tools->setExternalToolsCodeInput(QStringLiteral("partiel"));
        m_services->resetNavigationAndFields();
        QVERIFY(!m_tools->isExternalToolsUnlocked());
        QVERIFY(m_tools->externalToolsCodeInput().isEmpty());
    }

    // Checks the cards and the side panel at their limits: four tags on a card, sixteen bullets
    // for a masked password, a missing name and a missing login.
    void cardsAndPanel()
    {
        const TagItem a{QUuid::createUuid(), QStringLiteral("A"), TagColorOption::red};
        QList<TagItem> tags{a};
        // Starts with the id of the first tag and gains four in the loop, five in all: one more
        // than a card shows. The first four of them give the other tool exactly the limit, where
        // no "+1" may appear.
        QList<QUuid> five{a.id};
        for (int i = 0; i < 4; ++i) {
            tags.append({QUuid::createUuid(), QString::number(i), TagColorOption::blue});
            five.append(tags.last().id);
        }
        m_store->setExternalToolTags(tags);
        // The empty name makes the card fall back to "Sans nom", while the password is still
        // "pw-", short enough to be masked without reaching the limit.
        ExternalTool many = makeTool(QString(), 2, five);
        many.login.clear();
        ExternalTool four = makeTool(QStringLiteral("Quatre"), 1, five.mid(0, 4));
        four.password = QString(40, QLatin1Char('k'));
        m_store->setExternalTools({four, many});
        const QList<ExternalToolCardValue> &cards = m_tools->cards()->cards();
        QCOMPARE(cards.size(), 2);
        // The newest tool comes first: this one is dated day 2 and was stored second, yet its card
        // is at index 0.
        QCOMPARE(cards.at(0).displayName, QStringLiteral("Sans nom"));
        QVERIFY(cards.at(0).login.isEmpty());
        QCOMPARE(cards.at(0).tags.size(), 4);
        QCOMPARE(cards.at(0).extraTagsText, QStringLiteral("+1"));
        QCOMPARE(cards.at(1).tags.size(), 4);
        QVERIFY(cards.at(1).extraTagsText.isEmpty());

        // The panel draws the stored record: masked, revealed, masked after closing.
        m_tools->selectExternalTool(idText(four.id));
        // The mask stops at sixteen bullets, so a password of 40 characters does not show its
        // length. Below the limit there is one bullet per character: "pw-" gives three further
        // down.
        QCOMPARE(m_tools->selectedDetail().passwordText, QString(16, QChar(0x2022)));
        m_tools->setExternalToolFormShowPassword(true);
        QCOMPARE(m_tools->selectedDetail().passwordText, four.password);
        // Another card shows its password revealed as well.
        m_tools->selectExternalTool(idText(many.id));
        QCOMPARE(m_tools->selectedDetail().passwordText, many.password);
        // The panel lists all five tags where the card showed four and "+1".
        QCOMPARE(m_tools->selectedDetail().tags.size(), 5);
        m_tools->closeExternalToolDetail();
        m_tools->selectExternalTool(idText(many.id));
        QCOMPARE(m_tools->selectedDetail().passwordText, QString(many.password.size(), QChar(0x2022)));
        // A tool removed from elsewhere shows no panel.
        m_store->setExternalTools({four});
        QVERIFY(!m_tools->selectedDetail().isValid);
    }

    // A copied password is marked secret and leaves the clipboard after the
    // delay when still there; a login stays.
    void secretClipboard()
    {
        const ExternalTool tool = makeTool(QStringLiteral("Banque"), 1);
        m_store->setExternalTools({tool});
        // Shortened from the default of 30000 ms, which the last line checks on a new object. The
        // waits of 400 ms below must stay longer than this delay, or they would end before the
        // clearing is due.
        m_tools->clipboard()->setClearDelay(150);

        m_tools->copyLogin(idText(tool.id));
        QCOMPARE(clipboardText(), tool.login);
        // The hint format marks secrets for clipboard managers. A login is copied as ordinary text
        // and must not carry it.
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasFormat(QString::fromLatin1(SecretClipboard::managerHintType)));
        QCOMPARE(m_tools->externalToolCopyFeedback(), QStringLiteral("Identifiant copié"));

        m_tools->copyPassword(idText(tool.id));
        QCOMPARE(clipboardText(), tool.password);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(QString::fromLatin1(SecretClipboard::managerHintType)),
                 QByteArray("secret"));
        // The toast names what was copied, never the value.
        QCOMPARE(m_tools->externalToolCopyFeedback(), QStringLiteral("Mot de passe copié"));
        // The clearing runs on a timer, so the check is repeated until the text has gone.
        QTRY_VERIFY(clipboardText().isEmpty());

        // Something else copied meanwhile is left alone.
        m_tools->copyPassword(idText(tool.id));
        // Replaces the password before its 150 ms are over. The wait then lets the clearing come
        // due while the clipboard holds another text, which has to survive.
        QGuiApplication::clipboard()->setText(QStringLiteral("autre chose"));
        QTest::qWait(400);
        QCOMPARE(clipboardText(), QStringLiteral("autre chose"));

        // A login is never cleared.
        m_tools->copyLogin(idText(tool.id));
        QTest::qWait(400);
        QCOMPARE(clipboardText(), tool.login);
        QCOMPARE(SecretClipboard().clearDelay(), 30000);
    }

    // The login is copied at 0 ms, the password at 800 ms, and the toast is read at about 1800 ms.
    // By then the first toast's clearing has come due but the second's has not, so changing the
    // toast's duration means changing these waits too.
    void copyToastKeepsTheNewestMessage()
    {
        const ExternalTool tool = makeTool(QStringLiteral("Banque"), 1);
        m_store->setExternalTools({tool});
        m_tools->copyLogin(idText(tool.id));
        QTest::qWait(800);
        m_tools->copyPassword(idText(tool.id));
        // The login's clearing finds another message and leaves it.
        QTest::qWait(1000);
        QCOMPARE(m_tools->externalToolCopyFeedback(), QStringLiteral("Mot de passe copié"));
        // The password's own clearing does apply, since its message is still the one on screen.
        QTRY_VERIFY(m_tools->externalToolCopyFeedback().isEmpty());
    }

    // In each row, an empty "opened" means that nothing may reach the opener, and "refused" tells
    // whether the user is told why.
    void addressesOpenWebAndMailOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("refused");
        // An address without a scheme is opened as https.
        QTest::newRow("bare") << "exemple.fr" << "https://exemple.fr" << false;
        // The scheme is recognised whatever its case and reaches the opener in lower case.
        QTest::newRow("mailto") << "MAILTO:a@exemple.fr" << "mailto:a@exemple.fr" << false;
        // This row and the blank one both open nothing. They differ in the feedback: an
        // unsupported scheme is explained, while a blank field is passed over in silence.
        QTest::newRow("file") << "file:///etc/passwd" << "" << true;
        QTest::newRow("blank") << "   " << "" << false;
    }
    void addressesOpenWebAndMailOnly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        QFETCH(bool, refused);
        ExternalTool tool = makeTool(QStringLiteral("Site"), 1);
        tool.websiteURL = typed;
        m_store->setExternalTools({tool});
        m_tools->openExternalToolURL(idText(tool.id));
        // The list may be empty, and first() must not be called on an empty list. An empty string
        // stands for "nothing opened" and matches the empty cell of the table.
        QCOMPARE(m_opened.isEmpty() ? QString() : m_opened.first().toString(), opened);
        QCOMPARE(m_services->feedbacks.size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(m_services->feedbacks.first().title, QStringLiteral("Adresse non prise en charge"));
            QVERIFY(m_services->feedbacks.first().message.contains(QStringLiteral("mailto")));
        }
    }

    void settingsCodeActions()
    {
        unlocked();
        m_tools->openSettingsSheet();
        QVERIFY(chain()->isOpen(ExternalToolsState::settingsSheet));
        // With no code set the sheet opens on the code section; once one is set it opens on the
        // tags, as checked at the end of this test.
        QCOMPARE(m_tools->openExternalToolsSettingsSection(), QStringLiteral("code"));
        UnsavedChangesGuard *guard = m_services->sheets()->unsavedChanges();

        m_tools->setExternalToolsNewCodeDraft(QStringLiteral("1234"));
        // Same digits in another order: the confirmation must match exactly, and after a mismatch
        // nothing is stored.
        m_tools->setExternalToolsConfirmCodeDraft(QStringLiteral("1243"));
        m_tools->applyExternalToolsAccessCode();
        QCOMPARE(m_tools->externalToolsNewCodeError(), QStringLiteral("La confirmation ne correspond pas."));
        QVERIFY(!m_tools->isCodeSet());

        // White space around a code is ignored here as at the gate: " 1234 " confirms "1234", and
        // the stored digest is that of the bare code.
        m_tools->setExternalToolsConfirmCodeDraft(QStringLiteral(" 1234 "));
        m_tools->applyExternalToolsAccessCode();
        QVERIFY(m_tools->externalToolsNewCodeError().isEmpty());
        QVERIFY(m_tools->isCodeSet());
        QCOMPARE(m_store->preferences().externalToolsAccessCode, SessionRules::codeDigest(QStringLiteral("1234")));
        // The preferences already hold the code at this point. The success message and the emptied
        // draft are checked only after the save has ended.
        waitForSaves();
        QCOMPARE(m_tools->externalToolsCodeSuccessMessage(), QStringLiteral("Le code a bien été défini."));
        QVERIFY(m_tools->externalToolsNewCodeDraft().isEmpty());
        // The file holds the digest, never the code.
        const QByteArray file = StoreSandbox::readBytes(AppDataStore::defaultDatabaseURL().toLocalFile());
        QVERIFY(file.contains(SessionRules::codeDigest(QStringLiteral("1234")).toUtf8()));
        // The search includes the quotation marks, so it looks for the code as a whole stored
        // string. The bare digits could turn up by chance inside a digest or a number.
        QVERIFY(!file.contains("\"1234\""));
        // Code actions do not mark the sheet as changed.
        QVERIFY(!guard->settingsDirty());

        // A failed removal keeps the confirmation beside its error.
        m_tools->setExternalToolsCurrentCodeDraft(QStringLiteral("0000"));
        m_tools->removeExternalToolsAccessCode();
        QCOMPARE(m_tools->externalToolsCurrentCodeError(),
                 QStringLiteral("Saisissez l'ancien code pour confirmer la suppression."));
        QCOMPARE(m_tools->externalToolsCodeSuccessMessage(), QStringLiteral("Le code a bien été défini."));

        // Both the current code and the new one are unacceptable here. Only the current code gets
        // an error, so an empty new code is not reported until the old one is right.
        m_tools->setExternalToolsCurrentCodeDraft(QStringLiteral("9999"));
        m_tools->setExternalToolsNewCodeDraft(QString());
        m_tools->applyExternalToolsAccessCode();
        QCOMPARE(m_tools->externalToolsCurrentCodeError(), QStringLiteral("L'ancien code n'est pas correct."));
        QVERIFY(m_tools->externalToolsNewCodeError().isEmpty());

        // Replacing a code takes the current one as well as a matching pair. The message then says
        // "modifié" and not "défini", because a code existed before.
        m_tools->setExternalToolsCurrentCodeDraft(QStringLiteral("1234"));
        m_tools->setExternalToolsNewCodeDraft(QStringLiteral("5678"));
        m_tools->setExternalToolsConfirmCodeDraft(QStringLiteral("5678"));
        m_tools->applyExternalToolsAccessCode();
        waitForSaves();
        QCOMPARE(m_tools->externalToolsCodeSuccessMessage(), QStringLiteral("Le code a bien été modifié."));

        m_tools->setExternalToolsCurrentCodeDraft(QStringLiteral("5678"));
        m_tools->removeExternalToolsAccessCode();
        waitForSaves();
        QVERIFY(!m_tools->isCodeSet());
        QCOMPARE(m_tools->externalToolsCodeSuccessMessage(), QStringLiteral("Le code a été supprimé."));
        // Closing after code actions alone asks nothing.
        m_tools->requestCloseExternalToolsSettings();
        QVERIFY(!chain()->isOpen(ExternalToolsState::settingsSheet));

        // With a code set the sheet opens on the tags.
        setCode(QStringLiteral("1"));
        m_tools->openSettingsSheet();
        QCOMPARE(m_tools->openExternalToolsSettingsSection(), QStringLiteral("tags"));
        // The gate's "Définir un code" opens it on the code.
        chain()->closeAll();
        m_tools->openExternalToolsCodeSettings();
        QCOMPARE(m_tools->openExternalToolsSettingsSection(), QStringLiteral("code"));
    }

    void settingsTagsSaveDropsDeletedTags()
    {
        const TagItem kept{QUuid::createUuid(), QStringLiteral("Gardé"), TagColorOption::green};
        const TagItem gone{QUuid::createUuid(), QStringLiteral("Parti"), TagColorOption::red};
        m_store->setExternalToolTags({kept, gone});
        // The first tool has both tags and the second only the deleted one, which covers a list
        // that shrinks and a list that becomes empty.
        m_store->setExternalTools({makeTool(QStringLiteral("A"), 1, {gone.id, kept.id}), makeTool(QStringLiteral("B"), 2, {gone.id})});
        unlocked();
        m_tools->openSettingsSheet();
        UnsavedChangesGuard *guard = m_services->sheets()->unsavedChanges();
        // Works on the sheet's draft: the guard reports a change while the store still holds both
        // tags. Only saving removes the tag from the list and from the tools that bear it.
        m_tools->tagsDraft()->deleteDraftTag(idText(gone.id));
        QVERIFY(guard->settingsDirty());
        QCOMPARE(m_store->externalToolTags().size(), 2);
        QVERIFY(m_tools->saveExternalToolsSettings());
        waitForSaves();
        QVERIFY(!chain()->isOpen(ExternalToolsState::settingsSheet));
        QCOMPARE(m_store->externalToolTags(), QList<TagItem>{kept});
        QCOMPARE(m_store->externalTools().at(0).tagIDs, QList<QUuid>{kept.id});
        QVERIFY(m_store->externalTools().at(1).tagIDs.isEmpty());
    }

    // Typing a brand's name proposes its logo; removing the image holds it
    // back until the name changes.
    void brandProposedWhileTyping()
    {
        unlocked();
        m_tools->openCreationForm();
        ExternalToolForm *form = m_tools->form();
        // Each call passes the whole content of the field, as it stands after a few more letters.
        for (const QString &typed : {QStringLiteral("F"), QStringLiteral("Fig"), QStringLiteral("Figma")})
            form->editName(typed);
        QCOMPARE(form->brandIconName(), QStringLiteral("icon_figma"));
        // A longer name that begins with the brand keeps the logo already proposed.
        form->editName(QStringLiteral("Figma Pro"));
        QCOMPARE(form->brandIconName(), QStringLiteral("icon_figma"));
        form->editName(QStringLiteral("Figma"));
        form->removeImage();
        // Losing the focus with the name unchanged must not bring back the logo that was just
        // removed.
        form->nameFocusChanged(false);
        QVERIFY(form->brandIconName().isEmpty());
        // Any change of name lifts the hold, so typing "Figma" again proposes the logo once more.
        form->editName(QStringLiteral("Figma2"));
        form->editName(QStringLiteral("Figma"));
        QCOMPARE(form->brandIconName(), QStringLiteral("icon_figma"));
        QVERIFY(m_services->sheets()->unsavedChanges()->settingsDirty());
    }

    void creationAndUpdate()
    {
        const TagItem tag{QUuid::createUuid(), QStringLiteral("Banque"), TagColorOption::blue};
        m_store->setExternalToolTags({tag});
        m_store->setExternalTools({makeTool(QStringLiteral("Ancien"), 1)});
        unlocked();
        m_tools->openCreationForm();
        ExternalToolForm *form = m_tools->form();
        // A blank name is refused with the required-field alert.
        form->editName(QStringLiteral("   "));
        QVERIFY(!m_tools->saveExternalToolForm());
        QCOMPARE(m_alerts, QStringList{QStringLiteral("Champ obligatoire | Le nom de l'outil est obligatoire.")});
        QCOMPARE(m_store->externalTools().size(), 1);

        // The fields are not treated alike: name and address lose their outer spaces, while login
        // and password are kept character for character, since a space may be part of them.
        form->editName(QStringLiteral(" Mon NAS "));
        form->editLogin(QStringLiteral(" admin "));
        form->editPassword(QStringLiteral("p4ss "));
        form->editWebsiteURL(QStringLiteral(" nas.local "));
        form->toggleTag(idText(tag.id));
        QVERIFY(m_tools->saveExternalToolForm());
        waitForSaves();
        QVERIFY(!chain()->isOpen(ExternalToolsState::formSheet));
        // A copy and not a reference, because the store's list changes again below and the
        // creation date is compared afterwards. The new tool stands first, ahead of the one stored
        // earlier.
        const ExternalTool created = m_store->externalTools().first();
        QCOMPARE(created.name, QStringLiteral("Mon NAS"));
        QCOMPARE(created.login, QStringLiteral(" admin "));
        QCOMPARE(created.password, QStringLiteral("p4ss "));
        QCOMPARE(created.websiteURL, QStringLiteral("nas.local"));
        QCOMPARE(created.tagIDs, QList<QUuid>{tag.id});
        QCOMPARE(m_tools->selectedExternalToolID(), idText(created.id));
        QCOMPARE(m_tools->shownIDs().first(), created.id);

        // "Modifier" masks the password and fills the form from the record.
        m_tools->setExternalToolFormShowPassword(true);
        m_tools->editSelection();
        QVERIFY(chain()->isOpenFor(ExternalToolsState::formSheet, true));
        QVERIFY(!m_tools->externalToolFormShowPassword());
        // The form pointer taken before the creation is used again: the same form object serves
        // each opening of the sheet and is refilled from the record.
        QCOMPARE(form->password(), created.password);
        form->editNotes(QStringLiteral("Sauvegarde le dimanche"));
        QVERIFY(m_tools->saveExternalToolForm());
        waitForSaves();
        QCOMPARE(m_store->externalTools().first().notes, QStringLiteral("Sauvegarde le dimanche"));
        // Editing replaces the record in place: the creation date stays, and there are still two
        // tools and not three.
        QCOMPARE(m_store->externalTools().first().createdAt, created.createdAt);
        QCOMPARE(m_store->externalTools().size(), 2);
    }

    // A stored logo path comes from the session file: saving never copies it.
    void hostileStoredLogoIsNeverCopied()
    {
        const QString outside = m_sandbox->userPath(QStringLiteral("secrets/id_rsa"));
        StoreSandbox::writeBytes(outside, QByteArray("PRIVATE KEY"));
        ExternalTool tool = makeTool(QStringLiteral("Serveur"), 1);
        tool.logoURL = QUrl::fromLocalFile(outside);
        m_store->setExternalTools({tool});
        // Where picked pictures go: the session's media folder.
        const std::optional<QUrl> probe = m_store->importMediaFile(QUrl::fromLocalFile(outside), QStringLiteral("probe"), false);
        QVERIFY(probe);
        const QString media = QFileInfo(probe->toLocalFile()).absolutePath();
        const QStringList before = QDir(media).entryList(QDir::Files);
        unlocked();
        m_tools->loadExternalToolIntoForm(idText(tool.id));
        // Only the login is edited. The logo goes through the form untouched, and the save must
        // keep its address without importing or deleting the file.
        m_tools->form()->editLogin(QStringLiteral("root"));
        QVERIFY(m_tools->saveExternalToolForm());
        waitForSaves();
        QCOMPARE(m_store->externalTools().first().logoURL, tool.logoURL);
        QCOMPARE(QDir(media).entryList(QDir::Files), before);
        QVERIFY(QFile::exists(outside));
    }

    // A picture picked in the form is copied when picked; one the record does
    // not keep (a brand's name wins on creation) leaves the media folder.
    void pickedLogoKeptOrRemoved()
    {
        const QString picture = m_sandbox->userPath(QStringLiteral("logo.png"));
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        unlocked();

        m_tools->openCreationForm();
        // Stands in for the file picker: the test imports the picture itself and then gives the
        // copy to the form, as if the user had chosen it.
        const std::optional<QUrl> copy = m_store->importMediaFile(QUrl::fromLocalFile(picture), QStringLiteral("tool_logo"), false);
        QVERIFY(copy);
        QVERIFY(QFileInfo(copy->toLocalFile()).fileName().startsWith(QStringLiteral("tool_logo_")));
        m_tools->form()->editName(QStringLiteral("Figma"));
        QCOMPARE(m_tools->form()->brandIconName(), QStringLiteral("icon_figma"));
        m_tools->form()->applyLogoFile(*copy);
        // In the form the picked picture takes the place of the proposed logo. On creation the
        // name "Figma" still decides: the record gets the brand's icon and no picture address.
        QVERIFY(m_tools->form()->brandIconName().isEmpty());
        QVERIFY(m_tools->saveExternalToolForm());
        waitForSaves();
        QCOMPARE(m_store->externalTools().first().brandIconName, std::optional<QString>(QStringLiteral("icon_figma")));
        QVERIFY(!m_store->externalTools().first().logoURL);
        QTRY_VERIFY(!QFile::exists(copy->toLocalFile()));

        m_tools->openCreationForm();
        const std::optional<QUrl> second = m_store->importMediaFile(QUrl::fromLocalFile(picture), QStringLiteral("tool_logo"), false);
        // This name matches no brand, so the record keeps the picture and its file stays.
        m_tools->form()->editName(QStringLiteral("Mon outil"));
        m_tools->form()->applyLogoFile(*second);
        QVERIFY(m_tools->saveExternalToolForm());
        waitForSaves();
        QCOMPARE(m_store->externalTools().first().logoURL, second);
        QVERIFY(QFile::exists(second->toLocalFile()));

        // Picked, then the form closed without saving: the copy goes.
        m_tools->openCreationForm();
        const std::optional<QUrl> third = m_store->importMediaFile(QUrl::fromLocalFile(picture), QStringLiteral("tool_logo"), false);
        m_tools->form()->applyLogoFile(*third);
        // Closes without a question, because picking a logo does not count as typing. The copy is
        // already gone when the call returns, and the picture used by the saved tool is left
        // alone.
        m_tools->requestCloseForm();
        QVERIFY(!chain()->isOpen(ExternalToolsState::formSheet));
        QVERIFY(!QFile::exists(third->toLocalFile()));
        QVERIFY(QFile::exists(second->toLocalFile()));
    }

    // The close button asks only once a watched field was typed in: tags and
    // logo alone close at once.
    void closingAsksOnlyAfterTyping()
    {
        const TagItem tag{QUuid::createUuid(), QStringLiteral("Banque"), TagColorOption::blue};
        m_store->setExternalToolTags({tag});
        unlocked();
        UnsavedChangesGuard *guard = m_services->sheets()->unsavedChanges();
        m_tools->openCreationForm();
        m_tools->form()->toggleTag(idText(tag.id));
        m_tools->form()->applyBrandAsset(QStringLiteral("icon_canva"));
        m_tools->requestCloseForm();
        QVERIFY(!chain()->isOpen(ExternalToolsState::formSheet));
        QVERIFY(!guard->showUnsavedChangesAlert());

        m_tools->openCreationForm();
        // A new form starts empty: the logo chosen in the sheet that was just closed does not come
        // back.
        QVERIFY(m_tools->form()->brandIconName().isEmpty());
        m_tools->form()->editLogin(QStringLiteral("moi"));
        m_tools->requestCloseForm();
        QVERIFY(chain()->isOpen(ExternalToolsState::formSheet));
        QVERIFY(guard->showUnsavedChangesAlert());
        // "Enregistrer" with an empty name keeps the sheet: nothing is written.
        guard->runUnsavedChangesSaveAction();
        QVERIFY(chain()->isOpen(ExternalToolsState::formSheet));
        QVERIFY(m_store->externalTools().isEmpty());
        // Lowers the alert before running the close action, which discards the typed login and
        // closes the sheet without saving.
        guard->setShowUnsavedChangesAlert(false);
        guard->runUnsavedChangesCloseAction();
        QVERIFY(!chain()->isOpen(ExternalToolsState::formSheet));
    }

    void failedSaveKeepsTheSheetAndShowsTheError()
    {
        unlocked();
        m_tools->openCreationForm();
        m_tools->form()->editName(QStringLiteral("Outil"));
        failSaves();
        // True means that the save was started, not that it succeeded. The failure shows up only
        // after the wait, as a feedback and a sheet that is still open.
        QVERIFY(m_tools->saveExternalToolForm());
        waitForSaves();
        QVERIFY(chain()->isOpen(ExternalToolsState::formSheet));
        // The tool never written leaves the store: a retry adds it once.
        QVERIFY(m_store->externalTools().isEmpty());
        QVERIFY(!m_services->feedbacks.isEmpty());
        QCOMPARE(m_services->feedbacks.last().title, QStringLiteral("Enregistrement impossible"));
        // The form must leave its saving state after a failure too, so that the user can try
        // again.
        QVERIFY(!m_tools->form()->isSaving());
    }

    void deletionAsksFirst()
    {
        const ExternalTool tool = makeTool(QStringLiteral("A supprimer"), 1);
        m_store->setExternalTools({tool});
        unlocked();
        m_tools->selectExternalTool(idText(tool.id));
        m_tools->requestDeletion(idText(tool.id));
        SheetsState *sheets = m_services->sheets();
        // The request only records a target. Nothing is removed until performDeletion() receives
        // it, so cancelling leaves the store as it was.
        QVERIFY(sheets->deletionTarget());
        sheets->cancelDeletion();
        QCOMPARE(m_store->externalTools().size(), 1);
        m_tools->requestDeletion(idText(tool.id));
        // Called directly in place of the dialog's confirm button.
        sheets->performDeletion(*sheets->deletionTarget());
        waitForSaves();
        QVERIFY(m_store->externalTools().isEmpty());
        // The selection goes with the tool, so the panel does not point at a deleted record.
        QVERIFY(m_tools->selectedExternalToolID().isEmpty());
    }
};

QTEST_MAIN(TestExternalToolsState)
#include "tst_external_tools_state.moc"
