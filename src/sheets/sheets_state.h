#pragma once

// The modal layer of the main window: the chain of sheets, the popups of
// linked records, the confirmed deletion of any record, and what follows an
// editor's successful save.
//
// Sections tell it how to select and unselect their records
// (setSelectionHandlers); everything else goes through SheetServices.

#include "model/enums.h"
#include "platform/property.h"
#include "sheets/popup_values.h"
#include "sheets/record_deletion.h"
#include "sheets/sheet_values.h"

#include <QHash>
#include <QPointer>
#include <QObject>
#include <QUrl>
#include <QUuid>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <variant>

class AppAlertConfig;
class AppDataStore;
class SheetChain;
class QTimer;
class SheetServices;
class UnsavedChangesGuard;

Q_MOC_INCLUDE("sheets/sheet_chain.h")
Q_MOC_INCLUDE("components/unsaved_changes.h")
Q_MOC_INCLUDE("components/app_alert.h")

class SheetsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the main view.")
    Q_PROPERTY(SheetChain *chain READ chain CONSTANT)
    Q_PROPERTY(UnsavedChangesGuard *unsavedChanges READ unsavedChanges CONSTANT)
    // The pending deletion's identifier; empty while none is asked.
    VZ_READONLY_PROPERTY(QString, deletionTargetID, setDeletionTargetID)
    // Changes whenever the records the popups read change.
    VZ_READONLY_PROPERTY(int, revision, setRevision, 0)
    // The one short-lived highlight of a record opened from elsewhere (the
    // calendar, the search): every card, whatever its kind, compares its
    // identifier with it. Identifier text, empty while none.
    VZ_READONLY_PROPERTY(QString, spotlightHighlightedID, setSpotlightHighlightedID)
    // An editor's save runs (see isSaving()).
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)

public:
    using RecordKind = DeletionTarget::Kind;

    // How a section selects one of its records (by identifier), how it lets
    // go of a deleted one (only when that one is selected), and which one it
    // shows (none: nothing), so that a deletion the file did not take shows
    // its record again.
    struct SelectionHandlers
    {
        std::function<void(const QUuid &id, bool animated)> select;
        std::function<void(const QUuid &deletedID)> clearIfSelected;
        std::function<std::optional<QUuid>()> selected;
    };

    // Without a guard the chain keeps one of its own.
    SheetsState(SheetServices *services, UnsavedChangesGuard *guard, QObject *parent = nullptr);
    ~SheetsState() override;

    SheetChain *chain() const { return m_chain; }
    // The session's store, for the editors shown in the sheets.
    AppDataStore *store() const;
    UnsavedChangesGuard *unsavedChanges() const { return m_guard; }
    void setSelectionHandlers(RecordKind kind, SelectionHandlers handlers);

    // Deletion ---------------------------------------------------------------------
    // Asks for the confirmation of deleting a copy of the record.
    void requestDeletion(const DeletionTarget &target);
    // The same with the record read from the store: "project", "client", …
    // False when no such record is stored.
    Q_INVOKABLE bool requestDeletion(const QString &kindName, const QString &recordID);
    const std::optional<DeletionTarget> &deletionTarget() const { return m_deletionTarget; }
    Q_INVOKABLE void cancelDeletion();
    // The confirmation card of the pending deletion ("Annuler", "Supprimer").
    Q_INVOKABLE AppAlertConfig *deletionAlertConfig();
    // Removes the record, lets go of its selection and sheet, hands its media
    // to the store's clean-up and saves. When the write fails: "Suppression
    // impossible", and the record comes back where it stood, selected again
    // when it was and nothing else is.
    void performDeletion(const DeletionTarget &target);

    // Popups of linked records ---------------------------------------------------------
    // Each shows a copy of the record taken now; empty key when none is stored.
    Q_INVOKABLE QString openClientPopup(const QString &clientID);
    Q_INVOKABLE QString openLinkedDocumentPopup(const QString &documentID);
    Q_INVOKABLE QString openLinkedProjectPopup(const QString &projectID);
    // Over another popup: over the client popup, closing the inner one closes both.
    Q_INVOKABLE QString openNestedDocument(const QString &parentKey, const QString &documentID);
    Q_INVOKABLE QString openNestedProject(const QString &parentKey, const QString &projectID);
    // The popup's close button.
    Q_INVOKABLE void closePopup(const QString &key);
    // "Ouvrir dans …": selects the record in its section, shows the section,
    // then closes the popup.
    Q_INVOKABLE void openInSection(const QString &key);
    Q_INVOKABLE QString openInSectionLabel(const QString &key) const;
    // The client of a client popup (the clients section draws it with its own
    // panel), empty when the key names none.
    Q_INVOKABLE QString popupClientID(const QString &key) const;
    // The state a section gives the popups of a kind it draws ("clientPopup").
    void setPopupState(const QString &kind, QObject *state) { m_popupStates.insert(kind, state); }
    Q_INVOKABLE QObject *popupState(const QString &kind) const { return m_popupStates.value(kind); }
    // What a popup shows (see PopupContent); an empty value when the key names
    // no popup of that kind.
    Q_INVOKABLE DocumentPopupValue documentPopupContent(const QString &key) const;
    Q_INVOKABLE ProjectPopupValue projectPopupContent(const QString &key) const;

    // Opening a record from elsewhere ------------------------------------------------------
    // Selects the record in its section (nothing when the section gave no handler).
    void selectRecord(RecordKind kind, const QUuid &id, bool animated);
    // The documents list shows that kind; the accounting section that sub-tab.
    void setDocumentKindHandler(std::function<void(CommercialDocumentKind)> handler) { m_documentKindHandler = std::move(handler); }
    void showDocumentKind(CommercialDocumentKind kind);
    void setAccountingTabHandler(std::function<void(AccountingTab)> handler) { m_accountingTabHandler = std::move(handler); }
    void showAccountingTab(AccountingTab tab);
    // Each highlight lives its full time: a later one restarts the clock.
    void highlightRecord(const QUuid &id, int durationMs = recordHighlightMs);
    static constexpr int recordHighlightMs = 1500;
    static constexpr int accountingHighlightMs = 1800;

    // Payment and preview sheets ---------------------------------------------------------
    Q_INVOKABLE QString openAddEncaissement(const QString &documentID);
    Q_INVOKABLE QString openLateCharges(const QString &documentID);
    // The document a payment sheet works on, looked up now.
    Q_INVOKABLE PaymentSheetTargetValue paymentSheetTarget(const QString &key) const;
    Q_INVOKABLE QString openDocumentPreview(const QString &documentID);
    // What the preview sheet shows of its document.
    Q_INVOKABLE DocumentPreviewValue documentPreviewContent(const QString &key) const;
    // An imported PDF; a file that is not there shows "Fichier introuvable" and no sheet.
    Q_INVOKABLE QString openImportedPDFPreview(const QUrl &url);

    // Saves and their completions ------------------------------------------------------------
    // Starts the background save of an editor: false (and nothing done) while
    // another editor's save runs, for editors save one at a time. On success
    // `onSuccess`; on failure `onFailure` with the error, by default
    // "Enregistrement impossible".
    bool saveInBackground(std::function<void()> onSuccess, std::function<void(const QString &)> onFailure = {});
    // The same for an editor that has just put a new record into the store:
    // when the save fails, or is refused, `takeBack` takes what it added out
    // again, so that the sheet, still open, adds it once when its save is
    // pressed again.
    bool saveCreation(std::function<void()> takeBack, std::function<void()> onSuccess,
                      std::function<void(const QString &)> onFailure = {});
    // The same for a record of one of the kinds the sheets know: its list lets
    // go of `createdID` (none for an update).
    bool saveCreation(RecordKind kind, const std::optional<QUuid> &createdID, std::function<void()> onSuccess,
                      std::function<void(const QString &)> onFailure = {});
    // The same for an editor that has just changed stored records or settings:
    // when the save fails, or is refused, `putBack` (StorePutBack::putBack(),
    // taken once the edit is made) puts them back as the file holds them, so
    // that the lists never show an edit the file lacks and « Quitter » leaves
    // nothing of it; the sheet keeps what was typed for the next try.
    bool saveUpdate(std::function<void()> putBack, std::function<void()> onSuccess,
                    std::function<void(const QString &)> onFailure = {})
    {
        return saveCreation(std::move(putBack), std::move(onSuccess), std::move(onFailure));
    }
    // The save of a confirmed action (a deletion, a toggle, a setting, a
    // status): never refused nor dropped; while another save runs it is
    // written after it.
    void saveConfirmedAction(std::function<void()> onSuccess = {}, std::function<void(const QString &)> onFailure = {});
    // The same for a confirmed action that added something (a payment, a
    // converted or duplicated document): its failure takes the addition back.
    void saveConfirmedCreation(std::function<void()> takeBack, std::function<void()> onSuccess = {},
                               std::function<void(const QString &)> onFailure = {});
    // What takes a new record of a kind the sheets know out of the store again
    // (a document also leaves the activities' lists).
    std::function<void()> takeBackOf(RecordKind kind, const QUuid &id) const;
    // Whether an editor's save runs: editors show their save busy meanwhile
    // and ignore another press.
    bool isSaving() const { return m_saving; }
    // After a successful save: select the record found by its identifier (when
    // it is still stored) and close the editor's sheet.
    void finishEditorSave(RecordKind kind, const QUuid &id, const QString &sheetKind, bool animated);
    void finishProjectCreation(const QUuid &id) { finishEditorSave(RecordKind::project, id, QStringLiteral("projectForm"), true); }
    void finishProjectUpdate(const QUuid &id) { finishEditorSave(RecordKind::project, id, QStringLiteral("projectForm"), false); }
    void finishProjectEventSave(const QUuid &id) { finishEditorSave(RecordKind::project, id, QStringLiteral("projectEvent"), false); }
    // Hands the new client to the form that asked for it first, once.
    void finishClientCreation(const QUuid &id);
    void finishClientUpdate(const QUuid &id) { finishEditorSave(RecordKind::client, id, QStringLiteral("clientForm"), false); }
    void finishServiceCreation(const QUuid &id) { finishEditorSave(RecordKind::service, id, QStringLiteral("serviceForm"), true); }
    void finishServiceUpdate(const QUuid &id) { finishEditorSave(RecordKind::service, id, QStringLiteral("serviceForm"), false); }
    void finishDocumentCreation(const QUuid &id);
    void finishDocumentUpdate(const QUuid &id);
    void finishStockCreation(RecordKind kind, const QUuid &id) { finishEditorSave(kind, id, QStringLiteral("stockForm"), true); }
    void finishStockItemUpdate(const QUuid &id) { finishEditorSave(RecordKind::stock, id, QStringLiteral("stockForm"), false); }
    void finishWishlistItemUpdate(const QUuid &id) { finishEditorSave(RecordKind::wishlist, id, QStringLiteral("stockForm"), false); }
    // Closes the add-expense sheet, shows the purchases of the expense's month
    // and "Dépense enregistrée".
    void finishAccountingPurchaseCreation(const QUuid &id);
    void finishAccountingPurchaseUpdate() { closeSheetKind(QStringLiteral("editAccountingPurchase")); }
    void reselectDocumentAfterStatusChange(const QUuid &id);
    Q_INVOKABLE void closeSheetKind(const QString &kind);
    Q_INVOKABLE void showDocumentUpdateFailedToast(const QString &error);
    // "Enregistrement impossible" with the store's error.
    void showSaveFailedFeedback(const QString &error);
    Q_INVOKABLE void showAppearanceSavedToast();
    Q_INVOKABLE void showMenuSavedToast();
    // Offers "Passage automatique en Payé" through the documents section's handler.
    void checkDepositAutoPay(const QUuid &documentID);

    // What the sections hand over for the completions.
    void setQuickAddClientCallback(std::function<void(const QUuid &)> callback) { m_quickAddClientCallback = std::move(callback); }
    bool hasQuickAddClientCallback() const { return bool(m_quickAddClientCallback); }
    // The clients section opens its form for a new client over a calling sheet
    // (none: alone) and hands the client it creates to `created`.
    using QuickAddClientOpener = std::function<QString(const QString &parentKey, std::function<void(const QUuid &)> created)>;
    void setQuickAddClientOpener(QuickAddClientOpener opener) { m_quickAddClientOpener = std::move(opener); }
    // The key of the client form opened; empty without a clients section.
    QString openQuickAddClient(const QString &parentKey, std::function<void(const QUuid &)> created)
    {
        return m_quickAddClientOpener ? m_quickAddClientOpener(parentKey, std::move(created)) : QString();
    }
    void setDepositAutoPayHandler(std::function<void(const QUuid &documentID)> handler) { m_depositAutoPayHandler = std::move(handler); }
    // The accounting section shows its purchases of a year and month (1 to 12).
    void setAccountingPurchasesHandler(std::function<void(int year, int month)> handler) { m_accountingPurchasesHandler = std::move(handler); }

Q_SIGNALS:
    void isSavingChanged();

private:
    using PopupRecord = std::variant<ClientItem, CommercialDocumentItem, ProjectItem>;

    QString openPopup(const QString &parentKey, const QString &kind, PopupRecord record, bool closesParent);
    void select(RecordKind kind, const QUuid &id, bool animated);
    bool isStored(RecordKind kind, const QUuid &id) const;
    void bumpRevision();
    void sheetClosed(const QString &key);
    void startSave(bool editor, std::function<void()> takeBack, std::function<void()> onSuccess,
                   std::function<void(const QString &)> onFailure);
    void setEditorSaving(bool saving);
    void rewriteAfterTakeBack();
    void releaseUncertain(bool uncertain);

    SheetServices *m_services;
    UnsavedChangesGuard *m_guard;
    SheetChain *m_chain;
    QHash<int, SelectionHandlers> m_selections;
    std::optional<DeletionTarget> m_deletionTarget;
    QHash<QString, PopupRecord> m_popupRecords;
    QHash<QString, QPointer<QObject>> m_popupStates;
    bool m_saving = false;
    // Saves whose failure takes something back, still being written.
    int m_uncertainSaves = 0;
    std::function<void(const QUuid &)> m_quickAddClientCallback;
    QuickAddClientOpener m_quickAddClientOpener;
    std::function<void(const QUuid &)> m_depositAutoPayHandler;
    std::function<void(int, int)> m_accountingPurchasesHandler;
    std::function<void(CommercialDocumentKind)> m_documentKindHandler;
    std::function<void(AccountingTab)> m_accountingTabHandler;
    QTimer *m_spotlightClear = nullptr;
};
