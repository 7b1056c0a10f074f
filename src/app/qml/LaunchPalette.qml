import QtQuick

// The colours of the launch screen. They follow the session's appearance
// (`dark`), not the appearance chosen in the wizard.
QtObject {
    property bool dark: true

    readonly property color fg: dark ? Qt.rgba(1, 1, 1, 1) : Qt.rgba(0.1, 0.1, 0.12, 1)
    readonly property color accent: Qt.rgba(0.3, 0.55, 1.0, 1)
    readonly property color accentEnd: Qt.rgba(0.25, 0.45, 0.9, 1)
    readonly property color violet: Qt.rgba(0.55, 0.35, 0.95, 1)
    readonly property color orange: Qt.rgba(0.95, 0.55, 0.2, 1)
    readonly property color deepOrange: Qt.rgba(0.9, 0.35, 0.1, 1)

    // White at the opacity in the dark appearance, black in the light one.
    function fgOpacity(opacity) {
        return dark ? Qt.rgba(1, 1, 1, opacity) : Qt.rgba(0, 0, 0, opacity)
    }
    // White at the first opacity in the dark appearance, black at the second in the light one.
    function fgMixed(darkOpacity, lightOpacity) {
        return dark ? Qt.rgba(1, 1, 1, darkOpacity) : Qt.rgba(0, 0, 0, lightOpacity)
    }
    function withAlpha(base, alpha) {
        return Qt.rgba(base.r, base.g, base.b, alpha)
    }
}
