import QtQuick
import VelbraZevi

// Step 6: which modules the sidebar shows. The last module switched on
// cannot be switched off.
Column {
    id: root
    required property OnboardingState onboarding
    required property LaunchPalette look

    readonly property color green: Qt.rgba(0.2, 0.75, 0.55, 1)

    objectName: "modulesStep"
    width: parent ? parent.width : 0

    StepHeader {
        look: root.look
        stepColor: root.look.orange
        symbol: "square.grid.2x2.fill"
        title: "Personnalisez votre espace"
        subtitle: "Activez ou désactivez les modules selon vos besoins.\nVous pourrez modifier ces réglages à tout moment."
    }

    Grid {
        objectName: "moduleGrid"
        width: parent.width
        columns: 2
        columnSpacing: 10
        rowSpacing: 10
        Repeater {
            model: root.onboarding.moduleIDs
            delegate: WizardButton {
                id: card
                required property int index
                readonly property var modelData: root.onboarding.moduleCards[index]
                readonly property bool on: modelData.isEnabled
                objectName: "moduleCard_" + modelData.id
                width: (parent.width - parent.columnSpacing) / 2
                height: Math.max(34, nameText.implicitHeight) + 24
                focusRadius: 14
                opacity: modelData.locked ? 0.5 : 1
                onClicked: root.onboarding.toggleModule(index)

                Rectangle {
                    anchors.fill: parent
                    radius: 14
                    color: card.on ? root.look.fgMixed(0.09, 0.06) : root.look.fgMixed(0.06, 0.04)
                    border.width: 1
                    border.color: card.on ? root.look.withAlpha(card.modelData.iconColor, 0.25) : root.look.fgOpacity(0.08)
                }
                Row {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 24
                    spacing: 10
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 34
                        height: 34
                        radius: 8
                        color: root.look.withAlpha(card.modelData.iconColor, card.on ? 0.2 : 0.08)
                        SymbolIcon {
                            anchors.centerIn: parent
                            symbol: card.modelData.icon
                            size: 14
                            color: card.on ? card.modelData.iconColor : root.look.fgOpacity(0.3)
                        }
                    }
                    Text {
                        id: nameText
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 34 - 28 - 2 * parent.spacing
                        text: card.modelData.displayName
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: card.on ? root.look.fg : root.look.fgOpacity(0.3)
                    }
                    MenuEnabledSwitch {
                        objectName: "moduleSwitch"
                        anchors.verticalCenter: parent.verticalCenter
                        isOn: card.on
                        onColor: root.green
                        offColor: root.look.fgOpacity(0.08)
                        offBorderColor: "transparent"
                    }
                }
            }
        }
    }

    Column {
        width: parent.width
        spacing: 10
        LaunchPrimaryButton {
            objectName: "modulesContinueButton"
            width: parent.width
            title: "Continuer"
            icon: "arrow.right"
            isDark: root.look.dark
            disabled: !root.onboarding.canSaveModules
            onAction: root.onboarding.saveModules()
        }
        LaunchBackButton {
            objectName: "modulesBackButton"
            width: parent.width
            lvFgDim: root.look.fgOpacity(0.3)
            onAction: root.onboarding.goToOnboardingStep(false, 5)
        }
    }
}
