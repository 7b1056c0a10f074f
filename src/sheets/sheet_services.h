#pragma once

// What the sheets, the popups and the deletion need of the main view.

#include <QString>

class ActionFeedback;
class AppDataStore;

class SheetServices
{
public:
    virtual ~SheetServices() = default;

    virtual AppDataStore *store() const = 0;
    // The saving overlay of the window, while a background save runs.
    virtual void setSaving(bool saving) = 0;
    // The feedback card.
    virtual void showFeedback(const ActionFeedback &feedback) = 0;
    // The title of a section as the sidebar shows it.
    virtual QString menuDisplayName(const QString &menuKey) const = 0;
    // Shows a section.
    virtual void selectMenuKey(const QString &menuKey) = 0;
};
