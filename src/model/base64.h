#pragma once

#include <QByteArray>

#include <string_view>

// Base64 of the session file: the standard alphabet, closed with "=" as needed,
// no line breaks.
namespace Base64 {

// False when the text is not strictly such Base64.
bool decode(std::string_view text, QByteArray *out);

constexpr qsizetype encodedSize(qsizetype size)
{
    return (size + 2) / 3 * 4;
}
// Writes encodedSize(size) characters at out.
void encode(const char *data, qsizetype size, char *out);

} // namespace Base64
