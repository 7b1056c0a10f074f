#pragma once

// What this machine knows of the application's own calendars, kept in the
// user's settings and never in a session file (a session may come from
// elsewhere): the calendars it created, by backend, the iCalendar file of
// each session, and the sessions whose copy the user allowed, by backend.

#include "platform/system_calendar.h"

#include <QSet>
#include <QString>

class QUuid;

namespace CalendarOwnership {

QSet<QString> created(SystemCalendar::Kind kind);
void recordCreated(SystemCalendar::Kind kind, const QString &calendarID);

// The session's iCalendar file name: the one kept for it, else one made from
// its name ("Atelier Dupont.ics", "Atelier Dupont 2.ics" when another session
// or a file of `folder` has it), kept by recordFile once the file is made.
QString fileNameFor(const QUuid &sessionID, const QString &sessionName, const QString &folder);
void recordFile(const QUuid &sessionID, const QString &fileName);

// The user allowed the copy of this session into this kind of calendar, here.
bool hasConsent(SystemCalendar::Kind kind, const QUuid &sessionID);
void recordConsent(SystemCalendar::Kind kind, const QUuid &sessionID);

} // namespace CalendarOwnership
