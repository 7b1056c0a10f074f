import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One attachment shown in place, over the viewer: its name, the close button,
// then the file (PDF pages or picture).
FocusScope {
    id: root
    objectName: "attachmentPreviewSheet"
    property SheetsState sheets: null
    property string sheetKey: ""
    property var payload
    readonly property url fileUrl: payload ? payload : ""
    readonly property string fileName: {
        const path = fileUrl.toString()
        return decodeURIComponent(path.substring(path.lastIndexOf("/") + 1))
    }

    implicitWidth: 760
    implicitHeight: 920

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
                text: root.fileName
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: Appearance.primaryTextColor
            }
            AbstractButton {
                objectName: "attachmentPreviewCloseButton"
                implicitWidth: 22
                implicitHeight: 22
                focusPolicy: Qt.TabFocus
                FocusRing { shown: parent.visualFocus }
                hoverEnabled: true
                ToolTip.visible: hovered
                ToolTip.text: "Fermer l'aperçu"
                contentItem: XmarkIconGrey { size: 22 }
                onClicked: root.sheets.chain.closeSheet(root.sheetKey)
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Appearance.primaryTextColor
            opacity: 0.3
        }
        FilePreview {
            objectName: "attachmentFilePreview"
            Layout.fillWidth: true
            Layout.fillHeight: true
            url: root.fileUrl
        }
    }
}
