import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Résumé": the year's figures as cards the user can hide, rename and
// describe, the best client and the cost of the active subscriptions.
ColumnLayout {
    id: root
    property AccountingState accounting: null
    readonly property int revision: accounting ? accounting.revision : 0
    readonly property var summary: { root.revision; return accounting.summary() }
    readonly property bool editMode: accounting.summaryEditMode

    objectName: "summaryTab"
    spacing: 18

    component ChevronButton: AbstractButton {
        id: chevron
        property string symbol: ""
        focusPolicy: Qt.StrongFocus
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        implicitWidth: 20
        implicitHeight: 20
        contentItem: Item {}
        background: Rectangle {
            radius: 4
            color: "transparent"
            border.width: chevron.visualFocus ? 2 : 0
            border.color: Appearance.accentColor
            SymbolIcon {
                anchors.centerIn: parent
                symbol: chevron.symbol
                size: 13
                color: Appearance.primaryTextColor
            }
        }
    }
    component StripChip: AbstractButton {
        id: stripChip
        property string symbol: ""
        property string title: ""
        property color tint: "gray"
        focusPolicy: Qt.StrongFocus
        Accessible.name: title
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        implicitWidth: stripRow.implicitWidth + 18
        implicitHeight: stripRow.implicitHeight + 8
        contentItem: Item {}
        background: Rectangle {
            radius: height / 2
            color: Qt.rgba(stripChip.tint.r, stripChip.tint.g, stripChip.tint.b, 0.15)
            border.width: stripChip.visualFocus ? 2 : 0
            border.color: Appearance.accentColor
            Row {
                id: stripRow
                anchors.centerIn: parent
                spacing: 4
                SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: stripChip.symbol; size: 10; color: stripChip.tint }
                Text {
                    text: stripChip.title
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: stripChip.tint
                }
            }
        }
    }

    // Header: year, hidden cards, reset, edit mode.
    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        Rectangle {
            implicitWidth: yearRow.implicitWidth + 24
            implicitHeight: yearRow.implicitHeight + 12
            radius: 10
            color: Appearance.subtleFill
            RowLayout {
                id: yearRow
                anchors.centerIn: parent
                spacing: 10
                ChevronButton {
                    objectName: "previousSummaryYearButton"
                    symbol: "chevron.left"
                    onClicked: root.accounting.selectPreviousSummaryYear()
                }
                Text {
                    objectName: "summaryYearText"
                    Layout.minimumWidth: 44
                    horizontalAlignment: Text.AlignHCenter
                    text: root.summary.yearText
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: Appearance.primaryTextColor
                }
                ChevronButton {
                    objectName: "nextSummaryYearButton"
                    symbol: "chevron.right"
                    onClicked: root.accounting.selectNextSummaryYear()
                }
            }
        }
        Flickable {
            visible: root.editMode && root.summary.showHiddenStrip
            Layout.fillWidth: true
            implicitHeight: strip.implicitHeight
            contentWidth: strip.implicitWidth
            clip: true
            Row {
                id: strip
                spacing: 6
                StripChip {
                    visible: !root.summary.showBestClient
                    symbol: "person.crop.circle.badge.checkmark"
                    title: "Meilleur client"
                    tint: root.accounting.tintColor("pink", Appearance.isLight)
                    onClicked: root.accounting.toggleSummaryCard("bestClient")
                }
                Repeater {
                    model: root.summary.hiddenCards
                    delegate: StripChip {
                        required property var modelData
                        objectName: "hiddenCardChip_" + modelData.key
                        symbol: modelData.icon
                        title: modelData.title
                        tint: root.accounting.tintColor(modelData.color, Appearance.isLight)
                        onClicked: root.accounting.toggleSummaryCard(modelData.key)
                    }
                }
            }
        }
        Item { Layout.fillWidth: true; visible: !(root.editMode && root.summary.showHiddenStrip) }
        AbstractButton {
            id: resetButton
            objectName: "resetSummaryCardsButton"
            visible: root.editMode
            focusPolicy: Qt.StrongFocus
            Keys.onReturnPressed: clicked()
            onClicked: root.accounting.resetSummaryCards()
            implicitWidth: resetRow.implicitWidth + 20
            implicitHeight: resetRow.implicitHeight + 10
            contentItem: Item {}
            background: Rectangle {
                radius: height / 2
                color: Qt.rgba(Appearance.systemRed.r, Appearance.systemRed.g, Appearance.systemRed.b, 0.08)
                border.width: resetButton.visualFocus ? 2 : 0
                border.color: Appearance.accentColor
                Row {
                    id: resetRow
                    anchors.centerIn: parent
                    spacing: 4
                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "arrow.counterclockwise"; size: 11; color: Appearance.systemRed }
                    Text {
                        text: "Réinitialiser"
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: Appearance.systemRed
                        opacity: 0.85
                    }
                }
            }
        }
        AbstractButton {
            id: editButton
            objectName: "summaryEditModeButton"
            focusPolicy: Qt.StrongFocus
            Accessible.name: "Personnaliser"
            Keys.onReturnPressed: clicked()
            onClicked: root.accounting.toggleSummaryEditMode()
            implicitWidth: 32
            implicitHeight: 32
            contentItem: Item {}
            background: Rectangle {
                radius: width / 2
                color: Appearance.subtleFill
                border.width: editButton.visualFocus ? 2 : 0
                border.color: Appearance.accentColor
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: root.editMode ? "checkmark.circle.fill" : "gearshape.fill"
                    size: 15
                    color: root.editMode ? Appearance.systemGreen : Appearance.secondaryTextColor
                }
            }
        }
    }

    // Best client.
    Rectangle {
        objectName: "bestClientCard"
        visible: root.summary.hasBestClient ? (root.summary.showBestClient || root.editMode) : root.editMode
        Layout.fillWidth: true
        implicitHeight: bestRow.implicitHeight + (root.summary.hasBestClient ? 32 : 28)
        radius: root.summary.hasBestClient ? 16 : 14
        color: Appearance.subtleFill
        opacity: root.summary.hasBestClient ? (root.summary.showBestClient ? 1 : 0.4) : 0.5
        RowLayout {
            id: bestRow
            anchors.fill: parent
            anchors.margins: root.summary.hasBestClient ? 16 : 14
            spacing: 14
            SymbolIcon {
                visible: !root.summary.hasBestClient
                symbol: "person.crop.circle.badge.checkmark"
                size: 20
                color: Appearance.secondaryTextColor
                opacity: 0.4
            }
            Text {
                visible: !root.summary.hasBestClient
                text: "Meilleur client — aucune donnée pour " + root.summary.yearText
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Appearance.secondaryTextColor
            }
            ClientAvatar {
                objectName: "bestClientAvatar"
                visible: root.summary.hasBestClient
                side: 44
                photoUrl: root.summary.bestClient.photoURL || ""
            }
            ColumnLayout {
                visible: root.summary.hasBestClient
                spacing: 3
                Text {
                    text: root.summary.bestClientLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.Medium
                    color: Appearance.secondaryTextColor
                    opacity: 0.7
                }
                Text {
                    objectName: "bestClientName"
                    text: root.summary.bestClient.name || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    color: Appearance.primaryTextColor
                }
                Text {
                    text: root.summary.bestClient.kindText || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Appearance.secondaryTextColor
                }
            }
            Item { Layout.fillWidth: true }
            ColumnLayout {
                visible: root.summary.hasBestClient
                spacing: 3
                Text {
                    Layout.alignment: Qt.AlignRight
                    text: root.summary.bestClient.amountText || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 18
                    font.weight: Font.Bold
                    color: Appearance.systemGreen
                }
                Text {
                    Layout.alignment: Qt.AlignRight
                    text: "Encaissé"
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Appearance.secondaryTextColor
                }
            }
        }
        AbstractButton {
            visible: root.editMode && root.summary.hasBestClient
            x: parent.width - width + 8
            y: -8
            width: 22
            height: 22
            focusPolicy: Qt.StrongFocus
            Accessible.name: "Masquer"
            onClicked: root.accounting.toggleSummaryCard("bestClient")
            contentItem: Item {}
            background: Rectangle {
                radius: 11
                color: Appearance.systemRed
                SymbolIcon { anchors.centerIn: parent; symbol: "xmark"; size: 9; color: "white" }
            }
        }
    }

    // The cards. A positioner, not a layout: a layout could leave a card it
    // was given while the tab was still being made out of its arrangement.
    // The cards' width follows the column's, never the grid's own.
    Item {
        id: cardArea
        visible: root.summary.shownCards.length > 0 || root.editMode
        Layout.fillWidth: true
        implicitHeight: cardGrid.implicitHeight
        Grid {
            id: cardGrid
            objectName: "summaryCardGrid"
            columns: 2
            rowSpacing: 14
            columnSpacing: 14
            Repeater {
                model: root.summary.shownCardKeys
                delegate: SummaryCardFace {
                    required property string modelData
                    width: (cardArea.width - cardGrid.columnSpacing) / 2
                    card: root.summary.shownCard(modelData)
                    accounting: root.accounting
                    editMode: root.editMode
                }
            }
        }
    }
    EmptyState {
        objectName: "summaryEmptyState"
        visible: root.summary.shownCards.length === 0 && !root.editMode
        Layout.fillWidth: true
        Layout.topMargin: 24
        Layout.bottomMargin: 24
        symbol: "rectangle.3.offgrid"
        symbolSize: 28
        titleSize: 13
        spacing: 8
        title: "Aucune carte affichée"
        message: "Cliquez sur  pour personnaliser l'affichage."
    }

    // Active subscriptions.
    Rectangle {
        objectName: "activeSubscriptionsRow"
        visible: root.summary.showSubscriptions
        Layout.fillWidth: true
        implicitHeight: subsRow.implicitHeight + 24
        radius: 12
        color: Appearance.subtleFill
        RowLayout {
            id: subsRow
            anchors.fill: parent
            anchors.margins: 12
            spacing: 10
            SymbolIcon { symbol: "repeat.circle.fill"; size: 16; color: root.accounting.tintColor("teal", Appearance.isLight) }
            ColumnLayout {
                spacing: 2
                Text {
                    text: "Abonnements actifs"
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Appearance.primaryTextColor
                }
                Text {
                    text: root.summary.subscriptionsText
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Appearance.secondaryTextColor
                }
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                id: seeButton
                objectName: "activeSubscriptionsSeeButton"
                // The row ends under the floating settings button: « Voir »
                // stays clear of it.
                Layout.rightMargin: 50
                focusPolicy: Qt.StrongFocus
                Keys.onReturnPressed: clicked()
                onClicked: root.accounting.selectAccountingTab("recurring")
                implicitWidth: seeText.implicitWidth + 20
                implicitHeight: seeText.implicitHeight + 8
                contentItem: Item {}
                background: Rectangle {
                    readonly property color teal: root.accounting.tintColor("teal", Appearance.isLight)
                    radius: height / 2
                    color: Qt.rgba(teal.r, teal.g, teal.b, 0.12)
                    border.width: seeButton.visualFocus ? 2 : 0
                    border.color: Appearance.accentColor
                    Text {
                        id: seeText
                        anchors.centerIn: parent
                        text: "Voir"
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: parent.teal
                    }
                }
            }
        }
    }
    Item { Layout.fillHeight: true }
}
