/*
 * Turns the JSON help resource into lists of rows and serves them to the sidebar and page models.
 * The first request for a page parses the whole resource into a hash keyed by section, and later
 * requests read that hash. The section table drives the sidebar, supplies the title and icon of
 * page headers, and decides which JSON pages are kept. Setting the page model's section fetches
 * that section's rows and resets the model.
 */
#include "help_pages.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QHash>

#ifndef VELBRA_WEBSITE_HOST
// A build that defines its own host must give a string literal, because downloadAddress() joins it
// to the path by literal concatenation.
#define VELBRA_WEBSITE_HOST "velbra-zevi.fr"
#endif

namespace HelpPages {

const QList<HelpSectionInfo> &sections()
{
    // Each key must equal the "section" value of its page in the JSON: a page whose key is not
    // listed here is dropped, and a section listed without a page shows no rows.
    static const QList<HelpSectionInfo> all = {
        {QStringLiteral("premierspas"), QStringLiteral("Premiers pas"), QStringLiteral("\U0001F680")},
        {QStringLiteral("sessions"), QStringLiteral("Sessions"), QStringLiteral("\U0001F5C2\uFE0F")},
        {QStringLiteral("clients"), QStringLiteral("Clients"), QStringLiteral("\U0001F465")},
        {QStringLiteral("activites"), QStringLiteral("Activités"), QStringLiteral("\U0001F4C1")},
        {QStringLiteral("devis"), QStringLiteral("Devis"), QStringLiteral("\U0001F4DD")},
        {QStringLiteral("factures"), QStringLiteral("Factures"), QStringLiteral("\U0001F9FE")},
        {QStringLiteral("catalogue"), QStringLiteral("Catalogue"), QStringLiteral("\U0001F6E0\uFE0F")},
        {QStringLiteral("stock"), QStringLiteral("Stock"), QStringLiteral("\U0001F4E6")},
        {QStringLiteral("comptabilite"), QStringLiteral("Comptabilité"), QStringLiteral("\U0001F4CA")},
        {QStringLiteral("abonnements"), QStringLiteral("Abonnements"), QStringLiteral("\U0001F504")},
        {QStringLiteral("calendrier"), QStringLiteral("Calendrier"), QStringLiteral("\U0001F5D3\uFE0F")},
        {QStringLiteral("dashboard"), QStringLiteral("Tableau de bord"), QStringLiteral("\U0001F4C8")},
        {QStringLiteral("outilsExternes"), QStringLiteral("Outils externes"), QStringLiteral("\U0001F527")},
        {QStringLiteral("donnees"), QStringLiteral("Données & Stockage"), QStringLiteral("\U0001F4BE")},
        {QStringLiteral("reglages"), QStringLiteral("Réglages"), QStringLiteral("\u2699\uFE0F")},
        {QStringLiteral("miseAJour"), QStringLiteral("Mises à jour"), QStringLiteral("\u2B06\uFE0F")},
    };
    return all;
}

// The match is exact and case-sensitive: "stock" finds its section, "Stock" gives nullopt.
std::optional<HelpSectionInfo> section(const QString &key)
{
    for (const HelpSectionInfo &info : sections()) {
        if (info.key == key)
            return info;
    }
    return std::nullopt;
}

QString downloadAddress()
{
    return QStringLiteral(VELBRA_WEBSITE_HOST "/telecharger");
}

QString kindName(Row::Kind kind)
{
    // With no default case, a compiler that warns about unhandled enum values can point out a new
    // kind that lacks a name. These strings are what the page model returns for KindRole.
    switch (kind) {
    case Row::Kind::Header: return QStringLiteral("header");
    case Row::Kind::Subtitle: return QStringLiteral("subtitle");
    case Row::Kind::Separator: return QStringLiteral("separator");
    case Row::Kind::Tip: return QStringLiteral("tip");
    case Row::Kind::Step: return QStringLiteral("step");
    case Row::Kind::Bullet: return QStringLiteral("bullet");
    case Row::Kind::Card: return QStringLiteral("card");
    case Row::Kind::GridRow: return QStringLiteral("gridRow");
    case Row::Kind::BadgeRow: return QStringLiteral("badgeRow");
    }
    return {};
}

namespace {

// Fills in the download address wherever the marker occurs; a missing or non-string value becomes
// empty text. Titles, icons and badge labels do not pass through here, so a marker in them would
// show as typed.
QString pageText(const QJsonValue &value)
{
    return value.toString().replace(QStringLiteral("{download}"), downloadAddress());
}

// Flattens the blocks in their JSON order. A list block gives one row per item, or one per pair of
// cards for a grid, so an empty list adds nothing.
QList<Row> rowsOf(const HelpSectionInfo &info, const QJsonArray &blocks)
{
    QList<Row> rows;
    for (const QJsonValue &value : blocks) {
        const QJsonObject block = value.toObject();
        const QString type = block.value(QLatin1String("type")).toString();
        if (type == QLatin1String("header")) {
            Row row{Row::Kind::Header};
            // The title and icon come from the section table, so a page header always agrees with
            // the sidebar; the JSON supplies only the subtitle.
            row.title = info.title;
            row.icon = info.icon;
            row.text = pageText(block.value(QLatin1String("subtitle")));
            rows << row;
        } else if (type == QLatin1String("subtitle")) {
            Row row{Row::Kind::Subtitle};
            row.text = pageText(block.value(QLatin1String("text")));
            rows << row;
        } else if (type == QLatin1String("separator")) {
            rows << Row{Row::Kind::Separator};
        } else if (type == QLatin1String("tip")) {
            Row row{Row::Kind::Tip};
            row.icon = block.value(QLatin1String("icon")).toString();
            row.text = pageText(block.value(QLatin1String("text")));
            row.warning = block.value(QLatin1String("warning")).toBool();
            rows << row;
        } else if (type == QLatin1String("steps") || type == QLatin1String("bullets")) {
            const bool steps = type == QLatin1String("steps");
            // Counts from 1 again in each block, so two "steps" blocks on one page are numbered
            // separately. Bullets get a number too.
            int number = 0;
            for (const QJsonValue &item : block.value(QLatin1String("items")).toArray()) {
                Row row{steps ? Row::Kind::Step : Row::Kind::Bullet};
                row.text = pageText(item);
                row.num = ++number;
                // Three steps get spacings 0, 8, 8 and three bullets 0, 6, 6.
                row.spacingBefore = number == 1 ? 0 : (steps ? 8 : 6);
                rows << row;
            }
        } else if (type == QLatin1String("cards") || type == QLatin1String("grid")) {
            const QJsonArray cards = block.value(QLatin1String("cards")).toArray();
            const bool grid = type == QLatin1String("grid");
            // A grid advances by two cards per row. Five cards give rows at i = 0, 2 and 4, and
            // the last row holds one card because i + 1 = 5 is not below the size.
            for (qsizetype i = 0; i < cards.size(); i += grid ? 2 : 1) {
                const QJsonObject card = cards.at(i).toObject();
                Row row{grid ? Row::Kind::GridRow : Row::Kind::Card};
                row.title = card.value(QLatin1String("title")).toString();
                row.icon = card.value(QLatin1String("icon")).toString();
                row.content = pageText(card.value(QLatin1String("content")));
                if (grid && i + 1 < cards.size()) {
                    const QJsonObject second = cards.at(i + 1).toObject();
                    row.hasSecond = true;
                    row.secondTitle = second.value(QLatin1String("title")).toString();
                    row.secondIcon = second.value(QLatin1String("icon")).toString();
                    row.secondContent = pageText(second.value(QLatin1String("content")));
                }
                // i is 0 only on the block's first row, whichever step the loop uses.
                row.spacingBefore = i == 0 ? 0 : (grid ? 10 : 8);
                rows << row;
            }
        } else if (type == QLatin1String("badges")) {
            bool first = true;
            for (const QJsonValue &item : block.value(QLatin1String("rows")).toArray()) {
                const QJsonObject badge = item.toObject();
                Row row{Row::Kind::BadgeRow};
                // The badge's label travels in the title field, its explanation in the text field.
                row.title = badge.value(QLatin1String("badge")).toString();
                row.badgeStyle = badge.value(QLatin1String("style")).toString();
                row.text = pageText(badge.value(QLatin1String("text")));
                row.spacingBefore = first ? 0 : 10;
                first = false;
                rows << row;
            }
        } else {
            // An unknown block is skipped and the rest of the page is still built. A block that
            // has no "type", or is not an object, also ends here, with an empty name in the
            // warning.
            qWarning("Help page %s: unknown block \"%s\"", qPrintable(info.key), qPrintable(type));
        }
    }
    return rows;
}

const QHash<QString, QList<Row>> &allPages()
{
    // Built once, on the first call. A failure to open the resource is therefore kept as well: the
    // hash stays empty and every page has no rows until the program restarts.
    static const QHash<QString, QList<Row>> pages = [] {
        QHash<QString, QList<Row>> result;
        QFile file(QStringLiteral(":/VelbraZevi/help/help_pages.json"));
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning("Help pages missing from the resources");
            return result;
        }
        // Text that does not parse, or whose root is not an array, gives an empty array and so no
        // pages.
        const QJsonArray array = QJsonDocument::fromJson(file.readAll()).array();
        for (const QJsonValue &value : array) {
            const QJsonObject object = value.toObject();
            const auto info = section(object.value(QLatin1String("section")).toString());
            // If two entries name the same section, the later one replaces the earlier.
            if (info)
                result.insert(info->key, rowsOf(*info, object.value(QLatin1String("blocks")).toArray()));
        }
        return result;
    }();
    return pages;
}

} // namespace

QList<Row> page(const QString &key)
{
    // A lookup with value() adds no entry for an unknown key, and the returned list shares its
    // data with the stored one until it is modified.
    return allPages().value(key);
}

} // namespace HelpPages

// Sidebar ------------------------------------------------------------------------------

int HelpSectionsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is an item, and items have no children.
    return parent.isValid() ? 0 : int(HelpPages::sections().size());
}

QVariant HelpSectionsModel::data(const QModelIndex &index, int role) const
{
    // Refuses an index that is invalid, out of range or from another model before at() uses its
    // row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const HelpSectionInfo &info = HelpPages::sections().at(index.row());
    switch (role) {
    case KeyRole: return info.key;
    case TitleRole: return info.title;
    case IconRole: return info.icon;
    default: return {};
    }
}

QHash<int, QByteArray> HelpSectionsModel::roleNames() const
{
    return {{KeyRole, "key"}, {TitleRole, "title"}, {IconRole, "icon"}};
}

// Page ---------------------------------------------------------------------------------

void HelpPageModel::setSection(const QString &key)
{
    // Setting the current key again causes no reset and no signal. The key starts empty, so an
    // empty first value does nothing either.
    if (key == m_section)
        return;
    // Key and rows change together inside the reset, so views drop their old indexes. The signal
    // comes after it, when receivers can read both new values. An unknown key is stored too and
    // leaves the page empty.
    beginResetModel();
    m_section = key;
    m_rows = HelpPages::page(key);
    endResetModel();
    Q_EMIT sectionChanged();
}

int HelpPageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant HelpPageModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const HelpPages::Row &row = m_rows.at(index.row());
    // Every role answers for every kind, with the field's default where the kind does not fill it:
    // a separator gives empty texts, number 0 and hasSecond false.
    switch (role) {
    case KindRole: return HelpPages::kindName(row.kind);
    case TextRole: return row.text;
    case IconRole: return row.icon;
    case TitleRole: return row.title;
    case ContentRole: return row.content;
    case WarningRole: return row.warning;
    case NumRole: return row.num;
    case BadgeStyleRole: return row.badgeStyle;
    case SecondTitleRole: return row.secondTitle;
    case SecondIconRole: return row.secondIcon;
    case SecondContentRole: return row.secondContent;
    case HasSecondRole: return row.hasSecond;
    case SpacingBeforeRole: return row.spacingBefore;
    default: return {};
    }
}

QHash<int, QByteArray> HelpPageModel::roleNames() const
{
    // A new role needs an entry here and a case in data() before a QML delegate can read it by
    // name.
    return {{KindRole, "kind"},
            {TextRole, "text"},
            {IconRole, "icon"},
            {TitleRole, "title"},
            {ContentRole, "content"},
            {WarningRole, "warning"},
            {NumRole, "num"},
            {BadgeStyleRole, "badgeStyle"},
            {SecondTitleRole, "secondTitle"},
            {SecondIconRole, "secondIcon"},
            {SecondContentRole, "secondContent"},
            {HasSecondRole, "hasSecond"},
            {SpacingBeforeRole, "spacingBefore"}};
}
