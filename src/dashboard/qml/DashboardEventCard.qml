import QtQuick
import QtQuick.Controls
import VelbraZevi

// One card of the upcoming-events row: its first three entries and its count;
// a press anywhere opens the popup of all of them.
AbstractButton {
    id: card
    property DashboardState dashboard
    property dashboardEventSection section
    property int sectionIndex: 0
    // What a row about to go reads once its section has fewer rows.
    property dashboardEventRow noRow
    // The section is read once, so that its count and its rows agree.
    function rowAt(i) {
        const rows = card.section.rows
        const row = i < rows.length ? rows[i] : undefined
        return row !== undefined ? row : card.noRow
    }
    readonly property color tint: dashboard ? dashboard.systemColor(section.tint, Appearance.isLight) : "grey"

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: section.title
    Keys.onReturnPressed: clicked()
    onClicked: dashboard.showUrgencyPopup(sectionIndex)
    implicitHeight: Math.max(110, content.implicitHeight + 24)

    background: Rectangle {
        radius: 14
        color: Appearance.panelSurfaceColor
        border.width: card.visualFocus ? 2 : 0
        border.color: Appearance.accentColor
        Shimmer { isActive: card.dashboard !== null && card.dashboard.eventsComing; cornerRadius: 14 }
    }
    HoverHandler { cursorShape: card.section.count > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor }

    contentItem: Item {
        Column {
            id: content
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8

            Item {
                width: parent.width
                height: Math.max(titleText.implicitHeight, countCapsule.height)
                SymbolIcon {
                    id: sectionSymbol
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: card.section.symbol
                    size: 13
                    color: card.tint
                }
                Text {
                    id: titleText
                    anchors.left: sectionSymbol.right
                    anchors.leftMargin: 6
                    anchors.right: countCapsule.visible ? countCapsule.left : parent.right
                    anchors.rightMargin: countCapsule.visible ? 6 : 0
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.section.title
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    color: Appearance.primaryTextColor
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Rectangle {
                    id: countCapsule
                    objectName: "dashboardEventCount"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.section.count > 0
                    width: countText.implicitWidth + 10
                    height: countText.implicitHeight + 4
                    radius: height / 2
                    color: card.tint
                    Text {
                        id: countText
                        anchors.centerIn: parent
                        text: card.section.count
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.weight: Font.Bold
                        color: "white"
                    }
                }
            }

            // At most DashboardPage::shownEntriesPerCard (3) rows: the rest
            // opens in the urgency sheet, a ListView.
            Repeater {
                model: card.section.rows.length
                delegate: Rectangle {
                    id: row
                    required property int index
                    readonly property dashboardEventRow modelData: card.rowAt(index)
                    objectName: "dashboardEventEntry"
                    width: content.width
                    height: rowColumn.implicitHeight + 10
                    radius: 6
                    color: Qt.alpha(card.tint, 0.08)
                    Rectangle {
                        id: dot
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        width: 6
                        height: 6
                        radius: 3
                        color: Appearance.colorFromHex(row.modelData.colorHex)
                    }
                    Column {
                        id: rowColumn
                        anchors.left: dot.right
                        anchors.leftMargin: 6
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 1
                        Text {
                            width: parent.width
                            text: row.modelData.title
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.Medium
                            color: Appearance.primaryTextColor
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Text {
                            width: parent.width
                            visible: row.modelData.subtitle !== ""
                            text: row.modelData.subtitle
                            textFormat: Text.PlainText
                            font.pixelSize: 10
                            color: Appearance.secondaryTextColor
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Text {
                            visible: row.modelData.amountText !== ""
                            text: row.modelData.amountText
                            textFormat: Text.PlainText
                            font.pixelSize: 10
                            color: card.tint
                        }
                    }
                }
            }

            Text {
                objectName: "dashboardEventMore"
                visible: card.section.moreText !== ""
                width: parent.width
                topPadding: 2
                horizontalAlignment: Text.AlignHCenter
                text: card.section.moreText
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: Font.Medium
                color: card.tint
            }

            Text {
                objectName: "dashboardEventEmpty"
                visible: card.section.count === 0
                width: parent.width
                topPadding: 8
                bottomPadding: 8
                horizontalAlignment: Text.AlignHCenter
                text: card.section.emptyText
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Appearance.secondaryTextColor
                opacity: 0.6
            }
        }
    }
}
