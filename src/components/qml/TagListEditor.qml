import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The editor of a draft tag list: one row per tag (name, colour, delete),
// reordered by dragging a row, and a field below that appends a new tag.
//   TagListEditor { model: settings.stockTagsDraft; placeholder: "Nouveau tag" }
ColumnLayout {
    id: root
    property TagListEditorModel model: null
    property string placeholder: "Nouveau tag"
    property bool showsAddField: true

    objectName: "tagListEditor"
    Layout.fillWidth: true
    spacing: 0

    ListView {
        id: list
        objectName: "tagList"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(60, (root.model ? root.model.count : 0) * 64)
        interactive: false
        clip: false
        model: root.model

        delegate: Item {
            id: slot
            required property int index
            required property string identifier
            required property string name
            required property string colorOption
            readonly property bool dragging: dragArea.drag.active

            width: list.width
            height: 64
            z: dragging ? 10 : 0
            onDraggingChanged: if (!dragging) Qt.callLater(() => { row.x = 0; row.y = 0 })

            // The whole row is the drag source; its fields and buttons keep their clicks.
            MouseArea {
                id: dragArea
                objectName: "tagRowDragArea"
                anchors.fill: parent
                drag.target: row
                drag.axis: Drag.YAxis
                cursorShape: drag.active ? Qt.ClosedHandCursor : Qt.OpenHandCursor
            }
            TagListEditorRow {
                id: row
                editor: root.model
                index: slot.index
                identifier: slot.identifier
                name: slot.name
                colorOption: slot.colorOption
                width: slot.width
                height: slot.height
                Drag.active: slot.dragging
                Drag.source: slot
                Drag.hotSpot.x: width / 2
                Drag.hotSpot.y: height / 2
                states: State {
                    when: slot.dragging
                    ParentChange { target: row; parent: list }
                }
            }
            DropArea {
                anchors.fill: parent
                onEntered: (drag) => {
                    if (drag.source && drag.source !== slot && drag.source.index !== undefined)
                        root.model.moveTo(drag.source.index, slot.index)
                }
            }
        }
    }

    // Appends a tag: the trimmed name in the chosen colour (gray at first).
    RowLayout {
        id: addRow
        objectName: "tagQuickAdd"
        property string newColor: "gray"
        function add() {
            if (root.model && root.model.appendTag(newName.text, newColor))
                newName.text = ""
        }

        visible: root.showsAddField
        Layout.fillWidth: true
        Layout.topMargin: 8
        spacing: 8

        Rectangle {
            objectName: "newTagColor"
            implicitWidth: 28
            implicitHeight: 28
            radius: 14
            color: Appearance.subtleFill
            Rectangle {
                anchors.centerIn: parent
                width: 14
                height: 14
                radius: 7
                color: Appearance.tagColor(addRow.newColor)
            }
            KeyboardClickArea {
                Accessible.name: "Couleur de la nouvelle étiquette"
                onActivated: colorPopup.open()
            }
            Popup {
                id: colorPopup
                // Opened from the keyboard, the swatches take it.
                focus: true
                y: parent.height + 4
                padding: 10
                background: Rectangle {
                    radius: 10
                    color: Appearance.isLight ? Qt.rgba(0.98, 0.98, 0.99, 1) : Qt.rgba(0.16, 0.16, 0.19, 1)
                    border.width: 1
                    border.color: Appearance.adaptiveColor(0.08, 0.1)
                }
                contentItem: TagColorSwatches {
                    selectedOption: addRow.newColor
                    onPicked: (option) => { addRow.newColor = option; colorPopup.close() }
                }
            }
        }
        TagNameField {
            id: newName
            objectName: "newTagName"
            Layout.fillWidth: true
            PlainPlaceholder { text: root.placeholder }
            onAccepted: addRow.add()
        }
        AddIconTile {
            objectName: "addTagButton"
            KeyboardClickArea {
                Accessible.name: "Ajouter"
                onActivated: addRow.add()
            }
        }
    }
}
