import QtQuick
import QtQuick.Controls
import VelbraZevi

// The compact chips of a detail panel's info row, and a "+N" button that opens
// a popover listing every tag of the record.
Row {
    id: root
    property var tags: []
    property int hiddenCount: 0
    property var allTags: []
    property alias showTagsOverflowPopover: popover.visible

    objectName: "tagPickerChips"
    spacing: 4

    Repeater {
        model: root.tags
        delegate: CompactTagChip {
            required property var modelData
            anchors.verticalCenter: parent.verticalCenter
            tag: modelData
        }
    }
    Rectangle {
        id: overflowButton
        objectName: "tagsOverflowButton"
        visible: root.hiddenCount >= 1
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: overflowText.implicitWidth + 14
        implicitHeight: overflowText.implicitHeight + 6
        radius: height / 2
        color: Qt.rgba(0.22, 0.52, 1.0, 0.1)
        Text {
            id: overflowText
            objectName: "tagsOverflowButtonText"
            anchors.centerIn: parent
            text: "+" + root.hiddenCount
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: Qt.rgba(0.22, 0.52, 1.0, 1)
        }
        KeyboardClickArea {
            Accessible.name: "Toutes les étiquettes"
            onActivated: {
                overflowList.tags = root.allTags
                popover.open()
            }
        }

        Popup {
            id: popover
            objectName: "tagsOverflowPopup"
            // Beside the button, towards the leading side.
            x: -width - 6
            y: (overflowButton.height - height) / 2
            padding: 0
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            focus: true
            background: Rectangle {
                radius: 12
                color: Appearance.isLight ? Qt.rgba(0.98, 0.98, 0.99, 1) : Qt.rgba(0.16, 0.16, 0.19, 1)
                border.width: 1
                border.color: Appearance.adaptiveColor(0.08, 0.1)
            }
            contentItem: TagsOverflowPopover {
                id: overflowList
            }
        }
    }
}
