/*
 * Holds a form's close and save actions while the user is asked about unsaved changes. A clean
 * form closes at once and stores nothing; a dirty one stores both actions before the alert is
 * raised, so the alert's handlers find them ready.
 */
#include "unsaved_changes.h"

UnsavedChangesGuard::UnsavedChangesGuard(QObject *parent)
    : QObject(parent)
{
}

void UnsavedChangesGuard::requestSheetClose(CloseAction close, SaveAction save)
{
    if (!settingsDirty()) {
        if (close)
            close();
        return;
    }
    m_closeAction = std::move(close);
    m_saveAction = std::move(save);
    setShowUnsavedChangesAlert(true);
}

void UnsavedChangesGuard::closeSettingsSheetGuarded(const QJSValue &close, const QJSValue &save)
{
    CloseAction closeAction;
    if (close.isCallable()) {
        closeAction = [close] {
            QJSValue function = close;
            function.call();
        };
    }
    SaveAction saveAction;
    if (save.isCallable()) {
        saveAction = [save] {
            QJSValue function = save;
            const QJSValue result = function.call();
            // Only an explicit `false` or a returned error refuses: a save function that returns
            // nothing counts as saved.
            return !(result.isBool() && !result.toBool()) && !result.isError();
        };
    }
    requestSheetClose(std::move(closeAction), std::move(saveAction));
}

bool UnsavedChangesGuard::runUnsavedChangesSaveAction()
{
    return m_saveAction ? m_saveAction() : false;
}

void UnsavedChangesGuard::runUnsavedChangesCloseAction()
{
    if (m_closeAction)
        m_closeAction();
}

void UnsavedChangesGuard::saveAndClose()
{
    // Without a save action this goes straight to closing, whereas runUnsavedChangesSaveAction
    // answers false in that case.
    if (m_saveAction && !m_saveAction())
        return;
    runUnsavedChangesCloseAction();
}
