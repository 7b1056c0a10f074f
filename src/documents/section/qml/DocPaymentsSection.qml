import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The "Règlement" section: what is due or lost, late fees, payments and totals.
ColumnLayout {
    id: root
    required property var panel
    property documentPayments payments
    readonly property string docID: panel.docID

    objectName: "paymentsSection"
    spacing: 12

    Rectangle {
        objectName: "paymentsTopRow"
        readonly property documentPaymentsTop topData: root.payments.top
        visible: topData.shown
        Layout.fillWidth: true
        implicitHeight: topRow.implicitHeight + 20
        radius: 12
        color: root.panel.faint(root.panel.tone(topData.tone), 0.12)
        RowLayout {
            id: topRow
            anchors.fill: parent
            anchors.margins: 10
            spacing: 8
            SymbolIcon { symbol: parent.parent.topData.symbol.length > 0 ? parent.parent.topData.symbol : "exclamationmark.circle.fill"; size: 13; color: root.panel.tone(parent.parent.topData.tone) }
            Text {
                objectName: "paymentsTopText"
                Layout.fillWidth: true
                text: parent.parent.topData.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: root.panel.tone(parent.parent.topData.tone)
            }
        }
    }

    ColumnLayout {
        visible: root.payments.lateFees.length > 0
        Layout.fillWidth: true
        spacing: 6
        Text { text: "Frais de retard appliqués"; font.pixelSize: 13; font.weight: Font.DemiBold; color: Appearance.secondaryTextColor }
        LayoutRepeater {
            model: root.payments.lateFees.slice(0, feesNote.limit)
            Rectangle {
                required property var modelData
                Layout.fillWidth: true
                implicitHeight: feeRow.implicitHeight + 16
                radius: 10
                color: root.panel.faint(Appearance.systemOrange, 0.08)
                RowLayout {
                    id: feeRow
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 8
                    SymbolIcon { symbol: "clock.badge.exclamationmark"; size: 12; color: Appearance.systemOrange }
                    Text {
                        Layout.fillWidth: true
                        text: modelData.title + (modelData.details.length > 0 ? " · " + modelData.details : "")
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: Appearance.primaryTextColor
                    }
                    Text { text: modelData.amountText; textFormat: Text.PlainText; font.pixelSize: 12; font.weight: Font.DemiBold; color: Appearance.systemOrange }
                }
            }
        }
        LeftOutNote {
            id: feesNote
            objectName: "lateFeesLeftOutNote"
            total: root.payments.lateFees.length
            offersMore: true
            sentence: (shown, all) => "Seuls les " + shown + " premiers frais de retard sont affichés sur " + all + "."
        }
    }

    // The payments recorded.
    ColumnLayout {
        visible: root.payments.hasPayments
        Layout.fillWidth: true
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            Text { text: "Encaissements"; font.pixelSize: 13; font.weight: Font.DemiBold; color: Appearance.secondaryTextColor }
            Item { Layout.fillWidth: true }
            DocActionChip {
                objectName: "addPaymentButton"
                visible: root.payments.showsAddButton
                symbol: "plus.circle.fill"
                compact: true
                tint: Appearance.accentColor
                Accessible.name: "Ajouter un encaissement"
                onClicked: root.panel.docs.openAddEncaissement(root.docID)
            }
        }
        LayoutRepeater {
            model: root.payments.payments.slice(0, paymentsNote.limit)
            Rectangle {
                id: paymentRow
                required property var modelData
                objectName: "paymentRow"
                Layout.fillWidth: true
                implicitHeight: paymentColumn.implicitHeight + 20
                radius: 12
                color: Appearance.subtleFill
                ColumnLayout {
                    id: paymentColumn
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 6
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        ColumnLayout {
                            spacing: 3
                            RowLayout {
                                spacing: 6
                                Text { text: paymentRow.modelData.dateText; textFormat: Text.PlainText; font.pixelSize: 13; color: Appearance.primaryTextColor }
                                Rectangle {
                                    visible: paymentRow.modelData.badge.length > 0
                                    implicitWidth: badgeText.implicitWidth + 12
                                    implicitHeight: badgeText.implicitHeight + 4
                                    radius: height / 2
                                    color: paymentRow.modelData.badgeTone === "orange" ? Appearance.systemOrange : "gray"
                                    Text { id: badgeText; anchors.centerIn: parent; text: paymentRow.modelData.badge; textFormat: Text.PlainText; font.pixelSize: 10; font.weight: Font.DemiBold; color: "white" }
                                }
                            }
                            Text {
                                visible: paymentRow.modelData.method.length > 0
                                text: paymentRow.modelData.method
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                color: Appearance.secondaryTextColor
                            }
                        }
                        Item { Layout.fillWidth: true }
                        Text {
                            text: paymentRow.modelData.amountText
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            font.strikeout: paymentRow.modelData.struck
                            color: paymentRow.modelData.struck ? "gray" : Appearance.systemGreen
                        }
                    }
                    DocActionChip {
                        visible: paymentRow.modelData.excluded
                        compact: true
                        symbol: "book.closed.fill"; title: "Réintégrer au livre de recettes"
                        tint: Appearance.systemGreen
                        onClicked: root.panel.docs.reintegrateEncaissement(paymentRow.modelData.id)
                    }
                    RowLayout {
                        visible: paymentRow.modelData.refundChoice
                        spacing: 8
                        DocActionChip {
                            compact: true
                            symbol: "checkmark.seal.fill"; title: "Conservé"
                            tint: !paymentRow.modelData.isRefunded ? Appearance.systemGreen : "transparent"
                            onClicked: root.panel.docs.setEncaissementRefunded(root.docID, paymentRow.modelData.id, false)
                        }
                        DocActionChip {
                            compact: true
                            symbol: "arrow.uturn.backward.circle.fill"; title: "Remboursé"
                            tint: paymentRow.modelData.isRefunded ? Appearance.systemOrange : "transparent"
                            onClicked: root.panel.docs.setEncaissementRefunded(root.docID, paymentRow.modelData.id, true)
                        }
                    }
                }
            }
        }
        LeftOutNote {
            id: paymentsNote
            objectName: "paymentsLeftOutNote"
            total: root.payments.payments.length
            offersMore: true
            sentence: (shown, all) => "Seuls les " + shown + " premiers encaissements sont affichés sur " + all + " : le total les compte tous."
        }
        RowLayout {
            Layout.fillWidth: true
            Text { text: root.payments.totalLabel; textFormat: Text.PlainText; font.pixelSize: 13; color: Appearance.secondaryTextColor }
            Item { Layout.fillWidth: true }
            Text { objectName: "paymentsTotal"; text: root.payments.totalText; textFormat: Text.PlainText; font.pixelSize: 14; font.weight: Font.Bold; color: Appearance.systemGreen }
        }
    }

    // An invoice marked paid without recorded payments.
    ColumnLayout {
        visible: !root.payments.hasPayments
        Layout.fillWidth: true
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            Text { text: "Date d'encaissement"; font.pixelSize: 13; color: Appearance.secondaryTextColor }
            Item { Layout.fillWidth: true }
            Text {
                readonly property bool empty: root.payments.encaissementDateText.length === 0
                text: empty ? "Non renseignée" : root.payments.encaissementDateText
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: empty ? Appearance.secondaryTextColor : Appearance.primaryTextColor
                opacity: empty ? 0.55 : 1
            }
        }
        Text {
            visible: root.payments.methods.length > 0
            text: "Mode(s) de paiement"
            font.pixelSize: 13
            color: Appearance.secondaryTextColor
        }
        Flow {
            visible: root.payments.methods.length > 0
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: root.payments.methods
                DocCapsule {
                    required property var modelData
                    text: modelData.name
                    symbol: modelData.symbol
                    textColor: Appearance.accentColor
                    fill: root.panel.faint(Appearance.accentColor, 0.1)
                }
            }
        }
        DetailInfoRow {
            visible: root.payments.methods.length === 0
            Layout.fillWidth: true
            label: "Mode de paiement"
            value: "Non renseigné"
        }
        DocActionChip {
            visible: root.payments.storedAddButton
            Layout.alignment: Qt.AlignRight
            compact: true
            symbol: "plus.circle"; title: "Ajouter un encaissement"
            tint: Appearance.accentColor
            onClicked: root.panel.docs.openAddEncaissement(root.docID)
        }
    }
}
