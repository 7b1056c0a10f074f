import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// An imported PDF: title row, divider, and the file's preview when the
// preview of files is given ("filePreview", with `url`).
FocusScope {
    id: root
    objectName: "importedPDFPreviewSheet"
    property SheetsState sheets: null
    property string sheetKey: ""
    property var payload
    readonly property url fileUrl: payload ? payload : ""
    readonly property url previewSource: sheets ? sheets.chain.partContent("filePreview") : ""

    implicitWidth: 680
    implicitHeight: 960

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 14
            Layout.bottomMargin: 14
            Text {
                Layout.fillWidth: true
                text: "Aperçu PDF"
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: Appearance.primaryTextColor
            }
            SheetCloseButton {
                focus: true
                onClicked: root.sheets.chain.closeSheet(root.sheetKey)
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Appearance.primaryTextColor
            opacity: 0.3
        }
        Loader {
            objectName: "filePreviewLoader"
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: root.fileUrl.toString().length > 0 && root.previewSource.toString().length > 0
            source: root.previewSource
            onLoaded: if ("url" in item) item.url = root.fileUrl
        }
        Text {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.fileUrl.toString().length > 0 && root.previewSource.toString().length === 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: "L'aperçu des fichiers n'est pas encore disponible."
            font.pixelSize: 14
            color: Appearance.secondaryTextColor
        }
    }
}
