#include "launch_state.h"

AppLaunchState::AppLaunchState(QObject *parent)
    : QObject(parent)
{
}

AppLaunchState &AppLaunchState::shared()
{
    static auto *instance = new AppLaunchState;
    return *instance;
}

MenuCommandsState::MenuCommandsState(QObject *parent)
    : QObject(parent)
{
}

MenuCommandsState &MenuCommandsState::shared()
{
    static auto *instance = new MenuCommandsState;
    return *instance;
}
