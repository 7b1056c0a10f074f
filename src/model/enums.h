#pragma once

// Closed sets of values that the session file and the user settings store by
// their text. Each enumeration lists its cases in order; EnumTexts<E>::texts
// holds the stored text of each case at the case's index (UTF-8, NFC).
//
//   rawValue(ClientKind::particulier)            -> "Particulier"
//   fromRawValue<ClientKind>(u"Particulier")     -> ClientKind::particulier
//   allCases<TagColorOption>()                   -> red … gray

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

class QColor;

template<class E>
struct EnumTexts;

template<class E>
concept StoredEnum = requires { EnumTexts<E>::texts; };

#define VZ_ENUM_TEXTS(Enum, ...)                                                       \
    template<>                                                                         \
    struct EnumTexts<Enum>                                                             \
    {                                                                                  \
        static constexpr std::array texts{__VA_ARGS__};                                \
    };

enum class TagColorOption { red, orange, yellow, green, mint, blue, purple, pink, brown, gray };
VZ_ENUM_TEXTS(TagColorOption, "red", "orange", "yellow", "green", "mint", "blue", "purple", "pink",
              "brown", "gray")

enum class ClientKind { particulier, professionnel };
VZ_ENUM_TEXTS(ClientKind, "Particulier", "Professionnel")

enum class ProjectCompletionState { delivered, finished };
VZ_ENUM_TEXTS(ProjectCompletionState, "Livré", "Terminé")

enum class CommercialDocumentKind { quote, invoice };
VZ_ENUM_TEXTS(CommercialDocumentKind, "Devis", "Facture")

enum class CommercialDocumentSourceKind { editor, importedPDF };
VZ_ENUM_TEXTS(CommercialDocumentSourceKind, "À rédiger", "Déjà fait")

enum class ProjectAttachmentKind { image, document };
VZ_ENUM_TEXTS(ProjectAttachmentKind, "image", "document")

enum class AppAppearanceMode { dark, light };
VZ_ENUM_TEXTS(AppAppearanceMode, "Sombre", "Clair")

enum class PurchaseWishlistStatus { toBuy, bought };
VZ_ENUM_TEXTS(PurchaseWishlistStatus, "À acheter", "Acheté")

enum class SearchScopeField {
    title,
    description,
    tags,
    categories,
    notes,
    characteristics,
    linkedClient,
    linkedProject,
    status
};
VZ_ENUM_TEXTS(SearchScopeField, "Titre", "Description", "Tags", "Catégories", "Notes",
              "Caractéristiques", "Client lié", "Projet lié", "Statut")

enum class StockLevelFilter { out, low, ok };
VZ_ENUM_TEXTS(StockLevelFilter, "En rupture", "Presque épuisé(s)", "En stock")

// Kept in the user settings ("stockSortOrder", "projectSortOrder", "serviceSortOrder").
enum class StockSortOrder { recentFirst, oldestFirst, alphabetical };
VZ_ENUM_TEXTS(StockSortOrder, "recentFirst", "oldestFirst", "alphabetical")

// The apostrophe of "Historique d’achat" is U+2019.
enum class AccountingTab { summary, purchases, recipeBook, urssaf, recurring };
VZ_ENUM_TEXTS(AccountingTab, "Résumé", "Historique d’achat", "Livre de recettes", "Cotisations",
              "Abonnements")

enum class ServicePrestationType { ventesMarchandises, prestationsCommercialesBIC, prestationsLiberalesBNC };
VZ_ENUM_TEXTS(ServicePrestationType, "Ventes de marchandises (BIC)",
              "Prestations de services commerciales (BIC)", "Prestations de services libérales (BNC)")

enum class ProjectFilePathType { folder, file };
VZ_ENUM_TEXTS(ProjectFilePathType, "Dossier", "Fichier")

enum class CommercialDocumentLineKind { service, discount, deposit };
VZ_ENUM_TEXTS(CommercialDocumentLineKind, "service", "discount", "deposit")

enum class AcompteRefundStatus { refunded, kept };
VZ_ENUM_TEXTS(AcompteRefundStatus, "refunded", "kept")

enum class URSSAFRegime { microEntrepreneur, bnc, bic };
VZ_ENUM_TEXTS(URSSAFRegime, "Micro-entrepreneur", "BNC", "BIC")

enum class URSSAFDeclarationFrequency { trimestrial, monthly };
VZ_ENUM_TEXTS(URSSAFDeclarationFrequency, "Trimestrielle", "Mensuelle")

enum class RecurringFrequency { monthly, quarterly, yearly };
VZ_ENUM_TEXTS(RecurringFrequency, "Mensuel", "Trimestriel", "Annuel")

enum class CalendarEventCategory {
    invoiceDue,
    quoteExpiry,
    recurringPayment,
    urssaf,
    projectStart,
    projectEvent,
    projectEnd,
    encaissement,
    accountingPurchase
};
VZ_ENUM_TEXTS(CalendarEventCategory, "Échéances factures", "Validité devis", "Abonnements", "URSSAF",
              "Débuts d'activité", "Projets", "Fins de projet", "Encaissements", "Achats")

enum class NotificationKind {
    invoiceLate,
    invoiceDueSoon,
    quoteExpired,
    quoteExpiringSoon,
    acompteDecisionNeeded,
    urssafToPay,
    recurringDueSoon,
    stockOut,
    stockLow,
    calendarEventToday,
    projectEndingSoon
};
VZ_ENUM_TEXTS(NotificationKind, "invoiceLate", "invoiceDueSoon", "quoteExpired", "quoteExpiringSoon",
              "acompteDecisionNeeded", "urssafToPay", "recurringDueSoon", "stockOut", "stockLow",
              "calendarEventToday", "projectEndingSoon")

enum class NotificationSeverity { info, warning, critical };
VZ_ENUM_TEXTS(NotificationSeverity, "info", "warning", "critical")

// Whether an expense names a stock product or a free product name.
enum class AccountingCreationTargetKind { stock, custom };
VZ_ENUM_TEXTS(AccountingCreationTargetKind, "Stock", "Autre")

#undef VZ_ENUM_TEXTS

namespace EnumDetail {
// Index of the case whose text equals `text` (canonically equivalent texts are
// equal), or -1.
int indexOfText(const QStringList &texts, QStringView text);
QStringList textList(const char *const *texts, int count);
} // namespace EnumDetail

template<StoredEnum E>
constexpr int enumCount()
{
    return int(EnumTexts<E>::texts.size());
}

// The stored texts of all cases, in case order.
template<StoredEnum E>
const QStringList &rawValues()
{
    static const QStringList texts = EnumDetail::textList(EnumTexts<E>::texts.data(), enumCount<E>());
    return texts;
}

template<StoredEnum E>
QString rawValue(E value)
{
    return rawValues<E>().at(int(value));
}

// The case whose text equals `text` exactly (case, accents and spaces count;
// canonically equivalent Unicode forms are equal), or nothing.
template<StoredEnum E>
std::optional<E> fromRawValue(QStringView text)
{
    const int index = EnumDetail::indexOfText(rawValues<E>(), text);
    if (index < 0)
        return std::nullopt;
    return E(index);
}

template<StoredEnum E>
QList<E> allCases()
{
    QList<E> cases;
    cases.reserve(enumCount<E>());
    for (int i = 0; i < enumCount<E>(); ++i)
        cases.append(E(i));
    return cases;
}

template<StoredEnum E>
constexpr size_t qHash(E value, size_t seed = 0) noexcept
{
    return (size_t(value) + 0x9e3779b9u) ^ seed;
}

// French name of a tag colour ("Rouge", …).
QString displayName(TagColorOption option);
// The standard interface colour of that name, for the dark or light appearance.
QColor color(TagColorOption option, AppAppearanceMode appearance);
// Label of a calendar category in the filters and the event detail; differs
// from the stored text for projectEvent ("Activités") and projectEnd.
QString displayLabel(CalendarEventCategory category);
