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
        // The rows are made anew for the new selection: the list keeps its
        // place, and the keyboard its row.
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
        root.edited(dropdown.chosen(key))
        root.toggled()
        if (closes) {
            panel.close()
            return
        }
        rows.forceLayout()
        rows.contentY = y
        if (focused >= 0)
            rows.focusRow(focused, reason)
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
            else
                rows.focusRow(0, reason)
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
                        Keys.onDownPressed: rows.focusRow(0, Qt.TabFocusReason)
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

            // The rows, made as they come into sight, and only while the panel shows.
            KeyedListView {
                id: rows
                objectName: "dropdownList"
                Layout.fillWidth: true
                readonly property real naturalHeight: contentHeight + topMargin + bottomMargin
                implicitHeight: dropdown.maxListHeight > 0 ? Math.min(naturalHeight, dropdown.maxListHeight) : naturalHeight
                clip: true
                topMargin: 4
                bottomMargin: 4
                model: panel.visible ? dropdown.rows : []
                ScrollBar.vertical: ScrollBar { policy: rows.naturalHeight > rows.height + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
                delegate: ColumnLayout {
                    id: rowBox
                    required property var modelData
                    required property int index
                    readonly property bool holdsFocus: rowButton.activeFocus
                    readonly property bool keyboardFocus: rowButton.visualFocus
                    function forceActiveFocus(reason) { rowButton.forceActiveFocus(reason) }
                    width: ListView.view.width
                    spacing: 0
                    DropdownRow {
                        id: rowButton
                        Layout.fillWidth: true
                        row: rowBox.modelData
                        textColor: root.textColor
                        secondaryColor: root.secondaryColor
                        accentColor: root.accentColor
                        step: (forward, event) => rows.step(rowBox.index, forward, event)
                        onClicked: root.choose(rowBox.modelData.key)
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
                footer: Text {
                    objectName: "dropdownEmptyMessage"
                    visible: dropdown.emptyMessage.length > 0
                    width: ListView.view.width
                    height: visible ? implicitHeight : 0
                    topPadding: 12
                    bottomPadding: 12
                    horizontalAlignment: Text.AlignHCenter
                    text: dropdown.emptyMessage
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: root.secondaryColor
                }
            }
        }
    }
}
