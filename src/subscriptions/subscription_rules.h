#pragma once

// The rules of the subscriptions screens, without any window: the editor's
// form and its save, the card actions, the list's filters and totals, the
// badge colours and the website to open.
//
//   SubscriptionRules::SaveOutcome out = SubscriptionRules::prepareSave(form, editing, storedList, now, newID);
//   if (out.refusal) showCard(*out.refusal); else store(out.record);

#include "model/enums.h"
#include "model/recurring_records.h"
#include "model/tag_client_records.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace SubscriptionRules {

// Factors bringing an amount back to one month and to one year.
double monthlyFactor(RecurringFrequency frequency);
double yearlyFactor(RecurringFrequency frequency);
// "Mensuel", "Trimestriel", "Annuel".
QString frequencyLabel(RecurringFrequency frequency);
// "mois", "trimestre", "année".
QString periodWord(RecurringFrequency frequency);

// The typed amount, read as the documents read theirs ("12,99 €", "1 234,56",
// full-width digits) within ±1e12; nothing when empty or refused.
std::optional<double> readAmount(const QString &text);
// Why the typed amount cannot be saved, in French; empty when it reads (or is empty).
QString amountRefusal(const QString &text);
// "12.50" for 12.5; empty when the amount is not above 0.
QString amountText(double amount);

// The first date one step after another from the start that lies after now.
QDateTime nextDueDateAfterNow(const QDateTime &start, RecurringFrequency frequency, const QDateTime &now);
// One step after the start (a year for yearly, a month otherwise), in local time.
QDateTime oneStepAfter(const QDateTime &start, RecurringFrequency frequency);

// The brand asset that stands for the name (the tool form's matching).
std::optional<QString> matchingBrandIcon(const QString &name);

// The state of the editor.
struct SubscriptionForm
{
    QString name;
    QString description;
    QString amount;
    RecurringFrequency frequency = RecurringFrequency::monthly;
    bool isActive = true;
    QString websiteURL;
    QString notes;
    std::optional<QUrl> logoURL;
    std::optional<QString> brandIconName;
    QDateTime startDate;
    QList<RecurringPausePeriod> pausePeriods;
    QList<ExceptionalPaymentDate> exceptionalDates;
    bool hasEndDate = false;
    QDateTime endDate;
    QList<QUuid> selectedTagIDs;

    bool operator==(const SubscriptionForm &) const = default;
};

// A new subscription: monthly, active, starting now, no end date.
SubscriptionForm newForm(const QDateTime &now);
// The form filled from a stored subscription (an absent end date reads now).
SubscriptionForm formFromRecord(const RecurringPurchase &record, const QDateTime &now);

// Whether saving the edited subscription asks to confirm its moved start day.
bool needsStartDateConfirmation(const SubscriptionForm &form, const std::optional<QUuid> &editingID,
                                const QList<RecurringPurchase> &stored);
// The message of that confirmation.
QString startDateConfirmationMessage(const SubscriptionForm &form);

struct SaveOutcome
{
    // The message of the "Champ obligatoire manquant" card; the save stops.
    std::optional<QString> refusal;
    RecurringPurchase record;
    // Where the record goes: the position it replaces, or -1 to append.
    qsizetype replacedIndex = -1;
    // The logo of the replaced record, handed to the media clean-up.
    std::optional<QUrl> previousLogoURL;
    // The form's pauses with the one an end date already reached adds.
    QList<RecurringPausePeriod> pausePeriods;
};
// Everything a save writes. `logoURL` is the logo to store (already copied
// into the media folder when it was picked in this editor).
SaveOutcome prepareSave(const SubscriptionForm &form, bool isEditing, const std::optional<QUuid> &editingID,
                        const QList<RecurringPurchase> &stored, const std::optional<QUrl> &logoURL,
                        const QDateTime &now, const QUuid &newID, const QUuid &newPauseID);
// The logo to store: none when a brand icon stands in for it (or, when
// creating, when the name matches one), else the form's.
std::optional<QUrl> logoURLForSave(const SubscriptionForm &form, bool isEditing);

// Deactivating or reactivating from the card. A refusal names the
// subscription ("cet abonnement" without a name); nothing else changes then.
struct PauseToggle
{
    std::optional<QString> refusedName;
    bool changed = false;
};
PauseToggle togglePause(const RecurringPurchase &asShown, QList<RecurringPurchase> &stored, const QDateTime &now,
                        const QUuid &newPauseID);

// The website to open: http or https in any case kept, a bare address given
// "https://"; nothing for any other scheme or an invalid address.
std::optional<QUrl> websiteToOpen(const QString &stored);

// The list's filters.
inline const QUuid noTagID = QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-000000000001"));
struct ListFilters
{
    QList<RecurringFrequency> frequencies;
    QSet<QUuid> tags;
    QString searchText;
};
// Sorted by stored due date (stable), then filtered; positions in `stored`.
QList<qsizetype> filteredIndices(const QList<RecurringPurchase> &stored, const QList<TagItem> &tags,
                                 const ListFilters &filters);
bool matchesFilters(const RecurringPurchase &subscription, const QString &trimmedSearch,
                    const QHash<QUuid, QString> &tagNames, const ListFilters &filters);

// The tags a card shows, in the store's order, each once.
QList<TagItem> tagsOf(const RecurringPurchase &subscription, const QList<TagItem> &tags);

// Colours of the frequency badges.
struct BadgeColorOption
{
    QString key;
    QString label;
};
const QList<BadgeColorOption> &badgeColorOptions();
// The colour of a key (exact match), the standard blue otherwise.
QColor badgeColorForKey(const QString &key, bool light);
// The fixed colour of quarterly badges.
QColor teal(bool light);

} // namespace SubscriptionRules
