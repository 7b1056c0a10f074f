import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import VelbraZevi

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

    // The keyboard goes back where it was (the code field, a form) once the
    // menu closes, whatever it triggered.
    property Item focusBeforeOpening: null
    onAboutToShow: {
        let focused = parent && parent.Window.window ? parent.Window.window.activeFocusItem : null
        // The bar's own items keep their handling; only the window's focus goes back.
        for (let up = focused; up; up = up.parent) {
            if (up.objectName === "menuBar" || up === control.contentItem) {
                focused = null
                break
            }
        }
        if (focused)
            focusBeforeOpening = focused
    }
    onClosed: {
        const previous = focusBeforeOpening
        focusBeforeOpening = null
        if (previous && previous.visible && previous.enabled)
            previous.forceActiveFocus()
    }

    contentItem: ListView {
        implicitHeight: contentHeight
        model: control.contentModel
        interactive: false
        clip: true
        currentIndex: control.currentIndex
    }
    background: Rectangle {
        radius: 8
        color: Appearance.isLight ? "#f6f6f8" : "#2c2c2e"
        border.color: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.12) : Qt.rgba(1, 1, 1, 0.10)
    }
}
