import QtQuick
import QtQuick.Controls
import VelbraZevi

// The visual of an item with its two badges while it is edited: "Retirer le
// visuel" (when there is one) and the picker of a symbol or a picture.
Item {
    id: root
    property url photoURL
    property string iconName: ""
    property real side: 70
    property bool editing: true
    property bool hasVisual: false
    property AppDataStore store: null
    signal removeRequested()
    signal iconChosen(string name)
    signal photoChosen(url url)
    objectName: "stockVisualEditor"
    implicitWidth: side
    implicitHeight: side

    ItemImageOrIcon {
        anchors.fill: parent
        side: root.side
        imageUrl: root.photoURL
        iconName: root.iconName
        fallbackSymbol: "shippingbox"
    }

    AbstractButton {
        id: removeBadge
        objectName: "removeVisualBadge"
        visible: root.editing && root.hasVisual
        focusPolicy: Qt.StrongFocus
        text: "Retirer le visuel"
        Accessible.name: text
        x: root.width - width - 22
        y: root.height - height + 2
        width: 20
        height: 20
        ToolTip.visible: hovered
        ToolTip.text: text
        hoverEnabled: true
        Keys.onReturnPressed: clicked()
        onClicked: root.removeRequested()
        background: Item {
            Rectangle { anchors.centerIn: parent; width: 14; height: 14; radius: 7; color: "white" }
            SymbolIcon { anchors.centerIn: parent; symbol: "xmark.circle.fill"; size: 18; color: Appearance.systemRed }
            DropdownFocusFrame { shown: removeBadge.visualFocus; cornerRadius: 10 }
        }
        contentItem: Item {}
    }

    AbstractButton {
        id: pickBadge
        objectName: "chooseVisualBadge"
        visible: root.editing
        focusPolicy: Qt.StrongFocus
        text: "Choisir une icône ou une image"
        Accessible.name: text
        x: root.width - width + 2
        y: root.height - height + 2
        width: 20
        height: 20
        ToolTip.visible: hovered
        ToolTip.text: text
        hoverEnabled: true
        Keys.onReturnPressed: clicked()
        onClicked: {
            picker.active = true
            picker.item.open()
        }
        background: Rectangle {
            radius: 10
            color: Appearance.accentColor
            SymbolIcon { anchors.centerIn: parent; symbol: "chevron.down"; size: 8; color: "white" }
            DropdownFocusFrame { shown: pickBadge.visualFocus; cornerRadius: 10 }
        }
        contentItem: Item {}
    }

    // Made at its first opening: its hundreds of symbols cost more than the
    // sheet it opens from.
    Loader {
        id: picker
        active: false
        sourceComponent: StockIconPicker {
            id: iconPicker
            store: root.store
            purposePrefix: "stock_photo"
            selectedIconName: root.iconName
            onIconChosen: (name) => root.iconChosen(name)
            onSelectFile: (url) => {
                root.photoChosen(url)
                iconPicker.close()
            }
        }
    }
}
