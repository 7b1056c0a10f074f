import QtQuick

// The application's logo on the launch screen: the session's own logo when it
// gives an image, else the built-in one; fitted in the item, aspect kept.
Item {
    id: root
    property string customSource: ""

    Image {
        id: custom
        anchors.fill: parent
        source: root.customSource
        fillMode: Image.PreserveAspectFit
        sourceSize: Qt.size(root.width * 2, root.height * 2)
        smooth: true
        visible: status === Image.Ready
    }
    Image {
        objectName: "builtInLogo"
        anchors.fill: parent
        visible: !custom.visible
        source: "qrc:/VelbraZevi/app/images/logo_vidurizaza.svg"
        fillMode: Image.PreserveAspectFit
        sourceSize: Qt.size(root.width * 2, root.height * 2)
        smooth: true
    }
}
