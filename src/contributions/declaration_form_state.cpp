/*
 * Keeps a declaration's editable fields as bound properties and derives the displayed captions,
 * totals and status from them. A field's change signal runs fieldChanged(), which recomputes the
 * derived values and then calls the registered handler. load() holds both back while it writes the
 * fields, then recomputes once without calling the handler. form() gathers the fields into the
 * plain struct that the contribution rules work on, and recompute() starts from that same
 * snapshot. The frequency and the two file slots live outside the field properties, so the code
 * that writes them also refreshes what mirrors them.
 */
#include "contributions/declaration_form_state.h"

#include "components/french_format.h"
#include "model/picked_day.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// The category must already end with the opening "(taux ", since only the closing " %)" is added
// here: a rate of 12.3 ends the caption with "(taux 12.3 %)". asprintf writes a decimal point
// whatever the locale.
QString rateCaption(const char *category, double rate)
{
    return QString::fromUtf8(category) + QString::asprintf("%.1f", rate) + QStringLiteral(" %)");
}

// Uses only the path of the URL, so "/a/b/recu.pdf" gives "recu.pdf". An empty slot gives an empty
// string, which clears the name shown.
QString slotFileName(const DeclarationForm::FileSlot &slot)
{
    return slot.isEmpty() ? QString() : QFileInfo(slot.url.path()).fileName();
}

} // namespace

DeclarationFormState::DeclarationFormState(QObject *parent)
    : QObject(parent)
{
    // Amount texts: a negative number becomes "0" as soon as it is typed or written.
    using Setter = void (DeclarationFormState::*)(const QString &);
    using Getter = const QString &(DeclarationFormState::*)() const;
    using Signal = void (DeclarationFormState::*)();
    const struct
    {
        Signal changed;
        Getter get;
        Setter set;
    } amounts[] = {
        {&DeclarationFormState::urssafFormCAVenteChanged, &DeclarationFormState::urssafFormCAVente,
         &DeclarationFormState::setUrssafFormCAVente},
        {&DeclarationFormState::urssafFormCAPrestaBICChanged, &DeclarationFormState::urssafFormCAPrestaBIC,
         &DeclarationFormState::setUrssafFormCAPrestaBIC},
        {&DeclarationFormState::urssafFormCAPrestaBNCChanged, &DeclarationFormState::urssafFormCAPrestaBNC,
         &DeclarationFormState::setUrssafFormCAPrestaBNC},
        {&DeclarationFormState::urssafFormCALocationChanged, &DeclarationFormState::urssafFormCALocation,
         &DeclarationFormState::setUrssafFormCALocation},
        {&DeclarationFormState::urssafFormCotisationChanged, &DeclarationFormState::urssafFormCotisation,
         &DeclarationFormState::setUrssafFormCotisation},
        {&DeclarationFormState::urssafFormCFPChanged, &DeclarationFormState::urssafFormCFP,
         &DeclarationFormState::setUrssafFormCFP},
        {&DeclarationFormState::urssafFormVLChanged, &DeclarationFormState::urssafFormVL,
         &DeclarationFormState::setUrssafFormVL},
    };
    for (const auto &amount : amounts) {
        // The entry is captured by copy because the table is local to the constructor. These
        // connections come before the fieldChanged() ones, and Qt runs slots in connection order:
        // typing "-5" first writes "0" back, so the recompute and the handler already see "0".
        connect(this, amount.changed, this, [this, amount] {
            if (const auto reset = resetNegativeAmountText((this->*amount.get)()))
                (this->*amount.set)(*reset);
        });
    }
    // The file slots have no signal in this list; setFileSlot() calls fieldChanged() itself. A new
    // input field must be added here, or editing it refreshes nothing.
    for (Signal signal : {&DeclarationFormState::urssafFormYearChanged, &DeclarationFormState::urssafFormPeriodIndexChanged,
                          &DeclarationFormState::urssafFormCAVenteChanged, &DeclarationFormState::urssafFormCAPrestaBICChanged,
                          &DeclarationFormState::urssafFormCAPrestaBNCChanged, &DeclarationFormState::urssafFormCALocationChanged,
                          &DeclarationFormState::urssafFormAutoCalculateChanged, &DeclarationFormState::urssafFormCotisationChanged,
                          &DeclarationFormState::urssafFormCFPChanged, &DeclarationFormState::urssafFormVLChanged,
                          &DeclarationFormState::urssafFormIsPaidChanged, &DeclarationFormState::urssafFormPaidDateChanged,
                          &DeclarationFormState::urssafFormShowPaidDateChanged, &DeclarationFormState::urssafFormIsDeclaredChanged,
                          &DeclarationFormState::urssafFormDeclaredDateChanged,
                          &DeclarationFormState::urssafFormShowDeclaredDateChanged,
                          &DeclarationFormState::urssafFormNotesChanged})
        connect(this, signal, this, &DeclarationFormState::fieldChanged);
    // Fills the captions and texts from the default fields and settings, so they hold values
    // before the first load() or setSettings().
    recompute();
}

DeclarationForm DeclarationFormState::form() const
{
    DeclarationForm f;
    f.year = urssafFormYear();
    f.periodIndex = urssafFormPeriodIndex();
    f.frequency = m_frequency;
    f.caVente = urssafFormCAVente();
    f.caPrestaBIC = urssafFormCAPrestaBIC();
    f.caPrestaBNC = urssafFormCAPrestaBNC();
    f.caLocation = urssafFormCALocation();
    f.autoCalculate = urssafFormAutoCalculate();
    f.cotisation = urssafFormCotisation();
    f.cfp = urssafFormCFP();
    f.vl = urssafFormVL();
    f.isPaid = urssafFormIsPaid();
    f.paidDate = urssafFormPaidDate();
    f.showPaidDate = urssafFormShowPaidDate();
    f.isDeclared = urssafFormIsDeclared();
    f.declaredDate = urssafFormDeclaredDate();
    f.showDeclaredDate = urssafFormShowDeclaredDate();
    f.notes = urssafFormNotes();
    f.declarationFile = m_declarationFile;
    f.paymentFile = m_paymentFile;
    return f;
}

void DeclarationFormState::load(const DeclarationForm &f, bool editing)
{
    // Without the flag, each setter below would recompute from a half-filled form and report a
    // user change. The negative-amount reset does not look at the flag, so a loaded negative text
    // still becomes "0".
    m_loading = true;
    m_frequency = f.frequency;
    // periodLabels() reads isMonthly while form() and selectURSSAFPeriod() read m_frequency, so
    // the two must change together.
    setIsMonthly(f.frequency == URSSAFDeclarationFrequency::monthly);
    setUrssafFormYear(f.year);
    setUrssafFormPeriodIndex(f.periodIndex);
    setUrssafFormCAVente(f.caVente);
    setUrssafFormCAPrestaBIC(f.caPrestaBIC);
    setUrssafFormCAPrestaBNC(f.caPrestaBNC);
    setUrssafFormCALocation(f.caLocation);
    setUrssafFormAutoCalculate(f.autoCalculate);
    setUrssafFormCotisation(f.cotisation);
    setUrssafFormCFP(f.cfp);
    setUrssafFormVL(f.vl);
    setUrssafFormIsPaid(f.isPaid);
    setUrssafFormPaidDate(f.paidDate);
    setUrssafFormShowPaidDate(f.showPaidDate);
    setUrssafFormIsDeclared(f.isDeclared);
    setUrssafFormDeclaredDate(f.declaredDate);
    setUrssafFormShowDeclaredDate(f.showDeclaredDate);
    setUrssafFormNotes(f.notes);
    m_declarationFile = f.declarationFile;
    m_paymentFile = f.paymentFile;
    setDeclarationFileName(slotFileName(m_declarationFile));
    setPaymentFileName(slotFileName(m_paymentFile));
    setIsEditing(editing);
    // Must be cleared before recompute(), which returns at once while it is set.
    m_loading = false;
    recompute();
}

void DeclarationFormState::setSettings(const URSSAFSettings &settings)
{
    m_settings = settings;
    // New rates change the derived values but not the fields, so the change handler is not called.
    recompute();
}

void DeclarationFormState::setFileSlot(bool declarationSlot, const DeclarationForm::FileSlot &slot)
{
    (declarationSlot ? m_declarationFile : m_paymentFile) = slot;
    setDeclarationFileName(slotFileName(m_declarationFile));
    setPaymentFileName(slotFileName(m_paymentFile));
    // Runs on each call, even when the slot given equals the one already held.
    fieldChanged();
}

const DeclarationForm::FileSlot &DeclarationFormState::fileSlot(bool declarationSlot) const
{
    return declarationSlot ? m_declarationFile : m_paymentFile;
}

QString DeclarationFormState::amountRefusal(const QString &text) const
{
    return parseAmountText(text).error.value_or(QString());
}

QStringList DeclarationFormState::periodLabels() const
{
    if (isMonthly())
        return {QStringLiteral("Jan"), QStringLiteral("Fév"), QStringLiteral("Mar"), QStringLiteral("Avr"),
                QStringLiteral("Mai"), QStringLiteral("Juin"), QStringLiteral("Jul"), QStringLiteral("Aoû"),
                QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Déc")};
    // Period indexes start at 1, so the first label stands for period 1, here the first quarter.
    return {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4")};
}

void DeclarationFormState::selectURSSAFPeriod(int period)
{
    // An index outside the current frequency is ignored rather than clamped: 5 is refused for
    // quarters and accepted for months.
    if (period >= 1 && period <= periodCount(m_frequency))
        setUrssafFormPeriodIndex(period);
}

void DeclarationFormState::stepYear(int delta)
{
    // load() does not clamp the year, so a form may hold 2010; one step up from there gives 2015,
    // not 2011.
    setUrssafFormYear(std::clamp(urssafFormYear() + delta, firstYear, lastYear));
}

void DeclarationFormState::setPaidDay(int year, int month, int day)
{
    setUrssafFormPaidDate(withDay(urssafFormPaidDate(), year, month, day));
}

void DeclarationFormState::setDeclaredDay(int year, int month, int day)
{
    setUrssafFormDeclaredDate(withDay(urssafFormDeclaredDate(), year, month, day));
}

// The location amount is left as it was. Each text that changes is reported on its own, so the
// handler can run between two writes and see a mix of old and new sums.
void DeclarationFormState::applyPrefill(const RevenueByCategory &sums)
{
    setUrssafFormCAVente(formAmountText(sums.sales));
    setUrssafFormCAPrestaBIC(formAmountText(sums.bic));
    setUrssafFormCAPrestaBNC(formAmountText(sums.bnc));
}

void DeclarationFormState::fieldChanged()
{
    if (m_loading)
        return;
    // Recomputing first lets the handler read derived values that match the new field.
    recompute();
    if (m_changed)
        m_changed();
}

void DeclarationFormState::recompute()
{
    if (m_loading)
        return;
    const DeclarationForm f = form();
    setSalesCaption(rateCaption("Vente de marchandises / BIC achat-revente (taux ", m_settings.microRateSales));
    setBicCaption(rateCaption("Prestations de services commerciales / BIC (taux ", m_settings.microRateBICServices));
    setBncCaption(rateCaption("Prestations de services libérales / BNC (taux ", m_settings.microRateServices));
    const double revenue = f.revenueTotal();
    setShowsTotalCA(revenue > 0);
    setTotalCAText(FrenchFormat::euro(revenue));
    setEstimateText(QStringLiteral("≈ ") + FrenchFormat::euro(f.computed(m_settings).total()));
    setTotalDue(f.totalDue(m_settings));
    setShowsVLField(m_settings.versementLiberatoire);
    // Reads back the total set just above, so it has to stay after setTotalDue(). A total of 12
    // offers the paid status, 0 the declared one and -3 neither.
    setStatusBlock(totalDue() > 0 ? PaidStatus : totalDue() == 0 ? DeclaredStatus : NoStatus);
    setCanStepYearDown(urssafFormYear() > firstYear);
    setCanStepYearUp(urssafFormYear() < lastYear);
}
