#pragma once

// The rules behind the social-contribution declarations: how a typed amount is
// read, the one contribution formula, the period that has just ended, the
// revenue of a period taken from the paid invoices, and the form of a
// declaration as the sheet edits it.

#include "model/enums.h"
#include "model/urssaf_records.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

struct AccountingData;

// A typed amount: its value, or why it cannot be read. Empty text reads as 0.
struct AmountReading
{
    double value = 0;
    std::optional<QString> error;
    bool isValid() const { return !error.has_value(); }
};

// A typed amount as every section reads one (DocumentLines::readAmount):
// "1 234,56" with any space, "1.234,56", "1234,56 €", full-width digits; empty
// is 0. Unreadable text ("nan", "inf", "douze") and anything beyond ±1e12 are
// refused with the reason, in French.
AmountReading parseAmountText(const QString &text);
// The value of a text, 0 when it cannot be read: what the live totals show.
double amountOrZero(const QString &text);
// The change handler of an amount text: "0" when it reads as a number below
// zero, else nothing (the text stays as typed).
std::optional<QString> resetNegativeAmountText(const QString &text);
// A sum as the form shows it: "1234,50"; the empty text for exactly 0.
QString formAmountText(double value);

// Whole euros, halves away from zero (2.5 gives 3, -2.5 gives -3).
double roundContribution(double value);

struct URSSAFContributions
{
    double cotisation = 0;
    double cfp = 0;
    double versementLiberatoire = 0;
    double total() const { return (cotisation + cfp) + versementLiberatoire; }
    bool operator==(const URSSAFContributions &) const = default;
};

// The declaration sheet's amounts: sales of goods, commercial services (BIC),
// liberal services (BNC) and furnished letting (which enters the CFP only),
// each amount rounded to whole euros.
URSSAFContributions computeURSSAFContributions(double sales, double bic, double bnc, double furnished,
                                               const URSSAFSettings &settings);
// The same products for the automatic monthly declaration, not rounded.
URSSAFContributions unroundedMonthContributions(double sales, double bic, double bnc,
                                                const URSSAFSettings &settings);

// The months (1-12) of a period: the month itself, or the quarter's three.
QList<int> urssafPeriodMonths(URSSAFDeclarationFrequency frequency, int periodIndex);
int periodCount(URSSAFDeclarationFrequency frequency);

struct DeclarationPeriod
{
    int year = 0;
    int periodIndex = 1;
    bool operator==(const DeclarationPeriod &) const = default;
};
// The last period that has ended on `today`: the previous month, or the
// previous quarter.
DeclarationPeriod lastEndedPeriod(URSSAFDeclarationFrequency frequency, const QDate &today);

struct RevenueByCategory
{
    double sales = 0;
    double bic = 0;
    double bnc = 0;
    double total() const { return bnc + (bic + sales); }
    bool operator==(const RevenueByCategory &) const = default;
};

// The revenue of a period from the invoices of the receipts book, each whole
// invoice in the period of its own date, its service lines scaled by the
// share paid, sorted by the catalogue service each line is linked to.
RevenueByCategory recipeBookRevenueByCategory(const AccountingData &data, int year,
                                              URSSAFDeclarationFrequency frequency, int periodIndex);
// The same selection over any months of a year; lines sorted by their linked
// catalogue service, or by their own prestation type.
enum class LineCategory { byCatalogueService, byLineType };
RevenueByCategory invoiceRevenue(const AccountingData &data, int year, const QList<int> &months, LineCategory how);

// The form of one declaration, as the sheet edits it.
struct DeclarationForm
{
    // Where the file of an attachment slot comes from. Only a file picked in
    // the open sheet is copied by the save; a dropped file is a copy already,
    // and a stored one is kept as it is.
    enum class FileOrigin { stored, picked, dropped };
    struct FileSlot
    {
        QUrl url;
        FileOrigin origin = FileOrigin::stored;
        bool isEmpty() const { return url.isEmpty(); }
        bool operator==(const FileSlot &) const = default;
    };

    int year = 0;
    int periodIndex = 1;
    URSSAFDeclarationFrequency frequency = URSSAFDeclarationFrequency::trimestrial;
    QString caVente;
    QString caPrestaBIC;
    QString caPrestaBNC;
    QString caLocation;
    bool autoCalculate = true;
    QString cotisation;
    QString cfp;
    QString vl;
    bool isPaid = false;
    QDateTime paidDate;
    bool showPaidDate = false;
    bool isDeclared = false;
    QDateTime declaredDate;
    bool showDeclaredDate = false;
    QString notes;
    FileSlot declarationFile;
    FileSlot paymentFile;

    bool operator==(const DeclarationForm &) const = default;

    // A new declaration of the period that has just ended.
    static DeclarationForm newDeclaration(const URSSAFSettings &settings, const QDateTime &now);
    // A stored declaration, with the automatic computation off.
    static DeclarationForm fromDeclaration(const URSSAFDeclaration &declaration, const QDateTime &now);

    // The total due in the form's mode.
    double totalDue(const URSSAFSettings &settings) const;
    // The estimate of the automatic computation.
    URSSAFContributions computed(const URSSAFSettings &settings) const;
    double revenueTotal() const;
};

// What the save makes of the form, or why it refuses it.
struct DeclarationBuild
{
    std::optional<URSSAFDeclaration> declaration;
    QString refusalTitle;
    QString refusalMessage;
};
// The declaration stored by the save (files as the slots hold them: the caller
// replaces picked files by their copies first).
DeclarationBuild buildDeclaration(const DeclarationForm &form, const URSSAFSettings &settings, const QUuid &id,
                                  const QDateTime &now);
