import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// A card of the summary: its symbol, description, value, the "après dépenses"
// line and its title; in edit mode the texts are fields and a badge hides it.
Item {
    id: root
    property summaryCard card
    property AccountingState accounting: null
    property bool editMode: false
    readonly property color tint: accounting ? accounting.tintColor(card.color, Appearance.isLight) : "blue"

    objectName: "summaryCard_" + card.key
    implicitHeight: face.implicitHeight

    Rectangle {
        id: face
        anchors.left: parent.left
        anchors.right: parent.right
        implicitHeight: column.implicitHeight + 32
        radius: 16
        color: Appearance.subtleFill
        // The figure waits for the year's subscription payments.
        Shimmer { isActive: root.card.pending; cornerRadius: 16; z: 1 }

        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: 16
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                SymbolIcon { symbol: root.card.icon; size: 18; color: root.tint }
                Item { Layout.fillWidth: true }
                Text {
                    visible: !root.editMode
                    text: root.card.description
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    Layout.maximumWidth: 220
                    font.pixelSize: 10
                    font.weight: Font.Medium
                    color: Appearance.secondaryTextColor
                    opacity: 0.7
                }
                TextField {
                    id: descriptionField
                    objectName: "summaryCardDescriptionField"
                    visible: root.editMode
                    Layout.preferredWidth: Math.min(180, implicitWidth)
                    Layout.maximumWidth: 180
                    placeholderText: "Description"
                    // What is stored is trimmed: the field keeps what is typed until it is left.
                    Binding on text {
                        value: root.card.description
                        when: !descriptionField.activeFocus
                        restoreMode: Binding.RestoreNone
                    }
                    horizontalAlignment: Text.AlignRight
                    font.pixelSize: 10
                    font.weight: Font.Medium
                    color: Appearance.primaryTextColor
                    leftPadding: 6
                    rightPadding: 6
                    topPadding: 3
                    bottomPadding: 3
                    background: Rectangle {
                        radius: 6
                        color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.08)
                        border.width: parent.activeFocus ? 1 : 0
                        border.color: Appearance.accentColor
                    }
                    onTextEdited: root.accounting.storeSummaryCardText(root.card.key, "_desc", text)
                }
            }
            Text {
                objectName: "summaryCardValue"
                Layout.fillWidth: true
                text: root.card.valueText
                textFormat: Text.PlainText
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 15
                font.pixelSize: 22
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            Row {
                opacity: root.card.showsAfterExpenses ? 1 : 0
                spacing: 3
                Text {
                    text: "après dépenses :"
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    color: Appearance.secondaryTextColor
                    opacity: 0.6
                }
                Text {
                    text: root.card.afterExpensesText
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    color: root.card.afterExpensesNegative ? Appearance.systemRed : root.tint
                }
            }
            Text {
                visible: !root.editMode
                objectName: "summaryCardTitle"
                text: root.card.title
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Appearance.secondaryTextColor
            }
            TextField {
                id: titleField
                objectName: "summaryCardTitleField"
                visible: root.editMode
                Layout.fillWidth: true
                placeholderText: "Nom"
                Binding on text {
                    value: root.card.title
                    when: !titleField.activeFocus
                    restoreMode: Binding.RestoreNone
                }
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Appearance.secondaryTextColor
                leftPadding: 6
                rightPadding: 6
                topPadding: 3
                bottomPadding: 3
                background: Rectangle {
                    radius: 6
                    color: Appearance.adaptiveColor(0.62 * 0.08, 0.65 * 0.08)
                    border.width: parent.activeFocus ? 1 : 0
                    border.color: Appearance.accentColor
                }
                onTextEdited: root.accounting.storeSummaryCardText(root.card.key, "_label", text)
            }
        }
    }
    AbstractButton {
        objectName: "hideSummaryCardButton"
        visible: root.editMode
        x: root.width - width + 8
        y: -8
        width: 22
        height: 22
        focusPolicy: Qt.StrongFocus
        Accessible.name: "Masquer"
        onClicked: root.accounting.toggleSummaryCard(root.card.key)
        contentItem: Item {}
        background: Rectangle {
            radius: 11
            color: Appearance.systemRed
            SymbolIcon { anchors.centerIn: parent; symbol: "xmark"; size: 9; color: "white" }
        }
    }
}
