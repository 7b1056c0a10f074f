#pragma once

// The declaration sheet's fields, as QML binds them, and what it shows from
// them: the rate captions, the "Total CA" line, the estimate, the total due.
// Amount texts that read as a number below zero become "0" as they change.

#include "contributions/contribution_rules.h"
#include "platform/property.h"

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

class DeclarationFormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the declarations state.")

public:
    // The status the sheet offers: paid when something is due, declared when
    // nothing is, none when the amounts come to less than nothing.
    enum StatusBlock { NoStatus, PaidStatus, DeclaredStatus };
    Q_ENUM(StatusBlock)
    // The year stepper's range.
    static constexpr int firstYear = 2015;
    static constexpr int lastYear = 2099;

private:
    VZ_PROPERTY(int, urssafFormYear, setUrssafFormYear, 2025)
    VZ_PROPERTY(int, urssafFormPeriodIndex, setUrssafFormPeriodIndex, 1)
    VZ_READONLY_PROPERTY(bool, isMonthly, setIsMonthly, false)
    VZ_PROPERTY(QString, urssafFormCAVente, setUrssafFormCAVente)
    VZ_PROPERTY(QString, urssafFormCAPrestaBIC, setUrssafFormCAPrestaBIC)
    VZ_PROPERTY(QString, urssafFormCAPrestaBNC, setUrssafFormCAPrestaBNC)
    VZ_PROPERTY(QString, urssafFormCALocation, setUrssafFormCALocation)
    VZ_PROPERTY(bool, urssafFormAutoCalculate, setUrssafFormAutoCalculate, true)
    VZ_PROPERTY(QString, urssafFormCotisation, setUrssafFormCotisation)
    VZ_PROPERTY(QString, urssafFormCFP, setUrssafFormCFP)
    VZ_PROPERTY(QString, urssafFormVL, setUrssafFormVL)
    VZ_PROPERTY(bool, urssafFormIsPaid, setUrssafFormIsPaid, false)
    VZ_PROPERTY(QDateTime, urssafFormPaidDate, setUrssafFormPaidDate)
    VZ_PROPERTY(bool, urssafFormShowPaidDate, setUrssafFormShowPaidDate, false)
    VZ_PROPERTY(bool, urssafFormIsDeclared, setUrssafFormIsDeclared, false)
    VZ_PROPERTY(QDateTime, urssafFormDeclaredDate, setUrssafFormDeclaredDate)
    VZ_PROPERTY(bool, urssafFormShowDeclaredDate, setUrssafFormShowDeclaredDate, false)
    VZ_PROPERTY(QString, urssafFormNotes, setUrssafFormNotes)

    // The sheet.
    VZ_READONLY_PROPERTY(bool, isEditing, setIsEditing, false)
    VZ_READONLY_PROPERTY(bool, isSaving, setIsSaving, false)
    // The attachment slots: the file's name, "" when empty.
    VZ_READONLY_PROPERTY(QString, declarationFileName, setDeclarationFileName)
    VZ_READONLY_PROPERTY(QString, paymentFileName, setPaymentFileName)

    // Derived from the fields and the session's settings.
    VZ_READONLY_PROPERTY(QString, salesCaption, setSalesCaption)
    VZ_READONLY_PROPERTY(QString, bicCaption, setBicCaption)
    VZ_READONLY_PROPERTY(QString, bncCaption, setBncCaption)
    VZ_READONLY_PROPERTY(bool, showsTotalCA, setShowsTotalCA, false)
    VZ_READONLY_PROPERTY(QString, totalCAText, setTotalCAText)
    VZ_READONLY_PROPERTY(QString, estimateText, setEstimateText)
    VZ_READONLY_PROPERTY(double, totalDue, setTotalDue, 0)
    VZ_READONLY_PROPERTY(bool, showsVLField, setShowsVLField, false)
    VZ_READONLY_PROPERTY(StatusBlock, statusBlock, setStatusBlock, NoStatus)
    // Whether the year stepper's buttons may step further.
    VZ_READONLY_PROPERTY(bool, canStepYearDown, setCanStepYearDown, true)
    VZ_READONLY_PROPERTY(bool, canStepYearUp, setCanStepYearUp, true)

public:
    explicit DeclarationFormState(QObject *parent = nullptr);

    // The form as the rules read it.
    DeclarationForm form() const;
    // Fills every field; the sheet's changes start from here.
    void load(const DeclarationForm &form, bool editing);
    void setSettings(const URSSAFSettings &settings);
    void setFileSlot(bool declarationSlot, const DeclarationForm::FileSlot &slot);
    const DeclarationForm::FileSlot &fileSlot(bool declarationSlot) const;
    // Called on each change of a field (not while loading).
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

    // The period buttons: "Jan" … "Déc", or "T1" … "T4".
    Q_INVOKABLE QStringList periodLabels() const;
    // Why an amount field's text will be refused on save, in French; empty
    // when it reads.
    Q_INVOKABLE QString amountRefusal(const QString &text) const;
    Q_INVOKABLE void selectURSSAFPeriod(int period);
    // The year stepper: firstYear to lastYear.
    Q_INVOKABLE void stepYear(int delta);
    // The date pickers: the day chosen, at the time of day the field held.
    Q_INVOKABLE void setPaidDay(int year, int month, int day);
    Q_INVOKABLE void setDeclaredDay(int year, int month, int day);
    // The three prefilled sums written as the form shows them.
    void applyPrefill(const RevenueByCategory &sums);

private:
    void fieldChanged();
    void recompute();

    URSSAFSettings m_settings;
    URSSAFDeclarationFrequency m_frequency = URSSAFDeclarationFrequency::trimestrial;
    DeclarationForm::FileSlot m_declarationFile;
    DeclarationForm::FileSlot m_paymentFile;
    std::function<void()> m_changed;
    bool m_loading = false;
};
