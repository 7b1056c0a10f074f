#include "subscriptions/subscription_dates.h"

#include "components/french_format.h"
#include "model/purchase_records.h"
#include "model/recurring_records.h"

#include <QDate>
#include <QSet>
#include <QTime>
#include <QtEndian>

#include "accounting/accounting_data.h"

#include <algorithm>

namespace SubscriptionDates {

namespace {

QDate localDay(const QDateTime &instant)
{
    return accountingLocalDay(instant);
}

bool sameMonth(const QDateTime &a, const QDateTime &b)
{
    const QDate da = localDay(a);
    const QDate db = localDay(b);
    return da.isValid() && db.isValid() && da.year() == db.year() && da.month() == db.month();
}

bool isPaused(const RecurringPurchase &subscription, const QDateTime &instant)
{
    return std::any_of(subscription.pausePeriods.cbegin(), subscription.pausePeriods.cend(),
                       [&](const RecurringPausePeriod &pause) { return pauseContains(pause, instant); });
}

} // namespace

std::optional<qint64> debitDayInForce(const RecurringPurchase &subscription, const QDateTime &date)
{
    if (!subscription.debitDay)
        return std::nullopt;
    const QDate day = localDay(date);
    const DebitDayEntry *inForce = nullptr;
    for (const DebitDayEntry &entry : subscription.debitDayHistory) {
        if (!(localDay(entry.appliedFrom) <= day))
            continue;
        // Newest first; among equal instants the one stored first.
        if (!inForce || inForce->appliedFrom < entry.appliedFrom)
            inForce = &entry;
    }
    return inForce ? inForce->day : *subscription.debitDay;
}

QDateTime paymentDateInMonth(const RecurringPurchase &subscription, const QDateTime &date)
{
    const std::optional<qint64> debitDay = debitDayInForce(subscription, date);
    if (!debitDay)
        return date;
    const QDate day = localDay(date);
    if (!day.isValid())
        return date;
    const qint64 length = day.daysInMonth() > 0 ? day.daysInMonth() : 28;
    const QDate payment(day.year(), day.month(), int(std::min(*debitDay, length)));
    if (!payment.isValid())
        return date;
    const QDateTime midnight(payment, QTime(0, 0), Qt::LocalTime);
    return midnight.isValid() ? midnight : date;
}

QDateTime nextAnchor(const RecurringPurchase &subscription, const QDateTime &anchor)
{
    const QDateTime local = anchor.toLocalTime();
    QDateTime next;
    switch (subscription.frequency) {
    case RecurringFrequency::monthly:
        next = local.addMonths(1);
        break;
    case RecurringFrequency::quarterly:
        next = local.addMonths(3);
        break;
    case RecurringFrequency::yearly:
        next = local.addYears(1);
        break;
    }
    return next.isValid() ? next : anchor;
}

const ExceptionalPaymentDate *exceptionalDateForAnchor(const RecurringPurchase &subscription, const QDateTime &anchor)
{
    for (const ExceptionalPaymentDate &exceptional : subscription.exceptionalDates) {
        if (sameMonth(exceptional.periodStart, anchor))
            return &exceptional;
    }
    return nullptr;
}

bool pauseContains(const RecurringPausePeriod &pause, const QDateTime &instant)
{
    if (instant < pause.startDate)
        return false;
    return !pause.endDate || instant <= *pause.endDate;
}

NextPayment nextPayment(const RecurringPurchase &subscription, const QDateTime &now)
{
    QDateTime horizon = now.toLocalTime().addYears(5);
    if (!horizon.isValid())
        horizon = now;
    QDateTime anchor = subscription.startDate;
    while (anchor.isValid() && anchor <= horizon) {
        const QDateTime regular = paymentDateInMonth(subscription, anchor);
        const ExceptionalPaymentDate *exceptional = exceptionalDateForAnchor(subscription, anchor);
        const QDateTime effective = exceptional ? exceptional->replacementDate : regular;
        if (effective > now) {
            NextPayment next{effective.toUTC(), exceptional != nullptr, std::nullopt};
            if (exceptional)
                next.originalDate = regular.toUTC();
            return next;
        }
        const QDateTime following = nextAnchor(subscription, anchor);
        // An anchor the calendar cannot move any further ends the walk.
        if (!(anchor < following))
            break;
        anchor = following;
    }
    return NextPayment{paymentDateInMonth(subscription, anchor).toUTC(), false, std::nullopt};
}

QUuid generatedEntryID(const QUuid &subscriptionID, const QDateTime &paymentDate)
{
    QByteArray bytes = subscriptionID.toRfc4122().left(8);
    // Whole seconds, truncated toward zero.
    const qint64 seconds = paymentDate.toMSecsSinceEpoch() / 1000;
    char big[8];
    qToBigEndian(seconds, big);
    bytes.append(big, 8);
    return QUuid::fromRfc4122(bytes);
}

QList<QDateTime> pastPaymentDates(const RecurringPurchase &subscription, const QDateTime &now)
{
    QList<QDateTime> dates;
    const QDateTime &start = subscription.startDate;
    if (!(subscription.amount > 0) || !start.isValid() || start > now)
        return dates;
    QDateTime anchor = start;
    bool first = true;
    do {
        const ExceptionalPaymentDate *exceptional = exceptionalDateForAnchor(subscription, anchor);
        QDateTime payment = exceptional ? exceptional->replacementDate : paymentDateInMonth(subscription, anchor);
        if (first && payment < start)
            payment = start;
        // A payment after the end date is not owed, even when no pause was
        // added for it (the end date passed after the subscription was saved).
        const bool ended = subscription.endDate && *subscription.endDate < payment;
        if (payment <= now && start <= payment && !ended && !isPaused(subscription, payment))
            dates.append(payment.toUTC());
        const QDateTime following = nextAnchor(subscription, anchor);
        if (!(anchor < following))
            break;
        anchor = following;
        first = false;
    } while (anchor <= now);
    return dates;
}

QList<QUuid> generatedEntryIDs(const QUuid &subscriptionID, const QList<QDateTime> &payments)
{
    QList<QUuid> ids;
    ids.reserve(payments.size());
    bool increasing = true;
    qint64 previous = 0;
    for (qsizetype i = 0; i < payments.size(); ++i) {
        const qint64 seconds = payments.at(i).toMSecsSinceEpoch() / 1000;
        increasing = increasing && (i == 0 || seconds > previous);
        previous = seconds;
        ids.append(generatedEntryID(subscriptionID, payments.at(i)));
    }
    if (increasing)
        return ids;
    // Two payments in one second (an exceptional date on a regular one): the
    // later ones get a name-based identifier of their second and rank, so
    // that each entry stays distinct and keeps its identity between calls.
    QSet<QUuid> used;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const qint64 seconds = payments.at(i).toMSecsSinceEpoch() / 1000;
        for (int rank = 1; used.contains(ids[i]); ++rank)
            ids[i] = QUuid::createUuidV5(subscriptionID, QStringLiteral("%1#%2").arg(seconds).arg(rank));
        used.insert(ids[i]);
    }
    return ids;
}

QList<AccountingPurchaseItem> generatedEntries(const QList<RecurringPurchase> &subscriptions, const QDateTime &now)
{
    QList<AccountingPurchaseItem> entries;
    for (const RecurringPurchase &subscription : subscriptions) {
        const QList<QDateTime> payments = pastPaymentDates(subscription, now);
        const QList<QUuid> ids = generatedEntryIDs(subscription.id, payments);
        for (qsizetype i = 0; i < payments.size(); ++i) {
            AccountingPurchaseItem entry;
            entry.id = ids.at(i);
            entry.customProductName = subscription.name;
            entry.priceTTC = subscription.amount;
            entry.purchaseDate = payments.at(i);
            entry.isRecurringEntry = true;
            entry.recurringPurchaseID = subscription.id;
            entries.append(std::move(entry));
        }
    }
    return entries;
}

ExceptionalDateCheck checkExceptionalPaymentDate(const QList<RecurringPausePeriod> &pauses,
                                                 const QList<ExceptionalPaymentDate> &exceptionalDates,
                                                 const QDateTime &replacementDate)
{
    ExceptionalDateCheck check;
    const QDate day = localDay(replacementDate);
    const QDateTime firstOfMonth(QDate(day.year(), day.month(), 1), QTime(0, 0), Qt::LocalTime);
    check.periodStart = firstOfMonth.isValid() ? firstOfMonth.toUTC() : replacementDate;

    for (const RecurringPausePeriod &pause : pauses) {
        if (!pauseContains(pause, replacementDate))
            continue;
        const QString end = pause.endDate ? FrenchFormat::mediumDate(*pause.endDate) : QStringLiteral("en cours");
        check.conflictMessage = QStringLiteral("La date choisie est incluse dans une période de pause (")
            + FrenchFormat::mediumDate(pause.startDate) + QStringLiteral(" → ") + end
            + QStringLiteral("). Choisissez une date hors des pauses.");
        return check;
    }
    for (const ExceptionalPaymentDate &existing : exceptionalDates) {
        if (sameMonth(existing.periodStart, check.periodStart)) {
            check.conflictMessage = QStringLiteral("Il existe déjà une date exceptionnelle pour ")
                + FrenchFormat::monthYear(check.periodStart) + QStringLiteral(". Supprimez-la d'abord.");
            return check;
        }
    }
    return check;
}

ExceptionalDateCheck addExceptionalPaymentDate(const QList<RecurringPausePeriod> &pauses,
                                               QList<ExceptionalPaymentDate> &exceptionalDates,
                                               const QDateTime &replacementDate)
{
    ExceptionalDateCheck check = checkExceptionalPaymentDate(pauses, exceptionalDates, replacementDate);
    if (check.accepted())
        exceptionalDates.append(ExceptionalPaymentDate{QUuid::createUuid(), check.periodStart, replacementDate});
    return check;
}

} // namespace SubscriptionDates
