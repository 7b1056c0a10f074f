/*
 * Turns the subscription editor's form into a stored record and back, and supplies the pause
 * switch, the filtered list, and the labels and colours around them. formFromRecord fills the form
 * from a record; prepareSave checks the edited form, then builds the new record, its debit day
 * history and its next due date. No changing state is kept here: the current instant and new
 * identifiers come in as parameters. prepareSave returns its result and leaves the stored list
 * alone, while togglePause changes the list it is given. Calendar days are taken in local time,
 * because a debit day is a day on the user's calendar.
 */
#include "subscriptions/subscription_rules.h"

#include "subscriptions/subscription_dates.h"

#include "accounting/accounting_data.h"
#include "components/french_format.h"
#include "documents/document_lines.h"
#include "externaltools/brand_matching.h"
#include "lists/list_search.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

namespace SubscriptionRules {

namespace {

QDate localDay(const QDateTime &instant)
{
    return accountingLocalDay(instant);
}

// Converted to local time first, so the day named in a refusal is the one the user picked, even
// when the instant is held in UTC.
QString abbreviated(const QDateTime &date)
{
    return FrenchFormat::mediumDate(date.toLocalTime());
}

} // namespace

// Multiplier that spreads one payment over months: 30 a quarter counts as 10 a month, 120 a year
// as 10 as well. A value matching no case counts as monthly, as in the other switches on the
// frequency here.
double monthlyFactor(RecurringFrequency frequency)
{
    switch (frequency) {
    case RecurringFrequency::monthly: return 1.0;
    case RecurringFrequency::quarterly: return 1.0 / 3.0;
    case RecurringFrequency::yearly: return 1.0 / 12.0;
    }
    return 1.0;
}

// Payments in one year, so 30 a quarter gives 120. For each frequency it is twelve times
// monthlyFactor; a change to one must be carried to the other.
double yearlyFactor(RecurringFrequency frequency)
{
    switch (frequency) {
    case RecurringFrequency::monthly: return 12.0;
    case RecurringFrequency::quarterly: return 4.0;
    case RecurringFrequency::yearly: return 1.0;
    }
    return 12.0;
}

// The label is the raw value itself, so changing a raw value also changes the text shown.
QString frequencyLabel(RecurringFrequency frequency)
{
    return rawValue(frequency);
}

// Singular and without an article, because startDateConfirmationMessage puts it straight after "de
// chaque".
QString periodWord(RecurringFrequency frequency)
{
    switch (frequency) {
    case RecurringFrequency::monthly: return QStringLiteral("mois");
    case RecurringFrequency::quarterly: return QStringLiteral("trimestre");
    case RecurringFrequency::yearly: return QStringLiteral("année");
    }
    return QStringLiteral("mois");
}

// Blank text gives no value here, whereas prepareSave calls DocumentLines::readAmount directly and
// takes an empty amount as 0. Absent therefore means either nothing typed or a text that does not
// read; amountRefusal gives the reason for the latter.
std::optional<double> readAmount(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return DocumentLines::readAmount(text).value;
}

QString amountRefusal(const QString &text)
{
    return DocumentLines::readAmount(text).refusal;
}

// Two decimals with a point: 12.5 becomes "12.50". An amount of 0 or less becomes an empty text,
// and prepareSave reads an empty field back as 0, so a zero amount survives opening and saving the
// form.
QString amountText(double amount)
{
    return amount > 0 ? QString::asprintf("%.2f", amount) : QString();
}

QDateTime oneStepAfter(const QDateTime &start, RecurringFrequency frequency)
{
    // Months are added on the local calendar. Midnight on 1 March in Paris is 23:00 UTC on 28
    // February; a month added in UTC would land on 28 March, which is 29 March locally, not 1
    // April. A day the target month lacks becomes its last day: 31 January gives 28 or 29
    // February.
    const QDateTime local = start.toLocalTime();
    switch (frequency) {
    case RecurringFrequency::monthly: return local.addMonths(1);
    case RecurringFrequency::quarterly: return local.addMonths(3);
    case RecurringFrequency::yearly: return local.addYears(1);
    }
    return local.addMonths(1);
}

// First step of the start date strictly after now, in UTC; a start already after now is returned
// as it is. Monthly from 31 January with now at 10 April, in a common year: the walk is entered at
// 28 March, then one step gives 28 April, since a shortened day stays shortened. Debit day, pauses
// and exceptional dates play no part.
QDateTime nextDueDateAfterNow(const QDateTime &start, RecurringFrequency frequency, const QDateTime &now)
{
    // The periods well before now are stepped over on their count.
    RecurringPurchase periods;
    // Only start and frequency are set, so walkStartFor sees plain periods with no exceptional
    // date that could stop it early.
    periods.startDate = start;
    periods.frequency = frequency;
    QDateTime candidate = now.isValid() ? SubscriptionDates::walkStartFor(periods, now) : start;
    // A candidate equal to now is stepped over too, as the result must lie after it. An invalid
    // start skips the loop and comes back invalid.
    while (candidate.isValid() && candidate <= now) {
        const QDateTime next = oneStepAfter(candidate, frequency);
        // A step the calendar cannot take ends the search.
        if (!next.isValid() || !(candidate < next))
            break;
        candidate = next;
    }
    return candidate.toUTC();
}

std::optional<QString> matchingBrandIcon(const QString &name)
{
    return BrandMatching::matchingBrandIcon(name);
}

// The end date is filled in although hasEndDate decides whether it counts, so the date field has a
// value to show as soon as the option is switched on.
SubscriptionForm newForm(const QDateTime &now)
{
    SubscriptionForm form;
    form.startDate = now;
    form.endDate = now;
    return form;
}

SubscriptionForm formFromRecord(const RecurringPurchase &record, const QDateTime &now)
{
    SubscriptionForm form;
    form.name = record.name;
    form.description = record.description;
    form.amount = amountText(record.amount);
    form.frequency = record.frequency;
    form.isActive = record.isActive;
    form.websiteURL = record.websiteURL;
    form.notes = record.notes;
    form.logoURL = record.logoURL;
    form.brandIconName = record.brandIconName;
    form.startDate = record.startDate;
    form.pausePeriods = record.pausePeriods;
    form.exceptionalDates = record.exceptionalDates;
    form.hasEndDate = record.endDate.has_value();
    // Without a stored end date, now is only a starting value for the field; hasEndDate stays
    // false and prepareSave then ignores it.
    form.endDate = record.endDate.value_or(now);
    // Repeated identifiers are dropped and the first occurrence keeps its place, so saving the
    // form also removes duplicates from the record.
    for (const QUuid &id : record.tagIDs) {
        if (!form.selectedTagIDs.contains(id))
            form.selectedTagIDs.append(id);
    }
    return form;
}

// True only when an edit moves the start to another local day. Changing just the time asks
// nothing, and neither does a new subscription or one no longer in the list.
bool needsStartDateConfirmation(const SubscriptionForm &form, const std::optional<QUuid> &editingID,
                                const QList<RecurringPurchase> &stored)
{
    if (!editingID)
        return false;
    for (const RecurringPurchase &subscription : stored) {
        if (subscription.id == *editingID)
            return localDay(form.startDate) != localDay(subscription.startDate);
    }
    return false;
}

QString startDateConfirmationMessage(const SubscriptionForm &form)
{
    return QStringLiteral("À partir d'aujourd'hui, le prélèvement sera effectué le ")
        + QString::number(localDay(form.startDate).day()) + QStringLiteral(" de chaque ") + periodWord(form.frequency)
        + QStringLiteral(". Les paiements passés resteront calculés avec l'ancien jour de prélèvement.");
}

// A brand icon takes precedence over a logo address. For a new subscription a name that matches a
// brand drops the address too, because prepareSave will give that record the matched icon.
// prepareSave does not read form.logoURL, only the address passed to it.
std::optional<QUrl> logoURLForSave(const SubscriptionForm &form, bool isEditing)
{
    if (form.brandIconName)
        return std::nullopt;
    if (!isEditing && matchingBrandIcon(form.name.trimmed()))
        return std::nullopt;
    return form.logoURL;
}

// All checks come before the record is filled: on a refusal the outcome carries the message and
// the form's pauses, and its record must not be stored. The first failing check wins, in the order
// name, amount, end date.
SaveOutcome prepareSave(const SubscriptionForm &form, bool isEditing, const std::optional<QUuid> &editingID,
                        const QList<RecurringPurchase> &stored, const std::optional<QUrl> &logoURL,
                        const QDateTime &now, const QUuid &newID, const QUuid &newPauseID)
{
    SaveOutcome out;
    out.pausePeriods = form.pausePeriods;
    const QString name = trimmedWhiteSpace(form.name);
    if (name.isEmpty()) {
        out.refusal = QStringLiteral("Le nom du service / abonnement est obligatoire.");
        return out;
    }
    // An empty amount is 0; a text that does not read is never stored as 0.
    const DocumentLines::TypedNumber typedAmount = DocumentLines::readAmount(form.amount);
    if (!typedAmount.value) {
        out.refusal = QStringLiteral("Montant : ") + typedAmount.refusal;
        return out;
    }
    const double amount = *typedAmount.value;
    const QDateTime &start = form.startDate;
    const QDateTime &end = form.endDate;
    if (form.hasEndDate) {
        if (end <= start) {
            out.refusal = QStringLiteral("La date de fin doit être après la date de début de l'abonnement.");
            return out;
        }
        if (!form.exceptionalDates.isEmpty()) {
            // The latest date is searched for, as the list need not be in order. An end at that
            // very instant is refused too.
            QDateTime latest = form.exceptionalDates.first().replacementDate;
            for (const ExceptionalPaymentDate &date : form.exceptionalDates)
                latest = std::max(latest, date.replacementDate);
            if (end <= latest) {
                out.refusal = QStringLiteral("La date de fin (") + abbreviated(end)
                    + QStringLiteral(") doit être après toutes les dates de prélèvement exceptionnelles. La plus tardive est le ")
                    + abbreviated(latest) + QStringLiteral(".");
                return out;
            }
        }
        for (const RecurringPausePeriod &pause : form.pausePeriods) {
            // The pause's start is excluded and its end included, unlike pauseContains, which
            // holds both. This lets a paused subscription be saved again: togglePause gives the
            // end date and the open pause the same instant. With a pause from 1 to 30 June, an end
            // at the first instant passes and one at the last is refused; an open pause refuses
            // any later end.
            if (end > pause.startDate && (!pause.endDate || end <= *pause.endDate)) {
                out.refusal = QStringLiteral("La date de fin est incluse dans une période de pause (")
                    + abbreviated(pause.startDate) + QStringLiteral(" – ")
                    + (pause.endDate ? abbreviated(*pause.endDate) : QStringLiteral("en cours"))
                    + QStringLiteral("). Elle doit se situer avant ou après toute période de pause.");
                return out;
            }
        }
    }

    const qint64 debitDay = localDay(start).day();
    const RecurringPurchase *original = nullptr;
    qsizetype originalIndex = -1;
    if (isEditing && editingID) {
        for (qsizetype i = 0; i < stored.size(); ++i) {
            if (stored.at(i).id == *editingID) {
                original = &stored.at(i);
                originalIndex = i;
                break;
            }
        }
    }
    QList<DebitDayEntry> history;
    if (original) {
        history = original->debitDayHistory;
        const bool sameDay = localDay(start) == localDay(original->startDate);
        // Past payments keep their old day through the history. Start moved from 5 March to 12
        // March with an empty history: the entries become (5 March, 5) and (now, 12), so
        // debitDayInForce answers 5 for payments before today and 12 from today on. Without the
        // first entry the old day would be lost, since debitDay is overwritten below. An edit that
        // changes neither adds nothing.
        if (!sameDay || (original->debitDay && *original->debitDay != debitDay)) {
            if (history.isEmpty() && original->debitDay)
                history.append(DebitDayEntry{original->startDate, *original->debitDay});
            history.append(DebitDayEntry{now, debitDay});
        }
    } else {
        history = {DebitDayEntry{start, debitDay}};
    }

    RecurringPurchase &r = out.record;
    r.isActive = form.isActive;
    if (form.hasEndDate) {
        r.endDate = end;
        // An end already reached stops the subscription at once: it becomes inactive with an open
        // pause from the end date, the same shape togglePause produces.
        if (end <= now) {
            const QDate endDay = localDay(end);
            // Looks for a pause starting on the end's local day, so saving an ended subscription
            // again does not add a second one.
            const bool pausedThatDay = std::any_of(out.pausePeriods.cbegin(), out.pausePeriods.cend(),
                                                   [&](const RecurringPausePeriod &p) { return localDay(p.startDate) == endDay; });
            if (!pausedThatDay)
                out.pausePeriods.append(RecurringPausePeriod{newPauseID, end, std::nullopt});
            r.isActive = false;
        }
    }
    r.id = isEditing && editingID ? *editingID : newID;
    r.name = name;
    r.description = form.description;
    r.amount = amount;
    r.frequency = form.frequency;
    r.nextDueDate = nextDueDateAfterNow(start, form.frequency, now);
    r.startDate = start;
    r.websiteURL = form.websiteURL;
    r.notes = form.notes;
    // An edit keeps the creation date; a record that is new, or no longer found in the list, gets
    // now.
    r.createdAt = original ? original->createdAt : now;
    r.logoURL = logoURL;
    // Brands are matched by name only for a new subscription without a chosen icon. An edit keeps
    // the form's choice, so a record without an icon does not gain one by being renamed.
    r.brandIconName = isEditing || form.brandIconName ? form.brandIconName : matchingBrandIcon(name);
    // Taken from the outcome, not from the form, so that it includes the pause the end date block
    // may have added; this line must stay after that block.
    r.pausePeriods = out.pausePeriods;
    r.debitDay = debitDay;
    r.exceptionalDates = form.exceptionalDates;
    r.debitDayHistory = history;
    r.tagIDs = form.selectedTagIDs;

    if (original) {
        // An index into the list as passed in: it holds only while that list is unchanged.
        out.replacedIndex = originalIndex;
        out.previousLogoURL = original->logoURL;
    } else if (isEditing) {
        // Deleted meanwhile: it comes back under its former identifier.
        for (qsizetype i = 0; i < stored.size(); ++i) {
            if (stored.at(i).id == r.id) {
                out.replacedIndex = i;
                out.previousLogoURL = stored.at(i).logoURL;
                break;
            }
        }
    }
    return out;
}

// The refusal is judged on the record as shown, but the direction on the stored one, so a change
// made in between is respected. An unknown identifier leaves changed false and refusedName empty.
PauseToggle togglePause(const RecurringPurchase &asShown, QList<RecurringPurchase> &stored, const QDateTime &now,
                        const QUuid &newPauseID)
{
    PauseToggle result;
    // An active subscription with a planned end is refused, because pausing would replace that end
    // date with now. The fallback wording keeps refusedName non-empty, which tells a refusal from
    // no change.
    if (asShown.endDate && asShown.isActive) {
        result.refusedName = asShown.name.isEmpty() ? QStringLiteral("cet abonnement") : asShown.name;
        return result;
    }
    for (RecurringPurchase &subscription : stored) {
        if (subscription.id != asShown.id)
            continue;
        if (subscription.isActive) {
            subscription.pausePeriods.append(RecurringPausePeriod{newPauseID, now, std::nullopt});
            subscription.isActive = false;
            subscription.endDate = now;
        } else {
            // Resuming closes every open pause at now, however many there are; closed ones keep
            // their dates. The end date set by pausing is then removed.
            for (RecurringPausePeriod &pause : subscription.pausePeriods) {
                if (!pause.endDate)
                    pause.endDate = now;
            }
            subscription.isActive = true;
            subscription.endDate.reset();
        }
        result.changed = true;
        break;
    }
    return result;
}

std::optional<QUrl> websiteToOpen(const QString &stored)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // A scheme may contain dots, so this also matches the "example.com:" of a host with a port;
    // the digit test below tells the two apart.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch match = scheme.match(text);
    QString candidate = text;
    if (match.hasMatch()) {
        const QString name = match.captured(1).toLower();
        if (name != QLatin1String("http") && name != QLatin1String("https")) {
            // "example.com:8080/x" names a host and a port, not a scheme.
            const QString rest = text.mid(match.capturedEnd());
            if (!rest.isEmpty() && rest.front().isDigit())
                candidate = QStringLiteral("https://") + text;
            else
                return std::nullopt;
        }
    } else {
        candidate = QStringLiteral("https://") + text;
    }
    const QUrl url(candidate, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString urlScheme = url.scheme().toLower();
    if (urlScheme != QLatin1String("http") && urlScheme != QLatin1String("https"))
        return std::nullopt;
    return url;
}

// Frequency, tags and search must all agree, and an empty filter lets everything through. The
// search text must already be trimmed, as filteredIndices does, or a blank one would not count as
// empty.
bool matchesFilters(const RecurringPurchase &subscription, const QString &trimmedSearch,
                    const QHash<QUuid, QString> &tagNames, const ListFilters &filters)
{
    if (!filters.frequencies.isEmpty() && !filters.frequencies.contains(subscription.frequency))
        return false;
    if (!filters.tags.isEmpty()) {
        bool kept = false;
        for (const QUuid &id : subscription.tagIDs) {
            // One shared tag is enough. noTagID is a filter choice standing for subscriptions
            // without tags, so it is handled apart below: filtering on it and tag A keeps untagged
            // subscriptions and those tagged A.
            if (id != noTagID && filters.tags.contains(id)) {
                kept = true;
                break;
            }
        }
        if (!kept && !(subscription.tagIDs.isEmpty() && filters.tags.contains(noTagID)))
            return false;
    }
    if (trimmedSearch.isEmpty())
        return true;
    QStringList tagTexts;
    for (const QUuid &id : subscription.tagIDs) {
        // An identifier without a known tag adds no text to search.
        const auto found = tagNames.constFind(id);
        if (found != tagNames.cend())
            tagTexts.append(found.value());
    }
    const SearchFields fields{
        {SearchScopeField::title, {subscription.name}},
        {SearchScopeField::description, {subscription.description}},
        {SearchScopeField::notes, {subscription.notes, subscription.websiteURL}},
        {SearchScopeField::tags, tagTexts},
    };
    return matchesSearch(trimmedSearch, fields);
}

// Returns positions in the stored list, not copies, ordered by due date; they are valid only until
// that list changes.
QList<qsizetype> filteredIndices(const QList<RecurringPurchase> &stored, const QList<TagItem> &tags,
                                 const ListFilters &filters)
{
    // Compared by their moments, read once each (an undated one first, as
    // QDateTime orders them): a comparison of dates costs far more.
    std::vector<std::pair<bool, qint64>> due;
    due.reserve(stored.size());
    for (const RecurringPurchase &subscription : stored) {
        const bool dated = subscription.nextDueDate.isValid();
        due.emplace_back(dated, dated ? subscription.nextDueDate.toMSecsSinceEpoch() : 0);
    }
    QList<qsizetype> order(stored.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    // Stable, so subscriptions due at the same instant keep their stored order. The sort moves
    // positions only, leaving due indexed by stored position.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return due[a] < due[b]; });
    const QString search = trimmedWhiteSpace(filters.searchText);
    QHash<QUuid, QString> names;
    for (const TagItem &tag : tags)
        names.insert(tag.id, tag.name);
    QList<qsizetype> kept;
    for (qsizetype index : order) {
        if (matchesFilters(stored.at(index), search, names, filters))
            kept.append(index);
    }
    return kept;
}

// Follows the order of the tag list, not that of the subscription's identifiers, and leaves out
// identifiers whose tag is no longer in the list.
QList<TagItem> tagsOf(const RecurringPurchase &subscription, const QList<TagItem> &tags)
{
    QList<TagItem> shown;
    for (const TagItem &tag : tags) {
        if (subscription.tagIDs.contains(tag.id))
            shown.append(tag);
    }
    return shown;
}

// Each key here needs its colour in badgeColorForKey; one added without a branch there would be
// shown as blue. The list is built on first use and lives until the program ends, so the reference
// can be kept.
const QList<BadgeColorOption> &badgeColorOptions()
{
    static const QList<BadgeColorOption> options{
        {QStringLiteral("blue"), QStringLiteral("Bleu")},       {QStringLiteral("teal"), QStringLiteral("Turquoise")},
        {QStringLiteral("green"), QStringLiteral("Vert")},      {QStringLiteral("orange"), QStringLiteral("Orange")},
        {QStringLiteral("red"), QStringLiteral("Rouge")},       {QStringLiteral("pink"), QStringLiteral("Rose")},
        {QStringLiteral("purple"), QStringLiteral("Violet")},   {QStringLiteral("indigo"), QStringLiteral("Indigo")},
        {QStringLiteral("gray"), QStringLiteral("Gris")},
    };
    return options;
}

QColor teal(bool light)
{
    return light ? QColor(48, 176, 199) : QColor(64, 200, 224);
}

// Teal and indigo carry their own light and dark values; the others come from the tag colours.
// "blue" has no branch: it reaches the last line, as does an empty or unknown key.
QColor badgeColorForKey(const QString &key, bool light)
{
    const AppAppearanceMode mode = light ? AppAppearanceMode::light : AppAppearanceMode::dark;
    if (key == QLatin1String("teal"))
        return teal(light);
    if (key == QLatin1String("indigo"))
        return light ? QColor(88, 86, 214) : QColor(94, 92, 230);
    if (key == QLatin1String("green"))
        return color(TagColorOption::green, mode);
    if (key == QLatin1String("orange"))
        return color(TagColorOption::orange, mode);
    if (key == QLatin1String("red"))
        return color(TagColorOption::red, mode);
    if (key == QLatin1String("pink"))
        return color(TagColorOption::pink, mode);
    if (key == QLatin1String("purple"))
        return color(TagColorOption::purple, mode);
    if (key == QLatin1String("gray"))
        return color(TagColorOption::gray, mode);
    return color(TagColorOption::blue, mode);
}

} // namespace SubscriptionRules
