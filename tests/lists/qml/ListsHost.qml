import QtQuick
import QtQuick.Controls
import VelbraZevi

// A search field and the documents list, bound as a screen binds them.
Item {
    id: host
    width: 400
    height: 600
    required property ContentView contentView

    WindowBackground {
        anchors.fill: parent
    }

    TextField {
        id: field
        objectName: "searchField"
        width: parent.width
        text: host.contentView.lists.searchText
        onTextEdited: host.contentView.lists.searchText = text
    }

    ClearAllFiltersButton {
        id: clearAll
        anchors.top: field.bottom
        resetAction: () => host.contentView.lists.resetDocumentFilters()
    }

    ListView {
        objectName: "documentList"
        anchors.top: clearAll.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        model: host.contentView.lists.filteredDocuments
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
