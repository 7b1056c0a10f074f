import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Abonnements": the monthly and yearly totals with the filters, then the
// active and inactive cards, or the empty state. A subscription another
// screen names is scrolled to and outlined while it is highlighted.
Item {
    id: root
    objectName: "subscriptionsTab"
    required property AccountingState accounting
    readonly property SubscriptionsState subs: accounting ? accounting.subscriptions : null

    function pill(color) { return Qt.rgba(color.r, color.g, color.b, 0.1) }

    ColumnLayout {
        anchors.fill: parent
        spacing: 18
        visible: root.subs && root.subs.hasSubscriptions

        RowLayout {
            objectName: "subscriptionsHeader"
            Layout.fillWidth: true
            spacing: 14
            LayoutRepeater {
                model: [
                    { label: "Mensuel", amount: root.subs ? root.subs.monthlyTotalText : "", key: root.subs ? root.subs.monthlyBadgeKey : "", name: "monthlyTotalPill" },
                    { label: "Annuel", amount: root.subs ? root.subs.yearlyTotalText : "", key: root.subs ? root.subs.yearlyBadgeKey : "", name: "yearlyTotalPill" }
                ]
                delegate: Rectangle {
                    required property var modelData
                    readonly property color tint: root.subs ? root.subs.badgeColorForKey(modelData.key, Appearance.isLight) : "blue"
                    objectName: modelData.name
                    implicitWidth: pillRow.implicitWidth + 24
                    implicitHeight: pillRow.implicitHeight + 12
                    radius: height / 2
                    color: root.pill(tint)
                    Row {
                        id: pillRow
                        anchors.centerIn: parent
                        spacing: 6
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.label
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.Medium
                            color: Appearance.secondaryTextColor
                        }
                        Text {
                            objectName: "totalAmount"
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.amount
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.Bold
                            color: parent.parent.tint
                        }
                    }
                }
            }
            Item { Layout.fillWidth: true }
            Text {
                text: "Fréquence"
                font.pixelSize: 10
                font.weight: Font.DemiBold
                color: Appearance.secondaryTextColor
            }
            LayoutRepeater {
                model: ["Mensuel", "Annuel"]
                delegate: AbstractButton {
                    id: chip
                    required property string modelData
                    readonly property bool selected: root.subs && root.subs.selectedRecurringFrequencyFilter.indexOf(modelData) >= 0
                    objectName: "frequencyChip_" + modelData
                    focusPolicy: Qt.StrongFocus
                    text: modelData
                    implicitWidth: chipText.implicitWidth + 20
                    implicitHeight: chipText.implicitHeight + 8
                    onClicked: root.subs.toggleRecurringFrequencyFilter(modelData)
                    background: Rectangle {
                        radius: height / 2
                        color: chip.selected ? Appearance.accentColor : Appearance.subtleFill
                    }
                    contentItem: Text {
                        id: chipText
                        text: chip.modelData
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: chip.selected ? "white" : Appearance.primaryTextColor
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }
            TagFilterDropdown {
                objectName: "subscriptionTagFilter"
                visible: root.subs && root.subs.tagItems.length > 0
                title: "Tags"
                noItemLabel: "Sans tags"
                showSearchBar: true
                accentColor: Qt.rgba(0.22, 0.52, 1.0, 1)
                items: root.subs ? root.subs.tagItems : []
                selection: root.subs ? root.subs.selectedRecurringTagFilter : []
                onEdited: (ids) => root.subs.selectedRecurringTagFilter = ids
            }
        }

        Flickable {
            id: scroller
            objectName: "subscriptionsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: sections.implicitHeight + 20
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
            Behavior on contentY { id: scrollAnimation; enabled: false; NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

            function centre(id) {
                for (const section of [activeSection, inactiveSection]) {
                    const card = section.cardOf(id)
                    if (card) {
                        const y = card.mapToItem(sections, 0, 0).y + card.height / 2 - height / 2
                        scrollAnimation.enabled = true
                        contentY = Math.max(0, Math.min(y, contentHeight - height))
                        scrollAnimation.enabled = false
                        return
                    }
                }
            }

            Connections {
                target: root.subs
                function onHighlightChanged() {
                    if (root.subs.highlightedRecurringPurchaseID.length > 0)
                        scroller.centre(root.subs.highlightedRecurringPurchaseID)
                }
            }

            Column {
                id: sections
                width: scroller.width - 14
                spacing: 20
                SubscriptionSection {
                    id: activeSection
                    objectName: "activeSubscriptions"
                    title: "Actifs"
                    subs: root.subs
                    cards: root.subs ? root.subs.activeCards : null
                    width: sections.width
                }
                SubscriptionSection {
                    id: inactiveSection
                    objectName: "inactiveSubscriptions"
                    title: "Inactifs"
                    subs: root.subs
                    cards: root.subs ? root.subs.inactiveCards : null
                    width: sections.width
                }
            }
        }
    }

    // No subscription at all.
    EmptyState {
        objectName: "subscriptionsEmptyState"
        anchors.fill: parent
        visible: root.subs && !root.subs.hasSubscriptions
        symbol: "repeat.circle"
        title: "Aucun abonnement"
        message: "Suivez vos abonnements récurrents (logiciels, hébergement, services) avec génération automatique des dépenses à chaque échéance."
        buttonName: "addFirstSubscriptionButton"
        buttonTitle: "Ajouter mon premier abonnement"
        onButtonClicked: root.subs.openNewSubscription()
    }
}
