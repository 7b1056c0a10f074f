// The rules of the external tools: the list's filters and order, the
// addresses that open, the access code's checks and stored form, the tag
// settings and the tool form's records.

#include "externaltools/external_tools_rules.h"
#include "store/session_rules.h"

#include <QtTest>

using namespace ExternalToolsRules;

namespace {

// Calls the rules directly on values built in memory, with no window and no session file. The
// helpers below make tags and tools with fresh random ids, so expected results are written as
// names, or as ids kept from the value that was built. The two tags are made once with the test
// object, while init() rebuilds the list of four tools before every test function and every data
// row. Each table is split in two: a slot ending in _data fills the rows, then the slot of the
// same name runs once per row.
const QUuid noTag = QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-000000000001"));

// The id is random, so two tags of the same name still count as different tags. The colour is a
// filler that no check here reads.
TagItem tag(const QString &name)
{
    return {QUuid::createUuid(), name, TagColorOption::blue};
}

// Fields not passed in keep their defaults, so a tool made without tags has an empty tagIDs and
// falls under the "no tag" filter.
ExternalTool tool(const QString &name, const QDateTime &createdAt, const QList<QUuid> &tags = {})
{
    ExternalTool t;
    t.id = QUuid::createUuid();
    t.name = name;
    t.createdAt = createdAt;
    t.tagIDs = tags;
    return t;
}

// Keeps the order of the list, so one comparison checks both which tools remain and how they are
// sorted.
QStringList names(const QList<ExternalTool> &tools)
{
    QStringList list;
    for (const ExternalTool &t : tools)
        list << t.name;
    return list;
}

// Fixed in UTC so that the order of dates does not depend on the time zone of the machine. A
// higher day is a newer tool: at(5) sorts before at(3).
QDateTime at(int day, int hour = 10)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, 0), Qt::UTC);
}

} // namespace

class TestExternalToolsRules : public QObject
{
    Q_OBJECT

private:
    // Member initialisers rather than init(), because QtTest runs a _data slot before init() and
    // the filter rows already need these ids. They must also stay the same afterwards, or the ids
    // in the rows would match no tool.
    TagItem banque = tag(QStringLiteral("Banque"));
    TagItem design = tag(QStringLiteral("Design"));
    QList<ExternalTool> tools;

private Q_SLOTS:
    void init()
    {
        ExternalTool qonto = tool(QStringLiteral("Qonto"), at(3), {banque.id});
        qonto.login = QStringLiteral("compta@atelier.fr");
        // No other field of the four tools contains "motdepasse", so a search that found Qonto
        // with it could have read it only here.
        qonto.password = QStringLiteral("motdepasse-secret");
        ExternalTool figma = tool(QStringLiteral("Figma"), at(5), {design.id, banque.id});
        figma.notes = QStringLiteral("Équipe créa");
        ExternalTool ovh = tool(QStringLiteral("OVH"), at(1));
        ovh.websiteURL = QStringLiteral("https://www.ovh.com/manager");
        // Same instant as Figma: store order decides.
        ExternalTool canva = tool(QStringLiteral("Canva"), at(5));
        // Neither sorted by date nor by name, so returning the list untouched would not pass.
        // Figma stands before Canva, which settles their tie.
        tools = {qonto, figma, ovh, canva};
    }

    // Ids travel as text and are parsed back in the test. The values of a row must follow the
    // order and types of the columns, since QtTest checks them at run time.
    void listFiltersAndOrder_data()
    {
        QTest::addColumn<QStringList>("filter");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        const QString b = banque.id.toString();
        const QString d = design.id.toString();
        // In a filter this id selects the tools whose tagIDs is empty, here OVH and Canva.
        const QString none = noTag.toString();
        QTest::newRow("everything, newest first, ties in store order")
            << QStringList{} << QString() << QStringList{"Figma", "Canva", "Qonto", "OVH"};
        QTest::newRow("no tag only") << QStringList{none} << QString() << QStringList{"Canva", "OVH"};
        // The "no tag" id adds to the other choices: Figma comes in through Design, Canva and OVH
        // through having no tag. Qonto, tagged Banque alone, stays out.
        QTest::newRow("no tag and one tag") << QStringList{none, d} << QString() << QStringList{"Figma", "Canva", "OVH"};
        // A tool needs one of the chosen tags, not all of them. Requiring both would leave Figma
        // alone; here Qonto passes with Banque, and Figma, which has both, is listed once.
        QTest::newRow("two tags widen") << QStringList{b, d} << QString() << QStringList{"Figma", "Qonto"};
        QTest::newRow("unknown tag keeps nothing") << QStringList{QUuid::createUuid().toString()} << QString() << QStringList{};
        // No tool has this word in its own fields. The match comes from the name of the tag
        // Banque, with case ignored.
        QTest::newRow("tag name") << QStringList{} << "banque" << QStringList{"Figma", "Qonto"};
        QTest::newRow("login") << QStringList{} << "COMPTA@" << QStringList{"Qonto"};
        QTest::newRow("address") << QStringList{} << "ovh.com" << QStringList{"OVH"};
        QTest::newRow("notes keep accents") << QStringList{} << "équipe" << QStringList{"Figma"};
        QTest::newRow("accents count") << QStringList{} << "equipe" << QStringList{};
        QTest::newRow("trimmed query") << QStringList{} << "  canva \n" << QStringList{"Canva"};
        QTest::newRow("password never searched") << QStringList{} << "motdepasse" << QStringList{};
        // The filter and the search must both accept a tool: Banque leaves Figma and Qonto, then
        // "fig" leaves Figma.
        QTest::newRow("filter then search") << QStringList{b} << "fig" << QStringList{"Figma"};
    }
    void listFiltersAndOrder()
    {
        QFETCH(QStringList, filter);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        // A set drops the order and repeats of the chosen ids, so the order of the result can come
        // only from the tools.
        QSet<QUuid> set;
        for (const QString &id : filter)
            set.insert(QUuid::fromString(id));
        QCOMPARE(names(filteredExternalTools(tools, {banque, design}, set, search)), expected);
    }

    void cardAndPanelTexts()
    {
        // Four ids in the tool, two tags out: the random id is unknown to the tag list and Design
        // appears twice. Design is first in the tool, yet Banque comes first in the result.
        ExternalTool blank = tool(QString(), at(1), {design.id, QUuid::createUuid(), banque.id, design.id});
        QCOMPARE(displayName(blank), QStringLiteral("Sans nom"));
        // Tags in the order of the tag list, each once, unknown ones left out.
        const QList<TagItem> found = toolTags(blank, {banque, design});
        // Checked before first() is called, because a failed QCOMPARE leaves the function and
        // first() needs a list that is not empty.
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.first().name, QStringLiteral("Banque"));
        // One bullet per character up to 16: 5 characters give 5 bullets, 40 give 16, none gives
        // an empty text. The last case holds four UTF-16 units, a letter with a combining accent
        // and a surrogate pair, and gives 2.
        QCOMPARE(maskedPassword(QStringLiteral("abcde")), QString(5, QChar(0x2022)));
        QCOMPARE(maskedPassword(QString(40, QLatin1Char('x'))), QString(16, QChar(0x2022)));
        QCOMPARE(maskedPassword(QString()), QString());
        // What the user sees as one character is one bullet.
        QCOMPARE(maskedPassword(QStringLiteral("e\u0301\U0001F600")), QString(2, QChar(0x2022)));
    }

    // Three outcomes are possible: an address to open, a refusal with its message, or neither.
    // Blank text, a missing host and a mailto without recipient fall in the last group, with an
    // empty "opened" and refused false.
    void addressesThatOpen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("refused");
        QTest::newRow("https") << "https://exemple.fr/a" << "https://exemple.fr/a" << false;
        QTest::newRow("upper-case scheme") << "HTTP://exemple.fr" << "http://exemple.fr" << false;
        QTest::newRow("bare") << "  exemple.fr/connexion " << "https://exemple.fr/connexion" << false;
        // A URL scheme may contain dots, so "exemple.fr:" could be read as one. The row requires
        // the text to be taken as a host with its port, and to get https like any bare host.
        QTest::newRow("host and port") << "exemple.fr:8443" << "https://exemple.fr:8443" << false;
        QTest::newRow("mailto") << "mailto:support@exemple.fr" << "mailto:support@exemple.fr" << false;
        QTest::newRow("Mailto with spaces") << "MailTo:a b@exemple.fr" << "mailto:a%20b@exemple.fr" << false;
        // Only the address goes to the mail program: no attachment, copy or body.
        QTest::newRow("mailto attach") << "mailto:boss@example.org?attach=/home/moi/.ssh/id_rsa"
                                       << "mailto:boss@example.org" << false;
        QTest::newRow("mailto attachment and subject") << "mailto:boss@example.org?attachment=/etc/passwd&subject=x"
                                                       << "mailto:boss@example.org" << false;
        QTest::newRow("mailto cc and body") << "mailto:a@b.fr?cc=espion@example.org&body=Bonjour" << "mailto:a@b.fr"
                                            << false;
        // %3F is an encoded question mark, so a URL parser sees no query here and the fields pass
        // as part of the address. They must be cut off all the same.
        QTest::newRow("mailto encoded fields") << "mailto:a@b.fr%3Fattach%3D%2Fetc%2Fpasswd" << "mailto:a@b.fr"
                                               << false;
        QTest::newRow("mailto fields only") << "mailto:?attach=/etc/passwd" << "" << false;
        // The accented letter is sent as its two UTF-8 bytes, C3 and A9, each percent-encoded.
        QTest::newRow("mailto accented") << "mailto:léa@exemple.fr" << "mailto:l%C3%A9a@exemple.fr" << false;
        QTest::newRow("file") << "file:///home/moi/.ssh/id_rsa" << "" << true;
        QTest::newRow("FILE") << "FILE:/etc/passwd" << "" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << "" << true;
        QTest::newRow("smb") << "smb://serveur/partage" << "" << true;
        QTest::newRow("empty") << "   " << "" << false;
        QTest::newRow("no host") << "https://" << "" << false;
    }
    void addressesThatOpen()
    {
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        QFETCH(bool, refused);
        const AddressToOpen address = addressToOpen(typed);
        // A missing address is compared as an empty text, which lets one column cover both cases.
        // The fully encoded form makes spaces and accents visible as %20 or %C3%A9.
        QCOMPARE(address.url ? address.url->toString(QUrl::FullyEncoded) : QString(), opened);
        QCOMPARE(!address.refusal.isEmpty(), refused);
        if (address.url && address.url->scheme() == QLatin1String("mailto"))
            QVERIFY(!address.url->hasQuery());
        // The message must name the schemes that are accepted, so the user learns what to type
        // instead.
        if (refused)
            QVERIFY(address.refusal.contains(QStringLiteral("http, https")));
    }

    // In the "storedAfter" column "-" means that nothing is to be stored and the old code stays.
    // An empty text could not say this, since storing an empty text is how a code is removed.
    void codeActions_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("newCode");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("currentError");
        QTest::addColumn<QString>("newError");
        QTest::addColumn<QString>("storedAfter");
        QTest::addColumn<QString>("success");
        const QString set = SessionRules::codeDigest(QStringLiteral("1234"));
        // With no code stored, the "current" field is not checked at all. The new code is trimmed
        // before it is compared and digested, so " 9876 " agrees with "9876".
        QTest::newRow("define: only new and confirmation")
            << "" << "ignored" << " 9876 " << "9876" << "" << "" << SessionRules::codeDigest(QStringLiteral("9876"))
            << "Le code a bien été défini.";
        // The two blanks are equal, so the comparison alone would accept them. The message shows
        // that emptiness after trimming is tested first.
        QTest::newRow("define: empty") << "" << "" << "  " << "  " << "" << "Le code ne peut pas être vide." << "-" << "";
        QTest::newRow("define: mismatch") << "" << "" << "9876" << "9877" << "" << "La confirmation ne correspond pas." << "-" << "";
        // Both the old code and the new one are wrong here, but one error is reported: newError
        // stays empty until the old code is right.
        QTest::newRow("change: wrong old code wins over empty new")
            << set << "4321" << "" << "" << "L'ancien code n'est pas correct." << "" << "-" << "";
        QTest::newRow("change") << set << " 1234\n" << "abcd" << "abcd" << "" << ""
                                << SessionRules::codeDigest(QStringLiteral("abcd")) << "Le code a bien été modifié.";
        QTest::newRow("change: case counts") << SessionRules::codeDigest(QStringLiteral("Abc")) << "abc" << "x" << "x"
                                             << "L'ancien code n'est pas correct." << "" << "-" << "";
        // An older file may hold the code as typed.
        QTest::newRow("change from a code kept as typed") << "1234" << "1234" << "5555" << "5555" << "" << ""
                                                          << SessionRules::codeDigest(QStringLiteral("5555"))
                                                          << "Le code a bien été modifié.";
    }
    void codeActions()
    {
        QFETCH(QString, stored);
        QFETCH(QString, current);
        QFETCH(QString, newCode);
        QFETCH(QString, confirmation);
        QFETCH(QString, currentError);
        QFETCH(QString, newError);
        QFETCH(QString, storedAfter);
        QFETCH(QString, success);
        const CodeAction action = applyAccessCode(stored, current, newCode, confirmation);
        QCOMPARE(action.currentError, currentError);
        QCOMPARE(action.newError, newError);
        // Turns "nothing to store" into the "-" of the table.
        QCOMPARE(action.storedCode.value_or(QStringLiteral("-")), storedAfter);
        QCOMPARE(action.successMessage, success);
        // The stored form never holds the code itself.
        if (action.storedCode)
            QVERIFY(!action.storedCode->contains(newCode.trimmed()));
    }

    // A refusal leaves storedCode unset, while a successful removal sets it to an empty text. A
    // caller must test whether the optional holds a value, not whether its text is empty.
    void removingNeedsTheOldCode()
    {
        const QString set = SessionRules::codeDigest(QStringLiteral("1234"));
        // The beginning of the right code is not enough, and the message is the one for removal,
        // not the "not correct" one used when changing a code.
        CodeAction action = removeAccessCode(set, QStringLiteral("12"));
        QCOMPARE(action.currentError, QStringLiteral("Saisissez l'ancien code pour confirmer la suppression."));
        QVERIFY(!action.storedCode);
        action = removeAccessCode(set, QString());
        QVERIFY(!action.storedCode);
        action = removeAccessCode(set, QStringLiteral(" 1234 "));
        QCOMPARE(action.storedCode, std::optional<QString>(QString()));
        QCOMPARE(action.successMessage, QStringLiteral("Le code a été supprimé."));
    }

    void storedCodeMatching()
    {
        // The blank inside the code is part of it, while blanks around the typed text are dropped:
        // "  a b\n" matches, "ab" does not.
        const QString set = SessionRules::codeDigest(QStringLiteral("a b"));
        QVERIFY(codeIsSet(set));
        QVERIFY(!codeIsSet(QStringLiteral(" \n\t")));
        QVERIFY(codeMatches(QStringLiteral("  a b\n"), set));
        QVERIFY(!codeMatches(QStringLiteral("ab"), set));
        QVERIFY(!codeMatches(QStringLiteral("A B"), set));
        // A blank typed code never opens a set code; nothing opens no code.
        QVERIFY(!codeMatches(QString(), set));
        QVERIFY(!codeMatches(QString(), QStringLiteral("  ")));
        // A session file holding only blanks has no code once loaded.
        QCOMPARE(SessionRules::storedCodeForm(QStringLiteral(" \n ")), QString());
    }

    void deletedTagsLeaveEveryTool()
    {
        const TagItem kept = tag(QStringLiteral("Gardé"));
        QList<ExternalTool> list = {tool(QStringLiteral("A"), at(1), {banque.id, kept.id, design.id}),
                                    tool(QStringLiteral("B"), at(2), {design.id})};
        // The list of kept tags is given in another order than the ids in tool A. The result keeps
        // the order of the tool: Banque, then Gardé.
        keepOnlyTags(list, {kept, banque});
        QCOMPARE(list.at(0).tagIDs, (QList<QUuid>{banque.id, kept.id}));
        // A tool that loses its last tag stays in the list with no tags.
        QVERIFY(list.at(1).tagIDs.isEmpty());
    }

    // The name and the address are trimmed, but login, password and notes keep their spaces,
    // because a blank may belong to a password.
    void creationRecord()
    {
        ToolDraft draft;
        draft.name = QStringLiteral("  Figma  ");
        draft.login = QStringLiteral(" moi ");
        draft.password = QStringLiteral(" p@ss ");
        draft.websiteURL = QStringLiteral(" figma.com ");
        draft.notes = QStringLiteral(" n ");
        draft.logoURL = QUrl::fromLocalFile(QStringLiteral("/media/tool_logo_1.png"));
        const QUuid id = QUuid::createUuid();
        // The id and the date are passed in, so the record can be checked against known values.
        std::optional<ExternalTool> created = newTool(draft, id, at(4));
        // Comes before the first use of ->, which is undefined on an empty optional.
        QVERIFY(created);
        QCOMPARE(created->id, id);
        QCOMPARE(created->name, QStringLiteral("Figma"));
        QCOMPARE(created->login, QStringLiteral(" moi "));
        QCOMPARE(created->password, QStringLiteral(" p@ss "));
        QCOMPARE(created->websiteURL, QStringLiteral("figma.com"));
        QCOMPARE(created->notes, QStringLiteral(" n "));
        // A name of a brand gets the brand, even over a chosen picture.
        QCOMPARE(created->brandIconName, std::optional<QString>(QStringLiteral("icon_figma")));
        QVERIFY(!created->logoURL);
        // The brand chosen wins; otherwise an unknown name keeps the picture.
        draft.brandIconName = QStringLiteral("icon_notion");
        // The name is still Figma at this point, so the result shows that an explicit choice beats
        // the match by name.
        QCOMPARE(newTool(draft, id, at(4))->brandIconName, draft.brandIconName);
        // Without this reset the Notion brand would still win, and the picture would be dropped
        // whatever the name.
        draft.brandIconName.reset();
        draft.name = QStringLiteral("Mon serveur");
        created = newTool(draft, id, at(4));
        QVERIFY(!created->brandIconName);
        QCOMPARE(created->logoURL, draft.logoURL);
        draft.name = QStringLiteral(" \n ");
        QVERIFY(!newTool(draft, id, at(4)));
    }

    // The id and the creation date come from the stored tool, the rest from the draft. The draft
    // names no tag, so Banque is gone from the result.
    void updateRecord()
    {
        ExternalTool stored = tool(QStringLiteral("Figma"), at(2), {banque.id});
        stored.brandIconName = QStringLiteral("icon_figma");
        ToolDraft draft;
        draft.name = QStringLiteral("Figma");
        // The image removed on an existing tool stays removed: no match on update.
        std::optional<ExternalTool> updated = updatedTool(stored, draft);
        QVERIFY(updated);
        QVERIFY(!updated->brandIconName);
        QCOMPARE(updated->id, stored.id);
        QCOMPARE(updated->createdAt, stored.createdAt);
        QVERIFY(updated->tagIDs.isEmpty());
        // A stored picture is kept as it is.
        draft.logoURL = QUrl::fromLocalFile(QStringLiteral("/ailleurs/logo.png"));
        QCOMPARE(updatedTool(stored, draft)->logoURL, draft.logoURL);
        // A brand set drops the picture.
        draft.brandIconName = QStringLiteral("icon_canva");
        // The draft still carries the picture from the step above, so brand and picture compete
        // here and the brand wins.
        QVERIFY(!updatedTool(stored, draft)->logoURL);
        draft.name = QString();
        QVERIFY(!updatedTool(stored, draft));
    }
};

// Needs no display: the rules run under a plain core application. The moc file included below is
// required because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestExternalToolsRules)
#include "tst_external_tools_rules.moc"
