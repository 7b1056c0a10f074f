import QtQuick
import QtQuick.Controls
import VelbraZevi

// The application's one switch: on in the accent colour, off in a faint
// capsule, in both appearances; its label in the text colour.
Switch {
    id: control
    padding: 2
    spacing: 8
    property color labelColor: Appearance.primaryTextColor

    indicator: Rectangle {
        objectName: "switchTrack"
        implicitWidth: 34
        implicitHeight: 20
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.checked ? Appearance.accentColor : Appearance.subtleFill
        border.width: control.checked ? 0 : 1
        border.color: Qt.rgba(Appearance.secondaryTextColor.r, Appearance.secondaryTextColor.g,
                              Appearance.secondaryTextColor.b, 0.35)
        opacity: control.enabled ? 1 : 0.5
        Rectangle {
            width: 16
            height: 16
            radius: 8
            color: "white"
            anchors.verticalCenter: parent.verticalCenter
            x: control.checked ? parent.width - width - 2 : 2
            Behavior on x { NumberAnimation { duration: 120 } }
        }
        FocusRing { shown: control.visualFocus; cornerRadius: 10 }
    }

    contentItem: Text {
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: control.labelColor
        opacity: control.enabled ? 1 : 0.5
    }
}
