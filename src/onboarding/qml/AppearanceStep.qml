import QtQuick
import VelbraZevi

// Step 1: the session's appearance, shown at once on the launch screen.
Column {
    id: root
    required property OnboardingState onboarding
    required property LaunchPalette look

    objectName: "appearanceStep"
    width: parent ? parent.width : 0

    StepHeader {
        look: root.look
        stepColor: root.look.violet
        symbol: "paintbrush.fill"
        title: "Choisissez l'apparence"
        subtitle: "Sélectionnez le thème de votre espace.\nVous pourrez le modifier dans les réglages."
    }

    Row {
        objectName: "appearanceCards"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(380, root.width)
        spacing: 14
        Repeater {
            model: [
                { label: "Sombre", value: "Sombre", symbol: "moon.fill", preview: Qt.rgba(0.1, 0.1, 0.13, 1), tint: "white" },
                { label: "Claire", value: "Clair", symbol: "sun.max.fill", preview: Qt.rgba(0.95, 0.96, 0.98, 1), tint: Qt.rgba(0.1, 0.1, 0.12, 1) }
            ]
            delegate: WizardButton {
                id: card
                required property var modelData
                readonly property bool selected: root.onboarding.selectedAppearance === modelData.value
                objectName: "appearanceCard_" + modelData.value
                width: (parent.width - parent.spacing) / 2
                height: cardColumn.implicitHeight + 28
                focusRadius: 18
                onClicked: root.onboarding.selectAppearance(modelData.value)

                Rectangle {
                    anchors.fill: parent
                    radius: 18
                    color: card.selected ? root.look.withAlpha(root.look.accent, 0.12) : root.look.fgMixed(0.06, 0.04)
                    border.width: card.selected ? 1.5 : 1
                    border.color: card.selected ? root.look.withAlpha(root.look.accent, 0.6) : root.look.fgOpacity(0.08)
                }
                Column {
                    id: cardColumn
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 14
                    Rectangle {
                        width: parent.width
                        height: 80
                        radius: 14
                        color: card.modelData.preview
                        SymbolIcon {
                            anchors.centerIn: parent
                            symbol: card.modelData.symbol
                            size: 26
                            color: card.modelData.tint
                        }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: card.modelData.label
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: root.look.fg
                    }
                }
            }
        }
    }

    LaunchPrimaryButton {
        objectName: "appearanceContinueButton"
        width: parent.width
        title: "Continuer"
        icon: "arrow.right"
        isDark: root.look.dark
        onAction: root.onboarding.confirmAppearance()
    }
}
