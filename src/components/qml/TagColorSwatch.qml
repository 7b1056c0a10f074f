import QtQuick
import QtQuick.Controls
import VelbraZevi

// One of the ten colours of a tag: a dot with a check mark when chosen; its
// French name shows on hover.
Rectangle {
    id: root
    property string colorOption: "gray"
    property bool isSelected: false
    readonly property string helpText: RecordViews.colorOptionName(colorOption)
    signal picked(string colorOption)

    objectName: "tagColorSwatch"
    implicitWidth: 16
    implicitHeight: 16
    radius: 8
    color: Appearance.tagColor(colorOption)
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: helpText
    Accessible.checked: isSelected
    Keys.onSpacePressed: root.picked(root.colorOption)
    Keys.onReturnPressed: root.picked(root.colorOption)
    Keys.onEnterPressed: root.picked(root.colorOption)

    FocusRing { shown: root.activeFocus; cornerRadius: 8 }

    SymbolIcon {
        objectName: "swatchCheckmark"
        visible: root.isSelected
        anchors.centerIn: parent
        symbol: "checkmark"
        size: 8
        color: "white"
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.picked(root.colorOption)
    }
    ToolTip.visible: mouse.containsMouse
    ToolTip.delay: 500
    ToolTip.text: helpText
}
