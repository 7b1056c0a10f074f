#pragma once

// Quotes and invoices: their lines, the payments received, the frozen copy of
// issuer and client data, and the amounts computed from them.

#include "model/company_records.h"
#include "model/enums.h"
#include "model/tag_client_records.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

struct CommercialDocumentLine
{
    QUuid id;
    CommercialDocumentLineKind kind = CommercialDocumentLineKind::service;
    QString title;
    QString details;
    // Service line: unit price before tax. Discount line: a percentage when
    // discountIsPercent, else an amount including tax. Deposit line: the amount.
    double priceTTC = 0;
    double tvaRate = 0; // percent
    bool isOffered = false;
    std::optional<QUuid> linkedServiceID;
    bool discountIsPercent = false;
    std::optional<QUuid> discountLinkedLineID; // absent: the whole document
    bool lineDiscountEnabled = false;
    bool lineDiscountIsPercent = false;
    double lineDiscountValue = 0;
    double quantity = 1;
    ServicePrestationType prestationType = ServicePrestationType::prestationsLiberalesBNC;

    bool operator==(const CommercialDocumentLine &) const = default;

    // Amounts are never rounded here; they are rounded where shown. Each
    // stored number (price, rate, quantity, discount) is read bounded
    // (DocumentLines::boundedAmount), and so is each product and each sum:
    // no stored line (1e308 × 10) makes an amount infinite or NaN. A service
    // line's amounts before tax, of tax and with tax are bounded together:
    // when one would pass the bound, the three are scaled down alike, so that
    // with tax is always before tax plus tax, on a line and over the lines.
    // A service line's discounted unit price times its quantity; the priceTTC
    // of a discount or deposit line.
    double netAmountHT() const;
    // A service line's unit price including tax, before its own discount.
    double unitPriceIncludingTax() const;
    // A service line's unit price times its quantity, including tax, before
    // its own discount.
    double grossAmountIncludingTax() const;
    // netAmountHT() including tax.
    double amountIncludingTax() const;
    // Over the service lines that are not offered.
    static double linesSubtotalHT(const QList<CommercialDocumentLine> &lines);
    static double linesTVATotal(const QList<CommercialDocumentLine> &lines);
    static double linesTotalTTC(const QList<CommercialDocumentLine> &lines);
    // Value including tax of the offered service lines.
    static double linesOfferedTotalTTC(const QList<CommercialDocumentLine> &lines);
    static double linesDiscountTotal(const QList<CommercialDocumentLine> &lines);
    static double linesDepositTotal(const QList<CommercialDocumentLine> &lines);
};

// A payment received.
struct Encaissement
{
    QUuid id;
    double amount = 0;
    QDateTime date;
    QString paymentMethod;
    bool isAcompte = false;
    QDateTime createdAt;
    bool isRefunded = false;

    bool operator==(const Encaissement &) const = default;
};

// Issuer and client data frozen once a document has left the draft status.
struct DocumentSnapshot
{
    QDateTime capturedAt;
    CompanySettings companySettings;
    std::optional<ClientItem> client;
    std::optional<QUrl> companyLogoURL;

    bool operator==(const DocumentSnapshot &) const = default;
};

struct CommercialDocumentItem
{
    QUuid id;
    CommercialDocumentKind kind = CommercialDocumentKind::quote;
    CommercialDocumentSourceKind sourceKind = CommercialDocumentSourceKind::editor;
    std::optional<QUuid> statusID;
    QString number;
    QDateTime issueDate;
    std::optional<QDateTime> validityDate;
    std::optional<QDateTime> encaissementDate;
    qint64 dueDays = 0;
    std::optional<QUuid> clientID;
    QList<QUuid> linkedProjectIDs;
    std::optional<QUuid> linkedQuoteID;
    std::optional<QUrl> linkedQuotePDFURL;
    QString notes;
    QString paymentTerms;
    QList<CommercialDocumentLine> lines;
    std::optional<QUrl> importedPDFURL;
    std::optional<QString> paymentMethod; // methods joined by " + "
    QList<Encaissement> encaissements;
    std::optional<DocumentSnapshot> pdfSnapshot;
    std::optional<QUuid> preCancelStatusID;
    std::optional<AcompteRefundStatus> acompteRefundStatus;

    bool operator==(const CommercialDocumentItem &) const = default;

    // (total including tax - discounts) - deposits, over the lines.
    double netTotal() const;
    // The total the document states (« Total TTC », « Reste dû TTC »): the net
    // total, which discounts and deposits take down to 0 at most, or to the
    // lines' own total when that is below 0.
    double statedTotal() const;
    // Sum of every payment's amount, deposits and refunded ones included.
    double paidTotal() const;
    // The part of the deposit payments (marked isAcompte, not refunded) that the
    // deposit lines already take off the net total: their sum, at most the
    // deposit lines' total, 0 without such lines. That money is counted once,
    // by the lines, so it does not lower what is left to pay a second time.
    static double depositPaymentsCoveredByLines(const QList<CommercialDocumentLine> &lines,
                                                const QList<Encaissement> &payments);
    double depositPaymentsCoveredByLines() const;
    // False when the net total is not above 0; else whether the payments, less
    // those the deposit lines cover, fall short of it by at most one cent.
    bool isFullyPaid() const;
    // The net total (not below 0) less the payments the deposit lines do not
    // cover, not below 0.
    double remainingAmount() const;
};
