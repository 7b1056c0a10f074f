import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The finance card: the period menus, the "Rentabilité" comparison of revenue
// and expenses, and the four figures of the period.
ColumnLayout {
    id: root
    property DashboardState dashboard
    readonly property dashboardFinance finance: dashboard ? dashboard.finance : ({})
    function tint(name) { return root.dashboard ? root.dashboard.systemColor(name, Appearance.isLight) : "grey" }

    spacing: 16

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        DashboardPeriodMenu {
            objectName: "dashboardYearMenu"
            itemPrefix: "dashboardYearItem_"
            label: root.finance.yearLabel
            items: root.dashboard ? root.dashboard.yearMenuItems : []
            onChosen: (value) => root.dashboard.selectFinanceYear(value)
        }
        DashboardPeriodMenu {
            objectName: "dashboardMonthMenu"
            itemPrefix: "dashboardMonthItem_"
            label: root.finance.monthLabel
            items: root.dashboard ? root.dashboard.monthMenuItems : []
            onChosen: (value) => root.dashboard.selectFinanceMonth(value)
        }
        Item { Layout.fillWidth: true }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: panel.implicitHeight + 32
        radius: 20
        color: Appearance.subtleFill

        ColumnLayout {
            id: panel
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 14

            RowLayout {
                Layout.fillWidth: true
                Text {
                    text: "Rentabilité"
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: Appearance.primaryTextColor
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "dashboardPeriodLabel"
                    text: root.finance.periodLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: Appearance.secondaryTextColor
                    maximumLineCount: 1
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 26
                Repeater {
                    model: [
                        { fill: root.finance.revenueFillHeight, text: root.finance.revenueText, label: "CA", color: root.tint("blue") },
                        { fill: root.finance.expensesFillHeight, text: root.finance.expensesText, label: "Dépenses", color: root.tint("orange") }
                    ]
                    delegate: ColumnLayout {
                        id: barColumn
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 100
                        Layout.alignment: Qt.AlignBottom
                        spacing: 10
                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: barColumn.modelData.text
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: Font.Bold
                            color: Appearance.primaryTextColor
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 7
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Item {
                            Layout.alignment: Qt.AlignHCenter
                            implicitWidth: 86
                            implicitHeight: 130
                            Rectangle {
                                anchors.fill: parent
                                radius: 18
                                color: Appearance.subtleFill
                            }
                            Rectangle {
                                objectName: "dashboardBarFill"
                                anchors.bottom: parent.bottom
                                width: parent.width
                                radius: 18
                                height: barColumn.modelData.fill
                                Behavior on height { NumberAnimation { duration: 450; easing.type: Easing.InOutQuad } }
                                gradient: Gradient {
                                    GradientStop { position: 0; color: Qt.alpha(barColumn.modelData.color, 0.6) }
                                    GradientStop { position: 1; color: Qt.alpha(barColumn.modelData.color, 0.92) }
                                }
                            }
                        }
                        Text {
                            Layout.alignment: Qt.AlignHCenter
                            text: barColumn.modelData.label
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            color: Appearance.secondaryTextColor
                        }
                    }
                }
            }

            Repeater {
                model: [
                    { color: root.tint("blue"), title: "Chiffre d’affaires", text: root.finance.revenueText },
                    { color: root.tint("orange"), title: "Dépenses enregistrées", text: root.finance.expensesText },
                    { color: root.finance.resultIsNegative ? root.tint("red") : root.tint("green"), title: "Résultat", text: root.finance.resultText }
                ]
                delegate: RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 10
                    Rectangle { implicitWidth: 10; implicitHeight: 10; radius: 5; color: parent.modelData.color }
                    Text {
                        Layout.fillWidth: true
                        text: parent.modelData.title
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: Qt.alpha(Appearance.primaryTextColor, Appearance.primaryTextColor.a * 0.85)
                    }
                    Text {
                        text: parent.modelData.text
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.Bold
                        color: Appearance.primaryTextColor
                    }
                }
            }
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        rowSpacing: 10
        columnSpacing: 10
        Repeater {
            model: [
                { name: "Revenue", title: "CA brut encaissé", text: root.finance.revenueText, color: root.tint("blue") },
                { name: "Expenses", title: "Dépenses", text: root.finance.expensesText, color: root.tint("orange") },
                { name: "Contributions", title: "Cotisations", text: root.finance.contributionsText, color: root.tint("purple") },
                { name: "Net", title: "CA net encaissé", text: root.finance.netAfterContributionsText,
                  color: root.finance.netAfterContributionsIsNegative ? root.tint("red") : root.tint("green") }
            ]
            delegate: Rectangle {
                id: figure
                required property var modelData
                Layout.fillWidth: true
                Layout.preferredWidth: 100
                Layout.minimumWidth: 10
                implicitHeight: figureColumn.implicitHeight + 24
                radius: 16
                color: Appearance.subtleFill
                ColumnLayout {
                    id: figureColumn
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8
                    Text {
                        text: figure.modelData.title
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: Appearance.secondaryTextColor
                    }
                    Text {
                        objectName: "dashboardFigure" + figure.modelData.name
                        Layout.fillWidth: true
                        text: figure.modelData.text
                        textFormat: Text.PlainText
                        font.pixelSize: 17
                        font.weight: Font.Bold
                        color: figure.modelData.color
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 12
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
        }
    }
}
