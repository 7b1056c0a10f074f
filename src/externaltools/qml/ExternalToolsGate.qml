import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// In front of the tools until the section is unlocked for this visit: the
// code prompt when a code is set, otherwise the notice with "Définir un code"
// and "Continuer sans code".
Item {
    id: root
    objectName: "externalToolsGate"
    property ExternalToolsState tools: null

    ColumnLayout {
        anchors.fill: parent
        spacing: 22

        Item { Layout.fillHeight: true }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 84
            implicitHeight: 84
            radius: 42
            color: Qt.rgba(0.0, 0.48, 1.0, 0.15)
            SymbolIcon {
                anchors.centerIn: parent
                symbol: "lock.shield.fill"
                size: 36
                color: Qt.rgba(0.0, 0.48, 1.0, 1)
            }
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "Outils externes"
            font.pixelSize: 22
            font.weight: Font.Bold
            color: Appearance.primaryTextColor
        }

        // A code is set: the prompt and the field.
        Text {
            visible: !!root.tools && root.tools.isCodeSet
            Layout.alignment: Qt.AlignHCenter
            text: "Entrez le code d'accès pour déverrouiller cette rubrique."
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 13
            color: Appearance.secondaryTextColor
        }
        ColumnLayout {
            visible: !!root.tools && root.tools.isCodeSet
            Layout.alignment: Qt.AlignHCenter
            spacing: 12
            Rectangle {
                objectName: "externalToolsCodeFieldRow"
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 320
                implicitHeight: codeField.implicitHeight + 28
                radius: 16
                color: Appearance.subtleFill
                border.width: root.tools && root.tools.externalToolsCodeError.length > 0 ? 1 : (codeField.activeFocus ? 2 : 0)
                border.color: root.tools && root.tools.externalToolsCodeError.length > 0
                              ? Qt.rgba(Appearance.systemRed.r, Appearance.systemRed.g, Appearance.systemRed.b, 0.55)
                              : Appearance.accentColor
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 18
                    anchors.rightMargin: 18
                    spacing: 10
                    TextField {
                        id: codeField
                        objectName: "externalToolsCodeField"
                        Layout.fillWidth: true
                        placeholderText: "Code"
                        placeholderTextColor: Appearance.adaptiveColor(0.4, 0.4)
                        echoMode: root.tools && root.tools.showExternalToolsCodeReveal ? TextInput.Normal : TextInput.Password
                        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                        text: root.tools ? root.tools.externalToolsCodeInput : ""
                        onTextEdited: root.tools.externalToolsCodeInput = text
                        onAccepted: root.tools.unlockExternalTools()
                        font.pixelSize: 14
                        color: Appearance.primaryTextColor
                        background: null
                        leftPadding: 0; rightPadding: 0; topPadding: 0; bottomPadding: 0
                    }
                    AbstractButton {
                        objectName: "externalToolsCodeReveal"
                        focusPolicy: Qt.StrongFocus
                        implicitWidth: 24
                        implicitHeight: 24
                        Accessible.name: root.tools && root.tools.showExternalToolsCodeReveal ? "Masquer" : "Afficher"
                        onClicked: root.tools.showExternalToolsCodeReveal = !root.tools.showExternalToolsCodeReveal
                        contentItem: Item {
                            SymbolIcon {
                                anchors.centerIn: parent
                                symbol: root.tools && root.tools.showExternalToolsCodeReveal ? "eye.slash" : "eye"
                                size: 14
                                color: Appearance.secondaryTextColor
                            }
                        }
                    }
                }
            }
            Text {
                objectName: "externalToolsCodeError"
                visible: text.length > 0
                Layout.alignment: Qt.AlignHCenter
                text: root.tools ? root.tools.externalToolsCodeError : ""
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Appearance.systemRed
            }
            GlassButton {
                objectName: "externalToolsUnlockButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 200
                Layout.fillWidth: false
                title: "Déverrouiller"
                isSelected: true
                onClicked: root.tools.unlockExternalTools()
            }
        }

        // No code: the notice and its two choices.
        ColumnLayout {
            visible: !!root.tools && !root.tools.isCodeSet
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 520
            spacing: 14
            Text {
                objectName: "externalToolsNoCodeNotice"
                Layout.alignment: Qt.AlignHCenter
                text: "Aucun code d'accès n'est défini pour cette rubrique.\nConfigurez-en un dans les Paramètres pour la sécuriser."
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 13
                color: Appearance.secondaryTextColor
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 12
                GlassButton {
                    objectName: "externalToolsDefineCodeButton"
                    Layout.preferredWidth: 200
                    Layout.fillWidth: false
                    title: "Définir un code"
                    isSelected: true
                    onClicked: root.tools.openExternalToolsCodeSettings()
                }
                GlassButton {
                    objectName: "externalToolsContinueButton"
                    Layout.preferredWidth: 200
                    Layout.fillWidth: false
                    title: "Continuer sans code"
                    onClicked: root.tools.continueExternalToolsWithoutCode()
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
