#pragma once

// Pictures of a screen test's window, for looking at the screens: saved only
// when VELBRA_SCREENSHOT_DIR names a folder.

#include <QQuickWindow>
#include <QString>
#include <QTest>

namespace Screenshots {

// Saves the window as "<folder>/<name>.png" once its animations have settled;
// true when no picture is wanted.
inline bool save(QQuickWindow *window, const QString &name, int settleMs = 500)
{
    const QString folder = qEnvironmentVariable("VELBRA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return true;
    QTest::qWait(settleMs);
    return window->grabWindow().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace Screenshots
