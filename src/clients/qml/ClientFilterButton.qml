import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The client filter of a list's filter bar: a capsule naming the chosen
// client (or "Tous les clients"), opening the client picker below it. The
// search starts empty at each opening; the list's own clients are offered.
//
//   ClientFilterButton {
//       sheets: contentView.sheets
//       offeredClientIDs: contentView.lists.projectClientFilterChoices.map(c => c.id)
//       selectedClientID: contentView.lists.selectedProjectClientFilter
//       compact: projectIsSelected
//       onPicked: (clientID) => contentView.lists.selectedProjectClientFilter = clientID
//   }
AbstractButton {
    id: root
    objectName: "clientFilterButton"
    property SheetsState sheets: null
    property string selectedClientID: ""
    property var offeredClientIDs: null
    property bool compact: false
    property color activeColor: Appearance.accentColor
    signal picked(string clientID)

    readonly property bool isFiltering: selectedClientID.length > 0
    readonly property bool clientFound: isFiltering && picker.model.clientExists(selectedClientID)
    readonly property color tint: isFiltering ? "white" : Appearance.primaryTextColor

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: clientFound ? picker.model.clientName(selectedClientID) : "Tous les clients"
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    leftPadding: compact ? 8 : 12
    rightPadding: compact ? 8 : 12
    topPadding: 6
    bottomPadding: 6
    onClicked: {
        picker.reset()
        popover.open()
    }

    background: Rectangle {
        radius: height / 2
        color: root.isFiltering ? root.activeColor : Appearance.subtleFill
        border.width: root.visualFocus ? 2 : 0
        border.color: root.isFiltering ? Appearance.primaryTextColor : Appearance.accentColor
    }
    contentItem: RowLayout {
        spacing: 5
        Item {
            implicitWidth: 16
            implicitHeight: 16
            ClientAvatar {
                visible: root.clientFound
                side: 16
                photoUrl: root.clientFound ? picker.model.clientPhotoURL(root.selectedClientID) : ""
            }
            AllClientsBadge {
                visible: !root.clientFound
                side: 16
                faded: root.isFiltering
            }
        }
        Text {
            objectName: "clientFilterTitle"
            visible: !root.compact
            text: root.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            Layout.maximumWidth: 180
            font.pixelSize: 12
            font.weight: Font.Medium
            color: root.tint
        }
        SymbolIcon { symbol: "chevron.down"; size: 10; color: root.tint }
    }

    Popup {
        id: popover
        objectName: "clientFilterPopover"
        y: root.height + 6
        padding: 0
        width: 230
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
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
            allowsCreation: false
            offeredClientIDs: root.offeredClientIDs
            selectedClientID: root.selectedClientID
            onPicked: (clientID) => root.picked(clientID)
            onCloseRequested: popover.close()
        }
    }
}
