#pragma once

// What a benchmark sets before it makes its application: it runs without a
// display unless one is asked for, and keeps its data and settings in a
// folder of its own, never the user's. What it is given is checked before
// anything runs: a long bench that would fail on it fails at once.

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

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

// The whole number given as argument `index` (raised to `minimum`), or
// `fallback` when there is none; anything else ends the bench (exit 1).
inline int numberArgument(int argc, char **argv, int index, int fallback, int minimum, const char *what)
{
    if (argc <= index)
        return fallback;
    bool ok = false;
    const int value = QString::fromLocal8Bit(argv[index]).toInt(&ok);
    if (!ok) {
        std::printf("Mesure impossible : l'argument « %s » n'est pas un nombre entier (%s attendu).\n", argv[index], what);
        std::exit(1);
    }
    return std::max(minimum, value);
}

// The program VELBRA_BENCH_WRAP names must exist: its children would
// otherwise fail one after the other, each after its own setup.
inline void checkWrapper()
{
    const QStringList wrap = QProcess::splitCommand(qEnvironmentVariable("VELBRA_BENCH_WRAP"));
    if (wrap.isEmpty() || !QStandardPaths::findExecutable(wrap.first()).isEmpty())
        return;
    std::printf("Mesure impossible : le programme « %s » de VELBRA_BENCH_WRAP est introuvable.\n",
                qPrintable(wrap.first()));
    std::exit(1);
}

} // namespace BenchSetup
