import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The footer button of the form: the glass button, reachable with Tab,
// pressed with Space or Return, ringed while it has the focus.
FocusScope {
    id: root
    property alias title: glass.title
    property alias systemImage: glass.systemImage
    property alias isLoading: glass.isLoading
    signal clicked()
    objectName: "stockFooterButton"
    activeFocusOnTab: true
    implicitWidth: 200
    implicitHeight: glass.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: glass.title
    Keys.onSpacePressed: if (!glass.isLoading) root.clicked()
    Keys.onReturnPressed: if (!glass.isLoading) root.clicked()
    Keys.onEnterPressed: if (!glass.isLoading) root.clicked()

    GlassButton {
        id: glass
        anchors.fill: parent
        onClicked: root.clicked()
    }
    DropdownFocusFrame { shown: root.activeFocus; cornerRadius: 16 }
}
