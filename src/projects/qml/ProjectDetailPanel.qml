import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The selected activity: header, actions, and its eight sections.
ColumnLayout {
    id: panel
    property ProjectsState projects
    // Typed: a name no value declares fails when the file loads.
    readonly property projectDetail d: projects ? projects.detail : noDetail
    property projectDetail noDetail
    spacing: 16

    // The invoices or the quotes: the link picker, then the linked documents.
    component DocumentLinksSection: ProjectDetailSection {
        id: docSection
        required property projectDocumentLinks links
        required property string kind
        required property string placeholder
        required property string emptyText
        Layout.fillWidth: true
        count: links.total
        ColumnLayout {
            width: parent.width
            spacing: 10
            DropdownMultiSelect {
                objectName: "linkPicker_" + docSection.kind
                Layout.fillWidth: true
                items: docSection.links.choices
                selection: docSection.links.selection
                placeholder: docSection.placeholder
                onEdited: (ids) => docSection.projects.setLinkedDocuments(docSection.kind, ids)
            }
            // The first rows only: the state hands at most its panel limit
            // (the note's step), and the note says how many are linked and
            // where all of them are shown.
            LayoutRepeater {
                model: docSection.links.rows.slice(0, docNote.limit)
                AbstractButton {
                    id: docRow
                    objectName: "projectLinkedDocumentRow"
                    required property projectLinkedDocument modelData
                    Layout.fillWidth: true
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: modelData.number
                    onClicked: docSection.projects.openLinkedDocument(modelData.id)
                    leftPadding: 12; rightPadding: 12; topPadding: 9; bottomPadding: 9
                    background: Rectangle { radius: 10; color: Appearance.subtleFill; border.width: docRow.visualFocus ? 2 : 0; border.color: Appearance.accentColor }
                    contentItem: RowLayout {
                        spacing: 10
                        SymbolIcon { symbol: docSection.symbol; size: 13; color: Appearance.secondaryTextColor }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            // Filling the column: a short client name no longer
                            // leaves the row's spare width spread around it.
                            Text { Layout.fillWidth: true; elide: Text.ElideRight; text: docRow.modelData.number; textFormat: Text.PlainText; font.pixelSize: 13; font.weight: Font.DemiBold; color: Appearance.primaryTextColor }
                            Text { Layout.fillWidth: true; elide: Text.ElideRight; text: docRow.modelData.clientName; textFormat: Text.PlainText; font.pixelSize: 11; color: Appearance.secondaryTextColor }
                        }
                        SymbolIcon { symbol: "arrow.right"; size: 11; color: Qt.alpha(Appearance.primaryTextColor, 0.4) }
                    }
                }
            }
            LeftOutNote {
                id: docNote
                total: docSection.links.total
                sentence: docSection.kind === "quote"
                    ? (shown, all) => "Seuls les " + shown + " premiers devis liés sont affichés sur " + all + " : la liste des documents les montre tous."
                    : (shown, all) => "Seules les " + shown + " premières factures liées sont affichées sur " + all + " : la liste des documents les montre toutes."
            }
            DetailEmptyState {
                Layout.fillWidth: true
                visible: docSection.links.rows.length === 0
                symbol: docSection.symbol
                message: docSection.emptyText
            }
        }
    }

    // The pictures or the other attached files.
    component AttachmentsSection: ProjectDetailSection {
        id: fileSection
        required property var rows
        required property int total
        required property string emptyText
        Layout.fillWidth: true
        count: total
        ColumnLayout {
            width: parent.width
            spacing: 10
            // The first rows only: the state hands at most its panel limit
            // (the note's step), and the note says how many there are and
            // where all of them are shown.
            LayoutRepeater {
                model: fileSection.rows.slice(0, fileNote.limit)
                ProjectAttachmentRow {
                    required property projectAttachment modelData
                    Layout.fillWidth: true
                    attachment: modelData
                    onOpenRequested: fileSection.projects.openAttachment(modelData.url)
                    onSaveRequested: fileSection.projects.saveAttachmentCopy(modelData.url)
                }
            }
            LeftOutNote {
                id: fileNote
                total: fileSection.total
                sentence: (shown, all) => "Seuls les " + shown + " premiers fichiers sont affichés sur " + all
                    + " : la fiche de l’activité, ouverte par « Modifier », les montre tous."
            }
            DetailEmptyState {
                Layout.fillWidth: true
                visible: fileSection.rows.length === 0
                symbol: fileSection.symbol
                message: fileSection.emptyText
            }
        }
    }

    Item { implicitHeight: 4 }

    // Header.
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 20; Layout.rightMargin: 20
        spacing: 14
        ItemImageOrIcon {
            Layout.alignment: Qt.AlignTop
            imageUrl: panel.d.photoURL
            iconName: panel.d.iconName
            fallbackSymbol: "briefcase"
            side: 58
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                objectName: "projectDetailTitle"
                Layout.fillWidth: true
                text: panel.d.title
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 22; font.bold: true
                color: Appearance.primaryTextColor
            }
            Text {
                Layout.fillWidth: true
                visible: text !== ""
                text: panel.d.info
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 14
                color: Appearance.secondaryTextColor
            }
        }
        AbstractButton {
            id: closeButton
            objectName: "projectDetailClose"
            Layout.alignment: Qt.AlignTop
            focusPolicy: Qt.StrongFocus
            Accessible.name: "Fermer"
            implicitWidth: 30; implicitHeight: 30
            onClicked: panel.projects.closeDetail()
            background: Rectangle {
                radius: 15
                color: Appearance.subtleFill
                border.width: closeButton.visualFocus ? 2 : 0
                border.color: Appearance.accentColor
            }
            contentItem: Item {
                SymbolIcon { anchors.centerIn: parent; symbol: "xmark"; size: 12; color: Qt.alpha(Appearance.primaryTextColor, 0.8) }
            }
        }
    }

    // Actions.
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 20; Layout.rightMargin: 20
        spacing: 8
        Rectangle {
            objectName: "projectCancelledPill"
            visible: panel.d.isCancelled
            implicitWidth: pillRow.implicitWidth + 24
            implicitHeight: pillRow.implicitHeight + 14
            radius: height / 2
            color: Appearance.subtleFill
            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 6
                Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 8; height: 8; radius: 4; color: Appearance.tagColor(panel.d.cancelledColorOption) }
                Text { text: "Annulé"; font.pixelSize: 13; font.weight: Font.DemiBold; color: Appearance.systemRed }
            }
        }
        ProjectActionButton {
            objectName: "projectReactivateButton"
            visible: panel.d.isCancelled
            iconOnly: true
            symbol: "arrow.uturn.backward.circle"
            title: "Réactiver l'activité"
            onClicked: panel.projects.askReactivate()
        }
        AbstractButton {
            id: statusButton
            objectName: "projectStatusMenuButton"
            visible: !panel.d.isCancelled
            focusPolicy: Qt.StrongFocus
            Accessible.name: "Statut : " + panel.d.status
            leftPadding: 12; rightPadding: 12; topPadding: 7; bottomPadding: 7
            implicitWidth: statusContent.implicitWidth + leftPadding + rightPadding
            implicitHeight: statusContent.implicitHeight + topPadding + bottomPadding
            onClicked: statusMenu.open()
            background: Rectangle {
                radius: height / 2
                color: Appearance.subtleFill
                border.width: statusButton.visualFocus ? 2 : 0
                border.color: Appearance.accentColor
            }
            contentItem: Row {
                id: statusContent
                spacing: 8
                Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 8; height: 8; radius: 4; color: Appearance.tagColor(panel.d.statusColorOption) }
                Text { anchors.verticalCenter: parent.verticalCenter; text: panel.d.status; textFormat: Text.PlainText; font.pixelSize: 13; font.weight: Font.Medium; color: Appearance.primaryTextColor }
                SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "chevron.down"; size: 10; color: Qt.alpha(Appearance.primaryTextColor, 0.5) }
            }
            Menu {
                id: statusMenu
                objectName: "projectStatusMenu"
                y: statusButton.height
                Repeater {
                    model: { panel.projects ? panel.projects.revision : 0; return panel.projects ? panel.projects.statusMenu() : [] }
                    PlainMenuItem {
                        required property projectStatusOption modelData
                        text: modelData.text
                        // The choice makes the items again, and an item gone
                        // no longer closes its menu: closed first.
                        onTriggered: {
                            const status = modelData.text
                            statusMenu.close()
                            panel.projects.chooseStatus(status)
                        }
                    }
                }
            }
        }
        ProjectActionButton {
            objectName: "projectEditButton"
            symbol: "pencil"; title: "Modifier"
            onClicked: panel.projects.editSelected()
        }
        ProjectActionButton {
            visible: panel.d.canEmail
            iconOnly: true; symbol: "envelope.fill"; title: "Envoyer un email"
            onClicked: panel.projects.emailClient()
        }
        ProjectActionButton {
            visible: panel.d.canMessage
            iconOnly: true; symbol: "message.fill"; title: "Envoyer un message"
            onClicked: panel.projects.messageClient()
        }
        Item { Layout.fillWidth: true }
        ProjectActionButton {
            objectName: "projectDeleteButton"
            iconOnly: true; symbol: "trash"; title: "Supprimer"
            onClicked: panel.projects.deleteSelected()
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 20; Layout.rightMargin: 20; Layout.bottomMargin: 20
        spacing: 12

        ProjectDetailSection {
            Layout.fillWidth: true
            projects: panel.projects
            key: "general"; title: "Informations générales"; symbol: "info.circle"; showsCount: false
            ColumnLayout {
                width: parent.width
                spacing: 10
                TagChipsInfoRow {
                    Layout.fillWidth: true
                    visible: panel.d.tags.length > 0
                    label: "Tags"
                    tags: panel.d.tags
                }
                DetailInfoRow {
                    Layout.fillWidth: true
                    visible: panel.d.startDateText !== ""
                    label: "Date de début"; value: panel.d.startDateText
                }
                ColumnLayout {
                    visible: panel.d.clientID !== ""
                    spacing: 8
                    Text { text: "Client"; font.pixelSize: 13; font.weight: Font.DemiBold; color: Qt.alpha(Appearance.primaryTextColor, 0.75) }
                    AbstractButton {
                        id: clientLink
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: panel.d.clientName
                        onClicked: panel.projects.openClient(panel.d.clientID)
                        contentItem: OpenInSectionLinkButton { title: panel.d.clientName }
                        background: Rectangle { color: "transparent"; radius: 8; border.width: clientLink.visualFocus ? 2 : 0; border.color: Appearance.accentColor }
                    }
                }
                DetailInfoRow {
                    Layout.fillWidth: true
                    visible: panel.d.clientID === ""
                    label: "Client"; value: "Aucun client lié"
                }
                DetailInfoRow {
                    Layout.fillWidth: true
                    visible: panel.d.showsCompletion
                    label: "Badge"; value: panel.d.completionText
                }
                DetailInfoRow {
                    Layout.fillWidth: true
                    visible: panel.d.showsCompletion
                    label: "Date de fin"; value: panel.d.endDateText
                }
            }
        }

        DocumentLinksSection {
            projects: panel.projects
            key: "invoices"; title: "Factures"; symbol: "doc.plaintext"
            links: panel.d.invoices; kind: "invoice"; placeholder: "Lier des factures…"
            emptyText: "Aucune facture liée. Utilisez la liste ci-dessus pour en ajouter."
        }
        DocumentLinksSection {
            projects: panel.projects
            key: "quotes"; title: "Devis"; symbol: "doc.text"
            links: panel.d.quotes; kind: "quote"; placeholder: "Lier des devis…"
            emptyText: "Aucun devis lié. Utilisez la liste ci-dessus pour en ajouter."
        }
        AttachmentsSection {
            projects: panel.projects
            key: "visuals"; title: "Visuels"; symbol: "photo.on.rectangle"
            rows: panel.d.visuals
            total: panel.d.visualCount
            emptyText: "Ajoutez des visuels à cette activité depuis le formulaire de modification."
        }
        AttachmentsSection {
            projects: panel.projects
            key: "documents"; title: "Documents"; symbol: "doc.on.doc"
            rows: panel.d.documents
            total: panel.d.documentCount
            emptyText: "Ajoutez des documents à cette activité depuis le formulaire de modification."
        }

        ProjectDetailSection {
            Layout.fillWidth: true
            projects: panel.projects
            key: "filePaths"; title: "Fichiers de travail"; symbol: "folder.badge.gearshape"
            count: panel.d.filePaths.length
            ColumnLayout {
                width: parent.width
                spacing: 8
                LayoutRepeater {
                    model: panel.d.filePaths.slice(0, ownFilesNote.limit)
                    Rectangle {
                        id: pathCard
                        objectName: "projectFilePathCard"
                        required property projectFilePath modelData
                        Layout.fillWidth: true
                        implicitHeight: pathRow.implicitHeight + 16
                        radius: 10
                        color: Appearance.subtleFill
                        RowLayout {
                            id: pathRow
                            anchors.fill: parent
                            anchors.leftMargin: 10; anchors.rightMargin: 10
                            spacing: 10
                            SymbolIcon {
                                Layout.preferredWidth: 24
                                symbol: pathCard.modelData.isFile ? "doc.fill" : "folder.fill"; size: 15
                                color: pathCard.modelData.found ? Appearance.accentColor : Qt.alpha(Appearance.systemRed, 0.7)
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text { Layout.fillWidth: true; text: pathCard.modelData.name; textFormat: Text.PlainText; elide: Text.ElideRight; font.pixelSize: 13; font.weight: Font.Medium; color: Appearance.primaryTextColor }
                                Text { text: pathCard.modelData.typeLabel; textFormat: Text.PlainText; font.pixelSize: 11; color: Appearance.secondaryTextColor }
                                RowLayout {
                                    objectName: "missingPathWarning"
                                    visible: !pathCard.modelData.found
                                    Layout.fillWidth: true
                                    spacing: 4
                                    SymbolIcon { symbol: "exclamationmark.triangle.fill"; size: 10; color: Appearance.systemOrange }
                                    Text { Layout.fillWidth: true; wrapMode: Text.WordWrap; text: "Chemin introuvable — mettez à jour via la fiche activité."; font.pixelSize: 10; color: Appearance.systemOrange }
                                }
                            }
                            AbstractButton {
                                id: revealButton
                                objectName: "revealButton"
                                visible: pathCard.modelData.found
                                focusPolicy: Qt.StrongFocus
                                Accessible.name: "Afficher dans le gestionnaire de fichiers"
                                leftPadding: 10; rightPadding: 10; topPadding: 5; bottomPadding: 5
                                implicitWidth: revealRow.implicitWidth + leftPadding + rightPadding
                                implicitHeight: revealRow.implicitHeight + topPadding + bottomPadding
                                onClicked: panel.projects.revealFilePath(pathCard.modelData.path)
                                background: Rectangle { radius: height / 2; color: Appearance.accentColor; border.width: revealButton.visualFocus ? 2 : 0; border.color: Appearance.primaryTextColor }
                                contentItem: Row {
                                    id: revealRow
                                    spacing: 5
                                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "arrow.right.circle.fill"; size: 12; color: "white" }
                                    Text { anchors.verticalCenter: parent.verticalCenter; text: "Afficher"; font.pixelSize: 12; font.weight: Font.Medium; color: "white" }
                                }
                            }
                        }
                    }
                }
                LeftOutNote {
                    id: ownFilesNote
                    objectName: "projectFilesLeftOutNote"
                    total: panel.d.filePaths.length
                    offersMore: true
                    sentence: (shown, all) => "Seuls les " + shown + " premiers fichiers de travail sont affichés sur " + all + "."
                }
                DetailEmptyState {
                    Layout.fillWidth: true
                    visible: panel.d.filePaths.length === 0
                    symbol: "folder.badge.gearshape"
                    message: "Associez des fichiers de travail à cette activité depuis le formulaire de modification."
                }
            }
        }

        ProjectDetailSection {
            Layout.fillWidth: true
            projects: panel.projects
            key: "events"; title: "Événements"; symbol: "calendar"
            count: panel.d.eventCount
            ColumnLayout {
                width: parent.width
                spacing: 12
                RowLayout {
                    Layout.fillWidth: true
                    Item { Layout.fillWidth: true }
                    ProjectActionButton {
                        objectName: "addEventButton"
                        symbol: "plus"; title: "Ajouter"
                        onClicked: panel.projects.prepareNewEvent()
                    }
                }
                LayoutRepeater {
                    model: panel.d.events.slice(0, ownEventsNote.limit)
                    Rectangle {
                        id: eventCard
                        objectName: "projectEventCard"
                        required property projectEvent modelData
                        Layout.fillWidth: true
                        implicitHeight: eventRow.implicitHeight + 24
                        radius: 16
                        color: Appearance.subtleFill
                        RowLayout {
                            id: eventRow
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 12
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 4
                                Text { Layout.fillWidth: true; text: eventCard.modelData.name; textFormat: Text.PlainText; wrapMode: Text.WordWrap; font.pixelSize: 14; font.weight: Font.DemiBold; color: Appearance.primaryTextColor }
                                Text { text: eventCard.modelData.dateLine; textFormat: Text.PlainText; font.pixelSize: 12; color: Appearance.secondaryTextColor }
                                Text { visible: eventCard.modelData.location !== ""; text: eventCard.modelData.location; textFormat: Text.PlainText; font.pixelSize: 12; color: Appearance.secondaryTextColor }
                                Text { visible: eventCard.modelData.durationLine !== ""; text: eventCard.modelData.durationLine; textFormat: Text.PlainText; font.pixelSize: 11; color: Qt.alpha(Appearance.primaryTextColor, 0.5) }
                            }
                            ProjectRowIconButton {
                                symbol: "pencil"; title: "Modifier l’événement"
                                onClicked: panel.projects.prepareEventEdit(eventCard.modelData.id)
                            }
                            ProjectRowIconButton {
                                objectName: "deleteEventButton"
                                symbol: "trash"; title: "Supprimer l’événement"
                                onClicked: panel.projects.deleteEvent(eventCard.modelData.id)
                            }
                        }
                    }
                }
                LeftOutNote {
                    id: ownEventsNote
                    objectName: "projectEventsLeftOutNote"
                    total: panel.d.events.length
                    offersMore: true
                    sentence: (shown, all) => "Seuls les " + shown + " premiers événements de l’activité sont affichés sur " + all + "."
                }
                // The first rows only, as the state hands them.
                LayoutRepeater {
                    model: panel.d.calendarEvents.slice(0, calendarNote.limit)
                    Rectangle {
                        id: calendarCard
                        required property projectCalendarEvent modelData
                        readonly property color tint: Qt.rgba(0.55, 0.35, 0.95, 1)
                        Layout.fillWidth: true
                        implicitHeight: calendarRow.implicitHeight + 12
                        radius: 10
                        color: Appearance.subtleFill
                        border.width: 1
                        border.color: Qt.alpha(tint, 0.25)
                        RowLayout {
                            id: calendarRow
                            anchors.fill: parent
                            anchors.leftMargin: 10; anchors.rightMargin: 10
                            spacing: 10
                            SymbolIcon { Layout.preferredWidth: 20; symbol: "calendar.badge.plus"; size: 13; color: calendarCard.tint }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Row {
                                    spacing: 6
                                    Text { text: calendarCard.modelData.title; textFormat: Text.PlainText; font.pixelSize: 13; font.weight: Font.Medium; color: Appearance.primaryTextColor }
                                    Text { text: "Calendrier"; font.pixelSize: 10; color: calendarCard.tint; anchors.verticalCenter: parent.verticalCenter }
                                }
                                Text { text: calendarCard.modelData.dateLine; textFormat: Text.PlainText; font.pixelSize: 11; color: Appearance.secondaryTextColor }
                            }
                        }
                    }
                }
                LeftOutNote {
                    id: calendarNote
                    total: panel.d.calendarEventCount
                    sentence: (shown, all) => "Seuls les " + shown + " premiers événements du calendrier sont affichés sur " + all + " : le calendrier les montre tous."
                }
                EmptyStateNote {
                    Layout.fillWidth: true
                    visible: panel.d.showsNoEventNote
                    text: "Aucun événement."
                }
            }
        }

        ProjectDetailSection {
            Layout.fillWidth: true
            projects: panel.projects
            key: "notes"; title: "Notes"; symbol: "note.text"; showsCount: false
            NotesDisplayCard {
                width: parent.width
                title: "Notes"
                notes: panel.d.notes
            }
        }
    }
}
