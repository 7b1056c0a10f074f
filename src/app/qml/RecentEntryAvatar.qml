import QtQuick
import VelbraZevi

// The round photo of a recent session; a faint circle when the bytes give no image.
Item {
    id: root
    objectName: "recentEntryAvatar"
    // An image source made of the photo's bytes.
    property string source: ""
    property real size: 84

    implicitWidth: size
    implicitHeight: size

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        visible: !photo.ready
        color: Appearance.secondaryTextColor
        opacity: 0.15
    }
    CircleImage {
        id: photo
        anchors.fill: parent
        source: root.source
    }
}
