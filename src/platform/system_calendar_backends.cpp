/*
 * Tells which calendar backends were compiled in and picks one at run time, the desktop service
 * before the file.
 */
#include "platform/system_calendar_backends.h"

#include "platform/system_calendar.h"
#include "velbra_config.h"
#if VELBRA_HAVE_EDS
#include "platform/eds_system_calendar.h"
#endif
#if VELBRA_HAVE_LIBICAL
#include "platform/ics_system_calendar.h"
#endif

#include <QDir>
#include <QStandardPaths>

namespace SystemCalendarBackends {

bool desktopServiceBuilt()
{
    return VELBRA_HAVE_EDS;
}

bool fileBuilt()
{
    return VELBRA_HAVE_LIBICAL;
}

QString fileFolderPath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("Velbra Zevi/Calendriers"));
}

std::shared_ptr<SystemCalendar> makeDefault([[maybe_unused]] const QString &filePath)
{
#if VELBRA_HAVE_EDS
    // Asked at each call, so a registry that was silent earlier can still be chosen later.
    if (EdsSystemCalendar::registryAnswers())
        return std::make_shared<EdsSystemCalendar>();
#endif
#if VELBRA_HAVE_LIBICAL
    return std::make_shared<IcsSystemCalendar>(filePath);
#else
    // Without the file backend, a registry that does not answer leaves no calendar: callers must
    // expect null.
    return nullptr;
#endif
}

} // namespace SystemCalendarBackends
