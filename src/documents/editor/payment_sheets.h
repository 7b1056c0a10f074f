#pragma once

// The three payment sheets of an invoice, each a small object its QML sheet
// holds: the confirmation of the paid status ("paymentMethod"), one more
// payment ("addEncaissement") and the late-fee line ("lateCharges").
//
//   payload of "paymentMethod": {documentID, statusID (the paid status), deposit (bool)}
//   payload of "addEncaissement" and "lateCharges": the document identifier

#include "documents/document_actions.h"
#include "documents/document_payments.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class AppDataStore;
class SheetsState;

Q_MOC_INCLUDE("sheets/sheets_state.h")

// Rows of the means of payment: {name, symbol, ticked}.
QVariantList paymentMethodRows(const CompanySettings &company, const QStringList &ticked);
// The symbol of a means of payment: the known ones, else the company's own, else a card.
QString paymentMethodSymbol(const CompanySettings &company, const QString &name);

// What the three sheets share: the sheet they sit in, the store of the
// document they act on, and the write of their change, which the sheet shows
// running and ends by closing it (a good write) or keeping it (a failed one).
class PaymentSheetEditor : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    // The change is being written: the sheet closes once it is.
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)

public:
    using QObject::QObject;

    bool isSaving() const { return m_saving; }

Q_SIGNALS:
    void changed();

protected:
    // The sheet `sheetKey` of the modal layer; its store, or none.
    AppDataStore *attach(SheetsState *sheets, const QString &sheetKey);
    void closeSheet() const;
    std::optional<CommercialDocumentItem> documentOf(const std::optional<QUuid> &id) const;
    // Writes the change made to the document `before` after any save already
    // running (a confirmed payment is never refused). After a good write the
    // document is shown again, `done` runs and the sheet closes; after a
    // failed one what the change made is taken back, so that another try does
    // not record it twice, the failure is shown and `failed` runs, the sheet
    // staying. Without the modal layer (tests) it ends at once as written.
    void saveChange(const CommercialDocumentItem &before, std::function<void()> done = {},
                    std::function<void()> failed = {});

    QPointer<SheetsState> m_sheets;
    QPointer<AppDataStore> m_store;
    QString m_sheetKey;

private:
    void setSaving(bool saving);

    bool m_saving = false;
};

class PaymentConfirmationEditor : public PaymentSheetEditor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(bool isPartial READ isPartial NOTIFY changed)
    Q_PROPERTY(bool amountIsLocked READ amountIsLocked NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(QString amountLine READ amountLine NOTIFY changed)
    Q_PROPERTY(bool isAcompte READ isAcompte NOTIFY changed)
    Q_PROPERTY(bool depositToggleEnabled READ depositToggleEnabled NOTIFY changed)
    Q_PROPERTY(QString depositNote READ depositNote NOTIFY changed)
    Q_PROPERTY(QDateTime date READ date NOTIFY changed)
    Q_PROPERTY(QVariantList methods READ methods NOTIFY changed)
    // The question shown before recording; empty while not asked.
    Q_PROPERTY(QString question READ question NOTIFY changed)
    Q_PROPERTY(QString questionTitle READ questionTitle CONSTANT)

public:
    using PaymentSheetEditor::PaymentSheetEditor;

    Q_INVOKABLE void begin(SheetsState *sheets, const QString &sheetKey, const QVariant &payload);
    // Without a sheet (tests).
    void beginWithStore(AppDataStore *store, const QVariantMap &payload);

    bool found() const { return m_confirmation.has_value(); }
    bool isPartial() const { return m_confirmation && m_confirmation->isPartial; }
    bool amountIsLocked() const { return m_confirmation && m_confirmation->amountIsLocked; }
    QString amountText() const { return m_confirmation ? m_confirmation->amountText : QString(); }
    QString amountLine() const { return m_confirmation ? m_confirmation->amountLine() : QString(); }
    bool isAcompte() const { return m_confirmation && m_confirmation->isAcompte; }
    bool depositToggleEnabled() const { return m_confirmation && m_confirmation->depositToggleEnabled(); }
    QString depositNote() const;
    QDateTime date() const { return m_confirmation ? m_confirmation->date : QDateTime(); }
    QVariantList methods() const;
    QString question() const { return m_question; }
    QString questionTitle() const { return DocumentPayments::PaymentConfirmation::confirmationTitle(); }
    const std::optional<DocumentPayments::PaymentConfirmation> &confirmation() const { return m_confirmation; }

    Q_INVOKABLE void chooseWholeAmount();
    Q_INVOKABLE void chooseSpecificAmount();
    Q_INVOKABLE void setAmountText(const QString &text);
    Q_INVOKABLE void setIsAcompte(bool value);
    Q_INVOKABLE void setDay(int year, int month, int day);
    Q_INVOKABLE void toggleMethod(const QString &name);
    // "Confirmer le paiement": the "Montant invalide" alert, or the question.
    // False when the amount was refused.
    Q_INVOKABLE bool requestConfirmation();
    // The question's "Annuler": back to the sheet, every draft kept.
    Q_INVOKABLE void dismissQuestion();
    // The question's "Confirmer": records and saves in the background; after a
    // good save selects and closes, after a failed one takes the payment out again.
    Q_INVOKABLE bool confirm();
    // The sheet's "Annuler".
    Q_INVOKABLE void cancel();

private:
    void close();

    std::optional<DocumentPayments::PaymentConfirmation> m_confirmation;
    QString m_question;
};

class AddPaymentEditor : public PaymentSheetEditor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString number READ number NOTIFY changed)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(bool isAcompte READ isAcompte NOTIFY changed)
    Q_PROPERTY(bool depositToggleEnabled READ depositToggleEnabled NOTIFY changed)
    Q_PROPERTY(QString depositNote READ depositNote NOTIFY changed)
    Q_PROPERTY(QDateTime date READ date NOTIFY changed)
    Q_PROPERTY(QVariantList methods READ methods NOTIFY changed)

public:
    using PaymentSheetEditor::PaymentSheetEditor;

    Q_INVOKABLE void begin(SheetsState *sheets, const QString &sheetKey, const QVariant &payload);
    void beginWithStore(AppDataStore *store, const QString &documentID);

    bool found() const;
    QString number() const;
    QString remainingText() const;
    QString totalText() const;
    bool canAdd() const;
    QString amountText() const { return m_draft.amountText; }
    bool isAcompte() const { return m_draft.isAcompte; }
    bool depositToggleEnabled() const;
    QString depositNote() const;
    QDateTime date() const { return m_draft.date; }
    QVariantList methods() const;

    Q_INVOKABLE void setAmountText(const QString &text);
    Q_INVOKABLE void setIsAcompte(bool value);
    Q_INVOKABLE void setDay(int year, int month, int day);
    Q_INVOKABLE void toggleMethod(const QString &name);
    // "Ajouter": the "Montant invalide" alert, or records and saves in the
    // background; after a good save selects and closes, after a failed one
    // takes the payment out again and keeps the sheet with its draft.
    Q_INVOKABLE bool add();
    Q_INVOKABLE void cancel();

private:
    std::optional<CommercialDocumentItem> target() const;

    DocumentPayments::AddPaymentDraft m_draft;
};

class LateChargesEditor : public PaymentSheetEditor
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString number READ number NOTIFY changed)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString explanation READ explanation NOTIFY changed)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed)

public:
    using PaymentSheetEditor::PaymentSheetEditor;

    Q_INVOKABLE void begin(SheetsState *sheets, const QString &sheetKey, const QVariant &payload);
    void beginWithStore(AppDataStore *store, const QString &documentID);

    bool found() const;
    QString number() const;
    QString remainingText() const;
    QString title() const { return m_draft.title(); }
    QString explanation() const { return m_draft.explanation(); }
    QString confirmTitle() const { return m_draft.confirmTitle(); }
    QString amountText() const { return m_draft.amountText; }
    bool canConfirm() const { return m_draft.canConfirm(); }

    Q_INVOKABLE void setAmountText(const QString &text);
    // Adds or updates the line and saves in the background; after a good save
    // selects the document and closes, after a failed one puts the document back.
    Q_INVOKABLE bool confirm();
    Q_INVOKABLE void cancel();

private:
    std::optional<CommercialDocumentItem> target() const;

    DocumentActions::LateChargesDraft m_draft;
};
