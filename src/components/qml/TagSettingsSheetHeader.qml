import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The header of a tag settings sheet: its title and a close button that asks
// before closing when the sheet has unsaved changes.
RowLayout {
    id: root
    property string title: ""
    property UnsavedChangesGuard guard: null
    // Functions run on close and on save from the unsaved-changes card; the
    // save function may return false to keep the sheet open.
    property var closeAction: null
    property var saveAction: null

    objectName: "tagSettingsSheetHeader"
    Layout.fillWidth: true

    Text {
        objectName: "sheetTitle"
        Layout.fillWidth: true
        text: root.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 28
        font.weight: Font.Bold
        color: Appearance.primaryTextColor
    }
    CloseButtonIcon {
        objectName: "sheetCloseButton"
        side: 28
        symbolSize: 13
        KeyboardClickArea {
            cornerRadius: 14
            Accessible.name: "Fermer"
            onActivated: {
                if (root.guard)
                    root.guard.closeSettingsSheetGuarded(root.closeAction, root.saveAction)
                else if (root.closeAction)
                    root.closeAction()
            }
        }
    }
}
