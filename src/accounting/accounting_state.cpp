/*
 * Backs the accounting page: it keeps the chosen tab, years, months and filters, and turns the
 * store's records into the values the QML shows. A change in the store or in a selection ends in
 * invalidate(), which drops the cached history, asks for the generated payments of the history's
 * and the summary's years, and raises the revision. The getters then build their values again when
 * read; payments that are not ready count as none and are flagged as pending until the pool's
 * answer invalidates once more. Edits go the other way, from the form through ExpenseForms into
 * the store, then to a save that carries the means to undo them. The state belongs to the
 * interface thread; pool jobs work on copies, plus one payments cache behind a lock.
 */
#include "accounting/accounting_state.h"

#include "accounting/accounting_data.h"
#include "accounting/accounting_summary.h"
#include "accounting/expense_form_state.h"
#include "accounting/purchase_history.h"
#include "accounting/receipts_book.h"
#include "accounting/receipts_book_export.h"
#include "accounting/receipts_book_page.h"
#include "components/action_feedback.h"
#include "components/app_alert.h"
#include "components/french_format.h"
#include "components/record_lookups.h"
#include "components/record_views.h"
#include "components/unsaved_changes.h"
#include "contributions/contributions_state.h"
#include "lists/list_search.h"
#include "model/record_ids.h"
#include "platform/background.h"
#include "platform/pool.h"
#include "section/file_panels.h"
#include "section/section_services.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheet_registry.h"
#include "sheets/sheets_state.h"
#include "sheets/store_put_back.h"
#include "store/app_data_store.h"
#include "subscriptions/subscription_dates.h"
#include "subscriptions/subscriptions_state.h"

#include <QFutureWatcher>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent>

#include <mutex>

namespace {

// Up to this many subscriptions, their years are read at once: a few
// milliseconds at most.
constexpr qsizetype subscriptionYearsAtOnce = 2000;

// These two keys join the QML registered in the constructor, the sheets opened from
// openNewExpense() and beginEditingAccountingPurchase(), and the unsaved-changes test on
// formChanged. A key spelt differently in one of these places would open a sheet without its
// content or leave its edits unguarded.
const QString addSheet = QStringLiteral("addAccountingPurchase");
const QString editSheet = QStringLiteral("editAccountingPurchase");

// tabName() indexes this list with the integer value of AccountingTab, so the order here has to
// follow the enumerators. It is also the list of names selectAccountingTab() accepts.
const QStringList tabNames = {QStringLiteral("summary"), QStringLiteral("purchases"), QStringLiteral("recipeBook"),
                              QStringLiteral("urssaf"), QStringLiteral("recurring")};

// A QSet iterates in no fixed order; sorting makes equal sets give equal lists, so a filter
// property does not seem to change when the same ids are written back.
QStringList sortedTexts(const QSet<QUuid> &ids)
{
    QStringList list;
    for (const QUuid &id : ids)
        list.append(idText(id));
    list.sort();
    return list;
}

QStringList sortedTexts(const QSet<QString> &texts)
{
    QStringList list(texts.cbegin(), texts.cend());
    list.sort();
    return list;
}

QString tabName(AccountingTab tab)
{
    // value() gives an empty string for an index outside the list, and selectAccountingTab()
    // ignores that name.
    return tabNames.value(int(tab));
}

// The pointer leaves here with its ownership: each caller hands it straight to presentAlert() and
// keeps no copy.
AppAlertConfig *okAlert(const QString &icon, const QColor &color, const QString &title, const QString &message)
{
    auto *alert = new AppAlertConfig(icon, color, title, message);
    alert->addButton(QStringLiteral("OK"), AppDialogButton::Default);
    return alert;
}


// The range of the payments a year shows (every year: 0).
std::pair<QDateTime, QDateTime> paymentRangeOf(int year)
{
    // The bounds come from the same two functions that history() calls, because readyPayments()
    // finds a range by exact equality. Only the year is set here while history() passes its month
    // and other filters too, so the bounds must go on depending on the year alone, or the history
    // would not find the payments made for it.
    PurchaseFilters filters;
    if (year > 0)
        filters.selectedAccountingYear = year;
    return {GeneratedPayments::rangeStart(filters), GeneratedPayments::rangeEnd(filters)};
}

// One immutable empty set stands in for payments still being made, so a history can be built
// without a null to test for. The reference is to a static and stays valid.
const std::shared_ptr<const GeneratedPayments> &noPayments()
{
    static const std::shared_ptr<const GeneratedPayments> none = std::make_shared<const GeneratedPayments>();
    return none;
}

} // namespace

namespace AccountingPayments {

// The cache of generated payments, shared with the jobs that use it on the
// pool, one at a time.
struct PaymentsWorker
{
    // The history's and the summary's ranges can be made by two pool jobs at the same time, both
    // on this one cache; the lock makes them take turns.
    std::mutex lock;
    GeneratedPaymentsCache cache;
};

// One range's payments, as made for a list of subscriptions at an instant.
struct ReadyPayments
{
    // With `to`, the identity of the range: lookups compare both bounds exactly, and a wider range
    // does not serve a narrower one.
    QDateTime from;
    QDateTime to;
    // More than a record of the input: this copy shares the buffer of the store's list and keeps
    // it alive. A write to the store's list therefore detaches it to another buffer, and the old
    // address cannot be reused while this entry exists. isOf() rests on that.
    QList<RecurringPurchase> subscriptions;
    // The instant the payments were worked out for, not the time the job ended; a job that took
    // long may thus already be out of date on arrival.
    QDateTime madeAt;
    std::optional<QDateTime> changeAt; // the next payment falling due (none: never)
    std::shared_ptr<const GeneratedPayments> payments;

    // Compares buffer and size instead of records, so the cost stays the same for thousands of
    // subscriptions. An equal list in another buffer counts as a different one, which only means
    // making the payments again.
    bool isOf(const QList<RecurringPurchase> &list) const
    {
        return list.constData() == subscriptions.constData() && list.size() == subscriptions.size();
    }
    // Holds from madeAt up to, but not including, changeAt. Made at 10:00 with a payment falling
    // due at 14:00, it holds at 13:59 but not at 14:00, nor at 09:59 if the clock was set back.
    bool holdsAt(const QDateTime &at) const { return at >= madeAt && (!changeAt || at < *changeAt); }
    bool isRange(const QDateTime &otherFrom, const QDateTime &otherTo) const
    {
        return from == otherFrom && to == otherTo;
    }
};

// Runs on the pool, or on the interface thread for a short list. It touches nothing but its
// arguments and the worker, and holds the worker's lock until the payments are made, so a caller
// on the interface thread must know that no job is using that worker.
ReadyPayments makePayments(PaymentsWorker &worker, const QList<RecurringPurchase> &list, const QDateTime &at,
                           const QDateTime &from, const QDateTime &to)
{
    const std::lock_guard<std::mutex> guard(worker.lock);
    // The values follow the member order of ReadyPayments. `payments` starts null and is filled by
    // the next statement, still under the lock.
    ReadyPayments made{from, to, list, at, SubscriptionDates::nextGeneratedChange(list, at), nullptr};
    made.payments = worker.cache.payments(list, at, from, to);
    return made;
}

} // namespace AccountingPayments

using AccountingPayments::PaymentsWorker;
using AccountingPayments::ReadyPayments;

// Read and changed on the interface thread only. Of its members just the worker goes to the pool,
// as a shared pointer copied into each job.
struct AccountingState::PaymentRequests
{
    // Shared so that a job still running keeps its worker alive after setClock() has put another
    // in its place, or after the state is destroyed.
    std::shared_ptr<PaymentsWorker> worker = std::make_shared<PaymentsWorker>();
    QList<ReadyPayments> ready; // the last made first
    // A range is added before its job starts and removed when the answer arrives. While it is here
    // the range is not asked again and its screen shows as pending.
    QList<std::pair<QDateTime, QDateTime>> running; // ranges being made on the pool
    // Bumped by a new clock: what the pool answers for the one before is dropped.
    quint64 generation = 0;
    // The pool is asked at the end of the turn, once the years every change
    // of the turn leads to are known (opening a session changes them twice).
    bool askQueued = false;
    // Payments read after one fell due: made again from the next turn (once).
    bool refreshQueued = false;
    // The ranges kept ready at most (the history's, the summary's and one more).
    static constexpr qsizetype kept = 3;
};

AccountingState::AccountingState(AppDataStore *store, SectionServices *services, QObject *parent)
    : SectionState(store, services, {QStringLiteral("accounting")}, parent)
    , m_form(new ExpenseFormState(store, this))
    , m_contributions(new ContributionsState(store, services, this))
    , m_subscriptions(new SubscriptionsState(store, services, this))
    , m_payments(std::make_unique<PaymentRequests>())
    , m_paymentTimer(new QTimer(this))
{
    m_paymentTimer->setSingleShot(true);
    // The order matters: the subscriptions state hears first that payments fell due, the next due
    // instant is then sought, and invalidate() comes last, finding the ready payments past their
    // changeAt and having them made again.
    connect(m_paymentTimer, &QTimer::timeout, this, [this] {
        const QDateTime at = now();
        // With a change 60 hours away, the timer wakes after 24 and 48 hours and comes through
        // here both times; the third wait covers the remaining 12 hours and goes on to the
        // refresh.
        if (m_paymentsChangeAt && at < *m_paymentsChangeAt) {
            schedulePaymentRefresh(); // woken early (a long wait is cut in steps)
            return;
        }
        m_subscriptions->paymentsFellDue();
        schedulePaymentRefresh();
        invalidate();
    });
    SheetRegistry::instance().setContent(addSheet,
                                         QUrl(QStringLiteral("qrc:/VelbraZevi/accounting/qml/AddExpenseSheet.qml")));
    SheetRegistry::instance().setContent(editSheet,
                                         QUrl(QStringLiteral("qrc:/VelbraZevi/accounting/qml/EditExpenseSheet.qml")));

    // One creation form for each of three tabs; as a single tab is selected at a time, at most one
    // of these conditions holds. The summary and the receipts book have no form to open.
    addCreationForm([this] { return selectedAccountingTab() == QLatin1String("purchases"); },
                    [this] { openNewExpense(); });
    addCreationForm([this] { return selectedAccountingTab() == QLatin1String("urssaf"); },
                    [this] { m_contributions->openNewDeclaration(); });
    addCreationForm([this] { return selectedAccountingTab() == QLatin1String("recurring"); },
                    [this] { m_subscriptions->openNewSubscription(); });
    // The gear acts by the sub-tab: the summary's edit mode, the expense
    // categories (the stock settings, titled for the expenses), the receipts
    // book's document settings, the declarations' and the subscriptions' own.
    setSettingsSheet(
        {},
        [this] {
            const QString &tab = selectedAccountingTab();
            SheetsState *sheets = this->services()->sheets();
            if (tab == QLatin1String("summary"))
                toggleSummaryEditMode();
            else if (tab == QLatin1String("purchases") && sheets)
                sheets->chain()->open(QStringLiteral("stockSettings"));
            else if (tab == QLatin1String("recurring"))
                m_subscriptions->openSettings();
            else if (tab == QLatin1String("recipeBook") && sheets)
                sheets->chain()->open(
                    QStringLiteral("documentSettings"), false,
                    QVariantMap{{QStringLiteral("overrideTitle"), QStringLiteral("Livre de recettes")}});
            else if (tab == QLatin1String("urssaf"))
                m_contributions->openSettings();
        });
    // A notification of the declarations opens their tab.
    connect(m_contributions, &ContributionsState::showRequested, this, [this] {
        // The tab is chosen before the section is brought up, so the page does not first appear on
        // the tab left open earlier.
        selectAccountingTab(QStringLiteral("urssaf"));
        this->services()->setSelectedMenuKey(QStringLiteral("accounting"));
    });

    // Without a sheets state none of these handlers is installed; the methods below test for it
    // again each time they need it.
    if (SheetsState *sheets = services->sheets()) {
        sheets->setAccountingPurchasesHandler([this](int year, int month) { showPurchasesOf(year, month); });
        sheets->setAccountingTabHandler([this](AccountingTab tab) { selectAccountingTab(tabName(tab)); });
        sheets->setSelectionHandlers(SheetsState::RecordKind::accountingPurchase,
                                     {[this](const QUuid &id, bool) {
                                          // The purchases tab is shown even when the record is
                                          // gone from the store; year and month then stay as they
                                          // were.
                                          const auto found = RecordLookups::storeItemByID(id, this->store()->accountingPurchases());
                                          selectAccountingTab(QStringLiteral("purchases"));
                                          if (found) {
                                              // Year and month are taken from the local day, not
                                              // from the UTC date. A purchase stored at 23:30 UTC
                                              // on 31 December 2024 falls on 1 January 2025 in
                                              // Paris, so the history opens on January 2025, the
                                              // month that lists it.
                                              const QDate day = accountingLocalDay(found->purchaseDate);
                                              showPurchasesOf(day.year(), day.month());
                                          }
                                      },
                                      [](const QUuid &) {}});
    }

    // The unsaved-changes guard follows every field of the open expense sheet.
    connect(m_form, &ExpenseFormState::formChanged, this, [this] {
        // The form is one object for both sheets, and it is loaded before its sheet opens. Testing
        // that a sheet is open keeps such a load from marking changes as unsaved when nobody has
        // typed anything.
        SheetsState *sheets = this->services()->sheets();
        if (sheets && (sheets->chain()->isOpen(addSheet) || sheets->chain()->isOpen(editSheet)))
            sheets->unsavedChanges()->setSettingsDirty(m_form->isDirty());
    });
    // The creation forms and the gear above choose their action by the tab, so whatever shows them
    // has to look again when it changes.
    connect(this, &AccountingState::selectedAccountingTabChanged, this, &SectionState::sectionStateChanged);
    connect(this, &AccountingState::searchTextChanged, this, [this] { m_subscriptions->setSearchText(searchText()); });
    // Each of these enters the history's filters or decides which year's or month's records a
    // getter reads. Month and filter changes find the year's payments already made and cost no new
    // generation.
    for (auto signal : {&AccountingState::selectedAccountingYearChanged, &AccountingState::selectedAccountingMonthChanged,
                        &AccountingState::selectedAccountingTypeFilterChanged,
                        &AccountingState::selectedAccountingTagFilterChanged,
                        &AccountingState::selectedAccountingRecurringTagFilterChanged,
                        &AccountingState::selectedAccountingCategoryFilterChanged, &AccountingState::searchTextChanged,
                        &AccountingState::selectedRecipeYearChanged, &AccountingState::selectedRecipeMonthChanged,
                        &AccountingState::selectedSummaryYearChanged})
        connect(this, signal, this, &AccountingState::invalidate);
    // Before the screens are told: the payments are generated again first.
    connect(store, &AppDataStore::recurringPurchasesChanged, this, [this] { schedulePaymentRefresh(); });
    // Several of these signals may come in one turn, and each runs invalidate(). That stays cheap:
    // the history is rebuilt at the next read only, and the requests to the pool are merged
    // through askQueued.
    for (auto signal : {&AppDataStore::documentsChanged, &AppDataStore::clientsChanged, &AppDataStore::projectsChanged,
                        &AppDataStore::accountingPurchasesChanged, &AppDataStore::stockItemsChanged,
                        &AppDataStore::stockTagsChanged, &AppDataStore::stockCategoriesChanged,
                        &AppDataStore::stockSubCategoriesChanged, &AppDataStore::stockSubTagsChanged,
                        &AppDataStore::purchaseWishlistItemsChanged, &AppDataStore::recurringPurchasesChanged,
                        &AppDataStore::recurringPurchaseTagsChanged, &AppDataStore::urssafDeclarationsChanged,
                        &AppDataStore::preferencesChanged, &AppDataStore::urssafSettingsChanged,
                        &AppDataStore::invoiceStatusesChanged, &AppDataStore::companySettingsChanged,
                        &AppDataStore::accountingRecipeSettingsChanged})
        connect(store, signal, this, &AccountingState::invalidate);
    // The flag is cleared first, since chooseInitialYears() returns at once while it is set.
    connect(services, &SectionServices::sessionFieldsReset, this, [this] {
        m_yearsChosen = false;
        chooseInitialYears();
    });
    // These stand after the connections, so that a year changing here already goes through
    // invalidate() and has its payments asked for.
    setSelectedSummaryYear(accountingLocalDay(now()).year());
    chooseInitialYears();
    schedulePaymentRefresh();
}

// Defined here and not in the header because the unique_ptr to PaymentRequests needs the complete
// type to destroy it.
AccountingState::~AccountingState() = default;

QUrl AccountingState::pageSource() const
{
    return QUrl(QStringLiteral("qrc:/VelbraZevi/accounting/qml/AccountingPage.qml"));
}

QVariantList AccountingState::tabButtons() const
{
    QVariantList list;
    for (const AccountingTabButton &button : AccountingTabs::buttons())
        list.append(QVariantMap{{QStringLiteral("tab"), tabName(button.tab)},
                                {QStringLiteral("label"), button.label},
                                {QStringLiteral("icon"), button.icon}});
    return list;
}

// Replaces the source of now() and drops everything worked out with the former one. An empty
// function brings the system clock back.
void AccountingState::setClock(std::function<QDateTime()> clock)
{
    // Both states take the clock before anything below calls now(), so that they agree on which
    // payments are due.
    m_clock = std::move(clock);
    m_subscriptions->setClock(m_clock);
    // What the pool still makes for the former clock is dropped on arrival.
    for (ReadyPayments &ready : m_payments->ready)
        Background::release(std::move(ready.payments));
    // Emptied whatever holdsAt() would say: an entry made under the former clock could seem to
    // hold under the new one.
    m_payments->ready.clear();
    // Emptying this list lets the new clock's ranges be asked without waiting for the former jobs.
    m_payments->running.clear();
    // A former job may still hold the old worker's lock. With a worker of its own, a short list
    // can be made directly on the interface thread without waiting for that job.
    m_payments->worker = std::make_shared<PaymentsWorker>();
    // Raised so that the former jobs' answers are recognised in requestPayments() by the number
    // they were started with.
    ++m_payments->generation;
    schedulePaymentRefresh();
    setSelectedSummaryYear(accountingLocalDay(now()).year());
    // The new clock may put the current year elsewhere, so the first years are chosen again as for
    // a new session, replacing the user's own choice.
    m_yearsChosen = false;
    chooseInitialYears();
    invalidate();
}

// Due dates, current years and the instants given to pool jobs come from here, so that a clock
// that was set governs them all. The function is called on the interface thread and jobs get its
// result.
QDateTime AccountingState::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

// The revision goes up last because it makes the screens read again: by then the old history is
// gone and the pending flags are set. A card list already handed out keeps its own pointer to the
// former history and stays readable.
void AccountingState::invalidate()
{
    m_history.reset();
    requestPayments();
    setRevision(revision() + 1);
}

// Throws away payments that no longer fit, then makes or asks for those of the two selected years
// and sets their pending flags. With `ask` false, a range that needs the pool is only noted for
// the end of the turn; the queued call comes back with `ask` true, reads the selected years afresh
// and starts the jobs.
void AccountingState::requestPayments(bool ask)
{
    PaymentRequests &requests = *m_payments;
    const QList<RecurringPurchase> &list = store()->recurringPurchases();
    // One instant serves the whole pass, so that the two ranges cannot fall on either side of a
    // due payment.
    const QDateTime at = now();
    // Made for a list replaced since: freed on the pool.
    for (qsizetype i = requests.ready.size() - 1; i >= 0; --i) {
        // Walked from the end, since takeAt() shifts the entries after the one removed.
        if (!requests.ready.at(i).isOf(list) || !requests.ready.at(i).holdsAt(at))
            Background::release(requests.ready.takeAt(i).payments);
    }
    // Answers whether the year's payments are still to come, and sets about making them if nobody
    // has. The year 0 asks for the range of every year.
    const auto pending = [&](int year) {
        const auto [from, to] = paymentRangeOf(year);
        for (qsizetype i = 0; i < requests.ready.size(); ++i) {
            if (requests.ready.at(i).isRange(from, to)) {
                // The range just used goes to the front, so the one dropped beyond the limit is
                // the least recently used. From 2025, 2024, 2023, asking for 2023 gives 2023,
                // 2025, 2024; making 2022 then drops 2024.
                requests.ready.move(i, 0);
                return false;
            }
        }
        // True even when the list has changed since the job began. That job's answer is dropped on
        // arrival, and the invalidate() there asks again with the new list, so one range never has
        // two jobs at once under the same clock.
        if (requests.running.contains(std::pair(from, to)))
            return true;
        // Also called later, from the pool's answer. The captured reference is then still good
        // because it names the object m_payments owns, which is set once in the constructor and
        // not replaced.
        const auto keep = [&requests](ReadyPayments made) {
            requests.ready.prepend(std::move(made));
            while (requests.ready.size() > PaymentRequests::kept)
                Background::release(requests.ready.takeLast().payments);
        };
        // A few subscriptions: at once (nothing runs on the pool that holds the cache).
        if (list.size() <= paymentsAtOnce && requests.running.isEmpty()) {
            // The lock inside is free at this point: no range is running, and jobs of a former
            // clock hold another worker.
            keep(makePayments(*requests.worker, list, at, from, to));
            return false;
        }
        if (!ask) {
            // The flag lets one timer serve both years and every further call of the turn.
            if (!requests.askQueued) {
                requests.askQueued = true;
                // Having `this` as context drops the call if the state is destroyed before the
                // next turn.
                QTimer::singleShot(0, this, [this] {
                    m_payments->askQueued = false;
                    requestPayments(true);
                });
            }
            return true;
        }
        // Noted before run(), as a job done at once gives its answer inside that call and takes
        // the range out again. Added afterwards, it would stay in the list for good and the screen
        // would go on loading.
        requests.running.append({from, to});
        // The job gets copies and nothing of the state itself. The copied list still shares the
        // store's buffer, which is how isOf() recognises it on arrival if the store has not
        // changed.
        Pool::run(this, [worker = requests.worker, list, at, from = from, to = to] {
            return makePayments(*worker, list, at, from, to);
        }, [this, keep, generation = requests.generation](ReadyPayments made) {
            PaymentRequests &requests = *m_payments;
            // Tested before the range is removed: after a new clock, `running` may hold the same
            // range for a newer job, and removing it here would make that job look finished.
            if (generation != requests.generation) {
                Background::release(std::move(made));
                return;
            }
            requests.running.removeOne(std::pair(made.from, made.to));
            // An answer about a list replaced since (or for an instant
            // passed by a payment) is dropped; the one asked since follows.
            if (made.isOf(store()->recurringPurchases()) && made.holdsAt(now())) {
                // Leaves one entry per range. Lookups stop at the first match, so an older one
                // behind it would take up a place without being read.
                for (qsizetype i = requests.ready.size() - 1; i >= 0; --i) {
                    if (requests.ready.at(i).isRange(made.from, made.to))
                        Background::release(requests.ready.takeAt(i).payments);
                }
                keep(std::move(made));
            } else {
                Background::release(std::move(made));
            }
            // Needed after a dropped answer too: the range is no longer marked as running, and
            // this asks for it again. After a kept answer it rebuilds the screens with the
            // payments.
            invalidate();
        });
        // An answer given inside run() (a job done at once) was taken before
        // this returns: still pending only while it runs.
        return requests.running.contains(std::pair(from, to));
    };
    // When both screens show the same year, the second call finds what the first one made or asked
    // for, so nothing is generated twice.
    setHistoryPaymentsPending(pending(selectedAccountingYear()));
    setSummaryPaymentsPending(pending(selectedSummaryYear()));
}

// Looks up without making anything; null means the range is not ready for the current list.
// Payments past their changeAt are still returned, so the screen keeps its former figures during
// the refresh instead of going blank. The shared pointer keeps them alive if the entry is dropped
// meanwhile.
std::shared_ptr<const GeneratedPayments> AccountingState::readyPayments(const QDateTime &from, const QDateTime &to,
                                                                        const QDateTime &at) const
{
    const QList<RecurringPurchase> &list = store()->recurringPurchases();
    for (const ReadyPayments &ready : std::as_const(m_payments->ready)) {
        if (!ready.isRange(from, to) || !ready.isOf(list))
            continue;
        if (!ready.holdsAt(at) && !m_payments->refreshQueued) {
            // Read after a payment fell due before the timer told (the
            // computer slept): made again from the next turn on.
            m_payments->refreshQueued = true;
            // Put off to the next turn because invalidate() raises the revision, which must not
            // happen in the middle of a read. The timer, a child of this object, serves as context
            // and so cancels the call when the state is destroyed.
            QTimer::singleShot(0, m_paymentTimer, [self = const_cast<AccountingState *>(this)] {
                self->m_payments->refreshQueued = false;
                self->schedulePaymentRefresh();
                self->invalidate();
            });
        }
        return ready.payments;
    }
    return nullptr;
}

// Finds the next instant at which a payment falls due and sets the timer for it. It can be called
// at any time: each call cancels the former wait and outdates the answers still on their way.
void AccountingState::schedulePaymentRefresh() const
{
    const QDateTime at = now();
    // Raised before the early return below, so that when the list becomes empty an answer about
    // the former list is still recognised as old and sets no timer.
    const quint64 asked = ++m_paymentChangeAsked;
    m_paymentsChangeAt.reset();
    m_paymentTimer->stop();
    // A copy for the job: if the store's list changes meanwhile, the store moves to another buffer
    // and the job goes on reading this one.
    const QList<RecurringPurchase> subscriptions = store()->recurringPurchases();
    if (subscriptions.isEmpty())
        return;
    // Worked out on the pool: it walks every subscription, and a session may
    // hold a great many.
    auto *watcher = new QFutureWatcher<std::optional<QDateTime>>(m_paymentTimer);
    // Connected before setFuture() is called, so that a job which ends at once is not missed.
    connect(watcher, &QFutureWatcherBase::finished, m_paymentTimer, [this, watcher, asked] {
        // Ahead of the test below, so that the watcher of an outdated answer is freed as well.
        watcher->deleteLater();
        if (asked != m_paymentChangeAsked)
            return;
        m_paymentsChangeAt = watcher->result();
        if (!m_paymentsChangeAt)
            return;
        // A timer waits at most an int of milliseconds; a far change is reached in steps.
        constexpr qint64 longestWait = 24 * 3600 * 1000;
        // The extra millisecond puts the wake-up past the change, when holdsAt() is already false.
        // A change already past gives 0, so the timer fires on the next turn. One three days away
        // gives 259,200,001 ms, cut to 86,400,000, well under the 2,147,483,647 an int can hold.
        m_paymentTimer->start(int(std::clamp<qint64>(now().msecsTo(*m_paymentsChangeAt) + 1, 0, longestWait)));
    });
    // Captures copies only, so the job may end after this object is gone.
    watcher->setFuture(QtConcurrent::run(
        [subscriptions, at] { return SubscriptionDates::nextGeneratedChange(subscriptions, at); }));
}

AccountingData AccountingState::data() const
{
    return AccountingData::fromStore(*store());
}

// Zero, or anything below it, stands for "all" in the selection properties and becomes an absent
// value here. Months go through it as well as years.
std::optional<int> AccountingState::optionalYear(int value) const
{
    return value > 0 ? std::optional<int>(value) : std::nullopt;
}

// Built on the first read after an invalidation and shared by the getters that follow. The
// reference lasts until m_history is next reset, which a selection setter can bring about; callers
// that change a filter therefore copy what they need before setting it.
const PurchaseHistory &AccountingState::history() const
{
    if (!m_history) {
        PurchaseFilters filters;
        filters.selectedAccountingYear = optionalYear(selectedAccountingYear());
        filters.selectedAccountingMonth = optionalYear(selectedAccountingMonth());
        const QStringList &types = selectedAccountingTypeFilter();
        filters.selectedAccountingTypeFilter = QSet<QString>(types.cbegin(), types.cend());
        filters.selectedAccountingTagFilter = idSet(selectedAccountingTagFilter());
        filters.selectedAccountingRecurringTagFilter = idSet(selectedAccountingRecurringTagFilter());
        filters.selectedAccountingCategoryFilter = idSet(selectedAccountingCategoryFilter());
        filters.searchText = searchText();
        // The same instant picks the payments and builds the history, so both agree on what is
        // due.
        const QDateTime at = now();
        // Only the chosen year's payments are read (every year's without one),
        // made beforehand; none while they are being made (the tab shows them loading).
        std::shared_ptr<const GeneratedPayments> payments =
            readyPayments(GeneratedPayments::rangeStart(filters), GeneratedPayments::rangeEnd(filters), at);
        // A history built without its payments does not last: their arrival calls invalidate(),
        // and the next read builds it again with them.
        m_history = std::make_shared<PurchaseHistory>(data(), filters, at, payments ? payments : noPayments());
        // Made once and handed to each new history, so it outlives the resets; otherwise each key
        // typed in the search field would start with an empty cache.
        if (!m_searchCache)
            m_searchCache = std::make_shared<PurchaseSearchCache>();
        m_history->useSearchCache(m_searchCache);
    }
    return *m_history;
}

// Does its work once until m_yearsChosen is cleared by a new session or a new clock, so that the
// user's later choice of year is not overwritten.
void AccountingState::chooseInitialYears()
{
    if (m_yearsChosen)
        return;
    m_yearsChosen = true;
    const int current = accountingLocalDay(now()).year();
    const AccountingData d = data();
    // The 0 kept when no year is found means every year to optionalYear().
    setSelectedRecipeYear(ReceiptsBook::initialYear(ReceiptsBook::years(d), current).value_or(0));
    setSelectedRecipeMonth(0);
    // The setters reach invalidate() only through their change signals; dropping the history here
    // does not depend on a value having changed.
    m_history.reset();
    // The years alone: no payment is generated for them.
    const quint64 asked = ++m_yearsAsked;
    // A short list is answered directly, and the counter raised just before already outdates any
    // earlier job whose answer is still to come.
    if (d.recurringPurchases.size() <= subscriptionYearsAtOnce) {
        setSelectedAccountingYear(initialAccountingYear(PurchaseHistory::purchaseYears(d, now()), current).value_or(0));
        return;
    }
    // Many subscriptions: every one is walked, on the pool, while the window
    // opens the session. The current year stands meanwhile, the likeliest
    // answer; a year the user picked before the answer is kept.
    setSelectedAccountingYear(current);
    auto *watcher = new QFutureWatcher<std::optional<int>>(this);
    // Besides the year the user may have picked, this checks the counter: after a session reset or
    // a new clock, the answer concerns data or an instant no longer in use.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, asked, current] {
        watcher->deleteLater();
        if (asked == m_yearsAsked && selectedAccountingYear() == current)
            setSelectedAccountingYear(watcher->result().value_or(0));
    });
    // now() is called here, while the capture is made, so a clock that was set is not called from
    // the pool.
    watcher->setFuture(QtConcurrent::run([d, at = now(), current] {
        return initialAccountingYear(PurchaseHistory::purchaseYears(d, at), current);
    }));
}

// The two names handled first win over any TagColorOption of the same name. An unknown name, such
// as one from older settings, becomes gray instead of an invalid colour.
QColor AccountingState::tintColor(const QString &name, bool light) const
{
    if (name == QLatin1String("indigo"))
        return light ? QColor(88, 86, 214) : QColor(94, 92, 230);
    if (name == QLatin1String("teal"))
        return light ? QColor(48, 176, 199) : QColor(64, 200, 224);
    const TagColorOption option = fromRawValue<TagColorOption>(name).value_or(TagColorOption::gray);
    return color(option, light ? AppAppearanceMode::light : AppAppearanceMode::dark);
}

// Sub-tabs ------------------------------------------------------------------------------------------

void AccountingState::selectAccountingTab(const QString &tab)
{
    // Names reach this from QML and from handlers as plain text; an unknown or empty one leaves
    // the current tab as it is.
    if (tabNames.contains(tab))
        setSelectedAccountingTab(tab);
}

// Purchase history --------------------------------------------------------------------------------

QVariantList AccountingState::purchaseYears() const
{
    QVariantList list;
    for (int year : history().purchaseYears())
        list.append(year);
    return list;
}

QVariantList AccountingState::purchaseStatistics() const
{
    QVariantList list;
    // An absent subtitle becomes an empty string, so the QML reads the same keys and types on each
    // card.
    for (const PurchaseStatCard &card : history().purchaseStatistics())
        list.append(QVariantMap{{QStringLiteral("title"), card.title},
                                {QStringLiteral("valueText"), card.valueText},
                                {QStringLiteral("subtitle"), card.subtitle.value_or(QString())},
                                {QStringLiteral("tint"), card.tint}});
    return list;
}

namespace {

// The texts of one card of the purchase history.
QVariantMap purchaseHistoryCard(const PurchaseHistory &h, const PurchaseHistory::Row &row)
{
    // The row is only a handle into this history; the full entry is built here, for the card being
    // shown.
    const AccountingPurchaseItem entry = h.entryOf(row);
    const AccountingData &d = h.data();
    const URSSAFSettings &settings = d.urssafSettings;
    QStringList categories;
    // Walks the store's categories, not the entry's ids: the names come in the store's order, and
    // an id whose category no longer exists is passed over. The tags below work the same way.
    for (const StockCategoryItem &category : d.lists.stockCategories) {
        if (entry.categoryIDs.contains(category.id))
            categories.append(category.name);
    }
    QList<TagItem> tags;
    for (const TagItem &tag : d.lists.stockTags) {
        if (entry.tagIDs.contains(tag.id))
            tags.append(tag);
    }
    QList<TagItem> subscriptionTags;
    // These values stay when the entry's subscription is not found, so a payment whose
    // subscription is gone still gets a readable badge.
    QString badge = QStringLiteral("Abonnement");
    QString badgeColor = QStringLiteral("purple");
    if (entry.isRecurringEntry) {
        // A generated payment carries its index in the row, which leads to its subscription; a
        // recurring entry without one has a negative index and is looked up from the entry itself.
        if (const RecurringPurchase *subscription =
                row.payment >= 0 ? h.subscriptionOfPayment(row.payment) : h.subscriptionOf(entry)) {
            for (const TagItem &tag : d.recurringPurchaseTags) {
                if (subscription->tagIDs.contains(tag.id))
                    subscriptionTags.append(tag);
            }
            switch (subscription->frequency) {
            case RecurringFrequency::monthly:
                badge = QStringLiteral("Mensuel");
                badgeColor = settings.recurringBadgeMonthlyColorKey;
                break;
            case RecurringFrequency::quarterly:
                badge = QStringLiteral("Trimestriel");
                badgeColor = QStringLiteral("teal");
                break;
            case RecurringFrequency::yearly:
                badge = QStringLiteral("Annuel");
                badgeColor = settings.recurringBadgeYearlyColorKey;
                break;
            }
        }
    }
    // Optional values that are absent become empty strings, so the card can decide by the text
    // alone whether to show a line.
    return QVariantMap{
        {QStringLiteral("id"), idText(entry.id)},
        {QStringLiteral("isRecurringEntry"), entry.isRecurringEntry},
        {QStringLiteral("recurringPurchaseID"),
         entry.recurringPurchaseID ? idText(*entry.recurringPurchaseID) : QString()},
        {QStringLiteral("name"), h.accountingPurchaseDisplayName(entry)},
        {QStringLiteral("badge"), badge},
        {QStringLiteral("badgeColor"), badgeColor},
        {QStringLiteral("amountText"), FrenchFormat::euro(entry.priceTTC)},
        {QStringLiteral("unitPriceText"),
         entry.unitPrice ? FrenchFormat::euro(*entry.unitPrice) + QStringLiteral(" / unité") : QString()},
        {QStringLiteral("dateText"), FrenchFormat::mediumDate(entry.purchaseDate.toLocalTime())},
        {QStringLiteral("supplier"), entry.supplier},
        {QStringLiteral("quantityText"), entry.quantity ? QString::number(*entry.quantity) : QString()},
        {QStringLiteral("categoriesText"), categories.join(QStringLiteral(" • "))},
        {QStringLiteral("tags"), RecordViews::tags(tags)},
        {QStringLiteral("subscriptionTags"), RecordViews::tags(subscriptionTags)},
        {QStringLiteral("notes"), entry.notes},
    };
}

} // namespace

struct PurchaseHistoryCardsValue::Shared
{
    // Kept by pointer so that cards can still be made from these rows after invalidate() has
    // dropped the state's own history. The rows are handles into this very history and mean
    // nothing with another.
    std::shared_ptr<const PurchaseHistory> history;
    QList<PurchaseHistory::Row> rows;
    // Made on first read, on the interface thread only.
    mutable QHash<int, QVariantMap> cards;
};

// A default-constructed value has no shared part and counts as an empty list.
int PurchaseHistoryCardsValue::length() const
{
    return m_shared ? int(m_shared->rows.size()) : 0;
}

// Makes the card the first time its index is asked for and keeps it for later reads, so a long
// list costs only the cards actually shown. An index out of range gives an empty map.
QVariantMap PurchaseHistoryCardsValue::at(int index) const
{
    if (!m_shared || index < 0 || index >= m_shared->rows.size())
        return {};
    auto found = m_shared->cards.find(index);
    if (found == m_shared->cards.end())
        found = m_shared->cards.insert(index, purchaseHistoryCard(*m_shared->history, m_shared->rows.at(index)));
    return *found;
}

PurchaseHistoryCardsValue AccountingState::purchaseHistoryCards() const
{
    // Called for its effect: it fills m_history, which the next lines share and read.
    history();
    auto shared = std::make_shared<PurchaseHistoryCardsValue::Shared>();
    shared->history = m_history;
    shared->rows = m_history->purchaseHistoryRows(listedEntriesCap);
    return PurchaseHistoryCardsValue(std::move(shared));
}

// Unlike purchaseHistoryCards(), this makes every listed card at once, up to the cap.
QVariantList AccountingState::purchaseHistoryEntries() const
{
    const PurchaseHistoryCardsValue cards = purchaseHistoryCards();
    QVariantList list;
    list.reserve(cards.length());
    for (int i = 0; i < cards.length(); ++i)
        list.append(cards.at(i));
    return list;
}

QString AccountingState::purchaseHistoryNotice() const
{
    const PurchaseHistory &h = history();
    QStringList sentences;
    // The first sentence concerns totals, as the payments left out are not counted at all; the
    // second below concerns the list only, whose remaining entries exist but are not shown. Both
    // can appear together.
    if (const std::optional<int> year = h.paymentsLeftOutBefore())
        sentences.append(QStringLiteral("Trop de paiements d'abonnement pour toutes les années : ceux d'avant %1 ne "
                                        "sont pas comptés. Choisissez une année pour les voir.")
                             .arg(*year));
    // The full number of rows, before the cap. Exactly as many rows as the cap leaves nothing out
    // and gives no sentence.
    const qsizetype count = h.purchaseHistoryRowCount();
    if (count > listedEntriesCap)
        sentences.append(QStringLiteral("Les %1 entrées les plus récentes sont listées sur %2 : choisissez un mois ou "
                                        "un filtre pour voir les autres.")
                             .arg(QLocale(QLocale::French).toString(listedEntriesCap), QLocale(QLocale::French).toString(count)));
    return sentences.join(QLatin1Char(' '));
}

PurchaseFilterOptionsValue AccountingState::purchaseFilterOptions() const
{
    const PurchaseFilterOptions options = history().filterOptions();
    const QSet<QUuid> categoryFilter = idSet(selectedAccountingCategoryFilter());
    PurchaseFilterOptionsValue value;
    for (const StockCategoryItem &category : options.offeredCategories)
        value.categories.append(QVariant::fromValue(
            PurchaseCategoryChipValue{idText(category.id), category.name, categoryFilter.contains(category.id)}));
    // "No category" is a reserved id kept in the same filter set as the real ones, and so gets a
    // field of its own instead of a chip in the list.
    value.noCategorySelected = categoryFilter.contains(ListIds::noStockCategory);
    value.expenseTags = RecordViews::tags(options.offeredExpenseTags);
    value.subscriptionTags = RecordViews::tags(options.offeredSubscriptionTags);
    value.showCategoryRow = options.showCategoryRow();
    value.showExpenseTagDropdown = options.showExpenseTagDropdown();
    value.showSubscriptionTagDropdown = options.showSubscriptionTagDropdown();
    value.subscriptionsOnly = options.subscriptionsOnly;
    value.expensesOnly = options.expensesOnly;
    return value;
}

QVariantList AccountingState::accountingTypeChips() const
{
    const PurchaseFilterOptions options = history().filterOptions();
    const QStringList &types = selectedAccountingTypeFilter();
    // The empty key is the "Tous" chip, selected when no type is chosen; it does not itself appear
    // in the filter.
    auto chip = [&](const QString &key, const QString &title, bool available) {
        return QVariantMap{{QStringLiteral("key"), key},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("selected"), key.isEmpty() ? types.isEmpty() : types.contains(key)},
                           {QStringLiteral("available"), available}};
    };
    return {chip(QString(), QStringLiteral("Tous"), true),
            chip(PurchaseType::purchases, QStringLiteral("Produits"), options.expensesAvailable),
            chip(PurchaseType::monthly, QStringLiteral("Abonnements mensuels"), options.monthlyAvailable),
            chip(PurchaseType::yearly, QStringLiteral("Abonnements annuels"), options.yearlyAvailable)};
}

void AccountingState::selectAccountingTypeOption(const QString &key)
{
    if (key.isEmpty()) {
        clearAccountingTypeFilter();
        return;
    }
    // Availability is worked out again from the history instead of being taken from the chip that
    // was clicked, which may have been drawn before the last change.
    const PurchaseFilterOptions options = history().filterOptions();
    const bool available = key == PurchaseType::purchases ? options.expensesAvailable
        : key == PurchaseType::monthly                    ? options.monthlyAvailable
                                                          : options.yearlyAvailable;
    // A copy, changed by the free function of the same name; the leading :: is needed because the
    // method hides it. Setting the property afterwards drops the history these filters came from.
    PurchaseFilters filters = history().filters();
    ::selectAccountingTypeOption(filters, available, filters.selectedAccountingTypeFilter.contains(key), key);
    setSelectedAccountingTypeFilter(sortedTexts(filters.selectedAccountingTypeFilter));
}

void AccountingState::clearAccountingTypeFilter()
{
    setSelectedAccountingTypeFilter({});
}

void AccountingState::toggleAccountingNoCategoryFilter()
{
    PurchaseFilters filters = history().filters();
    ::toggleAccountingNoCategoryFilter(filters);
    setSelectedAccountingCategoryFilter(sortedTexts(filters.selectedAccountingCategoryFilter));
}

void AccountingState::toggleAccountingCategoryFilter(const QString &categoryID)
{
    const QUuid id = QUuid::fromString(categoryID);
    // Text that is not a UUID gives a null id, and the filter is left alone.
    if (id.isNull())
        return;
    PurchaseFilters filters = history().filters();
    ::toggleAccountingCategoryFilter(filters, id);
    setSelectedAccountingCategoryFilter(sortedTexts(filters.selectedAccountingCategoryFilter));
}

void AccountingState::openSubscriptionOfEntry(const QString &recurringPurchaseID)
{
    // The tab changes first, since the highlight is meant for the list shown after the switch.
    // With an empty or invalid id the tab still opens, with nothing highlighted.
    selectAccountingTab(QStringLiteral("recurring"));
    const QUuid id = QUuid::fromString(recurringPurchaseID);
    if (!id.isNull())
        m_subscriptions->highlightAfterSwitch(id);
}

void AccountingState::requestPurchaseDeletion(const QString &purchaseID)
{
    // Removes nothing itself: the record stays in the store until the sheets state has dealt with
    // the request.
    if (SheetsState *sheets = services()->sheets())
        sheets->requestDeletion(QStringLiteral("accountingPurchase"), purchaseID);
}

void AccountingState::showPurchasesOf(int year, int month)
{
    selectAccountingTab(QStringLiteral("purchases"));
    // A month of 0 shows the whole year. Between these two calls the new year stands with the old
    // month, but the history is built on read and the pool is asked at the end of the turn, so the
    // passing state costs no job.
    setSelectedAccountingYear(year);
    setSelectedAccountingMonth(month);
}

// Expense sheets -------------------------------------------------------------------------------------

void AccountingState::openNewExpense()
{
    // An empty id means the form describes a new expense; updateAccountingPurchase() refuses to
    // run in that state.
    setEditingAccountingPurchaseID(QString());
    m_form->load(ExpenseForm::reset(now()));
    if (SheetsState *sheets = services()->sheets()) {
        const QString key = sheets->chain()->open(addSheet, false, QVariant::fromValue<QObject *>(this));
        // Comes after loading and opening, so the sheet starts with nothing to save whatever those
        // steps reported.
        sheets->unsavedChanges()->setSettingsDirty(false);
        sheets->chain()->setSaveAction(key, [this] { createAccountingPurchase(); });
    }
}

void AccountingState::beginEditingAccountingPurchase(const QString &purchaseID)
{
    const auto purchase = RecordLookups::storeItemByID(QUuid::fromString(purchaseID), store()->accountingPurchases());
    // The expense may have been deleted since the list was drawn; the form and the edited id are
    // then left untouched.
    if (!purchase)
        return;
    setEditingAccountingPurchaseID(idText(purchase->id));
    m_form->load(ExpenseForm::fromPurchase(*purchase));
    if (SheetsState *sheets = services()->sheets()) {
        const QString key = sheets->chain()->open(editSheet, true, QVariant::fromValue<QObject *>(this));
        sheets->unsavedChanges()->setSettingsDirty(false);
        sheets->chain()->setSaveAction(key, [this] { updateAccountingPurchase(); });
    }
}

QVariantList AccountingState::stockPickerOptions() const
{
    // The first choice has an empty id and means that no stock item is linked.
    QVariantList list{QVariantMap{{QStringLiteral("id"), QString()}, {QStringLiteral("title"), QStringLiteral("Aucun")}}};
    for (const StockItem &item : store()->stockItems())
        list.append(QVariantMap{{QStringLiteral("id"), idText(item.id)}, {QStringLiteral("title"), item.title}});
    return list;
}

void AccountingState::selectFormStockItem(const QString &stockID)
{
    m_form->selectStockItem(stockID, store()->stockItems());
}

// Returns true once the save has been started, not when it is done; the sheet is closed by the
// callback given to saveCreation(). False means nothing was written to the store.
bool AccountingState::createAccountingPurchase()
{
    SheetsState *sheets = services()->sheets();
    // While a save runs a second press is refused, as it would draw new ids and record the same
    // expense twice.
    if (!sheets || sheets->isSaving())
        return false;
    const ExpenseCreation creation =
        ExpenseForms::prepareCreation(m_form->form(), store()->stockItems(), QUuid::createUuid(), QUuid::createUuid());
    if (creation.refusal) {
        // An invalid amount is told by a brief feedback message, other refusals by an alert to be
        // dismissed. The store has not been touched in either case.
        if (creation.refusal->kind == ExpenseRefusal::Kind::invalidAmount)
            services()->showFeedback(
                ActionFeedback::make(creation.refusal->title, creation.refusal->message, ActionFeedback::Error));
        else
            services()->presentAlert(okAlert(QStringLiteral("exclamationmark.triangle.fill"), QColor(255, 149, 0),
                                             creation.refusal->title, creation.refusal->message));
        return false;
    }
    AppDataStore *data = store();
    QList<AccountingPurchaseItem> purchases = data->accountingPurchases();
    QList<StockItem> stockItems = data->stockItems();
    ExpenseForms::applyCreation(purchases, stockItems, creation);
    // Stock goes in before the expense, and takeBack writes them the other way round, so at no
    // point does the store hold the expense without its stock change.
    data->setStockItems(stockItems);
    data->setAccountingPurchases(purchases);
    const QPointer<AccountingState> self(this);
    const QUuid id = creation.expense.id;
    // A failed save leaves no expense nor stock change: saving again from the
    // sheet records it once.
    const auto takeBack = [self, creation] {
        // The save may end after the state is gone; the QPointer is then null and there is nothing
        // to put back.
        if (!self)
            return;
        AppDataStore *store = self->store();
        // Reads the store's present lists and removes just this creation, instead of writing back
        // the lists from before, so that other changes made while the save was running are kept.
        QList<AccountingPurchaseItem> purchases = store->accountingPurchases();
        QList<StockItem> stockItems = store->stockItems();
        ExpenseForms::revertCreation(purchases, stockItems, creation);
        store->setAccountingPurchases(purchases);
        store->setStockItems(stockItems);
    };
    sheets->saveCreation(takeBack, [self, id] {
        if (self && self->services()->sheets())
            self->services()->sheets()->finishAccountingPurchaseCreation(id);
    });
    return true;
}

bool AccountingState::updateAccountingPurchase()
{
    SheetsState *sheets = services()->sheets();
    if (!sheets || sheets->isSaving() || editingAccountingPurchaseID().isEmpty())
        return false;
    QList<AccountingPurchaseItem> purchases = store()->accountingPurchases();
    // Works on the local copy only, so a refused form or an expense not found leaves the store as
    // it was.
    const ExpenseForms::ExpenseUpdate update =
        ExpenseForms::applyUpdate(purchases, QUuid::fromString(editingAccountingPurchaseID()), m_form->form());
    if (update.outcome == ExpenseForms::UpdateOutcome::notFound)
        return false;
    if (update.outcome == ExpenseForms::UpdateOutcome::refused) {
        services()->presentAlert(okAlert(QStringLiteral("exclamationmark.triangle.fill"), QColor(255, 149, 0),
                                         update.refusal->title, update.refusal->message));
        return false;
    }
    // An edit the file did not take leaves the expense as stored.
    StorePutBack previous(store());
    // Has to come before the line below: afterwards the store holds the edited list and the former
    // one could no longer be put by.
    previous.keepList(&AppDataStore::accountingPurchases, &AppDataStore::setAccountingPurchases);
    store()->setAccountingPurchases(purchases);
    const QPointer<AccountingState> self(this);
    sheets->saveUpdate(previous.putBack(), [self] {
        if (!self)
            return;
        // Cleared in the closing callback and not straight after the save is started, so that
        // until then the sheet still knows which expense it edits and can save it again.
        self->setEditingAccountingPurchaseID(QString());
        if (SheetsState *sheets = self->services()->sheets())
            sheets->finishAccountingPurchaseUpdate();
    });
    return true;
}

// Receipts book ------------------------------------------------------------------------------------

QVariantList AccountingState::recipeBookYears() const
{
    QVariantList list;
    for (int year : ReceiptsBook::years(data()))
        list.append(year);
    return list;
}

ReceiptsBookEntriesValue AccountingState::receiptsBookEntries() const
{
    // The entries and the value that shows them use the same snapshot, so the two cannot disagree
    // if the store changes in between.
    const AccountingData d = data();
    return ReceiptsBookEntriesValue(
        d, ReceiptsBook::entries(d, optionalYear(selectedRecipeYear()), optionalYear(selectedRecipeMonth())));
}

int AccountingState::receiptsBookCount() const
{
    return int(ReceiptsBook::entries(data(), optionalYear(selectedRecipeYear()), optionalYear(selectedRecipeMonth()))
                   .size());
}

void AccountingState::removeFromReceiptsBook(const QString &entryID)
{
    const QUuid id = QUuid::fromString(entryID);
    // Searched within the year and month on display, so an id that has left the shown book removes
    // nothing and starts no save.
    if (const std::optional<RecipeEntry> entry = ReceiptsBook::entry(data(), optionalYear(selectedRecipeYear()),
                                                                     optionalYear(selectedRecipeMonth()), id)) {
        ReceiptsBookStore::removeFromReceiptsBook(*store(), *entry);
        services()->saveInBackground();
    }
}

void AccountingState::revealDocument(const QString &documentID)
{
    SheetsState *sheets = services()->sheets();
    if (!sheets)
        return;
    // The popup's "Ouvrir dans …" selects the document and shows its section.
    const QString key = sheets->openLinkedDocumentPopup(documentID);
    if (!key.isEmpty())
        sheets->openInSection(key);
}

void AccountingState::presentExportAlert(const QString &title, const QString &message)
{
    services()->presentAlert(
        okAlert(QStringLiteral("exclamationmark.triangle.fill"), QColor(255, 149, 0), title, message));
}

void AccountingState::exportReceiptsBookPDF()
{
    // The book is fixed at this point: a change made while the save dialog is open does not enter
    // the file.
    const AccountingData d = data();
    const std::optional<int> year = optionalYear(selectedRecipeYear());
    const std::optional<int> month = optionalYear(selectedRecipeMonth());
    const QList<RecipeEntry> entries = ReceiptsBook::entries(d, year, month);
    // An empty period is refused before any page is made or any location asked for.
    if (const auto alert = ReceiptsBookExport::noEntriesAlert(entries)) {
        presentExportAlert(alert->title, alert->message);
        return;
    }
    const QList<LivreRecettesPDFPage> pages =
        ReceiptsBookPage::paginate(d.accountingRecipeSettings, ReceiptsBookExport::periodLabel(year, month),
                                   ReceiptsBookExport::rows(d, entries), ReceiptsBookExport::dateText(now()));
    // The bytes are made before the dialog opens, so a failed generation is told without first
    // making the user choose a file.
    const std::optional<QByteArray> bytes = ReceiptsBookPage::pdfBytes(pages);
    if (!bytes) {
        const ReceiptsBookExport::ExportAlert alert = ReceiptsBookExport::generationFailedAlert();
        presentExportAlert(alert.title, alert.message);
        return;
    }
    const QPointer<AccountingState> self(this);
    const QStringList filters{QStringLiteral("Document PDF (*.pdf)")};
    FilePanels::current().chooseSaveLocation(
        QStringLiteral("Enregistrer le livre de recettes"), ReceiptsBookExport::pdfFileName(year, month), filters,
        [self, bytes = *bytes, filters](const QUrl &url) {
            // The choice comes back later, perhaps after this object is gone; an empty URL means
            // the dialog was cancelled, which calls for no message.
            if (!self || url.isEmpty())
                return;
            const QString path = FilePanels::withFilterSuffix(url, filters).toLocalFile();
            // Gives a reason when writing failed and nothing on success, hence an alert inside the
            // condition.
            if (const auto reason = ReceiptsBookExport::writeFileAtomically(path, bytes)) {
                const ReceiptsBookExport::ExportAlert alert = ReceiptsBookExport::writeFailedAlert(*reason);
                self->presentExportAlert(alert.title, alert.message);
            }
        });
}

void AccountingState::exportReceiptsBookCSV()
{
    const AccountingData d = data();
    const std::optional<int> year = optionalYear(selectedRecipeYear());
    const std::optional<int> month = optionalYear(selectedRecipeMonth());
    const QList<RecipeEntry> entries = ReceiptsBook::entries(d, year, month);
    if (const auto alert = ReceiptsBookExport::noEntriesAlert(entries)) {
        presentExportAlert(alert->title, alert->message);
        return;
    }
    // Encoded before the dialog opens, like the PDF's pages, so the file holds the book as it was
    // when the export was asked for. There is no generation failure to report on this path.
    const QByteArray bytes = ReceiptsBookExport::csvText(d, entries).toUtf8();
    const QPointer<AccountingState> self(this);
    const QStringList filters{QStringLiteral("Texte séparé par des virgules (*.csv)")};
    FilePanels::current().chooseSaveLocation(
        QStringLiteral("Exporter le livre de recettes en CSV"), ReceiptsBookExport::csvFileName(year, month), filters,
        [self, bytes, filters](const QUrl &url) {
            if (!self || url.isEmpty())
                return;
            const QString path = FilePanels::withFilterSuffix(url, filters).toLocalFile();
            if (const auto reason = ReceiptsBookExport::writeFileAtomically(path, bytes)) {
                const ReceiptsBookExport::ExportAlert alert = ReceiptsBookExport::writeFailedAlert(*reason);
                self->presentExportAlert(alert.title, alert.message);
            }
        });
}

// Summary -------------------------------------------------------------------------------------------

AccountingSummaryValue AccountingState::summary() const
{
    const AccountingData d = data();
    // The same function gave the range to requestPayments(), which is what lets the lookup below
    // match it exactly.
    const auto [from, to] = paymentRangeOf(selectedSummaryYear());
    const std::shared_ptr<const GeneratedPayments> payments = readyPayments(from, to, now());
    // Without the payments the figures are worked out as if there were none. The amounts that
    // depend on them would be wrong, and are masked card by card further down.
    const SummaryFigures figures = AccountingSummary::figures(
        d, selectedSummaryYear(), payments ? *payments : GeneratedPayments());
    const QList<SummaryCard> cards = AccountingSummary::cards(figures, d.urssafSettings);
    AccountingSummaryValue value;
    value.yearText = QString::number(selectedSummaryYear());
    for (const SummaryCard &card : AccountingSummary::shownCards(cards)) {
        // These two cards carry a second amount, after expenses. Their main amount does not count
        // expenses and stays visible while payments are pending, whereas the purchases card loses
        // its main amount.
        const bool after = card.key == QLatin1String("netEncaisse") || card.key == QLatin1String("net");
        const double afterValue = card.key == QLatin1String("netEncaisse") ? figures.netEncaisseAfterExpenses()
            : card.key == QLatin1String("net")                             ? figures.netAfterExpenses()
                                                                           : 0.0;
        SummaryCardValue shown;
        shown.key = card.key;
        shown.title = AccountingSummary::displayedTitle(d.urssafSettings, card);
        shown.description = AccountingSummary::displayedDescription(d.urssafSettings, card);
        shown.valueText = FrenchFormat::euro(card.value);
        shown.icon = card.icon;
        shown.color = card.color;
        shown.showsAfterExpenses = after;
        shown.afterExpensesText = FrenchFormat::euro(afterValue);
        shown.afterExpensesNegative = afterValue < 0;
        // Without the payments, what counts the expenses is not told.
        if (!payments && (card.key == QLatin1String("purchases") || after)) {
            shown.pending = true;
            if (card.key == QLatin1String("purchases"))
                shown.valueText = QStringLiteral("—");
            shown.afterExpensesText = QStringLiteral("—");
            shown.afterExpensesNegative = false;
        }
        value.shownCards.append(QVariant::fromValue(shown));
        value.shownCardKeys.append(shown.key);
    }
    // Hidden cards are only offered for showing again: they take their plain title and carry no
    // amount.
    for (const SummaryCard &card : AccountingSummary::hiddenCards(cards)) {
        SummaryCardValue hidden;
        hidden.key = card.key;
        hidden.title = card.title;
        hidden.icon = card.icon;
        hidden.color = card.color;
        value.hiddenCards.append(QVariant::fromValue(hidden));
    }
    if (figures.bestClient) {
        const ClientItem &client = figures.bestClient->client;
        value.bestClient.clientID = idText(client.id);
        value.bestClient.name = client.displayName();
        value.bestClient.kindText = client.kind == ClientKind::professionnel ? QStringLiteral("Professionnel")
                                                                             : QStringLiteral("Particulier");
        value.bestClient.amountText = FrenchFormat::euro(figures.bestClient->amount);
        value.bestClient.photoURL = client.photoURL ? client.photoURL->toString() : QString();
    }
    // Both costs come from the subscriptions themselves, not from the generated payments, and so
    // are right even while those are being made.
    const double monthly = AccountingSummary::activeSubscriptionsMonthlyCost(d.recurringPurchases);
    const double yearly = AccountingSummary::activeSubscriptionsYearlyCost(d.recurringPurchases);
    value.hasBestClient = figures.bestClient.has_value();
    value.showBestClient = d.urssafSettings.summaryShowBestClient;
    value.bestClientLabel = AccountingSummary::bestClientLabel(d.urssafSettings);
    // The best client is not among the cards, so hiding it alone must also bring up the strip from
    // which it can be shown again.
    value.showHiddenStrip = !value.hiddenCards.isEmpty() || !value.showBestClient;
    value.showSubscriptions = monthly > 0;
    value.subscriptionsText = FrenchFormat::euro(monthly) + QStringLiteral("/mois · ") + FrenchFormat::euro(yearly)
        + QStringLiteral("/an");
    return value;
}

void AccountingState::selectPreviousSummaryYear()
{
    // The earliest year reachable comes from the data, and the latest one, below, from the clock.
    // At either end no year is returned and the selection stays.
    if (const auto year = AccountingSummary::previousSummaryYear(selectedSummaryYear(),
                                                                 AccountingSummary::summaryYears(data(), now())))
        setSelectedSummaryYear(*year);
}

void AccountingState::selectNextSummaryYear()
{
    if (const auto year = AccountingSummary::nextSummaryYear(selectedSummaryYear(), accountingLocalDay(now()).year()))
        setSelectedSummaryYear(*year);
}

void AccountingState::toggleSummaryEditMode()
{
    setSummaryEditMode(!summaryEditMode());
}

void AccountingState::toggleSummaryCard(const QString &key)
{
    // A toggle that changed nothing starts no save.
    if (AccountingSummaryStore::toggleSummaryCard(*store(), key))
        services()->saveInBackground();
}

void AccountingState::resetSummaryCards()
{
    AccountingSummaryStore::resetSummaryCards(*store());
    services()->saveInBackground();
}

void AccountingState::storeSummaryCardText(const QString &key, const QString &suffix, const QString &text)
{
    const AccountingData d = data();
    // The cards' default texts only: no payment is needed.
    const SummaryFigures figures = AccountingSummary::figures(d, selectedSummaryYear(), QList<AccountingPurchaseItem>());
    // Both optional cards are built so that any key finds its defaults.
    SummaryFigures both = figures;
    // Makes the two totals differ whatever the data: with ca at 1000, caTotal becomes 1001. These
    // figures serve to list the cards and are not shown.
    both.caTotal = figures.ca + 1;
    for (const SummaryCard &card : AccountingSummary::cards(both, d.urssafSettings)) {
        // A key that matches no card ends the loop with nothing stored and no save.
        if (card.key != key)
            continue;
        // Any suffix other than "_label" is taken as the description's, whose default is the
        // card's subtitle.
        const QString defaultText = suffix == QLatin1String("_label")
            ? AccountingSummary::baseTitle(d.urssafSettings, card)
            : card.subtitle;
        AccountingSummaryStore::storeSummaryCardText(*store(), text, defaultText, key, suffix);
        services()->saveInBackground();
        return;
    }
}
