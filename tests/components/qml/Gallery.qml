import QtQuick
import QtQuick.Layouts
import VelbraZevi

// Every shared component once, for screenshots in both appearances.
WindowBackground {
    id: root
    width: 1280
    height: 920
    property string mode: "Sombre"
    property var tags: []
    property TagListEditorModel draft: null
    property TagListEditorModel statuses: null
    property var contact: ({})
    property url photo

    Binding { target: Appearance; property: "mode"; value: root.mode }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 24

        // Sidebar cards, glass buttons, icons.
        ColumnLayout {
            Layout.preferredWidth: 250
            Layout.alignment: Qt.AlignTop
            spacing: 10
            SidebarCardButton { title: "Tableau de bord"; systemImage: "square.grid.2x2"; style: SidebarCardButton.Dashboard; isSelected: true }
            SidebarCardButton { title: "Tableau de bord"; systemImage: "square.grid.2x2"; style: SidebarCardButton.Dashboard }
            RowLayout {
                spacing: 10
                SidebarCardButton { title: "Activités"; systemImage: "lock.fill"; isSelected: true; customHeight: 111 }
                SidebarCardButton { title: ""; fallbackTitle: "Documents"; systemImage: "square.grid.2x2"; customHeight: 111 }
            }
            RowLayout {
                spacing: 10
                SidebarCardButton { title: "Un titre vraiment très long pour la carte"; systemImage: "lock.fill" }
                SidebarCardButton { title: "Stock"; systemImage: "square.grid.2x2" }
            }
            GlassButton { title: "Enregistrer"; systemImage: "square.and.arrow.down" }
            GlassButton { title: "Sélectionné"; systemImage: "plus"; isSelected: true }
            GlassButton { title: "Enregistrement…"; systemImage: "plus"; isLoading: true }
            GlassButton { title: "Sans symbole, avec un titre très long qui doit être coupé" }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                CloseButtonIcon { side: 28; symbolSize: 13 }
                CloseButtonIcon { side: 22; symbolSize: 10 }
                AddIconTile {}
                CardActionIcon { symbol: "plus" }
                XmarkIconFaded { size: 20; iconOpacity: 0.5 }
                XmarkIconSecondary { size: 20 }
                XmarkIconGrey { size: 16 }
                PlusCircleIcon {}
                TrashIcon { size: 13 }
                EllipsisMenuIcon { size: 16 }
                RowActionSymbolIcon { symbol: "trash" }
                SymbolIconTile { symbol: "chevron.left"; side: 32 }
                ItemIcon { side: 42; iconName: "lock.fill" }
                ItemIcon { side: 42 }
            }
            IconTitleRow { symbol: "plus"; title: "Titre avec symbole"; symbolSize: 11; titleSize: 12 }
            CardIconLabel { symbol: "plus"; text: "3 devis" }
            Row {
                spacing: 8
                ClientAvatar { side: 42; photoUrl: root.photo }
                ClientAvatar { side: 42 }
                ItemImageOrIcon { side: 42; iconName: "lock.fill" }
                ItemImageOrIcon { side: 42 }
            }
            Row {
                spacing: 6
                DeadlineBadge { text: "Expiré"; tone: "red" }
                DeadlineBadge { text: "Expire dans 3 j"; tone: "orange" }
                DeadlineBadge { text: "Valide encore 12 j"; tone: "green" }
            }
            TagChipsRow { tags: root.tags; availableWidth: 250 }
            CompanyContactRow { contact: root.contact }
        }

        // Detail panel pieces.
        ColumnLayout {
            Layout.preferredWidth: 380
            Layout.alignment: Qt.AlignTop
            spacing: 10
            DetailSectionHeader { Layout.fillWidth: true; symbol: "lock.fill"; title: "Documents liés"; badge: "3"; isExpanded: true }
            DetailSectionHeader { Layout.fillWidth: true; symbol: "lock.fill"; title: "Fichiers"; isExpanded: false }
            CollapsibleSectionHeader { title: "Marie DUPONT"; subtitle: "Contact entreprise"; isExpanded: true }
            DetailInfoRow { label: "Date d'émission"; value: Formats.mediumDate(new Date(2025, 2, 5)) }
            DetailInfoRow { label: "Montant"; value: Formats.formatEuro(1234.5) }
            DetailInfoRow { label: "Adresse"; value: "12 rue des Lilas\n75011 Paris" }
            OpenInSectionLinkButton { title: "Ouvrir la fiche client" }
            RowLayout {
                PillActionLabel { symbol: "plus"; title: "Ajouter" }
                PillActionLabel { symbol: "trash"; iconOnly: true }
            }
            NotesDisplayCard { notes: "" }
            NotesEditorCard { caption: "Notes"; text: "Rappeler le client lundi."; minimumHeight: 80 }
            EmptyStateNote { text: "Aucun contact ajouté." }
            DetailEmptyState { symbol: "lock.fill"; message: "Aucune facture liée" }
            PickerFieldBox { text: "Choisir un client" }
            HighlightedText { title: "Refonte du site <web> & boutique"; query: "site" }
            SheetSaveFooter { isSaving: false }
            FormSaveFooter { isEditing: false }
        }

        // Skeletons, shimmer, the alert card.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 16
            TagSettingsSheetHeader { title: "Paramètres clients" }
            TagChipsInfoRow { tags: root.tags }
            TagListEditor { model: root.draft; placeholder: "Nouveau tag" }
            Repeater {
                model: root.statuses
                delegate: StatusEditorRow { editor: root.statuses; Layout.fillWidth: true }
            }
            SettingsAccordionSkeleton { Layout.fillWidth: true; openRowCount: 1; collapsedSectionCount: 1 }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 60
                radius: 16
                color: Appearance.panelSurfaceColor
                Text { anchors.centerIn: parent; text: "Carte en chargement"; color: Appearance.primaryTextColor }
                Shimmer { isActive: true; phase: -0.25; cornerRadius: 16 }
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 330
                AppAlert {
                    isPresented: true
                    build: () => config
                }
                AppAlertConfig {
                    id: config
                    icon: "trash"
                    iconColor: Qt.rgba(0.92, 0.28, 0.28, 1)
                    title: "Supprimer le client ?"
                    message: "Cette action est définitive. Les documents liés seront conservés."
                    AppDialogButton { label: "Annuler"; role: AppDialogButton.Cancel }
                    AppDialogButton { label: "Supprimer"; role: AppDialogButton.Destructive }
                }
            }
        }
    }
}
