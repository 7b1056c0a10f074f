import QtQuick

// The ring that shows which control of the wizard has the keyboard focus.
Rectangle {
    property Item target: parent
    property real cornerRadius: 12
    // Whose focus it shows: the target's, unless told otherwise.
    property bool active: target !== null && target.activeFocus

    anchors.fill: target
    anchors.margins: -3
    radius: cornerRadius + 3
    color: "transparent"
    border.width: 2
    border.color: Qt.rgba(0.3, 0.55, 1.0, 0.85)
    visible: active
    z: 10
}
