import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Paramètres abonnements": the badge colours of monthly and yearly
// subscriptions (stored at each click) and the subscription tags (a draft
// stored by "Enregistrer").
FocusScope {
    id: root
    property SheetsState sheets: null
    property string sheetKey: ""
    property string kind: ""
    property bool editing: false
    property string title: ""
    property var payload
    readonly property SubscriptionsState subs: payload as SubscriptionsState

    objectName: "subscriptionSettingsSheet"
    implicitWidth: 480
    implicitHeight: 560

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 20

        RowLayout {
            Layout.fillWidth: true
            Text {
                text: "Paramètres abonnements"
                font.pixelSize: 22
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            Item { Layout.fillWidth: true }
            SheetCloseButton {
                objectName: "subscriptionSettingsClose"
                focusPolicy: Qt.TabFocus
                onClicked: root.subs.requestCloseSettings()
            }
        }

        SheetScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ColumnLayout {
                width: scroll.availableWidth - 14
                spacing: 20

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 14
                    Text {
                        text: "Couleurs des badges de fréquence"
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: Appearance.secondaryTextColor
                    }
                    LayoutRepeater {
                        model: ["Mensuel", "Annuel"]
                        delegate: Rectangle {
                            id: card
                            required property string modelData
                            readonly property string storedKey: root.subs ? (modelData === "Mensuel" ? root.subs.settingsMonthlyBadgeKey : root.subs.settingsYearlyBadgeKey) : ""
                            readonly property color current: root.subs ? root.subs.badgeColorForKey(storedKey, Appearance.isLight) : "blue"
                            objectName: "badgeColorCard_" + modelData
                            Layout.fillWidth: true
                            implicitHeight: cardColumn.implicitHeight + 28
                            radius: 12
                            color: Appearance.subtleFill
                            ColumnLayout {
                                id: cardColumn
                                anchors.fill: parent
                                anchors.margins: 14
                                spacing: 8
                                RowLayout {
                                    spacing: 8
                                    SymbolIcon { symbol: card.modelData === "Mensuel" ? "calendar" : "calendar.circle"; size: 14; color: card.current }
                                    Text {
                                        text: "Badge " + card.modelData
                                        textFormat: Text.PlainText
                                        font.pixelSize: 14
                                        font.weight: Font.DemiBold
                                        color: Appearance.primaryTextColor
                                    }
                                    Item { Layout.fillWidth: true }
                                    Rectangle {
                                        implicitWidth: previewText.implicitWidth + 18
                                        implicitHeight: previewText.implicitHeight + 6
                                        radius: height / 2
                                        color: card.current
                                        Text {
                                            id: previewText
                                            anchors.centerIn: parent
                                            text: card.modelData
                                            textFormat: Text.PlainText
                                            font.pixelSize: 11
                                            font.weight: Font.DemiBold
                                            color: "white"
                                        }
                                    }
                                }
                                Row {
                                    spacing: 8
                                    topPadding: 4
                                    bottomPadding: 4
                                    Repeater {
                                        model: root.subs ? root.subs.badgeColorKeys() : []
                                        delegate: AbstractButton {
                                            id: swatch
                                            required property string modelData
                                            objectName: "badgeSwatch_" + card.modelData + "_" + modelData
                                            focusPolicy: Qt.TabFocus
                                            FocusRing { shown: parent.visualFocus }
                                            hoverEnabled: true
                                            implicitWidth: 30
                                            implicitHeight: 30
                                            ToolTip.visible: hovered
                                            ToolTip.text: root.subs ? root.subs.badgeColorLabel(modelData) : ""
                                            onClicked: root.subs.setBadgeColor(card.modelData, modelData)
                                            background: Rectangle {
                                                radius: 15
                                                color: root.subs ? root.subs.badgeColorForKey(swatch.modelData, Appearance.isLight) : "blue"
                                            }
                                            contentItem: Item {
                                                SymbolIcon {
                                                    visible: card.storedKey === swatch.modelData
                                                    anchors.centerIn: parent
                                                    symbol: "checkmark"
                                                    size: 12
                                                    color: "white"
                                                }
                                            }
                                            HoverHandler { cursorShape: Qt.PointingHandCursor }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Text {
                        text: "Tags abonnements"
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: Appearance.secondaryTextColor
                    }
                    TagSettingsSheetBody {
                        Layout.fillWidth: true
                        model: root.subs ? root.subs.tagsDraft : null
                        placeholder: "Nouveau tag abonnement"
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            GlassButton {
                objectName: "subscriptionSettingsSave"
                Layout.preferredWidth: 140
                title: "Enregistrer"
                systemImage: "square.and.arrow.down"
                isSelected: true
                isLoading: !!root.subs && root.subs.isSavingSettings
                onClicked: root.subs.saveRecurringSettings()
            }
        }
    }
}
