import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The urgency popup: every entry of one card of the dashboard; choosing one
// closes the popup and leads to its record.
FocusScope {
    id: sheet
    objectName: "urgencyPopup"
    property SheetsState sheets
    property string sheetKey
    property var payload
    readonly property DashboardState dashboard: payload as DashboardState
    readonly property dashboardEventSection popup: dashboard ? dashboard.urgencyPopup : ({})
    readonly property color tint: dashboard ? dashboard.systemColor(popup.tint, Appearance.isLight) : "grey"
    implicitWidth: 420
    implicitHeight: 500

    Rectangle {
        anchors.fill: parent
        color: Appearance.panelSurfaceColor
        radius: 16
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            implicitHeight: 24 + 30 + 16
            Row {
                x: 24
                y: 24
                height: 30
                spacing: 10
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: sheet.popup.symbol
                    size: 16
                    color: sheet.tint
                }
                Text {
                    objectName: "urgencyPopupTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: sheet.popup.title
                    textFormat: Text.PlainText
                    font.pixelSize: 18
                    font.weight: Font.Bold
                    color: Appearance.primaryTextColor
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: popupCount.implicitWidth + 16
                    implicitHeight: popupCount.implicitHeight + 6
                    radius: height / 2
                    color: sheet.tint
                    Text {
                        id: popupCount
                        objectName: "urgencyPopupCount"
                        anchors.centerIn: parent
                        text: sheet.popup.count
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.Bold
                        color: "white"
                    }
                }
            }
            SheetCloseButton {
                objectName: "urgencyPopupClose"
                x: parent.width - 24 - width
                y: 24
                focusPolicy: Qt.TabFocus
                onClicked: sheet.dashboard.closeUrgencyPopup()
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Qt.alpha(Appearance.secondaryTextColor, 0.2)
        }

        ListView {
            id: list
            objectName: "urgencyPopupList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 8
            topMargin: 16
            bottomMargin: 16
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: SheetScrollBar {}
            model: sheet.popup.rows
            delegate: AbstractButton {
                id: entry
                required property var modelData
                required property int index
                objectName: "urgencyPopupEntry_" + index
                x: 24
                width: list.width - 48
                implicitHeight: entryRow.implicitHeight + 20
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.name: modelData.title
                Keys.onReturnPressed: clicked()
                onClicked: sheet.dashboard.openUrgencyPopupEvent(index)
                background: Rectangle {
                    radius: 10
                    color: entry.hovered ? Appearance.adaptiveColor(0.08, 0.1) : Appearance.subtleFill
                    border.width: entry.visualFocus ? 2 : 0
                    border.color: Appearance.accentColor
                }
                contentItem: Item {
                    RowLayout {
                        id: entryRow
                        x: 16
                        width: parent.width - 32
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        Rectangle {
                            implicitWidth: 8
                            implicitHeight: 8
                            radius: 4
                            color: Appearance.colorFromHex(entry.modelData.colorHex)
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                Layout.fillWidth: true
                                text: entry.modelData.title
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                font.weight: Font.Medium
                                color: Appearance.primaryTextColor
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            Text {
                                Layout.fillWidth: true
                                visible: entry.modelData.subtitle !== ""
                                text: entry.modelData.subtitle
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                color: Appearance.secondaryTextColor
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            Text {
                                text: entry.modelData.dateText
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                color: Appearance.secondaryTextColor
                                opacity: 0.7
                            }
                        }
                        Text {
                            visible: entry.modelData.amountText !== ""
                            text: entry.modelData.amountText
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: sheet.tint
                        }
                        SymbolIcon {
                            symbol: "chevron.right"
                            size: 10
                            color: Qt.alpha(Appearance.secondaryTextColor, Appearance.secondaryTextColor.a * 0.4)
                        }
                    }
                }
            }
        }
    }
}
