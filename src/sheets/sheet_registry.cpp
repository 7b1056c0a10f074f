/*
 * Holds the table of sheet kinds, filled once from a built-in list, and works out how large a
 * sheet is drawn. A hash finds an entry by its kind name, while a separate list keeps the order in
 * which names were first registered. Sections change the same table later, by replacing an entry
 * or by giving it content. A size starts from the entry's ideal length or from the content, is
 * held between the entry's bounds, and is cut last to the room available.
 */
#include "sheet_registry.h"

#include <algorithm>

namespace {

// Sizes come as minimum, ideal and maximum width, then the same three for the height; -1 leaves
// one unset. The title is read as UTF-8 because it carries accents, which Latin-1 decoding would
// garble.
SheetKindInfo make(const char *kind, const char *title, SheetKindInfo::Guard guard, qreal minW = -1, qreal idealW = -1,
               qreal maxW = -1, qreal minH = -1, qreal idealH = -1, qreal maxH = -1, const char *content = nullptr)
{
    SheetKindInfo kindInfo;
    kindInfo.kind = QString::fromLatin1(kind);
    kindInfo.title = QString::fromUtf8(title);
    kindInfo.guard = guard;
    kindInfo.minWidth = minW;
    kindInfo.idealWidth = idealW;
    kindInfo.maxWidth = maxW;
    kindInfo.minHeight = minH;
    kindInfo.idealHeight = idealH;
    kindInfo.maxHeight = maxH;
    // With no file name the URL stays empty, which marks the kind as one to show with the
    // placeholder.
    if (content)
        kindInfo.content = QUrl(QStringLiteral("qrc:/VelbraZevi/sheets/qml/") + QString::fromLatin1(content));
    return kindInfo;
}

// A bound of 0 counts as set; a negative one is skipped. The minimum is applied last and so wins
// over a smaller maximum: 500 with low 600 and high 400 becomes 400, then 600.
qreal within(qreal value, qreal low, qreal high)
{
    if (high >= 0)
        value = std::min(value, high);
    if (low >= 0)
        value = std::max(value, low);
    return value;
}

// An ideal length is taken whatever the content measures. Without one the larger of minimum and
// content counts: "calendarConnection" has a minimum width of 440, so content 480 wide gives 480
// and content 300 wide gives 440. An unset minimum of -1 loses to any real content size.
qreal preferred(qreal ideal, qreal minimum, qreal content)
{
    if (ideal >= 0)
        return ideal;
    return std::max(minimum, content);
}

} // namespace

SheetRegistry &SheetRegistry::instance()
{
    // Built on the first call; later calls return the same object.
    static SheetRegistry registry;
    return registry;
}

SheetRegistry::SheetRegistry()
{
    using G = SheetKindInfo::Guard;
    // This order is the one kinds() returns. Three equal numbers fix a dimension, as for the
    // height of "documentForm"; a row without numbers takes the size of its content.
    const SheetKindInfo builtIn[] = {
        make("projectForm", "Formulaire d'activité", G::onChanges),
        make("clientForm", "Formulaire de client", G::onChanges),
        make("serviceForm", "Formulaire de prestation", G::onChanges),
        make("documentForm", "Éditeur de devis et de factures", G::always, 1080, 1120, 1120, 760, 760, 760),
        make("stockForm", "Formulaire de produit", G::onChanges),
        make("addAccountingPurchase", "Ajout d'une dépense", G::onChanges, 680, 720, 760, 720, 760, 820),
        make("editAccountingPurchase", "Modification d'une dépense", G::onChanges, 680, 720, 760, 680, 720, 800),
        make("urssafDeclarationForm", "Formulaire de déclaration", G::onChanges),
        make("urssafSettings", "Paramètres des cotisations", G::onChanges),
        make("urssafFileViewer", "Pièces jointes de la déclaration", G::none, 420, 480, 560, 280, 340, 480),
        make("urssafDocumentPreview", "Aperçu de la pièce jointe", G::none),
        make("recurringPurchaseForm", "Formulaire d'abonnement", G::onChanges),
        make("recurringSettings", "Paramètres des abonnements", G::onChanges),
        make("projectSettings", "Paramètres des activités", G::onChanges, 580, 640, 720, 500, 580, 740),
        make("clientSettings", "Paramètres des clients", G::onChanges, 580, 640, 720, 340, 420, 560),
        make("serviceSettings", "Paramètres du catalogue", G::onChanges, 580, 640, 720, 340, 420, 560),
        make("documentSettings", "Paramètres des documents", G::onChanges, 580, 640, 720, 540, 620, 760),
        make("stockSettings", "Paramètres du stock", G::onChanges, 580, 640, 720, 520, 640, 860),
        make("externalToolForm", "Formulaire d'outil", G::onChanges, 580, 640, 720, 540, 620, 760),
        make("externalToolsSettings", "Paramètres des outils", G::onChanges, 600, 660, 740, 480, 580, 720),
        make("calendarConnection", "Calendrier du système", G::none, 440, -1, 520, 320, -1, -1),
        make("calendarEventEditor", "Événement du calendrier", G::onChanges, 560, 600, 680, 560, -1, -1),
        make("calendarSettings", "Paramètres du calendrier", G::none, 440, -1, 520, 500, -1, -1),
        make("calendarEventPopup", "Détail de l'événement", G::none, 360, -1, 420, 280, -1, -1),
        make("urgencyPopup", "Échéances urgentes", G::none, 380, 420, 460, 300, 500, 600),
        make("projectEvent", "Événement de l'activité", G::onChanges),
        make("finishedStatus", "Activité finalisée", G::none),
        make("paymentMethod", "Confirmation du paiement", G::none, 420, -1, 480, 400, -1, -1),
        make("addEncaissement", "Ajout d'un encaissement", G::none, 420, -1, 480, 400, -1, -1,
             "AddEncaissementSheet.qml"),
        make("lateCharges", "Pénalités de retard", G::none, 380, -1, 460, 280, -1, -1, "LateChargesSheet.qml"),
        make("importedPDFPreview", "Aperçu PDF", G::none, 620, 680, -1, 900, 960, -1, "ImportedPDFPreviewSheet.qml"),
        make("documentPreview", "Aperçu du document", G::none, 540.28, 540.28, 540.28, 796.26, 796.26, 796.26,
             "DocumentPreviewSheet.qml"),
        make("clientPopup", "Client", G::none, 480, 540, 600, 600, 660, 800),
        make("servicePopup", "Prestation", G::none, 480, 540, 600, 600, 660, 800),
        make("linkedDocumentPopup", "Document lié", G::none, 480, 540, 620, 460, 540, 680, "LinkedDocumentPopup.qml"),
        make("linkedProjectPopup", "Activité liée", G::none, 520, 600, 700, 500, 600, 750, "LinkedProjectPopup.qml"),
        make("stockPopup", "Fiche produit", G::onChanges),
    };
    for (const SheetKindInfo &kindInfo : builtIn)
        registerKind(kindInfo);
}

const SheetKindInfo *SheetRegistry::kindInfo(const QString &kind) const
{
    // The pointer leads into the hash itself, so it should be used at once: a later registerKind()
    // can move or replace the entry.
    const auto found = m_kinds.constFind(kind);
    return found == m_kinds.cend() ? nullptr : &found.value();
}

void SheetRegistry::registerKind(const SheetKindInfo &kindInfo)
{
    // A name enters the order list only the first time, so a replaced kind keeps its place and is
    // not listed twice. The insert below overwrites the whole entry, including content set earlier
    // through setContent().
    if (!m_kinds.contains(kindInfo.kind))
        m_order.append(kindInfo.kind);
    m_kinds.insert(kindInfo.kind, kindInfo);
}

bool SheetRegistry::setContent(const QString &kind, const QUrl &content)
{
    const auto found = m_kinds.find(kind);
    if (found == m_kinds.end())
        return false;
    found->content = content;
    return true;
}

QSizeF SheetRegistry::resolvedSize(const SheetKindInfo &kindInfo, const QSizeF &contentSize, const QSizeF &available)
{
    // For "projectSettings" (580, 640, 720) the width is 640 whatever the content asks for.
    qreal width = within(preferred(kindInfo.idealWidth, kindInfo.minWidth, contentSize.width()), kindInfo.minWidth, kindInfo.maxWidth);
    qreal height
        = within(preferred(kindInfo.idealHeight, kindInfo.minHeight, contentSize.height()), kindInfo.minHeight, kindInfo.maxHeight);
    // The room available comes after the bounds and may push a sheet under its minimum: 640 in a
    // room of 500 gives 500, though the minimum is 580. Negative room gives 0, not a negative
    // size.
    width = std::max<qreal>(0, std::min(width, available.width()));
    height = std::max<qreal>(0, std::min(height, available.height()));
    return QSizeF(width, height);
}

QUrl SheetRegistry::placeholderContent()
{
    return QUrl(QStringLiteral("qrc:/VelbraZevi/sheets/qml/SheetPlaceholder.qml"));
}
