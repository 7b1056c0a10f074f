/*
 * Edits a draft copy of the contribution settings for a settings view. load() replaces the draft,
 * then each setter ignores an unchanged or unusable value, writes the draft and calls changed(),
 * which signals the view and runs the `m_changed` callback. Rates pass as French text through
 * rateText and setRateText, both resting on rateField.
 */
#include "contributions/contribution_settings_state.h"

#include "documents/document_lines.h"

#include <QLocale>

ContributionSettingsState::ContributionSettingsState(QObject *parent)
    : QObject(parent)
{
}

void ContributionSettingsState::load(const URSSAFSettings &settings)
{
    // draftChanged may make bound controls call the setters back; while this flag is up, their
    // changes reach the draft but don't run the callbacks. It must therefore be lowered only after
    // the signal.
    m_loading = true;
    m_draft = settings;
    Q_EMIT draftChanged();
    m_loading = false;
}

void ContributionSettingsState::changed()
{
    Q_EMIT draftChanged();
    if (!m_loading && m_changed)
        m_changed();
}

QString ContributionSettingsState::regime() const
{
    switch (m_draft.regime) {
    case URSSAFRegime::bnc: return QStringLiteral("bnc");
    case URSSAFRegime::bic: return QStringLiteral("bic");
    case URSSAFRegime::microEntrepreneur: break;
    }
    return QStringLiteral("microEntrepreneur");
}

void ContributionSettingsState::setRegime(const QString &regime)
{
    // Any text other than "bnc" or "bic" selects the micro-entrepreneur regime.
    const URSSAFRegime value = regime == QLatin1String("bnc") ? URSSAFRegime::bnc
        : regime == QLatin1String("bic")                      ? URSSAFRegime::bic
                                                              : URSSAFRegime::microEntrepreneur;
    if (value == m_draft.regime)
        return;
    m_draft.regime = value;
    changed();
}

void ContributionSettingsState::setIsMonthly(bool monthly)
{
    const auto value = monthly ? URSSAFDeclarationFrequency::monthly : URSSAFDeclarationFrequency::trimestrial;
    if (value == m_draft.declarationFrequency)
        return;
    m_draft.declarationFrequency = value;
    changed();
}

void ContributionSettingsState::setVersementLiberatoire(bool on)
{
    if (on == m_draft.versementLiberatoire)
        return;
    m_draft.versementLiberatoire = on;
    changed();
}

void ContributionSettingsState::setDeclarationDayOfMonth(int day)
{
    // A day outside 1 to 31 is ignored and the previous one kept, with no signal.
    if (day < 1 || day > 31 || day == m_draft.declarationDayOfMonth)
        return;
    m_draft.declarationDayOfMonth = day;
    changed();
}

void ContributionSettingsState::setReminderEnabled(bool on)
{
    if (on == m_draft.reminderEnabled)
        return;
    m_draft.reminderEnabled = on;
    changed();
    // Runs after changed(), so `m_changed` has already been called with the new value in the
    // draft.
    if (!m_loading && m_reminderSwitched)
        m_reminderSwitched(on);
}

QString ContributionSettingsState::reminderNotice() const
{
    return QStringLiteral("Une notification du système sera envoyée le ") + QString::number(m_draft.declarationDayOfMonth)
        + QStringLiteral(" de chaque mois de déclaration pour vous rappeler de déclarer votre CA.");
}

double &ContributionSettingsState::rateField(Rate rate)
{
    switch (rate) {
    case Services: return m_draft.microRateServices;
    case BicServices: return m_draft.microRateBICServices;
    case Sales: return m_draft.microRateSales;
    case Bnc: return m_draft.bncRate;
    case Bic: return m_draft.bicRate;
    case Cfp: return m_draft.cfpRate;
    case LiberatoireBIC: return m_draft.versementLiberatoireBICRate;
    case LiberatoireBNC: break;
    }
    // LiberatoireBNC leaves the switch to land here, so a reference is returned on every path.
    return m_draft.versementLiberatoireBNCRate;
}

QString ContributionSettingsState::rateText(Rate rate) const
{
    // rateField returns a writable reference, hence the cast; the value is only copied.
    const double value = const_cast<ContributionSettingsState *>(this)->rateField(rate);
    QLocale french(QLocale::French, QLocale::France);
    french.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen significant digits hide binary noise, so 12.3 shows as "12,3" with no trailing
    // digits.
    return french.toString(value, 'g', 15);
}

bool ContributionSettingsState::setRateText(Rate rate, const QString &text)
{
    // readAmount takes empty text as 0, so without this test clearing the field would set the rate
    // to 0.
    if (text.trimmed().isEmpty())
        return false;
    const std::optional<double> value = DocumentLines::readAmount(text).value;
    if (!value)
        return false;
    double &field = rateField(rate);
    // Retyping the same rate still answers true, but signals nothing.
    if (field != *value) {
        field = *value;
        changed();
    }
    return true;
}

QString ContributionSettingsState::rateRefusal(const QString &text) const
{
    return DocumentLines::readAmount(text).refusal;
}
