import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The standard action button: a translucent rounded card with an optional
// leading symbol and a one-line title. While loading it shows a spinner in
// place of the symbol and ignores clicks and keys. Tab reaches it.
Item {
    id: root
    property string title: ""
    property string systemImage: ""
    property bool isSelected: false
    property bool isLoading: false
    signal clicked()

    readonly property bool isHovering: mouse.containsMouse
    readonly property color foregroundBase: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.82) : Qt.rgba(1, 1, 1, 1)
    readonly property real emphasis: isSelected ? 1 : 0.7

    objectName: "glassButton"
    implicitWidth: content.implicitWidth + 24
    implicitHeight: Math.max(titleText.implicitHeight, 16) + 20
    // Fills its row, unless given a width of its own.
    Layout.fillWidth: Layout.preferredWidth < 0
    Layout.minimumWidth: 0

    scale: isHovering && !isLoading ? 1.015 : 1
    Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }

    CardShadow {
        anchors.fill: parent
        cornerRadius: 16
        offsetY: 4
        blur: root.isSelected ? 10 : root.isHovering ? 8 : 5
        color: Qt.rgba(0, 0, 0, root.isSelected ? 0.22 : root.isHovering ? 0.16 : 0.1)
        Behavior on blur { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
    }

    // The material, then the sheen, then the border kept inside the shape.
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Appearance.isLight ? Qt.rgba(1, 1, 1, 0.5) : Qt.rgba(1, 1, 1, 0.06)
    }
    GradientRect {
        anchors.fill: parent
        radius: 16
        fillColors: [Qt.rgba(1, 1, 1, 0.16), Qt.rgba(1, 1, 1, 0.05), Qt.rgba(1, 1, 1, 0)]
        borderWidth: 0.5
        borderColors: root.isSelected ? [Qt.rgba(1, 1, 1, 0.3), Qt.rgba(1, 1, 1, 0.1)]
                    : root.isHovering ? [Qt.rgba(1, 1, 1, 0.22), Qt.rgba(1, 1, 1, 0.07)]
                    : [Qt.rgba(1, 1, 1, 0.12), Qt.rgba(1, 1, 1, 0.03)]
    }

    Row {
        id: content
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 24
        spacing: 8

        Spinner {
            objectName: "glassButtonSpinner"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.isLoading
            size: 12
            color: root.foregroundBase
        }
        SymbolIcon {
            objectName: "glassButtonSymbol"
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.isLoading && root.systemImage.length > 0
            symbol: root.systemImage
            size: 13
            color: root.foregroundBase
            opacity: root.emphasis
            Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
        }
        Text {
            id: titleText
            objectName: "glassButtonTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, content.width - (root.isLoading || root.systemImage.length > 0 ? 21 + content.spacing : 0))
            text: root.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: 14
            font.weight: Font.Medium
            color: root.foregroundBase
            opacity: root.isLoading ? 0.45 : root.emphasis
            Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
        }
    }

    KeyboardClickArea {
        id: mouse
        hoverEnabled: true
        cornerRadius: 16
        cursorShape: root.isLoading ? Qt.ArrowCursor : Qt.PointingHandCursor
        Accessible.name: root.title
        onActivated: if (!root.isLoading) root.clicked()
    }
}
