#pragma once

// A system calendar in memory for the copy's tests: sources, calendars and
// their events (by UID) as plain lists, failures on demand, a count of
// commits, and a gate: while a test holds it, every call waits (at most 5 s,
// then says so in `waitedAtGate`), as a busy service would.

#include "platform/system_calendar.h"

#include <QHash>
#include <QMutex>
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
    std::atomic<bool> waitedAtGate = false;

    Kind kind() const override { return Kind::memory; }
    bool isReachable() override
    {
        pass();
        return reachable;
    }
    QList<SystemCalendarInfo> calendars() override
    {
        pass();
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
        pass();
        ++commits;
        Calendar *calendar = find(id);
        const QStringList removed = std::exchange(m_removed, {});
        const QList<SystemCalendarEvent> added = std::exchange(m_added, {});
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
    void pass()
    {
        if (!gate.tryLock(5000)) {
            waitedAtGate = true;
            return;
        }
        gate.unlock();
    }

    QStringList m_removed;
    QList<SystemCalendarEvent> m_added;
    int m_created = 0;
};
