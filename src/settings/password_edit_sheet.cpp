/*
 * Checks a password change and reports its outcome, leaving the write to whoever receives `saved`.
 * That receiver sets `saving` to true while it writes and back to false at the end, which this
 * sheet, if still shown, takes as a failure.
 */
#include "password_edit_sheet.h"

#include "settings/settings_rules.h"

PasswordEditSheet::PasswordEditSheet(QObject *parent)
    : QObject(parent)
{
    connect(this, &PasswordEditSheet::oldPwdChanged, this, &PasswordEditSheet::fieldsChanged);
    connect(this, &PasswordEditSheet::newPwdChanged, this, &PasswordEditSheet::fieldsChanged);
    connect(this, &PasswordEditSheet::confirmPwdChanged, this, &PasswordEditSheet::fieldsChanged);
}

bool PasswordEditSheet::hasPendingChange() const
{
    return SettingsRules::hasPendingPasswordChange(oldPwd(), newPwd(), confirmPwd());
}

void PasswordEditSheet::setSaving(bool saving)
{
    // Without this test, setting false on a sheet that never saved would show a failure message.
    if (m_saving == saving)
        return;
    m_saving = saving;
    // `saveFailure` is read at this moment, so it must be set before `saving` goes back to false.
    if (!saving) {
        // A good save takes the sheet away; one still here failed.
        const QString reason = saveFailure().trimmed();
        setErrorMsg(reason.isEmpty() ? QStringLiteral("Enregistrement impossible : le mot de passe n’a pas changé.")
                                     : QStringLiteral("Enregistrement impossible : %1").arg(reason));
    } else {
        setErrorMsg(QString());
    }
    Q_EMIT savingChanged();
}

bool PasswordEditSheet::save()
{
    if (m_saving)
        return false;
    if (const std::optional<QString> error
        = SettingsRules::passwordChangeError(currentStoredPassword(), oldPwd(), newPwd(), confirmPwd())) {
        setErrorMsg(*error);
        return false;
    }
    // The sheet does not raise `saving` itself; true means only that the checks passed.
    Q_EMIT saved(newPwd());
    return true;
}

bool PasswordEditSheet::requestClose()
{
    if (hasPendingChange()) {
        setShowLeaveAlert(true);
        return false;
    }
    return true;
}
