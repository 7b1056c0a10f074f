/*
 * Converts between bytes and Base64 text, three bytes to four characters, through one alphabet
 * string: encode indexes it directly and decode uses a table inverted from it at compile time, so
 * the two cannot disagree. decode checks the length, runs through the quads before the last
 * without looking for padding, and handles the last one apart. It sets *out only when the whole
 * text was accepted. encode writes straight to a buffer that the caller has sized with
 * encodedSize.
 */
#include "model/base64.h"

#include <cstdint>

namespace Base64 {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct DecodeTable
{
    // -1 marks a byte outside the alphabet. '=' is one of these, so padding anywhere but at the
    // very end is refused.
    std::int16_t value[256];
    constexpr DecodeTable()
        : value()
    {
        for (int i = 0; i < 256; ++i)
            value[i] = -1;
        for (int i = 0; i < 64; ++i)
            value[static_cast<unsigned char>(alphabet[i])] = std::int16_t(i);
    }
};
constexpr DecodeTable table;

} // namespace

bool decode(std::string_view text, QByteArray *out)
{
    const size_t n = text.size();
    if (n % 4 != 0)
        return false;
    if (n == 0) {
        *out = QByteArray();
        return true;
    }
    const auto *in = reinterpret_cast<const unsigned char *>(text.data());
    size_t padding = 0;
    // n is at least 4 here, so in[n - 2] exists. "TQ==" has padding 2 and gives 4 / 4 * 3 - 2 = 1
    // byte.
    if (in[n - 1] == '=')
        padding = in[n - 2] == '=' ? 2 : 1;
    QByteArray result(qsizetype(n / 4 * 3 - padding), Qt::Uninitialized);
    auto *o = reinterpret_cast<unsigned char *>(result.data());
    const size_t fullQuads = n / 4 - 1;
    for (size_t q = 0; q < fullQuads; ++q, in += 4, o += 3) {
        const int a = table.value[in[0]], b = table.value[in[1]], c = table.value[in[2]], d = table.value[in[3]];
        // A single -1 makes the OR negative, so one test covers the four characters.
        if ((a | b | c | d) < 0)
            return false;
        const std::uint32_t v = (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12) | (std::uint32_t(c) << 6) | std::uint32_t(d);
        o[0] = static_cast<unsigned char>(v >> 16);
        o[1] = static_cast<unsigned char>(v >> 8);
        o[2] = static_cast<unsigned char>(v);
    }
    // The last quad may hold the padding.
    const int a = table.value[in[0]], b = table.value[in[1]];
    const int c = padding >= 2 ? 0 : table.value[in[2]];
    const int d = padding >= 1 ? 0 : table.value[in[3]];
    if ((a | b | c | d) < 0)
        return false;
    const std::uint32_t v = (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12) | (std::uint32_t(c) << 6) | std::uint32_t(d);
    o[0] = static_cast<unsigned char>(v >> 16);
    if (padding < 2)
        o[1] = static_cast<unsigned char>(v >> 8);
    if (padding < 1)
        o[2] = static_cast<unsigned char>(v);
    *out = std::move(result);
    return true;
}

void encode(const char *data, qsizetype size, char *out)
{
    const auto *in = reinterpret_cast<const unsigned char *>(data);
    qsizetype i = 0;
    for (; i + 3 <= size; i += 3, out += 4) {
        const std::uint32_t v = (std::uint32_t(in[i]) << 16) | (std::uint32_t(in[i + 1]) << 8) | in[i + 2];
        out[0] = alphabet[v >> 18];
        out[1] = alphabet[(v >> 12) & 63];
        out[2] = alphabet[(v >> 6) & 63];
        out[3] = alphabet[v & 63];
    }
    const qsizetype rest = size - i;
    if (rest > 0) {
        // One byte left, 'M' (0x4D): v is 0x4D0000, the indexes are 19 and 16, and the text is
        // "TQ==".
        std::uint32_t v = std::uint32_t(in[i]) << 16;
        if (rest == 2)
            v |= std::uint32_t(in[i + 1]) << 8;
        out[0] = alphabet[v >> 18];
        out[1] = alphabet[(v >> 12) & 63];
        out[2] = rest == 2 ? alphabet[(v >> 6) & 63] : '=';
        out[3] = '=';
    }
}

} // namespace Base64
