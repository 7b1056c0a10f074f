/*
 * Checks a typed name against the existing tags and changes the list only once both tests have
 * passed.
 */
#include "pickers/quick_tag.h"

#include "model/text_equality.h"

namespace QuickTag {

Result append(QList<TagItem> &tags, const QString &name, TagColorOption color)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {};
    for (const TagItem &tag : tags) {
        // Compares the trimmed text, the one that would be stored.
        if (textsEqual(tag.name, trimmed))
            return {false, QStringLiteral("Un tag porte déjà le nom « %1 ».").arg(trimmed)};
    }
    tags.append(TagItem{QUuid::createUuid(), trimmed, color});
    return {true, QString()};
}

} // namespace QuickTag
