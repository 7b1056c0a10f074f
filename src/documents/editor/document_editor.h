#pragma once

// The quote and invoice editor of the "documentForm" sheet: the two wizard
// pages of a new document, then the form. It holds a DocumentForm and turns the
// controls' changes into calls on it; "Créer le document" and "Enregistrer"
// write it into the store and save in the background once.
//
//   DocumentEditor { id: editor }
//   Component.onCompleted: editor.begin(sheets, sheetKey, editing, payload)

#include "documents/document_form.h"
#include "documents/editor/catalog_picker_rows.h"
#include "model/tag_client_records.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class AppDataStore;
class SheetsState;

Q_MOC_INCLUDE("sheets/sheets_state.h")

// The lines of the form, one row each. Rows change in place while the user
// types, so that the fields keep their focus; adding or removing resets.
class DocumentLinesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the document editor.")

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        KindRole,
        LabelRole,
        TitleRole,
        DetailsRole,
        PriceTextRole,
        QuantityTextRole,
        TvaRateRole,
        TvaLabelRole,
        OfferedRole,
        LineDiscountEnabledRole,
        LineDiscountIsPercentRole,
        LineDiscountTextRole,
        DiscountIsPercentRole,
        PrestationTypeRole,
        CatalogTitleRole,
        LinkedRole,
        ExpandedRole,
        ShowsTotalsRole,
        TotalsTextRole,
        PriceRefusalRole,
        QuantityRefusalRole,
        LineDiscountRefusalRole,
    };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void refresh(const QList<CommercialDocumentLine> &lines, const QSet<qsizetype> &expanded,
                 const QList<ServiceItem> &services);
    // The refusal shown under a number field of a row ("price", "quantity",
    // "lineDiscount"); an empty text takes it away.
    void setRefusal(qsizetype row, const QString &field, const QString &text);
    bool hasRefusals() const;
    void clearRefusals();

private:
    QString refusal(const CommercialDocumentLine &line, const QString &field) const;

    QList<CommercialDocumentLine> m_lines;
    QHash<QUuid, QHash<QString, QString>> m_refusals;
    QSet<qsizetype> m_expanded;
    QList<ServiceItem> m_services;
};

class DocumentEditor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(QString wizardKind READ wizardKind NOTIFY changed)
    Q_PROPERTY(QString wizardSource READ wizardSource NOTIFY changed)
    Q_PROPERTY(bool goingBack READ goingBack NOTIFY changed)
    Q_PROPERTY(bool canAdvance READ canAdvance NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(QString sourceKind READ sourceKind NOTIFY changed)
    Q_PROPERTY(QString number READ number NOTIFY changed)
    Q_PROPERTY(bool numberIsAuto READ numberIsAuto NOTIFY changed)
    Q_PROPERTY(QDateTime issueDate READ issueDate NOTIFY changed)
    Q_PROPERTY(bool hasValidityDate READ hasValidityDate NOTIFY changed)
    Q_PROPERTY(QDateTime validityDate READ validityDate NOTIFY changed)
    Q_PROPERTY(int dueDays READ dueDays NOTIFY changed)
    Q_PROPERTY(QString dueDaysLabel READ dueDaysLabel NOTIFY changed)
    Q_PROPERTY(QString clientID READ clientID NOTIFY changed)
    Q_PROPERTY(QString clientName READ clientName NOTIFY changed)
    Q_PROPERTY(QVariantList projects READ projects NOTIFY changed)
    Q_PROPERTY(QString projectsSummary READ projectsSummary NOTIFY changed)
    Q_PROPERTY(QString notes READ notes NOTIFY changed)
    Q_PROPERTY(QString paymentTerms READ paymentTerms NOTIFY changed)
    Q_PROPERTY(QUrl importedPDFURL READ importedPDFURL NOTIFY changed)
    Q_PROPERTY(QString importedPDFName READ importedPDFName NOTIFY changed)
    // The imported PDF when it may be shown and opened (a file of the session's
    // media), else empty; importedPDFRefusal says why not.
    Q_PROPERTY(QUrl importedPDFPreviewURL READ importedPDFPreviewURL NOTIFY changed)
    Q_PROPERTY(QString importedPDFRefusal READ importedPDFRefusal NOTIFY changed)
    Q_PROPERTY(DocumentLinesModel *lines READ lines CONSTANT)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY changed)
    Q_PROPERTY(bool canAddDiscount READ canAddDiscount NOTIFY changed)
    Q_PROPERTY(bool canAddDeposit READ canAddDeposit NOTIFY changed)
    Q_PROPERTY(bool canRemoveLines READ canRemoveLines NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    explicit DocumentEditor(QObject *parent = nullptr);
    ~DocumentEditor() override;

    // Prepares the form: the document of `payload["documentID"]` when editing,
    // else a new quote (kind `payload["type"]` pre-chosen on the first page),
    // with the client and activity of the payload when given.
    Q_INVOKABLE void begin(SheetsState *sheets, const QString &sheetKey, bool editing, const QVariant &payload);
    // The same without a sheet, on a store (tests, the benchmark).
    void beginWithStore(AppDataStore *store, bool editing, const QVariantMap &payload);

    bool active() const { return !m_store.isNull(); }
    bool editing() const { return m_editing; }
    int step() const { return m_step; }
    QString wizardKind() const;
    QString wizardSource() const;
    bool goingBack() const { return m_goingBack; }
    bool canAdvance() const;
    QString title() const { return m_form.editorTitle(); }
    QString kind() const;
    QString sourceKind() const;
    QString number() const { return m_form.number; }
    bool numberIsAuto() const { return m_form.numberIsAuto; }
    QDateTime issueDate() const { return m_form.issueDate; }
    bool hasValidityDate() const { return m_form.validityDate.has_value(); }
    QDateTime validityDate() const;
    int dueDays() const { return m_form.dueDays; }
    QString dueDaysLabel() const { return m_form.dueDaysLabel(); }
    QString clientID() const;
    QString clientName() const;
    QVariantList projects() const;
    QString projectsSummary() const;
    QString notes() const { return m_form.notes; }
    QString paymentTerms() const { return m_form.paymentTerms; }
    QUrl importedPDFURL() const { return m_form.importedPDFURL.value_or(QUrl()); }
    QString importedPDFName() const;
    QUrl importedPDFPreviewURL() const;
    QString importedPDFRefusal() const;
    DocumentLinesModel *lines() const { return m_lines; }
    int lineCount() const { return int(m_form.lines.size()); }
    bool canAddDiscount() const { return m_form.canAddDiscount(); }
    bool canAddDeposit() const { return m_form.canAddDeposit(); }
    bool canRemoveLines() const { return m_form.canRemoveLines(); }
    bool saving() const;
    int revision() const { return m_revision; }

    const DocumentForm &form() const { return m_form; }
    AppDataStore *store() const;
    // The document the form describes now (what the live preview draws).
    CommercialDocumentItem document() const;

    // Wizard ------------------------------------------------------------------------------
    Q_INVOKABLE void chooseKind(const QString &kind);
    Q_INVOKABLE void chooseSource(const QString &source);
    // The next button of the current page: nothing until a card is chosen.
    Q_INVOKABLE void advance();
    Q_INVOKABLE void goBack();

    // Références ------------------------------------------------------------------------
    Q_INVOKABLE void setNumber(const QString &number);
    Q_INVOKABLE void generateNumber();
    Q_INVOKABLE void setIssueDay(int year, int month, int day);
    Q_INVOKABLE void setValidityDay(int year, int month, int day);
    Q_INVOKABLE void addDefaultValidityDate();
    Q_INVOKABLE void clearValidityDate();

    // Client and activities ----------------------------------------------------------------
    // An empty identifier clears the client.
    Q_INVOKABLE void setClient(const QString &clientID);
    // The add-client sheet over this one; the client created becomes the document's.
    Q_INVOKABLE void beginQuickAddClient();
    // Adds or removes one activity; a fourth one is not added.
    Q_INVOKABLE void setProjectSelected(const QString &projectID, bool selected);

    // Contenu --------------------------------------------------------------------------
    Q_INVOKABLE void setDueDays(int days);
    Q_INVOKABLE void addLine(const QString &kind);
    Q_INVOKABLE void removeLine(int position);
    Q_INVOKABLE void toggleLine(int position);
    // "title", "details"
    Q_INVOKABLE void setLineText(int position, const QString &field, const QString &text);
    // "price", "quantity", "lineDiscount": typed numbers (comma or point).
    Q_INVOKABLE void setLineNumber(int position, const QString &field, const QString &text);
    // "offered", "lineDiscountEnabled", "lineDiscountIsPercent", "discountIsPercent"
    Q_INVOKABLE void setLineFlag(int position, const QString &field, bool value);
    Q_INVOKABLE void setLineVatRate(int position, double rate);
    Q_INVOKABLE void setLinePrestationType(int position, int type);
    Q_INVOKABLE QVariantList vatRates() const;
    Q_INVOKABLE QStringList prestationTypeLabels() const;
    // The catalogue picker of a line for a search text.
    Q_INVOKABLE CatalogPickerValue catalogPicker(int position, const QString &search) const;
    Q_INVOKABLE void fillLineFromService(int position, const QString &serviceID);
    Q_INVOKABLE void unlinkLineService(int position);

    // Imported PDF ---------------------------------------------------------------------
    // Copies a local PDF into the session's media; false for anything else.
    Q_INVOKABLE bool importPDF(const QUrl &url);
    // Asks for a PDF in the open panel, then imports it.
    Q_INVOKABLE void chooseImportedPDF();
    // A drop: each local PDF (extension in any case) is imported, the last one
    // stays; other files are ignored. True when one was a PDF.
    Q_INVOKABLE bool dropURLs(const QList<QUrl> &urls);
    Q_INVOKABLE static bool acceptsDrop(const QList<QUrl> &urls);
    Q_INVOKABLE void removePDF();
    // Opens the imported PDF with the desktop's viewer; false when refused.
    Q_INVOKABLE bool openImportedPDF();

    Q_INVOKABLE void setNotes(const QString &notes);
    Q_INVOKABLE void setPaymentTerms(const QString &terms);

    // "Créer le document" or "Enregistrer": false when refused or while a save
    // runs. A failed creation takes the new document out of the store again.
    Q_INVOKABLE bool save();

Q_SIGNALS:
    void changed();
    void savingChanged();

private:
    void touch();
    void resetFrom(const DocumentForm &form);

    QPointer<SheetsState> m_sheets;
    QPointer<AppDataStore> m_store;
    QString m_sheetKey;
    bool m_editing = false;
    int m_step = 1;
    std::optional<CommercialDocumentKind> m_wizardKind;
    std::optional<CommercialDocumentSourceKind> m_wizardSource;
    bool m_goingBack = false;
    bool m_ownSaving = false;
    DocumentForm m_form;
    QUuid m_previewID;
    DocumentLinesModel *m_lines;
    int m_revision = 0;
};
