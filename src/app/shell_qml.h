#pragma once

// The shared objects of the shell as QML singletons of the VelbraZevi module:
// Notifier, AppLaunchState, MenuCommandsState, RecentFilesStore, UpdateChecker.
// Every engine sees the one shared instance of each.

#include "app/launch_state.h"
#include "app/notifier.h"
#include "app/qml_shared_singleton.h"
#include "app/recent_files_store.h"
#include "app/update_checker.h"

VZ_QML_SHARED_SINGLETON(Notifier)
VZ_QML_SHARED_SINGLETON(AppLaunchState)
VZ_QML_SHARED_SINGLETON(MenuCommandsState)
VZ_QML_SHARED_SINGLETON(RecentFilesStore)
VZ_QML_SHARED_SINGLETON(UpdateChecker)

// Makes the build run moc over this file, which the macros above hide from it.
struct ShellQmlMoc
{
    Q_GADGET
};
