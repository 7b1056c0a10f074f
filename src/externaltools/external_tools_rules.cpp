/*
 * Filters the tools for display, turns form drafts into tools, decides which typed addresses may
 * be opened and checks changes of the access code. Results come back as values for the caller to
 * store; only keepOnlyTags edits what it is given. A refusal is a value too: nullopt, an
 * AddressToOpen without a URL, or an error text in CodeAction. Access codes go through codeIsSet
 * and codeMatches, so both the change and the removal treat surrounding spaces alike.
 */
#include "externaltools/external_tools_rules.h"

#include "appcore/session_code.h"
#include "clients/client_rules.h"
#include "externaltools/brand_matching.h"
#include "lists/list_orders.h"
#include "lists/list_search.h"
#include "store/session_rules.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace ExternalToolsRules {

QList<ExternalTool> filteredExternalTools(const QList<ExternalTool> &tools, const QList<TagItem> &tags,
                                          const QSet<QUuid> &tagFilter, QStringView searchText)
{
    const ListSearch search(searchText);
    QHash<QUuid, QString> tagNames;
    // Tag names serve only the search, so the map is built only when there is one. The first tag
    // with a given id wins.
    if (!search.isEmpty()) {
        for (const TagItem &tag : tags) {
            if (!tagNames.contains(tag.id))
                tagNames.insert(tag.id, tag.name);
        }
    }
    QList<ExternalTool> shown;
    for (const ExternalTool &tool : tools) {
        if (!tagFilter.isEmpty() && !passesSelection(tagFilter, ListIds::noTag, tool.tagIDs))
            continue;
        if (!search.isEmpty()) {
            QStringList names;
            for (const QUuid &id : tool.tagIDs) {
                const auto found = tagNames.constFind(id);
                if (found != tagNames.cend())
                    names.append(found.value());
            }
            // A match in the name, the tag names or the group of notes, address and login is
            // enough. The password is not searched, and a tag id without a known tag adds no name.
            const bool found = search.matches({QStringView(tool.name)}) || search.matches(names)
                               || search.matches({QStringView(tool.notes), QStringView(tool.websiteURL),
                                                  QStringView(tool.login)});
            if (!found)
                continue;
        }
        shown.append(tool);
    }
    sortExternalToolsNewestFirst(shown);
    return shown;
}

QList<TagItem> toolTags(const ExternalTool &tool, const QList<TagItem> &tags)
{
    // The result follows the order of tags, not that of the tool's ids. Ids without a tag drop out
    // and a repeated tag appears once.
    QList<TagItem> found;
    QSet<QUuid> seen;
    for (const TagItem &tag : tags) {
        if (tool.tagIDs.contains(tag.id) && !seen.contains(tag.id)) {
            seen.insert(tag.id);
            found.append(tag);
        }
    }
    return found;
}

QString displayName(const ExternalTool &tool)
{
    return tool.name.isEmpty() ? QStringLiteral("Sans nom") : tool.name;
}

QString maskedPassword(const QString &password)
{
    // Counts user-visible characters, so a letter with a combining accent gives one bullet. The
    // count stops at 16: a password of 20 characters shows 16 bullets, and an empty one shows
    // none.
    int characters = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, password);
    while (characters < 16 && finder.toNextBoundary() > 0)
        ++characters;
    return QString(characters, QChar(0x2022));
}

AddressToOpen addressToOpen(const QString &typed)
{
    const QString text = trimmedWhiteSpace(typed);
    if (text.isEmpty())
        return {};
    static const QRegularExpression schemePrefix(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch match = schemePrefix.match(text);
    QString candidate = QStringLiteral("https://") + text;
    if (match.hasMatch()) {
        const QString scheme = match.captured(1).toLower();
        const QString rest = text.mid(match.capturedEnd());
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
            candidate = text;
        else if (rest.isEmpty() || !rest.front().isDigit())
            // "exemple.fr:8080" is a host and its port; "file:", "javascript:"… are not opened.
            return {std::nullopt, QStringLiteral("Seules les adresses web (http, https) et e-mail (mailto) "
                                                 "peuvent être ouvertes.")};
    }
    if (match.hasMatch() && match.captured(1).compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0) {
        // The address alone: fields after it (attach=, cc=, body=) would let
        // a received session attach a file or add a recipient.
        // Decoded first, so that an encoded "?" starts the fields too.
        const QString decoded = QUrl::fromPercentEncoding(text.mid(match.capturedEnd()).toUtf8());
        const QString address = decoded.section(QLatin1Char('?'), 0, 0).trimmed();
        if (address.isEmpty())
            return {};
        const std::optional<QUrl> url = ClientRules::mailtoURL(address);
        return url ? AddressToOpen{url, {}} : AddressToOpen{};
    }
    const QUrl url(candidate, QUrl::TolerantMode);
    if (!url.isValid())
        return {};
    // The parsed URL is checked as well: "http:" passes the prefix test but has no host, so
    // nothing is opened.
    const QString scheme = url.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return {};
    return {url, {}};
}

bool codeIsSet(const QString &stored)
{
    return !trimmedWhiteSpace(stored).isEmpty();
}

bool codeMatches(const QString &typed, const QString &stored)
{
    const QString kept = trimmedWhiteSpace(stored);
    // Without a stored code nothing matches, not even an empty entry. Callers for whom "no code"
    // means free passage must ask codeIsSet first, as applyAccessCode does.
    if (kept.isEmpty())
        return false;
    return SessionCode::matches(trimmedWhiteSpace(typed), kept);
}

CodeAction applyAccessCode(const QString &stored, const QString &current, const QString &newCode,
                           const QString &confirmation)
{
    CodeAction action;
    const bool wasSet = codeIsSet(stored);
    // The old code is checked before the new one, and each failure returns at once, so at most one
    // error is set and storedCode is assigned only on success.
    if (wasSet && !codeMatches(current, stored)) {
        action.currentError = QStringLiteral("L'ancien code n'est pas correct.");
        return action;
    }
    const QString code = trimmedWhiteSpace(newCode);
    if (code.isEmpty()) {
        action.newError = QStringLiteral("Le code ne peut pas être vide.");
        return action;
    }
    if (trimmedWhiteSpace(confirmation) != code) {
        action.newError = QStringLiteral("La confirmation ne correspond pas.");
        return action;
    }
    // The digest is taken from the trimmed code, in line with codeMatches, which trims what is
    // typed later.
    action.storedCode = SessionRules::codeDigest(code);
    action.successMessage = wasSet ? QStringLiteral("Le code a bien été modifié.")
                                   : QStringLiteral("Le code a bien été défini.");
    return action;
}

CodeAction removeAccessCode(const QString &stored, const QString &current)
{
    CodeAction action;
    // Also refuses when no code is set, since codeMatches is then false.
    if (!codeMatches(current, stored)) {
        action.currentError = QStringLiteral("Saisissez l'ancien code pour confirmer la suppression.");
        return action;
    }
    action.storedCode = QString();
    action.successMessage = QStringLiteral("Le code a été supprimé.");
    return action;
}

void keepOnlyTags(QList<ExternalTool> &tools, const QList<TagItem> &tags)
{
    // An empty tag list therefore strips every tag id from the tools.
    QSet<QUuid> kept;
    for (const TagItem &tag : tags)
        kept.insert(tag.id);
    for (ExternalTool &tool : tools)
        tool.tagIDs.removeIf([&kept](const QUuid &id) { return !kept.contains(id); });
}

std::optional<ExternalTool> newTool(const ToolDraft &draft, const QUuid &id, const QDateTime &now)
{
    const QString name = trimmedWhiteSpace(draft.name);
    if (name.isEmpty())
        return std::nullopt;
    ExternalTool tool;
    tool.id = id;
    tool.name = name;
    // The icon chosen in the form comes first, then a logo found from the name, then the draft's
    // own logo. A tool thus gets a brand icon or a logoURL, not both.
    if (draft.brandIconName && !draft.brandIconName->isEmpty())
        tool.brandIconName = draft.brandIconName;
    else if (const std::optional<QString> brand = BrandMatching::matchingBrandIcon(name))
        tool.brandIconName = brand;
    else
        tool.logoURL = draft.logoURL;
    // Login, password and notes are kept exactly as typed; only the name and the address are
    // trimmed.
    tool.login = draft.login;
    tool.password = draft.password;
    tool.websiteURL = trimmedWhiteSpace(draft.websiteURL);
    tool.notes = draft.notes;
    tool.tagIDs = draft.tagIDs;
    tool.createdAt = now;
    return tool;
}

std::optional<ExternalTool> updatedTool(const ExternalTool &stored, const ToolDraft &draft)
{
    const QString name = trimmedWhiteSpace(draft.name);
    if (name.isEmpty())
        return std::nullopt;
    // Starting from a copy keeps the id, the creation date and whatever else the draft does not
    // carry.
    ExternalTool tool = stored;
    tool.name = name;
    // No logo is looked up from the name here, unlike in newTool, so an icon the user has cleared
    // stays cleared after saving.
    tool.brandIconName = draft.brandIconName && !draft.brandIconName->isEmpty() ? draft.brandIconName : std::nullopt;
    tool.logoURL = tool.brandIconName ? std::nullopt : draft.logoURL;
    tool.login = draft.login;
    tool.password = draft.password;
    tool.websiteURL = trimmedWhiteSpace(draft.websiteURL);
    tool.notes = draft.notes;
    tool.tagIDs = draft.tagIDs;
    return tool;
}

} // namespace ExternalToolsRules
