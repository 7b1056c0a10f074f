import QtQuick
import VelbraZevi

// "Actifs" or "Inactifs": the title and the cards, absent when empty.
Column {
    id: root
    property string title: ""
    property SubscriptionsState subs: null
    property SubscriptionRowsModel cards: null

    // The card of that subscription, when shown here.
    function cardOf(id) {
        for (let i = 0; i < repeater.count; ++i) {
            const card = repeater.itemAt(i)
            if (card && card.recordID === id)
                return card
        }
        return null
    }

    visible: cards !== null && cards.count > 0
    spacing: 10
    Text {
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Appearance.secondaryTextColor
    }
    Repeater {
        id: repeater
        model: root.cards
        delegate: SubscriptionCard {
            width: root.width
            subs: root.subs
        }
    }
}
