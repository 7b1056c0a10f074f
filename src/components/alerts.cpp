/*
 * Gives QML one entry point to the alert code: each call maps its arguments and hands over to
 * SystemAlerts, ActionFeedback or AppAlertConfig, and no state is kept. The cards are created
 * without a parent, so the QML engine owns those returned to a script.
 */
#include "alerts.h"

#include "components/action_feedback.h"
#include "components/app_alert.h"
#include "components/system_alerts.h"
#include "components/unsaved_changes.h"

#include <QPointer>

Alerts::Alerts(QObject *parent)
    : QObject(parent)
{
}

void Alerts::showModalAlert(const QString &message, const QString &informativeText, ModalStyle style) const
{
    SystemAlerts::Style systemStyle = SystemAlerts::Style::Informational;
    if (style == Warning)
        systemStyle = SystemAlerts::Style::Warning;
    else if (style == Critical)
        systemStyle = SystemAlerts::Style::Critical;
    SystemAlerts::showModalAlert(message, informativeText, systemStyle);
}

void Alerts::showRequiredFieldAlert(const QString &text) const
{
    SystemAlerts::showRequiredFieldAlert(text);
}

ActionFeedback Alerts::feedback(const QString &title, const QString &message, const QString &style) const
{
    // Any text other than "success" or "error", the empty one included, gives Info.
    ActionFeedback::Style value = ActionFeedback::Info;
    if (style == QLatin1String("success"))
        value = ActionFeedback::Success;
    else if (style == QLatin1String("error"))
        value = ActionFeedback::Error;
    return ActionFeedback::make(title, message, value);
}

AppAlertConfig *Alerts::feedbackAlert(const ActionFeedback &feedback) const
{
    return AppAlertConfig::makeFeedbackAlert(feedback);
}

AppAlertConfig *Alerts::unsavedChangesAlert(UnsavedChangesGuard *guard) const
{
    // The card can outlive the guard, so both actions check a QPointer. A guard that is gone or
    // has no save action counts as saved: the first lambda returns true and the card goes on to
    // the close action.
    const QPointer<UnsavedChangesGuard> target(guard);
    return AppAlertConfig::makeUnsavedChangesAlert(
        [target] { return !target || !target->hasSaveAction() || target->runUnsavedChangesSaveAction(); },
        [target] {
            if (target)
                target->runUnsavedChangesCloseAction();
        });
}

QString Alerts::deletionIcon(const QString &target) const
{
    return AppAlertConfig::deletionIcon(target);
}
