#pragma once

#include "platform/property.h"

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

// How forms and settings sheets ask before closing with unsaved changes. A form
// keeps `settingsDirty` up to date; when the user asks to close it, it calls
// requestSheetClose with its closing and saving actions: a clean form closes at
// once, a dirty one raises `showUnsavedChangesAlert`, which the unsaved-changes
// card (UnsavedChangesAlert.qml) shows.
class UnsavedChangesGuard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    VZ_PROPERTY(bool, settingsDirty, setSettingsDirty, false)
    VZ_PROPERTY(bool, showUnsavedChangesAlert, setShowUnsavedChangesAlert, false)

public:
    // A save answers whether it went through (its checks passed, nothing failed).
    using SaveAction = std::function<bool()>;
    using CloseAction = std::function<void()>;

    explicit UnsavedChangesGuard(QObject *parent = nullptr);

    void setUnsavedChangesSaveAction(SaveAction action) { m_saveAction = std::move(action); }
    void setUnsavedChangesCloseAction(CloseAction action) { m_closeAction = std::move(action); }
    bool hasSaveAction() const { return bool(m_saveAction); }
    bool hasCloseAction() const { return bool(m_closeAction); }

    void requestSheetClose(CloseAction close, SaveAction save);
    // The same for QML: two functions; the save function may return false to
    // keep the form open.
    Q_INVOKABLE void closeSettingsSheetGuarded(const QJSValue &close, const QJSValue &save);

    // Run the stored action, if any; neither forgets it.
    Q_INVOKABLE bool runUnsavedChangesSaveAction();
    Q_INVOKABLE void runUnsavedChangesCloseAction();

    // "Enregistrer" of the card: saves, and closes the form when the save went through.
    Q_INVOKABLE void saveAndClose();

private:
    SaveAction m_saveAction;
    CloseAction m_closeAction;
};
