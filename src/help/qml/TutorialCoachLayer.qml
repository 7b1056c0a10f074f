import QtQuick
import VelbraZevi

// The tour's layer over the main window: the dimmed window and the bubble of
// the current step, placed by its edge, or the end card.
FocusScope {
    id: root
    objectName: "tutorialCoachLayer"
    required property HelpState help

    readonly property bool light: Appearance.isLight
    readonly property color accent: Qt.rgba(0.3, 0.55, 1, 1)
    readonly property color secondary: light ? Qt.rgba(0.4, 0.4, 0.4, 1) : Qt.rgba(0.55, 0.55, 0.55, 1)
    readonly property string edge: help.stepBubbleEdge

    visible: opacity > 0
    opacity: help.tutorialIsActive ? 1 : 0
    enabled: help.tutorialIsActive
    Behavior on opacity {
        enabled: root.help.tutorialIsActive
        NumberAnimation { duration: 220; easing.type: Easing.OutQuad }
    }
    onEnabledChanged: if (enabled) nextButton.forceActiveFocus()

    // A step without a row draws nothing and leaves the window usable.
    Item {
        anchors.fill: parent
        visible: !root.help.tutorialShowEnd && root.help.hasCurrentStep

        TourBackdrop { dim: 0.42 }

        Item {
            id: bubble
            objectName: "tutorialBubble"
            width: 380
            height: bubbleColumn.implicitHeight
            x: root.edge === "leading" ? 60
             : root.edge === "trailing" ? parent.width - width - 60
             : root.edge === "center" ? (parent.width - width) / 2
             : (parent.width - 60 - width) / 2
            y: root.edge === "top" ? 80
             : root.edge === "bottom" ? parent.height - height - 80
             : (parent.height - height) / 2

            CardShadow {
                anchors.fill: parent
                cornerRadius: 18
                blur: 24
                offsetY: 8
                color: root.light ? Qt.rgba(0, 0, 0, 0.18) : Qt.rgba(0, 0, 0, 0.45)
            }
            Rectangle {
                anchors.fill: parent
                radius: 18
                color: root.light ? Qt.rgba(0.99, 0.99, 0.99, 1) : Qt.rgba(0.13, 0.13, 0.13, 1)
                border.width: 1
                border.color: root.light ? Qt.rgba(0.88, 0.88, 0.88, 1) : Qt.rgba(0.22, 0.22, 0.22, 1)
            }

            Column {
                id: bubbleColumn
                width: parent.width

                Item {
                    width: parent.width
                    height: 18 + 38 + 12
                    Rectangle {
                        id: badge
                        x: 18
                        y: 18
                        width: 38
                        height: 38
                        radius: 10
                        color: Qt.rgba(0.3, 0.55, 1, 0.15)
                        SymbolIcon {
                            anchors.centerIn: parent
                            symbol: root.help.stepIcon
                            size: 16
                            color: root.accent
                        }
                    }
                    Column {
                        anchors.left: badge.right
                        anchors.leftMargin: 12
                        anchors.verticalCenter: badge.verticalCenter
                        spacing: 2
                        Text {
                            objectName: "tutorialStepTitle"
                            text: root.help.stepTitle
                            textFormat: Text.PlainText
                            font.pixelSize: 16
                            font.bold: true
                            color: root.light ? Qt.rgba(0.1, 0.1, 0.1, 1) : "white"
                        }
                        Text {
                            objectName: "tutorialStepCounter"
                            text: root.help.stepCounterText
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: root.secondary
                        }
                    }
                    TourButton {
                        objectName: "tutorialSkipButton"
                        anchors.right: parent.right
                        anchors.rightMargin: 18
                        anchors.verticalCenter: badge.verticalCenter
                        height: 24
                        label: "Passer"
                        labelSize: 12
                        labelWeight: Font.Normal
                        cornerRadius: 6
                        foreground: Qt.rgba(root.secondary.r, root.secondary.g, root.secondary.b, 0.75)
                        onActivated: root.help.skipTutorial()
                    }
                }
                Rectangle {
                    x: 18
                    width: parent.width - 36
                    height: 1
                    color: root.light ? Qt.rgba(0, 0, 0, 0.06) : Qt.rgba(1, 1, 1, 0.06)
                }
                Text {
                    objectName: "tutorialStepBody"
                    x: 18
                    width: parent.width - 36
                    topPadding: 14
                    bottomPadding: 14
                    text: root.help.stepBody
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 19
                    font.pixelSize: 13
                    color: root.secondary
                }
                Rectangle {
                    x: 18
                    width: parent.width - 36
                    height: 1
                    color: root.light ? Qt.rgba(0, 0, 0, 0.06) : Qt.rgba(1, 1, 1, 0.06)
                }
                Item {
                    width: parent.width
                    height: 36 + 28
                    TourButton {
                        id: backButton
                        objectName: "tutorialBackButton"
                        visible: root.help.canGoBack
                        x: 18
                        y: 14
                        height: 36
                        label: "Retour"
                        symbol: "chevron.left"
                        labelSize: 13
                        labelWeight: Font.Medium
                        symbolSize: 11
                        cornerRadius: 10
                        foreground: root.secondary
                        fillColors: [root.light ? Qt.rgba(0.92, 0.92, 0.92, 1) : Qt.rgba(0.2, 0.2, 0.2, 1)]
                        onActivated: root.help.stepBackInTutorial()
                    }
                    Row {
                        objectName: "tutorialProgressDots"
                        readonly property real dotsStart: backButton.visible ? backButton.x + backButton.width + 12 : 18
                        readonly property real dotsEnd: nextButton.x - 12
                        x: dotsStart + (dotsEnd - dotsStart - width) / 2
                        anchors.verticalCenter: nextButton.verticalCenter
                        spacing: 5
                        Repeater {
                            model: root.help.totalSteps
                            delegate: Rectangle {
                                required property int index
                                readonly property bool active: index === root.help.stepIndex
                                anchors.verticalCenter: parent.verticalCenter
                                width: active ? 7 : 5
                                height: width
                                radius: width / 2
                                color: active ? root.accent
                                     : root.light ? Qt.rgba(0.8, 0.8, 0.8, 1) : Qt.rgba(0.3, 0.3, 0.3, 1)
                                Behavior on width { NumberAnimation { duration: 300; easing.type: Easing.OutBack } }
                            }
                        }
                    }
                    TourButton {
                        id: nextButton
                        objectName: "tutorialNextButton"
                        x: parent.width - width - 18
                        y: 14
                        height: 36
                        horizontalPadding: 16
                        label: root.help.isLastStep ? "Terminer" : "Suivant"
                        symbol: root.help.isLastStep ? "checkmark" : "chevron.right"
                        symbolAfter: true
                        labelSize: 13
                        symbolSize: 11
                        cornerRadius: 10
                        fillColors: [root.accent, Qt.rgba(0.25, 0.45, 0.9, 1)]
                        onActivated: root.help.advanceTutorial()
                    }
                }
            }
        }
        Keys.onReturnPressed: root.help.advanceTutorial()
    }

    Loader {
        anchors.fill: parent
        active: root.help.tutorialShowEnd
        focus: active
        sourceComponent: TutorialEndCard {
            onDismiss: root.help.dismissTutorialEnd()
        }
    }
}
