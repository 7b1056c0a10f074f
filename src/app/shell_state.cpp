#include "shell_state.h"

#include "mainwindow/content_view.h"

ShellState::ShellState(ContentView *view)
    : QObject(view)
    , m_view(view)
{
}
