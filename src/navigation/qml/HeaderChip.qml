import QtQuick
import VelbraZevi

// A chip of the page header (project tabs, client and document kinds): a
// symbol, a title and its detail (a count) at their ideal size, fainter when
// not selected.
Rectangle {
    id: root
    property string icon: ""
    property string title: ""
    property bool isSelected: false
    // The project tabs change with an ease-out of 0.22 s; the kind chips at once.
    property bool animatesSelection: false
    // A long title (a session's category) is cut, so that the header's other
    // controls stay in the window.
    property real maximumTitleWidth: 150
    // What follows the title and is never cut (a count: "(100000)"); empty for none.
    property string detail: ""
    // The narrowest the chip may be made: a few letters of the title, and the detail whole.
    readonly property real narrowestWidth: Math.min(implicitWidth, symbol.width + row.spacing + Math.min(title.implicitWidth, 40)
                                                                    + detailWidth + 28)
    readonly property real detailWidth: detail.length > 0 ? detailText.implicitWidth + 4 : 0
    signal clicked()

    objectName: "headerChip"
    // From the title's whole width, not the one it is cut to: a layout may
    // make the chip narrower than this, and the title is cut to fit.
    implicitWidth: symbol.width + row.spacing + Math.min(title.implicitWidth, maximumTitleWidth) + detailWidth + 28
    implicitHeight: row.implicitHeight + 16
    radius: 14
    color: isSelected ? (Appearance.isLight ? Qt.rgba(0, 0, 0, 0.1) : Qt.rgba(1, 1, 1, 0.12)) : Appearance.subtleFill
    Behavior on color {
        enabled: root.animatesSelection
        ColorAnimation { duration: 220; easing.type: Easing.OutQuad }
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        opacity: root.isSelected ? 1 : 0.75
        Behavior on opacity {
            enabled: root.animatesSelection
            NumberAnimation { duration: 220; easing.type: Easing.OutQuad }
        }
        SymbolIcon {
            id: symbol
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.icon
            size: 12
            color: Appearance.primaryTextColor
        }
        // The title, cut where the chip lacks room, then the detail, whole,
        // right after what the title shows of itself.
        Item {
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: (root.detail.length > 0 ? title.contentWidth : title.width) + root.detailWidth
            implicitHeight: title.implicitHeight
            Text {
                id: title
                objectName: "headerChipTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(implicitWidth, root.maximumTitleWidth,
                                            root.width - 28 - symbol.width - row.spacing - root.detailWidth))
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                font.weight: Font.Medium
                color: Appearance.primaryTextColor
            }
            Text {
                id: detailText
                objectName: "headerChipDetail"
                visible: root.detail.length > 0
                x: title.contentWidth + 4
                anchors.verticalCenter: parent.verticalCenter
                text: root.detail
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Medium
                color: Appearance.primaryTextColor
            }
        }
    }

    KeyboardClickArea {
        onActivated: root.clicked()
    }
}
