import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// A client met as a link: the clients section's own panel of the client (at
// most 500 wide), whose quotes, invoices and activities open over the popup,
// and "Ouvrir dans Clients" across the whole column.
FocusScope {
    id: root
    objectName: "clientPopup"
    property SheetsState sheets: null
    property string sheetKey: ""
    readonly property ClientsState state: sheets ? sheets.popupState("clientPopup") : null
    // The record is known once the popup is open: read again at each revision.
    readonly property string clientID: sheets ? (sheets.revision, sheets.popupClientID(sheetKey)) : ""

    implicitWidth: 540
    implicitHeight: 660

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 0

        DetailPane {
            objectName: "clientPopupCard"
            Layout.alignment: Qt.AlignHCenter
            Layout.fillHeight: true
            Layout.fillWidth: false
            Layout.preferredWidth: Math.min(500, parent.width)
            Layout.maximumWidth: 500
            shown: root.state !== null && root.clientID.length > 0
            ClientDetailPanel {
                state: root.state
                clientID: root.clientID
                opensLinksItself: true
                onCloseRequested: root.sheets.closePopup(root.sheetKey)
                onLinkedDocumentRequested: (documentID) => root.sheets.openNestedDocument(root.sheetKey, documentID)
                onLinkedProjectRequested: (projectID) => root.sheets.openNestedProject(root.sheetKey, projectID)
            }
        }

        PopupOpenInSectionButton {
            Layout.topMargin: 10
            text: root.sheets ? root.sheets.openInSectionLabel(root.sheetKey) : ""
            onClicked: root.sheets.openInSection(root.sheetKey)
        }
    }
}
