import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The detail panel of the selected quote or invoice: banner, header, actions
// and the accordion of its sections, drawn from the state's detail().
Rectangle {
    id: root
    required property DocumentsState docs
    property string projectsTitle: "Activités"
    readonly property documentDetail detail: { root.docs.revision; root.docs.selectedDocumentID; return root.docs.detail(root.projectsTitle) }
    readonly property string docID: detail.id
    readonly property color blue: Qt.rgba(0.2, 0.5, 0.95, 1)
    readonly property color teal: Qt.rgba(0.19, 0.69, 0.78, 1)
    readonly property color primary75: Qt.rgba(Appearance.primaryTextColor.r, Appearance.primaryTextColor.g,
                                                Appearance.primaryTextColor.b, 0.75)

    objectName: "documentDetailPanel"
    // Another document opens at the top of the panel.
    onDocIDChanged: Qt.callLater(() => scroll.contentItem.contentY = 0)
    radius: 24
    color: Appearance.panelSurfaceColor

    function tone(name) {
        return name === "red" ? Appearance.systemRed : name === "orange" ? Appearance.systemOrange
             : name === "green" ? Appearance.systemGreen : name === "blue" ? root.blue : "gray"
    }
    function faint(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }
    // Scrolls the panel so that the item shows whole (its top first when it is taller).
    function reveal(item) {
        const flick = scroll.contentItem
        const top = item.mapToItem(columnHolder, 0, 0).y
        const bottom = top + item.height + 16
        let y = flick.contentY
        if (bottom > y + flick.height)
            y = bottom - flick.height
        if (top < y)
            y = top
        flick.contentY = Math.max(0, Math.min(y, flick.contentHeight - flick.height))
    }

    // The control that Tab reaches is scrolled into view.
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const item = root.Window.window ? root.Window.window.activeFocusItem : null
            for (let p = item; p; p = p.parent) {
                if (p === columnHolder) {
                    root.reveal(item)
                    return
                }
            }
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        clip: true
        contentWidth: availableWidth

        // Made once the page has placed the panel: made at no width while
        // still hidden, the column was laid out again at each width its
        // sections passed through until Qt gave up (« Polish loop
        // detected ») and left its rows where they were.
        Loader {
            id: columnHolder
            width: scroll.availableWidth - 40
            x: 20
            active: scroll.availableWidth > 0
            sourceComponent: ColumnLayout {
                spacing: 16

                Item { Layout.preferredHeight: 4 }

                // Banner of a cancelled activity's invoice.
                Rectangle {
                    objectName: "cancelledActivityBanner"
                    readonly property documentBanner banner: root.detail.banner
                    visible: banner.shown
                    Layout.fillWidth: true
                    implicitHeight: bannerColumn.implicitHeight + 20
                    radius: 10
                    color: root.faint(Appearance.systemRed, 0.08)
                    border.width: 1
                    border.color: root.faint(Appearance.systemRed, 0.3)
                    ColumnLayout {
                        id: bannerColumn
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        anchors.topMargin: 10
                        anchors.bottomMargin: 10
                        spacing: 10
                        RowLayout {
                            spacing: 8
                            SymbolIcon { symbol: "exclamationmark.octagon.fill"; size: 13; color: Appearance.systemRed }
                            Text { text: "Activité annulée"; font.pixelSize: 12; font.weight: Font.DemiBold; color: Appearance.systemRed }
                            DocCapsule {
                                visible: root.detail.banner.decision !== ""
                                readonly property color c: root.detail.banner.decision === "kept" ? Appearance.systemGreen : Appearance.systemOrange
                                text: root.detail.banner.decisionText
                                textColor: c
                                fill: root.faint(c, 0.15)
                                fontSize: 11
                            }
                        }
                        ColumnLayout {
                            visible: root.detail.banner.asksDecision
                            spacing: 6
                            Text {
                                Layout.fillWidth: true
                                text: "L'acompte de cette facture a-t-il été remboursé au client ou conservé ?"
                                wrapMode: Text.Wrap
                                font.pixelSize: 11
                                color: Appearance.secondaryTextColor
                            }
                            Flow {
                                Layout.fillWidth: true
                                spacing: 8
                                DocActionChip {
                                    objectName: "depositKeptButton"
                                    symbol: "checkmark.seal.fill"; title: "Acompte conservé"; tint: Appearance.systemGreen; compact: true
                                    onClicked: root.docs.requestAcompteDecision(root.docID, "kept")
                                }
                                DocActionChip {
                                    objectName: "depositRefundedButton"
                                    symbol: "arrow.uturn.backward.circle.fill"; title: "Acompte remboursé"; tint: Appearance.systemOrange; compact: true
                                    onClicked: root.docs.requestAcompteDecision(root.docID, "refunded")
                                }
                            }
                            Text {
                                text: "Le choix est définitif et impacte la comptabilité."
                                font.pixelSize: 10
                                color: Appearance.secondaryTextColor
                                opacity: 0.7
                            }
                        }
                    }
                }

                // Header.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 14
                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        Layout.preferredWidth: 58
                        Layout.preferredHeight: 58
                        radius: 16
                        color: Appearance.subtleFill
                        SymbolIcon {
                            anchors.centerIn: parent
                            symbol: root.detail.isInvoice ? "doc.plaintext" : "doc.text"
                            size: 24
                            color: Appearance.primaryTextColor
                            opacity: 0.75
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Text {
                            objectName: "detailNumber"
                            Layout.fillWidth: true
                            text: root.detail.number
                            textFormat: Text.PlainText
                            wrapMode: Text.WrapAnywhere
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.pixelSize: 22
                            font.weight: Font.Bold
                            color: Appearance.primaryTextColor
                        }
                        DeadlineBadge {
                            visible: root.detail.badge.shown
                            text: root.detail.badge.text
                            tone: root.detail.badge.tone.length > 0 ? root.detail.badge.tone : "green"
                        }
                        // Status area.
                        DocCapsule {
                            objectName: "detailCancelledCapsule"
                            visible: root.detail.statusArea === "cancelled"
                            text: "Annulé"
                            dotColor: Appearance.systemRed
                            fill: Appearance.subtleFill
                            fontSize: 14
                            fontWeight: Font.Normal
                        }
                        DocCapsule {
                            visible: root.detail.statusArea === "acompte"
                            readonly property color c: root.detail.decision === "kept" ? Appearance.systemGreen : Appearance.systemOrange
                            text: root.detail.decisionText
                            symbol: root.detail.decision === "kept" ? "checkmark.seal.fill" : "arrow.uturn.backward.circle.fill"
                            textColor: c
                            fill: root.faint(c, 0.12)
                            fontSize: 14
                            fontWeight: Font.Normal
                        }
                        FocusScope {
                            id: statusButton
                            objectName: "statusMenuButton"
                            visible: root.detail.statusArea === "menu" || root.detail.statusArea === "incompleteDraft"
                            activeFocusOnTab: true
                            implicitWidth: statusLabel.implicitWidth + 20
                            implicitHeight: statusLabel.implicitHeight + 12
                            function press() {
                                if (root.detail.statusArea === "incompleteDraft")
                                    root.docs.showDraftNotReady(root.docID)
                                else if (root.detail.statusMenu.length > 0) {
                                    if (!statusButton.menu)
                                        statusButton.menu = statusMenuComponent.createObject(statusButton)
                                    statusButton.menu.popup(statusButton, 0, statusButton.height + 4)
                                }
                            }
                            // Made at its first opening, at once: made with the panel over
                            // several frames, its entries came last first and were stacked
                            // beside entries the menu had already taken in (« Cannot stack »).
                            property Menu menu: null
                            Keys.onSpacePressed: press()
                            Keys.onReturnPressed: press()
                            Rectangle { anchors.fill: parent; radius: height / 2; color: Appearance.subtleFill }
                            Rectangle {
                                anchors.fill: parent; anchors.margins: -2; radius: height / 2; color: "transparent"
                                border.width: 2; border.color: Appearance.accentColor; visible: statusButton.activeFocus
                            }
                            RowLayout {
                                id: statusLabel
                                anchors.centerIn: parent
                                spacing: 8
                                Rectangle { Layout.preferredWidth: 8; Layout.preferredHeight: 8; radius: 4; color: Appearance.tagColor(root.detail.statusColorOption) }
                                Text {
                                    objectName: "statusMenuLabel"
                                    text: root.detail.statusName
                                    textFormat: Text.PlainText
                                    font.pixelSize: 14
                                    color: Appearance.primaryTextColor
                                    opacity: 0.85
                                }
                                SymbolIcon { symbol: "chevron.down"; size: 10; color: Appearance.primaryTextColor; opacity: 0.5 }
                            }
                            HoverHandler { id: statusHover }
                            ToolTip.visible: statusHover.hovered && root.detail.statusArea === "incompleteDraft"
                            ToolTip.text: "Brouillon — champs requis manquants"
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: { statusButton.forceActiveFocus(); statusButton.press() }
                            }
                            Component {
                                id: statusMenuComponent
                                DocMenu {
                                    objectName: "statusMenu"
                                    Repeater {
                                        model: root.detail.statusMenu
                                        DocMenuItem {
                                            required property var modelData
                                            objectName: "statusEntry_" + modelData.name
                                            text: modelData.name
                                            dotColor: Appearance.tagColor(modelData.colorOption)
                                            onTriggered: root.docs.chooseStatus(root.docID, modelData.id)
                                        }
                                    }
                                }
                            }
                        }
                        DocCapsule {
                            objectName: "partlyPaidCapsule"
                            visible: root.detail.partlyPaid
                            text: "Paiements partiels reçus"
                            textColor: Appearance.systemOrange
                            fill: root.faint(Appearance.systemOrange, 0.12)
                            fontSize: 11
                            fontWeight: Font.DemiBold
                        }
                    }
                    DocActionChip {
                        objectName: "closeDetailButton"
                        Layout.alignment: Qt.AlignTop
                        symbol: "xmark"
                        compact: true
                        implicitWidth: 34
                        implicitHeight: 34
                        Accessible.name: "Fermer"
                        onClicked: root.docs.closeDocumentDetail()
                    }
                }

                // Receipts-book reintegration of a paid invoice.
                DocActionChip {
                    objectName: "recipeBookReintegrationButton"
                    visible: root.detail.showsReintegration
                    Layout.fillWidth: true
                    symbol: "arrow.uturn.left.circle.fill"
                    title: "Réintégrer au livre de recettes"
                    tint: root.blue
                    onClicked: root.docs.reintegrateDocumentInRecipeBook(root.docID)
                }

                // Actions: the chips, then the bar.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    readonly property documentChips chips: root.detail.chips
                    readonly property documentBar bar: root.detail.bar
                    Flow {
                        objectName: "actionChips"
                        Layout.fillWidth: true
                        spacing: 10
                        DocActionChip {
                            objectName: "editChip"
                            visible: parent.parent.chips.edit
                            symbol: "pencil"; title: "Modifier"
                            onClicked: root.docs.editDocument(root.docID)
                        }
                        DocActionChip {
                            objectName: "convertChip"
                            visible: parent.parent.chips.convert
                            symbol: "arrow.triangle.2.circlepath.doc.on.clipboard"; title: "Convertir en facture"
                            onClicked: root.docs.convertQuoteToInvoice(root.docID)
                        }
                        DocActionChip {
                            objectName: "reintegrateChip"
                            visible: parent.parent.chips.reintegrate
                            symbol: "arrow.uturn.left"; title: "Réintégrer recettes"
                            onClicked: root.docs.reintegrateInvoiceRecipes(root.docID)
                        }
                        DocActionChip {
                            objectName: "lateFeesChip"
                            visible: parent.parent.chips.lateFees
                            readonly property bool exists: parent.parent.chips.lateFeeLineExists
                            symbol: exists ? "checkmark.circle.fill" : "clock.badge.exclamationmark"
                            title: exists ? "Frais de retard ajouté" : "Frais de retard"
                            tint: exists ? root.teal : Appearance.systemOrange
                            onClicked: root.docs.beginLateCharges(root.docID)
                        }
                        DocActionChip {
                            objectName: "reminderChip"
                            visible: parent.parent.chips.lateFees
                            symbol: "bell.badge"; title: "Envoyer une relance"
                            tint: root.blue
                            onClicked: root.docs.sendPaymentReminder(root.docID)
                        }
                    }
                    Flow {
                        objectName: "actionsBar"
                        Layout.fillWidth: true
                        spacing: 8
                        DocActionChip {
                            objectName: "duplicateButton"
                            compact: true; symbol: "doc.on.doc"; title: "Dupliquer"
                            onClicked: root.docs.duplicateDocument(root.docID)
                        }
                        DocActionChip {
                            objectName: "previewButton"
                            visible: parent.parent.bar.preview
                            compact: true; symbol: "eye"; title: parent.parent.bar.previewTitle
                            onClicked: root.docs.previewDocument(root.docID)
                        }
                        DocActionChip {
                            objectName: "downloadButton"
                            visible: parent.parent.bar.download
                            compact: true; symbol: "arrow.down.doc.fill"; title: "Télécharger PDF"
                            onClicked: root.docs.downloadPDF(root.docID)
                        }
                        DocActionChip {
                            objectName: "emailButton"
                            visible: parent.parent.bar.email
                            compact: true; symbol: "envelope.fill"; title: "Envoyer par email"
                            onClicked: root.docs.sendDocumentByEmail(root.docID)
                        }
                        DocActionChip {
                            objectName: "deleteButton"
                            compact: true; symbol: "trash"; title: "Supprimer"
                            onClicked: root.docs.requestDeletion(root.docID)
                        }
                    }
                }

                // Sections.
                LayoutRepeater {
                    model: root.detail.sections
                    DocDetailSection {
                        id: sectionItem
                        required property var modelData
                        Layout.fillWidth: true
                        key: modelData.key
                        symbol: modelData.symbol
                        title: modelData.title
                        badge: modelData.badge
                        removeWhenCollapsed: key === "general" || key === "reglement"
                        isExpanded: root.docs.openDocumentSection === key
                        // A section the user opens is brought into view once its body has grown.
                        onToggled: {
                            const opening = !isExpanded
                            root.docs.toggleSection(key)
                            if (opening)
                                revealTimer.restart()
                        }
                        Timer {
                            id: revealTimer
                            interval: 280
                            onTriggered: root.reveal(sectionItem)
                        }
                        bodyComponent: key === "general" ? generalBody
                                     : key === "reglement" ? paymentsBody
                                     : key === "client" ? clientBody
                                     : key === "project" ? projectsBody
                                     : key === "linkedQuote" ? linkedQuoteBody
                                     : key === "lines" ? linesBody
                                     : key === "pdf" ? pdfBody
                                     : key === "events" ? eventsBody
                                     : notesBody
                    }
                }

                Item { Layout.preferredHeight: 4 }
            }
        }
    }

    Component {
        id: generalBody
        ColumnLayout {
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
        }
    }

    Component {
        id: paymentsBody
        DocPaymentsSection {
            panel: root
            payments: root.detail.payments
        }
    }

    Component {
        id: clientBody
        ColumnLayout {
            spacing: 8
            readonly property documentLink client: root.detail.client
            DetailInfoRow {
                visible: parent.client.id.length === 0
                Layout.fillWidth: true
                label: "Client"
                value: "Aucun client"
            }
            Text {
                visible: parent.client.id.length > 0
                text: "Client"
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: root.primary75
            }
            DocRowButton {
                objectName: "openClientButton"
                visible: parent.client.id.length > 0
                Layout.fillWidth: true
                title: parent.client.title
                trailingSymbol: "arrow.up.right.square"
                onClicked: root.docs.openClientPopup(parent.client.id)
            }
        }
    }

    Component {
        id: projectsBody
        ColumnLayout {
            spacing: 8
            LayoutRepeater {
                model: root.detail.projects.slice(0, projectsNote.limit)
                DocRowButton {
                    required property var modelData
                    Layout.fillWidth: true
                    title: modelData.title
                    trailingSymbol: "arrow.right"
                    onClicked: root.docs.openLinkedProject(modelData.id)
                }
            }
            LeftOutNote {
                id: projectsNote
                total: root.detail.projects.length
                sentence: (shown, all) => "Seules les " + shown + " premières activités liées sont affichées sur " + all + " : la page Activités les montre toutes."
            }
        }
    }

    Component {
        id: linkedQuoteBody
        ColumnLayout {
            spacing: 10
            readonly property documentLinkedQuote link: root.detail.linkedQuote
            DocRowButton {
                objectName: "linkedQuoteRow"
                visible: parent.link.mode === "quote"
                Layout.fillWidth: true
                leadingSymbol: "doc.text"
                title: parent.link.quoteLabel
                trailingSymbol: "arrow.right"
                onClicked: root.docs.selectDocument(parent.link.quoteID)
            }
            DocActionChip {
                visible: parent.link.mode === "quote" && parent.link.editable
                symbol: "xmark.circle"; title: "Dissocier"
                onClicked: root.docs.confirmDissociation(root.docID, "quote")
            }
            RowLayout {
                visible: parent.link.mode === "pdf"
                Layout.fillWidth: true
                spacing: 8
                DocRowButton {
                    objectName: "linkedQuotePDFRow"
                    Layout.fillWidth: true
                    leadingSymbol: "doc.richtext"
                    title: parent.parent.link.pdfName
                    trailingSymbol: "arrow.up.right.square"
                    onClicked: root.docs.openStoredPDF(parent.parent.link.pdfURL)
                }
                DocActionChip {
                    symbol: "arrow.down.circle"; compact: true
                    Accessible.name: "Enregistrer une copie"
                    onClicked: root.docs.saveStoredPDFAs(parent.parent.link.pdfURL)
                }
            }
            DocActionChip {
                visible: parent.link.mode === "pdf" && parent.link.editable
                symbol: "xmark.circle"; title: "Retirer le PDF"
                onClicked: root.docs.confirmDissociation(root.docID, "pdf")
            }
            DocActionChip {
                id: associateButton
                objectName: "associateQuoteButton"
                visible: parent.link.mode === "none" && parent.link.editable
                Layout.fillWidth: true
                symbol: "doc.text.magnifyingglass"; title: "Associer un devis existant"
                // Made at its first opening, as the status menu.
                property Menu menu: null
                onClicked: {
                    if (!associateButton.menu)
                        associateButton.menu = quoteMenuComponent.createObject(associateButton)
                    associateButton.menu.popup(associateButton, 0, associateButton.height + 4)
                }
                Component {
                    id: quoteMenuComponent
                    DocMenu {
                        DocMenuItem {
                            visible: root.detail.linkedQuote.candidates.length === 0
                            height: visible ? implicitHeight : 0
                            enabled: false
                            text: "Aucun devis disponible"
                        }
                        Repeater {
                            model: root.detail.linkedQuote.candidates
                            DocMenuItem {
                                required property var modelData
                                text: modelData.title
                                onTriggered: root.docs.linkExistingQuote(root.docID, modelData.id)
                            }
                        }
                    }
                }
            }
            DocActionChip {
                objectName: "importLinkedQuotePDFButton"
                visible: parent.link.mode === "none" && parent.link.editable
                Layout.fillWidth: true
                symbol: "arrow.up.doc"; title: "Importer un PDF de devis"
                onClicked: root.docs.importLinkedQuotePDF(root.docID)
            }
            EmptyStateNote {
                visible: parent.link.mode === "none" && !parent.link.editable
                Layout.fillWidth: true
                text: "Aucun devis associé"
            }
        }
    }

    Component {
        id: linesBody
        ColumnLayout {
            spacing: 10
            EmptyStateNote {
                visible: root.detail.lines.length === 0
                Layout.fillWidth: true
                text: "Aucune ligne."
            }
            LayoutRepeater {
                model: root.detail.lines.slice(0, linesNote.limit)
                Rectangle {
                    required property var modelData
                    objectName: "lineCard"
                    Layout.fillWidth: true
                    implicitHeight: lineColumn.implicitHeight + 24
                    radius: 16
                    color: Appearance.subtleFill
                    ColumnLayout {
                        id: lineColumn
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 6
                        RowLayout {
                            Layout.fillWidth: true
                            Text {
                                Layout.fillWidth: true
                                text: modelData.title
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                color: Appearance.primaryTextColor
                            }
                            ColumnLayout {
                                spacing: 2
                                Text {
                                    Layout.alignment: Qt.AlignRight
                                    visible: modelData.struckText.length > 0
                                    text: modelData.struckText
                                    textFormat: Text.PlainText
                                    font.pixelSize: 11
                                    font.strikeout: true
                                    color: Appearance.primaryTextColor
                                    opacity: 0.45
                                }
                                Text {
                                    objectName: "lineValue"
                                    Layout.alignment: Qt.AlignRight
                                    text: modelData.valueText
                                    textFormat: Text.PlainText
                                    font.pixelSize: modelData.tone === "offered" ? 12 : 14
                                    font.weight: modelData.tone === "offered" ? Font.DemiBold : Font.Medium
                                    color: modelData.tone === "orange" ? Appearance.systemOrange
                                         : modelData.tone === "blue" ? root.blue : Appearance.primaryTextColor
                                    opacity: modelData.tone === "primary" ? 0.75 : modelData.tone === "offered" ? 0.82 : 1
                                }
                            }
                        }
                        Text {
                            visible: modelData.details.length > 0
                            Layout.fillWidth: true
                            text: modelData.details
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            color: Appearance.secondaryTextColor
                        }
                        Text {
                            visible: modelData.catalogue.length > 0
                            Layout.fillWidth: true
                            text: modelData.catalogue
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 11
                            color: Appearance.primaryTextColor
                            opacity: 0.45
                        }
                    }
                }
            }
            LeftOutNote {
                id: linesNote
                total: root.detail.lines.length
                sentence: (shown, all) => "Seules les " + shown + " premières lignes sont affichées sur " + all + " : le document, ouvert par « Modifier », les montre toutes."
            }
        }
    }

    Component {
        id: pdfBody
        ColumnLayout {
            spacing: 10
            readonly property documentImportedPDF pdf: root.detail.pdf
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: pdfRow.implicitHeight + 24
                radius: 16
                color: Appearance.subtleFill
                RowLayout {
                    id: pdfRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 8
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Text {
                            objectName: "importedPDFName"
                            Layout.fillWidth: true
                            text: pdfRow.parent.parent.pdf.name
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            color: Appearance.primaryTextColor
                        }
                        Text {
                            text: "Document existant"
                            font.pixelSize: 11
                            color: Appearance.primaryTextColor
                            opacity: 0.5
                        }
                    }
                    DocActionChip {
                        symbol: "arrow.up.right.square"; compact: true
                        Accessible.name: "Ouvrir"
                        onClicked: root.docs.openStoredPDF(pdfRow.parent.parent.pdf.url)
                    }
                    DocActionChip {
                        symbol: "arrow.down.circle"; compact: true
                        Accessible.name: "Enregistrer une copie"
                        onClicked: root.docs.saveStoredPDFAs(pdfRow.parent.parent.pdf.url)
                    }
                }
            }
            RowLayout {
                visible: parent.pdf.editable
                spacing: 10
                DocActionChip {
                    symbol: "arrow.up.doc"; title: "Changer le PDF"
                    onClicked: root.docs.replaceImportedPDF(root.docID)
                }
                DocActionChip {
                    symbol: "trash"; title: "Retirer"
                    onClicked: root.docs.removeImportedPDF(root.docID)
                }
            }
        }
    }

    Component {
        id: eventsBody
        ColumnLayout {
            spacing: 6
            LayoutRepeater {
                model: root.detail.events.slice(0, eventsNote.limit)
                Rectangle {
                    required property var modelData
                    Layout.fillWidth: true
                    implicitHeight: eventRow.implicitHeight + 12
                    radius: 10
                    color: Appearance.subtleFill
                    RowLayout {
                        id: eventRow
                        anchors.fill: parent
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        anchors.topMargin: 6
                        anchors.bottomMargin: 6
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
                                text: modelData.dateText + (modelData.location.length > 0 ? " · " + modelData.location : "")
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
                total: root.detail.events.length
                sentence: (shown, all) => "Seuls les " + shown + " premiers événements sont affichés sur " + all + " : le calendrier les montre tous."
            }
        }
    }

    Component {
        id: notesBody
        ColumnLayout {
            spacing: 8
            NotesDisplayCard {
                Layout.fillWidth: true
                title: "Notes"
                notes: root.detail.notes
            }
        }
    }
}
