/*
 * Copies the session's calendar entries into a calendar of the system, through a backend that is
 * used from a single worker thread. A request goes from askService() through withBackend() to the
 * worker, and its answer, in applyAnswer(), settles the authorization, then leads either to
 * ensureAppCalendar() or to scheduleCopy(). The debounce timer or the panel's button then reaches
 * syncCalendarEvents(), which hands the worker a snapshot of the store and writes the outcome back
 * to the preferences. Jobs carry what they need by value, while the members and the store are used
 * from the answers. The jobs that query, prepare or copy remember m_generation, which rises at
 * each reset of the session, so a late answer is dropped instead of reaching another session.
 */
#include "calendar/system_calendar_sync.h"

#include "calendar/calendar_copy.h"
#include "calendar/calendar_ownership.h"
#include "components/app_alert.h"
#include "components/french_format.h"
#include "model/preferences_records.h"
#include "model/record_ids.h"
#include "platform/pool.h"
#include "platform/system_calendar.h"
#include "platform/system_calendar_backends.h"
#include "section/section_services.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"

#include <QClipboard>
#include <QColor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

// What one question to the service brings back from the worker. The list stays empty when the
// service is not reachable, so an empty list alone does not mean that there are no calendars.
struct SystemCalendarSync::Answer
{
    bool reachable = false;
    QList<SystemCalendarInfo> calendars;
};

SystemCalendarSync::SystemCalendarSync(AppDataStore *store, SectionServices *services, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_services(services)
    , m_factory([](const QString &filePath) { return SystemCalendarBackends::makeDefault(filePath); })
    , m_debounce(new QTimer(this))
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
    , m_worker(new QThreadPool)
{
    // One thread for the object's life: the service's clients stay on the thread that made them.
    m_worker->setMaxThreadCount(1);
    // A negative timeout keeps an idle thread alive. With the default one, the pool would end the
    // thread after a pause and start another for the next job, and the backend's objects would
    // then be used from a thread that did not make them.
    m_worker->setExpiryTimeout(-1);
    m_debounce->setSingleShot(true);
    m_debounce->setTimerType(Qt::PreciseTimer);
    m_debounce->setInterval(debounceMs);
    // A run started by the timer is silent: its outcome goes to the preferences, and a card
    // appears only for a notice.
    connect(m_debounce, &QTimer::timeout, this, [this] { syncCalendarEvents(false); });
    connect(store, &AppDataStore::preferencesChanged, this, &SystemCalendarSync::panelChanged);
    // These four properties feed the texts and the button states computed below, so a change of
    // one of them is passed on as a change of the whole panel.
    for (auto signal : {&SystemCalendarSync::calendarICloudAuthorizedChanged, &SystemCalendarSync::isSyncingToICloudChanged,
                        &SystemCalendarSync::backendKindChanged, &SystemCalendarSync::calendarFilePathChanged})
        connect(this, signal, this, &SystemCalendarSync::panelChanged);
    // Another session's consent is its own, and so is its iCalendar file: both
    // are asked again at the next entry into a session.
    connect(services, &SectionServices::sessionFieldsReset, this, [this] {
        // From here on, answers to jobs started for the former session no longer match and return
        // early. They therefore clean up nothing, which is why the flags and the waiting list are
        // reset by hand just below.
        ++m_generation;
        // The answer that would lower this flag is now ignored. Left raised, it would block
        // ensureAppCalendar() for the new session.
        m_ensuring = false;
        m_debounce->stop();
        m_names.clear();
        // This list must be emptied with the generation: withBackend() starts making a backend
        // only for the first waiting call, so a leftover entry would keep later calls waiting for
        // a backend that nobody makes.
        m_waitingForBackend.clear();
        setCalendarICloudAuthorized(false);
        setIsSyncingToICloud(false);
        // A backend given through setBackend() outlives the session. One made by the factory is
        // tied to a path derived from the session, so it is released and made again on the next
        // demand.
        if (!m_backendFixed) {
            release(std::exchange(m_backend, {}));
            m_backendMade = false;
            setBackendKind(QString());
            setCalendarFilePath(QString());
        }
    });
}

SystemCalendarSync::~SystemCalendarSync()
{
    // The answers still on their way are dropped with this object. A run under
    // way gets a moment to end, so that its copy is not lost; then the
    // service's calls are cut short: quitting never waits on a slow server.
    release(std::exchange(m_backend, {}));
    // The pool is deleted only once it is idle, because the destructor of QThreadPool waits for
    // its threads without a limit. The release queued just above counts among the jobs waited for.
    if (m_worker->waitForDone(m_quitWaitMs)) {
        delete m_worker;
        return;
    }
    // m_made holds weak references to the backends that were set, including replaced ones that a
    // job may still hold. Those that lock() still finds are the ones a running or queued job can
    // be using.
    for (const std::weak_ptr<SystemCalendar> &made : m_made) {
        if (std::shared_ptr<SystemCalendar> backend = made.lock()) {
            backend->stop();
            // lock() took a strong reference on this thread. It is handed to the worker, so that
            // the last one is not dropped here.
            release(std::move(backend));
        }
    }
    if (m_worker->waitForDone(m_cutWaitMs)) {
        delete m_worker;
        return;
    }
    // A call that does not honour the cut (a service stopped, a file that
    // blocks): its thread is left to run until the process ends, which no
    // longer waits for it. Nothing of the session is lost, the copy being
    // made from it; the thread's jobs hold everything they use, and their
    // answers go to no object.
    qWarning("Velbra Zevi : le calendrier du système ne répond pas, la copie en cours est abandonnée.");
}

// Both values are in milliseconds and their waits add up: with 200 and 100, the destructor waits
// 200 for the jobs to end, then cuts the calls and waits up to 100 more.
void SystemCalendarSync::setQuitWait(int runMs, int cutMs)
{
    m_quitWaitMs = runMs;
    m_cutWaitMs = cutMs;
}

// Gives up one reference, which callers move in so that none stays on this thread. The backend
// itself goes with its last reference, which a job may still hold. With a single thread, jobs
// queued earlier have run by the time this one does.
void SystemCalendarSync::release(std::shared_ptr<SystemCalendar> backend)
{
    // The service's objects go on the thread that made them, after the calls queued before.
    if (backend)
        m_worker->start([backend = std::move(backend)]() mutable { backend.reset(); });
}

// Runs the job on the worker and passes its result to done, unless this object has gone meanwhile.
// The job must not touch members, since it can outlast the object; it captures copies instead.
// Jobs queued by release() bypass this and are not counted in m_pending.
template <typename Job, typename Done>
void SystemCalendarSync::onWorker(Job job, Done done)
{
    using Result = std::invoke_result_t<Job>;
    ++m_pending;
    const QPointer<SystemCalendarSync> self(this);
    Pool::run(m_worker, this, std::move(job), [self, done = std::move(done)](Result answer) {
        if (!self)
            return;
        // Lowered before done runs, so that a job started from within done is counted correctly.
        --self->m_pending;
        done(answer);
    });
}

// Drops the current backend and lets the next withBackend() call make one with the new factory.
// Clearing m_backendFixed also lets a session reset release that backend.
void SystemCalendarSync::setBackendFactory(BackendFactory factory)
{
    m_factory = std::move(factory);
    release(std::exchange(m_backend, {}));
    m_backendMade = false;
    m_backendFixed = false;
}

// Puts a backend in place and marks it as fixed, so that session resets keep it; withBackend()
// takes that mark off again for those it makes itself. Null is accepted and means that no service
// is available: the kind becomes "none" and the path empty.
void SystemCalendarSync::setBackend(std::shared_ptr<SystemCalendar> backend)
{
    release(std::exchange(m_backend, std::move(backend)));
    if (m_backend) {
        // Entries whose backend is gone are removed at each addition, so the list does not grow
        // with every session.
        std::erase_if(m_made, [](const std::weak_ptr<SystemCalendar> &made) { return made.expired(); });
        m_made.push_back(m_backend);
    }
    // True for a null backend as well: the search is over, and withBackend() must not start
    // another one.
    m_backendMade = true;
    m_backendFixed = true;
    setBackendKind(!m_backend                                          ? QStringLiteral("none")
                   : m_backend->kind() == SystemCalendar::Kind::file   ? QStringLiteral("file")
                   : m_backend->kind() == SystemCalendar::Kind::memory ? QStringLiteral("memory")
                                                                       : QStringLiteral("desktopService"));
    setCalendarFilePath(m_backend ? m_backend->filePath() : QString());
}

void SystemCalendarSync::setDebounceInterval(int ms)
{
    m_debounce->setInterval(ms);
}

// Calls next at once when the backend is known, otherwise after it has been made on the worker.
// Since the outcome can be null, next has to test m_backend itself. A session reset meanwhile
// discards the waiting calls.
void SystemCalendarSync::withBackend(std::function<void()> next)
{
    if (m_backendMade) {
        next();
        return;
    }
    m_waitingForBackend.push_back(std::move(next));
    // The first call brings the size to 1 and goes on to make the backend. A second one arriving
    // before the answer brings it to 2 and stops here, to be served by the same answer.
    if (m_waitingForBackend.size() > 1)
        return;
    // The path is worked out before the job starts, because it reads the session from the store,
    // which the worker does not touch.
    const QString path = QDir(SystemCalendarBackends::fileFolderPath()).filePath(fileName());
    const int generation = m_generation;
    // Handed over in a box rather than as the result, which the future would keep
    // a reference to and drop on this thread.
    const auto box = std::make_shared<std::shared_ptr<SystemCalendar>>();
    onWorker([factory = m_factory, path, box] {
                 if (factory)
                     *box = factory(path);
                 return true;
             },
             [this, generation, box](bool) {
                 // Emptying the box leaves this pointer as the one to hand on, so destroying the
                 // box later destroys no backend.
                 std::shared_ptr<SystemCalendar> made = std::exchange(*box, {});
                 // Either the session has changed since the request, or a backend was put in place
                 // while this one was being made. In both cases the new one goes back to the
                 // worker to be destroyed.
                 if (generation != m_generation || m_backendMade) {
                     release(std::move(made));
                     return;
                 }
                 // The list is taken out before the calls run, so a call that comes back to
                 // withBackend() does not alter the list being walked.
                 const std::vector<std::function<void()>> waiting = std::exchange(m_waitingForBackend, {});
                 setBackend(std::move(made));
                 // setBackend() has just marked it as fixed. This one belongs to the session and
                 // must go at the next reset.
                 m_backendFixed = false;
                 for (const std::function<void()> &next : waiting)
                     next();
             });
}

// The identifiers recorded as created by the application for this kind of backend, empty without a
// backend. They tell its own calendar from one that merely has the same title.
QSet<QString> SystemCalendarSync::ours() const
{
    return m_backend ? CalendarOwnership::created(m_backend->kind()) : QSet<QString>();
}

QString SystemCalendarSync::fileName() const
{
    return CalendarOwnership::fileNameFor(m_store->sessionID(), m_store->sessionName(),
                                          SystemCalendarBackends::fileFolderPath());
}

// Keeps the titles of the writable calendars by identifier, replacing the former answer entirely.
// calendarTitle() and accessNote() read this map, so they describe the last answer and not the
// present state of the service.
void SystemCalendarSync::setNames(const QList<SystemCalendarInfo> &calendars)
{
    m_names.clear();
    for (const SystemCalendarInfo &info : CalendarCopy::writableCalendars(calendars))
        m_names.insert(info.id, info.title);
    Q_EMIT panelChanged();
}

QDateTime SystemCalendarSync::now() const
{
    return m_now();
}

void SystemCalendarSync::save()
{
    // A failure is shown ("Enregistrement impossible").
    m_services->saveInBackground();
}

// Sets or, with an empty optional, clears the error shown in the panel. It does not save: callers
// follow it with save().
void SystemCalendarSync::setSyncError(const std::optional<QString> &error)
{
    m_store->editPreferences([&](AppPreferences &preferences) { preferences.calendarSyncError = error; });
}

// The panel ----------------------------------------------------------------------------------

void SystemCalendarSync::openPanel()
{
    // The check below runs even when there is no sheets state. Its answer arrives later and
    // refreshes the panel through panelChanged.
    if (SheetsState *sheets = m_services->sheets())
        sheets->chain()->open(sheetKind, false, QVariant::fromValue<QObject *>(this));
    checkCalendarAuthorization();
}

void SystemCalendarSync::closePanel()
{
    if (SheetsState *sheets = m_services->sheets())
        sheets->chain()->close(sheetKind);
}

bool SystemCalendarSync::hasCalendarID() const
{
    return m_store->preferences().calendarICloudCalendarID.has_value();
}

// Empty in two cases: no calendar is stored, or the stored one is not among the writable calendars
// of the last answer, as before the first answer of a session.
QString SystemCalendarSync::calendarTitle() const
{
    const std::optional<QString> &id = m_store->preferences().calendarICloudCalendarID;
    if (!id)
        return QString();
    return m_names.value(*id);
}

QString SystemCalendarSync::syncError() const
{
    return m_store->preferences().calendarSyncError.value_or(QString());
}

QString SystemCalendarSync::lastSyncText() const
{
    const std::optional<QDateTime> &last = m_store->preferences().calendarLastSyncDate;
    if (!last)
        return QString();
    return QStringLiteral("Dernière synchronisation : ") + FrenchFormat::mediumDate(*last) + QStringLiteral(" à ")
           + FrenchFormat::shortTime(*last);
}

// The text follows backendKind(). An empty kind means that no backend has been made yet and falls
// through to the last sentence, the one about the search, while "none" is the result of a finished
// search.
QString SystemCalendarSync::introText() const
{
    static const QString what = QStringLiteral(
        "événements (factures, devis, activités, URSSAF, abonnements, encaissements, événements personnels)");
    const QString kind = backendKind();
    // Before the access, what the button will do; after it, what is done.
    const QString who = calendarICloudAuthorized() ? QStringLiteral("Velbra Zevi copie ")
                                                   : QStringLiteral("Une fois l'accès autorisé, Velbra Zevi copie ");
    if (kind == QLatin1String("desktopService") || kind == QLatin1String("memory"))
        return who + QStringLiteral("vos ") + what
               + QStringLiteral(" dans son calendrier « Velbra Zevi » du calendrier du système (Evolution Data Server), "
                                "à chaque modification. Vos autres calendriers et les événements que vous y ajoutez "
                                "ne sont pas touchés.");
    if (kind == QLatin1String("file")) {
        // The file is used for one of two reasons, and the text gives the one that applies: the
        // build supports the desktop service but none answered, or the build has no such support.
        const QString why = SystemCalendarBackends::desktopServiceBuilt()
                                ? QStringLiteral("Aucun service de calendrier ne répond sur ce bureau. ")
                                : QStringLiteral("Cette version a été construite sans Evolution Data Server. ");
        return why + who + QStringLiteral("les ") + what + QStringLiteral(" de cette session dans le fichier iCalendar « ")
               + QFileInfo(calendarFilePath()).fileName()
               + QStringLiteral(" », à chaque modification ; toute application de calendrier peut s'abonner à ce fichier.");
    }
    if (kind == QLatin1String("none"))
        return QStringLiteral("La copie vers le calendrier du système n'est pas disponible : cette version a été "
                              "construite sans Evolution Data Server ni libical.");
    return QStringLiteral("Recherche du calendrier du système…");
}

QString SystemCalendarSync::accessNote() const
{
    // What the access button will do, from the service's last answer: no copy
    // runs at once, the next change or the sync button makes the first.
    static const QString then = QStringLiteral(
        " Vos événements y seront copiés à la prochaine modification, ou tout de suite avec « Synchroniser les événements ».");
    const QString kind = backendKind();
    if (kind == QLatin1String("file")) {
        const QString name = QFileInfo(calendarFilePath()).fileName();
        // The map is keyed by calendar identifier, so this test relies on the file backend using
        // the file's name as its identifier.
        if (m_names.contains(name))
            return QStringLiteral("Le fichier « ") + name
                   + QStringLiteral(" » du dossier de données de Velbra Zevi sera repris : seuls les événements que "
                                    "Velbra Zevi y a écrits pour cette session seront remplacés.")
                   + then;
        return QStringLiteral("Le fichier « ") + name + QStringLiteral(" » sera créé dans le dossier de données de Velbra Zevi.")
               + then;
    }
    if (kind == QLatin1String("desktopService") || kind == QLatin1String("memory")) {
        const QSet<QString> mine = ours();
        for (auto it = m_names.cbegin(); it != m_names.cend(); ++it) {
            // The title alone is not enough: a calendar that the user named the same way is not in
            // the recorded set, and the note then announces a new one.
            if (it.value() == CalendarCopy::appCalendarTitle && mine.contains(it.key()))
                return QStringLiteral("Le calendrier « Velbra Zevi » que Velbra Zevi a créé sur cet ordinateur sera repris.")
                       + then;
        }
        return QStringLiteral("Un calendrier « Velbra Zevi » sera créé dans votre calendrier du système.") + then;
    }
    return QString();
}

bool SystemCalendarSync::canRequestAccess() const
{
    const QString kind = backendKind();
    return !kind.isEmpty() && kind != QLatin1String("none");
}

// Tests the stored calendar and the running copy, not the authorization. Without the latter,
// syncCalendarEvents() records an error instead of copying.
bool SystemCalendarSync::canSync() const
{
    return hasCalendarID() && !isSyncingToICloud();
}

void SystemCalendarSync::syncFromPanel()
{
    if (!canSync())
        return;
    closePanel();
    syncCalendarEvents(true);
}

void SystemCalendarSync::copyCalendarFilePath()
{
    if (!calendarFilePath().isEmpty())
        QGuiApplication::clipboard()->setText(calendarFilePath());
}

void SystemCalendarSync::openCalendarFile()
{
    const QString path = calendarFilePath();
    if (!path.isEmpty() && QFileInfo::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Access and the application's calendar --------------------------------------------------------

void SystemCalendarSync::checkCalendarAuthorization()
{
    askService(false);
}

void SystemCalendarSync::requestCalendarAccess()
{
    askService(true);
}

// Asks the service for its state, in up to two trips to the worker: one to make the backend if
// needed, one to query it. With asking true, a reachable answer also records the user's consent; a
// plain check never does.
void SystemCalendarSync::askService(bool asking)
{
    withBackend([this, asking] {
        // Without a backend there is nothing to consent to, so even an explicit request ends as
        // not authorized and records nothing.
        if (!m_backend) {
            setCalendarICloudAuthorized(false);
            return;
        }
        const int generation = m_generation;
        onWorker(
            [calendar = m_backend] {
                Answer answer;
                answer.reachable = calendar->isReachable();
                if (answer.reachable)
                    answer.calendars = calendar->calendars();
                return answer;
            },
            [this, generation, asking](const Answer &answer) {
                if (generation == m_generation)
                    applyAnswer(answer, asking);
            });
    });
}

// Turns an answer into the authorization and picks the next step. The order matters: consent is
// recorded before it is read back, so one request is enough to authorize, and the former
// authorization is read before the new one replaces it.
void SystemCalendarSync::applyAnswer(const Answer &answer, bool asking)
{
    if (!m_backend)
        return;
    // The user's consent, given here once for this session and this service,
    // is what this machine remembers of it (never a session file).
    const SystemCalendar::Kind kind = m_backend->kind();
    if (asking && answer.reachable)
        CalendarOwnership::recordConsent(kind, m_store->sessionID());
    const std::optional<QString> &stored = m_store->preferences().calendarICloudCalendarID;
    // The stored identifier counts only if it passes the ownership check against the calendars
    // just listed. Otherwise ensureAppCalendar() looks for a calendar again.
    const bool recorded = stored && CalendarCopy::isOurCalendar(answer.calendars, *stored, ours());
    // Both are needed. A service that stops answering withdraws the authorization without erasing
    // the consent, so a later answer restores it without asking again.
    const bool authorized = answer.reachable && CalendarOwnership::hasConsent(kind, m_store->sessionID());
    const bool newly = authorized && !calendarICloudAuthorized();
    setNames(answer.calendars);
    setCalendarICloudAuthorized(authorized);
    if (!authorized)
        return;
    // Three outcomes: no valid calendar, so one is ensured; a valid one and a fresh authorization,
    // so a copy is scheduled; a valid one and nothing new, as when the panel is opened again, so
    // nothing is started.
    if (!recorded)
        ensureAppCalendar();
    else if (newly)
        // The first answer of a session that has its calendar: what changed since the last run goes.
        scheduleCopy();
}

// Has the worker keep, adopt or create the application's calendar, then stores its identifier.
// m_ensuring allows one such job at a time, since two running in a row from the same stored value
// could both create a calendar.
void SystemCalendarSync::ensureAppCalendar()
{
    if (!m_backend || m_ensuring)
        return;
    m_ensuring = true;
    const int generation = m_generation;
    onWorker(
        [calendar = m_backend, stored = m_store->preferences().calendarICloudCalendarID, ours = ours()] {
            const CalendarCopy::EnsureOutcome outcome = CalendarCopy::ensureAppCalendar(*calendar, stored, ours);
            // Listed after the step above, so that a calendar just created appears in the names
            // with its title.
            return std::make_pair(outcome, calendar->calendars());
        },
        [this, generation](const std::pair<CalendarCopy::EnsureOutcome, QList<SystemCalendarInfo>> &answer) {
            // Returns before touching m_ensuring: the reset has already lowered it, and it may by
            // now belong to a job of the new session.
            if (generation != m_generation)
                return;
            m_ensuring = false;
            const CalendarCopy::EnsureOutcome &outcome = answer.first;
            using Result = CalendarCopy::EnsureOutcome::Result;
            // The stored identifier and the names stay as they were; only the error is recorded.
            if (outcome.result == Result::failed) {
                setSyncError(outcome.error);
                save();
                return;
            }
            // Only a calendar created here enters the record that ours() reads. An adopted one is
            // not added again.
            if (outcome.result == Result::created && m_backend)
                CalendarOwnership::recordCreated(m_backend->kind(), outcome.calendarID);
            // For the file backend, the link between session and file is recorded for a kept or
            // adopted calendar too, not just for a new one.
            if (m_backend && m_backend->kind() == SystemCalendar::Kind::file)
                CalendarOwnership::recordFile(m_store->sessionID(), outcome.calendarID);
            if (outcome.result != Result::kept) {
                m_store->editPreferences([&](AppPreferences &preferences) {
                    preferences.calendarICloudCalendarID = outcome.calendarID;
                    // Adopting our calendar keeps an earlier error; creating one clears it.
                    if (outcome.result == Result::created)
                        preferences.calendarSyncError.reset();
                });
                save();
            }
            setNames(answer.second);
        });
}

// The copy ----------------------------------------------------------------------------------------

void SystemCalendarSync::scheduleCopy()
{
    if (!calendarICloudAuthorized() || !m_store->preferences().calendarICloudCalendarID)
        return;
    // Starting a running timer begins its delay again, so a burst of changes ends in one copy.
    // With an interval of 200 ms and changes at 0 and 150, the run starts at 350.
    m_debounce->start();
}

bool SystemCalendarSync::isCopyScheduled() const
{
    return m_debounce->isActive();
}

int SystemCalendarSync::copyRemainingMs() const
{
    // Qt gives -1 when the timer is not running, and 0 when it is overdue.
    return m_debounce->remainingTime();
}

// Starts one copy, silent or followed by a card. Nothing starts while another is under way. A
// missing authorization or calendar is recorded as an error and saved, even for a silent run.
void SystemCalendarSync::syncCalendarEvents(bool resultAlert)
{
    if (isSyncingToICloud())
        return;
    if (!calendarICloudAuthorized()) {
        setSyncError(QStringLiteral("Accès au calendrier non autorisé"));
        save();
        return;
    }
    const std::optional<QString> calendarID = m_store->preferences().calendarICloudCalendarID;
    if (!calendarID) {
        setSyncError(QStringLiteral("Aucun calendrier configuré"));
        save();
        return;
    }
    if (!m_backend)
        return;
    // A snapshot filled on this thread and copied into the job, so that the store can change
    // during the run without affecting it.
    CalendarCopy::Input input;
    input.calendarID = *calendarID;
    input.hiddenKeys = m_store->preferences().calendarHiddenFilters;
    // Without a provider of entries the list is empty, and the run still goes ahead with the
    // personal events.
    input.entries = m_entries ? m_entries() : QList<CalendarEventItem>();
    input.personalEvents = m_store->customCalendarEvents();
    input.now = now();
    input.sessionKey = idText(m_store->sessionID());
    input.ours = ours();
    // Raised before the job is queued, which closes the way to a second run. The answer lowers it,
    // or the session reset if that comes first.
    setIsSyncingToICloud(true);
    ++m_runsStarted;
    const int generation = m_generation;
    onWorker(
        [calendar = m_backend, input] { return CalendarCopy::run(*calendar, input); },
        [this, generation, resultAlert](const CalendarCopy::Result &result) {
            // A run of the session before goes to no session.
            if (generation != m_generation)
                return;
            setIsSyncingToICloud(false);
            // The calendar has disappeared from the service. Its identifier is cleared before
            // ensureAppCalendar() reads it, so the search starts afresh. The date of the last copy
            // is left alone, and no card is shown even when one was requested.
            if (result.missingCalendar) {
                m_store->editPreferences([](AppPreferences &preferences) {
                    preferences.calendarSyncError = QStringLiteral("Calendrier introuvable — recréation nécessaire");
                    preferences.calendarICloudCalendarID.reset();
                });
                save();
                ensureAppCalendar();
                Q_EMIT copyFinished();
                return;
            }
            const QDateTime finished = now();
            // The error is assigned as it comes: a run without one clears what an earlier run
            // left.
            m_store->editPreferences([&](AppPreferences &preferences) {
                preferences.calendarLastSyncDate = finished;
                preferences.calendarSyncError = result.error;
            });
            save();
            if (!result.notice.isEmpty() && !resultAlert) {
                // Even a silent run tells of a file of the user's kept aside.
                auto *card = new AppAlertConfig(QStringLiteral("exclamationmark.triangle.fill"),
                                                QColor::fromRgbF(1.0f, 0.58f, 0.0f),
                                                QStringLiteral("Fichier de calendrier illisible"), result.notice);
                card->addButton(QStringLiteral("OK"), AppDialogButton::Default);
                m_services->presentAlert(card);
            }
            if (resultAlert) {
                // A failed run says so instead of reporting counts.
                auto *card = result.error
                                 ? new AppAlertConfig(QStringLiteral("exclamationmark.triangle.fill"),
                                                      QColor::fromRgbF(1.0f, 0.27f, 0.23f),
                                                      QStringLiteral("Synchronisation impossible"), *result.error)
                                 : new AppAlertConfig(QStringLiteral("checkmark.circle.fill"),
                                                      QColor::fromRgbF(0.2f, 0.78f, 0.35f),
                                                      QStringLiteral("Synchronisation terminée"),
                                                      CalendarCopy::resultMessage(result.added(), result.updated()));
                // The notice is added to the card of the result here, while the silent branch
                // above gives it a card of its own, so it is told once in either case.
                if (!result.notice.isEmpty())
                    card->setMessage(card->message() + QLatin1Char('\n') + result.notice);
                card->addButton(QStringLiteral("OK"), AppDialogButton::Default);
                m_services->presentAlert(card);
            }
            Q_EMIT copyFinished();
        });
}
