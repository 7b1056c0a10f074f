import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

T.Menu {
    id: control

    // As wide as its widest line.
    readonly property real widestItem: {
        let widest = 0
        for (let i = 0; i < count; ++i) {
            const item = itemAt(i)
            if (item)
                widest = Math.max(widest, item.implicitWidth)
        }
        return widest
    }
    implicitWidth: Math.max(220, widestItem + leftPadding + rightPadding)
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
        radius: 8
        color: "#2c2c2e"
        border.color: Qt.rgba(1, 1, 1, 0.10)
    }
}
