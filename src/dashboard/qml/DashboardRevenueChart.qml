import QtQuick
import VelbraZevi

// The twelve bars of the revenue chart over its value axis. The values come
// from C++ and change only when a total does, so the bars are rebuilt only then.
Item {
    id: root
    property dashboardChart chart
    property color barColor: "blue"
    readonly property color secondary: Appearance.secondaryTextColor
    readonly property real axisWidth: 56
    readonly property real topRoom: 16
    readonly property real labelRoom: 20
    readonly property real plotHeight: height - topRoom - labelRoom
    readonly property real plotWidth: width - axisWidth
    readonly property real slot: plotWidth / Math.max(1, chart.bars.length)

    objectName: "dashboardChart"

    function yOf(value) {
        return topRoom + plotHeight * (1 - (chart.axisTop > 0 ? value / chart.axisTop : 0))
    }

    Repeater {
        model: root.chart.axisMarks
        delegate: Item {
            id: mark
            required property var modelData
            Rectangle {
                x: root.axisWidth
                y: root.yOf(mark.modelData.value)
                width: root.plotWidth
                height: 1
                color: Qt.alpha(root.secondary, root.secondary.a * 0.18)
            }
            Text {
                x: 0
                width: root.axisWidth - 8
                y: root.yOf(mark.modelData.value) - height / 2
                horizontalAlignment: Text.AlignRight
                text: mark.modelData.label
                textFormat: Text.PlainText
                font.pixelSize: 10
                color: root.secondary
            }
        }
    }

    Repeater {
        model: root.chart.bars
        delegate: Item {
            id: bar
            required property var modelData
            required property int index
            objectName: "dashboardChartBar_" + index
            readonly property real barHeight: root.plotHeight * (root.chart.axisTop > 0 ? Math.max(0, modelData.total) / root.chart.axisTop : 0)
            x: root.axisWidth + index * root.slot
            width: root.slot
            height: root.height

            Rectangle {
                objectName: "dashboardChartBarFill"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(28, root.slot * 0.62)
                height: bar.barHeight
                y: root.topRoom + root.plotHeight - height
                radius: Math.min(6, width / 2, height / 2)
                visible: height > 0
                gradient: Gradient {
                    GradientStop { position: 0; color: root.barColor }
                    GradientStop { position: 1; color: Qt.alpha(root.barColor, 0.55) }
                }
            }
            Text {
                objectName: "dashboardChartAnnotation"
                visible: bar.modelData.annotation !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                y: root.topRoom + root.plotHeight - bar.barHeight - 4 - height
                text: bar.modelData.annotation
                textFormat: Text.PlainText
                font.pixelSize: 9
                font.weight: Font.DemiBold
                color: root.secondary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                y: root.topRoom + root.plotHeight + 4
                text: bar.modelData.label
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: Font.Medium
                color: root.secondary
            }
        }
    }
}
