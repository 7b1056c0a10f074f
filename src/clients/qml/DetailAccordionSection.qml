import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One section of a detail panel's accordion: a header on a faint card that
// opens or closes it (click, Space, Return), and its body.
ColumnLayout {
    id: root
    property string key: ""
    property string symbol: ""
    property string title: ""
    property string badge: ""
    property bool isExpanded: false
    default property alias content: body.content
    signal toggled(string key)

    objectName: "detailSection_" + key
    Layout.fillWidth: true
    spacing: isExpanded ? 12 : 0

    AbstractButton {
        id: header
        objectName: "detailSectionButton"
        Layout.fillWidth: true
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        Accessible.name: root.title
        implicitHeight: headerRow.implicitHeight + 28
        Keys.onReturnPressed: clicked()
        onClicked: root.toggled(root.key)
        background: Rectangle {
            radius: 18
            color: header.hovered ? Appearance.adaptiveColor(0.07, 0.08) : Appearance.subtleFill
            border.width: header.visualFocus ? 2 : 0
            border.color: Appearance.accentColor
        }
        contentItem: Item {
            DetailSectionHeader {
                id: headerRow
                anchors.fill: parent
                anchors.margins: 14
                symbol: root.symbol
                title: root.title
                badge: root.badge
                isExpanded: root.isExpanded
            }
        }
    }
    AccordionBodyView {
        id: body
        Layout.fillWidth: true
        isExpanded: root.isExpanded
        removeWhenCollapsed: false
    }
}
