#pragma once

// The sheet that changes the session password: the old password, the new one
// twice, the message of the last refused save. Each presentation builds a new
// one with empty fields.

#include "platform/property.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class PasswordEditSheet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The stored value of the session code when the sheet was built.
    VZ_PROPERTY(QString, currentStoredPassword, setCurrentStoredPassword)
    VZ_PROPERTY(QString, oldPwd, setOldPwd)
    VZ_PROPERTY(QString, newPwd, setNewPwd)
    VZ_PROPERTY(QString, confirmPwd, setConfirmPwd)
    VZ_PROPERTY(bool, showOld, setShowOld, false)
    VZ_PROPERTY(bool, showNew, setShowNew, false)
    VZ_PROPERTY(bool, showConfirm, setShowConfirm, false)
    VZ_READONLY_PROPERTY(QString, errorMsg, setErrorMsg)
    VZ_PROPERTY(bool, showLeaveAlert, setShowLeaveAlert, false)
    // All three fields hold text: closing asks first.
    Q_PROPERTY(bool hasPendingChange READ hasPendingChange NOTIFY fieldsChanged)
    // The new code is being written; set by whoever saves it. Ending while
    // the sheet is still up means the write failed: `saveFailure` is then
    // shown as the sheet's message.
    Q_PROPERTY(bool saving READ saving WRITE setSaving NOTIFY savingChanged)
    VZ_PROPERTY(QString, saveFailure, setSaveFailure)

public:
    explicit PasswordEditSheet(QObject *parent = nullptr);

    bool hasPendingChange() const;
    bool saving() const { return m_saving; }
    void setSaving(bool saving);

    // "Enregistrer": the checks in order, the first failure shown; on success
    // `saved` carries the new password and the sheet may go. Nothing while a
    // save runs.
    Q_INVOKABLE bool save();
    // The close button: false when it asks first (all three fields filled).
    Q_INVOKABLE bool requestClose();

Q_SIGNALS:
    void fieldsChanged();
    void saved(const QString &newPassword);
    void savingChanged();

private:
    bool m_saving = false;
};
