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

    // Fixed pieces bound to the figures (no list model: nothing is rebuilt
    // when a figure changes, and the bars' fills animate).
    component BarColumn: ColumnLayout {
        id: bar
        property real fill: 12
        property string amountText
        property string label
        property color barColor
        Layout.fillWidth: true
        Layout.preferredWidth: 100
        Layout.alignment: Qt.AlignBottom
        spacing: 10
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: bar.amountText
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
                height: bar.fill
                Behavior on height { NumberAnimation { duration: 450; easing.type: Easing.InOutQuad } }
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.alpha(bar.barColor, 0.6) }
                    GradientStop { position: 1; color: Qt.alpha(bar.barColor, 0.92) }
                }
            }
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: bar.label
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: Appearance.secondaryTextColor
        }
    }

    component LegendRow: RowLayout {
        id: legend
        property color dotColor
        property string title
        property string amountText
        Layout.fillWidth: true
        spacing: 10
        Rectangle { implicitWidth: 10; implicitHeight: 10; radius: 5; color: legend.dotColor }
        Text {
            Layout.fillWidth: true
            text: legend.title
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Qt.alpha(Appearance.primaryTextColor, Appearance.primaryTextColor.a * 0.85)
        }
        Text {
            text: legend.amountText
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Bold
            color: Appearance.primaryTextColor
        }
    }

    component FigureTile: Rectangle {
        id: figure
        property string name
        property string title
        property string valueText
        property color valueColor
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
                text: figure.title
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Appearance.secondaryTextColor
            }
            Text {
                objectName: "dashboardFigure" + figure.name
                Layout.fillWidth: true
                text: figure.valueText
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.Bold
                color: figure.valueColor
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }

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
                BarColumn {
                    fill: root.finance.revenueFillHeight
                    amountText: root.finance.revenueText
                    label: "CA"
                    barColor: root.tint("blue")
                }
                BarColumn {
                    fill: root.finance.expensesFillHeight
                    amountText: root.finance.expensesText
                    label: "Dépenses"
                    barColor: root.tint("orange")
                }
            }

            LegendRow { dotColor: root.tint("blue"); title: "Chiffre d’affaires"; amountText: root.finance.revenueText }
            LegendRow { dotColor: root.tint("orange"); title: "Dépenses enregistrées"; amountText: root.finance.expensesText }
            LegendRow {
                dotColor: root.finance.resultIsNegative ? root.tint("red") : root.tint("green")
                title: "Résultat"
                amountText: root.finance.resultText
            }
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        rowSpacing: 10
        columnSpacing: 10
        FigureTile { name: "Revenue"; title: "CA brut encaissé"; valueText: root.finance.revenueText; valueColor: root.tint("blue") }
        FigureTile { name: "Expenses"; title: "Dépenses"; valueText: root.finance.expensesText; valueColor: root.tint("orange") }
        FigureTile {
            name: "Contributions"
            title: "Cotisations"
            valueText: root.finance.contributionsText
            valueColor: root.tint("purple")
        }
        FigureTile {
            name: "Net"
            title: "CA net encaissé"
            valueText: root.finance.netAfterContributionsText
            valueColor: root.finance.netAfterContributionsIsNegative ? root.tint("red") : root.tint("green")
        }
    }
}
