#pragma once

// The rules of the external tools: the list as the page shows it, what a
// card and the panel show, the opening of a tool's address, the access code
// and the tool form's saves. No state: the section's state object calls them.

#include "model/purchase_records.h"
#include "model/tag_client_records.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace ExternalToolsRules {

// The list -------------------------------------------------------------------------
// The tools that pass the tag filter (which may hold the no-tag identifier)
// and the header's search (name; tag names; notes, address and login; never
// the password), newest first, equal dates in store order.
QList<ExternalTool> filteredExternalTools(const QList<ExternalTool> &tools, const QList<TagItem> &tags,
                                          const QSet<QUuid> &tagFilter, QStringView searchText);
// The tool's tags in the order of the tag list, each once.
QList<TagItem> toolTags(const ExternalTool &tool, const QList<TagItem> &tags);
// The name, or "Sans nom".
QString displayName(const ExternalTool &tool);
// One bullet per character as the user sees it, at most 16.
QString maskedPassword(const QString &password);

// Opening an address ------------------------------------------------------------------
// Web and mail addresses only: http, https (any case) as typed, an address
// without scheme behind "https://", a mailto reduced to its address (through
// ClientRules::mailtoURL, no field kept). `refusal` says why another
// scheme is not opened; neither is set for an empty or unreadable address.
struct AddressToOpen
{
    std::optional<QUrl> url;
    QString refusal;
};
AddressToOpen addressToOpen(const QString &typed);

// The access code -----------------------------------------------------------------------
// Whether the stored value (a digest, empty for none) sets a code.
bool codeIsSet(const QString &stored);
// Whether a typed code opens the stored one (digest of the trimmed text, or
// an older value kept as typed).
bool codeMatches(const QString &typed, const QString &stored);

// A code action of the settings sheet: its messages, and the value to store
// when every check passed.
struct CodeAction
{
    QString currentError;
    QString newError;
    std::optional<QString> storedCode;
    // Shown once the save has succeeded.
    QString successMessage;
};
// Defines the code (none set) or changes it (the old one typed right).
CodeAction applyAccessCode(const QString &stored, const QString &current, const QString &newCode,
                           const QString &confirmation);
// Removes it, the old code typed right.
CodeAction removeAccessCode(const QString &stored, const QString &current);

// The tag settings ----------------------------------------------------------------------
// Tools keep only the tags of the new list, in their order.
void keepOnlyTags(QList<ExternalTool> &tools, const QList<TagItem> &tags);

// The tool form ---------------------------------------------------------------------------
struct ToolDraft
{
    QString name;
    QString login;
    QString password;
    QString websiteURL;
    QString notes;
    std::optional<QString> brandIconName;
    std::optional<QUrl> logoURL;
    QList<QUuid> tagIDs;
};
inline const QString requiredNameMessage = QStringLiteral("Le nom de l'outil est obligatoire.");

// A new tool, or nothing when the name is blank. The brand chosen wins, then
// the brand of the name, then the logo.
std::optional<ExternalTool> newTool(const ToolDraft &draft, const QUuid &id, const QDateTime &now);
// The stored tool with the form's fields; nothing when the name is blank.
// Brand and logo are the form's own: no match on update.
std::optional<ExternalTool> updatedTool(const ExternalTool &stored, const ToolDraft &draft);

} // namespace ExternalToolsRules
