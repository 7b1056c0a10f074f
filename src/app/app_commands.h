#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The confirmation of "Vider les caches…", or its outcome.
class CacheAlertValue
{
    Q_GADGET
    QML_VALUE_TYPE(cacheAlert)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString message MEMBER message)
    // The outcome's only.
    Q_PROPERTY(bool succeeded MEMBER succeeded)

public:
    QString title;
    QString message;
    bool succeeded = false;
    bool operator==(const CacheAlertValue &) const = default;
};

// What the menu bar calls besides posting notifications: the recent sessions
// submenu, and "Vider les caches…".
class AppCommands : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The entries of "Ouvert récemment": [{urlString, displayName}], the open
    // session left out.
    Q_PROPERTY(QVariantList recentItems READ recentItems NOTIFY recentItemsChanged)

public:
    explicit AppCommands(QObject *parent = nullptr);
    static AppCommands *create(QQmlEngine *, QJSEngine *);

    QVariantList recentItems() const;

    // Posts VelbraOpenRecentCDB with the whole entry.
    Q_INVOKABLE void openRecent(const QString &urlString) const;
    Q_INVOKABLE void clearRecent() const;

    Q_INVOKABLE QString cacheSizeText() const;
    Q_INVOKABLE CacheAlertValue cacheConfirmation(const QString &sizeText) const;
    // Clears the cache folder; the outcome.
    Q_INVOKABLE CacheAlertValue clearCaches(const QString &sizeText) const;

Q_SIGNALS:
    void recentItemsChanged();
};
