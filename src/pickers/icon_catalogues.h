#pragma once

// The pictures the pickers offer: brand logos by theme, stock symbols by
// trade, and the fifty symbols of activities and services. Built once, shared.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace IconCatalogues {

struct BrandCategory
{
    QString name;
    QStringList icons; // asset names ("icon_github")
};
const QList<BrandCategory> &brandIconCatalogue();

struct SymbolEntry
{
    QString name;  // symbol name
    QString label; // French label
};
struct StockIconCategory
{
    QString name;
    QList<SymbolEntry> icons;
};
const QList<StockIconCategory> &stockIconCatalogue();
const QList<SymbolEntry> &symbolIconCatalogue();

// The tooltip of a logo: "icon_" removed, each blank-separated word capitalised.
QString brandTooltip(const QString &assetName);

// How a brand is drawn: its logo (a resource drawn in white on the brand's
// colour) when the build embedded one, else its monogram on that colour.
struct BrandLogo
{
    QString asset;
    QString resource; // ":/brandlogos/<asset>.svg", empty without a logo
    QString monogram; // initials, never empty
    QColor color;
};
BrandLogo brandLogo(const QString &assetName);

} // namespace IconCatalogues
