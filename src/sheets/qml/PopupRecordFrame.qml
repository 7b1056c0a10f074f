import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The frame of a linked-record popup: header (tile, titles, close button),
// sections that scroll, and the open-in-section button.
FocusScope {
    id: root
    property Component tile
    property Component titles
    property string openLabel: ""
    default property alias sections: sectionColumn.data
    signal closeRequested()
    signal openRequested()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: 20
            spacing: 14
            Loader {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 54
                Layout.preferredHeight: 54
                sourceComponent: root.tile
            }
            Loader {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                sourceComponent: root.titles
            }
            SheetCloseButton {
                Layout.alignment: Qt.AlignTop
                focus: true
                onClicked: root.closeRequested()
            }
        }

        SheetScrollView {
            id: scroll
            objectName: "popupSections"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ColumnLayout {
                id: sectionColumn
                width: scroll.availableWidth
                spacing: 16
            }
        }

        PopupOpenInSectionButton {
            Layout.topMargin: 16
            text: root.openLabel
            onClicked: root.openRequested()
        }
    }
}
