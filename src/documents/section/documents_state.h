#pragma once

// The documents section: the list of quotes and invoices and the detail panel
// of the selected one. The panel is drawn from detail(), worked out from the
// store at each revision; every action of the panel is a method here.

#include "documents/section/document_detail_values.h"
#include "platform/property.h"
#include "section/section_state.h"

#include <QDate>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class ListsState;
class SheetsState;
struct CommercialDocumentItem;
struct ListData;

Q_MOC_INCLUDE("lists/lists_state.h")

namespace DocumentStatus {
struct ExpiredQuotesCheck;
}

class DocumentsState : public SectionState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Registered by the main view.")
    // The document of the detail panel (upper-case identifier), empty for none.
    VZ_READONLY_PROPERTY(QString, selectedDocumentID, setSelectedDocumentIDValue)
    // The open section of the panel ("general", "reglement", …), empty for none.
    VZ_PROPERTY(QString, openDocumentSection, setOpenDocumentSection)
    // Changes whenever what the cards and the panel show may have changed.
    VZ_READONLY_PROPERTY(int, revision, setRevision, 0)

public:
    DocumentsState(AppDataStore *store, SectionServices *services, QObject *parent = nullptr);
    ~DocumentsState() override;

    QUrl pageSource() const override;

    // The day the deadlines count from; the current day unless a test sets it.
    void setTodayProvider(std::function<QDate()> today) { m_today = std::move(today); }

    // The list and the panel -------------------------------------------------------------
    // A card of the list; an empty value for a document that is gone.
    Q_INVOKABLE DocumentCardValue card(const QString &documentID) const;
    // The selected document's panel; an empty value while none is selected or it is gone.
    // `projectsTitle`: the sidebar's title of the activities ("Activités" when empty).
    Q_INVOKABLE DocumentDetailValue detail(const QString &projectsTitle = QString()) const;
    // A card's press, or any record opened from elsewhere.
    Q_INVOKABLE void selectDocument(const QString &documentID);
    Q_INVOKABLE void closeDocumentDetail();
    Q_INVOKABLE void toggleSection(const QString &key);
    // Whether nothing is stored at all (the empty state then offers a first document).
    Q_INVOKABLE bool hasNoDocument() const;
    // "Nouveau", the empty state's button and the header's "+".
    Q_INVOKABLE void openNewDocumentForm();
    // "Modifier" of a document.
    Q_INVOKABLE void editDocument(const QString &documentID);

    // Status ---------------------------------------------------------------------------------
    // A choice in the status menu.
    Q_INVOKABLE void chooseStatus(const QString &documentID, const QString &statusID);
    // The button of an incomplete draft: tells what is missing.
    Q_INVOKABLE void showDraftNotReady(const QString &documentID);
    // Writes the status, freezes the snapshot, saves in the background and,
    // once saved, shows the document.
    void setDocumentStatus(const QUuid &documentID, const std::optional<QUuid> &statusID);
    // After a save from the form: offers the paid status of a draft invoice with deposit lines.
    void proposeAutomaticPaid(const QUuid &documentID);

    // The list's kind filter changed while the page is shown.
    Q_INVOKABLE void kindFilterChanged(ListsState *lists);
    bool hasCheckedExpiredQuotes() const;

    // Deposit of a cancelled activity's invoice ------------------------------------------------
    // "kept" or "refunded": asks for the confirmation, which records it once.
    Q_INVOKABLE void requestAcompteDecision(const QString &documentID, const QString &choice);

    // Actions of the panel ------------------------------------------------------------------
    Q_INVOKABLE void convertQuoteToInvoice(const QString &documentID);
    Q_INVOKABLE void duplicateDocument(const QString &documentID);
    Q_INVOKABLE void requestDeletion(const QString &documentID);
    Q_INVOKABLE void previewDocument(const QString &documentID);
    // "Télécharger PDF": the page of an editor document, the stored file of an imported one.
    Q_INVOKABLE void downloadPDF(const QString &documentID);
    // "Envoyer par email".
    Q_INVOKABLE void sendDocumentByEmail(const QString &documentID);
    // "Envoyer une relance".
    Q_INVOKABLE void sendPaymentReminder(const QString &documentID);
    Q_INVOKABLE void beginLateCharges(const QString &documentID);
    Q_INVOKABLE void reintegrateInvoiceRecipes(const QString &documentID);
    Q_INVOKABLE void reintegrateDocumentInRecipeBook(const QString &documentID);
    Q_INVOKABLE void reintegrateEncaissement(const QString &paymentID);
    Q_INVOKABLE void setEncaissementRefunded(const QString &documentID, const QString &paymentID, bool refunded);
    Q_INVOKABLE void openAddEncaissement(const QString &documentID);
    // Client and activities.
    Q_INVOKABLE void openClientPopup(const QString &clientID);
    Q_INVOKABLE void openLinkedProject(const QString &projectID);
    // Linked quote of an invoice.
    Q_INVOKABLE void linkExistingQuote(const QString &invoiceID, const QString &quoteID);
    Q_INVOKABLE void importLinkedQuotePDF(const QString &invoiceID);
    // "Dissocier" (quote) or "Retirer le PDF" (pdf), after a confirmation.
    Q_INVOKABLE void confirmDissociation(const QString &invoiceID, const QString &what);
    // Stored PDFs: opened with the desktop's viewer, or a copy saved elsewhere.
    Q_INVOKABLE void openStoredPDF(const QUrl &url);
    Q_INVOKABLE void saveStoredPDFAs(const QUrl &url);
    Q_INVOKABLE void replaceImportedPDF(const QString &documentID);
    Q_INVOKABLE void removeImportedPDF(const QString &documentID);

    // The client filter's popover: the choices ({id, name}) whose name holds the
    // search text, ignoring case; all of them for an empty search.
    Q_INVOKABLE static QVariantList matchingClientChoices(const QVariantList &choices, const QString &searchText);

    // The red counters of the sidebar.
    static int documentsAwaitingDecision(const AppDataStore &store);
    static int projectsAwaitingDecision(const AppDataStore &store);

private:
    std::optional<CommercialDocumentItem> document(const QString &documentID) const;
    std::optional<CommercialDocumentItem> document(const QUuid &documentID) const;
    void select(const std::optional<QUuid> &documentID);
    void bump();
    const ListData &listData() const;
    QDate today() const { return m_today ? m_today() : QDate::currentDate(); }
    // A creation saved in the background: selected once saved, taken out again
    // with the error toast when the save fails.
    void saveCreation(const QUuid &documentID, const QString &failureTitle);
    // Saves, then selects the document: through `confirmed` when there are
    // sheets to order the saves, in the background otherwise.
    void saveThenSelect(const QUuid &documentID,
                        const std::function<void(SheetsState &, const std::function<void()> &)> &confirmed);
    // A change made from the panel: saved at once, its result not shown.
    void saveQuietly();
    // The path of a stored PDF that may be opened, attached or copied; the
    // refusal is shown otherwise.
    std::optional<QString> usablePDF(const QUrl &url);
    void feedbackError(const QString &title, const QString &message);

    std::function<QDate()> m_today;
    mutable std::unique_ptr<ListData> m_data;
    mutable bool m_dataStale = true;
    std::unique_ptr<DocumentStatus::ExpiredQuotesCheck> m_expired;
};
