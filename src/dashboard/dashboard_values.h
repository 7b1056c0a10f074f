#pragma once

// What the dashboard page draws, as typed values. Tints are system colour
// names ("blue", "teal"…) that the page turns into colours of the appearance.

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One count tile of a module card.
class DashboardTileValue
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardTile)
    Q_PROPERTY(QString tint MEMBER tint)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(int count MEMBER count)

public:
    QString tint;
    QString symbol;
    QString title;
    int count = 0;
    bool operator==(const DashboardTileValue &) const = default;
};

// One card of the module grid, or the services card.
class DashboardModuleCardValue
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardModuleCard)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(double minHeight MEMBER minHeight)
    Q_PROPERTY(bool scrolls MEMBER scrolls)
    // dashboardTile values, in reading order (the documents card: two rows of two).
    Q_PROPERTY(QVariantList tiles MEMBER tiles)
    // Deposit decisions pending (projects and documents cards); the banner shows above 0.
    Q_PROPERTY(int pendingCount MEMBER pendingCount)
    Q_PROPERTY(QString pendingLine MEMBER pendingLine)
    // The services card: its figure and line ("prestations enregistrées").
    Q_PROPERTY(int servicesCount MEMBER servicesCount)
    Q_PROPERTY(QString servicesLine MEMBER servicesLine)

public:
    QString key;
    QString title;
    QString symbol;
    double minHeight = 0;
    bool scrolls = false;
    QVariantList tiles;
    int pendingCount = 0;
    QString pendingLine;
    int servicesCount = 0;
    QString servicesLine;
    bool operator==(const DashboardModuleCardValue &) const = default;
};

// One column of the module grid.
class DashboardColumnValue
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardColumn)
    // dashboardModuleCard values, top to bottom.
    Q_PROPERTY(QVariantList cards MEMBER cards)

public:
    QVariantList cards;
    bool operator==(const DashboardColumnValue &) const = default;
};

// The finance card of the selected period.
class DashboardFinanceValue
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardFinance)
    // The menus' labels: "2025" or "Année"; "Mars" or "Mois".
    Q_PROPERTY(QString yearLabel MEMBER yearLabel)
    Q_PROPERTY(QString monthLabel MEMBER monthLabel)
    Q_PROPERTY(QString periodLabel MEMBER periodLabel)
    Q_PROPERTY(double revenue MEMBER revenue)
    Q_PROPERTY(double expenses MEMBER expenses)
    Q_PROPERTY(double scale MEMBER scale)
    // The fills of the two comparison bars, in a bar 130 high.
    Q_PROPERTY(double revenueFillHeight MEMBER revenueFillHeight)
    Q_PROPERTY(double expensesFillHeight MEMBER expensesFillHeight)
    Q_PROPERTY(QString revenueText MEMBER revenueText)
    Q_PROPERTY(QString expensesText MEMBER expensesText)
    Q_PROPERTY(QString contributionsText MEMBER contributionsText)
    Q_PROPERTY(QString resultText MEMBER resultText)
    Q_PROPERTY(bool resultIsNegative MEMBER resultIsNegative)
    Q_PROPERTY(QString netAfterContributionsText MEMBER netAfterContributionsText)
    Q_PROPERTY(bool netAfterContributionsIsNegative MEMBER netAfterContributionsIsNegative)

public:
    QString yearLabel;
    QString monthLabel;
    QString periodLabel;
    double revenue = 0;
    double expenses = 0;
    double scale = 1;
    double revenueFillHeight = 12;
    double expensesFillHeight = 12;
    QString revenueText;
    QString expensesText;
    QString contributionsText;
    QString resultText;
    bool resultIsNegative = false;
    QString netAfterContributionsText;
    bool netAfterContributionsIsNegative = false;
    bool operator==(const DashboardFinanceValue &) const = default;
};

// One item of the finance card's year or month menu.
class DashboardMenuItemValue
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardMenuItem)
    Q_PROPERTY(QString title MEMBER title)
    // The year or month it selects; 0 for "Toutes les années" / "Tous les mois".
    Q_PROPERTY(int value MEMBER value)
    // False for the line that says which years are not offered.
    Q_PROPERTY(bool enabled MEMBER enabled)

public:
    QString title;
    int value = 0;
    bool enabled = true;
    bool operator==(const DashboardMenuItemValue &) const = default;
};

// One bar of the revenue chart.
class DashboardBarValue
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardBar)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(double total MEMBER total)
    // "1,5 k€" above a bar with a positive total, else empty.
    Q_PROPERTY(QString annotation MEMBER annotation)

public:
    QString label;
    double total = 0;
    QString annotation;
    bool operator==(const DashboardBarValue &) const = default;
};

// One mark of the chart's value axis.
class DashboardAxisMarkValue
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardAxisMark)
    Q_PROPERTY(double value MEMBER value)
    Q_PROPERTY(QString label MEMBER label)

public:
    double value = 0;
    QString label;
    bool operator==(const DashboardAxisMarkValue &) const = default;
};

// The twelve bars of the chart's year with their axis. It changes only when
// a total changes: the page redraws the bars only then.
class DashboardChartValue
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardChart)
    Q_PROPERTY(QVariantList bars MEMBER bars)
    Q_PROPERTY(double axisTop MEMBER axisTop)
    Q_PROPERTY(QVariantList axisMarks MEMBER axisMarks)

public:
    QVariantList bars;
    double axisTop = 1;
    QVariantList axisMarks;
    bool operator==(const DashboardChartValue &) const = default;
};

// The header of the revenue block.
class DashboardChartHeaderValue
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardChartHeader)
    // "Année 2025".
    Q_PROPERTY(QString yearText MEMBER yearText)
    Q_PROPERTY(QString totalText MEMBER totalText)
    // "Juil  1 234,00 €"; empty without a best month above 0.
    Q_PROPERTY(QString bestMonthText MEMBER bestMonthText)
    // No bar above 0: the empty state ("Aucune facture émise sur 2025").
    Q_PROPERTY(bool isEmpty MEMBER isEmpty)
    Q_PROPERTY(QString emptyText MEMBER emptyText)

public:
    QString yearText;
    QString totalText;
    QString bestMonthText;
    bool isEmpty = true;
    QString emptyText;
    bool operator==(const DashboardChartHeaderValue &) const = default;
};

// One calendar entry of a section card or of the urgency popup.
class DashboardEventRowValue
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardEventRow)
    Q_PROPERTY(QString entryID MEMBER entryID)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString amountText MEMBER amountText)
    // The popup's date ("4 juin 2026").
    Q_PROPERTY(QString dateText MEMBER dateText)
    Q_PROPERTY(QString colorHex MEMBER colorHex)

public:
    QString entryID;
    QString title;
    QString subtitle;
    QString amountText;
    QString dateText;
    QString colorHex;
    bool operator==(const DashboardEventRowValue &) const = default;
};

// One card of the upcoming-events row, or the urgency popup of one.
class DashboardEventSectionValue
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardEventSection)
    Q_PROPERTY(bool isPresent MEMBER isPresent)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(QString tint MEMBER tint)
    Q_PROPERTY(QString emptyText MEMBER emptyText)
    // Every entry of the section.
    Q_PROPERTY(int count MEMBER count)
    // dashboardEventRow values: the first three on a card, all in the popup.
    Q_PROPERTY(QVariantList rows MEMBER rows)
    // "+ 1 de plus — voir tout", empty when every entry shows.
    Q_PROPERTY(QString moreText MEMBER moreText)

public:
    bool isPresent = false;
    QString title;
    QString symbol;
    QString tint;
    QString emptyText;
    int count = 0;
    QVariantList rows;
    QString moreText;
    bool operator==(const DashboardEventSectionValue &) const = default;
};
