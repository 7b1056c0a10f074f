import QtQuick

// A symbol at a point size, in one colour.
Item {
    id: root
    property string symbol: ""
    property real size: 14
    property color color: "black"

    implicitWidth: size
    implicitHeight: size

    Image {
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        smooth: true
        cache: true
        sourceSize.width: Math.ceil(root.size * Screen.devicePixelRatio)
        sourceSize.height: Math.ceil(root.size * Screen.devicePixelRatio)
        source: root.symbol.length === 0 ? ""
              : "image://symbol/" + root.symbol + "?color=" + encodeURIComponent(root.color.toString())
    }
}
