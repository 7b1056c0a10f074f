#include "appearance.h"

#include "components/hex_color.h"
#include "model/enums.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QPalette>
#include <QQmlEngine>

namespace {

// Qt's own controls read the application palette: keep it in the session's
// appearance, so no white box shows in the dark one.
void applyApplicationPalette(bool light)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    QGuiApplication::setPalette(Appearance::paletteFor(light));
}

} // namespace

QPalette Appearance::paletteFor(bool light)
{
    const QColor text = light ? QColor(0x1c, 0x1c, 0x1e) : QColor(0xe5, 0xe5, 0xea);
    QPalette palette;
    palette.setColor(QPalette::ToolTipBase, light ? QColor(0xf6, 0xf6, 0xf8) : QColor(0x2c, 0x2c, 0x2e));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Window, light ? QColor(0xf2, 0xf2, 0xf7) : QColor(0x1c, 0x1c, 0x1e));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, light ? QColor(0xff, 0xff, 0xff) : QColor(0x2c, 0x2c, 0x2e));
    palette.setColor(QPalette::AlternateBase, light ? QColor(0xf6, 0xf6, 0xf8) : QColor(0x3a, 0x3a, 0x3c));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x8e, 0x8e, 0x93));
    palette.setColor(QPalette::Button, light ? QColor(0xe5, 0xe5, 0xea) : QColor(0x3a, 0x3a, 0x3c));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, light ? QColor(0xff, 0xff, 0xff) : QColor(0x1c, 0x1c, 0x1e));
    // The Basic style draws the current row of a list or menu on Light, with
    // HighlightedText in drop-downs and WindowText in menus: a tint of the
    // accent that both read on, in each appearance.
    palette.setColor(QPalette::Light, light ? QColor(0xd6, 0xe8, 0xff) : QColor(0x1f, 0x4e, 0x85));
    palette.setColor(QPalette::Midlight, light ? QColor(0xe5, 0xe5, 0xea) : QColor(0x3a, 0x3a, 0x3c));
    palette.setColor(QPalette::Mid, light ? QColor(0xd1, 0xd1, 0xd6) : QColor(0x54, 0x54, 0x58));
    palette.setColor(QPalette::Dark, light ? QColor(0xc7, 0xc7, 0xcc) : QColor(0x48, 0x48, 0x4a));
    palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
    // Selected text and focused fields: the accent, under dark text in the
    // light appearance (HighlightedText reads on Light too) and white in the dark one.
    palette.setColor(QPalette::Highlight, light ? QColor(0x0a, 0x84, 0xff) : QColor(0x0a, 0x60, 0xc8));
    palette.setColor(QPalette::HighlightedText, light ? text : QColor(0xff, 0xff, 0xff));
    palette.setColor(QPalette::Link, light ? QColor(0x00, 0x66, 0xcc) : QColor(0x40, 0x9c, 0xff));
    return palette;
}

Appearance::Appearance(QObject *parent)
    : QObject(parent)
{
    connect(this, &Appearance::modeChanged, this, [this] { applyApplicationPalette(isLight()); });
    applyApplicationPalette(isLight());
}

Appearance *Appearance::create(QQmlEngine *, QJSEngine *jsEngine)
{
    // Parented to the engine: it lives as long as the engine and the garbage
    // collector leaves it alone.
    auto *appearance = new Appearance(jsEngine);
    appearance->m_engine = jsEngine;
    return appearance;
}

QColor Appearance::adaptiveColor(bool light, qreal lightOpacity, qreal darkOpacity)
{
    return light ? QColor::fromRgbF(0, 0, 0, float(lightOpacity)) : QColor::fromRgbF(1, 1, 1, float(darkOpacity));
}

QColor Appearance::adaptiveColorFor(qreal lightOpacity, qreal darkOpacity) const
{
    return adaptiveColor(isLight(), lightOpacity, darkOpacity);
}

QColor Appearance::primaryTextColor() const
{
    return isLight() ? QColor::fromRgbF(0, 0, 0, 0.88f) : QColor::fromRgbF(1, 1, 1, 1);
}

QColor Appearance::panelSurfaceColor() const
{
    return QColor::fromRgbF(1, 1, 1, isLight() ? 0.72f : 0.06f);
}

QColor Appearance::windowGradientStart() const
{
    return isLight() ? rgb(0.965, 0.972, 0.988) : rgb(0.09, 0.09, 0.11);
}

QColor Appearance::windowGradientEnd() const
{
    return isLight() ? rgb(0.915, 0.935, 0.975) : rgb(0.14, 0.14, 0.17);
}

// The desktop's accent and signal colours, each in its light and dark variant.
QColor Appearance::accentColor() const
{
    return tagColorFor(QStringLiteral("blue"));
}

QColor Appearance::systemRed() const
{
    return tagColorFor(QStringLiteral("red"));
}

QColor Appearance::systemOrange() const
{
    return tagColorFor(QStringLiteral("orange"));
}

QColor Appearance::systemGreen() const
{
    return tagColorFor(QStringLiteral("green"));
}

QColor Appearance::tagColorFor(const QString &option) const
{
    const TagColorOption value = fromRawValue<TagColorOption>(option).value_or(TagColorOption::gray);
    return color(value, isLight() ? AppAppearanceMode::light : AppAppearanceMode::dark);
}

QColor Appearance::colorFromHex(const QString &text) const
{
    return HexColor::parse(text);
}

QColor Appearance::rgb(qreal red, qreal green, qreal blue, qreal alpha)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
}

QJSValue Appearance::adaptiveColorFunction()
{
    return boundFunction(QStringLiteral("adaptiveColorFor"), m_adaptiveColor);
}

QJSValue Appearance::tagColorFunction()
{
    return boundFunction(QStringLiteral("tagColorFor"), m_tagColor);
}

// A JavaScript function that calls one method of this object.
QJSValue Appearance::boundFunction(const QString &method, QJSValue &cache)
{
    if (cache.isUndefined()) {
        QJSEngine *engine = m_engine ? m_engine : qjsEngine(this);
        if (!engine)
            return QJSValue();
        const QJSValue factory = engine->evaluate(QStringLiteral(
            "(function (target, method) { return function () {"
            " return target[method].apply(target, arguments); }; })"));
        cache = factory.call({engine->newQObject(this), method});
    }
    return cache;
}
