import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Modes de paiement acceptés": a card per preset and per method of the
// user's own (switched on and off by a click), and the row that adds one with
// its symbol.
Column {
    id: root
    property DocumentSettingsSheet draft: null
    readonly property color accent: Appearance.accentColor

    objectName: "acceptedPaymentMethods"
    spacing: 10

    Text {
        text: "Modes de paiement acceptés"
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: Appearance.primaryTextColor
        opacity: 0.8
    }

    GridLayout {
        width: parent.width
        columns: 3
        rowSpacing: 10
        columnSpacing: 8
        LayoutRepeater {
            model: root.draft ? root.draft.paymentMethodCards : []
            delegate: KeyButton {
                id: card
                required property var modelData
                objectName: "paymentMethodCard_" + modelData.name
                Layout.fillWidth: true
                implicitHeight: cardColumn.implicitHeight + 20
                cornerRadius: 12
                accessibleName: modelData.name
                onClicked: root.draft.togglePaymentMethod(modelData.name, modelData.selected)
                Rectangle {
                    anchors.fill: parent
                    z: -1
                    radius: 12
                    color: card.modelData.selected ? root.accent : Appearance.subtleFill
                    border.width: 1
                    border.color: card.modelData.selected ? root.accent
                                  : Qt.rgba(Appearance.primaryTextColor.r, Appearance.primaryTextColor.g,
                                            Appearance.primaryTextColor.b, 0.12)
                }
                Column {
                    id: cardColumn
                    anchors.centerIn: parent
                    width: parent.width - 12
                    spacing: 6
                    SymbolIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        symbol: card.modelData.icon
                        size: 20
                        color: card.modelData.selected ? "white" : Appearance.primaryTextColor
                        opacity: card.modelData.selected ? 1 : 0.75
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: card.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: card.modelData.selected ? "white" : Appearance.primaryTextColor
                    }
                }
                KeyButton {
                    objectName: "removePaymentMethod"
                    visible: card.modelData.custom
                    width: 18
                    height: 18
                    x: parent.width - width / 2 - 3
                    y: -height / 2 + 3
                    cornerRadius: 9
                    accessibleName: "Retirer " + card.modelData.name
                    onClicked: root.draft.removeCustomPaymentMethod(card.modelData.name)
                    Rectangle { anchors.fill: parent; radius: 9; color: "white" }
                    SymbolIcon { anchors.centerIn: parent; symbol: "xmark.circle.fill"; size: 15; color: Appearance.systemRed }
                }
            }
        }
    }

    RowLayout {
        width: parent.width
        spacing: 8
        SettingsTextField {
            objectName: "newPaymentMethodField"
            Layout.fillWidth: true
            placeholderText: "Ajouter un mode personnalisé…"
            value: root.draft ? root.draft.newPaymentMethodDraft : ""
            onEdited: (text) => root.draft.newPaymentMethodDraft = text
            onAccepted: root.draft.addCustomPaymentMethod()
        }
        KeyButton {
            id: iconButton
            objectName: "paymentIconButton"
            implicitWidth: 28
            implicitHeight: 28
            accessibleName: "Choisir le symbole"
            onClicked: iconPopup.open()
            Rectangle { anchors.fill: parent; z: -1; radius: 8; color: Appearance.subtleFill }
            SymbolIcon {
                anchors.centerIn: parent
                symbol: root.draft ? root.draft.newPaymentMethodIconDraft : "creditcard.fill"
                size: 14
                color: Appearance.primaryTextColor
            }
            Popup {
                id: iconPopup
                y: parent ? parent.height + 6 : 0
                width: 220
                height: 220
                padding: 10
                focus: true
                background: Rectangle {
                    radius: 10
                    color: Appearance.isLight ? Qt.rgba(0.98, 0.98, 0.99, 1) : Qt.rgba(0.16, 0.16, 0.19, 1)
                    border.width: 1
                    border.color: Appearance.adaptiveColor(0.08, 0.1)
                }
                contentItem: Flickable {
                    clip: true
                    contentHeight: iconGrid.implicitHeight
                    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                    Grid {
                        id: iconGrid
                        columns: 5
                        spacing: 6
                        Repeater {
                            model: root.draft ? root.draft.paymentMethodIconChoices : []
                            delegate: KeyButton {
                                required property string modelData
                                readonly property bool chosen: root.draft && root.draft.newPaymentMethodIconDraft === modelData
                                width: 32
                                height: 32
                                accessibleName: modelData
                                onClicked: { root.draft.selectPaymentMethodIcon(modelData); iconPopup.close() }
                                Rectangle {
                                    anchors.fill: parent
                                    z: -1
                                    radius: 8
                                    color: parent.chosen ? Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.12) : "transparent"
                                }
                                SymbolIcon {
                                    anchors.centerIn: parent
                                    symbol: parent.modelData
                                    size: 16
                                    color: parent.chosen ? root.accent : Appearance.primaryTextColor
                                }
                            }
                        }
                    }
                }
            }
        }
        KeyButton {
            objectName: "addPaymentMethodButton"
            implicitWidth: 28
            implicitHeight: 28
            accessibleName: "Ajouter"
            onClicked: root.draft.addCustomPaymentMethod()
            Rectangle { anchors.fill: parent; z: -1; radius: 8; color: Appearance.subtleFill }
            SymbolIcon { anchors.centerIn: parent; symbol: "plus"; size: 13; color: Appearance.primaryTextColor }
        }
    }
}
