import QtQuick
import QtQuick.Layouts
import VelbraZevi

// One section of a settings accordion: a header card that opens and closes
// it (click, Space or Return) and its body, which keeps its content while
// closed and opens to its natural height.
ColumnLayout {
    id: root
    property string sectionKey: ""
    property string symbol: ""
    property string title: ""
    property bool isOpen: false
    signal toggled()
    default property alias content: body.content

    objectName: "settingsSection_" + sectionKey
    Layout.fillWidth: true
    spacing: isOpen ? 12 : 0

    KeyButton {
        id: header
        objectName: "sectionHeader_" + root.sectionKey
        Layout.fillWidth: true
        implicitHeight: headerRow.implicitHeight + 28
        cornerRadius: 18
        accessibleName: root.title
        onClicked: root.toggled()

        Rectangle {
            anchors.fill: parent
            z: -1
            radius: 18
            color: Appearance.subtleFill
        }
        RowLayout {
            id: headerRow
            anchors.fill: parent
            anchors.margins: 14
            spacing: 10
            SymbolIcon {
                symbol: root.symbol
                size: 15
                color: Appearance.primaryTextColor
                opacity: 0.75
            }
            Text {
                objectName: "sectionTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 15
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            SymbolIcon {
                objectName: "sectionChevron"
                symbol: "chevron.down"
                size: 12
                color: Appearance.primaryTextColor
                opacity: 0.5
                rotation: root.isOpen ? 180 : 0
                Behavior on rotation { NumberAnimation { duration: 220; easing.type: Easing.OutQuad } }
            }
        }
    }
    AccordionBodyView {
        id: body
        objectName: "sectionBody_" + root.sectionKey
        Layout.fillWidth: true
        isExpanded: root.isOpen
    }
}
