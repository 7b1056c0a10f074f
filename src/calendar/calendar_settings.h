#pragma once

// The calendar settings sheet ("Paramètres du calendrier"): the personal
// tags (add with a name and a colour, delete), and the filters of the
// calendar entries in the user's order, each switched on or off. Every change
// is written to the store and saved through the writer at once; a change the
// file did not take goes back.

#include "platform/property.h"

#include <QStringList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AppDataStore;
class CalendarChoiceModel;
class SectionServices;
class StorePutBack;
struct AppPreferences;
struct CustomCalendarTag;

Q_MOC_INCLUDE("calendar/calendar_choice_models.h")

namespace CalendarSettingsRules {

struct FilterItem
{
    QString key;
    QString label;
    QString hex;
    bool operator==(const FilterItem &) const = default;
};
// The nine categories, one item per tag, then "Sans tags".
QList<FilterItem> calendarFilterItems(const QList<CustomCalendarTag> &tags);
// Stable order by the first place of each key in `order`; keys absent from it after every present one.
QList<FilterItem> displayOrder(const QList<FilterItem> &items, const QStringList &order);
// The key list after moving the row `from` to the place `to` (both positions of `keys`).
QStringList movedKeys(const QStringList &keys, int from, int to);
// Hidden keys after switching `key` on (every occurrence removed) or off (appended once).
QStringList hiddenAfterSwitch(const QStringList &hidden, const QString &key, bool visible);

inline const QStringList palette{QStringLiteral("#FF453A"), QStringLiteral("#FF9F0A"), QStringLiteral("#30D158"),
                                 QStringLiteral("#0A84FF"), QStringLiteral("#BF5AF2"), QStringLiteral("#64D2FF"),
                                 QStringLiteral("#FF375F"), QStringLiteral("#AC8E68")};
inline const QString defaultTagHex = QStringLiteral("#0A84FF");

} // namespace CalendarSettingsRules

class CalendarSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the calendar.")
    VZ_READONLY_PROPERTY(bool, showAddCalendarTagInline, setShowAddCalendarTagInline, false)
    VZ_READONLY_PROPERTY(QString, calendarTagFormName, setCalendarTagFormName)
    VZ_READONLY_PROPERTY(QString, calendarTagFormHex, setCalendarTagFormHex, CalendarSettingsRules::defaultTagHex)
    Q_PROPERTY(bool canAddTag READ canAddTag NOTIFY calendarTagFormNameChanged)
    Q_PROPERTY(CalendarChoiceModel *tags READ tags CONSTANT)
    // key, label, hex; `selected` is whether the filter is on.
    Q_PROPERTY(CalendarChoiceModel *filters READ filters CONSTANT)
    Q_PROPERTY(QStringList palette READ palette CONSTANT)

public:
    static inline const QString sheetKind = QStringLiteral("calendarSettings");

    CalendarSettings(AppDataStore *store, SectionServices *services, QObject *parent = nullptr);

    // Runs after a filter was switched: the copy into the system calendar follows.
    void setFilterSwitchHandler(std::function<void()> handler) { m_filterSwitched = std::move(handler); }

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();

    bool canAddTag() const;
    CalendarChoiceModel *tags() const { return m_tags; }
    CalendarChoiceModel *filters() const { return m_filters; }
    QStringList palette() const { return CalendarSettingsRules::palette; }

    Q_INVOKABLE void openNewCalendarTagForm();
    Q_INVOKABLE void cancelNewCalendarTagForm() { setShowAddCalendarTagInline(false); }
    Q_INVOKABLE void editTagName(const QString &name) { setCalendarTagFormName(name); }
    Q_INVOKABLE void pickTagColor(const QString &hex) { setCalendarTagFormHex(hex); }
    Q_INVOKABLE void addCalendarTag();
    Q_INVOKABLE void deleteCalendarTag(const QString &id);
    Q_INVOKABLE bool isCalendarFilterVisible(const QString &key) const;
    Q_INVOKABLE void setCalendarFilterVisible(const QString &key, bool visible);
    // A row dragged from one place of the list to another.
    Q_INVOKABLE void moveCalendarFilters(int from, int to);

private:
    void refresh();
    // Saves what the caller changed since it kept `previous`, which goes back when the write fails.
    void save(const StorePutBack &previous, std::function<void()> saved = {});

    AppDataStore *m_store;
    SectionServices *m_services;
    CalendarChoiceModel *m_tags;
    CalendarChoiceModel *m_filters;
    std::function<void()> m_filterSwitched;
};
