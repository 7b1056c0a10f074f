#pragma once

// The QML files of the source tree, for the tests that read them as text, so
// that a screen no test opens is checked too, and how such a test finds the
// objects a line opens.

#include "support/source_paths.h"

#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>

namespace QmlSources {

// Each QML file under src/: its path from the source root and its text.
inline QList<QPair<QString, QString>> all()
{
    QList<QPair<QString, QString>> files;
    QDirIterator it(SourcePaths::root() + QStringLiteral("/src"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("Cannot read %s", qPrintable(path));
        files.append({QDir(SourcePaths::root()).relativeFilePath(path), QString::fromUtf8(file.readAll())});
    }
    return files;
}

// The type of the object a line opens, if it opens one ("delegate: RowLayout {" too).
inline QString openedType(const QString &line)
{
    static const QRegularExpression opening(QStringLiteral("^\\s*(?:[a-zA-Z.]+\\s*:\\s*)?([A-Z][A-Za-z0-9_.]*)\\s*\\{"));
    const QRegularExpressionMatch match = opening.match(line);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace QmlSources
