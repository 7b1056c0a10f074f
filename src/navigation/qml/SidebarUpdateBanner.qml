import QtQuick
import VelbraZevi

// The banner of a newer published version; a click opens its download page.
Item {
    id: root
    objectName: "sidebarUpdateBanner"
    implicitHeight: content.implicitHeight + 20

    GradientRect {
        anchors.fill: parent
        radius: 12
        fillAxis: GradientRect.Horizontal
        fillColors: [Qt.rgba(0.3, 0.55, 1.0, 1), Qt.rgba(0.48, 0.3, 0.98, 1)]
    }

    Row {
        id: content
        x: 12
        width: parent.width - 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        SymbolIcon {
            id: downloadIcon
            anchors.verticalCenter: parent.verticalCenter
            symbol: "arrow.down.circle.fill"
            size: 13
            color: "white"
        }
        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - downloadIcon.width - chevron.width - 2 * content.spacing
            spacing: 1
            Text {
                text: "Mise à jour disponible"
                font.pixelSize: 11
                font.weight: Font.DemiBold
                color: "white"
            }
            Text {
                objectName: "sidebarUpdateVersion"
                width: parent.width
                elide: Text.ElideRight
                text: "v" + UpdateChecker.latestVersion + " — Télécharger"
                textFormat: Text.PlainText
                font.pixelSize: 10
                color: "white"
                opacity: 0.75
            }
        }
        SymbolIcon {
            id: chevron
            anchors.verticalCenter: parent.verticalCenter
            symbol: "chevron.right"
            size: 9
            color: "white"
            opacity: 0.6
        }
    }

    KeyboardClickArea {
        onActivated: UpdateChecker.openDownloadPage()
    }
}
