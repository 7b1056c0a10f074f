#pragma once

// What the sheets, the popups and the deletion need of the main view.

#include <QString>
#include <QtGlobal>

#include <functional>

class ActionFeedback;
class AppDataStore;

class SheetServices
{
public:
    virtual ~SheetServices() = default;

    virtual AppDataStore *store() const = 0;
    // The saving overlay of the window, while a background save runs.
    virtual void setSaving(bool saving) = 0;
    // While an edit the file may not take is being written: what the window
    // derives from the records (notifications and their toasts, the calendar
    // copy, the counters) waits for its outcome.
    virtual void holdDerivedWork(bool held) { Q_UNUSED(held); }
    // The feedback card.
    virtual void showFeedback(const ActionFeedback &feedback) = 0;
    // The title of a section as the sidebar shows it.
    virtual QString menuDisplayName(const QString &menuKey) const = 0;
    // Shows a section.
    virtual void selectMenuKey(const QString &menuKey) = 0;
};

// The services made of functions, for an owner that has them as methods.
class SheetServiceFunctions : public SheetServices
{
public:
    AppDataStore *storePointer = nullptr;
    std::function<void(bool)> saving;
    std::function<void(bool)> hold;
    std::function<void(const ActionFeedback &)> feedback;
    std::function<QString(const QString &)> displayName;
    std::function<void(const QString &)> menuKey;

    AppDataStore *store() const override { return storePointer; }
    void setSaving(bool value) override
    {
        if (saving)
            saving(value);
    }
    void holdDerivedWork(bool held) override
    {
        if (hold)
            hold(held);
    }
    void showFeedback(const ActionFeedback &value) override
    {
        if (feedback)
            feedback(value);
    }
    QString menuDisplayName(const QString &key) const override { return displayName ? displayName(key) : key; }
    void selectMenuKey(const QString &key) override
    {
        if (menuKey)
            menuKey(key);
    }
};
