#pragma once

#include <QString>

// Marks a symbol name in C++ so that the symbol test finds it.
#define VZ_SYMBOL(name) QStringLiteral(name)

class QImage;
class QColor;
class QSize;

namespace Symbols {

// Resource path of the SVG drawing a symbol name; a neutral fallback for an
// unknown name, never an empty path.
QString svgPath(const QString &name);

// Whether the name is in the symbol table.
bool isKnown(const QString &name);

// The symbol drawn in one colour at a pixel size.
QImage render(const QString &name, const QSize &size, const QColor &color);

} // namespace Symbols
