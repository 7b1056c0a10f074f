#pragma once

// When subscriptions are paid: the debit day in force, the payment date of a
// month, the next payment, the purchases that past payments generate, and the
// check of a new exceptional payment date.
//
// Every computation uses the user's calendar and time zone as they are when it
// runs; "now" is a parameter (QDateTime::currentDateTime() in the program).
//
//   const QList<AccountingPurchaseItem> paid = SubscriptionDates::generatedEntries(store.recurringPurchases(), now);

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

#include <optional>

struct AccountingPurchaseItem;
struct ExceptionalPaymentDate;
struct RecurringPausePeriod;
struct RecurringPurchase;

namespace SubscriptionDates {

// The day of the month on which the payment of the period anchored at `date`
// is debited: absent without debitDay; else the day of the latest history
// entry applied on or before the day of `date` (whole days compared; equal
// instants: the one stored first), else debitDay.
std::optional<qint64> debitDayInForce(const RecurringPurchase &subscription, const QDateTime &date);

// The payment date in the month of `date`: `date` itself without a debit day;
// else 00:00 local time of the debit day, brought back to the month's last day.
QDateTime paymentDateInMonth(const RecurringPurchase &subscription, const QDateTime &date);

// The anchor of the next period: one month, three months or one year later,
// from the previous anchor (a day shortened by a short month stays shortened).
QDateTime nextAnchor(const RecurringPurchase &subscription, const QDateTime &anchor);

// The first exceptional date whose periodStart lies in the anchor's month.
const ExceptionalPaymentDate *exceptionalDateForAnchor(const RecurringPurchase &subscription,
                                                       const QDateTime &anchor);

// Whether the pause holds the instant (both bounds inclusive, an open pause
// holds everything from its start on).
bool pauseContains(const RecurringPausePeriod &pause, const QDateTime &instant);

struct NextPayment
{
    QDateTime date;
    bool isExceptional = false;
    std::optional<QDateTime> originalDate; // the regular date an exceptional one replaced
    bool operator==(const NextPayment &) const = default;
};

// The next payment strictly after `now`, looked for up to five years ahead.
// Pauses, the end date and the active flag are not consulted.
NextPayment nextPayment(const RecurringPurchase &subscription, const QDateTime &now);
// The same walked with the calendar's conversions at every step (the reference).
NextPayment referenceNextPayment(const RecurringPurchase &subscription, const QDateTime &now);

// The identifier of a generated entry: the first eight bytes of the
// subscription's identifier, then the payment's whole seconds since 1970
// (big-endian). Stable from one computation to the next.
QUuid generatedEntryID(const QUuid &subscriptionID, const QDateTime &paymentDate);
// The same from the payment's milliseconds since 1970.
QUuid generatedEntryID(const QUuid &subscriptionID, qint64 paymentMs);
// The identifiers of one subscription's payments, in their order: each the
// one above, except that a payment in the same second as an earlier one gets
// a distinct identifier derived from that second and its rank.
QList<QUuid> generatedEntryIDs(const QUuid &subscriptionID, const QList<QDateTime> &payments);

// The payment dates of one subscription up to `now`, in order: one per period
// whose anchor has passed, the first never before the start, none inside a
// pause and none after the end date. Empty for an amount not above 0 or a
// start after `now`.
QList<QDateTime> pastPaymentDates(const RecurringPurchase &subscription, const QDateTime &now);
// The same rule walked through the calendar's own date conversions at each
// step; the result to compare with (and the way when the zone cannot be read).
QList<QDateTime> referencePastPaymentDates(const RecurringPurchase &subscription, const QDateTime &now);

// Those of them from `from` on (inclusive), found without placing the
// payments of the periods well before it: what a screen showing a year or a
// month asks for, whatever the subscription's age.
QList<QDateTime> paymentDatesBetween(const RecurringPurchase &subscription, const QDateTime &from, const QDateTime &to);

// The purchases of those payments for every subscription, in stored order,
// from `from` on when it is valid; never stored.
QList<AccountingPurchaseItem> generatedEntries(const QList<RecurringPurchase> &subscriptions, const QDateTime &now,
                                               const QDateTime &from = QDateTime());
// The dates of those payments, one list for each subscription in stored order.
QList<QList<QDateTime>> generatedPaymentDates(const QList<RecurringPurchase> &subscriptions, const QDateTime &now,
                                              const QDateTime &from = QDateTime());

// The anchor from which a walk of the periods (start, then nextAnchor again
// and again) needs to be followed to place every payment from `from` on: the
// anchor the walk reaches, stepped over without placing payments, at the
// month before `from`'s or at a month whose exceptional date pays from `from`
// on (or at no valid instant), whichever comes first; worked out on the
// period count, whatever the subscription's age. The start when `from` is
// not after it.
QDateTime walkStartFor(const RecurringPurchase &subscription, const QDateTime &from);

// One period of a walk through a subscription's periods, as the calendar
// places it: the payment's instant (an exceptional date's, else the regular
// one), whether an exceptional date placed it and whether a pause holds it.
struct PeriodPayment
{
    qint64 msecs = 0;
    bool exceptional = false;
    bool paused = false;
    bool operator==(const PeriodPayment &) const = default;
};

// The periods from walkStartFor(subscription, from) on, in order, up to the
// first payment after `until` (included) or up to the end date (a payment
// after it ends the walk, unplaced). Worked out on the zone's offset changes,
// each step near a change through the calendar's own conversions.
QList<PeriodPayment> periodPayments(const RecurringPurchase &subscription, const QDateTime &from, qint64 until);
// The same walk with the calendar's conversions at every step (the reference).
QList<PeriodPayment> referencePeriodPayments(const RecurringPurchase &subscription, const QDateTime &from,
                                             qint64 until);

// The local years in which generatedEntries(subscriptions, now) has a
// payment, newest first, found without making the entries: a subscription
// whose years are all found already is not walked, one without pauses and
// exceptional dates pays every year from its first payment to its last.
QList<int> paymentYears(const QList<RecurringPurchase> &subscriptions, const QDateTime &now);
// The same, walking every payment of every subscription (the reference).
QList<int> referencePaymentYears(const QList<RecurringPurchase> &subscriptions, const QDateTime &now);
// How many payments generatedEntries(subscriptions, now) holds in each local
// year, found without making the entries.
QMap<int, qsizetype> paymentCountsByYear(const QList<RecurringPurchase> &subscriptions, const QDateTime &now);

// The earliest instant after `now` at which generatedEntries(…, later) holds
// more than at `now` (a period's anchor passing or a payment falling due);
// absent when no subscription will ever pay.
std::optional<QDateTime> nextGeneratedChange(const QList<RecurringPurchase> &subscriptions, const QDateTime &now);

// Adding an exceptional date to the editor's lists: the new date, or why it is
// refused (the text of the "Conflit de date" card).
struct ExceptionalDateCheck
{
    QString conflictMessage; // empty when accepted
    QDateTime periodStart;   // 00:00 on the first day of the replacement's month
    bool accepted() const { return conflictMessage.isEmpty(); }
};
ExceptionalDateCheck checkExceptionalPaymentDate(const QList<RecurringPausePeriod> &pauses,
                                                 const QList<ExceptionalPaymentDate> &exceptionalDates,
                                                 const QDateTime &replacementDate);
// Appends the date when the check accepts it (new identifier); returns the check.
ExceptionalDateCheck addExceptionalPaymentDate(const QList<RecurringPausePeriod> &pauses,
                                               QList<ExceptionalPaymentDate> &exceptionalDates,
                                               const QDateTime &replacementDate);

} // namespace SubscriptionDates
