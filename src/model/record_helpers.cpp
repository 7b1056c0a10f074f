// Display names and small computations that the screens take from the records.

#include "model/company_records.h"
#include "model/preferences_records.h"
#include "model/stock_records.h"
#include "model/tag_client_records.h"
#include "model/text_equality.h"
#include "model/urssaf_records.h"

#include "platform/symbols.h"

QString CompanyContact::displayName() const
{
    // Trimming after joining removes the separator when one name is missing: an empty first name
    // and "Durand" give "Durand".
    const QString name = (firstName + QLatin1Char(' ') + lastName).trimmed();
    return name.isEmpty() ? QStringLiteral("Contact sans nom") : name;
}

QString ClientItem::displayName() const
{
    if (kind == ClientKind::professionnel) {
        const QString name = company.trimmed();
        return name.isEmpty() ? QStringLiteral("Entreprise sans nom") : name;
    }
    // Collecting only the non-empty parts lets join put a space between two names and none beside
    // a single one: " Anne" and "Durand " give "DURAND Anne", "Durand" alone gives "DURAND".
    QStringList parts;
    const QString last = lastName.trimmed().toUpper();
    const QString first = firstName.trimmed();
    if (!last.isEmpty())
        parts.append(last);
    if (!first.isEmpty())
        parts.append(first);
    return parts.isEmpty() ? QStringLiteral("Client sans nom") : parts.join(QLatin1Char(' '));
}

// Gives no placeholder and keeps the letter case, unlike displayName, so a client without any name
// yields an empty text.
QString ClientItem::sortName() const
{
    if (kind == ClientKind::professionnel)
        return company.trimmed();
    const QString last = lastName.trimmed();
    return last.isEmpty() ? firstName.trimmed() : last;
}

StockLevelFilter StockSettings::level(std::optional<qint64> quantity) const
{
    const qint64 count = quantity.value_or(0);
    // This test must come first, since a count at or below both thresholds would otherwise be
    // reported as low. With the default thresholds 0 and 2, an absent quantity, 0 or a negative
    // count gives out, 1 and 2 give low, and 3 gives ok.
    if (count <= outOfStockThreshold)
        return StockLevelFilter::out;
    if (count <= lowStockThreshold)
        return StockLevelFilter::low;
    return StockLevelFilter::ok;
}

QString URSSAFDeclaration::periodLabel() const
{
    if (frequency == URSSAFDeclarationFrequency::monthly) {
        static const char *const months[] = {"Jan", "Fév", "Mar", "Avr", "Mai", "Juin",
                                             "Jul", "Aoû", "Sep", "Oct", "Nov", "Déc"};
        // Turns the 1-based month into an array index and clamps it, so 0 reads as "Jan" and 13 as
        // "Déc". The cast comes after the range tests and only handles values from 0 to 11.
        const int index = periodIndex < 1 ? 0 : periodIndex > 12 ? 11 : int(periodIndex - 1);
        return QString::fromUtf8(months[index]) + QLatin1Char(' ') + QString::number(year);
    }
    // Each frequency other than monthly gets this form, with the index as stored: period 2 of 2024
    // reads "T2 2024".
    return QLatin1Char('T') + QString::number(periodIndex) + QLatin1Char(' ') + QString::number(year);
}

// The list is built on the first call and shared afterwards. Its identifiers are random, so they
// stay the same during one run but differ in the next; since listsEqual compares identifiers, a
// list kept from an earlier run does not equal this one.
const QList<SidebarMenuItemConfig> &SidebarMenuItemConfig::defaultItems()
{
    static const QList<SidebarMenuItemConfig> items = [] {
        auto item = [](const QString &symbol, const char *key, const QString &name) {
            // Symbol, key and name are all QString and are passed by position, so swapping two of
            // them would still compile.
            return SidebarMenuItemConfig{QUuid::createUuid(), symbol, QString::fromLatin1(key), name, true};
        };
        return QList<SidebarMenuItemConfig>{
            item(VZ_SYMBOL("square.grid.2x2"), "dashboard", QStringLiteral("Tableau de bord")),
            item(VZ_SYMBOL("person.2"), "clients", QStringLiteral("Clients")),
            item(VZ_SYMBOL("briefcase"), "projects", QStringLiteral("Activités")),
            item(VZ_SYMBOL("doc.text"), "documents", QStringLiteral("Documents")),
            item(VZ_SYMBOL("square.grid.2x2"), "services", QStringLiteral("Catalogue")),
            item(VZ_SYMBOL("shippingbox"), "stock", QStringLiteral("Stock")),
            item(VZ_SYMBOL("creditcard"), "accounting", QStringLiteral("Comptabilité")),
            item(VZ_SYMBOL("calendar"), "calendar", QStringLiteral("Calendrier")),
            item(VZ_SYMBOL("wrench.and.screwdriver"), "externalTools", QStringLiteral("Outils externes")),
        };
    }();
    return items;
}

bool SidebarMenuItemConfig::listsEqual(const QList<SidebarMenuItemConfig> &a, const QList<SidebarMenuItemConfig> &b)
{
    // Besides saving work, this keeps b.at(i) in range in the loop below.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const SidebarMenuItemConfig &x = a.at(i);
        const SidebarMenuItemConfig &y = b.at(i);
        // Entries are compared position by position, so the same entries in another order are
        // unequal. Texts go through textsEqual, so a composed and a decomposed "é" match while a
        // change of case does not.
        if (x.id != y.id || !textsEqual(x.systemName, y.systemName) || !textsEqual(x.defaultKey, y.defaultKey)
            || !textsEqual(x.displayName, y.displayName) || x.isEnabled != y.isEnabled)
            return false;
    }
    return true;
}

namespace {

struct PaymentMethod
{
    QString name;
    QString symbol;
};

// The one table behind both functions below: its order is the order of defaultPaymentMethods, and
// its symbols are what paymentMethodSymbol returns.
const QList<PaymentMethod> &builtInPaymentMethods()
{
    static const QList<PaymentMethod> methods{
        {QStringLiteral("Espèces"), VZ_SYMBOL("eurosign.circle.fill")},
        {QStringLiteral("Chèque"), VZ_SYMBOL("doc.text.fill")},
        {QStringLiteral("Virement bancaire"), VZ_SYMBOL("building.columns.fill")},
        {QStringLiteral("Carte bancaire"), VZ_SYMBOL("creditcard.fill")},
        {QStringLiteral("PayPal"), VZ_SYMBOL("p.circle.fill")},
    };
    return methods;
}

} // namespace

const QStringList &defaultPaymentMethods()
{
    static const QStringList names = [] {
        QStringList list;
        for (const PaymentMethod &method : builtInPaymentMethods())
            list.append(method.name);
        return list;
    }();
    return names;
}

QString paymentMethodSymbol(const QString &method, const QMap<QString, QString> &customIcons)
{
    // Built-in names are tried first, so a custom icon stored under "Chèque" has no effect.
    for (const PaymentMethod &builtIn : builtInPaymentMethods()) {
        if (textsEqual(builtIn.name, method))
            return builtIn.symbol;
    }
    // A direct lookup settles the usual case without scanning the map.
    const auto exact = customIcons.constFind(method);
    if (exact != customIcons.cend())
        return exact.value();
    // The lookup above compares code units, so it misses a key whose accents are stored in another
    // Unicode form. This scan finds it and returns the first match in key order.
    for (auto it = customIcons.cbegin(); it != customIcons.cend(); ++it) {
        if (textsEqual(it.key(), method))
            return it.value();
    }
    return VZ_SYMBOL("creditcard.fill");
}
