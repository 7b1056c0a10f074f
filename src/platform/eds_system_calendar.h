#pragma once

// The system calendar as Evolution Data Server, the calendar service of GNOME
// Calendar and Evolution with their CalDAV, Google and Nextcloud accounts
// (libecal-2.0). Sources: "On This Computer" (local) and the accounts
// (collections, CalDAV); calendars: the event sources, writable unless their
// backend only reads (web calendars, weather, birthdays).

#include "platform/system_calendar.h"

#include <QMutex>

class EdsSystemCalendar : public SystemCalendar
{
public:
    EdsSystemCalendar();
    ~EdsSystemCalendar() override;

    // The source registry answers on the session bus, or can be started there.
    static bool registryAnswers();

    Kind kind() const override { return Kind::desktopService; }
    bool isReachable() override;
    QList<SystemCalendarInfo> calendars() override;
    QList<SystemCalendarSource> sources() override;
    std::optional<QString> defaultCalendarSourceID() override;
    Created createCalendar(const QString &title, const QString &sourceID) override;
    bool hasCalendar(const QString &calendarID) override;
    QStringList eventIDs(const QString &calendarID) override;
    bool removeEvent(const QString &calendarID, const QString &eventID) override;
    std::optional<QString> saveEvent(const QString &calendarID, const SystemCalendarEvent &event) override;
    std::optional<QString> commit(const QString &calendarID) override;
    // Cancels the service's calls: the one under way and every later one fail.
    void stop() override;

    // The events of a calendar as the service holds them, read and as
    // iCalendar text (tests, checks).
    QList<SystemCalendarEvent> readEvents(const QString &calendarID);
    QList<QByteArray> eventTexts(const QString &calendarID);

private:
    struct Private;
    QMutex m_mutex;
    Private *d;
};
