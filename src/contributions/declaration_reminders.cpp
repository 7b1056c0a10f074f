/*
 * Turns the reminder settings into yearly notifications and replaces those scheduled before.
 * reset() withdraws by the names identifiers() lists and adds what requests() builds; both build
 * names from the same prefix and month number, which is how a withdrawal finds earlier reminders.
 */
#include "contributions/declaration_reminders.h"

#include "model/urssaf_records.h"
#include "notifications/system_notifications.h"

#include <QPointer>

#include <algorithm>

namespace DeclarationReminders {

namespace {
const QString reminderPrefix = QStringLiteral("urssaf-declaration-reminder-month-");
}

QStringList identifiers()
{
    QStringList list;
    for (int month = 1; month <= 12; ++month)
        list.append(reminderPrefix + QString::number(month));
    return list;
}

QList<NotificationRequest> requests(const URSSAFSettings &settings)
{
    QList<NotificationRequest> list;
    if (!settings.reminderEnabled)
        return list;
    const QList<int> months = settings.declarationFrequency == URSSAFDeclarationFrequency::monthly
        ? QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}
        : QList<int>{1, 4, 7, 10};
    // Clamped as a 64-bit value before narrowing, so a huge setting cannot wrap: 31 becomes 28 and
    // 0 becomes 1.
    const int day = int(std::clamp<qint64>(settings.declarationDayOfMonth, 1, 28));
    for (int month : months) {
        NotificationRequest request;
        request.identifier = reminderPrefix + QString::number(month);
        request.title = QStringLiteral("📋 Rappel déclaration URSSAF");
        request.body = QStringLiteral("Pensez à déclarer votre chiffre d'affaires du mois/trimestre précédent avant "
                                      "la date limite.");
        request.sound = true;
        request.trigger = NotificationTrigger::onDate(month, day, 9, 0, true);
        list.append(request);
    }
    return list;
}

void reset(SystemNotifications &notifications, const URSSAFSettings &settings)
{
    // All twelve names are withdrawn whatever the frequency, so going from monthly to quarterly
    // leaves no February reminder behind.
    const QStringList ids = identifiers();
    notifications.removePending(ids);
    notifications.removeDelivered(ids);
    if (!settings.reminderEnabled)
        return;
    const QList<NotificationRequest> wanted = requests(settings);
    // The answer may come after the notifications object is gone, hence the guarded pointer; the
    // requests are captured by copy for the same reason.
    const QPointer<SystemNotifications> target(&notifications);
    notifications.requestAuthorization([target, wanted](bool granted) {
        if (!granted || !target)
            return;
        for (const NotificationRequest &request : wanted)
            target->add(request);
    });
}

} // namespace DeclarationReminders
