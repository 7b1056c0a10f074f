/*
 * Converts events between SystemCalendarEvent and libical's VEVENT components, and finds the time
 * zone their local times are written in. localZone() gathers the system's zone settings, and
 * zoneFor() picks a built-in libical zone whose clock agrees with the system's or builds one from
 * the changes Qt knows. That zone, or null for UTC, then goes to makeVEvent() for the times and to
 * zoneDefinition() for the matching VTIMEZONE; readVEvent() is the way back. Zones built here are
 * cached under a mutex, so callers must not free them.
 */
#include "platform/ical_events.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

namespace ICalEvents {

namespace {

icaltimetype utcTime(const QDateTime &instant)
{
    return icaltime_from_timet_with_zone(time_t(instant.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
}

// A start or end: the local time with its TZID, or UTC without a zone.
icalproperty *zonedTime(const QDateTime &instant, icaltimezone *zone, icalproperty *(*make)(icaltimetype))
{
    if (!zone)
        return make(utcTime(instant));
    icaltimetype local = icaltime_from_timet_with_zone(time_t(instant.toSecsSinceEpoch()), 0, zone);
    // The conversion leaves the time marked as UTC, which would be written with a "Z".
    local = icaltime_set_timezone(&local, zone);
    icalproperty *property = make(local);
    // The value itself writes no zone; without the TZID parameter a reader would take the time for
    // its own local time.
    icalproperty_add_parameter(property, icalparameter_new_tzid(icaltimezone_get_tzid(zone)));
    return property;
}

icaltimetype localDate(const QDate &day)
{
    icaltimetype t = icaltime_null_date();
    t.year = day.year();
    t.month = day.month();
    t.day = day.day();
    return t;
}

QDate dateOf(const icaltimetype &t)
{
    return QDate(t.year, t.month, t.day);
}

// A null time gives an invalid QDateTime. A date is midnight on this computer's clock, and a time
// with neither a zone nor the UTC mark is read on that clock too. So in Paris the date 1 July
// becomes 30 June 22:00 UTC.
QDateTime instantOf(const icaltimetype &t)
{
    if (icaltime_is_null_time(t))
        return {};
    if (t.is_date)
        return QDateTime(dateOf(t), QTime(0, 0)).toUTC();
    const icaltimezone *zone = t.zone ? t.zone : (icaltime_is_utc(t) ? icaltimezone_get_utc_timezone() : nullptr);
    if (!zone)
        return QDateTime(dateOf(t), QTime(t.hour, t.minute, t.second)).toUTC();
    return QDateTime::fromSecsSinceEpoch(qint64(icaltime_as_timet_with_zone(t, zone)), QTimeZone::utc());
}

icalrecurrencetype_frequency frequency(SystemCalendarEvent::Frequency f)
{
    switch (f) {
    case SystemCalendarEvent::Frequency::daily:
        return ICAL_DAILY_RECURRENCE;
    case SystemCalendarEvent::Frequency::weekly:
        return ICAL_WEEKLY_RECURRENCE;
    case SystemCalendarEvent::Frequency::monthly:
        return ICAL_MONTHLY_RECURRENCE;
    case SystemCalendarEvent::Frequency::yearly:
        return ICAL_YEARLY_RECURRENCE;
    }
    return ICAL_WEEKLY_RECURRENCE;
}

// Frequencies the program has no case for, such as hourly, give nothing.
std::optional<SystemCalendarEvent::Frequency> frequency(icalrecurrencetype_frequency f)
{
    switch (f) {
    case ICAL_DAILY_RECURRENCE:
        return SystemCalendarEvent::Frequency::daily;
    case ICAL_WEEKLY_RECURRENCE:
        return SystemCalendarEvent::Frequency::weekly;
    case ICAL_MONTHLY_RECURRENCE:
        return SystemCalendarEvent::Frequency::monthly;
    case ICAL_YEARLY_RECURRENCE:
        return SystemCalendarEvent::Frequency::yearly;
    default:
        return std::nullopt;
    }
}

QString text(const char *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

// "Europe/Paris" from a path ending in ".../zoneinfo/Europe/Paris".
QByteArray zoneNameOfPath(const QString &path)
{
    static const QString marker = QStringLiteral("zoneinfo/");
    const qsizetype at = path.lastIndexOf(marker);
    return at < 0 ? QByteArray() : path.mid(at + marker.size()).toUtf8();
}

// An empty name counts as UTC too, so zoneFor() skips inputs that are not set. "Etc/UTC" is tested
// as "UTC"; "Etc/GMT-1" becomes "GMT-1", which is not in the set and stays a zone of its own.
bool isUtcName(const QByteArray &name)
{
    static const QSet<QByteArray> utc{"UTC", "UCT", "GMT", "Zulu", "Universal", "Greenwich", "GMT0", "GMT+0", "GMT-0"};
    QByteArray bare = name;
    if (bare.startsWith("Etc/"))
        bare.remove(0, 4);
    return bare.isEmpty() || utc.contains(bare);
}

// A name a calendar application reads as a zone's: "Europe/Paris", "US/Eastern".
bool isZoneName(const QByteArray &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_+-]*(/[A-Za-z0-9_+-]+)*$"));
    return !name.isEmpty() && pattern.match(QString::fromLatin1(name)).hasMatch();
}

// Winter and summer of this year and the next: enough to tell zones apart.
QList<qint64> sampleInstants()
{
    const int year = QDate::currentDate().year();
    QList<qint64> out;
    for (int y = year; y <= year + 1; ++y) {
        for (int month : {1, 7})
            out.append(QDateTime(QDate(y, month, 15), QTime(12, 0), QTimeZone::utc()).toSecsSinceEpoch());
    }
    return out;
}

// The zone gives the wall-clock times of `system` (anything, when that is unknown).
bool agrees(icaltimezone *zone, const QTimeZone &system)
{
    if (!system.isValid())
        return true;
    for (const qint64 instant : sampleInstants()) {
        const icaltimetype local = icaltime_from_timet_with_zone(time_t(instant), 0, zone);
        const QDateTime expected = QDateTime::fromSecsSinceEpoch(instant, system);
        // Both wall clocks are compared as if in UTC, so no hour is skipped or doubled by a change
        // of the local clock. For noon UTC on 15 January, Paris gives 13:00 and London 12:00: they
        // do not agree. Paris and Berlin agree on all four samples.
        if (QDateTime(QDate(local.year, local.month, local.day), QTime(local.hour, local.minute, local.second), QTimeZone::utc())
            != QDateTime(expected.date(), expected.time(), QTimeZone::utc()))
            return false;
    }
    return true;
}

// London shows 0 in January but 3600 in July, so the samples rule it out. The changes over the
// span vtimezoneOf() covers are checked too, so a zone that only passes through offset 0 is not
// taken for UTC.
bool isConstantUtc(const QTimeZone &system)
{
    for (const qint64 instant : sampleInstants()) {
        if (system.offsetFromUtc(QDateTime::fromSecsSinceEpoch(instant, QTimeZone::utc())) != 0)
            return false;
    }
    return !system.hasTransitions()
           || system.transitions(QDateTime::currentDateTimeUtc().addYears(-10), QDateTime::currentDateTimeUtc().addYears(30))
                  .isEmpty();
}

// Shifts the instant by the offset and reads the result as UTC, which gives the local clock fields
// without a zone: 01:00 UTC with 3600 gives 02:00.
icaltimetype wallClock(qint64 utcSeconds, int offset)
{
    const QDateTime at = QDateTime::fromSecsSinceEpoch(utcSeconds + offset, QTimeZone::utc());
    icaltimetype t = icaltime_null_time();
    t.year = at.date().year();
    t.month = at.date().month();
    t.day = at.date().day();
    t.hour = at.time().hour();
    t.minute = at.time().minute();
    t.second = at.time().second();
    return t;
}

// `from` is the offset in force before the change, and DTSTART is written on that older clock, as
// iCalendar wants it: Paris goes to summer time at 01:00 UTC, so the observance starts at 02:00
// with 3600 before and 7200 after.
icalcomponent *observance(const QTimeZone::OffsetData &data, qint64 start, int from)
{
    icalcomponent *c = icalcomponent_new(data.daylightTimeOffset != 0 ? ICAL_XDAYLIGHT_COMPONENT : ICAL_XSTANDARD_COMPONENT);
    icalcomponent_add_property(c, icalproperty_new_dtstart(wallClock(start, from)));
    icalcomponent_add_property(c, icalproperty_new_tzoffsetfrom(from));
    icalcomponent_add_property(c, icalproperty_new_tzoffsetto(data.offsetFromUtc));
    if (!data.abbreviation.isEmpty())
        icalcomponent_add_property(c, icalproperty_new_tzname(data.abbreviation.toUtf8().constData()));
    return c;
}

// The zone's VTIMEZONE: one observance a change, from ten years back to thirty ahead
// (a series written today repeats for years), the last one lasting.
icalcomponent *vtimezoneOf(const QTimeZone &system, const QByteArray &tzid)
{
    icalcomponent *vtimezone = icalcomponent_new(ICAL_VTIMEZONE_COMPONENT);
    icalcomponent_add_property(vtimezone, icalproperty_new_tzid(tzid.constData()));
    const int year = QDate::currentDate().year();
    const QDateTime first(QDate(year - 10, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QDateTime last(QDate(year + 30, 12, 31), QTime(0, 0), QTimeZone::utc());
    const QTimeZone::OffsetData initial = system.offsetData(first);
    const qint64 epoch = QDateTime(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch();
    // Covers times before the first change, from 1970 on. Taking the offset off here cancels the
    // one wallClock() adds, so DTSTART is 1970-01-01 00:00 local time.
    icalcomponent_add_component(vtimezone, observance(initial, epoch - initial.offsetFromUtc, initial.offsetFromUtc));
    int from = initial.offsetFromUtc;
    for (const QTimeZone::OffsetData &change : system.transitions(first, last)) {
        icalcomponent_add_component(vtimezone, observance(change, change.atUtc.toSecsSinceEpoch(), from));
        from = change.offsetFromUtc;
    }
    return vtimezone;
}

// libical names its built-in zones after its own prefix
// ("/freeassociation.sourceforge.net/Europe/Paris"), which several readers
// cannot use: the same zone, its definition cloned, under its IANA name.
// Built once for each zone and kept for the program's life, as libical's own are.
icaltimezone *ianaNamed(icaltimezone *builtin)
{
    static QMutex made;
    static QHash<QByteArray, icaltimezone *> renamed;
    const QByteArray location(icaltimezone_get_location(builtin));
    const char *tzid = icaltimezone_get_tzid(builtin);
    // Kept as it is when the location is no usable name or already the identifier; a null location
    // becomes an empty array and fails the test.
    if (!isZoneName(location) || (tzid && location == tzid))
        return builtin;
    const QMutexLocker lock(&made);
    if (icaltimezone *zone = renamed.value(location))
        return zone;
    icalcomponent *definition = icaltimezone_get_component(builtin);
    if (!definition)
        return builtin;
    // The built-in definition belongs to libical's own zone, so the identifier is changed on a
    // copy.
    icalcomponent *clone = icalcomponent_new_clone(definition);
    icalproperty *id = icalcomponent_get_first_property(clone, ICAL_TZID_PROPERTY);
    if (id)
        icalproperty_set_tzid(id, location.constData());
    else
        icalcomponent_add_property(clone, icalproperty_new_tzid(location.constData()));
    icaltimezone *zone = icaltimezone_new();
    // On success the new zone owns the clone; on failure it does not, so both are freed here.
    if (!icaltimezone_set_component(zone, clone)) {
        icalcomponent_free(clone);
        icaltimezone_free(zone, 1);
        return builtin;
    }
    renamed.insert(location, zone);
    return zone;
}

} // namespace

// Only gathers the raw settings; zoneFor() judges them, so it can be run with other inputs. A
// setting that is absent stays empty.
ZoneInputs systemZoneInputs()
{
    ZoneInputs inputs;
    inputs.tzVariable = qgetenv("TZ");
    inputs.systemId = QTimeZone::systemTimeZoneId();
    inputs.localtimeLink = QFileInfo(QStringLiteral("/etc/localtime")).symLinkTarget();
    QFile file(QStringLiteral("/etc/timezone"));
    if (file.open(QIODevice::ReadOnly))
        inputs.timezoneFile = file.readAll().trimmed();
    inputs.system = QTimeZone::systemTimeZone();
    return inputs;
}

// Returns null for UTC, also when the system zone is unknown and no name leads to a zone. The zone
// returned belongs to libical or the cache.
icaltimezone *zoneFor(const ZoneInputs &inputs)
{
    // Built once for each zone, kept for the program's life as libical's own are.
    static QMutex made;
    static QHash<QByteArray, icaltimezone *> generated;

    QList<QByteArray> names;
    QByteArray tz = inputs.tzVariable;
    if (tz.startsWith(':'))
        tz.remove(0, 1);
    // Names in order of precedence: TZ first, where both ":Europe/Paris" and a path into zoneinfo
    // give "Europe/Paris", then what Qt reports, the link and the file. The first whose clock
    // agrees wins, so a TZ name that libical knows with other times is passed over.
    names << (tz.startsWith('/') ? zoneNameOfPath(QString::fromUtf8(tz)) : tz) << inputs.systemId
          << (inputs.system.isValid() ? inputs.system.id() : QByteArray()) << zoneNameOfPath(inputs.localtimeLink)
          << inputs.timezoneFile;
    for (const QByteArray &name : std::as_const(names)) {
        if (isUtcName(name))
            continue;
        icaltimezone *zone = icaltimezone_get_builtin_timezone(name.constData());
        if (zone && agrees(zone, inputs.system))
            return ianaNamed(zone);
    }
    // A system on UTC gets here because its names were all skipped; null makes makeVEvent() write
    // UTC times.
    if (!inputs.system.isValid() || isConstantUtc(inputs.system))
        return nullptr;
    // A zone libical does not know by name (an alias, a POSIX rule, a local
    // file): its VTIMEZONE, from the changes the system knows, under an
    // identifier of ours ("/" first: no reader takes it for a zone of its own).
    // Named after the zone, unless libical knows that name for other times.
    const auto fits = [](const QByteArray &n) { return isZoneName(n) && !icaltimezone_get_builtin_timezone(n.constData()); };
    QByteArray name = inputs.system.id();
    if (!fits(name)) {
        const auto named = std::find_if(names.cbegin(), names.cend(), fits);
        name = named != names.cend() ? *named : QByteArrayLiteral("local");
    }
    const QByteArray tzid = QByteArrayLiteral("/velbra-zevi/") + name;
    // The system's own name is part of the key, since two zones may share a tzid: both could end
    // up as "local".
    const QByteArray key = tzid + '\x1f' + inputs.system.id();
    const QMutexLocker lock(&made);
    if (icaltimezone *zone = generated.value(key))
        return zone;
    icaltimezone *zone = icaltimezone_new();
    if (!icaltimezone_set_component(zone, vtimezoneOf(inputs.system, tzid))) {
        icaltimezone_free(zone, 1);
        return nullptr;
    }
    generated.insert(key, zone);
    return zone;
}

icaltimezone *localZone()
{
    return zoneFor(systemZoneInputs());
}

QByteArray zoneDefinition(icaltimezone *zone)
{
    icalcomponent *definition = zone ? icaltimezone_get_component(zone) : nullptr;
    if (!definition)
        return QByteArray();
    char *text = icalcomponent_as_ical_string_r(definition);
    const QByteArray out(text ? text : "");
    free(text);
    return out;
}

// The caller owns the returned component and frees it. A null `zone` writes the times in UTC; a
// zoned event needs that zone's definition beside it, which zoneDefinition() gives.
icalcomponent *makeVEvent(const SystemCalendarEvent &event, icaltimezone *zone)
{
    icalcomponent *vevent = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(vevent, icalproperty_new_uid(event.uid.toUtf8().constData()));
    icalcomponent_add_property(vevent, icalproperty_new_dtstamp(utcTime(QDateTime::currentDateTimeUtc())));
    icalcomponent_add_property(vevent, icalproperty_new_summary(event.title.toUtf8().constData()));
    if (event.allDay) {
        const QDate first = event.start.toLocalTime().date();
        const QDate last = event.end.isValid() ? event.end.toLocalTime().date() : first;
        icalcomponent_add_property(vevent, icalproperty_new_dtstart(localDate(first)));
        // `end` is the last day included, while DTEND is the day after it: 3 May to 4 May gives
        // DTEND 5 May. An end before the start counts as the start day, so the event lasts at
        // least a day.
        icalcomponent_add_property(vevent, icalproperty_new_dtend(localDate(std::max(first, last).addDays(1))));
    } else {
        icalcomponent_add_property(vevent, zonedTime(event.start, zone, &icalproperty_new_dtstart));
        icalcomponent_add_property(
            vevent, zonedTime(event.end.isValid() ? event.end : event.start, zone, &icalproperty_new_dtend));
    }
    if (!event.notes.isEmpty())
        icalcomponent_add_property(vevent, icalproperty_new_description(event.notes.toUtf8().constData()));
    if (!event.location.isEmpty())
        icalcomponent_add_property(vevent, icalproperty_new_location(event.location.toUtf8().constData()));
    if (event.rule) {
        icalrecurrencetype rule;
        // Sets every part of the rule to unused; the structure starts with undefined contents.
        // With neither count nor end date the series has no last occurrence.
        icalrecurrencetype_clear(&rule);
        rule.freq = frequency(*event.rule);
        rule.interval = 1;
        icalcomponent_add_property(vevent, icalproperty_new_rrule(rule));
    }
    if (event.alarmOffsetSeconds) {
        icalcomponent *alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(alarm, icalproperty_new_description(event.title.toUtf8().constData()));
        icaltriggertype trigger;
        // A null time makes the trigger relative to the start; -900 is written as -PT15M, a
        // quarter of an hour before.
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_from_int(int(*event.alarmOffsetSeconds));
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_component(vevent, alarm);
    }
    return vevent;
}

// Expects a bare VEVENT; null or another component, a VCALENDAR included, gives nothing. The
// values are copied, so the component may be freed afterwards.
std::optional<SystemCalendarEvent> readVEvent(icalcomponent *component)
{
    if (!component || icalcomponent_isa(component) != ICAL_VEVENT_COMPONENT)
        return std::nullopt;
    SystemCalendarEvent event;
    event.uid = uidOf(component);
    event.title = text(icalcomponent_get_summary(component));
    event.notes = text(icalcomponent_get_description(component));
    event.location = text(icalcomponent_get_location(component));
    const icaltimetype start = icalcomponent_get_dtstart(component);
    const icaltimetype end = icalcomponent_get_dtend(component);
    event.allDay = start.is_date;
    event.start = instantOf(start);
    // Undoes the extra day of makeVEvent(): DTEND 5 May becomes 4 May, midnight local time.
    event.end = event.allDay && !icaltime_is_null_time(end) ? QDateTime(dateOf(end).addDays(-1), QTime(0, 0)).toUTC()
                                                            : instantOf(end);
    // Of the rule only the frequency is read, and of several alarms only the first.
    if (icalproperty *rrule = icalcomponent_get_first_property(component, ICAL_RRULE_PROPERTY))
        event.rule = frequency(icalproperty_get_rrule(rrule).freq);
    if (icalcomponent *alarm = icalcomponent_get_first_component(component, ICAL_VALARM_COMPONENT)) {
        if (icalproperty *trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY))
            event.alarmOffsetSeconds = icaldurationtype_as_int(icalproperty_get_trigger(trigger).duration);
    }
    return event;
}

QString uidOf(icalcomponent *component)
{
    return text(icalcomponent_get_uid(component));
}

} // namespace ICalEvents
