import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One row of the client picker: a leading picture, the title, and the check
// mark of the chosen row. The whole row takes the click, Space and Return.
AbstractButton {
    id: root
    property bool isChosen: false
    property color tint: Appearance.primaryTextColor
    property int titleWeight: isChosen ? Font.DemiBold : Font.Normal
    property alias leading: leadingHolder.data

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    leftPadding: 12
    rightPadding: 12
    implicitHeight: Math.max(20, label.implicitHeight) + topPadding + bottomPadding
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    // In a list made as it scrolls: moves the keyboard by position,
    // (forward, event) => accepted.
    property var step: null
    Keys.onTabPressed: (event) => { event.accepted = root.step ? root.step(true, event) : false }
    Keys.onBacktabPressed: (event) => { event.accepted = root.step ? root.step(false, event) : false }
    Keys.onDownPressed: (event) => { event.accepted = root.step ? root.step(true, event) : false }
    Keys.onUpPressed: (event) => { event.accepted = root.step ? root.step(false, event) : false }
    Accessible.name: text

    text: title
    property string title: ""

    background: Rectangle {
        color: root.hovered ? Appearance.subtleFill : "transparent"
        DropdownFocusFrame { shown: root.visualFocus; cornerRadius: 4; anchors.margins: 2 }
    }
    contentItem: RowLayout {
        spacing: 7
        Item {
            id: leadingHolder
            implicitWidth: 20
            implicitHeight: 20
        }
        Text {
            id: label
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            font.weight: root.titleWeight
            color: root.tint
        }
        SymbolIcon {
            objectName: "clientPickerCheck"
            visible: root.isChosen
            symbol: "checkmark"
            size: 11
            color: Appearance.accentColor
        }
    }
}
