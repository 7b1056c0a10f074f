// Amounts of quotes and invoices, computed from their lines and payments in
// 64-bit floating point, each sum in list order and each formula evaluated in
// the order written, so that a document shows the same figures everywhere.

#include "model/document_records.h"

#include "model/amount_bounds.h"

#include <algorithm>
#include <cmath>

namespace {

using Lines = QList<CommercialDocumentLine>;
using DocumentLines::boundedAmount;

bool isCounted(const CommercialDocumentLine &line)
{
    return line.kind == CommercialDocumentLineKind::service && !line.isOffered;
}

bool isOfferedService(const CommercialDocumentLine &line)
{
    return line.kind == CommercialDocumentLineKind::service && line.isOffered;
}

double boundedPrice(const CommercialDocumentLine &line)
{
    return boundedAmount(line.priceTTC);
}

double boundedQuantity(const CommercialDocumentLine &line)
{
    return boundedAmount(line.quantity);
}

// The factor of the line's rate: 1.2 for 20 %.
double taxFactor(const CommercialDocumentLine &line)
{
    return boundedAmount(line.tvaRate) / 100 + 1;
}

// The unit price after the line's own discount, never below 0.
double discountedUnitPrice(const CommercialDocumentLine &line)
{
    const double value = boundedAmount(line.lineDiscountValue);
    if (line.lineDiscountEnabled && value > 0) {
        const double x = boundedAmount(line.lineDiscountIsPercent ? (value / -100 + 1) * boundedPrice(line) : boundedPrice(line) - value);
        return 0 <= x ? x : 0;
    }
    return boundedPrice(line);
}

double discountedAmount(const CommercialDocumentLine &line)
{
    return boundedAmount(discountedUnitPrice(line) * boundedQuantity(line));
}

// A service line's or the lines' amounts before tax, of tax and with tax.
struct Figures
{
    double ht = 0;
    double tva = 0;
    double ttc = 0;
};

// The three as they are when none passes the bound; else all three scaled
// down alike until the largest is at the bound, so that ttc = ht + tva still
// holds: bounding each alone would make a total with tax that is not the sum
// of the figures shown above it.
Figures boundedTogether(double ht, double tva, double ttc)
{
    const double largest = std::max({std::abs(ht), std::abs(tva), std::abs(ttc)});
    if (!(largest > DocumentLines::maxTypedAmount))
        return {ht, tva, ttc};
    const double scale = DocumentLines::maxTypedAmount / largest;
    return {boundedAmount(ht * scale), boundedAmount(tva * scale), boundedAmount(ttc * scale)};
}

Figures lineFigures(const CommercialDocumentLine &line)
{
    const double ht = discountedAmount(line);
    return boundedTogether(ht, (ht * boundedAmount(line.tvaRate)) / 100, taxFactor(line) * ht);
}

// Over the lines that pass, from 0 and in list order.
template<class Filter>
Figures linesFigures(const Lines &lines, Filter &&passes)
{
    Figures sum;
    for (const CommercialDocumentLine &line : lines) {
        if (!passes(line))
            continue;
        const Figures figures = lineFigures(line);
        sum.ht += figures.ht;
        sum.tva += figures.tva;
        sum.ttc += figures.ttc;
    }
    return boundedTogether(sum.ht, sum.tva, sum.ttc);
}

// The sum, from 0 and in list order, of term(line) over the lines that pass;
// each term is bounded, and so is the sum.
template<class Filter, class Term>
double sum(const Lines &lines, Filter &&passes, Term &&term)
{
    double total = 0;
    for (const CommercialDocumentLine &line : lines) {
        if (passes(line))
            total += boundedAmount(term(line));
    }
    return boundedAmount(total);
}

} // namespace

double CommercialDocumentLine::netAmountHT() const
{
    if (kind == CommercialDocumentLineKind::service)
        return lineFigures(*this).ht;
    return boundedPrice(*this);
}

double CommercialDocumentLine::unitPriceIncludingTax() const
{
    return boundedAmount(boundedPrice(*this) * taxFactor(*this));
}

double CommercialDocumentLine::grossAmountIncludingTax() const
{
    return boundedAmount(boundedAmount(boundedQuantity(*this) * boundedPrice(*this)) * taxFactor(*this));
}

double CommercialDocumentLine::amountIncludingTax() const
{
    if (kind == CommercialDocumentLineKind::service)
        return lineFigures(*this).ttc;
    return boundedAmount(netAmountHT() * taxFactor(*this));
}

double CommercialDocumentLine::linesSubtotalHT(const Lines &lines)
{
    return linesFigures(lines, isCounted).ht;
}

double CommercialDocumentLine::linesTVATotal(const Lines &lines)
{
    return linesFigures(lines, isCounted).tva;
}

double CommercialDocumentLine::linesTotalTTC(const Lines &lines)
{
    return linesFigures(lines, isCounted).ttc;
}

double CommercialDocumentLine::linesOfferedTotalTTC(const Lines &lines)
{
    return linesFigures(lines, isOfferedService).ttc;
}

double CommercialDocumentLine::linesDiscountTotal(const Lines &lines)
{
    const double total = linesTotalTTC(lines);
    double sum = 0;
    for (const CommercialDocumentLine &discount : lines) {
        if (discount.kind != CommercialDocumentLineKind::discount)
            continue;
        // The base is the linked service line including tax (0 when offered), or
        // the document's total when no service line has that identifier.
        double base = total;
        if (discount.discountLinkedLineID) {
            for (const CommercialDocumentLine &line : lines) {
                if (line.id == *discount.discountLinkedLineID && line.kind == CommercialDocumentLineKind::service) {
                    base = line.isOffered ? 0 : boundedAmount(taxFactor(line) * line.netAmountHT());
                    break;
                }
            }
        }
        sum += boundedAmount(discount.discountIsPercent ? (base * boundedPrice(discount)) / 100 : boundedPrice(discount));
    }
    return boundedAmount(sum);
}

double CommercialDocumentLine::linesDepositTotal(const Lines &lines)
{
    return sum(
        lines, [](const CommercialDocumentLine &line) { return line.kind == CommercialDocumentLineKind::deposit; },
        boundedPrice);
}

double CommercialDocumentItem::netTotal() const
{
    return boundedAmount(boundedAmount(CommercialDocumentLine::linesTotalTTC(lines)
                                       - CommercialDocumentLine::linesDiscountTotal(lines))
                         - CommercialDocumentLine::linesDepositTotal(lines));
}

double CommercialDocumentItem::statedTotal() const
{
    const double lined = CommercialDocumentLine::linesTotalTTC(lines);
    const double floor = lined < 0 ? lined : 0;
    const double net = netTotal();
    return net < floor ? floor : net;
}

double CommercialDocumentItem::paidTotal() const
{
    double sum = 0;
    for (const Encaissement &payment : encaissements)
        sum += boundedAmount(payment.amount);
    return boundedAmount(sum);
}

double CommercialDocumentItem::depositPaymentsCoveredByLines(const QList<CommercialDocumentLine> &lines,
                                                             const QList<Encaissement> &payments)
{
    const double lined = CommercialDocumentLine::linesDepositTotal(lines);
    if (!(lined > 0))
        return 0;
    double deposits = 0;
    for (const Encaissement &payment : payments) {
        if (payment.isAcompte && !payment.isRefunded)
            deposits += boundedAmount(payment.amount);
    }
    deposits = boundedAmount(deposits);
    if (!(deposits > 0))
        return 0;
    return deposits < lined ? deposits : lined;
}

double CommercialDocumentItem::depositPaymentsCoveredByLines() const
{
    return depositPaymentsCoveredByLines(lines, encaissements);
}

bool CommercialDocumentItem::isFullyPaid() const
{
    const double net = netTotal();
    if (!(net > 0))
        return false;
    return boundedAmount(paidTotal() - depositPaymentsCoveredByLines()) >= net + (-0.01);
}

double CommercialDocumentItem::remainingAmount() const
{
    const double net = netTotal();
    const double owed = 0 <= net ? net : 0;
    const double rest = boundedAmount(owed - boundedAmount(paidTotal() - depositPaymentsCoveredByLines()));
    return 0 <= rest ? rest : 0;
}
