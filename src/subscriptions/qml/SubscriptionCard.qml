import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One subscription: logo, name, amount, badges (frequency, next payment, end
// date), up to three tags, the cost per month and the menu of its actions.
Item {
    id: root
    required property string recordID
    required property string name
    required property string amountLine
    required property string monthlyCostText
    required property bool isActive
    required property string frequencyLabel
    required property string badgeKey
    required property string brandIconName
    required property url logoURL
    required property string nextPaymentText
    required property bool nextIsExceptional
    required property string originalDateText
    required property string endDateText
    required property var tags
    required property int extraTagCount
    required property bool hasWebsite
    required property string frequencySymbol
    property SubscriptionsState subs: null
    readonly property bool highlighted: subs !== null && subs.highlightedRecurringPurchaseID === recordID
    readonly property color teal: subs ? subs.quarterlyColor(Appearance.isLight) : "teal"
    readonly property color badgeColor: subs ? subs.badgeColorForKey(badgeKey, Appearance.isLight) : "blue"
    readonly property color orange: Appearance.systemOrange

    objectName: "subscriptionCard_" + recordID
    implicitHeight: content.implicitHeight + 28

    CardShadow {
        anchors.fill: parent
        cornerRadius: 14
        blur: 12
        color: Qt.rgba(0.22, 0.52, 1.0, 0.45)
        opacity: root.highlighted ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
    }
    // An opaque base, so that the glow stays around the card.
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Appearance.windowGradientStart
        opacity: root.highlighted ? 1 : 0
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: 14
        color: Appearance.subtleFill
    }
    Rectangle {
        objectName: "subscriptionHighlight"
        anchors.fill: parent
        radius: 14
        color: "transparent"
        opacity: root.highlighted ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
        border.width: 2.5
        border.color: Qt.rgba(0.35, 0.41, 0.99, 1)
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 14
        spacing: 14
        opacity: root.isActive ? 1 : 0.6

        Item {
            implicitWidth: 38
            implicitHeight: 38
            Rectangle {
                anchors.fill: parent
                radius: 19
                color: root.isActive ? Qt.rgba(root.teal.r, root.teal.g, root.teal.b, 0.15) : Appearance.adaptiveColor(0.1, 0.1)
            }
            SubscriptionLogo {
                id: logo
                anchors.fill: parent
                side: 38
                brandIconName: root.brandIconName
                logoURL: root.logoURL
            }
            SymbolIcon {
                visible: !logo.showsPicture
                anchors.centerIn: parent
                symbol: root.frequencySymbol
                size: 14
                color: root.isActive ? root.teal : Appearance.secondaryTextColor
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            RowLayout {
                spacing: 6
                Text {
                    objectName: "subscriptionName"
                    text: root.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    Layout.maximumWidth: 420
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Appearance.primaryTextColor
                }
                Rectangle {
                    visible: !root.isActive
                    implicitWidth: inactiveText.implicitWidth + 10
                    implicitHeight: inactiveText.implicitHeight + 4
                    radius: height / 2
                    color: Appearance.adaptiveColor(0.1, 0.16)
                    Text {
                        id: inactiveText
                        anchors.centerIn: parent
                        text: "Inactif"
                        font.pixelSize: 9
                        font.weight: Font.DemiBold
                        color: Appearance.secondaryTextColor
                    }
                }
            }
            Text {
                text: root.amountLine
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Appearance.secondaryTextColor
            }
            Flow {
                Layout.fillWidth: true
                spacing: 6
                Rectangle {
                    objectName: "frequencyBadge"
                    implicitWidth: badgeText.implicitWidth + 12
                    implicitHeight: badgeText.implicitHeight + 4
                    radius: height / 2
                    color: root.badgeColor
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: root.frequencyLabel
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                }
                Rectangle {
                    objectName: "nextPaymentPill"
                    visible: root.nextPaymentText.length > 0
                    implicitWidth: nextRow.implicitWidth + 14
                    implicitHeight: nextRow.implicitHeight + 4
                    radius: height / 2
                    color: Appearance.subtleFill
                    border.width: 1
                    border.color: Qt.rgba(Appearance.primaryTextColor.r, Appearance.primaryTextColor.g, Appearance.primaryTextColor.b, 0.12)
                    Row {
                        id: nextRow
                        anchors.centerIn: parent
                        spacing: 4
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: root.nextIsExceptional ? "exclamationmark.circle.fill" : "calendar"
                            size: 10
                            color: root.nextIsExceptional ? root.orange : Appearance.secondaryTextColor
                        }
                        Text {
                            objectName: "nextPaymentText"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.nextPaymentText
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.Medium
                            color: Appearance.primaryTextColor
                        }
                    }
                }
                Text {
                    visible: root.originalDateText.length > 0
                    text: root.originalDateText
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    color: Qt.rgba(Appearance.secondaryTextColor.r, Appearance.secondaryTextColor.g, Appearance.secondaryTextColor.b, 0.7)
                }
                Rectangle {
                    objectName: "endDatePill"
                    visible: root.endDateText.length > 0
                    implicitWidth: endRow.implicitWidth + 14
                    implicitHeight: endRow.implicitHeight + 4
                    radius: height / 2
                    color: Qt.rgba(root.orange.r, root.orange.g, root.orange.b, 0.1)
                    border.width: 1
                    border.color: Qt.rgba(root.orange.r, root.orange.g, root.orange.b, 0.3)
                    Row {
                        id: endRow
                        anchors.centerIn: parent
                        spacing: 4
                        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "calendar.badge.minus"; size: 10; color: root.orange }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.endDateText
                            textFormat: Text.PlainText
                            font.pixelSize: 10
                            font.weight: Font.Medium
                            color: root.orange
                        }
                    }
                }
            }
            Row {
                visible: root.tags.length > 0
                spacing: 5
                Repeater {
                    model: root.tags
                    delegate: Rectangle {
                        required property var modelData
                        implicitWidth: chipRow.implicitWidth + 14
                        implicitHeight: chipRow.implicitHeight + 4
                        radius: height / 2
                        color: Qt.rgba(Appearance.subtleFill.r, Appearance.subtleFill.g, Appearance.subtleFill.b, Appearance.subtleFill.a * 0.7)
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 4
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 6
                                height: 6
                                radius: 3
                                color: Appearance.tagColor(modelData.colorOption)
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
                Rectangle {
                    visible: root.extraTagCount > 0
                    implicitWidth: extraText.implicitWidth + 12
                    implicitHeight: extraText.implicitHeight + 4
                    radius: height / 2
                    color: Qt.rgba(Appearance.subtleFill.r, Appearance.subtleFill.g, Appearance.subtleFill.b, Appearance.subtleFill.a * 0.7)
                    Text {
                        id: extraText
                        anchors.centerIn: parent
                        text: "+" + root.extraTagCount
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                        color: Appearance.secondaryTextColor
                    }
                }
            }
        }

        Text {
            objectName: "monthlyCost"
            text: root.monthlyCostText
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: Appearance.primaryTextColor
        }

        AbstractButton {
            id: menuButton
            objectName: "subscriptionMenuButton"
            focusPolicy: Qt.StrongFocus
            text: "Actions"
            implicitWidth: 30
            implicitHeight: 30
            // Made at its first opening: a list of cards would make a menu each.
            property Menu menu: null
            onClicked: {
                if (!menu)
                    menu = menuComponent.createObject(menuButton)
                menu.open()
            }
            background: null
            contentItem: Item { EllipsisMenuIcon { anchors.centerIn: parent; size: 16 } }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            Component {
                id: menuComponent
                DocMenu {
                    objectName: "subscriptionMenu"
                    // Right-aligned under the button, at the card's right end.
                    x: menuButton.width - width
                    y: menuButton.height
                    DocMenuItem {
                        objectName: "subscriptionEdit"
                        text: "Modifier"
                        onTriggered: root.subs.startEditingRecurringPurchase(root.recordID)
                    }
                    DocMenuItem {
                        objectName: "subscriptionTogglePause"
                        text: root.isActive ? "Désactiver" : "Réactiver"
                        onTriggered: root.subs.toggleRecurringPause(root.recordID)
                    }
                    DocMenuItem {
                        objectName: "subscriptionOpenSite"
                        visible: root.hasWebsite
                        height: visible ? implicitHeight : 0
                        text: "Ouvrir le site"
                        onTriggered: root.subs.openRecurringWebsite(root.recordID)
                    }
                    MenuSeparator {}
                    DocMenuItem {
                        objectName: "subscriptionDelete"
                        text: "Supprimer"
                        onTriggered: root.subs.requestDeletion(root.recordID)
                    }
                }
            }
        }
    }
}
