import QtQuick
import Qt5Compat.GraphicalEffects

// An image filling a square (aspect kept, overflow cut), clipped to a circle.
// `ready` tells whether the source gave an image.
Item {
    id: root
    property string source: ""
    readonly property bool ready: image.status === Image.Ready

    Image {
        id: image
        anchors.fill: parent
        source: root.source
        fillMode: Image.PreserveAspectCrop
        sourceSize: Qt.size(root.width * 2, root.height * 2)
        asynchronous: false
        smooth: true
        visible: false
    }
    Rectangle {
        id: mask
        anchors.fill: parent
        radius: width / 2
        visible: false
    }
    OpacityMask {
        anchors.fill: parent
        source: image
        maskSource: mask
        visible: root.ready
    }
}
