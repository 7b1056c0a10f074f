/*
 * Supplies the default settings and status lists of a session, completes lists that lack a
 * required status, and turns codes and answers into SHA-256 digests. It holds no state: each
 * function works on its arguments, some changing a list in place, others returning a new value.
 * Statuses are nearly always matched by folded name, so that the user's spelling does not create a
 * second one. The sets of protected identifiers are built from the lists, so they must be computed
 * after the missing statuses are added, or the identifiers of the added ones are not in them.
 */
#include "store/session_rules.h"

#include "model/text_equality.h"

#include <QCryptographicHash>
#include <QHash>

namespace SessionRules {

namespace {

// The identifier is random, so two calls with the same name and colour give two different
// statuses.
TagItem status(const QString &name, TagColorOption color)
{
    return TagItem{QUuid::createUuid(), name, color};
}

// `folded` must already be folded: only exact equality is tested. The names hold accents as UTF-8,
// hence fromUtf8; a Latin-1 reading would turn "é" into two characters and match nothing.
bool isOneOf(const QString &folded, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (folded == QString::fromUtf8(name))
            return true;
    }
    return false;
}

// The first match wins, and -1 means none. Only the names of the list are folded here, so the
// caller passes `folded` in that form.
qsizetype indexOfFolded(const QList<TagItem> &statuses, const QString &folded)
{
    for (qsizetype i = 0; i < statuses.size(); ++i) {
        if (foldedName(statuses.at(i).name) == folded)
            return i;
    }
    return -1;
}

bool hasFolded(const QList<TagItem> &statuses, const char *name)
{
    return indexOfFolded(statuses, QString::fromUtf8(name)) >= 0;
}

// Inserts `added` after the first status folded as `after`; when there is
// none, at the front or at the end.
void insertAfter(QList<TagItem> &statuses, const char *after, const TagItem &added, bool frontWhenMissing)
{
    const qsizetype index = indexOfFolded(statuses, QString::fromUtf8(after));
    if (index >= 0)
        statuses.insert(index + 1, added);
    else if (frontWhenMissing)
        statuses.prepend(added);
    else
        statuses.append(added);
}

// Takes a folded key. It only colours options that have no status yet, so a colour already chosen
// is kept; an unknown name gets gray.
TagColorOption defaultProjectStatusColor(const QString &key)
{
    if (key == QStringLiteral("en cours"))
        return TagColorOption::blue;
    if (key == QStringLiteral("à venir"))
        return TagColorOption::orange;
    if (key == QStringLiteral("terminé") || key == QStringLiteral("fini"))
        return TagColorOption::green;
    if (key == QStringLiteral("annulé"))
        return TagColorOption::red;
    return TagColorOption::gray;
}

bool isProtectedProjectStatusName(const QString &key)
{
    return isOneOf(key, {"en cours", "à venir", "terminé", "fini", "annulé"});
}

// Narrower than the protected names: "en cours" and "à venir" are protected without having their
// name locked.
bool isNameLockedProjectStatusName(const QString &key)
{
    return isOneOf(key, {"terminé", "fini", "annulé"});
}

// The digest is of the UTF-8 bytes; another encoding would no longer match digests already stored
// for accented text.
QString sha256Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

StockSettings defaultStockSettings()
{
    return StockSettings{};
}

AppPreferences defaultPreferences()
{
    AppPreferences preferences;
    preferences.sidebarMenuItems = SidebarMenuItemConfig::defaultItems();
    preferences.searchSettings = SearchSettings{false, {SearchScopeField::title}};
    return preferences;
}

CompanySettings defaultCompanySettings()
{
    CompanySettings settings;
    settings.tvaNote = QStringLiteral("TVA non applicable, art. 293 B du CGI");
    settings.latePenaltyText = QStringLiteral(
        "Pénalités de retard exigibles au taux légal en vigueur à compter du jour suivant la date d'échéance. "
        "Indemnité forfaitaire pour frais de recouvrement de 40 € (art. L441-10 et D441-5 du Code de commerce).");
    settings.legalTextOrder = {QStringLiteral("latePenalty"), QStringLiteral("additional")};
    settings.lateChargeLineTitle = QStringLiteral("Frais de retard");
    settings.lateChargeLineDescription = QStringLiteral("Pénalités de retard de paiement");
    return settings;
}

AccountingRecipeSettings defaultAccountingRecipeSettings()
{
    AccountingRecipeSettings settings;
    settings.title = QStringLiteral("Livre des recettes");
    settings.buttonTitle = QStringLiteral("Télécharger le livre de recettes");
    return settings;
}

QStringList defaultProjectStatusOptions()
{
    return {QStringLiteral("En cours"), QStringLiteral("À venir"), QStringLiteral("Terminé"), QStringLiteral("Annulé")};
}

QStringList defaultProjectTypeOptions()
{
    return {QStringLiteral("Clients"), QStringLiteral("Autre")};
}

// New identifiers at every call: the list must be kept once obtained, as a second call gives
// statuses that share no identifier with the first.
QList<TagItem> defaultQuoteStatuses()
{
    return {status(QStringLiteral("Brouillon"), TagColorOption::gray), status(QStringLiteral("Envoyé"), TagColorOption::blue),
            status(QStringLiteral("Validé"), TagColorOption::green), status(QStringLiteral("Refusé"), TagColorOption::red)};
}

QList<TagItem> defaultInvoiceStatuses()
{
    return {status(QStringLiteral("Brouillon"), TagColorOption::gray), status(QStringLiteral("Envoyé"), TagColorOption::blue),
            status(QStringLiteral("Payé"), TagColorOption::green)};
}

QSet<QUuid> identifiers(const QList<TagItem> &statuses)
{
    QSet<QUuid> ids;
    for (const TagItem &item : statuses)
        ids.insert(item.id);
    return ids;
}

// The literals compared with this result are lowercase with their accents, so a change in the
// folding must be followed in all of them.
QString foldedName(QStringView name)
{
    return statusReading(name);
}

// The options decide the order and the content: a status that no option names is dropped, one that
// is found keeps its identifier, name and colour, and an option without one gets a new status.
// With options "En cours", "Devis" and a lone status "En cours", the result is that status,
// protected, then a new gray "Devis".
ProjectStatusSet rebuildProjectStatuses(const QStringList &options, const QList<TagItem> &statuses,
                                        const QSet<QUuid> &protectedIDs)
{
    QHash<QString, TagItem> byKey;
    // Inserting replaces, so of two statuses with the same folded name the last one is used.
    for (const TagItem &item : statuses)
        byKey.insert(foldedName(item.name), item);

    ProjectStatusSet result;
    for (const QString &option : options) {
        const QString key = foldedName(option);
        const auto found = byKey.constFind(key);
        TagItem item;
        if (found != byKey.cend()) {
            item = found.value();
            // Protection already given carries over only to statuses that an option still names.
            if (protectedIDs.contains(item.id))
                result.protectedIDs.insert(item.id);
        } else {
            item = status(option, defaultProjectStatusColor(key));
        }
        result.statuses.append(item);
        if (isProtectedProjectStatusName(key))
            result.protectedIDs.insert(item.id);
        if (isNameLockedProjectStatusName(key))
            result.nameLockedIDs.insert(item.id);
    }
    return result;
}

// The order of the steps matters, as each status is placed after the one before it. An empty list
// becomes Envoyé, Validé, Refusé; Brouillon is not added. "Brouillon", "Accepté" becomes
// Brouillon, Envoyé, Accepté, Refusé.
void addMissingQuoteStatuses(QList<TagItem> &statuses)
{
    if (!hasFolded(statuses, "envoyé"))
        insertAfter(statuses, "brouillon", status(QStringLiteral("Envoyé"), TagColorOption::blue), true);
    // The main window renames "Validé" to "Accepté" when it opens a session:
    // either name is the accepted status, so reopening never adds another.
    const char *accepted = hasFolded(statuses, "validé") || !hasFolded(statuses, "accepté") ? "validé" : "accepté";
    if (!hasFolded(statuses, accepted))
        insertAfter(statuses, "envoyé", status(QStringLiteral("Validé"), TagColorOption::green), false);
    // A status named `accepted` is in the list by now, so Refusé lands right after it.
    if (!hasFolded(statuses, "refusé"))
        insertAfter(statuses, accepted, status(QStringLiteral("Refusé"), TagColorOption::red), false);
}

void normalizeInvoiceStatuses(QList<TagItem> &statuses)
{
    statuses.removeIf([](const TagItem &item) { return foldedName(item.name) == QStringLiteral("annulé"); });
    if (!hasFolded(statuses, "envoyé"))
        insertAfter(statuses, "brouillon", status(QStringLiteral("Envoyé"), TagColorOption::blue), true);
    if (!hasFolded(statuses, "payé"))
        statuses.append(status(QStringLiteral("Payé"), TagColorOption::green));
}

// Adds to `listed` without removing from it: an identifier listed there stays even when no status
// bears it.
QSet<QUuid> protectedQuoteStatusIDs(const QList<TagItem> &statuses, const QSet<QUuid> &listed)
{
    QSet<QUuid> ids = listed;
    for (const TagItem &item : statuses) {
        if (isOneOf(foldedName(item.name), {"brouillon", "envoyé", "validé", "refusé"}))
            ids.insert(item.id);
    }
    return ids;
}

QSet<QUuid> protectedInvoiceStatusIDs(const QList<TagItem> &statuses, const QSet<QUuid> &listed)
{
    QSet<QUuid> ids = listed;
    for (const TagItem &item : statuses) {
        if (isOneOf(foldedName(item.name), {"brouillon", "envoyé", "payé"}))
            ids.insert(item.id);
    }
    return ids;
}

// "En cours", "Fini" becomes "En cours", "Terminé", "Annulé".
void normalizeProjectStatusOptions(QStringList &options)
{
    bool hasCancelled = false;
    for (const QString &option : options)
        hasCancelled = hasCancelled || foldedName(option) == QStringLiteral("annulé");
    if (!hasCancelled)
        options.append(QStringLiteral("Annulé"));
    for (QString &option : options) {
        if (textsEqual(option, u"Fini"))
            option = QStringLiteral("Terminé");
    }
}

// Blanks at both ends are ignored but case counts: " Ab1 " and "Ab1" give one digest, "ab1"
// another.
QString codeDigest(const QString &code)
{
    return sha256Hex(code.trimmed());
}

// Unlike a code, an answer is also lowercased, so "Paris" and "paris " match; accents and inner
// blanks still count.
QString answerDigest(const QString &answer)
{
    return sha256Hex(answer.trimmed().toLower());
}

// 64 characters are the 32 bytes of a SHA-256 at two digits each. Uppercase digits are refused, as
// sha256Hex writes lowercase only.
bool isCodeDigest(const QString &stored)
{
    if (stored.size() != 64)
        return false;
    for (QChar c : stored) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

QString storedCodeForm(const QString &stored)
{
    // Blanks alone set no code: they must not become the digest of nothing.
    if (stored.trimmed().isEmpty())
        return QString();
    // A digest passes through unchanged, so applying this again to its own result never hashes
    // twice.
    if (isCodeDigest(stored))
        return stored;
    return codeDigest(stored);
}

} // namespace SessionRules
