import QtQuick
import VelbraZevi

// The gear button floating in the bottom-trailing corner of the page: the
// settings sheet of the section on screen.
Item {
    id: root
    objectName: "sectionSettingsButton"
    required property ContentView contentView

    readonly property bool light: Appearance.isLight

    // 46 × 46 tile with 12 of padding on every side.
    implicitWidth: 70
    implicitHeight: 70

    Item {
        id: tile
        x: 12
        y: 12
        width: 46
        height: 46

        CardShadow {
            anchors.fill: parent
            cornerRadius: 15
            blur: 6
            offsetY: 3
            color: Qt.rgba(0, 0, 0, root.light ? 0.07 : 0.18)
        }
        // Material, veil, then the border kept inside the shape.
        Rectangle {
            anchors.fill: parent
            radius: 15
            color: root.light ? Qt.rgba(1, 1, 1, 0.55) : Qt.rgba(1, 1, 1, 0.07)
        }
        GradientRect {
            anchors.fill: parent
            radius: 15
            fillColors: [Qt.rgba(0, 0, 0, 0), Qt.rgba(0, 0, 0, 0.1)]
            borderWidth: 1
            borderColors: [Qt.rgba(1, 1, 1, root.light ? 0.55 : 0.22), Qt.rgba(1, 1, 1, 0.04)]
        }
        SymbolIcon {
            anchors.centerIn: parent
            symbol: "gearshape.fill"
            size: 20
            color: root.light ? Qt.rgba(0, 0, 0, 0.8) : Qt.rgba(1, 1, 1, 0.92)
        }
        KeyboardClickArea {
            objectName: "sectionSettingsButtonArea"
            cornerRadius: 15
            // A stop of Tab once it has come in whole, not while it slides.
            activeFocusOnTab: (enabled && root.opacity === 1) || activeFocus
            Accessible.name: "Réglages de la section"
            onActivated: root.contentView.openSectionSettings()
        }
    }
}
