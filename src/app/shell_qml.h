#pragma once

// The shared objects of the shell as QML singletons of the VelbraZevi module:
// Notifier, AppLaunchState, MenuCommandsState, RecentFilesStore, UpdateChecker.
// Every engine sees the one shared instance of each.

#include "app/launch_state.h"
#include "app/notifier.h"
#include "app/recent_files_store.h"
#include "app/update_checker.h"

#include <QJSEngine>
#include <QtQml/qqml.h>

class QQmlEngine;

namespace ShellQml {

template<typename T>
T *shared(T &instance)
{
    QJSEngine::setObjectOwnership(&instance, QJSEngine::CppOwnership);
    return &instance;
}

} // namespace ShellQml

struct NotifierForeign
{
    Q_GADGET
    QML_FOREIGN(Notifier)
    QML_NAMED_ELEMENT(Notifier)
    QML_SINGLETON
public:
    static Notifier *create(QQmlEngine *, QJSEngine *) { return ShellQml::shared(Notifier::shared()); }
};

struct AppLaunchStateForeign
{
    Q_GADGET
    QML_FOREIGN(AppLaunchState)
    QML_NAMED_ELEMENT(AppLaunchState)
    QML_SINGLETON
public:
    static AppLaunchState *create(QQmlEngine *, QJSEngine *) { return ShellQml::shared(AppLaunchState::shared()); }
};

struct MenuCommandsStateForeign
{
    Q_GADGET
    QML_FOREIGN(MenuCommandsState)
    QML_NAMED_ELEMENT(MenuCommandsState)
    QML_SINGLETON
public:
    static MenuCommandsState *create(QQmlEngine *, QJSEngine *) { return ShellQml::shared(MenuCommandsState::shared()); }
};

struct RecentFilesStoreForeign
{
    Q_GADGET
    QML_FOREIGN(RecentFilesStore)
    QML_NAMED_ELEMENT(RecentFilesStore)
    QML_SINGLETON
public:
    static RecentFilesStore *create(QQmlEngine *, QJSEngine *) { return ShellQml::shared(RecentFilesStore::shared()); }
};

struct UpdateCheckerForeign
{
    Q_GADGET
    QML_FOREIGN(UpdateChecker)
    QML_NAMED_ELEMENT(UpdateChecker)
    QML_SINGLETON
public:
    static UpdateChecker *create(QQmlEngine *, QJSEngine *) { return ShellQml::shared(UpdateChecker::shared()); }
};
