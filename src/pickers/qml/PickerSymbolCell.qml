import QtQuick
import QtQuick.Controls
import VelbraZevi

// A symbol of the stock and symbol pickers: a disc, ringed in the accent
// colour when it is the record's symbol; enlarged under the pointer.
AbstractButton {
    id: root
    required property string symbolName
    property string selectedName: ""
    property var colors
    property real diameter: 52
    property real symbolSize: 20
    property real idleOpacity: 0.75
    property string caption: ""
    property bool hoverMatch: false
    readonly property bool selected: selectedName.length > 0 && selectedName === symbolName
    readonly property color accent: Appearance.accentColor

    objectName: "pickerSymbolCell"
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    implicitWidth: Math.max(diameter, captionText.implicitWidth)
    implicitHeight: diameter + (caption.length > 0 ? 6 + captionText.implicitHeight : 0)
    scale: hoverMatch ? 1.08 : 1
    Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }

    background: null
    contentItem: Item {
        Rectangle {
            id: disc
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.diameter
            height: root.diameter
            radius: width / 2
            color: root.selected ? Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.15) : root.colors.discFill
            border.width: root.selected ? 2 : 0
            border.color: root.accent
            SymbolIcon {
                anchors.centerIn: parent
                symbol: root.symbolName
                size: root.symbolSize
                color: root.selected ? root.accent
                                     : Qt.rgba(root.colors.primary.r, root.colors.primary.g, root.colors.primary.b, root.idleOpacity)
            }
            DropdownFocusFrame { shown: root.visualFocus; cornerRadius: disc.radius }
        }
        Text {
            id: captionText
            visible: root.caption.length > 0
            anchors.top: disc.bottom
            anchors.topMargin: 6
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, root.width)
            text: root.caption
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 9
            color: root.colors.secondary
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
