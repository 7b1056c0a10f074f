import QtQuick

// An indeterminate linear progress bar: a segment that sweeps the track.
Item {
    id: root
    property color tint: "white"
    property bool running: visible

    implicitWidth: 220
    implicitHeight: 4

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.18)
        clip: true

        Rectangle {
            id: segment
            width: root.width * 0.32
            height: parent.height
            radius: height / 2
            color: root.tint
            x: -width
            SequentialAnimation on x {
                running: root.running
                loops: Animation.Infinite
                NumberAnimation {
                    from: -segment.width
                    to: root.width
                    duration: 1100
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }
}
