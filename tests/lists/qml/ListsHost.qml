import QtQuick
import QtQuick.Controls
import VelbraZevi

// A search field and the documents list, bound as a screen binds them.
Item {
    id: host
    width: 400
    height: 600
    required property ListsState lists

    WindowBackground {
        anchors.fill: parent
    }

    TextField {
        id: field
        objectName: "searchField"
        width: parent.width
        text: host.lists.searchText
        onTextEdited: host.lists.searchText = text
    }

    ClearAllFiltersButton {
        id: clearAll
        anchors.top: field.bottom
        resetAction: () => host.lists.resetDocumentFilters()
    }

    ListView {
        objectName: "documentList"
        anchors.top: clearAll.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        model: host.lists.filteredDocuments
        delegate: Text {
            objectName: "documentRow"
            required property string label
            required property string clientName
            required property color statusColor
            text: label + " · " + clientName
            color: statusColor
        }
    }
}
