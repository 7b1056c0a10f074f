/*
 * Keeps the subscriptions tab, its editor and its settings sheet in step with the store. A refresh
 * copies the store's lists into a snapshot, works out totals and card positions from it, and hands
 * three row models functions that build a card only when a view reads it. The editor holds a draft
 * in its properties and private lists; load fills it, form reads it back, and the store sees
 * nothing of it until a save. Saves write the store first, then the file, and pass along a
 * function that undoes the store change if the file write fails.
 */
#include "subscriptions/subscriptions_state.h"

#include "accounting/accounting_data.h"
#include "accounting/accounting_summary.h"
#include "components/action_feedback.h"
#include "components/app_alert.h"
#include "components/french_format.h"
#include "components/record_views.h"
#include "components/tag_list_editor_model.h"
#include "components/unsaved_changes.h"
#include "model/record_ids.h"
#include "platform/pool.h"
#include "section/section_services.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheet_registry.h"
#include "sheets/sheets_state.h"
#include "sheets/store_put_back.h"
#include "store/app_data_store.h"
#include "subscriptions/subscription_dates.h"
#include "subscriptions/subscription_rules.h"

#include <QDesktopServices>
#include <QPointer>

using SubscriptionRules::SubscriptionForm;

namespace {

// These two names are the sheets' identity: registering content, opening, testing for open and
// closing all use them, so a differing string in one place would cut that sheet off from the rest.
const QString subscriptionEditorSheet = QStringLiteral("recurringPurchaseForm");
const QString subscriptionSettingsSheet = QStringLiteral("recurringSettings");

// Gives nothing for a label that is no raw value. The editor then falls back to monthly, while the
// filters and badge colours ignore the label.
std::optional<RecurringFrequency> subscriptionFrequencyOf(const QString &label)
{
    return fromRawValue<RecurringFrequency>(label);
}

// Joins a picked calendar day to the local time of day of an existing date and returns the result
// in UTC. In a zone one hour ahead of UTC, a date stored as 23:30 UTC is 00:30 local, so picking
// 15 January gives 00:30 local on the 15th, stored as 23:30 UTC on the 14th.
QDateTime subscriptionDayAt(int year, int month, int day, const QDateTime &timeOf)
{
    // A day that does not exist, such as 31 February, yields an invalid date time. Callers must
    // test isValid before storing the result.
    const QDate date(year, month, day);
    if (!date.isValid())
        return {};
    return QDateTime(date, timeOf.toLocalTime().time(), Qt::LocalTime).toUTC();
}

// Dates are stored in UTC; without the conversion, a date near midnight could show the
// neighbouring day.
QString subscriptionShortDate(const QDateTime &date)
{
    return FrenchFormat::dayMonthYear(date.toLocalTime());
}

// The card is created without a parent, and each caller passes it straight to presentAlert.
AppAlertConfig *subscriptionOkCard(const QString &icon, const QColor &color, const QString &title, const QString &message)
{
    auto *card = new AppAlertConfig(icon, color, title, message);
    card->addButton(QStringLiteral("OK"), AppDialogButton::Cancel);
    return card;
}

} // namespace

// What the tab's cards are made from, as the last refresh found it.
struct SubscriptionCards
{
    // A copy of the store's list. The positions below index this copy and not the store, so it
    // must not be reordered once they are filled.
    QList<RecurringPurchase> list;
    QList<TagItem> tags;
    QString monthlyBadgeKey;
    QString yearlyBadgeKey;
    // The moment of the refresh. A card built much later still works out its next payment from
    // this moment, so all cards of one snapshot agree.
    QDateTime at;
    // Positions in `list` of the cards shown, in their order.
    QList<qsizetype> active;
    QList<qsizetype> inactive;

    QVariantList card(qsizetype index) const;
};

// Returns one card's values by position. The order must match the role names given to the models
// in the SubscriptionsState constructor: 17 values for 17 roles. Adding a value in one place only
// would shift every later column.
QVariantList SubscriptionCards::card(qsizetype index) const
{
    const RecurringPurchase &s = list.at(index);
    const QString label = SubscriptionRules::frequencyLabel(s.frequency);
    // Monthly and yearly keys come from the settings snapshot; quarterly has a fixed key that the
    // settings cannot change.
    const QString badgeKey = s.frequency == RecurringFrequency::monthly ? monthlyBadgeKey
                           : s.frequency == RecurringFrequency::yearly  ? yearlyBadgeKey
                                                                        : QStringLiteral("teal");
    // These three stay empty or false for an inactive subscription and for one whose next payment
    // falls after its end date. A payment exactly on the end date is still shown.
    QString nextText;
    bool exceptional = false;
    QString originalText;
    if (s.isActive) {
        const SubscriptionDates::NextPayment next = SubscriptionDates::nextPayment(s, at);
        // A payment after the end date is not owed: no next payment then.
        if (!s.endDate || next.date <= *s.endDate) {
            nextText = subscriptionShortDate(next.date);
            // Both conditions are needed, because the text below dereferences the original date.
            exceptional = next.isExceptional && next.originalDate;
            if (exceptional)
                originalText =
                    QStringLiteral("date initiale : ") + next.originalDate->toLocalTime().toString(QStringLiteral("dd/MM"));
        }
    }
    const QList<TagItem> shownTags = SubscriptionRules::tagsOf(s, tags);
    const QString symbol = s.frequency == RecurringFrequency::monthly   ? QStringLiteral("calendar")
                         : s.frequency == RecurringFrequency::quarterly ? QStringLiteral("calendar.badge.clock")
                                                                        : QStringLiteral("calendar.circle");
    // The monthly cost brings each amount back to one month, so 120 a year shows as 10 a month.
    // Only the first three tags are sent, with the number left out beside them: five tags give
    // three and 2, two tags give two and 0.
    return QVariantList{
        idText(s.id),
        s.name.isEmpty() ? QStringLiteral("Sans nom") : s.name,
        FrenchFormat::euro(s.amount) + QStringLiteral(" / ") + label.toLower(),
        FrenchFormat::euro(s.amount * SubscriptionRules::monthlyFactor(s.frequency)) + QStringLiteral("/mois"),
        s.isActive,
        label,
        badgeKey,
        s.brandIconName.value_or(QString()),
        s.logoURL.value_or(QUrl()),
        nextText,
        exceptional,
        originalText,
        s.endDate ? QStringLiteral("Fin : ") + subscriptionShortDate(*s.endDate) : QString(),
        RecordViews::tags(shownTags.mid(0, 3)),
        int(std::max<qsizetype>(0, shownTags.size() - 3)),
        !s.websiteURL.isEmpty(),
        symbol,
    };
}

// What the tab shows of the subscriptions: the totals, and which cards, in
// their order. Worked out on any thread.
struct SubscriptionCardsShown
{
    // The store session the snapshot was taken from. Refresh compares it with the current one to
    // know whether the cards on screen belong to another session.
    QUuid session;
    QString monthlyTotalText;
    QString yearlyTotalText;
    // Constant from here on: the models and shownIDs share this one snapshot, so nothing may
    // change it after the positions are filled.
    std::shared_ptr<const SubscriptionCards> cards;

    static SubscriptionCardsShown of(std::shared_ptr<SubscriptionCards> cards,
                                     const SubscriptionRules::ListFilters &filters, const QUuid &session);
};

// Fills the positions of the given snapshot and totals it. It appends to the position lists, so a
// snapshot must go through here once only. It reads nothing but its arguments, which is what lets
// it run away from the store's thread.
SubscriptionCardsShown SubscriptionCardsShown::of(std::shared_ptr<SubscriptionCards> cards,
                                                  const SubscriptionRules::ListFilters &filters, const QUuid &session)
{
    SubscriptionCardsShown shown;
    shown.session = session;
    const QList<RecurringPurchase> &list = cards->list;
    // The totals are taken from the whole list before any filter applies, so narrowing the cards
    // does not change them.
    shown.monthlyTotalText = FrenchFormat::euro(AccountingSummary::activeSubscriptionsMonthlyCost(list));
    shown.yearlyTotalText = FrenchFormat::euro(AccountingSummary::activeSubscriptionsYearlyCost(list));
    // The positions arrive sorted and filtered; appending them one by one keeps that order within
    // the active group and within the inactive group.
    for (const qsizetype index : SubscriptionRules::filteredIndices(list, cards->tags, filters)) {
        const RecurringPurchase &s = list.at(index);
        (s.isActive ? cards->active : cards->inactive).append(index);
    }
    // The snapshot is moved last because the list reference above reads through it.
    shown.cards = std::move(cards);
    return shown;
}

// Rows ------------------------------------------------------------------------------------

SubscriptionRowsModel::SubscriptionRowsModel(QList<QByteArray> roles, QObject *parent)
    : QAbstractListModel(parent)
    , m_roles(std::move(roles))
{
}

// Fills the model with ready values, as the editor's pause and date lists do, and leaves the
// made-on-read mode.
void SubscriptionRowsModel::setRows(QList<QVariantList> rows)
{
    // Taken before the reset so that countChanged goes out only when the number really differs; a
    // reset from three rows to three other rows does not emit it.
    const int before = count();
    beginResetModel();
    m_rows = std::move(rows);
    m_count = 0;
    // Dropping the functions switches rowAt and rowOf back to the stored rows, and releases
    // whatever the functions had captured, such as a whole snapshot of cards.
    m_idOf = nullptr;
    m_make = nullptr;
    m_made.clear();
    endResetModel();
    if (before != count())
        Q_EMIT countChanged();
}

// Stores only the number of rows and two functions. The make function builds a full row when it is
// first read, while idOf answers for an id alone, so that a search by id does not build cards.
// Both receive rows from 0 to count - 1 and must stay valid until the next reset.
void SubscriptionRowsModel::setRowsMadeOnRead(qsizetype count, std::function<QUuid(qsizetype)> idOf,
                                              std::function<QVariantList(qsizetype)> make)
{
    const int before = this->count();
    beginResetModel();
    m_rows.clear();
    m_count = count;
    m_idOf = std::move(idOf);
    m_make = std::move(make);
    // Rows built from the previous functions must go, or the new rows would show the old cards'
    // values.
    m_made.clear();
    endResetModel();
    if (before != this->count())
        Q_EMIT countChanged();
}

// The row must be within range: nothing is checked here, since data tests it first. The reference
// points into the model's own storage, which a reset empties, so take the needed value out at
// once.
const QVariantList &SubscriptionRowsModel::rowAt(qsizetype row) const
{
    // The presence of the make function is what tells the two modes apart.
    if (!m_make)
        return m_rows.at(row);
    // Each row is built once and kept until the next reset, since a view asks for its roles one at
    // a time: reading 17 roles of a card costs one build instead of 17.
    auto found = m_made.find(row);
    if (found == m_made.end())
        found = m_made.insert(row, m_make(row));
    return found.value();
}

// Returns the first row with the id, or -1. Made-on-read rows compare ids as UUIDs; ready rows
// compare text, so there the id must be written exactly as in the row.
int SubscriptionRowsModel::rowOf(const QString &id) const
{
    if (m_make) {
        const QUuid uuid = QUuid::fromString(id);
        // Text that is no UUID parses to the null one, which must not match a record by accident.
        if (uuid.isNull())
            return -1;
        // Asks idOf rather than reading the rows, which would build every card up to the one
        // found.
        for (qsizetype i = 0; i < m_count; ++i) {
            if (m_idOf(i) == uuid)
                return int(i);
        }
        return -1;
    }
    // This relies on the id being the first value of each row, as it is in both of the editor's
    // lists.
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).value(0).toString() == id)
            return int(i);
    }
    return -1;
}

// The list is flat: a valid parent is itself a row, and rows have no children.
int SubscriptionRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant SubscriptionRowsModel::data(const QModelIndex &index, int role) const
{
    // Reverses the numbering of roleNames: role Qt::UserRole + 3 is column 2. The built-in Qt
    // roles below that range give a negative column and so an empty value.
    const int column = role - Qt::UserRole - 1;
    if (!index.isValid() || index.row() >= count() || column < 0 || column >= m_roles.size())
        return {};
    return rowAt(index.row()).value(column);
}

// Column i becomes role Qt::UserRole + 1 + i. The offset must stay the same as in data, or views
// would read the neighbouring column.
QHash<int, QByteArray> SubscriptionRowsModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + 1 + i, m_roles.at(i));
    return names;
}

// Editor ----------------------------------------------------------------------------------

struct SubscriptionEditor::Lists
{
    // These lists are the real draft. The two row models only show them, so every change here has
    // to be followed by refreshRows.
    QList<RecurringPausePeriod> pauses;
    QList<ExceptionalPaymentDate> exceptional;
};

// The role names follow the order in which refreshRows writes its values; change both together.
SubscriptionEditor::SubscriptionEditor(QObject *parent)
    : QObject(parent)
    , m_lists(std::make_unique<Lists>())
    , m_pauses(new SubscriptionRowsModel({"pauseID", "startDate", "startText", "hasEnd", "endDate", "endText"}, this))
    , m_exceptional(new SubscriptionRowsModel({"dateID", "periodText", "replacementText"}, this))
{
    // The cost texts, the debit sentence and the end date test are computed from these properties
    // and have no stored value of their own, so one shared signal tells views to read them again.
    for (auto signal : {&SubscriptionEditor::amountChanged, &SubscriptionEditor::frequencyChanged,
                        &SubscriptionEditor::startDateChanged, &SubscriptionEditor::hasEndDateChanged,
                        &SubscriptionEditor::endDateChanged, &SubscriptionEditor::logoURLChanged,
                        &SubscriptionEditor::brandIconNameChanged})
        connect(this, signal, this, &SubscriptionEditor::derivedChanged);
}

// Defined here because the unique pointer needs the full Lists type to destroy it, and that type
// is complete only in this source file.
SubscriptionEditor::~SubscriptionEditor() = default;

// A clock that was set takes the place of the system time, which makes every date rule of the
// editor repeatable.
QDateTime SubscriptionEditor::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

// Fills the draft through the setters and not through the edit and pick methods, whose side
// effects would alter the loaded values: pickFrequency moves the end date, editName proposes an
// icon and reports an edit.
void SubscriptionEditor::load(const SubscriptionForm &form, bool editing)
{
    setIsEditing(editing);
    setName(form.name);
    setAmount(form.amount);
    setFrequency(rawValue(form.frequency));
    setIsActive(form.isActive);
    setWebsiteURL(form.websiteURL);
    setDescription(form.description);
    setNotes(form.notes);
    // The properties have no way to be absent, so no logo and no icon are held as empty values;
    // form turns them back into absent ones.
    setLogoURL(form.logoURL.value_or(QUrl()));
    setBrandIconName(form.brandIconName.value_or(QString()));
    setStartDate(form.startDate);
    setHasEndDate(form.hasEndDate);
    setEndDate(form.endDate);
    setSelectedTagIDs(idTexts(form.selectedTagIDs));
    // The editor object is reused for every opening, so panels left open by the last one are
    // closed here.
    setEditingPausePeriodIdx(-1);
    setShowAddExceptionalDateInline(false);
    setShowBrandIconPicker(false);
    m_lists->pauses = form.pausePeriods;
    m_lists->exceptional = form.exceptionalDates;
    m_logoPickedHere = false;
    // Needed after the two lists are replaced, as the row models still hold the previous
    // subscription's rows.
    refreshRows();
}

// The inverse of load: gathers the properties and the private lists into one value. It is a copy,
// so later typing does not reach a save already prepared from it.
SubscriptionForm SubscriptionEditor::form() const
{
    SubscriptionForm form;
    form.name = name();
    form.description = description();
    form.amount = amount();
    // An unknown label reads as monthly, the same fallback the cost texts and the debit sentence
    // use, so what is saved agrees with what is displayed.
    form.frequency = subscriptionFrequencyOf(frequency()).value_or(RecurringFrequency::monthly);
    form.isActive = isActive();
    form.websiteURL = websiteURL();
    form.notes = notes();
    if (!logoURL().isEmpty())
        form.logoURL = logoURL();
    if (!brandIconName().isEmpty())
        form.brandIconName = brandIconName();
    form.startDate = startDate();
    form.pausePeriods = m_lists->pauses;
    form.exceptionalDates = m_lists->exceptional;
    form.hasEndDate = hasEndDate();
    form.endDate = endDate();
    for (const QString &id : selectedTagIDs())
        form.selectedTagIDs.append(QUuid::fromString(id));
    return form;
}

// Takes over the pauses alone; the other fields of the form are ignored. It shows the pause that
// prepareSave may add when the end date is already reached.
void SubscriptionEditor::setPausePeriodsAfterSave(const SubscriptionForm &form)
{
    m_lists->pauses = form.pausePeriods;
    refreshRows();
}

// Rebuilds both row models from the private lists, with dates in local time.
void SubscriptionEditor::refreshRows()
{
    QList<QVariantList> pauses;
    // A pause still open has no end text and hasEnd false, but its end column carries the present
    // moment so that a date field has a value to start from.
    for (const RecurringPausePeriod &pause : m_lists->pauses)
        pauses.append({idText(pause.id), pause.startDate, FrenchFormat::mediumDate(pause.startDate.toLocalTime()),
                       pause.endDate.has_value(), pause.endDate.value_or(now()),
                       pause.endDate ? FrenchFormat::mediumDate(pause.endDate->toLocalTime()) : QString()});
    m_pauses->setRows(pauses);
    QList<QVariantList> dates;
    for (const ExceptionalPaymentDate &date : m_lists->exceptional) {
        // French month names start in lower case, so the first letter is raised, "mars" becoming
        // "Mars". The test for empty text protects the access to the first character.
        QString month = FrenchFormat::monthYear(date.periodStart.toLocalTime());
        if (!month.isEmpty())
            month[0] = month[0].toUpper();
        dates.append({idText(date.id), month, FrenchFormat::mediumDate(date.replacementDate.toLocalTime())});
    }
    m_exceptional->setRows(dates);
}

// Recomputed at each read from the typed text. A quarterly amount of 30 gives 10 a month here and
// 120 a year in yearlyCostText; an amount that does not read gives empty text.
QString SubscriptionEditor::monthlyCostText() const
{
    const std::optional<double> value = SubscriptionRules::readAmount(amount());
    const RecurringFrequency f = subscriptionFrequencyOf(frequency()).value_or(RecurringFrequency::monthly);
    return value ? FrenchFormat::euro(*value * SubscriptionRules::monthlyFactor(f)) + QStringLiteral("/mois") : QString();
}

QString SubscriptionEditor::yearlyCostText() const
{
    const std::optional<double> value = SubscriptionRules::readAmount(amount());
    const RecurringFrequency f = subscriptionFrequencyOf(frequency()).value_or(RecurringFrequency::monthly);
    return value ? FrenchFormat::euro(*value * SubscriptionRules::yearlyFactor(f)) + QStringLiteral("/an") : QString();
}

QString SubscriptionEditor::amountRefusal() const
{
    return SubscriptionRules::amountRefusal(amount());
}

// Uses the same reading as the two cost texts, so it is true exactly when they have something to
// show.
bool SubscriptionEditor::showsCostEquivalents() const
{
    return SubscriptionRules::readAmount(amount()).has_value();
}

// Names only the local day of the month: a quarterly start on 5 March gives "Prélèvement le 5 de
// chaque trimestre."
QString SubscriptionEditor::debitSentence() const
{
    const RecurringFrequency f = subscriptionFrequencyOf(frequency()).value_or(RecurringFrequency::monthly);
    return QStringLiteral("Prélèvement le ") + QString::number(startDate().toLocalTime().date().day())
        + QStringLiteral(" de chaque ") + SubscriptionRules::periodWord(f) + QStringLiteral(".");
}

// An end date equal to the present moment already counts as reached. Without the tick, the stored
// end date is ignored.
bool SubscriptionEditor::endDateReached() const
{
    return hasEndDate() && endDate() <= now();
}

// The path for typed names. Text equal to the current name is ignored, so a field writing its own
// value back does not mark the sheet as changed.
void SubscriptionEditor::editName(const QString &text)
{
    if (text == name())
        return;
    setName(text);
    Q_EMIT edited();
    // removeLogo blocks icon proposals for the name it was used on. Typing a different name lifts
    // the block, and this has to come before the proposal below, which stops while the block is
    // set.
    if (m_clearedForName && *m_clearedForName != text)
        m_clearedForName.reset();
    proposeBrandIcon(true);
}

// Leaving the field also covers a name that was loaded and never typed, for which editName made no
// proposal.
void SubscriptionEditor::nameFocusChanged(bool focused)
{
    if (!focused)
        proposeBrandIcon(false);
}

// Proposes an icon from the name without ever replacing a choice: it stops if the user removed the
// logo for this name, or if an icon or a logo is already there.
void SubscriptionEditor::proposeBrandIcon(bool onlyWhenMatching)
{
    if (m_clearedForName || !brandIconName().isEmpty() || !logoURL().isEmpty())
        return;
    const std::optional<QString> asset = SubscriptionRules::matchingBrandIcon(name());
    if (asset || !onlyWhenMatching)
        setBrandIconName(asset.value_or(QString()));
}

void SubscriptionEditor::editAmount(const QString &text)
{
    if (text == amount())
        return;
    setAmount(text);
    Q_EMIT edited();
}

// An unknown label or the current one changes nothing. Otherwise a ticked end date is replaced by
// the start plus one step of the new frequency: with a start on 10 January, yearly gives 10
// January of the next year, whatever end had been picked.
void SubscriptionEditor::pickFrequency(const QString &label)
{
    const std::optional<RecurringFrequency> f = subscriptionFrequencyOf(label);
    if (!f || label == frequency())
        return;
    setFrequency(label);
    if (hasEndDate()) {
        // If no valid step can be computed, the previous end date stays.
        const QDateTime end = SubscriptionRules::oneStepAfter(startDate(), *f);
        if (end.isValid())
            setEndDate(end.toUTC());
    }
}

// Moves the day and keeps the start's local time of day. A ticked end date follows the new start
// by one step, as in pickFrequency, so an end picked earlier is overwritten.
void SubscriptionEditor::pickStartDay(int year, int month, int day)
{
    const QDateTime start = subscriptionDayAt(year, month, day, startDate());
    if (!start.isValid() || start == startDate())
        return;
    setStartDate(start);
    if (hasEndDate()) {
        const QDateTime end =
            SubscriptionRules::oneStepAfter(start, subscriptionFrequencyOf(frequency()).value_or(RecurringFrequency::monthly));
        if (end.isValid())
            setEndDate(end.toUTC());
    }
}

// Ticking keeps the end date already held if it lies after the start, so unticking and ticking
// again brings it back. Otherwise a new one is set: start and end both on 10 January with a
// monthly frequency give 10 February.
void SubscriptionEditor::setEndDateTicked(bool ticked)
{
    if (ticked == hasEndDate())
        return;
    setHasEndDate(ticked);
    if (ticked && endDate() <= startDate()) {
        const RecurringFrequency f = subscriptionFrequencyOf(frequency()).value_or(RecurringFrequency::monthly);
        const QDateTime end = SubscriptionRules::oneStepAfter(startDate(), f);
        // The present moment stands in when the step from the start is not valid, so the end date
        // is replaced in either case.
        setEndDate(end.isValid() ? end.toUTC() : now());
    }
}

void SubscriptionEditor::pickEndDay(int year, int month, int day)
{
    const QDateTime end = subscriptionDayAt(year, month, day, endDate());
    if (end.isValid())
        setEndDate(end);
}

// The lists are compared in order, so the same tags arranged differently count as an edit.
void SubscriptionEditor::setTagSelection(const QStringList &ids)
{
    if (ids == selectedTagIDs())
        return;
    setSelectedTagIDs(ids);
    Q_EMIT edited();
}

// A brand icon and a logo exclude each other. Choosing either one clears the other here and in
// selectLogoFile, and form relies on this to hand over at most one of them after a pick.
void SubscriptionEditor::selectBrandIcon(const QString &asset)
{
    setBrandIconName(asset);
    setLogoURL(QUrl());
    setShowBrandIconPicker(false);
}

void SubscriptionEditor::selectLogoFile(const QUrl &url)
{
    // Remembers each picked picture once, even if another replaces it later, so that closing the
    // editor can offer all of them for clean-up.
    if (!url.isEmpty() && !m_copiedLogos.contains(url))
        m_copiedLogos.append(url);
    setLogoURL(url);
    setBrandIconName(QString());
    m_logoPickedHere = true;
    setShowBrandIconPicker(false);
}

void SubscriptionEditor::removeLogo()
{
    setLogoURL(QUrl());
    setBrandIconName(QString());
    // Without this the next loss of focus would propose the matching icon again, right after the
    // user removed it.
    m_clearedForName = name();
}

// The index -1 means that no pause is being edited; toggling the open row closes it, and toggling
// another row moves the editing there.
void SubscriptionEditor::toggleEditingPause(int row)
{
    setEditingPausePeriodIdx(editingPausePeriodIdx() == row ? -1 : row);
}

void SubscriptionEditor::deletePause(int row)
{
    if (row < 0 || row >= m_lists->pauses.size())
        return;
    // The pause after the removed one takes its row number. Without closing the editing first, it
    // would continue on that next pause.
    if (editingPausePeriodIdx() == row)
        setEditingPausePeriodIdx(-1);
    m_lists->pauses.removeAt(row);
    refreshRows();
}

// Changes the day and keeps the pause's own time of day. The rows are rebuilt even when the day
// was not valid, so the view reads the kept date again.
void SubscriptionEditor::pickPauseStartDay(int row, int year, int month, int day)
{
    if (row < 0 || row >= m_lists->pauses.size())
        return;
    RecurringPausePeriod &pause = m_lists->pauses[row];
    const QDateTime start = subscriptionDayAt(year, month, day, pause.startDate);
    if (start.isValid())
        pause.startDate = start;
    refreshRows();
}

// Picking an end day also closes a pause that was still open; having no end time of its own, it
// takes the present time of day.
void SubscriptionEditor::pickPauseEndDay(int row, int year, int month, int day)
{
    if (row < 0 || row >= m_lists->pauses.size())
        return;
    RecurringPausePeriod &pause = m_lists->pauses[row];
    const QDateTime end = subscriptionDayAt(year, month, day, pause.endDate.value_or(now()));
    if (end.isValid())
        pause.endDate = end;
    refreshRows();
}

void SubscriptionEditor::setPauseEndNow(int row)
{
    if (row < 0 || row >= m_lists->pauses.size())
        return;
    m_lists->pauses[row].endDate = now();
    refreshRows();
}

// Sets the date before showing the form, so each opening starts from today and not from the date
// left by the last one.
void SubscriptionEditor::openExceptionalDateForm()
{
    setExDateFormReplacementDate(now());
    setShowAddExceptionalDateInline(true);
}

void SubscriptionEditor::pickExceptionalDay(int year, int month, int day)
{
    const QDateTime date = subscriptionDayAt(year, month, day, exDateFormReplacementDate());
    if (date.isValid())
        setExDateFormReplacementDate(date);
}

// Returns empty text when the date was accepted, else the conflict message, which
// SubscriptionsState shows in a card. After a conflict the inline form stays open with its date,
// ready to be corrected.
QString SubscriptionEditor::addExceptionalPaymentDate()
{
    const SubscriptionDates::ExceptionalDateCheck check = SubscriptionDates::addExceptionalPaymentDate(
        m_lists->pauses, m_lists->exceptional, exDateFormReplacementDate());
    if (!check.accepted())
        return check.conflictMessage;
    setShowAddExceptionalDateInline(false);
    refreshRows();
    return QString();
}

void SubscriptionEditor::deleteExceptionalDate(const QString &id)
{
    const QUuid uuid = QUuid::fromString(id);
    m_lists->exceptional.removeIf([&](const ExceptionalPaymentDate &d) { return d.id == uuid; });
    refreshRows();
}

// Tab -------------------------------------------------------------------------------------

SubscriptionsState::SubscriptionsState(AppDataStore *store, SectionServices *services, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_services(services)
    , m_active(new SubscriptionRowsModel({"recordID", "name", "amountLine", "monthlyCostText", "isActive",
                                          "frequencyLabel", "badgeKey", "brandIconName", "logoURL",
                                          "nextPaymentText", "nextIsExceptional", "originalDateText",
                                          "endDateText", "tags", "extraTagCount", "hasWebsite", "frequencySymbol"},
                                         this))
    , m_inactive(new SubscriptionRowsModel({"recordID", "name", "amountLine", "monthlyCostText", "isActive",
                                            "frequencyLabel", "badgeKey", "brandIconName", "logoURL",
                                            "nextPaymentText", "nextIsExceptional", "originalDateText",
                                            "endDateText", "tags", "extraTagCount", "hasWebsite", "frequencySymbol"},
                                           this))
    , m_cards(new SubscriptionRowsModel({"recordID", "name", "amountLine", "monthlyCostText", "isActive",
                                         "frequencyLabel", "badgeKey", "brandIconName", "logoURL",
                                         "nextPaymentText", "nextIsExceptional", "originalDateText",
                                         "endDateText", "tags", "extraTagCount", "hasWebsite", "frequencySymbol",
                                         "section"},
                                        this))
    , m_editor(new SubscriptionEditor(this))
    , m_tagsDraft(new TagListEditorModel(this))
{
    // Ties each sheet kind to its QML page; opening a sheet below passes only the kind.
    SheetRegistry::instance().setContent(
        subscriptionEditorSheet, QUrl(QStringLiteral("qrc:/VelbraZevi/subscriptions/qml/SubscriptionEditorSheet.qml")));
    SheetRegistry::instance().setContent(
        subscriptionSettingsSheet, QUrl(QStringLiteral("qrc:/VelbraZevi/subscriptions/qml/SubscriptionSettingsSheet.qml")));
    // The editor reads the tab's clock through this function, so a clock set later on the tab
    // applies to the editor too.
    m_editor->setClock([this] { return now(); });

    // Any change to the subscriptions, their tags or the settings goes through a full refresh,
    // which is why the methods below write the store and do not touch the cards.
    for (auto signal : {&AppDataStore::recurringPurchasesChanged, &AppDataStore::recurringPurchaseTagsChanged,
                        &AppDataStore::urssafSettingsChanged})
        connect(store, signal, this, &SubscriptionsState::refresh);
    // The filters and the search take the same path, so changing a filter property is enough to
    // update the cards.
    for (auto signal : {&SubscriptionsState::selectedRecurringFrequencyFilterChanged,
                        &SubscriptionsState::selectedRecurringTagFilterChanged, &SubscriptionsState::searchTextChanged})
        connect(this, signal, this, &SubscriptionsState::refresh);
    // Edits mark the window as changed only while this sheet is open; an edit signal that arrives
    // at another time must not make some other sheet ask about unsaved changes.
    connect(m_editor, &SubscriptionEditor::edited, this, [this] {
        SheetsState *sheets = m_services->sheets();
        if (sheets && sheets->chain()->isOpen(subscriptionEditorSheet))
            sheets->unsavedChanges()->setSettingsDirty(true);
    });
    connect(m_tagsDraft, &TagListEditorModel::edited, this, [this] {
        SheetsState *sheets = m_services->sheets();
        if (sheets && sheets->chain()->isOpen(subscriptionSettingsSheet))
            sheets->unsavedChanges()->setSettingsDirty(true);
    });
    // The cards read the window's one highlight: the calendar sets it, the
    // purchase history and the search through flashRecurringPurchaseHighlight.
    if (SheetsState *sheets = services->sheets()) {
        connect(sheets, &SheetsState::spotlightHighlightedIDChanged, this, &SubscriptionsState::highlightChanged);
        // Leaving the editor, saved or not, drops what it made for nothing.
        connect(sheets->chain(), &SheetChain::sheetClosed, this, [this](const QString &kind, const QString &) {
            if (kind == subscriptionEditorSheet)
                editorSheetClosed();
            // Choices still waiting for a successful write end with the sheet, and the settings
            // colours return to the stored ones. After a successful save the map is already empty
            // and this does nothing.
            if (kind == subscriptionSettingsSheet && !m_badgeChoices.isEmpty()) {
                m_badgeChoices.clear();
                refreshSettingsBadges();
            }
        });
    }
    connect(services, &SectionServices::sessionFieldsReset, this, [this] {
        setSelectedRecurringFrequencyFilter({});
        setSelectedRecurringTagFilter({});
    });
    // Fills the models at once, as the store may already hold data and would send no signal for
    // it.
    refresh();
}

SubscriptionsState::~SubscriptionsState() = default;

// Refreshes straight away because the next payment dates on the cards depend on the clock.
void SubscriptionsState::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
    refresh();
}

QDateTime SubscriptionsState::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

// Updates the simple properties at once, then takes a snapshot and has the cards worked out either
// here or on the pool, according to the length of the list.
void SubscriptionsState::refresh()
{
    const QList<RecurringPurchase> &list = m_store->recurringPurchases();
    const QList<TagItem> &tags = m_store->recurringPurchaseTags();
    const URSSAFSettings &settings = m_store->urssafSettings();
    setHasSubscriptions(!list.isEmpty());
    setMonthlyBadgeKey(settings.recurringBadgeMonthlyColorKey);
    setYearlyBadgeKey(settings.recurringBadgeYearlyColorKey);
    refreshSettingsBadges();
    setTagItems(RecordViews::tags(tags));
    refreshEditorTags();

    SubscriptionRules::ListFilters filters;
    // Labels that match no frequency are left out of the filter.
    for (const QString &label : selectedRecurringFrequencyFilter()) {
        if (const std::optional<RecurringFrequency> f = subscriptionFrequencyOf(label))
            filters.frequencies.append(*f);
    }
    filters.tags = idSet(selectedRecurringTagFilter());
    filters.searchText = searchText();
    // The work below may run on another thread while the store changes, so it gets its own copies
    // of the lists, the keys and the time and never reads the store.
    auto cards = std::make_shared<SubscriptionCards>();
    cards->list = list;
    cards->tags = tags;
    cards->monthlyBadgeKey = settings.recurringBadgeMonthlyColorKey;
    cards->yearlyBadgeKey = settings.recurringBadgeYearlyColorKey;
    cards->at = now();
    const QUuid session = m_store->sessionID();
    // The function gives its snapshot away when called, hence mutable; it can run only once,
    // either in the short path or on the pool.
    auto workOut = [cards = std::move(cards), filters, session]() mutable {
        return SubscriptionCardsShown::of(std::move(cards), filters, session);
    };
    // Numbers each refresh so that only the newest may show its result. If refresh 7 goes to the
    // pool and refresh 8 follows, 7 no longer equals the counter when it comes back and is
    // dropped. The number also rises for short lists, which discards a long list's result still
    // under way.
    const quint64 asked = ++m_refreshAsked;
    // Lists up to and including this size are shown before refresh returns, so callers see the new
    // cards immediately.
    if (list.size() <= workerListSize) {
        show(workOut());
        return;
    }
    // Another session's cards go at once; this one's follow.
    if (m_shownSession != session)
        show(SubscriptionCardsShown::of(std::make_shared<SubscriptionCards>(), {}, session));
    Pool::run(this, std::move(workOut), [this, asked](const SubscriptionCardsShown &shown) {
        if (asked == m_refreshAsked)
            show(shown);
    });
}

// Switches totals and all three models to one snapshot. Each function given to a model holds a
// share of it, so the snapshot lives as long as any model can still read it, even after m_shown
// has moved on.
void SubscriptionsState::show(const SubscriptionCardsShown &shown)
{
    m_shownSession = shown.session;
    m_shown = shown.cards;
    setMonthlyTotalText(shown.monthlyTotalText);
    setYearlyTotalText(shown.yearlyTotalText);
    // Only which cards are shown is worked out beforehand; a card's texts are
    // made when a view first reads it, so that a session of any size shows at once.
    const std::shared_ptr<const SubscriptionCards> cards = shown.cards;
    // The positions belong to the cards the function keeps.
    const auto idIn = [cards](const QList<qsizetype> &positions) {
        return [cards, positions = &positions](qsizetype row) { return cards->list.at(positions->at(row)).id; };
    };
    m_active->setRowsMadeOnRead(cards->active.size(), idIn(cards->active),
                                [cards](qsizetype row) { return cards->card(cards->active.at(row)); });
    m_inactive->setRowsMadeOnRead(cards->inactive.size(), idIn(cards->inactive),
                                  [cards](qsizetype row) { return cards->card(cards->inactive.at(row)); });
    // The combined model lists the active cards first, then the inactive ones.
    const qsizetype actives = cards->active.size();
    m_cards->setRowsMadeOnRead(
        actives + cards->inactive.size(),
        [cards, actives](qsizetype row) {
            // With 3 active cards, rows 0 to 2 are active and row 4 is position 1 of the inactive
            // list.
            return cards->list.at(row < actives ? cards->active.at(row) : cards->inactive.at(row - actives)).id;
        },
        [cards, actives](qsizetype row) {
            // Appends the section name as an 18th value, matching the extra last role that only
            // this model has.
            return row < actives ? cards->card(cards->active.at(row)) + QVariantList{QStringLiteral("Actifs")}
                                 : cards->card(cards->inactive.at(row - actives)) + QVariantList{QStringLiteral("Inactifs")};
        });
}

// Gives the ids in the same order as the combined model, and an empty list before anything is
// shown.
QList<QUuid> SubscriptionsState::shownIDs() const
{
    QList<QUuid> ids;
    if (!m_shown)
        return ids;
    ids.reserve(m_shown->active.size() + m_shown->inactive.size());
    for (const qsizetype i : m_shown->active)
        ids.append(m_shown->list.at(i).id);
    for (const qsizetype i : m_shown->inactive)
        ids.append(m_shown->list.at(i).id);
    return ids;
}

QString SubscriptionsState::highlightedRecurringPurchaseID() const
{
    SheetsState *sheets = m_services->sheets();
    return sheets ? sheets->spotlightHighlightedID() : QString();
}

void SubscriptionsState::flashRecurringPurchaseHighlight(const QString &id, int clearAfterMs)
{
    // The newest highlight wins over one still awaited.
    dropAwaitedHighlight();
    if (SheetsState *sheets = m_services->sheets())
        sheets->highlightRecord(QUuid::fromString(id), std::max(0, clearAfterMs));
}

// Only notes which card to highlight. The highlight itself starts when the view reports that card
// through cardShown. Asking again for the same card emits nothing.
void SubscriptionsState::highlightAfterSwitch(const QUuid &id)
{
    // Started from the card's first frame, not from a clock: on a slow
    // machine the tab was drawn after a timed highlight had already gone.
    const QString text = idText(id);
    if (m_awaitedHighlight == text)
        return;
    m_awaitedHighlight = text;
    Q_EMIT awaitedHighlightChanged();
}

// Ignores every card but the awaited one. The flash call below also ends the waiting, so the same
// card drawn again does not flash a second time.
void SubscriptionsState::cardShown(const QString &id)
{
    if (m_awaitedHighlight.isEmpty() || id != m_awaitedHighlight)
        return;
    flashRecurringPurchaseHighlight(id, 700);
}

void SubscriptionsState::dropAwaitedHighlight()
{
    if (m_awaitedHighlight.isEmpty())
        return;
    m_awaitedHighlight.clear();
    Q_EMIT awaitedHighlightChanged();
}

QColor SubscriptionsState::badgeColorForKey(const QString &key, bool light) const
{
    return SubscriptionRules::badgeColorForKey(key, light);
}

QColor SubscriptionsState::quarterlyColor(bool light) const
{
    return SubscriptionRules::teal(light);
}

QStringList SubscriptionsState::badgeColorKeys() const
{
    QStringList keys;
    for (const SubscriptionRules::BadgeColorOption &option : SubscriptionRules::badgeColorOptions())
        keys.append(option.key);
    return keys;
}

// A key that is not among the options gives empty text, whereas badgeColorForKey still gives a
// colour for it.
QString SubscriptionsState::badgeColorLabel(const QString &key) const
{
    for (const SubscriptionRules::BadgeColorOption &option : SubscriptionRules::badgeColorOptions()) {
        if (option.key == key)
            return option.label;
    }
    return QString();
}

// Adds the label if absent and removes it if present. Setting the property is what triggers the
// refresh.
void SubscriptionsState::toggleRecurringFrequencyFilter(const QString &label)
{
    if (!subscriptionFrequencyOf(label))
        return;
    QStringList selection = selectedRecurringFrequencyFilter();
    if (selection.contains(label))
        selection.removeAll(label);
    else
        selection.append(label);
    setSelectedRecurringFrequencyFilter(selection);
}

// Card actions ----------------------------------------------------------------------------

bool SubscriptionsState::saveBusy() const
{
    // Having no sheets object counts as busy, since every save goes through it. Code that passed
    // this test may therefore use the sheets without testing again.
    SheetsState *sheets = m_services->sheets();
    return !sheets || sheets->isSaving();
}

// Without a sheets object nothing is saved and onSaved is not called.
void SubscriptionsState::saveConfirmed(std::function<void()> onSaved)
{
    if (SheetsState *sheets = m_services->sheets())
        sheets->saveConfirmedAction(std::move(onSaved));
}

QString SubscriptionsState::editorSheetKey() const
{
    SheetsState *sheets = m_services->sheets();
    return sheets ? sheets->chain()->keyOf(subscriptionEditorSheet) : QString();
}

void SubscriptionsState::openNewSubscription()
{
    // Cleared together with loading the form as not editing; prepareSave receives both, so they
    // must tell the same story.
    m_editingID.reset();
    m_editorNewTags.clear();
    refreshEditorTags();
    m_editor->load(SubscriptionRules::newForm(now()), false);
    if (SheetsState *sheets = m_services->sheets()) {
        const QString key = sheets->chain()->open(subscriptionEditorSheet, false, QVariant::fromValue<QObject *>(this));
        // Set after the sheet is open, so that it starts without unsaved changes.
        sheets->unsavedChanges()->setSettingsDirty(false);
        // The sheet's own save goes through submitRecurringForm and not directly to the save, so
        // the question about a moved start day is asked from there too.
        sheets->chain()->setSaveAction(key, [this] { submitRecurringForm(); });
    }
}

// Loads the stored record into the editor and opens the sheet; an id that is not in the store does
// nothing.
void SubscriptionsState::startEditingRecurringPurchase(const QString &id)
{
    const QUuid uuid = QUuid::fromString(id);
    for (const RecurringPurchase &s : m_store->recurringPurchases()) {
        if (s.id != uuid)
            continue;
        m_editingID = uuid;
        m_editorNewTags.clear();
        refreshEditorTags();
        m_editor->load(SubscriptionRules::formFromRecord(s, now()), true);
        if (SheetsState *sheets = m_services->sheets()) {
            const QString key = sheets->chain()->open(subscriptionEditorSheet, true, QVariant::fromValue<QObject *>(this));
            sheets->unsavedChanges()->setSettingsDirty(false);
            sheets->chain()->setSaveAction(key, [this] { submitRecurringForm(); });
        }
        return;
    }
}

// Works on a copy of the store's list and writes it back only if the toggle changed something, so
// a refusal leaves store and file untouched.
void SubscriptionsState::toggleRecurringPause(const QString &id)
{
    const QUuid uuid = QUuid::fromString(id);
    QList<RecurringPurchase> list = m_store->recurringPurchases();
    const auto shown = std::find_if(list.cbegin(), list.cend(), [&](const RecurringPurchase &s) { return s.id == uuid; });
    if (shown == list.cend())
        return;
    // A real copy is needed: togglePause changes the list that the iterator points into.
    const RecurringPurchase asShown = *shown;
    const SubscriptionRules::PauseToggle toggle = SubscriptionRules::togglePause(asShown, list, now(), QUuid::createUuid());
    if (toggle.refusedName) {
        m_services->presentAlert(subscriptionOkCard(
            QStringLiteral("xmark.circle.fill"), QColor::fromRgbF(0.92f, 0.28f, 0.28f),
            QStringLiteral("Désactivation impossible"),
            QStringLiteral("« ") + *toggle.refusedName
                + QStringLiteral(" » a une date de fin définie : il se désactivera automatiquement à cette date. "
                                 "Pour désactiver manuellement, supprimez d'abord la date de fin dans le formulaire.")));
        return;
    }
    if (!toggle.changed)
        return;
    m_store->setRecurringPurchases(list);
    saveConfirmed();
}

// Opens nothing when the id is unknown or the stored address is not one that websiteToOpen
// accepts. A function set in m_openURL takes the place of the desktop's browser call.
void SubscriptionsState::openRecurringWebsite(const QString &id)
{
    const QUuid uuid = QUuid::fromString(id);
    for (const RecurringPurchase &s : m_store->recurringPurchases()) {
        if (s.id != uuid)
            continue;
        const std::optional<QUrl> url = SubscriptionRules::websiteToOpen(s.websiteURL);
        if (!url)
            return;
        m_lastWebsite = url;
        if (m_openURL)
            m_openURL(*url);
        else
            QDesktopServices::openUrl(*url);
        return;
    }
}

void SubscriptionsState::requestDeletion(const QString &id)
{
    if (SheetsState *sheets = m_services->sheets())
        sheets->requestDeletion(QStringLiteral("recurringPurchase"), id);
}

// Editor --------------------------------------------------------------------------------------

void SubscriptionsState::submitRecurringForm()
{
    // Asks before saving an edited subscription whose start day moved. The method then ends, and
    // the save happens only if the card's second button is pressed.
    const SubscriptionForm form = m_editor->form();
    if (m_editor->isEditing()
        && SubscriptionRules::needsStartDateConfirmation(form, m_editingID, m_store->recurringPurchases())) {
        auto *card = new AppAlertConfig(QStringLiteral("calendar.badge.clock"), QColor::fromRgbF(0.3f, 0.55f, 1.0f),
                                        QStringLiteral("Modifier la date de début ?"),
                                        SubscriptionRules::startDateConfirmationMessage(form));
        card->addButton(QStringLiteral("Annuler"), AppDialogButton::Cancel);
        // The card can still be on screen after this object is gone; the guarded pointer turns its
        // button into nothing then.
        const QPointer<SubscriptionsState> self(this);
        card->addButton(QStringLiteral("Confirmer"), AppDialogButton::Default, [self] {
            if (self)
                self->saveRecurringPurchase();
        });
        m_services->presentAlert(card);
        return;
    }
    saveRecurringPurchase();
}

// Checks the form, writes tags and record to the store, then asks for the file write with a
// function that undoes them on failure. False comes back at once when a save is running or the
// form is refused; the store is then unchanged.
bool SubscriptionsState::saveRecurringPurchase()
{
    // This also guarantees the sheets object that the last statement uses untested.
    if (saveBusy())
        return false;
    const bool editing = m_editor->isEditing();
    const SubscriptionForm form = m_editor->form();
    // Only a picture picked in this editor was copied (when it was picked); a
    // stored path is kept as it is, never copied again.
    const std::optional<QUrl> logo = SubscriptionRules::logoURLForSave(form, editing);
    // Works out the whole result before the store is touched, with one new id for the record and
    // one for a pause that may be added.
    const SubscriptionRules::SaveOutcome out = SubscriptionRules::prepareSave(
        form, editing, m_editingID, m_store->recurringPurchases(), logo, now(), QUuid::createUuid(), QUuid::createUuid());
    if (out.refusal) {
        m_services->presentAlert(subscriptionOkCard(QStringLiteral("exclamationmark.circle.fill"),
                                        QColor::fromRgbF(0.95f, 0.55f, 0.2f),
                                        QStringLiteral("Champ obligatoire manquant"), *out.refusal));
        return false;
    }
    SubscriptionForm after = form;
    after.pausePeriods = out.pausePeriods;
    m_editor->setPausePeriodsAfterSave(after);
    // An edit the file did not take leaves the store as it was, tags included.
    StorePutBack previous(m_store);
    // Both lists are kept before the edits below, as these are the states a failed save returns
    // to.
    previous.keepList(&AppDataStore::recurringPurchases, &AppDataStore::setRecurringPurchases);
    previous.keepList(&AppDataStore::recurringPurchaseTags, &AppDataStore::setRecurringPurchaseTags);
    // The tags created in the editor take effect with its save.
    QList<QUuid> addedTags;
    // Tags enter the store before the record that refers to them. The ids that were added are
    // noted so a failed creation can withdraw exactly those.
    if (!m_editorNewTags.isEmpty())
        m_store->editRecurringPurchaseTags([&](QList<TagItem> &tags) { addedTags = m_editorNewTags.addTo(tags); });
    // The replaced position was computed on the store's list above; only tags have been edited
    // here since, so it still points to the same record.
    QList<RecurringPurchase> list = m_store->recurringPurchases();
    if (out.replacedIndex >= 0)
        list[out.replacedIndex] = out.record;
    else
        list.append(out.record);
    m_store->setRecurringPurchases(list);
    // Only a replaced record can leave an old logo behind; a new subscription gives an empty list.
    QList<std::optional<QUrl>> candidates;
    if (out.replacedIndex >= 0)
        candidates.append(out.previousLogoURL);
    // The old logo goes once a save without it is written: a failed one puts it back.
    m_store->deleteUnusedMediaFilesOnceSaved(candidates);
    const QPointer<SubscriptionsState> self(this);
    const QUuid id = out.record.id;
    std::function<void()> takeBack;
    // A failed creation is undone by removing the new record by its id instead of restoring the
    // old list. If A and B were stored and C failed, C goes, and a D added meanwhile stays. A
    // replaced record has to get its former content back, so there the kept lists are used.
    if (out.replacedIndex < 0) {
        // A new subscription that was not written leaves the store with the
        // tags its save added; the editor keeps them for the next try.
        takeBack = [self, id, addedTags] {
            if (!self)
                return;
            self->m_store->editRecurringPurchases(
                [&](QList<RecurringPurchase> &stored) { stored.removeIf([&](const RecurringPurchase &s) { return s.id == id; }); });
            if (!addedTags.isEmpty())
                self->m_store->editRecurringPurchaseTags(
                    [&](QList<TagItem> &stored) { EditorNewTags::takeBack(stored, addedTags); });
        };
    } else {
        takeBack = previous.putBack();
    }
    // Once written, the sheet is closed, which leads to editorSheetClosed and clears the tags held
    // by the editor. The signal comes after that with the saved id.
    return m_services->sheets()->saveCreation(takeBack, [self, id] {
        if (!self)
            return;
        if (SheetsState *sheets = self->m_services->sheets())
            sheets->chain()->close(subscriptionEditorSheet);
        Q_EMIT self->editorSaved(idText(id));
    });
}

void SubscriptionsState::requestCloseEditor()
{
    if (SheetsState *sheets = m_services->sheets())
        sheets->chain()->requestClose(editorSheetKey());
}

// Holds new tags in the editor until its save. A tag that hold turns down is skipped, and if none
// is taken the selection stays as it was.
void SubscriptionsState::addEditorTags(const QVariantList &tags)
{
    QStringList selection = m_editor->selectedTagIDs();
    bool added = false;
    for (const TagItem &tag : RecordViews::tagsFrom(tags)) {
        if (!m_editorNewTags.hold(tag, m_store->recurringPurchaseTags()))
            continue;
        selection.append(idText(tag.id));
        added = true;
    }
    if (!added)
        return;
    // The tag items are renewed before the selection changes, so that the selected ids already
    // have an item to show.
    refreshEditorTags();
    m_editor->setTagSelection(selection);
}

void SubscriptionsState::addExceptionalDate()
{
    const QString conflict = m_editor->addExceptionalPaymentDate();
    if (!conflict.isEmpty())
        m_services->presentAlert(subscriptionOkCard(QStringLiteral("calendar.badge.exclamationmark"),
                                                    QColor::fromRgbF(0.95f, 0.55f, 0.2f),
                                                    QStringLiteral("Conflit de date"), conflict));
}

// Settings ------------------------------------------------------------------------------------

void SubscriptionsState::openSettings()
{
    // The sheet edits a draft filled from the store; the store's tags change only in
    // saveRecurringSettings, and each opening starts the draft afresh.
    m_tagsDraft->setTagList(m_store->recurringPurchaseTags());
    if (SheetsState *sheets = m_services->sheets()) {
        const QString key = sheets->chain()->open(subscriptionSettingsSheet, false, QVariant::fromValue<QObject *>(this));
        sheets->unsavedChanges()->setSettingsDirty(false);
        sheets->chain()->setSaveAction(key, [this] { saveRecurringSettings(); });
    }
}

// Unlike the tags, a colour is stored and saved as soon as it is picked. Unknown labels are
// ignored, and so is quarterly, whose colour is fixed.
void SubscriptionsState::setBadgeColor(const QString &frequencyLabel, const QString &key)
{
    const std::optional<RecurringFrequency> f = subscriptionFrequencyOf(frequencyLabel);
    if (!f || *f == RecurringFrequency::quarterly)
        return;
    // A new choice replaces one that was not written.
    m_badgeChoices.remove(int(*f));
    // Shown at once; a colour the file did not take goes back.
    StorePutBack previous(m_store);
    previous.keepValue(&AppDataStore::urssafSettings, &AppDataStore::setUrssafSettings);
    m_store->editUrssafSettings([&](URSSAFSettings &settings) {
        (*f == RecurringFrequency::monthly ? settings.recurringBadgeMonthlyColorKey
                                           : settings.recurringBadgeYearlyColorKey) = key;
    });
    refreshSettingsBadges();
    SheetsState *sheets = m_services->sheets();
    if (!sheets)
        return;
    const QPointer<SubscriptionsState> self(this);
    // No action is given for success, as the colour is already shown. After a failure the choice
    // is kept in the sheet for its save button, and the error is reported.
    sheets->saveConfirmedCreation(previous.putBack(), {}, [self, frequency = *f, key](const QString &error) {
        if (!self)
            return;
        self->keepBadgeChoice(frequency, key);
        self->m_services->showFeedback(ActionFeedback::saveFailed(error));
    });
}

// Holds a colour whose write failed. It is dropped if the sheet has been closed meanwhile, since
// no save button is left to use it.
void SubscriptionsState::keepBadgeChoice(RecurringFrequency frequency, const QString &key)
{
    SheetsState *sheets = m_services->sheets();
    if (!sheets || !sheets->chain()->isOpen(subscriptionSettingsSheet))
        return;
    const URSSAFSettings &stored = m_store->urssafSettings();
    const QString &storedKey = frequency == RecurringFrequency::monthly ? stored.recurringBadgeMonthlyColorKey
                                                                        : stored.recurringBadgeYearlyColorKey;
    // If the store already has this colour, nothing is waiting to be written.
    if (storedKey == key)
        return;
    m_badgeChoices.insert(int(frequency), key);
    refreshSettingsBadges();
    // Leaving the sheet now asks first, as for its other changes.
    if (sheets->chain()->topKey() == sheets->chain()->keyOf(subscriptionSettingsSheet))
        sheets->unsavedChanges()->setSettingsDirty(true);
}

// A colour waiting to be written comes before the stored one in the sheet, while the cards go on
// using the stored key.
void SubscriptionsState::refreshSettingsBadges()
{
    const URSSAFSettings &settings = m_store->urssafSettings();
    setSettingsMonthlyBadgeKey(
        m_badgeChoices.value(int(RecurringFrequency::monthly), settings.recurringBadgeMonthlyColorKey));
    setSettingsYearlyBadgeKey(m_badgeChoices.value(int(RecurringFrequency::yearly), settings.recurringBadgeYearlyColorKey));
}

// Writes the tag draft and the waiting colours together in one save. True means that the save was
// started, not that the file has been written.
bool SubscriptionsState::saveRecurringSettings()
{
    SheetsState *sheets = m_services->sheets();
    if (!sheets || isSavingSettings())
        return false;
    // Tags and colours the file never held go back; the sheet keeps them for the next try.
    StorePutBack previous(m_store);
    previous.keepList(&AppDataStore::recurringPurchaseTags, &AppDataStore::setRecurringPurchaseTags);
    previous.keepValue(&AppDataStore::urssafSettings, &AppDataStore::setUrssafSettings);
    m_store->setRecurringPurchaseTags(m_tagsDraft->tagList());
    // Quarterly never enters the waiting choices, because setBadgeColor refuses it, so any key
    // here that is not monthly is yearly.
    if (!m_badgeChoices.isEmpty()) {
        m_store->editUrssafSettings([&](URSSAFSettings &settings) {
            for (auto choice = m_badgeChoices.cbegin(); choice != m_badgeChoices.cend(); ++choice)
                (RecurringFrequency(choice.key()) == RecurringFrequency::monthly ? settings.recurringBadgeMonthlyColorKey
                                                                                 : settings.recurringBadgeYearlyColorKey) =
                    choice.value();
        });
    }
    const QPointer<SubscriptionsState> self(this);
    // Raised before the call so that either result function can lower it, however soon it runs; a
    // second press in between is refused by the test at the top.
    setIsSavingSettings(true);
    sheets->saveConfirmedCreation(
        previous.putBack(),
        [self] {
            if (!self)
                return;
            // Cleared before the sheet closes, so the closing handler finds no waiting choice to
            // drop.
            self->m_badgeChoices.clear();
            self->refreshSettingsBadges();
            self->setIsSavingSettings(false);
            if (SheetsState *sheets = self->m_services->sheets())
                sheets->chain()->close(subscriptionSettingsSheet);
        },
        [self](const QString &error) {
            if (!self)
                return;
            // The sheet stays open with its draft and waiting colours, and lowering the flag lets
            // the user try again.
            self->setIsSavingSettings(false);
            self->m_services->showFeedback(ActionFeedback::saveFailed(error));
        });
    return true;
}

void SubscriptionsState::requestCloseSettings()
{
    if (SheetsState *sheets = m_services->sheets())
        sheets->chain()->requestClose(sheets->chain()->keyOf(subscriptionSettingsSheet));
}

// Shows the stored tags together with those the editor still holds, so a tag created there can be
// selected before it is saved.
void SubscriptionsState::refreshEditorTags()
{
    setEditorTagItems(RecordViews::tags(m_editorNewTags.shownWith(m_store->recurringPurchaseTags())));
}

// Runs at each closing of the editor, after a save as well as after leaving without one. By then a
// saved tag is in the store and a saved logo is named by its record, so only what was left over is
// dropped.
void SubscriptionsState::editorSheetClosed()
{
    m_editorNewTags.clear();
    refreshEditorTags();
    // Pictures copied for the editor that no record took; a file the session
    // on disk still names goes once a save without it has succeeded.
    const QList<QUrl> copies = m_editor->takeCopiedLogos();
    m_store->deleteUnusedMediaFiles(QList<std::optional<QUrl>>(copies.cbegin(), copies.cend()));
}
