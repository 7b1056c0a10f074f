import QtQuick
import VelbraZevi

// The lines of a company contact: the name, then the role, e-mail address and
// phone number that are not empty. contact: RecordViews::contact().
Column {
    id: root
    property var contact: ({})

    objectName: "companyContactRow"
    spacing: 2

    Text {
        objectName: "contactName"
        text: root.contact.displayName !== undefined ? root.contact.displayName : ""
        textFormat: Text.PlainText
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: Appearance.primaryTextColor
    }
    Repeater {
        model: root.contact.lines !== undefined ? root.contact.lines : []
        delegate: Text {
            required property string modelData
            objectName: "contactLine"
            text: modelData
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Appearance.secondaryTextColor
        }
    }
}
