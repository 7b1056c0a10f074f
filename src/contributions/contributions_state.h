#pragma once

// The "Cotisations" tab of the accounting section: the declarations by year,
// the declaration sheet with its attachments, the attachment viewer, the
// contribution settings sheet with the reminders, and the automatic monthly
// declaration, run after every change of the documents or of the receipts
// book's exclusions and when the main window comes up. Every save goes
// through the store's writer; a row action is written after a save running.

#include "model/urssaf_records.h"
#include "platform/property.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace AutomaticDeclaration {
struct Run;
}

class AppDataStore;
class ContributionSettingsState;
class DeclarationFormState;
class DeclarationsModel;
class SectionServices;
class SystemNotifications;

Q_MOC_INCLUDE("contributions/contribution_settings_state.h")
Q_MOC_INCLUDE("contributions/declaration_form_state.h")
Q_MOC_INCLUDE("contributions/declarations_model.h")

class ContributionsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the accounting section.")
    Q_PROPERTY(DeclarationsModel *declarations READ declarations CONSTANT)
    Q_PROPERTY(DeclarationFormState *form READ form CONSTANT)
    Q_PROPERTY(ContributionSettingsState *settingsDraft READ settingsDraft CONSTANT)
    VZ_READONLY_PROPERTY(bool, hasDeclarations, setHasDeclarations, false)
    // The row shown with its ring for a moment (the window's one highlight); empty when none.
    Q_PROPERTY(QString highlightedURSSAFDeclarationID READ highlightedURSSAFDeclarationID NOTIFY highlightChanged)
    // The attachment viewer's copy of the declaration: its files' names, "" when absent.
    VZ_READONLY_PROPERTY(bool, viewerHasDeclaration, setViewerHasDeclaration, false)
    VZ_READONLY_PROPERTY(QString, viewerDeclarationFileName, setViewerDeclarationFileName)
    VZ_READONLY_PROPERTY(QString, viewerPaymentFileName, setViewerPaymentFileName)

public:
    // The two attachments of a declaration.
    enum Attachment { DeclarationFile, PaymentFile };
    Q_ENUM(Attachment)

    static const QString declarationSheet;
    static const QString settingsSheet;
    static const QString viewerSheet;
    static const QString previewSheet;

    ContributionsState(AppDataStore *store, SectionServices *services, QObject *parent = nullptr);
    ~ContributionsState() override;

    DeclarationsModel *declarations() const { return m_model; }
    DeclarationFormState *form() const { return m_form; }
    ContributionSettingsState *settingsDraft() const { return m_settingsDraft; }
    QString highlightedURSSAFDeclarationID() const;

    // "Now" for the periods and the automatic declaration; a test fixes it.
    void setClock(std::function<QDateTime()> clock);

    // The tab ------------------------------------------------------------------------------
    // "Nouveau" on this tab: a new declaration of the period that has just ended.
    Q_INVOKABLE void openNewDeclaration();
    Q_INVOKABLE void editURSSAFDeclaration(const QString &declarationID);
    Q_INVOKABLE void toggleURSSAFPaid(const QString &declarationID);
    Q_INVOKABLE void toggleURSSAFDeclared(const QString &declarationID);
    // Asks first with the alert card; "Supprimer" removes it and its unused files.
    Q_INVOKABLE void deleteURSSAFDeclaration(const QString &declarationID);
    Q_INVOKABLE void openURSSAFAttachments(const QString &declarationID);

    // The declaration sheet ------------------------------------------------------------------
    // False when the form was refused or a save is running (the sheet stays open).
    Q_INVOKABLE bool saveUrssafDeclaration();
    Q_INVOKABLE void prefillFromRecipeBook();
    // The open panel of a slot: the file picked is copied by the save.
    Q_INVOKABLE void chooseURSSAFAttachment(Attachment slot);
    // A drop on a slot: the first local file is copied at once.
    Q_INVOKABLE bool acceptAttachmentDrop(Attachment slot, const QList<QUrl> &urls);
    Q_INVOKABLE void clearAttachment(Attachment slot);

    // The attachment viewer ---------------------------------------------------------------
    Q_INVOKABLE void previewAttachment(Attachment kind);
    Q_INVOKABLE void exportAttachmentAs(Attachment kind);
    // The file the preview sheet shows; empty when it is not in the media folder.
    Q_INVOKABLE QUrl previewURL(const QString &sheetKey) const;

    // The contribution settings sheet --------------------------------------------------------
    Q_INVOKABLE void openSettings();
    // Saves the draft, reschedules the reminders and closes the sheet.
    Q_INVOKABLE bool saveUrssafSettings();

    // The automatic monthly declaration: now, once the current event is handled
    // (over many invoices, once the pool has worked it out).
    void scheduleAutomaticDeclaration();
    void generateAutomaticURSSAFDeclarations();
    static constexpr qsizetype backgroundDeclarationDocuments = 5000;
    // Whether a run is on its way on the pool.
    bool isAutomaticDeclarationPending() const { return m_automaticWaiting; }

Q_SIGNALS:
    // A notification of the declarations was opened: the tab should show.
    void showRequested();
    void highlightChanged();

private:
    QDateTime now() const;
    void refresh();
    void applyAutomaticRun(const AutomaticDeclaration::Run &run);
    std::optional<URSSAFDeclaration> declarationByID(const QString &declarationID) const;
    void toggleFlag(const QString &declarationID, bool paid);
    void performDeletion(const QUuid &id);
    void presentAlert(const QString &icon, const QString &title, const QString &message);
    void markSheetDirty(const QString &sheetKind);
    std::optional<QUrl> viewerURL(Attachment kind) const;

    AppDataStore *m_store;
    SectionServices *m_services;
    DeclarationsModel *m_model;
    DeclarationFormState *m_form;
    ContributionSettingsState *m_settingsDraft;
    std::function<QDateTime()> m_clock;
    std::optional<QUuid> m_editingID;
    std::optional<URSSAFDeclaration> m_viewerDeclaration;
    // Files the declaration sheet copied into the media folder since it opened.
    QList<QUrl> m_sheetCopies;
    QTimer m_automaticRun{this};
    quint64 m_automaticGeneration = 0;
    bool m_automaticWaiting = false;
    bool m_automaticAgain = false;
    QList<QUuid> m_seenExcludedIDs;
    QList<QUuid> m_seenExcludedPaymentIDs;
};
