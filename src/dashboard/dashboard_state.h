#pragma once

// The dashboard, the home page: the five cards of coming and recent calendar
// entries with their urgency popup, the module grid with its cards, the
// finance card of the chosen period and the monthly revenue chart.
//
// Everything shown is worked out again from the store (and the calendar's
// filtered entries) after each change, once per turn of the event loop and
// only while the dashboard is on screen; the page only reads. The period
// selection lives as long as the window and is never saved.

#include "dashboard/dashboard_figures.h"
#include "dashboard/dashboard_values.h"
#include "platform/property.h"
#include "section/section_state.h"

#include <QColor>
#include <QDateTime>

#include <functional>
#include <optional>

class CalendarState;
class CalendarEventItem;
struct AccountingData;
class QTimer;

class DashboardState : public SectionState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Registered by the main view.")

    // Module area: false when no module is enabled (the note shows instead).
    VZ_READONLY_PROPERTY(bool, hasModules, setHasModules, false)
    // dashboardColumn values.
    VZ_READONLY_PROPERTY(QVariantList, moduleColumns, setModuleColumns)
    VZ_READONLY_PROPERTY(double, modulesHeight, setModulesHeight, 400)
    VZ_READONLY_PROPERTY(bool, showsRevenueBlock, setShowsRevenueBlock, false)
    VZ_READONLY_PROPERTY(bool, hasServicesCard, setHasServicesCard, false)
    VZ_READONLY_PROPERTY(DashboardModuleCardValue, servicesCard, setServicesCard)
    // The finance card and its menus (dashboardMenuItem values).
    VZ_READONLY_PROPERTY(DashboardFinanceValue, finance, setFinance)
    VZ_READONLY_PROPERTY(QVariantList, yearMenuItems, setYearMenuItems)
    Q_PROPERTY(QVariantList monthMenuItems READ monthMenuItems CONSTANT)
    // The revenue block.
    VZ_READONLY_PROPERTY(DashboardChartHeaderValue, chartHeader, setChartHeader)
    VZ_READONLY_PROPERTY(DashboardChartValue, chart, setChart)
    // dashboardEventSection values, in display order.
    VZ_READONLY_PROPERTY(QVariantList, eventSections, setEventSections)
    // The urgency popup shown; not present while none is.
    VZ_READONLY_PROPERTY(DashboardEventSectionValue, urgencyPopup, setUrgencyPopup)
    // What is still being worked out for the records shown, and marked as
    // coming: the finance figures and chart (no figures of them yet), the
    // event cards (the calendar's entries not built yet).
    VZ_READONLY_PROPERTY(bool, figuresComing, setFiguresComing, false)
    VZ_READONLY_PROPERTY(bool, eventsComing, setEventsComing, false)

public:
    // What the dashboard asks of the rest of the window.
    struct Links
    {
        // The calendar section, whose filtered entries feed the event cards.
        std::function<CalendarState *()> calendar;
        // A card's tap: the module shown in the current tab (not from the sidebar).
        std::function<void(const QString &key)> selectModule;
        // The card's small button: the module in a new tab.
        std::function<void(const QString &key)> openNewTab;
    };

    DashboardState(AppDataStore *store, SectionServices *services, Links links, QObject *parent = nullptr);
    ~DashboardState() override;

    QUrl pageSource() const override;

    // The clock of the event cards and of the current year (tests).
    void setNow(std::function<QDateTime()> now);
    QDateTime now() const { return m_now(); }

    // Period --------------------------------------------------------------------------------
    DashboardPeriod period() const { return m_period; }
    // 0 selects every year / every month.
    Q_INVOKABLE void selectFinanceYear(int year);
    Q_INVOKABLE void selectFinanceMonth(int month);
    // At start: the current year when it has invoices or purchases, else the
    // newest such year; no year when there is none. The month stays.
    void applyDefaultYearSelections();
    QVariantList monthMenuItems() const;

    // Page ----------------------------------------------------------------------------------
    // The page came on screen: the calendar's entries are built if they were
    // not, and everything shown is brought up to date.
    Q_INVOKABLE void pageAppeared();
    // Works everything out now.
    void refresh();
    // A card's tap and its new-tab button.
    Q_INVOKABLE void openDashboardModule(const QString &key);
    Q_INVOKABLE void openModuleInNewTab(const QString &key);
    // A system colour by name ("blue", "mint"…) in the appearance.
    Q_INVOKABLE QColor systemColor(const QString &name, bool light) const;

    // Urgency popups ------------------------------------------------------------------------
    // A press on an event card: the popup of every entry of its section;
    // nothing for a section without entries.
    Q_INVOKABLE void showUrgencyPopup(int section);
    Q_INVOKABLE void closeUrgencyPopup();
    // An entry of the popup: the popup closes, then its record opens.
    Q_INVOKABLE void openUrgencyPopupEvent(int index);
    static constexpr int popupHandOverMs = 350;

    // Over many documents the finance card and the chart are worked out on
    // the thread pool; they keep what they showed until the answer comes. An
    // answer about records or a period changed since is dropped.
    static constexpr qsizetype backgroundFiguresDocuments = 5000;
    bool areFiguresPending() const { return m_figuresRunning; }

private:
    struct Figures;
    static Figures figuresOf(const AccountingData &data, const DashboardPeriod &period, int thisYear,
                             Dashboard::KeptLocalDays &issueDays, Dashboard::KeptLocalDays &purchaseDays);
    void applyFigures(const Figures &figures);
    void clearFigures();
    void startFiguresBuild();
    // What a change calls for: the module cards, the finance figures and
    // chart, the event cards.
    enum Part : unsigned { ModulesPart = 1, FiguresPart = 2, EventsPart = 4, AllParts = 7 };
    void scheduleRefresh(unsigned parts = AllParts);
    void refreshParts(unsigned parts);
    void refreshModules();
    void refreshFigures();
    void refreshEvents();
    void connectCalendar();
    CalendarState *calendar() const;
    void openCalendarEventSource(const CalendarEventItem &entry);

    Links m_links;
    std::function<QDateTime()> m_now;
    QTimer *m_refreshTimer = nullptr;
    DashboardPeriod m_period;
    // Kept from one refresh of the figures to the next.
    Dashboard::KeptLocalDays m_issueDays;
    Dashboard::KeptLocalDays m_purchaseDays;
    bool m_dirty = true;
    unsigned m_dirtyParts = AllParts;
    bool m_defaultsPending = true;
    bool m_calendarConnected = false;
    quint64 m_figuresGeneration = 0;
    bool m_figuresRunning = false;
    bool m_figuresAgain = false;
    // Figures of this session's records have been shown.
    bool m_figuresOfSession = false;
    // Each section's entries, as positions in the calendar's entries kept
    // with them.
    QList<CalendarEventItem> m_sectionEntries;
    QList<QList<int>> m_sections;
    QList<CalendarEventItem> m_popupEntries;
};
