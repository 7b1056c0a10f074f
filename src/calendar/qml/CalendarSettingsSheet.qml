import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Paramètres du calendrier": the personal tags and the filters of the
// calendar in the user's order. Every change is saved at once.
FocusScope {
    id: root
    property SheetsState sheets: null
    property string sheetKey: ""
    property string kind: ""
    property bool editing: false
    property string title: ""
    property var payload
    readonly property CalendarSettings settings: payload as CalendarSettings
    readonly property color secondary: Appearance.adaptiveColor(0.62, 0.65)
    readonly property real rowHeight: 38
    // Past these, a list scrolls within its own frame.
    readonly property int tagRowsShown: 8
    readonly property int filterRowsShown: 12
    // The drag of a filter row: where it started and where it would land.
    property int dragFrom: -1
    property int dragTo: -1

    objectName: "calendarSettingsSheet"
    implicitWidth: 480
    implicitHeight: 640

    FocusFollower { flickable: scroller }
    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        clip: true
        interactive: root.dragFrom < 0
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: SheetScrollBar {}

        ColumnLayout {
            id: column
            x: 24
            y: 24
            width: scroller.width - 48
            spacing: 20

            RowLayout {
                Layout.fillWidth: true
                Text {
                    text: "Paramètres du calendrier"
                    font.pixelSize: 22
                    font.weight: Font.Bold
                    color: Appearance.primaryTextColor
                }
                Item { Layout.fillWidth: true }
                SheetCloseButton { focusPolicy: Qt.TabFocus; onClicked: root.settings.close() }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12
                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        text: "Tags personnalisés"
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: Appearance.primaryTextColor
                    }
                    Item { Layout.fillWidth: true }
                    AbstractButton {
                        id: addTagButton
                        objectName: "calendarAddTagButton"
                        enabled: root.settings && !root.settings.showAddCalendarTagInline
                        opacity: enabled ? 1 : 0.4
                        implicitWidth: 24
                        implicitHeight: 24
                        focusPolicy: Qt.TabFocus
                        Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked()
                        FocusRing { shown: parent.visualFocus; cornerRadius: 12 }
                        onClicked: root.settings.openNewCalendarTagForm()
                        contentItem: SymbolIcon { symbol: "plus.circle.fill"; size: 18; color: Appearance.accentColor }
                        background: null
                    }
                }
                Rectangle {
                    objectName: "calendarTagForm"
                    visible: root.settings && root.settings.showAddCalendarTagInline
                    // The keyboard follows the form: into its name, then back to "+".
                    onVisibleChanged: if (visible) tagName.forceActiveFocus(); else if (root.visible) addTagButton.forceActiveFocus()
                    Layout.fillWidth: true
                    implicitHeight: formColumn.implicitHeight + 24
                    radius: 10
                    color: Appearance.subtleFill
                    ColumnLayout {
                        id: formColumn
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 10
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 10
                            TextField {
                                id: tagName
                                objectName: "calendarTagNameField"
                                Layout.fillWidth: true
                                placeholderText: "Nom du tag"
                                placeholderTextColor: root.secondary
                                color: Appearance.primaryTextColor
                                font.pixelSize: 13
                                text: root.settings ? root.settings.calendarTagFormName : ""
                                onTextEdited: root.settings.editTagName(text)
                                onAccepted: if (root.settings.canAddTag) root.settings.addCalendarTag()
                                background: Rectangle {
                                    radius: 6
                                    color: Appearance.panelSurfaceColor
                                    border.width: 1
                                    border.color: tagName.activeFocus ? Appearance.accentColor : Appearance.adaptiveColor(0.12, 0.16)
                                }
                            }
                            Row {
                                spacing: 6
                                Repeater {
                                    model: root.settings ? root.settings.palette : []
                                    delegate: AbstractButton {
                                        required property string modelData
                                        objectName: "calendarTagSwatch"
                                        implicitWidth: 20
                                        implicitHeight: 20
                                        focusPolicy: Qt.TabFocus
                                        Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked()
                                        FocusRing { shown: parent.visualFocus; cornerRadius: 10 }
                                        onClicked: root.settings.pickTagColor(modelData)
                                        background: Rectangle {
                                            radius: 10
                                            color: Appearance.colorFromHex(modelData)
                                            Rectangle {
                                                anchors.fill: parent
                                                radius: 10
                                                color: "transparent"
                                                border.width: 2
                                                border.color: "white"
                                                opacity: root.settings && root.settings.calendarTagFormHex === modelData ? 0.9 : 0
                                            }
                                        }
                                    }
                                }
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            AbstractButton {
                                objectName: "calendarTagCancel"
                                focusPolicy: Qt.TabFocus
                                Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked()
                                FocusRing { shown: parent.visualFocus }
                                onClicked: root.settings.cancelNewCalendarTagForm()
                                contentItem: Text { text: "Annuler"; font.pixelSize: 13; color: root.secondary }
                                background: null
                            }
                            Item { Layout.fillWidth: true }
                            AbstractButton {
                                objectName: "calendarTagAdd"
                                enabled: root.settings && root.settings.canAddTag
                                opacity: enabled ? 1 : 0.5
                                focusPolicy: Qt.TabFocus
                                Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked()
                                FocusRing { shown: parent.visualFocus; cornerRadius: 8 }
                                topPadding: 6; bottomPadding: 6; leftPadding: 12; rightPadding: 12
                                onClicked: root.settings.addCalendarTag()
                                contentItem: Text { text: "Ajouter"; font.pixelSize: 13; font.weight: Font.DemiBold; color: "white" }
                                background: Rectangle { radius: 8; color: Appearance.accentColor }
                            }
                        }
                    }
                }
                EmptyStateNote {
                    objectName: "calendarTagsEmpty"
                    visible: root.settings && root.settings.tags.count === 0 && !root.settings.showAddCalendarTagInline
                    Layout.fillWidth: true
                    text: "Aucun tag. Créez-en un avec le bouton +."
                }
                // The rows are made as they come into sight: a session may
                // hold a great many tags. A few show whole, more scroll.
                ListView {
                    id: tagList
                    objectName: "calendarTagList"
                    readonly property int shownRows: Math.min(count, root.tagRowsShown)
                    visible: count > 0
                    Layout.fillWidth: true
                    implicitHeight: shownRows * root.rowHeight + Math.max(0, shownRows - 1) * spacing
                    spacing: 12
                    clip: true
                    interactive: count > root.tagRowsShown
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: SheetScrollBar {}
                    model: root.settings ? root.settings.tags : null
                    // Tab goes from row to row through the whole list, not
                    // only the rows made so far.
                    function focusRow(row, reason) {
                        if (row < 0 || row >= count)
                            return false
                        positionViewAtIndex(row, ListView.Contain)
                        const item = itemAtIndex(row)
                        if (!item)
                            return false
                        item.bin.forceActiveFocus(reason)
                        return true
                    }
                    delegate: Rectangle {
                        id: tagRow
                        required property int index
                        required property string key
                        required property string label
                        required property string hex
                        readonly property Item bin: tagBin
                        objectName: "calendarTagRow"
                        width: ListView.view.width
                        height: root.rowHeight
                        radius: 10
                        color: Appearance.panelSurfaceColor
                        RowLayout {
                            id: tagRowLayout
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 12
                            spacing: 10
                            Rectangle { width: 12; height: 12; radius: 6; color: Appearance.colorFromHex(tagRow.hex) }
                            Text {
                                Layout.fillWidth: true
                                text: tagRow.label
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 13
                                font.weight: Font.Medium
                                color: Appearance.primaryTextColor
                            }
                            AbstractButton {
                                id: tagBin
                                objectName: "calendarTagDelete"
                                implicitWidth: 22
                                implicitHeight: 22
                                focusPolicy: Qt.TabFocus
                                Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked()
                                FocusRing { shown: parent.visualFocus; cornerRadius: 11 }
                                onActiveFocusChanged: if (activeFocus) tagList.positionViewAtIndex(tagRow.index, ListView.Contain)
                                // Past the last row, the filters: the rows made in another
                                // order would lead the focus back into the list.
                                Keys.onTabPressed: (event) => { event.accepted = tagList.focusRow(tagRow.index + 1, Qt.TabFocusReason) || filterList.focusRow(0, Qt.TabFocusReason) }
                                Keys.onBacktabPressed: (event) => { event.accepted = tagList.focusRow(tagRow.index - 1, Qt.BacktabFocusReason) }
                                onClicked: root.settings.deleteCalendarTag(tagRow.key)
                                contentItem: Item {
                                    SymbolIcon { anchors.centerIn: parent; symbol: "trash"; size: 12; color: Appearance.systemRed; opacity: 0.7 }
                                }
                                background: null
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12
                Text {
                    text: "Filtres & ordre d'affichage"
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: Appearance.primaryTextColor
                }
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: "Désactivez un filtre pour masquer ses événements du calendrier et de la synchronisation avec le calendrier du système. Glissez pour réordonner."
                    font.pixelSize: 11
                    color: root.secondary
                    opacity: 0.7
                }
                Rectangle {
                    objectName: "calendarFilterList"
                    Layout.fillWidth: true
                    implicitHeight: Math.min(filterList.count, root.filterRowsShown) * root.rowHeight + 8
                    radius: 12
                    color: Appearance.panelSurfaceColor
                    clip: true
                    // One row per tag besides the categories: made as they
                    // come into sight, a dozen in view, the others scrolled to.
                    ListView {
                        id: filterList
                        objectName: "calendarFilterRows"
                        y: 4
                        width: parent.width
                        height: parent.height - 8
                        clip: true
                        interactive: root.dragFrom < 0 && count > root.filterRowsShown
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollBar.vertical: SheetScrollBar {}
                        model: root.settings ? root.settings.filters : null
                        // Tab goes from row to row through the whole list, not
                        // only the rows made so far.
                        function focusRow(row, reason) {
                            if (row < 0 || row >= count)
                                return false
                            positionViewAtIndex(row, ListView.Contain)
                            const item = itemAtIndex(row)
                            if (!item)
                                return false
                            item.toggle.forceActiveFocus(reason)
                            return true
                        }
                        delegate: Item {
                            id: filterRow
                            required property int index
                            required property string key
                            required property string label
                            required property string hex
                            required property bool selected
                            readonly property Item toggle: filterSwitch
                            objectName: "calendarFilterRow"
                            width: filterList.width
                            height: root.rowHeight
                            Rectangle {
                                anchors.fill: parent
                                color: root.dragFrom === filterRow.index ? Appearance.subtleFill : "transparent"
                            }
                            Rectangle {
                                visible: root.dragFrom >= 0 && root.dragTo === filterRow.index && root.dragTo !== root.dragFrom
                                x: 12
                                width: parent.width - 24
                                height: 2
                                y: root.dragTo > root.dragFrom ? parent.height - 1 : -1
                                color: Appearance.accentColor
                            }
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 12
                                anchors.rightMargin: 8
                                spacing: 10
                                Item {
                                    objectName: "calendarFilterHandle"
                                    implicitWidth: 18
                                    implicitHeight: parent.height
                                    SymbolIcon { anchors.centerIn: parent; symbol: "line.3.horizontal"; size: 12; color: root.secondary; opacity: 0.5 }
                                    MouseArea {
                                        anchors.fill: parent
                                        cursorShape: Qt.SizeVerCursor
                                        onPressed: { root.dragFrom = filterRow.index; root.dragTo = filterRow.index }
                                        onPositionChanged: (mouse) => {
                                            const y = mapToItem(filterList.contentItem, mouse.x, mouse.y).y
                                            root.dragTo = Math.max(0, Math.min(root.settings.filters.count - 1, Math.floor(y / root.rowHeight)))
                                        }
                                        onReleased: {
                                            const from = root.dragFrom, to = root.dragTo
                                            root.dragFrom = -1; root.dragTo = -1
                                            if (from >= 0 && to >= 0 && from !== to)
                                                root.settings.moveCalendarFilters(from, to)
                                        }
                                        onCanceled: { root.dragFrom = -1; root.dragTo = -1 }
                                    }
                                }
                                Rectangle { width: 11; height: 11; radius: 5.5; color: Appearance.colorFromHex(filterRow.hex) }
                                Text {
                                    objectName: "calendarFilterLabel"
                                    Layout.fillWidth: true
                                    text: filterRow.label
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: 13
                                    color: Appearance.primaryTextColor
                                }
                                AppSwitch {
                                    id: filterSwitch
                                    objectName: "calendarFilterSwitch"
                                    padding: 2
                                    focusPolicy: Qt.TabFocus
                                    Accessible.name: filterRow.label
                                    checked: filterRow.selected
                                    onActiveFocusChanged: if (activeFocus) filterList.positionViewAtIndex(filterRow.index, ListView.Contain)
                                    Keys.onTabPressed: (event) => { event.accepted = filterList.focusRow(filterRow.index + 1, Qt.TabFocusReason) }
                                    Keys.onBacktabPressed: (event) => { event.accepted = filterList.focusRow(filterRow.index - 1, Qt.BacktabFocusReason) || tagList.focusRow(tagList.count - 1, Qt.BacktabFocusReason) }
                                    onToggled: root.settings.setCalendarFilterVisible(filterRow.key, checked)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
