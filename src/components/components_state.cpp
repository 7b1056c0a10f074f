#include "components_state.h"

#include "components/unsaved_changes.h"
#include "mainwindow/content_view.h"

ComponentsState::ComponentsState(ContentView *view)
    : QObject(view)
    , m_view(view)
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
