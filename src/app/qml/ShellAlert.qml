import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

// A modal card with a title, a message and its buttons, for the shell's own
// confirmations and reports.
T.Popup {
    id: alert

    property string title
    property string message
    property var buttons: ["OK"]
    // The button that Return presses.
    property int defaultIndex: 0
    signal answered(int index)

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 420
    implicitHeight: contentHeight + topPadding + bottomPadding
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    padding: 22

    onOpened: forceActiveFocus()

    function answer(index) {
        close()
        answered(index)
    }

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }

    background: Rectangle {
        radius: 16
        color: "#2c2c2e"
        border.color: Qt.rgba(1, 1, 1, 0.10)
    }

    contentItem: Column {
        spacing: 10
        Keys.onReturnPressed: alert.answer(alert.defaultIndex)
        Keys.onEnterPressed: alert.answer(alert.defaultIndex)

        Text {
            width: parent.width
            text: alert.title
            color: "#ffffff"
            font.pixelSize: 16
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: alert.message
            color: Qt.rgba(1, 1, 1, 0.75)
            font.pixelSize: 13
            wrapMode: Text.Wrap
            lineHeight: 1.15
        }
        Item { width: 1; height: 6 }
        Row {
            anchors.right: parent.right
            spacing: 8
            Repeater {
                model: alert.buttons
                T.Button {
                    id: button
                    objectName: "alertButton" + index
                    text: modelData
                    readonly property bool isDefault: index === alert.defaultIndex
                    implicitWidth: Math.max(96, label.implicitWidth + 28)
                    implicitHeight: 30
                    onClicked: alert.answer(index)
                    contentItem: Text {
                        id: label
                        text: button.text
                        color: "#ffffff"
                        font.pixelSize: 13
                        font.weight: button.isDefault ? Font.DemiBold : Font.Normal
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        radius: 8
                        color: button.isDefault ? Qt.rgba(0.3, 0.55, 1.0, button.down ? 0.8 : 1)
                                                : Qt.rgba(1, 1, 1, button.down ? 0.18 : 0.10)
                    }
                }
            }
        }
    }
}
