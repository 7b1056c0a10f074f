/*
 * Passes saves on to the section's handler and reconciles the chosen tags with the tag list on
 * show and with the tags the record already had.
 */
#include "record_form.h"

#include "components/record_views.h"
#include "model/record_ids.h"

#include <QSet>

bool RecordForm::save()
{
    return m_save && m_save();
}

void RecordForm::takeEditedTags(const QVariantList &tags)
{
    QSet<QUuid> known;
    for (const QVariant &tag : std::as_const(m_tagItems))
        known.insert(QUuid::fromString(tag.toMap().value(QStringLiteral("id")).toString()));
    for (const TagItem &tag : RecordViews::tagsFrom(tags)) {
        if (known.contains(tag.id))
            continue;
        // Created before it is chosen, so that the form's tag list can already hold it when the
        // selection changes.
        if (m_createTag)
            m_createTag(tag);
        QStringList selected = m_selectedTagIDs;
        selected.append(idText(tag.id));
        setSelectedTagIDs(selected);
    }
}

// Stored order comes first, so unticking a tag and ticking it again gives the same list back:
// stored A, B, C with D, C, A chosen gives A, C, D.
QList<QUuid> RecordForm::chosenTagIDs(const QList<QUuid> &stored) const
{
    const QSet<QString> chosen(m_selectedTagIDs.cbegin(), m_selectedTagIDs.cend());
    QList<QUuid> tags;
    QSet<QUuid> seen;
    for (const QUuid &id : stored) {
        if (chosen.contains(idText(id)) && !seen.contains(id)) {
            tags.append(id);
            seen.insert(id);
        }
    }
    for (const QString &text : m_selectedTagIDs) {
        const QUuid id = QUuid::fromString(text);
        // Text that is no identifier parses to null and is dropped.
        if (!id.isNull() && !seen.contains(id)) {
            tags.append(id);
            seen.insert(id);
        }
    }
    return tags;
}
