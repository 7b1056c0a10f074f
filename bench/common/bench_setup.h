#pragma once

// What a benchmark sets before it makes its application: it runs without a
// display unless one is asked for, and keeps its data and settings in a
// folder of its own, never the user's.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace BenchSetup {

inline void offscreenUnlessAsked()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline void homeIn(const QTemporaryDir &home)
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
}

} // namespace BenchSetup
