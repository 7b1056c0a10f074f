import QtQuick
import VelbraZevi

// Step 5: one to three security questions with their answers, which the code
// recovery asks. Cards are addressed by their position.
Column {
    id: root
    required property OnboardingState onboarding
    required property LaunchPalette look

    readonly property color blue: Qt.rgba(0.3, 0.55, 1.0, 1)
    readonly property color removeRed: Qt.rgba(0.92, 0.28, 0.28, 1)

    objectName: "securityQuestionsStep"
    width: parent ? parent.width : 0

    StepHeader {
        look: root.look
        stepColor: Qt.rgba(0.2, 0.7, 0.75, 1)
        symbol: "shield.lefthalf.filled.badge.checkmark"
        title: "Questions de sécurité"
        subtitle: "Ajoutez au moins une question de sécurité.\nElle vous permettra de récupérer votre code en cas d'oubli."
    }

    Column {
        objectName: "securityQuestionList"
        width: parent.width
        spacing: 14

        Repeater {
            model: root.onboarding.questionCount
            delegate: Rectangle {
                id: card
                required property int index
                readonly property var draft: root.onboarding.questionDrafts[index] || ({})
                objectName: "questionCard" + (index + 1)
                width: parent.width
                height: cardColumn.implicitHeight + 28
                radius: 16
                color: root.look.fgMixed(0.06, 0.04)
                border.width: 1
                border.color: root.look.fgOpacity(0.08)

                Column {
                    id: cardColumn
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 10

                    Item {
                        width: parent.width
                        height: Math.max(questionNumber.implicitHeight, 16)
                        Text {
                            id: questionNumber
                            objectName: "questionNumber"
                            x: 2
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Question " + (card.index + 1)
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: root.look.fgMixed(0.5, 0.55)
                        }
                        WizardButton {
                            objectName: "removeQuestionButton"
                            visible: root.onboarding.canRemoveQuestion
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: 18
                            height: 18
                            focusRadius: 9
                            onClicked: root.onboarding.removeSecurityQuestionDraft(card.index)
                            SymbolIcon {
                                anchors.centerIn: parent
                                symbol: "minus.circle.fill"
                                size: 14
                                color: root.look.withAlpha(root.removeRed, 0.75)
                            }
                        }
                    }

                    WizardQuestionPicker {
                        objectName: "questionPicker"
                        width: parent.width
                        look: root.look
                        onboarding: root.onboarding
                        selection: card.draft.selection || ""
                        onChosen: (value) => root.onboarding.setQuestionSelection(card.index, value)
                    }

                    WizardTextField {
                        objectName: "customQuestionField"
                        visible: card.draft.isCustom === true
                        look: root.look
                        width: parent.width
                        placeholderText: "Saisissez votre question…"
                        text: card.draft.customText || ""
                        // Return here does nothing.
                        handlesReturn: true
                        onEdited: (text) => root.onboarding.setQuestionCustomText(card.index, text)
                    }

                    WizardTextField {
                        objectName: "answerField"
                        look: root.look
                        width: parent.width
                        placeholderText: "Réponse"
                        text: card.draft.answer || ""
                        handlesReturn: true
                        onEdited: (text) => root.onboarding.setQuestionAnswer(card.index, text)
                        onSubmitted: root.onboarding.saveSecurityQuestions()
                    }
                }
            }
        }

        WizardButton {
            objectName: "addQuestionButton"
            visible: root.onboarding.canAddQuestion
            width: parent.width
            height: 40
            focusRadius: 12
            onClicked: root.onboarding.addSecurityQuestionDraft()
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: root.look.withAlpha(root.blue, 0.08)
                border.width: 1
                border.color: root.look.withAlpha(root.blue, 0.25)
            }
            Row {
                anchors.centerIn: parent
                spacing: 7
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "plus.circle.fill"
                    size: 13
                    color: root.blue
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Ajouter une question"
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: root.blue
                }
            }
        }

        WizardMessageLine {
            objectName: "questionsErrorLine"
            leading: true
            text: root.onboarding.securityQAsError
        }
    }

    Column {
        width: parent.width
        spacing: 10
        LaunchPrimaryButton {
            objectName: "questionsContinueButton"
            width: parent.width
            title: "Continuer"
            icon: "arrow.right"
            isDark: root.look.dark
            onAction: root.onboarding.saveSecurityQuestions()
        }
        LaunchBackButton {
            objectName: "questionsBackButton"
            width: parent.width
            lvFgDim: root.look.fgOpacity(0.3)
            onAction: root.onboarding.goToOnboardingStep(false, 4)
        }
    }
}
