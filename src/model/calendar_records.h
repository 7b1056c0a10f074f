#pragma once

// The user's own calendar entries and tags, the handling of in-app
// notifications, and the security questions of code recovery.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

struct CustomCalendarTag
{
    QUuid id;
    QString name;
    QString hexColor; // "#RRGGBB"
    bool operator==(const CustomCalendarTag &) const = default;
};

// A new event made in memory starts with a new identifier and the current
// moment as creation time.
struct CustomCalendarEvent
{
    QUuid id = QUuid::createUuid();
    QString title;
    QString notes;
    QDateTime date;
    bool isAllDay = false;
    std::optional<QUuid> customTagID;
    QString location;
    std::optional<qint64> alertMinutes;
    std::optional<QString> recurrence; // "daily", "weekly", "monthly", "yearly"
    QList<QUuid> linkedClientIDs;
    QList<QUuid> linkedProjectIDs;
    QList<QUuid> linkedDocumentIDs;
    QDateTime createdAt = QDateTime::currentDateTimeUtc();

    bool operator==(const CustomCalendarEvent &) const = default;
};

struct NotificationState
{
    std::optional<QDateTime> snoozedUntil;
    bool toastDismissed = false;
    bool neverShow = false;
    std::optional<QDateTime> firstToastedAt;
    bool operator==(const NotificationState &) const = default;
};

struct SecurityQuestion
{
    QUuid id;
    QString question;
    QString answerHash; // lowercase hexadecimal SHA-256 of the trimmed, lower-cased answer
    bool operator==(const SecurityQuestion &) const = default;
};
