import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The bar of the five sub-tabs and its hairline.
ColumnLayout {
    id: root
    property AccountingState accounting: null
    objectName: "accountingTabBar"
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 10
        Layout.bottomMargin: 10
        Layout.leftMargin: 18
        Layout.rightMargin: 18
        spacing: 6

        LayoutRepeater {
            model: root.accounting ? root.accounting.tabButtons : []
            delegate: AbstractButton {
                id: button
                required property var modelData
                readonly property bool selected: root.accounting.selectedAccountingTab === modelData.tab
                objectName: "accountingTab_" + modelData.tab
                focusPolicy: Qt.StrongFocus
                Accessible.name: modelData.label
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.accounting.selectAccountingTab(modelData.tab)
                implicitWidth: row.implicitWidth + 24
                implicitHeight: row.implicitHeight + 12
                contentItem: Item {}
                background: Rectangle {
                    radius: height / 2
                    color: Appearance.subtleFill
                    border.width: button.visualFocus ? 2 : 0
                    border.color: Appearance.accentColor
                    Rectangle {
                        anchors.fill: parent
                        visible: button.selected
                        radius: height / 2
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: Qt.rgba(0.22, 0.52, 1.0, 1) }
                            GradientStop { position: 1; color: Qt.rgba(0.48, 0.30, 0.98, 1) }
                        }
                    }
                    Row {
                        id: row
                        anchors.centerIn: parent
                        spacing: 5
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: button.modelData.icon
                            size: 11
                            color: button.selected ? "white" : Appearance.primaryTextColor
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: button.modelData.label
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: Font.Medium
                            color: button.selected ? "white" : Appearance.primaryTextColor
                        }
                    }
                }
            }
        }
        Item { Layout.fillWidth: true }
    }
    GradientRect {
        Layout.fillWidth: true
        implicitHeight: 1
        fillAxis: GradientRect.Horizontal
        fillColors: [Qt.rgba(0, 0, 0, 0), Appearance.adaptiveColor(0.62 * 0.18, 0.65 * 0.18), Qt.rgba(0, 0, 0, 0)]
    }
}
