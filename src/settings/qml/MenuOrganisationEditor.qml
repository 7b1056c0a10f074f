import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The organisation of the sidebar: a card per module, switched on and off by
// a click (or Space), reordered by dragging (or Alt+arrows), the activities
// renamed in place; every change is saved at once. "Réinitialiser" restores
// the default menu.
Column {
    id: root
    required property ContentView contentView
    required property SettingsState settings

    // The card the keyboard acts on: the cards are built anew after each
    // change, and this one takes the focus back.
    property string keyboardCardID: ""

    objectName: "menuOrganisationEditor"
    spacing: 4

    Grid {
        id: grid
        objectName: "menuCardsGrid"
        width: parent.width
        columns: 2
        rowSpacing: 8
        columnSpacing: 8
        Repeater {
            model: root.settings.menuCards
            delegate: Item {
                id: card
                required property var modelData
                objectName: "menuCard_" + modelData.defaultKey
                width: (grid.width - grid.columnSpacing) / 2
                height: cardRow.implicitHeight
                opacity: root.settings.draggedMenuItemID === modelData.id ? 0.4 : 1
                activeFocusOnTab: true
                Accessible.role: Accessible.CheckBox
                Accessible.name: modelData.displayName
                Accessible.checked: modelData.isEnabled

                function toggle() {
                    if (!card.modelData.isLocked)
                        root.settings.toggleMenuItem(card.modelData.index)
                }
                Component.onCompleted: if (root.keyboardCardID === modelData.id) forceActiveFocus()
                onActiveFocusChanged: if (activeFocus) root.keyboardCardID = modelData.id
                Keys.onSpacePressed: toggle()
                Keys.onReturnPressed: toggle()
                Keys.onPressed: (event) => {
                    if (!(event.modifiers & Qt.AltModifier))
                        return
                    const step = (event.key === Qt.Key_Left || event.key === Qt.Key_Up) ? -1
                               : (event.key === Qt.Key_Right || event.key === Qt.Key_Down) ? 1 : 0
                    if (step !== 0) {
                        root.settings.moveMenuItemBy(card.modelData.id, step)
                        event.accepted = true
                    }
                }

                // Under the card, so that the rename pencil keeps its own clicks.
                MouseArea {
                    id: dragArea
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    drag.target: dragProxy
                    drag.threshold: 6
                    onClicked: {
                        root.keyboardCardID = ""
                        card.toggle()
                    }
                    drag.onActiveChanged: {
                        if (drag.active)
                            root.settings.beginMenuItemDrag(card.modelData.id)
                    }
                    onReleased: {
                        if (dragProxy.Drag.active) {
                            dragProxy.Drag.drop()
                            root.settings.performMenuDrop()
                        }
                        dragProxy.x = 0
                        dragProxy.y = 0
                    }
                }
                Item {
                    id: dragProxy
                    width: card.width
                    height: card.height
                    Drag.active: dragArea.drag.active
                    Drag.source: card
                    Drag.keys: ["menuCard"]
                    Drag.hotSpot.x: width / 2
                    Drag.hotSpot.y: height / 2
                }
                DropArea {
                    anchors.fill: parent
                    keys: ["menuCard"]
                    onEntered: root.settings.menuDragEntered(card.modelData.id)
                }
                MenuSettingsRow {
                    id: cardRow
                    width: parent.width
                    entry: card.modelData
                    tint: root.contentView.navigation.menuItemTint(card.modelData.defaultKey)
                    isOn: card.modelData.isEnabled
                    renamable: card.modelData.renamable
                    isLocked: card.modelData.isLocked
                    onRenamed: (text) => root.settings.renameProjectsMenuItem(text)
                }
                DropdownFocusFrame { shown: card.activeFocus; cornerRadius: 14; z: 10 }
            }
        }
    }

    RowLayout {
        width: parent.width
        Item { Layout.fillWidth: true }
        KeyButton {
            objectName: "resetMenuButton"
            Layout.topMargin: 4
            implicitWidth: resetRow.implicitWidth + 20
            implicitHeight: resetRow.implicitHeight + 10
            cornerRadius: 7
            accessibleName: "Réinitialiser"
            onClicked: root.settings.resetMenuOrganisation()
            Rectangle { anchors.fill: parent; z: -1; radius: 7; color: Appearance.adaptiveColor(0.05, 0.08) }
            Row {
                id: resetRow
                anchors.centerIn: parent
                spacing: 5
                SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "arrow.counterclockwise"; size: 11; color: Appearance.secondaryTextColor }
                Text { text: "Réinitialiser"; font.pixelSize: 11; font.weight: Font.Medium; color: Appearance.secondaryTextColor }
            }
        }
    }
}
