#include "components_state.h"

#include "mainwindow/content_view.h"

ComponentsState::ComponentsState(ContentView *view)
    : QObject(view)
    , m_view(view)
{
}
