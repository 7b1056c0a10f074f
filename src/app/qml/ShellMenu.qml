import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

T.Menu {
    id: control

    implicitWidth: Math.max(240, contentWidth + leftPadding + rightPadding)
    implicitHeight: contentHeight + topPadding + bottomPadding
    padding: 5
    margins: 0
    overlap: 4

    delegate: ShellMenuItem {}

    contentItem: ListView {
        implicitHeight: contentHeight
        model: control.contentModel
        interactive: false
        clip: true
        currentIndex: control.currentIndex
    }
    background: Rectangle {
        implicitWidth: 240
        radius: 8
        color: "#2c2c2e"
        border.color: Qt.rgba(1, 1, 1, 0.10)
    }
}
