import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One tool of the grid: logo, name, login and its first tags. A click selects it.
AbstractButton {
    id: root
    property var card
    property bool isSelected: false
    property string highlightedID: ""
    readonly property bool isHighlighted: ring.isHighlighted

    objectName: "externalToolCard"
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: card.displayName
    Keys.onReturnPressed: clicked()
    padding: 14
    implicitHeight: Math.max(90, contentItem.implicitHeight + topPadding + bottomPadding)

    background: Item {
        CardShadow {
            anchors.fill: parent
            cornerRadius: 18
            blur: 12
            color: Qt.rgba(0.22, 0.52, 1.0, root.isHighlighted ? 0.45 : 0)
            Behavior on color { ColorAnimation { duration: 120; easing.type: Easing.OutQuad } }
        }
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: Appearance.panelSurfaceColor
            border.width: root.isSelected || root.visualFocus ? 1.6 : 0.6
            border.color: root.isSelected || root.visualFocus ? Qt.rgba(0.0, 0.48, 1.0, 0.65)
                          : Appearance.isLight ? Qt.rgba(0, 0, 0, 0.05) : Qt.rgba(1, 1, 1, 0.06)
        }
        SpotlightHighlightBorder {
            id: ring
            recordID: root.card.id
            highlightedID: root.highlightedID
            cornerRadius: 18
        }
    }
    contentItem: RowLayout {
        spacing: 14
        ExternalToolLogo {
            side: 54
            brandIconName: root.card.brandIconName
            logoURL: root.card.logoURL
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Text {
                objectName: "externalToolCardName"
                Layout.fillWidth: true
                text: root.card.displayName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Appearance.primaryTextColor
            }
            Text {
                objectName: "externalToolCardLogin"
                visible: root.card.login.length > 0
                Layout.fillWidth: true
                text: root.card.login
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 11
                color: Appearance.secondaryTextColor
            }
            Row {
                visible: root.card.tags.length > 0
                spacing: 5
                Repeater {
                    model: root.card.tags
                    delegate: Rectangle {
                        required property var modelData
                        objectName: "externalToolCardTag"
                        implicitWidth: Math.min(tagRow.implicitWidth + 12, 120)
                        implicitHeight: tagRow.implicitHeight + 4
                        radius: height / 2
                        color: Appearance.subtleFill
                        clip: true
                        Row {
                            id: tagRow
                            x: 6
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 6; height: 6; radius: 3
                                color: Appearance.tagColor(modelData.colorOption)
                            }
                            Text {
                                text: modelData.name
                                textFormat: Text.PlainText
                                font.pixelSize: 9
                                font.weight: Font.Medium
                                color: Appearance.secondaryTextColor
                            }
                        }
                    }
                }
                Rectangle {
                    objectName: "externalToolCardExtraTags"
                    visible: root.card.extraTagsText.length > 0
                    implicitWidth: extra.implicitWidth + 12
                    implicitHeight: extra.implicitHeight + 4
                    radius: height / 2
                    color: Appearance.subtleFill
                    Text {
                        id: extra
                        anchors.centerIn: parent
                        text: root.card.extraTagsText
                        textFormat: Text.PlainText
                        font.pixelSize: 9
                        font.weight: Font.DemiBold
                        color: Appearance.secondaryTextColor
                    }
                }
            }
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
