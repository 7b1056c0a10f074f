import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// What a sheet shows until its section gives the chain its content.
FocusScope {
    id: root
    objectName: "sheetPlaceholder"
    property SheetsState sheets: null
    property string sheetKey: ""
    property string kind: ""
    property string title: ""
    property bool editing: false

    implicitWidth: 520
    implicitHeight: 300

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Text {
                objectName: "placeholderTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 20
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            SheetCloseButton {
                id: closeButton
                focus: true
                onClicked: if (root.sheets) root.sheets.chain.requestClose(root.sheetKey)
            }
        }
        Item { Layout.fillHeight: true }
        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            symbol: "hammer"
            size: 30
            color: Appearance.secondaryTextColor
        }
        Text {
            objectName: "placeholderMessage"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Cet éditeur n'est pas encore disponible."
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Appearance.primaryTextColor
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Il prendra place ici dans une prochaine version."
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Appearance.secondaryTextColor
        }
        Item { Layout.fillHeight: true }
    }
}
