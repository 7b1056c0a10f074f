#include "hex_color.h"

#include <QColor>
#include <QString>

namespace HexColor {

QColor parse(const QString &text)
{
    // Trim everything that is not a letter or a digit at both ends.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && !text.at(begin).isLetterOrNumber())
        ++begin;
    while (end > begin && !text.at(end - 1).isLetterOrNumber())
        --end;
    QStringView digits = QStringView(text).mid(begin, end - begin);
    // A "0x" prefix is a notation, not part of the colour: without this a
    // "0xRRGGBB" text would count eight characters and read as fully transparent.
    if (digits.size() >= 2 && digits.at(0) == QLatin1Char('0')
        && (digits.at(1) == QLatin1Char('x') || digits.at(1) == QLatin1Char('X')))
        digits = digits.mid(2);

    // The number is read from the start up to the first non-hexadecimal character.
    const auto hexValue = [](char16_t u) {
        if (u >= u'0' && u <= u'9')
            return int(u - u'0');
        if (u >= u'a' && u <= u'f')
            return 10 + int(u - u'a');
        if (u >= u'A' && u <= u'F')
            return 10 + int(u - u'A');
        return -1;
    };
    quint64 number = 0;
    for (const QChar c : digits) {
        const int hex = hexValue(c.unicode());
        if (hex < 0)
            break;
        number = (number << 4) | quint64(hex);
    }

    // The length of the text, not the number of digits read, decides the form.
    const qsizetype length = digits.toString().toUcs4().size();
    int a = 255, r = 0, g = 0, b = 0;
    switch (length) {
    case 8:
        a = int((number >> 24) & 0xFF);
        r = int((number >> 16) & 0xFF);
        g = int((number >> 8) & 0xFF);
        b = int(number & 0xFF);
        break;
    case 6:
        r = int((number >> 16) & 0xFF);
        g = int((number >> 8) & 0xFF);
        b = int(number & 0xFF);
        break;
    case 3:
        r = int((number >> 8) & 0xF) * 17;
        g = int((number >> 4) & 0xF) * 17;
        b = int(number & 0xF) * 17;
        break;
    default:
        break;
    }
    return QColor(r, g, b, a);
}

} // namespace HexColor
