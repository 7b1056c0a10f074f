import QtQuick

// An indeterminate progress bar: a segment that runs along its track.
Item {
    id: root
    property color color: "white"
    implicitWidth: 220
    implicitHeight: 4
    clip: true

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.color
        opacity: 0.15
    }
    Rectangle {
        id: chunk
        width: root.width * 0.3
        height: root.height
        radius: height / 2
        color: root.color
        NumberAnimation on x {
            from: -chunk.width
            to: root.width
            duration: 1200
            loops: Animation.Infinite
            easing.type: Easing.InOutQuad
            running: root.visible
        }
    }
}
