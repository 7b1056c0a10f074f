import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// Creates a tag in place: a name, a colour among the ten, "+" (or Return).
// `tags` are the caller's tag maps {id, name, colorOption}; `tagsEdited`
// gives the list with the new tag at its end. A name already used is refused
// with a message; nothing is saved here.
ColumnLayout {
    id: root
    property alias tags: quick.tags
    property string placeholder: "Nouveau tag"
    readonly property alias quickTag: quick
    signal tagsEdited(var tags)

    objectName: "tagQuickAdd"
    spacing: 4

    QuickTagModel {
        id: quick
        onTagsEdited: (tags) => root.tagsEdited(tags)
    }

    RowLayout {
        spacing: 12
        TagNameField {
            id: name
            objectName: "quickTagName"
            Layout.fillWidth: true
            PlainPlaceholder { text: root.placeholder }
            text: quick.newName
            onTextEdited: quick.newName = text
            onAccepted: quick.add()
        }
        Row {
            objectName: "quickTagSwatches"
            spacing: 6
            Repeater {
                model: RecordViews.colorOptions()
                delegate: AbstractButton {
                    id: swatch
                    required property string modelData
                    objectName: "quickTagSwatch"
                    focusPolicy: Qt.StrongFocus
                    hoverEnabled: true
                    text: RecordViews.colorOptionName(modelData)
                    implicitWidth: 18
                    implicitHeight: 18
                    onClicked: quick.newColor = modelData
                    background: Rectangle {
                        radius: 9
                        color: Appearance.tagColor(swatch.modelData)
                        DropdownFocusFrame { shown: swatch.visualFocus; cornerRadius: 9 }
                    }
                    contentItem: Item {
                        SymbolIcon {
                            anchors.centerIn: parent
                            visible: quick.newColor === swatch.modelData
                            symbol: "checkmark"
                            size: 8
                            color: "white"
                        }
                    }
                    ToolTip.visible: hovered
                    ToolTip.delay: 500
                    ToolTip.text: text
                }
            }
        }
        AbstractButton {
            id: addButton
            objectName: "quickTagAdd"
            focusPolicy: Qt.StrongFocus
            text: "Ajouter le tag"
            implicitWidth: 30
            implicitHeight: 30
            onClicked: quick.add()
            background: Rectangle {
                radius: 15
                color: Appearance.adaptiveColor(0.06, 0.1)
                DropdownFocusFrame { shown: addButton.visualFocus; cornerRadius: 15 }
            }
            contentItem: Item {
                SymbolIcon { anchors.centerIn: parent; symbol: "plus"; size: 14; color: Appearance.primaryTextColor }
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
    Text {
        objectName: "quickTagMessage"
        visible: quick.message.length > 0
        Layout.fillWidth: true
        text: quick.message
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: 11
        color: Appearance.systemRed
    }
}
