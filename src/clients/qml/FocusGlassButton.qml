import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The glass button of the forms, reachable with Tab, showing its focus, and
// pressed with Space or Return.
FocusScope {
    id: root
    property alias title: button.title
    property alias systemImage: button.systemImage
    property alias isLoading: button.isLoading
    property alias isSelected: button.isSelected
    signal clicked()

    activeFocusOnTab: true
    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: title
    Keys.onSpacePressed: if (!isLoading) root.clicked()
    Keys.onReturnPressed: if (!isLoading) root.clicked()
    Keys.onEnterPressed: if (!isLoading) root.clicked()

    GlassButton {
        id: button
        anchors.fill: parent
        onClicked: root.clicked()
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: 19
        color: "transparent"
        border.width: 2
        border.color: Appearance.accentColor
        visible: root.activeFocus
    }
}
