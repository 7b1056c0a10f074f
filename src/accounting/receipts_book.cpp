/*
 * Derives the lines of a receipts book from invoices and their payments, and records the user's
 * removals as identifiers in two preference lists, one for invoices and one for payments. One
 * private walk, entriesWith, serves both the full list and the lookup of a single entry, so both
 * follow the same rules. A removal only adds an identifier and a restoration only takes it out;
 * the change shows the next time the entries are computed. The functions of ReceiptsBook work on
 * plain data, and those of ReceiptsBookStore run them inside the store's preference edit.
 */
#include "accounting/receipts_book.h"

#include "components/record_lookups.h"
#include "documents/document_lines.h"
#include "lists/document_list.h"
#include "lists/list_orders.h"
#include "model/text_equality.h"
#include "store/app_data_store.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

QDateTime RecipeEntry::date() const
{
    if (encaissement)
        return encaissement->date;
    // entriesWith and years use this same fallback. The three must agree, or an entry would be
    // filtered and sorted by one date while showing another.
    return document.encaissementDate.value_or(document.issueDate);
}

QString RecipeEntry::paymentMethodLabel() const
{
    // A payment with an empty method does not borrow the invoice's: it yields the placeholder
    // label even when the invoice names a method.
    const QString method = encaissement ? encaissement->paymentMethod : document.paymentMethod.value_or(QString());
    return method.isEmpty() ? ReceiptsBook::noPaymentMethod : method;
}

double RecipeEntry::amount() const
{
    // Bounded, so that no stored session (a figure of 1e308 from elsewhere)
    // makes a total overflow.
    return DocumentLines::boundedAmount(encaissement ? encaissement->amount : ReceiptsBook::netTotalNotBelowZero(document));
}

namespace ReceiptsBook {

namespace {

// An absent filter accepts everything, so month 3 without a year takes March of every year. Year
// and month are read from the accounting day, not from the timestamp itself, so a receipt near
// midnight falls in the period of that day.
bool inPeriod(const QDateTime &date, std::optional<int> year, std::optional<int> month)
{
    const QDate day = accountingLocalDay(date);
    if (year && day.year() != *year)
        return false;
    return !month || day.month() == *month;
}

// Every identifier once, in the order first met.
bool appendOnce(QList<QUuid> &list, const QUuid &id)
{
    if (list.contains(id))
        return false;
    list.append(id);
    return true;
}

// Takes out every occurrence, so a list that holds an identifier twice does not keep the entry
// excluded.
bool removeAll(QList<QUuid> &list, const QUuid &id)
{
    return list.removeAll(id) > 0;
}

} // namespace

double netTotalNotBelowZero(const CommercialDocumentItem &document)
{
    const double net = document.netTotal();
    // Written so that NaN fails the comparison and becomes 0 too; testing for net < 0 instead
    // would let it through into the totals.
    return 0 <= net ? net : 0;
}

bool hasPaidStatus(const ListData &lists, const CommercialDocumentItem &document)
{
    return DocumentStatusReading(lists).isPaid(document);
}

bool qualifies(const ListData &lists, const CommercialDocumentItem &document)
{
    // Builds a status reading for this one call; loops over documents build one reading and pass
    // it to the other overload.
    return qualifies(DocumentStatusReading(lists), document);
}

bool qualifies(const DocumentStatusReading &statuses, const CommercialDocumentItem &document)
{
    if (document.kind != CommercialDocumentKind::invoice)
        return false;
    // One payment is enough whatever the status says; the status decides only for an invoice
    // without payments.
    return !document.encaissements.isEmpty() || statuses.isPaid(document);
}

namespace {

// The entries of the period, or only those with the identifier `only`: the
// others are passed over before any rule is read.
QList<RecipeEntry> entriesWith(const AccountingData &data, std::optional<int> year, std::optional<int> month,
                               const std::optional<QUuid> &only)
{
    const LocalDayEvaluation evaluation;
    const DocumentStatusReading statuses(data.lists);
    // Sets, because membership is tested for each invoice and payment walked, and searching the
    // lists each time would slow down as removals pile up.
    const QSet<QUuid> excludedInvoices(data.preferences.recipeBookExcludedIDs.cbegin(),
                                       data.preferences.recipeBookExcludedIDs.cend());
    const QSet<QUuid> excludedPayments(data.preferences.recipeBookExcludedEncaissementIDs.cbegin(),
                                       data.preferences.recipeBookExcludedEncaissementIDs.cend());
    // The entries are found as positions (invoice, payment or -1 for the
    // paid invoice without payment) and sorted as such: each entry is built
    // once, in its place.
    struct Found
    {
        // Positions index into documents, which stays unchanged during the walk. Sorting then
        // moves three numbers instead of whole invoices.
        qsizetype document;
        qsizetype payment;
        qint64 time;
    };
    // An invalid date gets the smallest value, which puts it last in the newest-first order.
    const auto timeOf = [](const QDateTime &date) {
        return date.isValid() ? date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    };
    const QList<CommercialDocumentItem> &documents = data.lists.documents;
    QList<Found> found;
    for (qsizetype d = 0; d < documents.size(); ++d) {
        const CommercialDocumentItem &document = documents.at(d);
        if (only) {
            // A payment's entry bears the payment's identifier; the entry of
            // an invoice without payment, the invoice's.
            const bool named = document.encaissements.isEmpty()
                                   ? document.id == *only
                                   : std::any_of(document.encaissements.cbegin(), document.encaissements.cend(),
                                                 [&only](const Encaissement &payment) { return payment.id == *only; });
            if (!named)
                continue;
        }
        // An excluded invoice takes all its payments with it, including those not excluded
        // themselves.
        if (!qualifies(statuses, document) || excludedInvoices.contains(document.id))
            continue;
        const bool cancelled = statuses.isInvoiceOfCancelledProject(document);
        for (qsizetype p = 0; p < document.encaissements.size(); ++p) {
            const Encaissement &payment = document.encaissements.at(p);
            if (only && payment.id != *only)
                continue;
            // For a deposit the payment's own isRefunded is ignored. With a deposit decision other
            // than refunded and a second payment marked refunded, the deposit stays and the second
            // payment goes. Without a cancelled project, refunds remove nothing.
            if (cancelled) {
                // A deposit follows the invoice's deposit decision; any other
                // payment leaves once refunded.
                const bool stays = payment.isAcompte ? document.acompteRefundStatus != AcompteRefundStatus::refunded
                                                     : !payment.isRefunded;
                if (!stays)
                    continue;
            }
            if (excludedPayments.contains(payment.id) || !inPeriod(payment.date, year, month))
                continue;
            found.append(Found{d, p, timeOf(payment.date)});
        }
        // Tests the invoice's payments, not the entries found: an invoice whose payments were all
        // filtered out must not come back as a fallback entry for its net total.
        if (document.encaissements.isEmpty() && !cancelled) {
            const QDateTime date = document.encaissementDate.value_or(document.issueDate);
            if (inPeriod(date, year, month))
                found.append(Found{d, -1, timeOf(date)});
        }
    }
    // Newest first; equal dates keep the invoices' order and the payments'.
    std::stable_sort(found.begin(), found.end(), [](const Found &a, const Found &b) { return a.time > b.time; });
    QList<RecipeEntry> book;
    book.reserve(found.size());
    for (const Found &f : found) {
        const CommercialDocumentItem &document = documents.at(f.document);
        if (f.payment < 0) {
            book.append(RecipeEntry{document.id, document, std::nullopt});
        } else {
            const Encaissement &payment = document.encaissements.at(f.payment);
            book.append(RecipeEntry{payment.id, document, payment});
        }
    }
    return book;
}

} // namespace

QList<RecipeEntry> entries(const AccountingData &data, std::optional<int> year, std::optional<int> month)
{
    return entriesWith(data, year, month, std::nullopt);
}

std::optional<RecipeEntry> entry(const AccountingData &data, std::optional<int> year, std::optional<int> month,
                                 const QUuid &id)
{
    // The period and the exclusions still apply, so an identifier outside them gives no entry.
    // Should several entries share it, the newest is returned.
    const QList<RecipeEntry> found = entriesWith(data, year, month, id);
    return found.isEmpty() ? std::nullopt : std::optional<RecipeEntry>(found.first());
}

// Because removals are not looked at, a year stays on offer after its last entry was removed, and
// entries can then be empty for it.
QList<int> years(const AccountingData &data)
{
    const LocalDayEvaluation evaluation;
    QList<int> found;
    auto add = [&](const QDateTime &date) {
        const QDate day = accountingLocalDay(date);
        if (day.isValid())
            found.append(day.year());
    };
    const DocumentStatusReading statuses(data.lists);
    for (const CommercialDocumentItem &document : data.lists.documents) {
        if (!qualifies(statuses, document))
            continue;
        for (const Encaissement &payment : document.encaissements)
            add(payment.date);
        if (document.encaissements.isEmpty())
            add(document.encaissementDate.value_or(document.issueDate));
    }
    return distinctDescending(found);
}

std::optional<int> initialYear(const QList<int> &bookYears, int currentYear)
{
    if (bookYears.contains(currentYear))
        return currentYear;
    // Relies on the newest-first order of years: with 2024 and 2022 on offer and 2025 as the
    // current year, the result is 2024.
    if (!bookYears.isEmpty())
        return bookYears.first();
    return std::nullopt;
}

double periodTotal(const QList<RecipeEntry> &entries)
{
    double total = 0;
    for (const RecipeEntry &entry : entries)
        total += entry.amount();
    // Bounded once more, since amounts within the bound can add up to a sum beyond it. An empty
    // list gives 0.
    return DocumentLines::boundedAmount(total);
}

bool removeFromReceiptsBook(AppPreferences &preferences, const RecipeEntry &entry)
{
    // Only the payment is listed, so the invoice's other payments stay in the book.
    if (entry.encaissement)
        return appendOnce(preferences.recipeBookExcludedEncaissementIDs, entry.encaissement->id);
    return appendOnce(preferences.recipeBookExcludedIDs, entry.document.id);
}

RestoreOffers restoreOffers(const ListData &lists, const AppPreferences &preferences,
                            const CommercialDocumentItem &invoice)
{
    RestoreOffers offers;
    const bool invoiceExcluded = preferences.recipeBookExcludedIDs.contains(invoice.id);
    // "Few" includes none. This flag keeps the two offers apart: an excluded paid invoice with one
    // payment gets reintegrate, while one with two payments, or an unpaid one, gets
    // restoreInvoice. Both are never set together.
    const bool paidWithFewPayments = hasPaidStatus(lists, invoice) && invoice.encaissements.size() < 2;
    offers.restoreInvoice = invoiceExcluded && !paidWithFewPayments;
    // The emptiness test must come first, as first() may not be called on an empty list.
    const bool firstPaymentExcluded =
        !invoice.encaissements.isEmpty()
        && preferences.recipeBookExcludedEncaissementIDs.contains(invoice.encaissements.first().id);
    offers.reintegrate = paidWithFewPayments && (invoiceExcluded || firstPaymentExcluded);
    // Filled independently of the two flags, so a sole excluded payment of a paid invoice is
    // listed here and also sets reintegrate.
    for (const Encaissement &payment : invoice.encaissements) {
        if (preferences.recipeBookExcludedEncaissementIDs.contains(payment.id))
            offers.restorablePayments.append(payment.id);
    }
    return offers;
}

bool restoreInvoiceToReceiptsBook(AppPreferences &preferences, const CommercialDocumentItem &invoice)
{
    // Payments excluded on their own stay out of the book until they are restored themselves.
    return removeAll(preferences.recipeBookExcludedIDs, invoice.id);
}

bool reintegrateIntoReceiptsBook(AppPreferences &preferences, const CommercialDocumentItem &invoice)
{
    bool changed = removeAll(preferences.recipeBookExcludedIDs, invoice.id);
    // The removal runs even when changed is already true, because |= evaluates its right side; a
    // short-circuiting || would leave the payment excluded.
    if (!invoice.encaissements.isEmpty())
        changed |= removeAll(preferences.recipeBookExcludedEncaissementIDs, invoice.encaissements.first().id);
    return changed;
}

bool restorePaymentToReceiptsBook(AppPreferences &preferences, const QUuid &paymentID)
{
    return removeAll(preferences.recipeBookExcludedEncaissementIDs, paymentID);
}

EntryCard entryCard(const AccountingData &data, const RecipeEntry &entry)
{
    EntryCard card;
    const CommercialDocumentItem &document = entry.document;
    card.number = document.number;
    std::optional<ClientItem> client;
    if (document.clientID)
        client = RecordLookups::storeItemByID(*document.clientID, data.lists.clients);
    // A client identifier that matches no stored client gives the same text as no identifier.
    card.clientName = client ? client->displayName() : QStringLiteral("Client non renseigné");
    for (const QUuid &projectID : document.linkedProjectIDs) {
        if (const std::optional<ProjectItem> project = RecordLookups::storeItemByID(projectID, data.lists.projects))
            card.activityTitles.append(project->title);
    }
    card.amount = entry.amount();
    // Left unset for a fallback entry, whose amount already is the net total.
    if (entry.isPaymentEntry())
        card.netTotal = netTotalNotBelowZero(document);
    card.date = entry.date();
    const QString label = entry.paymentMethodLabel();
    if (label != noPaymentMethod) {
        // A combined label gives one chip per part: "A + B" becomes two chips. The separator
        // includes its spaces, so "A+B" stays a single name.
        for (const QString &name : label.split(QStringLiteral(" + ")))
            card.methods.append(
                PaymentMethodChip{name, paymentMethodSymbol(name, data.companySettings.customPaymentMethodIcons)});
    }
    return card;
}

} // namespace ReceiptsBook

namespace ReceiptsBookStore {

namespace {

// Drops the Boolean result of the change, so the store's edit is entered even when the lists end
// up the same. The callers capture their arguments by reference, which requires the edit to run
// before this call returns.
template<class Change>
void change(AppDataStore &store, Change &&apply)
{
    store.editPreferences([&](AppPreferences &preferences) { apply(preferences); });
}

} // namespace

void removeFromReceiptsBook(AppDataStore &store, const RecipeEntry &entry)
{
    // The namespace must be spelled out: unqualified, the name would find the store function being
    // defined here.
    change(store, [&](AppPreferences &p) { ReceiptsBook::removeFromReceiptsBook(p, entry); });
}

void restoreInvoiceToReceiptsBook(AppDataStore &store, const CommercialDocumentItem &invoice)
{
    change(store, [&](AppPreferences &p) { ReceiptsBook::restoreInvoiceToReceiptsBook(p, invoice); });
}

void reintegrateIntoReceiptsBook(AppDataStore &store, const CommercialDocumentItem &invoice)
{
    // Both removals happen within a single preference edit.
    change(store, [&](AppPreferences &p) { ReceiptsBook::reintegrateIntoReceiptsBook(p, invoice); });
}

void restorePaymentToReceiptsBook(AppDataStore &store, const QUuid &paymentID)
{
    change(store, [&](AppPreferences &p) { ReceiptsBook::restorePaymentToReceiptsBook(p, paymentID); });
}

} // namespace ReceiptsBookStore
