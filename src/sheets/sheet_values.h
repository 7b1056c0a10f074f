#pragma once

// What the payment and preview sheets show, as typed values: a wrong property
// name in a sheet is an error, not an empty text.

#include <QString>
#include <QtQml/qqmlregistration.h>

// The document a payment sheet works on, looked up when asked.
class PaymentSheetTargetValue
{
    Q_GADGET
    QML_VALUE_TYPE(paymentSheetTarget)
    // False when no stored document has the sheet's identifier.
    Q_PROPERTY(bool found MEMBER found)
    Q_PROPERTY(QString number MEMBER number)
    Q_PROPERTY(double remainingAmount MEMBER remainingAmount)
    Q_PROPERTY(QString remainingText MEMBER remainingText)

public:
    bool found = false;
    QString number;
    double remainingAmount = 0;
    QString remainingText;
    bool operator==(const PaymentSheetTargetValue &) const = default;
};

// The preview sheet of a document, from the copy taken when it opened; an
// empty identifier for none.
class DocumentPreviewValue
{
    Q_GADGET
    QML_VALUE_TYPE(documentPreview)
    Q_PROPERTY(QString id MEMBER id)
    // "Facture" or "Devis".
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString number MEMBER number)
    // "Aperçu — Facture F-2026-001".
    Q_PROPERTY(QString heading MEMBER heading)
    // "Figé le …" once frozen, else empty.
    Q_PROPERTY(QString frozenText MEMBER frozenText)
    // The frozen text, or the note of a live preview.
    Q_PROPERTY(QString subtitle MEMBER subtitle)

public:
    QString id;
    QString title;
    QString number;
    QString heading;
    QString frozenText;
    QString subtitle;
    bool operator==(const DocumentPreviewValue &) const = default;
};
