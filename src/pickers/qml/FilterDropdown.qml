import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// A filter dropdown of a list's filter bar: the pill and its panel. The
// selection is the caller's: bind `selection` to it and store what `edited`
// gives. The members (TagFilterDropdown, YearPickerDropdown, …) set `kind`.
Item {
    id: root
    property alias kind: dropdown.kind
    property alias title: dropdown.title
    property alias items: dropdown.items
    property var selection
    property alias showNoItemOption: dropdown.showNoItemOption
    property alias showSearchBar: dropdown.showSearchBar
    property alias noItemLabel: dropdown.noItemLabel
    property alias noItemIcon: dropdown.noItemIcon
    property alias sentinelID: dropdown.sentinelID
    property alias buttonIcon: dropdown.buttonIcon
    property alias buttonIconActive: dropdown.buttonIconActive
    property alias itemCounts: dropdown.itemCounts
    property alias useColorDot: dropdown.useColorDot
    // The five colours of the frame.
    property color textColor: Appearance.primaryTextColor
    property color cardBackground: Appearance.subtleFill
    property color panelBackground: Appearance.isLight ? Qt.rgba(0.98, 0.98, 0.99, 1) : Qt.rgba(0.16, 0.16, 0.19, 1)
    property color secondaryColor: Appearance.secondaryTextColor
    property color accentColor: Appearance.accentColor
    readonly property alias isOpen: panel.opened
    readonly property alias dropdownModel: dropdown

    // The new selection after a click in the panel.
    signal edited(var selection)
    // After each `edited`, once the caller has stored the new selection.
    signal toggled()

    function open() { panel.open() }
    function close() { panel.close() }
    function choose(key) {
        const closes = dropdown.closesAfter(key)
        root.edited(dropdown.chosen(key))
        root.toggled()
        if (closes)
            panel.close()
    }

    implicitWidth: pill.implicitWidth
    implicitHeight: pill.implicitHeight

    FilterDropdownModel {
        id: dropdown
        selection: root.selection
    }

    DropdownPill {
        id: pill
        objectName: "dropdownPill"
        anchors.fill: parent
        symbol: dropdown.leadingSymbol
        label: dropdown.buttonText
        active: dropdown.isActive
        textColor: root.textColor
        cardBackground: root.cardBackground
        accentColor: root.accentColor
        onClicked: panel.open()
    }

    // Under the pill from its left edge; from its right edge when the window
    // has no room on the right; never past the window's edges.
    function panelX() {
        const window = root.Window.window
        if (!window)
            return 0
        const left = root.mapToItem(null, 0, 0).x
        if (left + panel.width <= window.width - panel.margins)
            return 0
        return Math.max(pill.width - panel.width, panel.margins - left)
    }

    Popup {
        id: panel
        objectName: "dropdownPanel"
        y: pill.height + 6
        width: dropdown.panelWidth
        margins: 8
        padding: 0
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onAboutToShow: {
            dropdown.searchText = ""
            x = root.panelX()
        }
        onOpened: {
            // The focus ring shows on the first row only for a keyboard user.
            const reason = pill.visualFocus ? Qt.TabFocusReason : Qt.OtherFocusReason
            if (dropdown.hasSearch)
                search.forceActiveFocus(reason)
            else if (rows.count > 0)
                rows.itemAt(0).forceActiveFocus(reason)
        }
        onClosed: pill.forceActiveFocus(Qt.OtherFocusReason)

        background: Rectangle {
            color: root.panelBackground
            radius: 10
            border.width: 1
            border.color: Appearance.adaptiveColor(0.1, 0.12)
        }

        contentItem: ColumnLayout {
            spacing: 0

            Rectangle {
                visible: dropdown.hasSearch
                Layout.fillWidth: true
                implicitHeight: searchRow.implicitHeight + 16
                color: root.cardBackground
                RowLayout {
                    id: searchRow
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    spacing: 6
                    SymbolIcon { symbol: "magnifyingglass"; size: 12; color: root.secondaryColor }
                    TextField {
                        id: search
                        objectName: "dropdownSearch"
                        Layout.fillWidth: true
                        PlainPlaceholder { text: dropdown.searchPlaceholder }
                        placeholderTextColor: root.secondaryColor
                        text: dropdown.searchText
                        onTextEdited: dropdown.searchText = text
                        color: root.textColor
                        font.pixelSize: 13
                        leftPadding: 0
                        rightPadding: 0
                        background: null
                        Keys.onDownPressed: if (rows.count > 0) rows.itemAt(0).forceActiveFocus(Qt.TabFocusReason)
                    }
                    AbstractButton {
                        objectName: "dropdownSearchClear"
                        visible: dropdown.searchText.length > 0
                        focusPolicy: Qt.StrongFocus
                        implicitWidth: 16
                        implicitHeight: 16
                        Accessible.name: "Effacer la recherche"
                        contentItem: SymbolIcon { symbol: "xmark.circle.fill"; size: 13; color: root.secondaryColor }
                        background: DropdownFocusFrame { shown: parent.visualFocus; anchors.margins: 0; cornerRadius: 8 }
                        onClicked: { dropdown.searchText = ""; search.forceActiveFocus() }
                    }
                }
            }
            Rectangle {
                visible: dropdown.hasSearch
                Layout.fillWidth: true
                implicitHeight: 1
                color: Appearance.adaptiveColor(0.1, 0.12)
            }

            Flickable {
                id: list
                Layout.fillWidth: true
                implicitHeight: dropdown.maxListHeight > 0 ? Math.min(listColumn.implicitHeight, dropdown.maxListHeight)
                                                        : listColumn.implicitHeight
                contentHeight: listColumn.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

                ColumnLayout {
                    id: listColumn
                    width: list.width
                    spacing: 0
                    Item { implicitHeight: 4 }
                    LayoutRepeater {
                        id: rows
                        model: dropdown.rows
                        delegate: ColumnLayout {
                            id: rowBox
                            required property var modelData
                            required property int index
                            function forceActiveFocus(reason) { rowButton.forceActiveFocus(reason) }
                            Layout.fillWidth: true
                            spacing: 0
                            DropdownRow {
                                id: rowButton
                                Layout.fillWidth: true
                                row: rowBox.modelData
                                textColor: root.textColor
                                secondaryColor: root.secondaryColor
                                accentColor: root.accentColor
                                onClicked: root.choose(rowBox.modelData.key)
                                onActiveFocusChanged: if (activeFocus) list.contentY = Math.max(0,
                                    Math.min(rowBox.y, list.contentY), rowBox.y + rowBox.height - list.height)
                            }
                            Rectangle {
                                visible: rowBox.modelData.divider
                                Layout.fillWidth: true
                                Layout.leftMargin: 8
                                Layout.rightMargin: 8
                                implicitHeight: 1
                                color: Appearance.adaptiveColor(0.1, 0.12)
                            }
                        }
                    }
                    Text {
                        objectName: "dropdownEmptyMessage"
                        visible: dropdown.emptyMessage.length > 0
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        Layout.bottomMargin: 12
                        horizontalAlignment: Text.AlignHCenter
                        text: dropdown.emptyMessage
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: root.secondaryColor
                    }
                    Item { implicitHeight: 4 }
                }
            }
        }
    }
}
