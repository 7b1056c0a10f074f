#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A message told to the user after an action (a record saved, a save that
// failed…), shown as an alert card with one "OK" button until it is pressed.
// An empty identifier means no message.
class ActionFeedback
{
    Q_GADGET
    QML_VALUE_TYPE(actionFeedback)
    Q_PROPERTY(QString identifier MEMBER identifier)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(Style style MEMBER style)
    Q_PROPERTY(bool isPresent READ isPresent)

public:
    enum Style { Success, Error, Info };
    Q_ENUM(Style)

    QString identifier;
    QString title;
    QString message;
    Style style = Info;
    // The failed save's error this message tells of (empty: none), so that
    // another card telling the same failure shows it once.
    QString cause;

    // A new message with a new identifier.
    static ActionFeedback make(const QString &title, const QString &message, Style style);
    // "Enregistrement impossible" with the error's description of a save that
    // wrote nothing, and that it wrote nothing.
    static ActionFeedback saveFailed(const QString &errorDescription);

    bool isPresent() const { return !identifier.isEmpty(); }
    bool operator==(const ActionFeedback &) const = default;
};
