#include "navigation_state.h"

#include "mainwindow/content_view.h"

NavigationState::NavigationState(ContentView *view)
    : QObject(view)
    , m_view(view)
{
}
