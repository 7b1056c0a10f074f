import QtQuick
import QtQuick.Templates as T
import VelbraZevi

// A menu line: its title, and its shortcut on the right.
T.MenuItem {
    id: control

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 26
    leftPadding: 12
    rightPadding: 12

    readonly property string shortcutText: {
        const sequence = control.action && control.action.shortcut ? String(control.action.shortcut) : ""
        return sequence.replace("Shift", "Maj")
    }

    contentItem: Item {
        implicitWidth: title.implicitWidth + (shortcut.text ? shortcut.implicitWidth + 40 : 0) + (control.subMenu ? 40 : 0)
        implicitHeight: title.implicitHeight
        Text {
            id: title
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            textFormat: Text.PlainText
            font: control.font
            color: control.highlighted && control.enabled ? "#ffffff" : (Appearance.isLight ? "#1c1c1e" : "#e5e5ea")
            opacity: control.enabled ? 1 : 0.4
        }
        Text {
            id: shortcut
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: control.shortcutText
            textFormat: Text.PlainText
            font: control.font
            color: control.highlighted && control.enabled ? "#ffffff" : (Appearance.isLight ? "#6e6e73" : "#8e8e93")
            opacity: control.enabled ? 1 : 0.4
        }
        Text {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: control.subMenu !== null
            text: "›"
            font.pixelSize: 16
            color: control.highlighted ? "#ffffff" : "#8e8e93"
        }
    }
    background: Rectangle {
        radius: 5
        color: control.highlighted && control.enabled ? Qt.rgba(0.3, 0.55, 1.0, 1) : "transparent"
    }
}
