#pragma once

// The in-app notifications of the main window: the notification centre's
// list behind the bell, the toasts of new items (each leaves after 6 s, not
// while the pointer rests on it) and their desktop notifications, and the
// user's choices on an item (open its record, snooze, hide the toast, never
// show again), kept in the session's notification states and saved through
// the store's writer.
//
// QML reaches it as contentView.notifications.

#include "calendar/calendar_entries.h"
#include "notifications/notification_items.h"
#include "platform/property.h"

#include <QAbstractListModel>
#include <QColor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class AppDataStore;
struct AppDatabase;
class SectionServices;
class SectionState;

// One item as the centre and the toasts draw it.
class NotificationRowValue
{
    Q_GADGET
    QML_VALUE_TYPE(notificationRow)
    Q_PROPERTY(QString itemID MEMBER itemID)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(QString systemIcon MEMBER systemIcon)
    // "info", "warning" or "critical".
    Q_PROPERTY(QString severity MEMBER severity)
    Q_PROPERTY(QColor tint MEMBER tint)
    // "aujourd'hui", "dans 3 j"…; empty for an item without a date.
    Q_PROPERTY(QString dayText MEMBER dayText)

public:
    QString itemID;
    QString title;
    QString message;
    QString systemIcon;
    QString severity;
    QColor tint;
    QString dayText;
    bool operator==(const NotificationRowValue &) const = default;
};

// How one list of items becomes another: the rows kept at both ends (by
// identifier) and those of them whose item changed; in one block when what
// lies between them was only removed or only added.
struct NotificationItemsChange
{
    QList<NotificationItem> before;
    qsizetype head = 0;
    qsizetype tail = 0;
    bool oneBlock = true;
    QList<qsizetype> edited;

    static NotificationItemsChange between(const QList<NotificationItem> &before, const QList<NotificationItem> &after);
    // Worked out from that very list (not a copy since changed).
    bool isFrom(const QList<NotificationItem> &items) const;
};

// Rows under the role "notification", each worded from its item when a view
// reads it (a session may bring tens of thousands at once, of which a view
// shows a few); a new list inserts and removes rows (so that toasts come and
// go one by one) rather than resetting.
class NotificationRowModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the notifications.")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { RowRole = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The items, their days in words as seen on `today` in `clock`'s zone.
    // `known`, worked out on the pool, is used when it is from the list shown.
    void setItems(const QList<NotificationItem> &items, const QDate &today, const CalendarClock &clock,
                  const NotificationItemsChange *known = nullptr);
    const QList<NotificationItem> &items() const { return m_items; }
    NotificationRowValue row(qsizetype index) const;
    // Every row, worded.
    QList<NotificationRowValue> rows() const;

Q_SIGNALS:
    void countChanged();

private:
    void changed(qsizetype first, qsizetype last);

    QList<NotificationItem> m_items;
    QDate m_today;
    CalendarClock m_clock;
    // The words of each distance in days met so far (the rows share them).
    mutable QHash<qint64, QString> m_dayTexts;
};

class NotificationsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the main view.")

    Q_PROPERTY(NotificationRowModel *centerItems READ centerItems CONSTANT)
    Q_PROPERTY(NotificationRowModel *toasts READ toasts CONSTANT)
    // The number of items of the centre (the bell's badge).
    VZ_READONLY_PROPERTY(int, count, setCount, 0)
    // The height of the centre's list.
    VZ_READONLY_PROPERTY(int, listHeight, setListHeight, 110)

public:
    // `sections` gives the section of a menu key (to open a record in it).
    NotificationsState(AppDataStore *store, SectionServices *services,
                       std::function<SectionState *(const QString &)> sections, QObject *parent = nullptr);
    ~NotificationsState() override;

    // The clock and calendar of the items (the system's by default).
    void setClock(std::function<QDateTime()> now, const CalendarClock &clock);
    QDateTime now() const { return m_now(); }
    // How long a toast stays (6 s; tests shorten it).
    void setToastDismissDelay(int milliseconds) { m_dismissDelayMs = milliseconds; }
    static constexpr int toastDismissDelayMs = 6000;

    NotificationRowModel *centerItems() const { return m_centerItems; }
    NotificationRowModel *toasts() const { return m_toasts; }

    // The visible items, sorted, as of now.
    QList<NotificationItem> buildNotificationItems() const;
    const QList<NotificationItem> &toastQueue() const { return m_toastQueue; }
    // Items whose toast leaves by itself.
    QStringList pendingToastDismissals() const { return m_dismissals.keys(); }

    // Toasts and sends the new items once, withdraws the desktop notifications
    // of the items toasted since the window opened that are gone. Over many
    // documents the items are built on the thread pool and applied when they
    // come back, unless the records or states changed since (then built
    // again) or `mayApply` says no (then `askAgain`).
    void refreshNotifications();
    static constexpr qsizetype backgroundRefreshDocuments = 5000;
    bool isRefreshPending() const { return m_refreshRunning || m_refreshWaiting; }
    void setRefreshGate(std::function<bool()> mayApply, std::function<void()> askAgain);
    // The centre's list and the bell's count, rebuilt from the store; over
    // many documents the items are built on the pool, and an answer about
    // lists changed since is dropped.
    Q_INVOKABLE void refreshCenter();
    bool isCenterPending() const { return m_centerRunning; }

    // The choices of the centre and the toasts, by item identifier.
    Q_INVOKABLE void snoozeNotification(const QString &itemID, double seconds);
    Q_INVOKABLE void hideNotificationToast(const QString &itemID);
    Q_INVOKABLE void neverShowNotification(const QString &itemID);
    Q_INVOKABLE void performNotificationAction(const QString &itemID);
    // The pointer entered (the toast stays) or left (it leaves 6 s later).
    Q_INVOKABLE void toastHoverChanged(bool hovering, const QString &itemID);

    void scheduleToastDismissal(const QString &itemID);
    void cancelToastDismissal(const QString &itemID);

Q_SIGNALS:
    // An item was opened: the centre closes.
    void closeCenterRequested();

private:
    struct FreshItems;
    static FreshItems findFresh(QList<NotificationItem> items, const NotificationStates &states,
                                const QSet<QString> &toasted, const QSet<QString> &queued, const QDateTime &at,
                                int stayMs, qint64 shownAt);
    void applyRefresh(const QDateTime &at, const FreshItems &found);
    void startBackgroundRefresh();
    void startBackgroundCenter();
    std::shared_ptr<const AppDatabase> listsNow() const;
    QSet<QString> queuedToastIDs() const;
    void enqueueToast(const NotificationItem &item);
    void removeToast(const QString &itemID);
    // The toasts whose time is up leave together; the timer waits for the next.
    void dismissDueToasts();
    void scheduleToastDismissal(const QString &itemID, qint64 shownAt);
    void restartDismissalTimer();
    void changeState(const QString &itemID, const std::function<NotificationState(NotificationState)> &change);
    void withdrawSystemNotifications(const QStringList &identifiers);
    void requestSave();
    void scheduleRecount();
    void syncToasts();
    void sessionChanged();
    void adoptSession();
    void showCenter(const QList<NotificationItem> &items, const QDateTime &now,
                    const NotificationItemsChange *known = nullptr);

    AppDataStore *m_store;
    SectionServices *m_services;
    std::function<SectionState *(const QString &)> m_sections;
    std::function<QDateTime()> m_now;
    CalendarClock m_clock;
    int m_dismissDelayMs = toastDismissDelayMs;
    NotificationRowModel *m_centerItems;
    NotificationRowModel *m_toasts;
    QList<NotificationItem> m_toastQueue;
    QSet<QString> m_alreadyToastedIDs;
    // The documents' items of the last build: a change remakes only its own.
    NotificationDocumentCache m_documentCache;
    // The refresh on the pool: an answer of an older generation is dropped.
    quint64 m_refreshGeneration = 0;
    quint64 m_statesChanges = 0;
    bool m_refreshRunning = false;
    bool m_refreshAgain = false;
    // Asked while the centre's build runs: started once it is done.
    bool m_refreshWaiting = false;
    // The centre's own build on the pool, for a change that toasts nothing
    // (a state, a status renamed): dropped when the lists changed since.
    quint64 m_centerGeneration = 0;
    bool m_centerRunning = false;
    bool m_centerAgain = false;
    std::function<bool()> m_mayApply;
    std::function<void()> m_askAgain;
    // When each toast leaves by itself, on m_dismissalClock (milliseconds);
    // one timer waits for the earliest, however many toasts came at once.
    QHash<QString, qint64> m_dismissals;
    QElapsedTimer m_dismissalClock;
    QTimer m_dismissalTimer{this};
    qint64 m_dismissalTimerDeadline = 0;
    // One save for the states changed in one turn of the event loop.
    QTimer m_saveTimer{this};
    QTimer m_recountTimer{this};
    // Wakes the centre when a snooze ends or the day changes.
    QTimer m_wakeTimer{this};
};
