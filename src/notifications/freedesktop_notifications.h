#pragma once

// System notifications on the desktop's notification server
// (org.freedesktop.Notifications over D-Bus). Requests wait in memory and in
// a small file of the data folder; a timer shows each as it falls due while
// the application runs, and what fell due while it was closed is shown once
// at the next start. Opening a shown notification emits activated().

#include "notifications/system_notifications.h"

#include <QDBusConnection>
#include <QDBusPendingReply>
#include <QHash>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class SerialJobs;

class FreedesktopNotifications final : public SystemNotifications
{
    Q_OBJECT

public:
    // `stateFile` keeps the pending requests between runs; `clock` gives "now".
    FreedesktopNotifications(const QDBusConnection &bus, const QString &stateFile,
                             std::function<QDateTime()> clock = {}, QObject *parent = nullptr);
    ~FreedesktopNotifications() override; // finishes its writes

    // Allowed while a notification server answers on the bus (or the bus can
    // start one); without one, nothing is sent and nothing fails.
    NotificationAuthorization authorizationStatus() const override;
    void requestAuthorization(std::function<void(bool granted)> answer) override;
    void add(const NotificationRequest &request) override;
    void removePending(const QStringList &identifiers) override;
    void removeDelivered(const QStringList &identifiers) override;
    QList<NotificationRequest> pendingRequests() const override { return m_pending; }
    bool setSession(const QString &session) override;
    QString session() const override { return m_session; }

    // Shows what has fallen due since the last check (once each) and sets
    // the timer to the next one.
    void deliverDue();

    static QString defaultStateFile();
    // How many times the state file was asked to be written (many requests
    // added in one turn of the event loop are written once).
    int stateWrites() const { return m_stateWrites; }
    // The state file is written by a thread of its own, the newest state
    // last: this writes what waits for the end of the turn, then returns once
    // every write is on disk (at quit; the destructor does it too).
    void finishWrites();

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    QDateTime now() const;
    void show(const NotificationRequest &request);
    void load();
    void persist() const;
    void reschedule();
    // Writes the file and sets the timer once the current turn of the event
    // loop is over (a refresh adds many requests in one turn).
    void flushLater();
    void flush();
    // A request of another session, or of one not named yet: it waits.
    bool isHeld(const NotificationRequest &request) const;

    QDBusConnection m_bus;
    QString m_stateFile;
    std::function<QDateTime()> m_clock;
    QList<NotificationRequest> m_pending;
    // Identifier → position in m_pending; made again when the sizes differ.
    QHash<QString, qsizetype> m_positions;
    QDateTime m_lastCheck;
    QString m_session;
    bool m_sessionNamed = false;
    QTimer m_timer{this};
    QTimer m_flushTimer{this};
    mutable int m_stateWrites = 0;
    // The writes of the state file, and the last one asked for: a write that
    // a later one covers is skipped.
    std::unique_ptr<SerialJobs> m_writes;
    std::shared_ptr<std::atomic<quint64>> m_lastWrite;
    // Whether the server is on the bus (kept by a watcher) and whether the
    // bus can start one: asked without waiting at construction, waited for
    // only when read before the answer came.
    mutable std::optional<bool> m_serverRegistered;
    mutable std::optional<bool> m_serverActivatable;
    mutable QDBusPendingReply<bool> m_registeredReply;
    mutable QDBusPendingReply<QStringList> m_activatableReply;
    // Server notification id → request identifier, while shown.
    QHash<uint, QString> m_shown;
    // Server notification id → the session of its request.
    QHash<uint, QString> m_shownSessions;
};
