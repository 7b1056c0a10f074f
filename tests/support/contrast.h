#pragma once

// Contrast of two colours as the accessibility guidelines measure it (4.5:1
// for text), and a translucent fill laid over what lies below it.

#include <QColor>

#include <algorithm>
#include <cmath>

namespace Contrast {

inline qreal luminance(const QColor &color)
{
    const auto channel = [](float value) {
        return value <= 0.03928f ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

inline qreal ratio(const QColor &a, const QColor &b)
{
    const qreal la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline QColor over(const QColor &fill, const QColor &below)
{
    const float a = fill.alphaF();
    return QColor::fromRgbF(fill.redF() * a + below.redF() * (1 - a), fill.greenF() * a + below.greenF() * (1 - a),
                            fill.blueF() * a + below.blueF() * (1 - a));
}

} // namespace Contrast
