#include "platform/system_calendar_backends.h"

#include "platform/system_calendar.h"
#ifdef VELBRA_HAVE_EDS
#include "platform/eds_system_calendar.h"
#endif
#ifdef VELBRA_HAVE_LIBICAL
#include "platform/ics_system_calendar.h"
#endif

#include <QDir>
#include <QStandardPaths>

namespace SystemCalendarBackends {

bool desktopServiceBuilt()
{
#ifdef VELBRA_HAVE_EDS
    return true;
#else
    return false;
#endif
}

bool fileBuilt()
{
#ifdef VELBRA_HAVE_LIBICAL
    return true;
#else
    return false;
#endif
}

QString defaultFilePath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("Velbra Zevi/Velbra Zevi.ics"));
}

std::shared_ptr<SystemCalendar> makeDefault()
{
#ifdef VELBRA_HAVE_EDS
    if (EdsSystemCalendar::registryAnswers())
        return std::make_shared<EdsSystemCalendar>();
#endif
#ifdef VELBRA_HAVE_LIBICAL
    return std::make_shared<IcsSystemCalendar>(defaultFilePath());
#else
    return nullptr;
#endif
}

} // namespace SystemCalendarBackends
