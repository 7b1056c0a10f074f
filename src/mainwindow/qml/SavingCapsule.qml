import QtQuick
import VelbraZevi

// "Enregistrement…" at the bottom of the window while a save runs.
Rectangle {
    id: root
    objectName: "savingCapsule"

    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 20
    radius: height / 2
    color: Qt.rgba(0, 0, 0, 0.65)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8

        Spinner {
            anchors.verticalCenter: parent.verticalCenter
            size: 12
            color: "white"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Enregistrement…"
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Qt.rgba(1, 1, 1, 0.85)
        }
    }
}
