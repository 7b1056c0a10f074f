import QtQuick
import QtQuick.Controls
import VelbraZevi

// A text field of the wizard: no system chrome, a faint rounded fill and
// outline (blue while it has the focus). Return runs `submitted` when the
// field takes it for itself; otherwise the step's main button answers it.
Rectangle {
    id: root
    required property LaunchPalette look
    property alias text: field.text
    property alias placeholderText: field.placeholderText
    property alias echoMode: field.echoMode
    property alias field: field
    property real fontSize: 13
    property real horizontalPadding: 14
    property real verticalPadding: 11
    property color outlineColor: look.fgOpacity(0.08)
    // An outline that says something (a confirmation that differs) wins over the focus.
    property bool alerting: false
    property bool handlesReturn: false
    signal edited(string text)
    signal submitted()

    implicitWidth: 200
    implicitHeight: field.implicitHeight + 2 * verticalPadding
    radius: 12
    color: look.fgMixed(0.06, 0.04)
    border.width: field.activeFocus ? 1.5 : 1
    border.color: alerting || !field.activeFocus ? outlineColor : Qt.rgba(0.3, 0.55, 1.0, 0.7)

    TextField {
        id: field
        x: root.horizontalPadding
        width: root.width - 2 * root.horizontalPadding
        anchors.verticalCenter: parent.verticalCenter
        background: null
        padding: 0
        font.pixelSize: root.fontSize
        color: root.look.fg
        placeholderTextColor: root.look.fgOpacity(0.3)
        selectByMouse: true
        selectionColor: Qt.rgba(0.3, 0.55, 1.0, 0.4)
        selectedTextColor: root.look.fg
        onTextEdited: root.edited(text)
        Keys.onShortcutOverride: (event) => {
            event.accepted = root.handlesReturn && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
        }
        Keys.onReturnPressed: (event) => {
            event.accepted = root.handlesReturn
            if (root.handlesReturn)
                root.submitted()
        }
        Keys.onEnterPressed: (event) => {
            event.accepted = root.handlesReturn
            if (root.handlesReturn)
                root.submitted()
        }
    }
}
