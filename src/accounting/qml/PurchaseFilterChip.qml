import QtQuick
import QtQuick.Controls
import VelbraZevi

// A chip of the history's filters: a type chip (accent when selected) or a
// category chip (faint fills), greyed and inert when not available.
AbstractButton {
    id: chip
    property string title: ""
    property string symbol: ""
    property bool selected: false
    property bool available: true
    // "type" or "category".
    property string look: "type"

    enabled: available
    focusPolicy: Qt.StrongFocus
    Accessible.name: title
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    implicitWidth: row.implicitWidth + (look === "type" ? 20 : 24)
    implicitHeight: row.implicitHeight + (look === "type" ? 8 : 12)
    contentItem: Item {}
    background: Rectangle {
        radius: height / 2
        color: chip.look === "type"
               ? (!chip.available ? Qt.rgba(Appearance.subtleFill.r, Appearance.subtleFill.g, Appearance.subtleFill.b,
                                            Appearance.subtleFill.a * 0.5)
                  : chip.selected ? Appearance.accentColor : Appearance.subtleFill)
               : (chip.selected ? Appearance.adaptiveColor(0.12, 0.14) : Appearance.adaptiveColor(0.06, 0.08))
        border.width: chip.visualFocus ? 2 : 0
        border.color: Appearance.accentColor
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            SymbolIcon {
                visible: chip.symbol.length > 0
                anchors.verticalCenter: parent.verticalCenter
                symbol: chip.symbol
                size: 9
                color: Appearance.secondaryTextColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.title
                textFormat: Text.PlainText
                font.pixelSize: chip.look === "type" ? 11 : 12
                font.weight: Font.Medium
                color: chip.look === "type"
                       ? (!chip.available ? Qt.rgba(Appearance.secondaryTextColor.r, Appearance.secondaryTextColor.g,
                                                    Appearance.secondaryTextColor.b, 0.38)
                          : chip.selected ? "white" : Appearance.primaryTextColor)
                       : (chip.selected ? Appearance.primaryTextColor : Appearance.secondaryTextColor)
            }
        }
    }
}
