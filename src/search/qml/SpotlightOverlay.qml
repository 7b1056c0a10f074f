import QtQuick
import QtQuick.Controls
import VelbraZevi

// The global search over the whole window: a dimmed backdrop, the search bar,
// and the hits grouped by category. The arrows move through the hits, Return
// opens the current one, Escape closes; Tab turns among the field and the
// buttons of the overlay.
FocusTrap {
    id: root
    objectName: "spotlightOverlay"
    required property SearchState search

    readonly property color secondary: Appearance.adaptiveColor(0.62, 0.65)

    visible: opacity > 0
    opacity: search.isSpotlightOpen ? 1 : 0
    enabled: search.isSpotlightOpen
    holding: search.isSpotlightOpen
    Behavior on opacity { NumberAnimation { duration: root.search.isSpotlightOpen ? 200 : 180 } }
    // Escape closes from its buttons as from the field.
    Keys.onEscapePressed: root.search.dismissSpotlight()

    // The material under the dimming: the window's own fill, opaque, so that
    // no text of the page below shows through the rows.
    Rectangle {
        objectName: "spotlightMaterial"
        anchors.fill: parent
        color: Appearance.windowGradientStart
    }

    Rectangle {
        objectName: "spotlightBackdrop"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, Appearance.isLight ? 0.22 : 0.55)
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: (wheel) => wheel.accepted = true
            onClicked: root.search.dismissSpotlight()
        }
    }

    Column {
        id: column
        x: 32
        y: 22
        width: parent.width - 64
        spacing: 16

        Rectangle {
            id: bar
            objectName: "spotlightBar"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(720, parent.width)
            height: 56
            radius: 18
            color: Appearance.panelSurfaceColor
            border.width: 1
            border.color: Qt.rgba(root.secondary.r, root.secondary.g, root.secondary.b, 0.2)
            MouseArea { anchors.fill: parent; onClicked: field.forceActiveFocus() }

            Row {
                x: 18
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 36
                spacing: 12
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "magnifyingglass"
                    size: 18
                    color: root.secondary
                }
                TextField {
                    id: field
                    objectName: "spotlightField"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 30 - (clearButton.visible ? clearButton.width + 12 : 0)
                    placeholderText: "Rechercher une activité, un client, une facture…"
                    placeholderTextColor: root.secondary
                    color: Appearance.primaryTextColor
                    font.pixelSize: 18
                    background: null
                    text: root.search.spotlightQuery
                    onTextEdited: root.search.spotlightQuery = text
                    Keys.onDownPressed: root.search.moveCurrentHit(1)
                    Keys.onUpPressed: root.search.moveCurrentHit(-1)
                    Keys.onReturnPressed: root.search.openCurrentHit()
                    Keys.onEnterPressed: root.search.openCurrentHit()
                    Keys.onEscapePressed: root.search.dismissSpotlight()
                }
                Item {
                    id: clearButton
                    objectName: "spotlightClearButton"
                    visible: root.search.spotlightQuery.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    SymbolIcon {
                        anchors.centerIn: parent
                        symbol: "xmark.circle.fill"
                        size: 16
                        color: root.secondary
                    }
                    KeyboardClickArea {
                        objectName: "spotlightClearArea"
                        cursorShape: Qt.ArrowCursor
                        cornerRadius: 10
                        Accessible.name: "Effacer la recherche"
                        onActivated: {
                            root.search.clearQuery()
                            field.forceActiveFocus()
                        }
                    }
                    ToolTip.visible: clearHover.hovered
                    ToolTip.text: "Effacer la recherche"
                    HoverHandler { id: clearHover }
                }
            }
        }

        Item {
            objectName: "spotlightEmptyState"
            visible: root.search.showsResults && !root.search.hasHits
            width: parent.width
            height: visible ? emptyColumn.implicitHeight + 120 : 0
            Column {
                id: emptyColumn
                anchors.centerIn: parent
                spacing: 10
                SymbolIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    symbol: "magnifyingglass"
                    size: 32
                    color: root.secondary
                }
                Text {
                    objectName: "spotlightEmptyText"
                    text: root.search.emptyText
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: root.secondary
                }
            }
        }

        ListView {
            id: results
            objectName: "spotlightResults"
            // No rows made ahead of sight (see PageListView).
            cacheBuffer: 0
            visible: root.search.showsResults && root.search.hasHits
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(720, parent.width)
            height: Math.min(contentHeight + 24, root.height - bar.height - 22 - 16 - 24)
            clip: true
            spacing: 8
            boundsBehavior: Flickable.StopAtBounds
            model: root.search.rows
            currentIndex: root.search.currentRow
            highlightFollowsCurrentItem: false
            onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)
            ScrollBar.vertical: ScrollBar {}
            delegate: SpotlightRow {
                width: results.width
                search: root.search
            }
        }
    }

    Rectangle {
        objectName: "spotlightCloseButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 18
        anchors.rightMargin: 18
        width: 28
        height: 28
        radius: 14
        color: Appearance.panelSurfaceColor
        border.width: 1
        border.color: Qt.rgba(root.secondary.r, root.secondary.g, root.secondary.b, 0.3)
        SymbolIcon {
            anchors.centerIn: parent
            symbol: "xmark"
            size: 11
            color: Appearance.primaryTextColor
        }
        KeyboardClickArea {
            objectName: "spotlightCloseArea"
            cursorShape: Qt.ArrowCursor
            Accessible.name: "Fermer la recherche"
            onActivated: root.search.dismissSpotlight()
        }
        ToolTip.visible: closeHover.hovered
        ToolTip.text: "Fermer la recherche"
        HoverHandler { id: closeHover }
    }

    // The field takes the focus as the overlay opens, so that what a user
    // types right after the shortcut reaches it; and again when the search
    // state asks for it (the state's request comes a moment later, and not
    // at all when its flag was left set).
    onEnabledChanged: {
        if (enabled)
            root.takeKeyboard(field)
    }
    Connections {
        target: root.search
        function onSpotlightFieldFocusedChanged() {
            if (root.search.spotlightFieldFocused)
                field.forceActiveFocus()
        }
    }
}
