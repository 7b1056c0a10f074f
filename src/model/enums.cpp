#include "model/enums.h"

#include "model/text_equality.h"

#include <QColor>
#include <QString>

#include <algorithm>

namespace {

// A text below U+0300 (Latin letters, precomposed accented ones included)
// holds no combining mark and nothing that composes: it is already in its
// composed form, so two different ones stay different once composed.
bool composedAsIs(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x300; });
}

} // namespace

bool textsEqual(QStringView a, QStringView b)
{
    if (a == b)
        return true;
    if (composedAsIs(a) && composedAsIs(b))
        return false;
    return a.toString().normalized(QString::NormalizationForm_C) == b.toString().normalized(QString::NormalizationForm_C);
}

QString statusReading(QStringView name)
{
    const auto blank = [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; };
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && blank(name.at(begin)))
        ++begin;
    while (end > begin && blank(name.at(end - 1)))
        --end;
    return name.mid(begin, end - begin).toString().toLower().normalized(QString::NormalizationForm_C);
}

namespace EnumDetail {

int indexOfText(const QStringList &texts, QStringView text)
{
    for (int i = 0; i < texts.size(); ++i) {
        if (texts.at(i) == text)
            return i;
    }
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return -1;
    // The stored texts are in composed form; compare the composed form of the input.
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    for (int i = 0; i < texts.size(); ++i) {
        if (texts.at(i) == composed)
            return i;
    }
    return -1;
}

QStringList textList(const char *const *texts, int count)
{
    QStringList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append(QString::fromUtf8(texts[i]));
    return list;
}

} // namespace EnumDetail

QString displayName(TagColorOption option)
{
    switch (option) {
    case TagColorOption::red: return QStringLiteral("Rouge");
    case TagColorOption::orange: return QStringLiteral("Orange");
    case TagColorOption::yellow: return QStringLiteral("Jaune");
    case TagColorOption::green: return QStringLiteral("Vert");
    case TagColorOption::mint: return QStringLiteral("Menthe");
    case TagColorOption::blue: return QStringLiteral("Bleu");
    case TagColorOption::purple: return QStringLiteral("Violet");
    case TagColorOption::pink: return QStringLiteral("Rose");
    case TagColorOption::brown: return QStringLiteral("Marron");
    case TagColorOption::gray: return QStringLiteral("Gris");
    }
    return QString();
}

QColor color(TagColorOption option, AppAppearanceMode appearance)
{
    // The standard named interface colours, in their light and dark variants.
    struct Pair { QRgb light; QRgb dark; };
    static constexpr Pair colours[] = {
        {0xFFFF3B30, 0xFFFF453A}, // red
        {0xFFFF9500, 0xFFFF9F0A}, // orange
        {0xFFFFCC00, 0xFFFFD60A}, // yellow
        {0xFF34C759, 0xFF30D158}, // green
        {0xFF00C7BE, 0xFF63E6E2}, // mint
        {0xFF007AFF, 0xFF0A84FF}, // blue
        {0xFFAF52DE, 0xFFBF5AF2}, // purple
        {0xFFFF2D55, 0xFFFF375F}, // pink
        {0xFFA2845E, 0xFFAC8E68}, // brown
        {0xFF8E8E93, 0xFF8E8E93}, // gray
    };
    const Pair &pair = colours[int(option)];
    return QColor::fromRgba(appearance == AppAppearanceMode::dark ? pair.dark : pair.light);
}

QString displayLabel(CalendarEventCategory category)
{
    switch (category) {
    case CalendarEventCategory::projectEvent: return QStringLiteral("Activités");
    case CalendarEventCategory::projectEnd: return QStringLiteral("Fins d'activité");
    default: return rawValue(category);
    }
}
