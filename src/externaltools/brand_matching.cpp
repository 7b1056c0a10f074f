/*
 * Reduces a typed name and the catalogue's asset names to the same kind of key, then returns the
 * first asset whose whole name or single word has exactly that key.
 */
#include "externaltools/brand_matching.h"

#include "pickers/icon_catalogues.h"

#include <QStringTokenizer>

namespace BrandMatching {

QString lettersAndDigitsOnly(QStringView text)
{
    QString key;
    key.reserve(text.size());
    // Decoded to full code points so that a letter stored as a surrogate pair is classified whole,
    // not as two halves.
    const QList<uint> points = text.toUcs4();
    for (const uint point : points) {
        switch (QChar::category(char32_t(point))) {
        case QChar::Letter_Uppercase:
        case QChar::Letter_Lowercase:
        case QChar::Letter_Titlecase:
        case QChar::Letter_Modifier:
        case QChar::Letter_Other:
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Number_DecimalDigit:
            key.append(QChar::fromUcs4(char32_t(point)));
            break;
        default:
            break;
        }
    }
    return key;
}

namespace {

QString brandKeyOf(QStringView text)
{
    return lettersAndDigitsOnly(text.toString().toLower());
}

} // namespace

bool brandAssetMatchesKey(QStringView assetName, QStringView key)
{
    // "icon_openai_chatgpt" answers to "openai", "chatgpt" and, since the underscore is dropped
    // from keys, "openaichatgpt".
    const QStringView stem = assetName.startsWith(u"icon_") ? assetName.mid(5) : assetName;
    for (const QStringView word : QStringTokenizer(stem, u'_', Qt::SkipEmptyParts)) {
        if (brandKeyOf(word) == key)
            return true;
    }
    return brandKeyOf(stem) == key;
}

std::optional<QString> matchingBrandIcon(QStringView name)
{
    const QString key = brandKeyOf(name);
    // An empty key would equal the key of any asset word without letters or digits, so it stops
    // here.
    if (key.isEmpty())
        return std::nullopt;
    for (const IconCatalogues::BrandCategory &category : IconCatalogues::brandIconCatalogue()) {
        for (const QString &asset : category.icons) {
            if (brandAssetMatchesKey(asset, key))
                return asset;
        }
    }
    return std::nullopt;
}

} // namespace BrandMatching
