#pragma once

// Quick creation of a tag from a typed name and a chosen colour.

#include "model/tag_client_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace QuickTag {

// Appends a tag named `name` trimmed, in `color`, with a new identifier.
// Returns the text to show instead when nothing is added: nothing for a
// blank name (no message), a message when a tag already has that name.
struct Result
{
    bool added = false;
    QString message;
};
Result append(QList<TagItem> &tags, const QString &name, TagColorOption color);

} // namespace QuickTag
