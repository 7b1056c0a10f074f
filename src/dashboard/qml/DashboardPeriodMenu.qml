import QtQuick
import QtQuick.Controls
import VelbraZevi

// A period menu of the finance card: a capsule showing the choice, and its
// items ("Toutes les années" and the years, or "Tous les mois" and the months).
AbstractButton {
    id: root
    property string label
    property var items: []
    property string itemPrefix
    property Menu menu: null
    signal chosen(int value)

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: label
    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 16
    onClicked: {
        // Made at its first opening: the menu and its items cost more than
        // the card that shows it.
        if (!root.menu)
            root.menu = menuComponent.createObject(root)
        root.menu.open()
    }

    background: Rectangle {
        radius: height / 2
        color: Appearance.subtleFill
        border.width: root.visualFocus ? 2 : 0
        border.color: Appearance.accentColor
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            Text {
                objectName: root.objectName + "Label"
                anchors.verticalCenter: parent.verticalCenter
                text: root.label
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Appearance.primaryTextColor
            }
            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "chevron.down"; size: 10; color: Appearance.primaryTextColor }
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    Component {
        id: menuComponent
        Menu {
            objectName: root.objectName + "Popup"
            y: root.height + 4
            background: Rectangle {
                implicitWidth: 180
                radius: 8
                color: Appearance.isLight ? Qt.rgba(0.98, 0.98, 0.99, 1) : Qt.rgba(0.16, 0.16, 0.19, 1)
                border.width: 1
                border.color: Appearance.adaptiveColor(0.1, 0.12)
            }
            Repeater {
                model: root.items
                delegate: MenuItem {
                    id: item
                    required property var modelData
                    objectName: root.itemPrefix + (modelData.enabled ? modelData.value : "olderYears")
                    text: modelData.title
                    enabled: modelData.enabled
                    onTriggered: root.chosen(modelData.value)
                    background: Rectangle {
                        color: item.highlighted ? Appearance.adaptiveColor(0.06, 0.1) : "transparent"
                        radius: 4
                    }
                    contentItem: Text {
                        text: item.modelData.title
                        textFormat: Text.PlainText
                        font.pixelSize: item.enabled ? 13 : 11
                        wrapMode: Text.Wrap
                        color: item.enabled ? Appearance.primaryTextColor : Appearance.secondaryTextColor
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }
}
