import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The monthly revenue block: the year's total and best month over the twelve
// bars of the year's invoices, or the empty state.
Item {
    id: root
    property DashboardState dashboard
    readonly property dashboardChartHeader header: dashboard ? dashboard.chartHeader : ({})
    readonly property color blue: dashboard ? dashboard.systemColor("blue", Appearance.isLight) : "blue"
    readonly property color green: dashboard ? dashboard.systemColor("green", Appearance.isLight) : "green"

    objectName: "dashboardRevenueBlock"
    implicitHeight: Math.max(320, content.implicitHeight + 48)

    CardShadow {
        anchors.fill: parent
        cornerRadius: 26
        blur: 12
        offsetY: 4
        color: Qt.rgba(0, 0, 0, Appearance.isLight ? 0.06 : 0.22)
    }
    Rectangle {
        anchors.fill: parent
        radius: 26
        color: Appearance.panelSurfaceColor
    }

    ColumnLayout {
        id: content
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 18

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Rectangle {
                implicitWidth: 42
                implicitHeight: 42
                radius: 21
                color: Qt.alpha(root.blue, Appearance.isLight ? 0.14 : 0.22)
                SymbolIcon { anchors.centerIn: parent; symbol: "chart.bar.fill"; size: 16; color: root.blue }
            }
            ColumnLayout {
                spacing: 2
                Text {
                    text: "Évolution mensuelle du CA"
                    textFormat: Text.PlainText
                    font.pixelSize: 17
                    font.weight: Font.Bold
                    color: Appearance.primaryTextColor
                }
                Text {
                    objectName: "dashboardChartYear"
                    text: root.header.yearText
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: Appearance.secondaryTextColor
                }
            }
            Item { Layout.fillWidth: true }
            RowLayout {
                spacing: 18
                ColumnLayout {
                    spacing: 2
                    Text {
                        Layout.alignment: Qt.AlignRight
                        text: "Total"
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: Appearance.secondaryTextColor
                    }
                    Text {
                        objectName: "dashboardChartTotal"
                        Layout.alignment: Qt.AlignRight
                        text: root.header.totalText
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: Font.Bold
                        color: Appearance.primaryTextColor
                    }
                }
                ColumnLayout {
                    visible: root.header.bestMonthText !== ""
                    spacing: 2
                    Text {
                        Layout.alignment: Qt.AlignRight
                        text: "Meilleur mois"
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: Appearance.secondaryTextColor
                    }
                    Text {
                        objectName: "dashboardBestMonth"
                        Layout.alignment: Qt.AlignRight
                        text: root.header.bestMonthText
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: Font.Bold
                        color: root.green
                    }
                }
            }
        }

        DashboardRevenueChart {
            visible: !root.header.isEmpty
            Layout.fillWidth: true
            Layout.preferredHeight: 220
            chart: root.dashboard ? root.dashboard.chart : ({})
            barColor: root.blue
        }

        ColumnLayout {
            objectName: "dashboardChartEmpty"
            visible: root.header.isEmpty
            Layout.fillWidth: true
            Layout.minimumHeight: 220
            spacing: 10
            Item { Layout.fillHeight: true }
            SymbolIcon {
                Layout.alignment: Qt.AlignHCenter
                symbol: "chart.bar.xaxis"
                size: 30
                color: Qt.alpha(Appearance.secondaryTextColor, Appearance.secondaryTextColor.a * 0.5)
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: root.header.emptyText
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Medium
                color: Appearance.secondaryTextColor
            }
            Item { Layout.fillHeight: true }
        }
    }

    Shimmer { isActive: root.dashboard !== null && root.dashboard.figuresComing; cornerRadius: 26 }
}
