/*
 * Backs the calendar settings sheet: it turns the store's tags and preferences into two list
 * models and writes the user's edits back. Data runs in a loop: an edit changes AppDataStore, the
 * store's change signals call refresh(), and refresh() fills both models from the stored values,
 * so no edit touches a model directly. The functions in CalendarSettingsRules hold the list logic
 * and never read the store. Each edit of the store first keeps the old values in a StorePutBack,
 * then changes the store, then calls save(); in another order the kept values would already be the
 * new ones.
 */
#include "calendar/calendar_settings.h"

#include "calendar/calendar_choice_models.h"
#include "calendar/calendar_entries.h"
#include "model/calendar_records.h"
#include "model/enums.h"
#include "model/preferences_records.h"
#include "model/record_ids.h"
#include "section/section_services.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "sheets/store_put_back.h"
#include "store/app_data_store.h"

#include <QPointer>

#include <algorithm>

namespace CalendarSettingsRules {

QList<FilterItem> calendarFilterItems(const QList<CustomCalendarTag> &tags)
{
    QList<FilterItem> items;
    for (const CalendarEventCategory category : allCases<CalendarEventCategory>())
        items.append({rawValue(category), displayLabel(category), CalendarEntries::categoryHex(category)});
    for (const CustomCalendarTag &tag : tags)
        items.append({idText(tag.id), tag.name, tag.hexColor});
    items.append({CalendarEntries::untaggedKey, QStringLiteral("Sans tags"), CalendarEntries::personalGrey});
    return items;
}

QList<FilterItem> displayOrder(const QList<FilterItem> &items, const QStringList &order)
{
    QList<FilterItem> sorted = items;
    if (order.isEmpty())
        return sorted;
    // A key missing from `order` ranks as order.size(), one past the last place, and the stable
    // sort keeps such keys in their incoming order. With order [b, a] and items a, b, c, d the
    // ranks are 1, 0, 2, 2 and the result is b, a, c, d.
    const auto rank = [&order](const QString &key) {
        const qsizetype at = order.indexOf(key);
        return at < 0 ? order.size() : at;
    };
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&rank](const FilterItem &a, const FilterItem &b) { return rank(a.key) < rank(b.key); });
    return sorted;
}

QStringList movedKeys(const QStringList &keys, int from, int to)
{
    QStringList moved = keys;
    // Positions out of range or equal give the list back unchanged, which moveCalendarFilters()
    // reads as nothing to save. `to` is the place in the finished list: moving 0 to 2 in [a, b, c]
    // gives [b, c, a].
    if (from < 0 || from >= moved.size() || to < 0 || to >= moved.size() || from == to)
        return moved;
    moved.move(from, to);
    return moved;
}

QStringList hiddenAfterSwitch(const QStringList &hidden, const QString &key, bool visible)
{
    QStringList out = hidden;
    if (visible)
        out.removeAll(key);
    else
        out.append(key);
    return out;
}

} // namespace CalendarSettingsRules

using namespace CalendarSettingsRules;

CalendarSettings::CalendarSettings(AppDataStore *store, SectionServices *services, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_services(services)
    , m_tags(new CalendarChoiceModel(this))
    , m_filters(new CalendarChoiceModel(this))
{
    // Both signals lead to refresh(), since the filter rows combine the tags with the order and
    // the hidden keys held in the preferences.
    connect(store, &AppDataStore::customCalendarTagsChanged, this, &CalendarSettings::refresh);
    connect(store, &AppDataStore::preferencesChanged, this, &CalendarSettings::refresh);
    refresh();
}

void CalendarSettings::open()
{
    if (SheetsState *sheets = m_services->sheets())
        sheets->chain()->open(sheetKind, false, QVariant::fromValue<QObject *>(this));
}

void CalendarSettings::close()
{
    if (SheetsState *sheets = m_services->sheets())
        sheets->chain()->close(sheetKind);
}

bool CalendarSettings::canAddTag() const
{
    // The same trimmed test as in addCalendarTag(), so a name made only of spaces counts as empty
    // in both places.
    return !calendarTagFormName().trimmed().isEmpty();
}

void CalendarSettings::openNewCalendarTagForm()
{
    setCalendarTagFormName(QString());
    setCalendarTagFormHex(defaultTagHex);
    setShowAddCalendarTagInline(true);
}

void CalendarSettings::addCalendarTag()
{
    const QString name = calendarTagFormName().trimmed();
    if (name.isEmpty())
        return;
    const QString hex = calendarTagFormHex();
    StorePutBack previous(m_store);
    previous.keepList(&AppDataStore::customCalendarTags, &AppDataStore::setCustomCalendarTags);
    m_store->editCustomCalendarTags([&](QList<CustomCalendarTag> &tags) {
        tags.append({QUuid::createUuid(), name, hex});
    });
    // The inline form keeps what was typed until the file holds the tag.
    const QPointer<CalendarSettings> self(this);
    // The callback may run after this object is destroyed, hence the QPointer test before the form
    // is touched.
    save(previous, [self] {
        if (self)
            self->setShowAddCalendarTagInline(false);
    });
}

void CalendarSettings::deleteCalendarTag(const QString &id)
{
    const QUuid uuid = QUuid::fromString(id);
    // Text that is not a UUID parses to a null id and changes nothing.
    if (uuid.isNull())
        return;
    StorePutBack previous(m_store);
    previous.keepList(&AppDataStore::customCalendarTags, &AppDataStore::setCustomCalendarTags);
    // The events are kept as well, because removing the tag may clear it from them; both lists
    // then go back together.
    previous.keepList(&AppDataStore::customCalendarEvents, &AppDataStore::setCustomCalendarEvents);
    m_store->editCustomCalendarTags([&](QList<CustomCalendarTag> &tags) {
        tags.removeIf([&](const CustomCalendarTag &tag) { return tag.id == uuid; });
    });
    const bool carried = std::any_of(m_store->customCalendarEvents().cbegin(), m_store->customCalendarEvents().cend(),
                                     [&](const CustomCalendarEvent &event) { return event.customTagID == uuid; });
    // Only a tag that events carried changes the events (and what follows their change).
    if (carried) {
        m_store->editCustomCalendarEvents([&](QList<CustomCalendarEvent> &events) {
            for (CustomCalendarEvent &event : events) {
                if (event.customTagID == uuid)
                    event.customTagID.reset();
            }
        });
    }
    save(previous);
}

bool CalendarSettings::isCalendarFilterVisible(const QString &key) const
{
    return !m_store->preferences().calendarHiddenFilters.contains(key);
}

void CalendarSettings::setCalendarFilterVisible(const QString &key, bool visible)
{
    // Stops a repeated switch from saving again, and from putting the key into the hidden list a
    // second time: hiddenAfterSwitch() appends without looking.
    if (isCalendarFilterVisible(key) == visible)
        return;
    const QStringList hidden = hiddenAfterSwitch(m_store->preferences().calendarHiddenFilters, key, visible);
    StorePutBack previous(m_store);
    previous.keepValue(&AppDataStore::preferences, &AppDataStore::setPreferences);
    m_store->editPreferences([&](AppPreferences &preferences) { preferences.calendarHiddenFilters = hidden; });
    save(previous);
    // Called once the store holds the new hidden list, so the handler works from the new state,
    // but it is not tied to the outcome of the write.
    if (m_filterSwitched)
        m_filterSwitched();
}

void CalendarSettings::moveCalendarFilters(int from, int to)
{
    // The positions refer to the rows on screen, so the keys come from the model and not from
    // calendarFilterOrder, which may be empty or lack newer tags. The order saved therefore names
    // every row shown.
    QStringList keys;
    for (const CalendarChoiceRow &row : m_filters->rows())
        keys.append(row.key);
    const QStringList moved = movedKeys(keys, from, to);
    if (moved == keys)
        return;
    StorePutBack previous(m_store);
    previous.keepValue(&AppDataStore::preferences, &AppDataStore::setPreferences);
    m_store->editPreferences([&](AppPreferences &preferences) { preferences.calendarFilterOrder = moved; });
    save(previous);
}

void CalendarSettings::refresh()
{
    QList<CalendarChoiceRow> tags;
    for (const CustomCalendarTag &tag : m_store->customCalendarTags())
        tags.append({idText(tag.id), tag.name, tag.hexColor, QString(), false});
    m_tags->setRows(tags);
    const AppPreferences &preferences = m_store->preferences();
    QList<CalendarChoiceRow> filters;
    // The order is applied after the tag items are added, so a tag that the saved order does not
    // name yet lands behind the ranked rows.
    for (const FilterItem &item :
         displayOrder(calendarFilterItems(m_store->customCalendarTags()), preferences.calendarFilterOrder))
        filters.append({item.key, item.label, item.hex, QString(), !preferences.calendarHiddenFilters.contains(item.key)});
    m_filters->setRows(filters);
}

void CalendarSettings::save(const StorePutBack &previous, std::function<void()> saved)
{
    // Never refused, written after a save running. A failure is shown
    // ("Enregistrement impossible") and the sheet shows the stored values again.
    if (SheetsState *sheets = m_services->sheets())
        sheets->saveConfirmedCreation(previous.putBack(), std::move(saved));
    else
        m_services->saveInBackground(std::move(saved));
}
