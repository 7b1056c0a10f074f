import QtQuick
import VelbraZevi

// One row of the search results: a section's header, or a hit with its icon,
// highlighted texts, badge and arrow.
Item {
    id: root
    required property SearchState search
    required property bool isHeader
    required property string title
    required property string subtitle
    required property string icon
    required property color tint
    required property string badge
    required property int count
    required property int hitIndex
    required property string plainTitle

    readonly property color secondary: Appearance.adaptiveColor(0.62, 0.65)
    readonly property bool current: !isHeader && hitIndex === search.currentHit

    objectName: isHeader ? "spotlightHeader" : "spotlightHit_" + plainTitle
    height: isHeader ? (headerLoader.item ? headerLoader.item.implicitHeight + 10 : 0)
                     : (hitLoader.item ? hitLoader.item.height : 0)

    // A row is made of the header's items or of the hit's, never of both: a
    // keystroke makes every row shown anew.
    Loader {
        id: headerLoader
        active: root.isHeader
        y: 10
        sourceComponent: headerComponent
    }
    Loader {
        id: hitLoader
        active: !root.isHeader
        width: root.width
        sourceComponent: hitComponent
    }

    Component {
        id: headerComponent
        Row {
            id: header
            spacing: 8
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: root.icon
                size: 12
                color: root.tint
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.bold: true
                color: Appearance.primaryTextColor
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: countText.implicitWidth + 14
                height: countText.implicitHeight + 4
                radius: height / 2
                color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.15)
                Text {
                    id: countText
                    anchors.centerIn: parent
                    text: String(root.count)
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: root.tint
                }
            }
        }

    }

    Component {
        id: hitComponent
        Rectangle {
            id: hitBox
            width: root.width
            height: Math.max(38, texts.implicitHeight) + 24
            radius: 14
            color: Appearance.panelSurfaceColor
            border.width: root.current ? 2 : 1
            border.color: root.current ? Appearance.accentColor
                                       : Qt.rgba(root.secondary.r, root.secondary.g, root.secondary.b, 0.1)

            Rectangle {
                id: iconCircle
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                width: 38
                height: 38
                radius: 19
                color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.18)
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: root.icon
                    size: 14
                    color: root.tint
                }
            }
            Column {
                id: texts
                anchors.left: iconCircle.right
                anchors.leftMargin: 14
                anchors.right: badgeBox.visible ? badgeBox.left : arrow.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text {
                    width: parent.width
                    text: root.title
                    textFormat: Text.StyledText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Appearance.primaryTextColor
                }
                Text {
                    visible: root.subtitle.length > 0
                    width: parent.width
                    text: root.subtitle
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: root.secondary
                }
            }
            Rectangle {
                id: badgeBox
                visible: root.badge.length > 0
                anchors.right: arrow.left
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                width: badgeText.implicitWidth + 16
                height: badgeText.implicitHeight + 6
                radius: height / 2
                color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.75)
                Text {
                    id: badgeText
                    objectName: "spotlightBadge"
                    anchors.centerIn: parent
                    text: root.badge
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }
            SymbolIcon {
                id: arrow
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                symbol: "arrow.up.right"
                size: 11
                color: root.secondary
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.search.openHit(root.hitIndex)
            }
        }
    }
}
