import QtQuick
import VelbraZevi

// The upper-case caption of a popup section.
Text {
    textFormat: Text.PlainText
    font.pixelSize: 12
    font.weight: Font.DemiBold
    font.capitalization: Font.AllUppercase
    color: Appearance.secondaryTextColor
}
