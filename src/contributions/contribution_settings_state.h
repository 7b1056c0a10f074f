#pragma once

// The draft of the contribution settings sheet ("Paramètres cotisations"):
// regime, frequency, rates, versement libératoire and reminder. Rates are
// shown in the French decimal form and read as every typed amount is; a text
// that is not a number leaves the rate as it was and says why under its field.

#include "model/urssaf_records.h"
#include "platform/property.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

class ContributionSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the declarations state.")
    // "microEntrepreneur", "bnc" or "bic".
    Q_PROPERTY(QString regime READ regime WRITE setRegime NOTIFY draftChanged)
    Q_PROPERTY(bool isMonthly READ isMonthly WRITE setIsMonthly NOTIFY draftChanged)
    Q_PROPERTY(bool versementLiberatoire READ versementLiberatoire WRITE setVersementLiberatoire NOTIFY draftChanged)
    Q_PROPERTY(int declarationDayOfMonth READ declarationDayOfMonth WRITE setDeclarationDayOfMonth NOTIFY draftChanged)
    Q_PROPERTY(bool reminderEnabled READ reminderEnabled WRITE setReminderEnabled NOTIFY draftChanged)
    Q_PROPERTY(QString reminderNotice READ reminderNotice NOTIFY draftChanged)
    VZ_READONLY_PROPERTY(bool, isSaving, setIsSaving, false)

public:
    enum Rate { Services, BicServices, Sales, Bnc, Bic, Cfp, LiberatoireBIC, LiberatoireBNC };
    Q_ENUM(Rate)

    explicit ContributionSettingsState(QObject *parent = nullptr);

    const URSSAFSettings &draft() const { return m_draft; }
    void load(const URSSAFSettings &settings);
    // Called on each change of the draft (not while loading).
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }
    // The reminder switch changed to `enabled`.
    void setReminderSwitchHandler(std::function<void(bool enabled)> handler) { m_reminderSwitched = std::move(handler); }

    QString regime() const;
    void setRegime(const QString &regime);
    bool isMonthly() const { return m_draft.declarationFrequency == URSSAFDeclarationFrequency::monthly; }
    void setIsMonthly(bool monthly);
    bool versementLiberatoire() const { return m_draft.versementLiberatoire; }
    void setVersementLiberatoire(bool on);
    int declarationDayOfMonth() const { return int(m_draft.declarationDayOfMonth); }
    void setDeclarationDayOfMonth(int day);
    bool reminderEnabled() const { return m_draft.reminderEnabled; }
    void setReminderEnabled(bool on);
    QString reminderNotice() const;

    // "12,3", "22".
    Q_INVOKABLE QString rateText(Rate rate) const;
    // Takes the typed text when it reads as an amount does (French forms,
    // within ±1e12); returns whether it did. Empty text changes nothing.
    Q_INVOKABLE bool setRateText(Rate rate, const QString &text);
    // Why a typed rate is not taken, in French; empty when it is (or is empty).
    Q_INVOKABLE QString rateRefusal(const QString &text) const;

Q_SIGNALS:
    void draftChanged();

private:
    double &rateField(Rate rate);
    void changed();

    URSSAFSettings m_draft;
    std::function<void()> m_changed;
    std::function<void(bool)> m_reminderSwitched;
    bool m_loading = false;
};
