import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Paramètres outils externes": the access code (defined, changed or removed
// at once, each through its own save) and the tool tags (a draft stored by
// "Enregistrer").
FocusScope {
    id: root
    objectName: "externalToolsSettingsSheet"
    property SheetsState sheets: null
    property string sheetKey: ""
    property var payload: null
    readonly property ExternalToolsState tools: payload as ExternalToolsState
    readonly property bool codeSet: !!tools && tools.isCodeSet
    readonly property string openKey: tools ? tools.openExternalToolsSettingsSection : ""

    implicitWidth: 660
    implicitHeight: 580

    // Switching sections takes the focus away from the code fields.
    onOpenKeyChanged: root.forceActiveFocus()

    component SectionHeader: AbstractButton {
        id: header
        property string key: ""
        property string symbol: ""
        property string title: ""
        readonly property bool isOpen: root.openKey === key
        Layout.fillWidth: true
        focusPolicy: Qt.StrongFocus
        padding: 14
        Keys.onReturnPressed: clicked()
        onClicked: root.tools.toggleSettingsSection(key)
        background: Rectangle {
            radius: 18
            color: Appearance.subtleFill
            border.width: header.visualFocus ? 2 : 0
            border.color: Appearance.accentColor
        }
        contentItem: RowLayout {
            spacing: 10
            SymbolIcon { symbol: header.symbol; size: 15; color: Appearance.primaryTextColor; opacity: 0.75 }
            Text {
                Layout.fillWidth: true
                text: header.title
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            SymbolIcon {
                symbol: "chevron.down"
                size: 13
                color: Appearance.primaryTextColor
                opacity: 0.5
                rotation: header.isOpen ? 180 : 0
                Behavior on rotation { NumberAnimation { duration: 220; easing.type: Easing.OutQuad } }
            }
        }
    }
    component Explanation: Text {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.pixelSize: 12
        color: Appearance.secondaryTextColor
    }
    component ErrorText: Text {
        textFormat: Text.PlainText
        visible: text.length > 0
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.pixelSize: 12
        font.weight: Font.Medium
        color: Appearance.systemRed
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 28
        anchors.rightMargin: 28
        anchors.topMargin: 24
        anchors.bottomMargin: 20
        spacing: 20

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: "Paramètres outils externes"
                font.pixelSize: 24
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            SheetCloseButton {
                objectName: "externalToolsSettingsClose"
                focusPolicy: Qt.TabFocus
                implicitWidth: 28
                implicitHeight: 28
                onClicked: root.tools.requestCloseExternalToolsSettings()
            }
        }

        SheetScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ColumnLayout {
                width: scroll.availableWidth - 14
                spacing: 16

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: root.openKey === "code" ? 12 : 0
                    SectionHeader {
                        objectName: "externalToolsCodeSection"
                        key: "code"
                        symbol: "lock.shield"
                        title: "Code d'accès"
                    }
                    AccordionBodyView {
                        Layout.fillWidth: true
                        isExpanded: root.openKey === "code"
                        removeWhenCollapsed: true
                        ColumnLayout {
                            width: parent.width
                            spacing: 14
                            Explanation {
                                text: root.codeSet ? "Un code d'accès est actuellement défini. Saisissez l'ancien code pour le modifier."
                                                   : "Aucun code n'est défini pour le moment. La rubrique est accessible sans authentification."
                            }
                            CodeFieldRow {
                                objectName: "externalToolsCurrentCode"
                                visible: root.codeSet
                                label: "Ancien code"
                                text: root.tools ? root.tools.externalToolsCurrentCodeDraft : ""
                                revealed: !!root.tools && root.tools.showExternalToolsCurrentCodeText
                                onEdited: (text) => root.tools.externalToolsCurrentCodeDraft = text
                                onRevealToggled: root.tools.showExternalToolsCurrentCodeText = !root.tools.showExternalToolsCurrentCodeText
                            }
                            ErrorText {
                                objectName: "externalToolsCurrentCodeError"
                                text: root.codeSet && root.tools ? root.tools.externalToolsCurrentCodeError : ""
                            }
                            CodeFieldRow {
                                objectName: "externalToolsNewCode"
                                label: root.codeSet ? "Nouveau code" : "Code d'accès"
                                text: root.tools ? root.tools.externalToolsNewCodeDraft : ""
                                revealed: !!root.tools && root.tools.showExternalToolsNewCodeText
                                onEdited: (text) => root.tools.externalToolsNewCodeDraft = text
                                onRevealToggled: root.tools.showExternalToolsNewCodeText = !root.tools.showExternalToolsNewCodeText
                            }
                            CodeFieldRow {
                                objectName: "externalToolsConfirmCode"
                                label: "Confirmer le code"
                                text: root.tools ? root.tools.externalToolsConfirmCodeDraft : ""
                                revealed: !!root.tools && root.tools.showExternalToolsConfirmCodeText
                                onEdited: (text) => root.tools.externalToolsConfirmCodeDraft = text
                                onRevealToggled: root.tools.showExternalToolsConfirmCodeText = !root.tools.showExternalToolsConfirmCodeText
                            }
                            ErrorText {
                                objectName: "externalToolsNewCodeError"
                                text: root.tools ? root.tools.externalToolsNewCodeError : ""
                            }
                            Text {
                                objectName: "externalToolsCodeSuccess"
                                visible: text.length > 0
                                Layout.fillWidth: true
                                wrapMode: Text.WordWrap
                                text: root.tools ? root.tools.externalToolsCodeSuccessMessage : ""
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                font.weight: Font.Medium
                                color: Appearance.systemGreen
                            }
                            RowLayout {
                                Layout.alignment: Qt.AlignHCenter
                                spacing: 10
                                GlassButton {
                                    objectName: "externalToolsApplyCodeButton"
                                    Layout.preferredWidth: 200
                                    Layout.fillWidth: false
                                    title: root.codeSet ? "Modifier le code" : "Définir le code"
                                    onClicked: root.tools.applyExternalToolsAccessCode()
                                }
                                GlassButton {
                                    objectName: "externalToolsRemoveCodeButton"
                                    visible: root.codeSet
                                    Layout.preferredWidth: 180
                                    Layout.fillWidth: false
                                    title: "Supprimer le code"
                                    onClicked: root.tools.removeExternalToolsAccessCode()
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: root.openKey === "tags" ? 12 : 0
                    SectionHeader {
                        objectName: "externalToolsTagsSection"
                        key: "tags"
                        symbol: "tag"
                        title: "Tags"
                    }
                    AccordionBodyView {
                        Layout.fillWidth: true
                        isExpanded: root.openKey === "tags"
                        removeWhenCollapsed: true
                        TagSettingsSheetBody {
                            width: parent.width
                            model: root.tools ? root.tools.tagsDraft : null
                            placeholder: "Nouveau tag"
                        }
                    }
                }
            }
        }

        SheetSaveFooter {
            objectName: "externalToolsSettingsFooter"
            Layout.fillWidth: true
            buttonWidth: 150
            isSaving: !!root.tools && root.tools.isSavingSettings
            onSaveRequested: root.tools.saveExternalToolsSettings()
        }
    }
}
