import QtQuick
import VelbraZevi

// One row of a help page: a header, a sub-heading, a separator, a tip, a step,
// a bullet line, a card, a row of two cards or a badge with its text. The
// space around each row is that of its block.
Item {
    id: root
    required property string kind
    required property string text
    required property string icon
    required property string title
    required property string content
    required property bool warning
    required property int num
    required property string badgeStyle
    required property string secondTitle
    required property string secondIcon
    required property string secondContent
    required property bool hasSecond
    required property int spacingBefore

    readonly property color secondaryText: Qt.rgba(1, 1, 1, 0.55)
    readonly property color helpBlue: Qt.rgba(0.22, 0.52, 1, 1)
    readonly property color helpPurple: Qt.rgba(0.478, 0.302, 0.98, 1)
    readonly property color helpAccent: Qt.rgba(0.36, 0.58, 1, 1)
    readonly property color standardOrange: "#ff9f0a"

    // Space above and below the block itself.
    readonly property real marginTop: kind === "subtitle" ? 22
                                    : kind === "tip" ? 6
                                    : kind === "step" ? 3
                                    : kind === "bullet" ? 1
                                    : kind === "separator" ? 8 : 0
    readonly property real marginBottom: kind === "header" ? 28
                                       : kind === "subtitle" ? 8
                                       : kind === "step" ? 3
                                       : kind === "bullet" ? 1
                                       : kind === "separator" ? 8 : 0

    objectName: "helpRow_" + kind
    implicitHeight: spacingBefore + marginTop + loader.implicitHeight + marginBottom
    height: implicitHeight

    Loader {
        id: loader
        y: root.spacingBefore + root.marginTop
        width: root.width
        height: implicitHeight
        sourceComponent: root.kind === "header" ? header
                       : root.kind === "subtitle" ? subtitle
                       : root.kind === "separator" ? separator
                       : root.kind === "tip" ? tip
                       : root.kind === "step" ? step
                       : root.kind === "bullet" ? bullet
                       : root.kind === "card" ? card
                       : root.kind === "gridRow" ? gridRow
                       : root.kind === "badgeRow" ? badgeRow : null
    }

    Component {
        id: header
        Column {
            spacing: 6
            Text {
                text: root.icon
                textFormat: Text.PlainText
                font.family: "Noto Color Emoji"
                font.pixelSize: 36
            }
            GradientText {
                objectName: "helpPageTitle"
                text: root.title
                font.pixelSize: 26
                font.bold: true
                startColor: root.helpBlue
                endColor: root.helpPurple
            }
            Text {
                visible: root.text.length > 0
                width: parent.width
                text: root.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: root.secondaryText
            }
        }
    }

    Component {
        id: subtitle
        Text {
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: "white"
        }
    }

    Component {
        id: separator
        Item {
            implicitHeight: 1
            Rectangle {
                width: parent.width
                height: 1
                color: Qt.rgba(1, 1, 1, 0.15)
            }
        }
    }

    Component {
        id: tip
        Rectangle {
            objectName: root.warning ? "helpWarningTip" : "helpTip"
            implicitHeight: tipRow.implicitHeight + 24
            radius: 10
            color: root.warning ? Qt.rgba(1, 0.62, 0.04, 0.07) : Qt.rgba(0.36, 0.58, 1, 0.06)
            border.width: 1
            border.color: root.warning ? Qt.rgba(1, 0.62, 0.04, 0.2) : Qt.rgba(0.36, 0.58, 1, 0.15)
            Row {
                id: tipRow
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 10
                Text {
                    id: tipIcon
                    text: root.icon
                    textFormat: Text.PlainText
                    font.family: "Noto Color Emoji"
                    font.pixelSize: 14
                }
                Text {
                    width: tipRow.width - tipIcon.width - tipRow.spacing
                    text: root.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: root.secondaryText
                }
            }
        }
    }

    Component {
        id: step
        Row {
            spacing: 12
            Rectangle {
                width: 24
                height: 24
                radius: 12
                color: Qt.rgba(0.22, 0.52, 1, 0.15)
                Text {
                    anchors.centerIn: parent
                    text: String(root.num)
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.bold: true
                    color: root.helpAccent
                }
            }
            Text {
                width: parent.width - 36
                text: root.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: root.secondaryText
            }
        }
    }

    Component {
        id: bullet
        Row {
            spacing: 10
            Text {
                id: arrow
                text: "\u2192"
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.bold: true
                color: root.helpAccent
            }
            Text {
                width: parent.width - arrow.width - 10
                text: root.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: root.secondaryText
            }
        }
    }

    Component {
        id: card
        HelpCard {
            cardTitle: root.title
            cardIcon: root.icon
            cardContent: root.content
        }
    }

    Component {
        id: gridRow
        Item {
            id: cells
            readonly property real columnWidth: (width - 8) / 2
            implicitHeight: Math.max(left.implicitHeight, right.visible ? right.implicitHeight : 0)
            HelpCard {
                id: left
                width: cells.columnWidth
                anchors.verticalCenter: parent.verticalCenter
                cardTitle: root.title
                cardIcon: root.icon
                cardContent: root.content
            }
            HelpCard {
                id: right
                visible: root.hasSecond
                x: cells.columnWidth + 8
                width: cells.columnWidth
                anchors.verticalCenter: parent.verticalCenter
                cardTitle: root.secondTitle
                cardIcon: root.secondIcon
                cardContent: root.secondContent
            }
        }
    }

    Component {
        id: badgeRow
        Row {
            spacing: 12
            HelpBadge {
                id: badge
                label: root.title
                tint: root.badgeStyle === "green" ? Qt.rgba(0.2, 0.78, 0.35, 1)
                    : root.badgeStyle === "orange" ? root.standardOrange
                    : root.badgeStyle === "red" ? "#ff453a"
                    : root.badgeStyle === "purple" ? Qt.rgba(0.66, 0.5, 1, 1) : root.helpAccent
            }
            Text {
                width: parent.width - badge.width - 12
                text: root.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: root.secondaryText
            }
        }
    }
}
