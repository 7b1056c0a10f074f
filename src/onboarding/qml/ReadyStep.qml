import QtQuick
import VelbraZevi

// The final screen: the session is ready; "Commencer" opens it.
Column {
    id: root
    required property OnboardingState onboarding
    required property LaunchPalette look

    readonly property color green: Qt.rgba(0.2, 0.75, 0.55, 1)

    objectName: "readyStep"
    width: parent ? parent.width : 0

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 80
        height: 80
        radius: 40
        color: root.look.withAlpha(root.green, 0.15)
        SymbolIcon {
            anchors.centerIn: parent
            symbol: "checkmark"
            size: 30
            color: root.green
        }
    }

    Column {
        width: parent.width
        spacing: 8
        Text {
            objectName: "readyTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Votre session est prête !"
            font.pixelSize: 24
            font.weight: Font.Bold
            color: root.look.fg
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(360, parent.width)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Tout est configuré. Vous pouvez commencer à utiliser Velbra Zevi."
            font.pixelSize: 13
            color: root.look.fgMixed(0.5, 0.55)
        }
    }

    LaunchPrimaryButton {
        objectName: "startButton"
        width: parent.width
        title: "Commencer"
        icon: "arrow.right.circle.fill"
        isDark: root.look.dark
        onAction: root.onboarding.finishOnboarding()
    }
}
