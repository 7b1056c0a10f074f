/*
 * Computes declarations from two sources: amounts typed in a form and invoices of the receipts
 * book. Typed text goes through parseAmountText, and the live totals read it as 0 when unreadable
 * while buildDeclaration refuses it. Invoice revenue is gathered by invoiceRevenue, which
 * recipeBookRevenueByCategory calls with the months of a period. Both contribution formulas take
 * revenue by category and rates in percent. The functions keep no state between calls; settings,
 * data and the current time come in as arguments.
 */
#include "contributions/contribution_rules.h"

#include "accounting/accounting_data.h"
#include "accounting/receipts_book.h"
#include "documents/document_lines.h"
#include "lists/document_list.h"

#include <QSet>

#include <cmath>

namespace {

// The unit price of a service line after its own discount, not below 0.
double declarationUnitPrice(const CommercialDocumentLine &line)
{
    using DocumentLines::boundedAmount;
    double unit = boundedAmount(line.priceTTC);
    const double value = boundedAmount(line.lineDiscountValue);
    // A zero or negative discount is ignored, so it can't raise the price.
    if (line.lineDiscountEnabled && value > 0) {
        // For a price of 80, a 25 % discount gives 60; a discount of 100 as an amount gives -20,
        // brought up to 0 below.
        unit = boundedAmount(line.lineDiscountIsPercent ? unit * (1 - value / 100) : unit - value);
        if (unit < 0)
            unit = 0;
    }
    return unit;
}

QString pointAmountText(double value)
{
    // asprintf writes a point whatever the locale; formAmountText relies on that when it swaps the
    // point for a comma.
    return QString::asprintf("%.2f", value);
}

} // namespace

AmountReading parseAmountText(const QString &text)
{
    AmountReading reading;
    const DocumentLines::TypedNumber typed = DocumentLines::readAmount(text);
    if (!typed.value) {
        reading.error = typed.refusal;
        return reading;
    }
    reading.value = *typed.value;
    return reading;
}

double amountOrZero(const QString &text)
{
    // The reason for a refusal is dropped here; a caller that must report it uses parseAmountText.
    const AmountReading reading = parseAmountText(text);
    return reading.isValid() ? reading.value : 0;
}

std::optional<QString> resetNegativeAmountText(const QString &text)
{
    const AmountReading reading = parseAmountText(text);
    if (reading.isValid() && reading.value < 0)
        return QStringLiteral("0");
    return std::nullopt;
}

QString formAmountText(double value)
{
    // Only an exact zero is left blank: 0.001 still shows as "0,00".
    if (value == 0)
        return QString();
    return pointAmountText(value).replace(QLatin1Char('.'), QLatin1Char(','));
}

double roundContribution(double value)
{
    // The added constant is just under 0.5, with the sign of the value. Adding 0.5 itself would
    // lift 0.49999999999999994 to 1, while here it stays 0. 2.5 still gives 3, because the sum
    // rounds to 3.0 before trunc cuts it.
    return std::trunc(value + std::copysign(0.49999999999999994, value));
}

URSSAFContributions computeURSSAFContributions(double sales, double bic, double bnc, double furnished,
                                               const URSSAFSettings &settings)
{
    URSSAFContributions c;
    // The products are summed first and rounded once: 10.4 + 10.4 gives 20.8, so 21, where
    // rounding each product would give 20.
    c.cotisation = roundContribution(sales * settings.microRateSales / 100 + bic * settings.microRateBICServices / 100
                                     + bnc * settings.microRateServices / 100);
    c.cfp = roundContribution((sales + bic + bnc + furnished) * settings.cfpRate / 100);
    if (settings.versementLiberatoire)
        c.versementLiberatoire = roundContribution((sales + bic) * settings.versementLiberatoireBICRate / 100
                                                   + bnc * settings.versementLiberatoireBNCRate / 100);
    return c;
}

URSSAFContributions unroundedMonthContributions(double sales, double bic, double bnc, const URSSAFSettings &settings)
{
    URSSAFContributions c;
    // The order of the additions differs from the rounded formula above. Floating-point sums
    // depend on order, so rearranging them can change the last digits, which no rounding hides
    // here.
    c.cotisation = bic * settings.microRateBICServices / 100 + sales * settings.microRateSales / 100
        + bnc * settings.microRateServices / 100;
    c.cfp = (bnc + (bic + sales)) * settings.cfpRate / 100;
    if (settings.versementLiberatoire)
        c.versementLiberatoire = bnc * settings.versementLiberatoireBNCRate / 100
            + (bic + sales) * settings.versementLiberatoireBICRate / 100;
    return c;
}

QList<int> urssafPeriodMonths(URSSAFDeclarationFrequency frequency, int periodIndex)
{
    if (frequency == URSSAFDeclarationFrequency::monthly)
        return {periodIndex};
    // Quarter 2 gives 4, 5 and 6. The index isn't checked, so callers must pass 1 to 4 here, or 1
    // to 12 for a monthly frequency.
    return {3 * periodIndex - 2, 3 * periodIndex - 1, 3 * periodIndex};
}

int periodCount(URSSAFDeclarationFrequency frequency)
{
    return frequency == URSSAFDeclarationFrequency::monthly ? 12 : 4;
}

DeclarationPeriod lastEndedPeriod(URSSAFDeclarationFrequency frequency, const QDate &today)
{
    const int month = today.month();
    if (frequency == URSSAFDeclarationFrequency::monthly)
        return month == 1 ? DeclarationPeriod{today.year() - 1, 12} : DeclarationPeriod{today.year(), month - 1};
    // Integer division finds the quarter before the current one: May gives (5 - 1) / 3 = 1, July
    // gives 2. January to March would give 0, hence their own case, the fourth quarter of the year
    // before.
    return month <= 3 ? DeclarationPeriod{today.year() - 1, 4} : DeclarationPeriod{today.year(), (month - 1) / 3};
}

RevenueByCategory recipeBookRevenueByCategory(const AccountingData &data, int year,
                                              URSSAFDeclarationFrequency frequency, int periodIndex)
{
    return invoiceRevenue(data, year, urssafPeriodMonths(frequency, periodIndex), LineCategory::byCatalogueService);
}

RevenueByCategory invoiceRevenue(const AccountingData &data, int year, const QList<int> &months, LineCategory how)
{
    // Two separate exclusions: an excluded invoice is skipped whole, while an excluded payment
    // only lowers the paid share of its invoice.
    const QSet<QUuid> excludedInvoices(data.preferences.recipeBookExcludedIDs.cbegin(),
                                       data.preferences.recipeBookExcludedIDs.cend());
    const QSet<QUuid> excludedPayments(data.preferences.recipeBookExcludedEncaissementIDs.cbegin(),
                                       data.preferences.recipeBookExcludedEncaissementIDs.cend());
    QHash<QUuid, ServicePrestationType> serviceTypes;
    for (const ServiceItem &service : data.lists.services) {
        // If two services share an id, the first in the list decides the type.
        if (!serviceTypes.contains(service.id))
            serviceTypes.insert(service.id, service.prestationType);
    }
    const LocalDayEvaluation evaluation;
    const DocumentStatusReading statuses(data.lists);
    RevenueByCategory sums;
    for (const CommercialDocumentItem &document : data.lists.documents) {
        if (excludedInvoices.contains(document.id) || !ReceiptsBook::qualifies(statuses, document))
            continue;
        // One date places the whole invoice, the issue date standing in when no payment date is
        // set. The dates of the single payments play no part, so an invoice paid in two months
        // counts in one.
        const QDate day = accountingLocalDay(document.encaissementDate.value_or(document.issueDate));
        if (day.year() != year || !months.contains(day.month()))
            continue;
        // An invoice with no recorded payment counts in full once it has qualified. If it has
        // payments but all are excluded, the share becomes 0.
        double ratio = 1;
        if (!document.encaissements.isEmpty()) {
            const double net = ReceiptsBook::netTotalNotBelowZero(document);
            // Guards the division; with a net total of 0 the ratio stays 1.
            if (net > 0) {
                double paid = 0;
                for (const Encaissement &payment : document.encaissements) {
                    if (!excludedPayments.contains(payment.id))
                        paid += DocumentLines::boundedAmount(payment.amount);
                }
                // Capped so that an overpayment adds no revenue: 1200 paid on 1000 counts as 1,
                // 250 paid on 1000 as 0.25.
                ratio = std::min(paid / net, 1.0);
            }
        }
        for (const CommercialDocumentLine &line : document.lines) {
            if (line.kind != CommercialDocumentLineKind::service || line.isOffered)
                continue;
            // A unit price of 60, a quantity of 3 and a paid share of 0.5 add 90. Each factor and
            // product is bounded in turn, so an extreme line is held before it reaches the sums.
            const double amount = DocumentLines::boundedAmount(
                DocumentLines::boundedAmount(declarationUnitPrice(line) * DocumentLines::boundedAmount(line.quantity)) * ratio);
            ServicePrestationType type = line.prestationType;
            if (how == LineCategory::byCatalogueService) {
                // In this mode the line's own type is ignored: a line with no link, or linked to a
                // service no longer in the catalogue, counts as BNC.
                const auto found =
                    line.linkedServiceID ? serviceTypes.constFind(*line.linkedServiceID) : serviceTypes.cend();
                type = found == serviceTypes.cend() ? ServicePrestationType::prestationsLiberalesBNC : *found;
            }
            switch (type) {
            case ServicePrestationType::ventesMarchandises:
                sums.sales += amount;
                break;
            case ServicePrestationType::prestationsCommercialesBIC:
                sums.bic += amount;
                break;
            case ServicePrestationType::prestationsLiberalesBNC:
                sums.bnc += amount;
                break;
            }
        }
    }
    return sums;
}

// The form ---------------------------------------------------------------------------------------------

DeclarationForm DeclarationForm::newDeclaration(const URSSAFSettings &settings, const QDateTime &now)
{
    DeclarationForm form;
    form.frequency = settings.declarationFrequency;
    const DeclarationPeriod period = lastEndedPeriod(form.frequency, accountingLocalDay(now));
    form.year = period.year;
    form.periodIndex = period.periodIndex;
    // Both dates are only starting values for the sheet. The paid, declared and show flags stay
    // false, so neither date is saved until the user turns them on.
    form.paidDate = now;
    form.declaredDate = now;
    form.autoCalculate = true;
    return form;
}

DeclarationForm DeclarationForm::fromDeclaration(const URSSAFDeclaration &d, const QDateTime &now)
{
    DeclarationForm form;
    form.year = int(d.year);
    form.periodIndex = int(d.periodIndex);
    form.frequency = d.frequency;
    // Revenue of 0 or less becomes empty text, which reads back as 0; the contribution amounts
    // below show "0.00" instead.
    const auto revenue = [](double value) { return value > 0 ? pointAmountText(value) : QString(); };
    form.caVente = revenue(d.caVenteMarchandises);
    form.caPrestaBIC = revenue(d.caPrestationsServicesBIC);
    form.caPrestaBNC = revenue(d.caPrestationsServicesBNC);
    form.caLocation = revenue(d.caLocationMeublee);
    form.cotisation = pointAmountText(d.cotisationAmount);
    form.cfp = pointAmountText(d.cfpAmount);
    form.vl = pointAmountText(d.versementLiberatoireAmount);
    form.isPaid = d.isPaid;
    // `now` only fills the date field when none is stored; showPaidDate remembers the difference,
    // so saving doesn't invent a date.
    form.paidDate = d.paidDate.value_or(now);
    form.showPaidDate = d.paidDate.has_value();
    form.isDeclared = d.isDeclared;
    form.declaredDate = d.declaredDate.value_or(now);
    form.showDeclaredDate = d.declaredDate.has_value();
    form.notes = d.notes;
    // Keeps the stored amounts: with the computation on, a save would replace them with amounts at
    // the current rates.
    form.autoCalculate = false;
    if (d.declarationFileURL)
        form.declarationFile = {*d.declarationFileURL, FileOrigin::stored};
    if (d.paymentFileURL)
        form.paymentFile = {*d.paymentFileURL, FileOrigin::stored};
    return form;
}

URSSAFContributions DeclarationForm::computed(const URSSAFSettings &settings) const
{
    return computeURSSAFContributions(amountOrZero(caVente), amountOrZero(caPrestaBIC), amountOrZero(caPrestaBNC),
                                      amountOrZero(caLocation), settings);
}

double DeclarationForm::totalDue(const URSSAFSettings &settings) const
{
    if (autoCalculate)
        return computed(settings).total();
    // These texts count only in manual mode; in automatic mode they're ignored, whatever they
    // hold.
    return (amountOrZero(cotisation) + amountOrZero(cfp)) + amountOrZero(vl);
}

double DeclarationForm::revenueTotal() const
{
    return amountOrZero(caVente) + amountOrZero(caPrestaBIC) + amountOrZero(caPrestaBNC) + amountOrZero(caLocation);
}

DeclarationBuild buildDeclaration(const DeclarationForm &form, const URSSAFSettings &settings, const QUuid &id,
                                  const QDateTime &now)
{
    DeclarationBuild build;
    struct Field
    {
        const QString *text;
        const char *label;
        bool read;
    };
    // The order is fixed: `values` below is read by position, 0 to 3 for revenue and 4 to 6 for
    // the amounts due. A new field needs its place in both, and the array size and loop bound
    // raised. In automatic mode the last three aren't read, so unreadable text left in them can't
    // block the save.
    const Field fields[] = {
        {&form.caVente, "Vente de marchandises", true},
        {&form.caPrestaBIC, "Prestations de services commerciales", true},
        {&form.caPrestaBNC, "Prestations de services libérales", true},
        {&form.caLocation, "Location meublée", true},
        {&form.cotisation, "Cotisations", !form.autoCalculate},
        {&form.cfp, "CFP", !form.autoCalculate},
        {&form.vl, "Versement libératoire", !form.autoCalculate},
    };
    double values[7] = {};
    for (int i = 0; i < 7; ++i) {
        if (!fields[i].read)
            continue;
        const AmountReading reading = parseAmountText(*fields[i].text);
        if (!reading.isValid()) {
            // The first unreadable field ends the build. `declaration` stays empty, which is how
            // the caller tells a refusal from a result.
            build.refusalTitle = QStringLiteral("Montant invalide");
            build.refusalMessage = QString::fromUtf8(fields[i].label) + QStringLiteral(" : ") + *reading.error;
            return build;
        }
        values[i] = reading.value;
    }
    URSSAFDeclaration d;
    d.id = id;
    d.year = form.year;
    d.periodIndex = form.periodIndex;
    d.frequency = form.frequency;
    d.caVenteMarchandises = values[0];
    d.caPrestationsServicesBIC = values[1];
    d.caPrestationsServicesBNC = values[2];
    d.caLocationMeublee = values[3];
    if (form.autoCalculate) {
        // The same formula as the live estimate, so the saved amounts match those shown when the
        // revenue texts are all readable.
        const URSSAFContributions c = computeURSSAFContributions(values[0], values[1], values[2], values[3], settings);
        d.cotisationAmount = c.cotisation;
        d.cfpAmount = c.cfp;
        d.versementLiberatoireAmount = c.versementLiberatoire;
    } else {
        d.cotisationAmount = values[4];
        d.cfpAmount = values[5];
        d.versementLiberatoireAmount = values[6];
    }
    d.isPaid = form.isPaid;
    // A date left in the form is dropped unless the declaration is paid and its date is shown; the
    // declared date follows the same rule.
    if (form.isPaid && form.showPaidDate)
        d.paidDate = form.paidDate;
    d.isDeclared = form.isDeclared;
    if (form.isDeclared && form.showDeclaredDate)
        d.declaredDate = form.declaredDate;
    d.notes = form.notes;
    // The form carries no creation date, so each build stamps the current time.
    d.createdAt = now;
    if (!form.declarationFile.isEmpty())
        d.declarationFileURL = form.declarationFile.url;
    if (!form.paymentFile.isEmpty())
        d.paymentFileURL = form.paymentFile.url;
    // Saving through the form makes the declaration the user's own, even if the form was loaded
    // from an automatic one.
    d.isAutoGenerated = false;
    build.declaration = d;
    return build;
}
