import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// A catalogue service met as a link: the same card as on the services page,
// whose close button closes the popup.
FocusScope {
    id: root
    objectName: "servicePopup"
    property SheetsState sheets: null
    property string sheetKey: ""
    property var payload: ({})
    readonly property ServicesState state: payload ? payload.state : null

    implicitWidth: 540
    implicitHeight: 660

    DetailPane {
        anchors.centerIn: parent
        width: Math.min(500, parent.width - 40)
        height: parent.height - 40
        shown: true
        ServiceDetailPanel {
            state: root.state
            serviceID: root.payload ? root.payload.serviceID : ""
            onCloseRequested: root.state.closeServicePopup(root.sheetKey)
        }
    }
}
