import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// Everything about one client: header, actions, and the accordion of its
// information, contacts, quotes, invoices, activities, events and notes.
ColumnLayout {
    id: root
    objectName: "clientDetailPanel"
    required property ClientsState state
    property string clientID: ""
    readonly property clientDetail detail: { root.state.revision; return root.state.detail(root.clientID) }
    readonly property string openKey: root.state.openClientSection
    signal closeRequested()
    // In the popup of a linked client, its documents and activities open over
    // the popup: the popup takes these instead of the section.
    property bool opensLinksItself: false
    signal linkedDocumentRequested(string documentID)
    signal linkedProjectRequested(string projectID)

    Layout.fillWidth: true
    spacing: 16

    RowLayout {
        Layout.fillWidth: true
        spacing: 14
        ClientAvatar { Layout.alignment: Qt.AlignTop; side: 58; photoUrl: root.detail.photoURL }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 8
            Text {
                objectName: "clientDetailName"
                Layout.fillWidth: true
                text: root.detail.name
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 22
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            Text {
                text: root.detail.kindName
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: Appearance.secondaryTextColor
            }
        }
        DetailCloseButton {
            Layout.alignment: Qt.AlignTop
            onClicked: root.closeRequested()
        }
    }

    RowLayout {
        spacing: 8
        DetailActionButton {
            objectName: "clientEditButton"
            symbol: "pencil"
            text: "Modifier"
            onClicked: root.state.startEditingClient(root.clientID)
        }
        DetailActionButton {
            objectName: "clientEmailButton"
            visible: root.detail.email.length > 0
            symbol: "envelope.fill"
            symbolOnly: true
            text: "Envoyer un email"
            onClicked: root.state.emailClient(root.clientID)
        }
        DetailActionButton {
            objectName: "clientMessageButton"
            visible: root.detail.phone.length > 0
            symbol: "message.fill"
            symbolOnly: true
            text: "Envoyer un message"
            onClicked: root.state.messageClient(root.clientID)
        }
        DetailActionButton {
            objectName: "clientDeleteButton"
            symbol: "trash"
            symbolOnly: true
            text: "Supprimer"
            onClicked: root.state.requestDeletion(root.clientID)
        }
    }

    DetailAccordionSection {
        key: "general"
        symbol: "person.text.rectangle"
        title: "Informations générales"
        isExpanded: root.openKey === key
        onToggled: (key) => root.state.toggleSection(key)
        ColumnLayout {
            width: parent.width
            spacing: 10
            LayoutRepeater {
                model: root.detail.infoRows
                DetailInfoRow {
                    required property var modelData
                    Layout.fillWidth: true
                    label: modelData.label
                    value: modelData.value
                }
            }
            TagChipsInfoRow {
                visible: root.detail.tags.length > 0
                Layout.fillWidth: true
                tags: root.detail.tags
            }
        }
    }

    DetailAccordionSection {
        key: "contacts"
        visible: root.detail.isBusiness
        symbol: "person.2"
        title: "Contacts entreprise"
        badge: root.detail.contacts.length > 0 ? String(root.detail.contacts.length) : ""
        isExpanded: root.openKey === key
        onToggled: (key) => root.state.toggleSection(key)
        ColumnLayout {
            width: parent.width
            spacing: 10
            EmptyStateNote {
                visible: root.detail.contacts.length === 0
                Layout.fillWidth: true
                text: "Aucun contact renseigné."
            }
            LayoutRepeater {
                model: root.detail.contacts
                Rectangle {
                    required property var modelData
                    Layout.fillWidth: true
                    implicitHeight: contactRow.implicitHeight + 24
                    radius: 16
                    color: Appearance.subtleFill
                    CompanyContactRow {
                        id: contactRow
                        x: 12
                        y: 12
                        width: parent.width - 24
                        contact: modelData
                    }
                }
            }
        }
    }

    LayoutRepeater {
        model: [
            { key: "quotes", title: "Devis", symbol: "doc.text",
              emptyText: "Associez un devis à ce client pour le consulter ici et tout centraliser." },
            { key: "invoices", title: "Factures", symbol: "doc.plaintext",
              emptyText: "Associez une facture à ce client pour la consulter ici et tout centraliser." }
        ]
        DetailAccordionSection {
            id: documentsSection
            required property var modelData
            readonly property var rows: modelData.key === "quotes" ? root.detail.quotes : root.detail.invoices
            readonly property int total: modelData.key === "quotes" ? root.detail.quoteCount : root.detail.invoiceCount
            key: modelData.key
            symbol: modelData.symbol
            title: modelData.title
            badge: total > 0 ? String(total) : ""
            isExpanded: root.openKey === key
            onToggled: (key) => root.state.toggleSection(key)
            ColumnLayout {
                width: parent.width
                spacing: 10
                DetailEmptyState {
                    visible: documentsSection.rows.length === 0
                    Layout.fillWidth: true
                    symbol: documentsSection.modelData.symbol
                    message: documentsSection.modelData.emptyText
                }
                LayoutRepeater {
                    model: documentsSection.rows
                    LinkedRecordRow {
                        required property var modelData
                        objectName: "clientDocumentRow"
                        Layout.fillWidth: true
                        text: modelData.title
                        onClicked: root.opensLinksItself ? root.linkedDocumentRequested(modelData.id)
                                                         : root.state.openLinkedDocument(modelData.id)
                    }
                }
                LeftOutNote {
                    id: documentsNote
                    total: documentsSection.total
                    limit: documentsSection.rows.length
                    sentence: documentsSection.modelData.key === "quotes"
                        ? (shown, all) => "Seuls les " + shown + " premiers devis sont affichés sur " + all + " : la liste des documents les montre tous."
                        : (shown, all) => "Seules les " + shown + " premières factures sont affichées sur " + all + " : la liste des documents les montre toutes."
                }
            }
        }
    }

    DetailAccordionSection {
        id: activities
        key: "activities"
        symbol: "clock"
        title: "Activités"
        badge: root.detail.activityCount > 0 ? String(root.detail.activityCount) : ""
        isExpanded: root.openKey === key
        onToggled: (key) => root.state.toggleSection(key)
        readonly property var tabs: root.detail.activityTabs
        // An unknown sub-tab shows the first tab, without its empty message.
        readonly property int matchedIndex: {
            for (let i = 0; i < tabs.length; ++i) {
                if (tabs[i].key === root.state.clientActivitiesSubTab)
                    return i
            }
            return -1
        }
        readonly property var currentTab: tabs.length > 0 ? tabs[Math.max(matchedIndex, 0)] : null
        ColumnLayout {
            width: parent.width
            spacing: 12
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: tabRow.implicitHeight
                radius: 10
                color: Appearance.subtleFill
                RowLayout {
                    id: tabRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: 0
                    LayoutRepeater {
                        model: activities.tabs
                        AbstractButton {
                            id: tabButton
                            required property var modelData
                            objectName: "activityTab_" + modelData.key
                            readonly property bool isCurrent: activities.currentTab !== null && activities.currentTab.key === modelData.key
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            focusPolicy: Qt.StrongFocus
                            text: modelData.label
                            Keys.onReturnPressed: clicked()
                            onClicked: root.state.clientActivitiesSubTab = modelData.key
                            topPadding: 6
                            bottomPadding: 6
                            background: Rectangle {
                                color: "transparent"
                                radius: 10
                                border.width: tabButton.visualFocus ? 2 : 0
                                border.color: Appearance.accentColor
                            }
                            contentItem: ColumnLayout {
                                spacing: 2
                                Text {
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignHCenter
                                    text: tabButton.text
                                    textFormat: Text.PlainText
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 9
                                    font.pixelSize: 11
                                    font.weight: tabButton.isCurrent ? Font.DemiBold : Font.Normal
                                    color: tabButton.isCurrent ? Appearance.primaryTextColor : Appearance.secondaryTextColor
                                    elide: Text.ElideRight
                                }
                                Rectangle {
                                    Layout.fillWidth: true
                                    Layout.leftMargin: 8
                                    Layout.rightMargin: 8
                                    implicitHeight: 2
                                    color: tabButton.isCurrent ? Appearance.accentColor : "transparent"
                                }
                            }
                        }
                    }
                }
            }
            DetailEmptyState {
                visible: activities.currentTab === null || activities.currentTab.projects.length === 0
                Layout.fillWidth: true
                symbol: activities.matchedIndex >= 0 && activities.currentTab !== null ? activities.currentTab.emptySymbol : "clock"
                message: activities.matchedIndex >= 0 && activities.currentTab !== null ? activities.currentTab.emptyText : ""
            }
            LayoutRepeater {
                model: activities.currentTab !== null ? activities.currentTab.projects : []
                LinkedRecordRow {
                    required property var modelData
                    objectName: "clientActivityRow"
                    Layout.fillWidth: true
                    text: modelData.title
                    onClicked: root.opensLinksItself ? root.linkedProjectRequested(modelData.id)
                                                     : root.state.openLinkedProject(modelData.id)
                }
            }
            LeftOutNote {
                id: activitiesNote
                total: activities.currentTab !== null ? activities.currentTab.projectCount : 0
                limit: activities.currentTab !== null ? activities.currentTab.projects.length : 0
                sentence: (shown, all) => "Seules les " + shown + " premières activités sont affichées sur " + all + " : la page Activités les montre toutes."
            }
        }
    }

    ColumnLayout {
        visible: root.detail.events.length > 0
        Layout.fillWidth: true
        spacing: 0
        DetailAccordionSection {
            key: "events"
            symbol: "calendar"
            title: "Événements"
            isExpanded: root.openKey === key
            onToggled: (key) => root.state.toggleSection(key)
            ColumnLayout {
                width: parent.width
                spacing: 6
                LayoutRepeater {
                    model: root.detail.events
                    Rectangle {
                        required property var modelData
                        objectName: "clientEventRow"
                        Layout.fillWidth: true
                        implicitHeight: eventRow.implicitHeight + 12
                        radius: 10
                        color: Appearance.subtleFill
                        RowLayout {
                            id: eventRow
                            x: 10
                            y: 6
                            width: parent.width - 20
                            spacing: 10
                            SymbolIcon {
                                Layout.alignment: Qt.AlignTop
                                Layout.preferredWidth: 20
                                symbol: "calendar.badge.plus"
                                size: 13
                                color: Qt.rgba(0.55, 0.35, 0.95, 1)
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    Layout.fillWidth: true
                                    text: modelData.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: 13
                                    font.weight: Font.Medium
                                    color: Appearance.primaryTextColor
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: modelData.location.length > 0 ? modelData.dateLabel + "  · " + modelData.location : modelData.dateLabel
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: 11
                                    color: Appearance.secondaryTextColor
                                }
                            }
                        }
                    }
                }
                LeftOutNote {
                    id: eventsNote
                    total: root.detail.eventCount
                    limit: root.detail.events.length
                    sentence: (shown, all) => "Seuls les " + shown + " premiers événements sont affichés sur " + all + " : le calendrier les montre tous."
                }
            }
        }
    }

    DetailAccordionSection {
        key: "notes"
        symbol: "note.text"
        title: "Notes"
        isExpanded: root.openKey === key
        onToggled: (key) => root.state.toggleSection(key)
        ColumnLayout {
            width: parent.width
            spacing: 8
            NotesDisplayCard { Layout.fillWidth: true; title: "Notes"; notes: root.detail.notes }
        }
    }
}
