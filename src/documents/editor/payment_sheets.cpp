/*
 * Runs three payment sheets: confirming a payment, adding one, and setting late charges. Each
 * begins by taking a store and filling a draft, which the setters change while telling the
 * interface. Confirming copies the document as it stood, applies the draft to the store at once,
 * then gives the copy to saveChange for the background save. Success closes the sheet; failure
 * takes the change back out of the store and leaves the sheet open. The editors keep the
 * document's identifier and look the document up at each use, so their texts follow the store.
 */
#include "documents/editor/payment_sheets.h"

#include "components/french_format.h"
#include "components/system_alerts.h"
#include "components/unsaved_changes.h"
#include "model/picked_day.h"
#include "model/record_ids.h"
#include "model/tag_client_records.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"

namespace {

// Each field the change gave its new value goes back to its value before,
// unless something else changed it since.
template<class... Fields>
void undoFields(CommercialDocumentItem &current, const CommercialDocumentItem &before,
                const CommercialDocumentItem &after, Fields... fields)
{
    ((current.*fields == after.*fields ? void(current.*fields = before.*fields) : void()), ...);
}

// Takes a change back out of a document after a failed save. When nothing else has touched the
// document, the whole earlier copy returns; otherwise the fields are judged one by one. With
// dueDays 30 before and 45 after, a current 45 goes back to 30, while a current 60 is a later edit
// and stays.
void undoChange(CommercialDocumentItem &current, const CommercialDocumentItem &before,
                const CommercialDocumentItem &after)
{
    if (current == after) {
        current = before;
        return;
    }
    using D = CommercialDocumentItem;
    // A new field of the document must be added to this list, or it keeps its changed value
    // whenever the document was edited during the save. Lists such as lines are compared and put
    // back as one value.
    undoFields(current, before, after, &D::kind, &D::sourceKind, &D::statusID, &D::number, &D::issueDate,
               &D::validityDate, &D::encaissementDate, &D::dueDays, &D::clientID, &D::linkedProjectIDs,
               &D::linkedQuoteID, &D::linkedQuotePDFURL, &D::notes, &D::paymentTerms, &D::lines, &D::importedPDFURL,
               &D::paymentMethod, &D::encaissements, &D::pdfSnapshot, &D::preCancelStatusID, &D::acompteRefundStatus);
}

} // namespace

QString paymentMethodSymbol(const CompanySettings &company, const QString &name)
{
    static const QHash<QString, QString> known{
        {QStringLiteral("Espèces"), QStringLiteral("eurosign.circle.fill")},
        {QStringLiteral("Chèque"), QStringLiteral("doc.text.fill")},
        {QStringLiteral("Virement bancaire"), QStringLiteral("building.columns.fill")},
        {QStringLiteral("Carte bancaire"), QStringLiteral("creditcard.fill")},
        {QStringLiteral("PayPal"), QStringLiteral("p.circle.fill")},
    };
    // The built-in names come first, so a custom icon stored under one of them is not used. A name
    // found in neither place gets the credit card.
    if (const auto found = known.constFind(name); found != known.cend())
        return found.value();
    return company.customPaymentMethodIcons.value(name, QStringLiteral("creditcard.fill"));
}

// Makes one row for each method the company offers, in the order of the choices. A ticked name
// that is not among those choices gets no row.
QVariantList paymentMethodRows(const CompanySettings &company, const QStringList &ticked)
{
    QVariantList rows;
    for (const QString &name : DocumentPayments::paymentMethodChoices(company)) {
        rows << QVariantMap{{QStringLiteral("name"), name},
                            {QStringLiteral("symbol"), paymentMethodSymbol(company, name)},
                            {QStringLiteral("ticked"), ticked.contains(name)}};
    }
    return rows;
}

// Shared by the three sheets ------------------------------------------------------------------

AppDataStore *PaymentSheetEditor::attach(SheetsState *sheets, const QString &sheetKey)
{
    m_sheets = sheets;
    m_sheetKey = sheetKey;
    return sheets ? sheets->store() : nullptr;
}

void PaymentSheetEditor::closeSheet() const
{
    // An editor begun straight on a store has no sheet to close, and the sheets object may be gone
    // by the time a save ends.
    if (m_sheets && !m_sheetKey.isEmpty())
        m_sheets->chain()->closeSheet(m_sheetKey);
}

// Returns a copy, which later edits of the store do not alter. The confirming methods rely on this
// to keep the state from before their change.
std::optional<CommercialDocumentItem> PaymentSheetEditor::documentOf(const std::optional<QUuid> &id) const
{
    if (!m_store || !id)
        return std::nullopt;
    for (const CommercialDocumentItem &document : m_store->documents()) {
        if (document.id == *id)
            return document;
    }
    return std::nullopt;
}

void PaymentSheetEditor::setSaving(bool saving)
{
    m_saving = saving;
    Q_EMIT changed();
}

// Must be called once the change is in the store, with the copy taken before it. The state after
// the change is read here, and the pair of copies lets a failed save be undone.
void PaymentSheetEditor::saveChange(const CommercialDocumentItem &before, std::function<void()> done,
                                    std::function<void()> failed)
{
    // The save can outlast the sheet, so the callbacks hold a guarded pointer. The done and failed
    // functions run only while the editor exists, which is why those given by the callers use
    // their own pointer without testing it.
    const QPointer<PaymentSheetEditor> self(this);
    auto written = [self, done = std::move(done)] {
        if (!self)
            return;
        // Saving ends before done runs, so that the interface already sees the editor as idle when
        // done emits its own signal.
        self->setSaving(false);
        if (done)
            done();
        self->closeSheet();
    };
    // Without sheets there is nobody to report the result to: the save is started, the change
    // counts as written at once, and failed is not called.
    if (!m_sheets || !m_store) {
        if (m_store)
            m_store->saveInBackgroundDiscardingResult();
        written();
        return;
    }
    setSaving(true);
    const QPointer<SheetsState> owner(m_sheets);
    const QPointer<AppDataStore> target(m_store);
    const QUuid id = before.id;
    // Read now and not in the callback, since by then the document may hold other edits that the
    // undo has to tell apart from this change.
    const std::optional<CommercialDocumentItem> after = documentOf(id);
    // The first function takes the change back, the second follows a successful save and the third
    // a failed one. They use the store and the sheets through their own guarded pointers, so the
    // undo and the feedback still happen when the editor has been destroyed.
    m_sheets->saveConfirmedCreation(
        [target, before, after] {
            if (!target || !after)
                return;
            target->editDocuments([&](QList<CommercialDocumentItem> &documents) {
                for (CommercialDocumentItem &document : documents) {
                    if (document.id == before.id) {
                        // Only the document with this identifier is touched; the other documents
                        // keep what was done to them during the save.
                        undoChange(document, before, *after);
                        break;
                    }
                }
            });
        },
        [owner, id, written = std::move(written)] {
            if (owner)
                owner->reselectDocumentAfterStatusChange(id);
            written();
        },
        [self, owner, failed = std::move(failed)](const QString &error) {
            if (owner)
                owner->showSaveFailedFeedback(error);
            if (!self)
                return;
            // The sheet is not closed here, so the user can try again.
            self->setSaving(false);
            if (failed)
                failed();
        });
}

// Payment confirmation ------------------------------------------------------------------------

void PaymentConfirmationEditor::begin(SheetsState *sheets, const QString &sheetKey, const QVariant &payload)
{
    beginWithStore(attach(sheets, sheetKey), payload.toMap());
}

void PaymentConfirmationEditor::beginWithStore(AppDataStore *store, const QVariantMap &payload)
{
    // The store is set before the lookup, because documentOf reads it.
    m_store = store;
    m_confirmation.reset();
    m_question.clear();
    const auto document = documentOf(uuidOf(payload.value(QStringLiteral("documentID")).toString()));
    if (document) {
        // A deposit takes precedence over a status in the payload. When the document is not found,
        // or neither is given, the confirmation stays empty: the setters do nothing and
        // requestConfirmation closes the sheet.
        if (payload.value(QStringLiteral("deposit")).toBool()) {
            m_confirmation = DocumentPayments::PaymentConfirmation::forDeposit(*document, store->invoiceStatuses());
        } else if (const auto status = uuidOf(payload.value(QStringLiteral("statusID")).toString())) {
            m_confirmation = DocumentPayments::PaymentConfirmation::forPaidStatus(*document, *status);
        }
    }
    Q_EMIT changed();
}

QString PaymentConfirmationEditor::depositNote() const
{
    return DocumentPayments::depositCheckboxNote(m_confirmation && m_confirmation->alreadyHasDeposit());
}

QVariantList PaymentConfirmationEditor::methods() const
{
    if (!m_store || !m_confirmation)
        return {};
    return paymentMethodRows(m_store->companySettings(), m_confirmation->methods);
}

void PaymentConfirmationEditor::chooseWholeAmount()
{
    // A locked amount keeps both its mode and its text, so the three amount setters make this same
    // test.
    if (!m_confirmation || m_confirmation->amountIsLocked)
        return;
    m_confirmation->chooseWholeAmount();
    Q_EMIT changed();
}

void PaymentConfirmationEditor::chooseSpecificAmount()
{
    if (!m_confirmation || m_confirmation->amountIsLocked)
        return;
    m_confirmation->chooseSpecificAmount();
    Q_EMIT changed();
}

void PaymentConfirmationEditor::setAmountText(const QString &text)
{
    if (!m_confirmation || m_confirmation->amountIsLocked || m_confirmation->amountText == text)
        return;
    m_confirmation->amountText = text;
    Q_EMIT changed();
}

void PaymentConfirmationEditor::setIsAcompte(bool value)
{
    if (!m_confirmation || !m_confirmation->depositToggleEnabled())
        return;
    m_confirmation->isAcompte = value;
    Q_EMIT changed();
}

void PaymentConfirmationEditor::setDay(int year, int month, int day)
{
    if (!m_confirmation)
        return;
    m_confirmation->date = withDay(m_confirmation->date, year, month, day);
    Q_EMIT changed();
}

void PaymentConfirmationEditor::toggleMethod(const QString &name)
{
    if (!m_confirmation)
        return;
    DocumentPayments::toggleMethod(m_confirmation->methods, name);
    Q_EMIT changed();
}

// First of two steps: checks the draft and puts up the question, without touching the store. The
// payment is made by confirm; dismissQuestion goes back to the form with the entries kept.
bool PaymentConfirmationEditor::requestConfirmation()
{
    // Without a document or a paid status there is nothing to confirm, so the sheet closes. An
    // unusable amount, tested next, leaves it open to be corrected.
    if (!m_confirmation || !m_confirmation->documentID || !m_confirmation->paidStatusID) {
        close();
        return false;
    }
    if (!m_confirmation->amount()) {
        SystemAlerts::showModalAlert(DocumentPayments::invalidAmountTitle(), m_confirmation->invalidAmountMessage(),
                                     SystemAlerts::Style::Warning);
        return false;
    }
    m_question = m_confirmation->confirmationMessage();
    Q_EMIT changed();
    return true;
}

void PaymentConfirmationEditor::dismissQuestion()
{
    m_question.clear();
    Q_EMIT changed();
}

bool PaymentConfirmationEditor::confirm()
{
    // Its own save is running: the button shows it, another press adds nothing.
    if (isSaving())
        return false;
    if (!m_confirmation || !m_store) {
        close();
        return false;
    }
    const std::optional<QUuid> id = m_confirmation->documentID;
    // Copied before the next line changes the store; taken later, it would already hold the
    // payment and a failed save could not be undone.
    const std::optional<CommercialDocumentItem> before = documentOf(id);
    const auto position = before ? m_confirmation->confirm(*m_store) : std::nullopt;
    // No position means that the document is gone or that the payment was not applied, so no save
    // is started. Past this test, before is known to hold a document.
    if (!position) {
        m_question.clear();
        close();
        return false;
    }
    // The question stays until the file holds the payment.
    const QPointer<PaymentConfirmationEditor> self(this);
    saveChange(
        *before,
        [self] {
            self->m_confirmation.reset();
            self->m_question.clear();
            Q_EMIT self->changed();
        },
        [self] {
            // Only the question goes away after a failure. The confirmation keeps its amount, day
            // and methods, so the same payment can be asked for again.
            self->m_question.clear();
            Q_EMIT self->changed();
        });
    return true;
}

void PaymentConfirmationEditor::cancel()
{
    close();
}

// Empties the draft before closing the sheet, so that nothing typed is left in the editor.
void PaymentConfirmationEditor::close()
{
    m_confirmation.reset();
    m_question.clear();
    Q_EMIT changed();
    closeSheet();
}

// Add a payment --------------------------------------------------------------------------------------

void AddPaymentEditor::begin(SheetsState *sheets, const QString &sheetKey, const QVariant &payload)
{
    beginWithStore(attach(sheets, sheetKey), payload.toString());
}

void AddPaymentEditor::beginWithStore(AppDataStore *store, const QString &documentID)
{
    m_store = store;
    // Only the form of the identifier is checked here. A valid one that matches no document still
    // opens the draft, and found then tells the interface that there is no such document.
    if (const auto id = uuidOf(documentID))
        m_draft.open(*id);
    else
        m_draft.reset();
    Q_EMIT changed();
}

std::optional<CommercialDocumentItem> AddPaymentEditor::target() const
{
    return documentOf(m_draft.targetDocID);
}

bool AddPaymentEditor::found() const
{
    return target().has_value();
}

QString AddPaymentEditor::number() const
{
    const auto document = target();
    return document ? document->number : QString();
}

QString AddPaymentEditor::remainingText() const
{
    // The document is looked up again for the text, so the amount is the store's current one. With
    // no document the text shows zero euros, while canAdd answers false.
    const auto document = target();
    return QStringLiteral("Reste à payer : ") + FrenchFormat::euro(document ? document->remainingAmount() : 0);
}

QString AddPaymentEditor::totalText() const
{
    const auto document = target();
    return QStringLiteral("Total : ")
           + FrenchFormat::euro(document ? DocumentPayments::AddPaymentDraft::documentTotal(*document) : 0);
}

bool AddPaymentEditor::canAdd() const
{
    const auto document = target();
    return document && DocumentPayments::AddPaymentDraft::canAdd(document->remainingAmount());
}

bool AddPaymentEditor::depositToggleEnabled() const
{
    const auto document = target();
    // One deposit per document: the box is disabled as soon as the document holds a deposit
    // payment. With no document it stays enabled.
    return !(document && DocumentPayments::hasDepositPayment(*document));
}

QString AddPaymentEditor::depositNote() const
{
    return DocumentPayments::depositCheckboxNote(!depositToggleEnabled());
}

QVariantList AddPaymentEditor::methods() const
{
    return m_store ? paymentMethodRows(m_store->companySettings(), m_draft.methods) : QVariantList();
}

void AddPaymentEditor::setAmountText(const QString &text)
{
    if (m_draft.amountText == text)
        return;
    m_draft.amountText = text;
    Q_EMIT changed();
}

void AddPaymentEditor::setIsAcompte(bool value)
{
    // Ignored in both directions while the toggle is disabled, so the interface cannot set a
    // second deposit by calling this directly.
    if (!depositToggleEnabled())
        return;
    m_draft.isAcompte = value;
    Q_EMIT changed();
}

void AddPaymentEditor::setDay(int year, int month, int day)
{
    m_draft.date = withDay(m_draft.date, year, month, day);
    Q_EMIT changed();
}

void AddPaymentEditor::toggleMethod(const QString &name)
{
    DocumentPayments::toggleMethod(m_draft.methods, name);
    Q_EMIT changed();
}

bool AddPaymentEditor::add()
{
    // Its own save is running: the button shows it, another press adds nothing.
    if (!m_store || isSaving())
        return false;
    const std::optional<QUuid> id = m_draft.targetDocID;
    // Has to come before the draft is added, which changes the document in the store.
    const std::optional<CommercialDocumentItem> before = documentOf(id);
    // Kept for another try after a failed save: adding empties the draft.
    const DocumentPayments::AddPaymentDraft draft = m_draft;
    const DocumentPayments::AddPaymentDraft::Result result = m_draft.add(*m_store);
    switch (result.outcome) {
    case DocumentPayments::AddPaymentDraft::Outcome::invalidAmount:
        SystemAlerts::showModalAlert(DocumentPayments::invalidAmountTitle(), result.message,
                                     SystemAlerts::Style::Warning);
        Q_EMIT changed();
        return false;
    // The document is no longer there, so typing again would not help and the sheet closes. With
    // an invalid amount it stays open.
    case DocumentPayments::AddPaymentDraft::Outcome::missing:
        Q_EMIT changed();
        closeSheet();
        return false;
    case DocumentPayments::AddPaymentDraft::Outcome::added:
        break;
    }
    const QPointer<AddPaymentEditor> self(this);
    // No done function is needed, as the draft is already empty after a successful add. A failure
    // puts the copy back, and the sheet shows the typed amount, day and methods again.
    saveChange(*before, {}, [self, draft] {
        self->m_draft = draft;
        Q_EMIT self->changed();
    });
    return true;
}

void AddPaymentEditor::cancel()
{
    m_draft.reset();
    Q_EMIT changed();
    closeSheet();
}

// Late charges -----------------------------------------------------------------------------------------

void LateChargesEditor::begin(SheetsState *sheets, const QString &sheetKey, const QVariant &payload)
{
    beginWithStore(attach(sheets, sheetKey), payload.toString());
}

void LateChargesEditor::beginWithStore(AppDataStore *store, const QString &documentID)
{
    m_store = store;
    // Starts from an empty draft, so that an unknown document does not keep the target and amount
    // of an earlier one.
    m_draft = DocumentActions::LateChargesDraft();
    const auto id = uuidOf(documentID);
    if (const auto document = documentOf(id)) {
        // A document that already has a late charge line is opened for editing that line;
        // otherwise the draft adds a new one.
        const auto line = DocumentActions::lateChargeLine(*document, store->companySettings());
        m_draft = line ? DocumentActions::LateChargesDraft::editing(*id, *line)
                       : DocumentActions::LateChargesDraft::adding(*id);
    }
    Q_EMIT changed();
}

std::optional<CommercialDocumentItem> LateChargesEditor::target() const
{
    return documentOf(m_draft.targetDocID);
}

bool LateChargesEditor::found() const
{
    return target().has_value();
}

QString LateChargesEditor::number() const
{
    const auto document = target();
    return document ? document->number : QString();
}

QString LateChargesEditor::remainingText() const
{
    const auto document = target();
    // A remainder of one cent or less counts as paid and gives an empty text: 0.01 shows nothing,
    // 0.02 shows the amount.
    if (!document || document->remainingAmount() <= 0.01)
        return QString();
    return QStringLiteral("Reste : ") + FrenchFormat::euro(document->remainingAmount());
}

void LateChargesEditor::setAmountText(const QString &text)
{
    if (m_draft.amountText == text)
        return;
    m_draft.amountText = text;
    Q_EMIT changed();
}

bool LateChargesEditor::confirm()
{
    // A running save refuses a second press, which would otherwise apply the draft again. A draft
    // that cannot be confirmed is refused without a message, and the sheet stays open.
    if (!m_store || isSaving() || !m_draft.canConfirm())
        return false;
    const std::optional<CommercialDocumentItem> before = documentOf(m_draft.targetDocID);
    // The draft is applied only if the document still exists. With no position nothing is saved
    // and the sheet closes.
    const auto position = before ? m_draft.apply(*m_store) : std::nullopt;
    if (!position) {
        closeSheet();
        return false;
    }
    // No functions are passed: saveChange alone ends the saving state, then closes the sheet or
    // undoes the charge.
    saveChange(*before);
    return true;
}

void LateChargesEditor::cancel()
{
    m_draft.cancel();
    Q_EMIT changed();
    closeSheet();
}
