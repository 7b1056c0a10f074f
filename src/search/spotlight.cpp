/*
 * Searches the store's records and tags for a query, ignoring case and accents, and gives the hits
 * grouped by category. Text is first folded to a plain comparable form; an Index keeps, per
 * collection, one long folded text with the start of each record, and refolds it when the store's
 * list is another version. The search scans those texts, turns match positions into record
 * positions, and makes the hits later, when they are read. Highlighting is separate: it folds the
 * shown title again, piece by piece, to map a match back to the characters on screen. An Index
 * copy can be folded from a snapshot of the lists without reading the store.
 */
#include "spotlight.h"

#include "lists/list_search.h"
#include "store/app_data_store.h"

#include <QTextBoundaryFinder>

#include <array>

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

// info() reads this table by the category's numeric value, so the rows must stand in the order of
// the enum; a row out of place would give one category the icon, tint and title of another.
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

// The three Unicode mark categories: accents that take no width, marks that take some, and marks
// that surround a letter.
bool isMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

// The pieces of a text as the user sees them (grapheme clusters).
QList<QStringView> graphemes(const QString &text)
{
    // The pieces are views into the caller's text, which must outlive them. A letter e followed by
    // a combining acute accent makes one piece of two characters.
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

// Empty parts are skipped before joining, so a client with a last name alone gets no leading
// space.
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

// With nothing to show the result is no subtitle at all, rather than an empty one. The caller's
// order of parts is kept.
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

// The match is exact, case included; an unknown key gives no value.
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
    // The projects and services titles follow the menu, and their tag groups follow them in turn;
    // the table holds an empty title for these four.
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

namespace {

// The rule itself: compatibility decomposition, marks dropped, case folded.
QString foldByRule(QStringView text)
{
    // Decomposition comes first because it splits an accented letter into letter and mark, and the
    // mark can then be dropped: "É" becomes "E" with an accent, then "E", then "e". Compatibility
    // forms open up too, so the single character "ﬁ" becomes "fi".
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString kept;
    kept.reserve(decomposed.size());
    // Walked by whole code points, so a character stored as a surrogate pair is judged and copied
    // as one.
    for (char32_t c : decomposed.toUcs4()) {
        if (!isMark(c))
            kept.append(QString::fromUcs4(&c, 1));
    }
    // With the replacement that follows, "Straße" and "STRASSE" both end as "strasse".
    QString folded = kept.toCaseFolded();
    // Full case folding where the simple one keeps a letter.
    folded.replace(QChar(0x00DF), QStringLiteral("ss"));
    return folded;
}

// Below this code point (Latin, Greek, Cyrillic and their marks) no character
// composes with its neighbours under the rule, so a text folds character by
// character from a table: the names and notes of a session, almost always.
constexpr char16_t tableEnd = 0x0530;

// Each character's folded form: most fold to one character, kept as such so
// that a text folds by copying characters, not by appending strings.
struct FoldedChar
{
    // "É" keeps "e" here; "ß" has 0 here and "ss" in the string; a combining accent has 0 and an
    // empty string, so it vanishes from the folded text.
    char16_t single = 0; // 0: see `several` (also a character that folds to nothing)
    QString several;
};

const std::array<FoldedChar, tableEnd> &foldTable()
{
    // Filled at the first call and read-only from then on. The language runs this initializer
    // once, even when the pool's fold and a search on the window's thread arrive together.
    static const std::array<FoldedChar, tableEnd> table = [] {
        std::array<FoldedChar, tableEnd> folded;
        for (char16_t c = 0; c < tableEnd; ++c) {
            const QString rule = foldByRule(QStringView(&c, 1));
            // A null character folds to itself, but 0 already means "look at the string", so it is
            // kept as a string of one character.
            if (rule.size() == 1 && rule.at(0).unicode() != 0)
                folded[c].single = rule.at(0).unicode();
            else
                folded[c].several = rule;
        }
        return folded;
    }();
    return table;
}

// The text folded, appended to `out`: by the table, or by the rule for a text
// that holds a character past it.
void appendFold(QString &out, QStringView text)
{
    const auto &table = foldTable();
    // The caller's text may already hold other fields, so the fallback below may cut back to this
    // point and no further.
    const qsizetype start = out.size();
    out.reserve(start + text.size());
    for (QChar c : text) {
        // Surrogates lie above the table's end as well, so a pair is never looked up half by half.
        if (c.unicode() >= tableEnd) {
            // What was copied from this text is undone and the whole text goes through the rule:
            // in "Été" followed by a character past the table, the three letters already appended
            // are removed and folded again with the rest.
            out.truncate(start);
            out += foldByRule(text);
            return;
        }
        const FoldedChar &f = table[c.unicode()];
        if (f.single)
            out.append(QChar(f.single));
        else
            out.append(f.several);
    }
}

} // namespace

// The result may be longer or shorter than the source, or empty for a lone accent, so a position
// in it is not a position in the source; highlightRanges keeps a map for that reason.
QString fold(QStringView text)
{
    QString folded;
    appendFold(folded, text);
    return folded;
}

// The fields are tested one by one, so a match cannot run from the end of one into the start of
// the next. Null and empty fields are skipped, and a query that folds to nothing matches nothing.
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
    // Take "Café" and "fe": the pieces C, a, f, é fold to "cafe", the match covers folded
    // positions 2 and 3, hence pieces 2 and 3, and the range is start 2, length 2. Were the é
    // stored as a letter and an accent, the piece starts would be 0, 1, 2, 3, 5 and the length 3.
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
    // One more entry than there are pieces, so the end of the last piece can be read like that of
    // the others.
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
        // Two matches can fall in the same piece. In "ß" searched for "s", the folded text "ss"
        // matches twice: the first gives the range 0 to 1, the second starts at lastEnd, 1, and
        // stops at 1, so it is dropped. The ranges therefore come out in order and never overlap.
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

// Lets a record's text sit inside styled text without being read as tags. Working character by
// character keeps the ampersands it adds from being escaped a second time.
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
    // Relies on the ranges being ordered and apart: the cursor moves from one to the next, copying
    // plain text between them. "Café" searched for "fe" gives "Ca", then "fé" in bold and colour.
    const QList<Range> ranges = highlightRanges(text, query);
    QString out;
    qsizetype at = 0;
    const QString open = QStringLiteral("<b><font color=\"%1\">").arg(mark.name(QColor::HexRgb));
    for (const Range &range : ranges) {
        // Cut from the original text and escaped afterwards, piece by piece: the ranges count
        // characters of the unescaped text, and escaping first would shift them.
        out += escaped(QStringView(text).mid(at, range.start - at));
        out += open + escaped(QStringView(text).mid(range.start, range.length)) + QStringLiteral("</font></b>");
        at = range.start + range.length;
    }
    out += escaped(QStringView(text).mid(at));
    return out;
}

namespace indexing {

// Between the folded fields of a record, and between records: no folded
// query holds either.
constexpr QChar fieldSeparator = QChar(0x1F);
constexpr QChar recordSeparator = QChar(0x1E);

// A collection's searched fields folded into one text, record after record,
// so that a search is one scan of that text rather than one per record.
template<typename T>
struct Corpus
{
    QList<T> held; // the version folded; holding it keeps its data from being reused
    QString text;
    // Two records folded to "abc" and "de", each closed by its separator, give starts 0, 4 and 7.
    // The last entry bounds the last record, so it needs no special case in the search.
    QList<qsizetype> starts; // where each record begins in the text, then the text's end

    bool isFor(const QList<T> &list) const
    {
        // Compares the address and size of the shared data, not the records, so the cost does not
        // grow with the list. Because a reference is held, a change to the store's list has to
        // move to new data, which shows here. The test on starts tells a corpus never built from
        // one built for an empty list: the first has no entry, the second has one.
        return held.constData() == list.constData() && held.size() == list.size()
            && starts.size() == list.size() + 1;
    }
};

void appendFolded(QString &text, std::initializer_list<QString> fields)
{
    bool first = true;
    for (const QString &field : fields) {
        // An empty field adds neither text nor separator; the title "Été", an empty note and the
        // type "Devis" give "ete", a field separator, "devis" and a record separator.
        if (field.isEmpty())
            continue;
        if (!first)
            text += fieldSeparator;
        appendFold(text, field);
        first = false;
    }
    // Added even when the fields are all empty, so a record takes at least one character and the
    // starts strictly increase, which the walk in sections() depends on.
    text += recordSeparator;
}

QString clientName(const ClientItem *client, bool withCompany)
{
    if (!client)
        return {};
    QString name = client->firstName;
    // The null pointer stands for a company that is not wanted and is skipped like an empty part.
    // The space is added once some name is there, so a company alone has none before it.
    for (const QString *part : {&client->lastName, withCompany ? &client->company : nullptr}) {
        if (!part || part->isEmpty())
            continue;
        if (!name.isEmpty())
            name += QLatin1Char(' ');
        name += *part;
    }
    return name;
}

} // namespace indexing

using indexing::Corpus;
using indexing::clientName;

// The names of the clients that projects and documents are found by, shared
// with the hits made from them after the search.
struct LinkedClientNames
{
    QHash<QUuid, QString> nameByID;        // first and last name
    QHash<QUuid, QString> displayNameByID; // and the company

    // Tells a known client with blank names from an id that is absent from the list; name() and
    // displayName() give an empty string in both cases.
    bool has(const std::optional<QUuid> &id) const { return id && displayNameByID.contains(*id); }
    QString name(const std::optional<QUuid> &id) const { return id ? nameByID.value(*id) : QString(); }
    QString displayName(const std::optional<QUuid> &id) const { return id ? displayNameByID.value(*id) : QString(); }
};

struct Index::Data
{
    QList<ClientItem> linkedClients; // the clients whose names the projects and documents corpora hold
    // Replaced as a whole when the clients change, never edited in place: hits made from an
    // earlier search hold this object and go on showing the names they were found by.
    std::shared_ptr<const LinkedClientNames> names = std::make_shared<LinkedClientNames>();
    Corpus<ProjectItem> projects;
    Corpus<CommercialDocumentItem> documents;
    Corpus<ClientItem> clients;
    Corpus<ServiceItem> services;
    Corpus<StockItem> stock;
    Corpus<PurchaseWishlistItem> wishlist;
    Corpus<AccountingPurchaseItem> purchases;
    Corpus<URSSAFDeclaration> declarations;
    Corpus<RecurringPurchase> recurring;
    Corpus<ExternalTool> tools;

    // Projects and documents are found by their client's name too.
    bool follows(const QList<ClientItem> &current) const
    {
        // The same address and size test as Corpus uses, on the clients' version that the linked
        // names were read from.
        return linkedClients.constData() == current.constData() && linkedClients.size() == current.size();
    }

    // Returns true when the names were made again. The projects and documents corpora contain
    // those names, so the caller must then refold both, even if their own lists have not moved.
    bool followClients(const QList<ClientItem> &current)
    {
        if (follows(current))
            return false;
        linkedClients = current;
        auto made = std::make_shared<LinkedClientNames>();
        for (const ClientItem &client : std::as_const(linkedClients)) {
            // Should an id appear twice, the first client in the list gives the name.
            if (made->displayNameByID.contains(client.id))
                continue;
            made->nameByID.insert(client.id, clientName(&client, false));
            made->displayNameByID.insert(client.id, clientName(&client, true));
        }
        names = std::move(made);
        return true;
    }
};

struct Index::Lists
{
    QList<ProjectItem> projects;
    QList<CommercialDocumentItem> documents;
    QList<ClientItem> clients;
    QList<ServiceItem> services;
    QList<StockItem> stock;
    QList<PurchaseWishlistItem> wishlist;
    QList<AccountingPurchaseItem> purchases;
    QList<URSSAFDeclaration> declarations;
    QList<RecurringPurchase> recurring;
    QList<ExternalTool> tools;
};

namespace {

Index::Lists listsFrom(const AppDataStore &store)
{
    // The values are matched to the fields of Lists by position, so the two orders must change
    // together.
    return {store.projects(),           store.documents(),          store.clients(),
            store.services(),           store.stockItems(),         store.purchaseWishlistItems(),
            store.accountingPurchases(), store.urssafDeclarations(), store.recurringPurchases(),
            store.externalTools()};
}

// Makes one corpus again when its list is another version, or when the caller says that what it
// borrowed from elsewhere is stale; otherwise leaves it untouched. The function given appends one
// record's searched fields and its closing separator.
template<typename T, typename Fields>
void corpusOf(Corpus<T> &corpus, const QList<T> &list, bool stale, Fields fields)
{
    if (stale || !corpus.isFor(list)) {
        corpus.held = list;
        corpus.text.clear();
        corpus.starts.clear();
        corpus.starts.reserve(list.size() + 1);
        // Read as const on purpose: iterating the shared list as mutable would detach it, its
        // address would no longer be the store's, and isFor would ask for a new fold at each
        // search.
        for (const T &item : std::as_const(corpus.held)) {
            corpus.starts << corpus.text.size();
            fields(corpus.text, item);
        }
        // Brings the entries to one more than the records, the count that isFor takes as the sign
        // of a finished corpus.
        corpus.starts << corpus.text.size();
    }
}

// Every corpus made for the lists. The tools are folded even while they are
// locked: they are never found then, and unlocking them folds nothing.
void foldStale(Index::Data &data, const Index::Lists &lists)
{
    // Must run before the reference below is taken, because it may replace the object that
    // data.names points to.
    const bool clientsMoved = data.followClients(lists.clients);
    const LinkedClientNames &names = *data.names;
    // A project is found by its client's first and last name; a document, just below, by the
    // company as well.
    corpusOf(data.projects, lists.projects, clientsMoved, [&](QString &text, const ProjectItem &project) {
        indexing::appendFolded(text, {project.title, project.info, project.notes, project.type, project.status,
                                      names.name(project.linkedClientID)});
    });
    corpusOf(data.documents, lists.documents, clientsMoved, [&](QString &text, const CommercialDocumentItem &document) {
        indexing::appendFolded(text, {document.number, document.notes, document.paymentTerms,
                                      names.displayName(document.clientID)});
    });
    corpusOf(data.clients, lists.clients, false, [](QString &text, const ClientItem &client) {
        indexing::appendFolded(text, {client.firstName, client.lastName, client.company, client.email, client.phone,
                                      client.notes});
    });
    corpusOf(data.services, lists.services, false, [](QString &text, const ServiceItem &service) {
        indexing::appendFolded(text, {service.title, service.description, service.notes});
    });
    corpusOf(data.stock, lists.stock, false, [](QString &text, const StockItem &item) {
        indexing::appendFolded(text, {item.title, item.notes});
    });
    corpusOf(data.wishlist, lists.wishlist, false, [](QString &text, const PurchaseWishlistItem &item) {
        indexing::appendFolded(text, {item.title, item.notes});
    });
    corpusOf(data.purchases, lists.purchases, false, [](QString &text, const AccountingPurchaseItem &purchase) {
        indexing::appendFolded(text, {purchase.customProductName, purchase.supplier, purchase.notes});
    });
    // Only the notes are searched: the fixed title shown on these hits does not make them match.
    corpusOf(data.declarations, lists.declarations, false, [](QString &text, const URSSAFDeclaration &declaration) {
        indexing::appendFolded(text, {declaration.notes});
    });
    corpusOf(data.recurring, lists.recurring, false, [](QString &text, const RecurringPurchase &item) {
        indexing::appendFolded(text, {item.name, item.description, item.notes, item.websiteURL});
    });
    // The password is neither matched nor shown.
    corpusOf(data.tools, lists.tools, false, [](QString &text, const ExternalTool &tool) {
        indexing::appendFolded(text, {tool.name, tool.login, tool.websiteURL, tool.notes});
    });
}

} // namespace

Index::Index()
    : d(std::make_unique<Data>())
{
}

// Copies the containers, whose contents Qt shares until one side changes them. The copy thus
// starts with what is already folded, and folding it further leaves the source index as it was.
Index::Index(const Index &other)
    : d(std::make_unique<Data>(*other.d))
{
}

Index::~Index() = default;

std::shared_ptr<const Index::Lists> Index::listsOf(const AppDataStore &store)
{
    return std::make_shared<const Lists>(listsFrom(store));
}

// Asks the same questions as foldStale without folding, so the two must list the same collections
// with the same stale flags. A list counts in full when replaced: new data for 40 clients, with
// 3000 projects and 2500 documents, counts 5540, since both of these hold client names.
qsizetype Index::unfoldedRecords(const AppDataStore &store) const
{
    const bool clientsMoved = !d->follows(store.clients());
    qsizetype count = 0;
    const auto add = [&count](const auto &corpus, const auto &list, bool stale) {
        if (stale || !corpus.isFor(list))
            count += list.size();
    };
    add(d->projects, store.projects(), clientsMoved);
    add(d->documents, store.documents(), clientsMoved);
    add(d->clients, store.clients(), false);
    add(d->services, store.services(), false);
    add(d->stock, store.stockItems(), false);
    add(d->wishlist, store.purchaseWishlistItems(), false);
    add(d->purchases, store.accountingPurchases(), false);
    add(d->declarations, store.urssafDeclarations(), false);
    add(d->recurring, store.recurringPurchases(), false);
    add(d->tools, store.externalTools(), false);
    return count;
}

// Works from the lists alone, which lets a pool task call it with a snapshot.
void Index::foldAll(const Lists &lists)
{
    foldStale(*d, lists);
}

namespace {

// The hits of one collection: the version searched (shared, not copied), the
// positions found in it, and how a record shows as a hit.
template<typename T, typename Make>
class RecordHits final : public SpotlightHitSource
{
public:
    // Holding the searched list keeps the positions meaningful: if the store replaces its list
    // afterwards, they still refer to the records that matched.
    RecordHits(QList<T> records, QList<qsizetype> positions, Make make)
        : m_records(std::move(records))
        , m_positions(std::move(positions))
        , m_make(std::move(make))
    {
    }
    qsizetype count() const override { return m_positions.size(); }
    // Two lookups: with found positions 2 and 5, hit 1 is made from record 5. The hit is made
    // again at each call.
    SpotlightHit hit(qsizetype position) const override { return m_make(m_records.at(m_positions.at(position))); }

private:
    QList<T> m_records;
    QList<qsizetype> m_positions;
    Make m_make;
};

// Hits made during the search (the tags: few).
class MadeHits final : public SpotlightHitSource
{
public:
    explicit MadeHits(QList<SpotlightHit> hits)
        : m_hits(std::move(hits))
    {
    }
    qsizetype count() const override { return m_hits.size(); }
    SpotlightHit hit(qsizetype position) const override { return m_hits.at(position); }

private:
    QList<SpotlightHit> m_hits;
};

SpotlightHit makeHit(SpotlightCategory category, QString title, std::optional<QString> subtitle, QString icon,
                     std::optional<QString> badge, SpotlightTarget target, std::optional<QColor> tint = {})
{
    // The fields follow the order of SpotlightHit, where the tint comes before the target, unlike
    // in the parameters. An empty tint leaves the choice of colour to the reader of the hit.
    return SpotlightHit{category, std::move(title), std::move(subtitle), std::move(icon), std::move(badge), tint,
                        std::move(target)};
}

} // namespace

QList<SpotlightSection> sections(const AppDataStore &store, const QString &rawQuery, const Context &context,
                                 Index *index)
{
    using C = SpotlightCategory;
    using K = SpotlightTarget::Kind;
    const QString query = rawQuery.trimmed();
    if (query.isEmpty())
        return {};
    const QString folded = fold(query);
    // A query holding a separator could match across two fields or two records, so it finds
    // nothing. One that folds to nothing, such as a lone accent, stops here too, as it would match
    // everywhere.
    if (folded.isEmpty() || folded.contains(indexing::fieldSeparator) || folded.contains(indexing::recordSeparator))
        return {};
    Index local;
    // Without an index from the caller, the local one folds all the lists for this search and is
    // then discarded. With one, only the lists that moved are folded.
    Index::Data &data = (index ? *index : local).data();
    foldStale(data, listsFrom(store));
    // The hit makers below copy this pointer, so they keep the names of this search even if the
    // index is refolded before their hits are read.
    const std::shared_ptr<const LinkedClientNames> names = data.names;

    // One slot per category, sized by tagsExternalTools, which therefore has to stay the highest
    // value of the enum.
    std::shared_ptr<const SpotlightHitSource> found[int(C::tagsExternalTools) + 1];
    // The same finder as the lists' own search, made once for every corpus.
    const TextFinder finder(folded);
    const auto find = [&](const QString &text, qsizetype from) { return finder.indexIn(text, from); };
    // The records whose folded fields hold the query, in the list's order;
    // their hits are made when read.
    const auto each = [&](C category, const auto &corpus, auto make) {
        QList<qsizetype> matched;
        // The record of a match is found walking on from the last one's, as
        // the lists' corpus does: a search of one letter matches most records,
        // and a binary search for each of them cost more than the scan.
        const qsizetype *starts = corpus.starts.constData();
        // An empty list has the single start 0, hence no records, and the loop does not run.
        const qsizetype records = corpus.starts.size() - 1;
        // With starts 0, 4, 7 and a match at 5, the walk passes record 0 because its end, 4, is
        // not beyond 5, and stops on record 1.
        for (qsizetype from = 0, record = 0; record < records;) {
            const qsizetype at = find(corpus.text, from);
            if (at < 0)
                break;
            while (starts[record + 1] <= at)
                ++record;
            matched.append(record);
            // Jumps to the start of the next record, so a record that holds the query several
            // times is listed once. After the last record the index equals the count and the loop
            // ends.
            from = starts[++record];
        }
        if (matched.isEmpty())
            return;
        using T = typename std::decay_t<decltype(corpus.held)>::value_type;
        // The hits share the list the corpus was folded from, not the store's current one, so they
        // stay consistent with the positions.
        found[int(category)] = std::make_shared<RecordHits<T, decltype(make)>>(corpus.held, std::move(matched),
                                                                                std::move(make));
    };

    // Drops the final letter of the menu title to get a singular: "Projets" gives "Projet sans
    // titre". The minimum covers an empty title, from which no character can be removed.
    const QString untitled = context.projectsTitle.chopped(std::min<qsizetype>(1, context.projectsTitle.size()))
                           + QStringLiteral(" sans titre");
    // The name is looked up when the hit is made, and comes first in the subtitle, ahead of the
    // project's own texts.
    each(C::projects, data.projects, [names, untitled](const ProjectItem &project) {
        const QString name = names->name(project.linkedClientID);
        return makeHit(C::projects, project.title.isEmpty() ? untitled : project.title,
                       firstNonEmpty({name, project.info, project.notes}), QStringLiteral("folder.fill"),
                       project.type.isEmpty() ? std::nullopt : std::optional<QString>(project.type),
                       {K::project, project.id});
    });

    // A known client gives the subtitle even if its name is blank; the notes or payment terms
    // stand in when the document has no client or its id is not in the list.
    each(C::documents, data.documents, [names](const CommercialDocumentItem &document) {
        const bool invoice = document.kind == CommercialDocumentKind::invoice;
        return makeHit(C::documents, document.number.isEmpty() ? QStringLiteral("Document") : document.number,
                       names->has(document.clientID) ? std::optional<QString>(names->displayName(document.clientID))
                                                     : firstNonEmpty({document.notes, document.paymentTerms}),
                       invoice ? QStringLiteral("doc.plaintext.fill") : QStringLiteral("doc.text.fill"),
                       invoice ? QStringLiteral("Facture") : QStringLiteral("Devis"), {K::document, document.id});
    });

    each(C::clients, data.clients, [](const ClientItem &client) {
        const QString name = joined({client.firstName, client.lastName});
        // Falls back from the person's name to the company, then to a fixed word. A company
        // already used as the title is left out of the subtitle.
        const QString title = name.isEmpty() ? (client.company.isEmpty() ? QStringLiteral("Client") : client.company)
                                             : name;
        return makeHit(C::clients, title,
                       joinedSubtitle({client.company != title ? client.company : QString(), client.email, client.phone}),
                       QStringLiteral("person.crop.circle.fill"), std::nullopt, {K::client, client.id});
    });

    each(C::services, data.services, [](const ServiceItem &service) {
        return makeHit(C::services, service.title.isEmpty() ? QStringLiteral("Élément du catalogue") : service.title,
                       firstNonEmpty({service.description, service.notes}), QStringLiteral("wand.and.stars"),
                       std::nullopt, {K::service, service.id});
    });

    each(C::stock, data.stock, [](const StockItem &item) {
        return makeHit(C::stock, item.title.isEmpty() ? QStringLiteral("Article") : item.title,
                       firstNonEmpty({item.notes}), QStringLiteral("shippingbox.fill"), std::nullopt,
                       {K::stockItem, item.id});
    });

    each(C::wishlist, data.wishlist, [](const PurchaseWishlistItem &item) {
        return makeHit(C::wishlist, item.title.isEmpty() ? QStringLiteral("Article à acheter") : item.title,
                       firstNonEmpty({item.notes}), QStringLiteral("cart.fill"), std::nullopt,
                       {K::wishlistItem, item.id});
    });

    each(C::accounting, data.purchases, [](const AccountingPurchaseItem &purchase) {
        // The supplier becomes the title when the product has no name, and is then not repeated in
        // the subtitle.
        const QString title = firstNonEmpty({purchase.customProductName, purchase.supplier}).value_or(QStringLiteral("Dépense"));
        return makeHit(C::accounting, title,
                       joinedSubtitle({purchase.supplier != title ? purchase.supplier : QString(), purchase.notes}),
                       QStringLiteral("creditcard.fill"), std::nullopt, {K::purchase, purchase.id});
    });

    each(C::urssaf, data.declarations, [](const URSSAFDeclaration &declaration) {
        // The target carries no id: opening the hit leads to the tab of declarations, not to one
        // of them.
        return makeHit(C::urssaf, QStringLiteral("Déclaration URSSAF"), firstNonEmpty({declaration.notes}),
                       QStringLiteral("building.columns.fill"),
                       declaration.isPaid ? QStringLiteral("Payée") : QStringLiteral("À payer"), {K::declarations, {}});
    });

    each(C::recurring, data.recurring, [](const RecurringPurchase &item) {
        return makeHit(C::recurring, item.name.isEmpty() ? QStringLiteral("Abonnement") : item.name,
                       firstNonEmpty({item.description, item.websiteURL, item.notes}),
                       QStringLiteral("arrow.triangle.2.circlepath"),
                       item.isActive ? std::nullopt : std::optional<QString>(QStringLiteral("Inactif")),
                       {K::recurring, item.id});
    });

    // The lock acts on the search alone: the tools' corpus is already folded, but it is not
    // scanned and no section is made.
    if (!context.externalToolsLocked) {
        each(C::externalTools, data.tools, [](const ExternalTool &tool) {
            return makeHit(C::externalTools, tool.name.isEmpty() ? QStringLiteral("Outil") : tool.name,
                           joinedSubtitle({tool.login, tool.websiteURL, tool.notes}), QStringLiteral("link"),
                           std::nullopt, {K::externalTool, tool.id});
        });
    }

    // Tags are few: folded and made on each search.
    QList<SpotlightHit> tagHits[int(C::tagsExternalTools) + 1];
    const auto tags = [&](C category, const QList<TagItem> &list, std::optional<QString> subtitle,
                          SpotlightTarget target) {
        // The target is the lambda's own copy: the caller sets the kind, and the id and name are
        // filled in anew for each matching tag.
        for (const TagItem &tag : list) {
            if (!fold(tag.name).contains(folded))
                continue;
            target.id = tag.id;
            target.name = tag.name;
            tagHits[int(category)] << makeHit(category, tag.name, subtitle, QStringLiteral("tag.fill"), std::nullopt,
                                              target, color(tag.color, context.appearance));
        }
    };
    // The three tag lists and the statuses add to one section in the order of these calls, and the
    // subtitle tells them apart. Statuses have their own target kind because opening one sets
    // another filter.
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
    for (int category = 0; category <= int(C::tagsExternalTools); ++category) {
        // Tag categories have no corpus, so these slots are still free here. An empty one stays
        // null and gives no section.
        if (!tagHits[category].isEmpty())
            found[category] = std::make_shared<MadeHits>(std::move(tagHits[category]));
    }

    QList<SpotlightSection> result;
    // The order shown, with tags right after the records they belong to, unlike the enum's order.
    // A new category must be added here as well, or its hits are found and never returned.
    for (C category : {C::projects, C::tagsProjects, C::documents, C::tagsDocuments, C::clients, C::tagsClients,
                       C::services, C::tagsServices, C::stock, C::tagsStock, C::wishlist, C::accounting, C::urssaf,
                       C::recurring, C::externalTools, C::tagsExternalTools}) {
        if (found[int(category)])
            result << SpotlightSection{category, std::move(found[int(category)])};
    }
    return result;
}

} // namespace Spotlight

// Makes all the hits at once, which costs as much as the section is long; reading them one at a
// time through hit() makes just those wanted.
QList<SpotlightHit> SpotlightSection::hits() const
{
    QList<SpotlightHit> all;
    all.reserve(count());
    for (qsizetype i = 0; i < count(); ++i)
        all << hit(i);
    return all;
}
