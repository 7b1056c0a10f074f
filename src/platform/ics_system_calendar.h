#pragma once

// The system calendar as one iCalendar file of the data folder, one a
// session, for a desktop whose calendar service does not answer: any calendar
// application can subscribe to it. One calendar, named by the file's name, in
// one local source; the file is written whole and atomically at each commit,
// through libical, with the VTIMEZONE its local times name. A file that
// libical cannot read whole is never written over: it is kept aside under a
// name of its own ("….illisible-<date>.ics"), and the commit says so. Only a
// regular file is read or written, never waited on: a link in its place is
// replaced by ours (its target is left alone), and a FIFO, a device or a
// folder there is left as it is, the commit failing with the reason.

#include "platform/system_calendar.h"

#include <QMutex>
#include <QSet>

#include <atomic>

class IcsSystemCalendar : public SystemCalendar
{
public:
    explicit IcsSystemCalendar(const QString &path);

    QString path() const { return m_path; }
    QString filePath() const override { return m_path; }
    // The file's name ("Atelier Dupont.ics").
    QString calendarID() const { return m_id; }

    Kind kind() const override { return Kind::file; }
    bool isReachable() override { return true; }
    QList<SystemCalendarInfo> calendars() override;
    QList<SystemCalendarSource> sources() override;
    std::optional<QString> defaultCalendarSourceID() override { return std::nullopt; }
    Created createCalendar(const QString &title, const QString &sourceID) override;
    bool hasCalendar(const QString &id) override;
    QStringList eventIDs(const QString &id) override;
    bool removeEvent(const QString &id, const QString &eventID) override;
    std::optional<QString> saveEvent(const QString &id, const SystemCalendarEvent &event) override;
    std::optional<QString> commit(const QString &id) override;
    QString takeNotice() override;
    // Every later write fails; a write under way ends first.
    void stop() override;

    // The events of the file as it is on disk (tests, the panel's check).
    QList<SystemCalendarEvent> readEvents();

private:
    std::optional<QString> write(const QList<SystemCalendarEvent> &add, const QSet<QString> &remove, bool create);
    static QString stoppedText();

    QMutex m_mutex;
    QString m_path;
    QString m_id;
    QSet<QString> m_removed;
    QList<SystemCalendarEvent> m_added;
    QString m_notice;
    std::atomic<bool> m_stopped = false;
};
