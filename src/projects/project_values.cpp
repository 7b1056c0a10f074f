/*
 * Turns an activity's attachments and working-file shortcuts into the typed values QML draws. The
 * list overload filters by kind and hands each match to the single converter, so every row is
 * built the same way.
 */
#include "projects/project_values.h"

#include "model/cached_image_provider.h"
#include "model/record_ids.h"
#include "projects/project_rules.h"

namespace ProjectValues {

ProjectAttachmentValue attachment(const ProjectAttachment &attachment)
{
    ProjectAttachmentValue value;
    value.id = idText(attachment.id);
    value.name = attachment.originalFileName;
    value.url = attachment.storedFileURL;
    value.isImage = attachment.kind == ProjectAttachmentKind::image;
    if (value.isImage)
        value.thumbnailSource = CachedImageProvider::source(attachment.storedFileURL);
    value.kindLabel = value.isImage ? QStringLiteral("Visuel") : QStringLiteral("Document");
    value.symbol = ProjectRules::attachmentSymbolName(attachment.storedFileURL.toLocalFile());
    return value;
}

QVariantList attachments(const QList<ProjectAttachment> &list, bool images)
{
    QVariantList values;
    for (const ProjectAttachment &entry : list) {
        // Both sides are booleans, so images false keeps whatever is not an image.
        if ((entry.kind == ProjectAttachmentKind::image) == images)
            values << QVariant::fromValue(attachment(entry));
    }
    return values;
}

ProjectFilePathValue filePath(const ProjectFilePath &entry, bool checkDisk)
{
    ProjectFilePathValue value;
    value.id = idText(entry.id);
    value.name = entry.name;
    value.isFile = entry.type == ProjectFilePathType::file;
    value.typeLabel = rawValue(entry.type);
    value.path = entry.path;
    // The disk is left alone when checkDisk is false. A false found then says nothing about
    // whether the path exists.
    value.found = checkDisk && ProjectRules::filePathExists(entry.path);
    return value;
}

} // namespace ProjectValues
