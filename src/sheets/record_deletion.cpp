/*
 * Describes a deletion request and carries it out. A DeletionTarget wraps a copy of the record in
 * a variant; the index of the stored alternative gives its kind, and that kind picks both the row
 * in a table of texts and the store list to change. For a removal that may have to be undone,
 * keepList() has to run first, because it keeps the list as it stands when called. removeRecord()
 * then takes the record out of its list and hands its files to the store's clean-up.
 */
#include "record_deletion.h"

#include "sheets/store_put_back.h"
#include "store/app_data_store.h"

#include <algorithm>
#include <array>

namespace {

// Merges several lambdas into one callable whose overloads std::visit picks by record type. As the
// visitors built with it below name the types one by one, a new alternative in the record variant
// does not compile until it has a branch in each of them.
template<class... Ts>
struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template<class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// One row of wording per kind. A kind is cast straight to an index, so a row out of place gives a
// record another kind's texts: Kind::stock is 4 and reads the fifth row.
struct KindTexts
{
    // Decoded as Latin-1, like the prefix, so both have to stay plain ASCII; the title and opening
    // are decoded as UTF-8 and may carry accents.
    const char *name;
    const char *prefix;
    const char *title;
    const char *opening;
};

// Titles and openings of the confirmation, in the order of DeletionTarget::Kind.
const std::array<KindTexts, 9> kindTexts{{
    {"project", "project_", "Supprimer ce dossier ?", "Le dossier « "},
    {"client", "client_", "Supprimer ce client ?", "Le client « "},
    {"service", "service_", "Supprimer cet élément ?", "L'élément « "},
    {"document", "document_", "Supprimer ce document ?", "Le document « "},
    {"stock", "stock_", "Supprimer ce produit ?", "Le produit « "},
    {"wishlist", "wishlist_", "Supprimer cet achat prévu ?", "L’achat prévu « "},
    {"accountingPurchase", "accounting_", "Supprimer cet achat ?", "L’achat « "},
    {"externalTool", "external_tool_", "Supprimer cet outil ?", "L’outil « "},
    {"recurringPurchase", "recurring_", "Supprimer cet abonnement ?", ""},
}};

QString orUnnamed(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("Sans nom") : name;
}

template<class Record>
int removeByID(QList<Record> &list, const QUuid &id)
{
    return int(list.removeIf([&id](const Record &record) { return record.id == id; }));
}

} // namespace

QUuid DeletionTarget::recordID() const
{
    return std::visit([](const auto &record) { return record.id; }, m_record);
}

QString DeletionTarget::kindName() const
{
    return QString::fromLatin1(kindTexts[size_t(kind())].name);
}

// The reverse of kindName(): the comparison is exact and case-sensitive, and the position of the
// matching row is the kind. An unknown or empty name gives no value.
std::optional<DeletionTarget::Kind> DeletionTarget::kindFromName(const QString &name)
{
    for (size_t index = 0; index < kindTexts.size(); ++index) {
        if (name == QLatin1String(kindTexts[index].name))
            return Kind(index);
    }
    return std::nullopt;
}

// The prefix keeps apart two records of different kinds that share an identifier. Only the
// identifier is put in upper case: a client gives "client_" followed by, for instance, "3F2A…".
QString DeletionTarget::id() const
{
    return QString::fromLatin1(kindTexts[size_t(kind())].prefix)
        + recordID().toString(QUuid::WithoutBraces).toUpper();
}

QString DeletionTarget::confirmationTitle() const
{
    return QString::fromUtf8(kindTexts[size_t(kind())].title);
}

QString DeletionTarget::confirmationMessage() const
{
    // Its payments are computed, not stored: they go with it.
    if (kind() == Kind::recurringPurchase)
        return QStringLiteral("Cette action est irréversible. L'abonnement et tout son historique de paiements "
                              "calculés seront supprimés définitivement.");
    // Only the last three types replace an empty name with "Sans nom"; the others show their text
    // as it is.
    const QString name = std::visit(Overloaded{
                                        [](const ProjectItem &r) { return r.title; },
                                        [](const ClientItem &r) { return r.displayName(); },
                                        [](const ServiceItem &r) { return r.title; },
                                        [](const CommercialDocumentItem &r) { return r.number; },
                                        [](const StockItem &r) { return r.title; },
                                        [](const PurchaseWishlistItem &r) { return r.title; },
                                        [](const AccountingPurchaseItem &r) { return orUnnamed(r.customProductName); },
                                        [](const ExternalTool &r) { return orUnnamed(r.name); },
                                        [](const RecurringPurchase &r) { return orUnnamed(r.name); },
                                    },
                                    m_record);
    const QString closing = kind() == Kind::externalTool
        ? QStringLiteral(" » sera supprimé définitivement (identifiants, mot de passe, lien).")
        : QStringLiteral(" » sera supprimé définitivement.");
    return QString::fromUtf8(kindTexts[size_t(kind())].opening) + name + closing;
}

QString DeletionTarget::keptMessage() const
{
    // This confirmation has neither the name nor the closing words searched for below, so the
    // sentence is built apart.
    if (kind() == Kind::recurringPurchase)
        return QStringLiteral("L’abonnement « %1 » n’a pas été supprimé.")
            .arg(orUnnamed(std::get<RecurringPurchase>(m_record).name));
    const QString message = confirmationMessage();
    // Cuts the confirmation at its closing words, which both endings share, so changing them there
    // means changing them here. The last match is taken because a name could contain the same
    // words. "Le document « F-12 » sera supprimé définitivement." becomes "Le document « F-12 »
    // n’a pas été supprimé."
    const qsizetype closing = message.lastIndexOf(QStringLiteral(" » sera supprimé"));
    return message.left(closing) + QStringLiteral(" » n’a pas été supprimé.");
}

QList<std::optional<QUrl>> DeletionTarget::candidateFiles() const
{
    return std::visit(Overloaded{
                          [](const ProjectItem &r) {
                              QList<std::optional<QUrl>> files{r.photoURL};
                              for (const ProjectAttachment &attachment : r.attachments)
                                  files.append(attachment.storedFileURL);
                              return files;
                          },
                          [](const ClientItem &r) { return QList<std::optional<QUrl>>{r.photoURL}; },
                          [](const ServiceItem &) { return QList<std::optional<QUrl>>{}; },
                          [](const CommercialDocumentItem &r) {
                              // Always three entries, with an empty one for each missing file; the
                              // logo comes from the snapshot and so can exist only with it.
                              return QList<std::optional<QUrl>>{
                                  r.importedPDFURL, r.linkedQuotePDFURL,
                                  r.pdfSnapshot ? r.pdfSnapshot->companyLogoURL : std::nullopt};
                          },
                          [](const StockItem &r) { return QList<std::optional<QUrl>>{r.photoURL}; },
                          [](const PurchaseWishlistItem &r) { return QList<std::optional<QUrl>>{r.photoURL}; },
                          [](const AccountingPurchaseItem &) { return QList<std::optional<QUrl>>{}; },
                          [](const ExternalTool &r) { return QList<std::optional<QUrl>>{r.logoURL}; },
                          [](const RecurringPurchase &r) { return QList<std::optional<QUrl>>{r.logoURL}; },
                      },
                      m_record);
}

int RecordDeletion::removeFromList(AppDataStore &store, DeletionTarget::Kind kind, const QUuid &id)
{
    // Set from inside the edit callbacks and returned afterwards, so it relies on the store
    // running the callback before the edit call returns. It stays 0 when nothing matched.
    int removed = 0;
    switch (kind) {
    case DeletionTarget::Kind::project:
        store.editProjects([&](auto &list) { removed = removeByID(list, id); });
        break;
    case DeletionTarget::Kind::client:
        store.editClients([&](auto &list) { removed = removeByID(list, id); });
        break;
    case DeletionTarget::Kind::service:
        store.editServices([&](auto &list) { removed = removeByID(list, id); });
        break;
    case DeletionTarget::Kind::document:
        store.editDocuments([&](auto &list) { removed = removeByID(list, id); });
        break;
    case DeletionTarget::Kind::stock:
        store.editStockItems([&](auto &list) { removed = removeByID(list, id); });
        break;
    case DeletionTarget::Kind::wishlist:
        store.editPurchaseWishlistItems([&](auto &list) { removed = removeByID(list, id); });
        break;
    case DeletionTarget::Kind::accountingPurchase:
        store.editAccountingPurchases([&](auto &list) { removed = removeByID(list, id); });
        break;
    case DeletionTarget::Kind::externalTool:
        store.editExternalTools([&](auto &list) { removed = removeByID(list, id); });
        break;
    case DeletionTarget::Kind::recurringPurchase:
        store.editRecurringPurchases([&](auto &list) { removed = removeByID(list, id); });
        break;
    }
    return removed;
}

void RecordDeletion::keepList(StorePutBack &previous, DeletionTarget::Kind kind)
{
    using S = AppDataStore;
    // Each kind pairs the getter of its list with the setter of the same list. The lists must be
    // the ones removeFromList() changes, or a put-back would restore a list that was not touched.
    switch (kind) {
    case DeletionTarget::Kind::project: previous.keepList(&S::projects, &S::setProjects); break;
    case DeletionTarget::Kind::client: previous.keepList(&S::clients, &S::setClients); break;
    case DeletionTarget::Kind::service: previous.keepList(&S::services, &S::setServices); break;
    case DeletionTarget::Kind::document: previous.keepList(&S::documents, &S::setDocuments); break;
    case DeletionTarget::Kind::stock: previous.keepList(&S::stockItems, &S::setStockItems); break;
    case DeletionTarget::Kind::wishlist:
        previous.keepList(&S::purchaseWishlistItems, &S::setPurchaseWishlistItems);
        break;
    case DeletionTarget::Kind::accountingPurchase:
        previous.keepList(&S::accountingPurchases, &S::setAccountingPurchases);
        break;
    case DeletionTarget::Kind::externalTool: previous.keepList(&S::externalTools, &S::setExternalTools); break;
    case DeletionTarget::Kind::recurringPurchase:
        previous.keepList(&S::recurringPurchases, &S::setRecurringPurchases);
        break;
    }
}

int RecordDeletion::removeRecord(AppDataStore &store, const DeletionTarget &target)
{
    // The target holds its own copy of the record, so its files can still be listed once the store
    // has dropped it. They are handed over even when the count is 0.
    const int removed = removeFromList(store, target.kind(), target.recordID());
    // After the removal, so that the deleted record no longer counts as a
    // reference; the files stay until a save without them has succeeded, for
    // a failed one puts the record back.
    store.deleteUnusedMediaFilesOnceSaved(target.candidateFiles());
    return removed;
}
