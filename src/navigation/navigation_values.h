#pragma once

// What the page header draws, as a typed value: a wrong property name in the
// header is an error, not a slot that silently never shows.

#include <QDebug>
#include <QHash>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The slots the page header shows for a section.
class PageHeaderSlotsValue
{
    Q_GADGET
    QML_VALUE_TYPE(pageHeaderSlots)
    Q_PROPERTY(bool sidebarToggle MEMBER sidebarToggle)
    Q_PROPERTY(bool globalSearch MEMBER globalSearch)
    Q_PROPERTY(bool dashboardButton MEMBER dashboardButton)
    Q_PROPERTY(bool title MEMBER title)
    Q_PROPERTY(bool calendarDropdown MEMBER calendarDropdown)
    // The section filters, the add or export button and the search field.
    Q_PROPERTY(bool rightGroup MEMBER rightGroup)
    // "none", or the name of the section's filters.
    Q_PROPERTY(QString filters MEMBER filters)
    // "none", "add" or "exportReceiptsBook".
    Q_PROPERTY(QString action MEMBER action)
    Q_PROPERTY(bool searchField MEMBER searchField)
    Q_PROPERTY(bool logo MEMBER logo)

public:
    bool sidebarToggle = true;
    bool globalSearch = true;
    bool dashboardButton = false;
    bool title = false;
    bool calendarDropdown = false;
    bool rightGroup = false;
    QString filters = QStringLiteral("none");
    QString action = QStringLiteral("none");
    bool searchField = false;
    bool logo = false;
    bool operator==(const PageHeaderSlotsValue &) const = default;
};

// The red counter of each card of the menu shown. A key the menu does not
// show is a mistake of the caller, said in the log, not a silent 0.
class MenuCountersValue
{
    Q_GADGET
    QML_VALUE_TYPE(menuCounters)

public:
    Q_INVOKABLE int of(const QString &key) const
    {
        const auto found = counters.constFind(key);
        if (found != counters.constEnd())
            return *found;
        if (!key.isEmpty())
            qWarning().noquote() << "MenuCountersValue: no card" << key << "in the menu";
        return 0;
    }
    QHash<QString, int> counters;
    bool operator==(const MenuCountersValue &) const = default;
};
