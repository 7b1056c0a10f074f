#include "platform/ical_events.h"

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

} // namespace

icaltimezone *localZone()
{
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (id.isEmpty() || id == "UTC" || id == "Etc/UTC")
        return nullptr;
    return icaltimezone_get_builtin_timezone(id.constData());
}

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
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_from_int(int(*event.alarmOffsetSeconds));
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_component(vevent, alarm);
    }
    return vevent;
}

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
    event.end = event.allDay && !icaltime_is_null_time(end) ? QDateTime(dateOf(end).addDays(-1), QTime(0, 0)).toUTC()
                                                            : instantOf(end);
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
