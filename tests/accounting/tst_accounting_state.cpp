// The accounting section's state over a real store and fake services: tabs and
// the page header's conditions, the expense sheets with their guard and
// saves, the receipts book's removal and exports, the summary's choices.
#include "accounting_fixture.h"

#include "accounting/accounting_data.h"
#include "accounting/accounting_state.h"
#include "accounting/expense_form_state.h"
#include "components/french_format.h"
#include "components/unsaved_changes.h"
#include "model/record_ids.h"
#include "sheets/sheet_chain.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "subscriptions/local_time.h"
#include "subscriptions/subscription_dates.h"
#include "support/fake_file_panels.h"
#include "support/fake_section_services.h"
#include "support/held_pool.h"

#include <QPdfDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace Fixture;

namespace {

const QDateTime fixedNow = at(2025, 6, 15, 12);

// How long the payments or years of a few thousand subscriptions may take on
// the pool of a two-core machine running the whole suite: a third of a
// second alone, many times that when every core is taken.
constexpr int poolAnswer = 30000;

// Waits until `done` holds while the pool makes what the state asked of it:
// its answers come back by queued calls, and one may ask for more. Once the
// pool has nothing left to do and what it answered has been taken, whatever
// is still awaited will never come: false then, at once (a range left
// pending), rather than after the patience a real answer needs on a loaded
// machine.
template<typename Done>
bool answered(Done done)
{
    const QDeadlineTimer deadline(poolAnswer);
    int idleLooks = 0;
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Idle before the events were handled: nothing was running to answer them.
        const bool idle = QThreadPool::globalInstance()->activeThreadCount() == 0;
        QTest::qWait(idle ? 1 : 10);
        idleLooks = idle ? idleLooks + 1 : 0;
        if (idleLooks >= 5 && !done())
            return false;
    }
    return true;
}

} // namespace

// The pool has answered and `expr` holds; fails as soon as the pool is done
// without it, naming what was awaited.
#define QVERIFY_ANSWERED(expr) \
    QVERIFY2(answered([&] { return bool(expr); }), "still awaited once the pool had answered: " #expr)

namespace {

StockItem stockItem(const char *key, std::optional<qint64> quantity)
{
    StockItem item;
    item.id = id(key);
    item.title = QString::fromLatin1(key);
    item.quantity = quantity;
    return item;
}

} // namespace

class TestAccountingState : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StoreSandbox> m_sandbox;
    std::unique_ptr<AppDataStore> m_store;
    std::unique_ptr<FakeSectionServices> m_services;
    std::unique_ptr<AccountingState> m_state;

    SheetChain *chain() const { return m_services->sheets()->chain(); }
    bool dirty() const { return m_services->sheets()->unsavedChanges()->settingsDirty(); }

    // The database path is taken by a folder: every save fails until it goes.
    void breakSaves()
    {
        const QString database = AppDataStore::defaultDatabaseURL().toLocalFile();
        QFile::remove(database);
        QVERIFY(QDir().mkpath(database));
    }

private slots:
    void initTestCase() { LocalTime::useParis(); }

    void init()
    {
        m_sandbox = std::make_unique<StoreSandbox>();
        m_store = std::make_unique<AppDataStore>();
        m_store->setInvoiceStatuses(baseData().lists.invoiceStatuses);
        m_services = std::make_unique<FakeSectionServices>(m_store.get());
        m_services->setSelectedMenuKey(QStringLiteral("accounting"));
        m_state = std::make_unique<AccountingState>(m_store.get(), m_services.get());
        m_state->setClock([] { return fixedNow; });
    }

    void cleanup()
    {
        m_state.reset();
        m_services.reset();
        m_store.reset();
        m_sandbox.reset();
    }

    void tabsDecideTheNewCommandAndTheGear()
    {
        QCOMPARE(m_state->selectedAccountingTab(), QStringLiteral("summary"));
        QCOMPARE(m_state->tabButtons().size(), 5);
        QCOMPARE(m_state->tabButtons().at(1).toMap().value("label").toString(), QStringLiteral("Recettes"));
        QSignalSpy changed(m_state.get(), &SectionState::sectionStateChanged);

        // The summary: "Nouveau" opens nothing; the gear switches the edit
        // mode, as its own button does.
        m_state->openCreationForm();
        QCOMPARE(chain()->count(), 0);
        QVERIFY(m_state->showsSettingsButton());
        m_state->openSettingsSheet();
        QVERIFY(m_state->summaryEditMode());
        QCOMPARE(chain()->count(), 0);
        m_state->openSettingsSheet();
        QVERIFY(!m_state->summaryEditMode());
        m_state->toggleSummaryEditMode();
        QVERIFY(m_state->summaryEditMode());

        m_state->selectAccountingTab(QStringLiteral("purchases"));
        QCOMPARE(changed.count(), 1);
        // The expenses' gear: their categories, in the stock settings.
        QVERIFY(m_state->showsSettingsButton());
        m_state->openSettingsSheet();
        QVERIFY(chain()->isOpen(QStringLiteral("stockSettings")));
        chain()->closeSheet(chain()->topKey());
        m_state->openCreationForm();
        QVERIFY(chain()->isOpen(QStringLiteral("addAccountingPurchase")));
        QVERIFY(!dirty());
        // Edit mode stays when the tab changes.
        QVERIFY(m_state->summaryEditMode());
        chain()->closeSheet(chain()->topKey());

        // The receipts book's gear opens the document settings under its title.
        m_state->selectAccountingTab(QStringLiteral("recipeBook"));
        QVERIFY(m_state->showsSettingsButton());
        m_state->openSettingsSheet();
        QVERIFY(chain()->isOpen(QStringLiteral("documentSettings")));
        chain()->closeSheet(chain()->topKey());
        m_state->selectAccountingTab(QStringLiteral("purchases"));

        m_state->selectAccountingTab(QStringLiteral("nonsense"));
        QCOMPARE(m_state->selectedAccountingTab(), QStringLiteral("purchases"));
    }

    void theGuardWatchesEveryField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("supplier") << "supplier";
        QTest::newRow("notes") << "notes";
        QTest::newRow("date") << "date";
        QTest::newRow("characteristic") << "characteristic";
        QTest::newRow("quantity off") << "quantity";
        QTest::newRow("target") << "target";
        QTest::newRow("name") << "name";
    }

    void theGuardWatchesEveryField()
    {
        QFETCH(QString, field);
        m_state->selectAccountingTab(QStringLiteral("purchases"));
        m_state->openNewExpense();
        ExpenseFormState *form = m_state->expenseForm();
        QVERIFY(!dirty());
        if (field == "supplier")
            form->setSupplier(QStringLiteral("Leroy"));
        else if (field == "notes")
            form->setNotes(QStringLiteral("x"));
        else if (field == "date")
            QVERIFY(form->setDateText(QStringLiteral("2025-01-02")));
        else if (field == "characteristic")
            form->addCharacteristic();
        else if (field == "quantity")
            form->setHasQuantity(false);
        else if (field == "target")
            form->selectTarget(QStringLiteral("stock"));
        else
            form->setCustomProductName(QStringLiteral("Câble"));
        QVERIFY(dirty());
        // Back to the values as opened: nothing to lose.
        form->load(ExpenseForm::reset(fixedNow));
        m_services->sheets()->unsavedChanges()->setSettingsDirty(form->isDirty());
        QVERIFY(!dirty());
    }

    // The purchase's date reads and is typed day first; the ISO form is still understood.
    void theDateIsWrittenTheFrenchWay_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("day first") << "04/03/2025" << "04/03/2025";
        QTest::newRow("short day and month") << "4/3/2025" << "04/03/2025";
        QTest::newRow("ISO") << "2025-03-04" << "04/03/2025";
        QTest::newRow("no such day") << "31/02/2025" << QString();
        QTest::newRow("not a date") << "demain" << QString();
    }
    void theDateIsWrittenTheFrenchWay()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        m_state->openNewExpense();
        ExpenseFormState *form = m_state->expenseForm();
        const QString before = form->dateText();
        QCOMPARE(form->setDateText(typed), !shown.isEmpty());
        QCOMPARE(form->dateText(), shown.isEmpty() ? before : shown);
    }

    void creationByTheSheetSavesOnceAndShowsTheMonth()
    {
        m_store->setStockItems({stockItem("drill", 5)});
        m_state->selectAccountingTab(QStringLiteral("summary"));
        m_state->openNewExpense();
        ExpenseFormState *form = m_state->expenseForm();
        form->setCustomProductName(QStringLiteral("Câble"));
        form->setQuantity(3);
        form->setUnitPriceStr(QStringLiteral("12,5"));
        QCOMPARE(form->priceTTC(), QStringLiteral("37,50"));
        QVERIFY(form->totalIsComputed());
        QCOMPARE(form->totalLabel(), QStringLiteral("Prix TTC (calculé automatiquement)"));
        QVERIFY(form->setDateText(QStringLiteral("2025-03-04")));

        QVERIFY(m_state->createAccountingPurchase());
        // A second click while the file is written does nothing.
        QVERIFY(!m_state->createAccountingPurchase());
        QCOMPARE(m_store->accountingPurchases().size(), 1);
        QTRY_VERIFY(!chain()->isOpen(QStringLiteral("addAccountingPurchase")));
        QCOMPARE(m_store->accountingPurchases().size(), 1);
        const AccountingPurchaseItem saved = m_store->accountingPurchases().first();
        QCOMPARE(saved.customProductName, QStringLiteral("Câble"));
        QCOMPARE(saved.priceTTC, 37.5);
        QCOMPARE(saved.quantity, std::optional<qint64>(3));
        QCOMPARE(m_store->stockItems().first().quantity, std::optional<qint64>(5));
        QCOMPARE(m_state->selectedAccountingTab(), QStringLiteral("purchases"));
        QCOMPARE(m_state->selectedAccountingYear(), 2025);
        QCOMPARE(m_state->selectedAccountingMonth(), 3);
        QCOMPARE(m_services->feedbacks.last().title, QStringLiteral("Dépense enregistrée"));

        // The history lists it and the cards count it.
        const QVariantList entries = m_state->purchaseHistoryEntries();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().toMap().value("name").toString(), QStringLiteral("Câble"));
        QCOMPARE(entries.first().toMap().value("unitPriceText").toString(), QStringLiteral("12,50\u00A0€ / unité"));
        const QVariantList cards = m_state->purchaseStatistics();
        QCOMPARE(cards.at(2).toMap().value("valueText").toString(), QStringLiteral("37,50\u00A0€"));
    }

    void stockProductsAreRaisedOrCreated()
    {
        m_store->setStockItems({stockItem("drill", 5)});
        m_state->openNewExpense();
        ExpenseFormState *form = m_state->expenseForm();
        form->selectTarget(QStringLiteral("stock"));
        m_state->selectFormStockItem(id("drill").toString(QUuid::WithoutBraces));
        QCOMPARE(form->quantity(), 5);
        form->setQuantity(2);
        form->setPriceTTC(QStringLiteral("30"));
        QVERIFY(m_state->createAccountingPurchase());
        QTRY_VERIFY(!chain()->isOpen(QStringLiteral("addAccountingPurchase")));
        QCOMPARE(m_store->stockItems().first().quantity, std::optional<qint64>(7));
        QCOMPARE(m_store->accountingPurchases().first().linkedStockID, std::optional<QUuid>(id("drill")));

        m_state->openNewExpense();
        form->setCustomProductName(QStringLiteral("Vis"));
        form->setWantsCreateLinkedProduct(true);
        form->setPriceTTC(QStringLiteral("4"));
        QVERIFY(m_state->createAccountingPurchase());
        QTRY_VERIFY(!chain()->isOpen(QStringLiteral("addAccountingPurchase")));
        QCOMPARE(m_store->stockItems().size(), 2);
        QCOMPARE(m_store->stockItems().first().title, QStringLiteral("Vis"));
        QCOMPARE(m_store->accountingPurchases().first().linkedStockID,
                 std::optional<QUuid>(m_store->stockItems().first().id));
    }

    void refusedFormsStayOpen()
    {
        m_state->openNewExpense();
        ExpenseFormState *form = m_state->expenseForm();
        form->setCustomProductName(QStringLiteral("Câble"));
        form->setHasQuantity(false);
        form->setPriceTTC(QStringLiteral("0"));
        QVERIFY(!m_state->createAccountingPurchase());
        QCOMPARE(m_services->feedbacks.last().title, QStringLiteral("Montant invalide"));
        form->setPriceTTC(QStringLiteral("12"));
        form->setCustomProductName(QStringLiteral("   "));
        QVERIFY(!m_state->createAccountingPurchase());
        QCOMPARE(m_services->alertTitles.last(), QStringLiteral("Champ obligatoire"));
        QVERIFY(m_store->accountingPurchases().isEmpty());
        QVERIFY(chain()->isOpen(QStringLiteral("addAccountingPurchase")));
    }

    void aFailedCreationLeavesNoRecord()
    {
        m_store->setStockItems({stockItem("drill", 5)});
        breakSaves();
        m_state->openNewExpense();
        ExpenseFormState *form = m_state->expenseForm();
        form->selectTarget(QStringLiteral("stock"));
        m_state->selectFormStockItem(id("drill").toString(QUuid::WithoutBraces));
        form->setPriceTTC(QStringLiteral("30"));
        form->setHasQuantity(true);
        QVERIFY(m_state->createAccountingPurchase());
        QCOMPARE(m_store->accountingPurchases().size(), 1);
        QTRY_COMPARE(m_services->feedbacks.size(), 1);
        QCOMPARE(m_services->feedbacks.last().title, QStringLiteral("Enregistrement impossible"));
        QVERIFY(m_store->accountingPurchases().isEmpty());
        QCOMPARE(m_store->stockItems().first().quantity, std::optional<qint64>(5));
        QVERIFY(chain()->isOpen(QStringLiteral("addAccountingPurchase")));
    }

    void editingKeepsTheWishlistLink()
    {
        AccountingPurchaseItem purchase;
        purchase.id = id("p");
        purchase.customProductName = QStringLiteral("Écran");
        purchase.linkedWishlistID = id("wish");
        purchase.priceTTC = 200;
        purchase.purchaseDate = at(2025, 2, 3, 10);
        m_store->setAccountingPurchases({purchase});

        m_state->beginEditingAccountingPurchase(id("p").toString());
        QVERIFY(chain()->isOpenFor(QStringLiteral("editAccountingPurchase"), true));
        ExpenseFormState *form = m_state->expenseForm();
        QCOMPARE(form->priceTTC(), QStringLiteral("200,00"));
        QVERIFY(!dirty());
        form->setCustomProductName(QStringLiteral("Écran 27 pouces"));
        QVERIFY(dirty());
        form->setPriceTTC(QString());
        QVERIFY(!m_state->updateAccountingPurchase());
        QCOMPARE(m_services->alertTitles.last(), QStringLiteral("Champ obligatoire"));
        form->setPriceTTC(QStringLiteral("210"));
        QVERIFY(m_state->updateAccountingPurchase());
        QTRY_VERIFY(!chain()->isOpen(QStringLiteral("editAccountingPurchase")));
        const AccountingPurchaseItem saved = m_store->accountingPurchases().first();
        QCOMPARE(saved.customProductName, QStringLiteral("Écran 27 pouces"));
        QCOMPARE(saved.priceTTC, 210.0);
        QCOMPARE(saved.linkedWishlistID, std::optional<QUuid>(id("wish")));
        QVERIFY(m_state->editingAccountingPurchaseID().isEmpty());
    }

    void historyFiltersAndChips()
    {
        AccountingPurchaseItem a;
        a.id = id("a");
        a.customProductName = QStringLiteral("Papier");
        a.priceTTC = 10;
        a.purchaseDate = at(2025, 3, 1, 10);
        a.categoryIDs = {id("cat")};
        AccountingPurchaseItem b = a;
        b.id = id("b");
        b.customProductName = QStringLiteral("Encre");
        b.categoryIDs = {};
        m_store->setStockCategories({StockCategoryItem{id("cat"), QStringLiteral("Fournitures"), {}}});
        m_store->setAccountingPurchases({a, b});
        m_state->setSelectedAccountingYear(2025);
        QCOMPARE(m_state->purchaseHistoryEntries().size(), 2);
        PurchaseFilterOptionsValue options = m_state->purchaseFilterOptions();
        QVERIFY(options.showCategoryRow);
        QCOMPARE(options.categories,
                 QVariantList{QVariant::fromValue(PurchaseCategoryChipValue{idText(id("cat")), QStringLiteral("Fournitures"), false})});
        QVERIFY(!options.noCategorySelected);

        m_state->toggleAccountingNoCategoryFilter();
        QVERIFY(m_state->purchaseFilterOptions().noCategorySelected);
        QCOMPARE(m_state->purchaseHistoryEntries().size(), 1);
        QCOMPARE(m_state->purchaseHistoryEntries().first().toMap().value("name").toString(), QStringLiteral("Encre"));
        m_state->toggleAccountingNoCategoryFilter();
        m_state->toggleAccountingCategoryFilter(id("cat").toString());
        options = m_state->purchaseFilterOptions();
        QVERIFY(!options.noCategorySelected);
        QVERIFY(options.categories.first().value<PurchaseCategoryChipValue>().selected);
        QCOMPARE(m_state->purchaseHistoryEntries().first().toMap().value("name").toString(), QStringLiteral("Papier"));

        // No subscription payments: the subscription chips are unavailable.
        m_state->selectAccountingTypeOption(QStringLiteral("monthly"));
        QVERIFY(m_state->selectedAccountingTypeFilter().isEmpty());
        m_state->selectAccountingTypeOption(QStringLiteral("purchases"));
        QCOMPARE(m_state->selectedAccountingTypeFilter(), QStringList{QStringLiteral("purchases")});
        m_state->selectAccountingTypeOption(QStringLiteral("purchases"));
        QVERIFY(m_state->selectedAccountingTypeFilter().isEmpty());

        m_state->setSearchText(QStringLiteral("introuvable"));
        QVERIFY(m_state->purchaseHistoryEntries().isEmpty());
    }

    // The year menu of the purchase history lists the years of the expenses
    // and of every payment (a pause over whole years leaves them out); the
    // section chooses the current year at first.
    void historyYearsComeFromEveryPayment()
    {
        RecurringPurchase paused = recurring("paused", RecurringFrequency::yearly, 20, at(2019, 2, 10, 9), 10);
        paused.pausePeriods = {RecurringPausePeriod{id("pause"), at(2020, 1, 1), at(2021, 12, 31)}};
        RecurringPurchase ended = recurring("ended", RecurringFrequency::monthly, 5, at(2016, 5, 3, 9), std::nullopt);
        ended.endDate = at(2017, 2, 1);
        m_store->setRecurringPurchases({paused, ended});
        AccountingPurchaseItem old;
        old.id = id("old");
        old.customProductName = QStringLiteral("Ancien");
        old.priceTTC = 3;
        old.purchaseDate = at(2012, 4, 1, 10);
        m_store->setAccountingPurchases({old});
        // The section as it starts on that session.
        m_state = std::make_unique<AccountingState>(m_store.get(), m_services.get());
        m_state->setClock([] { return fixedNow; });
        QCOMPARE(m_state->purchaseYears(), (QVariantList{2025, 2024, 2023, 2022, 2019, 2017, 2016, 2012}));
        QCOMPARE(m_state->selectedAccountingYear(), 2025);
        QVERIFY(m_state->purchaseHistoryNotice().isEmpty());
    }

    // A session of many subscriptions, all ended before this year: its
    // years are worked out away from the window when the session is entered;
    // the current year stands until the answer, then the newest year with
    // payments. A year picked before the answer stays.
    void manySubscriptionsChooseTheirYearAway()
    {
        QList<RecurringPurchase> many;
        for (int i = 0; i < 3000; ++i) {
            RecurringPurchase s = recurring("many", RecurringFrequency::monthly, 4, at(2016, 1 + i % 12, 3, 9), 3);
            s.id = QUuid(uint(i), 3, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 9);
            s.endDate = at(2018, 6, 30);
            many.append(s);
        }
        m_store->setRecurringPurchases(many);
        m_services->resetNavigationAndFields();
        QCOMPARE(m_state->selectedAccountingYear(), 2025);
        QTRY_COMPARE_WITH_TIMEOUT(m_state->selectedAccountingYear(), 2018, poolAnswer);
        // The payments too are made away from the window.
        QVERIFY_ANSWERED(!m_state->historyPaymentsPending());
        QCOMPARE(m_state->purchaseYears(), (QVariantList{2018, 2017, 2016}));

        m_services->resetNavigationAndFields();
        m_state->setSelectedAccountingYear(2016);
        QTest::qWait(200);
        QCOMPARE(m_state->selectedAccountingYear(), 2016);

        // A second entry before the first answer: only the last one counts.
        m_services->resetNavigationAndFields();
        m_store->setRecurringPurchases({});
        m_services->resetNavigationAndFields();
        QCOMPARE(m_state->selectedAccountingYear(), 0);
        QTest::qWait(200);
        QCOMPARE(m_state->selectedAccountingYear(), 0);
    }

    // The payments answered before the state waits for them (a pool faster
    // than the call that asked): the answer is taken, and neither tab is
    // left saying it waits.
    void paymentsAnsweredBeforeTheyAreAwaitedAreTaken()
    {
        QList<RecurringPurchase> list;
        for (int i = 0; i < int(AccountingState::paymentsAtOnce) + 50; ++i) {
            RecurringPurchase s = recurring("lot", RecurringFrequency::yearly, 2, at(2025, 3, 1 + i % 20, 9),
                                            std::nullopt);
            s.id = QUuid(uint(i), 6, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 7);
            list.append(s);
        }
        m_state->setSelectedAccountingYear(2025);
        m_state->setSelectedAccountingMonth(0);
        AnsweringPool pool;
        m_store->setRecurringPurchases(list);
        QVERIFY_ANSWERED(!m_state->historyPaymentsPending());
        QVERIFY_ANSWERED(!m_state->summaryPaymentsPending());
        QCOMPARE(m_state->summary().shownCard(QStringLiteral("purchases")).valueText,
                 FrenchFormat::euro(2.0 * list.size()));
        QVERIFY(!m_state->purchaseHistoryEntries().isEmpty());
    }

    // A session of many subscriptions: their payments are made away from the
    // window as soon as the list changes. Meanwhile the history and the
    // summary say they wait and count none of them; then both read them. An
    // answer about a list replaced since is never shown: the last list's
    // payments follow it.
    void manySubscriptionsHavePaymentsMadeAway()
    {
        const auto lot = [](int count, const QString &name, double amount) {
            QList<RecurringPurchase> list;
            for (int i = 0; i < count; ++i) {
                RecurringPurchase s = recurring("lot", RecurringFrequency::yearly, amount, at(2025, 3, 1 + i % 20, 9),
                                                std::nullopt);
                s.id = QUuid(uint(i), 5, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 7);
                s.name = name + QString::number(i);
                list.append(s);
            }
            return list;
        };
        const int count = int(AccountingState::paymentsAtOnce) + 50;
        m_state->setSelectedAccountingYear(2025);
        m_state->setSelectedAccountingMonth(0);
        m_store->setRecurringPurchases(lot(count, QStringLiteral("Premier "), 2));
        QVERIFY(m_state->historyPaymentsPending());
        QVERIFY(m_state->summaryPaymentsPending());
        QVERIFY(m_state->purchaseHistoryEntries().isEmpty());
        const auto purchasesCard = [this] {
            return m_state->summary().shownCard(QStringLiteral("purchases"));
        };
        QVERIFY(purchasesCard().pending);
        QCOMPARE(purchasesCard().valueText, QStringLiteral("—"));

        // Every moment the tabs are told of, what they read is either pending
        // or of the list of that moment.
        QStringList wrong;
        const auto check = [&] {
            const QString prefix = m_store->recurringPurchases().first().name.section(QLatin1Char(' '), 0, 0);
            if (!m_state->historyPaymentsPending()) {
                for (const QVariant &entry : m_state->purchaseHistoryEntries()) {
                    if (!entry.toMap().value(QStringLiteral("name")).toString().startsWith(prefix))
                        wrong.append(entry.toMap().value(QStringLiteral("name")).toString());
                }
            }
        };
        connect(m_state.get(), &AccountingState::revisionChanged, this, check);
        QVERIFY_ANSWERED(!m_state->historyPaymentsPending());
        QVERIFY_ANSWERED(!m_state->summaryPaymentsPending());
        QCOMPARE(m_state->purchaseHistoryEntries().size(), AccountingState::listedEntriesCap);
        QCOMPARE(m_state->purchaseHistoryEntries().first().toMap().value(QStringLiteral("name")).toString().left(8),
                 QStringLiteral("Premier "));
        QVERIFY(!purchasesCard().pending);
        QCOMPARE(purchasesCard().valueText, FrenchFormat::euro(2.0 * count));

        // A new list while the answer for another one is being made: only
        // the last one's payments are ever read.
        m_store->setRecurringPurchases(lot(count, QStringLiteral("Second "), 3));
        QVERIFY(m_state->historyPaymentsPending());
        QTest::qWait(0); // its payments are asked for
        m_store->setRecurringPurchases(lot(count - 10, QStringLiteral("Dernier "), 4));
        QVERIFY(m_state->historyPaymentsPending());
        QVERIFY_ANSWERED(!m_state->historyPaymentsPending());
        QVERIFY_ANSWERED(!m_state->summaryPaymentsPending());
        QTest::qWait(50); // an answer still on its way would arrive now
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 3).join(QLatin1Char(','))));
        QVERIFY(!m_state->historyPaymentsPending());
        QCOMPARE(m_state->purchaseHistoryEntries().first().toMap().value(QStringLiteral("name")).toString().left(8),
                 QStringLiteral("Dernier "));
        QCOMPARE(purchasesCard().valueText, FrenchFormat::euro(4.0 * (count - 10)));
        QVERIFY(m_state->purchaseHistoryNotice().contains(QLocale(QLocale::French).toString(count - 10)));

        // One subscription deleted: its payment goes from both.
        QList<RecurringPurchase> fewer = m_store->recurringPurchases();
        const QString gone = fewer.takeLast().name;
        m_store->setRecurringPurchases(fewer);
        QVERIFY_ANSWERED(!m_state->historyPaymentsPending() && !m_state->summaryPaymentsPending());
        QCOMPARE(purchasesCard().valueText, FrenchFormat::euro(4.0 * (count - 11)));
        for (const QVariant &entry : m_state->purchaseHistoryEntries())
            QVERIFY(entry.toMap().value(QStringLiteral("name")).toString() != gone);
        QVERIFY(wrong.isEmpty());
    }

    // A list replaced while the pool makes the payments of the one before:
    // the new list's years are made meanwhile (the history's, the summary's
    // and one more, kept to go back to), then the old answer arrives. It is
    // of no list the store holds: it is dropped, and pushes none of the
    // kept years out; going back to one shows its payments at once.
    void anAnswerForAReplacedListLeavesTheKeptYearsAlone()
    {
        const auto lot = [](const QString &name, double amount) {
            QList<RecurringPurchase> list;
            for (int i = 0; i < int(AccountingState::paymentsAtOnce) + 50; ++i) {
                RecurringPurchase s = recurring("lot", RecurringFrequency::yearly, amount,
                                                at(2021, 3, 1 + i % 20, 9), std::nullopt);
                s.id = QUuid(uint(i), 8, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 7);
                s.name = name + QString::number(i);
                list.append(s);
            }
            return list;
        };
        const auto names = [this] {
            QSet<QString> shown;
            for (const QVariant &entry : m_state->purchaseHistoryEntries())
                shown.insert(entry.toMap().value(QStringLiteral("name")).toString().section(QLatin1Char(' '), 0, 0));
            return shown;
        };
        m_state->setSelectedAccountingYear(2025);
        m_state->setSelectedAccountingMonth(0);
        m_state->setSelectedSummaryYear(2025);
        {
            HeldPool held;
            m_store->setRecurringPurchases(lot(QStringLiteral("Ancien "), 2));
            QTest::qWait(0); // its payments are asked for, and held
            QVERIFY(m_state->historyPaymentsPending());
            {
                // The new list's years are answered at once; 2025 stays
                // asked for the list before.
                AnsweringPool answering;
                m_store->setRecurringPurchases(lot(QStringLiteral("Nouveau "), 3));
                QTest::qWait(0);
                QVERIFY(m_state->historyPaymentsPending());
                m_state->setSelectedSummaryYear(2023);
                m_state->setSelectedAccountingYear(2024);
                QTRY_VERIFY(!m_state->historyPaymentsPending() && !m_state->summaryPaymentsPending());
                QCOMPARE(names(), QSet<QString>{QStringLiteral("Nouveau")});
                m_state->setSelectedAccountingYear(2022);
                QTRY_VERIFY(!m_state->historyPaymentsPending());
                QCOMPARE(names(), QSet<QString>{QStringLiteral("Nouveau")});
            }
            QSignalSpy told(m_state.get(), &AccountingState::revisionChanged);
            held.release();
            // The old list's answer has been taken (and told).
            QTRY_VERIFY2(!told.isEmpty(), "the answer about the list before never came back");
        }
        // Every year kept is still there: none of them is made again.
        HeldPool held;
        m_state->setSelectedAccountingYear(2024);
        QVERIFY2(!m_state->historyPaymentsPending(), "the kept year 2024 was pushed out by the old list's answer");
        QCOMPARE(names(), QSet<QString>{QStringLiteral("Nouveau")});
        QVERIFY(!m_state->summaryPaymentsPending());
        m_state->setSelectedAccountingYear(2022);
        QVERIFY(!m_state->historyPaymentsPending());
        QCOMPARE(names(), QSet<QString>{QStringLiteral("Nouveau")});
        // The year asked for the list before is made for the new one.
        m_state->setSelectedAccountingYear(2025);
        QVERIFY(m_state->historyPaymentsPending());
        held.release();
        QVERIFY_ANSWERED(!m_state->historyPaymentsPending());
        QCOMPARE(names(), QSet<QString>{QStringLiteral("Nouveau")});
    }

    // The history's cards of subscription payments, made from the payments
    // held compactly, read as those of the entries a walk generates; after
    // one subscription is edited, its cards change and every other card
    // stays as it was, with few subscriptions (made at once) as with many
    // (made away from the window).
    void paymentCardsFollowOneEditedSubscription_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("few") << 20;
        QTest::newRow("many") << int(AccountingState::paymentsAtOnce) + 50;
    }

    void paymentCardsFollowOneEditedSubscription()
    {
        QFETCH(int, count);
        QList<RecurringPurchase> list;
        for (int i = 0; i < count; ++i) {
            RecurringPurchase s = recurring("lot", i % 3 ? RecurringFrequency::monthly : RecurringFrequency::yearly,
                                            1 + i % 9, at(2024, 1 + i % 12, 1 + i % 27, 9), 1 + i % 27);
            s.id = QUuid(uint(i), 7, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 9);
            s.name = QStringLiteral("Service %1").arg(i);
            list.append(s);
        }
        // A stored exceptional date that moves April's payment onto March's
        // second: two payments in one second, each with its own identity.
        RecurringPurchase doubled = recurring("doubled", RecurringFrequency::monthly, 4, at(2024, 3, 28, 23), 28);
        doubled.name = QStringLiteral("Doublé");
        const QDateTime march = SubscriptionDates::generatedEntries({doubled}, at(2025, 3, 30)).last().purchaseDate;
        QCOMPARE(accountingLocalDay(march), QDate(2025, 3, 28));
        doubled.exceptionalDates = {ExceptionalPaymentDate{QUuid::createUuid(), at(2025, 4, 1), march}};
        list.append(doubled);
        m_state->setSelectedAccountingYear(2025);
        m_state->setSelectedAccountingMonth(0);
        m_store->setRecurringPurchases(list);
        QVERIFY_ANSWERED(!m_state->historyPaymentsPending());
        qsizetype doubledPayments = 0;
        QSet<QUuid> doubledIds;
        const QDateTime yearStart(QDate(2025, 1, 1), QTime(0, 0), Qt::LocalTime);
        for (const AccountingPurchaseItem &entry : SubscriptionDates::generatedEntries({doubled}, fixedNow, yearStart)) {
            ++doubledPayments;
            doubledIds.insert(entry.id);
        }
        QCOMPARE(doubledIds.size(), doubledPayments);
        QCOMPARE(doubledPayments, 5); // January to May, March twice
        // March alone: both payments of the second are listed (the month's newest).
        m_state->setSelectedAccountingMonth(3);
        QSet<QUuid> doubledShown;
        for (const QVariant &card : m_state->purchaseHistoryEntries()) {
            if (card.toMap().value(QStringLiteral("name")).toString() == doubled.name) {
                const QUuid shown = QUuid::fromString(card.toMap().value(QStringLiteral("id")).toString());
                QVERIFY(doubledIds.contains(shown));
                QVERIFY(!doubledShown.contains(shown));
                doubledShown.insert(shown);
            }
        }
        QCOMPARE(doubledShown.size(), 2);
        m_state->setSelectedAccountingMonth(0);
        const auto cards = [this] {
            QHash<QUuid, QVariantMap> byId;
            for (const QVariant &card : m_state->purchaseHistoryEntries())
                byId.insert(QUuid::fromString(card.toMap().value(QStringLiteral("id")).toString()), card.toMap());
            return byId;
        };
        const auto compareWithWalk = [&](const QHash<QUuid, QVariantMap> &shown) -> QString {
            const QDateTime yearStart(QDate(2025, 1, 1), QTime(0, 0), Qt::LocalTime);
            qsizetype met = 0;
            for (const AccountingPurchaseItem &entry : SubscriptionDates::generatedEntries(list, fixedNow, yearStart)) {
                if (!shown.contains(entry.id))
                    continue;
                ++met;
                const QVariantMap &card = shown.value(entry.id);
                if (card.value(QStringLiteral("name")).toString() != entry.customProductName
                    || card.value(QStringLiteral("amountText")).toString() != FrenchFormat::euro(entry.priceTTC)
                    || card.value(QStringLiteral("dateText")).toString()
                           != FrenchFormat::mediumDate(entry.purchaseDate.toLocalTime())
                    || !card.value(QStringLiteral("isRecurringEntry")).toBool())
                    return entry.customProductName + QLatin1Char(' ') + card.value(QStringLiteral("name")).toString();
            }
            return met == shown.size() ? QString() : QStringLiteral("%1 cartes sur %2").arg(met).arg(shown.size());
        };
        const QHash<QUuid, QVariantMap> before = cards();
        QVERIFY(before.size() > 20);
        QCOMPARE(compareWithWalk(before), QString());

        const qsizetype editedAt = 13; // monthly, paid on the 14th: among the newest cards
        list[editedAt].name = QStringLiteral("Renommé");
        list[editedAt].amount = 77.25;
        m_store->setRecurringPurchases(list);
        QVERIFY_ANSWERED(!m_state->historyPaymentsPending());
        const QHash<QUuid, QVariantMap> after = cards();
        QCOMPARE(after.size(), before.size());
        QCOMPARE(compareWithWalk(after), QString());
        const QString editedId = list.at(editedAt).id.toString(QUuid::WithoutBraces);
        int changed = 0;
        for (auto card = after.cbegin(); card != after.cend(); ++card) {
            QVERIFY(before.contains(card.key()));
            const QVariantMap &old = before.value(card.key());
            if (QUuid::fromString(card->value(QStringLiteral("recurringPurchaseID")).toString()) == list.at(editedAt).id) {
                ++changed;
                QCOMPARE(card->value(QStringLiteral("name")).toString(), QStringLiteral("Renommé"));
                QCOMPARE(card->value(QStringLiteral("amountText")).toString(), FrenchFormat::euro(77.25));
                QCOMPARE(card->value(QStringLiteral("dateText")), old.value(QStringLiteral("dateText")));
            } else {
                QCOMPARE(*card, old);
            }
        }
        QVERIFY2(changed > 0, qPrintable(editedId));
    }

    // Every year of a session with more payments than the list can hold:
    // the newest entries are listed, and a sentence says what is left out.
    void aVeryLargeHistorySaysWhatItLeavesOut()
    {
        QList<RecurringPurchase> many;
        for (int i = 0; i < 900; ++i)
            many.append(recurring(QByteArray::number(i).constData(), RecurringFrequency::monthly, 1 + i % 7,
                                  at(2014 + i % 3, 1 + i % 12, 10, 9), 1 + i % 28));
        m_store->setRecurringPurchases(many);
        m_state->setSelectedAccountingYear(0);
        const QLocale french(QLocale::French);
        QCOMPARE(m_state->purchaseHistoryEntries().size(), AccountingState::listedEntriesCap);
        QString notice = m_state->purchaseHistoryNotice();
        QVERIFY2(notice.startsWith(QStringLiteral("Trop de paiements d'abonnement pour toutes les années : ceux d'avant ")),
                 qPrintable(notice));
        QVERIFY2(notice.contains(QStringLiteral("Les %1 entrées les plus récentes sont listées sur ")
                                     .arg(french.toString(AccountingState::listedEntriesCap))),
                 qPrintable(notice));
        // One year: every payment of it counted, the newest listed.
        m_state->setSelectedAccountingYear(2024);
        QCOMPARE(m_state->purchaseHistoryEntries().size(), AccountingState::listedEntriesCap);
        notice = m_state->purchaseHistoryNotice();
        QCOMPARE(notice, QStringLiteral("Les %1 entrées les plus récentes sont listées sur %2 : choisissez un mois ou "
                                        "un filtre pour voir les autres.")
                             .arg(french.toString(AccountingState::listedEntriesCap), french.toString(900 * 12)));
        // One month of it: every entry listed.
        m_state->setSelectedAccountingMonth(3);
        QCOMPARE(m_state->purchaseHistoryEntries().size(), 900);
        QVERIFY(m_state->purchaseHistoryNotice().isEmpty());
    }

    void subscriptionPaymentsFollowTheSubscriptions()
    {
        m_state->setSelectedAccountingYear(0);
        QVERIFY(m_state->purchaseHistoryEntries().isEmpty());
        RecurringPurchase cloud;
        cloud.id = id("cloud");
        cloud.name = QStringLiteral("Stockage en ligne");
        cloud.amount = 10;
        cloud.frequency = RecurringFrequency::monthly;
        cloud.startDate = at(2025, 1, 10, 9);
        m_store->setRecurringPurchases({cloud});
        const QVariantList entries = m_state->purchaseHistoryEntries();
        QCOMPARE(entries.size(), 6); // January to June, up to the 15th of June
        QCOMPARE(entries.first().toMap().value("badge").toString(), QStringLiteral("Mensuel"));
        QVERIFY(entries.first().toMap().value("isRecurringEntry").toBool());
        QVERIFY(m_state->accountingTypeChips().at(2).toMap().value("available").toBool());
        cloud.frequency = RecurringFrequency::yearly;
        m_store->setRecurringPurchases({cloud});
        QCOMPARE(m_state->purchaseHistoryEntries().size(), 1);
        m_state->openSubscriptionOfEntry(id("cloud").toString());
        QCOMPARE(m_state->selectedAccountingTab(), QStringLiteral("recurring"));
    }

    // The payments kept between the filters follow an edit of one
    // subscription among others, in every year shown before and after it.
    void keptPaymentsFollowAnEditInEveryYear()
    {
        RecurringPurchase cloud = recurring("cloud", RecurringFrequency::monthly, 10, at(2023, 1, 10, 9), 10);
        const RecurringPurchase domain = recurring("domain", RecurringFrequency::yearly, 15, at(2022, 3, 5, 9), 5);
        m_store->setRecurringPurchases({cloud, domain});
        const auto amounts = [this](int year) {
            m_state->setSelectedAccountingYear(year);
            QStringList list;
            for (const QVariant &entry : m_state->purchaseHistoryEntries())
                list << entry.toMap().value("name").toString() + QLatin1Char(' ')
                            + entry.toMap().value("amountText").toString();
            list.removeDuplicates();
            list.sort();
            return list;
        };
        const QString ten = FrenchFormat::euro(10);
        const QString twelve = FrenchFormat::euro(12);
        const QString fifteen = FrenchFormat::euro(15);
        QCOMPARE(amounts(2024), (QStringList{"cloud " + ten, "domain " + fifteen}));
        QCOMPARE(amounts(0), (QStringList{"cloud " + ten, "domain " + fifteen}));
        QCOMPARE(m_state->purchaseHistoryEntries().size(), 30 + 4);
        cloud.amount = 12;
        m_store->setRecurringPurchases({cloud, domain});
        QCOMPARE(amounts(2024), (QStringList{"cloud " + twelve, "domain " + fifteen}));
        QCOMPARE(amounts(0), (QStringList{"cloud " + twelve, "domain " + fifteen}));
        QCOMPARE(amounts(2022), QStringList{"domain " + fifteen});
        m_store->setRecurringPurchases({domain});
        QCOMPARE(amounts(2024), QStringList{"domain " + fifteen});
        QCOMPARE(amounts(0), QStringList{"domain " + fifteen});
    }

    // A payment falling due while the window is open shows without any edit,
    // and the screens are told.
    void aPaymentFallingDueAppearsByItself()
    {
        m_state->setClock(nullptr);
        m_state->setSelectedAccountingYear(0);
        RecurringPurchase soon;
        soon.id = id("soon");
        soon.name = QStringLiteral("Hébergement");
        soon.amount = 10;
        soon.frequency = RecurringFrequency::monthly;
        soon.startDate = QDateTime::currentDateTimeUtc().addSecs(2);
        m_store->setRecurringPurchases({soon});
        QVERIFY(m_state->purchaseHistoryEntries().isEmpty());
        const int revision = m_state->revision();
        QTRY_COMPARE_WITH_TIMEOUT(m_state->purchaseHistoryEntries().size(), 1, 6000);
        QVERIFY(m_state->revision() > revision);
        QVERIFY(QDateTime::currentDateTimeUtc() >= soon.startDate);
    }

    // When the payments change next is worked out away from the window; an
    // answer about subscriptions replaced since wakes nothing.
    void aPaymentOfARemovedSubscriptionWakesNothing()
    {
        m_state->setClock(nullptr);
        RecurringPurchase soon;
        soon.id = id("soon");
        soon.name = QStringLiteral("Hébergement");
        soon.amount = 10;
        soon.frequency = RecurringFrequency::monthly;
        soon.startDate = QDateTime::currentDateTimeUtc().addMSecs(600);
        m_store->setRecurringPurchases({soon});
        m_store->setRecurringPurchases({});
        const int revision = m_state->revision();
        QTest::qWait(1200);
        QCOMPARE(m_state->revision(), revision);
        QVERIFY(m_state->purchaseHistoryEntries().isEmpty());
    }

    void receiptsBookRemovalAndExports()
    {
        CommercialDocumentItem doc = invoice("F2025-001", "sent", at(2025, 3, 1), 120);
        doc.encaissements = {payment("p1", 60, at(2025, 3, 15, 10), QStringLiteral("Chèque")),
                             payment("p2", 60, at(2025, 4, 15, 10), QStringLiteral("Espèces"))};
        m_store->setDocuments({doc});
        m_state->setSelectedRecipeYear(2025);
        QCOMPARE(m_state->receiptsBookCount(), 2);
        const ReceiptsBookEntriesValue entries = m_state->receiptsBookEntries();
        QCOMPARE(entries.length(), 2);
        QCOMPARE(entries.totalText(), QStringLiteral("120,00\u00A0€"));
        // Newest first, each card's texts made when read; nothing past the end.
        QCOMPARE(entries.at(0).value("number").toString(), QStringLiteral("F2025-001"));
        QCOMPARE(entries.at(0).value("amountText").toString(), QStringLiteral("60,00\u00A0€"));
        QVERIFY(entries.at(0).value("id") != entries.at(1).value("id"));
        QVERIFY(entries.at(2).isEmpty());
        QVERIFY(entries.at(-1).isEmpty());

        FakeFilePanels panels;
        QTemporaryDir dir;
        // Cancelled: nothing written, nothing shown.
        m_state->exportReceiptsBookCSV();
        QCOMPARE(panels.suggestedNames.last(), QStringLiteral("livre-recettes-2025.csv"));
        QVERIFY(QDir(dir.path()).isEmpty());
        QVERIFY(m_services->alertTitles.isEmpty());

        panels.answers.enqueue(QUrl::fromLocalFile(dir.filePath("livre")));
        m_state->exportReceiptsBookCSV();
        QFile csv(dir.filePath("livre.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QVERIFY(csv.readAll().startsWith("\xEF\xBB\xBF" "Date d'encaissement;"));

        m_state->setSelectedRecipeMonth(4);
        panels.answers.enqueue(QUrl::fromLocalFile(dir.filePath("avril.pdf")));
        m_state->exportReceiptsBookPDF();
        QCOMPARE(panels.suggestedNames.last(), QStringLiteral("livre-recettes-2025-04.pdf"));
        QPdfDocument pdf;
        QCOMPARE(pdf.load(dir.filePath("avril.pdf")), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 1);
        // Words only: the text layer's spaces and dashes vary with the reader.
        const QString text = pdf.getAllText(0).text().split(QRegularExpression(QStringLiteral("[^\\w,€]+"),
                                                                               QRegularExpression::UseUnicodePropertiesOption),
                                                            Qt::SkipEmptyParts).join(QLatin1Char(' '));
        QVERIFY2(text.contains(QStringLiteral("Période 2025 avril")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("15 04 2025 F2025 001 Prestation Espèces 60,00 €")), qPrintable(text));

        // A folder in the way: the write fails with its alert.
        panels.answers.enqueue(QUrl::fromLocalFile(dir.filePath("missing/avril.pdf")));
        m_state->exportReceiptsBookPDF();
        QCOMPARE(m_services->alertTitles.last(), QStringLiteral("Erreur d'enregistrement"));

        // "Retirer" the April payment: the month is empty, its exports say so.
        const QString april = m_state->receiptsBookEntries().at(0).value("id").toString();
        m_state->removeFromReceiptsBook(april);
        QCOMPARE(m_state->receiptsBookCount(), 0);
        QCOMPARE(m_store->preferences().recipeBookExcludedEncaissementIDs, QList<QUuid>{id("p2")});
        m_state->exportReceiptsBookCSV();
        QCOMPARE(m_services->alertTitles.last(), QStringLiteral("Aucune recette trouvée"));
        QCOMPARE(m_state->recipeBookYears(), QVariantList{2025});
    }

    void summaryChoices()
    {
        CommercialDocumentItem doc = invoice("F1", "paid", at(2025, 2, 1), 500);
        doc.lines = {service(500)};
        doc.encaissementDate = at(2025, 2, 10);
        ClientItem client = business("c1", QStringLiteral("Boulangerie Lefèvre"));
        doc.clientID = client.id;
        m_store->setClients({client});
        m_store->setDocuments({doc});
        QCOMPARE(m_state->selectedSummaryYear(), 2025);
        AccountingSummaryValue summary = m_state->summary();
        QCOMPARE(summary.yearText, QStringLiteral("2025"));
        QCOMPARE(summary.shownCards.size(), 4);
        QCOMPARE(summary.shownCards.first().value<SummaryCardValue>().valueText, QStringLiteral("500,00\u00A0€"));
        QVERIFY(summary.hasBestClient);
        QCOMPARE(summary.bestClient.name, QStringLiteral("Boulangerie Lefèvre"));
        QCOMPARE(summary.bestClient.kindText, QStringLiteral("Professionnel"));
        QCOMPARE(summary.bestClient.amountText, QStringLiteral("500,00\u00A0€"));

        m_state->toggleSummaryCard(QStringLiteral("purchases"));
        summary = m_state->summary();
        QCOMPARE(summary.shownCards.size(), 3);
        QCOMPARE(summary.hiddenCards.first().value<SummaryCardValue>().key, QStringLiteral("purchases"));
        QVERIFY(summary.showHiddenStrip);
        m_state->storeSummaryCardText(QStringLiteral("ca"), QStringLiteral("_label"), QStringLiteral("  Recettes  "));
        QCOMPARE(m_state->summary().shownCards.first().value<SummaryCardValue>().title, QStringLiteral("Recettes"));
        m_state->storeSummaryCardText(QStringLiteral("ca"), QStringLiteral("_label"), QStringLiteral("CA brut encaissé"));
        QVERIFY(m_store->urssafSettings().summaryCardCustomTitles.isEmpty());
        m_state->resetSummaryCards();
        QCOMPARE(m_state->summary().shownCards.size(), 4);

        // The chevrons: no future year, 2020 and later or years with data.
        m_state->selectNextSummaryYear();
        QCOMPARE(m_state->selectedSummaryYear(), 2025);
        for (int i = 0; i < 10; ++i)
            m_state->selectPreviousSummaryYear();
        QCOMPARE(m_state->selectedSummaryYear(), 2020);
    }
};

QTEST_MAIN(TestAccountingState)
#include "tst_accounting_state.moc"
