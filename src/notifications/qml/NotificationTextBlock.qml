import QtQuick
import VelbraZevi

// Title, message (one line in a toast, two in the centre) and the day pill of a dated item.
Column {
    id: root
    required property notificationRow notification
    property bool compact: false

    spacing: 4

    Text {
        objectName: "notificationTitle"
        width: parent.width
        text: root.notification.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Appearance.primaryTextColor
    }
    Text {
        objectName: "notificationMessage"
        width: parent.width
        text: root.notification.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        maximumLineCount: root.compact ? 1 : 2
        font.pixelSize: 12
        color: Appearance.secondaryTextColor
    }
    Rectangle {
        objectName: "notificationDayPill"
        visible: root.notification.dayText.length > 0
        implicitWidth: dayLabel.implicitWidth + 12
        implicitHeight: dayLabel.implicitHeight + 4
        radius: height / 2
        color: Qt.rgba(root.notification.tint.r, root.notification.tint.g, root.notification.tint.b, 0.12)
        Text {
            id: dayLabel
            anchors.centerIn: parent
            text: root.notification.dayText
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.Medium
            color: root.notification.tint
        }
    }
}
