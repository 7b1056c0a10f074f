import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VelbraZevi

// The contact persons of a company client: a folding editor per contact.
ColumnLayout {
    id: root
    objectName: "companyContactsEditor"
    required property ClientForm form
    Layout.fillWidth: true
    spacing: 12

    RowLayout {
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: "Contacts entreprise"
            font.pixelSize: 15
            font.weight: Font.Bold
            color: Appearance.primaryTextColor
        }
        FocusGlassButton {
            objectName: "addContactButton"
            Layout.preferredWidth: 170
            Layout.fillWidth: false
            title: "Ajouter un contact"
            onClicked: root.form.addCompanyContact()
        }
    }
    EmptyStateNote {
        objectName: "contactsEmptyNote"
        visible: root.form.contacts.length === 0
        Layout.fillWidth: true
        text: "Aucun contact ajouté."
    }
    LayoutRepeater {
        model: root.form.contacts
        delegate: ColumnLayout {
            id: contactEditor
            required property string modelData
            readonly property clientFormContact contact: { root.form.contactRevision; return root.form.contact(modelData) }
            objectName: "contactEditor"
            Layout.fillWidth: true
            spacing: 10

            AbstractButton {
                id: header
                objectName: "contactHeader"
                Layout.fillWidth: true
                focusPolicy: Qt.StrongFocus
                implicitHeight: headerLabel.implicitHeight
                Accessible.name: contactEditor.contact.displayName
                Keys.onReturnPressed: clicked()
                onClicked: root.form.toggleCompanyContactExpansion(contactEditor.modelData)
                contentItem: CollapsibleSectionHeader {
                    id: headerLabel
                    title: contactEditor.contact.displayName
                    subtitle: contactEditor.contact.subtitle
                    isExpanded: contactEditor.contact.expanded
                }
                background: DropdownFocusFrame { shown: header.visualFocus; cornerRadius: 16 }
            }
            Rectangle {
                visible: contactEditor.contact.expanded
                Layout.fillWidth: true
                implicitHeight: fields.implicitHeight + 24
                radius: 16
                color: Appearance.isLight ? Qt.rgba(0, 0, 0, 0.035) : Qt.rgba(1, 1, 1, 0.04)
                ColumnLayout {
                    id: fields
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 10
                    LayoutRepeater {
                        model: [
                            { placeholder: "Prénom", field: "firstName" },
                            { placeholder: "Nom", field: "lastName" },
                            { placeholder: "Fonction / Poste", field: "role" },
                            { placeholder: "Email", field: "email" },
                            { placeholder: "Téléphone", field: "phone" }
                        ]
                        delegate: TextField {
                            required property var modelData
                            objectName: "contactField_" + modelData.field
                            Layout.fillWidth: true
                            PlainPlaceholder { text: modelData.placeholder }
                            text: contactEditor.contact[modelData.field]
                            selectByMouse: true
                            color: Appearance.primaryTextColor
                            placeholderTextColor: Appearance.adaptiveColor(0.4, 0.4)
                            onTextEdited: root.form.setContactField(contactEditor.modelData, modelData.field, text)
                            background: Rectangle {
                                radius: 6
                                color: Appearance.subtleFill
                                border.width: parent.activeFocus ? 2 : 1
                                border.color: parent.activeFocus ? Appearance.accentColor : Appearance.adaptiveColor(0.1, 0.12)
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Item { Layout.fillWidth: true }
                        FocusGlassButton {
                            objectName: "removeContactButton"
                            Layout.preferredWidth: 180
                            Layout.fillWidth: false
                            title: "Supprimer ce contact"
                            onClicked: root.form.removeCompanyContact(contactEditor.modelData)
                        }
                    }
                }
            }
        }
    }
}
