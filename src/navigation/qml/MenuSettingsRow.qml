import QtQuick
import QtQuick.Layouts
import VelbraZevi

// One entry of the menu organisation in the settings: the drag handle, the
// icon tile in the section's tint, the title (renamable for the activities
// entry) and the on/off mark. The host's button around it switches the entry.
Rectangle {
    id: root
    // An entry map of the menu (defaultKey, displayName, systemName).
    property var entry: ({})
    property color tint: Qt.rgba(0.5, 0.5, 0.55, 1)
    property bool isOn: true
    // Whether the title is edited in place (the host gives this to the activities entry).
    property bool renamable: false
    // The only listed entry still on: drawn faded.
    property bool isLocked: false
    property bool showsDragHandle: true
    signal renamed(string text)

    readonly property color secondary: Appearance.secondaryTextColor
    function secondaryAt(opacity) {
        return Qt.rgba(secondary.r, secondary.g, secondary.b, secondary.a * opacity)
    }
    function tintAt(opacity) {
        return Qt.rgba(tint.r, tint.g, tint.b, opacity)
    }

    objectName: "menuSettingsRow"
    implicitWidth: 300
    implicitHeight: row.implicitHeight + 24
    radius: 14
    color: isOn ? tintAt(0.07) : Qt.rgba(Appearance.subtleFill.r, Appearance.subtleFill.g, Appearance.subtleFill.b,
                                         Appearance.subtleFill.a * 0.5)
    border.width: 1
    border.color: isOn ? tintAt(0.22) : secondaryAt(0.12)
    opacity: isLocked ? 0.5 : 1

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        Item {
            visible: root.showsDragHandle
            implicitWidth: 14
            implicitHeight: 11
            SymbolIcon {
                anchors.centerIn: parent
                symbol: "line.3.horizontal"
                size: 11
                color: root.secondaryAt(0.35)
            }
        }

        Rectangle {
            objectName: "menuSettingsIconTile"
            implicitWidth: 34
            implicitHeight: 34
            radius: 8
            color: root.tintAt(root.isOn ? 0.2 : 0.07)
            SymbolIcon {
                anchors.centerIn: parent
                symbol: root.entry.systemName !== undefined ? root.entry.systemName : ""
                size: 14
                color: root.isOn ? root.tint : root.secondaryAt(0.5)
            }
        }

        SettingsRenameableLabel {
            visible: root.renamable
            Layout.fillWidth: true
            text: root.entry.displayName !== undefined ? root.entry.displayName : ""
            isEnabled: root.isOn
            onTextEdited: (text) => root.renamed(text)
        }
        Text {
            objectName: "menuSettingsTitle"
            visible: !root.renamable
            Layout.fillWidth: true
            text: root.entry.displayName !== undefined ? root.entry.displayName : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 12
            font.weight: Font.Medium
            color: root.isOn ? Appearance.primaryTextColor : root.secondaryAt(0.5)
        }

        MenuEnabledSwitch {
            isOn: root.isOn
        }
    }
}
