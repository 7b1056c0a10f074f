// Amounts of quotes and invoices, computed from their lines and payments in
// 64-bit floating point, each sum in list order and each formula evaluated in
// the order written, so that a document shows the same figures everywhere.

#include "model/document_records.h"

namespace {

using Lines = QList<CommercialDocumentLine>;

bool isCounted(const CommercialDocumentLine &line)
{
    return line.kind == CommercialDocumentLineKind::service && !line.isOffered;
}

bool isOfferedService(const CommercialDocumentLine &line)
{
    return line.kind == CommercialDocumentLineKind::service && line.isOffered;
}

// The unit price after the line's own discount, never below 0.
double discountedUnitPrice(const CommercialDocumentLine &line)
{
    if (line.lineDiscountEnabled && line.lineDiscountValue > 0) {
        const double x = line.lineDiscountIsPercent ? (line.lineDiscountValue / -100 + 1) * line.priceTTC
                                                    : line.priceTTC - line.lineDiscountValue;
        return 0 <= x ? x : 0;
    }
    return line.priceTTC;
}

double amountIncludingTax(const CommercialDocumentLine &line)
{
    return (line.tvaRate / 100 + 1) * (discountedUnitPrice(line) * line.quantity);
}

// The sum, from 0 and in list order, of term(line) over the lines that pass.
template<class Filter, class Term>
double sum(const Lines &lines, Filter &&passes, Term &&term)
{
    double total = 0;
    for (const CommercialDocumentLine &line : lines) {
        if (passes(line))
            total += term(line);
    }
    return total;
}

} // namespace

double CommercialDocumentLine::netAmountHT() const
{
    if (kind == CommercialDocumentLineKind::service)
        return discountedUnitPrice(*this) * quantity;
    return priceTTC;
}

double CommercialDocumentLine::linesSubtotalHT(const Lines &lines)
{
    return sum(lines, isCounted, [](const CommercialDocumentLine &line) { return discountedUnitPrice(line) * line.quantity; });
}

double CommercialDocumentLine::linesTVATotal(const Lines &lines)
{
    return sum(lines, isCounted, [](const CommercialDocumentLine &line) {
        return ((discountedUnitPrice(line) * line.quantity) * line.tvaRate) / 100;
    });
}

double CommercialDocumentLine::linesTotalTTC(const Lines &lines)
{
    return sum(lines, isCounted, amountIncludingTax);
}

double CommercialDocumentLine::linesOfferedTotalTTC(const Lines &lines)
{
    return sum(lines, isOfferedService, amountIncludingTax);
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
                    base = line.isOffered ? 0 : (line.tvaRate / 100 + 1) * line.netAmountHT();
                    break;
                }
            }
        }
        sum += discount.discountIsPercent ? (base * discount.priceTTC) / 100 : discount.priceTTC;
    }
    return sum;
}

double CommercialDocumentLine::linesDepositTotal(const Lines &lines)
{
    return sum(
        lines, [](const CommercialDocumentLine &line) { return line.kind == CommercialDocumentLineKind::deposit; },
        [](const CommercialDocumentLine &line) { return line.priceTTC; });
}

double CommercialDocumentItem::netTotal() const
{
    return (CommercialDocumentLine::linesTotalTTC(lines) - CommercialDocumentLine::linesDiscountTotal(lines))
        - CommercialDocumentLine::linesDepositTotal(lines);
}

double CommercialDocumentItem::paidTotal() const
{
    double sum = 0;
    for (const Encaissement &payment : encaissements)
        sum += payment.amount;
    return sum;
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
            deposits += payment.amount;
    }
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
    return paidTotal() - depositPaymentsCoveredByLines() >= net + (-0.01);
}

double CommercialDocumentItem::remainingAmount() const
{
    const double net = netTotal();
    const double owed = 0 <= net ? net : 0;
    const double rest = owed - (paidTotal() - depositPaymentsCoveredByLines());
    return 0 <= rest ? rest : 0;
}
