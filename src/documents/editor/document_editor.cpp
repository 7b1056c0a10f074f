/*
 * Holds the form that creates or edits a quote or an invoice, together with the list model that
 * shows its lines. begin or beginWithStore loads a stored document or prepares a new one; a new
 * one passes two choice steps before the form at step 3, while a stored one starts there. Edits go
 * into m_form, then touch raises the revision, brings the line model in step and emits changed.
 * Saving writes the form into the store first, then asks the sheets layer to save, handing it the
 * means to undo the store change if that fails.
 */
#include "documents/editor/document_editor.h"

#include "components/french_format.h"
#include "components/system_alerts.h"
#include "components/unsaved_changes.h"
#include "documents/document_lines.h"
#include "model/picked_day.h"
#include "model/project_records.h"
#include "model/record_ids.h"
#include "platform/media_access.h"
#include "section/file_panels.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "sheets/store_put_back.h"
#include "store/app_data_store.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// No id becomes an empty string. Ids are written without braces here and in the rows, so the texts
// can be compared with each other.
QString textOf(const std::optional<QUuid> &id)
{
    return id ? id->toString(QUuid::WithoutBraces) : QString();
}

QString kindName(CommercialDocumentKind kind)
{
    return kind == CommercialDocumentKind::invoice ? QStringLiteral("invoice") : QStringLiteral("quote");
}

// The match is exact, case included. Any other text gives no kind, so an unknown name is never
// taken for a quote.
std::optional<CommercialDocumentKind> kindFromName(const QString &name)
{
    if (name == QLatin1String("invoice"))
        return CommercialDocumentKind::invoice;
    if (name == QLatin1String("quote"))
        return CommercialDocumentKind::quote;
    return std::nullopt;
}

QString sourceName(CommercialDocumentSourceKind source)
{
    return source == CommercialDocumentSourceKind::importedPDF ? QStringLiteral("importedPDF") : QStringLiteral("editor");
}

// Judges by the suffix and not by the content: an existing local "Devis.PDF" passes, while a
// remote URL or a folder named "a.pdf" does not.
bool isPDF(const QUrl &url)
{
    return url.isLocalFile() && QFileInfo(url.toLocalFile()).suffix().toLower() == QLatin1String("pdf")
           && QFileInfo(url.toLocalFile()).isFile();
}

} // namespace

// Lines model ---------------------------------------------------------------------------------

int DocumentLinesModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: only the invisible root has rows, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant DocumentLinesModel::data(const QModelIndex &index, int role) const
{
    // A valid index can still lie past the end of the list, hence the second test.
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const CommercialDocumentLine &line = m_lines.at(index.row());
    switch (role) {
    case IdRole: return line.id.toString(QUuid::WithoutBraces);
    case KindRole:
        return line.kind == CommercialDocumentLineKind::discount ? QStringLiteral("discount")
               : line.kind == CommercialDocumentLineKind::deposit ? QStringLiteral("deposit")
                                                                  : QStringLiteral("service");
    // The label depends on the other lines as well, so the whole list is passed. This is why
    // refresh signals rows whose own content did not change.
    case LabelRole: return DocumentLines::lineLabel(m_lines, index.row());
    case TitleRole: return line.title;
    case DetailsRole: return line.details;
    // This is the stored number put into text. After a refused entry it still shows the last
    // number that could be read.
    case PriceTextRole: return DocumentLines::lineAmountText(line.priceTTC);
    case QuantityTextRole: return DocumentLines::lineQuantityText(line.quantity);
    case TvaRateRole: return line.tvaRate;
    case TvaLabelRole: return DocumentLines::vatRateLabel(line.tvaRate);
    case OfferedRole: return line.isOffered;
    case LineDiscountEnabledRole: return line.lineDiscountEnabled;
    case LineDiscountIsPercentRole: return line.lineDiscountIsPercent;
    case LineDiscountTextRole: return DocumentLines::lineAmountText(line.lineDiscountValue);
    case DiscountIsPercentRole: return line.discountIsPercent;
    case PrestationTypeRole: return int(line.prestationType);
    case CatalogTitleRole: return DocumentLines::catalogButtonTitle(line, m_services);
    case LinkedRole: return line.linkedServiceID.has_value();
    // Expansion is kept by row position and not by line id, so m_expanded has to be replaced
    // whenever the lines are.
    case ExpandedRole: return m_expanded.contains(index.row());
    case ShowsTotalsRole: return DocumentLines::showsLineTotals(line);
    case TotalsTextRole: {
        // Totals are worked out again at each read, so a signal for the row is enough to bring
        // them up to date.
        const DocumentLines::LineTotals totals = DocumentLines::lineTotals(line);
        return QStringLiteral("HT : %1 · TVA : %2 · TTC : %3")
            .arg(FrenchFormat::euro(totals.unitPriceHT), FrenchFormat::euro(totals.vat),
                 FrenchFormat::euro(totals.totalTTC));
    }
    case PriceRefusalRole: return refusal(line, QStringLiteral("price"));
    case QuantityRefusalRole: return refusal(line, QStringLiteral("quantity"));
    case LineDiscountRefusalRole: return refusal(line, QStringLiteral("lineDiscount"));
    default: return {};
    }
}

QHash<int, QByteArray> DocumentLinesModel::roleNames() const
{
    return {
        {IdRole, "lineID"},
        {KindRole, "lineKind"},
        {LabelRole, "label"},
        {TitleRole, "title"},
        {DetailsRole, "details"},
        {PriceTextRole, "priceText"},
        {QuantityTextRole, "quantityText"},
        {TvaRateRole, "tvaRate"},
        {TvaLabelRole, "tvaLabel"},
        {OfferedRole, "offered"},
        {LineDiscountEnabledRole, "lineDiscountEnabled"},
        {LineDiscountIsPercentRole, "lineDiscountIsPercent"},
        {LineDiscountTextRole, "lineDiscountText"},
        {DiscountIsPercentRole, "discountIsPercent"},
        {PrestationTypeRole, "prestationType"},
        {CatalogTitleRole, "catalogTitle"},
        {LinkedRole, "linked"},
        {ExpandedRole, "expanded"},
        {ShowsTotalsRole, "showsTotals"},
        {TotalsTextRole, "totalsText"},
        {PriceRefusalRole, "priceRefusal"},
        {QuantityRefusalRole, "quantityRefusal"},
        {LineDiscountRefusalRole, "lineDiscountRefusal"},
    };
}

QString DocumentLinesModel::refusal(const CommercialDocumentLine &line, const QString &field) const
{
    // Refusals are found by line id and then by field, so they follow a line when rows move. A
    // missing entry reads as an empty string, which means no refusal.
    return m_refusals.value(line.id).value(field);
}

// Keeps the rule that a line has an entry in m_refusals only while at least one of its fields is
// refused; hasRefusals tests for that entry alone. With price and quantity both refused,
// correcting the price leaves the entry, and correcting the quantity then removes it.
void DocumentLinesModel::setRefusal(qsizetype row, const QString &field, const QString &text)
{
    // An unchanged text stops here, before the lookup below would create an empty entry for a line
    // that has no refusal.
    if (row < 0 || row >= m_lines.size() || refusal(m_lines.at(row), field) == text)
        return;
    QHash<QString, QString> &refusals = m_refusals[m_lines.at(row).id];
    if (text.isEmpty())
        refusals.remove(field);
    else
        refusals.insert(field, text);
    // The reference refusals points into this hash, so it must not be used after the removal.
    if (refusals.isEmpty())
        m_refusals.remove(m_lines.at(row).id);
    Q_EMIT dataChanged(index(int(row)), index(int(row)));
}

// Goes through the lines present and not through m_refusals: the entry of a removed line stays in
// the hash and must not block saving.
bool DocumentLinesModel::hasRefusals() const
{
    for (const CommercialDocumentLine &line : m_lines) {
        if (m_refusals.contains(line.id))
            return true;
    }
    return false;
}

void DocumentLinesModel::clearRefusals()
{
    if (m_refusals.isEmpty())
        return;
    m_refusals.clear();
    // An empty list has no first or last index to signal.
    if (!m_lines.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_lines.size() - 1)));
}

// Compares line ids to choose the smallest change the views need. From A B C, the list A B C D is
// an append, A C is the removal of row 1, the same ids are updates in place, and B A C is a reset.
// m_lines holds the previous rows until the chosen branch replaces them.
void DocumentLinesModel::refresh(const QList<CommercialDocumentLine> &lines, const QSet<qsizetype> &expanded,
                                 const QList<ServiceItem> &services)
{
    // Rows are added at the end and removed one at a time: insert or remove
    // those rows only, so that the other cards keep their state.
    const auto sameID = [](const CommercialDocumentLine &a, const CommercialDocumentLine &b) { return a.id == b.id; };
    const qsizetype common = std::min(lines.size(), m_lines.size());
    // The size test comes first because std::equal reads as many items from lines as m_lines
    // holds.
    const bool appended = lines.size() > m_lines.size()
                          && std::equal(m_lines.cbegin(), m_lines.cend(), lines.cbegin(), sameID);
    qsizetype removed = -1;
    // i stops at the first differing id, and the rest must match the old rows shifted by one. From
    // A B C D to A B D, i stops at 2 and D matches old row 3, so row 2 was removed. If the last
    // row went, i reaches the end and the empty remainder matches.
    if (lines.size() + 1 == m_lines.size()) {
        qsizetype i = 0;
        while (i < lines.size() && lines.at(i).id == m_lines.at(i).id)
            ++i;
        if (std::equal(lines.cbegin() + i, lines.cend(), m_lines.cbegin() + i + 1, sameID))
            removed = i;
    }
    const bool sameRows = lines.size() == m_lines.size()
                          && std::equal(m_lines.cbegin(), m_lines.cend(), lines.cbegin(), sameID);
    // Anything else, such as another document being loaded or two lines gone at once, is a reset.
    // All three members change inside it, so views never read a mix of old and new.
    if (!appended && removed < 0 && !sameRows) {
        beginResetModel();
        m_lines = lines;
        m_expanded = expanded;
        m_services = services;
        endResetModel();
        return;
    }
    // The removal comes before the updates, so that position i means the same line in both lists
    // during the loop below.
    if (removed >= 0) {
        beginRemoveRows(QModelIndex(), int(removed), int(removed));
        m_lines.removeAt(removed);
        endRemoveRows();
    }
    // The comparison must come before the assignment. Services matter to each row because the
    // catalogue button title is derived from them.
    const bool servicesChanged = services != m_services;
    m_services = services;
    const QSet<qsizetype> previousExpanded = m_expanded;
    m_expanded = expanded;
    // The label of a line counts the lines of its kind before it.
    const qsizetype relabelFrom = removed >= 0 ? removed : lines.size();
    // Content and expansion are stored before a row is signalled, since views read data while
    // handling dataChanged. Without a removal, relabelFrom is lines.size(), which the loop never
    // reaches. Removing row 1 of four signals the new rows 1 and 2 even if their lines are equal.
    for (qsizetype i = 0; i < std::min(common, m_lines.size()); ++i) {
        // Expansion belongs to positions, so the old and new sets are compared at the same
        // position.
        const bool changed = servicesChanged || i >= relabelFrom || lines.at(i) != m_lines.at(i)
                             || expanded.contains(i) != previousExpanded.contains(i);
        m_lines[i] = lines.at(i);
        if (changed)
            Q_EMIT dataChanged(index(int(i)), index(int(i)));
    }
    if (appended) {
        // The last row given to beginInsertRows is included: going from 2 lines to 4 announces
        // rows 2 to 3.
        beginInsertRows(QModelIndex(), int(m_lines.size()), int(lines.size() - 1));
        for (qsizetype i = m_lines.size(); i < lines.size(); ++i)
            m_lines.append(lines.at(i));
        endInsertRows();
    }
}

// Editor -------------------------------------------------------------------------------------

DocumentEditor::DocumentEditor(QObject *parent)
    : QObject(parent)
    , m_previewID(QUuid::createUuid())
    , m_lines(new DocumentLinesModel(this))
{
}

DocumentEditor::~DocumentEditor() = default;

// Ties the editor to a sheet and starts its form. It may be called again, with the same
// SheetsState or another one.
void DocumentEditor::begin(SheetsState *sheets, const QString &sheetKey, bool editing, const QVariant &payload)
{
    // Drops every connection from the former SheetsState, so that its saves no longer signal this
    // editor.
    if (m_sheets && m_sheets != sheets) {
        disconnect(m_sheets, nullptr, this, nullptr);
    }
    // Connects only when the object differs, so a second begin on the same one does not double the
    // signal. This has to come before m_sheets is assigned.
    if (sheets && m_sheets != sheets)
        connect(sheets, &SheetsState::isSavingChanged, this, &DocumentEditor::savingChanged);
    m_sheets = sheets;
    m_sheetKey = sheetKey;
    if (sheets && !sheetKey.isEmpty()) {
        // The chain keeps the save action and could call it once the editor is gone; the guarded
        // pointer then makes it do nothing.
        const QPointer<DocumentEditor> self(this);
        sheets->chain()->setSaveAction(sheetKey, [self] {
            if (self)
                self->save();
        });
    }
    beginWithStore(sheets ? sheets->store() : nullptr, editing, payload.toMap());
}

// Starts the form from the payload. m_editing depends on whether documentID is found in the store,
// not on the argument; an id that is not found gives a new document.
void DocumentEditor::beginWithStore(AppDataStore *store, bool /*editing*/, const QVariantMap &payload)
{
    m_store = store;
    m_editing = false;
    m_step = 1;
    m_wizardKind.reset();
    m_wizardSource.reset();
    m_goingBack = false;
    // Refusals belong to the previous form and would otherwise block saving if the same lines were
    // loaded again.
    m_lines->clearRefusals();
    if (!store) {
        touch();
        return;
    }
    const auto documentID = uuidOf(payload.value(QStringLiteral("documentID")).toString());
    std::optional<CommercialDocumentItem> stored;
    if (documentID) {
        for (const CommercialDocumentItem &document : store->documents()) {
            if (document.id == *documentID) {
                stored = document;
                break;
            }
        }
    }
    if (stored) {
        m_editing = true;
        // The kind and source are already part of a stored document, so both choice steps are
        // skipped.
        m_step = 3;
        m_form = DocumentForm::loaded(*stored);
    } else {
        // The form starts with the quote statuses; advance passes those of the kind finally
        // chosen.
        m_form = DocumentForm::prepared(store->documents(), store->quoteStatuses());
        // A kind named by the caller is chosen on the first page already.
        if (const auto kind = kindFromName(payload.value(QStringLiteral("type")).toString()))
            m_wizardKind = kind;
        if (const auto client = uuidOf(payload.value(QStringLiteral("clientID")).toString()))
            m_form.clientID = client;
        if (const auto project = uuidOf(payload.value(QStringLiteral("projectID")).toString())) {
            for (const ProjectItem &item : store->projects()) {
                if (item.id == *project) {
                    m_form.projectIDs = {*project};
                    // A client named in the payload wins. The client of the project only fills the
                    // gap, and a project not found in the store changes nothing.
                    if (!m_form.clientID && item.linkedClientID)
                        m_form.clientID = item.linkedClientID;
                }
            }
        }
    }
    touch();
}

// Tells the choice made on the first page, empty when there is none yet. It can differ from
// kind(), which reads the form and takes the choice only on advance.
QString DocumentEditor::wizardKind() const
{
    return m_wizardKind ? kindName(*m_wizardKind) : QString();
}

QString DocumentEditor::wizardSource() const
{
    return m_wizardSource ? sourceName(*m_wizardSource) : QString();
}

// Step 3 has nothing after it: it ends by saving, so this is false there.
bool DocumentEditor::canAdvance() const
{
    return m_step == 1 ? m_wizardKind.has_value() : m_step == 2 ? m_wizardSource.has_value() : false;
}

QString DocumentEditor::kind() const
{
    return kindName(m_form.kind);
}

QString DocumentEditor::sourceKind() const
{
    return sourceName(m_form.sourceKind);
}

QDateTime DocumentEditor::validityDate() const
{
    // Gives the current time when no date is set, without storing it: the form still has no
    // validity date.
    return m_form.validityDate.value_or(QDateTime::currentDateTimeUtc());
}

QString DocumentEditor::clientID() const
{
    return textOf(m_form.clientID);
}

// The invitation to choose also stands for a client that is no longer in the store.
QString DocumentEditor::clientName() const
{
    if (m_store && m_form.clientID) {
        for (const ClientItem &client : m_store->clients()) {
            if (client.id == *m_form.clientID)
                return client.displayName();
        }
    }
    return QStringLiteral("Choisir un client");
}

QVariantList DocumentEditor::projects() const
{
    QVariantList rows;
    if (!m_store)
        return rows;
    // The form decides which projects are offered; the tick comes from its own selection.
    for (const ProjectItem &project : m_form.offeredProjects(m_store->projects())) {
        rows << QVariantMap{{QStringLiteral("id"), project.id.toString(QUuid::WithoutBraces)},
                            {QStringLiteral("title"), project.title},
                            {QStringLiteral("selected"), m_form.projectIDs.contains(project.id)}};
    }
    return rows;
}

QString DocumentEditor::projectsSummary() const
{
    if (!m_store || m_form.projectIDs.isEmpty())
        return QStringLiteral("Aucune activité");
    QStringList titles;
    // Titles follow the order of the selection, not that of the store. Ids without a project are
    // passed over, and if none is found the text is the same as for an empty selection.
    for (const QUuid &id : m_form.projectIDs) {
        for (const ProjectItem &project : m_store->projects()) {
            if (project.id == id)
                titles << project.title;
        }
    }
    return titles.isEmpty() ? QStringLiteral("Aucune activité") : titles.join(QStringLiteral(", "));
}

QString DocumentEditor::importedPDFName() const
{
    return m_form.importedPDFURL ? m_form.importedPDFURL->fileName() : QString();
}

namespace {

// The preview, the refusal text and the opening all go through this decision, so they agree on
// which file may be used. It is made again at each call, from the session's current media folder.
MediaAccess::Decision importedPDFDecision(const AppDataStore *store, const std::optional<QUrl> &url)
{
    if (!store || !url)
        return {};
    return MediaAccess::storedFile(*url, store->sessionMediaFolderURL().toLocalFile(), MediaAccess::FileKind::pdf);
}

} // namespace

QUrl DocumentEditor::importedPDFPreviewURL() const
{
    const MediaAccess::Decision decision = importedPDFDecision(m_store, m_form.importedPDFURL);
    return decision.usable() && !decision.path.isEmpty() ? QUrl::fromLocalFile(decision.path) : QUrl();
}

QString DocumentEditor::importedPDFRefusal() const
{
    return importedPDFDecision(m_store, m_form.importedPDFURL).refusal;
}

bool DocumentEditor::openImportedPDF()
{
    return MediaAccess::openFile(importedPDFDecision(m_store, m_form.importedPDFURL));
}

// m_ownSaving covers the save started here, the other flag any save of the sheets layer. save
// refuses to start while either is set.
bool DocumentEditor::saving() const
{
    return m_ownSaving || (m_sheets && m_sheets->isSaving());
}

CommercialDocumentItem DocumentEditor::document() const
{
    // A new document has no id yet, so it borrows m_previewID, set once per editor: successive
    // previews keep the same id.
    return m_form.makeDocument(m_form.editingDocumentID.value_or(m_previewID));
}

// The last step of an edit. The revision and the line model are updated before changed is emitted,
// so that listeners read the new state everywhere.
void DocumentEditor::touch()
{
    ++m_revision;
    m_lines->refresh(m_form.lines, m_form.expandedLineIndices, m_store ? m_store->services() : QList<ServiceItem>());
    Q_EMIT changed();
}

// Wizard ------------------------------------------------------------------------------------

void DocumentEditor::chooseKind(const QString &kind)
{
    // Only the choice is kept here. The form takes it in advance, so switching between kinds on
    // the page leaves the form alone.
    if (const auto value = kindFromName(kind)) {
        m_wizardKind = value;
        touch();
    }
}

void DocumentEditor::chooseSource(const QString &source)
{
    if (source == QLatin1String("editor"))
        m_wizardSource = CommercialDocumentSourceKind::editor;
    else if (source == QLatin1String("importedPDF"))
        m_wizardSource = CommercialDocumentSourceKind::importedPDF;
    else
        return;
    touch();
}

void DocumentEditor::advance()
{
    // A stored document never goes through the steps, so its kind and source cannot be changed
    // here.
    if (!m_store || m_editing)
        return;
    if (m_step == 1) {
        if (!m_wizardKind)
            return;
        const bool invoice = *m_wizardKind == CommercialDocumentKind::invoice;
        // The documents and the statuses passed must be those for the chosen kind, as the form was
        // prepared with quote statuses.
        m_form.setKind(*m_wizardKind, m_store->documents(),
                       invoice ? m_store->invoiceStatuses() : m_store->quoteStatuses());
        m_goingBack = false;
        m_step = 2;
    } else if (m_step == 2) {
        if (!m_wizardSource)
            return;
        m_form.sourceKind = *m_wizardSource;
        m_goingBack = false;
        m_step = 3;
    }
    touch();
}

// Works from step 2 only; there is no way back from the form. Both choices are kept, so the first
// page can be left again at once.
void DocumentEditor::goBack()
{
    if (m_step != 2)
        return;
    m_goingBack = true;
    m_step = 1;
    touch();
}

// Références ----------------------------------------------------------------------------------

void DocumentEditor::setNumber(const QString &number)
{
    // A field that sends back the same text does not count as an edit of the number.
    if (!m_store || number == m_form.number)
        return;
    m_form.numberEdited(number, m_store->documents());
    touch();
}

void DocumentEditor::generateNumber()
{
    if (!m_store)
        return;
    m_form.generateNumber(m_store->documents());
    touch();
}

void DocumentEditor::setIssueDay(int year, int month, int day)
{
    m_form.issueDate = withDay(m_form.issueDate, year, month, day);
    touch();
}

void DocumentEditor::setValidityDay(int year, int month, int day)
{
    // Without a validity date, the picked day is applied to the current time.
    m_form.validityDate = withDay(m_form.validityDate.value_or(QDateTime::currentDateTimeUtc()), year, month, day);
    touch();
}

void DocumentEditor::addDefaultValidityDate()
{
    m_form.addDefaultValidityDate();
    touch();
}

void DocumentEditor::clearValidityDate()
{
    m_form.clearValidityDate();
    touch();
}

// Client and activities -------------------------------------------------------------------------

void DocumentEditor::setClient(const QString &clientID)
{
    if (!m_store)
        return;
    const auto id = uuidOf(clientID);
    // Choosing the same client again leaves the selected projects as they are.
    if (id == m_form.clientID)
        return;
    m_form.clientID = id;
    // The selection is narrowed after the client changes, so projects and client stay consistent.
    m_form.restrictProjectsToClient(id, m_store->projects());
    touch();
}

void DocumentEditor::beginQuickAddClient()
{
    if (!m_sheets)
        return;
    // The answer comes through a callback, by which time the editor may be gone. Going through
    // setClient applies the same project restriction as a choice by hand.
    const QPointer<DocumentEditor> self(this);
    m_sheets->openQuickAddClient(m_sheetKey, [self](const QUuid &id) {
        if (self)
            self->setClient(id.toString(QUuid::WithoutBraces));
    });
}

void DocumentEditor::setProjectSelected(const QString &projectID, bool selected)
{
    const auto id = uuidOf(projectID);
    if (!id)
        return;
    // The change is made on a copy and handed back whole, so the form handles the selection in one
    // place. Selecting a project twice does not add it twice.
    QList<QUuid> ids = m_form.projectIDs;
    if (selected && !ids.contains(*id))
        ids.append(*id);
    else if (!selected)
        ids.removeAll(*id);
    m_form.setProjectSelection(ids);
    touch();
}

// Contenu -----------------------------------------------------------------------------------------

void DocumentEditor::setDueDays(int days)
{
    m_form.setDueDays(days);
    touch();
}

// Any kind other than a discount or a deposit adds a service line. A deposit the form does not
// allow changes nothing and sends no signal.
void DocumentEditor::addLine(const QString &kind)
{
    if (kind == QLatin1String("discount"))
        m_form.addLine(CommercialDocumentLineKind::discount);
    else if (kind == QLatin1String("deposit")) {
        if (!m_form.canAddDeposit())
            return;
        m_form.addLine(CommercialDocumentLineKind::deposit);
    } else
        m_form.addLine(CommercialDocumentLineKind::service);
    touch();
}

void DocumentEditor::removeLine(int position)
{
    // The form decides whether a line may go. When it may, touch lets the model see a single
    // removal and keep the other cards.
    if (!m_form.canRemoveLines())
        return;
    m_form.removeLine(position);
    touch();
}

void DocumentEditor::toggleLine(int position)
{
    m_form.toggleLineExpanded(position);
    touch();
}

void DocumentEditor::setLineText(int position, const QString &field, const QString &text)
{
    if (position < 0 || position >= m_form.lines.size())
        return;
    CommercialDocumentLine &line = m_form.lines[position];
    if (field == QLatin1String("title"))
        line.title = text;
    else if (field == QLatin1String("details"))
        line.details = text;
    else
        return;
    touch();
}

// Reads typed text into one number of the line. Unlike the other line setters, it can leave the
// form unchanged and still signal the row, through the refusal.
void DocumentEditor::setLineNumber(int position, const QString &field, const QString &text)
{
    if (position < 0 || position >= m_form.lines.size())
        return;
    CommercialDocumentLine &line = m_form.lines[position];
    // Points at the member to write, or null for an unknown field. The list of lines must not
    // change before the write below, or the pointer would no longer hold.
    double *stored = field == QLatin1String("price")          ? &line.priceTTC
                     : field == QLatin1String("quantity")     ? &line.quantity
                     : field == QLatin1String("lineDiscount") ? &line.lineDiscountValue
                                                              : nullptr;
    if (!stored)
        return;
    // What cannot be read is said in the field and stored as nothing.
    const DocumentLines::TypedNumber typed =
        field == QLatin1String("quantity") ? DocumentLines::readQuantity(text) : DocumentLines::readAmount(text);
    // Called after successful reads too, so that an earlier refusal does not outlive the
    // correction. The position fits the model because touch keeps it in step with m_form.lines.
    m_lines->setRefusal(position, field, typed.refusal);
    // With no value the form keeps its last number; save then relies on the refusal to stop.
    if (!typed.value)
        return;
    *stored = *typed.value;
    touch();
}

void DocumentEditor::setLineFlag(int position, const QString &field, bool value)
{
    if (position < 0 || position >= m_form.lines.size())
        return;
    CommercialDocumentLine &line = m_form.lines[position];
    if (field == QLatin1String("offered"))
        line.isOffered = value;
    else if (field == QLatin1String("lineDiscountEnabled"))
        line.lineDiscountEnabled = value;
    else if (field == QLatin1String("lineDiscountIsPercent"))
        line.lineDiscountIsPercent = value;
    else if (field == QLatin1String("discountIsPercent"))
        line.discountIsPercent = value;
    else
        return;
    touch();
}

void DocumentEditor::setLineVatRate(int position, double rate)
{
    // The rate is compared exactly, so it has to be one of the values given by vatRates.
    if (position < 0 || position >= m_form.lines.size() || !DocumentLines::vatRates().contains(rate))
        return;
    m_form.lines[position].tvaRate = rate;
    touch();
}

void DocumentEditor::setLinePrestationType(int position, int type)
{
    // type is a position in this list, in the order prestationTypeLabels uses, and is checked
    // against its size.
    const QList<ServicePrestationType> types = DocumentLines::prestationTypes();
    if (position < 0 || position >= m_form.lines.size() || type < 0 || type >= types.size())
        return;
    m_form.lines[position].prestationType = types.at(type);
    touch();
}

QVariantList DocumentEditor::vatRates() const
{
    QVariantList rates;
    for (double rate : DocumentLines::vatRates())
        rates << QVariantMap{{QStringLiteral("rate"), rate}, {QStringLiteral("label"), DocumentLines::vatRateLabel(rate)}};
    return rates;
}

QStringList DocumentEditor::prestationTypeLabels() const
{
    QStringList labels;
    for (ServicePrestationType type : DocumentLines::prestationTypes())
        labels << DocumentLines::prestationTypeLabel(type);
    return labels;
}

CatalogPickerValue DocumentEditor::catalogPicker(int position, const QString &search) const
{
    CatalogPickerValue picker;
    // A position outside the lines gives the default picker: "Aucun" ticked and no services.
    if (!m_store || position < 0 || position >= m_form.lines.size())
        return picker;
    const std::optional<QUuid> linked = m_form.lines.at(position).linkedServiceID;
    picker.noneSelected = !linked.has_value();
    for (const ServiceItem &service : DocumentLines::catalogPickerServices(m_store->services(), search)) {
        // The values fill the members in their declared order: id, title, description, priceText,
        // selected. Four are strings, so swapping two of them would still compile. An empty link
        // equals no service id, so no row is then ticked.
        picker.services << QVariant::fromValue(CatalogServiceRowValue{service.id.toString(QUuid::WithoutBraces),
                                                                      service.title, service.description,
                                                                      service.priceTTC + QStringLiteral(" € HT"),
                                                                      linked == service.id});
    }
    return picker;
}

void DocumentEditor::fillLineFromService(int position, const QString &serviceID)
{
    if (!m_store || position < 0 || position >= m_form.lines.size())
        return;
    // An id that matches no service leaves the line untouched and sends no signal.
    const auto id = uuidOf(serviceID);
    for (const ServiceItem &service : m_store->services()) {
        if (id == service.id) {
            DocumentLines::fillLineFromService(m_form.lines[position], service);
            touch();
            return;
        }
    }
}

void DocumentEditor::unlinkLineService(int position)
{
    if (position < 0 || position >= m_form.lines.size())
        return;
    DocumentLines::unlinkLineService(m_form.lines[position]);
    touch();
}

// Imported PDF -------------------------------------------------------------------------------------

bool DocumentEditor::importPDF(const QUrl &url)
{
    // Checked here as well because the file panel and the callers can pass any URL.
    if (!m_store || !isPDF(url))
        return false;
    // A failed copy leaves the form without a PDF, as the store logs it.
    m_form.importedPDFURL = m_store->importMediaFile(url, QStringLiteral("document_pdf"), true);
    // Needed after a failed copy too, since the former PDF has already left the form.
    touch();
    return m_form.importedPDFURL.has_value();
}

void DocumentEditor::chooseImportedPDF()
{
    const QPointer<DocumentEditor> self(this);
    FilePanels::current().chooseFileToOpen(QStringLiteral("Importer un PDF"), {QStringLiteral("Documents PDF (*.pdf)")},
                                           [self](const QUrl &url) {
                                               // An empty URL imports nothing, so the current PDF
                                               // stays.
                                               if (self && !url.isEmpty())
                                                   self->importPDF(url);
                                           });
}

// Several PDFs are imported in turn and the form keeps the result of the last. The return value
// says that a PDF was among the URLs, not that its copy succeeded.
bool DocumentEditor::dropURLs(const QList<QUrl> &urls)
{
    bool any = false;
    for (const QUrl &url : urls) {
        if (isPDF(url)) {
            importPDF(url);
            any = true;
        }
    }
    return any;
}

bool DocumentEditor::acceptsDrop(const QList<QUrl> &urls)
{
    return std::any_of(urls.cbegin(), urls.cend(), [](const QUrl &url) { return isPDF(url); });
}

void DocumentEditor::removePDF()
{
    // Only the form lets go of the PDF; no file is deleted here.
    m_form.importedPDFURL.reset();
    touch();
}

void DocumentEditor::setNotes(const QString &notes)
{
    if (notes == m_form.notes)
        return;
    m_form.notes = notes;
    touch();
}

void DocumentEditor::setPaymentTerms(const QString &terms)
{
    if (terms == m_form.paymentTerms)
        return;
    m_form.paymentTerms = terms;
    touch();
}

// Saving --------------------------------------------------------------------------------------------

bool DocumentEditor::save()
{
    // Before step 3 the form has not yet taken both choices. The saving test keeps a second call
    // from writing again while the first is under way.
    if (!m_store || m_step < 3 || saving())
        return false;
    // A refused text never reached m_form, so saving now would write the former number without a
    // word.
    if (m_lines->hasRefusals()) {
        SystemAlerts::showRequiredFieldAlert(
            QStringLiteral("Un montant ou une quantité saisi ne peut pas être lu. Corrigez le champ signalé."));
        return false;
    }
    // An edit the file did not take leaves the document and its activities' lists as stored.
    StorePutBack previous(m_store);
    // Both lists have to be kept before the form is written, as they would otherwise hold the
    // changes they are meant to undo.
    previous.keepList(&AppDataStore::documents, &AppDataStore::setDocuments);
    previous.keepList(&AppDataStore::projects, &AppDataStore::setProjects);
    const DocumentFormSave result
        = m_editing ? updateDocumentFromForm(*m_store, m_form) : createDocumentFromForm(*m_store, m_form);
    if (result.outcome == DocumentFormSave::Outcome::refused) {
        SystemAlerts::showRequiredFieldAlert(result.message.value_or(QString()));
        return false;
    }
    // Any outcome other than refused or written ends without an alert, and no save is started.
    if (result.outcome != DocumentFormSave::Outcome::written)
        return false;

    const QUuid id = result.documentID;
    // Noted now and captured by value: begin could load another document before the callbacks run.
    const bool created = !m_editing;
    if (!m_sheets) {
        // Without the modal layer (tests) there is no sheet to keep open.
        m_store->saveInBackgroundDiscardingResult();
        return true;
    }
    const QPointer<DocumentEditor> self(this);
    const QPointer<SheetsState> sheets(m_sheets);
    // Raised before the save is asked for, so that a callback run at once can lower it again.
    m_ownSaving = true;
    Q_EMIT savingChanged();
    // Shared by success, failure and a save that did not start. Each must go through it, or
    // saving() would stay true and later saves would be refused.
    const auto finished = [self] {
        if (!self)
            return;
        self->m_ownSaving = false;
        Q_EMIT self->savingChanged();
    };
    // A new document whose save failed leaves the store (and its activities'
    // lists): another try does not leave a second copy.
    const bool started = m_sheets->saveCreation(
        created ? m_sheets->takeBackOf(SheetsState::RecordKind::document, id) : previous.putBack(),
        [finished, sheets, id, created] {
            // The flag is lowered first, so the editor is no longer saving when the sheet is
            // finished.
            finished();
            if (!sheets)
                return;
            if (created)
                sheets->finishDocumentCreation(id);
            else
                sheets->finishDocumentUpdate(id);
        },
        [finished, sheets](const QString &error) {
            // The form keeps its content after a failure, so the user can try again.
            finished();
            if (sheets)
                sheets->showSaveFailedFeedback(error);
        });
    if (!started)
        finished();
    // True means only that the save has started; its result comes through the callbacks.
    return started;
}

AppDataStore *DocumentEditor::store() const
{
    return m_store;
}
