import QtQuick
import VelbraZevi

// One tab: its section's title and, while two or more tabs are open, a cross.
Rectangle {
    id: root
    required property NavigationState navigation
    property string title: ""
    property int position: 0
    property bool isActive: false
    property bool canClose: false
    readonly property color secondaryTextColor: Appearance.secondaryTextColor

    objectName: "tabButton"
    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 14
    radius: 8
    color: isActive ? Appearance.subtleFill : "transparent"

    KeyboardClickArea {
        onActivated: root.navigation.selectTab(root.position)
    }

    Row {
        id: label
        anchors.centerIn: parent
        spacing: 6
        Text {
            objectName: "tabTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: root.isActive ? Font.DemiBold : Font.Normal
            color: root.isActive ? Appearance.primaryTextColor : root.secondaryTextColor
        }
        Item {
            objectName: "tabCloseButton"
            visible: root.canClose
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            SymbolIcon {
                anchors.centerIn: parent
                symbol: "xmark"
                size: 9
                color: Qt.rgba(root.secondaryTextColor.r, root.secondaryTextColor.g, root.secondaryTextColor.b,
                               root.secondaryTextColor.a * 0.6)
            }
            KeyboardClickArea {
                anchors.margins: -3
                onActivated: root.navigation.closeTab(root.position)
            }
        }
    }
}
