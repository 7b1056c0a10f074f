import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One status of a status list: its colour, its name (plain text when the name
// is locked), a lock when it cannot be deleted or else a delete button, and the
// ten colours.
Item {
    id: root
    required property TagListEditorModel editor
    required property int index
    required property string identifier
    required property string name
    required property string colorOption
    required property bool isProtected
    required property bool isNameLocked

    objectName: "statusEditorRow"
    implicitHeight: column.implicitHeight + 8

    ColumnLayout {
        id: column
        y: 4
        width: root.width
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Rectangle {
                width: 10
                height: 10
                radius: 5
                color: Appearance.tagColor(root.colorOption)
            }
            Text {
                objectName: "statusNameText"
                visible: root.isNameLocked
                Layout.fillWidth: true
                text: root.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                color: Appearance.secondaryTextColor
            }
            TagNameField {
                objectName: "statusNameField"
                visible: !root.isNameLocked
                Layout.fillWidth: true
                placeholderText: "Nom du statut"
                text: root.name
                onNameEdited: (name) => root.editor.rename(root.index, root.identifier, name)
            }
            Item {
                id: lock
                objectName: "statusLock"
                visible: root.isProtected
                readonly property string helpText: root.isNameLocked
                                                   ? "Statut système — nom et suppression verrouillés"
                                                   : "Statut par défaut — modifiable mais non supprimable"
                implicitWidth: 28
                implicitHeight: 28
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: "lock.fill"
                    size: 10
                    color: Appearance.secondaryTextColor
                    opacity: 0.55
                }
                HoverHandler { id: lockHover }
                ToolTip.visible: lockHover.hovered
                ToolTip.delay: 500
                ToolTip.text: helpText
            }
            RowActionButton {
                objectName: "deleteStatusButton"
                visible: !root.isProtected
                symbol: "trash"
                accessibleName: "Supprimer le statut " + root.name
                onClicked: root.editor.deleteDraftTag(root.identifier)
            }
        }
        TagColorSwatches {
            selectedOption: root.colorOption
            onPicked: (option) => root.editor.recolor(root.index, root.identifier, option)
        }
    }
}
