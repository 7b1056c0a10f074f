import QtQuick
import VelbraZevi

// A brand's picture: its logo in white on the brand's colour, or its initials
// when the logo is not embedded. `asset` is the stored name ("icon_github").
Rectangle {
    id: root
    property string asset: ""
    property real size: 54
    readonly property var logo: Pickers.brandLogo(asset)

    objectName: "brandLogoTile"
    implicitWidth: size
    implicitHeight: size
    radius: size / 2
    color: logo.color
    border.width: 1
    border.color: Appearance.adaptiveColor(0.08, 0.12)

    Image {
        objectName: "brandLogoImage"
        visible: root.logo.logo.length > 0
        anchors.centerIn: parent
        width: root.size * 0.5
        height: width
        sourceSize.width: Math.ceil(width * Screen.devicePixelRatio)
        sourceSize.height: Math.ceil(height * Screen.devicePixelRatio)
        fillMode: Image.PreserveAspectFit
        source: root.logo.logo
        smooth: true
    }
    Text {
        objectName: "brandMonogram"
        visible: root.logo.logo.length === 0
        anchors.centerIn: parent
        text: root.logo.monogram
        textFormat: Text.PlainText
        font.pixelSize: root.size * (text.length > 2 ? 0.26 : 0.34)
        font.weight: Font.Bold
        color: "white"
    }
}
