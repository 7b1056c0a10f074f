#pragma once

// Which brand logo of the picker's catalogue stands for a typed name, so that
// a tool or a subscription named after a well-known service gets its logo
// without the user picking one. Keys compare exactly: letters (with their
// accents) and decimal digits of the lower-cased text, nothing else.

#include <QString>
#include <QStringView>

#include <optional>

namespace BrandMatching {

// The letters (Unicode L and M) and decimal digits (Nd) of a text, in order.
QString lettersAndDigitsOnly(QStringView text);

// Whether an asset ("icon_openai_chatgpt") answers to a key: the key of one
// of its words, or of its words run together ("icon_" left out).
bool brandAssetMatchesKey(QStringView assetName, QStringView key);

// The first asset of the catalogue that answers to the name's key; nothing
// for a name without letters or digits or without a match.
std::optional<QString> matchingBrandIcon(QStringView name);

} // namespace BrandMatching
