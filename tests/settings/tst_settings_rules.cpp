// The rules of the settings drafts: loading, the one save of each sheet, the
// payment methods, the new stock entries, the password checks and the menu.

#include "appcore/session_code.h"
#include "settings/setting_put_back.h"
#include "settings/settings_rules.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"

#include <QtTest>

using namespace SettingsRules;

namespace {

// The same number stands for the same id throughout a test, so an expected id can be written again
// as id(1) instead of being kept from the setup.
QUuid id(int n)
{
    return StoreSandbox::uuid(n);
}

// Blue is the colour of tags whose colour does not matter; the tests on colours pass another one.
TagItem tag(int n, const QString &name, TagColorOption color = TagColorOption::blue)
{
    return TagItem{id(n), name, color};
}

// A project bears its status by name, not by id. That is why saving a renamed status must also
// rewrite the projects that carried the old name.
ProjectItem project(int n, const QString &status)
{
    ProjectItem item;
    item.id = id(n);
    item.title = QStringLiteral("Projet %1").arg(n);
    item.status = status;
    return item;
}

// Keeps the order and drops ids and colours, so a comparison checks which entries are left and in
// what sequence; colours are checked apart.
QStringList names(const QList<TagItem> &tags)
{
    QStringList list;
    for (const TagItem &t : tags)
        list << t.name;
    return list;
}

// One status per project in the store's order, so the position in the list tells which project it
// belongs to.
QStringList projectStatuses(const AppDataStore &store)
{
    QStringList list;
    for (const ProjectItem &p : store.projects())
        list << p.status;
    return list;
}

} // namespace

// The rules are called directly on drafts and on a store, without a window. Where a store is used,
// the StoreSandbox is declared before it: locals are destroyed in reverse order, so the sandbox
// outlives the store.
class TestSettingsRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void categoryTitlesDefault_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // With nothing stored both titles take their default; with one stored, only the second
        // does.
        QTest::newRow("none") << QStringList{} << "Clients" << "Autre";
        QTest::newRow("one") << QStringList{"Pros"} << "Pros" << "Autre";
        QTest::newRow("two") << QStringList{"Pros", "Perso"} << "Pros" << "Perso";
    }
    void categoryTitlesDefault()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QCOMPARE(categoryTitle(stored, 0), first);
        QCOMPARE(categoryTitle(stored, 1), second);
        StoreSandbox sandbox;
        AppDataStore store;
        store.setProjectTypeOptions(stored);
        // The draft has two titles however many are stored: {"Pros"} loads as {"Pros", "Autre"}.
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(loadProjectSettings(store).typeOptions, (QStringList{first, second}));
    }

    // The save of the activities sheet, one draft per row.
    void projectSettingsSave_data()
    {
        QTest::addColumn<QStringList>("draftTitles");
        QTest::addColumn<QStringList>("draftStatusNames"); // for statuses 1, 2, 3 in order
        QTest::addColumn<QStringList>("storedTitles");
        QTest::addColumn<QStringList>("storedStatusNames");
        // The fourth project bears "X", which no status has, so it must come out unchanged in each
        // row.
        QTest::addColumn<QStringList>("projectStatusesAfter"); // projects bore "A", "B", "C", "X"

        QTest::newRow("unchanged") << QStringList{"Clients", "Autre"} << QStringList{"A", "B", "C"}
                                   << QStringList{"Clients", "Autre"} << QStringList{"A", "B", "C"}
                                   << QStringList{"A", "B", "C", "X"};
        QTest::newRow("titles trimmed, blank ones by default")
            << QStringList{"  Pros  ", "   "} << QStringList{"A", "B", "C"} << QStringList{"Pros", "Autre"}
            << QStringList{"A", "B", "C"} << QStringList{"A", "B", "C", "X"};
        // A blank first title is saved as "Client", in the singular, whereas a store with no title
        // loads "Clients". The line break after "Loisirs" shows that trimming takes more than
        // spaces.
        QTest::newRow("first blank is Client") << QStringList{"", "Loisirs\n"} << QStringList{"A", "B", "C"}
                                               << QStringList{"Client", "Loisirs"} << QStringList{"A", "B", "C"}
                                               << QStringList{"A", "B", "C", "X"};
        // The status keeps the trimmed name its projects take.
        QTest::newRow("rename with spaces") << QStringList{"Clients", "Autre"} << QStringList{"  Alpha  ", "B", "C"}
                                            << QStringList{"Clients", "Autre"} << QStringList{"Alpha", "B", "C"}
                                            << QStringList{"Alpha", "B", "C", "X"};
        // A name made only of white space removes the status. Project 11 still says "B"
        // afterwards, a name that no longer has a status, just like "X".
        QTest::newRow("blank status dropped, its projects keep the name")
            << QStringList{"Clients", "Autre"} << QStringList{"A", " \n", "C"} << QStringList{"Clients", "Autre"}
            << QStringList{"A", "C"} << QStringList{"A", "B", "C", "X"};
        // Swapped names: each project follows its own status.
        QTest::newRow("swap") << QStringList{"Clients", "Autre"} << QStringList{"B", "A", "C"}
                              << QStringList{"Clients", "Autre"} << QStringList{"B", "A", "C"}
                              << QStringList{"B", "A", "C", "X"};
    }
    void projectSettingsSave()
    {
        QFETCH(QStringList, draftTitles);
        QFETCH(QStringList, draftStatusNames);
        QFETCH(QStringList, storedTitles);
        QFETCH(QStringList, storedStatusNames);
        QFETCH(QStringList, projectStatusesAfter);

        StoreSandbox sandbox;
        AppDataStore store;
        store.setProjectStatuses({tag(1, "A"), tag(2, "B"), tag(3, "C")});
        // The plain list of names goes along with the statuses; after the save it must equal their
        // names again, with renamed ones changed and dropped ones gone.
        store.setProjectStatusOptions({"A", "B", "C"});
        store.setProtectedProjectStatusIDs({id(1), id(2)});
        store.setProjects({project(10, "A"), project(11, "B"), project(12, "C"), project(13, "X")});

        // The draft starts from the store and only the names are replaced in place, so ids and
        // order stay as loaded and each new name is a rename of the status at that position. In
        // the swap row, project 10 goes from "A" to "B" and project 11 from "B" to "A"; renaming
        // one after the other by name alone would give both the same status.
        ProjectSettingsDraft draft = loadProjectSettings(store);
        draft.typeOptions = draftTitles;
        for (int i = 0; i < 3; ++i)
            draft.statuses[i].name = draftStatusNames.at(i);
        // Spaces are left around the name on purpose: unlike titles and statuses, tags are not
        // trimmed by the save.
        draft.clientTags = {tag(20, "  Web ")};
        draft.personalTags = {};
        applyProjectSettings(store, draft);

        QCOMPARE(store.projectTypeOptions(), storedTitles);
        QCOMPARE(names(store.projectStatuses()), storedStatusNames);
        QCOMPARE(store.projectStatusOptions(), storedStatusNames);
        QCOMPARE(projectStatuses(store), projectStatusesAfter);
        // Tags are written as they stand.
        QCOMPARE(store.clientProjectTags(), QList<TagItem>{tag(20, "  Web ")});
        QVERIFY(store.personalProjectTags().isEmpty());
        // Protected statuses that were dropped are no longer protected.
        QSet<QUuid> expectedProtected{id(1)};
        // Only the row with the blank name stores two statuses, and the one it drops is number 2,
        // so three stored names mean that status 2 is still there and still protected.
        if (storedStatusNames.size() == 3)
            expectedProtected.insert(id(2));
        QCOMPARE(store.protectedProjectStatusIDs(), expectedProtected);
    }

    void projectStatusColourIsSaved()
    {
        StoreSandbox sandbox;
        AppDataStore store;
        store.setProjectStatuses({tag(1, "A")});
        // A lock on the name does not stop the colour from changing, and the save leaves the lock
        // in place.
        store.setNameLockedProjectStatusIDs({id(1)});
        ProjectSettingsDraft draft = loadProjectSettings(store);
        draft.statuses[0].color = TagColorOption::pink;
        applyProjectSettings(store, draft);
        QCOMPARE(store.projectStatuses().at(0).color, TagColorOption::pink);
        QCOMPARE(store.nameLockedProjectStatusIDs(), QSet<QUuid>{id(1)});
    }

    void documentSettingsSave()
    {
        StoreSandbox sandbox;
        AppDataStore store;
        store.setQuoteStatuses({tag(1, "Brouillon"), tag(2, "Envoyé"), tag(3, "Perso")});
        store.setProtectedQuoteStatusIDs({id(1), id(2)});
        store.setInvoiceStatuses({tag(4, "Payée"), tag(5, "Relance")});
        store.setProtectedInvoiceStatusIDs({id(4)});
        CompanySettings company;
        // An order the sheet does not edit, set to values that can be recognised after the save.
        company.legalTextOrder = {"additional", "latePenalty"};
        store.setCompanySettings(company);

        DocumentSettingsDraft draft = loadDocumentSettings(store);
        QCOMPARE(draft.quoteStatuses.size(), 3);
        // A draft that lost a protected status gets it back first.
        draft.quoteStatuses = {tag(3, "Perso 2", TagColorOption::mint)};
        // Holds the protected status 4 already, but in second place: nothing has to be added, and
        // the draft's order is the one stored.
        draft.invoiceStatuses = {tag(5, "Relancée"), tag(4, "Payée", TagColorOption::green)};
        draft.company.displayName = QStringLiteral("  Atelier  ");
        draft.recipe.companyName = QStringLiteral("Atelier SARL");
        applyDocumentSettings(store, draft);

        // The draft held only status 3. The protected 1 and 2 come back ahead of it, in their
        // former order and with their stored names, and the edited entry follows with its new name
        // and colour.
        QCOMPARE(names(store.quoteStatuses()), (QStringList{"Brouillon", "Envoyé", "Perso 2"}));
        QCOMPARE(store.quoteStatuses().at(2).color, TagColorOption::mint);
        QCOMPARE(names(store.invoiceStatuses()), (QStringList{"Relancée", "Payée"}));
        QCOMPARE(store.invoiceStatuses().at(1).color, TagColorOption::green);
        // Nothing trimmed; fields the sheet does not show come back as loaded.
        QCOMPARE(store.companySettings().displayName, QStringLiteral("  Atelier  "));
        QCOMPARE(store.companySettings().legalTextOrder, (QStringList{"additional", "latePenalty"}));
        QCOMPARE(store.accountingRecipeSettings().companyName, QStringLiteral("Atelier SARL"));
    }

    void logoDraft_data()
    {
        QTest::addColumn<bool>("savedLogo");
        // The steps taken on the draft before the save, by name; logoDraft() turns them into
        // calls.
        QTest::addColumn<QString>("action"); // "", "choose", "remove", "chooseThenRemove", "removeThenChoose"
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("offersRemoval");
        QTest::addColumn<QString>("stored");
        QTest::newRow("saved, untouched") << true << "" << "saved" << true << "saved";
        QTest::newRow("saved, removed") << true << "remove" << "" << false << "";
        QTest::newRow("saved, replaced") << true << "choose" << "new" << true << "new";
        QTest::newRow("none, chosen") << false << "choose" << "new" << true << "new";
        QTest::newRow("none, untouched") << false << "" << "" << false << "";
        // Removing after choosing cancels the choice and leaves no logo at all.
        QTest::newRow("chosen then removed") << true << "chooseThenRemove" << "" << false << "";
        // The last step wins: a choice made after a removal is shown and stored, and the removal
        // is forgotten.
        QTest::newRow("removed then chosen") << true << "removeThenChoose" << "new" << true << "new";
    }
    void logoDraft()
    {
        QFETCH(bool, savedLogo);
        QFETCH(QString, action);
        QFETCH(QString, shown);
        QFETCH(bool, offersRemoval);
        QFETCH(QString, stored);
        const QUrl saved = QUrl::fromLocalFile(QStringLiteral("/media/invoice_logo_saved.png"));
        const QUrl chosen = QUrl::fromLocalFile(QStringLiteral("/media/invoice_logo_new.png"));
        // Turns a word of the table into the expected logo: "saved", "new", and no logo for
        // anything else.
        const auto url = [&](const QString &which) {
            return which == "saved" ? std::optional<QUrl>(saved)
                 : which == "new"   ? std::optional<QUrl>(chosen)
                                    : std::nullopt;
        };

        StoreSandbox sandbox;
        AppDataStore store;
        store.editPreferences([&](AppPreferences &p) { p.invoiceLogoURL = savedLogo ? std::optional<QUrl>(saved) : std::nullopt; });
        DocumentSettingsDraft draft = loadDocumentSettings(store);
        // The three conditions run in the order of the steps. A name that starts with "choose"
        // chooses first; "emove", without its first letter, matches both "remove" and the "Remove"
        // of chooseThenRemove; the second choice comes last, for removeThenChoose alone.
        if (action.startsWith("choose"))
            chooseLogo(draft, chosen);
        if (action.contains("emove"))
            removeLogo(draft);
        if (action == "removeThenChoose")
            chooseLogo(draft, chosen);
        // The logo shown comes from the draft and the preferences together: an untouched draft
        // falls back on the saved logo, while a removal hides it even though the preferences still
        // have it.
        QCOMPARE(draftLogo(draft, store.preferences()), url(shown));
        QCOMPARE(offersLogoRemoval(draft, store.preferences()), offersRemoval);
        // Until the save the store keeps its logo, whatever the draft holds.
        QCOMPARE(store.preferences().invoiceLogoURL, savedLogo ? std::optional<QUrl>(saved) : std::nullopt);
        applyDocumentSettings(store, draft);
        QCOMPARE(store.preferences().invoiceLogoURL, url(stored));
    }

    void paymentMethodsToggle()
    {
        CompanySettings company;
        company.acceptedPaymentMethods = {"Virement bancaire"};
        // The last argument says whether the method is on at present, so false adds it at the end
        // of the list and true takes it out.
        togglePaymentMethod(company, "Chèque", false);
        QCOMPARE(company.acceptedPaymentMethods, (QStringList{"Virement bancaire", "Chèque"}));
        togglePaymentMethod(company, "Chèque", true);
        QCOMPARE(company.acceptedPaymentMethods, QStringList{"Virement bancaire"});
        // Every copy goes.
        company.acceptedPaymentMethods = {"Espèces", "PayPal", "Espèces"};
        togglePaymentMethod(company, "Espèces", true);
        QCOMPARE(company.acceptedPaymentMethods, QStringList{"PayPal"});
    }

    void paymentMethodsCustom()
    {
        CompanySettings company;
        company.acceptedPaymentMethods = {"Ancien mode"};
        // A blank name is refused before anything is stored.
        QVERIFY(!addCustomPaymentMethod(company, "   ", "bolt.fill"));
        // The name is trimmed first, and "lydia" without its spaces is both the key of the symbol
        // and the accepted method. A new method is switched on at once, after those already there.
        QVERIFY(addCustomPaymentMethod(company, "  lydia ", "bolt.fill"));
        QCOMPARE(company.customPaymentMethodIcons.value("lydia"), QStringLiteral("bolt.fill"));
        QCOMPARE(company.acceptedPaymentMethods, (QStringList{"Ancien mode", "lydia"}));
        // The same name is refused a second time, even with another symbol.
        QVERIFY(!addCustomPaymentMethod(company, "lydia", "star.fill"));
        // Names are compared with their case, so "Lydia" is a method of its own next to "lydia".
        QVERIFY(addCustomPaymentMethod(company, "Lydia", "star.fill"));
        // Put in to test the order of the names: É is code point 201, after the l at 108, so it
        // comes last. A sort by the rules of French would place it between "Chèque" and "Lydia".
        QVERIFY(addCustomPaymentMethod(company, "Éclair", "qrcode"));
        QVERIFY(addCustomPaymentMethod(company, "Chèque", "key.fill"));
        // Code-point order: capitals, then lower case, then accented capitals.
        QCOMPARE(customPaymentMethodNames(company), (QStringList{"Chèque", "Lydia", "lydia", "Éclair"}));
        // Takes away both the symbol and the accepted method, so a removed method that was
        // switched on does not stay accepted.
        removeCustomPaymentMethod(company, "Chèque");
        QVERIFY(!company.customPaymentMethodIcons.contains("Chèque"));
        QVERIFY(!company.acceptedPaymentMethods.contains("Chèque"));
        // A method switched off only loses its symbol.
        togglePaymentMethod(company, "Lydia", true);
        removeCustomPaymentMethod(company, "Lydia");
        QCOMPARE(company.acceptedPaymentMethods, (QStringList{"Ancien mode", "lydia", "Éclair"}));
        // The sizes of the fixed lists offered by the sheet; adding or taking out a choice means
        // changing the number here too.
        QCOMPARE(paymentMethodPresets().size(), 5);
        QCOMPARE(paymentMethodIconChoices().size(), 22);
    }

    void stockSettingsSave()
    {
        StoreSandbox sandbox;
        AppDataStore store;
        StockSettingsDraft draft = loadStockSettings(store);
        QCOMPARE(draft.settings.labelTags, QStringLiteral("Tags"));
        // A label emptied by the user is stored empty; the default "Tags" does not come back at
        // the save.
        draft.settings.labelTags = QString();
        // The two thresholds are saved as given, without being put in order: 10 for out of stock
        // and 5 for low stock both reach the store.
        draft.settings.outOfStockThreshold = 10;
        draft.settings.lowStockThreshold = 5;
        // The name is trimmed, so this category and the next one are both called "Papeterie". The
        // second is accepted all the same, with an id of its own; only a blank name is refused.
        QVERIFY(addStockCategory(draft.categories, "  Papeterie "));
        QVERIFY(addStockCategory(draft.categories, "Papeterie"));
        QVERIFY(!addStockCategory(draft.categories, " \t "));
        draft.tags = {tag(1, "Bio", TagColorOption::green), tag(2, "Local")};
        // A sub-category may have no parent category, and then its list stays empty.
        QVERIFY(addStockSubCategory(draft.subCategories, " Cahiers ", {}));
        QVERIFY(addStockSubCategory(draft.subCategories, "Stylos", {draft.categories.at(0).id}));
        QVERIFY(!addStockSubCategory(draft.subCategories, "  ", {}));
        // The draft's tags are passed along so that a sub-tag without a chosen parent can be given
        // one: here the list is empty and the parent becomes tag 1, the first of them.
        QVERIFY(addStockSubTag(draft.subTags, " Vrac ", {}, TagColorOption::blue, draft.tags));
        // Chosen parents are kept in the order given, 2 before 1, and not sorted as in the tag
        // list.
        QVERIFY(addStockSubTag(draft.subTags, "Régional", {id(2), id(1)}, TagColorOption::pink, draft.tags));
        QVERIFY(!addStockSubTag(draft.subTags, "", {}, TagColorOption::red, draft.tags));
        // Up to here only the draft has changed; this call writes all of it to the store.
        applyStockSettings(store, draft);

        QCOMPARE(store.stockSettings().labelTags, QString());
        QCOMPARE(store.stockSettings().outOfStockThreshold, 10);
        QCOMPARE(store.stockSettings().lowStockThreshold, 5);
        QCOMPARE(store.stockCategories().size(), 2);
        QCOMPARE(store.stockCategories().at(0).name, QStringLiteral("Papeterie"));
        QVERIFY(store.stockCategories().at(0).id != store.stockCategories().at(1).id);
        QVERIFY(store.stockCategories().at(0).tagIDs.isEmpty());
        QCOMPARE(store.stockSubCategories().at(0).name, QStringLiteral("Cahiers"));
        QVERIFY(store.stockSubCategories().at(0).categoryIDs.isEmpty());
        QCOMPARE(store.stockSubCategories().at(1).categoryIDs, QList<QUuid>{draft.categories.at(0).id});
        // Without chosen parents a sub-tag goes under the first tag.
        QCOMPARE(store.stockSubTags().at(0).name, QStringLiteral("Vrac"));
        QCOMPARE(store.stockSubTags().at(0).parentTagIDs, QList<QUuid>{id(1)});
        QCOMPARE(store.stockSubTags().at(0).color, TagColorOption::blue);
        QCOMPARE(store.stockSubTags().at(1).parentTagIDs, (QList<QUuid>{id(2), id(1)}));
        QCOMPARE(store.stockSubTags().at(1).color, TagColorOption::pink);
        QCOMPARE(store.stockTags().size(), 2);
    }

    // One value goes through both bounds: out of stock is held within 0 to 50, low stock within 1
    // to 100. So 51 becomes 50 for the first and stays 51 for the second, and -3 becomes 0 and 1.
    void stockThresholdBounds_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("outOfStock");
        QTest::addColumn<qint64>("low");
        QTest::newRow("below") << qint64(-3) << qint64(0) << qint64(1);
        QTest::newRow("zero") << qint64(0) << qint64(0) << qint64(1);
        QTest::newRow("inside") << qint64(7) << qint64(7) << qint64(7);
        QTest::newRow("fifty") << qint64(50) << qint64(50) << qint64(50);
        QTest::newRow("between") << qint64(51) << qint64(50) << qint64(51);
        QTest::newRow("above") << qint64(140) << qint64(50) << qint64(100);
    }
    void stockThresholdBounds()
    {
        QFETCH(qint64, value);
        QFETCH(qint64, outOfStock);
        QFETCH(qint64, low);
        QCOMPARE(boundedOutOfStockThreshold(value), outOfStock);
        QCOMPARE(boundedLowStockThreshold(value), low);
    }

    void stockEntriesMoveAndRemove()
    {
        QList<StockCategoryItem> categories{{id(1), "A", {}}, {id(2), "B", {}}, {id(3), "C", {}}};
        // Moves the entry at the first position to the second: from A, B, C, taking 2 to 0 gives
        // C, A, B. The others shift and keep their order.
        QVERIFY(moveEntry(categories, 2, 0));
        QCOMPARE(categories.at(0).name, QStringLiteral("C"));
        QCOMPARE(categories.at(1).name, QStringLiteral("A"));
        // False means that nothing moved: the entry is already at that place, or, in the next
        // call, the target 3 lies past the end of a list of three.
        QVERIFY(!moveEntry(categories, 1, 1));
        QVERIFY(!moveEntry(categories, 0, 3));
        // Entries are removed by id, as positions change with each move. An id that is not in the
        // list gives false and leaves the list alone.
        QVERIFY(removeEntry(categories, id(1)));
        QCOMPARE(categories.size(), 2);
        QVERIFY(!removeEntry(categories, id(9)));
    }

    void stockSheetTitle()
    {
        QCOMPARE(stockSettingsTitle(std::nullopt, "Stock"), QStringLiteral("Paramètres stock"));
        // Without a first argument the title uses the second one in lower case, so "Mon Atelier"
        // reads "mon atelier" after "Paramètres".
        QCOMPARE(stockSettingsTitle(std::nullopt, "Mon Atelier"), QStringLiteral("Paramètres mon atelier"));
        // A first argument takes the place of the second, which then plays no part.
        QCOMPARE(stockSettingsTitle(QStringLiteral("dépenses"), "Stock"), QStringLiteral("Paramètres dépenses"));
    }

    // The password sheet's checks, in order, with their French messages.
    void passwordRules_data()
    {
        const QString digest = AppDataStore::codeDigest(QStringLiteral("secret"));
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("error");
        const QString wrongOld = "L'ancien mot de passe est incorrect.";
        const QString mismatch = "Les nouveaux mots de passe ne correspondent pas.";
        const QString empty = "Le nouveau mot de passe ne peut pas être vide.";
        // An empty stored value means that no password is set, and the old one must then be left
        // empty too: the next row types "x" and is refused.
        QTest::newRow("first code") << "" << "" << "neuf" << "neuf" << "";
        QTest::newRow("old typed while none") << "" << "x" << "neuf" << "neuf" << wrongOld;
        QTest::newRow("digest matches") << digest << "secret" << "neuf" << "neuf" << "";
        // The typed old password is trimmed before its digest is compared, but its case counts, as
        // the next row shows.
        QTest::newRow("spaces around old") << digest << "  secret \n" << "neuf" << "neuf" << "";
        QTest::newRow("wrong old") << digest << "Secret" << "neuf" << "neuf" << wrongOld;
        // Both the old password and the confirmation are wrong here; only the first message is
        // given, so the old password is checked before the new one.
        QTest::newRow("wrong old wins over mismatch") << digest << "nope" << "a" << "b" << wrongOld;
        // The stored value is the code itself and not a digest. The typed code is trimmed and
        // compared with it directly.
        QTest::newRow("older file, typed code") << "1234" << " 1234" << "neuf" << "neuf" << "";
        QTest::newRow("older file, wrong") << "1234" << "4321" << "neuf" << "neuf" << wrongOld;
        // The new password and its confirmation are compared as typed, without trimming, so one
        // space at the end makes them differ.
        QTest::newRow("mismatch") << digest << "secret" << "neuf" << "neuf " << mismatch;
        // Two empty entries match each other, so they pass the confirmation check and are stopped
        // by the check for an empty password that follows it.
        QTest::newRow("both empty") << digest << "secret" << "" << "" << empty;
        // A code of spaces would be the digest of nothing: refused like an empty one.
        QTest::newRow("spaces only") << digest << "secret" << "   " << "   " << empty;
        QTest::newRow("line breaks only") << "" << "" << "\n\t" << "\n\t" << empty;
    }
    void passwordRules()
    {
        QFETCH(QString, stored);
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(QString, error);
        // No error is an absent value, told here as an empty text: a row with an empty last column
        // is one where the change is accepted.
        QCOMPARE(passwordChangeError(stored, oldPassword, newPassword, confirmation).value_or(QString()), error);
    }

    void passwordStatus()
    {
        QCOMPARE(passwordStatusText(""), QStringLiteral("Aucun"));
        // A stored value of four characters shows four discs. The digest of the next line has 64
        // characters but shows ten.
        QCOMPARE(passwordStatusText("1234"), QString(4, QChar(0x25CF)));
        QCOMPARE(passwordStatusText(AppDataStore::codeDigest("x")), QString(10, QChar(0x25CF)));
        // The first two fields alone do not make a pending change; with the third filled in as
        // well, it is one.
        QVERIFY(!hasPendingPasswordChange("a", "b", ""));
        QVERIFY(hasPendingPasswordChange("a", "b", "c"));
        // The stored form is the lowercase SHA-256 of the trimmed code, and the
        // lock screens' rule accepts the code typed with or without spaces.
        const QString digest = AppDataStore::codeDigest(QStringLiteral(" neuf "));
        // The expected value is worked out here from the trimmed text without codeDigest(), so a
        // change of hash, case or trimming in the stored form fails this test.
        QCOMPARE(digest, QString::fromLatin1(QCryptographicHash::hash("neuf", QCryptographicHash::Sha256).toHex()));
        QVERIFY(SessionCode::matches("neuf", digest));
        QVERIFY(!SessionCode::matches("", digest));
    }

    void menuCards()
    {
        QList<SidebarMenuItemConfig> items = SidebarMenuItemConfig::defaultItems();
        // Adds a settings entry ahead of the default ones, so the menu holds two entries that are
        // not cards and the cards do not start at index 0.
        items.prepend(SidebarMenuItemConfig{id(1), "gearshape", "settings", "Réglages", true});
        // The result holds positions in the whole menu, not in the row of cards: toggleMenuEntry()
        // and isMenuCardLocked() expect those, which is why the calls below go through cards.at().
        const QList<int> cards = menuCardIndexes(items);
        QCOMPARE(cards.size(), 8);
        for (int index : cards)
            QVERIFY(items.at(index).defaultKey != "dashboard" && items.at(index).defaultKey != "settings");
        QCOMPARE(items.at(cards.first()).defaultKey, QStringLiteral("clients"));

        // Switch every card off but one: the last one is locked.
        for (int i = 1; i < cards.size(); ++i)
            QVERIFY(toggleMenuEntry(items, cards.at(i)));
        QVERIFY(isMenuCardLocked(items, cards.at(0)));
        // Switching off the last enabled card is refused with false and the entry stays on, so the
        // menu keeps at least one card.
        QVERIFY(!toggleMenuEntry(items, cards.at(0)));
        QVERIFY(items.at(cards.at(0)).isEnabled);
        // Two enabled: either can go.
        QVERIFY(toggleMenuEntry(items, cards.at(3)));
        QVERIFY(!isMenuCardLocked(items, cards.at(0)));
        QVERIFY(!isMenuCardLocked(items, cards.at(3)));
        // The dashboard entry does not count as a card.
        QVERIFY(!isMenuCardLocked(items, 1));

        // The new name is stored as typed, with its spaces.
        QVERIFY(renameProjectsEntry(items, "  Chantiers "));
        const auto projects = std::find_if(items.cbegin(), items.cend(),
                                           [](const SidebarMenuItemConfig &e) { return e.defaultKey == "projects"; });
        QCOMPARE(projects->displayName, QStringLiteral("  Chantiers "));
        // The same name again gives false, so a caller can tell that there is nothing to save.
        QVERIFY(!renameProjectsEntry(items, "  Chantiers "));
    }

    void profilePresets()
    {
        const QStringList presets = profileImagePresets();
        // The count and both ends fix the list and its order. The preset "Clair/image_mode",
        // checked below, is also the one the tests of failed changes select.
        QCOMPARE(presets.size(), 16);
        QCOMPARE(presets.first(), QStringLiteral("Clair/image_audiovisuel"));
        QVERIFY(presets.contains("Clair/image_mode"));
        QCOMPARE(presets.last(), QStringLiteral("Clair/image_sport_bienetre"));
    }

    // Changes of one value, each written or failed in the order they were
    // asked: the value ends as the file holds it.
    void settingPutBack_data()
    {
        QTest::addColumn<QList<int>>("values");
        // One letter per value, in the same order: "fw" means that the first change failed and the
        // second was written.
        QTest::addColumn<QString>("outcomes"); // w: written, f: failed
        QTest::addColumn<int>("elsewhere");    // set by another way after the changes; -1: none
        QTest::addColumn<bool>("forgotten");
        QTest::addColumn<int>("expected");
        QTest::newRow("failed") << QList<int>{1} << "f" << -1 << false << 0;
        QTest::newRow("written") << QList<int>{1} << "w" << -1 << false << 1;
        QTest::newRow("two failed") << QList<int>{1, 2} << "ff" << -1 << false << 0;
        // The 1 was written before the 2 failed, so the value goes back to 1 and not to the 0 it
        // started from.
        QTest::newRow("written, then failed") << QList<int>{1, 2} << "wf" << -1 << false << 1;
        // The failure of the 1 must not disturb the 2 that was asked for after it and then
        // written.
        QTest::newRow("failed, then written") << QList<int>{1, 2} << "fw" << -1 << false << 2;
        // The middle value equals the starting 0, so the same value turns up twice among the
        // pending steps; the end must still be 0 and not one of the failed 1s.
        QTest::newRow("back and forth, all failed") << QList<int>{1, 0, 1} << "fff" << -1 << false << 0;
        // Of 1, 2 and 3 only the 2 reaches the file. The failure of the 1 leaves the value alone,
        // and that of the 3 brings it back to 2.
        QTest::newRow("the middle one written") << QList<int>{1, 2, 3} << "fwf" << -1 << false << 2;
        // The 9 was set by other means after the change, so the failure no longer concerns the
        // value and leaves it.
        QTest::newRow("changed elsewhere since") << QList<int>{1} << "f" << 9 << false << 9;
        QTest::newRow("two, changed elsewhere since") << QList<int>{1, 2} << "ff" << 9 << false << 9;
        // Once the pending changes are forgotten, a late failure puts nothing back: the value
        // stays 1.
        QTest::newRow("another session since") << QList<int>{1} << "f" << -1 << true << 1;
    }
    void settingPutBack()
    {
        QFETCH(QList<int>, values);
        QFETCH(QString, outcomes);
        QFETCH(int, elsewhere);
        QFETCH(bool, forgotten);
        QFETCH(int, expected);
        // Stands for the value in the store; 0 is also what the file holds at the start.
        int stored = 0;
        int sets = 0;
        // The helper reaches the value only through these two functions. The second also counts
        // its calls, which shows how often something was put back.
        SettingPutBack<int> value([&] { return stored; }, [&](const int &v) { stored = v, ++sets; });
        std::vector<SettingPutBack<int>::Change> changes;
        for (int v : values) {
            // The value before the change is read first, then the new one is set, and only then is
            // the change reported, as changed() takes the earlier value as its argument.
            const int before = stored;
            stored = v;
            changes.push_back(value.changed(before));
        }
        QVERIFY(value.hasPending());
        // Set without telling the helper, which can notice it only by comparing the current value
        // with the last one it knows of.
        if (elsewhere >= 0)
            stored = elsewhere;
        if (forgotten)
            value.forgetPending();
        for (qsizetype i = 0; i < outcomes.size(); ++i)
            outcomes.at(i) == QLatin1Char('f') ? changes.at(i).putBack() : changes.at(i).written();
        QCOMPARE(stored, expected);
        // Once each change has its outcome none is left pending, including those that were
        // forgotten.
        QVERIFY(!value.hasPending());
        // Put back at most once, by the last failure.
        QVERIFY(sets <= 1);
        // An outcome told again changes nothing.
        changes.front().putBack();
        // The first change already had its outcome. In the "written" row this second call must
        // leave the 1, though it asks to put back.
        QCOMPARE(stored, expected);
    }
};

// A core application is enough, since these tests open no window.
QTEST_GUILESS_MAIN(TestSettingsRules)
#include "tst_settings_rules.moc"
