#pragma once

// The declaration that the application keeps by itself for the current month:
// created when the month's paid invoices bring revenue, kept in step with
// them, removed when the revenue is gone. Once the user marked it paid or
// declared, or saved a declaration of their own covering the month (monthly or
// quarterly), it is the user's record: no run changes it or adds another.

#include "contributions/contribution_rules.h"

#include <QDateTime>
#include <QList>
#include <QUuid>

struct AccountingData;
struct NotificationRequest;

namespace AutomaticDeclaration {

enum class Action { none, created, updated, removed };

struct Run
{
    Action action = Action::none;
    // The declarations after the run (the store's, unchanged for `none`).
    QList<URSSAFDeclaration> declarations;
    // The declaration created, updated or removed.
    QUuid declarationID;
    int year = 0;
    int month = 0;
};

// The revenue of a month from its paid invoices, each line counted by its own
// prestation type.
RevenueByCategory monthRevenue(const AccountingData &data, int year, int month);
// One run at `now`: what changes, if anything.
Run run(const AccountingData &data, const QDateTime &now);

// A declaration the user saves stands for the months it covers: the automatic
// estimates of those months (neither paid nor declared) leave `declarations`,
// so that no month counts twice. Returns those taken out.
QList<URSSAFDeclaration> takeCoveredEstimates(QList<URSSAFDeclaration> &declarations, const URSSAFDeclaration &saved);

// "auto-urssaf-2025-3".
QString notificationIdentifier(int year, int month);
// The notice of a new automatic declaration, 1.5 s after it is added.
NotificationRequest notification(int year, int month);

} // namespace AutomaticDeclaration
