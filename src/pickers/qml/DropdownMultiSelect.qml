import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// A form field choosing several records: dots of the chosen entries, a
// summary, and a searchable checklist. `items` are {id, title, colorOption}
// (colour optional); bind `selection` and store what `edited` gives.
//
//   DropdownMultiSelect {
//       items: tagItems; placeholder: "Sélectionner des tags…"
//       selection: form.tagIDs; onEdited: (ids) => form.tagIDs = ids
//   }
Item {
    id: root
    property alias items: ms.items
    property var selection
    property alias placeholder: ms.placeholder
    property color textColor: Appearance.primaryTextColor
    property color cardBackground: Appearance.subtleFill
    property color secondaryColor: Appearance.secondaryTextColor
    readonly property color chosenBlue: Qt.rgba(0.3, 0.55, 1.0, 1)
    readonly property alias isOpen: panel.opened
    readonly property alias selectModel: ms

    signal edited(var selection)

    // The rows are made anew for the new selection: the list keeps its
    // place, and the keyboard its row.
    function toggle(id) {
        const y = rows.contentY
        let focused = -1
        let reason = Qt.OtherFocusReason
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.itemAtIndex(i)
            if (row && row.holdsFocus) {
                focused = i
                reason = row.keyboardFocus ? Qt.TabFocusReason : Qt.OtherFocusReason
            }
        }
        root.edited(ms.toggled(id))
        rows.forceLayout()
        rows.contentY = y
        if (focused >= 0)
            rows.focusRow(focused, reason)
    }

    implicitWidth: 260
    implicitHeight: field.implicitHeight

    MultiSelectModel {
        id: ms
        selection: root.selection
    }

    AbstractButton {
        id: field
        objectName: "multiSelectField"
        anchors.fill: parent
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        text: ms.summary
        Accessible.role: Accessible.ComboBox
        implicitHeight: fieldRow.implicitHeight + 18
        onClicked: panel.open()

        background: Rectangle {
            radius: 10
            color: root.cardBackground
            DropdownFocusFrame { shown: field.visualFocus; cornerRadius: 10 }
        }
        contentItem: Item {
            RowLayout {
                id: fieldRow
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 8
                Row {
                    objectName: "multiSelectDots"
                    visible: ms.hasSelection
                    spacing: 3
                    Repeater {
                        model: ms.dots
                        delegate: Rectangle {
                            required property var modelData
                            anchors.verticalCenter: parent.verticalCenter
                            width: 7
                            height: 7
                            radius: 3.5
                            color: modelData.colorName ? Appearance.tagColor(modelData.colorName)
                                 : modelData.hex ? Appearance.colorFromHex(modelData.hex) : "transparent"
                        }
                    }
                    Text {
                        objectName: "multiSelectOverflow"
                        visible: text.length > 0
                        anchors.verticalCenter: parent.verticalCenter
                        text: ms.overflowText
                        textFormat: Text.PlainText
                        font.pixelSize: 9
                        font.weight: Font.DemiBold
                        color: root.secondaryColor
                    }
                }
                Text {
                    objectName: "multiSelectSummary"
                    Layout.fillWidth: true
                    text: ms.summary
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: ms.hasSelection ? root.textColor : root.secondaryColor
                }
                SymbolIcon {
                    symbol: "chevron.down"
                    size: 10
                    color: root.secondaryColor
                    rotation: panel.opened ? 180 : 0
                    Behavior on rotation { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                }
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    Popup {
        id: panel
        objectName: "multiSelectPanel"
        y: field.height + 6
        width: 250
        padding: 0
        focus: true
        onOpened: search.forceActiveFocus(Qt.TabFocusReason)
        onClosed: field.forceActiveFocus(Qt.OtherFocusReason)
        background: Rectangle {
            radius: 10
            color: Appearance.isLight ? Qt.rgba(0.97, 0.97, 0.98, 1) : Qt.rgba(0.17, 0.17, 0.2, 1)
            border.width: 1
            border.color: Appearance.adaptiveColor(0.1, 0.12)
        }
        contentItem: ColumnLayout {
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.topMargin: 9
                Layout.bottomMargin: 9
                spacing: 8
                SymbolIcon { symbol: "magnifyingglass"; size: 11; color: root.secondaryColor }
                TextField {
                    id: search
                    objectName: "multiSelectSearch"
                    Layout.fillWidth: true
                    placeholderText: "Rechercher…"
                    placeholderTextColor: root.secondaryColor
                    text: ms.searchText
                    onTextEdited: ms.searchText = text
                    color: root.textColor
                    font.pixelSize: 13
                    padding: 0
                    background: null
                    Keys.onDownPressed: rows.focusRow(0, Qt.TabFocusReason)
                }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Appearance.adaptiveColor(0.1, 0.12) }
            // The rows, made as they come into sight, and only while the panel shows.
            KeyedListView {
                id: rows
                objectName: "multiSelectList"
                visible: rows.count > 0
                Layout.fillWidth: true
                implicitHeight: Math.min(contentHeight, 220)
                clip: true
                model: panel.visible ? ms.rows : []
                ScrollBar.vertical: ScrollBar { policy: rows.contentHeight > rows.height + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
                delegate: ColumnLayout {
                    id: rowBox
                    required property var modelData
                    required property int index
                    readonly property bool holdsFocus: rowButton.activeFocus
                    readonly property bool keyboardFocus: rowButton.visualFocus
                    function forceActiveFocus(reason) { rowButton.forceActiveFocus(reason) }
                    width: ListView.view.width
                    spacing: 0
                    AbstractButton {
                        id: rowButton
                        objectName: "multiSelectRow"
                        Layout.fillWidth: true
                        focusPolicy: Qt.StrongFocus
                        hoverEnabled: true
                        text: rowBox.modelData.title
                        Accessible.role: Accessible.CheckBox
                        Accessible.checked: rowBox.modelData.chosen
                        implicitHeight: rowLayout.implicitHeight + 18
                        Keys.onDownPressed: (event) => rows.step(rowBox.index, true, event)
                        Keys.onUpPressed: (event) => rows.step(rowBox.index, false, event)
                        Keys.onTabPressed: (event) => rows.step(rowBox.index, true, event)
                        Keys.onBacktabPressed: (event) => rows.step(rowBox.index, false, event)
                        onClicked: root.toggle(rowBox.modelData.id)
                        background: Rectangle {
                            color: rowBox.modelData.chosen ? Qt.rgba(0.3, 0.55, 1.0, 0.07)
                                 : rowButton.hovered ? Appearance.adaptiveColor(0.04, 0.06) : "transparent"
                            DropdownFocusFrame { shown: rowButton.visualFocus; anchors.margins: 1; cornerRadius: 4 }
                        }
                        contentItem: Item {
                            RowLayout {
                                id: rowLayout
                                anchors.fill: parent
                                anchors.leftMargin: 14
                                anchors.rightMargin: 14
                                spacing: 10
                                Rectangle {
                                    visible: rowBox.modelData.colorName.length > 0 || rowBox.modelData.hex.length > 0
                                    implicitWidth: 10
                                    implicitHeight: 10
                                    radius: 5
                                    color: rowBox.modelData.colorName ? Appearance.tagColor(rowBox.modelData.colorName)
                                         : rowBox.modelData.hex ? Appearance.colorFromHex(rowBox.modelData.hex) : "transparent"
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: rowBox.modelData.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: 13
                                    color: root.textColor
                                }
                                SymbolIcon {
                                    objectName: "multiSelectCheckmark"
                                    visible: rowBox.modelData.chosen
                                    symbol: "checkmark"
                                    size: 11
                                    color: root.chosenBlue
                                }
                            }
                        }
                    }
                    Rectangle {
                        visible: !rowBox.modelData.last
                        Layout.fillWidth: true
                        Layout.leftMargin: 34
                        implicitHeight: 1
                        color: Appearance.adaptiveColor(0.08, 0.1)
                    }
                }
            }
            Text {
                objectName: "multiSelectEmptyMessage"
                visible: rows.count === 0
                Layout.fillWidth: true
                Layout.margins: 16
                horizontalAlignment: Text.AlignHCenter
                text: ms.emptyMessage
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: root.secondaryColor
            }
        }
    }
}
