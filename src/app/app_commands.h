#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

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
    // {title, message} of the confirmation.
    Q_INVOKABLE QVariantMap cacheConfirmation(const QString &sizeText) const;
    // Clears the cache folder; {title, message, succeeded} of the outcome.
    Q_INVOKABLE QVariantMap clearCaches(const QString &sizeText) const;

Q_SIGNALS:
    void recentItemsChanged();
};
