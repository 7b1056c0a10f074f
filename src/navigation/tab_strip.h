#pragma once

// The open tabs of the main window, each showing one section by its menu key.
// Never empty; the active position always names a tab.

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

struct AppTab
{
    QUuid id;
    QString selectedMenuKey;

    bool operator==(const AppTab &) const = default;

    static AppTab make(const QString &key) { return AppTab{QUuid::createUuid(), key}; }
};

struct TabStrip
{
    QList<AppTab> tabs{AppTab::make(QStringLiteral("dashboard"))};
    int activeTabIndex = 0;

    // Each operation takes the section on screen and returns the section to
    // show afterwards, or nothing when the operation was refused.

    // The plus button and the dashboard's cards: keeps the current section in
    // the active tab, appends a tab on `key` and makes it active.
    QString openNewTab(const QString &currentKey, const QString &key);
    // A click on a tab; refused for a position that names no tab.
    std::optional<QString> selectTab(const QString &currentKey, int position);
    // The cross of a tab; refused while fewer than two tabs are open and for a
    // position that names no tab. The active position is clamped, not shifted.
    std::optional<QString> closeTab(int position);
    // Writes a newly shown section into the active tab.
    void follow(const QString &key);

    bool isValid(int position) const { return position >= 0 && position < tabs.size(); }
};
