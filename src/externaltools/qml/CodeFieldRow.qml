import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One code of the settings sheet: its label over a masked field (shown while
// `revealed`) with its eye button. Return starts nothing.
ColumnLayout {
    id: root
    property string label: ""
    property string text: ""
    property bool revealed: false
    property alias field: input
    signal edited(string text)
    signal revealToggled()

    Layout.fillWidth: true
    spacing: 8

    Text {
        text: root.label
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: Appearance.primaryTextColor
        opacity: 0.8
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: input.implicitHeight + 20
        radius: 14
        color: Appearance.subtleFill
        border.width: input.activeFocus ? 2 : 0
        border.color: Appearance.accentColor
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            spacing: 10
            TextField {
                id: input
                objectName: root.objectName + "Input"
                Layout.fillWidth: true
                PlainPlaceholder { text: root.label }
                placeholderTextColor: Appearance.adaptiveColor(0.4, 0.4)
                echoMode: root.revealed ? TextInput.Normal : TextInput.Password
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                text: root.text
                onTextEdited: root.edited(text)
                font.pixelSize: 14
                color: Appearance.primaryTextColor
                background: null
                leftPadding: 0; rightPadding: 0; topPadding: 0; bottomPadding: 0
            }
            AbstractButton {
                objectName: root.objectName + "Reveal"
                focusPolicy: Qt.StrongFocus
                implicitWidth: 22
                implicitHeight: 22
                Accessible.name: root.revealed ? "Masquer" : "Afficher"
                onClicked: root.revealToggled()
                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        symbol: root.revealed ? "eye.slash" : "eye"
                        size: 14
                        color: Appearance.primaryTextColor
                        opacity: 0.6
                    }
                }
            }
        }
    }
}
