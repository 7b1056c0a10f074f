import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The card-shaped button of the sidebar. Standard: a tall card, icon above a
// centred title, that shrinks slightly while pressed. Dashboard: a short row
// with the subtitle "Vue d'ensemble" and a chevron, whose card shows only while
// selected or under the pointer. Selected cards are a blue-to-violet gradient.
Item {
    id: root
    enum CardStyle { Standard, Dashboard }

    property string title: ""
    // Shown instead of a blank title (the entry's built-in name).
    property string fallbackTitle: ""
    property string systemImage: ""
    property bool isSelected: false
    property string appearanceMode: Appearance.mode
    property int style: SidebarCardButton.Standard
    // Card height; undefined for the style's own (104 or 72).
    property var customHeight: undefined
    signal clicked()

    readonly property bool isDashboard: style === SidebarCardButton.Dashboard
    readonly property bool light: appearanceMode === "Clair"
    readonly property bool isHovering: mouse.containsMouse
    readonly property bool isPressed: !isDashboard && mouse.pressed
    readonly property string shownTitle: Formats.displayTitle(title, fallbackTitle)
    readonly property color accentBlue: Qt.rgba(0.36, 0.58, 1.0, 1)
    readonly property color secondaryColor: isSelected ? Qt.rgba(1, 1, 1, 0.75)
                                          : light ? Qt.rgba(0, 0, 0, 0.45) : Qt.rgba(1, 1, 1, 0.45)

    // Selected: opaque white; otherwise black at `lightOpacity` or white at `darkOpacity`.
    function primary(darkOpacity, lightOpacity) {
        return isSelected ? Qt.rgba(1, 1, 1, 1) : light ? Qt.rgba(0, 0, 0, lightOpacity) : Qt.rgba(1, 1, 1, darkOpacity)
    }

    objectName: "sidebarCardButton"
    implicitHeight: customHeight !== undefined ? customHeight : (isDashboard ? 72 : 104)
    implicitWidth: isDashboard ? 240 : 117
    Layout.fillWidth: true
    Layout.preferredHeight: implicitHeight

    scale: isPressed ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: 100; easing.type: Easing.OutQuad } }

    CardShadow {
        anchors.fill: parent
        cornerRadius: 18
        blur: 14
        offsetY: 6
        color: Qt.rgba(0.3, 0.45, 1.0, root.isSelected ? (root.light ? 0.3 : 0.45) : 0)
    }

    Item {
        id: background
        objectName: "sidebarCardBackground"
        anchors.fill: parent
        opacity: !root.isDashboard || root.isSelected || root.isHovering ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 140; easing.type: Easing.OutQuad } }

        GradientRect {
            anchors.fill: parent
            radius: 18
            fillColors: root.isSelected ? [Qt.rgba(0.22, 0.52, 1.0, 1), Qt.rgba(0.48, 0.3, 0.98, 1)]
                                        : [Qt.rgba(1, 1, 1, root.light ? 0.75 : 0.06)]
        }
        GradientRect {
            anchors.fill: parent
            radius: 18
            fillAxis: root.isSelected ? GradientRect.TopToCenter : GradientRect.Diagonal
            fillColors: root.isSelected
                        ? [Qt.rgba(1, 1, 1, 0.22), Qt.rgba(1, 1, 1, 0.05), Qt.rgba(1, 1, 1, 0)]
                        : [Qt.rgba(1, 1, 1, root.light ? 0.35 : 0.08), Qt.rgba(1, 1, 1, root.light ? 0.1 : 0.02), Qt.rgba(1, 1, 1, 0)]
        }
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: "transparent"
            border.width: 0.4
            border.color: root.isSelected ? Qt.rgba(1, 1, 1, 0.22)
                        : root.isHovering ? Qt.rgba(0.36, 0.58, 1.0, root.light ? 0.32 : 0.4)
                        : root.light ? Qt.rgba(0, 0, 0, 0.06) : Qt.rgba(1, 1, 1, 0.1)
            Behavior on border.color { ColorAnimation { duration: 140; easing.type: Easing.OutQuad } }
        }
    }

    component CardIcon: Item {
        id: iconItem
        property real symbolSize: 17
        property real circleSize: 38
        implicitWidth: circleSize
        implicitHeight: circleSize
        GradientRect {
            anchors.fill: parent
            radius: iconItem.circleSize / 2
            fillColors: root.isSelected ? [Qt.rgba(1, 1, 1, 0.22)]
                        : [Qt.rgba(0.36, 0.58, 1.0, root.light ? 0.18 : 0.28), Qt.rgba(0.36, 0.58, 1.0, root.light ? 0.06 : 0.1)]
            borderWidth: 0.6
            borderColors: [root.isSelected ? Qt.rgba(1, 1, 1, 0.35) : root.light ? Qt.rgba(0, 0, 0, 0.05) : Qt.rgba(1, 1, 1, 0.1)]
        }
        SymbolIcon {
            objectName: "sidebarCardIcon"
            anchors.centerIn: parent
            symbol: root.systemImage
            size: iconItem.symbolSize
            color: root.primary(0.9, 0.78)
        }
    }

    // Standard: icon above the title.
    Column {
        visible: !root.isDashboard
        anchors.centerIn: parent
        width: parent.width - 16
        spacing: 10
        CardIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            symbolSize: 17
            circleSize: 38
        }
        Text {
            objectName: "sidebarCardTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.shownTitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 12
            font.weight: Font.DemiBold
            font.letterSpacing: 0.1
            color: root.primary(0.92, 0.82)
        }
    }

    // Dashboard: icon, title and subtitle, chevron.
    RowLayout {
        visible: root.isDashboard
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 12
        CardIcon {
            symbolSize: 18
            circleSize: 40
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "sidebarCardTitle"
                Layout.fillWidth: true
                text: root.shownTitle
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 11
                font.pixelSize: 14
                font.weight: Font.DemiBold
                font.letterSpacing: 0.05
                color: root.primary(0.92, 0.82)
            }
            Text {
                objectName: "sidebarCardSubtitle"
                text: "Vue d'ensemble"
                font.pixelSize: 10
                font.weight: Font.Medium
                color: root.secondaryColor
            }
        }
        SymbolIcon {
            objectName: "sidebarCardChevron"
            symbol: "chevron.right"
            size: 13
            color: root.secondaryColor
            transform: Translate {
                x: root.isHovering ? 4 : 0
                Behavior on x { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }
            }
        }
    }

    KeyboardClickArea {
        id: mouse
        cornerRadius: 18
        hoverEnabled: true
        onActivated: root.clicked()
    }
}
