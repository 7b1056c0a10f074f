import QtQuick
import QtQuick.Controls
import VelbraZevi

// A file shown in place: the pages of a PDF, a picture, or the text of any
// other file; a message for a missing or unreadable file. The file is read
// again only when `url` changes.
Item {
    id: root
    property url url
    readonly property alias preview: previewState

    objectName: "filePreview"
    implicitWidth: 595
    implicitHeight: 842
    clip: true

    FilePreviewModel {
        id: previewState
        url: root.url
    }

    ListView {
        id: pages
        objectName: "filePreviewPages"
        visible: previewState.kind === "pdf"
        anchors.fill: parent
        spacing: 12
        clip: true
        model: previewState.pageCount
        ScrollBar.vertical: ScrollBar {}
        delegate: Item {
            id: pageBox
            required property int index
            readonly property size points: previewState.pageSize(index)
            width: pages.width
            height: pageItem.height
            PdfPageItem {
                id: pageItem
                objectName: "filePreviewPage"
                anchors.horizontalCenter: parent.horizontalCenter
                preview: previewState
                page: pageBox.index
                width: pages.width - 16
                height: width * pageBox.points.height / Math.max(1, pageBox.points.width)
                fillColor: "white"
            }
        }
    }

    Image {
        objectName: "filePreviewImage"
        visible: previewState.kind === "image"
        anchors.fill: parent
        anchors.margins: 8
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: previewState.kind === "image" ? root.url : ""
    }

    ScrollView {
        visible: previewState.kind === "text"
        anchors.fill: parent
        TabbingTextArea {
            objectName: "filePreviewText"
            readOnly: true
            text: previewState.text
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font.family: "monospace"
            font.pixelSize: 12
            color: Appearance.primaryTextColor
            background: null
        }
    }

    Column {
        visible: previewState.kind === "message" && previewState.message.length > 0
        anchors.centerIn: parent
        spacing: 8
        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "doc.text"
            size: 28
            color: Appearance.secondaryTextColor
        }
        Text {
            objectName: "filePreviewMessage"
            anchors.horizontalCenter: parent.horizontalCenter
            text: previewState.message
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Appearance.secondaryTextColor
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: previewState.fileName
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Appearance.secondaryTextColor
        }
    }
}
