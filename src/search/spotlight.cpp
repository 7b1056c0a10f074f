#include "spotlight.h"

#include "store/app_data_store.h"

#include <QTextBoundaryFinder>

namespace Spotlight {

namespace {

struct CategoryInfo
{
    SpotlightCategory category;
    const char *key;
    const char16_t *title; // empty: follows a menu title
    const char *icon;
    QColor tint;
};

QColor rgb(double r, double g, double b)
{
    return QColor::fromRgbF(float(r), float(g), float(b));
}

const QList<CategoryInfo> &infos()
{
    using C = SpotlightCategory;
    static const QList<CategoryInfo> table = {
        {C::projects, "projects", u"", "briefcase.fill", rgb(0.30, 0.55, 1.00)},
        {C::documents, "documents", u"Documents", "doc.text.fill", rgb(0.55, 0.35, 0.95)},
        {C::clients, "clients", u"Clients", "person.2.fill", rgb(0.20, 0.70, 0.75)},
        {C::services, "services", u"", "sparkles", rgb(0.95, 0.55, 0.20)},
        {C::stock, "stock", u"Stock", "shippingbox.fill", rgb(0.40, 0.45, 0.85)},
        {C::wishlist, "wishlist", u"Liste d'achats", "cart.fill", rgb(0.90, 0.40, 0.65)},
        {C::accounting, "accounting", u"Dépenses comptabilité", "creditcard.fill", rgb(0.20, 0.75, 0.55)},
        {C::urssaf, "urssaf", u"Cotisations URSSAF", "building.columns.fill", rgb(0.90, 0.30, 0.30)},
        {C::recurring, "recurring", u"Abonnements & récurrents", "arrow.triangle.2.circlepath", rgb(0.25, 0.70, 0.90)},
        {C::externalTools, "externalTools", u"Outils externes", "link", rgb(0.65, 0.50, 0.40)},
        {C::tagsProjects, "tagsProjects", u"", "tag.fill", rgb(0.30, 0.55, 1.00)},
        {C::tagsDocuments, "tagsDocuments", u"Tags · Documents", "tag.fill", rgb(0.55, 0.35, 0.95)},
        {C::tagsClients, "tagsClients", u"Tags · Clients", "tag.fill", rgb(0.20, 0.70, 0.75)},
        {C::tagsServices, "tagsServices", u"", "tag.fill", rgb(0.95, 0.55, 0.20)},
        {C::tagsStock, "tagsStock", u"Tags · Stock", "tag.fill", rgb(0.40, 0.45, 0.85)},
        {C::tagsExternalTools, "tagsExternalTools", u"Tags · Outils externes", "tag.fill", rgb(0.65, 0.50, 0.40)},
    };
    return table;
}

const CategoryInfo &info(SpotlightCategory category)
{
    return infos().at(int(category));
}

bool isMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

// The pieces of a text as the user sees them (grapheme clusters).
QList<QStringView> graphemes(const QString &text)
{
    QList<QStringView> pieces;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        pieces << QStringView(text).mid(start, end - start);
        start = end;
    }
    return pieces;
}

QString joined(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            kept << part;
    }
    return kept.join(QLatin1Char(' '));
}

std::optional<QString> firstNonEmpty(std::initializer_list<QString> texts)
{
    for (const QString &text : texts) {
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}

std::optional<QString> joinedSubtitle(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            kept << part;
    }
    if (kept.isEmpty())
        return std::nullopt;
    return kept.join(QStringLiteral("  ·  "));
}

} // namespace

QString categoryKey(SpotlightCategory category)
{
    return QString::fromLatin1(info(category).key);
}

std::optional<SpotlightCategory> categoryFromKey(const QString &key)
{
    for (const CategoryInfo &entry : infos()) {
        if (key == QLatin1String(entry.key))
            return entry.category;
    }
    return std::nullopt;
}

QString categoryTitle(SpotlightCategory category, const QString &projectsTitle, const QString &servicesTitle)
{
    switch (category) {
    case SpotlightCategory::projects: return projectsTitle;
    case SpotlightCategory::services: return servicesTitle;
    case SpotlightCategory::tagsProjects: return QStringLiteral("Tags · ") + projectsTitle;
    case SpotlightCategory::tagsServices: return QStringLiteral("Tags · ") + servicesTitle;
    default: return QString::fromUtf16(info(category).title);
    }
}

QString categoryIcon(SpotlightCategory category)
{
    return QString::fromLatin1(info(category).icon);
}

QColor categoryTint(SpotlightCategory category)
{
    return info(category).tint;
}

QString fold(QStringView text)
{
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString kept;
    kept.reserve(decomposed.size());
    for (char32_t c : decomposed.toUcs4()) {
        if (!isMark(c))
            kept.append(QString::fromUcs4(&c, 1));
    }
    QString folded = kept.toCaseFolded();
    // Full case folding where the simple one keeps a letter.
    folded.replace(QChar(0x00DF), QStringLiteral("ss"));
    return folded;
}

bool matches(QStringView query, std::initializer_list<const QString *> fields)
{
    const QString folded = fold(query);
    if (folded.isEmpty())
        return false;
    for (const QString *field : fields) {
        if (field && !field->isEmpty() && fold(*field).contains(folded))
            return true;
    }
    return false;
}

QList<Range> highlightRanges(const QString &text, const QString &query)
{
    const QString foldedQuery = fold(query);
    if (foldedQuery.isEmpty() || text.isEmpty())
        return {};
    // Each piece of the text folded on its own, so that an occurrence in the
    // folded text maps back to whole pieces of the text as shown.
    QString folded;
    QList<qsizetype> pieceOfChar;
    QList<qsizetype> pieceStart;
    qsizetype offset = 0;
    const QList<QStringView> pieces = graphemes(text);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        pieceStart << offset;
        const QString part = fold(pieces.at(i));
        folded += part;
        for (qsizetype k = 0; k < part.size(); ++k)
            pieceOfChar << i;
        offset += pieces.at(i).size();
    }
    pieceStart << offset;

    QList<Range> ranges;
    qsizetype from = 0;
    qsizetype lastEnd = 0;
    while (from < folded.size()) {
        const qsizetype at = folded.indexOf(foldedQuery, from);
        if (at < 0)
            break;
        const qsizetype end = at + foldedQuery.size();
        const qsizetype firstPiece = pieceOfChar.at(at);
        const qsizetype lastPiece = pieceOfChar.at(end - 1);
        const qsizetype start = std::max(pieceStart.at(firstPiece), lastEnd);
        const qsizetype stop = pieceStart.at(lastPiece + 1);
        if (start < stop) {
            ranges << Range{start, stop - start};
            lastEnd = stop;
        }
        from = end;
    }
    return ranges;
}

namespace {

QString escaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\n': out += QStringLiteral("<br>"); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

QString highlightedStyledText(const QString &text, const QString &query, const QColor &mark)
{
    const QList<Range> ranges = highlightRanges(text, query);
    QString out;
    qsizetype at = 0;
    const QString open = QStringLiteral("<b><font color=\"%1\">").arg(mark.name(QColor::HexRgb));
    for (const Range &range : ranges) {
        out += escaped(QStringView(text).mid(at, range.start - at));
        out += open + escaped(QStringView(text).mid(range.start, range.length)) + QStringLiteral("</font></b>");
        at = range.start + range.length;
    }
    out += escaped(QStringView(text).mid(at));
    return out;
}

QList<SpotlightSection> sections(const AppDataStore &store, const QString &rawQuery, const Context &context)
{
    using C = SpotlightCategory;
    using K = SpotlightTarget::Kind;
    const QString query = rawQuery.trimmed();
    if (query.isEmpty())
        return {};
    const QString folded = fold(query);
    if (folded.isEmpty())
        return {};
    // One folding of the query for every record; each field folded at most once.
    auto hit = [&](std::initializer_list<const QString *> fields) {
        for (const QString *field : fields) {
            if (field && !field->isEmpty() && fold(*field).contains(folded))
                return true;
        }
        return false;
    };

    QHash<QUuid, const ClientItem *> clients;
    for (const ClientItem &client : store.clients()) {
        if (!clients.contains(client.id))
            clients.insert(client.id, &client);
    }
    const auto clientOf = [&](const std::optional<QUuid> &id) -> const ClientItem * {
        return id ? clients.value(*id) : nullptr;
    };

    QMap<C, QList<SpotlightHit>> found;
    const auto add = [&](C category, QString title, std::optional<QString> subtitle, const QString &icon,
                         std::optional<QString> badge, SpotlightTarget target, std::optional<QColor> tint = {}) {
        found[category] << SpotlightHit{category, std::move(title), std::move(subtitle), icon, std::move(badge),
                                        tint, std::move(target)};
    };

    for (const ProjectItem &project : store.projects()) {
        const ClientItem *client = clientOf(project.linkedClientID);
        const QString clientName = client ? joined({client->firstName, client->lastName}) : QString();
        if (!hit({&project.title, &project.info, &project.notes, &project.type, &project.status,
                  client ? &clientName : nullptr}))
            continue;
        const QString untitled = context.projectsTitle.chopped(std::min<qsizetype>(1, context.projectsTitle.size()))
                               + QStringLiteral(" sans titre");
        add(C::projects, project.title.isEmpty() ? untitled : project.title,
            firstNonEmpty({clientName, project.info, project.notes}), QStringLiteral("folder.fill"),
            project.type.isEmpty() ? std::nullopt : std::optional<QString>(project.type),
            {K::project, project.id});
    }
    for (const CommercialDocumentItem &document : store.documents()) {
        const ClientItem *client = clientOf(document.clientID);
        const QString clientName = client ? joined({client->firstName, client->lastName, client->company}) : QString();
        if (!hit({&document.number, &document.notes, &document.paymentTerms, client ? &clientName : nullptr}))
            continue;
        const bool invoice = document.kind == CommercialDocumentKind::invoice;
        add(C::documents, document.number.isEmpty() ? QStringLiteral("Document") : document.number,
            client ? std::optional<QString>(clientName) : firstNonEmpty({document.notes, document.paymentTerms}),
            invoice ? QStringLiteral("doc.plaintext.fill") : QStringLiteral("doc.text.fill"),
            invoice ? QStringLiteral("Facture") : QStringLiteral("Devis"), {K::document, document.id});
    }
    for (const ClientItem &client : store.clients()) {
        if (!hit({&client.firstName, &client.lastName, &client.company, &client.email, &client.phone, &client.notes}))
            continue;
        const QString name = joined({client.firstName, client.lastName});
        const QString title = name.isEmpty() ? (client.company.isEmpty() ? QStringLiteral("Client") : client.company)
                                             : name;
        add(C::clients, title,
            joinedSubtitle({client.company != title ? client.company : QString(), client.email, client.phone}),
            QStringLiteral("person.crop.circle.fill"), std::nullopt, {K::client, client.id});
    }
    for (const ServiceItem &service : store.services()) {
        if (!hit({&service.title, &service.description, &service.notes}))
            continue;
        add(C::services, service.title.isEmpty() ? QStringLiteral("Élément du catalogue") : service.title,
            firstNonEmpty({service.description, service.notes}), QStringLiteral("wand.and.stars"), std::nullopt,
            {K::service, service.id});
    }
    for (const StockItem &item : store.stockItems()) {
        if (!hit({&item.title, &item.notes}))
            continue;
        add(C::stock, item.title.isEmpty() ? QStringLiteral("Article") : item.title, firstNonEmpty({item.notes}),
            QStringLiteral("shippingbox.fill"), std::nullopt, {K::stockItem, item.id});
    }
    for (const PurchaseWishlistItem &item : store.purchaseWishlistItems()) {
        if (!hit({&item.title, &item.notes}))
            continue;
        add(C::wishlist, item.title.isEmpty() ? QStringLiteral("Article à acheter") : item.title,
            firstNonEmpty({item.notes}), QStringLiteral("cart.fill"), std::nullopt, {K::wishlistItem, item.id});
    }
    for (const AccountingPurchaseItem &purchase : store.accountingPurchases()) {
        if (!hit({&purchase.customProductName, &purchase.supplier, &purchase.notes}))
            continue;
        const QString title = firstNonEmpty({purchase.customProductName, purchase.supplier}).value_or(QStringLiteral("Dépense"));
        add(C::accounting, title, joinedSubtitle({purchase.supplier != title ? purchase.supplier : QString(), purchase.notes}),
            QStringLiteral("creditcard.fill"), std::nullopt, {K::purchase, purchase.id});
    }
    for (const URSSAFDeclaration &declaration : store.urssafDeclarations()) {
        if (!hit({&declaration.notes}))
            continue;
        add(C::urssaf, QStringLiteral("Déclaration URSSAF"), firstNonEmpty({declaration.notes}),
            QStringLiteral("building.columns.fill"),
            declaration.isPaid ? QStringLiteral("Payée") : QStringLiteral("À payer"), {K::declarations, {}});
    }
    for (const RecurringPurchase &recurring : store.recurringPurchases()) {
        if (!hit({&recurring.name, &recurring.description, &recurring.notes, &recurring.websiteURL}))
            continue;
        add(C::recurring, recurring.name.isEmpty() ? QStringLiteral("Abonnement") : recurring.name,
            firstNonEmpty({recurring.description, recurring.websiteURL, recurring.notes}),
            QStringLiteral("arrow.triangle.2.circlepath"),
            recurring.isActive ? std::nullopt : std::optional<QString>(QStringLiteral("Inactif")),
            {K::recurring, recurring.id});
    }
    if (!context.externalToolsLocked) {
        // The password is neither matched nor shown.
        for (const ExternalTool &tool : store.externalTools()) {
            if (!hit({&tool.name, &tool.login, &tool.websiteURL, &tool.notes}))
                continue;
            add(C::externalTools, tool.name.isEmpty() ? QStringLiteral("Outil") : tool.name,
                joinedSubtitle({tool.login, tool.websiteURL, tool.notes}), QStringLiteral("link"), std::nullopt,
                {K::externalTool, tool.id});
        }
    }

    const auto tags = [&](C category, const QList<TagItem> &list, std::optional<QString> subtitle,
                          SpotlightTarget target) {
        for (const TagItem &tag : list) {
            if (!hit({&tag.name}))
                continue;
            target.id = tag.id;
            target.name = tag.name;
            add(category, tag.name, subtitle, QStringLiteral("tag.fill"), std::nullopt, target,
                color(tag.color, context.appearance));
        }
    };
    tags(C::tagsProjects, store.projectTags(), std::nullopt, {K::projectTag});
    tags(C::tagsProjects, store.clientProjectTags(), QStringLiteral("Type Clients"), {K::projectTag});
    tags(C::tagsProjects, store.personalProjectTags(), QStringLiteral("Type Personnel"), {K::projectTag});
    tags(C::tagsProjects, store.projectStatuses(), QStringLiteral("Statut"), {K::projectStatus});
    tags(C::tagsDocuments, store.quoteStatuses(), QStringLiteral("Statut devis"),
         {K::documentStatus, {}, {}, CommercialDocumentKind::quote});
    tags(C::tagsDocuments, store.invoiceStatuses(), QStringLiteral("Statut facture"),
         {K::documentStatus, {}, {}, CommercialDocumentKind::invoice});
    tags(C::tagsClients, store.clientTags(), std::nullopt, {K::clientTag});
    tags(C::tagsServices, store.serviceTags(), std::nullopt, {K::serviceTag});
    tags(C::tagsStock, store.stockTags(), std::nullopt, {K::stockTag});
    if (!context.externalToolsLocked)
        tags(C::tagsExternalTools, store.externalToolTags(), std::nullopt, {K::externalToolTags});

    QList<SpotlightSection> result;
    for (C category : {C::projects, C::tagsProjects, C::documents, C::tagsDocuments, C::clients, C::tagsClients,
                       C::services, C::tagsServices, C::stock, C::tagsStock, C::wishlist, C::accounting, C::urssaf,
                       C::recurring, C::externalTools, C::tagsExternalTools}) {
        const auto it = found.constFind(category);
        if (it != found.constEnd() && !it->isEmpty())
            result << SpotlightSection{category, *it};
    }
    return result;
}

} // namespace Spotlight
