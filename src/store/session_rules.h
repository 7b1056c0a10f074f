#pragma once

// The values of a new session and the rules that bring the statuses and codes
// of a loaded session up to date. Pure functions, no file access.

#include "model/company_records.h"
#include "model/preferences_records.h"
#include "model/stock_records.h"
#include "model/tag_client_records.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

namespace SessionRules {

// New-session values -----------------------------------------------------------
StockSettings defaultStockSettings();
AppPreferences defaultPreferences();
CompanySettings defaultCompanySettings();
AccountingRecipeSettings defaultAccountingRecipeSettings();
QStringList defaultProjectStatusOptions(); // "En cours", "À venir", "Terminé", "Annulé"
QStringList defaultProjectTypeOptions();   // "Clients", "Autre"
// New identifiers at every call.
QList<TagItem> defaultQuoteStatuses();
QList<TagItem> defaultInvoiceStatuses();
QSet<QUuid> identifiers(const QList<TagItem> &statuses);

// Status names -----------------------------------------------------------------
// The one status reading (statusReading): spaces of any width and tabs removed
// at both ends (not line breaks), lower-cased, in the composed Unicode form, so
// that "  ENVOYÉ" and "envoye\u0301" fold alike.
QString foldedName(QStringView name);

struct ProjectStatusSet
{
    QList<TagItem> statuses;
    QSet<QUuid> protectedIDs;
    QSet<QUuid> nameLockedIDs;
};
// One status per option, in the options' order: the stored status whose folded
// name matches the option's (the later one of two alike), else a new one with
// the default colour of its name. Statuses matching no option are dropped.
ProjectStatusSet rebuildProjectStatuses(const QStringList &options, const QList<TagItem> &statuses,
                                        const QSet<QUuid> &protectedIDs);

// Adds the quote statuses "Envoyé", "Validé", "Refusé" where they are missing.
void addMissingQuoteStatuses(QList<TagItem> &statuses);
// Removes "Annulé", adds "Envoyé" and "Payé" where they are missing.
void normalizeInvoiceStatuses(QList<TagItem> &statuses);
// The statuses whose folded names are the system ones, with the listed identifiers added.
QSet<QUuid> protectedQuoteStatusIDs(const QList<TagItem> &statuses, const QSet<QUuid> &listed);
QSet<QUuid> protectedInvoiceStatusIDs(const QList<TagItem> &statuses, const QSet<QUuid> &listed);
// "Annulé" added when missing, "Fini" renamed "Terminé".
void normalizeProjectStatusOptions(QStringList &options);

// Codes --------------------------------------------------------------------------
// Lowercase hexadecimal SHA-256 of the text trimmed of white space and line breaks.
QString codeDigest(const QString &code);
// The same of the trimmed, lower-cased text: the stored form of security answers.
QString answerDigest(const QString &answer);
// Whether a stored code is already a digest (64 lowercase hexadecimal digits).
bool isCodeDigest(const QString &stored);
// Empty stays empty, a digest stays, anything else is a code kept as typed by
// an older version and becomes its digest.
QString storedCodeForm(const QString &stored);

} // namespace SessionRules
