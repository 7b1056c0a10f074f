#pragma once

class QColor;
class QString;

namespace HexColor {

// Reads "#RGB", "RRGGBB" or "AARRGGBB" colour texts (sRGB). Never fails: a text of
// another length gives opaque black. Blanks and a number sign around the digits
// are ignored; a "0x" prefix is skipped before the digits are counted.
QColor parse(const QString &text);

} // namespace HexColor
