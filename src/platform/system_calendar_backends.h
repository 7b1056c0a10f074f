#pragma once

// The system calendar of this desktop: Evolution Data Server when its
// registry answers on the session bus, else an iCalendar file of the data
// folder; nothing when the build has neither. Making one may ask the session
// bus: never on the interface thread.

#include <QString>

#include <memory>

class SystemCalendar;

namespace SystemCalendarBackends {

bool desktopServiceBuilt();
bool fileBuilt();
// Where the iCalendar files of the sessions go: <data folder>/Calendriers.
QString fileFolderPath();
// `filePath`: the session's iCalendar file, used when the service does not answer.
std::shared_ptr<SystemCalendar> makeDefault(const QString &filePath);

} // namespace SystemCalendarBackends
