import QtQuick
import VelbraZevi

// The alert card: an icon in a tinted circle, a bold title, a message and the
// buttons (two side by side, otherwise one under the other).
Item {
    id: root
    required property AppAlertConfig config
    required property AppAlertPresenter presenter
    readonly property bool light: Appearance.isLight

    objectName: "alertCard"
    implicitWidth: 400
    implicitHeight: content.implicitHeight + 56

    CardShadow {
        anchors.fill: parent
        cornerRadius: 22
        blur: 36
        offsetY: 14
        color: Qt.rgba(0, 0, 0, root.light ? 0.16 : 0.52)
    }

    GradientRect {
        anchors.fill: parent
        radius: 22
        fillColors: [root.light ? Qt.rgba(0.97, 0.97, 0.99, 1) : Qt.rgba(0.13, 0.13, 0.16, 1)]
        borderWidth: 1
        borderColors: [root.light ? Qt.rgba(0, 0, 0, 0.07) : Qt.rgba(1, 1, 1, 0.08)]
    }

    // Clicks on the card never reach the backdrop or the views below.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    // The card is modal for the keyboard too: it takes the focus when it
    // shows (on the cancelling button when there is one, the safe choice),
    // and Tab turns among its own buttons instead of reaching the screen.
    function takeFocus() {
        let chosen = buttonRepeater.itemAt(0)
        for (let i = 0; i < buttonRepeater.count; ++i) {
            const item = buttonRepeater.itemAt(i)
            if (item && item.role === AppDialogButton.Cancel) {
                chosen = item
                break
            }
        }
        if (chosen)
            chosen.takeFocus()
    }
    function focusedIndex() {
        for (let i = 0; i < buttonRepeater.count; ++i) {
            const item = buttonRepeater.itemAt(i)
            if (item && item.hasFocus)
                return i
        }
        return -1
    }
    function moveFocus(step) {
        const count = buttonRepeater.count
        if (count === 0)
            return
        const from = focusedIndex()
        const next = from < 0 ? 0 : (from + step + count) % count
        buttonRepeater.itemAt(next).takeFocus()
    }
    Keys.onTabPressed: (event) => { root.moveFocus(1); event.accepted = true }
    Keys.onBacktabPressed: (event) => { root.moveFocus(-1); event.accepted = true }

    Column {
        id: content
        x: 28
        y: 28
        width: root.width - 56
        spacing: 0

        Rectangle {
            objectName: "alertIconCircle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            radius: 32
            color: Qt.rgba(root.config.iconColor.r, root.config.iconColor.g, root.config.iconColor.b, 0.14)
            SymbolIcon {
                objectName: "alertIcon"
                anchors.centerIn: parent
                symbol: root.config.icon
                size: 26
                color: root.config.iconColor
            }
        }
        Item { width: 1; height: 18 }
        Text {
            objectName: "alertTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: root.config.title
            font.pixelSize: 16
            font.weight: Font.Bold
            color: root.light ? Qt.rgba(0.1, 0.1, 0.12, 1) : "white"
        }
        Item { width: 1; height: 8 }
        Text {
            objectName: "alertMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: root.config.message
            font.pixelSize: 13
            color: root.light ? Qt.rgba(0, 0, 0, 0.52) : Qt.rgba(1, 1, 1, 0.58)
        }
        Item { width: 1; height: 26 }
        Grid {
            id: buttons
            objectName: "alertButtons"
            // Two buttons go side by side unless a label would be cut.
            readonly property real widestLabel: {
                let widest = 0
                for (let i = 0; i < buttonRepeater.count; ++i) {
                    const item = buttonRepeater.itemAt(i)
                    if (item)
                        widest = Math.max(widest, item.labelWidth)
                }
                return widest
            }
            readonly property bool sideBySide: root.config.buttonCount === 2
                                               && widestLabel <= (width - spacing) / 2 - 16
            width: parent.width
            columns: sideBySide ? 2 : 1
            spacing: 10
            Repeater {
                id: buttonRepeater
                model: root.config.buttons
                delegate: AppAlertButton {
                    required property AppDialogButton modelData
                    button: modelData
                    presenter: root.presenter
                    width: buttons.sideBySide ? (buttons.width - buttons.spacing) / 2 : buttons.width
                }
            }
        }
    }
}
