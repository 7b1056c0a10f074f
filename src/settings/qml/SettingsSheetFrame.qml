import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The frame of a settings sheet of the chain: the title and its close button,
// the sections in a scroll area (a placeholder while the drafts load), and
// the footer with "Enregistrer".
FocusScope {
    id: root
    // Given by the sheet chain.
    property SheetsState sheets: null
    property string sheetKey: ""
    property string kind: ""
    property bool editing: false
    property var payload
    property string title: ""

    readonly property SettingsState settings: sheets ? sheets.chain.sheetOwner(kind) as SettingsState : null
    property SettingsSheetBase sheet: null
    property string heading: ""
    property int skeletonCollapsedCount: 2
    default property alias sections: column.data

    implicitWidth: 640
    implicitHeight: 620

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 20

        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "sheetTitle"
                Layout.fillWidth: true
                text: root.heading
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 28
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            KeyButton {
                objectName: "sheetCloseButton"
                implicitWidth: 28
                implicitHeight: 28
                cornerRadius: 14
                accessibleName: "Fermer"
                onClicked: if (root.sheet) root.sheet.requestClose()
                CloseButtonIcon { anchors.fill: parent; side: 28; symbolSize: 13 }
            }
        }

        Flickable {
            id: flick
            objectName: "settingsSheetScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: (root.sheet && root.sheet.loading ? skeleton.implicitHeight : column.implicitHeight) + 8
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: SheetScrollBar {}

            SettingsAccordionSkeleton {
                id: skeleton
                x: 2
                width: flick.width - 16
                visible: opacity > 0
                opacity: root.sheet && root.sheet.loading ? 1 : 0
                openRowCount: 3
                collapsedSectionCount: root.skeletonCollapsedCount
                Behavior on opacity { NumberAnimation { duration: 280; easing.type: Easing.InOutQuad } }
            }
            ColumnLayout {
                id: column
                objectName: "settingsSections"
                x: 2
                y: 2
                width: flick.width - 16
                spacing: 16
                visible: opacity > 0
                opacity: root.sheet && !root.sheet.loading ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 280; easing.type: Easing.InOutQuad } }
            }
        }

        SettingsSaveFooter {
            isSaving: root.sheet ? root.sheet.isSaving : false
            onSaveRequested: if (root.sheet) root.sheet.save()
        }
    }
}
