#pragma once

#include <QtGlobal>

#include <string_view>

// Dates of the session file: UTC to the whole second, exactly
// "yyyy-MM-ddTHH:mm:ssZ" (no fraction, no offset).
namespace DateText {

constexpr int length = 20;

bool parse(std::string_view text, qint64 *secondsSinceEpoch);
// Writes `length` characters; false when the year is not four digits.
bool format(qint64 secondsSinceEpoch, char *out);

} // namespace DateText
