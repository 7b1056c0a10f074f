import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// One page of the new-document wizard: which kind (page 1) or how to make
// it (page 2); the arrow moves on once a card is chosen.
FocusScope {
    id: root
    objectName: "documentWizardPage"
    required property DocumentEditor editor
    signal closeRequested()
    readonly property int step: editor.step
    readonly property color blue: Qt.rgba(0.3, 0.55, 1.0, 1)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 18

        RowLayout {
            Layout.fillWidth: true
            AbstractButton {
                id: back
                objectName: "wizardBackButton"
                visible: root.step === 2
                focusPolicy: Qt.StrongFocus
                Keys.onReturnPressed: clicked()
                implicitWidth: 60
                implicitHeight: 28
                onClicked: root.editor.goBack()
                contentItem: Row {
                    spacing: 5
                    SymbolIcon { anchors.verticalCenter: parent.verticalCenter; symbol: "chevron.left"; size: 11; color: Appearance.secondaryTextColor }
                    Text { anchors.verticalCenter: parent.verticalCenter; text: "Retour"; font.pixelSize: 13; font.weight: Font.Medium; color: Appearance.secondaryTextColor }
                }
                background: Rectangle { radius: 6; color: "transparent"; border.width: back.visualFocus ? 2 : 0; border.color: Appearance.accentColor }
            }
            Item { visible: root.step !== 2; implicitWidth: 60; implicitHeight: 1 }
            Item { Layout.fillWidth: true }
            Row {
                spacing: 5
                Repeater {
                    model: 2
                    Rectangle {
                        required property int index
                        anchors.verticalCenter: parent.verticalCenter
                        width: index + 1 === root.step ? 18 : 6
                        height: 6
                        radius: 3
                        color: Qt.rgba(root.blue.r, root.blue.g, root.blue.b, index + 1 === root.step ? 1 : 0.3)
                    }
                }
            }
            Item { Layout.fillWidth: true }
            SheetCloseButton {
                objectName: "wizardCloseButton"
                onClicked: root.closeRequested()
            }
        }

        Item { Layout.fillHeight: true }

        Text {
            objectName: "wizardQuestion"
            Layout.fillWidth: true
            Layout.maximumWidth: 700
            Layout.alignment: Qt.AlignHCenter
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.step === 1 ? "Quel document souhaitez-vous créer ?" : "Comment souhaitez-vous créer votre document ?"
            textFormat: Text.PlainText
            font.pixelSize: 26
            font.weight: Font.Bold
            color: Appearance.primaryTextColor
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(780, root.width - 48)
            spacing: 20
            WizardChoiceCard {
                id: firstCard
                objectName: root.step === 1 ? "quoteCard" : "editorCard"
                focus: true
                Layout.preferredWidth: 1
                symbol: root.step === 1 ? "doc.text" : "square.and.pencil"
                text: root.step === 1 ? "Devis" : "Nouveau document"
                subtitle: root.step === 1 ? "Proposition commerciale" : "Rédiger depuis zéro"
                accent: Qt.rgba(0.3, 0.55, 1.0, 1)
                selected: root.step === 1 ? root.editor.wizardKind === "quote" : root.editor.wizardSource === "editor"
                onClicked: root.step === 1 ? root.editor.chooseKind("quote") : root.editor.chooseSource("editor")
            }
            WizardChoiceCard {
                objectName: root.step === 1 ? "invoiceCard" : "importCard"
                Layout.preferredWidth: 1
                symbol: root.step === 1 ? "doc.richtext" : "square.and.arrow.down"
                text: root.step === 1 ? "Facture" : "Importer un PDF"
                subtitle: root.step === 1 ? "Demande de paiement" : "Glisser-déposer un fichier"
                accent: root.step === 1 ? Qt.rgba(0.2, 0.75, 0.55, 1) : Qt.rgba(0.55, 0.35, 0.95, 1)
                selected: root.step === 1 ? root.editor.wizardKind === "invoice" : root.editor.wizardSource === "importedPDF"
                onClicked: root.step === 1 ? root.editor.chooseKind("invoice") : root.editor.chooseSource("importedPDF")
            }
        }

        Item { Layout.fillHeight: true }

        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            AbstractButton {
                id: next
                objectName: "wizardNextButton"
                enabled: root.editor.canAdvance
                focusPolicy: Qt.StrongFocus
                Accessible.name: "Suivant"
                Keys.onReturnPressed: clicked()
                implicitWidth: 44
                implicitHeight: 44
                onClicked: root.editor.advance()
                contentItem: Item {}
                background: Rectangle {
                    radius: 22
                    gradient: Gradient {
                        GradientStop { position: 0; color: next.enabled ? Qt.rgba(0.3, 0.55, 1.0, 1) : Qt.rgba(Appearance.secondaryTextColor.r, Appearance.secondaryTextColor.g, Appearance.secondaryTextColor.b, 0.25) }
                        GradientStop { position: 1; color: next.enabled ? Qt.rgba(0.25, 0.45, 0.9, 1) : Qt.rgba(Appearance.secondaryTextColor.r, Appearance.secondaryTextColor.g, Appearance.secondaryTextColor.b, 0.25) }
                    }
                    border.width: next.visualFocus ? 2 : 0
                    border.color: Appearance.primaryTextColor
                    Behavior on opacity { NumberAnimation { duration: 150 } }
                    SymbolIcon { anchors.centerIn: parent; symbol: "arrow.right"; size: 15; color: "white" }
                }
            }
        }
    }
}
