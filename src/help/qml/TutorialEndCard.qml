import QtQuick
import VelbraZevi

// The card that ends the guided tour.
FocusScope {
    id: root
    objectName: "tutorialEndCard"
    signal dismiss()

    readonly property bool light: Appearance.isLight
    readonly property var green: [Qt.rgba(0.25, 0.75, 0.5, 1), Qt.rgba(0.2, 0.6, 0.4, 1)]

    Component.onCompleted: endButton.forceActiveFocus()

    TourBackdrop { dim: 0.52 }

    Item {
        anchors.centerIn: parent
        width: 360
        height: column.implicitHeight

        CardShadow {
            anchors.fill: parent
            cornerRadius: 20
            blur: 30
            offsetY: 10
            color: Qt.rgba(0, 0, 0, 0.3)
        }
        Rectangle {
            anchors.fill: parent
            radius: 20
            color: root.light ? Qt.rgba(0.98, 0.98, 0.98, 1) : Qt.rgba(0.14, 0.14, 0.14, 1)
        }
        Column {
            id: column
            width: parent.width
            Item { width: 1; height: 32 }
            GradientRect {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 64
                height: 64
                radius: 32
                fillAxis: GradientRect.Diagonal
                fillColors: root.green
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: "checkmark"
                    size: 28
                    color: "white"
                }
            }
            Item { width: 1; height: 20 }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Visite terminée !"
                font.pixelSize: 20
                font.bold: true
                color: root.light ? Qt.rgba(0.1, 0.1, 0.1, 1) : "white"
            }
            Item { width: 1; height: 10 }
            Text {
                x: 30
                width: parent.width - 60
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Vous connaissez maintenant les principales fonctionnalités de Velbra Zevi. Bonne utilisation !"
                font.pixelSize: 13
                color: root.light ? Qt.rgba(0.4, 0.4, 0.4, 1) : Qt.rgba(0.55, 0.55, 0.55, 1)
            }
            Item { width: 1; height: 24 }
            TourButton {
                id: endButton
                objectName: "tutorialEndButton"
                x: 24
                width: parent.width - 48
                height: 44
                label: "C'est parti !"
                fillColors: root.green
                onActivated: root.dismiss()
            }
            Item { width: 1; height: 28 }
        }
    }
}
