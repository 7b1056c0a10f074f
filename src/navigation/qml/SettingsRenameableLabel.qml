import QtQuick
import QtQuick.Controls
import VelbraZevi

// A title that the user renames in place: the pencil turns it into a field
// with the keyboard focus; Return or the green check mark ends editing. Every
// keystroke is handed over at once through textEdited; nothing is trimmed.
// Its implicit width is its text's, not its laid-out children's: these take
// their width from the label's, which a layout gives it, and a width read
// back from them would feed itself.
Item {
    id: root
    property string text: ""
    property bool isEnabled: true
    property color primaryColor: Appearance.primaryTextColor
    property color secondaryColor: Appearance.secondaryTextColor
    property bool isEditing: false
    signal textEdited(string text)

    readonly property color textColor: isEnabled ? primaryColor
                                                 : Qt.rgba(secondaryColor.r, secondaryColor.g, secondaryColor.b,
                                                           secondaryColor.a * 0.5)

    objectName: "settingsRenameableLabel"
    property real spacing: 5
    implicitWidth: (isEditing ? Math.max(60, field.implicitWidth) : title.implicitWidth) + spacing + pencil.width
    implicitHeight: row.implicitHeight

    Row {
        id: row
        width: parent.width
        spacing: root.spacing

        Text {
            id: title
            objectName: "renameableTitle"
            visible: !root.isEditing
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, root.width - pencil.width - root.spacing))
            text: root.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 12
            font.weight: Font.Medium
            color: root.textColor
        }
        TextField {
            id: field
            objectName: "renameableField"
            visible: root.isEditing
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(60, Math.min(implicitWidth, root.width - pencil.width - root.spacing))
            padding: 0
            background: null
            placeholderText: ""
            text: root.text
            font.pixelSize: 12
            font.weight: Font.Medium
            color: root.textColor
            selectByMouse: true
            onTextEdited: root.textEdited(text)
            Keys.onReturnPressed: root.isEditing = false
            Keys.onEnterPressed: root.isEditing = false
        }

        Item {
            id: pencil
            objectName: "renameButton"
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            SymbolIcon {
                anchors.centerIn: parent
                symbol: root.isEditing ? "checkmark.circle.fill" : "pencil"
                size: root.isEditing ? 12 : 10
                color: root.isEditing ? Qt.rgba(0.2, 0.75, 0.55, 1)
                                      : Qt.rgba(root.secondaryColor.r, root.secondaryColor.g, root.secondaryColor.b,
                                                root.secondaryColor.a * 0.45)
            }
            KeyboardClickArea {
                id: pencilMouse
                objectName: "renameButtonArea"
                anchors.margins: -3
                hoverEnabled: true
                cornerRadius: 8
                Accessible.name: root.isEditing ? "Valider" : "Renommer"
                onActivated: {
                    root.isEditing = !root.isEditing
                    if (root.isEditing)
                        field.forceActiveFocus()
                }
            }
            ToolTip.visible: pencilMouse.containsMouse
            ToolTip.delay: 500
            ToolTip.text: root.isEditing ? "Valider" : "Renommer"
        }
    }
}
