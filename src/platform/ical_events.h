#pragma once

// Events of the system calendar as iCalendar (RFC 5545) components, built and
// read through libical: shared by the iCalendar file and Evolution Data Server.

#include "platform/system_calendar.h"

#include <libical/ical.h>

#include <optional>

namespace ICalEvents {

// The local time zone as libical knows it; null when it has none (UTC, or a
// zone libical does not know), and times are then written in UTC.
icaltimezone *localZone();
// A new VEVENT (the caller frees it with icalcomponent_free): the event's UID,
// summary, start and end (local times with the TZID of `zone`, UTC times
// without one, or dates for an all-day event, the end being the day after, as
// RFC 5545 wants), notes, place, one display alarm, one rule of interval 1
// without end. A file holding it needs the VTIMEZONE of `zone`.
icalcomponent *makeVEvent(const SystemCalendarEvent &event, icaltimezone *zone);
// The event a VEVENT describes; nothing for another component.
std::optional<SystemCalendarEvent> readVEvent(icalcomponent *component);
QString uidOf(icalcomponent *component);

} // namespace ICalEvents
