import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// "Modifier le mot de passe": the old password and the new one twice, each
// shown or hidden by its eye, the message of the last refused save, and a
// question before leaving when all three fields hold text.
FocusScope {
    id: root
    property string storedPassword: ""
    // The new code is being written, and the text of the last failed save.
    property bool saving: false
    property string saveFailure: ""
    readonly property PasswordEditSheet sheet: sheetState
    signal saved(string newPassword)
    signal dismissed()

    objectName: "passwordEditSheet"
    implicitWidth: 380
    implicitHeight: column.implicitHeight + 48

    PasswordEditSheet {
        id: sheetState
        currentStoredPassword: root.storedPassword
        saveFailure: root.saveFailure
        saving: root.saving
        onSaved: (newPassword) => root.saved(newPassword)
    }

    Component.onCompleted: oldField.focusEntry()

    function requestClose() {
        if (sheetState.requestClose())
            root.dismissed()
    }

    component PasswordField: Column {
        id: field
        property string label: ""
        property string text: ""
        property bool shown: false
        signal edited(string text)
        signal toggleShown()
        function focusEntry() { entry.forceActiveFocus() }
        width: parent ? parent.width : 300
        spacing: 6
        Text { text: field.label; textFormat: Text.PlainText; font.pixelSize: 12; font.weight: Font.DemiBold; color: Appearance.secondaryTextColor }
        Rectangle {
            width: parent.width
            height: entryRow.implicitHeight + 16
            radius: 10
            color: Appearance.adaptiveColor(0.06, 0.08)
            border.width: entry.activeFocus ? 2 : 0
            border.color: Appearance.accentColor
            RowLayout {
                id: entryRow
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                TextField {
                    id: entry
                    objectName: "passwordField_" + field.label
                    Layout.fillWidth: true
                    PlainPlaceholder { text: field.label }
                    placeholderTextColor: Appearance.secondaryTextColor
                    text: field.text
                    echoMode: field.shown ? TextInput.Normal : TextInput.Password
                    color: Appearance.primaryTextColor
                    font.pixelSize: 13
                    background: null
                    padding: 0
                    onTextEdited: field.edited(text)
                }
                KeyButton {
                    objectName: "eyeButton"
                    implicitWidth: 20
                    implicitHeight: 20
                    cornerRadius: 6
                    accessibleName: field.shown ? "Masquer" : "Afficher"
                    onClicked: field.toggleShown()
                    SymbolIcon { anchors.centerIn: parent; symbol: field.shown ? "eye.slash" : "eye"; size: 13; color: Appearance.secondaryTextColor }
                }
            }
        }
    }

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 20

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            SymbolIcon { symbol: "key.horizontal"; size: 15; color: Qt.rgba(0.30, 0.55, 1.0, 1) }
            Text {
                Layout.fillWidth: true
                text: "Modifier le mot de passe"
                font.pixelSize: 15
                font.weight: Font.Bold
                color: Appearance.primaryTextColor
            }
            KeyButton {
                objectName: "passwordCloseButton"
                implicitWidth: 20
                implicitHeight: 20
                cornerRadius: 10
                accessibleName: "Fermer"
                onClicked: root.requestClose()
                XmarkIconSecondary { anchors.centerIn: parent; size: 18 }
            }
        }
        PasswordField {
            id: oldField
            Layout.fillWidth: true
            label: "Ancien mot de passe"
            text: sheetState.oldPwd
            shown: sheetState.showOld
            onEdited: (text) => sheetState.oldPwd = text
            onToggleShown: sheetState.showOld = !sheetState.showOld
        }
        PasswordField {
            Layout.fillWidth: true
            label: "Nouveau mot de passe"
            text: sheetState.newPwd
            shown: sheetState.showNew
            onEdited: (text) => sheetState.newPwd = text
            onToggleShown: sheetState.showNew = !sheetState.showNew
        }
        PasswordField {
            Layout.fillWidth: true
            label: "Confirmer le nouveau mot de passe"
            text: sheetState.confirmPwd
            shown: sheetState.showConfirm
            onEdited: (text) => sheetState.confirmPwd = text
            onToggleShown: sheetState.showConfirm = !sheetState.showConfirm
        }
        Text {
            objectName: "passwordError"
            visible: sheetState.errorMsg.length > 0
            Layout.fillWidth: true
            text: sheetState.errorMsg
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Appearance.systemRed
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            KeyButton {
                objectName: "passwordSaveButton"
                implicitWidth: saveRow.implicitWidth + 28
                implicitHeight: saveRow.implicitHeight + 16
                cornerRadius: 10
                accessibleName: sheetState.saving ? "Enregistrement…" : "Enregistrer"
                onClicked: if (!sheetState.saving) sheetState.save()
                Rectangle { anchors.fill: parent; z: -1; radius: 10; color: Qt.rgba(0.30, 0.55, 1.0, 1); opacity: sheetState.saving ? 0.7 : 1 }
                Row {
                    id: saveRow
                    anchors.centerIn: parent
                    spacing: 5
                    Spinner {
                        objectName: "passwordSaveSpinner"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: sheetState.saving
                        size: 12
                        color: "white"
                    }
                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; visible: !sheetState.saving; symbol: "checkmark.circle.fill"; size: 12; color: "white" }
                    Text { text: sheetState.saving ? "Enregistrement…" : "Enregistrer"; textFormat: Text.PlainText; font.pixelSize: 12; font.weight: Font.DemiBold; color: "white" }
                }
            }
        }
    }

    // "Quitter sans enregistrer ?" over the sheet.
    Rectangle {
        objectName: "passwordLeaveAlert"
        anchors.fill: parent
        visible: sheetState.showLeaveAlert
        radius: 18
        color: Qt.rgba(0, 0, 0, 0.45)
        MouseArea { anchors.fill: parent }
        Rectangle {
            anchors.centerIn: parent
            width: parent.width - 48
            height: alertColumn.implicitHeight + 32
            radius: 14
            color: Appearance.isLight ? Qt.rgba(0.98, 0.98, 0.99, 1) : Qt.rgba(0.16, 0.16, 0.19, 1)
            ColumnLayout {
                id: alertColumn
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 10
                Text { text: "Quitter sans enregistrer ?"; font.pixelSize: 14; font.weight: Font.Bold; color: Appearance.primaryTextColor }
                Text {
                    Layout.fillWidth: true
                    text: "Les modifications du mot de passe ne seront pas enregistrées."
                    wrapMode: Text.WordWrap
                    font.pixelSize: 12
                    color: Appearance.secondaryTextColor
                }
                RowLayout {
                    Layout.fillWidth: true
                    Item { Layout.fillWidth: true }
                    KeyButton {
                        id: quitButton
                        objectName: "passwordLeaveQuit"
                        implicitWidth: 80
                        implicitHeight: 28
                        accessibleName: "Quitter"
                        onClicked: { sheetState.showLeaveAlert = false; root.dismissed() }
                        Rectangle { anchors.fill: parent; z: -1; radius: 8; color: Appearance.systemRed }
                        Text { anchors.centerIn: parent; text: "Quitter"; font.pixelSize: 12; font.weight: Font.DemiBold; color: "white" }
                    }
                    KeyButton {
                        objectName: "passwordLeaveCancel"
                        implicitWidth: 80
                        implicitHeight: 28
                        accessibleName: "Annuler"
                        onClicked: sheetState.showLeaveAlert = false
                        Rectangle { anchors.fill: parent; z: -1; radius: 8; color: Appearance.subtleFill }
                        Text { anchors.centerIn: parent; text: "Annuler"; font.pixelSize: 12; font.weight: Font.DemiBold; color: Appearance.primaryTextColor }
                    }
                }
            }
        }
        onVisibleChanged: if (visible) quitButton.forceActiveFocus()
    }
}
