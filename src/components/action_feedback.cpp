/*
 * Builds feedback values, each with a fresh random identifier, so two messages with the same text
 * still compare as different and count as present.
 */
#include "action_feedback.h"

#include <QUuid>

// ActionFeedback

ActionFeedback ActionFeedback::make(const QString &title, const QString &message, Style style)
{
    return ActionFeedback{QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), title, message, style};
}

ActionFeedback ActionFeedback::saveFailed(const QString &errorDescription)
{
    ActionFeedback feedback = make(QStringLiteral("Enregistrement impossible"),
                                   errorDescription + QStringLiteral(" Rien n’a été enregistré."), Error);
    feedback.cause = errorDescription;
    return feedback;
}
