import QtQuick
import QtQuick.Controls
import VelbraZevi

// Recovery of a forgotten session code by security questions: a card over the
// whole window, shown while contentView.shell.showForgotPassword is true. It
// never unlocks anything: it ends by inviting the user to type the new code.
Item {
    id: root
    objectName: "codeRecoveryView"
    required property ContentView contentView
    readonly property ShellState shell: contentView.shell

    readonly property color primary: Appearance.primaryTextColor
    readonly property color secondary: Appearance.secondaryTextColor
    readonly property color hairline: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.08) : Qt.rgba(1, 1, 1, 0.08)
    readonly property color fieldBorder: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.1) : Qt.rgba(1, 1, 1, 0.1)
    readonly property color errorRed: Qt.rgba(Appearance.systemRed.r, Appearance.systemRed.g, Appearance.systemRed.b, 0.85)
    readonly property var blueGradient: [Qt.rgba(0.3, 0.55, 1.0, 1), Qt.rgba(0.25, 0.45, 0.9, 1)]

    component FieldBox: Rectangle {
        property bool alert: false
        radius: 12
        color: Appearance.subtleFill
        border.width: 1
        border.color: alert ? Qt.rgba(Appearance.systemRed.r, Appearance.systemRed.g, Appearance.systemRed.b, 0.5)
                            : root.fieldBorder
    }
    component FieldLabel: Text {
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: root.secondary
    }
    component BlueButton: GradientRect {
        id: blueButton
        property string title: ""
        property bool active: true
        property real textSize: 14
        signal clicked()
        fillAxis: GradientRect.Diagonal
        fillColors: active ? root.blueGradient
                           : [Qt.rgba(root.primary.r, root.primary.g, root.primary.b, Appearance.isLight ? 0.1 : 0.07)]
        Text {
            anchors.centerIn: parent
            text: blueButton.title
            textFormat: Text.PlainText
            font.pixelSize: blueButton.textSize
            font.weight: Font.DemiBold
            color: blueButton.active ? "white" : Qt.rgba(root.primary.r, root.primary.g, root.primary.b, 0.35)
        }
        KeyboardClickArea {
            enabled: blueButton.active
            cornerRadius: blueButton.radius
            Accessible.name: blueButton.title
            onActivated: blueButton.clicked()
        }
    }

    // The card takes the keyboard while it shows (a step with a field puts
    // it there); the card gives it back once closed.
    function takeFocus() {
        if (card.holding && !card.contains(root.Window.activeFocusItem))
            card.focusFirst(Qt.PopupFocusReason)
    }
    // A step without a field keeps the keyboard on the card (the control
    // that had it may have gone with the previous step).
    function keepFocusInCard() {
        if (card.holding)
            card.focusFirst(Qt.OtherFocusReason)
    }
    Connections {
        target: root.shell
        function onShowForgotPasswordChanged() {
            // Once the layer shows.
            if (root.shell.showForgotPassword)
                Qt.callLater(root.takeFocus)
        }
    }

    // The whole card and its backdrop; the view itself stays a plain container
    // that its host may hide.
    Item {
        id: layer
        anchors.fill: parent
        // Shown from the first frame of opening, so that it can take the focus.
        visible: root.shell.showForgotPassword || opacity > 0
        opacity: root.shell.showForgotPassword ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }

        // The backdrop: a veil over the window that takes every click.
        Rectangle {
            anchors.fill: parent
            color: Appearance.isLight ? Qt.rgba(0.96, 0.96, 0.98, 0.9) : Qt.rgba(0.08, 0.08, 0.1, 0.9)
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.AllButtons
                onWheel: (wheel) => wheel.accepted = true
            }
        }

        // Modal for the keyboard too: Tab stays among the card's controls.
        FocusTrap {
            id: card
            objectName: "recoveryCard"
            holding: root.shell.showForgotPassword && root.visible
            anchors.centerIn: parent
            width: 400
            height: cardColumn.implicitHeight
            scale: root.shell.showForgotPassword ? 1 : 0.97
            Behavior on scale { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }

            CardShadow {
                anchors.fill: parent
                cornerRadius: 20
                blur: 24
                offsetY: 8
                color: Qt.rgba(0, 0, 0, 0.25)
            }
            // Opaque: nothing of the lock screen shows through the card.
            Rectangle {
                objectName: "recoveryCardBase"
                anchors.fill: parent
                radius: 20
                color: Appearance.isLight ? "#f4f4f7" : "#1c1c21"
            }
            Rectangle {
                anchors.fill: parent
                radius: 20
                color: Appearance.panelSurfaceColor
            }
            Rectangle {
                anchors.fill: parent
                radius: 20
                color: Appearance.subtleFill
                border.width: 1
                border.color: root.hairline
            }
            MouseArea { anchors.fill: parent }

            Column {
                id: cardColumn
                width: parent.width

                // Header.
                Item {
                    width: parent.width
                    height: header.implicitHeight + 44
                    Column {
                        id: header
                        x: 24
                        y: 24
                        width: parent.width - 48 - 28
                        spacing: 4
                        Text {
                            text: "Récupération du code"
                            font.pixelSize: 18
                            font.weight: Font.Bold
                            color: root.primary
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "recoverySubtitle"
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: root.shell.forgotPhase === 0 ? "Sélectionnez la question à laquelle vous souhaitez répondre"
                                : root.shell.forgotPhase === 1 ? "Répondez à la question de sécurité sélectionnée"
                                : root.shell.forgotPhase === 2 ? "Définissez un nouveau code d'accès"
                                : "Votre code a été mis à jour avec succès"
                            font.pixelSize: 12
                            color: root.secondary
                        }
                    }
                    XmarkIconFaded {
                        objectName: "recoveryCloseButton"
                        anchors.right: parent.right
                        anchors.rightMargin: 24
                        y: 24
                        KeyboardClickArea {
                            cornerRadius: 10
                            Accessible.name: "Fermer"
                            onActivated: root.shell.showForgotPassword = false
                        }
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    color: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.15) : Qt.rgba(1, 1, 1, 0.15)
                    opacity: 0.4
                }

                // Body of the step.
                Item {
                    width: parent.width
                    height: body.item ? body.item.implicitHeight + 48 : 48
                    Loader {
                        id: body
                        x: 24
                        y: 24
                        width: parent.width - 48
                        sourceComponent: root.shell.forgotPhase === 0 ? questionsStep
                                       : root.shell.forgotPhase === 1 ? answerStep
                                       : root.shell.forgotPhase === 2 ? newCodeStep : doneStep
                        onLoaded: fade.restart()
                        NumberAnimation { id: fade; target: body.item; property: "opacity"; from: 0; to: 1; duration: 250; easing.type: Easing.InOutQuad }
                    }
                }
            }
        }

    }

    Component {
        id: questionsStep
        Column {
            objectName: "recoveryQuestions"
            spacing: 14
            Component.onCompleted: root.keepFocusInCard()
            Repeater {
                model: root.shell.recoveryQuestions
                Rectangle {
                    required property var modelData
                    required property int index
                    objectName: "recoveryQuestion" + index
                    width: parent.width
                    height: questionRow.implicitHeight + 26
                    radius: 12
                    color: Appearance.subtleFill
                    border.width: 1
                    border.color: root.hairline
                    Row {
                        id: questionRow
                        x: 14
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 28
                        spacing: 12
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "questionmark.circle.fill"
                            size: 16
                            color: Qt.rgba(0.3, 0.55, 1.0, 1)
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 16 - 11 - 24
                            wrapMode: Text.Wrap
                            text: modelData.question
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            color: root.primary
                        }
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "chevron.right"
                            size: 11
                            color: root.secondary
                            opacity: 0.5
                        }
                    }
                    KeyboardClickArea {
                        Accessible.name: modelData.question
                        onActivated: root.shell.selectRecoveryQuestion(index)
                    }
                }
            }
        }
    }

    Component {
        id: answerStep
        Column {
            spacing: 16
            Component.onCompleted: if (card.holding) answerField.forceActiveFocus()
            Text {
                objectName: "recoveryChosenQuestion"
                width: parent.width
                visible: text !== ""
                wrapMode: Text.Wrap
                text: root.shell.forgotSelectedQuestionText
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: root.primary
            }
            Column {
                width: parent.width
                spacing: 6
                FieldLabel { text: "Votre réponse" }
                FieldBox {
                    width: parent.width
                    height: answerField.implicitHeight + 24
                    alert: root.shell.forgotAnswerError !== ""
                    TextField {
                        id: answerField
                        objectName: "recoveryAnswerField"
                        anchors.fill: parent
                        leftPadding: 14
                        rightPadding: 14
                        topPadding: 12
                        bottomPadding: 12
                        background: null
                        placeholderText: "Réponse"
                        placeholderTextColor: root.secondary
                        color: root.primary
                        font.pixelSize: 14
                        text: root.shell.forgotAnswer
                        onTextEdited: root.shell.forgotAnswer = text
                        onAccepted: root.shell.verifyRecoveryAnswer()
                    }
                }
                Text {
                    objectName: "recoveryAnswerError"
                    width: parent.width
                    visible: text !== ""
                    wrapMode: Text.Wrap
                    text: root.shell.forgotAnswerError
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: root.errorRed
                }
            }
            Row {
                width: parent.width
                spacing: 10
                Rectangle {
                    objectName: "recoveryBackButton"
                    width: (parent.width - 10) / 2
                    height: 40
                    radius: 10
                    color: Appearance.subtleFill
                    border.width: 1
                    border.color: root.hairline
                    Row {
                        anchors.centerIn: parent
                        spacing: 5
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "chevron.left"
                            size: 11
                            color: root.secondary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Retour"
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            color: root.secondary
                        }
                    }
                    KeyboardClickArea {
                        Accessible.name: "Retour"
                        onActivated: root.shell.returnToRecoveryQuestions()
                    }
                }
                BlueButton {
                    objectName: "recoveryVerifyButton"
                    width: (parent.width - 10) / 2
                    height: 40
                    radius: 10
                    textSize: 13
                    title: "Vérifier"
                    active: root.shell.canVerifyAnswer
                    onClicked: root.shell.verifyRecoveryAnswer()
                }
            }
        }
    }

    Component {
        id: newCodeStep
        Column {
            spacing: 16
            Component.onCompleted: if (card.holding) newCodeField.forceActiveFocus()
            Column {
                width: parent.width
                spacing: 10
                Column {
                    width: parent.width
                    spacing: 6
                    FieldLabel { text: "Nouveau code" }
                    FieldBox {
                        width: parent.width
                        height: newCodeField.implicitHeight + 24
                        TextField {
                            id: newCodeField
                            objectName: "recoveryNewCodeField"
                            anchors.fill: parent
                            leftPadding: 14
                            rightPadding: 14
                            topPadding: 12
                            bottomPadding: 12
                            background: null
                            echoMode: TextInput.Password
                            placeholderText: "Nouveau code"
                            placeholderTextColor: root.secondary
                            color: root.primary
                            font.pixelSize: 14
                            text: root.shell.forgotNewCode
                            onTextEdited: root.shell.forgotNewCode = text
                            onAccepted: confirmField.forceActiveFocus()
                        }
                    }
                }
                Column {
                    width: parent.width
                    spacing: 6
                    FieldLabel { text: "Confirmer le code" }
                    FieldBox {
                        width: parent.width
                        height: confirmField.implicitHeight + 24
                        alert: root.shell.newCodeConfirmMismatch
                        TextField {
                            id: confirmField
                            objectName: "recoveryConfirmField"
                            anchors.fill: parent
                            leftPadding: 14
                            rightPadding: 14
                            topPadding: 12
                            bottomPadding: 12
                            background: null
                            echoMode: TextInput.Password
                            placeholderText: "Confirmer"
                            placeholderTextColor: root.secondary
                            color: root.primary
                            font.pixelSize: 14
                            text: root.shell.forgotNewCodeConfirm
                            onTextEdited: root.shell.forgotNewCodeConfirm = text
                            onAccepted: root.shell.saveRecoveredCode()
                        }
                    }
                }
                Text {
                    objectName: "recoveryNewCodeError"
                    width: parent.width
                    visible: text !== ""
                    wrapMode: Text.Wrap
                    text: root.shell.forgotNewCodeError
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: root.errorRed
                }
            }
            BlueButton {
                objectName: "recoverySaveButton"
                width: parent.width
                height: 44
                radius: 12
                title: root.shell.isSavingNewCode ? "Enregistrement…" : "Enregistrer"
                active: root.shell.canSaveNewCode && !root.shell.isSavingNewCode
                onClicked: root.shell.saveRecoveredCode()
            }
        }
    }

    Component {
        id: doneStep
        Column {
            spacing: 20
            bottomPadding: 6
            Component.onCompleted: root.keepFocusInCard()
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 64
                height: 64
                radius: 32
                color: Qt.rgba(0.2, 0.75, 0.55, 0.15)
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: "checkmark"
                    size: 24
                    color: Qt.rgba(0.2, 0.75, 0.55, 1)
                }
            }
            Column {
                width: parent.width
                spacing: 6
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Code mis à jour !"
                    font.pixelSize: 17
                    font.weight: Font.Bold
                    color: root.primary
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Utilisez votre nouveau code pour déverrouiller la session."
                    font.pixelSize: 12
                    color: root.secondary
                }
            }
            BlueButton {
                objectName: "recoveryUnlockNowButton"
                width: parent.width
                height: 44
                radius: 12
                title: "Déverrouiller maintenant"
                onClicked: root.shell.showForgotPassword = false
            }
        }
    }
}
