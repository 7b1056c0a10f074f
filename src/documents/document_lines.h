#pragma once

// The lines of a quote or invoice as the form edits them: new lines, their
// labels, the catalogue fill, the texts of the number fields, the VAT menu and
// the totals of one line. Lines are addressed by position; a position outside
// the list changes nothing.

#include "model/amount_bounds.h"
#include "model/document_records.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

struct ServiceItem;

namespace DocumentLines {

// A typed number as French users write it: "1 234,56 €" with a normal,
// non-breaking or narrow space, "1.234,56", "1,234.56", "12.5", ".5", "1e3",
// full-width digits. The decimal separator is the last comma or point when
// both appear; a repeated one, or a space between digits, groups thousands (by
// three). "-0" gives 0. Nothing when unreadable ("inf", "nan", "0x10", "1 2")
// or not finite.
std::optional<double> parseTypedNumber(const QString &text);


// What a number field makes of a typed text: the value to store, or the
// refusal shown in the field (nothing is stored then).
struct TypedNumber
{
    std::optional<double> value;
    QString refusal;
};
// An amount: empty is 0; beyond ±maxTypedAmount is refused.
TypedNumber readAmount(const QString &text);
// A quantity: empty is 1, a negative one 0; beyond maxTypedAmount is refused.
TypedNumber readQuantity(const QString &text);
// The shortest text that reads back as the same number, decimal comma:
// 12.5 → "12,5", 100 → "100,0", 0.00001 → "1e-05".
QString numberText(double value);
// An amount put back into a field for editing: two decimals, decimal comma.
QString amountFieldText(double value);

// A line as the form adds it: new id, empty texts ("Remise" for a discount),
// 0 price and rate, quantity 1, liberal services.
CommercialDocumentLine newLine(CommercialDocumentLineKind kind);

// Lines of that kind at positions 0 to `position`, both included.
int lineOrdinal(const QList<CommercialDocumentLine> &lines, CommercialDocumentLineKind kind, qsizetype position);
// "Prestation 2", "Remise 1", "Acompte 1"; empty for a position outside the list.
QString lineLabel(const QList<CommercialDocumentLine> &lines, qsizetype position);

bool hasServiceLine(const QList<CommercialDocumentLine> &lines);
bool hasDepositLine(const QList<CommercialDocumentLine> &lines);

// Catalogue ------------------------------------------------------------------------
// The linked service's title, else "Remplir depuis le catalogue…".
QString catalogButtonTitle(const CommercialDocumentLine &line, const QList<ServiceItem> &services);
// The services whose title contains the search (letter case ignored; all when
// the search is empty), by title in the French order, equal titles in store order.
QList<ServiceItem> catalogPickerServices(const QList<ServiceItem> &services, const QString &searchText);
// Ties the line to the service and copies its title, description and activity
// type, and its price when the line's price is exactly 0 (0 when the service's
// price text is refused by readAmount). Quantity, rate, offered mark and discount stay.
void fillLineFromService(CommercialDocumentLine &line, const ServiceItem &service);
// Removes the tie only.
void unlinkLineService(CommercialDocumentLine &line);

// Number fields ------------------------------------------------------------------------
// Shown texts: empty while the value is its default (price and discount 0,
// quantity 1), else numberText().
QString lineAmountText(double value);
QString lineQuantityText(double quantity);
// Stored values of a typed text: readAmount() and readQuantity(), or the
// default when refused.
double lineAmountFromText(const QString &text);
double lineQuantityFromText(const QString &text);

// VAT menu ------------------------------------------------------------------------
// 0, 5.5, 10 and 20.
const QList<double> &vatRates();
// "0 %", "5.5 %", "10 %", "20 %".
QString vatRateLabel(double rate);

// Activity type labels, in menu order, as the enumeration's texts.
QList<ServicePrestationType> prestationTypes();
QString prestationTypeLabel(ServicePrestationType type);

// Totals of one line ------------------------------------------------------------------
struct LineTotals
{
    double unitPriceHT = 0; // the stored price, not multiplied
    double vat = 0;
    double totalTTC = 0;
};
LineTotals lineTotals(const CommercialDocumentLine &line);
// The summary shows on a service line with a rate above 0 and no line discount.
bool showsLineTotals(const CommercialDocumentLine &line);

// Form list operations -------------------------------------------------------------
// Appends a new line of that kind and opens it. A discount line only when the
// lines hold a service line.
void addLine(QList<CommercialDocumentLine> &lines, QSet<qsizetype> &expanded, CommercialDocumentLineKind kind);
// Removes the line; open positions that no longer exist close, the others stay.
void removeLine(QList<CommercialDocumentLine> &lines, QSet<qsizetype> &expanded, qsizetype position);
// Opens a closed line, closes an open one.
void toggleLineExpanded(QSet<qsizetype> &expanded, qsizetype position);

} // namespace DocumentLines
