#include "platform/ics_system_calendar.h"

#include "platform/ical_events.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString sourceID = QStringLiteral("file");
// Far above any session's calendar.
constexpr qint64 maxCalendarFileSize = qint64(256) << 20;

// What stands at the file's place, its links not followed.
enum class Place { none, file, link, other };

Place placeOf(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return Place::none;
    if (S_ISREG(info.st_mode))
        return Place::file;
    return S_ISLNK(info.st_mode) ? Place::link : Place::other;
}

struct ReadFile
{
    icalcomponent *root = nullptr; // null when there is no file of ours or it cannot be read
    // There is a file, but not one libical reads whole: it must not be written over.
    bool damaged = false;
    // Neither a regular file nor a link stands there (a FIFO, a device, a
    // folder): nothing is read from it nor written in its place.
    bool foreign = false;
};

// Only a regular file is read, opened without waiting (a FIFO put in its
// place would wait for a writer for good) and without following a link: a
// link is not ours, and its target is never read nor written.
ReadFile readCalendarFile(const QString &path)
{
    ReadFile read;
    const Place place = placeOf(path);
    if (place == Place::none || place == Place::link)
        return read;
    if (place == Place::other) {
        read.foreign = true;
        return read;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Replaced by a link meanwhile, or not readable.
        read.damaged = errno != ELOOP;
        return read;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        read.foreign = true;
        return read;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        read.damaged = true;
        return read;
    }
    if (info.st_size > maxCalendarFileSize) {
        read.damaged = true;
        return read;
    }
    const QByteArray data = file.readAll();
    if (data.size() > maxCalendarFileSize || file.error() != QFileDevice::NoError) {
        read.damaged = true;
        return read;
    }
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

QString notRegular(const QString &path)
{
    return QStringLiteral("« %1 » n'est pas un fichier ordinaire : Velbra Zevi n'y a rien écrit.")
        .arg(QFileInfo(path).fileName());
}

// Puts `data` at `path` through a staging file beside it that then takes its
// place in one rename: a reader never finds half a file, and a link standing
// there is replaced, never written through. An existing file keeps its
// permissions; a new one is its owner's only.
std::optional<QString> replaceWith(const QString &path, const QByteArray &data)
{
    const QFileInfo info(path);
    const auto failed = [&](const QString &why) {
        return QStringLiteral("Écriture du fichier « %1 » impossible : %2").arg(info.fileName(), why);
    };
    QDir().mkpath(info.absolutePath());
    QTemporaryFile staged(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".velbra-XXXXXX"));
    if (!staged.open())
        return failed(staged.errorString());
    if (placeOf(path) == Place::file)
        staged.setPermissions(info.permissions());
    if (staged.write(data) != data.size() || !staged.flush() || ::fsync(staged.handle()) != 0)
        return failed(staged.errorString());
    staged.close();
    if (::rename(QFile::encodeName(staged.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    staged.setAutoRemove(false);
    return std::nullopt;
}

// A free name beside the file for keeping it: "Atelier.illisible-20261218-143000.ics".
QString asidePath(const QString &path)
{
    const QFileInfo info(path);
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".illisible-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = stem + QStringLiteral(".ics");
    for (int n = 2; placeOf(candidate) != Place::none; ++n)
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

void collectZoneNames(icalcomponent *component, QSet<QByteArray> &names)
{
    for (icalproperty *p = icalcomponent_get_first_property(component, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY)) {
        for (icalparameter *t = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER); t;
             t = icalproperty_get_next_parameter(p, ICAL_TZID_PARAMETER))
            names.insert(QByteArray(icalparameter_get_tzid(t)));
    }
    for (icalcomponent *c = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        collectZoneNames(c, names);
}

// The zones earlier copies wrote that no event names any more go (libical's
// prefixed names among them, which several readers cannot use); a zone that
// an event of the user names stays, and so does any other.
void dropUnusedZones(icalcomponent *root, icaltimezone *current)
{
    QSet<QByteArray> named;
    for (icalcomponent *c = icalcomponent_get_first_component(root, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(root, ICAL_ANY_COMPONENT)) {
        if (icalcomponent_isa(c) != ICAL_VTIMEZONE_COMPONENT)
            collectZoneNames(c, named);
    }
    // libical's own prefix, in every version of it.
    static const QByteArray libicalPrefix("/freeassociation.sourceforge.net/");
    const QByteArray ours(current ? icaltimezone_get_tzid(current) : nullptr);
    QList<icalcomponent *> unused;
    for (icalcomponent *c = icalcomponent_get_first_component(root, ICAL_VTIMEZONE_COMPONENT); c;
         c = icalcomponent_get_next_component(root, ICAL_VTIMEZONE_COMPONENT)) {
        icalproperty *id = icalcomponent_get_first_property(c, ICAL_TZID_PROPERTY);
        const QByteArray tzid(id ? icalproperty_get_tzid(id) : nullptr);
        const bool written = tzid.startsWith(libicalPrefix) || tzid.startsWith("/velbra-zevi/")
                             || (!ours.isEmpty() && tzid == ours);
        if (written && !named.contains(tzid))
            unused.append(c);
    }
    for (icalcomponent *c : std::as_const(unused)) {
        icalcomponent_remove_component(root, c);
        icalcomponent_free(c);
    }
}

} // namespace

IcsSystemCalendar::IcsSystemCalendar(const QString &path)
    : m_path(path)
    , m_id(QFileInfo(path).fileName())
{
}

QList<SystemCalendarInfo> IcsSystemCalendar::calendars()
{
    if (placeOf(m_path) == Place::none)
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
    if (m_stopped)
        return {{}, stoppedText()};
    // A file already there is kept whole: the copy replaces only its own
    // events. A link there is no file of ours: ours takes its place.
    const Place place = placeOf(m_path);
    if (place == Place::file)
        return {m_id, {}};
    if (place == Place::other)
        return {{}, notRegular(m_path)};
    if (const std::optional<QString> error = write({}, {}, true))
        return {{}, *error};
    return {m_id, {}};
}

bool IcsSystemCalendar::hasCalendar(const QString &id)
{
    return id == m_id && placeOf(m_path) != Place::none;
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
    if (m_stopped)
        return stoppedText();
    return write(added, removed, false);
}

void IcsSystemCalendar::stop()
{
    m_stopped = true;
}

QString IcsSystemCalendar::stoppedText()
{
    return QStringLiteral("La copie a été interrompue à la fermeture de Velbra Zevi.");
}

std::optional<QString> IcsSystemCalendar::write(const QList<SystemCalendarEvent> &add, const QSet<QString> &remove,
                                                bool create)
{
    ReadFile read;
    if (!create)
        read = readCalendarFile(m_path);
    if (read.foreign)
        return notRegular(m_path);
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
    dropUnusedZones(root, zone);
    if (zone && zoned)
        addZone(root, zone);
    char *text = icalcomponent_as_ical_string_r(root);
    const QByteArray data(text ? text : "");
    free(text);
    icalcomponent_free(root);
    return replaceWith(m_path, data);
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
