import QtQuick
import VelbraZevi

// A session's round picture (already cut to a circle), or the gradient
// placeholder with a person symbol.
Item {
    id: root
    // "" for the placeholder.
    property string source: ""
    property real side: 20
    property color gradientStart: Qt.rgba(0.22, 0.52, 1.0, 1)
    property color gradientEnd: Qt.rgba(0.48, 0.3, 0.98, 1)
    readonly property bool hasPicture: source.length > 0 && picture.status === Image.Ready

    implicitWidth: side
    implicitHeight: side

    GradientRect {
        objectName: "avatarPlaceholder"
        anchors.fill: parent
        visible: !root.hasPicture
        radius: root.side / 2
        fillAxis: GradientRect.Diagonal
        fillColors: [root.gradientStart, root.gradientEnd]
        SymbolIcon {
            anchors.centerIn: parent
            symbol: "person.fill"
            size: 10
            color: "white"
        }
    }

    Image {
        id: picture
        objectName: "avatarPicture"
        anchors.fill: parent
        visible: root.hasPicture
        source: root.source
        fillMode: Image.PreserveAspectCrop
        smooth: true
        mipmap: true
    }
}
