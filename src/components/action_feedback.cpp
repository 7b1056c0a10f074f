#include "action_feedback.h"

#include <QUuid>

// ActionFeedback

ActionFeedback ActionFeedback::make(const QString &title, const QString &message, Style style)
{
    return ActionFeedback{QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), title, message, style};
}

ActionFeedback ActionFeedback::saveFailed(const QString &errorDescription)
{
    return make(QStringLiteral("Enregistrement impossible"), errorDescription, Error);
}
