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

bool PasswordEditSheet::save()
{
    if (const std::optional<QString> error
        = SettingsRules::passwordChangeError(currentStoredPassword(), oldPwd(), newPwd(), confirmPwd())) {
        setErrorMsg(*error);
        return false;
    }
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
