import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The client field of a form: the chosen client's avatar and name (or
// "Aucun client"), opening the client picker below it with "Nouveau client",
// which opens the client form over the calling sheet.
//
//   ClientPickerField {
//       sheets: root.sheets; sheetKey: root.sheetKey
//       selectedClientID: form.clientID
//       onPicked: (clientID) => form.clientID = clientID   // "" for "Aucun client"
//   }
AbstractButton {
    id: root
    objectName: "clientPickerField"
    property SheetsState sheets: null
    property string sheetKey: ""
    property string selectedClientID: ""
    property int fieldHeight: 30
    property real cornerRadius: 8
    signal picked(string clientID)

    // Reading the rows keeps the name current when the clients change.
    readonly property bool clientFound: picker.model.rows !== undefined && selectedClientID.length > 0
                                        && picker.model.clientExists(selectedClientID)

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: clientFound ? picker.model.clientName(selectedClientID) : "Aucun client"
    Accessible.name: "Client : " + text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    implicitHeight: fieldHeight
    leftPadding: 10
    rightPadding: 10
    // The focus comes back to the field after a choice or Escape, not when the
    // client form opens over the sheet.
    property bool refocusOnClose: true
    onClicked: {
        refocusOnClose = true
        picker.reset()
        popover.open()
    }

    contentItem: RowLayout {
        spacing: 6
        ClientAvatar {
            visible: root.clientFound
            side: 18
            photoUrl: root.clientFound ? picker.model.clientPhotoURL(root.selectedClientID) : ""
        }
        Text {
            objectName: "clientPickerFieldText"
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: root.clientFound ? Appearance.primaryTextColor : Appearance.secondaryTextColor
        }
        SymbolIcon { symbol: "chevron.up.chevron.down"; size: 10; color: Appearance.secondaryTextColor }
    }
    background: Rectangle {
        radius: root.cornerRadius
        color: Appearance.subtleFill
        border.width: root.visualFocus ? 2 : 0
        border.color: Appearance.accentColor
    }

    Popup {
        id: popover
        objectName: "clientPickerPopover"
        y: root.height + 4
        padding: 0
        width: Math.max(230, Math.min(root.width, 300))
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onClosed: if (root.refocusOnClose && root.enabled && root.visible) root.forceActiveFocus()
        background: Rectangle {
            radius: 12
            color: Appearance.isLight ? Qt.rgba(0.98, 0.98, 0.99, 1) : Qt.rgba(0.16, 0.16, 0.19, 1)
            border.width: 1
            border.color: Appearance.adaptiveColor(0.1, 0.12)
        }
        contentItem: ClientPicker {
            id: picker
            focus: true
            sheets: root.sheets
            sheetKey: root.sheetKey
            noneTitle: "Aucun client"
            selectedClientID: root.selectedClientID
            onPicked: (clientID) => root.picked(clientID)
            onCloseRequested: popover.close()
            onCreationStarted: root.refocusOnClose = false
        }
    }
}
