#pragma once

// The reminders to declare: one yearly notification per declaration month
// (every month, or January, April, July and October), at 09:00 on the chosen
// day, the 28th at the latest so that every month has it.

#include <QList>
#include <QStringList>

struct NotificationRequest;
struct URSSAFSettings;
class SystemNotifications;

namespace DeclarationReminders {

// "urssaf-declaration-reminder-month-1" … "-12".
QStringList identifiers();
// The requests the settings call for (none when the reminder is off).
QList<NotificationRequest> requests(const URSSAFSettings &settings);
// Withdraws the twelve reminders, pending and shown; then, when the reminder
// is on, asks for permission and schedules the settings' requests once granted.
void reset(SystemNotifications &notifications, const URSSAFSettings &settings);

} // namespace DeclarationReminders
