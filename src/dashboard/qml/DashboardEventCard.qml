import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One card of the upcoming-events row: its first three entries and its count;
// a press anywhere opens the popup of all of them.
AbstractButton {
    id: card
    property DashboardState dashboard
    property dashboardEventSection section
    property int sectionIndex: 0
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
    }
    HoverHandler { cursorShape: card.section.count > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor }

    contentItem: Item {
        ColumnLayout {
            id: content
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                SymbolIcon { symbol: card.section.symbol; size: 13; color: card.tint }
                Text {
                    Layout.fillWidth: true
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
                    objectName: "dashboardEventCount"
                    visible: card.section.count > 0
                    implicitWidth: countText.implicitWidth + 10
                    implicitHeight: countText.implicitHeight + 4
                    radius: height / 2
                    color: card.tint
                    Text {
                        id: countText
                        anchors.centerIn: parent
                        text: card.section.count
                        font.pixelSize: 10
                        font.weight: Font.Bold
                        color: "white"
                    }
                }
            }

            Repeater {
                model: card.section.rows
                delegate: Rectangle {
                    id: row
                    required property var modelData
                    objectName: "dashboardEventEntry"
                    Layout.fillWidth: true
                    implicitHeight: rowLayout.implicitHeight + 10
                    radius: 6
                    color: Qt.alpha(card.tint, 0.08)
                    RowLayout {
                        id: rowLayout
                        x: 8
                        width: parent.width - 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        Rectangle {
                            implicitWidth: 6
                            implicitHeight: 6
                            radius: 3
                            color: Appearance.colorFromHex(row.modelData.colorHex)
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 1
                            Text {
                                Layout.fillWidth: true
                                text: row.modelData.title
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                font.weight: Font.Medium
                                color: Appearance.primaryTextColor
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            Text {
                                Layout.fillWidth: true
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
            }

            Text {
                objectName: "dashboardEventMore"
                visible: card.section.moreText !== ""
                Layout.fillWidth: true
                Layout.topMargin: 2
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
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 8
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
