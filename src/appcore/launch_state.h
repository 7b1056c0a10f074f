#pragma once

#include "platform/property.h"

#include <QObject>

// Launch state shared by the application delegate, the window's close handler,
// the launch screen and the main view.
class AppLaunchState : public QObject
{
    Q_OBJECT
    // True while the session-creation wizard of the launch screen runs.
    VZ_PROPERTY(bool, onboardingInProgress, setOnboardingInProgress, false)
    // Becomes true once, when the splash has ended; a launch screen that comes
    // later reads it instead of waiting for VelbraWindowExpand.
    VZ_READONLY_PROPERTY(bool, splashCompleted, setSplashCompleted, false)

public:
    explicit AppLaunchState(QObject *parent = nullptr);
    static AppLaunchState &shared();
};

// What the menu reads: which of "Nouveau", "Modifier", "Exporter en PDF" apply to
// the screen shown, and the open session's file. The main view keeps them current.
class MenuCommandsState : public QObject
{
    Q_OBJECT
    VZ_PROPERTY(bool, canNew, setCanNew, false)
    VZ_PROPERTY(bool, canEdit, setCanEdit, false)
    VZ_PROPERTY(bool, canPDF, setCanPDF, false)
    // "Nouvelle session": not while the window is locked.
    VZ_PROPERTY(bool, canNewSession, setCanNewSession, true)
    // Absolute URL text of the open session's file, as RecentFilesStore::urlKey
    // writes it; empty while none is open.
    VZ_PROPERTY(QString, currentSessionURLString, setCurrentSessionURLString)

public:
    explicit MenuCommandsState(QObject *parent = nullptr);
    static MenuCommandsState &shared();
};
