import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One link column of the personal event editor: its caption over a button
// that sums up the selection and opens a searchable checklist.
ColumnLayout {
    id: root
    property string caption: ""
    property CalendarLinkPicker picker: null
    readonly property color secondary: Appearance.adaptiveColor(0.62, 0.65)
    readonly property alias isOpen: panel.opened

    spacing: 4

    Text {
        text: root.caption
        textFormat: Text.PlainText
        font.pixelSize: 10
        font.weight: Font.Medium
        color: root.secondary
        opacity: 0.8
    }
    AbstractButton {
        id: field
        objectName: "calendarLinkButton"
        Layout.fillWidth: true
        implicitHeight: fieldRow.implicitHeight + 12
        focusPolicy: Qt.StrongFocus
        onClicked: {
            if (root.picker)
                root.picker.open()
            panel.open()
        }
        background: Rectangle {
            radius: 8
            color: Appearance.subtleFill
            border.width: field.visualFocus ? 2 : 0
            border.color: Appearance.accentColor
        }
        contentItem: Item {
            RowLayout {
                id: fieldRow
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 4
                Text {
                    objectName: "calendarLinkSummary"
                    Layout.fillWidth: true
                    text: root.picker ? root.picker.summary : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    color: root.picker && !root.picker.summaryIsPlaceholder ? Appearance.primaryTextColor : root.secondary
                }
                SymbolIcon { symbol: "chevron.up.chevron.down"; size: 10; color: root.secondary }
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    Popup {
        id: panel
        objectName: "calendarLinkPopup"
        parent: field
        y: field.height + 6
        width: 320
        padding: 0
        focus: true
        onOpened: search.forceActiveFocus(Qt.TabFocusReason)
        background: Rectangle {
            radius: 10
            color: Appearance.isLight ? Qt.rgba(0.97, 0.97, 0.98, 1) : Qt.rgba(0.17, 0.17, 0.2, 1)
            border.width: 1
            border.color: Appearance.adaptiveColor(0.1, 0.12)
        }
        contentItem: ColumnLayout {
            spacing: 0
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: searchRow.implicitHeight + 16
                color: Appearance.subtleFill
                radius: 10
                RowLayout {
                    id: searchRow
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    spacing: 6
                    SymbolIcon { symbol: "magnifyingglass"; size: 12; color: root.secondary }
                    TextField {
                        id: search
                        objectName: "calendarLinkSearch"
                        Layout.fillWidth: true
                        PlainPlaceholder { text: root.picker ? root.picker.searchPlaceholder : "" }
                        placeholderTextColor: root.secondary
                        text: root.picker ? root.picker.searchText : ""
                        onTextEdited: root.picker.searchText = text
                        color: Appearance.primaryTextColor
                        font.pixelSize: 13
                        padding: 0
                        background: null
                    }
                    AbstractButton {
                        objectName: "calendarLinkClearSearch"
                        visible: search.text.length > 0
                        implicitWidth: 16
                        implicitHeight: 16
                        focusPolicy: Qt.NoFocus
                        onClicked: root.picker.searchText = ""
                        contentItem: SymbolIcon { symbol: "xmark.circle.fill"; size: 12; color: root.secondary }
                        background: null
                    }
                }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Appearance.adaptiveColor(0.1, 0.12) }
            ListView {
                id: list
                objectName: "calendarLinkList"
                // No rows made ahead of sight (see PageListView).
                cacheBuffer: 0
                visible: count > 0
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                implicitHeight: Math.min(contentHeight, 280)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.picker ? root.picker.rows : null
                ScrollBar.vertical: ScrollBar { policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
                delegate: AbstractButton {
                    id: row
                    objectName: "calendarLinkRow"
                    required property string key
                    required property string label
                    required property string symbol
                    required property bool selected
                    required property bool avatar
                    required property string photoURL
                    required property int index
                    width: ListView.view.width
                    implicitHeight: rowLayout.implicitHeight + 12
                    hoverEnabled: true
                    // Tab goes down the rows inside the open list; the focused one is scrolled into sight.
                    focusPolicy: Qt.TabFocus
                    Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked()
                    onActiveFocusChanged: if (activeFocus) ListView.view.positionViewAtIndex(index, ListView.Contain)
                    FocusRing { shown: row.visualFocus; anchors.margins: 1; cornerRadius: 4 }
                    text: label
                    onClicked: root.picker.toggle(key)
                    background: Rectangle { color: row.hovered ? Appearance.adaptiveColor(0.04, 0.06) : "transparent" }
                    contentItem: Item {
                        RowLayout {
                            id: rowLayout
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 12
                            spacing: 8
                            SymbolIcon {
                                symbol: row.selected ? "checkmark.square.fill" : "square"
                                size: 13
                                color: row.selected ? Qt.rgba(0.22, 0.52, 1.0, 1) : root.secondary
                            }
                            Item {
                                implicitWidth: 20
                                implicitHeight: 20
                                SymbolIcon { visible: !row.avatar; anchors.centerIn: parent; symbol: row.symbol; size: 11; color: root.secondary }
                                ClientAvatar { visible: row.avatar; anchors.centerIn: parent; side: 20; photoUrl: row.photoURL }
                            }
                            Text {
                                objectName: "calendarLinkRowLabel"
                                Layout.fillWidth: true
                                text: row.label
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 13
                                font.weight: row.selected ? Font.DemiBold : Font.Normal
                                color: Appearance.primaryTextColor
                            }
                        }
                    }
                }
            }
            Text {
                objectName: "calendarLinkEmpty"
                visible: list.count === 0
                Layout.fillWidth: true
                Layout.topMargin: 12
                Layout.bottomMargin: 12
                horizontalAlignment: Text.AlignHCenter
                text: root.picker ? root.picker.emptyText : ""
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: root.secondary
            }
        }
    }
}
