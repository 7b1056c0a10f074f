#include "platform/ics_system_calendar.h"

#include "platform/ical_events.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString sourceID = QStringLiteral("file");

struct ReadFile
{
    icalcomponent *root = nullptr; // null when there is no file or it cannot be read
    // There is a file, but not one libical reads whole: it must not be written over.
    bool damaged = false;
};

ReadFile readCalendarFile(const QString &path)
{
    ReadFile read;
    QFile file(path);
    if (!file.exists())
        return read;
    if (!file.open(QIODevice::ReadOnly)) {
        read.damaged = true;
        return read;
    }
    const QByteArray data = file.readAll();
    if (data.trimmed().isEmpty())
        return read;
    read.root = icalparser_parse_string(data.constData());
    if (read.root && icalcomponent_isa(read.root) != ICAL_VCALENDAR_COMPONENT) {
        icalcomponent_free(read.root);
        read.root = nullptr;
    }
    read.damaged = !read.root || icalcomponent_count_errors(read.root) > 0;
    return read;
}

icalcomponent *readCalendar(const QString &path)
{
    return readCalendarFile(path).root;
}

// A free name beside the file for keeping it: "Atelier.illisible-20261218-143000.ics".
QString asidePath(const QString &path)
{
    const QFileInfo info(path);
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".illisible-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = stem + QStringLiteral(".ics");
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".ics");
    return candidate;
}

icalcomponent *newCalendar()
{
    icalcomponent *root = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
    icalcomponent_add_property(root, icalproperty_new_version("2.0"));
    icalcomponent_add_property(root, icalproperty_new_prodid("-//Velbra//Velbra Zevi//FR"));
    icalproperty *name = icalproperty_new_x("Velbra Zevi");
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(root, name);
    return root;
}

// The zone's VTIMEZONE once in the file (a file written by hand may hold it already).
void addZone(icalcomponent *root, icaltimezone *zone)
{
    const char *tzid = icaltimezone_get_tzid(zone);
    for (icalcomponent *c = icalcomponent_get_first_component(root, ICAL_VTIMEZONE_COMPONENT); c;
         c = icalcomponent_get_next_component(root, ICAL_VTIMEZONE_COMPONENT)) {
        icalproperty *id = icalcomponent_get_first_property(c, ICAL_TZID_PROPERTY);
        if (id && tzid && qstrcmp(icalproperty_get_tzid(id), tzid) == 0)
            return;
    }
    if (icalcomponent *definition = icaltimezone_get_component(zone))
        icalcomponent_add_component(root, icalcomponent_new_clone(definition));
}

} // namespace

IcsSystemCalendar::IcsSystemCalendar(const QString &path)
    : m_path(path)
    , m_id(QFileInfo(path).fileName())
{
}

QList<SystemCalendarInfo> IcsSystemCalendar::calendars()
{
    if (!QFileInfo::exists(m_path))
        return {};
    return {{m_id, QStringLiteral("Velbra Zevi"), sourceID, true}};
}

QList<SystemCalendarSource> IcsSystemCalendar::sources()
{
    return {{sourceID, QStringLiteral("Fichier iCalendar"), SystemCalendarSource::Type::local}};
}

SystemCalendar::Created IcsSystemCalendar::createCalendar(const QString &, const QString &)
{
    const QMutexLocker lock(&m_mutex);
    // A file already there is kept whole: the copy replaces only its own events.
    if (QFileInfo::exists(m_path))
        return {m_id, {}};
    if (const std::optional<QString> error = write({}, {}, true))
        return {{}, *error};
    return {m_id, {}};
}

bool IcsSystemCalendar::hasCalendar(const QString &id)
{
    return id == m_id && QFileInfo::exists(m_path);
}

QStringList IcsSystemCalendar::eventIDs(const QString &id)
{
    const QMutexLocker lock(&m_mutex);
    QStringList ids;
    if (id != m_id)
        return ids;
    icalcomponent *root = readCalendar(m_path);
    if (!root)
        return ids;
    for (icalcomponent *c = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
        const QString uid = ICalEvents::uidOf(c);
        if (!ids.contains(uid))
            ids.append(uid);
    }
    icalcomponent_free(root);
    return ids;
}

bool IcsSystemCalendar::removeEvent(const QString &id, const QString &eventID)
{
    const QMutexLocker lock(&m_mutex);
    if (id != m_id)
        return false;
    m_removed.insert(eventID);
    return true;
}

std::optional<QString> IcsSystemCalendar::saveEvent(const QString &id, const SystemCalendarEvent &event)
{
    const QMutexLocker lock(&m_mutex);
    if (id != m_id)
        return QStringLiteral("Calendrier introuvable");
    m_added.append(event);
    return std::nullopt;
}

std::optional<QString> IcsSystemCalendar::commit(const QString &id)
{
    const QMutexLocker lock(&m_mutex);
    const QList<SystemCalendarEvent> added = std::exchange(m_added, {});
    const QSet<QString> removed = std::exchange(m_removed, {});
    if (id != m_id)
        return QStringLiteral("Calendrier introuvable");
    return write(added, removed, false);
}

std::optional<QString> IcsSystemCalendar::write(const QList<SystemCalendarEvent> &add, const QSet<QString> &remove,
                                                bool create)
{
    ReadFile read;
    if (!create)
        read = readCalendarFile(m_path);
    // A file libical cannot read whole is kept aside, under a name of its own,
    // before ours is written (with what could be read of it).
    if (read.damaged) {
        const QString aside = asidePath(m_path);
        if (!QFile::rename(m_path, aside)) {
            if (read.root)
                icalcomponent_free(read.root);
            return QStringLiteral("Le fichier « %1 » est illisible et n'a pas pu être mis de côté : il n'a pas été modifié.")
                .arg(QFileInfo(m_path).fileName());
        }
        if (read.root)
            icalcomponent_strip_errors(read.root);
        m_notice = QStringLiteral("Le fichier « %1 » était illisible : il a été conservé sous le nom « %2 », "
                                  "et Velbra Zevi a écrit un nouveau fichier.")
                       .arg(QFileInfo(m_path).fileName(), QFileInfo(aside).fileName());
    }
    icalcomponent *root = read.root ? read.root : newCalendar();
    QList<icalcomponent *> gone;
    for (icalcomponent *c = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
        if (remove.contains(ICalEvents::uidOf(c)))
            gone.append(c);
    }
    for (icalcomponent *c : gone) {
        icalcomponent_remove_component(root, c);
        icalcomponent_free(c);
    }
    icaltimezone *zone = ICalEvents::localZone();
    bool zoned = false;
    for (const SystemCalendarEvent &event : add) {
        icalcomponent_add_component(root, ICalEvents::makeVEvent(event, zone));
        zoned = zoned || !event.allDay;
    }
    if (zone && zoned)
        addZone(root, zone);
    char *text = icalcomponent_as_ical_string_r(root);
    const QByteArray data(text ? text : "");
    free(text);
    icalcomponent_free(root);

    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return QStringLiteral("Écriture du fichier « %1 » impossible : %2").arg(QFileInfo(m_path).fileName(), file.errorString());
    return std::nullopt;
}

QString IcsSystemCalendar::takeNotice()
{
    const QMutexLocker lock(&m_mutex);
    return std::exchange(m_notice, {});
}

QList<SystemCalendarEvent> IcsSystemCalendar::readEvents()
{
    const QMutexLocker lock(&m_mutex);
    QList<SystemCalendarEvent> events;
    icalcomponent *root = readCalendar(m_path);
    if (!root)
        return events;
    for (icalcomponent *c = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
        if (const std::optional<SystemCalendarEvent> event = ICalEvents::readVEvent(c))
            events.append(*event);
    }
    icalcomponent_free(root);
    return events;
}
