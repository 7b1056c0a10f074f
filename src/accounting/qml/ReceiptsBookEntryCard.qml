import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One receipt: invoice number and client, amount ("sur" the invoice's net
// total for a payment), date, activities, methods, and "Ouvrir" / "Retirer".
Rectangle {
    id: root
    property var entry: ({})
    property AccountingState accounting: null
    readonly property real naturalHeight: content.implicitHeight + 32

    objectName: "receiptsBookEntryCard"
    radius: 22
    color: Appearance.panelSurfaceColor

    component Action: AbstractButton {
        id: action
        property string symbol: ""
        property string title: ""
        focusPolicy: Qt.StrongFocus
        Accessible.name: title
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
        contentItem: Item {}
        background: PillActionLabel {
            id: label
            symbol: action.symbol
            title: action.title
            Rectangle {
                anchors.fill: parent
                color: "transparent"
                radius: 8
                border.width: action.visualFocus ? 2 : 0
                border.color: Appearance.accentColor
            }
        }
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 16
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 4
                Text {
                    Layout.fillWidth: true
                    text: root.entry.number || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: Appearance.primaryTextColor
                }
                Text {
                    Layout.fillWidth: true
                    text: root.entry.clientName || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: Appearance.secondaryTextColor
                }
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: 2
                Text {
                    Layout.alignment: Qt.AlignRight
                    text: root.entry.amountText || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    color: Appearance.systemGreen
                }
                Text {
                    visible: (root.entry.netTotalText || "").length > 0
                    Layout.alignment: Qt.AlignRight
                    text: root.entry.netTotalText || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    color: Appearance.secondaryTextColor
                    opacity: 0.7
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Row {
                spacing: 4
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "banknote"
                    size: 10
                    color: Appearance.systemGreen
                    opacity: 0.7
                }
                Text {
                    text: root.entry.dateText || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Appearance.secondaryTextColor
                }
            }
            RowLayout {
                visible: (root.entry.projectsText || "").length > 0
                Layout.fillWidth: true
                spacing: 5
                SymbolIcon {
                    symbol: "briefcase"
                    size: 10
                    color: Appearance.secondaryTextColor
                }
                Text {
                    Layout.fillWidth: true
                    text: root.entry.projectsText || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: Appearance.secondaryTextColor
                }
            }
        }
        Item { Layout.fillHeight: true }
        Flow {
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: root.entry.methods || []
                delegate: Rectangle {
                    required property var modelData
                    implicitWidth: methodRow.implicitWidth + 14
                    implicitHeight: methodRow.implicitHeight + 6
                    radius: height / 2
                    color: Qt.rgba(Appearance.systemGreen.r, Appearance.systemGreen.g, Appearance.systemGreen.b, 0.1)
                    Row {
                        id: methodRow
                        anchors.centerIn: parent
                        spacing: 4
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: modelData.symbol
                            size: 9
                            color: Appearance.systemGreen
                        }
                        Text {
                            text: modelData.name
                            textFormat: Text.PlainText
                            font.pixelSize: 10
                            font.weight: Font.Medium
                            color: Appearance.secondaryTextColor
                        }
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Appearance.adaptiveColor(0.12, 0.15)
        }
        RowLayout {
            Layout.fillWidth: true
            Action {
                objectName: "openReceiptDocumentButton"
                symbol: "arrow.right"
                title: "Ouvrir"
                onClicked: root.accounting.revealDocument(root.entry.documentID)
            }
            Item { Layout.fillWidth: true }
            Action {
                objectName: "removeReceiptButton"
                symbol: "minus.circle"
                title: "Retirer"
                onClicked: root.accounting.removeFromReceiptsBook(root.entry.id)
            }
        }
    }
}
