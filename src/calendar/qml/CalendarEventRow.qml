import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One entry of the side panel: a card with the entry's colour bar, texts and
// chevron; an activity's events show below it, folded by a tap on the card.
Column {
    id: root
    required property calendarEntry entry
    property CalendarState calendar
    readonly property color tint: Appearance.colorFromHex(entry.colorHex)
    readonly property color secondary: Appearance.adaptiveColor(0.62, 0.65)
    spacing: 4

    AbstractButton {
        id: card
        objectName: "calendarEventRow"
        FocusRing { shown: parent.visualFocus; cornerRadius: 10; z: 1 }
        width: root.width
        implicitHeight: cardRow.implicitHeight + 20
        Accessible.name: root.entry.title
        // Drawn from a small picture the cards of one look share: a rounded
        // rectangle would keep a picture of its own size for each card.
        background: GradientRect {
            radius: 10
            fillColors: [card.hovered ? Appearance.adaptiveColor(0.08, 0.1) : Appearance.subtleFill]
        }
        // The bar, the texts and the chevron placed by hand, 10 points apart:
        // a card's layouts would weigh more than all it shows.
        contentItem: Item {
            Item {
                id: cardRow
                x: 10
                y: 10
                width: parent.width - 20
                implicitHeight: Math.max(38, texts.implicitHeight)
                GradientRect {
                    width: 3
                    height: cardRow.implicitHeight
                    radius: 2
                    fillColors: [root.tint]
                }
                Column {
                    id: texts
                    x: 13
                    width: cardRow.width - 33
                    spacing: 2
                    Text {
                        visible: root.entry.dateText !== ""
                        text: root.entry.dateText
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        color: root.secondary
                        opacity: 0.7
                    }
                    Text {
                        objectName: "calendarEventRowTitle"
                        width: texts.width
                        text: root.entry.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: Appearance.primaryTextColor
                    }
                    Text {
                        width: texts.width
                        visible: text !== ""
                        text: root.entry.subtitle
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font.pixelSize: 11
                        color: root.secondary
                    }
                    Text {
                        visible: root.entry.amountText !== ""
                        text: root.entry.amountText
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: root.tint
                    }
                }
                SymbolIcon {
                    objectName: "calendarEventRowChevron"
                    x: cardRow.width - 10
                    symbol: root.entry.chevron
                    size: 10
                    color: root.secondary
                    opacity: root.entry.chevronOpacity
                }
            }
        }
        onClicked: if (root.calendar) root.calendar.tapEntry(root.entry.entryID)
    }

    // An activity's events, made only while unfolded.
    Loader {
        width: root.width
        active: root.entry.hasSubEntries && !root.entry.isFolded
        visible: active
        sourceComponent: Column {
            width: root.width
            spacing: 4
            Repeater {
                model: root.entry.subEntries
                delegate: AbstractButton {
                    id: sub
                    required property var modelData
                    readonly property color subTint: Appearance.colorFromHex(modelData.colorHex)
                    objectName: "calendarSubEventRow"
                    FocusRing { shown: parent.visualFocus; cornerRadius: 8; z: 1 }
                    width: root.width
                    implicitHeight: subRow.implicitHeight + 14
                    Accessible.name: modelData.title
                    background: GradientRect {
                        radius: 8
                        fillColors: [Appearance.subtleFill]
                        opacity: 0.6
                    }
                    contentItem: Item {
                        RowLayout {
                            id: subRow
                            x: 10
                            y: 7
                            width: parent.width - 20
                            spacing: 10
                            Item { Layout.preferredWidth: 16 }
                            GradientRect {
                                Layout.preferredWidth: 2.5
                                Layout.preferredHeight: Math.max(28, subTexts.implicitHeight)
                                radius: 2
                                fillColors: [sub.subTint]
                            }
                            Column {
                                id: subTexts
                                Layout.fillWidth: true
                                spacing: 1
                                Text {
                                    width: parent.width
                                    text: sub.modelData.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: 11
                                    font.weight: Font.DemiBold
                                    color: Appearance.primaryTextColor
                                }
                                Text {
                                    text: sub.modelData.dateText
                                    textFormat: Text.PlainText
                                    font.pixelSize: 10
                                    color: root.secondary
                                    opacity: 0.7
                                }
                            }
                            SymbolIcon {
                                symbol: "chevron.right"
                                size: 9
                                color: root.secondary
                                opacity: 0.4
                            }
                        }
                    }
                    onClicked: if (root.calendar) root.calendar.tapSubEntry(modelData.parentID, modelData.index)
                }
            }
        }
    }
}
