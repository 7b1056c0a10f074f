import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The header row of a detail panel's section: symbol, bold title, an optional
// count in a capsule, and a chevron that turns when the section is open.
RowLayout {
    id: root
    property string symbol: ""
    property string title: ""
    // The count badge; empty for none (panels pass none for an empty section).
    property string badge: ""
    property bool isExpanded: false

    objectName: "detailSectionHeader"
    spacing: 8

    SymbolIcon {
        symbol: root.symbol
        size: 14
        color: Appearance.primaryTextColor
        opacity: 0.75
    }
    Text {
        objectName: "detailSectionTitle"
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: 15
        font.weight: Font.Bold
        color: Appearance.primaryTextColor
    }
    Rectangle {
        objectName: "detailSectionBadge"
        visible: root.badge.length > 0
        implicitWidth: badgeText.implicitWidth + 16
        implicitHeight: badgeText.implicitHeight + 6
        radius: height / 2
        color: Appearance.subtleFill
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: root.badge
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: Appearance.primaryTextColor
            opacity: 0.85
        }
    }
    Item { Layout.fillWidth: true }
    SymbolIcon {
        objectName: "detailSectionChevron"
        symbol: "chevron.down"
        size: 12
        color: Appearance.primaryTextColor
        opacity: 0.5
        rotation: root.isExpanded ? 180 : 0
        Behavior on rotation { NumberAnimation { duration: 220; easing.type: Easing.OutQuad } }
    }
}
