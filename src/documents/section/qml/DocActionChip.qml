import QtQuick
import QtQuick.Layouts
import VelbraZevi

// A button of the detail panel: a symbol and a title on a faint rounded card,
// or tinted in `tint`. Reached with Tab, pressed with Space or Return.
FocusScope {
    id: root
    property string symbol: ""
    property string title: ""
    property bool compact: false
    // A tint draws the title and symbol in that colour on the same colour at 0.12.
    property color tint: "transparent"
    readonly property bool tinted: tint.a > 0
    signal clicked()

    objectName: "docActionChip"
    activeFocusOnTab: true
    implicitWidth: row.implicitWidth + (compact ? 24 : 28)
    implicitHeight: Math.max(row.implicitHeight, 20) + 20
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: root.tinted ? Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.12) : Appearance.subtleFill
        opacity: mouse.pressed ? 0.7 : 1
    }
    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        anchors.margins: -2
        radius: 16
        color: "transparent"
        border.width: 2
        border.color: Appearance.accentColor
        visible: root.activeFocus
    }
    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 6
        SymbolIcon {
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18
            visible: root.symbol.length > 0
            symbol: root.symbol
            size: 14
            color: root.tinted ? root.tint : Appearance.primaryTextColor
        }
        Text {
            text: root.title
            visible: root.title.length > 0
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.Medium
            color: root.tinted ? root.tint : Appearance.primaryTextColor
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: { root.forceActiveFocus(); root.clicked() }
    }
}
