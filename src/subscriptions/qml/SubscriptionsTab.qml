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

        // The cards under their group's title ("Actifs", "Inactifs"), made
        // as they come into sight.
        PageListView {
            id: scroller
            objectName: "subscriptionsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 10
            bottomMargin: 20
            rows: root.subs ? root.subs.cards : null
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
            Behavior on contentY { id: scrollAnimation; enabled: false; NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

            // The card of that subscription centred, with a short scroll.
            function centre(id) {
                const row = root.subs.cards.rowOf(id)
                if (row < 0)
                    return
                const from = contentY
                positionViewAtIndex(row, ListView.Center)
                const to = contentY
                contentY = from
                scrollAnimation.enabled = true
                contentY = to
                scrollAnimation.enabled = false
            }

            Connections {
                target: root.subs
                function onHighlightChanged() {
                    if (root.subs.highlightedRecurringPurchaseID.length > 0)
                        scroller.centre(root.subs.highlightedRecurringPurchaseID)
                }
            }

            // A card another screen named ("Voir l'abonnement", the search):
            // brought into sight once the list is laid out and holds it, then
            // highlighted from the first frame that shows it in the view, so
            // that a tab made late still shows the highlight its whole time.
            readonly property string awaitedID: root.subs ? root.subs.awaitedHighlightID : ""
            property string broughtID: ""
            function bringAwaited() {
                if (awaitedID.length === 0 || awaitedID === broughtID || height <= 0 || !root.visible)
                    return
                if (root.subs.cards.rowOf(awaitedID) < 0)
                    return
                broughtID = awaitedID
                centre(awaitedID)
            }
            function awaitedInSight() {
                const row = root.subs.cards.rowOf(awaitedID)
                const card = row >= 0 ? itemAtIndex(row) : null
                if (!card || !card.visible || !root.visible)
                    return false
                const top = card.y - contentY
                return top + card.height > 0 && top < height
            }
            onAwaitedIDChanged: { broughtID = ""; bringAwaited() }
            onHeightChanged: bringAwaited()
            onCountChanged: bringAwaited()
            onVisibleChanged: bringAwaited()
            Component.onCompleted: bringAwaited()
            Connections {
                target: root.Window.window
                enabled: scroller.awaitedID.length > 0
                function onFrameSwapped() {
                    scroller.bringAwaited()
                    if (scroller.broughtID === scroller.awaitedID && scroller.awaitedInSight())
                        root.subs.cardShown(scroller.awaitedID)
                }
            }

            section.property: "section"
            section.delegate: Item {
                id: sectionHeader
                required property string section
                objectName: section === "Actifs" ? "activeSubscriptions" : "inactiveSubscriptions"
                width: ListView.view.width - 14
                // The groups stand 20 apart, a title 10 above its cards.
                readonly property real gap: section === "Actifs" || root.subs.activeCards.count === 0 ? 0 : 10
                height: gap + title.implicitHeight + 10
                Text {
                    id: title
                    y: sectionHeader.gap
                    text: sectionHeader.section
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: Appearance.secondaryTextColor
                }
            }
            delegate: SubscriptionCard {
                width: ListView.view.width - 14
                subs: root.subs
            }
        }
    }
    // Leaving the tab ends a highlight it never showed.
    Component.onDestruction: if (root.subs) root.subs.dropAwaitedHighlight()

    // Tab scrolls the card it reaches into sight, so that the next ones are
    // made too.
    FocusFollower { flickable: scroller }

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
