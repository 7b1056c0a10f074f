#pragma once

// The calendar section: the cache of calendar entries, kept in step with the
// store, and the state of the calendar page (displayed month, selected day,
// day list and upcoming entries, folded activities, the entry whose detail is
// shown, the filter items of the page header).
//
// The cache is rebuilt once per turn of the event loop after a change of the
// lists the entries come from, of the filter keys or of the session; the
// views only read it. The clock and the time zone can be given (tests).

#include "calendar/calendar_cache.h"
#include "calendar/calendar_models.h"
#include "platform/property.h"
#include "section/section_state.h"

#include <QDateTime>
#include <QSet>
#include <QUuid>

#include <functional>
#include <optional>

class QTimer;
class CalendarEventEditor;
class CalendarSettings;
class SystemCalendarSync;

Q_MOC_INCLUDE("calendar/calendar_event_editor.h")
Q_MOC_INCLUDE("calendar/calendar_settings.h")
Q_MOC_INCLUDE("calendar/system_calendar_sync.h")

class CalendarState : public SectionState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Registered by the main view.")

    Q_PROPERTY(CalendarCellModel *monthCells READ monthCells CONSTANT)
    Q_PROPERTY(CalendarEntryModel *dayEntries READ dayEntries CONSTANT)
    Q_PROPERTY(CalendarEntryModel *upcomingEntries READ upcomingEntries CONSTANT)
    VZ_READONLY_PROPERTY(bool, isCalendarCacheReady, setIsCalendarCacheReady, false)
    // Changes at each rebuild of the cache.
    VZ_READONLY_PROPERTY(int, cacheRevision, setCacheRevision, 0)
    VZ_READONLY_PROPERTY(QString, monthTitle, setMonthTitle)
    VZ_READONLY_PROPERTY(int, monthRows, setMonthRows, 1)
    VZ_READONLY_PROPERTY(bool, hasSelectedDay, setHasSelectedDay, false)
    // "JEUDI 4 JUIN", or "Sélectionnez un jour" without a selected day.
    VZ_READONLY_PROPERTY(QString, dayListHeader, setDayListHeader, QStringLiteral("Sélectionnez un jour"))
    // What the side panel's list shows: "day", "dayEmpty", "upcoming",
    // "upcomingEmpty" or "calendarEmpty".
    VZ_READONLY_PROPERTY(QString, listContent, setListContent, QStringLiteral("calendarEmpty"))
    // The room the grid panel has below the header; the cells' height follows.
    Q_PROPERTY(qreal gridPanelHeight READ gridPanelHeight WRITE setGridPanelHeight NOTIFY cellHeightChanged)
    Q_PROPERTY(qreal cellHeight READ cellHeight NOTIFY cellHeightChanged)
    Q_PROPERTY(qreal cellPadding READ cellPaddingValue CONSTANT)
    Q_PROPERTY(CalendarEventDetail detail READ detail NOTIFY detailChanged)
    // The page header's "Catégories" dropdown: {key, label, hex} items and the
    // keys switched off.
    Q_PROPERTY(QVariantList filterItems READ filterItems NOTIFY filtersChanged)
    Q_PROPERTY(QStringList disabledKeys READ disabledKeys NOTIFY filtersChanged)
    // The system calendar button: its dot ("none", "error", "connected"), title and last copy.
    Q_PROPERTY(QString syncState READ syncState NOTIFY syncChanged)
    Q_PROPERTY(QString syncTitle READ syncTitle NOTIFY syncChanged)
    Q_PROPERTY(QString syncDetail READ syncDetail NOTIFY syncChanged)
    VZ_READONLY_PROPERTY(bool, isSyncing, setIsSyncing, false)
    Q_PROPERTY(CalendarEventEditor *eventEditor READ eventEditor CONSTANT)
    Q_PROPERTY(CalendarSettings *settings READ settings CONSTANT)
    Q_PROPERTY(SystemCalendarSync *systemCalendar READ systemCalendar CONSTANT)

public:
    CalendarState(AppDataStore *store, SectionServices *services, QObject *parent = nullptr);
    ~CalendarState() override;

    QUrl pageSource() const override;

    // The clock and time zone of the calendar (the system's by default).
    void setClock(std::function<QDateTime()> now, const CalendarClock &clock);
    QDateTime now() const;
    const CalendarCache &cache() const { return m_cache; }

    // Cache ------------------------------------------------------------------------------------
    // Builds the entries now and refreshes the views.
    Q_INVOKABLE void rebuildCalendarCache();
    // The page came on screen: builds the cache the first time, and refreshes
    // what depends on the time (today, the upcoming entries).
    Q_INVOKABLE void loadCalendarCacheIfNeeded();
    // The first build of a large session runs on a worker while the page shows
    // its loading view and the dashboard its empty cards, and so does every
    // rebuild of a cache above workerRebuildEntries, the views showing the
    // former entries meanwhile; the cache takes the result at the next turn
    // after it is done.
    // (See CalendarCache::buildWeight.)
    bool isBuildingOnWorker() const { return m_workerBuilding; }

    // Month and day -----------------------------------------------------------------------------
    QDate calendarDisplayedMonth() const { return m_displayedMonth; }
    std::optional<QDate> calendarSelectedDay() const;
    Q_INVOKABLE void changeCalendarMonth(int months);
    Q_INVOKABLE void goToCalendarToday();
    // A tap on a cell: selects its day, or clears the selection when it is the selected one.
    Q_INVOKABLE void tapDayCell(int cellIndex);
    qreal gridPanelHeight() const { return m_gridPanelHeight; }
    void setGridPanelHeight(qreal height);
    qreal cellHeight() const;

    // Rows and detail ---------------------------------------------------------------------------
    CalendarCellModel *monthCells() const { return m_cells; }
    CalendarEntryModel *dayEntries() const { return m_dayEntries; }
    CalendarEntryModel *upcomingEntries() const { return m_upcoming; }
    // A tap on a row: folds or unfolds an activity's events, else shows the detail.
    Q_INVOKABLE void tapEntry(const QString &entryID);
    Q_INVOKABLE void tapSubEntry(const QString &parentID, int index);
    bool isProjectCollapsed(const QUuid &projectID) const { return m_collapsedProjects.contains(projectID); }
    void showDetail(const CalendarEventItem &entry);
    const std::optional<CalendarEventItem> &popupCalendarEvent() const { return m_popup; }
    CalendarEventDetail detail() const;
    Q_INVOKABLE void closeDetail();
    // "Ouvrir dans …": closes the detail, then opens the entry's record.
    Q_INVOKABLE void openDetailInSection();
    // A link of a personal event: closes the detail and selects the record.
    Q_INVOKABLE void openDetailLink(int index);
    // "Supprimer": asks, naming the whole series when the event repeats.
    Q_INVOKABLE void deletePopupCustomEvent();
    // "Modifier": the personal event editor on the stored event.
    Q_INVOKABLE void editPopupCustomEvent();

    // Takes the user to the entry's record: its section, the record selected
    // (documents, activities) or the accounting sub-tab, and a short highlight.
    void openLinkedCalendarItem(const CalendarEventItem &entry);

    // Personal events --------------------------------------------------------------------------
    // What the personal event editor is opened with: the stored event to edit,
    // or the date of a new one.
    struct PersonalEventRequest
    {
        std::optional<QUuid> eventID;
        QDateTime date;
    };
    // The editor of personal events plugs in here; until then its sheet kind opens.
    void setPersonalEventEditor(std::function<void(const PersonalEventRequest &)> open);
    Q_INVOKABLE void openNewCalendarEventSheet();
    Q_INVOKABLE void openCalendarSettingsSheet();
    Q_INVOKABLE void openCalendarConnectionSheet();

    // Filters ----------------------------------------------------------------------------------
    QVariantList filterItems() const;
    QStringList disabledKeys() const;
    // Stores the keys switched off (no save).
    Q_INVOKABLE void setCalendarDisabledCategories(const QStringList &keys);
    // After each switch of the dropdown: the session saved.
    Q_INVOKABLE void saveCalendarFiltersAndResync();

    QString syncState() const;
    QString syncTitle() const;
    QString syncDetail() const;

    static constexpr int upcomingLimit = 8;
    // The padding of a day cell on each side, inside its height.
    static constexpr qreal cellPadding = 3;
    static qreal cellPaddingValue() { return cellPadding; }
    // Above this many entries every rebuild runs on a worker, not only the first.
    static constexpr qsizetype workerRebuildEntries = 200000;
    // How long the entries a worker's cache replaced are kept before they are freed.
    static constexpr int formerEntriesKeptMs = 1000;

    // Subsystems of the calendar: the personal event editor, the settings
    // sheet, and the copy into the system calendar (scheduleCopy() after a
    // change of what the calendar shows).
    CalendarEventEditor *eventEditor() const { return m_eventEditor; }
    CalendarSettings *settings() const { return m_settings; }
    SystemCalendarSync *systemCalendar() const { return m_systemCalendar; }

Q_SIGNALS:
    void cellHeightChanged();
    void detailChanged();
    void filtersChanged();
    void syncChanged();

private:
    void scheduleRebuild();
    void startWorkerBuild();
    void cacheRebuilt();
    void showDisplayedMonth();
    PaymentRange shownPayments() const;
    // How many pills a cell of the grid shows.
    int visibleCount() const;
    QList<CalendarEventItem> entriesToCopy();
    void refreshViews();
    void refreshMonth();
    void refreshLists();
    CalendarEntryValue rowValue(const CalendarEventItem &entry, bool upcoming) const;
    QString filterSignature() const;
    void confirmDeletePersonalEvent(const QUuid &id);

    CalendarCache m_cache;
    // The month whose payments the cache holds.
    QDate m_cacheMonth;
    bool m_workerBuilding = false;
    bool m_rebuildAfterWorker = false;
    // A build of another session or clock is not taken.
    int m_buildGeneration = 0;
    // The whole window's entries, for the copy into the system calendar.
    std::unique_ptr<CalendarEntryParts> m_copyParts;
    QList<CalendarEventItem> m_copyEntries;
    std::function<QDateTime()> m_now;
    QTimer *m_rebuildTimer = nullptr;
    QString m_filterSignature;
    CalendarCellModel *m_cells = nullptr;
    CalendarEntryModel *m_dayEntries = nullptr;
    CalendarEntryModel *m_upcoming = nullptr;
    QDate m_displayedMonth;
    std::optional<QDateTime> m_selectedDay;
    qreal m_gridPanelHeight = 0;
    QSet<QUuid> m_collapsedProjects;
    std::optional<CalendarEventItem> m_popup;
    // The entries of the rows shown, by identifier text.
    QHash<QString, CalendarEventItem> m_shown;
    std::function<void(const PersonalEventRequest &)> m_openEditor;
    CalendarEventEditor *m_eventEditor = nullptr;
    CalendarSettings *m_settings = nullptr;
    SystemCalendarSync *m_systemCalendar = nullptr;
};
