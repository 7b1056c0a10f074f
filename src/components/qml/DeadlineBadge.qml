import QtQuick
import VelbraZevi

// How close a document's deadline is: the text in its colour on a faint
// capsule of the same colour. tone: "red", "orange" or "green".
Rectangle {
    id: root
    property string text: ""
    property string tone: "green"
    readonly property color toneColor: tone === "red" ? Appearance.systemRed
                                     : tone === "orange" ? Appearance.systemOrange : Appearance.systemGreen

    objectName: "deadlineBadge"
    visible: text.length > 0
    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6
    radius: height / 2
    color: Qt.rgba(toneColor.r, toneColor.g, toneColor.b, 0.15)

    Text {
        id: label
        objectName: "deadlineBadgeText"
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: root.toneColor
    }
}
