#pragma once

// Events of the system calendar as iCalendar (RFC 5545) components, built and
// read through libical: shared by the iCalendar file and Evolution Data Server.

#include "platform/system_calendar.h"

#include <libical/ical.h>

#include <QTimeZone>

#include <optional>

namespace ICalEvents {

// What tells the local time zone: $TZ, Qt's name of the system's zone, the
// target of /etc/localtime, /etc/timezone, and the zone Qt reads.
struct ZoneInputs
{
    QByteArray tzVariable;
    QByteArray systemId;
    QString localtimeLink;
    QByteArray timezoneFile;
    QTimeZone system;
};
ZoneInputs systemZoneInputs();
// The libical zone whose wall-clock times are the system's: the first zone
// named by the inputs that libical knows and that agrees with `system`; else
// one made from the changes `system` knows (its VTIMEZONE, named after the
// zone); null only when the local time is UTC (or nothing tells it), and
// times are then written in UTC.
icaltimezone *zoneFor(const ZoneInputs &inputs);
// zoneFor(systemZoneInputs()).
icaltimezone *localZone();
// The zone's VTIMEZONE as iCalendar text, for a service that must be given it.
QByteArray zoneDefinition(icaltimezone *zone);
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
