import QtQuick
import VelbraZevi

// The application logo: the session's own logo when it gives an image, else the
// built-in one; resizable, its aspect kept inside the frame its user gives it.
Image {
    id: root
    objectName: "appLogoImage"
    required property ContentView contentView

    source: contentView.appLogoSource
    fillMode: Image.PreserveAspectFit
    sourceSize: Qt.size(Math.max(1, width) * 2, Math.max(1, height) * 2)
    smooth: true
    mipmap: true
    asynchronous: false
}
