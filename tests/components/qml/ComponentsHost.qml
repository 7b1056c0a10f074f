import QtQuick
import QtQuick.Layouts
import VelbraZevi

// Shared components inside layouts, the way screens place them.
Item {
    id: host
    width: 600
    height: 800
    property int clicks: 0
    property int saves: 0
    property bool lastEditing: false
    property int closes: 0
    property UnsavedChangesGuard guard: UnsavedChangesGuard {}
    property bool expanded: false
    property bool removeWhenCollapsed: false

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 8
        GlassButton { objectName: "plain"; title: "Sans symbole" ; onClicked: host.clicks++ }
        GlassButton { objectName: "withSymbol"; title: "Enregistrer"; systemImage: "square.and.arrow.down" }
        GlassButton { objectName: "loading"; title: "Enregistrer"; systemImage: "square.and.arrow.down"; isLoading: true; onClicked: host.clicks++ }
        GlassButton { objectName: "long"; title: "Un titre beaucoup trop long pour tenir sur une seule ligne de ce bouton, même quand il est très large, vraiment" }
        FormSaveFooter { objectName: "creating"; isEditing: false; onSaveRequested: (editing) => { host.saves++; host.lastEditing = editing } }
        FormSaveFooter { objectName: "editing"; isEditing: true; isSaving: true; onSaveRequested: (editing) => host.saves++ }
        TagSettingsSheetHeader {
            objectName: "sheetHeader"
            title: "Paramètres clients"
            guard: host.guard
            closeAction: () => host.closes++
            saveAction: () => true
        }
        DetailSectionHeader { objectName: "zeroBadge"; title: "Documents"; badge: "0"; isExpanded: true }
        DetailSectionHeader { objectName: "noBadge"; title: "Fichiers" }
        AccordionBodyView {
            objectName: "accordion"
            isExpanded: host.expanded
            removeWhenCollapsed: host.removeWhenCollapsed
            DetailInfoRow { width: parent.width; label: "Statut"; value: "Envoyé" }
            DetailInfoRow { width: parent.width; label: "Montant"; value: Formats.formatEuro(99) }
        }
        NotesDisplayCard { objectName: "emptyNotes"; notes: "" }
        NotesDisplayCard { objectName: "blankNotes"; notes: "  " }
        Item { Layout.fillHeight: true }
    }
}
