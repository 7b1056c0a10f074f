#pragma once

// Events of the system calendar as iCalendar (RFC 5545) components, built and
// read through libical: shared by the iCalendar file and Evolution Data Server.

#include "platform/system_calendar.h"

#include <libical/ical.h>

#include <optional>

namespace ICalEvents {

// A new VEVENT (the caller frees it with icalcomponent_free): summary, start
// and end (UTC times, or dates in the local time zone for an all-day event,
// the end being the day after, as RFC 5545 wants), notes, place, one display
// alarm, one rule of interval 1 without end.
icalcomponent *makeVEvent(const SystemCalendarEvent &event, const QString &uid);
// The event a VEVENT describes; nothing for another component.
std::optional<SystemCalendarEvent> readVEvent(icalcomponent *component);
QString uidOf(icalcomponent *component);

} // namespace ICalEvents
