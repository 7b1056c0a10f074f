/*
 * Checks the onboarding rules by calling the static functions of OnboardingRules directly with
 * plain values, no window or wizard needed. Qt Test runs the private slots; where a slot has a
 * partner ending in _data, that partner fills a table first and the slot then runs once per row,
 * fetching the columns by name. Small static helpers build drafts, menu items and expected digests
 * so that the rows stay short. Expected texts are the exact French messages shown to the user, so
 * rewording a message means changing it here as well. The tests share no data members; the one
 * setting that outlives a call is the free-space probe, which its test installs and then clears.
 */
#include "model/calendar_records.h"
#include "model/company_records.h"
#include "model/preferences_records.h"
#include "onboarding/onboarding_rules.h"

#include <QCryptographicHash>
#include <QtTest>

// The rules of the wizard's steps, apart from any screen.
class TestOnboardingRules : public QObject
{
    Q_OBJECT

    static QString sha256(const QString &text)
    {
        // The text is hashed as UTF-8, so accented letters count as several bytes. toHex() gives
        // lower-case digits, two per byte, hence 64 characters for the 32 bytes of SHA-256.
        return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
    }

    // The arguments come in another order than the members: the answer is passed before the custom
    // text because most rows have no custom text, while the aggregate takes the custom text first.
    // Both are strings, so swapping them would still compile.
    static SecurityQADraft draft(const QString &selection, const QString &answer, const QString &custom = QString())
    {
        return SecurityQADraft{QUuid::createUuid(), selection, custom, answer};
    }

    // The key fills two neighbouring members, one of them the defaultKey that applyModules()
    // compares. Each item gets a fresh id, which lets the test see whether an entry kept its
    // identity.
    static SidebarMenuItemConfig item(const QString &key, bool enabled = true)
    {
        return SidebarMenuItemConfig{QUuid::createUuid(), QStringLiteral("circle"), key, key, enabled};
    }

    // The index counts from 0 and must stay below the size of the list, which
    // predefinedQuestions() pins at 10.
    static QString q(int n) { return OnboardingRules::predefinedSecurityQuestions().at(n); }

private Q_SLOTS:
    void sessionName_data()
    {
        // Column names and types must match the QFETCH lines of the test that reads them; a
        // mismatch shows up when the test runs, not when it compiles.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("spaces") << QStringLiteral("   ") << false;
        QTest::newRow("line breaks and tabs") << QStringLiteral("\n\t \r\n") << false;
        // Blank characters around a name do not make it invalid; it is refused when nothing else
        // is left, as in the rows above.
        QTest::newRow("one letter between spaces") << QStringLiteral("  a  ") << true;
        QTest::newRow("name") << QStringLiteral("Atelier Rivière") << true;
    }
    void sessionName()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QCOMPARE(OnboardingRules::isValidSessionName(typed), valid);
    }

    // Pins the order as well as the count, since the names are reached by position: index 8 is the
    // ninth name and index 12 is the one that gives "Clair/image_mode".
    void presets()
    {
        const QStringList names = OnboardingRules::profilePresetImageNames();
        QCOMPARE(names.size(), 16);
        QCOMPARE(names.first(), QStringLiteral("image_audiovisuel"));
        QCOMPARE(names.at(8), QStringLiteral("image_immobilier"));
        QCOMPARE(names.last(), QStringLiteral("image_sport_bienetre"));
        QCOMPARE(OnboardingRules::presetResourceName(names.at(12)), QStringLiteral("Clair/image_mode"));
    }

    // A folder whose volume has less than 50 Mo free is refused; a figure
    // that cannot be read refuses nothing.
    void freeSpace_data()
    {
        QTest::addColumn<std::optional<qint64>>("free");
        QTest::addColumn<bool>("refused");
        QTest::newRow("unknown") << std::optional<qint64>() << false;
        QTest::newRow("nothing free") << std::optional<qint64>(0) << true;
        // The limit is 50 × 1024 × 1024 = 52428800 bytes and is itself accepted: 52428799 is
        // refused, 52428800 is not.
        QTest::newRow("one byte short") << std::optional<qint64>(52428799) << true;
        QTest::newRow("exactly 50 Mo") << std::optional<qint64>(52428800) << false;
        QTest::newRow("plenty") << std::optional<qint64>(Q_INT64_C(500000000000)) << false;
    }
    void freeSpace()
    {
        QFETCH(std::optional<qint64>, free);
        QFETCH(bool, refused);
        const std::optional<QString> problem = OnboardingRules::freeSpaceProblem(free);
        // QCOMPARE leaves the function when it fails, so the dereference below is reached only
        // when there is a message.
        QCOMPARE(problem.has_value(), refused);
        if (refused)
            QCOMPARE(*problem, QStringLiteral("Espace insuffisant (moins de 50 Mo disponibles)."));
    }

    // The figure comes from the probe a test sets, else from the system (which
    // may have none to give: freeSpace shows that it then refuses nothing).
    void freeSpaceProbe()
    {
        QTemporaryDir dir;
        // Read before any probe is set, to have the system's own answer for comparison at the end.
        // It may hold no value, so the next check tests that before looking at the sign.
        const std::optional<qint64> system = OnboardingRules::freeBytes(dir.path());
        QVERIFY(!system || *system >= 0);
        QString asked;
        // The probe notes the folder it is given and returns a fixed 12, which shows both that
        // freeBytes() passes the path on unchanged and that it hands back the probe's figure as
        // is.
        OnboardingRules::setFreeSpaceProbe([&asked](const QString &folder) {
            asked = folder;
            return std::optional<qint64>(12);
        });
        QCOMPARE(OnboardingRules::freeBytes(dir.path()), std::optional<qint64>(12));
        QCOMPARE(asked, dir.path());
        // An empty function removes the probe. Only the presence of a figure is compared
        // afterwards, because the free space of a real volume can change between two readings.
        OnboardingRules::setFreeSpaceProbe({});
        QCOMPARE(OnboardingRules::freeBytes(dir.path()).has_value(), system.has_value());
    }

    void code_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("confirmation");
        // The three results are separate rules and may disagree on the same input: canSubmit looks
        // at whether the two fields are filled and equal, differs tells whether a mismatch is to
        // be shown, and problem is the message, empty when there is none.
        QTest::addColumn<bool>("canSubmit");
        QTest::addColumn<bool>("differs");
        QTest::addColumn<QString>("problem");
        const QString empty = QStringLiteral("Veuillez saisir un code d'accès.");
        const QString mismatch = QStringLiteral("Les codes ne correspondent pas.");
        QTest::newRow("both empty") << QString() << QString() << false << false << empty;
        // With the confirmation still empty, nothing is flagged as different yet, although
        // submitting is not possible and the message is already the mismatch one.
        QTest::newRow("confirmation missing") << QStringLiteral("1234") << QString() << false << false << mismatch;
        QTest::newRow("different") << QStringLiteral("1234") << QStringLiteral("1235") << false << true << mismatch;
        QTest::newRow("letter case counts") << QStringLiteral("Abc") << QStringLiteral("abc") << false << true << mismatch;
        QTest::newRow("trailing space counts") << QStringLiteral("1234 ") << QStringLiteral("1234") << false << true
                                               << mismatch;
        // Equal and not empty, so canSubmit is true; codeProblem() nevertheless treats a code made
        // of spaces as missing and returns the message for an empty code.
        QTest::newRow("spaces only") << QStringLiteral("   ") << QStringLiteral("   ") << true << false << empty;
        QTest::newRow("equal") << QStringLiteral("1234") << QStringLiteral("1234") << true << false << QString();
        QTest::newRow("equal with spaces") << QStringLiteral(" 12 34 ") << QStringLiteral(" 12 34 ") << true << false
                                           << QString();
        // The first text has 4 code units and the second 5, since the accent is a separate
        // character there. A plain QString comparison would call them different, so the rules must
        // compare them by canonical equivalence.
        QTest::newRow("é composed and decomposed") << QStringLiteral("caf\u00e9") << QStringLiteral("cafe\u0301") << true
                                                   << false << QString();
    }
    void code()
    {
        QFETCH(QString, code);
        QFETCH(QString, confirmation);
        QFETCH(bool, canSubmit);
        QFETCH(bool, differs);
        QFETCH(QString, problem);
        QCOMPARE(OnboardingRules::canSubmitCode(code, confirmation), canSubmit);
        QCOMPARE(OnboardingRules::confirmationDiffers(code, confirmation), differs);
        // An absent message becomes an empty string, which lets the table use QString() for "no
        // problem".
        QCOMPARE(OnboardingRules::codeProblem(code, confirmation).value_or(QString()), problem);
    }

    // The rows of questions_data() pick these questions by index through q(), so their order
    // matters there too.
    void predefinedQuestions()
    {
        const QStringList questions = OnboardingRules::predefinedSecurityQuestions();
        QCOMPARE(questions.size(), 10);
        QCOMPARE(questions.first(), QStringLiteral("Quel est le prénom de votre premier animal de compagnie ?"));
        QCOMPARE(questions.at(2), QStringLiteral("Quel est le prénom de votre meilleur ami d'enfance ?"));
        QCOMPARE(questions.last(), QStringLiteral("Quelle est votre couleur préférée ?"));
    }

    // Which drafts are kept, in order, with their questions trimmed; or the message.
    void questions_data()
    {
        // A draft whose selection equals this marker takes its question from the custom text; with
        // any other selection the custom text is ignored.
        const QString custom = OnboardingRules::customQuestionMarker();
        QTest::addColumn<QList<SecurityQADraft>>("drafts");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("stored");
        const QString none = QStringLiteral("Veuillez renseigner au moins une question et sa réponse.");
        const QString twice = QStringLiteral("Deux questions identiques ont été saisies.");
        QTest::newRow("untouched") << QList<SecurityQADraft>{draft(QString(), QString())} << none << QStringList();
        QTest::newRow("answer of spaces") << QList<SecurityQADraft>{draft(q(0), QStringLiteral("  \n"))} << none
                                          << QStringList();
        QTest::newRow("custom with no text") << QList<SecurityQADraft>{draft(custom, QStringLiteral("Rex"))} << none
                                             << QStringList();
        QTest::newRow("answer and no question") << QList<SecurityQADraft>{draft(QString(), QStringLiteral("Rex"))}
                                                << none << QStringList();
        QTest::newRow("one complete") << QList<SecurityQADraft>{draft(q(0), QStringLiteral("Rex"))} << QString()
                                      << QStringList{q(0)};
        // A draft missing its question or its answer is dropped without an error as long as one
        // complete draft remains: of these three, only the middle one is kept.
        QTest::newRow("incomplete left out")
            << QList<SecurityQADraft>{draft(q(1), QString()), draft(q(0), QStringLiteral("Rex")),
                                      draft(QString(), QStringLiteral("x"))}
            << QString() << QStringList{q(0)};
        QTest::newRow("same predefined twice")
            << QList<SecurityQADraft>{draft(q(3), QStringLiteral("a")), draft(q(3), QStringLiteral("b"))} << twice
            << QStringList();
        // Duplicates are looked for on the resolved question text, not on the selection: the
        // marker and q(3) differ as selections but lead to the same question.
        QTest::newRow("typed like a predefined one")
            << QList<SecurityQADraft>{draft(q(3), QStringLiteral("a")), draft(custom, QStringLiteral("b"), q(3))}
            << twice << QStringList();
        QTest::newRow("other letter case is another question")
            << QList<SecurityQADraft>{draft(q(3), QStringLiteral("a")), draft(custom, QStringLiteral("b"), q(3).toUpper())}
            << QString() << QStringList{q(3), q(3).toUpper()};
        // The duplicate check sees the text before trimming, so q(3) and q(3) plus a space pass as
        // two questions, and both are then stored as q(3). Trimming earlier would turn this row
        // into the duplicate error.
        QTest::newRow("a trailing space makes another question, stored trimmed")
            << QList<SecurityQADraft>{draft(q(3), QStringLiteral("a")),
                                      draft(custom, QStringLiteral("b"), q(3) + QLatin1Char(' '))}
            << QString() << QStringList{q(3), q(3)};
        QTest::newRow("composed and decomposed accents are the same question")
            << QList<SecurityQADraft>{draft(custom, QStringLiteral("a"), QStringLiteral("Ville ?")),
                                      draft(custom, QStringLiteral("b"), QStringLiteral("Ville ?").normalized(QString::NormalizationForm_D)),
                                      draft(custom, QStringLiteral("c"), QStringLiteral("Né\u0301 ?")),
                                      draft(custom, QStringLiteral("d"), QStringLiteral("Né\u0301 ?").normalized(QString::NormalizationForm_C))}
            << twice << QStringList();
        QTest::newRow("custom text kept aside while a predefined one is chosen")
            << QList<SecurityQADraft>{draft(q(5), QStringLiteral("a"), QStringLiteral("Ma question"))} << QString()
            << QStringList{q(5)};
        QTest::newRow("custom question trimmed")
            << QList<SecurityQADraft>{draft(custom, QStringLiteral("a"), QStringLiteral("  Mon premier vélo ?\n"))}
            << QString() << QStringList{QStringLiteral("Mon premier vélo ?")};
    }
    void questions()
    {
        QFETCH(QList<SecurityQADraft>, drafts);
        QFETCH(QString, error);
        QFETCH(QStringList, stored);
        // The outcome carries either an error or the kept questions: the rows that expect a
        // message also expect an empty list.
        const OnboardingRules::QuestionsOutcome outcome = OnboardingRules::buildSecurityQuestions(drafts);
        QCOMPARE(outcome.error.value_or(QString()), error);
        QStringList questions;
        QSet<QUuid> ids;
        for (const SecurityQuestion &question : outcome.questions) {
            questions << question.question;
            ids.insert(question.id);
            QVERIFY(!question.id.isNull());
        }
        QCOMPARE(questions, stored);
        // The ids are gathered in a set, so a repeated id would make it smaller than the list.
        // This holds even when two stored texts are equal, as in the trailing space row.
        QCOMPARE(ids.size(), stored.size());
    }

    // The answer is stored as the digest of itself trimmed and lower-cased.
    void answersAreDigested_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("digested");
        QTest::newRow("plain") << QStringLiteral("rex") << QStringLiteral("rex");
        QTest::newRow("spaces and capitals") << QStringLiteral("  ReX \n") << QStringLiteral("rex");
        // Lower-casing has to reach beyond ASCII: É becomes é before the text is encoded and
        // hashed.
        QTest::newRow("accented capitals") << QStringLiteral("ÉLODIE") << QStringLiteral("élodie");
        QTest::newRow("inner spaces kept") << QStringLiteral(" Le Mans ") << QStringLiteral("le mans");
    }
    void answersAreDigested()
    {
        QFETCH(QString, typed);
        QFETCH(QString, digested);
        const auto outcome = OnboardingRules::buildSecurityQuestions({draft(q(1), typed)});
        // Checked first because first() needs a list that is not empty.
        QCOMPARE(outcome.questions.size(), 1);
        const QString hash = outcome.questions.first().answerHash;
        QCOMPARE(hash, sha256(digested));
        QCOMPARE(hash.size(), 64);
        QCOMPARE(hash, hash.toLower());
        // Every typed text in the table has a letter outside a to f, so a hexadecimal digest
        // cannot contain it by chance.
        QVERIFY(!hash.contains(typed.trimmed()));
    }

    // The last module switched on cannot be switched off.
    void modules()
    {
        QList<LaunchModuleCard> cards = LaunchModules::defaultModuleCards();
        QCOMPARE(cards.size(), 8);
        QCOMPARE(OnboardingRules::enabledCount(cards), 8);
        // Switches off cards 0 to 6 one by one. Even at the last step two cards are still on, 6
        // and 7, so none of them is locked when its turn comes.
        for (int i = 0; i < 7; ++i) {
            QVERIFY(!OnboardingRules::isLocked(cards, i));
            QVERIFY(OnboardingRules::toggleModule(cards, i));
        }
        QCOMPARE(OnboardingRules::enabledCount(cards), 1);
        QVERIFY(OnboardingRules::isLocked(cards, 7));
        // A card that is already off is not locked, even when a single card remains on: switching
        // it on must stay possible.
        QVERIFY(!OnboardingRules::isLocked(cards, 0));
        QVERIFY(!OnboardingRules::toggleModule(cards, 7));
        QVERIFY(cards.at(7).isEnabled);
        // An index past either end of the list is answered with false, like a refused change; the
        // valid indexes here are 0 to 7.
        QVERIFY(!OnboardingRules::toggleModule(cards, 8));
        QVERIFY(!OnboardingRules::toggleModule(cards, -1));
        // The lock follows the current state rather than a given card: once card 2 is on again,
        // card 7 is released and can be switched off, which leaves card 2 as the locked one.
        QVERIFY(OnboardingRules::toggleModule(cards, 2));
        QVERIFY(!OnboardingRules::isLocked(cards, 7));
        QVERIFY(OnboardingRules::toggleModule(cards, 7));
        QVERIFY(OnboardingRules::isLocked(cards, 2));
    }

    // Which entries end enabled: every card's entry by its card; dashboard and
    // settings untouched; an entry that no card carries off; none added.
    void applyModules_data()
    {
        QTest::addColumn<QList<SidebarMenuItemConfig>>("items");
        QTest::addColumn<QStringList>("off");
        QTest::addColumn<QStringList>("expectedOn");
        const QList<SidebarMenuItemConfig> defaults = SidebarMenuItemConfig::defaultItems();
        // Nine entries end enabled: the dashboard and eight others, as many as there are cards.
        QTest::newRow("all on") << defaults << QStringList()
                                << QStringList{"dashboard", "clients", "projects", "documents", "services", "stock",
                                               "accounting", "calendar", "externalTools"};
        QTest::newRow("stock off") << defaults << QStringList{"stock"}
                                   << QStringList{"dashboard", "clients", "projects", "documents", "services",
                                                  "accounting", "calendar", "externalTools"};
        // The dashboard and settings entries start off and stay off, though all cards but stock
        // are on. Switching stock off finds no entry to change, and the modules missing from the
        // menu are not added.
        QTest::newRow("no calendar entry")
            << QList<SidebarMenuItemConfig>{item("dashboard", false), item("clients"), item("settings", false)}
            << QStringList{"stock"} << QStringList{"clients"};
        // The entry "help" matches no card and is switched off, while stock goes from off to on
        // because its card is on.
        QTest::newRow("unknown key switched off")
            << QList<SidebarMenuItemConfig>{item("dashboard"), item("help"), item("stock", false)} << QStringList()
            << QStringList{"dashboard", "stock"};
    }
    void applyModules()
    {
        QFETCH(QList<SidebarMenuItemConfig>, items);
        QFETCH(QStringList, off);
        QFETCH(QStringList, expectedOn);
        QList<LaunchModuleCard> cards = LaunchModules::defaultModuleCards();
        // The flags are set directly rather than through toggleModule(), so the rule about the
        // last module plays no part here.
        for (LaunchModuleCard &card : cards)
            card.isEnabled = !off.contains(card.id);
        // Works on a copy, so that the fetched items remain as the reference for size, order, ids
        // and keys.
        QList<SidebarMenuItemConfig> applied = items;
        OnboardingRules::applyModules(applied, cards);
        QCOMPARE(applied.size(), items.size());
        QStringList on;
        for (int i = 0; i < applied.size(); ++i) {
            QCOMPARE(applied.at(i).id, items.at(i).id);
            QCOMPARE(applied.at(i).defaultKey, items.at(i).defaultKey);
            if (applied.at(i).isEnabled)
                on << applied.at(i).defaultKey;
        }
        QCOMPARE(on, expectedOn);
    }

    // Each text trimmed into both records; empty ones replace what was there;
    // nothing else is touched.
    void company_data()
    {
        QTest::addColumn<CompanyDraft>("draft");
        QTest::addColumn<QStringList>("stored");
        // The values follow the member order of CompanyDraft: display name, owner, legal status,
        // SIRET and the two address lines. The spaces inside the SIRET are kept; only the ends are
        // trimmed.
        QTest::newRow("trimmed") << CompanyDraft{QStringLiteral("  Studio Créatif "), QStringLiteral("Léa Martin\n"),
                                                 QStringLiteral(" Micro-entrepreneur"), QStringLiteral(" 123 456 789 00012 "),
                                                 QStringLiteral("1 rue des Lilas "), QStringLiteral("\t75011 Paris")}
                                 << QStringList{"Studio Créatif", "Léa Martin", "Micro-entrepreneur", "123 456 789 00012",
                                                "1 rue des Lilas", "75011 Paris"};
        QTest::newRow("all empty") << CompanyDraft{} << QStringList{"", "", "", "", "", ""};
    }
    void company()
    {
        // This local variable hides the helper draft() inside the function.
        QFETCH(CompanyDraft, draft);
        QFETCH(QStringList, stored);
        CompanySettings company;
        // Old values are set on purpose: the names must be overwritten, even by empty text, while
        // the IBAN, the VAT note and the two recipe titles must come through unchanged.
        company.displayName = QStringLiteral("Ancien nom");
        company.bankIBAN = QStringLiteral("FR76 0000");
        company.tvaNote = QStringLiteral("TVA non applicable");
        AccountingRecipeSettings recipe;
        recipe.ownerName = QStringLiteral("Ancien");
        recipe.title = QStringLiteral("Livre");
        recipe.buttonTitle = QStringLiteral("Bouton");
        OnboardingRules::applyCompany(draft, company, recipe);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // braced list at its commas and pass QCOMPARE too many arguments. The display name is
        // stored as companyName in the recipe, so one expected list serves for both records.
        QCOMPARE((QStringList{company.displayName, company.ownerName, company.legalStatus, company.siret,
                              company.addressLine1, company.addressLine2}),
                 stored);
        QCOMPARE((QStringList{recipe.companyName, recipe.ownerName, recipe.legalStatus, recipe.siret,
                              recipe.addressLine1, recipe.addressLine2}),
                 stored);
        QCOMPARE(company.bankIBAN, QStringLiteral("FR76 0000"));
        QCOMPARE(company.tvaNote, QStringLiteral("TVA non applicable"));
        QCOMPARE(recipe.title, QStringLiteral("Livre"));
        QCOMPARE(recipe.buttonTitle, QStringLiteral("Bouton"));
    }
};


// Generates a main() that creates no application object, so a test added here cannot rely on one,
// for instance for an event loop. The .moc file has to be included after the class because the
// class with Q_OBJECT is defined in a source file and not in a header.
QTEST_APPLESS_MAIN(TestOnboardingRules)
#include "tst_onboarding_rules.moc"
