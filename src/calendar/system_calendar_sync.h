#pragma once

// The link with the desktop's calendar: access, the application's calendar
// "Velbra Zevi", and the copy of the calendar entries into it, debounced
// after changes (1.5 s after the last) or started by hand from the panel.
// A run works on copies taken on the interface thread, on the global pool;
// its result is applied on the interface thread; one run at a time.
//
//   sync->scheduleCopy();        // after any change of what the calendar shows

#include "platform/property.h"

#include <QDateTime>
#include <QHash>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class AppDataStore;
class QTimer;
class SectionServices;
class SystemCalendar;
struct CalendarEventItem;

class SystemCalendarSync : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the calendar.")
    VZ_READONLY_PROPERTY(bool, calendarICloudAuthorized, setCalendarICloudAuthorized, false)
    VZ_READONLY_PROPERTY(bool, isSyncingToICloud, setIsSyncingToICloud, false)
    // "desktopService", "file" or "none" (no calendar service can be reached).
    VZ_READONLY_PROPERTY(QString, backendKind, setBackendKind, QStringLiteral("none"))
    // The iCalendar file, for the file backend.
    VZ_READONLY_PROPERTY(QString, calendarFilePath, setCalendarFilePath)
    // What the panel shows of the link.
    Q_PROPERTY(bool hasCalendarID READ hasCalendarID NOTIFY panelChanged)
    Q_PROPERTY(QString calendarTitle READ calendarTitle NOTIFY panelChanged)
    Q_PROPERTY(QString syncError READ syncError NOTIFY panelChanged)
    Q_PROPERTY(QString lastSyncText READ lastSyncText NOTIFY panelChanged)
    Q_PROPERTY(QString serviceNote READ serviceNote NOTIFY panelChanged)
    Q_PROPERTY(bool canSync READ canSync NOTIFY panelChanged)

public:
    static inline const QString sheetKind = QStringLiteral("calendarConnection");
    static constexpr int debounceMs = 1500;

    using EntriesProvider = std::function<QList<CalendarEventItem>()>;
    using BackendFactory = std::function<std::shared_ptr<SystemCalendar>()>;

    SystemCalendarSync(AppDataStore *store, SectionServices *services, QObject *parent = nullptr);
    ~SystemCalendarSync() override;

    // Every calendar entry (before the page's filters), read when a run starts.
    void setEntriesProvider(EntriesProvider provider) { m_entries = std::move(provider); }
    // The backend is made on first use by the factory (the desktop's by default).
    void setBackendFactory(BackendFactory factory);
    void setBackend(std::shared_ptr<SystemCalendar> backend);
    void setDebounceInterval(int ms);
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    // The panel ----------------------------------------------------------------------------
    Q_INVOKABLE void openPanel();
    Q_INVOKABLE void closePanel();
    bool hasCalendarID() const;
    QString calendarTitle() const;
    QString syncError() const;
    QString lastSyncText() const;
    QString serviceNote() const;
    bool canSync() const;
    // The panel's button: closes it, then a run with its result alert.
    Q_INVOKABLE void syncFromPanel();
    Q_INVOKABLE void copyCalendarFilePath();
    Q_INVOKABLE void openCalendarFile();

    // Access and the application's calendar --------------------------------------------------
    // Access is the service answering and the user's consent, given once by
    // the access button and kept as the calendar identifier of the session.
    Q_INVOKABLE void checkCalendarAuthorization();
    Q_INVOKABLE void requestCalendarAccess();
    void loadWritableCalendars();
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
    SystemCalendar *backend();
    QDateTime now() const;
    void setSyncError(const std::optional<QString> &error);
    void save();

    AppDataStore *m_store;
    SectionServices *m_services;
    EntriesProvider m_entries;
    BackendFactory m_factory;
    std::shared_ptr<SystemCalendar> m_backend;
    bool m_backendMade = false;
    QTimer *m_debounce;
    std::function<QDateTime()> m_now;
    QHash<QString, QString> m_names;
    bool m_consent = false;
    int m_runsStarted = 0;
};
