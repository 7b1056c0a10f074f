import QtQuick
import VelbraZevi

// The caption over a field: 11 points, semibold, secondary colour.
Text {
    textFormat: Text.PlainText
    font.pixelSize: 11
    font.weight: Font.DemiBold
    color: Appearance.secondaryTextColor
    wrapMode: Text.Wrap
}
