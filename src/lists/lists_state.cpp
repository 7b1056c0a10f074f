#include "lists_state.h"

#include "mainwindow/content_view.h"

ListsState::ListsState(ContentView *view)
    : QObject(view)
    , m_view(view)
{
}
