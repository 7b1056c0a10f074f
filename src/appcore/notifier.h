#pragma once

#include <QObject>
#include <QVariant>

// A notification name: a constant readable from C++ (Notifier::velbraShortcutNew())
// and from QML (Notifier.velbraShortcutNew).
#define VZ_NOTIFICATION_NAME(member, text)                   \
    Q_PROPERTY(QString member READ member CONSTANT)          \
public:                                                      \
    static QString member() { return QStringLiteral(text); } \
                                                             \
private:

// The application-wide notifier: the menu, the application delegate, the splash
// and the main view never hold one another; they post named notifications here
// and listen to posted(). Main thread only; a post reaches the receivers
// connected at that moment and nobody later.
class Notifier : public QObject
{
    Q_OBJECT
    VZ_NOTIFICATION_NAME(velbraShortcutNew, "VelbraShortcutNew")
    VZ_NOTIFICATION_NAME(velbraShortcutEdit, "VelbraShortcutEdit")
    VZ_NOTIFICATION_NAME(velbraShortcutPDF, "VelbraShortcutPDF")
    VZ_NOTIFICATION_NAME(velbraShortcutSave, "VelbraShortcutSave")
    VZ_NOTIFICATION_NAME(velbraShortcutExportCDB, "VelbraShortcutExportCDB")
    VZ_NOTIFICATION_NAME(velbraShortcutOpenCDB, "VelbraShortcutOpenCDB")
    VZ_NOTIFICATION_NAME(velbraShortcutFocusSearch, "VelbraShortcutFocusSearch")
    VZ_NOTIFICATION_NAME(velbraShortcutNewSession, "VelbraShortcutNewSession")
    // Payload: the chosen RecentEntry (QVariant::fromValue).
    VZ_NOTIFICATION_NAME(velbraOpenRecentCDB, "VelbraOpenRecentCDB")
    // Payload: the file's QUrl.
    VZ_NOTIFICATION_NAME(velbraOpenCDBFile, "VelbraOpenCDBFile")
    VZ_NOTIFICATION_NAME(velbraWindowExpand, "VelbraWindowExpand")

public:
    explicit Notifier(QObject *parent = nullptr);

    // The one notifier of the application, created on first use and never destroyed.
    static Notifier &shared();

    Q_INVOKABLE void post(const QString &name, const QVariant &payload = {});

Q_SIGNALS:
    void posted(const QString &name, const QVariant &payload);
};
