#pragma once

// Files of the source tree that the tests read, found at run time: a path
// compiled into the tests would differ from one clone to the next and keep
// the compiler cache from serving another clone.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

namespace SourcePaths {

// The source root: $VELBRA_SOURCE_DIR (CTest sets it), else the nearest
// folder above the test program that holds "tests/CMakeLists.txt".
inline QString root()
{
    static const QString found = [] {
        const QString given = qEnvironmentVariable("VELBRA_SOURCE_DIR");
        if (!given.isEmpty())
            return QDir::cleanPath(given);
        QDir dir(QCoreApplication::applicationDirPath());
        do {
            if (QFileInfo::exists(dir.filePath(QStringLiteral("tests/CMakeLists.txt")))
                && QFileInfo::exists(dir.filePath(QStringLiteral("src"))))
                return dir.absolutePath();
        } while (dir.cdUp());
        qFatal("The source folder was not found: set VELBRA_SOURCE_DIR.");
        return QString();
    }();
    return found;
}

// A path under the source root, given as "/tests/…".
inline QString source(const char *relative)
{
    return root() + QString::fromUtf8(relative);
}

inline QString fixtures(const char *relative)
{
    return root() + QStringLiteral("/tests/fixtures") + QString::fromUtf8(relative);
}

} // namespace SourcePaths
