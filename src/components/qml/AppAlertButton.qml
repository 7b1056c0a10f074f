import QtQuick
import VelbraZevi

// One full-width button of the alert card, drawn by its role.
Item {
    id: root
    required property AppDialogButton button
    required property AppAlertPresenter presenter

    readonly property bool pending: presenter.loadingButtonId.length > 0
                                    && presenter.loadingButtonId === button.identifier
    readonly property bool otherPending: presenter.loadingButtonId.length > 0 && !pending
    readonly property bool light: Appearance.isLight
    readonly property int role: button.role
    readonly property real labelWidth: label.implicitWidth

    objectName: "alertButton"
    implicitHeight: 44
    opacity: otherPending ? 0.4 : 1
    Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }

    GradientRect {
        anchors.fill: parent
        radius: 13
        fillAxis: root.role === AppDialogButton.Cancel ? GradientRect.Vertical : GradientRect.Diagonal
        fillColors: root.role === AppDialogButton.Default
                    ? [Qt.rgba(0.3, 0.55, 1.0, 1), Qt.rgba(0.25, 0.45, 0.9, 1)]
                    : root.role === AppDialogButton.Destructive
                      ? [Qt.rgba(0.92, 0.28, 0.28, 1), Qt.rgba(0.78, 0.18, 0.18, 1)]
                      : [root.light ? Qt.rgba(0, 0, 0, 0.055) : Qt.rgba(1, 1, 1, 0.07)]
        borderWidth: root.role === AppDialogButton.Cancel ? 1 : 0
        borderColors: [root.light ? Qt.rgba(0, 0, 0, 0.09) : Qt.rgba(1, 1, 1, 0.09)]
    }

    Text {
        id: label
        objectName: "alertButtonLabel"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 16)
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: root.button.label
        textFormat: Text.PlainText
        opacity: root.pending ? 0 : 1
        font.pixelSize: 14
        font.weight: root.role === AppDialogButton.Cancel ? Font.Medium : Font.DemiBold
        color: root.role !== AppDialogButton.Cancel ? "white"
             : root.light ? Qt.rgba(0, 0, 0, 0.58) : Qt.rgba(1, 1, 1, 0.68)
    }

    Spinner {
        objectName: "alertButtonSpinner"
        anchors.centerIn: parent
        visible: root.pending
        size: 16 * 0.65
        color: root.role !== AppDialogButton.Cancel ? "white"
             : root.light ? Qt.rgba(0, 0, 0, 0.55) : Qt.rgba(1, 1, 1, 0.7)
    }

    // Tab reaches it and Space, Return or Enter press it once it has the
    // focus; no button answers a key while another one holds it.
    KeyboardClickArea {
        id: area
        objectName: "alertButtonArea"
        enabled: root.presenter.isVisible && root.presenter.loadingButtonId.length === 0
        cornerRadius: 13
        onActivated: root.presenter.press(root.button.identifier)
    }
    function takeFocus() { area.forceActiveFocus(Qt.TabFocusReason) }
    readonly property bool hasFocus: area.activeFocus
}
