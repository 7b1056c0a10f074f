/*
 * Holds a subscription as plain values: RecurringPurchase contains its pauses, debit-day entries
 * and moved payments in lists, and refers to tags by identifier only. Nothing here computes due
 * dates or checks that the dates agree with each other.
 */
#pragma once

// Subscriptions (recurring purchases) with their pauses, debit-day changes and
// payments moved to another day.

#include "model/enums.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

struct RecurringPausePeriod
{
    // Default construction leaves identifiers null and dates invalid, here and in the records
    // below; whoever creates one has to fill them in.
    QUuid id;
    QDateTime startDate;
    std::optional<QDateTime> endDate; // absent while open-ended
    bool operator==(const RecurringPausePeriod &) const = default;
};

struct DebitDayEntry
{
    QDateTime appliedFrom;
    qint64 day = 1;
    bool operator==(const DebitDayEntry &) const = default;
};

struct ExceptionalPaymentDate
{
    QUuid id;
    QDateTime periodStart;
    QDateTime replacementDate;
    bool operator==(const ExceptionalPaymentDate &) const = default;
};

struct RecurringPurchase
{
    QUuid id;
    QString name;
    QString description;
    double amount = 0;
    RecurringFrequency frequency = RecurringFrequency::monthly;
    QDateTime nextDueDate;
    QDateTime startDate;
    bool isActive = true;
    QString websiteURL; // as typed
    QString notes;
    QDateTime createdAt;
    std::optional<QUrl> logoURL;
    std::optional<QString> brandIconName;
    QList<RecurringPausePeriod> pausePeriods;
    std::optional<qint64> debitDay;
    QList<ExceptionalPaymentDate> exceptionalDates;
    QList<DebitDayEntry> debitDayHistory;
    std::optional<QDateTime> endDate;
    QList<QUuid> tagIDs;

    // Lists compare element by element, in order, so the same pauses stored in another order make
    // two subscriptions unequal.
    bool operator==(const RecurringPurchase &) const = default;
};
