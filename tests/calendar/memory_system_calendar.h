#pragma once

// A system calendar in memory for the copy's tests: sources, calendars and
// their events (by UID) as plain lists, failures on demand, a count of
// commits, and two gates: while a test holds `gate`, every call waits, and
// while `holdCommit` is set (from any thread), the commit waits (`atCommit`
// once it does), as a busy service would; at most 5 s, then `waitedAtGate`
// says so. stop() ends a wait at once, and every later call fails, unless
// `ignoresStop` is set: then the commit's wait goes on, as a service that
// does not honour the cut. The calls made on the application's interface
// thread are counted.

#include "platform/system_calendar.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <QUuid>

#include <atomic>

class MemorySystemCalendar : public SystemCalendar
{
public:
    struct Calendar
    {
        SystemCalendarInfo info;
        QHash<QString, SystemCalendarEvent> events;
    };

    QList<SystemCalendarSource> sourceList;
    std::optional<QString> defaultSource;
    QList<Calendar> calendarList;
    bool reachable = true;
    // Failures asked by a test.
    std::optional<QString> createError;
    std::optional<QString> saveError;
    std::optional<QString> commitError;
    int commits = 0;
    QMutex gate;
    std::atomic<bool> holdCommit = false;
    std::atomic<bool> atCommit = false;
    std::atomic<bool> waitedAtGate = false;
    std::atomic<bool> stopped = false;
    std::atomic<bool> ignoresStop = false;
    std::atomic<int> callsOnInterfaceThread = 0;

    Kind kind() const override { return Kind::memory; }
    void stop() override { stopped = true; }
    bool isReachable() override
    {
        return pass(gate) && reachable;
    }
    QList<SystemCalendarInfo> calendars() override
    {
        if (!pass(gate))
            return {};
        QList<SystemCalendarInfo> out;
        for (const Calendar &calendar : calendarList)
            out.append(calendar.info);
        return out;
    }
    QList<SystemCalendarSource> sources() override { return sourceList; }
    std::optional<QString> defaultCalendarSourceID() override { return defaultSource; }
    Created createCalendar(const QString &title, const QString &sourceID) override
    {
        if (createError)
            return {{}, *createError};
        const QString id = QStringLiteral("cal-") + QString::number(++m_created);
        calendarList.append(Calendar{{id, title, sourceID, true}, {}});
        return {id, {}};
    }
    Calendar *find(const QString &id)
    {
        for (Calendar &calendar : calendarList) {
            if (calendar.info.id == id)
                return &calendar;
        }
        return nullptr;
    }
    bool hasCalendar(const QString &id) override { return find(id) != nullptr; }
    QStringList eventIDs(const QString &id) override
    {
        Calendar *calendar = find(id);
        return calendar ? QStringList(calendar->events.keys()) : QStringList();
    }
    bool removeEvent(const QString &id, const QString &eventID) override
    {
        Calendar *calendar = find(id);
        if (!calendar || !calendar->events.contains(eventID))
            return false;
        m_removed.append(eventID);
        return true;
    }
    std::optional<QString> saveEvent(const QString &id, const SystemCalendarEvent &event) override
    {
        if (saveError && event.title.contains(QStringLiteral("!")))
            return *saveError;
        if (!find(id))
            return QStringLiteral("Calendrier introuvable");
        m_added.append(event);
        return std::nullopt;
    }
    std::optional<QString> commit(const QString &id) override
    {
        const QStringList removed = std::exchange(m_removed, {});
        const QList<SystemCalendarEvent> added = std::exchange(m_added, {});
        atCommit = true;
        if (!pass(gate) || !passCommit())
            return QStringLiteral("Le service ne répond pas");
        ++commits;
        Calendar *calendar = find(id);
        if (commitError)
            return *commitError;
        if (!calendar)
            return QStringLiteral("Calendrier introuvable");
        for (const QString &eventID : removed)
            calendar->events.remove(eventID);
        for (const SystemCalendarEvent &event : added)
            calendar->events.insert(event.uid.isEmpty() ? QUuid::createUuid().toString() : event.uid, event);
        return std::nullopt;
    }
    QList<SystemCalendarEvent> eventsOf(const QString &id)
    {
        Calendar *calendar = find(id);
        return calendar ? calendar->events.values() : QList<SystemCalendarEvent>();
    }

private:
    // Whether the call may go on.
    bool pass(QMutex &which)
    {
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            ++callsOnInterfaceThread;
        const QDeadlineTimer limit(5000);
        while (!which.tryLock(10)) {
            if (stopped)
                return false;
            if (limit.hasExpired()) {
                waitedAtGate = true;
                return false;
            }
        }
        which.unlock();
        return !stopped;
    }
    bool passCommit()
    {
        const QDeadlineTimer limit(5000);
        while (holdCommit && (!stopped || ignoresStop)) {
            if (limit.hasExpired()) {
                waitedAtGate = true;
                return false;
            }
            QThread::msleep(2);
        }
        return !stopped;
    }

    QStringList m_removed;
    QList<SystemCalendarEvent> m_added;
    int m_created = 0;
};
