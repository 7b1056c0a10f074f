/*
 * Publishes feedback by replacing one property value, with a default ActionFeedback to clear it,
 * and owns the unsaved-changes guard as a child object.
 */
#include "components_state.h"

#include "components/unsaved_changes.h"

ComponentsState::ComponentsState(QObject *parent)
    : QObject(parent)
    , m_unsavedChanges(new UnsavedChangesGuard(this))
{
}

void ComponentsState::showSaveFailedFeedback(const QString &errorDescription)
{
    setAppFeedback(ActionFeedback::saveFailed(errorDescription));
}

void ComponentsState::clearAppFeedback()
{
    setAppFeedback(ActionFeedback());
}
