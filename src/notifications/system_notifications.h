#pragma once

// The system notifications of the desktop: pending requests, each with its
// identifier and trigger, added (a request replaces the pending one of the
// same identifier), removed by identifier and listed. The application uses
// the one `current()` gives; tests set an in-memory one.
//
//   NotificationRequest request;
//   request.identifier = QStringLiteral("auto-urssaf-2025-3");
//   request.trigger = NotificationTrigger::after(1500);
//   SystemNotifications::current().addIfAuthorized(request);

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct NotificationTrigger
{
    enum class Kind { timeInterval, calendar };

    Kind kind = Kind::timeInterval;
    // A time interval: milliseconds after the request was added.
    qint64 intervalMs = 0;
    // A calendar trigger: local time; an absent month or day matches every one.
    std::optional<int> month;
    std::optional<int> day;
    int hour = 0;
    int minute = 0;
    bool repeats = false;

    bool operator==(const NotificationTrigger &) const = default;

    static NotificationTrigger after(qint64 milliseconds, bool repeats = false);
    // Fires at that local time on that day of that month, every year when repeating.
    static NotificationTrigger onDate(std::optional<int> month, std::optional<int> day, int hour, int minute,
                                      bool repeats);

    // The first moment strictly after `after` at which it fires, for a
    // request added at `scheduledAt`; nothing when it never fires again.
    std::optional<QDateTime> nextFireDate(const QDateTime &scheduledAt, const QDateTime &after) const;
};

struct NotificationRequest
{
    QString identifier;
    QString title;
    QString body;
    bool sound = true;
    NotificationTrigger trigger;
    // When it was added (set by add()).
    QDateTime scheduledAt;
    // Shown as urgent (a late invoice, an item out of stock).
    bool critical = false;
    // The session it belongs to (upper-case identifier); set by add() to the
    // current session when empty.
    QString session;

    bool operator==(const NotificationRequest &) const = default;
};

enum class NotificationAuthorization { notDetermined, denied, authorized, provisional };

class SystemNotifications : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual NotificationAuthorization authorizationStatus() const = 0;
    // Asks once; `answer` runs later with whether notifications are allowed.
    virtual void requestAuthorization(std::function<void(bool granted)> answer) = 0;
    // Adds a request (stamped with the moment it is added), replacing a pending
    // one of the same identifier.
    virtual void add(const NotificationRequest &request) = 0;
    virtual void removePending(const QStringList &identifiers) = 0;
    // Withdraws what is shown on the desktop under these identifiers.
    virtual void removeDelivered(const QStringList &identifiers) = 0;
    virtual QList<NotificationRequest> pendingRequests() const = 0;

    // Adds the request when notifications are authorised or provisional.
    bool addIfAuthorized(const NotificationRequest &request);

    // The session open in the window. Requests of another session are
    // withdrawn (pending and shown) and none of them is shown; until a
    // session is named, those that belong to one wait. True when the session
    // differs from the one named before (kept between runs by the desktop's).
    virtual bool setSession(const QString &session) = 0;
    virtual QString session() const = 0;

    // The notifications of the application: the desktop's, unless a test set others.
    static SystemNotifications &current();
    // Replaces them (nullptr restores the desktop's); the caller keeps ownership.
    static void setCurrent(SystemNotifications *notifications);

Q_SIGNALS:
    // A request fell due and was shown.
    void delivered(const QString &identifier);
    // The user opened a shown notification.
    void activated(const QString &identifier);
};

// Requests kept in memory, for tests: nothing is shown.
class InMemoryNotifications final : public SystemNotifications
{
    Q_OBJECT

public:
    using SystemNotifications::SystemNotifications;

    NotificationAuthorization status = NotificationAuthorization::authorized;
    // What requestAuthorization answers (and the status it leaves).
    bool grantOnRequest = true;
    int authorizationRequests = 0;
    QStringList deliveredIdentifiers;
    QStringList removedDelivered;
    // Every request added, in order (a replaced one stays listed).
    QStringList addedIdentifiers;
    // Moment given to the added requests; the real clock when invalid.
    QDateTime now;

    NotificationAuthorization authorizationStatus() const override { return status; }
    void requestAuthorization(std::function<void(bool granted)> answer) override;
    void add(const NotificationRequest &request) override;
    void removePending(const QStringList &identifiers) override;
    void removeDelivered(const QStringList &identifiers) override;
    QList<NotificationRequest> pendingRequests() const override { return m_pending; }
    const NotificationRequest *pending(const QString &identifier) const;
    bool setSession(const QString &session) override;
    QString session() const override { return m_session; }

private:
    QList<NotificationRequest> m_pending;
    QString m_session;
};
