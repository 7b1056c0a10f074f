// GLib's headers name struct members "signals", which Qt defines as a keyword:
// this file compiles alone, GLib's headers before any of Qt's
// (src/platform/CMakeLists.txt).
#ifdef signals
#error "eds_system_calendar.cpp must compile alone, before any Qt header"
#endif
#include <libecal/libecal.h>

#include "platform/eds_system_calendar.h"

#include "platform/ical_events.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QHash>
#include <QSet>

namespace {

const char *const registryService = "org.gnome.evolution.dataserver.Sources5";
// Identifier of the source that holds the calendars on this computer; createCalendar() compares
// with it to choose between local and account.
const char *const localStub = "local-stub";
// Calendar backends that only read.
const QSet<QString> readOnlyBackends{QStringLiteral("webcal"), QStringLiteral("weather"), QStringLiteral("contacts"),
                                     QStringLiteral("birthdays")};
// Built-in parents that hold no calendar of ours.
const QSet<QString> closedStubs{QStringLiteral("webcal-stub"), QStringLiteral("weather-stub"),
                                QStringLiteral("contacts-stub"), QStringLiteral("birthdays-stub")};

QString text(const gchar *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

// Takes `error` over and frees it, so a caller must not touch it afterwards. The fallback serves
// when the call failed without an error or a message.
QString errorText(GError *error, const QString &fallback)
{
    const QString message = error && error->message ? QString::fromUtf8(error->message) : fallback;
    if (error)
        g_error_free(error);
    return message;
}

// The check comes first because e_source_get_extension() adds the extension when the source lacks
// it: asking alone would turn the source into a calendar.
QString backendName(ESource *source, const char *extension)
{
    if (!e_source_has_extension(source, extension))
        return QString();
    return text(e_source_backend_get_backend_name(E_SOURCE_BACKEND(e_source_get_extension(source, extension))));
}

// Owns the list and one reference on each source in it, both released at the end of the scope. A
// null registry gives an empty list, so callers can loop without a test. Copying is barred because
// two destructors would free the same list.
struct SourceList
{
    GList *list = nullptr;
    explicit SourceList(ESourceRegistry *registry, const char *extension)
        : list(registry ? e_source_registry_list_sources(registry, extension) : nullptr)
    {
    }
    ~SourceList() { g_list_free_full(list, g_object_unref); }
    SourceList(const SourceList &) = delete;
    SourceList &operator=(const SourceList &) = delete;
};

} // namespace

// One open client at a time and the changes queued for its calendar: removeEvent() and saveEvent()
// fill the queue, commit() sends it. The public methods use it with m_mutex held, except stop(),
// which touches only the cancellable.
struct EdsSystemCalendar::Private
{
    ESourceRegistry *registry = nullptr;
    QString clientID;
    ECalClient *client = nullptr;
    QStringList removed;
    GSList *added = nullptr; // ICalComponent *
    QByteArray zone;         // the VTIMEZONE of the zone the added events name
    // Every call of the service takes it: stop() cuts them short.
    GCancellable *cancellable = g_cancellable_new();

    ~Private()
    {
        dropClient();
        if (registry)
            g_object_unref(registry);
        g_object_unref(cancellable);
    }
    // Client and queue go together: changes left from one calendar would otherwise be sent to the
    // next one opened.
    void dropClient()
    {
        if (client)
            g_object_unref(client);
        client = nullptr;
        clientID.clear();
        removed.clear();
        zone.clear();
        g_slist_free_full(added, g_object_unref);
        added = nullptr;
    }
    // Made at the first need and then kept. A failed attempt leaves null, so the next call tries
    // again.
    ESourceRegistry *ensureRegistry()
    {
        if (!registry)
            registry = e_source_registry_new_sync(cancellable, nullptr);
        return registry;
    }
    // Gives a reference the caller must release, or null when the registry is out of reach, the
    // identifier is empty or unknown, or the source is no calendar.
    ESource *calendarSource(const QString &id)
    {
        if (!ensureRegistry() || id.isEmpty())
            return nullptr;
        ESource *source = e_source_registry_ref_source(registry, id.toUtf8().constData());
        if (source && !e_source_has_extension(source, E_SOURCE_EXTENSION_CALENDAR)) {
            g_object_unref(source);
            return nullptr;
        }
        return source;
    }
    // The client stays owned here and lasts until another calendar is asked for. That switch also
    // empties the queue, so calls for one calendar must not be mixed with calls for another:
    // saveEvent() on A, eventIDs() on B, then commit() on A sends nothing. On failure `error` is
    // set and no client is left.
    ECalClient *clientFor(const QString &id, QString *error)
    {
        if (client && clientID == id)
            return client;
        dropClient();
        ESource *source = calendarSource(id);
        if (!source) {
            *error = QStringLiteral("Calendrier introuvable");
            return nullptr;
        }
        GError *gerror = nullptr;
        // A calendar on this computer is there at once; an account's server gets a while
        // (it is written offline and sent later when it does not answer in time).
        const bool local = backendName(source, E_SOURCE_EXTENSION_CALENDAR) == QLatin1String("local");
        // As an unsigned number, -1 tells the connection not to wait for the backend at all; 15 is
        // in seconds.
        const guint32 wait = local ? guint32(-1) : 15;
        EClient *connected = e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, wait, cancellable, &gerror);
        g_object_unref(source);
        if (!connected) {
            *error = errorText(gerror, QStringLiteral("Connexion au calendrier impossible"));
            return nullptr;
        }
        client = E_CAL_CLIENT(connected);
        clientID = id;
        return client;
    }
};

EdsSystemCalendar::EdsSystemCalendar()
    : d(new Private)
{
}

EdsSystemCalendar::~EdsSystemCalendar()
{
    delete d;
}

// Needs no lock: the cancellable is made with Private and never replaced, and GLib lets any thread
// cancel it.
void EdsSystemCalendar::stop()
{
    // Not under the mutex: the call under way holds it.
    g_cancellable_cancel(d->cancellable);
}

// Asks the bus only, so the service is not started by the question. A registered name answers at
// once; otherwise the bus's list of startable services decides. False without a session bus.
bool EdsSystemCalendar::registryAnswers()
{
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    if (!bus)
        return false;
    const QString name = QString::fromLatin1(registryService);
    if (bus->isServiceRegistered(name))
        return true;
    const QDBusReply<QStringList> activatable = bus->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(name);
}

bool EdsSystemCalendar::isReachable()
{
    const QMutexLocker lock(&m_mutex);
    // The bus is asked first, so no registry is made where the service cannot run.
    return registryAnswers() && d->ensureRegistry();
}

QList<SystemCalendarInfo> EdsSystemCalendar::calendars()
{
    const QMutexLocker lock(&m_mutex);
    QList<SystemCalendarInfo> out;
    const SourceList sources(d->ensureRegistry(), E_SOURCE_EXTENSION_CALENDAR);
    for (GList *item = sources.list; item; item = item->next) {
        ESource *source = E_SOURCE(item->data);
        if (!e_source_get_enabled(source))
            continue;
        // A calendar is writable unless its backend is listed as read-only, so one without a
        // backend name counts as writable.
        out.append({text(e_source_get_uid(source)), text(e_source_get_display_name(source)),
                    text(e_source_get_parent(source)),
                    !readOnlyBackends.contains(backendName(source, E_SOURCE_EXTENSION_CALENDAR))});
    }
    return out;
}

QList<SystemCalendarSource> EdsSystemCalendar::sources()
{
    const QMutexLocker lock(&m_mutex);
    QList<SystemCalendarSource> out;
    ESourceRegistry *registry = d->ensureRegistry();
    if (!registry)
        return out;
    QSet<QString> seen;
    // `add` borrows the source, so the caller keeps its reference to release. An account with
    // three calendars comes here three times as their parent, and maybe once more as a collection:
    // `seen` lets it through once.
    const auto add = [&](ESource *parent) {
        const QString uid = text(e_source_get_uid(parent));
        if (seen.contains(uid) || closedStubs.contains(uid))
            return;
        seen.insert(uid);
        // The local source is known by its identifier, an account by its collection extension with
        // calendars turned on; anything else is `other`.
        SystemCalendarSource::Type type = SystemCalendarSource::Type::other;
        if (uid == QLatin1String(localStub))
            type = SystemCalendarSource::Type::local;
        else if (e_source_has_extension(parent, E_SOURCE_EXTENSION_COLLECTION)
                 && e_source_collection_get_calendar_enabled(
                     E_SOURCE_COLLECTION(e_source_get_extension(parent, E_SOURCE_EXTENSION_COLLECTION))))
            type = SystemCalendarSource::Type::calDAV;
        out.append({uid, text(e_source_get_display_name(parent)), type});
    };
    if (ESource *local = e_source_registry_ref_source(registry, localStub)) {
        add(local);
        g_object_unref(local);
    }
    // The parents of the calendars, then the accounts that hold none yet.
    const SourceList calendars(registry, E_SOURCE_EXTENSION_CALENDAR);
    for (GList *item = calendars.list; item; item = item->next) {
        const gchar *parentID = e_source_get_parent(E_SOURCE(item->data));
        if (!parentID)
            continue;
        if (ESource *parent = e_source_registry_ref_source(registry, parentID)) {
            add(parent);
            g_object_unref(parent);
        }
    }
    const SourceList collections(registry, E_SOURCE_EXTENSION_COLLECTION);
    for (GList *item = collections.list; item; item = item->next) {
        if (e_source_get_enabled(E_SOURCE(item->data)))
            add(E_SOURCE(item->data));
    }
    return out;
}

// Gives the parent of the default calendar, not the calendar itself: the kind of identifier
// createCalendar() takes as `sourceID`. Nothing when the registry gives no default or it has no
// parent.
std::optional<QString> EdsSystemCalendar::defaultCalendarSourceID()
{
    const QMutexLocker lock(&m_mutex);
    ESourceRegistry *registry = d->ensureRegistry();
    if (!registry)
        return std::nullopt;
    ESource *source = e_source_registry_ref_default_calendar(registry);
    if (!source)
        return std::nullopt;
    const QString parent = text(e_source_get_parent(source));
    g_object_unref(source);
    return parent.isEmpty() ? std::nullopt : std::optional<QString>(parent);
}

// Returns the new calendar's identifier with no error text, or an empty identifier with the
// reason. A local source is committed to the registry, an account's is created through its parent.
SystemCalendar::Created EdsSystemCalendar::createCalendar(const QString &title, const QString &sourceID)
{
    const QMutexLocker lock(&m_mutex);
    ESourceRegistry *registry = d->ensureRegistry();
    if (!registry)
        return {{}, QStringLiteral("Le service de calendrier ne répond pas")};
    ESource *parent = e_source_registry_ref_source(registry, sourceID.toUtf8().constData());
    if (!parent)
        return {{}, QStringLiteral("Aucune source de calendrier trouvée")};
    GError *error = nullptr;
    ESource *scratch = e_source_new(nullptr, nullptr, &error);
    if (!scratch) {
        g_object_unref(parent);
        return {{}, errorText(error, QStringLiteral("Création du calendrier impossible"))};
    }
    e_source_set_display_name(scratch, title.toUtf8().constData());
    e_source_set_parent(scratch, sourceID.toUtf8().constData());
    // Asking for the extension adds it to the new source, which is what makes it a calendar.
    auto *backend = E_SOURCE_BACKEND(e_source_get_extension(scratch, E_SOURCE_EXTENSION_CALENDAR));
    QString id = text(e_source_get_uid(scratch));
    bool ok = false;
    if (sourceID == QLatin1String(localStub)) {
        e_source_backend_set_backend_name(backend, "local");
        ok = e_source_registry_commit_source_sync(registry, scratch, d->cancellable, &error);
    } else {
        // An account makes the calendar on its server; the new source gets the account's own identifier.
        QSet<QString> before;
        {
            const SourceList list(registry, E_SOURCE_EXTENSION_CALENDAR);
            for (GList *item = list.list; item; item = item->next)
                before.insert(text(e_source_get_uid(E_SOURCE(item->data))));
        }
        e_source_backend_set_backend_name(backend, "caldav");
        ok = e_source_remote_create_sync(parent, scratch, d->cancellable, &error);
        if (ok && !before.isEmpty()) {
            const SourceList list(registry, E_SOURCE_EXTENSION_CALENDAR);
            // The calendar the account made is the one absent before and under the same parent:
            // with a and b known before and a, b, c now, c is taken if its parent is `sourceID`.
            for (GList *item = list.list; item; item = item->next) {
                ESource *source = E_SOURCE(item->data);
                const QString uid = text(e_source_get_uid(source));
                if (!before.contains(uid) && text(e_source_get_parent(source)) == sourceID)
                    id = uid;
            }
        }
    }
    g_object_unref(scratch);
    g_object_unref(parent);
    if (!ok)
        return {{}, errorText(error, QStringLiteral("Création du calendrier impossible"))};
    return {id, {}};
}

// Costs a new registry at each call, since the one held is dropped first. An open client and its
// queue are kept.
bool EdsSystemCalendar::hasCalendar(const QString &calendarID)
{
    const QMutexLocker lock(&m_mutex);
    // Sources added or removed since the registry was made are seen again.
    if (d->registry) {
        g_object_unref(d->registry);
        d->registry = nullptr;
    }
    ESource *source = d->calendarSource(calendarID);
    if (!source)
        return false;
    g_object_unref(source);
    return true;
}

QStringList EdsSystemCalendar::eventIDs(const QString &calendarID)
{
    const QMutexLocker lock(&m_mutex);
    QStringList ids;
    QString error;
    ECalClient *client = d->clientFor(calendarID, &error);
    if (!client)
        return ids;
    GSList *components = nullptr;
    if (!e_cal_client_get_object_list_as_comps_sync(client, "#t", &components, d->cancellable, nullptr))
        return ids;
    // Changed occurrences of a series come as components of their own with the series' UID; the
    // UID is listed once.
    for (GSList *item = components; item; item = item->next) {
        const QString uid = text(e_cal_component_get_uid(E_CAL_COMPONENT(item->data)));
        if (!uid.isEmpty() && !ids.contains(uid))
            ids.append(uid);
    }
    e_client_util_free_object_slist(components);
    return ids;
}

// Only queues the identifier: true says that the calendar could be opened, not that the event
// exists. commit() sends the removal.
bool EdsSystemCalendar::removeEvent(const QString &calendarID, const QString &eventID)
{
    const QMutexLocker lock(&m_mutex);
    QString error;
    if (!d->clientFor(calendarID, &error))
        return false;
    d->removed.append(eventID);
    return true;
}

// Queues the event for commit(); nothing returned means it was queued, not stored.
std::optional<QString> EdsSystemCalendar::saveEvent(const QString &calendarID, const SystemCalendarEvent &event)
{
    const QMutexLocker lock(&m_mutex);
    QString error;
    if (!d->clientFor(calendarID, &error))
        return error;
    icaltimezone *zone = ICalEvents::localZone();
    icalcomponent *vevent = ICalEvents::makeVEvent(event, zone);
    // ICalEvents works with libical's C types and the service's client with GObject wrappers, so
    // the event crosses as iCalendar text. Both the text and the C component are then ours to
    // free.
    char *textForm = icalcomponent_as_ical_string_r(vevent);
    ICalComponent *component = i_cal_component_new_from_string(textForm);
    free(textForm);
    icalcomponent_free(vevent);
    if (!component)
        return QStringLiteral("Événement illisible : %1").arg(event.title);
    // All-day events hold dates without a zone, so they need no definition. One is kept for the
    // whole queue.
    if (zone && !event.allDay)
        d->zone = ICalEvents::zoneDefinition(zone);
    d->added = g_slist_append(d->added, component);
    return std::nullopt;
}

// Sends removals first, then the zone, then the new events, so that an event saved anew under the
// same UID does not meet its older copy once that is removed. A failed step does not stop the next
// ones, and the last failure is the one reported.
std::optional<QString> EdsSystemCalendar::commit(const QString &calendarID)
{
    const QMutexLocker lock(&m_mutex);
    QString failure;
    ECalClient *client = d->clientFor(calendarID, &failure);
    if (!client)
        return failure;
    std::optional<QString> result;
    if (!d->removed.isEmpty()) {
        GSList *ids = nullptr;
        // No recurrence identifier is given and the mode covers all occurrences, so a series goes
        // as a whole.
        for (const QString &uid : std::as_const(d->removed))
            ids = g_slist_append(ids, e_cal_component_id_new(uid.toUtf8().constData(), nullptr));
        GError *error = nullptr;
        if (!e_cal_client_remove_objects_sync(client, ids, E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE, d->cancellable, &error))
            result = errorText(error, QStringLiteral("Suppression des anciens événements impossible"));
        g_slist_free_full(ids, reinterpret_cast<GDestroyNotify>(e_cal_component_id_free));
    }
    // The service must know the zone that the local times name before it takes them.
    if (d->added && !d->zone.isEmpty()) {
        // Given whole, so that a zone made from the system's changes reaches it too.
        if (ICalComponent *definition = i_cal_component_new_from_string(d->zone.constData())) {
            ICalTimezone *zone = i_cal_timezone_new();
            GError *error = nullptr;
            // The zone takes the definition over.
            if (i_cal_timezone_set_component(zone, definition)
                && !e_cal_client_add_timezone_sync(client, zone, d->cancellable, &error))
                result = errorText(error, QStringLiteral("Fuseau horaire refusé par le calendrier"));
            g_object_unref(definition);
            g_object_unref(zone);
        }
    }
    if (d->added) {
        GError *error = nullptr;
        GSList *uids = nullptr;
        if (!e_cal_client_create_objects_sync(client, d->added, E_CAL_OPERATION_FLAG_NONE, &uids, d->cancellable, &error))
            result = errorText(error, QStringLiteral("Enregistrement des événements impossible"));
        g_slist_free_full(uids, g_free);
    }
    // Emptied whatever the outcome of the steps above, so a retry must queue its changes again.
    // The client stays open for the next calls.
    d->removed.clear();
    d->zone.clear();
    g_slist_free_full(d->added, g_object_unref);
    d->added = nullptr;
    return result;
}

QList<QByteArray> EdsSystemCalendar::eventTexts(const QString &calendarID)
{
    const QMutexLocker lock(&m_mutex);
    QList<QByteArray> texts;
    QString error;
    ECalClient *client = d->clientFor(calendarID, &error);
    if (!client)
        return texts;
    GSList *components = nullptr;
    if (!e_cal_client_get_object_list_as_comps_sync(client, "#t", &components, d->cancellable, nullptr))
        return texts;
    for (GSList *item = components; item; item = item->next) {
        ICalComponent *component = e_cal_component_get_icalcomponent(E_CAL_COMPONENT(item->data));
        if (gchar *textForm = component ? i_cal_component_as_ical_string(component) : nullptr) {
            texts.append(QByteArray(textForm));
            g_free(textForm);
        }
    }
    e_client_util_free_object_slist(components);
    return texts;
}

// Takes no lock itself: eventTexts() does, and m_mutex is not recursive, so locking here would
// block for ever.
QList<SystemCalendarEvent> EdsSystemCalendar::readEvents(const QString &calendarID)
{
    QList<SystemCalendarEvent> events;
    for (const QByteArray &text : eventTexts(calendarID)) {
        icalcomponent *parsed = icalparser_parse_string(text.constData());
        // Text that does not parse gives null, which readVEvent() turns into nothing, as it does
        // for components other than a VEVENT.
        if (const std::optional<SystemCalendarEvent> event = ICalEvents::readVEvent(parsed))
            events.append(*event);
        if (parsed)
            icalcomponent_free(parsed);
    }
    return events;
}
