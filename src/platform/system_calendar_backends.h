#pragma once

// The system calendar of this desktop: Evolution Data Server when its
// registry answers on the session bus, else the iCalendar file "Velbra
// Zevi.ics" of the data folder; nothing when the build has neither.

#include <QString>

#include <memory>

class SystemCalendar;

namespace SystemCalendarBackends {

bool desktopServiceBuilt();
bool fileBuilt();
// The file next to the sessions: <data folder>/Velbra Zevi.ics.
QString defaultFilePath();
std::shared_ptr<SystemCalendar> makeDefault();

} // namespace SystemCalendarBackends
