import QtQuick
import VelbraZevi

// A client's round picture: the photo through the image cache, else a person
// symbol on a faint circle.
Item {
    id: root
    property url photoUrl
    property real side: 42
    readonly property bool hasPhoto: photo.loaded

    objectName: "clientAvatar"
    implicitWidth: side
    implicitHeight: side

    RoundImage {
        id: photo
        objectName: "recordPhoto"
        visible: root.hasPhoto
        anchors.fill: parent
        url: root.photoUrl
    }
    Rectangle {
        objectName: "clientAvatarPlaceholder"
        visible: !root.hasPhoto
        anchors.fill: parent
        radius: width / 2
        color: Appearance.subtleFill
        SymbolIcon {
            anchors.centerIn: parent
            symbol: "person.crop.circle"
            size: root.side * 0.55
            color: Appearance.primaryTextColor
            opacity: 0.5
        }
    }
}
