#pragma once

// The link with the desktop's calendar: access, the application's calendar
// "Velbra Zevi", and the copy of the calendar entries into it, debounced
// after changes (1.5 s after the last) or started by hand from the panel.
// Every call of the calendar service (making the backend, the access check,
// the listing, the creation of our calendar, a run of the copy) goes to one
// worker thread, in order, on copies taken on the interface thread; the
// answers are applied on the interface thread, which never waits for them.
// One run at a time. Quitting gives a run under way a few seconds, cuts the
// service's calls short, and leaves the worker behind when even that does
// not end them: the copy is made from the session, nothing of it is lost.
//
//   sync->scheduleCopy();        // after any change of what the calendar shows

#include "platform/property.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <type_traits>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppDataStore;
class QThreadPool;
class QTimer;
class SectionServices;
class SystemCalendar;
struct SystemCalendarInfo;
class CalendarEventItem;

class SystemCalendarSync : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the calendar.")
    VZ_READONLY_PROPERTY(bool, calendarICloudAuthorized, setCalendarICloudAuthorized, false)
    VZ_READONLY_PROPERTY(bool, isSyncingToICloud, setIsSyncingToICloud, false)
    // "desktopService", "file", "memory" or "none" (built without any); empty
    // until the first answer of the worker.
    VZ_READONLY_PROPERTY(QString, backendKind, setBackendKind)
    // The session's iCalendar file, for the file backend.
    VZ_READONLY_PROPERTY(QString, calendarFilePath, setCalendarFilePath)
    // What the panel shows of the link.
    Q_PROPERTY(bool hasCalendarID READ hasCalendarID NOTIFY panelChanged)
    Q_PROPERTY(QString calendarTitle READ calendarTitle NOTIFY panelChanged)
    Q_PROPERTY(QString syncError READ syncError NOTIFY panelChanged)
    Q_PROPERTY(QString lastSyncText READ lastSyncText NOTIFY panelChanged)
    // What the copy does here, and what the access button will do.
    Q_PROPERTY(QString introText READ introText NOTIFY panelChanged)
    Q_PROPERTY(QString accessNote READ accessNote NOTIFY panelChanged)
    Q_PROPERTY(bool canRequestAccess READ canRequestAccess NOTIFY panelChanged)
    Q_PROPERTY(bool canSync READ canSync NOTIFY panelChanged)

public:
    static inline const QString sheetKind = QStringLiteral("calendarConnection");
    static constexpr int debounceMs = 1500;
    static constexpr int defaultQuitWaitMs = 3000;
    static constexpr int defaultCutWaitMs = 1000;

    using EntriesProvider = std::function<QList<CalendarEventItem>()>;
    // Called on the worker thread with the session's iCalendar file.
    using BackendFactory = std::function<std::shared_ptr<SystemCalendar>(const QString &filePath)>;

    SystemCalendarSync(AppDataStore *store, SectionServices *services, QObject *parent = nullptr);
    ~SystemCalendarSync() override;

    // Every calendar entry (before the page's filters), read when a run starts.
    void setEntriesProvider(EntriesProvider provider) { m_entries = std::move(provider); }
    // The backend is made on first use by the factory (the desktop's by
    // default), again for each session; a backend set here stays.
    void setBackendFactory(BackendFactory factory);
    void setBackend(std::shared_ptr<SystemCalendar> backend);
    // Nothing is waiting for the worker (tests).
    bool isIdle() const { return m_pending == 0; }
    void setDebounceInterval(int ms);
    // How long quitting waits for a run under way before it cuts the service
    // short, then for the cut calls to end before it leaves them.
    void setQuitWait(int runMs, int cutMs = defaultCutWaitMs);
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    // The panel ----------------------------------------------------------------------------
    Q_INVOKABLE void openPanel();
    Q_INVOKABLE void closePanel();
    bool hasCalendarID() const;
    QString calendarTitle() const;
    QString syncError() const;
    QString lastSyncText() const;
    QString introText() const;
    QString accessNote() const;
    bool canRequestAccess() const;
    bool canSync() const;
    // The panel's button: closes it, then a run with its result alert.
    Q_INVOKABLE void syncFromPanel();
    Q_INVOKABLE void copyCalendarFilePath();
    Q_INVOKABLE void openCalendarFile();

    // Access and the application's calendar --------------------------------------------------
    // Access is the service answering and the user's consent: the access
    // button, pressed once for the session on this machine (the user's
    // settings keep it, by the session's identifier and the kind of service),
    // checked again at each entry into a session. Nothing a session file
    // holds is consent. Both answer later.
    Q_INVOKABLE void checkCalendarAuthorization();
    Q_INVOKABLE void requestCalendarAccess();
    void ensureAppCalendar();
    const QHash<QString, QString> &calendarNames() const { return m_names; }

    // The copy --------------------------------------------------------------------------------
    // A silent run 1.5 s after the last call (nothing without access and a calendar).
    Q_INVOKABLE void scheduleCopy();
    bool isCopyScheduled() const;
    // Milliseconds until the scheduled run; -1 when none is.
    int copyRemainingMs() const;
    // Starts a run now; with `resultAlert`, its end says how it went.
    void syncCalendarEvents(bool resultAlert);
    int runsStarted() const { return m_runsStarted; }

Q_SIGNALS:
    void panelChanged();
    // A run ended and its result was applied.
    void copyFinished();

private:
    struct Answer;
    template <typename Job, typename Done>
    void onWorker(Job job, Done done);
    // Runs `next` once the session's backend is made (on the worker).
    void withBackend(std::function<void()> next);
    void release(std::shared_ptr<SystemCalendar> backend);
    void askService(bool asking);
    void applyAnswer(const Answer &answer, bool asking);
    void setNames(const QList<SystemCalendarInfo> &calendars);
    QSet<QString> ours() const;
    QString fileName() const;
    QDateTime now() const;
    void setSyncError(const std::optional<QString> &error);
    void save();

    AppDataStore *m_store;
    SectionServices *m_services;
    EntriesProvider m_entries;
    BackendFactory m_factory;
    std::shared_ptr<SystemCalendar> m_backend;
    // Every backend this object used, to stop at quit those still in use.
    std::vector<std::weak_ptr<SystemCalendar>> m_made;
    int m_quitWaitMs = defaultQuitWaitMs;
    int m_cutWaitMs = defaultCutWaitMs;
    bool m_backendMade = false;
    bool m_backendFixed = false;
    std::vector<std::function<void()>> m_waitingForBackend;
    QTimer *m_debounce;
    std::function<QDateTime()> m_now;
    QHash<QString, QString> m_names;
    bool m_ensuring = false;
    // Answers of an earlier session are dropped.
    int m_generation = 0;
    int m_pending = 0;
    int m_runsStarted = 0;
    // One thread: the service's calls keep their order. Left running at quit
    // when the service does not let go of it.
    QThreadPool *m_worker;
};
