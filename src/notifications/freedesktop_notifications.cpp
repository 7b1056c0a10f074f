/*
 * Keeps notification requests in memory, mirrors them to a JSON file and hands each to the D-Bus
 * server when its trigger falls due. add() and removePending() change the list and start a
 * zero-delay timer; its flush() saves the list and arms the delivery timer, which runs
 * deliverDue(). That method saves before it calls show(), so m_lastCheck has already moved when a
 * notification goes out. The server's id arrives in an asynchronous reply and fills the two id
 * maps, through which its signals and removeDelivered() find the request again. Requests tied to a
 * session stay held until setSession() names it.
 */
#include "notifications/freedesktop_notifications.h"

#include "platform/background.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString notificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString notificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString notificationsInterface = QStringLiteral("org.freedesktop.Notifications");
// The timer looks again at least this often (suspend, clock changes).
constexpr qint64 longestWaitMs = 60 * 60 * 1000;

// The fields of both kinds are written whatever the kind is; month and day are left out when
// unset, so that triggerFromJson() leaves them unset too.
QJsonObject triggerToJson(const NotificationTrigger &t)
{
    QJsonObject o{{QStringLiteral("kind"), t.kind == NotificationTrigger::Kind::calendar ? QStringLiteral("calendar")
                                                                                           : QStringLiteral("interval")},
                  {QStringLiteral("intervalMs"), double(t.intervalMs)},
                  {QStringLiteral("hour"), t.hour},
                  {QStringLiteral("minute"), t.minute},
                  {QStringLiteral("repeats"), t.repeats}};
    if (t.month)
        o.insert(QStringLiteral("month"), *t.month);
    if (t.day)
        o.insert(QStringLiteral("day"), *t.day);
    return o;
}

// Any kind other than "calendar" is read as an interval, which then needs a positive length: an
// empty object gives an interval of 0 ms and so no trigger.
std::optional<NotificationTrigger> triggerFromJson(const QJsonObject &o)
{
    NotificationTrigger t;
    t.kind = o.value(QStringLiteral("kind")).toString() == QLatin1String("calendar")
        ? NotificationTrigger::Kind::calendar
        : NotificationTrigger::Kind::timeInterval;
    t.intervalMs = qint64(o.value(QStringLiteral("intervalMs")).toDouble());
    t.hour = o.value(QStringLiteral("hour")).toInt();
    t.minute = o.value(QStringLiteral("minute")).toInt();
    t.repeats = o.value(QStringLiteral("repeats")).toBool();
    if (o.contains(QStringLiteral("month")))
        t.month = o.value(QStringLiteral("month")).toInt();
    if (o.contains(QStringLiteral("day")))
        t.day = o.value(QStringLiteral("day")).toInt();
    // Only the fields of the trigger's own kind are checked; an interval may carry any hour or
    // minute.
    const bool valid = t.kind == NotificationTrigger::Kind::timeInterval
        ? t.intervalMs > 0
        : t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && (!t.month || (*t.month >= 1 && *t.month <= 12))
            && (!t.day || (*t.day >= 1 && *t.day <= 31));
    if (!valid)
        return std::nullopt;
    return t;
}

// Requests are counted from when they were added, and from the last check.
QDateTime countedFrom(const NotificationRequest &request, const QDateTime &lastCheck)
{
    // Added at 10:00 with a last check at 09:00, a request counts from 10:00, so no date before it
    // existed matches. With a last check at 11:00 it counts from 11:00, so a date already handled
    // is not found again.
    return std::max(request.scheduledAt, lastCheck);
}

// Set by setCurrent() and not owned here; null means the desktop's own object is used.
SystemNotifications *chosenNotifications = nullptr;

// Lets the exit routine, a plain function without an object, reach the instance made by current().
// The destructor sets it back to null.
FreedesktopNotifications *desktopNotifications = nullptr;

void finishDesktopWrites()
{
    if (desktopNotifications)
        desktopNotifications->finishWrites();
}

// The state file of the requests, as it should be: nothing when no request
// waits and no session is named.
void writeState(const QString &stateFile, const QList<NotificationRequest> &pending, const QDateTime &lastCheck,
                const QString &session)
{
    // With nothing to remember the file is removed rather than written empty; load() then starts
    // from its defaults.
    if (pending.isEmpty() && session.isEmpty()) {
        if (QFileInfo::exists(stateFile))
            QFile::remove(stateFile);
        return;
    }
    QJsonArray requests;
    for (const NotificationRequest &r : pending)
        requests.append(QJsonObject{{QStringLiteral("identifier"), r.identifier},
                                    {QStringLiteral("title"), r.title},
                                    {QStringLiteral("body"), r.body},
                                    {QStringLiteral("sound"), r.sound},
                                    {QStringLiteral("critical"), r.critical},
                                    {QStringLiteral("session"), r.session},
                                    {QStringLiteral("scheduledAt"), r.scheduledAt.toUTC().toString(Qt::ISODate)},
                                    {QStringLiteral("trigger"), triggerToJson(r.trigger)}});
    // Qt::ISODate in UTC holds whole seconds: 10:00:00.700 is read back as 10:00:00.
    const QJsonObject root{{QStringLiteral("lastCheck"), lastCheck.toUTC().toString(Qt::ISODate)},
                           {QStringLiteral("session"), session},
                           {QStringLiteral("requests"), requests}};
    // The data folder is made when missing, never the home it lives in.
    const QDir folder = QFileInfo(stateFile).absoluteDir();
    // Goes on when the folder exists, or when its parent exists and the folder can be made.
    // Otherwise nothing is written and the state lives in memory alone.
    if (!folder.exists() && !(QFileInfo(folder.absolutePath()).dir().exists() && QDir().mkpath(folder.absolutePath())))
        return;
    // QSaveFile writes to a temporary file and commit() puts it in place, so a write that fails
    // half way leaves the previous state readable.
    QSaveFile file(stateFile);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

} // namespace

SystemNotifications &SystemNotifications::current()
{
    // Looked at on each call, so an object set before the first use keeps the desktop one, with
    // its bus calls and state file, from being made at all.
    if (chosenNotifications)
        return *chosenNotifications;
    // Made once, on first use, and kept for the whole run; its last writes
    // are finished when the application ends.
    static auto *desktop = [] {
        desktopNotifications =
            new FreedesktopNotifications(QDBusConnection::sessionBus(), FreedesktopNotifications::defaultStateFile());
        // The routine runs while the application object is being destroyed, which a local static
        // pointer alone would not bring about: the object it points to is not deleted here.
        if (QCoreApplication::instance())
            qAddPostRoutine(finishDesktopWrites);
        return desktopNotifications;
    }();
    return *desktop;
}

// The caller keeps ownership and must pass null, or another object, before destroying this one.
void SystemNotifications::setCurrent(SystemNotifications *notifications)
{
    chosenNotifications = notifications;
}

FreedesktopNotifications::FreedesktopNotifications(const QDBusConnection &bus, const QString &stateFile,
                                                   std::function<QDateTime()> clock, QObject *parent)
    : SystemNotifications(parent)
    , m_bus(bus)
    , m_stateFile(stateFile)
    , m_clock(std::move(clock))
    , m_writes(std::make_unique<SerialJobs>())
    , m_lastWrite(std::make_shared<std::atomic<quint64>>(0))
{
    // Single shot, because reschedule() works out a new wait after each delivery.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &FreedesktopNotifications::deliverDue);
    m_flushTimer.setSingleShot(true);
    // A zero interval fires once control is back in the event loop, after all the calls of the
    // current turn.
    m_flushTimer.setInterval(0);
    connect(&m_flushTimer, &QTimer::timeout, this, &FreedesktopNotifications::flush);
    // Both questions are sent without waiting; authorizationStatus() reads the replies when it
    // first needs them.
    if (m_bus.isConnected() && m_bus.interface()) {
        QDBusConnectionInterface *bus = m_bus.interface();
        m_registeredReply = bus->asyncCall(QStringLiteral("NameHasOwner"), notificationsService);
        m_activatableReply = bus->asyncCall(QStringLiteral("ListActivatableNames"));
        auto *watcher = new QDBusServiceWatcher(notificationsService, m_bus,
                                                QDBusServiceWatcher::WatchForRegistration
                                                    | QDBusServiceWatcher::WatchForUnregistration,
                                                this);
        // A registration or its end seen here fills the optional directly, so an older reply to
        // NameHasOwner is no longer read.
        connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] { m_serverRegistered = true; });
        connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] { m_serverRegistered = false; });
    }
    // These connections are made by name: the slot signatures in the strings must stay in step
    // with the private slots and with the argument types the server sends.
    m_bus.connect(notificationsService, notificationsPath, notificationsInterface, QStringLiteral("ActionInvoked"),
                  this, SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(notificationsService, notificationsPath, notificationsInterface,
                  QStringLiteral("NotificationClosed"), this, SLOT(onNotificationClosed(uint, uint)));
    // Last, since it may deliver at once and then needs the clock, the timers, the bus and the
    // write queue.
    load();
}

FreedesktopNotifications::~FreedesktopNotifications()
{
    // Comes first, while the members that persist() copies from still exist.
    finishWrites();
    if (desktopNotifications == this)
        desktopNotifications = nullptr;
}

void FreedesktopNotifications::finishWrites()
{
    // An active flush timer means that changes are not saved yet. They are saved now, without
    // arming the delivery timer.
    if (m_flushTimer.isActive()) {
        m_flushTimer.stop();
        persist();
    }
    m_writes->wait();
}

QString FreedesktopNotifications::defaultStateFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Velbra Zevi/notifications.json");
}

// The time stamps and comparisons of this class go through here, so a clock given at construction
// governs them all.
QDateTime FreedesktopNotifications::now() const
{
    return (m_clock ? m_clock() : QDateTime::currentDateTime()).toUTC();
}

// May block on the first call, until the bus has answered the questions asked at construction;
// later calls use the stored answers.
NotificationAuthorization FreedesktopNotifications::authorizationStatus() const
{
    if (!m_bus.isConnected())
        return NotificationAuthorization::denied;
    if (!m_bus.interface())
        return NotificationAuthorization::denied;
    // An empty optional means that neither the watcher nor an earlier call has settled it. A
    // failed reply counts as false.
    if (!m_serverRegistered) {
        m_registeredReply.waitForFinished();
        m_serverRegistered = m_registeredReply.isValid() && m_registeredReply.value();
    }
    if (!m_serverActivatable) {
        m_activatableReply.waitForFinished();
        m_serverActivatable = m_activatableReply.isValid() && m_activatableReply.value().contains(notificationsService);
    }
    // Either is enough: the bus starts an activatable server when the first message is sent to it.
    // Both optionals were filled above.
    return *m_serverRegistered || *m_serverActivatable ? NotificationAuthorization::authorized
                                                       : NotificationAuthorization::denied;
}

void FreedesktopNotifications::requestAuthorization(std::function<void(bool granted)> answer)
{
    if (!answer)
        return;
    const bool granted = authorizationStatus() == NotificationAuthorization::authorized;
    // The status is read now but answered in a later turn, so the caller is not called back from
    // inside its own call. The answer is dropped if this object is destroyed first.
    QTimer::singleShot(0, this, [answer, granted] { answer(granted); });
}

// Replaces the waiting request with the same identifier at its place in the list, or appends a new
// one.
void FreedesktopNotifications::add(const NotificationRequest &request)
{
    NotificationRequest stamped = request;
    // Whatever time the caller set is overwritten: adding again restarts the count of an interval.
    stamped.scheduledAt = now();
    // With no current session the field stays empty, and isHeld() then lets the request through.
    if (stamped.session.isEmpty())
        stamped.session = m_session;
    // Found by identifier without a walk of the list: a first refresh adds thousands.
    if (m_positions.size() != m_pending.size()) {
        // Filled from the end, so that the first of two equal identifiers wins: for A, B, A the
        // last insert sets A to 0.
        m_positions.clear();
        for (qsizetype i = m_pending.size() - 1; i >= 0; --i)
            m_positions.insert(m_pending.at(i).identifier, i);
    }
    const auto found = m_positions.constFind(request.identifier);
    // Equal sizes do not prove that the map matches the list, so the position found is checked
    // against the request that stands there.
    if (found != m_positions.cend() && found.value() < m_pending.size()
        && m_pending.at(found.value()).identifier == request.identifier) {
        m_pending[found.value()] = stamped;
    } else {
        // The size is read before the append, when it is still the position the new request will
        // take.
        m_positions.insert(stamped.identifier, m_pending.size());
        m_pending.append(stamped);
    }
    flushLater();
}

void FreedesktopNotifications::removePending(const QStringList &identifiers)
{
    // Looked up in a set: a refresh withdraws thousands at once.
    const QSet<QString> withdrawn(identifiers.cbegin(), identifiers.cend());
    // When nothing was withdrawn the list is unchanged, and neither a write nor a new timer is
    // needed.
    if (m_pending.removeIf([&](const NotificationRequest &r) { return withdrawn.contains(r.identifier); }) == 0)
        return;
    // Removal shifts the positions; the emptied map makes the next add() build it again.
    m_positions.clear();
    flushLater();
}

void FreedesktopNotifications::flushLater()
{
    // A timer already running covers this change too, which gives one write for many calls.
    if (!m_flushTimer.isActive())
        m_flushTimer.start();
}

void FreedesktopNotifications::flush()
{
    m_flushTimer.stop();
    persist();
    reschedule();
}

// Walks the shown notifications because they are keyed by server id, and closes each one that
// carries a withdrawn identifier.
void FreedesktopNotifications::removeDelivered(const QStringList &identifiers)
{
    const QSet<QString> withdrawn(identifiers.cbegin(), identifiers.cend());
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        if (!withdrawn.contains(it.value())) {
            ++it;
            continue;
        }
        // The reply is not waited for. The entries go at once, so the closing signal that follows
        // finds nothing left to remove.
        m_bus.asyncCall(QDBusMessage::createMethodCall(notificationsService, notificationsPath, notificationsInterface,
                                                       QStringLiteral("CloseNotification"))
                        << it.key());
        // Done before the erase, after which this iterator's key can no longer be read.
        m_shownSessions.remove(it.key());
        it = m_shown.erase(it);
    }
}

// A request without a session is not held. One of session A is held until setSession() has run,
// even if the file already named A, and afterwards only if another session is current.
bool FreedesktopNotifications::isHeld(const NotificationRequest &request) const
{
    return !request.session.isEmpty() && (!m_sessionNamed || request.session != m_session);
}

bool FreedesktopNotifications::setSession(const QString &session)
{
    // Compared with the name load() read from the file, so reopening the session of the last run
    // returns false.
    const bool changed = session != m_session;
    m_session = session;
    m_sessionNamed = true;
    // What another session asked for is neither kept nor left on the desktop.
    m_pending.removeIf([&](const NotificationRequest &r) { return !r.session.isEmpty() && r.session != session; });
    // Positions may have shifted, as in removePending().
    m_positions.clear();
    // The identifiers are gathered first, because removeDelivered() erases from both maps and
    // would upset this walk.
    QStringList shownElsewhere;
    for (auto it = m_shownSessions.cbegin(); it != m_shownSessions.cend(); ++it) {
        if (!it.value().isEmpty() && it.value() != session)
            shownElsewhere.append(m_shown.value(it.key()));
    }
    if (!shownElsewhere.isEmpty())
        removeDelivered(shownElsewhere);
    persist();
    // Releases what load() held back, so it has to come after the session is named.
    deliverDue();
    return changed;
}

// The test given to removeIf() does two jobs: it copies out what is due and tells whether the
// request leaves the list.
void FreedesktopNotifications::deliverDue()
{
    const QDateTime at = now();
    // Without a valid last check the count starts now, so nothing earlier is looked for.
    const QDateTime since = m_lastCheck.isValid() ? m_lastCheck : at;
    QList<NotificationRequest> due;
    m_pending.removeIf([&](const NotificationRequest &r) {
        if (isHeld(r))
            return false;
        // One date is asked for per request, so a repeating one that missed three dates is shown
        // once, not three times.
        const std::optional<QDateTime> next = r.trigger.nextFireDate(r.scheduledAt, countedFrom(r, since));
        if (!next || *next > at)
            return false;
        due.append(r);
        // Shown once; a repeating one waits for its next date.
        return !r.trigger.repeats;
    });
    m_positions.clear();
    // Moved and saved before anything is shown: once that write is done, a restart does not show
    // the same requests again.
    m_lastCheck = at;
    persist();
    // Works on the copies in `due`: a slot connected to delivered() may add or withdraw requests,
    // which changes m_pending.
    for (const NotificationRequest &request : due) {
        show(request);
        Q_EMIT delivered(request.identifier);
    }
    reschedule();
}

void FreedesktopNotifications::show(const NotificationRequest &request)
{
    // Zero asks the server for a new notification; the id of one still shown makes the new text
    // take its place.
    uint replaces = 0;
    for (auto it = m_shown.cbegin(); it != m_shown.cend(); ++it) {
        if (it.value() == request.identifier)
            replaces = it.key();
    }
    QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("velbra-zevi")}};
    if (!request.sound)
        hints.insert(QStringLiteral("suppress-sound"), true);
    // The urgency hint has to travel as a D-Bus byte, hence the uchar; 2 is the protocol's
    // critical level.
    if (request.critical)
        hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(2)));
    QDBusMessage call = QDBusMessage::createMethodCall(notificationsService, notificationsPath, notificationsInterface,
                                                       QStringLiteral("Notify"));
    // Order and types are fixed by Notify: application, replaced id, icon, title, body, pairs of
    // action key and label, hints, and a timeout that -1 leaves to the server.
    call << QStringLiteral("Velbra Zevi") << replaces << QStringLiteral("velbra-zevi") << request.title << request.body
         << QStringList{QStringLiteral("default"), QStringLiteral("Ouvrir")} << hints << -1;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    // Copied, since `request` belongs to the caller's list and is gone when the reply comes.
    const QString identifier = request.identifier;
    const QString session = request.session;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, identifier, session](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<uint> reply = *w;
        // After a failed call nothing is recorded, so the request cannot be activated or closed
        // later.
        if (reply.isValid()) {
            m_shown.insert(reply.value(), identifier);
            m_shownSessions.insert(reply.value(), session);
        }
        // Deleted later because its own signal is still being emitted.
        w->deleteLater();
    });
}

// The server's signal also reaches programs that did not send the notification, so an id missing
// from m_shown is ignored. The key is not looked at, as show() offers a single action.
void FreedesktopNotifications::onActionInvoked(uint id, const QString &actionKey)
{
    Q_UNUSED(actionKey)
    const auto found = m_shown.constFind(id);
    if (found != m_shown.cend())
        Q_EMIT activated(found.value());
}

// Whatever the reason, the id is forgotten, and the next show() of this identifier asks for a new
// notification.
void FreedesktopNotifications::onNotificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason)
    m_shown.remove(id);
    m_shownSessions.remove(id);
}

void FreedesktopNotifications::reschedule()
{
    const QDateTime at = now();
    std::optional<QDateTime> soonest;
    for (const NotificationRequest &r : m_pending) {
        // A held request must not arm the timer: deliverDue() would leave it in place, and an
        // overdue one would bring a zero wait again and again.
        if (isHeld(r))
            continue;
        // Counted from the same point as in deliverDue(), so the date waited for is the one found
        // due there.
        const std::optional<QDateTime> next =
            r.trigger.nextFireDate(r.scheduledAt, countedFrom(r, m_lastCheck.isValid() ? m_lastCheck : at));
        if (next && (!soonest || *next < *soonest))
            soonest = next;
    }
    if (!soonest) {
        m_timer.stop();
        return;
    }
    // A date 3 hours away gives a wait of 1 hour, after which deliverDue() finds nothing and comes
    // back here. An overdue date gives 0. Firing slightly early is harmless for the same reason:
    // the rest is waited for anew.
    const qint64 wait = std::clamp<qint64>(at.msecsTo(*soonest), 0, longestWaitMs);
    m_timer.start(int(wait));
}

void FreedesktopNotifications::load()
{
    QFile file(m_stateFile);
    // A missing file has size 0 and then fails to open; one above 1 MiB is not read. Either way
    // the list starts empty.
    if (file.size() <= 1024 * 1024 && file.open(QIODevice::ReadOnly)) {
        // Text that is not valid JSON gives an empty object, and so the defaults below.
        const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        m_lastCheck = QDateTime::fromString(root.value(QStringLiteral("lastCheck")).toString(), Qt::ISODate);
        // Remembered but not yet named: m_sessionNamed stays false until setSession().
        m_session = root.value(QStringLiteral("session")).toString();
        for (const QJsonValue &value : root.value(QStringLiteral("requests")).toArray()) {
            const QJsonObject o = value.toObject();
            const std::optional<NotificationTrigger> trigger = triggerFromJson(o.value(QStringLiteral("trigger")).toObject());
            NotificationRequest r;
            r.identifier = o.value(QStringLiteral("identifier")).toString();
            r.title = o.value(QStringLiteral("title")).toString();
            r.body = o.value(QStringLiteral("body")).toString();
            r.sound = o.value(QStringLiteral("sound")).toBool(true);
            r.critical = o.value(QStringLiteral("critical")).toBool(false);
            r.session = o.value(QStringLiteral("session")).toString();
            r.scheduledAt = QDateTime::fromString(o.value(QStringLiteral("scheduledAt")).toString(), Qt::ISODate);
            // An entry that cannot be used is skipped by itself; the others are still read.
            if (!trigger || r.identifier.isEmpty() || !r.scheduledAt.isValid())
                continue;
            r.trigger = *trigger;
            // Appended directly, since add() would replace scheduledAt with the present time. The
            // position map stays empty until the first add().
            m_pending.append(r);
        }
    }
    // What fell due while the application was closed shows now, once; when
    // the requests belong to a session, once the session open is known.
    if (!m_lastCheck.isValid())
        m_lastCheck = now();
    if (m_session.isEmpty())
        deliverDue();
}

// The counter of writes leaves out the calls that merely remove the file, when neither a request
// nor a session remains.
void FreedesktopNotifications::persist() const
{
    // Written by the thread of the writes, away from the window: a file
    // written while a large session is saved may wait a long while for the
    // disk. The state is taken now; the newest is written last.
    if (!m_pending.isEmpty() || !m_session.isEmpty())
        ++m_stateWrites;
    // Numbers this write, which makes the jobs still queued before it outdated.
    const quint64 write = ++*m_lastWrite;
    // The job captures copies and the shared counter, not `this`, so it reads no member while the
    // list goes on changing. If writes 1, 2 and 3 are queued before the first starts, 1 and 2 see
    // 3 in the counter and do nothing.
    m_writes->run([last = m_lastWrite, write, file = m_stateFile, pending = m_pending, lastCheck = m_lastCheck,
                   session = m_session] {
        if (write == last->load())
            writeState(file, pending, lastCheck, session);
    });
}
