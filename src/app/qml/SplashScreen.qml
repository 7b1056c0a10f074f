import QtQuick
import Qt5Compat.GraphicalEffects
import VelbraZevi

// The splash: logo, three words that follow one another, a progress bar, the
// version. About 3 s after it comes on screen it posts VelbraWindowExpand.
Item {
    id: splash
    objectName: "splashScreen"

    implicitWidth: 460
    implicitHeight: 310

    property real loadingProgress: 0
    property int wordIndex: 0
    property real contentOpacity: 1
    readonly property var words: ["Centralisez", "Organisez", "Maîtrisez"]

    // The appearance, made with the splash and before it is shown, puts its
    // palette on the application: the first frame is already in its colours,
    // not in Qt's light default.
    readonly property bool dark: !Appearance.isLight
    SystemPalette { id: system }
    readonly property color accentBlue: Qt.rgba(0.3, 0.55, 1.0, 1)
    readonly property color accentViolet: Qt.rgba(0.55, 0.35, 0.95, 1)

    // The platform's ease-in-out curve.
    component EaseInOut: NumberAnimation {
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
    }

    Rectangle {
        id: content
        anchors.fill: parent
        radius: 22
        // Read again on a change of appearance: the palette follows it first.
        color: { splash.dark; return system.window }
        opacity: splash.contentOpacity

        Item {
            id: logo
            width: 200
            height: 200
            anchors.centerIn: parent

            DropShadow {
                anchors.fill: logoImage
                source: logoImage
                horizontalOffset: 0
                verticalOffset: 8
                radius: 22
                samples: 45
                color: Qt.rgba(0.3, 0.55, 1.0, splash.dark ? 0.22 : 0.12)
            }
            Image {
                id: logoImage
                objectName: "splashLogo"
                anchors.fill: parent
                source: "qrc:/VelbraZevi/app/images/logo_vidurizaza.svg"
                sourceSize: Qt.size(400, 400)
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
        }

        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 44
            anchors.rightMargin: 44
            anchors.bottomMargin: 32
            spacing: 10

            Item {
                width: parent.width
                height: 18
                Repeater {
                    model: splash.words
                    Text {
                        objectName: "splashWord" + index
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: index === splash.wordIndex ? 0 : (index < splash.wordIndex ? -8 : 8)
                        height: 18
                        verticalAlignment: Text.AlignVCenter
                        text: modelData
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: splash.dark ? Qt.rgba(1, 1, 1, 0.5) : Qt.rgba(0, 0, 0, 0.55)
                        opacity: index === splash.wordIndex ? 1 : 0
                        Behavior on y { EaseInOut { duration: 350 } }
                        Behavior on opacity { EaseInOut { duration: 350 } }
                    }
                }
            }

            Rectangle {
                width: parent.width
                height: 3
                radius: 1.5
                color: splash.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.08)
                Rectangle {
                    objectName: "splashProgress"
                    width: parent.width
                    height: 3
                    radius: 1.5
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: splash.accentBlue }
                        GradientStop { position: 1; color: splash.accentViolet }
                    }
                    transform: Scale { origin.x: 0; xScale: splash.loadingProgress }
                }
            }
        }

        Text {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.rightMargin: 14
            anchors.bottomMargin: 10
            text: "v.0.9.9.2 bêta"
            font.pixelSize: 9
            color: { splash.dark; return system.windowText }
            opacity: 0.45 * 0.6
        }
    }

    // The fixed timeline, from the moment the splash comes on screen.
    ParallelAnimation {
        id: timeline
        SequentialAnimation {
            EaseInOut { target: splash; property: "loadingProgress"; from: 0; to: 0.85; duration: 1600 }
            PauseAnimation { duration: 600 }
            EaseInOut { target: splash; property: "loadingProgress"; to: 1; duration: 250 }
        }
        SequentialAnimation {
            PauseAnimation { duration: 800 }
            PropertyAction { target: splash; property: "wordIndex"; value: 1 }
            PauseAnimation { duration: 900 }
            PropertyAction { target: splash; property: "wordIndex"; value: 2 }
        }
        SequentialAnimation {
            PauseAnimation { duration: 2600 }
            EaseInOut { target: splash; property: "contentOpacity"; to: 0; duration: 350 }
        }
        SequentialAnimation {
            PauseAnimation { duration: 2980 }
            ScriptAction { script: Notifier.post(Notifier.velbraWindowExpand) }
        }
    }

    Component.onCompleted: timeline.start()
}
