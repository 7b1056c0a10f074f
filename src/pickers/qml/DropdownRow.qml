import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One row of a filter dropdown's list (a row map of FilterDropdownModel).
AbstractButton {
    id: root
    required property var row
    property color textColor: Appearance.primaryTextColor
    property color secondaryColor: Appearance.secondaryTextColor
    property color accentColor: Appearance.accentColor

    readonly property color itemColor: row.colorName ? Appearance.tagColor(row.colorName)
                                     : row.hex ? Appearance.colorFromHex(row.hex) : textColor
    readonly property color labelColor: row.colored ? itemColor
                                      : row.dimmed ? Qt.rgba(textColor.r, textColor.g, textColor.b, textColor.a * 0.4)
                                      : textColor

    objectName: "dropdownRow"
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: row.label
    checkable: false
    Accessible.role: Accessible.CheckBox
    Accessible.checked: row.chosen
    implicitWidth: layout.implicitWidth + 24
    implicitHeight: layout.implicitHeight + 14

    // In a list made as it scrolls: moves the keyboard by position,
    // (forward, event) => accepted.
    property var step: null
    Keys.onDownPressed: (event) => root.step ? root.step(true, event) : nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    Keys.onUpPressed: (event) => root.step ? root.step(false, event) : nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
    Keys.onTabPressed: (event) => { event.accepted = root.step ? root.step(true, event) : false }
    Keys.onBacktabPressed: (event) => { event.accepted = root.step ? root.step(false, event) : false }

    background: Rectangle {
        color: root.hovered || root.visualFocus ? Appearance.adaptiveColor(0.05, 0.07) : "transparent"
        DropdownFocusFrame { shown: root.visualFocus; anchors.margins: 1; cornerRadius: 4 }
    }
    contentItem: Item {
        RowLayout {
            id: layout
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 7
            Item {
                visible: root.row.marker !== "none"
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                Rectangle {
                    visible: root.row.marker === "dot"
                    anchors.centerIn: parent
                    width: 10
                    height: 10
                    radius: 5
                    color: root.itemColor
                }
                SymbolIcon {
                    visible: root.row.marker === "symbol"
                    anchors.centerIn: parent
                    symbol: root.row.symbol
                    size: root.row.kind === "allValues" ? 13 : 11
                    color: root.secondaryColor
                }
            }
            Text {
                objectName: "dropdownRowLabel"
                // As wide as the name, within what the marker, count and checkmark leave
                // (rounded up: the layout gives whole pixels, and a fraction short elides).
                Layout.fillWidth: true
                Layout.maximumWidth: Math.ceil(implicitWidth)
                text: root.row.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                font.weight: root.row.chosen ? Font.DemiBold : Font.Normal
                color: root.labelColor
            }
            Text {
                id: countText
                objectName: "dropdownRowCount"
                visible: root.row.count >= 0
                text: "(" + root.row.count + ")"
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: root.secondaryColor
            }
            Item { Layout.fillWidth: true }
            SymbolIcon {
                objectName: "dropdownRowCheckmark"
                visible: root.row.chosen && root.row.kind !== "allValues"
                symbol: "checkmark"
                size: 11
                color: root.accentColor
            }
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
