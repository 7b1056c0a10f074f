/*
 * Opens the application's settings; each call gives the caller a QSettings of its own.
 */
#include "app_settings.h"

#include <QSettings>

namespace AppSettings {

std::unique_ptr<QSettings> open()
{
    // These two names locate the stored settings: changing either opens a different set.
    return std::make_unique<QSettings>(QStringLiteral("Velbra"), QStringLiteral("Velbra Zevi"));
}

} // namespace AppSettings
