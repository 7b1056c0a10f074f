#pragma once

// The shared objects of the shell as QML singletons of the VelbraZevi module:
// Notifier, AppLaunchState, MenuCommandsState, RecentFilesStore, UpdateChecker.
// Every engine sees the one shared instance of each.

#include "app/qml_shared_singleton.h"
#include "appcore/launch_state.h"
#include "appcore/notifier.h"
#include "appcore/recent_files_store.h"
#include "appcore/update_checker.h"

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
