import QtQuick
import VelbraZevi

// Colours bound the way screens bind them.
Item {
    property color secondary: Appearance.adaptiveColor(0.62, 0.65)
    property color faint: Appearance.adaptiveColor(0.06, 0.08)
    property color subtle: Appearance.subtleFill
    property color fromHex: Appearance.colorFromHex("#80FF0000")
    property color mint: Appearance.tagColor("mint")
}
