import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One entry of the history: name (and subscription badges), amount, details,
// notes, and its actions at the foot.
Rectangle {
    id: root
    property var entry: ({})
    property AccountingState accounting: null
    // The expense just opened from elsewhere draws its ring.
    property string highlightedID: ""
    readonly property real naturalHeight: content.implicitHeight + 32
    readonly property bool recurring: entry.isRecurringEntry === true
    readonly property bool hasNotes: (entry.notes || "").length > 0

    objectName: "purchaseHistoryCard"
    radius: 22
    color: Appearance.panelSurfaceColor

    SpotlightHighlightBorder { z: 1; recordID: root.entry.id || ""; highlightedID: root.highlightedID; cornerRadius: 22 }

    component Badge: Rectangle {
        property string label: ""
        property color fill: "gray"
        implicitWidth: badgeText.implicitWidth + 14
        implicitHeight: badgeText.implicitHeight + 4
        radius: height / 2
        color: fill
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: parent.label
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: "white"
        }
    }
    component FootButton: AbstractButton {
        id: foot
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
            symbol: foot.symbol
            title: foot.title
            Rectangle {
                anchors.fill: parent
                color: "transparent"
                radius: 8
                border.width: foot.visualFocus ? 2 : 0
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
                    objectName: "purchaseCardName"
                    Layout.fillWidth: true
                    text: root.entry.name || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: Appearance.primaryTextColor
                }
                Row {
                    visible: root.recurring
                    spacing: 4
                    Badge {
                        objectName: "subscriptionBadge"
                        label: "Abonnement"
                        fill: Qt.rgba(Appearance.secondaryTextColor.r, Appearance.secondaryTextColor.g,
                                      Appearance.secondaryTextColor.b, Appearance.secondaryTextColor.a * 0.7)
                    }
                    Badge {
                        label: root.entry.badge || ""
                        fill: root.accounting ? root.accounting.tintColor(root.entry.badgeColor || "purple", Appearance.isLight)
                                              : "purple"
                    }
                }
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: 2
                Text {
                    objectName: "purchaseCardAmount"
                    Layout.alignment: Qt.AlignRight
                    text: root.entry.amountText || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    color: Appearance.systemOrange
                }
                Text {
                    visible: (root.entry.unitPriceText || "").length > 0
                    Layout.alignment: Qt.AlignRight
                    text: root.entry.unitPriceText || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.Medium
                    color: Appearance.secondaryTextColor
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 100
                Layout.alignment: Qt.AlignTop
                spacing: 8
                Text {
                    text: root.entry.dateText || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Appearance.secondaryTextColor
                }
                // Made only for an entry that has them (a subscription's
                // payment never does): a list shows many cards.
                Loader {
                    active: (root.entry.supplier || "").length > 0 || (root.entry.quantityText || "").length > 0
                    visible: active
                    Layout.fillWidth: true
                    Layout.preferredHeight: item ? item.implicitHeight : 0
                    sourceComponent: Flow {
                        spacing: 6
                        CardIconLabel {
                            visible: (root.entry.supplier || "").length > 0
                            symbol: "building.2"
                            text: root.entry.supplier || ""
                        }
                        CardIconLabel {
                            visible: (root.entry.quantityText || "").length > 0
                            symbol: "number"
                            text: root.entry.quantityText || ""
                        }
                    }
                }
                Text {
                    visible: (root.entry.categoriesText || "").length > 0
                    Layout.fillWidth: true
                    text: root.entry.categoriesText || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 10
                    font.weight: Font.Medium
                    color: Appearance.secondaryTextColor
                }
                TagChipsRow {
                    tags: root.entry.tags || []
                    availableWidth: parent.width
                }
                TagChipsRow {
                    tags: root.entry.subscriptionTags || []
                    availableWidth: parent.width
                }
            }
            Rectangle {
                visible: root.hasNotes
                Layout.fillHeight: true
                implicitWidth: 1
                color: Appearance.adaptiveColor(0.12, 0.15)
            }
            ColumnLayout {
                visible: root.hasNotes
                Layout.fillWidth: true
                Layout.preferredWidth: 100
                Layout.alignment: Qt.AlignTop
                spacing: 4
                Text {
                    text: "NOTES"
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    color: Appearance.secondaryTextColor
                    opacity: 0.8
                }
                Text {
                    Layout.fillWidth: true
                    text: root.entry.notes || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 5
                    elide: Text.ElideRight
                    font.pixelSize: 11
                    color: Appearance.secondaryTextColor
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Appearance.adaptiveColor(0.12, 0.15)
        }
        Item { Layout.fillHeight: true }

        // The actions of the entry's kind only: the others are not made.
        Loader {
            Layout.fillWidth: true
            Layout.preferredHeight: item ? item.implicitHeight : 0
            sourceComponent: root.recurring ? subscriptionActions : expenseActions
        }
    }

    Component {
        id: subscriptionActions
        RowLayout {
            FootButton {
                objectName: "openSubscriptionButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: true
                symbol: "repeat.circle"
                title: "Voir l'abonnement"
                onClicked: root.accounting.openSubscriptionOfEntry(root.entry.recurringPurchaseID)
            }
        }
    }
    Component {
        id: expenseActions
        RowLayout {
            FootButton {
                objectName: "editPurchaseButton"
                symbol: "pencil"
                title: "Modifier"
                onClicked: root.accounting.beginEditingAccountingPurchase(root.entry.id)
            }
            Item { Layout.fillWidth: true }
            FootButton {
                objectName: "deletePurchaseButton"
                symbol: "trash"
                title: "Supprimer"
                onClicked: root.accounting.requestPurchaseDeletion(root.entry.id)
            }
        }
    }
}
