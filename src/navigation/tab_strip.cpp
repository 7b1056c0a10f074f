/*
 * Keeps each tab's section up to date by writing the section on screen into the active tab before
 * another tab becomes active.
 */
#include "tab_strip.h"

#include <algorithm>

QString TabStrip::openNewTab(const QString &currentKey, const QString &key)
{
    follow(currentKey);
    tabs.append(AppTab::make(key));
    activeTabIndex = int(tabs.size()) - 1;
    return key;
}

std::optional<QString> TabStrip::selectTab(const QString &currentKey, int position)
{
    if (!isValid(position))
        return std::nullopt;
    follow(currentKey);
    activeTabIndex = position;
    return tabs.at(position).selectedMenuKey;
}

std::optional<QString> TabStrip::closeTab(int position)
{
    if (tabs.size() < 2 || !isValid(position))
        return std::nullopt;
    tabs.removeAt(position);
    // Closing the last of three tabs while it is active lowers the index from 2 to 1, so the read
    // below stays in range.
    activeTabIndex = std::max(0, std::min(activeTabIndex, int(tabs.size()) - 1));
    return tabs.at(activeTabIndex).selectedMenuKey;
}

void TabStrip::follow(const QString &key)
{
    if (isValid(activeTabIndex))
        tabs[activeTabIndex].selectedMenuKey = key;
}
