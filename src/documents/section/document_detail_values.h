#pragma once

// What the cards of the documents list and the detail panel of a quote or
// invoice draw, as typed values: a wrong property name is an error, not an
// empty text.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The banner of a cancelled activity's invoice.
class DocumentBannerValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentBanner)
    Q_PROPERTY(bool shown MEMBER shown)
    // "Acompte conservé" / "remboursé" offered.
    Q_PROPERTY(bool asksDecision MEMBER asksDecision)
    // "kept", "refunded", empty while none.
    Q_PROPERTY(QString decision MEMBER decision)
    Q_PROPERTY(QString decisionText MEMBER decisionText)

public:
    bool shown = false;
    bool asksDecision = false;
    QString decision;
    QString decisionText;
    bool operator==(const DocumentBannerValue &) const = default;
};

// The deadline badge beside the number.
class DocumentDeadlineBadgeValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentDeadlineBadge)
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString tone MEMBER tone)

public:
    bool shown = false;
    QString text;
    QString tone;
    bool operator==(const DocumentDeadlineBadgeValue &) const = default;
};

// A status the status menu offers.
class DocumentStatusEntryValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentStatusEntry)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString colorOption MEMBER colorOption)

public:
    QString id;
    QString name;
    QString colorOption;
    bool operator==(const DocumentStatusEntryValue &) const = default;
};

// The action chips shown.
class DocumentChipsValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentChips)
    Q_PROPERTY(bool edit MEMBER edit)
    Q_PROPERTY(bool convert MEMBER convert)
    Q_PROPERTY(bool reintegrate MEMBER reintegrate)
    Q_PROPERTY(bool lateFees MEMBER lateFees)
    Q_PROPERTY(bool lateFeeLineExists MEMBER lateFeeLineExists)

public:
    bool edit = false;
    bool convert = false;
    bool reintegrate = false;
    bool lateFees = false;
    bool lateFeeLineExists = false;
    bool operator==(const DocumentChipsValue &) const = default;
};

// The buttons of the action bar shown.
class DocumentBarValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentBar)
    Q_PROPERTY(bool preview MEMBER preview)
    // "Aperçu" or "Aperçu PDF".
    Q_PROPERTY(QString previewTitle MEMBER previewTitle)
    Q_PROPERTY(bool download MEMBER download)
    Q_PROPERTY(bool email MEMBER email)

public:
    bool preview = false;
    QString previewTitle;
    bool download = false;
    bool email = false;
    bool operator==(const DocumentBarValue &) const = default;
};

// A section of the panel's accordion.
class DocumentSectionValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentSection)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString badge MEMBER badge)

public:
    QString key;
    QString symbol;
    QString title;
    QString badge;
    bool operator==(const DocumentSectionValue &) const = default;
};

// A "label: value" row of "Informations générales".
class DocumentInfoRowValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentInfoRow)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)

public:
    QString label;
    QString value;
    bool operator==(const DocumentInfoRowValue &) const = default;
};

// The line above the payments: what is due or lost.
class DocumentPaymentsTopValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentPaymentsTop)
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString tone MEMBER tone)
    Q_PROPERTY(QString symbol MEMBER symbol)

public:
    bool shown = false;
    QString text;
    QString tone;
    QString symbol;
    bool operator==(const DocumentPaymentsTopValue &) const = default;
};

// A late-fee line of the invoice.
class DocumentLateFeeValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentLateFee)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString details MEMBER details)
    Q_PROPERTY(QString amountText MEMBER amountText)

public:
    QString title;
    QString details;
    QString amountText;
    bool operator==(const DocumentLateFeeValue &) const = default;
};

// A recorded payment.
class DocumentPaymentValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentPayment)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString dateText MEMBER dateText)
    // "Acompte", "Remboursé"…, empty for none.
    Q_PROPERTY(QString badge MEMBER badge)
    Q_PROPERTY(QString badgeTone MEMBER badgeTone)
    Q_PROPERTY(QString method MEMBER method)
    Q_PROPERTY(QString amountText MEMBER amountText)
    Q_PROPERTY(bool struck MEMBER struck)
    // Left out of the receipts book.
    Q_PROPERTY(bool excluded MEMBER excluded)
    // The refunded/kept choice of a cancelled activity.
    Q_PROPERTY(bool refundChoice MEMBER refundChoice)
    Q_PROPERTY(bool isRefunded MEMBER isRefunded)

public:
    QString id;
    QString dateText;
    QString badge;
    QString badgeTone;
    QString method;
    QString amountText;
    bool struck = false;
    bool excluded = false;
    bool refundChoice = false;
    bool isRefunded = false;
    bool operator==(const DocumentPaymentValue &) const = default;
};

// A payment method of the document.
class DocumentPaymentMethodValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentPaymentMethod)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString symbol MEMBER symbol)

public:
    QString name;
    QString symbol;
    bool operator==(const DocumentPaymentMethodValue &) const = default;
};

// The "Règlement" section.
class DocumentPaymentsValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentPayments)
    Q_PROPERTY(DocumentPaymentsTopValue top MEMBER top)
    // documentLateFee values.
    Q_PROPERTY(QVariantList lateFees MEMBER lateFees)
    Q_PROPERTY(bool hasPayments MEMBER hasPayments)
    Q_PROPERTY(bool showsAddButton MEMBER showsAddButton)
    // documentPayment values.
    Q_PROPERTY(QVariantList payments MEMBER payments)
    Q_PROPERTY(QString totalLabel MEMBER totalLabel)
    Q_PROPERTY(QString totalText MEMBER totalText)
    Q_PROPERTY(QString encaissementDateText MEMBER encaissementDateText)
    // documentPaymentMethod values.
    Q_PROPERTY(QVariantList methods MEMBER methods)
    Q_PROPERTY(bool storedAddButton MEMBER storedAddButton)

public:
    DocumentPaymentsTopValue top;
    QVariantList lateFees;
    bool hasPayments = false;
    bool showsAddButton = false;
    QVariantList payments;
    QString totalLabel;
    QString totalText;
    QString encaissementDateText;
    QVariantList methods;
    bool storedAddButton = false;
    bool operator==(const DocumentPaymentsValue &) const = default;
};

// A linked record: the client (its name), an activity (its title), a
// quote to link (its label).
class DocumentLinkValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentLink)
    // Empty for none.
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)

public:
    QString id;
    QString title;
    bool operator==(const DocumentLinkValue &) const = default;
};

// The quote of an invoice.
class DocumentLinkedQuoteValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentLinkedQuote)
    // "quote", "pdf" or "none".
    Q_PROPERTY(QString mode MEMBER mode)
    Q_PROPERTY(bool editable MEMBER editable)
    Q_PROPERTY(QString quoteID MEMBER quoteID)
    Q_PROPERTY(QString quoteLabel MEMBER quoteLabel)
    Q_PROPERTY(QUrl pdfURL MEMBER pdfURL)
    Q_PROPERTY(QString pdfName MEMBER pdfName)
    // documentLink values: the quotes it can be linked to.
    Q_PROPERTY(QVariantList candidates MEMBER candidates)

public:
    QString mode;
    bool editable = false;
    QString quoteID;
    QString quoteLabel;
    QUrl pdfURL;
    QString pdfName;
    QVariantList candidates;
    bool operator==(const DocumentLinkedQuoteValue &) const = default;
};

// A card of the "Lignes" section.
class DocumentLineCardValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentLineCard)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString details MEMBER details)
    Q_PROPERTY(QString catalogue MEMBER catalogue)
    Q_PROPERTY(QString valueText MEMBER valueText)
    Q_PROPERTY(QString struckText MEMBER struckText)
    // "primary", "offered", "orange" or "blue".
    Q_PROPERTY(QString tone MEMBER tone)

public:
    QString id;
    QString title;
    QString details;
    QString catalogue;
    QString valueText;
    QString struckText;
    QString tone;
    bool operator==(const DocumentLineCardValue &) const = default;
};

// The imported PDF of the document.
class DocumentImportedPDFValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentImportedPDF)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QUrl url MEMBER url)
    Q_PROPERTY(bool editable MEMBER editable)

public:
    QString name;
    QUrl url;
    bool editable = false;
    bool operator==(const DocumentImportedPDFValue &) const = default;
};

// A calendar event linked to the document.
class DocumentEventValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentEvent)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString dateText MEMBER dateText)
    Q_PROPERTY(QString location MEMBER location)

public:
    QString id;
    QString title;
    QString dateText;
    QString location;
    bool operator==(const DocumentEventValue &) const = default;
};

// The whole panel of a document; an empty identifier for none.
class DocumentDetailValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentDetail)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString number MEMBER number)
    Q_PROPERTY(bool isInvoice MEMBER isInvoice)
    Q_PROPERTY(bool isEditor MEMBER isEditor)
    Q_PROPERTY(bool cancelled MEMBER cancelled)
    Q_PROPERTY(DocumentBannerValue banner MEMBER banner)
    Q_PROPERTY(DocumentDeadlineBadgeValue badge MEMBER badge)
    // "menu", "incompleteDraft", "cancelled" or "acompte".
    Q_PROPERTY(QString statusArea MEMBER statusArea)
    Q_PROPERTY(QString statusName MEMBER statusName)
    Q_PROPERTY(QString statusColorOption MEMBER statusColorOption)
    Q_PROPERTY(QString decisionText MEMBER decisionText)
    Q_PROPERTY(QString decision MEMBER decision)
    // documentStatusEntry values.
    Q_PROPERTY(QVariantList statusMenu MEMBER statusMenu)
    Q_PROPERTY(bool partlyPaid MEMBER partlyPaid)
    Q_PROPERTY(bool showsReintegration MEMBER showsReintegration)
    Q_PROPERTY(DocumentChipsValue chips MEMBER chips)
    Q_PROPERTY(DocumentBarValue bar MEMBER bar)
    // documentSection values, in order.
    Q_PROPERTY(QVariantList sections MEMBER sections)
    // documentInfoRow values.
    Q_PROPERTY(QVariantList infoRows MEMBER infoRows)
    // An invoice's only.
    Q_PROPERTY(DocumentPaymentsValue payments MEMBER payments)
    Q_PROPERTY(DocumentLinkValue client MEMBER client)
    // documentLink values.
    Q_PROPERTY(QVariantList projects MEMBER projects)
    // An invoice's only.
    Q_PROPERTY(DocumentLinkedQuoteValue linkedQuote MEMBER linkedQuote)
    // documentLineCard values.
    Q_PROPERTY(QVariantList lines MEMBER lines)
    Q_PROPERTY(DocumentImportedPDFValue pdf MEMBER pdf)
    // documentEvent values.
    Q_PROPERTY(QVariantList events MEMBER events)
    Q_PROPERTY(QString notes MEMBER notes)

public:
    QString id;
    QString number;
    bool isInvoice = false;
    bool isEditor = false;
    bool cancelled = false;
    DocumentBannerValue banner;
    DocumentDeadlineBadgeValue badge;
    QString statusArea;
    QString statusName;
    QString statusColorOption;
    QString decisionText;
    QString decision;
    QVariantList statusMenu;
    bool partlyPaid = false;
    bool showsReintegration = false;
    DocumentChipsValue chips;
    DocumentBarValue bar;
    QVariantList sections;
    QVariantList infoRows;
    DocumentPaymentsValue payments;
    DocumentLinkValue client;
    QVariantList projects;
    DocumentLinkedQuoteValue linkedQuote;
    QVariantList lines;
    DocumentImportedPDFValue pdf;
    QVariantList events;
    QString notes;
    bool operator==(const DocumentDetailValue &) const = default;
};

// The receipts-book mark of a card of the list.
class DocumentRecipeBookMarkValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentRecipeBookMark)
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(bool removed MEMBER removed)
    // The payments counted, empty when the mark shows no count.
    Q_PROPERTY(QString countText MEMBER countText)
    Q_PROPERTY(QString tooltip MEMBER tooltip)

public:
    bool shown = false;
    bool removed = false;
    QString countText;
    QString tooltip;
    bool operator==(const DocumentRecipeBookMarkValue &) const = default;
};

// The capsule of a card of the list.
class DocumentCapsuleValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentCapsule)
    // "acompte", "remaining", "status", or empty when none shows.
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString text MEMBER text)
    // "green" or "orange" for a deposit decision or what remains.
    Q_PROPERTY(QString tone MEMBER tone)
    // The status tag's colour name.
    Q_PROPERTY(QString colorOption MEMBER colorOption)

public:
    QString type;
    QString text;
    QString tone;
    QString colorOption;
    bool operator==(const DocumentCapsuleValue &) const = default;
};

// A card of the list; an empty identifier for a document that is gone.
class DocumentCardValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentCard)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString number MEMBER number)
    // "Facture" or "Devis".
    Q_PROPERTY(QString kindLabel MEMBER kindLabel)
    Q_PROPERTY(bool isInvoice MEMBER isInvoice)
    Q_PROPERTY(QString netTotalText MEMBER netTotalText)
    // A cancelled activity's invoice holding a deposit, no decision yet.
    Q_PROPERTY(bool pendingDeposit MEMBER pendingDeposit)
    Q_PROPERTY(DocumentRecipeBookMarkValue recipeBook MEMBER recipeBook)
    Q_PROPERTY(bool cancelled MEMBER cancelled)
    Q_PROPERTY(DocumentCapsuleValue capsule MEMBER capsule)
    Q_PROPERTY(QString clientName MEMBER clientName)
    // The first two linked activities' titles.
    Q_PROPERTY(QStringList projectTitles MEMBER projectTitles)
    Q_PROPERTY(QString issueDateText MEMBER issueDateText)
    Q_PROPERTY(DocumentDeadlineBadgeValue badge MEMBER badge)

public:
    QString id;
    QString number;
    QString kindLabel;
    bool isInvoice = false;
    QString netTotalText;
    bool pendingDeposit = false;
    DocumentRecipeBookMarkValue recipeBook;
    bool cancelled = false;
    DocumentCapsuleValue capsule;
    QString clientName;
    QStringList projectTitles;
    QString issueDateText;
    DocumentDeadlineBadgeValue badge;
    bool operator==(const DocumentCardValue &) const = default;
};
