#pragma once

#include <QString>

#include <functional>

// The desktop's own modal alert, for a required field left empty and a few file
// operations: shown over the window until the user presses "OK"; the call
// returns at once, before that.
namespace SystemAlerts {

enum class Style { Warning, Informational, Critical };

void showModalAlert(const QString &message, const QString &informativeText, Style style = Style::Informational);

// "Champ obligatoire" with the sentence that names the field, warning style.
void showRequiredFieldAlert(const QString &text);

// Replaces the dialog, for tests; an empty function restores it.
using Presenter = std::function<void(const QString &message, const QString &informativeText, Style style)>;
void setPresenter(Presenter presenter);

} // namespace SystemAlerts
