import QtQuick
import QtQuick.Controls
import VelbraZevi

// The list search field of the page header: every keystroke changes the list
// search text; the cross empties it. Its keyboard focus follows the main
// view's isTopBarSearchFocused both ways.
Rectangle {
    id: root
    required property ContentView contentView
    readonly property ListsState lists: contentView.lists
    readonly property color primary: Appearance.primaryTextColor

    objectName: "headerSearchField"
    implicitWidth: 220
    implicitHeight: Math.max(field.implicitHeight, 16) + 16
    radius: 14
    color: Appearance.adaptiveColor(0.06, 0.08)
    // The focus shows as the other fields' does, not by the caret alone.
    border.width: field.activeFocus ? 2 : 0
    border.color: Appearance.accentColor

    function syncFocus() {
        if (contentView.isTopBarSearchFocused && visible && !field.activeFocus)
            field.forceActiveFocus()
        else if (!contentView.isTopBarSearchFocused && field.activeFocus)
            field.focus = false
    }
    Connections {
        target: root.contentView
        function onIsTopBarSearchFocusedChanged() { root.syncFocus() }
    }
    onVisibleChanged: syncFocus()

    SymbolIcon {
        id: glass
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        symbol: "magnifyingglass"
        size: 12
        color: Qt.rgba(root.primary.r, root.primary.g, root.primary.b, root.primary.a * 0.55)
    }

    TextField {
        id: field
        objectName: "headerSearchInput"
        anchors.left: glass.right
        anchors.leftMargin: 6
        anchors.right: clearButton.visible ? clearButton.left : parent.right
        anchors.rightMargin: clearButton.visible ? 6 : 12
        anchors.verticalCenter: parent.verticalCenter
        padding: 0
        background: null
        placeholderText: "Rechercher..."
        placeholderTextColor: Appearance.adaptiveColor(0.3, 0.35)
        color: root.primary
        selectByMouse: true
        font.pixelSize: 13
        text: root.lists.searchText
        onTextEdited: root.lists.searchText = text
        onActiveFocusChanged: root.contentView.isTopBarSearchFocused = activeFocus
    }

    Item {
        id: clearButton
        objectName: "headerSearchClearButton"
        visible: root.lists.searchText.length > 0
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 13
        height: 13
        SymbolIcon {
            anchors.fill: parent
            symbol: "xmark.circle.fill"
            size: 13
            color: Qt.rgba(root.primary.r, root.primary.g, root.primary.b, root.primary.a * 0.45)
        }
        KeyboardClickArea {
            id: clearArea
            objectName: "headerSearchClearArea"
            anchors.margins: -3
            cornerRadius: 8
            Accessible.name: "Effacer la recherche"
            onActivated: {
                // From the keyboard, the field takes the focus of the
                // cross that goes away.
                const fromKeyboard = clearArea.activeFocus
                root.contentView.navigation.clearSearchText()
                if (fromKeyboard)
                    field.forceActiveFocus(Qt.TabFocusReason)
            }
        }
    }
}
