/*
 * Copies the appearance's colours into the palette object of a Qt Quick window. Either setter, on
 * a real change, refills the whole palette and then signals, so handlers already see the new
 * colours.
 */
#include "components/window_palette.h"

#include "components/appearance.h"

#include <QPalette>

WindowPalette::WindowPalette(QObject *parent) : QObject(parent) {}

void WindowPalette::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    apply();
    Q_EMIT windowChanged();
}

void WindowPalette::setLight(bool light)
{
    if (m_light == light)
        return;
    m_light = light;
    apply();
    Q_EMIT lightChanged();
}

void WindowPalette::fill(QObject *quickPalette, const QPalette &palette)
{
    if (!quickPalette)
        return;
    // The Qt Quick palette's property for each role.
    static const struct {
        // These must match the property names exactly: setProperty on an unknown name raises no
        // error and leaves the role's colour unset.
        const char *name;
        QPalette::ColorRole role;
    } roles[] = {
        {"window", QPalette::Window},
        {"windowText", QPalette::WindowText},
        {"base", QPalette::Base},
        {"alternateBase", QPalette::AlternateBase},
        {"text", QPalette::Text},
        {"placeholderText", QPalette::PlaceholderText},
        {"button", QPalette::Button},
        {"buttonText", QPalette::ButtonText},
        {"brightText", QPalette::BrightText},
        {"light", QPalette::Light},
        {"midlight", QPalette::Midlight},
        {"mid", QPalette::Mid},
        {"dark", QPalette::Dark},
        {"shadow", QPalette::Shadow},
        {"highlight", QPalette::Highlight},
        {"highlightedText", QPalette::HighlightedText},
        {"link", QPalette::Link},
        {"toolTipBase", QPalette::ToolTipBase},
        {"toolTipText", QPalette::ToolTipText},
    };
    // Only the Active group's colours are copied.
    for (const auto &entry : roles)
        quickPalette->setProperty(entry.name, palette.color(QPalette::Active, entry.role));
}

void WindowPalette::apply()
{
    // The QPointer turns null when the window is destroyed, so a later change of `light` does
    // nothing until another window is set.
    if (m_window)
        fill(m_window->property("palette").value<QObject *>(), Appearance::paletteFor(m_light));
}
