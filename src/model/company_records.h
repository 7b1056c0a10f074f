#pragma once

// What a session prints about its owner: the company block of quotes and
// invoices, and the header of the receipts book.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

struct CompanySettings
{
    QString displayName;
    QString ownerName;
    QString legalStatus;
    QString siret;
    QString addressLine1;
    QString addressLine2;
    QString tvaNote;
    QString latePenaltyText;
    QString additionalLegalText;
    // "latePenalty" and "additional", in the order the page prints them.
    QStringList legalTextOrder{QStringLiteral("latePenalty"), QStringLiteral("additional")};
    QString bankName;
    QString bankIBAN;
    QString bankBIC;
    QString bankAccountName;
    QStringList acceptedPaymentMethods;
    QMap<QString, QString> customPaymentMethodIcons; // method name -> symbol name
    QString lateChargeLineTitle = QStringLiteral("Frais de retard");
    QString lateChargeLineDescription = QStringLiteral("Pénalités de retard de paiement");

    bool operator==(const CompanySettings &) const = default;
};

struct AccountingRecipeSettings
{
    QString companyName;
    QString ownerName;
    QString legalStatus;
    QString siret;
    QString addressLine1;
    QString addressLine2;
    QString title;
    QString buttonTitle;

    bool operator==(const AccountingRecipeSettings &) const = default;
};

// "Espèces", "Chèque", "Virement bancaire", "Carte bancaire", "PayPal": offered
// when the company accepts no method of its own.
const QStringList &defaultPaymentMethods();

// Symbol shown beside a payment method: the built-in one of the five default
// methods, else the user's choice in `customIcons`, else "creditcard.fill".
QString paymentMethodSymbol(const QString &method, const QMap<QString, QString> &customIcons);
